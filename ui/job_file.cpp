#include "job_file.hpp"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QStorageInfo>
#include <cerrno>

#include "document_json.hpp"
#include "form_layout.hpp"
#include "messages.hpp"
#include "qt_text.hpp"
#include "save_dialog.hpp"
#include "warning.hpp"

namespace vultero::ui {
namespace {

using presentation::FileReason;

std::string native(const QString& path) { return QDir::toNativeSeparators(path).toStdString(); }

// Why a file could not be read or written. Qt words the system's error as
// qt_error_string() does for its number, which tells the number back on
// Linux whatever the language. Elsewhere (Windows words its errors itself)
// the reason is the system's own words.
FileReason reason_of(const QFileDevice& file) {
    struct Known {
        int code;
        FileReason reason;
    };
    static const Known known[] = {
        {ENOENT, FileReason::NotFound},          {ENOTDIR, FileReason::NotFound},
        {EACCES, FileReason::NoPermission},      {EPERM, FileReason::NoPermission},
        {EROFS, FileReason::ReadOnly},           {ENOSPC, FileReason::DiskFull},
#ifdef EDQUOT
        {EDQUOT, FileReason::DiskFull},
#endif
        {EFBIG, FileReason::FileTooLarge},       {EISDIR, FileReason::IsFolder},
        {ENAMETOOLONG, FileReason::NameTooLong}, {EIO, FileReason::DeviceError},
    };
    const QString said = file.errorString();
    for (const Known& k : known)
        if (said == qt_error_string(k.code)) return k.reason;
    return FileReason::Other;
}

QStringList dialog_filters() { return {qstr(presentation::document_files()), qstr(presentation::all_files)}; }

}  // namespace

std::variant<presentation::JobDocument, presentation::OpenFailure> read_document_file(const QString& path) {
    const auto failed = [&](presentation::DocumentProblem problem) {
        return presentation::OpenFailure{native(path), std::move(problem)};
    };
    if (QFileInfo(path).isDir()) return failed(presentation::Unreadable{FileReason::IsFolder, {}});
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failed(presentation::Unreadable{reason_of(file), file.errorString().toStdString()});
    constexpr auto most = static_cast<qint64>(presentation::document_max_bytes);
    if (file.size() > most) return failed(presentation::TooLarge{static_cast<std::uint64_t>(file.size())});
    // One byte past the limit at most, for a file that grows meanwhile or
    // tells no size.
    const QByteArray bytes = file.read(most + 1);
    if (file.error() != QFileDevice::NoError)
        return failed(presentation::Unreadable{reason_of(file), file.errorString().toStdString()});
    if (bytes.size() > most) return failed(presentation::TooLarge{static_cast<std::uint64_t>(bytes.size())});
    auto read = document_from_json(bytes);
    if (const auto* problem = std::get_if<presentation::DocumentProblem>(&read)) return failed(*problem);
    return std::get<presentation::JobDocument>(std::move(read));
}

std::optional<presentation::DocumentSaveFailure> write_document_file(
    const QString& path, const presentation::JobDocument& document) {
    const QFileInfo info(path);
    if (info.isDir()) return presentation::DocumentSaveFailure{native(path), FileReason::IsFolder, {}};
    // Asked first: Windows tells a missing folder in words of its own.
    if (!QFileInfo(info.absolutePath()).isDir())
        return presentation::DocumentSaveFailure{native(path), FileReason::NotFound, {}};
    const QByteArray json = document_json(document);
    QSaveFile file(path);
    // Unbuffered, so that every write tells what reached the file: Qt's
    // buffer takes a short write (a disk full part of the way) for a whole
    // one, and QSaveFile would then commit a file cut short.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        // QSaveFile refuses a file it may not replace in words of its own.
        if (info.exists() && !info.isWritable())
            return presentation::DocumentSaveFailure{native(path),
                                                     QStorageInfo(info.absolutePath()).isReadOnly()
                                                         ? FileReason::ReadOnly
                                                         : FileReason::NoPermission,
                                                     {}};
        return presentation::DocumentSaveFailure{native(path), reason_of(file),
                                                 file.errorString().toStdString()};
    }
    // Unless committed, the new content is dropped and the old file stays.
    // After a short write the next one fails with the system's reason.
    for (qint64 at = 0; at < json.size();) {
        const qint64 written = file.write(json.constData() + at, json.size() - at);
        if (written <= 0)
            return presentation::DocumentSaveFailure{native(path), reason_of(file),
                                                     file.errorString().toStdString()};
        at += written;
    }
    if (!file.commit())
        return presentation::DocumentSaveFailure{native(path), reason_of(file),
                                                 file.errorString().toStdString()};
    return std::nullopt;
}

JobFile::JobFile(QObject* parent) : QObject(parent), kept_(presentation::new_document()) {}

QString JobFile::name() const { return path_.isEmpty() ? QString() : QFileInfo(path_).fileName(); }

void JobFile::kept(const QString& path, const presentation::JobDocument& document) {
    path_ = path;
    kept_ = document;
}

QString JobFile::ask_open(QWidget* parent) const {
    // Qt's own dialog, so that it speaks Italian whatever the desktop's language.
    auto* dialog = new QFileDialog(parent, qstr(presentation::open_title), documents_folder());
    dialog->setObjectName(QStringLiteral("OpenDialog"));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilters(dialog_filters());
    const bool accepted = dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty();
    const QString path = accepted ? dialog->selectedFiles().constFirst() : QString();
    keep_for_screen_readers(dialog);
    return path;
}

QString JobFile::ask_save(QWidget* parent, const presentation::SplitHeading& heading) const {
    const bool named = !heading.building.empty() || !heading.period.empty();
    const QString folder = path_.isEmpty() ? documents_folder() : QFileInfo(path_).absolutePath();
    const QString proposed =
        named || path_.isEmpty()
            ? qstr(presentation::document_file_name(heading, presentation::untitled_document))
            : name();
    auto* dialog = new SaveDialog(parent, qstr(presentation::save_as_title), folder, {},
                                  [](const QString& chosen) { return chosen; });
    dialog->setObjectName(QStringLiteral("SaveDialog"));
    dialog->setNameFilters(dialog_filters());
    dialog->setDefaultSuffix(qstr(presentation::document_suffix));
    dialog->selectFile(proposed);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    const QString path = accepted ? dialog->path() : QString();
    keep_for_screen_readers(dialog);
    return path;
}

JobFile::Answer JobFile::ask_unsaved(QWidget* parent) const {
    const QString document = path_.isEmpty() ? qstr(presentation::untitled_document) : name();
    auto* box = new QMessageBox(QMessageBox::Warning, qstr(presentation::window_title),
                                qstr(presentation::unsaved_question(document.toStdString())),
                                QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box->setObjectName(QStringLiteral("UnsavedQuestion"));
    // The file's name is the user's: "<b>" in it stays as written.
    box->setTextFormat(Qt::PlainText);
    box->setInformativeText(qstr(presentation::unsaved_detail));
    box->button(QMessageBox::Discard)->setText(qstr(presentation::dont_save_button));
    box->setDefaultButton(QMessageBox::Save);
    box->setEscapeButton(QMessageBox::Cancel);
    switch (exec_message(box)) {
    case QMessageBox::Save: return Answer::Save;
    case QMessageBox::Discard: return Answer::Discard;
    default: return Answer::Cancel;
    }
}

}  // namespace vultero::ui
