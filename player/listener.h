#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "player/event.h"

namespace player {

std::string shortClassName(const std::type_info& type);

// An object whose methods can serve as listeners and interval callbacks: once it is destroyed,
// they are lapsed and never run again, wherever they are still registered.
class ListenerOwner {
public:
    ListenerOwner() = default;
    ListenerOwner(const ListenerOwner&) = delete;
    ListenerOwner& operator=(const ListenerOwner&) = delete;

    std::weak_ptr<const void> lifetime() const { return alive_; }

private:
    std::shared_ptr<const char> alive_ = std::make_shared<const char>();
};

// A method of an object used as an event handler, frame script or interval callback. Two
// listeners are the same when they name the same method of the same object, which is what lets
// a second registration of one handler add nothing.
class Listener {
public:
    // Version 14 of clang-format runs the requires clause into the declaration.
    // clang-format off
    template <class C, class E>
        requires std::is_base_of_v<Event, E>
    Listener(C* owner, void (C::*method)(E&), const char* name)
        // clang-format on
        : owner_(owner), lifetime_(lifetimeOf(owner)), label_(shortClassName(typeid(C)) + "." + name) {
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
        : owner_(owner), lifetime_(lifetimeOf(owner)), label_(shortClassName(typeid(C)) + "." + name) {
        static_assert(sizeof(method) <= sizeof(key_));
        std::memcpy(key_.data(), &method, sizeof(method));
        call_ = [owner, method](Event&) { (owner->*method)(); };
    }

    // A lapsed listener does nothing.
    void operator()(Event& e) const {
        if (!lapsed()) call_(e);
    }
    void operator()() const {
        Event none("");
        (*this)(none);
    }
    // Its owner is gone.
    bool lapsed() const { return lifetime_ && lifetime_->expired(); }
    const std::string& label() const { return label_; }
    bool operator==(const Listener& o) const { return owner_ == o.owner_ && key_ == o.key_; }

private:
    // Objects that are no ListenerOwner (a test's plain struct) are trusted to outlive it.
    template <class C>
    static std::optional<std::weak_ptr<const void>> lifetimeOf(C* owner) {
        if constexpr (std::is_base_of_v<ListenerOwner, C>) {
            return owner->lifetime();
        } else {
            return std::nullopt;
        }
    }

    const void* owner_;
    std::optional<std::weak_ptr<const void>> lifetime_;
    std::array<unsigned char, 2 * sizeof(void*)> key_{};
    std::function<void(Event&)> call_;
    std::string label_;
};

}  // namespace player

// `method(name)` of the enclosing object, as a listener: HANDLER(control).
#define HANDLER(m) ::player::Listener(this, &std::remove_cvref_t<decltype(*this)>::m, #m)
