#include "render/damage.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "player/display_object_container.h"
#include "player/player.h"
#include "player/simple_button.h"
#include "render/cairo_helpers.h"
#include "render/masks.h"
#include "render/stage_pixels.h"

namespace render {

namespace {

// Rectangles closer than this are drawn as one: fewer, larger rectangles cost less to clip to
// and to send to the window than many small ones.
constexpr int kMergeGap = 8;

constexpr double kInfinity = std::numeric_limits<double>::infinity();
const player::Rect kEverywhere = player::Rect::of(-kInfinity, -kInfinity, kInfinity, kInfinity);

player::Rect intersection(const player::Rect& a, const player::Rect& b) {
    player::Rect r = player::Rect::of(std::max(a.xMin, b.xMin), std::max(a.yMin, b.yMin),
                                      std::min(a.xMax, b.xMax), std::min(a.yMax, b.yMax));
    return r.empty() ? player::Rect{} : r;
}

bool near(const PixelRect& a, const PixelRect& b, int gap) {
    return a.x0 <= b.x1 + gap && b.x0 <= a.x1 + gap && a.y0 <= b.y1 + gap && b.y0 <= a.y1 + gap;
}

}  // namespace

void mergeNear(std::vector<PixelRect>& rects, int gap) {
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < rects.size(); ++i) {
            for (size_t j = i + 1; j < rects.size(); ++j) {
                if (!near(rects[i], rects[j], gap)) continue;
                PixelRect& a = rects[i];
                const PixelRect& b = rects[j];
                a = {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
                rects[j] = rects.back();
                rects.pop_back();
                merged = true;
                --j;  // the one moved into j is still to compare
            }
        }
    }
}

Damage DamageTracker::update(const player::Stage& stage, double scale) {
    StagePixels size = stagePixels(stage, scale);
    stageRect_ = {0, 0, size.width, size.height};
    player::Matrix toDevice{scale, 0, 0, scale, 0, 0};
    uint64_t now = stage.player().changes();
    Damage result;
    if (!known_ || scale != scale_) {
        rebuild(stage, toDevice);
        result.whole = true;
    } else {
        rects_.clear();
        visit(stage, toDevice, false, kEverywhere);
        mergeNear(rects_, kMergeGap);
        long long area = 0;
        for (const auto& r : rects_) area += r.area();
        if (static_cast<double>(area) > kWholeShare * static_cast<double>(stageRect_.area())) {
            result.whole = true;
        } else {
            result.rects = rects_;
        }
        // Objects gone since leave their entries behind; once they are as many as the living,
        // the entries are made anew from what is on the stage.
        if (entries_.size() > 2 * entriesAfterRebuild_ + 64) rebuild(stage, toDevice);
    }
    known_ = true;
    scale_ = scale;
    seen_ = now;
    return result;
}

// Every entry made anew from what is on the stage, with no damage.
void DamageTracker::rebuild(const player::Stage& stage, const player::Matrix& toDevice) {
    entries_.clear();
    visit(stage, toDevice, true, kEverywhere);
    entriesAfterRebuild_ = entries_.size();
}

// The device reach of the object and everything under it, within `shown` (the masks above it),
// brought up to date. `moved` says that something above it changed, which damages the whole of
// it already.
player::Rect DamageTracker::visit(const player::DisplayObject& object, const player::Matrix& toDevice,
                                  bool moved, const player::Rect& shown) {
    bool own = object.changedAt() > seen_;
    auto found = entries_.find(&object);
    bool known = found != entries_.end();
    // A reach is kept while nothing in it changed and the masks above it cover what they did.
    if (!moved && !own && object.treeChangedAt() <= seen_ && known && found->second.shown == shown) {
        return found->second.reach;
    }
    player::Rect before = known ? found->second.reach : player::Rect{};  // visits below may rehash

    player::Matrix m = toDevice * object.matrix();
    player::Rect reach;
    bool movesBelow = moved || own || !known;
    // Nothing faded out is drawn (a clip's invisible parts can be large).
    if (drawable(m) && object.alpha() > 0) {
        switch (object.kind()) {
            case player::DisplayKind::Graphic:
            case player::DisplayKind::TextField:
                reach = m.apply(leafReach_(object));
                break;
            case player::DisplayKind::Button:
                reach = visit(static_cast<const player::SimpleButton&>(object).shownContent(), m, movesBelow,
                              shown);
                break;
            case player::DisplayKind::Container:
            case player::DisplayKind::Clip:
            case player::DisplayKind::Stage: {
                const auto& children = static_cast<const player::DisplayObjectContainer&>(object).children();
                reach = visitChildren(children.begin(), children.end(), m, movesBelow, shown);
                break;
            }
        }
    }
    reach = intersection(reach, shown);
    if (!moved && (own || !known)) {
        damage(before);
        damage(reach);
    }
    entries_[&object] = {reach, shown, {}};
    return reach;
}

// Children as the renderer draws them: a mask shows the children at the depths it covers only
// within what it covers.
player::Rect DamageTracker::visitChildren(Child begin, Child end, const player::Matrix& m, bool moved,
                                          const player::Rect& shown) {
    player::Rect reach;
    forEachMaskGroup(
        begin, end, [&](const player::DisplayObject& child) { reach.include(visit(child, m, moved, shown)); },
        [&](const player::DisplayObject& mask, Child first, Child last) {
            reach.include(visitMasked(mask, first, last, m, moved, shown));
        });
    return reach;
}

// The reach of what a mask shows of the children [first, last), which ends at what it covers.
// The mask itself is not drawn, and anything in it changes what it covers: then what it showed
// and what it shows may look different.
player::Rect DamageTracker::visitMasked(const player::DisplayObject& mask, Child first, Child last,
                                        const player::Matrix& m, bool moved, const player::Rect& shown) {
    bool own = mask.treeChangedAt() > seen_;
    auto found = entries_.find(&mask);
    bool known = found != entries_.end();
    player::Rect before = known ? found->second.reach : player::Rect{};
    player::Rect covered;
    if (!moved && !own && known && found->second.shown == shown) {
        covered = found->second.covered;
    } else {
        forEachMaskPart(mask, m, [&](const MaskPart& part) {
            // A shape's reach holds its filled outlines.
            covered.include(part.matrix.apply(part.shape ? leafReach_(part.drawing) : part.box));
        });
        covered = intersection(covered, shown);
    }
    player::Rect reach = visitChildren(first, last, m, moved, covered);  // may rehash
    if (!moved && (own || !known)) {
        damage(before);
        damage(reach);
    }
    entries_[&mask] = {reach, shown, covered};
    return reach;
}

PixelRect DamageTracker::pixelsOf(const player::Rect& r) const {
    if (r.empty()) return {};
    // Clamped to the stage before the conversion, so that no reach is too far out for an int.
    auto x = [&](double v) {
        return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(stageRect_.x1)));
    };
    auto y = [&](double v) {
        return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(stageRect_.y1)));
    };
    PixelRect pixels{x(std::floor(r.xMin) - kEdgePixels), y(std::floor(r.yMin) - kEdgePixels),
                     x(std::ceil(r.xMax) + kEdgePixels), y(std::ceil(r.yMax) + kEdgePixels)};
    return std::isnan(r.xMin + r.yMin + r.xMax + r.yMax) ? stageRect_ : pixels;
}

void DamageTracker::damage(const player::Rect& r) {
    PixelRect pixels = pixelsOf(r);
    if (!pixels.empty()) rects_.push_back(pixels);
}

}  // namespace render
