#pragma once

#include <filesystem>
#include <optional>

#include "exchange/contaplus_export.h"

class QWidget;

namespace vyr::exchange {

// The export button's run of EXPORTARCONTABILIDAD: asks the accounting date
// range over `owner` (LEEDESDEHASTACONTA); a cancelled range ends it
// without a word; otherwise the export of that range into `folder`
// with `conversion` (EXPORTARCONTABILIDAD::EXPORTAR), answering what it
// wrote when the files were put in place.
std::optional<ExportSummary> EXPORTARCONTAPLUS(QWidget* owner, const std::filesystem::path& folder,
                                               const AccountConversion& conversion);

}  // namespace vyr::exchange
