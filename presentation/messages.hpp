#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "file_reasons.hpp"
#include "hints.hpp"
#include "italian_number.hpp"
#include "reading_order.hpp"
#include "sharing.hpp"
#include "vultero/calculate.hpp"

// Every Italian text the program shows beyond its control table: warnings,
// its menu's entries and dialogs, what greyed boxes and entries say, and the
// line it prints when no window can open. The document's own are in
// document_messages.hpp, why a file was not written in file_reasons.hpp.
namespace vultero::presentation {

struct ColumnsByHeading;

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

// The hints for figures that look wrong (hints.hpp), as the field they are
// shown on says them; `text` is that field's text without blanks around it.
// For a thousands point, "1.800": how it is read and what to write instead.
std::string thousands_hint(std::string_view text);
// For an efficiency that looks like a percentage of `value`, above 1 or not
// above 0.
std::string percentage_hint(std::string_view text, double value);
std::string efficiency_above_one_hint(std::string_view text);
std::string efficiency_not_positive_hint(std::string_view text);
// For a heating value outside the range of heating oil; `from_kwh`, where
// it lies inside it, the kcal the figure would be as kWh.
std::string heating_value_hint(std::string_view text, std::optional<double> from_kwh);
// For an outlet no warmer than the inlet at `inlet`.
std::string outlet_not_above_inlet_hint(std::string_view text, std::string_view inlet);
// For a negative figure that cannot be one.
std::string negative_hint(std::string_view text);
// For a user's figure above the whole building's, `building` holding `whole`.
std::string above_building_hint(std::string_view text, InputField building, std::string_view whole);

// A hint with the field it is about, as the statement and the copied
// calculation note it and a screen reader hears it after the results:
// "Attenzione: in «Manutenzione caldaia», «1.800» è letto come …".
std::string hint_note(const Hint& hint);
// The window's one line that names the fields with hints; the shorter one
// that counts them, where the names do not fit.
std::string hints_line(std::span<const Hint> hints);
std::string hints_count_line(std::size_t count);

// `value` in Italian words, as one word: 1800 "milleottocento", 23
// "ventitré". From 0 to 999999, what a field's thousands point can make;
// a larger value gives its digits.
std::string number_in_words(unsigned value);

// The warning for an edit that would make a field's text longer than
// field_max_length (input_checks.hpp), which the field refused.
std::string too_long_message(InputField field);

// The warning for a paste of several cells into one field (`cells`, the
// parts between its tabs and line breaks), which the field refused.
std::string several_cells_message(InputField field, std::span<const std::string> cells);

// How many characters of a field's text a message quotes before "…": the
// longest number anyone types, "-1.7976931348623157e+308", stands whole.
inline constexpr std::size_t quoted_length = 24;
// A text as a message quotes it: its first quoted_length characters, then
// "…". The characters drawn as nothing are left out, as they could also turn
// the direction of the message's own words.
std::string quoted(std::string_view text);

// Why a box's number is greyed, as a screen reader hears it.
inline constexpr std::string_view stale_after_edit = "Non aggiornato: i dati sono cambiati dopo il calcolo.";
inline constexpr std::string_view stale_after_stop = "Non aggiornato: l'ultimo calcolo si è fermato prima.";

// Why copying, printing and saving are greyed, in their tooltips.
inline constexpr std::string_view nothing_calculated = "Premere «Calcola» per avere i risultati.";
inline constexpr std::string_view results_edited = "I dati sono cambiati dopo il calcolo: premere «Calcola».";
inline constexpr std::string_view calculation_stopped =
    "L'ultimo calcolo si è fermato: correggere i dati e premere «Calcola».";

// The window's menu, its entries' shortcuts marked with "&". A field's menu
// shows the last four after Qt's own entries, whose letters (Ann&ulla, &Rifai,
// &Taglia, &Copia, &Incolla) they leave free.
inline constexpr std::string_view copy_box_entry = "&Copia";
inline constexpr std::string_view copy_all_entry = "Copi&a tutti i risultati";
inline constexpr std::string_view print_entry = "&Stampa…";
inline constexpr std::string_view export_entry = "&Esporta come PDF…";
inline constexpr std::string_view split_entry = "Ripartisci tra &gli utenti…";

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
inline constexpr std::string_view period_label = "Pe&riodo:";
inline constexpr std::string_view manager_label = "A&mministratore:";
inline constexpr std::string_view rule_label = "Spese &non misurate:";
inline constexpr std::string_view rule_choices[] = {"non ripartite", "ripartite in parti uguali",
                                                    "ripartite per millesimi"};
// How the heating is shared, in the order of HeatingSharing, and the
// season's account's settings beside the table; the readings' unit in the
// order of ReadingUnit.
inline constexpr std::string_view heating_sharing_label = "Riparto del riscal&damento:";
inline constexpr std::string_view heating_sharing_choices[] = {"al prezzo del calcolo",
                                                               "quota fissa e quota a consumo"};
inline constexpr std::string_view fixed_heating_percent_field = "&Quota fissa riscaldamento (%):";
inline constexpr std::string_view fixed_hot_water_percent_field = "Quota fissa acqua ca&lda (%):";
inline constexpr std::string_view heating_unit_label = "Letture riscaldamento in:";
inline constexpr std::string_view heating_unit_choices[] = {"MWh", "unità"};
inline constexpr std::string_view advances_check = "&Acconti versati";
inline constexpr std::string_view other_costs_label = "Altre spese:";
inline constexpr std::string_view item_header = "Voce";
inline constexpr std::string_view item_amount_header = "Importo (€)";
inline constexpr std::string_view item_criterion_header = "Criterio";
inline constexpr std::string_view add_item_button = "Aggiun&gi voce";
inline constexpr std::string_view remove_item_button = "Togli voce";
inline constexpr std::string_view undo_detached = "distaccato";
// A reading estimated rather than read: the entry of its cell's menu, the
// mark after its figure, and what a screen reader hears of the cell.
inline constexpr std::string_view estimated_entry = "Lettura &stimata";
inline constexpr std::string_view estimated_cell_mark = " (stimata)";
inline constexpr std::string_view estimated_description = "lettura stimata";
inline constexpr std::string_view undo_estimated = "lettura stimata";
// The statement's heading over the fields, and its line naming the
// calculation: "Calcolato il 23/12/2026 alle 15:20" from the date and time,
// which no reader takes for the bills' date.
inline constexpr std::string_view inputs_heading = "Dati inseriti";
std::string calculated_on(std::string_view date, std::string_view time);

// The split's pages: the tenant's and the summary's titles and headings,
// the lines of a tenant's costs, and their notes.
inline constexpr std::string_view tenant_title = "Riparto delle spese di riscaldamento e acqua calda";
inline constexpr std::string_view summary_title = "Riepilogo del riparto tra gli utenti";
inline constexpr std::string_view amount_due_label = "Totale da pagare";
inline constexpr std::string_view how_heading = "Come si arriva al totale";
inline constexpr std::string_view building_heading = "Come è stato calcolato";
inline constexpr std::string_view prices_heading = "Prezzi unitari";
inline constexpr std::string_view heating_line = "Riscaldamento";
inline constexpr std::string_view hot_water_line = "Acqua calda";
inline constexpr std::string_view fixed_line = "Quota fissa";
inline constexpr std::string_view total_line = "Totale";
inline constexpr std::string_view missing_reading = "lettura mancante";
inline constexpr std::string_view users_paid_label = "Pagato dagli utenti";
inline constexpr std::string_view signature_label = "Firma dell'amministratore";
// "Quota fissa ripartita per millesimi: 2.704,02 € (manutenzione 2.704,00 €
// + consumi non misurati 0,02 €)", amounts already with their unit.
std::string rule_line(SharingRule rule, std::string_view shared, std::string_view maintenance,
                      std::string_view unmetered);
// A line whose amount comes from its price as shown, to `decimals`.
std::string from_shown_price_note(std::string_view line, int decimals);
// The fixed shares are whole cents that add up to `shared` exactly.
std::string rounding_note(std::string_view shared);
std::string page_number(int page, int pages);
// The job's period and manager, labelled where they stand apart from the
// fields: "Periodo: Stagione 2025/2026", "Amministratore: Mario Bianchi".
std::string period_line(std::string_view period);
std::string manager_line(std::string_view manager);

// The warning when the millesimi of the table do not add up to 1000.
std::string millesimi_off_message(double total, double off, bool property = false);
inline constexpr std::string_view fixed_share_header = "quota fissa";
// The split's totals column: the fixed share too, not only heating and hot water.
inline constexpr std::string_view total_header = "Totale dovuto";
// The season's account's columns.
inline constexpr std::string_view property_millesimi_header = "Millesimi proprietà";
inline constexpr std::string_view detached_header = "Distaccato";
inline constexpr std::string_view advances_header = "Acconti versati (€)";
inline constexpr std::string_view heating_units_header = "unità risc.";
inline constexpr std::string_view heating_by_reading_header = "consumo risc.";
inline constexpr std::string_view hot_water_by_reading_header = "consumo acqua calda";
inline constexpr std::string_view other_costs_header = "Altre spese";
inline constexpr std::string_view balance_header = "Saldo";
inline constexpr std::string_view fixed_heating_percent_label = "Quota fissa riscaldamento (%)";
inline constexpr std::string_view fixed_hot_water_percent_label = "Quota fissa acqua calda (%)";
inline constexpr std::string_view other_costs_title = "Altre spese";
inline constexpr std::string_view maintenance_item = "Manutenzione caldaia";
inline constexpr std::string_view season_heading = "La spesa della stagione";
inline constexpr std::string_view real_oil_heading = "Il gasolio della stagione";
inline constexpr std::string_view heating_pool_label = "Gasolio per il riscaldamento";
inline constexpr std::string_view hot_water_pool_label = "Gasolio per l'acqua calda";
inline constexpr std::string_view season_spending_label = "Spesa della stagione";
inline constexpr std::string_view season_spending_label_lower = "spesa della stagione";
inline constexpr std::string_view season_costs_line = "Spese della stagione";
inline constexpr std::string_view advances_paid_label = "Acconti versati";
inline constexpr std::string_view balances_label = "Saldi (da versare meno a credito)";
inline constexpr std::string_view balance_due_label = "Saldo da versare";
inline constexpr std::string_view balance_credit_label = "Saldo a vostro credito";
inline constexpr std::string_view heating_fixed_line = "Quota fissa riscaldamento";
inline constexpr std::string_view heating_by_reading_line = "Riscaldamento a consumo";
inline constexpr std::string_view hot_water_fixed_line = "Quota fissa acqua calda";
inline constexpr std::string_view hot_water_by_reading_line = "Acqua calda a consumo";
inline constexpr std::string_view heating_units_word = "unità";
inline constexpr std::string_view estimated_mark = "(lettura stimata)";
inline constexpr std::string_view detached_note =
    "L'alloggio è distaccato dall'impianto centrale: paga le quote fisse e le spese ripartite per millesimi "
    "o in parti uguali, non i consumi.";
// The headings of the split's summary page.
inline constexpr std::string_view split_users_heading = "Utenti";
inline constexpr std::string_view split_totals_heading = "Totali";
inline constexpr std::string_view unsplit_cost_label = "Non ripartito (manutenzione compresa)";
inline constexpr std::string_view shared_cost_label = "Ripartito come quota fissa (manutenzione compresa)";
inline constexpr std::string_view unsplit_mwh_label = "MWh riscaldamento non ripartiti";
inline constexpr std::string_view unsplit_m3_label = "mc acqua calda non ripartiti";

// How the warnings and tooltips that refuse a number say to write one.
inline constexpr std::string_view number_example = "un numero come 0.6 oppure 0,6";

// The split among users: its copy button, what a cell that is no number
// says, and the line below the table naming the first such cell, or the row
// whose share is too large to compute (rows counted from 1).
inline constexpr std::string_view copy_split_button = "Copia &tutto";
inline const std::string not_a_number_tip = "Non è un numero: scrivere " + std::string(number_example) + ".";
std::string split_bad_cell(int row, std::string_view column);
// A figure below zero where none can be: the millesimi.
inline constexpr std::string_view negative_millesimi_tip =
    "I millesimi non possono essere sotto zero: scrivere 0 per un utente senza quota fissa.";
std::string split_negative_cell(int row, std::string_view column);
// Before the main window's hints, above the split's table and in the question before printing.
inline constexpr std::string_view hints_to_check = "Dati della finestra principale da controllare:";
// The summary page's section of them.
inline constexpr std::string_view hints_heading = "Dati da controllare";
inline constexpr std::string_view negative_reading_tip =
    "Una lettura non può essere sotto zero: il costo sarebbe un credito.";
std::string split_negative_reading(int row, std::string_view column);
// The split billing nothing: a unit price below zero (of heating, or of hot
// water), as `price` € per unit, from the main window's fields `causes`;
// or, with a rule, the cost to share as fixed shares below zero, `cents`.
std::string negative_price_message(bool heating, std::string_view price, std::span<const std::string> causes);
std::string negative_pool_message(std::string_view amount);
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
inline constexpr std::string_view find_entry = "Cerca &utente…";
inline constexpr std::string_view find_placeholder = "Cerca un utente per nome";
inline constexpr std::string_view not_found = "Nessun utente ha questo nome.";
// The tooltip of a figure a row with something in it lacks.
inline const std::string missing_reading_tip =
    "Manca la lettura: scrivere " + std::string(number_example) + ".";
// What a paste left out, and the rows without costs (`named`: row numbers
// from 1, with the user's name where there is one).
std::string pasted_headings(std::span<const std::string> cells);
std::string pasted_totals(std::span<const std::string> names);
std::string pasted_like_totals(std::span<const std::string> names);
// Where a paste's headings placed its columns: each read one and the
// table's column it went into, as the table heads it (the heating readings
// «unità risc.» with `heating_units`), those added to the name and those not read.
std::string pasted_columns(const ColumnsByHeading& columns, bool heating_units = false);
// A paste so large that the undo history made room for it.
inline constexpr std::string_view undo_history_given_up =
    "Per fare posto a questo incolla, le modifiche fatte prima non si possono più annullare.";
std::string incomplete_rows(std::span<const std::pair<int, std::string>> named);
// The rows billed without a reading still to come, and what is held back
// for them (empty with no rule, where nothing is shared).
std::string partly_billed_rows(std::span<const std::pair<int, std::string>> named, std::string_view held);
// What stays to bill for the readings to come, below the table.
inline constexpr std::string_view held_label = "Da addebitare quando arriveranno le letture mancanti";
// The summary's line of what rounding the lines to the cent leaves: more in
// the part shared as fixed shares (or what stays unsplit) when the lines are
// below their exact sum, less when above; its amount is never negative.
std::string rounding_label(bool shared, bool more);
// The summary's check with amounts held back: "… + da addebitare a «Galli» (lettura mancante) 885,41 € = …".
std::string held_for(std::span<const std::string> names);
// A tenant's line whose reading is still to come.
inline constexpr std::string_view unbilled_line_text = "da addebitare";
std::string unbilled_line_note(std::string_view line);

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
// A clipboard too large to read: its text past `most` bytes, or its table
// past `most` cells.
std::string clipboard_too_much_text(std::size_t bytes, std::size_t most);
std::string clipboard_too_many_cells(std::size_t most);
std::string split_unread_cells(int row, std::span<const std::string> cells);
std::string split_sums_too_large(int row, std::string_view who);

// What the split's warning line says of a sum of the users' past the
// building's own figure, of `what` (one of the three below): the users'
// sum, the building's figure and the excess, each in Italian form with its
// unit; and the summary page's caption for that excess.
inline constexpr std::string_view beyond_heating = "riscaldamento";
inline constexpr std::string_view beyond_hot_water = "acqua calda";
inline constexpr std::string_view beyond_costs = "costi";
std::string split_excess(std::string_view what, std::string_view users, std::string_view building,
                         std::string_view excess);
std::string split_excess_label(std::string_view what);

// The split's line naming the calculation it is from (`when`, as a
// statement has it), and, while the main window's boxes no longer belong to
// its fields, why its figures are greyed (`outdated`).
std::string split_source(std::string_view when, std::string_view outdated);

// A user of the split as the question before printing names one: by name,
// or by row (counted from 1) when the row has none.
std::string split_user_named(std::string_view name, std::size_t row);
// The question before the split's pages are printed (`printing`) or saved
// as PDF: how many users have no costs, the first of them (`first`, as
// split_user_named gives them, "…" when there are more), the sentences on
// what the users have past the building, and what printing anyway gives.
std::string split_pages_question(std::size_t without_costs, std::span<const std::string> first,
                                 std::span<const std::string> excesses, bool printing);

// The warning when a statement could not be printed on `printer`.
std::string print_failed(std::string_view printer);

// Why the print server did not take a job: the queue refuses jobs, the
// printer is gone, the user may not print there, the server cannot be
// reached, or another refusal in the server's own `words`.
enum class PrintRefusal { NotAccepting, NoPrinter, NoPermission, Unreachable, Other };
// "La stampa su «PRINTER» non è riuscita: REASON. Nessuna pagina è stata stampata."
std::string print_refused(std::string_view printer, PrintRefusal refusal, std::string_view words = {});
// After a job a stopped printer took: it waits in the printer's queue.
std::string print_held(std::string_view printer);

// A statement not saved: the file, as the dialog showed its path, and why.
struct SaveFailure {
    std::string path;
    FileReason reason;
    friend bool operator==(const SaveFailure&, const SaveFailure&) = default;
};

// "Il file «PATH» non è stato salvato: REASON.", a statement's or a
// document's, `why` without its full stop.
std::string not_saved(std::string_view path, std::string_view why);
std::string save_failed(const SaveFailure& failure);

// The save dialog's own question before it replaces `file_name` (a name
// without its folder), asked again when ".pdf" was added to the name typed.
std::string replace_question(std::string_view file_name);

// "Esporta un PDF per utente…": its dialog, the question before replacing
// the files of `there` (of `count` to write), and what a failure or a stop
// half-way says of the files written before, which stay.
inline constexpr std::string_view export_each_title = "Esporta un PDF per utente";
inline constexpr std::string_view export_each_entry = "Esporta un PDF per &utente…";
// The summary's file among the users'.
inline constexpr std::string_view summary_file = "Riepilogo del riparto";
std::string replace_files_question(std::span<const std::string> there, std::size_t count);
// A file of the export left unwritten: whose it is (a user, or the
// summary), its name in the folder, and why.
struct UnwrittenFile {
    std::string owner;
    std::string file;
    FileReason reason;
};
// The closing message when some of `count` files were not written: each
// of `missing` by its owner and file, with its reason, then what was written.
std::string export_each_failed(std::span<const UnwrittenFile> missing, std::size_t count);
std::string export_each_stopped(std::size_t written, std::size_t count);
// The closing message when all `count` files were written in `folder`, and
// its button that shows the folder.
inline std::string export_each_written(std::size_t count, std::string_view folder) {
    return (count == 1 ? std::string("Scritto 1 file PDF")
                       : "Scritti " + italian_count(count) + " file PDF") +
           " nella cartella «" + std::string(folder) + "».";
}
inline constexpr std::string_view open_folder_button = "Apri la cartella";
// The split's line while it has no users.
inline constexpr std::string_view split_empty_hint =
    "Incollare gli utenti da un foglio di calcolo (Ctrl+V): nome, MWh e mc, con le intestazioni se ci sono.";

// "Stampa…" and "Esporta come PDF…" refuse without a font to write the page
// in: the page would have boxes for letters.
inline constexpr std::string_view no_page_font =
    "La pagina non può essere stampata né esportata: nel sistema non c'è nessun tipo di carattere con "
    "cui scriverne il testo. Installare i caratteri (su Debian il pacchetto fonts-liberation) e "
    "riprovare.";

// The progress of printing or saving many pages, and its button.
inline constexpr std::string_view printing_pages = "Stampa delle pagine…";
inline constexpr std::string_view exporting_pages = "Esportazione delle pagine…";
inline constexpr std::string_view cancel_button = "Annulla";
// After a section's heading at the top of a further page the section runs onto.
inline constexpr std::string_view continued_mark = " (segue)";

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

// The command line: what --help and --version print, and why arguments are
// refused, which ends the program with status 2 before any window.
inline constexpr std::string_view command_help =
    "Uso: vultero2 [OPZIONE] [DOCUMENTO]\n"
    "Calcola il costo del riscaldamento con una caldaia a gasolio, lo confronta con il\n"
    "teleriscaldamento e lo ripartisce tra gli utenti del condominio.\n"
    "\n"
    "  DOCUMENTO      un documento di Vultero2 (.vultero2) da aprire, come con «Apri…»;\n"
    "                 senza, la finestra si apre sui valori di esempio\n"
    "  -h, --help     mostra questo aiuto ed esce\n"
    "  -v, --version  mostra il numero di versione ed esce\n";
inline std::string version_line(std::string_view version) { return "Vultero2 " + std::string(version); }
inline std::string unknown_option_message(std::string_view option) {
    return "vultero2: l'opzione «" + std::string(option) + "» non esiste.";
}
inline constexpr std::string_view several_documents_message =
    "vultero2: si apre un documento alla volta: indicarne uno solo.";
inline std::string bad_arguments_message(std::string_view arguments) {
    return "vultero2: gli argomenti «" + std::string(arguments) + "» non sono validi.";
}
inline constexpr std::string_view command_help_hint = "Per l'aiuto: vultero2 --help";

// The user's guide and the program's own box, in the window's menu and in
// every field's: their entries, and what the guide says when it cannot open.
inline constexpr std::string_view guide_entry = "Gui&da";
inline constexpr std::string_view about_entry = "In&formazioni su Vultero2";
inline constexpr std::string_view about_title = "Informazioni su Vultero2";
inline std::string about_text(std::string_view version) {
    return version_line(version) +
           "\n\nCalcola il costo del riscaldamento con una caldaia a gasolio, lo confronta con il "
           "teleriscaldamento e lo ripartisce tra gli utenti del condominio.\n\n"
           "Software libero, distribuito secondo la GNU General Public License, versione 3 o successiva "
           "(GPL-3.0-or-later), senza alcuna garanzia.\n\n"
           "Per segnalare un problema, scrivere agli sviluppatori di Vultero2 indicando la versione (" +
           std::string(version) +
           "), i passi che portano al problema e, se si può, allegando il documento .vultero2 con cui "
           "si presenta.";
}
inline std::string guide_missing(std::string_view path) {
    return "La guida non è installata: manca il file «" + std::string(path) +
           "». Su Debian la installa il pacchetto vultero2, a meno che il sistema escluda la "
           "documentazione (/usr/share/doc).";
}
inline std::string guide_not_opened(std::string_view path) {
    return "La guida «" + std::string(path) +
           "» non si è potuta aprire: nel sistema nessun programma apre le pagine HTML.";
}

}  // namespace vultero::presentation
