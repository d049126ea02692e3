/*
 * Implements the test Scene and its helpers. Symbols go into the movie under numbers counting up
 * from 1000, and placements go into frame one of symbol 0's timeline. play() sorts the placements
 * by depth, starts a player and builds a renderer that decodes every asset. draw() plays first
 * when needed, renders the stage onto a new ARGB surface sized for the scale, and wraps it as an
 * Image whose pixels read back unpremultiplied. sourceFile caches file bytes for the whole run,
 * because the movie keeps spans into them.
 */
#include "scene.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <vector>

#include "tests/pixels.h"

namespace render::test {

Pixel Image::at(int x, int y) const {
    // Flushing makes pending drawing reach the memory read below.
    cairo_surface_flush(surface_.get());
    const unsigned char* data = cairo_image_surface_get_data(surface_.get());
    int stride = cairo_image_surface_get_stride(surface_.get());
    // Each ARGB32 pixel is one native-endian 32-bit word with alpha in the top byte, so shifts
    // give the channels whatever the byte order.
    uint32_t argb = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
    Pixel p{static_cast<int>((argb >> 16) & 0xff), static_cast<int>((argb >> 8) & 0xff),
            static_cast<int>(argb & 0xff), static_cast<int>(argb >> 24)};
    // Cairo stores colour multiplied by alpha, and dividing undoes that: red 64 at alpha 128 reads
    // 64 × 255 / 128 = 127. Alpha 0 is left alone, since it has nothing to divide by.
    if (p.a > 0 && p.a < 255) {
        p.r = p.r * 255 / p.a;
        p.g = p.g * 255 / p.a;
        p.b = p.b * 255 / p.a;
    }
    return p;
}

player::Rect Image::inkBounds(int threshold) const {
    player::Rect r;
    for (int y = 0; y < height(); ++y) {
        for (int x = 0; x < width(); ++x) {
            // Each pixel brighter than the threshold widens the result by its 1 by 1 square.
            if (at(x, y).r > threshold) r.include(player::Rect::of(x, y, x + 1, y + 1));
        }
    }
    return r;
}

std::string Image::firstDifference(const Image& other) const {
    return test_pixels::firstDifference(surface_.get(), other.surface_.get());
}

std::span<const uint8_t> sourceFile(const std::string& relativePath) {
    static std::map<std::string, std::vector<uint8_t>> files;
    // try_emplace adds an empty entry only on the first request for a path. Later calls return the
    // same vector, and since std::map nodes never move, earlier spans stay valid.
    auto [it, added] = files.try_emplace(relativePath);
    if (added) {
        std::ifstream in(std::string(SOURCE_DIR) + "/content/" + relativePath, std::ios::binary);
        // A file that cannot be opened throws, with the path in the message.
        if (!in) throw std::runtime_error("cannot read " + relativePath);
        it->second.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return it->second;
}

player::Color rgb(uint8_t r, uint8_t g, uint8_t b, double alpha) { return {r, g, b, alpha}; }

player::Fill solid(player::Color c) {
    player::Fill f;
    f.kind = player::Fill::Kind::Solid;
    f.color = c;
    return f;
}

player::ShapeDef rectangle(double x0, double y0, double x1, double y1, player::Color c) {
    // Traces move, horizontal, vertical, horizontal, close. std::to_string writes six decimals, so
    // coordinates are read to a millionth.
    auto path = player::Path::parse("M " + std::to_string(x0) + " " + std::to_string(y0) + " H " +
                                    std::to_string(x1) + " V " + std::to_string(y1) + " H " +
                                    std::to_string(x0) + " Z");
    return player::ShapeDef{{player::ShapeElement{path, solid(c), std::nullopt}}};
}

player::TextFormat arialBold(double size, player::Color color) {
    player::TextFormat f;
    f.font = "Arial";
    f.bold = true;
    f.size = size;
    f.color = color;
    return f;
}

Scene::Scene(double width, double height, player::Color background) {
    movie.width = width;
    movie.height = height;
    movie.background = background;
    // Symbol 0 is the main timeline: a clip with one empty frame that place() appends to.
    movie.symbols[0] = player::Symbol{0, player::ClipDef{player::Timeline{{player::Frame{}}}}, std::nullopt};
}

player::Timeline& Scene::mainTimeline() { return std::get<player::ClipDef>(movie.symbols[0].def).timeline; }

int Scene::add(player::SymbolDef def, std::optional<player::Rect> bounds) {
    int id = nextSymbol_++;
    movie.symbols[id] = player::Symbol{id, std::move(def), bounds};
    return id;
}

player::Placement& Scene::place(int symbol, int depth, double x, double y) {
    auto& objects = mainTimeline().frames.front().objects;
    player::Placement p;
    p.depth = depth;
    p.symbol = symbol;
    p.transform.x = x;
    p.transform.y = y;
    p.id = nextPlacement_++;
    objects.push_back(p);
    return objects.back();
}

void Scene::addFonts() {
    movie.fonts = {{"Arial", true, kArialBold}, {"Balloon Bd BT", false, kBalloon}};
    movie.assets[kArialBold] = sourceFile(kArialBold);
    movie.assets[kBalloon] = sourceFile(kBalloon);
}

void Scene::addGear() { movie.assets[kGear] = sourceFile(kGear); }

player::Player& Scene::play() {
    auto& objects = mainTimeline().frames.front().objects;
    // Tests may place objects in any order, so they are put in depth order before the player reads
    // the frame.
    std::sort(objects.begin(), objects.end(), [](const auto& a, const auto& b) { return a.depth < b.depth; });
    // Each call builds a new player, renderer and decoded assets from the movie as it stands now.
    player_ = std::make_unique<player::Player>(movie, classes_, player::Player::Options{});
    player_->start();
    renderer = std::make_unique<Renderer>(movie);
    for (const auto& [path, bytes] : movie.assets) renderer->decode(path);
    return *player_;
}

Image Scene::draw(double scale) {
    if (!player_) play();
    // ceil keeps the pixel count whole and never short: a 50-unit side at scale 1.5 gives 75
    // pixels, and at scale 1.25 gives 63.
    int w = static_cast<int>(std::ceil(movie.width * scale)),
        h = static_cast<int>(std::ceil(movie.height * scale));
    SurfaceHandle surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    ContextHandle cr(cairo_create(surface.get()));
    renderer->draw(cr.get(), player_->stage(), scale);
    // A context in error draws nothing more, so every later object of the frame would be lost.
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(std::string("drawing left the context in error: ") +
                                 cairo_status_to_string(cairo_status(cr.get())));
    return Image(std::move(surface));
}

}  // namespace render::test
