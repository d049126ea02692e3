// Keyframes and tweens become one whole display list per frame.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "content/loader.h"
#include "test_movie.h"

namespace content {
namespace {

using fixtures::TestMovie;
using player::Placement;
using player::Timeline;

// std::get throws std::bad_variant_access when the symbol's def is not a ClipDef, so naming a
// shape or sound here fails the test instead of reading another alternative.
const Timeline& timelineOf(const player::Movie& movie, int symbol) {
    return std::get<player::ClipDef>(movie.symbol(symbol).def).timeline;
}

// The object at `depth` on frame `frame` (1-based), or nullptr.
const Placement* at(const Timeline& timeline, int frame, int depth) {
    // The frame number is 1-based, so frame 1 reads index 0. at() throws std::out_of_range for
    // frame 0 or a frame past frameCount(), and the first object with a matching depth wins.
    for (const Placement& p : timeline.frames.at(static_cast<size_t>(frame - 1)).objects) {
        if (p.depth == depth) return &p;
    }
    return nullptr;
}

// A movie whose clip 100 has `frames` frames and the given layers.
player::Movie clipMovie(TestMovie& holder, int frames, const std::string& layers,
                        const std::string& more = "") {
    // Assigning into the caller's holder keeps the JSON strings alive after this returns, because
    // the loaded movie's file spans point into them. A non-empty `more` goes between "frames" and
    // "layers" and must end with its own comma. With frames 6 and no `more` the symbol reads {
    // "id": 100, ..., "frames": 6, "layers": [ ... ] }.
    holder = TestMovie(R"({ "id": 100, "kind": "clip", "title": "anim", "frames": )" +
                       std::to_string(frames) + ", " + more + R"( "layers": [ )" + layers + " ] }");
    return holder.load();
}

// Frame 1 leaves x, scaleX, rotation, skew and alpha at their defaults (0, 1, 0, 0, 1), so each
// property moves from there to frame 5's value in four equal steps. On frame 3, s = 0.5 gives x
// 20, y 30, scaleX 2, scaleY 1, rotation 180, skew 10 and alpha 0.75.
TEST(TimelineBaking, LinearTweenMovesEveryPropertyInEqualSteps) {
    TestMovie holder;
    auto movie = clipMovie(holder, 6, R"({ "depth": 1, "keys": [
        { "frame": 1, "symbol": 10, "name": "mover", "y": 10, "scaleY": 2, "tween": "linear" },
        { "frame": 5, "x": 40, "y": 50, "scaleX": 3, "scaleY": 0, "rotation": 360, "skew": 20, "alpha": 0.5 } ] })");
    const Timeline& t = timelineOf(movie, 100);
    ASSERT_EQ(t.frameCount(), 6);
    for (int f = 1; f <= 5; ++f) {
        SCOPED_TRACE(f);
        double s = (f - 1) / 4.0;
        const Placement* p = at(t, f, 1);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->symbol, 10);
        EXPECT_EQ(p->name, "mover");
        EXPECT_DOUBLE_EQ(p->transform.x, 40 * s);
        EXPECT_DOUBLE_EQ(p->transform.y, 10 + 40 * s);
        EXPECT_DOUBLE_EQ(p->transform.scaleX, 1 + 2 * s);
        EXPECT_DOUBLE_EQ(p->transform.scaleY, 2 - 2 * s);
        EXPECT_DOUBLE_EQ(p->transform.rotation, 360 * s);
        EXPECT_DOUBLE_EQ(p->transform.skew, 20 * s);
        // With these keys each frame's exact alpha already lies on a 1/256 step (frame 2: 0.875 =
        // 224/256), so the rounding only matches the form the baker stores.
        EXPECT_DOUBLE_EQ(p->alpha, std::round((1 - 0.5 * s) * 256) / 256);
    }
    // After the tween's last key the object holds still.
    EXPECT_EQ(*at(t, 6, 1), *at(t, 5, 1));
}

TEST(TimelineBaking, EasedTweenFollowsTheEaseCurve) {
    struct Case {
        double ease;
        double xOnFrame2;  // a quarter of the way: t = 0.25
    };
    // The ease bends the linear fraction s by ease/100 * s * (1 - s). On frame 2, s = 0.25 and s(1
    // - s) = 0.1875, so ease 100 gives 0.4375 (x 43.75), -100 gives 0.0625 (x 6.25), 50 gives
    // 0.34375 (x 34.375), and 0 stays at 25.
    for (Case c : {Case{0, 25}, Case{100, 43.75}, Case{-100, 6.25}, Case{50, 34.375}}) {
        SCOPED_TRACE(c.ease);
        TestMovie holder;
        auto movie = clipMovie(holder, 5,
                               R"({ "depth": 1, "keys": [
            { "frame": 1, "symbol": 10, "tween": { "ease": )" +
                                   std::to_string(c.ease) + R"( } },
            { "frame": 5, "x": 100 } ] })");
        const Timeline& t = timelineOf(movie, 100);
        EXPECT_DOUBLE_EQ(at(t, 2, 1)->transform.x, c.xOnFrame2);
        for (int f = 1; f <= 5; ++f) {
            double s = (f - 1) / 4.0;
            EXPECT_DOUBLE_EQ(at(t, f, 1)->transform.x, 100 * (s + c.ease / 100 * s * (1 - s)))
                << "frame " << f;
        }
    }
}

TEST(TimelineBaking, AlphaIsHeldInStepsOf1Over256) {
    TestMovie holder;
    // Layer 1's tween starts on frame 270 with alpha still 1 and ends on frame 300 at 0. Layer 2
    // is a single key whose alpha is not a multiple of 1/256.
    auto movie = clipMovie(holder, 301, R"(
        { "depth": 1, "keys": [ { "frame": 1, "symbol": 10 }, { "frame": 270, "tween": "linear" },
                                { "frame": 300, "alpha": 0 } ] },
        { "depth": 2, "keys": [ { "frame": 1, "symbol": 11, "alpha": 0.698 } ] })");
    const Timeline& t = timelineOf(movie, 100);
    EXPECT_EQ(at(t, 269, 1)->alpha, 1);
    for (int f = 270; f <= 300; ++f) {
        EXPECT_EQ(at(t, f, 1)->alpha, std::round((300 - f) / 30.0 * 256) / 256) << "frame " << f;
    }
    // (300 - 271) / 30 * 256 = 247.47, which rounds to 247.
    EXPECT_EQ(at(t, 271, 1)->alpha, 247 / 256.0);
    EXPECT_EQ(at(t, 301, 1)->alpha, 0);
    // 0.698 * 256 = 178.69 rounds to 179, so a key that is never tweened is held in the same
    // steps.
    EXPECT_EQ(at(t, 1, 2)->alpha, 179 / 256.0);
}

TEST(TimelineBaking, ObjectIdsFollowTheObjectNotTheKey) {
    TestMovie holder;
    // Depth 1 goes through each way one key can follow another: changed properties on frame 2,
    // another symbol on 3, replace on 4, remove on 5, a fresh place on 6 and a plain change on 7.
    auto movie = clipMovie(holder, 7, R"({ "depth": 1, "keys": [
        { "frame": 1, "symbol": 10, "x": 5, "name": "a" },
        { "frame": 2, "x": 6 },
        { "frame": 3, "symbol": 11, "y": 3 },
        { "frame": 4, "replace": true },
        { "frame": 5, "remove": true },
        { "frame": 6, "symbol": 11 },
        { "frame": 7, "symbol": 11, "x": 9 } ] },
      { "depth": 2, "keys": [ { "frame": 1, "symbol": 10 } ] })");
    const Timeline& t = timelineOf(movie, 100);

    // Changed, not replaced: the same object, and unstated properties carry over.
    EXPECT_EQ(at(t, 2, 1)->id, at(t, 1, 1)->id);
    EXPECT_EQ(at(t, 2, 1)->name, "a");
    EXPECT_EQ(at(t, 2, 1)->transform.x, 6);
    // Another symbol: a new object, from the defaults.
    EXPECT_NE(at(t, 3, 1)->id, at(t, 2, 1)->id);
    EXPECT_EQ(at(t, 3, 1)->transform.x, 0);
    EXPECT_EQ(at(t, 3, 1)->name, "");
    // Replaced: a new object that keeps the layer's properties.
    EXPECT_NE(at(t, 4, 1)->id, at(t, 3, 1)->id);
    EXPECT_EQ(at(t, 4, 1)->transform.y, 3);
    // Removed, then placed again: a new object from the defaults.
    EXPECT_EQ(at(t, 5, 1), nullptr);
    EXPECT_NE(at(t, 6, 1)->id, at(t, 4, 1)->id);
    EXPECT_EQ(at(t, 6, 1)->transform.y, 0);
    EXPECT_EQ(at(t, 7, 1)->id, at(t, 6, 1)->id);

    // No two objects of the movie share an id, and none has the 0 kept for scripted objects.
    std::set<uint32_t> ids;
    for (int f = 1; f <= 7; ++f) {
        for (const Placement& p : t.frames[static_cast<size_t>(f - 1)].objects) ids.insert(p.id);
    }
    // Depth 1 yields four objects (frames 1-2, 3, 4 and 6-7) and depth 2 yields one that lasts all
    // seven frames, so there are five ids in all.
    EXPECT_EQ(ids.size(), 5u);
    EXPECT_EQ(ids.count(0), 0u);
    EXPECT_EQ(at(t, 7, 2)->id, at(t, 1, 2)->id);
}

TEST(TimelineBaking, AContinuedObjectKeepsItsNameAndMaskAndAReplacedOneMayChangeThem) {
    TestMovie holder;
    // Frame 2 restates the same name and clipDepth, which still continues the same object. Frame
    // 3's replace makes a new object, and that object takes the new name and mask.
    auto movie = clipMovie(holder, 3, R"({ "depth": 1, "keys": [
        { "frame": 1, "symbol": 10, "name": "a", "clipDepth": 2 },
        { "frame": 2, "name": "a", "clipDepth": 2, "x": 4 },
        { "frame": 3, "replace": true, "name": "b", "clipDepth": 0 } ] })");
    const Timeline& t = timelineOf(movie, 100);
    EXPECT_EQ(at(t, 2, 1)->id, at(t, 1, 1)->id);
    EXPECT_EQ(at(t, 2, 1)->transform.x, 4);
    EXPECT_NE(at(t, 3, 1)->id, at(t, 2, 1)->id);
    EXPECT_EQ(at(t, 3, 1)->name, "b");
    EXPECT_EQ(at(t, 3, 1)->clipDepth, 0);
}

TEST(TimelineBaking, EachFrameListsItsObjectsByDepth) {
    TestMovie holder;
    // The layers are listed out of depth order and depth 2 starts only on frame 2. The expected
    // lists therefore check sorting by depth, not by listing order.
    auto movie = clipMovie(holder, 2, R"(
        { "depth": 3, "keys": [ { "frame": 1, "symbol": 10 } ] },
        { "depth": 1, "keys": [ { "frame": 1, "symbol": 11, "clipDepth": 3 } ] },
        { "depth": 2, "keys": [ { "frame": 2, "symbol": 10 } ] })");
    const Timeline& t = timelineOf(movie, 100);
    auto depths = [&](int f) {
        std::vector<int> out;
        for (const Placement& p : t.frames[static_cast<size_t>(f - 1)].objects) out.push_back(p.depth);
        return out;
    };
    EXPECT_EQ(depths(1), (std::vector<int>{1, 3}));
    EXPECT_EQ(depths(2), (std::vector<int>{1, 2, 3}));
    // The mask depth set on frame 1 carries over to frame 2, where no key touches depth 1.
    EXPECT_EQ(at(t, 2, 1)->clipDepth, 3);
}

TEST(TimelineBaking, IncludedLayersBakeAsIfWrittenInTheirPlace) {
    const std::string first =
        R"({ "depth": 1, "keys": [ { "frame": 1, "symbol": 10 }, { "frame": 2, "replace": true } ] })";
    const std::string included =
        R"({ "depth": 3, "keys": [ { "frame": 1, "symbol": 11, "tween": "linear" }, { "frame": 3, "x": 6 } ] },
        { "depth": 2, "keys": [ { "frame": 2, "symbol": 10 } ] })";
    const std::string last = R"({ "depth": 4, "keys": [ { "frame": 1, "symbol": 11 } ] })";
    TestMovie holder;
    // `written` puts all four layers inline, while `fromFile` reads the middle two from
    // layers.json through an include entry in the same position. Comparing whole object lists, ids
    // included, checks that ids are handed out in the same order both ways.
    auto written = clipMovie(holder, 3, first + ", " + included + ", " + last);
    TestMovie split(R"({ "id": 100, "kind": "clip", "frames": 3, "layers": [ )" + first +
                    R"(, { "include": "layers.json" }, )" + last + " ] }");
    auto fromFile = split.with("layers.json", R"({ "layers": [ )" + included + " ] }").load();
    const Timeline &a = timelineOf(written, 100), &b = timelineOf(fromFile, 100);
    ASSERT_EQ(b.frameCount(), 3);
    for (int f = 0; f < 3; ++f) EXPECT_EQ(b.frames[f].objects, a.frames[f].objects) << "frame " << f + 1;
    EXPECT_EQ(at(b, 3, 3)->transform.x, 6);
}

TEST(TimelineBaking, LabelsAndSoundsLandOnTheirFrames) {
    TestMovie holder;
    auto movie =
        clipMovie(holder, 3, "", R"("labels": { "start": 1, "end": 3 }, "sounds": { "2": [20, 20] },)");
    const Timeline& t = timelineOf(movie, 100);
    EXPECT_EQ(t.frames[0].label, "start");
    EXPECT_EQ(t.frames[1].label, "");
    EXPECT_EQ(t.frames[2].label, "end");
    EXPECT_TRUE(t.frames[0].sounds.empty());
    EXPECT_EQ(t.frames[1].sounds, (std::vector<int>{20, 20}));
}

TEST(TimelineBaking, MainTimelineIsSymbolZero) {
    // Symbol 0 in kBaseSymbols is a one-frame clip with no layers, so the main timeline has one
    // empty frame.
    auto movie = TestMovie().load();
    EXPECT_EQ(movie.mainTimeline().frameCount(), 1);
    EXPECT_TRUE(movie.mainTimeline().frames[0].objects.empty());
}

TEST(TimelineBaking, CopyHasTheSameFramesWithObjectsOfItsOwn) {
    // 101 copies 100 and 102 copies 101, so a copy of a copy is covered. 104 and 105 copy shape
    // 103, and 105 gives its own bounds.
    TestMovie holder(R"(
        { "id": 100, "kind": "clip", "title": "anim", "frames": 3, "layers": [
            { "depth": 1, "keys": [ { "frame": 1, "symbol": 10, "tween": "linear" }, { "frame": 3, "x": 8 } ] } ] },
        { "id": 101, "copyOf": 100, "title": "anim again" },
        { "id": 102, "copyOf": 101 },
        { "id": 103, "kind": "shape", "bounds": [0, 0, 4, 4], "elements": [] },
        { "id": 104, "copyOf": 103 },
        { "id": 105, "copyOf": 103, "bounds": [1, 1, 2, 2] })");
    auto movie = holder.load();
    const Timeline& original = timelineOf(movie, 100);
    for (int copy : {101, 102}) {
        SCOPED_TRACE(copy);
        const Timeline& t = timelineOf(movie, copy);
        ASSERT_EQ(t.frameCount(), 3);
        for (int f = 1; f <= 3; ++f) {
            Placement p = *at(t, f, 1);
            EXPECT_NE(p.id, at(original, f, 1)->id);
            // Within one copy the object keeps a single id across all three frames, as the tween
            // continues it.
            EXPECT_EQ(p.id, at(t, 1, 1)->id);
            // Taking over the original's id makes the equality below compare every other field of
            // the placement.
            p.id = at(original, f, 1)->id;
            EXPECT_EQ(p, *at(original, f, 1));
        }
    }
    // The two copies also get ids that differ from each other, not only from the original.
    EXPECT_NE(at(timelineOf(movie, 101), 1, 1)->id, at(timelineOf(movie, 102), 1, 1)->id);
    EXPECT_EQ(movie.symbol(104).bounds, player::Rect::of(0, 0, 4, 4));
    EXPECT_EQ(movie.symbol(105).bounds, player::Rect::of(1, 1, 2, 2));
    // A copy with no kind of its own still yields a ShapeDef, following the symbol it copies.
    EXPECT_NE(movie.symbol(104).as<player::ShapeDef>(), nullptr);
}

}  // namespace
}  // namespace content
