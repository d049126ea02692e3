// The window's picture on SDL's dummy video driver, whose window surface is memory: a frame with
// nothing new draws nothing, and a resized window is drawn whole.

#include "app/screen.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/replay.h"
#include "app/sdl_handles.h"
#include "app/virtual_run.h"
#include "render/renderer.h"
#include "same_art.h"
#include "tests/pixels.h"

namespace {

using Drawn = app::Screen::Drawn;

// SDL's dummy video driver, whose windows' surfaces are memory, for the length of a test.
struct DummyVideo {
    DummyVideo() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw std::runtime_error(SDL_GetError());
    }
    ~DummyVideo() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

// A window with its screen and a renderer of its own, which decodes what the session has.
struct Window {
    Window(const player::Movie& movie, int width, int height,
           app::Screen::Way way = app::Screen::Way::Cheapest)
        : renderer(movie), window(SDL_CreateWindow("test", 0, 0, width, height, 0)) {
        if (!window) throw std::runtime_error(SDL_GetError());
        screen = std::make_unique<app::Screen>(window.get(), way);
    }
    void present(app::VirtualRun& run, bool whole) {
        decodeLikeTheSession(run, renderer);
        screen->present(renderer, run.player().stage(), whole);
    }

    render::Renderer renderer;
    app::WindowHandle window;
    std::unique_ptr<app::Screen> screen;
};

// The first pixel where two windows' surfaces differ, as "x,y", or "" where they are the same. The
// surfaces hold no alpha: their top byte is left out.
std::string firstDifference(SDL_Window* a, SDL_Window* b) {
    SDL_Surface* sa = SDL_GetWindowSurface(a);
    SDL_Surface* sb = SDL_GetWindowSurface(b);
    if (!sa || !sb || sa->w != sb->w || sa->h != sb->h) return "the size";
    return test_pixels::firstDifference(static_cast<const unsigned char*>(sa->pixels), sa->pitch,
                                        static_cast<const unsigned char*>(sb->pixels), sb->pitch, sa->w,
                                        sa->h, 0xffffff);
}

class WindowScreen : public ::testing::Test {
protected:
    void SetUp() override {
        window_.reset(SDL_CreateWindow("test", 0, 0, 320, 480, 0));
        ASSERT_TRUE(window_) << SDL_GetError();
        screen_ = std::make_unique<app::Screen>(window_.get());
        do run_.tick();
        while (run_.player().root().currentFrame() != 300);
    }
    Drawn present(bool whole = false) {
        return screen_->present(run_.session().renderer(), run_.player().stage(), whole);
    }

    DummyVideo video_;
    app::VirtualRun run_;
    app::WindowHandle window_;
    std::unique_ptr<app::Screen> screen_;
};

TEST_F(WindowScreen, DrawsNothingOfAStillScreenAndAllOfAResizedWindow) {
    EXPECT_EQ(present(), Drawn::Everything);  // the first frame
    EXPECT_EQ(present(), Drawn::Nothing);     // nothing happened since
    EXPECT_EQ(present(true), Drawn::Everything);
    for (int k = 0; k < 48; ++k) {  // the title screen stands still
        run_.tick();
        EXPECT_EQ(present(), Drawn::Nothing) << "tick " << run_.tickNumber();
    }

    SDL_SetWindowSize(window_.get(), 400, 700);
    SDL_PumpEvents();
    EXPECT_EQ(present(), Drawn::Everything);
    EXPECT_EQ(present(), Drawn::Nothing);
}

// Two windows of each size play the recorded game: one drawn only from damage, as the game's
// window is, the other whole on every compared frame, with a renderer of its own. Their pixels
// must be the same, bars and the stage's edges included, at letterboxed and fractional sizes, and
// through the streaming texture too. The damaged windows are drawn in bursts of ticks, as a window
// that misses frames is: the first frame of a burst has the damage of all the ticks missed.
TEST(WindowSizes, AWindowDrawnFromDamageIsTheWindowDrawnWhole) {
    using Way = app::Screen::Way;
    DummyVideo video;
    std::vector<app::PointerEvent> events = app::readReplayFile(FULL_GAME_REPLAY);
    const int64_t lastTick = events.back().tick + 24;
    app::VirtualRun run(1, content::embeddedFiles(), std::move(events));
    const player::Movie& movie = run.session().movie();

    struct Size {
        int width, height;
        Way way;
    };
    const std::vector<Size> sizes = {
        {700, 960, Way::Cheapest},  {600, 800, Way::Cheapest},   {534, 800, Way::Cheapest},
        {333, 500, Way::Cheapest},  {1200, 1000, Way::Cheapest}, {1000, 962, Way::Cheapest},
        {1200, 1000, Way::Texture}, {600, 800, Way::Texture},
    };
    constexpr int kPeriod = 80, kBurst = 6;  // ticks
    std::vector<std::unique_ptr<Window>> damaged, whole;
    for (const Size& s : sizes) {
        damaged.push_back(std::make_unique<Window>(movie, s.width, s.height, s.way));
        whole.push_back(std::make_unique<Window>(movie, s.width, s.height));
    }

    for (int64_t tick = 1; tick <= lastTick; ++tick) {
        run.tick();
        if (tick % kPeriod >= kBurst) continue;
        for (auto& window : damaged) window->present(run, false);
        if (tick % kPeriod != kBurst - 1) continue;
        for (size_t i = 0; i < sizes.size(); ++i) {
            whole[i]->present(run, true);
            std::string at = firstDifference(damaged[i]->window.get(), whole[i]->window.get());
            ASSERT_EQ(at, "") << "tick " << tick << " at " << sizes[i].width << " x " << sizes[i].height
                              << (sizes[i].way == Way::Texture ? " through the texture" : "")
                              << ": the windows differ at " << at;
        }
    }
    EXPECT_EQ(run.player().root().currentFrame(), 301);
}

// Rectangles given to the texture are cut to its image, however far out they reach.
TEST(WindowSizes, RectanglesAreCutToTheImage) {
    struct Case {
        SDL_Rect given, inside;
    };
    const std::vector<Case> cases = {
        {{10, 20, 30, 40}, {10, 20, 30, 40}},   // inside
        {{0, -1, 100, 10}, {0, 0, 100, 9}},     // a row above the first, as a stage one
                                                // row too high at height 1000 gave
        {{-5, 990, 20, 20}, {0, 990, 15, 10}},  // past the left and the bottom
        {{1190, 0, 20, 5}, {1190, 0, 10, 5}},   // past the right
        {{1200, 0, 5, 5}, {0, 0, 0, 0}},        // wholly outside
        {{0, 0, -5, 5}, {0, 0, 0, 0}},          // no width
        {{INT32_MAX - 1, INT32_MAX - 1, INT32_MAX, 4}, {0, 0, 0, 0}},  // sums past an int
        {{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SDL_Rect r = app::insideImage(c.given, 1200, 1000);
        EXPECT_TRUE(r.x == c.inside.x && r.y == c.inside.y && r.w == c.inside.w && r.h == c.inside.h)
            << c.given.x << "," << c.given.y << " " << c.given.w << "x" << c.given.h << " gave " << r.x << ","
            << r.y << " " << r.w << "x" << r.h;
    }
}

}  // namespace
