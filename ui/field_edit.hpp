#pragma once

#include <QLineEdit>

#include "vultero/calculate.hpp"

namespace vultero::ui {

// A character a field drops from whatever reaches it: a control character,
// a line break among them.
bool is_control(QChar c);

// An input field: a line edit whose text screen readers read whole.
//
// Qt's own accessible line edit, in 6.4 and 6.8 alike, gives attribute runs
// from which Orca 43 speaks "45" for "459"; this one's whole text is one run
// (TextAccessible). QLineEdit selects its whole text on Tab in its focus-in
// event, before Qt announces the focus (6.4 and 6.8 alike); here it selects it
// once the focus has been announced, so that a screen reader presents the
// field first and its selection with it, instead of the selection of a field
// it has not reached.
//
// Whatever is typed, pasted, dropped or set by a screen reader, the field
// drops control characters and refuses, with a warning, an edit that would
// make its text longer than any number needs, or that brings several cells
// of a sheet (parts between tabs or line breaks), which would join into one
// other number.
class FieldEdit : public QLineEdit {
    Q_OBJECT

public:
    FieldEdit(InputField field, const QString& text, QWidget* parent);

    // Warns with `message`, once the edit is undone, that the field refused it.
    void refused(const QString& message);
    InputField field() const { return field_; }
    // The text before the edit under way, and the part of it the edit
    // replaces: the selection, or none at the cursor.
    struct Before {
        QString text;
        qsizetype from = 0, removed = 0;
    };
    const Before& before() const { return before_; }

    // Where the character at `offset` is drawn, in this widget's coordinates.
    QRect character_rect(int offset) const;

    // Outlines the field in the warning colour and gives it `hint` as its
    // tooltip and accessible description; an empty one takes them away.
    void set_hint(const QString& hint);

    // Actions of the window that the field's own menu offers below its own;
    // a null one stands for a separator.
    void set_window_actions(const QList<QAction*>& actions) { window_actions_ = actions; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    InputField field_;
    QString hint_;
    bool refusal_pending_ = false;
    Before before_;
    QList<QAction*> window_actions_;
};

}  // namespace vultero::ui
