/*
 * Runs the line tree window against a small table of report lines and checks the tree, the line
 * list and the table after commands, drags and dialogs. The window loads one report's lines into
 * ALISTA and hangs them under a root named INFORME, as items named "I" plus their one-based list
 * position. Moves change the tree first; Accept renumbers the list in tree order, checks the keys
 * and then writes the table, which rows() reads back. Answers to a dialog are queued before the
 * command that opens it, because that command blocks until the dialog ends.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QTreeWidget>
#include <fstream>
#include <memory>
#include <sstream>

#include "../report_line_fixture.h"
#include "core/globals.h"
#include "core/shell_open.h"
#include "data/fcuentas.h"
#include "data/servidores.h"
#include "data/table_numbers.h"
#include "line_window_driver.h"
#include "platform/paths.h"
#include "reports/windows/vapuntes.h"
#include "reports/windows/vtipos.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "support/scratch_tmp.h"
#include "support/windows/artifacts.h"
#include "support/windows/qt_application.h"
#include "ui/windows/browse_tree.h"
#include "ui/windows/framework.h"
#include "ui/windows/jdlv.h"
#include "ui/windows/jgride.h"
#include "ui/windows/jtoolbar.h"

namespace vyr::reports {
namespace {

using runtime::w1252;
using test::answerInput;
using test::operation;
using test::pickPopup;
using test::reportLine;
using test::shown;
using What = vyr::test::ScriptedUserInterface::What;

// The tree under an item as text: "text(child,child)".
std::string shape(const QTreeWidgetItem* item) {
    // A leaf gives its bare text; an item with children adds them in brackets by calling itself,
    // so a group with a nested group reads "Activo(Inmovilizado(Terrenos),Circulante)". One string
    // comparison then checks texts, order and nesting together.
    std::string text = shown(item->text(0));
    if (item->childCount() == 0) return text;
    text += "(";
    for (int i = 0; i < item->childCount(); ++i) text += (i ? "," : "") + shape(item->child(i));
    return text + ")";
}

// Fixture with a company whose table holds two reports. It replaces two globals, the account width
// and the desktop opener, and its destructor puts both back.
class LineTreeWindow : public ::testing::Test, public test::ReportLinesCompany {
protected:
    LineTreeWindow() {
        vyr::test::ensureQtApplication();
        vyr::test::useScratchTmp();
        core::NDIGITOSCUENTA = 7;
        // Takes the place of the desktop's opener: targets are noted in opened and reported as
        // handled, so no browser starts and page() can read what would have been shown.
        previousOpener = core::installDesktopOpener([this](const std::string& target) {
            opened.push_back(target);
            return true;
        });
        // Report 7: a group with a nested group, a keyed list, a total and
        // a calculated line; a line of report 8 among its records.
        store({reportLine(7, 1, 0, kGroup, "Activo"), reportLine(7, 2, 1, kGroup, "Inmovilizado"),
               reportLine(7, 3, 2, kAccountList, "Terrenos", {}, {operation(1, 1, "220")}),
               reportLine(7, 4, 1, kAccountList, "Circulante", "CIRC", {operation(1, 3, "43")}),
               reportLine(8, 1, 0, kGroup, "Ajeno"),
               reportLine(7, 5, 0, kGroupTotal, "Total activo"),
               reportLine(7, 6, 0, kCalculated, "Ratio de ventas", {}, {operation(1, 7, "CIRC")})});
    }
    ~LineTreeWindow() override {
        // The installed opener holds a pointer to this fixture, so it must be taken out before the
        // fixture is gone.
        core::installDesktopOpener(previousOpener);
        core::NDIGITOSCUENTA = savedDigits;
    }

    // The name is passed with trailing blanks on purpose; the title and the root have to show
    // "Balance" without them.
    std::unique_ptr<VAPUNTES> open(bool readOnly = false) {
        auto w = std::make_unique<VAPUNTES>(nullptr);
        w->SETUP(7, "Balance  ", readOnly);
        w->show();
        return w;
    }
    std::string tree(VAPUNTES& w) { return shape(w.OARBOL()->topLevelItem(0)); }
    // A failed ASSERT leaves this helper, not the test that called it, which goes on with the
    // selection it had.
    void select(VAPUNTES& w, const std::string& name) {
        QTreeWidgetItem* i = w.item(name);
        ASSERT_NE(i, nullptr) << name;
        w.OARBOL()->setCurrentItem(i);
    }
    // Drags item `from` onto item `to` with the mouse.
    void drag(VAPUNTES& w, const std::string& from, const std::string& to) {
        // A scroll area takes its mouse events through the viewport, so they are sent there, in
        // viewport coordinates. Both items must be showing, because an item inside a closed group
        // has no rectangle; the test that drags expands the tree first.
        QWidget* viewport = w.OARBOL()->viewport();
        const QPoint start = w.OARBOL()->visualItemRect(w.item(from)).center();
        const QPoint end = w.OARBOL()->visualItemRect(w.item(to)).center();
        auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button,
                        Qt::MouseButtons buttons) {
            QMouseEvent e(type, at, viewport->mapToGlobal(at), button, buttons, Qt::NoModifier);
            QCoreApplication::sendEvent(viewport, &e);
        };
        send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        // A first move of 20 pixels gets the drag going before the pointer reaches its target;
        // LARRASTRANDO confirms it started.
        send(QEvent::MouseMove, start + QPoint(0, 20), Qt::NoButton, Qt::LeftButton);
        EXPECT_TRUE(w.LARRASTRANDO());
        send(QEvent::MouseMove, end, Qt::NoButton, Qt::LeftButton);
        // On a release, the button goes in the first argument and no longer counts among those
        // held down.
        send(QEvent::MouseButtonRelease, end, Qt::LeftButton, Qt::NoButton);
        EXPECT_FALSE(w.LARRASTRANDO());
    }
    // The next kind chooser picks `button`, then `then` runs on the dialog
    // that follows it, if any.
    void chooseKind(const char* button, std::function<void(QWidget*)> then = {}) {
        // Runs after chooseKind has returned, so the callback keeps its own copy of `then`. The
        // follow-up is queued before the click, because the click can end the chooser and bring up
        // the next dialog at once. The chooser is passed along as it is still the dialog on screen
        // at that moment.
        vyr::test::whenModalShows([this, button, then](QWidget* chooser) {
            ASSERT_NE(dynamic_cast<VTIPOS*>(chooser), nullptr);
            if (then) vyr::test::whenModalShows(then, 5000, chooser);
            vyr::test::clickButton(chooser, QString::fromLatin1(button));
        });
    }
    // The line editor that opens gets the text and is accepted.
    static std::function<void(QWidget*)> editLine(const std::string& text,
                                                  std::function<void(VUNAPUNTE&)> more = {}) {
        // Text and callback are captured by value, since the editor opens long after this call.
        // `more` runs before Accept, so operations added there are part of the stored line.
        return [text, more](QWidget* w) {
            auto* editor = dynamic_cast<VUNAPUNTE*>(w);
            ASSERT_NE(editor, nullptr) << w->metaObject()->className();
            editor->control<QLineEdit>("XTEXTO")->setText(platform::toQString(text));
            if (more) more(*editor);
            editor->COMANDO(ui::Cmd::Accept);
        };
    }
    // Reads the k-th target the opener was given, counted from 0. Asking for one that was never
    // opened throws from at(); a target that is no local path gives an empty name and a failed
    // expectation.
    std::string page(std::size_t k) {
        std::ifstream in(platform::localPath(opened.at(k)).value_or(""), std::ios::binary);
        EXPECT_TRUE(in) << opened.at(k);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }

    core::DesktopOpener previousOpener;
    std::vector<std::string> opened;
    // Initialised before the constructor's body sets the global to 7, so it holds the earlier
    // width.
    const std::int16_t savedDigits = core::NDIGITOSCUENTA;
};

TEST_F(LineTreeWindow, ShowsTheNestedReportWithItsToolsAndMenus) {
    auto w = open();
    EXPECT_EQ(shown(w->windowTitle()), "7. Balance");
    EXPECT_EQ(tree(*w),
              "Balance(Activo(Inmovilizado(Terrenos),Circulante),Total activo,Ratio de ventas)");
    EXPECT_EQ(ui::itemName(w->OARBOL()->topLevelItem(0)), "INFORME");
    EXPECT_EQ(ui::itemName(w->item("I3")->parent()), "I2");
    EXPECT_EQ(w->ELPADREDE(4), 1u);
    EXPECT_EQ(w->ELPADREDE(1), 0u);
    // Record numbers in the table, not line numbers: record 5 belongs to report 8 and is skipped.
    EXPECT_EQ(w->ARECNOS(), (std::vector<std::uint32_t>{1, 2, 3, 4, 6, 7}));
    // The root shows one level.
    EXPECT_TRUE(w->OARBOL()->topLevelItem(0)->isExpanded());
    EXPECT_FALSE(w->item("I1")->isExpanded());
    EXPECT_EQ(w->toolbar()->itemCommands(),
              (std::vector<int>{0, 5, 0, 6, 0, 7, 0, 100, 0, 8, 0, 9, 0, 102, 0, 103, 0, 101, 0}));
    EXPECT_EQ(w->CAYUDA(), "ContaInformesApuntes");
    EXPECT_EQ(w->NMOVER(), TreeCmd::MoveBelow);
    EXPECT_TRUE(w->menu()->commandAction(TreeCmd::MoveBelow)->isChecked());

    // The move modes exclude one another: choosing MoveLast takes the check mark from MoveBelow.
    w->MENUCOMMAND(TreeCmd::MoveLast);
    EXPECT_EQ(w->NMOVER(), TreeCmd::MoveLast);
    EXPECT_TRUE(w->menu()->commandAction(TreeCmd::MoveLast)->isChecked());
    EXPECT_FALSE(w->menu()->commandAction(TreeCmd::MoveBelow)->isChecked());
    w->MENUCOMMAND(TreeCmd::ExpandAll);
    EXPECT_TRUE(w->item("I2")->isExpanded());
    vyr::test::grabToArtifact(w.get(), QStringLiteral("report-line-tree"));
    select(*w, "I1");
    // Collapsing a group closes the groups inside it as well. That is why I2 is still closed when
    // ExpandOneLevel opens I1 again.
    w->MENUCOMMAND(TreeCmd::CollapseGroup);
    EXPECT_FALSE(w->item("I1")->isExpanded());
    EXPECT_FALSE(w->item("I2")->isExpanded());
    w->MENUCOMMAND(TreeCmd::ExpandOneLevel);
    EXPECT_TRUE(w->item("I1")->isExpanded());
    EXPECT_FALSE(w->item("I2")->isExpanded());

    // The "Otros" menu of an editable window.
    QStringList items;
    // Choice 0 closes the menu without running anything, so it can be listed without effect; the
    // empty strings are its separators.
    pickPopup(0, &items);
    w->COMANDO(101);
    EXPECT_EQ(items, (QStringList{QStringLiteral("Cambios Globales"), QString(),
                                  QStringLiteral("Mostrar claves"), QString(),
                                  QStringLiteral("Visualizar el informe en el navegador")}));
    EXPECT_FALSE(w->LCAMBIADO());
}

// The window reads the lines and leaves their table closed in the
// registry; its save opens it again.
TEST_F(LineTreeWindow, LoadingLeavesTheLineTableClosed) {
    data::SERVIDORES& registry = *data::OSERVIDORES();
    registry.DBFCIERRA(data::kApuntesInformes);  // as the lines' save leaves it
    // The table is asked for again after being closed, so the closed state found at the end is the
    // window's own doing.
    ASSERT_TRUE(registry.N(data::kApuntesInformes));
    auto w = open();
    EXPECT_EQ(w->ALISTA().size(), 6u);
    EXPECT_FALSE(registry.SIABIERTO(data::kApuntesInformes));
}

// Of the framework's hot keys only help acts in the window: Alt+1, Alt+2,
// Alt+3 and Alt+9 open nothing.
TEST_F(LineTreeWindow, UtilityKeysDoNothing) {
    auto w = open();
    test::UtilitiesCounted utilities;
    w->activateWindow();
    w->OARBOL()->setFocus();
    for (Qt::Key key : {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_9}) {
        QTest::keyClick(w->OARBOL(), key, Qt::AltModifier);
        QCoreApplication::processEvents();
    }
    // The same commands are also given directly, so the window has to ignore them on both ways in:
    // as keys and as commands.
    for (int command :
         {ui::Cmd::Calculator, ui::Cmd::Reminders, ui::Cmd::NetworkUsers, ui::Cmd::Relaunch})
        w->COMANDO(command);
    EXPECT_EQ(utilities.opened(), 0);
}

TEST_F(LineTreeWindow, AddsEveryKindOfLineAndSavesThemInTreeOrder) {
    auto w = open();
    // A group under Activo, a list under it and a total beside the list.
    select(*w, "I1");
    // Command 100 puts the new line under the selected item, while New puts it beside. The added
    // item becomes current, which the next two additions rely on: the list goes under I7, and the
    // total beside that list is therefore under I7 as well.
    chooseKind("GRUPO", editLine("Existencias"));
    w->COMANDO(100);
    ASSERT_NE(w->item("I7"), nullptr);
    EXPECT_EQ(w->OARBOL()->currentItem(), w->item("I7"));
    chooseKind("LISTA", editLine(w1252("Mercaderías"), [](VUNAPUNTE& e) {
                   pickPopup(1, nullptr, [] { pickPopup(3); });
                   // The editor is passed along because it is already the open dialog when the
                   // input appears over it.
                   answerInput("300", &e);
                   e.MAS();
               }));
    w->COMANDO(100);
    chooseKind("TOTALGRUPO", editLine("Total existencias"));
    w->COMANDO(ui::Cmd::New);
    EXPECT_EQ(ui::itemName(w->item("I9")->parent()), "I7");

    // Control lines beside the report's lines, from the root.
    select(*w, "INFORME");
    pickPopup(1);
    chooseKind("XCONTROL");
    w->COMANDO(ui::Cmd::New);
    // A separator asks twice: item 2 of the control list, then its style. The second answer, 2, is
    // checked as LINEA_SEP below.
    pickPopup(2, nullptr, [] { pickPopup(2); });
    chooseKind("XCONTROL");
    w->COMANDO(ui::Cmd::New);
    pickPopup(3);
    chooseKind("XCONTROL", test::inputAction("Resultados"));
    w->COMANDO(ui::Cmd::New);
    // A calculated line: its first operation asks no operation.
    chooseKind("LINEA", editLine("Margen", [](VUNAPUNTE& e) {
                   pickPopup(7);
                   answerInput("CIRC", &e);
                   e.MAS();
               }));
    w->COMANDO(ui::Cmd::New);
    // A calculated line takes no lines under it; nothing is asked.
    select(*w, "I6");
    w->COMANDO(100);
    EXPECT_EQ(company.ui.texts(What::Message),
              (std::vector<std::string>{"Este apunte no admite Subapartados"}));
    // Six lines loaded and seven added; the refused one left nothing behind. Index 10 is the
    // separator, the eleventh line.
    EXPECT_EQ(w->ALISTA().size(), 13u);
    EXPECT_EQ(w->ALISTA()[10].line.LINEA_SEP, 2);
    EXPECT_TRUE(w->LCAMBIADO());

    w->COMANDO(ui::Cmd::Accept);
    EXPECT_FALSE(w->isVisible());
    const std::string rule(18, '-');
    // The parts are report, line, parent, kind and text. Existencias was added seventh but comes
    // fifth in the tree, so it is saved as 5 and its two lines get parent 5, while Total activo
    // goes from 5 to 8. The line of report 8 keeps its place and its number.
    EXPECT_EQ(rows(), (std::vector<std::string>{
                          "7|1|0|2|Activo",
                          "7|2|1|2|Inmovilizado",
                          "7|3|2|3|Terrenos",
                          "7|4|1|3|Circulante",
                          "8|1|0|2|Ajeno",
                          "7|5|1|2|Existencias",
                          "7|6|5|3|Mercaderías",
                          "7|7|5|8|Total existencias",
                          "7|8|0|8|Total activo",
                          "7|9|0|4|Ratio de ventas",
                          "7|10|0|6|SALTO DE PAGINA",
                          "7|11|0|5|SEPARACION: " + rule + rule + rule + rule,
                          "7|12|0|7|NUEVA CABECERA: Resultados",
                          "7|13|0|4|Margen",
                      }));
    // Read back from the table, so these indexes follow the new numbers: 5 is Mercaderías and 12
    // is Margen. The balance is stored with column 1, the key operation with column 0.
    const LineList saved = loadLineList(table(), 7).lines;
    EXPECT_EQ(saved[5].line.DATOS, "0 1 3 300           1 ");
    EXPECT_EQ(saved[12].line.DATOS, "0 1 7 CIRC          0 ");
    EXPECT_EQ(saved[9].line.PORC, " ");

    // Opened again, the tree is the one saved; editing a header offers its
    // text again, a page break has nothing to edit.
    auto again = open();
    EXPECT_EQ(tree(*again),
              "Balance(Activo(Inmovilizado(Terrenos),Circulante,Existencias(" +
                  w1252("Mercaderías") +
                  ",Total existencias)),Total activo,Ratio de ventas,SALTO DE PAGINA,SEPARACION: " +
                  rule + rule + rule + rule + ",NUEVA CABECERA: Resultados,Margen)");
    select(*again, "I12");
    vyr::test::whenModalShows([](QWidget* d) {
        auto* input = qobject_cast<ui::VJLEE*>(d);
        ASSERT_NE(input, nullptr);
        // The input offers the header's own text, without the "NUEVA CABECERA: " that the tree
        // puts before it.
        EXPECT_EQ(std::string(runtime::rtrim(input->field()->TEXTVALUE())), "Resultados");
        input->reject();
    });
    again->EDITAR();
    select(*again, "I10");
    // No answer is queued for the page break: the call has to return without opening a dialog.
    again->EDITAR();
}

TEST_F(LineTreeWindow, MovesLinesByTheirModesAndSavesThroughTheClosingQuestion) {
    auto w = open();
    // Needed before the drags, which find their items by their place on screen.
    w->MENUCOMMAND(TreeCmd::ExpandAll);
    // Onto a calculated line "al final" is refused; "debajo" places the line
    // after it under the same parent.
    w->MENUCOMMAND(TreeCmd::MoveLast);
    drag(*w, "I4", "I6");
    w->MENUCOMMAND(TreeCmd::MoveBelow);
    drag(*w, "I4", "I6");
    // A group cannot go under its own lines; a line dropped on itself stays.
    drag(*w, "I1", "I3");
    drag(*w, "I5", "I5");
    EXPECT_EQ(
        company.ui.texts(What::Message),
        (std::vector<std::string>{w1252("Sólamente se pude mover a un elemento que sea GRUPO"),
                                  "No es posible hacer este movimiento"}));
    // "First" puts the ratio inside I2, ahead of Terrenos; "above" then puts the total before I1
    // on the same level.
    w->MENUCOMMAND(TreeCmd::MoveFirst);
    drag(*w, "I6", "I2");
    w->MENUCOMMAND(TreeCmd::MoveAbove);
    drag(*w, "I5", "I1");
    EXPECT_EQ(tree(*w),
              "Balance(Total activo,Activo(Inmovilizado(Ratio de ventas,Terrenos)),Circulante)");
    // The list follows the tree only when renumbered.
    EXPECT_EQ(w->ALISTA()[3].line.PADRE, 1);

    company.ui.answerYes();
    select(*w, "I3");
    w->COMANDO(ui::Cmd::Delete);
    EXPECT_EQ(company.ui.events().back().text, w1252("¿ Borramos : Terrenos ?"));
    // With Terrenos gone, the selection moves to the line that stood before it in the same group.
    EXPECT_EQ(w->OARBOL()->currentItem(), w->item("I6"));
    // A copy of a moved line goes under its new parent.
    select(*w, "I4");
    w->COMANDO(103);
    // The parent comes from the tree, not from the list's outdated PADRE. The deleted line keeps
    // its list entry, so the copy is the seventh, I7.
    EXPECT_EQ(ui::itemName(w->item("I7")->parent()), "INFORME");
    EXPECT_EQ(runtime::rtrim(w->ALISTA()[6].line.CLAVE), "CIRC");

    company.ui.answerYes();
    w->COMANDO(ui::Cmd::Cancel);
    EXPECT_EQ(company.ui.events().back().text, w1252("¿ Grabamos los cambios ?"));
    EXPECT_FALSE(w->isVisible());
    // The saved numbers follow the tree: Activo is now 2, so Inmovilizado has parent 2 and the
    // ratio inside it parent 3. Both lists sit at the root, and the deleted Terrenos is gone.
    EXPECT_EQ(rows(), (std::vector<std::string>{"7|1|0|8|Total activo", "7|2|0|2|Activo",
                                                "7|3|2|2|Inmovilizado", "7|4|3|4|Ratio de ventas",
                                                "8|1|0|2|Ajeno", "7|5|0|3|Circulante",
                                                "7|6|0|3|Circulante"}));
}

TEST_F(LineTreeWindow, KeyChecksStopAcceptAndOpenTheReferringLine) {
    auto w = open();
    // A copy of the keyed list repeats its key.
    select(*w, "I4");
    w->COMANDO(103);
    w->COMANDO(ui::Cmd::Accept);
    ASSERT_EQ(company.ui.texts(What::Message).size(), 1u);
    EXPECT_EQ(company.ui.texts(What::Message)[0],
              w1252("La clave CIRC está repetida en los siguientes apuntes:") +
                  "\n      Circulante\n      Circulante");
    EXPECT_TRUE(w->isVisible());

    // Deleting the copy and the keyed line leaves the ratio's key missing:
    // its editor opens.
    company.ui.answerYes().answerYes();
    // The refused accept had already renumbered the lines in tree order. The copy next to I4 is
    // therefore I5 now, not I7, and the ratio has moved on to I7.
    select(*w, "I5");
    w->BORRAR();
    select(*w, "I4");
    w->BORRAR();
    vyr::test::whenModalShows([](QWidget* d) {
        auto* editor = dynamic_cast<VUNAPUNTE*>(d);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(shown(editor->control<QLineEdit>("XTEXTO")->text()), "Ratio de ventas");
        editor->COMANDO(ui::Cmd::Cancel);
    });
    w->COMANDO(ui::Cmd::Accept);
    EXPECT_EQ(company.ui.texts(What::Message).back(),
              "En el apunte Ratio de ventas se utiliza la clave CIRC que no existe.");
    EXPECT_TRUE(w->isVisible());
    // The second accept renumbered again: with two lines deleted, the ratio went from 7 to 5. It
    // is left selected so the user can see which line uses the key.
    EXPECT_EQ(ui::itemName(w->OARBOL()->currentItem()), "I5");
    EXPECT_EQ(rows()[3], "7|4|1|3|Circulante");
    // Closing without saving leaves the table as it was.
    company.ui.answerNo();
    w->COMANDO(ui::Cmd::Cancel);
    EXPECT_EQ(rows()[3], "7|4|1|3|Circulante");
}

TEST_F(LineTreeWindow, ReadOnlyWindowShowsAndNeverWrites) {
    const std::vector<std::string> before = rows();
    auto w = open(true);
    EXPECT_EQ(shown(w->windowTitle()), "7. Balance [NO MODIFICABLE]");
    // Against an editable window, commands 6, 7, 100, 9 and 103 are missing from the toolbar.
    EXPECT_EQ(w->toolbar()->itemCommands(), (std::vector<int>{0, 5, 0, 8, 0, 102, 0, 101, 0}));
    EXPECT_EQ(w->AOTROS().size(), 1u);
    // The move is made by a direct call, so there is a pending change that Accept must then leave
    // unwritten.
    w->TRANSFERITEM(w->item("I6"), "I1", "FIRST");
    EXPECT_TRUE(w->LCAMBIADO());
    w->COMANDO(ui::Cmd::Accept);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(rows(), before);

    // Closing with changes asks nothing; every "Otros" choice shows the keys.
    auto other = open(true);
    other->TRANSFERITEM(other->item("I6"), "I1", "FIRST");
    // In an editable window choice 1 changes margins; here it writes the page of keys and opens
    // it.
    other->OTROS(1);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NE(page(0).find("<li>CIRC : Circulante</li>"), std::string::npos);
    other->close();
    EXPECT_FALSE(other->isVisible());
    EXPECT_EQ(rows(), before);
}

TEST_F(LineTreeWindow, GlobalChangesSearchesAndBrowserViews) {
    auto w = open();
    // Margins from level 1: first 2, 3 more per level.
    test::answerModals({test::inputAction("1"), test::inputAction("2"), test::inputAction("3")});
    w->OTROS(1);
    std::vector<int> margins;
    for (const LineRecord& r : w->ALISTA()) margins.push_back(r.line.MARGEN_TXT);
    // Level 0 keeps its margin of 0. I2 and I4, at level 1, get 2; I3, at level 2, gets 2 + 3 = 5.
    EXPECT_EQ(margins, (std::vector<int>{0, 2, 5, 2, 0, 0}));
    w->OTROS(3);
    EXPECT_EQ(w->ALISTA()[0].line.CONDICION, 2);
    answerInput("{%c} %T");
    w->OTROS(5);
    // The typed "{%c} %T" is added to the line's text with one pair of braces around the whole of
    // it.
    EXPECT_EQ(shown(w->item("I3")->text(0)), "Terrenos {%c %T}");
    EXPECT_FALSE(w->LCAMBIADO());

    // A text search with one match edits that line once.
    pickPopup(1);
    test::answerModals({test::inputAction("ventas"), [](QWidget* d) {
                            auto* editor = dynamic_cast<VUNAPUNTE*>(d);
                            ASSERT_NE(editor, nullptr);
                            editor->COMANDO(ui::Cmd::Cancel);
                        }});
    w->BUSCAR(3);
    EXPECT_EQ(ui::itemName(w->OARBOL()->currentItem()), "I6");
    answerInput("57");
    w->BUSCAR(1);
    EXPECT_EQ(company.ui.texts(What::Message).back(), "No hay ninguna referencia a : 57");

    // The browser views leave out a line deleted from the tree.
    company.ui.answerYes();
    select(*w, "I3");
    w->BORRAR();
    // Choice 7 opens the whole report and choice 6 its keys, so they are pages 0 and 1 in that
    // order.
    w->OTROS(7);
    w->OTROS(6);
    ASSERT_EQ(opened.size(), 2u);
    const std::string all = page(0);
    EXPECT_NE(all.find("<li>[CL CIRC] Circulante {%c %T}</li>"), std::string::npos);
    EXPECT_NE(all.find("<b>Inmovilizado</b>"), std::string::npos);
    EXPECT_EQ(all.find("Terrenos"), std::string::npos);
    EXPECT_NE(page(1).find("Claves del informe"), std::string::npos);
}

// The "Buscar" button of an account input opens the chart on its first
// account, whatever the field holds: in the tree editor's account search
// (typed "57") and in the line editor's content dialog (the operand's "43").
// The chosen code goes into the field.
TEST_F(LineTreeWindow, AccountInputsSearchTheChartFromItsFirstAccount) {
    // Seven digits, as the fixture sets. The lowest code matches neither "57" nor "43", so a
    // search that started from the field's content would begin on another account and be noticed.
    for (const char* code : {"1000000", "4300001", "5720000"})
        company.addAccount(code, std::string("T") + code);
    auto w = open();
    ASSERT_EQ(runtime::rtrim(w->ALISTA()[3].line.TEXTO), "Circulante");
    // Declared after w and so destroyed before it, which matters because the editor is built on
    // that window.
    VUNAPUNTE editor(w.get());
    editor.ui::JDDW::SETUP(150, std::nullopt, std::nullopt, VUNAPUNTE::helpTopic(kAccountList));
    editor.SETUP2(4, kAccountList);
    editor.show();

    struct Case {
        const char* where;
        std::string typed;  // nothing typed over the initial text when empty
        std::string initial;
        std::function<void()> ask;
    };
    const Case cases[] = {
        {"tree editor", "57", "", [&w] { w->BUSCAR(1); }},
        {"line editor", "", "43", [&editor] { editor.CAMBIAR(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // Starts with a text that is no account, so the failure is plain if the chart never opens.
        // The callbacks share both strings by pointer.
        auto startedOn = std::make_shared<std::string>("(not shown)");
        auto field = std::make_shared<std::string>();
        vyr::test::whenModalShows([&c, startedOn, field](QWidget* shownInput) {
            auto* input = qobject_cast<ui::VJLEE*>(shownInput);
            ASSERT_NE(input, nullptr) << shownInput->metaObject()->className();
            EXPECT_EQ(runtime::alltrim(input->field()->TEXTVALUE()), c.initial);
            if (!c.typed.empty()) input->field()->TEXTVALUE(c.typed);
            // Queued before the button is triggered below, since the trigger blocks until the
            // chart is closed.
            vyr::test::whenModalShows(
                [startedOn](QWidget* list) {
                    // The chart table's current record at the moment the list appears is the
                    // account the list opened on; Return then chooses it.
                    auto* chart = data::OSERVIDORES()->N<data::FCUENTAS>(data::kCuentas);
                    *startedOn = std::string(runtime::rtrim(chart->CUENTA()));
                    auto* chooser = dynamic_cast<ui::JDLV*>(list);
                    ASSERT_NE(chooser, nullptr) << list->metaObject()->className();
                    QTest::keyClick(chooser->grid(), Qt::Key_Return);
                },
                5000, input);
            input->toolbar()->commandAction(3)->trigger();
            *field = std::string(runtime::alltrim(input->field()->TEXTVALUE()));
            // The code has been read from the field by now. Rejecting the input keeps the search
            // and the content change from going on with it.
            input->reject();
        });
        c.ask();
        EXPECT_EQ(*startedOn, "1000000");
        EXPECT_EQ(*field, "1000000");
        EXPECT_FALSE(core::GR_CONDATOS()) << "the result array is cleared";
    }
    EXPECT_EQ(runtime::rtrim(editor.operations()[0].content), "43")
        << "a cancelled change keeps the content";
}

TEST_F(LineTreeWindow, AnEmptyReportShowsItsRootAndSavesNothing) {
    const std::vector<std::string> before = rows();
    VAPUNTES w(nullptr);
    w.SETUP(12, "Vacio", false);
    w.show();
    EXPECT_EQ(tree(w), "Vacio");
    w.COMANDO(ui::Cmd::Accept);
    // Accept hides the window without destroying it, so a window held by the test can still be
    // asked.
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(rows(), before);

    // Its first line goes under the root; collapsing all selects the root.
    VAPUNTES other(nullptr);
    other.SETUP(12, "Vacio", false);
    other.show();
    pickPopup(1);
    chooseKind("XCONTROL");
    // Unlike a calculated line, the root takes lines under it. The new line gets its report
    // number, 12, from SETUP, as there is no other line to take it from.
    other.COMANDO(100);
    EXPECT_EQ(tree(other), "Vacio(SALTO DE PAGINA)");
    EXPECT_EQ(other.ALISTA()[0].line.INFORME, 12);
    other.MENUCOMMAND(TreeCmd::CollapseAll);
    EXPECT_EQ(ui::itemName(other.OARBOL()->currentItem()), "INFORME");
    EXPECT_FALSE(other.OARBOL()->topLevelItem(0)->isExpanded());
}

TEST_F(LineTreeWindow, TheReportEditorsEntryShowsItModally) {
    vyr::test::whenModalShows([](QWidget* d) {
        auto* w = dynamic_cast<VAPUNTES*>(d);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(shown(w->windowTitle()), "7. Balance");
        EXPECT_TRUE(w->isModal());
        w->COMANDO(ui::Cmd::Cancel);
    });
    // Blocks until the window closes, so the checks are queued above and run while it is open.
    // Cancel without changes asks nothing, which leaves the list of events empty.
    EDITAAPUNTES(nullptr, 7, "Balance", false);
    EXPECT_TRUE(company.ui.events().empty());
}

}  // namespace
}  // namespace vyr::reports
