/*
 * Builds the Italian sentences for errors, warnings, questions and notes from values that callers
 * pass in. Each function returns new text and keeps no state, so calls may come in any order; the
 * one shared piece is a constant table of look-alike characters. Field and cell texts repeated in
 * a message go through quoted(), which walks them one UTF-8 character at a time, drops the
 * invisible ones and shortens long ones. Two functions also decide what to say: save_reason()
 * turns facts about a failed save into the reason that save_failed() words, and startup_failure()
 * picks the likeliest cause from the environment and from what Qt printed.
 */
#include "messages.hpp"

#include <array>
#include <cmath>
#include <cstdio>

#include "statement.hpp"
#include "vultero/number_text.hpp"

namespace vultero::layout {
namespace {

// A step by what it computes: the caption of its box, or for the three that
// no box shows, words of their own. Every step is listed, so that a new one
// cannot go without a name.
std::string step_name(Step step) {
    using enum Step;
    // There is no default label, so a compiler that checks enum switches can point out a step
    // missing from the list.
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
    // The result of shown_in() is dereferenced unchecked: a step may stand in this group only if a
    // box shows it. One without a box needs words of its own above.
    case UserTotalCost: return caption_name(*shown_in(step));
    }
    // Reached only by a value that is none of the enumerators; the name is then empty.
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

// Tells whether `count` digits stand at `at`. The length is tested before any character is read,
// so callers may ask at the very end of the text and simply get false.
bool digits(std::string_view text, std::size_t at, std::size_t count) {
    if (at + count > text.size()) return false;
    for (std::size_t i = at; i < at + count; ++i)
        if (!is_digit(text[i])) return false;
    return true;
}

// "1.000", "12.345,6", "-1.000.000,50": one to three digits, then groups of
// a point and three digits, then perhaps a comma and decimals.
bool italian_grouping(std::string_view text) {
    // One leading sign is stepped over; a text that is empty or only a sign then fails for want of
    // a leading digit.
    std::size_t at = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    // Stops after three digits, so in "1234.567" the next character is "4" and not a point: no
    // group is found and the text is refused.
    std::size_t lead = 0;
    while (lead < 3 && digits(text, at + lead, 1)) ++lead;
    if (lead == 0) return false;
    at += lead;
    std::size_t groups = 0;
    // Each round takes a point and three digits, four characters in all. For "12.345,6" `at` goes
    // from 2 to 6, where the comma stands.
    for (; at < text.size() && text[at] == '.' && digits(text, at + 1, 3); at += 4) ++groups;
    // Without a group there is no thousands point to remove: "1234" and "12,5" are not this case.
    if (groups == 0) return false;
    if (at < text.size() && text[at] == ',') {
        ++at;
        // A comma must bring at least one decimal, so "1.000," is refused.
        if (!digits(text, at, 1)) return false;
        while (digits(text, at, 1)) ++at;
    }
    // Whatever is left over refuses the text: in "1.000.00" the second point has only two digits
    // after it, so `at` stays at 5 of 8.
    return at == text.size();
}

// A count with the points of the thousands: "5.242.880".
std::string grouped(std::size_t count) { return italian_number(std::to_string(count)); }

// What a warning or a tooltip that refuses a number asks for.
std::string write_a_number() { return "Scrivere " + std::string(number_example) + "."; }

bool has(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// One character of UTF-8 text: its code point and its bytes. A byte that
// starts no whole character stands alone as U+FFFD, so that a text is never
// cut inside a character nor read past its end.
struct Utf8Char {
    char32_t code;
    std::size_t size;
};

// `at` must lie inside the text, as its byte is read before any test. The size returned is at
// least 1, so a loop that advances by it always ends.
Utf8Char char_at(std::string_view text, std::size_t at) {
    // Plain char may be signed, and a byte from 0x80 up would then be negative and pass the `lead
    // < 0x80` test as ASCII.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    // The high bits of the first byte give the length of the sequence. A continuation byte,
    // 10xxxxxx, matches no pattern and gets 0.
    const std::size_t size = lead < 0x80             ? 1
                             : (lead & 0xE0) == 0xC0 ? 2
                             : (lead & 0xF0) == 0xE0 ? 3
                             : (lead & 0xF8) == 0xF0 ? 4
                                                     : 0;
    // Refuses a sequence that the end of the text cuts short before its other bytes are read.
    if (size == 0 || at + size > text.size()) return {0xFFFD, 1};
    // The mask keeps the payload bits of the first byte: 0x1F, 0x0F or 0x07 for two, three or four
    // bytes. For E2 88 92 the code grows from 0x2 to 0x88 to 0x2212.
    char32_t code = size == 1 ? lead : lead & (0x7F >> size);
    for (std::size_t i = 1; i < size; ++i) {
        // Only the first byte is given up when a later one does not fit, so the next call starts
        // at the byte after it and can still find a whole character there.
        if ((byte(at + i) & 0xC0) != 0x80) return {0xFFFD, 1};
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    return {code, size};
}

// Characters a field can hold unseen, or that look like a digit, a blank, a
// minus sign or a decimal mark and are none: the field shows "459" while it
// holds no number.
struct LookAlike {
    // Both ends belong to the range; a single character has the same value twice.
    char32_t first, last;
    std::string_view name;
    // Decides whether quoted() leaves the character out. look_alike_sentence() names it either
    // way.
    bool unseen;  // drawn as nothing
};

// The ranges do not overlap, so a character has one name whatever the order of the entries. U+2212
// is not listed because parse_number() accepts it as a minus sign, and U+FFFD is not listed
// either, so a broken byte stays visible in a quotation.
constexpr std::array look_alikes{
    LookAlike{0x0000, 0x001F, "un carattere di controllo", true},
    LookAlike{0x007F, 0x009F, "un carattere di controllo", true},
    LookAlike{0x00A0, 0x00A0, "uno spazio non separabile", false},
    LookAlike{0x00AD, 0x00AD, "un trattino facoltativo, invisibile", true},
    LookAlike{0x00B7, 0x00B7, "un punto a mezza altezza", false},
    LookAlike{0x0660, 0x0669, "una cifra arabo-indiana", false},
    LookAlike{0x066B, 0x066B, "un separatore decimale arabo", false},
    LookAlike{0x066C, 0x066C, "un separatore delle migliaia arabo", false},
    LookAlike{0x06F0, 0x06F9, "una cifra arabo-indiana estesa", false},
    LookAlike{0x2007, 0x2007, "uno spazio largo quanto una cifra", false},
    LookAlike{0x2009, 0x2009, "uno spazio sottile", false},
    LookAlike{0x200B, 0x200B, "uno spazio a larghezza zero, invisibile", true},
    LookAlike{0x200C, 0x200C, "un separatore a larghezza zero, invisibile", true},
    LookAlike{0x200D, 0x200D, "un congiuntore a larghezza zero, invisibile", true},
    LookAlike{0x200E, 0x200E, "un segno invisibile di direzione da sinistra a destra", true},
    LookAlike{0x200F, 0x200F, "un segno invisibile di direzione da destra a sinistra", true},
    LookAlike{0x2010, 0x2011, "un trattino al posto del segno meno", false},
    LookAlike{0x2012, 0x2012, "un trattino delle cifre al posto del segno meno", false},
    LookAlike{0x2013, 0x2013, "un trattino medio al posto del segno meno", false},
    LookAlike{0x2014, 0x2014, "un trattino lungo al posto del segno meno", false},
    LookAlike{0x2028, 0x2029, "un ritorno a capo", true},
    LookAlike{0x202A, 0x202E, "un segno invisibile di direzione del testo", true},
    LookAlike{0x202F, 0x202F, "uno spazio stretto non separabile", false},
    LookAlike{0x2060, 0x2060, "un congiuntore di parole, invisibile", true},
    LookAlike{0x2066, 0x2069, "un segno invisibile di direzione del testo", true},
    LookAlike{0xFEFF, 0xFEFF, "un segno invisibile di ordine dei byte (BOM)", true},
    LookAlike{0xFF0C, 0xFF0C, "una virgola a larghezza piena", false},
    LookAlike{0xFF0D, 0xFF0D, "un segno meno a larghezza piena", false},
    LookAlike{0xFF0E, 0xFF0E, "un punto a larghezza piena", false},
    LookAlike{0xFF10, 0xFF19, "una cifra a larghezza piena", false},
};

// Returns a pointer into the constant table, valid for the whole run, or null for an ordinary
// character.
const LookAlike* look_alike(char32_t code) {
    for (const LookAlike& entry : look_alikes)
        if (code >= entry.first && code <= entry.last) return &entry;
    return nullptr;
}

// A field's text as a message quotes it: its first quoted_length characters,
// then "…". The characters drawn as nothing are left out, as they could also
// turn the direction of the message's own words.
std::string quoted(std::string_view text) {
    std::string out;
    // Counts the characters written, not bytes and not the ones left out, so an accented letter
    // weighs as much as a digit.
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Char c = char_at(text, at);
        const LookAlike* entry = look_alike(c.code);
        if (!entry || !entry->unseen) {
            // Tested only when one more visible character is due: a text of exactly quoted_length
            // characters gets no "…", nor does one followed only by invisible ones.
            if (count == quoted_length) return out + "…";
            // A size of 1 with U+FFFD marks a broken byte, replaced by the proper three-byte
            // character so that the message stays valid UTF-8. A U+FFFD that was really in the
            // text has size 3 and is copied.
            out += c.size == 1 && c.code == 0xFFFD ? "\uFFFD" : text.substr(at, c.size);
            ++count;
        }
        at += c.size;
    }
    return out;
}

// The sentence that names the first look-alike in `text`, or nothing.
std::string look_alike_sentence(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Char c = char_at(text, at);
        if (const LookAlike* entry = look_alike(c.code)) {
            std::array<char, 16> code{};
            // At least four hexadecimal digits, as Unicode writes its codes: 0xA0 becomes
            // "U+00A0". The codes in the table have at most four, so the buffer has room to spare.
            std::snprintf(code.data(), code.size(), "U+%04X", static_cast<unsigned>(c.code));
            // Starts with a blank because it is appended to a finished sentence. The code in
            // brackets matters most for invisible characters, which the quotation drops: "459"
            // with a U+200B inside is quoted as «459».
            return " «" + quoted(text) + "» contiene " + std::string(entry->name) + " (" + code.data() + ").";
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

}  // namespace

std::string fault_message(const ArithmeticFault& fault, const ShownTexts& shown) {
    // Kept in a named variable because the loop below walks one of its lists.
    const StepFields fields = fields_of(fault.step);
    // For a division by zero or an invalid operation, such as 0/0, the fields of the divisor are
    // the ones to look at. An overflow, or a step without divisor fields, lists the fields of the
    // whole expression.
    const bool divided = fault.kind != FaultKind::Overflow && !fields.divisor.empty();
    std::string check;
    for (const InputField field : divided ? fields.divisor : fields.expression) {
        // The colon is written only with the first field, so a step without fields ends in a plain
        // "Controllare i dati inseriti."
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
    // Trimmed as parse_number() does, since a blank at either end would make italian_grouping()
    // refuse the text.
    const std::string typed(trimmed(text));
    // Adds nothing when the text has no look-alike. This never meets the thousands advice below,
    // as a text that passes italian_grouping() holds only digits, points, a comma and a sign.
    if (invalid.error == InputError::Malformed) problem += look_alike_sentence(typed);
    // In "12.345,6" parse_number() turns the comma into a second point and stops there, hence
    // Malformed. The advice drops the points and keeps the comma, which is read as the decimal
    // mark: "12345,6".
    if (invalid.error == InputError::Malformed && italian_grouping(typed)) {
        std::string plain;
        for (const char c : typed)
            if (c != '.') plain += c;
        return problem + "\n\nScrivere il numero senza il punto delle migliaia: " + quoted(plain) + ".";
    }
    return problem + "\n\n" + write_a_number();
}

std::string too_long_message(InputField field) {
    return "Il campo «" + caption_name(field) + "» può contenere al massimo " +
           std::to_string(field_max_length) +
           " caratteri: il testo non è stato inserito e il campo è rimasto com'era.";
}

std::string split_bad_cell(int row, std::string_view column) {
    return "Riga " + std::to_string(row) + ", colonna «" + std::string(column) +
           "»: non contiene un numero. " + write_a_number();
}

std::string split_too_large(int row) {
    return "Riga " + std::to_string(row) + ": il costo è troppo grande per essere calcolato.";
}

// Both lengths are counts of characters supplied by the caller; nothing is measured here. The text
// promises that the cell keeps its old content, so the caller must not have stored the new one.
std::string split_typed_cell_too_long(int row, std::string_view column, std::size_t chars, std::size_t most) {
    return "Riga " + std::to_string(row) + ", colonna «" + std::string(column) + "»: il testo ha " +
           grouped(chars) + " caratteri, più dei " + grouped(most) +
           " che una cella può contenere. La cella è rimasta com'era.";
}

// Names the cell by its number, not by a column heading. The wording covers the whole paste, so it
// fits only if no cell at all has been changed.
std::string split_pasted_cell_too_long(int row, int cell, std::size_t chars, std::size_t most) {
    return "Negli appunti, la cella " + std::to_string(cell) + " della riga " + std::to_string(row) + " ha " +
           grouped(chars) + " caratteri, più dei " + grouped(most) +
           " che una cella può contenere: non è stato incollato nulla.";
}

// Expects at least one cell: anything but exactly one takes the plural, and an empty list would
// leave a gap in the sentence.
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
    // The number of names chooses the whole sentence, since noun, verb and participle all change
    // with it.
    return names.size() == 1 ? "La riga " + list + " sembra un totale del foglio e non è stata aggiunta."
                             : "Le righe " + list + " sembrano totali del foglio e non sono state aggiunte.";
}

std::string incomplete_rows(std::span<const std::pair<int, std::string>> named) {
    // Only the first three rows are spelled out, to keep the line short. With five rows the text
    // starts with "5 righe incomplete", names three and ends with "e altre 2".
    constexpr std::size_t listed = 3;
    std::string list;
    for (std::size_t i = 0; i < named.size() && i < listed; ++i) {
        list += (i ? ", riga " : "riga ") + std::to_string(named[i].first);
        // A row without a name is given by its number alone, without empty quotation marks.
        if (!named[i].second.empty()) list += " «" + quoted(named[i].second) + "»";
    }
    if (named.size() > listed) list += " e altre " + std::to_string(named.size() - listed);
    const bool one = named.size() == 1;
    return std::to_string(named.size()) +
           (one ? " riga incompleta, senza costi: " : " righe incomplete, senza costi: ") + list + ".";
}

std::string split_sums_too_large(int row, std::string_view who) {
    const std::string start = "I costi degli utenti sono troppo grandi per essere sommati: ";
    // Row 0 stands for no single row: each cost could be added, but the total cannot be compared
    // with the building's. Real rows must therefore be numbered from 1.
    if (row == 0)
        return start +
               "il loro totale non si può confrontare con la spesa dell'edificio. Controllare le cifre degli "
               "utenti.";
    return start + "la riga " + std::to_string(row) + " («" + quoted(who) + "»" +
           ") porta la somma oltre il numero più grande. Controllare le cifre di quella riga.";
}

// `there` holds the files that already exist, `count` is the number of all files to write. With 5
// of 12 the text begins "5 dei 12 file", lists three names and adds "e altri 2". The names are not
// shortened, unlike the cell texts.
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

// Puts the whole message of save_failed() first, then how far the export got. The files already
// written are said to stay, so the caller must not remove them.
std::string export_each_failed(std::size_t written, std::size_t count, const SaveFailure& failure) {
    return save_failed(failure) + "\n\nSono stati scritti " + std::to_string(written) + " file su " +
           std::to_string(count) + ", che restano nella cartella.";
}

std::string export_each_stopped(std::size_t written, std::size_t count) {
    return "Esportazione interrotta: sono stati scritti " + std::to_string(written) + " file su " +
           std::to_string(count) + ", che restano nella cartella.";
}

std::string rule_line(SharingRule rule, std::string_view shared, std::string_view maintenance,
                      std::string_view unmetered) {
    // The two amounts come as finished text and are not added up here; the caller has to pass
    // parts that match `shared`.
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

// The sentence promises that the rounded shares add up exactly to `shared`. Nothing here checks
// it: the code that divides the cents has to keep that promise.
std::string rounding_note(std::string_view shared) {
    return "Le quote fisse sono arrotondate al centesimo in modo che la loro somma sia esattamente " +
           std::string(shared) + ": una quota può differire di un centesimo dal prodotto.";
}

std::string page_number(int page, int pages) {
    return "Pagina " + std::to_string(page) + " di " + std::to_string(pages);
}

std::string millesimi_off_message(double total, double off) {
    // The sign of `off` goes into the words "in meno" or "in più", so the number is written
    // without it: -1.5 is formatted as "1.500" before italian_number(). An `off` of 0 would read
    // as "in più", so call this only when there is a difference.
    const std::string by = italian_number(format_fixed(std::abs(off), 3));
    return "I millesimi degli utenti sommano a " + italian_number(format_fixed(total, 3)) + ": " + by +
           (off < 0 ? " in meno" : " in più") + " di 1000.";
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
    // With a notice that the data are outdated, the point and blank between the two sentences are
    // added here; `when` should bring no full stop of its own.
    return outdated.empty() ? std::string(when) : std::string(when) + ". " + std::string(outdated);
}

std::string split_user_named(std::string_view name, std::size_t row) {
    // The marks « » are kept for real names; a row without one is called by its number, as in
    // "riga 7".
    return name.empty() ? "riga " + std::to_string(row) : "«" + quoted(name) + "»";
}

// `first` may hold fewer users than `without_costs` counts, and its entries are written as they
// come, already quoted where needed. With no such users and no excesses, only an empty line and
// the question remain.
std::string split_pages_question(std::size_t without_costs, std::span<const std::string> first,
                                 std::span<const std::string> excesses, bool printing) {
    std::string text;
    const bool one = without_costs == 1;
    if (without_costs > 0) {
        text += grouped(without_costs) + (one ? " utente" : " utenti") + " senza letture valide: ";
        for (std::size_t i = 0; i < first.size(); ++i) text += (i ? ", " : "") + first[i];
        // "…" tells that more users follow than are named: 12 counted with 3 names ends in "…", 3
        // with 3 names in a full stop.
        text += first.size() < without_costs ? "…\n" : ".\n";
    }
    for (const std::string& excess : excesses) text += excess + "\n";
    // An empty line parts the list of problems from what will happen and the question.
    text += "\n";
    if (without_costs > 0)
        text += std::string(one ? "Nel riepilogo compare" : "Nel riepilogo compaiono") + " come «" +
                std::string(missing_reading) + "», senza una pagina propria.\n";
    return text + (printing ? "Stampare comunque?" : "Esportare comunque?");
}

std::string print_failed(std::string_view printer) {
    return "La stampa su «" + std::string(printer) + "» non è riuscita.";
}

// The order of the tests is the order of blame: several facts can hold at once, and the first
// match is the one reported. PageNotDrawn is never returned, as none of these facts tells of it.
SaveReason save_reason(const SaveFacts& facts) {
    if (!facts.folder_exists) return SaveReason::NoFolder;
    // Comes before the permissions because a folder on a read-only disk can also count as not
    // writable, and the disk is the better explanation.
    if (facts.read_only) return SaveReason::ReadOnly;
    if (!facts.folder_writable || (facts.file_exists && !facts.file_writable))
        return SaveReason::NoPermission;
    // A negative `available` means the free space is not known and skips the test. The comparison
    // with 0 is needed for a full disk when `written` is 0 too, as 0 > 0 is false.
    if (facts.available >= 0 && (facts.written > facts.available || facts.available == 0))
        return SaveReason::NoSpace;
    // By now folder, permissions and space have raised no objection, so an existing file that
    // cannot be replaced is taken to be held by another program.
    if (facts.replace_failed && facts.file_exists) return SaveReason::InUse;
    // Opening failed although the facts above showed no obstacle; the permissions are still the
    // reason given.
    if (facts.open_failed) return SaveReason::NoPermission;
    return SaveReason::Unknown;
}

// The phrases start in lower case and have no final stop, because save_failed() sets them between
// a colon and a full stop. They are literals, so the view returned stays valid.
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
    // Wayland counts as wanted when its display is set or when the platform chosen names it.
    const bool wants_wayland = !context.wayland_display.empty() || has(context.platform, "wayland");
    // Tested before the missing displays, so that someone who asked for Wayland without its plugin
    // is told which package to install.
    if (wants_wayland && has(said, "Could not find the Qt platform plugin \"wayland\""))
        return prefix + "il supporto Wayland di Qt non è installato: installare il pacchetto qt6-wayland";
    if (context.display.empty() && context.wayland_display.empty())
        return prefix +
               "nessun display grafico su cui aprire la finestra (DISPLAY e WAYLAND_DISPLAY non sono "
               "impostati)";
    // When both displays are set and both failed, the Wayland one is named.
    if (!context.wayland_display.empty() && has(said, "Failed to create wl_display"))
        return prefix + "impossibile raggiungere il display Wayland " + std::string(context.wayland_display);
    if (!context.display.empty() && has(said, "could not connect to display"))
        return prefix + "impossibile raggiungere il display " + std::string(context.display);
    constexpr std::string_view not_found = "Could not find the Qt platform plugin \"";
    if (const auto at = said.find(not_found); at != std::string_view::npos) {
        // The search text ends with the opening quotation mark, so `rest` starts at the plugin's
        // name and runs on past it. From `xcb" in ""` the part up to the next mark is "xcb";
        // without a closing mark all the rest is taken.
        const std::string_view rest = said.substr(at + not_found.size());
        return prefix + "il modulo di piattaforma Qt «" + std::string(rest.substr(0, rest.find('"'))) +
               "» non è installato";
    }
    // Anything else: the first thing Qt said.
    return prefix + "impossibile aprire la finestra: " + std::string(said.substr(0, said.find('\n')));
}

}  // namespace vultero::layout
