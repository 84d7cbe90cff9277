#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sample.hpp"
#include "vultero/calculate.hpp"

namespace vultero::testing {

// A stand-in for the window that remembers every read and write in order.
class RecordingForm : public FormIo {
public:
    struct Event {
        bool write;
        int control;  // an InputField for reads, a ResultBox for writes
    };

    RecordingForm() {
        for (std::size_t i = 0; i < inputs.size(); ++i) inputs[i] = sample::text(static_cast<InputField>(i));
        events.reserve(2 * (input_field_count + result_box_count));
    }

    std::string text(InputField field) override {
        events.push_back({false, static_cast<int>(field)});
        return inputs[index(field)];
    }

    void show(ResultBox box, std::string_view text) override {
        events.push_back({true, static_cast<int>(box)});
        boxes[index(box)] = text;
    }

    void set(InputField field, std::string text) { inputs[index(field)] = std::move(text); }
    const std::optional<std::string>& box(ResultBox b) const { return boxes[index(b)]; }

    // The events as "r Text3" for a read and "w Label26" for a write, so that
    // a failed comparison reads plainly.
    std::vector<std::string> log() const {
        std::vector<std::string> out;
        for (const Event& e : events)
            out.emplace_back(e.write ? "w " + std::string(name(static_cast<ResultBox>(e.control)))
                                     : "r " + std::string(name(static_cast<InputField>(e.control))));
        return out;
    }

    std::array<std::string, input_field_count> inputs;
    std::array<std::optional<std::string>, result_box_count> boxes;
    std::vector<Event> events;

private:
    template <typename Enum>
    static std::size_t index(Enum e) {
        return static_cast<std::size_t>(e);
    }
};

// The quantities of the sample calculation, run to its end.
inline Quantities sample_building() {
    RecordingForm form;
    Quantities q;
    calculate(q, form);
    return q;
}

}  // namespace vultero::testing
