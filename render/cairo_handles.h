/*
 * Wraps Cairo surfaces, patterns, paths, contexts and font options in unique_ptr handles whose
 * deleters call the matching Cairo destroy function, so each object is released once, when its
 * handle is destroyed or reset.
 */
#pragma once

// Owning handles for the Cairo objects the renderer keeps between frames.

#include <cairo.h>

#include <memory>

namespace render {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct PatternDeleter {
    void operator()(cairo_pattern_t* p) const { cairo_pattern_destroy(p); }
};
struct PathDeleter {
    // cairo_path_destroy is the release for paths copied out of a context.
    void operator()(cairo_path_t* p) const { cairo_path_destroy(p); }
};
struct ContextDeleter {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
struct FontOptionsDeleter {
    void operator()(cairo_font_options_t* o) const { cairo_font_options_destroy(o); }
};

using SurfaceHandle = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using PatternHandle = std::unique_ptr<cairo_pattern_t, PatternDeleter>;
using PathHandle = std::unique_ptr<cairo_path_t, PathDeleter>;
using ContextHandle = std::unique_ptr<cairo_t, ContextDeleter>;
using FontOptionsHandle = std::unique_ptr<cairo_font_options_t, FontOptionsDeleter>;

}  // namespace render
