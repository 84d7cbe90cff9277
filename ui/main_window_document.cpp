// The main window's side of the year's work kept in a file: its entries,
// what it holds as a document, opening, saving, and the question before
// unsaved work is lost.

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QSessionManager>

#include "field_edit.hpp"
#include "job_document.hpp"
#include "job_file.hpp"
#include "main_window.hpp"
#include "messages.hpp"
#include "qt_text.hpp"
#include "split_window.hpp"
#include "warning.hpp"

namespace vultero::ui {

void MainWindow::add_document_actions() {
    job_file_ = new JobFile(this);
    // Always offered: a document keeps what was typed, whatever the boxes
    // show. Their keys work anywhere in the window, and in the split's.
    const auto document_action = [this](std::string_view text, const char* name, QKeySequence keys,
                                        auto slot) {
        auto* action = new QAction(qstr(text), this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, slot);
        addAction(action);
        return action;
    };
    open_ = document_action(presentation::open_entry, "OpenDocument", QKeySequence(Qt::CTRL | Qt::Key_O),
                            [this] { open_document(); });
    save_ = document_action(presentation::save_entry, "SaveDocument", QKeySequence(Qt::CTRL | Qt::Key_S),
                            [this] { save_document(); });
    save_as_ =
        document_action(presentation::save_as_entry, "SaveDocumentAs",
                        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] { save_document_as(); });
    window_menu_->addSeparator();
    window_menu_->addAction(open_);
    window_menu_->addAction(save_);
    window_menu_->addAction(save_as_);
#if QT_CONFIG(sessionmanager)
    // A logout through the session manager asks as closing the window does,
    // when the manager lets the program ask; cancelled, the logout stops.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        if (manager.allowsInteraction() && !may_discard()) manager.cancel();
        manager.release();
    });
#endif
}

// Code that must not create the split tests split_window_ instead of calling this.
SplitWindow* MainWindow::split_window() {
    if (!split_window_) {
        split_window_ = new SplitWindow(this);
        split_window_->set_document_actions({open_, save_, save_as_});
        // A file may have been opened or saved before the split existed, so it takes the current
        // name here; open_document() and save_to() pass on later ones.
        split_window_->set_document_name(job_file_->name());
    }
    return split_window_;
}

QWidget* MainWindow::asking() {
    if (split_window_ && QApplication::activeWindow() == split_window_) return split_window_;
    return this;
}

// While no split window exists, the heading, rule and users keep their default values.
presentation::JobDocument MainWindow::document() const {
    presentation::JobDocument document;
    for (std::size_t i = 0; i < inputs_.size(); ++i) document.fields[i] = inputs_[i]->text().toStdString();
    if (split_window_) {
        document.heading = split_window_->heading();
        document.rule = split_window_->model()->rule();
        document.users = split_window_->model()->users();
    }
    return document;
}

void MainWindow::open_document() {
    // Comes first, so that a cancelled question leaves the fields and the split as they were.
    if (!may_discard()) return;
    const QString path = job_file_->ask_open(asking());
    if (path.isEmpty()) return;
    // Checked whole before anything changes.
    auto read = read_document_file(path);
    if (const auto* failure = std::get_if<presentation::OpenFailure>(&read)) {
        warn(asking(), qstr(presentation::open_failed(*failure)));
        return;
    }
    const presentation::JobDocument& opened = std::get<presentation::JobDocument>(read);
    for (std::size_t i = 0; i < inputs_.size(); ++i) inputs_[i]->setText(qstr(opened.fields[i]));
    // Needed even when the document has no split entries: those of the work open before must be
    // replaced.
    SplitWindow* split = split_window();
    // Read before hide(), after which it would be false whatever the user had open.
    const bool split_shown = split->isVisible();
    // Its costs are those of a completed calculation: hidden until this one is.
    split->hide();
    split->set_heading(opened.heading);
    split->set_rule(opened.rule);
    split->model()->set_users(opened.users);
    // What the window holds of the file, as the window has it.
    job_file_->kept(path, document());
    split->set_document_name(job_file_->name());
    activateWindow();
    // A document whose fields do not calculate stays open as read; the split then stays hidden,
    // because the outputs are not enabled.
    calculate();
    // One entry is enough: a document with no users and a default heading, but a rule other than
    // None, still shows the split. With none of the three, it returns only if it was visible
    // before.
    const bool has_split = !opened.users.empty() || !(opened.heading == presentation::SplitHeading{}) ||
                           opened.rule != presentation::SharingRule::None;
    if (state_.outputs_enabled() && (has_split || split_shown))
        split->show_for(quantities_, shown_texts(), calculation_time());
}

bool MainWindow::save_document() {
    if (job_file_->path().isEmpty()) return save_document_as();
    // Another window or program wrote the file meanwhile: its work is not
    // overwritten unasked. (The save dialog asks before any file it replaces.)
    if (job_file_->changed_elsewhere() && !job_file_->ask_overwrite_changed(asking())) return false;
    return save_to(job_file_->path());
}

bool MainWindow::save_document_as() {
    const QString path = job_file_->ask_save(asking(), document().heading);
    // A cancelled dialog gives an empty path and counts as not saved, which also makes
    // may_discard() keep the work.
    return !path.isEmpty() && save_to(path);
}

bool MainWindow::save_to(const QString& path) {
    // The same snapshot is written and then recorded by kept(), so the record matches what went to
    // the file.
    const presentation::JobDocument now = document();
    // On failure kept() is not reached, so the window's file and its record of saved work stay as
    // they were.
    if (const auto failure = write_document_file(path, now)) {
        warn(asking(), qstr(presentation::save_failed(*failure)));
        return false;
    }
    job_file_->kept(path, now);
    if (split_window_) split_window_->set_document_name(job_file_->name());
    return true;
}

bool MainWindow::may_discard() {
    if (!job_file_->unsaved(document())) return true;
    switch (job_file_->ask_unsaved(asking())) {
    // Work without a file goes through the dialog for a new one; cancelling there stops the
    // closing or opening too.
    case JobFile::Answer::Save: return save_document();
    case JobFile::Answer::Discard: return true;
    case JobFile::Answer::Cancel: break;
    }
    return false;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (may_discard()) QWidget::closeEvent(event);
    else event->ignore();
}

}  // namespace vultero::ui
