/*
 * Builds the printed item list and the item summary: a column layout from FR_, then one value for
 * each column key and record. IMPNUEVOREGISTRO moves the item table and says whether a record is
 * there; IMPFUNCION then answers keys for the record the table stands on, so a move has to come
 * first. The summary report derives from the list report, answers its own range figures and passes
 * other keys down. Both read the caller's item table through a reference and share its position,
 * so code that moves the table in mid-print changes what is printed.
 */
#include "commerce/item_reports.h"

#include <cstdlib>

#include "accounting/operation_types.h"
#include "accounting/record_marks.h"
#include "commerce/item_prices.h"
#include "commerce/report_columns.h"
#include "common/amount_tests.h"
#include "common/amount_texts.h"
#include "common/number_format.h"
#include "core/traduce.h"
#include "data/farticulos.h"
#include "data/party_lookup.h"
#include "data/table_numbers.h"
#include "invoicing/vat_types.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::commerce {

namespace {

using runtime::Symbol;
using runtime::Value;

// Both decimals are read from the settings at each call, so a layout built after a settings change
// follows the new values.
int pd() { return static_cast<int>(settings::companySettings().DECPRECIOS); }
int qd() { return static_cast<int>(settings::companySettings().DECCANTIDADES); }
std::string vat() { return settings::companySettings().ETIIVA; }
std::string t(const char* text) { return core::TRADUCE_(text); }

// The description of VAT type `number` of `kind` (0: the kind's default).
std::string vatTypeText(const char* kind, double number) {
    // Element 4 of the type's array is taken as the description. Anything other than a string
    // there gives an empty text instead of a failed conversion.
    const Value type = invoicing::LEEIVA(kind, static_cast<int>(number), 4);
    return std::string(runtime::rtrim(type.isString() ? type.asString() : std::string()));
}

// The description of operation type `number` of `kind`.
std::string operationText(const char* kind, double number) {
    const Value type = accounting::LEEOPERACION(kind, static_cast<int>(number), 4);
    return std::string(runtime::rtrim(type.isString() ? type.asString() : std::string()));
}

}  // namespace

std::string itemDiscountText(double discount) {
    // A discount of 12.5 gives "12.5 %", and one of 0.0004 counts as zero and gives an empty text.
    // ItemListReport::IMPFUNCION reads this text back as a number, so a change of format here also
    // reaches the printed column.
    return common::ESCERO3(discount) ? std::string() : common::PONDEC(discount, 2) + " %";
}

std::string itemSaleDiscountText(data::FARTICULOS& items) {
    return itemDiscountText(SUMA3DCTOS(items.DCTO(), items.DCTO2(), items.DCTO3()));
}

std::string itemPriceWithVatText(data::FARTICULOS& items) {
    // The three discounts are first combined into one, which CALCULAPVENTA applies along with the
    // VAT type. The result is formatted text; IMPFUNCION parses it again, so the report prints the
    // rounded price the list shows.
    return PONDECP(CALCULAPVENTA(items.PVENTA(),
                                 SUMA3DCTOS(items.DCTO(), items.DCTO2(), items.DCTO3()),
                                 static_cast<int>(items.TIPOIVAV())));
}

// Only a reference is kept: the table has to outlive the report.
ItemListReport::ItemListReport(data::FARTICULOS& items) : items_(items) {}

// Each column pairs a key with its headings, type, decimals and widths. The columns with true
// after the key (NOMBRE, CODIGO, NOTAS, MINIMO, EAN13, UBICACION) are the ones IMPFUNCION has no
// branch for; a new column with false there needs a branch of its own, or its value comes back
// empty.
std::vector<printing::CLCOLREPORT> ItemListReport::FR_(const ColumnAdder& between) {
    // Quantity columns widen with their decimals: with 2 quantity decimals, 14 + qd() makes STOCK
    // 16 characters wide.
    std::vector<printing::CLCOLREPORT> c{
        reportColumn({"NOMBRE", true, "NOMBRE", t("Nombre"), "C", 0, 128, 52.5, true, 2}),
        reportColumn({"CODIGO", true, "CODIGO", t("Código"), "C", 0, 20, 14, true, 2}),
        reportColumn(
            {"PVENTA", false, "PRECIO VENTA", t("Precio Venta"), "N", pd(), 14, 22, true, 1}),
        reportColumn({"STOCK", false, "STOCK", t("Stock"), "N", qd(), 14 + qd(), 22, true, 1, 1}),
        reportColumn({"PCOMPRA", false, "PRECIO COMPRA", t("Precio Compra"), "N", pd(), 14 + pd(),
                      22, true, 1}),
        reportColumn(
            {"DCTOCOMPRA", false, "DCTO COMPRA", t("Dcto Compra"), "N", 2, 14, 22, true, 1}),
        reportColumn({"PNETOCOMPR", false, "PRECIO NETO COMPRA", t("Neto Compra"), "N", pd(), 14,
                      22, true, 1}),
        reportColumn({"PROVEEDOR", false, "PROVEEDOR", t("Proveedor"), "C", 0, 64, 52.5, true, 2}),
        reportColumn({"FAMILIA", false, "FAMILIA", t("Familia"), "C", 0, 30, 26.3, false, 2}),
        reportColumn({"NOTAS", true, "NOTAS", t("Notas"), "C", 0, 64, 52.5, false, 2}),
        reportColumn(
            {"FINVENT", false, "FECHA INVENTARIO", t("Fecha invent."), "F", 0, 10, 15.5, false, 3}),
        reportColumn({"QINVENT", false, "INVENTARIO INICIAL", t("Inv. inicial"), "N", qd(),
                      14 + qd(), 22, false, 1}),
        reportColumn(
            {"QCOMPRAS", false, "COMPRAS", t("Compras"), "N", qd(), 14 + qd(), 22, false, 1, 0}),
        reportColumn(
            {"QVENTAS", false, "VENTAS", t("Ventas"), "N", qd(), 14 + qd(), 22, false, 1, 0}),
        reportColumn({"PVENTAIVA", false, "PRECIO VENTA+" + vat(), t("Precio Venta") + "+" + vat(),
                      "N", pd(), 14, 22, false, 1}),
        reportColumn({"DCTOVENTA", false, "DCTO VENTA", t("Dcto Venta"), "N", 2, 14, 22, false, 1}),
        reportColumn(
            {"MINIMO", true, "MINIMO", t("Mínimo"), "N", qd(), 14 + qd(), 22, false, 1, 1}),
        reportColumn(
            {"DCTOVENTA1", false, "DCTO 1 VENTA", t("Desc1 vta"), "N", 2, 14, 22, false, 1}),
        reportColumn(
            {"DCTOVENTA2", false, "DCTO 2 VENTA", t("Desc2 vta"), "N", 2, 14, 22, false, 1}),
        reportColumn(
            {"DCTOVENTA3", false, "DCTO 3 VENTA", t("Desc3 vta"), "N", 2, 14, 22, false, 1}),
        reportColumn(
            {"DCTOCOMPRA1", false, "DCTO 1 COMPRA", t("Desc1 comp"), "N", 2, 14, 22, false, 1}),
        reportColumn(
            {"DCTOCOMPRA2", false, "DCTO 2 COMPRA", t("Desc2 comp"), "N", 2, 14, 22, false, 1}),
        reportColumn(
            {"DCTOCOMPRA3", false, "DCTO 3 COMPRA", t("Desc3 comp"), "N", 2, 14, 22, false, 1}),
        reportColumn({"IVAVENTAS", false, core::_1(t("TIPO %1 VENTAS"), vat()),
                      core::_1(t("Tipo %1 vtas"), vat()), "C", 0, 30, 35, false, 2}),
        reportColumn({"IVACOMPRAS", false, core::_1(t("TIPO %1 COMPRAS"), vat()),
                      core::_1(t("Tipo %1 compras"), vat()), "C", 0, 30, 35, false, 2}),
        reportColumn({"OPVENTAS", false, "OP. VENTAS", t("Op. ventas"), "C", 0, 30, 35, false, 2}),
        reportColumn(
            {"OPCOMPRAS", false, "OP. COMPRAS", t("Op. compras"), "C", 0, 30, 35, false, 2}),
        reportColumn({"EAN13", true, "EAN13", "EAN13", "C", 0, 20, 14, false, 3}),
        reportColumn({"UBICACION", true, "UBICACION", t("Ubicación"), "C", 0, 15, 22, false, 2}),
    };
    // An empty std::function throws when called, hence the test. Running it at this point puts the
    // caller's columns ahead of the characteristics.
    if (between) between(c);
    for (int n = 1; n <= 20; ++n) {
        // One-digit numbers get a leading blank so that the headings keep one width: 3 becomes "
        // 3", while 12 stays "12".
        const std::string number = (n < 10 ? " " : "") + std::to_string(n);
        c.push_back(
            reportColumn({"", false, core::_1(t("[%1ª CARACTERISTICA]"), number),
                          core::_1(t("%1ª Característica"), number), "C", 0, 30, 20, false, 2}));
        // The key uses the unpadded number, so the third column is CAR_3. IMPFUNCION takes the
        // digits after the prefix as the row to look for, so both places have to agree on this
        // form.
        c.back().SCLAVE = Symbol("CAR_" + std::to_string(n));
    }
    return c;
}

// Called with true to start a print and with false for each step after it. The result is false
// once the table has run out, which on an empty table is already the first call.
Value ItemListReport::IMPNUEVOREGISTRO(bool first) {
    if (first) {
        // Forgetting the cached item makes a new print read the characteristics again, even when
        // it begins on the item the previous print ended on.
        cachedItem_ = -1;
        items_.GOTOP();
    } else {
        items_.SKIP();
    }
    return Value(!items_.EOF_());
}

// The branches read the current record directly, apart from the characteristics, which are cached
// for one item.
Value ItemListReport::IMPFUNCION(Symbol key) {
    const std::string k = key.name();
    data::FARTICULOS& a = items_;
    if (k == "PVENTA") return Value(a.PVENTA());
    if (k == "PCOMPRA") return Value(a.PCOMPRA());
    if (k == "QINVENT") return Value(a.QINVENT());
    if (k == "QCOMPRAS") return Value(a.QCOMPRAS());
    if (k == "QVENTAS") return Value(a.QVENTAS());
    if (k == "FINVENT") return Value(a.FINVENT());
    // Stock is worked out from the counters: 10 counted, 5 bought and 3 sold give 12.
    if (k == "STOCK") return Value(a.QINVENT() + a.QCOMPRAS() - a.QVENTAS());
    // The value goes through its list text and back, so the column holds the discount at the two
    // decimals shown and not at full precision.
    if (k == "DCTOVENTA") return Value(common::VALCOMA(itemSaleDiscountText(a)));
    if (k == "PVENTAIVA") return Value(common::VALCOMA(itemPriceWithVatText(a)));
    if (k == "DCTOCOMPRA") return Value(a.PCDCTO());
    // Only the first purchase discount counts here: a price of 100 with discounts of 10 and 5
    // gives 90. The second and third have columns of their own.
    if (k == "PNETOCOMPR") return Value(DESCUENTAPRECIO(a.PCOMPRA(), a.PCDCTO()));
    if (k == "PROVEEDOR") {
        // A supplier number of zero or less means the item has none, so the lookup is skipped and
        // the cell stays empty.
        if (a.PROVEEDOR() <= 0) return Value(std::string());
        return Value(std::string(runtime::rtrim(data::LEEPROVEEDOR(a.PROVEEDOR(), 3).asString())));
    }
    if (k == "FAMILIA") return Value(LEEFAMILIA(static_cast<int>(a.FAMILIA())).text);
    if (k == "DCTOVENTA1") return Value(a.DCTO());
    if (k == "DCTOVENTA2") return Value(a.DCTO2());
    if (k == "DCTOVENTA3") return Value(a.DCTO3());
    if (k == "DCTOCOMPRA1") return Value(a.PCDCTO());
    if (k == "DCTOCOMPRA2") return Value(a.PCDCTO2());
    if (k == "DCTOCOMPRA3") return Value(a.PCDCTO3());
    if (k == "IVAVENTAS") return Value(vatTypeText("R", a.TIPOIVAV()));
    if (k == "IVACOMPRAS") return Value(vatTypeText("S", a.TIPOIVAC()));
    if (k == "OPVENTAS") return Value(operationText("E", a.OPERACIONV()));
    if (k == "OPCOMPRAS") return Value(operationText("R", a.OPERACIONC()));
    // FR_ declares no MARCA column itself; the key gets here when the caller's column adder has
    // put one in.
    if (k == "MARCA") return Value(accounting::MARCA_IMPFUNCION(data::kArticulos, a.MARCA()));
    // rfind with start position 0 can match only at the beginning, so this is a prefix test.
    if (k.rfind("CAR_", 0) == 0) {
        // Up to 20 columns ask for characteristics on each item. The first one reads them all and
        // the others use the cached list, until the item number changes.
        if (a.NUMERO() != cachedItem_) {
            cachedItem_ = a.NUMERO();
            // The item table's record is noted before the lookup and restored after it. The next
            // SKIP has to continue from this item, or the print would miss or repeat items.
            const std::uint32_t here = a.RECNO();
            cached_ = LEEARTCARACTERISTICAS(cachedItem_);
            a.GOTO(here);
        }
        // Skipping the four characters of the prefix leaves the number: "CAR_12" gives row 12.
        const int row = std::atoi(k.c_str() + 4);
        for (const Characteristic& c : cached_) {
            // If two rows carry the same number, the first in the cached order is printed. An item
            // without that row gets an empty text.
            if (c.row == row) return Value(c.value);
        }
        return Value(std::string());
    }
    // A key with no branch gives an empty Value, not an error.
    return {};
}

// The summary is held by reference as well and has to live as long as the report.
ItemSummaryReport::ItemSummaryReport(data::FARTICULOS& items, const CLRESUMENART& summary)
    : ItemListReport(items), summary_(summary) {}

std::vector<printing::CLCOLREPORT> ItemSummaryReport::FR_(const ColumnAdder& after) {
    std::vector<printing::CLCOLREPORT> c{
        reportColumn({"CODIGO", true, "CODIGO", t("Código"), "C", 0, 20, 14, true, 2}),
        reportColumn({"NOMBRE", true, "NOMBRE", t("Nombre"), "C", 0, 128, 52.5, true, 2}),
        reportColumn({"QINICIAL", false, "CANTIDAD INICIAL", t("Inicial"), "N", qd(), 14 + qd(), 22,
                      true, 1, 0}),
        reportColumn(
            {"QCOMPRAS", false, "COMPRAS", t("Compras"), "N", qd(), 14 + qd(), 22, true, 1, 0}),
        reportColumn(
            {"QVENTAS", false, "VENTAS", t("Ventas"), "N", qd(), 14 + qd(), 22, true, 1, 0}),
        reportColumn({"PINICIAL", false, "PRECIO INICIAL", t("Precio Inicial"), "N", pd(),
                      14 + pd(), 22, true, 1}),
        reportColumn({"PMCOMPRAS", false, "PRECIO MEDIO DE COMPRAS", t("Pr. medio compras"), "N",
                      pd(), 14 + pd(), 22, true, 1}),
        reportColumn({"PMVENTAS", false, "PRECIO MEDIO DE VENTAS", t("Pr. medio ventas"), "N", pd(),
                      14 + pd(), 22, true, 1}),
        reportColumn(
            {"PVENTA", false, "PRECIO VENTA", t("Precio Venta"), "N", pd(), 14, 22, false, 1}),
        reportColumn({"STOCKFECHA", false, "STOCK A LA FECHA", t("Stock a la fecha"), "N", qd(),
                      14 + qd(), 22, false, 1, 1}),
        reportColumn({"VALORSTOCKPMC", false, "VALOR STOCK A PMC", t("Valor stock a PMC"), "N",
                      qd(), 14 + qd(), 22, false, 1, 1, true}),
    };
    // The item's own columns, as the item list prints them but left out
    // until the user chooses them.
    const std::vector<printing::CLCOLREPORT> list = ItemListReport::FR_();
    // The outer loop runs over the keys, so the columns come out in the order of this list and not
    // in that of the item list. A key that the item list does not have would be left out without
    // notice.
    for (const char* key : {"STOCK", "PCOMPRA", "DCTOCOMPRA", "PNETOCOMPR", "PROVEEDOR", "FAMILIA",
                            "NOTAS", "PVENTAIVA", "DCTOVENTA", "MINIMO"}) {
        for (const printing::CLCOLREPORT& column : list) {
            if (column.SCLAVE != Symbol(key)) continue;
            c.push_back(column);
            // The copy is changed, not the source, so the item list keeps its own default choice
            // for the same column.
            c.back().SIPORDEFECTO = false;
        }
    }
    c.push_back(reportColumn({"FULTCOMPRA", false, "FECHA ULTIMA COMPRA", t("F.ult.compra"), "F", 0,
                              10, 15.5, false, 3}));
    if (after) after(c);
    return c;
}

// The base class moves the table first, because the summary needs the number of the new record.
Value ItemSummaryReport::IMPNUEVOREGISTRO(bool first) {
    const Value more = ItemListReport::IMPNUEVOREGISTRO(first);
    // The figures are worked out once per item and kept for all its columns. At the end of the
    // table nothing is computed, and current_ still holds the last item's figures.
    if (more.asLogical()) current_ = summary_.item(items_.NUMERO());
    return more;
}

// QCOMPRAS and QVENTAS have to be caught before the base class sees them: there the same keys mean
// the item's running counters, here the amounts within the range. STOCK does fall through, so it
// prints the present stock, while STOCKFECHA prints the stock at the end of the range.
Value ItemSummaryReport::IMPFUNCION(Symbol key) {
    const std::string k = key.name();
    if (k == "QINICIAL") return Value(current_.QINICIAL);
    if (k == "QCOMPRAS") return Value(current_.QCOMPRAS);
    if (k == "QVENTAS") return Value(current_.QVENTAS);
    if (k == "PINICIAL") return Value(current_.PINICIAL);
    if (k == "PMCOMPRAS") return Value(current_.PMCOMPRAS);
    if (k == "PMVENTAS") return Value(current_.PMVENTAS);
    if (k == "FULTCOMPRA") return Value(current_.FULTCOMPRA);
    if (k == "STOCKFECHA") return Value(current_.STOCKFECHA());
    if (k == "VALORSTOCKPMC") return Value(current_.VALORSTOCKPMC());
    return ItemListReport::IMPFUNCION(key);
}

}  // namespace vyr::commerce
