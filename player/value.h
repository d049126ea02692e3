#pragma once

#include <string>
#include <variant>

namespace player {

// A field "of any value": unset until written, then a number, a boolean or a text.
// The scripts only ever store numbers, but the rules for mixing kinds are the platform's.
class Value {
public:
    Value() = default;
    Value(double number) : v_(number) {}
    Value(int number) : v_(static_cast<double>(number)) {}
    Value(bool flag) : v_(flag) {}
    Value(std::string text) : v_(std::move(text)) {}
    Value(const char* text) : v_(std::string(text)) {}

    bool isUnset() const { return std::holds_alternative<std::monostate>(v_); }
    bool isNumber() const { return std::holds_alternative<double>(v_); }
    bool isBool() const { return std::holds_alternative<bool>(v_); }
    bool isText() const { return std::holds_alternative<std::string>(v_); }

    double number() const { return std::get<double>(v_); }
    bool flag() const { return std::get<bool>(v_); }
    const std::string& text() const { return std::get<std::string>(v_); }

    friend bool operator==(const Value&, const Value&) = default;  // same kind, same content

private:
    std::variant<std::monostate, double, bool, std::string> v_;
};

// Numeric conversion: unset is not-a-number, booleans 0 or 1, text parsed as a decimal number.
double toNumber(const Value& v);

// The platform's conversion to text; numbers go through numberToText.
std::string toText(const Value& v);

// Shortest digits that read back as the same double; whole numbers without a decimal point;
// exponent form below 1e-6 and from 1e21 on.
std::string numberToText(double n);

// The general addition: text on either side joins as text, otherwise the numbers add.
Value add(const Value& a, const Value& b);

// Order tests. Two texts compare by characters; otherwise both sides become numbers, and
// not-a-number (unset included) makes every test false.
bool lessThan(const Value& a, const Value& b);
bool greaterThan(const Value& a, const Value& b);

// Loose equality, as the scripts' == between values of different kinds.
bool looseEquals(const Value& a, const Value& b);

}  // namespace player
