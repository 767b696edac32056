#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "shell/shell_host.h"

namespace vyr::shell {

// What the company maintenance commands use of subsystems built after the
// main window's rules or in windows libraries: the program installs them at
// its start. Until one is installed its command tells the user it is not
// available in this build ("no disponible").
struct CompanyMaintenanceServices {
    // Recomputes the pending amount of every due date from its collections
    // and payments.
    std::function<void(platform::WindowHandle owner)> VTOS_RECALCULA;
    // The data checker: runs the checks chosen (`selection` empty: the user
    // chooses them), answering 0 cancelled, 1 no error, 2 errors written to
    // the report file it names.
    struct CheckResult {
        int answer = 0;
        std::string reportFile;
    };
    std::function<CheckResult(platform::WindowHandle owner,
                              const std::optional<std::vector<bool>>& selection)>
        CONTROLFICHEROS;
    // Opens the checker's report.
    std::function<void(const std::string& reportFile)> MUESTRA;
    // The stored default selection of checks.
    std::function<std::vector<bool>()> LEEPARAMCONTROLFICHEROS;
    // The banks list as a chooser: the chosen bank's number, nothing when none.
    std::function<std::optional<int>(platform::WindowHandle owner)> EDICIONBANCOS;
    // The movements window of one bank.
    std::function<void(platform::WindowHandle owner, int bank)> EDICIONMOVBANCOS;
    // The company settings dialog.
    std::function<void(platform::WindowHandle owner)> EDITAPARAMETROS;
    // Recomputes the balances of every bank from its movements.
    std::function<void()> RECSALDOTODOSBANCOS;
    // Finds the automatic descriptions of the bank movements (`defaults`:
    // the shipped ones too).
    std::function<void(bool defaults)> MIRAAUTOTEXTOBANCOS;
    // Rebuilds the due dates' pending amounts.
    std::function<void()> VTOS_REHAZ;
    // Restores a sample company's archive into company `number`; true when
    // it was restored.
    std::function<bool(int number, const std::string& archive)> RECEJEMPLO;
    // Imports the external data files left in the open company's folder
    // (it asks before importing).
    std::function<void(platform::WindowHandle owner)> IMPORTAREXT;
};
CompanyMaintenanceServices& companyMaintenanceServices();

// Company-menu commands of the main window. Those with `ask` run without
// questions, refusals for exclusivity or permission when other operations
// call them with false (they still respect a read-only company).

// 19303: packs and reindexes every table of the company and records the
// data and index versions in its folder. With `ask` the user confirms and
// must be the only one in the company. Ends with the reset in every case.
void REORDENACION(const ShellHost& shell, bool ask = true);
// 19344: recomputes the due dates from their collections and payments.
// Without the due dates built, the menu says so and other operations
// (`ask` false) go on without a word: there is nothing to recompute.
void RECALCULAVENCIMIENTOS(const ShellHost& shell, bool ask = true);
// 19241: posts every document of every kind again, the driver opening
// tables exclusively meanwhile (administrator permission with `ask`). True
// when the entries were regenerated.
bool CONTAASIENTOSGENERAR(const ShellHost& shell, bool ask = true);
// The data check with a selection of checks (nothing: the user chooses).
void CONTROLDEFICHEROS(const ShellHost& shell,
                       const std::optional<std::vector<bool>>& selection = std::nullopt);
// 19300: asks, then the check with the stored default selection.
void CONTROLDEFICHEROSAUT(const ShellHost& shell);
// 19301: the check, the user choosing the checks.
void CONTROLDEFICHEROSMAN(const ShellHost& shell);
// 19342: the movements of the banks, one bank after another.
void TESORERIAMOVIMIENTOS(const ShellHost& shell);
// 19313: the company settings; the company menu is rebuilt when the VAT
// switch (NOIVA) changed.
void PARAMETROS(const ShellHost& shell);

}  // namespace vyr::shell
