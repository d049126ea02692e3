#pragma once

#include <cstdint>

#include "player/display_object_container.h"

namespace player {

class MovieClip;

// Loading counts of the movie being loaded, in bytes.
struct LoaderInfo {
    uint64_t bytesLoaded = 0;
    uint64_t bytesTotal = 0;
};

// The top of the display list: it holds the main timeline and knows how far the movie has loaded.
class Stage : public DisplayObjectContainer {
public:
    Stage(Player& player, double width, double height)
        : DisplayObjectContainer(DisplayKind::Stage, {player}), width_(width), height_(height) {}

    double stageWidth() const { return width_; }
    double stageHeight() const { return height_; }
    LoaderInfo& loaderInfo() { return loaderInfo_; }
    const LoaderInfo& loaderInfo() const { return loaderInfo_; }
    MovieClip* mainTimeline();
    const MovieClip* mainTimeline() const;

private:
    double width_, height_;
    LoaderInfo loaderInfo_;
};

}  // namespace player
