#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "job_document.hpp"
#include "reading_order.hpp"
#include "vultero/calculate.hpp"

// Every Italian text the program shows beyond its control table: warnings,
// its menu's entries and dialogs, what greyed boxes and entries say, and the
// line it prints when no window can open.
namespace vultero::layout {

// The warning for a calculation stopped at `fault`: the step, by the caption
// of the box it fills or by what it computes, then the fields to check with
// the text each shows (`shown`, by control name; a long one by its start):
// those of the divisor for a division, all those of the expression for an
// overflow.
std::string fault_message(const ArithmeticFault& fault, const ShownTexts& shown);

// The warning for a field that holds `text`, which is no number; Italian
// digit grouping ("1.000,50") gets a hint of its own, and a character that
// cannot be seen or only looks like a digit, a blank, a minus sign or a
// decimal mark is named with its code.
std::string input_message(const InvalidInput& invalid, std::string_view text);

// The most characters a field holds. A number needs some 25 (17 significant
// digits, a sign, a mark and an exponent) and a cell pasted from a
// spreadsheet a few blanks more; anything much longer is no number, and a
// megabyte pasted in would make every keystroke slow.
inline constexpr int field_max_length = 100;

// The warning for an edit that would make a field's text longer than
// field_max_length, which the field refused.
std::string too_long_message(InputField field);

// How many characters of a field's text a message quotes before "…": the
// longest number anyone types, "-1.7976931348623157e+308", stands whole.
inline constexpr std::size_t quoted_length = 24;

// Why a box's number is greyed, as a screen reader hears it.
inline constexpr std::string_view stale_after_edit = "Non aggiornato: i dati sono cambiati dopo il calcolo.";
inline constexpr std::string_view stale_after_stop = "Non aggiornato: l'ultimo calcolo si è fermato prima.";

// Why copying, printing and saving are greyed, in their tooltips.
inline constexpr std::string_view nothing_calculated = "Premere «Calcola» per avere i risultati.";
inline constexpr std::string_view results_edited = "I dati sono cambiati dopo il calcolo: premere «Calcola».";
inline constexpr std::string_view calculation_stopped =
    "L'ultimo calcolo si è fermato: correggere i dati e premere «Calcola».";

// The window's menu, its entries' shortcuts marked with "&".
inline constexpr std::string_view copy_box_entry = "&Copia";
inline constexpr std::string_view copy_all_entry = "Copia &tutti i risultati";
inline constexpr std::string_view print_entry = "&Stampa…";
inline constexpr std::string_view export_entry = "&Esporta come PDF…";
inline constexpr std::string_view split_entry = "&Ripartisci tra gli utenti…";

// The save dialog of "Esporta come PDF…".
inline constexpr std::string_view export_title = "Esporta come PDF";
inline constexpr std::string_view pdf_files = "Documenti PDF (*.pdf)";

// The split among users: its title, its users' column, the labels of its
// totals and of what the split leaves out. The other columns and the
// building's spending are captioned as in the window.
inline constexpr std::string_view split_title = "Ripartizione tra gli utenti";
inline constexpr std::string_view user_header = "Utente";
inline constexpr std::string_view totals_label = "Totale utenti";
inline constexpr std::string_view millesimi_header = "Millesimi";
// The split's heading fields, and its sharing rule with its choices, in the
// order of SharingRule.
inline constexpr std::string_view building_label = "&Condominio:";
inline constexpr std::string_view address_label = "&Indirizzo:";
inline constexpr std::string_view period_label = "&Periodo:";
inline constexpr std::string_view manager_label = "A&mministratore:";
inline constexpr std::string_view rule_label = "Spese &non misurate:";
inline constexpr std::string_view rule_choices[] = {"non ripartite", "ripartite in parti uguali",
                                                    "ripartite per millesimi"};
// The warning when the millesimi of the table do not add up to 1000.
std::string millesimi_off_message(double total, double off);
inline constexpr std::string_view fixed_share_header = "quota fissa";
// The headings of the split's summary page.
inline constexpr std::string_view split_users_heading = "Utenti";
inline constexpr std::string_view split_totals_heading = "Totali";
inline constexpr std::string_view unsplit_cost_label = "Non ripartito (manutenzione compresa)";
inline constexpr std::string_view unsplit_mwh_label = "MWh riscaldamento non ripartiti";
inline constexpr std::string_view unsplit_m3_label = "mc acqua calda non ripartiti";

// The split among users: its copy button, what a cell that is no number
// says, and the line below the table naming the first such cell, or the row
// whose share is too large to compute (rows counted from 1).
inline constexpr std::string_view copy_split_button = "Copia &tutto";
inline constexpr std::string_view not_a_number_tip =
    "Non è un numero: scrivere un numero come 0.6 oppure 0,6.";
std::string split_bad_cell(int row, std::string_view column);
std::string split_too_large(int row);

// The split's edits, as its undo and redo entries name them after "Annulla"
// and "Ripeti"; the entries of its table's menu.
inline constexpr std::string_view undo_typing = "modifica della cella";
inline constexpr std::string_view undo_paste = "incolla";
inline constexpr std::string_view undo_clear = "cancellazione";
inline constexpr std::string_view undo_remove_rows = "eliminazione di righe";
inline constexpr std::string_view undo_sort = "ordinamento";
inline constexpr std::string_view undo_entry = "&Annulla";
inline constexpr std::string_view redo_entry = "&Ripeti";
inline constexpr std::string_view paste_entry = "&Incolla";
inline constexpr std::string_view clear_entry = "&Cancella";
inline constexpr std::string_view remove_rows_entry = "&Elimina righe";
inline constexpr std::string_view find_entry = "C&erca utente…";
inline constexpr std::string_view find_placeholder = "Cerca un utente per nome";
inline constexpr std::string_view not_found = "Nessun utente ha questo nome.";
// The tooltip of a figure a row with something in it lacks.
inline constexpr std::string_view missing_reading_tip =
    "Manca la lettura: scrivere un numero come 0.6 oppure 0,6.";
// What a paste left out, and the rows without costs (`named`: row numbers
// from 1, with the user's name where there is one).
std::string pasted_headings(std::span<const std::string> cells);
std::string pasted_totals(std::span<const std::string> names);
std::string incomplete_rows(std::span<const std::pair<int, std::string>> named);

// What the split's message line says of a paste that brought nothing in, of
// a cell too long to take (pasted or typed), of a row whose pasted cells
// were not all read, and of sums too large for any number: at `row`, named
// `who`, or (row 0) where they are set against the building's.
inline constexpr std::string_view clipboard_no_table =
    "Gli appunti non contengono una tabella: copiare dal foglio di calcolo le righe degli utenti, con "
    "nome, MWh e mc (oppure solo MWh e mc) in colonne separate.";
// A typed cell is placed by its row and column, a pasted one by its row
// and place among the clipboard's.
std::string split_typed_cell_too_long(int row, std::string_view column, std::size_t chars, std::size_t most);
std::string split_pasted_cell_too_long(int row, int cell, std::size_t chars, std::size_t most);
std::string split_unread_cells(int row, std::span<const std::string> cells);
std::string split_sums_too_large(int row, std::string_view who);

// The warnings when a statement could not be printed on `printer`, or saved
// at `path` for the system's reason `why`.
std::string print_failed(std::string_view printer);
std::string save_failed(std::string_view path, std::string_view why);
// The reason when the page could not be drawn.
inline constexpr std::string_view page_not_drawn = "impossibile comporre la pagina";
// After a section's heading at the top of a further page the section runs onto.
inline constexpr std::string_view continued_mark = " (segue)";

// The year's work kept in a file: the entries of the window's menu, of the
// fields' menus and of the split window's buttons, each mnemonic unique in
// all three; the dialogs; the question before unsaved work is lost; why a
// file did not open or was not saved.
inline constexpr std::string_view open_entry = "&Apri…";
inline constexpr std::string_view save_entry = "Sal&va";
inline constexpr std::string_view save_as_entry = "Salva c&on nome…";
inline constexpr std::string_view open_title = "Apri";
inline constexpr std::string_view save_as_title = "Salva con nome";
// The dialogs' filters: "Documenti Vultero2 (*.vultero2)", then every file,
// so that a document renamed by hand still opens.
std::string document_files();
inline constexpr std::string_view all_files = "Tutti i file (*)";
// What a document never saved is called.
inline constexpr std::string_view untitled_document = "Senza titolo";
// The split window's title, with the document's file name after it when the
// work has one.
std::string split_window_title(std::string_view document);
// The question, by the document's file name, and its button that drops the
// changes; Qt names the other two.
std::string unsaved_question(std::string_view document);
inline constexpr std::string_view unsaved_detail = "Se non si salvano, le modifiche andranno perse.";
inline constexpr std::string_view dont_save_button = "Non salvare";
std::string open_failed(const OpenFailure& failure);
std::string save_failed(const SaveFailure& failure);

// What a start that found no window system had to go on.
struct StartupContext {
    std::string_view display;          // DISPLAY
    std::string_view wayland_display;  // WAYLAND_DISPLAY
    std::string_view platform;         // QT_QPA_PLATFORM, as the user set it
    std::string_view qt_output;        // what Qt and its plugins printed meanwhile
};

// The one line, in Italian, that names why the window could not open: no
// display named, a display that cannot be reached, or a missing Wayland
// plugin. Qt itself would abort with a core dump and advise reinstalling.
std::string startup_failure(const StartupContext& context);

}  // namespace vultero::layout
