#include "invoicing/windows/veemitidas.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QTabWidget>
#include <QTest>

#include "accounting/source_documents.h"
#include "accounting/windows/vcontabilidad.h"
#include "data/ffacturas.h"
#include "data/fiva.h"
#include "data/foperaciones.h"
#include "data/fterceros.h"
#include "data/table_numbers.h"
#include "invoicing/invoice_deletion.h"
#include "invoicing/invoice_posting.h"
#include "invoicing/windows/invoice_windows.h"
#include "invoicing/windows/te_datos.h"
#include "invoicing/windows/vajustes.h"
#include "invoicing/windows/veriva.h"
#include "invoicing/windows/vervarios.h"
#include "invoicing/windows/vmultiiva.h"
#include "journal_fixture.h"
#include "platform/system_text.h"
#include "runtime/text.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "support/dbfread.h"
#include "support/windows/artifacts.h"
#include "support/windows/label_text.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "treasury/windows/vervtos.h"
#include "ui/desformatea.h"
#include "ui/windows/jdlv.h"
#include "ui/windows/jlistview.h"
#include "ui/windows/keldorsle.h"

namespace vyr::invoicing {
namespace {

using test::ymd;
using What = test::ScriptedUserInterface::What;

class IssuedInvoiceWindow : public ::testing::Test {
protected:
    IssuedInvoiceWindow() {
        test::ensureQtApplication();
        settings::companySettings().DECIMALES = 2;
        general.PREGENTSUCESIVAS = false;
        installInvoicePosting();
        installInvoiceWindows();
        f.addAccount("4300001", "CLIENTE UNO");
        f.addAccount("7000000", "VENTAS");
        f.addAccount("4770000", "IVA REPERCUTIDO");
        f.addAccount("6290000", "OTROS SERVICIOS");
        data::FIVA& types = *f.registry.N<data::FIVA>(data::kTiposIva);
        types.APPEND();
        types.TIPO("R");
        types.NUMERO(1);
        types.TEXTO("General");
        types.IVA(21);
        types.CTA_IVA("4770000");
        types.PORDEFECTO(true);
        types.APPEND();
        types.TIPO("R");
        types.NUMERO(2);
        types.TEXTO("Reducido");
        types.IVA(10);
        types.CTA_IVA("4770000");
        data::FOPERACIONES& operations = *f.registry.N<data::FOPERACIONES>(data::kTiposOperacion);
        operations.APPEND();
        operations.TIPO("E");
        operations.NUMERO(1);
        operations.TEXTO("VENTAS");
        operations.CUENTA("7000000");
        settings::companySettings().PLNUMEMI = {{"0", "B\xE1sica", "{FACTURA}/{A\xD1O}", "S"}};
        data::FCLIENTES& customers = *f.registry.N<data::FCLIENTES>(data::kClientes);
        customers.APPEND();
        customers.NUMERO(1);
        customers.NOMBRE("CLIENTE UNO");
        customers.CUENTA("4300001");
        customers.IVA(1);
    }
    ~IssuedInvoiceWindow() override {
        general.PREGENTSUCESIVAS = savedAsk_;
        accounting::sourceDocumentServices() = accounting::SourceDocumentServices{};
        automaticLinesGrid() = nullptr;
        multiVatDialog() = nullptr;
        settings::companySettings().IRPFCUENTA.clear();
        settings::companySettings().IRPFPORC.clear();
    }

    static NewIssuedInvoice quickData() {
        NewIssuedInvoice data;
        data.customer = 1;
        data.date = ymd(2025, 3, 15);
        data.amount = 121;
        data.firstDueDate = ymd(2025, 4, 15);
        data.operationType = {runtime::Value(1), runtime::Value("E"), runtime::Value(1),
                              runtime::Value("VENTAS"), runtime::Value("7000000")};
        data.vatType = {runtime::Value(1),         runtime::Value("R"), runtime::Value(1),
                        runtime::Value("General"), runtime::Value(21),  runtime::Value("4770000"),
                        runtime::Value(0),         runtime::Value(""),  runtime::Value(true),
                        runtime::Value(false),     runtime::Value("")};
        return data;
    }
    std::vector<std::string> invoices(const std::string& fields) {
        data::FEMITIDAS& t = *f.registry.N<data::FEMITIDAS>(data::kEmitidas);
        t.COMMIT();
        return test::dbfreadFields(t.FILESPEC(), fields);
    }
    int journalRows(double number) {
        int rows = 0;
        for (const test::JournalRow& r : f.readJournal())
            rows += !r.deleted && r.tipo == "E" && r.numero == number ? 1 : 0;
        return rows;
    }

    test::JournalFixture f;
    settings::RPARGEN& general = settings::programSettings();

private:
    bool savedAsk_ = settings::programSettings().PREGENTSUCESIVAS;
};

// A new invoice prepared from the quick data shows its proposed number, its
// VAT line and due date; a VAT line added through the line dialog and
// removed again, it is accepted, saved and posted, reopened as saved and
// deleted with everything of it.
TEST_F(IssuedInvoiceWindow, NewInvoiceSavedReopenedAndDeleted) {
    VEEMITIDAS dialog(nullptr);
    dialog.setWindowTitle(QStringLiteral("Nueva factura Emitida"));
    dialog.editor().NUEVA_(quickData());
    dialog.SETUP(data::kEmitidas, runtime::Array{runtime::Value("A\xF1"
                                                                "adir IVA Soportado")});
    dialog.show();
    TE_DATOS& page = dialog.datos();
    EXPECT_EQ(runtime::rtrim(page.ODCCNUMERO->TEXTVALUE()), "1/2025");
    EXPECT_EQ(vyr::test::labelText(page.ODCCLIENTE), "CLIENTE UNO");
    EXPECT_EQ(vyr::test::labelText(page.ODCOPERACION), "VENTAS");
    ASSERT_EQ(page.ODCLVIVA->rowCount(), 1);
    EXPECT_EQ(page.ODCLVIVA->value(1, 1).asString(), "General");
    EXPECT_EQ(page.ODCLVIVA->value(1, 2).asString(), "100,00");
    EXPECT_EQ(page.ODCLVIVA->value(1, 4).asString(), "21,00");
    ASSERT_EQ(page.ODCLVVTOS->rowCount(), 1);
    EXPECT_FALSE(page.ODCNOCOINCIDENVTOS->isVisible());
    // A total changed by hand: the due date follows it on request.
    page.ODCTOTAL->TEXTVALUE("130,00");
    page.MIRAVENCIMIENTOS();
    EXPECT_TRUE(page.ODCNOCOINCIDENVTOS->isVisible());
    page.VTOPONSEGUNTOTAL();
    EXPECT_EQ(page.ODCLVVTOS->value(1, 2).asString(), "130,00");
    EXPECT_FALSE(page.ODCNOCOINCIDENVTOS->isVisible());
    page.ODCTOTAL->TEXTVALUE("121,00");
    page.VTOPONSEGUNTOTAL();
    EXPECT_TRUE(test::grabToArtifact(&dialog, QStringLiteral("veemitidas_datos")));

    // A second line of the reduced type, chosen in the VAT types list (in
    // description order it comes second), through the line dialog.
    test::whenModalShows([](QWidget* shown) {
        auto* list = dynamic_cast<ui::JDLV*>(shown);
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(test::grabToArtifact(list, QStringLiteral("viva_eleccion")));
        list->logic().COMANDO(ui::Cmd::Last);
        test::whenModalShows(
            [](QWidget* w) {
                auto* line = dynamic_cast<VERIVA*>(w);
                ASSERT_NE(line, nullptr);
                line->ODCBASE->TEXTVALUE("50,00");
                // Moving to the VAT amount recomputes it from the new base.
                QFocusEvent focusIn(QEvent::FocusIn);
                QApplication::sendEvent(line->ODCIVA_TOTAL, &focusIn);
                EXPECT_EQ(line->ODCIVA_TOTAL->VALUE().asNumber(), 5);
                EXPECT_TRUE(test::grabToArtifact(line, QStringLiteral("veriva")));
                line->COMANDO(ui::Cmd::Accept);
            },
            5000, list);
        list->logic().COMANDO(ui::Cmd::Accept);
    });
    page.IVAMAS();
    ASSERT_EQ(page.ODCLVIVA->rowCount(), 2);
    EXPECT_EQ(page.ODCLVIVA->value(2, 1).asString(), "Reducido");
    EXPECT_EQ(page.ODCLVIVA->value(2, 4).asString(), "5,00");
    page.IVAMENOS();
    ASSERT_EQ(page.ODCLVIVA->rowCount(), 1);

    // The adjustments page with a line of an entry of its own.
    dialog.tabs()->setCurrentWidget(&dialog.ajustes());
    test::whenModalShows([](QWidget* w) {
        auto* line = dynamic_cast<VAPUNTESER*>(w);
        ASSERT_NE(line, nullptr);
        line->ODCCUENTA->TEXTVALUE("6290000");
        line->ODCIMPORTE->TEXTVALUE("5,00");
        line->ODCCAMBIOASIENTO->setChecked(true);
        EXPECT_TRUE(test::grabToArtifact(line, QStringLiteral("vapunteser")));
        line->COMANDO(ui::Cmd::Accept);
    });
    dialog.ajustes().MAS();
    ASSERT_EQ(dialog.ajustes().ODCLV->rowCount(), 2);  // the separator and the line
    EXPECT_EQ(dialog.ajustes().ODCLV->value(2, 1).asString(), "Asiento 2");
    EXPECT_TRUE(test::grabToArtifact(&dialog, QStringLiteral("veemitidas_ajustes")));
    // The adjustment's own entry has its tab after "Ajustes".
    ASSERT_EQ(dialog.tabs()->count(), 4);
    QWidget* further = dialog.tabs()->widget(2);
    EXPECT_EQ(further->objectName(), QStringLiteral("A1"));
    EXPECT_EQ(dialog.tabs()->tabText(2), QStringLiteral("Asiento 2"));
    dialog.tabs()->setCurrentWidget(further);
    EXPECT_TRUE(test::grabToArtifact(&dialog, QStringLiteral("veemitidas_asiento2")));
    dialog.tabs()->setCurrentWidget(&dialog.contabilidad());
    EXPECT_TRUE(test::grabToArtifact(&dialog, QStringLiteral("veemitidas_contabilidad")));

    f.ui.answerYes();  // the due dates leave the adjustment's 5 out: it asks
    dialog.COMANDO(ui::Cmd::Accept);
    ASSERT_GT(dialog.NUEVORECNO, 0);
    const auto record = static_cast<std::uint32_t>(dialog.NUEVORECNO);
    EXPECT_EQ(invoices("NUMERO,CLIENTE,CLCUENTA,TOCUENTA,TOTAL"),
              (std::vector<std::string>{"1|1|4300001|7000000|121"}));
    EXPECT_EQ(journalRows(1), 7);  // two entries with their head rows

    VEEMITIDAS reopened(nullptr);
    reopened.editor().DBF2VARIABLES_(record);
    reopened.SETUP(data::kEmitidas);
    reopened.show();
    EXPECT_EQ(reopened.datos().ODCLVIVA->rowCount(), 1);
    EXPECT_EQ(ui::textDate(reopened.CADFECHA()), ymd(2025, 3, 15));
    EXPECT_EQ(reopened.editor().NASIENTOSLEIDOS, 2);
    EXPECT_TRUE(test::grabToArtifact(&reopened, QStringLiteral("veemitidas_reabierta")));
    reopened.COMANDO(ui::Cmd::Accept);
    EXPECT_EQ(invoices("NUMERO").size(), 1u);
    EXPECT_EQ(journalRows(1), 7);

    f.registry.N<data::FEMITIDAS>(data::kEmitidas)->GOTO(record);
    f.ui.answerYes();
    EXPECT_TRUE(accounting::BORRAER(nullptr, 'E', true, false));
    EXPECT_TRUE(invoices("NUMERO").empty());
    EXPECT_EQ(journalRows(1), 0);
}

// With the program's due-date tab, the editors show the invoice's due dates
// on a page of their own after "Datos", drawn again each time it is shown.
TEST_F(IssuedInvoiceWindow, TheProgramsSettingAddsTheDueDatePage) {
    const bool saved = general.ERVENCIMIENTOS;
    general.ERVENCIMIENTOS = true;
    VEEMITIDAS dialog(nullptr);
    general.ERVENCIMIENTOS = saved;
    dialog.editor().NUEVA_(quickData());
    dialog.SETUP(data::kEmitidas);
    dialog.show();
    ASSERT_EQ(dialog.tabs()->tabText(1), QStringLiteral("Vencimientos"));
    auto* page = dynamic_cast<treasury::VERVTOS*>(dialog.tabs()->widget(1));
    ASSERT_NE(page, nullptr);
    dialog.tabs()->setCurrentIndex(1);
    ASSERT_EQ(page->list().rowCount(), 1);
    EXPECT_EQ(page->list().value(1, 2).asString(), "121,00");
    EXPECT_EQ(page->list().value(1, 5).asString(), "<cliente>");
    EXPECT_TRUE(page->control<QLabel>("NOCOINCIDENVTOS")->isHidden());
    EXPECT_TRUE(test::grabToArtifact(&dialog, QStringLiteral("veemitidas_vencimientos")));
}

// EMI1EDITA, installed as the journal's opener of issued invoices: the
// quick dialog asks for the customer, the date and the amount, and the
// editor opens on the new invoice prepared from them.
TEST_F(IssuedInvoiceWindow, TheJournalOpensANewInvoiceThroughTheQuickDialog) {
    test::whenModalShows([](QWidget* w) {
        auto* quick = dynamic_cast<VNEMITIDASC*>(w);
        ASSERT_NE(quick, nullptr);
        quick->ODCCLIENTE->TEXTVALUE("1");
        quick->ODCFECHA->TEXTVALUE("15/03/2025");
        quick->ODCIMPORTE->TEXTVALUE("242,00");
        quick->ODCVENCIMIENTO->TEXTVALUE("15/04/2025");
        EXPECT_TRUE(test::grabToArtifact(quick, QStringLiteral("vnemitidasc")));
        test::whenModalShows(
            [](QWidget* e) {
                auto* editor = dynamic_cast<VEEMITIDAS*>(e);
                ASSERT_NE(editor, nullptr);
                EXPECT_EQ(editor->editor().OIVA().SUMABASES(), 200);
                EXPECT_EQ(editor->editor().OVTOS().SUMA(), 242);
                editor->COMANDO(ui::Cmd::Accept);
            },
            5000, quick);
        quick->COMANDO(ui::Cmd::Accept);
    });
    accounting::EMI1EDITA(nullptr, 0);
    EXPECT_EQ(invoices("TOTAL"), (std::vector<std::string>{"242"}));
}

// With several VAT types asked for, the new invoice's lines come from the
// bases typed per type.
TEST_F(IssuedInvoiceWindow, SeveralVatTypesTakeTheirBasesFromTheirDialog) {
    test::whenModalShows([](QWidget* w) {
        auto* quick = dynamic_cast<VNEMITIDASC*>(w);
        ASSERT_NE(quick, nullptr);
        quick->ODCCLIENTE->TEXTVALUE("1");
        quick->ODCFECHA->TEXTVALUE("15/03/2025");
        quick->ODCIMPORTE->TEXTVALUE("231,00");
        quick->ODCVARIOSIVA->setChecked(true);
        test::whenModalShows(
            [quick](QWidget* m) {
                auto* bases = dynamic_cast<VMULTIIVA*>(m);
                ASSERT_NE(bases, nullptr);
                ASSERT_EQ(bases->bases.size(), 2u);
                bases->bases[0]->TEXTVALUE("100,00");
                bases->bases[1]->TEXTVALUE("100,00");
                // Leaving the field recomputes its VAT.
                emit bases->bases[1]->editingFinished();
                EXPECT_EQ(platform::fromQString(bases->amounts[1]->text()), "10,00");
                EXPECT_TRUE(test::grabToArtifact(bases, QStringLiteral("vmultiiva")));
                test::whenModalShows(
                    [](QWidget* e) {
                        auto* editor = dynamic_cast<VEEMITIDAS*>(e);
                        ASSERT_NE(editor, nullptr);
                        EXPECT_EQ(editor->editor().OIVA().ADATOS().size(), 2u);
                        EXPECT_DOUBLE_EQ(editor->editor().OIVA().SUMABASESMASIVA(), 231);
                        editor->COMANDO(ui::Cmd::Accept);
                    },
                    5000, bases);
                bases->COMANDO(ui::Cmd::Accept);
            },
            5000, quick);
        quick->COMANDO(ui::Cmd::Accept);
    });
    EXPECT_GT(EMI1EDITA(nullptr, 0), 0u);
    EXPECT_EQ(invoices("TOTAL"), (std::vector<std::string>{"231"}));
}

// The withholding line of a new invoice is offered in the grid of
// automatic lines before the editor opens; what is typed there is taken.
TEST_F(IssuedInvoiceWindow, TheAutomaticLinesAreEditedBeforeTheInvoiceOpens) {
    settings::companySettings().IRPFCUENTA = "4730000";
    settings::companySettings().IRPFPORC = "15";
    test::whenModalShows([](QWidget* w) {
        auto* quick = dynamic_cast<VNEMITIDASC*>(w);
        ASSERT_NE(quick, nullptr);
        quick->ODCCLIENTE->TEXTVALUE("1");
        quick->ODCFECHA->TEXTVALUE("15/03/2025");
        quick->ODCIMPORTE->TEXTVALUE("106,00");
        test::whenModalShows(
            [quick](QWidget* g) {
                auto* grid = dynamic_cast<VERVARIOS*>(g);
                ASSERT_NE(grid, nullptr);
                ASSERT_EQ(grid->amounts.size(), 1u);
                EXPECT_EQ(grid->amounts[0]->VALUE().asNumber(), 15);
                EXPECT_FALSE(grid->insideVat[0]->isChecked());
                EXPECT_TRUE(test::grabToArtifact(grid, QStringLiteral("vervarios")));
                grid->amounts[0]->TEXTVALUE("12,00");
                test::whenModalShows(
                    [](QWidget* e) {
                        auto* editor = dynamic_cast<VEEMITIDAS*>(e);
                        ASSERT_NE(editor, nullptr);
                        ASSERT_EQ(editor->editor().OAPUNTES().NUMAPUNTES(), 1);
                        EXPECT_DOUBLE_EQ(editor->editor().OAPUNTES().lines()[0].amount, 12);
                        editor->COMANDO(ui::Cmd::Cancel);
                    },
                    5000, grid);
                grid->COMANDO(ui::Cmd::Accept);
            },
            5000, quick);
        quick->COMANDO(ui::Cmd::Accept);
    });
    f.ui.answer(platform::UserInterface::Answer::Yes);  // "¿ Cancelamos ?"
    EXPECT_EQ(EMI1EDITA(nullptr, 0), 0u);
    EXPECT_TRUE(invoices("NUMERO").empty());
}

TEST_F(IssuedInvoiceWindow, TheQuickDialogRefusesAMissingCustomer) {
    test::whenModalShows([this](QWidget* w) {
        auto* quick = dynamic_cast<VNEMITIDASC*>(w);
        ASSERT_NE(quick, nullptr);
        quick->COMANDO(ui::Cmd::Accept);
        EXPECT_EQ(f.ui.texts(What::Message), (std::vector<std::string>{"Falta el cliente"}));
        quick->COMANDO(ui::Cmd::Cancel);
    });
    EXPECT_EQ(EMI1EDITA(nullptr, 0), 0u);
    EXPECT_TRUE(invoices("NUMERO").empty());
}

}  // namespace
}  // namespace vyr::invoicing
