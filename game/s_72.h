#pragma once

#include "player/movie_clip.h"

namespace pordalvenque_fla {

// The wall: frame k shows k - 1 laid blocks and marks cell k - 1, whose centre is the target.
class S_72 : public player::MovieClip {
public:
    player::Value coordenadax;  // target cell's centre on the stage
    player::Value coordenaday;

    explicit S_72(const player::Creation& creation);

    void controlestiva(player::Event& e);

    void frame1();
    void frame2();
    void frame3();
    void frame4();
    void frame5();
    void frame6();
    void frame7();
    void frame8();
    void frame9();
    void frame10();
    void frame11();
    void frame12();
    void frame13();
    void frame14();
    void frame15();
    void frame16();
};

}  // namespace pordalvenque_fla
