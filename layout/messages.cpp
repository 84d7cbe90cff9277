#include "messages.hpp"

#include <cctype>

namespace vultero::layout {
namespace {

// A caption as a name inside a sentence: single blanks, no trailing ":" or "?".
std::string caption_name(const ControlId& control) {
    std::string text = single_blanks(caption_of(control));
    while (!text.empty() && (text.back() == ':' || text.back() == '?' || text.back() == ' ')) text.pop_back();
    return text;
}

std::string step_name(Step step) {
    if (const auto box = shown_in(step)) return caption_name(*box);
    switch (step) {
    case Step::HotWaterHeat: return "calore del gasolio per l'acqua calda";
    case Step::HotWaterOilEnergy: return "MWh del gasolio per l'acqua calda";
    case Step::HeatingOilEnergy: return "MWh del gasolio per il riscaldamento";
    default: return std::string(name(step));
    }
}

std::string kind_name(FaultKind kind) {
    switch (kind) {
    case FaultKind::DivisionByZero: return "divisione per zero";
    case FaultKind::InvalidOperation: return "operazione non valida";
    case FaultKind::Overflow: return "risultato troppo grande";
    }
    return {};
}

bool digits(std::string_view text, std::size_t at, std::size_t count) {
    if (at + count > text.size()) return false;
    for (std::size_t i = at; i < at + count; ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    return true;
}

// "1.000", "12.345,6", "-1.000.000,50": one to three digits, then groups of
// a point and three digits, then perhaps a comma and decimals.
bool italian_grouping(std::string_view text) {
    std::size_t at = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    std::size_t lead = 0;
    while (lead < 3 && digits(text, at + lead, 1)) ++lead;
    if (lead == 0) return false;
    at += lead;
    std::size_t groups = 0;
    for (; at < text.size() && text[at] == '.' && digits(text, at + 1, 3); at += 4) ++groups;
    if (groups == 0) return false;
    if (at < text.size() && text[at] == ',') {
        ++at;
        if (!digits(text, at, 1)) return false;
        while (digits(text, at, 1)) ++at;
    }
    return at == text.size();
}

// A count with the points of the thousands: "5.242.880".
std::string grouped(std::size_t count) {
    const std::string digits = std::to_string(count);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) text += '.';
        text += digits[i];
    }
    return text;
}

// A cell's text in a sentence: its start only when it is long, never cut
// inside a character.
std::string quoted(std::string_view text) {
    constexpr std::size_t most = 30;
    std::size_t end = 0, chars = 0;
    while (end < text.size() && chars < most) {
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
        ++chars;
    }
    return "«" + std::string(text.substr(0, end)) + (end < text.size() ? "…»" : "»");
}

bool has(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

}  // namespace

std::string fault_message(const ArithmeticFault& fault, const ShownTexts& shown) {
    const StepFields fields = fields_of(fault.step);
    const bool divided = fault.kind != FaultKind::Overflow && !fields.divisor.empty();
    std::string check;
    for (const InputField field : divided ? fields.divisor : fields.expression) {
        check += check.empty() ? ": " : ", ";
        check += "«" + caption_name(field) + "» vale " + trimmed(shown(field));
    }
    return "Errore aritmetico (" + kind_name(fault.kind) + ") nel calcolo di «" + step_name(fault.step) +
           "».\n\nIl calcolo si è fermato: i risultati seguenti non sono stati aggiornati. "
           "Controllare i dati inseriti" +
           check + ".";
}

std::string input_message(const InvalidInput& invalid, std::string_view text) {
    const std::string field = caption_name(invalid.field);
    std::string problem;
    switch (invalid.error) {
    case InputError::Empty: problem = "Il campo «" + field + "» è vuoto."; break;
    case InputError::Malformed: problem = "Il campo «" + field + "» non contiene un numero valido."; break;
    case InputError::TooLarge: problem = "Il numero nel campo «" + field + "» è troppo grande."; break;
    }
    const std::string typed = trimmed(text);
    if (invalid.error == InputError::Malformed && italian_grouping(typed)) {
        std::string plain;
        for (const char c : typed)
            if (c != '.') plain += c;
        return problem + "\n\nScrivere il numero senza il punto delle migliaia: " + plain + ".";
    }
    return problem + "\n\nScrivere un numero come 0.6 oppure 0,6.";
}

std::string split_bad_cell(int row, std::string_view column) {
    return "Riga " + std::to_string(row) + ", colonna «" + std::string(column) +
           "»: non contiene un numero. Scrivere un numero come 0.6 oppure 0,6.";
}

std::string split_too_large(int row) {
    return "Riga " + std::to_string(row) + ": il costo è troppo grande per essere calcolato.";
}

std::string split_typed_cell_too_long(int row, std::string_view column, std::size_t chars, std::size_t most) {
    return "Riga " + std::to_string(row) + ", colonna «" + std::string(column) + "»: il testo ha " +
           grouped(chars) + " caratteri, più dei " + grouped(most) +
           " che una cella può contenere. La cella è rimasta com'era.";
}

std::string split_pasted_cell_too_long(int row, int cell, std::size_t chars, std::size_t most) {
    return "Negli appunti, la cella " + std::to_string(cell) + " della riga " + std::to_string(row) + " ha " +
           grouped(chars) + " caratteri, più dei " + grouped(most) +
           " che una cella può contenere: non è stato incollato nulla.";
}

std::string split_unread_cells(int row, std::span<const std::string> cells) {
    std::string list;
    for (std::size_t i = 0; i < cells.size(); ++i) list += (i ? ", " : "") + quoted(cells[i]);
    const bool one = cells.size() == 1;
    return "Riga " + std::to_string(row) + ": la riga incollata ha più celle delle colonne della tabella e " +
           (one ? "la cella " : "le celle ") + list + (one ? " non è stata letta" : " non sono state lette") +
           ". Correggere le cifre della riga: fino ad allora i suoi costi non sono calcolati.";
}

std::string split_sums_too_large(int row, std::string_view who) {
    const std::string start = "I costi degli utenti sono troppo grandi per essere sommati: ";
    if (row == 0)
        return start +
               "il loro totale non si può confrontare con la spesa dell'edificio. Controllare le cifre degli "
               "utenti.";
    return start + "la riga " + std::to_string(row) + " (" + quoted(who) +
           ") porta la somma oltre il numero più grande. Controllare le cifre di quella riga.";
}

std::string split_excess(std::string_view what, std::string_view users, std::string_view building,
                         std::string_view excess) {
    return "Gli utenti hanno " + std::string(users) + " di " + std::string(what) + ", più dei " +
           std::string(building) + " dell'edificio: " + std::string(excess) + " in più.";
}

std::string split_excess_label(std::string_view what) {
    return "Utenti oltre l'edificio (" + std::string(what) + ")";
}

std::string split_source(std::string_view when, std::string_view outdated) {
    return outdated.empty() ? std::string(when) : std::string(when) + ". " + std::string(outdated);
}

std::string split_user_named(std::string_view name, std::size_t row) {
    return name.empty() ? "riga " + std::to_string(row) : quoted(name);
}

std::string split_pages_question(std::size_t without_costs, std::span<const std::string> first,
                                 std::span<const std::string> excesses, bool printing) {
    std::string text;
    const bool one = without_costs == 1;
    if (without_costs > 0) {
        text += grouped(without_costs) + (one ? " utente" : " utenti") + " senza letture valide: ";
        for (std::size_t i = 0; i < first.size(); ++i) text += (i ? ", " : "") + first[i];
        text += first.size() < without_costs ? "…\n" : ".\n";
    }
    for (const std::string& excess : excesses) text += excess + "\n";
    text += "\n";
    if (without_costs > 0)
        text += std::string(one ? "Nel riepilogo compare" : "Nel riepilogo compaiono") + " come «" +
                std::string(missing_reading) + "», senza una pagina propria.\n";
    return text + (printing ? "Stampare comunque?" : "Esportare comunque?");
}

std::string print_failed(std::string_view printer) {
    return "La stampa su «" + std::string(printer) + "» non è riuscita.";
}

std::string save_failed(std::string_view path, std::string_view why) {
    return "Il file «" + std::string(path) + "» non è stato salvato: " + std::string(why) + ".";
}

std::string startup_failure(const StartupContext& context) {
    const std::string_view said = context.qt_output;
    const std::string prefix = "vultero2: ";
    const bool wants_wayland = !context.wayland_display.empty() || has(context.platform, "wayland");
    if (wants_wayland && has(said, "Could not find the Qt platform plugin \"wayland\""))
        return prefix + "il supporto Wayland di Qt non è installato: installare il pacchetto qt6-wayland";
    if (context.display.empty() && context.wayland_display.empty())
        return prefix +
               "nessun display grafico su cui aprire la finestra (DISPLAY e WAYLAND_DISPLAY non sono "
               "impostati)";
    if (!context.wayland_display.empty() && has(said, "Failed to create wl_display"))
        return prefix + "impossibile raggiungere il display Wayland " + std::string(context.wayland_display);
    if (!context.display.empty() && has(said, "could not connect to display"))
        return prefix + "impossibile raggiungere il display " + std::string(context.display);
    constexpr std::string_view not_found = "Could not find the Qt platform plugin \"";
    if (const auto at = said.find(not_found); at != std::string_view::npos) {
        const std::string_view rest = said.substr(at + not_found.size());
        return prefix + "il modulo di piattaforma Qt «" + std::string(rest.substr(0, rest.find('"'))) +
               "» non è installato";
    }
    // Anything else: the first thing Qt said.
    return prefix + "impossibile aprire la finestra: " + std::string(said.substr(0, said.find('\n')));
}

}  // namespace vultero::layout
