/*
 * Passes short messages to screen readers by one of two routes, chosen when it is compiled: an
 * event sent for the window, or a zero-sized widget whose label is filled and then shown.
 */
#include "announcer.hpp"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

#include "accessible_factory.hpp"

namespace vultero::ui {

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Announcer"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    install_accessible<Announcer, QAccessibleWidget, QAccessible::Notification>();
    text_ = new QLabel(this);
    text_->setTextFormat(Qt::PlainText);
    text_->setFocusPolicy(Qt::NoFocus);
    text_->setGeometry(0, 0, 0, 0);
#endif
    hide();
}

void Announcer::announce(const QString& text) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(window(), text);
    QAccessible::updateAccessibility(&event);
#else
    // Screen readers speak a notification when it starts showing.
    hide();
    // A show() on a visible widget would do nothing, so the hide() above is what lets a second
    // message, or the same one again, start showing.
    text_->setText(text);
    show();
#endif
}

void Announcer::withdraw() { hide(); }

}  // namespace vultero::ui
