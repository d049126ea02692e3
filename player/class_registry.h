#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "player/display_object.h"

namespace player {

class MovieClip;

// Classes by qualified name ("pordalvenque_fla.S_72"); the movie's symbol-class table names them.
// A class is built whole: its constructor gets the player, the symbol and the placement.
class ClassRegistry {
public:
    using Factory = std::function<std::shared_ptr<MovieClip>(const Creation&)>;

    void define(const std::string& qualifiedName, Factory factory) {
        factories_[qualifiedName] = std::move(factory);
    }
    template <class T>
    void define(const std::string& qualifiedName) {
        define(qualifiedName, [](const Creation& creation) { return std::make_shared<T>(creation); });
    }
    bool has(const std::string& qualifiedName) const { return factories_.count(qualifiedName) > 0; }
    // A new instance; its constructor runs now.
    std::shared_ptr<MovieClip> construct(const std::string& qualifiedName, const Creation& creation) const {
        return factories_.at(qualifiedName)(creation);
    }

private:
    std::map<std::string, Factory> factories_;
};

}  // namespace player
