#include "player/event_dispatcher.h"

#include <algorithm>

#include "player/errors.h"

namespace player {

void EventDispatcher::addEventListener(std::string_view type, const Listener& listener) {
    auto& list = listeners_[std::string(type)];
    if (std::find(list.begin(), list.end(), listener) == list.end()) list.push_back(listener);
}

void EventDispatcher::removeEventListener(std::string_view type, const Listener& listener) {
    auto it = listeners_.find(type);
    if (it == listeners_.end()) return;
    std::erase(it->second, listener);
}

bool EventDispatcher::hasEventListener(std::string_view type) const {
    if (listeners_.empty()) return false;  // most objects listen for nothing: skip the lookup
    auto it = listeners_.find(type);
    return it != listeners_.end() && !it->second.empty();
}

void EventDispatcher::dispatchEvent(Event& event) {
    if (listeners_.empty()) return;
    auto it = listeners_.find(event.type);
    if (it == listeners_.end()) return;
    std::vector<Listener> snapshot = it->second;
    for (const auto& listener : snapshot) {
        runScript(listener.label(), [&] { listener(event); });
    }
}

}  // namespace player
