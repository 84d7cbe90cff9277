#pragma once

#include <QColor>

namespace vultero::ui {

// WCAG contrast ratio of two colours, from 1 (same) to 21 (black on white).
double contrast_ratio(const QColor& a, const QColor& b);

// `preferred` where it reads well on `background` (ratio 4.5 or more), else
// black or white, whichever contrasts more.
QColor readable_on(const QColor& background, const QColor& preferred);

// `text` halfway to `background`: text that reads as greyed on it, in a
// light theme and in a dark one.
QColor muted(const QColor& text, const QColor& background);

// The red of a warning written on `background`: a deep red on a light
// background, a light red on a dark one, each reading well (see readable_on).
QColor warning_red(const QColor& background);

// The outline of a field whose figure looks wrong: an orange that stands
// out from both `fill`, the field's, and `around`, the window's (a ratio of
// 3 or more, as a control's boundary needs), in a light theme and a dark
// one; where it does not, a lighter or a darker one, else black or white.
QColor warning_colour(const QColor& fill, const QColor& around);

}  // namespace vultero::ui
