#pragma once

#include <vector>

class QWidget;

namespace vyr::ui {

class JMENU;

// Alt+9: offers the commands of the user's Alt+9 band (their captions from
// the main window's menu `menu`) as a pop-up list; the command picked is
// written into a relaunch file (writeRelaunchFile: no profile, no password)
// and a second copy of this program is started with the file's path as its
// only argument, without waiting for it. Answers whether it was started; 0
// when the user picked nothing or the band is empty.
int ALT9(QWidget* owner, const std::vector<int>& bandCommands, const JMENU& menu);

}  // namespace vyr::ui
