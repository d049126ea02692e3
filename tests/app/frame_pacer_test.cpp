#include "app/frame_pacer.h"

#include <gtest/gtest.h>

namespace app {
namespace {

// Frames run at each `now`, in order, by a loop that asks at those moments.
int framesRunAt(FramePacer& pacer, std::initializer_list<double> moments) {
    int frames = 0;
    for (double now : moments) {
        while (pacer.frameDue(now)) ++frames;
    }
    return frames;
}

TEST(FramePacer, FramesFallDueOnAbsoluteDeadlines) {
    FramePacer pacer(10, 1000);
    EXPECT_FALSE(pacer.frameDue(999.9));
    EXPECT_TRUE(pacer.frameDue(1000));  // frame 0, due at the start
    EXPECT_FALSE(pacer.frameDue(1000));
    EXPECT_DOUBLE_EQ(pacer.msUntilNext(1004), 6);
    // Late by 7 ms: frame 1 runs, and frame 2 is still due at 1020, not 1027.
    EXPECT_TRUE(pacer.frameDue(1017));
    EXPECT_DOUBLE_EQ(pacer.msUntilNext(1017), 3);
    EXPECT_FALSE(pacer.frameDue(1019.99));
    EXPECT_TRUE(pacer.frameDue(1020));
}

TEST(FramePacer, CatchesUpAFewFramesButResyncsAfterALongStall) {
    FramePacer slightlyLate(10);
    EXPECT_EQ(framesRunAt(slightlyLate, {0, 25}), 3);  // frames at 0, 10, 20: all run

    FramePacer stalled(10);
    EXPECT_EQ(framesRunAt(stalled, {0, 500}), 2);  // frame 0, then one frame at 500, not 50
    EXPECT_FALSE(stalled.frameDue(509));
    EXPECT_TRUE(stalled.frameDue(510));  // counting again from 500
}

}  // namespace
}  // namespace app
