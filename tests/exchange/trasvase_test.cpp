/*
 * Runs the transfer between companies end to end: TRASVASE exports a list of company 1 into files
 * in "exp/", imports them into company 2, and the target's tables are then read from disk and
 * compared row by row. The fixture fills both companies under differing numbers, so a number
 * copied without being re-keyed shows up in the rows. Tests call open() before touching tables and
 * flush() before files are read or replaced, and the user interface in `c` answers the import's
 * question and keeps the messages and wait texts. Refusals, runs killed in a child process and the
 * take-back that follows are checked by what is left in the target. Derived fixtures add payment
 * terms and linked documents.
 */
#include "exchange/trasvase.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <sstream>
#include <tuple>

#include "core/globals.h"
#include "data/save_mark.h"
#include "data/table_numbers.h"
#include "dbf/dbserver.h"
#include "exchange/transfer_file_set.h"
#include "exchange/transfer_lock.h"
#include "exchange/transfer_mark.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "support/dbfread.h"
#include "support/killed_saves.h"
#include "table_rows.h"
#include "transfer_companies.h"

namespace vyr::exchange {
namespace {

namespace fs = std::filesystem;
using runtime::Value;
using What = test::ScriptedUserInterface::What;
using namespace data;

Value day(int y, int m, int d) { return Value(runtime::Date::fromYmd(y, m, d)); }

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty text, so a
// comparison with an expected text fails instead of throwing.
std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The transfer file set: names, the fields the transfer adds and the tags a
// file gets on each side.
TEST(TransferFileSetTest, NamesAddedFieldsAndTags) {
    // The object is needed for its side effect: the constructor sets the data root from which
    // transferFilePath and currencyMarkerPath build their paths.
    test::TransferCompanies companies;
    // The prefix comes from the main table and the rest of the name from the table itself, so the
    // same table has one file per list: accounts sent with issued invoices are "E" +
    // "cuentas.dbf", and customers sent with their own list are "C" + "clientes.dbf".
    struct Case {
        int main;
        int table;
        const char* file;
        const char* added;
        const char* exportTag;
        const char* importTag;
    };
    const Case cases[] = {
        {kClientes, kClientes, "Cclientes.dbf", "ASOCIADO", "NUMERO", "NUMERO"},
        {kEmitidas, kCuentas, "Ecuentas.dbf", "ASOCIADO", "CUENTA", ""},
        {kEmitidas, kTiposIva, "Etipoiva.dbf", "ASOCIADO", "TIPO+STR(NUMERO,3)",
         "TIPO+STR(NUMERO,3)"},
        {kMovBancos, kPagos, "Mpagos.dbf", "VTOPREVIO,ASOCIADO", "", ""},
        {kArticulos, kArticulos, "Af_art.dbf", "ASOCIADO1", "", "NUMERO"},
        {kAlbaranesEmitidos, kCodigosInformacion, "AEeticod.dbf", "ASOCIADO", "TIPO+CLAVE",
         "TIPO+CLAVE"},
        {kArticulos, kCaracteristicasArticulos, "Af_artc.dbf", "ASOCIADO", "ARTICULO", ""},
        {kInventario, kFamilias, "AIf_fam.dbf", "ASOCIADO", "NUMERO", ""},
    };
    for (const Case& c : cases) {
        const std::string prefix = transferPrefix(c.main);
        EXPECT_EQ(transferFilePath(prefix, c.table), companies.exp() / c.file) << c.file;
        std::string added;
        for (const auto& field : addedFields(c.table))
            added += (added.empty() ? "" : ",") + field.name;
        EXPECT_EQ(added, c.added) << c.file;
        // A null tag means that the file gets none on that side, which the cases write as "".
        EXPECT_EQ(exportTag(c.table) ? exportTag(c.table)->expression : "", c.exportTag) << c.file;
        EXPECT_EQ(importTag(c.table) ? importTag(c.table)->expression : "", c.importTag) << c.file;
    }
    // The payment terms and banks travel with the accounts that name them,
    // and the documents a document links to with it (and it with them).
    EXPECT_EQ(transferTables(kEmitidas), (std::vector<int>{10, 8, 2, 13, 21, 22, 3, 1, 15, 16, 25,
                                                           27, 46, 45, 30, 42, 41, 18, 4}));
    // Vectors are compared element by element, so a table moved to another place in a list fails
    // here just as an added or dropped one does.
    EXPECT_EQ(transferTables(kClientes), (std::vector<int>{3, 25, 1, 10, 8, 15, 16, 2}));
    EXPECT_EQ(transferTables(kMovBancos),
              (std::vector<int>{11, 3, 25, 1, 21, 46, 45, 42, 41, 18, 9}));
    EXPECT_EQ(transferTables(kInventario),
              (std::vector<int>{2, 28, 10, 8, 13, 29, 37, 38, 3, 25, 1, 15, 16, 35, 34}));
    EXPECT_EQ(transferTables(kAlbaranesRecibidos),
              (std::vector<int>{2, 28, 10, 8,  13, 29, 37, 38, 3,  25,
                                1, 15, 16, 35, 14, 40, 32, 42, 41, 31}));
    EXPECT_EQ(
        transferTables(kPedidosProveedores),
        (std::vector<int>{2, 28, 10, 8, 13, 29, 37, 38, 3, 25, 1, 15, 16, 36, 31, 32, 42, 41, 40}));
    EXPECT_EQ(transferTables(kPresupuestos),
              (std::vector<int>{2, 28, 10, 8,  13, 29, 37, 38, 3,  25,
                                1, 15, 16, 36, 30, 47, 32, 42, 41, 33}));
    EXPECT_EQ(transferTables(kDiario), (std::vector<int>{18, 7, 5, 21, 3, 1, 15, 16, 25, 17}));
    // A table that is no transfer list of its own gives an empty set.
    EXPECT_TRUE(transferTables(kParametros).empty());
    EXPECT_EQ(currencyMarkerPath("C"), companies.exp() / "C.Mon");
}

// Company 1 keeps a customer with its account, VAT type, operation type and
// due-date type, and an issued invoice of two VAT rates falling due once;
// company 2 has an invoice of its own already and none of those masters but
// an equal VAT type under another number.
class TrasvaseTest : public ::testing::Test {
protected:
    // Numbers are set apart between the companies so that re-keying is visible: customer 3 becomes
    // 1, invoice 7 becomes 6 and the 21 % VAT type 1 is found as 5. The final flush closes the
    // tables, so each test starts with its own open().
    TrasvaseTest() {
        c.open(1);
        for (const auto& [code, name] :
             std::vector<std::pair<const char*, const char*>>{{"4300001", "Cliente Uno"},
                                                              {"7000000", "Ventas"},
                                                              {"4770000", "IVA 21"},
                                                              {"4770010", "IVA 10"}})
            c.add(kCuentas, {{"CUENTA", Value(code)}, {"TEXTO", Value(name)}});
        c.add(kTiposIva, {{"TIPO", Value("R")},
                          {"NUMERO", Value(1)},
                          {"TEXTO", Value("General")},
                          {"IVA", Value(21)},
                          {"CTA_IVA", Value("4770000")},
                          {"PORDEFECTO", Value(true)}});
        c.add(kTiposIva, {{"TIPO", Value("R")},
                          {"NUMERO", Value(2)},
                          {"TEXTO", Value("Reducido")},
                          {"IVA", Value(10)},
                          {"CTA_IVA", Value("4770010")}});
        c.add(kTiposOperacion, {{"TIPO", Value("E")},
                                {"NUMERO", Value(1)},
                                {"TEXTO", Value("Ventas")},
                                {"CUENTA", Value("7000000")},
                                {"IVA", Value(1)}});
        c.add(kTiposVencimiento, {{"NUMERO", Value(4)}, {"TEXTO", Value("A 30 dias")}});
        // BRUTO holds 999, which agrees with no invoice, so a target that shows 999 has copied the
        // total instead of working it out.
        c.add(kClientes, {{"NUMERO", Value(3)},
                          {"NOMBRE", Value("Cliente Uno")},
                          {"CUENTA", Value("4300001")},
                          {"OPERACION", Value(1)},
                          {"IVA", Value(1)},
                          {"BRUTO", Value(999)}});
        c.add(kEmitidas, {{"NUMERO", Value(7)},
                          {"CNUMERO", Value(7)},
                          {"TIPONUM", Value("0")},
                          {"FECHA", day(2025, 3, 10)},
                          {"CLIENTE", Value(3)},
                          {"CLCUENTA", Value("4300001")},
                          {"TIPOOP", Value(1)},
                          {"TOCUENTA", Value("7000000")},
                          {"TOTAL", Value(1760.0)},
                          {"TOTALDECL", Value(1760.0)}});
        // 21 % of 1000 is 210 and 10 % of 500 is 50; 1000 + 210 + 500 + 50 = 1760, the invoice's
        // TOTAL and its due date's amount. The figures have to agree for the posted entry to
        // balance.
        vatLine(7, 1, 21, "4770000", 210, 1000);
        vatLine(7, 2, 10, "4770010", 50, 500);
        c.add(kVencimientos, {{"NUMERO", Value(1)},
                              {"TIPO", Value("E")},
                              {"TPNUMERO", Value(7)},
                              {"FECHA", day(2025, 4, 9)},
                              {"IMPORTE", Value(1760.0)},
                              {"PENDIENTE", Value(0)},
                              {"CUENTADEF", Value("4300001")},
                              {"PTIPO", Value(4)}});
        c.open(2);
        // Number 1 is a 4 % type here and the 21 % type in company 1: a VAT number carried over
        // unchanged would point at the wrong rate.
        c.add(kTiposIva, {{"TIPO", Value("R")},
                          {"NUMERO", Value(1)},
                          {"TEXTO", Value("Super")},
                          {"IVA", Value(4)}});
        c.add(kTiposIva, {{"TIPO", Value("R")},
                          {"NUMERO", Value(5)},
                          {"TEXTO", Value("General")},
                          {"IVA", Value(21)},
                          {"CTA_IVA", Value("4770000")}});
        // The internal number 5 makes the next one 6, while the visible number 1 leaves the
        // source's visible 7 free.
        c.add(kEmitidas, {{"NUMERO", Value(5)},
                          {"CNUMERO", Value(1)},
                          {"TIPONUM", Value("0")},
                          {"FECHA", day(2025, 1, 2)}});
        c.flush();
    }
    // Writes into whichever company is open. BINVERSION is left blank, which the test of the
    // unchanged source company relies on.
    void vatLine(double invoice, double type, double rate, const char* account, double vat,
                 double base) {
        c.add(kLineasIva, {{"TIPO", Value("R")},
                           {"FACTURA", Value(invoice)},
                           {"NUMERO", Value(type)},
                           {"IVA", Value(rate)},
                           {"IVA_CTA", Value(account)},
                           {"IVA_TOTAL", Value(vat)},
                           {"BASE", Value(base)},
                           {"NODEDU", Value("N")}});
    }
    // The export of a main table from company 1, as its list window starts it.
    void exportFrom(int table, const char* name, bool euros = true) {
        // open() closes the registry's tables first, so a record position or order set by the test
        // does not reach this export; a test that needs one calls EXPORTA itself. `euros` is the
        // source company's currency for the run.
        c.open(1, euros);
        TRASVASE(nullptr, table, name).EXPORTA();
        c.flush();
    }
    // The answer is queued before the run because the question comes up inside IMPORTA. A refusal
    // is recorded here with the program's last message, and the result lets the caller stop with
    // ASSERT_TRUE.
    bool importInto(int table, const char* name, bool euros = true) {
        c.open(2, euros);
        c.answerImport();
        const bool done = TRASVASE(nullptr, table, name).IMPORTA();
        c.flush();
        if (!done) ADD_FAILURE() << "refused: " << lastMessage();
        return done;
    }
    // An import of issued invoices into company 2 by a child process that
    // is killed at the first progress the wait window shows once `stop`
    // holds; false when it was not killed.
    bool importKilledWhen(const std::function<bool()>& stop) {
        c.open(2);
        // Output still buffered at the fork would exist in both processes and could be written
        // twice.
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            // Queued in the child, so the parent's interface is left with no answer of its own.
            // The child may die before it uses this one, which is why unused answers are allowed.
            c.answerImport();
            c.ui.allowUnusedAnswers();
            c.ui.onWaitProgress([&](int, long long) {
                if (!stop()) return;
                // Committing first puts what the import has written so far into the files. SIGKILL
                // cannot be caught, so no destructor or clean-up of the import runs after it.
                dbf::DBSERVER::COMMITALL();
                ::raise(SIGKILL);
            });
            TRASVASE(nullptr, kEmitidas, "emitidas").IMPORTA();
            _exit(0);
        }
        // If `stop` never held, the child reaches _exit(0), WIFSIGNALED is false and so is the
        // result: a caller cannot mistake a finished import for a killed one.
        int status = 0;
        return ::waitpid(child, &status, 0) == child && WIFSIGNALED(status) &&
               WTERMSIG(status) == SIGKILL;
    }
    // Whether a save's mark was left in company `n`'s folder.
    bool saveMarkLeft(int n) const {
        // The overload with an error code makes a missing file an answer instead of an exception.
        // A mark file of size 0 counts as no mark.
        std::error_code error;
        const std::uintmax_t size = fs::file_size(c.folder(n) / "Grabacion.marca", error);
        return !error && size > 0;
    }
    // Messages pile up until ui.clear(), so this can be one of an earlier run when the latest run
    // showed none. Questions are recorded apart and do not count.
    std::string lastMessage() const {
        const auto texts = c.ui.texts(What::Message);
        return texts.empty() ? std::string() : texts.back();
    }

    test::TransferCompanies c;
};

TEST_F(TrasvaseTest, CustomersComeOnceWithTheTargetsMasters) {
    exportFrom(kClientes, "clientes");
    // The marker is one letter for the currency, E for euros or P for pesetas, followed directly
    // by the company's name "EMPRESA UNO".
    EXPECT_EQ(fileText(c.exp() / "C.Mon"), "EEMPRESA UNO") << "no line end";
    EXPECT_EQ(lastMessage(), "Se han exportado 1 clientes");
    EXPECT_TRUE(fs::exists(c.exp() / "Cclientes.dbf"));
    // The files are indexed during the export, but no index file may stay in the folder.
    for (const auto& entry : fs::directory_iterator(c.exp()))
        EXPECT_NE(entry.path().extension(), ".cdx") << entry.path();

    ASSERT_TRUE(importInto(kClientes, "clientes"));
    // Customer 3 becomes 1 because company 2 has no customers yet, and its VAT type 1 becomes 5,
    // the target's own 21 % type.
    EXPECT_EQ(c.rows(2, "Clientes.dbf", "NUMERO,CUENTA,IVA,OPERACION,BRUTO"),
              (std::vector<std::string>{"1|4300001|5|1|0"}))
        << "a new number, the equal VAT type 5, a new operation type 1, totals not copied";
    EXPECT_EQ(c.rows(2, "Tipoop.dbf", "TIPO,NUMERO,TEXTO,PORDEFECTO"),
              (std::vector<std::string>{"E|1|Ventas|0"}));
    // Company 1 has four accounts. 4770010 belongs to the 10 % type, which this customer does not
    // name, so it stays behind.
    EXPECT_EQ(c.rows(2, "Cuentas.dbf", "CUENTA").size(), 3u) << "customer, sales, VAT 21";

    // The same files again: everything is found, nothing doubles.
    ASSERT_TRUE(importInto(kClientes, "clientes"));
    // There is no new export in between: customer, operation type, VAT types and accounts are
    // recognised among the target's records, and the closing message counts 0 customers.
    EXPECT_EQ(c.rows(2, "Clientes.dbf", "NUMERO").size(), 1u);
    EXPECT_EQ(c.rows(2, "Tipoop.dbf", "NUMERO").size(), 1u);
    EXPECT_EQ(c.rows(2, "Tipoiva.dbf", "NUMERO").size(), 2u);
    EXPECT_EQ(c.rows(2, "Cuentas.dbf", "CUENTA").size(), 3u);
    EXPECT_EQ(lastMessage(), "Se han importado 0 clientes");
}

TEST_F(TrasvaseTest, AnInvoiceIsReKeyedNumberedAfterTheTargetsAndPosted) {
    exportFrom(kEmitidas, "emitidas");
    ASSERT_TRUE(importInto(kEmitidas, "emitidas"));
    // The target's own invoice 5 comes first, its unfilled fields read as None. Source invoice 7
    // is 6 inside company 2 and still 7 to the user.
    EXPECT_EQ(c.rows(2, "Emi.dbf", "NUMERO,CNUMERO,CLIENTE,TIPOOP,TOTAL"),
              (std::vector<std::string>{"5|1|None|None|None", "6|7|1|1|1760"}))
        << "the next internal number; the visible one kept; customer and type re-keyed";
    // FACTURA follows the invoice to 6. The rates decide the type: 21 % exists as 5, and 10 % is
    // unknown, so it gets the number after the target's highest, 6.
    EXPECT_EQ(c.rows(2, "Eriva.dbf", "FACTURA,NUMERO,BASE,IVA_TOTAL"),
              (std::vector<std::string>{"6|5|1000|210", "6|6|500|50"}))
        << "21 % found as 5, 10 % new as 6";
    EXPECT_EQ(c.rows(2, "Vtos.dbf", "TPNUMERO,IMPORTE,PENDIENTE,PTIPO"),
              (std::vector<std::string>{"6|1760|1760|1"}))
        << "paid in the source, wholly pending here, its type new as 1";
    // BRUTO is the invoice's 1760 and NETO the two bases, 1000 + 500.
    EXPECT_EQ(c.rows(2, "Clientes.dbf", "NUMERO,BRUTO,NETO"),
              (std::vector<std::string>{"1|1760|1500"}))
        << "the figures of the target's own invoices, not the source's 999";
    EXPECT_EQ(c.rows(2, "TipoVtos.dbf", "NUMERO,TEXTO,CLIDEF"),
              (std::vector<std::string>{"1|A 30 dias|N"}));
    const auto journal = c.rows(2, "Diario.dbf", "TIPO,NUMERO,CUENTA,IMPORTE");
    // The customer's 1760 must be offset by 1500 of sales and by 210 and 50 of VAT, so the signed
    // amounts add up to 0.
    double balance = 0;
    int lines = 0;
    // IMPORTE is the last field asked for, so the text after the last bar is the amount; std::stod
    // would throw on "None".
    for (const std::string& row : journal) {
        // The head row's amount is blank.
        const std::string amount = row.substr(row.rfind('|') + 1);
        if (amount != "None") balance += std::stod(amount);
        // rfind with position 0 tests whether the row begins with "E|6|", that is, an issued
        // invoice under its new number.
        if (row.rfind("E|6|", 0) == 0) ++lines;
    }
    EXPECT_EQ(lines, 5) << "head row, customer, sales, two VAT accounts";
    EXPECT_NEAR(balance, 0, 0.001);
    EXPECT_FALSE(saveMarkLeft(2));
}

// An invoice's journal texts arrive after its posting, as the source has
// them, under the invoice's number in the target: that of an account the
// posting has no row for too.
TEST_F(TrasvaseTest, AnInvoicesJournalTextsFollowItsPosting) {
    // Both texts change NUMERO from 7 to 6 and keep their account, which is a code and not a
    // number to re-key. 5720001 is neither in company 1's chart nor on the invoice, yet its text
    // arrives.
    c.open(1);
    c.add(kDiarioTxt, {{"TIPO", Value("E")},
                       {"NUMERO", Value(7)},
                       {"CUENTA", Value("4300001")},
                       {"TEXTO", Value("Cobro pactado")}});
    c.add(kDiarioTxt, {{"TIPO", Value("E")},
                       {"NUMERO", Value(7)},
                       {"CUENTA", Value("5720001")},
                       {"TEXTO", Value("Por banco")}});
    c.flush();
    exportFrom(kEmitidas, "emitidas");
    ASSERT_TRUE(importInto(kEmitidas, "emitidas"));
    EXPECT_EQ(c.rows(2, "Diatxt.dbf", "TIPO,NUMERO,CUENTA,TEXTO"),
              (std::vector<std::string>{"E|6|4300001|Cobro pactado", "E|6|5720001|Por banco"}));
}

// An export reads the source company's books and changes nothing in them
// but one thing: VAT lines of an older version, without their flags, get
// "N" stored in both as they are read (every reading of the lines does so),
// and travel with them.
TEST_F(TrasvaseTest, AnExportLeavesTheSourceCompanyAsItWas) {
    c.open(1);
    JSERVER& lines = c.table(kLineasIva);
    lines.GOTOP();
    // One of the two lines loses its flag, so the check below sees a line with a blank NODEDU and
    // one with "N", both with a blank BINVERSION.
    lines.FIELDPUT("NODEDU", Value(""));
    c.flush();
    ASSERT_EQ(c.rows(1, "Eriva.dbf", "NODEDU,BINVERSION"), (std::vector<std::string>{"|", "N|"}));
    auto before = test::folderFiles(c.folder(1));
    exportFrom(kEmitidas, "emitidas");
    EXPECT_EQ(c.rows(1, "Eriva.dbf", "NODEDU,BINVERSION"),
              (std::vector<std::string>{"N|N", "N|N"}));
    // Files are compared byte by byte, and a file that was not there before counts as changed. The
    // stem test leaves out the VAT lines' table with its companion files, which this first export
    // is expected to write.
    for (const auto& [file, bytes] : test::folderFiles(c.folder(1))) {
        const auto was = before.find(file);
        if (std::filesystem::path(file).stem() == "Eriva") continue;
        EXPECT_TRUE(was != before.end() && was->second == bytes) << file << " changed";
    }
    // Taken again once the flags are stored, so from here on the VAT lines' table must stay
    // unchanged too, whichever list is exported.
    before = test::folderFiles(c.folder(1));
    for (const auto& [table, name] :
         std::vector<std::pair<int, const char*>>{{kEmitidas, "emitidas"},
                                                  {kClientes, "clientes"},
                                                  {kProveedores, "Proveedores"},
                                                  {kRecibidas, "facturas recibidas"},
                                                  {kExtras, "movimientos extras"},
                                                  {kMovBancos, "movimientos de tesorería"},
                                                  {kDiario, "apuntes del diario"},
                                                  {kArticulos, "artículos"},
                                                  {kAlbaranesEmitidos, "albaranes"},
                                                  {kAlbaranesRecibidos, "albaranes"},
                                                  {kPedidosProveedores, "albaranes"},
                                                  {kBancos, "bancos"},
                                                  {kBienesInversion, "bienes de inversión"}}) {
        exportFrom(table, name);
        std::vector<std::string> changed;
        for (const auto& [file, bytes] : test::folderFiles(c.folder(1))) {
            const auto was = before.find(file);
            if (was == before.end() || was->second != bytes) changed.push_back(file);
        }
        EXPECT_TRUE(changed.empty()) << name << " changed " << ::testing::PrintToString(changed);
    }
    // The exported lines still name invoice 7: numbers stay the source's in the files, and the
    // import gives them their new ones.
    EXPECT_EQ(test::dbfreadFields(c.exp() / "Eeriva.dbf", "FACTURA,NODEDU,BINVERSION"),
              (std::vector<std::string>{"7|N|N", "7|N|N"}));
}

TEST_F(TrasvaseTest, AmountsConvertBetweenCurrenciesToTheCent) {
    // Three due dates of 101 pesetas: each 0.61 euros, and their sum 1.82.
    c.open(1, false);
    // The first record is the due date of 1760 from the fixture; it is brought down to 101 to
    // match the two added next.
    c.table(kVencimientos).GOTOP();
    c.table(kVencimientos).FIELDPUT("IMPORTE", Value(101.0));
    for (int n : {2, 3})
        c.add(kVencimientos, {{"NUMERO", Value(n)},
                              {"TIPO", Value("E")},
                              {"TPNUMERO", Value(7)},
                              {"FECHA", day(2025, 4, 9)},
                              {"IMPORTE", Value(101.0)},
                              {"CUENTADEF", Value("4300001")}});
    c.flush();
    // The currency is passed again because exportFrom reopens company 1; with the default it would
    // be exported as a company in euros.
    exportFrom(kEmitidas, "emitidas", false);
    EXPECT_EQ(fileText(c.exp() / "E.Mon"), "PEMPRESA UNO");
    ASSERT_TRUE(importInto(kEmitidas, "emitidas", true));
    // 101 / 166.386 = 0.607, rounded to 0.61. Three times that is 1.83, but the sum 303 / 166.386
    // is 1.82, so the last due date takes the difference and becomes 0.60.
    EXPECT_EQ(c.rows(2, "Vtos.dbf", "IMPORTE"), (std::vector<std::string>{"0.61", "0.61", "0.6"}));
    // 1000, 210, 500 and 50 pesetas become 6.01, 1.26, 3.01 and 0.30 euros.
    EXPECT_EQ(c.rows(2, "Eriva.dbf", "BASE,IVA_TOTAL"),
              (std::vector<std::string>{"6.01|1.26", "3.01|0.3"}));
    // 1760 / 166.386 rounds to 10.58, which is also the sum of the converted bases and VAT
    // amounts.
    EXPECT_EQ(c.rows(2, "Emi.dbf", "TOTAL").back(), "10.58");

    // And back: euros into a company in pesetas.
    c.open(1, true);
    c.flush();
    exportFrom(kClientes, "clientes", true);
    EXPECT_EQ(fileText(c.exp() / "C.Mon"), "EEMPRESA UNO");
}

TEST_F(TrasvaseTest, AMissingOrForeignFileIsRefusedBeforeAnyWrite) {
    c.open(2);
    // Nothing has been exported from the list of received invoices, so the import stops at once.
    TRASVASE(nullptr, kRecibidas, "facturas recibidas").IMPORTA();
    EXPECT_EQ(lastMessage(),
              runtime::w1252("No se ha hecho una exportación previa en otra empresa"));
    exportFrom(kEmitidas, "emitidas");
    fs::remove(c.exp() / "Eajustes.dbf");
    c.open(2);
    EXPECT_FALSE(TRASVASE(nullptr, kEmitidas, "emitidas").IMPORTA());
    EXPECT_NE(lastMessage().find("Eajustes.dbf"), std::string::npos) << lastMessage();
    // No answer was queued in this test, and no question was recorded: a file missing from the set
    // is found before the user is asked to go on.
    EXPECT_TRUE(c.ui.texts(What::Ask).empty()) << "refused before the question";

    // Exporting again puts back the removed file, so the next refusal can come only from the
    // customers' file replaced below.
    exportFrom(kEmitidas, "emitidas");
    // A customers' file of another version: a field less.
    std::vector<dbf::DbfField> fields = c.table(kClientes).fields();
    // The second field is NOMBRE, the one the refusal has to name.
    fields.erase(fields.begin() + 1);
    // ASOCIADO is the field the transfer adds to its files. With it in place, NOMBRE is the one
    // difference from a valid file.
    fields.push_back({"ASOCIADO", 'N', 8, 0});
    c.flush();
    dbf::DBSERVER::DBCREATE(c.exp() / "Eclientes.dbf", fields);
    c.open(2);
    EXPECT_FALSE(TRASVASE(nullptr, kEmitidas, "emitidas").IMPORTA());
    EXPECT_NE(lastMessage().find("Eclientes.dbf"), std::string::npos) << lastMessage();
    EXPECT_NE(lastMessage().find("NOMBRE"), std::string::npos) << lastMessage();
    // The invoice counted is the target's own number 5. No account has come in either, although
    // company 2 started with none.
    EXPECT_EQ(c.rows(2, "Emi.dbf", "NUMERO").size(), 1u) << "nothing written";
    EXPECT_EQ(c.rows(2, "Cuentas.dbf", "CUENTA").size(), 0u);
}

TEST_F(TrasvaseTest, ATargetTableOfAnotherFieldOrderGetsValuesByName) {
    exportFrom(kClientes, "clientes");
    c.open(2);
    std::vector<dbf::DbfField> fields = c.table(kClientes).fields();
    c.flush();
    // With the fields reversed, a copy by position would put NUMERO's value into another column.
    std::reverse(fields.begin(), fields.end());
    // Index and memo file go with the table, since they belong to the old one. The flush above has
    // closed it, so nothing is still open on the files being replaced.
    for (const char* ext : {".dbf", ".cdx", ".fpt"})
        fs::remove(c.folder(2) / (std::string("Clientes") + ext));
    dbf::DBSERVER::DBCREATE(c.folder(2) / "Clientes.dbf", fields);
    ASSERT_TRUE(importInto(kClientes, "clientes"));
    EXPECT_EQ(c.rows(2, "Clientes.dbf", "NUMERO,NOMBRE,CUENTA"),
              (std::vector<std::string>{"1|Cliente Uno|4300001"}));
}

// The export and import wait windows have no cancel button: a cancel
// pressed anyway stops neither run.
TEST_F(TrasvaseTest, TheWaitWindowsHaveNoCancel) {
    c.open(1);
    // The scripted press comes during the first run's wait window; the marker file and a true
    // result show that both runs went on to their end.
    c.ui.cancelWaitAt(1);
    TRASVASE(nullptr, kEmitidas, "emitidas").EXPORTA();
    EXPECT_TRUE(fs::exists(c.exp() / "E.Mon"));
    c.open(2);
    c.answerImport();
    c.ui.cancelWaitAt(3);
    EXPECT_TRUE(TRASVASE(nullptr, kEmitidas, "emitidas").IMPORTA());
    c.flush();
    // The target's own invoice and the one that came.
    EXPECT_EQ(c.rows(2, "Emi.dbf", "NUMERO").size(), 2u);
}

TEST_F(TrasvaseTest, ASecondRunOnTheSameFilesIsRefused) {
    c.open(1);
    // "E" is the prefix of the issued invoices' files, so this lock stands for another run on the
    // same set. It is held until the test ends.
    TransferLock other("E");
    ASSERT_TRUE(other.held());
    TRASVASE(nullptr, kEmitidas, "emitidas").EXPORTA();
    EXPECT_NE(lastMessage().find("Otra copia"), std::string::npos) << lastMessage();
    // The currency marker is missing, so the refused export wrote none of its own beside the other
    // run's files.
    EXPECT_FALSE(fs::exists(c.exp() / "E.Mon"));
}

// An import killed halfway by a real process leaves its save mark; the
// next opening takes back everything it wrote.
TEST_F(TrasvaseTest, AnImportKilledMidwayIsTakenBack) {
    exportFrom(kEmitidas, "emitidas");
    // The import is stopped at the first progress shown once six wait texts are on record, when
    // some tables are written and others are not.
    ASSERT_TRUE(importKilledWhen([this] { return c.ui.texts(What::WaitText).size() >= 6; }));
    c.flush();
    EXPECT_TRUE(saveMarkLeft(2));
    // Company 2 had no accounts, so any row here comes from the killed import. Without this check
    // the empty tables after the take-back would prove nothing.
    EXPECT_FALSE(c.rows(2, "Cuentas.dbf", "CUENTA").empty()) << "it had written";
    c.open(2);
    // Messages of the runs so far are dropped, so the comparison below sees what the take-back
    // says and nothing else.
    c.ui.clear();
    EXPECT_TRUE(data::RECUPERAGRABACIONES());
    EXPECT_EQ(c.ui.texts(What::Message),
              std::vector<std::string>{
                  runtime::w1252("Se ha deshecho un trasvase entre empresas que no terminó")});
    c.flush();
    EXPECT_FALSE(saveMarkLeft(2));
    EXPECT_TRUE(c.rows(2, "Cuentas.dbf", "CUENTA").empty());
    EXPECT_TRUE(c.rows(2, "Clientes.dbf", "NUMERO").empty());
    // The take-back removes the import's records and leaves the target's own: invoice 5 and its
    // two VAT types.
    EXPECT_EQ(c.rows(2, "Emi.dbf", "NUMERO"), (std::vector<std::string>{"5"}));
    EXPECT_EQ(c.rows(2, "Tipoiva.dbf", "NUMERO").size(), 2u);
}

TEST_F(TrasvaseTest, LabelsMapByTextAndAttachmentsTravelAsCopies) {
    c.open(1);
    c.add(kCodigosInformacion, {{"TIPO", Value("E")},
                                {"CLAVE", Value("A")},
                                {"FORMA", Value("N")},
                                {"CODIGO", Value("Proyecto")}});
    c.add(kCodigosInformacion, {{"TIPO", Value("E")},
                                {"CLAVE", Value("B")},
                                {"FORMA", Value("N")},
                                {"CODIGO", Value("Zona")}});
    // "A" and "B" are letters of labels defined above. "*" is a free text and "?" an attached
    // file, whose TEXTO is the file's name; neither has a label to map.
    for (const auto& [key, text] : std::vector<std::pair<const char*, const char*>>{
             {"A", "Obra 1"}, {"B", "Norte"}, {"*", "libre"}, {"?", "001_E_00001_factura.pdf"}})
        c.add(kDatosInformacion, {{"TIPO", Value("E")},
                                  {"NUMERO", Value(7)},
                                  {"CLAVE", Value(key)},
                                  {"TEXTO", Value(text)}});
    const fs::path attachments = c.root.path() / "Justificantes";
    fs::create_directories(attachments);
    std::ofstream(attachments / "001_E_00001_factura.pdf") << "%PDF-1.4";
    c.flush();
    exportFrom(kEmitidas, "emitidas");
    c.open(2);
    // The letters clash with the source's: A is "Otro" here, and "Proyecto" sits under B. Copying
    // the letter would file "Obra 1" under the wrong label.
    c.add(kCodigosInformacion, {{"TIPO", Value("E")},
                                {"CLAVE", Value("A")},
                                {"FORMA", Value("C")},
                                {"CODIGO", Value("Otro")}});
    c.add(kCodigosInformacion, {{"TIPO", Value("E")},
                                {"CLAVE", Value("B")},
                                {"FORMA", Value("C")},
                                {"CODIGO", Value("Proyecto")}});
    c.flush();
    ASSERT_TRUE(importInto(kEmitidas, "emitidas"));
    EXPECT_EQ(c.rows(2, "EtiCod.dbf", "CLAVE,FORMA,CODIGO"),
              (std::vector<std::string>{"A|C|Otro", "B|C|Proyecto", "C|C|Zona"}))
        << "the known label keeps its letter, the new one takes the first free";
    // "Obra 1" moves from A to B with its label "Proyecto", and "Norte" from B to C with "Zona".
    // "*" and "?" stay as they are, and the attachment's name changes its company part from 001 to
    // 002.
    EXPECT_EQ(c.rows(2, "EtiDat.dbf", "NUMERO,CLAVE,TEXTO"),
              (std::vector<std::string>{"6|*|libre", "6|B|Obra 1", "6|C|Norte",
                                        "6|?|002_E_00001_factura.pdf"}));
    EXPECT_TRUE(fs::exists(attachments / "002_E_00001_factura.pdf")) << "a copy of its own";
    EXPECT_TRUE(fs::exists(attachments / "001_E_00001_factura.pdf"));
}

// Extra movements and bank movements: new numbers after the target's, the
// movements on the bank the target's list shows, a payment tied to the
// target's equal due date.
TEST_F(TrasvaseTest, ExtrasAndBankMovementsLandOnTheTargetsNumbersAndBank) {
    c.open(1);
    c.add(kCuentas, {{"CUENTA", Value("5720001")}, {"TEXTO", Value("Banco")}});
    c.add(kExtras, {{"NUMERO", Value(3)},
                    {"CNUMERO", Value(3)},
                    {"TIPONUM", Value("0")},
                    {"FECHA", day(2025, 3, 1)},
                    {"TIPO", Value("M")},
                    {"TEXTO", Value("Ajuste")}});
    c.add(kExapun, {{"NUMERO", Value(11)},
                    {"EXTRA", Value(3)},
                    {"CUENTA", Value("4300001")},
                    {"DH", Value("D")},
                    {"IMPORTE", Value(100.0)}});
    c.add(kExapun, {{"NUMERO", Value(12)},
                    {"EXTRA", Value(3)},
                    {"CUENTA", Value("7000000")},
                    {"DH", Value("H")},
                    {"IMPORTE", Value(100.0)}});
    c.add(kBancos,
          {{"NUMERO", Value(2)}, {"NOMBRE", Value("Banco Dos")}, {"CUENTA", Value("5720001")}});
    c.add(kVencimientos, {{"NUMERO", Value(2)},
                          {"TIPO", Value("E")},
                          {"TPNUMERO", Value(7)},
                          {"FECHA", day(2025, 3, 15)},
                          {"IMPORTE", Value(121.5)},
                          {"CUENTADEF", Value("4300001")}});
    c.add(kMovBancos, {{"BANCO", Value(2)},
                       {"NUMERO", Value(4)},
                       {"CNUMERO", Value(4)},
                       {"TIPONUM", Value("0")},
                       {"FECHA", day(2025, 3, 15)},
                       {"TEXTO", Value("Cobro")},
                       {"AUTOTEXT", Value(3)},
                       {"TOTAL", Value(121.5)}});
    c.add(
        kPagos,
        {{"BANCO", Value(2)}, {"NUMERO", Value(4)}, {"IMPORTE", Value(121.5)}, {"VTO", Value(2)}});
    c.flush();
    exportFrom(kExtras, "movimientos extras");
    c.open(2);
    // The highest number here is 119, so movement 3 arrives as 120.
    c.add(kExtras, {{"NUMERO", Value(119)}, {"FECHA", day(2025, 1, 1)}});
    c.flush();
    ASSERT_TRUE(importInto(kExtras, "movimientos extras"));
    EXPECT_EQ(c.rows(2, "Extra.dbf", "NUMERO,CNUMERO,TEXTO"),
              (std::vector<std::string>{"119|None|", "120|3|Ajuste"}));
    // The lines were 11 and 12 in the source. They are renumbered from 1, as the target has none,
    // and EXTRA points at the new 120.
    EXPECT_EQ(c.rows(2, "Exapun.dbf", "NUMERO,EXTRA,DH,IMPORTE"),
              (std::vector<std::string>{"1|120|D|100", "2|120|H|100"}));
    // The head row and one row for each of the two lines.
    EXPECT_EQ(c.rows(2, "Diario.dbf", "TIPO,NUMERO,IMPORTE").size(), 3u) << "posted";

    exportFrom(kMovBancos, "movimientos de tesorería");
    c.open(2);
    c.add(kBancos,
          {{"NUMERO", Value(5)}, {"NOMBRE", Value("Banco Cinco")}, {"CUENTA", Value("5720005")}});
    // Date, amount and account equal those of the source's due date 2, while the number is 9: the
    // payment has to find it by content.
    c.add(kVencimientos, {{"NUMERO", Value(9)},
                          {"TIPO", Value("E")},
                          {"TPNUMERO", Value(6)},
                          {"FECHA", day(2025, 3, 15)},
                          {"IMPORTE", Value(121.5)},
                          {"PENDIENTE", Value(121.5)},
                          {"CUENTADEF", Value("4300001")}});
    // The movements go to the bank the list stands on, so the table is placed on bank 5.
    // importInto is not used below because its open() would close the table and lose that
    // position.
    c.table(kBancos).GOTOP();
    c.answerImport();
    ASSERT_TRUE(TRASVASE(nullptr, kMovBancos, "movimientos").IMPORTA()) << lastMessage();
    // Bank 2, movement 4 becomes bank 5, movement 1. AUTOTEXT 3 arrives as 0, and the running
    // balance starts from this movement's 121.5.
    EXPECT_EQ(c.rows(2, "Movbanco.dbf", "BANCO,NUMERO,AUTOTEXT,TOTAL,SALDONUE"),
              (std::vector<std::string>{"5|1|0|121.5|121.5"}));
    // VTO 2 becomes 9, the target's equal due date.
    EXPECT_EQ(c.rows(2, "Pagos.dbf", "BANCO,NUMERO,VTO,DIRSUBCTA"),
              (std::vector<std::string>{"5|1|9|"}));
    // The due date had 121.5 pending, and the payment of 121.5 settles it.
    EXPECT_EQ(c.rows(2, "Vtos.dbf", "NUMERO,PENDIENTE"), (std::vector<std::string>{"9|0"}));
    EXPECT_EQ(c.rows(2, "Bancos.dbf", "NUMERO,SALDOACT"), (std::vector<std::string>{"5|121.5"}));
}

// Items with their family tree, through an issued delivery note.
TEST_F(TrasvaseTest, ADeliveryNoteBringsItsItemAndFamiliesNotInvoiced) {
    c.open(1);
    c.add(kFamilias, {{"NUMERO", Value(1)}, {"TEXTO", Value("Bebidas")}});
    // "Zumos" hangs from "Bebidas", so the parent's number in the target must be known before the
    // child can be stored.
    c.add(kFamilias, {{"NUMERO", Value(2)}, {"PADRE", Value(1)}, {"TEXTO", Value("Zumos")}});
    c.add(kArticulos, {{"NUMERO", Value(10)},
                       {"CODIGO", Value("ZUMO-NARANJA")},
                       {"NOMBRE", Value("Zumo de naranja")},
                       {"FAMILIA", Value(2)},
                       {"TIPOIVAV", Value(1)},
                       {"PVENTA", Value(50.0)},
                       {"QVENTAS", Value(5.0)}});
    // Company 1 has no invoice 8, so the note's FACTURA leads nowhere in the source either.
    c.add(kAlbaranesEmitidos, {{"NUMERO", Value(3)},
                               {"CNUMERO", Value(3)},
                               {"FECHA", day(2025, 3, 2)},
                               {"CLIENTE", Value(3)},
                               {"FACTURA", Value(8)}});
    c.add(kApuntesAlbaranes, {{"ALBARAN", Value(3)},
                              {"TALBARAN", Value("E")},
                              {"ARTICULO", Value(10)},
                              {"TIVA", Value(1)},
                              {"TIPOOP", Value(1)},
                              {"CANTIDAD", Value(2.0)},
                              {"PRECIO", Value(50.0)},
                              {"IMPORTE", Value(100.0)}});
    c.flush();
    exportFrom(kAlbaranesEmitidos, "albaranes");
    c.open(2);
    c.add(kFamilias, {{"NUMERO", Value(4)}, {"TEXTO", Value("BEBIDAS ")}});
    c.flush();
    ASSERT_TRUE(importInto(kAlbaranesEmitidos, "albaranes"));
    // "Bebidas" is found as the target's 4 despite the capitals and the trailing blank. "Zumos" is
    // new as 5, and its PADRE goes from 1 to 4.
    EXPECT_EQ(c.rows(2, "F_fam.dbf", "NUMERO,PADRE,TEXTO"),
              (std::vector<std::string>{"4|None|BEBIDAS", "5|4|Zumos"}))
        << "matched by name whatever the case; the child new under it";
    // Item 10 becomes 1, its family 2 becomes 5 and its VAT type 1 becomes 5. The 5 units of sales
    // kept in the source are not carried over.
    EXPECT_EQ(c.rows(2, "F_art.dbf", "NUMERO,CODIGO,FAMILIA,TIPOIVAV,QVENTAS"),
              (std::vector<std::string>{"1|ZUMO-NARANJA|5|5|0"}));
    // FACTURA 8 arrives as 0.
    EXPECT_EQ(c.rows(2, "F_albEmi.dbf", "NUMERO,CLIENTE,FACTURA"),
              (std::vector<std::string>{"1|1|0"}));
    EXPECT_EQ(c.rows(2, "F_apu.dbf", "ALBARAN,ARTICULO,TIVA,TIPOOP,IMPORTE"),
              (std::vector<std::string>{"1|1|5|1|100"}));

    // The same item again is the target's.
    ASSERT_TRUE(importInto(kAlbaranesEmitidos, "albaranes"));
    EXPECT_EQ(c.rows(2, "F_art.dbf", "NUMERO").size(), 1u);
    // The note itself is not recognised and comes in a second time, so there are two lines, both
    // on the one item.
    EXPECT_EQ(c.rows(2, "F_apu.dbf", "ARTICULO"), (std::vector<std::string>{"1", "1"}));
}

TEST_F(TrasvaseTest, AFamilyLoopIsRefused) {
    c.open(1);
    // Family 1 has 2 as its parent and 2 has 1, so following PADRE upwards would not come to an
    // end. The item below names family 1, which takes the import into the loop.
    c.add(kFamilias, {{"NUMERO", Value(1)}, {"PADRE", Value(2)}, {"TEXTO", Value("Una")}});
    c.add(kFamilias, {{"NUMERO", Value(2)}, {"PADRE", Value(1)}, {"TEXTO", Value("Otra")}});
    c.add(kArticulos, {{"NUMERO", Value(10)}, {"CODIGO", Value("A")}, {"FAMILIA", Value(1)}});
    c.flush();
    exportFrom(kArticulos, "artículos");
    c.open(2);
    EXPECT_FALSE(TRASVASE(nullptr, kArticulos, "artículos").IMPORTA());
    EXPECT_NE(lastMessage().find("ciclo"), std::string::npos) << lastMessage();
    EXPECT_TRUE(c.rows(2, "F_art.dbf", "NUMERO").empty());
}

// Journal entries travel as extra movements; an entry of one line does not.
TEST_F(TrasvaseTest, JournalEntriesBecomeExtraMovements) {
    c.open(1);
    // A row with a blank account and amount 0 is an entry's head row; in the others a positive
    // amount is a debit and a negative one a credit.
    const auto row = [&](const char* kind, double number, const char* account, double amount) {
        c.add(kDiario, {{"ASIENTO", Value(1)},
                        {"FECHA", day(2025, 2, 1)},
                        {"TPASIENTO", Value("M")},
                        {"CLAVE_ORI", Value("ABCD")},
                        {"TIPO", Value(kind)},
                        {"NUMERO", Value(number)},
                        {"MULTI", Value(" ")},
                        {"CUENTA", Value(account)},
                        {"IMPORTE", Value(amount)}});
    };
    row("X", 3, "", 0);
    row("X", 3, "4300001", 100);
    row("X", 3, "7000000", -100);
    // Entry 9 has one line besides its head row, so it is the one that must stay behind.
    row("X", 9, "", 0);
    row("X", 9, "4300001", 5);
    // The export works from the list's table in the order set here. exportFrom would close the
    // table first and drop that order.
    c.table(kDiario).SETORDER(2);
    TRASVASE(nullptr, kDiario, "apuntes del diario").EXPORTA();
    EXPECT_EQ(lastMessage(), "Se han exportado 4 apuntes del diario");
    c.flush();
    // Entry 3 becomes movement 1 in the files, and "ABCD" is cut to three characters in CLAVE.
    EXPECT_EQ(test::dbfreadFields(c.exp() / "Dextra.dbf", "NUMERO,CNUMERO,TIPONUM,TIPO,CLAVE"),
              (std::vector<std::string>{"1|1|0|M|ABC"}));
    // The sign moves into DH: 100 becomes D 100 and -100 becomes H 100.
    EXPECT_EQ(test::dbfreadFields(c.exp() / "Dexapun.dbf", "NUMERO,EXTRA,CUENTA,DH,IMPORTE"),
              (std::vector<std::string>{"1|1|4300001|D|100", "2|1|7000000|H|100"}));
    c.open(2);
    c.add(kExtras, {{"NUMERO", Value(119)}, {"FECHA", day(2025, 1, 1)}});
    c.flush();
    ASSERT_TRUE(importInto(kDiario, "apuntes del diario"));
    EXPECT_EQ(c.rows(2, "Exapun.dbf", "EXTRA,CUENTA,DH,IMPORTE"),
              (std::vector<std::string>{"120|4300001|D|100", "120|7000000|H|100"}));
    // Unlike a transfer of extra movements, which posts as it imports, this one leaves the
    // target's journal empty.
    EXPECT_TRUE(c.rows(2, "Diario.dbf", "NUMERO").empty()) << "the window regenerates";
}

// Banks match by account among those above 0; a bank in pesetas arrives in
// euros with its opening balance converted and no current balance.
TEST_F(TrasvaseTest, BanksMatchByAccountAndConvertTheirOpeningBalance) {
    c.open(1, false);
    c.add(kCuentas, {{"CUENTA", Value("5720001")}, {"TEXTO", Value("Banco Uno")}});
    c.add(kCuentas, {{"CUENTA", Value("5700000")}, {"TEXTO", Value("Caja")}});
    c.add(kBancos, {{"NUMERO", Value(1)},
                    {"NOMBRE", Value("Banco Uno")},
                    {"CUENTA", Value("5720001")},
                    {"SALDOINI", Value(16638.0)},
                    {"SALDOACT", Value(50000.0)}});
    c.add(kBancos, {{"NUMERO", Value(2)}, {"NOMBRE", Value("Caja")}, {"CUENTA", Value("5700000")}});
    c.flush();
    exportFrom(kBancos, "bancos", false);
    c.open(2);
    // Bank 0 shares its account with the source's bank 1 and its name with the source's bank 2, so
    // a match with it, by either, would show in the result.
    c.add(kBancos, {{"NUMERO", Value(0)}, {"NOMBRE", Value("Caja")}, {"CUENTA", Value("5720001")}});
    c.add(kBancos,
          {{"NUMERO", Value(3)}, {"NOMBRE", Value("Caja tienda")}, {"CUENTA", Value("5700000")}});
    c.flush();
    ASSERT_TRUE(importInto(kBancos, "bancos"));
    // Source bank 1 finds no match above 0 and is added as 4, after the highest number 3. Its
    // 16638 pesetas are 99.996 euros, stored as 100, and its current balance of 50000 arrives as
    // 0. Source bank 2 is found as 3 by its account 5700000, although the names differ.
    EXPECT_EQ(
        c.rows(2, "Bancos.dbf", "NUMERO,CUENTA,SALDOINI,SALDOACT"),
        (std::vector<std::string>{"0|5720001|None|None", "3|5700000|None|None", "4|5720001|100|0"}))
        << "bank 0 does not count; the cash desk is the target's bank 3";
    // Both banks' accounts come in, also that of the bank the target already had.
    EXPECT_EQ(c.rows(2, "Cuentas.dbf", "CUENTA").size(), 2u);
}

TEST_F(TrasvaseTest, InvestmentGoodsComeWithTheirAccounts) {
    c.open(1);
    for (const char* code : {"2130000", "6810000", "2813000"})
        c.add(kCuentas, {{"CUENTA", Value(code)}, {"TEXTO", Value("Inmovilizado")}});
    // The schedule's parts are split by the byte B7. The literals are broken after each \xB7
    // because a hexadecimal escape takes in every hexadecimal digit that follows: "\xB715" would
    // be read as one character too large for a byte.
    c.add(kBienesInversion, {{"NOMBRE", Value("Furgoneta")},
                             {"CUENBIEN", Value("2130000")},
                             {"CUENDOTA", Value("6810000")},
                             {"CUENAMORT", Value("2813000")},
                             {"COSTE", Value(24000.0)},
                             {"FECHA", day(2025, 1, 15)},
                             {"CUADRO", Value("2025\xB7"
                                              "15/01/25\xB7"
                                              "31/12/25\xB7"
                                              "4600.00\xB7X\xB7"
                                              "7")}});
    c.flush();
    // The schedule travels made independent of the source's extra
    // movements, its posted amounts read on the depreciation-charge account
    // (the one each posting debits).
    std::vector<std::string> fixed;
    // The hook is global, so its destructor puts the saved one back even when an ASSERT leaves the
    // test early. `saved` is filled here, before the replacement below, and `restore` is destroyed
    // before `fixed`, which the replacement refers to.
    struct Restore {
        std::function<std::string(const std::string&, const std::string&)> saved =
            transferHooks().fixedSchedule;
        ~Restore() { transferHooks().fixedSchedule = saved; }
    } restore;
    // Records the account and the schedule the export passes in, and returns a word that is easily
    // recognised in the target's CUADRO.
    transferHooks().fixedSchedule = [&fixed](const std::string& memo, const std::string& account) {
        fixed.push_back(std::string(runtime::rtrim(account)) + "|" + memo);
        return std::string("fijado");
    };
    exportFrom(kBienesInversion, "bienes de inversión");
    EXPECT_EQ(fixed, (std::vector<std::string>{"6810000|2025\xB7"
                                               "15/01/25\xB7"
                                               "31/12/25\xB7"
                                               "4600.00\xB7X\xB7"
                                               "7"}));
    // The interface still holds the export's events; starting from this index leaves the import's.
    const std::size_t before = c.ui.events().size();
    ASSERT_TRUE(importInto(kBienesInversion, "bienes de inversión"));
    // The goods' step shows its text, without a total or a position of its
    // own.
    bool goods = false;
    // `goods` is true from the goods' own wait text until the next wait text, and no progress
    // event may fall between the two.
    for (std::size_t i = before; i < c.ui.events().size(); ++i) {
        const auto& e = c.ui.events()[i];
        if (e.what == What::WaitText) {
            goods = e.text == runtime::w1252("Importando nuevos bienes de inversión");
        } else if (goods) {
            EXPECT_NE(e.what, What::WaitProgress) << e.position << "/" << e.total;
        }
    }
    EXPECT_EQ(c.rows(2, "Lbi.dbf", "NOMBRE,CUENBIEN,COSTE,RECIBIDA,PROVEEDOR,CUADRO"),
              (std::vector<std::string>{"Furgoneta|2130000|24000|0|0|fijado"}))
        << "the source's invoice and supplier numbers name nothing here";
    // The three accounts the item names, and no others.
    EXPECT_EQ(c.rows(2, "Cuentas.dbf", "CUENTA"),
              (std::vector<std::string>{"2813000", "2130000", "6810000"}));
}

// The commercial documents other than issued delivery notes, each with one
// line of an item: the party re-keyed to the target's (none for an
// inventory), the line on the target's item and, except in an inventory,
// on the target's VAT and operation types of the document's side.
TEST_F(TrasvaseTest, CommercialDocumentsComeWithTheirPartyItemAndTypes) {
    c.open(1);
    c.add(kCuentas, {{"CUENTA", Value("4000001")}, {"TEXTO", Value("Proveedor Uno")}});
    c.add(kCuentas, {{"CUENTA", Value("6000000")}, {"TEXTO", Value("Compras")}});
    // Types of side S are numbered apart from those of side R. Company 2 has none of side S, so
    // this one arrives as 1, while the 21 % type of side R is found as 5. The expected lines below
    // differ in TIVA for this reason.
    c.add(kTiposIva, {{"TIPO", Value("S")},
                      {"NUMERO", Value(1)},
                      {"TEXTO", Value("Soportado")},
                      {"IVA", Value(21)},
                      {"CTA_IVA", Value("4720000")}});
    c.add(kTiposOperacion, {{"TIPO", Value("R")},
                            {"NUMERO", Value(1)},
                            {"TEXTO", Value("Compras")},
                            {"CUENTA", Value("6000000")}});
    c.add(kProveedores, {{"NUMERO", Value(4)},
                         {"NOMBRE", Value("Proveedor Uno")},
                         {"CUENTA", Value("4000001")},
                         {"OPERACION", Value(1)},
                         {"IVA", Value(1)}});
    // A type below 0 stays as stored.
    c.add(kArticulos, {{"NUMERO", Value(10)},
                       {"CODIGO", Value("TORN-M8")},
                       {"NOMBRE", Value("Tornillo M8")},
                       {"PVENTA", Value(12.5)},
                       {"TIPOIVAV", Value(-2)}});
    c.flush();
    // Each case gives the document's table, the file and fields to read in the target, and the
    // rows expected there. `kind` is the TALBARAN letter that ties a line to its sort of document.
    struct Case {
        int table;
        const char* name;
        const char* file;
        const char* party;  // "" for an inventory
        double partyNumber;
        const char* lineFile;
        const char* kind;
        const char* header;    // fields read back from the target's header
        const char* expected;  // and what they hold
        const char* line;      // ALBARAN,ARTICULO,TIVA,TIPOOP of the target's line
    };
    const Case cases[] = {
        {kPresupuestos, "Presupuestos", "F_albPre.dbf", "CLIENTE", 3, "f_ApuPre.dbf", "P",
         "NUMERO,CLIENTE,IMPORTE", "1|1|121", "1|1|5|1"},
        {kPedidosClientes, "albaranes", "F_albPedE.dbf", "CLIENTE", 3, "f_ApuPre.dbf", "F",
         "NUMERO,CLIENTE,IMPORTE", "1|1|121", "1|1|5|1"},
        {kPedidosProveedores, "albaranes", "F_albPed.dbf", "PROVEEDOR", 4, "f_ApuPre.dbf", "C",
         "NUMERO,PROVEEDOR,IMPORTE", "1|1|121", "1|1|1|1"},
        // A received note whose invoice and order the source lacks names
        // none here.
        {kAlbaranesRecibidos, "albaranes", "F_albRec.dbf", "PROVEEDOR", 4, "F_apu.dbf", "R",
         "NUMERO,PROVEEDOR,FACTURA,PEDIDO,IMPORTE", "1|1|0|0|121", "1|1|1|1"},
        // An inventory's lines keep their numbers: it has no VAT side.
        {kInventario, "inventarios", "F_albInv.dbf", "", 0, "F_apu.dbf", "T", "NUMERO,TIPO", "1|T",
         "1|1|1|1"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.file);
        c.open(1);
        // Every case uses number 7, so several documents share ALBARAN 7 within one line table and
        // TALBARAN alone tells their lines apart.
        std::vector<std::pair<std::string, Value>> header = {
            {"NUMERO", Value(7)}, {"CNUMERO", Value(7)}, {"FECHA", day(2025, 3, 20)}};
        if (*k.party) header.emplace_back(k.party, Value(k.partyNumber));
        if (k.table == kInventario)
            header.emplace_back("TIPO", Value("T"));
        else
            header.emplace_back("IMPORTE", Value(121.0));
        if (k.table == kAlbaranesRecibidos) {
            header.emplace_back("FACTURA", Value(8));
            header.emplace_back("PEDIDO", Value(12));
        }
        c.add(k.table, header);
        // Received notes and inventories keep their lines in one table, quotes and orders in
        // another; the file name of the case tells which.
        const int lines =
            std::string(k.lineFile) == "F_apu.dbf" ? kApuntesAlbaranes : kApuntesPresupuestos;
        c.add(lines, {{"ALBARAN", Value(7)},
                      {"TALBARAN", Value(k.kind)},
                      {"ARTICULO", Value(10)},
                      {"TIVA", Value(1)},
                      {"TIPOOP", Value(1)},
                      {"CANTIDAD", Value(8.0)},
                      {"PRECIO", Value(12.5)},
                      {"IMPORTE", Value(100.0)}});
        c.flush();
        exportFrom(k.table, k.name);
        ASSERT_TRUE(importInto(k.table, k.name));
        EXPECT_EQ(c.rows(2, k.file, k.header), (std::vector<std::string>{k.expected}));
        EXPECT_EQ(c.rows(2, k.lineFile, "ALBARAN,ARTICULO,TIVA,TIPOOP"),
                  (std::vector<std::string>{k.line}));
        // The item is added in the first case and found in the later ones, so there is one record
        // throughout.
        EXPECT_EQ(c.rows(2, "F_art.dbf", "NUMERO,CODIGO,TIPOIVAV"),
                  (std::vector<std::string>{"1|TORN-M8|-2"}));
        const char* partyFile =
            std::string(k.party) == "PROVEEDOR" ? "Proveed.dbf" : "Clientes.dbf";
        if (*k.party) {
            EXPECT_EQ(c.rows(2, partyFile, "NUMERO").size(), 1u) << "the party once";
        }
        // The next case starts from an empty target again.
        c.open(2);
        // Header and lines are deleted, while item and parties stay. Deleted records are hidden
        // from the driver and left out by rows(), so each case reads just its own document. The
        // loop also checks EOF_ so that it does nothing on an empty table.
        for (int table : {k.table, lines})
            for (bool more = c.table(table).GOTOP(); more && !c.table(table).EOF_();
                 more = c.table(table).SKIP())
                c.table(table).DELETE();
        c.flush();
    }
}

// Analytic allocations travel with extra movements: an activity the target
// knows by its label stands for the source's, a new one is numbered after
// the target's highest, an allocation of an activity the source lacks keeps
// its number; amounts convert. Reference lines come on the target's
// reference types and the new movement's number.
TEST_F(TrasvaseTest, AllocationsAndReferenceLinesAreReKeyed) {
    c.open(1, false);
    c.add(kCuentas, {{"CUENTA", Value("5700000")}, {"TEXTO", Value("Caja")}});
    c.add(kExtras, {{"NUMERO", Value(3)},
                    {"CNUMERO", Value(3)},
                    {"TIPONUM", Value("0")},
                    {"FECHA", day(2025, 3, 1)},
                    {"TIPO", Value("M")},
                    {"TEXTO", Value("Venta obra")}});
    c.add(kExapun, {{"NUMERO", Value(1)},
                    {"EXTRA", Value(3)},
                    {"CUENTA", Value("5700000")},
                    {"DH", Value("D")},
                    {"IMPORTE", Value(16638.6)}});
    c.add(kExapun, {{"NUMERO", Value(2)},
                    {"EXTRA", Value(3)},
                    {"CUENTA", Value("7000000")},
                    {"DH", Value("H")},
                    {"IMPORTE", Value(16638.6)}});
    c.add(
        kActividades,
        {{"NUMERO", Value(4)}, {"NOMBRE", Value("Obra del norte")}, {"ETIQUETA", Value("NORTE")}});
    c.add(kActividades,
          {{"NUMERO", Value(6)}, {"NOMBRE", Value("Taller")}, {"ETIQUETA", Value("TALLER")}});
    // The amounts add up to the line's 16638.6 pesetas. Activity 7 is defined in neither company.
    for (const auto& [activity, amount] :
         std::vector<std::pair<double, double>>{{4, 8319.3}, {6, 4159.65}, {7, 4159.65}})
        c.add(kAnalitica, {{"TIPO", Value("X")},
                           {"NUMERO", Value(3)},
                           {"CUENTA", Value("7000000")},
                           {"ACTIVIDAD", Value(activity)},
                           {"IMPORTE", Value(amount)}});
    c.add(kTiposReferencia, {{"TIPO", Value("X")}, {"NUMERO", Value(2)}, {"TEXTO", Value("Obra")}});
    c.add(kTiposReferencia, {{"TIPO", Value("X")}, {"NUMERO", Value(3)}, {"TEXTO", Value("Zona")}});
    // In these lines NUMERO is the reference type and TPNUMERO the document they belong to, here
    // movement 3.
    for (double type : {2, 3})
        c.add(kReferenciasAsignadas,
              {{"TIPO", Value("X")}, {"NUMERO", Value(type)}, {"TPNUMERO", Value(3)}});
    c.flush();
    exportFrom(kExtras, "movimientos extras", false);
    c.open(2);
    c.add(kExtras, {{"NUMERO", Value(119)}, {"FECHA", day(2025, 1, 1)}});
    // The name differs from the source's "Obra del norte" and the label is the same, so the match
    // can come only from ETIQUETA.
    c.add(kActividades,
          {{"NUMERO", Value(9)}, {"NOMBRE", Value("Otro nombre")}, {"ETIQUETA", Value("NORTE")}});
    // "Obras" begins like "Obra": only the whole text matches.
    c.add(kTiposReferencia,
          {{"TIPO", Value("X")}, {"NUMERO", Value(1)}, {"TEXTO", Value("Obras")}});
    c.add(kTiposReferencia, {{"TIPO", Value("X")}, {"NUMERO", Value(4)}, {"TEXTO", Value("Zona")}});
    c.flush();
    ASSERT_TRUE(importInto(kExtras, "movimientos extras"));
    EXPECT_EQ(c.rows(2, "Actividad.dbf", "NUMERO,ETIQUETA"),
              (std::vector<std::string>{"9|NORTE", "10|TALLER"}));
    // Activity 4 becomes 9 through its label, 6 becomes the new 10 and 7 is kept. 8319.3 / 166.386
    // is 50 and 4159.65 / 166.386 is 25.
    EXPECT_EQ(c.rows(2, "Analitica.dbf", "TIPO,NUMERO,ACTIVIDAD,IMPORTE"),
              (std::vector<std::string>{"X|120|9|50", "X|120|10|25", "X|120|7|25"}));
    // "Zona" is found as 4. "Obra" is not the target's "Obras", so it is added as 5, after the
    // highest.
    EXPECT_EQ(c.rows(2, "Tiporef.dbf", "NUMERO,TEXTO"),
              (std::vector<std::string>{"1|Obras", "4|Zona", "5|Obra"}));
    // Type 2 becomes 5 and type 3 becomes 4, both on movement 120.
    EXPECT_EQ(c.rows(2, "Tiporefa.dbf", "TIPO,NUMERO,TPNUMERO"),
              (std::vector<std::string>{"X|5|120", "X|4|120"}));
}

// An invoice's adjustment postings come on its new number, their amounts
// converted, their accounts with them; the entry still balances.
TEST_F(TrasvaseTest, AdjustmentPostingsFollowTheirInvoice) {
    c.open(1, false);
    c.add(kCuentas, {{"CUENTA", Value("6260000")}, {"TEXTO", Value("Servicios bancarios")}});
    c.add(kAjustes, {{"TIPO", Value("E")},
                     {"NUMERO", Value(7)},
                     {"CUENTA", Value("6260000")},
                     {"IMPORTE", Value(2079.83)},
                     {"CONTRA", Value("C")}});
    c.flush();
    exportFrom(kEmitidas, "emitidas", false);
    ASSERT_TRUE(importInto(kEmitidas, "emitidas", true));
    // 2079.83 / 166.386 is 12.50003, stored as 12.5, and the invoice number goes from 7 to 6.
    EXPECT_EQ(c.rows(2, "Ajustes.dbf", "TIPO,NUMERO,CUENTA,IMPORTE,CONTRA"),
              (std::vector<std::string>{"E|6|6260000|12.5|C"}));
    const auto accounts = c.rows(2, "Cuentas.dbf", "CUENTA");
    EXPECT_NE(std::find(accounts.begin(), accounts.end(), "6260000"), accounts.end());
    // Invoice and adjustment are converted amount by amount, so this sum shows whether the rounded
    // figures still cancel out.
    double balance = 0;
    for (const std::string& row : c.rows(2, "Diario.dbf", "IMPORTE"))
        if (row != "None") balance += std::stod(row);  // the head row's is blank
    EXPECT_NEAR(balance, 0, 0.001);
}

// The references of a customer come with it, on its new number.
TEST_F(TrasvaseTest, AMastersReferenceLinesComeOnItsNewNumber) {
    c.open(1);
    c.add(kTiposReferencia, {{"TIPO", Value("C")}, {"NUMERO", Value(2)}, {"TEXTO", Value("Zona")}});
    c.add(kReferenciasAsignadas,
          {{"TIPO", Value("C")}, {"NUMERO", Value(2)}, {"TPNUMERO", Value(3)}});
    c.flush();
    exportFrom(kClientes, "clientes");
    c.open(2);
    // Customer 8 with another account makes the incoming customer 9, so its source number 3 cannot
    // be right by chance.
    c.add(kClientes, {{"NUMERO", Value(8)}, {"CUENTA", Value("4300099")}});
    c.flush();
    ASSERT_TRUE(importInto(kClientes, "clientes"));
    EXPECT_EQ(c.rows(2, "Tiporef.dbf", "TIPO,NUMERO,TEXTO"),
              (std::vector<std::string>{"C|1|Zona"}));
    // NUMERO is the type, 2 in the source and 1 here; TPNUMERO is the customer, 3 in the source
    // and 9 here.
    EXPECT_EQ(c.rows(2, "Tiporefa.dbf", "TIPO,NUMERO,TPNUMERO"),
              (std::vector<std::string>{"C|1|9"}));
    ASSERT_TRUE(importInto(kClientes, "clientes"));
    EXPECT_EQ(c.rows(2, "Tiporef.dbf", "NUMERO").size(), 1u) << "the type found the second time";
}

// An import killed before each of its writes, then only the save marks'
// take-back, itself killed before each of its writes and run again: the
// target holds the whole transfer or none of it.
TEST_F(TrasvaseTest, AnImportKilledAtAnyWriteIsWholeOrNone) {
    exportFrom(kClientes, "clientes");
    c.open(2);
    // The run and the take-back are repeated many times, so each opens company 2 afresh. The
    // answer is queued for every import, and a kill may come before it is used.
    test::expectWholeOrNone(
        c.folder(2), [&] { c.flush(); },
        [&] {
            c.open(2);
            c.answerImport();
            c.ui.allowUnusedAnswers();
            return TRASVASE(nullptr, kClientes, "clientes").IMPORTA();
        },
        [&] {
            c.open(2);
            data::RECUPERAGRABACIONES();
        },
        10);
}

// A mark an earlier version's import left ("Trasvase.marca") is still
// settled at the opening: the records past its counts go, and it goes.
TEST_F(TrasvaseTest, AMarkOfAnEarlierVersionIsStillTakenBack) {
    exportFrom(kClientes, "clientes");
    ASSERT_TRUE(importInto(kClientes, "clientes"));
    ASSERT_EQ(c.rows(2, "Clientes.dbf", "NUMERO").size(), 1u);
    // Each line gives a table and how many records it had before the import. Company 2 had neither
    // customers nor accounts, so both counts are 0 and all of their records have to go. The
    // temporary stream writes and closes the file at the end of the statement.
    std::ofstream(c.folder(2) / "Trasvase.marca")
        << "T " << kClientes << " 0\nT " << kCuentas << " 0\n";
    c.open(2);
    c.ui.clear();
    RECUPERATRASVASE();
    c.flush();
    EXPECT_FALSE(fs::exists(c.folder(2) / "Trasvase.marca"));
    EXPECT_TRUE(c.rows(2, "Clientes.dbf", "NUMERO").empty());
    EXPECT_TRUE(c.rows(2, "Cuentas.dbf", "CUENTA").empty());
    EXPECT_EQ(c.ui.texts(What::Message),
              std::vector<std::string>{
                  runtime::w1252("Se ha deshecho un trasvase entre empresas que no terminó")});
}

// The attached files an import copied go with it when it is taken back: by
// the next start after a run killed once it had copied the first invoice's
// file.
TEST_F(TrasvaseTest, AttachmentCopiesGoWithATakenBackImport) {
    c.open(1);
    c.add(kEmitidas, {{"NUMERO", Value(8)},
                      {"CNUMERO", Value(8)},
                      {"TIPONUM", Value("0")},
                      {"FECHA", day(2025, 3, 11)},
                      {"CLIENTE", Value(3)},
                      {"CLCUENTA", Value("4300001")},
                      {"TIPOOP", Value(1)},
                      {"TOCUENTA", Value("7000000")}});
    const fs::path attachments = c.root.path() / "Justificantes";
    fs::create_directories(attachments);
    // Invoice 7 gets "001_E_00001_factura7.pdf" and invoice 8 "001_E_00002_factura8.pdf", each
    // with a real file to copy.
    for (int invoice : {7, 8}) {
        const std::string name = "001_E_0000" + std::to_string(invoice - 6) + "_factura" +
                                 std::to_string(invoice) + ".pdf";
        c.add(kDatosInformacion, {{"TIPO", Value("E")},
                                  {"NUMERO", Value(invoice)},
                                  {"CLAVE", Value("?")},
                                  {"TEXTO", Value(name)}});
        std::ofstream(attachments / name) << "%PDF-1.4";
    }
    c.flush();
    exportFrom(kEmitidas, "emitidas");
    const fs::path firstCopy = attachments / "002_E_00001_factura7.pdf";
    // Copies made for company 2 are told from the source's files by the 002 at the start of the
    // name; both kinds lie in the same folder.
    const auto copiesOfTheTarget = [&] {
        int copies = 0;
        for (const auto& entry : fs::directory_iterator(attachments))
            if (entry.path().filename().string().rfind("002_E_", 0) == 0 &&
                entry.path().extension() == ".pdf")
                ++copies;
        return copies;
    };
    {
        c.open(2);
        // The kill comes at the first progress shown after the copy exists, so there is a file on
        // disk that the take-back has to remove as well as records.
        ASSERT_TRUE(importKilledWhen([&] { return fs::exists(firstCopy); }))
            << "it stopped after its first copy";
        ASSERT_TRUE(fs::exists(firstCopy));
        c.open(2);
        data::RECUPERAGRABACIONES();
        c.flush();
        EXPECT_EQ(copiesOfTheTarget(), 0) << "no copy the take-back did not account for";
        EXPECT_TRUE(fs::exists(attachments / "001_E_00001_factura7.pdf")) << "the source's stay";
        EXPECT_EQ(c.rows(2, "Emi.dbf", "NUMERO"), (std::vector<std::string>{"5"}));
        EXPECT_FALSE(saveMarkLeft(2));
    }
    // A run that ends keeps its copies.
    ASSERT_TRUE(importInto(kEmitidas, "emitidas"));
    // The exported files are still in place and are imported again, this time to the end: one copy
    // for each invoice.
    EXPECT_EQ(copiesOfTheTarget(), 2);
}

// A customer's account names its payment term: the term travels with it and
// the account arrives on the term's number in the target, numbered above
// every number the target still names, and never as a default of the
// target, whether the target has one or not.
class PaymentTermsTest : public TrasvaseTest {
protected:
    // Company 2 holds the term "Contado" (1), the customers' default or not,
    // and an account naming a term 2 deleted since.
    void transferInto(const char* targetDefault) {
        // Term 3 is a default for customers and suppliers in the source, so a default copied with
        // it would show in the target. The customer's account is then made to name it.
        c.open(1);
        c.add(kTiposVencimiento, {{"NUMERO", Value(3)},
                                  {"TEXTO", Value("A 45 dias")},
                                  {"CLIDEF", Value("S")},
                                  {"PROVDEF", Value("S")}});
        JSERVER& accounts = c.table(kCuentas);
        accounts.SETORDER("CUENTA");
        // SEEK looks up the account through the order set just above; FIELDPUT then writes to the
        // record it found.
        EXPECT_TRUE(accounts.SEEK(Value("4300001")));
        accounts.FIELDPUT("PTIPO", Value(3));
        c.flush();
        exportFrom(kClientes, "clientes");
        c.open(2);
        c.add(kTiposVencimiento, {{"NUMERO", Value(1)},
                                  {"TEXTO", Value("Contado")},
                                  {"CLIDEF", Value(targetDefault)},
                                  {"PROVDEF", Value("N")}});
        // The term 2 named here does not exist, yet its number is taken: reusing it would silently
        // give this account the incoming term. The next number is therefore 3, which happens to
        // equal the source's.
        c.add(kCuentas,
              {{"CUENTA", Value("5700000")}, {"TEXTO", Value("Caja")}, {"PTIPO", Value(2)}});
        c.flush();
        ASSERT_TRUE(importInto(kClientes, "clientes"));
        const auto chart = c.rows(2, "Cuentas.dbf", "CUENTA,PTIPO");
        // Searched for and not compared whole, since the chart also holds the target's own 5700000
        // and the accounts that came with the customer.
        EXPECT_NE(std::find(chart.begin(), chart.end(), "4300001|3"), chart.end())
            << ::testing::PrintToString(chart);
    }
    std::vector<std::string> terms() {
        return c.rows(2, "TipoVtos.dbf", "NUMERO,TEXTO,CLIDEF,PROVDEF");
    }
};

// The incoming term loses both of its defaults even though no term of the target is one. Company
// 1's term 4 is named by no account and does not come.
TEST_F(PaymentTermsTest, AnAccountsTermIsNoDefaultWhereTheTargetHasNone) {
    transferInto("N");
    EXPECT_EQ(terms(), (std::vector<std::string>{"1|Contado|N|N", "3|A 45 dias|N|N"}));
}

// The target's own S stays, and the incoming term's S is stored as N, so there is still one
// default for customers.
TEST_F(PaymentTermsTest, AnAccountsTermLeavesTheTargetsDefault) {
    transferInto("S");
    EXPECT_EQ(terms(), (std::vector<std::string>{"1|Contado|S|N", "3|A 45 dias|N|N"}));
}

// Company 1's delivery note 1/2025 went into its invoice 7: whichever of
// the two company 2 receives second, the note arrives invoiced by the
// invoice's number there (6), at its place on it.
class DocumentLinksTest : public TrasvaseTest {
protected:
    DocumentLinksTest() {
        c.open(1);
        // Messages name this note 1/2025, from its visible number 1 and the year of its date; 4 is
        // its internal number, and FACTURA holds the invoice's internal one.
        c.add(kAlbaranesEmitidos, {{"NUMERO", Value(4)},
                                   {"CNUMERO", Value(1)},
                                   {"TIPONUM", Value("0")},
                                   {"FECHA", day(2025, 3, 3)},
                                   {"CLIENTE", Value(3)},
                                   {"FACTURA", Value(7)},
                                   {"ORDEN", Value(1)},
                                   {"IMPORTE", Value(1760.0)}});
        c.flush();
    }
    // The ASSERT leaves this helper and not the test that calls it, so the test's own checks still
    // run after a failed import.
    void transfer(int table) {
        const char* name = table == kEmitidas ? "emitidas" : "albaranes";
        exportFrom(table, name);
        ASSERT_TRUE(importInto(table, name));
    }
    // ESTADOREP comes last and is blank in a note not invoiced in parts, which is why the expected
    // rows end in a bar.
    std::vector<std::string> notes() {
        return c.rows(2, "F_albEmi.dbf", "CNUMERO,CLIENTE,FACTURA,ORDEN,ESTADOREP");
    }
};

TEST_F(DocumentLinksTest, AnInvoicedNoteAfterItsInvoiceArrivesInvoiced) {
    transfer(kEmitidas);
    EXPECT_EQ(c.rows(2, "Emi.dbf", "NUMERO,CNUMERO").back(), "6|7");
    // Invoice 7 is already here as 6, so the note finds it as it arrives and keeps place 1 on it.
    transfer(kAlbaranesEmitidos);
    EXPECT_EQ(notes(), (std::vector<std::string>{"1|1|6|1|"}));
}

TEST_F(DocumentLinksTest, AnInvoiceAfterItsNoteInvoicesIt) {
    transfer(kAlbaranesEmitidos);
    EXPECT_EQ(notes(), (std::vector<std::string>{"1|1|0|0|"})) << "its invoice is not here yet";
    // The note was stored with FACTURA and ORDEN at 0. Importing the invoice goes back to it and
    // fills in 6 and 1.
    transfer(kEmitidas);
    EXPECT_EQ(notes(), (std::vector<std::string>{"1|1|6|1|"}));
    EXPECT_EQ(c.rows(2, "Emi.dbf", "NUMERO").size(), 2u) << "the note was no invoice";
}

// The wait window of an import that links documents and brings an item
// with its characteristics: each step's text with the rows it counts, in
// the order the import takes them.
TEST_F(DocumentLinksTest, TheWaitWindowShowsEachStepWithItsCount) {
    c.open(1);
    c.add(kArticulos, {{"NUMERO", Value(10)}, {"CODIGO", Value("TORN-M8")}});
    c.add(kCaracteristicasArticulos,
          {{"ARTICULO", Value(10)}, {"CARNUM", Value(1)}, {"DATO", Value("ACERO")}});
    c.add(kCaracteristicasArticulos,
          {{"ARTICULO", Value(10)}, {"CARNUM", Value(2)}, {"DATO", Value("ZINCADO")}});
    // The line ties the item to the note, so the item and its characteristics travel with it.
    c.add(kApuntesAlbaranes, {{"ALBARAN", Value(4)},
                              {"TALBARAN", Value("E")},
                              {"ARTICULO", Value(10)},
                              {"CANTIDAD", Value(2.0)},
                              {"IMPORTE", Value(1760.0)}});
    c.flush();
    // The texts of the steps an import of `table` shows.
    const auto steps = [&](int table, const char* name) {
        exportFrom(table, name);
        c.open(2);
        // The interface keeps the events of earlier runs; those from this index on belong to this
        // import.
        const std::size_t before = c.ui.events().size();
        c.answerImport();
        EXPECT_TRUE(TRASVASE(nullptr, table, name).IMPORTA());
        std::vector<std::string> texts;
        for (std::size_t i = before; i < c.ui.events().size(); ++i)
            if (c.ui.events()[i].what == What::WaitText) texts.push_back(c.ui.events()[i].text);
        return texts;
    };
    // Both imports begin with the same masters, the first text being empty. Terms and banks come
    // before the accounts that name them, and accounts before the types, customers and suppliers
    // that use them.
    const std::vector<std::string> masters = {"",
                                              "Importando nuevos tipos de Vencimientos",
                                              "Importando nuevos bancos",
                                              "Importando nuevas cuentas",
                                              "Importando nuevos tipos de IVA",
                                              "Importando nuevos tipos de operaciones",
                                              "Importando nuevos Clientes",
                                              "Importando nuevos proveedores"};
    const std::string extra = runtime::w1252("Importando información adicional");
    std::vector<std::string> notes = masters;
    for (const char* text :
         {"Importando nuevos artículos", "Importando características de artículos",
          "Importando nuevos Albaranes Emitidos", "Importando apuntes", "Enlazando documentos"})
        notes.push_back(runtime::w1252(text));
    notes.insert(notes.end(), {extra, extra});
    EXPECT_EQ(steps(kAlbaranesEmitidos, "albaranes"), notes);
    std::vector<std::string> invoices = masters;
    for (const char* text :
         {"Importando nuevas Emitidas", "Enlazando documentos", "Importando IVA de facturas",
          "Importando vencimientos", "Importando Referencias", "Importando referencias (paso 2)",
          "Importando Ajustes de facturas", "Contabilizando",
          "Recalculando importes de clientes y proveedores"})
        invoices.push_back(runtime::w1252(text));
    invoices.insert(invoices.end(), {extra, extra});
    EXPECT_EQ(steps(kEmitidas, "emitidas"), invoices);
    // Item 10 is 1 in the target, and both of its characteristics name the new number.
    EXPECT_EQ(c.rows(2, "F_artc.dbf", "ARTICULO,DATO"),
              (std::vector<std::string>{"1|ACERO", "1|ZINCADO"}));
    // The notes were imported first, so it is the second import's linking step that sets the
    // invoice here.
    EXPECT_EQ(c.rows(2, "F_albEmi.dbf", "FACTURA"), (std::vector<std::string>{"6"}));
}

// A note invoiced in parts, and one the target has invoiced elsewhere, are
// refused whole: nothing is written.
TEST_F(DocumentLinksTest, WhatCannotBeLinkedIsRefused) {
    c.open(1);
    // This local name hides the fixture's notes() for the rest of the test, hence this->notes()
    // below.
    JSERVER& notes = c.table(kAlbaranesEmitidos);
    notes.GOTOP();
    notes.FIELDPUT("ESTADOREP", Value("C"));
    c.flush();
    exportFrom(kAlbaranesEmitidos, "albaranes");
    c.open(2);
    EXPECT_FALSE(TRASVASE(nullptr, kAlbaranesEmitidos, "albaranes").IMPORTA());
    // The refusal names the note by its visible number and year, as the user knows it.
    EXPECT_NE(lastMessage().find("1/2025"), std::string::npos) << lastMessage();
    EXPECT_TRUE(this->notes().empty());

    // Invoice 7 holds a second note, 2/2025, which company 2 has already
    // invoiced with its own invoice 5: the first note linked is given back.
    c.open(1);
    c.table(kAlbaranesEmitidos).GOTOP();
    c.table(kAlbaranesEmitidos).FIELDPUT("ESTADOREP", Value(" "));
    // Place 2 on the same invoice, so importing invoice 7 has to link two notes, one after the
    // other.
    c.add(kAlbaranesEmitidos, {{"NUMERO", Value(5)},
                               {"CNUMERO", Value(2)},
                               {"TIPONUM", Value("0")},
                               {"FECHA", day(2025, 3, 4)},
                               {"CLIENTE", Value(3)},
                               {"FACTURA", Value(7)},
                               {"ORDEN", Value(2)}});
    c.flush();
    transfer(kAlbaranesEmitidos);
    c.open(2);
    // GOTO takes the position in the file: the refused import left no records, so the two notes
    // are records 1 and 2, and the second is 2/2025.
    c.table(kAlbaranesEmitidos).GOTO(2);
    c.table(kAlbaranesEmitidos).FIELDPUT("FACTURA", Value(5));
    c.flush();
    exportFrom(kEmitidas, "emitidas");
    c.open(2);
    // This refusal comes while documents are being linked, after the question, so the import needs
    // its answer.
    c.answerImport();
    EXPECT_FALSE(TRASVASE(nullptr, kEmitidas, "emitidas").IMPORTA());
    EXPECT_NE(lastMessage().find("2/2025"), std::string::npos) << lastMessage();
    EXPECT_EQ(c.rows(2, "Emi.dbf", "NUMERO").size(), 1u);
    // Note 1/2025 had its link to the incoming invoice undone and is back at 0, and 2/2025 still
    // belongs to the target's invoice 5.
    EXPECT_EQ(this->notes(), (std::vector<std::string>{"1|1|0|0|", "2|1|5|0|"}))
        << "taken back as they were";
}

// A received note made from an order: the order arrives with it and the
// note names the order's number here; an order sent after its note links
// it as well.
TEST_F(DocumentLinksTest, AReceivedNoteNamesItsOrder) {
    c.open(1);
    c.add(kCuentas, {{"CUENTA", Value("4000001")}, {"TEXTO", Value("Proveedor Uno")}});
    c.add(kProveedores,
          {{"NUMERO", Value(4)}, {"NOMBRE", Value("Proveedor Uno")}, {"CUENTA", Value("4000001")}});
    c.add(kPedidosProveedores, {{"NUMERO", Value(12)},
                                {"CNUMERO", Value(2)},
                                {"TIPONUM", Value("0")},
                                {"FECHA", day(2025, 2, 1)},
                                {"PROVEEDOR", Value(4)}});
    c.add(kAlbaranesRecibidos, {{"NUMERO", Value(9)},
                                {"CNUMERO", Value(5)},
                                {"TIPONUM", Value("0")},
                                {"FECHA", day(2025, 2, 8)},
                                {"PROVEEDOR", Value(4)},
                                {"PEDIDO", Value(12)}});
    c.flush();
    // The note comes first and its order is not in company 2, so PEDIDO 12 arrives as 0. The
    // order's file travels along to identify it, without becoming an order of the target.
    transfer(kAlbaranesRecibidos);
    EXPECT_EQ(c.rows(2, "F_albRec.dbf", "CNUMERO,PEDIDO"), (std::vector<std::string>{"5|0"}));
    EXPECT_TRUE(c.rows(2, "F_albPed.dbf", "NUMERO").empty()) << "a lookup, not an order";
    // Order 12 arrives as 1 and is written into the note that was waiting for it.
    transfer(kPedidosProveedores);
    EXPECT_EQ(c.rows(2, "F_albPed.dbf", "NUMERO,CNUMERO"), (std::vector<std::string>{"1|2"}));
    EXPECT_EQ(c.rows(2, "F_albRec.dbf", "CNUMERO,PEDIDO"), (std::vector<std::string>{"5|1"}));
    transfer(kAlbaranesRecibidos);
    EXPECT_EQ(c.rows(2, "F_albRec.dbf", "CNUMERO,PEDIDO"), (std::vector<std::string>{"5|1", "5|1"}))
        << "sent again after its order, the note names it at once";
}

// The links "F_albRep" keeps: note 1/2025 came from quote 3/2025 (P) and
// customer order 2/2025 (F), the order from the quote (Q), and received
// note 5/2025 from supplier order 2/2025 (C). Each link is made on the
// target's numbers whichever of its two documents arrives second; a link
// to a document deleted since travels not.
TEST_F(DocumentLinksTest, TheQuotesAndOrdersADocumentCameFromAreLinked) {
    c.open(1);
    c.add(kCuentas, {{"CUENTA", Value("4000001")}, {"TEXTO", Value("Proveedor Uno")}});
    c.add(kProveedores,
          {{"NUMERO", Value(4)}, {"NOMBRE", Value("Proveedor Uno")}, {"CUENTA", Value("4000001")}});
    // `party` is the name of the field that holds the customer or supplier, so one helper serves
    // both sides.
    const auto document = [&](int table, double number, double visible, Value date,
                              const char* party, double partyNumber) {
        c.add(table, {{"NUMERO", Value(number)},
                      {"CNUMERO", Value(visible)},
                      {"TIPONUM", Value("0")},
                      {"FECHA", date},
                      {party, Value(partyNumber)}});
    };
    document(kPresupuestos, 21, 3, day(2025, 2, 20), "CLIENTE", 3);
    document(kPedidosClientes, 31, 2, day(2025, 2, 25), "CLIENTE", 3);
    document(kPedidosProveedores, 12, 2, day(2025, 2, 1), "PROVEEDOR", 4);
    document(kAlbaranesRecibidos, 9, 5, day(2025, 2, 8), "PROVEEDOR", 4);
    // Each entry is the kind, the document it came from (ALBARAN) and the document that came from
    // it (FACTURA), in the source's internal numbers. Quote 99 does not exist, so the last link
    // must not appear in any result below.
    for (const auto& [kind, origin, holder] : std::vector<std::tuple<const char*, int, int>>{
             {"P", 21, 4}, {"F", 31, 4}, {"Q", 21, 31}, {"C", 12, 9}, {"P", 99, 4}})
        c.add(kRepartoAlbaranes,
              {{"TIPO", Value(kind)}, {"ALBARAN", Value(origin)}, {"FACTURA", Value(holder)}});
    c.flush();
    // Each first document of a table is numbered 1 in the target, so many links read 1|1 and the
    // letter tells them apart.
    const auto links = [&] { return c.rows(2, "F_albRep.dbf", "TIPO,ALBARAN,FACTURA"); };
    const auto send = [&](int table, const char* name) {
        exportFrom(table, name);
        ASSERT_TRUE(importInto(table, name));
    };

    send(kAlbaranesEmitidos, "albaranes");
    EXPECT_TRUE(links().empty()) << "neither the quote nor the order is here yet";
    EXPECT_TRUE(c.rows(2, "F_albPre.dbf", "NUMERO").empty()) << "a lookup, not a quote";
    send(kPresupuestos, "Presupuestos");
    EXPECT_EQ(links(), (std::vector<std::string>{"P|1|1"})) << "the quote after its note";
    // One import makes two links: F to the note that came before it and Q to the quote it was made
    // from.
    send(kPedidosClientes, "albaranes");
    EXPECT_EQ(links(), (std::vector<std::string>{"P|1|1", "F|1|1", "Q|1|1"}))
        << "the order after its note, and after its quote";
    // Here the origin comes first, the other way round from the quote above, so the link C is made
    // when the note arrives.
    send(kPedidosProveedores, "albaranes");
    send(kAlbaranesRecibidos, "albaranes");
    EXPECT_EQ(links(), (std::vector<std::string>{"P|1|1", "F|1|1", "Q|1|1", "C|1|1"}))
        << "the received note after its order";

    // The same note again is a new note, linked to what the target holds.
    send(kAlbaranesEmitidos, "albaranes");
    // The second copy of the note is number 2. Its quote and its order are both here by now, so
    // its two links are made at once, and those of note 1 stay.
    EXPECT_EQ(links(),
              (std::vector<std::string>{"P|1|1", "F|1|1", "Q|1|1", "C|1|1", "P|1|2", "F|1|2"}));
}

// No run leaves its lock file in "exp/", however it ends: done, refused
// for want of an export, or refused because another run holds the files.
TEST_F(TrasvaseTest, NoRunLeavesALockFile) {
    // Lists the lock files by name, so a failure shows whose lock was left.
    const auto locks = [this] {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(c.exp()))
            if (entry.path().extension() == ".lck") found.push_back(entry.path().filename());
        return found;
    };
    c.open(2);
    TRASVASE(nullptr, kRecibidas, "facturas recibidas").IMPORTA();
    EXPECT_TRUE(locks().empty()) << "refused import";
    for (const auto& [table, name] :
         std::vector<std::pair<int, const char*>>{{kEmitidas, "emitidas"},
                                                  {kClientes, "clientes"},
                                                  {kAlbaranesEmitidos, "albaranes"},
                                                  {kArticulos, "artículos"},
                                                  {kBancos, "bancos"},
                                                  {kMovBancos, "movimientos"}}) {
        exportFrom(table, name);
        EXPECT_TRUE(locks().empty()) << name << ": " << ::testing::PrintToString(locks());
    }
    ASSERT_TRUE(importInto(kClientes, "clientes"));
    EXPECT_TRUE(locks().empty()) << ::testing::PrintToString(locks());
    {
        c.open(1);
        // Lives to the end of the inner block, so its file is expected during the refused export
        // and gone after it.
        TransferLock other("E");
        ASSERT_TRUE(other.held());
        TRASVASE(nullptr, kEmitidas, "emitidas").EXPORTA();
        // A run that is refused must not remove the file of the run that holds it.
        EXPECT_EQ(locks(), (std::vector<std::string>{"E.lck"})) << "the holder's";
    }
    EXPECT_TRUE(locks().empty());
}

// A lock file a killed run left is taken by the next run, which removes it
// as it lets go; while held, it is refused to any other.
TEST(RunLockTest, ALeftFileIsTakenOverAndRemoved) {
    test::TempDir dir;
    const fs::path file = dir.path() / "left.lck";
    // A file with no process behind it, as a killed run would leave: being there does not make it
    // held.
    std::ofstream(file).put('\0');
    {
        const RunLock run(file);
        ASSERT_TRUE(run.held());
        // A second lock on the same path is refused even within one process.
        EXPECT_FALSE(RunLock(file).held());
    }
    EXPECT_FALSE(fs::exists(file));
    // The path is free again, so taking the lock works without a file to start from.
    const RunLock next(file);
    EXPECT_TRUE(next.held()) << "a new file once the old one went";
}

// The closing messages count the records of the list's own table, always
// with the plural name, and nothing else.
TEST_F(TrasvaseTest, TheClosingMessagesCountTheListsRecords) {
    // The invoice's accounts, VAT types and customer travel too, but the count stays at 1, and
    // "emitidas" is used as given, with no singular for 1.
    exportFrom(kEmitidas, "emitidas");
    EXPECT_EQ(lastMessage(), "Se han exportado 1 emitidas");
    ASSERT_TRUE(importInto(kEmitidas, "emitidas"));
    EXPECT_EQ(lastMessage(), "Se han importado 1 emitidas");
}

}  // namespace
}  // namespace vyr::exchange
