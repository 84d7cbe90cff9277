/*
 * Checks how typed names become file names, in three table-driven suites. Each row carries its
 * input and the exact bytes expected: file_name turns one text into one name, unique_file_names
 * turns a list into names that stay apart in one folder, and case_folded gives the form in which
 * letters compare without case. The first two suites also hold each result to the byte limit and
 * to whole UTF-8, through one shared helper. No case depends on another having run.
 */
#include "file_names.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using vultero::presentation::case_folded;
using vultero::presentation::file_name;
using vultero::presentation::file_name_most_bytes;
using vultero::presentation::FileNaming;
using vultero::presentation::unique_file_names;

namespace {

// The extension is given without its point, which the finished name gains: ".pdf" takes 4 bytes of
// the limit, hence the `- 4` in the cases below.
constexpr FileNaming pdf{.extension = "pdf", .empty_name = "_"};
// The limit counts characters of the stem, neither bytes nor the extension: 99 "a" and two "è" are
// 101 characters, so one "è" goes and 100 characters, in 101 bytes, stand before ".vultero2".
constexpr FileNaming document{.extension = "vultero2", .empty_name = "Senza titolo", .most_chars = 100};

// Whether `text` is whole UTF-8: a name cut inside a character is none.
bool whole_utf8(const std::string& text) {
    // The step is the size of the character just read, so `at` stands on a lead byte at the start
    // of each round.
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        // The lead byte alone tells the length: 0x61 gives 1, 0xC3 gives 2. A byte from 0x80 to
        // 0xBF can only continue a character, so here it gives 0.
        const std::size_t size = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        // Must come before the loop below, which would otherwise read past the end when the last
        // character is cut: "\xC3" alone asks for 2 bytes where 1 is left.
        if (size == 0 || at + size > text.size()) return false;
        for (std::size_t i = 1; i < size; ++i)
            if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return false;
        at += size;
    }
    // An empty text gets here without a round and counts as whole.
    return true;
}

// Rows are filled by position, so the order of the fields is the order of the values in the table.
struct NameCase {
    // Also the test's name in GoogleTest, so it must be unique in its suite and hold only letters,
    // digits and underscores.
    const char* name;
    std::string typed;
    FileNaming naming;
    std::string file;
};

// GoogleTest finds this by argument-dependent lookup; without it a failure would print the row as
// raw bytes.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class FileName : public testing::TestWithParam<NameCase> {};

TEST_P(FileName, HoldsOnLinuxAndWindows) {
    const std::string made = file_name(GetParam().typed, GetParam().naming);
    EXPECT_EQ(made, GetParam().file);
    // The limit is on the whole name, extension included, and in bytes. With the check after it,
    // this also catches a row whose own expectation breaks the rule.
    EXPECT_LE(made.size(), file_name_most_bytes);
    EXPECT_TRUE(whole_utf8(made));
}

const std::string e_grave = "\xC3\xA8";  // è, two bytes

// The rows fix the order of the steps too. 242 "a" and ". b" are 245 bytes: the cut to 244 leaves
// a point and a blank at the end, so trimming must also follow the cut. A device's "_" counts
// within the limit: "nul_." is 5 bytes, 239 "x" follow, and ".pdf" makes 248. The "_" goes before
// the first point, because Windows reserves a device name whatever extension follows it.
INSTANTIATE_TEST_SUITE_P(
    Names, FileName,
    testing::Values(
        NameCase{"ordinary", "Colombo Paolo - int. 7", pdf, "Colombo Paolo - int. 7.pdf"},
        NameCase{"what_windows_refuses", "a<b>c\"d\\e|f?g*h:i/j", pdf, "a-b-c-d-e-f-g-h-i-j.pdf"},
        NameCase{"control_characters", "Tab\there\x7F", pdf, "Tab-here-.pdf"},
        NameCase{"not_utf8", "Ross\xE9", pdf, "Ross-.pdf"},
        NameCase{"blanks_made_one_and_trimmed", "  Condominio   Aurora  ", pdf, "Condominio Aurora.pdf"},
        NameCase{"leading_point_would_hide_it", " .hidden", pdf, "hidden.pdf"},
        NameCase{"trailing_points_windows_drops", "Fine. . .", pdf, "Fine.pdf"},
        NameCase{"nothing_left", " . ", pdf, "_.pdf"},
        NameCase{"nothing_left_for_a_document", "..", document, "Senza titolo.vultero2"},
        NameCase{"device", "CON", pdf, "CON_.pdf"},
        NameCase{"device_before_a_point", "nul.txt", pdf, "nul_.txt.pdf"},
        NameCase{"numbered_device_before_a_point", "COM1.txt", pdf, "COM1_.txt.pdf"},
        NameCase{"device_before_a_year", "con.2025", document, "con_.2025.vultero2"},
        NameCase{"device_with_a_blank_before_the_point", "aux .a", pdf, "aux _.a.pdf"},
        NameCase{"superscript_device", "lpt\xC2\xB9", pdf, "lpt\xC2\xB9_.pdf"},
        NameCase{"device_zero", "com0", pdf, "com0_.pdf"},
        NameCase{"console_device", "conout$", pdf, "conout$_.pdf"},
        NameCase{"device_only_as_a_prefix", "Console", pdf, "Console.pdf"},
        NameCase{"device_number_ten", "COM10", pdf, "COM10.pdf"},
        NameCase{"device_name_after_a_point", "a.con", pdf, "a.con.pdf"},
        NameCase{"longest_that_fits", std::string(file_name_most_bytes - 4, 'a'), pdf,
                 std::string(file_name_most_bytes - 4, 'a') + ".pdf"},
        NameCase{"cut_to_the_bytes", std::string(300, 'a'), pdf,
                 std::string(file_name_most_bytes - 4, 'a') + ".pdf"},
        // 243 bytes of "a" leave room for one byte more, not a whole "è".
        NameCase{"cut_between_characters", std::string(file_name_most_bytes - 5, 'a') + e_grave + e_grave,
                 pdf, std::string(file_name_most_bytes - 5, 'a') + ".pdf"},
        NameCase{"cut_leaves_no_point_at_the_end", std::string(file_name_most_bytes - 6, 'a') + ". b", pdf,
                 std::string(file_name_most_bytes - 6, 'a') + ".pdf"},
        NameCase{"device_cut_long", "nul." + std::string(300, 'x'), pdf,
                 "nul_." + std::string(file_name_most_bytes - 9, 'x') + ".pdf"},
        NameCase{"document_cut_at_100_characters", std::string(99, 'a') + e_grave + e_grave, document,
                 std::string(99, 'a') + e_grave + ".vultero2"},
        NameCase{"document_keeps_accents", "Societ\xC3\xA0 Per\xC3\xB9", document,
                 "Societ\xC3\xA0 Per\xC3\xB9.vultero2"}),
    [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

struct UniqueCase {
    const char* name;
    // The two lists run in parallel: files[i] is the name expected for typed[i].
    std::vector<std::string> typed, files;
};

void PrintTo(const UniqueCase& c, std::ostream* os) { *os << c.name; }

class UniqueFileNames : public testing::TestWithParam<UniqueCase> {};

TEST_P(UniqueFileNames, NeverMeetInOneFolder) {
    // The whole list goes in one call, since a name's number depends on the names before it.
    const std::vector<std::string> made = unique_file_names(GetParam().typed, pdf);
    EXPECT_EQ(made, GetParam().files);
    for (const std::string& name : made) {
        EXPECT_LE(name.size(), file_name_most_bytes) << name;
        EXPECT_TRUE(whole_utf8(name)) << name;
    }
}

// The first comer keeps its plain name and later ones take the first free number: with "Rossi (2)"
// already given, the second "Rossi" becomes "Rossi (3)". The number's own bytes come out of the
// stem: " (2)" takes 4, so 240 "a" remain and 240 + 4 + 4 is 248. Names are compared after
// cleaning and cutting, not as typed.
INSTANTIATE_TEST_SUITE_P(
    Folders, UniqueFileNames,
    testing::Values(
        UniqueCase{
            "ascii_case", {"Rossi", "ROSSI", "rossi"}, {"Rossi.pdf", "ROSSI (2).pdf", "rossi (3).pdf"}},
        UniqueCase{
            "latin1_case", {"\xC3\x89lise", "\xC3\xA9lise"}, {"\xC3\x89lise.pdf", "\xC3\xA9lise (2).pdf"}},
        // Ł Ó D Ź and ł ó d ź: Latin Extended-A's pairs.
        UniqueCase{"latin_extended_a_case",
                   {"\xC5\x81\xC3\x93"
                    "D\xC5\xB9",
                    "\xC5\x82\xC3\xB3"
                    "d\xC5\xBA"},
                   {"\xC5\x81\xC3\x93"
                    "D\xC5\xB9.pdf",
                    "\xC5\x82\xC3\xB3"
                    "d\xC5\xBA (2).pdf"}},
        UniqueCase{"cyrillic_case",
                   {"\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD", "\xD0\xB8\xD0\xB2\xD0\xB0\xD0\xBD"},
                   {"\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD.pdf", "\xD0\xB8\xD0\xB2\xD0\xB0\xD0\xBD (2).pdf"}},
        UniqueCase{"same_once_cleaned",
                   {"Rossi/Bianchi", "Rossi:Bianchi", "Rossi-Bianchi "},
                   {"Rossi-Bianchi.pdf", "Rossi-Bianchi (2).pdf", "Rossi-Bianchi (3).pdf"}},
        UniqueCase{"a_name_like_a_number_given",
                   {"Rossi", "Rossi (2)", "Rossi"},
                   {"Rossi.pdf", "Rossi (2).pdf", "Rossi (3).pdf"}},
        UniqueCase{"devices_met_twice", {"nul.txt", "NUL.TXT"}, {"nul_.txt.pdf", "NUL_.TXT (2).pdf"}},
        // Two long names alike in their first 244 bytes: the number goes on
        // after the cut, within the limit.
        UniqueCase{"long_names_numbered_after_the_cut",
                   {std::string(300, 'a'), std::string(299, 'a') + "b"},
                   {std::string(file_name_most_bytes - 4, 'a') + ".pdf",
                    std::string(file_name_most_bytes - 8, 'a') + " (2).pdf"}},
        UniqueCase{"distinct_stay",
                   {"Rossi", "Rosso", "\xC3\x9F", "ss"},
                   {"Rossi.pdf", "Rosso.pdf", "\xC3\x9F.pdf", "ss.pdf"}}),
    [](const testing::TestParamInfo<UniqueCase>& info) { return std::string(info.param.name); });

struct FoldCase {
    const char* name;
    // Both are UTF-8, and their sizes may differ.
    std::string text, folded;
};

void PrintTo(const FoldCase& c, std::ostream* os) { *os << c.name; }

class CaseFolded : public testing::TestWithParam<FoldCase> {};

TEST_P(CaseFolded, AsUnicodesSimpleFolding) { EXPECT_EQ(case_folded(GetParam().text), GetParam().folded); }

// Folding can change the number of bytes: "ſ" goes from 2 to 1 and "ẞ" from 3 to 2, so it cannot
// overwrite the text byte for byte. The signs in the first row are the neighbours of A to Z and a
// to z, where a range one too wide would show.
INSTANTIATE_TEST_SUITE_P(
    Letters, CaseFolded,
    testing::Values(
        FoldCase{"ascii", "AbZ@[`{", "abz@[`{"},
        // À Þ fold, × (U+00D7) is no letter, ß stays.
        FoldCase{"latin1", "\xC3\x80\xC3\x9E\xC3\x97\xC3\x9F", "\xC3\xA0\xC3\xBE\xC3\x97\xC3\x9F"},
        FoldCase{"micro_sign_is_mu", "\xC2\xB5", "\xCE\xBC"},
        // Ā, Ĳ, Ĺ (odd capital), Ň, Ŋ, Ÿ, Ž, ſ.
        FoldCase{"latin_extended_a", "\xC4\x80\xC4\xB2\xC4\xB9\xC5\x87\xC5\x8A\xC5\xB8\xC5\xBD\xC5\xBF",
                 "\xC4\x81\xC4\xB3\xC4\xBA\xC5\x88\xC5\x8B\xC3\xBF\xC5\xBEs"},
        // Dotted İ and dotless ı fold only in Turkish; ĸ has no capital.
        FoldCase{"no_simple_fold", "\xC4\xB0\xC4\xB1\xC4\xB8", "\xC4\xB0\xC4\xB1\xC4\xB8"},
        FoldCase{"greek_final_sigma", "\xCE\xA3\xCF\x82", "\xCF\x83\xCF\x83"},
        FoldCase{"capital_sharp_s", "\xE1\xBA\x9E", "\xC3\x9F"},
        FoldCase{"broken_utf8_kept", "A\xE9", "a\xE9"}),
    [](const testing::TestParamInfo<FoldCase>& info) { return std::string(info.param.name); });

}  // namespace
