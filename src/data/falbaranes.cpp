/*
 * Builds the layouts of six document heading tables from the shared groups of document_layout,
 * adding the fields and orders peculiar to each. The groups are joined in sequence, so the
 * position of a field depends on the size of everything before it. Accessors here use those
 * positions as plain numbers, and a field added to a shared group shifts them in several classes
 * at once. Each layout is built on the first call and kept for the later ones.
 */
#include "data/falbaranes.h"

#include <utility>
#include <vector>

namespace vyr::data {

namespace {

// The layout of the quotes and orders: numbering, the customer or supplier,
// amounts and closing, ordered by that party.
TableLayout orderLayout(std::string className, std::string fileName, const std::string& party) {
    using namespace document_layout;
    // The five numbering fields put the party at 6, whichever name it is given; amounts follow at
    // 7 and 8, and closing at 9 to 11. The same name serves as the field, the order and the column
    // in its key expression, so the three can't drift apart.
    return {std::move(className),
            std::move(fileName),
            joined<FieldDecl>({numbering(), {{party, 'N', 5, 0}}, amounts(), closing()}),
            headingOrders(partyByDate(party)),
            true,
            {},
            TableFolder::Company};
}

}  // namespace

const TableLayout& FALBEMI::layout() {
    using namespace document_layout;
    // The customer stands at 6 and the invoice at 7, followed by amounts at 8 and 9, distribution
    // at 10 to 12 and closing at 13 to 15. The FACTURA order brings together the notes that carry
    // one invoice number.
    static const TableLayout kLayout{
        "FALBEMI",
        "F_albEmi",
        joined<FieldDecl>({numbering(),
                           {{"CLIENTE", 'N', 5, 0}, {"FACTURA", 'N', 6, 0}},
                           amounts(),
                           distribution(),
                           closing()}),
        joined<OrderDecl>(
            {headingOrders(partyByDate("CLIENTE")), {{"FACTURA", true, true, "FACTURA", ""}}}),
        true,
        {},
        TableFolder::Company,
    };
    return kLayout;
}

FALBEMI::FALBEMI() { exactNumbers_ = true; }

double FALBEMI::CLIENTE() { return numberField(6); }
void FALBEMI::CLIENTE(double value) { assignNumber(6, value); }

const TableLayout& FALBREC::layout() {
    using namespace document_layout;
    // REPETIDA puts the supplier's own note number first, then the supplier and that note's date,
    // so records that agree on all three stand next to each other. PRALBARAN is 20 characters
    // wide, and a search key needs that padding before the supplier's number.
    static const TableLayout kLayout{
        "FALBREC",
        "F_albRec",
        joined<FieldDecl>({numbering(),
                           {{"PROVEEDOR", 'N', 5, 0},
                            {"FACTURA", 'N', 6, 0},
                            {"PRALBARAN", 'C', 20, 0},
                            {"PRFECHA", 'D', 8, 0}},
                           amounts(),
                           distribution(),
                           {{"PEDIDO", 'N', 8, 0}},
                           closing()}),
        joined<OrderDecl>(
            {headingOrders(partyByDate("PROVEEDOR")),
             {{"FACTURA", true, true, "FACTURA", ""},
              {"REPETIDA", true, true, "PRALBARAN+STR(PROVEEDOR,5)+DTOS(PRFECHA)", ""}}}),
        true,
        {},
        TableFolder::Company,
    };
    return kLayout;
}

FALBREC::FALBREC() { exactNumbers_ = true; }

double FALBREC::PROVEEDOR() { return numberField(6); }
void FALBREC::PROVEEDOR(double value) { assignNumber(6, value); }
std::string FALBREC::PRALBARAN() { return textField(8); }
void FALBREC::PRALBARAN(std::string_view value) { assignText(8, value); }
runtime::Date FALBREC::PRFECHA() { return dateField(9); }
void FALBREC::PRFECHA(runtime::Date value) { assignDate(9, value); }
// Five numbering fields, four of the supplier, two amounts and three of distribution come to 14,
// so PEDIDO is the 15th.
double FALBREC::PEDIDO() { return numberField(15); }
void FALBREC::PEDIDO(double value) { assignNumber(15, value); }

const TableLayout& FALBPRE::layout() {
    static const TableLayout kLayout = orderLayout("FALBPRE", "F_albPre", "CLIENTE");
    return kLayout;
}

FALBPRE::FALBPRE() { exactNumbers_ = true; }

double FALBPRE::CLIENTE() { return numberField(6); }
void FALBPRE::CLIENTE(double value) { assignNumber(6, value); }

const TableLayout& FALBPED::layout() {
    static const TableLayout kLayout = orderLayout("FALBPED", "F_albPed", "PROVEEDOR");
    return kLayout;
}

FALBPED::FALBPED() { exactNumbers_ = true; }

double FALBPED::PROVEEDOR() { return numberField(6); }
void FALBPED::PROVEEDOR(double value) { assignNumber(6, value); }

const TableLayout& FALBPEDE::layout() {
    static const TableLayout kLayout = orderLayout("FALBPEDE", "F_albPedE", "CLIENTE");
    return kLayout;
}

FALBPEDE::FALBPEDE() { exactNumbers_ = true; }

double FALBPEDE::CLIENTE() { return numberField(6); }
void FALBPEDE::CLIENTE(double value) { assignNumber(6, value); }

const TableLayout& FALBINV::layout() {
    // The function literal lets the field list be altered after joining, while the finished layout
    // is still built once.
    static const TableLayout kLayout = [] {
        using namespace document_layout;
        std::vector<FieldDecl> fields = joined<FieldDecl>(
            {numbering(), {{"APUNTES", 'N', 8, 0}, {"MARCA", 'C', 1, 0}, {"NOTAS", 'M', 10, 0}}});
        // The inventory's kind stands between its internal number and its counter.
        fields.insert(fields.begin() + 1, {"TIPO", 'C', 1, 0});
        // The insertion moves the later fields up by one: CNUMERO goes from 2 to 3 and APUNTES
        // from 6 to 7. The FECHA order is written out here because, unlike the one in
        // headingOrders, its key leaves out TIPONUM; inventories of one day sort by counter alone.
        return TableLayout{
            "FALBINV",
            "F_albInv",
            std::move(fields),
            joined<OrderDecl>(
                {numberOrders(), {{"FECHA", true, true, "DTOS(FECHA)+STR(CNUMERO,9)", ""}}}),
            true,
            {},
            TableFolder::Company,
        };
    }();
    return kLayout;
}

FALBINV::FALBINV() { exactNumbers_ = true; }

// Position 2 is the place made by the insertion in layout; in the other headings here it holds
// CNUMERO.
std::string FALBINV::TIPO() { return textField(2); }
void FALBINV::TIPO(std::string_view value) { assignText(2, value); }
double FALBINV::APUNTES() { return numberField(7); }
void FALBINV::APUNTES(double value) { assignNumber(7, value); }

}  // namespace vyr::data
