#include "statement_output.hpp"

#include <QDir>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>

#include "messages.hpp"
#include "qt_text.hpp"
#include "statement_page.hpp"
#include "warning.hpp"

namespace vultero::ui {

void print_statements(QWidget* parent, const std::vector<layout::Statement>& statements,
                      const QString& file_name) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    // The page keeps its own margins, as in the PDF.
    printer.setFullPage(true);
    // The saved file's name, ".pdf" and all: print to file offers the name
    // without what follows its last point.
    printer.setDocName(file_name);
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    if (dialog.exec() != QDialog::Accepted) return;
    if (!paint_statements(statements, printer))
        warn(parent, qstr(layout::print_failed(printer.printerName().toStdString())));
}

void export_statements(QWidget* parent, const std::vector<layout::Statement>& statements,
                       const QString& file_name) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QDir(folder).exists()) folder = QDir::homePath();
    // Qt's own dialog, so that it speaks Italian whatever the desktop's
    // language, and asks before it replaces a file.
    QFileDialog dialog(parent, qstr(layout::export_title), folder, qstr(layout::pdf_files));
    dialog.setObjectName(QStringLiteral("ExportDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(file_name);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString path = dialog.selectedFiles().constFirst();
    QString error;
    if (!save_statements_pdf(statements, path, &error))
        warn(parent,
             qstr(layout::save_failed(QDir::toNativeSeparators(path).toStdString(), error.toStdString())));
}

}  // namespace vultero::ui
