#pragma once

namespace vultero::ui {

// Holds what Qt prints while it connects to the window system, from creation
// until `started`. If Qt gives up meanwhile, the program prints the line of
// presentation::startup_failure instead and exits with status 1, leaving no core file; once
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
