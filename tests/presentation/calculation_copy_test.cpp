/*
 * Checks the two forms of the calculation's copy, plain text and an HTML table, which
 * copy_calculation builds from a table of controls and the texts they show. Two tests run the
 * window's own controls over the shared sample, and the hint test passes hints as a third
 * argument. The parameterised test swaps in a table of two controls, so that one cell can be
 * checked alone. Expected strings are matched literally: a change in attribute order or decimals
 * fails here even if a spreadsheet would read it alike.
 */
#include "calculation_copy.hpp"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <ostream>
#include <string>

#include "calculated.hpp"
#include "sample.hpp"

using vultero::presentation::Align;
using vultero::presentation::Background;
using vultero::presentation::ControlSpec;
using vultero::presentation::copy_calculation;
using vultero::presentation::Kind;
using vultero::testing::HintTexts;

namespace {

// Read-only and shared by the two sample tests; the others bring their own texts.
const vultero::presentation::ShownTexts sample = vultero::sample::shown();

// Fields and boxes give caption, tab and text, while the title and headings stand alone without a
// tab. Numbers keep the text shown, so 3600.0 and 1.320 are not reformatted.
TEST(CalculationCopy, PlainTextInReadingOrder) {
    // Top to bottom, then left to right; blanks made one; no notes.
    EXPECT_EQ(copy_calculation(vultero::presentation::controls(), sample).plain,
              "Vultero2\n"
              "Acqua calda mc\t459\n"
              "Rendimento caldaia per riscaldamento acqua calda\t0.6\n"
              "Rendimento caldaia per il riscaldamento\t0.6\n"
              "Temperatura ingresso acqua calda °C\t10\n"
              "Temperatura uscita acqua calda °C\t50\n"
              "MWh riscaldamento utilizzati\t65\n"
              "Kcal/litro gasolio\t8500\n"
              "Costo Gasollio Euro al Litro\t1.320\n"
              "Costo di un MWh con il teleriscaldamento\t113\n"
              "Manutenzione caldaia\t2704\n"
              "Risultati in base alla produzione di energia\n"
              "Costo euro/ MWh acqua calda e risc.\t253.90\n"
              "Costo acqua calda al mc\t10.35\n"
              "MWh acqua calda utilizzati\t21.35\n"
              "litri gasolio cons. per risc.\t10960.78\n"
              "litri gasolio cons. per acqua calda\t3600.0\n"
              "Spesa Gasolio + Manut. Caldaia\t21924.24\n"
              "Costo euro/MWh risc.\t222.59\n"
              "MWh totali utilizzati acqua calda + risc.\t86.35\n"
              "Gasolio consumato litri:\t14560.78\n"
              "MWh risc. utente\t2.72\n"
              "mc acqua calda utente\t24.3\n"
              "Risultati utente\n"
              "costo risc.\t605.44\n"
              "costo acqua calda\t251.58\n"
              "Totale risc. + acqua calda\t857.02\n"
              "Quanto si sarebbe speso con il teleriscaldamento ?\t9757.42\n");
}

// The cells sought cover each kind of row: title, heading, input field and result box. A row
// without a value spans both columns, which keeps the table two columns wide throughout.
TEST(CalculationCopy, HtmlHasTheSameRowsAsTwoColumns) {
    const auto copy = copy_calculation(vultero::presentation::controls(), sample);
    EXPECT_NE(copy.html.find("<tr><td colspan=\"2\">Vultero2</td></tr>\n"
                             "<tr><td>Acqua calda mc</td><td sdval=\"459\" sdnum=\"1033;1033;0\" "
                             "x:num=\"459\">459</td></tr>\n"),
              std::string::npos);
    EXPECT_NE(copy.html.find("<tr><td colspan=\"2\">Risultati utente</td></tr>\n"), std::string::npos);
    EXPECT_NE(copy.html.find(
                  "<tr><td>Spesa Gasolio + Manut. Caldaia</td>"
                  "<td sdval=\"21924.24\" sdnum=\"1033;1033;0.00\" x:num=\"21924.24\">21924.24</td></tr>"),
              std::string::npos);
    // The searches above would still pass with a row doubled or lost elsewhere; the count would
    // not. Each search starts one past the last match, or it would find the same tag for ever.
    std::size_t rows = 0;
    for (auto at = copy.html.find("<tr>"); at != std::string::npos; at = copy.html.find("<tr>", at + 1))
        ++rows;
    EXPECT_EQ(rows, 28u);  // the title, 12 fields, 13 boxes, 2 headings
}

// The hint is added at the end and leaves the value as typed: the row still says 1.800, which as a
// number is 1.8 because a point is a decimal mark.
TEST_F(HintTexts, CopyEndsWithThem) {
    const auto copy =
        vultero::presentation::copy_calculation(vultero::presentation::controls(), c.shown, found);
    EXPECT_TRUE(copy.plain.ends_with("\n" + std::string(maintenance_note) + "\n")) << copy.plain;
    EXPECT_NE(copy.plain.find("Manutenzione caldaia\t1.800\n"), std::string::npos);
    EXPECT_NE(copy.html.find("<tr><td colspan=\"2\">Attenzione: in «Manutenzione caldaia», «1.800» è letto"),
              std::string::npos);
    // The hint has to be the last row inside the table, spanning both columns, with nothing
    // between it and the closing tags.
    EXPECT_TRUE(copy.html.ends_with(" scrivere 1800.</td></tr>\n</table></body></html>\n"));
    // Without hints, the copy is as before.
    EXPECT_EQ(vultero::presentation::copy_calculation(vultero::presentation::controls(), c.shown)
                  .plain.find("Attenzione"),
              std::string::npos);
}

// The views point at string literals, which outlive the tests; a temporary string here would leave
// them dangling.
struct CellCase {
    const char* name;
    std::string_view shown;
    std::string_view cell;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CellCase. Without it a failure would print the case's raw bytes.
void PrintTo(const CellCase& c, std::ostream* os) { *os << c.name; }

class NumberCells : public testing::TestWithParam<CellCase> {};

// One field beside its caption, showing `shown`.
// A number cell carries its value for a spreadsheet of any locale.
TEST_P(NumberCells, AnyLocale) {
    using F = vultero::InputField;
    // The caption lies to the right of its field, at 20 against 0, and still comes first in the
    // row: its last member ties it to the field. Its text has a double blank and HTML's special
    // characters, to show that blanks are made one in both forms but only the HTML is escaped. The
    // title row appears though no control holds it, so copy_calculation adds it.
    const std::array table{
        ControlSpec{
            Kind::Input, F::DistrictHeatingPrice, 0, 0, 10, 10, "", Align::Right, Background::None, {}, 1},
        ControlSpec{Kind::Caption, "Label1", 20, 0, 10, 10, "a  <b> & \"c\"", Align::Left, Background::None,
                    F::DistrictHeatingPrice},
    };
    vultero::presentation::ShownTexts shown;
    // Fields are indexed by the enumerator's value; the rest stay as default-built, and no control
    // in this table shows them.
    shown.fields[static_cast<std::size_t>(F::DistrictHeatingPrice)] = GetParam().shown;
    const auto copy = copy_calculation(table, shown);
    EXPECT_EQ(copy.plain, "Vultero2\na <b> & \"c\"\t" + std::string(GetParam().shown) + "\n");
    EXPECT_NE(copy.html.find("<tr><td>a &lt;b&gt; &amp; &quot;c&quot;</td>" + std::string(GetParam().cell) +
                             "</tr>"),
              std::string::npos)
        << copy.html;
}

// The value is written with a point and no trailing zeros, and the format keeps the decimals
// shown: 253.90 gives 253.9 with 0.00, and 0,6 gives 0.6 with 0.0. An exponent has no such count
// of decimals, so 1e3 gives 1000 with General. Empty or non-numeric text gets a bare cell, escaped
// and without number attributes, so that a spreadsheet does not take it for a figure.
INSTANTIATE_TEST_SUITE_P(
    CalculationCopy, NumberCells,
    testing::Values(
        CellCase{"two_decimals", "253.90",
                 R"(<td sdval="253.9" sdnum="1033;1033;0.00" x:num="253.9">253.90</td>)"},
        CellCase{"point_is_a_decimal_mark", "1.320",
                 R"(<td sdval="1.32" sdnum="1033;1033;0.000" x:num="1.32">1.320</td>)"},
        CellCase{"comma_mark", "0,6", R"(<td sdval="0.6" sdnum="1033;1033;0.0" x:num="0.6">0,6</td>)"},
        CellCase{"negative", "-450.0", R"(<td sdval="-450" sdnum="1033;1033;0.0" x:num="-450">-450.0</td>)"},
        CellCase{"integer", "8500", R"(<td sdval="8500" sdnum="1033;1033;0" x:num="8500">8500</td>)"},
        CellCase{"exponent", "1e3", R"(<td sdval="1000" sdnum="1033;1033;General" x:num="1000">1e3</td>)"},
        CellCase{"capital_exponent", "2,5E3",
                 R"(<td sdval="2500" sdnum="1033;1033;General" x:num="2500">2,5E3</td>)"},
        CellCase{"empty_box", "", "<td></td>"},
        CellCase{"not_a_number", "<x> & y", "<td>&lt;x&gt; &amp; y</td>"}),
    [](const testing::TestParamInfo<CellCase>& info) { return std::string(info.param.name); });

}  // namespace
