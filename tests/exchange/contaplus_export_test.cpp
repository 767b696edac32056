#include "exchange/contaplus_export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "common/company_settings.h"
#include "core/clred.h"
#include "core/globals.h"
#include "data/feriva.h"
#include "data/ffacturas.h"
#include "data/fiva.h"
#include "data/fterceros.h"
#include "data/servidores.h"
#include "data/table_numbers.h"
#include "exchange/contaplus_export_files.h"
#include "journal_fixture.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "support/dbfread.h"

namespace vyr::exchange {
namespace {

namespace fs = std::filesystem;
using runtime::Date;
using What = test::ScriptedUserInterface::What;

Date d(int y, int m, int day) { return Date::fromYmd(y, m, day); }

// The fields the export fills, as python3-dbfread reads them: one map per
// row of xdiario.dbf, blank values left out.
const char* kRows = R"(
for r in table:
    out = []
    for k, v in r.items():
        if v is None or v is False or v == '':
            continue
        if isinstance(v, float):
            v = '%.2f' % v
        out.append('%s=%s' % (k, str(v).rstrip()))
    print('\t'.join(out))
)";

using Row = std::map<std::string, std::string>;

std::vector<Row> readRows(const fs::path& table) {
    const std::string out = test::readWithDbfread(table, kRows);
    std::vector<Row> rows;
    std::size_t at = 0;
    while (at < out.size()) {
        const std::size_t end = out.find('\n', at);
        const std::string line = out.substr(at, end - at);
        Row row;
        std::size_t f = 0;
        while (f <= line.size()) {
            std::size_t tab = line.find('\t', f);
            if (tab == std::string::npos) tab = line.size();
            const std::string field = line.substr(f, tab - f);
            const std::size_t eq = field.find('=');
            if (eq != std::string::npos) row[field.substr(0, eq)] = field.substr(eq + 1);
            f = tab + 1;
        }
        rows.push_back(row);
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return rows;
}

std::string get(const Row& row, const std::string& field) {
    const auto it = row.find(field);
    return it == row.end() ? std::string() : it->second;
}

class ContaPlusExport : public ::testing::Test {
protected:
    ContaPlusExport() : out(company.root.path() / "cp") {
        fs::create_directories(out);
        company.ui.allowUnusedAnswers();
        for (const auto& [code, title] :
             std::vector<std::pair<std::string, std::string>>{{"4300001", "Cliente Uno"},
                                                              {"4000001", "Proveedor Uno"},
                                                              {"6000001", "Compras"},
                                                              {"7000001", "Ventas"},
                                                              {"4720001", "IVA soportado"},
                                                              {"4770001", "IVA repercutido"},
                                                              {"4775001", "Recargo"},
                                                              {"5720001", "Banco"},
                                                              {"4750001", "HP acreedora"}}) {
            company.addAccount(code, title);
        }
        addVatType("S", 1, 21, "4720001");
        addVatType("S", 2, 10, "4720001");
        addVatType("R", 1, 21, "4770001");
        addVatType("R", 3, 0, "4770009");
    }

    void addVatType(const std::string& kind, double number, double rate,
                    const std::string& account) {
        auto& t = *company.registry.N<data::FIVA>(data::kTiposIva);
        ASSERT_TRUE(t.APPEND());
        t.TIPO(kind);
        t.NUMERO(number);
        t.IVA(rate);
        t.CTA_IVA(account);
    }
    void addCustomer(double number, const std::string& account) {
        auto& t = *company.registry.N<data::FCLIENTES>(data::kClientes);
        ASSERT_TRUE(t.APPEND());
        t.NUMERO(number);
        t.NOMBRE("Cliente Uno SL");
        t.DOMICILIO("Calle Mayor 1");
        t.LOCALIDAD("Teruel");
        t.PROVINCIA("Teruel");
        t.COD_POSTAL("44001");
        t.NIF("B12345678");
        t.CUENTA(account);
    }
    void addSupplier(double number, const std::string& account) {
        auto& t = *company.registry.N<data::FPROVEEDORES>(data::kProveedores);
        ASSERT_TRUE(t.APPEND());
        t.NUMERO(number);
        t.NOMBRE("Proveedor Uno SA");
        t.NIF("A87654321");
        t.CUENTA(account);
    }
    void addIssued(double number, double cnumero, double customer, const std::string& account) {
        auto& t = *company.registry.N<data::FEMITIDAS>(data::kEmitidas);
        ASSERT_TRUE(t.APPEND());
        t.NUMERO(number);
        t.CNUMERO(cnumero);
        t.FECHA(d(2024, 3, 1));
        t.FREGISTRO(d(2024, 3, 1));
        t.CLIENTE(customer);
        t.CLCUENTA(account);
        t.TOCUENTA("7000001");
    }
    void addReceived(double number, double cnumero, double supplier, const std::string& account) {
        auto& t = *company.registry.N<data::FRECIBIDAS>(data::kRecibidas);
        ASSERT_TRUE(t.APPEND());
        t.NUMERO(number);
        t.CNUMERO(cnumero);
        t.FECHA(d(2024, 3, 2));
        t.REGFECHA(d(2024, 3, 2));
        t.PROVEEDOR(supplier);
        t.PRCUENTA(account);
        t.TOCUENTA("6000001");
    }
    void addVatLine(const std::string& kind, double invoice, double rate,
                    const std::string& account, double total, double base, double surcharge = 0,
                    const std::string& surchargeAccount = "", double surchargeTotal = 0) {
        auto& t = *company.registry.N<data::FERIVA>(data::kLineasIva);
        ASSERT_TRUE(t.APPEND());
        t.TIPO(kind);
        t.FACTURA(invoice);
        t.IVA(rate);
        t.IVA_CTA(account);
        t.IVA_TOTAL(total);
        t.BASE(base);
        t.RE(surcharge);
        t.RE_CTA(surchargeAccount);
        t.RE_TOTAL(surchargeTotal);
    }
    // A document entry: its head row, then the lines {account, amount}.
    void addEntry(char kind, double number, Date date, double entry,
                  const std::vector<std::pair<std::string, double>>& lines,
                  const std::string& multi = " ") {
        company.addRow(kind, number, "", 0, date, entry, multi);
        for (const auto& [account, amount] : lines) {
            company.addRow(kind, number, account, amount, date, entry, multi);
        }
    }

    // An export that declines the renumbering when it is asked.
    bool exportRange(Date from = d(2024, 1, 1), Date to = d(2024, 12, 31),
                     const AccountConversion& conversion = {}) {
        company.ui.answerNo();
        EXPORTARCONTABILIDAD exporter;
        return exporter.EXPORTAR(from, to, out, conversion).has_value();
    }
    std::vector<Row> diario() { return readRows(out / "xdiario.dbf"); }
    std::vector<Row> subcta() { return readRows(out / "xsubcta.dbf"); }
    std::vector<std::string> errors() { return company.ui.texts(What::Message); }
    std::size_t filesInFolder() {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(out), {}));
    }

    test::JournalFixture company;
    fs::path out;
};

// An extra movement paying VAT: the VAT line gets the last party account as
// counterpart, its rate and the base recomputed from its amount; a second
// part of the same document completes its own VAT line from its own
// counterpart; a part without a VAT line completes nothing.
TEST_F(ContaPlusExport, NonInvoiceRunCompletesItsVatLinePerPart) {
    addEntry('X', 1, d(2024, 2, 1), 1,
             {{"6000001", 100}, {"4720001", 21}, {"5720001", -50}, {"4000001", -71}});
    addEntry('X', 1, d(2024, 2, 1), 2, {{"4720001", 10}, {"5720001", -10}}, "1");
    addEntry('B', 2, d(2024, 2, 2), 3, {{"5720001", 30}, {"4300001", -30}});
    company.addText('X', 1, " ", "6000001", "Compra de material");

    // The VAT types the export opens are closed once their accounts are
    // listed.
    data::OSERVIDORES()->DBFCIERRA(data::kTiposIva);
    ASSERT_TRUE(exportRange());
    EXPECT_FALSE(data::OSERVIDORES()->SIABIERTO(data::kTiposIva));
    const std::vector<Row> rows = diario();
    ASSERT_EQ(rows.size(), 8u);
    // Every line: its entry, converted account, amount side, currency.
    EXPECT_EQ(get(rows[0], "ASIEN"), "1");
    EXPECT_EQ(get(rows[0], "SUBCTA"), "6000001");
    EXPECT_EQ(get(rows[0], "EURODEBE"), "100.00");
    EXPECT_EQ(get(rows[0], "CONCEPTO"), "Compra de material");
    EXPECT_EQ(get(rows[0], "MONEDAUSO"), "2");
    EXPECT_EQ(get(rows[0], "NOCONV"), "True");
    EXPECT_EQ(get(rows[0], "CONTRA"), "");
    EXPECT_EQ(get(rows[3], "EUROHABER"), "71.00");
    // The VAT line of the first part: counterpart the supplier, not the bank.
    EXPECT_EQ(get(rows[1], "CONTRA"), "4000001");
    EXPECT_EQ(get(rows[1], "IVA"), "21.00");
    EXPECT_EQ(get(rows[1], "BASEEURO"), "100.00");
    // The second part's VAT line: the first non-VAT account of its part,
    // with the first VAT type of the account (21 %).
    EXPECT_EQ(get(rows[4], "ASIEN"), "2");
    EXPECT_EQ(get(rows[4], "CONTRA"), "5720001");
    EXPECT_EQ(get(rows[4], "BASEEURO"), "47.62");
    // A bank movement without VAT: no counterpart, no tax data.
    EXPECT_EQ(get(rows[6], "CONTRA"), "");
    EXPECT_EQ(get(rows[7], "IVA"), "");
    for (const Row& row : rows) EXPECT_EQ(get(row, "FACTURA"), "") << get(row, "SUBCTA");

    // One subaccount row per account used, without party data.
    const std::vector<Row> accounts = subcta();
    ASSERT_EQ(accounts.size(), 5u);
    EXPECT_EQ(get(accounts[0], "COD"), "6000001");
    EXPECT_EQ(get(accounts[0], "TITULO"), "Compras");
    for (const Row& row : accounts) EXPECT_EQ(get(row, "NIF"), "") << get(row, "COD");
}

// The VAT settlement of an extra movement writes the fixed counterpart on
// its lines and completes its VAT line with it; the same text on a bank
// movement does nothing. An output VAT type at rate 0 leaves its line alone;
// an account missing from the chart is exported without a subaccount row.
TEST_F(ContaPlusExport, SettlementZeroRateAndMissingAccount) {
    addEntry('X', 1, d(2024, 3, 31), 1, {{"4770001", 21}, {"4750001", -21}});
    company.addText('X', 1, " ", "4770001", "REGULARIZACION IVA");
    company.addText('X', 1, " ", "4750001", "REGULARIZACION IVA 1T");
    addEntry('B', 2, d(2024, 4, 1), 2, {{"4770001", 5}, {"5720001", -5}});
    company.addText('B', 2, " ", "4770001", "REGULARIZACION IVA");
    company.addText('B', 2, " ", "5720001", "REGULARIZACION IVA");
    addEntry('X', 3, d(2024, 4, 2), 3, {{"4770009", 7}, {"4300009", -7}});

    ASSERT_TRUE(exportRange());
    const std::vector<Row> rows = diario();
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(get(rows[0], "CONTRA"), "REGULARIZACI");
    EXPECT_EQ(get(rows[0], "IVA"), "21.00");
    EXPECT_EQ(get(rows[0], "BASEEURO"), "-100.00");
    EXPECT_EQ(get(rows[1], "CONTRA"), "REGULARIZACI");
    // The bank movement: its VAT line's counterpart is the bank.
    EXPECT_EQ(get(rows[2], "CONTRA"), "5720001");
    EXPECT_EQ(get(rows[3], "CONTRA"), "");
    // Rate 0: no counterpart, base or rate.
    EXPECT_EQ(get(rows[4], "CONTRA"), "");
    EXPECT_EQ(get(rows[4], "IVA"), "");
    EXPECT_EQ(get(rows[5], "SUBCTA"), "4300009");
    for (const Row& row : subcta()) EXPECT_NE(get(row, "COD"), "4300009");
}

// Issued and received invoices: the party row's counterpart is the
// operation account and its subaccount row carries the party's data; the
// other rows take the party account; only VAT and surcharge rows carry rate,
// base and tax data; MONEDAUSO is "2"; two VAT lines on one account pair
// with their own rows by amount.
TEST_F(ContaPlusExport, InvoiceRunsCarryTheInvoiceAndTaxData) {
    settings::companySettings().PLNUMEMI = {{"0", "Normal", "F-{FACTURA}", "S"}};
    addCustomer(1, "4300001");
    addSupplier(4, "4000001");
    addIssued(10, 57, 1, "4300001");
    addVatLine("R", 10, 21, "4770001", 21, 100, 5.2, "4775001", 5.2);
    addEntry('E', 10, d(2024, 3, 1), 1,
             {{"4300001", 126.2}, {"7000001", -100}, {"4770001", -21}, {"4775001", -5.2}});
    addReceived(20, 8, 4, "4000001");
    addVatLine("S", 20, 21, "4720001", 21, 100);
    addVatLine("S", 20, 10, "4720001", 5, 50);
    addEntry('R', 20, d(2024, 3, 2), 2,
             {{"6000001", 150}, {"4720001", 5}, {"4720001", 21}, {"4000001", -176}});

    ASSERT_TRUE(exportRange());
    const std::vector<Row> rows = diario();
    ASSERT_EQ(rows.size(), 8u);
    for (const Row& row : rows) EXPECT_EQ(get(row, "MONEDAUSO"), "2");
    // Issued: customer, sales, VAT, surcharge.
    EXPECT_EQ(get(rows[0], "FACTURA"), "57");
    // DOCUMENTO: the number as the series template prints it, on every row.
    EXPECT_EQ(get(rows[0], "DOCUMENTO"), "F-57");
    EXPECT_EQ(get(rows[2], "DOCUMENTO"), get(rows[0], "DOCUMENTO"));
    EXPECT_EQ(get(rows[0], "CONTRA"), "7000001");
    EXPECT_EQ(get(rows[0], "TERNIF"), "");
    EXPECT_EQ(get(rows[1], "CONTRA"), "4300001");
    EXPECT_EQ(get(rows[1], "IVA"), "");
    EXPECT_EQ(get(rows[2], "CONTRA"), "4300001");
    EXPECT_EQ(get(rows[2], "IVA"), "21.00");
    EXPECT_EQ(get(rows[2], "BASEEURO"), "100.00");
    EXPECT_EQ(get(rows[2], "FECHA_EX"), "2024-03-01");
    EXPECT_EQ(get(rows[2], "TERIDNIF"), "1");
    EXPECT_EQ(get(rows[2], "TERNIF"), "B12345678");
    EXPECT_EQ(get(rows[2], "TERNOM"), "Cliente Uno SL");
    EXPECT_EQ(get(rows[2], "TIPOFAC"), "E");
    EXPECT_EQ(get(rows[2], "L340"), "True");
    EXPECT_EQ(get(rows[3], "RECEQUIV"), "5.20");
    EXPECT_EQ(get(rows[3], "IVA"), "");
    EXPECT_EQ(get(rows[3], "BASEEURO"), "100.00");
    EXPECT_EQ(get(rows[3], "TIPOFAC"), "E");
    // Received: the 5.00 row pairs with the 10 % line, the 21.00 row with
    // the 21 % line, whatever their order.
    EXPECT_EQ(get(rows[4], "FACTURA"), "8");
    EXPECT_EQ(get(rows[4], "CONTRA"), "4000001");
    EXPECT_EQ(get(rows[5], "IVA"), "10.00");
    EXPECT_EQ(get(rows[5], "BASEEURO"), "50.00");
    EXPECT_EQ(get(rows[6], "IVA"), "21.00");
    EXPECT_EQ(get(rows[6], "BASEEURO"), "100.00");
    EXPECT_EQ(get(rows[6], "TIPOFAC"), "R");
    EXPECT_EQ(get(rows[6], "TERNOM"), "Proveedor Uno SA");
    EXPECT_EQ(get(rows[7], "CONTRA"), "6000001");

    std::map<std::string, Row> accounts;
    for (const Row& row : subcta()) accounts[get(row, "COD")] = row;
    EXPECT_EQ(get(accounts["4300001"], "NIF"), "B12345678");
    EXPECT_EQ(get(accounts["4300001"], "DOMICILIO"), "Calle Mayor 1");
    EXPECT_EQ(get(accounts["4300001"], "POBLACION"), "Teruel");
    EXPECT_EQ(get(accounts["4300001"], "CODPOSTAL"), "44001");
    EXPECT_EQ(get(accounts["4000001"], "NIF"), "A87654321");
    EXPECT_EQ(get(accounts["7000001"], "NIF"), "");
}

// Two VAT lines on one VAT account are posted as one journal row with both
// quotas (60 at 10 % and 42 at 21 %: 102). The row leaves as one xdiario row
// per line, each with its own quota on the row's side, rate and base, the
// quotas adding up to the journal row; a row that is one line's quota stays
// one row. The summary counts the rows written.
TEST_F(ContaPlusExport, AJournalRowOfSeveralVatLinesLeavesAsOneRowPerLine) {
    addCustomer(1, "4300001");
    addIssued(30, 12, 1, "4300001");
    addVatLine("R", 30, 10, "4770001", 60, 600);
    addVatLine("R", 30, 21, "4770001", 42, 200);
    addEntry('E', 30, d(2024, 3, 1), 1, {{"4300001", 902}, {"7000001", -800}, {"4770001", -102}});
    addIssued(31, 13, 1, "4300001");
    addVatLine("R", 31, 21, "4770001", 21, 100);
    addEntry('E', 31, d(2024, 3, 2), 2, {{"4300001", 121}, {"7000001", -100}, {"4770001", -21}});

    company.ui.answerNo();
    const auto written = EXPORTARCONTABILIDAD().EXPORTAR(d(2024, 1, 1), d(2024, 12, 31), out, {});
    ASSERT_TRUE(written);
    EXPECT_EQ(written->entries, 2);
    EXPECT_EQ(written->rows, 7u);
    const std::vector<Row> rows = diario();
    ASSERT_EQ(rows.size(), 7u);
    struct Expected {
        const char* haber;
        const char* iva;
        const char* base;
    };
    const Expected vat[] = {{"60.00", "10.00", "600.00"}, {"42.00", "21.00", "200.00"}};
    for (int i = 0; i < 2; ++i) {
        const Row& row = rows[2 + i];
        SCOPED_TRACE(i);
        EXPECT_EQ(get(row, "SUBCTA"), "4770001");
        EXPECT_EQ(get(row, "ASIEN"), "1");
        EXPECT_EQ(get(row, "EUROHABER"), vat[i].haber);
        EXPECT_EQ(get(row, "EURODEBE"), "");
        EXPECT_EQ(get(row, "IVA"), vat[i].iva);
        EXPECT_EQ(get(row, "BASEEURO"), vat[i].base);
        EXPECT_EQ(get(row, "CONTRA"), "4300001");
        EXPECT_EQ(get(row, "FACTURA"), "12");
        EXPECT_EQ(get(row, "TERNIF"), "B12345678");
        EXPECT_EQ(get(row, "TIPOFAC"), "E");
    }
    EXPECT_EQ(get(rows[6], "EUROHABER"), "21.00");
    EXPECT_EQ(get(rows[6], "BASEEURO"), "100.00");
    // The journal balances in ContaPlus as it does here.
    double balance = 0;
    for (const Row& row : rows) {
        if (!get(row, "EURODEBE").empty()) balance += std::stod(get(row, "EURODEBE"));
        if (!get(row, "EUROHABER").empty()) balance -= std::stod(get(row, "EUROHABER"));
    }
    EXPECT_NEAR(balance, 0, 0.001);
}

// A conversion that turns two accounts of the range into one ContaPlus
// code would merge two subaccounts: the export is refused, naming both and
// the code, before any file is written. An account outside the range does
// not count.
TEST_F(ContaPlusExport, ATemplateThatMergesTwoAccountsIsRefused) {
    company.addAccount("4301001", "Cliente Dos");
    addEntry('X', 1, d(2024, 2, 1), 1, {{"4300001", 5}, {"5720001", -5}});
    addEntry('X', 2, d(2024, 2, 2), 2, {{"4301001", 7}, {"5720001", -7}});
    // From 7 to 6 digits leaving the fourth out: 4300001 and 4301001 both
    // become 430001.
    const AccountConversion dropFourth =
        *checkTemplate(conversionSetup(Direction::Export, 7, 6), "ABCEFG").conversion;

    EXPORTARCONTABILIDAD exporter;
    EXPECT_FALSE(exporter.EXPORTAR(d(2024, 1, 1), d(2024, 12, 31), out, dropFourth));
    EXPECT_EQ(errors(), std::vector<std::string>{
                            "La plantilla de conversi\xF3n convierte las cuentas 4300001 y "
                            "4301001 en la misma cuenta de ContaPlus 430001\r\nNo se ha "
                            "exportado nada: no se ha escrito ning\xFAn fichero en " +
                            out.string()});
    EXPECT_EQ(filesInFolder(), 0u);

    company.ui.clear();
    ASSERT_TRUE(exportRange(d(2024, 2, 1), d(2024, 2, 1), dropFourth));
    EXPECT_TRUE(errors().empty());
    EXPECT_EQ(get(diario()[0], "SUBCTA"), "430001");
}

// A customer account first written by a bank collection keeps its row
// without tax data; an invoice whose header is missing gets no counterpart.
TEST_F(ContaPlusExport, EarlierRowAndMissingHeader) {
    addCustomer(1, "4300001");
    addEntry('B', 5, d(2024, 1, 5), 1, {{"5720001", 10}, {"4300001", -10}});
    addIssued(11, 3, 1, "4300001");
    addEntry('E', 11, d(2024, 1, 6), 2, {{"4300001", 10}, {"7000001", -10}});
    addEntry('E', 12, d(2024, 1, 7), 3, {{"4300001", 10}, {"7000001", -10}});

    ASSERT_TRUE(exportRange());
    const std::vector<Row> rows = diario();
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(get(rows[2], "CONTRA"), "7000001");
    EXPECT_EQ(get(rows[4], "CONTRA"), "");
    EXPECT_EQ(get(rows[5], "CONTRA"), "");
    EXPECT_EQ(get(rows[4], "FACTURA"), "0");
    for (const Row& row : subcta()) EXPECT_EQ(get(row, "NIF"), "") << get(row, "COD");
}

// With a template every code written is converted with it: SUBCTA, CONTRA
// and COD, so the journal names only subaccounts that xsubcta holds; the
// fixed settlement text stays as it is.
TEST_F(ContaPlusExport, ConversionTemplateAppliesToEveryCode) {
    addCustomer(1, "4300001");
    addIssued(10, 57, 1, "4300001");
    addEntry('E', 10, d(2024, 3, 1), 1, {{"4300001", 100}, {"7000001", -100}});
    addEntry('X', 2, d(2024, 3, 31), 2, {{"4770001", 21}, {"4750001", -21}});
    company.addText('X', 2, " ", "4770001", "REGULARIZACION IVA");
    const AccountConversion conversion =
        *checkTemplate(conversionSetup(Direction::Export, 7, 8), "ABC0DEFG").conversion;

    ASSERT_TRUE(exportRange(d(2024, 1, 1), d(2024, 12, 31), conversion));
    const std::vector<Row> rows = diario();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(get(rows[0], "SUBCTA"), "43000001");
    EXPECT_EQ(get(rows[0], "CONTRA"), "70000001");
    EXPECT_EQ(get(rows[1], "CONTRA"), "43000001");
    EXPECT_EQ(get(rows[2], "CONTRA"), "REGULARIZACI");
    std::set<std::string> codes;
    for (const Row& row : subcta()) codes.insert(get(row, "COD"));
    for (const Row& row : rows) {
        EXPECT_TRUE(codes.count(get(row, "SUBCTA"))) << get(row, "SUBCTA");
        const std::string contra = get(row, "CONTRA");
        if (contra != "REGULARIZACI" && !contra.empty()) {
            EXPECT_TRUE(codes.count(contra)) << contra;
        }
    }
}

// A company keeping pesetas: its plain rows use the peseta columns and
// marker "1"; invoice rows still write MONEDAUSO "2", with NOCONV false and
// the base in BASEIMPO.
TEST_F(ContaPlusExport, PesetaCompanyColumns) {
    struct Pesetas : common::CompanySettings {
        bool ENEUROS() const override { return false; }
    } pesetas;
    const common::CompanySettings* previous = common::installCompanySettings(&pesetas);
    addCustomer(1, "4300001");
    addIssued(10, 57, 1, "4300001");
    addVatLine("R", 10, 21, "4770001", 2100, 10000);
    addEntry('E', 10, d(2024, 3, 1), 1,
             {{"4300001", 12100}, {"7000001", -10000}, {"4770001", -2100}});
    addEntry('B', 2, d(2024, 3, 2), 2, {{"5720001", 12100}, {"4300001", -12100}});

    const bool exported = exportRange();
    common::installCompanySettings(previous);
    ASSERT_TRUE(exported);
    const std::vector<Row> rows = diario();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(get(rows[0], "PTADEBE"), "12100.00");
    EXPECT_EQ(get(rows[0], "EURODEBE"), "");
    EXPECT_EQ(get(rows[0], "MONEDAUSO"), "2");
    EXPECT_EQ(get(rows[0], "NOCONV"), "");
    EXPECT_EQ(get(rows[2], "BASEIMPO"), "10000.00");
    EXPECT_EQ(get(rows[2], "BASEEURO"), "");
    EXPECT_EQ(get(rows[4], "PTAHABER"), "12100.00");
    EXPECT_EQ(get(rows[4], "MONEDAUSO"), "1");
}

// Refused paths write nothing and say why: a folder unset, missing or not
// writable; a range without rows; an entry number beyond ASIEN's 6 digits
// and an invoice number beyond FACTURA's 8, each naming the entry.
TEST_F(ContaPlusExport, RefusalsLeaveTheFolderEmpty) {
    addEntry('X', 1, d(2024, 2, 1), 1000000, {{"6000001", 1}, {"5720001", -1}});
    addIssued(10, 123456789, 0, "4300001");
    addEntry('E', 10, d(2024, 5, 1), 7, {{"4300001", 1}, {"7000001", -1}});

    struct Case {
        const char* name;
        fs::path folder;
        Date from, to;
        std::string message;
    };
    const fs::path locked = company.root.path() / "locked";
    fs::create_directories(locked);
    ::chmod(locked.c_str(), 0500);
    const bool root = ::access(locked.c_str(), W_OK) == 0;
    std::vector<Case> cases{
        {"unset", "", d(2024, 1, 1), d(2024, 12, 31), "No se ha indicado la carpeta"},
        {"missing", out / "none", d(2024, 1, 1), d(2024, 12, 31), "No existe la carpeta"},
        {"empty range", out, d(2023, 1, 1), d(2023, 12, 31),
         "No hay ning\xFAn asiento entre estas dos fechas"},
        {"entry", out, d(2024, 1, 1), d(2024, 3, 1),
         "El asiento 1000000 no cabe en el campo ASIEN"},
        {"invoice", out, d(2024, 4, 1), d(2024, 6, 1),
         "La factura 123456789 del asiento 7 no cabe en el campo FACTURA"},
    };
    if (!root) {
        cases.push_back({"not writable", locked, d(2024, 1, 1), d(2024, 12, 31),
                         "No se puede escribir en la carpeta"});
    }
    for (const Case& c : cases) {
        company.ui.clear();
        company.ui.answerNo();
        EXPORTARCONTABILIDAD exporter;
        EXPECT_FALSE(exporter.EXPORTAR(c.from, c.to, c.folder, {})) << c.name;
        ASSERT_EQ(errors().size(), 1u) << c.name;
        EXPECT_NE(errors()[0].find(c.message), std::string::npos) << c.name << ": " << errors()[0];
        // An empty range is told by its message alone.
        if (std::string(c.name) == "empty range") {
            EXPECT_EQ(errors()[0], c.message);
        }
        EXPECT_EQ(filesInFolder(), 0u) << c.name;
        EXPECT_FALSE(company.ui.waitIsOpen()) << c.name;
    }
    ::chmod(locked.c_str(), 0700);
}

// The wait box's Cancel does not stop the export: every entry of the range
// is written and the files replace a former export's.
TEST_F(ContaPlusExport, CancelInTheWaitBoxDoesNotStopTheExport) {
    addEntry('X', 1, d(2024, 2, 1), 1, {{"6000001", 1}, {"5720001", -1}});
    addEntry('X', 2, d(2024, 2, 2), 2, {{"6000001", 2}, {"5720001", -2}});
    ASSERT_TRUE(exportRange(d(2024, 2, 1), d(2024, 2, 1)));
    ASSERT_EQ(diario().size(), 2u);

    company.ui.answerNo().cancelWaitAt(1);  // no renumbering
    EXPORTARCONTABILIDAD exporter;
    EXPECT_TRUE(exporter.EXPORTAR(d(2024, 1, 1), d(2024, 12, 31), out, {}));
    EXPECT_FALSE(company.ui.waitIsOpen());
    EXPECT_EQ(diario().size(), 4u);
    EXPECT_TRUE(company.ui.texts(What::Message).empty());
}

// An exchange file that cannot be written (here the folder held by another
// export) fails the export with the file and the reason, not the program;
// nothing is written.
TEST_F(ContaPlusExport, AFolderThatCannotBeWrittenIsToldAndLeftAsItWas) {
    addEntry('X', 1, d(2024, 2, 1), 1, {{"6000001", 1}, {"5720001", -1}});
    const ContaPlusExportFiles other(out, {});
    company.ui.answerNo();  // no renumbering
    EXPECT_FALSE(EXPORTARCONTABILIDAD().EXPORTAR(d(2024, 1, 1), d(2024, 12, 31), out, {}));
    EXPECT_FALSE(company.ui.waitIsOpen());
    EXPECT_EQ(errors(),
              std::vector<std::string>{"No se ha podido escribir " + out.string() +
                                       " (otra exportaci\xF3n est\xE1 escribiendo en la "
                                       "carpeta)\r\nNo se ha exportado nada: no se ha escrito "
                                       "ning\xFAn fichero en " +
                                       out.string()});
}

// The renumbering asked before the export takes the company write lock: with
// another copy holding it, the export stops after the refusal and writes
// nothing; the network-control setting is never changed.
TEST_F(ContaPlusExport, RenumberingRefusedByAnotherCopyStopsTheExport) {
    addEntry('X', 1, d(2024, 2, 1), 9, {{"6000001", 1}, {"5720001", -1}});
    company.commitAll();
    settings::companySettings().GRABARPERIODOSCONTABLES();
    fs::create_directories(company.root.path() / "Comun");
    core::setFolders(company.root.path().string(), (company.root.path() / "bin").string());
    auto& program = settings::programSettings();
    const bool savedSwitch = program.SICONTROLRED;
    core::NetworkSettings network;
    core::CLRED other(network);
    other.USUARIO.CNOMBRE = "Otro";
    other.ABRIR();
    // The lock of every company: the company of this fixture has no number
    // (0), and a request for company 0 waits only for such a lock.
    ASSERT_TRUE(other.BLOQUEAR(0));
    core::CLRED& own = core::INIRED(network);
    own.ABRIR();

    company.ui.answerYes().answerNo();  // renumber: yes; retry the lock: no
    EXPECT_FALSE(EXPORTARCONTABILIDAD().EXPORTAR(d(2024, 1, 1), d(2024, 12, 31), out, {}));
    EXPECT_EQ(filesInFolder(), 0u);
    // The question is asked with Yes as its default button.
    ASSERT_FALSE(company.ui.events().empty());
    EXPECT_EQ(company.ui.events()[0].text, "\xBF Renumeramos los asientos ?");
    EXPECT_TRUE(company.ui.events()[0].defaultYes);
    EXPECT_EQ(program.SICONTROLRED, savedSwitch);
    EXPECT_TRUE(program.controlRedActivo() || !savedSwitch);
    EXPECT_EQ(errors(), std::vector<std::string>{
                            "No se ha exportado nada: no se ha escrito ning\xFAn fichero en " +
                            out.string()});

    other.DESBLOQUEAR();
    company.ui.answerYes();
    ASSERT_TRUE(EXPORTARCONTABILIDAD().EXPORTAR(d(2024, 1, 1), d(2024, 12, 31), out, {}));
    const std::vector<Row> rows = diario();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(get(rows[0], "ASIEN"), "1");
    EXPECT_EQ(program.SICONTROLRED, savedSwitch);
    other.CERRAR();
    core::endNetwork();
    core::setFolders("", "");
}

}  // namespace
}  // namespace vyr::exchange
