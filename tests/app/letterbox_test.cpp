#include "app/letterbox.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(Letterbox, FitsTheStageWithItsAspectCentredInWholePixels) {
    struct Case {
        int width, height;
        double scale, offsetX, offsetY;
    };
    std::vector<Case> cases = {
        {320, 480, 1, 0, 0},
        {640, 960, 2, 0, 0},
        {1000, 960, 2, 180, 0},  // bars left and right
        {320, 1000, 1, 0, 260},  // bars above and below
        {321, 480, 1, 0, 0},     // an odd pixel left over goes to the right
        {480, 480, 1, 80, 0},
        {100, 300, 0.3125, 0, 75},           // smaller than the stage
        {1200, 1000, 1000 / 480.0, 267, 0},  // 666.67 wide: the last, partial column is left out
        {600, 800, 800 / 480.0, 33, 0},      // 533.33 wide
    };
    for (const auto& c : cases) {
        Letterbox box = Letterbox::fit(c.width, c.height, 320, 480);
        EXPECT_DOUBLE_EQ(box.scale, c.scale) << c.width << "x" << c.height;
        EXPECT_DOUBLE_EQ(box.offsetX, c.offsetX) << c.width << "x" << c.height;
        EXPECT_DOUBLE_EQ(box.offsetY, c.offsetY) << c.width << "x" << c.height;
    }
}

// Every drawable size up to 4000 × 4000: the stage lies inside the area from a corner at or past
// its origin, loses less than a pixel to rounding, and fills the side that sets the scale.
TEST(Letterbox, TheStageLiesInsideEveryArea) {
    constexpr int kMost = 4000;
    int faults = 0;
    for (int width = 1; width <= kMost && faults < 5; ++width) {
        for (int height = 1; height <= kMost && faults < 5; ++height) {
            Letterbox box = Letterbox::fit(width, height, 320, 480);
            bool widthSets = box.scale == width / 320.0, heightSets = box.scale == height / 480.0;
            bool inside = box.offsetX >= 0 && box.offsetY >= 0 && box.offsetX + box.width <= width &&
                          box.offsetY + box.height <= height;
            bool whole = box.width > 320 * box.scale - 1 && box.height > 480 * box.scale - 1;
            bool fills = (!widthSets || box.width == width) && (!heightSets || box.height == height);
            if (inside && whole && fills) continue;
            ++faults;
            ADD_FAILURE() << width << " x " << height << ": the stage at " << box.offsetX << ","
                          << box.offsetY << ", " << box.width << " x " << box.height;
        }
    }
}

TEST(Letterbox, MapsDevicePixelsBackToTheStage) {
    Letterbox box = Letterbox::fit(1000, 960, 320, 480);
    player::Point corner = box.toStage({180, 0});
    player::Point button = box.toStage({180 + 267 * 2, 381 * 2});
    player::Point inBar = box.toStage({90, 480});
    EXPECT_DOUBLE_EQ(corner.x, 0);
    EXPECT_DOUBLE_EQ(corner.y, 0);
    EXPECT_DOUBLE_EQ(button.x, 267);
    EXPECT_DOUBLE_EQ(button.y, 381);
    EXPECT_DOUBLE_EQ(inBar.x, -45);  // off the stage, where nothing is hit
}

}  // namespace
}  // namespace app
