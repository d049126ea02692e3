#pragma once

#include <SDL.h>
#include <cairo.h>

#include <memory>

namespace app {

// Owners of SDL and Cairo objects, freed with their library's own function.
template <class T, void (*Free)(T*)>
struct FreeWith {
    void operator()(T* p) const { Free(p); }
};
using WindowHandle = std::unique_ptr<SDL_Window, FreeWith<SDL_Window, SDL_DestroyWindow>>;
using RendererHandle = std::unique_ptr<SDL_Renderer, FreeWith<SDL_Renderer, SDL_DestroyRenderer>>;
using TextureHandle = std::unique_ptr<SDL_Texture, FreeWith<SDL_Texture, SDL_DestroyTexture>>;
using CairoSurfaceHandle = std::unique_ptr<cairo_surface_t, FreeWith<cairo_surface_t, cairo_surface_destroy>>;
using CairoHandle = std::unique_ptr<cairo_t, FreeWith<cairo_t, cairo_destroy>>;

}  // namespace app
