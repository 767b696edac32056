#pragma once

#include <functional>
#include <string>
#include <vector>

#include "commerce/inventory.h"
#include "printing/document_formats.h"

namespace vyr::commerce {

// The inventory editor's answers to its document formats (kind "AI"): the
// variables FECHA, NUMERO (as the fields show them), TIPO ("TOTAL" or
// "PARCIAL"), SUMAIMPORTES, NUMAPUNTES and the notes NOTA_k; any other name
// prints 18 plus signs. The detail lines are the rows of the lines table up
// to the last one that holds anything, blank rows between included, each
// field as the grid shows it. An unsaved inventory prints as it is on
// screen.
class InventoryPrintProtocol : public printing::FormatPrintOwner {
public:
    // What the protocol reads of the window: the date and number fields,
    // the notes, the grid's columns {field, caption} and a cell's text on
    // the current row.
    struct Window {
        std::function<std::string()> dateText;
        std::function<std::string()> numberText;
        std::function<std::string()> notes;
        std::vector<printing::CLAPUFORM> columns;
        std::function<std::string(const std::string& field)> cell;
    };

    InventoryPrintProtocol(InventoryDocument& document, Window window)
        : document_(document), window_(std::move(window)) {}

    std::vector<printing::CLAPUFORM> FMINITRABAJO(int job) override;
    std::vector<printing::FormatVariable> FMLISTAVARIABLES() override;
    int FMNUMAPUNTES() override;
    std::vector<std::string> FMAPUNTE(const std::vector<printing::SheetColumn>& columns,
                                      int row) override;
    std::string FMVARIABLE(const std::string& name) override;

private:
    InventoryDocument& document_;
    Window window_;
};

}  // namespace vyr::commerce
