#pragma once

#include <string>
#include <vector>

namespace vyr::shell {

// The external applications of the open company, offered in the
// "Extensiones" menu and as toolbar options, run by command 19900 + n.
struct ExternalApplication {
    // 1 a program "_<name>.exe" of the program folder; 2 one of the other
    // applications of the general settings; 3 an extension folder of the
    // installation ("exten/externas/"); 4 one of the company ("externas/").
    int kind = 0;
    std::string title;    // what menus and toolbars show
    std::string name;     // kind 1 the program's name, kinds 3 and 4 the folder
    std::string command;  // kind 2, as the settings held it when read; what runs
    std::string group;    // kinds 3 and 4
    int setting = 0;      // kind 2: the entry number 1..50 of the settings
};

// A "titulo.txt": line ends removed and trimmed; "group·title" (a second
// "·" ends the title), or the whole text as the title in the group "General".
struct TitleAndGroup {
    std::string title;
    std::string group;
};
TitleAndGroup readExtensionTitle(const std::string& text);

// LEEAPLICACIONES: the applications for the company in `companyFolder` (its
// folder name under the data root, e.g. "VYR007"): kind 1, kind 2 (rows with
// a title), the company's kind 4, then the installation's kind 3.
std::vector<ExternalApplication> LEEAPLICACIONES(const std::string& companyFolder);

// APLICACIONESEXTERNAS: starts `application` for company `company`. Programs,
// the runner "exten/bin/exten.exe" and the other applications run only from
// the program folder with their allow-list, with an argument vector, never
// through a shell; a refusal is shown. Kinds 1, and 3 and 4 whose folder
// does not begin with "x", wait for the program behind the cancellable wait
// window (TKTASK::LAUNCHWHILE, every 200 ms) and then read both settings
// again; a cancelled wait leaves the program running.
void APLICACIONESEXTERNAS(const ExternalApplication& application, int company);

}  // namespace vyr::shell
