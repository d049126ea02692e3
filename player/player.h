#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "player/class_registry.h"
#include "player/errors.h"
#include "player/intervals.h"
#include "player/math.h"
#include "player/movie.h"
#include "player/movie_clip.h"
#include "player/simple_button.h"
#include "player/stage.h"

namespace player {

// Plays a movie: builds the display list from its timelines, binds symbols to classes, runs the
// scripts on ticks, intervals and pointer input.
class Player {
public:
    struct Options {
        std::function<double()> clock = {};              // milliseconds; defaults to a clock that stays at 0
        std::function<void(int symbol)> playSound = {};  // a frame started this sound
        uint64_t seed = 1;                               // for Math.random
        std::function<double()> random = {};             // Math.random itself, in place of the seeded one
        ErrorLog errorLog = {};                          // script errors; defaults to standard error
    };

    Player(const Movie& movie, const ClassRegistry& classes, Options options);
    ~Player();

    // The first tick: creates the main timeline, enters its frame 1 (placements, then the
    // frame's scripts) and dispatches Event.ENTER_FRAME.
    void start();

    // One frame, in this order:
    //   1. every playing timeline advances one frame: the frame's objects are placed and
    //      removed, bound classes constructed and named fields filled;
    //   2. the frame scripts of every frame entered in step 1 run, in the order entered;
    //   3. Event.ENTER_FRAME goes to every object on the stage that listens for it, parents
    //      before children, children by depth.
    // Pointer events and intervals run between ticks.
    void tick();

    // Runs the intervals due by the clock's present time, in time order.
    void runIntervals();

    // Pointer input in stage coordinates.
    void pointerDown(Point p);
    void pointerMove(Point p);
    void pointerUp(Point p);
    // The pointer is gone (a finger lifted, the mouse left the window): no button lies under it.
    void pointerLeave();
    // The button whose hit area is topmost at p, if nothing drawn in front of it covers p.
    SimpleButton* buttonAt(Point p) const;

    const Movie& movie() const { return movie_; }
    Stage& stage() { return *stage_; }
    const Stage& stage() const { return *stage_; }
    MovieClip& root() { return *root_; }
    const MovieClip& root() const { return *root_; }
    double now() const { return clock_(); }
    Math& math() { return math_; }
    int setInterval(const Listener& callback, double periodMs);
    void clearInterval(int id);

    // The count of changes to the display list so far; each change takes the next number (see
    // DisplayObject::changedAt).
    uint64_t changes() const { return changes_; }
    uint64_t nextChange() { return ++changes_; }

private:
    friend class MovieClip;  // its timeline places objects and queues frame scripts

    std::shared_ptr<DisplayObject> instantiate(const Placement& placement);
    std::shared_ptr<DisplayObject> create(const Symbol& symbol, const Placement* placement);
    void queueFrameScript(MovieClip& clip, int frame);
    size_t pendingFrameScripts() const { return frameScripts_.size(); }
    void runFrameScripts(size_t from);
    void startSound(int symbol);

    void collectClips(DisplayObject& o, std::vector<std::shared_ptr<MovieClip>>& out);
    void collectListeners(DisplayObject& o, std::vector<std::shared_ptr<DisplayObject>>& out);
    void dispatchEnterFrame();
    void dispatchMouse(const std::shared_ptr<SimpleButton>& button, std::string_view type, Point p);
    void refreshButtonStates(Point p);

    const Movie& movie_;
    const ClassRegistry& classes_;
    std::function<double()> clock_;
    std::function<void(int)> playSound_;
    ErrorLog errorLog_;
    Math math_;
    uint64_t changes_ = 0;
    std::shared_ptr<Stage> stage_;
    std::shared_ptr<MovieClip> root_;
    Intervals intervals_;
    struct PendingScript {
        std::weak_ptr<DisplayObject> clip;
        int frame;
    };
    std::vector<PendingScript> frameScripts_;
    std::weak_ptr<DisplayObject> pressed_;
    std::weak_ptr<DisplayObject> hovered_;
    bool pointerIsDown_ = false;
};

}  // namespace player
