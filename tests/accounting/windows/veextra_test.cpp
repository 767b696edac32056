/*
 * Drives the editor of extra movements and its line dialog as a user would, then checks the stored
 * extra, its lines, its journal entry, its references and its due dates. DBF2VARIABLES_ loads the
 * editor, with 0 and a concrete template for a new extra or with the number of a stored record,
 * and SETUP and show follow where the test needs the window. Lines are added on the data page,
 * which opens the line dialog modally, so the handler that fills that dialog is set before the
 * call that opens it. COMANDO accepts or cancels. Program settings, due-date services and the
 * next-extra dialogs are shared between tests, so whatever a test changes there is put back.
 */
#include "accounting/windows/veextra.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "accounting/due_date_services.h"
#include "accounting/extra_line_order.h"
#include "accounting/windows/extra_print_protocol.h"
#include "accounting/windows/slecuenta.h"
#include "accounting/windows/tx_datos.h"
#include "accounting/windows/vanalitica.h"
#include "accounting/windows/vcontabilidad.h"
#include "accounting/windows/vexapuntes.h"
#include "data/fexapuntes.h"
#include "data/fextras.h"
#include "data/table_numbers.h"
#include "extra_line_entry.h"
#include "journal_fixture.h"
#include "platform/system_text.h"
#include "recording_activities.h"
#include "reference_rows.h"
#include "refusing_activities.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "support/windows/artifacts.h"
#include "support/windows/label_text.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "support/windows/record_vouchers_fake.h"
#include "ui/desformatea.h"
#include "ui/windows/jdlv.h"
#include "ui/windows/jgride.h"
#include "ui/windows/jlistview.h"
#include "ui/windows/keldorsle.h"
#include "ui/windows/vordenar.h"

namespace vyr::accounting {
namespace {

using test::ymd;
using What = test::ScriptedUserInterface::What;

using test::concreteTemplate;
using test::lineEntry;

// Gives the tests a journal with a customer, a sales and a tax account, all with seven digits, and
// helpers for the two things they do most: showing a new extra and answering the line dialog.
class ExtraEditorWindow : public ::testing::Test {
protected:
    ExtraEditorWindow() {
        test::ensureQtApplication();
        f.addAccount("4300001", "CLIENTE UNO");
        f.addAccount("7000000", "VENTAS");
        f.addAccount("4770000", "IVA REPERCUTIDO");
        // Extras are numbered by number and year, so the first one of 2024 reads 1/2024, as
        // PrintVariables expects.
        settings::companySettings().PLNUMEXT = {
            {"0", runtime::w1252("Básica"), runtime::w1252("{EXTRA}/{AÑO}"), "S"}};
    }
    // The flag lives in the program's settings and outlasts the fixture. Restoring it here also
    // covers a test that an ASSERT ended early.
    ~ExtraEditorWindow() override { general.PREGENTSUCESIVAS = savedAsk_; }

    data::FEXTRAS& extras() { return *f.registry.N<data::FEXTRAS>(data::kExtras); }

    // Shows `dialog` on a new extra "ALQUILER" of 20/05/2024 from a template
    // of two lines of 50,00, customer against sales.
    static void showNewRent(VEEXTRA& dialog) {
        // The lines balance, 50 debit against 50 credit, so the extra can be accepted as it
        // stands.
        PLCONCRETA start =
            concreteTemplate(ymd(2024, 5, 20), "ALQUILER",
                             {lineEntry("4300001", "D", 50), lineEntry("7000000", "H", 50)});
        dialog.DBF2VARIABLES_(0, &start);
        dialog.SETUP(7);
        dialog.show();
    }

    // Fills the line dialog that opens next and accepts it.
    static void typeLine(const std::string& account, const std::string& text, double amount,
                         std::function<void(VEXAPUNTES&)> check = {}) {
        // The handler runs after this function has returned, so it captures the account, text,
        // amount and check by copy; references to the parameters would no longer be valid.
        test::whenModalShows([=](QWidget* w) {
            auto* dialog = dynamic_cast<VEXAPUNTES*>(w);
            ASSERT_NE(dialog, nullptr);
            // The check comes before the fields are filled, so it sees the amount and side that
            // the dialog proposes. The side is never set here: the line keeps the proposed one.
            if (check) check(*dialog);
            dialog->ODCCUENTA->KELDORSLE::TEXTVALUE(account);
            dialog->ODCAYUDA->TEXTVALUE(text);
            dialog->ODCIMPORTE->VALUE__(runtime::Value(amount));
            dialog->COMANDO(ui::Cmd::Accept);
        });
    }

    test::JournalFixture f;
    settings::RPARGEN& general = settings::programSettings();

private:
    // Read while the fixture is built, before a test body can change the flag.
    bool savedAsk_ = settings::programSettings().PREGENTSUCESIVAS;
};

// The line dialog's due dates count from the extra's date as typed.
TEST_F(ExtraEditorWindow, TheLineDialogsDueDatesCountFromTheExtrasDate) {
    std::vector<runtime::Date> given;
    // The replaced service notes the document date it is handed and returns false, so no due date
    // is edited. It holds a reference to the local vector, and so must not stay installed after
    // the test.
    dueDateServices().EDITAVENCIMIENTO = [&given](platform::WindowHandle, DueDate&, bool,
                                                  runtime::Date documentDate, const std::string&,
                                                  const std::string&) {
        given.push_back(documentDate);
        return false;
    };
    VEEXTRA dialog(nullptr);
    PLCONCRETA start = concreteTemplate(ymd(2024, 5, 20), "COBRO FACTURA", {});
    dialog.DBF2VARIABLES_(0, &start);
    dialog.SETUP(7, std::nullopt, std::nullopt, "ExtrasEdita");
    dialog.show();
    TX_DATOS& page = dialog.datos();
    // The extra was loaded with 20/05/2024. Typing another date without saving tells the two
    // apart: the line dialog must be given the 31st.
    page.ODCFECHA->TEXTVALUE("31/05/2024");
    test::whenModalShows([](QWidget* w) {
        auto* line = dynamic_cast<VEXAPUNTES*>(w);
        ASSERT_NE(line, nullptr);
        // Asking for a new due date calls the replaced service; the line itself is then cancelled,
        // as it plays no part in the check.
        line->VTOMAS();
        line->COMANDO(ui::Cmd::Cancel);
    });
    page.APUNTEMAS();
    // Puts the services back to their defaults before the vector they refer to goes away.
    dueDateServices() = {};
    EXPECT_EQ(given, std::vector<runtime::Date>{ymd(2024, 5, 31)});
}

// A new extra typed on its data page through the line dialog is saved and
// posted; the second line opens with the amount that balances the first.
TEST_F(ExtraEditorWindow, NewExtraTypedAndSaved) {
    // With the flag on, the editor asks after the save whether to go on, which the queued answer
    // below depends on.
    general.PREGENTSUCESIVAS = true;
    test::FakeRecordVouchers vouchers;
    VEEXTRA dialog(nullptr);
    dialog.setWindowTitle(QStringLiteral("Nuevo movimiento extra"));
    PLCONCRETA start = concreteTemplate(ymd(2024, 5, 20), "COBRO FACTURA", {});
    dialog.DBF2VARIABLES_(0, &start);
    dialog.SETUP(7, std::nullopt, std::nullopt, "ExtrasEdita");
    dialog.show();
    TX_DATOS& page = dialog.datos();
    EXPECT_EQ(dialog.description(), "COBRO FACTURA");
    EXPECT_EQ(ui::textDate(dialog.CADFECHA()), ymd(2024, 5, 20));
    EXPECT_EQ(page.ODCTIPO->count(), 6);
    EXPECT_EQ(platform::fromQString(page.ODCTIPO->currentText()), "Normal");
    // "Justificantes" opens the vouchers of the new extra (table 7).
    dialog.COMANDO(1500);
    EXPECT_EQ(vouchers.menus, std::vector<QWidget*>{&dialog});
    EXPECT_EQ(vouchers.tables.back(), data::kExtras);

    // The first line has nothing to balance, so the dialog opens with 0 on the debit side.
    typeLine("4300001", "COBRO", 121, [](VEXAPUNTES& d) {
        EXPECT_EQ(d.ODCIMPORTE->VALUE().asNumber(), 0);
        EXPECT_FALSE(d.ODCHABER->isChecked());
    });
    page.APUNTEMAS();
    EXPECT_EQ(vyr::test::labelText(page.ODCSALDO), "Pendiente 121,00 al Haber");
    // The dialog proposes the 121 still pending, on the credit side. Typing 100 over it leaves 121
    // - 100 = 21 for the next line.
    typeLine("7000000", "VENTA", 100, [](VEXAPUNTES& d) {
        EXPECT_EQ(d.ODCIMPORTE->VALUE().asNumber(), 121);
        EXPECT_TRUE(d.ODCHABER->isChecked());
        EXPECT_TRUE(test::grabToArtifact(&d, QStringLiteral("vexapuntes_nuevo")));
    });
    page.APUNTEMAS();
    // Only the account, text and amount are typed; the line lands on the credit side because that
    // is what the dialog proposes, and 100 + 21 then equals the debit of 121.
    typeLine("4770000", "IVA", 21);
    page.APUNTEMAS();
    EXPECT_EQ(vyr::test::labelText(page.ODCSALDO), "Cuadrado");
    ASSERT_EQ(page.ODCLV->rowCount(), 3);
    EXPECT_EQ(page.ODCLV->value(2, 4).asString(), "100,00");
    EXPECT_EQ(page.ODCLV->value(1, 3).asString(), "121,00");
    // The print name already carries the number 1 and the year before the extra has been saved.
    EXPECT_EQ(dialog.printName(), "EXT_1_2024");
    EXPECT_TRUE(test::grabToArtifact(&dialog, QStringLiteral("veextra_datos")));
    dialog.tabs()->setCurrentIndex(1);
    EXPECT_EQ(dialog.contabilidad().entry()->NUMAPUNTES(), 3u);
    EXPECT_TRUE(test::grabToArtifact(&dialog, QStringLiteral("veextra_contabilidad")));

    // A reference given to the new document is written under its number.
    test::addReferenceType(f.registry, "X", 3, "REVISAR");
    ASSERT_NE(dialog.OREFERENCIAS(), nullptr);
    dialog.OREFERENCIAS()->PONNUEVAS({3});
    EXPECT_EQ(platform::fromQString(page.OCCREFERENCIAS->text()), "Ref+");
    // Queued before Accept, because the question is asked inside that call; "no" ends the series,
    // so no dialog for a next extra is needed.
    f.ui.answerNo();  // "¿ Seguimos introduciendo movimientos ?"
    dialog.COMANDO(ui::Cmd::Accept);
    EXPECT_GT(dialog.NUEVORECNO, 0);
    ASSERT_EQ(f.ui.texts(What::Ask).size(), 1u);
    EXPECT_EQ(f.ui.texts(What::Ask)[0],
              "Movimiento extra grabado\r\n\r\n\xBF Seguimos introduciendo movimientos ?");
    // NUEVORECNO is the record that the save wrote, and the extra's own number is then read from
    // that record to find its lines, references and vouchers.
    extras().GOTO(static_cast<std::uint32_t>(dialog.NUEVORECNO));
    EXPECT_EQ(runtime::rtrim(extras().TEXTO()), "COBRO FACTURA");
    EXPECT_EQ(extras().FECHA(), ymd(2024, 5, 20));
    const std::vector<LineaExtra> stored = LEEAPUNTESEXTRA(extras().NUMERO());
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[1].dh, "H");
    EXPECT_EQ(stored[1].importe, 100);
    // Rows marked as deleted remain readable in the journal, so they are left out of the count.
    int rows = 0;
    for (const test::JournalRow& row : f.readJournal()) rows += row.deleted ? 0 : 1;
    EXPECT_EQ(rows, 4);  // three lines and the head row
    EXPECT_EQ(LEEROTULOREF("X", extras().NUMERO()), "REVISAR");
    // Its vouchers are written under its number with it.
    EXPECT_EQ(vouchers.saves, std::vector<double>{extras().NUMERO()});
}

// The date-and-template dialog of the next new extra: answers the dates it
// was proposed, a later date without a template, or a cancel.
class NextExtraDialogs : public NewExtraDialogs {
public:
    std::optional<Eleccion> chooseDateAndTemplate(platform::WindowHandle,
                                                  runtime::Date fecha) override {
        // The date is noted before the cancel check, so a cancelled call is recorded too.
        proposed.push_back(fecha);
        if (cancel) return std::nullopt;
        // The later date differs from the one proposed, so the test can see that the editor took
        // the answer; without a template the next extra starts with no lines.
        return Eleccion{ymd(2024, 6, 1), std::nullopt};
    }
    // Not needed for an answer without a template, but the interface requires it; an empty result
    // stands for a cancel.
    std::optional<std::vector<LineaConcreta>> askAmounts(
        platform::WindowHandle, const std::string&, const std::vector<LineaPlantilla>&) override {
        return std::nullopt;
    }
    std::vector<runtime::Date> proposed;
    bool cancel = false;
};

// After a new extra the editor goes on with the next one from the template
// dialog, proposed the date shown, and closes when it is cancelled; an
// existing extra always closes.
TEST_F(ExtraEditorWindow, GoesOnAfterANewExtraOnly) {
    // With the flag off the editor goes straight to the dialog for the next extra without asking
    // first.
    general.PREGENTSUCESIVAS = false;
    NextExtraDialogs next;
    // The object is local, so the former dialogs are kept and installed again before it goes out
    // of scope.
    NewExtraDialogs* previous = installNewExtraDialogs(&next);
    VEEXTRA dialog(nullptr);
    PLCONCRETA start = concreteTemplate(
        ymd(2024, 5, 20), "PRIMERO", {lineEntry("4300001", "D", 1), lineEntry("7000000", "H", 1)});
    dialog.DBF2VARIABLES_(0, &start);
    dialog.SETUP(7);
    dialog.show();
    dialog.COMANDO(ui::Cmd::Accept);
    ASSERT_EQ(next.proposed.size(), 1u);
    EXPECT_EQ(next.proposed[0], ymd(2024, 5, 20));
    EXPECT_TRUE(dialog.isVisible());
    // The same window now holds the next extra: the answered date, an empty description and no
    // lines, while a single record has been stored.
    EXPECT_EQ(ui::textDate(dialog.CADFECHA()), ymd(2024, 6, 1));
    EXPECT_EQ(dialog.description(), "");
    EXPECT_EQ(dialog.datos().ODCLV->rowCount(), 0);
    EXPECT_EQ(extras().RECCOUNT(), 1u);
    // The second extra is saved with a description and no lines at all, so an empty line list does
    // not stop the save.
    dialog.datos().ODCTEXTO->TEXTVALUE("SEGUNDO");
    // The cancel concerns the extra after this one: the second is still stored, giving two
    // records, and then the window closes.
    next.cancel = true;
    dialog.COMANDO(ui::Cmd::Accept);
    EXPECT_EQ(extras().RECCOUNT(), 2u);
    EXPECT_FALSE(dialog.isVisible());
    installNewExtraDialogs(previous);

    // The flag is turned on so that the empty list of questions proves something: even then, a
    // stored extra is saved without asking.
    general.PREGENTSUCESIVAS = true;
    VEEXTRA existing(nullptr);
    existing.DBF2VARIABLES_(1);
    existing.SETUP(7);
    existing.datos().ODCTEXTO->TEXTVALUE("PRIMERO CAMBIADO");
    // Forgets the texts told so far, so the check below sees what this Accept alone produces.
    f.ui.clear();
    existing.COMANDO(ui::Cmd::Accept);
    EXPECT_TRUE(f.ui.texts(What::Ask).empty());
    EXPECT_FALSE(existing.isVisible());
    extras().GOTO(1);
    EXPECT_EQ(runtime::rtrim(extras().TEXTO()), "PRIMERO CAMBIADO");
}

// An account chosen from the chart takes with it the line's due dates owed
// on its former account; one owed on an account of its own stays there.
TEST_F(ExtraEditorWindow, TheAccountChosenFromTheChartTakesTheLinesDueDates) {
    f.addAccount("4300002", "CLIENTE DOS");
    LineaExtra line;
    line.cuenta = "4300001";
    line.texto = "COBRO";
    line.importe = 100;
    // Makes 4300001 the line's account for its due dates. The 60 is owed on it, while the 40 is
    // owed on 4770000.
    line.vencimientos.PONCUENTADEVENGODEFECTO("4300001");
    line.vencimientos.CREANUEVO(60, ymd(2024, 6, 1), "4300001", false, 0, 0);
    line.vencimientos.CREANUEVO(40, ymd(2024, 7, 1), "4770000", false, 0, 0);
    VEXAPUNTES d(nullptr);
    d.ARRAY2VARIABLES_(line);
    d.SETUP(118);
    // The list opens at the code typed in the field, so Return alone takes 4300002.
    d.ODCCUENTA->KELDORSLE::TEXTVALUE("4300002");
    test::whenModalShows([](QWidget* shown) {
        auto* list = dynamic_cast<ui::JDLV*>(shown);
        ASSERT_NE(list, nullptr);
        QTest::keyClick(list->grid(), Qt::Key_Return);
    });
    d.BUSCARCUENTA();
    EXPECT_EQ(d.dueDates().cuentaDevengo(), "4300002");
    ASSERT_EQ(d.dueDates().vencimientos().size(), 2u);
    // A due date owed on the line's account has an empty CUENTA, and thus follows the line to
    // 4300002; the other keeps the account of its own.
    EXPECT_EQ(runtime::rtrim(d.dueDates().vencimientos()[0].CUENTA), "");
    EXPECT_EQ(runtime::rtrim(d.dueDates().vencimientos()[1].CUENTA), "4770000");
    // The sum counts what is owed on the line's account: 60, not the 100 of both due dates.
    EXPECT_EQ(d.dueDates().SUMA(), 60);
}

// The line dialog's checks, the side of a negative amount and the due-date
// warning; cancelling keeps the line's own due dates.
TEST_F(ExtraEditorWindow, LineDialog) {
    struct Case {
        const char* account;
        const char* text;
        double amount;
        const char* message;
    };
    // Each case breaks a single rule and fills the other fields properly, so the message can come
    // from that rule alone.
    const std::vector<Case> refused{
        {"4300001", "", 10, "Es necesario poner la descripci\xF3n del apunte"},
        {"", "X", 10, "Es necesario poner una cuenta para contabilidad"},
        {"4309999", "X", 10, "No existe la cuenta indicada"},
        {"4300001", "X", 0, "Es necesario poner un importe"},
    };
    for (const Case& c : refused) {
        VEXAPUNTES d(nullptr);
        d.ENBLANCO_(0);
        d.SETUP(118);
        d.ODCCUENTA->KELDORSLE::TEXTVALUE(c.account);
        d.ODCAYUDA->TEXTVALUE(c.text);
        d.ODCIMPORTE->VALUE__(runtime::Value(c.amount));
        // Cleared just before Accept, so that exactly one message belongs to the refusal.
        f.ui.clear();
        d.COMANDO(ui::Cmd::Accept);
        EXPECT_FALSE(d.result()) << c.message;
        ASSERT_EQ(f.ui.texts(What::Message).size(), 1u) << c.message;
        EXPECT_EQ(f.ui.texts(What::Message)[0], c.message);
    }
    VEXAPUNTES negative(nullptr);
    // A line opened with -50 shows 50 on the debit side: the sign picks the side and the field
    // holds the amount without it.
    negative.ENBLANCO_(-50);
    EXPECT_FALSE(negative.ODCHABER->isChecked());
    EXPECT_EQ(negative.ODCIMPORTE->VALUE().asNumber(), 50);
    negative.SETUP(118);
    negative.ODCCUENTA->KELDORSLE::TEXTVALUE("4300001");
    negative.ODCAYUDA->TEXTVALUE("DEVOLUCION");
    // A negative amount typed on the debit side turns into the same amount on the credit side, so
    // the result is 50 with H and is never stored as -50.
    negative.ODCIMPORTE->VALUE__(runtime::Value(-50.0));
    negative.COMANDO(ui::Cmd::Accept);
    ASSERT_TRUE(negative.result());
    EXPECT_EQ(negative.result()->dh, "H");
    EXPECT_EQ(negative.result()->importe, 50);

    // The line amounts to 100 but its due dates add up to 60, so the warning that they differ must
    // be visible.
    LineaExtra owned = lineEntry("4300001", "D", 100);
    owned.numero = 7;
    owned.vencimientos = CLVTOS("X", 7);
    owned.vencimientos.CREANUEVO(60, ymd(2024, 6, 30));
    VEXAPUNTES edit(nullptr);
    edit.ARRAY2VARIABLES_(owned);
    edit.SETUP(118);
    edit.show();
    EXPECT_TRUE(edit.ODCNOCOINCIDEN->isVisibleTo(&edit));
    EXPECT_EQ(vyr::test::labelText(edit.ODCTEXTOCUENTA), "CLIENTE UNO");
    EXPECT_TRUE(test::grabToArtifact(&edit, QStringLiteral("vexapuntes_vencimientos")));
    // The amount is set from code, so the comparison is then run by calling MIRAVENCIMIENTOS; 60
    // against 60 hides the warning.
    edit.ODCIMPORTE->VALUE__(runtime::Value(60.0));
    edit.MIRAVENCIMIENTOS();
    EXPECT_FALSE(edit.ODCNOCOINCIDEN->isVisibleTo(&edit));
    // VTOMENOS acts on the selected due date, so row 1 is selected first.
    edit.ODCLV->SELECCIONA(1);
    edit.VTOMENOS();
    EXPECT_EQ(edit.dueDates().NUMVENCIMIENTOS(), 0);
    edit.COMANDO(ui::Cmd::Cancel);
    EXPECT_FALSE(edit.result());
    // The dialog removed the due date from its own copy; after the cancel the caller's line still
    // has it.
    EXPECT_EQ(owned.vencimientos.NUMVENCIMIENTOS(), 1);
}

// The account of a line from the chart or typed: the text follows the
// account's title while it is empty or still that title, a typed text stays.
TEST_F(ExtraEditorWindow, LineAccountAndItsText) {
    // The list opens at the partial code typed in the field, so Return takes the first account
    // that matches it.
    auto chooseOnList = [] {
        test::whenModalShows([](QWidget* shown) {
            auto* list = dynamic_cast<ui::JDLV*>(shown);
            ASSERT_NE(list, nullptr);
            QTest::keyClick(list->grid(), Qt::Key_Return);
        });
    };
    VEXAPUNTES d(nullptr);
    d.ENBLANCO_(0);
    d.SETUP(118);
    d.ODCCUENTA->KELDORSLE::TEXTVALUE(std::string("430"));
    // Reports a changed account directly, without the list. The text was empty, so it takes the
    // title, and the due dates follow to the same account.
    d.CUENTACAMBIADA("CUENTA", "4300001");
    EXPECT_EQ(vyr::test::labelText(d.ODCTEXTOCUENTA), "CLIENTE UNO");
    // Compares the 11 characters of the title and ignores whatever follows them in the field.
    EXPECT_EQ(d.ODCAYUDA->TEXTVALUE().substr(0, 11), "CLIENTE UNO");
    EXPECT_EQ(d.dueDates().cuentaDevengo(), "4300001");
    // The text is still the title of the former account, so the new choice replaces it with
    // VENTAS.
    d.ODCCUENTA->KELDORSLE::TEXTVALUE(std::string("700"));
    chooseOnList();
    d.BUSCARCUENTABASE();
    EXPECT_EQ(d.ODCCUENTA->TEXTVALUE(), "7000000");
    EXPECT_EQ(std::string(runtime::rtrim(d.ODCAYUDA->TEXTVALUE())), "VENTAS");
    EXPECT_EQ(d.dueDates().cuentaDevengo(), "7000000");
    // This text is no account's title, so the next choice changes the account but must leave the
    // text alone.
    d.ODCAYUDA->TEXTVALUE("COBRO EN MANO");
    d.ODCCUENTA->KELDORSLE::TEXTVALUE(std::string("477"));
    chooseOnList();
    d.BUSCARCUENTABASE();
    EXPECT_EQ(d.ODCCUENTA->TEXTVALUE(), "4770000");
    EXPECT_EQ(std::string(runtime::rtrim(d.ODCAYUDA->TEXTVALUE())), "COBRO EN MANO");
    // For an account that does not exist the title is cleared, so the former one is not left
    // beside the wrong code.
    d.CUENTACAMBIADA("CUENTA", "4309999");
    EXPECT_EQ(vyr::test::labelText(d.ODCTEXTOCUENTA), "");
}

// The print protocol answers from what the editor shows.
TEST_F(ExtraEditorWindow, PrintVariables) {
    VEEXTRA dialog(nullptr);
    PLCONCRETA start = concreteTemplate(
        ymd(2024, 5, 20), "IMPRESO",
        {lineEntry("4300001", "D", 25, "UNO"), lineEntry("7000000", "H", 25, "DOS"),
         lineEntry("4770000", "H", 0, "TRES")});
    // The window is neither set up nor shown here: the print protocol works from what loading puts
    // in the editor.
    dialog.DBF2VARIABLES_(0, &start);
    dialog.datos().setNotes("PRIMERA LINEA");
    ExtraPrintProtocol& p = dialog.printProtocol();
    const std::vector<printing::CLAPUFORM> fields = p.FMINITRABAJO(1);
    ASSERT_EQ(fields.size(), 7u);
    EXPECT_EQ(fields[0].SCAMPO.name(), "TEXTO");
    EXPECT_EQ(fields[6].SCAMPO.name(), "VENCIMIENTOS");
    EXPECT_EQ(p.FMNUMAPUNTES(), 3);
    const std::vector<printing::SheetColumn> columns{{runtime::Symbol("TEXTO"), ""},
                                                     {runtime::Symbol("IMPORTE"), ""},
                                                     {runtime::Symbol("DEBE"), ""},
                                                     {runtime::Symbol("HABER"), ""},
                                                     {runtime::Symbol("TCUENTA"), ""}};
    // A debit line of 25 prints as a positive amount and in the debit column, with the credit
    // column blank.
    EXPECT_EQ(p.FMAPUNTE(columns, 1),
              (std::vector<std::string>{"UNO", "25,00", "25,00", "", "CLIENTE UNO"}));
    // A credit line prints IMPORTE with a minus sign, but its own column without one.
    EXPECT_EQ(p.FMAPUNTE(columns, 2),
              (std::vector<std::string>{"DOS", "-25,00", "", "25,00", "VENTAS"}));
    EXPECT_EQ(p.FMAPUNTE(columns, 3)[0], "TRES");
    // Asking beyond the last of the three lines gives a blank for each column instead of failing.
    EXPECT_EQ(p.FMAPUNTE(columns, 4), (std::vector<std::string>{"", "", "", "", ""}));
    // A column marked "S" moves on to the next line.
    p.FMINITRABAJO(1);
    // Row 5 is beyond the three lines, yet the answer starts with UNO: FMINITRABAJO has set the
    // position back to the first line, and the call goes on from there. The column marked S steps
    // to DOS before it is read.
    EXPECT_EQ(p.FMAPUNTE({{runtime::Symbol("TEXTO"), ""}, {runtime::Symbol("TEXTO"), "S"}}, 5),
              (std::vector<std::string>{"UNO", "DOS"}));
    struct Case {
        const char* name;
        std::string value;
    };
    // Names are matched in either case, as fecha and numero show. NOTA_0 and NOTA_1 both give the
    // first line of the notes, a line past the end is blank, and a name that cannot be answered
    // prints as 18 plus signs.
    for (const Case& c : std::vector<Case>{{"fecha", dialog.CADFECHA()},
                                           {"TEXTO", "IMPRESO"},
                                           {"TASIENTO", "Normal"},
                                           {"numero", "1/2024"},
                                           {"TOTALDEBE", "25,00"},
                                           {"TOTALHABER", "25,00"},
                                           {"NOTA_0", "PRIMERA LINEA"},
                                           {"NOTA_1", "PRIMERA LINEA"},
                                           {"NOTA_2", ""},
                                           {"IA_A", std::string(18, '+')},
                                           {"OTRA", std::string(18, '+')}}) {
        EXPECT_EQ(p.FMVARIABLE(c.name), c.value) << c.name;
    }
    // Changes the editor's lines after the first answers to show that totals are worked out again
    // on request; a debit total of zero prints as blank, not as 0,00.
    dialog.editor().NUELISTAPUNTES = {lineEntry("7000000", "H", 25)};
    EXPECT_EQ(p.FMVARIABLE("TOTALDEBE"), "");
}

// The keys and buttons of the data page over the line list.
TEST_F(ExtraEditorWindow, LineListKeysAndOrder) {
    VEEXTRA dialog(nullptr);
    PLCONCRETA start =
        concreteTemplate(ymd(2024, 5, 20), "ORDEN",
                         {lineEntry("7000000", "H", 1, "H1"), lineEntry("4300001", "D", 1, "D1"),
                          lineEntry("4770000", "H", 1, "H2")});
    dialog.DBF2VARIABLES_(0, &start);
    dialog.SETUP(7);
    dialog.show();
    TX_DATOS& page = dialog.datos();
    // Reads the lines from the editor's own list, not from the grid, so the checks show that the
    // buttons and keys change the data itself.
    auto texts = [&] {
        std::string out;
        for (const LineaExtra& l : dialog.editor().NUELISTAPUNTES) out += l.texto + " ";
        return out;
    };
    // With no line selected the button must do nothing, instead of taking the first or last line.
    page.APUNTEMENOS();  // nothing selected
    EXPECT_EQ(texts(), "H1 D1 H2 ");
    // "Modo libre": the last line moved to the top in the reordering dialog.
    test::whenModalShows([](QWidget* w) {
        auto* order = dynamic_cast<ui::VORDENAR*>(w);
        ASSERT_NE(order, nullptr);
        EXPECT_EQ(platform::fromQString(order->windowTitle()), "Reordenaci\xF3n de ORDEN");
        // Drops the selection the dialog starts with, so that the third line alone goes to the
        // top.
        order->LV().control()->clearSelection();
        order->LV().SELECCIONA(3);
        order->PRIMERO();
        order->COMANDO(ui::Cmd::Accept);
    });
    page.ORDENAR();
    EXPECT_EQ(texts(), "H2 H1 D1 ");
    // Puts debit lines first and keeps the order within each side: from H2 H1 D1 comes D1 H2 H1.
    page.DEBEHABER();
    EXPECT_EQ(texts(), "D1 H2 H1 ");
    page.ODCLV->control()->clearSelection();
    page.ODCLV->SELECCIONA(3);
    page.APUNTEARRIBA();
    EXPECT_EQ(texts(), "D1 H1 H2 ");
    EXPECT_EQ(page.selectedLine(), 2);
    QTreeWidget* list = page.ODCLV->control();
    QKeyEvent minus(QEvent::KeyPress, Qt::Key_Minus, Qt::NoModifier, QStringLiteral("-"));
    // sendEvent delivers the key before it returns, so the list can be checked at once; the
    // selected H1 is the line removed.
    QApplication::sendEvent(list, &minus);
    EXPECT_EQ(texts(), "D1 H2 ");
    // Set before the key is sent, because the plus key opens the line dialog at once. The new line
    // goes to the end of the list.
    typeLine("4770000", "NUEVA", 3);
    QKeyEvent plus(QEvent::KeyPress, Qt::Key_Plus, Qt::KeypadModifier, QStringLiteral("+"));
    QApplication::sendEvent(list, &plus);
    EXPECT_EQ(texts(), "D1 H2 NUEVA ");
    // Clearing the whole list asks first, so the answer has to be waiting.
    f.ui.answerYes();
    page.BORRARTODOS();
    EXPECT_EQ(texts(), "");
    EXPECT_EQ(page.ODCLV->rowCount(), 0);
    // Enter moves on from the description, and breaks lines in the notes.
    page.ODCTEXTO->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(page.ODCTEXTO, &enter);
    EXPECT_FALSE(page.ODCTEXTO->hasFocus());
}

}  // namespace
}  // namespace vyr::accounting

namespace vyr::accounting {
namespace {

// "Actividades" comes last while analytic accounting is on: it is given the
// extra's lines, reads the extra's allocation when the extra is shown and
// writes it under the extra's number with the save.
TEST_F(ExtraEditorWindow, TheActivitiesPageLoadsAndSavesWithTheExtra) {
    // Put in place before an editor is built, so that it records what the editors do with the
    // activities page.
    test::RecordingActivities activities;
    general.PREGENTSUCESIVAS = false;
    // Has to be on before the window is built, since the page is already among the tabs before
    // anything is loaded.
    general.SIANALITICA = true;
    {
        VEEXTRA dialog(nullptr);
        EXPECT_EQ(platform::fromQString(dialog.tabs()->tabText(dialog.tabs()->count() - 1)),
                  "Actividades");
        showNewRent(dialog);
        dialog.COMANDO(ui::Cmd::Accept);
        VEEXTRA existing(nullptr);
        // Loading is enough: the stored extra's allocation is asked for here, without SETUP or
        // show.
        existing.DBF2VARIABLES_(1);
    }
    // Turned off by the test itself, because the fixture restores another flag; both windows are
    // already gone by then.
    general.SIANALITICA = false;
    // The new extra is set up under number 0 and saved under 1, the number it got with the save.
    // Debit lines are handed over as positive and credit lines as negative, here 50 and -50.
    EXPECT_EQ(activities.calls,
              (std::vector<std::string>{"setup X 0", "save 1 4300001   50 7000000  -50 and 0",
                                        "setup X 1"}));
}

// "Aceptar" on a stored extra whose last page is refused (told) takes the
// whole save back and keeps the dialog open on what was typed; once the page
// can be written, "Aceptar" writes the entry once, over its old rows and
// balanced, and the lines once, with the description and the references
// typed before: the stored reference kept, the new one added once.
TEST_F(ExtraEditorWindow, ARefusedPageTakesTheSaveBackAndTheNextAcceptWritesTheEntryOnce) {
    test::RefusingActivities activities;
    general.PREGENTSUCESIVAS = false;
    {
        VEEXTRA first(nullptr);
        showNewRent(first);
        ASSERT_NE(first.OREFERENCIAS(), nullptr);
        // Gives the extra a stored reference, so that later saves can show whether it is kept,
        // lost or written twice.
        first.OREFERENCIAS()->PONNUEVAS({2});
        first.COMANDO(ui::Cmd::Accept);
        ASSERT_EQ(first.NUEVORECNO, 1);
    }
    ASSERT_EQ(test::storedReferenceRows(f.registry), std::vector<std::string>{"X|1|2"});
    const auto entryRows = [this] { return f.documentEntryRows("X", 1); };
    // Taken before the refused save and compared after it and after the accepted one; the lines
    // are not edited, so the rows must be equal both times.
    const std::vector<std::string> entry = entryRows();
    ASSERT_EQ(entry.size(), 3u);  // two lines and the head row

    VEEXTRA dialog(nullptr);
    dialog.DBF2VARIABLES_(1);
    dialog.SETUP(7);
    dialog.show();
    dialog.setDescription("ALQUILER DE MAYO");
    ASSERT_NE(dialog.OREFERENCIAS(), nullptr);
    // Reference 2 is already stored and 3 is new, so a save that simply added both would leave 2
    // there twice.
    dialog.OREFERENCIAS()->PONNUEVAS({2, 3});
    // Set once the first extra has been stored, so the refusal falls on the save of the changed
    // extra.
    activities.refuse = true;
    dialog.COMANDO(ui::Cmd::Accept);
    EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
    EXPECT_EQ(f.ui.texts(What::Message),
              std::vector<std::string>{test::RefusingActivities::kRefused});
    // The record is read again to see what is stored: the old description, although the window
    // still shows the new one.
    extras().GOTO(1);
    EXPECT_EQ(runtime::rtrim(extras().TEXTO()), "ALQUILER");
    EXPECT_EQ(entryRows(), entry) << "the entry as it was";
    EXPECT_EQ(test::storedReferenceRows(f.registry), std::vector<std::string>{"X|1|2"});
    EXPECT_EQ(dialog.description(), "ALQUILER DE MAYO");
    EXPECT_EQ(dialog.OREFERENCIAS()->ANUEVAS(), (std::vector<int>{2, 3}))
        << "the references as typed";

    // The second Accept comes from the same window, without loading it again, so it depends on the
    // refused save having left the typed values intact.
    activities.refuse = false;
    dialog.COMANDO(ui::Cmd::Accept);
    EXPECT_FALSE(dialog.isVisible());
    extras().GOTO(1);
    EXPECT_EQ(runtime::rtrim(extras().TEXTO()), "ALQUILER DE MAYO");
    EXPECT_EQ(entryRows(), entry) << "one entry, over its old rows";
    // Two lines, not four: the refused attempt left none behind and the accepted one replaced the
    // stored ones.
    EXPECT_EQ(LEEAPUNTESEXTRA(1).size(), 2u);
    EXPECT_EQ(test::storedReferenceRows(f.registry), (std::vector<std::string>{"X|1|2", "X|1|3"}));
}

}  // namespace
}  // namespace vyr::accounting
