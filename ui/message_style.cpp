/*
 * Installs an application style that takes text selection away from message boxes and passes other
 * style hints through unchanged; before Qt 6.8 it does nothing.
 */
#include "message_style.hpp"

#include <QApplication>
#include <QProxyStyle>

namespace vultero::ui {

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
namespace {

class MessageStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        const int value = QProxyStyle::styleHint(hint, option, widget, data);
        if (hint != SH_MessageBox_TextInteractionFlags) return value;
        // Clears just the two selection bits, so other flags, such as clickable links, survive.
        return value & ~(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }
};

}  // namespace

void install_message_style() {
    // By name: the application deletes the style it replaces.
    QApplication::setStyle(new MessageStyle(QApplication::style()->name()));
}
#else
void install_message_style() {}
#endif

}  // namespace vultero::ui
