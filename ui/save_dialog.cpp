/*
 * Finds the folder where file dialogs start and runs a save dialog that settles the final file
 * name itself. On accept, the chosen name first goes through file_of, and the replace question is
 * then asked about the resulting path.
 */
#include "save_dialog.hpp"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "messages.hpp"
#include "qt_text.hpp"
#include "warning.hpp"

namespace vultero::ui {

QString documents_folder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(folder).exists() ? folder : QDir::homePath();
}

SaveDialog::SaveDialog(QWidget* parent, const QString& title, const QString& folder, const QString& filter,
                       std::function<QString(const QString&)> file_of)
    : QFileDialog(parent, title, folder, filter), file_of_(std::move(file_of)) {
    setOption(QFileDialog::DontUseNativeDialog);
    setOption(QFileDialog::DontConfirmOverwrite);  // asked in accept()
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
}

void SaveDialog::accept() {
    // A folder typed is opened, as Qt's dialog does; a file is asked about here.
    const QStringList files = selectedFiles();
    if (files.size() == 1 && !QFileInfo(files.front()).isDir()) {
        path_ = file_of_(files.front());
        const QFileInfo info(path_);
        // A refusal returns before the base class is told, so the dialog stays open for another
        // name.
        if (!(in_the_way_ && in_the_way_(path_)) && info.exists() && !info.isDir() &&
            !ask(this, qstr(presentation::replace_question(info.fileName().toStdString())), windowTitle()))
            return;
        // QFileDialog::accept() is passed over, as it would judge the name before file_of changed
        // it.
        QDialog::accept();
        return;
    }
    QFileDialog::accept();
}

}  // namespace vultero::ui
