#include "player/errors.h"

#include <iostream>

namespace player {

namespace {
std::function<void(const std::string&)>& errorLog() {
    static std::function<void(const std::string&)> log = [](const std::string& line) {
        std::cerr << line << '\n';
    };
    return log;
}
}  // namespace

void setScriptErrorLog(std::function<void(const std::string&)> log) { errorLog() = std::move(log); }

void runScript(const std::string& label, const std::function<void()>& body) {
    try {
        body();
    } catch (const std::exception& e) {
        errorLog()("script error in " + label + ": " + e.what());
    }
}

}  // namespace player
