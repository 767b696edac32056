#pragma once

#include <string>

namespace vyr::core {

// Context help and the facts of the about box.

// The help page of a topic: program folder + "utils/ayuda/" + topic + ".htm".
// Empty for a topic that is not a plain name (letters, digits, "_" and "-"),
// so a topic can never reach outside the help folder.
std::string helpPage(const std::string& topic);
// Opens the topic's page with the desktop's browser. A topic without its
// page (or not a plain name) tells the user that there is no help for the
// window (SINAYUDA); a page that nothing could open is named in an error
// message. True when the page was handed to the browser.
bool LANZAAYUDA(const std::string& topic);
// Tells the user that the window has no help.
void SINAYUDA();

// The support e-mail address: the content of the program folder's "eMail"
// file when it exists, else the installation's default.
std::string EMAILVYR();
// The program's web page: the content of the program folder's "url" file when
// it exists, else the installation's default.
std::string URLVYR();
// EMAILVYR and URLVYR without line ends and surrounding blanks.
std::string supportAddress();
std::string webPage();

// The texts of the about box, as it shows them.
struct AboutTexts {
    std::string product;  // the product's name
    std::string version;  // "Versión : " + VERSIONPROGRAMA
    std::string folder;   // "Carpeta " + data root
    std::string web;      // "Web : " + the product's web page (URLVYR)
    std::string mail;     // "Dirección de correo : " + the support address
    std::string close;    // "SALIR"
};
// Filled from the globals, translated.
AboutTexts aboutTexts();
// The about box's buttons: the web page in the browser, a new mail to the
// support address.
bool ACERCADE_WEB();
bool ACERCADE_MAIL();

}  // namespace vyr::core
