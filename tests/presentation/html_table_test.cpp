/*
 * Feeds HTML fragments to html_table_cells and checks the grid of cell texts it gives back, or
 * which of its other answers it gives. The answer is a variant with three outcomes seen here:
 * Cells, NoHtmlTable when no cell stands in a table, and PasteRefusal, itself a variant that says
 * which limit was passed. The parameterised cases cover the reading of text, tags and spans; the
 * plain tests after them cover the other two outcomes. All of them pass the same small resolver
 * for named character references.
 */
#include "html_table.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using vultero::presentation::Cells;
using vultero::presentation::html_table_cells;
using vultero::presentation::NoHtmlTable;
using vultero::presentation::PasteRefusal;
using vultero::presentation::TooManyCells;
using vultero::presentation::TooMuchText;

namespace {

// The window asks Qt's HTML reader; two names are enough here.
std::optional<std::string> names(std::string_view name) {
    if (name == "eacute") return "é";
    // U+00A0 is spelled by its two UTF-8 bytes because the character itself looks like a blank in
    // the source.
    if (name == "nbsp") return "\xC2\xA0";
    if (name == "amp") return "&";
    // No value means an unknown name, and the reader then leaves the reference as written:
    // "A&unknown;" comes back unchanged.
    return std::nullopt;
}

// GoogleTest finds PrintTo by argument-dependent lookup and prints a failing case by its name;
// without it the parameter would be dumped as raw bytes.
struct HtmlCase {
    const char* name;
    std::string html;
    Cells cells;
    friend void PrintTo(const HtmlCase& c, std::ostream* os) { *os << c.name; }
};

class Html : public testing::TestWithParam<HtmlCase> {};

TEST_P(Html, ReadsTheTableAsABrowserLaysItOut) {
    const auto read = html_table_cells(GetParam().html, names);
    // ASSERT and not EXPECT: std::get on another alternative throws, so the test has to stop here
    // when no cells came back.
    ASSERT_TRUE(std::holds_alternative<Cells>(read));
    EXPECT_EQ(std::get<Cells>(read), GetParam().cells);
}

// Repeats one piece of markup, rows or cells alike, so that large tables can be written in a line.
// A count of 0 gives an empty string.
std::string rows(int count, const std::string& row) {
    std::string html;
    for (int i = 0; i < count; ++i) html += row;
    return html;
}

// The grid is rectangular: places that a span covers, or that a short row lacks, hold empty
// strings. In the last case ' 2' with its leading blank is no number, so C spans one column and
// the first row is filled with "" up to the four columns of the second. Numeric references are
// read in decimal and hexadecimal: &#115; is s and &#x21; is an exclamation mark. The lambda at
// the end makes each case's name part of the test's name, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Fragments, Html,
    testing::Values(
        HtmlCase{"references",
                 "<table><tr><td>Ros&#115;i &amp; D&eacute;&#x21;</td><td>2,72</td></tr></table>",
                 {{"Rossi & Dé!", "2,72"}}},
        HtmlCase{"unknown_and_unended_references_as_written",
                 "<table><tr><td>A&unknown; B&amp C&#xZZ;</td><td>1</td></tr></table>",
                 {{"A&unknown; B&amp C&#xZZ;", "1"}}},
        // A no-break space parts words as a blank does.
        HtmlCase{"no_break_spaces_are_blanks",
                 "<table><tr><td>&nbsp;Rossi&nbsp;Mario&#160;</td><td>1</td></tr></table>",
                 {{"Rossi Mario", "1"}}},
        HtmlCase{"attributes_with_brackets",
                 "<table><tr><td title='a>b' sdval=\"2.72\">Rossi</td><td>1</td></tr></table>",
                 {{"Rossi", "1"}}},
        HtmlCase{"tags_across_lines_and_in_capitals",
                 "<TABLE><TR><TD\nclass=x>Rossi\n  Mario</TD><td\t>1</td></tr></table>",
                 {{"Rossi Mario", "1"}}},
        HtmlCase{"comments_scripts_and_styles",
                 "<style>td{x:1}</style><table><!-- <tr><td>Finto</td><td>9</td></tr> --><tr><td>Rossi"
                 "<script>if (a<b) document.write('<td>x</td>')</script></td><td>1</td></tr></table>",
                 {{"Rossi", "1"}}},
        // Text parted by lines stays parted: two words, never one number.
        HtmlCase{"lines_in_a_cell_part_its_words",
                 "<table><tr><td>12<br>34</td><td><p>5</p><p>6</p></td><td>7<b>8</b></td></tr></table>",
                 {{"12 34", "5 6", "78"}}},
        HtmlCase{"a_nested_table_is_the_cells_text",
                 "<table><tr><td>Rossi</td><td><table><tr><td>2,72</td><td>24,3</td></tr></table></td></tr></"
                 "table>",
                 {{"Rossi", "2,72 24,3"}}},
        HtmlCase{"rows_and_cells_left_open",
                 "<table><tr><td>A<td>1<tr><td>B<td>2</table>",
                 {{"A", "1"}, {"B", "2"}}},
        HtmlCase{"the_first_table_with_a_cell",
                 "<table></table><p>x</p><table><tr><td>A</td><td>1</td></tr></table><table><tr><td>B</td></"
                 "tr></table>",
                 {{"A", "1"}}},
        HtmlCase{"a_merged_cell_in_its_first_place",
                 "<table><tr><td "
                 "colspan=2>Rossi</td><td>1</td></tr><tr><td>a</td><td>b</td><td>c</td></tr></table>",
                 {{"Rossi", "", "1"}, {"a", "b", "c"}}},
        HtmlCase{"a_cell_merged_down_moves_the_cells_beside_it",
                 "<table><tr><td rowspan=\"2\">Scala A</td><td>1</td></tr><tr><td>2</td></tr></table>",
                 {{"Scala A", "1"}, {"", "2"}}},
        // A title over the whole sheet, written to span any width: as wide as the table.
        HtmlCase{"a_span_past_the_table_reaches_its_widest_row",
                 "<table><tr><td colspan=\"100000000\">Condominio</td></tr>" +
                     rows(3, "<tr><td>A</td><td>1</td><td>2</td></tr>") + "</table>",
                 {{"Condominio", "", ""}, {"A", "1", "2"}, {"A", "1", "2"}, {"A", "1", "2"}}},
        HtmlCase{"a_span_past_the_last_row_ends_there",
                 "<table><tr><td rowspan=99999999>X</td><td>1</td></tr><tr><td>2</td></tr></table>",
                 {{"X", "1"}, {"", "2"}}},
        HtmlCase{"spans_that_are_no_numbers_are_one",
                 "<table><tr><td colspan=\"x\">A</td><td colspan=0>B</td><td colspan=' 2'>C</td></tr>"
                 "<tr><td>1</td><td>2</td><td>3</td><td>4</td></tr></table>",
                 {{"A", "B", "C", ""}, {"1", "2", "3", "4"}}}),
    [](const testing::TestParamInfo<HtmlCase>& info) { return std::string(info.param.name); });

// Cells need a table around them: the last fragment has two cells and no table, the one before
// hides its table in a comment. An empty fragment is no error either, just no table.
TEST(HtmlTable, NoTableWithACellIsNone) {
    for (const char* html : {"", "<p>Rossi 1 2</p>", "<table></table>", "<table><tr></tr></table>",
                             "<!-- <table><tr><td>A</td></tr></table> -->", "<td>A</td><td>1</td>"})
        EXPECT_TRUE(std::holds_alternative<NoHtmlTable>(html_table_cells(html, names))) << html;
}

// What would lay out more places than a paste may bring is refused, however
// the spans are written; a long fragment is refused before it is read.
TEST(HtmlTable, TablesPastTheLimitsAreRefused) {
    using vultero::presentation::max_html_bytes;
    // std::get throws when the answer is not a refusal, so a table wrongly accepted fails the test
    // at this call.
    const auto refusal = [](const std::string& html) {
        return std::get<PasteRefusal>(html_table_cells(html, names));
    };
    // Each row's cell held down to the end pushes the next one right: a
    // triangle of 3000 × 3000 places from 3000 cells.
    const std::string staircase = "<table>" + rows(3000, "<tr><td rowspan=3000>x</td></tr>") + "</table>";
    EXPECT_TRUE(std::holds_alternative<TooManyCells>(refusal(staircase)));
    // One row of 2000 cells and 600 rows of one: the table is 2000 wide.
    const std::string wide_row =
        "<table><tr>" + rows(2000, "<td>1</td>") + "</tr>" + rows(600, "<tr><td>x</td></tr>") + "</table>";
    // Width counts for each row, however short: 2000 columns by 601 rows are 1,202,000 places from
    // only 2600 cells.
    EXPECT_TRUE(std::holds_alternative<TooManyCells>(refusal(wide_row)));
    // Blanks alone would otherwise be NoHtmlTable, so this answer shows that the length is checked
    // first. One byte over the limit is enough, and the refusal carries the size found.
    const auto long_html = refusal(std::string(max_html_bytes + 1, ' '));
    ASSERT_TRUE(std::holds_alternative<TooMuchText>(long_html));
    EXPECT_EQ(std::get<TooMuchText>(long_html).bytes, max_html_bytes + 1);
    // Five thousand users under a title written as wide as a number goes, read whole.
    const std::string titled = "<table><tr><td colspan=\"100000000\">Condominio</td></tr>" +
                               rows(5000, "<tr><td>Rossi</td><td>1</td><td>2</td></tr>") + "</table>";
    const auto read = html_table_cells(titled, names);
    ASSERT_TRUE(std::holds_alternative<Cells>(read));
    // One title and 5000 users make 5001 rows. The title's span is cut to the widest row, so the
    // grid takes 5001 × 3 = 15,003 places and stays within the limit that the written span of
    // 100000000 would pass.
    EXPECT_EQ(std::get<Cells>(read).size(), 5001u);
    EXPECT_EQ(std::get<Cells>(read)[0].size(), 3u);
}

}  // namespace
