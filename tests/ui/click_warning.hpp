#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace vultero::testing {

// Runs `action` (a click of "Calcola", say), closing any warning it raises;
// whether one was raised.
template <typename Action>
bool closing_warnings(Action action) {
    bool warned = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            warned = true;
            box->accept();
        }
    });
    poll.start();
    action();
    return warned;
}

}  // namespace vultero::testing
