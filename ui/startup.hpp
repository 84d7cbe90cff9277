#pragma once

#include <string>
#include <string_view>

namespace vultero::ui {

// What a start that found no window system had to go on.
struct StartupContext {
    std::string_view display;          // DISPLAY
    std::string_view wayland_display;  // WAYLAND_DISPLAY
    std::string_view platform;         // QT_QPA_PLATFORM, as the user set it
    std::string_view qt_output;        // what Qt and its plugins printed meanwhile
};

// The one line, in Italian, that names why the window could not open: no
// display named, a display that cannot be reached, or a missing Wayland
// plugin. Qt itself would abort with a core dump and advise reinstalling.
std::string startup_failure(const StartupContext& context);

// Holds what Qt prints while it connects to the window system, from creation
// until `started`. If Qt gives up meanwhile, the program prints the line of
// startup_failure instead and exits with status 1, leaving no core file; once
// started, what was held goes to standard error as it would have.
class StartupGuard {
public:
    StartupGuard();
    ~StartupGuard();
    StartupGuard(const StartupGuard&) = delete;
    StartupGuard& operator=(const StartupGuard&) = delete;

    void started();
};

}  // namespace vultero::ui
