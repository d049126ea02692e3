#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace app {

// A PNG of the stage as drawn after tick `tick`.
struct Screenshot {
    int tick = 0;
    std::string path;
    friend bool operator==(const Screenshot&, const Screenshot&) = default;
};

// What the command line asks for.
struct Options {
    enum class Mode { Window, Headless, Help };
    Mode mode = Mode::Window;

    // Headless only.
    int frames = 0;
    uint64_t seed = 1;
    std::optional<std::string> replayPath;
    std::vector<Screenshot> screenshots;
    double scale = 1;
    std::optional<std::string> tracePath;

    friend bool operator==(const Options&, const Options&) = default;
};

// Why the command line was refused; the caller prints it with the usage and exits with 2.
struct UsageError {
    std::string message;
};

// The arguments after the program's name.
std::variant<Options, UsageError> parseOptions(std::span<const std::string_view> args);

// How to call the program, for --help and after a usage error.
std::string usageText();

}  // namespace app
