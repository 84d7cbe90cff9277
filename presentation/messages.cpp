/*
 * Builds the Italian sentences that the program shows: arithmetic faults, refused input, hints on
 * single fields, warnings about the users' table and about pasted cells, outcomes of printing and
 * saving, and the reason why Qt could not open a window. The functions take facts and return a
 * string, keeping no state between calls. Amounts often arrive already formatted, while text that
 * a user typed or pasted mostly passes through quoted(), which shortens it and drops invisible
 * characters. Small helpers supply the captions, the numbers in words and the lists, and many
 * functions choose between singular and plural wording by a count.
 */
#include "messages.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "input_checks.hpp"
#include "italian_number.hpp"
#include "pasted_table.hpp"
#include "utf8.hpp"
#include "vultero/number_text.hpp"

namespace vultero::presentation {
namespace {

// A step by what it computes: the caption of its box, or for the three that
// no box shows, words of their own. Every step is listed, so that a new one
// cannot go without a name.
std::string step_name(Step step) {
    using enum Step;
    // The steps grouped at the end take their name from the box that shows them. shown_in() is
    // dereferenced unchecked there, so a step that has no box needs a text of its own, like the
    // first three.
    switch (step) {
    case HotWaterHeat: return "calore del gasolio per l'acqua calda";
    case HotWaterOilEnergy: return "MWh del gasolio per l'acqua calda";
    case HeatingOilEnergy: return "MWh del gasolio per il riscaldamento";
    case HotWaterUsefulEnergy:
    case HotWaterOilLitres:
    case HeatingOilLitres:
    case OilAndMaintenanceCost:
    case CostPerMwh:
    case UserHeatingCost:
    case UserHotWaterCost:
    case HotWaterCostPerM3:
    case TotalUsefulEnergy:
    case DistrictHeatingCost:
    case TotalOilLitres:
    case HeatingCostPerMwh:
    case UserTotalCost: return caption_name(*shown_in(step));
    }
    return {};
}

std::string kind_name(FaultKind kind) {
    switch (kind) {
    case FaultKind::DivisionByZero: return "divisione per zero";
    case FaultKind::InvalidOperation: return "operazione non valida";
    case FaultKind::Overflow: return "risultato troppo grande";
    }
    return {};
}

// What a warning or a tooltip that refuses a number asks for.
std::string write_a_number() { return "Scrivere " + std::string(number_example) + "."; }

bool has(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// The sentence that names the first look-alike in `text`, or nothing.
std::string look_alike_sentence(std::string_view text) {
    // The walk advances by the size of each decoded character, so that a sequence of several bytes
    // is looked up once, as one code point. It stops at the first match: a text with several
    // look-alikes is explained by one of them.
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Char c = utf8_char_at(text, at);
        if (const LookAlike* entry = look_alike(c.code)) {
            // The sentence opens with a blank because input_message() appends it to a sentence
            // already written. The code point is told beside the name since quoted() leaves out
            // the unseen characters, and the quotation alone could look perfectly right.
            return " «" + quoted(text) + "» contiene " + std::string(entry->name) + " (" +
                   code_point_name(c.code) + ").";
        }
        at += c.size;
    }
    return {};
}

// Texts one after the other, each quoted: «a», «b».
std::string quoted_list(std::span<const std::string> texts) {
    std::string list;
    for (std::size_t i = 0; i < texts.size(); ++i)
        list += std::string(i ? ", «" : "«") + quoted(texts[i]) + "»";
    return list;
}

// Numbers from 1 to 999 in words, as they stand inside a larger one: no
// accent on a final "tre", which only the whole number's end takes.
std::string hundreds_in_words(unsigned n) {
    // The empty first entry lets a round ten go through the same concatenation as the others: 30
    // becomes "trenta" followed by nothing.
    static constexpr std::array<std::string_view, 20> units{
        "",       "uno",         "due",      "tre",       "quattro", "cinque",  "sei",         "sette",
        "otto",   "nove",        "dieci",    "undici",    "dodici",  "tredici", "quattordici", "quindici",
        "sedici", "diciassette", "diciotto", "diciannove"};
    static constexpr std::array<std::string_view, 10> tens{
        "", "", "venti", "trenta", "quaranta", "cinquanta", "sessanta", "settanta", "ottanta", "novanta"};
    const unsigned hundreds = n / 100, rest = n % 100;
    std::string words;
    // One hundred is plain "cento", without a unit before it, while 200 takes its unit and becomes
    // "duecento".
    if (hundreds > 0) words.append(hundreds == 1 ? "" : units[hundreds]).append("cento");
    if (rest == 0) return words;
    // Only a rest from 80 to 89 drops the final "o" of "cento": 180 becomes "cent" plus "ottanta".
    // A rest of 8 has a tens digit of 0 and keeps the vowel, so 108 is "centootto".
    if (rest / 10 == 8 && hundreds > 0) words.pop_back();  // centottanta
    if (rest < 20) return words.append(units[rest]);
    std::string ten(tens[rest / 10]);
    // The tens lose their last vowel before "uno" and "otto", the two units that begin with one:
    // 28 becomes "vent" plus "otto", while 23 keeps it as "ventitre" until number_in_words() sets
    // the accent.
    if (rest % 10 == 1 || rest % 10 == 8) ten.pop_back();  // ventuno, ventotto
    return words.append(ten).append(units[rest % 10]);
}

// `text`, a number, divided by 100 and written the Italian way: "75" as
// "0,75", "7,5" as "0,075", "100" as "1". Digits are moved, not computed, so
// that no binary fraction shows; a number with an exponent goes through
// `value`.
std::string hundredth(std::string_view text, double value) {
    std::string whole, decimals;
    bool mark = false;
    // A leading plus is skipped and so vanishes from the result. A minus is not, so a negative
    // number takes the computed way below, as do an exponent and a second decimal mark.
    for (std::size_t i = !text.empty() && text[0] == '+' ? 1 : 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            (mark ? decimals : whole) += c;
        } else if ((c == '.' || c == ',') && !mark) {
            mark = true;
        } else {
            // Without a format argument std::to_chars writes the shortest text that reads back as
            // the same double, which fits in 32 characters. It adds no terminating zero, so the
            // view has to be bounded by the returned end pointer.
            std::array<char, 32> buffer{};
            const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value / 100).ptr;
            return italian_number(std::string_view(buffer.data(), end));
        }
    }
    // Two digits must be there to move behind the mark. For "7,5" the whole part "7" is padded to
    // "07"; both digits then go in front of the decimals, giving "075", and the whole part is left
    // empty and set to "0", so that "0,075" comes out.
    if (whole.size() < 2) whole.insert(0, 2 - whole.size(), '0');
    decimals.insert(0, whole.substr(whole.size() - 2));
    whole.erase(whole.size() - 2);
    while (whole.size() > 1 && whole.front() == '0') whole.erase(0, 1);
    if (whole.empty()) whole = "0";
    while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();
    // The parts are joined with a point because italian_number() takes it for the decimal mark and
    // turns it into a comma. With no decimals left after the zeros are dropped, as for "100", the
    // mark is omitted too and the result is "1".
    return italian_number(decimals.empty() ? whole : whole + "." + decimals);
}

// A field's text as a hint quotes it.
std::string in_quotes(std::string_view text) { return "«" + quoted(text) + "»"; }

// How an efficiency reads, for the hints that say it is none.
constexpr std::string_view efficiency_is = "il rendimento è una frazione tra 0 e 1 (0,9 è il 90 %)";

}  // namespace

// Makes typed text fit for a message. Unseen characters are dropped and do not count towards
// quoted_length, which counts characters and not bytes, so that a cut never falls inside a UTF-8
// sequence.
std::string quoted(std::string_view text) {
    std::string out;
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Char c = utf8_char_at(text, at);
        const LookAlike* entry = look_alike(c.code);
        if (!entry || !entry->unseen) {
            // The ellipsis is added only when one more visible character turns up beyond the
            // limit. A text of exactly quoted_length characters therefore comes back whole, even
            // if invisible ones follow it.
            if (count == quoted_length) return out + "…";
            // A piece that the decoder does not report as whole becomes the replacement character
            // instead of being copied, so broken bytes do not travel on into the message.
            out += c.whole ? text.substr(at, c.size) : "\uFFFD";
            ++count;
        }
        at += c.size;
    }
    return out;
}

std::string fault_message(const ArithmeticFault& fault, const ShownTexts& shown) {
    const StepFields fields = fields_of(fault.step);
    // For a division by zero or an invalid operation the fields that make up the divisor are
    // listed, as they are the ones to look at. An overflow can come from any operand, so the
    // fields of the whole expression are listed; the same happens when the step has no divisor
    // fields.
    const bool divided = fault.kind != FaultKind::Overflow && !fields.divisor.empty();
    std::string check;
    for (const InputField field : divided ? fields.divisor : fields.expression) {
        // The colon comes with the first field, so a step without fields still ends in a complete
        // sentence, "Controllare i dati inseriti.".
        check += check.empty() ? ": " : ", ";
        check += "«" + caption_name(field) + "» vale " + quoted(trimmed(shown(field)));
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
    const std::string typed(trimmed(text));
    if (invalid.error == InputError::Malformed) problem += look_alike_sentence(typed);
    // At most one of the two explanations applies: a grouped number consists only of a sign,
    // digits, points and a comma, none of which is in the table of look-alikes. Grouped text gets
    // its own correction in place of the general example.
    if (invalid.error == InputError::Malformed && italian_grouping(typed)) {
        // Only the points are removed. The comma stays as the decimal mark, so "1.000,50" is
        // proposed as "1000,50".
        std::string plain;
        for (const char c : typed)
            if (c != '.') plain += c;
        return problem + "\n\nScrivere il numero senza il punto delle migliaia: " + quoted(plain) + ".";
    }
    return problem + "\n\n" + write_a_number();
}

std::string number_in_words(unsigned value) {
    if (value == 0) return "zero";
    // The words are built from two groups of three digits at most, so a larger number is given in
    // digits, without grouping.
    if (value > 999'999) return std::to_string(value);
    // One thousand is "mille" by itself, while the other multiples put their own words before
    // "mila": 1320 gives "mille" plus "trecentoventi", and 21000 gives "ventunomila". A remainder
    // of zero adds nothing.
    const unsigned thousands = value / 1000;
    std::string words = thousands == 0   ? std::string()
                        : thousands == 1 ? std::string("mille")
                                         : hundreds_in_words(thousands) + "mila";
    words += hundreds_in_words(value % 1000);
    // The length test leaves 3 itself as "tre", which takes no accent. This has to wait for the
    // joined words, since the accent belongs to the very end: 1003 becomes "milletré", while 3000
    // stays "tremila". The single byte "e" is replaced by the two bytes of "é".
    if (words.size() > 3 && words.ends_with("tre")) words.replace(words.size() - 1, 1, "é");  // ventitré
    return words;
}

// Explains a point meant for thousands but read as a decimal mark. The text must contain a point,
// because both halves are cut at it. "1.320" gives "1" and "320": the hint says that it is read as
// 1,32 and that for milletrecentoventi one writes 1320.
std::string thousands_hint(std::string_view text) {
    const std::size_t point = text.find('.');
    const std::string whole(text.substr(0, point));
    std::string decimals(text.substr(point + 1));
    // Joined before the trailing zeros are removed from the decimals below. They are part of the
    // number that was meant: "1.000" must give 1000, although its reading is shown as 1.
    const std::string plain = whole + decimals;
    unsigned value = 0;
    // std::from_chars accepts no sign or blank before an unsigned number, and on failure it leaves
    // `value` at 0. The joined text must therefore begin with a digit and fit the type for the
    // words to agree with it.
    std::from_chars(plain.data(), plain.data() + plain.size(), value);
    while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();
    const std::string read = italian_number(decimals.empty() ? whole : whole + "." + decimals);
    return in_quotes(text) + " è letto come " + read + ": per " + number_in_words(value) + " scrivere " +
           plain + ".";
}

// Both arguments must stand for the same number: hundredth() shifts the digits of the text where
// it can and falls back on `value` where it cannot.
std::string percentage_hint(std::string_view text, double value) {
    return in_quotes(text) + " sembra una percentuale: scrivere " + hundredth(text, value) + ".";
}

std::string efficiency_above_one_hint(std::string_view text) {
    return in_quotes(text) + " è più di 1: " + std::string(efficiency_is) + ".";
}

std::string efficiency_not_positive_hint(std::string_view text) {
    return in_quotes(text) + " non è un rendimento: " + std::string(efficiency_is) +
           ", e con uno negativo il gasolio consumato risulta negativo.";
}

std::string heating_value_hint(std::string_view text, std::optional<double> from_kwh) {
    // The figures ungrouped, as a field takes them: "8.600" would read as 8,6.
    std::string hint = in_quotes(text) + " non è un potere calorifico del gasolio: un litro ne dà tra " +
                       format_fixed(least_heating_value, 0) + " e " + format_fixed(most_heating_value, 0) +
                       " Kcal.";
    // `from_kwh` is printed as the very figure to type, so the caller passes it already converted
    // to Kcal per litre, or leaves it empty when a reading in kWh makes no sense. The factor in
    // brackets is a thousandth of the one for a MWh.
    if (from_kwh)
        hint += " Se è in kWh per litro, scrivere " + format_fixed(*from_kwh, 0) +
                " (1 kWh = " + format_fixed(kcal_per_mwh / 1000, 0) + " Kcal).";
    return hint;
}

std::string outlet_not_above_inlet_hint(std::string_view text, std::string_view inlet) {
    return in_quotes(text) + " non è più della temperatura d'ingresso, " + in_quotes(inlet) +
           ": l'acqua non si scalda, e calore e costi dell'acqua calda risultano nulli o negativi.";
}

std::string negative_hint(std::string_view text) {
    return in_quotes(text) +
           " è negativo, e questo dato non può esserlo: i risultati che ne dipendono sono sbagliati.";
}

std::string above_building_hint(std::string_view text, InputField building, std::string_view whole) {
    return in_quotes(text) + " è più dei " + in_quotes(whole) + " di tutto l'edificio («" +
           caption_name(building) + "»): un utente non può consumare più dell'edificio.";
}

std::string hint_note(const Hint& hint) {
    return "Attenzione: in «" + caption_name(hint.field) + "», " + hint.text;
}

// Expects at least one hint, since the sentence is closed after the list whatever its length.
// hints_count_line() is the form that gives their number and not their captions.
std::string hints_line(std::span<const Hint> hints) {
    std::string line = "Da controllare: ";
    for (std::size_t i = 0; i < hints.size(); ++i)
        line += (i ? ", «" : "«") + caption_name(hints[i].field) + "»";
    return line + ".";
}

std::string hints_count_line(std::size_t count) {
    return count == 1 ? "Da controllare: 1 dato, segnato nel suo campo."
                      : "Da controllare: " + std::to_string(count) + " dati, segnati nei loro campi.";
}

std::string too_long_message(InputField field) {
    return "Il campo «" + caption_name(field) + "» può contenere al massimo " +
           std::to_string(field_max_length) +
           " caratteri: il testo non è stato inserito e il campo è rimasto com'era.";
}

std::string several_cells_message(InputField field, std::span<const std::string> cells) {
    // Two cells make the point; a whole column pasted is not listed.
    constexpr std::size_t listed = 3;
    // span::first() must not be asked for more elements than there are, hence the smaller of the
    // two counts. The ellipsis after the list is added only when some cell was left out.
    std::string list = quoted_list(cells.first(std::min(cells.size(), listed)));
    if (cells.size() > listed) list += ", …";
    return "Negli appunti ci sono più celle (" + list + "): incollare una cella sola. Il campo «" +
           caption_name(field) + "» è rimasto com'era.";
}

// The row is printed as it comes, here and in the other messages about rows. A caller that holds
// an index counted from 0 has to add one first.
std::string split_bad_cell(int row, std::string_view column) {
    return "Riga " + std::to_string(row) + ", colonna «" + std::string(column) +
           "»: non contiene un numero. " + write_a_number();
}

std::string split_negative_cell(int row, std::string_view column) {
    return "Riga " + std::to_string(row) + ", colonna «" + std::string(column) +
           "»: " + std::string(negative_millesimi_tip) + " Fino ad allora la riga non ha costi.";
}

std::string split_negative_reading(int row, std::string_view column) {
    return "Riga " + std::to_string(row) + ", colonna «" + std::string(column) +
           "»: " + std::string(negative_reading_tip) + " Fino ad allora la riga non ha costi.";
}

std::string negative_price_message(bool heating, std::string_view price,
                                   std::span<const std::string> causes) {
    std::string text =
        heating ? "Il costo di un MWh di riscaldamento è sotto zero (" + std::string(price) + " €/MWh)"
                : "Il costo di un mc di acqua calda è sotto zero (" + std::string(price) + " €/mc)";
    // With exactly two causes for hot water, the second being the outlet temperature, neither need
    // be below zero: the fault lies in their relation. The test compares the beginning of a
    // caption, so rewording that caption would silently lead to the general branch. The inlet
    // temperature must come first in `causes`, as the sentence names them by position.
    if (causes.size() == 2 && !heating && causes.back().starts_with("Temperatura uscita"))
        text += ": la «" + causes[1] + "» non è sopra la «" + causes[0] + "»";
    else if (!causes.empty())
        text += ": " + std::string(causes.size() == 1 ? "è sotto zero " : "sono sotto zero ") +
                quoted_list(causes);
    return text +
           ". Correggere i dati della finestra principale e premere «Calcola»: fino ad allora la "
           "ripartizione non "
           "ha costi e non si stampa.";
}

std::string negative_pool_message(std::string_view amount) {
    return "Le spese da ripartire come quota fissa sono sotto zero (" + std::string(amount) +
           " €): i costi letti ai contatori degli utenti superano la spesa. Controllare le letture: fino ad "
           "allora le quote fisse non sono calcolate e la ripartizione non si stampa.";
}

std::string split_too_large(int row) {
    return "Riga " + std::to_string(row) + ": il costo è troppo grande per essere calcolato.";
}

std::string split_typed_cell_too_long(int row, std::string_view column, std::size_t chars, std::size_t most) {
    return "Riga " + std::to_string(row) + ", colonna «" + std::string(column) + "»: il testo ha " +
           italian_count(chars) + " caratteri, più dei " + italian_count(most) +
           " che una cella può contenere. La cella è rimasta com'era.";
}

// A pasted cell that is too long stops the whole paste, and the text says that nothing was
// inserted. It is located by its place in the clipboard, as it has no column of the table yet;
// split_typed_cell_too_long() speaks of one cell that keeps its content.
std::string split_pasted_cell_too_long(int row, int cell, std::size_t chars, std::size_t most) {
    return "Negli appunti, la cella " + std::to_string(cell) + " della riga " + std::to_string(row) + " ha " +
           italian_count(chars) + " caratteri, più dei " + italian_count(most) +
           " che una cella può contenere: non è stato incollato nulla.";
}

std::string clipboard_too_much_text(std::size_t bytes, std::size_t most) {
    constexpr std::size_t mb = 1024 * 1024;
    // The amount found is rounded up and the limit down. With a limit of 1 MB, a text of 1,048,577
    // bytes is told as 2 MB; rounding it down would say that 1 MB is more than 1 MB.
    return "Gli appunti contengono " + italian_count((bytes + mb - 1) / mb) + " MB di testo, più dei " +
           italian_count(most / mb) +
           " MB che si possono incollare: non è stato incollato nulla. Copiare gli utenti in più volte.";
}

std::string clipboard_too_many_cells(std::size_t most) {
    return "Gli appunti contengono più di " + italian_count(most) +
           " celle, più di quante se ne possono incollare: non è stato incollato nulla. Copiare gli utenti "
           "in più volte.";
}

std::string split_unread_cells(int row, std::span<const std::string> cells) {
    const std::string list = quoted_list(cells);
    const bool one = cells.size() == 1;
    return "Riga " + std::to_string(row) + ": la riga incollata ha più celle delle colonne della tabella e " +
           (one ? "la cella " : "le celle ") + list + (one ? " non è stata letta" : " non sono state lette") +
           ". Correggere le cifre della riga: fino ad allora i suoi costi non sono calcolati.";
}

std::string pasted_headings(std::span<const std::string> cells) {
    const std::string list = quoted_list(cells);
    return "La prima riga (" + list + ") è stata presa come intestazione del foglio e non è stata aggiunta.";
}

std::string pasted_totals(std::span<const std::string> names) {
    const std::string list = quoted_list(names);
    return names.size() == 1 ? "La riga " + list + " sembra un totale del foglio e non è stata aggiunta."
                             : "Le righe " + list + " sembrano totali del foglio e non sono state aggiunte.";
}

// These rows were kept as users and the manager is asked to judge them, whereas the rows in
// pasted_totals() were left out. The two texts must not be exchanged, because each states what has
// happened to the rows.
std::string pasted_like_totals(std::span<const std::string> names) {
    const std::string list = quoted_list(names);
    return names.size() == 1
               ? "La riga " + list +
                     " ha come cifre le somme delle righe sopra: è stata aggiunta come utente, ma se è un "
                     "totale del foglio va tolta."
               : "Le righe " + list +
                     " hanno come cifre le somme delle righe sopra: sono state aggiunte come utenti, ma se "
                     "sono totali del foglio vanno tolte.";
}

std::string pasted_columns(const ColumnsByHeading& columns, bool heating_units) {
    // A sheet column goes by its heading, or by its position when the heading is empty. `at`
    // counts from 0, so one is added for the reader.
    const auto named = [](const SheetColumn& column) {
        return column.heading.empty() ? "colonna " + std::to_string(column.at + 1) + " (senza intestazione)"
                                      : "«" + quoted(column.heading) + "»";
    };
    std::string line = "Colonne lette per intestazione: ";
    for (std::size_t i = 0; i < columns.read.size(); ++i)
        line += (i ? ", " : "") + named(columns.read[i].first) + " → " +
                std::string(account_header(columns.read[i].second, heating_units));
    if (!columns.into_name.empty()) {
        line += "; ";
        for (std::size_t i = 0; i < columns.into_name.size(); ++i)
            line += (i ? ", " : "") + named(columns.into_name[i]);
        line += columns.into_name.size() == 1 ? " aggiunta al nome" : " aggiunte al nome";
    }
    for (const auto& not_read : columns.not_read) {
        const SplitColumn into = not_read.second;
        // Two columns of the sheet can claim the same column of the table. The one already read
        // into it is looked up so that the message can name it as the reason; if none is found,
        // the sentence ends without that part.
        const auto first = std::find_if(columns.read.begin(), columns.read.end(),
                                        [into](const auto& read) { return read.second == into; });
        line += "; " + named(not_read.first) +
                " non letta: " + std::string(account_header(into, heating_units)) + " è già letta";
        if (first != columns.read.end()) line += " da " + named(first->first);
    }
    return line + ".";
}

namespace {

// "riga 3 «Galli Monica», riga 5 e altre 2": the first few rows, by number
// and name; the manager finds the rest in the table.
std::string rows_named(std::span<const std::pair<int, std::string>> named) {
    // The caller prints the full count itself, so here a short sample is enough. With five rows,
    // three are named and the tail says "e altre 2".
    constexpr std::size_t listed = 3;
    std::string list;
    for (std::size_t i = 0; i < named.size() && i < listed; ++i) {
        list += (i ? ", riga " : "riga ") + std::to_string(named[i].first);
        if (!named[i].second.empty()) list += " «" + quoted(named[i].second) + "»";
    }
    if (named.size() > listed) list += " e altre " + std::to_string(named.size() - listed);
    return list;
}

}  // namespace

std::string incomplete_rows(std::span<const std::pair<int, std::string>> named) {
    const std::string list = rows_named(named);
    const bool one = named.size() == 1;
    return std::to_string(named.size()) +
           (one ? " riga incompleta, senza costi: " : " righe incomplete, senza costi: ") + list + ".";
}

// These rows do have costs, only not for the missing reading, unlike those of incomplete_rows().
// `held` is the cost kept back, already formatted; when it is empty the clause about the other
// users is left out and the sentence still closes properly.
std::string partly_billed_rows(std::span<const std::pair<int, std::string>> named, std::string_view held) {
    const std::string list = rows_named(named);
    const bool one = named.size() == 1;
    std::string text =
        std::to_string(named.size()) +
        (one ? " riga con una lettura mancante, addebitata in parte: "
             : " righe con letture mancanti, addebitate in parte: ") +
        list + ". " +
        (one ? "La lettura che manca non è addebitata" : "Le letture che mancano non sono addebitate");
    if (!held.empty())
        text += std::string(one ? " e il suo costo, " : " e il loro costo, ") + std::string(held) +
                ", non passa agli altri utenti";
    return text + ".";
}

std::string rounding_label(bool shared, bool more) {
    return std::string("Arrotondamento delle righe dei consumi, ") + (more ? "in più " : "in meno ") +
           (shared ? "nella quota fissa" : "nel non ripartito");
}

// The plus in front and the blanks at both ends let this stand in the middle of a written sum,
// between two terms.
std::string held_for(std::span<const std::string> names) {
    return " + da addebitare a " + quoted_list(names) +
           (names.size() == 1 ? " (lettura mancante) " : " (letture mancanti) ");
}

std::string unbilled_line_note(std::string_view line) {
    return "La lettura per «" + std::string(line) +
           "» manca: il suo costo non è in questo totale e sarà addebitato quando arriverà.";
}

std::string split_sums_too_large(int row, std::string_view who) {
    const std::string start = "I costi degli utenti sono troppo grandi per essere sommati: ";
    // Row 0 means that no single row can be blamed: the message then speaks of the total and asks
    // to check all the users' figures. With any other number it names the row and its user, and
    // `who` is used only then.
    if (row == 0)
        return start +
               "il loro totale non si può confrontare con la spesa dell'edificio. Controllare le cifre degli "
               "utenti.";
    return start + "la riga " + std::to_string(row) + " («" + quoted(who) + "»" +
           ") porta la somma oltre il numero più grande. Controllare le cifre di quella riga.";
}

// `there` holds the files that already exist and `count` is the number of all those to be written,
// as in "1 dei 12 file". The verb and the question follow the first number.
std::string replace_files_question(std::span<const std::string> there, std::size_t count) {
    constexpr std::size_t listed = 3;
    std::string list;
    for (std::size_t i = 0; i < there.size() && i < listed; ++i)
        list += std::string(i ? ", «" : "«") + there[i] + "»";
    if (there.size() > listed) list += " e altri " + std::to_string(there.size() - listed);
    const bool one = there.size() == 1;
    return std::to_string(there.size()) + " dei " + std::to_string(count) + " file da scrivere " +
           (one ? "esiste già" : "esistono già") + " nella cartella (" + list + ").\n" +
           (one ? "Vuoi sostituirlo?" : "Vuoi sostituirli?");
}

std::string export_each_failed(std::span<const UnwrittenFile> missing, std::size_t count) {
    // The subtraction is unsigned, so `missing` must not hold more entries than `count`, or the
    // number of written files would wrap round to a huge one.
    const std::size_t written = count - missing.size();
    std::string text = missing.size() == 1 ? "Un file su " + italian_count(count) + " non è stato scritto:\n"
                                           : italian_count(missing.size()) + " file su " +
                                                 italian_count(count) + " non sono stati scritti:\n";
    // Each with its reason, as far as a message can stand on a screen; past
    // that, the rest by name, so that every one is told.
    constexpr std::size_t with_reasons = 10;
    // With 12 files missing out of 40, the first ten get a line each with owner, file and reason.
    // The other two follow by owner only, after "E 2 ancora", and the last line says that 28 files
    // were written and remain in the folder.
    for (std::size_t i = 0; i < missing.size() && i < with_reasons; ++i)
        text += "«" + quoted(missing[i].owner) + "» («" + quoted(missing[i].file) +
                "»): " + reason_text(missing[i].reason) + ".\n";
    if (missing.size() > with_reasons) {
        std::vector<std::string> rest;
        for (std::size_t i = with_reasons; i < missing.size(); ++i) rest.push_back(missing[i].owner);
        text += "E " + (rest.size() == 1 ? std::string("uno") : italian_count(rest.size())) +
                " ancora: " + quoted_list(rest) + ".\n";
    }
    // The last sentence always tells what is left in the folder, so that a partly failed export is
    // not taken for an empty one. One written file needs the singular, and none at all a sentence
    // of its own.
    return text + (written == 0   ? "\nNessun file è stato scritto."
                   : written == 1 ? "\nL'altro file è stato scritto e resta nella cartella."
                                  : "\nGli altri " + italian_count(written) +
                                        " file sono stati scritti e restano nella cartella.");
}

std::string export_each_stopped(std::size_t written, std::size_t count) {
    return "Esportazione interrotta: sono stati scritti " + std::to_string(written) + " file su " +
           std::to_string(count) + ", che restano nella cartella.";
}

std::string rule_line(SharingRule rule, std::string_view shared, std::string_view maintenance,
                      std::string_view unmetered) {
    // The amounts are texts already formatted and are not added up here: `shared` has to be the
    // sum of the two in brackets, or the line contradicts itself.
    const std::string parts = " (manutenzione " + std::string(maintenance) + " + consumi non misurati " +
                              std::string(unmetered) + ")";
    switch (rule) {
    case SharingRule::None: return "Spese non misurate, non ripartite: " + std::string(shared) + parts;
    case SharingRule::Equal: return "Quota fissa ripartita in parti uguali: " + std::string(shared) + parts;
    case SharingRule::Millesimi: return "Quota fissa ripartita per millesimi: " + std::string(shared) + parts;
    }
    return {};
}

std::string from_shown_price_note(std::string_view line, int decimals) {
    return "L'importo «" + std::string(line) + "» è calcolato sul prezzo unitario arrotondato a " +
           std::to_string(decimals) + " decimali, come è scritto.";
}

std::string rounding_note(std::string_view shared) {
    return "Le quote fisse sono arrotondate al centesimo in modo che la loro somma sia esattamente " +
           std::string(shared) + ": una quota può differire di un centesimo dal prodotto.";
}

std::string calculated_on(std::string_view date, std::string_view time) {
    return "Calcolato il " + std::string(date) + " alle " + std::string(time);
}

std::string period_line(std::string_view period) { return "Periodo: " + std::string(period); }

std::string manager_line(std::string_view manager) { return "Amministratore: " + std::string(manager); }

std::string page_number(int page, int pages) {
    return "Pagina " + std::to_string(page) + " di " + std::to_string(pages);
}

std::string millesimi_off_message(double total, double off, bool property) {
    // To the thousandth they are counted in, without the zeros after it: "999,95".
    const auto shown = [](double value) {
        // Three decimals guarantee a comma, and the comma stops the removal of zeros before it
        // reaches the whole part. 999.95 goes from "999,950" to "999,95"; 1000 goes from
        // "1.000,000" to "1.000,".
        std::string text = italian_fixed(value, 3);
        while (text.back() == '0') text.pop_back();
        // A whole number would otherwise keep a bare comma at its end, as in "1.000,".
        if (text.back() == ',') text.pop_back();
        return text;
    };
    // `off` is the signed distance from 1000. Its sign is told in words and the figure without it:
    // a total of 999.95 with -0.05 reads "999,95: 0,05 in meno di 1000".
    return std::string(property ? "I millesimi di proprietà" : "I millesimi") + " degli utenti sommano a " +
           shown(total) + ": " + shown(std::abs(off)) + (off < 0 ? " in meno" : " in più") + " di 1000.";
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

// The row number serves only for a user without a name, and stands without quotation marks to show
// that it is not one.
std::string split_user_named(std::string_view name, std::size_t row) {
    return name.empty() ? "riga " + std::to_string(row) : "«" + quoted(name) + "»";
}

std::string split_pages_question(std::size_t without_costs, std::span<const std::string> first,
                                 std::span<const std::string> excesses, bool printing) {
    std::string text;
    const bool one = without_costs == 1;
    if (without_costs > 0) {
        text += italian_count(without_costs) + (one ? " utente" : " utenti") + " senza letture valide: ";
        for (std::size_t i = 0; i < first.size(); ++i) text += (i ? ", " : "") + first[i];
        // `first` may hold just some of the users counted in `without_costs`; the ellipsis in
        // place of the full stop shows that the list goes on.
        text += first.size() < without_costs ? "…\n" : ".\n";
    }
    for (const std::string& excess : excesses) text += excess + "\n";
    text += "\n";
    // How the summary marks users without readings is told only when there are some. With nothing
    // but excesses, their sentences and the final question are the whole text.
    if (without_costs > 0)
        text += std::string(one ? "Nel riepilogo compare" : "Nel riepilogo compaiono") + " come «" +
                std::string(missing_reading) + "», senza una pagina propria.\n";
    return text + (printing ? "Stampare comunque?" : "Esportare comunque?");
}

std::string print_failed(std::string_view printer) {
    return "La stampa su «" + std::string(printer) + "» non è riuscita.";
}

// Not a failure: the job has been queued and needs no second attempt, which is why this wording
// differs from print_failed() and print_refused().
std::string print_held(std::string_view printer) {
    return "La stampante «" + std::string(printer) +
           "» è ferma: le pagine restano in coda e saranno stampate quando la stampante verrà riattivata.";
}

std::string print_refused(std::string_view printer, PrintRefusal refusal, std::string_view words) {
    std::string reason;
    // Each refusal has to set `reason`; a new one without a case here would leave the sentence
    // with nothing after its colon. The print service's own words are added only for the
    // unspecified refusal, where no better explanation exists.
    switch (refusal) {
    case PrintRefusal::NotAccepting: reason = "la stampante non accetta nuovi lavori"; break;
    case PrintRefusal::NoPrinter: reason = "la stampante non esiste più"; break;
    case PrintRefusal::NoPermission:
        reason = "non si hanno i permessi per stampare su questa stampante";
        break;
    case PrintRefusal::Unreachable: reason = "il servizio di stampa non risponde"; break;
    case PrintRefusal::Other:
        reason = "il servizio di stampa ha rifiutato il lavoro";
        if (!words.empty()) reason += " («" + quoted(words) + "»)";
        break;
    }
    return "La stampa su «" + std::string(printer) + "» non è riuscita: " + reason +
           ". Nessuna pagina è stata stampata.";
}

// `why` is put in the middle of the sentence, after a colon and before the full stop, so it has to
// be a clause without a capital letter or a stop of its own.
std::string not_saved(std::string_view path, std::string_view why) {
    return "Il file «" + std::string(path) + "» non è stato salvato: " + std::string(why) + ".";
}

std::string save_failed(const SaveFailure& failure) {
    return not_saved(failure.path, reason_text(failure.reason));
}

std::string replace_question(std::string_view file_name) {
    return std::string(file_name) + " esiste già.\nVuoi sostituirlo?";
}

std::string startup_failure(const StartupContext& context) {
    const std::string_view said = context.qt_output;
    const std::string prefix = "vultero2: ";
    const bool wants_wayland = !context.wayland_display.empty() || has(context.platform, "wayland");
    // Comes before the two tests that would also match. The general search for a missing plugin
    // further down would find this text too but could not name the package, and with neither
    // display set the next test would blame the environment instead.
    if (wants_wayland && has(said, "Could not find the Qt platform plugin \"wayland\""))
        return prefix + "il supporto Wayland di Qt non è installato: installare il pacchetto qt6-wayland";
    if (context.display.empty() && context.wayland_display.empty())
        return prefix +
               "nessun display grafico su cui aprire la finestra (DISPLAY e WAYLAND_DISPLAY non sono "
               "impostati)";
    // The display must be set because the message names it. The same holds for the X11 test below,
    // which relies on Qt's own English wording, so a changed phrase there falls through to the
    // general messages.
    if (!context.wayland_display.empty() && has(said, "Failed to create wl_display"))
        return prefix + "impossibile raggiungere il display Wayland " + std::string(context.wayland_display);
    if (!context.display.empty() && has(said, "could not connect to display"))
        return prefix + "impossibile raggiungere il display " + std::string(context.display);
    constexpr std::string_view not_found = "Could not find the Qt platform plugin \"";
    // The plugin's name is what stands between the quotation mark that ends the searched phrase
    // and the next one, as xcb in a message about "xcb". Should the closing mark be absent, find()
    // returns npos and substr() takes the rest of the output.
    if (const auto at = said.find(not_found); at != std::string_view::npos) {
        const std::string_view rest = said.substr(at + not_found.size());
        return prefix + "il modulo di piattaforma Qt «" + std::string(rest.substr(0, rest.find('"'))) +
               "» non è installato";
    }
    // Anything else: the first thing Qt said.
    return prefix + "impossibile aprire la finestra: " + std::string(said.substr(0, said.find('\n')));
}

}  // namespace vultero::presentation
