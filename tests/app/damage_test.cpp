// Drawing only what changed must look exactly like drawing everything: over the intro, the title
// screen and a whole recorded game, at whole and fractional scales, every frame drawn from its
// damage alone is compared pixel for pixel with the same tick drawn whole.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/replay.h"
#include "app/virtual_run.h"
#include "render/cairo_handles.h"
#include "render/renderer.h"
#include "render/stage_pixels.h"
#include "same_art.h"
#include "tests/pixels.h"

namespace {

using render::SurfaceHandle;

SurfaceHandle image(const player::Stage& stage, double scale) {
    render::StagePixels size = render::stagePixels(stage, scale);
    return SurfaceHandle(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.width, size.height));
}

// A picture kept from frame to frame and brought up to date from damage alone.
struct DamagedPicture {
    DamagedPicture(const player::Movie& movie, const player::Stage& stage, double scale)
        : scale(scale), renderer(movie), surface(image(stage, scale)) {}

    // Returns whether anything was drawn.
    bool update(const player::Stage& stage) {
        render::Damage damage = renderer.damage(stage, scale);
        render::ContextHandle cr(cairo_create(surface.get()));
        if (damage.whole) {
            renderer.draw(cr.get(), stage, scale);
        } else {
            renderer.draw(cr.get(), stage, scale, damage.rects);
        }
        return !damage.none();
    }

    double scale;
    render::Renderer renderer;
    SurfaceHandle surface;
};

TEST(Damage, FramesDrawnFromDamageMatchWholeRedrawsOverAWholeGame) {
    std::vector<app::PointerEvent> events = app::readReplayFile(FULL_GAME_REPLAY);
    const int64_t lastTick = events.back().tick + 24;
    app::VirtualRun run(1, content::embeddedFiles(), std::move(events));
    const player::Movie& movie = run.session().movie();
    const player::Stage& stage = run.player().stage();
    struct Scale {
        double scale;
        int every;  // compared on every n-th tick
    };
    std::vector<Scale> scales = {{1, 1}, {2, 10}, {1.25, 10}};
    std::vector<std::unique_ptr<DamagedPicture>> pictures;
    for (const auto& s : scales) pictures.push_back(std::make_unique<DamagedPicture>(movie, stage, s.scale));
    render::Renderer whole(movie);

    for (int64_t tick = 1; tick <= lastTick; ++tick) {
        run.tick();
        for (auto& picture : pictures) decodeLikeTheSession(run, picture->renderer);
        decodeLikeTheSession(run, whole);

        for (size_t i = 0; i < scales.size(); ++i) {
            pictures[i]->update(stage);
            if (tick % scales[i].every != 0) continue;
            SurfaceHandle expected = image(stage, scales[i].scale);
            render::ContextHandle cr(cairo_create(expected.get()));
            whole.draw(cr.get(), stage, scales[i].scale);
            std::string at = test_pixels::firstDifference(pictures[i]->surface.get(), expected.get());
            ASSERT_EQ(at, "") << "tick " << tick << " at scale " << scales[i].scale
                              << ": the damage missed pixel " << at;
        }
    }
    EXPECT_EQ(run.player().root().currentFrame(), 301);
}

class StillAndResized : public ::testing::Test {
protected:
    // The title screen, where nothing moves.
    void SetUp() override {
        do run.tick();
        while (run.player().root().currentFrame() != 300);
        run.tick();
    }
    app::VirtualRun run;
};

TEST_F(StillAndResized, AStillScreenYieldsNoDamage) {
    render::Renderer& renderer = run.session().renderer();
    const player::Stage& stage = run.player().stage();
    EXPECT_TRUE(renderer.damage(stage, 2).whole);  // the first frame is drawn whole
    for (int k = 0; k < 24; ++k) {
        run.tick();
        EXPECT_TRUE(renderer.damage(stage, 2).none()) << "tick " << run.tickNumber();
    }
}

TEST_F(StillAndResized, TheFirstFrameAtANewScaleIsWhole) {
    render::Renderer& renderer = run.session().renderer();
    const player::Stage& stage = run.player().stage();
    renderer.damage(stage, 2);
    EXPECT_TRUE(renderer.damage(stage, 2).none());
    EXPECT_TRUE(renderer.damage(stage, 1.5).whole);
    EXPECT_TRUE(renderer.damage(stage, 1.5).none());
}

TEST(DamageRects, NearOnesMerge) {
    std::vector<render::PixelRect> rects = {
        {0, 0, 10, 10}, {15, 0, 20, 10}, {100, 100, 110, 110}, {5, 5, 12, 40}};
    render::mergeNear(rects, 8);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0], (render::PixelRect{0, 0, 20, 40}));
    EXPECT_EQ(rects[1], (render::PixelRect{100, 100, 110, 110}));
}

}  // namespace
