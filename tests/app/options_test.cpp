/*
 * Tests parseOptions, which turns command-line arguments into either Options or a UsageError
 * carrying a message. The accepted cases show that flags may come in any order and that --help
 * wins over anything else. --frames and the other run flags need --headless. A --screenshot is
 * split into a tick and a path at its first colon. The refused cases mark the edges: whole
 * non-negative frame counts, unsigned 64-bit seeds, scales from 0.003125 to 16, and screenshot
 * ticks from 1 to the frame count.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app {
namespace {

// Runs the parser on a copy of the argument list.
std::variant<Options, UsageError> parse(std::vector<std::string_view> args) { return parseOptions(args); }

struct GoodCase {
    std::vector<std::string_view> args;
    Options expected;
};

// Options for a headless run of the given number of frames, all else default.
Options headless(int frames) {
    Options o;
    o.mode = Options::Mode::Headless;
    o.frames = frames;
    return o;
}

Options scaled(int frames, double scale) {
    Options o = headless(frames);
    o.scale = scale;
    return o;
}

TEST(Options, AcceptsTheDocumentedForms) {
    Options everything = headless(300);
    // The largest unsigned 64-bit value is still a valid seed.
    everything.seed = 18446744073709551615u;
    everything.replayPath = "r.txt";
    // Tick 300 equals --frames, the last allowed tick; "300:b:c.png" splits at its first colon, so
    // the path keeps its own colon.
    everything.screenshots = {{2, "/tmp/a.png"}, {300, "b:c.png"}};
    everything.scale = 2.5;
    everything.tracePath = "t.jsonl";

    Options help;
    help.mode = Options::Mode::Help;

    // An empty argument list must give default Options.
    std::vector<GoodCase> cases = {
        {{}, Options{}},
        {{"--help"}, help},
        {{"--help", "--bogus"}, help},  // help is asked for before the rest is read
        {{"--headless", "--frames", "0"}, headless(0)},
        {{"--frames", "7", "--headless"}, headless(7)},
        {{"--headless", "--frames", "1", "--scale", "16"}, scaled(1, 16)},
        {{"--headless", "--frames", "1", "--scale", "0.01"}, scaled(1, 0.01)},
        {{"--headless", "--frames", "1", "--scale", "0.003125"},
         scaled(1, 0.003125)},  // the stage 1 pixel wide
        {{"--headless", "--frames", "300", "--seed", "18446744073709551615", "--replay", "r.txt",
          "--screenshot", "2:/tmp/a.png", "--scale", "2.5", "--screenshot", "300:b:c.png", "--trace",
          "t.jsonl"},
         everything},
    };
    for (const auto& c : cases) {
        auto parsed = parse(c.args);
        // ASSERT stops at the first refused case and prints the parser's message for it.
        ASSERT_TRUE(std::holds_alternative<Options>(parsed))
            << "args starting " << (c.args.empty() ? "" : c.args[0]) << ": "
            << std::get<UsageError>(parsed).message;
        // Compares whole Options objects, so Options must support equality.
        EXPECT_EQ(std::get<Options>(parsed), c.expected);
    }
}

TEST(Options, RefusesBadArgumentsWithAMessage) {
    // Each case must be refused with a non-empty message; 0.003125 was accepted above and 0.003 is
    // refused here, because 320 × 0.003 = 0.96 px is less than one pixel.
    std::vector<std::vector<std::string_view>> cases = {
        {"--bogus"},
        {"--headless"},              // no --frames
        {"--headless", "--frames"},  // no N
        {"--headless", "--frames", "ten"},
        {"--headless", "--frames", "-1"},
        {"--headless", "--frames", "3.5"},
        {"--headless", "--frames", "3", "--seed", "-4"},
        {"--headless", "--frames", "3", "--seed", "x"},
        {"--headless", "--frames", "3", "--scale", "0"},
        {"--headless", "--frames", "3", "--scale", "-2"},
        {"--headless", "--frames", "3", "--scale", "nan"},
        {"--headless", "--frames", "3", "--scale", "inf"},
        {"--headless", "--frames", "3", "--scale", "16.001"},  // more than Cairo and memory serve well
        {"--headless", "--frames", "3", "--scale", "1000"},
        {"--headless", "--frames", "3", "--scale", "0.003"},  // the stage less than a pixel wide
        {"--headless", "--frames", "3", "--scale", "1e-200"},
        {"--headless", "--frames", "3", "--screenshot", "2"},        // no colon
        {"--headless", "--frames", "3", "--screenshot", "2:"},       // no path
        {"--headless", "--frames", "3", "--screenshot", ":a.png"},   // no tick
        {"--headless", "--frames", "3", "--screenshot", "0:a.png"},  // ticks count from 1
        {"--headless", "--frames", "3", "--screenshot", "4:a.png"},  // after the last tick
        {"--headless", "--frames", "3", "--replay"},
        {"--headless", "--frames", "3", "--trace"},
        {"--frames", "3"},  // headless flags in window mode
        {"--headless", "--frames", "3", "extra"},
    };
    for (const auto& args : cases) {
        auto parsed = parse(args);
        std::string joined;
        for (auto a : args) joined += std::string(a) + " ";
        ASSERT_TRUE(std::holds_alternative<UsageError>(parsed)) << joined;
        EXPECT_FALSE(std::get<UsageError>(parsed).message.empty()) << joined;
    }
}

}  // namespace
}  // namespace app
