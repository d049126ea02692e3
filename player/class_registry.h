#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace player {

class MovieClip;

// Classes by qualified name ("pordalvenque_fla.S_72"); the movie's symbol-class table names them.
class ClassRegistry {
public:
    using Factory = std::function<std::shared_ptr<MovieClip>()>;

    void define(const std::string& qualifiedName, Factory factory) { factories_[qualifiedName] = std::move(factory); }
    template <class T> void define(const std::string& qualifiedName) {
        define(qualifiedName, [] { return std::make_shared<T>(); });
    }
    bool has(const std::string& qualifiedName) const { return factories_.count(qualifiedName) > 0; }
    // A new instance; its constructor runs now.
    std::shared_ptr<MovieClip> construct(const std::string& qualifiedName) const { return factories_.at(qualifiedName)(); }

private:
    std::map<std::string, Factory> factories_;
};

}  // namespace player
