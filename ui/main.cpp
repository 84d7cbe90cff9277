#include <QApplication>

#include "desktop_font.hpp"
#include "main_window.hpp"
#include "menu_keys.hpp"
#include "message_style.hpp"
#include "qt_translation.hpp"
#include "screen_reader_noise.hpp"
#include "startup.hpp"
#include "termination.hpp"

// The desktop entry's file name (packaging/vultero2.desktop): Wayland docks
// find the window's icon by it.
constexpr auto desktop_file_name = "vultero2";

int main(int argc, char** argv) {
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
    return QApplication::exec();
}
