#pragma once

#include "player/movie_clip.h"

namespace pordalvenque_fla {

// The end panel: frame 1 in time, frame 2 too late. It never plays by itself.
class S_89 : public player::MovieClip {
public:
    explicit S_89(const player::Creation& creation) : MovieClip(creation) {
        addFrameScript({{0, HANDLER(frame1)}});
    }
    void frame1() { stop(); }
};

}  // namespace pordalvenque_fla
