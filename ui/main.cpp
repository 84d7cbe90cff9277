#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "command_line.hpp"
#include "desktop_font.hpp"
#include "main_window.hpp"
#include "menu_keys.hpp"
#include "message_style.hpp"
#include "messages.hpp"
#include "qt_text.hpp"
#include "qt_translation.hpp"
#include "screen_reader_noise.hpp"
#include "startup.hpp"
#include "termination.hpp"

// The desktop entry's file name (packaging/vultero2.desktop): Wayland docks
// find the window's icon by it.
constexpr auto desktop_file_name = "vultero2";

namespace {

void print(std::FILE* stream, const QString& text) {
    std::fputs(text.toUtf8().constData(), stream);
    if (!text.endsWith(u'\n')) std::fputc('\n', stream);
}

}  // namespace

int main(int argc, char** argv) {
    // Help, version and refused arguments need no window system: answered
    // before Qt looks for one.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const vultero::ui::CommandLine line = vultero::ui::parse_command_line(arguments);
    switch (line.action) {
    case vultero::ui::CommandLine::Action::Help:
        print(stdout, vultero::ui::qstr(vultero::presentation::command_help));
        return 0;
    case vultero::ui::CommandLine::Action::Version: print(stdout, vultero::ui::version_text()); return 0;
    case vultero::ui::CommandLine::Action::Refuse: print(stderr, line.refusal); return 2;
    case vultero::ui::CommandLine::Action::Run: break;
    }

    vultero::ui::StartupGuard guard;
    QApplication app(argc, argv);
    guard.started();
    vultero::ui::quiet_screen_reader_noise();
    QGuiApplication::setDesktopFileName(QString::fromLatin1(desktop_file_name));
    vultero::ui::install_qt_translation(app);
    vultero::ui::install_message_style();
    vultero::ui::prefer_proportional_font();
    vultero::ui::MainWindow form;
    vultero::ui::install_menu_keys(&form);
    // A logout's SIGTERM asks about unsaved work, as closing the window does.
    vultero::ui::close_on_termination(&form);
    QApplication::setWindowIcon(form.windowIcon());
    form.show();
    // The document once the window shows, so that a message about it stands
    // over the window. Read again from Qt's arguments, which on Windows keep
    // every character of the path.
    const QString document = vultero::ui::parse_command_line(QCoreApplication::arguments()).document;
    if (!document.isEmpty())
        QTimer::singleShot(0, &form, [&form, document] { form.open_document(document); });
    return QApplication::exec();
}
