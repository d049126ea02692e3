#include "game/main_timeline.h"

#include <string>

#include "player/math.h"
#include "player/stage.h"
#include "player/value.h"

namespace pordalvenque_fla {

using player::Math;
using player::numberToText;
using player::toNumber;

MainTimeline::MainTimeline(const player::Creation& creation) : MovieClip(creation) {
    declareField("angular", angular);
    declareField("a0", a0);
    declareField("g", g);
    declareField("r", r);
    declareField("t", t);
    declareField("oscilar", oscilar);
    declareField("a", a);
    declareField("zz", zz);
    declareField("evento", evento);
    declareField("intervalo", intervalo);
    declareField("i", i);
    declareField("intervalo2", intervalo2);
    declareField("contador", contador);

    declareInstance("empezarjuego", empezarjuego);
    declareInstance("bArriba", bArriba);
    declareInstance("bAbajo", bAbajo);
    declareInstance("bDerecha", bDerecha);
    declareInstance("bIzquierda", bIzquierda);
    declareInstance("bSoltar", bSoltar);
    declareInstance("reiniciar", reiniciar);
    declareInstance("caja_contador", caja_contador);
    declareInstance("pendulo", pendulo);
    declareInstance("maquinaria", maquinaria);
    declareInstance("sombra", sombra);
    declareInstance("caja", caja);
    declareInstance("muro", muro);
    declareInstance("controles", controles);
    declareInstance("panelfinal", panelfinal);
    for (size_t n = 0; n < gota.size(); ++n) declareInstance("gota" + std::to_string(n), gota[n]);

    addFrameScript(
        {{0, HANDLER(frame1)}, {137, HANDLER(frame138)}, {299, HANDLER(frame300)}, {300, HANDLER(frame301)}});
}

// Loading frame: wait here until the whole movie is in memory.
void MainTimeline::frame1() {
    stop();
    addEventListener(Event::ENTER_FRAME, HANDLER(loading));
}

void MainTimeline::loading(Event&) {
    uint64_t loaded = stage().loaderInfo().bytesLoaded;
    uint64_t total = stage().loaderInfo().bytesTotal;
    if (loaded < total) return;
    removeEventListener(Event::ENTER_FRAME, HANDLER(loading));
    play();
}

void MainTimeline::frame138() {}

// Title screen: wait for "JUGAR".
void MainTimeline::frame300() {
    stop();
    empezarjuego->addEventListener(MouseEvent::CLICK, HANDLER(empezadorjuego));
}

void MainTimeline::empezadorjuego(MouseEvent&) { nextFrame(); }

// Game screen set-up: the state, the shadow's size, the listeners and the two intervals.
void MainTimeline::frame301() {
    stop();
    angular = 30;
    a0 = toNumber(angular) / 180 * Math::PI;
    g = 9.8;
    r = 200;
    t = 24;
    oscilar = 0;
    a = 0;
    zz = 0;
    sombra->setScaleX(pendulo->y() / 240);
    sombra->setScaleY(pendulo->y() / 240);
    addEventListener(Event::ENTER_FRAME, HANDLER(control));
    evento = 0;
    bArriba->addEventListener(MouseEvent::MOUSE_DOWN, HANDLER(moverArriba));
    bAbajo->addEventListener(MouseEvent::MOUSE_DOWN, HANDLER(moverAbajo));
    bDerecha->addEventListener(MouseEvent::MOUSE_DOWN, HANDLER(moverDerecha));
    bIzquierda->addEventListener(MouseEvent::MOUSE_DOWN, HANDLER(moverIzquierda));
    bArriba->addEventListener(MouseEvent::MOUSE_UP, HANDLER(pararmovimiento));
    bAbajo->addEventListener(MouseEvent::MOUSE_UP, HANDLER(pararmovimiento));
    bDerecha->addEventListener(MouseEvent::MOUSE_UP, HANDLER(pararmovimiento));
    bIzquierda->addEventListener(MouseEvent::MOUSE_UP, HANDLER(pararmovimiento));
    addEventListener(Event::ENTER_FRAME, HANDLER(mi_funcion));
    i = 0;
    intervalo = setInterval(HANDLER(precipitacion), 200);
    contador = 0;
    intervalo2 = setInterval(HANDLER(suma), 1000);
    reiniciar->addEventListener(MouseEvent::CLICK, HANDLER(reiniciador));
}

// The pad latches a direction; a release over any of its four buttons clears it.
void MainTimeline::moverArriba(MouseEvent&) { evento = 38; }
void MainTimeline::moverAbajo(MouseEvent&) { evento = 40; }
void MainTimeline::moverDerecha(MouseEvent&) { evento = 39; }
void MainTimeline::moverIzquierda(MouseEvent&) { evento = 37; }
void MainTimeline::pararmovimiento(MouseEvent&) { evento = 0; }

// Each frame, after `control`: the latched direction moves the crane 5 pixels. A sideways move
// starts the swing, or renews its amplitude; the phase restarts only from rest.
void MainTimeline::mi_funcion(Event&) {
    if (evento == 39) {
        if (pendulo->x() < 320) pendulo->setX(pendulo->x() + 5);
        if (player::looseEquals(angular, 30)) t = 72;
        oscilar = 1;
        angular = 28;
        a0 = toNumber(angular) / 180 * Math::PI;
    }
    if (evento == 37) {
        if (pendulo->x() > 0) pendulo->setX(pendulo->x() - 5);
        if (player::looseEquals(angular, 30)) t = 24;
        oscilar = 1;
        angular = 28;
        a0 = toNumber(angular) / 180 * Math::PI;
    }
    if (evento == 40 && pendulo->y() < 240) {
        pendulo->setY(pendulo->y() + 5);
        maquinaria->setY(pendulo->y() - 15);
        sombra->setScaleX(pendulo->y() / 240);
        sombra->setScaleY(pendulo->y() / 240);
    }
    if (evento == 38) {
        if (pendulo->y() > 15) {
            pendulo->setY(pendulo->y() - 5);
            maquinaria->setY(pendulo->y() - 15);
        }
        sombra->setScaleX(pendulo->y() / 240);
        sombra->setScaleY(pendulo->y() / 240);
    }
}

// Each frame, first: the hook's swing. The read-out shows the angle of the previous frame; the
// amplitude drops 2 degrees every 48 swinging frames until the swing stops.
void MainTimeline::control(Event&) {
    if (!player::looseEquals(oscilar, 1)) return;
    controles->child<TextField>("caja_valorangulo")
        .setText(numberToText(Math::floor(toNumber(a) * 18000 / Math::PI + 0.5) / 100));
    if (player::looseEquals(zz, 48) && player::greaterThan(angular, 0)) {
        angular = toNumber(angular) - 2;
        a0 = toNumber(angular) / 180 * Math::PI;
        zz = 0;
        if (player::looseEquals(angular, 0)) {
            oscilar = 0;
            angular = 30;
        }
    }
    a = toNumber(a0) * Math::cos(toNumber(t) / 48 / Math::sqrt(toNumber(g) / toNumber(r)));
    t = player::add(t, 1);
    zz = player::add(zz, 1);
    pendulo->setRotation(toNumber(a) * 180 / Math::PI);
    sombra->setX(pendulo->x() + Math::sin(toNumber(a)) * -200);
    sombra->setScaleX(pendulo->y() / 240);
    sombra->setScaleY(pendulo->y() / 240);
}

// Every 200 ms: the next of the drops gota0 to gota29 falls again at a random place. The drop is
// looked up by name at every step.
void MainTimeline::precipitacion() {
    auto drop = [this]() -> MovieClip& { return child<MovieClip>("gota" + numberToText(i)); };
    drop().gotoAndPlay(1);
    drop().setX(std::trunc(math().random() * 320));
    drop().setY(std::trunc(math().random() * 480));
    drop().setY(drop().y() + 180);
    if (drop().y() >= 180) {
        if (drop().y() < 280) {
            drop().setScaleX(0.3);
            drop().setScaleY(0.3);
        }
    }
    if (drop().y() >= 280) {
        if (drop().y() < 380) {
            drop().setScaleX(0.6);
            drop().setScaleY(0.6);
        }
    }
    double next = i + 1;
    i = next == 30 ? 0 : next;
}

// Every second: the clock.
void MainTimeline::suma() {
    contador = toNumber(contador) + 1;
    caja_contador->setText(player::toText(contador));
}

// "Reiniciar": the clock, the wall and the end panel start again; nothing else does.
void MainTimeline::reiniciador(MouseEvent&) {
    contador = 0;
    muro->gotoAndStop(1);
    panelfinal->setX(-180);
    panelfinal->setY(480);
}

}  // namespace pordalvenque_fla
