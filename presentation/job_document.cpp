#include "job_document.hpp"

#include <algorithm>
#include <cctype>

#include "form_layout.hpp"
#include "pasted_table.hpp"

namespace vultero::presentation {
namespace {

bool same_user(const UserRow& a, const UserRow& b) {
    return a.name == b.name && a.heating_mwh == b.heating_mwh && a.hot_water_m3 == b.hot_water_m3 &&
           a.millesimi == b.millesimi && a.unread == b.unread;
}

// Characters Windows refuses in a file name, and "/", which Linux refuses too.
bool refused_in_file_name(char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F ||
           std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos;
}

// Names Windows keeps for its devices, with any extension: "CON.vultero2"
// cannot be made.
bool device_name(std::string_view name) {
    std::string upper;
    for (const char c : name) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const std::string_view device : {"CON", "PRN", "AUX", "NUL"})
        if (upper == device) return true;
    return upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) && upper[3] >= '1' &&
           upper[3] <= '9';
}

// The first `most` characters of UTF-8 `text`, never cut inside one.
std::string first_chars(const std::string& text, std::size_t most) {
    std::size_t at = 0;
    for (std::size_t count = 0; at < text.size() && count < most; ++count) {
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    }
    return text.substr(0, at);
}

}  // namespace

bool JobDocument::operator==(const JobDocument& other) const {
    return fields == other.fields && heading == other.heading && rule == other.rule &&
           std::equal(users.begin(), users.end(), other.users.begin(), other.users.end(), same_user);
}

JobDocument new_document() {
    JobDocument document;
    for (const ControlSpec& row : controls())
        if (const InputField* field = row.id.field())
            document.fields[static_cast<std::size_t>(*field)] = std::string(row.text);
    return document;
}

std::string document_file_name(const SplitHeading& heading, std::string_view untitled) {
    std::string joined = heading.building;
    if (!heading.period.empty()) joined += (joined.empty() ? "" : " ") + heading.period;
    std::string name;
    for (const char c : joined) {
        const char kept = refused_in_file_name(c) ? '-' : c;
        if (kept == ' ' && (name.empty() || name.back() == ' ')) continue;  // blanks made one
        name += kept;
    }
    // A name that will sit in a folder's listing and a window's title; a
    // longer building's name is cut, far below any system's limit.
    constexpr std::size_t most = 100;
    if (char_count(name) > most) name = first_chars(name, most);
    // Windows drops dots and blanks at a name's end, and a leading dot hides
    // the file on Linux.
    const auto dot_or_blank = [](char c) { return c == '.' || c == ' '; };
    while (!name.empty() && dot_or_blank(name.back())) name.pop_back();
    name.erase(0, std::find_if_not(name.begin(), name.end(), dot_or_blank) - name.begin());
    if (name.empty()) name = untitled;
    if (device_name(name)) name += '_';
    return name + "." + std::string(document_suffix);
}

}  // namespace vultero::presentation
