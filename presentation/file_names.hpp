#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vultero::presentation {

// Every file name the program makes comes from here, so that a document, a
// statement and a tenant's PDF follow the same rules on Linux and Windows.

// What takes the place of a character no file name can hold.
inline constexpr char file_name_stand_in = '-';

// The bytes a made name may take, its extension with it. Linux file systems
// hold 255 bytes of UTF-8, NTFS 255 UTF-16 units (never more than the
// bytes); and a file is written beside its place under its name and 7 more
// characters before it takes the place, which must fit as well.
inline constexpr std::size_t file_name_most_bytes = 255 - 7;

// How a kind of file is named: its extension ("pdf"), what a name left
// empty becomes, and the characters its name keeps at most before the
// extension (a document's 100, which reads whole in a title bar).
struct FileNaming {
    std::string_view extension;
    std::string_view empty_name;
    std::size_t most_chars = static_cast<std::size_t>(-1);
};

// `name` made a file's name, with its extension: what a file name cannot
// hold on Linux or Windows (/ \ : * ? " < > |, control characters, bytes
// that are no UTF-8) becomes file_name_stand_in; runs of blanks become one;
// blanks and points go from both ends, so that the file neither hides on
// Linux nor loses its end on Windows; a name Windows keeps for a device,
// before any point ("NUL", "nul.txt", "COM1.2025"), gets "_" before its
// first point; and it is shortened, never inside a character, to fit
// file_name_most_bytes.
std::string file_name(std::string_view name, const FileNaming& naming);

// The files of `names` in one folder, each as file_name() makes it; a name
// met before, in upper or lower case as Windows and macOS see it, gets
// " (2)", " (3)"… after it, past the shortening.
std::vector<std::string> unique_file_names(std::span<const std::string> names, const FileNaming& naming);

// `text` with its letters in one case, as file systems that ignore case
// compare names: Unicode's simple case folding of the Latin, Greek and
// Cyrillic letters ("Élise" and "élise", "ŁÓDŹ" and "łódź" fold alike).
std::string case_folded(std::string_view text);

}  // namespace vultero::presentation
