/*
 * Supplies a printed format with the contents of a commercial document: variables by name, and
 * detail records one at a time. A print settles which line types to leave out in FMCONTROL, counts
 * the records in FMNUMAPUNTES, and then takes one record per FMAPUNTE call, with FMVARIABLE
 * answering the header names. These steps share leftOutTypes_ and the current row of the
 * document's line table, so FMCONTROL has to come before the count, and the count before the first
 * record. In label mode an IMPETIQUETAS object, made by the count, does the moving instead.
 */
#include "commerce/document_print_protocol.h"

#include <algorithm>

#include "commerce/document_amounts.h"
#include "commerce/document_lines.h"
#include "commerce/item_prices.h"
#include "commerce/items.h"
#include "common/amount_texts.h"
#include "common/number_format.h"
#include "core/traduce.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::commerce {

namespace {

using runtime::Value;

constexpr const char* kCharacteristic = "CARACTERISTICA";

std::string field(ui::JTABLA& t, const char* name) { return t.FIELDGET(Value(name)).asString(); }

}  // namespace

// The document is held by reference and must outlive the protocol; the column definitions and
// window callbacks are owned here.
DocumentPrintProtocol::DocumentPrintProtocol(CommercialDocument& document,
                                             ui::GridDefinitions columns, Window window)
    : document_(document), columns_(std::move(columns)), window_(std::move(window)) {}

std::vector<printing::FormatVariable> DocumentPrintProtocol::FMLISTAVARIABLES() {
    using core::TRADUCE_;
    const std::string& kind = document_.kindLetter();
    const std::string vat = settings::companySettings().ETIIVA;
    const char* noun = isDeliveryNote(kind) ? "albarán" : kind == "P" ? "presupuesto" : "pedido";
    std::vector<printing::FormatVariable> list{
        {TRADUCE_("Fecha"), "FECHA"},
        {TRADUCE_("Número de") + " " + TRADUCE_(noun), "NUMERO"},
        {TRADUCE_("Fecha Registro"), "FECHAREG"},
        {TRADUCE_("Importe total"), "TOTAL"},
        {TRADUCE_("Importe antes") + " " + vat, "BASE"},
        {core::_1(TRADUCE_("Importe %1"), vat), "IVA"},
        {TRADUCE_("Suma y Sigue"), "SUMAYSIGUE"},
        {TRADUCE_("Total final"), "TOTALFINAL"}};
    const bool issued = document_.kind().issued;
    if (issued) {
        printing::FMLISCLIENTES(list);
    } else {
        printing::FMLISPROVEEDORES(list);
    }
    // Received documents list the withholding variables in any case, issued ones when IRPFCUENTA
    // is not blank.
    if (!issued || !runtime::alltrim(settings::companySettings().IRPFCUENTA).empty())
        printing::FMLISIRPF(list);
    printing::FMLISDCTOS(list);
    printing::FMLISIVA(list, vat);
    printing::FMLISNOTAS(list);
    if (window_.additionalVariables) window_.additionalVariables(list);
    return list;
}

std::vector<printing::CLAPUFORM> DocumentPrintProtocol::FMINITRABAJO(int) {
    using core::TRADUCE_;
    document_.CALCULATOTALES();
    std::vector<printing::CLAPUFORM> list =
        printing::FMINITRABAJODLV(lineColumnTitles(columns_), 0);
    // formatKind may be unset; the kind is then empty and the sale-price columns are not offered.
    const std::string kind = window_.formatKind ? window_.formatKind() : std::string();
    if (kind == "ER" || kind == "AR") {
        printing::CLAPUFORMADD(list, "PRECIO_VENTA", TRADUCE_("Precio venta"));
        printing::CLAPUFORMADD(list, "PRECIO_VENTA_MASIVA",
                               TRADUCE_("Precio Venta") + "+" + settings::companySettings().ETIIVA);
        printing::CLAPUFORMADD(list, "DCTO_VENTA", TRADUCE_("Dcto en precio venta"));
    }
    printing::CLAPUFORMADD(list, "TEXTOEXTRA", TRADUCE_("Texto extra"));
    printing::CLAPUFORMADD(list, "TEXTOGRUPOEXTRA", TRADUCE_("Texto total Grupo"));
    // value reads the number back from these names, so both must keep the same prefix.
    for (int n = 1; n <= 20; ++n)
        printing::CLAPUFORMADD(list, kCharacteristic + std::to_string(n),
                               TRADUCE_("Característica") + " " + std::to_string(n));
    return list;
}

void DocumentPrintProtocol::FMCONTROL(const std::vector<std::string>& names) {
    auto uses = [&names](const char* name) {
        return std::any_of(names.begin(), names.end(),
                           [name](const std::string& n) { return runtime::upper(n) == name; });
    };
    // Starts afresh on each call, so types from an earlier format do not linger. A format that
    // uses DCTOPP_1_IMPORTE alone gives "H3": it prints that discount as a total, and the line
    // would otherwise show it a second time.
    leftOutTypes_ = "H";
    if (uses("DCTOCOM_1_IMPORTE")) leftOutTypes_ += "2";
    if (uses("DCTOPP_1_IMPORTE")) leftOutTypes_ += "3";
    if (uses("IRPF_IMPORTE")) leftOutTypes_ += "6";
}

// Judges the current row, which the caller has to position. The empty type is ruled out first
// because find returns 0 for an empty string, which would count as a match.
bool DocumentPrintProtocol::leftOut() {
    ui::JTABLA& t = document_.lines();
    const std::string type = field(t, "TIPO");
    return field(t, "REPARTO") == "X" ||
           (!type.empty() && type != " " && leftOutTypes_.find(type) != std::string::npos);
}

int DocumentPrintProtocol::FMNUMAPUNTES() {
    if (labelMode_) {
        // A new printer is made at each count, so the progress of an earlier print is not carried
        // over.
        labelPrinter_ = std::make_unique<IMPETIQUETAS>(window_.owner, document_.lines());
        return static_cast<int>(labelPrinter_->NUMETIQUETAS());
    }
    ui::JTABLA& t = document_.lines();
    const long last = lastFilledRow(t);
    int count = 0;
    for (long r = 1; r <= last; ++r) {
        t.GOTO(r);
        if (!leftOut()) ++count;
    }
    // FMAPUNTE reads from the current row, so the count must end on the first line.
    t.GOTOP();
    return count;
}

std::string DocumentPrintProtocol::value(const std::string& name) {
    ui::JTABLA& t = document_.lines();
    const std::string type = field(t, "TIPO");
    const double item = t.FIELDGET(Value("ARTICULO")).asNumber();
    // These fields come from the item's record rather than from the line; other kinds fall through
    // to the column lookup.
    if (document_.kindLetter() == "R" &&
        (name == "PRECIO_VENTA" || name == "DCTO_VENTA" || name == "PRECIO_VENTA_MASIVA")) {
        if (type != "0") return {};
        const runtime::Value read = LEEARTICULO(item);
        if (!read.isArray()) return {};
        const runtime::Array& a = *read.asArray();
        // The item constants count positions from 1, the array from 0.
        auto at = [&a](int position) { return a[static_cast<std::size_t>(position - 1)]; };
        if (name == "PRECIO_VENTA") return PONDECP(at(item::kPventa).asNumber());
        if (name == "DCTO_VENTA") return common::CPNUMERO(at(item::kDcto), 0, 2);
        // The three discounts are combined into one before the sale price is worked out with the
        // item's VAT type.
        return PONDECP(
            CALCULAPVENTA(at(item::kPventa).asNumber(),
                          SUMA3DCTOS(at(item::kDcto).asNumber(), at(item::kDcto2).asNumber(),
                                     at(item::kDcto3).asNumber()),
                          static_cast<int>(at(item::kTipoIvaV).asNumber())));
    }
    if (name.rfind(kCharacteristic, 0) == 0) {
        if (type != "0") return {};
        // 14 is the length of the prefix: CARACTERISTICA12 leaves "12", and row 12 is looked for.
        // A number the item lacks prints nothing.
        const int number = static_cast<int>(runtime::val(name.substr(14)));
        for (const Characteristic& c : LEEARTCARACTERISTICAS(item))
            if (c.row == number) return c.value;
        return {};
    }
    if (name == "TEXTO" || name == "TEXTOEXTRA" || name == "TEXTOGRUPOEXTRA")
        return ALBTEXTOIMPRIMIR(name, type, field(t, "TEXTO"));
    const auto column =
        std::find_if(columns_.begin(), columns_.end(),
                     [&name](const ui::GridDefinition& d) { return d.DLV_SIMBOLO.name() == name; });
    if (column == columns_.end()) return {};
    if (column->DLV_TIPO == ui::GridKind::Calculated) return window_.cell(name);
    if (column->DLV_TIPO == ui::GridKind::Amount)
        return common::PNUMERO(t.FIELDGET(Value(name)).asNumber());
    // A true flag prints as X. A number in a column that is neither an amount nor calculated gives
    // empty text.
    const Value v = t.FIELDGET(Value(name));
    if (v.isLogical()) return v.asLogical() ? "X" : "";
    return v.isString() ? v.asString() : std::string();
}

std::vector<std::string> DocumentPrintProtocol::FMAPUNTE(
    const std::vector<printing::SheetColumn>& columns, int) {
    ui::JTABLA& t = document_.lines();
    std::vector<std::string> values;
    std::vector<std::string> names;
    // A label prints the line its printer stands on: the print asks for as
    // many records as there are labels.
    const bool labels = labelMode_ && labelPrinter_;
    for (const printing::SheetColumn& c : columns) {
        if (!labels) {
            if (c.changeRecord == "S") t.SKIP();
            while (!t.EOF_() && leftOut()) t.SKIP();
        }
        const std::string name = runtime::upper(c.name.name());
        std::string text = t.EOF_() ? std::string() : std::string(runtime::rtrim(value(name)));
        if (labels && name == "EAN13") text = "*" + text + "*";
        values.push_back(std::move(text));
        names.push_back(name);
    }
    if (!t.EOF_()) {
        const std::string type = field(t, "TIPO");
        // names and values are filled in step, so the same index means the same column when the
        // engine receives them.
        if (type == "0" || type == "B") document_.engine().FMAPUNTEART(names, values);
        // The move comes after the columns are read, so the next call starts on the next label or
        // line.
        if (labels) {
            labelPrinter_->SIGUIENTE();
        } else {
            t.SKIP();
        }
    }
    return values;
}

std::string DocumentPrintProtocol::FMVARIABLE(const std::string& name) {
    const std::string upper = runtime::upper(name);
    const auto [prefix, argument] = splitVariableName(name);
    std::string text;
    if (prefix == "FECHA") {
        text = window_.dateText();
    } else if (prefix == "NUMERO") {
        text = window_.numberText();
    } else if (prefix == "TOTAL") {
        text = window_.totalText();
    } else if (prefix == "BASE") {
        text = window_.sumText();
    } else if (prefix == "IVA") {
        text = window_.vatText();
    } else if (prefix == "SUMAYSIGUE") {
        text = printing::FMSUMAYSIGUE(document_.lines());
    } else if (prefix == "TOTALMENOSIRPF" || prefix == "TOTALFINAL") {
        text = window_.finalText();
    } else if (prefix == "CL_") {
        text = printing::FMVARCLIENTE(argument, document_.party());
    } else if (prefix == "PR_") {
        text = printing::FMVARPROVEEDOR(argument, document_.party());
    } else if (prefix == "NOTA_") {
        text = printing::FMVARNOTA(window_.notes(), static_cast<int>(runtime::val(argument)));
    } else if (prefix == "IA_") {
        // Without the callback an IA_ variable prints empty, not the plus signs of an unknown
        // name.
        if (window_.additional) text = window_.additional(argument);
    } else if (const std::optional<std::string> totals = document_.engine().totalsVariable(upper)) {
        text = *totals;
    } else {
        text = std::string(18, '+');
    }
    return std::string(runtime::alltrim(text));
}

std::vector<std::pair<std::string, std::string>> lineColumnTitles(
    const ui::GridDefinitions& columns) {
    std::vector<std::pair<std::string, std::string>> titles;
    for (const ui::GridDefinition& d : columns)
        titles.emplace_back(d.DLV_SIMBOLO.name(), d.DLV_CABECERA);
    return titles;
}

void installDocumentFormatVariables() {
    // Installing an empty set hands back the services in place; they are put back with the columns
    // added, so what the parties installed earlier stays. The columns are computed at each
    // request, not at start.
    printing::DocumentVariableServices services = printing::installDocumentVariableServices({});
    services.deliveryNoteColumns = [] { return lineColumnTitles(ALBCOLDLV(TIPOSAPUNTE(), "E")); };
    printing::installDocumentVariableServices(std::move(services));
}

}  // namespace vyr::commerce
