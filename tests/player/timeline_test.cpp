/*
 * Checks clip timelines. A tick is expected to advance the frame, then run the frame's script,
 * then dispatch enter-frame. The tests also cover looping, the goto and nextFrame rules, objects
 * kept across frames, single-frame clips, and sounds that start when their frame is entered.
 * Recorder is bound to symbol 10 through movie.classes and appends what happens to it to the
 * global journal. The fixture places a four-frame clip as "rec" on a one-frame main timeline, with
 * "kid" on frames 2 and 3. start() builds the player, so any test that changes the movie does so
 * before calling it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tiny_movie.h"

using namespace testing_movie;

namespace {

// Shared by every Recorder and cleared in SetUp, so entries from earlier tests do not leak into
// later ones.
std::vector<std::string> journal;

// A clip class that writes down what happens to it.
class Recorder : public MovieClip {
public:
    explicit Recorder(const Creation& creation) : MovieClip(creation) {
        // Frame indices start at 0, so the scripts cover frames 1 to 3 and frame 4 has none.
        addFrameScript({{0, HANDLER(frame1)}, {1, HANDLER(frame2)}, {2, HANDLER(frame3)}});
    }
    void frame1() { journal.push_back("frame1"); }
    void frame2() {
        // The frame's placements are all made, and named fields filled, before its script.
        journal.push_back(std::string("frame2 child ") + (findChild("kid") ? "present" : "missing"));
    }
    void frame3() { journal.push_back("frame3"); }
    // Not registered by the class; tests that want it add it as a listener themselves.
    void onEnterFrame(Event&) { journal.push_back("enter " + std::to_string(currentFrame())); }
};

class Timelines : public ::testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        addShape(movie, 5, rectPath(0, 0, 10, 10));
        Timeline& clip = addClip(movie, 10, 4);
        put(clip, 2, 3, placement(1, 5, "kid"));
        Timeline& main = addClip(movie, 0, 1);
        put(main, 1, 1, placement(1, 10, "rec"));
        movie.classes[10] = "test.Recorder";
        registry.define<Recorder>("test.Recorder");
    }
    void start() {
        player = std::make_unique<Player>(movie, registry, Player::Options{});
        player->start();
        // child<Recorder> gives the typed instance, so tests can call its timeline methods
        // directly.
        rec = &player->root().child<Recorder>("rec");
    }
    Movie movie;
    ClassRegistry registry;
    std::unique_ptr<Player> player;
    Recorder* rec = nullptr;
};

}  // namespace

TEST_F(Timelines, TickAdvancesThenRunsScriptsThenEnterFrame) {
    start();
    EXPECT_EQ(journal, (std::vector<std::string>{"frame1"}));  // placing the clip enters frame 1
    rec->addEventListener(Event::ENTER_FRAME, Listener(rec, &Recorder::onEnterFrame, "onEnterFrame"));
    journal.clear();
    player->tick();
    // Frame 2's script already sees kid, and the enter-frame handler that follows reads frame 2.
    EXPECT_EQ(journal, (std::vector<std::string>{"frame2 child present", "enter 2"}));
}

TEST_F(Timelines, PlacedClipLoopsUnlessStopped) {
    start();
    std::vector<int> frames;
    for (int i = 0; i < 5; ++i) {
        player->tick();
        frames.push_back(rec->currentFrame());
    }
    // Four frames played from 1: ticks give 2, 3, 4, then wrap to 1, then 2.
    EXPECT_EQ(frames, (std::vector<int>{2, 3, 4, 1, 2}));
    EXPECT_EQ(rec->findChild("kid"), rec->childAtDepth(1));
    rec->stop();
    player->tick();
    // After stop the tick leaves the clip on frame 2.
    EXPECT_EQ(rec->currentFrame(), 2);
}

TEST_F(Timelines, GotoSemantics) {
    start();
    rec->stop();
    journal.clear();

    rec->gotoAndStop(3);  // the script of the frame entered runs inside the call
    EXPECT_EQ(journal, (std::vector<std::string>{"frame3"}));
    EXPECT_EQ(rec->currentFrame(), 3);

    journal.clear();
    rec->gotoAndStop(3);  // the frame on show: no script
    EXPECT_TRUE(journal.empty());

    rec->gotoAndStop(99);  // beyond the last frame: the last frame
    EXPECT_EQ(rec->currentFrame(), 4);
    // kid is only on frames 2 and 3, so jumping to the clamped frame 4 removes it.
    EXPECT_EQ(rec->findChild("kid"), nullptr);  // frame 4 no longer holds the child

    rec->gotoAndStop(1);  // back: the display list is that of frame 1 again
    EXPECT_EQ(rec->children().size(), 0u);
    // Going back to frame 1 empties the display list and runs frame 1's script again.
    EXPECT_EQ(journal, (std::vector<std::string>{"frame1"}));

    rec->gotoAndPlay(2);
    EXPECT_TRUE(rec->isPlaying());
    player->tick();
    EXPECT_EQ(rec->currentFrame(), 3);

    // nextFrame moves from 3 to 4 and also stops playback.
    rec->nextFrame();
    EXPECT_EQ(rec->currentFrame(), 4);
    EXPECT_FALSE(rec->isPlaying());
    rec->nextFrame();  // stays on the last frame
    EXPECT_EQ(rec->currentFrame(), 4);
}

TEST_F(Timelines, ObjectsKeptAcrossFramesAreTheSameInstance) {
    start();
    player->tick();
    DisplayObject* kid = rec->findChild("kid");
    ASSERT_NE(kid, nullptr);
    kid->setX(42);  // a script moved it: the timeline leaves it there
    player->tick();
    EXPECT_EQ(rec->findChild("kid"), kid);
    EXPECT_EQ(kid->x(), 42);
}

TEST_F(Timelines, SingleFrameClipDoesNotReenterItsFrame) {
    Timeline& one = addClip(movie, 11, 1);
    (void)one;
    movie.classes[11] = "test.Recorder";
    // Symbol 0 is the main timeline added in SetUp; the single clip is placed beside rec at depth
    // 2.
    put(std::get<ClipDef>(movie.symbols[0].def).timeline, 1, 1, placement(2, 11, "single"));
    start();
    journal.clear();
    player->tick();
    player->tick();
    // Its frame 1 script ran on placement, before the journal was cleared; ticks on one frame must
    // not run it again.
    for (const auto& line : journal) EXPECT_NE(line, "frame1");
}

TEST_F(Timelines, SoundsStartWhenTheirFrameIsEntered) {
    std::vector<int> started;
    // Index 2 is frame 3: the first tick enters frame 2 with no sound, and the second tick enters
    // frame 3 and starts sound 77.
    std::get<ClipDef>(movie.symbols[10].def).timeline.frames[2].sounds = {77};
    player = std::make_unique<Player>(movie, registry,
                                      Player::Options{.playSound = [&](int s) { started.push_back(s); }});
    player->start();
    player->tick();
    EXPECT_TRUE(started.empty());
    player->tick();
    EXPECT_EQ(started, (std::vector<int>{77}));
}
