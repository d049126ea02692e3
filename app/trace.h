#pragma once

#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "player/movie_clip.h"

namespace app {

// The state of the main timeline after one tick, as one object of a trace:
//   {"tick", "ms", "frame", "fields": {declared state fields},
//    "objects": {"name" and "name.child": {"x", "y", "scaleX", "scaleY", "rotation", "alpha",
//                "currentFrame" (clips), "text" (text fields), "fields" (scripted clips)}}}
// Unset fields are null; numbers that JSON cannot hold (NaN, infinities) are written as text.
nlohmann::ordered_json traceOfTick(int64_t tick, double ms, const player::MovieClip& mainTimeline);

// A trace file: JSON Lines, one object per tick.
class TraceFile {
public:
    // Each throws std::runtime_error naming the file when it cannot be created or written.
    explicit TraceFile(const std::string& path);
    void write(const nlohmann::ordered_json& line);
    // Writes what is still buffered; a trace not closed may lose its end unnoticed.
    void close();

private:
    std::string path_;
    std::ofstream out_;
};

}  // namespace app
