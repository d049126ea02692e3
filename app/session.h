#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/loading.h"
#include "content/loader.h"
#include "player/class_registry.h"
#include "player/movie.h"
#include "player/player.h"
#include "render/renderer.h"

namespace app {

// One run of the movie: the movie read from memory, the game's classes, the player, the renderer
// and the loading of the art, wired together. The window and the headless runner each drive one.
class Session {
public:
    struct Hooks {
        std::function<double()> clock;  // milliseconds, for the intervals
        uint64_t seed = 1;              // for Math.random
        std::function<void(const std::string& asset)> playSound;
        std::function<void(const Asset& sound)> decodeSound;
    };

    // Throws content::LoadError when the movie does not hold together, std::invalid_argument when
    // it binds a symbol to a class the game lacks.
    explicit Session(Hooks hooks, const content::FileMap& files = content::embeddedFiles());
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // One frame: a slice of loading, then a tick of the player. The first frame starts the
    // player instead, entering frame 1, so that the first frame shown is frame 1.
    void frame();

    const player::Movie& movie() const { return movie_; }
    player::Player& player() { return *player_; }
    render::Renderer& renderer() { return *renderer_; }
    const Loading& loading() const { return *loading_; }

private:
    void decode(const Asset& asset);

    Hooks hooks_;
    player::Movie movie_;
    player::ClassRegistry classes_;
    std::unique_ptr<render::Renderer> renderer_;
    std::unique_ptr<player::Player> player_;
    std::unique_ptr<Loading> loading_;
    bool started_ = false;
};

}  // namespace app
