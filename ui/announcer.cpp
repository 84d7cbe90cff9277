#include "announcer.hpp"

#include <QAccessibleWidget>
#include <QLabel>

namespace vultero::ui {
namespace {

QAccessibleInterface* announcer_accessible(const QString& class_name, QObject* object) {
    if (class_name == QLatin1String(Announcer::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    return nullptr;
}

}  // namespace

Announcer::Announcer(QWidget* parent) : QWidget(parent), text_(new QLabel(this)) {
    static const bool factory_installed = (QAccessible::installFactory(announcer_accessible), true);
    Q_UNUSED(factory_installed);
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
