#include "app/replay.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

namespace app {

namespace {

// Longer lines are refused rather than read on: a replay is a few short words a line, and a file
// with no line ends (say /dev/zero) must not fill memory.
constexpr size_t kLongestLine = 4096;
// How much of a word a message quotes.
constexpr size_t kQuotedBytes = 32;

template <class T>
bool parseNumber(const std::string& text, T& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// A word of the file in quotes, for a message: bytes that are not printable ASCII written as
// \xNN, so that a terminal shows them rather than acts on them, and cut short.
std::string quoted(const std::string& word) {
    static const char kHex[] = "0123456789abcdef";
    std::string out = "'";
    for (size_t i = 0; i < word.size() && i < kQuotedBytes; ++i) {
        auto c = static_cast<unsigned char>(word[i]);
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            out += {'\\', 'x', kHex[c >> 4], kHex[c & 0xf]};
        }
    }
    if (word.size() > kQuotedBytes) out += "...";
    return out + "'";
}

// The event on one line, or a message saying what is wrong with it.
std::string parseLine(const std::string& line, PointerEvent& event) {
    std::istringstream words(line);
    std::string tick, kind, x, y, extra;
    if (!(words >> tick >> kind >> x >> y)) return "expected 'F down|move|up X Y'";
    if (words >> extra) return "unexpected " + quoted(extra) + " after the coordinates";

    if (!parseNumber(tick, event.tick) || event.tick < 1)
        return "tick " + quoted(tick) + " is not a whole number >= 1";
    if (kind == "down") {
        event.kind = PointerEvent::Kind::Down;
    } else if (kind == "move") {
        event.kind = PointerEvent::Kind::Move;
    } else if (kind == "up") {
        event.kind = PointerEvent::Kind::Up;
    } else {
        return "unknown event " + quoted(kind) + " (down, move or up)";
    }
    if (!parseNumber(x, event.at.x) || !std::isfinite(event.at.x))
        return "x " + quoted(x) + " is not a number";
    if (!parseNumber(y, event.at.y) || !std::isfinite(event.at.y))
        return "y " + quoted(y) + " is not a number";
    return "";
}

bool isSkipped(const std::string& line) {
    auto first = line.find_first_not_of(" \t\r");
    return first == std::string::npos || line[first] == '#';
}

}  // namespace

std::vector<PointerEvent> parseReplay(std::istream& in, const std::string& name) {
    std::vector<PointerEvent> events;
    std::string line(kLongestLine + 1, '\0');
    for (uint64_t number = 1;; ++number) {
        auto fail = [&](const std::string& problem) {
            throw ReplayError("replay " + name + ":" + std::to_string(number) + ": " + problem);
        };
        errno = 0;
        // Stops after kLongestLine bytes without a line end, failing.
        in.getline(line.data(), static_cast<std::streamsize>(line.size()));
        if (in.bad())
            fail(errno ? "cannot be read (" + std::string(std::strerror(errno)) + ")" : "cannot be read");
        if (in.eof() && in.gcount() == 0) break;
        if (in.fail()) fail("longer than " + std::to_string(kLongestLine) + " bytes");
        // gcount() counts the line end too, when there was one; the line may hold NUL bytes.
        std::string text(line.data(), static_cast<size_t>(in.gcount()) - (in.eof() ? 0 : 1));
        if (isSkipped(text)) continue;
        PointerEvent event;
        std::string problem = parseLine(text, event);
        if (problem.empty() && !events.empty() && event.tick < events.back().tick) {
            problem = "tick " + std::to_string(event.tick) + " comes after tick " +
                      std::to_string(events.back().tick) + "; ticks must not decrease";
        }
        if (!problem.empty()) fail(problem);
        events.push_back(event);
    }
    return events;
}

std::vector<PointerEvent> readReplayFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ReplayError("replay " + path + ": cannot be read");
    return parseReplay(in, path);
}

}  // namespace app
