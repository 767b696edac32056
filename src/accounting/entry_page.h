#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ui/date_range.h"

namespace vyr::accounting {

class EDICIONASIENTOS;

// One column of the entry's line list: heading (translated), width in
// characters and alignment (0 left, 1 right, 2 centred).
struct EntryListColumn {
    std::string heading;
    int width = 0;
    int alignment = 0;
};

// What the entry object of a document editor (EDICIONASIENTOS) asks of the
// accounting tab page that shows it. The page of the document editors
// implements it; the entry object links itself to the page when it is
// created (CREAENLACE) and from then on fills the page's line list and reads
// and writes its three document-level fields.
class EntryPage {
public:
    virtual ~EntryPage() = default;

    // The entry object now shown on the page; the page forwards its buttons
    // and its print protocol to the entry object last linked.
    virtual void CREAENLACE(EDICIONASIENTOS& entry) = 0;
    // The entry object is going away: a page still linked to it forgets it.
    virtual void QUITAENLACE(EDICIONASIENTOS& entry) { (void)entry; }

    // The caption of the entry (set by the entry object).
    virtual void setCaption(const std::string& caption) = 0;
    virtual std::string caption() const = 0;
    // The document-level text, notes and document reference, as typed.
    virtual std::string text() const = 0;
    virtual void setText(const std::string& text) = 0;
    virtual std::string notes() const = 0;
    virtual void setNotes(const std::string& notes) = 0;
    virtual std::string document() const = 0;
    virtual void setDocument(const std::string& document) = 0;

    // The line list: the first call sets the columns, later calls keep them
    // and remove every row.
    virtual void CABECERAS(const std::vector<EntryListColumn>& columns) = 0;
    // Appends a row of cell texts, selected when `selected`.
    virtual void NUEVOREGISTRO(const std::vector<std::string>& cells, bool selected) = 0;
    // The selected rows, counted from 1, ascending.
    virtual std::vector<int> ASELECCIONADOS() const = 0;

    // Asks for an accounting date range over the page; nothing when the
    // user cancels.
    virtual std::optional<ui::DateRange> askDateRange() = 0;
    // Opens the chart-plan lookup of an account over the page.
    virtual void showPlanHelp(const std::string& account) = 0;
};

}  // namespace vyr::accounting
