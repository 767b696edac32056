#include "core/globals.h"

#include "runtime/numbers.h"
#include "runtime/text.h"

namespace vyr::core {

namespace {

std::string withSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder.push_back('/');
    return folder;
}

}  // namespace

void setProgramVersion() {
    VERSIONPROGRAMA = "4.0.3";
    VERSIONMAYOR = "4";
    VERSIONMENOR = "3";
    VERSIONDATOS = "3";
    REVISIONDATOS = "A";
}

void setFolders(const std::string& dataRoot, const std::string& programFolder) {
    CARPETARAIZ = withSlash(dataRoot);
    CARPETABIN = withSlash(programFolder);
    CARPETATMP = CARPETARAIZ + "tmp/";
    CARPETACOMUN = CARPETARAIZ + "Comun/";
}

bool GR_CONDATOS() {
    if (!GR_DATOS.isArray() || !GR_DATOS.asArray()) return false;
    const runtime::Array& a = *GR_DATOS.asArray();
    if (a.size() > 1) return true;
    return a.size() == 1 && !(a[0].isNumber() && runtime::numbersEqual(a[0].asNumber(), 0));
}

void GR_LIMPIA() { GR_DATOS = runtime::Value::array({0}); }

std::string PONGSITUACION(const std::string& prefix) {
    GSITUACION = prefix;
    return prefix;
}

std::string DAMEGSITUACION() { return GSITUACION; }

void COPIARPEGARPUSH_(bool emptyFirst, runtime::Value item) {
    if (emptyFirst) COPIARPEGAR.clear();
    COPIARPEGAR.push_back(std::move(item));
}

std::string XCUENTA(const std::string& code) {
    if (runtime::isBlankText(code)) return {};
    return runtime::padr(runtime::rtrim(code), static_cast<std::size_t>(NDIGITOSCUENTA), '0');
}

std::string XCUENTA12(const std::string& code) {
    std::string account =
        code.size() != static_cast<std::size_t>(NDIGITOSCUENTA) ? XCUENTA(code) : code;
    return runtime::padr(account, 12);
}

}  // namespace vyr::core
