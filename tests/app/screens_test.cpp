// Pixel probes of headless screenshots of the real movie: the loading frame, the title screen,
// the game screen and the rain.

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/virtual_run.h"
#include "game/main_timeline.h"
#include "render/renderer.h"
#include "tests/stage_points.h"

namespace {

struct Rgb {
    int r, g, b;
};

// A screenshot written as the headless runner writes it, read back from the PNG.
class Screenshot {
public:
    Screenshot(app::Session& session, const std::string& name) {
        std::string path = ::testing::TempDir() + name + ".png";
        render::writePng(session.renderer(), session.player().stage(), 1, path);
        image_.reset(cairo_image_surface_create_from_png(path.c_str()));
    }
    Rgb at(double x, double y) const {
        cairo_surface_t* s = image_.get();
        auto* row = cairo_image_surface_get_data(s) + static_cast<int>(y) * cairo_image_surface_get_stride(s);
        uint32_t argb = reinterpret_cast<const uint32_t*>(row)[static_cast<int>(x)];
        return {static_cast<int>(argb >> 16 & 0xff), static_cast<int>(argb >> 8 & 0xff),
                static_cast<int>(argb & 0xff)};
    }
    int width() const { return cairo_image_surface_get_width(image_.get()); }
    int height() const { return cairo_image_surface_get_height(image_.get()); }

private:
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> image_{nullptr, cairo_surface_destroy};
};

void expectColor(Rgb got, Rgb want, const char* what, int tolerance = 6) {
    EXPECT_NEAR(got.r, want.r, tolerance) << what;
    EXPECT_NEAR(got.g, want.g, tolerance) << what;
    EXPECT_NEAR(got.b, want.b, tolerance) << what;
}

// The real movie played as the headless runner plays it.
class Screens : public ::testing::Test {
protected:
    void tick() { run_.tick(); }
    void tickUntilFrame(int frame) {
        while (root().currentFrame() != frame) tick();
    }
    pordalvenque_fla::MainTimeline& root() {
        return dynamic_cast<pordalvenque_fla::MainTimeline&>(session_.player().root());
    }
    void toGame() {
        tick();
        tickUntilFrame(300);
        session_.player().pointerDown(stage_points::kJugar);
        session_.player().pointerUp(stage_points::kJugar);
        session_.player().pointerMove({160, 470});  // away from every button
        tick();
    }

    app::VirtualRun run_;
    app::Session& session_ = run_.session();
};

}  // namespace

TEST_F(Screens, LoadingFrameShowsTheGreyGearBottomRight) {
    tick();
    Screenshot shot(session_, "loading");
    ASSERT_EQ(shot.width(), 320);
    ASSERT_EQ(shot.height(), 480);
    expectColor(shot.at(10, 10), {255, 255, 255}, "white stage");
    expectColor(shot.at(282.95, 440.95), {255, 255, 255}, "the gear's hole");
    Rgb body = shot.at(282.95 + 21, 440.95);
    EXPECT_NEAR(body.r, body.g, 4);
    EXPECT_NEAR(body.g, body.b, 4);
    EXPECT_LT(body.r, 160) << "the gear is grey";
}

TEST_F(Screens, TitleScreenShowsJugarAndTheInstructions) {
    tick();
    tickUntilFrame(300);
    Screenshot shot(session_, "title");
    expectColor(shot.at(231, 365), {0xe2, 0xa8, 0x23}, "JUGAR's amber box");
    expectColor(shot.at(303, 397), {0xe2, 0xa8, 0x23}, "JUGAR's box reaches x 307, y 401");
    int white = 0;  // the instructions' first line lies between y 199 and 213
    for (int x = 4; x < 318; ++x) {
        for (int y = 200; y < 213; ++y) {
            Rgb p = shot.at(x, y);
            white += p.r > 245 && p.g > 245 && p.b > 245;
        }
    }
    EXPECT_GT(white, 400);
    session_.player().pointerMove(stage_points::kJugar);  // hovering shows the over state
    Screenshot over(session_, "title_over");
    expectColor(over.at(231, 365), {255, 255, 255}, "JUGAR's white box when hovered");
}

TEST_F(Screens, GameScreenShowsTheWallTheBlockAndTheButtons) {
    toGame();
    Screenshot shot(session_, "game");
    expectColor(shot.at(25, 455), {255, 255, 255}, "the wall's white target cell");
    expectColor(shot.at(270, 470), {0x8b, 0x38, 0x29}, "the block's front face");
    expectColor(shot.at(125, 62), {0x8b, 0x38, 0x29}, "Reiniciar's box");
    // The girder's orange beam crosses the top of the stage.
    expectColor(shot.at(80, 10), {0xe6, 0xa3, 0x20}, "the girder", 12);
}

TEST_F(Screens, RainSplashesAndRipples) {
    toGame();
    // Wait for a drop that splashes in open ground, away from the wall, block, crane and pad.
    auto open = [](const player::DisplayObject& d) {
        return d.x() > 170 && d.x() < 250 && d.y() > 250 && d.y() < 420;
    };
    for (int k = 0; k < 2000; ++k) {
        tick();
        for (int n = 0; n < 30; ++n) {
            player::MovieClip& drop = *root().gota[n];
            if (drop.currentFrame() == 15 && open(drop)) {
                Screenshot shot(session_, "splash");
                // Splash 1 covers about 8 × 4 px left of and above the origin, times the scale.
                Rgb p = shot.at(drop.x() + 1 * drop.scaleX(), drop.y() - 1 * drop.scaleY());
                expectColor(p, {0x33, 0xcc, 0xff}, "a splash", 30);
                for (int f = 0; f < 5; ++f) tick();  // the ripple of frame 20: scale 3.4, alpha 164/256
                ASSERT_EQ(drop.currentFrame(), 20);
                Screenshot ripple(session_, "ripple");
                Rgb q = ripple.at(drop.x(), drop.y());
                EXPECT_GT(q.b, q.r + 60) << "the ripple is blue over the sand";
                return;
            }
        }
    }
    FAIL() << "no drop splashed in open ground";
}
