#pragma once

#include <string>
#include <string_view>

// The year's work kept in a file: the entries of the window's menu, of the
// fields' menus and of the split window's buttons, each mnemonic unique in
// all three; the dialogs; the question before unsaved work is lost; why a
// file did not open or was not saved.
namespace vultero::presentation {

struct OpenFailure;
struct DocumentSaveFailure;

inline constexpr std::string_view open_entry = "A&pri…";
inline constexpr std::string_view save_entry = "Sal&va";
inline constexpr std::string_view save_as_entry = "Salva c&on nome…";
inline constexpr std::string_view open_title = "Apri";
inline constexpr std::string_view save_as_title = "Salva con nome";
// The dialogs' filters: "Documenti Vultero2 (*.vultero2)", then every file,
// so that a document renamed by hand still opens.
std::string document_files();
inline constexpr std::string_view all_files = "Tutti i file (*)";
// What a document never saved is called.
inline constexpr std::string_view untitled_document = "Senza titolo";
// The split window's title, with the document's file name after it when the
// work has one.
std::string split_window_title(std::string_view document);
// The question, by the document's file name, and its button that drops the
// changes; Qt names the other two.
std::string unsaved_question(std::string_view document);
inline constexpr std::string_view unsaved_detail = "Se non si salvano, le modifiche andranno perse.";
inline constexpr std::string_view dont_save_button = "Non salvare";
// "Il file «PATH» non si può aprire: WHY." and "Il file «PATH» non è stato
// salvato: WHY.", with a file's reason as file_reasons.hpp words it.
std::string open_failed(const OpenFailure& failure);
std::string save_failed(const DocumentSaveFailure& failure);
// "Salva" over the work's file that another program changed since this
// window opened or saved it (`path` as the dialog showed it), and its button
// that writes anyway.
std::string changed_on_disk_question(std::string_view path);
inline constexpr std::string_view overwrite_button = "Sovrascrivi";

}  // namespace vultero::presentation
