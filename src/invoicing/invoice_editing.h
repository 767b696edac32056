#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "accounting/due_date_set.h"
#include "accounting/entry_writer.h"
#include "invoicing/invoice_from_notes.h"
#include "platform/window_handle.h"
#include "runtime/date.h"
#include "runtime/value.h"

namespace vyr::accounting {
class EntryPage;
class NumberingControls;
}  // namespace vyr::accounting

namespace vyr::data {
class JSERVER;
}

namespace vyr::invoicing {

// Pieces the issued- and received-invoice editors share.

// What an invoice editor reads from and shows in its window: the fields
// both invoice books have (each editor's window adds its party's own).
class InvoiceView {
public:
    virtual ~InvoiceView() = default;
    // The accounting date's text.
    virtual std::string CADFECHA() const = 0;
    virtual void setDateText(const std::string& text) = 0;
    virtual std::string totalText() const = 0;
    virtual void setTotalText(const std::string& text) = 0;
    virtual std::string registrationDateText() const = 0;
    virtual void setRegistrationDateText(const std::string& text) = 0;
    virtual std::string registrationNumberText() const = 0;
    virtual void setRegistrationNumberText(const std::string& text) = 0;
    virtual bool cashBasis() const = 0;
    virtual void setCashBasis(bool ticked) = 0;
    virtual std::string notes() const = 0;
    virtual void setNotes(const std::string& text) = 0;
    virtual void showOperation(const std::string& label) = 0;
    // The references button's caption ("Ref+" with references, "Ref").
    virtual void showReferencesCaption(const std::string& caption) = 0;
    // The editing objects changed: the VAT lines, due dates and adjustments
    // are shown again.
    virtual void refreshLines() = 0;
    virtual void focusDate() = 0;
    virtual accounting::NumberingControls* numberingControls() = 0;
    virtual accounting::EntryPage& entryPage() = 0;
    // A page for the invoice's further entry `entry` (from 2), after those
    // there are: the editor's entry view of that entry shows on it and
    // takes from it what the user types there (text, notes, document).
    virtual accounting::EntryPage& addFurtherEntryPage(int entry) = 0;
    // Takes away the pages of the further entries past the first `kept`;
    // their entry views are gone already.
    virtual void dropFurtherEntryPages(std::size_t kept) = 0;
    virtual platform::WindowHandle window() = 0;
    // Writes what the window keeps of invoice `number`, stored as record
    // `record` (its mark, its additional information, its analytic
    // allocations); called inside the save, under its lock. False, the user
    // told, fails the save, which is then taken back.
    [[nodiscard]] virtual bool savePages(std::uint32_t record, double number) {
        (void)record;
        (void)number;
        return true;
    }

    // The delivery notes the invoice links, kept by the window's invoicing
    // page; a window without that page ignores them. Those of stored
    // invoice `invoice` (0: none, a new invoice's empty list).
    virtual void LEEALBARANES(double invoice) { (void)invoice; }
    // A new invoice made from the notes `links`.
    virtual void PONALBARANES(const std::vector<runtime::Array>& links) { (void)links; }
    // Writes the links as edited under invoice `invoice`, after its record;
    // the caller holds the company write lock. False, told, when a table
    // refused its part: the invoice's save fails and is taken back.
    [[nodiscard]] virtual bool GRABAALBARANES(double invoice) {
        (void)invoice;
        return true;
    }
    // DAMECALCULAFACTTOTAL: the linked notes' totals; nothing without links.
    virtual std::optional<LinkedNotesTotals> DAMECALCULAFACTTOTAL() { return std::nullopt; }
};

// The amount a text of an editor's window holds, 0 when it holds none.
double amountOfText(const std::string& text);

// Makes an invoice's record of `table` current: a new one (`isNew`)
// appended with the next free internal number, left in `number`; a stored
// one found again by `number` in order 1, since the record may have moved
// since it was loaded. Its record; 0 when it failed, the user told (the
// table read-only, a stored record another user holds or gone). The caller
// holds the company write lock.
std::uint32_t placeInvoiceRecord(data::JSERVER& table, bool isNew, double& number);

// The VAT and surcharge rows of the deductible VAT lines (NODEDU not "S"),
// in line order, each amount multiplied by `sign`, and the sum of the
// deductible VAT and surcharge (unsigned) the counterpart row gives up.
struct VatPostingRows {
    std::vector<accounting::EntryLine> rows;
    double deductible = 0;
};
VatPostingRows deductibleVatRows(const std::vector<runtime::Array>& lines, double sign);

// The question asked when the total plus the declaration adjustments
// `adjustments` is not the amount to declare; true when they agree or the
// user accepts it.
bool confirmDeclaredAmount(double total, double adjustments, double declared);

// The question asked when the linked delivery notes `notes` disagree with
// the invoice: their VAT base with the invoice's `bases`, their VAT with
// `basesPlusVat` less `bases`, their total with `total`. True without
// notes, when they agree, or when the user accepts it.
bool confirmLinkedNotes(const std::optional<LinkedNotesTotals>& notes, double bases,
                        double basesPlusVat, double total);

// The caption of the declared-amount button: "No declarable" for key "A",
// "A declarar" otherwise, then " = " and "Total" when the declared amount is
// the total, else the amount (empty when zero).
std::string declaredAmountCaption(std::string_view key, double declared, double total);

// The VAT type `number` of kind `kind` ("R" output, "S" input) as its record
// array, or the kind's default type when `number` is 0; {0} when there is
// none.
runtime::Array vatTypeOrDefault(std::string_view kind, int number);

}  // namespace vyr::invoicing
