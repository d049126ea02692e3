#include "player/intervals.h"

#include <algorithm>
#include <limits>

#include "player/errors.h"

namespace player {

int Intervals::start(const Listener& callback, double periodMs, double now) {
    double period = std::max(periodMs, 1.0);
    intervals_.push_back({nextId_, callback, period, now + period});
    return nextId_++;
}

void Intervals::clear(int id) {
    std::erase_if(intervals_, [id](const Interval& i) { return i.id == id; });
}

double Intervals::nextDue() const {
    double next = std::numeric_limits<double>::infinity();
    for (const auto& i : intervals_) next = std::min(next, i.due);
    return next;
}

void Intervals::runDue(double now) {
    while (true) {
        auto it = std::min_element(intervals_.begin(), intervals_.end(), [](const Interval& a, const Interval& b) {
            return a.due < b.due || (a.due == b.due && a.id < b.id);
        });
        if (it == intervals_.end() || it->due > now) return;
        it->due += it->period;
        Listener callback = it->callback;  // the callback may start or clear intervals
        runScript(callback.label(), [&] { callback(); });
    }
}

}  // namespace player
