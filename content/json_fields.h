#pragma once

// Reading the movie's JSON field by field. Every failure becomes one LoadError whose message
// starts with where it happened: "symbols/game.json: symbol 258 (wall): frame 3: depth 5: ...".

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "player/movie.h"

namespace content {

using Json = nlohmann::json;

// A place in the movie: the file, then the symbol, frame, depth... from the outside in.
class Where {
public:
    explicit Where(std::string file) : text_(std::move(file)) {}

    Where in(const std::string& part) const { return Where(text_ + ": " + part); }
    Where frame(int f) const { return in("frame " + std::to_string(f)); }
    Where depth(int d) const { return in("depth " + std::to_string(d)); }
    // The same place as written in `file`: for what an included file adds to it.
    Where inFile(const std::string& file) const;

    [[noreturn]] void fail(const std::string& problem) const;
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// The JSON document of the file at `path`; a syntax error fails naming the file, line and column.
Json parseFile(const std::string& path, std::span<const uint8_t> bytes);

// Quotes a key or a text for a message: "x".
std::string inQuotes(std::string_view text);

// "#rrggbb", opaque.
player::Color parseColor(const Json& value, const Where& where);

// A JSON object read one field at a time. Getters check the field's type and fail naming it; those
// without a fallback fail when the field is missing.
class Fields {
public:
    Fields(const Json& object, Where where);

    const Where& where() const { return where_; }
    const Json& json() const { return object_; }
    bool has(std::string_view key) const { return find(key) != nullptr; }
    const Json* find(std::string_view key) const;

    double number(std::string_view key) const;
    double number(std::string_view key, double fallback) const;
    int integer(std::string_view key) const;
    int integer(std::string_view key, int fallback) const;
    bool boolean(std::string_view key, bool fallback) const;
    std::string text(std::string_view key) const;
    std::string text(std::string_view key, const std::string& fallback) const;
    player::Color color(std::string_view key) const;
    player::Color color(std::string_view key, player::Color fallback) const;
    player::Rect rect(std::string_view key) const;  // [xMin, yMin, xMax, yMax]
    const Json& array(std::string_view key) const;
    Fields object(std::string_view key) const;

    std::optional<double> optionalNumber(std::string_view key) const;
    std::optional<int> optionalInteger(std::string_view key) const;
    std::optional<std::string> optionalText(std::string_view key) const;

    // Fails on any key not listed, so that a misspelt one is caught rather than ignored. Keys
    // starting with "_" are the author's notes and always allowed.
    void allowOnly(std::initializer_list<std::string_view> known) const;

private:
    const Json& required(std::string_view key) const;
    Where at(std::string_view key) const { return where_.in(inQuotes(key)); }

    const Json& object_;
    Where where_;
};

// The same checks for a value that is not a field of an object (an array's item).
double numberValue(const Json& value, const Where& where);
int integerValue(const Json& value, const Where& where);
std::string textValue(const Json& value, const Where& where);

}  // namespace content
