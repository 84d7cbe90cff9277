#include "split_window.hpp"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "clipboard_table.hpp"
#include "colours.hpp"
#include "messages.hpp"
#include "qt_text.hpp"
#include "statement_output.hpp"
#include "warning.hpp"

namespace vultero::ui {
namespace {

using layout::SplitColumn;

QString sums_message(const layout::SumsTooLarge& too_large, const std::vector<layout::UserRow>& users) {
    if (!too_large.row) return qstr(layout::split_sums_too_large(0, {}));
    const std::size_t at = *too_large.row;
    return qstr(layout::split_sums_too_large(
        static_cast<int>(at) + 1, at < users.size() ? layout::user_name(users[at], at) : std::string()));
}

std::string refusal_message(const layout::PasteRefusal& refusal) {
    if (const auto* long_cell = std::get_if<layout::CellTooLong>(&refusal))
        return layout::split_pasted_cell_too_long(static_cast<int>(long_cell->row) + 1, long_cell->column + 1,
                                                  long_cell->chars, layout::max_cell_chars);
    return std::string(layout::clipboard_no_table);
}

// Draws the cells whose figures come from a calculation the main window no
// longer shows (the model describes them so) greyed, as the main window
// greys its boxes: halfway to the cell's fill, in any theme.
class OutdatedCells : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.data(Qt::AccessibleDescriptionRole).toString().isEmpty()) return;
        QPalette& colours = option->palette;
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            colours.setColor(
                group, QPalette::Text,
                muted(colours.color(group, QPalette::Text), colours.color(group, QPalette::Base)));
            colours.setColor(group, QPalette::HighlightedText,
                             muted(colours.color(group, QPalette::HighlightedText),
                                   colours.color(group, QPalette::Highlight)));
        }
    }
};

}  // namespace

SplitWindow::SplitWindow(QWidget* parent)
    : QWidget(parent, Qt::Window),
      model_(new SplitModel(this)),
      table_(new QTableView(this)),
      source_(new QLabel(this)),
      gaps_(new QLabel(this)),
      warning_(new QLabel(this)),
      message_(new QLabel(this)) {
    setObjectName(QStringLiteral("SplitWindow"));
    setWindowTitle(qstr(layout::split_title));
    table_->setObjectName(QStringLiteral("SplitTable"));
    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectItems);
    // As in a spreadsheet: typing or F2 edits a cell, Ctrl+V pastes rows.
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // A column fits its longest cell up to about forty characters; a longer
    // name is shortened with "…" and stands whole in its tooltip.
    table_->horizontalHeader()->setMaximumSectionSize(table_->fontMetrics().averageCharWidth() * 40);
    table_->setTextElideMode(Qt::ElideRight);
    table_->setItemDelegate(new OutdatedCells(table_));
    source_->setObjectName(QStringLiteral("SplitSource"));
    source_->setTextFormat(Qt::PlainText);
    source_->setWordWrap(true);
    gaps_->setObjectName(QStringLiteral("SplitGaps"));
    gaps_->setTextFormat(Qt::PlainText);
    warning_->setObjectName(QStringLiteral("SplitWarning"));
    warning_->setTextFormat(Qt::PlainText);
    warning_->setWordWrap(true);
    warning_->hide();
    message_->setObjectName(QStringLiteral("SplitMessage"));
    message_->setTextFormat(Qt::PlainText);
    message_->setWordWrap(true);

    const auto button = [this](std::string_view text, const char* name, void (SplitWindow::*slot)()) {
        auto* b = new QPushButton(qstr(text), this);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, slot);
        buttons_.push_back(b);
        return b;
    };
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(button(layout::copy_split_button, "SplitCopy", &SplitWindow::copy_all));
    buttons->addStretch();
    buttons->addWidget(button(layout::print_entry, "SplitPrint", &SplitWindow::print));
    buttons->addWidget(button(layout::export_entry, "SplitExport", &SplitWindow::export_pdf));
    auto* column = new QVBoxLayout(this);
    column->addWidget(source_);
    column->addWidget(table_, 1);
    column->addWidget(gaps_);
    column->addWidget(warning_);
    column->addWidget(message_);
    column->addLayout(buttons);

    const auto key = [this](QKeySequence keys, Qt::ShortcutContext context, auto slot) {
        auto* action = new QAction(this);
        action->setShortcut(keys);
        action->setShortcutContext(context);
        connect(action, &QAction::triggered, this, slot);
        addAction(action);
        return action;
    };
    key(QKeySequence::Paste, Qt::WindowShortcut, &SplitWindow::paste);
    print_key_ = key(QKeySequence(Qt::CTRL | Qt::Key_P), Qt::WindowShortcut, &SplitWindow::print);
    table_->installEventFilter(this);
    connect(model_, &SplitModel::recomputed, this, [this] {
        note_.clear();
        show_gaps();
    });
    connect(model_, &SplitModel::refused, this, [this](const QString& why) {
        note_ = why;
        show_gaps();
    });
    recolour();
    resize(default_size());
}

QSize SplitWindow::default_size() const {
    const QHeaderView* across = table_->horizontalHeader();
    // A cell's text has a margin each side and the grid a pixel between cells.
    const int margins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table_) + 1) + 1;
    // Room for amounts in the millions, to the cent, whatever the headings.
    const int amount = table_->fontMetrics().horizontalAdvance(QStringLiteral("0000000.00")) + margins;
    int columns = across->maximumSectionSize();  // the name, as wide as it may grow
    for (int column = 1; column < layout::split_column_count; ++column)
        columns += std::max(across->sectionSizeHint(column), amount);
    // The rows' numbers up to "Totale utenti", and the scroll bar of a long table.
    const int beside = table_->verticalHeader()->sizeHint().width() +
                       style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table_) +
                       2 * table_->frameWidth();
    const QMargins around = layout()->contentsMargins();
    return {around.left() + beside + columns + around.right(), 520};
}

void SplitWindow::fit_screen() {
    const QScreen* on = parentWidget() ? parentWidget()->screen() : screen();
    // The frame is known once the window has been shown.
    const QSize frame = frameGeometry().size() - size();
    resize(size().boundedTo(on->availableGeometry().size() - frame));
}

void SplitWindow::changeEvent(QEvent* event) {
    // A new system palette reaches the window, not its labels' own palettes.
    if (event->type() == QEvent::PaletteChange) recolour();
    QWidget::changeEvent(event);
}

void SplitWindow::recolour() {
    const QPalette window = palette();
    const QColor fill = window.color(QPalette::Window);
    const auto paint = [&](QLabel* label, const QColor& text) {
        QPalette colours = window;
        colours.setColor(QPalette::WindowText, outdated_.isEmpty() ? text : muted(text, fill));
        label->setPalette(colours);
    };
    paint(gaps_, window.color(QPalette::WindowText));
    paint(warning_, warning_red(fill));
}

bool SplitWindow::eventFilter(QObject* watched, QEvent* event) {
    // Del takes away the selected users' rows; a cell being edited keeps the
    // key for its editor, which has the focus then.
    if (watched == table_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        std::vector<std::pair<int, int>> spans;
        for (const QItemSelectionRange& range : table_->selectionModel()->selection())
            spans.emplace_back(range.top(), range.bottom());
        // Spans that overlap, as two ranges of columns over the same rows do, become one.
        std::sort(spans.begin(), spans.end());
        std::vector<std::pair<int, int>> rows;
        for (const auto& span : spans)
            if (!rows.empty() && span.first <= rows.back().second + 1)
                rows.back().second = std::max(rows.back().second, span.second);
            else rows.push_back(span);
        model_->remove_users(std::move(rows));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void SplitWindow::show_for(const Quantities& building, const layout::ShownTexts& shown,
                           const layout::CalculationTime& when) {
    follow(building, shown, when);
    if (!isVisible()) fit_screen();
    show();
    raise();
    activateWindow();
    table_->setFocus();
    if (!table_->currentIndex().isValid()) table_->setCurrentIndex(model_->index(0, 0));
}

void SplitWindow::follow(const Quantities& building, const layout::ShownTexts& shown,
                         const layout::CalculationTime& when) {
    shown_ = shown;
    when_ = when;
    outdated_.clear();
    why_.clear();
    model_->set_outdated({});
    model_->set_building(building);
    show_source();
}

void SplitWindow::set_outdated(const QString& description, const QString& why) {
    if (description == outdated_ && why == why_) return;
    outdated_ = description;
    why_ = why;
    model_->set_outdated(description);
    show_source();
}

void SplitWindow::show_source() {
    source_->setText(qstr(layout::split_source(layout::calculation_when(when_), outdated_.toStdString())));
    for (QPushButton* button : buttons_) {
        button->setEnabled(outdated_.isEmpty());
        button->setToolTip(why_);
    }
    print_key_->setEnabled(outdated_.isEmpty());
    gaps_->setAccessibleDescription(outdated_);
    warning_->setAccessibleDescription(outdated_);
    recolour();
}

void SplitWindow::show_gaps() {
    const layout::Split& split = model_->split();
    gaps_->setText(qstr(layout::split_gaps(split.totals, model_->building())));
    const QString warning = qstr(layout::split_warning(split.totals, model_->building()));
    warning_->setText(warning);
    warning_->setVisible(!warning.isEmpty());
    QStringList lines;
    if (!note_.isEmpty()) lines << note_;
    const auto& users = model_->users();
    for (std::size_t i = 0; i < split.rows.size() && i < users.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        const layout::SplitRow& cells = split.rows[i];
        if (!users[i].unread.empty()) lines << qstr(layout::split_unread_cells(row, users[i].unread));
        else if (cells.bad) lines << qstr(layout::split_bad_cell(row, layout::split_header(*cells.bad)));
        else if (cells.fault) lines << qstr(layout::split_too_large(row));
        else continue;
        break;  // the first row in doubt; the others are marked in the table
    }
    if (const auto& too_large = split.too_large) lines << sums_message(*too_large, users);
    message_->setText(lines.join(u'\n'));
}

bool SplitWindow::sums_ready() {
    if (!outdated_.isEmpty()) return false;
    if (!model_->split().too_large) return true;
    warn(this, sums_message(*model_->split().too_large, model_->users()));
    return false;
}

bool SplitWindow::pages_ready(bool printing) {
    if (!sums_ready()) return false;
    const std::string question =
        layout::split_print_question(model_->users(), model_->split(), model_->building(), printing);
    return question.empty() || ask(this, qstr(question));
}

void SplitWindow::paste() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    const auto cells = data ? clipboard_cells(*data) : std::nullopt;
    const auto pasted = layout::pasted_rows(cells.value_or(layout::Cells{}));
    if (const auto* refusal = std::get_if<layout::PasteRefusal>(&pasted)) {
        note_ = qstr(refusal_message(*refusal));
        show_gaps();
        return;
    }
    const auto& rows = std::get<std::vector<layout::UserRow>>(pasted);
    const int at = model_->paste(table_->currentIndex().row(), rows);
    // The pasted cells are selected, as a spreadsheet does, the rest not.
    const int last = at + static_cast<int>(rows.size()) - 1;
    table_->selectionModel()->setCurrentIndex(model_->index(at, 0), QItemSelectionModel::NoUpdate);
    table_->selectionModel()->select(
        QItemSelection(model_->index(at, 0), model_->index(last, static_cast<int>(SplitColumn::HotWaterM3))),
        QItemSelectionModel::ClearAndSelect);
}

void SplitWindow::copy_all() {
    if (!sums_ready()) return;
    const layout::CalculationCopy copy =
        layout::copy_split(model_->users(), model_->split(), model_->building());
    auto* data = new QMimeData;
    data->setText(qstr(copy.plain));
    data->setHtml(qstr(copy.html));
    QGuiApplication::clipboard()->setMimeData(data);
}

std::vector<layout::Statement> SplitWindow::pages() const {
    return layout::split_statements(model_->users(), model_->split(), shown_, model_->building(), when_);
}

void SplitWindow::print() {
    if (pages_ready(true)) print_statements(this, pages(), qstr(layout::statement_file_name(when_)));
}

void SplitWindow::export_pdf() {
    if (pages_ready(false)) export_statements(this, pages(), qstr(layout::statement_file_name(when_)));
}

}  // namespace vultero::ui
