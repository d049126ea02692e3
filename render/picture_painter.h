#pragma once

#include <cairo.h>

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "player/movie.h"
#include "render/cairo_handles.h"

namespace render {

// Draws pictures without smoothing. A picture drawn upright at a size it had before is copied
// from a surface already scaled to that size, so a frame does not resample it.
class PicturePainter {
public:
    // Throws std::runtime_error when the bytes are not a PNG.
    void decode(const std::string& asset, std::span<const uint8_t> png);
    bool isDecoded(const std::string& asset) const { return pictures_.count(asset) > 0; }

    // Draws the picture into its rectangle in the current coordinates; nothing until decoded.
    void paint(cairo_t* cr, const player::PictureDef& picture, double alpha);

private:
    struct Scaled {
        int width = 0, height = 0;
        uint64_t lastUse = 0;
        SurfaceHandle surface;
    };
    struct Picture {
        SurfaceHandle image;
        int width = 0, height = 0;
        std::vector<Scaled> scaled;
    };
    cairo_surface_t* scaledTo(Picture& picture, int width, int height);

    std::map<std::string, Picture, std::less<>> pictures_;
    uint64_t uses_ = 0;
};

}  // namespace render
