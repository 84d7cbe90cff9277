#include "document_json.hpp"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QLocale>
#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "field_edit.hpp"
#include "input_checks.hpp"
#include "pasted_table.hpp"
#include "qt_text.hpp"

namespace vultero::ui {
namespace {

namespace keys = presentation::document_keys;
using presentation::DocumentEntry;
using presentation::DocumentProblem;
using presentation::JsonKind;

QString key(std::string_view name) { return qstr(name); }

// A text of the document as it is: QString::fromUtf8 drops a U+FEFF that
// starts it, taking it for a byte order mark.
QString as_typed(std::string_view text) {
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}

// Past this a double no longer holds every whole number.
constexpr double largest_whole = 9007199254740992.0;  // 2^53

bool whole(const QJsonValue& value) {
    const double v = value.toDouble();
    return value.isDouble() && std::trunc(v) == v && std::abs(v) <= largest_whole;
}

// WholeNumber is never returned: a version of 1.5 is reported as a Number where a WholeNumber was
// wanted.
JsonKind kind_of(const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::Bool: return JsonKind::Boolean;
    case QJsonValue::Double: return JsonKind::Number;
    case QJsonValue::String: return JsonKind::Text;
    case QJsonValue::Array: return JsonKind::List;
    case QJsonValue::Object: return JsonKind::Group;
    case QJsonValue::Null:
    case QJsonValue::Undefined: break;
    }
    return JsonKind::Null;
}

bool is(const QJsonValue& value, JsonKind wanted) {
    return wanted == JsonKind::WholeNumber ? whole(value) : kind_of(value) == wanted;
}

// How much of a text a control holds, in its own count: a field and the
// heading's line edits count UTF-16 units, the split's cells characters.
enum class Holder { Field, Heading, Cell };

// Reads the entries of a document, keeping the first problem it meets;
// after one, every entry reads as empty.
class Reader {
public:
    std::optional<DocumentProblem> problem;

    // An absent entry and one written as null are different problems: the first is a MissingEntry,
    // the second fails the type check. The value returned on failure turns into an empty object,
    // list or text in the callers' conversions.
    QJsonValue entry(const QJsonObject& from, std::string_view name, const DocumentEntry& where,
                     JsonKind wanted) {
        if (problem) return {};
        const auto at = from.constFind(key(name));
        if (at == from.constEnd()) {
            problem = presentation::MissingEntry{where};
            return {};
        }
        return checked(*at, where, wanted);
    }

    // Also called directly for list elements, which have no name to look up.
    QJsonValue checked(const QJsonValue& value, const DocumentEntry& where, JsonKind wanted) {
        if (problem) return {};
        if (!is(value, wanted)) {
            problem = presentation::WrongType{where, kind_of(value), wanted};
            return {};
        }
        return value;
    }

    QJsonObject group(const QJsonObject& from, std::string_view name, const DocumentEntry& where) {
        return entry(from, name, where, JsonKind::Group).toObject();
    }

    QJsonArray list(const QJsonObject& from, std::string_view name, const DocumentEntry& where) {
        return entry(from, name, where, JsonKind::List).toArray();
    }

    // A text kept as it is; a figure (`figure`) written as a number is told
    // apart from any other entry of the wrong type.
    std::string text(const QJsonObject& from, std::string_view name, const DocumentEntry& where,
                     Holder holder, bool figure) {
        if (problem) return {};
        const auto at = from.constFind(key(name));
        // This comes before entry(), which would report the number as a plain WrongType. The
        // shortest form that reads back as the same double is quoted, so 12.5 is shown as "12.5".
        if (figure && at != from.constEnd() && at->isDouble()) {
            problem = presentation::FigureAsNumber{
                where, QByteArray::number(at->toDouble(), 'g', QLocale::FloatingPointShortest).toStdString()};
            return {};
        }
        return held(entry(from, name, where, JsonKind::Text).toString(), where, holder);
    }

    // One of `words`, the file's names of an enum's values in its order.
    template <typename Enum, std::size_t N>
    Enum choice(const QJsonObject& from, std::string_view name, const DocumentEntry& where,
                const std::array<std::string_view, N>& words) {
        const std::string word = text(from, name, where, Holder::Cell, false);
        if (problem) return {};
        const auto chosen = std::find(words.begin(), words.end(), word);
        if (chosen == words.end()) {
            problem = presentation::UnknownChoice{where, word, words};
            return {};
        }
        return static_cast<Enum>(chosen - words.begin());
    }

    bool flag(const QJsonObject& from, std::string_view name, const DocumentEntry& where) {
        return entry(from, name, where, JsonKind::Boolean).toBool();
    }

    std::string held(const QString& text, const DocumentEntry& where, Holder holder) {
        if (problem) return {};
        std::string utf8 = text.toStdString();
        // A character outside the basic plane, such as an emoji, is two units in text.size().
        // Headings share the cells' limit but are counted in those units.
        const std::size_t chars =
            holder == Holder::Cell ? presentation::char_count(utf8) : static_cast<std::size_t>(text.size());
        const std::size_t most = holder == Holder::Field
                                     ? static_cast<std::size_t>(presentation::field_max_length)
                                     : presentation::max_cell_chars;
        if (chars > most) {
            problem = presentation::TextTooLong{where, chars, most};
            return {};
        }
        // Only a field is tested for control characters, and the first one found is reported by
        // its code.
        if (holder == Holder::Field) {
            const auto control = std::find_if(text.begin(), text.end(), is_control);
            if (control != text.end()) {
                problem = presentation::ControlCharacter{where, control->unicode()};
                return {};
            }
        }
        return utf8;
    }
};

DocumentEntry at_top(std::string_view path) { return {std::string(path)}; }

std::string path(std::string_view a, std::string_view b) { return std::string(a) + "." + std::string(b); }

std::vector<presentation::UserRow> read_users(Reader& read, const QJsonArray& users) {
    std::vector<presentation::UserRow> rows;
    rows.reserve(static_cast<std::size_t>(users.size()));
    for (qsizetype i = 0; i < users.size() && !read.problem; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const QJsonObject user = read.checked(users[i], {{}, {}, at}, JsonKind::Group).toObject();
        const auto cell = [&](std::string_view name, bool figure) {
            return read.text(user, name, {std::string(name), {}, at}, Holder::Cell, figure);
        };
        // The account's entries are written only when not empty or false.
        const auto cell_if_there = [&](std::string_view name) {
            return user.contains(key(name)) ? cell(name, true) : std::string();
        };
        const auto flag_if_there = [&](std::string_view name) {
            return user.contains(key(name)) && read.flag(user, name, {std::string(name), {}, at});
        };
        presentation::UserRow row;
        // The typed columns, each under its key of the column table.
        for (const presentation::SplitColumnEntry& column : presentation::split_column_table()) {
            if (column.document_key.empty()) continue;
            if (column.mark) row.*column.mark = flag_if_there(column.document_key);
            else
                row.*column.typed =
                    column.kept_when_empty
                        ? cell(column.document_key, column.kind == presentation::ColumnKind::Figure)
                        : cell_if_there(column.document_key);
        }
        row.heating_estimated = flag_if_there(keys::heating_estimated);
        row.hot_water_estimated = flag_if_there(keys::hot_water_estimated);
        // Cells a paste brought past the table's columns: kept, as the row
        // has no costs until they are mended.
        if (user.contains(key(keys::unread))) {
            const DocumentEntry where{std::string(keys::unread), {}, at};
            for (const QJsonValue cell : read.list(user, keys::unread, where))
                row.unread.push_back(
                    read.held(read.checked(cell, where, JsonKind::Text).toString(), where, Holder::Cell));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

presentation::AccountSettings read_account(Reader& read, const QJsonObject& account, const std::string& at) {
    const auto where = [&](std::string_view name) { return at_top(path(at, name)); };
    presentation::AccountSettings settings;
    settings.sharing = read.choice<presentation::HeatingSharing>(account, keys::sharing, where(keys::sharing),
                                                                 keys::sharings);
    settings.fixed_heating_percent = read.text(account, keys::fixed_heating_percent,
                                               where(keys::fixed_heating_percent), Holder::Cell, true);
    settings.fixed_hot_water_percent = read.text(account, keys::fixed_hot_water_percent,
                                                 where(keys::fixed_hot_water_percent), Holder::Cell, true);
    settings.heating_unit = read.choice<presentation::ReadingUnit>(
        account, keys::heating_unit, where(keys::heating_unit), keys::reading_units);
    settings.maintenance = read.choice<presentation::Criterion>(account, keys::maintenance,
                                                                where(keys::maintenance), keys::criteria);
    const QJsonArray items = read.list(account, keys::items, where(keys::items));
    for (qsizetype i = 0; i < items.size() && !read.problem; ++i) {
        const auto n = static_cast<std::size_t>(i);
        const QJsonObject item = read.checked(items[i], {{}, {}, {}, n}, JsonKind::Group).toObject();
        const auto in_item = [&](std::string_view name) {
            return DocumentEntry{std::string(name), {}, {}, n};
        };
        presentation::CostItem cost;
        cost.name = read.text(item, keys::name, in_item(keys::name), Holder::Cell, false);
        cost.amount = read.text(item, keys::amount, in_item(keys::amount), Holder::Cell, true);
        cost.criterion = read.choice<presentation::Criterion>(item, keys::criterion, in_item(keys::criterion),
                                                              keys::criteria);
        settings.items.push_back(std::move(cost));
    }
    settings.with_advances = read.flag(account, keys::with_advances, where(keys::with_advances));
    return settings;
}

template <std::size_t N, typename Enum>
QString word(const std::array<std::string_view, N>& words, Enum value) {
    return key(words[static_cast<std::size_t>(value)]);
}

QJsonObject account_json(const presentation::AccountSettings& settings) {
    QJsonArray items;
    for (const presentation::CostItem& item : settings.items)
        items.append(QJsonObject{{key(keys::name), as_typed(item.name)},
                                 {key(keys::amount), as_typed(item.amount)},
                                 {key(keys::criterion), word(keys::criteria, item.criterion)}});
    return {{key(keys::sharing), word(keys::sharings, settings.sharing)},
            {key(keys::fixed_heating_percent), as_typed(settings.fixed_heating_percent)},
            {key(keys::fixed_hot_water_percent), as_typed(settings.fixed_hot_water_percent)},
            {key(keys::heating_unit), word(keys::reading_units, settings.heating_unit)},
            {key(keys::maintenance), word(keys::criteria, settings.maintenance)},
            {key(keys::items), items},
            {key(keys::with_advances), settings.with_advances}};
}

// Version 2 adds the season's account. A version-1 job shared the heating at
// the calculation's price and had no other items, and none of its users had
// left the plant or an estimated reading: its account says so. The users'
// entries of the names version 2 reads were left aside by version 1, and
// still are. What is no group here, the reader refuses as before.
QJsonObject with_account(QJsonObject top) {
    const auto split_at = top.find(key(keys::split));
    if (split_at == top.end() || !split_at->isObject()) return top;
    QJsonObject split = split_at->toObject();
    if (const auto users_at = split.find(key(keys::users)); users_at != split.end() && users_at->isArray()) {
        QJsonArray users = users_at->toArray();
        for (QJsonValueRef user : users) {
            if (!user.isObject()) continue;
            QJsonObject entries = user.toObject();
            for (const std::string_view name : {keys::property_millesimi, keys::advances, keys::detached,
                                                keys::heating_estimated, keys::hot_water_estimated})
                entries.remove(key(name));
            user = entries;
        }
        *users_at = users;
    }
    // Written out rather than made from AccountSettings{}: the step gives
    // version 2's meaning whatever later versions make the default.
    split[key(keys::account)] = QJsonObject{{key(keys::sharing), "al_prezzo"},
                                            {key(keys::fixed_heating_percent), ""},
                                            {key(keys::fixed_hot_water_percent), "0"},
                                            {key(keys::heating_unit), "mwh"},
                                            {key(keys::maintenance), "millesimi_riscaldamento"},
                                            {key(keys::items), QJsonArray{}},
                                            {key(keys::with_advances), false}};
    *split_at = split;
    return top;
}

// Each older layout is brought to the current one a version at a time
// before it is read: upgrades[v - 1] makes version v into v + 1 (the
// array's size follows document_version). Every version's sample in
// tests/ui/documents must still open.
using Upgrade = QJsonObject (*)(QJsonObject);
constexpr std::array<Upgrade, presentation::document_version - 1> upgrades{with_account};

// The version must be from 1 to document_version, which document_from_json() checks first; a 0
// would index far outside the array. A current document passes through unchanged.
QJsonObject upgraded(QJsonObject top, std::int64_t version) {
    for (; version < presentation::document_version; ++version)
        top = upgrades[static_cast<std::size_t>(version - 1)](std::move(top));
    return top;
}

}  // namespace

QByteArray document_json(const presentation::JobDocument& document) {
    QJsonObject fields;
    for (std::size_t i = 0; i < document.fields.size(); ++i)
        fields[key(keys::field_names[i])] = as_typed(document.fields[i]);
    const presentation::SplitHeading& heading = document.heading;
    const QJsonObject heading_entries{{key(keys::building), as_typed(heading.building)},
                                      {key(keys::address), as_typed(heading.address)},
                                      {key(keys::period), as_typed(heading.period)},
                                      {key(keys::manager), as_typed(heading.manager)}};
    QJsonArray users;
    for (const presentation::UserRow& row : document.users) {
        QJsonObject user;
        for (const presentation::SplitColumnEntry& column : presentation::split_column_table()) {
            if (column.document_key.empty()) continue;
            if (column.mark) {
                if (row.*column.mark) user[key(column.document_key)] = true;
            } else if (column.kept_when_empty || !(row.*column.typed).empty()) {
                user[key(column.document_key)] = as_typed(row.*column.typed);
            }
        }
        for (const auto& [name, set] : {std::pair{keys::heating_estimated, row.heating_estimated},
                                        std::pair{keys::hot_water_estimated, row.hot_water_estimated}})
            if (set) user[key(name)] = true;
        if (!row.unread.empty()) {
            QJsonArray unread;
            for (const std::string& cell : row.unread) unread.append(as_typed(cell));
            user[key(keys::unread)] = unread;
        }
        users.append(user);
    }
    const QJsonObject split{{key(keys::heading), heading_entries},
                            {key(keys::rule), key(keys::rules[static_cast<std::size_t>(document.rule)])},
                            {key(keys::users), users},
                            {key(keys::account), account_json(document.account)}};
    const QJsonObject top{{key(keys::format), key(presentation::document_format)},
                          {key(keys::version), presentation::document_version},
                          {key(keys::fields), fields},
                          {key(keys::split), split}};
    // Compact: indented, a user's entry took twice the bytes, and a split
    // that opens would have been saved too large to open again.
    QByteArray json = QJsonDocument(top).toJson(QJsonDocument::Compact);
    // Qt's reader drops a U+FEFF that starts a text, but keeps its escape:
    // written raw, "\uFEFFRossi" would open as "Rossi". Only the texts hold
    // anything past ASCII, so these bytes are always that character of one.
    return json.replace("\xEF\xBB\xBF", "\\ufeff");
}

std::variant<presentation::JobDocument, DocumentProblem> document_from_json(const QByteArray& json) {
    // A text editor on Windows may start the file with a byte order mark.
    const QByteArray bom("\xEF\xBB\xBF");
    QJsonParseError error{};
    const QJsonDocument parsed = QJsonDocument::fromJson(json.startsWith(bom) ? json.mid(3) : json, &error);
    if (error.error != QJsonParseError::NoError || !parsed.isObject()) return presentation::NotADocument{};
    QJsonObject top = parsed.object();
    if (top.value(key(keys::format)) != QJsonValue(key(presentation::document_format)))
        return presentation::NotADocument{};

    Reader read;
    const QJsonValue version_entry =
        read.entry(top, keys::version, at_top(keys::version), JsonKind::WholeNumber);
    if (read.problem) return *read.problem;
    const auto version = static_cast<std::int64_t>(version_entry.toDouble());
    if (version > presentation::document_version) return presentation::NewerVersion{version};
    if (version < 1) return presentation::UnknownVersion{version};
    top = upgraded(std::move(top), version);

    presentation::JobDocument document;
    const QJsonObject fields = read.group(top, keys::fields, at_top(keys::fields));
    for (std::size_t i = 0; i < document.fields.size(); ++i) {
        const std::string_view name = keys::field_names[i];
        document.fields[i] = read.text(fields, name, {path(keys::fields, name), static_cast<InputField>(i)},
                                       Holder::Field, true);
    }
    const QJsonObject split = read.group(top, keys::split, at_top(keys::split));
    const std::string heading_path = path(keys::split, keys::heading);
    const QJsonObject heading = read.group(split, keys::heading, at_top(heading_path));
    const auto heading_part = [&](std::string_view name) {
        return read.text(heading, name, at_top(path(heading_path, name)), Holder::Heading, false);
    };
    document.heading = {heading_part(keys::building), heading_part(keys::address), heading_part(keys::period),
                        heading_part(keys::manager)};
    document.rule = read.choice<presentation::SharingRule>(
        split, keys::rule, at_top(path(keys::split, keys::rule)), keys::rules);
    document.users = read_users(read, read.list(split, keys::users, at_top(path(keys::split, keys::users))));
    const std::string account_path = path(keys::split, keys::account);
    document.account =
        read_account(read, read.group(split, keys::account, at_top(account_path)), account_path);
    if (read.problem) return *read.problem;
    return document;
}

}  // namespace vultero::ui
