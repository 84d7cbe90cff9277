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
#include <set>

#include "messages.hpp"
#include "qt_text.hpp"
#include "statement_output.hpp"

namespace vultero::ui {
namespace {

using layout::SplitColumn;

bool typed(int column) { return column <= static_cast<int>(SplitColumn::HotWaterM3); }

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

void SplitModel::remove_users(int first, int count) {
    const int last = std::min(first + count, static_cast<int>(users_.size())) - 1;
    if (first < 0 || last < first) return;
    beginRemoveRows({}, first, last);
    users_.erase(users_.begin() + first, users_.begin() + last + 1);
    recompute();
    endRemoveRows();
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
    const bool bad = row.bad == column;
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
    case Qt::ToolTipRole: return bad ? QVariant(qstr(layout::not_a_number_tip)) : QVariant();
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
    // A row is named by its user, for screen readers as much as for the eye.
    if (section < static_cast<int>(users_.size()) && !users_[static_cast<std::size_t>(section)].name.empty())
        return qstr(users_[static_cast<std::size_t>(section)].name);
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
    connect(model_, &SplitModel::recomputed, this, &SplitWindow::show_gaps);
    resize(920, 520);
}

bool SplitWindow::eventFilter(QObject* watched, QEvent* event) {
    // Del takes away the selected users' rows; a cell being edited keeps the
    // key for its editor, which has the focus then.
    if (watched == table_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        std::set<int> rows;
        for (const QModelIndex& index : table_->selectionModel()->selectedIndexes()) rows.insert(index.row());
        for (auto row = rows.rbegin(); row != rows.rend(); ++row) model_->remove_users(*row, 1);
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
    gaps_->setText(qstr(layout::split_gaps(model_->split().totals, model_->building())));
    QString message;
    const auto& rows = model_->split().rows;
    for (std::size_t i = 0; i < rows.size() && message.isEmpty(); ++i) {
        if (rows[i].bad)
            message =
                qstr(layout::split_bad_cell(static_cast<int>(i) + 1, layout::split_header(*rows[i].bad)));
        else if (rows[i].fault) message = qstr(layout::split_too_large(static_cast<int>(i) + 1));
    }
    message_->setText(message);
}

void SplitWindow::paste() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data) return;
    const auto rows =
        layout::pasted_rows(data->text().toStdString(), data->hasHtml() ? data->html().toStdString() : "");
    if (rows.empty()) return;
    const int at = model_->paste(table_->currentIndex().row(), rows);
    // The pasted cells are selected, as a spreadsheet does, the rest not.
    const int last = at + static_cast<int>(rows.size()) - 1;
    table_->selectionModel()->setCurrentIndex(model_->index(at, 0), QItemSelectionModel::NoUpdate);
    table_->selectionModel()->select(
        QItemSelection(model_->index(at, 0), model_->index(last, static_cast<int>(SplitColumn::HotWaterM3))),
        QItemSelectionModel::ClearAndSelect);
}

void SplitWindow::copy_all() {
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

void SplitWindow::print() { print_statements(this, pages(), qstr(layout::statement_file_name(when_))); }

void SplitWindow::export_pdf() { export_statements(this, pages(), qstr(layout::statement_file_name(when_))); }

}  // namespace vultero::ui
