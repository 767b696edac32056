#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QFont>

namespace vyr::printing {

// The print orders of one page and their text form, the page memo.
//
// A page memo holds one order per line, lines joined by CR LF (none after the
// last). A line is the order's type number followed by its fields, separated
// by the middle dot (0xB7). Texts are escaped (CODTEXTO) so that they fit in
// one field; a font is one field whose parts are separated by "|", and so is
// the picture list of a set-up order. Numbers are written with "." as the
// decimal sign whatever the program's or the C library's locale, logical
// values as "S" and "N". All texts are Windows-1252.

// Order type numbers (the first field of a memo line).
inline constexpr int kOrderSetup = 0;
inline constexpr int kOrderText = 1;
inline constexpr int kOrderPicture = 2;
inline constexpr int kOrderShape = 3;
inline constexpr int kOrderSignature = 6;

// A font definition carried by set-up and text orders: one of the 16 standard
// fonts by number, or a face by name and height in points.
class CLDEFFUENTE {
public:
    bool LESTANDAR = false;
    int NNUMERO = 0;
    std::string CNOMBRE;
    int NALTURA = 0;
    bool LNEGRITA = false;
    bool LCURSIVA = false;
    bool LSUBRAYADO = false;
    int NGRADOS = 0;  // kept and compared, never applied

    // The font text: "N" or "C", number or face, height, bold, italic,
    // underline ("S"/"N"), angle, joined by "|".
    std::string TEXTO() const;
    // Reads a font text; six fields (no angle) read angle 0. Only a first
    // field of exactly "N" makes a standard font.
    void TEXTO(std::string_view text);

    // Height in points: the table height of a standard font, else NALTURA.
    int ALTURA() const;
    // The table height of standard font `number` (0 to 15; 8 outside).
    static int ALTURAESTANDAR(int number);
    // Same kind, number or exact face, height (ALTURA), effects and angle.
    bool IGUALQUE(const CLDEFFUENTE& other) const;
    // The font for a device with the Windows character height `height`
    // (negative: pixels of character height). A named face that is not
    // installed is replaced here, in CNOMBRE, by the installed face drawn in
    // its place (a Windows face by its substitute). Upright always.
    QFont LOAD(int height);
};

// Base of the order classes: the order's memo line, read and written.
class PrintOrder {
public:
    virtual ~PrintOrder() = default;
    virtual int type() const = 0;
    // The memo line of the order.
    virtual std::string TEXTO() const = 0;
    // Sets the fields from a memo line (field 1, the type, is not read).
    virtual void TEXTO(std::string_view line) = 0;
};

// Page set-up: the grid of rows and columns, the page font and the picture
// list (position i, from 1, is picture number i of the picture orders).
class CLDEFSETUP : public PrintOrder {
public:
    int NFILAS = 0;
    int NCOLUMNAS = 0;
    CLDEFFUENTE OFONT;
    std::vector<std::string> AGRAFICOS;

    int type() const override { return kOrderSetup; }
    std::string TEXTO() const override;
    void TEXTO(std::string_view line) override;

    // Replaces the picture list with `prefix` + each file name, in order.
    void MASGRAFICOS(std::string_view prefix, const std::vector<std::string>& files);
    // The picture list joined by "|" ("" for none).
    std::string CODGRAFICOS() const;
    // Replaces the picture list with the pieces of `list` between "|" (the
    // empty text gives none; empty pieces stay).
    void DECODGRAFICOS(std::string_view list);
};

// Alignment codes of a text order (any other value is left).
inline constexpr int kAlignRight = 1;
inline constexpr int kAlignLeft = 2;
inline constexpr int kAlignCentre = 3;
inline constexpr int kAlignJustified = 4;

// A text in a box of the grid: DFILA is the bottom edge of its first line.
class CLDEFTEXTO : public PrintOrder {
public:
    std::string CTEXTO;  // CR LF separates paragraphs
    double DFILA = 0;
    double DCOLUMNA = 0;
    double DANCHO = 0;
    int NALINEACION = 0;
    std::optional<CLDEFFUENTE> OFONT;  // none: the page font
    int NMAXFILAS = 1;                 // above 1: a block of paragraphs
    unsigned NCOLOR = 0;               // Windows RGB (red in the low byte)

    int type() const override { return kOrderText; }
    std::string TEXTO() const override;
    void TEXTO(std::string_view line) override;

    std::string CODTEXTO() const { return escapeText(CTEXTO); }
    static std::string DECODTEXTO(std::string_view text) { return unescapeText(text); }

    // A character below code 32, "·" and "#" become "#" and the character 32
    // codes higher; unescaping reverses it exactly.
    static std::string escapeText(std::string_view text);
    static std::string unescapeText(std::string_view text);
};

// A picture of the page's picture list in a box of the grid: DFILA is the
// bottom edge.
class CLDEFGRAFICO : public PrintOrder {
public:
    int NDIB = 0;
    double DFILA = 0;
    double DCOLUMNA = 0;
    double DANCHO = 0;
    double DALTO = 0;

    int type() const override { return kOrderPicture; }
    std::string TEXTO() const override;
    void TEXTO(std::string_view line) override;
};

// The box of a digital signature: a picture order of its own type. The
// signature fields are filled by the PDF signer and never written into a
// memo.
class CLDEFFIRMADIGITAL : public CLDEFGRAFICO {
public:
    std::string CTIPO, CVALOR, CMOTIVO, CCONTACTO, CUBICACION;
    bool SIRECUADRO = false;
    std::string CRECTEXTO;
    int PTSFILA = 0, PTSCOLUMNA = 0, PTSANCHO = 0, PTSALTO = 0;
    int PAGINA = 0;

    int type() const override { return kOrderSignature; }
    std::string TEXTO() const override;
};

// Shape codes of a line order (any other draws nothing).
inline constexpr int kShapeLine = 1;
inline constexpr int kShapeBox = 2;
inline constexpr int kShapeSolidBox = 3;
inline constexpr int kShapeSolidCircle = 4;
inline constexpr int kShapeCircle = 5;
inline constexpr int kShapeRoundBox = 6;
inline constexpr int kShapeSolidRoundBox = 7;

// A line or a shape between two grid points.
class CLDEFLINEA : public PrintOrder {
public:
    int NTIPOLINEA = 0;  // pen style: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none
    int NGROSOR = 0;
    double DDESDEFILA = 0, DDESDECOLUMNA = 0;
    double DHASTAFILA = 0, DHASTACOLUMNA = 0;
    unsigned NCOLOR = 0;
    int NFORMA = kShapeLine;

    int type() const override { return kOrderShape; }
    std::string TEXTO() const override;
    void TEXTO(std::string_view line) override;
};

// One entry of a page's order array: the type, the order (none for a type
// without a class) and an optional number a producer keeps with it (the
// sheet renderer's element number). Consumers read type and order only.
struct OrderEntry {
    int type = 0;
    std::shared_ptr<PrintOrder> order;
    std::optional<int> element;
};
using OrderArray = std::vector<OrderEntry>;

// Entry helpers for producers.
template <class T>
OrderEntry orderEntry(T order) {
    const int type = order.type();
    return {type, std::make_shared<T>(std::move(order)), std::nullopt};
}

// The page memo of an order array; every entry must carry an order.
std::string ORDENES2MEMO(const OrderArray& orders);
// The order array of a page memo: one entry per CR LF separated line; a type
// without a class gives an entry without order.
OrderArray MEMO2ORDENES(std::string_view memo);

// Numbers in memo form: integers plain, reals with "." and no trailing
// zeros; reading takes the leading number of the text ("." decimal sign),
// 0 when there is none.
std::string memoNumber(double value);
double memoValue(std::string_view field);

}  // namespace vyr::printing
