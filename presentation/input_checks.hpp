#pragma once

#include <string_view>

// What a field takes, and the characters that make its text no number
// while it looks like one.
namespace vultero::presentation {

// The most characters a field holds. A number needs some 25 (17 significant
// digits, a sign, a mark and an exponent) and a cell pasted from a
// spreadsheet a few blanks more; anything much longer is no number, and a
// megabyte pasted in would make every keystroke slow.
inline constexpr int field_max_length = 100;

// A character a field can hold unseen, or that looks like a digit, a blank,
// a minus sign or a decimal mark and is none: the field shows "459" while it
// holds no number. Its kind as a warning names it ("uno spazio sottile"),
// and whether it is drawn as nothing.
struct LookAlike {
    char32_t first, last;
    std::string_view name;
    bool unseen;
};

// The entry of `code`, a code point of Unicode; none for any other character.
const LookAlike* look_alike(char32_t code);

}  // namespace vultero::presentation
