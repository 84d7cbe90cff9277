/*
 * Checks how a job's heading becomes a file name, what a new document starts with, and when two
 * documents count as equal. The file name rows are pure text in, text out. The equality test
 * builds one filled document, applies a single change to a fresh copy for each entry of a list,
 * and expects the copy to differ from the base.
 */
#include "job_document.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using vultero::presentation::SplitHeading;

namespace {

struct NameCase {
    const char* name;
    SplitHeading heading;
    std::string file;
    friend void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }
};

class DocumentFileName : public testing::TestWithParam<NameCase> {};

// What "Salva con nome…" proposes: a name Linux and Windows can both hold.
TEST_P(DocumentFileName, IsMadeOfTheBuildingAndThePeriod) {
    // The second argument is the name to fall back on when building and period leave nothing
    // usable, as with an empty pair or a building of "..". The extension is added to it as well.
    EXPECT_EQ(vultero::presentation::document_file_name(GetParam().heading, "Senza titolo"), GetParam().file);
}

// The address and the manager never reach the name. A refused character becomes a hyphen, so
// "Aurora: scala A/B" and "10/2025" give "Aurora- scala A-B 10-2025". Windows reserves names such
// as CON and LPT1 even with an extension, hence the underscore put before it. In the long row 99
// letters and one "è" remain, 100 characters in 101 bytes of UTF-8, so the cut falls between
// characters and not inside one.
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
    EXPECT_EQ(document.fields[static_cast<std::size_t>(vultero::InputField::HotWaterVolume)], "459");
    // Fields are kept as the text typed, so the trailing zero of "1.320" counts in the comparison.
    EXPECT_EQ(document.fields[static_cast<std::size_t>(vultero::InputField::OilPrice)], "1.320");
    EXPECT_EQ(document.heading, SplitHeading{});
    EXPECT_EQ(document.rule, vultero::presentation::SharingRule::None);
    EXPECT_TRUE(document.users.empty());
}

// Whether the work is unsaved: any part of the document changed alone makes
// it another document, so that closing asks first.
TEST(Document, AnyPartChangedAloneMakesAnother) {
    using vultero::presentation::JobDocument;
    JobDocument base = vultero::presentation::new_document();
    base.heading = {"Condominio Aurora", "Via Roma 1", "2025/2026", "Mario Bianchi"};
    base.rule = vultero::presentation::SharingRule::Millesimi;
    // The first user holds an unread cell and the second holds none, so the change to unread[0]
    // below has to be made on users[0].
    base.users = {{"Rossi", "2,72", "24,3", {"12"}, "600"}, {"Verdi", "1", "2", {}, "400"}};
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
        {"a user less", [](JobDocument& d) { d.users.pop_back(); }}};
    // Without this check, an equality that always answered no would pass the whole loop below.
    EXPECT_TRUE(base == JobDocument(base));
    for (const auto& [what, change] : changes) {
        // A fresh copy for each change keeps the changes from adding up, so a part that the
        // comparison leaves out shows by itself.
        JobDocument changed = base;
        change(changed);
        EXPECT_FALSE(changed == base) << what;
    }
}

}  // namespace
