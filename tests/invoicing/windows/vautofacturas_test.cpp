#include "invoicing/windows/vautofacturas.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QTabWidget>
#include <QTest>

#include "accounting/source_documents.h"
#include "accounting/windows/vcontabilidad.h"
#include "data/fadjuntos.h"
#include "data/ffacturas.h"
#include "data/fiva.h"
#include "data/fterceros.h"
#include "data/table_numbers.h"
#include "invoicing/invoice_posting.h"
#include "invoicing/windows/invoice_windows.h"
#include "journal_fixture.h"
#include "platform/system_text.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "support/dbfread.h"
#include "support/windows/artifacts.h"
#include "support/windows/label_text.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/windows/jdlv.h"
#include "ui/windows/keldorsle.h"

namespace vyr::invoicing {
namespace {

using What = test::ScriptedUserInterface::What;

// The entry of the self-invoice the tests type, as documentEntryRows reads
// it: input VAT, the head row, output VAT.
const std::vector<std::string> kEntry{"4720000     210.00", "       0.00", "4770000    -210.00"};

class SelfInvoiceWindow : public ::testing::Test {
protected:
    SelfInvoiceWindow() {
        test::ensureQtApplication();
        settings::companySettings().DECIMALES = 2;
        installInvoicePosting();
        installInvoiceWindows();
        f.addAccount("4720000", "IVA SOPORTADO");
        f.addAccount("4770000", "IVA REPERCUTIDO");
        data::FIVA& types = *f.registry.N<data::FIVA>(data::kTiposIva);
        for (const char* kind : {"R", "S"}) {
            EXPECT_TRUE(types.APPEND());
            types.TIPO(kind);
            types.NUMERO(1);
            types.TEXTO(kind[0] == 'R' ? "General" : "Intracomunitario");
            types.IVA(21);
            types.CTA_IVA(kind[0] == 'R' ? "4770000" : "4720000");
        }
        settings::companySettings().PLNUMEMI = {{"0", "B\xE1sica", "{FACTURA}/{A\xD1O}", "S"}};
        data::FPROVEEDORES& suppliers = *f.registry.N<data::FPROVEEDORES>(data::kProveedores);
        EXPECT_TRUE(suppliers.APPEND());
        suppliers.NUMERO(7);
        suppliers.NOMBRE("PROVEEDOR SIETE");
        suppliers.CUENTA("4000007");
        settings::programSettings().DECLTERCEROS = {"No declarable", "Declaraci\xF3n normal"};
    }
    ~SelfInvoiceWindow() override {
        accounting::sourceDocumentServices() = {};
        settings::companySettings().FINIEJE = previousStart_;
        settings::programSettings().DECLTERCEROS = previousKeys_;
    }

    std::vector<std::string> invoices(const std::string& fields) {
        data::FEMITIDAS& t = *f.registry.N<data::FEMITIDAS>(data::kEmitidas);
        EXPECT_TRUE(t.COMMIT());
        return test::dbfreadFields(t.FILESPEC(), fields);
    }

    // Sets `dialog` up as the self-invoice editor on `record` (0: a new
    // one) and shows it.
    static void open(VAUTOFACTURAS& dialog, std::uint32_t record) {
        dialog.SETUP(132);
        dialog.editor().DBF2VARIABLES_(record);
        dialog.show();
    }

    // Types a self-invoice of supplier 7 dated 15/03/2025: 1.000,00 at the
    // general output and intra-community input types, 210,00 of VAT.
    static void type(VAUTOFACTURAS& dialog) {
        TA_DATOS& page = dialog.datos();
        page.ODCFECHA->TEXTVALUE("15/03/2025");
        dialog.editor().PONPROVEEDOR(7);
        dialog.editor().TIPOIVASOPORTADO = 1;
        dialog.editor().TIPOIVAREPERCUTIDO = 1;
        page.ODCBASEIMPONIBLE->TEXTVALUE("1.000,00");
        page.ODCIMPORTEIVA->TEXTVALUE("210,00");
    }

    data::FREFAPUNTES& references() {
        return *f.registry.N<data::FREFAPUNTES>(data::kReferenciasAsignadas);
    }
    std::vector<std::string> referenceRows() {
        EXPECT_TRUE(references().COMMIT());
        return test::dbfreadFields(references().FILESPEC(), "TIPO,TPNUMERO,NUMERO");
    }

    // The live journal rows of every document, "tipo numero account amount".
    std::vector<std::string> liveJournal() {
        std::vector<std::string> rows;
        for (const test::JournalRow& r : f.readJournal()) {
            if (r.deleted) continue;
            rows.push_back(r.tipo + " " + runtime::str(r.numero, 4) + " " + r.cuenta + " " +
                           runtime::str(r.importe, 10, 2));
        }
        return rows;
    }

    // "Aceptar" on `dialog`, its registration number typed as "17" and
    // reference 3 added to its references, while the references table is
    // read-only: the last part of the save is refused (told) and the whole
    // save taken back, the dialog kept open on what was typed, the journal
    // and the references as they were. Then "Aceptar" with the table
    // writable: one invoice saved as typed, its entry `entry` once and
    // balanced, reference 3 added once.
    void refuseTheLastPartThenAccept(VAUTOFACTURAS& dialog, const std::vector<std::string>& entry) {
        const std::vector<std::string> journal = liveJournal();
        std::vector<std::string> stored = referenceRows();
        dialog.setRegistrationNumberText("17");
        std::vector<int> typed = dialog.editor().OREFERENCIAS().ANUEVAS();
        typed.push_back(3);
        dialog.editor().OREFERENCIAS().PONNUEVAS(typed);
        references().SOLOLECTURA(true);
        f.ui.clear();
        dialog.COMANDO(ui::Cmd::Accept);
        references().SOLOLECTURA(false);
        EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
        const std::vector<std::string> told = f.ui.texts(What::Message);
        ASSERT_FALSE(told.empty());
        EXPECT_NE(told.front().find("\xF3lo lectura"), std::string::npos) << told.front();
        EXPECT_EQ(liveJournal(), journal) << "the journal as it was";
        EXPECT_EQ(referenceRows(), stored);
        EXPECT_EQ(dialog.registrationNumberText(), "17");
        EXPECT_EQ(dialog.editor().OREFERENCIAS().ANUEVAS(), typed);

        dialog.COMANDO(ui::Cmd::Accept);
        EXPECT_FALSE(dialog.isVisible());
        ASSERT_EQ(invoices("CLIENTE,REGISTRO,CNUMERO"), std::vector<std::string>{"-7|17|1"});
        const std::string number = invoices("NUMERO").front();
        EXPECT_EQ(f.documentEntryRows("E", std::stod(number)), entry) << "one entry";
        EXPECT_EQ(liveJournal().size(), entry.size()) << "no rows beside it";
        stored.push_back("E|" + number + "|3");
        EXPECT_EQ(referenceRows(), stored);
    }

    test::JournalFixture f;

private:
    runtime::Date previousStart_ = settings::companySettings().FINIEJE;
    std::vector<std::string> previousKeys_ = settings::programSettings().DECLTERCEROS;
};

// A new self-invoice: the input type chosen in the VAT types list, the VAT
// amount filled from the base on entering it, the entry shown on its tab,
// accepted and saved; EMI1EDITA then opens it in the same editor.
TEST_F(SelfInvoiceWindow, ANewSelfInvoiceIsEnteredSavedAndReopenedFromTheIssuedEntryPoint) {
    // A company without issued invoices proposes no date.
    settings::companySettings().FINIEJE = test::ymd(2025, 1, 1);
    VAUTOFACTURAS dialog(nullptr);
    dialog.SETUP(132);
    dialog.editor().DBF2VARIABLES_(0);
    dialog.show();
    TA_DATOS& page = dialog.datos();
    EXPECT_TRUE(ui::textDate(page.ODCFECHA->TEXTVALUE()).empty()) << page.ODCFECHA->TEXTVALUE();
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Autofactura de Operación Intracomunitaria"));
    EXPECT_EQ(dialog.tabs()->count(), 2);
    page.ODCFECHA->TEXTVALUE("15/03/2025");
    page.PONCNUMERO();
    EXPECT_EQ(runtime::rtrim(page.ODCCNUMERO->TEXTVALUE()), "1/2025");
    dialog.editor().PONPROVEEDOR(7);
    EXPECT_EQ(vyr::test::labelText(page.ODCTEXTOPROVEEDOR), "PROVEEDOR SIETE");

    test::whenModalShows([](QWidget* shown) {
        auto* list = dynamic_cast<ui::JDLV*>(shown);
        ASSERT_NE(list, nullptr);
        list->logic().COMANDO(ui::Cmd::Accept);
    });
    page.BUSCAIVASOPORTADO();
    EXPECT_EQ(vyr::test::labelText(page.ODCTEXTOIVASOPORTADO), "Intracomunitario");
    test::whenModalShows([](QWidget* shown) {
        auto* list = dynamic_cast<ui::JDLV*>(shown);
        ASSERT_NE(list, nullptr);
        list->logic().COMANDO(ui::Cmd::Accept);
    });
    page.BUSCAIVAREPERCUTIDO();
    EXPECT_EQ(vyr::test::labelText(page.ODCTEXTOIVAREPERCUTIDO), "General");

    page.ODCBASEIMPONIBLE->TEXTVALUE("1000,00");
    QFocusEvent focusIn(QEvent::FocusIn);
    QApplication::sendEvent(page.ODCIMPORTEIVA, &focusIn);
    EXPECT_EQ(page.ODCIMPORTEIVA->VALUE().asNumber(), 210);
    EXPECT_TRUE(test::grabToArtifact(&dialog, QStringLiteral("vautofacturas_datos")));
    dialog.tabs()->setCurrentWidget(&dialog.contabilidad());
    EXPECT_NE(dialog.contabilidad().caption().find("Autofactura : "), std::string::npos);
    EXPECT_TRUE(test::grabToArtifact(&dialog, QStringLiteral("vautofacturas_contabilidad")));

    dialog.COMANDO(ui::Cmd::Accept);
    ASSERT_GT(dialog.NUEVORECNO, 0);
    EXPECT_EQ(invoices("NUMERO,CLIENTE,CLCUENTA,CNUMERO"),
              (std::vector<std::string>{"1|-7|4000007|1"}));

    const auto record = static_cast<std::uint32_t>(dialog.NUEVORECNO);
    test::whenModalShows([](QWidget* shown) {
        auto* editor = dynamic_cast<VAUTOFACTURAS*>(shown);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(vyr::test::labelText(editor->datos().ODCTEXTOPROVEEDOR), "PROVEEDOR SIETE");
        EXPECT_EQ(editor->datos().ODCIMPORTEIVA->VALUE().asNumber(), 210);
        EXPECT_TRUE(test::grabToArtifact(editor, QStringLiteral("vautofacturas_reabierta")));
        editor->COMANDO(ui::Cmd::Accept);
    });
    EXPECT_EQ(EMI1EDITA(nullptr, record), 0u);
    EXPECT_EQ(invoices("NUMERO,CLIENTE").size(), 1u);
}

// The combo's own default key "A" for a new self-invoice and for a stored
// blank key; a stored key as stored.
TEST_F(SelfInvoiceWindow, TheDeclarationKeyIsTheCombosDefaultUnlessOneIsStored) {
    std::uint32_t record = 0;
    {
        VAUTOFACTURAS dialog(nullptr);
        open(dialog, 0);
        QComboBox* combo = dialog.datos().ODCDECLTERC;
        EXPECT_EQ(combo->currentData().toString(), QStringLiteral("A"));
        type(dialog);
        combo->setCurrentIndex(combo->findData(QStringLiteral("B")));
        dialog.COMANDO(ui::Cmd::Accept);
        record = static_cast<std::uint32_t>(dialog.NUEVORECNO);
    }
    ASSERT_GT(record, 0u);
    ASSERT_EQ(invoices("DECLTERC"), std::vector<std::string>{"B"});

    data::FEMITIDAS& table = *f.registry.N<data::FEMITIDAS>(data::kEmitidas);
    for (const char* stored : {"B", " "}) {
        SCOPED_TRACE(stored);
        table.GOTO(record);
        ASSERT_TRUE(table.RLOCK());
        table.DECLTERC(stored);
        table.UNLOCK();
        VAUTOFACTURAS dialog(nullptr);
        open(dialog, record);
        EXPECT_EQ(dialog.datos().ODCDECLTERC->currentData().toString(),
                  QString::fromLatin1(stored[0] == ' ' ? "A" : stored));
    }
}

// The number is proposed at loading and by the two numbering buttons; leaving
// the date field keeps it.
TEST_F(SelfInvoiceWindow, LeavingTheDateFieldKeepsTheNumberShown) {
    VAUTOFACTURAS dialog(nullptr);
    open(dialog, 0);
    TA_DATOS& page = dialog.datos();
    page.ODCFECHA->TEXTVALUE("15/03/2025");
    page.PONCNUMERO();
    const std::string shown = page.ODCCNUMERO->TEXTVALUE();
    page.ODCFECHA->TEXTVALUE("15/03/2026");
    QFocusEvent focusOut(QEvent::FocusOut);
    QApplication::sendEvent(page.ODCFECHA, &focusOut);
    EXPECT_EQ(page.ODCCNUMERO->TEXTVALUE(), shown);
}

TEST_F(SelfInvoiceWindow, AcceptingWithoutTheTypesIsRefusedAndTheDialogStays) {
    VAUTOFACTURAS dialog(nullptr);
    dialog.SETUP(132);
    dialog.editor().DBF2VARIABLES_(0);
    dialog.show();
    dialog.editor().PONPROVEEDOR(7);
    dialog.datos().ODCBASEIMPONIBLE->TEXTVALUE("1000,00");
    dialog.COMANDO(ui::Cmd::Accept);
    EXPECT_EQ(dialog.NUEVORECNO, 0);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(f.ui.texts(What::Message),
              (std::vector<std::string>{"Es necesario rellenar todos los campos"}));
    EXPECT_TRUE(invoices("NUMERO").empty());
}

// A new self-invoice whose references cannot be written is saved once, as
// typed, at the next "Aceptar".
TEST_F(SelfInvoiceWindow, ANewSelfInvoiceRefusedAtItsReferencesIsWrittenOnceAtTheNextAccept) {
    settings::companySettings().FINIEJE = test::ymd(2025, 1, 1);
    VAUTOFACTURAS dialog(nullptr);
    dialog.SETUP(132);
    dialog.editor().DBF2VARIABLES_(0);
    dialog.show();
    type(dialog);
    refuseTheLastPartThenAccept(dialog, kEntry);
}

// A stored self-invoice with a reference, whose references cannot be
// written, keeps its entry and references as stored, and the next "Aceptar"
// writes the entry over its old rows.
TEST_F(SelfInvoiceWindow, AStoredSelfInvoiceRefusedAtItsReferencesIsWrittenOnceAtTheNextAccept) {
    settings::companySettings().FINIEJE = test::ymd(2025, 1, 1);
    std::uint32_t record = 0;
    {
        VAUTOFACTURAS first(nullptr);
        first.SETUP(132);
        first.editor().DBF2VARIABLES_(0);
        first.show();
        type(first);
        first.editor().OREFERENCIAS().PONNUEVAS({2});
        first.COMANDO(ui::Cmd::Accept);
        record = static_cast<std::uint32_t>(first.NUEVORECNO);
    }
    ASSERT_GT(record, 0u);
    ASSERT_EQ(f.documentEntryRows("E", 1), kEntry);
    ASSERT_EQ(referenceRows(), std::vector<std::string>{"E|1|2"});

    VAUTOFACTURAS dialog(nullptr);
    dialog.SETUP(132);
    dialog.editor().DBF2VARIABLES_(record);
    dialog.show();
    refuseTheLastPartThenAccept(dialog, kEntry);
}

}  // namespace
}  // namespace vyr::invoicing
