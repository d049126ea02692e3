#pragma once

#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

#include "player/geometry.h"

namespace app {

// One pointer event of a replay, delivered just before tick `tick` (counted from 1).
struct PointerEvent {
    enum class Kind { Down, Move, Up };
    int tick = 0;
    Kind kind = Kind::Down;
    player::Point at;  // stage pixels
};

// A replay that cannot be read, or a line that is not an event. The message reads
// "replay FILE:LINE: what", with the line's words quoted short and control bytes escaped.
class ReplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads "F down|move|up X Y" lines in non-decreasing F; blank lines and lines starting with '#'
// are skipped. A line longer than 4 KiB, or a read that fails before the end, is an error too.
// `name` is the file's name, for messages.
std::vector<PointerEvent> parseReplay(std::istream& in, const std::string& name);
std::vector<PointerEvent> readReplayFile(const std::string& path);

}  // namespace app
