/*
 * Tests how a movie's class table binds symbols to registered C++ classes through a tiny movie.
 * Each placement of a bound symbol constructs its class. Named children fill the instance pointers
 * declared by the constructor, and declared fields are read and written by name through get and
 * set. A class named in the table but not registered is refused when the Player is built. An
 * exception in a bound constructor is logged, and the symbol is placed as a plain clip.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "player/text_field.h"
#include "tiny_movie.h"

using namespace testing_movie;

namespace {

// Counts Drop constructions; SetUp sets it back to 0 for each test.
int constructed = 0;

class Root : public MovieClip {
public:
    Value a;
    // Starts as NaN, which get("evento") returns as its number before anything is set.
    double evento = NAN;
    MovieClip* pendulo = nullptr;
    MovieClip* gota0 = nullptr;
    TextField* caja_contador = nullptr;

    // declareField binds a member to a name for get and set. declareInstance has the pointer
    // filled with the child placed under that name.
    explicit Root(const Creation& creation) : MovieClip(creation) {
        declareField("a", a);
        declareField("evento", evento);
        declareInstance("pendulo", pendulo);
        declareInstance("gota0", gota0);
        declareInstance("caja_contador", caja_contador);
    }
};

class Drop : public MovieClip {
public:
    explicit Drop(const Creation& creation) : MovieClip(creation) { ++constructed; }
};

class Binding : public ::testing::Test {
protected:
    void SetUp() override {
        constructed = 0;
        addShape(movie, 1, rectPath(0, 0, 10, 10));
        // Button 262 draws shape 1, and clip 269 holds it as "bola" at (0, 200).
        addButton(movie, 262, 1, 1);
        Timeline& pend = addClip(movie, 269, 1);
        put(pend, 1, 1, placement(1, 262, "bola", 0, 200));
        addClip(movie, 77, 3);
        TextFieldDef field;
        field.box = Rect::of(-2, -2, 87, 28.85);
        add(movie, 277, field);
        Timeline& main = addClip(movie, 0, 2);
        put(main, 1, 2, placement(1, 269, "pendulo", 151, 15));
        // gota0 is placed on frame 1 only and then again on frame 2, so entering frame 2 makes a
        // new instance.
        put(main, 1, 1, placement(2, 77, "gota0"));
        put(main, 2, 2, placement(2, 77, "gota0"));  // placed anew on frame 2
        put(main, 1, 2, placement(3, 277, "caja_contador"));
        movie.classes[0] = "pordalvenque_fla.MainTimeline";
        movie.classes[77] = "pordalvenque_fla.gota_29";
        // Symbols 0 and 77 are bound. Symbols 269 and 277 have no entry in the class table.
        registry.define<Root>("pordalvenque_fla.MainTimeline");
        registry.define<Drop>("pordalvenque_fla.gota_29");
    }
    Movie movie;
    ClassRegistry registry;
};

}  // namespace

TEST_F(Binding, BoundSymbolsConstructTheirClassEachTimeTheyArePlaced) {
    Player player(movie, registry, {});
    player.start();
    auto& root = dynamic_cast<Root&>(player.root());
    ASSERT_NE(root.gota0, nullptr);
    EXPECT_NE(dynamic_cast<Drop*>(root.gota0), nullptr);
    EXPECT_EQ(constructed, 1);
    // Holding a reference to the first instance keeps its memory in use, so a new instance cannot
    // reuse its address and the inequality below is meaningful.
    auto first = root.gota0->shared_from_this();  // kept alive, so a new one gets a new address
    root.stop();
    // Stops first, then steps to frame 2 by hand, placing gota0 anew.
    root.nextFrame();
    EXPECT_EQ(constructed, 2);
    EXPECT_NE(root.gota0, first.get());  // the field follows the new instance
}

TEST_F(Binding, NamedInstancesFillFieldsAndChildrenAreFoundByName) {
    Player player(movie, registry, {});
    player.start();
    auto& root = dynamic_cast<Root&>(player.root());
    ASSERT_NE(root.pendulo, nullptr);
    EXPECT_EQ(root.pendulo->x(), 151);
    EXPECT_EQ(dynamic_cast<MovieClip*>(root.pendulo)->symbol()->id, 269);  // unbound: a plain clip
    EXPECT_NE(dynamic_cast<SimpleButton*>(&root["pendulo"]["bola"]), nullptr);
    EXPECT_EQ(root["pendulo"]["bola"].y(), 200);
    ASSERT_NE(root.caja_contador, nullptr);
    EXPECT_EQ(root.caja_contador->text(), "");
    // root() from the main timeline, or from any child below it, gives the same main timeline.
    EXPECT_EQ(&root.root(), &root);
    EXPECT_EQ(&root.pendulo->root(), &root);
}

TEST_F(Binding, StateFieldsAreFoundByName) {
    Player player(movie, registry, {});
    player.start();
    auto& root = dynamic_cast<Root&>(player.root());
    EXPECT_TRUE(root.get("a").isUnset());
    EXPECT_TRUE(std::isnan(root.get("evento").number()));
    root.a = Value(0.5);
    EXPECT_EQ(root.pendulo->root().get("a"), Value(0.5));
    root.set("evento", Value(39));
    EXPECT_EQ(root.evento, 39);
    // A name with no declared field becomes a dynamic property. Unknown names read back as unset.
    root.set("gota" + std::to_string(7), Value(1));  // a dynamic property, made at run time
    EXPECT_EQ(root.get("gota7"), Value(1));
    EXPECT_TRUE(root.get("nothing").isUnset());
    // Lists only the names given to declareField, in declaration order. Instances and dynamic
    // properties are left out.
    EXPECT_EQ(root.fieldNames(), (std::vector<std::string>{"a", "evento"}));
}

TEST_F(Binding, UnknownClassInTheTableIsRefused) {
    movie.classes[269] = "pordalvenque_fla.Missing";
    // The check happens when the Player is built, before start.
    EXPECT_THROW(Player(movie, registry, {}), std::invalid_argument);
}

TEST_F(Binding, LoadingCounts) {
    Player player(movie, registry, {});
    player.start();
    auto& info = player.root().stage().loaderInfo();
    info.bytesTotal = 100;
    info.bytesLoaded = 40;
    EXPECT_EQ(player.root().stage().loaderInfo().bytesLoaded, 40u);
}

namespace {

std::vector<int> framesEntered;

// Asks for the main timeline before it has a place: its constructor fails.
class Faulty : public MovieClip {
public:
    // root() is called before the clip is on the stage; the log line checked below contains "null
    // reference".
    explicit Faulty(const Creation& creation) : MovieClip(creation) { root(); }
};

class Main : public MovieClip {
public:
    explicit Main(const Creation& creation) : MovieClip(creation) {
        // Frame indexes are zero-based: 0 is frame 1 and 1 is frame 2. frame2 stops the timeline.
        addFrameScript({{0, HANDLER(frame1)}, {1, HANDLER(frame2)}});
    }
    void frame1() { framesEntered.push_back(1); }
    void frame2() {
        framesEntered.push_back(2);
        stop();
    }
};

}  // namespace

// An error in a bound class's constructor is a script error: logged once, the tick goes on, and
// the symbol is placed as a plain clip.
TEST(ConstructorError, IsLoggedAndTheSymbolIsPlacedAsAPlainClip) {
    struct Case {
        const char* placedBy;
        int firstFrame;
    };
    // The faulty clip is placed either on frame 1, during start, or on frame 2, during the first
    // tick.
    for (const Case& c : {Case{"the start", 1}, Case{"a tick", 2}}) {
        SCOPED_TRACE(c.placedBy);
        framesEntered.clear();
        Movie movie;
        addClip(movie, 40, 1);
        Timeline& main = addClip(movie, 0, 2);
        put(main, c.firstFrame, 2, placement(1, 40, "faulty"));
        movie.classes = {{0, "test.Main"}, {40, "test.Faulty"}};
        ClassRegistry registry;
        registry.define<Main>("test.Main");
        registry.define<Faulty>("test.Faulty");
        std::vector<std::string> log;
        Player player(movie, registry, {.errorLog = [&](const std::string& line) { log.push_back(line); }});

        EXPECT_NO_THROW(player.start());
        EXPECT_NO_THROW(player.tick());
        // Both frame scripts ran, so the failed constructor did not stop the start or the tick.
        EXPECT_EQ(framesEntered, (std::vector<int>{1, 2}));
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find("test.Faulty"), std::string::npos) << log[0];
        EXPECT_NE(log[0].find("null reference"), std::string::npos) << log[0];
        auto* faulty = dynamic_cast<MovieClip*>(player.root().findChild("faulty"));
        ASSERT_NE(faulty, nullptr);
        // The clip is kept with its symbol, as a plain MovieClip and not a Faulty.
        EXPECT_EQ(dynamic_cast<Faulty*>(faulty), nullptr);
        EXPECT_EQ(faulty->symbol()->id, 40);
        EXPECT_TRUE(faulty->onStage());
    }
}
