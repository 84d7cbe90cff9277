#pragma once

#include <QAccessible>
#include <QWidget>

namespace vultero::ui {

// Qt asks this for the accessible interface of every object: for a `Widget`
// it makes an `Interface` from the widget and `args`.
template <typename Widget, typename Interface, auto... args>
QAccessibleInterface* make_accessible(const QString& class_name, QObject* object) {
    if (class_name != QLatin1String(Widget::staticMetaObject.className())) return nullptr;
    return new Interface(static_cast<QWidget*>(object), args...);
}

// Installs that factory once, when the first `Widget` is made.
template <typename Widget, typename Interface, auto... args>
void install_accessible() {
    static const bool installed =
        (QAccessible::installFactory(make_accessible<Widget, Interface, args...>), true);
    Q_UNUSED(installed);
}

}  // namespace vultero::ui
