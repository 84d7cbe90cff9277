#pragma once

#include <QString>
#include <QStringList>

namespace vultero::ui {

// What the program was asked on its command line: the window, on the sample
// or on one document; its help or version; or nothing, for arguments it
// refuses, `refusal` saying why.
struct CommandLine {
    enum class Action { Run, Help, Version, Refuse };
    Action action = Action::Run;
    QString document;  // absolute, for Run with a document
    QString refusal;
};

// `arguments` as the program got them, its own name first. Qt's options
// for the window system (-platform, -style, -session…) are let through for
// QApplication to take.
CommandLine parse_command_line(const QStringList& arguments);

// "Vultero2 1.3.0", the project's version.
QString version_text();
QString program_version();

}  // namespace vultero::ui
