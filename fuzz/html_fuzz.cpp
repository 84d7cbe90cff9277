// Reads the input as the HTML a clipboard holds, and the pasted rows from
// its table. Whatever the spans, the table laid out is rectangular and
// within the places a paste may bring; the reading never fails otherwise.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "html_table.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Short inputs run many times a second; the length's own bound is a test's.
    if (size > 1 << 16) return 0;
    const std::string_view html(reinterpret_cast<const char*>(data), size);
    const auto names = [](std::string_view name) -> std::optional<std::string> {
        if (name == "amp") return "&";
        if (name == "nbsp") return "\xC2\xA0";
        return std::nullopt;
    };
    const auto read = vultero::presentation::html_table_cells(html, names);
    const auto* cells = std::get_if<vultero::presentation::Cells>(&read);
    if (!cells) return 0;
    if (cells->empty()) std::abort();
    const std::size_t width = cells->front().size();
    if (width == 0 || width * cells->size() > vultero::presentation::max_pasted_cells) std::abort();
    for (const auto& row : *cells)
        if (row.size() != width) std::abort();
    (void)vultero::presentation::pasted_rows(*cells, true);
    return 0;
}
