#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vyr::invoicing {

// The attachment folder: "Justificantes/" under the data root, shared by
// all companies (the names carry the company number).
std::filesystem::path attachmentFolder();

// SITIENEJUSTIFICANTES: the folder holds a file of company `company`.
bool SITIENEJUSTIFICANTES(int company);

// CLJUSTIFICANTES: the attached documents of one record of kind `kind` (the
// additional-information letter of its table), listed in "EtiDat" under the
// key "?". Files are copied into the folder as "<company>_<kind>_<counter>_
// <name>"; the list stores the names joined by ";", a ";" or "%" inside a
// name written as "%3B" or "%25", so any name the list holds reads back.
// A file taken off the list is deleted at once, and only by a name that
// stays inside the attachment folder; the stored list changes when the
// owner saves the record, and a list still naming a missing file drops the
// name when it is read.
class CLJUSTIFICANTES {
public:
    CLJUSTIFICANTES() = default;
    CLJUSTIFICANTES(std::string_view kind, double number);

    // LEEDATOS: the record's list, names whose file is missing left out.
    void LEEDATOS(double number);
    const std::vector<std::string>& names() const { return names_; }
    // The names as the menu shows them: without the generated prefix.
    std::vector<std::string> shownNames() const;

    // NUEVO: asks for a file (starting in the folder last picked) and adds
    // it; NUEVO(path) adds that file. The counter is taken and the copy made
    // under the company write lock. False (the user told why) when no file
    // was added. The window opens the new file (ABRE) afterwards.
    bool NUEVO();
    bool NUEVO(const std::string& source);
    // COPIADE: copies the files another company's list names (`listText`
    // as the list is stored) into the folder as files of this company and
    // kind, each under a counter of its own, and adds the copies to the
    // list: a record brought from another company never shares its files.
    // Names that lead outside the folder and missing files are left out.
    // `beforeCopy`, when given, is told the stored name of each copy before
    // its file is written, so that a caller that may have to take the copies
    // back can record them first. False when a copy failed (the user told
    // why).
    bool COPIADE(std::string_view listText,
                 const std::function<void(const std::string&)>& beforeCopy = {});
    // Takes attachment `i` (from 1) off the list after asking by its stored
    // name, and deletes its file at once.
    bool BORRA(int i);
    // Opens attachment `i` (from 1) with the system's viewer.
    void ABRE(int i) const;

    // GRABA: writes the list of record `number` (inside the caller's company
    // write lock) and empties the list in memory: the owner reads the record
    // again before another save. False, the user told, when the list could
    // not be written: the list is then kept.
    [[nodiscard]] bool GRABA(double number);
    // GRABA in its two steps, for a caller that writes the list inside a
    // save that may still be taken back: the list is emptied only once the
    // save is kept, so a save taken back writes it again at the next try.
    [[nodiscard]] bool writeList(double number) const;
    void saveKept();

private:
    // Copies `local` in as a file of this list named after `shownName`.
    bool add(const std::filesystem::path& local, const std::string& shownName,
             const std::function<void(const std::string&)>& beforeCopy = {});

    std::string kind_;
    std::vector<std::string> names_;
};

// The stored names of the attached files of record `number` of `kind`, as
// its list holds them.
std::vector<std::string> attachedFileNames(std::string_view kind, double number);

// Deletes the attached file of a stored name; a name that would lead
// outside the attachment folder deletes nothing.
void deleteAttachmentFile(const std::string& name);

}  // namespace vyr::invoicing
