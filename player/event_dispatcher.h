#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "player/errors.h"
#include "player/listener.h"

namespace player {

class EventDispatcher {
public:
    virtual ~EventDispatcher() = default;

    // Listeners of one type run in the order of registration; a listener already registered
    // for that type is not added again.
    void addEventListener(std::string_view type, const Listener& listener);
    void removeEventListener(std::string_view type, const Listener& listener);
    bool hasEventListener(std::string_view type) const;

    // Calls the listeners registered when the dispatch starts; one removed meanwhile is still
    // called this time, one added meanwhile only from the next dispatch on. Each runs inside
    // the script boundary, which reports errors to `log`. Lapsed listeners are dropped.
    void dispatchEvent(Event& event, const ErrorLog& log);

private:
    // Drops the listeners whose owners are gone, so that none is called and none stands in for
    // a new listener that happens to get the same address.
    void dropLapsed(std::vector<Listener>& list);

    std::map<std::string, std::vector<Listener>, std::less<>> listeners_;
};

}  // namespace player
