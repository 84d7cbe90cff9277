#pragma once

#include <QLabel>

#include "form_layout.hpp"

namespace vultero::ui {

// A result box: a framed, filled label that shows one number. To screen
// readers it is a label named by its number, as any label is named by its
// text, and labelled by the caption beside it (the caption's buddy), so that
// both are read together; the text interface carries the number too.
class ResultLabel : public QLabel {
    Q_OBJECT

public:
    ResultLabel(layout::Background background, QWidget* parent);

    // Shows `text`; tells assistive technology when it differs from before.
    void show_result(const QString& text);

    // Fills the box from `window`, the window's palette: white, or the
    // highlighted-text colour that stands for the title bar's text (see
    // Background), with text that stays readable on it.
    void recolour(const QPalette& window);

private:
    layout::Background background_;
};

}  // namespace vultero::ui
