#include "result_label.hpp"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QtMath>

#include "accessible_factory.hpp"
#include "colours.hpp"
#include "text_accessible.hpp"

namespace vultero::ui {
namespace {

// The box as static, read-only text: its name and its text are the number.
// Qt's own label interface has no text interface, and the value it could
// carry never reaches the platform's accessibility bus.
class ResultLabelAccessible : public TextAccessible {
public:
    explicit ResultLabelAccessible(QWidget* widget) : TextAccessible(widget, QAccessible::StaticText) {}

    using TextAccessible::text;
    QString text(QAccessible::Text t) const override {
        // Without this the name would be the caption, which the labelled-by
        // relation already gives: Orca would then read the caption twice and
        // never the number.
        if (t == QAccessible::Value || t == QAccessible::Name) return shown();
        // Not the tooltip, which repeats the number.
        if (t == QAccessible::Description) return widget()->accessibleDescription();
        return TextAccessible::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = TextAccessible::state();
        s.readOnly = true;
        return s;
    }

    // Nothing in a box can be selected, and it has no cursor.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void scrollToSubstring(int, int) override {}

    // Where each character is drawn, in screen coordinates, for magnifiers
    // and braille displays that follow the text. The digits a shortened
    // number leaves out are drawn nowhere.
    QRect characterRect(int offset) const override {
        const QString number = shown();
        const FittedNumber& fitted = box()->fitted();
        const qsizetype hidden = fitted.shortened ? number.size() - (fitted.text.size() - 1) : 0;
        if (offset < hidden || offset >= number.size()) return {};
        const qsizetype at = fitted.shortened ? offset - hidden + 1 : offset;
        const QFontMetricsF metrics(fitted.font);
        const QRect room = box()->number_room();
        const qreal x = room.right() + 1 - metrics.horizontalAdvance(fitted.text) +
                        metrics.horizontalAdvance(fitted.text.left(at));
        const QRectF local(x, room.top() + (room.height() - metrics.height()) / 2,
                           metrics.horizontalAdvance(fitted.text.at(at)), metrics.height());
        return {box()->mapToGlobal(local.toRect().topLeft()), local.toRect().size()};
    }

    int offsetAtPoint(const QPoint& point) const override {
        for (int i = 0; i < characterCount(); ++i)
            if (characterRect(i).contains(point)) return i;
        return -1;
    }

private:
    const ResultLabel* box() const { return static_cast<const ResultLabel*>(widget()); }
    QString shown() const override { return box()->text(); }
};

// How far the last glyph's ink reaches past `advance`, the text's.
qreal ink_overhang(const QString& text, qreal advance, const QFontMetricsF& metrics) {
    return std::max(0.0, metrics.tightBoundingRect(text).right() - advance);
}

}  // namespace

FittedNumber fit_number(const QString& number, const QFont& font, qreal width) {
    QFont sized = font;
    // A number needs no shaping: without it the same glyphs stand at the
    // same places, measured and drawn in a third of the time.
    sized.setStyleStrategy(QFont::PreferNoShaping);
    const int largest = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    for (int pixels = largest;; --pixels) {
        sized.setPixelSize(pixels);
        const QFontMetricsF metrics(sized);
        const qreal advance = metrics.horizontalAdvance(number);
        const qreal overhang = ink_overhang(number, advance, metrics);
        if (advance + overhang <= width) return {sized, number, false, qCeil(overhang)};
        if (pixels <= presentation::result_min_pixel_size) {
            const QString shortened = metrics.elidedText(number, Qt::ElideLeft, width - overhang);
            return {sized, shortened, true,
                    qCeil(ink_overhang(shortened, metrics.horizontalAdvance(shortened), metrics))};
        }
    }
}

ResultLabel::ResultLabel(presentation::Background background, QWidget* parent)
    : QLabel(parent), background_(background) {
    install_accessible<ResultLabel, ResultLabelAccessible>();
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setIndent(presentation::result_margin_px);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setTextFormat(Qt::PlainText);
    setAutoFillBackground(true);
}

void ResultLabel::show_result(const QString& shown) {
    const QString before = text();
    if (shown == before) return;
    setText(shown);
    refit();
    // Nobody to tell: the events would be made for nothing at each calculation.
    if (!QAccessible::isActive()) return;
    QAccessibleTextUpdateEvent event(this, 0, before, shown);
    QAccessible::updateAccessibility(&event);
    QAccessibleEvent renamed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
}

QRect ResultLabel::number_room() const {
    return contentsRect().adjusted(presentation::result_margin_px, 0, -presentation::result_margin_px, 0);
}

void ResultLabel::refit() {
    fitted_ = fit_number(text(), font(), number_room().width());
    // A number drawn smaller than the window's text, or shortened, reads
    // whole and at full size in the tooltip.
    const bool reduced = fitted_.shortened || fitted_.font.pixelSize() < QFontInfo(font()).pixelSize();
    setToolTip(reduced ? text() : QString());
    update();
}

void ResultLabel::set_stale(const QString& why) {
    if (why == stale_) return;
    stale_ = why;
    setAccessibleDescription(why);
    update();
}

void ResultLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The plain box QFrame would draw, as four fills: the style's way costs
    // nearly as much as drawing the number.
    const QColor line = palette().color(QPalette::WindowText);
    const QRect r = rect();
    const int w = lineWidth();
    painter.fillRect(r.left(), r.top(), r.width(), w, line);
    painter.fillRect(r.left(), r.bottom() + 1 - w, r.width(), w, line);
    painter.fillRect(r.left(), r.top() + w, w, r.height() - 2 * w, line);
    painter.fillRect(r.right() + 1 - w, r.top() + w, w, r.height() - 2 * w, line);
    QPalette colours = palette();
    if (stale())
        colours.setColor(QPalette::WindowText,
                         muted(colours.color(QPalette::WindowText), colours.color(QPalette::Window)));
    painter.setFont(fitted_.font);
    // Right-aligned by its advance, a glyph may still reach past it.
    style()->drawItemText(&painter, number_room().adjusted(0, 0, -fitted_.overhang, 0),
                          Qt::AlignRight | Qt::AlignVCenter, colours, isEnabled(), fitted_.text,
                          foregroundRole());
}

void ResultLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    refit();
}

void ResultLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) refit();
}

void ResultLabel::recolour(const QPalette& window) {
    const QColor fill = background_ == presentation::Background::White
                            ? QColor(255, 255, 255)
                            : window.color(QPalette::Active, QPalette::HighlightedText);
    QPalette colours = window;
    colours.setColor(QPalette::Window, fill);
    // A dark theme's light text would vanish on the white boxes.
    colours.setColor(QPalette::WindowText, readable_on(fill, window.color(QPalette::WindowText)));
    setPalette(colours);
}

}  // namespace vultero::ui
