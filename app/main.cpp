/*
 * Entry point: parses the arguments after the program's name and dispatches to help, headless play
 * or windowed play; a usage error prints its message and the usage, then exits with 2.
 */
#include <iostream>
#include <string_view>
#include <variant>
#include <vector>

#include "app/headless.h"
#include "app/options.h"
#include "app/window.h"

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    auto parsed = app::parseOptions(args);
    if (auto* error = std::get_if<app::UsageError>(&parsed)) {
        std::cerr << "pordalvenque: " << error->message << "\n\n" << app::usageText();
        return 2;
    }
    const auto& options = std::get<app::Options>(parsed);
    switch (options.mode) {
        case app::Options::Mode::Help:
            std::cout << app::usageText();
            return 0;
        case app::Options::Mode::Headless:
            return app::runHeadless(options, std::cerr);
        case app::Options::Mode::Window:
            return app::runWindow(std::cerr);
    }
    // Reached only if mode holds a value outside the enum, since each listed mode returns.
    return 1;
}
