/*
 * Checks that startup_failure turns a failed start's environment and Qt's own output into one
 * exact Italian line for the user. The table at the end supplies the cases, and the single
 * parameterized test compares the whole returned string, so a change of wording or a trailing
 * newline fails it.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "messages.hpp"

using vultero::presentation::startup_failure;
using vultero::presentation::StartupContext;

namespace {

// What Qt 6.4 and libwayland print on the way to giving up.
constexpr auto xcb_unreachable =
    "qt.qpa.xcb: could not connect to display :5\n"
    "qt.qpa.plugin: Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found.\n"
    "This application failed to start because no Qt platform plugin could be initialized.";
// "Could not find" means the plugin is absent, unlike "Could not load … even though it was found".
// The xcb line after it must not turn the answer into an unreachable display.
constexpr auto wayland_missing =
    "qt.qpa.plugin: Could not find the Qt platform plugin \"wayland\" in \"\"\n"
    "qt.qpa.xcb: could not connect to display \n";
constexpr auto wayland_unreachable =
    "Failed to create wl_display (No such file or directory)\n"
    "qt.qpa.plugin: Could not load the Qt platform plugin \"wayland\" in \"\" even though it was found.\n";

struct StartupCase {
    // Becomes the test's name suffix, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    // Filled by position: the X display, the Wayland display, the platform asked for, then the
    // printed text.
    StartupContext context;
    std::string line;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in StartupCase's namespace;
// otherwise a failure prints the struct's raw bytes.
void PrintTo(const StartupCase& c, std::ostream* os) { *os << c.name; }

class StartupFailure : public testing::TestWithParam<StartupCase> {};

// One line that names the cause.
TEST_P(StartupFailure, OneLine) { EXPECT_EQ(startup_failure(GetParam().context), GetParam().line); }

// In no_display the text mentions :5, but both display variables are empty, and that decides the
// message. In anything_else only the first line, "something odd", is passed on.
INSTANTIATE_TEST_SUITE_P(
    Startup, StartupFailure,
    testing::Values(
        StartupCase{"no_display",
                    {"", "", "", xcb_unreachable},
                    "vultero2: nessun display grafico su cui aprire la finestra "
                    "(DISPLAY e WAYLAND_DISPLAY non sono impostati)"},
        StartupCase{"x_display_unreachable",
                    {":5", "", "", xcb_unreachable},
                    "vultero2: impossibile raggiungere il display :5"},
        StartupCase{"wayland_display_unreachable",
                    {"", "wayland-3", "", wayland_unreachable},
                    "vultero2: impossibile raggiungere il display Wayland wayland-3"},
        StartupCase{
            "wayland_plugin_missing",
            {"", "wayland-0", "", wayland_missing},
            "vultero2: il supporto Wayland di Qt non è installato: installare il pacchetto qt6-wayland"},
        StartupCase{
            "wayland_plugin_missing_asked_for",
            {":0", "", "wayland", wayland_missing},
            "vultero2: il supporto Wayland di Qt non è installato: installare il pacchetto qt6-wayland"},
        StartupCase{
            "other_plugin_missing",
            {":0", "", "vnc2", "qt.qpa.plugin: Could not find the Qt platform plugin \"vnc2\" in \"\"\n"},
            "vultero2: il modulo di piattaforma Qt «vnc2» non è installato"},
        StartupCase{"anything_else",
                    {":0", "", "", "something odd\nand more"},
                    "vultero2: impossibile aprire la finestra: something odd"}),
    [](const testing::TestParamInfo<StartupCase>& info) { return std::string(info.param.name); });

}  // namespace
