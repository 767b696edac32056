/*
 * Holds the steps the ContaPlus imports share: finding the folder and its files, checking tables
 * and codes before the run writes, and telling the user why it stops. The checks that answer a
 * bool show their own message and stop at the first problem, while codeRefusal and unnamedText
 * only return text for the caller to show. Code checks depend on program-wide state, namely the
 * conversion template, the ContaPlus digit count and the company's digit count, so these must be
 * set before the checks and stay unchanged until the codes are imported. importedCode is the one
 * place where a code takes its company form, and codesStayApart tests exactly that form.
 */
#include "exchange/contaplus_import.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "accounting/account_code.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/company_context.h"
#include "data/jserver.h"
#include "data/servidores.h"
#include "exchange/account_conversion.h"
#include "exchange/contaplus_layouts.h"
#include "exchange/transfer_lock.h"
#include "platform/paths.h"
#include "runtime/error.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::exchange {

std::string importFolder() {
    return std::string(
        runtime::alltrim(settings::companySettings().VALORCOMANDO(kImportFolderSetting)));
}

void tellNoFolder() {
    core::MUESTRAERROR(
        core::TRADUCE_("No se ha establecido el directorio de trasvase con contabilidad"));
}

// The path follows the company open at the moment of the call, so imports into two companies use
// different lock files.
std::filesystem::path importLockFile() {
    return std::filesystem::path(data::companyContext().PATH()) / "ImportacionContaplus.lck";
}

namespace {

// Why a file or folder of the company cannot be written, from the system's
// error: `it` names what is refused ("ella" the folder, "él" a file).
std::string whyNotWritten(int error, const char* it) {
    // Only the permission message uses `it`; the default case gives the system's own text, which
    // does not go through TRADUCE_.
    switch (error) {
        case EACCES:
        case EPERM:
            return core::_1(core::TRADUCE_("no hay permiso para escribir en %1"),
                            core::TRADUCE_(it));
        case EROFS:
            return core::TRADUCE_("está en un disco de sólo lectura");
        case ENOSPC:
        case EDQUOT:
            return core::TRADUCE_("el disco está lleno");
        default:
            return std::strerror(error);
    }
}

}  // namespace

// An error of 0 means that the lock file could be reached but another copy holds it; any other
// value is the system error met in making it.
void tellImportRefused(const RunLock& lock) {
    if (lock.error() == 0) {
        core::MUESTRAERROR(
            core::TRADUCE_("Otra copia del programa está importando de ContaPlus en "
                           "esta empresa: espere a que termine"));
        return;
    }
    core::MUESTRAERROR(
        core::_2(core::TRADUCE_("No se puede crear el fichero %1 en la carpeta de la empresa: %2"),
                 platform::storedPath(lock.file()), whyNotWritten(lock.error(), "ella")) +
        "\r\n" +
        core::TRADUCE_("No se ha importado nada: los datos de la empresa quedan como estaban"));
}

bool tablesWritableOrTell(const std::vector<int>& tables) {
    data::SERVIDORES* registry = data::OSERVIDORES();
    if (!registry) throw std::logic_error("no table registry for the import");
    for (const int n : tables) {
        // Filled by either of two refusals: a table that opened but only for reading, or one whose
        // opening threw. A writable table goes on to the next number and shows nothing.
        std::string file, why;
        try {
            data::JSERVER* table = registry->N(n);
            if (!table->READONLY()) continue;
            file = platform::storedPath(table->FILESPEC());
            why = core::TRADUCE_("está abierta sólo para lectura");
        } catch (const runtime::Error& e) {
            // An error that carries no file name is told with the company folder plus the
            // registry's name for the table, so the message always names a file.
            file = platform::storedPath(
                e.fileName().empty() ? (std::filesystem::path(data::companyContext().PATH()) /
                                        registry->NOMFICHERO(n))
                                           .string()
                                     : e.fileName());
            // The driver's sharing violation is the code the platform gives a
            // file another user holds, not a system error number.
            why = e.osCode() == runtime::kSharingViolation
                      ? core::TRADUCE_("otro usuario la tiene abierta en exclusiva")
                  : e.osCode() != 0 ? whyNotWritten(e.osCode(), "él")
                                    : e.description();
        }
        core::MUESTRAERROR(
            core::_3(core::TRADUCE_("No se puede escribir en la tabla %1 de la empresa (%2): %3"),
                     registry->TITFICHERO(n), file, why) +
            "\r\n" +
            core::TRADUCE_("No se ha importado nada: los datos de la empresa quedan como estaban"));
        return false;
    }
    return true;
}

void tellNothingImported() {
    core::MUESTRAERROR(
        core::TRADUCE_("No se ha importado nada: los datos de la empresa quedan como estaban"));
}

// With 8 company digits, a converted "4300001" becomes "43000010" and "4300000012" becomes
// "43000000". The cut loses digits silently, which is why codesStayApart has to run before codes
// are imported. A negative digit count is taken as 0, since the cast to size_t would turn it into
// a huge length.
std::string importedCode(std::string_view cod) {
    const std::size_t digits = static_cast<std::size_t>(std::max<int>(0, core::NDIGITOSCUENTA));
    std::string code(runtime::rtrim(CONVIERTECTA(runtime::rtrim(cod))));
    code.resize(digits, '0');
    return code;
}

// Only trailing blanks are dropped, so "430001  " passes while " 430001" and "4300 01" are
// refused. An empty code passes because all_of is true for an empty range. The text has four
// placeholders and _3 fills three, so the code itself goes in afterwards with strtran.
std::string codeRefusal(std::string_view file, std::uint32_t record, std::string_view field,
                        std::string_view code) {
    const std::string_view read = runtime::rtrim(code);
    if (std::all_of(read.begin(), read.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return {};
    return runtime::strtran(
        core::_3(core::TRADUCE_("El registro %1 de %2 tiene en %3 el código \"%4\", que no es "
                                "un código de cuenta: sólo puede tener dígitos. Corríjalo en "
                                "ContaPlus y vuelva a importar"),
                 std::to_string(record), std::string(file), std::string(field)),
        "%4", std::string(read));
}

// With 8 digits given, codes of 10 are refused, codes of 8 pass, and codes of 6 pass only while no
// template is in force. With 0 digits given, a file that has any codes is refused.
bool codesFitDigits(std::string_view file, std::size_t length) {
    const auto digits = static_cast<std::size_t>(std::max(0, DIGITOSCONTAPLUS_ACTUAL));
    // Without a template shorter codes are padded with "0" to the digits.
    if (length == 0 || length == digits || (length < digits && CONVERSION_ACTUAL.empty()))
        return true;
    core::MUESTRAERROR(core::_3(
        core::TRADUCE_("Las cuentas de %1 tienen %2 dígitos y el número de dígitos en Contaplus "
                       "es %3: indique %2 dígitos para que no se mezclen cuentas distintas"),
        std::string(file), std::to_string(length), std::to_string(DIGITOSCONTAPLUS_ACTUAL)));
    return false;
}

bool codesStayApart(std::string_view file, const std::vector<std::string>& codes) {
    // The finder compares codes after importedCode, so clashes caused by the cut to the company's
    // digits count as well as those of the template: with 8 digits, "4300000012" and "4300000034"
    // both end as "43000000".
    ClashFinder clashes([](std::string_view code) { return importedCode(code); });
    for (const std::string& read : codes) {
        const std::string code(runtime::rtrim(read));
        if (const std::optional<CodeClash> clash = clashes.add(code)) {
            core::MUESTRAERROR(runtime::strtran(
                core::_3(core::TRADUCE_("La plantilla de conversión convierte las cuentas %1 y "
                                        "%2 de %3 en la misma cuenta de la empresa %4"),
                         clash->first, clash->second, std::string(file)),
                "%4", clash->converted));
            return false;
        }
        // An account that already exists is no reason to refuse by itself, as the code may stand
        // for that very account. It is refused only when the template also drops digits of the
        // code, and the message then gives the existing account's name so the user can tell the
        // two apart.
        const std::string imported = importedCode(code);
        if (CONVERSION_ACTUAL.dropsDigits(code) && accounting::EXISTECUENTA(imported)) {
            core::MUESTRAERROR(runtime::strtran(
                core::_3(core::TRADUCE_("La plantilla de conversión convierte la cuenta %1 de %2 "
                                        "en la cuenta %3 de la empresa, que ya existe y es otra "
                                        "cuenta: %4"),
                         code, std::string(file), imported),
                "%4", std::string(runtime::rtrim(accounting::NOMBRECUENTA(imported)))));
            return false;
        }
    }
    return true;
}

// An empty answer means that the folder has no local form, not that the file is missing: a path
// can come back for a file that does not exist, so the caller still has to handle a failed open.
std::optional<std::filesystem::path> importFile(std::string_view folder, std::string_view name) {
    const std::optional<std::filesystem::path> local = platform::localFolder(folder);
    if (!local) return std::nullopt;
    return platform::resolvePath(*local, name);
}

// Codes are joined as "4300001, 4300002". The leading line break lets a caller append the result
// to its closing message without testing whether it is empty.
std::string unnamedText(const std::vector<std::string>& codes) {
    if (codes.empty()) return {};
    std::string list;
    for (const std::string& code : codes) list += (list.empty() ? "" : ", ") + code;
    return "\r\n" + core::_1(core::TRADUCE_("Creados sin nombre, porque el fichero no lo da "
                                            "(póngaselo en la empresa): %1"),
                             list);
}

// Without a local path the two parts are joined with no separator, so the stored folder has to
// bring its own: "D:\CONTA\" and "Diario.dbf" give "D:\CONTA\Diario.dbf".
std::string importFileName(std::string_view folder, std::string_view name) {
    if (const auto path = importFile(folder, name)) return platform::storedPath(*path);
    return std::string(runtime::alltrim(folder)) + std::string(name);
}

}  // namespace vyr::exchange
