/*
 * Builds the Italian sentences shown when a document cannot be opened or saved, along with the
 * split window's title, a dialog filter and the questions asked before work is lost. open_failed
 * hands its problem to problem_text, which picks a clause by the variant's alternative and names
 * the entry concerned through entry_name. save_failed starts from reason_text instead and adds
 * figures for a single reason. The inner functions return clauses without a closing full stop, so
 * that the sentence around them can go on or end. No state is kept between calls.
 */
#include "document_messages.hpp"

#include <variant>

#include "file_reasons.hpp"
#include "italian_number.hpp"
#include "job_document.hpp"
#include "messages.hpp"
#include "reading_order.hpp"
#include "utf8.hpp"

namespace vultero::presentation {
namespace {

// The user is tested before the item, and the item before the bare key, so an entry carrying both
// indexes is named by its user. Indexes count from 0 and are shown from 1: item 2 with key "x"
// gives "la voce «x» della spesa 3", and with an empty key just "la spesa 3". The field's caption
// is added only when neither index is set.
std::string entry_name(const DocumentEntry& entry) {
    if (entry.user) {
        const std::string user = std::to_string(*entry.user + 1);
        return entry.key.empty() ? "l'utente " + user : "la voce «" + entry.key + "» dell'utente " + user;
    }
    if (entry.item) {
        const std::string item = std::to_string(*entry.item + 1);
        return entry.key.empty() ? "la spesa " + item : "la voce «" + entry.key + "» della spesa " + item;
    }
    const std::string name = "la voce «" + entry.key + "»";
    return entry.field ? name + " (campo «" + caption_name(*entry.field) + "»)" : name;
}

// Each phrase carries its article, because the WrongType sentence puts it straight after "è" and
// "invece di". With no default case, compilers can warn when a new JsonKind has no phrase.
std::string_view kind_name(JsonKind kind) {
    switch (kind) {
    case JsonKind::Null: return "il valore null";
    case JsonKind::Boolean: return "un valore vero o falso";
    case JsonKind::Number: return "un numero";
    case JsonKind::WholeNumber: return "un numero intero";
    case JsonKind::Text: return "un testo";
    case JsonKind::List: return "un elenco";
    case JsonKind::Group: return "un gruppo di voci";
    }
    return {};
}

// std::visit requires Say to accept every alternative of DocumentProblem, so a new kind of problem
// normally fails to compile until it has its sentence here. Each clause must read on from "non si
// può aprire: ".
std::string problem_text(const DocumentProblem& problem) {
    struct Say {
        std::string operator()(const Unreadable& p) const {
            return read_reason_text(p.reason, p.system_text);
        }
        std::string operator()(const TooLarge& p) const {
            return "ha " + italian_count(static_cast<std::size_t>(p.bytes)) + " byte, più dei " +
                   italian_count(static_cast<std::size_t>(document_max_bytes)) +
                   " che un documento di Vultero2 può avere";
        }
        std::string operator()(const NotADocument&) const { return "non è un documento di Vultero2"; }
        std::string operator()(const NewerVersion& p) const {
            return "è nel formato " + std::to_string(p.version) +
                   ", di una versione più recente di Vultero2, che questa non sa leggere: aggiornare "
                   "Vultero2";
        }
        std::string operator()(const UnknownVersion& p) const {
            return "dichiara il formato " + std::to_string(p.version) +
                   ", che nessuna versione di Vultero2 ha mai scritto";
        }
        std::string operator()(const MissingEntry& p) const { return "manca " + entry_name(p.entry); }
        std::string operator()(const WrongType& p) const {
            // A number where a whole one is wanted gets its own sentence: the general one below
            // would say "un numero invece di un numero intero", which hides the difference.
            if (p.found == JsonKind::Number && p.wanted == JsonKind::WholeNumber)
                return entry_name(p.entry) + " non è un numero intero";
            return entry_name(p.entry) + " è " + std::string(kind_name(p.found)) + " invece di " +
                   std::string(kind_name(p.wanted));
        }
        std::string operator()(const FigureAsNumber& p) const {
            return entry_name(p.entry) + " è il numero " + p.written +
                   " senza virgolette: il documento tiene le cifre come testo, così come sono state scritte "
                   "(\"" +
                   p.written + "\")";
        }
        std::string operator()(const TextTooLong& p) const {
            return entry_name(p.entry) + " ha " + italian_count(p.chars) + " caratteri, più dei " +
                   italian_count(p.most) + " che può contenere";
        }
        std::string operator()(const ControlCharacter& p) const {
            return entry_name(p.entry) + " contiene un carattere di controllo (" + code_point_name(p.code) +
                   "), che un campo non può contenere";
        }
        std::string operator()(const UnknownChoice& p) const {
            std::string choices;
            // Joins the choices as Italian does, with "e" and no comma before the last: a, b, c
            // become «a», «b» e «c». The first position is tested before the last, so a lone
            // choice gets no "e".
            for (std::size_t i = 0; i < p.choices.size(); ++i)
                choices += std::string(i == 0                      ? "«"
                                       : i + 1 == p.choices.size() ? " e «"
                                                                   : ", «") +
                           std::string(p.choices[i]) + "»";
            return entry_name(p.entry) + " vale «" + quoted(p.value) + "», mentre i valori possibili sono " +
                   choices;
        }
    };
    return std::visit(Say{}, problem);
}

}  // namespace

std::string document_files() { return "Documenti Vultero2 (*." + std::string(document_suffix) + ")"; }

std::string split_window_title(std::string_view document) {
    // Work without a file name gets the bare title, with no dash left hanging after it.
    if (document.empty()) return std::string(split_title);
    return std::string(split_title) + " - " + std::string(document);
}

std::string unsaved_question(std::string_view document) {
    return "Salvare le modifiche al documento «" + std::string(document) + "»?";
}

std::string open_failed(const OpenFailure& failure) {
    return "Il file «" + failure.path + "» non si può aprire: " + problem_text(failure.problem) + ".";
}

std::string save_failed(const DocumentSaveFailure& failure) {
    std::string why = reason_text(failure.reason, failure.system_text);
    // The count of users tells how much work made the document too large; exactly 1 takes the
    // singular, and 0 the plural. The "4 MB" is plain text beside a computed figure, so it must be
    // changed together with document_max_bytes.
    if (failure.reason == FileReason::WorkTooLarge)
        why += ": con " + italian_count(failure.users) + (failure.users == 1 ? " utente" : " utenti") +
               " supererebbe i " + italian_count(static_cast<std::size_t>(document_max_bytes)) +
               " byte (4 MB) che un documento di Vultero2 può avere";
    return not_saved(failure.path, why);
}

std::string changed_on_disk_question(std::string_view path) {
    return "Il documento è stato modificato da un altro programma dopo che questa finestra l'ha aperto o "
           "salvato: «" +
           std::string(path) +
           "».\nSovrascriverlo con il lavoro di questa finestra? Le modifiche dell'altro programma andranno "
           "perse.";
}

}  // namespace vultero::presentation
