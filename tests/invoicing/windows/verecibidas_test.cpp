#include "invoicing/windows/verecibidas.h"

#include <gtest/gtest.h>

#include "runtime/codepage.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "accounting/due_date_services.h"
#include "accounting/source_documents.h"
#include "accounting/windows/tipovtos.h"
#include "accounting/windows/vcontabilidad.h"
#include "data/fcuentas.h"
#include "data/ffacturas.h"
#include "data/fiva.h"
#include "data/flbi.h"
#include "data/foperaciones.h"
#include "data/fterceros.h"
#include "data/ftipovtos.h"
#include "data/fvencimientos.h"
#include "data/table_numbers.h"
#include "invoice_window_fixture.h"
#include "invoicing/invoice_asset_services.h"
#include "invoicing/invoice_posting.h"
#include "invoicing/windows/invoice_windows.h"
#include "invoicing/windows/received_invoice_windows.h"
#include "invoicing/windows/tr_datos.h"
#include "journal_fixture.h"
#include "platform/system_text.h"
#include "reference_rows.h"
#include "refusing_activities.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "support/dbfread.h"
#include "support/windows/artifacts.h"
#include "support/windows/clipped_text.h"
#include "support/windows/label_text.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "treasury/due_date_rules.h"
#include "ui/desformatea.h"
#include "ui/windows/jlistview.h"
#include "ui/windows/jtoolbar.h"
#include "ui/windows/keldorsle.h"

namespace vyr::invoicing {
namespace {

using test::ymd;
using What = test::ScriptedUserInterface::What;

class ReceivedInvoiceWindow : public test_windows::InvoiceWindowFixture {
protected:
    ReceivedInvoiceWindow() {
        settings::companySettings().SIFCONTRECPROV = true;
        addBook(false);
    }

    // The quick entry's fields for supplier 1's invoice "A-17".
    static void fillQuickEntry(VNRECIBIDASP& quick) {
        quick.ODCFECHA->TEXTVALUE("20/03/2025");
        quick.ODCIMPORTE->TEXTVALUE("121,00");
        quick.ODCPRFECHA->TEXTVALUE("15/03/2025");
        quick.ODCPRFACTURA->TEXTVALUE("A-17");
        quick.ODCVENCIMIENTO->TEXTVALUE("15/04/2025");
    }
    // Supplier 1's invoice "A-17" of the quick entry saved through
    // `editor`: the record saved, 0 when it was not.
    static std::uint32_t saveQuickEntry(VERECIBIDAS& editor) {
        VNRECIBIDASP quick(nullptr);
        quick.SETUP(178, std::nullopt, std::nullopt, "RecibidasNueva");
        quick.SETUP2(ymd(2025, 3, 20), 1, 0);
        fillQuickEntry(quick);
        quick.COMANDO(ui::Cmd::Accept);
        if (!quick.result()) return 0;
        editor.editor().NUEVA_(*quick.result());
        return editor.editor().ACEPTAR();
    }
    // The editor shown on supplier 1's new invoice "A-17" of 121,00,
    // registered on 20/03/2025, due on 15/04/2025, of supplier date
    // `supplierDate`.
    static void openNew(VERECIBIDAS& editor, runtime::Date supplierDate) {
        NewReceivedInvoice data;
        data.supplier = 1;
        data.registered = ymd(2025, 3, 20);
        data.amount = 121;
        data.dueDate = ymd(2025, 4, 15);
        data.supplierDate = supplierDate;
        data.supplierNumber = "A-17";
        data.vatType = editor.editor().vatTypeOfParty();
        editor.editor().NUEVA_(data);
        editor.SETUP(data::kRecibidas, runtime::Array{});
        editor.show();
    }
    std::vector<std::string> invoices(const std::string& fields) {
        return tableRows(data::kRecibidas, fields);
    }
};

// The journal's opener of received invoices runs the quick entry for the
// supplier tied to new invoices; the editor opens on the invoice filled
// from it, shows its data, lines and entry, and saves it.
TEST_F(ReceivedInvoiceWindow, ANewInvoiceGoesFromTheQuickEntryThroughTheEditorToTheTables) {
    const auto savedMarks = general.MARCAS;
    general.MARCAS = {{"REC", "B", "REVISADA", 0}};
    NPROVEEDORRECIBIDAS = 1;
    test::whenModalShows([](QWidget* w) {
        auto* quick = dynamic_cast<VNRECIBIDASP*>(w);
        ASSERT_NE(quick, nullptr);
        EXPECT_EQ(platform::fromQString(quick->windowTitle()), "PROVEEDOR UNO");
        EXPECT_FALSE(quick->ODCPROVEEDOR->isVisible());
        fillQuickEntry(*quick);
        EXPECT_TRUE(test::grabToArtifact(quick, QStringLiteral("vnrecibidasp")));
        test::whenModalShows(
            [](QWidget* e) {
                auto* editor = dynamic_cast<VERECIBIDAS*>(e);
                ASSERT_NE(editor, nullptr);
                TR_DATOS& page = editor->datos();
                EXPECT_EQ(vyr::test::labelText(page.ODCPROVEEDOR), "PROVEEDOR UNO");
                EXPECT_EQ(vyr::test::labelText(page.ODCOPERACION), "COMPRAS");
                EXPECT_EQ(runtime::rtrim(page.ODCCNUMERO->TEXTVALUE()), "1/2025");
                EXPECT_EQ(runtime::rtrim(page.ODCPRFACTURA->TEXTVALUE()), "A-17");
                EXPECT_EQ(page.ODCFECHA->TEXTVALUE(), "15/03/2025");  // the supplier's date
                ASSERT_EQ(page.ODCLVIVA->rowCount(), 1);
                EXPECT_EQ(page.ODCLVIVA->value(1, 2).asString(), "100,00");
                ASSERT_EQ(page.ODCLVVTOS->rowCount(), 1);
                EXPECT_EQ(page.ODCLVVTOS->value(1, 2).asString(), "-121,00");
                EXPECT_FALSE(page.ODCNOCOINCIDENVTOS->isVisible());
                EXPECT_TRUE(test::grabToArtifact(editor, QStringLiteral("verecibidas_datos")));
                auto* mark = page.findChild<QComboBox*>(QStringLiteral("ODCMARCA"));
                ASSERT_NE(mark, nullptr);
                EXPECT_EQ(mark->currentIndex(), 0);  // a new invoice has no mark
                // The vouchers tool shows its caption and no tooltip.
                QAction* vouchers = editor->toolbar()->commandAction(1500);
                ASSERT_NE(vouchers, nullptr);
                EXPECT_EQ(vouchers->text(), "Justificantes");
                EXPECT_TRUE(vouchers->property("vyrWithoutTooltip").toBool());
                mark->setCurrentIndex(mark->findData(QStringLiteral("B")));
                editor->tabs()->setCurrentWidget(&editor->contabilidad());
                EXPECT_TRUE(test::grabToArtifact(editor, QStringLiteral("verecibidas_asiento")));
                editor->COMANDO(ui::Cmd::Accept);
            },
            5000, quick);
        quick->COMANDO(ui::Cmd::Accept);
    });
    accounting::REC1EDITA(nullptr, 0);
    EXPECT_EQ(invoices("NUMERO,PROVEEDOR,PRFACTURA,TOTAL,TOCUENTA,MARCA"),
              (std::vector<std::string>{"1|1|A-17|121|6000000|B"}));
    general.MARCAS = savedMarks;
    EXPECT_EQ(f.documentRowCount("R", 1), 4);  // expense, VAT, head row, supplier
    EXPECT_EQ(NPROVEEDORRECIBIDAS, 1);
}

// The quick entry refuses the same supplier invoice entered twice unless
// the user confirms it, and a cancelled quick entry opens no editor.
TEST_F(ReceivedInvoiceWindow, TheQuickEntryAsksAboutADuplicateAndCancellingOpensNothing) {
    {
        VERECIBIDAS editor(nullptr);
        ASSERT_NE(saveQuickEntry(editor), 0u);
    }
    VNRECIBIDASP again(nullptr);
    again.SETUP(178, std::nullopt, std::nullopt, "RecibidasNueva");
    again.SETUP2(ymd(2025, 3, 20), 1, 0);
    fillQuickEntry(again);
    f.ui.answerNo();
    again.COMANDO(ui::Cmd::Accept);
    EXPECT_FALSE(again.result().has_value());
    const std::vector<std::string> asked = f.ui.texts(What::Ask);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].find("La factura es la 1/2025 e importe : 121,00"), std::string::npos);
    // A blank supplier's number is never a duplicate.
    again.ODCPRFACTURA->TEXTVALUE("");
    again.COMANDO(ui::Cmd::Accept);
    EXPECT_TRUE(again.result().has_value());

    NPROVEEDORRECIBIDAS = 1;
    test::whenModalShows([](QWidget* w) {
        auto* quick = dynamic_cast<VNRECIBIDASP*>(w);
        ASSERT_NE(quick, nullptr);
        quick->COMANDO(ui::Cmd::Cancel);
    });
    EXPECT_EQ(REC1EDITA(nullptr, 0), 0u);
    EXPECT_EQ(NPROVEEDORRECIBIDAS, 1);
}

// The data page's frames take their whole titles ("IVA-Criterio caja"),
// every caption fits its control and the closed declaration-key box shows
// each key's text whole.
TEST_F(ReceivedInvoiceWindow, TheDataPageShowsItsTextsWhole) {
    settings::RPARGEN& program = settings::programSettings();
    const std::vector<std::string> keys = program.DECLTERCEROS;
    program.LEERDECLTERCEROS();
    VERECIBIDAS editor(nullptr);
    openNew(editor, ymd(2025, 3, 15));
    EXPECT_EQ(editor.datos().ODCDECLTERC->count(), 2);
    EXPECT_EQ(test::clippedTexts(editor.datos()), std::vector<std::string>{});
    program.DECLTERCEROS = keys;
}

// The data tab's buttons work on the editor's lines: VAT from the total,
// one unit more, due dates brought to what is owed, the declared amount's
// caption by key and amount.
TEST_F(ReceivedInvoiceWindow, TheDataTabSplitsTheTotalAndShowsTheDeclaredAmount) {
    general.DECLTERCEROS = {"No declarable", "Adquisiciones"};
    VERECIBIDAS editor(nullptr);
    openNew(editor, ymd(2025, 3, 15));
    TR_DATOS& page = editor.datos();
    EXPECT_EQ(platform::fromQString(page.OCCTOTALDECL->text()), "A declarar = Total");

    page.ODCTOTAL->TEXTVALUE("100,00");
    page.ODCLVIVA->SELECCIONA(1);
    page.IVAPONSEGUNTOTAL();
    EXPECT_EQ(page.ODCLVIVA->value(1, 2).asString(), "82,65");
    EXPECT_EQ(page.ODCLVIVA->value(1, 4).asString(), "17,35");
    page.IVAREDONDEO(true);
    EXPECT_EQ(page.ODCLVIVA->value(1, 2).asString(), "82,65");
    EXPECT_EQ(page.ODCLVIVA->value(1, 4).asString(), "17,36");
    EXPECT_EQ(platform::fromQString(page.OCCTOTALDECL->text()), "A declarar = 121,00");

    // A withholding against the supplier: the due date comes to 100 - 15.
    editor.editor().OAPUNTES().AGREGAR("4751000", -15, "P", false, false, false);
    page.MIRAVENCIMIENTOS();
    EXPECT_TRUE(page.ODCNOCOINCIDENVTOS->isVisibleTo(&page));
    page.VTOPONSEGUNTOTAL();
    EXPECT_EQ(page.ODCLVVTOS->value(1, 2).asString(), "-85,00");
    EXPECT_FALSE(page.ODCNOCOINCIDENVTOS->isVisibleTo(&page));

    page.TOTALDECLTOTAL();
    EXPECT_EQ(platform::fromQString(page.OCCTOTALDECL->text()), "A declarar = Total");
    page.ODCDECLTERC->setCurrentIndex(page.ODCDECLTERC->findData(QStringLiteral("A")));
    EXPECT_EQ(editor.editor().DECLTERC, "A");
    EXPECT_EQ(platform::fromQString(page.OCCTOTALDECL->text()), "No declarable = Total");
    EXPECT_TRUE(test::grabToArtifact(&editor, QStringLiteral("verecibidas_botones")));
    general.DECLTERCEROS.clear();
}

TEST_F(ReceivedInvoiceWindow, TheDataTabsListsAndDeclaredAmount) {
    VERECIBIDAS editor(nullptr);
    openNew(editor, ymd(2025, 3, 15));
    test_windows::expectDataPageListsAndDeclaredAmount(editor.datos(), editor.editor());
}

// The data tab's and the quick entry's fields stand where their layouts
// put them, in dialog units; the quick entry's from its register date (the
// toolbar above moves them all alike).
TEST_F(ReceivedInvoiceWindow, TheFieldsStandWhereTheirLayoutsPutThem) {
    VERECIBIDAS editor(nullptr);
    openNew(editor, ymd(2025, 3, 15));
    VNRECIBIDASP quick(nullptr);
    quick.SETUP(178, std::nullopt, std::nullopt, "RecibidasNueva");
    quick.SETUP2(ymd(2025, 3, 20), 0, 0);
    const struct {
        bool onTheTab;
        const char* field;
        int x, y, width, height;
    } cases[] = {
        {true, "CNUMERO", 129, 14, 95, 13},       {true, "TOTAL", 10, 78, 61, 13},
        {true, "PRFECHA", 131, 79, 47, 12},       {true, "PRFACTURA", 229, 78, 75, 12},
        {true, "REGFECHA", 371, 15, 47, 12},      {false, "FECHA", 139, 54, 47, 12},
        {false, "PRFECHA", 140, 108, 46, 13},     {false, "PRFACTURA", 140, 124, 72, 13},
        {false, "VENCIMIENTO", 140, 160, 46, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.onTheTab ? "tab " : "quick entry ") + c.field);
        platform::TemplateDialog& dialog =
            c.onTheTab ? static_cast<platform::TemplateDialog&>(editor.datos()) : quick;
        const auto* field = dialog.findChild<ui::KELDORSLE*>(QString::fromLatin1(c.field));
        ASSERT_NE(field, nullptr);
        const QRect wanted = dialog.units().toPixels(c.x, c.y, c.width, c.height);
        EXPECT_EQ(field->size(), wanted.size());
        if (c.onTheTab) {
            EXPECT_EQ(field->pos(), wanted.topLeft());
        } else {
            EXPECT_EQ(field->pos() - quick.ODCFECHA->pos(),
                      wanted.topLeft() - dialog.units().toPixels(139, 54, 1, 1).topLeft());
        }
    }
}

TEST_F(ReceivedInvoiceWindow, EveryChoiceOnTheDataTabRewritesTheDeclaredAmount) {
    const auto savedMarks = general.MARCAS;
    general.MARCAS = {{"REC", "B", "REVISADA", 0}};
    VERECIBIDAS editor(nullptr);
    openNew(editor, ymd(2025, 3, 15));
    test_windows::expectEveryChoiceRewritesTheDeclaredAmount(editor.datos(), editor.editor());
    general.MARCAS = savedMarks;
}

// The entry an adjustment opens reads as the invoice's main entry: the
// company's entry text of received invoices, not a bare entry number.
TEST_F(ReceivedInvoiceWindow, AFurtherEntryCarriesTheInvoicesEntryText) {
    VERECIBIDAS editor(nullptr);
    openNew(editor, ymd(2025, 3, 15));
    editor.editor().OAPUNTES().AGREGAR("6290000", 5, "G", true, false, false);
    editor.PONPESTANASASIENTOS();
    auto* further = editor.tabs()->findChild<accounting::VCONTABILIDAD*>(QStringLiteral("A1"));
    ASSERT_NE(further, nullptr);
    editor.tabs()->setCurrentWidget(further);
    const std::string text = editor.editor().entryText();
    EXPECT_NE(runtime::alltrim(text), "");
    EXPECT_EQ(further->caption(), runtime::alltrim(text));
    EXPECT_TRUE(test::grabToArtifact(&editor, QStringLiteral("verecibidas_asiento2")));
    editor.tabs()->setCurrentWidget(&editor.contabilidad());
    EXPECT_EQ(editor.contabilidad().caption(), further->caption());
}

// What the user types on a further entry's tab is that entry's: it stays
// there while the user looks at other tabs, the save writes it with the
// entry, and the invoice opened again shows it and, saved without that tab
// being visited, keeps it.
TEST_F(ReceivedInvoiceWindow, WhatIsTypedOnAFurtherEntrysTabIsSavedWithIt) {
    const auto texts = [this] {
        std::vector<std::string> out;
        for (const std::string& row :
             tableRows(data::kDiarioTxt, "TIPO,NUMERO,MULTI,CUENTA,TEXTO,DOCU,NOTAS"))
            if (row.rfind("R|1|1|", 0) == 0) out.push_back(row);
        return out;
    };
    // The text field keeps capitals.
    const std::vector<std::string> typed{"R|1|1||PORTES DE LA COMPRA|ALB-9|Pagado por banco"};
    std::uint32_t record = 0;
    {
        VERECIBIDAS editor(nullptr);
        openNew(editor, ymd(2025, 3, 15));
        editor.editor().PONOPERACION(1, {});  // purchases
        editor.editor().OAPUNTES().AGREGAR("6290000", 5, "G", true, false, false);
        editor.PONPESTANASASIENTOS();
        auto* further = editor.tabs()->findChild<accounting::VCONTABILIDAD*>(QStringLiteral("A1"));
        ASSERT_NE(further, nullptr);
        EXPECT_EQ(platform::fromQString(editor.tabs()->tabText(editor.tabs()->indexOf(further))),
                  "Asiento 2");
        editor.tabs()->setCurrentWidget(further);
        QTest::keyClicks(further->findChild<ui::KELDORSLE*>(QStringLiteral("TEXTO")),
                         QStringLiteral("Portes de la compra"));
        QTest::keyClicks(further->findChild<ui::KELDORSLE*>(QStringLiteral("DOCUMENTO")),
                         QStringLiteral("ALB-9"));
        QTest::keyClicks(further->findChild<QPlainTextEdit*>(QStringLiteral("NOTAS")),
                         QStringLiteral("Pagado por banco"));
        EXPECT_TRUE(test::grabToArtifact(&editor, QStringLiteral("verecibidas_asiento2_texto")));
        editor.tabs()->setCurrentWidget(&editor.datos());
        editor.tabs()->setCurrentWidget(&editor.ajustes());
        editor.tabs()->setCurrentWidget(further);
        EXPECT_EQ(runtime::rtrim(further->text()), "PORTES DE LA COMPRA");
        EXPECT_EQ(runtime::rtrim(further->document()), "ALB-9");
        EXPECT_EQ(further->notes(), "Pagado por banco");
        editor.COMANDO(ui::Cmd::Accept);
        EXPECT_FALSE(editor.isVisible());
        record = static_cast<std::uint32_t>(editor.NUEVORECNO);
    }
    ASSERT_NE(record, 0u);
    EXPECT_EQ(texts(), typed);
    const std::vector<std::string> entries = f.documentEntryRows("R", 1);

    VERECIBIDAS again(nullptr);
    again.editor().DBF2VARIABLES_(record);
    again.SETUP(data::kRecibidas);
    again.show();
    auto* further = again.tabs()->findChild<accounting::VCONTABILIDAD*>(QStringLiteral("A1"));
    ASSERT_NE(further, nullptr);
    EXPECT_EQ(runtime::rtrim(further->text()), "PORTES DE LA COMPRA");
    again.COMANDO(ui::Cmd::Accept);
    EXPECT_FALSE(again.isVisible());
    EXPECT_EQ(texts(), typed);
    EXPECT_EQ(f.documentEntryRows("R", 1), entries) << "the entries over their old rows";
}

// A received invoice's due dates count from the supplier's own date, the
// registration date standing in while there is none.
TEST_F(ReceivedInvoiceWindow, TheDueDateEditorIsGivenTheSuppliersDate) {
    test_windows::DueDateEditorDates dueDates;
    VERECIBIDAS editor(nullptr);
    openNew(editor, {});
    TR_DATOS& page = editor.datos();
    page.ODCPRFECHA->TEXTVALUE("15/03/2025");
    QTest::mouseClick(page.control<QPushButton>("VTOMAS"), Qt::LeftButton);
    page.ODCPRFECHA->TEXTVALUE("");
    page.ODCLVVTOS->SELECCIONA(1);
    QTest::mouseClick(page.control<QPushButton>("VTOMODIFICAR"), Qt::LeftButton);
    EXPECT_EQ(dueDates.given(), (std::vector<runtime::Date>{ymd(2025, 3, 15), ymd(2025, 3, 20)}));
}

// A toolbar command first shows the invoice's operation type as it stands.
TEST_F(ReceivedInvoiceWindow, AToolFirstShowsTheOperationAsItStands) {
    VERECIBIDAS editor(nullptr);
    openNew(editor, ymd(2025, 3, 15));
    editor.editor().PONOPERACION(1, {});
    TR_DATOS& page = editor.datos();
    ASSERT_EQ(vyr::test::labelText(page.ODCOPERACION), "COMPRAS");
    data::FOPERACIONES& operations = *f.registry.N<data::FOPERACIONES>(data::kTiposOperacion);
    operations.GOTO(1);
    operations.TEXTO("COMPRAS NACIONALES");
    editor.COMANDO(999);  // a tool this window has none of
    EXPECT_EQ(vyr::test::labelText(page.ODCOPERACION), "COMPRAS NACIONALES");
}

// Cancelling a new invoice closes the window also when the investment good
// made from it cannot be deleted (another user holds it): the good stays
// in the book, unlinked, and the user is told.
TEST_F(ReceivedInvoiceWindow, CancellingClosesTheWindowWhenItsAssetCannotGo) {
    const bool savedAsk = general.SIMENSCANCELAR;
    general.SIMENSCANCELAR = false;
    const InvoiceAssetServices previous = invoiceAssetServices();
    data::FLBI& goods = *f.registry.N<data::FLBI>(data::kBienesInversion);
    invoiceAssetServices().newAsset = [&goods](platform::WindowHandle, const InvoicePurchase&) {
        EXPECT_TRUE(goods.APPEND());
        goods.NOMBRE("FURGONETA");
        return goods.RECNO();
    };
    VERECIBIDAS editor(nullptr);
    openNew(editor, ymd(2025, 3, 15));
    editor.COMANDO(5001);  // "Alta en Bienes de Inversión"
    ASSERT_EQ(editor.editor().ALBI.size(), 1u);
    f.registry.UNLOCK();
    {
        data::JSERVER other(goods.FILESPEC(), true);
        ASSERT_TRUE(other.RLOCK(editor.editor().ALBI[0]));
        f.ui.answerYes();
        editor.COMANDO(ui::Cmd::Cancel);
        EXPECT_FALSE(editor.isVisible());
        EXPECT_EQ(editor.result(), QDialog::Rejected);
        EXPECT_FALSE(f.ui.texts(What::Message).empty());
    }
    EXPECT_EQ(tableRows(data::kBienesInversion, "NOMBRE,RECIBIDA"),
              std::vector<std::string>{"FURGONETA|None"});
    invoiceAssetServices() = previous;
    general.SIMENSCANCELAR = savedAsk;
}

// With PREGENTSUCESIVAS on, saving a new invoice offers the quick entry
// again and the window goes on with the next invoice, new and numbered
// after the first, with the mark the first was given.
TEST_F(ReceivedInvoiceWindow, SavingANewInvoiceGoesOnToTheNext) {
    const auto savedMarks = general.MARCAS;
    general.MARCAS = {{"REC", "B", "REVISADA", 0}};
    general.PREGENTSUCESIVAS = true;
    NPROVEEDORRECIBIDAS = 1;
    // Each save asks whether to go on, as the setting says.
    f.ui.answerYes().answerYes();
    test::whenModalShows([](QWidget* w) {
        auto* quick = dynamic_cast<VNRECIBIDASP*>(w);
        ASSERT_NE(quick, nullptr);
        fillQuickEntry(*quick);
        test::whenModalShows(
            [](QWidget* e) {
                auto* editor = dynamic_cast<VERECIBIDAS*>(e);
                ASSERT_NE(editor, nullptr);
                auto* mark = editor->datos().findChild<QComboBox*>(QStringLiteral("ODCMARCA"));
                ASSERT_NE(mark, nullptr);
                mark->setCurrentIndex(mark->findData(QStringLiteral("B")));
                test::whenModalShows(
                    [editor](QWidget* n) {
                        auto* next = dynamic_cast<VNRECIBIDASP*>(n);
                        ASSERT_NE(next, nullptr);
                        fillQuickEntry(*next);
                        next->ODCPRFACTURA->TEXTVALUE("A-18");
                        next->ODCIMPORTE->TEXTVALUE("242,00");
                        next->COMANDO(ui::Cmd::Accept);
                        // The editor fills the next invoice once the quick
                        // entry has closed.
                        QTimer::singleShot(500, editor, [editor] {
                            EXPECT_EQ(editor->editor().NRECNO, 0u);
                            EXPECT_EQ(runtime::rtrim(editor->datos().ODCCNUMERO->TEXTVALUE()),
                                      "2/2025");
                            EXPECT_EQ(runtime::rtrim(editor->datos().ODCPRFACTURA->TEXTVALUE()),
                                      "A-18");
                            auto* shown =
                                editor->datos().findChild<QComboBox*>(QStringLiteral("ODCMARCA"));
                            EXPECT_EQ(shown->currentData().toString(), QStringLiteral("B"));
                            // The third quick entry is cancelled: the window
                            // closes.
                            test::whenModalShows(
                                [](QWidget* w) {
                                    auto* last = dynamic_cast<VNRECIBIDASP*>(w);
                                    ASSERT_NE(last, nullptr);
                                    last->COMANDO(ui::Cmd::Cancel);
                                },
                                5000, editor);
                            editor->COMANDO(ui::Cmd::Accept);
                        });
                    },
                    5000, editor);
                editor->COMANDO(ui::Cmd::Accept);
            },
            5000, quick);
        quick->COMANDO(ui::Cmd::Accept);
    });
    accounting::REC1EDITA(nullptr, 0);
    general.MARCAS = savedMarks;
    EXPECT_EQ(invoices("NUMERO,PRFACTURA,TOTAL,MARCA"),
              (std::vector<std::string>{"1|A-17|121|B", "2|A-18|242|B"}));
    // Each save names the invoice and its entry above the question.
    const auto next = [](int n) {
        return runtime::w1252("Grabada la factura " + std::to_string(n) + "/2025, asiento nº " +
                              std::to_string(n) + "\r\n\r\n¿ Seguimos introduciendo facturas ?");
    };
    EXPECT_EQ(f.ui.texts(What::Ask), (std::vector<std::string>{next(1), next(2)}));
}

// The several-VAT tool and the advances menu's advance invoice accept the
// quick entry once their command has ended (an accept asked for while a
// command runs is refused).
TEST_F(ReceivedInvoiceWindow, TheQuickEntrysToolsAcceptIt) {
    for (const bool severalTypes : {true, false}) {
        SCOPED_TRACE(severalTypes ? "several VAT types" : "advance invoice");
        VNRECIBIDASP quick(nullptr);
        quick.SETUP(178, std::nullopt, std::nullopt, "RecibidasNueva");
        quick.SETUP2(ymd(2025, 3, 20), 1, 0);
        fillQuickEntry(quick);
        SIVARIOSIVA = false;
        if (severalTypes) {
            quick.COMANDO(100);
        } else {
            test::pickPopupItem(3);  // "Crear factura de anticipo", after a separator
            quick.COMANDO(101);
        }
        QCoreApplication::processEvents();
        ASSERT_TRUE(quick.result().has_value());
        EXPECT_EQ(SIVARIOSIVA, severalTypes);
        EXPECT_EQ(quick.result()->advanceMode, severalTypes ? 1 : 2);
    }
    SIVARIOSIVA = false;
}

// Without a payment rule on the supplier's account, entering the empty
// due-date field takes the register date; a due date never entered is
// handed on empty, and leaving the other fields proposes nothing.
TEST_F(ReceivedInvoiceWindow, TheDueDateIsProposedOnlyWhenItsEmptyFieldIsEntered) {
    for (const bool entered : {false, true}) {
        SCOPED_TRACE(entered ? "entered" : "never entered");
        VNRECIBIDASP quick(nullptr);
        quick.SETUP(178, std::nullopt, std::nullopt, "RecibidasNueva");
        quick.SETUP2(ymd(2025, 3, 20), 1, 0);
        fillQuickEntry(quick);
        quick.ODCVENCIMIENTO->TEXTVALUE("");
        emit quick.ODCPRFECHA->editingFinished();
        EXPECT_TRUE(ui::textDate(quick.ODCVENCIMIENTO->TEXTVALUE()).empty());
        if (entered) {
            QFocusEvent focusIn(QEvent::FocusIn);
            QApplication::sendEvent(quick.ODCVENCIMIENTO, &focusIn);
        }
        quick.COMANDO(ui::Cmd::Accept);
        ASSERT_TRUE(quick.result().has_value());
        EXPECT_EQ(quick.result()->dueDate, entered ? ymd(2025, 3, 20) : runtime::Date());
    }
}

// A supplier paid on day 20 a month after its invoice ("D=20 M+1 A="): the
// due date proposed and saved is its rule applied once to the supplier's
// date, whatever the register date; a day past the 20th moves on a month
// more, as the rule's fixed day does.
TEST_F(ReceivedInvoiceWindow, TheDueDateIsTheSuppliersRuleAppliedOnceToItsDate) {
    accounting::DueDateServices& services = accounting::dueDateServices();
    const auto savedRule = services.VTOAUTOMATICO2FECHA;
    services.VTOAUTOMATICO2FECHA = [](const std::string& rule, runtime::Date base) {
        return treasury::VTOAUTOMATICO2FECHA(rule, base);
    };
    data::FTIPOVTOS& terms = *f.registry.N<data::FTIPOVTOS>(data::kTiposVencimiento);
    ASSERT_TRUE(terms.APPEND());
    terms.NUMERO(2);
    terms.TEXTO(runtime::w1252("Día 20 del mes siguiente"));
    terms.ESTADO("D=20 M+1 A=");
    data::FCUENTAS& chart = *f.registry.N<data::FCUENTAS>(data::kCuentas);
    for (chart.GOTOP(); !chart.EOF_(); chart.SKIP(1))
        if (runtime::rtrim(chart.CUENTA()) == "4000001") chart.PTIPO(2);
    ASSERT_TRUE(chart.COMMIT());
    struct Case {
        const char* supplierDate;
        runtime::Date due;
    };
    for (const Case& c :
         {Case{"10/03/2025", ymd(2025, 4, 20)}, Case{"20/03/2025", ymd(2025, 4, 20)},
          Case{"27/03/2025", ymd(2025, 5, 20)}}) {
        VNRECIBIDASP quick(nullptr);
        quick.SETUP(178, std::nullopt, std::nullopt, "RecibidasNueva");
        quick.SETUP2(ymd(2025, 3, 28), 1, 0);
        quick.ODCFECHA->TEXTVALUE("28/03/2025");
        quick.ODCIMPORTE->TEXTVALUE("605,00");
        quick.ODCPRFECHA->TEXTVALUE(c.supplierDate);
        quick.ODCPRFACTURA->TEXTVALUE(c.supplierDate);
        QFocusEvent focusIn(QEvent::FocusIn);
        QApplication::sendEvent(quick.ODCVENCIMIENTO, &focusIn);
        quick.COMANDO(ui::Cmd::Accept);
        ASSERT_TRUE(quick.result().has_value()) << c.supplierDate;
        EXPECT_EQ(ui::textDate(quick.ODCVENCIMIENTO->TEXTVALUE()), c.due) << c.supplierDate;
        VERECIBIDAS editor(nullptr);
        editor.editor().NUEVA_(*quick.result());
        ASSERT_EQ(editor.editor().OVTOS().NUMVENCIMIENTOS(), 1) << c.supplierDate;
        EXPECT_EQ(editor.editor().OVTOS().UNVTO(1).FECHA, c.due) << c.supplierDate;
    }
    services.VTOAUTOMATICO2FECHA = savedRule;
}

// Without a supplier only the supplier field takes input (the supplier is
// typed there; its list and search set-up wait too); the dialog refuses to
// accept until one is found.
TEST_F(ReceivedInvoiceWindow, TheQuickEntryWaitsForASupplier) {
    VNRECIBIDASP quick(nullptr);
    quick.SETUP(178, std::nullopt, std::nullopt, "RecibidasNueva");
    quick.SETUP2(ymd(2025, 3, 20), 0, 0);
    EXPECT_FALSE(quick.ODCFECHA->isEnabled());
    EXPECT_TRUE(quick.ODCPROVEEDOR->isEnabled());
    for (const char* name : {"BUSCAPROVEEDOR", "CONFIGBUSQUEDA"})
        EXPECT_FALSE(quick.control(name)->isEnabled()) << name;
    quick.COMANDO(ui::Cmd::Accept);
    EXPECT_FALSE(quick.result().has_value());
    quick.ODCPROVEEDOR->TEXTVALUE("4000001");
    quick.searchTypedParty();
    EXPECT_TRUE(quick.ODCFECHA->isEnabled());
    EXPECT_TRUE(quick.control("BUSCAPROVEEDOR")->isEnabled());
    EXPECT_EQ(vyr::test::labelText(quick.ODCFTPROVEEDOR), "PROVEEDOR UNO");
}

// Given a supplier at the start, the quick entry hides the supplier's group
// (its name goes to the caption) and leaves every other control where it
// stands, the dialog as high as without one.
TEST_F(ReceivedInvoiceWindow, AGivenSupplierOnlyHidesItsGroup) {
    VNRECIBIDASP open(nullptr);
    open.SETUP(178, std::nullopt, std::nullopt, "RecibidasNueva");
    open.SETUP2(ymd(2025, 3, 20), 0, 0);
    VNRECIBIDASP given(nullptr);
    given.SETUP(178, std::nullopt, std::nullopt, "RecibidasNueva");
    given.SETUP2(ymd(2025, 3, 20), 1, 0);
    EXPECT_EQ(platform::fromQString(given.windowTitle()), "PROVEEDOR UNO");
    const auto control = [](const QWidget& dialog, const char* name) {
        return dialog.findChild<QWidget*>(QString::fromLatin1(name));
    };
    for (const char* name :
         {"PROVEEDOR", "BUSCAPROVEEDOR", "CONFIGBUSQUEDA", "FTPROVEEDOR", "GBPROVEEDOR"}) {
        ASSERT_NE(control(given, name), nullptr) << name;
        EXPECT_TRUE(control(given, name)->isHidden()) << name;
    }
    EXPECT_EQ(given.size(), open.size());
    for (const char* name :
         {"FECHA", "IMPORTE", "PRFECHA", "PRFACTURA", "VENCIMIENTO", "GBPROV", "FT1"}) {
        ASSERT_NE(control(given, name), nullptr) << name;
        EXPECT_EQ(control(given, name)->geometry(), control(open, name)->geometry()) << name;
    }
    given.show();
    EXPECT_TRUE(test::grabToArtifact(&given, QStringLiteral("vnrecibidasp_con_proveedor")));
}

// Enter in the data tab's fields moves to the next field; in the notes it
// breaks the line, and once the notes lose the focus Enter moves on again.
TEST_F(ReceivedInvoiceWindow, EnterMovesOnExceptInTheNotes) {
    VERECIBIDAS editor(nullptr);
    NewReceivedInvoice data;
    data.supplier = 1;
    data.registered = ymd(2025, 3, 20);
    data.amount = 121;
    data.vatType = editor.editor().vatTypeOfParty();
    editor.editor().NUEVA_(data);
    editor.SETUP(data::kRecibidas, runtime::Array{});
    ASSERT_TRUE(showActive(editor));
    TR_DATOS& page = editor.datos();
    expectEnterMovesTo(page.ODCREGFECHA, page.ODCREGISTRO);

    page.ODCNOTAS->setFocus();
    EXPECT_FALSE(page.enterMoves());
    typeTwoNoteLines(page.ODCNOTAS);
    EXPECT_EQ(page.ODCNOTAS->toPlainText(), QStringLiteral("uno\ndos"));
    EXPECT_EQ(QApplication::focusWidget(), page.ODCNOTAS);

    page.ODCFECHA->setFocus();
    EXPECT_TRUE(page.enterMoves());
    expectEnterMovesTo(page.ODCFECHA, page.ODCTOTAL);
    editor.hide();
}

// An immediate payment asked in the quick entry needs its paying entity:
// the refusal speaks of a payment, and the entry stays open.
TEST_F(ReceivedInvoiceWindow, TheQuickEntryRefusesAnImmediatePaymentWithoutEntity) {
    const bool savedPayments = general.FACTNUEPAGOS;
    general.FACTNUEPAGOS = true;
    VNRECIBIDASP quick(nullptr);
    quick.SETUP(178, std::nullopt, std::nullopt, "RecibidasNueva");
    quick.SETUP2(ymd(2025, 3, 20), 1, 0);
    fillQuickEntry(quick);
    quick.ODCPAGOINMEDIATO->setChecked(true);
    quick.COMANDO(ui::Cmd::Accept);
    EXPECT_FALSE(quick.result().has_value());
    ASSERT_FALSE(f.ui.texts(What::Message).empty());
    EXPECT_EQ(f.ui.texts(What::Message).back(),
              "Para poder indicar un pago inmediato se ha de indicar la entidad de pago");
    general.FACTNUEPAGOS = savedPayments;
}

// "Por defecto para este proveedor" asks before it stores the payment
// choices shown as the defaults of the supplier's account.
TEST_F(ReceivedInvoiceWindow, PaymentChoicesBecomeTheSupplierDefaults) {
    const bool savedPayments = general.FACTNUEPAGOS;
    general.FACTNUEPAGOS = true;
    data::FTIPOVTOS& terms = *f.registry.N<data::FTIPOVTOS>(data::kTiposVencimiento);
    EXPECT_TRUE(terms.APPEND());
    terms.NUMERO(3);
    terms.TEXTO("30 DIAS");
    VNRECIBIDASP quick(nullptr);
    quick.SETUP(178, std::nullopt, std::nullopt, "RecibidasNueva");
    quick.SETUP2(ymd(2025, 3, 20), 1, 0);
    quick.ODCFORMASPAGO->setCurrentIndex(quick.ODCFORMASPAGO->findData(QStringLiteral("3")));
    quick.ODCPAGOINMEDIATO->setChecked(true);
    // No account, or one the chart lacks: nothing is asked.
    EXPECT_FALSE(accounting::TIPOVTOS(quick.ODCFORMASPAGO, quick.ODCEP, quick.ODCPAGOINMEDIATO)
                     .PORDEFECTO("", true));
    EXPECT_FALSE(accounting::TIPOVTOS(quick.ODCFORMASPAGO, quick.ODCEP, quick.ODCPAGOINMEDIATO)
                     .PORDEFECTO("4009999", true));
    EXPECT_TRUE(f.ui.texts(What::Ask).empty());

    data::FCUENTAS& chart = *f.registry.N<data::FCUENTAS>(data::kCuentas);
    const auto stored = [&chart] {
        for (chart.GOTOP(); !chart.EOF_(); chart.SKIP(1))
            if (runtime::rtrim(chart.CUENTA()) == "4000001")
                return std::to_string(int(chart.PTIPO())) + (chart.PDIRECTO() ? "S" : "N");
        return std::string("missing");
    };
    f.ui.answerNo();
    quick.PORDEFECTO();
    EXPECT_EQ(stored(), "0N") << "refused: nothing written";
    f.ui.answerYes();
    quick.PORDEFECTO();
    EXPECT_EQ(stored(), "3S");
    const std::vector<std::string> asked = f.ui.texts(What::Ask);
    ASSERT_EQ(asked.size(), 2u);
    for (const char* wanted : {"Ponemos en la cuenta :", "PROVEEDOR UNO", "Entidad de pago ninguna",
                               "Con pago inmediato", "Tipo de pago : 30 DIAS"})
        EXPECT_NE(asked[1].find(wanted), std::string::npos) << wanted << "\n" << asked[1];
    general.FACTNUEPAGOS = savedPayments;
}

// "Aceptar" on a stored invoice whose last page is refused (told) takes the
// whole save back and keeps the dialog open on what was typed; once the page
// can be written, "Aceptar" writes the entry once, over its old rows and
// balanced, and its due date once, with the values typed before the refusal
// and the references: the stored one kept, the new one added once.
TEST_F(ReceivedInvoiceWindow, ARefusedPageTakesTheSaveBackAndTheNextAcceptWritesTheEntryOnce) {
    test::RefusingActivities activities;
    std::uint32_t record = 0;
    {
        VERECIBIDAS first(nullptr);
        record = saveQuickEntry(first);
    }
    ASSERT_NE(record, 0u);
    const auto entryRows = [this] { return f.documentEntryRows("R", 1); };
    const auto dueDates = [this] {
        data::FVENCIMIENTOS& t = *f.registry.N<data::FVENCIMIENTOS>(data::kVencimientos);
        EXPECT_TRUE(t.COMMIT());
        return test::dbfreadFields(t.FILESPEC(), "TIPO,TPNUMERO,IMPORTE");
    };
    const std::vector<std::string> entry = entryRows();
    ASSERT_EQ(entry.size(), 4u);  // expense, VAT, head row, supplier
    const std::vector<std::string> due = dueDates();
    ASSERT_EQ(due.size(), 1u);
    test::addReferenceRow(f.registry, "R", 2, 1);
    ASSERT_EQ(test::storedReferenceRows(f.registry), std::vector<std::string>{"R|1|2"});

    VERECIBIDAS dialog(nullptr);
    dialog.editor().DBF2VARIABLES_(record);
    dialog.SETUP(data::kRecibidas);
    dialog.show();
    dialog.setRegistrationNumberText("17");
    ASSERT_EQ(dialog.editor().OREFERENCIAS().ANUEVAS(), std::vector<int>{2});
    dialog.editor().OREFERENCIAS().PONNUEVAS({2, 3});
    activities.refuse = true;
    dialog.COMANDO(ui::Cmd::Accept);
    EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
    ASSERT_FALSE(f.ui.texts(What::Message).empty());
    EXPECT_EQ(f.ui.texts(What::Message).front(), test::RefusingActivities::kRefused);
    EXPECT_EQ(invoices("REGISTRO"), std::vector<std::string>{"0"});
    EXPECT_EQ(entryRows(), entry) << "the entry as it was";
    EXPECT_EQ(test::storedReferenceRows(f.registry), std::vector<std::string>{"R|1|2"});
    EXPECT_EQ(dialog.registrationNumberText(), "17");
    EXPECT_EQ(dialog.editor().OREFERENCIAS().ANUEVAS(), (std::vector<int>{2, 3}))
        << "the references as typed";

    activities.refuse = false;
    dialog.COMANDO(ui::Cmd::Accept);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(invoices("REGISTRO"), std::vector<std::string>{"17"});
    EXPECT_EQ(entryRows(), entry) << "one entry, over its old rows";
    EXPECT_EQ(dueDates(), due) << "one due date, over its old row";
    EXPECT_EQ(test::storedReferenceRows(f.registry), (std::vector<std::string>{"R|1|2", "R|1|3"}));
}

}  // namespace
}  // namespace vyr::invoicing
