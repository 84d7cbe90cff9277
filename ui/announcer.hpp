#pragma once

#include <QWidget>

class QLabel;

namespace vultero::ui {

// Tells screen readers something that happened without taking the focus.
// It has no size, paints nothing, takes neither the focus nor the mouse, so
// the window looks and behaves the same with it.
//
// From Qt 6.8 on it sends an announcement event from its window, which
// screen readers (Orca 48 among them) speak as it comes. Qt 6.4 has no
// announcement event, and the property changes it sends for a description
// do not carry the text; there it is an accessible notification that
// becomes showing, which screen readers speak and keep in their history.
class Announcer : public QWidget {
    Q_OBJECT

public:
    explicit Announcer(QWidget* parent);

    // Says `text`, even when it is the same as last time.
    void announce(const QString& text);
    // Withdraws the last announcement, where it stays to be read again.
    void withdraw();

private:
    QLabel* text_ = nullptr;  // the notification's content, before Qt 6.8
};

}  // namespace vultero::ui
