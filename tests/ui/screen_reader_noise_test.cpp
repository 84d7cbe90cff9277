/*
 * Checks, message by message, which Qt log lines is_screen_reader_noise picks out as noise, given
 * their category and text. Each row of the table becomes one test, and its expected answer depends
 * on the Qt version compiled against. The rows expecting false guard against a filter that matches
 * too broadly.
 */
#include "screen_reader_noise.hpp"

#include <gtest/gtest.h>

#include <QtGlobal>

using vultero::ui::is_screen_reader_noise;

namespace {

// True for each Qt before 6.5.0. From 6.5.0 up to 6.8.0 both constants are false, so all ten rows
// then expect false.
constexpr bool qt_6_4 = QT_VERSION < QT_VERSION_CHECK(6, 5, 0);
constexpr bool qt_6_8 = QT_VERSION >= QT_VERSION_CHECK(6, 8, 0);

struct NoiseCase {
    // Ends up as the test's name suffix, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    const char* category;
    const char* message;
    // The expected answer; a version constant here means the same message must not count as noise
    // under other Qt versions.
    bool quiet;
};

class Noise : public testing::TestWithParam<NoiseCase> {};

TEST_P(Noise, OnlyWhatAScreenReaderMakesQtSayIsQuiet) {
    EXPECT_EQ(is_screen_reader_noise(GetParam().category, GetParam().message), GetParam().quiet);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, Noise,
    testing::Values(
        NoiseCase{"late_key_answer", "default",
                  "QSpiApplication::keyEventError  \"org.freedesktop.DBus.Error.NoReply\" \"Did "
                  "not receive a reply.\"",
                  qt_6_4},
        NoiseCase{"late_key_answer_come", "default",
                  "QSpiApplication::notifyKeyboardListenerCallback with no queued key called", qt_6_4},
        NoiseCase{"row_gone_from_the_save_dialog", "default",
                  "QAccessibleTable::child: Invalid index at: 0 3", qt_6_4},
        NoiseCase{"window_destroy_asked_for", "qt.accessibility.atspi",
                  "Subscription string not handled: \"Window:Destroy:\"", qt_6_8},
        NoiseCase{"table_asked_for_its_viewport", "default",
                  "WARNING QAccessibleTable::indexOfChild Fix my children... QAccessible::Client \"\"",
                  qt_6_8},
        // What the program itself may cause is still printed.
        NoiseCase{"other_subscription", "qt.accessibility.atspi",
                  "Subscription string not handled: \"Object:Foo\"", false},
        NoiseCase{"text_event_for_invalid_interface", "qt.accessibility.atspi",
                  "Received text event for invalid interface.", false},
        NoiseCase{"object_gone", "qt.accessibility.atspi",
                  "Could not find accessible on path: \"/org/a11y/atspi/accessible/2147483743\"", false},
        NoiseCase{"same_words_other_category", "qt.qpa.xcb",
                  "Subscription string not handled: \"Window:Destroy:\"", false},
        NoiseCase{"empty", "default", "", false}),
    [](const testing::TestParamInfo<NoiseCase>& info) { return std::string(info.param.name); });

}  // namespace
