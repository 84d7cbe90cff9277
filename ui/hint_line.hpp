#pragma once

#include "caption_label.hpp"

namespace vultero::ui {

// The window's line that names the fields whose figures look wrong after a
// calculation: text in the window's own colour, wrapped at blanks, beside a
// bar in the colour of those fields' outlines.
class HintLine : public CaptionLabel {
    Q_OBJECT

public:
    explicit HintLine(QWidget* parent);

    // Shows `names`, or `count` where the names do not fit in its room;
    // hides the line when both are empty.
    void show_line(const QString& names, const QString& count);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace vultero::ui
