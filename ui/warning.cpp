#include "warning.hpp"

#include <QMessageBox>
#include <QTimer>
#include <chrono>

#include "form_layout.hpp"
#include "qt_text.hpp"

namespace vultero::ui {

namespace {

// Shows `box` until it is answered, then keeps it a while for screen readers.
QMessageBox::StandardButton answer(QMessageBox* box) {
    // Messages quote what fields hold: "<b>" typed there stays as typed.
    box->setTextFormat(Qt::PlainText);
    return exec_message(box);
}

}  // namespace

void warn(QWidget* parent, const QString& text) {
    answer(new QMessageBox(QMessageBox::Warning, qstr(presentation::window_title), text, QMessageBox::Ok,
                           parent));
}

void keep_for_screen_readers(QObject* closed) {
    QTimer::singleShot(std::chrono::seconds(10), closed, &QObject::deleteLater);
}

bool ask(QWidget* parent, const QString& text, const QString& title) {
    auto* box =
        new QMessageBox(QMessageBox::Question, title.isEmpty() ? qstr(presentation::window_title) : title,
                        text, QMessageBox::Yes | QMessageBox::No, parent);
    box->setDefaultButton(QMessageBox::No);
    box->setEscapeButton(QMessageBox::No);
    return answer(box) == QMessageBox::Yes;
}

QMessageBox::StandardButton exec_message(QMessageBox* box) {
    box->exec();
    keep_for_screen_readers(box);
    return box->standardButton(box->clickedButton());
}

}  // namespace vultero::ui
