#pragma once

#include <map>
#include <memory>
#include <ostream>
#include <span>
#include <string>

struct Mix_Chunk;

namespace app {

// The movie's sounds through SDL2_mixer: decoded from memory while the movie loads, each played
// on a free channel when a frame starts it.
class Audio {
public:
    // Opens the default audio device (44.1 kHz, stereo). Without one, says so in one line on
    // `err` and returns nothing: the game plays on, silent.
    static std::unique_ptr<Audio> open(std::ostream& err);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Decodes a sound once; asked again, keeps the one it has.
    void decode(const std::string& asset, std::span<const uint8_t> bytes);
    // A sound not decoded (or all channels busy) stays silent.
    void play(const std::string& asset);

private:
    explicit Audio(std::ostream& err) : err_(err) {}

    std::ostream& err_;
    std::map<std::string, Mix_Chunk*> chunks_;
};

}  // namespace app
