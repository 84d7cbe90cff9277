/*
 * Shows the users of a heating split in an editable table and hands the result to the clipboard,
 * the printer and PDF files. Edits go to the model, whose recomputed and refused signals come back
 * here and rewrite the lines around the table through show_gaps. A calculation enters through
 * follow; set_outdated then greys its figures and holds back copies and pages until they are
 * current again. The window works in two ways, the split by a rule and the season's account, and
 * the model's in_account decides which texts and pages are made. Pages are made only after
 * pages_ready agrees, which may warn or ask first.
 */
#include "split_window.hpp"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QUndoStack>
#include <QVBoxLayout>
#include <algorithm>

#include "account_copy.hpp"
#include "account_panel.hpp"
#include "account_statements.hpp"
#include "account_texts.hpp"
#include "clipboard_table.hpp"
#include "colours.hpp"
#include "document_messages.hpp"
#include "file_names.hpp"
#include "italian_number.hpp"
#include "menu_keys.hpp"
#include "messages.hpp"
#include "qt_text.hpp"
#include "split_copy.hpp"
#include "split_statements.hpp"
#include "split_table.hpp"
#include "split_texts.hpp"
#include "statement_output.hpp"
#include "warning.hpp"

namespace vultero::ui {
namespace {

using presentation::SplitColumn;

// The row is counted from one for the reader, so index 4 is told as row 5.
QString sums_message(const presentation::SumsTooLarge& too_large,
                     const std::vector<presentation::UserRow>& users) {
    // With no single row to blame, row 0 and an empty name stand for the sums as a whole.
    if (!too_large.row) return qstr(presentation::split_sums_too_large(0, {}));
    const std::size_t at = *too_large.row;
    // The index is checked against `users` before it is used, so a row past them gets an empty
    // name rather than a read out of range.
    return qstr(presentation::split_sums_too_large(
        static_cast<int>(at) + 1,
        at < users.size() ? presentation::user_name(users[at], at) : std::string()));
}

// A label's words as a screen reader names its field: no "&", no ":".
QString spoken(std::string_view label) {
    // "&Periodo:" becomes "Periodo". Each "&" goes, wherever it stands, but only one colon at the
    // very end.
    QString text = qstr(label).remove(u'&');
    if (text.endsWith(u':')) text.chop(1);
    return text;
}

// Turns the refusal a paste ended with into its message. The alternatives are tried one by one and
// what is left falls to the last line, so a new kind of refusal needs its own branch here or it is
// told as a clipboard without a table.
std::string refusal_message(const presentation::PasteRefusal& refusal) {
    // Row and column are held from zero and told from one: row 0, column 2 reads as row 1, column
    // 3.
    if (const auto* long_cell = std::get_if<presentation::CellTooLong>(&refusal))
        return presentation::split_pasted_cell_too_long(static_cast<int>(long_cell->row) + 1,
                                                        long_cell->column + 1, long_cell->chars,
                                                        presentation::max_cell_chars);
    if (const auto* text = std::get_if<presentation::TooMuchText>(&refusal))
        return presentation::clipboard_too_much_text(text->bytes, text->most);
    if (const auto* cells = std::get_if<presentation::TooManyCells>(&refusal))
        return presentation::clipboard_too_many_cells(cells->most);
    return std::string(presentation::clipboard_no_table);
}

// Draws the cells whose figures come from a calculation the main window no
// longer shows (the model describes them so) greyed, as the main window
// greys its boxes: halfway to the cell's fill, in any theme.
class OutdatedCells : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // The delegate fills the option here before it paints, so changing the palette at this point
    // greys the text and leaves the drawing itself to Qt.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // An empty description means current figures, drawn as usual. The model's set_outdated is
        // what fills it.
        if (index.data(Qt::AccessibleDescriptionRole).toString().isEmpty()) return;
        // This is the option's own palette, so the change reaches this one cell and not the table.
        QPalette& colours = option->palette;
        // The style picks the group by the window's state; were one left out, the figures would
        // look current again as soon as the window lost or gained the focus.
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            colours.setColor(
                group, QPalette::Text,
                muted(colours.color(group, QPalette::Text), colours.color(group, QPalette::Base)));
            // A selected cell is filled with Highlight, not Base, so its text has to fade towards
            // that colour instead.
            colours.setColor(group, QPalette::HighlightedText,
                             muted(colours.color(group, QPalette::HighlightedText),
                                   colours.color(group, QPalette::Highlight)));
        }
    }
};

}  // namespace

SplitWindow::SplitWindow(QWidget* parent)
    : QWidget(parent, Qt::Window),
      model_(new SplitModel(this)),
      table_(new SplitTable(this)),
      source_(new QLabel(this)),
      hints_line_(new QLabel(this)),
      empty_hint_(new QLabel(qstr(presentation::split_empty_hint), this)),
      gaps_(new QLabel(this)),
      warning_(new QLabel(this)),
      message_(new QLabel(this)),
      find_(new QLineEdit(this)) {
    // The order below matters: the layouts must be complete before default_size is asked at the
    // end, and the labels must exist before the first recolour.
    setObjectName(QStringLiteral("SplitWindow"));
    setWindowTitle(qstr(presentation::split_title));
    table_->setObjectName(QStringLiteral("SplitTable"));
    table_->setModel(model_);
    // Cells are selected singly, since Del clears cells and a paste selects a block;
    // remove_selected_rows works out the rows by itself.
    table_->setSelectionBehavior(QAbstractItemView::SelectItems);
    // As in a spreadsheet: typing or F2 edits a cell, Ctrl+V pastes rows.
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    // In this mode the header asks the table's sizeHintForColumn for each width, which is where
    // SplitTable measures a sample of a long table.
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // A column fits its longest cell up to about forty characters; a longer
    // name is shortened with "…" and stands whole in its tooltip.
    table_->horizontalHeader()->setMaximumSectionSize(table_->fontMetrics().averageCharWidth() * 40);
    table_->setTextElideMode(Qt::ElideRight);
    // The view does not take ownership of its delegate; the table as parent is what deletes it.
    table_->setItemDelegate(new OutdatedCells(table_));
    source_->setObjectName(QStringLiteral("SplitSource"));
    source_->setTextFormat(Qt::PlainText);
    source_->setWordWrap(true);
    hints_line_->setObjectName(QStringLiteral("SplitHints"));
    hints_line_->setTextFormat(Qt::PlainText);
    hints_line_->setWordWrap(true);
    // Stays hidden until follow finds something to point out.
    hints_line_->hide();
    empty_hint_->setObjectName(QStringLiteral("SplitEmptyHint"));
    empty_hint_->setTextFormat(Qt::PlainText);
    empty_hint_->setWordWrap(true);
    gaps_->setObjectName(QStringLiteral("SplitGaps"));
    gaps_->setTextFormat(Qt::PlainText);
    // A long line wraps rather than run past the window's edge at 200 %.
    gaps_->setWordWrap(true);
    warning_->setObjectName(QStringLiteral("SplitWarning"));
    warning_->setTextFormat(Qt::PlainText);
    warning_->setWordWrap(true);
    warning_->hide();
    message_->setObjectName(QStringLiteral("SplitMessage"));
    // The message can hold users' names, and a label left to guess the format could read a name
    // with tags in it as markup.
    message_->setTextFormat(Qt::PlainText);
    message_->setWordWrap(true);

    // Makes a button for one of the window's outputs and keeps it in buttons_, through which
    // show_source disables them together while the figures are outdated. A button made any other
    // way stays enabled then.
    const auto button = [this](std::string_view text, const char* name, void (SplitWindow::*slot)()) {
        auto* b = new QPushButton(qstr(text), this);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, slot);
        buttons_.push_back(b);
        return b;
    };
    auto* buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("SplitButtons"));
    buttons->addWidget(button(presentation::copy_split_button, "SplitCopy", &SplitWindow::copy_all));
    buttons->addStretch();
    buttons->addWidget(button(presentation::print_entry, "SplitPrint", &SplitWindow::print));
    buttons->addWidget(button(presentation::export_entry, "SplitExport", &SplitWindow::export_pdf));
    buttons->addWidget(button(presentation::export_each_entry, "SplitExportEach", &SplitWindow::export_each));
    // The document's entries, a row of their own above the job's heading: the
    // window stays narrow enough for a small screen.
    auto* document_buttons = new QHBoxLayout;
    // set_document_actions finds this layout by its name, so the two strings must stay the same.
    document_buttons->setObjectName(QStringLiteral("SplitDocumentButtons"));
    document_buttons->addStretch();
    auto* column = new QVBoxLayout(this);
    column->addLayout(document_buttons);
    // This call also creates the heading's fields, the two choices and the account's panel, which
    // heading, work and use_account rely on.
    column->addLayout(job_heading());
    column->addWidget(source_);
    column->addWidget(hints_line_);
    column->addWidget(find_);
    column->addWidget(empty_hint_);
    // The table alone has a stretch, so extra height goes to it and not to the lines around it.
    column->addWidget(table_, 1);
    column->addWidget(gaps_);
    column->addWidget(warning_);
    column->addWidget(message_);
    column->addLayout(buttons);

    // The table's menu and keys, as in a spreadsheet, from anywhere in the
    // window: after a button or a heading field the keys still reach the
    // table. A text field, and a cell being edited, keep their own Ctrl+Z,
    // Ctrl+Y, Del and Ctrl+V: a QLineEdit claims them before any shortcut.
    const auto entry = [this](std::string_view text, QList<QKeySequence> keys, auto slot) {
        // The actions are added to the table, so that one list gives both the keys and the entries
        // of its context menu, in the order they are added here.
        auto* action = new QAction(qstr(text), table_);
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, slot);
        table_->addAction(action);
        return action;
    };
    QUndoStack* undo = model_->undo_stack();
    // Actions made by the stack follow it: they are enabled only while there is something to undo
    // or redo, and their text names the change.
    QAction* undo_action = undo->createUndoAction(table_, qstr(presentation::undo_entry));
    undo_action->setShortcuts(QKeySequence::Undo);
    QAction* redo_action = undo->createRedoAction(table_, qstr(presentation::redo_entry));
    // Both habits of redoing are given outright, whichever of them the platform has as its
    // standard.
    redo_action->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    for (QAction* action : {undo_action, redo_action}) {
        action->setShortcutContext(Qt::WindowShortcut);
        table_->addAction(action);
    }
    auto* separator = new QAction(table_);
    separator->setSeparator(true);
    table_->addAction(separator);
    entry(presentation::paste_entry, {QKeySequence::Paste}, &SplitWindow::paste);
    entry(presentation::clear_entry, {QKeySequence(Qt::Key_Delete)}, &SplitWindow::clear_selected);
    entry(presentation::remove_rows_entry, {QKeySequence(Qt::CTRL | Qt::Key_Minus)},
          &SplitWindow::remove_selected_rows);
    entry(presentation::find_entry, {QKeySequence::Find}, &SplitWindow::start_find);
    // Qt builds the menu from the table's actions by itself; reading_menu steps in only for a
    // reading of the account.
    table_->setContextMenuPolicy(Qt::ActionsContextMenu);
    // In the season's account a reading's menu also says whether it is estimated.
    estimated_ = new QAction(qstr(presentation::estimated_entry), this);
    // This action belongs to the window and is not among the table's, so the ordinary menu does
    // not show it; reading_menu adds it where it applies.
    estimated_->setObjectName(QStringLiteral("SplitEstimated"));
    estimated_->setCheckable(true);
    // Connected to triggered and not to toggled: reading_menu sets the check mark to show the
    // present state, and that must not count as an edit. The cell is the current one, which
    // reading_menu has set before opening the menu.
    connect(estimated_, &QAction::triggered, this, [this](bool estimated) {
        const QModelIndex cell = table_->currentIndex();
        model_->set_estimated(cell.row(), model_->column_at(cell.column()), estimated);
    });
    table_->viewport()->installEventFilter(this);
    // Added to the window and not to the table, which keeps printing out of the cells' menu.
    // show_source disables it along with the buttons.
    print_key_ = new QAction(this);
    print_key_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(print_key_, &QAction::triggered, this, &SplitWindow::print);
    addAction(print_key_);

    // Clicking a column's header orders the users by it; again, the other way.
    QHeaderView* header = table_->horizontalHeader();
    header->setSortIndicatorShown(true);
    // Column -1 shows no arrow: until a header is clicked the users stand in the order they were
    // entered.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    // The header turns its own indicator before it tells of the click; the
    // order is the window's, so that a new column always starts ascending.
    connect(header, &QHeaderView::sectionClicked, this, [this, header](int column) {
        // A first click on column 2 sorts ascending, a second descending, a third ascending again;
        // a click on column 0 after any of these starts ascending.
        sort_order_ = sort_column_ == column && sort_order_ == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                                  : Qt::AscendingOrder;
        sort_column_ = column;
        header->setSortIndicator(column, sort_order_);
        model_->sort(column, sort_order_);
    });

    find_->setObjectName(QStringLiteral("SplitFind"));
    find_->setPlaceholderText(qstr(presentation::find_placeholder));
    find_->setAccessibleName(qstr(presentation::find_placeholder));
    find_->setClearButtonEnabled(true);
    find_->hide();
    find_->installEventFilter(this);
    table_->installEventFilter(this);
    // Typing searches from the current row itself, so a match stays put while more letters still
    // fit it; Enter starts one row further. From row 3 that is row 3 against row 4.
    connect(find_, &QLineEdit::textEdited, this, [this] { find_next(0); });
    connect(find_, &QLineEdit::returnPressed, this, [this] { find_next(1); });

    connect(model_, &SplitModel::recomputed, this, [this] {
        // A note speaks of the last attempt, so new figures clear it. Whoever wants a note to
        // outlive a change of the model must set it after that change, as paste does.
        note_.clear();
        show_gaps();
    });
    connect(model_, &SplitModel::refused, this, [this](const QString& why) {
        note_ = why;
        show_gaps();
    });
    // The users can change by recomputing, by rows coming or going, or by a reset, and the hint
    // has to follow each of these; the direct call below sets it for the empty start.
    const auto users_changed = [this] { empty_hint_->setHidden(!model_->users().empty()); };
    connect(model_, &SplitModel::recomputed, this, users_changed);
    connect(model_, &QAbstractItemModel::rowsInserted, this, users_changed);
    connect(model_, &QAbstractItemModel::rowsRemoved, this, users_changed);
    connect(model_, &QAbstractItemModel::modelReset, this, users_changed);
    users_changed();
    install_menu_keys(this);  // Shift+F10 and the Menu key: the table's menu
    recolour();
    resize(default_size());
}

// Works out the size at which the table shows the name at its widest, each other column in full
// and twenty-two rows. It reads the layout, the fonts and the model's columns as they are now, so
// the answer changes with the rule and with the lines shown.
QSize SplitWindow::default_size() const {
    const QHeaderView* across = table_->horizontalHeader();
    // A cell's text has a margin each side and the grid a pixel between cells.
    const int margins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table_) + 1) + 1;
    // Room for amounts in the millions, to the cent, whatever the headings.
    const int amount = table_->fontMetrics().horizontalAdvance(QStringLiteral("0000000.00")) + margins;
    int columns = across->maximumSectionSize();  // the name, as wide as it may grow
    // Starts at 1 because the name in column 0 is counted above. A heading 90 pixels wide over
    // amounts of 75 counts 90; a short heading counts the 75 of its amounts.
    for (int column = 1; column < model_->columnCount(); ++column)
        columns += std::max(across->sectionSizeHint(column), amount);
    // The rows' numbers up to "Totale utenti", and the scroll bar of a long table.
    const int beside = table_->verticalHeader()->sizeHint().width() +
                       style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table_) +
                       2 * table_->frameWidth();
    const QMargins around = layout()->contentsMargins();
    // Tall enough for twenty users, the next user's row and the totals, under
    // the heading, the buttons and the lines around the table as they are now.
    constexpr int rows_shown = 22;
    // Rows 30 pixels high take 22 * 30 = 660, to which the header and the two frame edges are
    // added.
    const int table = table_->horizontalHeader()->sizeHint().height() +
                      rows_shown * table_->verticalHeader()->defaultSectionSize() + 2 * table_->frameWidth();
    // The layout's hint already counts the table at its own hint, so that part is taken out and
    // the wanted height put in. A layout of 500 with a table of 192 leaves 308 for the rest.
    const int rest = layout()->sizeHint().height() - table_->sizeHint().height();
    return {around.left() + beside + columns + around.right(), rest + table};
}

void SplitWindow::widen() {
    // A rule's columns come in at their full width, within the screen.
    const int wanted = default_size().width();
    // The window only grows here. A rule with fewer columns leaves the width as it is, so a size
    // chosen by the user is not taken back.
    if (wanted <= width()) return;
    resize(wanted, height());
    fit_screen();
}

// Cuts the window down to the screen's usable area, frame included; a window that already fits
// keeps its size.
void SplitWindow::fit_screen() {
    // The parent's screen is asked first, since a window not yet shown may not know which screen
    // it will open on.
    const QScreen* on = parentWidget() ? parentWidget()->screen() : screen();
    // The frame is known once the window has been shown.
    const QSize frame = frameGeometry().size() - size();
    // On a free area of 1920 by 1040 with a frame of 16 by 39, the contents may take 1904 by 1001.
    // Width and height are limited separately. Before the first show the frame counts as nothing.
    resize(size().boundedTo(on->availableGeometry().size() - frame));
}

void SplitWindow::changeEvent(QEvent* event) {
    // A new system palette reaches the window, not its labels' own palettes.
    if (event->type() == QEvent::PaletteChange) recolour();
    QWidget::changeEvent(event);
}

// Gives the three coloured labels their palettes anew, for a change of theme or of the outdated
// state.
void SplitWindow::recolour() {
    const QPalette window = palette();
    const QColor fill = window.color(QPalette::Window);
    const auto paint = [&](QLabel* label, const QColor& text) {
        // Each label starts again from the window's palette and not from its own, so repeated
        // calls do not fade an already faded colour further.
        QPalette colours = window;
        colours.setColor(QPalette::WindowText, outdated_.isEmpty() ? text : muted(text, fill));
        label->setPalette(colours);
    };
    paint(gaps_, window.color(QPalette::WindowText));
    // The red is chosen for the fill it stands on, so it has to be asked again whenever the
    // palette changes.
    paint(warning_, warning_red(fill));
    paint(hints_line_, warning_red(fill));
}

// Sees the events of the table, its viewport and the search field before they do. Returning true
// ends the event here; anything else goes on as usual.
bool SplitWindow::eventFilter(QObject* watched, QEvent* event) {
    // Backspace clears as Del does; the table would take it to start editing.
    if (watched == table_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Backspace &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        // While a cell is being edited its editor has the focus, so Backspace reaches that and
        // still deletes a character.
        clear_selected();
        return true;
    }
    // A right click reaches the cells' viewport, the menu keys the table.
    if ((watched == table_ || watched == table_->viewport()) && event->type() == QEvent::ContextMenu) {
        auto* menu = static_cast<QContextMenuEvent*>(event);
        // The event's position is relative to the widget that got it. The table's own coordinates
        // include its headers, while indexAt counts from the viewport's corner.
        const QPoint at = watched == table_ ? table_->viewport()->mapFrom(table_, menu->pos()) : menu->pos();
        // A menu opened by the keyboard is about the current cell, wherever the pointer happens to
        // be.
        const QModelIndex cell =
            menu->reason() == QContextMenuEvent::Mouse ? table_->indexAt(at) : table_->currentIndex();
        // When reading_menu declines, the event goes on and Qt opens the table's ordinary menu.
        if (reading_menu(menu, cell)) return true;
    }
    // Esc ends a search and gives the table the keyboard back.
    if (watched == find_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // The text stays in the hidden field, so the next search starts with it selected.
        find_->hide();
        table_->setFocus();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Opens the menu with the "estimated" entry and returns true, or returns false and does nothing
// when the cell is not a heating or hot water reading of a user in the season's account.
bool SplitWindow::reading_menu(QContextMenuEvent* event, const QModelIndex& cell) {
    const SplitColumn column = model_->column_at(cell.column());
    // With three users, row 3 is the empty one for the next and row 4 the totals; both are at or
    // past the count and are turned away.
    if (!model_->in_account() || !cell.isValid() || cell.row() >= static_cast<int>(model_->users().size()) ||
        (column != SplitColumn::HeatingMwh && column != SplitColumn::HotWaterM3))
        return false;
    // The action later acts on the current cell, so a right click elsewhere must move it first. If
    // the cell is current already, the selection is kept and the other entries still apply to the
    // whole of it.
    if (cell != table_->currentIndex())
        table_->selectionModel()->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect);
    estimated_->setChecked(model_->estimated(cell.row(), column));
    // popup returns at once, so the menu has to outlive this method and deletes itself on closing.
    // The actions added to it belong to others and survive it.
    auto* menu = new QMenu(table_);
    menu->setObjectName(QStringLiteral("SplitReadingMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addActions(table_->actions());
    menu->addSeparator();
    menu->addAction(estimated_);
    menu->popup(event->globalPos());
    return true;
}

// The selection may include computed cells; the model empties just the typed ones.
void SplitWindow::clear_selected() { model_->clear_cells(table_->selectionModel()->selectedIndexes()); }

// Any selected cell counts for its whole row. The ranges become inclusive spans of rows in
// ascending order, with none overlapping or touching another.
void SplitWindow::remove_selected_rows() {
    std::vector<std::pair<int, int>> spans;
    for (const QItemSelectionRange& range : table_->selectionModel()->selection())
        spans.emplace_back(range.top(), range.bottom());
    // Spans that overlap, as two ranges of columns over the same rows do, become one.
    std::sort(spans.begin(), spans.end());
    // Once sorted, a span need only be compared with the last one kept. From (0,2), (1,3) and
    // (5,7) come (0,3) and (5,7); (0,2) and (3,4) only touch, yet join into (0,4). The larger end
    // is kept because a span may lie inside the one before it: (0,5) and (1,2) stay (0,5).
    std::vector<std::pair<int, int>> rows;
    for (const auto& span : spans)
        if (!rows.empty() && span.first <= rows.back().second + 1)
            rows.back().second = std::max(rows.back().second, span.second);
        else rows.push_back(span);
    model_->remove_users(std::move(rows));
}

void SplitWindow::start_find() {
    find_->show();
    find_->setFocus();
    // With the old text selected, typing replaces it at once.
    find_->selectAll();
}

// Moves to the next user whose name holds the text, `past` rows after the current one. The search
// goes round the end, so Enter repeated at the last match returns to the first.
void SplitWindow::find_next(int past) {
    const int row = model_->find_user(find_->text(), table_->currentIndex().row() + past);
    if (row < 0) {
        if (!find_->text().isEmpty()) note_ = qstr(presentation::not_found);
        show_gaps();
        return;
    }
    // The enum's own number serves as the table's column here, so the name must stand at that
    // number whichever columns the table has.
    const QModelIndex name = model_->index(row, static_cast<int>(SplitColumn::Name));
    // Only the current cell moves; the keyboard focus stays in the search field, so that Enter can
    // go on to the next match.
    table_->selectionModel()->setCurrentIndex(name, QItemSelectionModel::ClearAndSelect);
    table_->scrollTo(name);
    // Only the search's own note is taken away once a match is found; one left by a paste or a
    // refused cell stays.
    if (note_ == qstr(presentation::not_found)) {
        note_.clear();
        show_gaps();
    }
}

QGridLayout* SplitWindow::job_heading() {
    // The job's heading, printed on every page, and how what no meter
    // measures is shared; each field labelled for a screen reader too.
    auto* grid = new QGridLayout;
    // Each field takes two grid columns, its label and its box: field column 1 puts the label in
    // grid column 2 and the box in 3.
    const auto field = [this, grid](std::string_view text, const char* name, int row, int column) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        // The same limit as for a pasted cell.
        edit->setMaxLength(static_cast<int>(presentation::max_cell_chars));
        auto* label = new QLabel(qstr(text), this);
        // The buddy is what makes the letter after "&" in the label move the focus to this field.
        label->setBuddy(edit);
        edit->setAccessibleName(spoken(text));
        grid->addWidget(label, row, column * 2);
        grid->addWidget(edit, row, column * 2 + 1);
        return edit;
    };
    building_ = field(presentation::building_label, "SplitBuilding", 0, 0);
    address_ = field(presentation::address_label, "SplitAddress", 0, 1);
    period_ = field(presentation::period_label, "SplitPeriod", 1, 0);
    manager_ = field(presentation::manager_label, "SplitManager", 1, 1);
    // How the heating is shared, then the rule of the first way, which
    // the season's account has no use for.
    sharing_ = new QComboBox(this);
    sharing_->setObjectName(QStringLiteral("SplitHeatingSharing"));
    // The choices must be listed in the order of HeatingSharing's values: apply_account and
    // set_work convert between the index and the value directly.
    for (const std::string_view choice : presentation::heating_sharing_choices)
        sharing_->addItem(qstr(choice));
    auto* sharing_label = new QLabel(qstr(presentation::heating_sharing_label), this);
    sharing_label->setBuddy(sharing_);
    sharing_->setAccessibleName(spoken(presentation::heating_sharing_label));
    // A row of its own: its long label leaves the heading's columns as they are.
    auto* sharing_row = new QHBoxLayout;
    sharing_row->addWidget(sharing_label);
    sharing_row->addWidget(sharing_);
    sharing_row->addStretch();
    grid->addLayout(sharing_row, 2, 0, 1, 4);
    rule_ = new QComboBox(this);
    rule_->setObjectName(QStringLiteral("SplitRule"));
    // Here too the index is the value: the order has to be that of SharingRule.
    for (const std::string_view choice : presentation::rule_choices) rule_->addItem(qstr(choice));
    rule_label_ = new QLabel(qstr(presentation::rule_label), this);
    rule_label_->setBuddy(rule_);
    rule_->setAccessibleName(spoken(presentation::rule_label));
    grid->addWidget(rule_label_, 3, 0);
    // Aligned to the left, the box keeps its own width instead of filling the three columns it
    // spans.
    grid->addWidget(rule_, 3, 1, 1, 3, Qt::AlignLeft);
    account_ = new AccountPanel(this);
    account_->hide();
    grid->addWidget(account_, 4, 0, 1, 4);
    // The two columns of boxes share the extra width equally; the labels' columns keep what they
    // need.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    // Connected after the choices are in. The first item added moves the index from -1 to 0, and
    // that signal would set the rule and resize the window while it is still being built.
    connect(rule_, &QComboBox::currentIndexChanged, this, [this](int choice) {
        model_->set_rule(static_cast<presentation::SharingRule>(choice));
        widen();
    });
    connect(sharing_, &QComboBox::currentIndexChanged, this, &SplitWindow::apply_account);
    connect(account_, &AccountPanel::changed, this, &SplitWindow::apply_account);
    return grid;
}

// The texts are trimmed, so a field of only blanks counts as empty for the pages and for pdf_name.
presentation::SplitHeading SplitWindow::heading() const {
    return {building_->text().trimmed().toStdString(), address_->text().trimmed().toStdString(),
            period_->text().trimmed().toStdString(), manager_->text().trimmed().toStdString()};
}

// Goes through the box rather than to the model, so that the choice shown, the model's rule and
// the width change together by the box's signal.
void SplitWindow::set_rule(presentation::SharingRule rule) { rule_->setCurrentIndex(static_cast<int>(rule)); }

// Gathers what was entered: heading, rule, users and settings. Costs are not part of it, as they
// are computed from the building; set_work is the way back.
presentation::SplitWork SplitWindow::work() const {
    return {heading(), model_->rule(), model_->users(), model_->account_settings()};
}

// The way of sharing is chosen in the box above the panel, so its value is written over whatever
// the panel's settings say.
void SplitWindow::apply_account() {
    presentation::AccountSettings settings = account_->settings();
    settings.sharing = static_cast<presentation::HeatingSharing>(sharing_->currentIndex());
    use_account(settings);
}

// Switches the window between the account's panel and the rule's box, and gives the model its
// settings. The model comes before the last two calls, because show_gaps asks it which lines to
// show and widen measures the columns it now has.
void SplitWindow::use_account(const presentation::AccountSettings& settings) {
    const bool account = settings.proportional();
    account_->setVisible(account);
    rule_label_->setVisible(!account);
    rule_->setVisible(!account);
    model_->set_account(settings);
    show_gaps();
    widen();
}

// Puts an opened document in place of what the window holds. Rule and settings go in before the
// users, so that these are taken in under the way of sharing they were saved with.
void SplitWindow::set_work(presentation::SplitWork work) {
    building_->setText(qstr(work.heading.building));
    address_->setText(qstr(work.heading.address));
    period_->setText(qstr(work.heading.period));
    manager_->setText(qstr(work.heading.manager));
    set_rule(work.rule);
    account_->set_settings(work.account);
    {
        // Without the blocker the box's signal would run apply_account as well, and the settings
        // would be applied here and again just below.
        const QSignalBlocker blocked(sharing_);
        sharing_->setCurrentIndex(static_cast<int>(work.account.sharing));
    }
    use_account(work.account);
    // Last, and not an edit: the model starts its undo history afresh with these users.
    model_->set_users(std::move(work.users));
}

void SplitWindow::show_for(const Quantities& building, const presentation::ShownTexts& shown,
                           const presentation::CalculationTime& when) {
    follow(building, shown, when);
    // The first size is taken once the main window's document buttons are in.
    if (!sized_) resize(default_size());
    // Later calls keep the size the user has given the window.
    sized_ = true;
    // Asked before show: a window already open is not fitted again, so calling it to the front
    // does not change its size.
    const bool opening = !isVisible();
    if (opening) fit_screen();
    show();
    // The frame is known once the window is shown the first time: it fits with it.
    if (opening) fit_screen();
    raise();
    activateWindow();
    table_->setFocus();
    // Gives the table a current cell the first time, so that typing, pasting and searching have a
    // place to start from.
    if (!table_->currentIndex().isValid()) table_->setCurrentIndex(model_->index(0, 0));
}

// Takes over a new calculation: the time and hints for the pages, the building for the model and
// the panel. It also ends the outdated state, so the outputs are enabled again.
void SplitWindow::follow(const Quantities& building, const presentation::ShownTexts& shown,
                         const presentation::CalculationTime& when) {
    // Stored before show_source, which writes this time above the table.
    when_ = when;
    // Figures the main window points out stand above the table, named: the
    // pages would carry them.
    hints_ = presentation::hints(Completed{}, building, shown);
    const std::string hinted = presentation::split_hints_line(hints_);
    hints_line_->setText(qstr(hinted));
    hints_line_->setVisible(!hinted.empty());
    // Both texts are cleared before show_source runs, as it enables the buttons by the first and
    // takes their tooltips from the second.
    outdated_.clear();
    why_.clear();
    model_->set_outdated({});
    model_->set_building(building);
    account_->set_maintenance_cents(to_cents(building.ManutCald));
    show_source();
    // The lines under the table are of the building as much as of the rows.
    show_gaps();
}

// `description` is what screen readers hear of the greyed figures, and whether it is empty decides
// whether they count as current. `why` is the tooltip of the buttons held back.
void SplitWindow::set_outdated(const QString& description, const QString& why) {
    // Nothing is redrawn when neither text has changed, so repeated calls cost little.
    if (description == outdated_ && why == why_) return;
    outdated_ = description;
    why_ = why;
    model_->set_outdated(description);
    show_source();
}

// Brings everything that depends on outdated_ into line: the source's text, the outputs, the
// descriptions and the colours. It must follow any change of outdated_, why_ or when_.
void SplitWindow::show_source() {
    source_->setText(
        qstr(presentation::split_source(presentation::calculation_when(when_), outdated_.toStdString())));
    for (QPushButton* button : buttons_) {
        button->setEnabled(outdated_.isEmpty());
        button->setToolTip(why_);
    }
    print_key_->setEnabled(outdated_.isEmpty());
    // What the grey tells the eye, the description tells a screen reader.
    gaps_->setAccessibleDescription(outdated_);
    warning_->setAccessibleDescription(outdated_);
    recolour();
}

// Writes the lines around the table anew from the model and note_. The message is replaced as a
// whole, so a text meant to stay has to be in note_.
void SplitWindow::show_gaps() {
    if (model_->in_account()) {
        show_account_lines();
        return;
    }
    const presentation::Split& split = model_->split();
    gaps_->setText(qstr(presentation::split_gaps(split.totals, model_->building())));
    const QString warning = qstr(presentation::split_warning(split.totals, model_->building()));
    warning_->setText(warning);
    // A hidden label takes no room in the layout, so the table gets the space when there is
    // nothing to warn of.
    warning_->setVisible(!warning.isEmpty());
    QStringList lines;
    if (!note_.isEmpty()) lines << note_;
    const auto& users = model_->users();
    const std::vector<std::size_t> incomplete = presentation::incomplete_users(users, split);
    std::vector<std::pair<int, std::string>> named;
    // Indexes become the row numbers seen in the table: index 0 is row 1.
    for (const std::size_t i : incomplete) named.emplace_back(static_cast<int>(i) + 1, users[i].name);
    if (!named.empty()) lines << qstr(presentation::incomplete_rows(named));
    if (const std::string partly = presentation::partly_billed_line(users, split); !partly.empty())
        lines << qstr(partly);
    // Why the first row in doubt is; the others are marked in the table.
    for (const std::size_t i : incomplete) {
        // The reasons are tried in order: text that could not be read, a bad cell, a negative one,
        // a row too large. The first that applies is told, and only that one.
        const int row = static_cast<int>(i) + 1;
        // Relies on the split having a row for each user, which the model keeps.
        const presentation::SplitRow& cells = split.rows[i];
        if (!users[i].unread.empty()) lines << qstr(presentation::split_unread_cells(row, users[i].unread));
        else if (!cells.bad.empty())
            lines << qstr(presentation::split_bad_cell(row, presentation::split_header(cells.bad[0])));
        else if (!cells.negative.empty()) {
            const std::string_view column = presentation::split_header(cells.negative[0]);
            // Millesimi are a share and not a meter's reading, so a negative one has its own
            // wording.
            lines << qstr(cells.negative[0] == presentation::SplitColumn::Millesimi
                              ? presentation::split_negative_cell(row, column)
                              : presentation::split_negative_reading(row, column));
        } else if (cells.fault) lines << qstr(presentation::split_too_large(row));
        else continue;
        // Reached only after a reason was told. A row that is incomplete for none of these reasons
        // is passed over by the `continue`, and the next one is looked at.
        break;
    }
    if (const auto& too_large = split.too_large) lines << sums_message(*too_large, users);
    if (split.stopped) lines << qstr(presentation::split_stop_message(*split.stopped));
    if (const auto off = presentation::millesimi_off(split))
        lines << qstr(presentation::millesimi_off_message(split.millesimi, *off));
    message_->setText(lines.join(u'\n'));
}

// The account's counterpart of the rest of show_gaps, writing to the same three labels; it is
// reached through show_gaps alone.
void SplitWindow::show_account_lines() {
    const presentation::Account& account = model_->account();
    gaps_->setText(qstr(presentation::season_line(account)));
    QStringList warnings;
    for (const std::string& line : presentation::account_warnings(account, model_->account_settings()))
        warnings << qstr(line);
    const QString warning = warnings.join(u'\n');
    warning_->setText(warning);
    warning_->setVisible(!warning.isEmpty());
    QStringList lines;
    if (!note_.isEmpty()) lines << note_;
    // The first few stops: the others come to light as these are mended.
    constexpr std::size_t stops_shown = 3;
    const auto& users = model_->users();
    // Five stops give the first three lines; two give both.
    for (std::size_t i = 0; i < account.stops.size() && i < stops_shown; ++i)
        lines << qstr(
            presentation::account_stop_message(account.stops[i], users, model_->account_settings()));
    if (const std::string estimated = presentation::estimated_readings_line(users); !estimated.empty())
        lines << qstr(estimated);
    message_->setText(lines.join(u'\n'));
}

// Tells whether the account may go on pages: refuses with a warning when it is stopped, and
// otherwise asks the user if there is anything to point out.
bool SplitWindow::account_ready(bool printing) {
    // No message here: the buttons and the print key are already disabled, with the reason in the
    // buttons' tooltips.
    if (!outdated_.isEmpty()) return false;
    const presentation::Account& account = model_->account();
    // An account that is not billed must have at least one stop, since the first is read without a
    // check.
    if (!account.billed()) {
        warn(this, qstr(presentation::account_stop_message(account.stops.front(), model_->users(),
                                                           model_->account_settings())));
        return false;
    }
    std::vector<std::string> notes = presentation::account_warnings(account, model_->account_settings());
    // Figures the main window points out would reach every page.
    if (!hints_.empty()) notes.push_back(presentation::split_hints_line(hints_));
    // Without notes the question is skipped and the answer is yes.
    return notes.empty() || ask(this, qstr(presentation::split_pages_question(0, {}, notes, printing)));
}

std::vector<presentation::Statement> SplitWindow::account_pages() const {
    return presentation::account_statements({heading(), model_->users(), model_->account(),
                                             model_->account_settings(), model_->building(), when_});
}

// The check for the split by a rule, used for copies as well as pages. A stop is told before sums
// too large, so at most one message appears.
bool SplitWindow::sums_ready() {
    if (!outdated_.isEmpty()) return false;
    if (const auto& stopped = model_->split().stopped) {
        warn(this, qstr(presentation::split_stop_message(*stopped)));
        return false;
    }
    if (!model_->split().too_large) return true;
    warn(this, sums_message(*model_->split().too_large, model_->users()));
    return false;
}

bool SplitWindow::pages_ready(bool printing) {
    if (model_->in_account()) return account_ready(printing);
    if (!sums_ready()) return false;
    const std::string question = presentation::split_print_question(model_->users(), model_->split(),
                                                                    model_->building(), printing, hints_);
    // An empty question means there is nothing to confirm, and the user is not asked.
    return question.empty() || ask(this, qstr(question));
}

void SplitWindow::paste() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // Reads the clipboard into either rows or a refusal, so that each way of failing ends at the
    // one message below, before the model is touched.
    const auto pasted = [&]() -> std::variant<presentation::PastedRows, presentation::PasteRefusal> {
        if (!data) return presentation::NoTable{};
        const auto cells = clipboard_cells(*data);
        if (const auto* refusal = std::get_if<presentation::PasteRefusal>(&cells)) return *refusal;
        if (model_->in_account()) {
            std::vector<SplitColumn> columns;
            // The account's columns depend on its settings, so the pasted ones are matched to
            // those the table has now, in their order.
            for (int column = 0; column < model_->columnCount(); ++column)
                columns.push_back(model_->column_at(column));
            return presentation::pasted_rows(std::get<presentation::Cells>(cells),
                                             presentation::paste_columns(columns));
        }
        return presentation::pasted_rows(std::get<presentation::Cells>(cells),
                                         model_->rule() == presentation::SharingRule::Millesimi);
    }();
    if (const auto* refusal = std::get_if<presentation::PasteRefusal>(&pasted)) {
        note_ = qstr(refusal_message(*refusal));
        show_gaps();
        return;
    }
    const presentation::PastedRows& brought = std::get<presentation::PastedRows>(pasted);
    const auto& rows = brought.rows;
    // The row returned may be above the one asked for: with three users and the totals row
    // current, the rows start at 3, the next user's. The selection below has to use this row.
    const int at = model_->paste(table_->currentIndex().row(), rows);
    // What was left out is said after the table has changed.
    QStringList left_out;
    if (!brought.headings.empty()) left_out << qstr(presentation::pasted_headings(brought.headings));
    // The flag says whether the account's heating is read in units, for the wording of that
    // column.
    if (!brought.by_heading.empty())
        left_out << qstr(presentation::pasted_columns(
            brought.by_heading, model_->in_account() && model_->account_settings().heating_unit ==
                                                            presentation::ReadingUnit::Units));
    if (!brought.totals.empty()) left_out << qstr(presentation::pasted_totals(brought.totals));
    if (!brought.like_totals.empty()) left_out << qstr(presentation::pasted_like_totals(brought.like_totals));
    if (model_->history_given_up()) left_out << qstr(presentation::undo_history_given_up);
    if (!left_out.isEmpty()) {
        // By now the model has sent its signals, so they can no longer clear this note.
        note_ = left_out.join(u'\n');
        show_gaps();
    }
    // Headings or totals alone bring no rows; their note stands and the selection stays as it was.
    if (rows.empty()) return;
    // The pasted cells are selected, as a spreadsheet does, the rest not:
    // every typed column the table has.
    const int last = at + static_cast<int>(rows.size()) - 1;
    int last_typed = 0;
    // The last typed column found wins. The selection runs from the first column up to it,
    // computed ones in between included.
    for (int column = 0; column < model_->columnCount(); ++column)
        if (presentation::typed(model_->column_at(column))) last_typed = column;
    // Moves the current cell without touching the selection, which the next call replaces as a
    // whole. Another paste then lands on the same rows.
    table_->selectionModel()->setCurrentIndex(model_->index(at, 0), QItemSelectionModel::NoUpdate);
    table_->selectionModel()->select(QItemSelection(model_->index(at, 0), model_->index(last, last_typed)),
                                     QItemSelectionModel::ClearAndSelect);
}

// Unlike the pages, a copy asks no question: in the split by a rule it is refused only when the
// sums cannot stand.
void SplitWindow::copy_all() {
    if (model_->in_account()) {
        // The copy says itself what stops the account.
        if (outdated_.isEmpty())
            put_on_clipboard(presentation::copy_account(heading(), model_->users(), model_->account(),
                                                        model_->account_settings()));
        return;
    }
    if (!sums_ready()) return;
    const presentation::CalculationCopy copy =
        presentation::copy_split(heading(), model_->users(), model_->split(), model_->building());
    put_on_clipboard(copy);
}

void SplitWindow::export_each() {
    if (!pages_ready(false)) return;
    if (model_->in_account()) {
        const presentation::AccountJob job{heading(),          model_->users(),
                                           model_->account(),  model_->account_settings(),
                                           model_->building(), when_};
        // The summary comes first, then a file for each user with costs.
        std::vector<StatementFile> files{
            {std::string(presentation::summary_file), {presentation::account_summary(job)}}};
        for (std::size_t i = 0; i < job.users.size(); ++i)
            if (i < job.account.rows.size() && job.account.rows[i])
                files.push_back({presentation::user_name(job.users[i], i),
                                 {presentation::account_tenant_statement(job, i)}});
        remember_folder(export_statement_files(this, files, export_folder_));
        return;
    }
    const presentation::SplitJob job{heading(),          model_->users(), model_->split(),
                                     model_->building(), when_,           hints_};
    std::vector<StatementFile> files{
        {std::string(presentation::summary_file), {presentation::split_summary(job)}}};
    // Users without costs get no file of their own.
    for (std::size_t i = 0; i < job.users.size(); ++i)
        if (job.split.rows[i].costed())
            files.push_back(
                {presentation::user_name(job.users[i], i), {presentation::tenant_statement(job, i)}});
    remember_folder(export_statement_files(this, files, export_folder_));
}

// Printing and the PDF both take their pages from here, so the two carry the same contents.
std::vector<presentation::Statement> SplitWindow::pages() const {
    if (model_->in_account()) return account_pages();
    return presentation::split_statements(
        {heading(), model_->users(), model_->split(), model_->building(), when_, hints_});
}

void SplitWindow::print() {
    if (pages_ready(true)) print_statements(this, pages(), qstr(presentation::statement_file_name(when_)));
}

// Building "Palazzo A" and period "inverno" give "Palazzo A inverno"; the period alone gives
// "inverno", without a leading blank; with neither, the calculation's own file name is used.
QString SplitWindow::pdf_name() const {
    const std::string standing = presentation::statement_file_name(when_);
    const presentation::SplitHeading shown = heading();
    std::string joined = shown.building;
    if (!shown.period.empty()) joined += (joined.empty() ? "" : " ") + shown.period;
    if (joined.empty()) return qstr(standing);
    // Named as the job's document is, with the calculation's name for one
    // of only points and blanks.
    const std::string_view stem = std::string_view(standing).substr(0, standing.rfind('.'));
    // `stem` is a view into `standing`, which must therefore live until this call is done. A name
    // without a point is taken whole.
    return qstr(presentation::file_name(joined, {.extension = "pdf", .empty_name = stem, .most_chars = 100}));
}

void SplitWindow::export_pdf() {
    if (pages_ready(false)) remember_folder(export_statements(this, pages(), pdf_name(), export_folder_));
}

// An empty folder leaves the last one remembered, which the next export starts from.
void SplitWindow::remember_folder(const QString& folder) {
    if (!folder.isEmpty()) export_folder_ = folder;
}

// Adds a button for each of the main window's document actions. Each call adds to the row and
// replaces nothing already there.
void SplitWindow::set_document_actions(const QList<QAction*>& actions) {
    auto* buttons = findChild<QHBoxLayout*>(QStringLiteral("SplitDocumentButtons"));
    for (qsizetype i = 0; i < actions.size(); ++i) {
        QAction* action = actions[i];
        auto* b = new QPushButton(action->text(), this);
        b->setObjectName(QStringLiteral("Split") + action->objectName());
        connect(b, &QPushButton::clicked, action, &QAction::trigger);
        // Inserted at its own index, each button stands before the stretch the constructor put in,
        // in the order of the actions.
        buttons->insertWidget(static_cast<int>(i), b);
        // Adding the action to this window makes its shortcut work here too. These buttons are not
        // in buttons_, so they stay enabled while the figures are outdated.
        addAction(action);
    }
}

void SplitWindow::set_document_name(const QString& document) {
    setWindowTitle(qstr(presentation::split_window_title(document.toStdString())));
}

}  // namespace vultero::ui
