#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/window_handle.h"
#include "runtime/date.h"

namespace vyr::common {
class DOCHTM;
}
namespace vyr::data {
class JSERVER;
}

namespace vyr::maintenance {

// The checks a run makes, one switch per position (from 0 here; the stored
// setting PARAMCONTROL keeps them as 22 letters "S"/"N").
enum CheckSwitch : std::size_t {
    kSumaIva,           // invoices whose VAT bases and amounts miss the total
    kVtosExtras,        // extra lines whose due dates miss the line amount
    kVtosFacturas,      // invoices whose due dates miss the total
    kNumerosEmitidas,   // gaps in the issued invoices' numbers
    kNumerosRecibidas,  // gaps in the received invoices' numbers
    kInternos,          // delete the internal errors instead of listing them
    kCuentas,           // accounts and journal
    kTiposOperacion,    // operation types
    kTiposIva,          // VAT types
    kClientes,          // customers
    kProveedores,       // suppliers
    kVencimientos,      // due dates
    kEmitidas,          // issued invoices (and their adjustment lines)
    kRecibidas,         // received invoices (and their adjustment lines)
    kImportesIva,       // VAT lines
    kExtras,            // extra movements and their lines
    kBancos,            // banks
    kMovBancos,         // treasury movements and their payment lines
    kBienesInversion,   // investment-goods book
    kCorregirExtras,    // renumber repeated extra lines
    kInformes,          // the company's own reports
    kActividades,       // activities
    kCheckCount
};
using CheckSelection = std::vector<bool>;

// The built-in default of PARAMCONTROL.
inline constexpr const char* kDefaultChecks = "SNSSSNSSSSSSSSSSSSSNSS";

// LEEPARAMCONTROLFICHEROS: the stored default selection (an empty setting
// reads as the built-in default, a short one is padded with "S"). Nothing
// is saved.
CheckSelection LEEPARAMCONTROLFICHEROS();
// PARAMADMONIVA: the checks of the VAT summary: VAT types, both invoice
// kinds with their adjustment lines and the VAT lines, with the sum and
// numbering switches as stored; never a repair.
CheckSelection PARAMADMONIVA();
// The text stored by "Guardar como control por defecto": the repairs are
// never stored switched on.
std::string storedChecks(const CheckSelection& selection);
// "errores" + the instance's user number (none for 0) + ".htm" in the
// program's bin folder.
std::string checkReportFile();

// CONTROLFICHEROS: one run of the data checker over the open company. Every
// finding goes into an HTML report; records that only an old fault could
// have left (internal errors, among them a blank record in any table) are
// listed with their values, or deleted when the run asks for it.
class CONTROLFICHEROS {
public:
    CONTROLFICHEROS();
    ~CONTROLFICHEROS();
    CONTROLFICHEROS(const CONTROLFICHEROS&) = delete;
    CONTROLFICHEROS& operator=(const CONTROLFICHEROS&) = delete;

    // Runs the selected checks over the period (empty dates: open bounds)
    // holding the company write lock. 0 nothing examined (confirmation of the
    // deletion refused, lock refused, a run with repairs on a read-only
    // company), 1 nothing found, 2 findings in the report.
    int PROCESA(platform::WindowHandle owner, const CheckSelection& selection,
                runtime::Date from = {}, runtime::Date to = {});
    const std::string& FICHERO() const { return FICHERO_; }
    // Opens the finished report.
    void MUESTRA();

    // One finding: where (the record), the kind of error and the solution,
    // all translated already.
    void ERROR(const std::string& where, const std::string& kind, const std::string& solution);
    // The internal-error protocol of one table, called in this order.
    void INTERNOSINICIO(data::JSERVER& table);
    void INTERNOSERROR(const std::string& where, const std::string& kind);
    void INTERNOSFINAL();
    // The current record's field values into the report.
    void MUESTRAREGISTRO(data::JSERVER& table);

private:
    // The banner of the running section when its first finding comes.
    void openSection();
    void CUENTAS();
    void DIARIOCUENTAS();
    void DIARIO();
    std::string DIARIOINFO(data::JSERVER& journal);
    void TIPOSOP(const std::string& kind, const std::string& title);
    void TIPOSIVA(const std::string& kind, const std::string& title);
    void numberedTypes(
        int table, const std::string& kind,
        const std::function<void(data::JSERVER& types, const std::string& where)>& accounts);
    void CLIENTES();
    void PROVEEDORES();
    void parties(bool supplier);
    void BANCOS();
    void ACTIVIDADES();
    void INFORMES();
    void numberedList(int table, const std::string& waitText, const std::string& section);
    void EMITIDAS();
    void RECIBIDAS();
    void invoices(bool issued);
    void invoiceNumbering(bool issued);
    void AJUSTES();
    void ERIVA();
    void EXTRAS();
    void EXAPUNTES();
    void MOVBANCOS();
    void PAGOS();
    void VENCIMIENTOS();
    void LBI();
    // Every registered table: its blank records, as internal errors.
    void BLANCOS();
    // The accounts table holds `code` as stored (a seek of its 12
    // characters).
    bool accountExists(const std::string& code);

    bool SIERRORES = false;
    data::JSERVER* DBCUENTAS = nullptr;
    std::string SECCION;
    std::string SECCIONANTERIOR;
    int NERRORES = 0;
    bool INTERNOS = false;
    std::vector<std::uint32_t> AINTERNOS;
    data::JSERVER* DBINTERNOS = nullptr;
    bool CORRAPEXTRAS = false;
    bool SIIVA = false;
    bool SIVTOSEXTRAS = false;
    bool SIVTOSFACTURAS = false;
    bool SINUMEROSEMI = false;
    bool SINUMEROSREC = false;
    std::unique_ptr<common::DOCHTM> DOCERRORES;
    std::string FICHERO_;
    runtime::Date FECHADESDE;
    runtime::Date FECHAHASTA;
};

}  // namespace vyr::maintenance
