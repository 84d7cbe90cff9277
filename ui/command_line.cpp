#include "command_line.hpp"

#include <QCommandLineParser>
#include <QFileInfo>

#include "messages.hpp"
#include "qt_text.hpp"

namespace vultero::ui {

QString program_version() { return QStringLiteral(VULTERO_VERSION); }

QString version_text() { return qstr(presentation::version_line(VULTERO_VERSION)); }

CommandLine parse_command_line(const QStringList& arguments) {
    QCommandLineParser parser;
    // "-help" as "--help", and Qt's own single-dash options as they are written.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);
    // What QApplication takes out of the arguments before the program sees them.
    for (const char* name :
         {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowicon",
          "qwindowtitle", "session", "style", "stylesheet", "display", "geometry", "title", "name", "visual"})
        parser.addOption(QCommandLineOption(QString::fromLatin1(name), {}, QStringLiteral("value")));
    for (const char* name : {"reverse", "widgetcount", "nograb", "dograb", "sync"})
        parser.addOption(QCommandLineOption(QString::fromLatin1(name)));

    CommandLine line;
    const auto refuse = [&](const std::string& why) {
        line.action = CommandLine::Action::Refuse;
        line.refusal = qstr(why) + u'\n' + qstr(presentation::command_help_hint);
        return line;
    };
    if (!parser.parse(arguments)) {
        if (!parser.unknownOptionNames().isEmpty()) {
            const QString name = parser.unknownOptionNames().constFirst();
            // As it was typed: "-x" for one letter, "--name" otherwise.
            return refuse(presentation::unknown_option_message(
                ((name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name).toStdString()));
        }
        return refuse(presentation::bad_arguments_message(arguments.mid(1).join(u' ').toStdString()));
    }
    if (parser.isSet(help)) {
        line.action = CommandLine::Action::Help;
        return line;
    }
    if (parser.isSet(version)) {
        line.action = CommandLine::Action::Version;
        return line;
    }
    const QStringList documents = parser.positionalArguments();
    if (documents.size() > 1) return refuse(std::string(presentation::several_documents_message));
    // As the open dialog gives it: the document's title and "Salva" do not
    // depend on the folder the program was started in.
    if (!documents.isEmpty()) line.document = QFileInfo(documents.constFirst()).absoluteFilePath();
    return line;
}

}  // namespace vultero::ui
