#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "accounting/journal_print_services.h"
#include "accounting/related_entity_services.h"
#include "data/jserver.h"
#include "printing/clcolreport.h"
#include "runtime/symbol.h"
#include "runtime/value.h"

namespace vyr::parties {
struct PartySide;
class PartyFigures;
class PartyColumnValues;
}  // namespace vyr::parties

namespace vyr::invoicing {

class CLINFOADICIONAL;

// Printable columns about the entity a list row relates to: its customer,
// supplier, issued or received invoice. Each provider appends its column
// set to a list's columns, every key prefixed with its own ("ZC_", "ZP_",
// "ZE_", "ZR_"), and answers the value of such a key for the record its
// table stands on. Keys are stored in users' saved report formats, so a
// prefix and field name never change.
//
// Providers work on the registry's shared tables: positioning one moves
// that table for every other user of it, and nothing restores it.
class RelatedEntityProvider {
public:
    virtual ~RelatedEntityProvider();

    const std::string& CPREVCLAVE() const { return prefix_; }

    // Appends the provider's columns: none a table field, none printed by
    // default, each description after the bracketed title ("[CLIENTE]
    // NOMBRE") and each key after the prefix; headers are left as they are.
    void FR_(std::vector<printing::CLCOLREPORT>& columns);
    // Whether the key carries this provider's prefix (exact comparison).
    bool SICLAVE(runtime::Symbol key) const;
    // The value of a claimed key for the record the table stands on.
    virtual runtime::Value IMPFUNCION(runtime::Symbol key) = 0;

protected:
    RelatedEntityProvider(std::string prefix, std::string_view title, int table);

    // The provider's own columns, unprefixed, in their fixed order.
    virtual void ownColumns(std::vector<printing::CLCOLREPORT>& columns) = 0;
    // The field name of a key: what follows the prefix.
    std::string field(runtime::Symbol key) const;
    data::JSERVER& table() { return *table_; }

private:
    std::string prefix_;
    std::string title_;
    data::JSERVER* table_;
};

// The account-code column widths of the company's account-digit count d:
// {d but never below 7, 12.3 plus 1.75 per digit above 7 rounded to one
// decimal}.
void setAccountColumnWidths(printing::CLCOLREPORT& column);

// ZI_CLIENTE and ZI_PROVEEDOR: name, address, contacts, account, default
// VAT and operation types, collection or payment terms, bank data
// (customers only), registration and leaving dates and the user-defined
// contact kinds of the party on which table 2 or 13 stands.
class PartyColumnProvider : public RelatedEntityProvider {
public:
    ~PartyColumnProvider() override;

    runtime::Value IMPFUNCION(runtime::Symbol key) override;

    // Onto the party of extra-movement line `number`: true only when the
    // line and a party of its account were both found. The line table's
    // position is restored; the party table is left where the seek left it.
    bool PONTEEXTRA(double number);
    // Onto the party of an account (padded to the account-digit count).
    bool PONTECUENTA(std::string_view account);
    // One {description, key name} pair per column of the set, prefixed.
    void FM_VARS(runtime::Array& variables);

protected:
    explicit PartyColumnProvider(const parties::PartySide& side);
    void ownColumns(std::vector<printing::CLCOLREPORT>& columns) override;
    // Onto the party of invoice `number` of `invoices` (field `partyField`),
    // whose position is restored; a missing invoice leaves the party table
    // where it stood.
    void onPartyOfInvoice(int invoices, const char* partyField, double number);

private:
    const parties::PartySide& side_;
    std::unique_ptr<parties::PartyFigures> figures_;
    std::unique_ptr<parties::PartyColumnValues> values_;
};

class ZI_CLIENTE : public PartyColumnProvider {
public:
    ZI_CLIENTE();
    void PONTEEMITIDA(double number);
};

class ZI_PROVEEDOR : public PartyColumnProvider {
public:
    ZI_PROVEEDOR();
    void PONTERECIBIDA(double number);
    bool PONTE(double number);
};

// ZI_EMITIDA and ZI_RECIBIDA: dates, number text, totals, accounts,
// operation type, notes, references, record mark, activity amounts and
// additional information of the invoice on which table 4 or 14 stands.
class InvoiceColumnProvider : public RelatedEntityProvider {
public:
    ~InvoiceColumnProvider() override;

    runtime::Value IMPFUNCION(runtime::Symbol key) override;
    // Onto invoice `number` (order 1); at the table's end when missing.
    void PONTE(double number);

protected:
    InvoiceColumnProvider(bool issued);
    void ownColumns(std::vector<printing::CLCOLREPORT>& columns) override;

private:
    bool issued_;
    std::unique_ptr<CLINFOADICIONAL> information_;
    accounting::ActivityCells activities_;
};

class ZI_EMITIDA : public InvoiceColumnProvider {
public:
    ZI_EMITIDA() : InvoiceColumnProvider(true) {}
};

class ZI_RECIBIDA : public InvoiceColumnProvider {
public:
    ZI_RECIBIDA() : InvoiceColumnProvider(false) {}
};

// The amount allocated to activity `key` ("ACT_" and its number) in the
// analytic allocations of document kind + number, read through the
// caller's `cells`; 0 without analytic accounting. The allocations table
// keeps its position.
double activityAmount(accounting::ActivityCells& cells, std::string_view kind, double number,
                      std::string_view key);
// The activity columns of analytic accounting (none while it is off), as
// totalled number columns keyed "ACT_" and the activity's number.
void activityColumns(std::vector<printing::CLCOLREPORT>& columns);

// ZI_: the coordinator a list of due dates, payments or journal rows
// creates when it prints. It appends the enabled providers' columns
// (customer, issued invoice, supplier, received invoice, in that order)
// and answers a key for the document (kind, number) of a row.
class ZI_ : public accounting::RelatedEntityColumns {
public:
    explicit ZI_(std::vector<printing::CLCOLREPORT>& columns, bool customer = true,
                 bool issued = true, bool supplier = true, bool received = true);
    ~ZI_() override;

    // True when an enabled provider claims the key; its value for the
    // document is then computed and kept for VALOR (nil when the kind does
    // not fit the provider: customers and issued invoices go with "E",
    // suppliers and received invoices with "R", parties also with extra
    // movements "X"). A key no provider claims leaves the kept value.
    bool SICLAVE(runtime::Symbol key, std::string_view kind, double number) override;
    const runtime::Value& VALOR() const override { return value_; }

private:
    std::unique_ptr<ZI_CLIENTE> customer_;
    std::unique_ptr<ZI_EMITIDA> issued_;
    std::unique_ptr<ZI_PROVEEDOR> supplier_;
    std::unique_ptr<ZI_RECIBIDA> received_;
    runtime::Value value_;
};

// Installs the coordinator as the related-entity columns of the lists
// below the invoices (accounting::ZI_). Call once at start-up.
void installRelatedEntityColumns();

}  // namespace vyr::invoicing
