#pragma once

#include <functional>
#include <string>
#include <vector>

#include "accounting/entry_writer.h"
#include "data/ftesoreria.h"

namespace vyr::accounting {

// One VAT line of an invoice as the posting reads it (company table 22).
struct VatLine {
    std::string IVA_CTA;
    double IVA_TOTAL = 0;
    std::string RE_CTA;
    double RE_TOTAL = 0;
    std::string NODEDU;  // "S": non-deductible
};

// The adjustment postings of one invoice (BASEAPUNTESER after LEE).
struct InvoiceAdjustments {
    // 1 plus one per adjustment that starts a separate entry.
    int NUMASIENTOS = 1;
    // The number of adjustments.
    int NUMAPUNTES = 0;
    // Appends the lines of entry `entry` (from 1) and subtracts each from
    // line 1 or 2, as its counterpart letter selects.
    std::function<void(std::vector<EntryLine>& lines, int entry)> CONTABILIDAD;
};

// What the posting of documents reads from the subsystems that own the
// documents: the VAT lines and adjustments of invoices (VAT and invoice
// postings) and the entry lines of a bank movement's payments (banks and
// treasury). Each subsystem installs its operations when it is built; while
// one is empty the documents that need it are not available in this build:
// their posting tells the user so and writes nothing.
struct PostingServices {
    // LEEIVAFACTURA: the VAT lines of invoice `number` of kind 'E' (output
    // VAT) or 'R' (input VAT), the non-deductible ones too when `all`.
    std::function<std::vector<VatLine>(char kind, double number, bool all)> LEEIVAFACTURA;
    // BASEAPUNTESER with LEE: the adjustments of invoice `number` of kind
    // 'E' or 'R'.
    std::function<InvoiceAdjustments(char kind, double number)> BASEAPUNTESER;
    // LISTAPAGOS of movement `number` of bank `bank`, the lines of its
    // ASIENTO with `bankAccount`: {bank account, total} first when the total
    // is not zero, then {account, -amount} per payment line.
    std::function<std::vector<EntryLine>(double bank, double number,
                                         const std::string& bankAccount)>
        paymentEntryLines;
    // DAMEVALOR(1, 6) of that payment list: the direct account of the first
    // payment line ("" when there is none).
    std::function<std::string(double bank, double number)> firstPaymentAccount;
    // MIRADESCRIPCION(autoText) of that payment list: the automatic
    // description of template `autoText` ("" when none can be built).
    std::function<std::string(double bank, double number, int autoText)> automaticDescription;
    // LISTACUENTASIVA: the company's VAT accounts (the extra movement editor
    // warns when a line uses one); without it none is known.
    std::function<std::vector<std::string>()> LISTACUENTASIVA;

    bool invoicesAvailable() const { return LEEIVAFACTURA && BASEAPUNTESER; }
    bool bankMovementsAvailable() const { return paymentEntryLines && firstPaymentAccount; }
};

// The installed operations (all empty until their subsystems fill them).
PostingServices& postingServices();

// Whether documents of kind 'E', 'R', 'X' or 'B' can be posted now (extra
// movements always can), and the name of the kind's documents as the
// not-available message names them.
bool postingAvailable(char kind);
// The description of the bank movement the table stands on: its automatic
// description when AUTOTEXT is above 0 and that text, installed by the
// treasury, is not empty; otherwise its TEXTO.
std::string TEXTOREAL(data::FMOVBANCOS& movement);
std::string postingKindName(char kind);

}  // namespace vyr::accounting
