#pragma once

#include <QtGlobal>

namespace vultero::ui {

// Qt 6.8 prints "qt.accessibility.atspi: Received text event for invalid
// interface." for each change to a message box's text, its own boxes (a file
// dialog's question) included: a message's label has selectable text, kept
// in a text control that reports every change to accessibility, while Qt's
// accessible label has no text interface to carry it. Qt 6.4 drops those
// events silently. From Qt 6.8 on the program's style keeps message texts
// unselectable, so that their labels hold no text control; screen readers
// read them as before, by the label's name.
void install_message_style();

}  // namespace vultero::ui
