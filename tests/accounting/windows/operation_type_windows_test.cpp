/*
 * Tests the windows for operation types: the list of one kind, the same list used as a chooser,
 * and the editor of a single type. The fixture stores four types of the kinds E, R and C, and the
 * windows work on that same table, so its cursor, order and scope are shared between test and
 * window. The chooser hands its result over through the global GR_DATOS, whereas the editor
 * reports the new record in NUEVORECNO.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include "accounting/inter_company_transfer.h"
#include "accounting/windows/slecuenta.h"
#include "accounting/windows/veoperaciones.h"
#include "accounting/windows/voperaciones.h"
#include "accounting_company.h"
#include "core/globals.h"
#include "data/foperaciones.h"
#include "data/table_numbers.h"
#include "platform/system_text.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/windows/keldorsle.h"

namespace vyr::accounting {
namespace {

using runtime::Symbol;
using What = test::ScriptedUserInterface::What;

class OperationTypeWindows : public ::testing::Test {
protected:
    OperationTypeWindows() {
        company.addAccount("7000", "VENTAS DE MERCADERIAS");
        company.addAccount("6000", "COMPRAS");
        // The order of these calls gives the record numbers used further down: 1 and 2 for E, 3
        // for R and 4 for C. E and R each have a default, which lets a test see that the flag is
        // kept per kind.
        add("E", 1, "VENTAS NACIONALES", true);
        add("E", 2, "EXPORTACION");
        add("R", 1, "COMPRAS", true);
        add("C", 1, "CLIENTES");
    }
    data::FOPERACIONES& types() {
        return *company.registry.N<data::FOPERACIONES>(data::kTiposOperacion);
    }
    void add(const std::string& kind, int number, const std::string& title,
             bool byDefault = false) {
        data::FOPERACIONES& t = types();
        ASSERT_TRUE(t.APPEND());
        t.TIPO(kind);
        t.NUMERO(number);
        t.TEXTO(title);
        t.CUENTA(kind == "R" ? "6000" : "7000");
        t.PORDEFECTO(byDefault);
    }

    // Declared ahead of company so that the Qt application exists before the company is built.
    const bool application_ = (test::ensureQtApplication(), true);
    test::AccountingCompany company{4};
};

// The maintenance list shows the kind's types in title order with the
// default column, and gives the table back as it found it.
TEST_F(OperationTypeWindows, ListOfAKind) {
    // A known order is set before the list opens, to be found again after the list is destroyed at
    // the end of the block.
    types().SETORDER(1);
    {
        OperationTypesList list(nullptr, "E", true);
        EXPECT_EQ(list.window().caption(), "EDICION DE TIPOS DE FACTURAS EMITIDAS");
        VOPERACIONES& logic = list.logic();
        // By title, EXPORTACION comes before VENTAS NACIONALES although its number is 2; it is not
        // the default, so its column is blank.
        EXPECT_EQ(runtime::rtrim(types().TEXTO()), "EXPORTACION");
        EXPECT_EQ(logic.COLUMNA(Symbol("DEFECTO")).asString(), " ");
        types().SKIP(1);
        EXPECT_EQ(logic.COLUMNA(Symbol("DEFECTO")).asString(), "SI");
        types().SKIP(1);
        EXPECT_TRUE(types().EOF_());  // the "R" and "C" types are out of scope
        types().GOTOP();
        list.window().show();
        EXPECT_TRUE(test::grabToArtifact(&list.window(), QStringLiteral("voperaciones")));
        EXPECT_EQ(VOPERACIONES::FR_().size(), 3u);

        // "Otros" 1: the import from another company of this kind's types.
        std::string title, kind;
        interCompanyTransfer().IMPORTATIPOS = [&](platform::WindowHandle, const std::string& t,
                                                  int table, const std::string& k) {
            EXPECT_EQ(table, 10);
            title = t;
            kind = k;
        };
        logic.OTROS(1);
        // The function refers to title and kind, so it is removed before they go out of scope.
        interCompanyTransfer().IMPORTATIPOS = nullptr;
        EXPECT_EQ(title, "TIPOS DE FACTURAS EMITIDAS");
        EXPECT_EQ(kind, "E");
    }
    EXPECT_EQ(types().INDEXORD(), 1);
    // With the scope gone and order 1 back, the first record is the C type, which the E list could
    // not reach.
    types().GOTOP();
    EXPECT_EQ(types().TIPO(), "C");
}

TEST_F(OperationTypeWindows, ChooserHandsBackTheTypeOrNothing) {
    test::whenModalShows([](QWidget* shown) {
        auto* list = dynamic_cast<ui::JDLV*>(shown);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(platform::fromQString(list->windowTitle()),
                  "ELECCION DE TIPOS DE FACTURAS RECIBIDAS");
        list->logic().COMANDO(ui::Cmd::Accept);
    });
    EDICIONOPERACIONES(nullptr, false, "R", false);
    ASSERT_TRUE(core::GR_CONDATOS());
    const runtime::Array chosen = *core::GR_DATOS.asArray();
    // The array counts from 1: the kind, the number and, in fourth place, the account. COMPRAS is
    // the one R type, so Accept on the first row returns it.
    EXPECT_EQ(chosen.at(1).asString(), "R");
    EXPECT_EQ(chosen.at(2).asNumber(), 1);
    EXPECT_EQ(runtime::rtrim(chosen.at(4).asString()), "6000");

    test::whenModalShows(
        [](QWidget* shown) { dynamic_cast<ui::JDLV*>(shown)->logic().COMANDO(ui::Cmd::Cancel); });
    // GR_DATOS still holds the earlier choice, so this shows that Cancel empties it.
    EDICIONOPERACIONES(nullptr, false, "R", false);
    EXPECT_FALSE(core::GR_CONDATOS());
}

// A new issued-invoice type: the typed account's name replaces the title, and
// saving it as the default takes the flag from the other "E" type.
TEST_F(OperationTypeWindows, EditorSavesANewDefaultType) {
    VEOPERACIONES dialog(nullptr);
    // Record 0 stands for a new type; after saving, NUEVORECNO has its record number, and 0 there
    // means that nothing was stored.
    dialog.DBF2VARIABLES_(0, "E");
    dialog.setWindowTitle(QStringLiteral("Nuevo tipo de factura Emitida"));
    dialog.SETUP(10, std::nullopt, std::nullopt, "TipoEmiEdita");
    dialog.title()->TEXTVALUE(std::string("ALGO"));
    dialog.account()->KELDORSLE::TEXTVALUE(std::string("7000"));
    // The text was set from code, so the change of account is announced by hand; the name of 7000
    // then replaces ALGO.
    dialog.CUENTACAMBIADA("CUENTA", "7000");
    EXPECT_EQ(runtime::rtrim(dialog.title()->TEXTVALUE()), "VENTAS DE MERCADERIAS");
    dialog.byDefault()->setChecked(true);
    dialog.show();
    EXPECT_TRUE(test::grabToArtifact(&dialog, QStringLiteral("veoperaciones")));
    dialog.COMANDO(ui::Cmd::Accept);
    ASSERT_GT(dialog.NUEVORECNO, 0);
    types().GOTO(static_cast<std::uint32_t>(dialog.NUEVORECNO));
    // E already has 1 and 2, so the new type gets 3.
    EXPECT_EQ(types().NUMERO(), 3);
    EXPECT_TRUE(types().PORDEFECTO());
    types().GOTO(1);
    EXPECT_FALSE(types().PORDEFECTO());
    types().GOTO(3);
    EXPECT_TRUE(types().PORDEFECTO());  // the "R" default stays
}

TEST_F(OperationTypeWindows, EditorChecksByKind) {
    {
        VEOPERACIONES dialog(nullptr);
        dialog.DBF2VARIABLES_(0, "C");
        dialog.SETUP(10);
        EXPECT_TRUE(dialog.searchButton()->isHidden());
        EXPECT_FALSE(dialog.account()->SIBUSCAR);
        dialog.title()->TEXTVALUE(std::string("MAYORISTAS"));
        // Kind C does not look its account up: there is no search button, and 4 is accepted
        // although no such account was added.
        dialog.account()->KELDORSLE::TEXTVALUE(std::string("4"));
        dialog.COMANDO(ui::Cmd::Accept);
        EXPECT_GT(dialog.NUEVORECNO, 0);
    }
    VEOPERACIONES dialog(nullptr);
    dialog.DBF2VARIABLES_(0, "R");
    dialog.SETUP(10);
    dialog.title()->TEXTVALUE(std::string("OTRAS"));
    // For kind R the account must exist; 600 is just the start of 6000, so Accept stores nothing
    // and tells the user why.
    dialog.account()->KELDORSLE::TEXTVALUE(std::string("600"));
    company.ui.clear();
    dialog.COMANDO(ui::Cmd::Accept);
    EXPECT_EQ(dialog.NUEVORECNO, 0);
    EXPECT_EQ(company.ui.texts(What::Message),
              (std::vector<std::string>{"Se ha de indicar una cuenta que ya exista"}));
}

// The title the typed account proposes is the text typed over: an account
// left with Enter or Tab fills the title and puts the focus on it with the
// whole name selected, so the first key typed replaces the name.
TEST_F(OperationTypeWindows, TypingOverTheProposedTitleReplacesIt) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Tab}) {
        SCOPED_TRACE(key == Qt::Key_Tab ? "Tab" : "Enter");
        VEOPERACIONES dialog(nullptr);
        dialog.DBF2VARIABLES_(0, "E");
        dialog.SETUP(10);
        // Focus and key strokes depend on the window being active, so the rest makes no sense
        // without it.
        ASSERT_TRUE(test::showActive(dialog));
        ASSERT_EQ(dialog.focusWidget(), dialog.account());
        QTest::keyClicks(dialog.account(), "7000");
        QTest::keyClick(dialog.account(), key);
        ASSERT_EQ(dialog.focusWidget(), dialog.title());
        EXPECT_EQ(dialog.title()->selectedText().trimmed(),
                  QStringLiteral("VENTAS DE MERCADERIAS"));
        // The field turns what is typed into capitals.
        QTest::keyClicks(dialog.title(), "ventas nacionales");
        EXPECT_EQ(runtime::rtrim(dialog.title()->TEXTVALUE()), "VENTAS NACIONALES");
    }
}

}  // namespace
}  // namespace vyr::accounting
