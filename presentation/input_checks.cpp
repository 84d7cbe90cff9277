/*
 * Recognises characters that make a field's text look like a number, or like nothing at all, when
 * it is neither. A constant table pairs ranges of Unicode code points with an Italian description,
 * and a linear search returns the matching entry; the message builders put the description in a
 * warning and use the unseen flag to leave characters out of quoted text.
 */
#include "input_checks.hpp"

#include <array>

namespace vultero::presentation {
namespace {

// Both ends of a range are included, so a single character repeats its code. The ranges do not
// overlap, so their order does not decide which entry is found. Each name starts with its Italian
// article because look_alike_sentence() places it straight after "contiene".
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

}  // namespace

// The pointer leads into the constant table above, so it stays valid for the whole run and is not
// the caller's to free. U+2011 gives the entry that starts at U+2010; the letter A gives null.
const LookAlike* look_alike(char32_t code) {
    for (const LookAlike& entry : look_alikes)
        if (code >= entry.first && code <= entry.last) return &entry;
    return nullptr;
}

}  // namespace vultero::presentation
