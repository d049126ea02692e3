#pragma once

#include "player/movie_clip.h"

namespace pordalvenque_fla {

// The logo's tagline: fades in once, then repeats its frames 76 to 125 (the shine).
class S_22 : public player::MovieClip {
public:
    explicit S_22(const player::Creation& creation) : MovieClip(creation) {
        addFrameScript({{124, HANDLER(frame125)}});
    }
    void frame125() { gotoAndPlay(76); }
};

}  // namespace pordalvenque_fla
