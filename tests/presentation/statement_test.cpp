/*
 * Checks the statement that compose_statement builds from the window's controls and shown texts,
 * the names of the PDF files it is saved under, and the no-break spaces that keep a number with
 * its unit. Most statement tests go through sample_statement, which lays changed boxes over the
 * sample's texts and composes them at one fixed time, so no expected string depends on the clock.
 * The tests of file names and units work on plain strings and need no statement.
 */
#include "statement.hpp"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

#include "calculated.hpp"
#include "sample.hpp"

using vultero::presentation::CalculationTime;
using vultero::presentation::compose_statement;
using vultero::presentation::controls;
using vultero::presentation::Statement;
using vultero::presentation::statement_file_name;
using vultero::testing::HintTexts;

namespace {

// The fields run year, month, day, hour, minute: this is 23/12/2026 at 15:20.
constexpr CalculationTime afternoon{2026, 12, 23, 15, 20};

using B = vultero::ResultBox;

// Changes are written over a copy of the sample, each at the index given by its box's enum value,
// so the order of ResultBox must match that of shown.boxes. Without changes the statement is the
// sample's own.
Statement sample_statement(const std::map<B, std::string_view>& changes = {}) {
    vultero::presentation::ShownTexts shown = vultero::sample::shown();
    for (const auto& [box, text] : changes) shown.boxes[static_cast<std::size_t>(box)] = text;
    return compose_statement(controls(), shown, afternoon);
}

TEST(Statement, FieldsThenResultsUnderTheirHeadingsInReadingOrder) {
    const Statement statement = sample_statement();
    EXPECT_EQ(statement.title, "Vultero2");
    EXPECT_EQ(statement.when, "Calcolato il 23/12/2026 alle 15:20");
    // The size checks are ASSERTs because the lines after them index into the vectors, and reading
    // past the end would be undefined behaviour instead of a failed test.
    ASSERT_EQ(statement.sections.size(), 3u);

    const auto& inputs = statement.sections[0];
    EXPECT_EQ(inputs.heading, "Dati inseriti");
    ASSERT_EQ(inputs.lines.size(), 12u);
    EXPECT_EQ(inputs.lines.front().caption, "Acqua calda mc");
    EXPECT_EQ(inputs.lines.front().text, "459 mc");
    EXPECT_EQ(inputs.lines[7].caption, "Costo Gasollio Euro al Litro");
    EXPECT_EQ(inputs.lines[7].text, "1,320 €/litro");  // the field's point is its decimal mark
    EXPECT_EQ(inputs.lines[1].text, "0,6");            // an efficiency has no unit
    EXPECT_EQ(inputs.lines[6].text, "8.500");          // nor a caption that names it
    EXPECT_EQ(inputs.lines.back().caption, "mc acqua calda utente");

    const auto& plant = statement.sections[1];
    EXPECT_EQ(plant.heading, "Risultati in base alla produzione di energia");
    // The building's figures, district heating for the whole building among them.
    ASSERT_EQ(plant.lines.size(), 10u);
    EXPECT_EQ(plant.lines[0].caption, "Costo euro/ MWh acqua calda e risc.");
    EXPECT_EQ(plant.lines[0].text, "253,90 €/MWh");
    EXPECT_EQ(plant.lines[1].text, "10,35 €/mc");
    // The box's 3600.0 keeps its one decimal: the separators change and the unit is added, but the
    // figure is not rounded again.
    EXPECT_EQ(plant.lines[4].text, "3.600,0 litri");
    EXPECT_EQ(plant.lines[5].caption, "Spesa Gasolio + Manut. Caldaia");  // blanks made one
    EXPECT_EQ(plant.lines[5].text, "21.924,24 €");
    EXPECT_EQ(plant.lines[8].caption, "Gasolio consumato litri:");
    EXPECT_EQ(plant.lines[9].caption, "Quanto si sarebbe speso con il teleriscaldamento ?");
    EXPECT_EQ(plant.lines[9].text, "9.757,42 €");

    const auto& user = statement.sections[2];
    EXPECT_EQ(user.heading, "Risultati utente");
    // The flat's own costs only.
    ASSERT_EQ(user.lines.size(), 3u);
    EXPECT_EQ(user.lines[0].caption, "costo risc.");
    EXPECT_EQ(user.lines[0].text, "605,44 €");
    EXPECT_EQ(user.lines[2].caption, "Totale risc. + acqua calda");

    ASSERT_EQ(statement.notes.size(), 5u);
    // The notes are the window's own words, so 0.86 keeps its point here while the figures in the
    // sections get a comma.
    EXPECT_EQ(statement.notes[0], "Rendimento caldaia per riscaldamento: 0.86 , caso peggiore 0.6");
    EXPECT_EQ(statement.notes[1], "Teleriscaldamento: 104 euro/MWh nel 2011; 113 nel 2012");
    EXPECT_EQ(statement.notes[4], "1MWh=860000 kcal");
}

struct ComparisonCase {
    const char* name;
    std::string_view oil, district;  // the texts of the two boxes
    // How many bars are expected, 2 or 0, never one alone.
    std::size_t bars;
    // Left out where no bars are drawn, as the test returns before it reads them.
    std::string_view oil_line = {}, district_line = {};  // as the page writes them
};

void PrintTo(const ComparisonCase& c, std::ostream* os) { *os << c.name; }

class StatementComparison : public testing::TestWithParam<ComparisonCase> {};

TEST_P(StatementComparison, DrawsBothBarsOrNone) {
    const Statement statement = sample_statement(
        {{B::OilAndMaintenance, GetParam().oil}, {B::DistrictHeatingCost, GetParam().district}});
    // Must stop the test on a wrong count, since both bars are indexed below.
    ASSERT_EQ(statement.comparison.size(), GetParam().bars);
    if (GetParam().bars == 0) return;
    EXPECT_EQ(statement.comparison[0].caption, "Spesa Gasolio + Manut. Caldaia");
    EXPECT_EQ(statement.comparison[0].text, GetParam().oil_line);
    EXPECT_EQ(statement.comparison[1].caption, "Quanto si sarebbe speso con il teleriscaldamento ?");
    EXPECT_EQ(statement.comparison[1].text, GetParam().district_line);
}

// Zero is an amount and keeps both bars, with 0,00 € as its text. A negative amount in either box,
// or an empty oil box, takes away both, even when the other box holds a good figure. The last
// argument makes each case's name part of its test's name, so names within a suite must differ.
INSTANTIATE_TEST_SUITE_P(
    Boxes, StatementComparison,
    testing::Values(ComparisonCase{"sample", "21924.24", "9757.42", 2, "21.924,24 €", "9.757,42 €"},
                    ComparisonCase{"zero_district_heating", "2704.00", "0.00", 2, "2.704,00 €", "0,00 €"},
                    ComparisonCase{"negative_oil", "-450.00", "9757.42", 0},
                    ComparisonCase{"negative_district_heating", "21924.24", "-9757.42", 0},
                    ComparisonCase{"empty_box", "", "9757.42", 0}),
    [](const testing::TestParamInfo<ComparisonCase>& info) { return std::string(info.param.name); });

TEST(Statement, EmptyBoxStaysEmpty) {
    const Statement statement = sample_statement({{B::UserTotalCost, ""}});
    EXPECT_EQ(statement.sections[2].lines[2].caption, "Totale risc. + acqua calda");
    // The line and its caption stay, so the lines keep their places, and no unit is set beside a
    // missing figure.
    EXPECT_EQ(statement.sections[2].lines[2].text, "");
}

TEST(Statement, DateAndFileNameAreZeroPaddedAndSortable) {
    constexpr CalculationTime morning{2027, 1, 5, 9, 7};
    EXPECT_EQ(sample_statement().when, "Calcolato il 23/12/2026 alle 15:20");
    // The date line needs only the time: it is complete although no texts are shown.
    EXPECT_EQ(compose_statement(controls(), {}, morning).when, "Calcolato il 05/01/2027 alle 09:07");
    // Year first makes names sort by time, and the hour takes a point because Windows allows no
    // colon in a file name.
    EXPECT_EQ(statement_file_name(afternoon), "Vultero2 2026-12-23 15.20.pdf");
    EXPECT_EQ(statement_file_name(morning), "Vultero2 2027-01-05 09.07.pdf");
}

TEST_F(HintTexts, StatementNotesThemBeforeTheWindowsNotes) {
    const auto statement = vultero::presentation::compose_statement(vultero::presentation::controls(),
                                                                    c.shown, {2026, 12, 23, 15, 20}, found);
    // Two notes from the hints and the window's five, so the window's first note moves from index
    // 0 to 2.
    ASSERT_EQ(statement.notes.size(), 7u);
    EXPECT_TRUE(statement.notes[0].starts_with("Attenzione: in «Kcal/litro gasolio», «10» non è un potere"))
        << statement.notes[0];
    EXPECT_EQ(statement.notes[1], maintenance_note);
    EXPECT_EQ(statement.notes[2], "Rendimento caldaia per riscaldamento: 0.86 , caso peggiore 0.6");
    EXPECT_EQ(statement.sections[0].lines[9].text,
              "1,800 €");  // the field as it is, read as the calculation does
}

struct FileNameCase {
    const char* name;
    // The name as the user chose it, and the name the file must get.
    std::string_view chosen, saved;
};

void PrintTo(const FileNameCase& c, std::ostream* os) { *os << c.name; }

class PdfFileName : public testing::TestWithParam<FileNameCase> {};

TEST_P(PdfFileName, EndsInPdf) {
    EXPECT_EQ(vultero::presentation::pdf_file_name(GetParam().chosen), GetParam().saved);
}

// Only a final .pdf counts, in any mix of cases, and such a name is left as it is. Otherwise the
// suffix is added and nothing is replaced: taking «.55» for an extension would turn 23.55 into
// 23.pdf and lose the minutes.
INSTANTIATE_TEST_SUITE_P(
    Names, PdfFileName,
    testing::Values(FileNameCase{"time_with_a_point", "Vultero2 2026-12-24 23.55",
                                 "Vultero2 2026-12-24 23.55.pdf"},
                    FileNameCase{"no_point", "/home/a/prova", "/home/a/prova.pdf"},
                    FileNameCase{"pdf", "/home/a/prova.pdf", "/home/a/prova.pdf"},
                    FileNameCase{"upper_case", "PROVA.PDF", "PROVA.PDF"},
                    FileNameCase{"mixed_case", "prova.Pdf", "prova.Pdf"},
                    FileNameCase{"other_suffix", "prova.txt", "prova.txt.pdf"},
                    FileNameCase{"pdf_inside", "prova.pdf.bak", "prova.pdf.bak.pdf"},
                    FileNameCase{"nearly_pdf", "prova.pd", "prova.pd.pdf"},
                    FileNameCase{"pdf_without_point", "prova pdf", "prova pdf.pdf"},
                    FileNameCase{"point_in_the_folder", "/home/a.b/prova", "/home/a.b/prova.pdf"},
                    FileNameCase{"accented", "/home/a/città", "/home/a/città.pdf"}),
    [](const testing::TestParamInfo<FileNameCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// One file a user in one folder, on Linux as on Windows.
TEST(PdfFileNames, AreSafeAndUnique) {
    // Each entry brings its own trouble: characters Windows forbids, a reserved device name, names
    // equal but for their case, a point at the end, a blank name and a control character.
    const std::vector<std::string> names{"Colombo Paolo - int. 7",
                                         "Rossi/Bianchi",
                                         "A: b*c?\"<d>|e\\f",
                                         "CON",
                                         "colombo paolo - int. 7",
                                         "Colombo Paolo - int. 7",
                                         "Fine.",
                                         " ",
                                         "Tab\there"};
    // The names come back in the order given. Each forbidden character becomes one dash, so the
    // three in a row after «c» give three. Names are compared without regard to case, as Windows
    // does, so the second and third Colombo get (2) and (3) though one differs only in its
    // capitals. CON gets an underscore, a blank name becomes one, and the point of «Fine.» is not
    // doubled.
    EXPECT_EQ(
        vultero::presentation::pdf_file_names(names),
        (std::vector<std::string>{"Colombo Paolo - int. 7.pdf", "Rossi-Bianchi.pdf", "A- b-c---d--e-f.pdf",
                                  "CON_.pdf", "colombo paolo - int. 7 (2).pdf",
                                  "Colombo Paolo - int. 7 (3).pdf", "Fine.pdf", "_.pdf", "Tab-here.pdf"}));
}

}  // namespace

namespace {

// A unit is held to its number, never to a word or a number alone.
struct HeldCase {
    const char* name;
    // The plain text, and the same text with U+00A0, the no-break space, where a line must not
    // break.
    std::string_view text, held;
};
class UnitsHeld : public testing::TestWithParam<HeldCase> {};

TEST_P(UnitsHeld, ANumberKeepsItsUnit) {
    EXPECT_EQ(vultero::presentation::units_held(GetParam().text), GetParam().held);
}

// Only the blank between a number and a whole unit changes. Blanks around × stay ordinary, so a
// line can still break there. In «2 mcx» the letters run on past the unit, in «€ 5» the unit comes
// before the number, and the «mc» that opens a text has no number ahead of it, so these blanks
// stay too. A bracket after the unit does not hinder the match.
INSTANTIATE_TEST_SUITE_P(
    Page, UnitsHeld,
    testing::Values(
        HeldCase{"euro_before_bracket", "non misurati 0,02 €)", "non misurati 0,02\u00A0€)"},
        HeldCase{"price_per_mwh", "1 MWh × 222,59 €/MWh", "1\u00A0MWh × 222,59\u00A0€/MWh"},
        HeldCase{"cubic_metres_and_litres", "28,5 mc, 14.560,78 litri", "28,5\u00A0mc, 14.560,78\u00A0litri"},
        HeldCase{"word_before_unit", "mc acqua calda: 10 € al mese", "mc acqua calda: 10\u00A0€ al mese"},
        HeldCase{"unit_is_a_word_start", "2 mcx e 3 MWhz", "2 mcx e 3 MWhz"},
        HeldCase{"number_then_word", "Pagina 1 di 2", "Pagina 1 di 2"},
        HeldCase{"unit_at_the_start", "€ 5", "€ 5"}),
    [](const testing::TestParamInfo<HeldCase>& info) { return std::string(info.param.name); });

}  // namespace
