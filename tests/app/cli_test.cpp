// The program as a user runs it: exit codes, messages and files.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int exitCode = -1;
    std::string out, err;
};

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

class Cli : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps apart runs of the same test in other builds at the same time.
        dir = fs::path(::testing::TempDir()) /
              ("pordalvenque_cli_" + std::to_string(getpid()) + "_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the program with `args` (already quoted for the shell), after `env` (e.g. "env -u DISPLAY").
    Outcome run(const std::string& args, const std::string& env = "") {
        // A run that hangs (a window that opened after all) ends as a failure, not a stuck test.
        std::string command = env + " timeout 60 '" PORDALVENQUE_EXECUTABLE "' " + args + " >'" +
                              (dir / "out").string() + "' 2>'" + (dir / "err").string() + "' </dev/null";
        int status = std::system(command.c_str());
        Outcome r;
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = readFile(dir / "out");
        r.err = readFile(dir / "err");
        return r;
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }

    fs::path dir;
};

// Width and height from a PNG's header chunk.
std::pair<uint32_t, uint32_t> pngSize(const std::string& bytes) {
    auto word = [&](size_t at) {
        return (uint32_t(uint8_t(bytes[at])) << 24) | (uint32_t(uint8_t(bytes[at + 1])) << 16) |
               (uint32_t(uint8_t(bytes[at + 2])) << 8) | uint32_t(uint8_t(bytes[at + 3]));
    };
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
    return {word(16), word(20)};
}

TEST_F(Cli, HelpGoesToStandardOutput) {
    Outcome r = run("--help");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.out.find("--headless --frames N"), std::string::npos) << r.out;
    EXPECT_TRUE(r.err.empty()) << r.err;
}

TEST_F(Cli, ABadFlagOrValueShowsTheUsageAndExitsWith2) {
    for (std::string args : {"--bogus", "--headless", "--headless --frames -3",
                             "--headless --frames 3 --scale 0", "--headless --frames 3 --screenshot 2"}) {
        Outcome r = run(args);
        EXPECT_EQ(r.exitCode, 2) << args;
        EXPECT_NE(r.err.find("usage:"), std::string::npos) << args << ": " << r.err;
        EXPECT_TRUE(r.out.empty()) << args;
    }
}

TEST_F(Cli, ABadReplayLineExitsWith2NamingTheLine) {
    std::ofstream(path("taps.txt")) << "# taps\n1 down 10 10\n\n2 press 10 10\n";
    Outcome r = run("--headless --frames 3 --replay '" + path("taps.txt") + "'");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err.rfind("replay " + path("taps.txt") + ":4: ", 0), 0u) << r.err;
    EXPECT_EQ(lines(r.err).size(), 1u) << r.err;
}

TEST_F(Cli, WritesScreenshotsOfTheStageAtTheGivenScale) {
    Outcome r = run("--headless --frames 3 --screenshot '2:" + path("one.png") +
                    "' --scale 1.5 --screenshot '3:" + path("two.png") + "'");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(pngSize(readFile(path("one.png"))), std::make_pair(480u, 720u));
    EXPECT_EQ(pngSize(readFile(path("two.png"))), std::make_pair(480u, 720u));

    r = run("--headless --frames 3 --screenshot '2:" + path("x.png") + "'");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(pngSize(readFile(path("x.png"))), std::make_pair(320u, 480u));
}

TEST_F(Cli, AScreenshotThatCannotBeWrittenExitsWith1) {
    Outcome r = run("--headless --frames 1 --screenshot '1:" + path("missing/dir/x.png") + "'");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(lines(r.err).size(), 1u) << r.err;
}

// Every way a headless run can go wrong fails with a first line that says what and where: exit 2
// for a bad command line or input, before the run; exit 1 for an output that cannot be written.
TEST_F(Cli, EachBadInputOrOutputFailsWithOneClearLine) {
    const std::string taps = path("taps.txt"), dirPath = path("dir"), link = path("link.txt");
    const std::string tapsText = "1 down 10 10\n";
    std::ofstream(taps) << tapsText;
    fs::create_directory(dirPath);
    fs::create_hard_link(taps, link);
    std::ofstream(path("long.txt")) << "1 down 10 " << std::string(10'000'000, '7') << "\n";
    std::ofstream(path("escapes.txt"))
        << "1 d\x1b[2J" << '\0' << "own" << std::string(300, 'x') << " 10 10\n";

    struct Case {
        std::string args;  // after --headless
        int exitCode;
        std::string firstLine;  // a fragment of it
        bool usage = false;     // a usage error: the usage follows the first line
    };
    const std::vector<Case> cases = {
        // The replay.
        {"--frames 3 --replay '" + dirPath + "'", 2, "replay " + dirPath + ":1: cannot be read"},
        {"--frames 3 --replay /dev/zero", 2, "replay /dev/zero:1: longer than 4096 bytes"},
        {"--frames 3 --replay '" + path("long.txt") + "'", 2,
         "replay " + path("long.txt") + ":1: longer than"},
        {"--frames 3 --replay '" + path("escapes.txt") + "'", 2, "unknown event 'd\\x1b[2J\\x00own"},
        // Outputs.
        {"--frames 30 --trace /dev/full", 1, "pordalvenque: trace /dev/full: cannot be written"},
        {"--frames 1 --trace '" + path("missing/t.jsonl") + "'", 1, "trace " + path("missing/t.jsonl")},
        {"--frames 1 --screenshot 1:/dev/full", 1, "/dev/full"},
        {"--frames 1 --scale 0.01 --screenshot 1:/dev/full", 1, "/dev/full"},  // fails only when closed
        {"--frames 3 --scale 16.5", 2, "--scale wants", true},
        {"--frames 3 --scale 68", 2, "--scale wants", true},
        {"--frames 3 --scale 1e-200 --screenshot '3:" + path("tiny.png") + "'", 2, "--scale wants", true},
        // An output that is the replay itself, by name or through another link.
        {"--frames 3 --replay '" + taps + "' --trace '" + taps + "'", 2,
         "--trace " + taps + " is the replay"},
        {"--frames 3 --replay '" + link + "' --screenshot '2:" + taps + "'", 2,
         "--screenshot 2:" + taps + " is the replay"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        Outcome r = run("--headless " + c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        auto errLines = lines(r.err);
        std::string first = errLines.empty() ? "" : errLines[0];
        EXPECT_NE(first.find(c.firstLine), std::string::npos) << first;
        EXPECT_LE(first.size(), 200u);
        if (c.usage) {
            EXPECT_NE(r.err.find("usage:"), std::string::npos) << r.err;
        } else {
            EXPECT_EQ(errLines.size(), 1u) << r.err;
        }
        EXPECT_TRUE(std::all_of(r.err.begin(), r.err.end(), [](char ch) {
            return ch == '\n' || static_cast<unsigned char>(ch) >= 0x20;
        })) << r.err;
        EXPECT_EQ(readFile(taps), tapsText);
    }
}

TEST_F(Cli, TheTraceHasALinePerTickOnVirtualTime) {
    Outcome r = run("--headless --frames 3 --trace '" + path("trace.jsonl") + "'");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto trace = lines(readFile(path("trace.jsonl")));
    ASSERT_EQ(trace.size(), 3u);
    for (int k = 1; k <= 3; ++k) {
        auto line = nlohmann::json::parse(trace[k - 1]);
        EXPECT_EQ(line["tick"], k);
        EXPECT_DOUBLE_EQ(line["ms"].get<double>(), (k - 1) * 1000.0 / 24.0);
        EXPECT_EQ(line["frame"], 1);  // the loading frame
        EXPECT_TRUE(line["fields"].is_object());
        EXPECT_TRUE(line["objects"].is_object());
    }
}

TEST_F(Cli, TheSameArgumentsGiveTheSameRun) {
    // Past the loading and the logo to the title, a tap on "JUGAR", then into the game screen.
    std::ofstream(path("taps.txt")) << "330 down 267 381\n331 up 267 381\n340 move 100 200\n";
    std::string args = "--headless --frames 360 --seed 7 --replay '" + path("taps.txt") + "' --trace ";
    ASSERT_EQ(run(args + "'" + path("a.jsonl") + "'").exitCode, 0);
    Outcome second = run(args + "'" + path("b.jsonl") + "'");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    std::string a = readFile(path("a.jsonl")), b = readFile(path("b.jsonl"));
    EXPECT_EQ(lines(a).size(), 360u);
    EXPECT_EQ(a, b);
    EXPECT_EQ(nlohmann::json::parse(lines(a).back())["frame"], 301)
        << "the tap on JUGAR reached the title screen";
}

TEST_F(Cli, WithoutADisplayTheWindowSaysSoInOneLineAndExitsWith1) {
    // Asking for X11 by name, and leaving SDL to choose: it then falls back to a driver that
    // draws nowhere, which is no display either. (The private runtime folder keeps the Wayland
    // probe from printing notes of its own.)
    const std::string runtimeDir = "XDG_RUNTIME_DIR='" + dir.string() + "'";
    for (std::string env : {"env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 " + runtimeDir,
                            "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + runtimeDir}) {
        Outcome r = run("", env);
        EXPECT_EQ(r.exitCode, 1) << env;
        ASSERT_EQ(lines(r.err).size(), 1u) << env << ": " << r.err;
        EXPECT_EQ(r.err.rfind("pordalvenque: no display available (", 0), 0u) << r.err;
        EXPECT_NE(r.err.find("try --headless"), std::string::npos) << r.err;
    }
}

}  // namespace
