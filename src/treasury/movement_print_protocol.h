#pragma once

#include <functional>
#include <string>
#include <vector>

#include "printing/document_formats.h"
#include "runtime/value.h"

namespace vyr::treasury {

class MovementEditing;

// The answers of the bank movement editor to the print protocol of its
// document formats (kind "MB"), from what the editor holds, so an unsaved
// movement prints as it stands.
//
// Variables: FECHA, TEXTO, TOTAL, SALDO (the new balance), PUNTEADO ("SI"
// or "NO"), BANCO (the entity's name), NUMERO (numbered entities: the
// document number's text), NOTA_0 to NOTA_10, and the CL_ and PR_ families
// of the customer and supplier behind the movement; any other name prints
// 18 plus signs. Detail columns: TIPO, COBRO, PAGO, NUMERO, TEXTO and FECHA
// of each payment line.
class MovementPrintProtocol : public printing::FormatPrintOwner {
public:
    // `numberText`: the document number's text as the editor shows it.
    MovementPrintProtocol(MovementEditing& editing, std::function<std::string()> numberText)
        : editing_(editing), numberText_(std::move(numberText)) {}

    std::vector<printing::CLAPUFORM> FMINITRABAJO(int job) override;
    std::vector<printing::FormatVariable> FMLISTAVARIABLES() override;
    int FMNUMAPUNTES() override;
    // Each column shows the line the cursor reaches; a column marked "S"
    // first moves the cursor on; beyond the last line the texts are empty.
    std::vector<std::string> FMAPUNTE(const std::vector<printing::SheetColumn>& columns) override;
    std::string FMVARIABLE(const std::string& name) override;

private:
    std::string detailValue(const std::string& column, int line) const;

    MovementEditing& editing_;
    std::function<std::string()> numberText_;
    int cursor_ = 0;
    runtime::Array customer_;
    runtime::Array supplier_;
};

}  // namespace vyr::treasury
