#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "invoicing/invoice_from_notes.h"
#include "platform/windows/dialog_template.h"
#include "runtime/value.h"

namespace vyr::invoicing {

class InvoiceEditorWindow;

// The "Facturación" page of the invoice editors: the delivery notes the
// invoice links, their totals and the printing of the invoice through its
// document formats. The commercial documents (a layer above) make it
// through the installed factory; without one the editors have no such page.
class InvoiceNotesPage : public platform::TemplateDialog {
public:
    using platform::TemplateDialog::TemplateDialog;

    // The links of stored invoice `invoice`; 0 empties the list.
    virtual void LEEALBARANES(double invoice) = 0;
    // A new invoice made from the notes `links`.
    virtual void PONALBARANES(const std::vector<runtime::Array>& links) = 0;
    // Writes the links as edited under invoice `invoice`; the caller holds
    // the company write lock. False, told, when a table refused its part.
    [[nodiscard]] virtual bool GRABAALBARANES(double invoice) = 0;
    // The linked notes' totals; nothing without links.
    virtual std::optional<LinkedNotesTotals> DAMECALCULAFACTTOTAL() = 0;
    // FMTOOLS: the print commands the editor passes on (200 prints with the
    // default format, 201 opens the formats menu, 202 to 1200 its items).
    virtual void FMTOOLS(int command) = 0;
};

// Makes the page for `editor`, whose window owns it.
using InvoiceNotesPageFactory = std::function<InvoiceNotesPage*(InvoiceEditorWindow& editor)>;
InvoiceNotesPageFactory& invoiceNotesPageFactory();

}  // namespace vyr::invoicing
