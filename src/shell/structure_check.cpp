/*
 * Compares tables on disk with the fields the program declares, folder by folder, and gathers the
 * differences in two places at once: an HTML report for the reader and a fault list that drives
 * the repair. The check itself changes no structure; tables are rebuilt from the fault list only
 * after the user agrees. The registry of open tables is shared state, so it is closed before each
 * change of folder, before the shared tables are checked and again before a rebuild.
 */
#include "shell/structure_check.h"

#include <filesystem>
#include <optional>
#include <vector>

#include "common/company_routines.h"
#include "common/dochtm.h"
#include "core/ayuda.h"
#include "core/clred.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "data/fempresas.h"
#include "data/fparametros.h"
#include "data/servidores.h"
#include "dbf/driver_settings.h"
#include "platform/file_routines.h"
#include "runtime/value.h"
#include "shell/folder_work.h"
#include "shell/installation.h"

namespace vyr::shell {

namespace {

using Faults = std::vector<data::JSERVER::StructureFault>;

// Appends to the caller's report and fault list, so one run over many folders ends in a single
// result.
void checkFolder(common::DOCHTM& report, const std::string& folder, const std::string& name,
                 Faults& faults) {
    // The registry may still hold tables of the folder visited before; they are closed while that
    // folder is still the current one.
    if (data::SERVIDORES* registry = data::OSERVIDORES()) registry->CERRAR();
    // Order matters: the registry is taken after the folder is set and, being declared later, is
    // destroyed before it.
    FolderWork work(folder, name);
    RegistryInUse registry;
    for (auto& fault : registry->COMPRUEBAFDTODOS(report)) faults.push_back(std::move(fault));
}

// A program-wide table of the shared folder; one that is missing has nothing
// to check.
template <class Table>
void checkShared(common::DOCHTM& report, Faults& faults) {
    if (!present(core::CARPETACOMUN + Table::layout().fileName + ".dbf")) return;
    Table table;
    // A single table yields at most one fault, which names the file and carries its declared
    // fields.
    if (auto fault = table.COMPRUEBAFD(report, core::CARPETACOMUN)) faults.push_back(*fault);
    table.CLOSE();
}

// Turns declared fields into the nested array CORRIGEFD takes, one row per field in the order
// name, type, length, decimals. The type character becomes a one-letter text: TEXTO, 'C', 30, 0
// gives {"TEXTO", "C", 30, 0}.
runtime::Value structureOf(const std::vector<data::FieldDecl>& fields) {
    runtime::Array rows;
    for (const data::FieldDecl& f : fields) {
        rows.push_back(
            runtime::Value::array({runtime::Value(f.name), runtime::Value(std::string(1, f.type)),
                                   runtime::Value(f.len), runtime::Value(f.dec)}));
    }
    return runtime::Value::array(std::move(rows));
}

void closingNotes(common::DOCHTM& report) {
    report.CRLF(3);
    report.IDENTAR(true);
    report.ENCABEZADO(4, core::TRADUCE_("La causa de los errores producidos es que no se ha "
                                        "pasado alguna actualización o esta no se ha llevado a "
                                        "cabo correctamente."));
    report.ENCABEZADO(4, core::TRADUCE_("La corrección se hará pasando la actualización "
                                        "correspondiente."));
    report.ENCABEZADO(
        4, core::_2(core::TRADUCE_("Si tiene algún problema con la interpretación o resolución de "
                                   "los errores encontrados, mande un correo adjuntando este "
                                   "fichero (%1) a la dirección %2"),
                    report.fileName(), core::EMAILVYR()));
    report.ENCABEZADO(4, core::TRADUCE_("Versión") + " : " + core::VERSIONPROGRAMA);
    report.IDENTAR(false);
}

// Rebuilds the faulty tables, each with its declared structure. Every other
// instance must be gone: the tables are rewritten whole.
void correct(const Faults& faults) {
    core::CLRED* net = core::clred();
    // Without a network object the rebuild goes ahead unlocked, and the release at the end is
    // skipped likewise.
    if (net && !net->BLOQUEAR_SIUNICO()) {
        core::MUESTRAERROR(core::TRADUCE_(
            "No se pueden corregir los ficheros mientras haya otros usuarios en el programa."));
        return;
    }
    if (data::SERVIDORES* registry = data::OSERVIDORES()) registry->CERRAR();
    core::MENSESPERA(core::TRADUCE_("Corrigiendo..."), false,
                     static_cast<std::int64_t>(faults.size()));
    // Counted up before it is shown, so three faults display 1, 2, 3 and the last equals the
    // total.
    std::int64_t position = 0;
    for (const auto& fault : faults) {
        core::MENSESPERAPOSICION(++position);
        common::CORRIGEFD(fault.file, structureOf(fault.fields));
    }
    core::FINMENSESPERA();
    if (net) net->DESBLOQUEAR();
}

}  // namespace

bool COMPRUEBAFDTODO(const ShellHost& shell, bool ask) {
    if (ask && !core::PREGUNTA(core::TRADUCE_(
                   "¿ Comprobamos si están correctas las estructuras de los ficheros ?")))
        return false;
    common::DOCHTM report(platform::withTrailingSeparator(core::CARPETABIN) + "errores.htm",
                          core::TRADUCE_("Errores en la estructura de ficheros"));
    core::MENSESPERA("");
    Faults faults;
    checkFolder(report, dataFolder("base"), "BASE", faults);
    for (const ListedCompany& company : listedCompanies())
        checkFolder(report, dataFolder(common::DIREMPRESA(company.number)), company.name, faults);
    // The last company's tables would otherwise stay open during the work on the shared folder and
    // the file attributes.
    if (data::SERVIDORES* registry = data::OSERVIDORES()) registry->CERRAR();
    checkShared<data::FEMPRESAS>(report, faults);
    checkShared<data::FPARGEN>(report, faults);

    core::MENSESPERATEXTO(
        core::TRADUCE_("Quitando atributos de sólo lectura de los ficheros (si existen)"));
    core::MENSESPERATOTAL(0);
    // Adding the separator and then dropping the last character gives the same path whether or not
    // the setting ends in one: "data" and "data/" both become "data".
    std::string root = platform::withTrailingSeparator(core::CARPETARAIZ);
    root.pop_back();
    platform::QUITAPROTECCIONDIR(root);
    core::FINMENSESPERA();

    // The notes have to go in before the report is closed, and the report is closed before the
    // user can be offered a look at it.
    if (!faults.empty()) closingNotes(report);
    report.CIERRA();

    // Faults raise this question even when `ask` is false; that flag governs only the opening
    // confirmation and the message that nothing was found. Answering no leads to the offer to view
    // the report.
    if (!faults.empty()) {
        if (core::PREGUNTA(core::TRADUCE_(
                "Se han producido errores.%n%nSi, no tiene una copia de seguridad de los datos, "
                "por el tipo de proceso que se va a realizar es conveniente que la realice antes "
                "de corregir, contestando NO a la siguiente pregunta :%n%n¿ Los corregimos ?"))) {
            correct(faults);
            shell.sigue();
            return true;
        }
        if (core::PREGUNTA(core::_1(core::TRADUCE_("Los errores se encuentran recogidos en el "
                                                   "fichero %1."),
                                    report.fileName()) +
                           "\r\n" + core::TRADUCE_("¿ Lo visualizamos ?")))
            report.MUESTRA();
    } else if (ask) {
        core::MENSAJE(core::TRADUCE_("No se han producido errores"));
    }
    // True tells that the check ran, not that faults were corrected: after a declined correction
    // the start checks still delete "comprob.dat".
    shell.sigue();
    return true;
}

}  // namespace vyr::shell
