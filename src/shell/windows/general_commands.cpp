#include "shell/windows/general_commands.h"

#include "accounting/windows/vcambiopgc.h"
#include "accounting/windows/vetiquetas.h"
#include "core/account_store.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "platform/windows/window_handles.h"
#include "shell/windows/vredlog.h"
#include "ui/windows/datosvideo.h"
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
    accounting::ETIFORMATOS(platform::widgetOf(shell.owner), general);
    shell.sigue();
}

void COPIASEGURIDAD(const ShellHost& shell) {
    core::NODISPONIBLE(core::TRADUCE_("Copias de seguridad"));
    shell.sigue();
}

}  // namespace vyr::shell
