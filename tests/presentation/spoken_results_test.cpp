/*
 * Checks the single string that reads the result boxes aloud, caption then text, box after box.
 * The first test compares the whole string for the sample, the second puts the notes on doubtful
 * fields ahead of it.
 */
#include "spoken_results.hpp"

#include <gtest/gtest.h>

#include <string>

#include "calculated.hpp"
#include "messages.hpp"
#include "sample.hpp"

using vultero::presentation::spoken_results;
using vultero::testing::HintTexts;

namespace {

const vultero::presentation::ShownTexts sample = vultero::sample::shown();

TEST(SpokenResults, EveryBoxInReadingOrderWithItsCaption) {
    // Figures keep the decimal point of their boxes, unlike the printed statement, and a caption's
    // own colon stays, as in «litri: 14560.78».
    EXPECT_EQ(
        spoken_results(vultero::presentation::controls(), sample),
        "Costo euro/ MWh acqua calda e risc. 253.90. Costo acqua calda al mc 10.35. "
        "MWh acqua calda utilizzati 21.35. litri gasolio cons. per risc. 10960.78. "
        "litri gasolio cons. per acqua calda 3600.0. Spesa Gasolio + Manut. Caldaia 21924.24. "
        "Costo euro/MWh risc. 222.59. MWh totali utilizzati acqua calda + risc. 86.35. "
        "Gasolio consumato litri: 14560.78. costo risc. 605.44. costo acqua calda 251.58. "
        "Totale risc. + acqua calda 857.02. Quanto si sarebbe speso con il teleriscaldamento ? 9757.42.");
}

TEST_F(HintTexts, ScreenReadersHearThemBeforeTheResults) {
    const std::string spoken =
        vultero::presentation::spoken_results(vultero::presentation::controls(), c.shown, found);
    // Without hints the call gives the results alone, so the longer string can be checked as the
    // two notes, joined by blanks, before this same text.
    const std::string results =
        vultero::presentation::spoken_results(vultero::presentation::controls(), c.shown);
    EXPECT_EQ(spoken, vultero::presentation::hint_note(found[0]) + " " + std::string(maintenance_note) + " " +
                          results);
}

}  // namespace
