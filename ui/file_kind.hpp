#pragma once

#include <QString>

namespace vultero::ui {

// What stands at `path` itself, a link not followed: nothing, a regular
// file, a folder, a link (a junction on Windows), or anything else (a pipe,
// a device, a socket).
enum class FileKind { None, Regular, Folder, Link, Special };
FileKind file_kind(const QString& path);

}  // namespace vultero::ui
