#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "file_reasons.hpp"
#include "season_account.hpp"
#include "sharing.hpp"
#include "user_split.hpp"
#include "vultero/calculate.hpp"

// The year's work kept in a file: what the window holds that the user typed,
// never what it computes from it. docs/document-format.md describes the file.
namespace vultero::presentation {

// The file's top level names its format and the version of its layout.
inline constexpr std::string_view document_format = "vultero2";
inline constexpr int document_version = 2;
// Its file names end with ".vultero2".
inline constexpr std::string_view document_suffix = "vultero2";
// A larger file is no document of this program, and is refused before it is
// read whole; "Salva" refuses to write one, which could not be opened again.
// Written compact, it holds about 53,000 users with short names ("U123",
// "1,60", "11,5", "20"), or 42,000 named like "Interno 12 – Rossi Mario".
inline constexpr std::uint64_t document_max_bytes = 4 * 1024 * 1024;

// The names the file gives its entries, its values of the sharing rule, in
// the order of SharingRule, of the account's choices, in the order of their
// enums, and its names of the fields, by InputField: the file's own,
// whatever the window calls its controls.
namespace document_keys {
inline constexpr std::string_view format = "format", version = "version", fields = "fields", split = "split",
                                  heading = "heading", building = "building", address = "address",
                                  period = "period", manager = "manager", rule = "rule", users = "users",
                                  name = "name", heating_mwh = "heating_mwh", hot_water_m3 = "hot_water_m3",
                                  millesimi = "millesimi", unread = "unread";
// Since version 2: the season's account, and a user's entries for it.
inline constexpr std::string_view account = "account", sharing = "sharing",
                                  fixed_heating_percent = "fixed_heating_percent",
                                  fixed_hot_water_percent = "fixed_hot_water_percent",
                                  heating_unit = "heating_unit", maintenance = "maintenance", items = "items",
                                  amount = "amount", criterion = "criterion", with_advances = "with_advances",
                                  property_millesimi = "property_millesimi", advances = "advances",
                                  detached = "detached", heating_estimated = "heating_estimated",
                                  hot_water_estimated = "hot_water_estimated";
inline constexpr std::array<std::string_view, 3> rules{"none", "equal", "millesimi"};
inline constexpr std::array<std::string_view, 2> sharings{"al_prezzo", "quota_fissa"};
inline constexpr std::array<std::string_view, 2> reading_units{"mwh", "unita"};
inline constexpr std::array<std::string_view, 4> criteria{"millesimi_riscaldamento", "millesimi_proprieta",
                                                          "parti_uguali", "con_i_consumi"};
inline constexpr std::array<std::string_view, input_field_count> field_names{
    "Text1", "Text2", "Text3", "Text4",  "Text5",  "Text6",
    "Text7", "Text8", "Text9", "Text10", "Text11", "Text12"};
}  // namespace document_keys

// What the split window holds of the work: the job's heading, the sharing
// rule and the users as typed, in the table's order.
struct SplitWork {
    SplitHeading heading;
    SharingRule rule = SharingRule::None;
    std::vector<UserRow> users;
    // How the season's account shares the cost, and its other items.
    AccountSettings account{};
};

struct JobDocument {
    // The twelve fields as typed, by InputField.
    std::array<std::string, input_field_count> fields;
    SplitHeading heading;
    SharingRule rule = SharingRule::None;
    // The users as typed, in the table's order.
    std::vector<UserRow> users;
    AccountSettings account{};
    bool operator==(const JobDocument& other) const;
};

// What the window holds when it opens: the fields' sample texts, and no split.
JobDocument new_document();

// The name "Salva con nome…" proposes: the building and the period where
// they are filled ("Condominio Aurora 2025-2026.vultero2"), as file_name()
// makes a name, cut at 100 characters; `untitled` without either.
std::string document_file_name(const SplitHeading& heading, std::string_view untitled);

// An entry of the file that is wrong: its key, and where it stands, as a
// field's (by `field`), a user's (by `user`, counted from 0), a cost item's
// of the account (by `item`, counted from 0) or by its path from the top
// ("split.rule").
struct DocumentEntry {
    std::string key;
    std::optional<InputField> field{};
    std::optional<std::size_t> user{};
    std::optional<std::size_t> item{};
    bool operator==(const DocumentEntry&) const = default;
};

// What a JSON value is, or should be.
enum class JsonKind { Null, Boolean, Number, WholeNumber, Text, List, Group };

// Why a file does not open as a document; nothing has changed when it does not.
struct Unreadable {
    FileReason reason;
    std::string system_text;  // the system's own words, for FileReason::Other
};
struct TooLarge {
    std::uint64_t bytes;
};
struct NotADocument {};  // no JSON, or no "format": "vultero2" at its top
struct NewerVersion {
    std::int64_t version;
};
struct UnknownVersion {  // below the first: no program ever wrote it
    std::int64_t version;
};
struct MissingEntry {
    DocumentEntry entry;
};
struct WrongType {
    DocumentEntry entry;
    JsonKind found, wanted;
};
// A figure written as a JSON number: its text as typed is lost ("1.320"
// would come back as "1.32"), so the document keeps figures as texts.
struct FigureAsNumber {
    DocumentEntry entry;
    std::string written;
};
struct TextTooLong {
    DocumentEntry entry;
    std::size_t chars, most;
};
// A field never holds one: it drops them from whatever reaches it.
struct ControlCharacter {
    DocumentEntry entry;
    char32_t code;
};
struct UnknownChoice {
    DocumentEntry entry;
    std::string value;
    std::span<const std::string_view> choices = document_keys::rules;  // the entry's own
};
using DocumentProblem =
    std::variant<Unreadable, TooLarge, NotADocument, NewerVersion, UnknownVersion, MissingEntry, WrongType,
                 FigureAsNumber, TextTooLong, ControlCharacter, UnknownChoice>;

// A file that did not open, and why; or one that was not saved.
struct OpenFailure {
    std::string path;
    DocumentProblem problem;
};
struct DocumentSaveFailure {
    std::string path;
    FileReason reason;
    std::string system_text;
    std::size_t users = 0;  // the work's, for FileReason::WorkTooLarge
};

}  // namespace vultero::presentation
