/*
 * Checks the Italian messages for a calculation that stops, an input that can't be read and a file
 * that can't be saved. Where a fault case changes inputs, the real calculation runs on them first
 * and must return the fault the case describes; the message is then built from that fault and the
 * form's texts. Input messages start from a given error and text. Save messages go through two
 * calls, save_reason to pick one reason from the facts and save_failed to put it into the
 * sentence. A further test holds the field lists of the steps to the order in which the
 * calculation reads.
 */
#include "messages.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "recording_form.hpp"

using vultero::ArithmeticFault;
using vultero::FaultKind;
using vultero::InputError;
using vultero::InvalidInput;
using vultero::Outcome;
using vultero::Step;
using F = vultero::InputField;

namespace {

// Builds a field's name as the messages quote it, from the same caption and single_blanks call
// that the layout offers, so a reworded caption needs no change in the table.
std::string shown_name(F field) {
    std::string caption = vultero::layout::single_blanks(vultero::layout::caption_of(field));
    return "«" + caption + "»";
}

struct StepCase {
    const char* name;
    std::map<F, std::string> texts;  // fields changed from the sample's, to make the step fail
    ArithmeticFault fault;
    const char* what;      // the step, by the caption of its box or by what it computes
    // In the table, division by zero and invalid operation name just the fields behind the
    // divisor, while overflow names those of the whole expression. HotWaterHeat shows both: a zero
    // HotWaterEfficiency is named alone, but a volume of 1e306 brings in the efficiency and the
    // two temperatures as well.
    std::vector<F> named;  // the fields the message names, in this order
    friend void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }
};

class FaultMessage : public testing::TestWithParam<StepCase> {};

// The message keeps its start and names the fields to check with what
// each holds. Where the texts make the step fail, the calculation's own
// fault is the one described; the steps no input can make fail alone are
// described as they would be.
TEST_P(FaultMessage, NamesTheFieldsToCheck) {
    const StepCase& c = GetParam();
    vultero::testing::RecordingForm form;
    for (const auto& [field, text] : c.texts) form.set(field, text);
    if (!c.texts.empty()) {
        vultero::Quantities q;
        // Ends the case if the changed texts lead to another step or kind of fault, as the message
        // would then describe something that didn't happen.
        ASSERT_EQ(vultero::calculate(q, form), Outcome{c.fault});
    }
    vultero::layout::ShownTexts shown;
    // The message quotes what the fields hold as text, so it gets the form's inputs as typed and
    // not the parsed numbers.
    shown.fields = form.inputs;
    const std::string message = vultero::layout::fault_message(c.fault, shown);
    EXPECT_TRUE(message.starts_with("Errore aritmetico (")) << message;
    EXPECT_NE(message.find(std::string(") nel calcolo di «") + c.what + "»."), std::string::npos) << message;
    EXPECT_NE(message.find("Il calcolo si è fermato: i risultati seguenti non sono stati aggiornati."),
              std::string::npos)
        << message;
    // The expected ending is built from the sentence's first words to its full stop, so an extra,
    // absent or swapped field makes ends_with fail. A colon goes before the first field and commas
    // before the rest, which relies on the first field not being listed twice.
    std::string named = "Controllare i dati inseriti";
    for (const F field : c.named)
        named += (field == c.named.front() ? ": " : ", ") + shown_name(field) + " vale " +
                 form.inputs[static_cast<std::size_t>(field)];
    EXPECT_TRUE(message.ends_with(named + ".")) << message;
}

// The calculation stops at its first fault, so a row's texts must leave the earlier steps finite.
// HeatingOilLitres sets the hot water volume to 0, because the litres for hot water are divided by
// the same 1e-301 beforehand and would overflow first. DistrictHeatingCost pairs 1e307 MWh with an
// efficiency of 1e10, which keeps the burnt heat near 1e297 until the price is applied.
// UserTotalCost needs two costs that are each finite but overflow when added. The two invalid rows
// come to zero over zero, since the cost shrinks to nothing along with its divisor.
INSTANTIATE_TEST_SUITE_P(
    EverySteps, FaultMessage,
    testing::Values(
        StepCase{"HotWaterHeat_divided_by_zero",
                 {{F::HotWaterEfficiency, "0"}},
                 {Step::HotWaterHeat, FaultKind::DivisionByZero},
                 "calore del gasolio per l'acqua calda",
                 {F::HotWaterEfficiency}},
        StepCase{"HotWaterHeat_overflow",
                 {{F::HotWaterVolume, "1e306"}},
                 {Step::HotWaterHeat, FaultKind::Overflow},
                 "calore del gasolio per l'acqua calda",
                 {F::HotWaterVolume, F::HotWaterEfficiency, F::InletTemperature, F::OutletTemperature}},
        StepCase{"HotWaterOilEnergy_overflow",
                 {},
                 {Step::HotWaterOilEnergy, FaultKind::Overflow},
                 "MWh del gasolio per l'acqua calda",
                 {F::HotWaterVolume, F::HotWaterEfficiency, F::InletTemperature, F::OutletTemperature}},
        StepCase{"HotWaterUsefulEnergy_overflow",
                 {},
                 {Step::HotWaterUsefulEnergy, FaultKind::Overflow},
                 "MWh acqua calda utilizzati",
                 {F::HotWaterVolume, F::HotWaterEfficiency, F::InletTemperature, F::OutletTemperature}},
        StepCase{"HotWaterOilLitres_divided_by_zero",
                 {{F::OilHeatingValue, "0"}},
                 {Step::HotWaterOilLitres, FaultKind::DivisionByZero},
                 "litri gasolio cons. per acqua calda",
                 {F::OilHeatingValue}},
        StepCase{"HeatingOilEnergy_divided_by_zero",
                 {{F::HeatingEfficiency, "0"}},
                 {Step::HeatingOilEnergy, FaultKind::DivisionByZero},
                 "MWh del gasolio per il riscaldamento",
                 {F::HeatingEfficiency}},
        StepCase{"HeatingOilLitres_overflow",
                 {{F::HotWaterVolume, "0"}, {F::OilHeatingValue, "1e-301"}},
                 {Step::HeatingOilLitres, FaultKind::Overflow},
                 "litri gasolio cons. per risc.",
                 {F::HeatingEfficiency, F::OilHeatingValue, F::HeatingEnergy}},
        StepCase{
            "OilAndMaintenanceCost_overflow",
            {{F::OilPrice, "1e304"}, {F::BoilerMaintenance, "1e308"}},
            {Step::OilAndMaintenanceCost, FaultKind::Overflow},
            "Spesa Gasolio + Manut. Caldaia",
            {F::HotWaterVolume, F::HotWaterEfficiency, F::HeatingEfficiency, F::InletTemperature,
             F::OutletTemperature, F::OilHeatingValue, F::OilPrice, F::HeatingEnergy, F::BoilerMaintenance}},
        StepCase{"CostPerMwh_divided_by_zero",
                 {{F::OutletTemperature, "10"}, {F::HeatingEnergy, "0"}},
                 {Step::CostPerMwh, FaultKind::DivisionByZero},
                 "Costo euro/ MWh acqua calda e risc.",
                 {F::HotWaterVolume, F::HotWaterEfficiency, F::InletTemperature, F::OutletTemperature,
                  F::HeatingEnergy}},
        StepCase{"HotWaterCostPerM3_invalid",
                 {{F::HotWaterVolume, "0"}},
                 {Step::HotWaterCostPerM3, FaultKind::InvalidOperation},
                 "Costo acqua calda al mc",
                 {F::HotWaterVolume}},
        StepCase{"TotalUsefulEnergy_overflow",
                 {},
                 {Step::TotalUsefulEnergy, FaultKind::Overflow},
                 "MWh totali utilizzati acqua calda + risc.",
                 {F::HotWaterVolume, F::HotWaterEfficiency, F::InletTemperature, F::OutletTemperature,
                  F::HeatingEnergy}},
        StepCase{"DistrictHeatingCost_overflow",
                 {{F::HeatingEnergy, "1e307"}, {F::HeatingEfficiency, "1e10"}},
                 {Step::DistrictHeatingCost, FaultKind::Overflow},
                 "Quanto si sarebbe speso con il teleriscaldamento",
                 {F::HotWaterVolume, F::HotWaterEfficiency, F::InletTemperature, F::OutletTemperature,
                  F::DistrictHeatingPrice, F::HeatingEnergy}},
        StepCase{"TotalOilLitres_overflow",
                 {},
                 {Step::TotalOilLitres, FaultKind::Overflow},
                 "Gasolio consumato litri",
                 {F::HotWaterVolume, F::HotWaterEfficiency, F::HeatingEfficiency, F::InletTemperature,
                  F::OutletTemperature, F::OilHeatingValue, F::HeatingEnergy}},
        StepCase{"HeatingCostPerMwh_invalid",
                 {{F::HeatingEnergy, "0"}},
                 {Step::HeatingCostPerMwh, FaultKind::InvalidOperation},
                 "Costo euro/MWh risc.",
                 {F::HeatingEnergy}},
        StepCase{
            "UserHeatingCost_overflow",
            {{F::UserHeatingEnergy, "1e308"}},
            {Step::UserHeatingCost, FaultKind::Overflow},
            "costo risc.",
            {F::HeatingEfficiency, F::OilHeatingValue, F::OilPrice, F::HeatingEnergy, F::UserHeatingEnergy}},
        StepCase{"UserHotWaterCost_overflow",
                 {{F::UserHotWaterVolume, "1e305"}},
                 {Step::UserHotWaterCost, FaultKind::Overflow},
                 "costo acqua calda",
                 {F::HotWaterVolume, F::HotWaterEfficiency, F::InletTemperature, F::OutletTemperature,
                  F::OilHeatingValue, F::OilPrice, F::UserHotWaterVolume}},
        StepCase{"UserTotalCost_overflow",
                 {{F::UserHeatingEnergy, "8.07e305"}, {F::UserHotWaterVolume, "3.7e304"}},
                 {Step::UserTotalCost, FaultKind::Overflow},
                 "Totale risc. + acqua calda",
                 {F::HotWaterVolume, F::HotWaterEfficiency, F::HeatingEfficiency, F::InletTemperature,
                  F::OutletTemperature, F::OilHeatingValue, F::OilPrice, F::HeatingEnergy,
                  F::UserHeatingEnergy, F::UserHotWaterVolume}}),
    [](const auto& info) { return std::string(info.param.name); });

// The table above looks for pieces of the message; this case fixes their order, the blank line
// between the paragraphs and the spacing.
TEST(FaultMessage, ReadsAsAWhole) {
    vultero::layout::ShownTexts shown = vultero::sample::shown();
    // The blanks around the zero must not reach the message, which ends in "vale 0.".
    shown.fields[static_cast<std::size_t>(F::HeatingEfficiency)] = " 0 ";
    EXPECT_EQ(
        vultero::layout::fault_message({Step::HeatingOilEnergy, FaultKind::DivisionByZero}, shown),
        "Errore aritmetico (divisione per zero) nel calcolo di «MWh del gasolio per il riscaldamento».\n\n"
        "Il calcolo si è fermato: i risultati seguenti non sono stati aggiornati. Controllare i dati "
        "inseriti: "
        "«Rendimento caldaia per il riscaldamento» vale 0.");
}

// Every step's fields are among those the calculation reads, in its order,
// and a divisor's among the expression's.
TEST(StepFields, FollowTheReadingOrder) {
    vultero::testing::RecordingForm form;
    vultero::Quantities q;
    // Asserted before the events are used, since a run that stopped early could leave the list of
    // reads short.
    ASSERT_EQ(vultero::calculate(q, form), Outcome{vultero::Completed{}});
    std::vector<int> read;
    for (const auto& event : form.events)
        if (!event.write) read.push_back(event.control);
    // Gives the position of a field's first read. Sorting by it, and not by the enum's value, lets
    // the enum be declared in an order of its own.
    const auto place = [&](F field) {
        return std::find(read.begin(), read.end(), static_cast<int>(field)) - read.begin();
    };
    // Takes UserTotalCost as the last step; a step declared after it would not be visited.
    for (int s = 0; s <= static_cast<int>(Step::UserTotalCost); ++s) {
        const auto fields = vultero::fields_of(static_cast<Step>(s));
        EXPECT_FALSE(fields.expression.empty()) << s;
        EXPECT_TRUE(std::is_sorted(fields.expression.begin(), fields.expression.end(), [&](F a, F b) {
            return place(a) < place(b);
        })) << s;
        // An empty divisor list counts as sorted, so a step without a divisor passes here and
        // skips the loop below.
        EXPECT_TRUE(std::is_sorted(fields.divisor.begin(), fields.divisor.end(), [&](F a, F b) {
            return place(a) < place(b);
        })) << s;
        for (const F field : fields.divisor)
            EXPECT_NE(std::find(fields.expression.begin(), fields.expression.end(), field),
                      fields.expression.end())
                << s;
    }
}

struct InputCase {
    const char* name;
    std::string text;
    InputError error;
    std::string hint;
    friend void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }
};

class InputMessage : public testing::TestWithParam<InputCase> {};

TEST_P(InputMessage, HintsAtWhatToWrite) {
    const InputCase& c = GetParam();
    // The field is the same in each row, so the hint can differ only through the text and the
    // error.
    const std::string message = vultero::layout::input_message({F::OilPrice, c.error}, c.text);
    EXPECT_TRUE(message.starts_with("Il ")) << message;
    EXPECT_NE(message.find("«Costo Gasollio Euro al Litro»"), std::string::npos) << message;
    // The hint is the last paragraph, set off by a blank line, and nothing may follow it.
    EXPECT_TRUE(message.ends_with("\n\n" + c.hint)) << message;
}

// The hint rewrites the number where points split it into groups of three, with or without
// decimals after a comma: "1.000,50" becomes 1000,50, "-1.000.000" keeps its sign, and blanks
// around the text are dropped. The other rows get the general example instead: "1.00,5" has a
// group of two, "1.000," has no digits after its comma, "1,000.50" uses the marks the other way
// round, and "2,72 MWh" has a unit behind it.
INSTANTIATE_TEST_SUITE_P(
    Texts, InputMessage,
    testing::Values(InputCase{"thousands_and_decimals", "1.000,50", InputError::Malformed,
                              "Scrivere il numero senza il punto delle migliaia: 1000,50."},
                    InputCase{"one_decimal", " 12.345,6 ", InputError::Malformed,
                              "Scrivere il numero senza il punto delle migliaia: 12345,6."},
                    InputCase{"millions", "-1.000.000", InputError::Malformed,
                              "Scrivere il numero senza il punto delle migliaia: -1000000."},
                    InputCase{"unit_after_the_number", "2,72 MWh", InputError::Malformed,
                              "Scrivere un numero come 0.6 oppure 0,6."},
                    InputCase{"group_of_two", "1.00,5", InputError::Malformed,
                              "Scrivere un numero come 0.6 oppure 0,6."},
                    InputCase{"comma_without_decimals", "1.000,", InputError::Malformed,
                              "Scrivere un numero come 0.6 oppure 0,6."},
                    InputCase{"english_grouping", "1,000.50", InputError::Malformed,
                              "Scrivere un numero come 0.6 oppure 0,6."},
                    InputCase{"empty", "", InputError::Empty, "Scrivere un numero come 0.6 oppure 0,6."}),
    [](const auto& info) { return std::string(info.param.name); });

using vultero::layout::SaveFacts;
using vultero::layout::SaveReason;

struct ReasonCase {
    const char* name;
    // Rows name just the facts that matter to them; those left out keep the defaults of SaveFacts,
    // so changing a default changes what many rows mean.
    SaveFacts facts;
    const char* reason;  // as the whole message ends, after "non è stato salvato: "
    friend void PrintTo(const ReasonCase& c, std::ostream* os) { *os << c.name; }
};

class SaveFailed : public testing::TestWithParam<ReasonCase> {};

// The facts a failed save finds lead to one reason, told whole with one
// full stop at the end.
TEST_P(SaveFailed, TellsTheReasonTheFactsPointTo) {
    const ReasonCase& c = GetParam();
    const std::string path = "/home/anna/Documenti/Vultero2 2026-12-24 23.55.pdf";
    // Compares the whole message. The path has blanks and dots of its own, which must come through
    // unchanged.
    EXPECT_EQ(vultero::layout::save_failed({path, vultero::layout::save_reason(c.facts)}),
              "Il file «" + path + "» non è stato salvato: " + c.reason);
}

// Several facts can hold at once, and the rows fix which one wins. A read-only disk is told before
// missing permissions and before 0 available. A failed open means no space when 0 is available,
// and otherwise missing permissions. While writing, 65536 written against 61440 available means no
// space, but 40000 against 1 << 30 is a plain write error. An available value of -1 means unknown
// and must not be taken as less than 40000. A failed replace blames another program only if an old
// file exists.
INSTANTIATE_TEST_SUITE_P(
    Facts, SaveFailed,
    testing::Values(
        ReasonCase{"missing_folder",
                   {.folder_exists = false, .open_failed = true, .available = -1},
                   "la cartella non esiste."},
        ReasonCase{"read_only_file_system",
                   {.read_only = true,
                    .folder_writable = false,
                    .file_exists = true,
                    .file_writable = false,
                    .open_failed = true,
                    .available = 0},
                   "il disco è di sola lettura."},
        ReasonCase{"folder_not_writable",
                   {.folder_writable = false, .open_failed = true, .available = 1 << 30},
                   "non si hanno i permessi di scrittura."},
        ReasonCase{"file_not_writable",
                   {.file_exists = true, .file_writable = false, .open_failed = true, .available = 1 << 30},
                   "non si hanno i permessi di scrittura."},
        ReasonCase{"refused_where_the_folder_looks_writable",
                   {.open_failed = true, .available = 1 << 30},
                   "non si hanno i permessi di scrittura."},
        ReasonCase{"disk_full_while_writing",
                   {.file_exists = true, .written = 65536, .available = 61440},
                   "sul disco non c'è più spazio."},
        ReasonCase{"disk_full_before_the_file",
                   {.open_failed = true, .available = 0},
                   "sul disco non c'è più spazio."},
        ReasonCase{"old_file_held_open",
                   {.file_exists = true, .replace_failed = true, .written = 40000, .available = 1 << 30},
                   "il file è aperto in un altro programma; chiuderlo e riprovare."},
        ReasonCase{"replace_failed_without_an_old_file",
                   {.replace_failed = true, .written = 40000, .available = 1 << 30},
                   "errore durante la scrittura."},
        ReasonCase{"room_enough", {.written = 40000, .available = 1 << 30}, "errore durante la scrittura."},
        ReasonCase{"room_unknown", {.written = 40000, .available = -1}, "errore durante la scrittura."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SaveFailed, EveryReasonEndsWithOneFullStop) {
    // The list is written by hand, so a new SaveReason has to be added here to be covered.
    for (const SaveReason reason :
         {SaveReason::NoSpace, SaveReason::ReadOnly, SaveReason::NoPermission, SaveReason::NoFolder,
          SaveReason::InUse, SaveReason::PageNotDrawn, SaveReason::Unknown}) {
        const std::string message = vultero::layout::save_failed({"C:\\Documenti\\a.pdf", reason});
        EXPECT_TRUE(message.starts_with("Il file «C:\\Documenti\\a.pdf» non è stato salvato: ")) << message;
        // The second test catches a reason that brings its own full stop to a sentence that
        // already adds one.
        EXPECT_TRUE(message.ends_with(".") && !message.ends_with("..")) << message;
        EXPECT_EQ(std::count(message.begin(), message.end(), '.'), 2) << message;  // "a.pdf" and the end
    }
    // None of the rows of facts above lead to PageNotDrawn, so its wording is checked here with
    // the reason given directly.
    EXPECT_EQ(vultero::layout::save_failed({"a.pdf", SaveReason::PageNotDrawn}),
              "Il file «a.pdf» non è stato salvato: impossibile comporre la pagina.");
}

// The question begins with the bare file name, without the «» that the failure message puts around
// a path, and breaks the line before asking.
TEST(SaveFailed, TheReplaceQuestionIsTheDialogs) {
    EXPECT_EQ(vultero::layout::replace_question("Vultero2 2026-12-24 23.55.pdf"),
              "Vultero2 2026-12-24 23.55.pdf esiste già.\nVuoi sostituirlo?");
}

}  // namespace
