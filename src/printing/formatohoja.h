#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "data/jserver.h"
#include "printing/clfm.h"
#include "printing/document_formats.h"
#include "printing/print_orders.h"

namespace vyr::printing {

// Element kinds, as the designer and DIMEARRAY number them.
enum class ElementKind {
    Columna = 1,
    Grafico = 2,
    Linea = 3,
    Texto = 4,
    ApLinea = 5,
    ApTexto = 6,
    Variable = 7,
};

// One element of any kind, as the designer holds it.
using SheetElement = std::variant<CLFMAPUNTE, CLFMGRAFICO, CLFMLINEA, CLFMTEXTO, CLFMVARIABLE>;

// The designer's kinds beside the list kinds: a detail column repeated on a
// later detail row, the page setup and the signature box.
inline constexpr int kKindRepeatedColumn = 0;
inline constexpr int kKindSetup = 8;
inline constexpr int kKindSignature = 10;

// One order of the designer's preview: the order as page rendering builds it,
// its drawing order, the kind and 1-based list position of the element it
// shows (0 for the setup and the signature box), the rectangle the canvas
// drew it in and its mark (0 none, 1 marked, 2 principal), and a copy of the
// element (none for the setup).
struct PreviewEntry {
    int type = 0;
    std::shared_ptr<PrintOrder> order;
    int drawingOrder = 0;
    int kind = 0;
    int position = 0;
    int left = 0, top = 0, right = 0, bottom = 0;
    int mark = 0;
    std::optional<SheetElement> element;
};

// An extra font of a sheet: face name and size in points.
struct SheetFont {
    std::string face;
    double points = 0;
};

// The font description of a font index (AFUENTE): the standard font number
// (index - 2) for the standard fonts, else the face and size of the extra
// font; bold and italic when their switch is 2.
struct FontChoice {
    bool standard = true;
    int number = 0;
    std::string face;
    double points = 0;
    bool bold = false;
    bool italic = false;
};

// One printable page layout: a grid of FILAS x COLUMNAS cells, a detail area
// whose rows repeat APNUMERO times from row APFILA every APSALTO rows, the
// sheet font and the elements placed on the grid. Built from its memo (a
// "KEY=value" line per element and per setting, CR LF after every line) and
// written back to it; rendered one page at a time into print orders, asking
// its owner for the detail rows and the variables.
//
// The owner (may be null for a sheet that is only edited or stored) must
// outlive the sheet.
class FORMATOHOJA {
public:
    // Reads `memo` with the owner's detail fields and variables.
    FORMATOHOJA(FormatPrintOwner* owner, std::string_view memo, std::vector<CLAPUFORM> fields = {},
                std::vector<FormatVariable> variables = {});

    // Element lists, in memo order.
    std::vector<CLFMAPUNTE> AAPUNTES;
    std::vector<CLFMGRAFICO> AGRAFICOS;
    std::vector<CLFMLINEA> ALINEAS;
    std::vector<CLFMLINEA> AAPLINEAS;
    std::vector<CLFMTEXTO> ATEXTOS;
    std::vector<CLFMTEXTO> AAPTEXTOS;
    std::vector<CLFMVARIABLE> AVARIABLES;
    std::optional<CLFMGRAFICO> OFIRMA;
    std::optional<CLFMPREFORMATO> OPREFORMATO;

    std::uint32_t FILAS = 64;
    std::uint32_t COLUMNAS = 64;
    double APFILA = 16.0;
    double APSALTO = 1.0;
    std::uint32_t APNUMERO = 32;
    std::uint32_t FUENTE = 5;   // index into ACADFUENTES, 2 or more
    std::uint32_t NEGRITA = 3;  // style switch (2 on)
    std::uint32_t CURSIVA = 3;
    double MARGENSUPERIOR = 0;
    double MARGENIZQUIERDO = 0;
    std::vector<SheetFont> AMASFUENTES;

    // Sorts the detail columns (order number, then column) before a page.
    bool SIORDENARAPUNTES = true;
    // Columns of the lines IMPRIMEMASLINEA adds.
    double DLINEADESDECOLUMNA = 0;
    double DLINEAHASTACOLUMNA = 0;

    // Replaces the owner's detail fields and variables.
    void PONACAPUNTESVARIABLES(std::vector<CLAPUFORM> fields,
                               std::vector<FormatVariable> variables);
    const std::vector<CLAPUFORM>& ACAPUNTES() const { return fields_; }
    const std::vector<FormatVariable>& ACVARIABLES() const { return variables_; }
    FormatPrintOwner* WOWNER() const { return owner_; }
    void WOWNER(FormatPrintOwner* owner) { owner_ = owner; }

    // Reads a memo, discarding everything read before. Pictures keep the
    // name or path they were stored with; nothing is copied.
    void LEE(std::string_view memo);
    // The memo: every element line in list order, the extra fonts, the
    // report block and the signature box, then the ten settings lines.
    std::string ESCRIBE() const;
    // "key=number" + CR LF.
    static std::string GRABANUMERO(std::string_view key, double number);

    // Detail records one printed row holds: 1 + the columns marked "S".
    int CAMBIOSREGISTRO() const;
    // Detail records one page holds.
    int NUMREGISTROS() const { return CAMBIOSREGISTRO() * static_cast<int>(APNUMERO); }
    // True when a variable element has exactly this name.
    bool ESVARIABLE(std::string_view name) const;
    // The names of the variable elements, in order.
    std::vector<std::string> variableNames() const;

    // Font list: 1 "<Por defecto>", 2-17 the standard fonts, 18 on the extra
    // fonts ("Arial 9 Pts"). Rebuilt by RELEECADFUENTES, which sets FUENTE to
    // 5 when it points past the list.
    void RELEECADFUENTES();
    const std::vector<std::string>& ACADFUENTES() const { return fontNames_; }
    // The text alignments of the elements: "Derecha", "Izquierda", "Centro",
    // "Justificado" (values 1 to 4), translated.
    static std::vector<std::string> AALINEACION();
    // Entry n; 0 or past the end gives entry 1.
    std::string CADFUENTE(int n) const;
    // Null for index 1 or less (the sheet's font).
    std::optional<FontChoice> AFUENTE(int font, int bold, int italic) const;
    // Adds the extra font (face trimmed, compared in upper case, and size)
    // unless the sheet has it; answers its index in the font list.
    int addFont(std::string_view face, double points);
    // Removes extra font k (1-based).
    void removeFont(int k);
    // The designer's display of an order number: "+" or "-" repeated.
    static std::string MUESTRAORDEN(int n);

    // Rendering. The print font of a font index and style switches.
    CLDEFFUENTE OFUENTE(int font, int bold, int italic, int underline, int degrees) const;
    // Renders one page (`records` own and `blanks` blank detail records,
    // page `page` of `total`) and appends it to the spool; answers the next
    // page number.
    int IMPRIMEV(data::JSERVER& spool, int records, int blanks, int page, int total);
    // The same page as its memo.
    std::string IMPRIMEVDIF(int records, int blanks, int page, int total);
    // The page's orders, setup first, sorted by drawing order.
    OrderArray pageOrders(int records, int blanks, int page, int total);
    // Saves and restores the detail columns around a line that changes them.
    void IMPRIMEGUARDAAPUNTES();
    void IMPRIMERECUPERAAPUNTES();
    // Adds a horizontal detail-area line at detail row `row`: above it ("A"),
    // below it ("D"), through its middle ("M") or on it.
    void IMPRIMEMASLINEA(int row, int lineType, std::string_view position);

    // The designer's preview: every element as page rendering draws it, with
    // titles and placeholders for values (detail columns on every detail row
    // of the area, labelled with the owner's field labels; variables by
    // their titles; texts with their modifiers named), sorted by drawing
    // order. Asks the owner nothing and changes nothing.
    std::vector<PreviewEntry> IMPRIMEORDENESTEST() const;
    // Puts an element into the list of `kind` (1 to 7): appended for
    // position 0, replacing the element at 1 to the list's length; kind 10
    // makes it the signature box. Anything else changes nothing; so does an
    // element of another class than the kind's list holds.
    void PONUNFM(int kind, int position, const SheetElement& element);
    // Removes element `position` of `kind` (1 to 7), or the signature box
    // (10). Positions outside the list change nothing.
    void BORRAUNO(int kind, int position);
    // The element at `position` of `kind` (10: the signature box); nothing
    // when there is none.
    std::optional<SheetElement> element(int kind, int position) const;
    // How many elements the list of `kind` holds (1 to 7; the signature box
    // (10): one when there is one).
    int elementCount(int kind) const;
    // Adds the default signature box when the sheet has none.
    void PONFIRMA();

    // The designer's edits.

    // Places element `position` of `kind` on the rectangle from row r1,
    // column c1 to row r2, column c2 (absolute grid units, margins
    // included): texts and variables by the bottom of their first line,
    // pictures and the signature box by their bottom edge and height, lines
    // keeping their drawing direction, detail columns by column only (their
    // row follows APFILA). `size` also writes widths. Answers the row the
    // element now stands on.
    double PONRECTANGULO(int kind, int position, double r1, double c1, double r2, double c2,
                         bool size);
    // A copy-and-paste item: the kind digit, the mark digit and the
    // element's record. Nothing for kinds the buffer cannot hold (the
    // signature box).
    static std::optional<std::string> COPIAITEM(int kind, int mark, const SheetElement& element);
    // A pasted element: its kind, its position in its list and its mark.
    struct Pasted {
        int kind = 0;
        int position = 0;
        int mark = 0;
    };
    // Appends the element of a copy-and-paste item moved `shift` grid units
    // down and right (detail columns right only). Refused (nothing added)
    // for an unknown kind, a detail-area element on a sheet whose owner has
    // no detail fields and a detail column whose field the owner does not
    // offer.
    std::optional<Pasted> PEGAITEM(std::string_view item, double shift);
    // The text followed by rows - 1 lines "..." (unchanged for 1 row or
    // fewer).
    static std::string MULTILINEA(std::string text, int rows);

    // The path of a picture: the element's own path when it holds one, else
    // its name in the sheet pictures folder.
    static std::string picturePath(std::string_view file);

private:
    std::string variableValue(const std::string& name) const;
    std::string variableTitle(const std::string& name) const;
    // The page setup: grid, sheet font and the pictures of the sheet.
    CLDEFSETUP pageSetup() const;

    FormatPrintOwner* owner_ = nullptr;
    std::vector<CLAPUFORM> fields_;
    std::vector<FormatVariable> variables_;
    std::vector<std::string> fontNames_;
    std::optional<std::vector<std::string>> savedColumns_;
    std::uint32_t NHOJA = 0;
    std::uint32_t NTOTALHOJAS = 0;
};

// The sheet pictures folder ("fotos\form\" under the data root).
std::string sheetPictureFolder();
// Copies a picture the user chose into the sheet pictures folder (created
// when missing); answers the bare name the element keeps, nothing when the
// copy failed.
std::optional<std::string> GRAFICOMUEVE(std::string_view path);

// The system variables ("_X...": page numbers, print date and time) and the
// company identity variables ("_ID...", "_VEMP"): {title, name}.
const std::vector<FormatVariable>& FMVARIABLESX();
const std::vector<FormatVariable>& FMVARIABLESID();
std::string FMTITULOVARIABLEX(std::string_view name);
std::string FMTITULOVARIABLEID(std::string_view name);
// The value of a system variable on page `page` of `total`.
std::string FMVALORX(std::string_view name, int page, int total);
bool FMSIESVARIABLEID(std::string_view name);
std::string FMLEEVARIABLEID(std::string_view name);

}  // namespace vyr::printing
