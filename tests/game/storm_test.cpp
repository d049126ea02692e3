// A pointer storm over the game screen: thousands of random presses, moves and releases, after
// each of which, and after each tick, the rules that hold in any game still hold.

#include <algorithm>
#include <cmath>
#include <random>

#include "game_harness.h"

using namespace game_test;

namespace {

// The pad moves the crane 5 px a frame, and only while it is short of 320 (right), past 0 (left),
// short of 240 (down) or past 15 (up): one step may overshoot, no more.
constexpr double kCraneLeft = 0 - 5, kCraneRight = 320 + 5;
constexpr double kCraneTop = 15 - 5, kCraneBottom = 240 + 5;

class Storm : public Game {
protected:
    // Most events aim at a button, so that the crane moves, the block is caught and dropped and
    // the clock restarts; the rest land anywhere on the stage.
    Point somewhere() {
        static constexpr Point kButtons[] = {kRight, kLeft, kUp, kDown, kSoltar, kReiniciar};
        if (random_() % 4 == 0) return {between(0, 320), between(0, 480)};
        Point button = kButtons[random_() % std::size(kButtons)];
        return {button.x + between(-12, 12), button.y + between(-12, 12)};
    }
    double between(double low, double high) { return low + (high - low) * (random_() / 4294967296.0); }

    void randomEvent() {
        Point p = somewhere();
        switch (random_() % 3) {
            case 0:
                player_->pointerDown(p);
                break;
            case 1:
                player_->pointerMove(p);
                break;
            default:
                player_->pointerUp(p);
                break;
        }
        ++events_;
    }

    // The rules, against the count last seen.
    void check() {
        const DisplayObject& crane = *root().pendulo;
        ASSERT_TRUE(crane.x() > kCraneLeft && crane.x() < kCraneRight) << "x " << crane.x();
        ASSERT_TRUE(crane.y() > kCraneTop && crane.y() < kCraneBottom) << "y " << crane.y();
        int wallFrame = root().muro->currentFrame();
        ASSERT_TRUE(wallFrame >= 1 && wallFrame <= 16) << wallFrame;
        double count = toNumber(root().contador);
        ASSERT_TRUE(std::isfinite(count) && count == std::floor(count)) << count;
        ASSERT_TRUE(count == count_ || count == count_ + 1 || count == 0) << count_ << " to " << count;
        restarts_ += count == 0 && count_ > 0;
        count_ = count;
        leftmost_ = std::min(leftmost_, crane.x());
        rightmost_ = std::max(rightmost_, crane.x());
        top_ = std::min(top_, crane.y());
        bottom_ = std::max(bottom_, crane.y());
    }

    // Seeded: the same storm on every run, one that drives the crane to every edge. The engine's
    // numbers are the same in every standard library; its distributions are not, so none is used.
    std::mt19937 random_{6};
    int events_ = 0, restarts_ = 0;
    double count_ = 0;
    double leftmost_ = 1e9, rightmost_ = -1e9, top_ = 1e9, bottom_ = -1e9;
};

TEST_F(Storm, ThousandsOfRandomPointerEventsKeepTheGameWithinItsRules) {
    toGame();
    check();
    for (int t = 0; t < 3000 && !HasFatalFailure(); ++t) {
        tick([&] {
            for (int n = random_() % 4; n > 0 && !HasFatalFailure(); --n) {
                randomEvent();
                check();
            }
        });
        if (!HasFatalFailure()) check();
    }
    EXPECT_GE(events_, 3000);
    // The storm reached what the rules are about: every edge of the crane's run, and restarts.
    EXPECT_LT(leftmost_, 5);
    EXPECT_GT(rightmost_, 315);
    EXPECT_LT(top_, 20);
    EXPECT_GT(bottom_, 235);
    EXPECT_GT(restarts_, 0);
}

}  // namespace
