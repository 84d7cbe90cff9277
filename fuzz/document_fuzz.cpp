// Reads the input as a document's file, through Qt's JSON. Whatever it
// holds, the reader gives a document or names what is wrong, and its message
// can be worded; a document it gives is written again and must read back as
// the same document, and write the same bytes again.
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <variant>

#include "document_json.hpp"
#include "document_messages.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray json =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    auto read = vultero::ui::document_from_json(json);
    if (const auto* problem = std::get_if<vultero::presentation::DocumentProblem>(&read)) {
        if (vultero::presentation::open_failed({"x.vultero2", *problem}).empty()) std::abort();
        return 0;
    }
    const auto& document = std::get<vultero::presentation::JobDocument>(read);
    const QByteArray written = vultero::ui::document_json(document);
    const auto again = vultero::ui::document_from_json(written);
    const auto* back = std::get_if<vultero::presentation::JobDocument>(&again);
    if (!back || !(*back == document)) std::abort();
    // Written again, the same bytes: the layout depends on the document alone.
    if (vultero::ui::document_json(*back) != written) std::abort();
    return 0;
}
