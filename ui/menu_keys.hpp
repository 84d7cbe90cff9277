#pragma once

class QWidget;

namespace vultero::ui {

// Shift+F10 and the Menu key open the menu of the control that has the
// keyboard in `window`, as a right click on it would: a field's own menu,
// the window's menu on the button or the window, a table's menu at its
// current cell. Qt maps only the Menu key, and not over every control.
void install_menu_keys(QWidget* window);

}  // namespace vultero::ui
