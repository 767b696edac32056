/*
 * Runs the general menu's commands by passing each one on to another subsystem with the shell's
 * owner window. A command first passes its tests (a question, an installed engine, a network
 * lock), then does its work, then calls shell.sigue() for the reset; some paths return without it,
 * after a refusal or when another step takes over. The backup commands share backupOperation,
 * which reports an absent engine, and the restores into the open company share restoreCompany. The
 * full backup and the full restore ask for network access only once the engine has been found.
 */
#include "shell/windows/general_commands.h"

#include <filesystem>
#include <functional>

#include "accounting/windows/vcambiopgc.h"
#include "accounting/windows/vetiquetas.h"
#include "common/data_guards.h"
#include "common/text_routines.h"
#include "core/account_store.h"
#include "core/clred.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "output/script_runner.h"
#include "platform/file_routines.h"
#include "platform/user_interface.h"
#include "platform/windows/window_handles.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "shell/backup_services.h"
#include "shell/company_maintenance.h"
#include "shell/data_versions.h"
#include "shell/older_installations.h"
#include "shell/start_checks.h"
#include "shell/windows/vredlog.h"
#include "ui/windows/datosvideo.h"
#include "ui/windows/valtlista.h"
#include "ui/windows/vavisos.h"
#include "ui/windows/vcalcudw.h"

namespace vyr::shell {

void CALCULADORA(const ShellHost& shell) {
    ui::LANZACALCULADORA(platform::widgetOf(shell.owner), nullptr);
}

void AVISOS(const ShellHost& shell, bool dueOnly) {
    ui::MIRARAVISOS(platform::widgetOf(shell.owner), dueOnly);
    shell.sigue();
}

void VIDEOINICIALIZA(const ShellHost& shell) {
    (void)shell;
    if (!core::PREGUNTA(core::TRADUCE_("Inicializamos todas las configuraciones de pantalla")))
        return;
    // The layout store may be absent; a yes to the question then has no effect.
    if (ui::DATOSVIDEO* store = ui::datosVideo()) store->ZAP();
}

void CAMBIOPASSWORD(const ShellHost& shell) {
    core::VYRCAMBIAPASSWORD();
    shell.sigue();
}

void SEGUIMIENTORED(const ShellHost& shell) {
    EDICIONREDLOG(platform::widgetOf(shell.owner));
    shell.sigue();
}

void ADAPTACIONPGC(const ShellHost& shell) {
    accounting::ADAPTACIONPGC(platform::widgetOf(shell.owner));
}

void EDITARETIQUETAS(const ShellHost& shell, bool general) {
    // Unlike the settings pages, nothing saves the settings afterwards here:
    // accepted labels are written at once.
    if (accounting::editFormatLabels(platform::widgetOf(shell.owner), general,
                                     core::TRADUCE_("Etiquetas"))) {
        // The flag that chose which labels were edited also chooses which settings are written, so
        // the two must stay in step. When the editor returns false neither is written and only the
        // reset follows.
        if (general) {
            settings::programSettings().GRABAR();
        } else {
            settings::companySettings().GRABAR();
        }
    }
    shell.sigue();
}

namespace {

// The backup engine's operation, or nothing after telling the user that the
// backups are not available.
template <typename Operation>
const Operation* backupOperation(const Operation& operation) {
    // The pointer refers to the caller's own function object, not to a copy, so that object must
    // outlive its use. Callers only test for null, as the message has been shown by then.
    if (operation) return &operation;
    core::NODISPONIBLE(core::TRADUCE_("Copias de seguridad"));
    return nullptr;
}

// A backup operation that only needs its owner, then the reset.
void backupThenReset(const ShellHost& shell,
                     const std::function<void(platform::WindowHandle)>& operation) {
    if (const auto* run = backupOperation(operation)) (*run)(shell.owner);
    shell.sigue();
}

// The restore into the open company.
void restoreCompany(const ShellHost& shell,
                    const std::function<bool(platform::WindowHandle)>& operation,
                    bool needsWritable) {
    const auto* restore = backupOperation(operation);
    // The read-only test is made only for restores that ask for it, and only after the engine was
    // found, so the user gets one message at most from this line and the one above.
    if (restore && (!needsWritable || common::NOSOLOLECTURA())) {
        if ((*restore)(shell.owner)) {
            // Handing over to the update leaves at once: the reordering, the reading of the
            // settings and the reset are all skipped.
            if (SINECESITAACTUALIZAR()) return;
            REORDENACION(shell, false);
        }
        // Also reached when the restore returned false, so the settings in memory match the files
        // whatever the operation did before it stopped.
        settings::companySettings().LEER();
    }
    shell.sigue();
}

}  // namespace

void ACCESOS(const ShellHost& shell) {
    const std::filesystem::path bin(core::CARPETABIN);
    core::MENSESPERA(core::TRADUCE_("Accesos al programa"), true);
    // The last argument is called while the other program runs and reports whether the wait box
    // was cancelled, so the box has to be open before this call.
    const output::ScriptRun run = output::runAllowedScript(
        bin / "accesos.exe", bin, {}, [] { return core::MENSESPERACANCELADO(); });
    // The wait box is closed before an error is shown, so that the message does not compete with
    // it.
    core::FINMENSESPERA();
    // A program that did not start and gave no refusal text ends here without a message.
    if (!run.started && !run.refusal.empty()) core::MUESTRAERROR(run.refusal);
    shell.sigue();
}

namespace {

// The installation folder the user picks from the choice list, or through the
// search until a folder with the program is chosen; "" when none.
std::string chosenInstallation(QWidget* owner) {
    const std::vector<InstallationChoice> choices = installationChoices(core::CARPETARAIZ);
    std::vector<std::string> texts;
    for (const InstallationChoice& choice : choices) texts.push_back(choice.text);
    const long picked = ui::ALTLISTASIMPLE(owner, texts, 0);
    // The list counts from 1 and gives less than 1 when nothing was picked: a pick of 2 means
    // choices[1]. The texts were added in the order of the choices, which is what keeps this index
    // valid.
    if (picked < 1 || std::size_t(picked) > choices.size()) return {};
    // An entry with an empty folder stands for the search, so it falls through to the folder
    // dialog below.
    if (!choices[std::size_t(picked - 1)].folder.empty())
        return choices[std::size_t(picked - 1)].folder;
    for (;;) {
        const std::optional<std::string> chosen =
            platform::ui().askFolder(core::TRADUCE_("Localización de la carpeta de Gestión VYR"),
                                     installationParent(core::CARPETARAIZ));
        if (!chosen || chosen->empty()) return {};
        std::string folder = *chosen;
        // Each break leaves only the switch, so after a refused folder the dialog opens again. The
        // loop ends with an accepted folder or a cancelled dialog.
        switch (checkChosenFolder(folder, core::CARPETARAIZ)) {
            case ChosenFolder::Accepted:
                return folder;
            case ChosenFolder::SameProgram:
                core::MUESTRAERROR(core::TRADUCE_("¡¡¡¡ Ha elegido este mismo programa !!!!"));
                break;
            case ChosenFolder::NoProgram:
                core::MUESTRAERROR(missingProgramMessage(folder));
                break;
        }
    }
}

}  // namespace

void VERSIONESANTERIORES(const ShellHost& shell) {
    QWidget* owner = platform::widgetOf(shell.owner);
    const std::string folder = chosenInstallation(owner);
    // No path through this command resets: it gives up, starts the other installation and ends, or
    // removes it.
    if (folder.empty()) return;
    const long action =
        ui::ALTLISTASIMPLE(owner,
                           {core::TRADUCE_("Lanzamos el programa antiguo"),
                            core::TRADUCE_("Lo eliminamos completamente incluidos los datos")},
                           0);
    if (action == 1) {
        core::MENSAJE(core::TRADUCE_(
            "Tenga en cuenta que el programa activo y el que va a ejecutar son totalmente "
            "independientes de forma que los cambios en los datos en uno no afectan a los datos "
            "del otro.%n    La única manera de trasvasar datos será a través de la copia de "
            "seguridad del programa antiguo que se recuperan en el nuevo. El proceso inverso no "
            "funciona."));
        // This program ends only once the other one is running.
        if (!launchInstallation(folder)) {
            core::MUESTRAERROR(core::_1(core::TRADUCE_("No se ha podido ejecutar el programa %1"),
                                        folder + kInstallationProgram));
            return;
        }
        shell.terminar();
    } else if (action == 2) {
        removeInstallation(folder);
    }
}

void COPIASEGURIDAD(const ShellHost& shell) {
    const auto* copy = backupOperation(backupServices().COPIA);
    if (copy) {
        core::CLRED* network = core::clred();
        // The engine was tested first, so an unavailable backup never asks for the lock. A refused
        // lock returns before the copy and before the unlocking, as there is nothing to release.
        if (network && !network->SIEXCLUSIVOTOTAL()) return;
        (*copy)(shell.owner);
        if (network) network->DESBLOQUEAR();
    }
    shell.sigue();
}

void COPIASEGURIDADDESTINO(const ShellHost& shell) {
    backupThenReset(shell, backupServices().CAMBIADESTINOCS);
}

void COPIASEGURIDADTEST(const ShellHost& shell) { backupThenReset(shell, backupServices().TEST); }

void COPIASEGURIDADEXTERNACOPIA(const ShellHost& shell) {
    backupThenReset(shell, backupServices().RESGUARDOEXTERNOCOPIA);
}

void COPIASEGURIDAD1COPIA(const ShellHost& shell) {
    const auto* copy = backupOperation(backupServices().RESGUARDORAPIDO);
    // The question comes second in the test, so it is not asked when the engine is absent.
    if (copy && core::PREGUNTA(core::TRADUCE_(
                    "¿ Realizamos un resguardo rápido de los datos de esta empresa ?")))
        (*copy)(shell.owner);
    shell.sigue();
}

void COPIASEGURIDAD1RECUPERA(const ShellHost& shell) {
    restoreCompany(shell, backupServices().RECRESGUARDORAPIDO, true);
}

void COPIASEGURIDADEXTERNARECUPERA(const ShellHost& shell) {
    restoreCompany(shell, backupServices().RESGUARDOEXTERNORECUPERA, true);
}

void COPIASEGURIDADRECINTERNA(const ShellHost& shell) {
    restoreCompany(shell, backupServices().COPIASINTERNAS, false);
}

void COPIASEGURIDADRECUPERA(const ShellHost& shell, bool standard) {
    const auto* restore = backupOperation(backupServices().RECUPERA);
    // Handled apart from the rest because everything below, from the exclusive access to the
    // marker file, must not happen without an engine.
    if (!restore) {
        shell.sigue();
        return;
    }
    core::CLRED* network = core::clred();
    if (network && !network->SIEXCLUSIVO()) return;
    // The layouts are written before the restore begins, and only after exclusive access was
    // granted. The window's place has to be added before the sequence is closed and saved.
    if (ui::DATOSVIDEO* layouts = ui::datosVideo()) {
        if (QWidget* window = platform::widgetOf(shell.owner)) layouts->AGREGASHELL(window);
        layouts->POPSECUENCIA("000");
        layouts->GRABAR();
    }
    // The update check runs only after a restore that returned true. A handover ends here, with
    // neither the marker file nor the reset.
    if ((*restore)(shell.owner, standard) && SINECESITAACTUALIZAR()) return;
    // The marker has to be on disk before the start checks on the next line run, since the
    // reindexing goes through them.
    common::JMEMOWRITE(platform::withTrailingSeparator(core::CARPETARAIZ) + "reindex.dat", "X");
    COMPROBACIONESPREVIAS(shell);
    shell.sigue();
}

}  // namespace vyr::shell
