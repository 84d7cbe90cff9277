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

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "document_json.hpp"
#include "document_messages.hpp"
#include "file_kind.hpp"
#include "form_layout.hpp"
#include "qt_text.hpp"
#include "save_dialog.hpp"
#include "warning.hpp"

namespace vultero::ui {
namespace {

using presentation::FileReason;

std::string native(const QString& path) { return QDir::toNativeSeparators(path).toStdString(); }

// Why a file could not be read or written, from the system's words for it.
// Qt words the system's error as qt_error_string() does for its number,
// which tells the number back on Linux whatever the language. Elsewhere
// (Windows words its errors itself) the reason is the system's own words.
FileReason reason_of(const QString& said) {
    struct Known {
        int code;
        FileReason reason;
    };
    static const Known known[] = {
        {ENOENT, FileReason::NoFolder},          {ENOTDIR, FileReason::NoFolder},
        {EACCES, FileReason::NoPermission},      {EPERM, FileReason::NoPermission},
        {EROFS, FileReason::ReadOnly},           {ENOSPC, FileReason::NoSpace},
#ifdef EDQUOT
        {EDQUOT, FileReason::NoSpace},
#endif
        {EFBIG, FileReason::FileTooLarge},       {EISDIR, FileReason::IsFolder},
        {ENAMETOOLONG, FileReason::NameTooLong}, {EIO, FileReason::DeviceError},
    };
    for (const Known& k : known)
        if (said == qt_error_string(k.code)) return k.reason;
    return FileReason::Other;
}

FileReason reason_of(const QFileDevice& file) { return reason_of(file.errorString()); }

QStringList dialog_filters() { return {qstr(presentation::document_files()), qstr(presentation::all_files)}; }

// A file Qt reads from elsewhere than the file system (its resources), or
// on a system without pipes to fear, opened through QFile.
std::optional<presentation::DocumentProblem> open_through_qt(const QString& path, QFile& file) {
    if (file_kind(path) == FileKind::Folder) return presentation::Unreadable{FileReason::IsFolder, {}};
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly))
        return presentation::Unreadable{reason_of(file), file.errorString().toStdString()};
    if (static_cast<std::uint64_t>(file.size()) > presentation::document_max_bytes)
        return presentation::TooLarge{static_cast<std::uint64_t>(file.size())};
    return std::nullopt;
}

// The file at `path` opened for reading into `file`, or why it was not.
// The link, if it is one, is followed; only a regular file opens, checked
// before it is opened and again on what was opened: a pipe put there
// meanwhile is opened without waiting for a writer, and refused.
std::optional<presentation::DocumentProblem> open_regular(const QString& path, QFile& file) {
#if defined(Q_OS_UNIX)
    if (!QFileInfo(path).isNativePath()) return open_through_qt(path, file);
    const QByteArray name = QFile::encodeName(path);
    const auto refused = [](int code) -> presentation::DocumentProblem {
        const QString said = qt_error_string(code);
        return presentation::Unreadable{reason_of(said), said.toStdString()};
    };
    const auto kind_problem = [](const struct stat& at) -> std::optional<presentation::DocumentProblem> {
        if (S_ISDIR(at.st_mode)) return presentation::Unreadable{FileReason::IsFolder, {}};
        if (!S_ISREG(at.st_mode)) return presentation::Unreadable{FileReason::NotAFile, {}};
        if (static_cast<std::uint64_t>(at.st_size) > presentation::document_max_bytes)
            return presentation::TooLarge{static_cast<std::uint64_t>(at.st_size)};
        return std::nullopt;
    };
    struct stat at {};
    if (::stat(name.constData(), &at) != 0) return refused(errno);
    if (auto problem = kind_problem(at)) return problem;
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return refused(errno);
    if (::fstat(fd, &at) != 0) {
        const int code = errno;
        ::close(fd);
        return refused(code);
    }
    if (auto problem = kind_problem(at)) {
        ::close(fd);
        return problem;
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return presentation::Unreadable{reason_of(file), file.errorString().toStdString()};
    }
    return std::nullopt;
#else
    return open_through_qt(path, file);
#endif
}

// The bytes a user's entry takes at the least, its cells all empty, with
// the comma between two.
qsizetype least_user_bytes() {
    presentation::JobDocument one;
    one.users.resize(1);
    return document_json(one).size() - document_json(presentation::JobDocument{}).size() + 1;
}

// Whether the JSON of `document` would be larger than a document may be,
// told from its count of users alone where they cannot fit whatever their
// cells: a million pasted rows are refused at once, not after writing
// them out.
bool surely_too_large(const presentation::JobDocument& document) {
    static const qsizetype least = least_user_bytes();
    return static_cast<std::uint64_t>(least) * document.users.size() > presentation::document_max_bytes;
}

// A name QSaveFile gives its temporary file beside `name`: `name`, a dot
// and six random letters. Six letters of one case, or a capital and five
// small ones, are as likely a word the user added ("Aurora.vultero2.backup")
// and are left alone.
bool temporary_name_of(const QString& candidate, const QString& name) {
    constexpr qsizetype letters = 6;
    if (candidate.size() != name.size() + 1 + letters || !candidate.startsWith(name + u'.')) return false;
    const QStringView tail = QStringView(candidate).right(letters);
    int upper = 0;
    for (const QChar c : tail) {
        if (!(c >= u'a' && c <= u'z') && !(c >= u'A' && c <= u'Z')) return false;
        upper += c.isUpper();
    }
    const bool word = upper == 0 || upper == letters || (upper == 1 && tail.front().isUpper());
    return !word;
}

// Takes away the temporary files QSaveFile left beside the document at
// `path` when the program was killed after it linked one there and before it
// renamed it over the document: only regular files of this user's, named
// after this very file, that hold a document of this program.
void remove_stray_temporaries(const QString& path) {
    const QFileInfo info(path);
    const QString name = info.fileName();
    const QDir folder = info.absoluteDir();
    for (const QString& candidate : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!temporary_name_of(candidate, name)) continue;
        const QString stray = folder.filePath(candidate);
        if (file_kind(stray) != FileKind::Regular) continue;
#if defined(Q_OS_UNIX)
        struct stat at {};
        if (::lstat(QFile::encodeName(stray).constData(), &at) != 0 || at.st_uid != ::geteuid()) continue;
#endif
        if (!std::holds_alternative<presentation::JobDocument>(read_document_file(stray))) continue;
        QFile::remove(stray);
    }
}

}  // namespace

std::optional<FileStamp> file_stamp(const QString& path) {
#if defined(Q_OS_UNIX)
    struct stat at {};
    if (::stat(QFile::encodeName(path).constData(), &at) != 0) return std::nullopt;
    return FileStamp{static_cast<qint64>(at.st_size),
                     static_cast<qint64>(at.st_mtim.tv_sec) * 1'000'000'000 + at.st_mtim.tv_nsec,
                     static_cast<quint64>(at.st_ino)};
#else
    const QFileInfo info(path);
    if (!info.exists()) return std::nullopt;
    return FileStamp{info.size(), info.lastModified().toMSecsSinceEpoch() * 1'000'000, 0};
#endif
}

std::variant<presentation::JobDocument, presentation::OpenFailure> read_document_file(const QString& path) {
    const auto failed = [&](presentation::DocumentProblem problem) {
        return presentation::OpenFailure{native(path), std::move(problem)};
    };
    QFile file;
    if (auto problem = open_regular(path, file)) return failed(std::move(*problem));
    constexpr auto most = static_cast<qint64>(presentation::document_max_bytes);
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
    const auto failed = [&](FileReason reason, std::string system_text = {}) {
        return presentation::DocumentSaveFailure{native(path), reason, std::move(system_text),
                                                 document.users.size()};
    };
    // QSaveFile writes through a link (and makes a dangling link's target):
    // the name chosen must be a file of its own, or none yet.
    switch (file_kind(path)) {
    case FileKind::Link: return failed(FileReason::IsLink);
    case FileKind::Folder: return failed(FileReason::IsFolder);
    case FileKind::Special: return failed(FileReason::NotAFile);
    case FileKind::None:
    case FileKind::Regular: break;
    }
    const QFileInfo info(path);
    // Asked first: Windows tells a missing folder in words of its own.
    if (!QFileInfo(info.absolutePath()).isDir()) return failed(FileReason::NoFolder);
    // What "Apri" would refuse is not written at all, and a file already
    // there stays as it was.
    if (surely_too_large(document)) return failed(FileReason::WorkTooLarge);
    const QByteArray json = document_json(document);
    if (static_cast<std::uint64_t>(json.size()) > presentation::document_max_bytes)
        return failed(FileReason::WorkTooLarge);
    QSaveFile file(path);
    // Unbuffered, so that every write tells what reached the file: Qt's
    // buffer takes a short write (a disk full part of the way) for a whole
    // one, and QSaveFile would then commit a file cut short.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        // QSaveFile refuses a file it may not replace in words of its own.
        if (info.exists() && !info.isWritable())
            return failed(QStorageInfo(info.absolutePath()).isReadOnly() ? FileReason::ReadOnly
                                                                         : FileReason::NoPermission);
        return failed(reason_of(file), file.errorString().toStdString());
    }
    // Unless committed, the new content is dropped and the old file stays.
    // After a short write the next one fails with the system's reason.
    for (qint64 at = 0; at < json.size();) {
        const qint64 written = file.write(json.constData() + at, json.size() - at);
        if (written <= 0) return failed(reason_of(file), file.errorString().toStdString());
        at += written;
    }
    if (!file.commit()) return failed(reason_of(file), file.errorString().toStdString());
    remove_stray_temporaries(path);
    return std::nullopt;
}

JobFile::JobFile(QObject* parent) : QObject(parent), kept_(presentation::new_document()) {}

QString JobFile::name() const { return path_.isEmpty() ? QString() : QFileInfo(path_).fileName(); }

void JobFile::kept(const QString& path, const presentation::JobDocument& document) {
    path_ = path;
    kept_ = document;
    stamp_ = file_stamp(path);
}

bool JobFile::changed_elsewhere() const {
    if (path_.isEmpty()) return false;
    const std::optional<FileStamp> now = file_stamp(path_);
    return now && now != stamp_;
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

bool JobFile::ask_overwrite_changed(QWidget* parent) const {
    auto* box = new QMessageBox(QMessageBox::Warning, qstr(presentation::window_title),
                                qstr(presentation::changed_on_disk_question(native(path_))),
                                QMessageBox::Save | QMessageBox::Cancel, parent);
    box->setObjectName(QStringLiteral("ChangedElsewhereQuestion"));
    box->setTextFormat(Qt::PlainText);
    box->button(QMessageBox::Save)->setText(qstr(presentation::overwrite_button));
    // What another program wrote is kept unless the user says otherwise.
    box->setDefaultButton(QMessageBox::Cancel);
    box->setEscapeButton(QMessageBox::Cancel);
    return exec_message(box) == QMessageBox::Save;
}

}  // namespace vultero::ui
