/*
 * Implements checked reading of the movie's JSON. Each getter finds its key, then checks the
 * value's type and range. On any problem it calls Where::fail, which throws a LoadError whose
 * message is the Where's path followed by the problem. Fields keeps only a reference to its
 * object, so the Json it reads must outlive it. The free functions apply the same checks to values
 * that sit under no key, such as array items.
 */
#include "content/json_fields.h"

#include <limits>

#include "content/loader.h"

namespace content {

namespace {

// Names a value's JSON type for messages, as in "expected a number, found a text".
const char* typeName(const Json& value) {
    if (value.is_number()) return "a number";
    if (value.is_string()) return "a text";
    if (value.is_boolean()) return "true or false";
    if (value.is_array()) return "a list";
    if (value.is_object()) return "an object";
    return "null";
}

[[noreturn]] void wrongType(const Json& value, const Where& where, const char* expected) {
    where.fail(std::string("expected ") + expected + ", found " + typeName(value));
}

// Returns -1 for any character that is not a hex digit, in either case.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

void Where::fail(const std::string& problem) const { throw LoadError(text_ + ": " + problem); }

// Swaps the leading file name for `file` and keeps everything after the first ": ".
// "symbols/game.json: symbol 258: frame 3" with "parts.json" gives "parts.json: symbol 258: frame
// 3".
Where Where::inFile(const std::string& file) const {
    size_t cut = text_.find(": ");
    return Where(cut == std::string::npos ? file : file + text_.substr(cut));
}

Json parseFile(const std::string& path, std::span<const uint8_t> bytes) {
    try {
        // A parse error is rethrown as a LoadError through fail, which never returns.
        return Json::parse(bytes.begin(), bytes.end());
    } catch (const Json::parse_error& e) {
        // Keep "parse error at line L, column C: ..." without the library's error code.
        std::string what = e.what();
        // Everything up to and including the first "] " is dropped from the library's message.
        size_t code = what.find("] ");
        Where(path).fail(code == std::string::npos ? what : what.substr(code + 2));
    }
}

std::string inQuotes(std::string_view text) {
    // Appended, not `"\"" + std::string`: GCC 12 at -O3 takes that for an overlapping copy.
    std::string quoted(1, '"');
    return quoted.append(text).append(1, '"');
}

// The value must be exactly 7 characters: a '#' and then six hex digits in either case. Each pair
// gives high*16+low, so "#FF8000" becomes 255, 128, 0 with alpha 1.
player::Color parseColor(const Json& value, const Where& where) {
    if (!value.is_string()) wrongType(value, where, "a colour \"#rrggbb\"");
    const std::string& s = value.get_ref<const std::string&>();
    int digits[6];
    bool ok = s.size() == 7 && s[0] == '#';
    // The loop stops at the first bad digit, so later digits are never read.
    for (int i = 0; ok && i < 6; ++i) ok = (digits[i] = hexDigit(s[i + 1])) >= 0;
    if (!ok) where.fail("bad colour " + inQuotes(s) + " (expected \"#rrggbb\")");
    auto byte = [&](int i) { return static_cast<uint8_t>(digits[i] * 16 + digits[i + 1]); };
    return {byte(0), byte(2), byte(4), 1};
}

double numberValue(const Json& value, const Where& where) {
    if (!value.is_number()) wrongType(value, where, "a number");
    return value.get<double>();
}

// Only JSON integers pass, so 3.0 fails as not whole. The value is read as 64 bits before
// narrowing, so 3000000000 fails as out of range instead of wrapping.
int integerValue(const Json& value, const Where& where) {
    if (!value.is_number_integer()) wrongType(value, where, "a whole number");
    auto n = value.get<int64_t>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
        where.fail("number out of range");
    }
    return static_cast<int>(n);
}

std::string textValue(const Json& value, const Where& where) {
    if (!value.is_string()) wrongType(value, where, "a text");
    return value.get<std::string>();
}

// Fails at once unless the value is an object, so every getter can assume one.
Fields::Fields(const Json& object, Where where) : object_(object), where_(std::move(where)) {
    if (!object_.is_object()) wrongType(object_, where_, "an object");
}

const Json* Fields::find(std::string_view key) const {
    auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
}

// A missing key fails at the object's own Where.
const Json& Fields::required(std::string_view key) const {
    const Json* value = find(key);
    if (!value) where_.fail("missing " + inQuotes(key));
    return *value;
}

// Type failures name the key through at(key): '...: "frames": expected a whole number, found a
// text'.
double Fields::number(std::string_view key) const { return numberValue(required(key), at(key)); }

// With a fallback, a missing key gives the fallback, but a key that is present with the wrong type
// still fails.
double Fields::number(std::string_view key, double fallback) const {
    return optionalNumber(key).value_or(fallback);
}

int Fields::integer(std::string_view key) const { return integerValue(required(key), at(key)); }

int Fields::integer(std::string_view key, int fallback) const {
    return optionalInteger(key).value_or(fallback);
}

bool Fields::boolean(std::string_view key, bool fallback) const {
    const Json* value = find(key);
    if (!value) return fallback;
    if (!value->is_boolean()) wrongType(*value, at(key), "true or false");
    return value->get<bool>();
}

std::string Fields::text(std::string_view key) const { return textValue(required(key), at(key)); }

std::string Fields::text(std::string_view key, const std::string& fallback) const {
    return optionalText(key).value_or(fallback);
}

player::Color Fields::color(std::string_view key) const { return parseColor(required(key), at(key)); }

player::Color Fields::color(std::string_view key, player::Color fallback) const {
    const Json* value = find(key);
    return value ? parseColor(*value, at(key)) : fallback;
}

// Needs exactly four numbers, with neither minimum past its maximum. Equal bounds are allowed, so
// [0, 0, 0, 0] is accepted.
player::Rect Fields::rect(std::string_view key) const {
    const Json& value = required(key);
    Where where = at(key);
    if (!value.is_array() || value.size() != 4) where.fail("expected [xMin, yMin, xMax, yMax]");
    double v[4];
    for (size_t i = 0; i < 4; ++i) v[i] = numberValue(value[i], where);
    if (v[0] > v[2] || v[1] > v[3]) where.fail("xMin or yMin is past xMax or yMax");
    return player::Rect::of(v[0], v[1], v[2], v[3]);
}

const Json& Fields::array(std::string_view key) const {
    const Json& value = required(key);
    if (!value.is_array()) wrongType(value, at(key), "a list");
    return value;
}

Fields Fields::object(std::string_view key) const { return Fields(required(key), at(key)); }

std::optional<double> Fields::optionalNumber(std::string_view key) const {
    const Json* value = find(key);
    if (!value) return std::nullopt;
    return numberValue(*value, at(key));
}

std::optional<int> Fields::optionalInteger(std::string_view key) const {
    const Json* value = find(key);
    if (!value) return std::nullopt;
    return integerValue(*value, at(key));
}

std::optional<std::string> Fields::optionalText(std::string_view key) const {
    const Json* value = find(key);
    if (!value) return std::nullopt;
    return textValue(*value, at(key));
}

// Each key is compared against the list in turn. Keys starting with "_" are skipped before the
// comparison.
void Fields::allowOnly(std::initializer_list<std::string_view> known) const {
    for (const auto& [key, value] : object_.items()) {
        if (key.starts_with('_')) continue;
        bool listed = false;
        for (std::string_view k : known) listed = listed || k == key;
        if (!listed) where_.fail("unknown key " + inQuotes(key));
    }
}

}  // namespace content
