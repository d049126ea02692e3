#pragma once

#include <memory>
#include <string>

#include "app/virtual_run.h"

namespace bench {

// The real movie played headless on virtual time up to the game screen: loaded, through the
// logo to the title (frame 300), a tap on "JUGAR", then a second of the game.
class GameScreen {
public:
    static std::unique_ptr<GameScreen> reach();

    // Why the game screen could not be reached; empty when it was.
    const std::string& error() const { return error_; }
    app::Session& session() { return run_->session(); }
    // The next tick on virtual time, as the headless runner plays it.
    void step() { run_->tick(); }

private:
    std::unique_ptr<app::VirtualRun> run_;
    std::string error_;
};

}  // namespace bench
