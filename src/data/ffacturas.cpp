/*
 * Builds the issued and received invoice tables from one function, so both keep the same opening,
 * totals and closing and differ in the party's fields, the account positions and an extra order.
 * Fields after the party's block sit at different positions in the two tables.
 */
#include "data/ffacturas.h"

#include <utility>
#include <vector>

namespace vyr::data {

namespace {

// An invoice heading: numbering, the party's fields, the operation and its
// totals, then the closing with the register number before the notes; the
// party's order by its number alone.
TableLayout invoiceLayout(std::string className, std::string fileName,
                          std::vector<FieldDecl> partyFields, const std::string& party,
                          std::vector<OrderDecl> moreOrders, std::vector<int> accountFields) {
    using namespace document_layout;
    // Positions follow from this sequence: numbering() takes 1 to 5 and the party's fields start
    // at 6. With three party fields TOCUENTA is 10, with five it is 12, which is why the callers
    // pass {8, 10} and {8, 12}.
    std::vector<FieldDecl> fields = joined<FieldDecl>({numbering(),
                                                       std::move(partyFields),
                                                       {{"TIPOOP", 'N', 3, 0},
                                                        {"TOCUENTA", 'C', 12, 0},
                                                        {"TOTAL", 'N', 14, 2},
                                                        {"TOTALDECL", 'N', 14, 2},
                                                        {"DECLTERC", 'C', 1, 0},
                                                        {"CCAJA", 'C', 1, 0}},
                                                       closing()});
    // Goes in just before the last field, so closing() has to end with the notes; a field added
    // after them there would put REGISTRO behind the notes.
    fields.insert(fields.end() - 1, {"REGISTRO", 'N', 8, 0});
    // The party's name serves as both order name and key expression, so it must be spelled exactly
    // like the field in partyFields.
    return {
        std::move(className),
        std::move(fileName),
        std::move(fields),
        joined<OrderDecl>({headingOrders({party, true, false, party, ""}), std::move(moreOrders)}),
        true,
        std::move(accountFields),
        TableFolder::Company};
}

}  // namespace

const TableLayout& FEMITIDAS::layout() {
    static const TableLayout kLayout =
        invoiceLayout("FEMITIDAS", "Emi",
                      {{"FREGISTRO", 'D', 8, 0}, {"CLIENTE", 'N', 5, 0}, {"CLCUENTA", 'C', 12, 0}},
                      "CLIENTE", {}, {8, 10});
    return kLayout;
}

FEMITIDAS::FEMITIDAS() = default;

runtime::Date FEMITIDAS::FREGISTRO() { return dateField(6); }
void FEMITIDAS::FREGISTRO(runtime::Date value) { assignDate(6, value); }
double FEMITIDAS::CLIENTE() { return numberField(7); }
void FEMITIDAS::CLIENTE(double value) { assignNumber(7, value); }
std::string FEMITIDAS::CLCUENTA() { return accountField(8); }
void FEMITIDAS::CLCUENTA(std::string_view value) { assignText(8, value); }

const TableLayout& FRECIBIDAS::layout() {
    // REPETIDA has a 33-character key, 20 + 5 + 8: the supplier's invoice number padded to its
    // field width, the supplier and the invoice date. Two records for the same supplier document
    // get the same key, so a seek finds an invoice already entered. A change in the width of
    // PRFACTURA or PROVEEDOR has to be carried into the key and its searches.
    static const TableLayout kLayout = invoiceLayout(
        "FRECIBIDAS", "Rec",
        {{"REGFECHA", 'D', 8, 0},
         {"PROVEEDOR", 'N', 5, 0},
         {"PRCUENTA", 'C', 12, 0},
         {"PRFACTURA", 'C', 20, 0},
         {"PRFECHA", 'D', 8, 0}},
        "PROVEEDOR", {{"REPETIDA", true, true, "PRFACTURA+STR(PROVEEDOR,5)+DTOS(PRFECHA)", ""}},
        {8, 12});
    return kLayout;
}

FRECIBIDAS::FRECIBIDAS() = default;

runtime::Date FRECIBIDAS::REGFECHA() { return dateField(6); }
void FRECIBIDAS::REGFECHA(runtime::Date value) { assignDate(6, value); }
double FRECIBIDAS::PROVEEDOR() { return numberField(7); }
void FRECIBIDAS::PROVEEDOR(double value) { assignNumber(7, value); }
std::string FRECIBIDAS::PRCUENTA() { return accountField(8); }
void FRECIBIDAS::PRCUENTA(std::string_view value) { assignText(8, value); }
std::string FRECIBIDAS::PRFACTURA() { return textField(9); }
void FRECIBIDAS::PRFACTURA(std::string_view value) { assignText(9, value); }
runtime::Date FRECIBIDAS::PRFECHA() { return dateField(10); }
void FRECIBIDAS::PRFECHA(runtime::Date value) { assignDate(10, value); }

}  // namespace vyr::data
