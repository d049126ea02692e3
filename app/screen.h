#pragma once

#include <SDL.h>

#include "app/letterbox.h"
#include "app/sdl_handles.h"
#include "player/geometry.h"
#include "player/stage.h"
#include "render/renderer.h"

namespace app {

// The window's picture: Cairo draws the stage into an image the size of the drawable area (so
// it is sharp on high-density displays), which goes to the window through a streaming texture.
class Screen {
public:
    Screen(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {}

    void present(render::Renderer& renderer, const player::Stage& stage);

    // From window coordinates (as mouse events give them) to the stage.
    player::Point toStage(player::Point windowPoint, const player::Stage& stage) const;

private:
    void fitTo(int width, int height);

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    TextureHandle texture_;
    CairoSurfaceHandle image_;
    int width_ = 0, height_ = 0;
};

}  // namespace app
