/*
 * Checks the services that work on entries already stored in the journal: deleting one, adding up
 * its amounts, changing its origin key and describing the document it came from. Tests append rows
 * straight to the registry's tables, call the service with the document's kind and number, and
 * then read the tables or the returned lines. INFORMACIONDIARIO takes no key and describes the row
 * the shared journal table stands on, so the journal must be moved there first.
 */
#include "accounting/entry_services.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting/due_date_services.h"
#include "data/fbancos.h"
#include "data/fdiario.h"
#include "data/fdiariotxt.h"
#include "data/ffacturas.h"
#include "data/fterceros.h"
#include "data/ftesoreria.h"
#include "data/table_numbers.h"
#include "journal_fixture.h"
#include "runtime/text.h"

namespace vyr::accounting {
namespace {

using test::ymd;

class EntryServices : public ::testing::Test {
protected:
    // Fetches the registry's own journal table, the one the services use, so a GOTO made through
    // it decides which row INFORMACIONDIARIO describes.
    data::FDIARIO& journal() { return *company.registry.N<data::FDIARIO>(data::kDiario); }
    data::FDIARIOTXT& texts() { return *company.registry.N<data::FDIARIOTXT>(data::kDiarioTxt); }

    // Date, entry type "M" and entry number are the same for every row, so tests differ only in
    // key, account and amount. The record number is returned for callers that must GOTO the row
    // later.
    std::uint32_t row(const std::string& kind, double number, const std::string& multi,
                      const std::string& account, double amount) {
        data::FDIARIO& j = journal();
        EXPECT_TRUE(j.APPEND());
        j.FECHA(ymd(2024, 5, 2));
        j.TIPO(kind);
        j.NUMERO(number);
        j.MULTI(multi);
        j.CUENTA(account);
        j.IMPORTE(amount);
        j.TPASIENTO("M");
        j.ASIENTO(3);
        return j.RECNO();
    }
    void text(const std::string& kind, double number, const std::string& multi,
              const std::string& account) {
        data::FDIARIOTXT& t = texts();
        EXPECT_TRUE(t.APPEND());
        t.FIELDPUT("TIPO", runtime::Value(kind));
        t.FIELDPUT("NUMERO", runtime::Value(number));
        t.FIELDPUT("MULTI", runtime::Value(multi));
        t.FIELDPUT("CUENTA", runtime::Value(account));
        t.FIELDPUT("TEXTO", runtime::Value("Texto " + multi));
    }
    // Live journal rows and texts of kind + number + multi, as an independent
    // reader sees them (texts counted in the registry's table).
    int rows(const std::string& kind, double number, const std::string& multi) {
        int n = 0;
        for (const test::JournalRow& r : company.readJournal()) {
            // The reader gives a blank suffix as an empty string while the tests pass " ", so it
            // is turned back into a blank before comparing.
            if (!r.deleted && r.tipo == kind && r.numero == number &&
                (r.multi.empty() ? " " : r.multi) == multi)
                ++n;
        }
        return n;
    }
    int textRows(const std::string& kind, double number, const std::string& multi) {
        int n = 0;
        data::FDIARIOTXT& t = texts();
        // Order 0 is plain record order, so the walk does not depend on the index a service left
        // selected. It leaves the shared texts table at its end.
        t.SETORDER(0);
        for (t.GOTOP(); !t.EOF_(); t.SKIP(1)) {
            if (t.TIPO() == kind && t.NUMERO() == number && t.MULTI() == multi) ++n;
        }
        return n;
    }
    // A balanced invoice entry with its separate entries "1" and "2", each
    // with a text row.
    void invoiceWithSeparateEntries() {
        // Each suffix gets a row without account plus three lines that balance, 121 - 100 - 21 =
        // 0, which gives the 4 rows per entry counted later.
        for (const char* multi : {" ", "1", "2"}) {
            row("E", 8, multi, "", 0);
            row("E", 8, multi, "4300001", 121);
            row("E", 8, multi, "7000001", -100);
            row("E", 8, multi, "4770001", -21);
            text("E", 8, multi, "");
        }
        // A row of another document, there to show that a deletion stops at the document number.
        row("E", 9, " ", "4300001", 50);
    }

    test::JournalFixture company;
};

TEST_F(EntryServices, DeletingOneEntryLeavesTheSeparateEntriesOfTheDocument) {
    invoiceWithSeparateEntries();
    // The blank suffix names the document's own entry alone; it does not act as a wildcard for "1"
    // and "2", whose rows and texts must remain.
    EXPECT_TRUE(BORRAASIENTO("E", 8, " ", false));
    EXPECT_EQ(rows("E", 8, " "), 0);
    EXPECT_EQ(rows("E", 8, "1"), 4);
    EXPECT_EQ(rows("E", 8, "2"), 4);
    EXPECT_EQ(rows("E", 9, " "), 1);
    EXPECT_EQ(textRows("E", 8, " "), 0);
    EXPECT_EQ(textRows("E", 8, "1"), 1);
    EXPECT_EQ(textRows("E", 8, "2"), 1);
}

TEST_F(EntryServices, AmountsOfAGroupOrOfOneAccount) {
    invoiceWithSeparateEntries();
    // 4300000 is the account that "43" expands to. The extra 7 also unbalances the document, so
    // summing every row gives 7 and cannot be confused with a plain 0.
    row("E", 8, "1", "4300000", 7);
    struct Case {
        const char* what;
        double amount;
        double expected;
    };
    // No suffix is passed, so all three entries count: prefix "43" gives 3 * 121 + 7 = 370 and
    // "477" gives 3 * -21 = -63. As an account, "43" is one full code and gives only 7.
    const std::vector<Case> cases{
        {"empty prefix: every row, balanced", IMPORTEGRUPOASIENTO("", "E", 8), 7},
        {"prefix 43", IMPORTEGRUPOASIENTO("43", "E", 8), 3 * 121 + 7},
        {"prefix 477", IMPORTEGRUPOASIENTO("477", "E", 8), -63},
        {"no such document", IMPORTEGRUPOASIENTO("", "E", 77), 0},
        {"short code: the account it expands to", IMPORTECTAASIENTO("43", "E", 8), 7},
        {"full code", IMPORTECTAASIENTO("4300001", "E", 8), 3 * 121},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(c.amount, c.expected) << c.what;
}

// A bank movement's key is stored left-aligned wherever it is stored (as the
// posting stores it); an extra movement's key gives its entry type.
TEST_F(EntryServices, ReKeyingSetsOriginKeyAndEntryTypeOnEveryRow) {
    // The change is requested by kind and number alone, so the rows of both suffixes have to
    // receive the new key.
    for (const char* multi : {" ", "1"}) {
        row("B", 4, multi, "", 0);
        row("B", 4, multi, "5720001", 10);
    }
    row("X", 6, " ", "", 0);
    row("X", 6, " ", "6290001", 10);
    CAMBIOCLAVECONTA("B", 4, "A07");
    CAMBIOCLAVECONTA("X", 6, "P001");
    int seen = 0;
    data::FDIARIO& j = journal();
    j.SETORDER(0);
    for (j.GOTOP(); !j.EOF_(); j.SKIP(1), ++seen) {
        if (j.TIPO() == "B") {
            // The key is padded to four characters on the right. The entry type stays "M", whereas
            // the extra movement takes "P" from the start of "P001".
            EXPECT_EQ(j.CLAVE_ORI(), "A07 ");
            EXPECT_EQ(j.TPASIENTO(), "M");
        } else {
            EXPECT_EQ(j.CLAVE_ORI(), "P001");
            EXPECT_EQ(j.TPASIENTO(), "P");
        }
    }
    // Four bank rows and two extra ones; without this count the loop would pass on an empty table.
    EXPECT_EQ(seen, 6);
    // The padding side depends on the kind: "12" becomes right-aligned for an invoice and
    // left-aligned for a bank movement.
    EXPECT_EQ(originKey("E", "12"), "  12");
    EXPECT_EQ(originKey("B", "12"), "12  ");
}

TEST_F(EntryServices, SourceDescriptionOfAReceivedInvoice) {
    auto& invoices = *company.registry.N<data::FRECIBIDAS>(data::kRecibidas);
    EXPECT_TRUE(invoices.APPEND());
    invoices.NUMERO(12);
    invoices.FECHA(ymd(2024, 5, 2));
    invoices.PRFECHA(ymd(2024, 4, 30));
    invoices.PRFACTURA("F-77  ");
    invoices.TOTAL(121);
    // Leaves the table on a different invoice from the one described, so the service has to look
    // up number 12 and then return to this record.
    EXPECT_TRUE(invoices.APPEND());  // another invoice, where the table stays
    const std::uint32_t current = invoices.RECNO();
    journal().GOTO(row("R", 12, " ", "", 0));
    const std::vector<std::string> lines = INFORMACIONDIARIO();
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "Factura recibida");
    // Only the label is compared, which keeps the test independent of how the date is written out.
    EXPECT_EQ(lines[2].substr(0, 9), "%Fecha : ");
    // The blanks stored after F-77 are trimmed. The space after \xBA also ends the hex escape,
    // which would otherwise take in any hex digits that follow.
    EXPECT_EQ(lines[4], "%N\xBA Fact. proveedor : F-77");
    EXPECT_EQ(lines[6].substr(0, 9), "%Total : ");
    EXPECT_EQ(invoices.RECNO(), current);
}

// The customer line names the invoice's customer; a self-billing invoice's
// negative CLIENTE names no customer, though a supplier has that number.
TEST_F(EntryServices, SourceDescriptionOfAnIssuedInvoiceNamesItsCustomer) {
    auto& customers = *company.registry.N<data::FCLIENTES>(data::kClientes);
    EXPECT_TRUE(customers.APPEND());
    customers.FIELDPUT("NUMERO", runtime::Value(3));
    customers.NOMBRE("ACME S.L.");
    auto& suppliers = *company.registry.N<data::FPROVEEDORES>(data::kProveedores);
    EXPECT_TRUE(suppliers.APPEND());
    suppliers.FIELDPUT("NUMERO", runtime::Value(3));
    suppliers.NOMBRE("SUMINISTROS SA");
    auto& invoices = *company.registry.N<data::FEMITIDAS>(data::kEmitidas);
    struct Case {
        double number;
        double customer;
        const char* line;
    };
    // Customer 3 and supplier 3 both exist, so dropping the sign of -3 would print one of their
    // names instead of leaving the line blank.
    const std::vector<Case> cases{{21, 3, "%Cliente : ACME S.L."}, {22, -3, "%Cliente : "}};
    // All invoices are added before any is described, so the table stands on 22 when 21 is looked
    // up.
    for (const Case& c : cases) {
        EXPECT_TRUE(invoices.APPEND());
        invoices.NUMERO(c.number);
        invoices.CLIENTE(c.customer);
        invoices.FECHA(ymd(2024, 5, 2));
        invoices.TOTAL(121);
    }
    for (const Case& c : cases) {
        journal().GOTO(row("E", c.number, " ", "", 0));
        const std::vector<std::string> lines = INFORMACIONDIARIO();
        ASSERT_EQ(lines.size(), 5u) << c.customer;
        EXPECT_EQ(lines[0], "Factura Emitida");
        EXPECT_EQ(lines[3], c.line) << c.customer;
    }
}

TEST_F(EntryServices, SourceDescriptionOfABankPaymentAndOfAnUnknownKind) {
    auto& banks = *company.registry.N<data::FBANCOS>(data::kBancos);
    EXPECT_TRUE(banks.APPEND());
    banks.FIELDPUT("NUMERO", runtime::Value(2));
    banks.FIELDPUT("NOMBRE", runtime::Value("CAJA RURAL"));
    auto& payments = *company.registry.N<data::FPAGOS>(data::kPagos);
    EXPECT_TRUE(payments.APPEND());
    payments.FIELDPUT("BANCO", runtime::Value(2));
    payments.FIELDPUT("NUMERO", runtime::Value(31));
    payments.FIELDPUT("DIRSUBCTA", runtime::Value("4300001"));
    EXPECT_TRUE(payments.APPEND());
    // No bank 5 is ever added, which sets up the check for a payment whose bank cannot be found.
    payments.FIELDPUT("BANCO", runtime::Value(5));
    payments.FIELDPUT("NUMERO", runtime::Value(32));

    // The journal row leads to the payment by its number, 31, and the payment's BANCO leads to the
    // bank's name. The sign of the amount picks the wording: 25 is a "Cobro", -25 a "Pago".
    journal().GOTO(row("B", 31, " ", "5720001", 25));
    std::vector<std::string> lines = INFORMACIONDIARIO();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "CAJA RURAL");
    EXPECT_EQ(lines[1].substr(0, 10), "%Cobro de ");

    // With the due dates installed, a date and a number add a line each.
    dueDateServices().VTOS_DESCRIPCION = [](double, const std::string&) {
        return DueDateDescription{
            "Vto. 3", "3", "Vencimiento 3 de la factura", ymd(2024, 6, 1), "4300001", "", true};
    };
    journal().GOTO(row("B", 31, " ", "5720001", -25));
    lines = INFORMACIONDIARIO();
    // The handler is shared by the whole program and is removed before the checks, because a
    // failing ASSERT_EQ leaves the test at once and would otherwise keep it installed.
    dueDateServices().VTOS_DESCRIPCION = nullptr;
    // The three basic lines grow by one for the due date and one for its number.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1], "%Pago de Vto. 3");
    EXPECT_EQ(lines[2], "Vencimiento 3 de la factura");
    EXPECT_EQ(lines[4], "N\xFAmero : 3");

    // A bank no longer listed has no name.
    journal().GOTO(row("B", 32, " ", "5720001", 25));
    EXPECT_EQ(INFORMACIONDIARIO()[0], "");

    // A kind with no known source document yields a single line, with no fields after it.
    journal().GOTO(row("Q", 1, " ", "", 0));
    EXPECT_EQ(INFORMACIONDIARIO(), std::vector<std::string>{"Registro de tipo desconocido"});
}

}  // namespace
}  // namespace vyr::accounting
