/*
 * Plays the movie headless on virtual time to the title frame, taps the JUGAR stage point, steps
 * 24 more ticks and checks for the game frame. Each failure is recorded in the screen's error
 * rather than thrown. A failed load leaves no run, so callers check error() before session() or
 * step().
 */
#include "game_screen.h"

#include <exception>

#include "tests/stage_points.h"

namespace bench {

namespace {

constexpr int kTitleFrame = 300;
constexpr int kGameFrame = 301;
constexpr int kTickLimit = 2000;  // loading plus the logo take some 310 ticks

}  // namespace

std::unique_ptr<GameScreen> GameScreen::reach() {
    auto screen = std::make_unique<GameScreen>();
    try {
        screen->run_ = std::make_unique<app::VirtualRun>();
    } catch (const std::exception& e) {
        screen->error_ = std::string("the real movie does not load: ") + e.what();
        return screen;
    }

    player::Player& player = screen->session().player();
    screen->step();
    // Stops after kTickLimit ticks, so a movie that never reaches the title cannot hang the bench.
    while (screen->run_->tickNumber() < kTickLimit && player.root().currentFrame() != kTitleFrame)
        screen->step();
    if (player.root().currentFrame() != kTitleFrame) {
        screen->error_ = "the title screen (frame 300) was not reached";
        return screen;
    }
    player.pointerDown(stage_points::kJugar);
    player.pointerUp(stage_points::kJugar);
    for (int i = 0; i < 24; ++i) screen->step();
    if (player.root().currentFrame() != kGameFrame)
        screen->error_ = "a tap on JUGAR did not open the game screen";
    return screen;
}

}  // namespace bench
