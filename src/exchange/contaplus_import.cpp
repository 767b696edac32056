#include "exchange/contaplus_import.h"

#include <algorithm>

#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "exchange/account_conversion.h"
#include "platform/paths.h"
#include "runtime/text.h"
#include "settings/settings_globals.h"

namespace vyr::exchange {

std::string importFolder() {
    return std::string(
        runtime::alltrim(settings::companySettings().VALORCOMANDO(kImportFolderSetting)));
}

std::string importedCode(std::string_view cod) {
    const std::size_t digits = static_cast<std::size_t>(std::max<int>(0, core::NDIGITOSCUENTA));
    std::string code(runtime::rtrim(CONVIERTECTA(runtime::rtrim(cod))));
    code.resize(digits, '0');
    return code;
}

bool codesFitDigits(std::string_view file, std::size_t length) {
    if (length <= static_cast<std::size_t>(std::max(0, DIGITOSCONTAPLUS_ACTUAL))) return true;
    core::MUESTRAERROR(core::_3(
        core::TRADUCE_("Las cuentas de %1 tienen %2 dígitos y el número de dígitos en Contaplus "
                       "es %3: indique %2 dígitos para que no se mezclen cuentas distintas"),
        std::string(file), std::to_string(length), std::to_string(DIGITOSCONTAPLUS_ACTUAL)));
    return false;
}

std::optional<std::filesystem::path> importFile(std::string_view folder, std::string_view name) {
    const std::optional<std::filesystem::path> local = platform::localFolder(folder);
    if (!local) return std::nullopt;
    return platform::resolvePath(*local, name);
}

std::string importFileName(std::string_view folder, std::string_view name) {
    if (const auto path = importFile(folder, name)) return platform::storedPath(*path);
    return std::string(runtime::alltrim(folder)) + std::string(name);
}

}  // namespace vyr::exchange
