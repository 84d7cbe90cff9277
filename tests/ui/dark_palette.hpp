#pragma once

#include <QColor>
#include <QPalette>

namespace vultero::testing {

// A dark theme's colours, as a desktop set to one gives them.
inline QPalette dark_palette() {
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(40, 40, 40));
    palette.setColor(QPalette::WindowText, QColor(230, 230, 230));
    palette.setColor(QPalette::Base, QColor(25, 25, 25));
    palette.setColor(QPalette::Text, QColor(230, 230, 230));
    palette.setColor(QPalette::Highlight, QColor(42, 130, 218));
    palette.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
    return palette;
}

}  // namespace vultero::testing
