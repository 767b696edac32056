#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window_handle.h"
#include "runtime/value.h"

namespace vyr::invoicing {

// SIVARIOSIVA: the next new invoice is entered with several VAT types. The
// quick new-invoice dialog sets it, the new-invoice entry clears it.
inline bool SIVARIOSIVA = false;

// One base the several-bases dialog returns for the type at the same
// position of the types it was given.
struct MultiVatBase {
    double base = 0;
    bool nonDeductible = false;
    bool investment = false;
};

// One line as the line dialog edits it: its VAT type (number, rates,
// accounts, description), the amounts typed and the two flags.
struct VatLineInput {
    int type = 0;
    double rate = 0;
    double surchargeRate = 0;
    std::string account;
    std::string surchargeAccount;
    std::string description;
    double base = 0;
    double vat = 0;
    double surcharge = 0;
    bool deductible = true;
    bool investment = false;

    // The type of a VAT-type record array, amounts kept.
    void takeType(const runtime::Array& type);
    // The amounts a base gives at the line's rates.
    double expectedVat() const;
    double expectedSurcharge() const;
    // The line dialog's checks: a type, a base, and amounts that differ
    // from the expected ones by a unit or more only when the user says so.
    bool check() const;
    // The line in the VAT-line row layout (kind and invoice left empty).
    runtime::Array row() const;
    static VatLineInput fromRow(std::string_view lineKind, const runtime::Array& row);
};

// The several-bases dialog (VMULTIIVA): one base per VAT type given, with
// its two flags; nothing when cancelled. Installed by the windows library.
using MultiVatDialog = std::function<std::optional<std::vector<MultiVatBase>>(
    platform::WindowHandle owner, const std::vector<runtime::Array>& types)>;
MultiVatDialog& multiVatDialog();

// The in-memory VAT breakdown of one issued ("E") or received invoice while
// it is edited or generated: the VAT-line rows of "Eriva" (record number
// first, record 0 for a line the table does not have yet), in display order.
// The window shows the lines from listRows() and keeps the selection here
// (select); the dialogs it opens hand their results to the operations
// below. Every computed amount is rounded to the company's amount decimals,
// halves away from zero.
class ERIVA {
public:
    // Reads the invoice's lines (none for number 0).
    ERIVA(std::string_view invoiceKind, double number);

    const std::string& TIPO() const { return tipo_; }
    double number() const { return number_; }

    // The current lines (the array itself) and their replacement.
    std::vector<runtime::Array>& ADATOS() { return lines_; }
    const std::vector<runtime::Array>& ADATOS() const { return lines_; }
    void ADATOS(std::vector<runtime::Array> lines);

    // The selected line (from 1; 0 for none) as the list shows it.
    int selected() const { return selected_; }
    void select(int position);

    // Writes the current lines into "Eriva" under `number`: the invoice's
    // records are found by its key, an unchanged line is left alone, a
    // changed one rewritten in its own record, a new one appended and a
    // record no line holds any more blanked for reuse. Afterwards the lines
    // carry their record numbers and count as read, so a second call
    // writes nothing new. The caller holds the company write lock. False,
    // the user told naming the table or the record, when the table is
    // read-only (nothing written) or a record could not be added or is held
    // by another user (the lines after it are not written).
    bool GRABA(double number);

    // MAS/MASOTRO/MODIFICAR once the line dialog accepted `row` (a VAT-line
    // row; a line of the other kind carries a positive number there, made
    // negative here when `otherKind`). MODIFICAR keeps the selected line's
    // record, kind and invoice number and its sign of the type number.
    void addLine(const runtime::Array& row, bool otherKind);
    void modifySelected(const runtime::Array& row);
    // The kind and positive number to open the selected line's type with.
    std::pair<std::string, int> selectedType() const;

    void MENOS();
    void REDONDEO(bool up);
    void PONSEGUNTOTAL(double total, const runtime::Array& type);
    void PONNUEVOSEGUNTOTAL(double total, const runtime::Array& type);
    double PONNUEVOSEGUNBASE(double base, const runtime::Array& type);
    void NUEVOREGISTRO(bool startAfresh, const runtime::Array& type, double base, double vat,
                       double surcharge);
    void CAMBIARPULSADO(int element);

    // MULTIIVA: with SIVARIOSIVA on and two active types of the object's
    // kind or more, the lines from the bases typed in the several-bases
    // dialog; otherwise, or when it is cancelled, PONSEGUNTOTAL.
    void MULTIIVA(double total, const runtime::Array& type, platform::WindowHandle owner);
    // The active types of the object's kind in description order.
    std::vector<runtime::Array> multiVatTypes() const;
    // The lines from the dialog's bases, one per non-zero base.
    void applyMultiVat(const std::vector<runtime::Array>& types,
                       const std::vector<MultiVatBase>& bases);

    double SUMAIMPORTES() const;
    double SUMABASESMASIVADEDUCIBLE() const;
    double SUMABASES() const;
    double SUMABASESMASIVA() const;
    double DAMEPRIMERIVA() const;

    // The column titles and the texts of each line as the list shows them.
    static std::array<std::string, 8> listTitles();
    std::vector<std::array<std::string, 8>> listRows() const;

private:
    runtime::Array lineFromType(const runtime::Array& type) const;
    void computeFromTotal(runtime::Array& line, double total) const;

    std::string tipo_;
    double number_ = 0;
    std::vector<runtime::Array> lines_;
    int selected_ = 0;
};

}  // namespace vyr::invoicing
