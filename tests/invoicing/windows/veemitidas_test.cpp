#include "invoicing/windows/veemitidas.h"

#include <gtest/gtest.h>

#include <cmath>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "accounting/due_date_services.h"
#include "accounting/source_documents.h"
#include "accounting/windows/vanalitica.h"
#include "accounting/windows/vcontabilidad.h"
#include "data/fcuentas.h"
#include "data/ffacturas.h"
#include "data/fiva.h"
#include "data/foperaciones.h"
#include "data/fterceros.h"
#include "data/ftipovtos.h"
#include "data/fvencimientos.h"
#include "data/jserver.h"
#include "data/table_numbers.h"
#include "invoice_window_fixture.h"
#include "invoicing/invoice_deletion.h"
#include "invoicing/invoice_posting.h"
#include "invoicing/windows/invoice_windows.h"
#include "invoicing/windows/received_invoice_windows.h"
#include "invoicing/windows/te_datos.h"
#include "invoicing/windows/tr_datos.h"
#include "invoicing/windows/vajustes.h"
#include "invoicing/windows/veinfoadicional.h"
#include "invoicing/windows/verecibidas.h"
#include "invoicing/windows/veriva.h"
#include "invoicing/windows/vervarios.h"
#include "invoicing/windows/vmultiiva.h"
#include "journal_fixture.h"
#include "parties/clbusquedacp.h"
#include "parties/windows/edicionclientes.h"
#include "parties/windows/party_windows.h"
#include "platform/system_text.h"
#include "reference_rows.h"
#include "refusing_activities.h"
#include "runtime/codepage.h"
#include "runtime/numbers.h"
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
#include "support/windows/short_buttons_check.h"
#include "treasury/windows/vervtos.h"
#include "ui/desformatea.h"
#include "ui/grid_core.h"
#include "ui/windows/jdlv.h"
#include "ui/windows/jlistview.h"
#include "ui/windows/jtoolbar.h"
#include "ui/windows/keldorsle.h"

namespace vyr::invoicing {
namespace {

using test::ymd;
using What = test::ScriptedUserInterface::What;

// The quick dialog's tool that accepts asking for several VAT types.
constexpr int kVariosIva = 100;
constexpr int kAnticipos = 101;

class IssuedInvoiceWindow : public test_windows::InvoiceWindowFixture {
protected:
    IssuedInvoiceWindow() {
        addBook(true);
        f.addAccount("6290000", "OTROS SERVICIOS");
        addVatType("R", 2, "Reducido", 10, "4770000", false);
    }

    static NewIssuedInvoice quickData() { return quickIssuedInvoice(); }
    // The quick dialog of a new invoice of 15/03/2025, for `customer` (0:
    // asked in the dialog), shown and active.
    static bool showQuick(VNEMITIDASC& quick, double customer) {
        quick.SETUP(133, std::nullopt, std::nullopt, "EmitidasNueva");
        quick.SETUP2(ymd(2025, 3, 15), customer, 121, false);
        quick.show();
        quick.activateWindow();
        return QTest::qWaitForWindowActive(&quick);
    }
    // Customer 4300001 typed and found, the date 15/03/2025 and `amount`
    // typed into the quick dialog.
    static void typeQuick(VNEMITIDASC& quick, const std::string& amount) {
        quick.ODCCLIENTE->TEXTVALUE("4300001");
        quick.searchTypedParty();
        quick.ODCFECHA->TEXTVALUE("15/03/2025");
        quick.ODCIMPORTE->TEXTVALUE(amount);
    }
    // The logic of the list window `w` as a `Logic` with its grid; null when
    // `w` is no such window or has no grid.
    template <class Logic>
    static Logic* gridLogic(QWidget* w) {
        auto* window = dynamic_cast<ui::JDLV*>(w);
        auto* logic = window ? dynamic_cast<Logic*>(&window->logic()) : nullptr;
        return logic && logic->grid() ? logic : nullptr;
    }
    std::vector<std::string> invoices(const std::string& fields) {
        return tableRows(data::kEmitidas, fields);
    }
};

// A VAT type's description longer than its column takes the room the list
// has, rather than being cut.
TEST_F(IssuedInvoiceWindow, ALongVatTypeNameShowsWhole) {
    data::FIVA& types = *f.registry.N<data::FIVA>(data::kTiposIva);
    types.GOTOP();
    types.TEXTO("IVA general repercutido");
    VEEMITIDAS dialog(nullptr);
    dialog.editor().NUEVA_(quickData());
    dialog.SETUP(data::kEmitidas);
    dialog.show();
    auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("LVIVA"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("IVA general repercutido"));
    EXPECT_GT(list->columnWidth(0),
              list->fontMetrics().horizontalAdvance(list->topLevelItem(0)->text(0)));
}

// The data page's frames take their whole titles, "Libro de registro de
// facturas expedidas" too, every caption fits its control and the closed
// declaration-key box shows each key's text whole ("Declaración normal").
TEST_F(IssuedInvoiceWindow, TheDataPageShowsItsTextsWhole) {
    settings::RPARGEN& program = settings::programSettings();
    const std::vector<std::string> keys = program.DECLTERCEROS;
    program.LEERDECLTERCEROS();
    VEEMITIDAS dialog(nullptr);
    dialog.editor().NUEVA_(quickData());
    dialog.SETUP(data::kEmitidas);
    dialog.show();
    EXPECT_EQ(dialog.datos().ODCDECLTERC->count(), 2);
    EXPECT_EQ(test::clippedTexts(dialog.datos()), std::vector<std::string>{});
    program.DECLTERCEROS = keys;
}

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
    EXPECT_EQ(page.ODCLVIVA->value(1, 3).asString(), "21,00") << "the rate as every number";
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
    // The list shows the lines from the first one; the user picks the new
    // line to remove it.
    EXPECT_EQ(page.ODCLVIVA->UNSELECCIONADO(), 1);
    QTreeWidget* vat = page.ODCLVIVA->control();
    QTest::mouseClick(vat->viewport(), Qt::LeftButton, {},
                      vat->visualItemRect(vat->topLevelItem(1)).center());
    page.IVAMENOS();
    ASSERT_EQ(page.ODCLVIVA->rowCount(), 1);
    EXPECT_EQ(page.ODCLVIVA->value(1, 1).asString(), "General");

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
    // The separator row stands for the line below it: changing it edits that
    // line.
    dialog.ajustes().ODCLV->SELECCIONA(1);
    test::whenModalShows([](QWidget* w) {
        auto* line = dynamic_cast<VAPUNTESER*>(w);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->ODCCUENTA->TEXTVALUE(), "6290000");
        EXPECT_TRUE(line->ODCCAMBIOASIENTO->isChecked());
        line->COMANDO(ui::Cmd::Cancel);
    });
    dialog.ajustes().CAMBIAR();
    EXPECT_TRUE(test::grabToArtifact(&dialog, QStringLiteral("veemitidas_ajustes")));
    // The adjustment's own entry has its tab after the others.
    ASSERT_EQ(dialog.tabs()->count(), 4);
    QWidget* further = dialog.tabs()->widget(3);
    EXPECT_EQ(further->objectName(), QStringLiteral("A1"));
    EXPECT_EQ(dialog.tabs()->tabText(3), QStringLiteral("Asiento 2"));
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
    EXPECT_EQ(f.documentRowCount("E", 1), 7);  // two entries with their head rows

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
    EXPECT_EQ(f.documentRowCount("E", 1), 7);

    f.registry.N<data::FEMITIDAS>(data::kEmitidas)->GOTO(record);
    f.ui.answerYes();
    EXPECT_TRUE(accounting::BORRAER(nullptr, 'E', true, false));
    EXPECT_TRUE(invoices("NUMERO").empty());
    EXPECT_EQ(f.documentRowCount("E", 1), 0);
}

// Each entry the adjustments open gets a tab after the editor's own ones;
// removing the line of one takes its tab away and shows the adjustments.
TEST_F(IssuedInvoiceWindow, FurtherEntryTabsComeLastAndGoBackToTheAdjustments) {
    VEEMITIDAS dialog(nullptr);
    dialog.editor().NUEVA_(quickData());
    dialog.SETUP(data::kEmitidas);
    dialog.show();
    const int own = dialog.tabs()->count();
    dialog.editor().OAPUNTES().AGREGAR("6290000", 5, "C", true, false, false);
    dialog.editor().OAPUNTES().AGREGAR("6290000", 7, "C", true, false, false);
    dialog.PONPESTANASASIENTOS();
    ASSERT_EQ(dialog.tabs()->count(), own + 2);
    for (int i : {1, 2}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(dialog.tabs()->widget(own + i - 1)->objectName(), QStringLiteral("A%1").arg(i));
        EXPECT_EQ(dialog.tabs()->tabText(own + i - 1), QStringLiteral("Asiento %1").arg(i + 1));
    }

    dialog.tabs()->setCurrentWidget(&dialog.contabilidad());
    dialog.ajustes().ESCRIBELV(1);
    // The second line's own row, under its separator, as a click picks it.
    dialog.ajustes().ODCLV->control()->clearSelection();
    dialog.ajustes().ODCLV->SELECCIONA(4);
    dialog.ajustes().MENOS();
    EXPECT_EQ(dialog.editor().OAPUNTES().NUMAPUNTES(), 1);
    ASSERT_EQ(dialog.tabs()->count(), own + 1);
    EXPECT_EQ(dialog.tabs()->widget(own)->objectName(), QStringLiteral("A1"));
    EXPECT_EQ(dialog.tabs()->currentWidget(), &dialog.ajustes());

    // Adding tabs leaves the tab shown as it was.
    dialog.tabs()->setCurrentWidget(&dialog.contabilidad());
    dialog.editor().OAPUNTES().AGREGAR("6290000", 9, "C", true, false, false);
    dialog.PONPESTANASASIENTOS();
    EXPECT_EQ(dialog.tabs()->count(), own + 2);
    EXPECT_EQ(dialog.tabs()->currentWidget(), &dialog.contabilidad());
}

// After a change the list selects the row numbered as the line the change
// touched, whatever separator rows stand above it: removing line 2 selects
// row 2, changing line 2 row 2, adding the third line row 3.
TEST_F(IssuedInvoiceWindow, TheAdjustmentListSelectsTheRowNumberedAsTheLine) {
    VEEMITIDAS dialog(nullptr);
    dialog.editor().NUEVA_(quickData());
    dialog.SETUP(data::kEmitidas);
    dialog.show();
    APUNTESER& lines = dialog.editor().OAPUNTES();
    lines.AGREGAR("6290000", 5, "C", false, false, false);
    lines.AGREGAR("6290000", 7, "C", true, false, false);
    lines.AGREGAR("6290000", 9, "C", true, false, false);
    VAJUSTES& page = dialog.ajustes();
    // A click on a row selects that row alone.
    const auto pick = [&page](int row) {
        page.ODCLV->control()->clearSelection();
        page.ODCLV->SELECCIONA(row);
    };
    page.ESCRIBELV(1);
    ASSERT_EQ(page.ODCLV->rowCount(), 5);  // 1, separator, 2, separator, 3
    EXPECT_EQ(page.ODCLV->UNSELECCIONADO(), 1);

    pick(3);
    page.MENOS();
    ASSERT_EQ(lines.NUMAPUNTES(), 2);
    EXPECT_EQ(page.ODCLV->UNSELECCIONADO(), 2);

    pick(3);
    test::whenModalShows([](QWidget* w) {
        auto* line = dynamic_cast<VAPUNTESER*>(w);
        ASSERT_NE(line, nullptr);
        line->ODCIMPORTE->TEXTVALUE("11,00");
        line->COMANDO(ui::Cmd::Accept);
    });
    page.CAMBIAR();
    EXPECT_DOUBLE_EQ(lines.lines()[1].amount, 11);
    EXPECT_EQ(page.ODCLV->UNSELECCIONADO(), 2);

    test::whenModalShows([](QWidget* w) {
        auto* line = dynamic_cast<VAPUNTESER*>(w);
        ASSERT_NE(line, nullptr);
        line->ODCCUENTA->TEXTVALUE("6290000");
        line->ODCIMPORTE->TEXTVALUE("3,00");
        line->COMANDO(ui::Cmd::Accept);
    });
    page.MAS();
    ASSERT_EQ(lines.NUMAPUNTES(), 3);
    EXPECT_EQ(page.ODCLV->UNSELECCIONADO(), 3);

    // Removing the last line selects the row past it: the last one.
    pick(4);
    page.MENOS();
    ASSERT_EQ(lines.NUMAPUNTES(), 2);
    EXPECT_EQ(page.ODCLV->UNSELECCIONADO(), 3);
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

// The due-date editor opened from the invoice counts the terms from the
// invoice's date as the user typed it, for a new due date and a stored one.
TEST_F(IssuedInvoiceWindow, TheDueDateEditorIsGivenTheInvoicesDate) {
    test_windows::DueDateEditorDates editor;
    VEEMITIDAS dialog(nullptr);
    dialog.editor().NUEVA_(quickData());
    dialog.SETUP(data::kEmitidas);
    dialog.show();
    TE_DATOS& page = dialog.datos();
    page.ODCFECHA->TEXTVALUE("02/04/2025");
    QTest::mouseClick(page.control<QPushButton>("VTOMAS"), Qt::LeftButton);
    page.ODCLVVTOS->SELECCIONA(1);
    QTest::mouseClick(page.control<QPushButton>("VTOMODIFICAR"), Qt::LeftButton);
    EXPECT_EQ(editor.given(), (std::vector<runtime::Date>{ymd(2025, 4, 2), ymd(2025, 4, 2)}));
}

// EMI1EDITA, installed as the journal's opener of issued invoices: the
// quick dialog asks for the customer, the date and the amount, and the
// editor opens on the new invoice prepared from them.
TEST_F(IssuedInvoiceWindow, TheJournalOpensANewInvoiceThroughTheQuickDialog) {
    test::whenModalShows([](QWidget* w) {
        auto* quick = dynamic_cast<VNEMITIDASC*>(w);
        ASSERT_NE(quick, nullptr);
        typeQuick(*quick, "242,00");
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
// bases typed per type, asked once its automatic lines are known. The
// invoice keeps the amount typed as its total, its customer due date and
// its declared amount: with no amount, after the one question about it,
// the total and the amount to declare are 0 and there is no due date,
// whatever the bases come to (the save's checks then ask about it).
TEST_F(IssuedInvoiceWindow, SeveralVatTypesTakeTheirBasesFromTheirDialog) {
    struct Case {
        const char* amount;
        double general;  // base at 21 %
        double reduced;  // base at 10 %
        const char* reducedVat;
        double bases;  // bases, VAT and surcharge of the lines
        double total;
        std::vector<std::string> dueDates;
        std::vector<std::string> asked;
    };
    const Case cases[] = {
        {"231,00", 100, 100, "10,00", 231, 231, {"231,00"}, {}},
        {"", 3000, 360, "36,00", 4026, 0, {}, {"Falta el importe\r\n\xBF Es correcto ?"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        const std::size_t askedBefore = f.ui.texts(What::Ask).size();
        const std::size_t storedBefore = invoices("TOTAL").size();
        const bool saved = c.total == c.bases;
        if (!c.asked.empty()) f.ui.answerYes();
        // The invoice not saved is left: "¿ Cancelamos ?" answered yes.
        if (!saved) f.ui.answer(platform::UserInterface::Answer::Yes);
        test::whenModalShows([&c](QWidget* w) {
            auto* quick = dynamic_cast<VNEMITIDASC*>(w);
            ASSERT_NE(quick, nullptr);
            typeQuick(*quick, c.amount);
            test::whenModalShows(
                [quick, &c](QWidget* m) {
                    auto* bases = gridLogic<VMULTIIVA>(m);
                    ASSERT_NE(bases, nullptr);
                    ui::GridCore* grid = bases->grid();
                    EXPECT_EQ(grid->ACOLUMNAS().size(), 5u);
                    EXPECT_EQ(grid->BUFFERVALOR(1, 1).asString(), "General");
                    EXPECT_EQ(grid->BUFFERVALOR(2, 1).asString(), "Reducido");
                    // Typing a base writes the VAT of its type beside it.
                    const runtime::Symbol dlv("DLV"), base("BASE");
                    bases->GRIDPONVALOR(dlv, 1, base, runtime::Value(c.general));
                    bases->GRIDPONVALOR(dlv, 2, base, runtime::Value(c.reduced));
                    grid->REFRESH(2);
                    EXPECT_EQ(grid->BUFFERVALOR(2, 3).asString(), c.reducedVat);
                    EXPECT_TRUE(test::grabToArtifact(m, QStringLiteral("vmultiiva")));
                    test::whenModalShows(
                        [&c](QWidget* e) {
                            auto* editor = dynamic_cast<VEEMITIDAS*>(e);
                            ASSERT_NE(editor, nullptr);
                            TE_DATOS& page = editor->datos();
                            EXPECT_EQ(editor->editor().OIVA().ADATOS().size(), 2u);
                            EXPECT_DOUBLE_EQ(editor->editor().OIVA().SUMABASESMASIVA(), c.bases);
                            EXPECT_EQ(page.ODCTOTAL->VALUE().asNumber(), c.total);
                            std::vector<std::string> dueDates;
                            for (int row = 1; row <= page.ODCLVVTOS->rowCount(); ++row)
                                dueDates.push_back(page.ODCLVVTOS->value(row, 2).asString());
                            EXPECT_EQ(dueDates, c.dueDates);
                            EXPECT_DOUBLE_EQ(editor->editor().TOTDECLARAR, c.total);
                            if (c.total == c.bases) {
                                EXPECT_TRUE(test::grabToArtifact(
                                    editor, QStringLiteral("veemitidas_varios_iva")));
                                editor->COMANDO(ui::Cmd::Accept);
                            } else {
                                editor->COMANDO(ui::Cmd::Cancel);
                            }
                        },
                        5000, m);
                    bases->COMANDO(ui::Cmd::Accept);
                },
                5000, quick);
            quick->COMANDO(kVariosIva);
        });
        EXPECT_EQ(EMI1EDITA(nullptr, 0) > 0, saved);
        const auto asked = f.ui.texts(What::Ask);
        EXPECT_EQ(std::vector<std::string>(asked.begin() + long(askedBefore), asked.end()),
                  c.asked);
        const std::vector<std::string> stored = invoices("TOTAL,TOTALDECL");
        ASSERT_EQ(stored.size(), storedBefore + (saved ? 1 : 0));
        if (saved) {
            const std::string total(runtime::alltrim(runtime::str(c.total, 10)));
            EXPECT_EQ(stored.back(), total + "|" + total);
        }
    }
}

// Going on to the next invoice with several VAT types: while its bases are
// asked, the saved invoice is no longer on show behind the dialog.
TEST_F(IssuedInvoiceWindow, TheNextInvoicesBasesAreAskedOverAnEmptyWindow) {
    general.PREGENTSUCESIVAS = true;
    NCLIENTEEMITIDAS = 1;
    // The bases dialog stands in here: it says what the window shows.
    VEEMITIDAS* shown = nullptr;
    std::vector<bool> pageOnShow;
    multiVatDialog() = [&](platform::WindowHandle, const std::vector<runtime::Array>& types) {
        pageOnShow.push_back(shown && shown->datos().isVisible());
        std::vector<MultiVatBase> bases(types.size());
        bases.back().base = 100;  // "Reducido", 10 %
        return std::optional(bases);
    };
    // Go on after the first save.
    f.ui.answerYes();
    test::whenModalShows([&shown](QWidget* w) {
        auto* quick = dynamic_cast<VNEMITIDASC*>(w);
        ASSERT_NE(quick, nullptr);
        quick->ODCFECHA->TEXTVALUE("15/03/2025");
        quick->ODCIMPORTE->TEXTVALUE("121,00");
        test::whenModalShows(
            [&shown](QWidget* e) {
                auto* editor = dynamic_cast<VEEMITIDAS*>(e);
                ASSERT_NE(editor, nullptr);
                shown = editor;
                test::whenModalShows(
                    [editor](QWidget* n) {
                        auto* next = dynamic_cast<VNEMITIDASC*>(n);
                        ASSERT_NE(next, nullptr);
                        next->ODCFECHA->TEXTVALUE("15/03/2025");
                        next->ODCIMPORTE->TEXTVALUE("110,00");
                        next->COMANDO(kVariosIva);
                        // The editor fills the next invoice once the quick
                        // dialog has closed.
                        QTimer::singleShot(500, editor, [editor] {
                            EXPECT_TRUE(editor->datos().isVisible());
                            EXPECT_EQ(runtime::rtrim(editor->datos().ODCCNUMERO->TEXTVALUE()),
                                      "2/2025");
                            EXPECT_EQ(editor->datos().ODCTOTAL->VALUE().asNumber(), 110);
                            // Saved, the window closes.
                            settings::programSettings().PREGENTSUCESIVAS = false;
                            editor->COMANDO(ui::Cmd::Accept);
                        });
                    },
                    5000, editor);
                editor->COMANDO(ui::Cmd::Accept);
            },
            5000, quick);
        quick->COMANDO(ui::Cmd::Accept);
    });
    EXPECT_GT(EMI1EDITA(nullptr, 0), 0u);
    EXPECT_EQ(pageOnShow, std::vector<bool>{false});
    EXPECT_EQ(invoices("TOTAL"), (std::vector<std::string>{"121", "110"}));
}

// Every save says which invoice it wrote and the entry it was posted under:
// in the question that offers the next invoice, or on its own when the
// window closes (an invoice made from delivery notes, or without successive
// entries).
TEST_F(IssuedInvoiceWindow, EverySaveSaysWhichInvoiceAndEntryItWrote) {
    const bool savedSuccessive = general.PREGENTSUCESIVAS;
    struct Case {
        bool goesOn;  // SISEGUIR: false for an invoice made from notes
        bool successive;
        What told;
    };
    int n = 0;
    for (const Case& c : {Case{true, true, What::Ask}, Case{false, true, What::Message},
                          Case{true, false, What::Message}}) {
        ++n;
        SCOPED_TRACE(n);
        general.PREGENTSUCESIVAS = c.successive;
        VEEMITIDAS dialog(nullptr);
        dialog.editor().NUEVA_(quickData());
        dialog.editor().SISEGUIR = c.goesOn;
        dialog.SETUP(data::kEmitidas);
        dialog.show();
        if (c.told == What::Ask) f.ui.answerNo();
        dialog.COMANDO(ui::Cmd::Accept);
        ASSERT_GT(dialog.NUEVORECNO, 0);
        const std::string saved = runtime::w1252("Grabada la factura " + std::to_string(n) +
                                                 "/2025, asiento nº " + std::to_string(n));
        const std::vector<std::string> told = f.ui.texts(c.told);
        ASSERT_FALSE(told.empty());
        EXPECT_EQ(told.back(),
                  c.told == What::Ask
                      ? saved + "\r\n\r\n" + runtime::w1252("¿ Seguimos introduciendo facturas ?")
                      : saved);
    }
    general.PREGENTSUCESIVAS = savedSuccessive;
}

// A total that does not match its bases is asked about with every figure
// shown, a zero one as such.
TEST_F(IssuedInvoiceWindow, TheBasesQuestionShowsAZeroTotalBlank) {
    VEEMITIDAS dialog(nullptr);
    NewIssuedInvoice data = quickData();
    dialog.editor().NUEVA_(data);
    dialog.SETUP(data::kEmitidas, runtime::Array{});
    dialog.show();
    TE_DATOS& page = dialog.datos();
    page.ODCTOTAL->TEXTVALUE("0");
    dialog.editor().TOTDECLARAR = 0;
    f.ui.answerYes().answerNo();  // the due dates, then the bases
    EXPECT_FALSE(dialog.editor().CONTROLERRORES());
    const auto asked = f.ui.texts(What::Ask);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1],
              "No coinciden la suma de Bases mas el IVA con el total\r\nTotal : \r\n <> "
              "121,00\r\n\r\n\xBF Es correcto ?");
}

// The withholding line of a new invoice is offered in the grid of
// automatic lines before the editor opens; what is typed there is taken.
TEST_F(IssuedInvoiceWindow, TheAutomaticLinesAreEditedBeforeTheInvoiceOpens) {
    settings::companySettings().IRPFCUENTA = "4730000";
    settings::companySettings().IRPFPORC = "15";
    test::whenModalShows([](QWidget* w) {
        auto* quick = dynamic_cast<VNEMITIDASC*>(w);
        ASSERT_NE(quick, nullptr);
        typeQuick(*quick, "106,00");
        test::whenModalShows(
            [quick](QWidget* g) {
                auto* lines = gridLogic<VERVARIOS>(g);
                ASSERT_NE(lines, nullptr);
                EXPECT_EQ(platform::fromQString(g->windowTitle()), "Ajustes en la factura");
                ui::GridCore* grid = lines->grid();
                ASSERT_EQ(grid->ACOLUMNAS().size(), 9u);
                EXPECT_EQ(grid->state().COLUMNAACTIVA, 2);
                EXPECT_FALSE(grid->state().SILINEACOMPLETA);
                EXPECT_EQ(grid->BUFFERVALOR(1, 2).asString(), "15,00");
                EXPECT_EQ(grid->BUFFERVALOR(1, 4).asString(), "Debe");
                EXPECT_EQ(grid->BUFFERVALOR(1, 7).asString(), "No");
                EXPECT_FALSE(grid->BUFFERVALOR(1, 8).asLogical());
                // The row's account is picked from the chart, starting at it.
                const runtime::Symbol dlv("DLV");
                lines->GRIDPONVALOR(dlv, 1, runtime::Symbol("CUENTA"), runtime::Value("700"));
                test::whenModalShows(
                    [](QWidget* shown) {
                        auto* list = dynamic_cast<ui::JDLV*>(shown);
                        ASSERT_NE(list, nullptr);
                        list->logic().COMANDO(ui::Cmd::Accept);
                    },
                    5000, g);
                grid->COLUMNAACTIVA(5);
                grid->STARTEDIT();
                EXPECT_EQ(grid->BUFFERVALOR(1, 5).asString(), "7000000");
                lines->GRIDPONVALOR(dlv, 1, runtime::Symbol("CUENTA"), runtime::Value("4730000"));
                lines->GRIDPONVALOR(dlv, 1, runtime::Symbol("IMPORTE"), runtime::Value(12.0));
                grid->REFRESH(2);
                EXPECT_TRUE(test::grabToArtifact(g, QStringLiteral("vervarios")));
                test::whenModalShows(
                    [](QWidget* e) {
                        auto* editor = dynamic_cast<VEEMITIDAS*>(e);
                        ASSERT_NE(editor, nullptr);
                        ASSERT_EQ(editor->editor().OAPUNTES().NUMAPUNTES(), 1);
                        EXPECT_DOUBLE_EQ(editor->editor().OAPUNTES().lines()[0].amount, 12);
                        EXPECT_EQ(editor->editor().OAPUNTES().lines()[0].account, "4730000");
                        editor->COMANDO(ui::Cmd::Cancel);
                    },
                    5000, g);
                lines->COMANDO(ui::Cmd::Accept);
            },
            5000, quick);
        quick->COMANDO(ui::Cmd::Accept);
    });
    f.ui.answer(platform::UserInterface::Answer::Yes);  // "¿ Cancelamos ?"
    EXPECT_EQ(EMI1EDITA(nullptr, 0), 0u);
    EXPECT_TRUE(invoices("NUMERO").empty());
}

// The grid shows only the lines offered for editing; what is typed or
// chosen in its cells goes back to those lines on accept, and a cancel
// leaves every line as it was.
TEST_F(IssuedInvoiceWindow, TheAutomaticLinesGridWritesItsRowsBackIntoTheOfferedLines) {
    installAutomaticLinesGrid();
    const runtime::Date due = runtime::Date::fromYmd(2025, 4, 15);
    for (const bool accept : {true, false}) {
        SCOPED_TRACE(accept);
        std::vector<AutomaticLine> lines(3);
        lines[0] = {"Fija", 5, "D", "6230000", {}, "G", "0", "S", true, true};
        lines[1] = {"Primera", 10, "D", "4730000", {}, "I", "0", "N", true, true};
        lines[2] = {"Segunda", 20, "H", "4300001", {}, "C", "2", "N", false, false};
        const std::vector<AutomaticLine> before = lines;
        test::whenModalShows([accept, due](QWidget* g) {
            auto* rows = gridLogic<VERVARIOS>(g);
            ASSERT_NE(rows, nullptr);
            ui::GridCore* grid = rows->grid();
            EXPECT_EQ(grid->BUFFERVALOR(1, 1).asString(), "Primera");
            EXPECT_EQ(grid->BUFFERVALOR(2, 1).asString(), "Segunda");
            EXPECT_EQ(grid->BUFFERVALOR(2, 4).asString(), "Haber");
            EXPECT_EQ(grid->BUFFERVALOR(2, 7).asString(), "Si con importe");
            EXPECT_FALSE(grid->BUFFERVALOR(2, 9).asLogical());
            // A check box column switches with one keystroke on its cell.
            grid->COLUMNAACTIVA(8);
            grid->STARTEDIT();
            const runtime::Symbol dlv("DLV");
            rows->GRIDPONVALOR(dlv, 1, runtime::Symbol("CAMBIOAS"), runtime::Value("1"));
            rows->GRIDPONVALOR(dlv, 2, runtime::Symbol("DH"), runtime::Value("D"));
            rows->GRIDPONVALOR(dlv, 2, runtime::Symbol("VTO"), runtime::Value(due));
            grid->REFRESH(2);
            EXPECT_FALSE(grid->BUFFERVALOR(1, 8).asLogical());
            EXPECT_EQ(grid->BUFFERVALOR(1, 7).asString(), "Siempre");
            EXPECT_EQ(grid->BUFFERVALOR(2, 4).asString(), "Debe");
            rows->COMANDO(accept ? ui::Cmd::Accept : ui::Cmd::Cancel);
        });
        EXPECT_EQ(automaticLinesGrid()(platform::WindowHandle{}, "E", lines), accept);
        std::vector<AutomaticLine> expected = before;
        if (accept) {
            expected[1].IVA = false;
            expected[1].CAMBIOAS = "1";
            expected[2].DH = "D";
            expected[2].VTO = due;
        }
        for (std::size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(lines[i].DH, expected[i].DH);
            EXPECT_EQ(lines[i].CAMBIOAS, expected[i].CAMBIOAS);
            EXPECT_EQ(lines[i].IVA, expected[i].IVA);
            EXPECT_EQ(lines[i].VTO, expected[i].VTO);
            EXPECT_DOUBLE_EQ(lines[i].IMPORTE, expected[i].IMPORTE);
            EXPECT_EQ(lines[i].CUENTA, expected[i].CUENTA);
        }
    }
}

// Without a customer only the customer field takes input and the accept
// button is off; the customer found enables the dialog and adds the
// several-VAT tool (no advances tool without an advances account). A
// dialog for delivery notes hides the customer group and offers neither
// tool.
// The default button of both quick dialogs' payment part says what it
// keeps.
TEST_F(IssuedInvoiceWindow, BothQuickDialogsExplainTheirPaymentDefaults) {
    VNEMITIDASC issued(nullptr);
    VNRECIBIDASP received(nullptr);
    for (QuickInvoiceDialog* quick :
         {static_cast<QuickInvoiceDialog*>(&issued), static_cast<QuickInvoiceDialog*>(&received)})
        EXPECT_EQ(platform::fromQString(quick->control<QPushButton>("PORDEFECTO")->toolTip()),
                  runtime::w1252("Se guarda esta configuración para el cliente actual"))
            << quick->objectName().toStdString();
}

// The quick dialog's small buttons ("c" of the search, "+" of the payment
// forms) and the editor's ("P" of the numbering) say what they do.
TEST_F(IssuedInvoiceWindow, TheLetterButtonsSayWhatTheyDo) {
    const test::ShortButtonHelpInstalled help;
    VNEMITIDASC quick(nullptr);
    quick.SETUP(133, std::nullopt, std::nullopt, "EmitidasNueva");
    quick.SETUP2(ymd(2025, 3, 15), 0, 0, false);
    EXPECT_EQ(test::silentShortButtons(quick), std::vector<std::string>{});
    auto* search = quick.control<QPushButton>("CONFIGBUSQUEDA");
    EXPECT_EQ(platform::fromQString(search->toolTip()), runtime::w1252("Configura la búsqueda"));
    // Its picture shows alone and fits the narrow button whole.
    ASSERT_FALSE(search->icon().isNull());
    EXPECT_EQ(search->text(), QString());
    EXPECT_LE(search->iconSize().width(), search->width() - 4);
    EXPECT_LE(search->iconSize().height(), search->height() - 4);
    VEEMITIDAS dialog(nullptr);
    dialog.editor().NUEVA_(quickData());
    dialog.SETUP(data::kEmitidas);
    EXPECT_EQ(test::silentShortButtons(dialog), std::vector<std::string>{});
}

// A company whose tax is not called IVA sees its own label on the box of
// the VAT lines of both books' data pages; the others see "IVA".
TEST_F(IssuedInvoiceWindow, TheVatBoxTakesTheCompanysTaxLabel) {
    settings::RPARAMETROS& company = settings::companySettings();
    const bool savedNoIva = company.NOIVA;
    const std::string savedLabel = company.ETIIVA;
    for (const bool own : {false, true}) {
        company.NOIVA = own;
        company.ETIIVA = own ? "IGIC" : "IVA";
        const QString title = own ? QStringLiteral("IGIC") : QStringLiteral("IVA");
        VEEMITIDAS issued(nullptr);
        EXPECT_EQ(issued.datos().control<QGroupBox>("GIVA")->title(), title);
        VERECIBIDAS received(nullptr);
        EXPECT_EQ(received.datos().control<QGroupBox>("GIVA")->title(), title) << "received";
    }
    company.NOIVA = savedNoIva;
    company.ETIIVA = savedLabel;
}

// Enter in a field of the data page moves to the next field and saves
// nothing; in the notes it breaks the line, and leaving them gives Enter
// back its move.
TEST_F(IssuedInvoiceWindow, EnterMovesThroughTheDataPageAndBreaksLinesInTheNotes) {
    VEEMITIDAS dialog(nullptr);
    dialog.editor().NUEVA_(quickData());
    dialog.SETUP(data::kEmitidas);
    ASSERT_TRUE(showActive(dialog));
    TE_DATOS& page = dialog.datos();
    expectEnterMovesTo(page.ODCFECHA, page.ODCTOTAL);
    EXPECT_TRUE(dialog.isVisible());
    expectEnterMovesTo(page.ODCTOTAL, page.ODCREGFECHA);
    EXPECT_EQ(dialog.editor().NRECNO, 0u) << "nothing saved";

    page.ODCNOTAS->setFocus();
    typeTwoNoteLines(page.ODCNOTAS);
    EXPECT_EQ(page.NOTAS(), "uno\r\ndos");
    expectEnterMovesTo(page.ODCFECHA, page.ODCTOTAL);
    EXPECT_TRUE(dialog.isVisible());
}

// The buttons that open a chooser over the data page leave
// the page disabled while it is open and enabled again afterwards, also
// when it is closed without a choice.
TEST_F(IssuedInvoiceWindow, ThePageIsDisabledWhileItsButtonsDialogsAreOpen) {
    VEEMITIDAS dialog(nullptr);
    dialog.editor().NUEVA_(quickData());
    dialog.SETUP(data::kEmitidas);
    dialog.show();
    TE_DATOS& page = dialog.datos();
    for (const char* button : {"IVAMAS", "BUSCAROPERACION"}) {
        SCOPED_TRACE(button);
        std::optional<bool> enabledMeanwhile;
        test::whenModalShows([&](QWidget* shown) {
            enabledMeanwhile = page.isEnabled();
            QTest::keyClick(shown, Qt::Key_Escape);
        });
        test::clickButton(&page, QString::fromLatin1(button));
        EXPECT_EQ(enabledMeanwhile, std::optional<bool>(false));
        EXPECT_TRUE(page.isEnabled());
    }
}

TEST_F(IssuedInvoiceWindow, TheDataPagesListsAndDeclaredAmount) {
    VEEMITIDAS dialog(nullptr);
    dialog.editor().NUEVA_(quickData());
    dialog.SETUP(data::kEmitidas);
    dialog.show();
    test_windows::expectDataPageListsAndDeclaredAmount(dialog.datos(), dialog.editor());
    EXPECT_TRUE(test::grabToArtifact(&dialog, QStringLiteral("veemitidas_datos_declarado")));
}

TEST_F(IssuedInvoiceWindow, EveryChoiceOnTheDataPageRewritesTheDeclaredAmount) {
    const auto savedMarks = general.MARCAS;
    general.MARCAS = {{"EMI", "B", "REVISADA", 0}};
    VEEMITIDAS dialog(nullptr);
    dialog.editor().NUEVA_(quickData());
    dialog.SETUP(data::kEmitidas);
    dialog.show();
    test_windows::expectEveryChoiceRewritesTheDeclaredAmount(dialog.datos(), dialog.editor());
    general.MARCAS = savedMarks;
}

TEST_F(IssuedInvoiceWindow, TheQuickDialogWaitsForACustomerAndOffersItsTools) {
    VNEMITIDASC quick(nullptr);
    quick.SETUP(133, std::nullopt, std::nullopt, "EmitidasNueva");
    quick.SETUP2(ymd(2025, 3, 15), 0, 0, false);
    ui::JTOOLBAR& tools = *quick.toolbar();
    EXPECT_FALSE(quick.ODCFECHA->isEnabled());
    EXPECT_TRUE(quick.ODCCLIENTE->isEnabled());
    EXPECT_FALSE(tools.commandAction(ui::Cmd::Accept)->isEnabled());
    EXPECT_EQ(tools.commandAction(kVariosIva), nullptr);
    quick.COMANDO(ui::Cmd::Accept);
    EXPECT_FALSE(quick.result().has_value());

    quick.ODCCLIENTE->TEXTVALUE("   ");
    quick.searchTypedParty();
    EXPECT_FALSE(quick.ODCFECHA->isEnabled()) << "a blank text finds nobody";
    quick.ODCCLIENTE->TEXTVALUE("4300001");
    quick.searchTypedParty();
    EXPECT_TRUE(quick.ODCFECHA->isEnabled());
    EXPECT_TRUE(tools.commandAction(ui::Cmd::Accept)->isEnabled());
    EXPECT_EQ(test::labelText(quick.ODCFTCLIENTE), "CLIENTE UNO");
    ASSERT_NE(tools.commandAction(kVariosIva), nullptr);
    EXPECT_EQ(tools.commandAction(kAnticipos), nullptr);
    quick.show();
    EXPECT_TRUE(test::grabToArtifact(&quick, QStringLiteral("vnemitidasc_cliente")));

    VNEMITIDASC fromNotes(nullptr);
    fromNotes.SETUP(133, std::nullopt, std::nullopt, "EmitidasNueva");
    fromNotes.SETUP2(ymd(2025, 3, 15), 1, 242, true);
    EXPECT_EQ(platform::fromQString(fromNotes.windowTitle()), "CLIENTE UNO");
    EXPECT_TRUE(fromNotes.ODCCLIENTE->isHidden());
    EXPECT_TRUE(fromNotes.control("GBCLIENTE")->isHidden());
    // The hidden customer group and payment part are only hidden: the
    // other controls keep their places and the dialog its size, the one it
    // has with the payment part shown.
    EXPECT_EQ(fromNotes.size(), quick.size());
    const auto place = [](const QWidget& dialog, const char* name) {
        const auto* w = dialog.findChild<QWidget*>(QString::fromLatin1(name));
        return w ? w->geometry() : QRect();
    };
    for (const char* name : {"FECHA", "IMPORTE", "VENCIMIENTO", "FT1", "FT2", "FT3"})
        EXPECT_EQ(place(fromNotes, name), place(quick, name)) << name;
    {
        const bool savedPayments = general.FACTNUEPAGOS;
        general.FACTNUEPAGOS = true;
        VNEMITIDASC withPayments(nullptr);
        withPayments.SETUP(133, std::nullopt, std::nullopt, "EmitidasNueva");
        withPayments.SETUP2(ymd(2025, 3, 15), 1, 242, true);
        general.FACTNUEPAGOS = savedPayments;
        EXPECT_FALSE(withPayments.control("GBDP1")->isHidden());
        EXPECT_EQ(fromNotes.size(), withPayments.size());
        EXPECT_EQ(fromNotes.ODCVENCIMIENTO->geometry(), withPayments.ODCVENCIMIENTO->geometry());
    }
    fromNotes.show();
    EXPECT_TRUE(test::grabToArtifact(&fromNotes, QStringLiteral("vnemitidasc_sin_cliente")));
    EXPECT_EQ(fromNotes.toolbar()->commandAction(kVariosIva), nullptr);
    EXPECT_EQ(fromNotes.toolbar()->commandAction(kAnticipos), nullptr);
}

// A text that names no customer says nothing: the cursor stays in the
// customer field, however many ways the field hears of that entry.
TEST_F(IssuedInvoiceWindow, ACustomerNotFoundLeavesTheCursorInItsField) {
    VNEMITIDASC quick(nullptr);
    ASSERT_TRUE(showQuick(quick, 0));
    quick.ODCCLIENTE->setFocus();
    f.ui.clear();
    QTest::keyClicks(quick.ODCCLIENTE, "4");
    QTest::keyClick(quick.ODCCLIENTE, Qt::Key_Return);
    EXPECT_TRUE(f.ui.texts(What::Message).empty())
        << ::testing::PrintToString(f.ui.texts(What::Message));
    EXPECT_EQ(QApplication::focusWidget(), quick.ODCCLIENTE);
    QTest::keyClick(quick.ODCCLIENTE, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), quick.ODCCLIENTE);
    EXPECT_TRUE(f.ui.texts(What::Message).empty());
}

// The quick dialog is filled from the keyboard: with the customer given
// the date takes the focus first, Enter walks the fields and Enter in the
// last one accepts.
TEST_F(IssuedInvoiceWindow, EnterWalksTheQuickDialogAndAcceptsInTheLastField) {
    VNEMITIDASC quick(nullptr);
    ASSERT_TRUE(showQuick(quick, 1));
    EXPECT_EQ(QApplication::focusWidget(), quick.ODCFECHA);
    QTest::keyClick(quick.ODCFECHA, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), quick.ODCIMPORTE);
    QTest::keyClick(quick.ODCIMPORTE, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), quick.ODCVENCIMIENTO);
    quick.ODCVENCIMIENTO->TEXTVALUE("15/04/2025");
    QTest::keyClick(quick.ODCVENCIMIENTO, Qt::Key_Return);
    ASSERT_TRUE(quick.result().has_value());
    EXPECT_EQ(quick.result()->firstDueDate, ymd(2025, 4, 15));
}

// Without a customer only the customer field takes input: the customer is
// typed there, the list and the search set-up wait too. A customer chosen
// from the list the search button opens then hands the focus to the date,
// also once the list has closed and the dialog is active again.
TEST_F(IssuedInvoiceWindow, ACustomerChosenFromTheListMovesTheFocusToTheDate) {
    const parties::PartyListFactories savedLists = parties::partyListFactories();
    parties::installPartyWindows();
    VNEMITIDASC quick(nullptr);
    ASSERT_TRUE(showQuick(quick, 0));
    EXPECT_EQ(QApplication::focusWidget(), quick.ODCCLIENTE);
    for (const char* name : {"BUSCACLIENTE", "CONFIGBUSQUEDA"})
        EXPECT_FALSE(quick.control(name)->isEnabled()) << name;
    EXPECT_FALSE(quick.ODCFECHA->isEnabled());
    EXPECT_FALSE(quick.ODCIMPORTE->isEnabled());
    EXPECT_TRUE(test::grabToArtifact(&quick, QStringLiteral("vnemitidasc_sin_cliente")));
    QTest::keyClicks(quick.ODCCLIENTE, "CLIENTE UNO");
    QTest::keyClick(quick.ODCCLIENTE, Qt::Key_Return);
    ASSERT_TRUE(quick.control("BUSCACLIENTE")->isEnabled());
    quick.ODCCLIENTE->setFocus();
    test::whenModalShows([](QWidget* shown) {
        auto* list = dynamic_cast<ui::JDLV*>(shown);
        ASSERT_NE(list, nullptr);
        QTest::keyClick(list->grid(), Qt::Key_Return);
    });
    QTest::mouseClick(quick.control<QPushButton>("BUSCACLIENTE"), Qt::LeftButton);
    parties::partyListFactories() = savedLists;
    // The window system gives the activation back to the dialog.
    quick.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&quick));
    QTest::qWait(50);
    EXPECT_EQ(platform::fromQString(quick.ODCFTCLIENTE->text()), "CLIENTE UNO");
    EXPECT_EQ(QApplication::focusWidget(), quick.ODCFECHA);
}

// Enter in the customer field runs the search, and the customer chosen
// among its matches hands the focus to the date; leaving the field then
// does not search again.
TEST_F(IssuedInvoiceWindow, EnterInTheCustomerFieldSearchesAndMovesToTheDate) {
    data::FCLIENTES& customers = *f.registry.N<data::FCLIENTES>(data::kClientes);
    EXPECT_TRUE(customers.APPEND());
    customers.NUMERO(2);
    customers.NOMBRE("CLIENTE DOS");
    customers.CUENTA("4300002");
    const parties::PartySearchPopups savedPopups = parties::partySearchPopups();
    std::vector<std::vector<std::string>> offered;
    parties::partySearchPopups().pickList = [&offered](platform::WindowHandle,
                                                       platform::WindowHandle,
                                                       const std::vector<std::string>& lines) {
        offered.push_back(lines);
        return std::optional<int>(1);
    };
    VNEMITIDASC quick(nullptr);
    ASSERT_TRUE(showQuick(quick, 0));
    ASSERT_EQ(QApplication::focusWidget(), quick.ODCCLIENTE);
    QTest::keyClicks(quick.ODCCLIENTE, "CLIENTE");
    QTest::keyClick(quick.ODCCLIENTE, Qt::Key_Return);
    parties::partySearchPopups() = savedPopups;
    ASSERT_EQ(offered.size(), 1u);
    ASSERT_EQ(offered[0].size(), 2u);
    EXPECT_EQ(offered[0][1].substr(0, 11), "CLIENTE UNO");
    EXPECT_EQ(platform::fromQString(quick.ODCFTCLIENTE->text()), "CLIENTE UNO");
    EXPECT_EQ(QApplication::focusWidget(), quick.ODCFECHA);
}

// With FACTNUEAPARTE and no customer given the customers list comes first;
// leaving it without a choice abandons the new invoice before the quick
// dialog shows.
TEST_F(IssuedInvoiceWindow, TheCustomerListFirstAbandonsTheInvoiceWhenLeftWithoutChoice) {
    const bool saved = general.FACTNUEAPARTE;
    const parties::PartyListFactories savedLists = parties::partyListFactories();
    parties::installPartyWindows();
    general.FACTNUEAPARTE = true;
    bool listed = false;
    test::whenModalShows([&listed](QWidget* shown) {
        auto* list = dynamic_cast<ui::JDLV*>(shown);
        ASSERT_NE(list, nullptr) << "the customers list, not the quick dialog";
        listed = true;
        list->logic().COMANDO(ui::Cmd::Cancel);
    });
    EXPECT_EQ(EMI1EDITA(nullptr, 0), 0u);
    EXPECT_TRUE(listed);
    general.FACTNUEAPARTE = saved;
    parties::partyListFactories() = savedLists;
    EXPECT_TRUE(invoices("NUMERO").empty());
}

// The checks in their order: a date, a date inside the posting dates, an
// amount (0 only when confirmed), an immediate collection with its entity
// and due date.
TEST_F(IssuedInvoiceWindow, TheQuickDialogChecksDateAmountAndCollection) {
    const bool savedPayments = general.FACTNUEPAGOS;
    general.FACTNUEPAGOS = true;
    VNEMITIDASC quick(nullptr);
    quick.SETUP(133, std::nullopt, std::nullopt, "EmitidasNueva");
    quick.SETUP2(ymd(2025, 3, 15), 1, 0, false);
    quick.ODCFECHA->TEXTVALUE("");
    quick.COMANDO(ui::Cmd::Accept);
    EXPECT_EQ(f.ui.texts(What::Message),
              (std::vector<std::string>{"Es necesario indicar una fecha para la factura"}));
    quick.ODCFECHA->TEXTVALUE("15/03/2025");
    f.ui.answerNo();
    quick.COMANDO(ui::Cmd::Accept);
    ASSERT_EQ(f.ui.texts(What::Ask).size(), 1u);
    EXPECT_EQ(f.ui.texts(What::Ask)[0], "Falta el importe\r\n\xBF Es correcto ?");
    EXPECT_FALSE(quick.result().has_value());
    quick.ODCIMPORTE->TEXTVALUE("121,00");
    quick.ODCPAGOINMEDIATO->setChecked(true);
    quick.COMANDO(ui::Cmd::Accept);
    EXPECT_EQ(f.ui.texts(What::Message).back(),
              "Para poder indicar un cobro inmediato se ha de indicar la entidad de cobro");
    EXPECT_FALSE(quick.result().has_value());
    quick.ODCPAGOINMEDIATO->setChecked(false);
    quick.COMANDO(ui::Cmd::Accept);
    ASSERT_TRUE(quick.result().has_value());
    EXPECT_EQ(quick.result()->amount, 121);
    general.FACTNUEPAGOS = savedPayments;
}

// The customer's account proposes the payment type, whose rule proposes the
// due date when the empty due-date field is entered; another payment type
// overwrites it. With FACTNUEPAGOS off the payment part is hidden and the
// result carries the account's entity and type, never an immediate
// collection (nor is one checked that cannot be seen).
TEST_F(IssuedInvoiceWindow, TheQuickDialogsPaymentDataComeFromTheCustomersAccount) {
    const bool savedPayments = general.FACTNUEPAGOS;
    auto& services = accounting::dueDateServices();
    const auto savedRule = services.VTOAUTOMATICO2FECHA;
    services.VTOAUTOMATICO2FECHA = [](const std::string& rule, runtime::Date base) {
        return base.addDays(static_cast<int>(runtime::val(rule)));
    };
    data::FTIPOVTOS& terms = *f.registry.N<data::FTIPOVTOS>(data::kTiposVencimiento);
    for (const auto& [number, days] : {std::pair{3, "30"}, std::pair{4, "60"}}) {
        EXPECT_TRUE(terms.APPEND());
        terms.NUMERO(number);
        terms.TEXTO(std::string(days) + " DIAS");
        terms.ESTADO(days);
    }
    data::FCUENTAS& chart = *f.registry.N<data::FCUENTAS>(data::kCuentas);
    for (chart.GOTOP(); !chart.EOF_(); chart.SKIP(1))
        if (runtime::rtrim(chart.CUENTA()) == "4300001") {
            chart.PTIPO(3);
            chart.PDIRECTO(true);  // without an entity
        }
    QFocusEvent focusIn(QEvent::FocusIn);
    for (const bool payments : {true, false}) {
        SCOPED_TRACE(payments ? "with the payment part" : "without it");
        general.FACTNUEPAGOS = payments;
        VNEMITIDASC quick(nullptr);
        quick.SETUP(133, std::nullopt, std::nullopt, "EmitidasNueva");
        quick.SETUP2(ymd(2025, 3, 15), 1, 121, false);
        EXPECT_EQ(quick.control("GBDP1")->isHidden(), !payments);
        QApplication::sendEvent(quick.ODCVENCIMIENTO, &focusIn);
        EXPECT_EQ(quick.ODCVENCIMIENTO->TEXTVALUE(), "14/04/2025");
        if (payments) {
            EXPECT_TRUE(quick.ODCPAGOINMEDIATO->isChecked()) << "the account collects directly";
            quick.ODCPAGOINMEDIATO->setChecked(false);
            quick.ODCFORMASPAGO->setCurrentIndex(
                quick.ODCFORMASPAGO->findData(QStringLiteral("4")));
            quick.RECALCULAVTO();
            EXPECT_EQ(quick.ODCVENCIMIENTO->TEXTVALUE(), "14/05/2025");
            EXPECT_TRUE(test::grabToArtifact(&quick, QStringLiteral("vnemitidasc_cobro")));
        }
        quick.COMANDO(ui::Cmd::Accept);
        ASSERT_TRUE(quick.result().has_value());
        const NewIssuedInvoice& data = *quick.result();
        EXPECT_EQ(data.paymentType, payments ? 4 : 3);
        EXPECT_FALSE(data.immediateCollection);
        EXPECT_EQ(data.firstDueDate, payments ? ymd(2025, 5, 14) : ymd(2025, 4, 14));
    }
    services.VTOAUTOMATICO2FECHA = savedRule;
    general.FACTNUEPAGOS = savedPayments;
}

// The due date is proposed only when its empty field is entered: the rule's
// date counted from the invoice date. Nothing shows before, leaving another
// field proposes nothing, a date shown stays, and a due date never entered
// is handed on empty, with a rule or without.
TEST_F(IssuedInvoiceWindow, TheDueDateIsProposedOnlyWhenItsEmptyFieldIsEntered) {
    auto& services = accounting::dueDateServices();
    const auto savedRule = services.VTOAUTOMATICO2FECHA;
    services.VTOAUTOMATICO2FECHA = [](const std::string& rule, runtime::Date base) {
        return base.addDays(static_cast<int>(runtime::val(rule)));
    };
    std::string& companyRule = settings::companySettings().VTOAUTOMATICO;
    const std::string savedCompanyRule = companyRule;
    QFocusEvent focusIn(QEvent::FocusIn);
    for (const char* rule : {"30", ""}) {
        SCOPED_TRACE(*rule ? "with a rule" : "without one");
        companyRule = rule;
        VNEMITIDASC quick(nullptr);
        quick.SETUP(133, std::nullopt, std::nullopt, "EmitidasNueva");
        quick.SETUP2(ymd(2025, 3, 15), 1, 121, true);
        EXPECT_TRUE(ui::textDate(quick.ODCVENCIMIENTO->TEXTVALUE()).empty()) << "before any focus";
        quick.ODCFECHA->TEXTVALUE("20/03/2025");
        emit quick.ODCFECHA->editingFinished();
        EXPECT_TRUE(ui::textDate(quick.ODCVENCIMIENTO->TEXTVALUE()).empty())
            << "on leaving the date";
        quick.COMANDO(ui::Cmd::Accept);
        ASSERT_TRUE(quick.result().has_value());
        EXPECT_TRUE(quick.result()->firstDueDate.empty());
    }
    companyRule = "30";
    VNEMITIDASC quick(nullptr);
    quick.SETUP(133, std::nullopt, std::nullopt, "EmitidasNueva");
    quick.SETUP2(ymd(2025, 3, 15), 1, 121, true);
    QApplication::sendEvent(quick.ODCVENCIMIENTO, &focusIn);
    EXPECT_EQ(quick.ODCVENCIMIENTO->TEXTVALUE(), "14/04/2025");
    quick.ODCFECHA->TEXTVALUE("20/03/2025");
    QApplication::sendEvent(quick.ODCVENCIMIENTO, &focusIn);
    EXPECT_EQ(quick.ODCVENCIMIENTO->TEXTVALUE(), "14/04/2025") << "a date shown stays";
    quick.COMANDO(ui::Cmd::Accept);
    EXPECT_EQ(quick.result().value_or(NewIssuedInvoice{}).firstDueDate, ymd(2025, 4, 14));
    companyRule = savedCompanyRule;
    services.VTOAUTOMATICO2FECHA = savedRule;
}

// A customer without VAT type in a company without a default output type:
// the user is told and the VAT types list opens; leaving it closes the
// quick dialog without a result.
TEST_F(IssuedInvoiceWindow, WithoutAnyVatTypeTheQuickDialogEndsEmpty) {
    // Without a default the first type of the kind is taken: the company
    // has no output type at all.
    data::FIVA& types = *f.registry.N<data::FIVA>(data::kTiposIva);
    for (types.GOTOP(); !types.EOF_(); types.SKIP(1)) types.TIPO("S");
    data::FCLIENTES& customers = *f.registry.N<data::FCLIENTES>(data::kClientes);
    customers.GOTO(1);
    customers.IVA(0);
    bool listed = false;
    test::whenModalShows([&listed](QWidget* shown) {
        auto* list = dynamic_cast<ui::JDLV*>(shown);
        ASSERT_NE(list, nullptr);
        listed = true;
        list->logic().COMANDO(ui::Cmd::Cancel);
    });
    VNEMITIDASC quick(nullptr);
    quick.SETUP(133, std::nullopt, std::nullopt, "EmitidasNueva");
    quick.SETUP2(ymd(2025, 3, 15), 1, 121, false);
    ASSERT_EQ(f.ui.texts(What::Message).size(), 1u);
    EXPECT_NE(f.ui.texts(What::Message)[0].find("Es necesario dar de alta los tipos de"),
              std::string::npos);
    EXPECT_TRUE(listed);
    EXPECT_FALSE(quick.result().has_value());
    quick.COMANDO(ui::Cmd::Accept);
    EXPECT_FALSE(quick.result().has_value()) << "the dialog has ended";
}

// A customer with an advances account gets the advances tool; asking to
// compensate and choosing none leaves the mode at no advance; choosing
// both compensates what their entries credited to the advances account;
// an advance invoice is accepted at once; another customer found drops
// the advances chosen for the first.
TEST_F(IssuedInvoiceWindow, TheQuickDialogsAdvances) {
    f.addAccount("4380001", "ANTICIPOS CLIENTE UNO");
    data::FCLIENTES& customers = *f.registry.N<data::FCLIENTES>(data::kClientes);
    customers.GOTO(1);
    customers.ANTICIPO("4380001");
    {
        VNEMITIDASC quick(nullptr);
        quick.SETUP(133, std::nullopt, std::nullopt, "EmitidasNueva");
        quick.SETUP2(ymd(2025, 2, 1), 1, 0, false);
        EXPECT_NE(quick.toolbar()->commandAction(kAnticipos), nullptr)
            << "an advances account, no advance yet";
    }
    for (const double amount : {121.0, 242.0}) {
        NewIssuedInvoice data = quickData();
        data.amount = amount;
        data.advanceMode = 2;
        VEEMITIDAS editor(nullptr);
        editor.editor().NUEVA_(data);
        ASSERT_NE(editor.editor().ACEPTAR(), 0u);
    }
    VNEMITIDASC quick(nullptr);
    quick.SETUP(133, std::nullopt, std::nullopt, "EmitidasNueva");
    quick.SETUP2(ymd(2025, 3, 20), 1, 500, false);
    test::whenModalShows([](QWidget* list) { QTest::keyClick(list, Qt::Key_Escape); });
    quick.MENUANTICIPOS(3);
    EXPECT_EQ(quick.advanceMode(), 1);
    test::whenModalShows([](QWidget* list) {
        test::clickButton(list, QStringLiteral("MARCARTODOS"));
        test::clickButton(list, QStringLiteral("ACEPTAR"));
    });
    quick.MENUANTICIPOS(3);
    EXPECT_EQ(quick.advanceMode(), 3);
    quick.COMANDO(ui::Cmd::Accept);
    ASSERT_TRUE(quick.result().has_value());
    const AdjustmentLine& line = quick.result()->compensation;
    EXPECT_EQ(quick.result()->advanceMode, 3);
    EXPECT_EQ(line.account, "4380001");
    EXPECT_DOUBLE_EQ(line.amount, 300) << "the bases of 121 and 242 at 21 %";
    EXPECT_EQ(line.counterpart, "I");

    // Another customer found: the advances chosen were the first one's.
    data::FCLIENTES& more = *f.registry.N<data::FCLIENTES>(data::kClientes);
    EXPECT_TRUE(more.APPEND());
    more.NUMERO(2);
    more.NOMBRE("CLIENTE DOS");
    more.CUENTA("4300002");
    more.OPERACION(1);
    more.IVA(1);
    f.addAccount("4300002", "CLIENTE DOS");
    VNEMITIDASC changed(nullptr);
    changed.SETUP(133, std::nullopt, std::nullopt, "EmitidasNueva");
    changed.SETUP2(ymd(2025, 3, 20), 0, 500, false);
    changed.ODCCLIENTE->TEXTVALUE("4300001");
    changed.searchTypedParty();
    test::whenModalShows([](QWidget* list) {
        test::clickButton(list, QStringLiteral("MARCARTODOS"));
        test::clickButton(list, QStringLiteral("ACEPTAR"));
    });
    changed.MENUANTICIPOS(3);
    ASSERT_EQ(changed.advanceMode(), 3);
    changed.ODCCLIENTE->TEXTVALUE("4300002");
    changed.searchTypedParty();
    EXPECT_EQ(changed.advanceMode(), 1);
    changed.COMANDO(ui::Cmd::Accept);
    ASSERT_TRUE(changed.result().has_value());
    EXPECT_EQ(changed.result()->customer, 2);
    EXPECT_EQ(changed.result()->advanceMode, 1);

    VNEMITIDASC advance(nullptr);
    advance.SETUP(133, std::nullopt, std::nullopt, "EmitidasNueva");
    advance.SETUP2(ymd(2025, 3, 20), 1, 50, false);
    advance.MENUANTICIPOS(2);
    QTest::qWait(0);
    QCoreApplication::processEvents();
    ASSERT_TRUE(advance.result().has_value()) << "accepted once the menu's command ended";
    EXPECT_EQ(advance.result()->advanceMode, 2);
}

// The "Actividades" page comes from analytic accounting's factory, last of
// the tabs, only with SIANALITICA on: it is set up for the invoice and
// written under its number with the rest; without the factory (this build)
// there is no such page.
TEST_F(IssuedInvoiceWindow, TheActivitiesPageComesFromAnalyticAccounting) {
    struct Calls {
        std::vector<std::string> setUp;
        std::vector<double> written;
    };
    class FakeActivities : public accounting::VANALITICA {
    public:
        FakeActivities(QWidget* owner, Calls& calls) : VANALITICA(owner), calls_(calls) {}
        void SETUP(const std::string& kind, double number) override {
            calls_.setUp.push_back(kind + std::to_string(int(number)));
        }
        // The invoice's entry as the editor holds it: its total on the
        // customer's account in part 1, no second part.
        bool GRABA(double number) override {
            calls_.written.push_back(number);
            double debit = 0;
            for (const accounting::EntryLine& line : CONTABILIDAD(1))
                debit += line.importe > 0 ? line.importe : 0;
            calls_.written.push_back(debit);
            double second = 0;
            for (const accounting::EntryLine& line : CONTABILIDAD(2))
                second += std::abs(line.importe);
            calls_.written.push_back(second);
            return true;
        }
        void ACTIVAGRID() override {}

    private:
        Calls& calls_;
    };
    const bool saved = general.SIANALITICA;
    general.SIANALITICA = true;
    {
        VEEMITIDAS without(nullptr);
        EXPECT_EQ(without.findChild<QWidget*>(QStringLiteral("VANALITICA")), nullptr);
    }
    Calls calls;
    accounting::analyticPageFactory() = [&calls](QWidget* owner) {
        return new FakeActivities(owner, calls);
    };
    VEEMITIDAS dialog(nullptr);
    QTabWidget& tabs = *dialog.findChild<QTabWidget*>();
    EXPECT_EQ(platform::fromQString(tabs.tabText(tabs.count() - 1)), "Actividades");
    dialog.editor().NUEVA_(quickData());
    EXPECT_EQ(calls.setUp, (std::vector<std::string>{"E0"}));
    ASSERT_NE(dialog.editor().ACEPTAR(), 0u);
    ASSERT_EQ(calls.written.size(), 3u);
    EXPECT_EQ(calls.written[0], 1);
    EXPECT_GT(calls.written[1], 0) << "the entry's debit";
    EXPECT_EQ(calls.written[2], 0) << "no second part";
    accounting::analyticPageFactory() = nullptr;
    general.SIANALITICA = false;
    VEEMITIDAS off(nullptr);
    EXPECT_EQ(off.findChild<QWidget*>(QStringLiteral("VANALITICA")), nullptr)
        << "analytic accounting off";
    general.SIANALITICA = saved;
}

// The adjustment line dialog refuses, in order, a missing account, one the
// chart lacks and a zero amount, each with its message; a negative amount
// typed becomes a credit without its minus.
TEST_F(IssuedInvoiceWindow, TheAdjustmentLineDialogChecksItsLine) {
    VEEMITIDAS editor(nullptr);
    editor.editor().NUEVA_(quickData());
    const APUNTESER& lines = editor.editor().OAPUNTES();
    const struct {
        const char* account;
        const char* amount;
        const char* message;
    } cases[] = {
        {"", "5,00", "Es necesario indicar una cuenta"},
        {"6299999", "5,00", "No existe la cuenta indicada"},
        {"6290000", "0,00", "Es necesario indicar un importe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        VAPUNTESER line(nullptr, lines, AdjustmentLine{}, false);
        line.SETUP(142, std::nullopt, std::nullopt, "AjustesEdita");
        line.ODCCUENTA->TEXTVALUE(c.account);
        line.ODCIMPORTE->TEXTVALUE(c.amount);
        line.COMANDO(ui::Cmd::Accept);
        EXPECT_FALSE(line.result().has_value());
        ASSERT_FALSE(f.ui.texts(What::Message).empty());
        EXPECT_EQ(f.ui.texts(What::Message).back(), c.message);
    }
    VAPUNTESER line(nullptr, lines, AdjustmentLine{}, false);
    line.SETUP(142, std::nullopt, std::nullopt, "AjustesEdita");
    line.ODCCUENTA->TEXTVALUE("6290000");
    line.ODCIMPORTE->TEXTVALUE("-5,00");
    emit line.ODCIMPORTE->editingFinished();
    EXPECT_TRUE(line.ODCHABER->isChecked());
    EXPECT_EQ(line.ODCIMPORTE->VALUE().asNumber(), 5);
    line.COMANDO(ui::Cmd::Accept);
    ASSERT_TRUE(line.result().has_value());
    EXPECT_DOUBLE_EQ(line.result()->amount, -5);
}

// The line dialog's fields and captions stand where its layout puts them,
// in dialog units from the "Cuenta :" caption (the toolbar above them
// moves them all alike).
TEST_F(IssuedInvoiceWindow, TheAdjustmentLineDialogsControlsStandInPlace) {
    VEEMITIDAS editor(nullptr);
    editor.editor().NUEVA_(quickData());
    VAPUNTESER line(nullptr, editor.editor().OAPUNTES(), AdjustmentLine{}, false);
    line.SETUP(142, std::nullopt, std::nullopt, "AjustesEdita");
    const auto at = [&line](const char* name) {
        const QWidget* w = line.findChild<QWidget*>(QString::fromLatin1(name));
        return w ? w->pos() : QPoint(-1000, -1000);
    };
    const QPoint origin = line.units().toPixels(4, 11, 1, 1).topLeft();
    const struct {
        const char* control;
        int x, y;
    } cases[] = {{"CUENTA", 76, 11},    {"IMPORTE", 52, 48},        {"FIXEDTEXT4", 183, 41},
                 {"FIXEDTEXT3", 4, 52}, {"TEXTOCUENTA", 147, 11},   {"DEBE", 124, 41},
                 {"HABER", 124, 60},    {"CONTRAPARTIDA", 260, 41}, {"IVA", 204, 75}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        EXPECT_EQ(at(c.control) - at("FIXEDTEXT2"),
                  line.units().toPixels(c.x, c.y, 1, 1).topLeft() - origin);
    }
}

// A line without an amount opens on the side its counterpart takes: a
// credit against the income account, a debit against the customer's; the
// amount is where typing starts.
TEST_F(IssuedInvoiceWindow, TheAdjustmentLineDialogOpensOnItsSide) {
    VEEMITIDAS editor(nullptr);
    editor.editor().NUEVA_(quickData());
    const APUNTESER& lines = editor.editor().OAPUNTES();
    const struct {
        const char* counterpart;
        double amount;
        bool credit;
    } cases[] = {{"I", 0, true}, {"C", 0, false}, {"I", 12, false}, {"C", -12, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.counterpart) + " " + std::to_string(c.amount));
        AdjustmentLine proposed;
        proposed.counterpart = c.counterpart;
        proposed.amount = c.amount;
        VAPUNTESER line(nullptr, lines, proposed, false);
        line.SETUP(142, std::nullopt, std::nullopt, "AjustesEdita");
        line.show();
        EXPECT_EQ(line.ODCHABER->isChecked(), c.credit);
        EXPECT_EQ(line.ODCDEBE->isChecked(), !c.credit);
        EXPECT_EQ(line.focusWidget(), line.ODCIMPORTE);
        EXPECT_EQ(line.ODCIMPORTE->selectedText(), line.ODCIMPORTE->text());
        line.close();
    }
}

// The line dialog's account: a prefix opens the accounts list from it and
// the chosen account brings its title and moves on to the amount; a typed
// code shows its title only when it is whole and known.
TEST_F(IssuedInvoiceWindow, TheAdjustmentLineDialogFindsItsAccount) {
    VEEMITIDAS editor(nullptr);
    editor.editor().NUEVA_(quickData());
    VAPUNTESER line(nullptr, editor.editor().OAPUNTES(), AdjustmentLine{}, false);
    line.SETUP(142, std::nullopt, std::nullopt, "AjustesEdita");
    auto* title = line.findChild<QLabel*>(QStringLiteral("TEXTOCUENTA"));
    ASSERT_NE(title, nullptr);
    line.ODCCUENTA->TEXTVALUE("629");
    line.ODCIMPORTE->TEXTVALUE("5,00");
    test::whenModalShows([](QWidget* shown) {
        auto* list = dynamic_cast<ui::JDLV*>(shown);
        ASSERT_NE(list, nullptr);
        QTest::keyClick(list->grid(), Qt::Key_Return);
    });
    line.BUSCARCUENTA();
    EXPECT_EQ(line.ODCCUENTA->TEXTVALUE(), "6290000");
    EXPECT_EQ(test::labelText(title), "OTROS SERVICIOS");
    EXPECT_EQ(line.focusWidget(), line.ODCIMPORTE);
    EXPECT_EQ(line.ODCIMPORTE->selectedText(), line.ODCIMPORTE->text());

    const struct {
        const char* typed;
        const char* title;
    } cases[] = {
        {"7000000", "VENTAS"},   {"700", ""},  // a prefix names no account yet
        {"6299999", ""},                       // whole but not in the chart
        {"43.1", "CLIENTE UNO"}, {"62.9", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        line.ODCIMPORTE->setFocus();
        line.ODCCUENTA->TEXTVALUE(c.typed);
        line.PONCUENTA();
        EXPECT_EQ(test::labelText(title), c.title);
        EXPECT_EQ(line.focusWidget() == line.ODCCUENTA, std::string(c.title).empty());
    }
    // Leaving the field by Enter looks the title up.
    line.ODCCUENTA->setFocus();
    line.ODCCUENTA->TEXTVALUE("6290000");
    QTest::keyClick(line.ODCCUENTA, Qt::Key_Return);
    EXPECT_EQ(test::labelText(title), "OTROS SERVICIOS");
    EXPECT_TRUE(test::grabToArtifact(&line, QStringLiteral("vapunteser")));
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

// Amounts as a person types them: the quick dialog's amount takes the
// thousands sign, the keypad's point and no sign at all alike; a VAT line
// opens showing its amounts with their decimals, and accepting it unchanged
// asks nothing.
TEST_F(IssuedInvoiceWindow, AmountsAreTypedAndShownAsWritten) {
    for (const char* typed : {"1.760,00", "1760,00", "1760"}) {
        SCOPED_TRACE(typed);
        VNEMITIDASC quick(nullptr);
        ASSERT_TRUE(showQuick(quick, 1));
        quick.ODCIMPORTE->setFocus(Qt::TabFocusReason);  // selects the whole amount
        QTest::keyClicks(quick.ODCIMPORTE, QString::fromLatin1(typed));
        EXPECT_EQ(runtime::alltrim(platform::fromQString(quick.ODCIMPORTE->text())), "1.760,00");
        quick.COMANDO(ui::Cmd::Accept);
        ASSERT_TRUE(quick.result().has_value());
        EXPECT_EQ(quick.result()->amount, 1760);
    }
    {
        VNEMITIDASC quick(nullptr);
        ASSERT_TRUE(showQuick(quick, 1));
        quick.ODCIMPORTE->setFocus(Qt::TabFocusReason);
        for (QChar c : QStringLiteral("12.5"))
            QTest::keyClick(quick.ODCIMPORTE, c.toLatin1(),
                            c == '.' ? Qt::KeypadModifier : Qt::NoModifier);
        EXPECT_EQ(quick.ODCIMPORTE->VALUE().asNumber(), 12.5);
    }

    VatLineInput line;
    line.type = 1;
    line.rate = 21;
    line.account = "4770000";
    line.description = "General";
    line.base = 1454.55;
    line.vat = 305.46;
    VERIVA dialog(nullptr, "R", line);
    dialog.SETUP(141, std::nullopt, std::nullopt, "IvaEdita");
    dialog.show();
    // The base is where typing starts, its text selected.
    EXPECT_EQ(dialog.focusWidget(), dialog.ODCBASE);
    EXPECT_EQ(dialog.ODCBASE->selectedText(), dialog.ODCBASE->text());
    EXPECT_EQ(runtime::alltrim(platform::fromQString(dialog.ODCBASE->text())), "1.454,55");
    EXPECT_EQ(runtime::alltrim(platform::fromQString(dialog.ODCIVA_TOTAL->text())), "305,46");
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("IVA"))->text().toStdString(), "21,00%");
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("RE"))->text().toStdString(), "0,00%");
    EXPECT_TRUE(test::grabToArtifact(&dialog, QStringLiteral("veriva_decimales")));
    // Without a base the line is refused and the base is where to mend it.
    dialog.ODCIVA_TOTAL->setFocus();
    dialog.ODCBASE->TEXTVALUE("0");
    dialog.COMANDO(ui::Cmd::Accept);
    EXPECT_EQ(f.ui.texts(What::Message), std::vector<std::string>{"Falta la base imponible"});
    EXPECT_EQ(dialog.focusWidget(), dialog.ODCBASE);
    EXPECT_FALSE(dialog.result().has_value());
    dialog.ODCBASE->VALUE__(1454.55);
    dialog.COMANDO(ui::Cmd::Accept);
    EXPECT_TRUE(f.ui.texts(What::Ask).empty());
    ASSERT_TRUE(dialog.result().has_value());
    EXPECT_NEAR(VatLineInput::fromRow("R", *dialog.result()).base, 1454.55, 1e-9);
    EXPECT_NEAR(VatLineInput::fromRow("R", *dialog.result()).vat, 305.46, 1e-9);
}

// "Aceptar" on a stored invoice whose last page is refused (told) takes the
// whole save back and keeps the dialog open on what was typed; once the page
// can be written, "Aceptar" writes the entry once, over its old rows and
// balanced, with the values typed before the refusal, those of the "+ Datos"
// page written ahead of the refused one included, and the references: the
// stored one kept, the new one added once.
TEST_F(IssuedInvoiceWindow, ARefusedPageTakesTheSaveBackAndTheNextAcceptWritesTheEntryOnce) {
    test::RefusingActivities activities;
    struct InformationOn {
        bool before = settings::programSettings().SIIAEMITIDAS;
        InformationOn() { settings::programSettings().SIIAEMITIDAS = true; }
        ~InformationOn() { settings::programSettings().SIIAEMITIDAS = before; }
    } information;
    const auto informationRows = [this] {
        data::JSERVER* t = f.registry.N<data::JSERVER>(data::kDatosInformacion);
        EXPECT_TRUE(t->COMMIT());
        std::vector<std::string> live;
        for (const std::string& row : test::dbfreadFields(t->FILESPEC(), "TIPO,NUMERO,CLAVE,TEXTO"))
            if (row.find_first_not_of("|0") != std::string::npos) live.push_back(row);
        return live;
    };
    std::uint32_t record = 0;
    {
        VEEMITIDAS first(nullptr);
        first.editor().NUEVA_(quickData());
        first.editor().OREFERENCIAS().PONNUEVAS({2});
        record = first.editor().ACEPTAR();
    }
    ASSERT_NE(record, 0u);
    ASSERT_EQ(test::storedReferenceRows(f.registry), std::vector<std::string>{"E|1|2"});
    const auto entryRows = [this] { return f.documentEntryRows("E", 1); };
    const std::vector<std::string> entry = entryRows();
    ASSERT_EQ(entry.size(), 4u);  // customer, sales, VAT and the head row

    VEEMITIDAS dialog(nullptr);
    dialog.editor().DBF2VARIABLES_(record);
    dialog.SETUP(data::kEmitidas);
    dialog.show();
    dialog.setRegistrationNumberText("17");
    ASSERT_NE(dialog.infoAdicional(), nullptr);
    VEINFOADICIONAL& page = *dialog.infoAdicional();
    page.GRIDPONVALOR(runtime::Symbol("DLV"), 1, runtime::Symbol("ETIQUETA"),
                      runtime::Value("Obra"));
    page.GRIDPONVALOR(runtime::Symbol("DLV"), 1, runtime::Symbol("DATO"),
                      runtime::Value("OBRA NORTE"));
    dialog.editor().OREFERENCIAS().PONNUEVAS({2, 3});
    activities.refuse = true;
    dialog.COMANDO(ui::Cmd::Accept);
    EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
    EXPECT_EQ(f.ui.texts(What::Message),
              (std::vector<std::string>{test::RefusingActivities::kRefused,
                                        "No se ha podido grabar la factura."}));
    EXPECT_EQ(invoices("REGISTRO"), std::vector<std::string>{"0"});
    EXPECT_EQ(entryRows(), entry) << "the entry as it was";
    EXPECT_TRUE(informationRows().empty());
    EXPECT_EQ(dialog.registrationNumberText(), "17");
    EXPECT_EQ(page.value(1), "OBRA NORTE");
    EXPECT_EQ(test::storedReferenceRows(f.registry), std::vector<std::string>{"E|1|2"});
    EXPECT_EQ(dialog.editor().OREFERENCIAS().ANUEVAS(), (std::vector<int>{2, 3}))
        << "the references as typed";

    activities.refuse = false;
    dialog.COMANDO(ui::Cmd::Accept);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(activities.writes, 3);
    EXPECT_EQ(invoices("REGISTRO"), std::vector<std::string>{"17"});
    EXPECT_EQ(entryRows(), entry) << "one entry, over its old rows";
    EXPECT_EQ(informationRows(), std::vector<std::string>{"E|1|A|OBRA NORTE"});
    EXPECT_EQ(test::storedReferenceRows(f.registry), (std::vector<std::string>{"E|1|2", "E|1|3"}));
}

// A new invoice refused at its last page, or failing there, and accepted
// again is stored once, with its entry and its due date once each: the due
// date written by the save taken back is written again, not looked for where
// the take back removed it.
TEST_F(IssuedInvoiceWindow, ANewInvoiceRefusedAtItsLastPageIsStoredOnceWhenAcceptedAgain) {
    test::RefusingActivities activities;
    VEEMITIDAS dialog(nullptr);
    dialog.editor().NUEVA_(quickData());
    dialog.SETUP(data::kEmitidas, runtime::Array{});
    dialog.show();
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "failing" : "refused");
        activities.refuse = !fails;
        activities.fail = fails;
        if (fails)
            EXPECT_ANY_THROW(dialog.COMANDO(ui::Cmd::Accept));
        else
            dialog.COMANDO(ui::Cmd::Accept);
        EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
        EXPECT_TRUE(invoices("NUMERO").empty());
        EXPECT_TRUE(f.documentEntryRows("E", 1).empty());
    }

    activities.refuse = false;
    activities.fail = false;
    dialog.COMANDO(ui::Cmd::Accept);
    EXPECT_FALSE(dialog.isVisible());
    // The invoice's own key may pass over the one the save taken back had
    // used; the number the user sees stays the one proposed.
    const std::vector<std::string> stored = invoices("NUMERO,CNUMERO,TOTAL");
    ASSERT_EQ(stored.size(), 1u);
    const double number = std::stod(stored[0].substr(0, stored[0].find('|')));
    EXPECT_EQ(stored[0].substr(stored[0].find('|')), "|1|121");
    EXPECT_EQ(f.documentEntryRows("E", number).size(), 4u);
    data::FVENCIMIENTOS& dueDates = *f.registry.N<data::FVENCIMIENTOS>(data::kVencimientos);
    EXPECT_TRUE(dueDates.COMMIT());
    std::vector<std::string> live;
    for (const std::string& row :
         test::dbfreadFields(dueDates.FILESPEC(), "TIPO,TPNUMERO,FECHA,IMPORTE"))
        if (row.find_first_not_of("|0") != std::string::npos) live.push_back(row);
    EXPECT_EQ(live, std::vector<std::string>{"E|" + stored[0].substr(0, stored[0].find('|')) +
                                             "|2025-04-15|121"});
}

}  // namespace
}  // namespace vyr::invoicing
