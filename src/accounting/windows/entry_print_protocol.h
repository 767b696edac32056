#pragma once

#include <string>
#include <vector>

#include "accounting/entry_edit.h"
#include "printing/clcolreport.h"
#include "printing/document_formats.h"

namespace vyr::accounting {

class EDICIONASIENTOS;
class EntryOwner;
class EntryPage;

// The answers of an entry tab page to the print protocol of its document
// formats (kind "CO"): the entry's variables (date, origin, title, document,
// notes and one amount per account group and account) and its lines as
// detail lines. The page owns it and points it at the entry object it shows.
class EntryPrintProtocol : public printing::FormatPrintOwner {
public:
    EntryPrintProtocol(EntryPage& page, EntryOwner& owner) : page_(page), owner_(owner) {}

    // The entry object answered for (the one last linked to the page).
    void setEntry(EDICIONASIENTOS* entry) { entry_ = entry; }

    // Resets the line counter, takes the entry's print rows and answers the
    // seven detail columns CUENTA, TCUENTA, IMPORTE, DEBE, HABER, TEXTO,
    // DOCUMENTO.
    std::vector<printing::CLAPUFORM> FMINITRABAJO(int job) override;
    std::vector<printing::FormatVariable> FMLISTAVARIABLES() override;
    int FMNUMAPUNTES() override;
    // One detail line: each column shows the entry line the counter has
    // reached; a column marked "S" first moves to the next entry line, so one
    // printed line can show several entry lines side by side. Lines beyond
    // the entry's print empty. Requires FMINITRABAJO first.
    std::vector<std::string> FMAPUNTE(const std::vector<printing::SheetColumn>& columns,
                                      int row) override;
    // FECHA, ORIGEN, TITULO, DOCUMENTO, NOTA_k and CTA_code; any other name
    // prints as 18 plus signs.
    std::string FMVARIABLE(const std::string& name) override;
    // The amount text of the sum of the entry's lines whose account begins
    // with the code after "CTA_" (empty within 0.001 of zero).
    std::string FMVARIABLECUENTA(const std::string& name) const;

private:
    EntryPage& page_;
    EntryOwner& owner_;
    EDICIONASIENTOS* entry_ = nullptr;
    int counter_ = 0;
    std::vector<EntryPrintRow> rows_;
};

// Appends one print variable per account group ("Grupo cuentas g", CTA_g)
// and per account ("Cuenta a", CTA_a) to a variable list.
void FMLISTAVARIABLESCUENTAS(std::vector<printing::FormatVariable>& list);

// Appends one summed amount column per account group and per account (key
// CTA_code) to the column set of a list's printing, none of them in the
// default set; the list printing supplies their values.
void FRLISTAVARIABLESCUENTAS(std::vector<printing::CLCOLREPORT>& columns);

}  // namespace vyr::accounting
