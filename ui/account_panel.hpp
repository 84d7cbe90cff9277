#pragma once

#include <QAbstractTableModel>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <vector>

#include "season_account.hpp"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace vultero::ui {

// The season's cost items as a small table: the boiler's maintenance
// first, its amount the main window's, then the items typed, each with its
// name, its amount as typed and its criterion.
class AccountItemsModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    enum Column { Name, Amount, CriterionColumn };

    void set_items(presentation::Criterion maintenance, std::vector<presentation::CostItem> items);
    presentation::Criterion maintenance() const { return maintenance_; }
    const std::vector<presentation::CostItem>& items() const { return items_; }
    // The maintenance's amount, none where the calculation has none to the cent.
    void set_maintenance_cents(std::optional<std::int64_t> cents);
    // Adds an empty item at the end and tells its row; takes away that of `row`.
    int add_item();
    void remove_item(int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    presentation::Criterion maintenance_ = presentation::Criterion::HeatingMillesimi;
    std::vector<presentation::CostItem> items_;
    std::optional<std::int64_t> maintenance_cents_;
};

// The settings of the season's account above the users' table: the fixed
// shares, the readings' unit and the advances in one row, the other cost
// items under it, a few rows high. Tells of every change.
class AccountPanel : public QWidget {
    Q_OBJECT

public:
    explicit AccountPanel(QWidget* parent = nullptr);

    // The settings as shown, for the fixed and consumption shares.
    presentation::AccountSettings settings() const;
    // Shows `settings`, telling of no change.
    void set_settings(const presentation::AccountSettings& settings);
    void set_maintenance_cents(std::optional<std::int64_t> cents);

signals:
    void changed();

private:
    void add_item();
    void remove_item();

    QLineEdit* fixed_heating_;
    QLineEdit* fixed_hot_water_;
    QComboBox* unit_;
    QCheckBox* advances_;
    AccountItemsModel* items_;
    QTableView* items_view_;
    QPushButton* remove_;
};

}  // namespace vultero::ui
