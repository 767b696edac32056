#include <gtest/gtest.h>

#include <utility>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>

#include "accounting/entry_edit.h"
#include "accounting/entry_services.h"
#include "accounting/entry_template.h"
#include "accounting/entry_template_list.h"
#include "accounting/inter_company_transfer.h"
#include "accounting/journal_print_services.h"
#include "accounting/posting_services.h"
#include "accounting/windows/accounting_date_range.h"
#include "accounting/windows/vanalitica.h"
#include "accounting/windows/vcontabilidad.h"
#include "accounting/windows/vreferencias.h"
#include "accounting_company.h"
#include "bank_rows.h"
#include "common/company_routines.h"
#include "common/windows/lanzamenu.h"
#include "core/clred.h"
#include "core/globals.h"
#include "core/inicio.h"
#include "data/fbancos.h"
#include "data/fdiario.h"
#include "data/ftesoreria.h"
#include "data/fvencimientos.h"
#include "data/table_numbers.h"
#include "info_page_fake.h"
#include "movement_information_fake.h"
#include "platform/fonts.h"
#include "platform/system_text.h"
#include "platform/windows/dialog_template.h"
#include "recording_activities.h"
#include "reference_pop_up.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "support/other_copy_writing.h"
#include "support/windows/artifacts.h"
#include "support/windows/large_notes_editor.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "support/windows/record_vouchers_fake.h"
#include "support/windows/shown_tooltip.h"
#include "treasury/bank_list_operations.h"
#include "treasury/bank_movements.h"
#include "treasury/bank_settlements.h"
#include "treasury/direct_entries.h"
#include "treasury/payment_searches.h"
#include "treasury/treasury_days.h"
#include "treasury/treasury_services.h"
#include "treasury/windows/statement_import_windows.h"
#include "treasury/windows/vemovbancos.h"
#include "treasury/windows/veotromovbancos.h"
#include "treasury/windows/vleeimporte.h"
#include "treasury/windows/vmovbancos.h"
#include "treasury/windows/vpagos.h"
#include "treasury/windows/vplanttesoreria.h"
#include "ui/grid_core.h"
#include "ui/windows/jtoolbar.h"
#include "ui/windows/keldorsle.h"
#include "ui/windows/vordenar.h"

namespace vyr::treasury {
namespace {

using runtime::Symbol;

using vyr::test::day;

class MovementWindows : public ::testing::Test {
protected:
    MovementWindows() {
        installTreasury();
        // Amounts come from the scripted answers unless a test shows the dialog.
        amountDialog() = nullptr;
        settings::companySettings().PTEAPLIC = "5550000";
        settings::programSettings().SITESPLANTINI = false;
        test::addBank(banks(), 1, "CAJA RURAL", "5720001", 100, 0);
        test::addBank(banks(), 2, "BANCO NORTE", "5720002", 0, 0);
    }
    ~MovementWindows() override {
        settings::programSettings().SITESPLANTINI = true;
        accounting::postingServices() = {};
        bankSettlementServices() = {};
    }

    data::FBANCOS& banks() { return *company.registry.N<data::FBANCOS>(data::kBancos); }
    data::FMOVBANCOS& movements() {
        return *company.registry.N<data::FMOVBANCOS>(data::kMovBancos);
    }
    // A movement of one line direct to `account`.
    static MovementSave oneLine(double bank, runtime::Date date, double amount,
                                const std::string& text, const std::string& account = "7000000") {
        MovementSave s;
        s.entity = treasuryEntity(bank);
        s.date = date;
        s.text = text;
        PaymentLine line;
        line.IMPORTE = amount;
        line.DIRSUBCTA = account;
        s.lines = {line};
        return s;
    }
    double save(double bank, runtime::Date date, double amount, const std::string& text) {
        return GRABAMOVBANCO(oneLine(bank, date, amount, text));
    }

    // The editor of saved movement `number`, shown.
    std::unique_ptr<VEMOVBANCOS> openEditor(double number) {
        movements().SETORDER(1);
        EXPECT_TRUE(movements().SEEK(runtime::Value(number)));
        auto dialog = std::make_unique<VEMOVBANCOS>(nullptr, treasuryEntity(1));
        dialog->DBF2VARIABLES_(movements().RECNO());
        dialog->SETUP(9);
        dialog->show();
        return dialog;
    }

    const bool application_ = (test::ensureQtApplication(), true);
    test::AccountingCompany company{7};
};

TEST_F(MovementWindows, TheListShowsOneEntitysMovementsWithTheirBalance) {
    save(1, day(2), 250, "COBRO ALQUILER");
    save(1, day(5), -350, "PAGO LUZ");
    save(2, day(3), 999, "OTRO BANCO");
    {
        MovementList list(nullptr, 1);
        EXPECT_EQ(list.window().caption(), "CAJA RURAL");
        data::FMOVBANCOS& t = movements();
        std::vector<std::string> shown;
        for (t.GOTOP(); !t.EOF_(); t.SKIP(1)) shown.emplace_back(runtime::rtrim(t.TEXTO()));
        EXPECT_EQ(shown, (std::vector<std::string>{"COBRO ALQUILER", "PAGO LUZ"}));
        VMOVBANCOS& logic = list.logic();
        t.GOBOTTOM();
        EXPECT_EQ(logic.COLUMNA(Symbol("SALDONUE")).asString(), "") << "-100 + 100 initial";
        t.GOTOP();
        EXPECT_EQ(logic.COLUMNA(Symbol("SALDONUE")).asString(), "350,00");

        // A date goes to that day or the next; a word to a concept holding it.
        EXPECT_TRUE(logic.BUSCA("04/03/2025"));
        EXPECT_EQ(runtime::rtrim(t.TEXTO()), "PAGO LUZ");
        EXPECT_TRUE(logic.BUSCA("alquiler"));
        EXPECT_EQ(runtime::rtrim(t.TEXTO()), "COBRO ALQUILER");

        company.ui.answerYes();
        EXPECT_TRUE(logic.OTROS(4).asLogical());
        t.GOTOP();
        EXPECT_TRUE(logic.COLUMNA(Symbol("PUNTEADO")).asLogical());
        EXPECT_TRUE(logic.GRIDPONVALOR(Symbol("GRID"), t.RECNO(), Symbol("PUNTEADO"),
                                       runtime::Value(false)));
        EXPECT_FALSE(logic.COLUMNA(Symbol("PUNTEADO")).asLogical());

        // The ticked row in the colour the general settings read by default.
        const std::uint32_t dotted = settings::programSettings().FONDOPUNTEADOS;
        settings::programSettings().FONDOPUNTEADOS = ui::gridRgb(241, 245, 241);
        list.window().show();
        EXPECT_TRUE(test::grabToArtifact(&list.window(), QStringLiteral("vmovbancos")));
        settings::programSettings().FONDOPUNTEADOS = dotted;
    }
    EXPECT_EQ(movements().INDEXORD(), 0) << "the table's order is put back";
}

// A movement saved from the list's editor is listed at once, first in an
// empty list and then after a change, with the balance it leaves.
TEST_F(MovementWindows, TheListShowsWhatItsEditorSaved) {
    MovementList list(nullptr, 1);
    list.window().show();
    VMOVBANCOS& logic = list.logic();
    ASSERT_NE(logic.grid(), nullptr);
    const auto editAndSave = [this](const std::function<void(VEMOVBANCOS&)>& fill) {
        test::whenModalShows([this, fill](QWidget* shown) {
            auto* dialog = dynamic_cast<VEMOVBANCOS*>(shown);
            ASSERT_NE(dialog, nullptr);
            fill(*dialog);
            dialog->COMANDO(ui::Cmd::Accept);
        });
    };
    editAndSave([this](VEMOVBANCOS& dialog) {
        dialog.date()->TEXTVALUE("02/03/2025");
        dialog.text()->TEXTVALUE("COBRO ALQUILER MARZO");
        dialog.lineChoosers().account = [] { return std::optional<std::string>("7520000"); };
        company.ui.answerNumber(250).answerChoice(0);  // a collection
        dialog.NUEVO(9);
        dialog.CUADRAR();
        company.ui.answerNo();  // no further movement
    });
    logic.COMANDO(7);  // "Nuevo"
    ui::GridCore& grid = *logic.grid();
    ASSERT_NE(grid.GETCURREC(), 0u);
    EXPECT_EQ(runtime::rtrim(grid.BUFFERVALOR(1, 2).asString()), "COBRO ALQUILER MARZO");
    EXPECT_EQ(grid.BUFFERVALOR(1, 4).asString(), "350,00") << "250 + 100 initial";

    // Each save says which entry it wrote: a new one in the question that
    // goes on to the next movement, a change in a message of its own.
    using What = test::ScriptedUserInterface::What;
    movements().SETORDER(1);
    movements().GOBOTTOM();
    const std::string entry = "Movimiento grabado\r\nAsiento n\xBA " +
                              std::to_string(static_cast<long>(
                                  accounting::documentEntryNumber("B", movements().NUMERO())));
    ASSERT_NE(entry, "Movimiento grabado\r\nAsiento n\xBA 0");
    EXPECT_EQ(company.ui.texts(What::Ask).back(),
              entry + ": COBRO ALQUILER MARZO\r\n\r\n\xBF Seguimos introduciendo movimientos ?");
    EXPECT_TRUE(company.ui.texts(What::Message).empty());

    editAndSave([](VEMOVBANCOS& dialog) { dialog.text()->TEXTVALUE("COBRO ALQUILER ABRIL"); });
    logic.COMANDO(8);  // "Modificar"
    EXPECT_EQ(runtime::rtrim(grid.BUFFERVALOR(1, 2).asString()), "COBRO ALQUILER ABRIL");
    EXPECT_EQ(company.ui.texts(What::Message),
              std::vector<std::string>{entry + ": COBRO ALQUILER ABRIL"});
}

// "Exportar" of the transfer between companies only reads the movements:
// the list is not read again, while an import that brought movements in is.
TEST_F(MovementWindows, TheTransferExportLeavesTheGridAsItIs) {
    save(1, day(2), 250, "COBRO ALQUILER");
    auto& transfer = accounting::interCompanyTransfer();
    const accounting::InterCompanyTransfer installed = transfer;
    std::vector<std::string> runs;
    transfer.EXPORTA = [&](platform::WindowHandle, int table, const std::string&) {
        runs.push_back("export " + std::to_string(table));
        return true;
    };
    transfer.IMPORTA = [&](platform::WindowHandle, int table, const std::string&) {
        runs.push_back("import " + std::to_string(table));
        return true;
    };
    MovementList list(nullptr, 1);
    list.window().show();
    VMOVBANCOS& logic = list.logic();
    ui::GridCore& grid = *logic.grid();
    const auto shownText = [&] {
        return std::string(runtime::rtrim(grid.BUFFERVALOR(1, 2).asString()));
    };
    ASSERT_EQ(shownText(), "COBRO ALQUILER");
    data::FMOVBANCOS& t = movements();
    t.GOTOP();
    t.TEXTO("COBRO ALQUILER MARZO");
    ASSERT_TRUE(t.COMMIT());
    EXPECT_FALSE(logic.OTROS(11).asLogical());
    EXPECT_EQ(shownText(), "COBRO ALQUILER") << "the grid not read again";
    EXPECT_TRUE(logic.OTROS(12).asLogical());
    EXPECT_EQ(shownText(), "COBRO ALQUILER MARZO");
    transfer = installed;
    EXPECT_EQ(runs, (std::vector<std::string>{"export 9", "import 9"}));
}

// A new movement accepted from "Contabilidad" asks whether to go on over
// "Datos", and the next movement starts there.
TEST_F(MovementWindows, TheQuestionAfterASaveIsAskedOverTheDataPage) {
    VEMOVBANCOS dialog(nullptr, treasuryEntity(1));
    dialog.DBF2VARIABLES_(0);
    dialog.SETUP(9);
    dialog.show();
    dialog.date()->VALUE__(runtime::Value(day(3)));
    dialog.text()->TEXTVALUE("COBRO");
    dialog.lineChoosers().account = [] { return std::optional<std::string>("7520000"); };
    company.ui.answerNumber(40).answerChoice(0);
    dialog.NUEVO(9);
    dialog.CUADRAR();
    dialog.tabs()->setCurrentIndex(1);
    ASSERT_EQ(dialog.tabs()->tabText(1), QStringLiteral("Contabilidad"));
    std::vector<int> tabsAsked;
    company.ui.onAsk(
        [&](const std::string&) { tabsAsked.push_back(dialog.tabs()->currentIndex()); });
    company.ui.answerYes();
    dialog.COMANDO(ui::Cmd::Accept);
    company.ui.onAsk({});
    EXPECT_EQ(tabsAsked, std::vector<int>{0});
    EXPECT_EQ(dialog.tabs()->currentIndex(), 0);
    EXPECT_EQ(dialog.editing().lines().NUMPAGOS(), 0) << "the next movement";
}

// A concept taken from a line whose description holds small letters (a
// template or a name typed so): the editor's field keeps capitals, the list
// shows the line's description as it is built.
TEST_F(MovementWindows, TheListShowsTheAutomaticConceptAsBuilt) {
    settings::companySettings().PLCTABAN = "{COBROPAGO} cuenta {CUENTA} \xE1gil";
    double number = 0;
    {
        VEMOVBANCOS dialog(nullptr, treasuryEntity(1));
        dialog.DBF2VARIABLES_(0);
        dialog.SETUP(9);
        dialog.show();
        dialog.date()->TEXTVALUE("02/03/2025");
        dialog.lineChoosers().account = [] { return std::optional<std::string>("7520000"); };
        company.ui.answerNumber(80).answerChoice(0);
        dialog.NUEVO(9);
        dialog.CUADRAR();
        company.ui.answerNo();
        dialog.COMANDO(ui::Cmd::Accept);
        number = dialog.editing().number();
    }
    auto editor = openEditor(number);
    const std::string edited(runtime::rtrim(editor->text()->TEXTVALUE()));
    EXPECT_EQ(edited, "COBRO CUENTA 7520000 \xC1GIL");
    movements().SETORDER(1);
    ASSERT_TRUE(movements().SEEK(runtime::Value(number)));
    EXPECT_EQ(movements().AUTOTEXT(), 1) << "the concept is the line's description";
    {
        MovementList list(nullptr, 1);
        movements().GOBOTTOM();
        EXPECT_EQ(list.logic().COLUMNA(Symbol("TEXTO")).asString(), "COBRO cuenta 7520000 \xE1gil");
    }
    settings::companySettings().PLCTABAN.clear();
}

// Escape in the date of a movement opened again ("Cobros-Pagos") closes its
// editor as "Cancelar" does: the movement editor asks nothing before
// cancelling, whatever the program's cancel question, and neither does
// Escape; nothing of the movement changes.
TEST_F(MovementWindows, EscapeInTheDateClosesTheEditorAsCancelDoes) {
    const double number = save(1, day(2), 250, "COBRO ALQUILER");
    bool& asks = settings::programSettings().SIMENSCANCELAR;
    const bool savedAsks = asks;
    for (const bool asking : {false, true}) {
        for (const bool escape : {false, true}) {
            SCOPED_TRACE(testing::Message() << "asking " << asking << " escape " << escape);
            asks = asking;
            company.ui.clear();
            std::unique_ptr<VEMOVBANCOS> editor = openEditor(number);
            editor->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
            editor->date()->setFocus();
            if (escape)
                QTest::keyClick(editor->date(), Qt::Key_Escape);
            else
                editor->COMANDO(ui::Cmd::Cancel);
            EXPECT_FALSE(editor->isVisible());
            EXPECT_TRUE(
                company.ui.texts(test::ScriptedUserInterface::What::AskYesNoCancel).empty());
        }
    }
    asks = savedAsks;
    movements().SETORDER(1);
    ASSERT_TRUE(movements().SEEK(runtime::Value(number)));
    EXPECT_EQ(movements().FECHA(), day(2));
    EXPECT_EQ(movements().TOTAL(), 250);
}

TEST_F(MovementWindows, TheEditorAddsLinesSquaresAndSaves) {
    data::FVENCIMIENTOS& dueDates = *company.registry.N<data::FVENCIMIENTOS>(data::kVencimientos);
    ASSERT_TRUE(dueDates.APPEND());
    dueDates.NUMERO(1);
    dueDates.TIPO("R");
    dueDates.TPNUMERO(12);
    dueDates.FECHA(day(1));
    dueDates.IMPORTE(-121);
    dueDates.PENDIENTE(-121);
    dueDates.CUENTA("4000001");
    ASSERT_TRUE(dueDates.COMMIT());
    save(1, day(1), 500, "APERTURA");

    VEMOVBANCOS dialog(nullptr, treasuryEntity(1));
    dialog.DBF2VARIABLES_(0);
    dialog.SETUP(9);
    dialog.show();
    EXPECT_EQ(dialog.balance()->text(), QStringLiteral("600,00"));
    dialog.text()->TEXTVALUE("PAGO FACTURA 12");

    // The received invoice is chosen in the list the invoicing subsystem
    // installs for references of kind "R".
    accounting::CarrierChooser before = accounting::installCarrierChooser(
        'R', [](QWidget*, bool) { return std::optional<double>(12); });
    dialog.NUEVO(2);  // a received invoice's due date
    accounting::installCarrierChooser('R', std::move(before));
    dialog.lineChoosers().account = [] { return std::optional<std::string>("6290000"); };
    company.ui.answerNumber(10).answerChoice(1);
    dialog.NUEVO(9);  // a payment of 10 direct to an account
    ASSERT_EQ(dialog.lines()->topLevelItemCount(), 2);
    EXPECT_EQ(dialog.lines()->topLevelItem(0)->text(2), QStringLiteral("121,00"));
    EXPECT_EQ(dialog.lines()->topLevelItem(1)->text(0), QStringLiteral("Directo"));
    dialog.CUADRAR();
    EXPECT_EQ(dialog.editing().total, -131);
    EXPECT_EQ(dialog.balance()->text(), QStringLiteral("469,00"));
    EXPECT_TRUE(test::grabToArtifact(&dialog, QStringLiteral("vemovbancos")));

    company.ui.answerNo();  // no further movement
    dialog.COMANDO(ui::Cmd::Accept);
    const double number = dialog.editing().number();
    movements().SETORDER(1);
    ASSERT_TRUE(movements().SEEK(runtime::Value(number)));
    EXPECT_EQ(movements().TOTAL(), -131);
    EXPECT_EQ(movements().SALDONUE(), 369);
    dueDates.SETORDER(1);
    dueDates.SEEK(runtime::Value(1.0));
    EXPECT_EQ(dueDates.PENDIENTE(), 0);
}

// The data page stays disabled while "Ref" has its pop-up list or the type
// chooser open, and is enabled again once the list is closed.
TEST_F(MovementWindows, TheDataPageIsDisabledWhileTheReferencesAreEdited) {
    VEMOVBANCOS dialog(nullptr, treasuryEntity(1));
    dialog.DBF2VARIABLES_(0);
    dialog.SETUP(9);
    dialog.show();
    auto* page = dynamic_cast<platform::TemplateDialog*>(dialog.tabs()->currentWidget());
    ASSERT_NE(page, nullptr);
    QPushButton* button = page->control<QPushButton>(121);
    ASSERT_NE(button, nullptr);
    test::PageStateAtReferencePopUps popUps(*page);
    button->click();
    EXPECT_EQ(popUps.enabled, (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(page->isEnabled());
    EXPECT_EQ(button->text(), QStringLiteral("Ref"));
}

// The "Justificantes" tool opens the vouchers the invoicing subsystem keeps
// (not available without it); they are saved under the number the movement
// took.
TEST_F(MovementWindows, TheVouchersToolReachesTheInstalledVouchers) {
    const auto openEditor = [](VEMOVBANCOS& dialog) {
        dialog.DBF2VARIABLES_(0);
        dialog.SETUP(9);
        dialog.addTools();
        QAction* tool = dialog.toolbar()->commandAction(1500);
        EXPECT_NE(tool, nullptr);
        if (tool) tool->trigger();
    };
    {
        VEMOVBANCOS dialog(nullptr, treasuryEntity(1));
        openEditor(dialog);
        const std::vector<std::string> told =
            company.ui.texts(test::ScriptedUserInterface::What::Message);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_NE(told[0].find("Justificantes"), std::string::npos) << told[0];
    }
    test::FakeRecordVouchers vouchers;
    save(1, day(1), 500, "APERTURA");  // a new movement takes its date
    VEMOVBANCOS dialog(nullptr, treasuryEntity(1));
    openEditor(dialog);
    EXPECT_EQ(vouchers.made, std::vector<double>{0});
    EXPECT_EQ(vouchers.menus, std::vector<QWidget*>{&dialog});
    dialog.text()->TEXTVALUE("GASTOS");
    dialog.lineChoosers().account = [] { return std::optional<std::string>("6290000"); };
    company.ui.answerNumber(10).answerChoice(1);
    dialog.NUEVO(9);
    dialog.CUADRAR();
    company.ui.answerNo();  // no further movement
    dialog.COMANDO(ui::Cmd::Accept);
    ASSERT_GT(dialog.editing().number(), 0);
    EXPECT_EQ(vouchers.saves, std::vector<double>{dialog.editing().number()});
}

// The editor's tools, opened from the list or not: the templates and the
// entries tools explain themselves; print, formats and vouchers show only
// their captions, without a tooltip.
TEST_F(MovementWindows, TheEditorsToolsAndTheirTooltips) {
    struct Case {
        int command;
        const char* fromList;
        const char* elsewhere;
    };
    for (const bool fromList : {true, false}) {
        SCOPED_TRACE(fromList ? "from the list" : "elsewhere");
        VEMOVBANCOS dialog(nullptr, treasuryEntity(1));
        dialog.DBF2VARIABLES_(0);
        dialog.SETUP(9);
        dialog.addTools(fromList);
        dialog.show();
        for (const Case& c :
             {Case{98, "Muestra la pantalla de plantillas", "Muestra la pantalla de plantillas"},
              Case{99, "Cambios en los apuntes predefinidos", "Cambios en los apuntes directos"},
              Case{200, "", ""}, Case{201, "", ""}, Case{1500, "", ""}}) {
            SCOPED_TRACE(c.command);
            EXPECT_EQ(test::shownTooltip(*dialog.toolbar(), c.command).toStdString(),
                      fromList ? c.fromList : c.elsewhere);
        }
    }
}

// The "Apuntes Directos" tool opens the pop-up of the direct entries (its
// first item adds one, choosing the account in the chart); the
// "Predefinidos" button's pop-up applies the chosen entry as a line, which
// is selected, on the "Datos" page; Alt+R adds a payment line of kind 2 as
// the lines page's own command does.
TEST_F(MovementWindows, TheDirectEntriesToolAndThePredefinedPopUp) {
    VEMOVBANCOS dialog(nullptr, treasuryEntity(1));
    dialog.DBF2VARIABLES_(0);
    dialog.SETUP(9);
    dialog.addTools();
    dialog.addKeys();
    QAction* tool = dialog.toolbar()->commandAction(99);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->toolTip(), QStringLiteral("Cambios en los apuntes directos"));
    int charts = 0;
    dialog.lineChoosers().account = [&charts] {
        ++charts;
        return std::optional<std::string>("6290000");
    };
    company.ui.answerText(std::nullopt);
    test::pickPopupItem(1);
    tool->trigger();
    EXPECT_EQ(charts, 1) << "the account is chosen in the chart";
    EXPECT_EQ(company.ui.texts(test::ScriptedUserInterface::What::AskText),
              std::vector<std::string>{"Cta 6290000:"});
    ASSERT_EQ(LEEDIRECTOS().size(), 1u);
    EXPECT_EQ(LEEDIRECTOS()[0].CUENTA, "6290000");
    ASSERT_TRUE(GRABADIRECTOS({{"6290000", "GASTOS VARIOS"}}));
    dialog.show();
    company.ui.answerNumber(10).answerChoice(1);
    dialog.NUEVO(9);
    dialog.lines()->setCurrentItem(dialog.lines()->topLevelItem(0));
    dialog.tabs()->setCurrentIndex(1);
    company.ui.answerNumber(25).answerChoice(1);
    test::pickPopupItem(1);
    dialog.PREDEFINIDOS();
    ASSERT_EQ(dialog.lines()->topLevelItemCount(), 2);
    EXPECT_EQ(dialog.lines()->currentItem(), dialog.lines()->topLevelItem(1))
        << "the new line is selected";
    EXPECT_EQ(dialog.tabs()->currentIndex(), 0) << "on the \"Datos\" page";
    // An amount of nothing adds no line, and still shows "Datos".
    dialog.tabs()->setCurrentIndex(1);
    company.ui.answerNumber(std::nullopt);
    test::pickPopupItem(1);
    dialog.PREDEFINIDOS();
    EXPECT_EQ(dialog.lines()->topLevelItemCount(), 2);
    EXPECT_EQ(dialog.tabs()->currentIndex(), 0);
    bool asked = false;
    accounting::CarrierChooser before =
        accounting::installCarrierChooser('R', [&asked](QWidget*, bool) {
            asked = true;
            return std::optional<double>();
        });
    for (QAction* key : dialog.actions())
        if (key->shortcut() == QKeySequence(Qt::ALT | Qt::Key_R)) key->trigger();
    accounting::installCarrierChooser('R', std::move(before));
    EXPECT_TRUE(asked) << "Alt+R asks a received invoice's due date";
}

// "Nuevo" pops up the menu of new lines: the pending due dates in a
// submenu, then each direct kind after a separator, numbered as the options
// they add; the item chosen adds its line, which is selected.
TEST_F(MovementWindows, NuevoPopsUpTheMenuOfNewLines) {
    VEMOVBANCOS dialog(nullptr, treasuryEntity(1));
    dialog.DBF2VARIABLES_(0);
    dialog.SETUP(9);
    dialog.show();
    const auto rows = [](QMenu* menu) {
        std::vector<std::string> out;
        for (QAction* a : menu->actions())
            out.push_back(a->isSeparator() ? "-"
                          : a->menu()
                              ? ">" + a->text().toStdString()
                              : a->text().toStdString() + " " + std::to_string(a->data().toInt()));
        return out;
    };
    dialog.lineChoosers().account = [] { return std::optional<std::string>("6290000"); };
    company.ui.answerNumber(10).answerChoice(1);
    test::pickPopupItem(5);  // "Directo a subcuenta"
    dialog.NUEVO(0);
    ASSERT_EQ(common::popupMenuCount(), 3u);
    EXPECT_EQ(rows(common::popupMenu(1)),
              (std::vector<std::string>{
                  ">Vtos. pendientes", "-", "Pendiente aplicaci\xC3\xB3n  <Alt P> 5008", "-",
                  "Directo a subcuenta  <Alt S> 5009", "-", "Directo a Cliente 5010", "-",
                  "Directo a Proveedor 5011"}));
    EXPECT_EQ(rows(common::popupMenu(2)),
              (std::vector<std::string>{
                  "Todos 5001", "-", "De una fact. Recibida <Alt R> 5002",
                  "De una fact. Emitida <Alt E> 5003", "De un mov. Extra  <Alt X> 5004", "-",
                  "De un Proveedor 5005", "De un Cliente 5006", "-", "De una Subcuenta 5007"}));
    ASSERT_EQ(dialog.lines()->topLevelItemCount(), 1);
    EXPECT_EQ(dialog.editing().lines().line(1).DIRSUBCTA, "6290000");

    // A second line, through the entry point of a pending-application line,
    // is the one selected.
    dialog.lines()->setCurrentItem(dialog.lines()->topLevelItem(0));
    company.ui.answerNumber(5).answerChoice(0);
    dialog.PENDIENTEAPLIC();
    ASSERT_EQ(dialog.lines()->topLevelItemCount(), 2);
    EXPECT_EQ(dialog.lines()->currentItem(), dialog.lines()->topLevelItem(1));
    dialog.lines()->setCurrentItem(dialog.lines()->topLevelItem(0));
    company.ui.answerNumber(3).answerChoice(0);
    dialog.SUBCTA();
    ASSERT_EQ(dialog.lines()->topLevelItemCount(), 3);
    EXPECT_EQ(dialog.lines()->currentItem(), dialog.lines()->topLevelItem(2));
}

// The lines page's commands beside the lines, each with its picture twin:
// the amount of the selected line changed, the concept rebuilt from it, the
// notes emptied; the balance label says what is still pending.
TEST_F(MovementWindows, TheLinesPageChangesALineAndShowsWhatIsPending) {
    VEMOVBANCOS dialog(nullptr, treasuryEntity(1));
    dialog.DBF2VARIABLES_(0);
    dialog.SETUP(9);
    dialog.show();
    for (const char* name :
         {"NUEVO", "PREDEFINIDOS", "TRASVASE", "BORRAR", "DESCRIPCION", "IMPORTECAMBIAR"}) {
        auto* text = dialog.findChild<QPushButton*>(QString::fromLatin1(name));
        auto* picture = dialog.findChild<QPushButton*>(QString::fromLatin1(name) + "1");
        ASSERT_TRUE(text && picture) << name;
        EXPECT_FALSE(picture->icon().isNull()) << name;
        EXPECT_FALSE(text->toolTip().isEmpty()) << name;
        EXPECT_EQ(picture->toolTip(), text->toolTip()) << name;
    }
    EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("IMPORTECAMBIAR"))->toolTip(),
              QStringLiteral("Cambia el importe del apunte actual"));
    dialog.lineChoosers().account = [] { return std::optional<std::string>("6290000"); };
    company.ui.answerNumber(10).answerChoice(1);
    dialog.NUEVO(9);
    ASSERT_EQ(dialog.lines()->topLevelItemCount(), 1);
    EXPECT_EQ(dialog.cuadre()->text(), QStringLiteral("Cuadrado"));

    dialog.lines()->setCurrentItem(dialog.lines()->topLevelItem(0));
    company.ui.answerNumber(25).answerChoice(1);
    dialog.IMPORTECAMBIAR();
    EXPECT_EQ(dialog.lines()->topLevelItem(0)->text(2), QStringLiteral("25,00"));
    EXPECT_EQ(dialog.editing().total, -25) << "squared, it stays squared";

    dialog.total()->VALUE__(runtime::Value(-100.0));
    dialog.text()->TEXTVALUE("ESCRITO A MANO");
    dialog.DESCRIPCION();
    EXPECT_EQ(std::string(runtime::rtrim(dialog.text()->TEXTVALUE())),
              dialog.editing().lines().MIRADESCRIPCION(1));
    EXPECT_EQ(dialog.cuadre()->text(), QStringLiteral("Pendiente pago de 75,00"));
    EXPECT_TRUE(test::grabToArtifact(&dialog, QStringLiteral("vemovbancos_lines")));

    auto* notes = dialog.findChild<QPlainTextEdit*>(QStringLiteral("INFORMACION"));
    ASSERT_NE(notes, nullptr);
    notes->setPlainText(QStringLiteral("Llamar al banco"));
    dialog.findChild<QPushButton*>(QStringLiteral("INFORMACIONBORRAR"))->click();
    EXPECT_TRUE(notes->toPlainText().isEmpty());
    company.ui.allowUnusedAnswers();
}

// A double click on the notes opens them in the large editor "Texto";
// Cancelar there leaves them as they were, Aceptar puts its text in.
TEST_F(MovementWindows, NotesOpenInTheLargeEditorOnADoubleClick) {
    VEMOVBANCOS dialog(nullptr, treasuryEntity(1));
    dialog.DBF2VARIABLES_(0);
    dialog.SETUP(9);
    dialog.show();
    auto* notes = dialog.findChild<QPlainTextEdit*>(QStringLiteral("INFORMACION"));
    ASSERT_NE(notes, nullptr);
    const QString before = QStringLiteral("Llamar al banco");
    const QString typed = QStringLiteral("Llamar al banco\nAntes del d\u00eda 5");
    notes->setPlainText(before);
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept);
        const test::LargeEditorSeen seen = test::answerLargeNotesEditor(notes, typed, accept);
        EXPECT_EQ(seen.caption, QStringLiteral("Texto"));
        EXPECT_EQ(seen.text, before);
        EXPECT_EQ(notes->toPlainText(), accept ? typed : before);
    }
}

TEST_F(MovementWindows, TheEditorOfACompensationHasNoBalanceNorTransfer) {
    VEMOVBANCOS dialog(nullptr, treasuryEntity(kCompensationEntity));
    dialog.DBF2VARIABLES_(0);
    dialog.SETUP(9);
    dialog.show();
    EXPECT_FALSE(dialog.balance()->isVisible());
    for (const char* name : {"TRASVASE", "TRASVASE1"}) {
        auto* transfer = dialog.findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(transfer, nullptr) << name;
        EXPECT_FALSE(transfer->isVisible()) << name;
    }
}

}  // namespace
}  // namespace vyr::treasury

namespace vyr::treasury {
namespace {

// The "Número" column and the printed list give the number text of the
// movement's series template, and the hand-typed number under series "9".
TEST_F(MovementWindows, TheNumberColumnAndThePrintFollowTheSeriesTemplate) {
    settings::programSettings().SINUMMOVBAN = true;
    const settings::NumberingSeriesList numbering = settings::companySettings().PLNUMMOVBAN;
    settings::companySettings().PLNUMMOVBAN = {{"0", "", runtime::w1252("MB{NUMERO}/{2AÑO}"), "S"},
                                               {"1", "", "T{NUMERO}", ""}};
    struct Case {
        const char* series;
        double number;
        const char* typed;
        const char* shown;
    };
    const std::vector<Case> cases{
        {"0", 7, "", "MB7/25"},
        {"1", 3, "", "T3"},
        {"9", 0, "LIBRE-4", "LIBRE-4"},
    };
    save(1, day(2), 40, "COBRO");
    {
        MovementList list(nullptr, 1);
        data::FMOVBANCOS& t = movements();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.series);
            t.GOTOP();
            t.TIPONUM(c.series);
            t.CNUMERO(c.number);
            t.CNUMALT(c.typed);
            ASSERT_TRUE(t.COMMIT());
            EXPECT_EQ(list.logic().COLUMNA(Symbol("NUMERO")).asString(), c.shown);
            const std::vector<printing::FormLine> printed =
                movementListLines(t, treasuryEntity(1), false, [] {});
            ASSERT_FALSE(printed.empty());
            const std::string head(runtime::rtrim(printed.front().TEXTO));
            EXPECT_EQ(head.substr(1 + 1 + 12 + 70 + 16 + 14), c.shown);
        }
    }
    settings::companySettings().PLNUMMOVBAN = numbering;
    settings::programSettings().SINUMMOVBAN = false;
}

// The reorder dialog of a day lists its movements with their amounts under
// a right-aligned "Importe".
TEST_F(MovementWindows, TheReorderDialogRightAlignsTheAmounts) {
    save(1, day(4), 120, "PRIMERO");
    save(1, day(4), -35.5, "SEGUNDO");
    MovementList list(nullptr, 1);
    list.window().show();
    bool shown = false;
    test::whenModalShows([&](QWidget* w) {
        auto* dialog = dynamic_cast<ui::VORDENAR*>(w);
        ASSERT_NE(dialog, nullptr);
        shown = true;
        QTreeWidget* tree = dialog->LV().control();
        EXPECT_EQ(tree->headerItem()->text(1), "Importe");
        EXPECT_TRUE(tree->headerItem()->textAlignment(1) & Qt::AlignRight);
        ASSERT_EQ(tree->topLevelItemCount(), 2);
        EXPECT_EQ(tree->topLevelItem(1)->text(1), "-35,50");
        EXPECT_TRUE(tree->topLevelItem(1)->textAlignment(1) & Qt::AlignRight);
        EXPECT_TRUE(test::grabToArtifact(dialog, QStringLiteral("vmovbancos_vordenar")));
        dialog->COMANDO(ui::Cmd::Cancel);
    });
    list.logic().POSICION();
    EXPECT_TRUE(shown);
}

// A date range re-applied while another user holds the company write lock
// leaves the list as it was: still that range, not the whole entity.
TEST_F(MovementWindows, ARangeRefusedTheLockLeavesTheListAsItWas) {
    save(1, day(2), 10, "ANTES");
    save(1, day(5), 20, "DENTRO");
    save(1, day(20), 30, "DESPUES");
    const std::filesystem::path root = company.root.path();
    std::filesystem::create_directories(root / "bin");
    std::filesystem::create_directories(root / "Comun");
    core::setFolders(root.string(), (root / "bin").string());
    core::CLRED& network = core::INIRED(core::NetworkSettings{});
    network.ABRIR();
    const auto listed = [&] {
        std::vector<std::string> shown;
        data::FMOVBANCOS& t = movements();
        for (t.GOTOP(); !t.EOF_(); t.SKIP(1)) shown.emplace_back(runtime::rtrim(t.TEXTO()));
        return shown;
    };
    {
        MovementList list(nullptr, 1);
        // The range dialog, once it shows, given `from` and `to`.
        const auto whenRangeAsked = [&](runtime::Date from, runtime::Date to) {
            test::whenModalShows([from, to](QWidget* w) {
                auto* dialog = dynamic_cast<accounting::VDESDEHASTACONTA*>(w);
                ASSERT_NE(dialog, nullptr);
                dialog->desdeField()->VALUE__(runtime::Value(from));
                dialog->hastaField()->VALUE__(runtime::Value(to));
                dialog->COMANDO(ui::Cmd::Accept);
            });
        };
        whenRangeAsked(day(3), day(10));
        EXPECT_TRUE(list.logic().OTROS(2).asLogical());
        EXPECT_EQ(listed(), (std::vector<std::string>{"DENTRO"}));

        // Another copy of the program holds the lock; asked to try again, No.
        test::OtherCopyWriting other(root / "Comun" / "ControlRed.dbf");
        company.ui.answerNo();
        list.logic().PONORDEN(false);
        EXPECT_EQ(listed(), (std::vector<std::string>{"DENTRO"}));

        // A new range asked for meanwhile is applied once: one question.
        whenRangeAsked(day(1), day(30));
        company.ui.clear();
        company.ui.answerNo();
        EXPECT_TRUE(list.logic().OTROS(2).asLogical());
        EXPECT_EQ(company.ui.texts(test::ScriptedUserInterface::What::Ask).size(), 1u);
        EXPECT_EQ(listed(), (std::vector<std::string>{"DENTRO"}));
    }
    core::endNetwork();
    core::setFolders("", "");
}

TEST_F(MovementWindows, ANumberedEntityShowsTheNumberItWillTake) {
    settings::programSettings().SINUMMOVBAN = true;
    save(1, day(1), 10, "PRIMERO");  // takes number 1
    movements().GOBOTTOM();          // where the list leaves the table for a new one
    {
        VEMOVBANCOS dialog(nullptr, treasuryEntity(1));
        dialog.DBF2VARIABLES_(0);
        dialog.SETUP(9);
        dialog.show();
        EXPECT_TRUE(dialog.number()->isVisible());
        ASSERT_NE(dialog.editing().numbering(), nullptr);
        EXPECT_EQ(dialog.editing().numbering()->NCNUMERO, 2u);
    }
    settings::programSettings().SINUMMOVBAN = false;
    VEMOVBANCOS plain(nullptr, treasuryEntity(1));
    plain.DBF2VARIABLES_(0);
    plain.SETUP(9);
    plain.show();
    EXPECT_FALSE(plain.number()->isVisible());
}

}  // namespace
}  // namespace vyr::treasury

namespace vyr::treasury {
namespace {

// The treasury templates window, once it shows, gets `date` and `amount`
// typed and `press` run on it.
void whenTemplatesShow(runtime::Date date, double amount,
                       std::function<void(VPLANTTESORERIA&)> press) {
    test::whenModalShows([=](QWidget* shown) {
        auto* window = dynamic_cast<VPLANTTESORERIA*>(shown);
        ASSERT_NE(window, nullptr);
        window->date()->VALUE__(runtime::Value(date));
        window->amount()->VALUE__(runtime::Value(amount));
        press(*window);
    });
}

TEST_F(MovementWindows, ANewMovementCanStartInTheTemplatesWindow) {
    save(1, day(1), 500, "APERTURA");
    movements().GOBOTTOM();
    VEMOVBANCOS dialog(nullptr, treasuryEntity(1));
    dialog.DBF2VARIABLES_(0);
    dialog.SETUP(9);
    // The window gives a date and an amount of 80 to pay direct to an account.
    whenTemplatesShow(day(7), 80, [](VPLANTTESORERIA& window) { window.FINAL(9); });
    dialog.lineChoosers().account = [] { return std::optional<std::string>("6290000"); };
    company.ui.answerNumber(80).answerChoice(1);
    ASSERT_TRUE(dialog.LANZAPLANTILLAS());
    EXPECT_EQ(dialog.editing().date, day(7));
    EXPECT_EQ(dialog.editing().total, 80);
    ASSERT_EQ(dialog.lines()->topLevelItemCount(), 1);
    EXPECT_EQ(dialog.editing().lines().line(1).IMPORTE, -80);
}

// The templates window's "Predefinidos" adds a direct entry, but not while a
// transfer is being made: then it neither pops up the entries nor says there
// are none.
TEST_F(MovementWindows, TheTemplatesPredefinedDoesNothingDuringATransfer) {
    const struct {
        bool transfer;
        std::vector<std::string> shown;
    } cases[] = {
        {false,
         {"No hay relaci\xF3n de predefinidos, utiliza el icono de a\xF1"
          "adir"}},
        {true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.transfer ? "transfer" : "payments");
        VEMOVBANCOS dialog(nullptr, treasuryEntity(1));
        dialog.DBF2VARIABLES_(0);
        dialog.SETUP(9);
        dialog.show();
        if (c.transfer) {
            company.ui.answerNumber(300).answerChoice(1);
            dialog.NUEVO(12);
            ASSERT_TRUE(dialog.editing().transfer().inProgress());
        }
        company.ui.clear();
        whenTemplatesShow(day(7), 0, [](VPLANTTESORERIA& window) { window.FINAL(13); });
        ASSERT_TRUE(dialog.LANZAPLANTILLAS());
        EXPECT_EQ(company.ui.texts(test::ScriptedUserInterface::What::Message), c.shown);
        EXPECT_EQ(dialog.lines()->topLevelItemCount(), c.transfer ? 1 : 0);
    }
}

// Each movement loaded reads the treasury templates as their file is then:
// one another copy added in between shows with the next movement.
TEST_F(MovementWindows, EachMovementLoadedReadsTheTemplatesAfresh) {
    // The file is the open company's (the company is put back afterwards).
    core::PONCARPETAEMPRESA(7, company.folder().string() + "/");
    const auto addTemplate = [](const char* description) {
        accounting::CTAPLANTILLASCONTROL store("PLA_BAN.DAT", "");
        store.SIBANCOS = true;
        accounting::CTAPLANTILLAS entry(description, false);
        entry.PONCUENTANUEVA("6210000");
        store.NUEVA(entry);
    };
    const auto templatesShown = [](VEMOVBANCOS& dialog) {
        std::vector<std::string> shown;
        test::whenModalShows([&shown](QWidget* window) {
            QTreeWidget* list = dynamic_cast<VPLANTTESORERIA&>(*window).templates().control();
            for (int row = 0; row < list->topLevelItemCount(); ++row)
                shown.push_back(platform::fromQString(list->topLevelItem(row)->text(0)));
            dynamic_cast<QDialog*>(window)->reject();
        });
        EXPECT_FALSE(dialog.LANZAPLANTILLAS());
        return shown;
    };
    addTemplate("ALQUILER");
    save(1, day(1), 500, "APERTURA");
    movements().GOBOTTOM();
    VEMOVBANCOS dialog(nullptr, treasuryEntity(1));
    dialog.DBF2VARIABLES_(0);
    dialog.SETUP(9);
    EXPECT_EQ(templatesShown(dialog), (std::vector<std::string>{"ALQUILER"}));
    addTemplate("LUZ");
    EXPECT_EQ(templatesShown(dialog), (std::vector<std::string>{"ALQUILER"}))
        << "the movement loaded keeps the list it was loaded with";
    dialog.DBF2VARIABLES_(movements().RECNO());
    EXPECT_EQ(templatesShown(dialog), (std::vector<std::string>{"ALQUILER", "LUZ"}));
}

// A received invoice's due dates listed and the list closed without a
// choice: no line is added and the lines are drawn afresh, none selected.
TEST_F(MovementWindows, ADueDateListClosedLeavesNoLineSelected) {
    auto& dueDates = *company.registry.N<data::FVENCIMIENTOS>(data::kVencimientos);
    for (double n : {1, 2}) test::addDueDate(dueDates, n, "R", 12, day(1), -60, "4000001");
    VEMOVBANCOS dialog(nullptr, treasuryEntity(1));
    dialog.DBF2VARIABLES_(0);
    dialog.SETUP(9);
    dialog.show();
    dialog.lineChoosers().account = [] { return std::optional<std::string>("6290000"); };
    company.ui.answerNumber(10).answerChoice(1);
    dialog.NUEVO(9);
    ASSERT_EQ(dialog.lines()->topLevelItemCount(), 1);
    ASSERT_EQ(dialog.lines()->currentItem(), dialog.lines()->topLevelItem(0));
    accounting::CarrierChooser before = accounting::installCarrierChooser(
        'R', [](QWidget*, bool) { return std::optional<double>(12); });
    // The invoice's two due dates are listed, and the list closed.
    int listed = 0;
    const DueDateListWindow window = std::exchange(
        dueDateListWindow(), [&listed](platform::WindowHandle, data::FVENCIMIENTOS&, bool) {
            ++listed;
            return std::optional<std::uint32_t>();
        });
    dialog.NUEVO(2);
    dueDateListWindow() = window;
    accounting::installCarrierChooser('R', std::move(before));
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(dialog.lines()->topLevelItemCount(), 1);
    EXPECT_EQ(dialog.lines()->currentItem(), nullptr);
}

// "Buscar por importe" puts the amount in the total and looks for the due
// date pending it, as leaving the total field does.
TEST_F(MovementWindows, SearchingByAmountOffersTheDueDatePendingIt) {
    data::FVENCIMIENTOS& dueDates = *company.registry.N<data::FVENCIMIENTOS>(data::kVencimientos);
    ASSERT_TRUE(dueDates.APPEND());
    dueDates.NUMERO(1);
    dueDates.TIPO("E");
    dueDates.TPNUMERO(3);
    dueDates.FECHA(day(1));
    dueDates.IMPORTE(75);
    dueDates.PENDIENTE(75);
    dueDates.CUENTA("4300001");
    ASSERT_TRUE(dueDates.COMMIT());
    save(1, day(1), 500, "APERTURA");
    movements().GOBOTTOM();
    VEMOVBANCOS dialog(nullptr, treasuryEntity(1));
    dialog.DBF2VARIABLES_(0);
    dialog.SETUP(9);
    whenTemplatesShow(day(8), 75, [](VPLANTTESORERIA& window) { window.BUSCARIMPORTE(); });
    company.ui.answerYes();  // "¿ Es correcto ?"
    ASSERT_TRUE(dialog.LANZAPLANTILLAS());
    EXPECT_EQ(dialog.editing().total, 75);
    ASSERT_EQ(dialog.editing().lines().NUMPAGOS(), 1);
    EXPECT_EQ(dialog.editing().lines().line(1).VTO, 1);
    EXPECT_EQ(dialog.editing().lines().line(1).IMPORTE, 75);
}

}  // namespace
}  // namespace vyr::treasury

namespace vyr::treasury {
namespace {

// In the twin's dialog Enter starts a new line in the notes; once they have
// lost the focus, Enter in the concept moves on instead of accepting.
TEST_F(MovementWindows, TheTwinsEnterMovesOnOnceTheNotesLoseTheFocus) {
    VEOTROMOVBANCOS twin(nullptr);
    twin.SETUP2("", "DESDE CAJA", "", {});
    twin.SETUP(1);
    twin.show();
    twin.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&twin));
    twin.notes()->setFocus();
    QTest::keyClick(twin.notes(), Qt::Key_Return);
    EXPECT_EQ(twin.notes()->toPlainText(), QStringLiteral("\n")) << "a new line";
    twin.text()->setFocus();
    QTest::keyClick(twin.text(), Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), twin.text()) << "on to the next field";
    EXPECT_TRUE(twin.isVisible());
    EXPECT_EQ(twin.NUEVORECNO, 0) << "not accepted";
}

TEST_F(MovementWindows, TheTwinsDataAreKeptForTheSave) {
    VEOTROMOVBANCOS twin(nullptr);
    twin.SETUP2("NOTA ORIGEN", "", "PROPIA", {});
    twin.SETUP(1);
    twin.show();
    company.ui.clear();
    twin.COMANDO(ui::Cmd::Accept);
    EXPECT_EQ(company.ui.texts(test::ScriptedUserInterface::What::Message),
              std::vector<std::string>{runtime::w1252("Falta la descripción")});
    EXPECT_TRUE(test::grabToArtifact(&twin, QStringLiteral("veotromovbancos")));
    auto* clearNotes = twin.findChild<QPushButton*>(QStringLiteral("BORRAR"));
    ASSERT_NE(clearNotes, nullptr);
    EXPECT_EQ(clearNotes->toolTip(), QStringLiteral("Borra todo el texto"));
    EXPECT_FALSE(clearNotes->icon().isNull()) << "a picture button";
    clearNotes->click();
    twin.COPIARORIGEN();
    twin.text()->TEXTVALUE("DESDE CAJA");
    twin.COMANDO(ui::Cmd::Accept);
    EXPECT_EQ(twin.acceptedText, "DESDE CAJA");
    EXPECT_EQ(twin.acceptedNotes, "NOTA ORIGEN");

    // Through the editor: the twin is written with them.
    VEMOVBANCOS dialog(nullptr, treasuryEntity(1));
    dialog.DBF2VARIABLES_(0);
    dialog.SETUP(9);
    dialog.show();
    dialog.date()->VALUE__(runtime::Value(day(8)));
    company.ui.answerNumber(300).answerChoice(1);  // BANCO NORTE is the only other; a payment
    dialog.NUEVO(12);
    ASSERT_TRUE(dialog.editing().transfer().inProgress());
    test::whenModalShows([](QWidget* shown) {
        auto* window = dynamic_cast<VEOTROMOVBANCOS*>(shown);
        ASSERT_NE(window, nullptr);
        window->text()->TEXTVALUE("ENTRADA DE CAJA RURAL");
        window->COMANDO(ui::Cmd::Accept);
    });
    dialog.OTROBANCODATOS();
    EXPECT_EQ(dialog.editing().transfer().text, "ENTRADA DE CAJA RURAL");
    company.ui.answerNo();  // no further movement
    dialog.COMANDO(ui::Cmd::Accept);
    const double twinNumber = dialog.editing().lines().line(1).NUMEROT;
    movements().SETORDER(1);
    ASSERT_TRUE(movements().SEEK(runtime::Value(twinNumber)));
    EXPECT_EQ(runtime::rtrim(movements().TEXTO()), "ENTRADA DE CAJA RURAL");
    EXPECT_EQ(movements().TOTAL(), 300);
}

}  // namespace
}  // namespace vyr::treasury

namespace vyr::treasury {
namespace {

// The entries of an "Otros" list as the menu numbers them: submenu titles
// take no number.
std::vector<std::string> menuEntries(const runtime::Array& items) {
    std::vector<std::string> entries;
    for (const runtime::Value& item : items) {
        if (item.isArray()) {
            const runtime::Array& submenu = *item.asArray();
            const std::vector<std::string> inner =
                menuEntries(runtime::Array(submenu.begin() + 1, submenu.end()));
            entries.insert(entries.end(), inner.begin(), inner.end());
        } else {
            entries.push_back(item.asString());
        }
    }
    return entries;
}

TEST_F(MovementWindows, TheOthersMenuDependsOnTheEntityAndItsNumbering) {
    const std::size_t compensation =
        menuEntries(VMOVBANCOS::othersMenu(treasuryEntity(kCompensationEntity))).size();
    EXPECT_EQ(compensation, 10u) << "the pseudo-entity's menu ends at the marks";
    const std::vector<std::string> plain = menuEntries(VMOVBANCOS::othersMenu(treasuryEntity(1)));
    ASSERT_EQ(plain.size(), 16u);
    EXPECT_EQ(plain[12], "%Recalcula saldo");
    EXPECT_EQ(plain[13], "%Diferencias con el Mayor");
    settings::programSettings().SINUMMOVBAN = true;
    const std::vector<std::string> numbered =
        menuEntries(VMOVBANCOS::othersMenu(treasuryEntity(1)));
    settings::programSettings().SINUMMOVBAN = false;
    ASSERT_EQ(numbered.size(), 17u);
    EXPECT_EQ(numbered[16], runtime::w1252("%?Cambio de numeración"));
}

// The movement list prints, filters and asks its rows' colours; Enter opens
// a movement; the balance shows negatives apart; its editor names the
// direct entries "Predefinidos". As a chooser it has no editing tools.
TEST_F(MovementWindows, TheListsToolsAndItsChooserMode) {
    save(1, day(2), 250, "COBRO ALQUILER");
    {
        MovementList list(nullptr, 1);
        VMOVBANCOS& logic = list.logic();
        for (int command : std::initializer_list<int>{ui::Cmd::Close, ui::Cmd::New, ui::Cmd::Edit,
                                                      ui::Cmd::Delete, ui::Cmd::Print, 500})
            EXPECT_TRUE(logic.hasButton(command)) << command;
        ASSERT_NE(logic.OFILTRO(), nullptr);
        ASSERT_NE(logic.grid(), nullptr);
        EXPECT_TRUE(logic.grid()->state().SIPREGUNTACOLOR);
        EXPECT_TRUE(logic.RETURNELIGESNE);
        const ui::GridDefinitions& columns = *logic.grid()->state().ADLV;
        const auto balance = std::find_if(columns.begin(), columns.end(), [](const auto& d) {
            return d.DLV_SIMBOLO == Symbol("SALDONUE");
        });
        ASSERT_NE(balance, columns.end());
        EXPECT_EQ(balance->DLV_ALINEACION, ui::GridAlign::RightNegative);

        list.window().show();
        QString tip;
        test::whenModalShows([&tip](QWidget* shown) {
            auto* dialog = dynamic_cast<VEMOVBANCOS*>(shown);
            ASSERT_NE(dialog, nullptr);
            if (QAction* tool = dialog->toolbar()->commandAction(99)) tip = tool->toolTip();
            dialog->COMANDO(ui::Cmd::Cancel);
        });
        movements().GOTOP();
        logic.COMANDO(ui::Cmd::Edit);
        EXPECT_EQ(tip, QStringLiteral("Cambios en los apuntes predefinidos"));
    }
    MovementList chooser(nullptr, 1, false, false);
    const VMOVBANCOS& logic = chooser.logic();
    EXPECT_TRUE(logic.hasButton(ui::Cmd::Accept));
    EXPECT_TRUE(logic.hasButton(ui::Cmd::Cancel));
    for (int command : std::initializer_list<int>{ui::Cmd::New, ui::Cmd::Edit, ui::Cmd::Delete})
        EXPECT_FALSE(logic.hasButton(command)) << command;
}

// An import that writes nothing (a statement without entries) leaves the
// list on its last movement, whether a converter made the statement or the
// user picked a converted file.
TEST_F(MovementWindows, AnImportThatWritesNothingEndsOnTheLastListedMovement) {
    banks().SETORDER(1);
    ASSERT_TRUE(banks().SEEK(runtime::Value(1.0)));
    banks().NUMCTA("ES9121000418450200051332");
    ASSERT_TRUE(banks().COMMIT());
    save(1, day(2), 250, "COBRO ALQUILER");
    save(1, day(5), -40, "PAGO LUZ");
    save(2, day(9), 10, "OTRA ENTIDAD");
    const std::string empty = "EXTRACTO SIN MOVIMIENTOS\r\n";
    const auto statement = company.root.path() / "extracto.txt";
    std::ofstream(statement, std::ios::binary) << empty;
    for (const bool converted : {true, false}) {
        SCOPED_TRACE(converted ? "converter" : "picked file");
        std::vector<runtime::Date> offered;
        if (converted)
            statementConverter() = [&](QWidget*, runtime::Date start, const std::string&,
                                       const std::string&) {
                offered.push_back(start);
                return std::optional<std::string>(empty);
            };
        else
            company.ui.answerFile(statement.string());
        MovementList list(nullptr, 1);
        data::FMOVBANCOS& t = movements();
        t.GOTOP();
        ASSERT_EQ(runtime::rtrim(t.TEXTO()), "COBRO ALQUILER");
        company.ui.answerYes();
        EXPECT_TRUE(list.logic().OTROS(15).asLogical());
        statementConverter() = nullptr;
        EXPECT_EQ(runtime::rtrim(t.TEXTO()), "PAGO LUZ");
        EXPECT_EQ(offered,
                  converted ? std::vector<runtime::Date>{day(6)} : std::vector<runtime::Date>{});
    }
}

// The review of imported movements opens the first one still marked in the
// list's own editor, captioned by the list; left without saving, the review
// ends there. With none marked it opens nothing.
TEST_F(MovementWindows, TheReviewOfImportedMovementsOpensTheListsEditor) {
    save(1, day(2), 250, "COBRO ALQUILER");
    data::FMOVBANCOS& t = movements();
    std::vector<std::string> opened;
    QString tip;
    test::whenModalShows([&](QWidget* shown) {
        auto* dialog = dynamic_cast<VEMOVBANCOS*>(shown);
        ASSERT_NE(dialog, nullptr);
        opened.emplace_back(runtime::rtrim(dialog->text()->TEXTVALUE()));
        opened.push_back(platform::fromQString(dialog->windowTitle()));
        if (QAction* tool = dialog->toolbar()->commandAction(99)) tip = tool->toolTip();
        dialog->COMANDO(ui::Cmd::Cancel);
    });
    {
        MovementList list(nullptr, 1);
        EXPECT_TRUE(list.logic().OTROS(16).asLogical());  // nothing marked
        EXPECT_TRUE(opened.empty());
    }
    save(1, day(4), 60, "IMPORTADO B");
    save(1, day(3), 40, "IMPORTADO A");
    t.SETORDER(1);
    for (t.GOTOP(); !t.EOF_(); t.SKIP(1))
        if (runtime::rtrim(t.TEXTO()).rfind("IMPORTADO", 0) == 0) t.MARCA("X");
    ASSERT_TRUE(t.COMMIT());
    MovementList list(nullptr, 1);
    EXPECT_TRUE(list.logic().OTROS(16).asLogical());
    EXPECT_EQ(opened, (std::vector<std::string>{"IMPORTADO A",
                                                "Modificaci\xF3n de un movimiento de CAJA RURAL"}))
        << "the earliest first";
    EXPECT_EQ(tip, QStringLiteral("Cambios en los apuntes predefinidos"));
    EXPECT_TRUE(t.FILTER().empty()) << "the list's filter is put back";
}

TEST_F(MovementWindows, TheListSearchesAmountsAndEditsMarksAndAdditionalInformation) {
    save(1, day(2), 250, "COBRO ALQUILER");
    save(1, day(5), -350, "PAGO LUZ");
    save(1, day(6), 40, "INTERESES +");
    const std::vector<settings::Marca> savedMarks = settings::programSettings().MARCAS;
    settings::programSettings().MARCAS = {
        {common::CLAVESEGUNDBF(data::kMovBancos), "A", "REVISAR", 255}};
    test::FakeMovementInformation information({{"IAB", "CONTRATO"}});
    {
        MovementList list(nullptr, 1);
        VMOVBANCOS& logic = list.logic();
        data::FMOVBANCOS& t = movements();

        // An amount condition walks back from the current movement; a sign
        // alone is a concept.
        const struct {
            const char* text;
            const char* found;
        } searches[] = {{"-350", "PAGO LUZ"},   {"+", "INTERESES +"},
                        {"*350", "PAGO LUZ"},   {"*250", "COBRO ALQUILER"},
                        {">30", "INTERESES +"}, {"+250", "COBRO ALQUILER"}};
        for (const auto& search : searches) {
            EXPECT_TRUE(logic.BUSCA(search.text));
            EXPECT_EQ(runtime::rtrim(t.TEXTO()), search.found) << search.text;
        }
        t.GOTOP();
        EXPECT_TRUE(logic.BUSCA("+999"));
        EXPECT_EQ(runtime::rtrim(t.TEXTO()), "COBRO ALQUILER") << "nothing found: it stays";
        // A description is walked to without a wait window to cancel it.
        using What = test::ScriptedUserInterface::What;
        company.ui.clear();
        EXPECT_TRUE(logic.BUSCA("luz"));
        EXPECT_EQ(runtime::rtrim(t.TEXTO()), "PAGO LUZ");
        EXPECT_TRUE(company.ui.texts(What::WaitOpen).empty());
        EXPECT_TRUE(logic.BUSCA("*250"));
        EXPECT_FALSE(company.ui.texts(What::WaitOpen).empty()) << "an amount keeps its window";

        const runtime::Value shown = logic.COLUMNA(Symbol("MARCA"));
        EXPECT_EQ(shown.asString(), "");
        EXPECT_TRUE(logic.GRIDPONVALOR(Symbol("GRID"), t.RECNO(), Symbol("MARCA"),
                                       runtime::Value(std::string("A"))));
        EXPECT_EQ(t.FIELDGET("MARCA").asString(), "A");
        EXPECT_EQ(logic.COLUMNA(Symbol("MARCA")).asString(), "REVISAR");

        bool hasInformation = false;
        const auto columns = VMOVBANCOS::columns(false);
        for (const ui::GridDefinition& column : *columns)
            hasInformation |= column.DLV_SIMBOLO == Symbol("IAB") &&
                              column.DLV_CABECERA == "CONTRATO" &&
                              column.DLV_EDICION == ui::GridEdit::Text;
        EXPECT_TRUE(hasInformation);
        const std::uint32_t first = t.RECNO();
        t.GOBOTTOM();
        EXPECT_TRUE(logic.GRIDPONVALOR(Symbol("GRID"), first, Symbol("IAB"),
                                       runtime::Value(std::string("C-17"))));
        EXPECT_EQ(runtime::rtrim(t.TEXTO()), "INTERESES +") << "the list stays where it was";
        EXPECT_EQ(logic.COLUMNA(Symbol("IAB")).asString(), "");
        t.GOTO(first);
        EXPECT_EQ(logic.COLUMNA(Symbol("IAB")).asString(), "C-17");
    }
    settings::programSettings().MARCAS = savedMarks;
}

}  // namespace
}  // namespace vyr::treasury

namespace vyr::treasury {
namespace {

TEST_F(MovementWindows, TheAccountingPageShowsTheEntryAndItsTextGoesWithTheSave) {
    const double number = save(1, day(2), 250, "COBRO ALQUILER");
    const std::unique_ptr<VEMOVBANCOS> editor = openEditor(number);
    VEMOVBANCOS& dialog = *editor;
    ASSERT_EQ(dialog.tabs()->count(), 2);
    EXPECT_EQ(dialog.tabs()->tabText(1), QStringLiteral("Contabilidad"));
    EXPECT_EQ(dialog.tabs()->tabBar()->font(), platform::windowsFont("MS Sans Serif", 8, true))
        << "the tabs in 8-point bold";

    // The entry follows the lines as they stand, before any save.
    company.ui.answerNumber(10).answerChoice(1);
    dialog.lineChoosers().account = [] { return std::optional<std::string>("6290000"); };
    dialog.NUEVO(9);
    dialog.tabs()->setCurrentWidget(dialog.accountingPage());
    auto* list = dialog.accountingPage()->findChild<QTreeWidget*>(QStringLiteral("LV"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->topLevelItemCount(), 3);
    dialog.accountingPage()
        ->findChild<ui::KELDORSLE*>(QStringLiteral("TEXTO"))
        ->TEXTVALUE("ALQUILER DE MARZO");
    EXPECT_TRUE(test::grabToArtifact(&dialog, QStringLiteral("vemovbancos_contabilidad")));

    dialog.COMANDO(ui::Cmd::Accept);
    accounting::EDICIONASIENTOS stored(*dialog.accountingPage(), "B", number);
    EXPECT_EQ(runtime::rtrim(stored.CBUSCATEXTO("")), "ALQUILER DE MARZO");
    std::map<std::string, double> rows;
    data::FDIARIO& journal = company.journal();
    for (journal.GOTOP(); !journal.EOF_(); journal.SKIP(1))
        if (runtime::rtrim(journal.TIPO()) == "B" && journal.NUMERO() == number)
            rows[std::string(runtime::rtrim(journal.CUENTA()))] += journal.IMPORTE();
    EXPECT_EQ(rows["5720001"], 240);
    EXPECT_EQ(rows["6290000"], 10);
    EXPECT_EQ(rows["7000000"], -250);
}

}  // namespace
}  // namespace vyr::treasury

namespace vyr::treasury {
namespace {

// With the additional information shown, the "+ Datos" page follows
// "Datos": it is loaded with the movement, its grid takes the focus when its
// tab is shown, and its values are written with the movement.
TEST_F(MovementWindows, TheAdditionalDataPageEditsTheMovementsValues) {
    const double number = save(1, day(2), 250, "COBRO ALQUILER");
    test::FakeMovementInformation information({{"IAA", "PROYECTO"}, {"IAB", "CONTRATO"}});
    test::FakeInfoPages pages(data::kMovBancos);
    pages.values[pages.cell(number, "B")] = "C-17";
    {
        const std::unique_ptr<VEMOVBANCOS> editor = openEditor(number);
        VEMOVBANCOS& dialog = *editor;
        ASSERT_EQ(dialog.tabs()->count(), 3);
        EXPECT_EQ(dialog.tabs()->tabText(1), QStringLiteral("+ Datos"));
        ASSERT_NE(dialog.infoAdicional(), nullptr);
        EXPECT_EQ(dialog.tabs()->widget(1), dialog.infoAdicional()->widget());
        test::FakeInfoPages::Page& page = test::FakeInfoPages::of(dialog.infoAdicional());
        page.type("A", "OBRA NORTE");
        EXPECT_EQ(pages.calls, std::vector<std::string>{"setup" + runtime::str(number, 2)});
        dialog.tabs()->setCurrentIndex(1);
        EXPECT_EQ(pages.calls.back(), "grid");

        // Printing answers the page's values as they stand, and the account
        // groups from the entry.
        MovementPrintProtocol& print = dialog.printProtocol();
        EXPECT_EQ(print.FMVARIABLE("IA_A"), "OBRA NORTE");
        EXPECT_EQ(print.FMVARIABLE("ia_b"), "C-17");
        EXPECT_EQ(print.FMVARIABLE("CTA_7"), "-250,00");
        EXPECT_EQ(print.FMVARIABLE("CTA_57"), "250,00");
        bool listed = false;
        for (const printing::FormatVariable& v : print.FMLISTAVARIABLES())
            listed |= v.name == "IA_B" && v.description == "CONTRATO";
        EXPECT_TRUE(listed);

        // The entry's merge: the entity's keys and values.
        std::vector<accounting::MergeKey> keys;
        dialog.CONTABILIDADFUSIONCLAVES(keys);
        ASSERT_EQ(keys.size(), 3u);
        EXPECT_EQ(keys[0].key, "MOVBANCO_BANCO");
        EXPECT_EQ(keys[2].description, runtime::w1252("NUM. DE CUENTA  (24 dígitos)"));
        struct Recorder : accounting::MergeTarget {
            std::vector<std::string> written;
            bool PROCESOINICIO() override { return true; }
            void GRABA(const std::string& clase, const std::string& key, const std::string& type,
                       const runtime::Value& value, int) override {
                written.push_back(clase + " " + key + " " + type + " " + value.asString());
            }
            void PROCESOFINAL() override {}
        } merge;
        dialog.CONTABILIDADFUSION(merge);
        EXPECT_EQ(merge.written,
                  (std::vector<std::string>{"D MOVBANCO_BANCO C CAJA RURAL",
                                            "D MOVBANCO_SUCURSAL C ", "D MOVBANCO_CTACTE C "}));
        dialog.COMANDO(ui::Cmd::Accept);
    }
    EXPECT_EQ(pages.calls.back(), "save" + runtime::str(number, 2));
    EXPECT_EQ(pages.values[pages.cell(number, "A")], "OBRA NORTE");
}

}  // namespace
}  // namespace vyr::treasury

namespace vyr::treasury {
namespace {

// Printing and the entry's merge take the editor's fields as they show: a
// zero total prints its amount, the number keeps its blanks.
TEST_F(MovementWindows, PrintingAndTheMergeTakeTheFieldsAsShown) {
    settings::programSettings().SINUMMOVBAN = true;
    struct Restore {
        ~Restore() { settings::programSettings().SINUMMOVBAN = false; }
    } restore;
    VEMOVBANCOS dialog(nullptr, treasuryEntity(1));
    dialog.DBF2VARIABLES_(0);
    dialog.SETUP(9);
    dialog.show();
    dialog.total()->VALUE__(runtime::Value(0.0));
    const std::string shown = dialog.total()->TEXTVALUE();
    ASSERT_NE(runtime::alltrim(shown), "");
    EXPECT_EQ(dialog.printProtocol().FMVARIABLE("TOTAL"), shown);

    dialog.number()->TEXTVALUE("A-7  ");
    struct Recorder : accounting::MergeTarget {
        std::vector<std::string> written;
        bool PROCESOINICIO() override { return true; }
        void GRABA(const std::string&, const std::string& key, const std::string&,
                   const runtime::Value& value, int) override {
            written.push_back(key + "=" + value.asString());
        }
        void PROCESOFINAL() override {}
    } merge;
    dialog.CONTABILIDADFUSION(merge);
    ASSERT_FALSE(merge.written.empty());
    EXPECT_EQ(merge.written.front(), "MOVBANCO_NUMERO=" + dialog.number()->TEXTVALUE());
    EXPECT_EQ(merge.written.front().substr(0, 21), "MOVBANCO_NUMERO=A-7  ");
}

TEST_F(MovementWindows, ActivityColumnsShowEachMovementsAllocation) {
    const double number = save(1, day(2), 250, "COBRO ALQUILER");
    accounting::JournalPrintServices& analytic = accounting::journalPrintServices();
    analytic.activities = [](bool) {
        return std::vector<accounting::ActivityColumn>{{"ACT_OBRA", "OBRA"}};
    };
    // The movement's whole allocation to the activity, whatever its accounts,
    // through one reader the list keeps.
    std::vector<std::string> asked;
    struct Reader : accounting::ActivityReader {
        Reader(std::vector<std::string>& asked, int& resets) : asked(asked), resets(resets) {}
        double LEEDLV(const std::string& kind, double n, const std::string& key, double) override {
            asked.push_back(kind + runtime::str(n, 2) + key);
            return 125.0;
        }
        double LEEDLVEXT(const std::string&, double, const std::string&, const std::string&,
                         double) override {
            return 0;
        }
        void RESET() override { ++resets; }
        std::vector<std::string>& asked;
        int& resets;
    };
    int readers = 0, resets = 0;
    analytic.reader = [&](const std::string&) -> std::unique_ptr<accounting::ActivityReader> {
        ++readers;
        return std::make_unique<Reader>(asked, resets);
    };
    settings::programSettings().SIANALITICA = true;
    bool shown = false;
    const auto columns = VMOVBANCOS::columns(false);
    for (const ui::GridDefinition& column : *columns)
        shown |= column.DLV_SIMBOLO == Symbol("ACT_OBRA") && column.DLV_CABECERA == "OBRA";
    EXPECT_TRUE(shown);
    {
        MovementList list(nullptr, 1);
        EXPECT_EQ(list.logic().COLUMNA(Symbol("ACT_OBRA")).asString(), "125,00");
        EXPECT_EQ(list.logic().COLUMNA(Symbol("ACT_OBRA")).asString(), "125,00");
        const std::string cell = "B" + runtime::str(number, 2) + "ACT_OBRA";
        EXPECT_EQ(asked, (std::vector<std::string>{cell, cell}));
        // The editor may change the allocations: the list reads them again.
        EXPECT_EQ(resets, 0);
        list.window().show();
        test::whenModalShows([](QWidget* shown) {
            auto* dialog = dynamic_cast<VEMOVBANCOS*>(shown);
            ASSERT_NE(dialog, nullptr);
            dialog->COMANDO(ui::Cmd::Cancel);
        });
        movements().GOTOP();
        list.logic().COMANDO(ui::Cmd::Edit);
        EXPECT_EQ(resets, 1);
        // So does the review of imported movements, which edits through the
        // list.
        movements().MARCA("X");
        ASSERT_TRUE(movements().COMMIT());
        test::whenModalShows(
            [](QWidget* shown) { dynamic_cast<VEMOVBANCOS&>(*shown).COMANDO(ui::Cmd::Cancel); });
        EXPECT_TRUE(list.logic().OTROS(16).asLogical());
        EXPECT_EQ(resets, 2);
    }
    EXPECT_EQ(readers, 1) << "one reader for the list";
    settings::programSettings().SIANALITICA = false;
    analytic = {};
}

}  // namespace
}  // namespace vyr::treasury

namespace vyr::treasury {
namespace {

// "Actividades" is the analytic subsystem's page: it comes last when that
// subsystem installed it and analytic accounting is on, and is left out
// otherwise; it reads the movement's allocation and writes it with the save.
TEST_F(MovementWindows, TheActivitiesPageComesOnlyWithAnalyticAccounting) {
    test::RecordingActivities activities;
    const auto captions = [](const VEMOVBANCOS& dialog) {
        std::vector<std::string> shown;
        for (int i = 0; i < dialog.tabs()->count(); ++i)
            shown.push_back(platform::fromQString(dialog.tabs()->tabText(i)));
        return shown;
    };
    {
        VEMOVBANCOS dialog(nullptr, treasuryEntity(1));
        EXPECT_EQ(captions(dialog), (std::vector<std::string>{"Datos", "Contabilidad"}));
    }
    settings::programSettings().SIANALITICA = true;
    const double stored = save(1, day(1), 500, "APERTURA");
    {
        VEMOVBANCOS dialog(nullptr, treasuryEntity(1));
        EXPECT_EQ(captions(dialog),
                  (std::vector<std::string>{"Datos", "Contabilidad", "Actividades"}));
        movements().SETORDER(1);
        ASSERT_TRUE(movements().SEEK(runtime::Value(stored)));
        dialog.DBF2VARIABLES_(movements().RECNO());
        dialog.SETUP(9);
        dialog.COMANDO(ui::Cmd::Accept);
    }
    EXPECT_EQ(activities.calls, (std::vector<std::string>{"setup B" + runtime::str(stored, 2),
                                                          "save" + runtime::str(stored, 2) +
                                                              " 5720001  500 7000000 -500 and 0"}));
    settings::programSettings().SIANALITICA = false;
}

}  // namespace
}  // namespace vyr::treasury

namespace vyr::treasury {
namespace {

// "Relación de vencimientos" is a window over the due-date table: the due
// dates of a document, a paid one too, to choose from; a due date another
// user changes while it is open shows as it is once the list refreshes, and
// is chosen as it is then; the pending ones by date only to look through;
// printed with the due date's and the document's dates apart.
TEST_F(MovementWindows, TheDueDateRelationChoosesOrOnlyShows) {
    data::FVENCIMIENTOS& dueDates = *company.registry.N<data::FVENCIMIENTOS>(data::kVencimientos);
    for (const auto& [number, pending] : {std::pair{1, 100}, {2, 0}, {3, 300}}) {
        ASSERT_TRUE(dueDates.APPEND());
        dueDates.NUMERO(number);
        dueDates.TIPO("E");
        dueDates.TPNUMERO(4);
        dueDates.FECHA(day(number * 10));
        dueDates.IMPORTE(number * 100);
        dueDates.PENDIENTE(pending);
        ASSERT_TRUE(dueDates.COMMIT());
    }
    dueDates.UNLOCK(0);  // what this copy wrote is let go
    struct Uninstall {
        ~Uninstall() { dueDateListWindow() = nullptr; }
    } uninstall;
    installDueDateRelation();
    QWidget owner;
    // The pending amounts the grid shows, row by row.
    const auto pendingShown = [](ui::JDLV& list) {
        std::vector<std::string> shown;
        for (int row = 1; row <= 3; ++row)
            shown.push_back(list.grid()->core().BUFFERVALOR(row, 2).asString());
        return shown;
    };
    std::vector<double> shown;
    test::whenModalShows([&](QWidget* window) {
        auto* list = dynamic_cast<ui::JDLV*>(window);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(platform::fromQString(list->windowTitle()), "Relaci\xF3n de vencimientos");
        EXPECT_EQ(list->parentWidget(), &owner);
        auto& logic = dynamic_cast<VPAGOS&>(list->logic());
        shown = {double(logic.dueDates().ORDERKEYCOUNT()), logic.dueDates().NUMERO()};
        EXPECT_EQ(pendingShown(*list), (std::vector<std::string>{"100,00", "", "300,00"}));
        EXPECT_TRUE(test::grabToArtifact(list, QStringLiteral("vpagos")));

        // Another user collects part of due date 3 and raises its amount.
        {
            dbf::DBSERVER other(logic.dueDates().FILESPEC(), true);
            other.SETORDER(1);
            ASSERT_TRUE(other.SEEK(runtime::Value(3.0)));
            ASSERT_TRUE(other.RLOCK(0));
            other.FIELDPUT("PENDIENTE", runtime::Value(120.0));
            other.FIELDPUT("IMPORTE", runtime::Value(320.0));
            ASSERT_TRUE(other.COMMIT());
            other.UNLOCK(0);
        }
        logic.MIRARED(true);  // the refresh another copy's save brings
        EXPECT_EQ(pendingShown(*list), (std::vector<std::string>{"100,00", "", "120,00"}));
        logic.dueDates().GOTO(3);
        EXPECT_EQ(logic.IMPFUNCION(Symbol("VENCIMIENTO")).asDate(), day(30));
        EXPECT_EQ(logic.IMPFUNCION(Symbol("PENDIENTE")).asNumber(), 120);
        logic.COMANDO(ui::Cmd::Accept);
    });
    const std::optional<DueDateFound> chosen = BUSQUEDAPAGO(&owner, "E", 4);
    EXPECT_EQ(shown, (std::vector<double>{3, 1}));
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->number, 3);
    EXPECT_EQ(chosen->pending, 120);
    EXPECT_EQ(chosen->amount, 320);
    EXPECT_FALSE(core::GR_CONDATOS()) << "the result array emptied";

    test::whenModalShows([&shown](QWidget* window) {
        auto& logic = dynamic_cast<VPAGOS&>(dynamic_cast<ui::JDLV*>(window)->logic());
        shown = {double(logic.dueDates().ORDERKEYCOUNT()), logic.dueDates().NUMERO()};
        logic.COMANDO(ui::Cmd::Accept);
    });
    EXPECT_EQ(BUSQUEDAPAGO(nullptr, "F", day(15)).value_or(DueDateFound{}).number, 2)
        << "by date: standing on the first due from the 15th";
    EXPECT_EQ(shown, (std::vector<double>{3, 2}));

    test::whenModalShows([&shown](QWidget* window) {
        auto& logic = dynamic_cast<VPAGOS&>(dynamic_cast<ui::JDLV*>(window)->logic());
        shown = {double(logic.dueDates().ORDERKEYCOUNT()), logic.dueDates().NUMERO()};
        logic.TERMINAR(true);
    });
    EXPECT_FALSE(BUSQUEDAPAGO(nullptr, "T").has_value());
    EXPECT_EQ(shown, (std::vector<double>{2, 1})) << "the paid due date left out";
    EXPECT_FALSE(core::GR_CONDATOS());

    const std::vector<printing::CLCOLREPORT> printed = VPAGOS::FR_();
    ASSERT_EQ(printed.size(), 7u);
    EXPECT_TRUE(printed[1].totalled());
}

}  // namespace
}  // namespace vyr::treasury

namespace vyr::treasury {
namespace {

// The amount dialog shows a negative amount as a payment and gives back
// what is typed signed by the choice; cancelled it gives 0.
TEST_F(MovementWindows, TheAmountDialogSignsTheAmountByItsChoice) {
    installAmountDialog();
    struct Case {
        double initial;
        bool payment;
        const char* shown;
        bool paymentChosen;
        std::function<void(VLEEIMPORTE&)> act;
        double result;
    };
    const auto accept = [](VLEEIMPORTE& d) { d.ACEPTAR(); };
    const Case cases[] = {
        {-80, false, "80,00", true, accept, -80},
        {-80, false, "80,00", true,
         [](VLEEIMPORTE& d) {
             d.collection()->setChecked(true);
             d.ACEPTAR();
         },
         80},
        {-80, false, "80,00", true, [](VLEEIMPORTE& d) { d.CANCELAR(); }, 0},
        // A masked amount field shows zero as its blank.
        {0, false, "0,00", false, accept, 0},
        {0, true, "0,00", true,
         [](VLEEIMPORTE& d) {
             d.amount()->VALUE__(runtime::Value(50.0));
             d.ACEPTAR();
         },
         -50},
        {25, false, "25,00", false, accept, 25},
    };
    for (const Case& c : cases) {
        std::string shown;
        bool paymentChosen = false;
        test::whenModalShows([&](QWidget* window) {
            auto* dialog = dynamic_cast<VLEEIMPORTE*>(window);
            ASSERT_NE(dialog, nullptr);
            shown = std::string(runtime::alltrim(platform::fromQString(dialog->amount()->text())));
            paymentChosen = dialog->payment()->isChecked();
            EXPECT_NE(dialog->collection()->isChecked(), paymentChosen);
            if (&c == &cases[0]) {
                dialog->show();
                EXPECT_TRUE(test::grabToArtifact(dialog, QStringLiteral("vleeimporte")));
            }
            c.act(*dialog);
        });
        EXPECT_EQ(LEEPAGO(nullptr, "Importe del cobro/pago", c.initial, c.payment), c.result)
            << c.initial << (c.payment ? " as a payment" : "");
        EXPECT_EQ(shown, c.shown) << c.initial;
        EXPECT_EQ(paymentChosen, c.paymentChosen) << c.initial;
    }
    amountDialog() = nullptr;
}

// The amount dialog and "Relación de vencimientos" open over the window
// that asks for them: the movement editor's commands give it itself, so
// they stay above it.
TEST_F(MovementWindows, TheEditorsAmountAndDueDateWindowsOpenOverIt) {
    data::FVENCIMIENTOS& dueDates = *company.registry.N<data::FVENCIMIENTOS>(data::kVencimientos);
    for (const double number : {1, 2}) {
        ASSERT_TRUE(dueDates.APPEND());
        dueDates.NUMERO(number);
        dueDates.TIPO("E");
        dueDates.TPNUMERO(4);
        dueDates.FECHA(day(int(number)));
        dueDates.IMPORTE(number * 100);
        dueDates.PENDIENTE(number * 100);
        ASSERT_TRUE(dueDates.COMMIT());
    }
    struct Uninstall {
        ~Uninstall() {
            amountDialog() = nullptr;
            dueDateListWindow() = nullptr;
        }
    } uninstall;
    installAmountDialog();
    installDueDateRelation();
    VEMOVBANCOS dialog(nullptr, treasuryEntity(1));
    dialog.DBF2VARIABLES_(0);
    dialog.SETUP(9);
    dialog.show();
    std::vector<QWidget*> owners;
    const auto answerAmount = [&owners](double amount) {
        test::whenModalOf<VLEEIMPORTE>([&owners, amount](VLEEIMPORTE& d) {
            owners.push_back(d.parentWidget());
            d.amount()->VALUE__(runtime::Value(amount));
            d.ACEPTAR();
        });
    };
    answerAmount(5);
    dialog.PENDIENTEAPLIC();
    ASSERT_EQ(dialog.lines()->topLevelItemCount(), 1);
    dialog.lines()->setCurrentItem(dialog.lines()->topLevelItem(0));
    answerAmount(7);
    dialog.IMPORTECAMBIAR();
    EXPECT_EQ(dialog.editing().lines().line(1).IMPORTE, 7);

    dialog.lineChoosers().document = [](char) { return std::optional<double>(4); };
    test::whenModalOf<ui::JDLV>([&owners](ui::JDLV& list) {
        owners.push_back(list.parentWidget());
        list.logic().COMANDO(ui::Cmd::Accept);
    });
    dialog.NUEVO(3);
    EXPECT_EQ(dialog.lines()->topLevelItemCount(), 2);
    EXPECT_EQ(owners, (std::vector<QWidget*>{&dialog, &dialog, &dialog}));
}

}  // namespace
}  // namespace vyr::treasury

namespace vyr::treasury {
namespace {

// "Aceptar" with a page refused (its value could not be written, told) takes
// the whole save back, the changed concept and the entry's text typed on the
// accounting page included, and keeps the dialog open on what was typed; once
// the page can be written, "Aceptar" saves it all once: the entry written
// over its old rows, not beside them.
TEST_F(MovementWindows, ARefusedPageTakesTheWholeSaveBackAndTheNextAcceptWritesItOnce) {
    const double number = save(1, day(2), 250, "COBRO ALQUILER");
    test::FakeInfoPages pages(data::kMovBancos);
    pages.refuse = true;
    const auto journalRows = [&] {
        std::vector<std::string> rows;
        data::FDIARIO& journal = company.journal();
        for (journal.GOTOP(); !journal.EOF_(); journal.SKIP(1))
            if (runtime::rtrim(journal.TIPO()) == "B" && journal.NUMERO() == number)
                rows.push_back(std::string(runtime::rtrim(journal.CUENTA())) + " " +
                               runtime::str(journal.IMPORTE(), 10, 2));
        return rows;
    };
    const std::vector<std::string> entry = journalRows();
    ASSERT_EQ(entry.size(), 3u);

    const std::unique_ptr<VEMOVBANCOS> editor = openEditor(number);
    VEMOVBANCOS& dialog = *editor;
    dialog.text()->TEXTVALUE("COBRO ALQUILER MARZO");
    test::FakeInfoPages::of(dialog.infoAdicional()).type("A", "OBRA NORTE");
    dialog.tabs()->setCurrentWidget(dialog.accountingPage());
    dialog.accountingPage()
        ->findChild<ui::KELDORSLE*>(QStringLiteral("TEXTO"))
        ->TEXTVALUE("ALQUILER DE MARZO");
    dialog.COMANDO(ui::Cmd::Accept);
    EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
    EXPECT_EQ(company.ui.texts(test::ScriptedUserInterface::What::Message),
              std::vector<std::string>{pages.kRefused});
    movements().SETORDER(1);
    ASSERT_TRUE(movements().SEEK(runtime::Value(number)));
    EXPECT_EQ(runtime::rtrim(movements().TEXTO()), "COBRO ALQUILER");
    EXPECT_EQ(journalRows(), entry);
    EXPECT_EQ(dialog.editing().text, "COBRO ALQUILER MARZO");

    pages.refuse = false;
    dialog.COMANDO(ui::Cmd::Accept);
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_TRUE(movements().SEEK(runtime::Value(number)));
    EXPECT_EQ(runtime::rtrim(movements().TEXTO()), "COBRO ALQUILER MARZO");
    EXPECT_EQ(journalRows(), entry) << "one entry, over the old rows";
    EXPECT_EQ(pages.values[pages.cell(number, "A")], "OBRA NORTE");
    accounting::EDICIONASIENTOS stored(*dialog.accountingPage(), "B", number);
    EXPECT_EQ(runtime::rtrim(stored.CBUSCATEXTO("")), "ALQUILER DE MARZO");
}

}  // namespace
}  // namespace vyr::treasury

namespace vyr::treasury {
namespace {

// Each Alt key of the editor, pressed on the window as a person presses it,
// runs its command once: R and E ask for a received or issued invoice, X for
// an extra movement, S asks the amount of a line direct to an account and
// then the account, P adds a pending-application line, T starts a transfer.
TEST_F(MovementWindows, TheAltKeysRunTheirCommands) {
    struct Case {
        Qt::Key key;
        std::string documents;  // kinds of document asked for
        int accounts;           // times the accounts list opened
        int lines;              // lines after the key
        bool transfer;
    };
    const Case cases[] = {
        {Qt::Key_R, "R", 0, 0, false}, {Qt::Key_E, "E", 0, 0, false}, {Qt::Key_X, "X", 0, 0, false},
        {Qt::Key_S, "", 1, 0, false},  {Qt::Key_P, "", 0, 1, false},  {Qt::Key_T, "", 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
        VEMOVBANCOS dialog(nullptr, treasuryEntity(1));
        dialog.DBF2VARIABLES_(0);
        dialog.SETUP(9);
        dialog.addKeys();
        std::string documents;
        int accounts = 0;
        dialog.lineChoosers().document = [&documents](char kind) {
            documents += kind;
            return std::optional<double>();
        };
        dialog.lineChoosers().account = [&accounts] {
            ++accounts;
            return std::optional<std::string>();
        };
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        // The amount asked by S, P and T (T's other bank is the only one
        // left, taken without asking).
        if (c.key == Qt::Key_S || c.key == Qt::Key_P || c.key == Qt::Key_T)
            company.ui.answerNumber(40).answerChoice(1);
        QTest::keyClick(&dialog, c.key, Qt::AltModifier);
        EXPECT_EQ(documents, c.documents);
        EXPECT_EQ(accounts, c.accounts);
        EXPECT_EQ(dialog.lines()->topLevelItemCount(), c.lines);
        EXPECT_EQ(dialog.editing().transfer().inProgress(), c.transfer);
    }
}

}  // namespace
}  // namespace vyr::treasury

namespace vyr::treasury {
namespace {

// The lines page: "Otro banco" stays enabled with a line present and says
// why it refuses; a transfer hides the commands that add lines and puts
// the focus on its concept; the list centres "Tipo" and "Número" and, after
// the last line is deleted, selects none.
TEST_F(MovementWindows, TheLinesPageByTransferModeAndAfterADeletion) {
    VEMOVBANCOS dialog(nullptr, treasuryEntity(1));
    dialog.DBF2VARIABLES_(0);
    dialog.SETUP(9);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    const auto button = [&dialog](const char* name) {
        return dialog.findChild<QPushButton*>(QString::fromLatin1(name));
    };
    EXPECT_TRUE(dialog.findChild<QGroupBox*>(QStringLiteral("GROUPBOX1"))
                    ->styleSheet()
                    .contains(QStringLiteral("#0000ff")))
        << "the notes' frame is captioned in blue";

    dialog.lineChoosers().account = [] { return std::optional<std::string>("6290000"); };
    company.ui.answerNumber(10).answerChoice(1);
    dialog.NUEVO(9);
    company.ui.answerNumber(20).answerChoice(1);
    dialog.NUEVO(9);
    ASSERT_EQ(dialog.lines()->topLevelItemCount(), 2);
    for (int column : {0, 3}) {
        EXPECT_EQ(dialog.lines()->topLevelItem(0)->textAlignment(column), int(Qt::AlignCenter));
        EXPECT_EQ(dialog.lines()->headerItem()->textAlignment(column), int(Qt::AlignCenter));
    }
    for (int column : {1, 2})
        EXPECT_EQ(dialog.lines()->headerItem()->textAlignment(column),
                  int(Qt::AlignRight | Qt::AlignVCenter));
    const int character = dialog.lines()->fontMetrics().averageCharWidth();
    const int characters[] = {6, 10, 10, 12, 25, 8};
    for (int column = 0; column < 5; ++column)
        EXPECT_EQ(dialog.lines()->columnWidth(column), characters[column] * character) << column;
    EXPECT_GE(dialog.lines()->columnWidth(5), characters[5] * character) << "the last stretches";
    for (const char* name : {"TRASVASE", "TRASVASE1"}) EXPECT_TRUE(button(name)->isEnabled());
    company.ui.clear();
    button("TRASVASE")->click();
    EXPECT_EQ(company.ui.texts(test::ScriptedUserInterface::What::Message),
              std::vector<std::string>{
                  "Para hacer el trasvase es necesario que no existan otros pagos a la vez"});

    dialog.lines()->setCurrentItem(dialog.lines()->topLevelItem(1));
    dialog.BORRARLINEA();
    ASSERT_EQ(dialog.lines()->topLevelItemCount(), 1);
    EXPECT_EQ(dialog.lines()->currentItem(), nullptr) << "past the last line none is selected";
    dialog.lines()->setCurrentItem(dialog.lines()->topLevelItem(0));
    dialog.BORRARLINEA();
    ASSERT_EQ(dialog.lines()->topLevelItemCount(), 0);

    company.ui.answerNumber(300).answerChoice(1);  // BANCO NORTE, the only other
    dialog.NUEVO(12);
    ASSERT_TRUE(dialog.editing().transfer().inProgress());
    EXPECT_EQ(QApplication::focusWidget(), dialog.text()) << "the concept takes the focus";
    for (const char* name :
         {"NUEVO", "NUEVO1", "PREDEFINIDOS", "PREDEFINIDOS1", "CUADRAR", "TRASVASE", "TRASVASE1"})
        EXPECT_TRUE(button(name)->isHidden()) << name;
    EXPECT_FALSE(button("EDITAROTRO")->isHidden());
    EXPECT_TRUE(test::grabToArtifact(&dialog, QStringLiteral("vemovbancos-transfer")));
}

// The total is the transfer's own once "Otro banco" starts one here, until
// the save starts the next movement; a transfer read back keeps it open.
TEST_F(MovementWindows, OnlyATransferStartedHereFixesTheTotal) {
    MovementSave out = oneLine(1, day(2), -500, "TRASPASO", "5720002");
    out.transfer = {2, 2, "5720002", 0, "T", "", {}, 0};
    const double origin = GRABAMOVBANCO(out);
    ASSERT_GT(origin, 0);
    const auto readBack = openEditor(origin);
    EXPECT_TRUE(readBack->total()->isEnabled()) << "a transfer read from the tables";

    VEMOVBANCOS dialog(nullptr, treasuryEntity(1));
    dialog.DBF2VARIABLES_(0);
    dialog.SETUP(9);
    dialog.show();
    dialog.date()->VALUE__(runtime::Value(day(8)));
    EXPECT_TRUE(dialog.total()->isEnabled());
    company.ui.answerNumber(300).answerChoice(1);
    dialog.NUEVO(12);
    ASSERT_TRUE(dialog.editing().transfer().inProgress());
    EXPECT_FALSE(dialog.total()->isEnabled());
    dialog.lines()->setCurrentItem(dialog.lines()->topLevelItem(0));
    company.ui.answerYes();  // the transfer is cancelled with its line
    dialog.BORRARLINEA();
    ASSERT_FALSE(dialog.editing().transfer().inProgress());
    EXPECT_FALSE(dialog.total()->isEnabled()) << "deleting the line leaves it as it was";

    company.ui.answerNumber(300).answerChoice(1);
    dialog.NUEVO(12);
    ASSERT_TRUE(dialog.editing().transfer().inProgress());
    dialog.text()->TEXTVALUE("TRASPASO A NORTE");
    company.ui.answerYes();  // on to the next movement
    dialog.COMANDO(ui::Cmd::Accept);
    EXPECT_EQ(dialog.editing().number(), 0) << "the next movement is a new one";
    EXPECT_TRUE(dialog.total()->isEnabled());
}

}  // namespace
}  // namespace vyr::treasury
