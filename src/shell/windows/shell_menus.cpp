// The main window's menu bars: the start menu, the full and the reduced
// company menus, and the help menu of each.
#include <QMenuBar>
#include <QShortcut>

#include "accounting/source_documents.h"
#include "common/windows/lanzamenu.h"
#include "core/clred.h"
#include "core/globals.h"
#include "core/traduce.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "shell/command_table.h"
#include "shell/windows/band_operations.h"
#include "shell/windows/main_window.h"
#include "ui/windows/jmenu.h"
#include "ui/windows/jtoolbar.h"

namespace vyr::shell {

namespace {

using core::TRADUCE_;

// A submenu holding `entries` ({command, caption}).
ui::JMENU* submenu(QWidget* parent, std::initializer_list<std::pair<int, const char*>> entries) {
    // The new menu gets `parent` as its parent, so callers pass the menu that will hold it. The
    // first argument is false for a nested menu and true for the three that become a window's menu
    // bar.
    auto* menu = new ui::JMENU(false, parent);
    // Captions are translated here, so callers pass the Spanish source text and not the result of
    // TRADUCE_. Options appear in the order of the list, not by command number.
    for (const auto& [command, caption] : entries) menu->MASOPCION(command, TRADUCE_(caption));
    return menu;
}

// Translates the caption as well. A title that is data, such as the group name of an external
// application, goes to MASMENU directly so that it is not looked up as a program text.
void addSub(ui::JMENU* to, ui::JMENU* sub, const char* caption) {
    to->MASMENU(sub, TRADUCE_(caption));
}

// The caption is translated while it still holds %1, because the finished text depends on the
// company and could not serve as a key for the translation. With ETIIVA set to "IVA", "Resumen de
// %1" becomes "Resumen de IVA".
std::string withVat(const char* caption) {
    return runtime::strtran(TRADUCE_(caption), "%1", settings::companySettings().ETIIVA);
}

}  // namespace

// Makes `menu` the window's menu bar and routes its choices to COMANDO. Both menu builders end
// here, so it must also undo what the previous menu left behind. `accelerators` decides whether
// the Alt keys exist while this menu is up.
void SHELL::installMenu(ui::JMENU* menu, bool accelerators) {
    QMenuBar* bar = menu->menuBar(this);
    // One connection on the bar serves the nested menus too, since QMenuBar reports the actions of
    // its submenus. An action whose command is 0 runs nothing.
    connect(bar, &QMenuBar::triggered, this, [this](QAction* action) {
        if (const int command = ui::JMENU::commandOf(action)) COMANDO(command);
    });
    // QMainWindow takes ownership of the new bar and disposes of the one it replaces.
    setMenuBar(bar);
    // The shortcuts are children of the window, not of the bar, so replacing the bar leaves them
    // alive. Two shortcuts on the same key would make it ambiguous, and Qt then does not emit
    // `activated`. This runs before the test of `accelerators` so that a menu without keys also
    // drops the old ones.
    for (QShortcut* shortcut : shortcuts_) shortcut->deleteLater();
    shortcuts_.clear();
    if (!accelerators) return;
    // The accelerator table "LanzaUnaAyuda"; Alt+H (7200) has no action here.
    const std::pair<const char*, int> keys[] = {{"Alt+1", kAltCalculadora},
                                                {"Alt+2", kAltAvisos},
                                                {"Alt+3", kAltRed},
                                                {"Alt+9", kAltRelanzar},
                                                {"Alt+H", kAltAyuda}};
    for (const auto& [key, command] : keys) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        // The command is copied into the lambda because `keys` is a local array that is gone by
        // the time a key is pressed.
        connect(shortcut, &QShortcut::activated, this, [this, c = command] { COMANDO(c); });
        shortcuts_.push_back(shortcut);
    }
}

// Adds the help menu at the end of `menu`. The start menu and both company menus call it just
// before they add their way out, which keeps help next to last.
void SHELL::AYUDAMENU(ui::JMENU* menu) {
    auto* help = new ui::JMENU(false, menu);
    help->MASOPCION(19008, TRADUCE_("Ayuda en línea"));
    help->MASOPCION(19010, TRADUCE_("Ir a la página Web de Gestión VYR"));
    addSub(help, submenu(help, {{19004, "Errores"}, {19003, "Dudas"}, {19005, "Sugerencias"}}),
           "Comunicar");
    addSub(help, submenu(help, {{19007, "Ir a la página de mensajes"}, {19006, "Enviar mensaje"}}),
           "Foro de debate y ayuda");
    addSub(help, submenu(help, {{19001, "Norbeka"}, {19002, "Lecciones de contabilidad"}}),
           "Aprender más contabilidad");
    help->MASOPCION(19000, TRADUCE_("Acerca de ..."));
    addSub(menu, help, "A&yuda");
}

// Builds the start menu, used while no company menu is up, and installs it with its own fixed
// toolbar. The toolbar buttons repeat commands of the menu, so a number changed in one place has
// to change in the other.
void SHELL::PONMENUINICIO() {
    companyMenu_ = false;
    auto* menu = new ui::JMENU(true, this);
    addSub(menu,
           submenu(menu, {{19101, "Elegir una empresa"},
                          {19100, "Editar empresa modelo (BASE)"},
                          {19102, "Rehacer empresa modelo (BASE)"}}),
           "&Empresas");
    addSub(menu,
           submenu(menu, {{19141, "Copia de seguridad"},
                          {19143, "Recupera la Copia de Seguridad"},
                          {19145, "Recupera la Copia de Seguridad (ubicación distinta)"},
                          {19144, "Test de la Copia de Seguridad"},
                          {19142, "Ubicación de la copia de seguridad"},
                          {19140, "Cambio de contraseña"}}),
           "&Seguridad");
    // Kept in a variable, unlike the submenus above, because one more option may be added before
    // it is attached.
    ui::JMENU* upkeep = submenu(menu, {{19112, "Reordenar todos los ficheros"},
                                       {19111, "Comprobar estructuras de ficheros"},
                                       {19110, "Actualizar datos a la versión actual"}});
    const core::CLRED* network = core::clred();
    // The network activity log is offered when three things hold together: this user has the total
    // exclusive access, the settings ask for the log, and logRed() gives one. Without a network
    // entry the first test stops the others from reading it.
    if (network && network->LEXCLUSIVOTOTAL && settings::programSettings().SILOGRED &&
        network->logRed())
        upkeep->MASOPCION(19113, TRADUCE_("Seguimiento de actividades en red"));
    addSub(menu, upkeep, "&Mantenimiento");
    auto* others = new ui::JMENU(false, menu);
    // The update commands exist for a local installation alone; elsewhere the whole branch is left
    // out.
    if (core::INSTALACIONLOCAL) {
        auto* updates = new ui::JMENU(false, others);
        ui::JMENU* automatic = submenu(updates, {{19123, "NUNCA, no actualizar automáticamente"},
                                                 {19120, "Una vez todos los DIAS"},
                                                 {19121, "Una vez cada SEMANA"},
                                                 {19122, "Una vez al MES"}});
        // The stored period is text and may carry blanks, so it is trimmed before it is compared.
        const std::string period(
            runtime::alltrim(settings::programSettings().VALORCOMANDO("ACTUAL_AUTO")));
        // The period is a number of days: "1" ticks 19120, "7" ticks 19121 and "30" ticks 19122.
        // An empty or different text, for example "15", falls through to 19123, the option for no
        // automatic check.
        const int checked = period == "1"    ? 19120
                            : period == "7"  ? 19121
                            : period == "30" ? 19122
                                             : 19123;
        // Just the option in force is made checkable; the others stay plain commands, so choosing
        // one does not move the tick by itself.
        for (QAction* action : automatic->actions()) {
            if (ui::JMENU::commandOf(action) != checked) continue;
            action->setCheckable(true);
            action->setChecked(true);
        }
        addSub(updates, automatic, "Comprobar actualizaciones automáticamente");
        updates->MASOPCION(19124, TRADUCE_("Comprobar actualizaciones ahora"));
        updates->MASOPCION(19125, TRADUCE_("Consultar todas las actualizaciones disponibles"));
        updates->MASOPCION(19126, TRADUCE_("Actualizar mediante un fichero directamente"));
        addSub(others, updates, "Actualizaciones del programa");
    }
    // The first pair is written with its type because the compiler deduces the type of the whole
    // list from it; the later ones can then be plain braces.
    for (const auto& [command, caption] :
         {std::pair<int, const char*>{19134, "Parámetros Generales"},
          {19127, "Accesos al programa"},
          {19129, "Editar avisos"},
          {19132, "Inicializar Video"}})
        others->MASOPCION(command, TRADUCE_(caption));
    addSub(others,
           submenu(others, {{19131, "Elegir uno"}, {19130, "Borrar casos prácticos creados"}}),
           "Casos prácticos");
    // With a single picture, or none, there is nothing to change to.
    if (NFOTOS > 1) others->MASOPCION(19133, TRADUCE_("Cambiar foto"));
    others->MASOPCION(19128, TRADUCE_("Calculadora"));
    others->MASOPCION(19135, TRADUCE_("Versiones anteriores del programa"));
    others->MASOPCION(19136, TRADUCE_("Adaptaciones del PGC"));
    addSub(menu, others, "Ot&ros");
    AYUDAMENU(menu);
    menu->MASOPCION(19150, TRADUCE_("&Terminar"));
    // The buttons go into the menu's own toolbar, which DAMETB hands to the window below. They
    // take the same arguments that PONMENUEMPRESA fills from a ToolbarOption: command, NBASE,
    // NICON, caption and tip.
    menu->MASTB(19101, 1, 31, TRADUCE_("Empresa"),
                TRADUCE_("Determina la empresa de trabajo y permite configurarla"));
    menu->MASTB(19141, 2, 61, TRADUCE_("Copia de seguridad"),
                TRADUCE_("Copia de seguridad de todos los datos de todas las empresas"));
    menu->MASTB(19008, 3, 70, TRADUCE_("A&yuda"), {});
    menu->MASTB(19134, 4, 75, TRADUCE_("Parámetros"),
                TRADUCE_("Parámetros Generales, afectan a todas las empresas"));
    menu->MASTBSEP();
    menu->MASTB(19150, 6, 17, TRADUCE_("&Terminar"), {});
    menu->MASTBSEP();
    // The start menu has the Alt keys whoever the user is, while for a company menu they depend on
    // the user's profile.
    installMenu(menu, true);
    setCurrentToolbar(menu->DAMETB());
}

// Builds the complete company menu and returns it without installing it; PONMENUEMPRESA stores it
// and decides whether it is shown. ABANCOS and AAPLICEXTERNAS must be filled first, since both
// give options whose commands are computed from positions in them.
ui::JMENU* SHELL::fullCompanyMenu() {
    const settings::RPARGEN& general = settings::programSettings();
    auto* menu = new ui::JMENU(true, this);
    auto* purchases = new ui::JMENU(false, menu);
    addSub(
        purchases,
        submenu(purchases, {{19220, "Edición/Consulta"}, {19222, "Tipos"}, {19221, "Referencias"}}),
        "Facturas Recibidas");
    addSub(
        purchases,
        submenu(purchases, {{19223, "Edición/Consulta"}, {19225, "Tipos"}, {19224, "Referencias"}}),
        "Proveedores");
    purchases->MASOPCION(19226, withVat("Tipos de %1 Soportado"));
    addSub(menu, purchases, "&Compras");
    auto* sales = new ui::JMENU(false, menu);
    addSub(sales,
           submenu(sales, {{19353, "Edición/Consulta"}, {19355, "Tipos"}, {19354, "Referencias"}}),
           "Facturas Emitidas");
    addSub(sales,
           submenu(sales, {{19350, "Edición/Consulta"}, {19352, "Tipos"}, {19351, "Referencias"}}),
           "Clientes");
    sales->MASOPCION(19356, withVat("Tipos de %1 Repercutido"));
    addSub(menu, sales, "&Ventas");
    // The invoicing menu depends on a setting of the whole program, not of the company, so it
    // appears or is missing alike in each company.
    if (general.SIFACTURACION) {
        auto* invoicing = new ui::JMENU(false, menu);
        addSub(
            invoicing,
            submenu(invoicing, {{19283, "Albaranes Recibidos"}, {19284, "Pedidos a Proveedores"}}),
            "Compras");
        addSub(invoicing,
               submenu(invoicing, {{19285, "Albaranes Emitidos"},
                                   {19286, "Pedidos de Clientes"},
                                   {19287, "Presupuestos a Clientes"}}),
               "Ventas");
        addSub(invoicing,
               submenu(invoicing, {{19280, "Edición"},
                                   {19281, "Familias"},
                                   {19282, "Inventario"},
                                   {19288, "Movimientos"}}),
               "Artículos");
        addSub(menu, invoicing, "&Facturación");
    }
    auto* treasury = new ui::JMENU(false, menu);
    treasury->MASOPCION(19342, TRADUCE_("Cobros/Pagos"));
    // Without banks the submenu is left out, so that the user does not meet an empty one.
    if (!ABANCOS.empty()) {
        auto* direct = new ui::JMENU(false, treasury);
        // The command is 19501 plus the position in ABANCOS: the first bank is 19501 and the third
        // 19503. The number carries the position and not the bank's own number, so ABANCOS must
        // keep its order while this menu is in use. Names are data and are trimmed, not
        // translated.
        for (std::size_t i = 0; i < ABANCOS.size(); ++i)
            direct->MASOPCION(int(19501 + i), std::string(runtime::alltrim(ABANCOS[i].name)));
        treasury->MASMENU(direct, TRADUCE_("Entrada directa"));
    }
    // These follow the direct entry submenu on purpose of position alone; the order written here
    // is the order on screen, whatever the command numbers.
    for (const auto& [command, caption] : {std::pair<int, const char*>{19343, "Previsión"},
                                           {19340, "Edición de Bancos y Caja"},
                                           {19344, "Recalcular vencimientos"},
                                           {19341, "Compensación de vencimientos"},
                                           {19346, "Tipos de Vencimientos"},
                                           {19347, "Consulta de vencimientos"},
                                           {19348, "Remesas de vencimientos"},
                                           {19345, "Referencias"}})
        treasury->MASOPCION(command, TRADUCE_(caption));
    addSub(menu, treasury, "&Tesorería");
    auto* accounting = new ui::JMENU(false, menu);
    addSub(accounting,
           submenu(accounting, {{19248, "Edición"},
                                {19259, "Cambio de cuentas global"},
                                {19260, "Cambio de plan contable"}}),
           "Cuentas");
    addSub(accounting, submenu(accounting, {{19249, "Consulta"}, {19250, "Impresión"}}), "Diario");
    addSub(accounting,
           submenu(accounting,
                   {{19254, "Consulta"}, {19255, "Impresión"}, {19256, "Cuenta corriente"}}),
           "Mayor");
    addSub(accounting,
           submenu(accounting, {{19252, "Estandar (no modificables)"},
                                {19251, "Comunes a todas las empresas"},
                                {19253, "Particulares de esta empresa"}}),
           "Informes");
    accounting->MASOPCION(19247, TRADUCE_("Consulta de un periodo"));
    auto* entries = new ui::JMENU(false, accounting);
    entries->MASOPCION(19241, TRADUCE_("Rehacer"));
    addSub(entries, submenu(entries, {{19243, "Todos los periodos"}, {19244, "Un periodo"}}),
           "Renumerar");
    entries->MASOPCION(19240, TRADUCE_("Ordenar en una fecha"));
    addSub(accounting, entries, "Asientos");
    addSub(accounting,
           submenu(accounting,
                   {{19270, "Movimientos extras"}, {19271, "Plantillas"}, {19272, "Referencias"}}),
           "Asientos Extras");
    accounting->MASOPCION(19245, TRADUCE_("Bienes de Inversión"));
    accounting->MASOPCION(19246, TRADUCE_("Cierre del ejercicio"));
    // Activities belong to analytic accounting and are offered when the program settings turn it
    // on.
    if (general.SIANALITICA)
        addSub(accounting, submenu(accounting, {{19257, "Edición"}}), "Actividades");
    addSub(menu, accounting, "C&ontabilidad");
    auto* administration = new ui::JMENU(false, menu);
    addSub(administration, submenu(administration, {{19200, "Clientes"}, {19201, "Proveedores"}}),
           "Declaración terceros");
    administration->MASOPCION(19210, withVat("Resumen de %1"));
    auto* books = new ui::JMENU(false, administration);
    addSub(books, submenu(books, {{19204, "Modelo general"}, {19205, "Modelo 340"}}),
           "Facturas emitidas");
    addSub(books, submenu(books, {{19206, "Modelo general"}, {19207, "Modelo 340"}}),
           "Facturas recibidas");
    for (const auto& [command, caption] :
         {std::pair<int, const char*>{19203, "De Ventas e Ingresos"},
          {19202, "De Compras y Gastos"},
          {19209, "Resumen de Ventas e Ingresos"},
          {19208, "Resumen de Compras y Gastos"}})
        books->MASOPCION(command, TRADUCE_(caption));
    addSub(administration, books, "Libros registro");
    addSub(menu, administration, "&Administración");
    auto* security = new ui::JMENU(false, menu);
    addSub(security, submenu(security, {{19333, "Crear uno ahora"}, {19334, "Recuperar uno"}}),
           "Resguardos rápidos");
    security->MASOPCION(19332, TRADUCE_("Copias de seguridad interna"));
    addSub(security,
           submenu(security, {{19330, "Crear una copia"}, {19331, "Recuperar una copia"}}),
           "Copia de seguridad externa");
    addSub(menu, security, "&Seguridad");
    auto* upkeep = new ui::JMENU(false, menu);
    upkeep->MASOPCION(19303, TRADUCE_("Reordenación de los datos"));
    upkeep->MASOPCION(19302, TRADUCE_("Regenerar todos los ficheros"));
    addSub(upkeep, submenu(upkeep, {{19300, "Automático"}, {19301, "Manual"}}),
           "Control de ficheros");
    addSub(menu, upkeep, "&Mantenimiento");
    menu->MASOPCION(19310, TRADUCE_("&Bandas"));
    // External applications fill the extensions menu in two passes: kinds 1 and 2 become direct
    // options at once, while the rest just note their group. The submenus are built afterwards, so
    // they come below the direct options.
    if (!AAPLICEXTERNAS.empty()) {
        auto* extensions = new ui::JMENU(false, menu);
        std::vector<std::string> groups;
        for (std::size_t i = 0; i < AAPLICEXTERNAS.size(); ++i) {
            const ExternalApplication& a = AAPLICEXTERNAS[i];
            if (a.kind == 1 || a.kind == 2) {
                // The command is 19901 plus the position in the whole of AAPLICEXTERNAS, counting
                // the grouped ones too. The loop over the groups uses the same sum, which keeps
                // the numbers unique between the two passes.
                extensions->MASOPCION(int(19901 + i), a.title);
            } else if (std::find(groups.begin(), groups.end(), a.group) == groups.end()) {
                // A group is noted once, at its first appearance, and that sets the order of the
                // submenus.
                groups.push_back(a.group);
            }
        }
        // Take A of kind 1, B of kind 3 in group X, C of kind 2 and D of kind 4 in group X. A and
        // C are direct options with 19901 and 19903, and submenu X holds B and D with 19902 and
        // 19904.
        for (const std::string& group : groups) {
            auto* sub = new ui::JMENU(false, extensions);
            for (std::size_t i = 0; i < AAPLICEXTERNAS.size(); ++i) {
                const ExternalApplication& a = AAPLICEXTERNAS[i];
                if ((a.kind == 3 || a.kind == 4) && a.group == group)
                    sub->MASOPCION(int(19901 + i), a.title);
            }
            // The group name is shown as it was given, so MASMENU is called without the
            // translation that addSub would apply.
            extensions->MASMENU(sub, group);
        }
        addSub(menu, extensions, "Extensiones");
    }
    addSub(menu,
           submenu(menu, {{19313, "Parámetros de empresa"},
                          {19312, "Etiquetas Formatos - Informes(fusión)"},
                          {19311, "Calculadora"},
                          {19314, "Exportar la empresa a formato MDB (MS Access)"}}),
           "Ot&ros");
    AYUDAMENU(menu);
    auto* leave = new ui::JMENU(false, menu);
    leave->MASOPCION(19321, TRADUCE_("Otra Empresa"));
    const core::CLRED* network = core::clred();
    // A user limited to certain companies is not offered the way back to the general menu. Without
    // a network entry there is no user profile to apply, so the option stays.
    if (!network || !network->USUARIO.ACCESOLIMITADOEMPRESAS())
        leave->MASOPCION(19320, TRADUCE_("Menú General"));
    leave->MASOPCION(19322, TRADUCE_("Terminar"));
    addSub(menu, leave, "Sa&lir");
    // The four commands are a quick backup's recovery, the global change of accounts, the change
    // of chart of accounts and the regeneration of the files. They are marked last because the
    // call gets the top menu and the commands have to be in it by then.
    for (int command : {19334, 19259, 19260, 19302}) common::PONMENUPELIGRO(menu, command);
    return menu;
}

// The menu for a user whose profile lacks LMENUCOMPLETO. Its commands have the same numbers as in
// the start menu, so both lead to the same COMANDO cases, though 19112 carries a different caption
// here.
ui::JMENU* SHELL::reducedCompanyMenu() {
    const core::CLRED* network = core::clred();
    auto* menu = new ui::JMENU(true, this);
    auto* user = new ui::JMENU(false, menu);
    // The user menu itself is not conditional, as 19132 remains for a user who may not change the
    // password.
    if (!network || network->USUARIO.LCAMBIARCLAVE)
        user->MASOPCION(19140, TRADUCE_("Cambio de contraseña"));
    user->MASOPCION(19132, TRADUCE_("Inicializar Video"));
    addSub(menu, user, "&Usuario");
    // Backup and reordering touch data shared by the companies, so they are reserved for an
    // administrator.
    if (!network || network->USUARIO.LADMINISTRADOR)
        addSub(menu,
               submenu(menu, {{19141, "Copia de seguridad"},
                              {19144, "Test de la Copia de Seguridad"},
                              {19142, "Ubicación de la copia de seguridad"},
                              {19112, "Reordenar datos comunes a todas las empresas"}}),
               "&Mantenimiento");
    AYUDAMENU(menu);
    menu->MASOPCION(19150, TRADUCE_("&Terminar"));
    return menu;
}

// Puts up the menu of the open company. The order matters: banks first, then the menu that lists
// them, then the toolbar options, and the installation in the window last.
void SHELL::PONMENUEMPRESA() {
    // The list is emptied and read again because the banks belong to the company. The positions in
    // it become the commands 19501 onwards, so menu and list have to be renewed together.
    ABANCOS.clear();
    for (const accounting::BankEntry& bank : accounting::ALISTABANCOS(false))
        ABANCOS.push_back({bank.number, bank.name});
    const core::CLRED* network = core::clred();
    // Without a network entry there is no profile that could restrict the menu, so the full one is
    // used.
    const bool full = !network || network->USUARIO.LMENUCOMPLETO;
    ui::JMENU* menu = full ? fullCompanyMenu() : reducedCompanyMenu();
    // deleteLater keeps the old menu alive until control is back in the event loop, so a command
    // chosen from it can finish first. OMENUMG gets the new menu at once and does not point to the
    // old one meanwhile.
    if (OMENUMG) OMENUMG->deleteLater();
    OMENUMG = menu;
    std::vector<std::string> titles;
    for (const ExternalApplication& a : AAPLICEXTERNAS) titles.push_back(a.title);
    std::vector<std::string> banks;
    for (const ShellBank& b : ABANCOS) banks.push_back(b.name);
    // Titles and bank names are passed in the order of AAPLICEXTERNAS and ABANCOS, the same order
    // that gave the menu commands their numbers.
    options_ = LEEOPCIONESEMPRESA(titles, banks);
    for (const ToolbarOption& o : options_)
        menu->MASTB(o.command, o.NBASE, o.NICON, o.CROTULO, o.CTIP);
    companyMenu_ = true;
    // In one-command mode the window keeps its bar as it was. The return comes after OMENUMG,
    // options_ and companyMenu_ are set, so these are valid even when nothing is installed.
    if (SIALT9) return;
    // `full` also serves as the accelerator switch: the reduced menu comes without the Alt keys.
    installMenu(menu, full);
    // A toolbar is placed if the profile has the main band or at least one band of its own. COLOCA
    // works on the window, so a new, empty toolbar is made current before it runs.
    if (network && (network->USUARIO.LBANDAPRINCIPAL || !network->USUARIO.CBANDAS.empty())) {
        setCurrentToolbar(new ui::JTOOLBAR(this));
        CLOPBANDAS(*this).COLOCA();
    }
}

}  // namespace vyr::shell
