/*
 * Replays short histories of calculations and edits on a ResultState and checks what it then
 * reports: the kind of results, the stale boxes, and whether the outputs are enabled or why not.
 * The state builds up from event to event, so their order matters: an edit makes every box stale
 * only once there has been a calculation, and a completed calculation clears them all.
 */
#include "result_state.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using vultero::ResultBox;
using vultero::presentation::ResultState;
using Results = ResultState::Results;

// What happens to the window, in order: 'C' a completed calculation, a digit
// n a calculation stopped after writing the first n boxes, 'e' an edit.
struct StateCase {
    const char* name;
    std::string events;
    Results results;
    std::vector<int> stale;  // the boxes (counted from 0, in writing order) greyed
    const char* why;         // why the outputs are greyed; empty while they are not
    friend void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }
};

class States : public testing::TestWithParam<StateCase> {};

TEST_P(States, GreyWhatIsNotTheFieldsOwn) {
    const StateCase& c = GetParam();
    ResultState state;
    for (const char event : c.events) {
        if (event == 'e') {
            state.edited();
            continue;
        }
        // Starts all false for each event, so boxes written by an earlier calculation do not
        // count: in "C2" the second event marks boxes 0 and 1, which leaves 2 to 12 stale.
        std::array<bool, vultero::result_box_count> written{};
        // A digit is a single character, so a stopped calculation can be given at most nine
        // written boxes here.
        const int count = event == 'C' ? vultero::result_box_count : event - '0';
        for (int i = 0; i < count; ++i) written[static_cast<std::size_t>(i)] = true;
        state.calculated(event == 'C', written);
    }
    EXPECT_EQ(state.results(), c.results);
    std::vector<int> stale;
    for (int i = 0; i < vultero::result_box_count; ++i)
        if (state.stale(static_cast<ResultBox>(i))) stale.push_back(i);
    EXPECT_EQ(stale, c.stale);
    // Stale boxes alone do not decide this: before any calculation none is stale, yet the outputs
    // are disabled and a reason is given.
    EXPECT_EQ(state.outputs_enabled(), std::string(c.why).empty());
    EXPECT_EQ(state.why_disabled(), c.why);
}

// Must list every index below result_box_count, since the test collects stale boxes up to it; a
// new box needs adding here and in the "C2" case.
const std::vector<int> all{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

INSTANTIATE_TEST_SUITE_P(
    Events, States,
    testing::Values(
        StateCase{"nothing_yet", "", Results::None, {}, "Premere «Calcola» per avere i risultati."},
        StateCase{"an_edit_before_any_calculation",
                  "e",
                  Results::None,
                  {},
                  "Premere «Calcola» per avere i risultati."},
        StateCase{"completed", "C", Results::Current, {}, ""},
        StateCase{"edited_after_completing", "Ce", Results::Edited, all,
                  "I dati sono cambiati dopo il calcolo: premere «Calcola»."},
        StateCase{"stopped_after_two_boxes",
                  "C2",
                  Results::Stopped,
                  {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
                  "L'ultimo calcolo si è fermato: correggere i dati e premere «Calcola»."},
        // Every box, the ones the stopped calculation wrote as well.
        StateCase{"edited_after_a_stop", "C2e", Results::Edited, all,
                  "I dati sono cambiati dopo il calcolo: premere «Calcola»."},
        StateCase{"completed_again", "C2eC", Results::Current, {}, ""}),
    [](const testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

TEST(States, SayWhyABoxIsGreyed) {
    ResultState state;
    // Stopped before writing any box.
    state.calculated(false, {});
    EXPECT_EQ(state.stale_reason(), "Non aggiornato: l'ultimo calcolo si è fermato prima.");
    state.edited();
    EXPECT_EQ(state.stale_reason(), "Non aggiornato: i dati sono cambiati dopo il calcolo.");
}

}  // namespace
