#pragma once

namespace vultero::ui {

// Menus, dialogs, messages and the split window are drawn in the
// application's font, which Qt takes from the desktop or, without one, from
// fontconfig's "sans-serif". On a fresh Debian holding only the package's
// fonts (fonts-liberation) that is Liberation Mono: the program then asks for
// Liberation Sans, or another proportional family. A desktop's own
// proportional font stands. The main window keeps its own font (control_font).
void prefer_proportional_font();

}  // namespace vultero::ui
