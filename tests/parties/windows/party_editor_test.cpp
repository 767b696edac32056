#include "parties/windows/party_editor.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include "accounting/account_code.h"
#include "accounting/references.h"
#include "accounting/windows/slecuenta.h"
#include "accounting_company.h"
#include "data/fadjuntos.h"
#include "data/ffacturas.h"
#include "data/foperaciones.h"
#include "data/fterceros.h"
#include "data/ftipovtos.h"
#include "data/table_numbers.h"
#include "parties/clrecibos.h"
#include "parties/party_tables.h"
#include "parties/windows/control_helpers.h"
#include "parties/windows/party_pages.h"
#include "parties/windows/party_window_services.h"
#include "parties/windows/party_windows.h"
#include "parties/windows/vcontactos.h"
#include "platform/system_text.h"
#include "reference_pop_up.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "support/windows/artifacts.h"
#include "support/windows/clipped_text.h"
#include "support/windows/label_text.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "support/windows/record_vouchers_fake.h"
#include "support/windows/short_buttons_check.h"
#include "ui/windows/jddw.h"
#include "ui/windows/jgride.h"
#include "ui/windows/keldorsle.h"

namespace vyr::parties {
namespace {

using What = test::ScriptedUserInterface::What;

std::string trimmed(std::string_view s) { return std::string(runtime::alltrim(s)); }
class PartyEditor : public ::testing::Test {
protected:
    void SetUp() override {
        test::ensureQtApplication();
        labels_ = settings::programSettings().DECLTERCEROS;
        settings::programSettings().DECLTERCEROS = {"No declarable", "Declaraci\xF3n normal", "",
                                                    "Otra"};
        auto& types = *company.registry.N<data::FOPERACIONES>(data::kTiposOperacion);
        for (auto [kind, number, name, account, byDefault] :
             {std::tuple{"C", 1.0, "CLIENTES NACIONALES", "430", true},
              std::tuple{"C", 2.0, "CLIENTES UE", "433", false},
              std::tuple{"E", 1.0, "VENTAS", "7000000", false},
              std::tuple{"E", 2.0, "SERVICIOS", "7050000", true},
              std::tuple{"P", 1.0, "PROVEEDORES", "400", true}}) {
            ASSERT_TRUE(types.APPEND());
            types.TIPO(kind);
            types.NUMERO(number);
            types.TEXTO(name);
            types.CUENTA(account);
            types.PORDEFECTO(byDefault);
        }
    }

    void TearDown() override { settings::programSettings().DECLTERCEROS = labels_; }

    data::FCLIENTES& customers() { return *company.registry.N<data::FCLIENTES>(data::kClientes); }
    data::FPROVEEDORES& suppliers() {
        return *company.registry.N<data::FPROVEEDORES>(data::kProveedores);
    }

    std::uint32_t addCustomer(const std::string& account, const std::string& name,
                              const std::string& nif = {}) {
        data::FCLIENTES& t = customers();
        appendParty(t, account);
        t.NOMBRE(name);
        t.NIF(nif);
        return t.RECNO();
    }

    // The operation type record the list passes for a new party of type 1.
    static runtime::Array customerType() {
        return {runtime::Value(1),
                runtime::Value("C"),
                runtime::Value(1),
                runtime::Value("CLIENTES NACIONALES"),
                runtime::Value("430         "),
                runtime::Value(true),
                runtime::Value(0)};
    }

    static void accept(VEPARTES& editor) { editor.COMANDO(ui::Cmd::Accept); }

    // Opens the customer editor on a stored customer, shown and active.
    static bool openCustomer(VECLIENTES& editor, std::uint32_t record) {
        editor.DBF2VARIABLES_(record, {});
        editor.SETUP(2);
        editor.show();
        editor.activateWindow();
        return QTest::qWaitForWindowActive(&editor);
    }

    test::AccountingCompany company{7};
    std::vector<std::string> labels_;
};

// Escape in the name of a customer opened again closes the editor as
// "Cancelar" does: the party editors ask nothing before cancelling, whatever
// the program's cancel question, and neither does Escape; the customer
// stays as it was.
TEST_F(PartyEditor, EscapeInTheNameClosesTheEditorAsCancelDoes) {
    const std::uint32_t record = addCustomer("4300001",
                                             "Muebles Pe\xF1"
                                             "alver");
    bool& asks = settings::programSettings().SIMENSCANCELAR;
    const bool savedAsks = asks;
    for (const bool asking : {false, true}) {
        for (const bool escape : {false, true}) {
            SCOPED_TRACE(testing::Message() << "asking " << asking << " escape " << escape);
            asks = asking;
            company.ui.clear();
            customers().GOTO(record);
            VECLIENTES editor(nullptr);
            ASSERT_TRUE(openCustomer(editor, record));
            ui::KELDORSLE* name = editor.base().NOMBRE;
            name->setFocus();
            name->TEXTVALUE("Otro nombre");
            if (escape)
                QTest::keyClick(name, Qt::Key_Escape);
            else
                editor.COMANDO(ui::Cmd::Cancel);
            EXPECT_FALSE(editor.isVisible());
            EXPECT_TRUE(company.ui.texts(What::AskYesNoCancel).empty());
        }
    }
    asks = savedAsks;
    customers().GOTO(record);
    EXPECT_EQ(trimmed(customers().NOMBRE()),
              "Muebles Pe\xF1"
              "alver");
}

// A new customer of an operation type takes the account after the highest
// one of its prefix, starts on the default types and is saved with its
// account in the chart; every page is grabbed and shows its texts whole.
TEST_F(PartyEditor, NewCustomerOfAnOperationType) {
    addCustomer("4300001", "UNO");
    addCustomer("4300002", "DOS");
    addCustomer("4300004", "CUATRO");
    addCustomer("4330001", "OTRO PREFIJO");
    VECLIENTES editor(nullptr);
    editor.DBF2VARIABLES_(0, customerType());
    editor.setWindowTitle(QStringLiteral("Nuevo cliente"));
    editor.SETUP(2);
    TC_BASE& base = editor.base();
    EXPECT_EQ(base.CUENTA->KELDORSLE::TEXTVALUE(), "4300005");
    EXPECT_EQ(editor.tabs()->count(), 4);
    EXPECT_EQ(platform::fromQString(editor.tabs()->tabText(2)), "Banco");
    TC_NFACT& invoices = editor.invoices();
    EXPECT_TRUE(invoices.DEFOP->isChecked());
    EXPECT_EQ(vyr::test::labelText(invoices.OPERACIONTEXTO), "Por defecto : SERVICIOS");
    EXPECT_TRUE(invoices.BUSCAROPERACIONBOTON->isHidden());
    EXPECT_EQ(invoices.IVATEXTO->text(), QString()) << "no VAT types in this company";
    EXPECT_EQ(platform::fromQString(invoices.DECLTERC->currentData().toString()), "B");

    base.NOMBRE->TEXTVALUE("TALLERES NUEVOS");
    base.NIF->TEXTVALUE("12345678Z");
    base.DOMICILIO->TEXTVALUE("MAYOR 1");
    // Typed as it is written, blanks and all.
    editor.bank()->BANCO_DIG->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(editor.bank()->BANCO_DIG, QStringLiteral("es91 2100 0418 4502 0005 1332"));
    editor.bank()->PON24DIGITOS();
    EXPECT_EQ(vyr::test::labelText(editor.bank()->FORM20DIGITOS), "ES91 2100 0418 4502 0005 1332");
    editor.show();
    const char* pages[] = {"party_editor_customer_general", "party_editor_customer_invoices",
                           "party_editor_customer_bank", "party_editor_customer_receipts"};
    for (int n = 0; n < 4; ++n) {
        editor.tabs()->setCurrentIndex(n);
        EXPECT_TRUE(test::grabToArtifact(&editor, QString::fromLatin1(pages[n])));
        // "SEPA-Referencia mandato :" on the bank page too.
        EXPECT_EQ(test::clippedTexts(*editor.tabs()->currentWidget()), std::vector<std::string>{})
            << pages[n];
    }

    accept(editor);
    ASSERT_GT(editor.NUEVORECNO, 0);
    data::FCLIENTES& t = customers();
    t.GOTO(static_cast<std::uint32_t>(editor.NUEVORECNO));
    EXPECT_EQ(t.NUMERO(), 5);
    EXPECT_EQ(t.CUENTA(), "4300005");
    EXPECT_EQ(trimmed(t.NOMBRE()), "TALLERES NUEVOS");
    EXPECT_EQ(trimmed(t.BANCO_DIG()), "ES9121000418450200051332");
    EXPECT_EQ(t.OPERACION(), 0);
    EXPECT_EQ(trimmed(t.DECLTERC()), "B");
    EXPECT_EQ(trimmed(accounting::LEECUENTA("4300005", 3).asString()), "TALLERES NUEVOS");
    EXPECT_TRUE(company.ui.texts(What::Ask).empty());
    EXPECT_EQ(company.ui.texts(What::Message),
              std::vector<std::string>{"Grabado el cliente TALLERES NUEVOS, cuenta 4300005"});
}

// A customer stored without a declaration key opens on the default key,
// whether the letter is blank on disk or was written empty; a stored key
// in use opens as it is.
TEST_F(PartyEditor, StoredDeclarationKeyIsShown) {
    for (auto [account, stored, shown] :
         {std::tuple{"4300001", "", "B"}, std::tuple{"4300002", " ", "B"},
          std::tuple{"4300003", "D", "D"}}) {
        SCOPED_TRACE(testing::Message() << '"' << stored << '"');
        const std::uint32_t record = addCustomer(account, "UNO");
        customers().DECLTERC(stored);
        customers().GOTO(record);
        VECLIENTES editor(nullptr);
        editor.DBF2VARIABLES_(record, {});
        editor.SETUP(2);
        EXPECT_EQ(platform::fromQString(editor.invoices().DECLTERC->currentData().toString()),
                  shown);
    }
}

// A new customer starts on the payment term marked as the customers'
// default, a new supplier on the suppliers' one, and the term is kept on
// the account the party is saved with.
// The letter buttons of every page ("+", "-", "C", "^", "v") say what they
// do, and those the program has a picture for show it.
TEST_F(PartyEditor, EveryLetterButtonSaysWhatItDoes) {
    const test::ShortButtonHelpInstalled help;
    VECLIENTES editor(nullptr);
    editor.DBF2VARIABLES_(0, customerType());
    editor.SETUP(2);
    EXPECT_EQ(test::silentShortButtons(editor), std::vector<std::string>{});
    struct Case {
        const char* name;
        const char* tooltip;
        bool picture;
    };
    const Case cases[] = {
        {"CONTACTOSMAS", "Añadir", true},
        {"CONTACTOSMENOS", "Elimina el seleccionado", true},
        {"CONTACTOSCAMBIAR", "Modificar", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* button = editor.findChild<QAbstractButton*>(QString::fromLatin1(c.name));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(platform::fromQString(button->toolTip()), runtime::w1252(c.tooltip));
        EXPECT_EQ(!button->icon().isNull(), c.picture);
    }
    // The chooser buttons of the pages show the search picture.
    for (const char* name :
         {"BUSCARCUENTA", "BUSCARCUENTAANTICIPOS", "BUSCAROPERACION", "BUSCARIVA", "BUSCAREP"}) {
        SCOPED_TRACE(name);
        auto* button = editor.findChild<QAbstractButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->icon().isNull());
        EXPECT_TRUE(button->text().isEmpty());
    }
    for (int i = 0; i < editor.tabs()->count(); ++i)
        if (editor.tabs()->widget(i)->isAncestorOf(
                editor.findChild<QAbstractButton*>(QStringLiteral("CONTACTOSMAS"))))
            editor.tabs()->setCurrentIndex(i);
    EXPECT_TRUE(test::grabToArtifact(&editor, QStringLiteral("party_letter_buttons")));
}

TEST_F(PartyEditor, NewPartiesStartOnTheirDefaultPaymentTerm) {
    auto& terms = *company.registry.N<data::FTIPOVTOS>(data::kTiposVencimiento);
    const std::pair<const char*, const char*> marks[] = {{"N", "N"}, {"S", "N"}, {"N", "S"}};
    const char* names[] = {"Contado",
                           "A 30 d\xED"
                           "as",
                           "D\xED"
                           "a 20 del mes siguiente"};
    for (int n = 0; n < 3; ++n) {
        ASSERT_TRUE(terms.APPEND());
        terms.NUMERO(n + 1);
        terms.TEXTO(names[n]);
        terms.CLIDEF(marks[n].first);
        terms.PROVDEF(marks[n].second);
    }
    ASSERT_TRUE(terms.COMMIT());
    VECLIENTES customer(nullptr);
    customer.DBF2VARIABLES_(0, customerType());
    customer.SETUP(2);
    EXPECT_EQ(platform::fromQString(customer.invoices().FORMASPAGO->currentText()),
              "A 30 d\xED"
              "as");
    customer.base().NOMBRE->TEXTVALUE("PAPELERIA NUEVA");
    customer.base().NIF->TEXTVALUE("12345678Z");
    accept(customer);
    ASSERT_GT(customer.NUEVORECNO, 0);
    const std::string account = customer.base().CUENTA->KELDORSLE::TEXTVALUE();
    EXPECT_EQ(accounting::LEECUENTA(account, 8).asNumber(), 2);

    // Edited again, the customer shows its own term and keeps it when saved.
    customers().GOTO(static_cast<std::uint32_t>(customer.NUEVORECNO));
    VECLIENTES existing(nullptr);
    existing.DBF2VARIABLES_(static_cast<std::uint32_t>(customer.NUEVORECNO), {});
    existing.SETUP(2);
    EXPECT_EQ(platform::fromQString(existing.invoices().FORMASPAGO->currentText()),
              "A 30 d\xED"
              "as");
    accept(existing);
    EXPECT_EQ(accounting::LEECUENTA(account, 8).asNumber(), 2);

    VEPROVEEDORES supplier(nullptr);
    supplier.DBF2VARIABLES_(0, {runtime::Value(1), runtime::Value("P"), runtime::Value(1),
                                runtime::Value("PROVEEDORES"), runtime::Value("400         "),
                                runtime::Value(true), runtime::Value(0)});
    supplier.SETUP(3);
    EXPECT_EQ(platform::fromQString(supplier.invoices().FORMASPAGO->currentText()),
              "D\xED"
              "a 20 del mes siguiente");
}

// The tax-id questions: a new party without one is asked about, an existing
// one is not; a duplicate, compared without punctuation, is asked about and
// "no" keeps the dialog with nothing written.
TEST_F(PartyEditor, TaxIdQuestions) {
    addCustomer("4300001", "UNO", "12345678Z");
    addCustomer("4300002", "SIN NIF");
    {
        VECLIENTES editor(nullptr);
        editor.DBF2VARIABLES_(0, customerType());
        editor.SETUP(2);
        editor.base().NOMBRE->TEXTVALUE("NUEVO");
        company.ui.answerNo();
        accept(editor);
        EXPECT_EQ(editor.NUEVORECNO, 0);
        EXPECT_EQ(company.ui.texts(What::Ask),
                  std::vector<std::string>{"Falta el NIF\r\n\xBF Es correcto ?"});

        editor.base().NIF->TEXTVALUE("12 345 678 z");
        company.ui.clear();
        company.ui.answerNo();
        accept(editor);
        EXPECT_EQ(editor.NUEVORECNO, 0);
        EXPECT_EQ(
            company.ui.texts(What::Ask),
            std::vector<std::string>{
                "Este NIF est\xE1 duplicado con el del cliente :\r\nUNO\r\n\xBF Es correcto ?"})
            << "typed with blanks and in lower case";
    }
    EXPECT_EQ(customers().RECCOUNT(), 2u);

    company.ui.clear();
    customers().GOTO(2);
    VECLIENTES existing(nullptr);
    existing.DBF2VARIABLES_(2, {});
    existing.SETUP(2);
    accept(existing);
    EXPECT_TRUE(company.ui.texts(What::Ask).empty()) << "an existing party without a tax id passes";
}

// An existing customer saved with the same account asks nothing; a changed
// account asks, and "no" writes nothing.
TEST_F(PartyEditor, AccountChangeOfAnExistingCustomer) {
    const std::uint32_t record = addCustomer("4300001", "UNO", "11111111H");
    auto& issued = *company.registry.N<data::FEMITIDAS>(data::kEmitidas);
    ASSERT_TRUE(issued.APPEND());
    issued.CLIENTE(1);
    issued.CLCUENTA("4300001");
    customers().GOTO(record);
    VECLIENTES editor(nullptr);
    editor.DBF2VARIABLES_(record, {});
    editor.SETUP(2);
    EXPECT_EQ(editor.base().CUENTA->KELDORSLE::TEXTVALUE(), "4300001");
    editor.base().CUENTA->KELDORSLE::TEXTVALUE("4300009");
    company.ui.answerNo();
    accept(editor);
    customers().GOTO(record);
    EXPECT_EQ(customers().CUENTA(), "4300001");
    EXPECT_EQ(company.ui.texts(What::Ask),
              std::vector<std::string>{
                  "Se ha producido un cambio de cuenta del cliente\r\nSe cambiar\xE1n todas sus "
                  "facturas emitidas\r\n\xBF Es correcto ?"});
    company.ui.answerYes();
    accept(editor);
    customers().GOTO(record);
    EXPECT_EQ(customers().CUENTA(), "4300009");
    issued.GOTO(1);
    EXPECT_EQ(issued.CLCUENTA(), "4300009");
}

// A copy keeps the party's data but not its account, advance account,
// contacts or adjustment lines.
TEST_F(PartyEditor, CopyOfTheCurrentCustomer) {
    const std::uint32_t record = addCustomer("4300001", "UNO", "11111111H");
    addCustomer("4300002", "DOS");
    data::FCLIENTES& t = customers();
    t.GOTO(record);
    t.ANTICIPO("4380001");
    t.OPERACION(2);
    t.CONTACTOS("T91\r\nI4370001\xB7PORTES\r\n");
    VECLIENTES editor(nullptr);
    editor.DBF2VARIABLES_(0, {runtime::Value(-4)});
    editor.SETUP(2);
    EXPECT_EQ(editor.base().CUENTA->KELDORSLE::TEXTVALUE(), "4300003")
        << "the first gap above the account";
    EXPECT_EQ(trimmed(editor.base().CUENTAANTICIPOS->KELDORSLE::TEXTVALUE()), "");
    EXPECT_EQ(trimmed(editor.base().NOMBRE->TEXTVALUE()), "UNO");
    EXPECT_EQ(editor.invoices().OPERACION, 2);
    EXPECT_FALSE(editor.invoices().DEFOP->isChecked());
    EXPECT_EQ(vyr::test::labelText(editor.invoices().OPERACIONTEXTO), "SERVICIOS");
    EXPECT_EQ(editor.contacts().ELEMENTOS(), 0);
    EXPECT_EQ(editor.adjustments().ELEMENTOS(), 0);
    company.ui.answerYes();  // the duplicate tax id of the source
    accept(editor);
    ASSERT_GT(editor.NUEVORECNO, 0);
    t.GOTO(static_cast<std::uint32_t>(editor.NUEVORECNO));
    EXPECT_EQ(t.CUENTA(), "4300003");
    EXPECT_EQ(t.CONTACTOS(), "");
}

// The new-invoice page: unticking the default box stores the default type's
// number; an adjustment line added through its dialog is saved after the
// contact lines.
TEST_F(PartyEditor, NewInvoiceDefaultsAndAdjustmentLines) {
    company.addAccount("4370001", "PORTES");
    const std::uint32_t record = addCustomer("4300001", "UNO", "11111111H");
    customers().CONTACTOS("PJUAN\r\nI4380001\xB7SEGURO\r\n");
    VECLIENTES editor(nullptr);
    editor.DBF2VARIABLES_(record, {});
    editor.SETUP(2);
    TC_NFACT& page = editor.invoices();
    EXPECT_EQ(editor.adjustments().ELEMENTOS(), 1);
    EXPECT_EQ(editor.contacts().ELEMENTOS(), 1);

    page.DEFOP->setChecked(false);
    page.DEFOPCAMBIADO();
    EXPECT_EQ(page.OPERACION, 2);
    EXPECT_EQ(vyr::test::labelText(page.OPERACIONTEXTO), "SERVICIOS");
    EXPECT_FALSE(page.BUSCAROPERACIONBOTON->isHidden());
    page.DEFOP->setChecked(true);
    page.DEFOPCAMBIADO();
    EXPECT_EQ(page.OPERACION, 0);
    page.DEFOP->setChecked(false);
    page.DEFOPCAMBIADO();

    test::whenModalShows([](QWidget* window) {
        auto* dialog = dynamic_cast<VCONTACTOS*>(window);
        ASSERT_NE(dialog, nullptr);
        dialog->CUENTA->KELDORSLE::TEXTVALUE("4370001");
        dialog->CUENTACAMBIADA("CUENTA", "4370001");
        dialog->AYUDA->TEXTVALUE("PORTES");
        dialog->COMANDO(ui::Cmd::Accept);
    });
    page.AJUSTESMAS();
    EXPECT_EQ(editor.adjustments().ELEMENTOS(), 2);
    accept(editor);
    customers().GOTO(record);
    EXPECT_EQ(customers().OPERACION(), 2);
    const std::string memo = customers().CONTACTOS();
    EXPECT_EQ(memo.substr(0, 7), "PJUAN\r\n");
    EXPECT_NE(memo.find("I4380001\xB7SEGURO"), std::string::npos);
    EXPECT_NE(memo.find("I4370001\xB7PORTES\xB7"), std::string::npos);
}

// Enter moves on from the fields of the new-invoice and withholding pages,
// their check boxes and lists too; on the bank page Down moves on as well
// and Up goes back to the field before.
TEST_F(PartyEditor, EnterAndTheArrowsMoveThroughThePages) {
    const auto focus = [] { return QApplication::focusWidget(); };
    const auto showOn = [](VEPARTES& editor, QWidget* page) {
        editor.show();
        editor.activateWindow();
        editor.tabs()->setCurrentWidget(page);
        return QTest::qWaitForWindowActive(&editor);
    };
    const std::uint32_t record = addCustomer("4300001", "UNO", "11111111H");
    VECLIENTES editor(nullptr);
    editor.DBF2VARIABLES_(record, {});
    editor.SETUP(2);
    TC_NFACT& invoices = editor.invoices();
    ASSERT_TRUE(showOn(editor, &invoices));
    for (QWidget* field : std::vector<QWidget*>{invoices.DEFOP, invoices.FORMASPAGO}) {
        field->setFocus();
        ASSERT_EQ(focus(), field);
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_NE(focus(), field) << field->objectName().toStdString();
        EXPECT_TRUE(invoices.isAncestorOf(focus()));
    }

    TC_BANCO& bank = *editor.bank();
    ASSERT_TRUE(showOn(editor, &bank));
    bank.BANCO_NOM->setFocus();
    QTest::keyClick(bank.BANCO_NOM, Qt::Key_Down);
    EXPECT_EQ(focus(), bank.BANCO_SUC);
    QTest::keyClick(bank.BANCO_SUC, Qt::Key_Up);
    EXPECT_EQ(focus(), bank.BANCO_NOM);
    QTest::keyClick(bank.BANCO_NOM, Qt::Key_Return);
    EXPECT_EQ(focus(), bank.BANCO_SUC);
    editor.hide();

    company.addAccount("4751000", "RETENCIONES");
    appendParty(suppliers(), "4000001");
    suppliers().NOMBRE("SUMINISTROS");
    VEPROVEEDORES supplier(nullptr);
    supplier.DBF2VARIABLES_(1, {});
    supplier.SETUP(13);
    TP_IRPF& withholding = *supplier.withholding();
    ASSERT_TRUE(showOn(supplier, &withholding));
    withholding.CUENTAIRPF->KELDORSLE::TEXTVALUE("4751000");
    withholding.CUENTAIRPF->setFocus();
    QTest::keyClick(withholding.CUENTAIRPF, Qt::Key_Return);
    EXPECT_NE(focus(), withholding.CUENTAIRPF);
    EXPECT_EQ(focus(), withholding.CCAJA);
    withholding.CCAJA->setFocus();
    QTest::keyClick(withholding.CCAJA, Qt::Key_Return);
    EXPECT_NE(focus(), withholding.CCAJA);
    EXPECT_FALSE(withholding.CCAJA->isChecked()) << "Enter does not tick the box";
}

// VAT types are chosen in the VAT types list of the invoices: the
// new-invoice page's search with new, edit and delete in it; the global
// change first for the type the parties have, then, with them, for the
// one they are to have. Without the list the user is told.
TEST_F(PartyEditor, VatTypesAreChosenInTheirList) {
    PartyWindowServices& services = partyWindowServices();
    const auto saved = services.chooseVatType;
    std::vector<std::string> opened;
    services.chooseVatType = [&](QWidget*, const std::string& kind,
                                 bool editing) -> std::optional<runtime::Array> {
        opened.push_back(kind + (editing ? " editing" : " choosing"));
        return runtime::Array{runtime::Value(2), runtime::Value(kind), runtime::Value(4),
                              runtime::Value("REDUCIDO  ")};
    };
    const std::optional<ChosenType> chosen = chooseVatTypeFromList(nullptr, "S", false);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->code, 4);
    EXPECT_EQ(chosen->text, "REDUCIDO");

    opened.clear();
    VECLIENTES editor(nullptr);
    editor.DBF2VARIABLES_(0, customerType());
    editor.SETUP(2);
    editor.invoices().BUSCARIVA();
    EXPECT_EQ(opened, std::vector<std::string>{"R editing"});

    opened.clear();
    company.ui.answerYes();
    changeVatTypes(nullptr, suppliers(), "P");
    EXPECT_EQ(opened, (std::vector<std::string>{"S choosing", "S editing"}));
    EXPECT_EQ(company.ui.texts(What::Message).back(), "Los dos tipos de IVA indicados son iguales");

    services.chooseVatType = nullptr;
    company.ui.clear();
    EXPECT_FALSE(chooseVatTypeFromList(nullptr, "R", false));
    EXPECT_EQ(company.ui.events().size(), 1u) << "told it is not available";
    services.chooseVatType = saved;
}

// The account fields of the party pages complete a partial code from the
// chart: one account is taken at once, several are offered in a pick list.
TEST_F(PartyEditor, AccountFieldsCompleteAPartialCode) {
    company.addAccount("4380001", "ANTICIPOS UNO");
    company.addAccount("4380002", "ANTICIPOS DOS");
    company.addAccount("4751000", "RETENCIONES");
    VECLIENTES editor(nullptr);
    editor.DBF2VARIABLES_(0, customerType());
    editor.SETUP(2);
    accounting::SLECUENTA* advance = editor.base().CUENTAANTICIPOS;
    int shown = 0;
    test::whenModalShows([&shown](QWidget* list) {
        ++shown;
        EXPECT_EQ(list->windowTitle(), QStringLiteral("Elija una cuenta"));
        auto* grid = list->findChild<ui::JGRIDE*>(QStringLiteral("DLV"));
        ASSERT_NE(grid, nullptr);
        QTest::keyClick(grid, Qt::Key_Down);
        QTest::keyClick(grid, Qt::Key_Return);
    });
    advance->KELDORSLE::TEXTVALUE(std::string());
    QTest::keyClicks(advance, QStringLiteral("438"));
    QTest::keyClick(advance, Qt::Key_Tab);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(trimmed(advance->KELDORSLE::TEXTVALUE()), "4380002");

    appendParty(suppliers(), "4000001");
    suppliers().NOMBRE("SUMINISTROS");
    VEPROVEEDORES supplier(nullptr);
    supplier.DBF2VARIABLES_(1, {});
    supplier.SETUP(13);
    accounting::SLECUENTA* withholding = supplier.withholding()->CUENTAIRPF;
    withholding->KELDORSLE::TEXTVALUE(std::string());
    QTest::keyClicks(withholding, QStringLiteral("475"));
    QTest::keyClick(withholding, Qt::Key_Return);
    EXPECT_EQ(trimmed(withholding->KELDORSLE::TEXTVALUE()), "4751000");
    EXPECT_EQ(shown, 1) << "a single account is taken without a list";
}

// The supplier editor: its pages, the withholding account check and the
// cash criterion.
TEST_F(PartyEditor, SupplierWithholdingPage) {
    company.addAccount("4751000", "RETENCIONES");
    data::FPROVEEDORES& t = suppliers();
    appendParty(t, "4000001");
    t.NOMBRE("SUMINISTROS");
    t.NIF("B12345678");
    VEPROVEEDORES editor(nullptr);
    editor.DBF2VARIABLES_(1, {});
    editor.SETUP(13);
    EXPECT_EQ(platform::fromQString(editor.tabs()->tabText(1)), "Nuevas Facturas/1");
    EXPECT_EQ(platform::fromQString(editor.tabs()->tabText(2)), "Nuevas Facturas/2");
    EXPECT_EQ(editor.bank(), nullptr);
    EXPECT_EQ(platform::fromQString(editor.invoices().PAGOINMEDIATO->text()),
              "Pago inmediato en nuevas facturas");
    editor.withholding()->CUENTAIRPF->KELDORSLE::TEXTVALUE("4759999");
    editor.show();
    editor.tabs()->setCurrentIndex(2);
    EXPECT_TRUE(test::grabToArtifact(&editor, QStringLiteral("party_editor_supplier_withholding")));
    accept(editor);
    EXPECT_EQ(company.ui.texts(What::Message),
              std::vector<std::string>{"La cuenta IRPF es incorrecta"});

    editor.withholding()->CUENTAIRPF->KELDORSLE::TEXTVALUE("4751000");
    editor.withholding()->CCAJA->setChecked(true);
    accept(editor);
    t.GOTO(1);
    EXPECT_EQ(t.CTAIRPF(), "4751000");
    EXPECT_EQ(trimmed(t.CCAJA()), "S");
    EXPECT_EQ(company.ui.texts(What::Message).back(),
              "Grabado el proveedor SUMINISTROS, cuenta 4000001");
}

// A supplier whose name and address are stored in mixed case keeps them
// when the editor is accepted untouched, although the fields show capitals;
// a field the user types into keeps what was typed, upper-cased by its
// picture.
TEST_F(PartyEditor, UntouchedNamesKeepTheirCase) {
    data::FPROVEEDORES& t = suppliers();
    appendParty(t, "4000001");
    t.NOMBRE("Suministros del Norte, S.A.");
    t.DOMICILIO(
        "Gran V\xED"
        "a 55");
    t.LOCALIDAD("Bilbao");
    t.NIF("A48765432");
    VEPROVEEDORES editor(nullptr);
    editor.DBF2VARIABLES_(1, {});
    editor.SETUP(13);
    editor.show();
    editor.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    editor.base().NOMBRE->setFocus();
    QTest::keyClick(editor.base().NOMBRE, Qt::Key_Return);  // walked through, not typed into
    editor.base().LOCALIDAD->setFocus();
    editor.base().LOCALIDAD->selectAll();
    QTest::keyClicks(editor.base().LOCALIDAD, QStringLiteral("Getxo"));
    accept(editor);
    t.GOTO(1);
    EXPECT_EQ(trimmed(t.NOMBRE()), "Suministros del Norte, S.A.");
    EXPECT_EQ(trimmed(t.DOMICILIO()),
              "Gran V\xED"
              "a 55");
    EXPECT_EQ(trimmed(t.LOCALIDAD()), "GETXO");
}

// The mandate field takes 30 characters while the table holds 35: a longer
// mandate written by another program stays whole when the customer is saved
// with the field untouched; one typed into the field is what was typed, cut
// at the field's width.
TEST_F(PartyEditor, StoredMandateLongerThanTheFieldStaysUntilTypedInto) {
    const std::string stored = "MANDATE-REF-0123456789-ABCDEFGHIJK";
    ASSERT_EQ(stored.size(), 34u);
    const std::uint32_t record = addCustomer("4300001", "TALLERES");
    customers().GOTO(record);
    customers().MANDATO(stored);
    struct Case {
        const char* name;
        bool typeMandate;
        std::string expected;
    };
    for (const Case& c :
         {Case{"untouched", false, stored}, Case{"typed", true, std::string(30, 'm')}}) {
        VECLIENTES editor(nullptr);
        ASSERT_TRUE(openCustomer(editor, record));
        TC_BANCO& bank = *editor.bank();
        editor.tabs()->setCurrentWidget(&bank);
        EXPECT_EQ(std::string(runtime::rtrim(bank.MANDATO->TEXTVALUE())), stored.substr(0, 30))
            << c.name;
        bank.MANDATO->setFocus();
        if (c.typeMandate) {
            bank.MANDATO->selectAll();
            QTest::keyClicks(bank.MANDATO, QString(35, QLatin1Char('m')));
        }
        editor.tabs()->setCurrentWidget(&editor.base());
        editor.base().LOCALIDAD->setFocus();
        editor.base().LOCALIDAD->selectAll();
        QTest::keyClicks(editor.base().LOCALIDAD, QStringLiteral("Getxo"));
        accept(editor);
        customers().GOTO(record);
        EXPECT_EQ(trimmed(customers().MANDATO()), c.expected) << c.name;
        EXPECT_EQ(trimmed(customers().LOCALIDAD()), "GETXO") << c.name;
    }
}

// The schedule of recurring receipts and the references are written with
// the party.
TEST_F(PartyEditor, ReceiptsAndReferencesAreSavedWithTheParty) {
    auto& types = *company.registry.N<data::FREFERENCIAS>(data::kTiposReferencia);
    ASSERT_TRUE(types.APPEND());
    types.TIPO("C");
    types.NUMERO(1);
    types.TEXTO("MAYORISTA");
    const std::uint32_t record = addCustomer("4300001", "UNO", "11111111H");
    VECLIENTES editor(nullptr);
    editor.DBF2VARIABLES_(record, {});
    editor.SETUP(2);
    EXPECT_EQ(platform::fromQString(editor.base().REFERENCIAS->text()), "Ref");
    editor.references().PONNUEVAS({1});
    ReceiptLine line;
    line.TIPO = "C";
    line.IMPORTE = "{CUOTA1}*1,21";
    editor.schedule().ANUEVOS.push_back(line);
    editor.schedule().MUESTRALV(1);
    EXPECT_EQ(editor.receipts().LV->topLevelItemCount(), 1);
    editor.receipts().FECHAALTA->VALUE__(runtime::Value(runtime::Date::fromYmd(2025, 3, 15)));
    accept(editor);

    CLRECIBOS stored("C", 1);
    EXPECT_EQ(stored.ALTA, runtime::Date::fromYmd(2025, 3, 15));
    EXPECT_TRUE(stored.BAJA.empty());
    ASSERT_EQ(stored.ANUEVOS.size(), 1u);
    EXPECT_EQ(trimmed(stored.IMPORTE(1)), "{CUOTA1}*1,21");
    EXPECT_EQ(accounting::LEEROTULOREF("C", 1), "MAYORISTA");
}

// The data page stays disabled while "Ref" has its pop-up list or the type
// chooser open, and is enabled again once the list is closed.
TEST_F(PartyEditor, TheDataPageIsDisabledWhileTheReferencesAreEdited) {
    const std::uint32_t record = addCustomer("4300001", "UNO", "11111111H");
    VECLIENTES editor(nullptr);
    editor.DBF2VARIABLES_(record, {});
    editor.SETUP(2);
    editor.show();
    test::PageStateAtReferencePopUps popUps(editor.base());
    editor.base().REFERENCIAS->click();
    EXPECT_EQ(popUps.enabled, (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(editor.base().isEnabled());
    EXPECT_EQ(platform::fromQString(editor.base().REFERENCIAS->text()), "Ref");
}

// "Justificantes" opens the vouchers of the customer (table 2), which are
// written under its number with the customer.
TEST_F(PartyEditor, TheVouchersButtonOpensTheCustomersVouchers) {
    test::FakeRecordVouchers vouchers;
    const std::uint32_t record = addCustomer("4300001", "UNO", "11111111H");
    VECLIENTES editor(nullptr);
    editor.DBF2VARIABLES_(record, {});
    editor.SETUP(2);
    editor.COMANDO(1500);
    EXPECT_EQ(vouchers.tables, std::vector<int>{data::kClientes});
    EXPECT_EQ(vouchers.made, std::vector<double>{1});
    EXPECT_EQ(vouchers.menus, std::vector<QWidget*>{&editor});
    accept(editor);
    EXPECT_EQ(vouchers.saves, std::vector<double>{1});
}

}  // namespace
}  // namespace vyr::parties

namespace vyr::parties {
namespace {

// The declaration-key combo over the fixture's settings (A, B and D in use).
TEST_F(PartyEditor, DeclarationKeyCombo) {
    QComboBox combo;
    DECLTERCEROS keys(2, &combo);
    ASSERT_EQ(combo.count(), 3);
    EXPECT_EQ(platform::fromQString(combo.itemData(2).toString()), "D");
    const auto shown = [&combo] { return platform::fromQString(combo.currentData().toString()); };
    keys.CBPONVALOR("d");
    EXPECT_EQ(shown(), "D");
    keys.CBPONVALOR("c");  // not in use: the default
    EXPECT_EQ(shown(), "B");
    EXPECT_EQ(keys.CBLEEVALOR(), "B");
    // A key outside "A" to "J" selects no entry and is read back as stored.
    for (const char* key : {"x", "K", "1"}) {
        keys.CBPONVALOR("d");
        keys.CBPONVALOR(key);
        EXPECT_EQ(combo.currentIndex(), -1) << key;
        EXPECT_EQ(keys.CBLEEVALOR(), runtime::upper(key)) << key;
    }
    // Once the user chooses an entry, that is the value.
    combo.setCurrentIndex(2);
    EXPECT_EQ(keys.CBLEEVALOR(), "D");
    DECLTERCEROS selfBilling(1, &combo);
    selfBilling.CBPONVALOR(" ");
    EXPECT_EQ(selfBilling.CBLEEVALOR(), "A");
}

}  // namespace
}  // namespace vyr::parties
