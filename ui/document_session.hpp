#pragma once

#include <QList>
#include <QObject>
#include <array>
#include <functional>

#include "job_document.hpp"

class QAction;
class QWidget;

namespace vultero::ui {

class FieldEdit;
class JobFile;
class SplitWindow;

// The year's work kept in a file, for the two windows that hold it: the
// main window its fields, the split window its heading, rule and users.
// Opening, saving, and the questions before unsaved work is lost or a file
// another program changed is written over, asked over the window the user
// is in.
class DocumentSession : public QObject {
    Q_OBJECT

public:
    // The main window, `window`, holds `fields` (filled once its controls
    // are built); `split` gives its split window, made when first needed.
    DocumentSession(QWidget* window, const std::array<FieldEdit*, input_field_count>& fields,
                    std::function<SplitWindow*()> split);

    // "Apri…", "Salva" and "Salva con nome…", their keys working anywhere
    // in the main window.
    QList<QAction*> actions() const { return {open_, save_, save_as_}; }
    // The split window, once made, holds its part of the work; it is given
    // the entries as buttons, their keys, and the file's name in its title.
    void attach(SplitWindow* split);

    // What the windows hold of the work, the fields as typed.
    presentation::JobDocument document() const;
    void open();
    // What "Apri…" does once its dialog gave `path`, without asking about
    // unsaved work; false, after its message, when the file did not open.
    bool open_path(const QString& path);
    // Saving to the work's file or to a new one; false when nothing was saved.
    bool save();
    bool save_as();
    // True when nothing unsaved is lost: there was none, the user saved it
    // or chose not to; false when the user cancelled or saving failed.
    bool may_discard();

signals:
    // A document was opened and the windows hold it: the main window
    // calculates anew, and shows the split where `split_wanted` and the
    // calculation completes.
    void opened(bool split_wanted);

private:
    QWidget* asking() const;  // the window whose entry the user chose
    bool save_to(const QString& path);
    void show_name();

    QWidget* window_;
    const std::array<FieldEdit*, input_field_count>& fields_;
    std::function<SplitWindow*()> make_split_;
    SplitWindow* split_ = nullptr;
    JobFile* file_;
    QAction* open_;
    QAction* save_;
    QAction* save_as_;
};

}  // namespace vultero::ui
