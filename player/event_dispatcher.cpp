/*
 * Keeps listeners per event type and calls them for dispatched events. Each list is pruned of
 * lapsed listeners before an add or a dispatch, and a dispatch walks a copy of the list, so
 * listeners may add or remove others while it runs.
 */
#include "player/event_dispatcher.h"

#include <algorithm>

#include "player/errors.h"

namespace player {

void EventDispatcher::dropLapsed(std::vector<Listener>& list) {
    std::erase_if(list, [](const Listener& l) { return l.lapsed(); });
}

void EventDispatcher::addEventListener(std::string_view type, const Listener& listener) {
    auto& list = listeners_[std::string(type)];
    dropLapsed(list);
    // The search uses Listener equality (same owner, same method), so registering one handler
    // twice adds nothing.
    if (std::find(list.begin(), list.end(), listener) == list.end()) list.push_back(listener);
}

void EventDispatcher::removeEventListener(std::string_view type, const Listener& listener) {
    auto it = listeners_.find(type);
    if (it == listeners_.end()) return;
    // Removing a listener never registered leaves the list as it is.
    std::erase(it->second, listener);
}

bool EventDispatcher::hasEventListener(std::string_view type) const {
    if (listeners_.empty()) return false;  // most objects listen for nothing: skip the lookup
    auto it = listeners_.find(type);
    return it != listeners_.end() &&
           std::any_of(it->second.begin(), it->second.end(), [](const Listener& l) { return !l.lapsed(); });
}

void EventDispatcher::dispatchEvent(Event& event, const ErrorLog& log) {
    if (listeners_.empty()) return;
    auto it = listeners_.find(event.type);
    if (it == listeners_.end()) return;
    dropLapsed(it->second);
    std::vector<Listener> snapshot = it->second;
    for (const auto& listener : snapshot) {
        // An earlier listener of this dispatch may have destroyed this one's owner.
        runScript(log, listener.label(), [&] { listener(event); });
    }
}

}  // namespace player
