/*
 * Works out why a file could not be written and puts that reason, or the reason it could not be
 * read, into Italian. save_reason reduces the facts gathered after a failed save to one
 * FileReason, which reason_text then words. read_reason_text replaces the few sentences that would
 * be wrong for reading and leaves the others to reason_text.
 */
#include "file_reasons.hpp"

#include "vultero/number_text.hpp"

namespace vultero::presentation {
namespace {

// The system's words end with no full stop of their own here.
std::string system_said(std::string_view words) {
    // Trimming comes first, so that blanks after the last full stop do not hide it from the loop,
    // which drops a whole run such as "...".
    std::string said(trimmed(words));
    while (!said.empty() && said.back() == '.') said.pop_back();
    return "il sistema risponde «" + said + "»";
}

}  // namespace

// The first test that holds decides, so the order is part of the result. Facts left at their
// defaults give Unknown.
FileReason save_reason(const SaveFacts& facts) {
    if (!facts.folder_exists) return FileReason::NoFolder;
    if (facts.name_too_long) return FileReason::NameTooLong;
    if (facts.read_only) return FileReason::ReadOnly;
    if (!facts.folder_writable || (facts.file_exists && !facts.file_writable))
        return FileReason::NoPermission;
    // A negative figure means the space is unknown and skips the test. With 3000 bytes left, 5000
    // written means a full disk; 0 left counts even when nothing was written, where 0 > 0 would
    // miss it.
    if (facts.available >= 0 && (facts.written > facts.available || facts.available == 0))
        return FileReason::NoSpace;
    if (facts.replace_failed && facts.file_exists) return FileReason::InUse;
    if (facts.open_failed) return FileReason::NoPermission;
    return FileReason::Unknown;
}

std::string reason_text(FileReason reason, std::string_view system_words) {
    switch (reason) {
    case FileReason::NoFolder: return "la cartella non esiste";
    case FileReason::NameTooLong: return "il nome del file è troppo lungo";
    case FileReason::ReadOnly: return "il disco è di sola lettura";
    case FileReason::NoPermission: return "non si hanno i permessi di scrittura";
    case FileReason::NoSpace: return "sul disco non c'è più spazio";
    case FileReason::FileTooLarge: return "il file sarebbe più grande di quanto il sistema consenta";
    case FileReason::DeviceError:
        return "il disco non ha risposto alla scrittura (errore di ingresso/uscita)";
    case FileReason::InUse: return "il file è aperto in un altro programma; chiuderlo e riprovare";
    case FileReason::IsFolder: return "con quel nome c'è una cartella";
    case FileReason::IsLink: return "con quel nome c'è un collegamento simbolico, che non viene seguito";
    case FileReason::NotAFile: return "non è un file ordinario, ma una pipe, un dispositivo o un socket";
    case FileReason::FileReadOnly: return "il file che c'è già è di sola lettura";
    case FileReason::PageNotDrawn: return "impossibile comporre la pagina";
    case FileReason::WorkTooLarge: return "il documento sarebbe troppo grande per essere aperto di nuovo";
    case FileReason::Unknown: return "errore durante la scrittura";
    case FileReason::Other: break;
    }
    // Reached by Other, the one listed reason without a sentence, so its caller has to supply the
    // system's words.
    return system_said(system_words);
}

std::string read_reason_text(FileReason reason, std::string_view system_words) {
    switch (reason) {
    case FileReason::NoFolder: return "non esiste";
    case FileReason::NoPermission: return "mancano i permessi per leggerlo";
    case FileReason::IsFolder: return "è una cartella";
    case FileReason::DeviceError: return "il disco non ha risposto alla lettura (errore di ingresso/uscita)";
    default: return reason_text(reason, system_words);
    }
}

}  // namespace vultero::presentation
