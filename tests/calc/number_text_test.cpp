/*
 * Checks the conversions between doubles, text and whole counts of a decimal unit. Most cases are
 * table rows: a struct holds the input and the expected result, a fixture with no state of its own
 * hands one row to the test body, and the row's name becomes part of the test's name. Parsing and
 * fixed-decimal writing are held to literal values. The integer conversions are also held to
 * format_fixed, so its table is the base on which the cents and units tests rest. Those end with a
 * seeded random sweep that compares the count of units with the digits format_fixed writes.
 */
#include "vultero/number_text.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <string>

namespace vultero {
namespace {

// U+2212 MINUS SIGN in UTF-8.
const std::string minus = "\xE2\x88\x92";

// One text that must parse, with the exact double expected. The name becomes the suffix of the
// test's name, so it has to be unique in its table and hold only characters GoogleTest takes
// there, which excludes blanks and points.
struct Accepted {
    const char* name;
    std::string text;
    double value;
    // GoogleTest finds this by argument-dependent lookup and uses it to describe the parameter.
    // Without it a failure would list the raw bytes of the struct.
    friend void PrintTo(const Accepted& c, std::ostream* os) { *os << c.name; }
};

class ParseAccepts : public ::testing::TestWithParam<Accepted> {};

TEST_P(ParseAccepts, ReadsTheNumber) {
    const auto parsed = parse_number(GetParam().text);
    // Asserted, not just expected: std::get on the next line throws if the variant holds an
    // InputError instead.
    ASSERT_TRUE(std::holds_alternative<double>(parsed)) << '"' << GetParam().text << '"';
    const double value = std::get<double>(parsed);
    // No tolerance is allowed, so the text has to give the very double that the compiler makes of
    // the literal in the table.
    EXPECT_EQ(value, GetParam().value);
    // Equality can't tell the zeros apart, since -0.0 == 0.0 holds. The sign bit is what makes
    // "-0" and "-1e-400" differ from "0" and "1e-400".
    EXPECT_EQ(std::signbit(value), std::signbit(GetParam().value));
}

// Point and comma are both decimal marks and neither groups thousands, so "1.320" and "1,320" are
// 1.32, not 1320. A number too small for a double is accepted as a zero that keeps its sign: 400
// zeros after the point and then a 1 is 1e-401, far below the smallest subnormal. A zero mantissa
// stays zero whatever its exponent, so "0e99999999999" must not count as too large.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseAccepts,
    ::testing::Values(
        Accepted{"Integer", "459", 459}, Accepted{"PointDecimal", "0.6", 0.6},
        Accepted{"TrailingZeroIsNotAThousandsGroup", "1.320", 1.32}, Accepted{"CommaDecimal", "0,6", 0.6},
        Accepted{"CommaWithTrailingZero", "1,320", 1.32}, Accepted{"SurroundingBlanks", " \t24.3  ", 24.3},
        Accepted{"PlusSign", "+5", 5}, Accepted{"MinusSign", "-450", -450}, Accepted{"MinusZero", "-0", -0.0},
        Accepted{"LeadingMark", ".5", 0.5}, Accepted{"TrailingMark", "5.", 5},
        Accepted{"Exponent", "1e3", 1000}, Accepted{"SignedExponentCapital", "2.5E-2", 0.025},
        Accepted{"CommaWithExponent", "2,5e+2", 250},
        Accepted{"LargestDouble", "1.7976931348623157e308", std::numeric_limits<double>::max()},
        Accepted{"Subnormal", "4.9406564584124654e-324", std::numeric_limits<double>::denorm_min()},
        Accepted{"UnderflowIsZero", "1e-400", 0.0}, Accepted{"NegativeUnderflowIsMinusZero", "-1e-400", -0.0},
        Accepted{"LongZeroFractionUnderflows", "0." + std::string(400, '0') + "1", 0.0},
        Accepted{"ZeroMantissaHugeExponent", "0e99999999999", 0.0},
        Accepted{"TypographicMinus", minus + "450", -450},
        Accepted{"TypographicMinusZero", minus + "0", -0.0},
        Accepted{"TypographicMinusCommaAndBlanks", " " + minus + "2,5\t", -2.5},
        Accepted{"TypographicMinusExponent", minus + "2.5e-2", -0.025},
        Accepted{"TypographicMinusUnderflow", minus + "1e-400", -0.0}),
    [](const auto& info) { return std::string(info.param.name); });

struct Rejected {
    const char* name;
    // A std::string, not a pointer, so that a row can carry a nul inside the text.
    std::string text;
    InputError error;
    friend void PrintTo(const Rejected& c, std::ostream* os) { *os << c.name; }
};

class ParseRejects : public ::testing::TestWithParam<Rejected> {};

TEST_P(ParseRejects, NamesTheReason) {
    const auto parsed = parse_number(GetParam().text);
    ASSERT_TRUE(std::holds_alternative<InputError>(parsed)) << '"' << GetParam().text << '"';
    EXPECT_EQ(std::get<InputError>(parsed), GetParam().error);
}

// Malformed covers whatever isn't one complete number, including forms that strtod would take,
// such as "inf", "nan" and "0x10"; TooLarge is kept for well-formed numbers beyond the double
// range. In EmbeddedNul the literal is split because "\02" would be read as a single octal escape,
// and the length 3 is given because the constructor would otherwise stop at the nul.
// TypographicMinusCutShort keeps two of the sign's three bytes, so a partial sign must not pass
// for a whole one.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseRejects,
    ::testing::Values(Rejected{"Empty", "", InputError::Empty},
                      Rejected{"Blanks", "   \t", InputError::Empty},
                      Rejected{"Letters", "abc", InputError::Malformed},
                      Rejected{"NumberThenLetters", "12abc", InputError::Malformed},
                      Rejected{"TwoPoints", "1.2.3", InputError::Malformed},
                      Rejected{"PointAndComma", "1.320,5", InputError::Malformed},
                      Rejected{"CommaAndPoint", "1,320.5", InputError::Malformed},
                      Rejected{"BlankGrouping", "1 320", InputError::Malformed},
                      Rejected{"Infinity", "inf", InputError::Malformed},
                      Rejected{"SignedInfinity", "-infinity", InputError::Malformed},
                      Rejected{"NotANumber", "nan", InputError::Malformed},
                      Rejected{"Hexadecimal", "0x10", InputError::Malformed},
                      Rejected{"LoneSign", "-", InputError::Malformed},
                      Rejected{"LoneMark", ".", InputError::Malformed},
                      Rejected{"SignAndMark", "+,", InputError::Malformed},
                      Rejected{"TwoSigns", "+-1", InputError::Malformed},
                      Rejected{"ExponentWithoutDigits", "1e", InputError::Malformed},
                      Rejected{"ExponentWithoutMantissa", "e5", InputError::Malformed},
                      Rejected{"BlankAfterSign", "- 5", InputError::Malformed},
                      Rejected{"PercentSign", "60%", InputError::Malformed},
                      Rejected{"EmbeddedNul",
                               std::string("1\0"
                                           "2",
                                           3),
                               InputError::Malformed},
                      Rejected{"TooLarge", "1e400", InputError::TooLarge},
                      Rejected{"NegativeTooLarge", "-1e400", InputError::TooLarge},
                      Rejected{"TooLargeWithoutExponent", std::string(400, '9'), InputError::TooLarge},
                      Rejected{"TypographicMinusTooLarge", minus + "1e400", InputError::TooLarge},
                      Rejected{"TypographicMinusAlone", minus, InputError::Malformed},
                      Rejected{"TypographicMinusTwice", minus + minus + "5", InputError::Malformed},
                      Rejected{"TypographicMinusThenHyphen", minus + "-5", InputError::Malformed},
                      Rejected{"HyphenThenTypographicMinus", "-" + minus + "5", InputError::Malformed},
                      Rejected{"PlusThenTypographicMinus", "+" + minus + "5", InputError::Malformed},
                      Rejected{"TypographicMinusThenPlus", minus + "+5", InputError::Malformed},
                      Rejected{"BlankAfterTypographicMinus", minus + " 5", InputError::Malformed},
                      Rejected{"TypographicMinusAfterNumber", "5" + minus, InputError::Malformed},
                      Rejected{"TypographicMinusInExponent", "1e" + minus + "3", InputError::Malformed},
                      Rejected{"TypographicMinusCutShort", minus.substr(0, 2) + "5", InputError::Malformed}),
    [](const auto& info) { return std::string(info.param.name); });

// A value, the number of decimals asked for and the exact text expected, padding zeros included.
struct Rendering {
    const char* name;
    double value;
    int decimals;
    std::string text;
    friend void PrintTo(const Rendering& c, std::ostream* os) { *os << c.name; }
};

class FormatFixed : public ::testing::TestWithParam<Rendering> {};

// Rounds the shortest decimal form half away from zero.
TEST_P(FormatFixed, RoundsHalfAway) {
    EXPECT_EQ(format_fixed(GetParam().value, GetParam().decimals), GetParam().text);
}

// The ties show why the shortest decimal form is what gets rounded. The double nearest 2.675 lies
// just below it, so rounding the stored binary value would give 2.67, while the digits 2.675 are a
// tie and give 2.68. The largest double likewise shows its 17 shortest digits followed by 292
// zeros, not its full binary expansion. A negative value that rounds to zero loses its sign, as
// -0.004 does.
INSTANTIATE_TEST_SUITE_P(
    Values, FormatFixed,
    ::testing::Values(
        Rendering{"Zero", 0.0, 2, "0.00"}, Rendering{"MinusZero", -0.0, 2, "0.00"},
        Rendering{"OneDecimal", 3600, 1, "3600.0"}, Rendering{"NoDecimals", 2.5, 0, "3"},
        Rendering{"TieBelowInBinary", 2.675, 2, "2.68"}, Rendering{"TieOneOhOhFive", 1.005, 2, "1.01"},
        Rendering{"ExactTie", 0.125, 2, "0.13"}, Rendering{"NegativeTie", -0.125, 2, "-0.13"},
        Rendering{"NegativeOneDecimal", -450, 1, "-450.0"},
        Rendering{"SmallNegativeShowsNoSign", -0.004, 2, "0.00"},
        Rendering{"HalfOfLastPlaceRoundsUp", 0.005, 2, "0.01"},
        Rendering{"BelowHalfOfLastPlace", 0.0049, 2, "0.00"},
        Rendering{"FarBelowLastPlace", 1e-10, 2, "0.00"}, Rendering{"CarryThroughNines", 9.995, 2, "10.00"},
        Rendering{"NegativeCarry", -99.95, 1, "-100.0"}, Rendering{"RoundsDown", 253.903075, 2, "253.90"},
        Rendering{"PadsZeros", 0.5, 2, "0.50"}, Rendering{"Huge", 1e20, 2, "100000000000000000000.00"},
        Rendering{"LargestDouble", std::numeric_limits<double>::max(), 0,
                  "179769313486231570000000000000000000000000000000000000000000000000000000000000000"
                  "000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                  "000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                  "000000000000000000000000000000000000000000000000000000000000000000"},
        Rendering{"Subnormal", std::numeric_limits<double>::denorm_min(), 2, "0.00"},
        Rendering{"SubnormalToItsDigit", std::numeric_limits<double>::denorm_min(), 324,
                  "0." + std::string(323, '0') + "5"},
        Rendering{"NegativeLargestDouble", -std::numeric_limits<double>::max(), 2,
                  "-17976931348623157" + std::string(292, '0') + ".00"},
        Rendering{"Infinity", std::numeric_limits<double>::infinity(), 2, "inf"},
        Rendering{"MinusInfinity", -std::numeric_limits<double>::infinity(), 2, "-inf"},
        Rendering{"NotANumber", std::numeric_limits<double>::quiet_NaN(), 2, "nan"},
        Rendering{"NegativeDecimalsCountAsNone", 2.5, -3, "3"}),
    [](const auto& info) { return std::string(info.param.name); });

struct InCents {
    const char* name;
    double value;
    // Empty when the value has no count: it is not finite, or its cents go past most_cents.
    std::optional<std::int64_t> cents;
    friend void PrintTo(const InCents& c, std::ostream* os) { *os << c.name; }
};

class ToCents : public ::testing::TestWithParam<InCents> {};

// A count of cents is the amount as shown, written back the same.
TEST_P(ToCents, RoundsAsShown) {
    // The names bind to the members of InCents by position, so the order here must follow the
    // struct, and a member added there needs a name here.
    const auto& [name, value, cents] = GetParam();
    EXPECT_EQ(to_cents(value), cents);
    if (cents) {
        EXPECT_EQ(cents_text(*cents), format_fixed(value, 2));
    }
}

// Counts go up to 9007199254740991 in either direction. 9.5e13 would need 9.5e15 cents, so it
// gives no count, as do infinity and NaN. The sum 0.1 + 0.2 is slightly above 0.3 and still gives
// 30.
INSTANTIATE_TEST_SUITE_P(
    Values, ToCents,
    ::testing::Values(InCents{"Zero", 0.0, 0}, InCents{"MinusZero", -0.0, 0},
                      InCents{"TieBelowInBinary", 2.675, 268}, InCents{"NegativeTie", -0.125, -13},
                      InCents{"SmallNegative", -0.004, 0}, InCents{"SmallNegativeCent", -0.05, -5},
                      InCents{"SumOfTenths", 0.1 + 0.2, 30}, InCents{"CarryThroughNines", 9.995, 1000},
                      InCents{"Thousands", 14468.225, 1446823},
                      // 90071992547409.91 is held as ….90625, whose shortest form is ….9
                      InCents{"LargestWhole", 90071992547409.91, 9007199254740990},
                      InCents{"PastTheLargest", 9.5e13, std::nullopt},
                      InCents{"NegativePastTheLargest", -9.5e13, std::nullopt},
                      InCents{"Huge", 1e300, std::nullopt},
                      InCents{"Infinity", std::numeric_limits<double>::infinity(), std::nullopt},
                      InCents{"NotANumber", std::numeric_limits<double>::quiet_NaN(), std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Any value, to any decimals, in units as format_fixed writes it: ties in
// decimal, values near a tie, and magnitudes up to the largest.
TEST(ToUnits, RoundAsShown) {
    // A fixed seed makes a failure repeatable with the same standard library.
    std::mt19937_64 random(3012);
    for (int i = 0; i < 200'000; ++i) {
        const int decimals = static_cast<int>(random() % 7);
        // The exponent is drawn evenly, not the magnitude itself; otherwise nearly all values
        // would lie close to 1e15 and small ones would hardly be tried.
        const double magnitude = std::pow(10.0, std::uniform_real_distribution<double>(-3, 15)(random));
        double value = std::uniform_real_distribution<double>(-magnitude, magnitude)(random);
        // One in four a tie as written, or a neighbour of one.
        if (i % 4 == 0) {
            const double unit = std::pow(10.0, decimals);
            // Moves the value to the middle between two units: 1.234 to 2 decimals becomes
            // floor(123.4) + 0.5 = 123.5, and so 1.235.
            value = (std::floor(value * unit) + 0.5) / unit;
            // Half of the ties move to the adjacent double, up or down at random. The 1e300 only
            // gives the direction.
            if (i % 8 == 0) value = std::nextafter(value, random() % 2 ? 1e300 : -1e300);
        }
        const auto units = vultero::to_units(value, decimals);
        std::string text = format_fixed(value, decimals);
        // Dropping the point turns the text into a count of units: "12.34" with 2 decimals loses
        // the character at 5 - 2 - 1 = 2 and becomes "1234". With no decimals there is no point to
        // drop.
        if (decimals > 0) text.erase(text.size() - static_cast<std::size_t>(decimals) - 1, 1);
        // The largest count has 16 digits, or 17 characters with a minus sign. Longer texts must
        // be left out before std::stoll, which throws when the number doesn't fit.
        if (text.size() > 17) continue;  // past the most units
        const std::int64_t written = std::stoll(text);
        if (std::abs(written) > vultero::most_cents) {
            EXPECT_FALSE(units) << value;
            continue;
        }
        // Stops the test here when there is no count, since the next line dereferences it.
        ASSERT_TRUE(units) << value << " to " << decimals;
        EXPECT_EQ(*units, written) << value << " to " << decimals;
    }
}

// The sign has to survive when the whole part is zero, as in -7, and the cents are padded to two
// digits. The smallest int64 lies far past most_cents and has no positive counterpart in its type,
// so simply negating it would overflow.
TEST(CentsText, WritesAnyCount) {
    EXPECT_EQ(cents_text(0), "0.00");
    EXPECT_EQ(cents_text(-7), "-0.07");
    EXPECT_EQ(cents_text(1446823), "14468.23");
    EXPECT_EQ(cents_text(most_cents), "90071992547409.91");
    EXPECT_EQ(cents_text(std::numeric_limits<std::int64_t>::min()), "-92233720368547758.08");
}

}  // namespace
}  // namespace vultero
