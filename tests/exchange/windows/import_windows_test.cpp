/*
 * Tests two import dialogs, one opened through the accounting hook and one built directly. The
 * first copies ticked reference types from the model company into the open one and checks the
 * resulting rows. The second offers converter scripts found on disk, stays open while no file is
 * given and, once accepted, writes the chosen script into the import object it was built on.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTreeWidget>

#include "accounting/inter_company_transfer.h"
#include "accounting_company.h"
#include "core/globals.h"
#include "data/jserver.h"
#include "data/models.h"
#include "data/table_numbers.h"
#include "exchange/windows/veimpexterna.h"
#include "exchange/windows/vimporta.h"
#include "journal_fixture.h"
#include "output_fixture.h"
#include "platform/system_text.h"
#include "runtime/codepage.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/windows/keldorsle.h"

namespace vyr::exchange {
namespace {

using runtime::Value;
using What = test::ScriptedUserInterface::What;

// The open company of the accounting tests and the model company "Base"
// of its data root, with three reference types of kind C.
class MasterImportWindow : public ::testing::Test {
protected:
    // CARPETARAIZ is saved before it is pointed at the fixture's root, so that the destructor can
    // put it back.
    MasterImportWindow() {
        test::ensureQtApplication();
        previousRoot_ = core::CARPETARAIZ;
        core::CARPETARAIZ = f.root.path().string() + "/";
        data::makeModels(f.root.path() / "Base");
        data::JSERVER types(f.root.path() / "Base" / "Tiporef.dbf", true);
        // The texts are out of alphabetical order and each row has NUMERO 1, so the test can see
        // both the sorting in the list and the renumbering on import.
        for (const char* text : {"Mayorista", "Minorista", "Exportador"}) {
            EXPECT_TRUE(types.APPEND());
            types.FIELDPUT("TIPO", Value("C"));
            types.FIELDPUT("NUMERO", Value(1.0));
            types.FIELDPUT("TEXTO", Value(text));
        }
        EXPECT_TRUE(types.COMMIT());
    }
    // CARPETARAIZ is global and would otherwise keep this fixture's path for later tests in the
    // same process.
    ~MasterImportWindow() override { core::CARPETARAIZ = previousRoot_; }

    test::AccountingCompany f{7};

private:
    std::string previousRoot_;
};

TEST_F(MasterImportWindow, TheTickedRecordsOfTheChosenSourceAreCopied) {
    installMasterImport();
    // Proves that the handler ran; without it, the checks inside would be skipped unnoticed if no
    // window opened.
    bool shown = false;
    test::whenModalShows([&shown](QWidget* w) {
        auto* dialog = dynamic_cast<VIMPORTA*>(w);
        ASSERT_NE(dialog, nullptr);
        shown = true;
        EXPECT_EQ(platform::fromQString(dialog->windowTitle()),
                  runtime::w1252("Importación de Referencias"));
        // The list stays empty until a source is chosen; the click on BASE fills it.
        EXPECT_EQ(dialog->list()->topLevelItemCount(), 0);
        dialog->control<QPushButton>("BASE")->click();
        ASSERT_EQ(dialog->list()->topLevelItemCount(), 3);
        EXPECT_EQ(dialog->list()->topLevelItem(0)->text(0), QStringLiteral("Exportador"));
        // One column, 47 characters wide.
        EXPECT_EQ(dialog->list()->columnWidth(0),
                  47 * dialog->list()->fontMetrics().averageCharWidth());
        // After everything is ticked, row 1 is unticked. The sorted order is Exportador,
        // Mayorista, Minorista, so Mayorista is the one left out.
        dialog->TODO();
        dialog->list()->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
        EXPECT_TRUE(test::grabToArtifact(dialog, QStringLiteral("vimporta")));
        dialog->COMANDO(ui::Cmd::Accept);
    });
    // The reference list's "Otros" import reaches the window.
    accounting::IMPORTATIPOS({}, "Referencias", data::kTiposReferencia, "C");
    // The hook is shared state that outlives this test, so it is cleared once the call is done.
    accounting::interCompanyTransfer().IMPORTATIPOS = nullptr;
    EXPECT_TRUE(shown);
    // Numbers are given afresh: Minorista has 1 in the source and arrives as 2, after Exportador.
    EXPECT_EQ(test::readTableRows(*f.registry.N(data::kTiposReferencia), "TIPO,NUMERO,TEXTO"),
              (std::vector<std::string>{"C|1|Exportador", "C|2|Minorista"}));
    const auto messages = f.ui.texts(What::Message);
    // Fatal on purpose, because the next line reads the first message.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("2"), std::string::npos);
}

TEST(ConverterImportWindow, OffersTheKindsScriptsAndWantsAFile) {
    test::ensureQtApplication();
    output::test::ProgramFolder folder;
    // The scripts are matched by the kind given to the import: for kind B, B_uno.py is offered as
    // "uno", without prefix and extension. The names come sorted, so "dos" is first although it is
    // written second.
    const auto scripts = folder.bin() / "exten" / "internas" / "Importar";
    std::filesystem::create_directories(scripts);
    for (const char* name : {"B_uno.py", "B_dos.py"})
        output::test::ProgramFolder::writeScript(scripts / name, "exit 0");
    test::ScriptedUserInterface ui;
    CLIMPEXTERNA import({}, "B");
    import.DINICIO = runtime::Date::fromYmd(2025, 4, 1);
    VEIMPEXTERNA dialog(nullptr, import);
    dialog.SETUP(166);
    dialog.SETUP2();
    ASSERT_EQ(dialog.scripts()->count(), 2);
    EXPECT_EQ(dialog.scripts()->itemText(0), QStringLiteral("dos"));
    EXPECT_EQ(dialog.scripts()->itemText(1), QStringLiteral("uno"));
    EXPECT_EQ(dialog.startDate()->dateValue(), import.DINICIO);
    dialog.show();
    EXPECT_TRUE(test::grabToArtifact(&dialog, QStringLiteral("veimpexterna")));
    // No file is set yet, so Accept only reports that and leaves the dialog open, which lets the
    // same dialog be accepted again below.
    dialog.COMANDO(ui::Cmd::Accept);
    EXPECT_EQ(ui.texts(What::Message),
              std::vector<std::string>{"Falta indicar el fichero a importar."});
    EXPECT_TRUE(dialog.isVisible());
    import.CFICHDATOSBASE = "/datos/extracto.n43";
    // Index 1 is "uno", so the second Accept must store that script's path. The dialog works on
    // import itself and therefore sees the file name set after it was built.
    dialog.scripts()->setCurrentIndex(1);
    dialog.COMANDO(ui::Cmd::Accept);
    EXPECT_EQ(import.CPROGCONVERSOR, import.scriptPath("uno"));
    EXPECT_EQ(import.DINICIO, runtime::Date::fromYmd(2025, 4, 1));
}

}  // namespace
}  // namespace vyr::exchange
