#include "app/screen.h"

namespace app {

namespace {

// The bars beside the stage: dark enough to vanish next to it.
constexpr double kBarGrey = 0.1;

}  // namespace

void Screen::fitTo(int width, int height) {
    if (width == width_ && height == height_ && texture_) return;
    texture_.reset(
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height));
    // Cairo's ARGB32 is a native-endian 0xAARRGGBB word, the same layout as SDL's ARGB8888.
    image_.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    width_ = width;
    height_ = height;
}

void Screen::present(render::Renderer& renderer, const player::Stage& stage) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    if (width <= 0 || height <= 0) return;  // minimised
    fitTo(width, height);
    if (!texture_) return;

    Letterbox box = Letterbox::fit(width, height, stage.stageWidth(), stage.stageHeight());
    CairoHandle cr(cairo_create(image_.get()));
    cairo_set_source_rgb(cr.get(), kBarGrey, kBarGrey, kBarGrey);
    cairo_paint(cr.get());
    cairo_translate(cr.get(), box.offsetX, box.offsetY);
    cairo_rectangle(cr.get(), 0, 0, stage.stageWidth() * box.scale, stage.stageHeight() * box.scale);
    cairo_clip(cr.get());
    renderer.draw(cr.get(), stage, box.scale);
    cr.reset();
    cairo_surface_flush(image_.get());

    SDL_UpdateTexture(texture_.get(), nullptr, cairo_image_surface_get_data(image_.get()),
                      cairo_image_surface_get_stride(image_.get()));
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_.get(), nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

player::Point Screen::toStage(player::Point windowPoint, const player::Stage& stage) const {
    int windowWidth = 0, windowHeight = 0, width = 0, height = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    if (windowWidth <= 0 || windowHeight <= 0) return {};
    // On a high-density display the drawable area has more pixels than the window has points.
    player::Point device{windowPoint.x * width / windowWidth, windowPoint.y * height / windowHeight};
    return Letterbox::fit(width, height, stage.stageWidth(), stage.stageHeight()).toStage(device);
}

}  // namespace app
