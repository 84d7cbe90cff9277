/*
 * Tracks whether the result boxes still match the fields, from one state and a record of the boxes
 * last written. A calculation sets both, an edit changes only the state, and the queries derive
 * their answers from them.
 */
#include "result_state.hpp"

#include "messages.hpp"

namespace vultero::presentation {

void ResultState::calculated(bool completed, const std::array<bool, result_box_count>& written) {
    results_ = completed ? Results::Current : Results::Stopped;
    written_ = written;
}

void ResultState::edited() {
    // Before any calculation there is nothing to grey.
    if (results_ != Results::None) results_ = Results::Edited;
}

bool ResultState::stale(ResultBox box) const {
    // An edit makes every box stale, whatever written_ holds; a stop spares the boxes it wrote.
    return results_ == Results::Edited ||
           (results_ == Results::Stopped && !written_[static_cast<std::size_t>(box)]);
}

std::string_view ResultState::stale_reason() const {
    return results_ == Results::Edited ? stale_after_edit : stale_after_stop;
}

std::string_view ResultState::why_disabled() const {
    switch (results_) {
    case Results::None: return nothing_calculated;
    case Results::Edited: return results_edited;
    case Results::Stopped: return calculation_stopped;
    case Results::Current: break;
    }
    return {};
}

}  // namespace vultero::presentation
