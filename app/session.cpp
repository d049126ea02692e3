/*
 * Builds everything in dependency order. The movie is loaded in the initializer list, then the
 * game's classes are registered, and the renderer and player are built on that movie. The loading
 * comes last, and its callback sends each asset to the sound hook or to the renderer. frame() then
 * drives loading and the player on every call.
 */
#include "app/session.h"

#include "game/classes.h"

namespace app {

Session::Session(Hooks hooks, const content::FileMap& files)
    : hooks_(std::move(hooks)), movie_(content::loadMovie(files)) {
    game::registerClasses(classes_);
    renderer_ = std::make_unique<render::Renderer>(movie_);

    player::Player::Options options;
    options.clock = hooks_.clock;
    options.seed = hooks_.seed;
    // Nothing happens when the symbol is not a sound definition or when no playSound hook was
    // given.
    options.playSound = [this](int symbol) {
        auto* sound = movie_.symbol(symbol).as<player::SoundDef>();
        if (sound && hooks_.playSound) hooks_.playSound(sound->asset);
    };
    player_ = std::make_unique<player::Player>(movie_, classes_, std::move(options));
    loading_ = std::make_unique<Loading>(movie_, descriptionBytes(files), player_->stage().loaderInfo(),
                                         [this](const Asset& asset) { decode(asset); });
}

Session::~Session() = default;

void Session::decode(const Asset& asset) {
    if (asset.kind == Asset::Kind::Sound) {
        if (hooks_.decodeSound) hooks_.decodeSound(asset);
    } else {
        renderer_->decode(asset.path);  // ignores what is neither a picture nor a font
    }
}

void Session::frame() {
    loading_->step();
    if (started_) {
        player_->tick();
    } else {
        player_->start();
        started_ = true;
    }
}

}  // namespace app
