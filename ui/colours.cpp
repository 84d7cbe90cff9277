/*
 * Chooses text and outline colours by their contrast with what lies around them. Apart from the
 * plain averaging in muted(), the choices rest on one ratio of luminances: a colour that reaches
 * the threshold is kept, else black or white is taken, whichever does better.
 */
#include "colours.hpp"

#include <algorithm>
#include <cmath>

namespace vultero::ui {
namespace {

// The weights add up to 1, so the result runs from 0 for black to 1 for white once each channel is
// made linear.
double luminance(const QColor& c) {
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

}  // namespace

double contrast_ratio(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readable_on(const QColor& background, const QColor& preferred) {
    constexpr double enough = 4.5;
    if (contrast_ratio(preferred, background) >= enough) return preferred;
    // One of the two is enough on any background: their ratios multiply to 21, so the larger is at
    // least 4.58.
    const QColor black(Qt::black), white(Qt::white);
    return contrast_ratio(black, background) >= contrast_ratio(white, background) ? black : white;
}

QColor warning_colour(const QColor& fill, const QColor& around) {
    constexpr double enough = 3;
    const auto least = [&](const QColor& c) {
        return std::min(contrast_ratio(c, fill), contrast_ratio(c, around));
    };
    // The order matters: the first candidate that reaches 3 against both colours is taken, even if
    // a later one would contrast more.
    for (const QColor candidate : {QColor(204, 85, 0), QColor(255, 176, 64), QColor(140, 50, 0)})
        if (least(candidate) >= enough) return candidate;
    const QColor black(Qt::black), white(Qt::white);
    return least(black) >= least(white) ? black : white;
}

QColor muted(const QColor& text, const QColor& background) {
    return QColor::fromRgbF((text.redF() + background.redF()) / 2, (text.greenF() + background.greenF()) / 2,
                            (text.blueF() + background.blueF()) / 2);
}

QColor warning_red(const QColor& background) {
    const QColor deep(176, 0, 32), light(255, 138, 128);
    return readable_on(background,
                       contrast_ratio(deep, background) >= contrast_ratio(light, background) ? deep : light);
}

}  // namespace vultero::ui
