/*
 * Loads one translation file and installs it in the application, which owns the translator.
 */
#include "qt_translation.hpp"

#include <QCoreApplication>
#include <QTranslator>

namespace vultero::ui {

bool install_qt_translation(QCoreApplication& app, const QString& directory) {
    auto* translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_it"), directory) &&
        QCoreApplication::installTranslator(translator))
        return true;
    // Otherwise the unused translator would live as long as the application.
    delete translator;
    return false;
}

}  // namespace vultero::ui
