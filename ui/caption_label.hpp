#pragma once

#include <QLabel>
#include <QStringList>

class QFontMetricsF;

namespace vultero::ui {

// Splits `text` into lines no wider than `width`, breaking only at blanks: a
// hyphen or a slash never ends a line, and the blanks at a break are dropped.
// A word wider than `width` stands alone on its line.
QStringList wrap_at_blanks(const QString& text, const QFontMetricsF& metrics, qreal width);

// A caption: plain text from the top of the label, wrapped at blanks only.
// text() stays exactly the caption, for buddies and screen readers.
class CaptionLabel : public QLabel {
public:
    CaptionLabel(const QString& text, Qt::Alignment horizontal, QWidget* parent);

    QStringList lines() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace vultero::ui
