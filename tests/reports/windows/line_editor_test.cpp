/*
 * Checks the dialog that chooses a line kind and the editor of one report line by working their
 * real widgets. Dialogs block their caller, so a test first queues the answers (whenModalShows,
 * pickPopup, answerInput) and then makes the call that opens them. The chooser leaves its result
 * in the global core::GR_DATOS, where chosenKind reads it. The editor works on a line list that
 * ListOwner lends it: open() loads a line, the test changes widgets and operations, and the Accept
 * command writes the line into owner.lines, where the checks find it.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "../report_line_fixture.h"
#include "core/globals.h"
#include "line_window_driver.h"
#include "reports/windows/vtipos.h"
#include "reports/windows/vunapunte.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "support/scripted_user_interface.h"
#include "support/shipped_help.h"
#include "support/windows/artifacts.h"
#include "support/windows/qt_application.h"
#include "ui/grid_core.h"
#include "ui/windows/jgride.h"
#include "ui/windows/jlistview.h"
#include "ui/windows/valtlista.h"

namespace vyr::reports {
namespace {

using runtime::w1252;
using test::answerInput;
using test::operation;
using test::pickPopup;
using test::reportLine;
using test::shown;

// Reads the first element of the global result array as the chosen kind; 0 stands for nothing
// chosen. The array pointer is not checked, so call it after a VTIPOS has been constructed, as the
// tests here do.
int chosenKind() {
    const runtime::Value& first = (*core::GR_DATOS.asArray())[0];
    return static_cast<int>(first.asNumber());
}

TEST(LineKindChooser, EachButtonLeavesItsKind) {
    vyr::test::ensureQtApplication();
    struct Case {
        const char* button;
        int popupItem;  // of "Control"'s list; 0 none
        int kind;
    };
    // XCONTROL asks a second question through a popup, and the kinds do not follow its order: item
    // 1 gives 6, item 2 gives 5 and item 3 gives 7. Cancelling has to leave 0.
    const Case cases[] = {{"GRUPO", 0, 2},    {"TOTALGRUPO", 0, 8}, {"LISTA", 0, 3},
                          {"LINEA", 0, 4},    {"XCONTROL", 1, 6},   {"XCONTROL", 2, 5},
                          {"XCONTROL", 3, 7}, {"CANCELAR", 0, 0}};
    for (const Case& c : cases) {
        VTIPOS chooser(nullptr);
        EXPECT_EQ(shown(chooser.windowTitle()), "Elija un tipo");
        if (c.kind == 2) vyr::test::grabToArtifact(&chooser, QStringLiteral("report-line-kinds"));
        // The previous pass left its own kind in the global array, for instance 2 after GRUPO, so
        // a 0 here shows that building a new chooser clears the old result.
        EXPECT_EQ(chosenKind(), 0);
        if (c.popupItem) pickPopup(c.popupItem);
        // The click is queued because exec() blocks. The callback runs inside that call, so the
        // loop variable it refers to is still alive.
        vyr::test::whenModalShows(
            [&](QWidget* w) { vyr::test::clickButton(w, QString::fromLatin1(c.button)); });
        chooser.exec();
        EXPECT_EQ(chosenKind(), c.kind) << c.button << " " << c.popupItem;
    }
}

TEST(LineKindChooser, CancelledControlListKeepsTheChooserOpen) {
    vyr::test::ensureQtApplication();
    VTIPOS chooser(nullptr);
    QStringList items;
    // Choice 0 leaves the popup without picking and still copies its labels into items.
    pickPopup(0, &items);
    vyr::test::whenModalShows([&](QWidget* w) {
        // The click returns once the popup has been cancelled, with the chooser still running; the
        // close below is what lets exec() return.
        vyr::test::clickButton(w, QStringLiteral("XCONTROL"));
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(chosenKind(), 0);
        // The close box ends it with nothing chosen.
        w->close();
    });
    chooser.exec();
    EXPECT_EQ(chosenKind(), 0);
    EXPECT_EQ(items, (QStringList{QString::fromUtf8("Salto de página"),
                                  QString::fromUtf8("Línea de separación"),
                                  QStringLiteral("Texto cabecera")}));
}

// Alt+H opens the chooser's help page; Alt+1, Alt+2, Alt+3 and Alt+9 open
// none of the utility windows over it.
TEST(LineKindChooser, OnlyTheHelpKeyActs) {
    vyr::test::ensureQtApplication();
    vyr::test::ShippedHelp help;
    test::UtilitiesCounted utilities;
    {
        VTIPOS chooser(nullptr);
        chooser.show();
        chooser.activateWindow();
        QWidget* button = chooser.findChild<QPushButton*>(QStringLiteral("GRUPO"));
        button->setFocus();
        // Events are processed after each key, so a window opened through a posted event is
        // counted too and not missed.
        for (Qt::Key key : {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_9}) {
            QTest::keyClick(button, key, Qt::AltModifier);
            QCoreApplication::processEvents();
        }
        // Checked before Alt+H is sent, so that the one page found at the end can be put down to
        // that key.
        EXPECT_TRUE(help.opened().empty());
        QTest::keyClick(button, Qt::Key_H, Qt::AltModifier);
        QCoreApplication::processEvents();
        EXPECT_TRUE(chooser.isVisible());
    }
    EXPECT_EQ(utilities.opened(), 0);
    EXPECT_EQ(help.opened(), std::vector<std::string>{help.page("ContaInformesAPTipos")});
    EXPECT_EQ(chosenKind(), 0);
}

// The tree editor's side of the line editor: a list and a read-only flag.
class ListOwner : public QWidget, public LineListOwner {
public:
    // Hands out a reference to the test's own list, so an accepted editor changes it directly and
    // the checks can read owner.lines afterwards.
    LineList& ALISTA() override { return lines; }
    bool NOEDITAR() const override { return readOnly; }
    LineList lines;
    bool readOnly = false;
};

// Fixture for VUNAPUNTE. Account codes are seven digits long during a test; the global width is
// saved when the fixture is built and put back in TearDown, so later tests find the value they
// had. Editors are built on owner, so they have to go before it does; the tests keep them in local
// pointers for that reason.
class LineEditor : public ::testing::Test {
protected:
    void SetUp() override {
        vyr::test::ensureQtApplication();
        core::NDIGITOSCUENTA = 7;
    }
    void TearDown() override { core::NDIGITOSCUENTA = savedDigits; }

    std::unique_ptr<VUNAPUNTE> open(std::size_t line, int kind) {
        auto editor = std::make_unique<VUNAPUNTE>(&owner);
        editor->ui::JDDW::SETUP(150, std::nullopt, std::nullopt, VUNAPUNTE::helpTopic(kind));
        editor->SETUP2(line, kind);
        editor->show();
        return editor;
    }
    QComboBox* combo(VUNAPUNTE& e, const char* name) { return e.control<QComboBox>(name); }
    // Joins the cells of a row with bars; rows and columns of the list count from 1. A calculated
    // line has a block column, so it gives five parts, as in "Sumar||Saldo cuenta(s)|43|1" with
    // block 0 shown empty. An account list has no such column and gives four.
    std::vector<std::string> rows(VUNAPUNTE& e) {
        std::vector<std::string> out;
        for (int r = 1; r <= e.LV().rowCount(); ++r) {
            std::string row;
            for (std::size_t c = 1; c <= e.LV().columns().size(); ++c)
                row += (c > 1 ? "|" : "") + e.LV().value(r, static_cast<int>(c)).asString();
            out.push_back(row);
        }
        return out;
    }

    // Members are built in the order they are declared, and a QWidget needs an existing
    // QApplication. This one therefore stands before owner; the call in SetUp would come too late.
    struct QtApplication {
        QtApplication() { vyr::test::ensureQtApplication(); }
    } application;
    vyr::test::ScriptedUserInterface ui;
    ListOwner owner;
    // Initialised while the fixture is built, before SetUp overwrites the global.
    const std::int16_t savedDigits = core::NDIGITOSCUENTA;
};

TEST_F(LineEditor, NewCalculatedLineBuildsItsOperations) {
    auto e = open(0, kCalculated);
    EXPECT_EQ(shown(e->windowTitle()), "Apunte Calculado");
    EXPECT_EQ(e->CAYUDA(), "ContaInformesATApunte");
    EXPECT_TRUE(e->control("XLINEA_SEP")->isHidden());
    EXPECT_FALSE(e->control("XCLAVE")->isHidden());
    EXPECT_EQ(combo(*e, "XCONDICION")->currentIndex(), 0);
    EXPECT_TRUE(e->control<QCheckBox>("XSUMAR")->isChecked());

    // The first operation asks no operation: only the concept and content.
    QStringList concepts;
    // Item 3 is the balance concept. Both answers are queued before MAS, which asks its questions
    // in turn and returns once they are answered.
    pickPopup(3, &concepts);
    answerInput("43");
    e->MAS();
    EXPECT_EQ(concepts.size(), 10);
    EXPECT_EQ(shown(concepts.back()), w1252("Días de la columna"));
    // The second asks it, then a key.
    pickPopup(2, nullptr, [] { pickPopup(7); });
    answerInput("IVA");
    e->MAS();
    EXPECT_EQ(rows(*e),
              (std::vector<std::string>{"Sumar||Saldo cuenta(s)|43|1", "Restar||Clave|IVA|"}));
    // Balances of several accounts keep the last operation's block.
    e->LV().SELECCIONA(2);
    e->BLOQUEMAS();
    e->BLOQUEMAS();
    // Seven pieces between commas make four operations. "57(0)" becomes 570 and 7 is the last one
    // kept: the empty piece, 043 and 43A add nothing. The new operations take block 2 from the one
    // before them, with concept 3 and column 1.
    answerInput("43, 57(0), 6* ,,7,043,43A");
    e->SALDO();
    const auto& ops = e->operations();
    ASSERT_EQ(ops.size(), 6u);
    for (std::size_t i = 2; i < 6; ++i) {
        EXPECT_EQ(ops[i].block, 2);
        EXPECT_EQ(ops[i].operand, 3);
        EXPECT_EQ(ops[i].column, 1);
    }
    EXPECT_EQ(ops[3].content, "570");
    EXPECT_EQ(ops[5].content, "7");
    EXPECT_EQ(e->LV().UNSELECCIONADO(), 6);

    // A key operation keeps column 0; a balance takes 12; 0 changes nothing.
    e->LV().SELECCIONA(2);
    e->MULTI();
    e->LV().SELECCIONA(1);
    answerInput("12");
    e->MULTI();
    EXPECT_EQ(e->operations()[0].column, 12);
    answerInput("0");
    e->MULTI();
    EXPECT_EQ(e->operations()[0].column, 12);
    EXPECT_EQ(e->operations()[1].column, 0);
    // Lower block stops at 0; moving and deleting keep the selection.
    e->BLOQUEMENOS();
    EXPECT_EQ(e->operations()[0].block, 0);
    // Row 1 (43) changes places with row 2 (IVA), and the selection goes down with it.
    e->ABAJO();
    EXPECT_EQ(e->operations()[1].content, "43");
    EXPECT_EQ(e->LV().UNSELECCIONADO(), 2);
    e->LV().SELECCIONA(6);
    // With the last of six rows deleted, the selection falls back to the new last row, 5.
    e->MENOS();
    EXPECT_EQ(e->operations().size(), 5u);
    EXPECT_EQ(e->LV().UNSELECCIONADO(), 5);

    e->control<QLineEdit>("XTEXTO")->setText(QStringLiteral("Resultado"));
    e->control<QLineEdit>("XCLAVE")->setText(QStringLiteral("RES"));
    // Combo positions count from 0 and stored values from 1, so index 3 is stored as DECIMALES 4.
    // The condition, left at index 0, is stored as 1.
    combo(*e, "XDECIMALES")->setCurrentIndex(3);
    e->COMANDO(ui::Cmd::Accept);
    EXPECT_TRUE(core::GR_CONDATOS());
    ASSERT_EQ(owner.lines.size(), 1u);
    const ReportLine& l = owner.lines[0].line;
    EXPECT_EQ(l.TEXTO, "Resultado");
    EXPECT_EQ(l.CLAVE, "RES");
    EXPECT_EQ(l.DECIMALES, 4);
    EXPECT_EQ(l.MODO_IMP, 1);
    EXPECT_EQ(l.CONDICION, 1);
    EXPECT_EQ(l.PORC, " ");
    EXPECT_TRUE(l.SUMAR);
    // An operation takes 22 characters: block, operation, concept and column in two each, the
    // content in fourteen. The IVA row, now first, gives block 2, operation 2, concept 7, its key
    // and column 0.
    EXPECT_EQ(l.DATOS.size(), 5u * 22);
    EXPECT_EQ(l.DATOS.substr(0, 22), "2 2 7 IVA           0 ");
    vyr::test::grabToArtifact(e.get(), QStringLiteral("report-line-editor"));
    // The balance that was moved down comes second; the 12 given through MULTI fills both places
    // of its column.
    EXPECT_EQ(l.DATOS.substr(22, 22), "0 1 3 43            12");
}

TEST_F(LineEditor, NewAccountListOffersItsOwnChoices) {
    auto e = open(0, kAccountList);
    EXPECT_EQ(shown(e->windowTitle()), "Lista de cuentas");
    // An account list hides the key and the block buttons. Its operations are still stored with a
    // block, 0, as the DATOS check at the end shows.
    for (const char* hidden : {"XCLAVE", "FT134", "BLOQUEMAS", "BLOQUEMENOS"})
        EXPECT_TRUE(e->control(hidden)->isHidden()) << hidden;
    EXPECT_FALSE(e->control("XLINEA_SEP")->isHidden());
    EXPECT_EQ(shown(combo(*e, "XCONDICION")->currentText()), "Si importe distinto de cero");
    EXPECT_EQ(shown(combo(*e, "XALIN_TXT")->currentText()), "=Columna");
    EXPECT_EQ(shown(combo(*e, "XPORCENTAJES")->currentText()), "=Grupo");
    EXPECT_EQ(shown(e->control<QPushButton>("TIPOSASIENTOS")->text()),
              "Tipos de asientos : \n%: Informe");

    QStringList operations, concepts;
    // Unlike a calculated line, an account list asks for the operation even for its first row,
    // hence two popups before the account.
    pickPopup(1, &operations, [&] { pickPopup(6, &concepts); });
    // The column's default takes an account, of the company's digits.
    vyr::test::whenModalShows([](QWidget* w) {
        auto* d = qobject_cast<ui::VJLEE*>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(shown(d->windowTitle()), "Sumar Por defecto en columna");
        d->field()->TEXTVALUE("43");
        d->ACEPTAR();
    });
    e->MAS();
    EXPECT_EQ(operations, (QStringList{QStringLiteral("Sumar"), QStringLiteral("Restar")}));
    ASSERT_EQ(concepts.size(), 6);
    EXPECT_EQ(shown(concepts[5]), "Por defecto en columna");
    ASSERT_EQ(e->operations().size(), 1u);
    EXPECT_EQ(e->operations()[0].column, 1);
    EXPECT_EQ(rows(*e), (std::vector<std::string>{"Sumar|Por defecto en columna|43|1"}));

    // Entry kinds: "%: Informe" unmarked, issued invoices and extras marked.
    vyr::test::whenModalShows([](QWidget* w) {
        auto& pick = static_cast<ui::VALTLISTA&>(*w);
        EXPECT_TRUE(pick.data().isMarked(1));
        QWidget* grid = w->findChild<ui::JGRIDE*>();
        // Row 1 starts marked. The first Space takes that mark away, the other two each set one
        // further down, and Return accepts. The codes of the marked rows are joined, which gives
        // "EX".
        for (auto key : {Qt::Key_Space, Qt::Key_Down, Qt::Key_Space, Qt::Key_Down, Qt::Key_Down,
                         Qt::Key_Down, Qt::Key_Space, Qt::Key_Right, Qt::Key_Return})
            QTest::keyClick(grid, key);
    });
    e->TIPOSASIENTOS();
    EXPECT_EQ(e->documentKinds(), "EX");
    EXPECT_EQ(shown(e->control<QPushButton>("TIPOSASIENTOS")->text()), "Tipos de asientos : \nEX");

    e->control<QLineEdit>("XTEXTO")->setText(QStringLiteral("Clientes {%c %T}"));
    e->COMANDO(ui::Cmd::Accept);
    ASSERT_EQ(owner.lines.size(), 1u);
    EXPECT_EQ(owner.lines[0].line.CONDICION, 2);
    EXPECT_EQ(owner.lines[0].line.TIPOSAS, "EX");
    // In order: block 0, operation 1, concept 6, the account 43 filled to fourteen characters,
    // column 1.
    EXPECT_EQ(owner.lines[0].line.DATOS, "0 1 6 43            1 ");
}

TEST_F(LineEditor, EditingLoadsTheLineAndWritesItBackInPlace) {
    ReportLine stored = reportLine(7, 2, 1, kAccountList, "Proveedores   ", "PROV",
                                   {operation(1, 1, "400"), operation(2, 2, "4009")});
    stored.MARGEN_TXT = 4;
    stored.LINEA_DEB = 3;
    stored.DECIMALES = 4;
    stored.PORC = "N";
    stored.TIPOSAS = "RB";
    stored.NEGRITA = true;
    owner.lines = test::lineList({reportLine(7, 1, 0, kGroup, "Pasivo"), stored});
    auto e = open(2, kAccountList);
    EXPECT_EQ(shown(e->control<QLineEdit>("XTEXTO")->text()), "Proveedores");
    EXPECT_EQ(shown(e->control<QLineEdit>("XMARGEN_TXT")->text()), "4");
    // A combo's index is the stored value less one: 3 selects index 2 here, and the decimals
    // stored as 4 select index 3, whose text is "2".
    EXPECT_EQ(combo(*e, "XLINEA_DEB")->currentIndex(), 2);
    EXPECT_EQ(shown(combo(*e, "XDECIMALES")->currentText()), "2");
    EXPECT_EQ(shown(combo(*e, "XPORCENTAJES")->currentText()), "NO");
    EXPECT_TRUE(e->control<QCheckBox>("XNEGRITA")->isChecked());
    EXPECT_EQ(e->documentKinds(), "RB");
    // Contents come back with the blanks that fill them to fourteen characters, and column 0 shows
    // as an empty last cell.
    EXPECT_EQ(rows(*e), (std::vector<std::string>{"Sumar|Debe cuenta(s)|400           |",
                                                  "Restar|Haber cuenta(s)|4009          |"}));
    EXPECT_EQ(e->LV().UNSELECCIONADO(), 1);

    // Changing the content keeps operation and concept; cancelling keeps it.
    answerInput("401");
    e->CAMBIAR();
    test::cancelInput();
    e->CAMBIAR();
    EXPECT_EQ(e->operations()[0].content, "401");
    pickPopup(2);
    // Item 2 turns Sumar into Restar and leaves concept and content alone, as the "0 2 1 401"
    // stored below shows.
    e->CAMBIOOPERACION();
    EXPECT_EQ(e->operations()[0].operation, 2);
    combo(*e, "XPORCENTAJES")->setCurrentIndex(1);
    e->COMANDO(ui::Cmd::Accept);
    // Still two lines: an existing line is overwritten at its position, and it keeps its report
    // number and parent.
    ASSERT_EQ(owner.lines.size(), 2u);
    const ReportLine& l = owner.lines[1].line;
    EXPECT_EQ(l.INFORME, 7);
    EXPECT_EQ(l.PADRE, 1);
    EXPECT_EQ(l.TEXTO, "Proveedores");
    EXPECT_EQ(l.PORC, "S");
    EXPECT_EQ(l.LINEA_DEB, 3);
    EXPECT_EQ(l.DATOS, "0 2 1 401           0 0 2 2 4009          0 ");
}

// A line read from the table has its text and key filled with blanks to
// their field widths. The text shows without the trailing ones only, the key
// as it is stored: an accept without changes keeps an indented text and a
// key that starts with a blank.
TEST_F(LineEditor, AnUnchangedAcceptKeepsLeadingBlanks) {
    struct Case {
        std::string text, key;
    };
    for (const Case& c :
         {Case{"   Inmovilizado", " AB"}, Case{"Activo", "ACT"}, Case{"  Fondos propios  ", ""}}) {
        // An empty key becomes fourteen blanks here, and those have to come back from the editor
        // as fourteen blanks.
        const std::string storedText = runtime::padr(c.text, 125);
        const std::string storedKey = runtime::padr(c.key, 14);
        owner.lines = test::lineList({reportLine(7, 1, 0, kCalculated, storedText, storedKey)});
        auto e = open(1, kCalculated);
        EXPECT_EQ(shown(e->control<QLineEdit>("XTEXTO")->text()), runtime::rtrim(c.text)) << c.text;
        EXPECT_EQ(shown(e->control<QLineEdit>("XCLAVE")->text()), storedKey) << c.key;
        e->COMANDO(ui::Cmd::Accept);
        ASSERT_EQ(owner.lines.size(), 1u);
        // The text is compared without trailing blanks, since an accept may drop them; the key is
        // compared at its full width.
        EXPECT_EQ(runtime::rtrim(owner.lines[0].line.TEXTO), runtime::rtrim(c.text)) << c.text;
        EXPECT_EQ(owner.lines[0].line.CLAVE, storedKey) << c.key;
    }
}

// What is typed into a key takes the place of the blanks that fill its
// field, in upper case; a key of fourteen characters takes no more. End goes
// to the end of the key's text.
TEST_F(LineEditor, TypingAKeyFillsItsFieldsBlanks) {
    // A value no caret position can have, so it can mark the cases that press End.
    constexpr int kEnd = -1;
    struct Case {
        std::string stored;
        int caret;  // kEnd: the End key
        const char* typed;
        std::string wanted;
    };
    // "tas" after VEN uses up three filling blanks; x at the front pushes VEN right and a blank
    // falls off the end. End in "A B" goes past the inner blank, to position 3. At position 14
    // nothing is left to the right, so C is lost although blanks remain before it. A key that came
    // in unfilled stays so: "CLAVE 1".
    for (const Case& c :
         {Case{runtime::padr("VEN", 14), 3, "tas", runtime::padr("VENTAS", 14)},
          Case{runtime::padr("VEN", 14), 0, "x", runtime::padr("XVEN", 14)},
          Case{runtime::padr("VEN", 14), kEnd, "t", runtime::padr("VENT", 14)},
          Case{runtime::padr("A B", 14), kEnd, "c", runtime::padr("A BC", 14)},
          Case{runtime::padr("AB", 14), 14, "C", runtime::padr("AB", 14)},
          Case{"ABCDEFGHIJKLMN", 7, "Z", "ABCDEFGHIJKLMN"}, Case{"", 0, "clave 1", "CLAVE 1"}}) {
        owner.lines = test::lineList({reportLine(7, 1, 0, kCalculated, "Total", c.stored)});
        auto e = open(1, kCalculated);
        auto* key = e->control<QLineEdit>("XCLAVE");
        key->setFocus();
        if (c.caret == kEnd)
            QTest::keyClick(key, Qt::Key_End);
        else
            key->setCursorPosition(c.caret);
        QTest::keyClicks(key, QString::fromLatin1(c.typed));
        EXPECT_EQ(shown(key->text()), c.wanted) << c.stored << "+" << c.typed;
        e->COMANDO(ui::Cmd::Accept);
        EXPECT_EQ(owner.lines[0].line.CLAVE, c.wanted) << c.stored << "+" << c.typed;
    }
}

TEST_F(LineEditor, ReadOnlyReportAndGroupTotalsStoreWhatTheyMay) {
    owner.lines = test::lineList({reportLine(7, 1, 0, kGroup, "Activo")});
    owner.readOnly = true;
    {
        // The inner block ends this editor before the read-only flag is cleared for the next one.
        auto e = open(1, kGroup);
        EXPECT_EQ(shown(e->windowTitle()), "Grupo            NO SE GUARDAN LOS CAMBIOS");
        EXPECT_TRUE(e->control("LV")->isHidden());
        e->control<QLineEdit>("XTEXTO")->setText(QStringLiteral("Cambiado"));
        e->COMANDO(ui::Cmd::Accept);
        // GR_CONDATOS tells whether a line was stored: true after an accepted edit, false here
        // although Accept was given.
        EXPECT_FALSE(core::GR_CONDATOS());
        EXPECT_EQ(owner.lines[0].line.TEXTO, "Activo");
    }
    owner.readOnly = false;
    auto total = open(0, kGroupTotal);
    EXPECT_EQ(shown(total->windowTitle()), "Total grupo");
    for (const char* hidden : {"XSUMAR", "XCLAVE", "GB146", "TIPOSASIENTOS"})
        EXPECT_TRUE(total->control(hidden)->isHidden()) << hidden;
    EXPECT_TRUE(total->control<QCheckBox>("XSUMAR")->isChecked());
    total->COMANDO(ui::Cmd::Accept);
    ASSERT_EQ(owner.lines.size(), 2u);
    // The hidden box is checked, yet SUMAR is stored as false: for a group total the kind decides,
    // not the widget.
    EXPECT_FALSE(owner.lines[1].line.SUMAR);
    EXPECT_EQ(owner.lines[1].line.DATOS, "");
}

}  // namespace
}  // namespace vyr::reports
