/*
 * Asks for the range first, so a cancelled question returns an empty result before an exporter is
 * built; otherwise the exporter's own answer is passed on unchanged.
 */
#include "exchange/windows/contaplus_export_run.h"

#include "accounting/windows/accounting_date_range.h"
#include "exchange/contaplus_export.h"

namespace vyr::exchange {

std::optional<ExportSummary> EXPORTARCONTAPLUS(QWidget* owner, const std::filesystem::path& folder,
                                               const AccountConversion& conversion) {
    const std::optional<ui::DateRange> range = accounting::LEEDESDEHASTACONTA(owner);
    if (!range) return std::nullopt;
    EXPORTARCONTABILIDAD exporter;
    return exporter.EXPORTAR(range->from, range->to, folder, conversion);
}

}  // namespace vyr::exchange
