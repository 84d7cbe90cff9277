/*
 * Checks two functions on the texts of figures. italian_number rewrites a figure for display, with
 * points between thousands and a decimal comma; italian_grouping tells whether a text is already
 * grouped in that way. Both work on the characters and not on a parsed value, so the decimals come
 * out digit by digit as they went in.
 */
#include "italian_number.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

namespace {

// Both views point at string literals, which last as long as the program; a view of a temporary
// string would dangle by the time the test runs.
struct ItalianCase {
    const char* name;
    std::string_view shown, written;
};

void PrintTo(const ItalianCase& c, std::ostream* os) { *os << c.name; }

class ItalianNumber : public testing::TestWithParam<ItalianCase> {};

TEST_P(ItalianNumber, GroupsThousandsAndKeepsTheDecimals) {
    EXPECT_EQ(vultero::presentation::italian_number(GetParam().shown), GetParam().written);
}

// A point in the input is a decimal mark and never a group: "1.320" becomes "1,320", while "8500"
// becomes "8.500". In "21924.24" the whole part gains its point and the mark turns into a comma.
// Blanks around are dropped, and a text that is no complete number, such as "abc" or "12.", comes
// back as it is.
INSTANTIATE_TEST_SUITE_P(
    Texts, ItalianNumber,
    testing::Values(ItalianCase{"three_digits", "459", "459"}, ItalianCase{"four_digits", "8500", "8.500"},
                    ItalianCase{"result", "21924.24", "21.924,24"},
                    ItalianCase{"millions", "14560784.31", "14.560.784,31"},
                    ItalianCase{"field_point", "1.320", "1,320"}, ItalianCase{"field_comma", "0,6", "0,6"},
                    ItalianCase{"negative", "-450.00", "-450,00"}, ItalianCase{"plus", "+1000", "+1.000"},
                    ItalianCase{"blanks_around", " 2704 ", "2.704"},
                    ItalianCase{"tab_and_line_break_around", "\t2704\r\n", "2.704"},
                    ItalianCase{"many_decimals", "9909.263280491097", "9.909,263280491097"},
                    ItalianCase{"exponent", "1.5e300", "1,5e300"}, ItalianCase{"empty", "", ""},
                    ItalianCase{"not_a_number", "abc", "abc"},
                    ItalianCase{"mark_without_decimals", "12.", "12."}),
    [](const testing::TestParamInfo<ItalianCase>& info) { return std::string(info.param.name); });

struct GroupingCase {
    const char* name;
    std::string_view text;
    bool grouped;
    friend void PrintTo(const GroupingCase& c, std::ostream* os) { *os << c.name; }
};

class ItalianGrouping : public testing::TestWithParam<GroupingCase> {};

// What a field holds that the calculation does not read, written as Italians
// write figures: the warning then says to drop the thousands' points.
TEST_P(ItalianGrouping, IsToldFromAnyOtherText) {
    EXPECT_EQ(vultero::presentation::italian_grouping(GetParam().text), GetParam().grouped);
}

// The shape asked for is a sign or none, one to three digits, at least one group of a point and
// exactly three digits, then perhaps a comma with decimals. So "1.00" and "1.0000" fail on the
// group's length, "1234.567" on four leading digits, and "1.000," on the comma with nothing after
// it. "1.000" passes although it could also be read as one with three decimals: the shape alone
// decides.
INSTANTIATE_TEST_SUITE_P(
    Texts, ItalianGrouping,
    testing::Values(GroupingCase{"thousands", "1.000", true}, GroupingCase{"with_decimals", "12.345,6", true},
                    GroupingCase{"millions_negative", "-1.000.000,50", true},
                    GroupingCase{"plus", "+999.999", true}, GroupingCase{"no_group", "123", false},
                    GroupingCase{"comma_only", "1,5", false}, GroupingCase{"four_leading", "1234.567", false},
                    GroupingCase{"short_group", "1.00", false}, GroupingCase{"long_group", "1.0000", false},
                    GroupingCase{"comma_without_decimals", "1.000,", false},
                    GroupingCase{"no_leading_digit", ".000", false},
                    GroupingCase{"second_group_short", "1.000.00", false}, GroupingCase{"empty", "", false}),
    [](const testing::TestParamInfo<GroupingCase>& info) { return std::string(info.param.name); });

}  // namespace
