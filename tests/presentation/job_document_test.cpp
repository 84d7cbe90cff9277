/*
 * Covers a saved job in three respects: the file name proposed for it, the equality by which
 * unsaved work is noticed, and the sentences shown when saving or opening fails. File names and
 * messages are tables of cases; equality is tried by changing one part at a time on a copy of a
 * filled document. The failure sentences are built from a FileReason, and the last test holds the
 * document's wording equal to the one used for a statement, so the two cannot drift apart.
 */
#include "job_document.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "document_messages.hpp"
#include "messages.hpp"

using vultero::presentation::DocumentSaveFailure;
using vultero::presentation::FileReason;
using vultero::presentation::OpenFailure;
using vultero::presentation::SplitHeading;
using vultero::presentation::Unreadable;

namespace {

// The heading is filled by position: building, address, period, manager. Only the first and the
// third reach the file name.
struct NameCase {
    const char* name;
    SplitHeading heading;
    std::string file;
    friend void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }
};

class DocumentFileName : public testing::TestWithParam<NameCase> {};

// What "Salva con nome…" proposes: a name Linux and Windows can both hold.
TEST_P(DocumentFileName, IsMadeOfTheBuildingAndThePeriod) {
    EXPECT_EQ(vultero::presentation::document_file_name(GetParam().heading, "Senza titolo"), GetParam().file);
}

// The name is the building, a blank and the period, each part left out when empty; with neither,
// the fallback passed by the test stands in. A character that a file name cannot hold becomes a
// hyphen, so "10/2025" gives "10-2025", and a tab does too instead of counting as a blank. Since
// ".." loses its dots and nothing is left, it also ends in the fallback. Windows reserves Con and
// lpt1 in any case of letters and even before an extension, hence the underscore. The long name
// keeps 100 characters, which are 101 bytes, and ends on a whole è.
INSTANTIATE_TEST_SUITE_P(
    Headings, DocumentFileName,
    testing::Values(
        NameCase{"building_and_period",
                 {"Condominio Aurora", "Via Roma 1", "2025-2026", "Studio Bianchi"},
                 "Condominio Aurora 2025-2026.vultero2"},
        NameCase{"building_only", {"Condominio Aurora", "", "", ""}, "Condominio Aurora.vultero2"},
        NameCase{"period_only", {"", "Via Roma 1", "2025", ""}, "2025.vultero2"},
        NameCase{"neither", {"", "Via Roma 1", "", "Studio Bianchi"}, "Senza titolo.vultero2"},
        NameCase{"slashes_and_colons",
                 {"Aurora: scala A/B", "", "10/2025", ""},
                 "Aurora- scala A-B 10-2025.vultero2"},
        NameCase{"what_windows_refuses", {"a<b>c\"d\\e|f?g*h", "", "", ""}, "a-b-c-d-e-f-g-h.vultero2"},
        NameCase{"control_characters", {"Aurora\tB", "", "", ""}, "Aurora-B.vultero2"},
        NameCase{"blanks_made_one",
                 {"  Condominio   Aurora ", "", " 2025 ", ""},
                 "Condominio Aurora 2025.vultero2"},
        NameCase{"dots_at_either_end", {"...Aurora.", "", "", ""}, "Aurora.vultero2"},
        NameCase{"only_dots", {"..", "", "", ""}, "Senza titolo.vultero2"},
        NameCase{"a_device_name_of_windows", {"Con", "", "", ""}, "Con_.vultero2"},
        NameCase{"a_numbered_device_name", {"lpt1", "", "", ""}, "lpt1_.vultero2"},
        NameCase{"accents_kept", {"Società Perù", "", "", ""}, "Società Perù.vultero2"},
        NameCase{"long_cut_between_characters",
                 {std::string(99, 'a') + "èèè", "", "", ""},
                 std::string(99, 'a') + "è.vultero2"}),
    [](const testing::TestParamInfo<NameCase>& info) { return info.param.name; });

TEST(NewDocument, HoldsTheSampleAndNoSplit) {
    const auto document = vultero::presentation::new_document();
    // Fields hold the text as typed and not a number, so the price keeps its last zero: "1.320".
    // The enumerator's value is the index into the array, and a reordering of InputField changes
    // which text is found here.
    EXPECT_EQ(document.fields[static_cast<std::size_t>(vultero::InputField::HotWaterVolume)], "459");
    EXPECT_EQ(document.fields[static_cast<std::size_t>(vultero::InputField::OilPrice)], "1.320");
    EXPECT_EQ(document.heading, SplitHeading{});
    EXPECT_EQ(document.rule, vultero::presentation::SharingRule::None);
    EXPECT_TRUE(document.users.empty());
}

// Whether the work is unsaved: any part of the document changed alone makes
// it another document, so that closing asks first.
TEST(Document, AnyPartChangedAloneMakesAnother) {
    using vultero::presentation::JobDocument;
    // The base needs something in each list, because the changes below index users[0], users[1],
    // unread[0] and items[0]; with fewer entries they would reach past the end.
    JobDocument base = vultero::presentation::new_document();
    base.heading = {"Condominio Aurora", "Via Roma 1", "2025/2026", "Mario Bianchi"};
    base.rule = vultero::presentation::SharingRule::Millesimi;
    base.users = {{"Rossi", "2,72", "24,3", {"12"}, "600"}, {"Verdi", "1", "2", {}, "400", "380", "900"}};
    base.account.items = {{"Energia elettrica", "850", vultero::presentation::Criterion::EqualParts}};
    // Each change must give a value the base does not have, or the copy stays equal and the case
    // fails although the comparison is right. So the rule goes from Millesimi to Equal, and "400"
    // becomes "401". Texts count as they are written: a zero added after the decimals makes
    // another document even where the number is the same. A part newly added to the document needs
    // a line of its own here, since nothing in the test finds it by itself.
    const std::vector<std::pair<const char*, std::function<void(JobDocument&)>>> changes{
        {"a field", [](JobDocument& d) { d.fields[3] += "0"; }},
        {"the building", [](JobDocument& d) { d.heading.building += "."; }},
        {"the address", [](JobDocument& d) { d.heading.address += "."; }},
        {"the period", [](JobDocument& d) { d.heading.period += "."; }},
        {"the manager", [](JobDocument& d) { d.heading.manager += "."; }},
        {"the rule", [](JobDocument& d) { d.rule = vultero::presentation::SharingRule::Equal; }},
        {"a name", [](JobDocument& d) { d.users[1].name += "."; }},
        {"a MWh", [](JobDocument& d) { d.users[1].heating_mwh += "0"; }},
        {"a mc", [](JobDocument& d) { d.users[1].hot_water_m3 += "0"; }},
        {"a millesimi", [](JobDocument& d) { d.users[1].millesimi = "401"; }},
        {"a cell not read", [](JobDocument& d) { d.users[0].unread[0] = "13"; }},
        {"a user more",
         [](JobDocument& d) {
             d.users.push_back({"Neri", "1", "1"});
         }},
        {"a user less", [](JobDocument& d) { d.users.pop_back(); }},
        {"a property millesimi", [](JobDocument& d) { d.users[1].property_millesimi += "0"; }},
        {"an advance", [](JobDocument& d) { d.users[1].advances += "0"; }},
        {"a user detached", [](JobDocument& d) { d.users[1].detached = true; }},
        {"a heating estimated", [](JobDocument& d) { d.users[0].heating_estimated = true; }},
        {"a hot water estimated", [](JobDocument& d) { d.users[0].hot_water_estimated = true; }},
        {"the account's sharing",
         [](JobDocument& d) {
             d.account.sharing = vultero::presentation::HeatingSharing::FixedAndConsumption;
         }},
        {"the fixed heating", [](JobDocument& d) { d.account.fixed_heating_percent = "30"; }},
        {"the fixed hot water", [](JobDocument& d) { d.account.fixed_hot_water_percent = "10"; }},
        {"the readings' unit",
         [](JobDocument& d) { d.account.heating_unit = vultero::presentation::ReadingUnit::Units; }},
        {"the maintenance's criterion",
         [](JobDocument& d) { d.account.maintenance = vultero::presentation::Criterion::PropertyMillesimi; }},
        {"an item's name", [](JobDocument& d) { d.account.items[0].name += "."; }},
        {"an item's amount", [](JobDocument& d) { d.account.items[0].amount += "0"; }},
        {"an item's criterion",
         [](JobDocument& d) {
             d.account.items[0].criterion = vultero::presentation::Criterion::HeatingMillesimi;
         }},
        {"an item more", [](JobDocument& d) { d.account.items.push_back({}); }},
        {"the advances", [](JobDocument& d) { d.account.with_advances = true; }}};
    // Without this line a comparison that answered false for everything would pass all the checks
    // below.
    EXPECT_TRUE(base == JobDocument(base));
    for (const auto& [what, change] : changes) {
        // A fresh copy for each change keeps the changes from adding up; otherwise the first
        // difference would hide a part that the comparison leaves out.
        JobDocument changed = base;
        change(changed);
        EXPECT_FALSE(changed == base) << what;
    }
}

// The message is held as a call still to be made, so it is built inside the test body. This also
// lets failed saves and failed openings, which start from different types, share one table.
struct DocumentMessageCase {
    const char* name;
    std::function<std::string()> said;
    std::string expected;
    friend void PrintTo(const DocumentMessageCase& c, std::ostream* os) { *os << c.name; }
};

class DocumentMessage : public testing::TestWithParam<DocumentMessageCase> {};

// A reason has one sentence, a document's as a statement's; read, the
// file is missing, a folder or out of reach as it is for reading.
TEST_P(DocumentMessage, SaysWhyTheFileWasNotSavedOrOpened) {
    EXPECT_EQ(GetParam().said(), GetParam().expected);
}

const std::string path = "/home/anna/Aurora.vultero2";

// The closure copies its three arguments because it runs long after this function has returned;
// path has static storage and is used directly. The words matter for FileReason::Other and the
// number of users for WorkTooLarge; the other cases leave both at their defaults.
std::function<std::string()> saved(FileReason reason, std::string words = {}, std::size_t users = 0) {
    return [=] {
        return vultero::presentation::save_failed(DocumentSaveFailure{path, reason, words, users});
    };
}

// Takes whatever converts to a DocumentProblem, so a file that cannot be read and a file with a
// wrong content go through the same helper.
std::function<std::string()> opened(vultero::presentation::DocumentProblem problem) {
    return [=] { return vultero::presentation::open_failed(OpenFailure{path, problem}); };
}

// The same reason can read differently by direction: NoPermission speaks of writing when saving
// and of reading when opening, and NoFolder, on opening, says that the file does not exist. The
// system's words lose their blanks and their full stop, so " Stale file handle. " is quoted
// without either and the sentence ends with one stop. The size limit is 4 × 1024 × 1024 =
// 4,194,304 bytes. A user's index counts from 0 but is told from 1: index 2 is "utente 3".
INSTANTIATE_TEST_SUITE_P(
    Reasons, DocumentMessage,
    testing::Values(
        DocumentMessageCase{"disk_full", saved(FileReason::NoSpace),
                            "Il file «" + path + "» non è stato salvato: sul disco non c'è più spazio."},
        DocumentMessageCase{
            "no_permission", saved(FileReason::NoPermission),
            "Il file «" + path + "» non è stato salvato: non si hanno i permessi di scrittura."},
        DocumentMessageCase{"name_too_long", saved(FileReason::NameTooLong),
                            "Il file «" + path + "» non è stato salvato: il nome del file è troppo lungo."},
        DocumentMessageCase{"a_folder_in_the_way", saved(FileReason::IsFolder),
                            "Il file «" + path + "» non è stato salvato: con quel nome c'è una cartella."},
        DocumentMessageCase{"a_link_in_the_way", saved(FileReason::IsLink),
                            "Il file «" + path +
                                "» non è stato salvato: con quel nome c'è un collegamento simbolico, che non "
                                "viene seguito."},
        DocumentMessageCase{
            "the_systems_words", saved(FileReason::Other, " Stale file handle. "),
            "Il file «" + path + "» non è stato salvato: il sistema risponde «Stale file handle»."},
        DocumentMessageCase{
            "work_too_large", saved(FileReason::WorkTooLarge, {}, 60000),
            "Il file «" + path +
                "» non è stato salvato: il documento sarebbe troppo grande per essere aperto di "
                "nuovo: con 60.000 utenti supererebbe i 4.194.304 byte (4 MB) che un documento "
                "di Vultero2 può avere."},
        DocumentMessageCase{"missing", opened(Unreadable{FileReason::NoFolder, {}}),
                            "Il file «" + path + "» non si può aprire: non esiste."},
        DocumentMessageCase{"a_folder", opened(Unreadable{FileReason::IsFolder, {}}),
                            "Il file «" + path + "» non si può aprire: è una cartella."},
        DocumentMessageCase{"not_readable", opened(Unreadable{FileReason::NoPermission, {}}),
                            "Il file «" + path + "» non si può aprire: mancano i permessi per leggerlo."},
        DocumentMessageCase{"a_pipe", opened(Unreadable{FileReason::NotAFile, {}}),
                            "Il file «" + path +
                                "» non si può aprire: non è un file ordinario, ma una pipe, un dispositivo o "
                                "un socket."},
        DocumentMessageCase{"read_name_too_long", opened(Unreadable{FileReason::NameTooLong, {}}),
                            "Il file «" + path + "» non si può aprire: il nome del file è troppo lungo."},
        DocumentMessageCase{"a_control_character",
                            opened(vultero::presentation::ControlCharacter{{"name", {}, 2}, U'\x1B'}),
                            "Il file «" + path +
                                "» non si può aprire: la voce «name» dell'utente 3 contiene un carattere di "
                                "controllo (U+001B), che un campo non può contenere."}),
    [](const testing::TestParamInfo<DocumentMessageCase>& info) { return info.param.name; });

// Every reason a statement can give, a document gives in the same words.
TEST(DocumentMessage, SavedLikeAStatement) {
    // The two calls pick different overloads of save_failed by the type of their argument. The
    // list is written by hand, so a new reason is compared only once it is added. Other and
    // WorkTooLarge are not in it; the table above checks them with the words and the number of
    // users they carry. As an instantiated suite is named "Reasons/DocumentMessage", this plain
    // test can use the bare name beside it.
    for (const FileReason reason :
         {FileReason::NoFolder, FileReason::NameTooLong, FileReason::ReadOnly, FileReason::NoPermission,
          FileReason::NoSpace, FileReason::FileTooLarge, FileReason::DeviceError, FileReason::InUse,
          FileReason::IsFolder, FileReason::IsLink, FileReason::NotAFile, FileReason::FileReadOnly,
          FileReason::PageNotDrawn, FileReason::Unknown})
        EXPECT_EQ(vultero::presentation::save_failed(DocumentSaveFailure{path, reason, {}}),
                  vultero::presentation::save_failed(vultero::presentation::SaveFailure{path, reason}));
}

}  // namespace
