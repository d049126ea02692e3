/*
 * Tests of the rain on the game screen, the precipitacion method and its drop clips. SetUp
 * installs a Math.random that answers from a queue and then goes straight to the game screen.
 * Tests call precipitacion themselves or let its 200 ms interval run on ticks. Each call restarts
 * the drop at index i, placed and sized by two random numbers, and then advances i.
 */
#include <cmath>
#include <deque>

#include "game_harness.h"

using namespace game_test;

class Rain : public Game {
protected:
    void SetUp() override {
        // Set before Game::SetUp, so the Player is built with this random function and not its
        // seeded one.
        random_ = [this] {
            if (queue_.empty()) return 0.5;
            double v = queue_.front();
            queue_.pop_front();
            return v;
        };
        Game::SetUp();
        toGame();
    }
    // Math.random answers these, in order, then 0.5.
    void randoms(std::deque<double> values) { queue_ = std::move(values); }
    // Random numbers that land a drop at (x, y).
    static std::deque<double> at(int x, int y) { return {(x + 0.5) / 320, (y - 180 + 0.5) / 480}; }

    MovieClip& drop(int n) { return *root().gota[n]; }
    std::deque<double> queue_;
};

TEST_F(Rain, DropsRestartInRotation) {
    randoms({});
    std::vector<std::pair<double, double>> before;
    for (int n = 0; n < 40; ++n) before.push_back({drop(n).x(), drop(n).y()});
    root().precipitacion();
    EXPECT_EQ(drop(0).x(), 160);  // ⌊0.5 × 320⌋
    EXPECT_EQ(drop(0).y(), 420);  // ⌊0.5 × 480⌋ + 180
    EXPECT_EQ(drop(0).currentFrame(), 1);
    EXPECT_TRUE(drop(0).isPlaying());
    EXPECT_EQ(drop(1).x(), before[1].first);
    // Calls 2 to 30 restart drops 1 to 29. Drops 30 to 39 are never reached by the rotation.
    for (int k = 2; k <= 30; ++k) root().precipitacion();
    EXPECT_EQ(drop(29).x(), 160);  // the thirtieth call
    EXPECT_EQ(root().i, 0);        // 29 + 1 = 30 is stored as 0
    drop(0).setX(1);
    root().precipitacion();  // the thirty-first restarts gota0 again
    EXPECT_EQ(drop(0).x(), 160);
    EXPECT_EQ(root().i, 1);
    for (int n = 30; n < 40; ++n) {
        EXPECT_EQ(drop(n).x(), before[n].first) << n;
        EXPECT_EQ(drop(n).y(), before[n].second) << n;
    }
}

TEST_F(Rain, SizeBandsHaveInclusiveLowerAndExclusiveUpperBounds) {
    struct Case {
        int y;
        double scale;
    } cases[] = {{180, 0.3}, {279, 0.3}, {280, 0.6}, {379, 0.6}, {380, 1}, {659, 1}};
    for (const auto& c : cases) {
        // Sets i to 5 so that drop 5 is the one restarted. Its scale is reset first so that each
        // case shows only its own call.
        root().i = 5;
        drop(5).setScaleX(1);
        drop(5).setScaleY(1);
        randoms(at(100, c.y));
        root().precipitacion();
        EXPECT_EQ(drop(5).y(), c.y);
        EXPECT_EQ(drop(5).scaleX(), c.scale) << c.y;
        EXPECT_EQ(drop(5).scaleY(), c.scale) << c.y;
    }
}

TEST_F(Rain, ALowLandingKeepsTheLastScale) {
    randoms(at(10, 300));
    root().precipitacion();
    // Points back at drop 0, now scaled 0.6 by the landing at y 300.
    root().i = 0;
    randoms(at(10, 500));
    root().precipitacion();
    EXPECT_EQ(drop(0).y(), 500);
    EXPECT_EQ(drop(0).scaleX(), 0.6);
}

TEST_F(Rain, TheIntervalRunsEvery200msAndRestartLeavesItAlone) {
    randoms({});
    // 25 ticks span 25 × 1000/24 ≈ 1041.7 ms, enough for five 200 ms calls.
    ticks(25);  // a little over one second: five calls
    EXPECT_EQ(root().i, 5);
    tap(kReiniciar);
    EXPECT_EQ(root().i, 5);
    // Drop 4, placed by the fifth call at 0.5 × 320, is not moved by the restart.
    EXPECT_EQ(drop(4).x(), 160);
}

TEST_F(Rain, DropClipStopsInvisibleOnItsLastFrame) {
    // 45 ticks are enough for the 40 frames of the drops never restarted.
    ticks(45);
    for (int n = 30; n < 40; ++n) {
        EXPECT_EQ(drop(n).currentFrame(), 40);
        EXPECT_FALSE(drop(n).isPlaying());
    }
}

TEST_F(Rain, RippleScaleAndAlpha) {
    MovieClip& d = drop(35);  // never restarted by the rain
    d.gotoAndStop(16);
    DisplayObject* ripple = d.childAtDepth(1);
    ASSERT_NE(ripple, nullptr);
    EXPECT_NEAR(ripple->scaleX(), 1.52199, 1e-5);
    // Alpha values come in steps of 1/256.
    EXPECT_EQ(ripple->alpha(), 236 / 256.0);
    d.gotoAndStop(28);
    EXPECT_NEAR(d.childAtDepth(1)->scaleX(), 6.125, 1e-5);
    EXPECT_EQ(d.childAtDepth(1)->alpha(), 59 / 256.0);
    d.gotoAndStop(39);
    EXPECT_EQ(d.childAtDepth(1)->alpha(), 0);
}
