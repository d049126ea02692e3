#pragma once

#include <cstdint>

#include "app/replay.h"
#include "app/session.h"

namespace app {

// When tick k (from 1) happens on the virtual clock of a movie of `frameRate` frames a second,
// in milliseconds.
double virtualTime(int64_t tick, double frameRate);

// A session on virtual time, as the headless runner plays it: tick k happens at
// virtualTime(k, the movie's frame rate), so the same inputs give the same run.
class VirtualRun {
public:
    explicit VirtualRun(uint64_t seed = 1, const content::FileMap& files = content::embeddedFiles());

    // Moves the clock to the next tick's time and runs the intervals due by then. The caller may
    // deliver this tick's pointer events before finishTick().
    void beginTick();
    // One pointer event of a replay, between beginTick() and finishTick().
    void deliver(const PointerEvent& event);
    // A slice of loading, then the player's tick (the first one starts the player).
    void finishTick() { session_.frame(); }
    void tick() {
        beginTick();
        finishTick();
    }

    int64_t tickNumber() const { return tick_; }
    double now() const { return now_; }
    Session& session() { return session_; }
    player::Player& player() { return session_.player(); }

private:
    static Session::Hooks hooks(VirtualRun& run, uint64_t seed);

    double now_ = 0;
    int64_t tick_ = 0;
    Session session_;
};

}  // namespace app
