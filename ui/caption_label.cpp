/*
 * Draws a caption wrapped at blanks by its own rule instead of QLabel's. Painting asks for the
 * lines, which are worked out on first need and kept; a new font or size drops them, and a new
 * text is noticed by comparing it with the one they came from.
 */
#include "caption_label.hpp"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

namespace vultero::ui {

// Words are added while the stretch from the line's start to the word's end fits. If "aa bb cc"
// has room for "aa bb" but no more, line_end reaches 5, then "cc" fails, "aa bb" is stored and the
// next line starts at 6. An empty text gives one empty line.
QStringList wrap_at_blanks(const QString& text, const QFont& font, qreal width, QPaintDevice* device) {
    // The text is shaped once, as one line; the width of any stretch of it is
    // then the distance between two cursor positions.
    QTextLayout layout(text, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine whole = layout.createLine();
    layout.endLayout();
    const auto x = [&](qsizetype i) { return whole.cursorToX(static_cast<int>(i)); };

    QStringList lines;
    qsizetype line_start = 0, line_end = 0;
    bool line_empty = true;
    for (qsizetype i = 0; i < text.size();) {
        qsizetype word_start = i;
        while (word_start < text.size() && text[word_start] == u' ') ++word_start;
        qsizetype word_end = word_start;
        while (word_end < text.size() && text[word_end] != u' ') ++word_end;
        i = word_end;

        if (word_start == word_end) {  // trailing blanks stay with the last line
            line_end = word_end;
        } else if (line_empty || x(word_end) - x(line_start) <= width) {
            line_end = word_end;
            line_empty = false;
        } else {
            lines << text.mid(line_start, line_end - line_start);
            line_start = word_start;
            line_end = word_end;
        }
    }
    lines << text.mid(line_start, line_end - line_start);
    return lines;
}

CaptionLabel::CaptionLabel(const QString& text, Qt::Alignment horizontal, QWidget* parent)
    : QLabel(text, parent) {
    setTextFormat(Qt::PlainText);
    setAlignment(horizontal | Qt::AlignTop);
}

QStringList CaptionLabel::lines() const {
    // The wrapping yields at least one line even for an empty text, so an empty list can only mean
    // that it was dropped or not made yet.
    if (lines_.isEmpty() || lines_of_ != text()) {
        lines_ = wrap_at_blanks(text(), font(), contentsRect().width(), const_cast<CaptionLabel*>(this));
        lines_of_ = text();
    }
    return lines_;
}

void CaptionLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) lines_.clear();
    QLabel::changeEvent(event);
}

void CaptionLabel::resizeEvent(QResizeEvent* event) {
    lines_.clear();
    QLabel::resizeEvent(event);
}

void CaptionLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    const QFontMetricsF metrics(font(), this);
    const QRectF room = contentsRect();
    qreal y = room.top();
    for (const QString& line : lines()) {
        // Each line has its own rectangle, one line spacing high, and the single-line flag keeps
        // Qt from breaking it again.
        painter.drawText(QRectF(room.left(), y, room.width(), metrics.lineSpacing()),
                         int(alignment()) | Qt::TextSingleLine, line);
        y += metrics.lineSpacing();
    }
}

}  // namespace vultero::ui
