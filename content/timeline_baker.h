#pragma once

// Turns a clip's layers of keyframes and tweens into the whole display list of every frame, so
// that the player only has to compare one frame's list with the next.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/json_fields.h"
#include "player/movie.h"

namespace content {

// What a key (or a button's placement) states. What it leaves out carries over from the previous
// key of the layer, or is the default for a new object.
struct StatedProps {
    std::optional<std::string> name;
    std::optional<double> x, y, scaleX, scaleY, rotation, skew, alpha;
    std::optional<int> clipDepth;

    void applyTo(player::Placement& p) const;
};

struct Key {
    int frame = 0;
    std::optional<int> symbol;   // absent: the object the layer already shows
    bool remove = false;         // the layer shows nothing from this frame on
    bool replace = false;        // a new object even if the symbol is the same
    std::optional<double> ease;  // tweens to the next key when set: 0 is linear, -100 to 100
    StatedProps props;
};

struct Layer {
    int depth = 0;
    std::vector<Key> keys;
    Where clip;  // the clip as written in the layer's own file, for messages
};

// Numbers the objects that timelines and buttons place, once across the whole movie, so that
// the same number on two frames means the same object.
class ObjectIds {
public:
    uint32_t next() { return ++last_; }

private:
    uint32_t last_ = 0;  // 0 is never given: the player keeps it for objects made by scripts
};

// The frames of a clip of `frameCount` frames. A key that does not fit fails through its layer's
// `clip`, naming its frame and depth; two layers at one depth on one frame fail through `clip`.
std::vector<player::Frame> bakeFrames(int frameCount, const std::vector<Layer>& layers, const Where& clip,
                                      ObjectIds& ids);

// Alpha is held in steps of 1/256, to the nearest step.
double quantizeAlpha(double alpha);

}  // namespace content
