/*
 * Wraps SDL_mixer for the movie's sounds: open brings up the audio subsystem and mixer, or reports
 * and returns null; decode turns in-memory bytes into chunks cached by asset name; play starts a
 * cached chunk on any free channel; the destructor stops and frees everything in reverse order.
 */
#include "app/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace app {

std::unique_ptr<Audio> Audio::open(std::ostream& err) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        err << "pordalvenque: no audio (" << SDL_GetError() << "); playing silent\n";
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        err << "pordalvenque: no audio (" << Mix_GetError() << "); playing silent\n";
        // Undoes the two steps that already succeeded, in reverse, so a failed open leaves the
        // audio subsystem as it found it.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::unique_ptr<Audio>(new Audio(err));
}

Audio::~Audio() {
    // Channels are halted before their chunks are freed, so no channel goes on mixing a freed
    // chunk.
    Mix_HaltChannel(-1);
    for (auto& [asset, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Audio::decode(const std::string& asset, std::span<const uint8_t> bytes) {
    if (chunks_.count(asset)) return;  // decoded already
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // Passing 1 hands the stream to the mixer, which closes it whether or not decoding works.
    Mix_Chunk* chunk = stream ? Mix_LoadWAV_RW(stream, 1) : nullptr;
    if (!chunk) {
        err_ << "pordalvenque: sound " << asset << " cannot be decoded (" << Mix_GetError() << ")\n";
        return;
    }
    chunks_[asset] = chunk;
}

void Audio::play(const std::string& asset) {
    auto found = chunks_.find(asset);
    if (found != chunks_.end()) Mix_PlayChannel(-1, found->second, 0);
}

}  // namespace app
