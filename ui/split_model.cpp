/*
 * Holds the table of users among whom a building's costs are split, with a row for the next user
 * and a totals row under them. Edits from setData, paste, clear_cells, remove_users and sort
 * become undo commands and go through push(); the stack runs redo(), which reaches replace_users
 * or reorder_users by way of UserChange. users_ and split_.rows run in step, one entry per user,
 * and in the season's account recount() fills account_ and stopped_cells_ from the same users.
 * data() reads the result in force and leaves the totals row to totals_data.
 */
#include "split_model.hpp"

#include <QCollator>
#include <QColor>
#include <QFont>
#include <QLocale>
#include <QUndoStack>
#include <algorithm>
#include <numeric>
#include <optional>

#include "account_texts.hpp"
#include "hints.hpp"
#include "messages.hpp"
#include "pasted_table.hpp"
#include "qt_text.hpp"
#include "split_texts.hpp"
#include "statement.hpp"
#include "vultero/number_text.hpp"

namespace vultero::ui {

// The one way the undo commands change the model's users.
class UserChange {
public:
    // Puts `rows` in the place of `count` users from `at`; the two numbers may differ. None old
    // and one new adds a user, three old and none new removes three.
    static void replace(SplitModel* model, int at, int count, std::vector<presentation::UserRow> rows) {
        model->replace_users(at, count, std::move(rows));
    }
    static void reorder(SplitModel* model, const std::vector<int>& order) { model->reorder_users(order); }
};

namespace {

using presentation::ColumnKind;
using presentation::SplitColumn;
using presentation::UserRow;

// One bit per column, so that a user's stopped cells fit in one 32-bit mask; this holds while the
// columns' values stay below 32.
std::uint32_t bit(SplitColumn column) { return std::uint32_t{1} << static_cast<int>(column); }

bool is_number(const std::string& text) { return std::holds_alternative<double>(parse_number(text)); }

bool is_reading(SplitColumn column) {
    return column == SplitColumn::HeatingMwh || column == SplitColumn::HotWaterM3;
}

// Columns other than the two readings answer false, so callers may ask about any column without
// testing it first.
bool estimated_flag(const UserRow& user, SplitColumn column) {
    if (column == SplitColumn::HeatingMwh) return user.heating_estimated;
    if (column == SplitColumn::HotWaterM3) return user.hot_water_estimated;
    return false;
}

// A figure as typed, in the form the statement writes numbers ("2,72"),
// where it reads as a number; what is no number stays as it is, for its
// mark to be read.
QString shown_figure(const std::string& text, bool number) {
    return number ? qstr(presentation::italian_number(text)) : qstr(text);
}

// A command that tells the bytes it holds.
class Weighed {
public:
    virtual std::size_t bytes() const = 0;

protected:
    // Protected and not virtual: the undo stack deletes commands through QUndoCommand, whose
    // destructor is virtual, and nobody outside can delete one through this class.
    ~Weighed() = default;
};

// Counts the capacity, since that is what is allocated, plus one for the closing null: a capacity
// of 15 weighs 0, one of 30 weighs 31.
std::size_t bytes_of(const std::string& text) {
    // A short text is held inside the string itself.
    return text.capacity() > 15 ? text.capacity() + 1 : 0;
}

// sizeof(UserRow) already covers the string objects themselves, so only the buffers they hold
// elsewhere are added. Spare room in the vectors counts too, as it takes memory all the same.
std::size_t bytes_of(const std::vector<UserRow>& rows) {
    std::size_t bytes = rows.capacity() * sizeof(UserRow);
    for (const UserRow& row : rows) {
        bytes += bytes_of(row.name) + bytes_of(row.heating_mwh) + bytes_of(row.hot_water_m3) +
                 bytes_of(row.millesimi) + bytes_of(row.property_millesimi) + bytes_of(row.advances) +
                 row.unread.capacity() * sizeof(std::string);
        for (const std::string& cell : row.unread) bytes += bytes_of(cell);
    }
    return bytes;
}

// A command's bytes with its children's.
std::size_t bytes_of(const QUndoCommand& command) {
    // The plain QUndoCommand that remove_users and clear_cells build as a parent is not Weighed:
    // it counts 0 itself, and its weight is that of its children.
    const auto* weighed = dynamic_cast<const Weighed*>(&command);
    std::size_t bytes = weighed ? weighed->bytes() : 0;
    for (int i = 0; i < command.childCount(); ++i) bytes += bytes_of(*command.child(i));
    return bytes;
}

// The users from `at` on, before and after a change.
class ReplaceUsers : public QUndoCommand, public Weighed {
public:
    // Members are set up in the order they are declared, so bytes_ must stay declared after
    // before_ and after_: it weighs the vectors once they are filled, not the parameters they were
    // moved from.
    ReplaceUsers(SplitModel* model, int at, std::vector<UserRow> before, std::vector<UserRow> after,
                 const QString& text, QUndoCommand* parent = nullptr)
        : QUndoCommand(text, parent),
          model_(model),
          at_(at),
          before_(std::move(before)),
          after_(std::move(after)),
          bytes_(bytes_of(before_) + bytes_of(after_)) {}
    // The count passed is that of the rows now in the table: before_'s when doing, after_'s when
    // undoing. The new rows are passed as a copy, so the command can be run again and again.
    void redo() override { UserChange::replace(model_, at_, static_cast<int>(before_.size()), after_); }
    void undo() override { UserChange::replace(model_, at_, static_cast<int>(after_.size()), before_); }
    std::size_t bytes() const override { return bytes_; }

private:
    SplitModel* model_;
    int at_;
    std::vector<UserRow> before_, after_;
    // Weighed once: the history is summed at every change, a typed cell's too.
    std::size_t bytes_;
};

// A sort is kept as row numbers, not as copies of the users. order_[i] is the old row that moves
// to place i, so the order must name each row exactly once.
class ReorderUsers : public QUndoCommand, public Weighed {
public:
    ReorderUsers(SplitModel* model, std::vector<int> order, const QString& text)
        : QUndoCommand(text), model_(model), order_(std::move(order)), inverse_(order_.size()) {
        // For the order {2, 0, 1} the inverse is {1, 2, 0}: old row 0 now stands at 1, so on
        // undoing place 0 takes its user from row 1.
        for (std::size_t i = 0; i < order_.size(); ++i)
            inverse_[static_cast<std::size_t>(order_[i])] = static_cast<int>(i);
    }
    void redo() override { UserChange::reorder(model_, order_); }
    void undo() override { UserChange::reorder(model_, inverse_); }
    std::size_t bytes() const override { return (order_.capacity() + inverse_.capacity()) * sizeof(int); }

private:
    SplitModel* model_;
    std::vector<int> order_, inverse_;
};

}  // namespace

SplitModel::SplitModel(QObject* parent)
    : QAbstractTableModel(parent),
      columns_(presentation::split_columns(presentation::SharingRule::None)),
      undo_(new QUndoStack(this)) {}

// The shares are computed afresh from the new quantities. The undo history can stay: its commands
// hold users as typed and no shares, and replace_users computes those with the building of the
// moment.
void SplitModel::set_building(const Quantities& building) {
    building_ = building;
    split_ = presentation::split_costs(building_, users_, split_.rule);
    recount();
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void SplitModel::set_outdated(const QString& why) {
    if (why == outdated_) return;
    outdated_ = why;
    // Just the description role is announced, as no figure changes: data() gives this reason as
    // the description of the cells that are computed rather than typed.
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::AccessibleDescriptionRole});
    emit recomputed();
}

void SplitModel::set_rule(presentation::SharingRule rule) {
    if (rule == split_.rule) return;
    // The rule has no member of its own: split_costs must carry it into its result, since the
    // other methods read it back from split_.rule.
    split_ = presentation::split_costs(building_, users_, rule);
    // In the season's account the rule stands aside, and its columns with it.
    if (!in_account()) set_columns(presentation::split_columns(rule));
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    emit recomputed();
}

void SplitModel::set_account(const presentation::AccountSettings& settings) {
    if (settings == settings_) return;
    settings_ = settings;
    // The rule chosen earlier is still in split_.rule during the account, so leaving the account
    // brings back that rule's columns.
    set_columns(in_account() ? presentation::account_columns(presentation::uses_property_millesimi(settings_),
                                                             settings_.with_advances)
                             : presentation::split_columns(split_.rule));
    recount();
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    emit recomputed();
}

// Must run whenever the users, the building or the settings change, as the account is kept and not
// computed on demand. Outside the account stopped_cells_ stays empty, which stopped() reads as no
// cell stopped.
void SplitModel::recount() {
    stopped_cells_.clear();
    if (!in_account()) {
        account_ = {};
        return;
    }
    account_ = presentation::season_account(building_, users_, settings_);
    stopped_cells_.assign(users_.size(), 0);
    // A stop that names a row but no column marks the user's whole row, by setting all 32 bits.
    // Several stops on one row add up, and one without a row, or about another field, marks no
    // cell.
    for (const presentation::AccountStop& stop : account_.stops)
        if (stop.field == presentation::AccountField::UserFigure && stop.row && *stop.row < users_.size())
            stopped_cells_[*stop.row] |= stop.column ? bit(*stop.column) : ~std::uint32_t{0};
}

const std::optional<presentation::AccountRow>& SplitModel::account_row(std::size_t at) const {
    // Static, so that the reference returned stays good when there is no such row, as outside the
    // account, where account_ is empty.
    static const std::optional<presentation::AccountRow> none;
    return at < account_.rows.size() ? account_.rows[at] : none;
}

bool SplitModel::estimated(int row, SplitColumn column) const {
    return row >= 0 && row < user_count() && estimated_flag(users_[static_cast<std::size_t>(row)], column);
}

// Changes a copy of the user and hands it to change_user, so that the mark can be undone. A flag
// that is already as wanted leaves no step in the history.
void SplitModel::set_estimated(int row, SplitColumn column, bool estimated) {
    if (row < 0 || row >= user_count() || !is_reading(column)) return;
    UserRow user = users_[static_cast<std::size_t>(row)];
    bool& flag = column == SplitColumn::HeatingMwh ? user.heating_estimated : user.hot_water_estimated;
    if (flag == estimated) return;
    flag = estimated;
    change_user(row, std::move(user), presentation::undo_estimated);
}

void SplitModel::set_columns(const std::vector<SplitColumn>& wanted) {
    // Columns come and go, the others stay: a screen reader keeps its hold
    // on their cells. Both orders are one order's parts, so the columns
    // not wanted are taken out, right to left, then the new ones put in.
    const auto has = [](const std::vector<SplitColumn>& columns, SplitColumn column) {
        return std::find(columns.begin(), columns.end(), column) != columns.end();
    };
    // Going down from the last column, an erased one does not shift the numbers of those still to
    // be looked at.
    for (int at = columnCount() - 1; at >= 0; --at) {
        if (has(wanted, columns_[static_cast<std::size_t>(at)])) continue;
        beginRemoveColumns({}, at, at);
        columns_.erase(columns_.begin() + at);
        endRemoveColumns();
    }
    // When place `at` is reached, those before it already match. With A, C held and A, B, C
    // wanted, B is put in at 1 and C then matches at 2. The columns kept must stand in the same
    // order in both lists, or one would be put in a second time.
    for (std::size_t at = 0; at < wanted.size(); ++at) {
        if (at < columns_.size() && columns_[at] == wanted[at]) continue;
        beginInsertColumns({}, static_cast<int>(at), static_cast<int>(at));
        columns_.insert(columns_.begin() + static_cast<std::ptrdiff_t>(at), wanted[at]);
        endInsertColumns();
    }
}

// A number outside the table, such as the -1 of an invalid index, falls back to Name, so the
// lookup cannot run past columns_.
SplitColumn SplitModel::column_at(int column) const {
    return column >= 0 && column < columnCount() ? columns_[static_cast<std::size_t>(column)]
                                                 : SplitColumn::Name;
}

// Gives -1 for a column the table does not have at present, which depends on the rule and on the
// account.
int SplitModel::column_of(SplitColumn column) const {
    const auto at = std::find(columns_.begin(), columns_.end(), column);
    return at == columns_.end() ? -1 : static_cast<int>(at - columns_.begin());
}

void SplitModel::sums_changed() {
    // The rows must be up to date before this: replace_users computes the changed ones, and here
    // they are just summed.
    presentation::sum_rows(building_, split_);
    // Every user's part of the account hangs on every other's figures.
    if (in_account()) {
        recount();
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    } else {
        // Outside the account the other users' rows stand, and replace_users has announced the
        // changed ones, so the totals row is what remains.
        emit dataChanged(index(totals_row(), 0), index(totals_row(), columnCount() - 1));
    }
    emit recomputed();
}

void SplitModel::replace_users(int at, int count, std::vector<UserRow> rows) {
    // Rows are changed, added and taken away, never the whole table reset: a
    // screen reader keeps its hold on the cells it knows.
    const int added = static_cast<int>(rows.size());
    // The rows common to both are overwritten in place, and the difference alone is inserted or
    // removed. Replacing 2 users at row 3 with 5 changes rows 3 and 4 and inserts rows 5 to 7.
    const int common = std::min(count, added);
    const auto row_at = [](auto& v, int i) { return v.begin() + i; };
    for (int i = 0; i < common; ++i) {
        // The share is computed before the next statement moves the user out of `rows`.
        split_.rows[static_cast<std::size_t>(at + i)] =
            presentation::split_row(building_, rows[static_cast<std::size_t>(i)], split_.rule);
        users_[static_cast<std::size_t>(at + i)] = std::move(rows[static_cast<std::size_t>(i)]);
    }
    if (added > count) {
        // Typing in the next user's row comes here with a count of 0 and one new row: it is
        // inserted at that place, and the empty row moves down below it.
        beginInsertRows({}, at + count, at + added - 1);
        // Computed first, because the insertion into users_ moves these rows away. Both vectors
        // must have grown by the time endInsertRows() lets the views read them.
        std::vector<presentation::SplitRow> computed;
        for (int i = count; i < added; ++i)
            computed.push_back(
                presentation::split_row(building_, rows[static_cast<std::size_t>(i)], split_.rule));
        users_.insert(row_at(users_, at + count), std::make_move_iterator(rows.begin() + count),
                      std::make_move_iterator(rows.end()));
        split_.rows.insert(row_at(split_.rows, at + count), computed.begin(), computed.end());
        endInsertRows();
    } else if (count > added) {
        // Removal starts at the first row left without a replacement: 5 users at row 3 replaced by
        // 2 take away rows 5 to 7.
        beginRemoveRows({}, at + added, at + count - 1);
        users_.erase(row_at(users_, at + added), row_at(users_, at + count));
        split_.rows.erase(row_at(split_.rows, at + added), row_at(split_.rows, at + count));
        endRemoveRows();
    }
    if (common > 0) emit dataChanged(index(at, 0), index(at + common - 1, columnCount() - 1));
    sums_changed();
}

void SplitModel::reorder_users(const std::vector<int>& order) {
    // The two layout signals must enclose the whole move, with the persistent indexes remapped in
    // between: that is how views keep the selection and the current cell on the same users.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<UserRow> users(users_.size());
    std::vector<presentation::SplitRow> rows(users_.size());
    std::vector<int> now_at(users_.size());
    // Users are moved, not copied, so an old row named twice in `order` would be read after it was
    // emptied. now_at is the way back, from an old row to its new place.
    for (std::size_t i = 0; i < order.size(); ++i) {
        const auto from = static_cast<std::size_t>(order[i]);
        users[i] = std::move(users_[from]);
        rows[i] = std::move(split_.rows[from]);
        now_at[from] = static_cast<int>(i);
    }
    users_ = std::move(users);
    split_.rows = std::move(rows);
    // The next user's row and the totals are not sorted, so indexes on them keep their place.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    for (const QModelIndex& old : before)
        after << (old.row() < user_count() ? index(now_at[static_cast<std::size_t>(old.row())], old.column())
                                           : old);
    changePersistentIndexList(before, after);
    // The account is counted again because its rows and stops go by the users' places. The split's
    // sums are left alone: they are those of the same rows in another order.
    recount();
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    emit recomputed();
}

// Takes a whole new list of users, keeping the building and the rule. Unlike the edits, this is
// not an undo step.
void SplitModel::set_users(std::vector<UserRow> users) {
    beginResetModel();
    users_ = std::move(users);
    split_ = presentation::split_costs(building_, users_, split_.rule);
    recount();
    endResetModel();
    // The old commands hold row numbers and counts of the former list, and would be applied to the
    // wrong users.
    undo_->clear();
    emit recomputed();
}

// Commands undone but not yet dropped are counted too, as they keep their memory until the next
// push.
std::size_t SplitModel::history_bytes() const {
    std::size_t bytes = 0;
    for (int i = 0; i < undo_->count(); ++i) bytes += bytes_of(*undo_->command(i));
    return bytes;
}

// Takes ownership of the command. QUndoStack::push() calls redo() at once, so this is where an
// edit takes effect: callers copy the old rows beforehand and leave users_ untouched.
void SplitModel::push(QUndoCommand* command) {
    // QUndoStack drops no command but the oldest past a count, and takes a
    // count only while empty: past the bytes, the history starts afresh.
    history_given_up_ = undo_->count() > 0 && history_bytes() + bytes_of(*command) > history_limit_;
    // With a limit of 100, a history of 80 and a command of 30, the stack is emptied and then
    // holds 30. The command was built from the rows as they are now, so it still applies. One that
    // is over the limit by itself is kept as well.
    if (history_given_up_) undo_->clear();
    undo_->push(command);
}

// Returns the row where the pasted rows begin once `at` is brought within range, even when there
// was nothing to paste.
int SplitModel::paste(int at, std::vector<UserRow> rows) {
    // Pasting on the totals goes to the row for the next user.
    at = std::clamp(at, 0, user_count());
    if (rows.empty()) return at;
    // How many users are overwritten; the remaining rows are added. With 10 users, 4 rows pasted
    // at row 8 replace 2 and add 2.
    const int over = std::min(static_cast<int>(rows.size()), user_count() - at);
    std::vector<UserRow> before(users_.begin() + at, users_.begin() + at + over);
    push(new ReplaceUsers(this, at, std::move(before), std::move(rows), qstr(presentation::undo_paste)));
    return at;
}

void SplitModel::remove_users(std::vector<std::pair<int, int>> spans) {
    // From the bottom up, so that the spans above keep their rows.
    std::sort(spans.begin(), spans.end());
    auto* removal = new QUndoCommand(qstr(presentation::undo_remove_rows));
    for (auto span = spans.rbegin(); span != spans.rend(); ++span) {
        // Spans are cut to the users there are, so the next user's row and the totals cannot be
        // removed, and a span wholly outside is dropped.
        const int first = std::max(span->first, 0), last = std::min(span->second, user_count() - 1);
        if (last < first) continue;
        // The parent owns the new command. Each copy is taken before any removal has run, so the
        // spans must not overlap. Children are redone in the order they were made, bottom first,
        // and undone in reverse, so the row numbers fit both ways.
        new ReplaceUsers(this, first, std::vector<UserRow>(users_.begin() + first, users_.begin() + last + 1),
                         {}, {}, removal);
    }
    // Without children it would still take a place in the history, as a step that undoes nothing.
    if (removal->childCount() == 0) {
        delete removal;
        return;
    }
    push(removal);
}

void SplitModel::clear_cells(const QModelIndexList& cells) {
    std::vector<std::pair<int, int>> chosen;  // row, column
    // Computed cells, the next user's row and the totals are passed over, so a selection of the
    // whole table clears just what was typed.
    for (const QModelIndex& cell : cells)
        if (cell.row() < user_count() && presentation::typed(column_at(cell.column())))
            chosen.emplace_back(cell.row(), cell.column());
    // Sorted by row and then column, so that the cells of one user come together and neighbouring
    // rows can form a run.
    std::sort(chosen.begin(), chosen.end());
    auto* clearing = new QUndoCommand(qstr(presentation::undo_clear));
    // One change for each run of rows that follow each other.
    for (std::size_t i = 0; i < chosen.size();) {
        const int first = chosen[i].first;
        int last = first;
        std::vector<UserRow> after;
        // Cells in rows 2, 2, 3 and 5 make two runs: the first takes rows 2 and 3 and stops, as 5
        // is beyond 3 + 1, and the next begins at 5.
        for (; i < chosen.size() && chosen[i].first <= last + 1; ++i) {
            // The first cell of each row copies the user as it stands; further cells of that row
            // change the same copy, so the cells not chosen keep their content.
            if (after.empty() || chosen[i].first > last) {
                last = chosen[i].first;
                after.push_back(users_[static_cast<std::size_t>(last)]);
            }
            UserRow& user = after.back();
            const SplitColumn column = column_at(chosen[i].second);
            if (column == SplitColumn::Detached) user.detached = false;
            else user.text(column).clear();
            // An empty reading is no estimate.
            if (column == SplitColumn::HeatingMwh) user.heating_estimated = false;
            if (column == SplitColumn::HotWaterM3) user.hot_water_estimated = false;
            // Cells that were not read are dropped with any clearing in the row, which lifts the
            // row's mark of doubt, as typing does.
            user.unread.clear();
        }
        // The run has as many rows after as before, so replace_users changes them in place and
        // inserts or removes none.
        new ReplaceUsers(this, first, std::vector<UserRow>(users_.begin() + first, users_.begin() + last + 1),
                         std::move(after), {}, clearing);
    }
    if (clearing->childCount() == 0) {
        delete clearing;
        return;
    }
    push(clearing);
}

void SplitModel::sort(int column, Qt::SortOrder order) {
    if (users_.size() < 2 || column < 0 || column >= columnCount()) return;
    // Italian order whatever the system's language: in the C locale Qt
    // compares plain character codes, with "int. 10" before "int. 2".
    QCollator names(QLocale(QLocale::Italian, QLocale::Italy));
    names.setNumericMode(true);
    names.setCaseSensitivity(Qt::CaseInsensitive);
    const SplitColumn by = column_at(column);
    // Each cell by its value, the costs as their cells show them.
    const auto value = [&](std::size_t at) -> std::optional<double> {
        if (!in_account()) return presentation::split_value(split_.rows[at], by);
        if (by == SplitColumn::Detached) return users_[at].detached ? 1 : 0;
        // In the account the value is read back from the cell's text. A text that is no number
        // gives no value, and such a row goes to the end.
        const std::string text = presentation::account_cell(users_[at], account_row(at), by);
        const ParsedNumber parsed = parse_number(text);
        const double* number = std::get_if<double>(&parsed);
        return number ? std::optional<double>(*number) : std::nullopt;
    };
    std::vector<int> rows(users_.size());
    // Row numbers are sorted rather than users: the result is the very order that ReorderUsers
    // takes.
    std::iota(rows.begin(), rows.end(), 0);
    const bool descending = order == Qt::DescendingOrder;
    const auto before = [&](int a, int b) {
        const auto i = static_cast<std::size_t>(a), j = static_cast<std::size_t>(b);
        if (by == SplitColumn::Name) {
            const QString x = qstr(users_[i].name), y = qstr(users_[j].name);
            if (x.isEmpty() != y.isEmpty()) return y.isEmpty();  // rows without a name last
            // Descending swaps the two names instead of negating the answer: a negated one would
            // be true for equal names, which std::stable_sort does not allow.
            return descending ? names.compare(y, x) < 0 : names.compare(x, y) < 0;
        }
        const auto x = value(i), y = value(j);
        // Decided before the direction is looked at, so that rows without a value come last both
        // ways up. When neither has one, the next line gives false and the two tie.
        if (x.has_value() != y.has_value()) return x.has_value();
        return x && (descending ? *y < *x : *x < *y);
    };
    // Stable, so that ties keep their present order: users sorted by name and then by a figure
    // stay in name order where the figures are equal.
    std::stable_sort(rows.begin(), rows.end(), before);
    // An order that moves nothing would leave an undo step with no effect.
    if (std::is_sorted(rows.begin(), rows.end())) return;  // already in that order
    push(new ReorderUsers(this, std::move(rows), qstr(presentation::undo_sort)));
}

// Goes once round the users, starting with `from` itself: from row 8 of 10 it looks at 8, 9, then
// 0 to 7. To find the next match, the caller has to start one row further on.
int SplitModel::find_user(const QString& text, int from) const {
    if (text.isEmpty() || users_.empty()) return -1;
    for (int step = 0; step < user_count(); ++step) {
        // A negative start counts as the first row, and one past the users wraps round, so the row
        // of the next user or the totals will do as a start.
        const int row = (std::max(from, 0) + step) % user_count();
        if (qstr(users_[static_cast<std::size_t>(row)].name).contains(text, Qt::CaseInsensitive)) return row;
    }
    return -1;
}

// Qt also asks for the rows under a cell, and a table must answer 0 there. The totals are the last
// row.
int SplitModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : totals_row() + 1; }

int SplitModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

bool SplitModel::stopped(std::size_t at, SplitColumn column) const {
    return at < stopped_cells_.size() && (stopped_cells_[at] & bit(column)) != 0;
}

// The order of the tests matters: descriptions come first, for the totals row too, then the
// totals, then the box that the next user's row also has. After those the row must be a user's,
// since it is used to index users_ and split_.rows.
QVariant SplitModel::data(const QModelIndex& index, int role) const {
    if (role == Qt::AccessibleDescriptionRole) {
        if (!index.isValid()) return {};
        if (!presentation::typed(column_at(index.column()))) return QVariant(outdated_);
        if (index.row() >= user_count()) return {};
        const UserRow& user = users_[static_cast<std::size_t>(index.row())];
        const SplitColumn column = column_at(index.column());
        const auto hint = presentation::reading_hint(column, user.text(column));
        if (in_account() && estimated_flag(user, column)) {
            const QString said = qstr(presentation::estimated_description);
            return hint ? said + u'\n' + qstr(*hint) : said;
        }
        return hint ? QVariant(qstr(*hint)) : QVariant();
    }
    if (index.isValid() && index.row() == totals_row()) return totals_data(index.column(), role);
    if (!index.isValid()) return {};
    const SplitColumn column = column_at(index.column());
    // The next user's mark can be set, which makes the row a user.
    if (role == Qt::CheckStateRole && column == SplitColumn::Detached)
        return index.row() < user_count() && users_[static_cast<std::size_t>(index.row())].detached
                   ? Qt::Checked
                   : Qt::Unchecked;
    if (index.row() >= user_count()) return {};
    const auto at = static_cast<std::size_t>(index.row());
    const UserRow& user = users_[at];
    const presentation::SplitRow& row = split_.rows[at];
    const bool account = in_account();
    // Cells past the table's columns were not read: the row's typed cells are
    // all in doubt until they are mended.
    const bool unread = !user.unread.empty() && presentation::typed(column);
    // The marks come from the account's stops while it is in force and from the split's own row
    // otherwise; cells that were not read mark the row in both.
    const bool marked = (account ? stopped(at, column) : row.marked(column)) || unread;
    // A figure read as typed that the main window would point out: its cell
    // says so, as the window's field does, and the costs stand.
    const std::optional<std::string> hint =
        presentation::typed(column) ? presentation::reading_hint(column, user.text(column)) : std::nullopt;
    // The flag stays with the user outside the account, but the sign and the italics appear within
    // it alone, and not on an empty cell.
    const bool estimated = account && estimated_flag(user, column) && !user.text(column).empty();
    switch (role) {
    case Qt::DisplayRole:
        if (column == SplitColumn::Name) return qstr(user.name);
        if (column == SplitColumn::Detached) return {};  // its box says it
        if (presentation::typed(column)) {
            const std::string& text = user.text(column);
            // What makes a figure a number differs: in the account the text is parsed here,
            // otherwise the split must have got a value from it.
            const QString shown = shown_figure(
                text, account ? is_number(text) : presentation::split_value(row, column).has_value());
            return estimated ? shown + qstr(presentation::estimated_cell_mark) : shown;
        }
        if (account)
            return qstr(
                presentation::italian_number(presentation::account_cell(user, account_row(at), column)));
        return qstr(presentation::italian_number(presentation::split_cell(user, row, column)));
    // The text as typed, without the Italian form or the estimate sign of the display, so that
    // neither gets into what the user edits.
    case Qt::EditRole:
        return presentation::typed(column) && column != SplitColumn::Detached
                   ? QVariant(qstr(user.text(column)))
                   : QVariant();
    case Qt::TextAlignmentRole:
        return column == SplitColumn::Name ? QVariant() : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::FontRole:
        if (!estimated) return {};
        {
            QFont italic;
            italic.setItalic(true);
            return italic;
        }
    // A pale red under black: the mark reads the same in a light theme and a
    // dark one, where the table's own text colour would not.
    // A hinted figure is pale amber, as a warning rather than an error.
    case Qt::BackgroundRole:
        return marked ? QVariant(QColor(255, 205, 205)) : hint ? QVariant(QColor(255, 232, 170)) : QVariant();
    case Qt::ForegroundRole: return marked || hint ? QVariant(QColor(0, 0, 0)) : QVariant();
    case Qt::ToolTipRole:
        if (unread) return qstr(presentation::split_unread_cells(index.row() + 1, user.unread));
        if (account && marked) {
            // Looks for the stop that names this very cell. A cell marked by a stop without a
            // column finds none here, and goes on to the hint or the name below.
            for (const presentation::AccountStop& stop : account_.stops)
                if (stop.row == at && stop.column == column)
                    return qstr(presentation::account_stop_message(stop, users_, settings_));
        } else if (!account) {
            if (std::find(row.missing.begin(), row.missing.end(), column) != row.missing.end())
                return qstr(presentation::missing_reading_tip);
            if (std::find(row.negative.begin(), row.negative.end(), column) != row.negative.end())
                return qstr(column == SplitColumn::Millesimi ? presentation::negative_millesimi_tip
                                                             : presentation::negative_reading_tip);
            if (marked) return qstr(presentation::not_a_number_tip);
        }
        if (hint) return qstr(*hint);
        // A long name is shortened in its cell: the whole of it is here.
        return column == SplitColumn::Name && !user.name.empty() ? QVariant(qstr(user.name)) : QVariant();
    default: return {};
    }
}

QVariant SplitModel::totals_data(int column, int role) const {
    switch (role) {
    case Qt::DisplayRole: {
        const SplitColumn shown = column_at(column);
        const std::string text = in_account() ? presentation::account_total(account_, users_, shown)
                                              : presentation::split_total(split_, shown);
        // The name column's total is text, so it is left as it is; the others are put in the
        // Italian form.
        return qstr(shown == SplitColumn::Name ? text : presentation::italian_number(text));
    }
    case Qt::TextAlignmentRole:
        return column_at(column) == SplitColumn::Name ? QVariant()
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
    if (index.isValid() && role == Qt::CheckStateRole && checkable(index)) {
        const bool detached = value.toInt() == Qt::Checked;
        const int at = index.row();
        // Answers true, as the box already stands as asked, but makes no undo step.
        if (at < user_count() && users_[static_cast<std::size_t>(at)].detached == detached) return true;
        // Clearing the next user's box, which is clear already, must not add an empty user.
        if (at == user_count() && !detached) return false;
        UserRow user = at < user_count() ? users_[static_cast<std::size_t>(at)] : UserRow{};
        user.detached = detached;
        change_user(at, std::move(user), presentation::undo_detached);
        return true;
    }
    if (!index.isValid() || role != Qt::EditRole || !editable(index)) return false;
    const std::string text = value.toString().trimmed().toStdString();
    if (const std::size_t chars = presentation::char_count(text); chars > presentation::max_cell_chars) {
        // Returning false cannot tell why, so the message goes out by signal; the cell keeps its
        // former text.
        emit refused(qstr(presentation::split_typed_cell_too_long(
            index.row() + 1, presentation::split_header(column_at(index.column())), chars,
            presentation::max_cell_chars)));
        return false;
    }
    const int at = index.row();
    const bool next_user = at == user_count();
    if (next_user && text.empty()) return false;
    // The next user's row becomes this one, and a new empty row follows.
    UserRow user = next_user ? UserRow{} : users_[static_cast<std::size_t>(at)];
    // Compared after trimming, so spaces added at either end do not make an undo step.
    if (!next_user && user.text(column_at(index.column())) == text) return true;
    user.text(column_at(index.column())) = text;
    user.unread.clear();  // the row has been looked at and mended
    change_user(at, std::move(user), presentation::undo_typing);
    return true;
}

// The common way for changes to one user. At user_count() there is nobody to replace, so `before`
// stays empty and the command adds a user, whom undoing takes away again.
void SplitModel::change_user(int at, UserRow user, std::string_view text) {
    std::vector<UserRow> before;
    if (at < user_count()) before.push_back(users_[static_cast<std::size_t>(at)]);
    push(new ReplaceUsers(this, at, std::move(before), {std::move(user)}, qstr(text)));
}

// The next user's row counts as editable, which is how typing adds a user. Cells with a box are
// left out: they go through checkable().
bool SplitModel::editable(const QModelIndex& index) const {
    const SplitColumn column = column_at(index.column());
    return index.row() < totals_row() && presentation::typed(column) &&
           presentation::entry_of(column).kind != ColumnKind::Check;
}

bool SplitModel::checkable(const QModelIndex& index) const {
    return index.row() < totals_row() &&
           presentation::entry_of(column_at(index.column())).kind == ColumnKind::Check;
}

Qt::ItemFlags SplitModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    const Qt::ItemFlags shown = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A cell with a box is offered no text editor, in keeping with data(), which gives it no text
    // to edit.
    if (checkable(index)) return shown | Qt::ItemIsUserCheckable;
    return editable(index) ? shown | Qt::ItemIsEditable : shown;
}

QVariant SplitModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    // In the account the headers depend on the unit of the heating readings as well as on the
    // column, which is why set_account announces them again.
    if (orientation == Qt::Horizontal)
        return qstr(in_account()
                        ? presentation::account_header(
                              column_at(section), settings_.heating_unit == presentation::ReadingUnit::Units)
                        : presentation::split_header(column_at(section)));
    if (section == totals_row()) return qstr(presentation::totals_label);
    // Rows are numbered as the messages count them; the name has its column.
    return section + 1;
}

}  // namespace vultero::ui
