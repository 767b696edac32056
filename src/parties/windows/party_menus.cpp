/*
 * Builds the menu arrays of the customer and supplier lists and the contact columns their reports
 * can add. Both menus come from one builder that changes the wording and leaves out one entry for
 * suppliers, so their order stays in step. An option's number follows from its place in the array,
 * so adding, moving or dropping an entry renumbers what follows, and the code acting on the chosen
 * number has to change with it.
 */
#include "parties/windows/party_menus.h"

#include <string>

#include "accounting/record_marks.h"
#include "core/traduce.h"
#include "runtime/text.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"

namespace vyr::parties {

namespace {

runtime::Value item(const std::string& text) { return runtime::Value(text); }

runtime::Array partyMenu(bool full, bool customers) {
    const auto t = [](const char* text) { return core::TRADUCE_(text); };
    // The marks stay outside TRADUCE_, which gets the plain text. With `full` false the delete-all
    // entry starts with "#?": disabled, not removed.
    const std::string off = full ? "" : "#";
    runtime::Array menu;
    menu.push_back(
        item(off + t(customers ? "Mostrar todos los clientes" : "Mostrar todos los proveedores")));
    menu.push_back(runtime::Value::array(
        {item("%" + t("Cambiar orden")), item(t("Ordenar por Nombre")),
         item("%" + t("Ordenar por Comercial")), item("%" + t("Ordenar por nº Cuenta"))}));
    menu.push_back(runtime::Value::array({item("%" + t("Trasvase entre empresas")),
                                          item(t("Exportar")), item("%?" + t("Importar"))}));
    menu.push_back(item("%" + t("Importar desde fichero CSV")));
    runtime::Array global{
        item("%" + t("Acciones globales")),
        item(off + "?" +
             t(customers ? "Borrado de todos los clientes activos"
                         : "Borrado de todos los proveedores activos")),
        item("%?" + t("Cambio general de tipo de IVA")),
        item("%?" + t("Cambio general de tipo de factura asociada")),
        item("%" + t(customers ? "Asignar todos los clientes a una referencia"
                               : "Asignar todos los proveedores a una referencia")),
        item("%?" + t(customers ? "Copiar cuentas de ajuste del cliente actual a todos "
                                  "los activos"
                                : "Copiar cuentas de ajuste del proveedor actual a "
                                  "todos los activos"))};
    // Last in its submenu, so the numbers before it match in both menus. After it the suppliers
    // run one lower: "Generar recibos" is 5014 for customers and 5013 for suppliers.
    if (customers)
        global.push_back(item("%?" + t("Asignar todos los clientes a una entidad de cobro")));
    menu.push_back(runtime::Value::array(global));
    menu.push_back(runtime::Value::array({item("%" + t("Recibos")), item(t("Generar recibos"))}));
    accounting::MARCA_SUBMENU(menu);
    menu.push_back(item("%" + t("Impresión del listado en formato no estandar")));
    return menu;
}

}  // namespace

runtime::Array MENUCLIENTES(bool full) { return partyMenu(full, true); }
runtime::Array MENUPROVEEDORES(bool full) { return partyMenu(full, false); }

void FRCLIPROVEXTRA_(int table, std::vector<printing::CLCOLREPORT>& columns) {
    const std::string prefix = table == 2 ? "EXTRA_CLI_" : "EXTRA_PROV_";
    for (int n = 0; n <= 24; ++n) {
        const std::string label(
            runtime::rtrim(settings::programSettings().VALORCOMANDO(prefix + std::to_string(n))));
        // The key takes the kind n, not the column's position: labels for 3 and 7 alone give two
        // columns, EX_3 and EX_7. A label of blanks is trimmed to nothing and counts as none.
        if (label.empty()) continue;
        printing::CLCOLREPORT column;
        column.SICAMPO = false;
        column.CDESCRIPCION = label;
        column.CCABECERA = label;
        column.SCLAVE = runtime::Symbol("EX_" + std::to_string(n));
        column.CTIPO = "C";
        column.DANCHO = 35;
        column.NANCHODBF = 20;
        column.SIPORDEFECTO = false;
        column.NALINEACION = 2;
        columns.push_back(std::move(column));
    }
}

}  // namespace vyr::parties
