/*
 * Tests parseReplay, which reads a replay of pointer events, one "tick kind x y" per line, and
 * readReplayFile, which reads one from disk. Blank lines and # comments are skipped, and a
 * trailing CR is ignored. Ticks must be positive integers that never decrease, and coordinates
 * must be finite numbers. Any bad line throws ReplayError with a message that begins "replay
 * <name>:<line>: ". Those messages stay short: long text is cut to 32 bytes plus "...", and raw
 * bytes appear as \xNN escapes. A read failure partway is reported on the line being read, not
 * taken as the end of input.
 */
#include "app/replay.h"

#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>

namespace app {
namespace {

using namespace std::string_literals;

// Parses text as though read from a file named taps.txt, which the error messages then name.
std::vector<PointerEvent> parse(const std::string& text) {
    std::istringstream in(text);
    return parseReplay(in, "taps.txt");
}

TEST(Replay, ReadsEventsInFileOrderSkippingBlankAndCommentLines) {
    auto events = parse(
        "# a tap on JUGAR\n"
        "\n"
        "300 down 267 381\n"
        "   \t\n"
        "300 move 267.5 -0.25\n"
        "  # indented comment\n"
        "301 up 1e2 381\r\n");
    // Seven lines give three events; the blank, whitespace-only and comment lines are dropped.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].tick, 300);
    EXPECT_EQ(events[0].kind, PointerEvent::Kind::Down);
    EXPECT_DOUBLE_EQ(events[0].at.x, 267);
    EXPECT_DOUBLE_EQ(events[0].at.y, 381);
    EXPECT_EQ(events[1].kind, PointerEvent::Kind::Move);
    EXPECT_DOUBLE_EQ(events[1].at.x, 267.5);
    EXPECT_DOUBLE_EQ(events[1].at.y, -0.25);
    EXPECT_EQ(events[2].tick, 301);
    EXPECT_EQ(events[2].kind, PointerEvent::Kind::Up);
    // "1e2" is read as 100, and the trailing CR on that line is not part of the y value.
    EXPECT_DOUBLE_EQ(events[2].at.x, 100);
}

TEST(Replay, AnEmptyFileHasNoEvents) { EXPECT_TRUE(parse("").empty()); }

TEST(Replay, ABadLineIsAnErrorNamingFileAndLine) {
    struct Case {
        std::string text;
        std::string where;  // expected start of the message
        std::string what;   // expected in the rest
    };
    std::vector<Case> cases = {
        {"1 down 1 2\nclick 3 4\n", "replay taps.txt:2: ", "expected"},
        {"1 down 1\n", "replay taps.txt:1: ", "expected"},
        {"\n# c\n1 tap 1 2\n", "replay taps.txt:3: ", "tap"},
        {"1 down 1 2 3\n", "replay taps.txt:1: ", "3"},
        {"0 down 1 2\n", "replay taps.txt:1: ", "tick '0'"},
        {"-2 down 1 2\n", "replay taps.txt:1: ", "tick '-2'"},
        {"1.5 down 1 2\n", "replay taps.txt:1: ", "tick '1.5'"},
        {"x down 1 2\n", "replay taps.txt:1: ", "tick 'x'"},
        {"1 down one 2\n", "replay taps.txt:1: ", "x 'one'"},
        {"1 down 1 2px\n", "replay taps.txt:1: ", "y '2px'"},
        {"1 down nan 2\n", "replay taps.txt:1: ", "x 'nan'"},
        {"1 down 1 inf\n", "replay taps.txt:1: ", "y 'inf'"},
        {"5 down 1 2\n5 up 1 2\n4 down 1 2\n", "replay taps.txt:3: ", "must not decrease"},
    };
    for (const auto& c : cases) {
        try {
            parse(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ReplayError& e) {
            std::string message = e.what();
            // rfind with position 0 returns 0 only when the message begins with the expected
            // location.
            EXPECT_EQ(message.rfind(c.where, 0), 0u) << message;
            EXPECT_NE(message.find(c.what), std::string::npos) << message;
        }
    }
}

TEST(Replay, ALineOfUpTo4KiBIsRead) {
    // "1 down 1 2" is 10 bytes, so the padding makes each line exactly 4096 bytes, the longest
    // allowed; the second copy has no trailing newline.
    std::string padded = "1 down 1 2" + std::string(4096 - 10, ' ');
    EXPECT_EQ(parse(padded + "\n" + padded).size(), 2u);
}

// Bad input of any size: the message stays short and holds no raw control byte.
TEST(Replay, BadInputGivesAShortMessageNamingFileAndLine) {
    struct Case {
        std::string text;
        std::string expected;  // the whole message
    };
    // 4097 bytes is one byte over the limit; the s suffix keeps the embedded NUL inside the
    // string, and 3000 trailing z's are cut to 32.
    std::vector<Case> cases = {
        {"1 down 1 2\n" + std::string(4097, '7') + "\n", "replay taps.txt:2: longer than 4096 bytes"},
        {std::string(5000, '\0'), "replay taps.txt:1: longer than 4096 bytes"},
        {"1 \x1b]0;title\x07\0up 1 2\n"s,
         "replay taps.txt:1: unknown event '\\x1b]0;title\\x07\\x00up' (down, move or up)"},
        {"1 down 1 2 " + std::string(3000, 'z') + "\n",
         "replay taps.txt:1: unexpected '" + std::string(32, 'z') + "...' after the coordinates"},
        {"1 down \xff\xfe 2\n", "replay taps.txt:1: x '\\xff\\xfe' is not a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        try {
            parse(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const ReplayError& e) {
            EXPECT_EQ(std::string(e.what()), c.expected);
        }
    }
}

// Serves its text, then fails the way a disk that cannot be read does.
class FailingPartway : public std::streambuf {
public:
    // The whole text becomes the get area, so reads are served straight from memory until it runs
    // out.
    explicit FailingPartway(std::string text) : text_(std::move(text)) {
        setg(text_.data(), text_.data(), text_.data() + text_.size());
    }

protected:
    // Called only once the text is used up; throwing here stands in for a failing disk.
    int_type underflow() override { throw std::ios_base::failure("read error"); }

private:
    std::string text_;
};

TEST(Replay, AReadErrorPartwayIsAnErrorNotTheEnd) {
    FailingPartway source("1 down 1 2\n2 up 1 2\n3 do");
    std::istream in(&source);
    try {
        parseReplay(in, "taps.txt");
        ADD_FAILURE() << "taken as the end of the file";
    } catch (const ReplayError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("replay taps.txt:3: cannot be read", 0), 0u) << e.what();
    }
}

TEST(Replay, AMissingFileIsAnError) { EXPECT_THROW(readReplayFile("/nonexistent/replay.txt"), ReplayError); }

}  // namespace
}  // namespace app
