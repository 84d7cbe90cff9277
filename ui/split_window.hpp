#pragma once

#include <QWidget>
#include <utility>
#include <vector>

#include "job_document.hpp"
#include "split_model.hpp"
#include "statement.hpp"

class QAction;
class QContextMenuEvent;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace vultero::ui {

class AccountPanel;

// The window "Ripartizione tra gli utenti": the table, what the users'
// totals leave out of the building's, and what a cell that is no number is told.
class SplitWindow : public QWidget {
    Q_OBJECT

public:
    explicit SplitWindow(QWidget* parent = nullptr);

    // Shows the split of the calculation the main window shows, `shown`,
    // whose quantities are `building`, computed at `when`; a window that
    // was not open opens within its screen's available area.
    void show_for(const Quantities& building, const presentation::ShownTexts& shown,
                  const presentation::CalculationTime& when);
    // Takes a calculation the main window has completed, as show_for, shown
    // or not: every cost is recomputed from it at once, and is current.
    void follow(const Quantities& building, const presentation::ShownTexts& shown,
                const presentation::CalculationTime& when);
    // The main window's boxes no longer belong to its fields: the costs and
    // the sums set against the building are greyed, `description` being what
    // screen readers hear of them, and copying, printing and saving are
    // greyed with `why` in their tooltips, until the next follow().
    void set_outdated(const QString& description, const QString& why);

    SplitModel* model() const { return model_; }
    // The job's heading, and the sharing rule, as the window shows them.
    presentation::SplitHeading heading() const;
    void set_rule(presentation::SharingRule rule);
    // What the window holds of the work, as a document keeps it; and a
    // document's, held instead.
    presentation::SplitWork work() const;
    void set_work(presentation::SplitWork work);
    // What "Stampa…" and "Esporta come PDF…" give: the summary, then a page a user.
    std::vector<presentation::Statement> pages() const;
    QTableView* table() const { return table_; }

    // The entries that open and save the work, as buttons before the
    // others, their keys working here too; and the title, with the work's
    // file name, `document`, when it has one.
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
    void export_each();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QGridLayout* job_heading();
    void show_gaps();
    // The name "Esporta come PDF…" proposes.
    QString pdf_name() const;
    // The folder an export chose, where the next starts; none when cancelled.
    void remember_folder(const QString& folder);
    // Selects the next user whose name holds the searched text, from the
    // current row on (`past` rows past it).
    void find_next(int past);
    // What follows the main window: the calculation's line, the buttons and
    // how the figures from the building are drawn.
    void show_source();
    void recolour();
    // False while outdated, or, after saying why, when the split has no sums
    // to print or copy.
    bool sums_ready();
    // Also false when the pages would leave users without costs or exceed
    // the building and the manager, asked, goes back.
    bool pages_ready(bool printing);
    // Wide enough for every column with a long name and large amounts.
    QSize default_size() const;
    // No larger than the available area of the screen it opens on.
    void fit_screen();
    // Wider, up to default_size(), when the rule has added columns.
    void widen();
    // The way of sharing the heating and the account's settings as shown,
    // given to the table; the controls of the other way hidden.
    void apply_account();
    void use_account(const presentation::AccountSettings& settings);
    // The lines under the table in the season's account.
    void show_account_lines();
    // False, after saying why, while the account stops; asks first when
    // the fixed heating share is above half.
    bool account_ready(bool printing);
    // The season's account's pages, as the job stands.
    std::vector<presentation::Statement> account_pages() const;
    // The menu of a cell in the season's account, where it is a reading:
    // the table's entries and whether the reading is estimated.
    bool reading_menu(QContextMenuEvent* event, const QModelIndex& cell);

    SplitModel* model_;
    QTableView* table_;
    QLabel* source_;
    QLabel* hints_line_;
    QLabel* empty_hint_;  // how to paste users, while there are none
    QLabel* gaps_;
    QLabel* warning_;
    QLabel* message_;
    QLineEdit* find_;
    QLineEdit *building_ = nullptr, *address_ = nullptr, *period_ = nullptr, *manager_ = nullptr;
    QComboBox* rule_ = nullptr;
    QLabel* rule_label_ = nullptr;
    QComboBox* sharing_ = nullptr;
    AccountPanel* account_ = nullptr;
    QAction* estimated_ = nullptr;
    std::vector<QPushButton*> buttons_;  // copying, printing and saving
    QAction* print_key_ = nullptr;
    bool sized_ = false;  // given its first size on showing
    // What the main window points out in the figures the split comes from.
    std::vector<presentation::Hint> hints_;
    presentation::CalculationTime when_{};
    int sort_column_ = -1;
    Qt::SortOrder sort_order_ = Qt::AscendingOrder;
    QString note_;           // what the last paste or typed cell could not bring in
    QString outdated_;       // why the figures are greyed, as screen readers hear it; empty while current
    QString why_;            // why copying, printing and saving are greyed
    QString export_folder_;  // where the last export went; the Documents folder before
};

}  // namespace vultero::ui
