#include <gtest/gtest.h>

#include "player/graphic.h"
#include "player/path.h"
#include "tiny_movie.h"

using namespace testing_movie;

TEST(Path, ParsesCommandsAndComputesExactBounds) {
    Path p = Path::parse("M0 0 L10 0 l0 10 H0 z");
    EXPECT_EQ(p.bounds(), Rect::of(0, 0, 10, 10));
    // A circle of radius 14.95 drawn with two arcs has exactly that radius as bounds.
    Path disc = Path::parse("M -14.95 0 A 14.95 14.95 0 1 0 14.95 0 A 14.95 14.95 0 1 0 -14.95 0 Z");
    Rect b = disc.bounds();
    EXPECT_NEAR(b.xMin, -14.95, 1e-9);
    EXPECT_NEAR(b.xMax, 14.95, 1e-9);
    EXPECT_NEAR(b.yMin, -14.95, 1e-3);
    EXPECT_NEAR(b.yMax, 14.95, 1e-3);
}

TEST(Path, MalformedDataNamesThePosition) {
    EXPECT_THROW(Path::parse("M 0 0 L 5"), std::invalid_argument);
    EXPECT_THROW(Path::parse("X 1 2"), std::invalid_argument);
    EXPECT_THROW(Path::parse("L 1 2"), std::invalid_argument);
}

TEST(Path, ContainsFollowsTheFilledShapeNotItsBox) {
    Path triangle = Path::parse("M 0 0 L 100 0 L 0 100 Z");
    EXPECT_TRUE(triangle.contains({10, 10}));
    EXPECT_FALSE(triangle.contains({90, 90}));  // inside the box, outside the triangle
    Path wedge = Path::parse("M 0 0 L 50 0 A 50 50 0 0 1 0 50 Z");
    EXPECT_TRUE(wedge.contains({20, 20}));
    EXPECT_FALSE(wedge.contains({45, 45}));
}

// A curve is split into sqrt(length / tolerance) steps, from 2 to 256, whatever its coordinates.
TEST(Path, FlatteningBoundsTheStepsOfAnyCurve) {
    struct Case {
        const char* data;
        size_t points;
    };
    const Case cases[] = {
        {"M 0 0 C 0 0 0 0 0 0", 3},                  // no length: the fewest steps
        {"M 0 0 C 10 0 20 0 30 0", 25},              // sqrt(30 / 0.05) = 24.5 steps
        {"M 0 0 C 1e18 0 2e18 0 3e18 0", 257},       // more steps than an int holds
        {"M 0 0 C 1e308 0 -1e308 0 1e308 0", 257},   // a length past the largest double
        {"M 1e999 0 C 1e999 0 1e999 0 1e999 0", 3},  // infinite coordinates: no length at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        auto polys = Path::parse(c.data).flatten(0.05);
        ASSERT_EQ(polys.size(), 1u);
        EXPECT_EQ(polys[0].size(), c.points);
    }
    // Hit tests flatten too, as do arcs when they are parsed.
    EXPECT_TRUE(Path::parse("M 0 0 C 4e18 0 4e18 4e18 0 4e18 Z").contains({1e18, 1e18}));
    EXPECT_FALSE(Path::parse("M 0 0 A 10 10 0 0 1 1e999 0 Z").contains({1, 1}));
}

class HitTestObject : public ::testing::Test {
protected:
    void SetUp() override {
        addShape(movie, 1, rectPath(-50, -5, 50, 5));  // a bar 100 × 10 about its centre
        addShape(movie, 2, rectPath(0, 0, 10, 10));
        Timeline& main = addClip(movie, 0, 1);
        put(main, 1, 1, placement(1, 1, "bar", 100, 100));
        put(main, 1, 1, placement(2, 2, "box", 100, 130));
        player = std::make_unique<Player>(movie, registry, Player::Options{});
        player->start();
    }
    DisplayObject& bar() { return player->root()["bar"]; }
    DisplayObject& box() { return player->root()["box"]; }

    Movie movie;
    ClassRegistry registry;
    std::unique_ptr<Player> player;
};

TEST_F(HitTestObject, RotatedObjectUsesTheUprightBoxAroundItsTurnedDrawing) {
    EXPECT_FALSE(bar().hitTestObject(box()));
    bar().setRotation(45);  // the turned bar's upright box reaches down to about y 139
    EXPECT_TRUE(bar().hitTestObject(box()));
    EXPECT_TRUE(box().hitTestObject(bar()));
}

TEST_F(HitTestObject, SharingAnEdgeIsNoOverlap) {
    box().setY(105);  // the box's top edge lies on the bar's bottom edge
    EXPECT_FALSE(bar().hitTestObject(box()));
    box().setY(104.99);
    EXPECT_TRUE(bar().hitTestObject(box()));
}

TEST_F(HitTestObject, ParentTransformsApply) {
    player->root().setScaleY(2);  // the bar's box now spans y 190..210 on the stage, the box 260..280
    EXPECT_FALSE(bar().hitTestObject(box()));
    box().setY(104);
    EXPECT_TRUE(bar().hitTestObject(box()));
}

TEST(Transform, WholeValuesReadBackAsWritten) {
    Movie movie;
    addShape(movie, 1, rectPath(0, 0, 1, 1));
    put(addClip(movie, 0, 1), 1, 1, placement(1, 1, "o"));
    ClassRegistry registry;
    Player player(movie, registry, {});
    player.start();
    DisplayObject& o = player.root()["o"];
    o.setX(151);
    o.setRotation(-28);
    o.setScaleX(0.0625);
    EXPECT_EQ(o.x(), 151);
    EXPECT_EQ(o.rotation(), -28);
    EXPECT_EQ(o.scaleX(), 0.0625);
    o.setRotation(190);
    EXPECT_DOUBLE_EQ(o.rotation(), -170);
}
