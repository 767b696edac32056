/*
 * Runs the data checks over the open company and gathers the findings in an HTML report. PROCESA
 * turns the selection into member flags, takes a write lock, opens the report and the accounts
 * table, calls the selected checks in turn and closes everything again. A check names its section
 * in SECCION and passes findings to ERROR, which numbers them and raises SIERRORES, the flag
 * behind the final answer. Internal errors take their own path, from INTERNOSINICIO through
 * INTERNOSERROR to INTERNOSFINAL, and end up either listed or deleted.
 */
#include "maintenance/data_checker.h"

#include <optional>

#include "common/bulk_write_guard.h"
#include "common/data_guards.h"
#include "common/dochtm.h"
#include "core/ayuda.h"
#include "core/clred.h"
#include "core/globals.h"
#include "core/mensespera.h"
#include "core/shell_open.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "core/value_text.h"
#include "data/record_array.h"
#include "data/table_numbers.h"
#include "maintenance/check_tables.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"

namespace vyr::maintenance {

using core::TRADUCE_;

// `stored` refers to the setting itself, so the default and the padding stay in memory after the
// call. A letter other than "S" reads as off, and letters past the 22nd are not looked at.
CheckSelection LEEPARAMCONTROLFICHEROS() {
    std::string& stored = settings::programSettings().PARAMCONTROL;
    if (stored.empty()) stored = kDefaultChecks;
    if (stored.size() < kCheckCount) stored.resize(kCheckCount, 'S');
    CheckSelection selection(kCheckCount);
    for (std::size_t i = 0; i < kCheckCount; ++i) selection[i] = stored[i] == 'S';
    return selection;
}

CheckSelection PARAMADMONIVA() {
    // Has to be read first: LEEPARAMCONTROLFICHEROS fills an empty setting, and this test would
    // then be false.
    const bool none = settings::programSettings().PARAMCONTROL.empty();
    const CheckSelection stored = LEEPARAMCONTROLFICHEROS();
    CheckSelection selection(kCheckCount, false);
    for (const CheckSwitch position : {kSumaIva, kNumerosEmitidas, kNumerosRecibidas, kTiposIva,
                                       kEmitidas, kRecibidas, kImportesIva})
        selection[position] = none || stored[position];
    return selection;
}

// The text has its full 22 letters even for a short selection, whose lacking positions become "N";
// LEEPARAMCONTROLFICHEROS therefore has nothing to pad with "S" when it reads the text back.
std::string storedChecks(const CheckSelection& selection) {
    std::string text(kCheckCount, 'N');
    for (std::size_t i = 0; i < kCheckCount && i < selection.size(); ++i)
        if (selection[i] && i != kInternos && i != kCorregirExtras) text[i] = 'S';
    return text;
}

// User 3 gets errores3.htm, so users who share the bin folder keep separate reports. Without a
// network object the number counts as 0 and the name is errores.htm.
std::string checkReportFile() {
    const core::CLRED* net = core::clred();
    const int user = net ? net->NUMUSUARIO : 0;
    return core::CARPETABIN + "errores" + (user != 0 ? std::to_string(user) : std::string()) +
           ".htm";
}

CONTROLFICHEROS::CONTROLFICHEROS() = default;
CONTROLFICHEROS::~CONTROLFICHEROS() = default;

int CONTROLFICHEROS::PROCESA(platform::WindowHandle, const CheckSelection& selection,
                             runtime::Date from, runtime::Date to) {
    const auto on = [&](CheckSwitch position) {
        return position < selection.size() && selection[position];
    };
    SIIVA = on(kSumaIva);
    SIVTOSEXTRAS = on(kVtosExtras);
    SIVTOSFACTURAS = on(kVtosFacturas);
    SINUMEROSEMI = on(kNumerosEmitidas);
    SINUMEROSREC = on(kNumerosRecibidas);
    INTERNOS = on(kInternos);
    CORRAPEXTRAS = on(kCorregirExtras);
    FECHADESDE = from;
    FECHAHASTA = to;
    if (INTERNOS && !common::MOVIMIENTOPELIGROSO(
                        TRADUCE_("Control de ficheros con borrado de errores internos")))
        return 0;
    // A run that repairs rewrites records wholesale: it is admitted as a bulk
    // writer (not on a read-only company); any other holds the ordinary lock.
    std::optional<common::BulkWriteGuard> repairs;
    // Both guards are declared outside the branches so that the one taken lasts until PROCESA
    // returns; declared inside, it would be released before the first check.
    std::optional<common::CompanyWriteLock> lock;
    if (INTERNOS || CORRAPEXTRAS) {
        if (!repairs.emplace(common::BulkWriteGuard::Right::Edit).admitted()) return 0;
    } else if (!lock.emplace().held()) {
        return 0;
    }
    core::MENSESPERA(std::string());
    core::MENSESPERAPRINCIPAL(TRADUCE_("Revisando los ficheros de") + " " +
                              settings::companySettings().EMPRESA);
    FICHERO_ = checkReportFile();
    DOCERRORES = std::make_unique<common::DOCHTM>(FICHERO_, TRADUCE_("Errores en ficheros"));
    DOCERRORES->CRLF(1);
    // accountExists seeks through this pointer, so it may be called only from here until the
    // pointer is cleared, just before the table is closed.
    DBCUENTAS = &checkTable(data::kCuentas, 1);
    if (on(kCuentas)) {
        CUENTAS();
        DIARIOCUENTAS();
        DIARIO();
    }
    if (on(kTiposOperacion)) {
        TIPOSOP("R", "Recibidas");
        TIPOSOP("E", "Emitidas");
        TIPOSOP("P", "Proveedores");
        TIPOSOP("C", "Clientes");
    }
    if (on(kTiposIva)) {
        TIPOSIVA("R", "Repercutido");
        TIPOSIVA("S", "Soportado");
    }
    if (on(kClientes)) CLIENTES();
    if (on(kProveedores)) PROVEEDORES();
    if (on(kEmitidas)) EMITIDAS();
    if (on(kRecibidas)) RECIBIDAS();
    if (on(kEmitidas) || on(kRecibidas)) AJUSTES();
    if (on(kImportesIva)) ERIVA();
    if (on(kExtras)) {
        EXTRAS();
        EXAPUNTES();
    }
    if (on(kBancos)) BANCOS();
    if (on(kMovBancos)) {
        MOVBANCOS();
        PAGOS();
    }
    if (on(kVencimientos)) VENCIMIENTOS();
    if (on(kBienesInversion)) LBI();
    if (on(kActividades)) ACTIVIDADES();
    if (on(kInformes)) INFORMES();
    // Blank records are looked for in every admitted run, whatever the selection.
    BLANCOS();
    DBCUENTAS = nullptr;
    closeCheckTables({data::kCuentas});
    if (SIERRORES) {
        DOCERRORES->CRLF(3);
        DOCERRORES->IDENTAR(true);
        DOCERRORES->ENCABEZADO(
            4, core::_1(TRADUCE_("Si tiene algún problema con la interpretación o resolución de "
                                 "los errores encontrados, mande un correo adjuntando este "
                                 "fichero a la dirección %1"),
                        core::EMAILVYR()) +
                   " ( " + FICHERO_ + " )");
        DOCERRORES->ENCABEZADO(4, TRADUCE_("Versión :") + " " + core::VERSIONPROGRAMA);
        DOCERRORES->IDENTAR(false);
    }
    // The report is closed without findings too, so the file is complete even when the answer is
    // 1.
    DOCERRORES->CIERRA();
    core::FINMENSESPERA();
    return SIERRORES ? 2 : 1;
}

void CONTROLFICHEROS::MUESTRA() { core::desktopOpen(FICHERO_); }

void CONTROLFICHEROS::ERROR(const std::string& where, const std::string& kind,
                            const std::string& solution) {
    // Must come before the count goes up, because a new section sets NERRORES back to 0 and its
    // first finding has to be number 1.
    openSection();
    ++NERRORES;
    DOCERRORES->ENCABEZADO(3, std::string(runtime::rtrim(std::to_string(NERRORES) + ". " +
                                                         TRADUCE_("Error en :") + " " + where)));
    DOCERRORES->IDENTAR(true);
    DOCERRORES->PARRAFO(TRADUCE_("Tipo de error :") + " " + kind + ".");
    DOCERRORES->PARRAFO(TRADUCE_("Solución propuesta :") + " " + solution + ".");
    DOCERRORES->IDENTAR(false);
    SIERRORES = true;
}

// Compares the running section with the last one that had a finding, so a section without findings
// leaves no banner. The indent opened under a banner is closed only when the next banner comes;
// the first one has none to close.
void CONTROLFICHEROS::openSection() {
    if (SECCION != SECCIONANTERIOR) {
        if (!SECCIONANTERIOR.empty()) {
            DOCERRORES->IDENTAR(false);
            DOCERRORES->CRLF(2);
        }
        DOCERRORES->ROTULO(runtime::upper(SECCION));
        DOCERRORES->IDENTAR(true);
        SECCIONANTERIOR = SECCION;
        NERRORES = 0;
    }
}

void CONTROLFICHEROS::INTERNOSINICIO(data::JSERVER& table) {
    AINTERNOS.clear();
    DBINTERNOS = &table;
}

// Works on the current record of the table given to INTERNOSINICIO, so that table must still stand
// on the faulty record. When the run deletes, nothing is written to the report and SIERRORES stays
// as it is; the record number is only noted, which keeps the caller's walk over the table
// undisturbed.
void CONTROLFICHEROS::INTERNOSERROR(const std::string& where, const std::string& kind) {
    if (!INTERNOS) {
        ERROR(where, kind,
              TRADUCE_("Error interno, no afecta al funcionamiento de la aplicación. Si se hace "
                       "un control de ficheros manual (Menú Mantenimiento, Control de ficheros, "
                       "Manual) se puede escoger la opción de eliminar errores internos que "
                       "borra este registro."));
        MUESTRAREGISTRO(*DBINTERNOS);
    }
    AINTERNOS.push_back(DBINTERNOS->RECNO());
}

// Called once the walk is over, since it moves the table's position. The first deletion that fails
// ends the loop, and the records after it stay.
void CONTROLFICHEROS::INTERNOSFINAL() {
    if (!INTERNOS) return;
    for (const std::uint32_t record : AINTERNOS) {
        DBINTERNOS->GOTO(record);
        if (!core::deleteOrTell(*DBINTERNOS)) return;
    }
}

void CONTROLFICHEROS::MUESTRAREGISTRO(data::JSERVER& table) {
    const runtime::Array record = data::ADBF2ARRAY(table);
    DOCERRORES->IDENTAR(true);
    DOCERRORES->IDENTAR(true);
    DOCERRORES->PARRAFO(TRADUCE_("Valores de este registro") + " :");
    DOCERRORES->IDENTAR(true);
    const auto& fields = table.fields();
    // Field i has its value at i + 1 of the array, so the first field reads record[1]; the second
    // bound keeps a shorter array from being read past its end.
    for (std::size_t i = 0; i < fields.size() && i + 1 < record.size(); ++i)
        DOCERRORES->PARRAFO(fields[i].name + ": " +
                            std::string(runtime::alltrim(core::valueText(record[i + 1]))));
    for (int i = 0; i < 3; ++i) DOCERRORES->IDENTAR(false);
}

// The code is filled with blanks to the key's 12 characters: "4300001" is sought with five blanks
// behind it. The seek moves the accounts table's position.
bool CONTROLFICHEROS::accountExists(const std::string& code) {
    return DBCUENTAS->SEEK(runtime::Value(runtime::padr(code, 12)));
}

}  // namespace vyr::maintenance
