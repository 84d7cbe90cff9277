// Prints the sample the C++ tests and benchmarks share (sample.hpp) as
// JSON, for sample_check.py to hold sample.py to it: the window's client
// area in pixels, each field's caption (blanks made one) and text by control
// name, and each box's caption and result in the order the calculation
// writes the boxes.
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include "form_layout.hpp"
#include "reading_order.hpp"
#include "sample.hpp"

namespace {

std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
            out += escape;
        } else {
            out += c;
        }
    }
    return out + '"';
}

std::string caption(const vultero::presentation::ControlId& control) {
    return quoted(vultero::presentation::single_blanks(vultero::presentation::caption_of(control)));
}

}  // namespace

int main() {
    using namespace vultero;
    std::cout << "{\"client\": [" << presentation::px(presentation::client_width) << ", "
              << presentation::px(presentation::client_height) << "],\n \"fields\": {";
    for (int i = 0; i < input_field_count; ++i) {
        const auto field = static_cast<InputField>(i);
        std::cout << (i == 0 ? "\n  " : ",\n  ") << quoted(name(field)) << ": [" << caption(field) << ", "
                  << quoted(sample::text(field)) << "]";
    }
    std::cout << "},\n \"results\": [";
    for (int i = 0; i < result_box_count; ++i) {
        const auto box = static_cast<ResultBox>(i);
        std::cout << (i == 0 ? "\n  [" : ",\n  [") << caption(box) << ", " << quoted(sample::box(box)) << "]";
    }
    std::cout << "]}\n";
    return std::cout ? 0 : 1;
}
