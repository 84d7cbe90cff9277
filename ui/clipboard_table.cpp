/*
 * Turns what was copied from another program into rows of cells, and puts a calculation on the
 * clipboard. Reading tries the HTML first, laid out by a QTextDocument, and goes on to the plain
 * text when that HTML has no table.
 */
#include "clipboard_table.hpp"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include "qt_text.hpp"

namespace vultero::ui {
namespace {

// A cell's text on one line: its paragraphs, and the bounds of any table
// nested in it, become blanks.
std::string cell_text(const QTextTableCell& cell) {
    // selectedText() gives paragraph breaks as U+2029 rather than newlines, which is why the loop
    // looks for separators.
    QTextCursor cursor = cell.firstCursorPosition();
    cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    QString text = cursor.selectedText();
    for (QChar& c : text)
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == QChar::Nbsp ||
            c == QChar(0xFDD0) || c == QChar(0xFDD1) || c == QChar::ObjectReplacementCharacter)
            c = u' ';
    return text.toStdString();
}

}  // namespace

std::optional<presentation::Cells> html_table_cells(const QString& html) {
    QTextDocument document;
    document.setHtml(html);
    // Only the frames directly under the root are looked at, so a table inside a cell is not taken
    // for the outer one, and the first table found ends the search.
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        const auto* table = qobject_cast<QTextTable*>(frame);
        if (!table) continue;
        presentation::Cells cells(static_cast<std::size_t>(table->rows()));
        for (int r = 0; r < table->rows(); ++r)
            for (int c = 0; c < table->columns(); ++c) {
                // cellAt() gives the same cell for each place a merged cell covers. One spanning
                // columns 0 and 1 gives its text and then an empty string, so later columns keep
                // their positions.
                const QTextTableCell cell = table->cellAt(r, c);
                // A merged cell's text belongs to its first place only.
                const bool first = cell.row() == r && cell.column() == c;
                cells[static_cast<std::size_t>(r)].push_back(first ? cell_text(cell) : std::string());
            }
        return cells;
    }
    return std::nullopt;
}

std::optional<presentation::Cells> clipboard_cells(const QMimeData& data) {
    if (data.hasHtml())
        if (auto cells = html_table_cells(data.html())) return cells;
    if (!data.hasText()) return std::nullopt;
    return presentation::plain_cells(data.text().toStdString());
}

void put_on_clipboard(const presentation::CalculationCopy& copy) {
    auto* data = new QMimeData;  // the clipboard takes it
    data->setText(qstr(copy.plain));
    data->setHtml(qstr(copy.html));
    QGuiApplication::clipboard()->setMimeData(data);
}

}  // namespace vultero::ui
