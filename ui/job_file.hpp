#pragma once

#include <QObject>
#include <QString>
#include <optional>
#include <variant>

#include "job_document.hpp"

class QWidget;

namespace vultero::ui {

// The document in the file at `path`, or why it is none. A file larger than
// presentation::document_max_bytes is refused before it is read whole.
std::variant<presentation::JobDocument, presentation::OpenFailure> read_document_file(const QString& path);

// Writes `document` at `path` whole or not at all (QSaveFile): a file
// already there keeps its content when the writing fails.
std::optional<presentation::DocumentSaveFailure> write_document_file(
    const QString& path, const presentation::JobDocument& document);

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
    // The window holds `document`, as the file at `path` does.
    void kept(const QString& path, const presentation::JobDocument& document);

    // Qt's own dialogs, in Italian whatever the desktop's language; the path
    // chosen, or empty when the user cancelled. Opening starts in the
    // Documents folder; saving in the work's folder, on a name made of the
    // building and the period of `heading` where they are filled.
    QString ask_open(QWidget* parent) const;
    QString ask_save(QWidget* parent, const presentation::SplitHeading& heading) const;

    enum class Answer { Save, Discard, Cancel };
    // Qt's usual question before unsaved changes are lost.
    Answer ask_unsaved(QWidget* parent) const;

private:
    QString path_;
    presentation::JobDocument kept_;
};

}  // namespace vultero::ui
