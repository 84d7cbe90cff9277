#include "statement_output.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QProgressDialog>
#include <functional>
#include <utility>

#include "messages.hpp"
#include "qt_text.hpp"
#include "save_dialog.hpp"
#include "statement_page.hpp"
#include "warning.hpp"

namespace vultero::ui {
namespace {

// A page takes about a millisecond to lay out and write, printed or saved:
// fewer pages than this are done before a dialog could be read, even on a
// machine a few times slower. Past it, a split of hundreds of users would
// leave the window frozen for seconds there, with no way to stop it.
constexpr int long_work_pages = 200;

// The progress of printing or saving statements over `parent`: nothing for
// short work; for long work (more statements than long_work_pages, or a
// statement that runs past that many pages) a window-modal dialog whose bar
// counts the statements, and whose "Annulla" stops the work. The window
// repaints meanwhile.
class PageProgress {
public:
    PageProgress(QWidget* parent, std::string_view label) : parent_(parent), label_(qstr(label)) {}

    bool operator()(int done, int total) {
        if (!dialog_) {
            if (total <= long_work_pages && ++pages_ <= long_work_pages) return true;
            dialog_ = new QProgressDialog(label_, qstr(presentation::cancel_button), 0,
                                          total > long_work_pages ? total : 0, parent_);
            dialog_->setObjectName(QStringLiteral("StatementProgress"));
            dialog_->setWindowTitle(qstr(presentation::window_title));
            dialog_->setWindowModality(Qt::WindowModal);
            dialog_->setMinimumDuration(0);
            dialog_->setAutoReset(false);
            dialog_->show();
        }
        if (dialog_->maximum() > 0) dialog_->setValue(done);
        QCoreApplication::processEvents();
        return !dialog_->wasCanceled();
    }

    // Closes the dialog, before any warning of how the work ended.
    void close() {
        if (!dialog_) return;
        dialog_->hide();
        keep_for_screen_readers(std::exchange(dialog_, nullptr));
    }
    ~PageProgress() { close(); }

private:
    QWidget* parent_;
    QString label_;
    QProgressDialog* dialog_ = nullptr;
    int pages_ = 0;
};

// Stops a print job whose pages are being drawn, before they go to the
// printer. Qt's CUPS printers cannot abort: they hand the pages to the
// server as painting ends. Asked for no copies, the server refuses that job
// whole. Printing to a file leaves the pages drawn so far: `partial` is then
// that file.
void withdraw(QPrinter& printer, QString* partial) {
    if (printer.abort()) return;
    if (!printer.outputFileName().isEmpty()) {
        *partial = printer.outputFileName();
        return;
    }
    // Qt's key for the options a CUPS job is sent with, in name and value pairs.
    constexpr auto cups_options = QPrintEngine::PrintEnginePropertyKey(0xfe00);
    QPrintEngine* engine = printer.printEngine();
    // Else Qt sends the copies asked for ahead of these options, and they count.
    engine->setProperty(QPrintEngine::PPK_CopyCount, 1);
    engine->setProperty(cups_options, engine->property(cups_options).toStringList()
                                          << QStringLiteral("copies") << QStringLiteral("0"));
}

}  // namespace

void print_statements(QWidget* parent, const std::vector<presentation::Statement>& statements,
                      const QString& file_name) {
    if (!page_fonts_usable()) {
        warn(parent, qstr(presentation::no_page_font));
        return;
    }
    // The printer lives as long as its dialog, which screen readers may ask
    // about for a while after it closes.
    auto* owned = new QPrinter(QPrinter::HighResolution);
    QPrinter& printer = *owned;
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    // The page keeps its own margins, as in the PDF.
    printer.setFullPage(true);
    // The saved file's name, ".pdf" and all: print to file offers the name
    // without what follows its last point.
    printer.setDocName(file_name);
    auto* dialog = new QPrintDialog(owned, parent);
    QObject::connect(dialog, &QObject::destroyed, [owned] { delete owned; });
    dialog->setObjectName(QStringLiteral("PrintDialog"));
    const bool accepted = dialog->exec() == QDialog::Accepted;
    keep_for_screen_readers(dialog);
    if (!accepted) return;
    PageProgress progress(parent, presentation::printing_pages);
    QString partial;
    const Painted painted = paint_statements(statements, printer, [&](int done, int total) {
        if (progress(done, total)) return true;
        withdraw(printer, &partial);
        return false;
    });
    progress.close();
    if (!partial.isEmpty()) QFile::remove(partial);
    if (painted == Painted::Failed)
        warn(parent, qstr(presentation::print_failed(printer.printerName().toStdString())));
}

void export_statements(QWidget* parent, const std::vector<presentation::Statement>& statements,
                       const QString& file_name) {
    if (!page_fonts_usable()) {
        warn(parent, qstr(presentation::no_page_font));
        return;
    }
    // A name without ".pdf" gets it, even one with a point of its own, which
    // Qt's default suffix passes by ("Vultero2 2026-12-24 23.55").
    auto* dialog = new SaveDialog(
        parent, qstr(presentation::export_title), documents_folder(), qstr(presentation::pdf_files),
        [](const QString& chosen) { return qstr(presentation::pdf_file_name(chosen.toStdString())); });
    dialog->setObjectName(QStringLiteral("ExportDialog"));
    dialog->setDefaultSuffix(QStringLiteral("pdf"));
    dialog->selectFile(file_name);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    const QString path = dialog->path();
    keep_for_screen_readers(dialog);
    if (!accepted) return;
    PageProgress progress(parent, presentation::exporting_pages);
    const SaveOutcome outcome = save_statements_pdf(statements, path, std::ref(progress));
    progress.close();
    if (const auto* failure = std::get_if<presentation::SaveFailure>(&outcome))
        warn(parent, qstr(presentation::save_failed(*failure)));
}

void export_statement_files(QWidget* parent, const std::vector<StatementFile>& files) {
    if (!page_fonts_usable()) {
        warn(parent, qstr(presentation::no_page_font));
        return;
    }
    auto* dialog = new QFileDialog(parent, qstr(presentation::export_each_title), documents_folder());
    dialog->setObjectName(QStringLiteral("ExportFolderDialog"));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    const bool accepted = dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty();
    const QDir folder(accepted ? dialog->selectedFiles().constFirst() : QString());
    keep_for_screen_readers(dialog);
    if (!accepted) return;

    std::vector<std::string> names;
    for (const StatementFile& file : files) names.push_back(file.name);
    const std::vector<std::string> file_names = presentation::pdf_file_names(names);
    std::vector<std::string> there;
    for (const std::string& name : file_names)
        if (folder.exists(qstr(name))) there.push_back(name);
    if (!there.empty() && !ask(parent, qstr(presentation::replace_files_question(there, file_names.size())),
                               qstr(presentation::export_each_title)))
        return;

    PageProgress progress(parent, presentation::exporting_pages);
    std::size_t written = 0;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const QString path = folder.filePath(qstr(file_names[i]));
        const SaveOutcome outcome = save_statements_pdf(files[i].pages, path, [&](int, int) {
            return progress(static_cast<int>(i), static_cast<int>(files.size()));
        });
        if (std::holds_alternative<Saved>(outcome)) {
            ++written;
            continue;
        }
        progress.close();
        if (const auto* failure = std::get_if<presentation::SaveFailure>(&outcome))
            warn(parent, qstr(presentation::export_each_failed(written, files.size(), *failure)));
        else warn(parent, qstr(presentation::export_each_stopped(written, files.size())));
        return;
    }
}

}  // namespace vultero::ui
