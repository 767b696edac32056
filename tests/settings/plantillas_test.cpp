/*
 * Checks how templates from the settings become document numbers and entry texts, and how account
 * codes and labels are shown. The numbering functions pick a series by its code from a list in
 * RPARAMETROS, then replace the tokens in braces with the number, parts of the dates or the bank.
 * The PLANT functions that take a DocumentoNumerado get the same data bundled in one object. The
 * tests fill the settings by hand and load none from a table; the bank name test alone creates a
 * file, which the lookup finds through PATH.
 */
#include "settings/plantillas.h"

#include <gtest/gtest.h>

#include "common/number_signs.h"
#include "dbf/dbserver.h"
#include "runtime/codepage.h"
#include "settings/fcuenta.h"
#include "settings/rparametros.h"
#include "support/temp_dir.h"

namespace vyr::settings {
namespace {

runtime::Date d(int y, int m, int day) { return runtime::Date::fromYmd(y, m, day); }

// Company settings whose issued-invoice series "0" has the given template.
RPARAMETROS withInvoiceTemplate(const std::string& utf8) {
    // The source is UTF-8 while the token names are Windows-1252. Without the conversion the Ñ
    // would be two bytes and {AÑO} would not match its token.
    RPARAMETROS p;
    p.PLNUMEMI = {{"0", "Normal", runtime::w1252(utf8), "S"}};
    return p;
}

TEST(TemplateTest, InvoiceNumbers) {
    // The expected 1.234.567 relies on a decimal comma, so the sign is set here and not left to
    // whatever ran before.
    common::setDecimalSign(',');
    struct Case {
        const char* plantilla;
        long long numero;
        runtime::Date fecha;
        // Feeds the tokens that end in R. An invoice of 31/12/2023 registered on 2/1/2024 gives 12
        // for {MES} and 01 for {MESR}.
        runtime::Date registro;
        // What the rows show about formats: 06 pads 25 to 000025, D8 aligns to the right in eight
        // places, I8 fills up with blanks on the right and M3 keeps the first three digits. Token
        // names ignore case and surrounding blanks. An unknown token such as {FECHA} and a brace
        // that is never closed stay as written, and {{} yields one brace.
        const char* esperado;
    } cases[] = {
        {"{FACTURA}/{AÑO}", 25, d(2024, 3, 3), d(2024, 3, 3), "25/2024"},
        {"{FACTURA,06}-{2AÑO}", 25, d(2024, 5, 1), {}, "000025-24"},
        {"{FACTURA,0,6}", 25, d(2024, 5, 1), {}, "000025"},
        {"{FACTURA,6,0}", 25, d(2024, 5, 1), {}, "25"},
        {"{FACTURA,P}", 1234567, d(2024, 5, 1), {}, "1.234.567"},
        {"{FACTURA,M3}", 12345, d(2024, 5, 1), {}, "123"},
        // Leading blanks of an invoice number go, unless text precedes them.
        {"{FACTURA,D8}", 12345, d(2024, 5, 1), {}, "12345"},
        {"N{FACTURA,D8}", 12345, d(2024, 5, 1), {}, "N   12345"},
        {"{FACTURA,I8}-X", 12345, d(2024, 5, 1), {}, "12345   -X"},
        {"{factura}/{ mes }", 7, d(2024, 3, 3), {}, "7/03"},
        {"{FECHA}/{AÑO}", 7, d(2024, 3, 3), {}, "{FECHA}/2024"},
        {"A{{}B", 7, d(2024, 3, 3), {}, "A{B"},
        {"{FACTURA", 7, d(2024, 3, 3), {}, "{FACTURA"},
        {"{FACTURA}/{AÑO}-{AÑOR}", 7, d(2023, 12, 31), d(2024, 1, 2), "7/2023-2024"},
        {"{MES}{MESR}", 7, d(2023, 12, 31), d(2024, 1, 2), "1201"},
        {"{2AÑOR}", 7, d(2023, 12, 31), d(2024, 1, 2), "24"},
        // An empty date: year and month 0.
        {"{2AÑO}/{AÑO}/{MES}", 7, {}, {}, "00/   0/00"},
        {"", 7, d(2024, 1, 1), {}, ""},
    };
    for (const Case& c : cases) {
        RPARAMETROS p = withInvoiceTemplate(c.plantilla);
        EXPECT_EQ(PLANTILLAFACT(p, 4, "0", c.numero, c.fecha, c.registro), c.esperado)
            << c.plantilla;
    }
}

TEST(TemplateTest, DocumentsOfEachKind) {
    RPARAMETROS p;
    p.PLNUMREC = {{"0", "", "R{FACTURA}", "S"}};
    p.PLNUMEXT = {{"0", "", "E{EXTRA}-{MES}", "S"}};
    p.PLNUMMOVBAN = {{"0", "", "{NUMERO} {BANCO}", "S"}};
    p.PLNUMALBEMI = {{"0", "", "AE{ALBARAN}", "S"}};
    p.PLNUMALBREC = {{"0", "", "AR{ALBARAN}", "S"}};
    p.PLNUMALBPRE = {{"0", "", "P{PRESUPUESTO}", "S"}};
    p.PLNUMALBPED = {{"0", "", "O{PEDIDO}", "S"}};
    p.PLNUMALBPEDE = {{"0", "", "C{PEDIDO}", "S"}};
    p.PLNUMALBINV = {{"0", "", "I{INVENTARIO}/{2A\xD1O}", "S"}, {"B", "", "IB{INVENTARIO}", "N"}};
    // The last value is the bank. Negative banks have fixed names, -3 and -1 in this test, so no
    // bank table is needed.
    DocumentoNumerado doc{"0", 12, d(2024, 2, 9), "", {}, -3};
    EXPECT_EQ(PLANTREC(p, doc), "R12");
    EXPECT_EQ(PLANTEXTRA(p, doc), "E12-02");
    EXPECT_EQ(PLANTMOVBAN(p, doc), "12 Remesas de vencimientos");
    doc.BANCO = -1;
    EXPECT_EQ(PLANTMOVBAN(p, doc), "12 Compensaci\xF3n de vencimientos");
    // The document code selects the series list: 30 issued notes, 31 received ones, 33 estimates,
    // 40 and 47 the two kinds of order, 34 inventories. A code without a list, such as 99, gives
    // an empty text.
    EXPECT_EQ(PLANTALB(p, doc, 30), "AE12");
    EXPECT_EQ(PLANTALB(p, doc, 31), "AR12");
    EXPECT_EQ(PLANTALB(p, doc, 33), "P12");
    EXPECT_EQ(PLANTALB(p, doc, 40), "O12");
    EXPECT_EQ(PLANTALB(p, doc, 47), "C12");
    EXPECT_EQ(PLANTALB(p, doc, 34), "I12/24");
    EXPECT_EQ(PLANTALB(p, doc, 99), "");
    // A series code without a series takes the default series.
    doc.TIPONUM = "Q";
    EXPECT_EQ(PLANTALB(p, doc, 34), "I12/24");
    doc.TIPONUM = "B";
    EXPECT_EQ(PLANTALB(p, doc, 34), "IB12");
    // The free series shows the number typed by hand, whatever the templates.
    doc.TIPONUM = "9";
    // Trailing blanks of the typed number are cut.
    doc.CNUMALT = "A-77   ";
    EXPECT_EQ(PLANTEMI(p, doc), "A-77");
    EXPECT_EQ(PLANTALB(p, doc, 30), "A-77");
}

TEST(TemplateTest, BankNameFromTheCompanysBanks) {
    test::TempDir dir;
    const auto file = dir.path() / "Bancos.dbf";
    dbf::DBSERVER::DBCREATE(file, {{"NUMERO", 'N', 3, 0, 0}, {"NOMBRE", 'C', 40, 0, 0}});
    {
        // The inner block ends this table object before the lookup below needs the file.
        dbf::DBSERVER banks(file, false);
        ASSERT_TRUE(banks.APPEND());
        banks.FIELDPUT(1, runtime::Value(4));
        banks.FIELDPUT(2, runtime::Value("BANCO CUATRO"));
        // The order is created after the row is in, so that it covers bank 4.
        banks.CREATEORDER("NUMERO", "", "NUMERO");
    }
    RPARAMETROS p;
    p.PATH = dir.path().string() + "/";
    p.PLNUMMOVBAN = {{"0", "", "{NUMERO} {BANCO}", "S"}};
    EXPECT_EQ(PLANTILLAMOVBAN(p, "0", 3, d(2024, 1, 1), 4), "3 BANCO CUATRO");
    // Bank 5 has no row, so {BANCO} becomes empty and the blank left after the 3 is cut.
    EXPECT_EQ(PLANTILLAMOVBAN(p, "0", 3, d(2024, 1, 1), 5), "3");
}

TEST(TemplateTest, EntryDescriptions) {
    // {?COMERCIAL} takes the trade name when there is one and the company name otherwise: "Acme "
    // gives Acme, an empty one gives ACME SL. {PLANTILLA} takes the document number already built,
    // here 25/2024.
    const std::string emi = "Emi. {PLANTILLA} {?COMERCIAL}";
    EXPECT_EQ(PLANTILLACON(emi, 25, 2024, "ACME SL   ", "", "25/2024", ""), "Emi. 25/2024 ACME SL");
    EXPECT_EQ(PLANTILLACON(emi, 25, 2024, "ACME SL", "Acme ", "25/2024", ""), "Emi. 25/2024 Acme");
    EXPECT_EQ(PLANTILLACON(runtime::w1252("{NOMBRE}|{COMERCIAL}|{FACTURA}|{2AÑO}|{AÑO}|{FPROV}"), 7,
                           2023, "N", "C", "", "F-1"),
              "N|C|7|23|2023|F-1");
}

TEST(TemplateTest, TokenListsKeepTheirOrder) {
    INIGSPLANTILLAS();
    // Held as a copy, so the comparison after the second call is not the list against itself.
    // Calling INIGSPLANTILLAS again must not add the tokens twice.
    const TokensPlantillas first = tokensPlantillas();
    INIGSPLANTILLAS();
    EXPECT_EQ(tokensPlantillas().asientos, first.asientos);
    EXPECT_EQ(first.facturas, (std::vector<std::string>{"FACTURA", "2A\xD1O", "A\xD1O", "2A\xD1OR",
                                                        "A\xD1OR", "MES", "MESR"}));
    EXPECT_EQ(first.movbancos,
              (std::vector<std::string>{"NUMERO", "2A\xD1O", "A\xD1O", "MES", "BANCO"}));
}

// Each 9 takes one character of the code and any other sign is copied. A 9 with no character left
// adds nothing but the signs still appear, so 43 under 999.99 gives "43."; characters beyond the
// mask are dropped, so 123 under 9-9 gives 1-2. Without a mask the code is just trimmed.
TEST(AccountMaskTest, Mask) {
    RPARAMETROS p;
    struct Case {
        const char* mask;
        const char* code;
        const char* shown;
    } cases[] = {
        {"999.99", "43000", "430.00"}, {"999.99", "43", "43."},    {"9-9", "123", "1-2"},
        {"", "430   ", "430"},         {"99 99", "4 30", "4  30"},
    };
    for (const Case& c : cases) {
        p.FORMCUENTAS = c.mask;
        EXPECT_EQ(FCUENTA(p, c.code), c.shown) << c.mask << " " << c.code;
    }
    // Another mask between two calls is used at once.
    p.FORMCUENTAS = "9.9";
    EXPECT_EQ(FCUENTA(p, "12"), "1.2");
    p.FORMCUENTAS = "99/9";
    EXPECT_EQ(FCUENTA(p, "123"), "12/3");
}

TEST(AccountMaskTest, TaxNameAndAccountKinds) {
    RPARAMETROS p;
    p.ETIIVA = "IGIC";
    EXPECT_EQ(PONETIIVA(p, "Base IVA 21%"), "Base IGIC 21%");
    // The replacement is case-sensitive: lower-case letters are left alone.
    EXPECT_EQ(PONETIIVA(p, "iva"), "iva");
    p.ETIIVA = "IVA";
    EXPECT_EQ(PONETIIVA(p, "Base IVA"), "Base IVA");

    using Kinds = std::vector<std::pair<std::string, std::string>>;
    // The pairs are compared in order as well as by content, so swapping the two entries would
    // fail.
    const Kinds customer = {{"Cuenta Cliente", "C"}, {"Cuenta de Ingreso", "I"}};
    const Kinds supplier = {{"Cuenta de Gasto", "G"}, {"Cuenta Proveedor", "P"}};
    EXPECT_EQ(ERCONTRAS("E"), customer);
    EXPECT_EQ(ERCONTRAS("C"), customer);
    EXPECT_EQ(ERCONTRAS("R"), supplier);
    EXPECT_EQ(ERCONTRAS("P"), supplier);
}

}  // namespace
}  // namespace vyr::settings
