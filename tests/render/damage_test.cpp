// Drawing only what changed under masks must look exactly like drawing everything: each scene is
// drawn whole once, then changed as a script changes it and drawn again from its damage alone,
// frame after frame, each frame held against a whole redraw pixel for pixel.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "player/display_object_container.h"
#include "scene.h"

namespace render::test {
namespace {

player::Placement placed(int depth, int symbol, double x = 0, double y = 0, int clipDepth = 0) {
    static uint32_t nextId = 1;
    player::Placement p;
    p.depth = depth;
    p.symbol = symbol;
    p.transform.x = x;
    p.transform.y = y;
    p.clipDepth = clipDepth;
    p.id = nextId++;
    return p;
}

int clipOf(Scene& scene, std::vector<player::Placement> objects) {
    return scene.add(player::ClipDef{player::Timeline{{player::Frame{std::move(objects), {}, ""}}}});
}

player::DisplayObject& at(Scene& scene, int depth) { return scene.object<player::DisplayObject>(depth); }

// The red square that the scripts move.
int redSquare(Scene& scene) { return scene.add(rectangle(0, 0, 20, 20, rgb(255, 0, 0))); }

using Script = std::function<void(Scene&)>;

struct MaskCase {
    const char* name;
    Script build;                // places the objects, on a 200 × 200 stage
    std::vector<Script> frames;  // what changes before each frame after the first
};

void PrintTo(const MaskCase& c, std::ostream* os) { *os << c.name; }

const MaskCase kMaskCases[] = {
    {"AMaskClipChangesAndWhatItMasksMoves",
     [](Scene& scene) {
         int wide = scene.add(rectangle(0, 0, 200, 100, rgb(0, 0, 0)));
         int dot = scene.add(rectangle(0, 0, 10, 10, rgb(0, 0, 0)));
         scene.place(clipOf(scene, {placed(1, wide), placed(2, dot, 150, 150)}), 1).clipDepth = 2;
         scene.place(redSquare(scene), 2, 20, 20);  // far from the dot, which moves too
     },
     {[](Scene& scene) {
         scene.object<player::DisplayObjectContainer>(1).childAtDepth(2)->setX(160);
         at(scene, 2).setX(60);
     }}},
    {"WhatAMaskClipUncoversMovesInTheNextFrame",
     [](Scene& scene) {
         int half = scene.add(rectangle(0, 0, 100, 100, rgb(0, 0, 0)));
         scene.place(clipOf(scene, {placed(1, half)}), 1).clipDepth = 2;
         scene.place(redSquare(scene), 2, 110, 20);  // hidden until the mask moves over it
     },
     {[](Scene& scene) { scene.object<player::DisplayObjectContainer>(1).childAtDepth(1)->setX(100); },
      [](Scene& scene) { at(scene, 2).setX(150); }}},
    {"ATextFieldMasksWithItsWholeBox",
     [](Scene& scene) {
         scene.addFonts();
         player::TextFieldDef field;
         field.box = player::Rect::of(0, 0, 200, 100);
         field.format = arialBold(20);
         field.initial = {{player::TextAlign::Left, {{"I", field.format}}}};  // ink far from the square
         scene.place(scene.add(field), 1).clipDepth = 2;
         scene.place(redSquare(scene), 2, 100, 50);
     },
     {[](Scene& scene) { at(scene, 2).setX(140); }}},
    {"AnInnerMaskEndsWhereTheOuterOneEnds",
     [](Scene& scene) {
         scene.place(scene.add(rectangle(0, 0, 200, 100, rgb(0, 0, 0))), 1).clipDepth = 3;
         scene.place(scene.add(rectangle(0, 0, 100, 200, rgb(0, 0, 0))), 2).clipDepth = 5;
         scene.place(scene.add(rectangle(0, 0, 50, 50, rgb(0, 0, 255))), 3);
         scene.place(redSquare(scene), 4, 140, 140);  // past the outer mask's depths: unmasked
     },
     {[](Scene& scene) { at(scene, 4).setX(160); }}},
    {"AMaskInsideAMaskClipCutsNothingOfIt",
     [](Scene& scene) {
         int corner = scene.add(rectangle(0, 0, 50, 50, rgb(0, 0, 0)));
         int wide = scene.add(rectangle(0, 0, 200, 100, rgb(0, 0, 0)));
         scene.place(clipOf(scene, {placed(1, corner, 0, 0, 2), placed(2, wide)}), 1).clipDepth = 2;
         scene.place(redSquare(scene), 2, 100, 50);
     },
     {[](Scene& scene) { at(scene, 2).setX(140); }}},
};

class MaskDamage : public ::testing::TestWithParam<MaskCase> {};

TEST_P(MaskDamage, FramesDrawnFromDamageMatchWholeRedraws) {
    for (double scale : {1.0, 1.5}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        Scene scene(200, 200);
        GetParam().build(scene);
        scene.play();
        Image kept = scene.draw(scale);
        ASSERT_TRUE(scene.renderer->damage(scene.stage(), scale).whole);  // the frame just drawn

        for (size_t frame = 0; frame < GetParam().frames.size(); ++frame) {
            GetParam().frames[frame](scene);
            Damage damage = scene.renderer->damage(scene.stage(), scale);
            ASSERT_FALSE(damage.whole);  // else the test would show nothing
            ContextHandle cr(cairo_create(kept.surface()));
            scene.renderer->draw(cr.get(), scene.stage(), scale, damage.rects);
            cr.reset();
            std::string at = kept.firstDifference(scene.draw(scale));
            EXPECT_EQ(at, "") << "frame " << frame + 2 << ": the damage missed pixel " << at;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Masks, MaskDamage, ::testing::ValuesIn(kMaskCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace render::test
