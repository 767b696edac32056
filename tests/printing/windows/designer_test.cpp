#include "printing/windows/vmodelo.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRubberBand>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

#include "common/text_routines.h"
#include "core/globals.h"
#include "element_fields.h"
#include "format_scopes.h"
#include "platform/system_text.h"
#include "printing/clformatos.h"
#include "printing/page_templates.h"
#include "printing/windows/element_dialogs.h"
#include "printing/windows/veformatodoc.h"
#include "printing/windows/vformatoshoja.h"
#include "printing/windows/vgencuadro.h"
#include "printing/windows/vpreformato.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "support/run_program.h"
#include "support/windows/artifacts.h"
#include "support/windows/clipped_text.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "test_printer.h"
#include "ui/grid_core.h"
#include "ui/jtabla.h"
#include "ui/windows/jddw.h"
#include "ui/windows/jgride.h"
#include "ui/windows/jlistview.h"
#include "ui/windows/jtoolbar.h"
#include "ui/windows/keldorsle.h"
#include "ui/windows/valtlista.h"
#include "ui/windows/vjlee.h"
#include "ui/windows/vordenar.h"

namespace vyr::printing {
namespace {

using What = test::ScriptedUserInterface::What;
namespace fs = std::filesystem;

// Two texts, a variable and a box on a sheet with an invoice-like detail area.
std::string designerMemo() {
    const std::string d = "\xB7";
    return "APUNTE=CONCEPTO" + d + "2" + d + "2" + d + "30\r\n" +   //
           "TEXTO=Factura" + d + "6" + d + "4" + d + "20\r\n" +     //
           "TEXTO=Cliente" + d + "10" + d + "12" + d + "20\r\n" +   //
           "VARIABLE=TOTAL" + d + "60" + d + "40" + d + "15\r\n" +  //
           "LINEA=1" + d + "1" + d + "40" + d + "10" + d + "50" + d + "30" + d + "2\r\n" +
           "APNUMERO=5\r\n";
}

// Sizes and paints a designer a modal run opened, and answers the canvas
// point at the middle of its text `position`.
QPoint paintedTextCentre(VMODELO& designer, int position) {
    designer.resize(1000, 1200);
    VMODELOV& c = designer.canvas();
    c.grab();
    int entry = 0;
    for (std::size_t i = 1; i < c.AORDENES().size(); ++i)
        if (c.AORDENES()[i].kind == 4 && c.AORDENES()[i].position == position)
            entry = static_cast<int>(i);
    const PreviewEntry& e = c.AORDENES()[static_cast<std::size_t>(entry)];
    return QPoint((e.left + e.right) / 2, (e.top + e.bottom) / 2) + c.viewOrigin();
}

class Designer : public test::FormatScopes {
protected:
    Designer() : sheet_(nullptr, designerMemo(), owner_.fields) {
        test::ensureQtApplication();
        core::COPIARPEGAR.clear();
    }

    // Opens the designer on `sheet_` and paints it, so every element has the
    // rectangle it was drawn in.
    VMODELO& open() {
        designer_ = std::make_unique<VMODELO>(nullptr, "Factura", sheet_, true, false);
        designer_->resize(1000, 1200);
        designer_->show();
        paint();
        return *designer_;
    }
    void paint() { designer_->canvas().grab(); }
    // Opens the designer with the client's text moved inside the box, and
    // answers the middle of the text, where both are under the pointer.
    QPoint openWithTheClientInsideTheBox() {
        sheet_.ATEXTOS[1].DFILA = 45;
        sheet_.ATEXTOS[1].DCOLUMNA = 15;
        sheet_.ATEXTOS[1].DANCHO = 8;
        open();
        return rectOf(4, 2).center();
    }
    // Appends a text to the sheet, the third after the memo's two.
    void addText(const std::string& text, double row, double column, double width) {
        CLFMTEXTO added;
        added.CTEXTO = text;
        added.DFILA = row;
        added.DCOLUMNA = column;
        added.DANCHO = width;
        sheet_.PONUNFM(4, 0, added);
    }
    VMODELOV& canvas() { return designer_->canvas(); }

    // The entry of element `position` of `kind`.
    int entryOf(int kind, int position) {
        const auto& entries = canvas().AORDENES();
        for (std::size_t i = 1; i < entries.size(); ++i)
            if (entries[i].kind == kind && entries[i].position == position)
                return static_cast<int>(i);
        ADD_FAILURE() << "no entry " << kind << "/" << position;
        return 0;
    }
    QRect rectOf(int kind, int position) {
        const PreviewEntry& e =
            canvas().AORDENES()[static_cast<std::size_t>(entryOf(kind, position))];
        return QRect(QPoint(e.left, e.top), QPoint(e.right, e.bottom));
    }
    // Window pixels of a canvas pixel.
    QPoint window(QPoint canvasPoint) {
        const PreviewRenderer& r = canvas().renderer();
        return canvasPoint + canvas().viewOrigin() - QPoint(r.NSCROLLX, r.NSCROLLY);
    }

    void click(QPoint at, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::mouseClick(&canvas(), Qt::LeftButton, mods, window(at));
        paint();
    }
    // Presses at `press`, moves with the button held through `moves` and
    // releases at the last of them.
    void pressAndMove(QPoint press, const std::vector<QPoint>& moves) {
        QTest::mousePress(&canvas(), Qt::LeftButton, Qt::NoModifier, window(press));
        for (const QPoint at : moves) {
            QMouseEvent move(QEvent::MouseMove, window(at), canvas().mapToGlobal(window(at)),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&canvas(), &move);
        }
        QTest::mouseRelease(&canvas(), Qt::LeftButton, Qt::NoModifier, window(moves.back()));
        paint();
    }
    // A drag whose first move is where the button went down, so that it
    // runs the whole way.
    void drag(QPoint from, QPoint to) {
        std::vector<QPoint> moves;
        for (int step = 0; step <= 4; ++step) moves.push_back(from + (to - from) * step / 4);
        pressAndMove(from, moves);
    }

    // The next font dialog answers its font at `points`.
    static void chooseFontOfSize(int points) {
        test::whenModalShows([points](QWidget* window) {
            auto* fonts = qobject_cast<QFontDialog*>(window);
            ASSERT_TRUE(fonts);
            QFont font = fonts->currentFont();
            font.setPointSize(points);
            fonts->setCurrentFont(font);
            fonts->accept();
        });
    }

    // Grid units of a pixel distance at the designer's zoom (100 per cent):
    // the page's printable width over its columns.
    double columnsOf(int pixels) {
        const PreviewRenderer& r = canvas().renderer();
        return pixels * 2540000.0 / (r.NDPIX * r.NZOOM) / (r.NCOLW / 100.0);
    }
    double rowsOf(int pixels) {
        const PreviewRenderer& r = canvas().renderer();
        return pixels * 2540000.0 / (r.NDPIY * r.NZOOM) / (r.NROWH / 100.0);
    }

    FORMATOHOJA sheet_;
    std::unique_ptr<VMODELO> designer_;
};

TEST_F(Designer, AClickMarksAndADragMovesTheElementByThePixelsMoved) {
    open();
    const QRect title = rectOf(4, 1);
    click(title.center());
    EXPECT_EQ(canvas().DAMEMARCADOS(), (std::vector<std::pair<int, int>>{{entryOf(4, 1), 2}}));
    // One marked text has its two side handles.
    ASSERT_EQ(canvas().AZONAS().size(), 2u);

    drag(title.center(), title.center() + QPoint(40, 25));
    // Within the pixel the element was drawn on.
    EXPECT_NEAR(sheet_.ATEXTOS[0].DCOLUMNA, 4 + columnsOf(40), columnsOf(1));
    EXPECT_NEAR(sheet_.ATEXTOS[0].DFILA, 6 + rowsOf(25), rowsOf(1));
    EXPECT_DOUBLE_EQ(sheet_.ATEXTOS[0].DANCHO, 20);
    EXPECT_DOUBLE_EQ(sheet_.ATEXTOS[1].DCOLUMNA, 12);
    EXPECT_TRUE(designer_->SIMOVIMIENTOS);

    canvas().DESHACER();
    EXPECT_EQ(sheet_.ESCRIBE(), FORMATOHOJA(nullptr, designerMemo(), owner_.fields).ESCRIBE());
}

// One marked line has its two handles on its own ends, the start's and the
// end's, whichever way it runs; its end handle moves the end alone and the
// line keeps its direction.
TEST_F(Designer, ALineHasItsHandlesOnItsOwnEnds) {
    struct Case {
        const char* name;
        double fromRow, fromColumn, toRow, toColumn;
        int startZone, endZone;
        QPoint endMoved;  // pixels the end handle is dragged
    };
    const std::vector<Case> cases{
        {"rising to the right", 30, 10, 20, 40, 2, 1, {24, 0}},
        {"falling to the right", 20, 10, 30, 40, 2, 1, {24, 0}},
        {"rising to the left", 30, 40, 20, 10, 2, 1, {24, 0}},
        {"upwards", 30, 10, 20, 10, 3, 4, {0, -24}},
    };
    const std::string d = "\xB7";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto number = [](double v) { return std::to_string(static_cast<int>(v)); };
        FORMATOHOJA sheet(nullptr,
                          "LINEA=0" + d + "1" + d + number(c.fromRow) + d + number(c.fromColumn) +
                              d + number(c.toRow) + d + number(c.toColumn) + d + "1\r\n",
                          owner_.fields);
        designer_ = std::make_unique<VMODELO>(nullptr, "Factura", sheet, true, false);
        designer_->resize(1000, 1200);
        designer_->show();
        paint();
        click(rectOf(3, 1).normalized().center());
        const std::vector<HandleZone>& zones = canvas().AZONAS();
        ASSERT_EQ(zones.size(), 2u);
        const auto cellOf = [this](const HandleZone& z) {
            return std::pair(canvas().PIX2FILA(z.box.center().y()),
                             canvas().PIX2COLUMNA(z.box.center().x()));
        };
        EXPECT_EQ(zones[0].zone, c.startZone);
        EXPECT_NEAR(cellOf(zones[0]).first, c.fromRow, rowsOf(2));
        EXPECT_NEAR(cellOf(zones[0]).second, c.fromColumn, columnsOf(2));
        EXPECT_EQ(zones[1].zone, c.endZone);
        EXPECT_NEAR(cellOf(zones[1]).first, c.toRow, rowsOf(2));
        EXPECT_NEAR(cellOf(zones[1]).second, c.toColumn, columnsOf(2));

        const QPoint end = zones[1].box.center();
        drag(end, end + c.endMoved);
        const CLFMLINEA& line = sheet.ALINEAS[0];
        EXPECT_NEAR(line.DDESDEFILA, c.fromRow, rowsOf(1));
        EXPECT_NEAR(line.DDESDECOLUMNA, c.fromColumn, columnsOf(1));
        EXPECT_NEAR(line.DHASTAFILA, c.toRow + rowsOf(c.endMoved.y()), rowsOf(2));
        EXPECT_NEAR(line.DHASTACOLUMNA, c.toColumn + columnsOf(c.endMoved.x()), columnsOf(2));
        designer_.reset();
    }
}

// A drag starts where the pointer is at its first move, not where the
// button went down: the way travelled before counts for nothing, a handle
// there resizes, and a band starts there.
TEST_F(Designer, ADragStartsWhereThePointerFirstMoves) {
    open();
    const QRect title = rectOf(4, 1);
    const QRect client = rectOf(4, 2);
    click(title.center());
    const QPoint rightHandle = canvas().AZONAS()[1].box.center();

    // Moved by the 40 pixels after the first move, not by the 52 from the press.
    pressAndMove(title.center(), {title.center() + QPoint(12, 0), title.center() + QPoint(52, 0)});
    EXPECT_NEAR(sheet_.ATEXTOS[0].DCOLUMNA, 4 + columnsOf(40), columnsOf(1));
    EXPECT_DOUBLE_EQ(sheet_.ATEXTOS[0].DANCHO, 20);

    // Pressed inside the text beside its right handle, first moved onto it:
    // the width grows and the text stays.
    click(rectOf(4, 1).center());
    const double column = sheet_.ATEXTOS[0].DCOLUMNA;
    const QPoint handle = canvas().AZONAS()[1].box.center();
    ASSERT_NE(handle, rightHandle);
    pressAndMove(handle - QPoint(8, 0), {handle, handle + QPoint(30, 0)});
    EXPECT_DOUBLE_EQ(sheet_.ATEXTOS[0].DCOLUMNA, column);
    EXPECT_NEAR(sheet_.ATEXTOS[0].DANCHO, 20 + columnsOf(30), columnsOf(1));

    // A band pressed above the title and first moved inside it holds only
    // the client.
    const QRect moved = rectOf(4, 1);
    pressAndMove(moved.topLeft() - QPoint(3, 3),
                 {moved.topLeft() + QPoint(2, 2), client.bottomRight() + QPoint(3, 3)});
    EXPECT_EQ(canvas().DAMEMARCADOS(), (std::vector<std::pair<int, int>>{{entryOf(4, 2), 2}}));
}

TEST_F(Designer, TheRightHandleWidensATextWithoutMovingIt) {
    open();
    click(rectOf(4, 2).center());
    const HandleZone right = canvas().AZONAS()[1];
    ASSERT_EQ(right.zone, 1);
    drag(right.box.center(), right.box.center() + QPoint(60, 0));
    EXPECT_NEAR(sheet_.ATEXTOS[1].DANCHO, 20 + columnsOf(60), columnsOf(1));
    EXPECT_DOUBLE_EQ(sheet_.ATEXTOS[1].DCOLUMNA, 12);
    EXPECT_DOUBLE_EQ(sheet_.ATEXTOS[1].DFILA, 10);
}

TEST_F(Designer, CtrlClicksBuildASelectionThatAlignsOnThePrincipal) {
    open();
    click(rectOf(4, 1).center());
    click(rectOf(7, 1).center(), Qt::ControlModifier);
    click(rectOf(4, 2).center(), Qt::ControlModifier);
    const auto marks = canvas().DAMEMARCADOS();
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_EQ(marks.front(), std::make_pair(entryOf(4, 2), 2));
    // Several marked elements move together but are not resized.
    EXPECT_TRUE(canvas().AZONAS().empty());

    canvas().EDALINEAR(1);
    paint();
    EXPECT_DOUBLE_EQ(sheet_.ATEXTOS[0].DCOLUMNA, 12);
    EXPECT_DOUBLE_EQ(sheet_.AVARIABLES[0].DCOLUMNA, 12);
    EXPECT_DOUBLE_EQ(sheet_.ATEXTOS[0].DFILA, 6);
    EXPECT_DOUBLE_EQ(sheet_.AVARIABLES[0].DANCHO, 15);
    // The marks survive the command; one undo puts both back.
    EXPECT_EQ(canvas().DAMEMARCADOS().size(), 3u);
    canvas().DESHACER();
    EXPECT_DOUBLE_EQ(sheet_.ATEXTOS[0].DCOLUMNA, 4);
    EXPECT_DOUBLE_EQ(sheet_.AVARIABLES[0].DCOLUMNA, 40);
    EXPECT_FALSE(canvas().canUndo());
}

TEST_F(Designer, ABandMarksWhatItHoldsAndTheLowestIsPrincipal) {
    open();
    const QRect title = rectOf(4, 1);
    const QRect client = rectOf(4, 2);
    drag(title.topLeft() - QPoint(3, 3), client.bottomRight() + QPoint(3, 3));
    const auto marks = canvas().DAMEMARCADOS();
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks.front(), std::make_pair(entryOf(4, 2), 2));

    // A band dragged up and left holds nothing and clears the marks.
    drag(client.bottomRight() + QPoint(3, 3), title.topLeft() - QPoint(3, 3));
    EXPECT_TRUE(canvas().DAMEMARCADOS().empty());
}

// The unfiltered band selection takes background elements too, and the
// last entry inside is the principal.
TEST_F(Designer, TheUnfilteredBandMarksBackgroundElementsToo) {
    sheet_.ATEXTOS[1].NORDEN = -6;
    open();
    const QRect title = rectOf(4, 1);
    const QRect client = rectOf(4, 2);
    drag(title.topLeft() - QPoint(3, 3), client.bottomRight() + QPoint(3, 3));
    EXPECT_EQ(canvas().DAMEMARCADOS(), (std::vector<std::pair<int, int>>{{entryOf(4, 1), 2}}));
    canvas().MARCAR();
    const int last = std::max(entryOf(4, 1), entryOf(4, 2));
    const int other = std::min(entryOf(4, 1), entryOf(4, 2));
    EXPECT_EQ(canvas().DAMEMARCADOS(), (std::vector<std::pair<int, int>>{{last, 2}, {other, 1}}));
}

// New elements named by records are deleted without an undo step of their
// own; the steps recorded before stay.
TEST_F(Designer, NewElementsAreRemovedWithoutAnUndoStep) {
    open();
    canvas().setMark(entryOf(4, 1), 2);
    canvas().EDASIGNAR(VMODELOV::kAssignBold, 2);
    ASSERT_EQ(canvas().AHISTORICO().size(), 1u);
    canvas().unmarkAll();
    canvas().setMark(entryOf(4, 2), 2);
    ASSERT_TRUE(designer_->COPIAR());
    designer_->PEGAR();
    designer_->PEGAR();
    ASSERT_EQ(sheet_.ATEXTOS.size(), 4u);
    std::vector<VMODELOV::HistoryRecord> added(2);
    added[0].kind = added[1].kind = 4;
    added[0].index = 3;
    added[1].index = 4;
    canvas().DESHACERNUEVOS(added, 1);
    ASSERT_EQ(sheet_.ATEXTOS.size(), 3u);
    EXPECT_DOUBLE_EQ(sheet_.ATEXTOS[2].DCOLUMNA, 13);
    ASSERT_EQ(canvas().AHISTORICO().size(), 1u);
    canvas().DESHACER();
    EXPECT_EQ(sheet_.ATEXTOS[0].NNEGRITA, 1);
    EXPECT_EQ(sheet_.ATEXTOS.size(), 3u);
}

TEST_F(Designer, MovingEveryDetailColumnMovesTheDetailAreaAndUndoBringsItBack) {
    open();
    const QRect column = rectOf(1, 1);
    click(column.center());
    drag(column.center(), column.center() + QPoint(0, 50));
    EXPECT_NEAR(sheet_.APFILA, 16 + rowsOf(50), rowsOf(1));
    EXPECT_DOUBLE_EQ(sheet_.AAPUNTES[0].DCOLUMNA, 2);
    canvas().DESHACER();
    EXPECT_DOUBLE_EQ(sheet_.APFILA, 16);
}

// Undo puts a changed element back in its place and a deleted one at the
// end of its list; a change recorded before a deletion finds its element
// wherever the deletion left it: a text moved, then the text before it
// deleted, comes back to where it was and the deleted one follows it.
TEST_F(Designer, UndoRestoresTheElementItTookAfterEditsAndDeletions) {
    open();
    const QRect client = rectOf(4, 2);
    click(client.center());
    drag(client.center(), client.center() + QPoint(30, 0));
    const double moved = sheet_.ATEXTOS[1].DCOLUMNA;
    ASSERT_GT(moved, 12);
    click(rectOf(4, 1).center());
    QTest::keyClick(&canvas(), Qt::Key_Delete);
    ASSERT_EQ(sheet_.ATEXTOS.size(), 1u);
    EXPECT_EQ(sheet_.ATEXTOS[0].CTEXTO, "Cliente");

    QTest::keyClick(&canvas(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(sheet_.ATEXTOS.size(), 2u);
    EXPECT_EQ(sheet_.ATEXTOS[0].CTEXTO, "Cliente");
    EXPECT_DOUBLE_EQ(sheet_.ATEXTOS[0].DCOLUMNA, moved);
    EXPECT_EQ(sheet_.ATEXTOS[1].CTEXTO, "Factura");
    EXPECT_DOUBLE_EQ(sheet_.ATEXTOS[1].DCOLUMNA, 4);
    EXPECT_TRUE(canvas().DAMEMARCADOS().empty());
    QTest::keyClick(&canvas(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(sheet_.ATEXTOS.size(), 2u);
    EXPECT_EQ(sheet_.ATEXTOS[0].CTEXTO, "Cliente");
    EXPECT_DOUBLE_EQ(sheet_.ATEXTOS[0].DCOLUMNA, 12);
    EXPECT_EQ(sheet_.ATEXTOS[1].CTEXTO, "Factura");
    // Nothing more to undo.
    EXPECT_FALSE(canvas().canUndo());
    const std::string last = sheet_.ESCRIBE();
    QTest::keyClick(&canvas(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(sheet_.ESCRIBE(), last);
}

// The signature box's undo records put the saved box back: its deletion,
// then its move.
TEST_F(Designer, UndoPutsTheSignatureBoxBackAfterItsDeletionAndItsMove) {
    open();
    canvas().PONFIRMA();
    paint();
    const double column = sheet_.OFIRMA->DCOLUMNA;
    const QPoint box = rectOf(kKindSignature, 0).center();
    click(box);
    drag(box, box + QPoint(40, 0));
    const double moved = sheet_.OFIRMA->DCOLUMNA;
    ASSERT_GT(moved, column);
    click(rectOf(kKindSignature, 0).center());
    QTest::keyClick(&canvas(), Qt::Key_Delete);
    ASSERT_FALSE(sheet_.OFIRMA);
    canvas().DESHACER();
    ASSERT_TRUE(sheet_.OFIRMA);
    EXPECT_DOUBLE_EQ(sheet_.OFIRMA->DCOLUMNA, moved);
    canvas().DESHACER();
    ASSERT_TRUE(sheet_.OFIRMA);
    EXPECT_DOUBLE_EQ(sheet_.OFIRMA->DCOLUMNA, column);
    EXPECT_FALSE(canvas().canUndo());
}

// Deleting two texts of one list in one go removes the right two and is one
// undo group, which brings both back at the end of the list.
TEST_F(Designer, DeletingTwoOfOneListIsOneGroupThatAppendsThemAgain) {
    addText("Pie", 30, 4, 10);
    open();
    click(rectOf(4, 1).center());
    click(rectOf(4, 2).center(), Qt::ControlModifier);
    canvas().PULSADODELETE();
    ASSERT_EQ(sheet_.ATEXTOS.size(), 1u);
    EXPECT_EQ(sheet_.ATEXTOS[0].CTEXTO, "Pie");
    ASSERT_EQ(canvas().AHISTORICO().size(), 2u);
    EXPECT_EQ(canvas().AHISTORICO()[0].group, canvas().AHISTORICO()[1].group);
    canvas().DESHACER();
    std::vector<std::string> texts;
    for (const CLFMTEXTO& t : sheet_.ATEXTOS) texts.push_back(t.CTEXTO);
    // In the order deleted: the principal first.
    EXPECT_EQ(texts, (std::vector<std::string>{"Pie", "Cliente", "Factura"}));
    EXPECT_FALSE(canvas().canUndo());
}

TEST_F(Designer, EqualSpacingKeepsTheOuterElementsAndCentringUsesThePrincipal) {
    open();
    click(rectOf(4, 1).center());
    click(rectOf(4, 2).center(), Qt::ControlModifier);
    click(rectOf(7, 1).center(), Qt::ControlModifier);
    const QRect first = rectOf(4, 1);
    const QRect last = rectOf(7, 1);
    const int middleWidth = rectOf(4, 2).width();
    canvas().EDSEPARACIONES(1);
    paint();
    EXPECT_EQ(rectOf(4, 1), first);
    EXPECT_EQ(rectOf(7, 1), last);
    const int gapBefore = rectOf(4, 2).left() - first.right();
    const int gapAfter = last.left() - rectOf(4, 2).right();
    EXPECT_LE(std::abs(gapBefore - gapAfter), 2);
    EXPECT_EQ(rectOf(4, 2).width(), middleWidth);

    canvas().EDCENTRAR(2);
    paint();
    const QRect principal = rectOf(7, 1);
    const int middle = (principal.top() + principal.bottom()) / 2;
    EXPECT_LE(std::abs((rectOf(4, 1).top() + rectOf(4, 1).bottom()) / 2 - middle), 1);
    EXPECT_EQ(rectOf(7, 1), principal);
}

TEST_F(Designer, CopiedTextsPasteHalfACellFurtherEachTimeAndACutPastesInPlace) {
    open();
    click(rectOf(4, 1).center());
    ASSERT_TRUE(designer_->COPIAR());
    designer_->PEGAR();
    designer_->PEGAR();
    ASSERT_EQ(sheet_.ATEXTOS.size(), 4u);
    EXPECT_DOUBLE_EQ(sheet_.ATEXTOS[2].DCOLUMNA, 4.5);
    EXPECT_DOUBLE_EQ(sheet_.ATEXTOS[3].DFILA, 7.0);
    // The last pasted element is the one marked, as principal.
    EXPECT_EQ(canvas().DAMEMARCADOS(), (std::vector<std::pair<int, int>>{{entryOf(4, 4), 2}}));

    paint();
    designer_->CORTAR();
    ASSERT_EQ(sheet_.ATEXTOS.size(), 3u);
    designer_->PEGAR();
    EXPECT_DOUBLE_EQ(sheet_.ATEXTOS[3].DFILA, 7.0);
    EXPECT_DOUBLE_EQ(sheet_.ATEXTOS[3].DCOLUMNA, 5.0);
}

// A sheet whose owner offers no detail fields drops the detail columns from
// the buffer itself, so a later designer with detail fields no longer gets
// them; a buffer left empty pastes nothing and changes nothing.
TEST_F(Designer, APasteWithoutDetailFieldsDropsTheDetailColumnsFromTheBuffer) {
    const auto copy = [this](bool withText) {
        open();
        click(rectOf(1, 1).center());
        if (withText) click(rectOf(4, 1).center(), Qt::ControlModifier);
        ASSERT_TRUE(designer_->COPIAR());
        designer_.reset();
    };
    FORMATOHOJA other(nullptr,
                      "TEXTO=Nota\xB7"
                      "5\xB7"
                      "5\r\n");
    VMODELO designer(nullptr, "Otra", other, true, false);
    designer.resize(1000, 1200);
    designer.show();
    designer.canvas().grab();

    copy(false);
    designer.canvas().setMark(1, 2);
    const std::string before = other.ESCRIBE();
    designer.PEGAR();
    EXPECT_TRUE(core::COPIARPEGAR.empty());
    EXPECT_EQ(other.ESCRIBE(), before);
    EXPECT_FALSE(designer.SIMOVIMIENTOS);
    EXPECT_FALSE(designer.canvas().canUndo());
    EXPECT_EQ(designer.canvas().DAMEMARCADOS(), (std::vector<std::pair<int, int>>{{1, 2}}));

    copy(true);
    designer.PEGAR();
    EXPECT_TRUE(other.AAPUNTES.empty());
    ASSERT_EQ(other.ATEXTOS.size(), 2u);
    EXPECT_EQ(other.ATEXTOS[1].CTEXTO, "Factura");
    ASSERT_EQ(core::COPIARPEGAR.size(), 1u);
    EXPECT_EQ(core::COPIARPEGAR[0].asString().substr(0, 1), "4");

    const std::size_t columns = sheet_.AAPUNTES.size();
    open();
    designer_->PEGAR();
    EXPECT_EQ(sheet_.AAPUNTES.size(), columns);
    EXPECT_EQ(sheet_.ATEXTOS.size(), 3u);
}

TEST_F(Designer, ANewSheetAsksItsNameAndWhetherToSaveItEmpty) {
    FORMATOHOJA blank(nullptr, "");
    VMODELO designer(nullptr, "", blank, true, false);
    ui_.answerText(std::nullopt);
    designer.TERMINAR(true);
    EXPECT_FALSE(designer.SIGRABAR);
    EXPECT_EQ(ui_.texts(What::Message).back(),
              "Falta la descripci\xF3n de la hoja, pulse en Configurar-Descripci\xF3n para "
              "asignarlo.");
    ui_.answerText("Albar\xE1n").answerNo();
    designer.TERMINAR(true);
    EXPECT_FALSE(designer.SIGRABAR);
    ui_.answerYes();
    designer.TERMINAR(true);
    EXPECT_TRUE(designer.SIGRABAR);
    EXPECT_EQ(designer.CNOMBRE, "Albar\xE1n");
}

// The sheet list's "Editar" opens the stored sheet; what is saved is the
// same record, rewritten.
TEST_F(Designer, EditingFromTheSheetListRewritesTheSheetItOpened) {
    const std::string folder = scopeFolder(kScopeParticular);
    const int other = storeSheet(kScopeParticular, 10, "Otra");
    const int number = saveSheet(folder, "FE", 0, "Factura", designerMemo());
    SheetList list(nullptr, folder, "FE", true, {owner_.fields, owner_.variables});
    // By name: "Factura" first.
    ASSERT_EQ(list.logic().currentSheet()->number, number);

    test::whenModalShows([&](QWidget* window) {
        auto* designer = static_cast<VMODELO*>(window);
        VMODELOV& c = designer->canvas();
        const QPoint at = paintedTextCentre(*designer, 2);
        QTest::mouseClick(&c, Qt::LeftButton, Qt::NoModifier, at);
        c.grab();
        test::grabToArtifact(designer, "sheet_designer");
        QTest::mousePress(&c, Qt::LeftButton, Qt::NoModifier, at);
        // The drag starts at its first move, where the button went down.
        for (const QPoint to : {at, at + QPoint(0, -40)}) {
            QMouseEvent move(QEvent::MouseMove, to, c.mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(&c, &move);
        }
        QTest::mouseRelease(&c, Qt::LeftButton, Qt::NoModifier, at + QPoint(0, -40));
        // Another user stores a sheet and deletes one meanwhile.
        saveSheet(folder, "FE", 0, "Intrusa", "TEXTO=x\r\n");
        deleteSheet(folder, "FE", other);
        designer->MENUCOMMAND(3018);
    });
    const std::uint32_t record = list.table().RECNO();
    EXPECT_EQ(list.logic().EDITA(record).asNumber(), record);
    EXPECT_EQ(list.logic().currentSheet()->number, number);

    const auto stored = listSheets(folder, "FE");
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[1].name, "Intrusa");
    const auto saved = readSheet(folder, "FE", number);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->name, "Factura");
    FORMATOHOJA reread(nullptr, saved->memo, owner_.fields);
    ASSERT_EQ(reread.ATEXTOS.size(), 2u);
    EXPECT_LT(reread.ATEXTOS[1].DFILA, 10 - 2);
    EXPECT_DOUBLE_EQ(reread.ATEXTOS[1].DCOLUMNA, 12);
    EXPECT_DOUBLE_EQ(reread.ATEXTOS[0].DFILA, 6);
}

// After a failed save the designer opens again on the same design, and its
// close box still asks before the changes are dropped.
TEST_F(Designer, AfterAFailedSaveTheReopenedDesignerStillAsksBeforeDroppingChanges) {
    const std::string folder = scopeFolder(kScopeParticular);
    const int number = saveSheet(folder, "FE", 0, "Factura", designerMemo());
    bool reopened = false;
    test::whenModalShows([&](QWidget* window) {
        auto* designer = static_cast<VMODELO*>(window);
        VMODELOV& c = designer->canvas();
        const QPoint at = paintedTextCentre(*designer, 1);
        QTest::mouseClick(&c, Qt::LeftButton, Qt::NoModifier, at);
        QTest::keyClick(&c, Qt::Key_Delete);
        // Another user deletes the sheet meanwhile: the save finds no record.
        deleteSheet(folder, "FE", number);
        ui_.answerYes();
        designer->MENUCOMMAND(3018);
        test::whenModalShows([&](QWidget* again) {
            reopened = true;
            ui_.answerNo();
            again->close();
        });
    });
    EXPECT_FALSE(
        EDITA1HOJA(nullptr, folder, "FE", number, {owner_.fields, owner_.variables}, true));
    EXPECT_TRUE(reopened);
    const auto asked = ui_.texts(What::Ask);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].substr(0, 27), "No se ha podido grabar la h");
    EXPECT_EQ(asked[1], "\xBF Grabamos los cambios ?");
}

// A new sheet starts from the built-in page template when the caller gives a
// page-template type, whatever the sheet's kind; otherwise it starts empty.
TEST_F(Designer, ANewSheetStartsFromThePageTemplateOfItsTemplateType) {
    const std::string folder = scopeFolder(kScopeParticular);
    const auto opened = [&](const std::string& kind, int templateType) {
        std::string memo;
        test::whenModalShows([&](QWidget* window) {
            auto* designer = static_cast<VMODELO*>(window);
            memo = designer->canvas().FORMATO().ESCRIBE();
            designer->reject();
        });
        EXPECT_FALSE(EDITA1HOJA(nullptr, folder, kind, 0, {owner_.fields, owner_.variables}, true,
                                nullptr, templateType));
        return memo;
    };
    const std::string blank = FORMATOHOJA(nullptr, "", owner_.fields).ESCRIBE();
    EXPECT_EQ(opened("FE", 0), blank);
    EXPECT_EQ(opened("FE", 2),
              FORMATOHOJA(nullptr, PREFORMATOAUTO(JPRINTEXTRA(""), 2), owner_.fields).ESCRIBE());
    const std::string templateBlank = opened(kPageTemplateKind, 0);
    EXPECT_NE(opened(kPageTemplateKind, 1), templateBlank);
    EXPECT_TRUE(listSheets(folder, "FE").empty());
}

TEST_F(Designer, PicturesOfTheDesignerAndItsContextMenu) {
    open();
    click(rectOf(4, 1).center());
    click(rectOf(7, 1).center(), Qt::ControlModifier);
    EXPECT_TRUE(test::grabToArtifact(designer_.get(), "sheet_designer_marked"));
    // The context menu of two marked elements, pictured and closed unused.
    bool pictured = false;
    QTimer::singleShot(200, [&] {
        if (QWidget* menu = QApplication::activePopupWidget()) {
            pictured = test::grabToArtifact(menu, "sheet_designer_context_menu");
            menu->close();
        }
    });
    const std::string before = sheet_.ESCRIBE();
    designer_->BOTONDERECHO();
    EXPECT_TRUE(pictured);
    EXPECT_EQ(sheet_.ESCRIBE(), before);
}

// "Generar cuadro" is offered whenever the owner offers detail columns,
// also on a sheet that has none yet; without any the frame stays as it was.
TEST_F(Designer, TheFrameMenuFollowsTheOwnersDetailFields) {
    sheet_.AAPUNTES.clear();
    open();
    QStringList titles;
    QTimer::singleShot(200, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* item : menu->actions()) titles << item->text().remove('&');
            menu->close();
        }
    });
    designer_->BOTONDERECHO();
    EXPECT_TRUE(titles.contains(QStringLiteral("Generar cuadro")))
        << titles.join('|').toStdString();
}

// The box generator's dialog: its defaults, its texts whole, "Todas igual",
// edited titles, and a column whose field the owner does not offer, which
// gets no title rather than another column's.
TEST_F(Designer, TheBoxDialogGeneratesTheFrameItShows) {
    sheet_.AAPUNTES.push_back(sheet_.AAPUNTES[0]);
    sheet_.AAPUNTES[1].SCAMPO = runtime::Symbol("PRECIO");
    sheet_.AAPUNTES[1].DCOLUMNA = 34;
    sheet_.AAPUNTES[1].DANCHO = 10;
    VGENCUADRO dialog(nullptr, sheet_);
    EXPECT_DOUBLE_EQ(dialog.FILA->VALUE().asNumber(), 15);
    EXPECT_EQ(dialog.FILA->PICTURE(), "99.99");
    for (const char* name : {"G141", "G128", "G129", "G135"})
        EXPECT_NE(dialog.findChild<QGroupBox*>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(dialog.control<QComboBox>("ALINEACION")->currentIndex(), 2);
    dialog.show();
    EXPECT_EQ(test::clippedTexts(dialog), std::vector<std::string>{})
        << "the line styles show whole in their closed boxes";
    // The titles are an in-memory table under an in-place grid: the column
    // read only, its title edited; a stored title leaves the table where
    // it stood.
    ASSERT_NE(dialog.GRID, nullptr);
    ui::JTABLA* titles = dialog.OTABLATITULOS();
    ASSERT_NE(titles, nullptr);
    ASSERT_EQ(titles->RECCOUNT(), 2);
    titles->GOTO(1);
    EXPECT_EQ(runtime::rtrim(titles->FIELDGET(runtime::Value("COLUMNA")).asString()), "Concepto");
    EXPECT_EQ(runtime::rtrim(titles->FIELDGET(runtime::Value("TITULO")).asString()), "Concepto");
    titles->GOTO(2);
    EXPECT_EQ(runtime::rtrim(titles->FIELDGET(runtime::Value("TITULO")).asString()), "");
    const ui::GridDefinitions& columns = *dialog.GRID->core().state().ADLV;
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[0].DLV_EDICION, ui::GridEdit::None);
    EXPECT_EQ(columns[1].DLV_EDICION, ui::GridEdit::Text);
    EXPECT_EQ(columns[1].DLV_CABECERA, runtime::w1252("Título"));
    EXPECT_TRUE(dialog.GRIDPONVALOR(runtime::Symbol("GRID"), 1, runtime::Symbol("TITULO"),
                                    runtime::Value(runtime::w1252("  Descripción "))));
    EXPECT_EQ(titles->RECNO(), 2);

    dialog.control<QComboBox>("LAARRIBA")->setCurrentIndex(2);
    dialog.control<QLineEdit>("LAGARRIBA")->setText(QStringLiteral("0"));
    dialog.LATODASIGUAL();
    EXPECT_EQ(dialog.control<QComboBox>("LAINTERIOR")->currentIndex(), 2);
    EXPECT_EQ(dialog.control<QLineEdit>("LAGDERECHA")->text(), QStringLiteral("0"));
    dialog.control<QLineEdit>("LAGABAJO")->setText(QStringLiteral("2"));
    dialog.show();
    EXPECT_TRUE(test::grabToArtifact(&dialog, "sheet_box_generator"));

    // The row is typed as a person types it, with a decimal comma.
    dialog.FILA->setFocus();
    dialog.FILA->selectAll();
    QTest::keyClicks(dialog.FILA, QStringLiteral("14,5"));
    const CLGENCUADRO p = dialog.parameters();
    EXPECT_DOUBLE_EQ(p.DCABFILA, 14.5);
    EXPECT_EQ(p.ATITULOS, (std::vector<std::string>{"Descripci\xF3n", ""}));
    EXPECT_EQ(p.NHABAJO, 3);
    EXPECT_EQ(p.NGHABAJO, 2);
    EXPECT_EQ(p.NGHINTERIOR, 0);
    EXPECT_EQ(p.NGVINTERIOR, 0);
    EXPECT_EQ(p.NCABGARRIBA, 1);
}

// The designer's "Papel pijama" asks the band's colour first, proposing grey:
// the colour picked is the one every band gets.
TEST_F(Designer, ThePyjamaFrameAsksItsBandColour) {
    open();
    QColor proposed;
    test::whenActiveModal([](QWidget* window) { return qobject_cast<QColorDialog*>(window); },
                          [&proposed](QWidget* window) {
                              auto* dialog = qobject_cast<QColorDialog*>(window);
                              proposed = dialog->currentColor();
                              dialog->setCurrentColor(QColor(200, 220, 240));
                              dialog->accept();
                          });
    designer_->GENERARCUADROPIJAMA();
    EXPECT_EQ(proposed, QColor(192, 192, 192));
    std::size_t bands = 0;
    for (const CLFMLINEA& line : sheet_.AAPLINEAS) {
        if (line.NFORMA != 3) continue;
        ++bands;
        EXPECT_EQ(line.NCOLOR, 200u + 220u * 256u + 240u * 65536u);
    }
    EXPECT_GT(bands, 0u);
}

// Pasting, placing the signature box and the automatic frames leave no undo
// step, but the sheet counts as changed so that the close box asks.
TEST_F(Designer, PastesTheSignatureBoxAndGeneratedFramesAreNoUndoSteps) {
    const auto acceptColour = [] {
        test::whenActiveModal([](QWidget* window) { return qobject_cast<QColorDialog*>(window); },
                              [](QWidget* window) { qobject_cast<QDialog*>(window)->accept(); });
    };
    struct Case {
        const char* what;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"paste",
         [this] {
             click(rectOf(4, 1).center());
             ASSERT_TRUE(designer_->COPIAR());
             designer_->PEGAR();
         }},
        {"signature", [this] { canvas().PONFIRMA(); }},
        {"frame",
         [this, &acceptColour] {
             acceptColour();
             designer_->GENERARCUADROPIJAMA();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sheet_ = FORMATOHOJA(nullptr, designerMemo(), owner_.fields);
        open();
        const std::string before = sheet_.ESCRIBE();
        c.run();
        EXPECT_NE(sheet_.ESCRIBE(), before);
        EXPECT_FALSE(canvas().canUndo());
        EXPECT_TRUE(designer_->SIMOVIMIENTOS);
    }
}

// A frame generated anew replaces the detail area's texts: a change recorded
// on one of the old ones is not put onto the new text at its place.
TEST_F(Designer, AGeneratedFrameDropsTheUndoOfTheTextsItReplaced) {
    GENERARCUADROSIMPLE(sheet_, 1, 1);
    ASSERT_FALSE(sheet_.AAPTEXTOS.empty());
    open();
    canvas().setMark(entryOf(6, 1), 2);
    canvas().EDASIGNAR(VMODELOV::kAssignBold, 2);
    ASSERT_EQ(sheet_.AAPTEXTOS[0].NNEGRITA, 2);
    test::whenActiveModal([](QWidget* window) { return qobject_cast<QColorDialog*>(window); },
                          [](QWidget* window) { qobject_cast<QDialog*>(window)->accept(); });
    designer_->GENERARCUADROPIJAMA();
    ASSERT_FALSE(sheet_.AAPTEXTOS.empty());
    const std::string generated = sheet_.ESCRIBE();
    canvas().DESHACER();
    EXPECT_EQ(sheet_.ESCRIBE(), generated);
    EXPECT_FALSE(canvas().canUndo());
}

// With nothing in the detail area to clear, a cancelled manual frame has
// nothing to undo: the command before it stays.
TEST_F(Designer, AManualFrameCancelledOnAnEmptyDetailAreaKeepsTheLastCommand) {
    open();
    canvas().setMark(entryOf(4, 1), 2);
    canvas().EDASIGNAR(VMODELOV::kAssignBold, 2);
    test::whenModalShows(
        [](QWidget* window) { static_cast<VGENCUADRO*>(window)->COMANDO(ui::Cmd::Cancel); });
    designer_->GENERARCUADROMANUAL();
    EXPECT_EQ(sheet_.ATEXTOS[0].NNEGRITA, 2);
    EXPECT_TRUE(canvas().canUndo());
}

TEST_F(Designer, AManualFrameCancelledLeavesTheDetailAreaAsItWas) {
    GENERARCUADROSIMPLE(sheet_, 1, 1);
    const std::string framed = sheet_.ESCRIBE();
    open();
    test::whenModalShows([](QWidget* window) {
        auto* dialog = dynamic_cast<VGENCUADRO*>(window);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->NDIALOGO(), 115);
        EXPECT_EQ(dialog->CAYUDA(), "FormatosHojasGenCuadro");
        EXPECT_NE(dialog->toolbar(), nullptr) << "Aceptar and Cancelar on its toolbar";
        dialog->COMANDO(ui::Cmd::Cancel);
    });
    designer_->GENERARCUADROMANUAL();
    EXPECT_EQ(sheet_.ESCRIBE(), framed);

    // A title still being typed in the grid when the dialog is accepted is
    // the one generated, trimmed.
    bool editing = false;
    test::whenModalShows([&editing](QWidget* window) {
        auto* dialog = static_cast<VGENCUADRO*>(window);
        dialog->control<QLineEdit>("LAGARRIBA")->setText(QStringLiteral("0"));
        dialog->GRID->setFocus();
        dialog->GRID->core().COLUMNAACTIVA(2);
        QTest::keyClick(dialog->GRID, Qt::Key_T);
        editing = dialog->GRID->editorWidget() != nullptr;
        if (editing) {
            auto* editor = static_cast<QLineEdit*>(dialog->GRID->editorWidget());
            editor->selectAll();
            QTest::keyClicks(editor, QStringLiteral("Total  "));
        }
        dialog->COMANDO(ui::Cmd::Accept);
    });
    designer_->GENERARCUADROMANUAL();
    EXPECT_TRUE(editing);
    EXPECT_LT(sheet_.AAPLINEAS.size(), FORMATOHOJA(nullptr, framed).AAPLINEAS.size());
    ASSERT_EQ(sheet_.AAPTEXTOS.size(), 1u);
    EXPECT_EQ(sheet_.AAPTEXTOS[0].CTEXTO, "Total");
    // The lines and texts cleared before the generation are the undo step:
    // undone, they come back after the generated ones.
    const FORMATOHOJA before(nullptr, framed);
    const std::size_t generatedLines = sheet_.AAPLINEAS.size();
    canvas().DESHACER();
    EXPECT_EQ(sheet_.AAPLINEAS.size(), generatedLines + before.AAPLINEAS.size());
    ASSERT_EQ(sheet_.AAPTEXTOS.size(), 1 + before.AAPTEXTOS.size());
    EXPECT_EQ(sheet_.AAPTEXTOS[0].CTEXTO, "Total");
    EXPECT_EQ(sheet_.AAPTEXTOS.back().ESCRIBE(), before.AAPTEXTOS.back().ESCRIBE());
}

// The order of the detail columns is no undo step, but marks the sheet
// changed; a change recorded before it still goes back to its column.
TEST_F(Designer, TheColumnOrderIsChosenInTheOrderingDialogAndIsNoUndoStep) {
    sheet_.AAPUNTES.push_back(sheet_.AAPUNTES[0]);
    sheet_.AAPUNTES[1].SCAMPO = runtime::Symbol("IMPORTE");
    sheet_.AAPUNTES[1].DCOLUMNA = 40;
    open();
    canvas().setMark(entryOf(1, 1), 2);
    canvas().EDASIGNAR(VMODELOV::kAssignBold, 2);
    ASSERT_EQ(sheet_.AAPUNTES[0].NNEGRITA, 2);
    designer_->SIMOVIMIENTOS = false;
    test::whenModalShows([](QWidget* dialog) {
        auto* reorder = dynamic_cast<ui::VORDENAR*>(dialog);
        ASSERT_NE(reorder, nullptr);
        reorder->LV().SELECCIONA(1);
        reorder->ULTIMO();
        reorder->COMANDO(ui::Cmd::Accept);
    });
    designer_->CONFIGURA(4504);
    ASSERT_EQ(sheet_.AAPUNTES.size(), 2u);
    EXPECT_EQ(sheet_.AAPUNTES[0].SCAMPO, runtime::Symbol("IMPORTE"));
    EXPECT_EQ(sheet_.AAPUNTES[1].SCAMPO, runtime::Symbol("CONCEPTO"));
    EXPECT_TRUE(designer_->SIMOVIMIENTOS);
    EXPECT_EQ(canvas().AHISTORICO().size(), 1u);
    // The undo takes back the bold of the concept, now the second column.
    canvas().DESHACER();
    EXPECT_EQ(sheet_.AAPUNTES[0].SCAMPO, runtime::Symbol("IMPORTE"));
    EXPECT_EQ(sheet_.AAPUNTES[1].NNEGRITA, 1);
    EXPECT_EQ(sheet_.AAPUNTES[0].NNEGRITA, 1);
}

TEST_F(Designer, PickListsMarkTheChosenElementsAndABackgroundElement) {
    open();
    click(rectOf(4, 2).center());
    test::whenModalShows([](QWidget* dialog) {
        auto& pick = static_cast<ui::VALTLISTA&>(*dialog);
        // Texts, variable and shape first, the detail column last; the
        // marked text starts ticked.
        EXPECT_EQ(pick.data().marked().size(), 1u);
        test::grabToArtifact(dialog, QStringLiteral("sheet_designer_pick_list"));
        pick.data().markAll();
        pick.TERMINA(true);
    });
    designer_->SELECCIONAR(true);
    // The rows are prepared under a wait box, closed before the list shows.
    EXPECT_EQ(ui_.texts(What::WaitOpen).size(), 1u);
    EXPECT_EQ(ui_.texts(What::WaitText),
              std::vector<std::string>{runtime::w1252("Preparando información...")});
    EXPECT_EQ(ui_.texts(What::WaitClose).size(), 1u);
    const auto marks = canvas().DAMEMARCADOS();
    EXPECT_EQ(marks.size(), 5u);
    // A shape is listed by its name; a value no shape has takes the first.
    const auto caption = [&] {
        const auto list = designer_->GENERALISTA({entryOf(3, 1)});
        return list.rows.at(0).asArray()->at(0).asString();
    };
    EXPECT_EQ(caption(), "Caja");
    sheet_.ALINEAS[0].NFORMA = 9;
    canvas().LEEORDENESREFRESH(true, true);
    EXPECT_EQ(caption(), "Linea");
    EXPECT_EQ(std::count_if(marks.begin(), marks.end(), [](auto m) { return m.second == 2; }), 1);

    test::whenModalShows(
        [](QWidget* dialog) { static_cast<ui::VALTLISTA*>(dialog)->TERMINA(false); });
    designer_->SELECCIONAR(false);
    EXPECT_TRUE(canvas().DAMEMARCADOS().empty());

    designer_->SELECCIONARUNFONDO();
    EXPECT_EQ(ui_.texts(What::Message).back(), "No hay ning\xFAn elemento que sea un fondo");
    sheet_.ATEXTOS[1].NORDEN = -7;
    canvas().LEEORDENESREFRESH(false, true);
    paint();
    // A background element is not pointed at.
    click(rectOf(4, 2).center());
    EXPECT_TRUE(canvas().DAMEMARCADOS().empty());
    // The chosen background element is marked alone and its dialog opens.
    bool textDialog = false;
    test::whenModalShows([&](QWidget* dialog) {
        test::whenModalShows([&](QWidget* element) {
            textDialog = dynamic_cast<VFTEXTOS*>(element) != nullptr;
            static_cast<QDialog*>(element)->reject();
        });
        static_cast<ui::VALTLISTA*>(dialog)->TERMINA(true);
    });
    designer_->SELECCIONARUNFONDO();
    EXPECT_TRUE(textDialog);
    EXPECT_EQ(canvas().DAMEMARCADOS(), (std::vector<std::pair<int, int>>{{entryOf(4, 2), 2}}));
}

// The toolbar's buttons by command number, "|" for a separator; the
// caption is the sheet's name.
TEST_F(Designer, TheToolbarSetsTheSavingPairApartAndTheCaptionIsTheName) {
    const auto layout = [](ui::JITOOLBAR& bar) {
        std::string shown;
        for (const QAction* a : bar.actions())
            shown += a->isSeparator() ? std::string("|") : std::to_string(a->data().toInt()) + " ";
        return shown;
    };
    open();
    EXPECT_EQ(layout(designer_->toolbar()),
              "|3018 |3019 ||3020 |3001 |3008 |3012 |3016 3015 3017 |3014 |");
    EXPECT_EQ(designer_->windowTitle(), QStringLiteral("Factura"));
    FORMATOHOJA standard(nullptr, designerMemo(), owner_.fields);
    VMODELO readOnly(nullptr, "Normal", standard, false, false);
    EXPECT_EQ(layout(readOnly.toolbar()), "|3011 |3020 |3001 |3008 |3012 |3016 3015 3017 |3014 |");
}

TEST_F(Designer, TheCloseBoxAsksToSaveChangesAndAReadOnlyDesignerOnlyEnds) {
    open();
    EXPECT_NE(designer_->toolbar().commandAction(3018), nullptr);
    EXPECT_EQ(designer_->toolbar().commandAction(3011), nullptr);
    click(rectOf(4, 1).center());
    QTest::keyClick(&canvas(), Qt::Key_Delete);
    ui_.answerYes();
    designer_->close();
    EXPECT_EQ(ui_.texts(What::Ask).back(), "\xBF Grabamos los cambios ?");
    EXPECT_TRUE(designer_->SIGRABAR);
    EXPECT_FALSE(designer_->isVisible());

    // Escape is no key of the designer: it stays open, asking nothing. The
    // close box answered no drops the changes.
    open();
    click(rectOf(4, 1).center());
    QTest::keyClick(&canvas(), Qt::Key_Delete);
    QTest::keyClick(&canvas(), Qt::Key_Escape);
    EXPECT_TRUE(designer_->isVisible());
    EXPECT_EQ(ui_.texts(What::Ask).size(), 1u);
    ui_.answerNo();
    designer_->close();
    EXPECT_EQ(ui_.texts(What::Ask).size(), 2u);
    EXPECT_FALSE(designer_->SIGRABAR);
    EXPECT_FALSE(designer_->isVisible());

    FORMATOHOJA standard(nullptr, designerMemo(), owner_.fields);
    VMODELO readOnly(nullptr, "Factura", standard, false, false);
    EXPECT_EQ(readOnly.toolbar().commandAction(3018), nullptr);
    ASSERT_NE(readOnly.toolbar().commandAction(3011), nullptr);
    readOnly.canvas().SIREFFILCOL = true;
    readOnly.show();
    readOnly.canvas().PULSADODELETE();
    readOnly.MENUCOMMAND(3011);
    EXPECT_FALSE(readOnly.SIGRABAR);
}

TEST_F(Designer, ATestPrintWithoutAPrinterSaysSoAndTheCanvasStaysUsable) {
    open();
    // The preview's print keys print nothing in the designer.
    for (const Qt::Key key : {Qt::Key_T, Qt::Key_H, Qt::Key_D, Qt::Key_S})
        QTest::keyClick(&canvas(), key);
    EXPECT_TRUE(ui_.texts(What::Message).empty());
    designer_->IMPRIMIR();
    EXPECT_FALSE(ui_.texts(What::Message).empty());
    EXPECT_TRUE(canvas().isEnabled());
}

// A report page template shows its report block's bands under the
// elements: header, one striped band per detail row, totals.
TEST_F(Designer, APageTemplateShowsItsReportBlockBands) {
    FORMATOHOJA page(nullptr,
                     "PREFORMATO=1\r\nTEXTO=Listado\xB7"
                     "2\xB7"
                     "2\xB7"
                     "20\r\n"
                     "APNUMERO=3\r\n");
    ASSERT_TRUE(page.OPREFORMATO);
    VMODELO designer(nullptr, "Listado", page, true, true);
    designer.resize(1000, 1200);
    designer.show();
    const QImage picture = designer.canvas().grab().toImage();
    EXPECT_TRUE(test::grabToArtifact(&designer, "sheet_designer_page_template"));
    PreviewRenderer& r = designer.canvas().renderer();
    const auto colourAt = [&](double row) {
        const QPoint at(r.X2PIX(r.IMPRIMEX(30.5)) + std::max(r.NDESPX, 0) - r.NSCROLLX,
                        r.Y2PIX(r.IMPRIMEY(row)) + std::max(r.NDESPY, 0) - r.NSCROLLY);
        return picture.pixelColor(at + designer.canvas().viewOrigin());
    };
    // APFILA 16, one row apart: header 14-15, details 15-18, totals 18-19.
    EXPECT_EQ(colourAt(14.5), QColor(136, 136, 136));
    EXPECT_EQ(colourAt(15.5), QColor(228, 228, 228));
    EXPECT_EQ(colourAt(16.5), QColor(192, 192, 192));
    EXPECT_EQ(colourAt(17.5), QColor(228, 228, 228));
    EXPECT_EQ(colourAt(18.5), QColor(136, 136, 136));
    EXPECT_EQ(colourAt(20.5), QColor(Qt::white));
}

// An empty text shows as "..." and can be pointed at; with the text boxes
// on, a white text is drawn silver inside its box, with them off white.
TEST_F(Designer, EmptyTextsShowDotsAndWhiteTextsTurnSilverInTheirBoxes) {
    addText("", 30, 10, 0);
    addText("MMMMMMMM", 34, 10, 12);
    sheet_.ATEXTOS[3].NCOLOR = 0xFFFFFF;
    open();
    EXPECT_TRUE(test::grabToArtifact(designer_.get(), "sheet_designer_text_boxes"));
    const QRect empty = rectOf(4, 3);
    EXPECT_GT(empty.width(), 2);
    EXPECT_GT(empty.height(), 2);
    click(empty.center());
    ASSERT_EQ(canvas().DAMEMARCADOS().size(), 1u);
    EXPECT_EQ(canvas().DAMEMARCADOS()[0].first, entryOf(4, 3));

    // The darkest pixel inside the white text's box, its frame left out.
    const auto darkest = [&] {
        const QImage picture = canvas().grab().toImage();
        QRect inside = rectOf(4, 4).adjusted(2, 2, -2, -2);
        inside.translate(window(QPoint()));
        int level = 255;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                level = std::min(level, qGray(picture.pixel(x, y)));
        return level;
    };
    // Without the grid, so that only the text can darken the box.
    designer_->CONFIGURA(4507);
    paint();
    const int boxed = darkest();
    EXPECT_LT(boxed, 230);
    EXPECT_GE(boxed, 150);
    designer_->CONFIGURA(4508);
    paint();
    EXPECT_GE(darkest(), 250);
}

// Delete over an unmarked sheet still counts as a change, and clearing a
// detail area that has no lines or texts still clears the marks.
TEST_F(Designer, DeleteAndClearingTheDetailAreaWithNothingToRemove) {
    open();
    ASSERT_FALSE(designer_->SIMOVIMIENTOS);
    QTest::keyClick(&canvas(), Qt::Key_Delete);
    EXPECT_TRUE(designer_->SIMOVIMIENTOS);
    EXPECT_FALSE(canvas().canUndo());
    paint();
    click(rectOf(4, 1).center());
    ASSERT_EQ(canvas().DAMEMARCADOS().size(), 1u);
    EXPECT_FALSE(canvas().BORRAAPLINTXT());
    EXPECT_TRUE(canvas().DAMEMARCADOS().empty());
    EXPECT_EQ(sheet_.ESCRIBE(), FORMATOHOJA(nullptr, designerMemo(), owner_.fields).ESCRIBE());
}

TEST_F(Designer, BoldAndFontsGoToTextsOnlyAsOneStep) {
    open();
    click(rectOf(4, 1).center());
    click(rectOf(3, 1).topLeft(), Qt::ControlModifier);
    click(rectOf(7, 1).center(), Qt::ControlModifier);
    ASSERT_EQ(canvas().DAMEMARCADOS().size(), 3u);
    canvas().EDASIGNAR(VMODELOV::kAssignBold, 3);
    EXPECT_EQ(sheet_.ATEXTOS[0].NNEGRITA, 3);
    EXPECT_EQ(sheet_.AVARIABLES[0].NNEGRITA, 3);
    EXPECT_EQ(sheet_.ATEXTOS[1].NNEGRITA, 1);
    ui_.answerPopup(5);
    canvas().EDASIGNARFUENTE();
    EXPECT_EQ(ui_.texts(What::PopupList).size(), 1u) << "a pop-up list, not a titled picker";
    EXPECT_EQ(sheet_.ATEXTOS[0].NFONT, 5);
    EXPECT_EQ(canvas().DAMEMARCADOS().size(), 3u);
    canvas().DESHACER();
    EXPECT_EQ(sheet_.ATEXTOS[0].NFONT, 0);
    EXPECT_EQ(sheet_.ATEXTOS[0].NNEGRITA, 3);
    canvas().DESHACER();
    EXPECT_EQ(sheet_.ESCRIBE(), FORMATOHOJA(nullptr, designerMemo(), owner_.fields).ESCRIBE());
    // A cancelled pick list changes nothing and leaves no step.
    canvas().EDASIGNARALINEACION();
    EXPECT_EQ(ui_.texts(What::AskChoice).size(), 0u) << "a pop-up list, not a titled picker";
    EXPECT_FALSE(canvas().canUndo());
}

// The format editor opens the designer on the sheet of its current row with
// the owner's detail fields.
TEST_F(Designer, TheFormatEditorOpensTheSheetOfItsRow) {
    storeSheet(kScopeParticular, 10, "Detalle");
    DocumentFormats formats("FE", "Facturas", nullptr, owner_);
    VEFORMATODOC editor(nullptr, formats, 0, kScopeParticular);
    test::whenModalShows(
        [](QWidget* window) { static_cast<ui::JDLV*>(window)->logic().TERMINAR(true); });
    editor.MAS();
    auto* rows = editor.control<QTreeWidget>("LV");
    rows->setCurrentItem(rows->topLevelItem(0));
    std::string caption;
    std::vector<std::string> columns;
    test::whenModalShows([&](QWidget* window) {
        auto* designer = static_cast<VMODELO*>(window);
        caption = platform::fromQString(designer->windowTitle());
        for (const PreviewEntry& e : designer->canvas().AORDENES())
            if (e.kind == 1) columns.push_back(static_cast<const CLDEFTEXTO&>(*e.order).CTEXTO);
        designer->MENUCOMMAND(3019);
    });
    editor.EDITAHOJAACTUAL();
    EXPECT_NE(caption.find("Detalle"), std::string::npos);
    EXPECT_EQ(columns, (std::vector<std::string>{"Concepto",
                                                 "Etiqueta IMPORTE (vac\xED"
                                                 "a)"}));
}

TEST_F(Designer, AltPressOffersTheElementsUnderThePointer) {
    const QPoint inside = openWithTheClientInsideTheBox();
    // A plain press takes the tightest fit.
    click(inside);
    EXPECT_EQ(canvas().DAMEMARCADOS().front().first, entryOf(4, 2));
    test::whenModalShows([](QWidget* dialog) {
        auto& pick = static_cast<ui::VALTLISTA&>(*dialog);
        EXPECT_EQ(pick.data().table().RECCOUNT(), 2u);
        pick.TERMINA(false);
    });
    click(inside, Qt::AltModifier);
    EXPECT_EQ(canvas().DAMEMARCADOS(), (std::vector<std::pair<int, int>>{{entryOf(4, 2), 2}}));
    // The shape is listed first.
    test::whenModalShows(
        [](QWidget* dialog) { static_cast<ui::VALTLISTA*>(dialog)->TERMINA(true); });
    click(inside, Qt::AltModifier);
    EXPECT_EQ(canvas().DAMEMARCADOS(), (std::vector<std::pair<int, int>>{{entryOf(3, 1), 2}}));
}

// A right press with nothing marked first points as a left press with the
// same keys: Alt over overlapping elements offers them in a list. The
// context menu follows, for the element chosen, or for nothing after the
// list is cancelled.
TEST_F(Designer, ARightPressWithNothingMarkedPointsWithTheKeysHeld) {
    const QPoint inside = openWithTheClientInsideTheBox();
    struct Case {
        const char* name;
        Qt::KeyboardModifiers keys;
        std::optional<bool> list;  // the pick list's answer, none when not shown
        int kind;                  // the principal's kind afterwards, 0 for none
    };
    const std::vector<Case> cases{
        {"plain: the tightest fit", Qt::NoModifier, std::nullopt, 4},
        {"Alt: the list's first row, the shape", Qt::AltModifier, true, 3},
        {"Alt, the list cancelled", Qt::AltModifier, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        canvas().unmarkAll();
        paint();
        bool listed = false;
        bool answered = false;
        if (c.list) {
            test::whenModalOf<ui::VALTLISTA>(
                [&listed, &answered, answer = *c.list](ui::VALTLISTA& pick) {
                    listed = pick.data().table().RECCOUNT() == 2;
                    answered = true;
                    pick.TERMINA(answer);
                },
                1000);
        }
        // The context menu's entries, read and the menu closed unused; the
        // checks go with `scope`.
        QObject scope;
        std::optional<QStringList> menu;
        std::function<void(int)> closeMenu = [&](int tries) {
            QTimer::singleShot(20, &scope, [&, tries] {
                auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (!popup) {
                    if (tries > 0) closeMenu(tries - 1);
                    return;
                }
                menu = QStringList();
                for (QAction* item : popup->actions()) menu->push_back(item->text().remove('&'));
                popup->close();
            });
        };
        closeMenu(100);
        QTest::mousePress(&canvas(), Qt::RightButton, c.keys, window(inside));
        QTest::mouseRelease(&canvas(), Qt::RightButton, c.keys, window(inside));
        // A list that never shows is waited for until its answer gives up.
        for (int i = 0; c.list && !answered && i < 150; ++i) QTest::qWait(10);
        EXPECT_EQ(listed, c.list.has_value());
        const auto marks = canvas().DAMEMARCADOS();
        if (c.kind == 0) {
            EXPECT_TRUE(marks.empty());
        } else {
            ASSERT_EQ(marks.size(), 1u);
            EXPECT_EQ(canvas().AORDENES()[static_cast<std::size_t>(marks[0].first)].kind, c.kind);
        }
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->contains("Propiedades"), c.kind != 0);
    }
}

TEST_F(Designer, OneElementIsCentredOnTheSheet) {
    open();
    click(rectOf(4, 1).center());
    canvas().EDCENTRAR(1);
    // 20 columns wide on a grid of 64: 22 columns either side.
    EXPECT_NEAR(sheet_.ATEXTOS[0].DCOLUMNA, 22, columnsOf(1));
    EXPECT_DOUBLE_EQ(sheet_.ATEXTOS[0].DFILA, 6);
    EXPECT_DOUBLE_EQ(sheet_.ATEXTOS[0].DANCHO, 20);
}

TEST_F(Designer, ADoubleClickOpensTheElementsDialogButTheSignatureBoxHasNone) {
    open();
    click(rectOf(4, 1).center());
    bool textDialog = false;
    test::whenModalShows(
        [&](QWidget* window) {
            textDialog = dynamic_cast<VFTEXTOS*>(window) != nullptr;
            static_cast<QDialog*>(window)->reject();
        },
        5000, designer_.get());
    QTest::mouseDClick(&canvas(), Qt::LeftButton, Qt::NoModifier, window(rectOf(4, 1).center()));
    EXPECT_TRUE(textDialog);
    // A cancelled dialog leaves no step to undo; the sheet counts as
    // changed all the same.
    EXPECT_FALSE(canvas().canUndo());
    EXPECT_TRUE(designer_->SIMOVIMIENTOS);
    designer_->SIMOVIMIENTOS = false;
    canvas().PONFIRMA();
    EXPECT_TRUE(designer_->SIMOVIMIENTOS);
    paint();
    const int before = static_cast<int>(ui_.texts(What::Message).size());
    const QPoint box = rectOf(kKindSignature, 0).center();
    click(box);
    QTest::mouseDClick(&canvas(), Qt::LeftButton, Qt::NoModifier, window(box));
    EXPECT_EQ(static_cast<int>(ui_.texts(What::Message).size()), before);
    // Placing the box is no undo step either.
    EXPECT_FALSE(canvas().canUndo());
    canvas().DESHACER();
    EXPECT_TRUE(sheet_.OFIRMA);
}

// "Añadir" > "Texto" proposes the text where the user pressed; accepted, it
// is marked alone and goes into the memo; creating it is no undo step. Its
// properties are then changed through a double click, which is one.
TEST_F(Designer, ATextIsAddedWhereThePressWasAndEditedThroughItsDialog) {
    open();
    click(rectOf(4, 2).center() + QPoint(0, 200));
    test::whenModalShows(
        [](QWidget* window) {
            auto* dialog = static_cast<VFTEXTOS*>(window);
            EXPECT_DOUBLE_EQ(test::numberOf(*dialog, "ANCHO"), 10);
            EXPECT_EQ(dialog->control<QComboBox>("ALINEACION")->currentIndex(), 1);
            // An empty text is refused and the dialog stays.
            test::acceptDialog(*dialog);
            EXPECT_TRUE(dialog->isVisible());
            dialog->control<QLineEdit>("TEXTO")->setText(QStringLiteral("Forma de pago  "));
            test::setNumber(*dialog, "ANCHO", 18.5);
            dialog->control<QComboBox>("NEGRITA")->setCurrentIndex(1);
            auto* order = dialog->control<QComboBox>("ORDEN");
            order->setCurrentIndex(order->findData(-6));
            EXPECT_EQ(order->currentText(), QStringLiteral("+++Fondo"));
            EXPECT_TRUE(test::grabToArtifact(dialog, "sheet_text_dialog"));
            test::acceptDialog(*dialog);
        },
        5000, designer_.get());
    // "Columna de apuntes", "Forma", "Texto", separated.
    test::pickPopupItem(5);
    designer_->NUEVO();
    EXPECT_EQ(ui_.texts(What::Message),
              std::vector<std::string>{"No se ha indicado el texto a imprimir"});
    ASSERT_EQ(sheet_.ATEXTOS.size(), 3u);
    const CLFMTEXTO& added = sheet_.ATEXTOS[2];
    EXPECT_EQ(added.CTEXTO, "Forma de pago");
    EXPECT_DOUBLE_EQ(added.DANCHO, 18.5);
    EXPECT_EQ(added.NNEGRITA, 2);
    EXPECT_EQ(added.NORDEN, -6);
    EXPECT_GT(added.DFILA, sheet_.ATEXTOS[1].DFILA);
    EXPECT_NE(sheet_.ESCRIBE().find("TEXTO=Forma de pago" + kDot), std::string::npos);
    const auto marks = canvas().DAMEMARCADOS();
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks.front(), std::make_pair(entryOf(4, 3), 2));
    EXPECT_TRUE(designer_->SIMOVIMIENTOS);
    EXPECT_FALSE(canvas().canUndo());
    paint();
    EXPECT_TRUE(test::grabToArtifact(designer_.get(), "sheet_designer_text_added"));

    // Properties of the new text ("Propiedades" of the context menu): two
    // lines, a new row, black again.
    sheet_.ATEXTOS[2].NCOLOR = 255;
    canvas().LEEORDENESREFRESH(false, false);
    canvas().setMark(entryOf(4, 3), 2);
    test::whenModalShows(
        [](QWidget* window) {
            auto* dialog = static_cast<VFTEXTOS*>(window);
            EXPECT_EQ(dialog->colour().NCOLOR(), 255u);
            dialog->BORRACOLOR();
            dialog->PONTEXTO("Forma de pago:\r\nTransferencia");
            EXPECT_FALSE(dialog->control<QLineEdit>("TEXTO")->isEnabled());
            EXPECT_EQ(dialog->control<QLineEdit>("TEXTO")->text(),
                      QStringLiteral("Forma de pago: ...."));
            test::setNumber(*dialog, "FILA", 50);
            test::acceptDialog(*dialog);
        },
        5000, designer_.get());
    test::pickPopupItem(1);
    designer_->BOTONDERECHO();
    EXPECT_EQ(sheet_.ATEXTOS[2].CTEXTO, "Forma de pago:>|>Transferencia");
    EXPECT_DOUBLE_EQ(sheet_.ATEXTOS[2].DFILA, 50);
    EXPECT_EQ(sheet_.ATEXTOS[2].NCOLOR, 0u);
    // The edit goes; the text stays.
    canvas().DESHACER();
    EXPECT_EQ(sheet_.ATEXTOS[2].CTEXTO, "Forma de pago");
    EXPECT_FALSE(canvas().canUndo());
    EXPECT_EQ(sheet_.ATEXTOS.size(), 3u);
}

// The variable dialog opens on the list of the variable's source; a source
// without a choice is refused; cancelling after changing the modifier
// leaves the variable as it was.
TEST_F(Designer, VariablesComeFromTheOwnerTheProgramOrTheCompany) {
    sheet_.PONACAPUNTESVARIABLES(owner_.fields, {{"Total", "TOTAL"}, {"Base", "BASE"}});
    open();
    click(rectOf(7, 1).center());
    test::whenModalShows(
        [](QWidget* window) {
            auto* dialog = static_cast<VFVARIABLES*>(window);
            EXPECT_EQ(dialog->source(), 'V');
            EXPECT_EQ(dialog->control<QComboBox>("VARIABLES")->currentText(),
                      QStringLiteral("Total"));
            EXPECT_FALSE(dialog->control<QComboBox>("EMPRESA")->isVisible());
            test::clickButton(dialog, QStringLiteral("PBGENERALES"));
            test::acceptDialog(*dialog);
            EXPECT_TRUE(dialog->isVisible());
            test::clickButton(dialog, QStringLiteral("PBEMPRESA"));
            auto* company = dialog->control<QComboBox>("EMPRESA");
            EXPECT_TRUE(company->isVisible());
            company->setCurrentIndex(company->findData(QStringLiteral("_IDnif")));
            EXPECT_TRUE(test::grabToArtifact(dialog, "sheet_variable_dialog"));
            test::acceptDialog(*dialog);
        },
        5000, designer_.get());
    designer_->EDITA(7, entryOf(7, 1));
    EXPECT_EQ(ui_.texts(What::Message),
              std::vector<std::string>{"No se ha indicado qu\xE9 imprimir"});
    EXPECT_EQ(sheet_.AVARIABLES[0].CVARIABLE, "_IDnif");
    EXPECT_NE(sheet_.ESCRIBE().find("VARIABLE=_IDnif" + kDot), std::string::npos);

    // The chooser gives the codes back in group order: a change of the
    // working copy only.
    sheet_.AVARIABLES[0].OMODIFICADOR.CCODIGOS = "ADN";
    const std::string before = sheet_.ESCRIBE();
    test::whenModalShows(
        [](QWidget* window) {
            auto* dialog = static_cast<VFVARIABLES*>(window);
            EXPECT_EQ(dialog->source(), 'E');
            auto* button = dialog->control<QPushButton>("MODIFICADOR");
            const QString shown = button->text();
            test::whenModalShows(
                [](QWidget* modifiers) { test::clickButton(modifiers, QStringLiteral("ACEPTAR")); },
                5000, dialog);
            dialog->MODIFICADOR();
            EXPECT_NE(button->text(), shown);
            test::cancelDialog(*dialog);
        },
        5000, designer_.get());
    designer_->EDITA(7, entryOf(7, 1));
    EXPECT_EQ(sheet_.ESCRIBE(), before);
}

// A new line or shape from "Añadir" > "Forma": a box needs its corners in
// order, a plain line runs either way.
TEST_F(Designer, ShapesAreAddedThroughTheirDialog) {
    open();
    click(rectOf(4, 1).center() + QPoint(0, 100));
    test::whenModalShows(
        [](QWidget* window) {
            auto* dialog = static_cast<VFLINEAS*>(window);
            EXPECT_EQ(dialog->control<QComboBox>("FORMA")->currentText(), QStringLiteral("Linea"));
            EXPECT_EQ(dialog->control<QLineEdit>("GROSOR")->text(), QStringLiteral("1"));
            test::setNumber(*dialog, "DESDEFILA", 30);
            test::setNumber(*dialog, "HASTAFILA", 25);
            auto* shape = dialog->control<QComboBox>("FORMA");
            shape->setCurrentIndex(shape->findData(2));
            test::acceptDialog(*dialog);
            EXPECT_TRUE(dialog->isVisible());
            test::setNumber(*dialog, "HASTAFILA", 34.5);
            dialog->control<QLineEdit>("GROSOR")->setText(QString());
            test::acceptDialog(*dialog);
            dialog->control<QLineEdit>("GROSOR")->setText(QStringLiteral("3"));
            dialog->control<QComboBox>("TIPO")->setCurrentIndex(1);
            EXPECT_TRUE(test::grabToArtifact(dialog, "sheet_shape_dialog"));
            test::acceptDialog(*dialog);
        },
        5000, designer_.get());
    // "Columna de apuntes", "Forma", separated.
    test::pickPopupItem(3);
    designer_->NUEVO();
    EXPECT_EQ(ui_.texts(What::Message),
              (std::vector<std::string>{"La fila (hasta) debe ser mayor que la fila (desde)",
                                        "No se ha indicado el grosor"}));
    ASSERT_EQ(sheet_.ALINEAS.size(), 2u);
    const CLFMLINEA& box = sheet_.ALINEAS[1];
    EXPECT_EQ(box.NFORMA, 2);
    EXPECT_EQ(box.NGROSOR, 3);
    EXPECT_EQ(box.NTIPOLINEA, 2);
    EXPECT_DOUBLE_EQ(box.DDESDEFILA, 30);
    EXPECT_DOUBLE_EQ(box.DHASTAFILA, 34.5);
    EXPECT_EQ(canvas().DAMEMARCADOS().front(), std::make_pair(entryOf(3, 2), 2));
}

// "Imagen" places a picture of the pictures folder where the press was; the
// canvas's cells reach the dialog's proportion buttons. A picture dialog
// accepted makes the canvas read the pictures again, so a file replaced
// under the same name shows its new bitmap.
TEST_F(Designer, PicturesAreAddedThroughTheirDialogAndReadAgain) {
    const fs::path folder = root_ / "fotos" / "form";
    fs::create_directories(folder);
    const auto savePicture = [&folder](Qt::GlobalColor colour) {
        QImage picture(300, 100, QImage::Format_RGB32);
        picture.fill(colour);
        picture.save(QString::fromStdString((folder / "logo.bmp").string()), "BMP");
    };
    savePicture(Qt::red);
    open();
    click(rectOf(4, 1).center() + QPoint(0, 100));
    const double ratio = canvas().cellRatio();
    ASSERT_GT(ratio, 0);
    test::whenModalShows(
        [this, ratio](QWidget* window) {
            auto* dialog = static_cast<VFGRAFICOS*>(window);
            dialog->MIRAFICHEROS("logo.bmp");
            test::setNumber(*dialog, "ANCHO", 12);
            dialog->AJUSTAALTO();
            EXPECT_NEAR(test::numberOf(*dialog, "ALTO"), 4 * ratio, 0.01);
            test::acceptDialog(*dialog);
            if (dialog->isVisible()) {
                ADD_FAILURE() << ui_.texts(What::Message).back();
                test::cancelDialog(*dialog);
            }
        },
        5000, designer_.get());
    designer_->EDITA(2, 0);
    ASSERT_EQ(sheet_.AGRAFICOS.size(), 1u);
    EXPECT_EQ(sheet_.AGRAFICOS[0].CFICHERO, "logo.bmp");
    EXPECT_EQ(canvas().DAMEMARCADOS().front(), std::make_pair(entryOf(2, 1), 2));
    EXPECT_TRUE(designer_->SIMOVIMIENTOS);
    EXPECT_FALSE(canvas().canUndo());

    // A point of the picture clear of the frames of texts and handles.
    const auto shown = [this] {
        // Painting gives the entries their rectangles.
        const QImage page = canvas().grab().toImage();
        const QRect picture = rectOf(2, 1);
        const QPoint inside = picture.topLeft() + QPoint(picture.width() / 4, picture.height() / 4);
        return page.pixelColor(window(inside));
    };
    paint();
    EXPECT_EQ(shown(), QColor(Qt::red));
    savePicture(Qt::blue);
    test::whenModalShows(
        [](QWidget* window) { test::acceptDialog(*static_cast<VFGRAFICOS*>(window)); }, 5000,
        designer_.get());
    designer_->EDITA(2, entryOf(2, 1));
    EXPECT_EQ(shown(), QColor(Qt::blue));
}

// "+" beside the font list adds the chosen font to the sheet, which keeps
// it even when the dialog is cancelled; choosing it again selects it.
TEST_F(Designer, ThePlusButtonAddsAFontOnceAndSelectsIt) {
    const std::size_t before = sheet_.ACADFUENTES().size();
    for (int round = 0; round < 2; ++round) {
        VFTEXTOS dialog(nullptr, sheet_, sheet_.ATEXTOS[0]);
        chooseFontOfSize(13);
        dialog.TIPOLETRAMAS();
        ASSERT_EQ(sheet_.ACADFUENTES().size(), before + 1) << round;
        EXPECT_EQ(dialog.control<QComboBox>("FUENTE")->currentIndex(), static_cast<int>(before));
        test::cancelDialog(dialog);
    }
    EXPECT_EQ(sheet_.ATEXTOS[0].NFONT, FORMATOHOJA(nullptr, designerMemo()).ATEXTOS[0].NFONT);
}

// The element dialogs show their texts whole, the print order's choice
// "Normal -----..." too.
TEST_F(Designer, TheElementDialogsShowTheirTextsWhole) {
    ASSERT_FALSE(sheet_.AVARIABLES.empty());
    VFTEXTOS texts(nullptr, sheet_, sheet_.ATEXTOS[0]);
    VFAPUNTES columns(nullptr, sheet_, sheet_.AAPUNTES[0]);
    VFVARIABLES variables(nullptr, sheet_, sheet_.AVARIABLES[0]);
    for (QDialog* dialog : std::initializer_list<QDialog*>{&texts, &columns, &variables}) {
        dialog->show();
        EXPECT_EQ(test::clippedTexts(*dialog), std::vector<std::string>{})
            << dialog->objectName().toStdString();
    }
}

// Detail columns: the field check comes before the width and the column; a
// column whose field the owner no longer offers takes the first one; a new
// column starts where the last one ends.
TEST_F(Designer, DetailColumnsAreCheckedAndANewOneFollowsTheLast) {
    sheet_.AAPUNTES[0].SCAMPO = runtime::Symbol("ANTIGUO");
    VFAPUNTES dialog(nullptr, sheet_, sheet_.AAPUNTES[0]);
    EXPECT_EQ(dialog.control<QComboBox>("CAMPO")->currentText(), QStringLiteral("Concepto"));
    // A record without a font shows the sheet's own.
    EXPECT_EQ(dialog.control<QComboBox>("FUENTE")->currentIndex(), 0);
    dialog.control<QComboBox>("CAMPO")->setCurrentIndex(-1);
    test::setNumber(dialog, "ANCHO", 0);
    test::acceptDialog(dialog);
    dialog.control<QComboBox>("CAMPO")->setCurrentIndex(1);
    test::acceptDialog(dialog);
    test::setNumber(dialog, "ANCHO", -1);
    test::acceptDialog(dialog);
    test::setNumber(dialog, "ANCHO", 12);
    test::setNumber(dialog, "COLUMNA", -0.5);
    test::acceptDialog(dialog);
    EXPECT_EQ(
        ui_.texts(What::Message),
        (std::vector<std::string>{"Falta elegir el campo", "El ancho ha de ser mayor que cero",
                                  "El ancho ha de ser mayor que cero",
                                  "La columna inicial ha de tener valor positivo"}));
    EXPECT_EQ(sheet_.AAPUNTES[0].SCAMPO, runtime::Symbol("ANTIGUO"));
    test::setNumber(dialog, "COLUMNA", 4);
    dialog.control<QCheckBox>("CAMBIOREGISTRO")->setChecked(true);
    dialog.show();
    EXPECT_TRUE(test::grabToArtifact(&dialog, "sheet_column_dialog"));
    test::acceptDialog(dialog);
    EXPECT_EQ(sheet_.AAPUNTES[0].SCAMPO, runtime::Symbol("IMPORTE"));
    EXPECT_EQ(sheet_.AAPUNTES[0].CCAMBIOREGISTRO, "S");
    EXPECT_DOUBLE_EQ(sheet_.AAPUNTES[0].DANCHO, 12);

    test::whenModalShows([](QWidget* window) {
        auto* d = static_cast<VFAPUNTES*>(window);
        EXPECT_DOUBLE_EQ(test::numberOf(*d, "COLUMNA"), 16);
        test::acceptDialog(*d);
    });
    EXPECT_EQ(EDITAAPUNTES(nullptr, sheet_, 0, 0, 10), 2);
    // An owner without detail fields: nothing opens, not even for a column.
    sheet_.PONACAPUNTESVARIABLES({}, {});
    EXPECT_EQ(EDITAAPUNTES(nullptr, sheet_, 1, 0, 10), 0);
}

// Every element dialog is a record-edit dialog with its window number and
// help topic, "Aceptar" and "Cancelar" on its toolbar; cancelled from the
// toolbar, a new element is dropped and the operation answers 0.
TEST_F(Designer, ElementDialogsOpenAsRecordEditDialogsWithTheirNumbersAndHelp) {
    struct Case {
        const char* caption;
        int number;
        const char* help;
        std::function<int()> open;
    };
    const std::size_t texts = sheet_.ATEXTOS.size();
    const Case cases[] = {
        {"Columna de apuntes", 109, "FormatosHojaEApuntes",
         [this] { return EDITAAPUNTES(nullptr, sheet_, 0, 0, 10); }},
        {"Forma", 110, "FormatosHojaELineas",
         [this] { return EDITALINEAS(nullptr, sheet_, 3, 0, 5, 2, 10, 0); }},
        {"Variable", 111, "FormatosHojaEVariables",
         [this] { return EDITAVARIABLES(nullptr, sheet_, 0, 5, 2, 10); }},
        {"Imagen", 113, "FormatosHojaEGraficos",
         [this] { return EDITAGRAFICOS(nullptr, sheet_, 0, 5, 2, 10, 0, 0); }},
        {"Texto", 114, "FormatosHojaETextos",
         [this] { return EDITATEXTOS(nullptr, sheet_, 4, 0, 5, 2, 10); }},
    };
    for (const Case& c : cases) {
        test::whenModalShows([&c](QWidget* window) {
            auto* dialog = dynamic_cast<ui::JDDW*>(window);
            ASSERT_NE(dialog, nullptr) << c.caption;
            EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(c.caption));
            EXPECT_EQ(dialog->NDIALOGO(), c.number) << c.caption;
            EXPECT_EQ(dialog->CAYUDA(), c.help) << c.caption;
            ASSERT_NE(dialog->toolbar(), nullptr) << c.caption;
            EXPECT_NE(dialog->toolbar()->commandAction(ui::Cmd::Accept), nullptr) << c.caption;
            EXPECT_NE(dialog->toolbar()->commandAction(ui::Cmd::Cancel), nullptr) << c.caption;
            EXPECT_EQ(dialog->control("ACEPTAR"), nullptr) << c.caption;
            test::cancelDialog(*dialog);
        });
        EXPECT_EQ(c.open(), 0) << c.caption;
    }
    EXPECT_EQ(sheet_.ATEXTOS.size(), texts);
    EXPECT_TRUE(sheet_.AGRAFICOS.empty());
}

// Positions and sizes are masked "99.99" fields and the occupied rows a
// blank-when-zero "@Z 999" field: a decimal comma typed reads as one; the
// colour and font buttons show their pictures.
TEST_F(Designer, ElementDialogFieldsAreMaskedAndTheirButtonsShowPictures) {
    test::whenModalShows([](QWidget* window) {
        auto* dialog = static_cast<VFTEXTOS*>(window);
        EXPECT_EQ(test::maskedField(*dialog, "FILA").PICTURE(), "99.99");
        EXPECT_EQ(test::maskedField(*dialog, "FILAS").PICTURE(), "@Z 999");
        for (const char* button : {"CAMBIACOLOR", "BORRACOLOR", "TIPOLETRAMAS"})
            EXPECT_FALSE(dialog->control<QPushButton>(button)->icon().isNull()) << button;
        EXPECT_EQ(dialog->control<QPushButton>("CAMBIACOLOR")->toolTip(),
                  QStringLiteral("Cambia el color"));
        dialog->control<QLineEdit>("TEXTO")->setText(QStringLiteral("Total"));
        ui::KELDORSLE& width = test::maskedField(*dialog, "ANCHO");
        width.setFocus();
        width.selectAll();
        QTest::keyClicks(&width, QStringLiteral("14,5"));
        test::maskedField(*dialog, "FILAS").VALUE__(runtime::Value(0));
        EXPECT_TRUE(test::maskedField(*dialog, "FILAS").text().trimmed().isEmpty());
        test::acceptDialog(*dialog);
    });
    const int added = EDITATEXTOS(nullptr, sheet_, 4, 0, 5, 2, 10);
    ASSERT_EQ(added, static_cast<int>(sheet_.ATEXTOS.size()));
    EXPECT_DOUBLE_EQ(sheet_.ATEXTOS.back().DANCHO, 14.5);
    EXPECT_EQ(sheet_.ATEXTOS.back().NFILASOCUPADAS, 0);
    // The result array is left empty for the next dialog.
    EXPECT_FALSE(core::GR_CONDATOS());
}

// Clicks through the next pop-up menu along `path`, each submenu opened by
// clicking its title; an item's text is matched without its mnemonic.
void pickMenuPath(QStringList path, QMenu* parent = nullptr, int tries = 250) {
    QTimer::singleShot(20, [path, parent, tries]() mutable {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || menu == parent || !menu->isVisible()) {
            if (tries > 0) return pickMenuPath(path, parent, tries - 1);
            ADD_FAILURE() << "no menu for " << path.join('>').toStdString();
            return;
        }
        for (QAction* item : menu->actions()) {
            if (item->text().remove('&') != path.front()) continue;
            path.pop_front();
            if (!path.isEmpty()) pickMenuPath(path, menu);
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
            return;
        }
        ADD_FAILURE() << "no item " << path.front().toStdString();
        menu->close();
    });
}

// "Desmarcar" > "Por tipo" unmarks the marked elements of one kind; the
// first of those left is the principal.
TEST_F(Designer, UnmarkingByKindLeavesTheOtherKinds) {
    sheet_.LEE(designerMemo() + "GRAFICO=logo.bmp" + kDot + "10" + kDot + "40" + kDot + "8" + kDot +
               "4\r\n");
    open();
    designer_->SELECCIONARTODOS(true);
    const std::size_t marked = canvas().DAMEMARCADOS().size();
    pickMenuPath({"Desmarcar", "Por tipo", QString::fromUtf8("Gráficos")});
    designer_->BOTONDERECHO();
    const auto left = canvas().DAMEMARCADOS();
    EXPECT_EQ(left.size(), marked - 1);
    for (const auto& [entry, mark] : left)
        EXPECT_NE(canvas().AORDENES()[static_cast<std::size_t>(entry)].kind, 2);
    EXPECT_EQ(left.front().second, 2);
}

// The settings menu's fonts: a standard font becomes the sheet's, a font is
// added with the font dialog and an extra font removed.
TEST_F(Designer, TheSettingsMenuChoosesAddsAndRemovesSheetFonts) {
    sheet_.addFont("Arial", 9);
    open();
    pickMenuPath({"Tipo de letra", "<Por defecto>",
                  QString::fromStdString(runtime::toUtf8(sheet_.CADFUENTE(3)))});
    designer_->CONFIGURA(3014);
    EXPECT_EQ(sheet_.FUENTE, 3u);
    EXPECT_TRUE(designer_->SIMOVIMIENTOS);
    // Fonts 2 to 18 are commands 1 to 17; adding is 18, removing Arial 19.
    chooseFontOfSize(14);
    designer_->CAMBIOFUENTES(18);
    ASSERT_EQ(sheet_.AMASFUENTES.size(), 2u);
    EXPECT_EQ(sheet_.AMASFUENTES[1].points, 14);
    pickMenuPath({"Tipo de letra", "Quitar un tipo de letra", "Arial 9 Pts"});
    designer_->CONFIGURA(3014);
    ASSERT_EQ(sheet_.AMASFUENTES.size(), 1u);
    EXPECT_EQ(sheet_.AMASFUENTES[0].points, 14);
    EXPECT_TRUE(sheet_.ESCRIBE().find("MASFUENTE=") != std::string::npos);
}

// A cancelled font dialog and a second signature box add nothing, yet the
// sheet counts as changed and its marks are cleared.
TEST_F(Designer, ACancelledFontAndASecondSignatureBoxStillRefreshTheSheet) {
    open();
    const std::string before = sheet_.ESCRIBE();
    click(rectOf(4, 1).center());
    ASSERT_EQ(canvas().DAMEMARCADOS().size(), 1u);
    test::whenModalShows([](QWidget* window) { static_cast<QDialog*>(window)->reject(); });
    designer_->CAMBIOFUENTES(static_cast<int>(sheet_.ACADFUENTES().size()));
    EXPECT_EQ(sheet_.ESCRIBE(), before);
    EXPECT_TRUE(designer_->SIMOVIMIENTOS);
    EXPECT_TRUE(canvas().DAMEMARCADOS().empty());

    canvas().PONFIRMA();
    designer_->SIMOVIMIENTOS = false;
    const std::string signed_ = sheet_.ESCRIBE();
    paint();
    click(rectOf(4, 1).center());
    canvas().PONFIRMA();
    EXPECT_EQ(sheet_.ESCRIBE(), signed_);
    EXPECT_TRUE(designer_->SIMOVIMIENTOS);
    EXPECT_TRUE(canvas().DAMEMARCADOS().empty());
}

// The settings inputs are masked fields: "Apuntes por hoja" takes three
// digits, blank for 0; rows and margins at most 99.99. A cancelled input
// changes nothing; a negative margin is taken.
TEST_F(Designer, TheSettingsInputsAreBoundByTheirFieldFormats) {
    open();
    struct Case {
        int command;
        const char* picture;
        QString shown;  // the field as it opens
        const char* typed;
        bool cancel;
        double* field;
        double expected;
    };
    double apnumero = 0;
    const Case cases[] = {
        {4501, "@Z 999", QStringLiteral("  5"), "1234", false, &apnumero, 123},
        {4501, "@Z 999", QStringLiteral("123"), "000", false, &apnumero, 0},
        {4502, "99.99", {}, "150", false, &sheet_.APFILA, 15},
        {4503, "99.99", {}, "7,5", true, &sheet_.APSALTO, sheet_.APSALTO},
        {4505, "99.99", {}, "123456", false, &sheet_.MARGENSUPERIOR, 12.34},
        {4506, "99.99", {}, "-1", false, &sheet_.MARGENIZQUIERDO, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        designer_->SIMOVIMIENTOS = false;
        canvas().setMark(entryOf(4, 1), 2);
        test::whenModalOf<ui::VJLEE>([&c](ui::VJLEE& dialog) {
            EXPECT_EQ(dialog.field()->PICTURE(), c.picture);
            if (!c.shown.isEmpty()) {
                EXPECT_EQ(dialog.field()->text(), c.shown);
            }
            dialog.field()->setCursorPosition(0);
            QTest::keyClicks(dialog.field(), c.typed);
            QTest::keyClick(dialog.field(), c.cancel ? Qt::Key_Escape : Qt::Key_Return);
        });
        designer_->CONFIGURA(c.command);
        if (c.command == 4501) apnumero = sheet_.APNUMERO;
        EXPECT_NEAR(*c.field, c.expected, 0.001);
        EXPECT_EQ(designer_->SIMOVIMIENTOS, !c.cancel);
        // An accepted value rebuilds the elements, which clears the marks;
        // a cancelled input leaves everything as it was.
        EXPECT_EQ(canvas().DAMEMARCADOS().empty(), !c.cancel);
    }
}

// A page template's report block opens with Ctrl+B, from the context menu
// and from the properties of nothing; a new template gets a block. Other
// sheets have none.
TEST_F(Designer, APageTemplateEditsItsReportBlockFromItsKeysAndMenus) {
    FORMATOHOJA page(nullptr, "FILAS=64\r\n");
    VMODELO designer(nullptr, "Listado", page, true, true);
    designer.show();
    ASSERT_TRUE(page.OPREFORMATO.has_value());
    const auto acceptRows = [&designer](const char* rows) {
        test::whenModalShows(
            [rows](QWidget* window) {
                auto* block = static_cast<VPREFORMATO*>(window);
                block->control<QLineEdit>("APNUMERO")->setText(QString::fromLatin1(rows));
                block->COMANDO(ui::Cmd::Accept);
            },
            5000, &designer);
    };
    acceptRows("20");
    QTest::keyClick(&designer.canvas(), Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(page.APNUMERO, 20u);
    EXPECT_TRUE(designer.SIMOVIMIENTOS);
    acceptRows("21");
    designer.canvas().EDITAPRINCIPAL();
    EXPECT_EQ(page.APNUMERO, 21u);
    acceptRows("22");
    pickMenuPath({"Preformato <Control B>"});
    designer.BOTONDERECHO();
    EXPECT_EQ(page.APNUMERO, 22u);
    // Cancelled, nothing changes.
    test::whenModalShows(
        [](QWidget* window) { static_cast<VPREFORMATO*>(window)->COMANDO(ui::Cmd::Cancel); }, 5000,
        &designer);
    designer.PREFORMATO();
    EXPECT_EQ(page.APNUMERO, 22u);

    open();
    QTest::keyClick(&canvas(), Qt::Key_B, Qt::ControlModifier);
    canvas().EDITAPRINCIPAL();
    EXPECT_FALSE(sheet_.OPREFORMATO.has_value());
}

// The test print goes to the printer the designer was given, on its
// paper, with the row and column references while they are shown; on the
// PDF printer it goes to the document output's PDF.
TEST_F(Designer, TheTestPrintUsesTheGivenPrinterAndItsPaper) {
    const fs::path pdf = root_ / "prueba.pdf";
    JPRINTEXTRA printer;
    printer.usePrinter(
        std::make_unique<JPRINT>(std::make_unique<test::TestPrinter>(pdf), std::nullopt), "Prueba");
    printer.ORIENTATION(kLandscape);
    VMODELO designer(nullptr, "Factura", sheet_, true, false, &printer);
    designer.resize(1000, 800);
    designer.show();
    designer.canvas().grab();
    designer.IMPRIMIR();
    ASSERT_TRUE(fs::exists(pdf));
    std::string info;
    ASSERT_EQ(test::runProgram({"/usr/bin/pdfinfo", pdf.string()}, info), 0);
    EXPECT_NE(info.find("842 x 595"), std::string::npos) << info;
    const auto printedText = [&] {
        std::string text;
        EXPECT_EQ(test::runProgram({"/usr/bin/pdftotext", "-layout", pdf.string(), "-"}, text), 0);
        return text;
    };
    const std::string withReferences = printedText();
    EXPECT_NE(withReferences.find("Factura"), std::string::npos) << withReferences;
    EXPECT_TRUE(designer.canvas().isEnabled());
    // The references number every row and column: without them the digits
    // go.
    designer.CONFIGURA(4507);
    designer.IMPRIMIR();
    const std::string without = printedText();
    EXPECT_NE(without.find("Factura"), std::string::npos) << without;
    EXPECT_GT(std::count(withReferences.begin(), withReferences.end(), '7'),
              std::count(without.begin(), without.end(), '7') + 5);

    int pdfPages = -1;
    DocumentOutput output;
    output.pdf = [&pdfPages](platform::WindowHandle, const std::string&, data::JSERVER& spool,
                             JPRINTEXTRA&) { pdfPages = static_cast<int>(spool.RECCOUNT()); };
    const DocumentOutput before = installDocumentOutput(output);
    JPRINTEXTRA toPdf("#VYRPDF#");
    VMODELO pdfDesigner(nullptr, "Factura", sheet_, true, false, &toPdf);
    pdfDesigner.IMPRIMIR();
    installDocumentOutput(before);
    EXPECT_EQ(pdfPages, 1);
}

// "En blanco" in the list of report page templates starts from the
// built-in template of the report's kind for the printer's paper, and
// saves it as a page template.
TEST_F(Designer, ABlankPageTemplateStartsFromTheBuiltInOneForThePaper) {
    JPRINTEXTRA a5("#VYRPDF#");
    a5.ELIGEPDFTAMANO(1480, 2100);
    const std::string folder = scopeFolder(kScopeComun);
    SheetList list(nullptr, folder, kPageTemplateKind, true, {{}, pageTemplateVariables()}, &a5, 2);
    test::whenModalShows([](QWidget* window) {
        auto& designer = *static_cast<VMODELO*>(window);
        const FORMATOHOJA& sheet = designer.canvas().FORMATO();
        EXPECT_EQ(sheet.APNUMERO, 36u);
        ASSERT_TRUE(sheet.OPREFORMATO.has_value());
        EXPECT_EQ(sheet.OPREFORMATO->NRECUADRO, 3);
        EXPECT_TRUE(sheet.ESVARIABLE("TITGENERAL"));
        EXPECT_TRUE(designer.SIPREFORMATO);
        designer.CNOMBRE = "Listado A5";
        designer.TERMINAR(true);
    });
    list.logic().OTROS(175);
    const auto stored = list.logic().currentSheet();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->name, "Listado A5");
    const FORMATOHOJA saved(nullptr, stored->memo);
    EXPECT_EQ(saved.APNUMERO, 36u);
    EXPECT_TRUE(saved.OPREFORMATO.has_value());
}

// While a drag runs its outline follows the pointer over the page as it
// was; it goes when the drag ends. A band that shrinks to a line still shows.
TEST_F(Designer, TheDragOutlineFollowsThePointerAndGoesAtTheEnd) {
    open();
    const QRect title = rectOf(4, 1);
    click(title.center());
    const QRubberBand& outline = canvas().dragOutline();
    EXPECT_FALSE(outline.isVisible());
    const QPoint from = title.center();
    QTest::mousePress(&canvas(), Qt::LeftButton, Qt::NoModifier, window(from));
    // The drag starts at the first move: the outline moves from there on.
    for (const QPoint step : {QPoint(10, 4), QPoint(30, 12)}) {
        QMouseEvent move(QEvent::MouseMove, window(from + step),
                         canvas().mapToGlobal(window(from + step)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&canvas(), &move);
        paint();
        EXPECT_TRUE(outline.isVisible());
        const QRect moved = title.translated(step - QPoint(10, 4));
        EXPECT_EQ(outline.geometry(), QRect(window(moved.topLeft()), moved.size()));
    }
    QTest::mouseRelease(&canvas(), Qt::LeftButton, Qt::NoModifier, window(from + QPoint(30, 12)));
    EXPECT_FALSE(outline.isVisible());
    paint();
    EXPECT_NEAR(rectOf(4, 1).left(), title.left() + 20, 2);

    // A band dragged straight down from empty paper.
    const QPoint empty(title.right() + 200, title.bottom() + 300);
    QTest::mousePress(&canvas(), Qt::LeftButton, Qt::NoModifier, window(empty));
    QMouseEvent down(QEvent::MouseMove, window(empty + QPoint(0, 40)),
                     canvas().mapToGlobal(window(empty + QPoint(0, 40))), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&canvas(), &down);
    EXPECT_EQ(outline.geometry().width(), 2);
    QTest::mouseRelease(&canvas(), Qt::LeftButton, Qt::NoModifier, window(empty + QPoint(0, 40)));
    EXPECT_FALSE(outline.isVisible());
}

// Pressing again and again at a point where elements overlap makes each of
// them the principal in turn; kept, the former principals stay marked.
TEST_F(Designer, CyclingAtAPointMakesEachOverlappingElementThePrincipal) {
    addText("Encima", 6, 10, 20);
    open();
    const QRect first = rectOf(4, 1);
    const QRect second = rectOf(4, 3);
    const QRect both = first.intersected(second);
    ASSERT_FALSE(both.isEmpty());
    const QPoint at = window(both.center());
    canvas().ACTIVA(at, false);
    EXPECT_EQ(canvas().DAMEMARCADOS(), (std::vector<std::pair<int, int>>{{entryOf(4, 1), 2}}));
    canvas().ACTIVA(at, false);
    EXPECT_EQ(canvas().DAMEMARCADOS(), (std::vector<std::pair<int, int>>{{entryOf(4, 3), 2}}));
    // Round again to the first; kept, the second stays marked.
    canvas().ACTIVA(at, true);
    const auto marks = canvas().DAMEMARCADOS();
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks.front(), std::make_pair(entryOf(4, 1), 2));
    EXPECT_EQ(marks.back(), std::make_pair(entryOf(4, 3), 1));
    // Nowhere near an element: everything is unmarked.
    canvas().ACTIVA(window(first.topLeft() + QPoint(-300, 900)), false);
    EXPECT_TRUE(canvas().DAMEMARCADOS().empty());
}

// Pixels drawn in the grid numbers' dark red, within a rectangle of `image`.
int rulerRedIn(const QImage& image, const QRect& box) {
    int count = 0;
    const QRect inside = box.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > c.green() + 40 && c.red() > c.blue() + 40) ++count;
        }
    return count;
}

// The row and column numbers stand in a strip beside the page: nothing of
// the sheet's first columns and rows lies under them, and a press lands on
// the cell drawn under the pointer, with the references shown or not.
TEST_F(Designer, TheRulerStandsBesideThePageAndHidesNoCell) {
    addText("Esquina", 2, 1, 8);
    open();
    const PreviewRenderer& r = canvas().renderer();
    // Window pixels of a grid point.
    const auto at = [&](double column, double row) {
        return window(QPoint(r.X2PIX(r.IMPRIMEX(column)) + std::max(r.NDESPX, 0),
                             r.Y2PIX(r.IMPRIMEY(row)) + std::max(r.NDESPY, 0)));
    };

    for (const bool references : {true, false}) {
        SCOPED_TRACE(references ? "references shown" : "references hidden");
        if (canvas().SIREFFILCOL != references) QTest::keyClick(&canvas(), Qt::Key_F);
        paint();
        const QImage picture = canvas().grab().toImage();
        const QPoint origin = canvas().viewOrigin();
        EXPECT_EQ(origin == canvas().clientArea().topLeft(), !references);
        // Columns 1-3 down the whole page and rows 1-3 across it.
        const QRect firstColumns(at(0, 0), at(3, r.NROWS));
        const QRect firstRows(at(0, 0), at(r.NCOLS, 3));
        EXPECT_EQ(rulerRedIn(picture, firstColumns), 0);
        EXPECT_EQ(rulerRedIn(picture, firstRows), 0);
        if (references) {
            // The numbers are there, before the page.
            const QRect above(QPoint(at(0, 0).x(), 0), QPoint(at(12, 0).x(), origin.y() - 1));
            const QRect before(QPoint(0, at(0, 0).y()), QPoint(origin.x() - 1, at(0, 12).y()));
            EXPECT_GT(rulerRedIn(picture, above), 0);
            EXPECT_GT(rulerRedIn(picture, before), 0);
        }

        struct Case {
            double column, row;
        };
        for (const Case c : {Case{1.5, 1.5}, Case{2.5, 2.5}, Case{10.5, 20.5}}) {
            SCOPED_TRACE(testing::Message() << "column " << c.column << " row " << c.row);
            QTest::mousePress(&canvas(), Qt::LeftButton, Qt::NoModifier, at(c.column, c.row));
            QTest::mouseRelease(&canvas(), Qt::LeftButton, Qt::NoModifier, at(c.column, c.row));
            EXPECT_NEAR(canvas().PIX2COLUMNA(canvas().lastPress().x()), c.column, 0.1);
            EXPECT_NEAR(canvas().PIX2FILA(canvas().lastPress().y()), c.row, 0.1);
        }

        // The text in column 1 (the third) is where it is drawn: a click marks it.
        const QRect text = rectOf(4, 3);
        EXPECT_NEAR(canvas().PIX2COLUMNA(text.left()), 1, 0.1);
        click(text.center());
        EXPECT_EQ(canvas().DAMEMARCADOS(), (std::vector<std::pair<int, int>>{{entryOf(4, 3), 2}}));
        canvas().unmarkAll();
    }
}

}  // namespace
}  // namespace vyr::printing
