#pragma once

#include <filesystem>

#include "exchange/account_conversion.h"

class QWidget;

namespace vyr::exchange {

// The export button's run of EXPORTARCONTABILIDAD: asks the accounting date
// range over `owner` (LEEDESDEHASTACONTA); a cancelled range does nothing
// and answers false; otherwise the export of that range into `folder` with
// `conversion` (EXPORTARCONTABILIDAD::EXPORTAR), answering whether the
// files were put in place.
bool EXPORTARCONTAPLUS(QWidget* owner, const std::filesystem::path& folder,
                       const AccountConversion& conversion);

}  // namespace vyr::exchange
