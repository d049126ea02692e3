/*
 * Checks the real movie's opening logo frame by frame on the harness's virtual clock. Each test
 * first marks the movie loaded, so main frame f comes at tick f and a test can jump ahead with
 * toFrame. The Motion table gives each letter and arrow its depths, flight and zoom, and
 * expectedAt turns that into a position and scale for any frame. The tests cover which depths are
 * filled, where each object is, the tagline clip's own looping timeline, and the frames on which
 * the two sounds start.
 */
#include <cmath>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "game/s_22.h"
#include "game_harness.h"

using namespace game_test;

namespace {

// Sound ids as passed to the player's playSound callback.
constexpr int kSoundA = 3900;
constexpr int kSoundB = 3901;
constexpr Point kZoomCentre{162.2, 110.6};

// Rounds to the nearest 1/256 step, the steps alpha is held in: 0.3 × 256 = 76.8, and floor(77.3)
// gives 77/256.
double quantized(double alpha) { return std::floor(alpha * 256 + 0.5) / 256; }

// The logo's objects fade from alpha 1 on frame 270 to 0 on frame 300.
double fadeAlpha(int frame) { return frame < 270 ? 1 : quantized((300 - frame) / 30.0); }

// 1 on frame 100, rising to 1 + 38/133 = 9/7 on frame 138, where expectedAt stops the zoom.
double zoomScale(int frame) { return 1 + (frame - 100) / 133.0; }

Point lerp(Point a, Point b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// How one letter or arrow moves: a straight flight at constant speed, then a rest, the zoom of
// frames 100 to 138 (letters, arrows below and above) or growing while it flies (arrows left and
// right), then stillness from frame 138 at the depth it has from then on.
struct Motion {
    const char* what;
    int depth, depthFrom138;
    int flightFrom, flightTo;
    Point from, to;
    Point at138;  // where the logo's layout puts it after the zoom
    bool zooms;   // false: it grows from 1 to 9/7 during its flight instead

    // Frames past 138 are clamped to 138, since nothing moves after it. During the flight, t runs
    // from 0 to 1. For letter 1 on frame 51, t = 12/24 = 0.5, giving (41, 136.3). The scales of
    // the arrows on the left and right reach 1 + 24/84 = 9/7 on frame 138. Frames before
    // flightFrom would give a negative t, so callers skip them.
    std::pair<Point, double> expectedAt(int frame) const {
        int f = std::min(frame, 138);
        if (f <= flightTo) {
            double t = double(f - flightFrom) / (flightTo - flightFrom);
            return {lerp(from, to, t), zooms ? 1 : 1 + (f - 114) / 84.0};
        }
        // Rest between the end of the flight and the zoom. The flight of the arrows below and
        // above ends exactly on frame 100, so they never stop here.
        if (f <= 100) return {to, 1};
        double s = zoomScale(f);
        // Scales the resting point about kZoomCentre. For letter 1 on frame 138, 162.2 + 9/7 ×
        // (110.5 − 162.2) ≈ 95.73, which is its at138.x to within 0.05.
        return {{kZoomCentre.x + s * (to.x - kZoomCentre.x), kZoomCentre.y + s * (to.y - kZoomCentre.y)}, s};
    }
    // Only the arrows have a depthFrom138 that differs from depth.
    int depthAt(int frame) const { return frame < 138 ? depth : depthFrom138; }
};

// clang-format off
const Motion kMotions[] = {
    {"letter 1",     50, 50, 39, 63,  {-28.5, 89.3},    {110.5, 183.3},  {95.7, 204.05},  true},
    {"letter 2",     47, 47, 39, 63,  {-24.3, -15.1},   {120.15, 182.7}, {108.15, 203.3}, true},
    {"letter 3",     44, 44, 39, 63,  {70.3, -20.3},    {130.75, 182.7}, {121.75, 203.3}, true},
    {"letter 4",     41, 41, 2, 24,   {-41.8, 108.65},  {143.15, 179.5}, {137.7, 199.2},  true},
    {"letter 5",     38, 38, 2, 24,   {34.95, -17.5},   {156.9, 179.5},  {155.4, 199.2},  true},
    {"letter 6",     35, 35, 2, 24,   {252.55, -17.5},  {171.8, 179.5},  {174.55, 199.2}, true},
    {"letter 7",     32, 32, 2, 24,   {342.95, 108.65}, {184.95, 179.5}, {191.45, 199.2}, true},
    {"letter 8",     29, 29, 39, 63,  {258.15, -23.45}, {195.65, 182.55},{205.2, 203.1},  true},
    {"letter 9",     26, 26, 39, 63,  {355.7, -17.2},   {203.1, 180.5},  {214.8, 200.45}, true},
    {"letter 10",    23, 23, 39, 63,  {366.25, 112.55}, {210.75, 182.55},{224.6, 203.1},  true},
    {"arrow below",  2, 11,   76, 100, {150.3, 501.7},   {162, 200.7},    {161.95, 226.45},true},
    {"arrow above",  5, 14,   76, 100, {170.5, -29.7},   {162, 157.3},    {161.95, 170.65},true},
    {"arrow left",   8, 17,   114, 138,{-33.6, 175.45},  {76.9, 202.85},  {76.9, 202.85},  false},
    {"arrow right",  11, 20,  114, 138,{397.25, 176.15}, {243.9, 200.4},  {243.9, 200.4},  false},
};
// clang-format on

class Logo : public Game {
protected:
    // Loaded at once, so main frame f comes at tick f.
    void toFrame(int frame) {
        // tick_ is 0 only before start, so the first call marks the movie fully loaded and starts
        // it. Later calls only tick forward, and a frame at or before the current one does
        // nothing.
        if (tick_ == 0) {
            auto& info = player_->stage().loaderInfo();
            info.bytesLoaded = info.bytesTotal = 1;
            start();
        }
        while (root().currentFrame() < frame) tick();
    }

    // Depths below 69 are where the logo's objects are looked for; deeper children are not
    // counted.
    std::set<int> logoDepths() {
        std::set<int> depths;
        for (const auto& [depth, child] : root().children())
            if (depth < 69) depths.insert(depth);
        return depths;
    }
    DisplayObject& at(int depth) {
        DisplayObject* o = root().childAtDepth(depth);
        // Throws rather than returning null, so a missing object fails the test with its depth
        // named.
        if (!o) throw std::runtime_error("nothing at depth " + std::to_string(depth));
        return *o;
    }
    // The dynamic_cast on a reference throws std::bad_cast if depth 3 holds anything else.
    pordalvenque_fla::S_22& tagline() { return dynamic_cast<pordalvenque_fla::S_22&>(at(3)); }
};

}  // namespace

TEST_F(Logo, ObjectsEnterOnTheirFramesAndTheGameScreenRemovesThemAll) {
    // Depths of letters 4 to 7, whose flight starts on frame 2.
    const std::set<int> middle{32, 35, 38, 41};
    const std::set<int> word{23, 26, 29, 32, 35, 38, 41, 44, 47, 50};
    auto with = [](std::set<int> a, std::initializer_list<int> b) {
        a.insert(b);
        return a;
    };
    // Each pair is the last frame before a change and the first frame of the next one. On frame
    // 138 the arrows leave depths 2, 5 and 8 for 11, 14, 17 and 20, and the tagline comes in at
    // depth 3.
    const std::pair<int, std::set<int>> table[] = {
        {2, with(middle, {1})},
        {38, with(middle, {1})},
        {39, with(word, {1})},
        {75, with(word, {1})},
        {76, with(word, {1, 2, 5})},
        {113, with(word, {1, 2, 5})},
        {114, with(word, {1, 2, 5, 8, 11})},
        {137, with(word, {1, 2, 5, 8, 11})},
        {138, with(word, {1, 3, 11, 14, 17, 20})},
        {300, with(word, {1, 3, 11, 14, 17, 20})},
    };
    // Filled in the order 2, 5, 8, 11, the same order as moved, so entry k of each matches.
    std::vector<std::pair<int, int>> before;  // each arrow's symbol on frame 137, by its depth then
    for (const auto& [frame, depths] : table) {
        toFrame(frame);
        EXPECT_EQ(logoDepths(), depths) << "frame " << frame;
        if (frame == 137)
            for (int depth : {2, 5, 8, 11}) before.emplace_back(depth, at(depth).symbol()->id);
        if (frame == 138) {
            EXPECT_EQ(tagline().symbol()->id, 54);
            EXPECT_EQ(tagline().x(), 160);
            EXPECT_EQ(tagline().y(), 264.7);
            EXPECT_EQ(tagline().currentFrame(), 1);
            // Each arrow goes on as a like arrow at its depth from frame 138.
            const std::pair<int, int> moved[] = {{2, 11}, {5, 14}, {8, 17}, {11, 20}};
            for (size_t k = 0; k < before.size(); ++k)
                EXPECT_EQ(at(moved[k].second).symbol()->id, before[k].second) << "depth " << moved[k].first;
        }
    }
    // Tapping JUGAR before the next tick leaves frame 300 for 301, and every logo depth is then
    // empty.
    tick([&] { tap(kJugar); });
    EXPECT_EQ(root().currentFrame(), 301);
    EXPECT_TRUE(logoDepths().empty());
}

TEST_F(Logo, LettersAndArrowsFlyZoomRestAndFade) {
    for (int frame = 2; frame <= 300; ++frame) {
        toFrame(frame);
        for (const Motion& m : kMotions) {
            if (frame < m.flightFrom) {
                // Before its flight, an object's depth is still empty.
                EXPECT_EQ(root().childAtDepth(m.depth), nullptr) << m.what << " on frame " << frame;
                continue;
            }
            DisplayObject* o = root().childAtDepth(m.depthAt(frame));
            ASSERT_NE(o, nullptr) << m.what << " on frame " << frame;
            auto [p, scale] = m.expectedAt(frame);
            SCOPED_TRACE(std::string(m.what) + " on frame " + std::to_string(frame));
            EXPECT_NEAR(o->x(), p.x, 1e-5);
            EXPECT_NEAR(o->y(), p.y, 1e-5);
            EXPECT_NEAR(o->scaleX(), scale, 1e-5);
            EXPECT_NEAR(o->scaleY(), scale, 1e-5);
            // Exact equality works because both sides are quantized to 1/256.
            EXPECT_EQ(o->alpha(), fadeAlpha(frame));
            if (frame == 138) {
                EXPECT_NEAR(o->x(), m.at138.x, 0.05);
                EXPECT_NEAR(o->y(), m.at138.y, 0.05);
                // Letters reach 9/7 by the zoom, and the arrows on the left and right by growing
                // in flight.
                EXPECT_NEAR(o->scaleX(), 9 / 7.0, 1e-5);
            }
        }
        if (frame >= 138) {
            EXPECT_EQ(at(3).alpha(), fadeAlpha(frame)) << "tagline on frame " << frame;
        }
    }
    // (300 − 299)/30 × 256 ≈ 8.53, which rounds to 9/256.
    EXPECT_EQ(fadeAlpha(299), 9 / 256.0);
}

TEST_F(Logo, TaglineFadesInThenRepeatsItsShineThroughTheTitle) {
    toFrame(138);
    pordalvenque_fla::S_22* clip = &tagline();
    // Depth 1 of the tagline clip holds its text.
    auto text = [&] { return clip->childAtDepth(1); };
    // Clip frame k on main frame 137 + k, until its frame 125 sends it back to 76.
    for (int k : {1, 2, 74, 75, 99}) {
        toFrame(137 + k);
        ASSERT_EQ(clip->currentFrame(), k);
        // The text fades in over clip frames 1 to 75, so k = 75 gives 74/74 = 1. The window at
        // depth 3 is not yet there.
        EXPECT_EQ(text()->alpha(), quantized(std::min(1.0, (k - 1) / 74.0))) << "clip frame " << k;
        EXPECT_EQ(clip->childAtDepth(3), nullptr) << "clip frame " << k;
    }
    EXPECT_EQ(text()->alpha(), 1);
    toFrame(137 + 100);
    const DisplayObject* window = clip->childAtDepth(3);
    ASSERT_NE(window, nullptr);
    // A mask covering depths up to 7.
    EXPECT_EQ(window->clipDepth(), 7);
    EXPECT_EQ(window->transform(), (Transform{-96.75, 0, 0.4818, 1.1666, 0, 40.6}));
    ASSERT_NE(clip->childAtDepth(5), nullptr);  // the grey copy, seen through the window
    toFrame(261);
    // Main frame 261 is clip frame 124. On the next frame, the clip's frame 125 sends it to 76 in
    // the same tick, so 125 is never seen.
    EXPECT_EQ(clip->currentFrame(), 124);
    toFrame(262);
    EXPECT_EQ(clip->currentFrame(), 76);
    EXPECT_EQ(clip->childAtDepth(3), nullptr);
    toFrame(300);
    EXPECT_EQ(&tagline(), clip);
    // 38 frames after 76 on main frame 262. The clip's own alpha has faded to 0 with the rest of
    // the logo.
    EXPECT_EQ(clip->currentFrame(), 114);
    EXPECT_EQ(clip->alpha(), 0);
    ticks(11);  // the title waits; the clip loops on, unseen
    EXPECT_EQ(root().currentFrame(), 300);
    // 114 + 11 reaches 125 again, which sends the clip back to 76.
    EXPECT_EQ(clip->currentFrame(), 76);
}

TEST_F(Logo, EachSoundStartsOnceOnItsFrame) {
    std::vector<std::pair<int, int>> started;  // sound, main frame
    // Replaces the player built in SetUp, so that sound starts are recorded with the main frame
    // current when each starts.
    player_ = std::make_unique<Player>(
        realMovie(), registry_,
        Player::Options{.clock = [this] { return clock_; },
                        .playSound = [&](int sound) { started.emplace_back(sound, root().currentFrame()); }});
    toGame();
    ticks(60);
    // Only these two starts, each once, over the logo, the title and 60 ticks of the game.
    EXPECT_EQ(started, (std::vector<std::pair<int, int>>{{kSoundA, 6}, {kSoundB, 77}}));
}
