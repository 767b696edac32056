#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/grid_definition.h"

class QWidget;

namespace vyr::ui {

class GridCore;
class VideoCaptions;
struct GridDefinition;
using GridDefinitions = std::vector<GridDefinition>;

// A placement rectangle: {x, y, width, height} of a window's outer rectangle
// (frame and caption included), screen pixels.
using PlaceRect = std::array<int, 4>;

// One remembered layout.
struct VideoEntry {
    std::string key;      // the window key: whole three-character codes
    int x = 0;            // left edge of the outer rectangle
    int y = 0;            // top edge
    int rows = 0;         // list rows shown (0 for windows without a list)
    std::string columns;  // columns text, the main window's size text, or ""
};

// One list column as the layout store records it.
struct GridColumnWidth {
    std::string field;  // the column's field name
    int pixels = 0;     // its width
};

// The store of window positions and list layouts, one per program, by window
// key (the codes of the framework windows open now, outermost first). All
// layouts live in memory: the layout table ("Video.dbf" in the shared folder:
// SECUENCIA C60, X N5, Y N5, NUMREGS N4, CAMPOS M) is read whole at
// construction and rewritten whole by GRABAR; nothing is written while
// windows open and close.
//
// A columns text holds one line per shown column, "FIELD·q.r" and CR LF
// ("·" the byte 0xB7): with w the width in pixels and T the grid's width of
// its ten-character sample, q = 10w div T and r = 10w - qT, so a reader
// with another font scales the width (columnPixels).
//
// The screen metrics are read once at construction (zero without a GUI
// application); tests may set them.
class DATOSVIDEO {
public:
    // `path`: the table's path without extension (shared folder + "Video").
    // The header captions are loaded from "VideoTrad.dbf" beside it.
    explicit DATOSVIDEO(const std::string& path);
    ~DATOSVIDEO();

    void PUSHSECUENCIA(const std::string& code);
    void POPSECUENCIA(const std::string& code);
    int BUSCAPOSCLAVE(const std::string& code) const;
    int BUSCASECUENCIA() const;
    const std::string& MX() const { return SECUENCIAACTUAL; }

    // Records the window's position with rows and text under the key (the
    // current sequence when empty).
    void AGREGA(QWidget* window, int rows, const std::string& text, const std::string& key);
    void AGREGAVENTANA(QWidget* window) { AGREGA(window, 0, {}, {}); }
    // Records a list window: its grid's shown columns in display order, its
    // visible rows and the grid's ten-character width.
    void AGREGAGRID(QWidget* window, const std::vector<GridColumnWidth>& columns, int rows,
                    int tam10x, const std::string& key);
    // The main window under "000" with its size text "width·height".
    void AGREGASHELL(QWidget* mainWindow);

    // The saved columns {field, width code} of the key (the current sequence
    // when empty); lines that are blank, lack a name, do not split in exactly
    // two parts or whose code is not above 0 are left out.
    std::vector<std::pair<std::string, std::string>> LISTACAMPOS(const std::string& key);
    int NUMREGS(int defaultRows) const;

    // Writes the table when something changed. Nothing happens (and the
    // store stays modified) when the table cannot be opened.
    void GRABAR();
    // Forgets every layout and recreates the table empty.
    void ZAP();
    void LEEVIDEO();
    void CREAVIDEO();
    static int TAMMAXIMOXY(int n);

    // Placement.
    DATOSVIDEO& FUERALIMITES(PlaceRect& r);
    void SITUAORIGEN(QWidget* window);
    void COLOCAWINDOW(QWidget* window, int width, int height);
    void CENTRAWINDOW(QWidget* window, int width, int height);
    void COLOCASHELL(QWidget* mainWindow);

    const std::vector<VideoEntry>& ENTRADAS() const { return entries_; }
    bool MODIFICADO() const { return modified_; }
    const std::string& FICHEROVIDEO() const { return videoFile_; }
    const std::string& FICHEROROTULOS() const { return captionFile_; }
    // The list header captions users gave, by window code.
    VideoCaptions& ROTULOS() { return *captions_; }
    const std::string& CODIGOACTUAL() const { return currentCode_; }

    int MAXX = 0;
    int MAXY = 0;
    int BORDEX = 0;
    int BORDEY = 0;
    int MAXCLX = 0;
    int MAXCLY = 0;
    int VSCROLLX = 0;
    int VSCROLLY = 0;
    int CABECERAY = 0;
    int CABECERAX = 0;

private:
    int find(const std::string& key) const;
    void readMetrics();

    std::vector<VideoEntry> entries_;
    std::string videoFile_;
    bool modified_ = false;
    std::string SECUENCIAACTUAL;
    std::string captionFile_;
    std::unique_ptr<VideoCaptions> captions_;
    std::string currentCode_;
};

// The columns text of a list (see DATOSVIDEO).
std::string columnsText(const std::vector<GridColumnWidth>& columns, int tam10x);
// The pixels of a width code "q.r" under the grid's current ten-character
// width: (q * tam10x + r) div 10.
int columnPixels(const std::string& code, int tam10x);
// The shown columns {definition (from 1), pixels} of a saved column list
// {field, width code}, in its order: pairs naming no definition, or whose
// code has no "." or a whole part below 1, are left out.
std::vector<std::pair<int, int>> savedColumns(
    const GridDefinitions& definitions,
    const std::vector<std::pair<std::string, std::string>>& saved, int tam10x);

// The program's layout store, or nullptr when none was created; windows work
// without one. The store is owned by whoever installs it.
DATOSVIDEO* datosVideo();
DATOSVIDEO* setDatosVideo(DATOSVIDEO* store);

// Records the grid's shown columns, its rows and its ten-character width
// under `key` (the current sequence when empty) in the program's store;
// nothing without one.
void saveGridLayout(QWidget* window, const GridCore& grid, const std::string& key);

// A window's outer rectangle now; before the window manager has framed it,
// the rectangle it was placed at (or its client area and the frame it is
// expected to get).
PlaceRect MIRAPOSWINDOW(const QWidget* window);
// Moves and sizes the window to the outer rectangle, a negative x or y
// taken as 0. A window not framed yet by the window manager (not shown yet,
// or just shown) takes the frame it is expected to get into account, and the
// rectangle is put again once its own frame is known: a window placed before
// its first show ends with that outer rectangle, frame and caption included.
void PONPOSWINDOW(QWidget* window, PlaceRect r);
// Moves the window so that its outer rectangle's corner is at x, y (a
// negative one taken as 0), as PONPOSWINDOW does; its size stays.
void moveOuterTo(QWidget* window, int x, int y);
// The height a window's frame adds to its client area: as measured once the
// window has its frame, and before that the caption and borders of the
// program's layout store (or of the style when there is none), so that a
// window sized before it is shown fits the work area frame and all.
int frameExtraHeight(const QWidget* window);
// Puts the mouse pointer at the centre of the work area moved by dx, dy.
void CENTRACURSOR(int dx, int dy);

}  // namespace vyr::ui
