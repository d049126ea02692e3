#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tiny_movie.h"

using namespace testing_movie;

namespace {

struct Journal {
    std::vector<std::string> lines;
    void log(MouseEvent& e) { lines.push_back(e.target->name() + " " + e.type); }
};

// Two overlapping buttons: "back" (a 100 × 100 square at (0, 0)) and "front" (a triangle whose
// box covers (30..130, 30..130), drawn in front). A shape at depth 9 covers x 300.. .
class Buttons : public ::testing::Test {
protected:
    void SetUp() override {
        addShape(movie, 1, rectPath(0, 0, 100, 100));
        addShape(movie, 2, "M 0 0 L 100 0 L 0 100 Z");
        addShape(movie, 3, rectPath(0, 0, 50, 50));
        addButton(movie, 11, 1, 1);
        addButton(movie, 12, 2, 2);
        Timeline& main = addClip(movie, 0, 1);
        put(main, 1, 1, placement(1, 11, "back", 0, 0));
        put(main, 1, 1, placement(2, 12, "front", 30, 30));
        put(main, 1, 1, placement(3, 11, "covered", 300, 0));
        put(main, 1, 1, placement(9, 3, "", 300, 0));
        player = std::make_unique<Player>(movie, registry, Player::Options{});
        player->start();
        for (const char* name : {"back", "front", "covered"}) {
            auto& b = player->root()[name];
            for (auto type : {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK})
                b.addEventListener(type, Listener(&journal, &Journal::log, "log"));
        }
    }
    SimpleButton& button(const char* name) { return player->root().child<SimpleButton>(name); }

    Movie movie;
    ClassRegistry registry;
    std::unique_ptr<Player> player;
    Journal journal;
};

}  // namespace

TEST_F(Buttons, TopmostHitShapeTakesThePress) {
    EXPECT_EQ(player->buttonAt({60, 60}), &button("front"));
    // Inside the front button's box but outside its triangle: the back button is hit.
    EXPECT_EQ(player->buttonAt({90, 90}), &button("back"));
    EXPECT_EQ(player->buttonAt({200, 200}), nullptr);
    // A drawing in front of a button covers it.
    EXPECT_EQ(player->buttonAt({310, 10}), nullptr);
    EXPECT_EQ(player->buttonAt({310, 60}), &button("covered"));
}

TEST_F(Buttons, PressAndReleaseOnOneButtonClicks) {
    player->pointerDown({60, 60});
    EXPECT_EQ(button("front").state(), ButtonDef::Down);
    player->pointerUp({61, 61});
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"front mouseDown", "front mouseUp", "front click"}));
}

TEST_F(Buttons, ReleaseOverAnotherButtonGoesThereWithoutClick) {
    player->pointerDown({60, 60});
    player->pointerMove({20, 20});
    EXPECT_EQ(button("front").state(), ButtonDef::Up);
    player->pointerUp({20, 20});
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"front mouseDown", "back mouseUp"}));
}

TEST_F(Buttons, HoverShowsOverState) {
    player->pointerMove({20, 20});
    EXPECT_EQ(button("back").state(), ButtonDef::Over);
    player->pointerMove({200, 200});
    EXPECT_EQ(button("back").state(), ButtonDef::Up);
}

TEST_F(Buttons, ALiftedFingerLeavesNoButtonOver) {
    player->pointerDown({20, 20});
    player->pointerUp({20, 20});
    EXPECT_EQ(button("back").state(), ButtonDef::Over);  // a mouse still hovers there
    player->pointerLeave();
    EXPECT_EQ(button("back").state(), ButtonDef::Up);
}

TEST_F(Buttons, HitTestFollowsTransforms) {
    button("front").setRotation(90);  // the triangle now lies left of its origin, below it
    EXPECT_EQ(player->buttonAt({20, 60}), &button("front"));
    EXPECT_EQ(player->buttonAt({60, 60}), &button("back"));
}

// A button squashed flat has no drawing to touch: it is hit nowhere, not everywhere.
TEST_F(Buttons, AButtonScaledToNothingIsHitNowhere) {
    for (auto squash : {&DisplayObject::setScaleX, &DisplayObject::setScaleY}) {
        (button("covered").*squash)(0);
        for (Point p : {Point{310, 60}, Point{300, 0}, Point{0, 0}, Point{1000, 1000}}) {
            EXPECT_NE(player->buttonAt(p), &button("covered")) << p.x << "," << p.y;
        }
        (button("covered").*squash)(1);
    }
    EXPECT_EQ(player->buttonAt({310, 60}), &button("covered"));
}
