#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "commerce_company.h"
#include "invoicing/received_invoice_entry.h"

namespace vyr::test {

// The shop of the items tests with the VAT and operation types documents
// need: output VAT 1 "GENERAL" 21 % (the default), 2 "REDUCIDO" 10 %, 3
// "RECARGO" 21 % + 5.2 % surcharge; input VAT 1 21 %; issued operation 1
// "VENTAS" on 70000 (the default) and 2 "SERVICIOS" on 70500; received
// operation 1 "COMPRAS" on 60000.
class DocumentCompany : public CommerceCompany {
public:
    DocumentCompany();

    void addVatType(const std::string& kind, int number, const std::string& text, double rate,
                    double surcharge = 0, bool byDefault = false,
                    const std::string& abbreviation = "");
    void addOperationType(const std::string& kind, int number, const std::string& text,
                          const std::string& account, bool byDefault = false);

    // One stored line of a document, every field the totals read.
    struct Line {
        std::string type = "0";
        double amount = 0;
        double vat = 1;
        double operation = 1;
        double item = 0;
        double quantity = 1;
        double price = 0;
        double discount = 0;
        std::string split = " ";
        std::string group;
        std::string account;
        std::string text;
        double vatPrice = 0;
    };
    // An item line of `amount` at VAT type 1 and operation 1 with split key
    // `key`.
    static Line itemLine(double amount, const std::string& key = " ");
    // Customer 7's issued notes: 1 whole (100, 10/03/2025) and 2 split "1"
    // (50), "2" (20) with an unsplit line of 10 (05/03/2025), its state set.
    void addSplitNotes();
    // Appends the header of delivery note `number` of `kind` ("E" or "R") of
    // `party`.
    void addNote(const std::string& kind, double number, double party,
                 runtime::Date date = runtime::Date::fromText("15/03/2025"));
    // Appends the header of quote ("P"), customer order ("F") or supplier
    // order ("C") `number` with its series and counter.
    void addOrder(const std::string& kind, double number, double party, const std::string& series,
                  double counter);
    // The note's FACTURA and ESTADOREP.
    std::pair<double, std::string> noteState(const std::string& kind, double number);
    // Customer `number` named `name` on account `account` (added to the
    // chart), on output VAT type 1.
    void addCustomer(double number, const std::string& name, const std::string& account);
    // Issued invoice `number` of customer `customer` on `account`, dated and
    // registered on `date`, of `total`; its record number.
    std::uint32_t addIssuedInvoice(double number, double customer, const std::string& account,
                                   runtime::Date date, double total);
    // A new received invoice of supplier 5 on account 4000005, of operation 1
    // "COMPRAS" and input VAT 1 at 21 %, registered and dated by the supplier
    // as given.
    static invoicing::NewReceivedInvoice receivedInvoice(runtime::Date registered,
                                                         runtime::Date supplierDate);
    // Appends `line` to document `number` of `kind` in its lines table.
    void addDocumentLine(const std::string& kind, double number, const Line& line,
                         runtime::Date date = runtime::Date::fromText("15/03/2025"));
};

}  // namespace vyr::test
