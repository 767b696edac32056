#pragma once

#include <string>

namespace vyr::core {

// Context help and the facts of the about box.

// The help page of a topic: program folder + "utils/ayuda/" + topic + ".htm".
// Empty for a topic that is not a plain name (letters, digits, "_" and "-"),
// so a topic can never reach outside the help folder.
std::string helpPage(const std::string& topic);
// Opens the topic's page with the desktop's browser; false when the topic is
// not a plain name or nothing could open the page.
bool LANZAAYUDA(const std::string& topic);
// Tells the user that the window has no help.
void SINAYUDA();

// The support mail address: the text of the program folder's "eMail" file,
// else the product's address.
std::string EMAILVYR();
// The product's web page: the text of the program folder's "url" file, else
// the product's page.
std::string URLVYR();

// The texts of the about box, as it shows them.
struct AboutTexts {
    std::string product;  // the product's name
    std::string version;  // "Versión : " + VERSIONPROGRAMA
    std::string folder;   // "Carpeta " + data root
    std::string web;      // "Web : " + URLVYR
    std::string mail;     // "Dirección de correo : " + EMAILVYR
    std::string close;    // "SALIR"
};
// Filled from the globals, translated.
AboutTexts aboutTexts();
// The about box's buttons: the web page in the browser, a new mail to the
// support address.
bool ACERCADE_WEB();
bool ACERCADE_MAIL();

}  // namespace vyr::core
