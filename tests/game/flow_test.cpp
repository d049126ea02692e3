/*
 * Drives the whole game from its first frame through the Game fixture. The loaderInfo byte counts,
 * set before start(), decide when the loading frame lets the timeline play, and tick() then
 * advances one frame at a time. The tests follow the loading gear, the intro's cross-fade and the
 * title stop at frame 300, and the Jugar release that enters frame 301. They then check the game
 * screen's sixty children, the state its set-up leaves, the wall's contents per frame, and the
 * bounds of the hook bar and the block. Depths, positions and alphas are compared as exact values
 * of the loaded movie.
 */
#include <cmath>
#include <string>
#include <typeinfo>

#include "game/drops.h"
#include "game/s_72.h"
#include "game/s_74.h"
#include "game/s_89.h"
#include "game_harness.h"
#include "player/graphic.h"

using namespace game_test;

// With 1000 bytes expected and at most 290 loaded, thirty ticks never reach the total. The root
// therefore stays on frame 1 with its enter-frame listener attached.
TEST_F(Game, LoadingFrameWaitsUntilTheMovieIsLoaded) {
    auto& info = player_->stage().loaderInfo();
    info.bytesTotal = 1000;
    info.bytesLoaded = 0;
    start();
    for (int k = 0; k < 30; ++k) {
        info.bytesLoaded = static_cast<uint64_t>(k * 10);
        tick();
        ASSERT_EQ(root().currentFrame(), 1);
        ASSERT_TRUE(root().hasEventListener(Event::ENTER_FRAME));  // `loading` stays until loaded
    }
    // Before any state is set, fields of any value are unset and the number fields NaN.
    for (const auto& name : root().fieldNames()) {
        Value v = root().get(name);
        if (name == "evento" || name == "i") {
            EXPECT_TRUE(std::isnan(v.number())) << name;
        } else {
            EXPECT_TRUE(v.isUnset()) << name;
        }
    }
    info.bytesLoaded = 1000;
    tick();  // `loading` sees the whole movie, goes, and lets the timeline play
    EXPECT_EQ(root().currentFrame(), 1);
    EXPECT_FALSE(root().hasEventListener(Event::ENTER_FRAME));
    // Playback resumes on the tick after the listener goes, so frame 2 comes on the second tick
    // after loading completes.
    tick();
    EXPECT_EQ(root().currentFrame(), 2);
}

TEST_F(Game, LoadingGearTurnsWhileWaiting) {
    player_->stage().loaderInfo().bytesTotal = 1;
    start();
    auto& gear = dynamic_cast<MovieClip&>(*root().childAtDepth(1));
    std::vector<double> angles;
    // Each angle is read before its tick, so angles[k] is the gear's rotation after k ticks. At 15
    // degrees per frame the gear comes full circle after 24 ticks, and the fmod accepts that value
    // whether it reads 360 or 0.
    for (int k = 0; k < 26; ++k) {
        angles.push_back(gear.childAtDepth(1)->rotation());
        tick();
    }
    EXPECT_DOUBLE_EQ(angles[0], 0);
    EXPECT_DOUBLE_EQ(angles[1], 15);
    EXPECT_DOUBLE_EQ(std::fmod(angles[24] + 360, 360), 0);  // frame 25 shows frame 1's angle
    EXPECT_DOUBLE_EQ(angles[25], 0);
    EXPECT_EQ(gear.x(), 282.95);
    EXPECT_EQ(gear.y(), 440.95);
}

TEST_F(Game, Frame138ChangesNothing) {
    auto& info = player_->stage().loaderInfo();
    // Setting both counts to 1 makes the movie count as loaded from the first tick, so the
    // timeline runs straight through.
    info.bytesLoaded = info.bytesTotal = 1;
    start();
    while (root().currentFrame() != 137) tick();
    tick();
    ASSERT_EQ(root().currentFrame(), 138);
    EXPECT_TRUE(root().isPlaying());
    for (const auto& name : root().fieldNames()) {
        Value v = root().get(name);
        // No field has a value on frame 138, so entering it set no state, and playback goes on to
        // 139.
        EXPECT_TRUE(v.isUnset() || std::isnan(v.number())) << name;
    }
    tick();
    EXPECT_EQ(root().currentFrame(), 139);
}

TEST_F(Game, IntroPlaysToTheTitleWhichWaitsForJugar) {
    toTitle();
    EXPECT_EQ(tick_, 300);  // loaded from the first tick on: frame f at tick f
    // A hundred more ticks leave the movie on frame 300, so the title stops there.
    ticks(100);
    EXPECT_EQ(root().currentFrame(), 300);
    ASSERT_NE(root().empezarjuego, nullptr);
    // A press alone does not leave the title. The release does, and it moves to frame 301 at once,
    // with no tick between.
    player_->pointerDown(kJugar);
    EXPECT_EQ(root().currentFrame(), 300);
    player_->pointerUp(kJugar);
    EXPECT_EQ(root().currentFrame(), 301);
    ticks(5);
    EXPECT_EQ(root().currentFrame(), 301);
    // After five ticks on frame 301 the title button is gone and its reference is cleared.
    EXPECT_EQ(root().empezarjuego, nullptr);
}

TEST_F(Game, CrossFadeAlphas) {
    auto& info = player_->stage().loaderInfo();
    info.bytesLoaded = info.bytesTotal = 1;
    start();
    // The title's alpha on frames 270 to 299, in 256ths. From frame 300 on it is fully opaque.
    const int title[] = {8,   16,  25,  33,  41,  49,  58,  66,  74,  82,  91,  99,  107, 115, 124,
                         132, 140, 149, 157, 165, 173, 182, 190, 198, 206, 215, 223, 231, 239, 248};
    while (root().currentFrame() != 270) tick();
    EXPECT_EQ(root().childAtDepth(139)->alpha(), 8 / 256.0);
    for (int f = 270; f <= 300; ++f) {
        ASSERT_EQ(root().currentFrame(), f);
        // floor(x + 0.5) rounds to the nearest 256th because x is never negative here. Frame 285
        // gives 15/30 * 256 = 128, an alpha of 0.5, and frame 300 gives 0.
        double logo = std::floor((300 - f) / 30.0 * 256 + 0.5) / 256;
        EXPECT_EQ(root().childAtDepth(1)->alpha(), logo) << "frame " << f;
        double expected = f < 300 ? title[f - 270] / 256.0 : 1.0;
        EXPECT_EQ(root().childAtDepth(139)->alpha(), expected) << "frame " << f;
        tick();
    }
}

namespace {

// One row of the game screen's expected children. `type` points at the exact dynamic type the
// child must have.
struct Expected {
    int depth;
    const char* name;
    const std::type_info* type;
    double x, y, scaleX, scaleY, alpha;
};

// typeid equality is exact, so plainClip matches only objects whose dynamic type is MovieClip
// itself, not any class derived from it.
const std::type_info& plainClip = typeid(MovieClip);
const std::type_info& button = typeid(SimpleButton);
const std::type_info& field = typeid(TextField);
const std::type_info& picture = typeid(Graphic);

}  // namespace

// The rows are in ascending depth and children() is walked in the same order, so each row is
// matched to the child at its position. The gota names do not follow depth order: gota2 sits at 74
// and gota1 at 78.
TEST_F(Game, GameScreenHoldsExactlyItsSixtyObjects) {
    using namespace pordalvenque_fla;
    // clang-format off
    const Expected table[] = {
        {69, "", &picture, 0, 0, 1, 1, 1},
        {70, "gota0", &typeid(gota_29), 320.35, 279.45, 1, 1, 1},
        {74, "gota2", &typeid(gotacopia2_30), 370.9, 279.45, 1, 1, 1},
        {78, "gota1", &typeid(gotacopia_31), 343.4, 279.45, 1, 1, 1},
        {82, "gota3", &typeid(gotacopia3_32), 393.4, 279.45, 1, 1, 1},
        {86, "gota4", &typeid(gotacopia4_33), 416.4, 279.45, 1, 1, 1},
        {90, "gota5", &typeid(gotacopia5_34), 318.35, 305.5, 1, 1, 1},
        {94, "gota7", &typeid(gotacopia7_35), 368.9, 305.5, 1, 1, 1},
        {98, "gota6", &typeid(gotacopia6_36), 341.4, 305.5, 1, 1, 1},
        {102, "gota8", &typeid(gotacopia8_37), 391.4, 305.5, 1, 1, 1},
        {106, "gota9", &typeid(gotacopia9_38), 414.4, 305.5, 1, 1, 1},
        {110, "gota10", &typeid(gotacopia10_39), 318.35, 331.95, 1, 1, 1},
        {114, "gota12", &typeid(gotacopia12_40), 368.9, 331.95, 1, 1, 1},
        {118, "gota11", &typeid(gotacopia11_41), 341.4, 331.95, 1, 1, 1},
        {122, "gota13", &typeid(gotacopia13_42), 391.4, 331.95, 1, 1, 1},
        {126, "gota14", &typeid(gotacopia14_43), 414.4, 331.95, 1, 1, 1},
        {130, "gota15", &typeid(gotacopia15_44), 316.35, 358, 1, 1, 1},
        {134, "gota17", &typeid(gotacopia17_45), 366.9, 358, 1, 1, 1},
        {138, "gota16", &typeid(gotacopia16_46), 339.4, 358, 1, 1, 1},
        {142, "gota18", &typeid(gotacopia18_47), 389.4, 358, 1, 1, 1},
        {146, "gota19", &typeid(gotacopia19_48), 412.4, 358, 1, 1, 1},
        {150, "gota20", &typeid(gotacopia20_49), 318.35, 384.2, 1, 1, 1},
        {154, "gota22", &typeid(gotacopia22_50), 368.9, 384.2, 1, 1, 1},
        {158, "gota21", &typeid(gotacopia21_51), 341.4, 384.2, 1, 1, 1},
        {162, "gota23", &typeid(gotacopia23_52), 391.4, 384.2, 1, 1, 1},
        {166, "gota24", &typeid(gotacopia24_53), 414.4, 384.2, 1, 1, 1},
        {170, "gota25", &typeid(gotacopia25_54), 316.35, 410.25, 1, 1, 1},
        {174, "gota27", &typeid(gotacopia27_55), 366.9, 410.25, 1, 1, 1},
        {178, "gota26", &typeid(gotacopia26_56), 339.4, 410.25, 1, 1, 1},
        {182, "gota28", &typeid(gotacopia28_57), 389.4, 410.25, 1, 1, 1},
        {186, "gota29", &typeid(gotacopia29_58), 412.4, 410.25, 1, 1, 1},
        {190, "gota30", &typeid(gotacopia30_59), 316.35, 436.7, 1, 1, 1},
        {194, "gota32", &typeid(gotacopia32_60), 366.9, 436.7, 1, 1, 1},
        {198, "gota31", &typeid(gotacopia31_61), 339.4, 436.7, 1, 1, 1},
        {202, "gota33", &typeid(gotacopia33_62), 389.4, 436.7, 1, 1, 1},
        {206, "gota34", &typeid(gotacopia34_63), 412.4, 436.7, 1, 1, 1},
        {210, "gota35", &typeid(gotacopia35_64), 314.35, 462.75, 1, 1, 1},
        {214, "gota37", &typeid(gotacopia37_65), 364.9, 462.75, 1, 1, 1},
        {218, "gota36", &typeid(gotacopia36_66), 337.4, 462.75, 1, 1, 1},
        {222, "gota38", &typeid(gotacopia38_67), 387.4, 462.75, 1, 1, 1},
        {226, "gota39", &typeid(gotacopia39_68), 410.4, 462.75, 1, 1, 1},
        {230, "", &plainClip, 284.4, -40, 2.993, 3.6113, 1},
        {232, "", &plainClip, -36.5, -41, 2.9869, 3.6112, 1},
        {234, "sombra", &plainClip, 152, 474, 0.0625, 0.0625, 128 / 256.0},  // placed at 1, set-up scales it
        {236, "muro", &typeid(S_72), 74.75, 480, 1, 1, 1},
        {268, "caja", &typeid(S_74), 280, 480, 0.8071, 1, 1},
        {270, "pendulo", &plainClip, 151, 15, 1, 1, 1},
        {279, "maquinaria", &plainClip, 158.45, 0, 1, 1, 1},
        {281, "controles", &plainClip, 2, 56.55, 1.0011, 1.0005, 1},
        {284, "", &field, 229, 7, 1, 1, 1},
        {285, "caja_contador", &field, 227.95, 37.95, 1, 1, 1},
        {286, "bArriba", &button, 247.4, 104.55, 0.57335, 0.62039, 1},
        {289, "bAbajo", &button, 247.35, 157.65, 0.57335, 0.62039, 1},
        {292, "bDerecha", &button, 271.9, 131.1, 0.57335, 0.62039, 1},
        {295, "bIzquierda", &button, 222.85, 131.1, 0.57335, 0.62039, 1},
        {298, "bSoltar", &button, 198.95, 193, 1, 1, 202 / 256.0},
        {301, "panelfinal", &typeid(S_89), -180, 480, 0.99986, 0.99998, 1},
        {306, "reiniciar", &button, 160, 50.95, 1, 1, 1},
        {309, "", &plainClip, 320, 0, 1.9011, 0.94872, 1},
        {311, "", &plainClip, -500, 0, 1.9011, 0.94872, 1},
    };
    // clang-format on
    toTitle();
    player_->pointerDown(kJugar);
    player_->pointerUp(kJugar);  // frame 301 entered and set up; no frame has run since
    // ASSERT stops the test here if the count is off, so the walk below never runs past the end of
    // children().
    ASSERT_EQ(root().children().size(), std::size(table));
    auto it = root().children().begin();
    for (const auto& e : table) {
        const DisplayObject& o = *it->second;
        SCOPED_TRACE("depth " + std::to_string(e.depth));
        EXPECT_EQ(it->first, e.depth);
        EXPECT_EQ(o.name(), e.name);
        EXPECT_EQ(typeid(o), *e.type);
        EXPECT_DOUBLE_EQ(o.x(), e.x);
        EXPECT_DOUBLE_EQ(o.y(), e.y);
        EXPECT_DOUBLE_EQ(o.scaleX(), e.scaleX);
        EXPECT_DOUBLE_EQ(o.scaleY(), e.scaleY);
        EXPECT_DOUBLE_EQ(o.alpha(), e.alpha);
        ++it;
    }
    // gota is indexed by the number in each drop's name: entry 39 is the child named gota39 at
    // depth 226.
    EXPECT_EQ(root().gota[39], root().childAtDepth(226));
}

// Checks the values the game starts from. The clock count starts at 0, its text and the read-out
// start empty, and the wall and final panel are both stopped on frame 1.
TEST_F(Game, SetUpGivesTheStateItsStartingValues) {
    toGame();
    auto& m = root();
    EXPECT_EQ(m.angular, Value(30));
    EXPECT_EQ(m.a0, Value(0.5235987755982988));
    EXPECT_EQ(m.g, Value(9.8));
    EXPECT_EQ(m.r, Value(200));
    EXPECT_EQ(m.t, Value(24));
    EXPECT_EQ(m.oscilar, Value(0));
    EXPECT_EQ(m.a, Value(0));
    EXPECT_EQ(m.zz, Value(0));
    EXPECT_EQ(m.evento, 0);
    EXPECT_EQ(m.i, 0);
    EXPECT_EQ(m.contador, Value(0));
    // Both interval fields hold numbers, and the two differ.
    EXPECT_TRUE(m.intervalo.isNumber());
    EXPECT_TRUE(m.intervalo2.isNumber());
    EXPECT_NE(m.intervalo, m.intervalo2);
    EXPECT_EQ(m.sombra->scaleX(), 0.0625);
    EXPECT_EQ(m.sombra->scaleY(), 0.0625);
    EXPECT_EQ(m.caja_contador->text(), "");
    EXPECT_EQ(readOut(), "");
    EXPECT_EQ(m.muro->currentFrame(), 1);
    EXPECT_EQ(m.panelfinal->currentFrame(), 1);
    EXPECT_FALSE(m.muro->isPlaying());
    EXPECT_FALSE(m.panelfinal->isPlaying());
    auto& wall = dynamic_cast<pordalvenque_fla::S_72&>(*m.muro);
    EXPECT_EQ(wall.coordenadax, Value(25));
    EXPECT_EQ(wall.coordenaday, Value(455));
}

TEST_F(Game, WallShowsItsBlocksAndTargetCellPerFrame) {
    toGame();
    MovieClip& wall = *root().muro;
    // On wall frame k the laid blocks sit at odd depths 1, 3, ..., 2k - 3 (k - 1 of them, at most
    // 15), with the grid drawing at 2k - 1 above them up to frame 15. Frame 3 gives {1, 3, 5}, and
    // frame 16 has fifteen blocks at 1..29 and no grid.
    for (int k = 1; k <= 16; ++k) {
        wall.gotoAndStop(k);
        SCOPED_TRACE("wall frame " + std::to_string(k));
        std::vector<int> depths;
        for (const auto& [depth, child] : wall.children()) depths.push_back(depth);
        std::vector<int> expected;
        for (int n = 0; n <= k - 2 && n < 15; ++n) expected.push_back(2 * n + 1);
        if (k <= 15) expected.push_back(2 * k - 1);  // the grid drawing, over every laid block
        EXPECT_EQ(depths, expected);
    }
    // Laid blocks are one drawing; each frame's grid is its own.
    EXPECT_EQ(wall.childAtDepth(1)->symbol(), wall.childAtDepth(29)->symbol());
    // Going back to frame 1 drops every laid block and puts the target row back at 455.
    wall.gotoAndStop(1);
    EXPECT_EQ(wall.children().size(), 1u);
    EXPECT_EQ(dynamic_cast<pordalvenque_fla::S_72&>(wall).coordenaday, Value(455));
}

TEST_F(Game, HookBarAndBlockBounds) {
    toGame();
    DisplayObject& bola = (*root().pendulo)["bola"];
    // bola's bounds mapped into the pendulum clip show the bar spanning 185 to 215 below the
    // pivot. A pivot at y 200 therefore puts the bar at 385..415.
    Rect inPendulum = bola.matrix().apply(bola.localBounds());
    EXPECT_NEAR(inPendulum.xMin, -46.05, 0.01);
    EXPECT_NEAR(inPendulum.xMax, 45.05, 0.01);
    EXPECT_NEAR(inPendulum.yMin, 185.0, 0.01);
    EXPECT_NEAR(inPendulum.yMax, 215.0, 0.01);
    // The block's origin is its bottom middle, with x from -31 to 31 and y from -50 to 0, so its y
    // is its bottom edge.
    Rect block = root().caja->localBounds();
    EXPECT_NEAR(block.xMin, -31, 1e-2);
    EXPECT_NEAR(block.xMax, 31, 1e-2);
    EXPECT_NEAR(block.yMin, -50, 1e-2);
    EXPECT_NEAR(block.yMax, 0, 1e-2);
    Rect onStage = root().caja->stageBounds();
    // The stage width follows caja's scaleX: 62 * 0.8071 = 50.04.
    EXPECT_NEAR(onStage.width(), 50.04, 0.01);
}
