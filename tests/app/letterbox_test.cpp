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
        {320, 480, 1, 0, 0},    {640, 960, 2, 0, 0},       {1000, 960, 2, 180, 0},  // bars left and right
        {320, 1000, 1, 0, 260},                                                     // bars above and below
        {321, 480, 1, 0, 0},                                // an odd pixel left over goes to the right
        {480, 480, 1, 80, 0},   {100, 300, 0.3125, 0, 75},  // smaller than the stage
    };
    for (const auto& c : cases) {
        Letterbox box = Letterbox::fit(c.width, c.height, 320, 480);
        EXPECT_DOUBLE_EQ(box.scale, c.scale) << c.width << "x" << c.height;
        EXPECT_DOUBLE_EQ(box.offsetX, c.offsetX) << c.width << "x" << c.height;
        EXPECT_DOUBLE_EQ(box.offsetY, c.offsetY) << c.width << "x" << c.height;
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
