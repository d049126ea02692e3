#pragma once

#include <SDL.h>

#include <memory>
#include <ostream>
#include <span>
#include <vector>

#include "app/letterbox.h"
#include "app/sdl_handles.h"
#include "player/geometry.h"
#include "player/stage.h"
#include "render/renderer.h"

namespace app {

// Where the window's picture is drawn and how it reaches the screen.
class Output {
public:
    virtual ~Output() = default;
    // Pixels the size of the drawable area to draw into, made anew when that size changes
    // (`renewed` then says so); none while the window has no area.
    virtual cairo_surface_t* canvas(bool& renewed) = 0;
    // Shows these rectangles of the canvas, or all of it when there are none.
    virtual void show(std::span<const SDL_Rect> rects) = 0;
};

// The part of `r` inside an image of width × height pixels; empty (all zero) when none.
SDL_Rect insideImage(const SDL_Rect& r, int width, int height);

// The window's picture: Cairo draws the stage at the drawable area's own resolution (so that it
// is sharp on high-density displays) and only what changed since the last frame.
class Screen {
public:
    enum class Way {
        Cheapest,  // the cheaper way to the screen that keeps every pixel of the display: see screen.cpp
        Texture,   // always the streaming texture (what high-density displays get), for tests
    };
    // Throws std::runtime_error when the window can show nothing.
    explicit Screen(SDL_Window* window, Way way = Way::Cheapest);

    enum class Drawn { Nothing, Changes, Everything };
    // Draws and shows what changed since the last call, everything when `whole` (the window was
    // exposed or restored) or when the window's size changed.
    Drawn present(render::Renderer& renderer, const player::Stage& stage, bool whole);

    // From window coordinates (as mouse events give them) to the stage.
    player::Point toStage(player::Point windowPoint, const player::Stage& stage) const;

private:
    SDL_Window* window_;
    std::unique_ptr<Output> output_;
    std::vector<SDL_Rect> shown_;
};

}  // namespace app
