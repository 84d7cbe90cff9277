#include "warning.hpp"

#include <QMessageBox>
#include <QTimer>
#include <chrono>

#include "form_layout.hpp"
#include "qt_text.hpp"

namespace vultero::ui {

void warn(QWidget* parent, const QString& text) {
    auto* box =
        new QMessageBox(QMessageBox::Warning, qstr(layout::window_title), text, QMessageBox::Ok, parent);
    // Warnings quote what fields hold: "<b>" typed there stays as typed.
    box->setTextFormat(Qt::PlainText);
    exec_message(box);
}

QMessageBox::StandardButton exec_message(QMessageBox* box) {
    box->exec();
    // Screen readers go on asking about a message's parts for a while after
    // it closes (Orca 48 does, hundreds of times); while it lives, Qt
    // answers them instead of warning that they are gone.
    QTimer::singleShot(std::chrono::seconds(10), box, &QObject::deleteLater);
    return box->standardButton(box->clickedButton());
}

}  // namespace vultero::ui
