/*
 * Converts script values between kinds and applies the platform's rules for mixing kinds. add,
 * lessThan, greaterThan and looseEquals all go through toNumber and toText, so a change to a
 * conversion changes every operator.
 */
#include "player/value.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace player {

namespace {

// Trims whitespace from both ends, then accepts the infinity words, hexadecimal after 0x, or plain
// decimal; anything else gives NaN.
double parseNumber(const std::string& text) {
    auto begin = text.find_first_not_of(" \t\n\r\f\v");
    if (begin == std::string::npos) return 0.0;  // empty or blank text reads as 0
    auto end = text.find_last_not_of(" \t\n\r\f\v");
    std::string trimmed = text.substr(begin, end - begin + 1);
    if (trimmed == "Infinity" || trimmed == "+Infinity") return INFINITY;
    if (trimmed == "-Infinity") return -INFINITY;
    if (trimmed.size() > 2 && trimmed[0] == '0' && (trimmed[1] == 'x' || trimmed[1] == 'X')) {
        char* stop = nullptr;
        unsigned long long n = std::strtoull(trimmed.c_str() + 2, &stop, 16);
        // Any character strtoull stops at makes the whole text NaN. "0x" alone is too short for
        // this branch and fails the decimal check at the x.
        return *stop == '\0' ? static_cast<double>(n) : NAN;
    }
    // Only plain decimal syntax is a number; strtod alone would also accept "nan" or "inf".
    for (char c : trimmed) {
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == 'e' || c == 'E' || c == '+' ||
              c == '-')) {
            return NAN;
        }
    }
    char* stop = nullptr;
    double n = std::strtod(trimmed.c_str(), &stop);
    // Text that passes the filter but is not one number, like "1e" or "1-2", leaves stop short of
    // the end and gives NaN.
    return *stop == '\0' ? n : NAN;
}

}  // namespace

double toNumber(const Value& v) {
    if (v.isNumber()) return v.number();
    if (v.isBool()) return v.flag() ? 1.0 : 0.0;
    if (v.isText()) return parseNumber(v.text());
    return NAN;
}

std::string numberToText(double n) {
    if (std::isnan(n)) return "NaN";
    if (std::isinf(n)) return n > 0 ? "Infinity" : "-Infinity";
    if (n == 0) return "0";  // -0 too
    std::string sign = n < 0 ? "-" : "";
    n = std::fabs(n);

    // Shortest round-trip digits, then the platform's layout of them.
    char buf[64];
    // For 1234.5 this gives "1.2345e+03": digits 12345, k 5, exponent 3, point 4, so the second
    // branch gives "1234.5".
    auto res = std::to_chars(buf, buf + sizeof buf, n, std::chars_format::scientific);
    std::string sci(buf, res.ptr);
    auto e = sci.find('e');
    std::string mantissa = sci.substr(0, e);
    int exponent = std::stoi(sci.substr(e + 1));
    std::string digits;
    for (char c : mantissa) {
        if (c != '.') digits += c;
    }
    int k = static_cast<int>(digits.size());
    int point = exponent + 1;  // the value is 0.digits × 10^point

    std::string out;
    // For example, 1e21 has digits "1" and point 22, which is past 21, so it takes the exponent
    // form "1e+21".
    if (k <= point && point <= 21) {
        out = digits + std::string(point - k, '0');
    } else if (0 < point && point <= 21) {
        out = digits.substr(0, point) + "." + digits.substr(point);
    } else if (-6 < point && point <= 0) {
        // 0.000001 has point -5 and gives "0.000001"; 1e-7 has point -6 and falls to "1e-7".
        out = "0." + std::string(-point, '0') + digits;
    } else {
        // Appended piece by piece: GCC 12 at -O3 takes `"+" + std::string` for an overlapping copy.
        out.assign(digits, 0, 1);
        if (k > 1) out.append(".").append(digits, 1);
        out.append(point - 1 >= 0 ? "e+" : "e-").append(std::to_string(std::abs(point - 1)));
    }
    return sign + out;
}

std::string toText(const Value& v) {
    if (v.isUnset()) return "undefined";
    if (v.isBool()) return v.flag() ? "true" : "false";
    if (v.isText()) return v.text();
    return numberToText(v.number());
}

// Text on either side wins even over unset, which joins as "undefined".
Value add(const Value& a, const Value& b) {
    if (a.isText() || b.isText()) return Value(toText(a) + toText(b));
    return Value(toNumber(a) + toNumber(b));
}

bool lessThan(const Value& a, const Value& b) {
    if (a.isText() && b.isText()) return a.text() < b.text();
    return toNumber(a) < toNumber(b);  // false whenever either side is not-a-number
}

bool greaterThan(const Value& a, const Value& b) { return lessThan(b, a); }

// Unset equals only unset; other mixed kinds compare as numbers, so "1" equals true, and NaN never
// equals itself.
bool looseEquals(const Value& a, const Value& b) {
    if (a.isUnset() || b.isUnset()) return a.isUnset() && b.isUnset();
    if (a.isText() && b.isText()) return a.text() == b.text();
    if (a.isBool() && b.isBool()) return a.flag() == b.flag();
    return toNumber(a) == toNumber(b);
}

}  // namespace player
