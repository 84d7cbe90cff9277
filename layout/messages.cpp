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

std::string print_failed(std::string_view printer) {
    return "La stampa su «" + std::string(printer) + "» non è riuscita.";
}

SaveReason save_reason(const SaveFacts& facts) {
    if (!facts.folder_exists) return SaveReason::NoFolder;
    if (facts.read_only) return SaveReason::ReadOnly;
    if (!facts.folder_writable || (facts.file_exists && !facts.file_writable))
        return SaveReason::NoPermission;
    if (facts.available >= 0 && (facts.written > facts.available || facts.available == 0))
        return SaveReason::NoSpace;
    if (facts.replace_failed && facts.file_exists) return SaveReason::InUse;
    if (facts.open_failed) return SaveReason::NoPermission;
    return SaveReason::Unknown;
}

std::string_view reason_text(SaveReason reason) {
    switch (reason) {
    case SaveReason::NoSpace: return "sul disco non c'è più spazio";
    case SaveReason::ReadOnly: return "il disco è di sola lettura";
    case SaveReason::NoPermission: return "non si hanno i permessi di scrittura";
    case SaveReason::NoFolder: return "la cartella non esiste";
    case SaveReason::InUse: return "il file è aperto in un altro programma; chiuderlo e riprovare";
    case SaveReason::PageNotDrawn: return "impossibile comporre la pagina";
    case SaveReason::Unknown: return "errore durante la scrittura";
    }
    return "errore durante la scrittura";
}

std::string save_failed(const SaveFailure& failure) {
    return "Il file «" + failure.path + "» non è stato salvato: " + std::string(reason_text(failure.reason)) +
           ".";
}

std::string replace_question(std::string_view file_name) {
    return std::string(file_name) + " esiste già.\nVuoi sostituirlo?";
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
