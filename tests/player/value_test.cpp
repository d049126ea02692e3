/*
 * Checks the player's value rules: how numbers print as text, how the angle read-out rounds to two
 * decimals, and how addition, ordering, numeric conversion and loose equality treat unset values,
 * booleans, texts and not-a-number. Each test passes fixed inputs to free functions and compares
 * the results with literals, so no state passes between tests.
 */
#include "player/value.h"

#include <gtest/gtest.h>

#include <cmath>

#include "player/math.h"

using namespace player;

// Plain notation holds from 1e-6 up to just below 1e21, and outside that range the exponent form
// carries its sign, as in e+21 and e-7. The sum 0.1 + 0.2 prints all seventeen digits it needs to
// read back exactly, and negative zero prints as plain 0.
TEST(NumberToText, FollowsThePlatformsRules) {
    struct Case {
        double n;
        const char* text;
    } cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {1, "1"},
        {24.66, "24.66"},
        {23.1, "23.1"},
        {-17.78, "-17.78"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e21, "1e+21"},
        {1e-7, "1e-7"},
        {123456789012345680000.0, "123456789012345680000"},
        {0.000001, "0.000001"},
        {1.5e-7, "1.5e-7"},
        {2.5e25, "2.5e+25"},
        {-1234.5, "-1234.5"},
        {199, "199"},
        {NAN, "NaN"},
        {INFINITY, "Infinity"},
        {-INFINITY, "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(numberToText(c.n), c.text) << c.n;
}

TEST(NumberToText, ReadOutRoundingGivesTwoDecimals) {
    // The angle read-out: ⌊a × 18000 / π + 0.5⌋ / 100 for the first angles of a swing.
    struct Case {
        double radians;
        const char* text;
    } cases[] = {{0.4304686, "24.66"}, {-0.3103063, "-17.78"}, {0, "0"}};
    for (const auto& c : cases) {
        // For 0.4304686 rad: × 18000 / π ≈ 2466.40, + 0.5 = 2466.90, floored 2466, / 100 = 24.66.
        // For -0.3103063 rad: ≈ -1777.92 + 0.5 = -1777.42, floored -1778, giving -17.78.
        double shown = Math::floor(c.radians * 18000 / Math::PI + 0.5) / 100;
        EXPECT_EQ(numberToText(shown), c.text);
    }
}

TEST(Values, GeneralAddition) {
    EXPECT_EQ(add(Value(3), Value(4)), Value(7));
    EXPECT_TRUE(std::isnan(add(Value(), Value(5)).number()));  // unset + number is not-a-number
    EXPECT_EQ(add(Value("a"), Value(1)), Value("a1"));         // text joins
    EXPECT_EQ(add(Value(1.5), Value("x")), Value("1.5x"));
    EXPECT_EQ(add(Value(true), Value(1)), Value(2));
}

// Unset and not-a-number make every order test and loose equality false, whichever side they stand
// on.
TEST(Values, OrderTestsFailOnUnsetAndNotANumber) {
    const Value unset, nan(NAN), five(5);
    for (const Value& v : {unset, nan}) {
        EXPECT_FALSE(lessThan(v, five));
        EXPECT_FALSE(greaterThan(v, five));
        EXPECT_FALSE(lessThan(five, v));
        EXPECT_FALSE(looseEquals(v, five));
    }
    EXPECT_TRUE(lessThan(Value(199), Value(200)));
    EXPECT_FALSE(lessThan(Value(200), Value(200)));
    EXPECT_TRUE(lessThan(Value("abc"), Value("abd")));      // two texts compare by characters
    // The text "10" converts to the number 10, which is not below 9, although as text it would
    // sort first.
    EXPECT_TRUE(lessThan(Value("10"), Value(9)) == false);  // mixed kinds compare as numbers
}

TEST(Values, NumericConversion) {
    struct Case {
        Value v;
        double n;
    } cases[] = {{Value(true), 1}, {Value(false), 0},    {Value("  42 "), 42},
                 {Value(""), 0},   {Value("1e3"), 1000}, {Value("0x1A"), 26}};
    // Surrounding spaces are ignored, the empty text counts as 0, and both exponent and 0x forms
    // are read.
    for (const auto& c : cases) EXPECT_EQ(toNumber(c.v), c.n) << toText(c.v);
    EXPECT_TRUE(std::isnan(toNumber(Value())));
    // A trailing unit spoils the whole text, and lowercase "nan" is not read as a numeral.
    EXPECT_TRUE(std::isnan(toNumber(Value("12px"))));
    EXPECT_TRUE(std::isnan(toNumber(Value("nan"))));
}

TEST(Values, LooseEquality) {
    EXPECT_TRUE(looseEquals(Value(false), Value(false)));
    EXPECT_FALSE(looseEquals(Value(true), Value(false)));
    EXPECT_TRUE(looseEquals(Value(30), Value("30")));
    // Two unset values are loosely equal, unlike the unset-against-number comparisons above.
    EXPECT_TRUE(looseEquals(Value(), Value()));
}
