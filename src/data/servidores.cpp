#include "data/servidores.h"

#include <filesystem>

#include "common/text_routines.h"
#include "core/traduce.h"
#include "data/company_context.h"
#include "dbf/file_lookup.h"
#include "platform/file_routines.h"

namespace vyr::data {

namespace {

struct CatalogueRow {
    int number;
    const char* className;
    const char* title;  // Spanish, translated at registration
    const char* fileName;
};

// In registration order; the numbers never change.
constexpr CatalogueRow kCatalogue[] = {
    {1, "FBANCOS", "Bancos", "Bancos"},
    {2, "FCLIENTES", "Clientes", "Clientes"},
    {3, "FCUENTAS", "Cuentas", "Cuentas"},
    {4, "FEMITIDAS", "Emitidas", "Emi"},
    {5, "FEXAPUNTES", "Apuntes Extra", "Exapun"},
    {6, "FEXPLANTILLAS", "Apuntes Plantillas", "Explant"},
    {7, "FEXTRAS", "Mov. extras", "Extra"},
    {8, "FIVA", "IVA", "Tipoiva"},
    {9, "FMOVBANCOS", "Mov. tesorería", "Movbanco"},
    {10, "FOPERACIONES", "Tipos", "Tipoop"},
    {11, "FPAGOS", "Pagos", "Pagos"},
    {12, "FPARAMETROS", "Parámetros", "Param"},
    {13, "FPROVEEDORES", "Proveedores", "Proveed"},
    {14, "FRECIBIDAS", "Recibidas", "Rec"},
    {15, "FREFERENCIAS", "Referencias", "Tiporef"},
    {16, "FREFAPUNTES", "Apuntes Referencias", "Tiporefa"},
    {21, "FVENCIMIENTOS", "Vencimientos", "Vtos"},
    {22, "FERIVA", "IVA Rec y Emi", "Eriva"},
    {17, "FDIARIO", "Diario", "Diario"},
    {18, "FDIARIOTXT", "Textos Diario", "Diatxt"},
    {19, "FINFORMES", "Informes", "Informes"},
    {20, "FINFAPUN", "Apuntes informes", "Infapun"},
    {23, "FFORMDOC", "Formatos de impresión - Documentos", "Formdoc"},
    {24, "FFORMHOJA", "Formatos de impresión - Hojas", "Formhoja"},
    {25, "FTIPOVTOS", "Tipo de vencimientos", "TipoVtos"},
    {26, "FLBI", "Libro de Bienes de Inversión", "Lbi"},
    {27, "FAJUSTES", "Ajustes en facturas", "Ajustes"},
    {28, "FARTICULOS", "Artículos", "F_art"},
    {29, "FARTICULOSC", "Características artículos", "F_artc"},
    {30, "FALBEMI", "Albaranes emitidos", "F_albEmi"},
    {31, "FALBREC", "Albaranes recibidos", "F_albRec"},
    {32, "FALBREP", "Reparto de albaranes", "F_albRep"},
    {40, "FALBPED", "Pedidos a proveedores", "F_albPed"},
    {33, "FALBPRE", "Presupuestos", "F_albPre"},
    {34, "FALBINV", "Inventario", "F_albInv"},
    {35, "FAPUNTES", "Apuntes de albaranes", "F_apu"},
    {36, "FAPUNTESPRE", "Apuntes de presupuestos", "f_ApuPre"},
    {37, "FFAMILIAS", "Familias", "F_fam"},
    {38, "FFAMILIASC", "Características familias", "F_famc"},
    {39, "FDIRECTOS", "Directos de tesorería", "Directos"},
    {41, "FETICOD", "Códigos de información adicional", "EtiCod"},
    {42, "FETIDAT", "Datos de información adicional", "EtiDat"},
    {43, "FRECIBOS", "Recibos", "Recibos"},
    {44, "FFOTOS", "Imágenes", "Fotos"},
    {45, "FACTIVIDAD", "Actividades", "Actividad"},
    {46, "FANALITICA", "Control de actividades", "Analitica"},
    {47, "FALBPEDE", "Pedidos de clientes", "F_albPedE"},
};

bool fileFound(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(dbf::findNoCase(path), ec);
}

}  // namespace

SERVIDORES::SERVIDORES() {
    REGISTRARDBFS();
    core::installTableRegistry(this);
}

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
    if (!folder.empty()) {
        if (!fileFound(marker)) common::JMEMOWRITE(marker, "");
        platform::BORRADIREXT(folder, "cdx");
    }
    BASESERVIDORES::REORDENATODOS(ownWaitBox);
    if (!folder.empty()) platform::BORRAFICHERO(dbf::findNoCase(marker).string());
}

SERVIDORES* OSERVIDORES() { return dynamic_cast<SERVIDORES*>(core::SERVIDORES()); }

}  // namespace vyr::data
