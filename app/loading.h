#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "content/loader.h"
#include "player/movie.h"
#include "player/stage.h"

namespace app {

// One file of the movie's art, waiting to be decoded.
struct Asset {
    enum class Kind { Picture, Font, Sound, Other };
    std::string path;
    Kind kind = Kind::Other;
    std::span<const uint8_t> data;
};

// The order in which the assets are decoded: first the pictures that the main timeline's frame 1
// shows (through its clips and buttons, all of their frames, since they play while frame 1 waits),
// so the loading screen appears at once; then the fonts; then the rest, by path.
std::vector<Asset> loadingOrder(const player::Movie& movie);

// Bytes of the movie's description (its JSON files), which the loader parsed before the first tick.
uint64_t descriptionBytes(const content::FileMap& files);

// Loads the movie's art from memory a slice per tick, so that the loading frame shows real
// progress. The slice is a byte budget, not a time budget, so every run loads in the same ticks.
class Loading {
public:
    // 64 KiB a tick (1.5 MB/s at 24 fps) keeps the loading frame up for a few ticks, long
    // enough to be seen, and the screen responsive while each slice decodes.
    static constexpr uint64_t kBytesPerTick = 64 * 1024;

    using Decoder = std::function<void(const Asset&)>;

    // Counts the description as loaded at once and sets the total of everything.
    Loading(const player::Movie& movie, uint64_t descriptionBytes, player::LoaderInfo& info, Decoder decode);

    // Decodes assets in order until at least kBytesPerTick were decoded by this call or none is left.
    void step();
    bool done() const { return next_ == queue_.size(); }

private:
    std::vector<Asset> queue_;
    size_t next_ = 0;
    player::LoaderInfo& info_;
    Decoder decode_;
};

}  // namespace app
