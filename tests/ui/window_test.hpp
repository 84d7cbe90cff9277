#pragma once

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPalette>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>
#include <utility>

#include "main_window.hpp"

namespace vultero::testing {

// Runs `action` (a click of "Calcola", say), closing every warning it
// raises; their texts, a line each as "title|text", each marked if it would
// be drawn as anything but plain text.
template <typename Action>
QString closing_warnings(Action action) {
    QString texts;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            if (!texts.isEmpty()) texts += '\n';
            texts += box->windowTitle() + '|' + box->text();
            if (box->textFormat() != Qt::PlainText) texts += "|not plain text";
            box->accept();
        }
    });
    poll.start();
    QTimer::singleShot(5000, &poll, &QTimer::stop);
    action();
    return texts;
}

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
// The announcements a screen reader would be sent while this lives, each
// with the object it is from; screen readers count as listening meanwhile.
class Announcements {
public:
    Announcements() : was_active(QAccessible::isActive()) {
        heard().clear();
        QAccessible::setActive(true);
        platform = QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
            if (event->type() == QAccessible::Announcement)
                heard().append(
                    {event->object(), static_cast<QAccessibleAnnouncementEvent*>(event)->message()});
        });
    }
    ~Announcements() {
        QAccessible::installUpdateHandler(platform);
        QAccessible::setActive(was_active);
    }
    Announcements(const Announcements&) = delete;
    Announcements& operator=(const Announcements&) = delete;

    const QList<std::pair<QObject*, QString>>& list() const { return heard(); }

private:
    // Qt's handler is a plain function: what it hears has to be static.
    static QList<std::pair<QObject*, QString>>& heard() {
        static QList<std::pair<QObject*, QString>> announced;
        return announced;
    }
    bool was_active;
    QAccessible::UpdateHandler platform = nullptr;
};
#endif

// What the tests of the main window share: a window of its own for each
// test function, opened by the class's init() and closed by its cleanup(),
// which also gives the application back the palette it started with, and
// the ways a user finds and works its controls, by object name.
class WindowTest : public QObject {
protected:
    std::unique_ptr<ui::MainWindow> form;

    // Returns false, after a failure, when the window did not become active.
    bool open() {
        form = std::make_unique<ui::MainWindow>();
        form->show();
        return QTest::qWaitForWindowActive(form.get());
    }
    void close() {
        form.reset();
        QApplication::setPalette(started_palette);
    }

    // The control of that name in the window, or in `in`; a test cannot go
    // on without it.
    template <typename T = QWidget>
    T* control(const QString& name, QWidget* in = nullptr) {
        auto* widget = (in ? in : form.get())->findChild<T*>(name);
        if (!widget) qFatal("no control %s", qPrintable(name));
        return widget;
    }
    QString box(const QString& name) { return control<QLabel>(name)->text(); }
    static QString focused() {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }

    // Clicks "Calcola".
    void click() { QTest::mouseClick(control<QPushButton>("Command1"), Qt::LeftButton); }
    // Clicks "Calcola"; whether it warned, the warning closed.
    bool clickWarns() {
        return !closing_warnings([this] { click(); }).isEmpty();
    }

    // Puts `text` on the clipboard and pastes it with Ctrl+V over the field's whole text.
    static void pasteOver(QLineEdit* field, const QString& text) {
        QApplication::clipboard()->setText(text);
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    }

private:
    // The test object is made once the application is.
    const QPalette started_palette = QApplication::palette();
};

}  // namespace vultero::testing
