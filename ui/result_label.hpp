#pragma once

#include <QFont>
#include <QLabel>

#include "form_layout.hpp"

namespace vultero::ui {

// What a box draws of a number.
struct FittedNumber {
    QFont font;
    QString text;            // the number whole, or "…" and its last digits
    bool shortened = false;  // text is not the whole number
    int overhang = 0;        // how far text's ink reaches past its advance, in whole pixels
};

// `number` in `font`, or in the largest smaller pixel size of it that fits
// `width`, down to presentation::result_min_pixel_size; at that size, when even
// that is too wide, "…" and as many of the last characters as fit.
FittedNumber fit_number(const QString& number, const QFont& font, qreal width);

// A result box: a framed, filled label that shows one number, always whole
// or visibly shortened, never cut by its border (see fit_number). To screen
// readers it is a label named by its number, as any label is named by its
// text, and labelled by the caption beside it (the caption's buddy), so that
// both are read together; the text interface carries the number too. Its
// text() is always the whole number, for copying and the statement.
class ResultLabel : public QLabel {
    Q_OBJECT

public:
    ResultLabel(presentation::Background background, QWidget* parent);

    // Shows `text`; tells assistive technology when it differs from before.
    void show_result(const QString& text);

    // Fills the box from `window`, the window's palette: white, or the
    // highlighted-text colour that stands for the title bar's text (see
    // Background), with text that stays readable on it.
    void recolour(const QPalette& window);

    // Greys the number, for the reason `why` that screen readers hear as the
    // box's description; an empty reason makes it current again.
    void set_stale(const QString& why);
    bool stale() const { return !stale_.isEmpty(); }

    // Where the number is drawn, and what of it.
    QRect number_room() const;
    const FittedNumber& fitted() const { return fitted_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refit();

    presentation::Background background_;
    FittedNumber fitted_;
    QString stale_;
};

}  // namespace vultero::ui
