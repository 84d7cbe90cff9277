#include "split_window.hpp"

#include <QAction>
#include <QClipboard>
#include <QFont>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "clipboard_table.hpp"
#include "messages.hpp"
#include "qt_text.hpp"
#include "statement_output.hpp"
#include "warning.hpp"

namespace vultero::ui {
namespace {

using layout::SplitColumn;

bool typed(int column) { return column <= static_cast<int>(SplitColumn::HotWaterM3); }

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

}  // namespace

SplitModel::SplitModel(QObject* parent) : QAbstractTableModel(parent) {}

void SplitModel::set_building(const Quantities& building) {
    building_ = building;
    recompute();
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void SplitModel::recompute() {
    split_ = layout::split_costs(building_, users_);
    emit recomputed();
}

void SplitModel::totals_changed() {
    emit dataChanged(index(totals_row(), 0), index(totals_row(), columnCount() - 1));
}

int SplitModel::paste(int at, const std::vector<layout::UserRow>& rows) {
    // Pasting on the totals goes to the row for the next user.
    at = std::clamp(at, 0, static_cast<int>(users_.size()));
    if (rows.empty()) return at;
    // Rows are changed and added, never the whole table reset: a screen
    // reader keeps its hold on the cells it knows.
    const std::size_t from = static_cast<std::size_t>(at), end = from + rows.size();
    const bool grows = end > users_.size();
    if (grows) beginInsertRows({}, static_cast<int>(users_.size()), static_cast<int>(end) - 1);
    if (grows) users_.resize(end);
    std::copy(rows.begin(), rows.end(), users_.begin() + at);
    recompute();
    if (grows) endInsertRows();
    emit dataChanged(index(at, 0), index(static_cast<int>(end) - 1, columnCount() - 1));
    emit headerDataChanged(Qt::Vertical, at, static_cast<int>(end) - 1);
    totals_changed();
    return at;
}

void SplitModel::remove_users(std::vector<std::pair<int, int>> spans) {
    // From the bottom up, so that the spans above keep their rows. A row's
    // costs are its own: they go with it, and only the sums wait for the end.
    std::sort(spans.begin(), spans.end());
    bool removed = false;
    for (auto span = spans.rbegin(); span != spans.rend(); ++span) {
        const int first = std::max(span->first, 0);
        const int last = std::min(span->second, static_cast<int>(users_.size()) - 1);
        if (last < first) continue;
        beginRemoveRows({}, first, last);
        users_.erase(users_.begin() + first, users_.begin() + last + 1);
        if (static_cast<std::size_t>(last) < split_.rows.size())
            split_.rows.erase(split_.rows.begin() + first, split_.rows.begin() + last + 1);
        endRemoveRows();
        removed = true;
    }
    if (!removed) return;
    recompute();
    emit headerDataChanged(Qt::Vertical, 0, totals_row());
    totals_changed();
}

int SplitModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : totals_row() + 1; }

int SplitModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : layout::split_column_count;
}

QVariant SplitModel::data(const QModelIndex& index, int role) const {
    if (index.isValid() && index.row() == totals_row()) return totals_data(index.column(), role);
    if (!index.isValid() || index.row() >= static_cast<int>(users_.size())) return {};
    const auto at = static_cast<std::size_t>(index.row());
    const layout::UserRow& user = users_[at];
    static const layout::SplitRow not_yet;  // a row the split has not reached
    const layout::SplitRow& row = at < split_.rows.size() ? split_.rows[at] : not_yet;
    const auto column = static_cast<SplitColumn>(index.column());
    // Cells past the table's columns were not read: the row's typed cells are
    // all in doubt until they are mended.
    const bool bad = row.bad == column || (!user.unread.empty() && typed(index.column()));
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        switch (column) {
        case SplitColumn::Name: return qstr(user.name);
        case SplitColumn::HeatingMwh: return qstr(user.heating_mwh);
        case SplitColumn::HotWaterM3: return qstr(user.hot_water_m3);
        case SplitColumn::HeatingCost: return qstr(row.heating_cost);
        case SplitColumn::HotWaterCost: return qstr(row.hot_water_cost);
        case SplitColumn::Total: return qstr(row.total);
        }
        return {};
    case Qt::TextAlignmentRole:
        return column == SplitColumn::Name ? QVariant() : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::BackgroundRole: return bad ? QVariant(QColor(255, 205, 205)) : QVariant();
    case Qt::ForegroundRole: return bad ? QVariant(QColor(0, 0, 0)) : QVariant();
    case Qt::ToolTipRole:
        if (!user.unread.empty() && typed(index.column()))
            return qstr(layout::split_unread_cells(index.row() + 1, user.unread));
        if (bad) return qstr(layout::not_a_number_tip);
        // A long name is shortened in its cell: the whole of it is here.
        return column == SplitColumn::Name && !user.name.empty() ? QVariant(qstr(user.name)) : QVariant();
    default: return {};
    }
}

QVariant SplitModel::totals_data(int column, int role) const {
    switch (role) {
    case Qt::DisplayRole: return qstr(layout::split_total(split_.totals, static_cast<SplitColumn>(column)));
    case Qt::TextAlignmentRole:
        return column == static_cast<int>(SplitColumn::Name) ? QVariant()
                                                             : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::FontRole: {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    default: return {};
    }
}

bool SplitModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || !editable(index)) return false;
    const std::string text = value.toString().trimmed().toStdString();
    if (const std::size_t chars = layout::char_count(text); chars > layout::max_cell_chars) {
        emit refused(qstr(layout::split_typed_cell_too_long(
            index.row() + 1, layout::split_header(static_cast<SplitColumn>(index.column())), chars,
            layout::max_cell_chars)));
        return false;
    }
    const auto at = static_cast<std::size_t>(index.row());
    if (at == users_.size()) {
        if (text.empty()) return false;
        // The next user's row becomes this one, and a new empty row follows.
        beginInsertRows({}, index.row() + 1, index.row() + 1);
        users_.emplace_back();
        recompute();  // the view asks for the new row's cells at once
        endInsertRows();
    }
    layout::UserRow& user = users_[at];
    std::string& cell = index.column() == 0   ? user.name
                        : index.column() == 1 ? user.heating_mwh
                                              : user.hot_water_m3;
    cell = text;
    user.unread.clear();  // the row has been looked at and mended
    recompute();
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    emit headerDataChanged(Qt::Vertical, index.row(), index.row());
    totals_changed();
    return true;
}

bool SplitModel::editable(const QModelIndex& index) const {
    return index.row() < totals_row() && typed(index.column());
}

Qt::ItemFlags SplitModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    const Qt::ItemFlags shown = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return editable(index) ? shown | Qt::ItemIsEditable : shown;
}

QVariant SplitModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal) return qstr(layout::split_header(static_cast<SplitColumn>(section)));
    if (section == totals_row()) return qstr(layout::totals_label);
    // Rows are numbered as the messages count them; the name has its column.
    return section + 1;
}

SplitWindow::SplitWindow(QWidget* parent)
    : QWidget(parent, Qt::Window),
      model_(new SplitModel(this)),
      table_(new QTableView(this)),
      gaps_(new QLabel(this)),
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
    gaps_->setObjectName(QStringLiteral("SplitGaps"));
    gaps_->setTextFormat(Qt::PlainText);
    message_->setObjectName(QStringLiteral("SplitMessage"));
    message_->setTextFormat(Qt::PlainText);
    message_->setWordWrap(true);

    const auto button = [this](std::string_view text, const char* name, void (SplitWindow::*slot)()) {
        auto* b = new QPushButton(qstr(text), this);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(button(layout::copy_split_button, "SplitCopy", &SplitWindow::copy_all));
    buttons->addStretch();
    buttons->addWidget(button(layout::print_entry, "SplitPrint", &SplitWindow::print));
    buttons->addWidget(button(layout::export_entry, "SplitExport", &SplitWindow::export_pdf));
    auto* column = new QVBoxLayout(this);
    column->addWidget(table_, 1);
    column->addWidget(gaps_);
    column->addWidget(message_);
    column->addLayout(buttons);

    const auto key = [this](QKeySequence keys, Qt::ShortcutContext context, auto slot) {
        auto* action = new QAction(this);
        action->setShortcut(keys);
        action->setShortcutContext(context);
        connect(action, &QAction::triggered, this, slot);
        addAction(action);
    };
    key(QKeySequence::Paste, Qt::WindowShortcut, &SplitWindow::paste);
    key(QKeySequence(Qt::CTRL | Qt::Key_P), Qt::WindowShortcut, &SplitWindow::print);
    table_->installEventFilter(this);
    connect(model_, &SplitModel::recomputed, this, [this] {
        note_.clear();
        show_gaps();
    });
    connect(model_, &SplitModel::refused, this, [this](const QString& why) {
        note_ = why;
        show_gaps();
    });
    resize(920, 520);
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
    shown_ = shown;
    when_ = when;
    model_->set_building(building);
    show();
    raise();
    activateWindow();
    table_->setFocus();
    if (!table_->currentIndex().isValid()) table_->setCurrentIndex(model_->index(0, 0));
}

void SplitWindow::show_gaps() {
    const layout::Split& split = model_->split();
    gaps_->setText(qstr(layout::split_gaps(split.totals, model_->building())));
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
    if (!model_->split().too_large) return true;
    warn(this, sums_message(*model_->split().too_large, model_->users()));
    return false;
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
    if (sums_ready()) print_statements(this, pages(), qstr(layout::statement_file_name(when_)));
}

void SplitWindow::export_pdf() {
    if (sums_ready()) export_statements(this, pages(), qstr(layout::statement_file_name(when_)));
}

}  // namespace vultero::ui
