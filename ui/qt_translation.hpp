#pragma once

#include <QLibraryInfo>
#include <QString>

class QCoreApplication;

namespace vultero::ui {

// Gives Qt's own texts (a field's context menu, the buttons of a message box)
// in Italian, like the rest of the window, whatever the system's language:
// loads Qt's Italian translation from `directory`. Without that file Qt keeps
// its English texts and this returns false.
bool install_qt_translation(QCoreApplication& app,
                            const QString& directory = QLibraryInfo::path(QLibraryInfo::TranslationsPath));

}  // namespace vultero::ui
