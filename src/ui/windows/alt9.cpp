#include "ui/windows/alt9.h"

#include <string>

#include "common/command_line.h"
#include "common/ejecuta.h"
#include "core/clred.h"
#include "ui/relaunch_file.h"
#include "ui/windows/jmenu.h"
#include "ui/windows/valtlista.h"

namespace vyr::ui {

int ALT9(QWidget* owner, const std::vector<int>& bandCommands, const JMENU& menu) {
    if (bandCommands.empty()) return 0;
    std::vector<std::string> captions;
    for (int command : bandCommands) {
        const auto entry = menu.DATOSID(command);
        captions.push_back(entry ? entry->CROTULO : std::string());
    }
    const long picked = ALTLISTASIMPLE(owner, captions, 0);
    if (picked < 1 || picked > long(bandCommands.size())) return 0;
    const core::CLRED* net = core::clred();
    const std::string file = writeRelaunchFile(bandCommands[std::size_t(picked - 1)],
                                               net ? net->USUARIO : core::CLUSUARIO(),
                                               net ? net->NUMUSUARIO : 0, net ? net->NEMPRESA : 0);
    if (file.empty()) return 0;
    const std::vector<std::string> words = common::ALINEACOMANDOS();
    if (words.empty()) return 0;
    // The program's path as the command line wrote it, without its quotes;
    // the file goes as one argument of an argument vector, so it needs none.
    std::string program = words.front();
    if (program.size() >= 2 && program.front() == '"' && program.back() == '"')
        program = program.substr(1, program.size() - 2);
    return common::EJECUTA(program, file, "open") ? 1 : 0;
}

}  // namespace vyr::ui
