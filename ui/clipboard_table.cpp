#include "clipboard_table.hpp"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTextDocumentFragment>

#include "qt_text.hpp"

namespace vultero::ui {

std::variant<presentation::Cells, presentation::NoHtmlTable, presentation::PasteRefusal> html_table_cells(
    const QString& html) {
    // Counted before the text is converted: a clipboard's HTML can be of any size.
    if (static_cast<std::size_t>(html.size()) > presentation::max_html_bytes)
        return presentation::TooMuchText{static_cast<std::size_t>(html.size()), presentation::max_html_bytes};
    const auto names = [](std::string_view name) -> std::optional<std::string> {
        const QString reference =
            u'&' + QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())) + u';';
        const QString read = QTextDocumentFragment::fromHtml(reference).toPlainText();
        if (read.isEmpty() || read == reference) return std::nullopt;
        return read.toStdString();
    };
    return presentation::html_table_cells(html.toStdString(), names);
}

std::variant<presentation::Cells, presentation::PasteRefusal> clipboard_cells(const QMimeData& data) {
    // An HTML copy too large to read leaves its plain text, as every program
    // that copies puts both on the clipboard.
    std::optional<presentation::PasteRefusal> html_refused;
    if (data.hasHtml()) {
        auto read = html_table_cells(data.html());
        if (auto* cells = std::get_if<presentation::Cells>(&read)) return std::move(*cells);
        if (auto* refusal = std::get_if<presentation::PasteRefusal>(&read)) html_refused = *refusal;
    }
    if (!data.hasText()) {
        if (html_refused) return *html_refused;
        return presentation::NoTable{};
    }
    const QString text = data.text();
    // As the HTML, measured before it is converted.
    if (static_cast<std::size_t>(text.size()) > presentation::max_plain_bytes)
        return presentation::TooMuchText{static_cast<std::size_t>(text.size()),
                                         presentation::max_plain_bytes};
    return presentation::plain_cells(text.toStdString());
}

void put_on_clipboard(const presentation::CalculationCopy& copy) {
    auto* data = new QMimeData;  // the clipboard takes it
    data->setText(qstr(copy.plain));
    data->setHtml(qstr(copy.html));
    QGuiApplication::clipboard()->setMimeData(data);
}

}  // namespace vultero::ui
