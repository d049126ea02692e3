#pragma once

#include <cairo.h>

#include <memory>
#include <optional>
#include <span>
#include <string>

#include "player/geometry.h"
#include "player/movie.h"
#include "player/stage.h"
#include "render/damage.h"

namespace render {

struct Link {
    std::string url;
    std::string target;
};

// Draws a stage's display list with Cairo (shapes, pictures) and FreeType + HarfBuzz (text).
// It reads the display list and never changes it.
class Renderer {
public:
    explicit Renderer(const player::Movie& movie);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Decodes one picture or font of the movie from memory (a key of Movie::assets); other
    // assets are ignored. Until its picture is decoded, a picture draws as nothing.
    void decode(const std::string& assetPath);
    bool isDecoded(const std::string& assetPath) const;

    // Draws the stage, background included, into `cr` with one stage pixel spanning `scale`
    // device pixels from the current origin. A picture of stagePixels(stage, scale) at that
    // origin holds exactly the stage (see render/stage_pixels.h).
    void draw(cairo_t* cr, const player::Stage& stage, double scale);
    // The same, inside `rects` only (device pixels from the current origin); what lies outside
    // them is left as it is. Objects that lie outside all of them are not even visited.
    void draw(cairo_t* cr, const player::Stage& stage, double scale, std::span<const PixelRect> rects);

    // What looks different since the last call, at `scale`: see DamageTracker. Decoding a
    // picture or a font makes the next damage whole.
    Damage damage(const player::Stage& stage, double scale);

    // The hyperlink of a text field under a stage point, if any.
    std::optional<Link> linkAt(const player::Stage& stage, player::Point p);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Draws the stage at `scale` into an image of stagePixels(stage, scale) and writes it as a PNG
// file. Throws std::runtime_error when the file cannot be written.
void writePng(Renderer& renderer, const player::Stage& stage, double scale, const std::string& path);

}  // namespace render
