#include "statement_output.hpp"

#include <QtPrintSupport/qtprintsupportglobal.h>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QUrl>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>

#if QT_CONFIG(cups) && __has_include(<dlfcn.h>)
#include <dlfcn.h>
#endif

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

// What the print server said of the job Qt handed it. Qt's CUPS printer
// sends the pages with cupsPrintFile() as painting ends and drops its
// answer (Qt 6.4 to 6.8), so that a queue that refuses jobs looks like one
// that printed them. The answer stays in libcups's last error for the
// thread, read here from the libcups Qt's CUPS plugin loaded: the program
// needs no CUPS of its own to build or run.
class CupsJob {
public:
    // Asks the server about `printer` before the pages are painted: it
    // tells whether the printer is stopped, and it leaves the last error
    // to the job. No printer named, no job to follow.
    explicit CupsJob(const QString& printer) {
#if QT_CONFIG(cups) && __has_include(<dlfcn.h>)
        if (printer.isEmpty()) return;
        cups_ = dlopen("libcups.so.2", RTLD_LAZY | RTLD_NOLOAD);
        if (!cups_) return;
        last_error_ = reinterpret_cast<int (*)()>(dlsym(cups_, "cupsLastError"));
        last_error_string_ = reinterpret_cast<const char* (*)()>(dlsym(cups_, "cupsLastErrorString"));
        get_dest_ =
            reinterpret_cast<Dest* (*)(void*, const char*, const char*)>(dlsym(cups_, "cupsGetNamedDest"));
        get_option_ =
            reinterpret_cast<const char* (*)(const char*, int, void*)>(dlsym(cups_, "cupsGetOption"));
        free_dests_ = reinterpret_cast<void (*)(int, Dest*)>(dlsym(cups_, "cupsFreeDests"));
        if (!last_error_ || !last_error_string_ || !get_dest_ || !get_option_ || !free_dests_) {
            last_error_ = nullptr;
            return;
        }
        // A CUPS printer's name in Qt is "queue" or "queue/instance".
        name_ = printer.section(u'/', 0, 0).toLocal8Bit();
        instance_ = printer.section(u'/', 1).toLocal8Bit();
        ask();
#else
        Q_UNUSED(printer);
#endif
    }
    CupsJob(const CupsJob&) = delete;
    CupsJob& operator=(const CupsJob&) = delete;
    ~CupsJob() {
#if QT_CONFIG(cups) && __has_include(<dlfcn.h>)
        if (cups_) dlclose(cups_);
#endif
    }

    // Why the server refused the job, once painting has ended; none when
    // it took it, or when this is no CUPS printer.
    std::optional<std::string> refusal(std::string_view printer) {
        if (!last_error_) return std::nullopt;
        int status = last_error_();
        // IPP's client errors start at 0x0400; below are successes.
        if (status < 0x0400) return std::nullopt;
        const char* said = last_error_string_();
        const std::string words = said ? said : "";
        using presentation::PrintRefusal;
        const auto refused = [&](PrintRefusal refusal) {
            return presentation::print_refused(printer, refusal, words);
        };
        if (status == 0x0506) return refused(PrintRefusal::NotAccepting);  // server-error-not-accepting-jobs
        // CUPS 2.4 refuses a job for a queue that is gone as an internal
        // error, in the words of ENOENT: the server, asked again, tells.
        if (!ask()) status = last_error_();
        switch (status) {
        case 0x0406:                                              // client-error-not-found
        case 0x0407: return refused(PrintRefusal::NoPrinter);     // client-error-gone
        case 0x0401:                                              // client-error-forbidden
        case 0x0402:                                              // client-error-not-authenticated
        case 0x0403:                                              // client-error-not-authorized
        case 0x1000: return refused(PrintRefusal::NoPermission);  // CUPS: authentication cancelled
        case 0x0502: return refused(PrintRefusal::Unreachable);   // server-error-service-unavailable
        default: return refused(PrintRefusal::Other);
        }
    }

    // Whether the printer was stopped: a job it took waits in its queue.
    bool stopped() const { return stopped_; }

private:
    // The head of libcups's cups_dest_t, as its ABI has been since CUPS 1.1.
    struct Dest {
        char* name;
        char* instance;
        int is_default;
        int num_options;
        void* options;
    };

    // Asks the server about the printer: false when it has none of the name.
    bool ask() {
        Dest* dest =
            get_dest_(nullptr, name_.constData(), instance_.isEmpty() ? nullptr : instance_.constData());
        if (!dest) return false;
        const char* state = get_option_("printer-state", dest->num_options, dest->options);
        stopped_ = state && std::string_view(state) == "5";  // IPP's "stopped"
        free_dests_(1, dest);
        return true;
    }

    void* cups_ = nullptr;
    int (*last_error_)() = nullptr;
    const char* (*last_error_string_)() = nullptr;
    Dest* (*get_dest_)(void*, const char*, const char*) = nullptr;
    const char* (*get_option_)(const char*, int, void*) = nullptr;
    void (*free_dests_)(int, Dest*) = nullptr;
    QByteArray name_, instance_;
    bool stopped_ = false;
};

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
    // Printed to a file, the pages are saved as an export is: never
    // through a link, nor over anything else in the way.
    const QString to_file = printer.outputFileName();
    if (const auto refused = to_file.isEmpty() ? std::nullopt : refusal_at(to_file)) {
        warn(parent,
             qstr(presentation::save_failed({QDir::toNativeSeparators(to_file).toStdString(), *refused})));
        return;
    }
    // Only a job handed to a CUPS queue has the server's answer to read.
    const bool to_server =
        printer.outputFormat() == QPrinter::NativeFormat && printer.outputFileName().isEmpty();
    CupsJob job(to_server ? printer.printerName() : QString());
    PageProgress progress(parent, presentation::printing_pages);
    QString partial;
    const Painted painted = paint_statements(statements, printer, [&](int done, int total) {
        if (progress(done, total)) return true;
        withdraw(printer, &partial);
        return false;
    });
    progress.close();
    if (!partial.isEmpty()) QFile::remove(partial);
    const std::string name = printer.printerName().toStdString();
    if (painted == Painted::Failed) {
        warn(parent, qstr(presentation::print_failed(name)));
    } else if (painted == Painted::Whole) {
        if (const auto refusal = job.refusal(name)) warn(parent, qstr(*refusal));
        else if (job.stopped()) warn(parent, qstr(presentation::print_held(name)));
    }
}

QString export_statements(QWidget* parent, const std::vector<presentation::Statement>& statements,
                          const QString& file_name, const QString& folder) {
    if (!page_fonts_usable()) {
        warn(parent, qstr(presentation::no_page_font));
        return {};
    }
    // A name without ".pdf" gets it, even one with a point of its own, which
    // Qt's default suffix passes by ("Vultero2 2026-12-24 23.55").
    auto* dialog = new SaveDialog(
        parent, qstr(presentation::export_title), folder.isEmpty() ? documents_folder() : folder,
        qstr(presentation::pdf_files),
        [](const QString& chosen) { return qstr(presentation::pdf_file_name(chosen.toStdString())); });
    dialog->setObjectName(QStringLiteral("ExportDialog"));
    dialog->set_in_the_way([](const QString& path) { return refusal_at(path).has_value(); });
    dialog->setDefaultSuffix(QStringLiteral("pdf"));
    dialog->selectFile(file_name);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    const QString path = dialog->path();
    keep_for_screen_readers(dialog);
    if (!accepted) return {};
    PageProgress progress(parent, presentation::exporting_pages);
    const SaveOutcome outcome = save_statements_pdf(statements, path, std::ref(progress));
    progress.close();
    if (const auto* failure = std::get_if<presentation::SaveFailure>(&outcome))
        warn(parent, qstr(presentation::save_failed(*failure)));
    return QFileInfo(path).absolutePath();
}

QString export_statement_files(QWidget* parent, const std::vector<StatementFile>& files,
                               const QString& start) {
    if (!page_fonts_usable()) {
        warn(parent, qstr(presentation::no_page_font));
        return {};
    }
    auto* dialog = new QFileDialog(parent, qstr(presentation::export_each_title),
                                   start.isEmpty() ? documents_folder() : start);
    dialog->setObjectName(QStringLiteral("ExportFolderDialog"));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    const bool accepted = dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty();
    const QDir folder(accepted ? dialog->selectedFiles().constFirst() : QString());
    keep_for_screen_readers(dialog);
    if (!accepted) return {};
    const QString chosen = folder.absolutePath();

    std::vector<std::string> names;
    for (const StatementFile& file : files) names.push_back(file.name);
    const std::vector<std::string> file_names = presentation::pdf_file_names(names);
    // What is in the way of a file is told at the end, and never offered
    // for replacing: a link, a folder, a read-only file.
    std::vector<std::optional<presentation::FileReason>> unwritten(files.size());
    std::vector<std::string> there;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const QString path = folder.filePath(qstr(file_names[i]));
        unwritten[i] = refusal_at(path);
        if (!unwritten[i] && QFileInfo::exists(path)) there.push_back(file_names[i]);
    }
    if (!there.empty() && !ask(parent, qstr(presentation::replace_files_question(there, file_names.size())),
                               qstr(presentation::export_each_title)))
        return chosen;

    PageProgress progress(parent, presentation::exporting_pages);
    std::size_t written = 0;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (unwritten[i]) continue;
        const QString path = folder.filePath(qstr(file_names[i]));
        const SaveOutcome outcome = save_statements_pdf(files[i].pages, path, [&](int, int) {
            return progress(static_cast<int>(i), static_cast<int>(files.size()));
        });
        if (std::holds_alternative<Saved>(outcome)) {
            ++written;
        } else if (const auto* failure = std::get_if<presentation::SaveFailure>(&outcome)) {
            // One file that cannot be written leaves the others to be.
            unwritten[i] = failure->reason;
        } else {
            progress.close();
            warn(parent, qstr(presentation::export_each_stopped(written, files.size())));
            return chosen;
        }
    }
    progress.close();
    std::vector<presentation::UnwrittenFile> missing;
    for (std::size_t i = 0; i < files.size(); ++i)
        if (unwritten[i]) missing.push_back({files[i].name, file_names[i], *unwritten[i]});
    if (!missing.empty()) {
        warn(parent, qstr(presentation::export_each_failed(missing, files.size())));
        return chosen;
    }
    auto* box = new QMessageBox(
        QMessageBox::Information, qstr(presentation::window_title),
        qstr(presentation::export_each_written(written, QDir::toNativeSeparators(chosen).toStdString())),
        QMessageBox::Ok, parent);
    box->setObjectName(QStringLiteral("ExportEachWritten"));
    box->setTextFormat(Qt::PlainText);  // a folder's name is no markup
    QPushButton* open = box->addButton(qstr(presentation::open_folder_button), QMessageBox::ActionRole);
    open->setObjectName(QStringLiteral("OpenExportFolder"));
    box->setDefaultButton(QMessageBox::Ok);
    box->setEscapeButton(QMessageBox::Ok);
    exec_message(box);
    if (box->clickedButton() == open) QDesktopServices::openUrl(QUrl::fromLocalFile(chosen));
    return chosen;
}

}  // namespace vultero::ui
