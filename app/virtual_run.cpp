#include "app/virtual_run.h"

namespace app {

double virtualTime(int tick) { return (tick - 1) * 1000.0 / 24.0; }

Session::Hooks VirtualRun::hooks(VirtualRun& run, uint64_t seed) {
    Session::Hooks h;
    h.clock = [&run] { return run.now_; };
    h.seed = seed;
    return h;
}

VirtualRun::VirtualRun(uint64_t seed) : session_(hooks(*this, seed)) {}

void VirtualRun::beginTick() {
    now_ = virtualTime(++tick_);
    session_.player().runIntervals();
}

void VirtualRun::deliver(const PointerEvent& event) {
    player::Player& player = session_.player();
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

}  // namespace app
