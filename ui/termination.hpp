#pragma once

class QWidget;

namespace vultero::ui {

// SIGTERM, as a logout or `kill` sends it, asks `window` to close as its
// close button does: the question before unsaved work is lost comes first,
// and cancelled it keeps the program running; with nothing unsaved the
// program ends at once. While a dialog or a question is open the signal
// waits for the user's answer to it and does nothing more. A later call
// hands the signal to another window.
void close_on_termination(QWidget* window);

}  // namespace vultero::ui
