#include "job_document.hpp"

#include "file_names.hpp"
#include "form_layout.hpp"
#include "pasted_table.hpp"

namespace vultero::presentation {

// A user's every entry counts, the account's included.
bool JobDocument::operator==(const JobDocument& other) const {
    return fields == other.fields && heading == other.heading && rule == other.rule && users == other.users &&
           account == other.account;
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
    // A name that will sit in a folder's listing and a window's title; a
    // longer building's name is cut, far below any system's limit.
    return file_name(joined, {.extension = document_suffix, .empty_name = untitled, .most_chars = 100});
}

}  // namespace vultero::presentation
