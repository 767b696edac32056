#pragma once

#include <QPixmap>
#include <QRect>
#include <QRubberBand>
#include <optional>
#include <vector>

#include "printing/formatohoja.h"
#include "printing/windows/vvisor.h"

namespace vyr::printing {

// What the designer canvas asks of the designer window.
class DesignerHost {
public:
    virtual ~DesignerHost() = default;
    // The sheet has changed since the window opened.
    virtual void changed() = 0;
    // The context menu, after a right press.
    virtual void BOTONDERECHO() = 0;
    virtual bool COPIAR() = 0;
    virtual void CORTAR() = 0;
    virtual void PEGAR() = 0;
    // The element the user picks among several under the pointer: its
    // entry, -1 when cancelled.
    virtual int ELIGEAPUNTADO(const std::vector<int>& pointed) = 0;
    // Opens the dialog of an element of a kind (1 to 7).
    virtual void EDITA(int kind, int entry) = 0;
    // Enables the undo, copy, cut and paste buttons.
    virtual void ACTUALIZARTOOLBAR(bool canUndo, bool anyMarked) = 0;
    // A page template's report block (Ctrl+B, or the properties of nothing).
    virtual void PREFORMATO() = 0;
};

// A handle of the one marked element: which edge or corner it moves (1
// right, 2 left, 3 top, 4 bottom, 5 top-left, 6 bottom-left, 7 top-right,
// 8 bottom-right) and its square, canvas pixels.
struct HandleZone {
    int entry = 0;
    int zone = 0;
    QRect box;
};

// The canvas of the sheet designer: the preview of the sheet drawn as the
// preview window draws pages, where every element remembers the rectangle
// it was drawn in, so that it can be pointed at, marked (one of the marked
// elements is the principal, the reference of the commands), moved with the
// other marked ones, resized by its handles and selected with a band. The
// commands that change elements write the new rectangles back into the
// sheet as rows and columns; each command is one undo group of records, one
// per element it changed or deleted (a copy of the element as it was) and
// one for the detail area's first row when it moved. Undo puts a changed
// element back in its place and a deleted one at the end of its list.
//
// With the row and column references on, the grid's numbers stand in a
// ruler strip above and left of the page, so that they hide nothing of it.
//
// Positions below are canvas pixels: window pixels less the ruler strip,
// plus the scroll.
class VMODELOV : public VVISOR {
    Q_OBJECT

public:
    VMODELOV(QWidget* parent, VisorOwner& visorOwner, DesignerHost& host, FORMATOHOJA& sheet);

    FORMATOHOJA& FORMATO() { return sheet_; }
    // The entries of the preview; entry 0 is the page setup.
    const std::vector<PreviewEntry>& AORDENES() const { return entries_; }
    std::vector<PreviewEntry>& entries() { return entries_; }
    // The orders of the preview, for printing it.
    OrderArray orders() const;

    // Rebuilds the entries from the sheet, keeping the marks by entry number
    // when asked, and repaints.
    void LEEORDENESREFRESH(bool keepMarks, bool repaint);
    void REFRESH();

    // Marked entries {entry, mark}, the principal first.
    std::vector<std::pair<int, int>> DAMEMARCADOS() const;
    // Entries under a point, the best fit first (marked before unmarked, then
    // the tightest rectangle).
    std::vector<int> DAMEAPUNTADOS(QPoint at) const;
    int MIRAZONA(QPoint at) const;
    const std::vector<HandleZone>& AZONAS() const { return zones_; }
    void setMark(int entry, int mark);
    void unmarkAll();

    // Sheet cells of canvas pixels, two decimals.
    double PIX2COLUMNA(int px) const;
    double PIX2FILA(int py) const;
    // A grid cell's width over its height as the canvas draws it; 0 before
    // the grid is known.
    double cellRatio() const;

    // One undo record: the element of an entry before it was changed
    // (action 1) or deleted (action 2), or the detail area's first row
    // before the whole area moved (action 3). `kind` and `index` say where
    // the element stands in the sheet; a record whose element has left its
    // list is `gone`, until the undo of the deletion that took it
    // (`waitsFor`) puts it back at the end of the list.
    struct HistoryRecord {
        int group = 0;
        int action = 0;
        int kind = 0;
        int index = 0;
        std::optional<SheetElement> copy;
        double detailRow = 0;
        int id = 0;
        bool gone = false;
        int waitsFor = 0;
    };
    // Records the element of `entry` before a command changes (action 1) or
    // deletes it (action 2); `newGroup` for the first record of a command.
    // Marks the sheet changed.
    void HISTORICOPUSH(bool newGroup, int action, int entry);
    // Takes the records of the last group off the history, the last pushed
    // first; none when the history is empty.
    std::vector<HistoryRecord> HISTORICOPOP();
    bool canUndo() const { return !history_.empty(); }
    const std::vector<HistoryRecord>& AHISTORICO() const { return history_; }
    // Undoes the last group: changed elements back in place, deleted ones
    // appended to their lists, the detail area's row restored; the marks
    // are cleared.
    void DESHACER();
    // Deletes the elements of the first `count` of `records` (the entries
    // holding the same elements as the records' copies, matched by kind and
    // index) without leaving an undo step.
    void DESHACERNUEVOS(const std::vector<HistoryRecord>& records, std::size_t count);
    // Changes made outside the undo history that move elements in their
    // lists: the detail columns reordered (`newIndex[i]` is where column
    // i + 1 went, from 1), and lists rebuilt whole, whose elements are gone
    // for good.
    void historyReordered(int kind, const std::vector<int>& newIndex);
    void historyRebuilt(int kind);

    // Commands on the marked elements.
    void EDALINEAR(int mode);
    void EDCENTRAR(int mode);
    void EDMISMOTAM();
    void EDSEPARACIONES(int mode);
    // Font, alignment (1-based choices of their lists) and bold (2 on, 3
    // off) of the marked detail columns, texts and variables.
    void EDASIGNAR(int what, int value);
    void EDASIGNARFUENTE();
    void EDASIGNARALINEACION();
    void PULSADODELETE();
    // Removes every detail-area line and text as one undo step; false when
    // there was none (no step recorded).
    bool BORRAAPLINTXT();
    void PONFIRMA();
    // The principal element's dialog (the signature box has none); with
    // none in a page template, the report block's.
    void EDITAPRINCIPAL();

    bool SIREFFILCOL = true;
    bool SIREFRECTXT = true;
    // The sheet is a report page template: the report block's sample bands
    // are drawn under its elements.
    bool SIPREFORMATO = false;

    // Selection that cycles through the elements at a point (window
    // pixels): the principal stays marked when `keep` (else it is unmarked,
    // and so are the other marked elements), and the first pickable element
    // after it, wrapping round, whose rectangle holds the point becomes the
    // principal.
    void ACTIVA(QPoint at, bool keep);
    // Band selection over every entry, whatever its kind: the entries whose
    // rectangle lies inside the band are marked, the last one found the
    // principal.
    void MARCAR();

    // Mouse handling, also driven by the window's own presses.
    void DRAGFINAL();
    bool SIDRAG() const { return dragging_; }
    // Where the last press was, canvas pixels.
    QPoint lastPress() const { return pressAt_; }
    // The outline that follows a drag (window pixels), hidden otherwise.
    const QRubberBand& dragOutline() const { return *outline_; }

    enum Assign { kAssignFont = 1, kAssignAlignment = 2, kAssignBold = 3 };

protected:
    // While a drag runs the page is not drawn again: what it showed when
    // the drag began is, under the drag's outline.
    void paintEvent(QPaintEvent* event) override;
    void paintPage(Surface& surface) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    class Renderer;
    Renderer& designer();

    QPoint canvasPoint(QPointF windowPoint) const;
    // A left press; with `choose` several elements under the pointer are
    // offered in a list.
    void BOTONIZQUIERDO(QPoint at, bool ctrl, bool choose);
    // Starts a drag at `at`, the pointer at the drag's first move: a handle
    // there resizes its element; else the marked block moves when the press
    // was on an element; else a band starts at `at`.
    void DRAGINICIO(QPoint at);
    // Places the outline on the dragged rectangle; a width or height of 0
    // shows as 2 pixels.
    void DRAGMUESTRA();
    QRect BLOQUEMARCADOS() const;
    void DRAGMARCATODOS();
    // Both corners of the entry's rectangle lie inside the dragged band.
    bool insideBand(const PreviewEntry& e) const;
    void DRAGMOVERBLOQUE();
    // Writes an entry's rectangle back into its element; answers its row.
    double REHAZSEGUNXY(int entry, bool size);
    void MUESTRAMARCADOS(Surface& surface);
    // The header, detail and totals bands of the report block.
    void MUESTRAPREFORMATO(Surface& surface);
    void PONCURSOR(int zone);
    // The ruler strip's width and height, empty with the references off.
    QPoint rulerSize() const;
    // Column numbers above the page and row numbers left of it, on the grid
    // lines they name.
    void paintRuler();
    QRect entryRect(int entry) const;
    void setEntryRect(int entry, const QRect& r);

    DesignerHost& host_;
    FORMATOHOJA& sheet_;
    std::vector<PreviewEntry> entries_;
    std::vector<HandleZone> zones_;
    // Records an element leaving its list: later ones of its kind move up,
    // and the records of the element itself wait for `deletion`.
    void historyRemoved(int kind, int index, int deletion);
    void pushRecord(bool newGroup, HistoryRecord record);
    // Removes the elements `targets` {kind, index} in order, each recorded
    // as deleted, the first opening a group.
    void removeElements(std::vector<std::pair<int, int>> targets);

    std::vector<HistoryRecord> history_;
    int NGRUPOHISTORICO = 0;
    int lastRecordId_ = 0;

    bool dragging_ = false;
    int dragKind_ = 0;  // 1-8 a handle, 9 a band, 10 a move
    int dragEntry_ = 0;
    QPoint dragAt_;
    // The dragged rectangle's edges as the drag moves them (may cross).
    int recLeft_ = 0, recTop_ = 0, recRight_ = 0, recBottom_ = 0;
    QPoint blockOrigin_;
    QPoint pressAt_;
    QRubberBand* outline_;
    QPixmap dragPage_;
};

}  // namespace vyr::printing
