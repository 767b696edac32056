/*
 * Exercises the dialog that chooses which file checks to run, and the check that the VAT summary
 * asks for. The dialog tests reach its controls by number, then compare the ticks, the labels, the
 * stored PARAMCONTROL string or the selection given on accepting. PARAMCONTROL holds one letter a
 * check, S for ticked and N for not, and its positions do not follow the box numbers. The last
 * test calls the summary's check through its service hook and reads the report it writes. The
 * settings and folders used are globals of the process, so what a test changes is saved first and
 * put back afterwards.
 */
#include "maintenance/windows/vcontrolficheros.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <filesystem>
#include <optional>

#include "accounting_company.h"
#include "core/globals.h"
#include "data/jserver.h"
#include "data/table_numbers.h"
#include "runtime/codepage.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "support/files.h"
#include "support/network_of_this_copy.h"
#include "support/other_copy_writing.h"
#include "support/windows/qt_application.h"
#include "taxbooks/resumeniva.h"

namespace vyr::maintenance {
namespace {

using What = test::ScriptedUserInterface::What;

// Gives each dialog test a company of its own and a Comun folder inside that company's temporary
// root, so that a save writes its table there. The two globals it alters are restored in TearDown,
// which GoogleTest runs even when a fatal assertion ends the test body early.
class ChecksDialog : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt needs an application object before the first widget is made, and every test here
        // builds the dialog.
        test::ensureQtApplication();
        savedChecks_ = settings::programSettings().PARAMCONTROL;
        savedCommon_ = core::CARPETACOMUN;
        std::filesystem::create_directories(company.root.path() / "Comun");
        core::CARPETACOMUN = (company.root.path() / "Comun").string() + "/";
    }
    void TearDown() override {
        settings::programSettings().PARAMCONTROL = savedChecks_;
        core::CARPETACOMUN = savedCommon_;
    }
    static QCheckBox* box(VCONTROLFICHEROS& dialog, int id) {
        return dialog.control<QCheckBox>(id);
    }
    // A new dialog starts with the stored default ticked, so tests that compare an exact result
    // clear the boxes first. The range takes in the two repairs, 120 and 121.
    static void untickAll(VCONTROLFICHEROS& dialog) {
        for (int id = 100; id <= 121; ++id) box(dialog, id)->setChecked(false);
    }

    test::AccountingCompany company;

private:
    std::string savedChecks_;
    std::string savedCommon_;
};

// The string is read by position: its first letter, N, leaves box 115 clear, its second, S, ticks
// 119, and its seventh, N, clears 100. The last two letters are crossed against the box numbers:
// position 21 belongs to 114 and position 22 to 113. The repairs stay clear although the string is
// mostly S.
TEST_F(ChecksDialog, TicksTheStoredDefaultButNeverTheRepairs) {
    settings::programSettings().PARAMCONTROL = "NSSSSSNSSSSSSSSSSSSSNS";
    VCONTROLFICHEROS dialog(nullptr);
    EXPECT_FALSE(box(dialog, 115)->isChecked()) << "position 1";
    EXPECT_TRUE(box(dialog, 119)->isChecked()) << "position 2";
    EXPECT_FALSE(box(dialog, 100)->isChecked()) << "position 7";
    EXPECT_FALSE(box(dialog, 114)->isChecked()) << "position 21, Informes particulares";
    EXPECT_TRUE(box(dialog, 113)->isChecked()) << "position 22, Actividades";
    EXPECT_FALSE(box(dialog, 120)->isChecked());
    EXPECT_FALSE(box(dialog, 121)->isChecked());
}

TEST_F(ChecksDialog, MarkAndUnmarkTouchOnlyTheTables) {
    VCONTROLFICHEROS dialog(nullptr);
    untickAll(dialog);
    // One box outside the tables is ticked and its neighbour 115 left clear, so a button that
    // reached too far would show in either direction.
    box(dialog, 116)->setChecked(true);
    dialog.control<QPushButton>(129)->click();
    for (int id = 100; id <= 114; ++id) EXPECT_TRUE(box(dialog, id)->isChecked()) << id;
    EXPECT_TRUE(box(dialog, 116)->isChecked());
    EXPECT_FALSE(box(dialog, 115)->isChecked());
    dialog.control<QPushButton>(126)->click();
    for (int id = 100; id <= 114; ++id) EXPECT_FALSE(box(dialog, id)->isChecked()) << id;
    EXPECT_TRUE(box(dialog, 116)->isChecked());
}

// With 113 and the repair 120 ticked, the string stored has its only S at position 22, and the
// user is told that the repair was left out.
TEST_F(ChecksDialog, SavingStoresTheBoxesWithoutTheRepairs) {
    VCONTROLFICHEROS dialog(nullptr);
    untickAll(dialog);
    box(dialog, 113)->setChecked(true);
    box(dialog, 120)->setChecked(true);
    dialog.control<QPushButton>(122)->click();
    EXPECT_EQ(settings::programSettings().PARAMCONTROL, "NNNNNNNNNNNNNNNNNNNNNS");
    const auto messages = company.ui.texts(What::Message);
    ASSERT_EQ(messages.size(), 1u) << testing::PrintToString(messages);
    EXPECT_EQ(messages[0],
              runtime::w1252("La corrección de errores sólo se puede efectuar en modo manual\r\n"
                             "por lo que esta opciones se guardan desactivadas"));
    EXPECT_TRUE(std::filesystem::exists(company.root.path() / "Comun" / "Pargen.dbf"));

    // The second save starts from the first one's boxes: 113 is still ticked, so 115 adds an S at
    // position 1 and the last S remains. The message list keeps growing through the test, so a
    // count still at one means this save said nothing.
    box(dialog, 120)->setChecked(false);
    box(dialog, 115)->setChecked(true);
    dialog.control<QPushButton>(122)->click();
    EXPECT_EQ(settings::programSettings().PARAMCONTROL, "SNNNNNNNNNNNNNNNNNNNNS");
    EXPECT_EQ(company.ui.texts(What::Message).size(), 1u) << "no repair ticked, no message";
}

// Accepting keeps a ticked repair, unlike saving the default. The selection is indexed by check
// and not by box number: box 113 comes out as kActividades and box 121 as kCorregirExtras.
TEST_F(ChecksDialog, AcceptingGivesTheTickedChecks) {
    VCONTROLFICHEROS dialog(nullptr);
    dialog.SETUP(100);
    untickAll(dialog);
    box(dialog, 113)->setChecked(true);
    box(dialog, 121)->setChecked(true);
    dialog.COMANDO(5);
    ASSERT_TRUE(dialog.SELECCION());
    // Comparing the whole selection also proves that no other check came out ticked.
    CheckSelection expected(kCheckCount, false);
    expected[kActividades] = true;
    expected[kCorregirExtras] = true;
    EXPECT_EQ(*dialog.SELECCION(), expected);
}

// The accept takes the company write lock: while another copy of the
// program holds it the user is asked whether to wait, and giving up leaves
// no selection and the dialog open.
TEST_F(ChecksDialog, AcceptingTakesTheCompanyWriteLock) {
    test::NetworkOfThisCopy network(company.root.path());
    // Held in an optional so that reset() can end the other copy's writing halfway through the
    // test, while the same dialog is still there to accept again.
    std::optional<test::OtherCopyWriting> other(std::in_place, network.controlTable());
    VCONTROLFICHEROS dialog(nullptr);
    dialog.SETUP(100);
    company.ui.answerNo();
    dialog.COMANDO(5);
    EXPECT_FALSE(dialog.SELECCION());
    EXPECT_EQ(company.ui.texts(What::Ask).size(), 1u);
    other.reset();
    dialog.COMANDO(5);
    EXPECT_TRUE(dialog.SELECCION());
}

// The label settings are changed before the dialog is built and put back by hand, as the fixture
// restores neither of them.
TEST_F(ChecksDialog, TheTaxLabelNamesTheVatChecks) {
    auto& settings = settings::companySettings();
    const bool noVat = settings.NOIVA;
    const std::string label = settings.ETIIVA;
    settings.NOIVA = true;
    settings.ETIIVA = "IGIC";
    VCONTROLFICHEROS dialog(nullptr);
    EXPECT_EQ(box(dialog, 102)->text(), "Tipos de IGIC");
    EXPECT_EQ(box(dialog, 108)->text(), "Fichero de importes de IGIC");
    EXPECT_EQ(box(dialog, 115)->text(),
              "Facturas con suma de bases IGIC + el IGIC es distinto al total");
    settings.NOIVA = noVat;
    settings.ETIIVA = label;
}

}  // namespace
}  // namespace vyr::maintenance

namespace vyr::maintenance {
namespace {

// One wrong invoice, dated 3 February 2025, is checked for two quarters: the second, where it must
// not appear, and the first, where it must.
TEST(VatSummaryCheck, ChecksTheInvoicesOfThePeriodWithTheSummarysSelection) {
    test::AccountingCompany company(7);
    const std::string savedBin = core::CARPETABIN;
    const std::string savedChecks = settings::programSettings().PARAMCONTROL;
    // The report errores.htm is written to this folder, so it is pointed at the test's own root.
    core::CARPETABIN = company.root.path().string() + "/";
    settings::programSettings().PARAMCONTROL.clear();
    // Fills in the service hook that is fetched and called further down, so it has to come first.
    installVatSummaryCheck();
    company.addAccount("4300001", "Cliente");
    // A customer of no account (customers are not the summary's business)
    // and an issued invoice of the period whose VAT amount is wrong.
    data::JSERVER& customers = *company.registry.N(data::kClientes);
    ASSERT_TRUE(customers.APPEND());
    customers.FIELDPUT("NUMERO", runtime::Value(1.0));
    customers.FIELDPUT("NOMBRE", runtime::Value(std::string("Sin cuenta")));
    data::JSERVER& invoices = *company.registry.N(data::kEmitidas);
    ASSERT_TRUE(invoices.APPEND());
    invoices.FIELDPUT("NUMERO", runtime::Value(1.0));
    invoices.FIELDPUT("FECHA", runtime::Value(runtime::Date::fromYmd(2025, 2, 3)));
    invoices.FIELDPUT("CLCUENTA", runtime::Value(std::string("4300001")));
    // The total agrees with its parts, 100 + 30 = 130. What is wrong is the VAT itself: 21% of 100
    // is 21, not 30.
    invoices.FIELDPUT("TOTAL", runtime::Value(130.0));
    data::JSERVER& lines = *company.registry.N(data::kLineasIva);
    ASSERT_TRUE(lines.APPEND());
    lines.FIELDPUT("TIPO", runtime::Value(std::string("R")));
    lines.FIELDPUT("FACTURA", runtime::Value(1.0));
    lines.FIELDPUT("BASE", runtime::Value(100.0));
    lines.FIELDPUT("IVA", runtime::Value(21.0));
    lines.FIELDPUT("IVA_TOTAL", runtime::Value(30.0));

    const auto& check = taxbooks::vatSummaryCheckServices().PROCESA;
    ASSERT_TRUE(check);
    // The quarter without the invoice goes first because both runs share one report name: after
    // the other run, its complaint could still be in the file.
    check(nullptr, runtime::Date::fromYmd(2025, 4, 1), runtime::Date::fromYmd(2025, 6, 30));
    EXPECT_EQ(test::readFile(core::CARPETABIN + "errores.htm").find("no es correcto"),
              std::string::npos)
        << "the invoice lies outside the period";
    const auto inside =
        check(nullptr, runtime::Date::fromYmd(2025, 1, 1), runtime::Date::fromYmd(2025, 3, 31));
    EXPECT_EQ(inside.answer, 2);
    ASSERT_EQ(inside.file, core::CARPETABIN + "errores.htm");
    const std::string report = test::readFile(inside.file);
    EXPECT_NE(report.find("no es correcto"), std::string::npos) << report;
    EXPECT_EQ(report.find("Sin cuenta"), std::string::npos) << "customers are not checked";
    core::CARPETABIN = savedBin;
    settings::programSettings().PARAMCONTROL = savedChecks;
}

}  // namespace
}  // namespace vyr::maintenance
