#include "statement_page.hpp"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <algorithm>

#include "qt_text.hpp"

namespace vultero::ui {
namespace {

constexpr qreal margin_mm = 20;
constexpr qreal value_column_mm = 30;  // the numbers, right-aligned at the right margin

QFont page_font(qreal points, bool bold = false) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Lays the page out from top to bottom, in device units.
class PageWriter {
public:
    PageWriter(QPainter& painter, qreal dots_per_mm)
        : painter_(painter), mm_(dots_per_mm),
          area_(QRectF(0, 0, painter.device()->width(), painter.device()->height())
                    .adjusted(mm(margin_mm), mm(margin_mm), -mm(margin_mm), -mm(margin_mm))),
          y_(area_.top()) {}

    qreal mm(qreal millimetres) const { return millimetres * mm_; }

    void space(qreal millimetres) { y_ += mm(millimetres); }

    // Text across the page from `indent_mm`, wrapped at blanks; moves below it.
    void paragraph(const QString& text, const QFont& font, qreal space_after_mm, qreal indent_mm = 0) {
        painter_.setFont(font);
        const QRectF room(area_.left() + mm(indent_mm), y_, area_.width() - mm(indent_mm), area_.bottom() - y_);
        y_ += wrapped(room, text) + mm(space_after_mm);
    }

    void rule() {
        painter_.setPen(QPen(Qt::black, mm(0.2)));
        painter_.drawLine(QPointF(area_.left(), y_), QPointF(area_.right(), y_));
        y_ += mm(1.5);
    }

    // A caption on the left, wrapped if it must be, and its text on the right.
    void line(const QString& caption, const QString& text, qreal indent_mm = 0) {
        painter_.setFont(page_font(10));
        const QRectF captions(area_.left() + mm(indent_mm), y_,
                              area_.width() - mm(indent_mm) - mm(value_column_mm) - mm(5), area_.bottom() - y_);
        const qreal height = wrapped(captions, caption);
        painter_.drawText(QRectF(area_.right() - mm(value_column_mm), y_, mm(value_column_mm), height),
                          Qt::AlignRight | Qt::AlignTop, text);
        y_ += std::max(height, QFontMetricsF(painter_.font(), painter_.device()).height()) + mm(1.2);
    }

    // Horizontal bars from one zero line, each under its caption and number;
    // a dark and a light grey, outlined, tell them apart without colour.
    void bars(const std::vector<layout::StatementBar>& bars) {
        qreal largest = 0;
        for (const layout::StatementBar& bar : bars) largest = std::max(largest, bar.value);
        const QBrush fills[] = {QBrush(QColor(90, 90, 90)), QBrush(QColor(200, 200, 200))};
        const qreal top = y_;
        for (std::size_t i = 0; i < bars.size(); ++i) {
            const layout::StatementBar& bar = bars[i];
            line(qstr(bar.caption), qstr(bar.text), 2);
            const qreal length = largest > 0 ? area_.width() * bar.value / largest : 0;
            painter_.setPen(QPen(Qt::black, mm(0.2)));
            painter_.setBrush(fills[i % 2]);
            painter_.drawRect(QRectF(area_.left(), y_, length, mm(6)));
            painter_.setBrush(Qt::NoBrush);
            y_ += mm(9);
        }
        painter_.setPen(QPen(Qt::black, mm(0.4)));
        painter_.drawLine(QPointF(area_.left(), top), QPointF(area_.left(), y_ - mm(3)));
    }

    // The notes, in small type, standing on the bottom margin.
    void footer(const std::vector<std::string>& notes) {
        painter_.setFont(page_font(8));
        QString text;
        for (const std::string& note : notes) text += qstr(note) + QLatin1Char('\n');
        text.chop(1);
        const qreal height = painter_.boundingRect(area_, wrapping, text).height();
        const qreal top = std::max(y_, area_.bottom() - height);
        painter_.setPen(Qt::black);
        painter_.drawLine(QPointF(area_.left(), top - mm(2)), QPointF(area_.right(), top - mm(2)));
        wrapped(QRectF(area_.left(), top, area_.width(), height), text);
    }

private:
    static constexpr int wrapping = Qt::TextWordWrap | Qt::AlignLeft;

    // Draws `text` in black, wrapped at blanks within `room`; the height it takes.
    qreal wrapped(const QRectF& room, const QString& text) {
        painter_.setPen(Qt::black);
        QRectF used;
        painter_.drawText(room, wrapping, text, &used);
        return used.height();
    }

    QPainter& painter_;
    qreal mm_;
    QRectF area_;
    qreal y_;
};

}  // namespace

bool paint_statement(const layout::Statement& statement, QPagedPaintDevice& device) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    painter.setRenderHint(QPainter::Antialiasing);
    PageWriter page(painter, device.logicalDpiY() / 25.4);
    page.paragraph(qstr(statement.title), page_font(20, true), 1);
    page.paragraph(qstr(statement.when), page_font(11), 6);
    for (const layout::StatementSection& section : statement.sections) {
        page.paragraph(qstr(section.heading), page_font(12, true), 1);
        page.rule();
        for (const layout::StatementLine& line : section.lines)
            page.line(qstr(line.caption), qstr(line.text));
        page.space(4);
    }
    if (!statement.comparison.empty()) {
        page.space(2);
        page.bars(statement.comparison);
    }
    page.footer(statement.notes);
    return painter.end();
}

bool save_statement_pdf(const layout::Statement& statement, const QString& path, QString* error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    {
        QPdfWriter pdf(&file);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        pdf.setResolution(300);
        pdf.setTitle(qstr(statement.title + " - " + statement.when));
        pdf.setCreator(qstr(statement.title));
        if (!paint_statement(statement, pdf)) {
            file.cancelWriting();
            *error = QStringLiteral("impossibile comporre la pagina");
            return false;
        }
    }
    if (!file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

}  // namespace vultero::ui
