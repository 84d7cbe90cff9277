/*
 * Checks the opening sentence of the Italian messages shown for a field whose text is refused.
 * Each row pairs a field and an error with the text held and the sentence expected, and one
 * parameterised test builds the message and compares the part before the first blank line. The
 * error comes from the row, so no number is parsed here.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "messages.hpp"

using vultero::InputError;
using F = vultero::InputField;

namespace {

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
    // If the message has no blank line, find returns npos and substr keeps everything, so a
    // message without a hint is compared whole.
    EXPECT_EQ(message.substr(0, message.find("\n\n")), c.sentence);
}

// TooLarge is worded alike for both signs: -2e308 passes the largest double, about 1.8e308, in
// magnitude. Row names become test names, so they must be unique.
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

}  // namespace
