#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include "messages.hpp"
#include "statement.hpp"

class QPagedPaintDevice;
class QPainter;

namespace vultero::ui {

// Draws a statement with `painter`, open on its first page; `next_page`
// opens it on a new page of the same size, or returns false. A4 portrait
// unless the device says otherwise, in black and grey so that it reads the
// same printed in black and white. Every text is drawn whole: the numbers'
// column is as wide as the longest, a number too long for any column has
// lines of its own below its caption, and what does not fit on the page goes
// on to the next; a calculation's figures take one page. False when a page
// could not be opened.
bool paint_statement(const presentation::Statement& statement, QPainter& painter,
                     const std::function<bool()>& next_page);

// Told as each page begins, with the statements finished and their number;
// false stops the work there.
using Progress = std::function<bool(int done, int total)>;

// How painting statements ended.
enum class Painted { Whole, Cancelled, Failed };

// Statements one after the other on `device` (a PDF writer or a printer),
// each from a new page, until `progress` says stop. Failed when the device
// cannot be painted on.
Painted paint_statements(const std::vector<presentation::Statement>& statements, QPagedPaintDevice& device,
                         const Progress& progress = {});

// How a save ended: the file written whole, the work cancelled (nothing
// written), or a failure naming the file and why.
struct Saved {};
struct Cancelled {};
using SaveOutcome = std::variant<Saved, Cancelled, presentation::SaveFailure>;

// Writes statements one after the other as a PDF file at `path`, whole or
// not at all: an existing file keeps its content unless the new one is
// complete. Nothing is written where refusal_at() finds something in the
// way. A failure's reason comes from what the file system then says of the
// file and its folder.
SaveOutcome save_statements_pdf(const std::vector<presentation::Statement>& statements, const QString& path,
                                const Progress& progress = {});

// Why nothing may be written at `path`, where something is in the way: a
// symbolic link, even one that points nowhere (a file written there would
// land where it points), a folder, anything else that is not a plain file
// (a FIFO, a device), or a file marked read-only. None where nothing is
// there or a plain file may be replaced.
std::optional<presentation::SaveReason> refusal_at(const QString& path);

// Whether the page's type can be drawn: the fonts it is written in, or any
// Qt falls back on, have the digits and letters. Without any font Qt draws a
// box for every character.
bool page_fonts_usable();

}  // namespace vultero::ui
