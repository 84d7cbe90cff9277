#include "menu_keys.hpp"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

namespace vultero::ui {
namespace {

bool opens_menu(const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    return (key.key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier) ||
           (key.key() == Qt::Key_Menu && modifiers == Qt::NoModifier);
}

// Watches the application's events for one window: its keys reach the
// control that has the keyboard before any of the window's own handlers.
class MenuKeys : public QObject {
public:
    explicit MenuKeys(QWidget* window) : QObject(window), window_(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == window_ &&
            opens_menu(*static_cast<QKeyEvent*>(event))) {
            if (!static_cast<QKeyEvent*>(event)->isAutoRepeat()) open_menu();
            return true;
        }
        // The menu the window system makes of the Menu key itself (Qt 6.4 on
        // X11 sends one besides the key), which open_menu has already opened.
        if (event->type() == QEvent::ContextMenu && !watched->isWidgetType() && window_->windowHandle() &&
            watched == window_->windowHandle() &&
            static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard)
            return true;
        return false;
    }

private:
    void open_menu() {
        QWidget* target = window_->focusWidget() ? window_->focusWidget() : window_;
        if (!target->isEnabled()) return;
        // At the text cursor or the current cell, as Qt places the Menu
        // key's menu; elsewhere in the middle of the control.
        QPoint at = target->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        if (auto* area = qobject_cast<QAbstractScrollArea*>(target)) at = area->viewport()->mapTo(target, at);
        if (!target->rect().contains(at)) at = target->rect().center();
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, target->mapToGlobal(at),
                               QApplication::keyboardModifiers());
        QCoreApplication::sendEvent(target, &menu);
    }

    QWidget* window_;
};

}  // namespace

void install_menu_keys(QWidget* window) { qApp->installEventFilter(new MenuKeys(window)); }

}  // namespace vultero::ui
