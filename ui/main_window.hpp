#pragma once

#include <QDateTime>
#include <QWidget>
#include <array>
#include <optional>
#include <vector>

#include "calculation_copy.hpp"
#include "hints.hpp"
#include "result_state.hpp"
#include "statement.hpp"
#include "vultero/calculate.hpp"

class QAction;
class QMenu;

namespace vultero::presentation {
struct JobDocument;
}

namespace vultero::ui {

class Announcer;
class DocumentSession;
class FieldEdit;
class HintLine;
class ResultLabel;
class SplitWindow;

// The program's main window: twelve input fields, the button "Calcola" and
// thirteen result boxes, all at fixed places; the split among users opens
// from its menus in a window of its own.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);

public slots:
    // What "Calcola" does: runs the calculation and reports why it stopped.
    void calculate();

public:
    // What the window and its split hold of the year's work, the fields as
    // typed and the split's heading, rule and rows.
    presentation::JobDocument document() const;
    // Opens the document at `path` as "Apri…" does once its dialog gave it.
    void open_document(const QString& path);

protected:
    void changeEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Asks before unsaved work is lost; cancelled, the window stays.
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void colour_result_boxes();
    void report(const Outcome& outcome);
    void copy_box();
    void copy_all();
    // What every field and box shows now, by control name.
    presentation::ShownTexts shown_texts() const;
    // When the last completed calculation ran, in local time.
    presentation::CalculationTime calculation_time() const;
    // The statement of the last completed calculation, printed or saved.
    presentation::Statement statement() const;
    void print_statement();
    void export_statement();
    // The split of the last completed calculation among the building's users.
    void split_among_users();
    // How the boxes stand to the fields. Copying them all, printing and
    // saving are allowed only while they are current, from a completed
    // calculation until any field changes; otherwise a box this calculation
    // did not write, or any box once a field has changed, is greyed.
    // Greys the boxes, the window's outputs and the split as the state says.
    void show_results();
    // Shows hints_ on their fields and in the hint line; drop_hints() ends
    // those about a field that was edited.
    void show_hints();
    void drop_hints(InputField edited);

    // The quantities of the last calculation, kept with the window for its whole
    // run; each calculation derives them afresh from the fields.
    Quantities quantities_;
    std::array<FieldEdit*, input_field_count> inputs_{};
    std::array<ResultLabel*, result_box_count> boxes_{};
    // One menu for the whole window, built once, so that screen readers
    // find the same items each time it opens.
    QMenu* window_menu_ = nullptr;
    QAction* copy_box_ = nullptr;
    QAction* copy_all_ = nullptr;
    QAction* print_ = nullptr;
    QAction* export_pdf_ = nullptr;
    QAction* split_ = nullptr;
    QAction* guide_ = nullptr;
    QAction* about_ = nullptr;
    SplitWindow* split_window_ = nullptr;     // made when first asked for, kept while the program runs
    ResultLabel* menu_box_ = nullptr;         // the box the menu was opened on, if any
    std::optional<QDateTime> calculated_at_;  // of the last completed calculation, in UTC
    Announcer* announcer_ = nullptr;          // speaks the results to screen readers
    // The last calculation's figures that look wrong, until their fields are edited.
    std::vector<presentation::Hint> hints_;
    HintLine* hint_line_ = nullptr;
    presentation::ResultState state_;
    SplitWindow* split_window();  // made and given to the document when first needed
    // The work's file, opened and saved from this window and the split's.
    DocumentSession* document_ = nullptr;
};

// The font of every control: "MS Sans Serif" 8.25 pt bold where installed,
// otherwise Liberation Sans bold, whose widths are close to it.
QFont control_font();

}  // namespace vultero::ui
