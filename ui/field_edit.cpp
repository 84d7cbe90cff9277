#include "field_edit.hpp"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QPainter>
#include <QTimer>
#include <QValidator>
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "accessible_factory.hpp"
#include "colours.hpp"
#include "input_checks.hpp"
#include "messages.hpp"
#include "qt_text.hpp"
#include "text_accessible.hpp"
#include "warning.hpp"

namespace vultero::ui {

bool is_control(QChar c) {
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7F && u <= 0x9F) || c == QChar::LineSeparator ||
           c == QChar::ParagraphSeparator;
}

namespace {

// What parts a sheet's cells on the clipboard: a tab between cells, a line
// break between rows.
bool parts_cells(QChar c) {
    return c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == QChar::LineSeparator ||
           c == QChar::ParagraphSeparator;
}

// The parts of `text` with something in them, between the characters that
// part cells: one for a cell copied alone, which ends with a line break.
std::vector<std::string> cells_in(const QString& text) {
    std::vector<std::string> cells;
    QString part;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !parts_cells(text.at(i))) {
            if (!is_control(text.at(i))) part += text.at(i);
            continue;
        }
        if (!part.trimmed().isEmpty()) cells.push_back(part.trimmed().toStdString());
        part.clear();
    }
    return cells;
}

// What an edit that makes `input` of the field's text `before` brings: a
// paste, a drop or a screen reader's text takes the selection's place, or
// the cursor's. The whole of `input` where it is no such edit.
QString brought(const FieldEdit::Before& before, const QString& input) {
    const qsizetype kept_after = before.text.size() - before.from - before.removed;
    const qsizetype length = input.size() - before.from - kept_after;
    if (before.from < 0 || kept_after < 0 || length < 0 || !input.startsWith(before.text.left(before.from)) ||
        !input.endsWith(before.text.right(kept_after)))
        return input;
    return input.mid(before.from, length);
}

// Takes the control characters out of what reaches the field, line breaks
// among them (a cell pasted from a spreadsheet ends with one): a NUL would
// end the text early wherever it is read as a C string. An edit that would
// leave the field longer than presentation::field_max_length, or holding
// several cells' figures run together, is refused: QLineEdit then undoes it
// whole, so the field keeps its text, and the field says why. Anything else
// stands, as nothing is checked while typing.
class PrintableAndShort : public QValidator {
public:
    explicit PrintableAndShort(FieldEdit* field) : QValidator(field), field_(field) {}

    State validate(QString& input, int& position) const override {
        if (std::any_of(input.begin(), input.end(), parts_cells)) {
            const std::vector<std::string> cells = cells_in(brought(field_->before(), input));
            if (cells.size() > 1) {
                field_->refused(qstr(presentation::several_cells_message(field_->field(), cells)));
                return Invalid;
            }
        }
        // One pass, not one removal a character: a megabyte of line breaks
        // is as quick to check as a number.
        qsizetype kept = 0;
        int cursor = position;
        for (qsizetype i = 0; i < input.size(); ++i) {
            const QChar c = input.at(i);
            if (is_control(c)) {
                if (i < position) --cursor;
                continue;
            }
            if (kept != i) input[kept] = c;
            ++kept;
        }
        if (kept > presentation::field_max_length) {
            field_->refused(qstr(presentation::too_long_message(field_->field())));
            return Invalid;
        }
        input.truncate(kept);
        position = cursor;
        return Acceptable;
    }

private:
    FieldEdit* field_;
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
        if (t == QAccessible::Value) replaceText(0, characterCount(), text);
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
    // As an edit of the user's, which the validator checks; setText() would
    // keep a text it refuses.
    void replaceText(int start, int end, const QString& text) override {
        if (edit()->isReadOnly()) return;
        edit()->setSelection(start, end - start);
        edit()->insert(text);
    }

private:
    FieldEdit* edit() const { return static_cast<FieldEdit*>(widget()); }
    QString shown() const override { return edit()->text(); }
};

}  // namespace

FieldEdit::FieldEdit(InputField field, const QString& text, QWidget* parent)
    : QLineEdit(text, parent), field_(field) {
    install_accessible<FieldEdit, FieldEditAccessible>();
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // QLineEdit's own limit would keep the start of a longer paste, a number
    // other than the one pasted; the validator refuses it whole instead.
    setMaxLength(std::numeric_limits<int>::max());
    setValidator(new PrintableAndShort(this));
    // QLineEdit has taken the selection out of its text by the time it asks
    // the validator: what it was is kept as it changes.
    const auto remember = [this] {
        before_ = {QLineEdit::text(), hasSelectedText() ? selectionStart() : cursorPosition(),
                   selectedText().size()};
    };
    remember();
    connect(this, &QLineEdit::textChanged, this, remember);
    connect(this, &QLineEdit::selectionChanged, this, remember);
    connect(this, &QLineEdit::cursorPositionChanged, this, remember);
}

void FieldEdit::refused(const QString& message) {
    // Told once QLineEdit has undone the edit: a message's own event loop
    // must not run in the middle of it.
    if (refusal_pending_) return;
    refusal_pending_ = true;
    QTimer::singleShot(0, this, [this, message] {
        refusal_pending_ = false;
        warn(this, message);
        window()->activateWindow();  // the warning had the focus
        setFocus(Qt::OtherFocusReason);
    });
}

void FieldEdit::set_hint(const QString& hint) {
    if (hint == hint_) return;
    hint_ = hint;
    setToolTip(hint);
    setAccessibleDescription(hint);
    update();
}

void FieldEdit::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    if (hint_.isEmpty()) return;
    // Over the frame, two pixels wide, clear of the text inside it.
    constexpr qreal width = 2;
    QPainter painter(this);
    painter.setPen(QPen(warning_colour(palette().color(QPalette::Base), palette().color(QPalette::Window)),
                        width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2));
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
        if (!action) {
            menu->addSeparator();
            continue;
        }
        QAction* entry = menu->addAction(action->text());
        entry->setShortcut(action->shortcut());
        entry->setEnabled(action->isEnabled());
        if (!action->isEnabled()) entry->setToolTip(action->toolTip());
        connect(entry, &QAction::triggered, action, &QAction::trigger);
    }
    menu->popup(event->globalPos());
}

}  // namespace vultero::ui
