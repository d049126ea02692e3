#pragma once

// Plays the real movie headless, on virtual time, for tests of the game's rules: tick k at
// (k − 1) × 1000 / 24 ms, intervals and pointer events between ticks.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "content/loader.h"
#include "game/classes.h"
#include "game/main_timeline.h"
#include "player/player.h"
#include "tests/stage_points.h"

namespace game_test {

using pordalvenque_fla::MainTimeline;
using namespace player;

inline const Movie& realMovie() {
    static const Movie movie = content::loadMovie(content::embeddedFiles());
    return movie;
}

using namespace stage_points;

class Game : public ::testing::Test {
protected:
    void SetUp() override {
        game::registerClasses(registry_);
        Player::Options options{.clock = [this] { return clock_; }};
        if (random_) options.random = random_;
        player_ = std::make_unique<Player>(realMovie(), registry_, std::move(options));
    }

    // Tick 1: the main timeline enters frame 1.
    void start() {
        player_->start();
        tick_ = 1;
    }
    // The next tick. `between` runs after the due intervals, just before the frame.
    void tick(const std::function<void()>& between = {}) {
        ++tick_;
        clock_ = (tick_ - 1) * 1000.0 / 24;
        player_->runIntervals();
        if (between) between();
        player_->tick();
    }
    void ticks(int n) {
        for (int k = 0; k < n; ++k) tick();
    }
    // A press and release on one point, between two ticks.
    void tap(Point p) {
        player_->pointerDown(p);
        player_->pointerUp(p);
    }

    // Loaded at once, then played through to the title screen.
    void toTitle() {
        auto& info = player_->stage().loaderInfo();
        info.bytesLoaded = info.bytesTotal = 1;
        start();
        while (root().currentFrame() != 300) tick();
    }
    // "JUGAR", tapped before the next tick: the game screen is set up inside the click.
    void toGame() {
        toTitle();
        tick([&] { tap(kJugar); });
    }

    MainTimeline& root() { return dynamic_cast<MainTimeline&>(player_->root()); }
    MovieClip& clip(const char* name) { return root().child<MovieClip>(name); }
    std::string readOut() { return root().controles->child<TextField>("caja_valorangulo").text(); }

    ClassRegistry registry_;
    std::function<double()> random_;  // Math.random, if not the player's seeded one
    std::unique_ptr<Player> player_;
    double clock_ = 0;
    int tick_ = 0;
};

}  // namespace game_test
