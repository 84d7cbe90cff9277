/*
 * Classifies a path from one lstat() on Unix and from QFileInfo elsewhere, each telling a link
 * first.
 */
#include "file_kind.hpp"

#include <QFile>
#include <QFileInfo>

#if defined(Q_OS_UNIX)
#include <sys/stat.h>
#endif

namespace vultero::ui {

FileKind file_kind(const QString& path) {
#if defined(Q_OS_UNIX)
    struct stat at {};
    // Every failure counts as None, such as EACCES from a folder that may not be searched.
    if (::lstat(QFile::encodeName(path).constData(), &at) != 0) return FileKind::None;
    if (S_ISLNK(at.st_mode)) return FileKind::Link;
    if (S_ISDIR(at.st_mode)) return FileKind::Folder;
    return S_ISREG(at.st_mode) ? FileKind::Regular : FileKind::Special;
#else
    const QFileInfo info(path);
    // Must precede exists(), which follows links: a dangling one would come out as None.
    if (info.isSymbolicLink() || info.isJunction()) return FileKind::Link;
    if (!info.exists()) return FileKind::None;
    return info.isDir() ? FileKind::Folder : info.isFile() ? FileKind::Regular : FileKind::Special;
#endif
}

}  // namespace vultero::ui
