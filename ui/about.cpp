/*
 * Finds the guide's page on disk and hands it to the desktop, warning over the parent window when
 * there is no page or nothing opens it, and builds the box with the program's version. The short
 * open_guide supplies the running program's folder; the longer one gets its page from guide_page
 * and opens it only if one was found.
 */
#include "about.hpp"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>
#include <QWidget>

#include "command_line.hpp"
#include "messages.hpp"
#include "qt_text.hpp"
#include "warning.hpp"

namespace vultero::ui {
namespace {

// Where the package puts it, from the program's folder: bin/../share/doc/vultero2.
QString installed_page(const QString& program_folder) {
    // cleanPath folds the "..": from /usr/bin the result is
    // /usr/share/doc/vultero2/guida/index.html.
    return QDir::cleanPath(program_folder + QStringLiteral("/../share/doc/vultero2/guida/index.html"));
}

}  // namespace

QString guide_page(const QString& program_folder) {
    // The order decides: a page beside the program wins over an installed one. isFile also passes
    // over a folder of that name.
    for (const QString& page :
         {program_folder + QStringLiteral("/guida/index.html"), installed_page(program_folder)})
        if (QFileInfo(page).isFile()) return QDir::cleanPath(page);
    return {};
}

void open_guide(QWidget* parent, const QString& program_folder) {
    const QString page = guide_page(program_folder);
    if (page.isEmpty()) {
        // Two places were tried, but the message names just the installed one.
        warn(parent, qstr(presentation::guide_missing(
                         QDir::toNativeSeparators(installed_page(program_folder)).toStdString())));
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(page)))
        warn(parent, qstr(presentation::guide_not_opened(QDir::toNativeSeparators(page).toStdString())));
}

void open_guide(QWidget* parent) { open_guide(parent, QCoreApplication::applicationDirPath()); }

void show_about(QWidget* parent) {
    // As QMessageBox::about makes it, the window's icon beside the text, but
    // kept a while after it closes, as the program's other boxes are.
    auto* box = new QMessageBox(parent);
    box->setObjectName(QStringLiteral("AboutBox"));
    box->setWindowTitle(qstr(presentation::about_title));
    box->setTextFormat(Qt::PlainText);
    box->setText(qstr(presentation::about_text(program_version().toStdString())));
    box->setStandardButtons(QMessageBox::Ok);
    // Without a parent there is no window icon to borrow, so the box stays without a picture.
    if (parent) box->setIconPixmap(parent->windowIcon().pixmap(64, 64));
    exec_message(box);
}

}  // namespace vultero::ui
