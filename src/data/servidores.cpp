/*
 * Holds the fixed catalogue of company tables and the registry object that hands it to its base
 * class. Constructing the object feeds each catalogue row to REGISTRAR and then installs the
 * object as the process's table registry, where OSERVIDORES finds it again; destroying it
 * withdraws it. The company-wide reorganisation adds its own file work around the one in the base
 * class: a marker file and the deletion of the index files before it, the removal of the marker
 * after it.
 */
#include "data/servidores.h"

#include <filesystem>

#include "common/text_routines.h"
#include "core/traduce.h"
#include "data/company_context.h"
#include "data/table_numbers.h"
#include "dbf/file_lookup.h"
#include "platform/file_routines.h"

namespace vyr::data {

namespace {

// Rows are filled by position and three members share one type, so two swapped strings would still
// compile. For example, the row of kEmitidas gives class name "FEMITIDAS", title "Emitidas" and
// file name "Emi", without extension.
struct CatalogueRow {
    int number;
    const char* className;
    const char* title;  // Spanish, translated at registration
    const char* fileName;
};

// In registration order; the numbers never change.
constexpr CatalogueRow kCatalogue[] = {
    {kBancos, "FBANCOS", "Bancos", "Bancos"},
    {kClientes, "FCLIENTES", "Clientes", "Clientes"},
    {kCuentas, "FCUENTAS", "Cuentas", "Cuentas"},
    {kEmitidas, "FEMITIDAS", "Emitidas", "Emi"},
    {kExapun, "FEXAPUNTES", "Apuntes Extra", "Exapun"},
    {kPlantillasExtra, "FEXPLANTILLAS", "Apuntes Plantillas", "Explant"},
    {kExtras, "FEXTRAS", "Mov. extras", "Extra"},
    {kTiposIva, "FIVA", "IVA", "Tipoiva"},
    {kMovBancos, "FMOVBANCOS", "Mov. tesorería", "Movbanco"},
    {kTiposOperacion, "FOPERACIONES", "Tipos", "Tipoop"},
    {kPagos, "FPAGOS", "Pagos", "Pagos"},
    {kParametros, "FPARAMETROS", "Parámetros", "Param"},
    {kProveedores, "FPROVEEDORES", "Proveedores", "Proveed"},
    {kRecibidas, "FRECIBIDAS", "Recibidas", "Rec"},
    {kTiposReferencia, "FREFERENCIAS", "Referencias", "Tiporef"},
    {kReferenciasAsignadas, "FREFAPUNTES", "Apuntes Referencias", "Tiporefa"},
    {kVencimientos, "FVENCIMIENTOS", "Vencimientos", "Vtos"},
    {kLineasIva, "FERIVA", "IVA Rec y Emi", "Eriva"},
    {kDiario, "FDIARIO", "Diario", "Diario"},
    {kDiarioTxt, "FDIARIOTXT", "Textos Diario", "Diatxt"},
    {kInformes, "FINFORMES", "Informes", "Informes"},
    {kApuntesInformes, "FINFAPUN", "Apuntes informes", "Infapun"},
    {kFormatosDocumento, "FFORMDOC", "Formatos de impresión - Documentos", "Formdoc"},
    {kFormatosHoja, "FFORMHOJA", "Formatos de impresión - Hojas", "Formhoja"},
    {kTiposVencimiento, "FTIPOVTOS", "Tipo de vencimientos", "TipoVtos"},
    {kBienesInversion, "FLBI", "Libro de Bienes de Inversión", "Lbi"},
    {kAjustes, "FAJUSTES", "Ajustes en facturas", "Ajustes"},
    {kArticulos, "FARTICULOS", "Artículos", "F_art"},
    {kCaracteristicasArticulos, "FARTICULOSC", "Características artículos", "F_artc"},
    {kAlbaranesEmitidos, "FALBEMI", "Albaranes emitidos", "F_albEmi"},
    {kAlbaranesRecibidos, "FALBREC", "Albaranes recibidos", "F_albRec"},
    {kRepartoAlbaranes, "FALBREP", "Reparto de albaranes", "F_albRep"},
    {kPedidosProveedores, "FALBPED", "Pedidos a proveedores", "F_albPed"},
    {kPresupuestos, "FALBPRE", "Presupuestos", "F_albPre"},
    {kInventario, "FALBINV", "Inventario", "F_albInv"},
    {kApuntesAlbaranes, "FAPUNTES", "Apuntes de albaranes", "F_apu"},
    {kApuntesPresupuestos, "FAPUNTESPRE", "Apuntes de presupuestos", "f_ApuPre"},
    {kFamilias, "FFAMILIAS", "Familias", "F_fam"},
    {kCaracteristicasFamilias, "FFAMILIASC", "Características familias", "F_famc"},
    {kDirectos, "FDIRECTOS", "Directos de tesorería", "Directos"},
    {kCodigosInformacion, "FETICOD", "Códigos de información adicional", "EtiCod"},
    {kDatosInformacion, "FETIDAT", "Datos de información adicional", "EtiDat"},
    {kRecibos, "FRECIBOS", "Recibos", "Recibos"},
    {kFotos, "FFOTOS", "Imágenes", "Fotos"},
    {kActividades, "FACTIVIDAD", "Actividades", "Actividad"},
    {kAnalitica, "FANALITICA", "Control de actividades", "Analitica"},
    {kPedidosClientes, "FALBPEDE", "Pedidos de clientes", "F_albPedE"},
};

// A failed check goes to `ec` instead of throwing and counts as not found.
bool fileFound(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(dbf::findNoCase(path), ec);
}

}  // namespace

SERVIDORES::SERVIDORES() {
    REGISTRARDBFS();
    // Installed last, so that the registry is already filled when others can reach it, and an
    // exception while registering leaves no pointer to a half-built object.
    core::installTableRegistry(this);
}

// Withdraws the registry only if it is still the installed one; another installed since then stays
// in place.
SERVIDORES::~SERVIDORES() {
    if (core::SERVIDORES() == this) core::installTableRegistry(nullptr);
}

SERVIDORES& SERVIDORES::REGISTRARDBFS() {
    for (const CatalogueRow& row : kCatalogue)
        REGISTRAR(row.number, row.className, core::TRADUCE_(row.title), row.fileName);
    return *this;
}

void SERVIDORES::REORDENATODOS(bool ownWaitBox) {
    if (readOnlyNow()) return;
    CERRAR();
    const std::string folder = companyContext().PATH();
    // The marker that asks for a reorganisation at the next opening of the
    // company stays until the run ends: a run interrupted after the index
    // files were deleted is done again.
    const std::string marker = folder + "reindex.dat";
    // With an empty folder the marker would be a bare "reindex.dat" in the working directory, so
    // both the marker and the index deletion are skipped.
    if (!folder.empty()) {
        // Only the marker's presence counts, so it is written empty, and one left by an
        // interrupted run is kept.
        if (!fileFound(marker)) common::JMEMOWRITE(marker, "");
        platform::BORRADIREXT(folder, "cdx");
    }
    BASESERVIDORES::REORDENATODOS(ownWaitBox);
    // Reached only when the base call returns; an exception there leaves the marker on disk.
    if (!folder.empty()) platform::BORRAFICHERO(dbf::findNoCase(marker).string());
}

// The cast also gives null when no registry is installed, so callers must check the result.
SERVIDORES* OSERVIDORES() { return dynamic_cast<SERVIDORES*>(core::SERVIDORES()); }

}  // namespace vyr::data
