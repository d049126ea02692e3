#include <benchmark/benchmark.h>
#include <cairo.h>

#include "app/sdl_handles.h"
#include "content/loader.h"
#include "game_screen.h"

namespace {

// Reaching the game screen plays some 330 ticks; every benchmark shares one.
bench::GameScreen& gameScreen() {
    static std::unique_ptr<bench::GameScreen> screen = bench::GameScreen::reach();
    return *screen;
}

// One tick of the game screen, scripts and timelines only.
void BM_Tick(benchmark::State& state) {
    auto& screen = gameScreen();
    if (!screen.error().empty()) return state.SkipWithError(screen.error().c_str());
    for (auto _ : state) screen.step();
}
BENCHMARK(BM_Tick);

// The game screen drawn whole into an image, as the window does each frame.
void BM_DrawFrame(benchmark::State& state) {
    auto& screen = gameScreen();
    if (!screen.error().empty()) return state.SkipWithError(screen.error().c_str());
    const double scale = static_cast<double>(state.range(0));
    auto& stage = screen.session().player().stage();
    app::CairoSurfaceHandle image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32,
                                                             static_cast<int>(stage.stageWidth() * scale),
                                                             static_cast<int>(stage.stageHeight() * scale)));
    app::CairoHandle cr(cairo_create(image.get()));
    for (auto _ : state) {
        cairo_save(cr.get());
        screen.session().renderer().draw(cr.get(), stage, scale);
        cairo_restore(cr.get());
        cairo_surface_flush(image.get());
    }
}
BENCHMARK(BM_DrawFrame)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

// Reading, checking and baking the whole movie from the embedded files.
void BM_LoadMovie(benchmark::State& state) {
    const auto& files = content::embeddedFiles();
    try {
        benchmark::DoNotOptimize(content::loadMovie(files));
    } catch (const std::exception& e) {
        return state.SkipWithError((std::string("the real movie does not load: ") + e.what()).c_str());
    }
    for (auto _ : state) benchmark::DoNotOptimize(content::loadMovie(files));
}
BENCHMARK(BM_LoadMovie)->Unit(benchmark::kMillisecond);

}  // namespace
