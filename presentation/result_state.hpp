#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "vultero/calculate.hpp"

namespace vultero::presentation {

// What the result boxes show against the fields: nothing yet, the fields'
// own results, results the fields have since been edited away from, or the
// remains of a calculation that stopped (the boxes it wrote are its own, the
// others an earlier one's). The main window and the split both follow it.
class ResultState {
public:
    enum class Results { None, Current, Edited, Stopped };

    // Calcola ran to its end, or stopped after writing the boxes of `written`.
    void calculated(bool completed, const std::array<bool, result_box_count>& written);
    // A field changed: whatever the boxes show is no longer its results.
    void edited();

    Results results() const { return results_; }
    // Whether box `box`, while it shows a number, is greyed as not the fields'.
    bool stale(ResultBox box) const;
    // What a greyed box says, and why copying, printing, saving and the split
    // are greyed (empty while they are not).
    std::string_view stale_reason() const;
    bool outputs_enabled() const { return results_ == Results::Current; }
    std::string_view why_disabled() const;

private:
    Results results_ = Results::None;
    std::array<bool, result_box_count> written_{};
};

}  // namespace vultero::presentation
