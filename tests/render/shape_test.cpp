/*
 * Checks how shapes are drawn: fills under a placement's transform, the non-zero winding rule,
 * elliptical radial gradients, stroke widths on the device, repeated draws from kept pixels,
 * outlines far from their origin, alpha on placements and clips, and masks. Each test builds a
 * Scene, places shapes whose outlines come from path text, draws at a scale, and compares chosen
 * pixels with expected colours within a small tolerance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <utility>

#include "scene.h"

namespace render::test {
namespace {

using player::Path;

player::ShapeElement element(const char* path, player::Fill fill,
                             std::optional<player::Stroke> stroke = std::nullopt) {
    return {Path::parse(path), std::move(fill), stroke};
}

// EXPECT rather than ASSERT lets all three channels report before the test goes on.
void expectColor(const Pixel& p, int r, int g, int b, int tolerance = 2) {
    EXPECT_NEAR(p.r, r, tolerance);
    EXPECT_NEAR(p.g, g, tolerance);
    EXPECT_NEAR(p.b, b, tolerance);
}

TEST(Shapes, SolidFillCoversItsOutlineUnderTheObjectsTransform) {
    Scene scene;
    auto& p = scene.place(scene.add(rectangle(0, 0, 10, 10, rgb(200, 30, 40))), 1, 20, 30);
    p.transform.scaleX = 3;  // covers x 20-50, y 30-40
    Image image = scene.draw();
    expectColor(image.at(25, 35), 200, 30, 40);
    // (48,38) lies just inside the stretched square, while (52,35) lies past its right edge and
    // (25,42) lies below it.
    expectColor(image.at(48, 38), 200, 30, 40);
    expectColor(image.at(52, 35), 255, 255, 255);
    expectColor(image.at(25, 42), 255, 255, 255);
}

TEST(Shapes, OverlappingOutlinesOfOneDirectionFillWithTheNonZeroRule) {
    Scene scene;
    // Two squares drawn the same way round: even-odd would leave the inner one empty.
    scene.place(scene.add(player::ShapeDef{
                    {element("M 10 10 H 90 V 90 H 10 Z M 30 30 H 70 V 70 H 30 Z", solid(rgb(0, 0, 255)))}}),
                1);
    expectColor(scene.draw().at(50, 50), 0, 0, 255);
}

TEST(Shapes, RadialGradientSpreadsOverAnEllipse) {
    player::Fill fill;
    fill.kind = player::Fill::Kind::Radial;
    fill.center = {50, 50};
    fill.rx = 40;
    fill.ry = 10;
    fill.stops = {{0, rgb(0, 0, 0)}, {1, rgb(0, 200, 0)}};
    Scene scene;
    scene.place(scene.add(player::ShapeDef{{element("M 0 0 H 100 V 100 H 0 Z", fill)}}), 1);
    Image image = scene.draw();
    // Green grows with the distance from the centre measured in radii: the same along x and y.
    auto expectedGreen = [](int x, int y) {
        // Pixel centres sit at +0.5. At (70,50) the distance in radii is hypot(20.5/40, 0.5/10) ≈
        // 0.515, so green is about 103. Past one radius, as at (95,50), green stays at 200.
        return 200 * std::min(1.0, std::hypot((x + 0.5 - 50) / 40, (y + 0.5 - 50) / 10));
    };
    for (auto [x, y] : {std::pair{50, 50}, {70, 50}, {85, 49}, {50, 55}, {49, 58}, {50, 80}, {95, 50}}) {
        EXPECT_NEAR(image.at(x, y).g, expectedGreen(x, y), 3) << x << "," << y;
        // Neither stop has any red, so red must stay 0 everywhere.
        EXPECT_EQ(image.at(x, y).r, 0);
    }
}

struct StrokeCase {
    const char* name;
    double width;
    double scale;
    int firstRow, lastRow;  // device rows the line covers fully
};
// Cases print as their names: their bytes hold a pointer and padding.
void PrintTo(const StrokeCase& c, std::ostream* out) { *out << c.name; }

class Strokes : public ::testing::TestWithParam<StrokeCase> {};

TEST_P(Strokes, CoverTheirWidthOnTheDevice) {
    const StrokeCase& c = GetParam();
    Scene scene;
    player::Stroke stroke{c.width, rgb(0, 0, 0), false};
    // The line runs along y 20.5, so a one-pixel line at scale 1 covers row 20 exactly.
    scene.place(scene.add(player::ShapeDef{{element("M 10 20.5 L 90 20.5", player::Fill{}, stroke)}}), 1);
    Image image = scene.draw(c.scale);
    // Samples the line's middle, at stage x 50.
    int x = static_cast<int>(50 * c.scale);
    for (int y = c.firstRow; y <= c.lastRow; ++y) EXPECT_LT(image.at(x, y).r, 10) << "row " << y;
    // The rows just outside must be nearly white, which shows the line is no wider than expected.
    EXPECT_GT(image.at(x, c.firstRow - 1).r, 245);
    EXPECT_GT(image.at(x, c.lastRow + 1).r, 245);
}

// At scale 3 the line's centre is device y 61.5. Width 1 becomes 3 device pixels, from 60 to 63,
// which fills rows 60 to 62. Widths 0 and 0.2 draw one pixel whatever the scale.
INSTANTIATE_TEST_SUITE_P(
    Shapes, Strokes,
    ::testing::Values(StrokeCase{"HairlineAtScale1", 0, 1, 20, 20},
                      StrokeCase{"HairlineStaysOnePixelAtScale3", 0, 3, 61, 61},  // y 61.5 on the device
                      StrokeCase{"WidthScalesWithTheDrawing", 1, 3, 60, 62},
                      StrokeCase{"LineThinnerThanAPixelDrawsAsAHairline", 0.2, 1, 20, 20}),
    [](const auto& info) { return std::string(info.param.name); });

// Shapes drawn again at the same transform come from kept pixels: they must look as drawn anew.
struct RepeatCase {
    const char* name;
    double scale, rotation, alpha;
    bool stroked;
};
void PrintTo(const RepeatCase& c, std::ostream* out) { *out << c.name; }

class RepeatedShapes : public ::testing::TestWithParam<RepeatCase> {};

TEST_P(RepeatedShapes, LookTheSameOnEveryFrame) {
    const RepeatCase& c = GetParam();
    Scene scene(60, 60);
    std::optional<player::Stroke> stroke;
    if (c.stroked) stroke = player::Stroke{0, rgb(0, 0, 0), false};
    int shape = scene.add(
        player::ShapeDef{{element("M 0 0 C 10 -5 20 5 20 20 L 0 20 Z", solid(rgb(200, 0, 0)), stroke)}});
    auto& p = scene.place(shape, 1, 20.25, 15.5);  // off the pixel grid by quarters
    p.transform.rotation = c.rotation;
    p.alpha = c.alpha;
    // The second draw is thrown away. The third is held against the first, so a shape drawn from
    // kept pixels must match a fresh drawing within 3 levels per channel.
    Image first = scene.draw(c.scale);
    scene.draw(c.scale);
    Image third = scene.draw(c.scale);
    int worst = 0, inked = 0;
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x) {
            Pixel a = first.at(x, y), b = third.at(x, y);
            worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            // Green below 128 marks the red fill or the black stroke, and the floor of 100 such
            // pixels shows the shape was drawn at all.
            inked += a.g < 128 ? 1 : 0;
        }
    }
    EXPECT_GT(inked, 100);
    EXPECT_LE(worst, 3);
}

INSTANTIATE_TEST_SUITE_P(Shapes, RepeatedShapes,
                         ::testing::Values(RepeatCase{"SmallFill", 1, 0, 1, false},
                                           RepeatCase{"StrokedAtScale3", 3, 0, 1, true},
                                           RepeatCase{"TurnedAndFaded", 1, 30, 0.5, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Outlines far from their own origin, brought back by the placement: a bitmap of them would lie
// past any pixel offset an int holds.
TEST(Shapes, OutlinesFarFromTheirOriginAreDrawnWhereThePlacementPutsThem) {
    constexpr double kFar = 1e12;
    Scene scene;
    // The placement subtracts the outline's offset, so the 10 by 10 square lands at x 20 to 30 and
    // y 30 to 40 on the stage.
    scene.place(scene.add(rectangle(kFar, kFar, kFar + 10, kFar + 10, rgb(200, 30, 40))), 1, 20 - kFar,
                30 - kFar);
    Image image = scene.draw();
    expectColor(image.at(25, 35), 200, 30, 40);
    // (35,35) lies just right of the square.
    expectColor(image.at(35, 35), 255, 255, 255);
}

TEST(Shapes, AlphaOfAPlacementFadesItsColour) {
    Scene scene(100, 100, rgb(0, 0, 0));
    scene.place(scene.add(rectangle(0, 0, 50, 50, rgb(255, 255, 255))), 1).alpha = 0.5;
    scene.place(scene.add(rectangle(60, 0, 100, 50, rgb(255, 255, 255, 0.5))), 2);
    Image image = scene.draw();
    // Half alpha on the placement and half alpha in the fill colour both give about 128 over
    // black.
    EXPECT_NEAR(image.at(25, 25).r, 128, 2);
    EXPECT_NEAR(image.at(80, 25).r, 128, 2);
}

TEST(Shapes, AFadedClipFadesItsOverlappingDrawingsAsOnePicture) {
    Scene scene(100, 100, rgb(0, 0, 0));
    int square = scene.add(rectangle(0, 0, 40, 40, rgb(255, 255, 255)));
    player::Timeline timeline;
    player::Frame frame;
    frame.objects = {player::Placement{1, square, "", {}, 1, 0, 1},
                     player::Placement{2, square, "", {20, 20}, 1, 0, 2}};
    timeline.frames.push_back(frame);
    scene.place(scene.add(player::ClipDef{timeline}), 1, 10, 10).alpha = 0.5;
    Image image = scene.draw();
    // Fading each square on its own would stack 0.5 + 0.5 × 0.5 = 0.75 of white, which is 191.
    EXPECT_NEAR(image.at(40, 40).r, 128, 2);  // where the squares overlap: not 191
    EXPECT_NEAR(image.at(15, 15).r, 128, 2);
    EXPECT_EQ(image.at(65, 15).r, 0);
}

TEST(Shapes, AMaskShowsTheDepthsItCoversOnlyInsideItsOutline) {
    Scene scene;
    // clipDepth 3 makes this shape a mask for depths 2 and 3.
    scene.place(scene.add(rectangle(20, 20, 40, 40, rgb(0, 255, 0))), 1).clipDepth = 3;
    scene.place(scene.add(rectangle(0, 0, 100, 50, rgb(255, 0, 0))), 2);
    scene.place(scene.add(rectangle(0, 0, 100, 50, rgb(0, 0, 255))), 3);
    scene.place(scene.add(rectangle(0, 60, 100, 100, rgb(0, 0, 0))), 4);  // above the mask's depths
    Image image = scene.draw();
    expectColor(image.at(30, 30), 0, 0, 255);      // inside: the covered depths, the mask undrawn
    expectColor(image.at(10, 10), 255, 255, 255);  // outside: nothing of them
    expectColor(image.at(60, 30), 255, 255, 255);
    // Depth 4 lies past the mask's depths, so it draws unmasked at (50,80).
    expectColor(image.at(50, 80), 0, 0, 0);
}

}  // namespace
}  // namespace render::test
