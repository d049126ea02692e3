/*
 * Draws small scenes through the test Scene and probes single pixels to check what the renderer
 * puts on screen: background and depth order, the transforms of nested clips, objects scaled to
 * zero, objects longer than Cairo's image limit, button states, and writing the stage to a PNG
 * file. Each test builds its own Scene, places symbols by depth, then draws at a scale, so one
 * stage unit spans that many device pixels.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <string>

#include "player/simple_button.h"
#include "scene.h"

namespace render::test {
namespace {

// Two levels of slack per channel absorb antialiasing and the rounding of the unpremultiplied
// read-back.
bool isColor(const Pixel& p, int r, int g, int b) {
    return std::abs(p.r - r) <= 2 && std::abs(p.g - g) <= 2 && std::abs(p.b - b) <= 2;
}

TEST(DisplayList, BackgroundFillsTheStageAndHigherDepthsDrawInFront) {
    Scene scene(100, 100, rgb(10, 20, 30));
    scene.place(scene.add(rectangle(0, 0, 60, 60, rgb(255, 0, 0))), 5);
    scene.place(scene.add(rectangle(40, 40, 100, 100, rgb(0, 0, 255))), 2);  // placed later, lower depth
    // At scale 2, device (190,10) is stage (95,5), outside both squares. Device (100,100) is stage
    // (50,50), where the squares overlap, and red wins there because depth 5 is above depth 2.
    // Device (150,150) is stage (75,75), inside the blue square only.
    Image image = scene.draw(2);
    EXPECT_EQ(image.width(), 200);
    EXPECT_TRUE(isColor(image.at(190, 10), 10, 20, 30));
    EXPECT_TRUE(isColor(image.at(100, 100), 255, 0, 0));
    EXPECT_TRUE(isColor(image.at(150, 150), 0, 0, 255));
}

TEST(DisplayList, NestedClipsComposeTheirTransforms) {
    Scene scene;
    int square = scene.add(rectangle(0, 0, 10, 10, rgb(0, 0, 0)));
    player::Timeline timeline;
    timeline.frames.push_back(
        player::Frame{{player::Placement{1, square, "", {5, 0, 2, 1}, 1, 0, 1}}, {}, ""});
    auto& clip = scene.place(scene.add(player::ClipDef{timeline}), 1, 50, 50);
    clip.transform.rotation = 90;  // the square, 20 wide from x 5, turns to run down from y 55
    Image image = scene.draw();
    // Turned 90 degrees about the clip's origin, the square covers x 40 to 50 and y 55 to 75. So
    // (45,65) is inked, (45,52) lies above it and (55,65) lies to its right.
    EXPECT_TRUE(isColor(image.at(45, 65), 0, 0, 0));
    EXPECT_TRUE(isColor(image.at(45, 52), 255, 255, 255));
    EXPECT_TRUE(isColor(image.at(55, 65), 255, 255, 255));
}

TEST(DisplayList, ObjectsScaledToNothingDrawNothingAndSpoilNothing) {
    Scene scene;
    // Scale zero leaves the first square no area. The checks show that it inks nothing and that
    // the square at depth 2 still draws.
    scene.place(scene.add(rectangle(0, 0, 50, 50, rgb(0, 0, 0))), 1).transform.scaleX = 0;
    scene.place(scene.add(rectangle(50, 50, 100, 100, rgb(0, 0, 0))), 2);
    Image image = scene.draw();
    EXPECT_TRUE(isColor(image.at(10, 10), 255, 255, 255));
    EXPECT_TRUE(isColor(image.at(75, 75), 0, 0, 0));
}

// Cairo makes no image past 32767 pixels a side: an object that long on the device, however
// few pixels it covers, is drawn without one, and the rest of the frame is drawn after it.
struct LongObjectCase {
    const char* name;
    bool picture;  // else a stroked line
    bool tall;     // else wide
};
void PrintTo(const LongObjectCase& c, std::ostream* out) { *out << c.name; }

class LongObjects : public ::testing::TestWithParam<LongObjectCase> {};

// The 64 by 64 stage drawn at scale 20 is 1280 device pixels a side, with the object's middle at
// device pixel 640.
TEST_P(LongObjects, AreDrawnAndSoIsWhatComesAfter) {
    const LongObjectCase& c = GetParam();
    Scene scene(64, 64);
    scene.addGear();
    // 2000 stage pixels long, 40,000 device pixels at scale 20; about a pixel across.
    int object = 0;
    if (c.picture) {
        player::Rect r =
            c.tall ? player::Rect::of(-0.5, -1000, 0.5, 1000) : player::Rect::of(-1000, -0.5, 1000, 0.5);
        object = scene.add(player::PictureDef{kGear, r});
    } else {
        auto path = player::Path::parse(c.tall ? "M 0 -1000 L 0 1000" : "M -1000 0 L 1000 0");
        object = scene.add(
            player::ShapeDef{{player::ShapeElement{path, {}, player::Stroke{0.1, rgb(0, 0, 0), false}}}});
    }
    scene.place(object, 1, 32, 32);
    scene.place(scene.add(rectangle(0, 0, 10, 10, rgb(255, 0, 0))), 2);
    Image image = scene.draw(20);

    // Reads device column 640 + offset for a tall object, or device row 640 + offset for a wide
    // one.
    auto inkedAcross = [&](int offset) {  // pixels not white on the device line `offset` from the middle
        int inked = 0;
        for (int i = 0; i < 1280; ++i) {
            Pixel p = c.tall ? image.at(640 + offset, i) : image.at(i, 640 + offset);
            inked += isColor(p, 255, 255, 255) ? 0 : 1;
        }
        return inked;
    };
    int inked = 0;
    for (int offset = -10; offset < 10; ++offset) inked += inkedAcross(offset);
    EXPECT_GT(inked, 1000);
    EXPECT_EQ(inkedAcross(-40), 0);
    EXPECT_EQ(inkedAcross(40), 0);
    // Device (100,100) is stage (5,5), inside the red square at depth 2, which proves that drawing
    // went on after the long object.
    EXPECT_TRUE(isColor(image.at(100, 100), 255, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(DisplayList, LongObjects,
                         ::testing::Values(LongObjectCase{"WidePicture", true, false},
                                           LongObjectCase{"TallPicture", true, true},
                                           LongObjectCase{"WideStrokedLine", false, false},
                                           LongObjectCase{"TallStrokedLine", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

class Buttons : public ::testing::Test {
protected:
    // Each state is an 80 by 40 rectangle centred on the button's origin, so stage (50,30) shows
    // its colour.
    Buttons() : scene(100, 60) {
        player::ButtonDef button;
        auto state = [&](player::Color c) {
            return std::vector<player::Placement>{
                {1, scene.add(rectangle(-40, -20, 40, 20, c)), "", {}, 1, 0, 1}};
        };
        button.states[player::ButtonDef::Up] = state(rgb(0xe2, 0xa8, 0x23));
        button.states[player::ButtonDef::Over] = state(rgb(255, 255, 255));
        button.states[player::ButtonDef::Down] = state(rgb(0, 0, 255));
        button.states[player::ButtonDef::Hit] = state(rgb(0, 255, 0));
        scene.place(scene.add(button), 1, 50, 30);
        // A black background keeps every state colour, white included, distinct from the stage.
        scene.movie.background = rgb(0, 0, 0);
        scene.play();
    }
    player::SimpleButton& button() { return scene.object<player::SimpleButton>(1); }
    Scene scene;
};

TEST_F(Buttons, DrawTheStateTheyAreInAndNeverTheHitArea) {
    EXPECT_TRUE(isColor(scene.draw().at(50, 30), 0xe2, 0xa8, 0x23));
    button().setState(player::ButtonDef::Over);
    EXPECT_TRUE(isColor(scene.draw().at(50, 30), 255, 255, 255));
    button().setState(player::ButtonDef::Down);
    EXPECT_TRUE(isColor(scene.draw().at(50, 30), 0, 0, 255));
    // Setting Hit shows the Up drawing, since the hit area is never drawn.
    button().setState(player::ButtonDef::Hit);  // not a state a button is shown in
    EXPECT_TRUE(isColor(scene.draw().at(50, 30), 0xe2, 0xa8, 0x23));
}

TEST(WritePng, WritesTheStageAtItsScaledSize) {
    Scene scene(50, 30);
    scene.place(scene.add(rectangle(0, 0, 25, 30, rgb(255, 0, 0))), 1);
    scene.play();
    auto path = std::filesystem::temp_directory_path() / "render_test_stage.png";
    // At scale 1.5 the 50 by 30 stage is written as 75 by 45 pixels.
    writePng(*scene.renderer, scene.stage(), 1.5, path.string());
    SurfaceHandle png(cairo_image_surface_create_from_png(path.string().c_str()));
    // The file is removed before the checks, so a failing assertion leaves nothing behind in the
    // temporary folder.
    std::filesystem::remove(path);
    ASSERT_EQ(cairo_surface_status(png.get()), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(png.get()), 75);
    EXPECT_EQ(cairo_image_surface_get_height(png.get()), 45);

    // A folder that does not exist makes the write throw instead of returning quietly.
    EXPECT_THROW(writePng(*scene.renderer, scene.stage(), 1, "/nonexistent-folder/stage.png"),
                 std::runtime_error);
}

}  // namespace
}  // namespace render::test
