/*
 * Checks Player intervals against a clock the test moves by hand. An interval's first call comes
 * one period after setInterval, its due times do not drift with frame-tick timing, late calls
 * catch up in time order, and clearInterval stops an interval. ClockedPlayer builds and starts a
 * player on a one-frame movie that reads its time from `clock`. Counter records each call together
 * with the clock reading at that moment.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "tiny_movie.h"

using namespace testing_movie;

namespace {
// A started player of a one-frame movie, on a clock the test moves.
struct ClockedPlayer {
    static Movie oneFrame() {
        Movie movie;
        addClip(movie, 0, 1);
        return movie;
    }

    Clock clock;
    Movie movie = oneFrame();
    ClassRegistry registry;
    // Declared after clock, movie and registry, so all three are initialised before the player is
    // built from them.
    Player player{movie, registry, {.clock = clock.fn()}};
    ClockedPlayer() { player.start(); }
};

struct Counter {
    std::vector<std::pair<char, double>> calls;
    // Must point at the clock before any interval runs, because each call dereferences it.
    const double* clock = nullptr;
    void rain() { calls.push_back({'r', *clock}); }
    void clockTick() { calls.push_back({'c', *clock}); }
};
}  // namespace

TEST(Intervals, FirstCallOnePeriodAfterAndNoDrift) {
    ClockedPlayer run;
    Clock& clock = run.clock;
    Player& player = run.player;
    Counter c;
    c.clock = &clock.ms;
    // The intervals start at 10 ms, so rain is first due at 210 and the clock interval at 1010.
    clock.ms = 10;
    int rain = player.setInterval(Listener(&c, &Counter::rain, "rain"), 200);
    int tick = player.setInterval(Listener(&c, &Counter::clockTick, "clockTick"), 1000);
    EXPECT_NE(rain, tick);

    // Ticks of a 24 fps virtual clock: k × 1000 / 24.
    for (int k = 0; k <= 30; ++k) {
        // Tick k of a 24 fps clock, for example k = 5 gives 10 + 208.33 = 218.33 ms.
        clock.ms = 10 + k * 1000.0 / 24;
        player.runIntervals();
    }
    // 30 ticks = 1250 ms: rain due at 210, 410, ..., 1210; the clock at 1010.
    std::vector<std::pair<char, double>> expected;
    for (auto [kind, due] : std::vector<std::pair<char, double>>{
             {'r', 210}, {'r', 410}, {'r', 610}, {'r', 810}, {'r', 1010}, {'c', 1010}, {'r', 1210}}) {
        // Gives the first tick at or after the due time. For due 210: 200 / 41.667 = 4.8, the
        // ceiling is 5, so the tick is at 218.33. The -1e-9 keeps an exact multiple, such as due
        // 1010 giving exactly 24, from rounding up to 25 through floating-point error.
        double tickTime = 10 + std::ceil((due - 10) / (1000.0 / 24) - 1e-9) * 1000.0 / 24;
        expected.push_back({kind, tickTime});
    }
    EXPECT_EQ(c.calls, expected);
}

TEST(Intervals, LateCallsCatchUpInTimeOrder) {
    ClockedPlayer run;
    Clock& clock = run.clock;
    Player& player = run.player;
    Counter c;
    c.clock = &clock.ms;
    player.setInterval(Listener(&c, &Counter::rain, "rain"), 200);
    player.setInterval(Listener(&c, &Counter::clockTick, "clockTick"), 1000);
    clock.ms = 1000;
    player.runIntervals();
    std::string order;
    for (auto& call : c.calls) order += call.first;
    // Both intervals started at 0. At 1000 the fifth rain call and the clock call are due at the
    // same time, and rain, added first, runs first.
    EXPECT_EQ(order, "rrrrrc");  // 200, 400, 600, 800, 1000 (rain started first), 1000
    // Relies on rain having been given id 1. After it is cleared, only the clock interval runs at
    // 2000, making 7 calls in all.
    player.clearInterval(1);
    clock.ms = 2000;
    player.runIntervals();
    EXPECT_EQ(c.calls.back().first, 'c');
    EXPECT_EQ(c.calls.size(), 7u);
}

namespace {
// Stops itself after a hundred calls, so that an interval that never advances ends.
struct Bounded {
    Player* player = nullptr;
    int id = 0;
    int calls = 0;
    void tock() {
        // Clearing itself after 100 calls ends the loop even if a period never moves the due time
        // forward.
        if (++calls == 100) player->clearInterval(id);
    }
};
}  // namespace

TEST(Intervals, APeriodThatIsNoPositiveNumberIsTheShortest) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    // Each period gets a fresh player. Non-positive and non-finite periods, and 0.25, are all
    // expected to behave as 1 ms.
    for (double period : {std::numeric_limits<double>::quiet_NaN(), inf, -inf, 0.0, -5.0, 0.25}) {
        SCOPED_TRACE(period);
        ClockedPlayer run;
        Clock& clock = run.clock;
        Player& player = run.player;
        Bounded b{&player};
        b.id = player.setInterval(Listener(&b, &Bounded::tock, "tock"), period);
        clock.ms = 3;
        player.runIntervals();
        EXPECT_EQ(b.calls, 3);  // at 1, 2 and 3 ms
    }
}
