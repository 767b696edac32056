#pragma once

#include <vector>

#include "commerce/clstock.h"
#include "printing/clcolreport.h"
#include "printing/report_provider.h"

namespace vyr::commerce {

// The printed stock card (CLSTOCK's report side): one card's columns
// (FR_), and the report of many cards in levels (FR_NIVELES: the item's
// name in bold under a rule, its movements, its totals under a rule, a
// blank line), read in the card table's key order.
class StockCardReport : public printing::ReportProvider {
public:
    explicit StockCardReport(CLSTOCK& card);
    static std::vector<printing::CLCOLREPORT> FR_();
    static std::vector<printing::CLCOLREPORT> FR_NIVELES();

    runtime::Value IMPNUEVOREGISTRO(bool first) override;
    runtime::Value IMPFUNCION(runtime::Symbol key) override;
    std::optional<int> NIVEL() override { return level_; }
    std::optional<int> TIPOPREFORMATO() override { return 2; }

private:
    CLSTOCK& card_;
    int level_ = 0;
};

}  // namespace vyr::commerce
