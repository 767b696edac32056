#pragma once

#include <string>

#include "accounting_company.h"
#include "data/falbaranes.h"
#include "data/fapuntes.h"
#include "data/farticulos.h"
#include "data/ffamilias.h"
#include "open_company.h"
#include "runtime/date.h"

namespace vyr::test {

// A company for the items and stock tests: the accounting fixture open as
// the company, 2 amount decimals, 4 price and 3 quantity decimals.
class CommerceCompany {
public:
    CommerceCompany();
    ~CommerceCompany();

    data::FARTICULOS& items();
    data::FAPUNTES& lines();
    data::FALBINV& inventories();
    data::FFAMILIAS& families();
    data::FFAMILIASC& familyCharacteristics();

    // Appends item `number` named `name`.
    void addItem(double number, const std::string& name, const std::string& code = {});
    // Appends an item line ("0") of document `document` of `kind`.
    void addLine(const std::string& kind, double document, runtime::Date date, double item,
                 double quantity, double price = 0, double discount = 0,
                 const std::string& warehouse = {});
    // Appends an inventory header of `kind` ("T" or "%").
    void addInventory(const std::string& kind, double number, runtime::Date date);
    // Appends family `number` under `parent`.
    void addFamily(double number, double parent, const std::string& name, double discount = 0,
                   const std::string& kind = " ");

    // The item's counters as stored.
    struct Counters {
        runtime::Date date;
        double inventory, purchases, sales;
    };
    Counters counters(double item);

    AccountingCompany company;
    OpenCompany open{company};

private:
    long previousPrices_, previousQuantities_;
    int previousDecimals_;
};

// dd/mm/yyyy as a person types it.
runtime::Date day(const std::string& text);

}  // namespace vyr::test
