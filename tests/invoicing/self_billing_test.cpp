#include "invoicing/self_billing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "common/bulk_write_guard.h"
#include "core/clred.h"
#include "data/feriva.h"
#include "data/ffacturas.h"
#include "data/fiva.h"
#include "data/fterceros.h"
#include "data/save_mark.h"
#include "data/table_numbers.h"
#include "entry_page_recorder.h"
#include "invoicing/invoice_posting.h"
#include "journal_fixture.h"
#include "plain_invoice_view.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "support/dbfread.h"
#include "support/killed_saves.h"
#include "support/table_rows.h"
#include "treasury/held_record.h"
#include "ui/desformatea.h"

namespace vyr::invoicing {
namespace {

using test::ymd;
using What = test::ScriptedUserInterface::What;
using Rows = std::vector<std::pair<std::string, double>>;

class PlainSelfView : public SelfInvoiceView {
public:
    std::string CADFECHA() const override { return date; }
    void setDateText(const std::string& text) override { date = text; }
    std::string registrationDateText() const override { return registered; }
    void setRegistrationDateText(const std::string& text) override { registered = text; }
    std::string registrationNumberText() const override { return registration; }
    void setRegistrationNumberText(const std::string& text) override { registration = text; }
    double base() const override { return baseAmount; }
    void setBase(double amount) override { baseAmount = amount; }
    double vat() const override { return vatAmount; }
    void setVat(double amount) override { vatAmount = amount; }
    void showSupplier(const std::string& name) override { supplier = name; }
    void showVatType(std::string_view kind, const std::string& name) override {
        (kind == "S" ? input : output) = name;
    }
    std::string declarationKey() const override { return key; }
    void showDeclarationKey(const std::string& shown) override { key = shown; }
    // The self-billing combo's default.
    void showDefaultDeclarationKey() override { key = "A"; }
    void showReferencesCaption(const std::string& caption) override { references = caption; }
    accounting::NumberingControls* numberingControls() override { return &number; }
    accounting::EntryPage& entryPage() override { return page; }
    platform::WindowHandle window() override { return nullptr; }

    std::string date, registered, registration, supplier, input, output, key, references;
    double baseAmount = 0, vatAmount = 0;
    test::EntryPageRecorder page;
    test::PlainNumberField number;
};

class SelfBillingTest : public ::testing::Test {
protected:
    SelfBillingTest() : previousDecimals_(settings::companySettings().DECIMALES) {
        settings::companySettings().DECIMALES = 2;
        installInvoicePosting();
        f.addAccount("4720000", "IVA SOPORTADO");
        f.addAccount("4770000", "IVA REPERCUTIDO");
        data::FPROVEEDORES& suppliers = *f.registry.N<data::FPROVEEDORES>(data::kProveedores);
        EXPECT_TRUE(suppliers.APPEND());
        suppliers.NUMERO(7);
        suppliers.NOMBRE("PROVEEDOR SIETE");
        suppliers.CUENTA("4000007");
        addType("R", 1, "General", 21, "4770000");
        addType("S", 1, "Intracomunitario", 21, "4720000");
        addType("S", 2, "Sin cuenta", 10, "");
    }
    ~SelfBillingTest() override {
        settings::companySettings().DECIMALES = previousDecimals_;
        settings::companySettings().FINIEJE = previousStart_;
        core::endNetwork();
    }

    void addType(const std::string& tipo, int numero, const std::string& texto, double iva,
                 const std::string& cuenta) {
        data::FIVA& t = *f.registry.N<data::FIVA>(data::kTiposIva);
        EXPECT_TRUE(t.APPEND());
        t.TIPO(tipo);
        t.NUMERO(numero);
        t.TEXTO(texto);
        t.IVA(iva);
        t.CTA_IVA(cuenta);
    }
    static runtime::Array type(const std::string& kind, int number, const std::string& account) {
        using runtime::Value;
        return {Value(1),     Value(kind),    Value(number), Value("Tipo " + kind),
                Value(21),    Value(account), Value(0),      Value(""),
                Value(false), Value(false),   Value("")};
    }
    // A new self-invoice of supplier 7 on 15/03/2025 with both types chosen.
    void startNew(double base, double vat) {
        editor.DBF2VARIABLES_(0);
        view.date = "15/03/2025";
        editor.PONPROVEEDOR(7);
        ASSERT_TRUE(editor.PONTIPOIVA("S", type("S", 1, "4720000")));
        ASSERT_TRUE(editor.PONTIPOIVA("R", type("R", 1, "4770000")));
        view.baseAmount = base;
        view.vatAmount = vat;
    }
    static Rows pairs(const std::vector<accounting::EntryLine>& lines) {
        Rows out;
        for (const accounting::EntryLine& l : lines) out.emplace_back(l.cuenta, l.importe);
        return out;
    }
    Rows journalOf(double numero) {
        Rows out;
        for (const test::JournalRow& r : f.readJournal())
            if (!r.deleted && r.tipo == "E" && r.numero == numero && !r.cuenta.empty())
                out.emplace_back(r.cuenta, std::round(r.importe * 100) / 100);
        return out;
    }
    std::vector<std::string> live(int table, const std::string& fields) {
        return test::liveRows(*f.registry.N(table), fields);
    }

    test::JournalFixture f;
    PlainSelfView view;
    SelfInvoiceEditor editor{view};

private:
    int previousDecimals_;
    runtime::Date previousStart_ = settings::companySettings().FINIEJE;
};

TEST_F(SelfBillingTest, ASelfInvoiceHasTwoCancellingVatLinesAndAnEntryOfTheVatAccounts) {
    struct Case {
        const char* name;
        double base, vat;
        std::vector<std::string> lines;
        Rows entry;
    };
    // Each case saves the next invoice; its rows are told apart by number.
    // TOTAL is left blank.
    const Case cases[] = {
        {"positive",
         1000,
         210,
         {"1|R|1|21|4770000|210|1000", "1|R|-1|21|4720000|-210|-1000"},
         {{"4720000", 210}, {"4770000", -210}}},
        {"a negative base is accepted",
         -500,
         -105,
         {"2|R|1|21|4770000|-105|-500", "2|R|-1|21|4720000|105|500"},
         {{"4720000", -105}, {"4770000", 105}}},
    };
    const auto linesOf = [this](double number) {
        std::vector<std::string> rows;
        for (const std::string& row :
             live(data::kLineasIva, "FACTURA,TIPO,NUMERO,IVA,IVA_CTA,IVA_TOTAL,BASE"))
            if (row.rfind(std::to_string(int(number)) + "|", 0) == 0) rows.push_back(row);
        return rows;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startNew(c.base, c.vat);
        EXPECT_EQ(pairs(editor.CONTABILIDAD()), c.entry);
        const std::uint32_t record = editor.ACEPTAR();
        ASSERT_NE(record, 0u);
        const double number = editor.NUMERO;
        EXPECT_EQ(live(data::kEmitidas, "NUMERO,CLIENTE,CLCUENTA,TOTAL,DECLTERC").back(),
                  std::to_string(int(number)) + "|-7|4000007|None|A");
        EXPECT_EQ(linesOf(number), c.lines);
        // The journal keeps debits before credits.
        const Rows posted = c.vat > 0 ? c.entry : Rows{c.entry[1], c.entry[0]};
        EXPECT_EQ(journalOf(number), posted);
        // Saved again, as the same invoice: the same rows, nothing added.
        ASSERT_EQ(editor.ACEPTAR(), record);
        EXPECT_EQ(linesOf(number), c.lines);
        EXPECT_EQ(journalOf(number), posted);
    }
    EXPECT_EQ(live(data::kEmitidas, "NUMERO").size(), 2u);
    EXPECT_TRUE(f.ui.texts(What::Message).empty());
}

TEST_F(SelfBillingTest, ASavedSelfInvoiceReopensWithItsSupplierTypesAndAmounts) {
    startNew(1000, 210);
    view.registration = "12";
    view.key = "A";
    const std::uint32_t record = editor.ACEPTAR();
    ASSERT_NE(record, 0u);

    PlainSelfView again;
    SelfInvoiceEditor reopened(again);
    reopened.DBF2VARIABLES_(record);
    EXPECT_EQ(reopened.PROVEEDOR, 7);
    EXPECT_EQ(again.supplier, "PROVEEDOR SIETE");
    EXPECT_EQ(reopened.TIPOIVASOPORTADO, 1);
    EXPECT_EQ(reopened.TIPOIVAREPERCUTIDO, 1);
    EXPECT_EQ(again.input, "Intracomunitario");
    EXPECT_EQ(again.output, "General");
    EXPECT_EQ(again.baseAmount, 1000);
    EXPECT_EQ(again.vatAmount, 210);
    EXPECT_EQ(ui::textDate(again.date), ymd(2025, 3, 15));
    EXPECT_EQ(again.registration, "12");
    EXPECT_EQ(again.key, "A");
    EXPECT_NE(again.page.captionText.find("Autofactura : "), std::string::npos);
    EXPECT_NE(again.page.captionText.find("PROVEEDOR SIETE"), std::string::npos);
}

// The entry of a self-invoice opened again is headed with the number as its
// number field holds it: under free numbering (series "9") the one typed,
// whether the company keeps series "9" among its series or not.
TEST_F(SelfBillingTest, TheShownEntryIsHeadedWithTheNumberAsItsFieldHoldsIt) {
    settings::RPARAMETROS& company = settings::companySettings();
    const settings::NumberingSeriesList previousSeries = company.PLNUMEMI;
    const std::string previousTemplate = company.PLEMICON;
    company.PLEMICON = "Emi. {PLANTILLA} / {NOMBRE}";
    const test::EntryHeadingCase cases[] = {
        {"a numbered series", true, nullptr, "Autofactura : Emi. E-1 / PROVEEDOR SIETE"},
        {"free numbering", true, "FX-88", "Autofactura : Emi. FX-88 / PROVEEDOR SIETE"},
        {"free numbering, series 9 not stored", false, "FX-89",
         "Autofactura : Emi. FX-89 / PROVEEDOR SIETE"},
    };
    for (const test::EntryHeadingCase& c : cases) {
        SCOPED_TRACE(c.name);
        company.PLNUMEMI = test::entryHeadingSeries(c, "E-{FACTURA}");
        startNew(1000, 210);
        if (c.typed)
            test::typeFreeNumber(editor.ONUMERACION(), ymd(2025, 3, 15), view.number, c.typed);
        const std::uint32_t record = editor.ACEPTAR();
        ASSERT_NE(record, 0u);
        PlainSelfView again;
        SelfInvoiceEditor reopened(again);
        reopened.DBF2VARIABLES_(record);
        reopened.MUESTRACONTABILIDAD();  // the tab chosen
        EXPECT_EQ(again.page.captionText, c.heading);
    }
    company.PLNUMEMI = previousSeries;
    company.PLEMICON = previousTemplate;
}

// A self-invoice whose lines are not two loads without types, so it cannot
// be accepted until both are chosen again; then it holds exactly two lines.
TEST_F(SelfBillingTest, ASelfInvoiceWithOtherThanTwoLinesIsRepairedByItsSave) {
    startNew(1000, 210);
    const std::uint32_t record = editor.ACEPTAR();
    ASSERT_NE(record, 0u);
    data::FERIVA& lines = *f.registry.N<data::FERIVA>(data::kLineasIva);
    EXPECT_TRUE(lines.APPEND());
    lines.TIPO("R");
    lines.FACTURA(1);
    lines.NUMERO(1);
    lines.BASE(50);

    SelfInvoiceEditor reopened(view);
    reopened.DBF2VARIABLES_(record);
    EXPECT_EQ(reopened.TIPOIVASOPORTADO, 0);
    EXPECT_EQ(reopened.TIPOIVAREPERCUTIDO, 0);
    EXPECT_EQ(view.input, "");
    EXPECT_EQ(reopened.ACEPTAR(), 0u);
    EXPECT_EQ(f.ui.texts(What::Message),
              (std::vector<std::string>{"Es necesario rellenar todos los campos"}));
    ASSERT_TRUE(reopened.PONTIPOIVA("S", type("S", 1, "4720000")));
    ASSERT_TRUE(reopened.PONTIPOIVA("R", type("R", 1, "4770000")));
    view.baseAmount = 1000;
    view.vatAmount = 210;
    ASSERT_EQ(reopened.ACEPTAR(), record);
    EXPECT_EQ(live(data::kLineasIva, "FACTURA,NUMERO,IVA_TOTAL,BASE"),
              (std::vector<std::string>{"1|1|210|1000", "1|-1|-210|-1000"}));
}

// A self-invoice saved new, then changed, killed before each of its disk
// writes in turn and the company opened again: the invoice, its two VAT
// lines, its entry and references whole, or none of them; every entry
// balanced, no blank record.
TEST_F(SelfBillingTest, ASaveKilledAtAnyWriteLeavesTheWholeSelfInvoiceOrNone) {
    struct Case {
        const char* name;
        std::uint32_t record;
        double base, vat;
    };
    for (const Case& c :
         {Case{"a new self-invoice", 0, 1000, 210}, Case{"a changed one", 1, 2000, 420}}) {
        SCOPED_TRACE(c.name);
        const test::KilledSaves saves = test::expectWholeOrNone(
            f.folder(), [&] { f.registry.CERRAR(); },
            [&] {
                PlainSelfView shown;
                SelfInvoiceEditor own(shown);
                own.DBF2VARIABLES_(c.record);
                shown.date = "15/03/2025";
                own.PONPROVEEDOR(7);
                if (!own.PONTIPOIVA("S", type("S", 1, "4720000")) ||
                    !own.PONTIPOIVA("R", type("R", 1, "4770000")))
                    return false;
                shown.baseAmount = c.base;
                shown.vatAmount = c.vat;
                common::CompanyWriteLock lock;
                return own.GRABADATOS_() != 0;
            },
            [] { data::RECUPERAGRABACIONES(); }, 6);
        EXPECT_EQ(test::dbfreadFields(saves.whole / "Eriva.dbf", "FACTURA,NUMERO,BASE"),
                  (std::vector<std::string>{"1|1|" + std::to_string(int(c.base)),
                                            "1|-1|-" + std::to_string(int(c.base))}));
        // The next case changes the self-invoice the whole run saved.
        f.registry.CERRAR();
        std::filesystem::remove_all(f.folder());
        std::filesystem::copy(saves.whole, f.folder(), std::filesystem::copy_options::recursive);
    }
}

// A stored self-invoice changed while another user holds a row its save
// rewrites in place, or with its VAT-line table switched read-only: the
// save is refused before anything is written, the user told which record
// or table, every table as it was; once free the same change goes through.
TEST_F(SelfBillingTest, AHeldRowOrAReadOnlyTableRefusesTheChangeWhole) {
    startNew(1000, 210);
    const std::uint32_t record = editor.ACEPTAR();
    ASSERT_NE(record, 0u);
    const auto change = [&] {
        SelfInvoiceEditor own(view);
        own.DBF2VARIABLES_(record);
        view.baseAmount = 2000;
        view.vatAmount = 420;
        return own.ACEPTAR();
    };
    const std::vector<std::pair<int, std::string>> tables{
        {data::kEmitidas, "NUMERO,CLIENTE,FECHA"},
        {data::kLineasIva, "TIPO,FACTURA,NUMERO,BASE,IVA_TOTAL"},
        {data::kDiario, "ASIENTO,TIPO,NUMERO,CUENTA,IMPORTE"}};
    const auto before = f.readTables(tables);
    for (const auto& [table, fields] : tables) {
        data::JSERVER& held = *f.registry.N<data::JSERVER>(table);
        SCOPED_TRACE(held.FILESPEC().filename().string());
        for (const auto& t : tables) f.registry.N<data::JSERVER>(t.first)->UNLOCK();
        const test::HeldRecord other(held.FILESPEC(), 1);
        ASSERT_TRUE(other.held());
        f.ui.clear();
        EXPECT_EQ(change(), 0u);
        const std::vector<std::string> told = f.ui.texts(What::Message);
        ASSERT_FALSE(told.empty());
        EXPECT_TRUE(f.toldInUse(told[0], held, 1)) << told[0];
        EXPECT_FALSE(data::saveMarkLeft());
        EXPECT_EQ(f.readTables(tables), before);
    }
    data::JSERVER& lines = *f.registry.N<data::JSERVER>(data::kLineasIva);
    lines.SOLOLECTURA(true);
    f.ui.clear();
    EXPECT_EQ(change(), 0u);
    lines.SOLOLECTURA(false);
    const std::vector<std::string> told = f.ui.texts(What::Message);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find(lines.FILESPEC().filename().string()), std::string::npos) << told[0];
    EXPECT_EQ(f.readTables(tables), before);

    EXPECT_EQ(change(), record);
    EXPECT_EQ(live(data::kLineasIva, "FACTURA,NUMERO,IVA_TOTAL,BASE"),
              (std::vector<std::string>{"1|1|420|2000", "1|-1|-420|-2000"}));
    EXPECT_EQ(journalOf(1), (Rows{{"4720000", 420}, {"4770000", -420}}));
}

TEST_F(SelfBillingTest, TheChecksRefuseEveryMissingField) {
    struct Case {
        const char* name;
        void (*spoil)(SelfInvoiceEditor&, PlainSelfView&);
    };
    const Case cases[] = {
        {"no supplier", [](SelfInvoiceEditor& e, PlainSelfView&) { e.PROVEEDOR = 0; }},
        {"no date", [](SelfInvoiceEditor&, PlainSelfView& v) { v.date = "  /  /    "; }},
        {"an impossible date", [](SelfInvoiceEditor&, PlainSelfView& v) { v.date = "31/02/2025"; }},
        {"no input type", [](SelfInvoiceEditor& e, PlainSelfView&) { e.TIPOIVASOPORTADO = 0; }},
        {"no output type", [](SelfInvoiceEditor& e, PlainSelfView&) { e.TIPOIVAREPERCUTIDO = 0; }},
        {"a zero base", [](SelfInvoiceEditor&, PlainSelfView& v) { v.baseAmount = 0.0004; }},
        {"a zero VAT amount", [](SelfInvoiceEditor&, PlainSelfView& v) { v.vatAmount = 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.ui.clear();
        startNew(1000, 210);
        c.spoil(editor, view);
        EXPECT_EQ(editor.ACEPTAR(), 0u);
        EXPECT_EQ(f.ui.texts(What::Message),
                  (std::vector<std::string>{"Es necesario rellenar todos los campos"}));
    }
    EXPECT_TRUE(live(data::kEmitidas, "NUMERO").empty());
}

TEST_F(SelfBillingTest, AVatTypeWithoutAnAccountIsNotTaken) {
    startNew(1000, 210);
    EXPECT_FALSE(editor.PONTIPOIVA("S", type("S", 2, "")));
    EXPECT_EQ(f.ui.texts(What::Message),
              (std::vector<std::string>{"El tipo de IVA elegido ha de tener una cuenta asignada"}));
    EXPECT_EQ(editor.TIPOIVASOPORTADO, 1);
    EXPECT_EQ(view.input, "Tipo S");
    // One that lost its account after it was chosen is refused at the save.
    f.ui.clear();
    editor.TIPOIVASOPORTADO = 2;
    EXPECT_EQ(editor.ACEPTAR(), 0u);
    EXPECT_EQ(f.ui.texts(What::Message),
              (std::vector<std::string>{"El tipo de IVA elegido ha de tener una cuenta asignada"}));
}

TEST_F(SelfBillingTest, AZeroVatAmountIsFilledFromTheBaseAtTheInputRate) {
    struct Case {
        const char* name;
        int decimals;
        double base, typed, expected;
    };
    const Case cases[] = {
        {"filled", 2, 1000, 0, 210},
        {"rounded to the cent", 2, 10.05, 0, 2.11},
        {"rounded to the unit", 0, 1002, 0, 210},
        {"left as typed", 2, 1000, 200, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings::companySettings().DECIMALES = c.decimals;
        startNew(c.base, c.typed);
        editor.PONIMPORTEIVA();
        EXPECT_EQ(view.vatAmount, c.expected);
    }
    startNew(1000, 0);
    editor.TIPOIVASOPORTADO = 0;
    editor.PONIMPORTEIVA();
    EXPECT_EQ(view.vatAmount, 0);
}

TEST_F(SelfBillingTest, ANewSelfInvoiceIsDatedAsTheLastIssuedInvoiceInNumberOrder) {
    // Without issued invoices there is no date to propose, whatever the
    // fiscal year; the checks then ask for one.
    settings::companySettings().FINIEJE = ymd(2025, 1, 1);
    editor.DBF2VARIABLES_(0);
    EXPECT_TRUE(ui::textDate(view.date).empty()) << view.date;
    EXPECT_TRUE(ui::textDate(view.registered).empty()) << view.registered;

    data::FEMITIDAS& invoices = *f.registry.N<data::FEMITIDAS>(data::kEmitidas);
    const struct {
        double cnumero;
        runtime::Date fecha;
    } stored[] = {{5, ymd(2025, 2, 10)}, {2, ymd(2025, 6, 20)}};
    for (const auto& s : stored) {
        EXPECT_TRUE(invoices.APPEND());
        invoices.NUMERO(s.cnumero);
        invoices.CNUMERO(s.cnumero);
        invoices.TIPONUM("0");
        invoices.FECHA(s.fecha);
    }
    invoices.GOTO(2);
    editor.DBF2VARIABLES_(0);
    EXPECT_EQ(ui::textDate(view.date), ymd(2025, 2, 10));
    EXPECT_EQ(ui::textDate(view.registered), ymd(2025, 2, 10));
    EXPECT_EQ(invoices.RECNO(), 2u);  // the table's position is put back
    EXPECT_EQ(editor.PROVEEDOR, 0);
    EXPECT_EQ(view.key, "A");
}

}  // namespace
}  // namespace vyr::invoicing
