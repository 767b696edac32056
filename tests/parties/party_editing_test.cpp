/*
 * Exercises what happens to a party between the editor's form and the tables, in a company with
 * seven-digit accounts. The checks made before saving come first: tax id, postal code reply,
 * required fields and duplicates. Then GRABAPARTE saves a PartyForm, where record 0 appends a
 * party and another number rewrites that record. Saving reaches beyond the party table, so the
 * tests also read the chart, the invoices and the analytic hook. The kind "C" or "P" selects
 * customers or suppliers throughout.
 */
#include "parties/party_editing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting/account_code.h"
#include "accounting/journal_print_services.h"
#include "accounting_company.h"
#include "data/fcuentas.h"
#include "data/ffacturas.h"
#include "data/fterceros.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "parties/party_tables.h"
#include "runtime/text.h"

namespace vyr::parties {
namespace {

using What = test::ScriptedUserInterface::What;

// Character fields come back padded with blanks to their width, so they are trimmed before being
// compared with literals.
std::string trimmed(std::string_view s) { return std::string(runtime::alltrim(s)); }

class PartyEditing : public ::testing::Test {
protected:
    data::FCLIENTES& customers() { return *company.registry.N<data::FCLIENTES>(data::kClientes); }
    data::FPROVEEDORES& suppliers() {
        return *company.registry.N<data::FPROVEEDORES>(data::kProveedores);
    }

    // The setters rely on appendParty leaving the new record current. The record number is
    // returned so that a test can exclude or revisit this party.
    std::uint32_t addCustomer(const std::string& account, const std::string& name,
                              const std::string& nif) {
        data::FCLIENTES& t = customers();
        appendParty(t, account);
        t.NOMBRE(name);
        t.NIF(nif);
        return t.RECNO();
    }

    // The chart's title of `code`, "" when the chart lacks it.
    static std::string title(const std::string& code) {
        // With an element number LEECUENTA gives that single value; called with the code alone, as
        // in the new customer test, it gives the whole account as an array.
        return trimmed(accounting::LEECUENTA(code, 3).asString());
    }

    test::AccountingCompany company{7};
};

// Blanks, points, dashes and slashes are dropped and letters raised, so " 12.345.678-z " becomes
// 12345678Z. Text made of punctuation only ends up empty, the same as no tax id.
TEST_F(PartyEditing, TaxIdsAreComparedWithoutPunctuation) {
    const struct {
        const char* typed;
        const char* normalised;
    } cases[] = {
        {" 12.345.678-z ", "12345678Z"}, {"b-1234567/8", "B12345678"}, {"", ""}, {" .-", ""}};
    for (const auto& c : cases) EXPECT_EQ(NIFNORMALIZADO(c.typed), c.normalised) << c.typed;
}

// The reply has to split at \xB7 into exactly two parts, and the closing line break is not part of
// the province. No separator, two separators or an empty reply give no place.
TEST(PostalCodeReply, OnlyTownAndProvince) {
    const auto place = postalCodeReply("ALCALA DE HENARES\xB7MADRID\r\n");
    ASSERT_TRUE(place);
    EXPECT_EQ(place->first, "ALCALA DE HENARES");
    EXPECT_EQ(place->second, "MADRID");
    // The literal is split because B and C are hexadecimal digits: written in one piece, they
    // would be read as part of the \xB7 escape.
    for (const char* reply : {"MADRID",
                              "A\xB7"
                              "B\xB7"
                              "C",
                              ""})
        EXPECT_FALSE(postalCodeReply(reply)) << reply;
}

// Each row overwrites four fields of a form that would pass, so it has at most one fault and the
// reported field is unambiguous. Main and advance accounts need the full seven digits: 430001 and
// 43801 are refused for having fewer.
TEST_F(PartyEditing, FieldChecksInOrder) {
    // A supplier's withholding account must exist in the chart, not just have the right length:
    // 4759999 has seven digits and is refused, while this one passes.
    company.addAccount("4751000", "HACIENDA RETENCIONES");
    PartyForm good;
    good.NOMBRE = "ACME";
    good.CUENTA = "4300001";
    const struct {
        const char* kind;
        const char* name;
        const char* account;
        const char* advance;
        const char* withholding;
        const char* field;  // "" when the form passes
        const char* message;
    } cases[] = {
        {"C", "", "4300001", "", "", "NOMBRE", "Falta el nombre"},
        {"C", "ACME", "430001", "", "", "CUENTA", "La cuenta es incorrecta"},
        {"C", "ACME", "  ", "", "", "CUENTA", "La cuenta es incorrecta"},
        {"C", "ACME", "4300001", "43801", "", "ANTICIPO", "La cuenta de anticipo es incorrecta"},
        {"C", "ACME", "4300001", "4380001", "", "", ""},
        {"C", "ACME", "4300001", "", "4759999", "", ""},  // customers have no withholding account
        {"P", "ACME", "4000001", "", "4759999", "CTAIRPF", "La cuenta IRPF es incorrecta"},
        {"P", "ACME", "4000001", "", "475", "CTAIRPF", "La cuenta IRPF es incorrecta"},
        {"P", "ACME", "4000001", "", "4751000", "", ""},
    };
    for (const auto& c : cases) {
        PartyForm form = good;
        form.NOMBRE = c.name;
        form.CUENTA = c.account;
        form.ANTICIPO = c.advance;
        form.CTAIRPF = c.withholding;
        const auto failure = partyFieldErrors(c.kind, form);
        if (std::string(c.field).empty()) {
            EXPECT_FALSE(failure) << c.kind << c.account << c.advance << c.withholding;
            // A passing row has no failure to read, so it must leave the loop before the
            // dereferences below.
            continue;
        }
        ASSERT_TRUE(failure) << c.field;
        EXPECT_EQ(failure->field, c.field);
        EXPECT_EQ(failure->message, c.message);
    }
}

// The last argument is the record to leave out. Zero leaves out none, as for a party not saved
// yet; a party's own record number keeps it from being reported as its own duplicate.
TEST_F(PartyEditing, DuplicateTaxIdSkipsThePartyItselfAndKeepsThePosition) {
    addCustomer("4300001", "UNO", "12.345.678-Z");
    const std::uint32_t second = addCustomer("4300002", "DOS", "12345678Z");
    addCustomer("4300003", "TRES", "B12345678");
    customers().GOTO(2);

    EXPECT_EQ(duplicateTaxIdName("C", "12345678Z", 0), "DOS")
        << "the stored NIF keeps its punctuation: only the second row is the same";
    EXPECT_FALSE(duplicateTaxIdName("C", "12345678Z", second));
    EXPECT_FALSE(duplicateTaxIdName("P", "12345678Z", 0)) << "suppliers are another table";
    EXPECT_EQ(customers().RECNO(), 2u);
    // The kind supplies the noun in the question, here "proveedor" for "P", and the name found is
    // put on its own line.
    EXPECT_EQ(duplicateTaxIdQuestion("P", "DOS"),
              "Este NIF est\xE1 duplicado con el del proveedor :\r\nDOS\r\n\xBF Es correcto ?");
}

// The owner of a tax id must be found even when the list's filter hides it, and the list must not
// notice the search: order, filter and current record are compared with what was set before.
TEST_F(PartyEditing, OccasionalTaxIdCountsRecordsTheFilterHides) {
    addCustomer("4300001", "VISIBLE", "11111111H");
    addCustomer("4300002", "OCULTO", "22222222J");
    data::FCLIENTES& t = customers();
    // The qualified name calls DBSERVER's SETORDER directly, even if the derived table has its
    // own.
    t.dbf::DBSERVER::SETORDER(data::orders::terceros::kNombre);
    // NOMBRE is padded, so the predicate trims it before comparing. The text given after the
    // predicate is what FILTER() returns, which is how the test later sees that the filter is
    // still set.
    t.SETFILTER(
        [](dbf::DBSERVER& table) {
            return runtime::rtrim(table.FIELDGET("NOMBRE").asString()) == "VISIBLE";
        },
        "VISIBLE");
    t.GOTOP();
    ASSERT_EQ(t.RECNO(), 1u);

    EXPECT_EQ(occasionalTaxIdOwner(t, " 22222222J "), "OCULTO");
    EXPECT_FALSE(occasionalTaxIdOwner(t, "33333333P"));
    EXPECT_EQ(t.INDEXORD(), data::orders::terceros::kNombre);
    EXPECT_EQ(t.FILTER(), "VISIBLE");
    EXPECT_EQ(t.RECNO(), 1u);
}

TEST_F(PartyEditing, NewCustomerWritesItsAccountsAndAdvanceAccount) {
    // The account exists under another title before the save, so the test can tell renaming from
    // creating.
    company.addAccount("4300001", "OTRO NOMBRE");
    PartyForm form;
    form.NOMBRE = "Talleres P\xE9rez";
    form.NIF = "12.345.678-Z";
    form.AP_CORREOS = "12345";
    form.ANTICIPO = "4380001";
    form.OPERACION = 2;
    form.IVA = 3;
    form.DECLTERC = "B";
    form.CONTACTOS = "T912345678\r\nI4370001\xB7Portes\r\n";
    form.PENTIDAD = 4;
    form.PDIRECTO = true;
    form.PTIPO = 7;
    form.BANCO_DIG = "ES9121000418450200051332";

    // The account travels as the last argument; form.CUENTA is left empty here and has no effect
    // on the account that is stored.
    const PartySaved saved = GRABAPARTE("C", 0, form, "4300001");
    ASSERT_GT(saved.record, 0u);
    EXPECT_EQ(saved.number, 1);
    data::FCLIENTES& t = customers();
    // The reads below need the saved record to be current. That includes LEEPARTE, which is given
    // only the kind and no record.
    t.GOTO(saved.record);
    EXPECT_EQ(t.CUENTA(), "4300001");
    EXPECT_EQ(trimmed(t.NIF()), "12.345.678-Z") << "stored as typed";
    EXPECT_EQ(trimmed(t.AP_CORREOS()), "12345");
    EXPECT_EQ(t.ANTICIPO(), "4380001");
    EXPECT_EQ(t.OPERACION(), 2);
    EXPECT_EQ(t.IVA(), 3);
    EXPECT_EQ(trimmed(t.DECLTERC()), "B");
    EXPECT_EQ(t.CONTACTOS(), form.CONTACTOS);
    EXPECT_EQ(trimmed(t.BANCO_DIG()), "ES9121000418450200051332");

    // The chart's title is upper-cased by the Windows-1252 code page, so \xE9 turns into \xC9. The
    // party record keeps the name as typed.
    EXPECT_EQ(title("4300001"), "TALLERES P\xC9REZ") << "an existing account takes the name";
    EXPECT_EQ(title("4380001"), "ANTICIPO TALLERES P\xC9REZ");
    const runtime::Array account = accounting::LEECUENTA("4300001");
    // PENTIDAD, PDIRECTO and PTIPO are kept with the account in the chart, as its elements 5, 6
    // and 7, so the save has to write both tables.
    EXPECT_EQ(account[5].asNumber(), 4);
    EXPECT_TRUE(account[6].asLogical());
    EXPECT_EQ(account[7].asNumber(), 7);

    // Read back as the editor loads it.
    const PartyForm loaded = LEEPARTE("C");
    EXPECT_EQ(loaded.NOMBRE, "Talleres P\xE9rez");
    EXPECT_EQ(loaded.CUENTA, "4300001");
    EXPECT_EQ(loaded.PTIPO, 7);
    EXPECT_EQ(loaded.CONTACTOS, form.CONTACTOS);
}

// A supplier's post office box holds four characters, so "12345" is stored as "1234", where a
// customer keeps all five. A ticked CCAJA is stored as "S", and an advance account left empty
// stays empty.
TEST_F(PartyEditing, SupplierPostOfficeBoxIsCutAndAMissingAccountIsCreated) {
    PartyForm form;
    form.NOMBRE = "suministros";
    form.AP_CORREOS = "12345";
    form.CTAIRPF = "4751000";
    form.CCAJA = true;
    const PartySaved saved = GRABAPARTE("P", 0, form, "4000007");
    data::FPROVEEDORES& t = suppliers();
    t.GOTO(saved.record);
    EXPECT_EQ(trimmed(t.AP_CORREOS()), "1234");
    EXPECT_EQ(trimmed(t.CCAJA()), "S");
    EXPECT_EQ(t.CTAIRPF(), "4751000");
    EXPECT_EQ(title("4000007"), "SUMINISTROS");
    EXPECT_EQ(trimmed(t.ANTICIPO()), "");
}

// An empty ANTICIPO means no change, not removal. A short one is padded to seven digits on saving,
// 438 becoming 4380000, although partyFieldErrors turns down accounts that are too short. The
// former advance account keeps its title.
TEST_F(PartyEditing, AnEmptiedAdvanceFieldLeavesTheStoredAccount) {
    PartyForm form;
    form.NOMBRE = "UNO";
    form.ANTICIPO = "4380001";
    const PartySaved first = GRABAPARTE("C", 0, form, "4300001");
    form.ANTICIPO.clear();
    GRABAPARTE("C", first.record, form, "4300001");
    customers().GOTO(first.record);
    EXPECT_EQ(trimmed(customers().ANTICIPO()), "4380001");
    form.ANTICIPO = "438";
    GRABAPARTE("C", first.record, form, "4300001");
    customers().GOTO(first.record);
    EXPECT_EQ(trimmed(customers().ANTICIPO()), "4380000") << "another one is padded and taken";
    EXPECT_EQ(title("4380001"), "ANTICIPO UNO");
}

TEST_F(PartyEditing, AccountChangeMovesOnlyThePartysInvoices) {
    PartyForm form;
    form.NOMBRE = "UNO";
    const PartySaved saved = GRABAPARTE("C", 0, form, "4300001");
    auto& invoices = *company.registry.N<data::FEMITIDAS>(data::kEmitidas);
    // Invoices 1, 3 and 4 belong to party 1 and invoice 2 to party 2, so a move that went too far
    // would show in the second one.
    for (double party : {1.0, 2.0, 1.0, 1.0}) {
        ASSERT_TRUE(invoices.APPEND());
        invoices.NUMERO(invoices.RECNO());
        invoices.CLIENTE(party);
        invoices.CLCUENTA(party == 1 ? "4300001" : "4300002");
    }
    // The analytic allocations follow each moved invoice from its old account.
    std::vector<std::string> followed;
    // The hook is shared by the whole process and holds a reference to a local vector. It
    // therefore has to be cleared after the save, before that vector goes out of scope.
    accounting::journalPrintServices().ANALITICACAMBIACUENTA =
        [&followed](const std::string& kind, double number, const std::string& from,
                    const std::string& to) {
            followed.push_back(kind + std::to_string(int(number)) + " " + from + ">" + to);
        };

    // Blanks around the account do not count as a change. The question compares with the stored
    // account, so it has to be asked before GRABAPARTE overwrites it.
    EXPECT_FALSE(partyAccountChanged("C", saved.record, " 4300001 "));
    EXPECT_TRUE(partyAccountChanged("C", saved.record, "4300005"));
    GRABAPARTE("C", saved.record, form, "4300005");
    accounting::journalPrintServices() = {};
    // The walk runs from the last invoice back to the first and passes over number 2, which gives
    // 4, 3, 1.
    EXPECT_EQ(followed, (std::vector<std::string>{"E4 4300001>4300005", "E3 4300001>4300005",
                                                  "E1 4300001>4300005"}))
        << "in the order the invoices are walked";

    std::vector<std::string> accounts;
    // Order 0 is the plain record order, so the accounts line up with the order in which the
    // invoices were appended.
    for (invoices.dbf::DBSERVER::SETORDER(0), invoices.GOTOP(); !invoices.EOF_(); invoices.SKIP()) {
        accounts.push_back(invoices.CLCUENTA());
    }
    EXPECT_EQ(accounts, (std::vector<std::string>{"4300005", "4300002", "4300005", "4300005"}));
    EXPECT_EQ(title("4300001"), "UNO") << "the old account stays in the chart";
    EXPECT_EQ(title("4300005"), "UNO");
    // Two saves were made but a single wait window was opened, and it has been closed again.
    EXPECT_EQ(company.ui.texts(What::WaitOpen).size(), 1u);
    EXPECT_FALSE(company.ui.waitIsOpen());
}

}  // namespace
}  // namespace vyr::parties
