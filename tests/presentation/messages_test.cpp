/*
 * Holds the Italian texts shown to the user to their exact wording: arithmetic faults, wrong
 * input, failed saves, exports and prints, hints, and numbers in words. Most tests are tables that
 * pair a cause with a sentence or with the part of it that varies. For faults the cause is, where
 * possible, produced by running the real calculation on changed fields, so the fault and its
 * description are checked together. Texts taken from a field go through one kind of quoting, which
 * trims, drops unseen characters and cuts, and several tables rely on its limit of 24 characters.
 */
#include "messages.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "calculated.hpp"
#include "recording_form.hpp"

using vultero::ArithmeticFault;
using vultero::FaultKind;
using vultero::InputError;
using vultero::InvalidInput;
using vultero::Outcome;
using vultero::Step;
using vultero::testing::HintTexts;
using F = vultero::InputField;

namespace {

// Builds the name from the caption that the program itself uses, so a changed caption does not
// break the fault table. Runs of blanks are made one, because a message is running text.
std::string shown_name(F field) {
    std::string caption = vultero::presentation::single_blanks(vultero::presentation::caption_of(field));
    return "«" + caption + "»";
}

// A case with texts is run through the calculation and must end in the given fault. A case with an
// empty map hands the fault straight to the message, because no input makes that step the first to
// fail.
struct StepCase {
    const char* name;
    std::map<F, std::string> texts;  // fields changed from the sample's, to make the step fail
    ArithmeticFault fault;
    const char* what;      // the step, by the caption of its box or by what it computes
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
    // The changes go on top of what the form already holds, so a case lists only the fields that
    // matter to its fault.
    for (const auto& [field, text] : c.texts) form.set(field, text);
    if (!c.texts.empty()) {
        vultero::Quantities q;
        // The whole outcome is compared, step and kind, so an input that stops the calculation at
        // an earlier step is caught here. Without this check the message would describe a fault
        // that the given fields do not cause. The ASSERT ends the test, since what follows would
        // then say little.
        ASSERT_EQ(vultero::calculate(q, form), Outcome{c.fault});
    }
    vultero::presentation::ShownTexts shown;
    // The message quotes the same texts that the calculation has read, so the values expected
    // below are taken from the form as well.
    shown.fields = form.inputs;
    const std::string message = vultero::presentation::fault_message(c.fault, shown);
    // The text stops at the bracket, which leaves the wording of the kind of fault open here; the
    // whole message of ReadsAsAWhole has one of them spelled out.
    EXPECT_TRUE(message.starts_with("Errore aritmetico (")) << message;
    EXPECT_NE(message.find(std::string(") nel calcolo di «") + c.what + "»."), std::string::npos) << message;
    EXPECT_NE(message.find("Il calcolo si è fermato: i risultati seguenti non sono stati aggiornati."),
              std::string::npos)
        << message;
    std::string named = "Controllare i dati inseriti";
    // The first field follows a colon and the others a comma. The first is recognised by its value
    // and not by its position, which works because no case names a field twice. With one field,
    // HotWaterEfficiency at "0", the list ends "… vale 0".
    for (const F field : c.named)
        named += (field == c.named.front() ? ": " : ", ") + shown_name(field) + " vale " +
                 form.inputs[static_cast<std::size_t>(field)];
    // The compared end starts at "Controllare i dati inseriti", so a field too many, a field
    // missing or another order all fail, and not just a wrong last entry.
    EXPECT_TRUE(message.ends_with(named + ".")) << message;
}

// A zero divisor typed by the user is named alone, while an overflow names the fields that feed
// the step. Some cases need two changes to get past earlier steps. For HeatingOilLitres the volume
// is 0, so that the litres for hot water, divided by the same tiny heating value, do not overflow
// first. With the heating energy at 0 alone the calculation gets as far as HeatingCostPerMwh; only
// with the outlet temperature at 10 as well does CostPerMwh divide by zero. In UserTotalCost each
// cost still fits in a double and their sum does not.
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

// Checks one message from beginning to end, with its blank line and its joins, which the table
// above sees only in pieces. The field holds " 0 " and is quoted as 0, without the blanks around
// it.
TEST(FaultMessage, ReadsAsAWhole) {
    vultero::presentation::ShownTexts shown = vultero::sample::shown();
    shown.fields[static_cast<std::size_t>(F::HeatingEfficiency)] = " 0 ";
    EXPECT_EQ(
        vultero::presentation::fault_message({Step::HeatingOilEnergy, FaultKind::DivisionByZero}, shown),
        "Errore aritmetico (divisione per zero) nel calcolo di «MWh del gasolio per il riscaldamento».\n\n"
        "Il calcolo si è fermato: i risultati seguenti non sono stati aggiornati. Controllare i dati "
        "inseriti: "
        "«Rendimento caldaia per il riscaldamento» vale 0.");
}

// The text is what the field really holds, and quoted is the form in which it may stand in a
// sentence; the two are equal only when the text is short and has nothing unseen in it.
struct QuoteCase {
    const char* name;
    std::string text;    // what the field holds
    std::string quoted;  // what the message says it holds
    friend void PrintTo(const QuoteCase& c, std::ostream* os) { *os << c.name; }
};

class FaultQuote : public testing::TestWithParam<QuoteCase> {};

// A field's text is quoted by its start, never cut inside a character, and
// without what cannot be seen.
TEST_P(FaultQuote, QuotesAShortStart) {
    vultero::presentation::ShownTexts shown = vultero::sample::shown();
    shown.fields[static_cast<std::size_t>(F::HeatingEfficiency)] = GetParam().text;
    const std::string message =
        vultero::presentation::fault_message({Step::HeatingOilEnergy, FaultKind::DivisionByZero}, shown);
    // The closing full stop is part of the comparison, so a quote longer than expected fails even
    // if it starts in the right way.
    EXPECT_TRUE(
        message.ends_with("«Rendimento caldaia per il riscaldamento» vale " + GetParam().quoted + "."))
        << message;
}

// The limit is 24 characters, just the length of -1.7976931348623157e+308, the longest number here
// that is quoted whole; one character more and the quote is cut and gets an ellipsis. Characters
// are counted, not bytes, after the blanks around and the unseen ones are gone: 24 fives followed
// by two unseen characters get no ellipsis. The string with controls passes its length, 7, because
// it holds a zero byte, and its literal is split so that \0 and \x85 do not take the next digit
// into the escape. Each stray byte becomes one U+FFFD.
INSTANTIATE_TEST_SUITE_P(
    Texts, FaultQuote,
    testing::Values(
        QuoteCase{"longest_number_whole", "-1.7976931348623157e+308", "-1.7976931348623157e+308"},
        QuoteCase{"one_more_is_cut", "-1.7976931348623157e+3080", "-1.7976931348623157e+308…"},
        QuoteCase{"blanks_around_trimmed", "  " + std::string(30, '7') + " ", std::string(24, '7') + "…"},
        QuoteCase{"megabyte", std::string(1'000'000, '9'), std::string(24, '9') + "…"},
        QuoteCase{"cut_after_a_multibyte_character", std::string(23, '1') + "€€",
                  std::string(23, '1') + "€…"},
        QuoteCase{"multibyte_characters_count_once", "€€€€€€€€€€€€€€€€€€€€€€€€", "€€€€€€€€€€€€€€€€€€€€€€€€"},
        QuoteCase{"unseen_left_out", "0\u200E,\u200B6\u00AD", "0,6"},
        QuoteCase{"unseen_not_counted", std::string(24, '5') + "\u2060\uFEFF", std::string(24, '5')},
        QuoteCase{"direction_override_left_out", "\u202E12\u202C", "12"},
        QuoteCase{"controls_left_out",
                  std::string("4\0"
                              "5\x7F\xC2\x85"
                              "9",
                              7),
                  "459"},
        QuoteCase{"stray_bytes_replaced", "45\xE2\x88", "45\uFFFD\uFFFD"}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike the tables of hints below, each case picks its own field, so the sentence is also checked
// with different captions.
struct FirstSentenceCase {
    const char* name;
    F field;
    InputError error;
    std::string text;      // what the field holds
    std::string sentence;  // the message's first sentence, whole
    friend void PrintTo(const FirstSentenceCase& c, std::ostream* os) { *os << c.name; }
};

class InputFirstSentence : public testing::TestWithParam<FirstSentenceCase> {};

// The first sentence names the field and what is wrong with it; the hint
// after it, on a paragraph of its own, is checked beside the hints.
TEST_P(InputFirstSentence, SaysWhatIsWrongWithTheField) {
    const FirstSentenceCase& c = GetParam();
    const std::string message = vultero::presentation::input_message({c.field, c.error}, c.text);
    // The blank line ends the first sentence. If a message had none, find would give npos and
    // substr the whole text, so the comparison would still be a fair one.
    EXPECT_EQ(message.substr(0, message.find("\n\n")), c.sentence);
}

// Empty covers blanks and tabs as well as no text at all. TooLarge is about magnitude: -2e308 lies
// beyond the range of a double just as 1e400 does, and gets the same sentence despite its sign.
// "8.500,0" is a proper Italian figure, yet malformed for a field, because the point is not taken
// as a mark of thousands.
INSTANTIATE_TEST_SUITE_P(
    EveryError, InputFirstSentence,
    testing::Values(
        FirstSentenceCase{"empty", F::HotWaterVolume, InputError::Empty, "",
                          "Il campo «Acqua calda mc» è vuoto."},
        FirstSentenceCase{"only_blanks", F::BoilerMaintenance, InputError::Empty, "  \t",
                          "Il campo «Manutenzione caldaia» è vuoto."},
        FirstSentenceCase{"not_a_number", F::InletTemperature, InputError::Malformed, "dieci",
                          "Il campo «Temperatura ingresso acqua calda °C» non contiene un numero valido."},
        FirstSentenceCase{"grouped", F::OilHeatingValue, InputError::Malformed, "8.500,0",
                          "Il campo «Kcal/litro gasolio» non contiene un numero valido."},
        FirstSentenceCase{"too_large", F::UserHeatingEnergy, InputError::TooLarge, "1e400",
                          "Il numero nel campo «MWh risc. utente» è troppo grande."},
        FirstSentenceCase{"too_large_negative", F::DistrictHeatingPrice, InputError::TooLarge, "-2e308",
                          "Il numero nel campo «Costo di un MWh con il teleriscaldamento» è troppo grande."}),
    [](const auto& info) { return std::string(info.param.name); });

// The error is given and not worked out from the text, so a case must pair the two as the
// calculation would; the test does not check that they agree.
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
    const std::string message = vultero::presentation::input_message({F::OilPrice, c.error}, c.text);
    // Only what the sentences share is asked for here, since one begins with "Il campo" and the
    // other with "Il numero"; their full wording belongs to the table above.
    EXPECT_TRUE(message.starts_with("Il ")) << message;
    EXPECT_NE(message.find("«Costo Gasollio Euro al Litro»"), std::string::npos) << message;
    // The blank line is compared together with the hint, so the hint must be a paragraph of its
    // own and the last one.
    EXPECT_TRUE(message.ends_with("\n\n" + c.hint)) << message;
}

// A text grouped in the Italian way gets itself back without the points: "1.000,50" becomes
// 1000,50 and the decimal comma stays. Any other text gets the general example, as "1.00,5" does
// for its group of two digits and "1,000.50" for marks the other way round. In the long number the
// points go first and the cut at 24 characters comes after, so the 24 characters kept are all
// digits; the ellipsis is then followed by the sentence's own full stop.
INSTANTIATE_TEST_SUITE_P(
    Texts, InputMessage,
    testing::Values(
        InputCase{"thousands_and_decimals", "1.000,50", InputError::Malformed,
                  "Scrivere il numero senza il punto delle migliaia: 1000,50."},
        InputCase{"one_decimal", " 12.345,6 ", InputError::Malformed,
                  "Scrivere il numero senza il punto delle migliaia: 12345,6."},
        InputCase{"millions", "-1.000.000", InputError::Malformed,
                  "Scrivere il numero senza il punto delle migliaia: -1000000."},
        InputCase{"unit_after_the_number", "2,72 MWh", InputError::Malformed,
                  "Scrivere un numero come 0.6 oppure 0,6."},
        InputCase{"group_of_two", "1.00,5", InputError::Malformed, "Scrivere un numero come 0.6 oppure 0,6."},
        InputCase{"comma_without_decimals", "1.000,", InputError::Malformed,
                  "Scrivere un numero come 0.6 oppure 0,6."},
        InputCase{"english_grouping", "1,000.50", InputError::Malformed,
                  "Scrivere un numero come 0.6 oppure 0,6."},
        InputCase{"long_grouping_quoted_short", "1.000.000.000.000.000.000.000.000,5", InputError::Malformed,
                  "Scrivere il numero senza il punto delle migliaia: 100000000000000000000000…."},
        InputCase{"empty", "", InputError::Empty, "Scrivere un numero come 0.6 oppure 0,6."}),
    [](const auto& info) { return std::string(info.param.name); });

// The sentence in named begins with a blank, because it is joined directly to the first one. When
// it is empty the message is exactly the one for a malformed number.
struct LookAlikeCase {
    const char* name;
    std::string text;
    std::string named;  // the sentence after the first, or nothing
    friend void PrintTo(const LookAlikeCase& c, std::ostream* os) { *os << c.name; }
};

class LookAlikeMessage : public testing::TestWithParam<LookAlikeCase> {};

TEST_P(LookAlikeMessage, NamesTheCharacter) {
    const LookAlikeCase& c = GetParam();
    // The whole message is compared, with the general hint at its end, so the extra sentence must
    // stand in the first paragraph and must not replace the hint.
    EXPECT_EQ(vultero::presentation::input_message({F::OilPrice, InputError::Malformed}, c.text),
              "Il campo «Costo Gasollio Euro al Litro» non contiene un numero valido." + c.named +
                  "\n\nScrivere un numero come 0.6 oppure 0,6.");
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LookAlikeMessage,
    testing::Values(
        LookAlikeCase{"no_break_space", "459\u00A0",
                      " «459\u00A0» contiene uno spazio non separabile (U+00A0)."},
        LookAlikeCase{"narrow_no_break_space", "1\u202F320",
                      " «1\u202F320» contiene uno spazio stretto non separabile (U+202F)."},
        LookAlikeCase{"thin_space", "1\u2009320", " «1\u2009320» contiene uno spazio sottile (U+2009)."},
        LookAlikeCase{"zero_width_space", "45\u200B9",
                      " «459» contiene uno spazio a larghezza zero, invisibile (U+200B)."},
        LookAlikeCase{"zero_width_non_joiner", "4\u200C59",
                      " «459» contiene un separatore a larghezza zero, invisibile (U+200C)."},
        LookAlikeCase{"zero_width_joiner", "4\u200D59",
                      " «459» contiene un congiuntore a larghezza zero, invisibile (U+200D)."},
        LookAlikeCase{"word_joiner", "4\u206059",
                      " «459» contiene un congiuntore di parole, invisibile (U+2060)."},
        LookAlikeCase{"byte_order_mark", "\uFEFF459",
                      " «459» contiene un segno invisibile di ordine dei byte (BOM) (U+FEFF)."},
        LookAlikeCase{"left_to_right_mark", "\u200E459",
                      " «459» contiene un segno invisibile di direzione da sinistra a destra (U+200E)."},
        LookAlikeCase{"right_to_left_mark", "459\u200F",
                      " «459» contiene un segno invisibile di direzione da destra a sinistra (U+200F)."},
        LookAlikeCase{"right_to_left_override", "\u202E459",
                      " «459» contiene un segno invisibile di direzione del testo (U+202E)."},
        LookAlikeCase{"left_to_right_embedding", "\u202A459",
                      " «459» contiene un segno invisibile di direzione del testo (U+202A)."},
        LookAlikeCase{"first_strong_isolate", "\u2068459\u2069",
                      " «459» contiene un segno invisibile di direzione del testo (U+2068)."},
        LookAlikeCase{"pop_directional_isolate", "459\u2069",
                      " «459» contiene un segno invisibile di direzione del testo (U+2069)."},
        LookAlikeCase{"soft_hyphen", "4\u00AD59",
                      " «459» contiene un trattino facoltativo, invisibile (U+00AD)."},
        LookAlikeCase{"control_character",
                      "4\xC2\x85"
                      "59",
                      " «459» contiene un carattere di controllo (U+0085)."},
        LookAlikeCase{"full_width_digits", "\uFF14\uFF15\uFF19",
                      " «\uFF14\uFF15\uFF19» contiene una cifra a larghezza piena (U+FF14)."},
        LookAlikeCase{"last_full_width_digit", "4\uFF19",
                      " «4\uFF19» contiene una cifra a larghezza piena (U+FF19)."},
        LookAlikeCase{"arabic_indic_digits", "\u0664\u0665\u0669",
                      " «\u0664\u0665\u0669» contiene una cifra arabo-indiana (U+0664)."},
        LookAlikeCase{"first_arabic_indic_digit", "1\u0660",
                      " «1\u0660» contiene una cifra arabo-indiana (U+0660)."},
        LookAlikeCase{"extended_arabic_indic_digits", "\u06F4\u06F5\u06F9",
                      " «\u06F4\u06F5\u06F9» contiene una cifra arabo-indiana estesa (U+06F4)."},
        LookAlikeCase{"en_dash_for_minus", "\u2013450",
                      " «\u2013450» contiene un trattino medio al posto del segno meno (U+2013)."},
        LookAlikeCase{"figure_dash_for_minus", "\u2012450",
                      " «\u2012450» contiene un trattino delle cifre al posto del segno meno (U+2012)."},
        LookAlikeCase{"full_width_minus", "\uFF0D450",
                      " «\uFF0D450» contiene un segno meno a larghezza piena (U+FF0D)."},
        LookAlikeCase{"arabic_decimal_separator", "0\u066B6",
                      " «0\u066B6» contiene un separatore decimale arabo (U+066B)."},
        LookAlikeCase{"full_width_comma", "0\uFF0C6",
                      " «0\uFF0C6» contiene una virgola a larghezza piena (U+FF0C)."},
        LookAlikeCase{"middle_dot", "0\u00B76", " «0\u00B76» contiene un punto a mezza altezza (U+00B7)."},
        LookAlikeCase{"the_first_is_named", "4\u200B5\u00A09",
                      " «45\u00A09» contiene uno spazio a larghezza zero, invisibile (U+200B)."},
        LookAlikeCase{"named_past_the_quote", std::string(30, '1') + "\u00A0",
                      " «" + std::string(24, '1') + "…» contiene uno spazio non separabile (U+00A0)."},
        LookAlikeCase{"plain_letters_name_nothing", "4x59", ""},
        LookAlikeCase{"unlisted_character_names_nothing", "4\u20AC", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Other errors than a malformed number name no character.
TEST(LookAlikeMessage, OnlyForMalformedNumbers) {
    // The text has a no-break space that would be named if the number were malformed; as it is
    // only too large, the sentence about the character must be missing.
    EXPECT_EQ(vultero::presentation::input_message({F::OilPrice, InputError::TooLarge}, "1e400\u00A0"),
              "Il numero nel campo «Costo Gasollio Euro al Litro» è troppo grande.\n\n"
              "Scrivere un numero come 0.6 oppure 0,6.");
}

// The sentence says that the text was refused as a whole: a text over 100 characters is not cut to
// fit, and the field keeps what it held before.
TEST(TooLongMessage, NamesTheFieldAndTheLimit) {
    EXPECT_EQ(vultero::presentation::too_long_message(F::OilPrice),
              "Il campo «Costo Gasollio Euro al Litro» può contenere al massimo 100 caratteri: il testo "
              "non è stato inserito e il campo è rimasto com'era.");
}

using vultero::presentation::FileReason;
using vultero::presentation::SaveFacts;

// Facts that a case does not name keep the defaults of SaveFacts, so it lists only what went
// wrong. Designated initialisers must follow the order in which the members are declared, and a
// new fact has to be put in its place. An available of -1 stands for room that could not be found
// out.
struct ReasonCase {
    const char* name;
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
    // Two functions are checked in one go: save_reason picks the reason from the facts and
    // save_failed turns it into words. A failure here can come from either.
    EXPECT_EQ(vultero::presentation::save_failed({path, vultero::presentation::save_reason(c.facts)}),
              "Il file «" + path + "» non è stato salvato: " + c.reason);
}

// Several facts can hold at once, so their order counts. A read-only disk wins over missing
// permissions and over no room left; a name too long wins over permissions and over an old file in
// use. Space is blamed when more was written than is available, 65536 against 61440, or when the
// file could not be opened and 0 bytes are left. A failed replace points to another program only
// if there was an old file to replace. Where the facts point to nothing, as with 40000 bytes
// written and 1 << 30 available, about one thousand million, the general error is given.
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
        // A file that took what was left, and no more, did not run out of room.
        ReasonCase{
            "exactly_the_room_left", {.written = 40000, .available = 40000}, "errore durante la scrittura."},
        ReasonCase{"room_unknown", {.written = 40000, .available = -1}, "errore durante la scrittura."},
        // A name the system refused as too long, in a folder that lets
        // anyone write, is neither a matter of permissions nor unknown.
        ReasonCase{"name_too_long",
                   {.open_failed = true, .available = 1 << 30, .name_too_long = true},
                   "il nome del file è troppo lungo."},
        ReasonCase{"name_too_long_to_replace_the_old_file",
                   {.file_exists = true,
                    .replace_failed = true,
                    .written = 40000,
                    .available = 1 << 30,
                    .name_too_long = true},
                   "il nome del file è troppo lungo."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SaveFailed, EveryReasonEndsWithOneFullStop) {
    // The reasons are listed by hand, so a new enumerator is not covered until it is added.
    // FileReason::Other is not among them.
    for (const FileReason reason :
         {FileReason::NoFolder, FileReason::NameTooLong, FileReason::ReadOnly, FileReason::NoPermission,
          FileReason::NoSpace, FileReason::FileTooLarge, FileReason::DeviceError, FileReason::InUse,
          FileReason::IsFolder, FileReason::IsLink, FileReason::NotAFile, FileReason::FileReadOnly,
          FileReason::PageNotDrawn, FileReason::WorkTooLarge, FileReason::Unknown}) {
        const std::string message = vultero::presentation::save_failed({"C:\\Documenti\\a.pdf", reason});
        EXPECT_TRUE(message.starts_with("Il file «C:\\Documenti\\a.pdf» non è stato salvato: ")) << message;
        EXPECT_TRUE(message.ends_with(".") && !message.ends_with("..")) << message;
        // A total of two also rules out a stop in the middle of a reason, which the check of the
        // ending cannot see. It depends on the path above, which has exactly one point; another
        // path would change the number.
        EXPECT_EQ(std::count(message.begin(), message.end(), '.'), 2) << message;  // "a.pdf" and the end
    }
    EXPECT_EQ(vultero::presentation::save_failed({"a.pdf", FileReason::PageNotDrawn}),
              "Il file «a.pdf» non è stato salvato: impossibile comporre la pagina.");
}

// The closing message of "Esporta un PDF per utente…" names each file left
// out, whose it is and why, then what was written.
TEST(ExportEachFailed, NamesEveryFileLeftOutWithItsReason) {
    using vultero::presentation::UnwrittenFile;
    // The order of the list is the order of the lines in the message. With 3 of 7 left out, the
    // closing line counts the other 4 as written.
    const std::vector<UnwrittenFile> three{
        {"Bianchi", "Bianchi.pdf", FileReason::IsLink},
        {"Verdi", "Verdi.pdf", FileReason::IsFolder},
        {"Rossi", "Rossi.pdf", FileReason::FileReadOnly},
    };
    EXPECT_EQ(
        vultero::presentation::export_each_failed(three, 7),
        "3 file su 7 non sono stati scritti:\n"
        "«Bianchi» («Bianchi.pdf»): con quel nome c'è un collegamento simbolico, che non viene seguito.\n"
        "«Verdi» («Verdi.pdf»): con quel nome c'è una cartella.\n"
        "«Rossi» («Rossi.pdf»): il file che c'è già è di sola lettura.\n"
        "\nGli altri 4 file sono stati scritti e restano nella cartella.");
    // With one file out of two, both the file left out and the one written are told in the
    // singular. The user's name of 300 letters is cut to 24 and an ellipsis, as a field's text is,
    // so a long name cannot fill the message.
    const std::vector<UnwrittenFile> one{{std::string(300, 'x'), "x.pdf", FileReason::NameTooLong}};
    EXPECT_EQ(
        vultero::presentation::export_each_failed(one, 2),
        "Un file su 2 non è stato scritto:\n«xxxxxxxxxxxxxxxxxxxxxxxx…» («x.pdf»): il nome del file è troppo "
        "lungo.\n\nL'altro file è stato scritto e resta nella cartella.");
    // When the number left out equals the total, the closing line says that no file was written,
    // instead of counting 0 others.
    const std::vector<UnwrittenFile> all{{"A", "A.pdf", FileReason::ReadOnly},
                                         {"B", "B.pdf", FileReason::ReadOnly}};
    EXPECT_EQ(vultero::presentation::export_each_failed(all, 2),
              "2 file su 2 non sono stati scritti:\n«A» («A.pdf»): il disco è di sola lettura.\n"
              "«B» («B.pdf»): il disco è di sola lettura.\n\nNessun file è stato scritto.");
    // Forty left out: ten with their reasons, the rest by name, none untold.
    std::vector<UnwrittenFile> forty;
    // One more than the forty is passed as the total below, so a single file was written and the
    // closing line is again in the singular.
    for (int i = 1; i <= 40; ++i)
        forty.push_back(
            {"Interno " + std::to_string(i), "Interno " + std::to_string(i) + ".pdf", FileReason::ReadOnly});
    const std::string said = vultero::presentation::export_each_failed(forty, 41);
    // This spans the seam between the two forms: the tenth file still has its reason, then 40 - 10
    // = 30 are announced and the eleventh is the first given by name only.
    EXPECT_NE(
        said.find(
            "«Interno 10» («Interno 10.pdf»): il disco è di sola lettura.\nE 30 ancora: «Interno 11», "),
        std::string::npos);
    // The end of the list is checked too, so that names cut off or dropped after the first few
    // would be noticed.
    EXPECT_NE(said.find("«Interno 39», «Interno 40».\n\nL'altro file è stato scritto"), std::string::npos);
    // A name followed by a bracket is the form with a file and a reason; finding it for the
    // eleventh would mean that the limit of ten had moved.
    EXPECT_EQ(said.find("«Interno 11» («"), std::string::npos);
}

// The third argument carries the print service's own words and is quoted with FileReason's
// counterpart for other causes, PrintRefusal::Other; the two known causes are called without it.
// All three sentences close by saying that no page was printed.
TEST(PrintRefused, NamesThePrinterAndWhy) {
    using vultero::presentation::print_refused;
    using vultero::presentation::PrintRefusal;
    EXPECT_EQ(
        print_refused("Ufficio", PrintRefusal::NotAccepting),
        "La stampa su «Ufficio» non è riuscita: la stampante non accetta nuovi lavori. Nessuna pagina è "
        "stata stampata.");
    EXPECT_EQ(print_refused("Ufficio", PrintRefusal::NoPrinter),
              "La stampa su «Ufficio» non è riuscita: la stampante non esiste più. Nessuna pagina è stata "
              "stampata.");
    EXPECT_EQ(
        print_refused("Ufficio", PrintRefusal::Other, "Bad job"),
        "La stampa su «Ufficio» non è riuscita: il servizio di stampa ha rifiutato il lavoro («Bad job»). "
        "Nessuna pagina è stata stampata.");
}

// The name is given without its folder and without the quotation marks used in the other messages.
// The question stands on a line of its own after a single line break, not a blank line.
TEST(SaveFailed, TheReplaceQuestionIsTheDialogs) {
    EXPECT_EQ(vultero::presentation::replace_question("Vultero2 2026-12-24 23.55.pdf"),
              "Vultero2 2026-12-24 23.55.pdf esiste già.\nVuoi sostituirlo?");
}

TEST_F(HintTexts, LineNamesTheFields) {
    // The fixture's found holds the hints to be named, and each is shown by its field's caption,
    // with a comma between them and one full stop at the end.
    EXPECT_EQ(vultero::presentation::hints_line(found),
              "Da controllare: «Kcal/litro gasolio», «Manutenzione caldaia».");
    // The short form gives only the number, and the words around it must agree with it: 1 and 5
    // stand for singular and plural, where noun, participle and possessive all change.
    EXPECT_EQ(vultero::presentation::hints_count_line(1), "Da controllare: 1 dato, segnato nel suo campo.");
    EXPECT_EQ(vultero::presentation::hints_count_line(5), "Da controllare: 5 dati, segnati nei loro campi.");
}

// The value is unsigned, so there is no negative number to put into words. The view refers to a
// literal and stays valid for the whole run.
struct WordsCase {
    const char* name;
    unsigned value;
    std::string_view words;
    friend void PrintTo(const WordsCase& c, std::ostream* os) { *os << c.name; }
};

class NumberInWords : public testing::TestWithParam<WordsCase> {};

TEST_P(NumberInWords, AsOneItalianWord) {
    EXPECT_EQ(vultero::presentation::number_in_words(GetParam().value), GetParam().words);
}

// The cases sit where Italian joins its number words unevenly. The tens lose their last vowel
// before uno and otto, as in ventuno and ventotto. Cento keeps its vowel in centouno and centootto
// but loses it before ottanta: 180 is centottanta, and 888 is ottocento, ottanta and otto joined
// as ottocentottantotto. Tre takes an accent only at the end of a longer word, so 23 is ventitré
// and 23000 ventitremila. One thousand is mille, from two on it is mila. Words go up to 999999;
// 1000000 comes back in digits, without points.
INSTANTIATE_TEST_SUITE_P(
    Values, NumberInWords,
    testing::Values(
        WordsCase{"zero", 0, "zero"}, WordsCase{"one", 1, "uno"}, WordsCase{"three", 3, "tre"},
        WordsCase{"eight", 8, "otto"}, WordsCase{"eleven", 11, "undici"},
        WordsCase{"thirteen", 13, "tredici"}, WordsCase{"seventeen", 17, "diciassette"},
        WordsCase{"nineteen", 19, "diciannove"}, WordsCase{"twenty", 20, "venti"},
        WordsCase{"twenty_one", 21, "ventuno"}, WordsCase{"twenty_three", 23, "ventitré"},
        WordsCase{"twenty_eight", 28, "ventotto"}, WordsCase{"thirty_three", 33, "trentatré"},
        WordsCase{"seventy_one", 71, "settantuno"}, WordsCase{"ninety_nine", 99, "novantanove"},
        WordsCase{"hundred", 100, "cento"}, WordsCase{"hundred_one", 101, "centouno"},
        WordsCase{"hundred_three", 103, "centotré"}, WordsCase{"hundred_eight", 108, "centootto"},
        WordsCase{"hundred_eleven", 111, "centoundici"}, WordsCase{"hundred_eighty", 180, "centottanta"},
        WordsCase{"hundred_eighty_one", 181, "centottantuno"}, WordsCase{"two_hundred", 200, "duecento"},
        WordsCase{"eight_hundred_eighty_eight", 888, "ottocentottantotto"},
        WordsCase{"thousand", 1000, "mille"}, WordsCase{"thousand_one", 1001, "milleuno"},
        WordsCase{"thousand_three", 1003, "milletré"}, WordsCase{"eighteen_hundred", 1800, "milleottocento"},
        WordsCase{"two_thousand", 2000, "duemila"},
        WordsCase{"two_thousand_twenty_three", 2023, "duemilaventitré"},
        WordsCase{"three_thousand", 3000, "tremila"},
        WordsCase{"eighty_five_hundred", 8500, "ottomilacinquecento"},
        WordsCase{"ten_thousand", 10000, "diecimila"}, WordsCase{"twenty_one_thousand", 21000, "ventunomila"},
        WordsCase{"twenty_three_thousand", 23000, "ventitremila"},
        WordsCase{"twenty_eight_thousand", 28000, "ventottomila"},
        WordsCase{"hundred_thousand", 100000, "centomila"},
        WordsCase{"hundred_one_thousand", 101000, "centounomila"},
        WordsCase{"hundred_eighty_thousand", 180000, "centottantamila"},
        WordsCase{"largest", 999999, "novecentonovantanovemilanovecentonovantanove"},
        WordsCase{"beyond_gives_digits", 1000000, "1000000"}),
    [](const testing::TestParamInfo<WordsCase>& info) { return std::string(info.param.name); });

}  // namespace
