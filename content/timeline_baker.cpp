/*
 * Expands each layer's keys into one display list per frame. bakeFrames runs bakeLayer over every
 * layer into a shared vector of frames, then sorts each frame by depth and rejects two objects at
 * one depth. bakeLayer walks the keys in order and keeps the object the last key left on the
 * layer. Each key either removes that object, starts a new object with a fresh number, or
 * continues it, and it fills its frames up to the next key, tweening towards the next key's values
 * when it has an ease.
 */
#include "content/timeline_baker.h"

#include <algorithm>
#include <cmath>

namespace content {

namespace {

// The fraction of the way a tween has moved at the fraction t of its frames: linear at 0,
// slowing towards the end for a positive ease (ease out), towards the start for a negative one.
double eased(double t, double ease) { return t + ease / 100 * t * (1 - t); }

// Mixes the transform and alpha linearly; name, symbol, id and clipDepth come from `from`, and p 0
// gives `from` unchanged.
player::Placement between(const player::Placement& from, const player::Placement& to, double p) {
    auto mix = [p](double a, double b) { return a + (b - a) * p; };
    player::Placement out = from;
    out.transform.x = mix(from.transform.x, to.transform.x);
    out.transform.y = mix(from.transform.y, to.transform.y);
    out.transform.scaleX = mix(from.transform.scaleX, to.transform.scaleX);
    out.transform.scaleY = mix(from.transform.scaleY, to.transform.scaleY);
    out.transform.rotation = mix(from.transform.rotation, to.transform.rotation);
    out.transform.skew = mix(from.transform.skew, to.transform.skew);
    out.alpha = mix(from.alpha, to.alpha);
    return out;
}

// Checks that a tweening key leads into the same object, and gives the values it ends on.
player::Placement tweenTarget(const player::Placement& start, const Key* next, const Where& where) {
    if (!next) where.fail("tween with no next key");
    std::string at = " at frame " + std::to_string(next->frame);
    if (next->remove) where.fail("tween ends in a removal" + at);
    if (next->replace) where.fail("tween ends in a replaced object" + at);
    // A next key with no symbol continues the same object and passes.
    if (next->symbol && *next->symbol != start.symbol) {
        where.fail("tween to another symbol (" + std::to_string(*next->symbol) + at + ")");
    }
    // The end starts from the start, so any property the next key leaves unstated holds still
    // through the tween.
    player::Placement end = start;
    next->props.applyTo(end);
    return end;
}

// The player gives an object its name and mask when it makes it, and a later frame only moves
// and fades it: a key that continues an object may restate them, not change them.
void checkKeepsIdentity(const player::Placement& shown, const StatedProps& key, const Where& where) {
    const std::string replace = "; \"replace\": true puts a new object there";
    // Restating the same name or mask passes; only a different value fails.
    if (key.name && *key.name != shown.name) {
        where.fail("a continued object keeps its \"name\" (" + inQuotes(shown.name) + ", not " +
                   inQuotes(*key.name) + ")" + replace);
    }
    if (key.clipDepth && *key.clipDepth != shown.clipDepth) {
        where.fail("a continued object keeps its \"clipDepth\" (" + std::to_string(shown.clipDepth) +
                   ", not " + std::to_string(*key.clipDepth) + ")" + replace);
    }
}

void checkKeyFrames(int frameCount, const Layer& layer) {
    for (size_t i = 0; i < layer.keys.size(); ++i) {
        int frame = layer.keys[i].frame;
        Where where = layer.clip.frame(frame).depth(layer.depth);
        // Frames are numbered from 1 to frameCount.
        if (frame < 1 || frame > frameCount) {
            where.fail("key out of frames 1 to " + std::to_string(frameCount));
        }
        if (i == 0) continue;
        int previous = layer.keys[i - 1].frame;
        if (frame == previous) where.fail("two keys on one frame");
        if (frame < previous)
            where.fail("keys not in ascending order (after frame " + std::to_string(previous) + ")");
    }
}

void bakeLayer(const Layer& layer, ObjectIds& ids, std::vector<player::Frame>& frames) {
    const int frameCount = static_cast<int>(frames.size());
    checkKeyFrames(frameCount, layer);

    std::optional<player::Placement> shown;  // the layer's object as its last key left it
    for (size_t i = 0; i < layer.keys.size(); ++i) {
        const Key& key = layer.keys[i];
        const Key* next = i + 1 < layer.keys.size() ? &layer.keys[i + 1] : nullptr;
        // A key's frames run up to the next key's frame, exclusive; the last key runs to the final
        // frame. With keys at 1 and 5 of 8 frames, the first fills 1–4 and the second fills 5–8.
        const int end = next ? next->frame : frameCount + 1;
        Where where = layer.clip.frame(key.frame).depth(layer.depth);

        if (key.remove) {
            if (!shown) where.fail("nothing to remove");
            // The frames up to the next key get nothing from this layer.
            shown.reset();
            continue;
        }
        bool newSymbol = !shown || (key.symbol && *key.symbol != shown->symbol);
        if (newSymbol) {
            if (!key.symbol) where.fail("no symbol to show");
            // A new symbol does not inherit the old object's values.
            shown = player::Placement{};  // a new symbol starts from the defaults
            shown->depth = layer.depth;
            shown->symbol = *key.symbol;
        }
        if (newSymbol || key.replace) {
            // A replace on the same symbol gets a new number but keeps the old values as its base.
            shown->id = ids.next();
        } else {
            checkKeepsIdentity(*shown, key.props, where);
        }
        key.props.applyTo(*shown);

        std::optional<player::Placement> target;
        // Only an easing key has a target, so an easing key with no following key fails in
        // tweenTarget.
        if (key.ease) target = tweenTarget(*shown, next, where);
        for (int f = key.frame; f < end; ++f) {
            player::Placement p = *shown;
            if (target)
                p = between(*shown, *target, eased(double(f - key.frame) / (end - key.frame), *key.ease));
            p.alpha = quantizeAlpha(p.alpha);
            // Frames are numbered from 1, so frame f is stored at f - 1.
            frames[f - 1].objects.push_back(std::move(p));
        }
    }
}

}  // namespace

void StatedProps::applyTo(player::Placement& p) const {
    // Only stated properties overwrite, so unstated ones keep the placement's current values.
    if (name) p.name = *name;
    if (x) p.transform.x = *x;
    if (y) p.transform.y = *y;
    if (scaleX) p.transform.scaleX = *scaleX;
    if (scaleY) p.transform.scaleY = *scaleY;
    if (rotation) p.transform.rotation = *rotation;
    if (skew) p.transform.skew = *skew;
    if (alpha) p.alpha = *alpha;
    if (clipDepth) p.clipDepth = *clipDepth;
}

// Rounds to a multiple of 1/256: 0.5 stays 0.5, and 0.3 becomes round(76.8) / 256 = 77 / 256 =
// 0.30078125.
double quantizeAlpha(double alpha) { return std::round(alpha * 256) / 256; }

std::vector<player::Frame> bakeFrames(int frameCount, const std::vector<Layer>& layers, const Where& clip,
                                      ObjectIds& ids) {
    std::vector<player::Frame> frames(static_cast<size_t>(frameCount));
    // Every layer appends into the same frames, so objects from different layers must be sorted
    // and checked together afterwards.
    for (const Layer& layer : layers) bakeLayer(layer, ids, frames);

    for (size_t f = 0; f < frames.size(); ++f) {
        auto& objects = frames[f].objects;
        std::stable_sort(objects.begin(), objects.end(),
                         [](const auto& a, const auto& b) { return a.depth < b.depth; });
        // Sorted by depth, two objects at one depth sit side by side, so adjacent_find finds the
        // first such pair.
        auto twin = std::adjacent_find(objects.begin(), objects.end(),
                                       [](const auto& a, const auto& b) { return a.depth == b.depth; });
        if (twin != objects.end()) {
            clip.frame(static_cast<int>(f) + 1)
                .depth(twin->depth)
                .fail("two layers place an object at this depth");
        }
    }
    return frames;
}

}  // namespace content
