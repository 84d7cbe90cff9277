#pragma once

#include <QWidget>

class QLabel;

namespace vultero::ui {

// Tells screen readers something that happened without taking the focus:
// an accessible notification that appears each time `announce` is called.
// It has no size, paints nothing, takes neither the focus nor the mouse, so
// the window looks and behaves the same with it.
//
// Qt 6.4 has no announcement event, and the property changes it sends for a
// description do not carry the text; a notification that becomes showing is
// what screen readers (Orca among them) speak and keep in their history.
class Announcer : public QWidget {
    Q_OBJECT

public:
    explicit Announcer(QWidget* parent);

    // Says `text`, even when it is the same as last time.
    void announce(const QString& text);
    // Withdraws the last announcement.
    void withdraw();

private:
    QLabel* text_;  // read by screen readers as the notification's content
};

}  // namespace vultero::ui
