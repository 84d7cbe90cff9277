#pragma once

#include <QWidget>
#include <utility>
#include <vector>

#include "split_model.hpp"
#include "statement.hpp"

class QAction;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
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
    // The job's heading, and the sharing rule, as the window shows them.
    layout::SplitHeading heading() const;
    void set_heading(const layout::SplitHeading& heading);
    void set_rule(layout::SharingRule rule);
    QTableView* table() const { return table_; }

    // The main window's entries that open and save the work, as buttons
    // before the others, their keys working here too; and the title, with
    // the work's file name, `document`, when it has one.
    void set_document_actions(const QList<QAction*>& actions);
    void set_document_name(const QString& document);

public slots:
    void paste();
    void clear_selected();
    void remove_selected_rows();
    void start_find();
    void copy_all();
    void print();
    void export_pdf();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QGridLayout* job_heading();
    void show_gaps();
    // Selects the next user whose name holds the searched text, from the
    // current row on (`past` rows past it).
    void find_next(int past);
    // False, after saying why, when the split has no sums to print or copy.
    bool sums_ready();
    std::vector<layout::Statement> pages() const;

    SplitModel* model_;
    QTableView* table_;
    QLabel* gaps_;
    QLabel* message_;
    QLineEdit* find_;
    QLineEdit *building_ = nullptr, *address_ = nullptr, *period_ = nullptr, *manager_ = nullptr;
    QComboBox* rule_ = nullptr;
    layout::ShownTexts shown_;
    layout::CalculationTime when_{};
    int sort_column_ = -1;
    Qt::SortOrder sort_order_ = Qt::AscendingOrder;
    QString note_;  // what the last paste or typed cell could not bring in
};

}  // namespace vultero::ui
