#include "app/screen.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace app {

namespace {

// The bars beside the stage: dark enough to vanish next to it.
constexpr double kBarGrey = 0.1;

// Cairo draws straight into the window's own pixels, and only the rectangles that changed go to
// the display (on X11, shared-memory images). Measured under a virtual X server at 640 × 960
// (bench/window_cpu.sh), this costs a small fraction of the streaming-texture way below, which has
// the renderer (software OpenGL there) upload, copy and present the whole window every frame
// however little changed. SDL would put the window surface on an OpenGL texture as well, and pay
// the same, unless told not to.
class WindowSurfaceOutput : public Output {
public:
    explicit WindowSurfaceOutput(SDL_Window* window) : window_(window) {}

    // Only for windows whose surface holds one pixel per device pixel in a layout that Cairo
    // draws. Asked before the surface is made: a window with a surface takes no renderer.
    static bool suits(SDL_Window* window) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // SDL_FRAMEBUFFER_ACCELERATION still overrides
        int width = 0, height = 0, pixelWidth = 0, pixelHeight = 0;
        SDL_GetWindowSize(window, &width, &height);
        SDL_GetWindowSizeInPixels(window, &pixelWidth, &pixelHeight);
        if (width != pixelWidth || height != pixelHeight) return false;  // a high-density display
        return formatOf(SDL_GetWindowPixelFormat(window)) != CAIRO_FORMAT_INVALID;
    }

    cairo_surface_t* canvas(bool& renewed) override {
        renewed = false;
        SDL_Surface* surface = SDL_GetWindowSurface(window_);  // a new one after each resize
        if (!surface || surface->w <= 0 || surface->h <= 0 || SDL_MUSTLOCK(surface)) return nullptr;
        cairo_format_t format = formatOf(surface->format->format);
        if (format == CAIRO_FORMAT_INVALID) return nullptr;
        if (surface != surface_ || surface->w != width_ || surface->h != height_) {
            canvas_.reset(cairo_image_surface_create_for_data(static_cast<unsigned char*>(surface->pixels),
                                                              format, surface->w, surface->h,
                                                              surface->pitch));
            surface_ = surface;
            width_ = surface->w;
            height_ = surface->h;
            renewed = true;
        }
        return canvas_.get();
    }

    void show(std::span<const SDL_Rect> rects) override {
        cairo_surface_flush(canvas_.get());
        if (rects.empty()) {
            SDL_UpdateWindowSurface(window_);
        } else {
            SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
        }
    }

private:
    // Cairo's pixels are native-endian 32-bit words, as SDL's 8888 formats are.
    static cairo_format_t formatOf(Uint32 sdlFormat) {
        switch (sdlFormat) {
            case SDL_PIXELFORMAT_RGB888:
                return CAIRO_FORMAT_RGB24;
            case SDL_PIXELFORMAT_ARGB8888:
                return CAIRO_FORMAT_ARGB32;
            default:
                return CAIRO_FORMAT_INVALID;
        }
    }

    SDL_Window* window_;
    SDL_Surface* surface_ = nullptr;
    int width_ = 0, height_ = 0;
    CairoSurfaceHandle canvas_;
};

// Cairo draws into an image of the drawable area's size; the changed rectangles go to a
// streaming texture, which the renderer draws over the whole window. Used where the window's
// surface would have fewer pixels than the display (high-density displays).
class TextureOutput : public Output {
public:
    explicit TextureOutput(SDL_Window* window) : renderer_(SDL_CreateRenderer(window, -1, 0)) {
        if (!renderer_)
            throw std::runtime_error(std::string("cannot draw in the window (") + SDL_GetError() + ")");
    }

    cairo_surface_t* canvas(bool& renewed) override {
        renewed = false;
        int width = 0, height = 0;
        SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
        if (width <= 0 || height <= 0) return nullptr;
        if (width != width_ || height != height_ || !texture_) {
            texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STREAMING, width, height));
            // Cairo's ARGB32 is a native-endian 0xAARRGGBB word, the same layout as SDL's ARGB8888.
            image_.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
            width_ = width;
            height_ = height;
            renewed = true;
        }
        return texture_ ? image_.get() : nullptr;
    }

    void show(std::span<const SDL_Rect> rects) override {
        cairo_surface_flush(image_.get());
        const unsigned char* pixels = cairo_image_surface_get_data(image_.get());
        int stride = cairo_image_surface_get_stride(image_.get());
        if (rects.empty()) {
            SDL_UpdateTexture(texture_.get(), nullptr, pixels, stride);
        } else {
            for (const SDL_Rect& given : rects) {
                SDL_Rect r = insideImage(given, width_, height_);
                if (r.w == 0) continue;
                SDL_UpdateTexture(
                    texture_.get(), &r,
                    pixels + static_cast<ptrdiff_t>(r.y) * stride + static_cast<ptrdiff_t>(r.x) * 4, stride);
            }
        }
        // What a renderer presented is gone from its back buffer: the whole window is drawn again.
        SDL_RenderClear(renderer_.get());
        SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, nullptr);
        SDL_RenderPresent(renderer_.get());
    }

private:
    RendererHandle renderer_;
    TextureHandle texture_;
    CairoSurfaceHandle image_;
    int width_ = 0, height_ = 0;
};

// The bars: the whole area but the stage's pixels.
void paintBars(cairo_surface_t* canvas, const Letterbox& box) {
    CairoHandle cr(cairo_create(canvas));
    cairo_set_fill_rule(cr.get(), CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(cr.get(), 0, 0, cairo_image_surface_get_width(canvas),
                    cairo_image_surface_get_height(canvas));
    cairo_rectangle(cr.get(), box.offsetX, box.offsetY, box.width, box.height);
    cairo_set_source_rgb(cr.get(), kBarGrey, kBarGrey, kBarGrey);
    cairo_fill(cr.get());
    cr.reset();
    cairo_surface_flush(canvas);
}

// The stage's pixels of the canvas, as a picture whose origin is the stage's corner. The stage is
// drawn there as into a picture of its own (a screenshot, the damage's scratch): the same
// transform, no clip, nothing past its edges; so a frame drawn whole and one drawn from damage
// are the same pixels, and no copy is made.
CairoSurfaceHandle stagePart(cairo_surface_t* canvas, const Letterbox& box) {
    constexpr int kBytesPerPixel = 4;  // both formats the canvas comes in
    unsigned char* corner = cairo_image_surface_get_data(canvas) +
                            static_cast<ptrdiff_t>(box.offsetY) * cairo_image_surface_get_stride(canvas) +
                            static_cast<ptrdiff_t>(box.offsetX) * kBytesPerPixel;
    return CairoSurfaceHandle(
        cairo_image_surface_create_for_data(corner, cairo_image_surface_get_format(canvas), box.width,
                                            box.height, cairo_image_surface_get_stride(canvas)));
}

}  // namespace

SDL_Rect insideImage(const SDL_Rect& r, int width, int height) {
    // In 64 bits, so that no rectangle overflows on the way.
    long long x0 = std::max<long long>(r.x, 0), y0 = std::max<long long>(r.y, 0);
    long long x1 = std::min<long long>(static_cast<long long>(r.x) + r.w, width);
    long long y1 = std::min<long long>(static_cast<long long>(r.y) + r.h, height);
    if (x1 <= x0 || y1 <= y0) return {0, 0, 0, 0};
    return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
}

Screen::Screen(SDL_Window* window, Way way) : window_(window) {
    if (way == Way::Cheapest && WindowSurfaceOutput::suits(window)) {
        output_ = std::make_unique<WindowSurfaceOutput>(window);
    } else {
        output_ = std::make_unique<TextureOutput>(window);
    }
}

Screen::Drawn Screen::present(render::Renderer& renderer, const player::Stage& stage, bool whole) {
    bool renewed = false;
    cairo_surface_t* canvas = output_->canvas(renewed);
    if (!canvas) return Drawn::Nothing;  // minimised
    whole = whole || renewed;
    int width = cairo_image_surface_get_width(canvas), height = cairo_image_surface_get_height(canvas);
    Letterbox box = Letterbox::fit(width, height, stage.stageWidth(), stage.stageHeight());
    render::Damage damage = renderer.damage(stage, box.scale);
    if (whole) {
        damage.whole = true;
    } else if (damage.none()) {
        return Drawn::Nothing;
    }

    if (whole) paintBars(canvas, box);
    if (box.width > 0 && box.height > 0) {
        CairoSurfaceHandle picture = stagePart(canvas, box);
        CairoHandle cr(cairo_create(picture.get()));
        if (damage.whole) {
            renderer.draw(cr.get(), stage, box.scale);
        } else {
            renderer.draw(cr.get(), stage, box.scale, damage.rects);
        }
        cr.reset();
        cairo_surface_flush(picture.get());
        cairo_surface_mark_dirty(canvas);  // its pixels were written through the other picture
    }

    // What goes to the display: all of it when the bars were painted too (no rectangles).
    shown_.clear();
    if (!damage.whole) {
        for (const render::PixelRect& r : damage.rects)
            shown_.push_back({box.offsetX + r.x0, box.offsetY + r.y0, r.x1 - r.x0, r.y1 - r.y0});
    } else if (!whole) {
        shown_.push_back({box.offsetX, box.offsetY, box.width, box.height});
    }
    output_->show(shown_);
    return damage.whole ? Drawn::Everything : Drawn::Changes;
}

player::Point Screen::toStage(player::Point windowPoint, const player::Stage& stage) const {
    int windowWidth = 0, windowHeight = 0, width = 0, height = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    SDL_GetWindowSizeInPixels(window_, &width, &height);
    if (windowWidth <= 0 || windowHeight <= 0) return {};
    // On a high-density display the drawable area has more pixels than the window has points.
    player::Point device{windowPoint.x * width / windowWidth, windowPoint.y * height / windowHeight};
    return Letterbox::fit(width, height, stage.stageWidth(), stage.stageHeight()).toStage(device);
}

}  // namespace app
