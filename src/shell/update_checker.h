#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/clll_base.h"
#include "shell/shell_host.h"

namespace vyr::shell {

// Fetches the address `url` into the file `target`; true when the whole file
// arrived. The default runs curl with an argument vector, https only, with a
// time limit; tests install their own and no real server is ever asked.
using UpdateFetcher = std::function<bool(const std::string& url, const std::string& target)>;
// Installs `fetcher` (empty restores the default) and returns the previous one.
UpdateFetcher installUpdateFetcher(UpdateFetcher fetcher);

// What the update notice answers (all false when closed from its frame,
// except SICOMPROBAR, which keeps the followed flag it was given).
struct UpdateNoticeAnswer {
    bool SIACTUALIZAR = false;  // install now
    bool SICOMPROBAR = true;    // keep following this update
    bool SISEGUIR = false;      // go on with the next update
};

// One row of the update list.
struct UpdateRow {
    bool INSTALADO = false;
    std::string ELIMINAR;   // "Eliminar" when it can be removed
    std::string CLAVE;      // the block name
    std::string ACTUALIZ0;  // the server's level
    std::string ACTUALIZ1;  // the local level, "" for 0
    std::string NOMBRE, FECHA, BYTES;
    std::string CAD_ELIM;  // the removal list
};

// The update windows, installed by the windows library. The notice shows one
// update (`followed`: the user follows it); the list shows the rows, lets the
// user remove installed optional updates (ELIMINARACTUALIZACION) and answers
// the key of the row to install, or nothing. Without windows the notice asks
// a yes/no question and the list offers its rows as a choice.
struct UpdateDialogs {
    std::function<UpdateNoticeAnswer(platform::WindowHandle owner, const common::CLLL_BLOQUE& block,
                                     bool followed)>
        notice;
    std::function<std::optional<std::string>(platform::WindowHandle owner,
                                             std::vector<UpdateRow>& rows)>
        list;
};
UpdateDialogs& updateDialogs();

// The updates the server offers, from its control file "control.ini": the
// program block "VYR" + the major version, and optional updates, each with
// ACTUALIZACION (level), NOMBRE, FECHA, TAMAÑO, MENSAJE, FICHERO (the
// archive's address) and ELIMINAR (its removal list). The levels installed
// here are the program's own (its last release number) and, for optional
// updates, the records "ins/<block>.ins" of the program folder. Values of the
// control file are shown and compared, never run or built into code.
class CLACTUALIZAR : public common::CLLL_BASE {
public:
    // Fetches and reads the control file; SIERROR tells whether that failed.
    CLACTUALIZAR(const ShellHost& shell, bool automatic);

    bool SIERROR = false;
    bool SIHAYACTUALIZACIONES = false;

    // Fetches `url` into `target` (an https address only); true on success.
    bool LEERURL(const std::string& url, const std::string& target, const std::string& title,
                 const std::string& message);
    // Offers each newer update in the notice; true when one was fetched and
    // handed to ACTUALIZAR.
    bool COMPRUEBA();
    // {installed, continue}.
    std::pair<bool, bool> COMPRUEBAUNO(const common::CLLL_BLOQUE& block);
    std::pair<bool, bool> COMPRUEBABASE(const common::CLLL_BLOQUE& block, int level, bool followed);
    // Writes the installed-update record of an optional update.
    void GRABAR(const std::string& name, int level, int follow);
    // {level, follow flag} of the block's record; {0, 0} without one.
    std::pair<int, int> LEEINS(const common::CLLL_BLOQUE& block) const;
    // The update list; true when the chosen update was fetched and handed to
    // ACTUALIZAR.
    bool CONSULTAR();

private:
    // Fetches the block's archive and its signature and hands them over.
    bool install(const common::CLLL_BLOQUE& block);

    ShellHost shell_;
};

// Removes what an installed optional update's removal list names: entries
// split at "·", "-" and a file or "*" and a folder, relative to the data
// root. Only entries inside the program folder are removed; any other entry,
// one climbing out with "..", and one with another first character are
// ignored. Asks "¿ Desinstalamos %1 ?" first; answers the cell's new text
// ("" when removed, the old text otherwise).
std::string ELIMINARACTUALIZACION(const UpdateRow& row);

}  // namespace vyr::shell
