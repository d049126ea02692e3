#pragma once

#include <vector>

#include "player/errors.h"
#include "player/listener.h"

namespace player {

// Repeating callbacks on the player's clock. Due times are absolute (start + k × period), so a
// late call does not push the later ones back.
class Intervals {
public:
    // A period under 1 ms, or one that is not a finite number, is 1 ms.
    int start(const Listener& callback, double periodMs, double now);
    void clear(int id);
    // Runs every call due at or before `now`, in time order (ties in order of starting); script
    // errors go to `log`. An interval whose owner is gone is cleared instead.
    void runDue(double now, const ErrorLog& log);

private:
    struct Interval {
        int id;
        Listener callback;
        double period;
        double due;
    };
    std::vector<Interval> intervals_;
    int nextId_ = 1;
};

}  // namespace player
