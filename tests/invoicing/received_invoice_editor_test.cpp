#include "invoicing/received_invoice_editor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/bulk_write_guard.h"
#include "core/clred.h"
#include "data/fdiario.h"
#include "data/ffacturas.h"
#include "data/fiva.h"
#include "data/flbi.h"
#include "data/fterceros.h"
#include "data/fvencimientos.h"
#include "data/party_lookup.h"
#include "data/save_mark.h"
#include "data/table_numbers.h"
#include "invoicing/eriva.h"
#include "invoicing/invoice_asset_services.h"
#include "invoicing/invoice_deletion.h"
#include "invoicing/invoice_posting.h"
#include "invoicing/received_invoice_entry.h"
#include "invoicing/vat_lines.h"
#include "journal_fixture.h"
#include "plain_invoice_view.h"
#include "runtime/numbers.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "settlement_period_checks.h"
#include "support/dbfread.h"
#include "support/killed_saves.h"
#include "support/posting_period.h"
#include "ui/desformatea.h"

namespace vyr::invoicing {
namespace {

using test::ymd;
using Rows = std::vector<std::pair<std::string, double>>;
using What = test::ScriptedUserInterface::What;

class PlainReceivedView : public test::PlainInvoiceView<ReceivedInvoiceView> {
public:
    void showSupplier(const std::string& label) override { supplier = label; }
    std::string supplierDateText() const override { return supplierDate; }
    void setSupplierDateText(const std::string& text) override { supplierDate = text; }
    std::string supplierNumberText() const override { return supplierNumber; }
    void setSupplierNumberText(const std::string& text) override { supplierNumber = text; }
    void focusSupplierDate() override {}
    std::string supplier, supplierDate, supplierNumber;
};

runtime::Array inputVat(double rate, double surcharge = 0) {
    using runtime::Value;
    return {Value(1),     Value("S"),       Value(1),         Value("Tipo"),
            Value(rate),  Value("4720000"), Value(surcharge), Value(surcharge ? "4720100" : ""),
            Value(false), Value(false),     Value("T")};
}

runtime::Array purchases() {
    using runtime::Value;
    return {Value(1), Value("R"), Value(1), Value("COMPRAS"), Value("6000000")};
}

class ReceivedInvoiceEditorTest : public ::testing::Test {
protected:
    ReceivedInvoiceEditorTest() : previousDecimals_(settings::companySettings().DECIMALES) {
        settings::companySettings().DECIMALES = 2;
        installInvoicePosting();
        f.addAccount("4000001", "PROVEEDOR UNO");
        f.addAccount("4000002", "PROVEEDOR DOS");
        f.addAccount("6000000", "COMPRAS");
        f.addAccount("4070001", "ANTICIPOS PROVEEDOR UNO");
        addSupplier(1, "PROVEEDOR UNO", "4000001");
        addSupplier(2, "PROVEEDOR DOS", "4000002");
    }
    ~ReceivedInvoiceEditorTest() override {
        settings::companySettings().DECIMALES = previousDecimals_;
        core::endNetwork();
    }

    data::FPROVEEDORES& suppliers() {
        return *f.registry.N<data::FPROVEEDORES>(data::kProveedores);
    }
    void addSupplier(double number, const std::string& name, const std::string& account) {
        EXPECT_TRUE(suppliers().APPEND());
        suppliers().NUMERO(number);
        suppliers().NOMBRE(name);
        suppliers().CUENTA(account);
    }
    // The quick entry's data of an invoice of supplier 1 of `amount`,
    // registered on 20/03/2025, the supplier's invoice "A-17" of 15/03/2025.
    NewReceivedInvoice quick(double amount, double supplier = 1) {
        NewReceivedInvoice data;
        data.supplier = supplier;
        data.registered = ymd(2025, 3, 20);
        data.amount = amount;
        data.dueDate = ymd(2025, 4, 15);
        data.supplierDate = ymd(2025, 3, 15);
        data.supplierNumber = "A-17";
        data.operationType = purchases();
        data.vatType = inputVat(21);
        return data;
    }
    // A new invoice of supplier 1 against purchases 6000000 of `total`,
    // with no VAT line.
    void startBlank(const std::string& total) {
        editor.NUEVA_(quick(0));
        view.totalValue = total;
        editor.OIVA().ADATOS({});
        editor.OVTOS() = accounting::CLVTOS("R", 0);
        editor.OVTOS().PONCUENTADEVENGODEFECTO("4000001");
    }
    Rows journalOf(double numero, const std::string& multi = " ") {
        Rows out;
        for (const test::JournalRow& r : f.readJournal()) {
            const std::string m = r.multi.empty() ? " " : r.multi;
            if (!r.deleted && r.tipo == "R" && r.numero == numero && m == multi &&
                !r.cuenta.empty())
                out.emplace_back(r.cuenta, std::round(r.importe * 100) / 100);
        }
        return out;
    }
    static Rows pairs(const std::vector<accounting::EntryLine>& lines) {
        Rows out;
        for (const accounting::EntryLine& l : lines)
            out.emplace_back(l.cuenta, std::round(l.importe * 100) / 100);
        return out;
    }
    std::vector<std::string> live(int table, const std::string& fields) {
        data::JSERVER* t = f.registry.N<data::JSERVER>(table);
        EXPECT_TRUE(t->COMMIT());
        return test::dbfreadFields(t->FILESPEC(), fields);
    }
    std::vector<double> dueAmounts() {
        std::vector<double> out;
        for (const accounting::DueDate& d : editor.OVTOS().vencimientos())
            if (!d.borrado) out.push_back(std::round(d.IMPORTE * 100) / 100);
        return out;
    }

    test::JournalFixture f;
    PlainReceivedView view;
    ReceivedInvoiceEditor editor{view};

private:
    int previousDecimals_;
};

TEST_F(ReceivedInvoiceEditorTest, TheEntryOfAnInvoiceDebitsExpenseAndVatAndCreditsTheSupplier) {
    struct Vat {
        double base, vat, re;
        bool deductible;
    };
    struct Adjustment {
        std::string account;
        double amount;
        std::string counterpart;
        bool newEntry;
    };
    struct Case {
        const char* name;
        std::string total;
        std::vector<Vat> lines;
        std::vector<Adjustment> adjustments;
        Rows entry1;
        Rows entry2;
    };
    const Case cases[] = {
        {"deductible VAT",
         "121,00",
         {{100, 21, 0, true}},
         {},
         {{"6000000", 100}, {"4000001", -121}, {"4720000", 21}},
         {}},
        {"non-deductible VAT stays in the expense",
         "121,00",
         {{100, 21, 0, false}},
         {},
         {{"6000000", 121}, {"4000001", -121}},
         {}},
        {"surcharge after its VAT",
         "126,20",
         {{100, 21, 5.2, true}},
         {},
         {{"6000000", 100}, {"4000001", -126.2}, {"4720000", 21}, {"4720100", 5.2}},
         {}},
        {"withholding against the supplier",
         "121,00",
         {{100, 21, 0, true}},
         {{"4751000", -15, "P", false}},
         {{"6000000", 100}, {"4000001", -106}, {"4720000", 21}, {"4751000", -15}},
         {}},
        {"adjustment against the expense",
         "121,00",
         {{100, 21, 0, true}},
         {{"6290000", 10, "G", false}},
         {{"6000000", 90}, {"4000001", -121}, {"4720000", 21}, {"6290000", 10}},
         {}},
        {"an adjustment opening an entry of its own",
         "121,00",
         {{100, 21, 0, true}},
         {{"6290000", 7, "G", true}},
         {{"6000000", 100}, {"4000001", -121}, {"4720000", 21}},
         {{"6000000", -7}, {"4000001", 0}, {"6290000", 7}}},
        {"a line without VAT or surcharge adds no row",
         "100,00",
         {{100, 0, 0, true}},
         {},
         {{"6000000", 100}, {"4000001", -100}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startBlank(c.total);
        bool first = true;
        for (const Vat& v : c.lines) {
            editor.OIVA().NUEVOREGISTRO(first, inputVat(v.vat == 0 ? 0 : 21, v.re), v.base, v.vat,
                                        v.re);
            first = false;
            editor.OIVA().select(static_cast<int>(editor.OIVA().ADATOS().size()));
            if (!v.deductible) editor.OIVA().CAMBIARPULSADO(vat_line::kNoDedu);
        }
        for (const Adjustment& a : c.adjustments)
            editor.OAPUNTES().AGREGAR(a.account, a.amount, a.counterpart, a.newEntry, false, false);
        EXPECT_EQ(pairs(editor.CONTABILIDAD(1)), c.entry1);
        if (!c.entry2.empty()) {
            EXPECT_EQ(pairs(editor.CONTABILIDAD(2)), c.entry2);
        }
    }
}

// The heading of a received invoice's entry, as the "Contabilidad" tab shows
// it once the invoice is opened again, carries the number as the number
// field holds it: under free numbering (series "9") the one typed, whether
// the company keeps series "9" among its series or not.
TEST_F(ReceivedInvoiceEditorTest, TheShownEntryIsHeadedWithTheNumberAsItsFieldHoldsIt) {
    settings::RPARAMETROS& company = settings::companySettings();
    const settings::NumberingSeriesList previousSeries = company.PLNUMREC;
    const std::string previousTemplate = company.PLRECCON;
    company.PLRECCON = "Rec. {PLANTILLA} / {NOMBRE}";
    const test::EntryHeadingCase cases[] = {
        {"a numbered series", true, nullptr, "Rec. R-1 / PROVEEDOR UNO"},
        {"free numbering", true, "FX-88", "Rec. FX-88 / PROVEEDOR UNO"},
        {"free numbering, series 9 not stored", false, "FX-89", "Rec. FX-89 / PROVEEDOR UNO"},
        {"only the right end trimmed", true, "  FX-90  ", "Rec.   FX-90 / PROVEEDOR UNO"},
    };
    int n = 0;
    for (const test::EntryHeadingCase& c : cases) {
        SCOPED_TRACE(c.name);
        company.PLNUMREC = test::entryHeadingSeries(c, "R-{FACTURA}");
        NewReceivedInvoice data = quick(121);
        data.supplierNumber = "A-" + std::to_string(++n);
        editor.NUEVA_(data);
        if (c.typed) test::typeFreeNumber(editor, view.numberField, c.typed);
        const std::uint32_t record = editor.ACEPTAR();
        ASSERT_NE(record, 0u);
        ReceivedInvoiceEditor reopened(view);
        reopened.DBF2VARIABLES_(record);
        reopened.MUESTRACONTABILIDAD();  // the tab chosen
        EXPECT_EQ(view.page.captionText, c.heading);
    }
    company.PLNUMREC = previousSeries;
    company.PLRECCON = previousTemplate;
}

TEST_F(ReceivedInvoiceEditorTest, TheAmountToPayLeavesOutWhatIsSetOffAgainstTheSupplier) {
    const auto row = [](double amount, const char* counterpart) {
        AutomaticResult r;
        r.line.IMPORTE = amount;
        r.line.CONTRA = counterpart;
        return r;
    };
    struct Case {
        double total;
        std::vector<AutomaticResult> rows;
        double expected;
    };
    const Case cases[] = {
        {121, {}, -121},
        {121, {row(-15, "P")}, -106},
        {121, {row(10, "G")}, -121},
        {121, {row(-15, "P"), row(-106, "P")}, 0},
        {-50, {}, 50},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(amountToPay(c.total, c.rows), c.expected);
}

// A save killed before each of its disk writes in turn, then the company
// opened again: the invoice whole (record, VAT line, due date, entry) or
// none of it, every entry balanced, no blank record.
TEST_F(ReceivedInvoiceEditorTest, ASaveKilledAtAnyWriteLeavesTheWholeInvoiceOrNone) {
    const test::KilledSaves saves = test::expectWholeOrNone(
        f.folder(), [&] { f.registry.CERRAR(); },
        [&] {
            PlainReceivedView shown;
            ReceivedInvoiceEditor own(shown);
            own.NUEVA_(quick(121));
            shown.totalValue = "121,00";
            common::CompanyWriteLock lock;
            return own.GRABADATOS_() != 0;
        },
        [] { data::RECUPERAGRABACIONES(); }, 11);
    EXPECT_EQ(test::dbfreadFields(saves.whole / "Rec.dbf", "NUMERO,TOTAL"),
              (std::vector<std::string>{"1|121"}));
}

TEST_F(ReceivedInvoiceEditorTest, ANewInvoiceIsFilledFromTheQuickEntry) {
    settings::companySettings().SIFCONTRECPROV = true;
    editor.NUEVA_(quick(121));
    EXPECT_EQ(view.date, ui::dateText(ymd(2025, 3, 15)));  // the supplier's date
    EXPECT_EQ(view.registered, ui::dateText(ymd(2025, 3, 20)));
    EXPECT_EQ(view.supplier, "PROVEEDOR UNO");
    EXPECT_EQ(view.supplierNumber, "A-17");
    EXPECT_EQ(editor.PRCUENTA, "4000001");
    EXPECT_EQ(editor.TOCUENTA, "6000000");
    EXPECT_EQ(dueAmounts(), (std::vector<double>{-121}));
    EXPECT_DOUBLE_EQ(editor.OIVA().SUMABASES(), 100);
    EXPECT_DOUBLE_EQ(editor.TOTDECLARAR, 121);
    EXPECT_EQ(editor.DECLTERC, "B");
    EXPECT_TRUE(editor.MIRAVENCIMIENTOS());

    settings::companySettings().SIFCONTRECPROV = false;
    editor.NUEVA_(quick(-50));
    EXPECT_EQ(view.date, ui::dateText(ymd(2025, 3, 20)));  // the register date
    EXPECT_EQ(dueAmounts(), (std::vector<double>{50}));
    settings::companySettings().SIFCONTRECPROV = true;
}

// An invoice booked to an account without supplier record shows the
// account's title as the supplier, new and opened again.
TEST_F(ReceivedInvoiceEditorTest, AnAccountWithoutSupplierShowsItsTitle) {
    f.addAccount("4100009", "ACREEDORES VARIOS");
    NewReceivedInvoice data = quick(121, 0);
    data.supplierAccount = "4100009";
    editor.NUEVA_(data);
    EXPECT_EQ(view.supplier, "* ACREEDORES VARIOS [4100009]");
    const std::uint32_t record = editor.ACEPTAR();
    ASSERT_NE(record, 0u);
    view.supplier.clear();
    ReceivedInvoiceEditor reopened(view);
    reopened.DBF2VARIABLES_(record);
    EXPECT_EQ(view.supplier, "* ACREEDORES VARIOS [4100009]");
}

TEST_F(ReceivedInvoiceEditorTest, TheSuppliersAutomaticLinesShapeDueDatesVatAndDeclaration) {
    // A withholding of 15 against the supplier inside the VAT base, and
    // carriage of 10 against the expense outside it, neither offered for
    // editing.
    suppliers().GOTO(1);
    const std::string dot = "\xB7";
    suppliers().CONTACTOS("I4751000" + dot + "Retencion" + dot + dot + "P" + dot + "H" + dot + "0" +
                          dot + "15" + dot + "S" + dot + "X" + dot + "S\r\n" + "I6290000" + dot +
                          "Portes" + dot + dot + "G" + dot + "D" + dot + "0" + dot + "10" + dot +
                          "S" + dot + "I" + dot + "N");
    editor.NUEVA_(quick(121));
    EXPECT_EQ(dueAmounts(), (std::vector<double>{-106}));
    // The VAT base leaves out the carriage.
    EXPECT_DOUBLE_EQ(editor.OIVA().SUMABASESMASIVA(), 111);
    ASSERT_EQ(editor.OAPUNTES().NUMAPUNTES(), 2);
    EXPECT_TRUE(editor.OAPUNTES().lines()[1].outsideVat);
    EXPECT_DOUBLE_EQ(editor.TOTDECLARAR, 136);  // 121 less the declared -15
    EXPECT_TRUE(editor.MIRAVENCIMIENTOS());
}

// With several VAT types asked for, the bases are asked after the
// automatic lines and the invoice keeps the amount typed: with none, its
// total and declared amount stay 0 and there is no due date, whatever the
// bases come to.
TEST_F(ReceivedInvoiceEditorTest, SeveralVatTypesLeaveTheTypedAmountAsTheInvoices) {
    data::FIVA& types = *f.registry.N<data::FIVA>(data::kTiposIva);
    for (const auto& [number, rate] : {std::pair{1, 21.0}, std::pair{2, 10.0}}) {
        ASSERT_TRUE(types.APPEND());
        types.TIPO("S");
        types.NUMERO(number);
        types.TEXTO(rate > 20 ? "General" : "Reducido");
        types.IVA(rate);
        types.CTA_IVA("4720000");
    }
    SIVARIOSIVA = true;
    multiVatDialog() = [](platform::WindowHandle, const std::vector<runtime::Array>& shown) {
        return std::optional(std::vector<MultiVatBase>(shown.size(), MultiVatBase{100}));
    };
    const struct {
        double amount;
        std::vector<double> dueDates;
    } cases[] = {{231, {-231}}, {0, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        editor.NUEVA_(quick(c.amount));
        EXPECT_DOUBLE_EQ(editor.OIVA().SUMABASESMASIVA(), 231);
        EXPECT_DOUBLE_EQ(runtime::val(view.totalValue), c.amount) << view.totalValue;
        EXPECT_EQ(dueAmounts(), c.dueDates);
        EXPECT_DOUBLE_EQ(editor.TOTDECLARAR, c.amount);
    }
    SIVARIOSIVA = false;
    multiVatDialog() = nullptr;
}

TEST_F(ReceivedInvoiceEditorTest, AnAdvanceInvoiceIsBookedToTheSuppliersAdvanceAccount) {
    suppliers().GOTO(1);
    suppliers().ANTICIPO("4070001");
    NewReceivedInvoice data = quick(121);
    data.advanceMode = 2;
    editor.NUEVA_(data);
    EXPECT_EQ(editor.TIPOOP, 0);
    EXPECT_EQ(editor.TOCUENTA, "4070001");
    EXPECT_EQ(view.operation, "* ANTICIPOS PROVEEDOR UNO");
}

TEST_F(ReceivedInvoiceEditorTest, ASecondSaveInTheSameWindowRewritesTheSameInvoice) {
    editor.NUEVA_(quick(121));
    editor.OREFERENCIAS().PONNUEVAS({3});
    view.notesText = "  Primera  ";
    const std::uint32_t record = editor.ACEPTAR();
    ASSERT_NE(record, 0u);
    EXPECT_TRUE(editor.LNUEVA);  // opened as new, and still so
    view.registration = "44";
    ASSERT_EQ(editor.ACEPTAR(), record);
    EXPECT_EQ(live(data::kRecibidas,
                   "NUMERO,PROVEEDOR,PRCUENTA,PRFACTURA,PRFECHA,REGFECHA,FECHA,TOCUENTA,TOTAL,"
                   "REGISTRO,NOTAS,DECLTERC,TOTALDECL"),
              (std::vector<std::string>{"1|1|4000001|A-17|2025-03-15|2025-03-20|2025-03-15|"
                                        "6000000|121|44|  Primera|B|121"}));
    EXPECT_EQ(live(data::kVencimientos, "TIPO,TPNUMERO,IMPORTE"),
              (std::vector<std::string>{"R|1|-121"}));
    EXPECT_EQ(live(data::kReferenciasAsignadas, "TIPO,NUMERO,TPNUMERO"),
              (std::vector<std::string>{"R|3|1"}));
    EXPECT_EQ(view.references, "Ref+");
    EXPECT_EQ(journalOf(1), (Rows{{"6000000", 100}, {"4720000", 21}, {"4000001", -121}}));

    ReceivedInvoiceEditor reopened(view);
    reopened.DBF2VARIABLES_(record);
    EXPECT_EQ(view.supplierNumber, "A-17");
    EXPECT_EQ(view.supplierDate, ui::dateText(ymd(2025, 3, 15)));
    EXPECT_FALSE(reopened.LNUEVA);
    ASSERT_EQ(reopened.ACEPTAR(), record);
    EXPECT_TRUE(f.ui.texts(What::Ask).empty());
}

// A stored invoice is booked to its supplier's account as the supplier's
// record holds it when the invoice is opened: the due dates' default
// account, the entry and the next save take it. A supplier whose record is
// gone, or has no account, leaves the invoice on the account it was stored
// with (its entry keeps the supplier row's account).
TEST_F(ReceivedInvoiceEditorTest, AStoredInvoiceTakesItsSuppliersAccountAsItStandsNow) {
    f.addAccount("4000011", "PROVEEDOR UNO NUEVA");
    struct Case {
        const char* name;
        double supplier;
        std::function<void()> change;
        std::string account;
    };
    const Case cases[] = {
        {"the supplier's account changed", 1,
         [this] {
             data::LEEPROVEEDOR(1);
             suppliers().CUENTA("4000011");
         },
         "4000011"},
        {"the supplier's record gone", 2,
         [this] {
             data::LEEPROVEEDOR(2);
             suppliers().NUMERO(20);
         },
         "4000002"},
        {"the supplier without account", 1,
         [this] {
             data::LEEPROVEEDOR(1);
             suppliers().CUENTA("");
         },
         "4000011"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::uint32_t record = 0;
        double number = 0;
        {
            ReceivedInvoiceEditor first(view);
            NewReceivedInvoice data = quick(121, c.supplier);
            data.supplierNumber = c.name;  // each case's own supplier invoice
            first.NUEVA_(data);
            record = first.ACEPTAR();
            number = first.NUMERO;
        }
        ASSERT_NE(record, 0u);
        c.change();
        ReceivedInvoiceEditor reopened(view);
        reopened.DBF2VARIABLES_(record);
        EXPECT_EQ(reopened.PRCUENTA, c.account);
        EXPECT_EQ(reopened.OVTOS().cuentaDevengo(), c.account);
        const std::vector<accounting::EntryLine> rows = reopened.CONTABILIDAD(1);
        ASSERT_GE(rows.size(), 2u);
        EXPECT_EQ(rows[1].cuenta, c.account);
        ASSERT_EQ(reopened.ACEPTAR(), record);
        data::FRECIBIDAS& invoices = *f.registry.N<data::FRECIBIDAS>(data::kRecibidas);
        invoices.GOTO(record);
        EXPECT_EQ(invoices.PRCUENTA(), c.account);
        const Rows entry = journalOf(number);
        EXPECT_NE(
            std::find(entry.begin(), entry.end(), std::pair<std::string, double>{c.account, -121}),
            entry.end());
    }
    EXPECT_EQ(live(data::kRecibidas, "NUMERO,PRCUENTA"),
              (std::vector<std::string>{"1|4000011", "2|4000002", "3|4000011"}));
}

// A supplier chosen anew takes along the due dates owed on the former
// supplier's account, also one that names that account itself; a due date
// owed on another account keeps it.
TEST_F(ReceivedInvoiceEditorTest, ANewSupplierTakesTheDueDatesOwedOnTheFormerOnesAccount) {
    f.addAccount("4000009", "OTRO ACREEDOR");
    editor.NUEVA_(quick(121));
    editor.OVTOS() = accounting::CLVTOS("R", 0);
    editor.OVTOS().PONCUENTADEVENGODEFECTO("4000001");
    editor.OVTOS().CREANUEVO(-100, ymd(2025, 4, 15), "4000001", false, 0, 0);
    editor.OVTOS().CREANUEVO(-21, ymd(2025, 5, 15), "4000009", false, 0, 0);

    editor.CAMBIAPROVEEDOR(2);
    EXPECT_EQ(view.supplier, "PROVEEDOR DOS");
    f.ui.answerYes();  // the due date owed on another account is not what the supplier is owed
    ASSERT_NE(editor.ACEPTAR(), 0u);
    EXPECT_EQ(live(data::kRecibidas, "PROVEEDOR,PRCUENTA"),
              (std::vector<std::string>{"2|4000002"}));
    EXPECT_EQ(live(data::kVencimientos, "IMPORTE,CUENTA,CUENTADEF"),
              (std::vector<std::string>{"-100||4000002", "-21|4000009|4000002"}));
}

// A company of several users opens its tables shared: deleting every
// received invoice writes the invoices, what hangs from them and their
// investment goods in batches; the goods kept no longer name an invoice.
TEST_F(ReceivedInvoiceEditorTest, DeletingEveryInvoiceWritesInBatchesAndLetsTheGoodsGo) {
    for (double supplier : {1, 2}) {
        ReceivedInvoiceEditor entry(view);
        entry.NUEVA_(quick(121, supplier));
        ASSERT_NE(entry.ACEPTAR(), 0u);
    }
    auto& goods = *f.registry.N<data::FLBI>(data::kBienesInversion);
    for (double invoice : {1, 2, 0}) {
        EXPECT_TRUE(goods.APPEND());
        goods.RECIBIDA(invoice);
    }
    EXPECT_TRUE(goods.COMMIT());
    goods.UNLOCK();
    core::INIRED(core::NetworkSettings{}).USUARIO.LADMINISTRADOR = true;
    auto& r = f.registry;
    const std::vector<data::JSERVER*> written{r.N<data::FRECIBIDAS>(data::kRecibidas),
                                              r.N<data::FVENCIMIENTOS>(data::kVencimientos),
                                              r.N<data::FDIARIO>(data::kDiario), &goods};
    int batched = 0;
    test::countBatchedSteps(f.ui, written, batched);
    f.ui.answerYes().answerNo();  // every invoice; not the goods
    ASSERT_TRUE(BORRATODASER(nullptr, "R"));
    EXPECT_EQ(batched, 2) << "one step for each invoice";
    for (const data::JSERVER* table : written) EXPECT_FALSE(table->inBatch());
    EXPECT_TRUE(live(data::kRecibidas, "NUMERO").empty());
    EXPECT_TRUE(live(data::kVencimientos, "TPNUMERO").empty());
    EXPECT_TRUE(journalOf(1).empty());
    EXPECT_EQ(live(data::kBienesInversion, "RECIBIDA"), (std::vector<std::string>{"0", "0", "0"}));
}

TEST_F(ReceivedInvoiceEditorTest, TheChecksNameTheMissingDatesAndAskAboutDueDatesOnlyWhenNew) {
    editor.NUEVA_(quick(121));
    view.supplierDate.clear();
    EXPECT_FALSE(editor.CONTROLERRORES());
    view.supplierDate = "15/03/2025";
    view.date.clear();
    EXPECT_FALSE(editor.CONTROLERRORES());
    EXPECT_EQ(f.ui.texts(What::Message), (std::vector<std::string>{"Falta la fecha del proveedor",
                                                                   "Falta la fecha contable"}));
    view.date = "15/03/2025";
    editor.OVTOS().CREANUEVO(-10, ymd(2025, 5, 1));
    f.ui.answerNo();
    EXPECT_FALSE(editor.CONTROLERRORES());
    ASSERT_EQ(f.ui.texts(What::Ask).size(), 1u);
    f.ui.clear();
    f.ui.answerYes();
    const std::uint32_t record = editor.ACEPTAR();
    ASSERT_NE(record, 0u);
    f.ui.clear();
    ReceivedInvoiceEditor reopened(view);
    reopened.DBF2VARIABLES_(record);
    EXPECT_FALSE(reopened.MIRAVENCIMIENTOS());
    EXPECT_TRUE(reopened.CONTROLERRORES());
    EXPECT_TRUE(f.ui.texts(What::Ask).empty());
}

// A company that posts only in 2026 books on 29/12/2026 a supplier's invoice
// payable on 28/01/2027: the due date posts nothing when saved and is no
// reason to refuse the invoice; only a payment asked to be made at once on
// that date is refused, with the limits named.
TEST_F(ReceivedInvoiceEditorTest,
       ADecemberInvoiceOnTermsSavesAndOnlyAPaymentOutsideTheYearIsRefused) {
    const test::PostingPeriod year(ymd(2026, 1, 1), ymd(2026, 12, 31));
    const auto december = [this](runtime::Date due, bool payNow) {
        NewReceivedInvoice data = quick(121);
        data.registered = data.supplierDate = ymd(2026, 12, 29);
        data.dueDate = due;
        data.payingEntity = payNow ? 1 : 0;
        data.payNow = payNow;
        return data;
    };
    test::expectOnlySettlementsOutsideThePeriodRefused(f.ui, [&](const test::DecemberDue& c) {
        editor.NUEVA_(december(c.due, c.settledAtOnce));
        return editor.CONTROLERRORES();
    });
    editor.NUEVA_(december(ymd(2027, 1, 28), false));
    ASSERT_NE(editor.ACEPTAR(), 0u);
    EXPECT_EQ(live(data::kVencimientos, "TIPO,FECHA,IMPORTE,PENDIENTE"),
              (std::vector<std::string>{"R|2027-01-28|-121|-121"}));
    EXPECT_EQ(journalOf(1), (Rows{{"6000000", 100}, {"4720000", 21}, {"4000001", -121}}));
}

TEST_F(ReceivedInvoiceEditorTest, TheDuplicateKeyIsNumberSupplierAndDate) {
    editor.NUEVA_(quick(121));
    view.supplierNumber = "FACTURA-2025-000000017";  // 22 characters, stored as 20
    ASSERT_NE(editor.ACEPTAR(), 0u);
    struct Case {
        const char* number;
        double supplier;
        runtime::Date date;
        bool found;
    };
    const Case cases[] = {
        {"FACTURA-2025-0000000", 1, ymd(2025, 3, 15), true},
        {"FACTURA-2025-00000001799", 1, ymd(2025, 3, 15), true},  // the first 20 count
        {"FACTURA-2025-0000000", 2, ymd(2025, 3, 15), false},
        {"FACTURA-2025-0000000", 1, ymd(2025, 3, 16), false},
        {"FACTURA-2025-000000", 1, ymd(2025, 3, 15), false},
        {"", 1, ymd(2025, 3, 15), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(findReceivedDuplicate(c.number, c.supplier, c.date).has_value(), c.found)
            << c.number << " " << c.supplier;
    EXPECT_FALSE(findReceivedDuplicate("FACTURA-2025-0000000", 1, ymd(2025, 3, 15), 1));

    f.ui.answerYes();
    EXPECT_FALSE(RECIBIDAREPETIDA("FACTURA-2025-0000000", 1, ymd(2025, 3, 15)));
    f.ui.answerNo();
    EXPECT_TRUE(RECIBIDAREPETIDA("FACTURA-2025-0000000", 1, ymd(2025, 3, 15)));
    const std::vector<std::string> asked = f.ui.texts(What::Ask);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_NE(asked[0].find("e importe : 121,00"), std::string::npos);
    EXPECT_FALSE(RECIBIDAREPETIDA("   ", 1, ymd(2025, 3, 15)));
}

TEST_F(ReceivedInvoiceEditorTest, TheEditorRepeatsTheDuplicateCheckOfTheQuickEntry) {
    editor.NUEVA_(quick(121));
    const std::uint32_t first = editor.ACEPTAR();
    ASSERT_NE(first, 0u);
    // The first invoice saved again is no duplicate of itself.
    ASSERT_EQ(editor.ACEPTAR(), first);
    EXPECT_TRUE(f.ui.texts(What::Ask).empty());

    ReceivedInvoiceEditor second(view);
    second.NUEVA_(quick(121));
    f.ui.answerNo();
    EXPECT_EQ(second.ACEPTAR(), 0u);
    EXPECT_EQ(f.ui.texts(What::Ask).size(), 1u);
    EXPECT_EQ(live(data::kRecibidas, "NUMERO").size(), 1u);
    // Typed again with another number it saves.
    view.supplierNumber = "A-18";
    EXPECT_NE(second.ACEPTAR(), 0u);
    // Changing the first one to the second's number asks again.
    ReceivedInvoiceEditor reopened(view);
    reopened.DBF2VARIABLES_(first);
    view.supplierNumber = "A-18";
    f.ui.answerNo();
    EXPECT_EQ(reopened.ACEPTAR(), 0u);
}

TEST_F(ReceivedInvoiceEditorTest, TheProposedRegisterDateIsTodayTheLatestInvoiceOrTheYearStart) {
    settings::RPARAMETROS& company = settings::companySettings();
    const std::string savedKind = company.FECREGRECIBIDAS;
    const runtime::Date savedStart = company.FINIEJE;
    company.FECREGRECIBIDAS = "A";
    company.FINIEJE = ymd(2025, 1, 1);
    EXPECT_EQ(proposedRegisterDate(), ymd(2025, 1, 1));  // no invoice yet
    company.FINIEJE = {};
    EXPECT_EQ(proposedRegisterDate(), runtime::Date::fromYmd(runtime::Date::today().year(), 1, 1));
    editor.NUEVA_(quick(121));
    ASSERT_NE(editor.ACEPTAR(), 0u);
    EXPECT_EQ(proposedRegisterDate(), ymd(2025, 3, 15));  // its accounting date
    company.FECREGRECIBIDAS = "H";
    EXPECT_EQ(proposedRegisterDate(), runtime::Date::today());
    company.FECREGRECIBIDAS = savedKind;
    company.FINIEJE = savedStart;
}

TEST_F(ReceivedInvoiceEditorTest, AdvancesAreTheSuppliersInvoicesOnItsAdvanceAccountNewestFirst) {
    EXPECT_FALSE(invoiceAdvances("R", 1, "").has_value());
    EXPECT_TRUE(invoiceAdvances("R", 1, "4070001")->empty());
    const auto advance = [&](runtime::Date when, const char* number, double amount) {
        NewReceivedInvoice data = quick(amount);
        data.advanceMode = 2;
        data.supplierDate = when;
        data.supplierNumber = number;
        ReceivedInvoiceEditor invoice(view);
        invoice.NUEVA_(data);
        ASSERT_NE(invoice.ACEPTAR(), 0u);
    };
    suppliers().GOTO(1);
    suppliers().ANTICIPO("4070001");
    advance(ymd(2025, 2, 1), "ANT-1", 50);
    advance(ymd(2025, 3, 1), "ANT-2", 70);
    editor.NUEVA_(quick(121));  // an ordinary invoice is no advance
    ASSERT_NE(editor.ACEPTAR(), 0u);
    const std::vector<InvoiceAdvance> found = *invoiceAdvances("R", 1, "4070001");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].date, ymd(2025, 3, 1));
    EXPECT_EQ(found[0].totalText, "70,00");
    EXPECT_EQ(found[1].date, ymd(2025, 2, 1));

    // Compensating both: what their entries carry on the advance account
    // (their bases, 41.32 and 57.85), negated, against the expense.
    const AutomaticResult row = compensationRow("4070001", found);
    EXPECT_NEAR(row.line.IMPORTE, -99.17, 0.001);
    EXPECT_EQ(row.line.DH, "D");
    EXPECT_EQ(row.line.CONTRA, "G");
    EXPECT_EQ(row.line.CUENTA, "4070001");
    NewReceivedInvoice data = quick(121);
    data.advanceMode = 3;
    data.compensation = row;
    editor.NUEVA_(data);
    EXPECT_EQ(pairs(editor.CONTABILIDAD(1)),
              (Rows{{"6000000", 199.17}, {"4000001", -121}, {"4720000", 21}, {"4070001", -99.17}}));
}

TEST_F(ReceivedInvoiceEditorTest, TheChecksAskAboutTheDeclaredAmountAndTheBasesWithTheTaxName) {
    settings::RPARAMETROS& company = settings::companySettings();
    const std::string savedLabel = company.ETIIVA;
    company.ETIIVA = "IGIC";
    editor.NUEVA_(quick(121));
    // A total agreeing with the declared amount and the bases asks nothing.
    EXPECT_TRUE(editor.CONTROLERRORES());
    EXPECT_TRUE(f.ui.texts(What::Ask).empty());

    // Carriage of 10 outside the VAT base, counted in the declaration.
    editor.OAPUNTES().AGREGAR("6290000", 10, "G", false, true, true);
    f.ui.answerYes().answerNo();
    EXPECT_FALSE(editor.CONTROLERRORES());
    const std::vector<std::string> asked = f.ui.texts(What::Ask);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0],
              "No coinciden el total y la declaraci\xF3n de terceros.\r\n\r\nTotal : 121,00 + "
              "Ajustes : -10,00 = 111,00\r\nTotal a declarar : 121,00\r\n\r\n\xBF Es correcto ?");
    EXPECT_EQ(asked[1],
              "No coinciden la suma de Bases mas el IGIC con el total\r\n121,00 <> 111,00 = "
              "121,00 - 10,00\r\n\r\n\xBF Es correcto ?");

    // A zero amount to declare shows blank, as every zero figure there.
    editor.NUEVA_(quick(121));
    editor.TOTDECLARAR = 0;
    f.ui.clear();
    f.ui.answerNo();
    EXPECT_FALSE(editor.CONTROLERRORES());
    EXPECT_EQ(f.ui.texts(What::Ask),
              (std::vector<std::string>{
                  "No coinciden el total y la declaraci\xF3n de terceros.\r\n\r\nTotal : "
                  "121,00\r\nTotal a declarar : \r\n\r\n\xBF Es correcto ?"}));

    // A zero total in the bases question is shown as such.
    editor.NUEVA_(quick(121));
    view.totalValue = "0";
    editor.TOTDECLARAR = 0;
    f.ui.answerYes().answerNo();  // the due dates, then the bases
    EXPECT_FALSE(editor.CONTROLERRORES());
    EXPECT_EQ(f.ui.texts(What::Ask).back(),
              "No coinciden la suma de Bases mas el IGIC con el total\r\n121,00 <> 0,00\r\n\r\n"
              "\xBF Es correcto ?");
    company.ETIIVA = savedLabel;
}

}  // namespace
}  // namespace vyr::invoicing

namespace vyr::invoicing {
namespace {

// The investment-goods book as the editor reaches it: each new asset is
// appended to table 26 as "FURGONETA", the purchase it was given kept.
class InvoiceAssets : public ReceivedInvoiceEditorTest {
protected:
    InvoiceAssets() : previous_(invoiceAssetServices()) {
        invoiceAssetServices().newAsset = [this](platform::WindowHandle, const InvoicePurchase& p) {
            handed = p;
            EXPECT_TRUE(goods.APPEND());
            goods.NOMBRE("FURGONETA");
            return goods.RECNO();
        };
    }
    ~InvoiceAssets() override { invoiceAssetServices() = previous_; }

    data::FLBI& goods = *f.registry.N<data::FLBI>(data::kBienesInversion);
    InvoicePurchase handed;

private:
    InvoiceAssetServices previous_;
};

// "Alta en Bienes de Inversión": the book gets the invoice's purchase data;
// the asset it saved is linked to the invoice when the invoice is saved.
TEST_F(InvoiceAssets, AnAssetCreatedFromTheInvoiceIsLinkedWhenItIsSaved) {
    editor.NUEVA_(quick(121));
    editor.OTROSLBI({});
    EXPECT_EQ(handed.date, ymd(2025, 3, 15));
    EXPECT_EQ(handed.cost, 100);
    EXPECT_EQ(handed.vat, 21);
    EXPECT_EQ(handed.account, "6000000");
    // A second one asks first.
    f.ui.answerNo();
    editor.OTROSLBI({});
    EXPECT_EQ(goods.RECCOUNT(), 1u);
    ASSERT_NE(editor.ACEPTAR(), 0u);
    EXPECT_EQ(live(data::kBienesInversion, "NOMBRE,RECIBIDA"),
              (std::vector<std::string>{"FURGONETA|1"}));
}

// The next invoice of the same window starts without the assets of the one
// saved before it: its save links none of them, cancelling it deletes none,
// and a new asset for it asks nothing.
TEST_F(InvoiceAssets, TheNextInvoiceOfTheWindowLeavesThePreviousOnesAssets) {
    editor.NUEVA_(quick(121));
    editor.OTROSLBI({});
    ASSERT_NE(editor.ACEPTAR(), 0u);
    NewReceivedInvoice next = quick(242);
    next.supplierNumber = "A-18";
    editor.NUEVA_(next);
    EXPECT_TRUE(editor.ALBI.empty());
    f.ui.clear();
    editor.ANULALBI();
    EXPECT_TRUE(f.ui.texts(What::Ask).empty());
    ASSERT_NE(editor.ACEPTAR(), 0u);
    EXPECT_EQ(live(data::kRecibidas, "NUMERO,PRFACTURA"),
              (std::vector<std::string>{"1|A-17", "2|A-18"}));
    EXPECT_EQ(live(data::kBienesInversion, "NOMBRE,RECIBIDA"),
              (std::vector<std::string>{"FURGONETA|1"}));
    editor.OTROSLBI({});
    EXPECT_TRUE(f.ui.texts(What::Ask).empty());
    ASSERT_EQ(editor.ALBI.size(), 1u);
    // A stored invoice opened in the window starts without any either.
    editor.DBF2VARIABLES_(1);
    EXPECT_TRUE(editor.ALBI.empty());
}

// Cancelling a new invoice asks about its assets: No keeps them, Yes
// deletes them; an asset another user holds stays, told, unlinked.
TEST_F(InvoiceAssets, CancellingANewInvoiceMayRemoveItsAssets) {
    editor.NUEVA_(quick(121));
    editor.OTROSLBI({});
    ASSERT_EQ(editor.ALBI.size(), 1u);
    f.ui.answerNo();
    editor.ANULALBI();
    EXPECT_EQ(live(data::kBienesInversion, "NOMBRE,RECIBIDA"),
              std::vector<std::string>{"FURGONETA|None"});
    f.registry.UNLOCK();
    {
        data::JSERVER other(goods.FILESPEC(), true);
        ASSERT_TRUE(other.RLOCK(editor.ALBI[0]));
        f.ui.clear();
        f.ui.answerYes();
        editor.ANULALBI();
        ASSERT_FALSE(f.ui.texts(What::Message).empty());
        EXPECT_NE(f.ui.texts(What::Message).front().find("en uso por otro usuario"),
                  std::string::npos);
        EXPECT_EQ(live(data::kBienesInversion, "NOMBRE,RECIBIDA"),
                  std::vector<std::string>{"FURGONETA|None"});
    }
    f.ui.answerYes();
    editor.ANULALBI();
    EXPECT_TRUE(live(data::kBienesInversion, "NOMBRE").empty());
}

// An asset made from the invoice that another user holds fails the save,
// told, and takes it back: no invoice is kept without its asset's link.
TEST_F(InvoiceAssets, AnAssetAnotherUserHoldsTakesTheSaveBack) {
    editor.NUEVA_(quick(121));
    editor.OTROSLBI({});
    ASSERT_EQ(editor.ALBI.size(), 1u);
    f.registry.UNLOCK();
    {
        data::JSERVER other(goods.FILESPEC(), true);
        ASSERT_TRUE(other.RLOCK(editor.ALBI[0]));
        f.ui.clear();
        EXPECT_EQ(editor.ACEPTAR(), 0u);
        EXPECT_NE(f.ui.texts(What::Message).front().find("en uso por otro usuario"),
                  std::string::npos);
        EXPECT_TRUE(live(data::kRecibidas, "NUMERO").empty());
        EXPECT_EQ(live(data::kBienesInversion, "RECIBIDA"), std::vector<std::string>{"None"});
    }
    const std::uint32_t saved = editor.ACEPTAR();
    ASSERT_NE(saved, 0u);
    EXPECT_EQ(live(data::kBienesInversion, "RECIBIDA"), live(data::kRecibidas, "NUMERO"));
}

}  // namespace
}  // namespace vyr::invoicing
