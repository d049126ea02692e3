#include <cmath>

#include "game/s_72.h"
#include "game_harness.h"

using namespace game_test;

class BlockAndWall : public Game {
protected:
    void SetUp() override {
        Game::SetUp();
        toGame();
    }
    DisplayObject& block() { return *root().caja; }
    DisplayObject& pendulum() { return *root().pendulo; }
    pordalvenque_fla::S_72& wall() { return dynamic_cast<pordalvenque_fla::S_72&>(*root().muro); }
    void placeBlock(double x, double y) {
        block().setX(x);
        block().setY(y);
    }
    // The pivot somewhere, the hook hanging straight.
    void placePivot(double x, double y) {
        pendulum().setX(x);
        pendulum().setY(y);
    }
    std::vector<double> fallFor(int frames) {
        std::vector<double> ys;
        for (int k = 0; k < frames; ++k) {
            tick();
            ys.push_back(block().y());
        }
        return ys;
    }
};

TEST_F(BlockAndWall, BlockRestsUntilTheBarTouchesIt) {
    ticks(20);
    EXPECT_EQ(block().x(), 280);
    EXPECT_EQ(block().y(), 480);
}

TEST_F(BlockAndWall, FallAndClimbEndInTheRestBand) {
    placeBlock(200, 474);
    EXPECT_EQ(fallFor(2), (std::vector<double>{479, 479}));
    placeBlock(200, 475);
    EXPECT_EQ(fallFor(1), (std::vector<double>{475}));
    placeBlock(200, 485);
    EXPECT_EQ(fallFor(2), (std::vector<double>{480, 480}));
    placeBlock(200, 525);
    std::vector<double> climb = fallFor(10);
    EXPECT_EQ(climb[0], 520);
    EXPECT_EQ(climb[8], 480);
    EXPECT_EQ(climb[9], 480);
}

TEST_F(BlockAndWall, PickUpJumpsTheBlockOntoTheHook) {
    placePivot(280, 240);
    tick();
    EXPECT_EQ(block().x(), 280);
    EXPECT_EQ(block().y(), 465);
    tick();  // it hangs
    EXPECT_EQ(block().y(), 465);
}

TEST_F(BlockAndWall, AFallStepOntoTheBarIsCaughtInTheSameFrame) {
    placePivot(150, 200);  // the bar's box spans y 385..415
    placeBlock(150, 385);  // the block's bottom edge on the bar's top edge: no overlap yet
    tick();
    EXPECT_EQ(block().y(), 425);  // stepped to 390, touched, hung at 200 + 225
}

TEST_F(BlockAndWall, ReleaseUntiltedFreesTheBlock) {
    placePivot(150, 15);
    placeBlock(150, 240);  // hanging
    tick();
    ASSERT_EQ(block().y(), 240);
    tap(kSoltar);
    EXPECT_EQ(block().y(), 300);
    std::vector<double> ys = fallFor(36);
    EXPECT_EQ(ys[0], 305);
    EXPECT_EQ(ys[34], 475);  // 35 frames down to the ground
    EXPECT_EQ(ys[35], 475);
}

TEST_F(BlockAndWall, SoltarOnAFreeBlockDoesNothing) {
    tap(kSoltar);
    EXPECT_EQ(block().y(), 480);
}

TEST_F(BlockAndWall, ReleaseAtTheWidestPointOfA28DegreeSwingIsCaughtAgain) {
    const double a = 28 / 180.0 * M_PI;
    root().a = a;
    pendulum().setRotation(28);
    placePivot(200, 15);
    placeBlock(200 - 200 * std::sin(a), 15 + 225 * std::cos(a));
    tap(kSoltar);
    EXPECT_NEAR(block().y(), 15 + 225 * std::cos(a) + 60, 1e-9);
    tick();
    EXPECT_NEAR(block().y(), 15 + 225 * std::cos(a), 1e-9);  // hanging again
}

TEST_F(BlockAndWall, WindowEdgesAreNotLaid) {
    // Each case is one tick. The wall (depth 236) checks before the block (depth 268) takes its
    // step, as the player calls enter-frame listeners by depth; so a block put at y 405 or 505 is
    // checked there, before it falls to 410 or climbs to 500.
    struct Case {
        double x, y;
        bool laid;
    } cases[] = {
        {15, 455, false}, {35, 455, false}, {15.01, 455, true}, {34.99, 455, true},
        {25, 405, false}, {25, 505, false}, {25, 405.01, true}, {25, 504.99, true},
    };
    for (const auto& c : cases) {
        root().muro->gotoAndStop(1);
        placeBlock(c.x, c.y);
        tick();
        EXPECT_EQ(wall().currentFrame(), c.laid ? 2 : 1) << c.x << ", " << c.y;
        if (c.laid) {
            EXPECT_EQ(block().x(), 280);
            EXPECT_EQ(wall().coordenadax, Value(75));
        }
    }
}

TEST_F(BlockAndWall, ATouchingBarPreventsPlacement) {
    placePivot(25, 230);  // the hanging block's bottom middle lands on the target (25, 455)
    placeBlock(25, 455);
    ticks(3);
    EXPECT_EQ(wall().currentFrame(), 1);
    EXPECT_EQ(block().y(), 455);
    pendulum().setY(100);  // lift the bar away: the next check lays it
    tick();
    EXPECT_EQ(wall().currentFrame(), 2);
}

TEST_F(BlockAndWall, OneReleaseLaysOneBlock) {
    placePivot(25, 15);
    placeBlock(25, 240);
    tick();
    tap(kSoltar);
    ticks(60);
    EXPECT_EQ(wall().currentFrame(), 2);
    EXPECT_EQ(block().x(), 280);
    EXPECT_EQ(block().y(), 475);  // from (280, 450) down to the ground
    EXPECT_EQ(wall().coordenadax, Value(75));
    EXPECT_EQ(wall().coordenaday, Value(455));
}

class EndOfGame : public BlockAndWall {
protected:
    // Lays the fifteenth block with the clock at `count`.
    void layLastBlock(double count) {
        placePivot(300, 15);  // the bar well away from the last cell
        root().muro->gotoAndStop(15);
        ASSERT_EQ(wall().coordenaday, Value(255));
        tick([&] {
            root().contador = count;
            placeBlock(125, 255);
        });
    }
};

TEST_F(EndOfGame, UnderTwoHundredSecondsShowsTheSuccessPanel) {
    layLastBlock(199);
    EXPECT_EQ(wall().currentFrame(), 16);
    EXPECT_EQ(root().panelfinal->x(), 160);
    EXPECT_EQ(root().panelfinal->y(), 480);
    EXPECT_EQ(root().panelfinal->currentFrame(), 1);
    EXPECT_EQ(wall().coordenadax, Value(125));
    EXPECT_EQ(wall().coordenaday, Value(255));
}

TEST_F(EndOfGame, TwoHundredSecondsShowsTheLatePanelAndRestartHidesIt) {
    layLastBlock(200);
    EXPECT_EQ(root().panelfinal->currentFrame(), 2);
    ticks(30);  // the clock runs on under the panel; the message stays
    EXPECT_EQ(root().panelfinal->currentFrame(), 2);
    tap(kReiniciar);
    EXPECT_EQ(root().contador, Value(0));
    EXPECT_EQ(wall().currentFrame(), 1);
    EXPECT_EQ(wall().coordenadax, Value(25));
    EXPECT_EQ(root().panelfinal->x(), -180);
    EXPECT_EQ(root().panelfinal->y(), 480);
    EXPECT_EQ(root().panelfinal->currentFrame(), 2);  // the hidden panel keeps its message
    layLastBlock(10);
    EXPECT_EQ(root().panelfinal->currentFrame(), 1);
}

TEST_F(BlockAndWall, RestartInMidGameLeavesTheBlockAndKeepsOneCheck) {
    root().muro->gotoAndStop(5);
    placePivot(150, 15);
    placeBlock(150, 240);  // hanging
    tick();
    tap(kReiniciar);
    tap(kReiniciar);
    EXPECT_EQ(wall().currentFrame(), 1);
    EXPECT_EQ(wall().coordenaday, Value(455));
    tick();
    EXPECT_EQ(block().y(), 240);  // still on the hook
}

TEST_F(BlockAndWall, ClockCountsSecondsAndRestartShowsTheOldCountUntilTheNextTick) {
    ticks(24 * 5 + 1);  // a little over five seconds of virtual time after the set-up
    EXPECT_EQ(root().contador, Value(5));
    EXPECT_EQ(root().caja_contador->text(), "5");
    tap(kReiniciar);
    EXPECT_EQ(root().contador, Value(0));
    EXPECT_EQ(root().caja_contador->text(), "5");
    ticks(24);
    EXPECT_EQ(root().caja_contador->text(), "1");
}
