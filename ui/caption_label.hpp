#pragma once

#include <QLabel>
#include <QStringList>

class QPaintDevice;

namespace vultero::ui {

// Splits `text` into lines no wider than `width`, breaking only at blanks: a
// hyphen or a slash never ends a line, and the blanks at a break are dropped.
// A word wider than `width` stands alone on its line. Widths are measured in
// `font` on `device` (the screen when null).
QStringList wrap_at_blanks(const QString& text, const QFont& font, qreal width,
                           QPaintDevice* device = nullptr);

// A caption: plain text from the top of the label, wrapped at blanks only.
// text() stays exactly the caption, for buddies and screen readers.
class CaptionLabel : public QLabel {
    Q_OBJECT

public:
    CaptionLabel(const QString& text, Qt::Alignment horizontal, QWidget* parent);

    // The lines as drawn, at the label's current font and width.
    QStringList lines() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    mutable QStringList lines_;  // empty until first needed
    mutable QString lines_of_;   // the text they were made of
};

}  // namespace vultero::ui
