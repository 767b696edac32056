/*
 * Builds a small company for the closing tests and reads its tables back as text. The constructor
 * creates the accounts and the closing settings, the add methods write journal and due-date rows
 * directly, and the readers return rows that tests compare with literal strings.
 */
#include "closing_company.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "data/fexapuntes.h"
#include "data/fextras.h"
#include "data/fvencimientos.h"
#include "data/table_numbers.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::test {

ClosingCompany::ClosingCompany() {
    for (const auto& [code, title] :
         std::vector<std::pair<std::string, std::string>>{{"1000000", "CAPITAL"},
                                                          {"1290000", "PERDIDAS Y GANANCIAS"},
                                                          {"4000001", "PROVEEDOR UNO"},
                                                          {"4300001", "CLIENTE UNO"},
                                                          {"5720001", "BANCO"},
                                                          {"6000000", "COMPRAS"},
                                                          {"6210000", "ARRENDAMIENTOS"},
                                                          {"6290000", "OTROS SERVICIOS"},
                                                          {"6400000", "SUELDOS"},
                                                          {"7000000", "VENTAS"},
                                                          {"7590000", "OTROS INGRESOS"}})
        addAccount(code, title);
    // The result account must be one of those created above. The groups 6 and 7 match the first
    // digit of the expense and income accounts.
    auto& company = settings::companySettings();
    company.PYG = "1290000";
    company.GGASTOS = "6";
    company.GINGRESOS = "7";
}

// Writes a heading row with no account and a zero amount, then one row per line, all sharing entry
// and document: two lines give three rows. Nothing checks that the amounts add up to zero, so the
// caller must balance them.
void ClosingCompany::addEntry(runtime::Date date, double entry, double document,
                              const std::vector<std::pair<std::string, double>>& lines, char kind) {
    addRow('E', document, "", 0, date, entry, " ", kind);
    for (const auto& [account, amount] : lines)
        addRow('E', document, account, amount, date, entry, " ", kind);
}

// The due date hangs from an extra movement's line, whose number goes into TPNUMERO under type X.
// It starts wholly unpaid, with PENDIENTE equal to IMPORTE.
void ClosingCompany::addDueDate(double line, runtime::Date date, double amount,
                                const std::string& account) {
    auto& dues = *registry.N<data::FVENCIMIENTOS>(data::kVencimientos);
    ASSERT_TRUE(dues.APPEND());
    // Taken after the append, so the count includes the new row and numbering starts at 1.
    dues.NUMERO(dues.RECCOUNT());
    dues.TIPO("X");
    dues.TPNUMERO(line);
    dues.FECHA(date);
    dues.IMPORTE(amount);
    dues.PENDIENTE(amount);
    dues.CUENTA(account);
    ASSERT_TRUE(dues.COMMIT());
}

std::vector<std::string> ClosingCompany::extras() {
    return readTableRows(*registry.N<data::FEXTRAS>(data::kExtras),
                         "NUMERO,CNUMERO,TIPONUM,FECHA,TIPO,TEXTO");
}

std::vector<std::string> ClosingCompany::extraLines() {
    return readTableRows(*registry.N<data::FEXAPUNTES>(data::kExapun),
                         "NUMERO,EXTRA,CUENTA,AYUDA,DH,IMPORTE");
}

std::vector<std::string> ClosingCompany::postedRows(double numero) {
    std::vector<std::string> rows;
    for (const JournalRow& r : readJournal()) {
        // Heading rows have no account and are dropped here.
        if (r.deleted || r.tipo != "X" || r.numero != numero || r.cuenta.empty()) continue;
        char amount[32];
        // %g drops trailing zeros and keeps six significant digits: 1000.00 reads "1000" and
        // 12345.67 reads "12345.7".
        std::snprintf(amount, sizeof amount, "%g", r.importe);
        rows.push_back(r.tpasiento + "|" + r.cuenta + "|" + amount);
    }
    return rows;
}

}  // namespace vyr::test
