#pragma once

#include <QAbstractTableModel>
#include <utility>
#include <vector>

#include "user_split.hpp"

namespace vultero::ui {

// The users of the split and their shares, as a table: a row a user, an
// empty row for the next and, last, the users' totals; the name and the two
// figures are typed, the costs and totals computed whenever a figure changes.
class SplitModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit SplitModel(QObject* parent = nullptr);

    // The completed calculation the shares come from.
    void set_building(const Quantities& building);
    const Quantities& building() const { return building_; }
    const std::vector<layout::UserRow>& users() const { return users_; }
    const layout::Split& split() const { return split_; }
    // Marks the costs and their sums as from a calculation the main window no
    // longer shows, `why` being what screen readers hear of each cell (its
    // accessible description); an empty `why` makes them current.
    void set_outdated(const QString& why);

    // Puts `rows` from the row `at` on, over what is there and below, and
    // tells the row they start at: the next user's, for `at` past it.
    int paste(int at, const std::vector<layout::UserRow>& rows);
    // Takes away the users of the row spans `spans` (first and last row,
    // inclusive), in one change of the model a span and one recomputation.
    void remove_users(std::vector<std::pair<int, int>> spans);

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
    int totals_row() const { return static_cast<int>(users_.size()) + 1; }
    bool editable(const QModelIndex& index) const;
    QVariant totals_data(int column, int role) const;
    void recompute();
    // Any change of a user changes the totals row too.
    void totals_changed();

    Quantities building_;
    std::vector<layout::UserRow> users_;
    layout::Split split_;
    QString outdated_;
};

}  // namespace vultero::ui
