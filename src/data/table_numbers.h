#pragma once

namespace vyr::data {

// Numbers of the company tables in the table registry (SERVIDORES, the
// catalogue of servidores.cpp), with the file each opens. The numbers never
// change: settings, marks and saved formats store them.
inline constexpr int kBancos = 1;                     // "Bancos", FBANCOS
inline constexpr int kClientes = 2;                   // "Clientes", FCLIENTES
inline constexpr int kCuentas = 3;                    // "Cuentas", FCUENTAS
inline constexpr int kEmitidas = 4;                   // "Emi", FEMITIDAS
inline constexpr int kExapun = 5;                     // "Exapun", FEXAPUNTES
inline constexpr int kPlantillasExtra = 6;            // "Explant", FEXPLANTILLAS
inline constexpr int kExtras = 7;                     // "Extra", FEXTRAS
inline constexpr int kTiposIva = 8;                   // "Tipoiva", FIVA
inline constexpr int kMovBancos = 9;                  // "Movbanco", FMOVBANCOS
inline constexpr int kTiposOperacion = 10;            // "Tipoop", FOPERACIONES
inline constexpr int kPagos = 11;                     // "Pagos", FPAGOS
inline constexpr int kParametros = 12;                // "Param", FPARAMETROS
inline constexpr int kProveedores = 13;               // "Proveed", FPROVEEDORES
inline constexpr int kRecibidas = 14;                 // "Rec", FRECIBIDAS
inline constexpr int kTiposReferencia = 15;           // "Tiporef", FREFERENCIAS
inline constexpr int kReferenciasAsignadas = 16;      // "Tiporefa", FREFAPUNTES
inline constexpr int kDiario = 17;                    // "Diario", FDIARIO
inline constexpr int kDiarioTxt = 18;                 // "Diatxt", FDIARIOTXT
inline constexpr int kInformes = 19;                  // "Informes", FINFORMES
inline constexpr int kApuntesInformes = 20;           // "Infapun", FINFAPUN
inline constexpr int kVencimientos = 21;              // "Vtos", FVENCIMIENTOS
inline constexpr int kLineasIva = 22;                 // "Eriva", FERIVA
inline constexpr int kFormatosDocumento = 23;         // "Formdoc", FFORMDOC
inline constexpr int kFormatosHoja = 24;              // "Formhoja", FFORMHOJA
inline constexpr int kTiposVencimiento = 25;          // "TipoVtos", FTIPOVTOS
inline constexpr int kBienesInversion = 26;           // "Lbi", FLBI
inline constexpr int kAjustes = 27;                   // "Ajustes", FAJUSTES
inline constexpr int kArticulos = 28;                 // "F_art", FARTICULOS
inline constexpr int kCaracteristicasArticulos = 29;  // "F_artc", FARTICULOSC
inline constexpr int kAlbaranesEmitidos = 30;         // "F_albEmi", FALBEMI
inline constexpr int kAlbaranesRecibidos = 31;        // "F_albRec", FALBREC
inline constexpr int kRepartoAlbaranes = 32;          // "F_albRep", FALBREP
inline constexpr int kPresupuestos = 33;              // "F_albPre", FALBPRE
inline constexpr int kInventario = 34;                // "F_albInv", FALBINV
inline constexpr int kApuntesAlbaranes = 35;          // "F_apu", FAPUNTES
inline constexpr int kApuntesPresupuestos = 36;       // "f_ApuPre", FAPUNTESPRE
inline constexpr int kFamilias = 37;                  // "F_fam", FFAMILIAS
inline constexpr int kCaracteristicasFamilias = 38;   // "F_famc", FFAMILIASC
inline constexpr int kDirectos = 39;                  // "Directos", FDIRECTOS
inline constexpr int kPedidosProveedores = 40;        // "F_albPed", FALBPED
inline constexpr int kCodigosInformacion = 41;        // "EtiCod", FETICOD
inline constexpr int kDatosInformacion = 42;          // "EtiDat", FETIDAT
inline constexpr int kRecibos = 43;                   // "Recibos", FRECIBOS
inline constexpr int kFotos = 44;                     // "Fotos", FFOTOS
inline constexpr int kActividades = 45;               // "Actividad", FACTIVIDAD
inline constexpr int kAnalitica = 46;                 // "Analitica", FANALITICA
inline constexpr int kPedidosClientes = 47;           // "F_albPedE", FALBPEDE

// How many numbers the registry gives (1 to kTablasRegistro).
inline constexpr int kTablasRegistro = 47;

}  // namespace vyr::data
