/*
 * Runs the movie without a window. It first refuses any output that would overwrite the replay
 * file, then reads the replay, then drives a VirtualRun tick by tick, writing the screenshots and
 * trace lines each tick asks for. Errors become exit codes: 2 for bad input found before the run,
 * 1 for anything thrown during it.
 */
#include "app/headless.h"

#include <sys/stat.h>

#include <cstdint>
#include <exception>
#include <optional>
#include <vector>

#include "app/replay.h"
#include "app/trace.h"
#include "app/virtual_run.h"

namespace app {

namespace {

// The output that would overwrite the replay, named as the command line gave it; none when
// every output is another file. Links count: two names for one file are the same file.
std::optional<std::string> outputOverReplay(const Options& options) {
    struct stat replay {};
    // With no replay, or one that stat cannot find, nothing can be overwritten; readReplayFile
    // reports an unreadable replay afterwards.
    if (!options.replayPath || stat(options.replayPath->c_str(), &replay) != 0) return std::nullopt;
    auto isReplay = [&](const std::string& path) {
        struct stat output {};
        // The same device and inode means the same file, however the path is spelled or linked.
        return stat(path.c_str(), &output) == 0 && output.st_dev == replay.st_dev &&
               output.st_ino == replay.st_ino;
    };
    if (options.tracePath && isReplay(*options.tracePath)) return "--trace " + *options.tracePath;
    for (const auto& shot : options.screenshots) {
        if (isReplay(shot.path)) return "--screenshot " + std::to_string(shot.tick) + ":" + shot.path;
    }
    return std::nullopt;
}

int play(const Options& options, std::vector<PointerEvent> events) {
    VirtualRun run(options.seed, content::embeddedFiles(), std::move(events));
    std::optional<TraceFile> trace;
    if (options.tracePath) trace.emplace(*options.tracePath);

    player::Player& player = run.player();
    for (int64_t tick = 1; tick <= options.frames; ++tick) {
        run.tick();

        // Every screenshot is checked on each tick, so several that share a tick are all written.
        for (const auto& shot : options.screenshots) {
            if (shot.tick == tick)
                render::writePng(run.session().renderer(), player.stage(), options.scale, shot.path);
        }
        if (trace) trace->write(traceOfTick(tick, run.now(), player.root()));
    }
    if (trace) trace->close();
    return 0;
}

}  // namespace

int runHeadless(const Options& options, std::ostream& err) {
    if (auto output = outputOverReplay(options)) {
        err << "pordalvenque: " << *output << " is the replay itself; it would be overwritten\n";
        return 2;
    }
    std::vector<PointerEvent> events;
    try {
        if (options.replayPath) events = readReplayFile(*options.replayPath);
    } catch (const ReplayError& e) {
        err << e.what() << '\n';
        return 2;
    }
    // Any std::exception thrown while playing becomes exit code 1, with its message on err.
    try {
        return play(options, std::move(events));
    } catch (const std::exception& e) {
        err << "pordalvenque: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace app
