/*
 * Moves the block each frame by three independent tests: fall, follow the hook, and step back up
 * from below the floor. It also lets the release button push the block down 60 pixels while the
 * hook bar touches it. Every position is read again through root() by name.
 */
#include "game/s_74.h"

#include "player/math.h"

namespace pordalvenque_fla {

using player::Event;
using player::Math;
using player::MouseEvent;
using player::Value;

S_74::S_74(const player::Creation& creation) : MovieClip(creation) { addFrameScript({{0, HANDLER(frame1)}}); }

void S_74::frame1() {
    addEventListener(Event::ENTER_FRAME, HANDLER(controlcaida));
    root()["bSoltar"].addEventListener(MouseEvent::MOUSE_DOWN, HANDLER(fsoltar));
}

// Three separate tests each frame: fall, carry, floor. Every name is looked up again.
void S_74::controlcaida(Event&) {
    if (y() < 475) {
        if (player::looseEquals(root()["pendulo"]["bola"].hitTestObject(*this), false)) {
            setY(player::toNumber(player::add(y(), 5)));
        }
    }
    if (player::looseEquals(root()["pendulo"]["bola"].hitTestObject(*this), true)) {
        // While the block is held, it sits on the swing's arc. x is the pivot's x minus
        // 200·sin(a), and y is the pivot's y plus 225·cos(a). For example, a = 0 puts it straight
        // under the pivot, 225 pixels lower.
        double pivotX = player::toNumber(root()["pendulo"].x());
        double angle = player::toNumber(root().get("a"));
        setX(pivotX + Math::sin(angle) * -200);
        Value pivotY = root()["pendulo"].y();
        angle = player::toNumber(root().get("a"));
        setY(player::toNumber(player::add(pivotY, Math::cos(angle) * 225)));
    }
    if (y() > 480) setY(y() - 5);
}

void S_74::fsoltar(MouseEvent&) {
    if (player::looseEquals(root()["pendulo"]["bola"].hitTestObject(*this), true)) {
        setY(player::toNumber(player::add(y(), 60)));
    }
}

}  // namespace pordalvenque_fla
