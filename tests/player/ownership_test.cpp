// Who owns what in the runtime: listeners and intervals of a destroyed clip, objects built whole
// by their constructors, and players that share nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tiny_movie.h"

using namespace testing_movie;

namespace {

struct Calls {
    int interval = 0;
    int event = 0;
};
Calls calls;

// On its first frame it starts an interval and listens on the main timeline.
class Visitor : public MovieClip {
public:
    explicit Visitor(const Creation& creation) : MovieClip(creation) {
        addFrameScript({{0, HANDLER(frame1)}});
    }
    void frame1() {
        setInterval(HANDLER(tock), 100);
        root().addEventListener(Event::ENTER_FRAME, HANDLER(heard));
    }
    void tock() { ++calls.interval; }
    void heard(Event&) { ++calls.event; }
};

// Reads what its constructor was given: place, name, player.
class Inspector : public MovieClip {
public:
    explicit Inspector(const Creation& creation) : MovieClip(creation) {
        seen = name() + " at " + std::to_string(static_cast<int>(x())) + "," +
               std::to_string(static_cast<int>(y()));
        setInterval(HANDLER(tock), 100);
    }
    void tock() { ++ticks; }
    std::string seen;
    int ticks = 0;
};

}  // namespace

// The visitor is on the main timeline's frame 1 only; on frame 2 it is removed and destroyed.
TEST(Ownership, ADestroyedClipsListenersAndIntervalsNeverRun) {
    calls = {};
    Movie movie;
    addShape(movie, 1, rectPath(0, 0, 10, 10));
    addClip(movie, 5, 1);
    movie.classes = {{5, "test.Visitor"}};
    Timeline& main = addClip(movie, 0, 3);
    put(main, 1, 1, placement(1, 5, "visitor"));
    put(main, 1, 3, placement(2, 1, "box"));
    ClassRegistry registry;
    registry.define<Visitor>("test.Visitor");
    Clock clock;
    Player player(movie, registry, {.clock = clock.fn()});

    player.start();
    EXPECT_EQ(calls.event, 1);
    std::weak_ptr<DisplayObject> visitor = player.root()["visitor"].weak_from_this();
    player.root().stop();
    player.root().gotoAndStop(2);
    ASSERT_TRUE(visitor.expired());

    clock.ms = 250;  // the interval is due twice
    player.runIntervals();
    player.tick();  // the main timeline dispatches its enter-frame event
    EXPECT_EQ(calls.interval, 0);
    EXPECT_EQ(calls.event, 1);
    EXPECT_FALSE(player.root().hasEventListener(Event::ENTER_FRAME));
}

TEST(Ownership, ABoundClassIsWholeInItsConstructor) {
    Movie movie;
    addClip(movie, 5, 1);
    movie.classes = {{5, "test.Inspector"}};
    Timeline& main = addClip(movie, 0, 1);
    put(main, 1, 1, placement(1, 5, "inspector", 40, 60));
    ClassRegistry registry;
    registry.define<Inspector>("test.Inspector");
    Clock clock;
    Player player(movie, registry, {.clock = clock.fn()});
    player.start();

    auto& inspector = player.root().child<Inspector>("inspector");
    EXPECT_EQ(inspector.seen, "inspector at 40,60");
    clock.ms = 100;
    player.runIntervals();
    EXPECT_EQ(inspector.ticks, 1);
}

// Each player has its own Math.random and its own error log: making a second one changes
// nothing for the first.
TEST(Ownership, TwoPlayersShareNothing) {
    Movie movie;
    addClip(movie, 0, 1);
    ClassRegistry registry;
    std::vector<double> alone;
    {
        Player player(movie, registry, {.seed = 7});
        for (int k = 0; k < 3; ++k) alone.push_back(player.math().random());
    }

    std::vector<std::string> logA, logB;
    Player a(movie, registry, {.seed = 7, .errorLog = [&](const std::string& l) { logA.push_back(l); }});
    double first = a.math().random();
    Clock clock;
    Player b(movie, registry,
             {.clock = clock.fn(), .seed = 7, .errorLog = [&](const std::string& l) { logB.push_back(l); }});
    b.math().random();
    EXPECT_EQ((std::vector<double>{first, a.math().random(), a.math().random()}), alone);

    a.start();
    b.start();
    struct Failing {
        void fail() { throw NullReferenceError("caja"); }
    } failing;
    b.setInterval(Listener(&failing, &Failing::fail, "fail"), 1);
    clock.ms = 1;
    b.runIntervals();
    EXPECT_EQ(logB.size(), 1u);
    EXPECT_TRUE(logA.empty());
}
