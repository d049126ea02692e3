#pragma once

#include <functional>
#include <stdexcept>
#include <string>

namespace player {

// Raised when a script reaches through a name or reference that holds no object.
class NullReferenceError : public std::runtime_error {
public:
    explicit NullReferenceError(const std::string& what) : std::runtime_error("null reference: " + what) {}
};

// Where script errors are reported: one line each.
using ErrorLog = std::function<void(const std::string&)>;

// The boundary around every handler, frame script and interval callback: an error ends that
// script alone, is logged with the script's name, and play goes on.
void runScript(const ErrorLog& log, const std::string& label, const std::function<void()>& body);

}  // namespace player
