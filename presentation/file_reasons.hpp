#pragma once

#include <string>
#include <string_view>

// Why a file was not written, or not read: one list for the statements'
// PDFs and for the documents, each reason with one sentence.
namespace vultero::presentation {

enum class FileReason {
    NoFolder,  // the folder to write in is missing; read, the file itself is not there
    NameTooLong,
    ReadOnly,  // the file system is mounted read-only
    NoPermission,
    NoSpace,       // the disk, or the user's quota, is full
    FileTooLarge,  // for the file system, or for the user's limits
    DeviceError,   // the disk did not answer (EIO)
    InUse,         // written whole, it could not take the old file's place
    // Found before anything is written: what already has the file's name
    // is never followed nor replaced unless it is a plain file that can be
    // written. Nothing is read through a folder or from a pipe either.
    IsFolder,
    IsLink,
    NotAFile,  // a pipe, a device or a socket
    FileReadOnly,
    PageNotDrawn,  // the statement's page could not be laid out
    WorkTooLarge,  // the document would be larger than document_max_bytes
    Unknown,       // nothing found tells why
    Other          // the system's own words tell why
};
// The statements' pages name it so.
using SaveReason = FileReason;

// What could be found out, after a save failed, about the file and the
// folder it was to go in.
struct SaveFacts {
    bool folder_exists = true;
    bool read_only = false;  // the file system holding the folder is mounted read-only
    bool folder_writable = true;
    bool file_exists = false;
    bool file_writable = true;
    bool open_failed = false;     // not even an empty file could be made beside the old one
    bool replace_failed = false;  // written whole, it could not take the old file's place
    long long written = 0;        // bytes the file took before the failure
    long long available = -1;     // bytes left on the file system, -1 when unknown
    bool name_too_long = false;   // the name, or the path, is longer than the system takes
};

// The reason the facts point to. A folder that is missing or read-only
// explains everything after it; a full disk is told by a file that needed
// more than was left; a written file that could not replace the old one
// finds it held open by another program (as Windows does). A file that
// could not even be made in a folder that looks writable was refused.
FileReason save_reason(const SaveFacts& facts);

// The reason a file was not written, as a warning words it after "non è
// stato salvato: ", without a full stop; Other quotes `system_words`.
std::string reason_text(FileReason reason, std::string_view system_words = {});

// The reason a file did not open, after "non si può aprire: ": a missing
// file, a folder, permissions and the disk are read, not written; the rest
// as reason_text says them.
std::string read_reason_text(FileReason reason, std::string_view system_words = {});

}  // namespace vultero::presentation
