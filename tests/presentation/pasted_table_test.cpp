/*
 * Checks how text pasted from a spreadsheet becomes rows of users: plain_cells cuts the text into
 * cells or refuses it, and pasted_rows turns cells into PastedRows or a refusal. The checks follow
 * that path from separators and plain rows, through refusals and size limits, to columns found by
 * their headings, and last to the wider set of columns an account's table takes. Groups of like
 * cases are a struct of input and expectation, a fixture with that struct as its parameter, one
 * test body and a list of cases. Small helpers flatten a UserRow into strings, so that a whole row
 * is compared at once, cells not read included. The tests share constants and helpers but no state
 * that changes, so they can run in any order.
 */
#include "pasted_table.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "messages.hpp"

using vultero::presentation::Cells;
using vultero::presentation::CellTooLong;
using vultero::presentation::NoTable;
using vultero::presentation::pasted_rows;
using vultero::presentation::PastedRows;
using vultero::presentation::plain_cells;
using vultero::presentation::UserRow;

namespace {

// Takes the cells out of the variant that plain_cells returns. On a refusal std::get throws
// std::bad_variant_access, so a text given here must be one that is cut. The case lists further
// down call it too, outside the body of a test.
Cells cut(std::string_view plain) { return std::get<Cells>(plain_cells(plain)); }

// GoogleTest builds the test's name from the field name, so within one list it has to be unique
// and made of ASCII letters, digits and underscores. The same holds for the other case structs
// below.
struct PlainCase {
    const char* name;
    std::string plain;
    Cells cells;
    // GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it a
    // failure would show the struct's raw bytes in place of the case's name.
    friend void PrintTo(const PlainCase& c, std::ostream* os) { *os << c.name; }
};

class Plain : public testing::TestWithParam<PlainCase> {};

// Compares the whole nest of vectors, so the number of rows counts as well as their text.
// "a\t1\r\nb\t2\r\n" has to give two rows: no "\r" left on the "1", and no empty third row after
// the last line end.
TEST_P(Plain, CutsLinesIntoCells) { EXPECT_EQ(cut(GetParam().plain), GetParam().cells); }

// A tab separates wherever the text has one, and a semicolon does where there is none. A comma
// does not separate even when it is the sole mark: cut at commas, "2,72,24,3" would become the
// four cells 2, 72, 24 and 3 in place of two readings, so the line stays one cell.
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
    // A case that leaves these off still expects something: the lists are then empty, and the test
    // compares them all the same. A heading or total found by mistake therefore fails the case.
    std::vector<std::string> headings{}, totals{}, like_totals{};
    friend void PrintTo(const RowsCase& c, std::ostream* os) { *os << c.name; }
};

class Rows : public testing::TestWithParam<RowsCase> {};

// Calls pasted_rows with the cells alone, so the table takes no columns beyond its defaults.
TEST_P(Rows, ReadsEachRowAsAUser) {
    const auto pasted = pasted_rows(GetParam().cells);
    // Has to be an ASSERT: on a refusal the std::get below would throw, and the test would end
    // with an exception instead of a plain failure.
    ASSERT_TRUE(std::holds_alternative<PastedRows>(pasted));
    const PastedRows& brought = std::get<PastedRows>(pasted);
    EXPECT_EQ(brought.headings, GetParam().headings);
    EXPECT_EQ(brought.totals, GetParam().totals);
    EXPECT_EQ(brought.like_totals, GetParam().like_totals);
    // The rows are flattened into strings so that one EXPECT_EQ compares them and prints both
    // sides when they differ.
    std::vector<std::vector<std::string>> rows;
    for (const UserRow& row : brought.rows) {
        rows.push_back({row.name, row.heating_mwh, row.hot_water_m3});
        // Cells not read go after the three fixed places, so an expected row of four strings says
        // that one cell was left over. {"Rossi", "12", "2,72", "24,3"} means the name Rossi, a
        // heating reading of 12, hot water of 2,72, and 24,3 unread.
        rows.back().insert(rows.back().end(), row.unread.begin(), row.unread.end());
    }
    EXPECT_EQ(rows, GetParam().rows);
}

// The unnamed row of 9 and 12 is a total because 1+3+5 is 9 and 2+4+6 is 12. It leaves the users
// and, having no name, is reported by its place counted from one, "Riga 4". With a name the same
// match removes nothing: Bianchi's 2 and 4 are 1+1 and 2+2, so the row stays and is listed in
// like_totals as well. The sums need at least two users above, or B, with the same 1 and 2 as A,
// would be taken for A's total.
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

// Holds no expectation, because the cases of this list share one outcome, NoTable.
struct RefusedCase {
    const char* name;
    Cells cells;
    friend void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }
};

class NothingUsable : public testing::TestWithParam<RefusedCase> {};

// The result's second alternative is the refusal, itself a variant of reasons, hence the two
// steps. std::get<1> goes by position and throws when rows came back, so the order of the
// alternatives in the result matters here.
TEST_P(NothingUsable, IsNoTable) {
    EXPECT_TRUE(std::holds_alternative<NoTable>(std::get<1>(pasted_rows(GetParam().cells))));
}

// The comma-separated text is refused for the same reason as the one of names alone: commas do not
// cut, so both come out as a single column without figures. A row of a lone name is still kept
// when users with readings stand beside it, as a_name_alone_beside_users shows. Headings need at
// least one user below them.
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
    // Returns the refusal by value, since the variant it comes from is a temporary. Text that is
    // cut after all makes std::get throw, which fails the test.
    const auto refusal = [](const std::string& text) {
        return std::get<vultero::presentation::PasteRefusal>(plain_cells(text));
    };
    // One byte past the limit and without a separator, so the text would be a single cell: its
    // size alone can be what refuses it.
    const auto long_text = refusal(std::string(max_plain_bytes + 1, 'x'));
    ASSERT_TRUE(std::holds_alternative<vultero::presentation::TooMuchText>(long_text));
    // The refusal carries the size of the whole text, not the limit or the excess.
    EXPECT_EQ(std::get<vultero::presentation::TooMuchText>(long_text).bytes, max_plain_bytes + 1);
    // The text is nothing but line ends, so this shows that an empty line counts towards the cells
    // though it holds no text.
    EXPECT_TRUE(std::holds_alternative<vultero::presentation::TooManyCells>(
        refusal(std::string(max_pasted_cells + 1, '\n'))));
    // A line of t tabs has t+1 cells, and n line ends make n lines, so tabs first and line ends
    // after give (t+1) + (n-1) = t+n cells. With a limit of 10, 6 tabs and 5 line ends are 7+4 =
    // 11 cells and refused, while the 5 and 5 of the next check are 6+4 = 10 cells in 5 rows and
    // accepted. The halves add up like this for an even limit.
    EXPECT_TRUE(std::holds_alternative<vultero::presentation::TooManyCells>(
        refusal(std::string(max_pasted_cells / 2 + 1, '\t') + std::string(max_pasted_cells / 2, '\n'))));
    // At the limit, the cells are made.
    EXPECT_EQ(cut(std::string(max_pasted_cells / 2, '\t') + std::string(max_pasted_cells / 2, '\n')).size(),
              max_pasted_cells / 2);
}

TEST(Paste, ACellTooLongRefusesThePasteAndIsPlaced) {
    // Together with the string below this makes 1500+500 = 2000 characters but 1500+501 = 2001
    // bytes, since replace puts the two bytes of "è" in the place of one. A limit counted in bytes
    // would refuse the cell.
    const std::string accents(1500, 'x');
    // 2000 characters, though "è" takes two bytes: it fits.
    const std::string at_most = accents + std::string(500, 'a').replace(0, 1, "è");
    EXPECT_TRUE(std::holds_alternative<PastedRows>(pasted_rows({{at_most, "1", "2"}})));
    // The blank row in the middle is there for the position: it would be left out of the rows
    // brought, yet it has to count when the long cell is placed.
    const auto refused = pasted_rows({{"Rossi", "1", "2"}, {}, {"Verdi", "1", at_most + "a"}});
    ASSERT_TRUE(std::holds_alternative<CellTooLong>(std::get<1>(refused)));
    const auto& too_long = std::get<CellTooLong>(std::get<1>(refused));
    // Row and column are counted from zero in the cells as given, blank rows included, so Verdi's
    // row is 2 and its third cell is column 2. The names of unnamed totals, such as "Riga 4",
    // count from one instead.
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
    // Flattens each row to five strings: the name, the two readings, the millesimi and the first
    // cell not read, or an empty string when there is none. Further unread cells would not show
    // here. Cells that are refused make std::get throw.
    const auto millesimi = [](const Cells& cells, bool with_millesimi) {
        std::vector<std::vector<std::string>> rows;
        // Kept in a named variable because the loop below walks a reference into it. Written
        // straight into the loop's range, the result would be a temporary that, before C++23, is
        // destroyed ahead of the first pass.
        const auto pasted = pasted_rows(cells, with_millesimi);
        for (const UserRow& row : std::get<PastedRows>(pasted).rows)
            rows.push_back({row.name, row.heating_mwh, row.hot_water_m3, row.millesimi,
                            row.unread.empty() ? "" : row.unread[0]});
        return rows;
    };
    // The millesimi stand second, where a reading would be by place, and the table is not told to
    // take them. The heading alone has to be enough both to fetch 45,5 and to keep it out of the
    // heating reading.
    const Cells headed{{"Condomino", "Millesimi", "MWh", "mc"}, {"Rossi", "45,5", "2,72", "24,3"}};
    // The expected value is in parentheses because the commas inside its braces would otherwise
    // split it into several arguments of the macro.
    EXPECT_EQ(millesimi(headed, false),
              (std::vector<std::vector<std::string>>{{"Rossi", "2,72", "24,3", "45,5", ""}}));
    // The same four cells are read twice, with and without millesimi taken. The 45,5 moves from
    // the millesimi to the cells not read, so it is kept in view either way and not dropped.
    const Cells fourth{{"Rossi", "2,72", "24,3", "45,5"}};
    EXPECT_EQ(millesimi(fourth, true),
              (std::vector<std::vector<std::string>>{{"Rossi", "2,72", "24,3", "45,5", ""}}));
    EXPECT_EQ(millesimi(fourth, false),
              (std::vector<std::vector<std::string>>{{"Rossi", "2,72", "24,3", "", "45,5"}}));
    // Without names, the two figures stay the figures beside the headed column.
    const Cells nameless{{"MWh", "mc", "Millesimi"}, {"2,72", "24,3", "600"}};
    // By place, three cells start with the name, which would make 2,72 the name, 24,3 the heating
    // and 600 the hot water. The heading takes the 600 out first, and the two cells left are read
    // as the figures, with an empty name.
    EXPECT_EQ(millesimi(nameless, false),
              (std::vector<std::vector<std::string>>{{"", "2,72", "24,3", "600", ""}}));
}

}  // namespace

namespace {

using vultero::presentation::ColumnsByHeading;
using vultero::presentation::SheetColumn;
using vultero::presentation::SplitColumn;

// A user as the table gets it: name, MWh, mc, millesimi, then the cells not read.
std::vector<std::string> user_cells(const UserRow& row) {
    // The first four strings are there even when empty, so a place in the list has one meaning and
    // anything from the fifth on is a cell not read.
    std::vector<std::string> cells{row.name, row.heating_mwh, row.hot_water_m3, row.millesimi};
    cells.insert(cells.end(), row.unread.begin(), row.unread.end());
    return cells;
}

// Where a heading sends its column.
enum class Goes { Name, Heating, HotWater, Millesimi, IntoName };

// The heading is given as a sheet might write it, with its capitals, blanks and marks. The text in
// joined is what the name should show after them: "Interno:" over a 7 gives "Interno 7", without
// the colon, and an empty heading gives a bare "7".
struct HeadingCase {
    const char* name;
    std::string heading;
    Goes goes;
    std::string joined{};  // for IntoName: what the column's "7" adds to the name
    friend void PrintTo(const HeadingCase& c, std::ostream* os) { *os << c.name; }
};

class Headings : public testing::TestWithParam<HeadingCase> {};

// Each heading in a sheet that its places would misread: the flat's number
// first and the mc before the MWh. A heading of neither kind joins the name.
TEST_P(Headings, PlaceTheirColumn) {
    const HeadingCase& c = GetParam();
    // The sheet keeps a heading for the MWh and one for the mc, since without both the columns
    // would be read by place. A heading under test that is a name or a figure therefore replaces
    // the one of its own kind, and the other two stay as they are.
    std::vector<std::string> headings{"Int.", "Condomino", "mc", "MWh"};
    std::vector<std::string> cells{"1", "Rossi", "24,3", "2,72"};
    std::size_t at = 0;
    SplitColumn into = SplitColumn::Name;
    switch (c.goes) {
    case Goes::Name: at = 1, into = SplitColumn::Name; break;
    case Goes::HotWater: at = 2, into = SplitColumn::HotWaterM3; break;
    case Goes::Heating: at = 3, into = SplitColumn::HeatingMwh; break;
    case Goes::Millesimi:
    case Goes::IntoName:
        // Millesimi and unknown headings have no column in the base sheet, so they get a fifth
        // one. For an unknown heading, into stays Millesimi as the column it must not be read
        // into: the check below then expects the pair to be absent.
        at = 4, into = SplitColumn::Millesimi;
        // Adds an empty heading to make room; the assignment after the switch fills it, so
        // headings and cells stay of equal length.
        headings.emplace_back();
        cells.push_back(c.goes == Goes::Millesimi ? "45,5" : "7");
        break;
    }
    // The same index places the heading here and names the column in the expectations below,
    // counted from zero.
    headings[at] = c.heading;
    const auto pasted = pasted_rows({headings, cells});
    ASSERT_TRUE(std::holds_alternative<PastedRows>(pasted));
    const PastedRows& brought = std::get<PastedRows>(pasted);
    ASSERT_EQ(brought.rows.size(), 1u);
    // "Int." is no name heading, so its number joins the name behind its heading, and the parts
    // follow the order of the sheet with " – " between them. Under "Cognome" the 7 gives "Int. 1 –
    // Rossi – Cognome 7".
    const std::string name = c.goes == Goes::IntoName ? "Int. 1 – Rossi – " + c.joined : "Int. 1 – Rossi";
    const std::string millesimi = c.goes == Goes::Millesimi ? "45,5" : "";
    // The expected list has exactly four strings, so this also shows that no cell was left unread.
    EXPECT_EQ(user_cells(brought.rows[0]), (std::vector<std::string>{name, "2,72", "24,3", millesimi}));
    // A column is known by its heading without outer blanks but otherwise as written, so "Nome:"
    // keeps its colon here, though a colon is dropped where a heading joins the name.
    const SheetColumn column{std::string(vultero::trimmed(c.heading)), at};
    // Checks both directions with one comparison: a known heading has to be among the columns
    // read, paired with its target, and an unknown one must not be.
    const auto& read = brought.by_heading.read;
    EXPECT_EQ(std::find(read.begin(), read.end(), std::pair{column, into}) != read.end(),
              c.goes != Goes::IntoName);
    // The list is compared whole and in the order of the sheet. A heading that was read as a
    // column must therefore not turn up among those joined to the name as well.
    std::vector<SheetColumn> into_name{{"Int.", 0}};
    if (c.goes == Goes::IntoName) into_name.push_back(column);
    EXPECT_EQ(brought.by_heading.into_name, into_name);
}

// The heading as a whole decides, not one word in it. "Riscaldamento MWh" is the heating, but
// "Riscaldamento" alone and "MWh acqua calda" are not; "mc acqua calda" is the hot water, but "mc
// acqua fredda" and "mc riscaldamento" are not. A new spelling is best added with a near miss
// beside it, since a heading matched too widely would bring a wrong figure into the table, while
// one not known merely joins the name.
INSTANTIATE_TEST_SUITE_P(
    Sheets, Headings,
    testing::Values(
        HeadingCase{"condomino", "Condomino", Goes::Name}, HeadingCase{"condomini", "condomini", Goes::Name},
        HeadingCase{"utente_in_capitals", "UTENTE", Goes::Name}, HeadingCase{"utenti", "Utenti", Goes::Name},
        HeadingCase{"nome_with_a_colon", "Nome:", Goes::Name}, HeadingCase{"nomi", "Nomi", Goes::Name},
        HeadingCase{"nominativo_in_blanks", "  Nominativo ", Goes::Name},
        HeadingCase{"inquilino", "Inquilino", Goes::Name}, HeadingCase{"inquilini", "INQUILINI", Goes::Name},
        HeadingCase{"proprietario", "Proprietario", Goes::Name},
        HeadingCase{"proprietari_with_a_point", "Proprietari.", Goes::Name},
        HeadingCase{"mwh", "MWh", Goes::Heating}, HeadingCase{"mwh_in_capitals", "MWH", Goes::Heating},
        HeadingCase{"mwh_risc", "MWh risc.", Goes::Heating},
        HeadingCase{"mwh_riscaldamento", "MWh riscaldamento", Goes::Heating},
        HeadingCase{"riscaldamento_mwh", "Riscaldamento MWh", Goes::Heating},
        HeadingCase{"consumo_mwh_in_brackets", "Consumo (MWh)", Goes::Heating},
        HeadingCase{"unita", "Unità", Goes::Heating},
        HeadingCase{"unita_in_capitals", "UNITÀ", Goes::Heating},
        HeadingCase{"ripartitori", "Ripartitori", Goes::Heating},
        HeadingCase{"unita_risc_as_the_account_heads_it", "unità risc.", Goes::Heating},
        HeadingCase{"letture_with_a_colon", "Letture:", Goes::Heating},
        HeadingCase{"letture_riscaldamento", "Letture riscaldamento", Goes::Heating},
        HeadingCase{"mc", "mc", Goes::HotWater}, HeadingCase{"mc_with_a_point", "MC.", Goes::HotWater},
        HeadingCase{"cubic_metres", "m³", Goes::HotWater},
        HeadingCase{"cubic_metres_in_capitals", "M³", Goes::HotWater},
        HeadingCase{"m3", "m3", Goes::HotWater}, HeadingCase{"acqua_calda", "Acqua calda", Goes::HotWater},
        HeadingCase{"acqua_calda_in_capitals", "ACQUA CALDA", Goes::HotWater},
        HeadingCase{"mc_acqua_calda", "mc acqua calda", Goes::HotWater},
        HeadingCase{"acqua_calda_mc_in_brackets", "Acqua calda (mc)", Goes::HotWater},
        HeadingCase{"m3_acqua_calda_sanitaria", "m3 acqua calda sanitaria", Goes::HotWater},
        HeadingCase{"millesimi", "Millesimi", Goes::Millesimi},
        HeadingCase{"millesimi_in_capitals", "MILLESIMI:", Goes::Millesimi},
        HeadingCase{"millesimi_riscaldamento", "Millesimi riscaldamento", Goes::Millesimi},
        HeadingCase{"mill_abbreviated", "Mill.", Goes::Millesimi},
        // The account's headings where the table takes none of its columns.
        HeadingCase{"millesimi_di_proprieta_where_none_are_taken", "Millesimi di proprietà", Goes::Millesimi},
        HeadingCase{"proprieta_where_none_are_taken", "Proprietà", Goes::IntoName, "Proprietà 7"},
        HeadingCase{"distaccato_where_no_mark_is_taken", "Distaccato", Goes::IntoName, "Distaccato 7"},
        HeadingCase{"acconti_where_none_are_taken", "Acconti", Goes::IntoName, "Acconti 7"},
        // Neither figure: hot water's energy, its readings, cold water, other units.
        HeadingCase{"mwh_acqua_calda", "MWh acqua calda", Goes::IntoName, "MWh acqua calda 7"},
        HeadingCase{"letture_acqua_calda", "Letture acqua calda", Goes::IntoName, "Letture acqua calda 7"},
        HeadingCase{"mc_acqua_fredda", "mc acqua fredda", Goes::IntoName, "mc acqua fredda 7"},
        HeadingCase{"acqua_alone", "Acqua", Goes::IntoName, "Acqua 7"},
        HeadingCase{"mc_riscaldamento", "mc riscaldamento", Goes::IntoName, "mc riscaldamento 7"},
        HeadingCase{"kwh", "kWh", Goes::IntoName, "kWh 7"},
        HeadingCase{"unita_immobiliare", "Unità immobiliare", Goes::IntoName, "Unità immobiliare 7"},
        HeadingCase{"riscaldamento_alone", "Riscaldamento", Goes::IntoName, "Riscaldamento 7"},
        HeadingCase{"cognome", "Cognome", Goes::IntoName, "Cognome 7"},
        HeadingCase{"interno_with_a_colon", "Interno:", Goes::IntoName, "Interno 7"},
        HeadingCase{"empty", "", Goes::IntoName, "7"}),
    [](const testing::TestParamInfo<HeadingCase>& info) { return std::string(info.param.name); });

// The text in said is compared word for word, so a change to the wording of that line changes
// these cases too. with_millesimi comes last, which is why a case that sets it has to write out
// the two empty lists before it.
struct SheetCase {
    const char* name;
    Cells cells;
    std::vector<std::vector<std::string>> rows;  // as user_cells gives them
    std::string said;                            // the line of where the columns went; none by place
    std::vector<std::string> totals{}, like_totals{};
    bool with_millesimi = false;
    friend void PrintTo(const SheetCase& c, std::ostream* os) { *os << c.name; }
};

class HeadedSheets : public testing::TestWithParam<SheetCase> {};

TEST_P(HeadedSheets, ReadEachColumnByItsHeading) {
    const SheetCase& c = GetParam();
    const auto pasted = pasted_rows(c.cells, c.with_millesimi);
    ASSERT_TRUE(std::holds_alternative<PastedRows>(pasted));
    const PastedRows& brought = std::get<PastedRows>(pasted);
    std::vector<std::vector<std::string>> rows;
    for (const UserRow& row : brought.rows) rows.push_back(user_cells(row));
    EXPECT_EQ(rows, c.rows);
    // The first row is recognised as headings even where the columns then keep their places, so
    // this holds for the cases with an empty said too.
    EXPECT_FALSE(brought.headings.empty());
    // An empty by_heading means the columns were read by place, and there is then no line to make.
    // An empty said is thus a real expectation: the case fails if headings placed any column.
    EXPECT_EQ(brought.by_heading.empty() ? "" : vultero::presentation::pasted_columns(brought.by_heading),
              c.said);
    // A total is listed by its name or, without one, by its row, and a user with the sums by the
    // joined name, as in "Int. 3 – Bianchi". The row number counts the headings: the fourth row
    // below them is "Riga 5".
    EXPECT_EQ(brought.totals, c.totals);
    EXPECT_EQ(brought.like_totals, c.like_totals);
}

// Fits sheets headed exactly "MWh" and "mc". The heating comes first even in a sheet with the mc
// before it, because the line follows the order of the table's columns and not that of the sheet.
// It is a std::string, not a literal, so that the cases can join text to either side with +.
const std::string figures_read = "«MWh» → MWh risc. utente, «mc» → mc acqua calda utente";

// Only a cell that is a number takes its heading into the name: "2" under "Piano" gives "Piano 2",
// but "B" under "Scala" stays "B". The name has the 2000-character limit of a cell: 1990 for the
// stair, 3 for " – " and 11 for "Rossi Mario" make 2004, so the last part goes to the cells not
// read. On the columns found, Bianchi's 3 and 30 are 1+2 and 10+20, and the unnamed 6 and 60 are
// the sums of all three users.
INSTANTIATE_TEST_SUITE_P(
    Sheets, HeadedSheets,
    testing::Values(
        SheetCase{
            "the_flat_number_first",
            {{"Int.", "Condomino", "MWh", "mc", "Millesimi"},
             {"1", "Rossi Mario", "2,72", "24,3", "45,5"},
             {"2", "Verdi Anna", "1", "2", "54,5"}},
            {{"Int. 1 – Rossi Mario", "2,72", "24,3", "45,5"}, {"Int. 2 – Verdi Anna", "1", "2", "54,5"}},
            "Colonne lette per intestazione: «Condomino» → Utente, " + figures_read +
                ", «Millesimi» → Millesimi; «Int.» aggiunta al nome."},
        // A word stays as it is, a number follows its heading, an empty cell adds nothing.
        SheetCase{"stairs_floors_and_empty_cells",
                  {{"Scala", "Piano", "Interno", "Condomino", "mc", "MWh"},
                   {"Scala A", "2", "", "Rossi", "24,3", "2,72"},
                   {"B", "", "", "Verdi", "2", "1"},
                   {"", "", "", "", "3", "4"}},
                  {{"Scala A – Piano 2 – Rossi", "2,72", "24,3", ""},
                   {"B – Verdi", "1", "2", ""},
                   {"", "4", "3", ""}},
                  "Colonne lette per intestazione: «Condomino» → Utente, " + figures_read +
                      "; «Scala», «Piano» aggiunte al nome."},
        SheetCase{"the_name_before_the_flat",
                  {{"Condomino", "Int.", "MWh", "mc"}, {"Rossi", "3", "1", "2"}},
                  {{"Rossi – Int. 3", "1", "2", ""}},
                  "Colonne lette per intestazione: «Condomino» → Utente, " + figures_read +
                      "; «Int.» aggiunta al nome."},
        SheetCase{"flats_without_a_name_column",
                  {{"Interno", "MWh", "mc"}, {"12", "1", "2"}},
                  {{"Interno 12", "1", "2", ""}},
                  "Colonne lette per intestazione: " + figures_read + "; «Interno» aggiunta al nome."},
        SheetCase{"capitals_blanks_and_marks",
                  {{" CONDOMINO: ", "MWH RISC.", "M³", "MILLESIMI"}, {"Rossi", "1", "2", "600"}},
                  {{"Rossi", "1", "2", "600"}},
                  "Colonne lette per intestazione: «CONDOMINO:» → Utente, «MWH RISC.» → MWh risc. utente, "
                  "«M³» → mc acqua calda utente, «MILLESIMI» → Millesimi."},
        // Which of two MWh is the heating's the sheet does not say: the second is kept aside, not read.
        SheetCase{"a_second_column_of_mwh_is_not_read",
                  {{"Condomino", "MWh risc.", "MWh 2023", "mc"},
                   {"Rossi", "2,72", "3", "24,3"},
                   {"Verdi", "1", "", "2"}},
                  {{"Rossi", "2,72", "24,3", "", "3"}, {"Verdi", "1", "2", ""}},
                  "Colonne lette per intestazione: «Condomino» → Utente, «MWh risc.» → MWh risc. utente, "
                  "«mc» → mc acqua calda utente; «MWh 2023» non letta: MWh risc. utente è già letta da "
                  "«MWh risc.»."},
        SheetCase{"owner_and_tenant_both_named",
                  {{"Proprietario", "Inquilino", "MWh", "mc"}, {"Rossi", "Bianchi", "1", "2"}},
                  {{"Rossi – Bianchi", "1", "2", ""}},
                  "Colonne lette per intestazione: «Proprietario» → Utente, " + figures_read +
                      "; «Inquilino» aggiunta al nome."},
        SheetCase{"cells_past_the_headings_join_the_name",
                  {{"Condomino", "MWh", "mc"}, {"Rossi", "1", "2", "int. 4"}, {"Verdi", "1", "2", "5"}},
                  {{"Rossi – int. 4", "1", "2", ""}, {"Verdi – 5", "1", "2", ""}},
                  "Colonne lette per intestazione: «Condomino» → Utente, " + figures_read +
                      "; colonna 4 (senza intestazione) aggiunta al nome."},
        // Totals by their name, by their sums without a name, and a tenant
        // with the sums, on the columns the headings found.
        SheetCase{"totals_on_the_columns_found",
                  {{"Int.", "Condomino", "mc", "MWh"},
                   {"1", "Rossi", "10", "1"},
                   {"2", "Verdi", "20", "2"},
                   {"3", "Bianchi", "30", "3"},
                   {"", "", "60", "6"},
                   {"", "TOTALE", "60", "6"}},
                  {{"Int. 1 – Rossi", "1", "10", ""},
                   {"Int. 2 – Verdi", "2", "20", ""},
                   {"Int. 3 – Bianchi", "3", "30", ""}},
                  "Colonne lette per intestazione: «Condomino» → Utente, " + figures_read +
                      "; «Int.» aggiunta al nome.",
                  {"Riga 5", "TOTALE"},
                  {"Int. 3 – Bianchi"}},
        // A name no cell could hold leaves what does not fit not read.
        SheetCase{"a_name_past_a_cell_leaves_the_rest_unread",
                  {{"Scala", "Condomino", "MWh", "mc"}, {std::string(1990, 'x'), "Rossi Mario", "1", "2"}},
                  {{std::string(1990, 'x'), "1", "2", "", "Rossi Mario"}},
                  "Colonne lette per intestazione: «Condomino» → Utente, " + figures_read +
                      "; «Scala» aggiunta al nome."},
        // Where the table takes millesimi, an unknown column after the
        // figures holds them, as a fourth cell does without headings; a
        // known one does not.
        SheetCase{"millesimi_after_the_figures_where_the_table_takes_them",
                  {{"Int.", "Condomino", "MWh", "mc", "Quote"}, {"1", "Rossi", "1", "2", "600"}},
                  {{"Int. 1 – Rossi", "1", "2", "600"}},
                  "Colonne lette per intestazione: «Condomino» → Utente, " + figures_read +
                      ", «Quote» → Millesimi; «Int.» aggiunta al nome.",
                  {},
                  {},
                  true},
        SheetCase{"no_millesimi_from_a_name_after_the_figures",
                  {{"MWh", "mc", "Condomino"}, {"1", "2", "Rossi"}},
                  {{"Rossi", "1", "2", ""}},
                  "Colonne lette per intestazione: «Condomino» → Utente, " + figures_read + ".",
                  {},
                  {},
                  true},
        SheetCase{"no_millesimi_where_the_table_takes_none",
                  {{"Condomino", "MWh", "mc", "Quote"}, {"Rossi", "1", "2", "600"}},
                  {{"Rossi – Quote 600", "1", "2", ""}},
                  "Colonne lette per intestazione: «Condomino» → Utente, " + figures_read +
                      "; «Quote» aggiunta al nome."},
        // Without a heading of the MWh or of the mc, the columns keep their places.
        SheetCase{"by_place_without_a_hot_water_heading",
                  {{"Nome", "Consumo", "Acqua"}, {"Rossi", "2,72", "24,3"}},
                  {{"Rossi", "2,72", "24,3", ""}},
                  ""},
        SheetCase{"by_place_without_a_heating_heading_millesimi_by_theirs",
                  {{"Nome", "Millesimi", "Consumo", "mc"}, {"Rossi", "45,5", "2,72", "24,3"}},
                  {{"Rossi", "2,72", "24,3", "45,5"}},
                  ""},
        // Where the table takes millesimi, their heading still names their
        // column, before the fourth cell would.
        SheetCase{"by_place_millesimi_by_a_longer_heading",
                  {{"Nome", "Millesimi di proprietà", "Consumo", "mc"}, {"Rossi", "120", "2,72", "24,3"}},
                  {{"Rossi", "2,72", "24,3", "120"}},
                  "",
                  {},
                  {},
                  true}),
    [](const testing::TestParamInfo<SheetCase>& info) { return std::string(info.param.name); });

// The headings here would place every column, but below them stand just an empty line and a row of
// blank cells. The outcome has to be a refusal and not a PastedRows without users.
TEST(Paste, HeadingsAloneAreNoTable) {
    EXPECT_TRUE(std::holds_alternative<NoTable>(
        std::get<1>(pasted_rows(cut("Int.\tCondomino\tMWh\tmc\tMillesimi\n\n\t\t\n")))));
}

}  // namespace

namespace {

using vultero::presentation::PasteColumns;
using vultero::presentation::SheetColumn;
using vultero::presentation::SplitColumn;

// Sets the four flags by position, while the cases below name the ones they want and leave the
// others at their defaults. A flag added to PasteColumns has to be added here too, or this would
// no longer stand for a table that takes everything.
const PasteColumns every_column{true, true, true, true};

// A user as the account's table gets it: name, the two readings, the
// millesimi and the property millesimi, the mark ("sì"), the advances, then
// the cells not read.
std::vector<std::string> account_cells(const UserRow& row) {
    // Seven fixed places come before the cells not read. The mark is written as "sì" or as nothing
    // whatever the sheet had, so an "x" in a sheet is expected as "sì" and a "no" as an empty
    // string.
    std::vector<std::string> cells{row.name,      row.heating_mwh,        row.hot_water_m3,
                                   row.millesimi, row.property_millesimi, row.detached ? "sì" : "",
                                   row.advances};
    cells.insert(cells.end(), row.unread.begin(), row.unread.end());
    return cells;
}

// Reads cells that a test expects to be accepted. It uses EXPECT because the ASSERT macros return
// without a value and so cannot stand in a function that returns one. After a refusal the failure
// is recorded and the caller goes on with an empty result.
PastedRows pasted(const Cells& cells, const PasteColumns& takes) {
    auto read = pasted_rows(cells, takes);
    EXPECT_TRUE(std::holds_alternative<PastedRows>(read));
    // Looks before std::get, so a refusal does not throw here, and moves the rows out of the local
    // variant instead of copying them.
    return std::holds_alternative<PastedRows>(read) ? std::get<PastedRows>(std::move(read)) : PastedRows{};
}

// The cell is given along with the heading because the columns hold different things: a number, a
// mark or an amount.
struct AccountHeadingCase {
    const char* name;
    std::string heading, cell;
    SplitColumn into;
    friend void PrintTo(const AccountHeadingCase& c, std::ostream* os) { *os << c.name; }
};

class AccountHeadings : public testing::TestWithParam<AccountHeadingCase> {};

// Each of the account's headings after the figures, where the table takes
// every column: its cell goes into its own, and nothing joins the name.
TEST_P(AccountHeadings, PlaceTheirColumn) {
    const AccountHeadingCase& c = GetParam();
    // The mc stand before the MWh, so a reading by place would swap the two figures. The heading
    // under test is the fourth column, index 3 in the pair looked for below.
    const PastedRows brought =
        pasted({{"Condomino", "mc", "MWh", c.heading}, {"Rossi", "24,3", "2,72", c.cell}}, every_column);
    // Stops here when there is no row, as after a refusal in the helper, since the next line takes
    // the first one.
    ASSERT_EQ(brought.rows.size(), 1u);
    const UserRow& user = brought.rows[0];
    EXPECT_EQ(user.name, "Rossi");
    EXPECT_TRUE(user.unread.empty());
    // The mark is a flag and has no text to compare. The other columns keep the cell as the sheet
    // wrote it, so "7.000,50" has to come back with its point and comma and not as a number.
    if (c.into == SplitColumn::Detached) EXPECT_TRUE(user.detached);
    else EXPECT_EQ(user.text(c.into), c.cell);
    const auto& read = brought.by_heading.read;
    const std::pair<SheetColumn, SplitColumn> placed{{std::string(vultero::trimmed(c.heading)), 3}, c.into};
    EXPECT_NE(std::find(read.begin(), read.end(), placed), read.end());
    EXPECT_TRUE(brought.by_heading.into_name.empty());
}

// What the table takes changes what a heading means. "Millesimi di proprietà" goes to the property
// millesimi here, but to the plain millesimi in the Headings cases, where the table has no column
// for the others; "Proprietà" alone goes from joining the name to a column of its own.
INSTANTIATE_TEST_SUITE_P(
    Sheets, AccountHeadings,
    testing::Values(
        AccountHeadingCase{"millesimi_proprieta", "Millesimi proprietà", "380",
                           SplitColumn::PropertyMillesimi},
        AccountHeadingCase{"millesimi_di_proprieta", "Millesimi di proprietà", "380",
                           SplitColumn::PropertyMillesimi},
        AccountHeadingCase{"proprieta_alone", "proprietà", "380", SplitColumn::PropertyMillesimi},
        AccountHeadingCase{"proprieta_in_capitals", " PROPRIETÀ: ", "380", SplitColumn::PropertyMillesimi},
        AccountHeadingCase{"mill_proprieta", "Mill. proprietà", "380", SplitColumn::PropertyMillesimi},
        AccountHeadingCase{"millesimi_riscaldamento_beside_them", "Millesimi riscaldamento", "400",
                           SplitColumn::Millesimi},
        AccountHeadingCase{"distaccato", "Distaccato", "x", SplitColumn::Detached},
        AccountHeadingCase{"distaccati_in_capitals", "DISTACCATI", "sì", SplitColumn::Detached},
        AccountHeadingCase{"acconti", "Acconti", "7000", SplitColumn::Advances},
        AccountHeadingCase{"acconto_with_a_colon", "Acconto:", "7000", SplitColumn::Advances},
        AccountHeadingCase{"acconti_versati", "Acconti versati", "7.000,50", SplitColumn::Advances},
        AccountHeadingCase{"acconti_versati_in_euro", "Acconti versati (€)", "7000", SplitColumn::Advances}),
    [](const testing::TestParamInfo<AccountHeadingCase>& info) { return std::string(info.param.name); });

// Three outcomes are told apart: true sets the mark, false is a cell understood as no mark, and
// none is a cell that was not understood and has to be kept among those not read.
struct MarkCase {
    const char* name;
    std::string cell;
    std::optional<bool> detached;  // none: the cell is not read
    friend void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.name; }
};

class DetachedMarks : public testing::TestWithParam<MarkCase> {};

// The mark as sheets write it, in any case; any other text is a cell not
// read, so that the row is marked, and by its heading or by place alike.
TEST_P(DetachedMarks, SetTheMarkOrAreNotRead) {
    const MarkCase& c = GetParam();
    // The first sheet has headings for both figures and is read by them. In the second, "Consumo"
    // and "Acqua" name neither figure, so it is read by place, with the mark in the fourth column,
    // where the millesimi would be. The readings are empty in both, and the row still has to come
    // through as a user.
    for (const Cells& cells :
         {Cells{{"Condomino", "MWh", "mc", "Millesimi", "Distaccato"}, {"Rossi", "", "", "400", c.cell}},
          Cells{{"Nome", "Consumo", "Acqua", "Distaccato", "Millesimi"}, {"Rossi", "", "", c.cell, "400"}}}) {
        const PastedRows brought = pasted(cells, every_column);
        ASSERT_EQ(brought.rows.size(), 1u);
        const UserRow& user = brought.rows[0];
        // A cell that is not understood leaves the mark off as a "no" does; the unread cells
        // checked next are what tells the two apart. The heading printed on a failure, "Condomino"
        // or "Nome", says which of the two sheets it was.
        EXPECT_EQ(user.detached, c.detached.value_or(false)) << cells[0][0];
        EXPECT_EQ(user.unread, c.detached ? std::vector<std::string>{}
                                          : std::vector<std::string>{std::string(vultero::trimmed(c.cell))})
            << cells[0][0];
        // In the second sheet this fails if the mark's column is not taken out before the places
        // are counted, because the millesimi stand fifth there and are read as the fourth.
        EXPECT_EQ(user.millesimi, "400") << cells[0][0];
    }
}

// The cell has to match as a whole, outer blanks and capitals aside: "sì sì" is not understood
// although it starts with a mark that is. "no" and an empty cell are valid answers, so they must
// not end up among the cells not read.
INSTANTIATE_TEST_SUITE_P(
    Marks, DetachedMarks,
    testing::Values(
        MarkCase{"distaccato", "distaccato", true}, MarkCase{"distaccato_in_capitals", "DISTACCATO", true},
        MarkCase{"si_accented", "sì", true}, MarkCase{"si_in_capitals_and_blanks", " SÌ ", true},
        MarkCase{"si_unaccented", "Si", true}, MarkCase{"x", "x", true}, MarkCase{"x_in_capitals", "X", true},
        MarkCase{"empty", "", false}, MarkCase{"blanks", "  ", false}, MarkCase{"no", "no", false},
        MarkCase{"no_in_capitals", "NO", false}, MarkCase{"a_year", "2019", std::nullopt},
        MarkCase{"yes_in_english", "yes", std::nullopt}, MarkCase{"si_twice", "sì sì", std::nullopt}),
    [](const testing::TestParamInfo<MarkCase>& info) { return std::string(info.param.name); });

// Unlike the lists at the end, takes has no default written here, so each case names the columns
// its table has. The same sheet can then be read for different tables, as calc_sheet is.
struct AccountSheetCase {
    const char* name;
    Cells cells;
    PasteColumns takes;
    std::vector<std::vector<std::string>> rows;  // as account_cells gives them
    std::string said;                            // the line of where the columns went; none by place
    std::vector<std::string> totals{}, like_totals{};
    friend void PrintTo(const AccountSheetCase& c, std::ostream* os) { *os << c.name; }
};

class AccountSheets : public testing::TestWithParam<AccountSheetCase> {};

// Follows the check of HeadedSheets with a PasteColumns in place of the single flag, so a row also
// shows the property millesimi, the mark and the advances.
TEST_P(AccountSheets, ReadWhatTheTableTakes) {
    const AccountSheetCase& c = GetParam();
    const PastedRows brought = pasted(c.cells, c.takes);
    std::vector<std::vector<std::string>> rows;
    for (const UserRow& row : brought.rows) rows.push_back(account_cells(row));
    EXPECT_EQ(rows, c.rows);
    EXPECT_FALSE(brought.headings.empty());
    EXPECT_EQ(brought.by_heading.empty() ? "" : vultero::presentation::pasted_columns(brought.by_heading),
              c.said);
    EXPECT_EQ(brought.totals, c.totals);
    EXPECT_EQ(brought.like_totals, c.like_totals);
}

// A sheet as Calc keeps the season's account: the flat, the allocators'
// units, the mc, both millesimi, the mark and the advances, with its sums.
const Cells calc_sheet{{"Appartamento", "Unità", "mc", "Millesimi", "Proprietà", "Distaccato", "Acconti"},
                       {"A1", "120", "24,3", "400", "380", "", "7000"},
                       {"A2", "", "", "350", "320", "sì", "5000"},
                       {"A3", "80,5", "10", "250", "300", "no", "4000"},
                       {"Totale", "200,5", "34,3", "1000", "1000", "", "16000"}};

// The counterpart of figures_read for sheets whose heating column is headed "Unità"; the table's
// own column keeps its title.
const std::string units_read = "«Unità» → MWh risc. utente, «mc» → mc acqua calda utente";

// The last row of calc_sheet holds the sums: 120+80,5 is 200,5 and 24,3+10 is 34,3, with A2's
// empty readings adding nothing. Where the table takes every column, the name is "Totale" alone
// and the row is removed as a total. Where it takes just the millesimi, the other columns join the
// name, which becomes "Totale – Proprietà 1000 – Acconti 16000". That is no longer a total's word
// by itself, so the row stays a user and is listed in like_totals for its sums.
INSTANTIATE_TEST_SUITE_P(
    Sheets, AccountSheets,
    testing::Values(
        AccountSheetCase{"a_calc_sheet_with_every_column",
                         calc_sheet,
                         every_column,
                         {{"A1", "120", "24,3", "400", "380", "", "7000"},
                          {"A2", "", "", "350", "320", "sì", "5000"},
                          {"A3", "80,5", "10", "250", "300", "", "4000"}},
                         "Colonne lette per intestazione: " + units_read +
                             ", «Millesimi» → Millesimi, «Proprietà» → Millesimi proprietà, «Distaccato» → "
                             "Distaccato, «Acconti» → Acconti versati (€); «Appartamento» aggiunta al nome.",
                         {"Totale"}},
        // Where the table takes only the millesimi, as the split by them, the
        // account's columns join the name as any other.
        AccountSheetCase{
            "a_calc_sheet_where_the_table_takes_only_millesimi",
            calc_sheet,
            PasteColumns{.millesimi = true},
            {{"A1 – Proprietà 380 – Acconti 7000", "120", "24,3", "400", "", "", ""},
             {"A2 – Proprietà 320 – sì – Acconti 5000", "", "", "350", "", "", ""},
             {"A3 – Proprietà 300 – no – Acconti 4000", "80,5", "10", "250", "", "", ""},
             {"Totale – Proprietà 1000 – Acconti 16000", "200,5", "34,3", "1000", "", "", ""}},
            "Colonne lette per intestazione: " + units_read +
                ", «Millesimi» → Millesimi; «Appartamento», «Proprietà», «Distaccato», «Acconti» "
                "aggiunte al nome.",
            {},
            {"Totale – Proprietà 1000 – Acconti 16000"}},
        AccountSheetCase{
            "millesimi_di_proprieta_are_the_millesimi_where_none_are_taken",
            {{"Condomino", "MWh", "mc", "Millesimi di proprietà"}, {"Rossi", "2,72", "24,3", "400"}},
            PasteColumns{.millesimi = true, .detached = true},
            {{"Rossi", "2,72", "24,3", "400", "", "", ""}},
            "Colonne lette per intestazione: «Condomino» → Utente, «MWh» → MWh risc. utente, «mc» → "
            "mc acqua calda utente, «Millesimi di proprietà» → Millesimi."},
        // By place, the figures are not shifted by the column taken out.
        AccountSheetCase{"millesimi_di_proprieta_by_place_where_none_are_taken",
                         {{"Nome", "Consumo", "Acqua", "Millesimi di proprietà", "Distaccato"},
                          {"Rossi", "2,72", "24,3", "400", "x"}},
                         PasteColumns{.millesimi = true, .detached = true},
                         {{"Rossi", "2,72", "24,3", "400", "", "sì", ""}},
                         ""},
        // By place, the millesimi are the fourth of the cells the headings leave.
        AccountSheetCase{
            "by_place_the_account_columns_are_taken_out",
            {{"Nome", "Consumo", "Acqua", "Distaccato", "Quote", "Acconti versati (€)", "Proprietà"},
             {"Rossi", "2,72", "24,3", "sì", "400", "7000", "380"},
             {"Verdi", "1", "2", "", "600", "", "620"}},
            every_column,
            {{"Rossi", "2,72", "24,3", "400", "380", "sì", "7000"},
             {"Verdi", "1", "2", "600", "620", "", ""}},
            ""},
        AccountSheetCase{
            "a_second_column_of_advances_is_not_read",
            {{"Condomino", "MWh", "mc", "Acconti", "Acconti versati"}, {"Rossi", "1", "2", "100", "200"}},
            every_column,
            {{"Rossi", "1", "2", "", "", "", "100", "200"}},
            "Colonne lette per intestazione: «Condomino» → Utente, «MWh» → MWh risc. utente, «mc» → "
            "mc acqua calda utente, «Acconti» → Acconti versati (€); «Acconti versati» non letta: "
            "Acconti versati (€) è già letta da «Acconti»."}),
    [](const testing::TestParamInfo<AccountSheetCase>& info) { return std::string(info.param.name); });

// What a table takes, from its columns: the split's millesimi with their
// rule, and the account's columns where it has them.
TEST(Paste, TheTableSaysWhatItTakes) {
    using vultero::presentation::account_columns;
    using vultero::presentation::paste_columns;
    using vultero::presentation::SharingRule;
    using vultero::presentation::split_columns;
    // A split without a rule takes none of the optional columns, the same as a PasteColumns left
    // at its defaults.
    EXPECT_EQ(paste_columns(split_columns(SharingRule::None)), PasteColumns{});
    EXPECT_EQ(paste_columns(split_columns(SharingRule::Millesimi)), PasteColumns{.millesimi = true});
    // The account's table takes the millesimi and the mark even with both arguments false; setting
    // both adds the property millesimi and the advances, as the next check shows. The parentheses
    // keep the comma between the two fields from splitting the macro's argument.
    EXPECT_EQ(paste_columns(account_columns(false, false)),
              (PasteColumns{.millesimi = true, .detached = true}));
    // Ties the constant used by the account tests to a table that can really occur: the widest
    // account has to take exactly these columns.
    EXPECT_EQ(paste_columns(account_columns(true, true)), every_column);
}

}  // namespace
