/*
 * Checks the event dispatcher, and one related lookup rule. Listeners are expected to run in the
 * order they were added, and a duplicate is added only once. Each event type keeps its own list. A
 * listener removed during a dispatch still runs in that dispatch. A handler that throws is logged
 * once and the handlers after it still run. Handlers records the name of each call in `calls`, and
 * its removing methods need `target` set to the dispatcher first. failOnError turns any logged
 * script error into a test failure.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/errors.h"
#include "tiny_movie.h"

using namespace testing_movie;

namespace {

struct Handlers {
    std::vector<std::string> calls;
    EventDispatcher* target = nullptr;
    void first(Event&) { calls.push_back("first"); }
    void second(Event&) { calls.push_back("second"); }
    // Builds a new Listener rather than reusing the registered one, so the test depends on removal
    // matching a Listener that is equal to the registered one.
    void removesSecond(Event&) {
        calls.push_back("removesSecond");
        // Dereferences `target`, so a test that registers this handler must set it first.
        target->removeEventListener(Event::ENTER_FRAME, Listener(this, &Handlers::second, "second"));
    }
    void removesItself(Event&) {
        calls.push_back("removesItself");
        target->removeEventListener(Event::ENTER_FRAME,
                                    Listener(this, &Handlers::removesItself, "removesItself"));
    }
    void fails(Event&) {
        calls.push_back("fails: before");
        // The call is recorded before the throw, so "fails: before" shows the handler ran up to
        // that point.
        throw NullReferenceError("no object named 'caja'");
    }
};

Listener on(Handlers& h, void (Handlers::*m)(Event&), const char* name) { return Listener(&h, m, name); }

// Script errors, for the tests that expect none.
const ErrorLog failOnError = [](const std::string& line) { ADD_FAILURE() << line; };

}  // namespace

// Added as second, first, second: the third add is a duplicate and is ignored, so one dispatch
// gives exactly "second", "first".
TEST(Events, ListenersRunInOrderOfRegistrationAndOnlyOnce) {
    EventDispatcher d;
    Handlers h;
    d.addEventListener(Event::ENTER_FRAME, on(h, &Handlers::second, "second"));
    d.addEventListener(Event::ENTER_FRAME, on(h, &Handlers::first, "first"));
    d.addEventListener(Event::ENTER_FRAME, on(h, &Handlers::second, "second"));  // already there
    Event e(Event::ENTER_FRAME);
    d.dispatchEvent(e, failOnError);
    EXPECT_EQ(h.calls, (std::vector<std::string>{"second", "first"}));

    // h still hears its two listeners and other hears one, so a listener's identity includes its
    // object.
    Handlers other;  // the same method of another object is another listener
    d.addEventListener(Event::ENTER_FRAME, on(other, &Handlers::second, "second"));
    h.calls.clear();
    d.dispatchEvent(e, failOnError);
    EXPECT_EQ(h.calls.size(), 2u);
    EXPECT_EQ(other.calls.size(), 1u);
}

TEST(Events, TypesAreSeparate) {
    EventDispatcher d;
    Handlers h;
    d.addEventListener(MouseEvent::MOUSE_DOWN, on(h, &Handlers::first, "first"));
    MouseEvent up(MouseEvent::MOUSE_UP, {});
    d.dispatchEvent(up, failOnError);
    EXPECT_TRUE(h.calls.empty());
    // Removing under MOUSE_UP a listener that was only added under MOUSE_DOWN leaves the
    // MOUSE_DOWN list unchanged.
    d.removeEventListener(MouseEvent::MOUSE_UP, on(h, &Handlers::first, "first"));  // not registered there
    EXPECT_TRUE(d.hasEventListener(MouseEvent::MOUSE_DOWN));
}

TEST(Events, RemovalDuringDispatchIsSafe) {
    EventDispatcher d;
    Handlers h;
    h.target = &d;
    d.addEventListener(Event::ENTER_FRAME, on(h, &Handlers::removesItself, "removesItself"));
    d.addEventListener(Event::ENTER_FRAME, on(h, &Handlers::removesSecond, "removesSecond"));
    d.addEventListener(Event::ENTER_FRAME, on(h, &Handlers::second, "second"));
    Event e(Event::ENTER_FRAME);
    // All three listeners run: removesItself drops itself and removesSecond drops second, but
    // second still hears this dispatch.
    d.dispatchEvent(e, failOnError);  // a listener removed meanwhile still hears this dispatch
    EXPECT_EQ(h.calls, (std::vector<std::string>{"removesItself", "removesSecond", "second"}));
    h.calls.clear();
    d.dispatchEvent(e, failOnError);
    // Only removesSecond is left; its attempt to remove second again finds nothing to remove.
    EXPECT_EQ(h.calls, (std::vector<std::string>{"removesSecond"}));
}

TEST(Events, AnErrorEndsThatHandlerAloneAndIsLoggedOnce) {
    std::vector<std::string> log;
    EventDispatcher d;
    Handlers h;
    d.addEventListener(Event::ENTER_FRAME, on(h, &Handlers::fails, "fails"));
    d.addEventListener(Event::ENTER_FRAME, on(h, &Handlers::first, "first"));
    Event e(Event::ENTER_FRAME);
    // The log collects lines instead of failing the test, so the error can be inspected.
    d.dispatchEvent(e, [&](const std::string& line) { log.push_back(line); });
    EXPECT_EQ(h.calls, (std::vector<std::string>{"fails: before", "first"}));
    ASSERT_EQ(log.size(), 1u);
    // The line is expected to name the handler's class and method, and to carry the error's
    // message.
    EXPECT_NE(log[0].find("Handlers.fails"), std::string::npos) << log[0];
    EXPECT_NE(log[0].find("caja"), std::string::npos) << log[0];
}

// The main timeline has one empty frame, so it has no children for either name.
TEST(Events, LookupOfAMissingNameIsANullReference) {
    Movie movie;
    addClip(movie, 0, 1);
    ClassRegistry registry;
    Player player(movie, registry, {});
    player.start();
    EXPECT_THROW(player.root()["caja"], NullReferenceError);
    // The chain throws at the first name that is missing, before "bola" is looked up.
    EXPECT_THROW(player.root()["pendulo"]["bola"], NullReferenceError);
}
