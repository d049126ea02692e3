#pragma once

#include "player/movie_clip.h"

namespace pordalvenque_fla {

// The block: it falls to the ground, hangs from the hook while the hook bar touches it, and
// "SOLTAR" pushes it off.
class S_74 : public player::MovieClip {
public:
    explicit S_74(const player::Creation& creation);

    void controlcaida(player::Event& e);
    void fsoltar(player::MouseEvent& e);

    void frame1();
};

}  // namespace pordalvenque_fla
