#include "statement_page.hpp"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QStorageInfo>
#include <algorithm>
#include <cerrno>
#include <cmath>

#include "file_kind.hpp"
#include "file_names.hpp"
#include "messages.hpp"
#include "qt_text.hpp"

namespace vultero::ui {
namespace {

constexpr qreal margin_mm = 20;
constexpr qreal gap_mm = 5;                  // between a caption and its number
constexpr qreal narrowest_captions_mm = 50;  // what a wide numbers' column leaves the captions

QFont page_font(qreal points, bool bold = false) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QFont line_font() { return page_font(10); }
QFont small_font() { return page_font(8.5); }

// What stands at the foot of every page of a statement that has a footer.
struct PageFooter {
    QString when, manager;
    int pages;
};

// Lays the pages out from top to bottom, in device units. Nothing is clipped:
// every text is given the room it needs. A dry run draws nothing and only
// counts the pages, for a footer to say how many there are.
class PageWriter {
public:
    PageWriter(QPainter& painter, const std::function<bool()>& next_page, bool dry = false,
               const PageFooter* footer = nullptr, QString running_head = {})
        : painter_(painter),
          next_page_(next_page),
          dry_(dry),
          footer_(footer),
          running_head_(std::move(running_head)),
          mm_(painter.device()->logicalDpiY() / 25.4),
          area_(QRectF(0, 0, painter.device()->width(), painter.device()->height())
                    .adjusted(mm(margin_mm), mm(margin_mm), -mm(margin_mm), -mm(margin_mm))),
          y_(area_.top()) {
        if (footer_ || dry_) area_.setBottom(area_.bottom() - mm(footer_mm));
    }

    qreal mm(qreal millimetres) const { return millimetres * mm_; }
    bool failed() const { return failed_; }
    int pages() const { return pages_; }
    // The lines of the sections after this are in small type, or not.
    void small(bool small) { small_ = small; }

    // Ends the last page: its footer.
    void finish() { page_footer(); }

    // Rows of cells: the first column's text wrapped on the left, the others
    // right-aligned in columns as wide as their widest cell; the headings,
    // bold, come back atop any further page the table runs onto; a totals
    // row, last, is bold too.
    void table(const presentation::StatementTable& table) {
        if (table.rows.empty()) return;
        const QFont font = small_font(), bold = page_font(8.5, true);
        const QFontMetricsF metrics(font, painter_.device()), heads(bold, painter_.device());
        const std::size_t count = table.headings.size();
        widths_.assign(count, 0);
        const auto is_totals = [&table](const std::vector<std::string>& row) {
            return table.totals && &row == &table.rows.back();
        };
        for (std::size_t c = 1; c < count; ++c) {
            for (const QString& word : qstr(table.headings[c]).split(u' '))
                widths_[c] = std::max(widths_[c], std::ceil(heads.horizontalAdvance(word)));
            for (const auto& row : table.rows)
                if (c < row.size())
                    widths_[c] = std::max(
                        widths_[c],
                        std::ceil((is_totals(row) ? heads : metrics).horizontalAdvance(qstr(row[c]))));
        }
        qreal numbers = 0;
        for (std::size_t c = 1; c < count; ++c) numbers += widths_[c] + mm(table_gap_mm);
        widths_[0] = std::max(area_.width() - numbers, mm(20));
        table_ = &table;
        table_headings();
        for (const auto& row : table.rows) {
            if (failed_) break;
            const QFont& type = is_totals(row) ? bold : font;
            painter_.setFont(type);
            qreal height = metrics.height();
            if (!row.empty()) height = std::max(height, height_of(widths_[0], words, qstr(row[0])));
            room_for(height + mm(1));
            cells(row, type);
            y_ += height + mm(1);
        }
        table_ = nullptr;
        space(2);
    }

    void space(qreal millimetres) { y_ += mm(millimetres); }

    // The numbers' column: as wide as the widest of `texts` that leaves the
    // captions room enough; wider ones get lines of their own.
    void fit_numbers(const std::vector<QString>& texts) {
        const QFontMetricsF metrics(line_font(), painter_.device());
        const qreal widest_allowed = area_.width() - mm(indent_mm + gap_mm + narrowest_captions_mm);
        numbers_ = 0;
        for (const QString& text : texts) {
            const qreal width = std::ceil(metrics.horizontalAdvance(text));
            if (width <= widest_allowed) numbers_ = std::max(numbers_, width);
        }
    }

    // Text across the page from `indent_mm`, wrapped at blanks; moves below it.
    void paragraph(const QString& text, const QFont& font, qreal space_after_mm, qreal indent_mm = 0) {
        painter_.setFont(font);
        const qreal width = area_.width() - mm(indent_mm);
        room_for(height_of(width, words, text));
        y_ += draw(QRectF(area_.left() + mm(indent_mm), y_, width, 0), words, text) + mm(space_after_mm);
    }

    // A section's heading and rule, kept on one page with the section's first
    // two of its `lines`, or with all of them when it has few; the heading
    // comes back, marked, atop any further page the section runs onto, until
    // end_section().
    void section(const QString& heading, std::size_t lines) {
        const QFontMetricsF metrics(line_font(), painter_.device());
        const std::size_t kept = lines <= kept_whole_lines ? lines : std::min<std::size_t>(lines, 2);
        painter_.setFont(heading_font());
        room_for(height_of(area_.width(), words, heading) + mm(1 + 1.5) +
                 static_cast<qreal>(kept) * (metrics.height() + mm(1.2)));
        heading_and_rule(heading);
        continued_ = heading + qstr(presentation::continued_mark);
    }
    void end_section() {
        continued_.clear();
        space(4);
    }

    void rule() {
        room_for(mm(1.5));
        painter_.setPen(QPen(Qt::black, mm(0.2)));
        if (!dry_) painter_.drawLine(QPointF(area_.left(), y_), QPointF(area_.right(), y_));
        y_ += mm(1.5);
    }

    // A caption on the left, wrapped if it must be, and its text on the
    // right; a text too wide for the numbers' column goes below the caption,
    // right-aligned, broken wherever it must be. `below` more is kept on the
    // same page.
    void line(const QString& caption, const QString& text, qreal indent = 0, qreal below = 0) {
        painter_.setFont(small_ ? small_font() : line_font());
        const qreal left = area_.left() + mm(indent);
        const qreal across = area_.right() - left;
        const QFontMetricsF metrics(painter_.font(), painter_.device());
        if (metrics.horizontalAdvance(text) <= numbers_) {
            const qreal captions = across - numbers_ - mm(gap_mm);
            room_for(std::max(height_of(captions, words, caption), metrics.height()) + below);
            const qreal height = draw(QRectF(left, y_, captions, 0), words, caption);
            draw(QRectF(area_.right() - numbers_, y_, numbers_, 0), Qt::AlignRight, text);
            y_ += std::max(height, metrics.height()) + mm(1.2);
            return;
        }
        const int anywhere = Qt::TextWrapAnywhere | Qt::AlignRight;
        room_for(height_of(across, words, caption) + height_of(across, anywhere, text) + below);
        y_ += draw(QRectF(left, y_, across, 0), words, caption);
        y_ += draw(QRectF(left, y_, across, 0), anywhere, text) + mm(1.2);
    }

    // Horizontal bars from one zero line, each under its caption and number;
    // a dark and a light grey, outlined, tell them apart without colour.
    void bars(const std::vector<presentation::StatementBar>& bars) {
        qreal largest = 0;
        for (const presentation::StatementBar& bar : bars) largest = std::max(largest, bar.value);
        const QBrush fills[] = {QBrush(QColor(90, 90, 90)), QBrush(QColor(200, 200, 200))};
        qreal top = y_;
        int page = pages_;
        for (std::size_t i = 0; i < bars.size(); ++i) {
            const presentation::StatementBar& bar = bars[i];
            line(qstr(bar.caption), qstr(bar.text), indent_mm, mm(9));
            if (page != pages_) {
                page = pages_;
                top = area_.top();
            }
            const qreal length = largest > 0 ? area_.width() * bar.value / largest : 0;
            if (!dry_) {
                painter_.setPen(QPen(Qt::black, mm(0.2)));
                painter_.setBrush(fills[i % 2]);
                painter_.drawRect(QRectF(area_.left(), y_, length, mm(6)));
                painter_.setBrush(Qt::NoBrush);
                painter_.setPen(QPen(Qt::black, mm(0.4)));
                painter_.drawLine(QPointF(area_.left(), top), QPointF(area_.left(), y_ + mm(6)));
            }
            y_ += mm(9);
        }
    }

    // The notes, in small type, standing on the bottom margin.
    void footer(const std::vector<std::string>& notes) {
        if (notes.empty()) return;
        painter_.setFont(page_font(8));
        QString text;
        for (const std::string& note : notes) text += qstr(note) + QLatin1Char('\n');
        text.chop(1);
        const qreal height = height_of(area_.width(), words, text);
        room_for(height + mm(2));
        const qreal top = std::max(y_ + mm(2), area_.bottom() - height);
        painter_.setPen(Qt::black);
        if (!dry_) painter_.drawLine(QPointF(area_.left(), top - mm(2)), QPointF(area_.right(), top - mm(2)));
        draw(QRectF(area_.left(), top, area_.width(), 0), words, text);
    }

    // A caption's indent in the numbers' sections.
    static constexpr qreal indent_mm = 2;

private:
    static constexpr int words = Qt::TextWordWrap | Qt::AlignLeft;
    static constexpr qreal footer_mm = 16;    // the signature line, the page's number and date
    static constexpr qreal table_gap_mm = 3;  // between a table's columns
    // A section this short is never split between pages.
    static constexpr std::size_t kept_whole_lines = 6;

    static QFont heading_font() { return page_font(12, true); }

    void heading_and_rule(const QString& heading) {
        paragraph(heading, heading_font(), 1);
        rule();
    }

    qreal height_of(qreal width, int flags, const QString& text) const {
        return painter_.boundingRect(QRectF(0, 0, width, 0), flags | Qt::TextDontClip, held(text)).height();
    }

    // Where the page wraps, a unit stays on the line of its number.
    static QString held(const QString& text) { return qstr(presentation::units_held(text.toStdString())); }

    // Draws `text` in black from the top of `room`, `flags` wrapping it
    // within its width; the height it takes.
    qreal draw(const QRectF& room, int flags, const QString& text) {
        if (dry_) return height_of(room.width(), flags, text);
        painter_.setPen(Qt::black);
        QRectF used;
        painter_.drawText(room, flags | Qt::AlignTop | Qt::TextDontClip, held(text), &used);
        return used.height();
    }

    // A table's row of `row`, from the top of this line.
    qreal cells(const std::vector<std::string>& row, const QFont& font) {
        painter_.setFont(font);
        qreal x = area_.left(), height = 0;
        for (std::size_t c = 0; c < widths_.size(); ++c) {
            const QString text = c < row.size() ? qstr(row[c]) : QString();
            const int flags = c == 0 ? words : (Qt::TextWordWrap | Qt::AlignRight);
            height = std::max(height, draw(QRectF(x, y_, widths_[c], 0), flags, text));
            x += widths_[c] + mm(table_gap_mm);
        }
        return height;
    }

    void table_headings() {
        const QFont bold = page_font(8.5, true);
        painter_.setFont(bold);
        qreal height = 0;
        for (std::size_t c = 0; c < widths_.size(); ++c)
            height = std::max(height, height_of(widths_[c], Qt::TextWordWrap, qstr(table_->headings[c])));
        room_for(height + mm(4));
        y_ += cells(table_->headings, bold) + mm(0.5);
        rule();
    }

    // The foot of the page being ended: a line to sign over, then the
    // page's number and the calculation's date.
    void page_footer() {
        if (!footer_ || dry_) return;
        const QFont font = painter_.font();
        painter_.setFont(page_font(8));
        const QFontMetricsF metrics(painter_.font(), painter_.device());
        const qreal bottom = area_.bottom() + mm(footer_mm);
        const qreal numbers = bottom - metrics.height();
        const qreal signature = numbers - mm(3) - metrics.height();
        QString signer = qstr(presentation::signature_label);
        if (!footer_->manager.isEmpty()) signer += QStringLiteral(" (") + footer_->manager + QLatin1Char(')');
        signer += QLatin1Char(':');
        const qreal signer_width = std::ceil(metrics.horizontalAdvance(signer));
        draw(QRectF(area_.left(), signature, area_.width(), 0), words, signer);
        painter_.setPen(QPen(Qt::black, mm(0.2)));
        const qreal line_y = signature + metrics.ascent();
        painter_.drawLine(
            QPointF(area_.left() + signer_width + mm(2), line_y),
            QPointF(std::max(area_.left() + signer_width + mm(40), area_.left() + area_.width() / 2),
                    line_y));
        draw(QRectF(area_.left(), numbers, area_.width(), 0), words,
             qstr(presentation::page_number(pages_, footer_->pages)));
        draw(QRectF(area_.left(), numbers, area_.width(), 0), Qt::AlignRight, footer_->when);
        painter_.setFont(font);
    }

    // Starts a new page unless `height` fits below on this one.
    void room_for(qreal height) {
        if (y_ + height <= area_.bottom() || y_ <= area_.top() || failed_) return;
        const QFont font = painter_.font();
        page_footer();
        if (!next_page_()) {
            failed_ = true;
            return;
        }
        painter_.setRenderHint(QPainter::Antialiasing);
        y_ = area_.top();
        ++pages_;
        if (!running_head_.isEmpty()) paragraph(running_head_, page_font(8), 3);
        if (!continued_.isEmpty()) heading_and_rule(continued_);
        if (table_) table_headings();
        painter_.setFont(font);
    }

    QPainter& painter_;
    const std::function<bool()>& next_page_;
    bool dry_;
    const PageFooter* footer_;
    QString running_head_;  // atop every further page: the job's heading
    qreal mm_;
    QRectF area_;
    qreal y_;
    qreal numbers_ = 0;
    QString continued_;                                    // the heading of the section being written, marked
    const presentation::StatementTable* table_ = nullptr;  // the table being written
    std::vector<qreal> widths_;                            // its columns'
    bool small_ = false;
    int pages_ = 1;
    bool failed_ = false;
};

// The statement's content, laid out by `page`; false where it stopped.
bool lay_out(const presentation::Statement& statement, PageWriter& page) {
    std::vector<QString> numbers;
    for (const presentation::StatementSection& section : statement.sections)
        for (const presentation::StatementLine& line : section.lines) numbers.push_back(qstr(line.text));
    for (const presentation::StatementBar& bar : statement.comparison) numbers.push_back(qstr(bar.text));
    page.fit_numbers(numbers);
    // A tenant's page, or the split's summary: the job's heading first, then
    // the title smaller, whose page it is, and what the tenant pays, large.
    const bool document = !statement.heading.empty() || !statement.recipient.empty() || statement.footer;
    for (std::size_t i = 0; i < statement.heading.size(); ++i)
        page.paragraph(qstr(statement.heading[i]), page_font(i == 0 ? 13 : 10.5, i == 0),
                       i + 1 == statement.heading.size() ? 5 : 0.5);
    page.paragraph(qstr(statement.title), page_font(document ? 14 : 20, true), 1);
    if (!statement.recipient.empty()) page.paragraph(qstr(statement.recipient), page_font(14), 1);
    page.paragraph(qstr(statement.when), page_font(document ? 10 : 11), 6);
    if (!statement.amount_due.empty()) page.paragraph(qstr(statement.amount_due), page_font(20, true), 6);
    // Past a page that could not be opened, or work that was stopped, the
    // rest is not laid out.
    for (const presentation::StatementSection& section : statement.sections) {
        page.small(section.small);
        page.section(qstr(section.heading), section.lines.size() + section.table.rows.size());
        for (const presentation::StatementLine& line : section.lines) {
            if (page.failed()) return false;
            page.line(qstr(line.caption), qstr(line.text));
        }
        page.table(section.table);
        page.end_section();
        if (page.failed()) return false;
    }
    page.small(false);
    if (!statement.comparison.empty()) {
        page.space(2);
        page.bars(statement.comparison);
    }
    page.footer(statement.notes);
    page.finish();
    return !page.failed();
}

// Passes the PDF on to `file`, counting its bytes, so that a failed save can
// tell whether the disk had room for them.
class CountedOutput : public QIODevice {
public:
    explicit CountedOutput(QIODevice& file) : file_(file) { open(QIODevice::WriteOnly); }
    qint64 count() const { return count_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        count_ += size;
        return file_.write(data, size);
    }

private:
    QIODevice& file_;
    qint64 count_ = 0;
};

// What the file system says, after a failed save, of the file at `path` and
// its folder; `opened` whether the new file could be made, `error` what
// writing it last met and `error_text` Qt's words for it, `written` the
// bytes it had reached.
presentation::SaveFacts facts_of(const QString& path, bool opened, QFileDevice::FileError error,
                                 const QString& error_text, qint64 written) {
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    presentation::SaveFacts facts;
    facts.folder_exists = folder.isDir();
    if (facts.folder_exists) {
        const QStorageInfo storage(folder.absoluteFilePath());
        facts.read_only = storage.isValid() && storage.isReadOnly();
        facts.available = storage.isValid() ? storage.bytesAvailable() : -1;
        facts.folder_writable = folder.isWritable();
    }
    facts.file_exists = file.exists();
    facts.file_writable = !facts.file_exists || file.isWritable();
    facts.open_failed = !opened;
    facts.replace_failed = error == QFileDevice::RenameError;
    facts.written = written;
    // The system refused the name (ENAMETOOLONG, in Qt's words for it), or
    // the name is past what any file system holds (255 bytes). With a name
    // longer than file_name_most_bytes a file written whole cannot take an
    // old one's place (Qt says no more than "Unknown error"): it is made
    // beside it under its name and 7 more characters.
    constexpr qsizetype most_anywhere = 255;
    const qsizetype name_bytes = file.fileName().toUtf8().size();
    facts.name_too_long =
        name_bytes > most_anywhere ||
        (name_bytes > qsizetype(presentation::file_name_most_bytes) && opened && facts.file_exists) ||
        error_text == qt_error_string(ENAMETOOLONG);
    return facts;
}

// Statements as an A4 PDF written to `output`.
Painted paint_pdf(const std::vector<presentation::Statement>& statements, QIODevice& output,
                  const Progress& progress) {
    QPdfWriter pdf(&output);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    pdf.setResolution(300);
    pdf.setTitle(qstr(statements.front().title + " - " + statements.front().when));
    pdf.setCreator(qstr(std::string(presentation::window_title)));
    return paint_statements(statements, pdf, progress);
}

}  // namespace

bool paint_statement(const presentation::Statement& statement, QPainter& painter,
                     const std::function<bool()>& next_page) {
    painter.setRenderHint(QPainter::Antialiasing);
    QString head;
    for (const std::string& line : statement.heading) head += (head.isEmpty() ? "" : " - ") + qstr(line);
    if (!statement.footer) {
        PageWriter page(painter, next_page, false, nullptr, head);
        return lay_out(statement, page);
    }
    // Once without ink, to know how many pages the footer counts.
    int pages = 1;
    const std::function<bool()> count = [&pages] {
        ++pages;
        return true;
    };
    PageWriter dry(painter, count, true, nullptr, head);
    lay_out(statement, dry);
    const PageFooter footer{qstr(statement.when), qstr(statement.manager), pages};
    PageWriter page(painter, next_page, false, &footer, head);
    return lay_out(statement, page);
}

Painted paint_statements(const std::vector<presentation::Statement>& statements, QPagedPaintDevice& device,
                         const Progress& progress) {
    QPainter painter;
    if (!painter.begin(&device)) return Painted::Failed;
    std::size_t current = 0;
    bool stopped = false;
    const auto go_on = [&] {
        stopped = progress && !progress(static_cast<int>(current), static_cast<int>(statements.size()));
        return !stopped;
    };
    const std::function<bool()> next_page = [&] { return go_on() && device.newPage(); };
    bool painted = go_on();
    for (; current < statements.size() && painted; ++current)
        painted = (current == 0 || next_page()) && paint_statement(statements[current], painter, next_page);
    const bool ended = painter.end();
    if (stopped) return Painted::Cancelled;
    return ended && painted ? Painted::Whole : Painted::Failed;
}

SaveOutcome save_statements_pdf(const std::vector<presentation::Statement>& statements, const QString& path,
                                const Progress& progress) {
    const auto failure = [&](presentation::SaveReason reason) {
        return presentation::SaveFailure{QDir::toNativeSeparators(path).toStdString(), reason};
    };
    if (statements.empty()) return failure(presentation::SaveReason::PageNotDrawn);
    // Looked at last thing before the file is opened: QSaveFile writes
    // where a link points, and creates what a dangling one names.
    if (const auto refused = refusal_at(path)) return failure(*refused);
    bool opened = false;
    qint64 written = 0;
    QFileDevice::FileError error = QFileDevice::NoError;
    QString error_text;
    {
        // Unless committed, the file's new content is dropped as it goes
        // out of scope, and any old file stays as it was.
        QSaveFile file(path);
        opened = file.open(QIODevice::WriteOnly);
        if (opened) {
            bool cancelled = false;
            CountedOutput output(file);
            const Painted painted = paint_pdf(statements, output, [&](int done, int total) {
                // A write that failed, on a full disk, ends the work at once.
                if (file.error() != QFileDevice::NoError) return false;
                if (!progress || progress(done, total)) return true;
                cancelled = true;
                // The rest of the document is dropped unwritten.
                file.cancelWriting();
                return false;
            });
            written = output.count();
            if (cancelled) return Cancelled{};
            if (file.error() == QFileDevice::NoError && painted != Painted::Whole)
                return failure(presentation::SaveReason::PageNotDrawn);
            if (file.error() == QFileDevice::NoError && file.commit()) return Saved{};
        }
        error = file.error();
        error_text = file.errorString();
    }
    // Asked once the new file's remains are gone: the room left is the room
    // the file had.
    return failure(presentation::save_reason(facts_of(path, opened, error, error_text, written)));
}

std::optional<presentation::SaveReason> refusal_at(const QString& path) {
    using presentation::SaveReason;
    switch (file_kind(path)) {
    case FileKind::None: return std::nullopt;
    case FileKind::Link: return SaveReason::IsLink;
    case FileKind::Folder: return SaveReason::IsFolder;
    case FileKind::Special: return SaveReason::NotAFile;
    case FileKind::Regular: break;
    }
    const QFileInfo info(path);
    // The mode's bits, not WriteUser, which asks whether this process may
    // write: root may write anything, and still keeps a file marked so.
    constexpr auto writable = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    if (!(info.permissions() & writable)) return SaveReason::FileReadOnly;
    return std::nullopt;
}

bool page_fonts_usable() {
    const QString needed = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    for (const QFont& font : {line_font(), page_font(12, true)}) {
        // True also for a character only a fallback font has.
        const QFontMetricsF metrics(font);
        for (const QChar character : needed)
            if (!metrics.inFont(character)) return false;
    }
    return true;
}

}  // namespace vultero::ui
