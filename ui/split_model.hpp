#pragma once

#include <QAbstractTableModel>
#include <QModelIndexList>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "season_account.hpp"
#include "user_split.hpp"

class QUndoCommand;
class QUndoStack;

namespace vultero::ui {

// The most the undo history holds of users' rows, by the bytes they take:
// some eight pastes of 100,000 users. A change that would pass it starts the
// history afresh, with itself alone, rather than the memory running out.
inline constexpr std::size_t undo_history_bytes = 256 * 1024 * 1024;

// The users of the split and their shares, as a table: a row a user, an
// empty row for the next and, last, the users' totals; the name and the two
// figures are typed, the costs and totals computed whenever a figure changes.
// Every change of the users can be undone.
class SplitModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit SplitModel(QObject* parent = nullptr);

    // The completed calculation the shares come from.
    void set_building(const Quantities& building);
    const Quantities& building() const { return building_; }
    const std::vector<presentation::UserRow>& users() const { return users_; }
    const presentation::Split& split() const { return split_; }
    QUndoStack* undo_stack() const { return undo_; }
    // The bytes the undo history holds; whether the last change started it
    // afresh, the changes before it no longer undone.
    std::size_t history_bytes() const;
    bool history_given_up() const { return history_given_up_; }
    // The most the history holds: undo_history_bytes, or less where a test
    // sees it given up with smaller pastes.
    void set_history_limit(std::size_t bytes) { history_limit_ = bytes; }
    // How the cost no meter measures is shared; the columns follow it.
    void set_rule(presentation::SharingRule rule);
    presentation::SharingRule rule() const { return split_.rule; }
    // The season's account's settings: with a fixed and a consumption share
    // the table has the account's columns and parts, recomputed whenever a
    // figure or a setting changes; the split's rule then stands aside.
    void set_account(const presentation::AccountSettings& settings);
    const presentation::AccountSettings& account_settings() const { return settings_; }
    bool in_account() const { return settings_.proportional(); }
    const presentation::Account& account() const { return account_; }
    // Marks the reading of `column` (heating or hot water) of the user of
    // `row` as estimated, or read; a change that can be undone.
    void set_estimated(int row, presentation::SplitColumn column, bool estimated);
    bool estimated(int row, presentation::SplitColumn column) const;
    // What a column of the table holds, and where a kind of column stands
    // (-1 where the rule has none).
    presentation::SplitColumn column_at(int column) const;
    int column_of(presentation::SplitColumn column) const;
    // Marks the costs and their sums as from a calculation the main window no
    // longer shows, `why` being what screen readers hear of each cell (its
    // accessible description); an empty `why` makes them current.
    void set_outdated(const QString& why);

    // Puts `rows` from the row `at` on, over what is there and below, and
    // tells the row they start at: the next user's, for `at` past it.
    int paste(int at, std::vector<presentation::UserRow> rows);
    // Takes away the users of the row spans `spans` (first and last row,
    // inclusive), in one change of the model a span.
    void remove_users(std::vector<std::pair<int, int>> spans);
    // Empties the typed cells among `cells`, as Del does in a spreadsheet.
    void clear_cells(const QModelIndexList& cells);
    // Orders the users by a column: names as a reader orders them ("int. 2"
    // before "int. 10"), figures and costs by value; rows without one last.
    void sort(int column, Qt::SortOrder order) override;
    // The first user from the row `from` on, round to the start, whose name
    // holds `text` in any case; -1 for none.
    int find_user(const QString& text, int from) const;

    // The users of an opened document, in place of all there are: no edit
    // to undo, the undo stack starts afresh.
    void set_users(std::vector<presentation::UserRow> users);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    void recomputed();
    // A typed cell that was not taken, and why.
    void refused(const QString& why);

private:
    // What the undo stack's commands do, and only they: the `count` users
    // from `at` become `rows`; the users take the order `order` (the old row
    // of each new row).
    friend class UserChange;
    void replace_users(int at, int count, std::vector<presentation::UserRow> rows);
    void reorder_users(const std::vector<int>& order);
    int totals_row() const { return static_cast<int>(users_.size()) + 1; }
    int user_count() const { return static_cast<int>(users_.size()); }
    bool editable(const QModelIndex& index) const;
    bool checkable(const QModelIndex& index) const;
    // The columns become `wanted`, those in both staying where they are.
    void set_columns(const std::vector<presentation::SplitColumn>& wanted);
    // In the season's account: its parts again, and every cell told.
    void recount();
    const std::optional<presentation::AccountRow>& account_row(std::size_t at) const;
    // Whether a stop of the account names the cell.
    bool stopped(std::size_t at, presentation::SplitColumn column) const;
    // Changes the user of `row` (the next user's for the row past them) as
    // one edit named `text`.
    void change_user(int row, presentation::UserRow user, std::string_view text);
    QVariant totals_data(int column, int role) const;
    // The users' sums changed: the totals row and whoever shows the split.
    void sums_changed();
    // Pushes `command` on the undo stack, within the history's limit.
    void push(QUndoCommand* command);

    std::vector<presentation::SplitColumn> columns_;
    Quantities building_;
    std::vector<presentation::UserRow> users_;
    presentation::Split split_;  // a row for each user, always
    presentation::AccountSettings settings_;
    presentation::Account account_;  // in the season's account only
    // The cells the account's stops name, by row: a bit a SplitColumn.
    std::vector<std::uint32_t> stopped_cells_;
    QUndoStack* undo_;
    QString outdated_;
    bool history_given_up_ = false;
    std::size_t history_limit_ = undo_history_bytes;
};

}  // namespace vultero::ui
