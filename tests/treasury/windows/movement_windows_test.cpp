#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTreeWidget>
#include <map>
#include <memory>

#include "accounting/entry_edit.h"
#include "accounting/journal_print_services.h"
#include "accounting/posting_services.h"
#include "accounting/windows/vcontabilidad.h"
#include "accounting_company.h"
#include "bank_rows.h"
#include "common/company_routines.h"
#include "data/fbancos.h"
#include "data/fdiario.h"
#include "data/ftesoreria.h"
#include "data/fvencimientos.h"
#include "data/table_numbers.h"
#include "movement_information_fake.h"
#include "platform/system_text.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "settings/settings_globals.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "treasury/bank_movements.h"
#include "treasury/bank_settlements.h"
#include "treasury/treasury_days.h"
#include "treasury/treasury_services.h"
#include "treasury/windows/movement_information_page.h"
#include "treasury/windows/vemovbancos.h"
#include "treasury/windows/veotromovbancos.h"
#include "treasury/windows/vmovbancos.h"
#include "treasury/windows/vplanttesoreria.h"
#include "ui/windows/keldorsle.h"

namespace vyr::treasury {
namespace {

using runtime::Symbol;

using vyr::test::day;

class MovementWindows : public ::testing::Test {
protected:
    MovementWindows() {
        installTreasury();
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
    double save(double bank, runtime::Date date, double amount, const std::string& text) {
        MovementSave s;
        s.entity = treasuryEntity(bank);
        s.date = date;
        s.text = text;
        PaymentLine line;
        line.IMPORTE = amount;
        line.DIRSUBCTA = "7000000";
        s.lines = {line};
        return GRABAMOVBANCO(s);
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

        list.window().show();
        EXPECT_TRUE(test::grabToArtifact(&list.window(), QStringLiteral("vmovbancos")));
    }
    EXPECT_EQ(movements().INDEXORD(), 0) << "the table's order is put back";
}

TEST_F(MovementWindows, TheEditorAddsLinesSquaresAndSaves) {
    data::FVENCIMIENTOS& dueDates = *company.registry.N<data::FVENCIMIENTOS>(data::kVencimientos);
    dueDates.APPEND();
    dueDates.NUMERO(1);
    dueDates.TIPO("R");
    dueDates.TPNUMERO(12);
    dueDates.FECHA(day(1));
    dueDates.IMPORTE(-121);
    dueDates.PENDIENTE(-121);
    dueDates.CUENTA("4000001");
    dueDates.COMMIT();
    save(1, day(1), 500, "APERTURA");

    VEMOVBANCOS dialog(nullptr, treasuryEntity(1));
    dialog.DBF2VARIABLES_(0);
    dialog.SETUP(9);
    dialog.show();
    EXPECT_EQ(dialog.balance()->text(), QStringLiteral("600,00"));
    dialog.text()->TEXTVALUE("PAGO FACTURA 12");

    company.ui.answerNumber(12);
    dialog.NUEVO(2);  // a received invoice's due date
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

TEST_F(MovementWindows, TheEditorOfACompensationHasNoBalanceNorTransfer) {
    VEMOVBANCOS dialog(nullptr, treasuryEntity(kCompensationEntity));
    dialog.DBF2VARIABLES_(0);
    dialog.SETUP(9);
    dialog.show();
    EXPECT_FALSE(dialog.balance()->isVisible());
    EXPECT_FALSE(dialog.findChild<QWidget*>(QStringLiteral("OTROBANCO"))->isVisible());
}

}  // namespace
}  // namespace vyr::treasury

namespace vyr::treasury {
namespace {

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

TEST_F(MovementWindows, ANewMovementCanStartInTheTemplatesWindow) {
    save(1, day(1), 500, "APERTURA");
    movements().GOBOTTOM();
    VEMOVBANCOS dialog(nullptr, treasuryEntity(1));
    dialog.DBF2VARIABLES_(0);
    dialog.SETUP(9);
    // The window gives a date and an amount of 80 to pay direct to an account.
    test::whenModalShows([](QWidget* shown) {
        auto* window = dynamic_cast<VPLANTTESORERIA*>(shown);
        ASSERT_NE(window, nullptr);
        window->date()->VALUE__(runtime::Value(day(7)));
        window->amount()->VALUE__(runtime::Value(80.0));
        window->FINAL(9);
    });
    dialog.lineChoosers().account = [] { return std::optional<std::string>("6290000"); };
    company.ui.answerNumber(80).answerChoice(1);
    ASSERT_TRUE(dialog.LANZAPLANTILLAS());
    EXPECT_EQ(dialog.editing().date, day(7));
    EXPECT_EQ(dialog.editing().total, 80);
    ASSERT_EQ(dialog.lines()->topLevelItemCount(), 1);
    EXPECT_EQ(dialog.editing().lines().line(1).IMPORTE, -80);
}

}  // namespace
}  // namespace vyr::treasury

namespace vyr::treasury {
namespace {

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

        const runtime::Value shown = logic.COLUMNA(Symbol("MARCA"));
        EXPECT_EQ(shown.asString(), "");
        EXPECT_TRUE(logic.GRIDPONVALOR(Symbol("GRID"), t.RECNO(), Symbol("MARCA"),
                                       runtime::Value(std::string("A"))));
        EXPECT_EQ(t.FIELDGET("MARCA").asString(), "A");
        EXPECT_EQ(logic.COLUMNA(Symbol("MARCA")).asString(), "REVISAR");

        bool hasInformation = false;
        for (const ui::GridDefinition& column : *VMOVBANCOS::columns(false))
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

TEST_F(MovementWindows, TheAdditionalDataPageEditsTheMovementsValues) {
    const double number = save(1, day(2), 250, "COBRO ALQUILER");
    test::FakeMovementInformation information({{"IAA", "PROYECTO"}, {"IAB", "CONTRATO"}});
    information.values[information.cell(number, "IAB")] = "C-17";
    {
        const std::unique_ptr<VEMOVBANCOS> editor = openEditor(number);
        VEMOVBANCOS& dialog = *editor;
        ASSERT_EQ(dialog.tabs()->count(), 3);
        EXPECT_EQ(dialog.tabs()->tabText(1), QStringLiteral("+ Datos"));
        ASSERT_NE(dialog.informationPage(), nullptr);
        EXPECT_EQ(dialog.informationPage()->field("IAB")->text(), QStringLiteral("C-17"));
        dialog.informationPage()->field("IAA")->setText(QStringLiteral(" OBRA NORTE "));
        dialog.tabs()->setCurrentIndex(1);
        EXPECT_TRUE(test::grabToArtifact(&dialog, QStringLiteral("vemovbancos_masdatos")));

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
    EXPECT_EQ(information.writes, std::vector<std::string>{"IAA"})
        << "only what changed is written";
    EXPECT_EQ(information.values[information.cell(number, "IAA")], "OBRA NORTE");
}

}  // namespace
}  // namespace vyr::treasury

namespace vyr::treasury {
namespace {

TEST_F(MovementWindows, ActivityColumnsShowEachMovementsAllocation) {
    const double number = save(1, day(2), 250, "COBRO ALQUILER");
    accounting::JournalPrintServices& analytic = accounting::journalPrintServices();
    analytic.activities = [] {
        return std::vector<accounting::ActivityColumn>{{"ACT_OBRA", "OBRA"}};
    };
    std::vector<std::string> asked;
    analytic.LEEDLVEXT = [&asked](const std::string& kind, double n, const std::string&,
                                  const std::string& key, double) {
        asked.push_back(kind + runtime::str(n, 2) + key);
        return 125.0;
    };
    settings::programSettings().SIANALITICA = true;
    bool shown = false;
    for (const ui::GridDefinition& column : *VMOVBANCOS::columns(false))
        shown |= column.DLV_SIMBOLO == Symbol("ACT_OBRA") && column.DLV_CABECERA == "OBRA";
    EXPECT_TRUE(shown);
    {
        MovementList list(nullptr, 1);
        EXPECT_EQ(list.logic().COLUMNA(Symbol("ACT_OBRA")).asString(), "125,00");
    }
    EXPECT_EQ(asked, std::vector<std::string>{"B" + runtime::str(number, 2) + "ACT_OBRA"});
    settings::programSettings().SIANALITICA = false;
    analytic = {};
}

}  // namespace
}  // namespace vyr::treasury
