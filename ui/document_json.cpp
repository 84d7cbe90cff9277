#include "document_json.hpp"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QLocale>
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

// Past this a double no longer holds every whole number.
constexpr double largest_whole = 9007199254740992.0;  // 2^53

bool whole(const QJsonValue& value) {
    const double v = value.toDouble();
    return value.isDouble() && std::trunc(v) == v && std::abs(v) <= largest_whole;
}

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
        if (figure && at != from.constEnd() && at->isDouble()) {
            problem = presentation::FigureAsNumber{
                where, QByteArray::number(at->toDouble(), 'g', QLocale::FloatingPointShortest).toStdString()};
            return {};
        }
        return held(entry(from, name, where, JsonKind::Text).toString(), where, holder);
    }

    std::string held(const QString& text, const DocumentEntry& where, Holder holder) {
        if (problem) return {};
        std::string utf8 = text.toStdString();
        const std::size_t chars =
            holder == Holder::Cell ? presentation::char_count(utf8) : static_cast<std::size_t>(text.size());
        const std::size_t most = holder == Holder::Field
                                     ? static_cast<std::size_t>(presentation::field_max_length)
                                     : presentation::max_cell_chars;
        if (chars > most) {
            problem = presentation::TextTooLong{where, chars, most};
            return {};
        }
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
        presentation::UserRow row;
        row.name = cell(keys::name, false);
        row.heating_mwh = cell(keys::heating_mwh, true);
        row.hot_water_m3 = cell(keys::hot_water_m3, true);
        row.millesimi = cell(keys::millesimi, true);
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

// Each older layout is brought to the current one a version at a time
// before it is read: upgrades[v - 1] makes version v into v + 1. Version 1
// is the first there is; a version 2 that changes the layout adds its step
// from 1 here (the array's size follows document_version), and the
// version-1 file tests/ui/documents/sample-v1.vultero2 must still open.
using Upgrade = QJsonObject (*)(QJsonObject);
constexpr std::array<Upgrade, presentation::document_version - 1> upgrades{};

QJsonObject upgraded(QJsonObject top, std::int64_t version) {
    for (; version < presentation::document_version; ++version)
        top = upgrades[static_cast<std::size_t>(version - 1)](std::move(top));
    return top;
}

}  // namespace

QByteArray document_json(const presentation::JobDocument& document) {
    QJsonObject fields;
    for (std::size_t i = 0; i < document.fields.size(); ++i)
        fields[key(keys::field_names[i])] = qstr(document.fields[i]);
    const presentation::SplitHeading& heading = document.heading;
    const QJsonObject heading_entries{{key(keys::building), qstr(heading.building)},
                                      {key(keys::address), qstr(heading.address)},
                                      {key(keys::period), qstr(heading.period)},
                                      {key(keys::manager), qstr(heading.manager)}};
    QJsonArray users;
    for (const presentation::UserRow& row : document.users) {
        QJsonObject user{{key(keys::name), qstr(row.name)},
                         {key(keys::heating_mwh), qstr(row.heating_mwh)},
                         {key(keys::hot_water_m3), qstr(row.hot_water_m3)},
                         {key(keys::millesimi), qstr(row.millesimi)}};
        if (!row.unread.empty()) {
            QJsonArray unread;
            for (const std::string& cell : row.unread) unread.append(qstr(cell));
            user[key(keys::unread)] = unread;
        }
        users.append(user);
    }
    const QJsonObject split{{key(keys::heading), heading_entries},
                            {key(keys::rule), key(keys::rules[static_cast<std::size_t>(document.rule)])},
                            {key(keys::users), users}};
    const QJsonObject top{{key(keys::format), key(presentation::document_format)},
                          {key(keys::version), presentation::document_version},
                          {key(keys::fields), fields},
                          {key(keys::split), split}};
    // Compact: indented, a user's entry took twice the bytes, and a split
    // that opens would have been saved too large to open again.
    return QJsonDocument(top).toJson(QJsonDocument::Compact);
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
    const std::string rule_path = path(keys::split, keys::rule);
    const std::string rule = read.text(split, keys::rule, at_top(rule_path), Holder::Cell, false);
    const auto chosen = std::find(keys::rules.begin(), keys::rules.end(), rule);
    if (!read.problem && chosen == keys::rules.end())
        read.problem = presentation::UnknownChoice{at_top(rule_path), rule};
    if (!read.problem) document.rule = static_cast<presentation::SharingRule>(chosen - keys::rules.begin());
    document.users = read_users(read, read.list(split, keys::users, at_top(path(keys::split, keys::users))));
    if (read.problem) return *read.problem;
    return document;
}

}  // namespace vultero::ui
