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

std::string trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return std::string(text);
}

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

}  // namespace vultero::layout
