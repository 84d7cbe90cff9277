/*
 * Replaces the application font with a list of proportional families, but only when the font Qt
 * resolved it to is fixed pitch.
 */
#include "desktop_font.hpp"

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QStringList>

namespace vultero::ui {

void prefer_proportional_font() {
    QFont font = QApplication::font();
    if (!QFontInfo(font).fixedPitch()) return;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
                      QStringLiteral("Noto Sans"), QStringLiteral("FreeSans")});
    QApplication::setFont(font);
}

}  // namespace vultero::ui
