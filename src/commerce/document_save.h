#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "data/record_watch.h"

namespace vyr::data {
class JSERVER;
}

namespace vyr::invoicing {
class CLJUSTIFICANTES;
}

namespace vyr::commerce {

class CommercialDocument;
struct LineColumns;

// The save of a commercial document, all or nothing: the header, its
// lines, its split and link rows, the items its lines create or update and
// the stock counters run as one data::SaveMark: an error takes the save
// back at once, a crash or a killed program leaves it for the next save or
// opening of the company to take back.
class DocumentSave {
public:
    explicit DocumentSave(CommercialDocument& document);
    // Runs the save inside the caller's company write lock; the header's
    // record number, 0 when a part of it was refused (told to the user) and
    // the whole save taken back.
    std::uint32_t run(const std::function<void(data::JSERVER&)>& writeHeader,
                      const LineColumns& shown);

    // Fault injection for tests: called with each step's number (1 header,
    // 2 items, 3 lines, 4 totals, links and invoices, 5 stock) before it
    // runs.
    static void setStepHook(std::function<void(int step)> hook);

private:
    CommercialDocument& doc_;
};

// The editor's save ("Aceptar"), under the company write lock: the document
// (GRABADATOS with `writeHeader`), then under its number its additional
// data (`additional`, null for a kind without; false when it could not be
// written, told) and the list of its attached documents, as one save: an
// error or a refusal in any of them takes all back.
// The files taken off the list are deleted only once the save is kept.
// The save never undoes what another user saved over the stored document
// since it was loaded (document.watch()): such a save writes nothing, and
// `changed` (when given) names the change. Answers the header's record, 0
// when the lock was refused or nothing was saved.
std::uint32_t saveDocumentWithAttached(
    CommercialDocument& document, const std::function<void(data::JSERVER&)>& writeHeader,
    const LineColumns& shown, const std::function<bool(double number)>& additional,
    invoicing::CLJUSTIFICANTES& attachments,
    std::optional<data::RecordChangedMeanwhile>* changed = nullptr);

}  // namespace vyr::commerce
