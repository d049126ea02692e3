#include <cmath>
#include <string>
#include <vector>

#include "game_harness.h"

using namespace game_test;

class Crane : public Game {
protected:
    std::vector<std::string> readOuts(int frames) {
        std::vector<std::string> out;
        for (int k = 0; k < frames; ++k) {
            tick();
            out.push_back(readOut());
        }
        return out;
    }
    // Holds a pad button for `frames` ticks, then lets go.
    void hold(Point button, int frames) {
        tick([&] { player_->pointerDown(button); });
        ticks(frames - 1);
        player_->pointerUp(button);
    }
    // Swinging frames counted from the first one after a start from rest; `angular` after each.
    std::vector<double> amplitudes(int frames) {
        std::vector<double> out;
        for (int k = 0; k < frames; ++k) {
            tick();
            out.push_back(toNumber(root().angular));
        }
        return out;
    }
};

TEST_F(Crane, ReadOutAfterAStartToTheRight) {
    toGame();
    hold(kRight, 1);  // one frame held: the trolley steps and the swing is armed
    EXPECT_EQ(root().pendulo->x(), 156);
    EXPECT_EQ(root().t, Value(72));
    EXPECT_EQ(readOuts(6), (std::vector<std::string>{"0", "24.66", "23.31", "21.75", "19.99", "18.06"}));
}

TEST_F(Crane, ReadOutAfterAStartToTheLeft) {
    toGame();
    hold(kLeft, 1);
    EXPECT_EQ(root().pendulo->x(), 146);
    EXPECT_EQ(readOuts(6), (std::vector<std::string>{"0", "-17.78", "-19.73", "-21.51", "-23.1", "-24.49"}));
}

TEST_F(Crane, ATapBetweenTwoFramesLatchesNothing) {
    toGame();
    tap(kRight);  // press and release before the same frame
    ticks(3);
    EXPECT_EQ(root().pendulo->x(), 151);
    EXPECT_EQ(root().oscilar, Value(0));
    EXPECT_EQ(root().evento, 0);
}

TEST_F(Crane, ReleaseOverAnotherPadButtonClearsTheDirection) {
    toGame();
    tick([&] { player_->pointerDown(kRight); });
    player_->pointerMove(kUp);
    player_->pointerUp(kUp);
    EXPECT_EQ(root().evento, 0);
}

TEST_F(Crane, DampingScheduleOfTheFirstAndOfLaterSwings) {
    toGame();
    hold(kRight, 1);
    std::vector<double> first = amplitudes(673);
    // 28 degrees for swinging frames 1..48, 26 from 49, ..., 2 for 625..672; the 673rd ends it.
    for (int k = 1; k <= 672; ++k) ASSERT_EQ(first[k - 1], 28 - 2 * ((k - 1) / 48)) << "frame " << k;
    EXPECT_EQ(first[672], 30);  // the rest marker
    EXPECT_EQ(root().oscilar, Value(0));
    EXPECT_EQ(root().a, Value(0));
    EXPECT_EQ(root().pendulo->rotation(), 0);
    EXPECT_EQ(root().sombra->x(), root().pendulo->x());
    EXPECT_EQ(root().zz, Value(1));
    std::string last = readOut();
    EXPECT_LE(std::fabs(std::stod(last)), 2);
    ticks(10);  // at rest nothing changes, the read-out keeps its last text
    EXPECT_EQ(readOut(), last);
    EXPECT_EQ(root().pendulo->rotation(), 0);

    hold(kLeft, 1);
    std::vector<double> later = amplitudes(96);
    for (int k = 1; k <= 96; ++k) ASSERT_EQ(later[k - 1], k < 48 ? 28 : k < 96 ? 26 : 24) << "frame " << k;
}

TEST_F(Crane, RenewalKeepsThePhase) {
    toGame();
    hold(kRight, 1);
    ticks(60);  // into the 26-degree stretch
    EXPECT_EQ(root().angular, Value(26));
    double t = toNumber(root().t);
    hold(kLeft, 1);
    EXPECT_EQ(root().angular, Value(28));
    EXPECT_EQ(toNumber(root().t), t + 1);  // not reset to 24: the swing was not at rest
}

TEST_F(Crane, HeldSideButtonKeepsTheAmplitudeAt28) {
    toGame();
    tick([&] { player_->pointerDown(kRight); });
    ticks(100);
    EXPECT_EQ(root().angular, Value(28));
    player_->pointerUp(kRight);
}

TEST_F(Crane, BoundsAreHeldAtAllFourEdges) {
    toGame();
    hold(kRight, 40);
    EXPECT_EQ(root().pendulo->x(), 321);  // the last step starts at 316
    hold(kLeft, 80);
    EXPECT_EQ(root().pendulo->x(), -4);  // the last step starts at 1
    hold(kDown, 60);
    EXPECT_EQ(root().pendulo->y(), 240);
    EXPECT_EQ(root().maquinaria->y(), 225);
    EXPECT_EQ(root().sombra->scaleX(), 1);
    EXPECT_EQ(root().sombra->scaleY(), 1);
    hold(kUp, 60);
    EXPECT_EQ(root().pendulo->y(), 15);
    EXPECT_EQ(root().maquinaria->y(), 0);
    EXPECT_EQ(root().sombra->scaleY(), 0.0625);
}

TEST_F(Crane, ShadowIsPlacedBeforeTheTrolleysStep) {
    toGame();
    tick([&] { player_->pointerDown(kRight); });
    tick();
    // control placed the shadow under the hook of the trolley at 156, then mi_funcion stepped to 161.
    EXPECT_EQ(root().pendulo->x(), 161);
    EXPECT_DOUBLE_EQ(root().sombra->x(), 156 + std::sin(toNumber(root().a)) * -200);
    player_->pointerUp(kRight);
}

TEST_F(Crane, UpAndDownDoNotTouchTheSwing) {
    toGame();
    hold(kDown, 3);
    EXPECT_EQ(root().oscilar, Value(0));
    EXPECT_EQ(root().pendulo->y(), 30);
    EXPECT_EQ(root().sombra->scaleX(), 30 / 240.0);
}
