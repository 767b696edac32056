#pragma once

#include <QFont>
#include <QImage>
#include <QRect>
#include <optional>
#include <string>
#include <vector>

#include "printing/print_orders.h"
#include "printing/surface.h"

namespace vyr::printing {

// The layout engine of print orders: one set of rules for the printer, the
// PDF writer, images and the preview canvas, which differ only in the device
// conversions they override.
//
// Units: page positions and lengths are whole micrometres; order
// coordinates are rows and columns of the page grid that the page's set-up
// order defines; the column width and row height count in hundredths of a
// micrometre; font heights in points and the widths of filled shapes' pens
// in tenths of a point (1/720 inch). A text's row is the bottom edge of its
// first line; a picture's row is its bottom edge.
//
// The grid divides the page (less the margins on both sides) into equal rows
// and columns. A set-up order with no rows or no columns, or a page of no
// size, gives no grid: it is reported in fault() and every position falls on
// the margins; nothing is ever divided by a zero size.
//
// A renderer draws on the surface it is given for the time of a page
// (begin(), draw the orders, end()); the font cache lives for one page
// set-up, the picture cache for the renderer's life.
class PageRenderer {
public:
    virtual ~PageRenderer() = default;

    // Draws the orders of one page in array order (a later order over an
    // earlier one); types without a drawing are skipped.
    void IMPRIME(const OrderArray& orders);

    // Order handlers.
    void IMPRIMESETUP(const CLDEFSETUP& setup);
    void IMPRIMETEXTO(const CLDEFTEXTO& text);
    void IMPRIMETEXTOBLOQUE(const CLDEFTEXTO& text);
    void IMPRIMEFORMA(const CLDEFLINEA& shape);
    void IMPRIMEGRAFICO(const CLDEFGRAFICO& picture);

    // Grid positions in micrometres from the page's top-left corner,
    // margins included; a product beyond 147,483,647 in magnitude counts 0.
    int IMPRIMEX(double column) const;
    int IMPRIMEY(double row) const;
    // Lengths of `columns` columns and `rows` rows, micrometres.
    int columnsLength(double columns) const;
    int rowsLength(double rows) const;

    // Text layout (micrometres; y is the bottom edge of the line).
    void IMPRIMETEXTOUNO(std::string text, int y, int x, int width, int alignment, unsigned colour);
    void IMPRIMETEXTOJUSTIFICADO(std::string text, int y, int x, int width, int measured,
                                 unsigned colour);
    int IMPRIMETEXTOFRASE(const std::string& text, int y, int x, int width, int alignment,
                          int maxRows, unsigned colour);
    static std::vector<std::string> DIVPALABRAS(std::string_view text);
    // Width of a text in the selected font, micrometres (0 for "").
    int TAM(const std::string& text);
    // Height of a text in the selected font, micrometres.
    int ALTO(const std::string& text);

    // Device level, micrometres in. Flags: 2 right, else 1 centred, else
    // left; a width or height of 0 takes the measured size.
    void WRITETEXT(int x, int y, int width, int height, const std::string& text, unsigned colour,
                   unsigned flags);
    void LINE(int x1, int y1, int x2, int y2, int width, unsigned colour, int style);
    void EMPTYRECT(int x1, int y1, int x2, int y2, int width, unsigned colour, int style,
                   bool rounded, bool ellipse);
    void FILLEDRECT(int x1, int y1, int x2, int y2, int width, unsigned penColour,
                    unsigned fillColour, int style, bool rounded, bool ellipse);
    void PAINTBMP(int x, int y, int width, int height, int picture);

    // The font cache: selects the definition (none: the page font, entry 1).
    void FUENTEPON(const CLDEFFUENTE* font);
    void FUENTEQUITA();
    void CLOSEFONTS();
    void CLOSEIMAGES();

    // Test switches: the reference grid of rows and columns, frames around
    // every text box.
    bool SITESTF = false;
    bool SITESTR = false;

    // The grid of the latest set-up order.
    int NROWS = 0;
    int NCOLS = 0;
    int NCOLW = 0;  // hundredths of a micrometre
    int NROWH = 0;
    int NLASTTEXTH = 0;  // micrometres

    // Entries of the font cache: the distinct fonts of the page so far.
    int NFONTS() const { return static_cast<int>(fonts_.size()); }

    // What went wrong on the pages drawn so far ("" when nothing).
    const std::string& fault() const { return fault_; }

protected:
    // The page and its margins, micrometres.
    int pageWidth_ = 0;
    int pageHeight_ = 0;
    int marginX_ = 0;
    int marginY_ = 0;

    // The surface of the page being drawn; null between pages.
    Surface* surface_ = nullptr;

    void reportFault(const std::string& text);

    // Device conversions.
    // Page position (margins included) to device pixel.
    virtual int deviceX(int position) const = 0;
    virtual int deviceY(int position) const = 0;
    // Length to pixels.
    virtual int pixelsX(int length) const = 0;
    virtual int pixelsY(int length) const = 0;
    // Pixels measured on the device back to micrometres.
    virtual int lengthX(int pixels) const = 0;
    virtual int lengthY(int pixels) const = 0;
    // The Windows font height (negative pixels) of a height in tenths of a
    // point.
    virtual int fontHeight(int tenthsOfPoint) const = 0;
    // Pixels added to every drawn box (the preview's centring); none here.
    virtual QPoint offset() const { return {}; }
    // Whether a box (pixels before the offset) is worth drawing.
    virtual bool visible(const QRect& box) const {
        (void)box;
        return true;
    }
    // Called with the box of every order drawn (pixels after the offset); a
    // line's box runs from its start (top-left) to its end point
    // (bottom-right), so it may be reversed.
    virtual void mark(const QRect& box) { (void)box; }
    // What an empty text shows; nothing, so it is not drawn.
    virtual std::string emptyText() const { return {}; }
    // The box of a text under the text test switch, drawn before the text:
    // a white box with a one-pixel black outline. A renderer may draw its
    // own and change the colour the text is drawn in.
    virtual void frameText(const QRect& box, unsigned& colour);
    // Whether shapes and pictures can be drawn now.
    virtual bool graphicsReady() const { return surface_ != nullptr; }
    // Pens of the three shape operations.
    virtual int linePenWidth(int width) const = 0;
    virtual int outlinePenWidth(int width) const { return width == 1 ? 0 : width; }
    virtual std::optional<Pen> filledPen(int width, unsigned colour, int style) const = 0;
    // Corner diameter of a rounded box of `width` pixels.
    virtual int cornerDiameter(int width, bool filled) const = 0;
    // The reference grid of the test switch.
    virtual void drawReferenceGrid();
    // The grey lines of every row and column boundary.
    void drawGridLines();
    // Whether digital-signature boxes are drawn (as pictures).
    virtual bool drawsSignatures() const { return false; }
    // The text frame switch is off while the grid labels are drawn.
    bool gridLabels_ = false;

private:
    struct CachedFont {
        CLDEFFUENTE definition;
        QFont font;
        bool loaded = false;
    };
    struct CachedPicture {
        std::string name;
        QImage bitmap;
        int position = 0;
    };

    QRect deviceBox(int x1, int y1, int x2, int y2) const;

    std::vector<CachedFont> fonts_;
    std::optional<QFont> heldFont_;
    QFont selectedFont_;
    bool fontSelected_ = false;
    std::vector<CachedPicture> pictures_;
    std::string fault_;
};

}  // namespace vyr::printing
