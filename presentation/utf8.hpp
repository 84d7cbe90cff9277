#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vultero::presentation {

// One character of UTF-8 text at byte `at`: its code point and its bytes. A
// byte that starts no whole character (cut short, overlong, a surrogate,
// past U+10FFFF) is one byte of its own, code U+FFFD and not `whole`, so that
// a text is never cut inside a character nor read past its end.
struct Utf8Char {
    char32_t code;
    std::size_t size;
    bool whole;
};
Utf8Char utf8_char_at(std::string_view text, std::size_t at);

// Appends the character `code`, a code point of Unicode, in UTF-8.
void append_utf8(std::string& text, char32_t code);

// `code` as Unicode writes a code point: "U+00A0", "U+1F600".
std::string code_point_name(char32_t code);

}  // namespace vultero::presentation
