/*
 * Guards that callers consult before changing company data: confirmation of a risky process, the
 * read-only setting and the accounting date limits. Each answers true when the work may go on.
 * They read the installed company settings at every call, so a change of company takes effect at
 * once. The confirmation also looks up the newest backup, so that the user decides knowing how old
 * it is.
 */
#include "common/data_guards.h"

#include <algorithm>
#include <vector>

#include "common/company_settings.h"
#include "common/date_routines.h"
#include "common/text_routines.h"
#include "core/clred.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "runtime/expression.h"
#include "runtime/text.h"

namespace vyr::common {

namespace {

std::string dateText(runtime::Date d) { return d.text(runtime::Expression::settings().century); }

// The line that tells the newest backup: weekday, long date, time and kind.
std::string lastBackupText() {
    const auto backup = ULTIMACOPIASEGURIDAD();
    if (!backup) return core::TRADUCE_("No se ha hecho");
    // Dropping the folder keeps a directory name containing "_vyr" from deciding the kind of
    // backup. Without a slash, find_last_of gives npos, and adding 1 wraps to 0, which keeps the
    // whole name.
    const std::string file = backup->name.substr(backup->name.find_last_of("/\\") + 1);
    const bool quick = runtime::lower(file).find("_vyr") != std::string::npos;
    return PRIMERAMAYUSCULA(CDIA(backup->date)) + ", " + FULLDATE(backup->date) + " (" +
           backup->time + ")" + " - " +
           core::TRADUCE_(quick ? "Resguardo rápido" : "Copia de seguridad interna");
}

}  // namespace

// Permission comes first, and a missing network object refuses. With no company open there is no
// data folder to back up, so the process is allowed without questions.
bool MOVIMIENTOPELIGROSO(const std::string& process) {
    core::CLRED* net = core::clred();
    if (!net || !net->SIPERMISOS(false, true, false, false)) return false;
    if (companySettings().NUMEMPRESA() == 0) return true;

    const std::string question =
        core::_1(core::TRADUCE_(
                     "PROCESO MUY PELIGROSO : %1\\n\\nEste proceso conlleva el riesgo que se "
                     "produzca algún resultado inesperado, por tanto es conveniente salvaguardar "
                     "los datos previamente.\\n\\nExisten varias opciones de salvaguarda :\\n     "
                     "1. Realizar una copia de seguridad (en el menú general).\\n     2. Crear un "
                     "Resguardo rápido de datos (menú Seguridad), que normalmente es la más "
                     "apropiada en estos casos.\\n     3. Crear una copia de seguridad interna "
                     "(menú Seguridad), dándole un nombre y disponible hasta que se borre "
                     "manualmente."),
                 runtime::upper(process)) +
        "\r\n\r\n" + core::_1(core::TRADUCE_("Ultima copia disponible : %1"), lastBackupText()) +
        "\r\n\r\n" + core::_1(core::TRADUCE_("¿ CANCELAMOS el proceso de %1 ?"), process);
    // This question asks whether to CANCEL, so yes stops the process; the next asks whether to
    // proceed and needs a yes. Someone answering the same to both never starts it.
    if (core::PREGUNTA(question)) {
        core::MENSAJE(core::TRADUCE_("CANCELADO"));
        return false;
    }
    return core::PREGUNTA(core::_1(core::TRADUCE_("¿ Procedemos a %1 ?"), process));
}

// Gathers the "_vyr*.zip" copies in the company folder and the single internal copy under "cseg/"
// in one list, then takes the newest. Nothing is returned when no company is open or no copy
// exists.
std::optional<platform::DirEntry> ULTIMACOPIASEGURIDAD() {
    const std::string folder = companySettings().PATH();
    if (folder.empty()) return std::nullopt;
    std::vector<platform::DirEntry> copies = platform::listDirectory(folder + "_vyr*.zip");
    // The listing gives names without their folder, so it is put in front and the caller receives
    // a usable path.
    for (auto& entry : copies) entry.name = folder + entry.name;
    const std::string internal = folder + "cseg/" + core::VERSIONDATOS + "ultcop.zip";
    std::vector<platform::DirEntry> last = platform::listDirectory(internal);
    if (last.size() == 1) {
        last[0].name = internal;
        copies.push_back(last[0]);
    }
    if (copies.empty()) return std::nullopt;
    // Newest first, by date and then by time: of two copies made the same day at 10:00 and 18:30,
    // the second is returned. The sort is stable, so on an exact tie a quick copy goes ahead of
    // the internal one, which was added last.
    std::stable_sort(copies.begin(), copies.end(), [](const auto& a, const auto& b) {
        if (a.date != b.date) return a.date > b.date;
        return a.time > b.time;
    });
    return copies.front();
}

// True means that changes are allowed. The refusal is explained to the user here, so a caller just
// stops on false.
bool NOSOLOLECTURA() {
    if (!companySettings().SOLOLECTURA()) return true;
    core::MUESTRAERROR(
        core::TRADUCE_("No se pueden hacer cambios en esta contabilidad.%nSe ha establecido como "
                       "de SOLO LECTURA en los Parámetros, apartado General."));
    return false;
}

bool FECHACONTABLEDENTRO(runtime::Date date) {
    const CompanySettings& settings = companySettings();
    const runtime::Date start = settings.FECHAINICIO();
    const runtime::Date end = settings.FECHAFINAL();
    // Both limits are inclusive and an empty one is not checked: with a start of 1 January and no
    // end, 1 January and any later date pass.
    return (start.empty() || date >= start) && (end.empty() || date <= end);
}

// The same test as FECHACONTABLEDENTRO, with a message on refusal; use that one where a silent
// answer is wanted. The limits are read again here to show them beside the rejected date.
bool CONTROLFECHACONTABLE(runtime::Date date) {
    if (FECHACONTABLEDENTRO(date)) return true;
    const CompanySettings& settings = companySettings();
    const runtime::Date start = settings.FECHAINICIO();
    const runtime::Date end = settings.FECHAFINAL();
    core::MUESTRAERROR(
        core::_1(core::TRADUCE_("Error en la fecha de contabilización : %1%n%nQueda fuera de los "
                                "límites establecidos en los parámetros de empresa :%n"),
                 dateText(date)) +
        core::_1(core::TRADUCE_("          Fecha de inicio : %1"), dateText(start)) + "\r\n" +
        core::_1(core::TRADUCE_("          Fecha final : %1"), dateText(end)));
    return false;
}

}  // namespace vyr::common
