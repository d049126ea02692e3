#include "app/replay.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace app {

namespace {

template <class T>
bool parseNumber(const std::string& text, T& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// The event on one line, or a message saying what is wrong with it.
std::string parseLine(const std::string& line, PointerEvent& event) {
    std::istringstream words(line);
    std::string tick, kind, x, y, extra;
    if (!(words >> tick >> kind >> x >> y)) return "expected 'F down|move|up X Y'";
    if (words >> extra) return "unexpected '" + extra + "' after the coordinates";

    if (!parseNumber(tick, event.tick) || event.tick < 1)
        return "tick '" + tick + "' is not a whole number >= 1";
    if (kind == "down") {
        event.kind = PointerEvent::Kind::Down;
    } else if (kind == "move") {
        event.kind = PointerEvent::Kind::Move;
    } else if (kind == "up") {
        event.kind = PointerEvent::Kind::Up;
    } else {
        return "unknown event '" + kind + "' (down, move or up)";
    }
    if (!parseNumber(x, event.at.x) || !std::isfinite(event.at.x)) return "x '" + x + "' is not a number";
    if (!parseNumber(y, event.at.y) || !std::isfinite(event.at.y)) return "y '" + y + "' is not a number";
    return "";
}

bool isSkipped(const std::string& line) {
    auto first = line.find_first_not_of(" \t\r");
    return first == std::string::npos || line[first] == '#';
}

}  // namespace

std::vector<PointerEvent> parseReplay(std::istream& in, const std::string& name) {
    std::vector<PointerEvent> events;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (isSkipped(line)) continue;
        PointerEvent event;
        std::string problem = parseLine(line, event);
        if (problem.empty() && !events.empty() && event.tick < events.back().tick) {
            problem = "tick " + std::to_string(event.tick) + " comes after tick " +
                      std::to_string(events.back().tick) + "; ticks must not decrease";
        }
        if (!problem.empty())
            throw ReplayError("replay " + name + ":" + std::to_string(number) + ": " + problem);
        events.push_back(event);
    }
    return events;
}

std::vector<PointerEvent> readReplayFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw ReplayError("replay " + path + ": cannot be read");
    return parseReplay(in, path);
}

}  // namespace app
