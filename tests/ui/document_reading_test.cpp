// Reading documents: the samples of each version and what varies from them,
// each bad kind with the message the window shows for it.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <optional>
#include <ostream>

#ifdef __linux__
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include "document_json.hpp"
#include "document_messages.hpp"
#include "job_file.hpp"

using vultero::InputField;
using vultero::presentation::AccountSettings;
using vultero::presentation::CostItem;
using vultero::presentation::Criterion;
using vultero::presentation::JobDocument;
using vultero::presentation::UserRow;

namespace {

// The sample with two users, by millesimi, as tests/ui/documents/sample-v1.vultero2 holds it.
JobDocument sample() {
    // Fields and account stay as new_document() gives them, so a change to those defaults shows up
    // as a difference from the stored file, which does not move with the code.
    JobDocument document = vultero::presentation::new_document();
    document.heading = {"Condominio Aurora", "Via Roma 1, Torino", "2025-2026", "Studio Bianchi"};
    document.rule = vultero::presentation::SharingRule::Millesimi;
    // The rows are filled by position and {} leaves a member empty: reordering UserRow's members
    // would change what these texts mean here, while the stored file names its entries.
    document.users = {UserRow{"Rossi", "2,72", "24,3", {}, "600"}, UserRow{"Verdi", "1", "2", {}, "400"}};
    return document;
}

// The ":/" prefix names a Qt resource built into the test program, so the samples are found
// whatever folder the tests run from.
const QString fixture = QStringLiteral(":/documents/sample-v1.vultero2");

// The sample building shared by fixed shares and readings, with an item of
// its own and the advances, as tests/ui/documents/sample-v2.vultero2 holds it.
JobDocument sample_v2() {
    JobDocument document = vultero::presentation::new_document();
    document.heading = {"Condominio Aurora", "Via Roma 1, Torino", "2025-2026", "Studio Bianchi"};
    document.rule = vultero::presentation::SharingRule::Millesimi;
    document.users = {UserRow{"Rossi", "20", "150", {}, "400", {}, "7000"},
                      UserRow{"Bianchi", "30", "200", {}, "350", {}, "10500"},
                      UserRow{"Verdi", "10", "80", {}, "250", {}, "4000"}};
    // Set by name after the list, this is the one user flag of the sample that is true. The case
    // user_estimated_false turns it off again, which shows that a written false is read.
    document.users[2].hot_water_estimated = true;
    // Members not named here, the heating unit and the criterion for maintenance among them, keep
    // the defaults of AccountSettings. EveryAccountEntryComesBackAsSaved sets those too.
    document.account = {.sharing = vultero::presentation::HeatingSharing::FixedAndConsumption,
                        .fixed_heating_percent = "30",
                        .fixed_hot_water_percent = "0",
                        .items = {CostItem{"Energia elettrica", "850", Criterion::EqualParts}},
                        .with_advances = true};
    return document;
}

const QString fixture_v2 = QStringLiteral(":/documents/sample-v2.vultero2");

QJsonObject sample_json(const QString& from = fixture) {
    QFile file(from);
    // A fatal assertion needs a function returning void, so a resource that does not open gives an
    // empty object instead. That object has no "format", so a case expecting a document then fails
    // when it is read.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// The entry at `path` ("split.users.1.millesimi": groups by key, lists by
// place from 0) set to `value`, or taken away without one.
void change(QJsonValueRef at, QStringList path, const std::optional<QJsonValue>& value);

// Changes the object in place, one key of the path at each call, and hands over to the overload
// below for what lies under that key. The path must hold at least one key, as takeFirst() needs
// one. "split.users.1.millesimi" goes through the object, the group "split" and the list "users",
// then the group at place 1, where "millesimi" is set or removed.
void change(QJsonObject& object, QStringList path, const std::optional<QJsonValue>& value) {
    const QString key = path.takeFirst();
    if (path.isEmpty()) {
        // Assigning through operator[] adds a key that is not there yet, which is how cases such
        // as "split.note" or "fields.Text13" put in entries the sample lacks.
        if (value) object[key] = *value;
        else object.remove(key);
        return;
    }
    change(object[key], path, value);
}

// A QJsonValueRef stands for a place inside its parent, but toArray() and toObject() give copies.
// Each level therefore changes its copy and assigns it back to the place; without that the change
// would be lost on the way up.
void change(QJsonValueRef at, QStringList path, const std::optional<QJsonValue>& value) {
    if (at.isArray()) {
        QJsonArray list = at.toArray();
        const auto place = path.takeFirst().toLongLong();
        if (path.isEmpty()) {
            // The place must exist already: this replaces an entry of the list and does not append
            // one. Removing an entry moves the later ones down by one place.
            if (value) list[place] = *value;
            else list.removeAt(place);
        } else {
            change(list[place], path, value);
        }
        at = list;
        return;
    }
    // A value that is neither list nor group gives an empty object here, so a path leading through
    // a text would replace that text by a group.
    QJsonObject object = at.toObject();
    change(object, path, value);
    at = object;
}

// Reads `json` as the window does from a file at `path`.
std::variant<JobDocument, std::string> read(const QByteArray& json) {
    // The reader gives either a document or a problem without a file name, since it sees bytes
    // alone. Turning the problem into the finished message lets the cases compare what the user
    // would read, and the two alternatives of the result tell success from refusal.
    auto read = vultero::ui::document_from_json(json);
    if (auto* document = std::get_if<JobDocument>(&read)) return *document;
    // The name is made up, as no file is involved. It must stay the same as the one in said(), or
    // every comparison of a refusal fails.
    return vultero::presentation::open_failed(
        {"prova.vultero2", std::get<vultero::presentation::DocumentProblem>(read)});
}

// Puts a case's words between the file name and the full stop, so the cases hold just the middle
// of the sentence, without a capital or a stop of their own.
std::string said(const std::string& what) {
    return "Il file «prova.vultero2» non si può aprire: " + what + ".";
}

}  // namespace

// A version-1 file opens as it always did: its account shares at the
// calculation's price, with no items, and no user is detached or estimated.
TEST(DocumentReading, TheSampleReadsAsWritten) {
    const auto opened = vultero::ui::read_document_file(fixture);
    ASSERT_TRUE(std::holds_alternative<JobDocument>(opened));
    EXPECT_EQ(std::get<JobDocument>(opened), sample());
    // The line above compares two accounts that could both have moved away from the default. This
    // one ties the account of a version-1 file to a plain AccountSettings{}.
    EXPECT_EQ(std::get<JobDocument>(opened).account, AccountSettings{});
}

TEST(DocumentReading, TheVersion2SampleReadsAsWritten) {
    const auto opened = vultero::ui::read_document_file(fixture_v2);
    ASSERT_TRUE(std::holds_alternative<JobDocument>(opened));
    EXPECT_EQ(std::get<JobDocument>(opened), sample_v2());
}

// What the program writes is the version-2 layout, byte for byte, laid
// out compact (the sample file is indented for people to read): a change to
// it is a new version, and every older sample must still open. A user's
// account entries that are empty or false are not written.
TEST(DocumentReading, TheSampleIsWrittenAsTheFileHoldsIt) {
    QFile file(fixture_v2);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Parsing and writing again takes the indentation out of the sample, and QJsonObject keeps its
    // keys sorted, so neither the spacing nor the order of keys in the file matters. What is
    // compared is the names, the values and their kinds.
    const QByteArray compact = QJsonDocument::fromJson(file.readAll()).toJson(QJsonDocument::Compact);
    // A sample that failed to parse would give a null document, whose text does not begin this
    // way, so the comparison below starts from real content. It also shows the sorted keys:
    // "fields" comes before "format", and "Text1" first within it.
    ASSERT_TRUE(compact.startsWith("{\"fields\":{\"Text1\":\"113\","));
    // Both sides become std::string so that a failure prints them as text.
    EXPECT_EQ(vultero::ui::document_json(sample_v2()).toStdString(), compact.toStdString());
}

// Every entry of the account and of a user set from its default: saved and
// opened again, the same document.
TEST(DocumentReading, EveryAccountEntryComesBackAsSaved) {
    JobDocument document = sample_v2();
    // The four items use the four criteria once each, and maintenance has one of its own, so a
    // criterion written under another's name would come back different. The empty name, the empty
    // amount and the amount "x" must survive too: saving keeps what was typed and does not judge
    // it.
    document.account = {.sharing = vultero::presentation::HeatingSharing::FixedAndConsumption,
                        .fixed_heating_percent = "35,5",
                        .fixed_hot_water_percent = "12",
                        .heating_unit = vultero::presentation::ReadingUnit::Units,
                        .maintenance = Criterion::PropertyMillesimi,
                        .items = {CostItem{"Energia elettrica", "850", Criterion::EqualParts},
                                  CostItem{"Pulizia centrale", "1.200,50", Criterion::HeatingMillesimi},
                                  CostItem{"Assicurazione", "", Criterion::PropertyMillesimi},
                                  CostItem{"", "x", Criterion::WithHeatingConsumption}},
                        .with_advances = true};
    UserRow& user = document.users[1];
    user.property_millesimi = "333,3";
    // The second user gets all three flags and the first just one, so flags swapped between
    // entries or carried over from one user to the next would show in the comparison.
    user.detached = user.heating_estimated = user.hot_water_estimated = true;
    document.users[0].heating_estimated = true;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("conto.vultero2");
    // write_document_file gives back a failure, or nothing when the file was saved: false is
    // success here and in the other tests that prepare a file.
    ASSERT_FALSE(vultero::ui::write_document_file(path, document));
    const auto opened = vultero::ui::read_document_file(path);
    ASSERT_TRUE(std::holds_alternative<JobDocument>(opened));
    EXPECT_EQ(std::get<JobDocument>(opened), document);
}

// Qt's reader drops a U+FEFF that starts a text, and keeps one written as
// an escape: the writer escapes it wherever it stands.
TEST(DocumentReading, AZeroWidthNoBreakSpaceComesBackAsTyped) {
    JobDocument document = sample_v2();
    document.users[0].name = "\uFEFFRossi";
    document.users[1].name = "Bianchi\uFEFF";
    document.heading.building = "\uFEFF";
    document.account.items[0].name = "\uFEFF\uFEFFEnergia";
    const QByteArray json = vultero::ui::document_json(document);
    // EF BB BF is U+FEFF in UTF-8: none may be left raw in the output, wherever it stood in a
    // text.
    EXPECT_FALSE(json.contains("\xEF\xBB\xBF"));
    // Five in all: one before Rossi, one after Bianchi, one as the whole building name and two
    // before Energia. The search is for the six characters of the escape, in small letters.
    EXPECT_EQ(json.count("\\ufeff"), 5);
    const auto opened = read(json);
    ASSERT_TRUE(std::holds_alternative<JobDocument>(opened)) << std::get<std::string>(opened);
    EXPECT_EQ(std::get<JobDocument>(opened), document);
}

// What opens, and what it holds: entries the sample lacks or has more of.
struct GoodCase {
    // Becomes the last part of the test's name through the generator given to the suite, so it may
    // hold letters, digits and underscores, and must differ from the others in its suite.
    const char* name;
    QString path;
    std::optional<QJsonValue> value;
    // Makes to a copy of the expected document the change that the new JSON value should cause. An
    // empty function says that the entry must have no effect at all.
    std::function<void(JobDocument&)> expected;
    // GoogleTest finds this by the argument's type and prints the case's name; without it a
    // failure would show the raw bytes of the struct.
    friend void PrintTo(const GoodCase& c, std::ostream* os) { *os << c.name; }
};

// The case's change to the sample `from`, which holds `document`, opens as `c` expects.
void opens_changed(const QString& from, const JobDocument& document, const GoodCase& c) {
    QJsonObject top = sample_json(from);
    change(top, c.path.split(u'.'), c.value);
    JobDocument expected = document;
    c.expected(expected);
    // The changed object is written out and parsed again, so the case goes through the same
    // reading of bytes as a file's content, not through the objects it was built from.
    const auto opened = read(QJsonDocument(top).toJson());
    // The streamed part is evaluated when the assertion fails, and then the result does hold a
    // message. On success std::get<std::string> is not reached, where it would throw.
    ASSERT_TRUE(std::holds_alternative<JobDocument>(opened)) << std::get<std::string>(opened);
    // The whole document is compared, so an entry that also disturbed some other part of it would
    // fail the case.
    EXPECT_EQ(std::get<JobDocument>(opened), expected);
}

class GoodDocument : public testing::TestWithParam<GoodCase> {};

// Runs on the version-1 sample, so the cases on account, detached and advances show what is left
// aside there. GoodAccount runs the same steps on version 2, where those names are read.
TEST_P(GoodDocument, Opens) { opens_changed(fixture, sample(), GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Varied, GoodDocument,
    testing::Values(
        // A figure that is no number is a figure like any other: the
        // calculation, or the split, says what is wrong with it once open.
        GoodCase{"field_text_no_number", "fields.Text3", QJsonValue("quattrocento"),
                 [](JobDocument& d) {
                     // The JSON key is the control's name and the array is indexed by InputField:
                     // "Text3" must land at HotWaterVolume and nowhere else.
                     d.fields[static_cast<std::size_t>(InputField::HotWaterVolume)] = "quattrocento";
                 }},
        GoodCase{
            "field_empty", "fields.Text12", QJsonValue(""),
            [](JobDocument& d) { d.fields[static_cast<std::size_t>(InputField::OilHeatingValue)] = ""; }},
        GoodCase{"field_of_100_characters", "fields.Text2", QJsonValue(QString(100, u'9')),
                 [](JobDocument& d) {
                     // One hundred characters is the most a field may hold and still opens. The
                     // case field_longer_than_a_field_holds has 101 in the same field and is
                     // refused, so the two fix the limit from both sides.
                     d.fields[static_cast<std::size_t>(InputField::BoilerMaintenance)] =
                         std::string(100, '9');
                 }},
        GoodCase{"user_figure_no_number", "split.users.1.heating_mwh", QJsonValue("uno"),
                 [](JobDocument& d) { d.users[1].heating_mwh = "uno"; }},
        GoodCase{"user_cells_not_read", "split.users.0.unread", QJsonValue(QJsonArray{"int. 4", "x"}),
                 [](JobDocument& d) {
                     // The sample's users have no such cells, so this also checks that the list
                     // comes back in its order and for the first user alone.
                     d.users[0].unread = {"int. 4", "x"};
                 }},
        GoodCase{"no_users", "split.users", QJsonValue(QJsonArray{}),
                 [](JobDocument& d) { d.users.clear(); }},
        GoodCase{"rule_equal", "split.rule", QJsonValue("equal"),
                 [](JobDocument& d) { d.rule = vultero::presentation::SharingRule::Equal; }},
        GoodCase{"accented_name", "split.users.0.name", QJsonValue("Niccolò D'Àrpino"),
                 [](JobDocument& d) { d.users[0].name = "Niccolò D'Àrpino"; }},
        // Entries the program does not know are left aside.
        GoodCase{"unknown_entry", "split.note", QJsonValue("x"), [](JobDocument&) {}},
        GoodCase{"field_not_in_the_window", "fields.Text13", QJsonValue("1"), [](JobDocument&) {}},
        // Version 1 left aside entries of the names version 2 reads: so
        // they still are, whatever they hold.
        GoodCase{"account_of_version_1", "split.account", QJsonValue("quota_fissa"), [](JobDocument&) {}},
        GoodCase{"user_detached_of_version_1", "split.users.0.detached", QJsonValue("sì"),
                 [](JobDocument&) {}},
        GoodCase{"user_advances_of_version_1", "split.users.1.advances", QJsonValue(4000),
                 [](JobDocument&) {}}),
    [](const testing::TestParamInfo<GoodCase>& info) { return info.param.name; });

class GoodAccount : public testing::TestWithParam<GoodCase> {};

TEST_P(GoodAccount, Opens) { opens_changed(fixture_v2, sample_v2(), GetParam()); }

// Where a case gives a new value it differs from the sample's, so a reader that ignored the entry
// would fail: user 2 is estimated in the sample and gets false here, and the sharing there is by
// fixed shares. The texts of the enumerations, such as "unita", are part of the file format, so
// renaming an enumerator must not change them.
INSTANTIATE_TEST_SUITE_P(
    Varied, GoodAccount,
    testing::Values(
        // A user's entries may be missing, or written empty or false alike.
        GoodCase{"user_advances_empty", "split.users.0.advances", QJsonValue(""),
                 [](JobDocument& d) { d.users[0].advances.clear(); }},
        GoodCase{"user_estimated_false", "split.users.2.hot_water_estimated", QJsonValue(false),
                 [](JobDocument& d) { d.users[2].hot_water_estimated = false; }},
        GoodCase{"user_detached", "split.users.1.detached", QJsonValue(true),
                 [](JobDocument& d) { d.users[1].detached = true; }},
        GoodCase{"user_property_millesimi", "split.users.0.property_millesimi", QJsonValue("412,5"),
                 [](JobDocument& d) { d.users[0].property_millesimi = "412,5"; }},
        GoodCase{"percent_no_number", "split.account.fixed_heating_percent", QJsonValue("trenta"),
                 [](JobDocument& d) { d.account.fixed_heating_percent = "trenta"; }},
        GoodCase{"no_items", "split.account.items", QJsonValue(QJsonArray{}),
                 [](JobDocument& d) { d.account.items.clear(); }},
        GoodCase{"at_the_calculations_price", "split.account.sharing", QJsonValue("al_prezzo"),
                 [](JobDocument& d) {
                     // Nothing but the sharing changes: the fixed percentages and the item are
                     // still read and kept, though this way of sharing was not the one they were
                     // entered for.
                     d.account.sharing = vultero::presentation::HeatingSharing::AtCalculationPrice;
                 }},
        GoodCase{"readings_in_units", "split.account.heating_unit", QJsonValue("unita"),
                 [](JobDocument& d) { d.account.heating_unit = vultero::presentation::ReadingUnit::Units; }},
        GoodCase{"item_with_the_consumption", "split.account.items.0.criterion", QJsonValue("con_i_consumi"),
                 [](JobDocument& d) { d.account.items[0].criterion = Criterion::WithHeatingConsumption; }},
        GoodCase{"unknown_account_entry", "split.account.note", QJsonValue(1), [](JobDocument&) {}}),
    [](const testing::TestParamInfo<GoodCase>& info) { return info.param.name; });

// What does not open, and its message; `value` none takes the entry away.
struct BadCase {
    const char* name;
    QString path;
    std::optional<QJsonValue> value;
    // The middle of the message, as said() expects it, in lower case and without the full stop.
    std::string what;
    friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }
};

void refused_changed(const QString& from, const BadCase& c) {
    QJsonObject top = sample_json(from);
    change(top, c.path.split(u'.'), c.value);
    const auto opened = read(QJsonDocument(top).toJson());
    // A document that opens after all stops the case here, before std::get would throw on the
    // missing message.
    ASSERT_TRUE(std::holds_alternative<std::string>(opened));
    // The full sentence is compared, so a change of wording in the messages has to be made here as
    // well.
    EXPECT_EQ(std::get<std::string>(opened), said(c.what));
}

class BadDocument : public testing::TestWithParam<BadCase> {};

TEST_P(BadDocument, IsRefusedWithItsMessage) { refused_changed(fixture, GetParam()); }

// Paths count list places from 0 while the messages count from 1, so "split.users.1" is "l'utente
// 2". The newer version is computed as document_version + 1 but its text says "formato 3": raising
// document_version means changing that text. Lengths are written with a dot for thousands, so 2001
// characters appear as "2.001", and a limit is tested one past its end: 101 for a field, 2001 for
// a heading or a user's cell.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, BadDocument,
    testing::Values(
        BadCase{"no_format", "format", {}, "non è un documento di Vultero2"},
        BadCase{"other_format", "format", QJsonValue("vultero"), "non è un documento di Vultero2"},
        BadCase{
            "newer_version", "version", QJsonValue(vultero::presentation::document_version + 1),
            "è nel formato 3, di una versione più recente di Vultero2, che questa non sa leggere: aggiornare "
            "Vultero2"},
        BadCase{"version_before_the_first", "version", QJsonValue(0),
                "dichiara il formato 0, che nessuna versione di Vultero2 ha mai scritto"},
        BadCase{"no_version", "version", {}, "manca la voce «version»"},
        BadCase{"version_as_text", "version", QJsonValue("1"),
                "la voce «version» è un testo invece di un numero intero"},
        BadCase{"version_with_decimals", "version", QJsonValue(1.5),
                "la voce «version» non è un numero intero"},
        BadCase{"no_fields", "fields", {}, "manca la voce «fields»"},
        BadCase{"fields_as_list", "fields", QJsonValue(QJsonArray{}),
                "la voce «fields» è un elenco invece di un gruppo di voci"},
        BadCase{"field_missing", "fields.Text3", {}, "manca la voce «fields.Text3» (campo «Acqua calda mc»)"},
        // A figure is kept as typed: as a JSON number "1.320" would come back "1.32".
        BadCase{"field_as_number", "fields.Text10", QJsonValue(1.320),
                "la voce «fields.Text10» (campo «Costo Gasollio Euro al Litro») è il numero 1.32 senza "
                "virgolette: il "
                "documento tiene le cifre come testo, così come sono state scritte (\"1.32\")"},
        BadCase{"field_null", "fields.Text4", QJsonValue(QJsonValue::Null),
                "la voce «fields.Text4» (campo «Temperatura ingresso acqua calda °C») è il valore null "
                "invece di un "
                "testo"},
        BadCase{"field_boolean", "fields.Text5", QJsonValue(true),
                "la voce «fields.Text5» (campo «Temperatura uscita acqua calda °C») è un valore vero o falso "
                "invece "
                "di un testo"},
        BadCase{"field_longer_than_a_field_holds", "fields.Text2", QJsonValue(QString(101, u'9')),
                "la voce «fields.Text2» (campo «Manutenzione caldaia») ha 101 caratteri, più dei 100 che può "
                "contenere"},
        BadCase{"field_with_a_control_character", "fields.Text9", QJsonValue("6\t5"),
                "la voce «fields.Text9» (campo «MWh riscaldamento utilizzati») contiene un carattere di "
                "controllo "
                "(U+0009), che un campo non può contenere"},
        BadCase{"no_split", "split", {}, "manca la voce «split»"},
        BadCase{"heading_part_missing", "split.heading.period", {}, "manca la voce «split.heading.period»"},
        BadCase{"heading_part_as_number", "split.heading.building", QJsonValue(12),
                "la voce «split.heading.building» è un numero invece di un testo"},
        BadCase{"heading_too_long", "split.heading.manager", QJsonValue(QString(2001, u'a')),
                "la voce «split.heading.manager» ha 2.001 caratteri, più dei 2.000 che può contenere"},
        BadCase{"rule_missing", "split.rule", {}, "manca la voce «split.rule»"},
        BadCase{
            "rule_unknown", "split.rule", QJsonValue("per superficie"),
            "la voce «split.rule» vale «per superficie», mentre i valori possibili sono «none», «equal» e "
            "«millesimi»"},
        BadCase{"rule_as_number", "split.rule", QJsonValue(2),
                "la voce «split.rule» è un numero invece di un testo"},
        BadCase{"users_missing", "split.users", {}, "manca la voce «split.users»"},
        BadCase{"users_as_group", "split.users", QJsonValue(QJsonObject{}),
                "la voce «split.users» è un gruppo di voci invece di un elenco"},
        BadCase{"user_as_text", "split.users.1", QJsonValue("Verdi"),
                "l'utente 2 è un testo invece di un gruppo di voci"},
        BadCase{"user_millesimi_missing",
                "split.users.1.millesimi",
                {},
                "manca la voce «millesimi» dell'utente 2"},
        BadCase{"user_figure_as_number", "split.users.0.heating_mwh", QJsonValue(2.72),
                "la voce «heating_mwh» dell'utente 1 è il numero 2.72 senza virgolette: il documento tiene "
                "le cifre "
                "come testo, così come sono state scritte (\"2.72\")"},
        BadCase{"user_millesimi_as_number", "split.users.1.millesimi", QJsonValue(125),
                "la voce «millesimi» dell'utente 2 è il numero 125 senza virgolette: il documento tiene le "
                "cifre come testo, così come sono state scritte (\"125\")"},
        BadCase{"user_name_as_number", "split.users.0.name", QJsonValue(3),
                "la voce «name» dell'utente 1 è un numero invece di un testo"},
        BadCase{"user_cell_too_long", "split.users.1.name", QJsonValue(QString(2001, u'è')),
                "la voce «name» dell'utente 2 ha 2.001 caratteri, più dei 2.000 che può contenere"},
        BadCase{"unread_cell_as_number", "split.users.0.unread", QJsonValue(QJsonArray{"int. 4", 4}),
                "la voce «unread» dell'utente 1 è un numero invece di un testo"}),
    [](const testing::TestParamInfo<BadCase>& info) { return info.param.name; });

// Joins the number found and the quoted text the message proposes: 7000 gives "è il numero 7000",
// then this, then ("7000"). It begins with a space and ends with one for that reason.
const std::string figure_said =
    " senza virgolette: il documento tiene le cifre come testo, così come sono "
    "state scritte ";
// The values in the order the message lists them. Maintenance and the items share these criteria,
// so a new one is added here once for both cases that name an unknown value.
const std::string criteria_said =
    "«millesimi_riscaldamento», «millesimi_proprieta», «parti_uguali» e «con_i_consumi»";

class BadAccount : public testing::TestWithParam<BadCase> {};

// Runs on the version-2 sample, as the entries of the account and of the users tested here are
// left aside when the file says version 1.
TEST_P(BadAccount, IsRefusedWithItsMessage) { refused_changed(fixture_v2, GetParam()); }

// The same value can open in one version and not in the other: "detached" as "sì" is ignored in
// version 1 and refused here. Kinds are not converted, so 1 is no true and null no false, and a
// value must match in its case too: "Parti_uguali" is refused although "parti_uguali" is a
// criterion. An item is named by its number from 1, "la spesa 1" for place 0.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, BadAccount,
    testing::Values(
        BadCase{"account_missing", "split.account", {}, "manca la voce «split.account»"},
        BadCase{"account_as_list", "split.account", QJsonValue(QJsonArray{}),
                "la voce «split.account» è un elenco invece di un gruppo di voci"},
        BadCase{"sharing_missing", "split.account.sharing", {}, "manca la voce «split.account.sharing»"},
        BadCase{
            "sharing_unknown", "split.account.sharing", QJsonValue("a forfait"),
            "la voce «split.account.sharing» vale «a forfait», mentre i valori possibili sono «al_prezzo» "
            "e «quota_fissa»"},
        BadCase{"sharing_as_boolean", "split.account.sharing", QJsonValue(true),
                "la voce «split.account.sharing» è un valore vero o falso invece di un testo"},
        BadCase{"heating_percent_missing",
                "split.account.fixed_heating_percent",
                {},
                "manca la voce «split.account.fixed_heating_percent»"},
        BadCase{"heating_percent_as_number", "split.account.fixed_heating_percent", QJsonValue(30),
                "la voce «split.account.fixed_heating_percent» è il numero 30" + figure_said + "(\"30\")"},
        BadCase{"hot_water_percent_as_null", "split.account.fixed_hot_water_percent",
                QJsonValue(QJsonValue::Null),
                "la voce «split.account.fixed_hot_water_percent» è il valore null invece di un testo"},
        BadCase{"hot_water_percent_too_long", "split.account.fixed_hot_water_percent",
                QJsonValue(QString(2001, u'0')),
                "la voce «split.account.fixed_hot_water_percent» ha 2.001 caratteri, più dei 2.000 che può "
                "contenere"},
        BadCase{"heating_unit_unknown", "split.account.heating_unit", QJsonValue("kWh"),
                "la voce «split.account.heating_unit» vale «kWh», mentre i valori possibili sono «mwh» e "
                "«unita»"},
        BadCase{"maintenance_missing",
                "split.account.maintenance",
                {},
                "manca la voce «split.account.maintenance»"},
        BadCase{"maintenance_unknown", "split.account.maintenance", QJsonValue("millesimi"),
                "la voce «split.account.maintenance» vale «millesimi», mentre i valori possibili sono " +
                    criteria_said},
        BadCase{"items_missing", "split.account.items", {}, "manca la voce «split.account.items»"},
        BadCase{"items_as_group", "split.account.items", QJsonValue(QJsonObject{}),
                "la voce «split.account.items» è un gruppo di voci invece di un elenco"},
        BadCase{"item_as_text", "split.account.items.0", QJsonValue("Energia elettrica"),
                "la spesa 1 è un testo invece di un gruppo di voci"},
        BadCase{"item_name_missing", "split.account.items.0.name", {}, "manca la voce «name» della spesa 1"},
        BadCase{"item_name_too_long", "split.account.items.0.name", QJsonValue(QString(2001, u'è')),
                "la voce «name» della spesa 1 ha 2.001 caratteri, più dei 2.000 che può contenere"},
        BadCase{"item_amount_as_number", "split.account.items.0.amount", QJsonValue(850.5),
                "la voce «amount» della spesa 1 è il numero 850.5" + figure_said + "(\"850.5\")"},
        BadCase{"item_criterion_missing",
                "split.account.items.0.criterion",
                {},
                "manca la voce «criterion» della spesa 1"},
        BadCase{"item_criterion_unknown", "split.account.items.0.criterion", QJsonValue("Parti_uguali"),
                "la voce «criterion» della spesa 1 vale «Parti_uguali», mentre i valori possibili sono " +
                    criteria_said},
        BadCase{"with_advances_missing",
                "split.account.with_advances",
                {},
                "manca la voce «split.account.with_advances»"},
        BadCase{"with_advances_as_text", "split.account.with_advances", QJsonValue("sì"),
                "la voce «split.account.with_advances» è un testo invece di un valore vero o falso"},
        BadCase{"user_advances_as_number", "split.users.0.advances", QJsonValue(7000),
                "la voce «advances» dell'utente 1 è il numero 7000" + figure_said + "(\"7000\")"},
        BadCase{"user_advances_too_long", "split.users.2.advances", QJsonValue(QString(2001, u'1')),
                "la voce «advances» dell'utente 3 ha 2.001 caratteri, più dei 2.000 che può contenere"},
        BadCase{"user_property_millesimi_as_list", "split.users.1.property_millesimi",
                QJsonValue(QJsonArray{"150"}),
                "la voce «property_millesimi» dell'utente 2 è un elenco invece di un testo"},
        BadCase{"user_detached_as_text", "split.users.1.detached", QJsonValue("sì"),
                "la voce «detached» dell'utente 2 è un testo invece di un valore vero o falso"},
        BadCase{"user_heating_estimated_as_number", "split.users.0.heating_estimated", QJsonValue(1),
                "la voce «heating_estimated» dell'utente 1 è un numero invece di un valore vero o falso"},
        BadCase{"user_hot_water_estimated_as_null", "split.users.2.hot_water_estimated",
                QJsonValue(QJsonValue::Null),
                "la voce «hot_water_estimated» dell'utente 3 è il valore null invece di un valore vero o "
                "falso"}),
    [](const testing::TestParamInfo<BadCase>& info) { return info.param.name; });

// Bytes that are no document at all.
struct BytesCase {
    const char* name;
    // Made from a string literal, which QByteArray reads up to the first zero byte. A case with a
    // zero inside would need its length given.
    QByteArray bytes;
    friend void PrintTo(const BytesCase& c, std::ostream* os) { *os << c.name; }
};

class NoDocument : public testing::TestWithParam<BytesCase> {};

TEST_P(NoDocument, IsNotADocument) {
    const auto opened = read(GetParam().bytes);
    ASSERT_TRUE(std::holds_alternative<std::string>(opened));
    EXPECT_EQ(std::get<std::string>(opened), said("non è un documento di Vultero2"));
}

// The cases fail at different points with one message. The text cut short has the right format
// entry but never closes its groups, the list holds a group that would pass if it stood alone, and
// the byte FF cannot occur in UTF-8, so that name cannot match either.
INSTANTIATE_TEST_SUITE_P(
    Bytes, NoDocument,
    testing::Values(BytesCase{"empty", ""}, BytesCase{"text", "Condominio Aurora\n"},
                    BytesCase{"cut_short", "{\"format\": \"vultero2\", \"version\": 1, \"fields\": {"},
                    BytesCase{"a_list", "[{\"format\": \"vultero2\"}]"},
                    BytesCase{"a_pdf", "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"},
                    BytesCase{"not_utf8", "{\"format\": \"vultero2\xFF\"}"}),
    [](const testing::TestParamInfo<BytesCase>& info) { return info.param.name; });

TEST(DocumentReading, AByteOrderMarkIsLeftAside) {
    QFile file(fixture);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // These three bytes stand before the JSON and belong to no text, so dropping them loses
    // nothing. A U+FEFF inside a value is another matter and must be kept, as
    // AZeroWidthNoBreakSpaceComesBackAsTyped checks.
    const auto opened = read("\xEF\xBB\xBF" + file.readAll());
    ASSERT_TRUE(std::holds_alternative<JobDocument>(opened));
    EXPECT_EQ(std::get<JobDocument>(opened), sample());
}

// Files that cannot be read or are too large; the message names the file.
TEST(DocumentReading, FilesThatCannotBeReadSayWhy) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // "opened" stands for success, so one comparison of strings covers both outcomes and a file
    // that opens by mistake fails with that word.
    const auto message = [](const QString& path) {
        const auto opened = vultero::ui::read_document_file(path);
        return std::holds_alternative<vultero::presentation::OpenFailure>(opened)
                   ? vultero::presentation::open_failed(std::get<vultero::presentation::OpenFailure>(opened))
                   : std::string("opened");
    };
    // The messages show a path with the system's own separators, while Qt uses "/" inside, so the
    // expected text needs the same conversion.
    const auto in_message = [&](const QString& path) { return QDir::toNativeSeparators(path).toStdString(); };
    const auto file_of = [&](const QString& name, const QByteArray& bytes) {
        QFile file(folder.filePath(name));
        // The lambda returns a name, which rules out ASSERT_TRUE, since that returns nothing from
        // the function it stands in.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // The QFile is destroyed on return, which flushes and closes it, so the bytes are on the
        // disk before the caller reads them by name.
        return file.fileName();
    };

    const QString missing = folder.filePath("manca.vultero2");
    EXPECT_EQ(message(missing), "Il file «" + in_message(missing) + "» non si può aprire: non esiste.");
    EXPECT_EQ(message(folder.path()),
              "Il file «" + in_message(folder.path()) + "» non si può aprire: è una cartella.");

    // The limit itself opens; a byte past it is refused before it is read.
    QFile sample_file(fixture);
    ASSERT_TRUE(sample_file.open(QIODevice::ReadOnly));
    const QByteArray json = sample_file.readAll();
    constexpr auto most = static_cast<qsizetype>(vultero::presentation::document_max_bytes);
    // JSON allows white space after its last bracket, so the spaces bring the file to an exact
    // size without changing the document it holds.
    const QString largest = file_of("grande.vultero2", json + QByteArray(most - json.size(), ' '));
    EXPECT_EQ(message(largest), "opened");
    // One space more gives 4,194,305 bytes against the 4,194,304 allowed. The JSON in it is still
    // good, so size is the sole ground for refusing it.
    const QString larger = file_of("troppo.vultero2", json + QByteArray(most - json.size() + 1, ' '));
    EXPECT_EQ(message(larger),
              "Il file «" + in_message(larger) +
                  "» non si può aprire: ha 4.194.305 byte, più dei 4.194.304 che un documento di "
                  "Vultero2 può avere.");
#ifdef __linux__
    // A file that opens and then cannot be read: this process's own memory,
    // where nothing is mapped at its start.
    EXPECT_EQ(message("/proc/self/mem"),
              "Il file «/proc/self/mem» non si può aprire: il disco non ha risposto alla lettura (errore di "
              "ingresso/uscita).");
#endif
}

namespace {

using vultero::presentation::document_max_bytes;

std::string in_message(const QString& path) { return QDir::toNativeSeparators(path).toStdString(); }

std::string open_message(const QString& path) {
    const auto opened = vultero::ui::read_document_file(path);
    return std::holds_alternative<vultero::presentation::OpenFailure>(opened)
               ? vultero::presentation::open_failed(std::get<vultero::presentation::OpenFailure>(opened))
               : std::string("opened");
}

// As in open_message, a plain word stands for success: "saved" when write_document_file gives back
// no failure, and otherwise the sentence the window would show.
std::string save_message(const QString& path, const JobDocument& document) {
    const auto failure = vultero::ui::write_document_file(path, document);
    return failure ? vultero::presentation::save_failed(*failure) : std::string("saved");
}

QByteArray content_of(const QString& path) {
    QFile file(path);
    // "(none)" tells a file that is missing or cannot be opened from one that is there but empty,
    // which gives an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

JobDocument with_users(std::size_t users) {
    JobDocument document = vultero::presentation::new_document();
    document.rule = vultero::presentation::SharingRule::Millesimi;
    // Names run U0, U1 and so on, so a user's share of the JSON grows slowly with the number of
    // digits. This is why document_of measures the result instead of multiplying.
    for (std::size_t n = 0; n < users; ++n)
        document.users.push_back(UserRow{"U" + std::to_string(n), "1,60", "11,5", {}, "20"});
    return document;
}

// The sample's fields and as many users of short names as fit in `bytes`,
// the first one's name longer to make up the rest exactly.
JobDocument document_of(qsizetype bytes) {
    // Finding the size writes JSON of several megabytes more than once, and the cases at the limit
    // and a byte past it ask for the same sizes again. Results are kept by size and given out as
    // copies.
    static std::map<qsizetype, JobDocument> made;
    if (const auto at = made.find(bytes); at != made.end()) return at->second;
    // No user takes fewer than 60 bytes, nor more than 100.
    auto users = static_cast<std::size_t>(bytes / 100);
    JobDocument document = with_users(users);
    // The rest is what is still missing to reach the size, negative when the document is too
    // large; the loop ends with 0 to 999 bytes to fill. With 2,500 missing it adds 25 users, which
    // take at most 2,500, so adding does not overshoot. With 130 too many it takes away 1 + 130 /
    // 60 = 3 users, at least 180 bytes, so one step is enough to get below the size.
    for (qsizetype rest = bytes - vultero::ui::document_json(document).size(); rest < 0 || rest >= 1000;
         rest = bytes - vultero::ui::document_json(document).size()) {
        users = rest < 0 ? users - 1 - static_cast<std::size_t>(-rest / 60)
                         : users + static_cast<std::size_t>(rest / 100);
        document = with_users(users);
    }
    // An "x" takes one byte in JSON and needs no escape, so the size comes out exact. As fewer
    // than 1,000 are added, the name stays under the 2,000 characters a cell may hold and the
    // document can be opened again. The size asked for must leave room for at least one user,
    // whose name this is.
    document.users[0].name +=
        std::string(static_cast<std::size_t>(bytes - vultero::ui::document_json(document).size()), 'x');
    return made[bytes] = document;
}

// A count as the messages write it, "53.000".
std::string dotted(std::size_t count) {
    std::string digits = std::to_string(count);
    // Works from the right, so a dot put in does not move the places still to come: 1000000
    // becomes 1000.000 and then 1.000.000. The index is signed because it starts below zero for
    // one or two digits and must end the loop, not wrap round; three digits start at 0 and get no
    // dot in front.
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, ".");
    return digits;
}

// The entries of `folder`, hidden ones and links too, by name: "a | b".
std::string listing(const QString& folder) {
    // QDir::System is what brings in pipes, sockets and links that lead nowhere. Without it the
    // tests below could miss an entry that a save had added or removed.
    return QDir(folder)
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)
        .join(" | ")
        .toStdString();
}

}  // namespace

// "Salva" writes only what "Apri" opens: a document at the limit saves and
// opens again; a byte past it is refused before anything is written, and a
// file already there keeps its content.
struct LimitCase {
    const char* name;
    qsizetype past;  // bytes past the limit; the limit itself for 0
    // Whether a small document is already saved under the name, so that overwriting is tested as
    // well as creating.
    bool existing;
    std::size_t users;  // this many users, whatever their size, when not 0
    friend void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }
};

class SavingLimit : public testing::TestWithParam<LimitCase> {};

TEST_P(SavingLimit, SavesOnlyWhatOpens) {
    const LimitCase& c = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("grande.vultero2");
    // What the existing file should hold, taken before the large document is made: a refused save
    // has to leave exactly these bytes.
    const QByteArray old = vultero::ui::document_json(sample());
    if (c.existing) {
        ASSERT_FALSE(vultero::ui::write_document_file(path, sample()));
    }
    const auto most = static_cast<qsizetype>(document_max_bytes);
    const JobDocument document = c.users ? with_users(c.users) : document_of(most + c.past);
    // Checks that document_of hit the size exactly, since being off by one byte would test the
    // wrong side of the limit. It is skipped for a case given by its count of users, whose JSON
    // would be very large and is not needed.
    if (!c.users) {
        ASSERT_EQ(vultero::ui::document_json(document).size(), most + c.past);
    }
    const std::string said = save_message(path, document);
    if (c.past <= 0) {
        EXPECT_EQ(said, "saved");
        // The size on the disk equals the limit, so what was written is the JSON that was
        // measured, with nothing added such as a last line end.
        EXPECT_EQ(QFileInfo(path).size(), most);
        const auto opened = vultero::ui::read_document_file(path);
        ASSERT_TRUE(std::holds_alternative<JobDocument>(opened)) << open_message(path);
        EXPECT_EQ(std::get<JobDocument>(opened), document);
        // The rest of the test is about a refusal.
        return;
    }
    EXPECT_EQ(said,
              "Il file «" + in_message(path) +
                  "» non è stato salvato: il documento sarebbe troppo grande per essere aperto di nuovo: "
                  "con " +
                  dotted(document.users.size()) +
                  " utenti supererebbe i 4.194.304 byte (4 MB) che un documento di Vultero2 può avere.");
    // The old content must be there byte for byte, or no file at all if there was none: a refusal
    // may not leave an empty or partly written file under the name.
    EXPECT_EQ(content_of(path), c.existing ? old : QByteArray("(none)"));
    // Looks at the whole folder, so a temporary file left beside the document would fail the case
    // too.
    EXPECT_EQ(listing(folder.path()), c.existing ? "grande.vultero2" : "");
}

INSTANTIATE_TEST_SUITE_P(Edge, SavingLimit,
                         testing::Values(LimitCase{"at_the_limit", 0, false, 0},
                                         LimitCase{"at_the_limit_over_a_file", 0, true, 0},
                                         LimitCase{"a_byte_past", 1, false, 0},
                                         LimitCase{"a_byte_past_over_a_file", 1, true, 0},
                                         // Refused by their count alone, before their JSON is made.
                                         LimitCase{"a_million_users", 1, true, 1'000'000}),
                         [](const testing::TestParamInfo<LimitCase>& info) { return info.param.name; });

#ifdef __linux__
namespace {

// What the tests put at a name: nothing else of a folder's is touched.
enum class Put { Fifo, Socket, Folder, LinkToDocument, DanglingLink, LinkToFifo };

// Makes `kind` at `path`; `target` is where a link points.
bool put(Put kind, const QString& path, const QString& target) {
    // The system calls below take bytes, so the name is encoded as Qt encodes file names itself;
    // otherwise the calls and Qt could mean different files for a name with accents.
    const QByteArray name = QFile::encodeName(path);
    switch (kind) {
    case Put::Fifo: return mkfifo(name.constData(), 0600) == 0;
    case Put::Socket: {
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The name must fit in sun_path with a zero after it, hence >= and not >. The structure
        // was filled with zeros, so the copy below needs no terminator of its own. A temporary
        // folder with a very long path makes this return false, and the test stops at its
        // ASSERT_TRUE.
        if (fd < 0 || static_cast<std::size_t>(name.size()) >= sizeof address.sun_path) return false;
        std::copy(name.begin(), name.end(), address.sun_path);
        const bool bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        // bind() has made the entry in the folder, and closing the descriptor does not remove it,
        // so the name stays as a socket with nobody behind it.
        close(fd);
        return bound;
    }
    case Put::Folder: return QDir().mkdir(path);
    // Makes the pipe at the target first and then falls through to make the link to it.
    case Put::LinkToFifo:
        if (mkfifo(QFile::encodeName(target).constData(), 0600) != 0) return false;
        [[fallthrough]];
    case Put::LinkToDocument:
    // symlink() does not look at its target, so one call serves both kinds. For LinkToDocument the
    // caller has to write the document itself, before or after; otherwise the link dangles.
    case Put::DanglingLink: return symlink(QFile::encodeName(target).constData(), name.constData()) == 0;
    }
    // Each kind returns above; this gives the function a value on the path the compiler still sees
    // after the switch.
    return false;
}

}  // namespace

// Only a regular file is read: a pipe would hold the window until some
// other program wrote to it, a device may never end. Each is refused at
// once, by name.
struct SpecialCase {
    const char* name;
    std::optional<Put> kind;  // none: `device`, a file of the system's
    const char* device;
    friend void PrintTo(const SpecialCase& c, std::ostream* os) { *os << c.name; }
};

class SpecialFile : public testing::TestWithParam<SpecialCase> {};

TEST_P(SpecialFile, IsNotOpened) {
    const SpecialCase& c = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QString path = QString::fromUtf8(c.device);
    if (c.kind) {
        path = folder.filePath("x.vultero2");
        // The last argument matters for the link alone: the pipe it leads to lies in the same
        // folder, and the other kinds do not use it.
        ASSERT_TRUE(put(*c.kind, path, folder.filePath("pipe")));
    }
    // For a link the message names the link, the path that was asked for, and not the pipe behind
    // it. Should the reader open a pipe before checking its kind, this call would wait for a
    // writer and the test would hang rather than fail.
    EXPECT_EQ(open_message(path), "Il file «" + in_message(path) +
                                      "» non si può aprire: non è un file ordinario, ma una pipe, un "
                                      "dispositivo o un socket.");
}

// /dev/null would end at once and /dev/zero never, yet both get the same message: the kind of the
// file decides, before any content is read.
INSTANTIATE_TEST_SUITE_P(Kinds, SpecialFile,
                         testing::Values(SpecialCase{"fifo", Put::Fifo, ""},
                                         SpecialCase{"link_to_a_fifo", Put::LinkToFifo, ""},
                                         SpecialCase{"socket", Put::Socket, ""},
                                         SpecialCase{"dev_zero", std::nullopt, "/dev/zero"},
                                         SpecialCase{"dev_null", std::nullopt, "/dev/null"}),
                         [](const testing::TestParamInfo<SpecialCase>& info) { return info.param.name; });

// A save never writes through a link (QSaveFile would: a dangling link's
// target made, an existing one overwritten) nor into a pipe, a socket or a
// folder: it is refused by name, and nothing anywhere changes.
struct RefusedSaveCase {
    const char* name;
    Put kind;
    std::string why;
    friend void PrintTo(const RefusedSaveCase& c, std::ostream* os) { *os << c.name; }
};

class RefusedSave : public testing::TestWithParam<RefusedSaveCase> {};

TEST_P(RefusedSave, WritesNothing) {
    const RefusedSaveCase& c = GetParam();
    // The link and its target lie in separate folders, so a write that followed the link would
    // show in the second listing and one that stayed beside the name in the first.
    QTemporaryDir folder, elsewhere;
    ASSERT_TRUE(folder.isValid() && elsewhere.isValid());
    const QString target = elsewhere.filePath(c.kind == Put::LinkToFifo ? "pipe" : "vero.vultero2");
    const QByteArray old = vultero::ui::document_json(sample());
    // Only this kind has a target with content to lose. For the dangling link the target must not
    // exist, since its being created is what the second listing would reveal.
    if (c.kind == Put::LinkToDocument) {
        ASSERT_FALSE(vultero::ui::write_document_file(target, sample()));
    }
    const QString path = folder.filePath("x.vultero2");
    ASSERT_TRUE(put(c.kind, path, target));
    // Taken after the entry is made and before the save, so any difference later comes from the
    // save.
    const std::string here = listing(folder.path()), there = listing(elsewhere.path());
    EXPECT_EQ(save_message(path, vultero::presentation::new_document()),
              "Il file «" + in_message(path) + "» non è stato salvato: " + c.why + ".");
    EXPECT_EQ(listing(folder.path()), here);
    EXPECT_EQ(listing(elsewhere.path()), there);
    if (c.kind == Put::LinkToDocument) {
        EXPECT_EQ(content_of(target), old);
    }
    // The listings hold names alone: a link replaced by a regular file of the same name would look
    // unchanged in them. This checks that the name is still a link where it was one, and has not
    // become one elsewhere.
    EXPECT_EQ(QFileInfo(path).isSymLink(),
              c.kind == Put::DanglingLink || c.kind == Put::LinkToDocument || c.kind == Put::LinkToFifo);
}

// Used for every kind of link, the one to a pipe included: for a save the link is the reason,
// whatever it leads to. Opening the same link gives the message about pipes instead, as it judges
// what stands behind it.
const std::string link_why = "con quel nome c'è un collegamento simbolico, che non viene seguito";
const std::string special_why = "non è un file ordinario, ma una pipe, un dispositivo o un socket";

INSTANTIATE_TEST_SUITE_P(Kinds, RefusedSave,
                         testing::Values(RefusedSaveCase{"dangling_link", Put::DanglingLink, link_why},
                                         RefusedSaveCase{"link_to_a_document", Put::LinkToDocument, link_why},
                                         RefusedSaveCase{"link_to_a_fifo", Put::LinkToFifo, link_why},
                                         RefusedSaveCase{"fifo", Put::Fifo, special_why},
                                         RefusedSaveCase{"socket", Put::Socket, special_why},
                                         RefusedSaveCase{"folder", Put::Folder,
                                                         "con quel nome c'è una cartella"}),
                         [](const testing::TestParamInfo<RefusedSaveCase>& info) { return info.param.name; });

// A save killed after QSaveFile linked its temporary file beside the
// document, before it renamed it over it, leaves that file: the document's
// name, a dot and six random letters. The next save of the same document
// takes such files away, and nothing else.
TEST(DocumentSaving, TakesAwayWhatAnInterruptedSaveOfItLeft) {
    QTemporaryDir folder, elsewhere;
    ASSERT_TRUE(folder.isValid() && elsewhere.isValid());
    const QByteArray document = vultero::ui::document_json(sample());
    const auto file = [&](const QString& name, const QByteArray& bytes) {
        QFile out(folder.filePath(name));
        // An assertion that fails in here leaves the lambda and not the test, which then goes on
        // to the comparison of the listing and fails there.
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_EQ(out.write(bytes), bytes.size());
    };
    file("prova.vultero2.kQzRtW", document);
    // toJson() without an argument indents, so this holds the document in another layout than the
    // one the program writes now. It must be taken away as well: being a document counts, not
    // matching the current bytes.
    file("prova.vultero2.ZZzzZZ", QJsonDocument(sample_json()).toJson());  // an older, indented one
    // Left alone: another file's, words a user may have added, other
    // lengths, what is no document, links, folders and pipes.
    file("altro.vultero2.kQzRtW", document);
    // Six letters after the dot, like the next line and "Vecchi", but cased as a person writes a
    // word: all small, all capitals, or one capital in front. "kQzRtW" and "ZZzzZZ" mix the two
    // otherwise and are taken.
    file("prova.vultero2.backup", document);
    file("prova.vultero2.BACKUP", document);
    file("prova.vultero2.Copia1", document);
    file("prova.vultero2.Vecchi", document);
    // Five letters here and seven on the next line, around the six of a temporary name; "aBcDe1"
    // has the length but ends in a digit.
    file("prova.vultero2.aBcDe", document);
    file("prova.vultero2.aBcDeFg", document);
    file("prova.vultero2.aBcDe1", document);
    // The name fits entirely, so the content alone keeps this file: it is a letter and not a
    // document.
    file("prova.vultero2.xYzWvU", "Gentile amministratore,\n");
    // No dot before the letters, so the name belongs to a different file.
    file("prova.vultero2kQzRtW", document);
    const QString target = elsewhere.filePath("vero.vultero2");
    ASSERT_FALSE(vultero::ui::write_document_file(target, sample()));
    // Name and content both fit, seen through the link, so what keeps it is being a link. The
    // target lies in another folder, where its content is checked at the end.
    ASSERT_TRUE(put(Put::LinkToDocument, folder.filePath("prova.vultero2.pLmNoQ"), target));
    ASSERT_TRUE(put(Put::Folder, folder.filePath("prova.vultero2.zXcVbN"), {}));
    // Looking into this one for a document would wait for a writer, so its kind has to be checked
    // before its content.
    ASSERT_TRUE(put(Put::Fifo, folder.filePath("prova.vultero2.fIfOxY"), {}));
    EXPECT_EQ(save_message(folder.filePath("prova.vultero2"), sample()), "saved");
    // Missing from the list are the two leftovers ending in kQzRtW and ZZzzZZ, while
    // altro.vultero2.kQzRtW is still there. The sort puts capitals before small letters, which is
    // why BACKUP, Copia1 and Vecchi come before aBcDe.
    EXPECT_EQ(
        listing(folder.path()),
        "altro.vultero2.kQzRtW | prova.vultero2 | prova.vultero2.BACKUP | prova.vultero2.Copia1 | "
        "prova.vultero2.Vecchi | prova.vultero2.aBcDe | prova.vultero2.aBcDe1 | prova.vultero2.aBcDeFg | "
        "prova.vultero2.backup | prova.vultero2.fIfOxY | prova.vultero2.pLmNoQ | prova.vultero2.xYzWvU | "
        "prova.vultero2.zXcVbN | prova.vultero2kQzRtW");
    // The link above is still listed, and this shows that nothing was written or emptied through
    // it.
    EXPECT_EQ(content_of(target), document);
}
#endif
