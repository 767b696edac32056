#include "invoicing/issued_invoice_editor.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include "runtime/text.h"
#include "ui/desformatea.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "accounting/due_date_services.h"
#include "accounting/entry_page.h"
#include "accounting/posting_services.h"
#include "common/bulk_write_guard.h"
#include "core/clred.h"
#include "data/fajustes.h"
#include "data/fbancos.h"
#include "data/fdiario.h"
#include "data/feriva.h"
#include "data/ffacturas.h"
#include "data/fterceros.h"
#include "data/ftesoreria.h"
#include "data/fvencimientos.h"
#include "data/party_lookup.h"
#include "data/save_mark.h"
#include "data/table_numbers.h"
#include "entry_page_recorder.h"
#include "invoicing/invoice_deletion.h"
#include "invoicing/invoice_editing.h"
#include "invoicing/invoice_posting.h"
#include "invoicing/vat_lines.h"
#include "journal_fixture.h"
#include "plain_invoice_view.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "settlement_period_checks.h"
#include "support/dbfread.h"
#include "support/killed_saves.h"
#include "support/posting_period.h"
#include "treasury/bank_movements.h"
#include "treasury/banks.h"
#include "treasury/held_record.h"
#include "treasury/treasury_services.h"

namespace vyr::invoicing {
namespace {

using test::ymd;
using Rows = std::vector<std::pair<std::string, double>>;

class PlainIssuedView : public test::PlainInvoiceView<IssuedInvoiceView> {
public:
    void showCustomer(const std::string& label) override { customer = label; }
    std::string customer;
};

runtime::Array editorVatType(double number, double rate, double surcharge = 0) {
    using runtime::Value;
    return {Value(1),     Value("R"),       Value(number),    Value("Tipo"),
            Value(rate),  Value("4770000"), Value(surcharge), Value(surcharge ? "4770100" : ""),
            Value(false), Value(false),     Value("T")};
}

class IssuedInvoiceEditorTest : public ::testing::Test {
protected:
    IssuedInvoiceEditorTest() : previousDecimals_(settings::companySettings().DECIMALES) {
        settings::companySettings().DECIMALES = 2;
        installInvoicePosting();
        f.addAccount("4300001", "CLIENTE UNO");
        f.addAccount("7000000", "VENTAS");
        addCustomer(1, "CLIENTE UNO", "4300001");
    }
    ~IssuedInvoiceEditorTest() override {
        settings::companySettings().DECIMALES = previousDecimals_;
        settings::companySettings().IRPFCUENTA.clear();
        settings::companySettings().IRPFPORC.clear();
        core::endNetwork();
    }

    void addCustomer(double number, const char* name, const char* account) {
        data::FCLIENTES& customers = *f.registry.N<data::FCLIENTES>(data::kClientes);
        EXPECT_TRUE(customers.APPEND());
        customers.NUMERO(number);
        customers.NOMBRE(name);
        customers.CUENTA(account);
    }
    // A new invoice on 15/03/2025 for customer 1 against sales account
    // 7000000 with `total`.
    void startNew(const std::string& total) {
        editor.DBF2VARIABLES_(0);
        view.date = "15/03/2025";
        view.totalValue = total;
        editor.PONCLIENTE(1, "4300001");
        editor.PONOPERACION(0, "7000000");
    }
    // The living rows of one entry of issued invoice `numero`, amounts
    // rounded to cents.
    Rows journalOf(double numero, const std::string& multi = " ") {
        Rows out;
        for (const test::JournalRow& r : f.readJournal()) {
            const std::string m = r.multi.empty() ? " " : r.multi;
            if (!r.deleted && r.tipo == "E" && r.numero == numero && m == multi &&
                !r.cuenta.empty())
                out.emplace_back(r.cuenta, std::round(r.importe * 100) / 100);
        }
        return out;
    }
    static Rows pairs(const std::vector<accounting::EntryLine>& lines) {
        Rows out;
        for (const accounting::EntryLine& l : lines) out.emplace_back(l.cuenta, l.importe);
        return out;
    }
    std::vector<std::string> live(int table, const std::string& fields) {
        data::JSERVER* t = f.registry.N<data::JSERVER>(table);
        EXPECT_TRUE(t->COMMIT());
        return test::dbfreadFields(t->FILESPEC(), fields);
    }
    void administrator() { core::INIRED(core::NetworkSettings{}).USUARIO.LADMINISTRADOR = true; }

    test::JournalFixture f;
    PlainIssuedView view;
    IssuedInvoiceEditor editor{view};

private:
    int previousDecimals_;
};

// The posting page shows the entry text of the company's template for
// issued invoices, with the customer's name and trade name.
TEST_F(IssuedInvoiceEditorTest, TheEntryTextFollowsTheCompanysTemplate) {
    const std::string previous = settings::companySettings().PLEMICON;
    settings::companySettings().PLEMICON = "Venta {NOMBRE} / {?COMERCIAL}";
    f.addAccount("4300002", "CLIENTE DOS");
    addCustomer(2, "CLIENTE DOS", "4300002");
    f.registry.N<data::FCLIENTES>(data::kClientes)->COMERCIAL("TIENDA DOS");
    startNew("121");
    EXPECT_EQ(editor.entryText(), "Venta CLIENTE UNO / CLIENTE UNO") << "no trade name: the name";
    editor.PONCLIENTE(2, "4300002");
    EXPECT_EQ(editor.entryText(), "Venta CLIENTE DOS / TIENDA DOS");
    settings::companySettings().PLEMICON = previous;
}

// The entry text of an issued invoice opened again carries the number as the
// number field holds it, trimmed: under free numbering (series "9") the one
// typed, whether the company keeps series "9" among its series or not.
TEST_F(IssuedInvoiceEditorTest, TheShownEntryIsHeadedWithTheNumberAsItsFieldHoldsIt) {
    settings::RPARAMETROS& company = settings::companySettings();
    const settings::NumberingSeriesList previousSeries = company.PLNUMEMI;
    const std::string previousTemplate = company.PLEMICON;
    company.PLEMICON = "Emi. {PLANTILLA} / {NOMBRE}";
    const test::EntryHeadingCase cases[] = {
        {"a numbered series", true, nullptr, "Emi. E-1 / CLIENTE UNO"},
        {"free numbering", true, "FX-88", "Emi. FX-88 / CLIENTE UNO"},
        {"free numbering, series 9 not stored", false, "FX-89", "Emi. FX-89 / CLIENTE UNO"},
        {"trimmed at both ends", true, "  FX-90  ", "Emi. FX-90 / CLIENTE UNO"},
    };
    for (const test::EntryHeadingCase& c : cases) {
        SCOPED_TRACE(c.name);
        company.PLNUMEMI = test::entryHeadingSeries(c, "E-{FACTURA}");
        startNew("121,00");
        if (c.typed) test::typeFreeNumber(editor, view.numberField, c.typed);
        editor.OIVA().PONSEGUNTOTAL(121, editorVatType(1, 21));
        editor.OVTOS().CREANUEVO(121, ymd(2025, 4, 15));
        editor.TOTDECLARAR = 121;
        const std::uint32_t record = editor.ACEPTAR();
        ASSERT_NE(record, 0u);
        IssuedInvoiceEditor reopened(view);
        reopened.DBF2VARIABLES_(record);
        reopened.MUESTRACONTABILIDAD();  // the tab chosen
        EXPECT_EQ(view.page.captionText, c.heading);
    }
    company.PLNUMEMI = previousSeries;
    company.PLEMICON = previousTemplate;
}

TEST_F(IssuedInvoiceEditorTest, TheEntryOfAnInvoiceTakesItsVatLinesAndAdjustments) {
    struct Vat {
        double base, vat, re;
        std::string account;
        std::string nodedu;
    };
    struct Case {
        const char* name;
        std::string total;
        std::vector<Vat> lines;
        bool withholding;
        Rows entry;
        Rows journal;
    };
    const Case cases[] = {
        {"withholding of 15 against the income account",
         "106,00",
         {{100, 21, 0, "4770000", "N"}},
         true,
         {{"4300001", 106}, {"7000000", -100}, {"4770000", -21}, {"4730000", 15}},
         {{"4300001", 106}, {"4730000", 15}, {"7000000", -100}, {"4770000", -21}}},
        {"surcharge",
         "126,20",
         {{100, 21, 5.2, "4770000", "N"}},
         false,
         {{"4300001", 126.2}, {"7000000", -100}, {"4770000", -21}, {"4770100", -5.2}},
         {{"4300001", 126.2}, {"7000000", -100}, {"4770000", -21}, {"4770100", -5.2}}},
        {"exempt line",
         "171,00",
         {{50, 0, 0, "4770000", "N"}, {100, 21, 0, "4770000", "N"}},
         false,
         {{"4300001", 171}, {"7000000", -150}, {"4770000", -21}},
         {{"4300001", 171}, {"7000000", -150}, {"4770000", -21}}},
        {"two rates on one VAT account",
         "231,00",
         {{100, 21, 0, "4770000", "N"}, {100, 10, 0, "4770000", "N"}},
         false,
         {{"4300001", 231}, {"7000000", -200}, {"4770000", -21}, {"4770000", -10}},
         {{"4300001", 231}, {"7000000", -200}, {"4770000", -31}}},
        {"non-deductible VAT stays in the sales",
         "121,00",
         {{100, 21, 0, "4770000", "S"}},
         false,
         {{"4300001", 121}, {"7000000", -121}},
         {{"4300001", 121}, {"7000000", -121}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startNew(c.total);
        bool first = true;
        for (const Vat& v : c.lines) {
            editor.OIVA().NUEVOREGISTRO(first, editorVatType(1, v.vat == 0 ? 0 : 21, v.re), v.base,
                                        v.vat, v.re);
            first = false;
            editor.OIVA().select(static_cast<int>(editor.OIVA().ADATOS().size()));
            if (v.nodedu == "S") editor.OIVA().CAMBIARPULSADO(vat_line::kNoDedu);
        }
        if (c.withholding) editor.OAPUNTES().AGREGAR("4730000", 15, "I", false, true, true);
        editor.TOTDECLARAR = editor.total() + editor.OAPUNTES().SUMADECLTERCEROS();
        editor.OVTOS().CREANUEVO(editor.total() - editor.OAPUNTES().SUMATIPO("C"),
                                 ymd(2025, 4, 15));
        EXPECT_EQ(pairs(editor.CONTABILIDAD(1)), c.entry);
        ASSERT_NE(editor.ACEPTAR(), 0u);
        EXPECT_EQ(journalOf(editor.NUMERO), c.journal);
        EXPECT_TRUE(f.ui.texts(test::ScriptedUserInterface::What::Ask).empty());
    }
}

TEST_F(IssuedInvoiceEditorTest, SavedInvoicesReopenAndASecondSaveWritesTheSameRows) {
    startNew("121,00");
    editor.OIVA().PONSEGUNTOTAL(121, editorVatType(1, 21));
    editor.OVTOS().CREANUEVO(121, ymd(2025, 4, 15));
    editor.TOTDECLARAR = 121;
    view.notesText = "  Primera factura  ";
    const std::uint32_t record = editor.ACEPTAR();
    ASSERT_NE(record, 0u);
    // Saved again at once, as after a script run, and once more reopened.
    ASSERT_NE(editor.ACEPTAR(), 0u);
    EXPECT_EQ(journalOf(1), (Rows{{"4300001", 121}, {"7000000", -100}, {"4770000", -21}}));
    IssuedInvoiceEditor reopened(view);
    reopened.DBF2VARIABLES_(record);
    EXPECT_EQ(view.customer, "CLIENTE UNO");
    EXPECT_EQ(reopened.OIVA().ADATOS().size(), 1u);
    EXPECT_EQ(view.notesText, "Primera factura");
    ASSERT_NE(reopened.ACEPTAR(), 0u);

    EXPECT_EQ(live(data::kEmitidas, "NUMERO,CLIENTE,CLCUENTA,TOCUENTA,TOTAL,NOTAS"),
              (std::vector<std::string>{"1|1|4300001|7000000|121|Primera factura"}));
    EXPECT_EQ(live(data::kLineasIva, "TIPO,FACTURA,BASE,IVA_TOTAL"),
              (std::vector<std::string>{"R|1|100|21"}));
    EXPECT_EQ(live(data::kVencimientos, "TIPO,TPNUMERO,IMPORTE"),
              (std::vector<std::string>{"E|1|121"}));
    EXPECT_EQ(journalOf(1), (Rows{{"4300001", 121}, {"7000000", -100}, {"4770000", -21}}));
}

// A stored invoice is booked to its customer's account as the customer's
// record holds it when the invoice is opened: the due dates' default
// account, the entry and the next save take it. A customer whose record is
// gone, or has no account, leaves the invoice on the account it was stored
// with.
TEST_F(IssuedInvoiceEditorTest, AStoredInvoiceTakesItsCustomersAccountAsItStandsNow) {
    f.addAccount("4300011", "CLIENTE UNO NUEVA");
    data::FCLIENTES& customers = *f.registry.N<data::FCLIENTES>(data::kClientes);
    struct Case {
        const char* name;
        std::function<void()> change;
        std::string account;
    };
    const Case cases[] = {
        {"the customer's account changed", [&] { customers.CUENTA("4300011"); }, "4300011"},
        {"the customer without account", [&] { customers.CUENTA(""); }, "4300001"},
        {"the customer's record gone", [&] { customers.NUMERO(10); }, "4300001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::uint32_t record = 0;
        double number = 0;
        {
            IssuedInvoiceEditor first(view);
            first.DBF2VARIABLES_(0);
            view.date = "15/03/2025";
            view.totalValue = "121,00";
            first.PONCLIENTE(1, "4300001");
            first.PONOPERACION(0, "7000000");
            first.OIVA().PONSEGUNTOTAL(121, editorVatType(1, 21));
            first.OVTOS().CREANUEVO(121, ymd(2025, 4, 15));
            first.TOTDECLARAR = 121;
            record = first.ACEPTAR();
            number = first.NUMERO;
        }
        ASSERT_NE(record, 0u);
        // The one customer, as it was stored, then changed by the case.
        customers.GOTO(1);
        customers.NUMERO(1);
        customers.CUENTA("4300001");
        c.change();
        IssuedInvoiceEditor reopened(view);
        reopened.DBF2VARIABLES_(record);
        EXPECT_EQ(reopened.CLCUENTA, c.account);
        EXPECT_EQ(reopened.OVTOS().cuentaDevengo(), c.account);
        ASSERT_EQ(reopened.ACEPTAR(), record);
        data::FEMITIDAS& stored = *f.registry.N<data::FEMITIDAS>(data::kEmitidas);
        stored.GOTO(record);
        EXPECT_EQ(stored.CLCUENTA(), c.account);
        const Rows entry = journalOf(number);
        EXPECT_NE(
            std::find(entry.begin(), entry.end(), std::pair<std::string, double>{c.account, 121}),
            entry.end());
    }
    EXPECT_EQ(live(data::kEmitidas, "NUMERO,CLCUENTA"),
              (std::vector<std::string>{"1|4300011", "2|4300001", "3|4300001"}));
}

// A customer chosen anew takes along the due dates owed on the former
// customer's account, also one that names that account itself; a due date
// owed on another account keeps it.
TEST_F(IssuedInvoiceEditorTest, ANewCustomerTakesTheDueDatesOwedOnTheFormerOnesAccount) {
    f.addAccount("4300002", "CLIENTE DOS");
    f.addAccount("4300009", "OTRO DEUDOR");
    addCustomer(2, "CLIENTE DOS", "4300002");
    startNew("121,00");
    editor.OIVA().PONSEGUNTOTAL(121, editorVatType(1, 21));
    editor.OVTOS().CREANUEVO(100, ymd(2025, 4, 15), "4300001", false, 0, 0);
    editor.OVTOS().CREANUEVO(21, ymd(2025, 5, 15), "4300009", false, 0, 0);
    editor.TOTDECLARAR = 121;

    editor.CAMBIACLIENTE(2);
    EXPECT_EQ(view.customer, "CLIENTE DOS");
    f.ui.answerYes();  // the due date owed on another account is not the customer's share
    ASSERT_NE(editor.ACEPTAR(), 0u);
    EXPECT_EQ(live(data::kEmitidas, "CLIENTE,CLCUENTA"), (std::vector<std::string>{"2|4300002"}));
    EXPECT_EQ(live(data::kVencimientos, "IMPORTE,CUENTA,CUENTADEF"),
              (std::vector<std::string>{"100||4300002", "21|4300009|4300002"}));
}

// A save killed before each of its disk writes in turn, then the company
// opened again: the invoice whole (record, VAT line, due date, entry) or
// none of it, every entry balanced, no blank record; for a new invoice and
// for one changed. Each child fills an editor of its own, as a user would.
TEST_F(IssuedInvoiceEditorTest, ASaveKilledAtAnyWriteLeavesTheWholeInvoiceOrNone) {
    struct Case {
        const char* name;
        std::uint32_t record;  // 0: a new invoice
        std::string total;
        double amount;
    };
    for (const Case& c :
         {Case{"a new invoice", 0, "121,00", 121}, Case{"a changed invoice", 1, "242,00", 242}}) {
        SCOPED_TRACE(c.name);
        const test::KilledSaves saves = test::expectWholeOrNone(
            f.folder(), [&] { f.registry.CERRAR(); },
            [&] {
                PlainIssuedView shown;
                IssuedInvoiceEditor own(shown);
                own.DBF2VARIABLES_(c.record);
                shown.date = "15/03/2025";
                shown.totalValue = c.total;
                shown.notesText = c.name;
                if (c.record == 0) {
                    own.PONCLIENTE(1, "4300001");
                    own.PONOPERACION(0, "7000000");
                    own.OVTOS().CREANUEVO(c.amount, ymd(2025, 4, 15));
                }
                own.OIVA().PONSEGUNTOTAL(c.amount, editorVatType(1, 21));
                own.TOTDECLARAR = c.amount;
                common::CompanyWriteLock lock;
                return own.GRABADATOS_() != 0;
            },
            [] { data::RECUPERAGRABACIONES(); }, 6);
        EXPECT_EQ(test::dbfreadFields(saves.whole / "Emi.dbf", "NUMERO,TOTAL"),
                  (std::vector<std::string>{"1|" + std::to_string(int(c.amount))}));
        // The next case changes the invoice the whole run saved.
        f.registry.CERRAR();
        std::filesystem::remove_all(f.folder());
        std::filesystem::copy(saves.whole, f.folder(), std::filesystem::copy_options::recursive);
    }
}

// An invoice changed while another user holds one of the rows its save
// rewrites in place: the save is refused before anything is written, the
// user told which record of which table, every table as it was; once the
// row is free the same change goes through.
// A new or stored invoice whose record, VAT lines or adjustment rows go to
// a table switched read-only: the save is refused in one message naming
// that table, and nothing of it is left.
TEST_F(IssuedInvoiceEditorTest, AReadOnlyLineTableRefusesTheSaveNamingIt) {
    const std::vector<std::pair<int, std::string>> tables{
        {data::kEmitidas, "NUMERO,TOTAL"},
        {data::kLineasIva, "TIPO,FACTURA,BASE"},
        {data::kAjustes, "TIPO,NUMERO,CUENTA,IMPORTE"},
        {data::kVencimientos, "TIPO,TPNUMERO,IMPORTE"},
        {data::kDiario, "ASIENTO,TIPO,NUMERO,CUENTA,IMPORTE"}};
    const auto before = f.readTables(tables);
    for (const int readOnly : {data::kEmitidas, data::kLineasIva, data::kAjustes}) {
        data::JSERVER& table = *f.registry.N<data::JSERVER>(readOnly);
        SCOPED_TRACE(table.FILESPEC().filename().string());
        startNew("121,00");
        editor.OIVA().PONSEGUNTOTAL(121, editorVatType(1, 21));
        editor.OVTOS().CREANUEVO(121, ymd(2025, 4, 15));
        editor.OAPUNTES().AGREGAR("4300001", 10, "7000000", false, false, false);
        editor.TOTDECLARAR = 121;
        table.SOLOLECTURA(true);
        f.ui.clear();
        EXPECT_EQ(editor.ACEPTAR(), 0u);
        table.SOLOLECTURA(false);
        const std::vector<std::string> told =
            f.ui.texts(test::ScriptedUserInterface::What::Message);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_NE(told[0].find(table.FILESPEC().filename().string()), std::string::npos) << told[0];
        EXPECT_NE(told[0].find("\xF3lo lectura"), std::string::npos) << told[0];
        // Taken back: what was appended is left blank and deleted ("*").
        auto now = f.readTables(tables);
        for (auto& rows : now)
            std::erase_if(rows, [](const std::string& row) { return row.starts_with("*"); });
        EXPECT_EQ(now, before);
    }
}

TEST_F(IssuedInvoiceEditorTest, ARowAnotherUserHoldsRefusesTheChangeUntilItIsFree) {
    startNew("121,00");
    editor.OIVA().PONSEGUNTOTAL(121, editorVatType(1, 21));
    editor.OVTOS().CREANUEVO(121, ymd(2025, 4, 15));
    editor.TOTDECLARAR = 121;
    const std::uint32_t record = editor.ACEPTAR();
    ASSERT_NE(record, 0u);
    const auto change = [&] {
        IssuedInvoiceEditor own(view);
        own.DBF2VARIABLES_(record);
        view.totalValue = "242,00";
        own.OIVA().PONSEGUNTOTAL(242, editorVatType(1, 21));
        own.OVTOS().PONIMPORTE(1, 242);
        own.TOTDECLARAR = 242;
        return own.ACEPTAR();
    };
    const std::vector<std::pair<int, std::string>> tables{
        {data::kEmitidas, "NUMERO,TOTAL,TOTALDECL"},
        {data::kLineasIva, "TIPO,FACTURA,BASE,IVA_TOTAL"},
        {data::kVencimientos, "TIPO,TPNUMERO,IMPORTE"},
        {data::kDiario, "ASIENTO,TIPO,NUMERO,CUENTA,IMPORTE"}};
    const auto before = f.readTables(tables);
    struct Case {
        const char* name;
        int table;
    };
    for (const Case& c :
         {Case{"its due date", data::kVencimientos}, Case{"a row of its entry", data::kDiario},
          Case{"its VAT line", data::kLineasIva}}) {
        SCOPED_TRACE(c.name);
        // This user's own locks let go, as between two saves.
        for (const auto& table : tables) f.registry.N<data::JSERVER>(table.first)->UNLOCK();
        data::JSERVER& table = *f.registry.N<data::JSERVER>(c.table);
        const test::HeldRecord other(table.FILESPEC(), 1);
        ASSERT_TRUE(other.held());
        f.ui.clear();
        EXPECT_EQ(change(), 0u);
        const std::vector<std::string> told =
            f.ui.texts(test::ScriptedUserInterface::What::Message);
        // The row held, then, unless the row's own part names the table
        // (the VAT lines), that the invoice was not saved.
        ASSERT_EQ(told.size(), c.table == data::kLineasIva ? 1u : 2u);
        if (told.size() == 2) {
            EXPECT_EQ(told[1], runtime::w1252("No se ha podido grabar la factura."));
        }
        EXPECT_TRUE(f.toldInUse(told[0], table, 1)) << told[0];
        EXPECT_FALSE(data::saveMarkLeft());
        EXPECT_EQ(f.readTables(tables), before);
    }
    EXPECT_EQ(change(), record);
    EXPECT_EQ(live(data::kLineasIva, "TIPO,FACTURA,BASE,IVA_TOTAL"),
              (std::vector<std::string>{"R|1|200|42"}));
    EXPECT_EQ(live(data::kVencimientos, "TIPO,TPNUMERO,IMPORTE"),
              (std::vector<std::string>{"E|1|242"}));
    EXPECT_EQ(journalOf(1), (Rows{{"4300001", 242}, {"7000000", -200}, {"4770000", -42}}));
}

TEST_F(IssuedInvoiceEditorTest, ASaveForAScriptThenAnAcceptLeavesOneSetOfRows) {
    startNew("121,00");
    editor.OIVA().PONSEGUNTOTAL(121, editorVatType(1, 21));
    editor.OVTOS().CREANUEVO(121, ymd(2025, 4, 15));
    editor.OAPUNTES().AGREGAR("6290000", 5, "C", true, false, false);
    editor.TOTDECLARAR = 121;
    f.ui.answerYes();  // the due dates leave 5 of the customer's share out
    ASSERT_NE(editor.ACEPTAR(), 0u);
    editor.GRABADOPARASCRIPT();
    EXPECT_FALSE(editor.SINUEVA);
    ASSERT_NE(editor.ACEPTAR(), 0u);
    EXPECT_EQ(live(data::kEmitidas, "NUMERO").size(), 1u);
    EXPECT_EQ(live(data::kLineasIva, "FACTURA").size(), 1u);
    EXPECT_EQ(live(data::kAjustes, "NUMERO").size(), 1u);
    EXPECT_EQ(live(data::kVencimientos, "TPNUMERO").size(), 1u);
    EXPECT_EQ(journalOf(1, "1"), (Rows{{"6290000", 5}, {"4300001", -5}}));
}

// An invoice that names only an account shows the account's title after
// "* " and the account between brackets; a customer shows its name.
TEST_F(IssuedInvoiceEditorTest, TheCustomerLabelOfAnAccountAloneIsTheAccountsTitle) {
    f.addAccount("4300009", "CLIENTES CONTADO");
    editor.DBF2VARIABLES_(0);
    editor.PONCLIENTE(0, "4300009");
    EXPECT_EQ(view.customer, "* CLIENTES CONTADO [4300009]");
    editor.PONCLIENTE(0, "4309999");
    EXPECT_EQ(view.customer, "*  [4309999]") << "an account not in the chart has no title";
    editor.PONCLIENTE(1, "4300001");
    EXPECT_EQ(view.customer, "CLIENTE UNO");
}

// Two windows propose the same number; the second save finds the first's
// in the year of its own date and takes the next.
TEST_F(IssuedInvoiceEditorTest, TwoCopiesProposingOneNumberStoreTwo) {
    PlainIssuedView otherView;
    IssuedInvoiceEditor other(otherView);
    for (auto [e, v] : {std::pair{&editor, &view}, std::pair{&other, &otherView}}) {
        e->DBF2VARIABLES_(0);
        v->date = "15/03/2025";
        v->totalValue = "121,00";
        e->PONCLIENTE(1, "4300001");
        e->PONOPERACION(0, "7000000");
        e->OIVA().PONSEGUNTOTAL(121, editorVatType(1, 21));
        e->OVTOS().CREANUEVO(121, ymd(2025, 4, 15));
        e->TOTDECLARAR = 121;
        ASSERT_TRUE(e->CONTROLERRORES());
    }
    ASSERT_EQ(editor.ONUMERACION().NCNUMERO, other.ONUMERACION().NCNUMERO);
    for (IssuedInvoiceEditor* e : {&editor, &other}) {
        common::CompanyWriteLock lock;
        ASSERT_NE(e->GRABADATOS_(), 0u);
    }
    EXPECT_EQ(live(data::kEmitidas, "NUMERO,CNUMERO"), (std::vector<std::string>{"1|1", "2|2"}));
}

TEST_F(IssuedInvoiceEditorTest, AnEntryNoLongerOpenedIsRemovedFromTheJournal) {
    startNew("121,00");
    editor.OIVA().PONSEGUNTOTAL(121, editorVatType(1, 21));
    editor.OVTOS().CREANUEVO(121, ymd(2025, 4, 15));
    editor.OAPUNTES().AGREGAR("6290000", 5, "I", true, false, false);
    editor.TOTDECLARAR = 121;
    const std::uint32_t record = editor.ACEPTAR();
    ASSERT_NE(record, 0u);
    EXPECT_EQ(journalOf(1, "1").size(), 2u);
    IssuedInvoiceEditor reopened(view);
    reopened.DBF2VARIABLES_(record);
    EXPECT_EQ(reopened.NASIENTOSLEIDOS, 2);
    reopened.OAPUNTES().MENOS(2);
    ASSERT_NE(reopened.ACEPTAR(), 0u);
    EXPECT_TRUE(journalOf(1, "1").empty());
    EXPECT_EQ(journalOf(1).size(), 3u);
}

// A further entry is written by its own entry view, with the text, notes
// and document typed on its page: kept over a second save of the same
// window, which rewrites the entry's rows instead of adding more, and kept
// by an invoice opened again and saved without its page being touched.
TEST_F(IssuedInvoiceEditorTest, AFurtherEntryIsWrittenWithWhatItsPageHolds) {
    const auto texts = [this] {
        std::vector<std::string> out;
        for (const std::string& row : live(data::kDiarioTxt, "TIPO,NUMERO,MULTI,TEXTO,DOCU,NOTAS"))
            if (row.rfind("E|1|1|", 0) == 0) out.push_back(row);
        return out;
    };
    startNew("121,00");
    editor.OIVA().PONSEGUNTOTAL(121, editorVatType(1, 21));
    editor.OVTOS().CREANUEVO(121, ymd(2025, 4, 15));
    editor.OAPUNTES().AGREGAR("6290000", 5, "I", true, false, false);
    editor.TOTDECLARAR = 121;
    ASSERT_FALSE(editor.MIRAASIENTOS()) << "nothing taken away";
    ASSERT_EQ(view.shownFurther.size(), 1u);
    test::EntryPageRecorder& page = view.furtherPage(2);
    page.textValue = "Portes";
    page.documentValue = "ALB-9";
    page.notesValue = "Por banco";
    const std::uint32_t record = editor.ACEPTAR();
    ASSERT_NE(record, 0u);
    EXPECT_EQ(texts(), std::vector<std::string>{"E|1|1|Portes|ALB-9|Por banco"});
    EXPECT_EQ(journalOf(1, "1"), (Rows{{"6290000", 5}, {"7000000", -5}}));

    page.textValue = "Portes y embalaje";
    ASSERT_EQ(editor.ACEPTAR(), record);
    EXPECT_EQ(texts(), std::vector<std::string>{"E|1|1|Portes y embalaje|ALB-9|Por banco"});
    EXPECT_EQ(journalOf(1, "1"), (Rows{{"6290000", 5}, {"7000000", -5}}));

    PlainIssuedView otherView;
    IssuedInvoiceEditor reopened(otherView);
    reopened.DBF2VARIABLES_(record);
    ASSERT_EQ(reopened.ACEPTAR(), record);
    EXPECT_EQ(texts(), std::vector<std::string>{"E|1|1|Portes y embalaje|ALB-9|Por banco"});
    EXPECT_EQ(otherView.furtherPage(2).textValue, "Portes y embalaje");
}

TEST_F(IssuedInvoiceEditorTest, AnInvoiceNeedingMoreEntriesThanTheJournalTellsApartIsRefused) {
    startNew("121,00");
    editor.OIVA().PONSEGUNTOTAL(121, editorVatType(1, 21));
    editor.OVTOS().CREANUEVO(121, ymd(2025, 4, 15));
    editor.TOTDECLARAR = 121;
    for (int i = 0; i < 10; ++i) editor.OAPUNTES().AGREGAR("6290000", 1, "I", true, false, false);
    EXPECT_EQ(editor.ACEPTAR(), 0u);
    EXPECT_EQ(f.ui.texts(test::ScriptedUserInterface::What::Message).size(), 1u);
    EXPECT_TRUE(live(data::kEmitidas, "NUMERO").empty());
}

TEST_F(IssuedInvoiceEditorTest, TheChecksRefuseAMissingDateAndAskAboutAmounts) {
    startNew("121,00");
    editor.OIVA().PONSEGUNTOTAL(100, editorVatType(1, 21));  // the lines give 100 of 121
    editor.OVTOS().CREANUEVO(121, ymd(2025, 4, 15));
    editor.TOTDECLARAR = 121;
    view.date.clear();
    EXPECT_FALSE(editor.CONTROLERRORES());
    EXPECT_EQ(f.ui.texts(test::ScriptedUserInterface::What::Message),
              (std::vector<std::string>{"Falta la fecha de la factura"}));
    EXPECT_TRUE(f.ui.texts(test::ScriptedUserInterface::What::Ask).empty());
    f.ui.clear();
    view.date = "15/03/2025";
    editor.TOTDECLARAR = 100;
    f.ui.answerYes().answerNo();
    EXPECT_FALSE(editor.CONTROLERRORES());
    const std::vector<std::string> asked = f.ui.texts(test::ScriptedUserInterface::What::Ask);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_NE(asked[0].find("declaraci"), std::string::npos);
    EXPECT_NE(asked[1].find(" <> 100,00"), std::string::npos);
}

// A company that posts only in 2026 invoices on 29/12/2026 at 30 days: the
// due date of 28/01/2027 posts nothing when saved and is no reason to refuse
// the invoice; only a collection asked to be made at once on that date is
// refused, with the limits named.
TEST_F(IssuedInvoiceEditorTest,
       ADecemberInvoiceOnTermsSavesAndOnlyACollectionOutsideTheYearIsRefused) {
    const test::PostingPeriod year(ymd(2026, 1, 1), ymd(2026, 12, 31));
    const auto december = [](runtime::Date due, bool immediate) {
        NewIssuedInvoice data;
        data.customer = 1;
        data.date = ymd(2026, 12, 29);
        data.amount = 121;
        data.firstDueDate = due;
        data.collectingEntity = immediate ? 1 : 0;
        data.immediateCollection = immediate;
        data.operationType = {runtime::Value(1), runtime::Value("E"), runtime::Value(1),
                              runtime::Value("VENTAS"), runtime::Value("7000000")};
        data.vatType = editorVatType(1, 21);
        return data;
    };
    test::expectOnlySettlementsOutsideThePeriodRefused(f.ui, [&](const test::DecemberDue& c) {
        editor.NUEVA_(december(c.due, c.settledAtOnce));
        return editor.CONTROLERRORES();
    });
    editor.NUEVA_(december(ymd(2027, 1, 28), false));
    ASSERT_NE(editor.ACEPTAR(), 0u);
    EXPECT_EQ(live(data::kVencimientos, "TIPO,FECHA,IMPORTE,PENDIENTE"),
              (std::vector<std::string>{"E|2027-01-28|121|121"}));
    EXPECT_EQ(journalOf(1), (Rows{{"4300001", 121}, {"7000000", -100}, {"4770000", -21}}));
}

// The figures of the question are display texts of amounts: a zero one
// shows blank. It serves both books.
TEST_F(IssuedInvoiceEditorTest, TheDeclaredAmountQuestionShowsAZeroFigureBlank) {
    struct Case {
        double total, adjustments, declared;
        const char* figures;
    } cases[] = {
        {121, 0, 0, "Total : 121,00\r\nTotal a declarar : "},
        {0, 0, 50, "Total : \r\nTotal a declarar : 50,00"},
        {100, -100, 10, "Total : 100,00 + Ajustes : -100,00 = \r\nTotal a declarar : 10,00"},
        {1000, 0.0004, 2000, "Total : 1.000,00\r\nTotal a declarar : 2.000,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.figures);
        f.ui.clear();
        f.ui.answerNo();
        EXPECT_FALSE(confirmDeclaredAmount(c.total, c.adjustments, c.declared));
        EXPECT_EQ(f.ui.texts(test::ScriptedUserInterface::What::Ask),
                  (std::vector<std::string>{
                      "No coinciden el total y la declaraci\xF3n de terceros.\r\n\r\n" +
                      std::string(c.figures) + "\r\n\r\n\xBF Es correcto ?"}));
    }
}

TEST_F(IssuedInvoiceEditorTest, ANewInvoiceTakesTheWithholdingAndTheCustomersLines) {
    settings::companySettings().IRPFCUENTA = "4730000";
    settings::companySettings().IRPFPORC = "15,00";
    NewIssuedInvoice data;
    data.customer = 1;
    data.date = ymd(2025, 3, 15);
    data.amount = 106;
    data.firstDueDate = ymd(2025, 4, 15);
    data.operationType = {runtime::Value(1), runtime::Value("E"), runtime::Value(1),
                          runtime::Value("VENTAS"), runtime::Value("7000000")};
    data.vatType = editorVatType(1, 21);
    editor.NUEVA_(data);
    ASSERT_EQ(editor.OAPUNTES().NUMAPUNTES(), 1);
    EXPECT_DOUBLE_EQ(editor.OAPUNTES().lines()[0].amount, 15);
    EXPECT_TRUE(editor.OAPUNTES().lines()[0].outsideVat);
    ASSERT_EQ(editor.OIVA().ADATOS().size(), 1u);
    EXPECT_DOUBLE_EQ(editor.OIVA().SUMABASES(), 100);
    EXPECT_DOUBLE_EQ(editor.OVTOS().SUMA(), 106);
    EXPECT_DOUBLE_EQ(editor.TOTDECLARAR, 121);
    EXPECT_EQ(editor.TOCUENTA, "7000000");
    ASSERT_NE(editor.ACEPTAR(), 0u);
    EXPECT_TRUE(f.ui.texts(test::ScriptedUserInterface::What::Ask).empty());
}

class InvoiceDeletionTest : public IssuedInvoiceEditorTest {
protected:
    // Payments of a deleted invoice stay pending application on this
    // account.
    InvoiceDeletionTest() { settings::companySettings().PTEAPLIC = "5550000"; }
    ~InvoiceDeletionTest() override { settings::companySettings().PTEAPLIC.clear(); }

    void save(int count) {
        for (int i = 0; i < count; ++i) {
            startNew("121,00");
            editor.OIVA().PONSEGUNTOTAL(121, editorVatType(1, 21));
            editor.OVTOS().CREANUEVO(121, ymd(2025, 4, 15));
            editor.OAPUNTES().AGREGAR("6290000", 5, "I", true, false, false);
            editor.TOTDECLARAR = 121;
            ASSERT_NE(editor.ACEPTAR(), 0u);
        }
    }
    // What is left of invoice `number` in every table it hangs from.
    std::vector<std::string> leftOf(double number) {
        std::vector<std::string> left;
        const std::string n = std::to_string(static_cast<int>(number));
        for (const std::string& r : live(data::kEmitidas, "NUMERO"))
            if (r == n) left.push_back("Emi");
        for (const std::string& r : live(data::kLineasIva, "FACTURA"))
            if (r == n) left.push_back("Eriva");
        for (const std::string& r : live(data::kAjustes, "NUMERO"))
            if (r == n) left.push_back("Ajustes");
        for (const std::string& r : live(data::kVencimientos, "TPNUMERO"))
            if (r == n) left.push_back("Vtos");
        for (const test::JournalRow& r : f.readJournal())
            if (!r.deleted && r.tipo == "E" && r.numero == number) left.push_back("Diario");
        return left;
    }
    data::FEMITIDAS& invoices() { return *f.registry.N<data::FEMITIDAS>(data::kEmitidas); }
};

TEST_F(InvoiceDeletionTest, DeletingAnInvoiceLeavesNothingOfItAndTouchesNoOther) {
    save(2);
    invoices().GOTO(1);
    f.ui.answerNo();
    EXPECT_FALSE(BORRAER(nullptr, "E", true, false));
    EXPECT_FALSE(leftOf(1).empty());
    const auto asked = f.ui.texts(test::ScriptedUserInterface::What::Ask);
    EXPECT_EQ(asked, std::vector<std::string>{"\xBF Borramos esta factura ?"});
    f.ui.answerYes();
    EXPECT_TRUE(BORRAER(nullptr, "E", true, false));
    EXPECT_TRUE(leftOf(1).empty());
    EXPECT_EQ(leftOf(2).size(), 11u);  // record, line, adjustment, due date, 7 journal rows
}

// Deleting one paid invoice warns about its payments; deleting every
// invoice the list shows asks only its one question, paid or not. Either
// way, with no account for pending payments nothing is deleted.
TEST_F(InvoiceDeletionTest, APaidInvoiceIsWarnedAboutAloneButNotInABulkDeletion) {
    save(2);
    data::FVENCIMIENTOS& dues = *f.registry.N<data::FVENCIMIENTOS>(data::kVencimientos);
    dues.GOTO(2);
    // Paid but 21 through a line of bank movement 1.
    data::FPAGOS& lines = *f.registry.N<data::FPAGOS>(data::kPagos);
    ASSERT_TRUE(lines.APPEND());
    lines.BANCO(1);
    lines.NUMERO(1);
    lines.IMPORTE(dues.IMPORTE() - 21);
    lines.VTO(dues.NUMERO());
    dues.PENDIENTE(21);
    invoices().GOTO(2);
    f.ui.answerYes().answerNo();
    EXPECT_FALSE(BORRAER(nullptr, "E", true, false));
    EXPECT_NE(f.ui.texts(test::ScriptedUserInterface::What::Ask)[1].find("pagada en parte"),
              std::string::npos);

    administrator();
    settings::companySettings().PTEAPLIC.clear();
    f.ui.clear();
    f.ui.answerYes();
    EXPECT_FALSE(BORRATODASER(nullptr, "E"));
    const std::vector<std::string> told = f.ui.texts(test::ScriptedUserInterface::What::Message);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("Cta. Ptes. Aplicaci\xF3n"), std::string::npos) << told[0];
    for (double n : {1, 2}) EXPECT_EQ(leftOf(n).size(), 11u) << n;

    settings::companySettings().PTEAPLIC = "5550000";
    f.ui.clear();
    f.ui.answerYes();
    EXPECT_TRUE(BORRATODASER(nullptr, "E"));
    EXPECT_EQ(f.ui.texts(test::ScriptedUserInterface::What::Ask),
              std::vector<std::string>{"\xBF Borramos todas las facturas emitidas activas ?"});
    for (double n : {1, 2}) EXPECT_TRUE(leftOf(n).empty()) << n;
}

// An invoice collected whole through a bank movement: the question says it
// was paid (not "en parte"); the collection stays in the movement, pending
// application on the company's account for it. Without that account set
// the deletion is refused, naming the setting, and nothing is deleted.
TEST_F(InvoiceDeletionTest, AnInvoiceCollectedByTheBankLeavesItsCollectionPending) {
    const accounting::PostingServices posting = accounting::postingServices();
    const accounting::DueDateServices dueDateServices = accounting::dueDateServices();
    treasury::installTreasury();
    f.addAccount("5720001", "BANCO");
    f.addAccount("5550000", "PARTIDAS PENDIENTES DE APLICACION");
    data::FBANCOS& banks = *f.registry.N<data::FBANCOS>(data::kBancos);
    EXPECT_TRUE(banks.APPEND());
    banks.NUMERO(1);
    banks.NOMBRE("BANCO");
    banks.CUENTA("5720001");
    save(1);
    data::FVENCIMIENTOS& dues = *f.registry.N<data::FVENCIMIENTOS>(data::kVencimientos);
    dues.GOTO(1);
    treasury::MovementSave collection;
    collection.entity = treasury::treasuryEntity(1);
    collection.date = ymd(2025, 4, 15);
    collection.text = "COBRO";
    collection.lines = {treasury::PaymentLine{0, 0, 0, 121, dues.NUMERO(), "", 0, 0, ""}};
    ASSERT_NE(treasury::GRABAMOVBANCO(collection), 0);

    settings::companySettings().PTEAPLIC.clear();
    invoices().GOTO(1);
    f.ui.answerYes();
    EXPECT_FALSE(BORRAER(nullptr, "E", true, false));
    const std::vector<std::string> told = f.ui.texts(test::ScriptedUserInterface::What::Message);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("Par\xE1metros > Cuentas > Cta. Ptes. Aplicaci\xF3n en Bancos"),
              std::string::npos)
        << told[0];
    EXPECT_EQ(leftOf(1).size(), 11u) << "nothing deleted";

    settings::companySettings().PTEAPLIC = "5550000";
    f.ui.clear();
    f.ui.answerYes().answerYes();
    invoices().GOTO(1);
    EXPECT_TRUE(BORRAER(nullptr, "E", true, false));
    const std::vector<std::string> asked = f.ui.texts(test::ScriptedUserInterface::What::Ask);
    ASSERT_EQ(asked.size(), 2u);
    // Paid in full, the warning is the one of any payment.
    EXPECT_EQ(asked[1],
              "Esta factura ha sido pagada en parte\r\nSi la borramos, los pagos realizados se "
              "convertir\xE1n en partidas pendientes de aplicaci\xF3n\r\n\xBF Seguimos ?");
    EXPECT_TRUE(leftOf(1).empty());
    std::vector<std::string> movementRows;
    double balance = 0;
    for (const test::JournalRow& r : f.readJournal()) {
        if (r.deleted) continue;
        balance += r.importe;
        EXPECT_TRUE(!r.cuenta.empty() || r.importe == 0) << r.tipo << r.numero;
        if (r.tipo == "B" && !r.cuenta.empty())
            movementRows.push_back(r.cuenta + "|" + std::to_string(int(r.importe)));
    }
    EXPECT_NEAR(balance, 0, 0.001);
    EXPECT_EQ(movementRows, (std::vector<std::string>{"5720001|121", "5550000|-121"}));
    accounting::postingServices() = posting;
    accounting::dueDateServices() = dueDateServices;
}

// A company of several users opens its tables shared: every table the run
// writes is in its batch at each step, and every batch is ended at its end.
TEST_F(InvoiceDeletionTest, ABulkDeletionWritesItsTablesInBatches) {
    save(3);
    administrator();
    auto& r = f.registry;
    const std::vector<data::JSERVER*> written{&invoices(), r.N<data::FERIVA>(data::kLineasIva),
                                              r.N<data::FVENCIMIENTOS>(data::kVencimientos),
                                              r.N<data::FAJUSTES>(data::kAjustes),
                                              r.N<data::FDIARIO>(data::kDiario)};
    int batched = 0;
    test::countBatchedSteps(f.ui, written, batched);
    f.ui.answerYes();
    ASSERT_TRUE(BORRATODASER(nullptr, "E"));
    EXPECT_EQ(batched, 3) << "one step for each invoice";
    for (const data::JSERVER* table : written) EXPECT_FALSE(table->inBatch());
    for (double n : {1, 2, 3}) EXPECT_TRUE(leftOf(n).empty()) << n;
    EXPECT_FALSE(std::filesystem::exists(f.folder() / "BorradoFacturas.marca"));
}

// A row another user holds, or a read-only table, stops the deletion there:
// the invoice stays, and so does the mark, which finishes the job once the
// row is free. A delivery note that cannot let go of the invoice is one of
// them: it used to be kept naming a deleted invoice, and a read-only note
// table had the deletion find the same note for ever.
TEST_F(InvoiceDeletionTest, ARowAnotherUserHoldsKeepsTheMarkUntilItIsFree) {
    auto& journal = *f.registry.N<data::FDIARIO>(data::kDiario);
    data::JSERVER& notes = *f.registry.N<data::JSERVER>(data::kAlbaranesEmitidos);
    data::JSERVER& splits = *f.registry.N<data::JSERVER>(data::kRepartoAlbaranes);
    double number = 0;
    const auto journalRow = [&]() -> std::uint32_t {
        for (std::uint32_t r = 1; r <= journal.RECCOUNT(); ++r) {
            journal.GOTO(r);
            if (!journal.DELETED() && journal.TIPO() == "E" && journal.NUMERO() == number &&
                !journal.CUENTA().empty())
                return r;
        }
        return 0;
    };
    const auto noteOn = [&]() -> std::uint32_t {
        EXPECT_TRUE(notes.APPEND());
        notes.FIELDPUT("NUMERO", runtime::Value(number));
        notes.FIELDPUT("FACTURA", runtime::Value(number));
        return notes.RECNO();
    };
    data::JSERVER& adjustments = *f.registry.N<data::JSERVER>(data::kAjustes);
    const auto adjustmentRow = [&]() -> std::uint32_t {
        for (std::uint32_t r = 1; r <= adjustments.RECCOUNT(); ++r) {
            adjustments.GOTO(r);
            if (!adjustments.DELETED() && adjustments.FIELDGET("NUMERO").asNumber() == number)
                return r;
        }
        return 0;
    };
    const auto splitOn = [&]() -> std::uint32_t {
        EXPECT_TRUE(splits.APPEND());
        splits.FIELDPUT("TIPO", runtime::Value("E"));
        splits.FIELDPUT("ALBARAN", runtime::Value(number));
        splits.FIELDPUT("FACTURA", runtime::Value(number));
        return splits.RECNO();
    };
    struct Case {
        const char* name;
        data::JSERVER* table;
        // Lays out the rows; the record another user holds, none for the
        // table switched read-only.
        std::function<std::uint32_t()> prepare;
        bool readOnly;
    };
    const std::vector<Case> cases{
        {"a journal row", &journal, journalRow, false},
        {"an adjustment row", &adjustments, adjustmentRow, false},
        {"a delivery note on the invoice", &notes, noteOn, false},
        {"the delivery notes read-only", &notes, noteOn, true},
        {"a split row of a note", &splits, splitOn, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        save(1);
        invoices().GOTO(invoices().RECCOUNT());
        number = invoices().NUMERO();
        const std::uint32_t held = c.prepare();
        ASSERT_GT(held, 0u);
        f.registry.UNLOCK();
        data::JSERVER other(c.table->FILESPEC(), true);
        if (c.readOnly)
            c.table->SOLOLECTURA(true);
        else
            ASSERT_TRUE(other.RLOCK(held));
        invoices().GOTO(invoices().RECCOUNT());
        f.ui.clear();
        f.ui.answerYes();
        EXPECT_FALSE(BORRAER(nullptr, "E", true, false));
        const std::vector<std::string> told =
            f.ui.texts(test::ScriptedUserInterface::What::Message);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_NE(told[0].find(c.readOnly ? "\xF3lo lectura" : "en uso por otro usuario"),
                  std::string::npos)
            << told[0];
        const std::vector<std::string> left = leftOf(number);
        EXPECT_NE(std::find(left.begin(), left.end(), "Emi"), left.end());
        EXPECT_TRUE(std::filesystem::exists(f.folder() / "BorradoFacturas.marca"));
        c.table->SOLOLECTURA(false);
        other.UNLOCK();
        RECUPERABORRADOFACTURAS();
        EXPECT_TRUE(leftOf(number).empty());
        EXPECT_FALSE(std::filesystem::exists(f.folder() / "BorradoFacturas.marca"));
        const std::string n = std::to_string(static_cast<int>(number));
        for (const std::string& r : live(data::kAlbaranesEmitidos, "NUMERO,FACTURA"))
            EXPECT_NE(r, n + "|" + n) << "a note still names the invoice";
        for (const std::string& r : live(data::kRepartoAlbaranes, "FACTURA"))
            EXPECT_NE(r, n) << "a split row still names the invoice";
    }
}

TEST_F(InvoiceDeletionTest, ABulkDeletionKilledMidwayIsFinishedByTheNextRun) {
    save(4);
    administrator();
    const pid_t child = fork();
    if (child == 0) {
        f.ui.allowUnusedAnswers();
        f.ui.answerYes();
        f.ui.onWaitProgress([](int bar, long long percent) {
            if (bar == 1 && percent >= 50) ::raise(SIGKILL);
        });
        BORRATODASER(nullptr, "E");
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    f.registry.CERRAR();
    EXPECT_TRUE(std::filesystem::exists(f.folder() / "BorradoFacturas.marca"));
    // The run writes in batches published at its end: killed midway, it
    // leaves every table as it was, and the mark has the restart finish it.
    for (double n : {1, 2, 3, 4}) EXPECT_EQ(leftOf(n).size(), 11u) << n;
    RECUPERABORRADOFACTURAS();
    for (double n : {1, 2, 3, 4}) EXPECT_TRUE(leftOf(n).empty()) << n;
    EXPECT_FALSE(std::filesystem::exists(f.folder() / "BorradoFacturas.marca"));
}

}  // namespace
}  // namespace vyr::invoicing
