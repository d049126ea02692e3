#pragma once

#include <cstdint>
#include <vector>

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
    // `replay`: pointer events in tick order, each delivered by tick() just before its tick.
    explicit VirtualRun(uint64_t seed = 1, const content::FileMap& files = content::embeddedFiles(),
                        std::vector<PointerEvent> replay = {});

    // Moves the clock to the next tick's time and runs the intervals due by then. The caller may
    // give the player this tick's pointer events before finishTick().
    void beginTick();
    // A slice of loading, then the player's tick (the first one starts the player).
    void finishTick() { session_.frame(); }
    // The next tick, with the replay's events for it.
    void tick();

    int64_t tickNumber() const { return tick_; }
    double now() const { return now_; }
    Session& session() { return session_; }
    player::Player& player() { return session_.player(); }

private:
    static Session::Hooks hooks(VirtualRun& run, uint64_t seed);

    double now_ = 0;
    int64_t tick_ = 0;
    Session session_;
    std::vector<PointerEvent> replay_;
    size_t next_ = 0;  // the replay's first event not yet delivered
};

}  // namespace app
