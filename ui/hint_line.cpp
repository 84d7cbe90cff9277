/*
 * Picks between two texts by measuring how the first one wraps, then paints a bar beside the lines
 * of the chosen one.
 */
#include "hint_line.hpp"

#include <QFontMetricsF>
#include <QPainter>

#include "colours.hpp"

namespace vultero::ui {
namespace {

constexpr int bar_width = 3;
constexpr int bar_gap = 3;

}  // namespace

HintLine::HintLine(QWidget* parent) : CaptionLabel(QString(), Qt::AlignLeft, parent) {
    // Keeps 3 + 3 = 6 pixels at the left free of text, for the bar and its gap.
    setContentsMargins(bar_width + bar_gap, 0, 0, 0);
    hide();
}

void HintLine::show_line(const QString& names, const QString& count) {
    const QFontMetricsF metrics(font(), this);
    const auto fits = [&](const QString& text) {
        return wrap_at_blanks(text, font(), contentsRect().width(), this).size() * metrics.lineSpacing() <=
               contentsRect().height();
    };
    // Only `names` is measured; `count` is taken as it is, even if it overflows.
    setText(fits(names) ? names : count);
    setVisible(!text().isEmpty());
    update();
}

void HintLine::paintEvent(QPaintEvent* event) {
    {
        // The block ends this painter before the base class paints: a widget takes one active
        // painter at a time.
        QPainter painter(this);
        const QColor window = palette().color(QPalette::Window);
        const qreal tall = lines().size() * QFontMetricsF(font(), this).lineSpacing();
        painter.fillRect(QRectF(0, 0, bar_width, std::min<qreal>(tall, height())),
                         warning_colour(window, window));
    }
    CaptionLabel::paintEvent(event);
}

}  // namespace vultero::ui
