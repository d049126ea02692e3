#include "app/headless.h"

#include <exception>
#include <optional>
#include <vector>

#include "app/replay.h"
#include "app/trace.h"
#include "app/virtual_run.h"

namespace app {

namespace {

void deliver(player::Player& player, const PointerEvent& event) {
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

int play(const Options& options, const std::vector<PointerEvent>& events) {
    VirtualRun run(options.seed);
    std::optional<TraceFile> trace;
    if (options.tracePath) trace.emplace(*options.tracePath);

    player::Player& player = run.player();
    auto nextEvent = events.begin();
    for (int tick = 1; tick <= options.frames; ++tick) {
        run.beginTick();
        for (; nextEvent != events.end() && nextEvent->tick <= tick; ++nextEvent) deliver(player, *nextEvent);
        run.finishTick();

        for (const auto& shot : options.screenshots) {
            if (shot.tick == tick)
                render::writePng(run.session().renderer(), player.stage(), options.scale, shot.path);
        }
        if (trace) trace->write(traceOfTick(tick, run.now(), player.root()));
    }
    return 0;
}

}  // namespace

int runHeadless(const Options& options, std::ostream& err) {
    std::vector<PointerEvent> events;
    try {
        if (options.replayPath) events = readReplayFile(*options.replayPath);
    } catch (const ReplayError& e) {
        err << e.what() << '\n';
        return 2;
    }
    try {
        return play(options, events);
    } catch (const std::exception& e) {
        err << "pordalvenque: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace app
