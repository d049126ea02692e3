/*
 * Turns the command-line words into Options or a UsageError. Flags are read left to right; each
 * value flag consumes the next word, checks it through parseNumber or parseScreenshot, and marks
 * the line as asking for headless-only settings. After the loop come the rules that span several
 * flags: headless flags need --headless, --headless needs --frames, and no screenshot may come
 * after the last tick.
 */
#include "app/options.h"

#include <charconv>

namespace app {

namespace {

// The whole of `text` as a number of type T, or nothing.
template <class T>
std::optional<T> parseNumber(std::string_view text) {
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars must succeed and consume every character: '12' passes, '12x' stops at the x, and
    // ' 12' and '+5' fail at once. The empty check refuses '' outright.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// 16 × the 320 × 480 stage is a 5120 × 7680 image: 150 MB of pixels, well inside what Cairo
// draws (32767 pixels a side) and what memory serves. At 1/320 the stage is one pixel wide;
// smaller, there is nothing to see, and far smaller Cairo cannot draw at all.
constexpr double kLargestScale = 16;
constexpr double kSmallestScale = 1.0 / 320;

UsageError error(std::string message) { return UsageError{std::move(message)}; }

std::optional<Screenshot> parseScreenshot(std::string_view text) {
    // Only the first colon splits, so the path may hold colons itself: '3:a:b.png' is tick 3, path
    // 'a:b.png'.
    auto colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    auto tick = parseNumber<int>(text.substr(0, colon));
    std::string_view path = text.substr(colon + 1);
    // A tick of 0 or below is refused, as is an empty path such as '5:'.
    if (!tick || *tick < 1 || path.empty()) return std::nullopt;
    return Screenshot{*tick, std::string(path)};
}

}  // namespace

std::variant<Options, UsageError> parseOptions(std::span<const std::string_view> args) {
    Options options;
    bool framesGiven = false;
    bool headlessFlagSeen = false;  // any flag that only the headless runner takes

    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view flag = args[i];
        // Help wins at once, even over an unknown option later on the line.
        if (flag == "--help" || flag == "-h") {
            options.mode = Options::Mode::Help;
            return options;
        }
        // --headless takes no value and may appear anywhere, even after its flags, because the
        // mode check waits until the end.
        if (flag == "--headless") {
            options.mode = Options::Mode::Headless;
            continue;
        }
        if (flag != "--frames" && flag != "--seed" && flag != "--replay" && flag != "--screenshot" &&
            flag != "--scale" && flag != "--trace") {
            return error("unknown option '" + std::string(flag) + "'");
        }
        // A value flag given as the last word has nothing left to read.
        if (i + 1 == args.size()) return error(std::string(flag) + " needs a value");
        // The value is taken as it stands, even if it looks like a flag: '--replay --headless'
        // names a replay file '--headless'.
        std::string_view value = args[++i];
        auto refuse = [&](std::string_view wanted) {
            return error(std::string(flag) + " wants " + std::string(wanted) + ", not '" +
                         std::string(value) + "'");
        };
        headlessFlagSeen = true;

        if (flag == "--frames") {
            auto frames = parseNumber<int>(value);
            // A value beyond int's range fails from_chars and is refused like any other text.
            if (!frames || *frames < 0) return refuse("a whole number of ticks >= 0");
            // A repeated --frames overrides the earlier one, whereas --screenshot adds to its
            // list.
            options.frames = *frames;
            framesGiven = true;
        } else if (flag == "--seed") {
            auto seed = parseNumber<uint64_t>(value);
            // A negative seed is refused because from_chars accepts no minus sign for unsigned
            // types.
            if (!seed) return refuse("a whole number >= 0");
            options.seed = *seed;
        } else if (flag == "--replay") {
            options.replayPath = std::string(value);
        } else if (flag == "--screenshot") {
            auto shot = parseScreenshot(value);
            if (!shot) return refuse("TICK:PATH with TICK >= 1");
            options.screenshots.push_back(*shot);
        } else if (flag == "--scale") {
            auto scale = parseNumber<double>(value);
            // The test is written as a negated range so that NaN, which fails every comparison, is
            // refused too; from_chars accepts 'nan' and 'inf'.
            if (!scale || !(*scale >= kSmallestScale && *scale <= kLargestScale))
                return refuse("a number from 0.003125 (1/320) to 16");
            options.scale = *scale;
        } else if (flag == "--trace") {
            options.tracePath = std::string(value);
        }
    }

    // Checked only after the loop, so the order of the flags does not matter.
    if (options.mode == Options::Mode::Window && headlessFlagSeen) {
        return error("--frames, --seed, --replay, --screenshot, --scale and --trace need --headless");
    }
    if (options.mode == Options::Mode::Headless) {
        if (!framesGiven) return error("--headless needs --frames N");
        for (const auto& shot : options.screenshots) {
            // Screenshots are checked against the final frame count; for example, --frames 0
            // allows none.
            if (shot.tick > options.frames) {
                return error("--screenshot " + std::to_string(shot.tick) + ":" + shot.path +
                             " comes after the last tick (" + std::to_string(options.frames) + ")");
            }
        }
    }
    return options;
}

std::string usageText() {
    return "usage: pordalvenque                       play in a window\n"
           "       pordalvenque --headless --frames N [--seed S] [--replay FILE]\n"
           "                    [--screenshot F:PATH]... [--scale K] [--trace PATH]\n"
           "       pordalvenque --help\n"
           "\n"
           "  --headless            play without a screen, on virtual time (tick k at (k-1)*1000/24 ms)\n"
           "  --frames N            number of ticks to run\n"
           "  --seed S              seed of Math.random (default 1)\n"
           "  --replay FILE         pointer events, one a line: 'F down|move|up X Y', delivered before tick "
           "F\n"
           "  --screenshot F:PATH   write a PNG of the stage after tick F (repeatable)\n"
           "  --scale K             size of the screenshots: K device pixels per stage pixel (default 1,\n"
           "                        from 0.003125 to 16)\n"
           "  --trace PATH          write one JSON line of the main timeline's state after each tick\n";
}

}  // namespace app
