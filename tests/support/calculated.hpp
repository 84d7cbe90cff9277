#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "hints.hpp"
#include "reading_order.hpp"
#include "recording_form.hpp"

namespace vultero::testing {

// The sample with `texts` in place of some fields, through the real
// calculation: its outcome, what it read and what the window then shows.
struct Calculated {
    Outcome outcome;
    Quantities q;
    presentation::ShownTexts shown;
};

inline Calculated calculated(const std::map<InputField, std::string>& texts) {
    RecordingForm form;
    for (const auto& [field, text] : texts) form.set(field, text);
    Calculated c;
    c.outcome = calculate(c.q, form);
    c.shown.fields = form.inputs;
    for (std::size_t i = 0; i < c.shown.boxes.size(); ++i) c.shown.boxes[i] = form.boxes[i].value_or("");
    return c;
}

// What the window's line, the statement, the copy and a screen reader say of
// the hints, each tested beside the rest of its unit: a calculation with two.
class HintTexts : public ::testing::Test {
protected:
    const Calculated c =
        calculated({{InputField::BoilerMaintenance, "1.800"}, {InputField::OilHeatingValue, "10"}});
    const std::vector<presentation::Hint> found = presentation::hints(c.outcome, c.q, c.shown);
    static constexpr std::string_view maintenance_note =
        "Attenzione: in «Manutenzione caldaia», «1.800» è letto come 1,8: per milleottocento scrivere 1800.";
};

}  // namespace vultero::testing
