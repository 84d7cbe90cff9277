// Splits the input at newlines into the twelve field texts (missing ones stay
// empty) and runs the calculation on them. Every outcome is acceptable; what
// must never happen is a crash, a sanitizer report, a box written twice or a
// box text that is not a plain number.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "vultero/calculate.hpp"

namespace {

class FuzzForm : public vultero::FormIo {
public:
    std::array<std::string, vultero::input_field_count> inputs;
    std::array<int, vultero::result_box_count> writes{};

    std::string text(vultero::InputField field) override { return inputs[static_cast<std::size_t>(field)]; }

    void show(vultero::ResultBox box, std::string_view text) override {
        if (++writes[static_cast<std::size_t>(box)] > 1) std::abort();
        if (text.empty()) std::abort();
        std::size_t i = text.front() == '-' ? 1 : 0;
        bool point = false;
        for (; i < text.size(); ++i) {
            if (text[i] == '.' && !point) point = true;
            else if (text[i] < '0' || text[i] > '9') std::abort();
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzForm form;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    for (std::string& input : form.inputs) {
        const std::size_t end = rest.find('\n');
        input = rest.substr(0, end);
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    vultero::Quantities q;
    const vultero::Outcome outcome = vultero::calculate(q, form);
    if (std::holds_alternative<vultero::Completed>(outcome))
        for (int writes : form.writes)
            if (writes != 1) std::abort();
    return 0;
}
