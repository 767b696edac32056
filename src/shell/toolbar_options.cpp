/*
 * Builds the catalogue of options that toolbar buttons can be made from. A constant table gives
 * the fixed options, whose texts are translated on each call; the external applications and the
 * banks are then appended with numbers computed from their place in the lists passed in. Nothing
 * is kept between calls, so a change of language or of either list shows only in a newly built
 * catalogue. The band code finds entries by option number and copies them to make its buttons.
 */
#include "shell/toolbar_options.h"

#include "core/traduce.h"
#include "runtime/text.h"

namespace vyr::shell {

namespace {

// One row of the fixed catalogue. Texts are plain pointers to literals, which lets the table be
// constexpr and need no construction at start-up; they become strings when LEEOPCIONESEMPRESA
// translates them.
struct StaticOption {
    std::uint32_t option;
    int command;
    std::uint32_t image;
    const char* caption;
    const char* tooltip;
};

// Bands store the first column, so a number must keep its meaning once used: changing it would
// make saved buttons run something else. The numbers skip 38 to 40 and 75, so a row's index does
// not tell its option. Images may repeat, as 56 does for options 26 and 29, and so cannot identify
// one. A band line "8··" shows image 59 with the caption "Emitidas" and runs command 19353. New
// rows have to stay below 501, where the applications' numbers start.
constexpr StaticOption kStatic[] = {
    {1, 19220, 34, "Recibidas", "Edición y consulta de facturas recibidas"},
    {2, 19222, 91, "Rec Tipos", "Edición y consulta de tipos de operación de facturas recibidas"},
    {3, 19221, 99, "Rec Ref", "Edición y consulta de referencias de facturas recibidas"},
    {4, 19223, 64, "Proveed.", "Edición y consulta de proveedores"},
    {5, 19225, 92, "Prov Tipos", "Edición y consulta de tipos de proveedores"},
    {6, 19224, 100, "Prov Ref", "Edición y consulta de referencias de proveedores"},
    {7, 19226, 15, "IVA Soport", "Edición y consulta de tipos de IVA soportado"},
    {8, 19353, 59, "Emitidas", "Edición y consulta de facturas emitidas"},
    {9, 19355, 90, "Emi Tipos", "Edición y consulta de tipos de operación de facturas emitidas"},
    {10, 19354, 98, "Emi REF", "Edición y consulta de referencias de facturas emitidas"},
    {11, 19350, 65, "Clientes", "Edición y consulta de clientes"},
    {12, 19352, 93, "Cli Tipos", "Edición y consulta de tipos de clientes"},
    {13, 19351, 96, "Cli Ref", "Edición y consulta de referencias de clientes"},
    {14, 19356, 13, "IVA Reperc", "Edición y consulta de tipos de IVA repercutido"},
    {15, 19342, 63, "Tesorería", "Edición y consulta de movimientos de tesorería"},
    {16, 19343, 107, "Previsión", "Previsión de cobros y pagos en tesorería"},
    {17, 19340, 118, "Bancos", "Edición y consulta de bancos y la caja"},
    {18, 19344, 21, "Recalc Vtos", "Recálculo de vencimientos"},
    {19, 19341, 73, "Comp. Vtos", "Edición y consulta de vencimientos compensados"},
    {20, 19346, 103, "Tipos Vtos", "Edición y consulta de tipos de vencimientos"},
    {21, 19345, 97, "Tesor Ref", "Edición y consulta de referencias de tesorería"},
    {22, 19270, 60, "Extras", "Otros movimientos diferentes que no son facturas ni de tesorería"},
    {23, 19271, 19, "Ext Plant", "Edición y consulta de plantillas de movimientos extras"},
    {24, 19272, 95, "Ext Ref", "Edición y consulta de referencias de movimientos extras"},
    {25, 19248, 123, "Cuentas", "Edición y consulta de cuentas"},
    {26, 19247, 56, "Consulta", "Consulta de un periodo contable"},
    {27, 19249, 111, "Diario", "Edición y consulta de el diario"},
    {28, 19255, 12, "Imp Mayor", "Impresión del Mayor"},
    {29, 19252, 56, "Informes", "Informes contables estandar no modificables"},
    {30, 19251, 45, "Inf comunes", "Informes contables comunes a todas las empresas"},
    {31, 19253, 45, "Inf partic", "Informes contables particulares de esta empresa"},
    {32, 19241, 104, "Asien regen", "Regeneración de todos los asientos"},
    {33, 19243, 106, "Asien RenumT", "Renumeración de asientos de todos los periodos"},
    {34, 19244, 105, "Asien Renum1", "Renumeración de asientos de un periodo a elegir"},
    {35, 19240, 107, "Asien orden", "Ordenación de asientos en una fecha"},
    {36, 19245, 84, "Bien Invers", "Edición y consulta de Bienes de Inversión"},
    {37, 19246, 108, "Cierre", "Cierre del ejercicio"},
    {41, 19259, 109, "Cambio Ctas", "Cambio global de cuentas"},
    {42, 19200, 91, "Cli Decl 3º", "Declaración de terceros de clientes"},
    {43, 19201, 90, "Prov DECL 3º", "Declaración de terceros de proveedores"},
    {44, 19210, 87, "IVA Resumen", "Resumen de IVA"},
    {45, 19204, 83, "LR Emi", "Libro registro de facturas emitidas (modelo general)"},
    {46, 19206, 82, "LR Rec", "Libro registro de facturas recibidas (modelo general)"},
    {47, 19203, 86, "LReg Vtas", "Libro registro de ventas e ingresos"},
    {48, 19202, 85, "LReg Compras", "Libro registro de compras y gastos"},
    {49, 19303, 81, "Reordenación", "Reordenación de los datos"},
    {50, 19302, 50, "Regen Todo", "Regeneración de todos los ficheros"},
    {51, 19300, 53, "Control Auto", "Control de ficheros automático"},
    {52, 19301, 54, "Control Man", "Control de ficheros manual"},
    {53, 19333, 88, "Resguard Rap", "Resguardo rápido de datos"},
    {54, 19334, 89, "Recup RRap", "Recuperación del último resguardo rápido"},
    {55, 19332, 94, "Copias Internas", "Copias de seguridad interna"},
    {56, 19311, 24, "Calculadora", "Calculadora"},
    {57, 19008, 70, "Ayuda", "Ayuda en línea"},
    {58, 19285, 71, "Alb.Emi", "Edición y consulta de Albaranes Emitidos"},
    {59, 19283, 72, "Alb.Rec", "Edición y consulta de Albaranes Recibidos"},
    {60, 19280, 74, "Artículos", "Edición y consulta de Artículos"},
    {61, 19281, 73, "Familias", "Edición y consulta de Familias de Artículos"},
    {62, 19282, 104, "Inventario", "Inventario"},
    {63, 19313, 75, "Parámetros", "Parámetros de empresa"},
    {64, 19310, 112, "Bandas", "Configuración de las bandas de herramientas"},
    {65, 19321, 31, "Empresa", "Cerramos la empresa actual y nos situamos en otra"},
    {66, 19320, 46, "Menú Gral", "Ir al Menú General"},
    {67, 19322, 17, "Terminar", "Cierra la aplicación"},
    {68, 19287, 79, "Presupuestos", "Presupuestos"},
    {69, 19254, 77, "Mayor", "Consulta del Mayor"},
    {70, 19284, 78, "Pedidos", "Pedidos a proveedores"},
    {71, 19330, 108, "Copia externa", "Copia de seguridad externa"},
    {72, 19331, 107, "Recup. externa", "Recuperación copia de seguridad externa"},
    {73, 19286, 78, "Ped.Clientes", "Pedidos de clientes"},
    {74, 19250, 12, "Imp Diario", "Impresión del diario"},
    {76, 19209, 88, "Resumen V+I", "Resumen de Ventas e Ingresos"},
    {77, 19208, 88, "Resumen C+G", "Resumen de Compras y Gastos"},
    {78, 19312, 88, "Etiquetas Form+Inf", "Modificar etiquetas Formatos - Informes(fusión)"},
    {79, 19257, 87, "Actividades", "Edición de las actividades de la empresa"},
    {80, 19256, 89, "Cta Cte", "Listado de cuenta corriente"},
    {81, 19288, 105, "Movimientos", "Movimientos de artículos"},
    {82, 19347, 103, "Vtos Ptes", "Consulta de vencimientos"},
    {83, 19348, 104, "Remesas", "Remesas de vencimientos"},
    {84, 19314, 120, "Exp.Access", "Exporta los datos de la empresa a formato MDB (MS Access)"},
    {85, 19205, 83, "LR Emi340", "Libro registro de facturas emitidas (modelo 340)"},
    {86, 19207, 82, "LR Rec340", "Libro registro de facturas recibidas (modelo 340)"},
};

}  // namespace

// The order of the result is fixed rows, applications, banks, and the option numbers rise in that
// order while there are at most 100 applications: these take 501 to 600 and the banks start at
// 601. The highest command in the fixed table is 19356, so the banks' commands, from 19501, and
// the applications', from 19901, lie above it. Empty lists simply add nothing.
std::vector<ToolbarOption> LEEOPCIONESEMPRESA(const std::vector<std::string>& applications,
                                              const std::vector<std::string>& banks) {
    std::vector<ToolbarOption> options;
    // A table row begins with the option number but ToolbarOption begins with the command, so the
    // first two values are given in the opposite order. Caption and tooltip are translated
    // separately, each with its own Spanish text as the key.
    for (const StaticOption& o : kStatic)
        options.push_back(
            {o.command, o.option, o.image, core::TRADUCE_(o.caption), core::TRADUCE_(o.tooltip)});
    for (std::size_t i = 0; i < applications.size(); ++i) {
        // Counting from 1 makes the first application option 501 with command 19901. The number
        // follows the place in the list and not the title, so a band that stores 502 means
        // whichever application stands second. The sum is unsigned, and the cast to int is needed
        // because braces do not allow a narrowing conversion.
        const std::uint32_t n = std::uint32_t(i + 1);
        options.push_back(
            {int(19900 + n), 500 + n, 58, applications[i].substr(0, 12), applications[i]});
    }
    // Banks are numbered as the applications are: the third one gets option 603 and command 19503.
    // A bank with a blank name still takes its number, so those after it keep theirs.
    for (std::size_t i = 0; i < banks.size(); ++i) {
        const std::uint32_t n = std::uint32_t(i + 1);
        // Trimmed before the cut, so that leading blanks do not use up the 12 characters of the
        // caption. "Gestor documental" would be cut to "Gestor docum"; a shorter or empty name is
        // taken whole, and the tooltip keeps the full name.
        const std::string name(runtime::alltrim(banks[i]));
        options.push_back({int(19500 + n), 600 + n, 63, name.substr(0, 12), name});
    }
    return options;
}

}  // namespace vyr::shell
