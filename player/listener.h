#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "player/event.h"

namespace player {

std::string shortClassName(const std::type_info& type);

// A method of an object used as an event handler, frame script or interval callback. Two
// listeners are the same when they name the same method of the same object, which is what lets
// a second registration of one handler add nothing.
class Listener {
public:
    template <class C, class E>
        requires std::is_base_of_v<Event, E>
    Listener(C* owner, void (C::*method)(E&), const char* name)
        : owner_(owner), label_(shortClassName(typeid(C)) + "." + name) {
        static_assert(sizeof(method) <= sizeof(key_));
        std::memcpy(key_.data(), &method, sizeof(method));
        call_ = [owner, method](Event& e) {
            if constexpr (std::is_same_v<E, Event>) {
                (owner->*method)(e);
            } else {
                auto* typed = dynamic_cast<E*>(&e);
                if (!typed) throw std::runtime_error("handler given an event of another kind: " + e.type);
                (owner->*method)(*typed);
            }
        };
    }

    template <class C>
    Listener(C* owner, void (C::*method)(), const char* name)
        : owner_(owner), label_(shortClassName(typeid(C)) + "." + name) {
        static_assert(sizeof(method) <= sizeof(key_));
        std::memcpy(key_.data(), &method, sizeof(method));
        call_ = [owner, method](Event&) { (owner->*method)(); };
    }

    void operator()(Event& e) const { call_(e); }
    void operator()() const {
        Event none("");
        call_(none);
    }
    const std::string& label() const { return label_; }
    bool operator==(const Listener& o) const { return owner_ == o.owner_ && key_ == o.key_; }

private:
    const void* owner_;
    std::array<unsigned char, 2 * sizeof(void*)> key_{};
    std::function<void(Event&)> call_;
    std::string label_;
};

}  // namespace player

// `method(name)` of the enclosing object, as a listener: HANDLER(control).
#define HANDLER(m) ::player::Listener(this, &std::remove_cvref_t<decltype(*this)>::m, #m)
