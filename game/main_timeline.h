#pragma once

#include <array>
#include <cmath>

#include "player/movie_clip.h"
#include "player/simple_button.h"
#include "player/text_field.h"

namespace pordalvenque_fla {

using player::Event;
using player::MouseEvent;
using player::MovieClip;
using player::SimpleButton;
using player::TextField;
using player::Value;

// The movie's main timeline: the game's state, the flow of screens, and every handler of the
// game screen.
class MainTimeline : public MovieClip {
public:
    // Game state. Fields of any value start unset; the two number fields start as not-a-number.
    Value angular;        // swing amplitude in degrees; 30 marks the hook at rest
    Value a0;             // the amplitude in radians
    Value g;              // gravity constant of the swing's law
    Value r;              // pendulum length of the swing's law, pixels
    Value t;              // swing phase, frames
    Value oscilar;        // 1 while the hook swings
    Value a;              // swing angle, radians
    Value zz;             // swinging frames since the last damping step
    double evento = NAN;  // latched pad direction: 37 left, 38 up, 39 right, 40 down, 0 none
    Value intervalo;      // id of the rain interval
    double i = NAN;       // next rain drop, 0 to 29
    Value intervalo2;     // id of the clock interval
    Value contador;       // seconds since set-up or the last restart

    // Named instances of the main timeline, filled as the timeline places them.
    SimpleButton* empezarjuego = nullptr;
    SimpleButton* bArriba = nullptr;
    SimpleButton* bAbajo = nullptr;
    SimpleButton* bDerecha = nullptr;
    SimpleButton* bIzquierda = nullptr;
    SimpleButton* bSoltar = nullptr;
    SimpleButton* reiniciar = nullptr;
    TextField* caja_contador = nullptr;
    MovieClip* pendulo = nullptr;
    MovieClip* maquinaria = nullptr;
    MovieClip* sombra = nullptr;
    MovieClip* caja = nullptr;
    MovieClip* muro = nullptr;
    MovieClip* controles = nullptr;
    MovieClip* panelfinal = nullptr;
    std::array<MovieClip*, 40> gota{};  // gota0 to gota39

    explicit MainTimeline(const player::Creation& creation);

    void loading(Event& e);
    void empezadorjuego(MouseEvent& e);
    void control(Event& e);
    void moverArriba(MouseEvent& e);
    void moverAbajo(MouseEvent& e);
    void moverDerecha(MouseEvent& e);
    void moverIzquierda(MouseEvent& e);
    void pararmovimiento(MouseEvent& e);
    void mi_funcion(Event& e);
    void precipitacion();
    void suma();
    void reiniciador(MouseEvent& e);

    void frame1();
    void frame138();
    void frame300();
    void frame301();
};

}  // namespace pordalvenque_fla
