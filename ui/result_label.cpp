#include "result_label.hpp"

#include <QFontMetrics>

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
    // and braille displays that follow the text.
    QRect characterRect(int offset) const override {
        const QString s = shown();
        if (offset < 0 || offset >= s.size()) return {};
        const QFontMetrics metrics(label()->font());
        const QRect room = text_room();
        const int x = room.right() + 1 - metrics.horizontalAdvance(s) + metrics.horizontalAdvance(s.left(offset));
        const QRect local(x, room.top() + (room.height() - metrics.height()) / 2,
                          metrics.horizontalAdvance(s.at(offset)), metrics.height());
        return {label()->mapToGlobal(local.topLeft()), local.size()};
    }

    int offsetAtPoint(const QPoint& point) const override {
        for (int i = 0; i < characterCount(); ++i)
            if (characterRect(i).contains(point)) return i;
        return -1;
    }

private:
    const QLabel* label() const { return static_cast<const QLabel*>(widget()); }
    QString shown() const override { return label()->text(); }
    // The text is right-aligned, the indent keeping it off the right border.
    QRect text_room() const { return label()->contentsRect().adjusted(0, 0, -std::max(label()->indent(), 0), 0); }
};

}  // namespace

ResultLabel::ResultLabel(layout::Background background, QWidget* parent)
    : QLabel(parent), background_(background) {
    install_accessible<ResultLabel, ResultLabelAccessible>();
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setIndent(2);  // keeps the digits off the border
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setTextFormat(Qt::PlainText);
    setAutoFillBackground(true);
}

void ResultLabel::show_result(const QString& shown) {
    const QString before = text();
    if (shown == before) return;
    setText(shown);
    QAccessibleTextUpdateEvent event(this, 0, before, shown);
    QAccessible::updateAccessibility(&event);
    QAccessibleEvent renamed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
}

void ResultLabel::recolour(const QPalette& window) {
    const QColor fill = background_ == layout::Background::White ? QColor(255, 255, 255)
                                                         : window.color(QPalette::Active, QPalette::HighlightedText);
    QPalette colours = window;
    colours.setColor(QPalette::Window, fill);
    // A dark theme's light text would vanish on the white boxes.
    colours.setColor(QPalette::WindowText, readable_on(fill, window.color(QPalette::WindowText)));
    setPalette(colours);
}

}  // namespace vultero::ui
