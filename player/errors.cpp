/*
 * Runs a script body, turning any std::exception it throws into one logged line.
 */
#include "player/errors.h"

namespace player {

void runScript(const ErrorLog& log, const std::string& label, const std::function<void()>& body) {
    try {
        body();
    } catch (const std::exception& e) {
        if (log) log("script error in " + label + ": " + e.what());
    }
}

}  // namespace player
