// Who owns what in the runtime: listeners and intervals of a destroyed clip, objects built whole
// by their constructors, players that share nothing, objects that outlive their container, and
// the target of a mouse event.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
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

namespace {

// What an object did after its container was destroyed under it.
struct Outlived {
    bool heard = false;
    bool onStage = true;
    bool parentless = false;
    bool stageThrew = false;
    bool rootThrew = false;
};
Outlived outlived;

template <class F>
bool throwsNullReference(F f) {
    try {
        f();
    } catch (const NullReferenceError&) {
        return true;
    }
    return false;
}

// Moves the object and asks where it is: all of it walks up from the object to its parents.
void outlive(DisplayObject& o) {
    o.setX(o.x() + 1);
    outlived = {true, o.onStage(), o.parent() == nullptr, throwsNullReference([&] { o.stage(); }),
                throwsNullReference([&] { o.root(); })};
}

enum class Scenario { None, EnterFrame, FrameScript };
Scenario scenario = Scenario::None;

// The main timeline: in the enter-frame scenario, its own enter-frame listener goes to frame 2.
class Leaver : public MovieClip {
public:
    explicit Leaver(const Creation& creation) : MovieClip(creation) {
        if (scenario == Scenario::EnterFrame) addEventListener(Event::ENTER_FRAME, HANDLER(leave));
    }
    void leave(Event&) { gotoAndStop(2); }
};

// A clip inside the holder that outlives it: it hears enter-frame, or its frame script sends the
// main timeline to frame 2.
class Mover : public MovieClip {
public:
    explicit Mover(const Creation& creation) : MovieClip(creation) {
        if (scenario == Scenario::EnterFrame) addEventListener(Event::ENTER_FRAME, HANDLER(heard));
        if (scenario == Scenario::FrameScript) addFrameScript({{0, HANDLER(frame1)}});
    }
    void heard(Event&) { outlive(*this); }
    void frame1() {
        root().gotoAndStop(2);
        outlive(*this);
    }
};

// Scripts of the test's own, on the main timeline and its buttons.
struct Scripts {
    Player* player = nullptr;
    std::string target;
    void leave(Event&) { player->root().gotoAndStop(2); }  // frame 2 holds nothing
    void outliveTarget(Event& e) { outlive(*e.target); }
    void readTarget(Event& e) { target = e.target->name() + (e.target->onStage() ? " on" : " off"); }
};

// The main timeline (a Leaver) shows, on frame 1 only, a holder clip (a mover and a button inside it, at
// 0, 0) and a button of its own at 200, 0. Frame 2 is empty.
class Lifetimes : public ::testing::Test {
protected:
    void SetUp() override {
        outlived = {};
        addShape(movie, 1, rectPath(0, 0, 100, 100));
        addButton(movie, 30, 1, 1);
        addClip(movie, 20, 1);
        Timeline& holder = addClip(movie, 10, 1);
        put(holder, 1, 1, placement(1, 20, "mover"));
        put(holder, 1, 1, placement(2, 30, "inner"));
        Timeline& main = addClip(movie, 0, 2);
        put(main, 1, 1, placement(1, 10, "holder"));
        put(main, 1, 1, placement(2, 30, "button", 200, 0));
        movie.classes = {{0, "test.Leaver"}, {20, "test.Mover"}};
        registry.define<Leaver>("test.Leaver");
        registry.define<Mover>("test.Mover");
    }
    std::unique_ptr<Player> play(Scenario played) {
        scenario = played;
        auto player = std::make_unique<Player>(movie, registry, Player::Options{});
        scripts = {player.get(), ""};
        player->start();
        return player;
    }

    Movie movie;
    ClassRegistry registry;
    Scripts scripts;
};

}  // namespace

// Something still holds a child when its container is destroyed: the child is left without a
// parent, off the stage, and what it does then reaches no freed container.
TEST_F(Lifetimes, AChildOutlivingItsContainerIsLeftWithoutParent) {
    struct Case {
        const char* holdsTheChild;
        Scenario scenario;
        std::function<void(Player&, Scripts&)> provoke;
    };
    const Case cases[] = {
        {"the enter-frame dispatch, after the main timeline's listener went to frame 2", Scenario::EnterFrame,
         [](Player&, Scripts&) {}},
        {"the frame-script queue, after the clip's own script went to frame 2", Scenario::FrameScript,
         [](Player&, Scripts&) {}},
        {"the pointer's pressed button, after its mouse-up listener went to frame 2", Scenario::None,
         [](Player& p, Scripts& s) {
             auto& inner = p.root()["holder"]["inner"];
             inner.addEventListener(MouseEvent::MOUSE_UP, Listener(&s, &Scripts::leave, "leave"));
             inner.addEventListener(MouseEvent::CLICK, Listener(&s, &Scripts::outliveTarget, "outlive"));
             p.pointerDown({50, 50});
             p.pointerUp({50, 50});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.holdsTheChild);
        auto player = play(c.scenario);
        c.provoke(*player, scripts);
        EXPECT_EQ(player->root().currentFrame(), 2);
        EXPECT_TRUE(outlived.heard);
        EXPECT_FALSE(outlived.onStage);
        EXPECT_TRUE(outlived.parentless);
        EXPECT_TRUE(outlived.stageThrew);
        EXPECT_TRUE(outlived.rootThrew);
    }
}

// The first listener takes the button off the stage; the next still gets a live target.
TEST_F(Lifetimes, AMouseEventsTargetLivesThroughItsDispatch) {
    struct Case {
        std::string_view type;
        Point down, up;
    };
    const Case cases[] = {
        {MouseEvent::MOUSE_DOWN, {250, 50}, {250, 50}},
        {MouseEvent::MOUSE_UP, {150, 300}, {250, 50}},  // pressed elsewhere: nothing else holds it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto player = play(Scenario::None);
        auto& button = player->root()["button"];
        button.addEventListener(c.type, Listener(&scripts, &Scripts::leave, "leave"));
        button.addEventListener(c.type, Listener(&scripts, &Scripts::readTarget, "readTarget"));
        player->pointerDown(c.down);
        player->pointerUp(c.up);
        EXPECT_EQ(scripts.target, "button off");
    }
}
