#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/cursor.h"
#include "runtime/symbol.h"
#include "runtime/value.h"
#include "ui/grid_definition.h"
#include "ui/grid_owner.h"
#include "ui/grid_surface.h"

namespace vyr::ui {

// The grid's state, under the grid's own upper-case names.
struct GridState {
    static constexpr int kSlots = 256;
    static constexpr int kMaxPage = 255;

    bool SILISTO = false;
    GridColour COLORTEXTO = 0, COLORFONDO = 0, COLORTEXTOCA = 0, COLORFONDOCA = 0;
    GridColour TMPCOLORTEXTO = 0, TMPCOLORFONDO = 0, TMPCOLORTEXTOCA = 0, TMPCOLORFONDOCA = 0;
    GridColour COLORNUMEROSNEGATIVOS = 0, COLORTEXTOH = 0, COLORFONDOH = 0, COLORRECUADROH = 0;
    GridColour COLORLINEAS = 0, COLORMARCAS = gridRgb(102, 51, 0);
    bool SILINEACOMPLETA = true, SIIMPLINEASSEP = true, SIMARCOCOL = true;
    bool SICAPTURA = false;
    int NXARRASTRE = 0;
    int NALTOCLIENTE = 0;
    int NCOLARRASTRE = 0;
    bool dragShown = false;  // the drag feedback is on the screen (HDCARRASTRE held)
    int TAMFILA = 18;
    int TAMCABECERA = 18;
    int NFILASPANTALLA = 0;
    int NFILASLEIDAS = 0;
    bool SIPRINCIPIO = false, SIFINAL = false;
    std::vector<GridColumn> ACOLUMNASGRID;
    int NCOLUMNAS = 0;
    int NANCHOTOTAL = 0;
    int NULTIMATECLA = 0;
    int NFILAACTIVA = 0;
    int COLUMNAACTIVA = 1;
    bool SIFOCO = false;
    int NMODOARRASTRE = 0;
    int NANCHOARRASTRE = 0;
    int NPUNTOARRASTRE = 0;
    std::array<std::uint32_t, kSlots + 1> AREGISTROS{};
    std::array<int, kSlots + 1> AHUECOFILA{};
    std::array<std::uint16_t, kSlots + 1> AUSOHUECO{};
    std::array<std::uint32_t, kSlots + 1> AREGISTROHUECO{};
    std::array<std::optional<runtime::Array>, kSlots + 1> ABUFFER;
    long NRELOJBUFFER = 0;
    std::shared_ptr<GridDefinitions> ADLV = std::make_shared<GridDefinitions>();
    std::string CPICTUREIMPORTE;
    int NFILASPAGINA = 0;
    bool SILEYENDO = false;
    long NCUENTASCROLL = 0;
    bool SISCROLL = true;
    int NCOLOCULTAS = 0;
    int NDESPLAZAMIENTOX = 0;
    int NDESPLAZAMIENTOEXTRA = 0;
    bool SIMASDERECHA = false, SIMASIZQUIERDA = false;
    int NTIPOEDITOR = 0;
    bool SIEDITABLE = false;
    bool SIEDITANDO = false;
    bool SIPARANDO = false;
    bool SIFOCOEDITOR = false;
    int NCOLEDICION = 0;
    std::uint32_t NREGEDICION = 0;
    int NFILAEDICION = 0;
    int DIREDICION = 0;
    runtime::Symbol SCAMPOSALTO;
    std::vector<int> ATECLASCONTROL;
    bool SIMOVCOLUMNAS = true, SITAMCOLUMNAS = true;
    bool SIPREGUNTACOLOR = false;
};

// The grid without its widget: definitions, shown columns, the page of rows
// read from the data source by skipping, the cache of 256 formatted rows,
// refreshes, the scroll arithmetic, column operations, the key and mouse
// rules and the in-place editing protocol. The source's current record
// follows the grid's current row, because list commands act on it.
//
// Key codes are the virtual-key codes of the program's keyboard (Up 38,
// Enter 13...); pixels are client pixels with y counted from the top.
// Not thread-safe: it lives on the user-interface thread.
//
// Its members are defined by concern: grid_core.cpp (set-up and look),
// grid_row_cache.cpp (page, cache, refreshes), grid_columns.cpp (geometry
// and columns), grid_scrolling.cpp, grid_keyboard.cpp, grid_mouse.cpp
// (mouse and focus), grid_painting.cpp (repaints and row preparation) and
// grid_editing.cpp (in-place editing).
class GridCore {
public:
    // Takes the look from the default list options (created when missing).
    explicit GridCore(GridOwner& owner);
    GridCore(const GridCore&) = delete;
    GridCore& operator=(const GridCore&) = delete;

    void setSurface(GridSurface* surface);
    const GridState& state() const { return s_; }
    GridOwner& owner() { return owner_; }
    data::Cursor* OSERVIDOR() const { return source_; }
    runtime::Symbol SNOMBREGRID() const { return name_; }

    // Text measures: the pixel width of "pWHX123IiL" in the grid font (the
    // widget sets it from its font), a width of w characters being
    // MulDiv(w, TAM10X, 10) + 3 pixels, and the vertical scroll bar width.
    void setTextMetrics(int tam10x) { tam10x_ = tam10x > 0 ? tam10x : 1; }
    int TAM10X() const { return tam10x_; }
    int charactersToPixels(int characters) const;
    void setScrollBarWidth(int pixels) { vscrollx_ = pixels; }
    int VSCROLLX() const { return vscrollx_; }

    // Set-up over a source: definitions (kept by reference and completed),
    // shown columns as {definition, pixels} pairs (empty: every definition
    // at its width in characters). Reads no data.
    void SETUP(data::Cursor* source, std::shared_ptr<GridDefinitions> definitions,
               const std::vector<std::pair<int, int>>& columns, runtime::Symbol name);
    void ADLVRACIONALIZA(std::shared_ptr<GridDefinitions> definitions);
    void PONDB(data::Cursor* source) { source_ = source; }
    GridCore& SIEDITABLEAUTOMATICO();

    // Properties.
    GridCore& TAMFILA(int pixels);
    GridCore& TAMCABECERA(int pixels);
    GridCore& COLORTEXTO(GridColour c);
    GridCore& COLORFONDO(GridColour c);  // also COLORLINEAS := 70 % of it
    GridCore& COLORTEXTOCA(GridColour c);
    GridCore& COLORFONDOCA(GridColour c);
    GridCore& COLORLINEAS(GridColour c);
    GridCore& TMPCOLORTEXTO(GridColour c);
    GridCore& TMPCOLORFONDO(GridColour c);
    GridCore& TMPCOLORTEXTOCA(GridColour c);
    GridCore& TMPCOLORFONDOCA(GridColour c);
    GridCore& SILINEACOMPLETA(bool on);
    GridCore& SIIMPLINEASSEP(bool on);
    GridCore& SIMARCOCOL(bool on);
    GridCore& SIPREGUNTACOLOR(bool on);
    GridCore& SISCROLL(bool on);
    GridCore& SIMOVCOLUMNAS(bool on);
    GridCore& SITAMCOLUMNAS(bool on);
    GridCore& SIEDITABLE(bool on);
    bool SIEDITABLE() const { return s_.SIEDITABLE; }
    bool SIEDITANDO() const { return s_.SIEDITANDO; }
    GridCore& COLUMNAACTIVA(int column);
    // The active row; one past the page's rows leaves no row active until
    // the next paint brings it back into the page.
    GridCore& NFILAACTIVA(int row);
    GridCore& ATECLASCONTROL(std::vector<int> keys);

    // Cache and page.
    GridCore& BUFFERRESET();
    void BUFFERLEEDBF(int row);
    runtime::Value BUFFERVALOR(int row, int column) const;
    bool READPAGE(std::uint32_t start, long select);
    runtime::Value VALORCAMPO(int definition);
    std::uint32_t GETCURREC() const;
    void UPDATEROW(int row);
    // Shows `record` (0: the first) on the current screen row when enough
    // records precede it (else the page starts at the first record); near
    // the end of the source the rows below it stay empty.
    void UPDATEREC(std::uint32_t record);
    // 1: the current record's contents changed; 2 (default): full; 3: the
    // current record changed, the page did not.
    void REFRESH(int mode = 2);
    void REFRESCACROW();

    // Geometry.
    void SETUPSIZE(int clientHeight);
    int ROWCOUNT() const { return s_.NFILASPANTALLA; }
    int ALTURAREG() const { return s_.TAMFILA; }
    int ALTURACAB() const { return s_.TAMCABECERA; }
    int ANCHURA() const;
    bool GETROWRECT(int row, GridRect& rect) const;
    int GETCELLRECT(int row, int column, GridRect& rect) const;
    // GETCELLRECT of the active cell (NFILAACTIVA, COLUMNAACTIVA).
    int GETCURRENTCELLRECT(GridRect& rect) const;
    // The row under a client y, 0 or less above the rows.
    int rowAt(int y) const;

    // Columns.
    void ADDCOLUMN(const std::string& caption, int definition, int width, std::uint32_t display,
                   std::optional<GridColour> text, std::optional<GridColour> back);
    void PONERCOLUMNAS(const std::vector<std::pair<int, int>>& pairs);
    GridCore& RESETCOLUMNAS();
    void NUEVACOLUMNA(int definition);
    void BORRACOLUMNA(int definition);
    bool MUEVEACOLUMNA(int target);
    bool MUEVECOLUMNA();
    void ESCONDECOLHASTA(int n);
    int ANCHODESDE(int n) const;
    int ANCHOHASTA(int n) const;
    std::vector<std::pair<runtime::Symbol, int>> ACOLUMNAS() const;
    std::vector<int> ACOLUMNASN() const;
    GridCore& RELEECABECERAS();
    bool SIESTACAMPO(runtime::Symbol field) const;

    // Scrolling: codes 0 line up, 1 line down, 2 page up, 3 page down,
    // 4 thumb at the argument.
    void VSCROLL(int code, long argument);
    void MOVEPTR(int code);
    void AJUSTASCROLL(int row);
    GridCore& ACTUALIZA(int n);

    // Keyboard: a key press (true when the grid handled it), a typed
    // character, a wheel step.
    bool KEYDOWN(int key, bool ctrl, bool shift);
    void CHARACTER(int code);
    void WHEEL(int delta, bool ctrl);

    // Mouse (button 1 left, 2 right), focus, header capture and drags.
    void BUTTONDOWN(int button, int x, int y);
    void DOUBLECLICK(int x, int y);
    void MOUSEMOVE(int x, int y);
    void MOUSEDRAG(int x, bool leftDown);
    void BUTTONUP(int button);
    void FOCUSCHANGE(bool gained);
    int COLRESAREA(int x);
    int RESCOLWDT(int x) const;
    void STOPCAPT();
    // Recomputes the overflow flags for a client width (the paint does).
    void HSCROLL(int clientWidth);

    // Painting. A paint runs between beginPaint (false while painting is not
    // allowed: columns being rebuilt, or a paint already running) and
    // endPaint; it first brings the current row into the page, then
    // prepares each row it paints: the row colours reset from the base
    // ones, the owner asked for them (the source on the row's record), and
    // for the current row the scroll bar set, the source left on its record
    // and the active colours applied to the whole row when SILINEACOMPLETA.
    struct RowPaint {
        bool current = false;
        GridColour text = 0, back = 0, textActive = 0, backActive = 0;
    };
    bool beginPaint();
    void endPaint();
    void clampCurrentRow();
    RowPaint prepareRowPaint(int row);

    // In-place editing.
    bool STARTEDIT();
    void STOPEDIT(bool keep);
    int SETCOLVAL(std::uint32_t record, runtime::Symbol field, const runtime::Value& value);
    bool SICOLEDITABLE() const;
    runtime::Symbol MIRASIGUIENTECAMPO() const;
    int MIRACOLCAMPO(runtime::Symbol field) const;
    GridCore& VETESIGUIENTE();
    GridCore& VETEALCAMPO(runtime::Symbol field);
    GridCore& VETEABAJOCAMPO(runtime::Symbol field);
    GridCore& VETEABAJO();
    int DIREDICION() const { return s_.DIREDICION; }
    GridCore& DIREDICION(int direction);
    GridCore& DIREDICIONSALTAA(runtime::Symbol field, bool down);
    GridCore& DIREDICIONSALTAPOS(int column, bool down);
    // An editor finished: keep its value or not, then move in `direction`
    // (or where the owner sent the cursor while storing).
    void EDITORFINISHED(bool keep, int direction);
    // Ends an open editor keeping its value (STOPEDIT(true)) before a
    // command runs. True when no editor was open or the owner took the
    // value; false when the owner refused it (and told the user why): the
    // editor is closed either way.
    bool commitEdit();

private:
    void freeSlotOf(std::uint32_t record);
    runtime::Value displayValue(const GridDefinition& d);
    const GridDefinition& definitionOfColumn(int column) const;
    void repaintTwo(int oldRow, int newRow);
    void followCurrentRow();
    void invalidate(bool erase = false);
    void moveAfterEdit();
    void completeEdit(runtime::Symbol field, const runtime::Value& value);
    void overflowClick(int x, int y);
    int visibleColumnAt(int x) const;

    GridOwner& owner_;
    GridSurface* surface_;
    data::Cursor* source_ = nullptr;
    runtime::Symbol name_;
    GridState s_;
    int tam10x_ = 60;
    int vscrollx_ = 16;
    bool refused_ = false;  // the owner refused the value of the last STOPEDIT
};

}  // namespace vyr::ui
