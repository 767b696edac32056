#pragma once

#include <string>
#include <string_view>

namespace vyr::common {

// A small HTML report page written line by line (Windows-1252 bytes, declared
// iso-8859-1, every line ended with CR LF). The constructor writes the page
// head; elements follow; CIERRA (dated footer) or CIERRAN (rule only) ends
// the page; MUESTRA opens it in the user's browser. Every text argument of an
// element is escaped (& < > " ' become entities); DIRECTO and FWLN write
// markup unchanged. When the file cannot be created, or a write fails, the
// object silently stops writing. Destruction closes a page still open with
// the dated footer.
class DOCHTM {
public:
    DOCHTM(std::string fileName, std::string_view title);
    ~DOCHTM();
    DOCHTM(const DOCHTM&) = delete;
    DOCHTM& operator=(const DOCHTM&) = delete;

    // The page head: html, head with meta, title and style sheet, body with
    // the background picture, the title banner between two rules.
    void CABECERA(std::string_view title);
    // <hn>text</hn>
    void ENCABEZADO(int level, std::string_view text);
    // <p>text</p>
    void PARRAFO(std::string_view text);
    // <ul> or </ul>
    void LISTA(bool open);
    // <li>text</li>
    void LISTAELEM(std::string_view text);
    // <blockquote> (indent level + 1) or </blockquote> (level - 1). Closing
    // with no block open writes nothing.
    void IDENTAR(bool open);
    // <table attributes> or </table attributes>
    void TABLA(bool open, std::string_view attributes = {});
    // <tr> or </tr>
    void FILA(bool open);
    // <td attributes>text</td>
    void CELDA(std::string_view text, std::string_view attributes = {});
    // <th attributes>text</th>
    void CELDACABECERA(std::string_view text, std::string_view attributes = {});
    // The coloured banner table with the text.
    void ROTULO(std::string_view text);
    // `count` lines of <br>.
    void CRLF(int count = 1);
    // The text unchanged, as one line.
    void DIRECTO(std::string_view text) { FWLN(text); }
    // The text and CR LF.
    void FWLN(std::string_view text);
    // The text without line end; a failing write stops all later writes.
    void FW(std::string_view text);
    // The text with & < > written as entities, for element content; quotes
    // and apostrophes stay as they are. The ampersand too, so that a text
    // holding "&lt;" shows as typed.
    static std::string CAMBIOTEXTO(std::string_view text);
    // When open: closes the indented blocks, writes <hr>, the translated
    // "Actualizado el %1" with today's date in the program's date format
    // (four-digit years only when the program shows them), and the closing
    // tags; closes the file. A second call does nothing.
    void CIERRA();
    // When open: closes the indented blocks, writes <hr> only, closes the file.
    void CIERRAN();
    // CIERRA when still open, then asks the desktop to open the file
    // (core::desktopOpen, which tests replace).
    void MUESTRA();

    bool isOpen() const { return open_; }
    const std::string& fileName() const { return fileName_; }

private:
    void closeBlocks();
    void closeFile();

    int handle_ = -1;
    bool open_ = false;
    std::string fileName_;
    unsigned indent_ = 0;
};

}  // namespace vyr::common
