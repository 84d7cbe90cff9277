#include "pasted_table.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using vultero::presentation::Cells;
using vultero::presentation::CellTooLong;
using vultero::presentation::NoTable;
using vultero::presentation::pasted_rows;
using vultero::presentation::PastedRows;
using vultero::presentation::plain_cells;
using vultero::presentation::UserRow;

namespace {

Cells cut(std::string_view plain) { return std::get<Cells>(plain_cells(plain)); }

struct PlainCase {
    const char* name;
    std::string plain;
    Cells cells;
    friend void PrintTo(const PlainCase& c, std::ostream* os) { *os << c.name; }
};

class Plain : public testing::TestWithParam<PlainCase> {};

TEST_P(Plain, CutsLinesIntoCells) { EXPECT_EQ(cut(GetParam().plain), GetParam().cells); }

INSTANTIATE_TEST_SUITE_P(
    Texts, Plain,
    testing::Values(
        PlainCase{"tabs", "Rossi\t2,72\t24,3\n1.5\t10", {{"Rossi", "2,72", "24,3"}, {"1.5", "10"}}},
        PlainCase{"windows_line_ends", "a\t1\r\nb\t2\r\n", {{"a", "1"}, {"b", "2"}}},
        PlainCase{"semicolons_as_italian_csv",
                  "Rossi;2,72;24,3\nVerdi;1;2\n",
                  {{"Rossi", "2,72", "24,3"}, {"Verdi", "1", "2"}}},
        // With tabs about, a semicolon is part of a name.
        PlainCase{"semicolon_in_a_tabbed_name", "Rossi; Bianchi\t1\t2\n", {{"Rossi; Bianchi", "1", "2"}}},
        PlainCase{"commas_are_decimal_marks", "2,72,24,3\n", {{"2,72,24,3"}}}, PlainCase{"nothing", "", {}}),
    [](const testing::TestParamInfo<PlainCase>& info) { return std::string(info.param.name); });

struct RowsCase {
    const char* name;
    Cells cells;
    std::vector<std::vector<std::string>> rows;  // name, MWh, m³, then the cells not read
    std::vector<std::string> headings{}, totals{}, like_totals{};
    friend void PrintTo(const RowsCase& c, std::ostream* os) { *os << c.name; }
};

class Rows : public testing::TestWithParam<RowsCase> {};

TEST_P(Rows, ReadsEachRowAsAUser) {
    const auto pasted = pasted_rows(GetParam().cells);
    ASSERT_TRUE(std::holds_alternative<PastedRows>(pasted));
    const PastedRows& brought = std::get<PastedRows>(pasted);
    EXPECT_EQ(brought.headings, GetParam().headings);
    EXPECT_EQ(brought.totals, GetParam().totals);
    EXPECT_EQ(brought.like_totals, GetParam().like_totals);
    std::vector<std::vector<std::string>> rows;
    for (const UserRow& row : brought.rows) {
        rows.push_back({row.name, row.heating_mwh, row.hot_water_m3});
        rows.back().insert(rows.back().end(), row.unread.begin(), row.unread.end());
    }
    EXPECT_EQ(rows, GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, Rows,
    testing::Values(
        RowsCase{"two_cells_are_the_figures", {{"2,72", "24,3"}}, {{"", "2,72", "24,3"}}},
        RowsCase{
            "three_cells_start_with_the_name", {{" Rossi ", "2.72", "24.3\t"}}, {{"Rossi", "2.72", "24.3"}}},
        RowsCase{"blank_rows_left_out", {{}, {"Rossi", "1", "2"}, {"", " ", ""}}, {{"Rossi", "1", "2"}}},
        RowsCase{"trailing_empty_cells_dropped", {{"Rossi", "1", "2", "", ""}}, {{"Rossi", "1", "2"}}},
        // A flat's number between the name and the figures: the last cell is kept aside, not read.
        RowsCase{"cells_past_the_columns_kept_aside",
                 {{"Rossi", "12", "2,72", "24,3"}},
                 {{"Rossi", "12", "2,72", "24,3"}}},
        RowsCase{"a_name_alone_beside_users",
                 {{"Rossi"}, {"Verdi", "1", "2"}},
                 {{"Rossi", "", ""}, {"Verdi", "1", "2"}}},
        RowsCase{"headings_in_the_first_row",
                 {{"Condomino", "MWh", "mc"}, {"Rossi", "2,72", "24,3"}},
                 {{"Rossi", "2,72", "24,3"}},
                 {"Condomino", "MWh", "mc"}},
        // One reading that is no number makes no headings: the user is kept, to be marked.
        RowsCase{"a_wordy_reading_is_a_user",
                 {{"Rossi", "n.d.", "24,3"}, {"Verdi", "1", "2"}},
                 {{"Rossi", "n.d.", "24,3"}, {"Verdi", "1", "2"}}},
        RowsCase{"a_total_by_its_name",
                 {{"Rossi", "1", "2"}, {"Totaro Luigi", "1", "2"}, {"TOTALE", "2", "4"}},
                 {{"Rossi", "1", "2"}, {"Totaro Luigi", "1", "2"}},
                 {},
                 {"TOTALE"}},
        // A total's word alone, or with "generale" or "complessivo", in any case.
        RowsCase{"totals_by_their_words",
                 {{"Rossi", "1", "2"},
                  {"Totali:", "1", "2"},
                  {"Tot.", "1", "2"},
                  {"SOMMA", "1", "2"},
                  {"Totale generale", "1", "2"},
                  {"TOTALE COMPLESSIVO:", "1", "2"}},
                 {{"Rossi", "1", "2"}},
                 {},
                 {"Totali:", "Tot.", "SOMMA", "Totale generale", "TOTALE COMPLESSIVO:"}},
        // Names that start as a total's word are people: Somma is a common surname.
        RowsCase{"names_like_totals_are_users",
                 {{"Somma Giuseppe", "1", "2"},
                  {"Tot Andrea", "3", "4"},
                  {"Totaro", "5", "6"},
                  {"Totale", "9", "12"}},
                 {{"Somma Giuseppe", "1", "2"}, {"Tot Andrea", "3", "4"}, {"Totaro", "5", "6"}},
                 {},
                 {"Totale"}},
        // A tenant whose readings happen to be the sums above stays, and is named for the manager to check.
        RowsCase{"a_named_row_with_the_sums_stays",
                 {{"Rossi", "1", "2"}, {"Verdi", "1", "2"}, {"Bianchi", "2", "4"}, {"Neri", "1", "1"}},
                 {{"Rossi", "1", "2"}, {"Verdi", "1", "2"}, {"Bianchi", "2", "4"}, {"Neri", "1", "1"}},
                 {},
                 {},
                 {"Bianchi"}},
        RowsCase{"a_flat_named_by_its_stair_with_the_sums_stays",
                 {{"Rossi", "1", "10"}, {"Rossi", "2", "20"}, {"Scala A/int. 3", "3", "30"}},
                 {{"Rossi", "1", "10"}, {"Rossi", "2", "20"}, {"Scala A/int. 3", "3", "30"}},
                 {},
                 {},
                 {"Scala A/int. 3"}},
        RowsCase{"an_unnamed_total_by_its_sums",
                 {{"A", "1", "2"}, {"B", "3", "4"}, {"C", "5", "6"}, {"", "9", "12"}},
                 {{"A", "1", "2"}, {"B", "3", "4"}, {"C", "5", "6"}},
                 {},
                 {"Riga 4"}},
        // A sheet shows its sums to the cent: a cent off them is a user's reading.
        RowsCase{"a_cent_off_the_sums_is_a_user",
                 {{"A", "1", "2"}, {"B", "1", "2"}, {"C", "2,01", "4"}},
                 {{"A", "1", "2"}, {"B", "1", "2"}, {"C", "2,01", "4"}}},
        RowsCase{"one_user_above_is_no_sum",
                 {{"A", "1", "2"}, {"B", "1", "2"}},
                 {{"A", "1", "2"}, {"B", "1", "2"}}}),
    [](const testing::TestParamInfo<RowsCase>& info) { return std::string(info.param.name); });

struct RefusedCase {
    const char* name;
    Cells cells;
    friend void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }
};

class NothingUsable : public testing::TestWithParam<RefusedCase> {};

TEST_P(NothingUsable, IsNoTable) {
    EXPECT_TRUE(std::holds_alternative<NoTable>(std::get<1>(pasted_rows(GetParam().cells))));
}

INSTANTIATE_TEST_SUITE_P(Blocks, NothingUsable,
                         testing::Values(RefusedCase{"no_cells", {}},
                                         RefusedCase{"only_separators", cut("\t\t\n\t\n")},
                                         RefusedCase{"one_column", cut("Rossi\nVerdi\n")},
                                         RefusedCase{"comma_separated", cut("Rossi,2.72,24.3\nVerdi,1,2\n")},
                                         RefusedCase{"headings_alone", cut("Nome\tMWh\tmc\n")}),
                         [](const testing::TestParamInfo<RefusedCase>& info) {
                             return std::string(info.param.name);
                         });

// A text too large to cut, or of too many cells, is refused before any cell is made.
TEST(Paste, APlainTextPastTheLimitsIsRefused) {
    using vultero::presentation::max_pasted_cells;
    using vultero::presentation::max_plain_bytes;
    const auto refusal = [](const std::string& text) {
        return std::get<vultero::presentation::PasteRefusal>(plain_cells(text));
    };
    const auto long_text = refusal(std::string(max_plain_bytes + 1, 'x'));
    ASSERT_TRUE(std::holds_alternative<vultero::presentation::TooMuchText>(long_text));
    EXPECT_EQ(std::get<vultero::presentation::TooMuchText>(long_text).bytes, max_plain_bytes + 1);
    EXPECT_TRUE(std::holds_alternative<vultero::presentation::TooManyCells>(
        refusal(std::string(max_pasted_cells + 1, '\n'))));
    EXPECT_TRUE(std::holds_alternative<vultero::presentation::TooManyCells>(
        refusal(std::string(max_pasted_cells / 2 + 1, '\t') + std::string(max_pasted_cells / 2, '\n'))));
    // At the limit, the cells are made.
    EXPECT_EQ(cut(std::string(max_pasted_cells / 2, '\t') + std::string(max_pasted_cells / 2, '\n')).size(),
              max_pasted_cells / 2);
}

TEST(Paste, ACellTooLongRefusesThePasteAndIsPlaced) {
    const std::string accents(1500, 'x');
    // 2000 characters, though "è" takes two bytes: it fits.
    const std::string at_most = accents + std::string(500, 'a').replace(0, 1, "è");
    EXPECT_TRUE(std::holds_alternative<PastedRows>(pasted_rows({{at_most, "1", "2"}})));
    const auto refused = pasted_rows({{"Rossi", "1", "2"}, {}, {"Verdi", "1", at_most + "a"}});
    ASSERT_TRUE(std::holds_alternative<CellTooLong>(std::get<1>(refused)));
    const auto& too_long = std::get<CellTooLong>(std::get<1>(refused));
    EXPECT_EQ(too_long.row, 2u);
    EXPECT_EQ(too_long.column, 2);
    EXPECT_EQ(too_long.chars, 2001u);
}

}  // namespace

namespace {

// The millesimi come by their heading wherever the column stands, or as the
// fourth cell where the table takes them; without either, a fourth cell is
// not read.
TEST(Paste, MillesimiByTheirHeadingOrAsTheFourthCell) {
    const auto millesimi = [](const Cells& cells, bool with_millesimi) {
        std::vector<std::vector<std::string>> rows;
        const auto pasted = pasted_rows(cells, with_millesimi);
        for (const UserRow& row : std::get<PastedRows>(pasted).rows)
            rows.push_back({row.name, row.heating_mwh, row.hot_water_m3, row.millesimi,
                            row.unread.empty() ? "" : row.unread[0]});
        return rows;
    };
    const Cells headed{{"Condomino", "Millesimi", "MWh", "mc"}, {"Rossi", "45,5", "2,72", "24,3"}};
    EXPECT_EQ(millesimi(headed, false),
              (std::vector<std::vector<std::string>>{{"Rossi", "2,72", "24,3", "45,5", ""}}));
    const Cells fourth{{"Rossi", "2,72", "24,3", "45,5"}};
    EXPECT_EQ(millesimi(fourth, true),
              (std::vector<std::vector<std::string>>{{"Rossi", "2,72", "24,3", "45,5", ""}}));
    EXPECT_EQ(millesimi(fourth, false),
              (std::vector<std::vector<std::string>>{{"Rossi", "2,72", "24,3", "", "45,5"}}));
    // Without names, the two figures stay the figures beside the headed column.
    const Cells nameless{{"MWh", "mc", "Millesimi"}, {"2,72", "24,3", "600"}};
    EXPECT_EQ(millesimi(nameless, false),
              (std::vector<std::vector<std::string>>{{"", "2,72", "24,3", "600", ""}}));
}

}  // namespace
