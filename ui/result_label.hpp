#pragma once

#include <QLabel>

#include "form_layout.hpp"

namespace vultero::ui {

// A result box: a framed, filled label that shows one number. Screen readers
// get the caption beside it as its name and the number through the text
// interface, and hear when a calculation changes the number.
class ResultLabel : public QLabel {
    Q_OBJECT

public:
    ResultLabel(Background background, const QString& caption, QWidget* parent);

    // Shows `text`; tells assistive technology when it differs from before.
    void show_result(const QString& text);

    // Fills the box from `window`, the window's palette: white or the title
    // bar's text colour, with text that stays readable on it.
    void recolour(const QPalette& window);

private:
    Background background_;
};

}  // namespace vultero::ui
