#include "player/intervals.h"

#include <algorithm>
#include <cmath>

#include "player/errors.h"

namespace player {

int Intervals::start(const Listener& callback, double periodMs, double now) {
    // The shortest period is 1 ms; one that is no positive number (NaN included) would never
    // move its due time on, and runDue would call it forever.
    double period = std::isfinite(periodMs) ? std::max(periodMs, 1.0) : 1.0;
    intervals_.push_back({nextId_, callback, period, now + period});
    return nextId_++;
}

void Intervals::clear(int id) {
    std::erase_if(intervals_, [id](const Interval& i) { return i.id == id; });
}

void Intervals::runDue(double now, const ErrorLog& log) {
    while (true) {
        std::erase_if(intervals_, [](const Interval& i) { return i.callback.lapsed(); });
        auto it =
            std::min_element(intervals_.begin(), intervals_.end(), [](const Interval& a, const Interval& b) {
                return a.due < b.due || (a.due == b.due && a.id < b.id);
            });
        if (it == intervals_.end() || it->due > now) return;
        it->due += it->period;
        Listener callback = it->callback;  // the callback may start or clear intervals
        runScript(log, callback.label(), [&] { callback(); });
    }
}

}  // namespace player
