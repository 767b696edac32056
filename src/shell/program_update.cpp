/*
 * Installs update packages chosen by the user and decides when to look for new ones on the web. A
 * package goes through signature check, unpacking and then a look at its contents: only extension
 * packages are installed, while packages with an update program are unpacked and reported. The web
 * checks are driven by two stored settings, the period in days (ACTUAL_AUTO) and the day of the
 * last check (ACTUAL_FECHA), which the menu commands and the checks share.
 */
#include "shell/program_update.h"

#include <sodium.h>

#include <filesystem>
#include <memory>

#include "common/file_pickers.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "platform/file_routines.h"
#include "platform/paths.h"
#include "platform/zip_archive.h"
#include "runtime/date.h"
#include "runtime/text.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "shell/installation.h"
#include "shell/update_checker.h"

namespace fs = std::filesystem;

namespace vyr::shell {

namespace {

// Key and signature files may be wrapped or end in a line break, which would otherwise spoil the
// exact length test in fromHex.
std::string withoutBlanks(std::string text) {
    std::erase_if(text, [](char c) { return c == ' ' || c == '\r' || c == '\n' || c == '\t'; });
    return text;
}

// `size` bytes from their hexadecimal digits; nothing when the text is not
// exactly that.
std::optional<std::string> fromHex(const std::string& hex, std::size_t size) {
    // Two digits make one byte, so a 32-byte public key needs exactly 64 digits and a 64-byte
    // signature 128.
    if (hex.size() != size * 2) return std::nullopt;
    std::string bytes(size, '\0');
    std::size_t length = 0;
    // No characters to ignore and no end pointer are passed, so the decoder fails on the first
    // character that is not a hexadecimal digit instead of returning a partial result.
    if (sodium_hex2bin(reinterpret_cast<unsigned char*>(bytes.data()), size, hex.data(), hex.size(),
                       nullptr, &length, nullptr) != 0 ||
        length != size)
        return std::nullopt;
    return bytes;
}

// The key is read from the program folder, not from beside the package, so a package cannot supply
// its own.
std::optional<std::string> updateKey() {
    std::optional<std::string> text =
        platform::readWholeFile(core::CARPETABIN + "utils/actualizacion.pub");
    if (!text) return std::nullopt;
    return fromHex(withoutBlanks(*text), crypto_sign_PUBLICKEYBYTES);
}

std::optional<std::string> signatureOf(const std::string& archive) {
    std::optional<std::string> text = platform::readWholeFile(archive + ".sig");
    if (!text) return std::nullopt;
    // A raw signature must be recognised before blanks are removed, because its bytes may happen
    // to equal a space or a line break. Any other length is treated as hexadecimal text.
    if (text->size() == crypto_sign_BYTES) return text;
    return fromHex(withoutBlanks(*text), crypto_sign_BYTES);
}

std::string unpackFolder() { return core::CARPETARAIZ + "actualizar"; }

}  // namespace

// Returns the very bytes that were checked, so the caller can go on without reading the file
// again. On refusal the result is empty and the reason goes to `why`, which may be null.
std::optional<std::string> verifiedArchive(const std::string& archive, std::string* why) {
    auto refuse = [why](const std::string& reason) -> std::optional<std::string> {
        if (why) *why = reason;
        return std::nullopt;
    };
    // sodium_init answers 1 when the library is already initialised, so only a negative value is a
    // failure.
    if (sodium_init() < 0)
        return refuse(core::TRADUCE_("No se puede comprobar la firma de la actualización."));
    const std::optional<std::string> key = updateKey();
    if (!key)
        return refuse(core::TRADUCE_(
            "Este programa no tiene la clave con la que se comprueban las actualizaciones: no "
            "se puede instalar ninguna."));
    std::optional<std::string> bytes = platform::readWholeFile(archive);
    if (!bytes) return refuse(core::_1(core::TRADUCE_("No se puede leer el fichero %1"), archive));
    const std::optional<std::string> signature = signatureOf(archive);
    // The missing signature is tested first, because the verification call dereferences it.
    if (!signature || crypto_sign_verify_detached(
                          reinterpret_cast<const unsigned char*>(signature->data()),
                          reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size(),
                          reinterpret_cast<const unsigned char*>(key->data())) != 0)
        return refuse(core::_1(core::TRADUCE_("El fichero %1 no lleva una firma válida de "
                                              "actualización: no se instala."),
                               archive));
    return bytes;
}

// A given archive name skips the explanation and the file picker, but not the administrator check
// or the signature check.
void ACTUALIZAR(const std::string& archive) {
    if (!exclusiveAdministrator()) return;
    std::string chosen = archive;
    if (chosen.empty()) {
        if (!core::PREGUNTA(core::_1(
                core::TRADUCE_(
                    "El proceso de actualización se desarrolla en dos fases :%n%n    En la "
                    "primera fase elegimos el fichero de actualización, que previamente hemos "
                    "traido de INTERNET, y lo hemos colocado en una carpeta de nuestro PC.%nMuy "
                    "importante : esta carpeta no puede ser la del programa (%1) o alguna de sus "
                    "subcarpetas.%n%n    En la segunda fase el programa realiza la "
                    "actualización%n%n¿ Seguimos ?"),
                core::CARPETARAIZ)))
            return;
        settings::RPARGEN& general = settings::programSettings();
        chosen = common::CPIDEFICHERO(
            core::TRADUCE_("Fichero de actualización"), general.VALORCOMANDO("ACTUALIZACION"),
            {{"*.zip"}, {core::TRADUCE_("Fichero de actualización")}}, "", false);
        if (chosen.empty()) return;
        // Only the folder is remembered, as the starting point of the next search. It is saved
        // before the package is checked, so a refused package also updates it.
        general.ESCRIBIRCOMANDO("ACTUALIZACION", platform::FILEPATH(chosen));
        general.GRABAR();
    }
    std::string why;
    const std::optional<std::string> bytes = verifiedArchive(chosen, &why);
    if (!bytes) {
        core::MUESTRAERROR(why);
        return;
    }

    const std::string folder = unpackFolder();
    // Leftovers of an earlier package must go, since the files present in this folder decide below
    // what kind of package it is. The new package is already in memory at this point.
    platform::BORRADIRECTORIO(folder);
    platform::HAZDIRECTORIO(folder);
    // What is unpacked is the copy of the bytes verified, not the file the
    // user chose, which could change in between.
    const std::string copy = core::CARPETATMP + "_vyr.zip";
    std::unique_ptr<platform::ZipArchive> zip;
    // If the copy cannot be written, zip stays null, the count is 0 and the error message names
    // the chosen file instead of the archive's own error.
    if (platform::REEMPLAZAFICHERO(copy, *bytes)) zip = platform::ZipArchive::open(copy, false);
    const int extracted = zip ? zip->extract(folder) : 0;
    if (extracted <= 0) {
        core::MUESTRAERROR(
            core::_1(core::TRADUCE_("No se ha podido descomprimir el paquete de actualización: %1"),
                     zip ? zip->lastError() : chosen));
        return;
    }
    const std::string unpacked = folder + "/";
    // Tested first, so a package that also holds an update program is still handled as an
    // extension package.
    if (present(unpacked + "exten.ins")) {
        ACTUALIZAREXTENSIONES(folder);
        return;
    }
    if (present(unpacked + "actualizar.py") || present(unpacked + "actualizar.txt")) {
        core::MENSAJE(core::_1(
            core::TRADUCE_("El paquete de actualización se ha descomprimido en la carpeta "
                           "%1.%n%nEste programa no ejecuta programas de actualización: se "
                           "actualiza con el gestor de paquetes del sistema."),
            folder));
        return;
    }
    core::MUESTRAERROR(core::TRADUCE_("No se trata de un fichero de actualización correcto"));
}

// Copies the files at the top level of the unpacked folder and ignores its subfolders. The file
// exten.ins ends up in two places, with the other files in "exten/bin" and again in "ins".
void ACTUALIZAREXTENSIONES(const std::string& folder) {
    core::MENSESPERA(core::TRADUCE_("Actualizando extensiones...."));
    const std::string target = core::CARPETABIN + "exten/bin/";
    platform::makeFolders(fs::path(core::CARPETABIN), "exten/bin");
    platform::makeFolders(fs::path(core::CARPETABIN), "ins");
    std::error_code ec;
    if (std::optional<fs::path> local = platform::localPath(folder)) {
        for (const auto& entry : fs::directory_iterator(*local, ec)) {
            if (!entry.is_regular_file(ec)) continue;
            const std::string name = platform::storedPath(entry.path().filename());
            platform::COPIAFICHERO(platform::storedPath(entry.path()), target + name);
        }
    }
    platform::COPIAFICHERO(folder + "/exten.ins", core::CARPETABIN + "ins/exten.ins");
    core::FINMENSESPERA();
}

// A period of 0 switches the automatic check off, since ACTUALIZARVYRAHORA answers false for
// anything not above 0.
void ACTUALIZARCAMBIAR(const ShellHost& shell, int days) {
    settings::RPARGEN& general = settings::programSettings();
    general.ESCRIBIRCOMANDO("ACTUAL_AUTO", std::to_string(days));
    general.GRABAR();
    shell.menuInicio();
}

void ACTUALIZARDIA(const ShellHost& shell) { ACTUALIZARCAMBIAR(shell, 1); }
void ACTUALIZARSEMANA(const ShellHost& shell) { ACTUALIZARCAMBIAR(shell, 7); }
void ACTUALIZARMES(const ShellHost& shell) { ACTUALIZARCAMBIAR(shell, 30); }
void ACTUALIZARNUNCA(const ShellHost& shell) { ACTUALIZARCAMBIAR(shell, 0); }

// Tells whether an automatic check is due. The first call, with no period stored, only informs the
// user and stores 1 day; it answers false, so checking starts with a later call.
bool ACTUALIZARVYRAHORA() {
    settings::RPARGEN& general = settings::programSettings();
    const std::string period(runtime::alltrim(general.VALORCOMANDO("ACTUAL_AUTO")));
    if (period.empty()) {
        core::MENSAJE(core::TRADUCE_(
            "Se ha establecido de forma automática que todos los días la primera vez que se "
            "ejecute el programa, se abra una conexión con la web, para comprobar si hay nuevas "
            "actualizaciones del programa.%n%nEsta configuración se puede cambiar desde el Menú "
            "General, Actualizaciones del programa, Comprobar actualizaciones automáticamente, y "
            "elegir otro periodo o que no haga comprobaciones."));
        general.ESCRIBIRCOMANDO("ACTUAL_AUTO", "1");
        general.GRABAR();
        return false;
    }
    // Text that is not a number converts to 0 and so counts as no automatic checks.
    const long days = std::strtol(period.c_str(), nullptr, 10);
    if (days <= 0) return false;
    const runtime::Date last = runtime::Date::fromText(general.VALORCOMANDO("ACTUAL_FECHA"));
    // With no earlier check on record one is due at once. Otherwise, with a period of 7, a check
    // made 6 days ago gives false and one made 7 days ago gives true.
    if (last.empty()) return true;
    return runtime::Date::today() - last >= days;
}

bool ACTUALIZARVYR(const ShellHost& shell, bool automatic) {
    core::CLRED* net = core::clred();
    // The exclusive mode must already be held: unlike ACTUALIZAR, this neither asks for it nor
    // shows a message.
    if (!net || !net->LEXCLUSIVOTOTAL) return false;
    settings::RPARGEN& general = settings::programSettings();
    // The day is saved before connecting, so a failed check also counts and the automatic one
    // waits a full period before it is due again.
    general.ESCRIBIRCOMANDO("ACTUAL_FECHA", runtime::Date::today().text(true));
    general.GRABAR();
    CLACTUALIZAR checker(shell, automatic);
    if (checker.SIERROR) {
        core::MUESTRAERROR(core::TRADUCE_(
            "Se ha producido un error al comprobar actualizaciones del programa en la web"));
        return false;
    }
    if (checker.COMPRUEBA()) return false;
    // An automatic check stays silent when there is nothing new, but a connection error is shown
    // in both modes.
    if (!automatic && !checker.SIHAYACTUALIZACIONES)
        core::MENSAJE(core::TRADUCE_("No hay nuevas actualizaciones del programa."));
    return true;
}

// Leaves ACTUAL_FECHA alone, so consulting does not postpone the next automatic check.
void ACTUALIZARCONSULTAR(const ShellHost& shell) {
    core::CLRED* net = core::clred();
    if (!net || !net->LEXCLUSIVOTOTAL) return;
    CLACTUALIZAR checker(shell, false);
    if (checker.SIERROR) {
        core::MUESTRAERROR(core::TRADUCE_(
            "Se ha producido un error al comprobar actualizaciones del programa en la web"));
        return;
    }
    checker.CONSULTAR();
}

}  // namespace vyr::shell
