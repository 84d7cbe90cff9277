#include "split_model.hpp"

#include <QColor>
#include <QFont>
#include <algorithm>

#include "messages.hpp"
#include "pasted_table.hpp"
#include "qt_text.hpp"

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

void SplitModel::set_outdated(const QString& why) {
    if (why == outdated_) return;
    outdated_ = why;
    emit dataChanged(index(0, static_cast<int>(SplitColumn::HeatingCost)),
                     index(rowCount() - 1, columnCount() - 1), {Qt::AccessibleDescriptionRole});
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
    if (role == Qt::AccessibleDescriptionRole)
        return index.isValid() && !typed(index.column()) ? QVariant(outdated_) : QVariant();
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

}  // namespace vultero::ui
