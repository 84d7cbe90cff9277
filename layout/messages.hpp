#pragma once

#include <string>
#include <string_view>

#include "reading_order.hpp"
#include "vultero/calculate.hpp"

// Every Italian text the program shows beyond its control table: warnings,
// its menu's entries and dialogs, what greyed boxes and entries say, and the
// line it prints when no window can open.
namespace vultero::layout {

// The warning for a calculation stopped at `fault`: the step, by the caption
// of the box it fills or by what it computes, then the fields to check with
// the text each shows (`shown`, by control name): those of the divisor for a
// division, all those of the expression for an overflow.
std::string fault_message(const ArithmeticFault& fault, const ShownTexts& shown);

// The warning for a field that holds `text`, which is no number; Italian
// digit grouping ("1.000,50") gets a hint of its own.
std::string input_message(const InvalidInput& invalid, std::string_view text);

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

// The warning when a statement could not be printed on `printer`.
std::string print_failed(std::string_view printer);

// Why a statement was not saved.
enum class SaveReason { NoSpace, ReadOnly, NoPermission, NoFolder, InUse, PageNotDrawn, Unknown };

// What could be found out, after a save failed, about the file and the
// folder it was to go in.
struct SaveFacts {
    bool folder_exists = true;
    bool read_only = false;  // the file system holding the folder is mounted read-only
    bool folder_writable = true;
    bool file_exists = false;
    bool file_writable = true;
    bool open_failed = false;     // not even an empty file could be made beside the old one
    bool replace_failed = false;  // written whole, it could not take the old file's place
    long long written = 0;        // bytes the file took before the failure
    long long available = -1;     // bytes left on the file system, -1 when unknown
};

// The reason the facts point to. A folder that is missing or read-only
// explains everything after it; a full disk is told by a file that needed
// more than was left; a written file that could not replace the old one
// finds it held open by another program (as Windows does). A file that
// could not even be made in a folder that looks writable was refused.
SaveReason save_reason(const SaveFacts& facts);

// The reason as the warning words it, without a full stop.
std::string_view reason_text(SaveReason reason);

// A statement not saved: the file, as the dialog showed its path, and why.
struct SaveFailure {
    std::string path;
    SaveReason reason;
    friend bool operator==(const SaveFailure&, const SaveFailure&) = default;
};

// "Il file «PATH» non è stato salvato: REASON."
std::string save_failed(const SaveFailure& failure);

// The save dialog's own question before it replaces `file_name` (a name
// without its folder), asked again when ".pdf" was added to the name typed.
std::string replace_question(std::string_view file_name);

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

}  // namespace vultero::layout
