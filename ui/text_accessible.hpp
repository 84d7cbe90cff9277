#pragma once

#include <QAccessibleWidget>

namespace vultero::ui {

// The accessible side of a widget that shows one plain text, `shown()`: a
// text interface over it whose attributes are one run over the whole text.
// Qt's own text interfaces, in 6.4 and 6.8 alike, report every attribute run
// as empty (from the offset to itself); Orca 43 builds a line from those runs
// one character short.
class TextAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    using QAccessibleWidget::QAccessibleWidget;

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    using QAccessibleWidget::text;
    QString text(int start, int end) const override { return shown().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(shown().size()); }

    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

protected:
    virtual QString shown() const = 0;
};

}  // namespace vultero::ui
