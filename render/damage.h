#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "player/display_object_container.h"
#include "player/geometry.h"
#include "player/stage.h"

namespace render {

// A rectangle of whole device pixels: [x0, x1) × [y0, y1).
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool empty() const { return x1 <= x0 || y1 <= y0; }
    long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// What a frame has to draw again: nothing, some rectangles, or all of it.
struct Damage {
    bool whole = false;
    std::vector<PixelRect> rects;  // when not whole

    bool none() const { return !whole && rects.empty(); }
};

// Joins rectangles that overlap or lie within `gap` pixels of each other, into the rectangle
// around both, until no two do.
void mergeNear(std::vector<PixelRect>& rects, int gap);

// Turns the runtime's change marks into the device pixels that may look different since the
// last frame: the old and the new reach of every object that changed, or that was added or
// removed. It keeps each object's last reach, in device pixels at the scale it was drawn at.
class DamageTracker {
public:
    // The reach of what a leaf (a shape, picture, text) draws, in its own coordinates.
    using LeafReach = std::function<player::Rect(const player::DisplayObject&)>;

    explicit DamageTracker(LeafReach leafReach) : leafReach_(std::move(leafReach)) {}

    // What changed since the last call. The first call, a new scale, or forget() give the
    // whole stage; so does damage over more than `kWholeShare` of it.
    Damage update(const player::Stage& stage, double scale);
    // The next update is whole: something the marks do not show changed (a picture or a font
    // was decoded, the window lost its picture).
    void forget() { known_ = false; }

    // Above this share of the stage the stage is drawn whole. Measured over the recorded game
    // at scale 2 (BM_RecordedGame), drawing the damage costs less than a whole redraw even near
    // the whole stage, since every outline reaching into it is drawn whole either way; past
    // three quarters the gain is lost in the noise, and one rectangle is cheaper to send to the
    // window than many.
    static constexpr double kWholeShare = 0.75;

private:
    struct Entry {
        player::Rect reach;    // device pixels, of the object and everything under it; of a mask,
                               // what it shows of the children it covers
        player::Rect shown;    // what the masks above it covered then
        player::Rect covered;  // of a mask, what it covers
    };
    using Child = player::DisplayObjectContainer::Children::const_iterator;

    void rebuild(const player::Stage& stage, const player::Matrix& toDevice);
    player::Rect visit(const player::DisplayObject& object, const player::Matrix& toDevice, bool moved,
                       const player::Rect& shown);
    player::Rect visitChildren(Child begin, Child end, const player::Matrix& m, bool moved,
                               const player::Rect& shown);
    player::Rect visitMasked(const player::DisplayObject& mask, Child first, Child last,
                             const player::Matrix& m, bool moved, const player::Rect& shown);
    void damage(const player::Rect& deviceReach);
    PixelRect pixelsOf(const player::Rect& deviceReach) const;

    LeafReach leafReach_;
    bool known_ = false;
    double scale_ = 0;
    uint64_t seen_ = 0;  // the player's change count at the last update
    // By address. An address that a destroyed object leaves to a new one is harmless: the new
    // object is marked changed, so its entry is damaged and then written anew.
    std::unordered_map<const player::DisplayObject*, Entry> entries_;
    size_t entriesAfterRebuild_ = 0;
    std::vector<PixelRect> rects_;
    PixelRect stageRect_;
};

}  // namespace render
