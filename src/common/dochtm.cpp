/*
 * Writes an HTML page straight to a file descriptor, with no buffer of its own. The element
 * methods build a line and pass it through FWLN to FW, the one place that writes; once FW fails it
 * clears open_, and later calls write nothing. Element texts go through CAMBIOTEXTO, while
 * attributes are written as given. CIERRA and CIERRAN first close the indented blocks counted in
 * indent_, then the file.
 */
#include "common/dochtm.h"

#include <fcntl.h>
#include <unistd.h>

#include "core/shell_open.h"
#include "core/traduce.h"
#include "platform/directory.h"
#include "runtime/date.h"
#include "runtime/expression.h"
#include "runtime/text.h"

namespace vyr::common {

// An existing file is emptied. If the name has no native path or the open fails, handle_ stays -1
// and the page head is already discarded by FW, so open_ must be set before CABECERA runs.
DOCHTM::DOCHTM(std::string fileName, std::string_view title) : fileName_(std::move(fileName)) {
    const std::string local = platform::nativePath(fileName_);
    if (!local.empty()) {
        handle_ = ::open(local.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    }
    open_ = handle_ >= 0;
    CABECERA(title);
}

DOCHTM::~DOCHTM() {
    if (open_) CIERRA();
    // Still needed when CIERRA is skipped: a failed write clears open_ but leaves the descriptor
    // open, and this releases it.
    closeFile();
}

void DOCHTM::FW(std::string_view text) {
    if (!open_) return;
    std::size_t done = 0;
    // write may take only part of the text: if 6 of 10 bytes go out, the next turn sends the last
    // 4.
    while (done < text.size()) {
        const ssize_t n = ::write(handle_, text.data() + done, text.size() - done);
        if (n <= 0) {
            open_ = false;
            return;
        }
        done += static_cast<std::size_t>(n);
    }
}

void DOCHTM::FWLN(std::string_view text) {
    FW(text);
    FW("\r\n");
}

// Works in one pass over the input, so the ampersands it writes itself are not escaped again. Pass
// a text through it once only; a second pass would make the entities show as typed text.
std::string DOCHTM::CAMBIOTEXTO(std::string_view text) {
    std::string r;
    r.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                r += "&amp;";
                break;
            case '<':
                r += "&lt;";
                break;
            case '>':
                r += "&gt;";
                break;
            default:
                r += c;
        }
    }
    return r;
}

void DOCHTM::CABECERA(std::string_view title) {
    // Escaped once here and used twice below, in the title element and in the banner.
    const std::string t = CAMBIOTEXTO(title);
    FWLN("<html>");
    FWLN("<head>");
    FWLN("<meta http-equiv=\"Content-Type\" content=\"TEXT/html; charset=iso-8859-1\">");
    // \xF3 is the letter ó in the declared iso-8859-1, given as a byte so that the encoding of
    // this source does not matter.
    FWLN("<meta name=\"GENERATOR\" content=\"Gesti\xF3n VYR\">");
    FWLN("<title>" + t + "</title>");
    // The style sheet and the background picture further down have relative names, so a browser
    // looks for them in the page's own folder.
    FWLN("<LINK REL=\"stylesheet\" HREF=\"estilo.css\" TYPE=\"TEXT/css\">");
    FWLN("</head>");
    FWLN("<body background=\"cuaderno.gif\">");
    // This font element and the body stay open around the whole content; CIERRA writes their
    // closing tags.
    FWLN("<font face=\"Arial\">");
    FWLN("<hr size=\"4\" noshade>");
    FWLN("<p ALIGN=\"center\"><font color=\"#800040\" size=\"6\" ><strong>");
    FWLN(std::string(runtime::rtrim(t)) + "</strong></font></p>");
    FWLN("<hr size=\"4\" noshade>");
    FWLN("<br><br>");
}

// The level is written as given; HTML defines headings 1 to 6.
void DOCHTM::ENCABEZADO(int level, std::string_view text) {
    const std::string n = std::to_string(level);
    FWLN("<h" + n + ">" + CAMBIOTEXTO(text) + "</h" + n + ">");
}

void DOCHTM::PARRAFO(std::string_view text) { FWLN("<p>" + CAMBIOTEXTO(text) + "</p>"); }

void DOCHTM::LISTA(bool open) { FWLN(open ? "<ul>" : "</ul>"); }

void DOCHTM::LISTAELEM(std::string_view text) { FWLN("<li>" + CAMBIOTEXTO(text) + "</li>"); }

// Only these blocks are counted. Lists, tables and rows are not, so the caller must close them
// itself before ending the page.
void DOCHTM::IDENTAR(bool open) {
    if (open) {
        FWLN("<blockquote>");
        ++indent_;
    } else if (indent_ > 0) {
        FWLN("</blockquote>");
        --indent_;
    }
}

void DOCHTM::TABLA(bool open, std::string_view attributes) {
    std::string line = open ? "<table" : "</table";
    if (!attributes.empty()) line += " " + std::string(attributes);
    FWLN(line + ">");
}

void DOCHTM::FILA(bool open) { FWLN(open ? "<tr>" : "</tr>"); }

void DOCHTM::CELDA(std::string_view text, std::string_view attributes) {
    std::string line = "<td";
    if (!attributes.empty()) line += " " + std::string(attributes);
    FWLN(line + ">" + CAMBIOTEXTO(text) + "</td>");
}

void DOCHTM::CELDACABECERA(std::string_view text, std::string_view attributes) {
    std::string line = "<th";
    if (!attributes.empty()) line += " " + std::string(attributes);
    FWLN(line + ">" + CAMBIOTEXTO(text) + "</th>");
}

void DOCHTM::ROTULO(std::string_view text) {
    FWLN("<table border=\"0\" width=\"100%\">");
    FWLN("    <tr>");
    FWLN("        <td width=\"100%\" bgcolor=\"#4A4A95\">");
    FWLN("        <font color=\"#FFFFFF\" size=\"4\" face=\"Verdana\"><b>");
    FWLN("        " + CAMBIOTEXTO(text));
    FWLN("        </b></font></td>");
    FWLN("    </tr>");
    FWLN("</table>");
}

void DOCHTM::CRLF(int count) {
    for (int i = 0; i < count; ++i) FWLN("<br>");
}

// IDENTAR lowers the count even when nothing can be written any more, so the loop ends after a
// failed write too.
void DOCHTM::closeBlocks() {
    while (indent_ > 0) IDENTAR(false);
}

void DOCHTM::closeFile() {
    if (handle_ >= 0) ::close(handle_);
    // Resetting the handle makes a second call harmless; closing the same number again could close
    // a file opened since.
    handle_ = -1;
    open_ = false;
}

void DOCHTM::CIERRA() {
    if (!open_) return;
    // Comes before the rule so that the footer is not indented.
    closeBlocks();
    FWLN("<hr>");
    const std::string date = runtime::Date::today().text(runtime::Expression::settings().century);
    FWLN("<p align=\"right\"><font size=\"1\">" +
         core::_1(core::TRADUCE_("Actualizado el %1"), date) + "</p>");
    FWLN("</font></body>");
    FWLN("</html>");
    FW("\r\n");
    closeFile();
}

// Unlike CIERRA, this writes no date and no closing tags for font, body and html.
void DOCHTM::CIERRAN() {
    if (!open_) return;
    closeBlocks();
    FWLN("<hr>");
    closeFile();
}

void DOCHTM::MUESTRA() {
    // The footer is written and the file closed before another program reads it; a page already
    // ended is opened as it stands.
    if (open_) CIERRA();
    core::desktopOpen(fileName_);
}

}  // namespace vyr::common
