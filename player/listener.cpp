/*
 * Gives a type's class name without its namespace, demangled where possible, for listener labels
 * in error lines.
 */
#include "player/listener.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace player {

std::string shortClassName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    // Falls back to the mangled name when demangling fails.
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace player
