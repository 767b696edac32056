#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/jserver.h"
#include "parties/party_figures.h"
#include "parties/party_side.h"
#include "printing/clcolreport.h"
#include "runtime/symbol.h"
#include "runtime/value.h"

namespace vyr::parties {

// The column sets of the party lists, each a fresh array on every call:
// the standard sets (FR_CLIENTES 31 columns, FR_PROVEEDORES 28: party data,
// balances, pending, gross and net amounts and the defaults kept on the
// party's account; the first seven carry the grid attributes) and the
// threshold sets of the declaration of operations with third parties
// (FR_CLIENTES500 30 columns, FR_PROVEEDORES500 27: accumulated amount and
// the four quarters first). Only the company's VAT label and account-digit
// count are read while building.
std::vector<printing::CLCOLREPORT> FR_CLIENTES();
std::vector<printing::CLCOLREPORT> FR_PROVEEDORES();
std::vector<printing::CLCOLREPORT> FR_CLIENTES500();
std::vector<printing::CLCOLREPORT> FR_PROVEEDORES500();
// The side's standard or threshold set.
std::vector<printing::CLCOLREPORT> standardColumns(const PartySide& side);
std::vector<printing::CLCOLREPORT> thresholdColumns(const PartySide& side);

// The values of the calculated columns of one party list, read from the
// record on which the list's table stands.
class PartyColumnValues {
public:
    // `table` is the list's table (party fields), `tableNumber` the registry
    // number its marks are kept under; neither is owned.
    PartyColumnValues(const PartySide& side, data::JSERVER& table, PartyFigures& figures,
                      int tableNumber);
    ~PartyColumnValues();

    // IMPFUNCION: the value of the calculated column `key` (nil for a key it
    // does not know). BRUTO, NETO and IVA first run DETBRUTONETO once.
    runtime::Value IMPFUNCION(runtime::Symbol key);

    // Rows {party NUMERO, quarter 1, 2, 3, 4} given by the list of parties
    // over the declaration threshold.
    runtime::Array ATRIMESTRES;

private:
    std::string text(const char* field);
    runtime::Array account();

    const PartySide& side_;
    data::JSERVER& table_;
    PartyFigures& figures_;
    int tableNumber_;
};

}  // namespace vyr::parties
