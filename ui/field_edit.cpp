#include "field_edit.hpp"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QTimer>
#include <QValidator>
#include <limits>

#include "accessible_factory.hpp"
#include "text_accessible.hpp"

namespace vultero::ui {
namespace {

// Takes the line breaks out of what reaches the field, as a cell pasted from
// a spreadsheet ends with one; anything else stands, as nothing is checked
// while typing.
class WithoutLineBreaks : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& position) const override {
        for (qsizetype i = input.size(); i-- > 0;) {
            const QChar c = input.at(i);
            if (c != u'\n' && c != u'\r' && c != QChar::LineSeparator && c != QChar::ParagraphSeparator)
                continue;
            input.remove(i, 1);
            if (i < position) --position;
        }
        return Acceptable;
    }
};

class FieldEditAccessible : public TextAccessible, public QAccessibleEditableTextInterface {
public:
    explicit FieldEditAccessible(QWidget* widget) : TextAccessible(widget, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return TextAccessible::interface_cast(type);
    }

    using TextAccessible::text;
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return edit()->text();
        return TextAccessible::text(t);
    }

    void setText(QAccessible::Text t, const QString& text) override {
        if (t == QAccessible::Value) edit()->setText(text);
        else TextAccessible::setText(t, text);
    }

    QAccessible::State state() const override {
        QAccessible::State s = TextAccessible::state();
        s.editable = !edit()->isReadOnly();
        s.readOnly = edit()->isReadOnly();
        s.selectableText = true;
        s.focusable = true;
        return s;
    }

    // The text interface, over QLineEdit's own calls.
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index != 0 || !edit()->hasSelectedText()) return;
        *start = edit()->selectionStart();
        *end = *start + edit()->selectionLength();
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0) edit()->deselect();
    }
    void setSelection(int index, int start, int end) override {
        if (index != 0) return;
        edit()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    void scrollToSubstring(int start, int) override { edit()->setCursorPosition(start); }

    QRect characterRect(int offset) const override {
        if (offset < 0 || offset >= characterCount()) return {};
        const QRect local = edit()->character_rect(offset);
        return {edit()->mapToGlobal(local.topLeft()), local.size()};
    }

    int offsetAtPoint(const QPoint& point) const override {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }

    // The editable text interface.
    void deleteText(int start, int end) override { replaceText(start, end, {}); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override {
        if (edit()->isReadOnly()) return;
        edit()->setText(edit()->text().replace(start, end - start, text));
    }

private:
    FieldEdit* edit() const { return static_cast<FieldEdit*>(widget()); }
    QString shown() const override { return edit()->text(); }
};

}  // namespace

FieldEdit::FieldEdit(const QString& text, QWidget* parent) : QLineEdit(text, parent) {
    install_accessible<FieldEdit, FieldEditAccessible>();
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setMaxLength(std::numeric_limits<int>::max());  // no limit of its own
    setValidator(new WithoutLineBreaks(this));
}

QRect FieldEdit::character_rect(int offset) const {
    // The cursor's place is QLineEdit's; the characters stand at their
    // advances from it.
    const QString shown = displayText();
    const QFontMetrics metrics(font());
    const QRect cursor = cursorRect();
    const int x = cursor.center().x() + metrics.horizontalAdvance(shown.left(offset)) -
                  metrics.horizontalAdvance(shown.left(cursorPosition()));
    return {x, cursor.top(), metrics.horizontalAdvance(shown.mid(offset, 1)), cursor.height()};
}

void FieldEdit::focusInEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason &&
        reason != Qt::ShortcutFocusReason) {
        QLineEdit::focusInEvent(event);
        return;
    }
    // QLineEdit would select everything here, before Qt announces the focus.
    QFocusEvent later(event->type(), Qt::OtherFocusReason);
    QLineEdit::focusInEvent(&later);
    QTimer::singleShot(0, this, [this] {
        if (hasFocus() && !hasSelectedText()) selectAll();
    });
}

void FieldEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setToolTipsVisible(true);
    if (!window_actions_.isEmpty()) menu->addSeparator();
    // Entries of this menu's own that stand for the window's actions: screen
    // readers keep what they learnt of an action together with the first
    // menu that showed it, and this menu is made anew each time.
    for (QAction* action : window_actions_) {
        QAction* entry = menu->addAction(action->text());
        entry->setShortcut(action->shortcut());
        entry->setEnabled(action->isEnabled());
        if (!action->isEnabled()) entry->setToolTip(action->toolTip());
        connect(entry, &QAction::triggered, action, &QAction::trigger);
    }
    menu->popup(event->globalPos());
}

}  // namespace vultero::ui
