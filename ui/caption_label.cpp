#include "caption_label.hpp"

#include <QFontMetricsF>
#include <QPainter>

namespace vultero::ui {

QStringList wrap_at_blanks(const QString& text, const QFontMetricsF& metrics, qreal width) {
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < text.size();) {
        qsizetype word_start = i;
        while (word_start < text.size() && text[word_start] == u' ') ++word_start;
        qsizetype word_end = word_start;
        while (word_end < text.size() && text[word_end] != u' ') ++word_end;
        const QString blanks = text.mid(i, word_start - i);
        const QString word = text.mid(word_start, word_end - word_start);
        i = word_end;

        if (word.isEmpty()) {  // trailing blanks stay with the last line
            line += blanks;
            break;
        }
        const QString longer = line.isEmpty() ? blanks + word : line + blanks + word;
        if (line.isEmpty() || metrics.horizontalAdvance(longer) <= width) {
            line = longer;
        } else {
            lines << line;
            line = word;
        }
    }
    if (!line.isEmpty() || lines.isEmpty()) lines << line;
    return lines;
}

CaptionLabel::CaptionLabel(const QString& text, Qt::Alignment horizontal, QWidget* parent)
    : QLabel(text, parent) {
    setTextFormat(Qt::PlainText);
    setAlignment(horizontal | Qt::AlignTop);
}

QStringList CaptionLabel::lines() const {
    return wrap_at_blanks(text(), QFontMetricsF(font(), this), contentsRect().width());
}

void CaptionLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    const QFontMetricsF metrics(font(), this);
    const QRectF room = contentsRect();
    qreal y = room.top();
    for (const QString& line : lines()) {
        painter.drawText(QRectF(room.left(), y, room.width(), metrics.lineSpacing()),
                         int(alignment()) | Qt::TextSingleLine, line);
        y += metrics.lineSpacing();
    }
}

}  // namespace vultero::ui
