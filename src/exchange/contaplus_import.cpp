#include "exchange/contaplus_import.h"

#include <algorithm>
#include <system_error>

#include "core/globals.h"
#include "exchange/account_conversion.h"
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

std::filesystem::path importFile(const std::filesystem::path& folder, std::string_view name) {
    std::filesystem::path exact = folder / std::string(name);
    std::error_code error;
    if (std::filesystem::exists(exact, error)) return exact;
    const std::string wanted = runtime::upper(name);
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (runtime::upper(it->path().filename().string()) == wanted) return it->path();
    }
    return exact;
}

}  // namespace vyr::exchange
