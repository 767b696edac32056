/*
 * Tests the asset book, both as a VLBI built straight over the asset table and as the modal window
 * that EDICIONLBI opens. The book, its list source and the test share one table, so its current
 * record and active order are what the checks read after a call. Modal calls do not return until
 * their window closes, so each test first queues the scripted answers and registers a handler that
 * drives the window. The chosen order passes from one opening to the next through LBI_INDICE.
 */
#include "assets/windows/vlbi.h"

#include <gtest/gtest.h>

#include <memory>

#include "accounting/windows/accounting_date_range.h"
#include "assets/asset_book.h"
#include "assets/asset_fixture.h"
#include "core/clred.h"
#include "core/traduce.h"
#include "platform/system_text.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/desformatea.h"
#include "ui/grid_core.h"
#include "ui/list_source.h"
#include "ui/windows/date_dialogs.h"
#include "ui/windows/jdlv.h"

namespace vyr::assets {
namespace {

using runtime::Symbol;
using What = test::ScriptedUserInterface::What;

class AssetBook : public ::testing::Test {
protected:
    // The two assets are dated against their order of entry: TORNO is record 1 with 2022,
    // FRESADORA record 2 with 2021. A list sorted by date therefore starts at record 2. Each FECHA
    // call writes to the asset just added, so it must come before the next addAsset.
    void SetUp() override {
        // Qt needs its application object before any widget is created.
        test::ensureQtApplication();
        f.addAsset("TORNO", "");
        f.assets().FECHA(runtime::Date::fromYmd(2022, 1, 1));
        f.addAsset("FRESADORA", "");
        f.assets().FECHA(runtime::Date::fromYmd(2021, 1, 1));
        f.assets().GOTOP();
    }
    test::AssetFixture f;
};

TEST_F(AssetBook, HeaderOrderIsKeptForTheNextOpening) {
    data::FLBI& t = f.assets();
    ui::TableListSource source(t);
    VLBI book(source, t);
    // A refused column must leave the saved order at 1.
    book.GRIDCAMBIAORDEN(Symbol("DLV"), Symbol("IMPORTE"));  // not orderable
    EXPECT_EQ(LBI_INDICE(-1), 1);
    book.GRIDCAMBIAORDEN(Symbol("DLV"), Symbol("FECHA"));
    EXPECT_EQ(LBI_INDICE(-1), 2);
    // FRESADORA has the earlier date, so it heads the date order although it was added second.
    EXPECT_EQ(runtime::rtrim(t.NOMBRE()), "FRESADORA");
}

TEST_F(AssetBook, RegistryNumberTypedInTheGrid) {
    data::FLBI& t = f.assets();
    ui::TableListSource source(t);
    VLBI book(source, t);
    t.GOTO(1);
    // The value goes to record 2 while the table stands on record 1. The checks below show that
    // the position is put back, that record 1 stays blank and that 1234 is displayed with a
    // thousands dot.
    book.GRIDPONVALOR(Symbol("DLV"), 2, Symbol("REGISTRO"), runtime::Value(1234.0));
    EXPECT_EQ(t.RECNO(), 1u);
    EXPECT_EQ(book.COLUMNA(Symbol("REGISTRO")).asString(), "");
    t.GOTO(2);
    EXPECT_EQ(book.COLUMNA(Symbol("REGISTRO")).asString(), "1.234");
}

TEST_F(AssetBook, DeletionAsksFirst) {
    data::FLBI& t = f.assets();
    ui::TableListSource source(t);
    VLBI book(source, t);
    t.GOTO(1);
    // Answers are used up in order: the first BORRA is refused and returns false, the second is
    // accepted.
    f.ui.answerNo().answerYes();
    EXPECT_FALSE(book.BORRA().asLogical());
    EXPECT_TRUE(book.BORRA().asLogical());
    EXPECT_EQ(f.ui.texts(What::Ask).front(),
              "TORNO\r\n" + core::TRADUCE_("¿ Borramos este registro ?"));
    // A deleted record keeps its place and reads as "*", so the second asset is still the second
    // row.
    EXPECT_EQ(test::readTableRows(t, "NOMBRE"), (std::vector<std::string>{"*", "FRESADORA"}));
}

// "Amortizar todos": the dangerous-process check, the question, the range
// and the entry date, then every asset's periods inside the range posted.
TEST_F(AssetBook, DepreciatingEveryAsset) {
    data::FLBI& t = f.assets();
    t.GOTO(1);
    // Rows are separated by CRLF and fields by the byte B7. The literals are split because a hex
    // escape swallows every hex digit after it: "\xB7" followed directly by 01 would become one
    // oversized escape. Before X no split is needed.
    t.CUADRO(
        "2021\xB7"
        "01/01/21\xB7"
        "31/12/21\xB7"
        "500.00\xB7X\xB7"
        "0\r\n"
        "2022\xB7"
        "01/01/22\xB7"
        "31/12/22\xB7"
        "500.00\xB7X\xB7"
        "0");
    t.GOTO(2);
    t.CUADRO(
        "2021\xB7"
        "01/07/21\xB7"
        "31/12/21\xB7"
        "250.00\xB7X\xB7"
        "0");
    ui::TableListSource source(t);
    VLBI book(source, t);
    // The dangerous-process check asks an administrator (it asks no question
    // outside a numbered company).
    core::INIRED(core::NetworkSettings{}).USUARIO.LADMINISTRADOR = true;
    // Calls endNetwork on every way out of the test, failed assertions included. The pointer is
    // only a non-null token, since unique_ptr skips its deleter for null; the deleter never uses
    // it.
    const std::unique_ptr<void, void (*)(void*)> network(&f, [](void*) { core::endNetwork(); });
    f.ui.answerYes();
    runtime::Date offered;
    // Registered before AMORTIZATODOS, which blocks while its dialogs are open. The handler for
    // the entry date is in turn registered before the range is accepted. A failed ASSERT_NE leaves
    // only the lambda, not the test.
    test::whenModalShows([&offered](QWidget* shown) {
        auto* range = dynamic_cast<accounting::VDESDEHASTACONTA*>(shown);
        ASSERT_NE(range, nullptr);
        range->desdeField()->TEXTVALUE("01/01/2021");
        range->hastaField()->TEXTVALUE("31/12/2021");
        test::whenModalShows(
            [&offered](QWidget* dateDialog) {
                auto* date = dynamic_cast<ui::VLEEFECHA*>(dateDialog);
                ASSERT_NE(date, nullptr);
                // Read before accepting and without typing anything, so it holds the date the
                // dialog proposed: the end of the range, 31/12/2021.
                offered = ui::textDate(date->field()->TEXTVALUE());
                date->ACEPTAR();
            },
            5000, range);
        range->COMANDO(ui::Cmd::Accept);
    });
    book.AMORTIZATODOS();
    EXPECT_EQ(offered, runtime::Date::fromYmd(2021, 12, 31));
    EXPECT_EQ(test::readTableRows(f.extras(), "NUMERO,CNUMERO,FECHA,TEXTO"),
              (std::vector<std::string>{"1|1|2021-12-31|AMORTIZACION DE TORNO",
                                        "2|2|2021-12-31|AMORTIZACION DE FRESADORA"}));
    t.GOTO(1);
    // Index 1 is TORNO's 2022 period, which lies outside the range and must remain unposted.
    EXPECT_EQ(readSchedule(t.CUADRO(), "6810000")[1].realised, 0);
}

// With no order saved the book opens in the first order, with its help
// topic, its first seven columns and the danger pictures of the commands
// that write.
TEST_F(AssetBook, OpensWithItsColumnsAndMenu) {
    settings::companySettings().ESCRIBIRCOMANDO("LBI_INDICE", "");
    test::whenModalShows([this](QWidget* shown) {
        auto* window = dynamic_cast<ui::JDLV*>(shown);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(f.assets().INDEXORD(), 1);
        EXPECT_EQ(window->logic().CAYUDA(), "LBI");
        ASSERT_NE(window->logic().grid(), nullptr);
        EXPECT_EQ(window->logic().grid()->state().ACOLUMNASGRID.size(), 7u);
        // Closing the window lets EDICIONLBI return; the checks above need it still open.
        window->logic().COMANDO(ui::Cmd::Close);
    });
    EDICIONLBI(nullptr);

    std::vector<std::string> titles;
    std::vector<int> widths;
    std::vector<int> kinds;
    // Twelve columns are defined, although the window opens with seven. The three vectors run in
    // parallel, so one position describes the same column in each.
    const auto columns = VLBI::columns();
    for (const ui::GridDefinition& d : *columns) {
        titles.push_back(d.DLV_CABECERA);
        widths.push_back(d.DLV_LONGITUD);
        kinds.push_back(d.DLV_TIPO);
    }
    // Both dates are shown as date texts.
    EXPECT_EQ(kinds, (std::vector<int>{2, 2, 8, 8, 8, 7, 7, 8, 8, 8, 8, 8}));
    EXPECT_EQ(titles, (std::vector<std::string>{runtime::w1252("*Descripción"), "*Cuenta",
                                                "Importe", "Amortizado", "Pendiente", "*Alta",
                                                "Baja", "Factura", "Proveedor", "Amort. Periodo",
                                                runtime::w1252("Nº Registro"), "Pendiente/VR"}));
    // The account column follows the configured digit count: 7 digits give a width of 11.
    EXPECT_EQ(widths, (std::vector<int>{40, core::NDIGITOSCUENTA + 4, 14, 14, 14, 12, 12, 12, 40,
                                        14, 12, 14}));
    const runtime::Array menu = VLBI::othersMenu();
    ASSERT_EQ(menu.size(), 2u);
    EXPECT_EQ(menu[0].asString(), "?Amortizar todos");
    // The second entry is a submenu, an array whose first element is its title.
    const runtime::Array& transfer = *menu[1].asArray();
    ASSERT_EQ(transfer.size(), 3u);
    EXPECT_EQ(transfer[0].asString(), "%Trasvase entre empresas");
    EXPECT_EQ(transfer[2].asString(), "%?Importar");
}

// The book opens in the order last chosen, on its first asset, and the
// search walks past the current asset.
TEST_F(AssetBook, OpensInTheOrderLastChosen) {
    // A positive argument stores the order, while -1 only reads it back.
    LBI_INDICE(2);
    test::whenModalShows([this](QWidget* shown) {
        auto* window = dynamic_cast<ui::JDLV*>(shown);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(platform::fromQString(window->windowTitle()),
                  core::TRADUCE_("Libro de Bienes de Inversión"));
        EXPECT_EQ(f.assets().INDEXORD(), 2);
        EXPECT_EQ(runtime::rtrim(f.assets().NOMBRE()), "FRESADORA");
        // The cast is unchecked and holds only while the window's logic is a VLBI.
        auto& book = static_cast<VLBI&>(window->logic());
        // The search ignores case and starts after the current asset: from FRESADORA it reaches
        // TORNO, and the repeat finds nothing because it does not wrap round.
        EXPECT_TRUE(book.BUSCA("torno"));
        EXPECT_FALSE(book.BUSCA("torno"));
        window->logic().COMANDO(ui::Cmd::Close);
    });
    EDICIONLBI(nullptr);
}

}  // namespace
}  // namespace vyr::assets
