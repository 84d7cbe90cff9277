#include "warning.hpp"

#include <QMessageBox>
#include <QTimer>
#include <chrono>

#include "form_layout.hpp"
#include "qt_text.hpp"

namespace vultero::ui {

namespace {

// Shows `box` until it is answered, then keeps it a while: screen readers
// go on asking about a message's parts after it closes (Orca 48 does,
// hundreds of times); while it lives, Qt answers them instead of warning
// that they are gone.
int answer(QMessageBox* box) {
    // Messages quote what fields hold: "<b>" typed there stays as typed.
    box->setTextFormat(Qt::PlainText);
    const int answered = box->exec();
    QTimer::singleShot(std::chrono::seconds(10), box, &QObject::deleteLater);
    return answered;
}

}  // namespace

void warn(QWidget* parent, const QString& text) {
    answer(new QMessageBox(QMessageBox::Warning, qstr(layout::window_title), text, QMessageBox::Ok, parent));
}

bool ask(QWidget* parent, const QString& text) {
    auto* box = new QMessageBox(QMessageBox::Question, qstr(layout::window_title), text,
                                QMessageBox::Yes | QMessageBox::No, parent);
    box->setDefaultButton(QMessageBox::No);
    box->setEscapeButton(QMessageBox::No);
    return answer(box) == QMessageBox::Yes;
}

}  // namespace vultero::ui
