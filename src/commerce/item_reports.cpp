#include "commerce/item_reports.h"

#include <cstdlib>

#include "commerce/item_prices.h"
#include "core/traduce.h"
#include "data/farticulos.h"
#include "data/party_lookup.h"
#include "invoicing/vat_types.h"
#include "runtime/text.h"
#include "settings/settings_globals.h"

namespace vyr::commerce {

namespace {

using runtime::Symbol;
using runtime::Value;

struct Spec {
    const char* key;
    bool field;
    std::string description, header;
    const char* type;
    int decimals;
    int tableWidth;
    double width;
    bool byDefault;
    int alignment;
    int summable = 2;
};

printing::CLCOLREPORT column(const Spec& s) {
    printing::CLCOLREPORT c;
    c.SCLAVE = Symbol(s.key);
    c.SICAMPO = s.field;
    c.CDESCRIPCION = s.description;
    c.CCABECERA = s.header;
    c.CTIPO = s.type;
    c.NDECIMALES = s.decimals;
    c.SIPUNTOS = std::string(s.type) == "N";
    c.SISUMABLE = std::string(s.type) == "N" ? s.summable : 0;
    c.NANCHODBF = s.tableWidth;
    c.DANCHO = s.width;
    c.SIPORDEFECTO = s.byDefault;
    c.NALINEACION = s.alignment;
    return c;
}

int pd() { return static_cast<int>(settings::companySettings().DECPRECIOS); }
int qd() { return static_cast<int>(settings::companySettings().DECCANTIDADES); }
std::string vat() { return settings::companySettings().ETIIVA; }
std::string t(const char* text) { return core::TRADUCE_(text); }

// The description of VAT type `number` of `kind` (0: the kind's default).
std::string vatTypeText(const char* kind, double number) {
    const Value type = invoicing::LEEIVA(kind, static_cast<int>(number), 4);
    return std::string(runtime::rtrim(type.isString() ? type.asString() : std::string()));
}

}  // namespace

ItemListReport::ItemListReport(data::FARTICULOS& items) : items_(items) {}

std::vector<printing::CLCOLREPORT> ItemListReport::FR_() {
    std::vector<printing::CLCOLREPORT> c{
        column({"NOMBRE", true, "NOMBRE", t("Nombre"), "C", 0, 128, 52.5, true, 2}),
        column({"CODIGO", true, "CODIGO", t("Código"), "C", 0, 20, 14, true, 2}),
        column({"PVENTA", false, "PRECIO VENTA", t("Precio Venta"), "N", pd(), 14, 22, true, 1}),
        column({"STOCK", false, "STOCK", t("Stock"), "N", qd(), 14 + qd(), 22, true, 1, 1}),
        column({"PCOMPRA", false, "PRECIO COMPRA", t("Precio Compra"), "N", pd(), 14 + pd(), 22,
                true, 1}),
        column({"DCTOCOMPRA", false, "DCTO COMPRA", t("Dcto Compra"), "N", 2, 14, 22, true, 1}),
        column({"PNETOCOMPR", false, "PRECIO NETO COMPRA", t("Neto Compra"), "N", pd(), 14, 22,
                true, 1}),
        column({"PROVEEDOR", false, "PROVEEDOR", t("Proveedor"), "C", 0, 64, 52.5, true, 2}),
        column({"FAMILIA", false, "FAMILIA", t("Familia"), "C", 0, 30, 26.3, false, 2}),
        column({"NOTAS", true, "NOTAS", t("Notas"), "C", 0, 64, 52.5, false, 2}),
        column(
            {"FINVENT", false, "FECHA INVENTARIO", t("Fecha invent."), "F", 0, 10, 15.5, false, 3}),
        column({"QINVENT", false, "INVENTARIO INICIAL", t("Inv. inicial"), "N", qd(), 14 + qd(), 22,
                false, 1}),
        column({"QCOMPRAS", false, "COMPRAS", t("Compras"), "N", qd(), 14 + qd(), 22, false, 1, 0}),
        column({"QVENTAS", false, "VENTAS", t("Ventas"), "N", qd(), 14 + qd(), 22, false, 1, 0}),
        column({"PVENTAIVA", false, "PRECIO VENTA+" + vat(), t("Precio Venta") + "+" + vat(), "N",
                pd(), 14, 22, false, 1}),
        column({"DCTOVENTA", false, "DCTO VENTA", t("Dcto Venta"), "N", 2, 14, 22, false, 1}),
        column({"MINIMO", true, "MINIMO", t("Mínimo"), "N", qd(), 14 + qd(), 22, false, 1, 1}),
        column({"DCTOVENTA1", false, "DCTO 1 VENTA", t("Desc1 vta"), "N", 2, 14, 22, false, 1}),
        column({"DCTOVENTA2", false, "DCTO 2 VENTA", t("Desc2 vta"), "N", 2, 14, 22, false, 1}),
        column({"DCTOVENTA3", false, "DCTO 3 VENTA", t("Desc3 vta"), "N", 2, 14, 22, false, 1}),
        column({"DCTOCOMPRA1", false, "DCTO 1 COMPRA", t("Desc1 comp"), "N", 2, 14, 22, false, 1}),
        column({"DCTOCOMPRA2", false, "DCTO 2 COMPRA", t("Desc2 comp"), "N", 2, 14, 22, false, 1}),
        column({"DCTOCOMPRA3", false, "DCTO 3 COMPRA", t("Desc3 comp"), "N", 2, 14, 22, false, 1}),
        column({"IVAVENTAS", false, core::_1(t("TIPO %1 VENTAS"), vat()),
                core::_1(t("Tipo %1 vtas"), vat()), "C", 0, 30, 35, false, 2}),
        column({"IVACOMPRAS", false, core::_1(t("TIPO %1 COMPRAS"), vat()),
                core::_1(t("Tipo %1 compras"), vat()), "C", 0, 30, 35, false, 2}),
        column({"EAN13", true, "EAN13", "EAN13", "C", 0, 20, 14, false, 3}),
        column({"UBICACION", true, "UBICACION", t("Ubicación"), "C", 0, 15, 22, false, 2}),
    };
    for (int n = 1; n <= 20; ++n) {
        const std::string number = (n < 10 ? " " : "") + std::to_string(n);
        c.push_back(column({"", false, core::_1(t("[%1ª CARACTERISTICA]"), number),
                            core::_1(t("%1ª Característica"), number), "C", 0, 30, 20, false, 2}));
        c.back().SCLAVE = Symbol("CAR_" + std::to_string(n));
    }
    return c;
}

Value ItemListReport::IMPNUEVOREGISTRO(bool first) {
    if (first) {
        cachedItem_ = -1;
        items_.GOTOP();
    } else {
        items_.SKIP();
    }
    return Value(!items_.EOF_());
}

Value ItemListReport::IMPFUNCION(Symbol key) {
    const std::string k = key.name();
    data::FARTICULOS& a = items_;
    if (k == "PVENTA") return Value(a.PVENTA());
    if (k == "PCOMPRA") return Value(a.PCOMPRA());
    if (k == "QINVENT") return Value(a.QINVENT());
    if (k == "QCOMPRAS") return Value(a.QCOMPRAS());
    if (k == "QVENTAS") return Value(a.QVENTAS());
    if (k == "FINVENT") return Value(a.FINVENT());
    if (k == "STOCK") return Value(a.QINVENT() + a.QCOMPRAS() - a.QVENTAS());
    if (k == "DCTOVENTA") return Value(SUMA3DCTOS(a.DCTO(), a.DCTO2(), a.DCTO3()));
    if (k == "PVENTAIVA")
        return Value(CALCULAPVENTA(a.PVENTA(), SUMA3DCTOS(a.DCTO(), a.DCTO2(), a.DCTO3()),
                                   static_cast<int>(a.TIPOIVAV())));
    if (k == "DCTOCOMPRA") return Value(SUMA3DCTOS(a.PCDCTO(), a.PCDCTO2(), a.PCDCTO3()));
    if (k == "PNETOCOMPR")
        return Value(
            DESCUENTAPRECIO(a.PCOMPRA(), SUMA3DCTOS(a.PCDCTO(), a.PCDCTO2(), a.PCDCTO3())));
    if (k == "PROVEEDOR") {
        if (a.PROVEEDOR() <= 0) return Value(std::string());
        return Value(std::string(runtime::rtrim(data::LEEPROVEEDOR(a.PROVEEDOR(), 3).asString())));
    }
    if (k == "FAMILIA") return Value(families_.TEXTOUNA(static_cast<int>(a.FAMILIA())));
    if (k == "DCTOVENTA1") return Value(a.DCTO());
    if (k == "DCTOVENTA2") return Value(a.DCTO2());
    if (k == "DCTOVENTA3") return Value(a.DCTO3());
    if (k == "DCTOCOMPRA1") return Value(a.PCDCTO());
    if (k == "DCTOCOMPRA2") return Value(a.PCDCTO2());
    if (k == "DCTOCOMPRA3") return Value(a.PCDCTO3());
    if (k == "IVAVENTAS") return Value(vatTypeText("R", a.TIPOIVAV()));
    if (k == "IVACOMPRAS") return Value(vatTypeText("S", a.TIPOIVAC()));
    if (k.rfind("CAR_", 0) == 0) {
        if (a.NUMERO() != cachedItem_) {
            cachedItem_ = a.NUMERO();
            const std::uint32_t here = a.RECNO();
            cached_ = LEEARTCARACTERISTICAS(cachedItem_);
            a.GOTO(here);
        }
        const int row = std::atoi(k.c_str() + 4);
        for (const Characteristic& c : cached_) {
            if (c.row == row) return Value(c.value);
        }
        return Value(std::string());
    }
    return {};
}

ItemSummaryReport::ItemSummaryReport(data::FARTICULOS& items, const CLRESUMENART& summary)
    : ItemListReport(items), summary_(summary) {}

std::vector<printing::CLCOLREPORT> ItemSummaryReport::FR_() {
    const int money = settings::companySettings().DECIMALES;
    std::vector<printing::CLCOLREPORT> c{
        column({"CODIGO", true, "CODIGO", t("Código"), "C", 0, 20, 14, true, 2}),
        column({"NOMBRE", true, "NOMBRE", t("Nombre"), "C", 0, 128, 52.5, true, 2}),
        column({"QINICIAL", false, "CANTIDAD INICIAL", t("Inicial"), "N", qd(), 14 + qd(), 22, true,
                1, 0}),
        column({"QCOMPRAS", false, "COMPRAS", t("Compras"), "N", qd(), 14 + qd(), 22, true, 1, 0}),
        column({"QVENTAS", false, "VENTAS", t("Ventas"), "N", qd(), 14 + qd(), 22, true, 1, 0}),
        column({"PINICIAL", false, "PRECIO INICIAL", t("Precio Inicial"), "N", pd(), 14 + pd(), 22,
                true, 1}),
        column({"PMCOMPRAS", false, "PRECIO MEDIO DE COMPRAS", t("Pr. medio compras"), "N", pd(),
                14 + pd(), 22, true, 1}),
        column({"PMVENTAS", false, "PRECIO MEDIO DE VENTAS", t("Pr. medio ventas"), "N", pd(),
                14 + pd(), 22, true, 1}),
        column({"PVENTA", false, "PRECIO VENTA", t("Precio Venta"), "N", pd(), 14, 22, false, 1}),
        column({"STOCKFECHA", false, "STOCK A LA FECHA", t("Stock a la fecha"), "N", qd(),
                14 + qd(), 22, false, 1, 1}),
        column({"VALORSTOCKPMC", false, "VALOR STOCK A PMC", t("Valor stock a PMC"), "N", money,
                14 + money, 22, false, 1, 1}),
        column({"FULTCOMPRA", false, "FECHA ULTIMA COMPRA", t("F.ult.compra"), "F", 0, 10, 15.5,
                false, 3}),
    };
    c[10].SISUMAR = true;
    return c;
}

Value ItemSummaryReport::IMPNUEVOREGISTRO(bool first) {
    const Value more = ItemListReport::IMPNUEVOREGISTRO(first);
    if (more.asLogical()) current_ = summary_.item(items_.NUMERO());
    return more;
}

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
