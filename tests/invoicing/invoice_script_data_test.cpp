/*
 * Checks the text file that hands an issued invoice to a script: its sections, its key=value lines
 * and the escaping of values. The fixture fills the company, customer and supplier data; a test
 * appends an invoice and its related rows, and write() has INFOEMITIDA write the invoice on which
 * the table stands and reads the file back as lines. Record position is therefore shared state
 * between add() and write(). The last tests cover the file's name and place, the list of scripts
 * on offer and scriptValue alone.
 */
#include "invoicing/invoice_script_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/globals.h"
#include "data/falbaranes.h"
#include "data/fapuntes.h"
#include "data/feriva.h"
#include "data/ffacturas.h"
#include "data/fterceros.h"
#include "data/ftesoreria.h"
#include "data/table_numbers.h"
#include "journal_fixture.h"
#include "platform/directory.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "support/scratch_tmp.h"

namespace vyr::invoicing {
namespace {

using runtime::Value;
using test::ymd;

// The text's lines, without their CR LF.
std::vector<std::string> linesOf(const std::string& file) {
    // Binary mode keeps CR LF as stored; text mode on Windows would turn it into LF and the search
    // below would find no line ends.
    std::ifstream in(platform::nativePath(file), std::ios::binary);
    std::stringstream whole;
    whole << in.rdbuf();
    const std::string text = whole.str();
    std::vector<std::string> lines;
    std::size_t start = 0;
    // start steps over each CR LF found: "a\r\nb\r\n" gives "a" and "b" and leaves start at 6, the
    // size of the text.
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    // An unfinished last line leaves start short of the end. EXPECT is used because ASSERT cannot
    // stand in a function that returns a value.
    EXPECT_EQ(start, text.size()) << "every line ends with CR LF";
    return lines;
}

// Keeps file order and repeated headings, so comparing the result also shows a section written
// twice.
std::vector<std::string> sections(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& line : lines)
        if (!line.empty() && line[0] == '[') out.push_back(line);
    return out;
}

// Matches whole lines, so trailing blanks or a longer value count as a different line.
bool has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class InvoiceScriptData : public ::testing::Test {
protected:
    InvoiceScriptData() {
        test::useScratchTmp();
        // Series "0" numbers its invoices by this template: invoice 1 comes out as F-1. The name
        // is in Windows-1252, where \xE1 is an accented a.
        settings::companySettings().PLNUMEMI = {{"0", "B\xE1sica", "F-{FACTURA}", "S"}};
        settings::companySettings().IDNOMBRE = "MI EMPRESA";
        // With SIGLO on, dates are written with four-digit years; SelfInvoiceAndOccasionalCustomer
        // turns it off to see two.
        settings::programSettings().SIGLO = true;
        // The trailing blanks are deliberate input: the occasional customer's line is expected
        // without them.
        f.addAccount("4300009", "CLIENTES VARIOS  ");
        auto& customers = *f.registry.N<data::FCLIENTES>(data::kClientes);
        EXPECT_TRUE(customers.APPEND());
        customers.NUMERO(5);
        // The second half of this name looks like a key of its own. It must stay escaped inside
        // CL_NOMBRE.
        customers.NOMBRE("CLIENTE\r\nCL_NIF=FALSO");
        customers.CUENTA("4300005");
        customers.F_MANDATO(ymd(2024, 1, 31));
        // The first letter of a contact line tells its kind: the C line is expected as CL_EMAIL
        // and the T line as CL_TELEFONO, both without that letter.
        customers.CONTACTOS("Cuno@example.com\r\nT600111222\r\n");
        auto& suppliers = *f.registry.N<data::FPROVEEDORES>(data::kProveedores);
        EXPECT_TRUE(suppliers.APPEND());
        suppliers.NUMERO(7);
        suppliers.NOMBRE("PROVEEDOR SIETE");
        suppliers.NIF("B12345678");
    }
    ~InvoiceScriptData() override { settings::programSettings().SIGLO = false; }

    // Leaves the table on the new record, which is what write() then exports. The customer number
    // may be negative or zero; the account is 4300009 whatever the customer.
    data::FEMITIDAS& add(double number, double customer) {
        data::FEMITIDAS& t = *f.registry.N<data::FEMITIDAS>(data::kEmitidas);
        EXPECT_TRUE(t.APPEND());
        t.NUMERO(number);
        t.CNUMERO(number);
        t.TIPONUM("0");
        t.FECHA(ymd(2024, 5, 2));
        t.CLIENTE(customer);
        t.CLCUENTA("4300009");
        t.TOTAL(121);
        return t;
    }
    // The text written for the invoice the table stands on (closed when
    // the writer goes).
    std::vector<std::string> write() {
        std::string file;
        {
            INFOEMITIDA data("script.py");
            data.GRABAR();
            // The name has to be taken while the writer lives; the file is read after the block,
            // when the writer has closed it.
            file = data.fileName();
        }
        return linesOf(file);
    }

    test::JournalFixture f;
};

// Every section in its order; a line break in a customer's name stays
// inside its value instead of adding a key.
TEST_F(InvoiceScriptData, WholeInvoice) {
    add(1, 5);
    data::FERIVA& vat = *f.registry.N<data::FERIVA>(data::kLineasIva);
    EXPECT_TRUE(vat.APPEND());
    vat.TIPO("R");
    vat.FACTURA(1);
    vat.NUMERO(1);
    vat.IVA(21);
    vat.BASE(100);
    vat.IVA_TOTAL(21);
    data::JSERVER& dueDates = *f.registry.N(data::kVencimientos);
    EXPECT_TRUE(dueDates.APPEND());
    // Due date 40 belongs to the invoice through TIPO "E" and TPNUMERO 1, and the payment below
    // refers to it through VTO 40.
    dueDates.FIELDPUT("NUMERO", Value(40.0));
    dueDates.FIELDPUT("TIPO", Value("E"));
    dueDates.FIELDPUT("TPNUMERO", Value(1.0));
    dueDates.FIELDPUT("FECHA", Value(ymd(2024, 6, 2)));
    dueDates.FIELDPUT("IMPORTE", Value(121.0));
    data::JSERVER& banks = *f.registry.N(data::kBancos);
    EXPECT_TRUE(banks.APPEND());
    banks.FIELDPUT("NUMERO", Value(1.0));
    banks.FIELDPUT("NOMBRE", Value("BANCO UNO"));
    data::JSERVER& movements = *f.registry.N(data::kMovBancos);
    EXPECT_TRUE(movements.APPEND());
    // The payment gets no date of its own: PAGO_FECHA is expected to be the 5 June of this
    // movement, which shares NUMERO 3 and BANCO 1 with it. BANCO 1 also leads to the name BANCO
    // UNO.
    movements.FIELDPUT("NUMERO", Value(3.0));
    movements.FIELDPUT("BANCO", Value(1.0));
    movements.FIELDPUT("FECHA", Value(ymd(2024, 6, 5)));
    data::JSERVER& payments = *f.registry.N(data::kPagos);
    EXPECT_TRUE(payments.APPEND());
    payments.FIELDPUT("NUMERO", Value(3.0));
    payments.FIELDPUT("BANCO", Value(1.0));
    payments.FIELDPUT("VTO", Value(40.0));
    payments.FIELDPUT("IMPORTE", Value(121.0));
    f.addRow('E', 1, "4300005", 121, ymd(2024, 5, 2));
    f.addRow('E', 1, "7000000", -100, ymd(2024, 5, 2));
    // A zero amount on an account that already has 121: it must not produce a second
    // CUENTA_4300005 line.
    f.addRow('E', 1, "4300005", 0, ymd(2024, 5, 2));
    f.addRow('E', 1, "4770000", -21, ymd(2024, 5, 2));
    // A row without an account still has its line.
    f.addRow('E', 1, "", 5, ymd(2024, 5, 2));
    data::JSERVER& notes = *f.registry.N(data::kAlbaranesEmitidos);
    EXPECT_TRUE(notes.APPEND());
    notes.FIELDPUT("NUMERO", Value(8.0));
    // The delivery note hangs from the invoice by FACTURA, and its line from the note by ALBARAN 8
    // with TALBARAN "E".
    notes.FIELDPUT("FACTURA", Value(1.0));
    notes.FIELDPUT("FECHA", Value(ymd(2024, 4, 30)));
    notes.FIELDPUT("IMPORTE", Value(100.0));
    notes.FIELDPUT("APUNTES", Value(1.0));
    data::JSERVER& lines = *f.registry.N(data::kApuntesAlbaranes);
    EXPECT_TRUE(lines.APPEND());
    lines.FIELDPUT("ALBARAN", Value(8.0));
    lines.FIELDPUT("TALBARAN", Value("E"));
    lines.FIELDPUT("CANTIDAD", Value(2.0));
    lines.FIELDPUT("IMPORTE", Value(100.0));
    // Discounts apply one after the other: 100 becomes 90, then 81, so APUNTE_DCTOS is 19 and not
    // 20.
    lines.FIELDPUT("DCTO1", Value(10.0));
    lines.FIELDPUT("DCTO2", Value(10.0));
    f.registry.N<data::FEMITIDAS>(data::kEmitidas)->GOTO(1);

    const std::vector<std::string> text = write();
    // Comparing the whole list fixes the order of the sections and that none is missing or
    // repeated.
    EXPECT_EQ(sections(text),
              (std::vector<std::string>{"[EMPRESA]", "[CLIENTE]", "[EMITIDA]", "[IVA]", "[VTO]",
                                        "[PAGO]", "[CUENTAS]", "[ALBARAN]", "[APUNTE]"}));
    for (const char* line :
         {"EMP_NOMBRE=MI EMPRESA", "EMP_IDIOMA=es", "CL_F_MANDATO=31/01/2024",
          "CL_EMAIL=uno@example.com", "CL_TELEFONO=600111222", "NUMFACTURA=F-1", "FECHA=02/05/2024",
          "IVA_BASE=100", "VTO_FECHA=02/06/2024", "PAGO_FECHA=05/06/2024", "PAGO_BANCO=BANCO UNO",
          "CUENTA_4300005=121", "CUENTA_7000000=-100", "CUENTA_=5", "ALBARAN_IMPORTE=100",
          "APUNTE_DCTOS=19"}) {
        EXPECT_TRUE(has(text, line)) << line;
    }
    EXPECT_EQ(
        std::count_if(text.begin(), text.end(),
                      [](const std::string& l) { return l.rfind("CUENTA_4300005=", 0) == 0; }),
        1)
        << "the zero row gives no line";
    // rfind with position 0 tests the start of the line, so whatever follows the name is left
    // unchecked. The doubled backslashes stand for the two visible characters \r and \n in the
    // file.
    EXPECT_TRUE(std::any_of(text.begin(), text.end(), [](const std::string& l) {
        return l.rfind("CL_NOMBRE=CLIENTE\\r\\nCL_NIF=FALSO", 0) == 0;
    }));
    // Customer 5 was given no NIF, so a line starting like this could come only from the line
    // break in the name.
    EXPECT_FALSE(std::any_of(text.begin(), text.end(), [](const std::string& l) {
        return l.rfind("CL_NIF=FALSO", 0) == 0;
    })) << "no key smuggled in by the name";
    EXPECT_FALSE(std::any_of(text.begin(), text.end(), [](const std::string& l) {
        return l.rfind("CL_CONTACTOS", 0) == 0 || l.rfind("CL_NOTAS", 0) == 0;
    })) << "memo fields give no line";
}

TEST_F(InvoiceScriptData, SelfInvoiceAndOccasionalCustomer) {
    // A negative customer number means a self-invoice: -7 stands for supplier 7, whose name and
    // NIF fill the customer section.
    add(2, -7);
    settings::programSettings().SIGLO = false;
    std::vector<std::string> text = write();
    // Invoice 2 has no VAT, due dates, payments or delivery notes, and those sections vanish with
    // their headings; [CUENTAS] keeps its heading even when empty.
    EXPECT_EQ(sections(text),
              (std::vector<std::string>{"[EMPRESA]", "[CLIENTE]", "[EMITIDA]", "[CUENTAS]"}));
    const auto customer = std::find(text.begin(), text.end(), "[CLIENTE]");
    // ASSERT stops here if the heading is missing, as the lines after it are read through this
    // iterator.
    ASSERT_NE(customer, text.end());
    EXPECT_EQ(*(customer + 1), "CL_NOMBRE=Autofactura : PROVEEDOR SIETE");
    EXPECT_EQ(std::string(runtime::rtrim(*(customer + 2))), "CL_NIF=B12345678");
    // The next heading follows at once, so the section holds the name and the NIF and nothing
    // else.
    EXPECT_EQ(*(customer + 3), "[EMITIDA]");
    EXPECT_TRUE(has(text, "FECHA=02/05/24")) << "two-digit years without SIGLO";
    EXPECT_EQ(text.back(), "[CUENTAS]") << "no entry, no account lines";

    // Customer 0 is an occasional one: the name comes from the account, 4300009, with "* " before
    // it, and there is no NIF line.
    add(3, 0);
    text = write();
    const auto occasional = std::find(text.begin(), text.end(), "[CLIENTE]");
    EXPECT_EQ(*(occasional + 1), "CL_NOMBRE=* CLIENTES VARIOS");
    EXPECT_EQ(*(occasional + 2), "[EMITIDA]");
}

// The text is a new "T_" file straight in the temporary folder, left there
// for the script.
TEST_F(InvoiceScriptData, TheTextIsANewFileOfTheTemporaryFolderLeftThere) {
    add(1, 5);
    std::string first, second;
    {
        // Both writers are alive together, so their names must differ even while neither file is
        // finished. GRABAR is not called: the file is there without it.
        INFOEMITIDA a("a.py"), b("b.py");
        first = a.fileName();
        second = b.fileName();
    }
    const std::filesystem::path file = platform::nativePath(first);
    // Compares the folders themselves rather than their spelling, so another way of writing the
    // same path passes.
    EXPECT_TRUE(std::filesystem::equivalent(file.parent_path(), test::useScratchTmp())) << first;
    EXPECT_EQ(file.filename().string().rfind("T_", 0), 0u) << first;
    EXPECT_EQ(file.extension(), ".TXT");
    EXPECT_NE(first, second);
    EXPECT_TRUE(std::filesystem::exists(file));
}

// The editor offers the scripts with a name before ".py", in name order.
TEST_F(InvoiceScriptData, ScriptsOfTheEditor) {
    const std::string savedBin = core::CARPETABIN;
    const std::filesystem::path folder = f.root.path() / "bin" / "exten" / "internas" / "Emitidas";
    std::filesystem::create_directories(folder);
    // Created out of name order, so the result shows the sorting. ".py" has no name before its
    // extension and "notas.txt" has another extension; both must be left out.
    for (const char* name : {"zeta.py", ".py", "alfa.py", "notas.txt"})
        std::ofstream(folder / name);
    core::CARPETABIN = (f.root.path() / "bin").string() + "/";
    const std::vector<std::string> scripts = issuedInvoiceScripts();
    // Put back before the checks, because a failing ASSERT returns at once and would leave the
    // global changed for later tests.
    core::CARPETABIN = savedBin;
    ASSERT_EQ(scripts.size(), 2u);
    EXPECT_NE(scripts[0].find("alfa.py"), std::string::npos);
    EXPECT_NE(scripts[1].find("zeta.py"), std::string::npos);
}

// The backslash is doubled as well, so a backslash followed by n in the data stays distinct from
// an escaped line feed. CR and LF are escaped separately, which also covers a lone LF.
TEST(ScriptValues, LineBreaksAndBackslashesAreEscaped) {
    EXPECT_EQ(scriptValue("a\\b\r\nc\nd"), "a\\\\b\\r\\nc\\nd");
    EXPECT_EQ(scriptValue("plain"), "plain");
}

}  // namespace
}  // namespace vyr::invoicing
