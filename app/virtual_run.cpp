/*
 * Runs a session on a clock that only the tick count moves. hooks() gives the session a clock that
 * reads now_. beginTick advances now_ and runs the intervals due by then. tick() delivers the
 * replay's due events before finishing with the session's frame.
 */
#include "app/virtual_run.h"

namespace app {

double virtualTime(int64_t tick, double frameRate) {
    // Tick 1 is at 0 ms. At 24 frames a second, tick 4 is at 3 × 1000 / 24 = 125 ms.
    return static_cast<double>(tick - 1) * 1000.0 / frameRate;
}

Session::Hooks VirtualRun::hooks(VirtualRun& run, uint64_t seed) {
    Session::Hooks h;
    h.clock = [&run] { return run.now_; };
    h.seed = seed;
    return h;
}

VirtualRun::VirtualRun(uint64_t seed, const content::FileMap& files, std::vector<PointerEvent> replay)
    : session_(hooks(*this, seed), files), replay_(std::move(replay)) {}

void VirtualRun::beginTick() {
    now_ = virtualTime(++tick_, session_.movie().frameRate);
    session_.player().runIntervals();
}

void VirtualRun::tick() {
    beginTick();
    player::Player& player = session_.player();
    // Every event whose tick is at or below the current one is delivered, so an event for an
    // earlier tick arrives late rather than being dropped.
    for (; next_ < replay_.size() && replay_[next_].tick <= tick_; ++next_) {
        const PointerEvent& event = replay_[next_];
        switch (event.kind) {
            case PointerEvent::Kind::Down:
                player.pointerDown(event.at);
                break;
            case PointerEvent::Kind::Move:
                player.pointerMove(event.at);
                break;
            case PointerEvent::Kind::Up:
                player.pointerUp(event.at);
                break;
        }
    }
    finishTick();
}

}  // namespace app
