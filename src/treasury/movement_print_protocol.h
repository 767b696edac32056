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
// document number's text), NOTA_0 to NOTA_10, the CL_ and PR_ families of
// the customer and supplier behind the movement, and the IA_ (additional
// information) and CTA_ (account groups) families as the editor's pages
// answer them; any other name, and a family without its page, prints 18
// plus signs. Detail columns: TIPO, COBRO, PAGO, NUMERO, TEXTO and FECHA
// of each payment line.
class MovementPrintProtocol : public printing::FormatPrintOwner {
public:
    // What the editor's pages answer: each appends its variables to a list
    // and gives the value of one of them (the IA_ family by the rest of the
    // name, the CTA_ family by the whole name).
    struct PageVariables {
        std::function<void(std::vector<printing::FormatVariable>&)> listInformation;
        std::function<std::string(const std::string& letter)> information;
        std::function<void(std::vector<printing::FormatVariable>&)> listAccounts;
        std::function<std::string(const std::string& name)> account;
    };

    // `numberText`: the document number's text as the editor shows it;
    // `totalText`: the total field's text (without a field TOTAL is the
    // total's amount, blank at zero).
    MovementPrintProtocol(MovementEditing& editing, std::function<std::string()> numberText,
                          std::function<std::string()> totalText = nullptr)
        : editing_(editing), numberText_(std::move(numberText)), totalText_(std::move(totalText)) {}

    std::vector<printing::CLAPUFORM> FMINITRABAJO(int job) override;
    std::vector<printing::FormatVariable> FMLISTAVARIABLES() override;
    int FMNUMAPUNTES() override;
    // Each column shows the line the cursor reaches; a column marked "S"
    // first moves the cursor on; beyond the last line the texts are empty.
    std::vector<std::string> FMAPUNTE(const std::vector<printing::SheetColumn>& columns,
                                      int row) override;
    std::string FMVARIABLE(const std::string& name) override;

    PageVariables& pages() { return pages_; }

private:
    std::string detailValue(const std::string& column, int line) const;

    MovementEditing& editing_;
    std::function<std::string()> numberText_;
    std::function<std::string()> totalText_;
    PageVariables pages_;
    int cursor_ = 0;
    runtime::Array customer_;
    runtime::Array supplier_;
};

}  // namespace vyr::treasury
