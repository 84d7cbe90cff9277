#pragma once

#include <string_view>

namespace vultero::ui {

// Whether a message of Qt's, in `category`, only reports a screen reader's
// own doing, in the Qt versions that print it: Qt then goes on as it
// should, and the user has nothing to do.
bool is_screen_reader_noise(std::string_view category, std::string_view message);

// From now on, such messages are not printed; every other goes where it went.
void quiet_screen_reader_noise();

}  // namespace vultero::ui
