/*
 * Runs the wall's placement game. Each frame script stores the stage centre of the current target
 * cell. An enter-frame check, installed on frame 1, advances the wall by one frame once the block
 * rests in that cell free of the hook, then puts the block back at its start. Frame 16 ends the
 * game by showing the root's end panel with a result chosen by the clock.
 */
#include "game/s_72.h"

namespace pordalvenque_fla {

using player::Event;
using player::Value;

S_72::S_72(const player::Creation& creation) : MovieClip(creation) {
    declareField("coordenadax", coordenadax);
    declareField("coordenaday", coordenaday);
    addFrameScript({{0, HANDLER(frame1)},
                    {1, HANDLER(frame2)},
                    {2, HANDLER(frame3)},
                    {3, HANDLER(frame4)},
                    {4, HANDLER(frame5)},
                    {5, HANDLER(frame6)},
                    {6, HANDLER(frame7)},
                    {7, HANDLER(frame8)},
                    {8, HANDLER(frame9)},
                    {9, HANDLER(frame10)},
                    {10, HANDLER(frame11)},
                    {11, HANDLER(frame12)},
                    {12, HANDLER(frame13)},
                    {13, HANDLER(frame14)},
                    {14, HANDLER(frame15)},
                    {15, HANDLER(frame16)}});
}

// The placement check: the block's reference point strictly inside the 20 × 100 window around
// the target, and the hook bar not touching it. The first failing test ends the check.
void S_72::controlestiva(Event&) {
    // Each test reads the block again through root() and a name lookup, and either throws if the
    // wall is off the stage or nothing is named caja. For frame 1 (25, 455), x must lie strictly
    // between 15 and 35, and y strictly between 405 and 505.
    Value x = root()["caja"].x();
    if (!player::lessThan(x, player::add(coordenadax, 10))) return;
    x = root()["caja"].x();
    if (!(x.number() > player::toNumber(coordenadax) - 10)) return;
    Value y = root()["caja"].y();
    if (!(y.number() > player::toNumber(coordenaday) - 50)) return;
    y = root()["caja"].y();
    if (!player::lessThan(y, player::add(coordenaday, 50))) return;
    // The check passes only when touching is false. A block still overlapping the hook bar's stage
    // bounds never counts, even if it is inside the window.
    bool touching = root()["pendulo"]["bola"].hitTestObject(root()["caja"]);
    if (!player::looseEquals(touching, false)) return;

    // The next frame holds the following cell's target. The block is moved back to 280, 450 for
    // the next placement.
    gotoAndStop(currentFrame() + 1);
    root()["caja"].setX(280);
    root()["caja"].setY(450);
}

void S_72::frame1() {
    stop();
    // Targets go row by row: x is 25, 75, 125 across, and y starts at 455 and rises by 50 per row.
    // That gives 15 cells on frames 1 to 15, with frame 16 reached after the last one.
    coordenadax = 25;
    coordenaday = 455;
    addEventListener(Event::ENTER_FRAME, HANDLER(controlestiva));
}

void S_72::frame2() {
    coordenadax = 75;
    coordenaday = 455;
}
void S_72::frame3() {
    coordenadax = 125;
    coordenaday = 455;
}
void S_72::frame4() {
    coordenadax = 25;
    coordenaday = 405;
}
void S_72::frame5() {
    coordenadax = 75;
    coordenaday = 405;
}
void S_72::frame6() {
    coordenadax = 125;
    coordenaday = 405;
}
void S_72::frame7() {
    coordenadax = 25;
    coordenaday = 355;
}
void S_72::frame8() {
    coordenadax = 75;
    coordenaday = 355;
}
void S_72::frame9() {
    coordenadax = 125;
    coordenaday = 355;
}
void S_72::frame10() {
    coordenadax = 25;
    coordenaday = 305;
}
void S_72::frame11() {
    coordenadax = 75;
    coordenaday = 305;
}
void S_72::frame12() {
    coordenadax = 125;
    coordenaday = 305;
}
void S_72::frame13() {
    coordenadax = 25;
    coordenaday = 255;
}
void S_72::frame14() {
    coordenadax = 75;
    coordenaday = 255;
}
void S_72::frame15() {
    coordenadax = 125;
    coordenaday = 255;
}

// The finished wall: the end panel comes up with the message the clock earned.
void S_72::frame16() {
    // contador is the main timeline's seconds clock. A value of 199 gives frame 1 of the panel,
    // and a value of 200 or more gives frame 2. The panel is moved to 160, 480 in either case.
    bool inTime = player::lessThan(root().get("contador"), 200);
    root()["panelfinal"].setX(160);
    root()["panelfinal"].setY(480);
    root().child<player::MovieClip>("panelfinal").gotoAndStop(inTime ? 1 : 2);
}

}  // namespace pordalvenque_fla
