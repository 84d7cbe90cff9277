#pragma once

#include <QWidget>
#include <utility>
#include <vector>

#include "split_model.hpp"
#include "statement.hpp"

class QLabel;
class QTableView;

namespace vultero::ui {

// The window "Ripartizione tra gli utenti": the table, what the users'
// totals leave out of the building's, and what a cell that is no number is told.
class SplitWindow : public QWidget {
    Q_OBJECT

public:
    explicit SplitWindow(QWidget* parent = nullptr);

    // Shows the split of the calculation the main window shows, `shown`,
    // whose quantities are `building`, computed at `when`.
    void show_for(const Quantities& building, const layout::ShownTexts& shown,
                  const layout::CalculationTime& when);

    SplitModel* model() const { return model_; }
    QTableView* table() const { return table_; }

public slots:
    void paste();
    void copy_all();
    void print();
    void export_pdf();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void show_gaps();
    void recolour();
    // False, after saying why, when the split has no sums to print or copy.
    bool sums_ready();
    // Also false when the pages would leave users without costs or exceed
    // the building and the manager, asked, goes back.
    bool pages_ready(bool printing);
    std::vector<layout::Statement> pages() const;

    SplitModel* model_;
    QTableView* table_;
    QLabel* gaps_;
    QLabel* warning_;
    QLabel* message_;
    layout::ShownTexts shown_;
    layout::CalculationTime when_{};
    QString note_;  // what the last paste or typed cell could not bring in
};

}  // namespace vultero::ui
