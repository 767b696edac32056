#pragma once

#include <string>
#include <utility>
#include <vector>

#include "journal_fixture.h"
#include "runtime/date.h"

namespace vyr::test {

// The accounting test company with a small chart for the closing: a bank,
// a customer, a supplier, capital, the profit-and-loss account, two expense
// and two income accounts; entries are added whole, each as a heading row
// and its lines.
class ClosingCompany : public JournalFixture {
public:
    ClosingCompany();

    // One journal entry of an issued invoice numbered `document`, entry
    // number `entry`, of entry kind `kind`, with {account, signed amount}
    // lines.
    void addEntry(runtime::Date date, double entry, double document,
                  const std::vector<std::pair<std::string, double>>& lines, char kind = 'M');

    // A pending due date of extra-movement line `line` on `account`, unpaid.
    void addDueDate(double line, runtime::Date date, double amount, const std::string& account);

    // The extra movements and their lines as an independent reader sees
    // them: "NUMERO|CNUMERO|TIPONUM|FECHA|TIPO|TEXTO" and
    // "NUMERO|EXTRA|CUENTA|AYUDA|DH|IMPORTE".
    std::vector<std::string> extras();
    std::vector<std::string> extraLines();
    // The journal rows of extra movement `numero`: "TPASIENTO|CUENTA|IMPORTE",
    // deleted rows left out.
    std::vector<std::string> postedRows(double numero);
};

}  // namespace vyr::test
