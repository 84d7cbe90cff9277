#include "file_names.hpp"

#include <algorithm>
#include <array>
#include <unordered_set>

#include "utf8.hpp"

namespace vultero::presentation {
namespace {

// CaseFolding.txt's simple ("C" and "S") mappings of these blocks.
char32_t folded(char32_t c) {
    const auto in = [c](char32_t first, char32_t last) { return c >= first && c <= last; };
    const bool even = c % 2 == 0;
    if (in(U'A', U'Z')) return c + 0x20;
    if (c < 0xB5) return c;
    if (c == 0xB5) return 0x3BC;  // the micro sign folds to the Greek mu
    if ((in(0xC0, 0xD6) || in(0xD8, 0xDE))) return c + 0x20;
    // Latin Extended-A: pairs, the capital first; İ (U+0130) and ı fold to
    // nothing else but in Turkish.
    if ((in(0x100, 0x12F) || in(0x132, 0x137) || in(0x14A, 0x177)) && even) return c + 1;
    if ((in(0x139, 0x148) || in(0x179, 0x17E)) && !even) return c + 1;
    if (c == 0x178) return 0xFF;
    if (c == 0x17F) return U's';
    // Greek.
    if (c == 0x386) return 0x3AC;
    if (in(0x388, 0x38A)) return c + 0x25;
    if (c == 0x38C) return 0x3CC;
    if (in(0x38E, 0x38F)) return c + 0x3F;
    if (in(0x391, 0x3A1) || in(0x3A3, 0x3AB)) return c + 0x20;
    if (c == 0x3C2) return 0x3C3;  // final sigma
    if (c == 0x3CF) return 0x3D7;
    // Cyrillic.
    if (in(0x400, 0x40F)) return c + 0x50;
    if (in(0x410, 0x42F)) return c + 0x20;
    if (c == 0x1E9E) return 0xDF;             // capital sharp s
    if (in(0xFF21, 0xFF3A)) return c + 0x20;  // full-width Latin
    return c;
}

bool refused(char32_t c, bool whole) {
    return !whole || c < 0x20 || c == 0x7F ||
           std::u32string_view(U"/\\:*?\"<>|").find(c) != std::u32string_view::npos;
}

bool blank_or_point(char c) { return c == ' ' || c == '.'; }

void trim(std::string& name) {
    while (!name.empty() && blank_or_point(name.back())) name.pop_back();
    name.erase(0, std::find_if_not(name.begin(), name.end(), blank_or_point) - name.begin());
}

// Names Windows keeps for its devices, whatever follows a point: "NUL.txt"
// is the device still. `stem` is what stands before the first point,
// without the blanks before it.
bool device_name(std::string_view stem) {
    std::string upper;
    for (const char c : stem) upper += c >= 'a' && c <= 'z' ? static_cast<char>(c - 0x20) : c;
    static constexpr std::string_view devices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    if (std::find(std::begin(devices), std::end(devices), upper) != std::end(devices)) return true;
    if (!upper.starts_with("COM") && !upper.starts_with("LPT")) return false;
    const std::string_view number = std::string_view(upper).substr(3);
    // The digits, and the superscript ¹ ² ³ that Windows takes for them.
    return (number.size() == 1 && number[0] >= '0' && number[0] <= '9') || number == "\u00B9" ||
           number == "\u00B2" || number == "\u00B3";
}

// The name cleaned, before it is fitted to the bytes a file name may take.
std::string cleaned(std::string_view name, const FileNaming& naming) {
    std::string out;
    std::size_t chars = 0;
    for (std::size_t at = 0; at < name.size() && chars < naming.most_chars;) {
        const Utf8Char c = utf8_char_at(name, at);
        const std::string_view kept =
            refused(c.code, c.whole) ? std::string_view(&file_name_stand_in, 1) : name.substr(at, c.size);
        at += c.size;
        if (kept == " " && (out.empty() || out.back() == ' ')) continue;  // blanks made one
        out += kept;
        ++chars;
    }
    trim(out);
    if (out.empty()) out = naming.empty_name;
    std::string_view stem = std::string_view(out).substr(0, out.find('.'));
    const std::size_t stem_end = stem.size();
    while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
    if (!device_name(stem)) return out;
    // Built anew rather than by insert(), which GCC 12 at -O3 warns of as an
    // overlapping copy it is not.
    std::string named;
    named.reserve(out.size() + 1);
    named.append(out, 0, stem_end).append(1, '_').append(out, stem_end);
    return named;
}

// `base`'s first characters within `bytes`, never cut inside one, without
// the blanks and points the cut left at its end.
std::string fitted(const std::string& base, std::size_t bytes) {
    if (base.size() <= bytes) return base;
    std::size_t at = 0;
    while (at < base.size()) {
        const std::size_t next = at + utf8_char_at(base, at).size;
        if (next > bytes) break;
        at = next;
    }
    std::string cut = base.substr(0, at);
    while (!cut.empty() && blank_or_point(cut.back())) cut.pop_back();
    return cut;
}

std::size_t room_for_base(const FileNaming& naming) {
    return file_name_most_bytes - naming.extension.size() - 1;
}

}  // namespace

std::string case_folded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Char c = utf8_char_at(text, at);
        if (c.whole) append_utf8(out, folded(c.code));
        else out += text[at];
        at += c.size;
    }
    return out;
}

std::string file_name(std::string_view name, const FileNaming& naming) {
    return fitted(cleaned(name, naming), room_for_base(naming)) + "." + std::string(naming.extension);
}

std::vector<std::string> unique_file_names(std::span<const std::string> names, const FileNaming& naming) {
    std::vector<std::string> files;
    std::unordered_set<std::string> taken;  // folded, without the extension
    for (const std::string& name : names) {
        const std::string base = cleaned(name, naming);
        std::string unique = fitted(base, room_for_base(naming));
        for (int n = 2; taken.contains(case_folded(unique)); ++n) {
            const std::string number = " (" + std::to_string(n) + ")";
            unique = fitted(base, room_for_base(naming) - number.size()) + number;
        }
        taken.insert(case_folded(unique));
        files.push_back(unique + "." + std::string(naming.extension));
    }
    return files;
}

}  // namespace vultero::presentation
