#pragma once

// A tiny movie built in the test, played and drawn: symbols go in, placements go on the main
// timeline's first frame, and draw() returns the picture as pixels to probe.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "player/class_registry.h"
#include "player/movie.h"
#include "player/player.h"
#include "render/cairo_handles.h"
#include "render/renderer.h"

namespace render::test {

struct Pixel {
    int r = 0, g = 0, b = 0, a = 0;
};

// A drawn ARGB image; pixels read back unpremultiplied.
class Image {
public:
    explicit Image(SurfaceHandle surface) : surface_(std::move(surface)) {}
    int width() const { return cairo_image_surface_get_width(surface_.get()); }
    int height() const { return cairo_image_surface_get_height(surface_.get()); }
    Pixel at(int x, int y) const;
    // The smallest rectangle of pixels whose red channel exceeds `threshold` (light ink on a
    // dark background); empty when there is none. xMax and yMax are exclusive pixel edges.
    player::Rect inkBounds(int threshold = 128) const;
    // The first pixel where two images of one size differ, as "x,y", or "" when none does.
    std::string firstDifference(const Image& other) const;
    cairo_surface_t* surface() const { return surface_.get(); }

private:
    SurfaceHandle surface_;
};

// Bytes of a file of the source tree, kept for the whole test run (a movie holds spans of them).
std::span<const uint8_t> sourceFile(const std::string& relativePath);

inline constexpr const char* kArialBold = "fonts/LiberationSans-Bold.ttf";
inline constexpr const char* kBalloon = "fonts/ComicNeue-Bold.otf";
inline constexpr const char* kGear = "art/gear.png";

player::Color rgb(uint8_t r, uint8_t g, uint8_t b, double alpha = 1);
player::Fill solid(player::Color c);
player::ShapeDef rectangle(double x0, double y0, double x1, double y1, player::Color c);
player::TextFormat arialBold(double size, player::Color color = rgb(255, 255, 255));

class Scene {
public:
    Scene(double width = 100, double height = 100, player::Color background = rgb(255, 255, 255));

    // Adds a symbol and returns its number.
    int add(player::SymbolDef def, std::optional<player::Rect> bounds = std::nullopt);
    // Places a symbol on the main timeline's first frame. The reference is good until the next place().
    player::Placement& place(int symbol, int depth, double x = 0, double y = 0);
    // The two shipped fonts as "Arial" bold and "Balloon Bd BT", and the gear picture, as assets.
    void addFonts();
    void addGear();

    // Starts the player and decodes every asset.
    player::Player& play();
    // Throws std::runtime_error when drawing leaves the context in error.
    Image draw(double scale = 1);
    player::Stage& stage() { return player_->stage(); }
    template <class T>
    T& object(int depth) const;

    player::Movie movie;
    std::unique_ptr<Renderer> renderer;

private:
    player::Timeline& mainTimeline();

    player::ClassRegistry classes_;
    std::unique_ptr<player::Player> player_;
    int nextSymbol_ = 1000;
    uint32_t nextPlacement_ = 1;
};

template <class T>
T& Scene::object(int depth) const {
    return dynamic_cast<T&>(*player_->stage().mainTimeline()->childAtDepth(depth));
}

}  // namespace render::test
