#pragma once

#include <functional>

#include "platform/window_handle.h"

namespace vyr::shell {

// What the main window uses of the backup engine: its menu commands and the
// copies made when a company opens. The engine installs them at the
// program's start; until then the commands say they are not available and
// the opening makes no copy. Each is given the main window as owner.
struct BackupServices {
    // A full backup of all data; true when it was made.
    std::function<bool(platform::WindowHandle owner)> COPIA;
    // Asks for the folder the backups go to.
    std::function<void(platform::WindowHandle owner)> CAMBIADESTINOCS;
    // Tests the backup archive.
    std::function<void(platform::WindowHandle owner)> TEST;
    // The open company's quick copy and external copy.
    std::function<void(platform::WindowHandle owner)> RESGUARDORAPIDO;
    std::function<void(platform::WindowHandle owner)> RESGUARDOEXTERNOCOPIA;
    // Restores into the open company from its quick copies, an external copy
    // and its internal copies; true when a copy was restored.
    std::function<bool(platform::WindowHandle owner)> RECRESGUARDORAPIDO;
    std::function<bool(platform::WindowHandle owner)> RESGUARDOEXTERNORECUPERA;
    std::function<bool(platform::WindowHandle owner)> COPIASINTERNAS;
    // Restores a full backup (`standard`: the program's own archive layout);
    // true when it was restored.
    std::function<bool(platform::WindowHandle owner, bool standard)> RECUPERA;
    // At a company's opening: keeps the last internal copy as the copy of
    // the state before a crash ("Previa error"), true when kept; and makes
    // the daily internal copies when due.
    std::function<bool(platform::WindowHandle owner)> GUARDAULTCOPIA;
    std::function<void(platform::WindowHandle owner)> DIARIA;
};
BackupServices& backupServices();

}  // namespace vyr::shell
