#include "announcer.hpp"

#include <QAccessibleWidget>
#include <QLabel>

#include "accessible_factory.hpp"

namespace vultero::ui {

Announcer::Announcer(QWidget* parent) : QWidget(parent), text_(new QLabel(this)) {
    install_accessible<Announcer, QAccessibleWidget, QAccessible::Notification>();
    setObjectName(QStringLiteral("Announcer"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    text_->setTextFormat(Qt::PlainText);
    text_->setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
    text_->setGeometry(0, 0, 0, 0);
    hide();
}

void Announcer::announce(const QString& text) {
    // Screen readers speak a notification when it starts showing.
    hide();
    text_->setText(text);
    show();
}

void Announcer::withdraw() { hide(); }

}  // namespace vultero::ui
