#pragma once

namespace vyr::ui {

// Installs the small tool windows where the rest of the program reaches
// them: Alt+1 of every framework window opens the calculator (bound to the
// focused numeric field), Alt+2 the reminders, a launched program is waited
// for behind its wait window, and the settings' warnings show the warning
// dialog. The program calls it once its folders are known.
void installToolWindows();

}  // namespace vyr::ui
