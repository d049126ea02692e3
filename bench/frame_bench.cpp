#include <benchmark/benchmark.h>
#include <cairo.h>

#include <memory>
#include <vector>

#include "app/replay.h"
#include "app/sdl_handles.h"
#include "app/virtual_run.h"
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

// The recorded game (a whole game from the loading frame to the end panel), one tick and one
// frame at a time, at the window's scale of 2: drawn whole, or only where it changed. The tick
// is not timed. Reports the average share of the stage drawn; a whole frame counts as all of it.
void BM_RecordedGame(benchmark::State& state) {
    const bool fromDamage = state.range(0) == 1;
    constexpr double kScale = 2;
    const std::vector<app::PointerEvent> events = app::readReplayFile(FULL_GAME_REPLAY);
    std::unique_ptr<app::VirtualRun> run;
    app::CairoSurfaceHandle image;
    double drawnShare = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!run || run->tickNumber() > events.back().tick + 48) {  // from the start again
            run = std::make_unique<app::VirtualRun>(1, content::embeddedFiles(), events);
        }
        run->tick();
        const auto& stage = run->player().stage();
        if (!image) {
            image.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32,
                                                   static_cast<int>(stage.stageWidth() * kScale),
                                                   static_cast<int>(stage.stageHeight() * kScale)));
        }
        state.ResumeTiming();

        render::Renderer& renderer = run->session().renderer();
        app::CairoHandle cr(cairo_create(image.get()));
        render::Damage damage = fromDamage ? renderer.damage(stage, kScale) : render::Damage{true, {}};
        if (damage.whole) {
            renderer.draw(cr.get(), stage, kScale);
            drawnShare += 1;
        } else {
            renderer.draw(cr.get(), stage, kScale, damage.rects);
            long long area = 0;
            for (const auto& r : damage.rects) area += r.area();
            drawnShare +=
                static_cast<double>(area) / (stage.stageWidth() * stage.stageHeight() * kScale * kScale);
        }
        cr.reset();
        cairo_surface_flush(image.get());
    }
    state.counters["drawn_share"] = drawnShare / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RecordedGame)->ArgName("from_damage")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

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
