/*
 * Exercises the list of VAT types, its editor and the way other windows choose from it, over a
 * real table that starts with one type. The list is a JDLV window whose behaviour sits in its VIVA
 * logic object, and adding a type opens a VEIVA editor on top of it. Both are modal, so a test
 * registers what to do with a window before making the call that opens it. The account width and
 * the party window services are globals, and the tests that change them put them back.
 */
#include "invoicing/windows/viva.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include "accounting_company.h"
#include "core/globals.h"
#include "data/fiva.h"
#include "data/table_numbers.h"
#include "invoicing/windows/invoice_windows.h"
#include "parties/windows/party_window_services.h"
#include "platform/system_text.h"
#include "runtime/text.h"
#include "support/dbfread.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/windows/jdlv.h"
#include "ui/windows/jtoolbar.h"
#include "ui/windows/keldorsle.h"

namespace vyr::invoicing {
namespace {

class VatTypeWindows : public ::testing::Test {
protected:
    // Seeds one type of kind R: number 1, GENERAL, 21 percent, marked as default. The tests count
    // on it: an added type becomes number 2, and the choosing test finds GENERAL on the row the
    // list opens at.
    VatTypeWindows() : company(7) {
        test::ensureQtApplication();
        company.addAccount("4770000", "IVA REPERCUTIDO");
        data::FIVA& t = types();
        EXPECT_TRUE(t.APPEND());
        t.TIPO("R");
        t.NUMERO(1);
        t.TEXTO("GENERAL");
        t.IVA(21);
        t.CTA_IVA("4770000");
        t.PORDEFECTO(true);
    }
    data::FIVA& types() { return *company.registry.N<data::FIVA>(data::kTiposIva); }

    test::AccountingCompany company;
};

// The maintenance list of output VAT adds a type through the editor: the
// new type takes the next number and the default mark of its kind.
TEST_F(VatTypeWindows, TheMaintenanceListAddsADefaultType) {
    // The call that opens the list further down does not return until the list closes, so all the
    // work on it has to happen in this handler, which ends by sending Close.
    test::whenModalShows([](QWidget* shown) {
        auto* list = dynamic_cast<ui::JDLV*>(shown);
        ASSERT_NE(list, nullptr);
        auto* types = dynamic_cast<VIVA*>(&list->logic());
        ASSERT_NE(types, nullptr);
        EXPECT_EQ(types->COLUMNA(runtime::Symbol("IVA")).asString(), "21,00")
            << "the rate as every number";
        EXPECT_EQ(platform::fromQString(list->windowTitle()),
                  "EDICION DE TIPOS DE IVA REPERCUTIDO");
        // Registered from inside the outer handler because New opens the editor while the list is
        // still up, and control comes back after the editor's Accept.
        test::whenModalShows(
            [](QWidget* w) {
                auto* editor = dynamic_cast<VEIVA*>(w);
                ASSERT_NE(editor, nullptr);
                editor->ODCTEXTO->TEXTVALUE("REDUCIDO");
                editor->ODCIVA->TEXTVALUE("10,00");
                editor->ODCSLECTA_IVA->setText(QStringLiteral("4770000"));
                editor->ODCPORDEFECTO->setChecked(true);
                EXPECT_TRUE(test::grabToArtifact(editor, QStringLiteral("veiva_nuevo")));
                editor->COMANDO(ui::Cmd::Accept);
            },
            5000, list);
        list->logic().COMANDO(ui::Cmd::New);
        EXPECT_TRUE(test::grabToArtifact(list, QStringLiteral("viva_edicion")));
        list->logic().COMANDO(ui::Cmd::Close);
    });
    EDICIONIVA(nullptr, true, "R", true);
    // The check below reads the table from its file on disk, so pending changes have to be written
    // out first.
    EXPECT_TRUE(types().COMMIT());
    // Marking REDUCIDO as default takes the mark from GENERAL, whose PORDEFECTO goes from 1 to 0,
    // so the kind keeps a single default.
    EXPECT_EQ(test::dbfreadFields(types().FILESPEC(), "TIPO,NUMERO,TEXTO,IVA,PORDEFECTO"),
              (std::vector<std::string>{"R|1|GENERAL|21|0", "R|2|REDUCIDO|10|1"}));
}

// The party windows choose VAT types in this list: with editing it offers
// new and delete, without it only the choice; the chosen type's record is
// handed back.
TEST_F(VatTypeWindows, ThePartyWindowsChooseInTheList) {
    parties::PartyWindowServices& services = parties::partyWindowServices();
    // The services object is shared by the whole process, and installInvoiceWindows() sets its
    // chooseVatType; the previous function is kept to be put back at the end.
    const auto saved = services.chooseVatType;
    installInvoiceWindows();
    ASSERT_TRUE(services.chooseVatType);
    for (const bool editing : {false, true}) {
        test::whenModalShows([editing](QWidget* shown) {
            auto* list = dynamic_cast<ui::JDLV*>(shown);
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(platform::fromQString(list->windowTitle()),
                      "ELECCION DE TIPOS DE IVA REPERCUTIDO");
            // commandAction gives null for a command without a button, so comparing with editing
            // checks both that the button appears and that it is absent.
            EXPECT_EQ(list->toolbar()->commandAction(ui::Cmd::New) != nullptr, editing);
            EXPECT_EQ(list->toolbar()->commandAction(ui::Cmd::Delete) != nullptr, editing);
            list->logic().COMANDO(ui::Cmd::Accept);
        });
        const std::optional<runtime::Array> chosen = services.chooseVatType(nullptr, "R", editing);
        ASSERT_TRUE(chosen) << editing;
        // The record comes back as an array counted from 0, with the number at 2 and the name at
        // 3. The size is asserted first because those places are read next, and the name is
        // trimmed because it may carry trailing blanks from its fixed-width field.
        ASSERT_GE(chosen->size(), 4u);
        EXPECT_EQ((*chosen)[2].asNumber(), 1);
        EXPECT_EQ(runtime::rtrim((*chosen)[3].asString()), "GENERAL");
    }
    services.chooseVatType = saved;
}

// The list's account columns are 13 characters wide whatever the length of
// the company's accounts; only the printed set follows it.
TEST_F(VatTypeWindows, TheListColumnsAndTheirWidths) {
    const int saved = core::NDIGITOSCUENTA;
    for (const int digits : {7, 9, 12}) {
        core::NDIGITOSCUENTA = digits;
        std::vector<std::pair<std::string, int>> shown;
        // The definitions are built again after each change of the global, so a width taken from
        // it would show up as a mismatch with 13.
        const std::shared_ptr<ui::GridDefinitions> columns = VIVA::columns();
        for (const ui::GridDefinition& d : *columns)
            shown.emplace_back(d.DLV_SIMBOLO.name(), d.DLV_LONGITUD);
        EXPECT_EQ(shown, (std::vector<std::pair<std::string, int>>{{"TEXTO", 40},
                                                                   {"IVA", 9},
                                                                   {"CTA_IVA", 13},
                                                                   {"IVA_RE", 9},
                                                                   {"CTA_IVA_RE", 13},
                                                                   {"PORDEFECTO", 11},
                                                                   {"ACTIVO", 8},
                                                                   {"ABREVIA", 4}}))
            << digits;
    }
    core::NDIGITOSCUENTA = saved;
}

// A rate of 4 with no account is refused with one message; the surcharge is left untouched, so the
// complaint can only concern the main rate. NUEVORECNO stays 0 after the refusal.
TEST_F(VatTypeWindows, TheEditorRefusesARateWithoutAccount) {
    VEIVA editor(nullptr);
    editor.DBF2VARIABLES_(0, "R");
    editor.SETUP(data::kTiposIva);
    editor.show();
    editor.ODCTEXTO->TEXTVALUE("SUPER");
    editor.ODCIVA->TEXTVALUE("4,00");
    editor.COMANDO(ui::Cmd::Accept);
    EXPECT_EQ(company.ui.texts(test::ScriptedUserInterface::What::Message),
              (std::vector<std::string>{"Falta la cuenta del IVA"}));
    EXPECT_EQ(editor.NUEVORECNO, 0);
}

// Tab walks the editor's fields as they stand: a rate typed and left with Tab
// reaches its account's search button, never the surcharge, and the account
// codes the buttons fill are passed by.
TEST_F(VatTypeWindows, TabFollowsTheFieldsAsShown) {
    VEIVA editor(nullptr);
    editor.DBF2VARIABLES_(0, "R");
    editor.SETUP(data::kTiposIva);
    // Qt gives keyboard focus to widgets of the active window, so the walk cannot start until the
    // editor is shown and active.
    ASSERT_TRUE(test::showActive(editor));
    std::vector<std::string> walked;
    editor.ODCTEXTO->setFocus();
    for (int i = 0; i < 7; ++i) {
        // The key goes to whichever widget holds the focus at that moment, so the loop follows the
        // editor's own tab order and assumes none.
        QTest::keyClick(editor.focusWidget(), Qt::Key_Tab);
        walked.push_back(editor.focusWidget()->objectName().toStdString());
    }
    EXPECT_EQ(walked, (std::vector<std::string>{"ABREVIATURA", "IVA", "BUSCARCTAIVA", "IVA_RE",
                                                "BUSCARCTARE", "PORDEFECTO", "ACTIVO"}));

    editor.ODCIVA->setFocus();
    QTest::keyClicks(editor.ODCIVA, "21");
    QTest::keyClick(editor.ODCIVA, Qt::Key_Tab);
    // The Tab has moved the focus to BUSCARCTAIVA, so these keys land on a button. The rate must
    // stay 21 and the surcharge 0; had the focus gone to IVA_RE, the digits would have changed it.
    QTest::keyClicks(editor.focusWidget(), "477.");
    EXPECT_DOUBLE_EQ(editor.ODCIVA->VALUE().asNumber(), 21);
    EXPECT_DOUBLE_EQ(editor.ODCIVA_RE->VALUE().asNumber(), 0)
        << "nothing typed reaches the surcharge";
}

}  // namespace
}  // namespace vyr::invoicing
