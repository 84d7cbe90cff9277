#pragma once

#include <QByteArray>
#include <variant>

#include "job_document.hpp"

namespace vultero::ui {

// The document as the file holds it: compact JSON, through Qt's
// QJsonDocument, laid out as docs/document-format.md says; a U+FEFF in a
// text as its escape, which Qt's reader keeps.
QByteArray document_json(const presentation::JobDocument& document);

// The document that `json` holds, checked whole: the first entry that is
// missing, of the wrong type or not what the window can hold as it is,
// names what is wrong instead. A text that is no number is a figure like any
// other: the calculation or the split then says so, as for a typed one.
std::variant<presentation::JobDocument, presentation::DocumentProblem> document_from_json(
    const QByteArray& json);

}  // namespace vultero::ui
