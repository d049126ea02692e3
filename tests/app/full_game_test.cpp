// A whole game, from the title screen to the end panel, played only through the pad and
// "SOLTAR". A small bot plays it on the same session and clock as the headless runner and writes
// down every pointer event; the recorded replay (full_game.replay) is then played back by the
// real program, which must reach the same end.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/virtual_run.h"
#include "game/main_timeline.h"
#include "tests/stage_points.h"

namespace {

using player::Point;
using namespace stage_points;

std::string point(Point p) {
    std::ostringstream out;
    out << p.x << ' ' << p.y;
    return out.str();
}

// Plays the game like a patient player: fetch the block, lift it, carry it over the white cell,
// and let go when the swing brings it over the cell.
class Bot {
public:
    // Plays until the end panel shows or `maxTicks` pass. Returns the replay it played.
    std::string play(int maxTicks) {
        while (run_.tickNumber() < maxTicks) {
            run_.beginTick();
            if (run_.tickNumber() > 1) decide();
            run_.finishTick();
            if (run_.tickNumber() > 1 && ended()) break;
        }
        return replay_.str();
    }

    int ticks() const { return run_.tickNumber(); }
    pordalvenque_fla::MainTimeline& root() {
        return dynamic_cast<pordalvenque_fla::MainTimeline&>(run_.player().root());
    }
    bool ended() { return root().currentFrame() == 301 && root().muro->currentFrame() == 16; }

private:
    void down(Point p) {
        run_.player().pointerDown(p);
        replay_ << run_.tickNumber() << " down " << point(p) << '\n';
    }
    void up(Point p) {
        run_.player().pointerUp(p);
        replay_ << run_.tickNumber() << " up " << point(p) << '\n';
    }
    // Keeps `button` held (or none), switching fingers as needed.
    void hold(const Point* button) {
        if (held_ == button) return;
        if (held_) up(*held_);
        if (button) down(*button);
        held_ = button;
    }

    // The pivot positions the crane can reach: 151 + 5k.
    static double reachable(double x) { return 151 + 5 * std::round((x - 151) / 5); }

    void decide() {
        auto& m = root();
        if (m.currentFrame() == 300 && !started_) {
            down(kJugar);
            up(kJugar);
            started_ = true;
            return;
        }
        if (m.currentFrame() != 301) return;

        auto& pendulum = *m.pendulo;
        auto& block = *m.caja;
        bool hanging = pendulum["bola"].hitTestObject(block);
        int cell = m.muro->currentFrame() - 1;
        double targetX = 25 + 50 * (cell % 3);

        if (!hanging) {
            // Fetch: over the block, then down until the bar catches it.
            double over = reachable(block.x());
            if (pendulum.y() <= 15 && pendulum.x() != over) {
                hold(pendulum.x() < over ? &kRight : &kLeft);
            } else if (pendulum.x() != over && pendulum.y() > 15) {
                hold(&kUp);  // lift first, so the hook does not drag the block sideways
            } else {
                hold(pendulum.y() < 240 ? &kDown : nullptr);
            }
            return;
        }
        // Lift the load to the top, carry it over the cell, wait for the swing to bring it there.
        double over = reachable(targetX + 1);
        if (pendulum.y() > 15) {
            hold(&kUp);
        } else if (pendulum.x() != over) {
            hold(pendulum.x() < over ? &kRight : &kLeft);
        } else {
            hold(nullptr);
            double angle = player::toNumber(m.a);
            if (std::fabs(block.x() - targetX) < 8 && std::fabs(angle) < 0.3) {
                down(kSoltar);
                up(kSoltar);
            }
        }
    }

    app::VirtualRun run_;
    std::ostringstream replay_;
    const Point* held_ = nullptr;
    bool started_ = false;
};

constexpr int kMaxTicks = 9000;

}  // namespace

TEST(FullGame, ThePadAndSoltarBuildTheWallInTime) {
    Bot bot;
    std::string replay = bot.play(kMaxTicks);
    ASSERT_TRUE(bot.ended()) << "the wall was not finished in " << kMaxTicks << " ticks";
    EXPECT_EQ(bot.root().panelfinal->x(), 160);
    EXPECT_EQ(bot.root().panelfinal->currentFrame(), 1);  // under 200 seconds
    EXPECT_LT(player::toNumber(bot.root().contador), 200);
    // Re-record the committed replay with PORDALVENQUE_RECORD=path/to/full_game.replay.
    if (const char* path = std::getenv("PORDALVENQUE_RECORD")) {
        std::ofstream out(path);
        out << "# A whole game from the title screen: fifteen blocks laid with the pad and SOLTAR.\n"
            << "# Played to tick " << bot.ticks() << ".\n"
            << replay;
    }
}

TEST(FullGame, TheRecordedReplayEndsWithTheSuccessPanel) {
    std::ifstream in(FULL_GAME_REPLAY);
    ASSERT_TRUE(in) << FULL_GAME_REPLAY;
    std::string line, header;
    std::getline(in, line);
    std::getline(in, header);  // "# Played to tick N."
    int ticks = std::stoi(header.substr(header.find("tick ") + 5));
    std::string trace = ::testing::TempDir() + "full_game.jsonl";
    std::string shot = ::testing::TempDir() + "full_game_end.png";
    std::string command = std::string(PORDALVENQUE_EXECUTABLE) + " --headless --frames " +
                          std::to_string(ticks) + " --replay " + FULL_GAME_REPLAY + " --trace " + trace +
                          " --screenshot " + std::to_string(ticks) + ":" + shot;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    std::ifstream lines(trace);
    std::string last;
    for (std::string l; std::getline(lines, l);) last = l;
    auto end = nlohmann::json::parse(last);
    EXPECT_EQ(end["frame"], 301);
    EXPECT_EQ(end["objects"]["muro"]["currentFrame"], 16);
    EXPECT_EQ(end["objects"]["panelfinal"]["x"], 160);
    EXPECT_EQ(end["objects"]["panelfinal"]["currentFrame"], 1);
    EXPECT_LT(end["fields"]["contador"].get<double>(), 200);
}
