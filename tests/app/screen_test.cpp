// The window's picture on SDL's dummy video driver, whose window surface is memory: a frame with
// nothing new draws nothing, and a resized window is drawn whole.

#include "app/screen.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "app/sdl_handles.h"
#include "app/virtual_run.h"

namespace {

using Drawn = app::Screen::Drawn;

class WindowScreen : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window_.reset(SDL_CreateWindow("test", 0, 0, 320, 480, 0));
        ASSERT_TRUE(window_) << SDL_GetError();
        screen_ = std::make_unique<app::Screen>(window_.get());
        do run_.tick();
        while (run_.player().root().currentFrame() != 300);
    }
    void TearDown() override {
        screen_.reset();
        window_.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    Drawn present(bool whole = false) {
        return screen_->present(run_.session().renderer(), run_.player().stage(), whole);
    }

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

}  // namespace
