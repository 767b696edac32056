/*
 * Checks that installing the shell's commands joins the menus' command table to working code in
 * both directions: the methods listed must have an entry, and no entry may carry a name the table
 * cannot send. A second test checks what the same installation leaves outside the entries it is
 * given: the work for marker files and the company maintenance services, both reached through free
 * functions.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/entry_functions.h"
#include "shell/command_table.h"
#include "shell/company_maintenance.h"
#include "shell/company_markers.h"
#include "shell/windows/shell_start.h"

namespace vyr::shell {
namespace {

// Every subsystem built answers its commands from the main window's menus,
// and every entry installed is one the command table can send (a misspelt
// method would never run).
TEST(ShellCommands, TheSubsystemsBuiltAnswerTheirMenuCommands) {
    core::EntryFunctions entries;
    installShellCommands(entries);
    std::set<std::string> methods;
    for (const CommandRow& row : ACOMANDOS()) methods.insert(row.method);
    // A set, since several rows may send one method. These two names are added by hand, so that
    // the count below does not take their entries for strays.
    methods.insert({"TESORERIADEBANCO", "EJEMPLOSACTIVAR"});  // the ranges' entries
    for (const char* method :
         {"CUENTAS",          "CLIENTES",           "PROVEEDORES",      "PARAMETROS",
          "TIPOVTOS",         "IVAREPERCUTIDO",     "IVASOPORTADO",     "ARTICULOS",
          "FAMILIAS",         "INVENTARIOS",        "ARTMOVIMIENTOS",   "REGENERARTODO",
          "REORDENACION",     "REORDENARTODO",      "COMPRUEBAFDTODO",  "RECALCULAVENCIMIENTOS",
          "ACTUALIZARDATOS",  "EJEMPLOSBORRAR",     "EJEMPLOSACTIVAR",  "TESORERIAVENCIMIENTOS",
          "CONTACONSULTA",    "CONTADIARIOIMP",     "CONTAMAYORIMP",    "CONTAMAYORCTACTE",
          "CONTACIERRE",      "CONTAACTEDICION",    "CONTALBI",         "CONTAINFCOMUN",
          "CONTAINFESTANDAR", "CONTAINFPARTICULAR", "TESORERIADEBANCO", "XACCESS",
          "XSQLITE"}) {
        EXPECT_NE(entries.find(method), nullptr) << method;
    }
    for (const CommandRow& row : ACOMANDOS()) {
        if (const core::EntryFunction* entry = entries.find(row.method)) {
            EXPECT_TRUE(*entry);
        }
    }
    core::EntryFunctions probe;
    installShellCommands(probe);
    // Installing over a known name leaves the size as it is, so the total exceeds the set only if
    // installShellCommands had put in a name outside it.
    for (const std::string& method : methods) probe.install(method, {});
    EXPECT_EQ(probe.size(), methods.size()) << "an entry names no command of the table";
}

TEST(ShellCommands, MarkersWithKnownOutcomeAndDueDateServicesAreInstalled) {
    core::EntryFunctions entries;
    installShellCommands(entries);
    for (const char* marker : {"vtos.dat", "regen.dat", "recstock.dat"})
        EXPECT_NE(markerWork(marker), nullptr) << marker;
    const CompanyMaintenanceServices& services = companyMaintenanceServices();
    EXPECT_TRUE(services.VTOS_RECALCULA);
    EXPECT_TRUE(services.VTOS_REHAZ);
    EXPECT_TRUE(services.EDITAPARAMETROS);
    EXPECT_TRUE(services.IMPORTAREXT);
}

}  // namespace
}  // namespace vyr::shell
