#pragma once

#include <QObject>
#include <QString>
#include <optional>
#include <variant>

#include "job_document.hpp"

class QWidget;

namespace vultero::ui {

// The document in the file at `path`, or why it is none. Only a regular
// file is read (a pipe would hold the window for good); one larger than
// presentation::document_max_bytes is refused before it is read whole.
std::variant<presentation::JobDocument, presentation::OpenFailure> read_document_file(const QString& path);

// Writes `document` at `path` whole or not at all (QSaveFile): a file
// already there keeps its content when the writing fails. Nothing is written
// when `path` is a symbolic link, a pipe, a device or a socket, or when the
// document would be larger than read_document_file opens. Once written, the
// temporary files an interrupted save of this same file left beside it go.
std::optional<presentation::DocumentSaveFailure> write_document_file(
    const QString& path, const presentation::JobDocument& document);

// What tells a file's content changed: its size, its modification time and,
// where the system has one, its inode (a save that replaces the file makes a
// new one). Empty when there is no file.
struct FileStamp {
    qint64 size = 0;
    qint64 modified_ns = 0;
    quint64 inode = 0;
    bool operator==(const FileStamp&) const = default;
};
std::optional<FileStamp> file_stamp(const QString& path);

// The work's file: where it is, and what the window held when it was last
// opened or saved (at first the sample, and no file); the dialogs that ask
// for a file, and the question before unsaved work is lost.
class JobFile : public QObject {
    Q_OBJECT

public:
    explicit JobFile(QObject* parent = nullptr);

    const QString& path() const { return path_; }
    // The file's name, without its folder; empty before the work has a file.
    QString name() const;
    // Whether `now`, what the window holds, differs from what was kept.
    bool unsaved(const presentation::JobDocument& now) const { return !(now == kept_); }
    // The window holds `document`, as the file at `path` does now.
    void kept(const QString& path, const presentation::JobDocument& document);
    // Whether the work's file is no longer as it was kept: another program
    // (or another window) wrote it. A file gone since is no change.
    bool changed_elsewhere() const;

    // Qt's own dialogs, in Italian whatever the desktop's language; the path
    // chosen, or empty when the user cancelled. Opening starts in the
    // Documents folder; saving in the work's folder, on a name made of the
    // building and the period of `heading` where they are filled.
    QString ask_open(QWidget* parent) const;
    QString ask_save(QWidget* parent, const presentation::SplitHeading& heading) const;

    enum class Answer { Save, Discard, Cancel };
    // Qt's usual question before unsaved changes are lost.
    Answer ask_unsaved(QWidget* parent) const;
    // Whether to write over the work's file all the same, once another
    // program changed it; false keeps it as it is.
    bool ask_overwrite_changed(QWidget* parent) const;

private:
    QString path_;
    presentation::JobDocument kept_;
    std::optional<FileStamp> stamp_;
};

}  // namespace vultero::ui
