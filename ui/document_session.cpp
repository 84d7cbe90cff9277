#include "document_session.hpp"

#include <QAction>
#include <QApplication>
#include <QSessionManager>
#include <QWidget>

#include "document_messages.hpp"
#include "field_edit.hpp"
#include "job_file.hpp"
#include "qt_text.hpp"
#include "split_window.hpp"
#include "warning.hpp"

namespace vultero::ui {

DocumentSession::DocumentSession(QWidget* window, const std::array<FieldEdit*, input_field_count>& fields,
                                 std::function<SplitWindow*()> split)
    : QObject(window),
      window_(window),
      fields_(fields),
      make_split_(std::move(split)),
      file_(new JobFile(this)) {
    // Always offered: a document keeps what was typed, whatever the boxes
    // show. Their keys work anywhere in the window, and in the split's.
    const auto entry = [this](std::string_view text, const char* name, QKeySequence keys, auto slot) {
        auto* action = new QAction(qstr(text), window_);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, slot);
        window_->addAction(action);
        return action;
    };
    open_ = entry(presentation::open_entry, "OpenDocument", QKeySequence(Qt::CTRL | Qt::Key_O),
                  [this] { open(); });
    save_ = entry(presentation::save_entry, "SaveDocument", QKeySequence(Qt::CTRL | Qt::Key_S),
                  [this] { save(); });
    save_as_ = entry(presentation::save_as_entry, "SaveDocumentAs",
                     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] { save_as(); });
#if QT_CONFIG(sessionmanager)
    // A logout through the session manager asks as closing the window does,
    // when the manager lets the program ask; cancelled, the logout stops.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        if (manager.allowsInteraction() && !may_discard()) manager.cancel();
        manager.release();
    });
#endif
}

void DocumentSession::attach(SplitWindow* split) {
    split_ = split;
    split_->set_document_actions(actions());
    show_name();
}

void DocumentSession::show_name() {
    if (split_) split_->set_document_name(file_->name());
}

QWidget* DocumentSession::asking() const {
    if (split_ && QApplication::activeWindow() == split_) return split_;
    return window_;
}

presentation::JobDocument DocumentSession::document() const {
    presentation::JobDocument document;
    for (std::size_t i = 0; i < fields_.size(); ++i) document.fields[i] = fields_[i]->text().toStdString();
    if (split_) {
        presentation::SplitWork work = split_->work();
        document.heading = std::move(work.heading);
        document.rule = work.rule;
        document.users = std::move(work.users);
        document.account = std::move(work.account);
    }
    return document;
}

void DocumentSession::open() {
    if (!may_discard()) return;
    const QString path = file_->ask_open(asking());
    if (!path.isEmpty()) open_path(path);
}

bool DocumentSession::open_path(const QString& path) {
    // Checked whole before anything changes.
    auto read = read_document_file(path);
    if (const auto* failure = std::get_if<presentation::OpenFailure>(&read)) {
        warn(asking(), qstr(presentation::open_failed(*failure)));
        return false;
    }
    presentation::JobDocument& in_file = std::get<presentation::JobDocument>(read);
    for (std::size_t i = 0; i < fields_.size(); ++i) fields_[i]->setText(qstr(in_file.fields[i]));
    SplitWindow* split = make_split_();
    const bool split_shown = split->isVisible();
    const bool has_split = !in_file.users.empty() || !(in_file.heading == presentation::SplitHeading{}) ||
                           in_file.rule != presentation::SharingRule::None ||
                           !(in_file.account == presentation::AccountSettings{});
    // Its costs are those of a completed calculation: hidden until this one is.
    split->hide();
    split->set_work(
        {std::move(in_file.heading), in_file.rule, std::move(in_file.users), std::move(in_file.account)});
    // What the window holds of the file, as the window has it.
    file_->kept(path, document());
    show_name();
    emit opened(has_split || split_shown);
    return true;
}

bool DocumentSession::save() {
    if (file_->path().isEmpty()) return save_as();
    // Another window or program wrote the file meanwhile: its work is not
    // overwritten unasked. (The save dialog asks before any file it replaces.)
    if (file_->changed_elsewhere() && !file_->ask_overwrite_changed(asking())) return false;
    return save_to(file_->path());
}

bool DocumentSession::save_as() {
    const QString path = file_->ask_save(asking(), document().heading);
    return !path.isEmpty() && save_to(path);
}

bool DocumentSession::save_to(const QString& path) {
    const presentation::JobDocument now = document();
    if (const auto failure = write_document_file(path, now)) {
        warn(asking(), qstr(presentation::save_failed(*failure)));
        return false;
    }
    file_->kept(path, now);
    show_name();
    return true;
}

bool DocumentSession::may_discard() {
    if (!file_->unsaved(document())) return true;
    switch (file_->ask_unsaved(asking())) {
    case JobFile::Answer::Save: return save();
    case JobFile::Answer::Discard: return true;
    case JobFile::Answer::Cancel: break;
    }
    return false;
}

}  // namespace vultero::ui
