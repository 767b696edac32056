/*
 * Turns a command number into what has to be done for it. The fixed rows give the name of the
 * serving method, and that name is the key under which guardOf finds the checks to make first; a
 * number without a row is worked out by rangeCommand from its place in a range. Rows and guards
 * are built once and never changed, so no lookup depends on an earlier one. For example, 19246
 * gives CONTACIERRE, whose guard asks for exclusive use of the whole program, while 19402 gives
 * band operation 3.
 */
#include "shell/command_table.h"

#include <map>

namespace vyr::shell {

const std::vector<CommandRow>& ACOMANDOS() {
    // Built at the first call and const from then on, which lets commandRow hand out pointers into
    // it. A number should stand in one row only, since the first match wins, but a method may
    // serve several: 19128 and 19311 both give CALCULADORA.
    static const std::vector<CommandRow> rows = {
        // Help.
        {19000, "AYUDA", "Acerca de ..."},
        {19001, "AYUDA", "Norbeka"},
        {19002, "AYUDA", "Lecciones de contabilidad"},
        {19003, "AYUDA", "Dudas"},
        {19004, "AYUDA", "Errores"},
        {19005, "AYUDA", "Sugerencias"},
        {19006, "AYUDA", "Enviar mensaje"},
        {19007, "AYUDA", "Ir a la página de mensajes"},
        {19008, "AYUDA", "Ayuda en línea"},
        {19010, "AYUDA", "Ir a la página Web de Gestión VYR"},
        // The general menu and the reduced company menu.
        {19100, "EDITARBASE", "Editar empresa modelo (BASE)"},
        {19101, "EMPRESA", "Elegir una empresa"},
        {19102, "REHACERBASE", "Rehacer empresa modelo (BASE)"},
        {19110, "ACTUALIZARDATOS", "Actualizar datos a la versión actual"},
        {19111, "COMPRUEBAFDTODO", "Comprobar estructuras de ficheros"},
        {19112, "REORDENARTODO", "Reordenar todos los ficheros"},
        {19113, "SEGUIMIENTORED", "Seguimiento de actividades en red"},
        {19120, "ACTUALIZARDIA", "Una vez todos los DIAS"},
        {19121, "ACTUALIZARSEMANA", "Una vez cada SEMANA"},
        {19122, "ACTUALIZARMES", "Una vez al MES"},
        {19123, "ACTUALIZARNUNCA", "NUNCA, no actualizar automáticamente"},
        {19124, "ACTUALIZARVYR", "Comprobar actualizaciones ahora"},
        {19125, "ACTUALIZARCONSULTAR", "Consultar todas las actualizaciones disponibles"},
        {19126, "ACTUALIZAR", "Actualizar mediante un fichero directamente"},
        {19127, "ACCESOS", "Accesos al programa"},
        {19128, "CALCULADORA", "Calculadora"},
        {19129, "AVISOS", "Editar avisos"},
        {19130, "EJEMPLOSBORRAR", "Borrar casos prácticos creados"},
        {19131, "EJEMPLOSELEGIR", "Elegir uno"},
        {19132, "VIDEOINICIALIZA", "Inicializar Video"},
        {19133, "OTRAFOTO", "Cambiar foto"},
        {19134, "PARGEN", "Parámetros Generales"},
        {19135, "VERSIONESANTERIORES", "Versiones anteriores del programa"},
        {19136, "ADAPTACIONPGC", "Adaptaciones del PGC"},
        {19140, "CAMBIOPASSWORD", "Cambio de contraseña"},
        {19141, "COPIASEGURIDAD", "Copia de seguridad"},
        {19142, "COPIASEGURIDADDESTINO", "Ubicación de la copia de seguridad"},
        {19143, "COPIASEGURIDADRECUPERA", "Recupera la Copia de Seguridad"},
        {19144, "COPIASEGURIDADTEST", "Test de la Copia de Seguridad"},
        {19145, "COPIASEGURIDADRECUPERANOESTANDAR",
         "Recupera la Copia de Seguridad (ubicación distinta)"},
        {19150, "TERMINAR", "&Terminar"},
        // Purchases and sales.
        {19220, "RECIBIDAS", "Facturas Recibidas"},
        {19221, "REFRECIBIDAS", "Referencias de facturas recibidas"},
        {19222, "OPRECIBIDAS", "Tipos de facturas recibidas"},
        {19223, "PROVEEDORES", "Proveedores"},
        {19224, "REFPROVEEDORES", "Referencias de proveedores"},
        {19225, "OPPROVEEDORES", "Tipos de proveedores"},
        {19226, "IVASOPORTADO", "Tipos de IVA Soportado"},
        {19350, "CLIENTES", "Clientes"},
        {19351, "REFCLIENTES", "Referencias de clientes"},
        {19352, "OPCLIENTES", "Tipos de clientes"},
        {19353, "EMITIDAS", "Facturas Emitidas"},
        {19354, "REFEMITIDAS", "Referencias de facturas emitidas"},
        {19355, "OPEMITIDAS", "Tipos de facturas emitidas"},
        {19356, "IVAREPERCUTIDO", "Tipos de IVA Repercutido"},
        // Invoicing and treasury.
        {19280, "ARTICULOS", "Artículos"},
        {19281, "FAMILIAS", "Familias"},
        {19282, "INVENTARIOS", "Inventario"},
        {19283, "ALBRECIBIDOS", "Albaranes Recibidos"},
        {19284, "PEDIDOS", "Pedidos a Proveedores"},
        {19285, "ALBEMITIDOS", "Albaranes Emitidos"},
        {19286, "PEDIDOSE", "Pedidos de Clientes"},
        {19287, "PRESUPUESTOS", "Presupuestos a Clientes"},
        {19288, "ARTMOVIMIENTOS", "Movimientos"},
        {19340, "BANCOS", "Edición de Bancos y Caja"},
        {19341, "COMPENSACIONVENCIMIENTOS", "Compensación de vencimientos"},
        {19342, "TESORERIAMOVIMIENTOS", "Cobros/Pagos"},
        {19343, "TESORERIAPREVISION", "Previsión"},
        {19344, "RECALCULAVENCIMIENTOS", "Recalcular vencimientos"},
        {19345, "REFTESORERIA", "Referencias de tesorería"},
        {19346, "TIPOVTOS", "Tipos de Vencimientos"},
        {19347, "TESORERIAVENCIMIENTOS", "Consulta de vencimientos"},
        {19348, "TESORERIAREMESAS", "Remesas de vencimientos"},
        // Accounting.
        {19240, "CONTAASIENTOSORDENAR", "Ordenar en una fecha"},
        {19241, "CONTAASIENTOSGENERAR", "Rehacer"},
        {19243, "CONTARENUMERARTODOS", "Todos los periodos"},
        {19244, "CONTARENUMERARUNO", "Un periodo"},
        {19245, "CONTALBI", "Bienes de Inversión"},
        {19246, "CONTACIERRE", "Cierre del ejercicio"},
        {19247, "CONTACONSULTA", "Consulta de un periodo"},
        {19248, "CUENTAS", "Cuentas"},
        {19249, "CONTADIARIOCONS", "Consulta del diario"},
        {19250, "CONTADIARIOIMP", "Impresión del diario"},
        {19251, "CONTAINFCOMUN", "Comunes a todas las empresas"},
        {19252, "CONTAINFESTANDAR", "Estandar (no modificables)"},
        {19253, "CONTAINFPARTICULAR", "Particulares de esta empresa"},
        {19254, "CONTAMAYORCONS", "Consulta del Mayor"},
        {19255, "CONTAMAYORIMP", "Impresión del Mayor"},
        {19256, "CONTAMAYORCTACTE", "Cuenta corriente"},
        {19257, "CONTAACTEDICION", "Actividades"},
        {19259, "CUENTASCAMBIOGLOBAL", "Cambio de cuentas global"},
        {19260, "CONTACAMBIOPLANCONTABLE", "Cambio de plan contable"},
        {19270, "EXTRASMOVIMIENTOS", "Movimientos extras"},
        {19271, "EXTRASPLANTILLAS", "Plantillas"},
        {19272, "REFEXTRAS", "Referencias de movimientos extras"},
        // Administration.
        {19200, "ADMON500CLIENTES", "Declaración terceros de clientes"},
        {19201, "ADMON500PROVEEDORES", "Declaración terceros de proveedores"},
        {19202, "ADMONLCOMPRAS", "De Compras y Gastos"},
        {19203, "ADMONLVENTAS", "De Ventas e Ingresos"},
        {19204, "ADMONLEMIG", "Facturas emitidas, modelo general"},
        {19205, "ADMONLEMIFR", "Facturas emitidas, modelo 340"},
        {19206, "ADMONLRECG", "Facturas recibidas, modelo general"},
        {19207, "ADMONLRECFR", "Facturas recibidas, modelo 340"},
        {19208, "ADMONRCOMPRAS", "Resumen de Compras y Gastos"},
        {19209, "ADMONRVENTAS", "Resumen de Ventas e Ingresos"},
        {19210, "ADMONIVA", "Resumen de IVA"},
        // Maintenance, bands, others, exit and security of the company menu.
        {19300, "CONTROLDEFICHEROSAUT", "Control de ficheros automático"},
        {19301, "CONTROLDEFICHEROSMAN", "Control de ficheros manual"},
        {19302, "REGENERARTODO", "Regenerar todos los ficheros"},
        {19303, "REORDENACION", "Reordenación de los datos"},
        {19310, "BANDAS", "&Bandas"},
        {19311, "CALCULADORA", "Calculadora"},
        {19312, "ETIQUETASEMPRESA", "Etiquetas Formatos - Informes(fusión)"},
        {19313, "PARAMETROS", "Parámetros de empresa"},
        {19314, "XACCESS", "Exportar la empresa a formato MDB (MS Access)"},
        {19315, "XSQLITE", ""},
        {19320, "FINEMPRESA", "Menú General"},
        {19321, "EMPRESA", "Otra Empresa"},
        {19322, "TERMINAR", "Terminar"},
        {19330, "COPIASEGURIDADEXTERNACOPIA", "Crear una copia"},
        {19331, "COPIASEGURIDADEXTERNARECUPERA", "Recuperar una copia"},
        {19332, "COPIASEGURIDADRECINTERNA", "Copias de seguridad interna"},
        {19333, "COPIASEGURIDAD1COPIA", "Crear uno ahora"},
        {19334, "COPIASEGURIDAD1RECUPERA", "Recuperar uno"},
    };
    return rows;
}

// The pointer leads into the static rows, so it stays valid after the call and the caller must not
// free it. Null is an ordinary answer, given for hot keys and range numbers too.
const CommandRow* commandRow(int number) {
    // A plain scan, because the rows are not sorted by number: 19220 stands before 19200, so a
    // binary search would miss rows.
    for (const CommandRow& row : ACOMANDOS())
        if (row.number == number) return &row;
    return nullptr;
}

// Copies the name out of the row, so the string belongs to the caller: 19321 gives "EMPRESA", 7300
// an empty string.
std::string DAMERUTINA(int number) {
    const CommandRow* row = commandRow(number);
    return row ? row->method : std::string();
}

// Goes by method name and not by number, so menu entries that lead to the same method get the same
// checks. The name must match a key exactly, capitals included: a method renamed in the rows but
// not here would lose its checks without any error.
CommandGuard guardOf(const std::string& method) {
    // The values follow the order of CommandGuard's fields. CUENTASCAMBIOGLOBAL, with {true,
    // nullptr, true, false}, needs a company that is not read-only and the user's exclusive
    // access, but asks no question.
    static const std::map<std::string, CommandGuard> guards = {
        {"CONTAASIENTOSORDENAR", {true, nullptr, false, false}},
        {"CONTARENUMERARTODOS", {true, "¿ Renumeramos todos los asientos ?", false, false}},
        {"CONTARENUMERARUNO", {true, nullptr, false, false}},
        {"CONTACIERRE", {false, nullptr, false, true}},
        {"CUENTASCAMBIOGLOBAL", {true, nullptr, true, false}},
        {"CONTACAMBIOPLANCONTABLE", {true, nullptr, true, false}},
    };
    const auto found = guards.find(method);
    // A method without an entry, or an empty name, gets the default guard: all flags false and a
    // null question, so nothing has to come first.
    return found == guards.end() ? CommandGuard{} : found->second;
}

// The list sizes come from the caller at each call, so the same number can be an action or none as
// the lists change: 19903 is application 3 when there are three and None when there are two. No
// row's number falls in these ranges, so a number of the table gives None.
RangeCommand rangeCommand(int number, std::size_t banks, std::size_t applications) {
    // Tested first and closed with its own return, so that these numbers never reach the bank
    // test: with 450 banks, 19901 would otherwise come out as bank 401.
    if (number > 19900) {
        const int n = number - 19900;
        if (std::size_t(n) <= applications) return {RangeAction::Application, n};
        return {};
    }
    // Hot keys carry no position, so their index is 0. kAltAyuda has no case here and ends as
    // None.
    switch (number) {
        case kAltCalculadora:
            return {RangeAction::Calculator, 0};
        case kAltAvisos:
            return {RangeAction::Reminders, 0};
        case kAltRed:
            return {RangeAction::NetworkStatus, 0};
        case kAltRelanzar:
            return {RangeAction::Relaunch, 0};
        default:
            break;
    }
    // Subtracting 19399 makes the index start at 1: 19400 gives 1 and 19499 gives 100.
    if (number >= 19400 && number <= 19499) return {RangeAction::Band, number - 19399};
    // Comes before the samples and is limited only by the number of banks: 19600 is bank 100 when
    // there are 100 banks, and sample 1 when there are 99. The strict comparison keeps out 19500,
    // which would otherwise pass as position 0.
    if (number > 19500 && std::size_t(number - 19500) <= banks)
        return {RangeAction::Bank, number - 19500};
    // No list size is tested here, so the index can be anything from 1 to 51 however many samples
    // there are.
    if (number >= 19600 && number <= 19650) return {RangeAction::Sample, number - 19599};
    // Reached by a number between the ranges, such as 19500, or a bank past the list, such as
    // 19505 with four banks.
    return {};
}

}  // namespace vyr::shell
