#include "taxbooks/windows/third_party_declaration_run.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "core/globals.h"
#include "core/shell_open.h"
#include "parties/windows/party_list_window.h"
#include "parties/windows/party_windows.h"
#include "platform/system_text.h"
#include "printing/jformreport.h"
#include "printing/report_session.h"
#include "runtime/codepage.h"
#include "support/run_program.h"
#include "support/scratch_tmp.h"
#include "support/windows/artifacts.h"
#include "support/windows/qt_application.h"
#include "support/windows/tab_walk.h"
#include "taxbooks/third_party_fixture.h"
#include "taxbooks/windows/vmayores500.h"
#include "ui/desformatea.h"
#include "ui/windows/jdlv.h"
#include "ui/windows/jgride.h"
#include "ui/windows/keldorsle.h"

namespace vyr::taxbooks {
namespace {

using Event = test::ScriptedUserInterface::What;
using test::ymd;

class ThirdPartyDeclarationWindows : public ::testing::Test {
protected:
    ThirdPartyDeclarationWindows() : previousBin_(core::CARPETABIN) {
        test::ensureQtApplication();
        test::useScratchTmp();
        parties::installPartyWindows();
        core::CARPETABIN = f.root.path().string() + "/";
        previousOpener_ = core::installDesktopOpener([this](const std::string& target) {
            opened.push_back(target);
            return true;
        });
    }
    ~ThirdPartyDeclarationWindows() override {
        core::installDesktopOpener(previousOpener_);
        core::CARPETABIN = previousBin_;
    }

    test::ThirdPartyCompany f;
    std::vector<std::string> opened;

private:
    std::string previousBin_;
    core::DesktopOpener previousOpener_;
};

// The dialog proposes last year, the euro threshold and both keys marked;
// it refuses a wrong period and an empty key choice, and hands back what
// was typed and marked.
TEST_F(ThirdPartyDeclarationWindows, TheOptionsDialog) {
    VMAYORES500 dialog(nullptr);
    dialog.SETUP(143);
    dialog.SETUP2(true);
    dialog.show();
    const int year = runtime::Date::today().year() - 1;
    EXPECT_EQ(ui::textDate(dialog.ODCDESDE->TEXTVALUE()), ymd(year, 1, 1));
    EXPECT_EQ(ui::textDate(dialog.ODCHASTA->TEXTVALUE()), ymd(year, 12, 31));
    EXPECT_DOUBLE_EQ(dialog.ODCIMPORTE->VALUE().asNumber(), 3005.06);
    EXPECT_TRUE(dialog.ODCSIMIRARNIF->isChecked());
    EXPECT_FALSE(dialog.ODCSIREFFPROV->isVisible()) << "hidden for customers";
    EXPECT_EQ(platform::fromQString(dialog.windowTitle()),
              runtime::w1252("Declaración de Terceros"));
    EXPECT_EQ(dialog.keyTable().RECCOUNT(), 2);
    EXPECT_EQ(dialog.LEELISTA(), "AB");
    EXPECT_TRUE(test::grabToArtifact(&dialog, QStringLiteral("vmayores500")));

    // Period errors keep the dialog open.
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
             {"01/01/2026", "31/12/2025"}, {"", "31/12/2025"}}) {
        f.ui.clear();
        dialog.ODCDESDE->TEXTVALUE(from);
        dialog.ODCHASTA->TEXTVALUE(to);
        dialog.COMANDO(ui::Cmd::Accept);
        EXPECT_FALSE(dialog.result()) << from;
        EXPECT_EQ(f.ui.texts(Event::Message),
                  std::vector<std::string>{"Error en el periodo indicado"})
            << from;
    }
    dialog.ODCDESDE->TEXTVALUE("01/01/2025");
    dialog.ODCHASTA->TEXTVALUE("31/12/2025");

    // "Ninguno", then accepting: no key chosen.
    f.ui.clear();
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("NINGUNO")), Qt::LeftButton);
    EXPECT_EQ(dialog.LEELISTA(), "");
    dialog.COMANDO(ui::Cmd::Accept);
    EXPECT_FALSE(dialog.result());
    EXPECT_EQ(
        f.ui.texts(Event::Message),
        std::vector<std::string>{runtime::w1252("No se ha elegido ningún tipo de declarante")});

    // "Todos", then the first key unmarked in the grid.
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("TODOS")), Qt::LeftButton);
    EXPECT_EQ(dialog.LEELISTA(), "AB");
    dialog.GRIDPONVALOR(runtime::Symbol("DLV"), 1, runtime::Symbol("MARCADO"),
                        runtime::Value(false));
    dialog.ODCIMPORTE->TEXTVALUE("");
    dialog.ODCSIMIRARNIF->setChecked(false);
    dialog.COMANDO(ui::Cmd::Accept);
    ASSERT_TRUE(dialog.result());
    const ThirdPartyChoice& choice = *dialog.result();
    EXPECT_EQ(choice.from, ymd(2025, 1, 1));
    EXPECT_EQ(choice.to, ymd(2025, 12, 31));
    EXPECT_DOUBLE_EQ(choice.threshold, 0) << "an emptied amount is 0";
    EXPECT_FALSE(choice.byNif);
    EXPECT_EQ(choice.chosenKeys, "B");
    EXPECT_EQ(choice.validKeys, "AB");
    EXPECT_FALSE(choice.supplierDate);
}

// The dialog opens in the from date, so the period can be typed at once, and
// Tab goes on by the controls' numbers: the period, the amount, the two
// boxes, the two buttons and the key grid.
TEST_F(ThirdPartyDeclarationWindows, TheOptionsDialogOpensOnThePeriodAndTabsByNumber) {
    struct Case {
        bool customers;
        std::vector<std::string> walk;
    };
    const Case cases[] = {
        {false,
         {"DESDE", "HASTA", "IMPORTE", "SIMIRARNIF", "SIREFFPROV", "NINGUNO", "TODOS", "DLV"}},
        {true, {"DESDE", "HASTA", "IMPORTE", "SIMIRARNIF", "NINGUNO", "TODOS", "DLV"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.customers ? "customers" : "suppliers");
        VMAYORES500 dialog(nullptr);
        dialog.SETUP(143);
        dialog.SETUP2(c.customers);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        EXPECT_EQ(test::tabWalk(static_cast<int>(c.walk.size()) - 1), c.walk);
    }
}

// For suppliers the supplier-date box is offered, and a company in
// pesetas proposes 500000.
TEST_F(ThirdPartyDeclarationWindows, TheSuppliersDialogInPesetas) {
    settings::companySettings().ENEUROS = false;
    settings::companySettings().DECIMALES = 0;
    VMAYORES500 dialog(nullptr);
    dialog.SETUP(143);
    dialog.SETUP2(false);
    dialog.show();
    EXPECT_TRUE(dialog.ODCSIREFFPROV->isVisible());
    EXPECT_DOUBLE_EQ(dialog.ODCIMPORTE->VALUE().asNumber(), 500000);
    dialog.ODCSIREFFPROV->setChecked(true);
    dialog.COMANDO(ui::Cmd::Accept);
    ASSERT_TRUE(dialog.result());
    EXPECT_TRUE(dialog.result()->supplierDate);
}

// A run whose dialog answers the year 2025 and whose list is looked at
// instead of shown.
class Year2025 : public ThirdPartyDeclaration {
public:
    using ThirdPartyDeclaration::ThirdPartyDeclaration;
    std::function<void(ui::JDLV&, parties::PartyListWindow&)> look;
    int asked = 0;

protected:
    std::optional<ThirdPartyChoice> askChoice() override {
        ++asked;
        return test::ThirdPartyCompany::year2025();
    }
    void showList(ui::JDLV& window, parties::PartyListWindow& list) override {
        if (look) look(window, list);
    }
};

// The list of customers over the threshold: its caption, print job,
// layout key and quarters, printed to PDF with the quarter columns.
TEST_F(ThirdPartyDeclarationWindows, CustomersOverTheThresholdPrinted) {
    settings::companySettings().IDNOMBRE = "EMPRESA DE PRUEBA";
    const std::filesystem::path pdf = f.root.path() / "terceros.pdf";
    std::string exported = "not run";
    printing::ReportRequest request;
    const printing::ReportWindowRunner previous =
        printing::installReportWindow([&](const printing::ReportRequest& r) {
            request = r;
            printing::ReportSession session(r);
            exported = session.exportPdf(pdf, "18/12/2026");
        });
    f.ui.answerYes();  // the unknown key of invoice 10
    Year2025 run(nullptr, true);
    bool looked = false;
    run.look = [&](ui::JDLV& window, parties::PartyListWindow& list) {
        looked = true;
        EXPECT_EQ(window.caption(), "Importes acumulados de Clientes mayores de 3005.06");
        EXPECT_EQ(list.printJob(), 214);
        EXPECT_EQ(list.CLAVEVIDEO(), "H 2");
        EXPECT_TRUE(list.figures().SIDETBRUTONETO);
        EXPECT_EQ(list.values().ATRIMESTRES.size(), 4u);
        window.show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(test::grabToArtifact(window.widget(), QStringLiteral("terceros_clientes")));
        list.IMPRIME();
    };
    run.run();
    printing::installReportWindow(previous);
    ASSERT_TRUE(looked);
    EXPECT_EQ(request.job, 214);
    ASSERT_EQ(exported, "");
    std::string text;
    ASSERT_EQ(test::runProgram({"/usr/bin/pdftotext", "-layout", pdf.string(), "-"}, text), 0);
    for (const char* wanted : {"EMPRESA DE PRUEBA", "Listado de Clientes", "ALFA", "3.005,07",
                               "2.000,00", "1.005,07", "TRES", "3.500,00", "1.500,00"})
        EXPECT_NE(text.find(wanted), std::string::npos) << wanted << "\n" << text;
    for (const char* absent : {"NUEVE", "SIETE", "3.005,06"})
        EXPECT_EQ(text.find(absent), std::string::npos) << absent << "\n" << text;
}

// Declining after the check of declared amounts ends the run before the
// dialog; the page is shown all the same.
TEST_F(ThirdPartyDeclarationWindows, DeclinedCheckEndsBeforeTheDialog) {
    f.addIssued(60, ymd(2025, 3, 1), ymd(2025, 3, 1), 1, 100);
    f.issued().TOTALDECL(90);
    f.ui.answerNo();
    Year2025 run(nullptr, true);
    run.run();
    EXPECT_EQ(run.asked, 0);
    EXPECT_EQ(opened, std::vector<std::string>{core::CARPETABIN + "errores.htm"});
}

}  // namespace
}  // namespace vyr::taxbooks
