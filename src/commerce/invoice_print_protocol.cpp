/*
 * Turns an invoice and its delivery notes into what a document format prints: the body lines, the
 * named variables and the list of names on offer. FMINICIO totals the notes through the engine,
 * whose table supplies the lines; FMCONTROL then settles which line types stay out of the body,
 * FMNUMAPUNTES counts the rest and FMAPUNTE gives them out one printed line at a time. These steps
 * share the table's current row, leftOut_ and started_, so they rely on that order. FMVARIABLE
 * answers from the saved totals, the engine or the source's callbacks, and some answers differ
 * between the batch printer and the invoicing tab.
 */
#include "commerce/invoice_print_protocol.h"

#include <algorithm>

#include "accounting/due_date_set.h"
#include "commerce/document_lines.h"
#include "commerce/document_totals.h"
#include "commerce/item_prices.h"
#include "commerce/items.h"
#include "common/amount_tests.h"
#include "common/amount_texts.h"
#include "common/amount_words.h"
#include "common/date_routines.h"
#include "common/number_format.h"
#include "core/traduce.h"
#include "data/jserver.h"
#include "data/table_orders.h"
#include "invoicing/additional_information.h"
#include "parties/party_lookups.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/plantillas.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "ui/desformatea.h"
#include "ui/jtabla.h"

namespace vyr::commerce {

namespace {

using runtime::Value;

// The line type of a separator row, which skipSeparators in FMAPUNTE looks for.
constexpr const char* kSeparator = "x";

double number(ui::JTABLA& t, const char* name) { return t.FIELDGET(Value(name)).asNumber(); }

std::string text(ui::JTABLA& t, const char* name) {
    const Value v = t.FIELDGET(Value(name));
    return v.isString() ? v.asString() : std::string();
}

}  // namespace

// Due dates are numbered as printed: deleted ones and those with an account other than the accrual
// account do not count, while a blank account does. With three due dates of which the second is
// deleted, n = 2 gives the third. Past the last one, or for an unknown field, the text is empty.
std::string dueDateVariable(const accounting::CLVTOS& dues, int n, const std::string& field) {
    int seen = 0;
    for (const accounting::DueDate& due : dues.vencimientos()) {
        if (due.borrado) continue;
        const std::string account(runtime::alltrim(due.CUENTA));
        if (!account.empty() && account != runtime::alltrim(dues.cuentaDevengo())) continue;
        if (++seen != n) continue;
        if (field == "IMPORTE") return common::PNUMERO(due.IMPORTE);
        if (field == "CIMPORTE")
            return common::NUMEROENLETRAS(due.IMPORTE, settings::companySettings().ENEUROS);
        if (field == "FECHA") return ui::dateText(due.FECHA);
        if (field == "TIPOVTO") return parties::LEETIPOVTO(due.PTIPO)[2].asString();
        return {};
    }
    return {};
}

void FMLISTAVARIABLESIA(const std::string& kind, std::vector<printing::FormatVariable>& list) {
    invoicing::CLINFOADICIONAL information(kind, 0);
    information.LEEETIQUETAS();
    const invoicing::CLINFOADICIONAL::Letters& labels = information.AETIQUETAS();
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const std::string label(runtime::alltrim(labels[i]));
        // The letter comes from the label's place and not from a running count, so a blank label
        // leaves a gap: labels 1 and 3 filled give IA_A and IA_C.
        if (!label.empty()) list.push_back({label, "IA_" + std::string(1, char('A' + i))});
    }
}

namespace {

// The line types every print of `printer` leaves out of the body.
std::string alwaysLeftOut(InvoicePrinter printer) {
    return printer == InvoicePrinter::Batch ? "" : "H";
}

}  // namespace

// ALBCOLDLV is handed types_ while columns_ is being built, so types_ must be declared before
// columns_ in the class. The notes are held by reference and must outlive this object.
InvoicePrintProtocol::InvoicePrintProtocol(InvoiceNotes& notes, InvoicePrintSource source,
                                           InvoicePrinter printer)
    : notes_(notes),
      source_(std::move(source)),
      columns_(ALBCOLDLV(types_, notes.notes().kind())),
      printer_(printer),
      leftOut_(alwaysLeftOut(printer)) {}

ui::JTABLA& InvoicePrintProtocol::lines() { return notes_.engine().DB(); }

// Trailing blanks are cut so that the type can be compared with one-character codes and an untyped
// line reads as empty.
std::string InvoicePrintProtocol::lineType() {
    return std::string(runtime::rtrim(text(lines(), "TIPO")));
}

// Must run before the other print methods: totals_ is filled only here, and FMVARIABLE reads it
// later without totalling again. With no notes linked the lines table is emptied, so rows from an
// earlier calculation cannot be printed.
void InvoicePrintProtocol::FMINICIO() {
    totals_ = notes_.CALCULATOTALES();
    ui::JTABLA& t = lines();
    if (notes_.AALBARANES().empty()) t.ZAP();
    t.GOTOP();
    printing::FMALBTITULOS(*this, t);
}

std::vector<printing::CLAPUFORM> InvoicePrintProtocol::FMINITRABAJO(int) {
    return printing::FACTFMINITRABAJO();
}

std::vector<printing::FormatVariable> InvoicePrintProtocol::FMLISTAVARIABLES() {
    using core::TRADUCE_;
    const std::string vat = settings::companySettings().ETIIVA;
    std::vector<printing::FormatVariable> list{
        {TRADUCE_("Fecha"), "FECHA"},
        {TRADUCE_("Fecha completa"), "FECHAL"},
        {TRADUCE_("Número factura"), "NUMERO"},
        {TRADUCE_("Fecha Registro"), "FECHAREG"},
        {TRADUCE_("Nº de registro"), "NUMEROREG"},
        {TRADUCE_("Importe total"), "TOTAL"},
        {TRADUCE_("Importe total en letras"), "CTOTAL"},
        {printer_ == InvoicePrinter::Batch ? TRADUCE_("Importe antes") + " " + vat
                                           : core::_1(TRADUCE_("Importe antes %1"), vat),
         "BASE"},
        {core::_1(TRADUCE_("Importe %1"), vat), "IVA"},
        {TRADUCE_("Suma y Sigue"), "SUMAYSIGUE"}};
    // An issued invoice offers the customer's fields and a received one the supplier's.
    if (notes_.notes().issued())
        printing::FMLISCLIENTES(list);
    else
        printing::FMLISPROVEEDORES(list);
    // The IRPF variables are offered only when the company has an account set for it.
    if (!runtime::alltrim(settings::companySettings().IRPFCUENTA).empty())
        printing::FMLISIRPF(list);
    printing::FMLISDCTOS(list);
    printing::FMLISIVA(list, vat);
    printing::FMLISVTO(list);
    printing::FMLISNOTAS(list);
    printing::FMLISNOTASALB(list);
    if (source_.additionalVariables) source_.additionalVariables(list);
    list.push_back({TRADUCE_("Referencias"), "REFERENCIAS"});
    list.push_back({TRADUCE_("Importe total según factura"), "FACT_TOTAL"});
    list.push_back({core::_1(TRADUCE_("Importe antes %1 según factura"), vat), "FACT_BASE"});
    list.push_back({core::_1(TRADUCE_("Importe %1 según factura"), vat), "FACT_IVA"});
    list.push_back({core::_1(TRADUCE_("Tipo de %1 según factura"), vat), "FACT_TIPOIVA"});
    if (source_.accountVariables) source_.accountVariables(list);
    return list;
}

// A format that prints one of these amounts as a variable of its own gets the matching line type
// removed from the body, so the amount does not appear twice. The invoicing tab, starting from
// "H", ends with "H6" for a format that uses IRPF_IMPORTE. Names are compared in upper case.
void InvoicePrintProtocol::FMCONTROL(const std::vector<std::string>& names) {
    const auto uses = [&names](const char* name) {
        return std::any_of(names.begin(), names.end(),
                           [name](const std::string& n) { return runtime::upper(n) == name; });
    };
    // Starting again from the fixed types keeps one format's exclusions from carrying over to the
    // next.
    leftOut_ = alwaysLeftOut(printer_);
    const std::pair<const char*, char> totalled[] = {
        {"DCTOCOM_1_IMPORTE", '2'}, {"DCTOPP_1_IMPORTE", '3'},    {"IRPF_IMPORTE", '6'},
        {"AUMENTO_1_IMPORTE", 'C'}, {"RETENCION_1_IMPORTE", 'D'}, {"SUPLIDO_1_IMPORTE", 'E'}};
    for (const auto& [name, type] : totalled)
        if (uses(name)) leftOut_ += type;
    lines().GOTOP();
}

bool InvoicePrintProtocol::leftOut() {
    const std::string type = lineType();
    // The test for an empty type is needed because find() reports an empty text as found at
    // position 0, which would leave out all untyped lines.
    return !type.empty() && leftOut_.find(type) != std::string::npos;
}

// Counts by walking the table with the same leftOut() test that FMAPUNTE applies, so FMCONTROL
// must have run first. It then goes back to the first row and clears started_, ready for the first
// FMAPUNTE.
int InvoicePrintProtocol::FMNUMAPUNTES() {
    ui::JTABLA& t = lines();
    const long last = notes_.AALBARANES().empty() ? 0 : lastFilledRow(t);
    int count = 0;
    for (long r = 1; r <= last; ++r) {
        t.GOTO(r);
        if (!leftOut()) ++count;
    }
    t.GOTOP();
    started_ = false;
    return count;
}

void InvoicePrintProtocol::FMENBLANCO(int count) {
    // The invoice prints no blank records of its own; the call only marks
    // where a page begins.
    (void)count;
    started_ = false;
}

std::vector<std::string> InvoicePrintProtocol::FMAPUNTE(
    const std::vector<printing::SheetColumn>& columns, int) {
    ui::JTABLA& t = lines();
    std::vector<std::string> values;
    std::vector<std::string> names;
    // Skipped separators are made up for at the end, so the count
    // FMNUMAPUNTES gave still reaches the last line.
    const auto skipSeparators = [this, &t] {
        while (!t.EOF_() && lineType() == kSeparator) {
            // The next row is noted first because APPEND moves the current row to the new one. If
            // the separator is row 5 of 5, the appended row becomes row 6 and the walk goes on
            // there, on a row that is no separator, so the loop ends.
            const long reached = t.RECNO() + 1;
            t.APPEND();
            t.GOTO(reached);
        }
    };
    // The batch printer never prints a separator line.
    if (printer_ == InvoicePrinter::Batch) skipSeparators();
    for (const printing::SheetColumn& c : columns) {
        // The step comes before the column is read, so one printed line can show fields of several
        // table rows.
        if (c.changeRecord == "S") t.SKIP();
        const std::string name = runtime::upper(c.name.name());
        names.push_back(name);
        // The note's number and date are taken from the row as it stands, before separators and
        // left-out lines are skipped for the columns that follow.
        if (name == "NUM_ALBARAN" || name == "FECHA_ALBARAN") {
            values.push_back(FMDATOSALBARAN(runtime::Symbol(name)));
            continue;
        }
        // started_ is false until a page's first line has been made, so a page does not open with
        // a separator. Later separators on the page are kept, except by the batch printer.
        if (!started_) skipSeparators();
        // Lines the format leaves out give no column, texts included.
        while (!t.EOF_() && leftOut()) t.SKIP();
        // These columns all draw on the line's one TEXTO field; the column's name and the line's
        // type settle what of it is printed.
        if (name == "TEXTO" || name == "TEXTOEXTRA" || name == "TEXTOGRUPOEXTRA" ||
            name == "TEXTOALBARAN") {
            values.push_back(t.EOF_() ? std::string()
                                      : std::string(runtime::rtrim(
                                            ALBTEXTOIMPRIMIR(name, lineType(), text(t, "TEXTO")))));
            continue;
        }
        values.push_back(t.EOF_() ? std::string() : column(name));
    }
    // From here to the next page start or recount, separators count as ordinary lines for the
    // invoicing tab.
    started_ = true;
    if (!t.EOF_()) {
        const std::string type = lineType();
        // Only lines of type "0" and "B" go to the engine for their item's columns. It gets names
        // and values side by side, which is why the loop above adds to both for each column, even
        // when the value is empty.
        if (type == "0" || type == "B") notes_.engine().FMAPUNTEART(names, values);
        // Leaves the table on the next row, where the following call begins.
        t.SKIP();
    }
    return values;
}

// Looks the name up among the grid's columns and formats the field by the column's kind. A name
// that is not a grid column gives an empty text, so a format may name one without harm to the
// line.
std::string InvoicePrintProtocol::column(const std::string& name) {
    const auto found =
        std::find_if(columns_.begin(), columns_.end(),
                     [&name](const ui::GridDefinition& d) { return d.DLV_SIMBOLO.name() == name; });
    if (found == columns_.end()) return {};
    ui::JTABLA& t = lines();
    switch (found->DLV_TIPO) {
        case ui::GridKind::Calculated:
            return COLUMNA(name);
        case ui::GridKind::Text:
            return std::string(runtime::alltrim(text(t, name.c_str())));
        case ui::GridKind::Amount:
            return common::PNUMERO(number(t, name.c_str()));
        default:
            // The stock switch and the split key are not printed.
            return {};
    }
}

// Handles the calculated columns. The named cases must come first: what falls through to the end
// is read as a number field of the same name.
std::string InvoicePrintProtocol::COLUMNA(const std::string& name) {
    ui::JTABLA& t = lines();
    CALCULAFACT& engine = notes_.engine();
    const std::string type = lineType();
    const int vat = static_cast<int>(number(t, "TIVA"));
    const double ownVatPrice = number(t, "PVENTAIVA");
    // The line's own price with VAT wins when it is positive; otherwise it is worked out from the
    // net price. A price of 50 at 21 percent gives 50 * 121 / 100 = 60.5.
    const double vatPrice = common::ESPOSITIVO3(ownVatPrice)
                                ? ownVatPrice
                                : number(t, "PRECIO") * (100 + engine.PORCENTAJEIVA(vat)) / 100;
    // An untyped row prints no row number, so blank rows stay blank.
    if (name == "RECNO") return type.empty() ? std::string() : std::to_string(t.RECNO());
    if (name == "TIPO") {
        for (const LineTypeChoice& choice : types_)
            if (choice.second == type) return choice.first;
        return {};
    }
    if (name == "IVA") return engine.ETIQUETAIVA(vat);
    if (name == "OPERACION") {
        // A line with an operation type shows its label; with 0 the account text takes its place.
        const double operation = number(t, "TIPOOP");
        return operation != 0 ? engine.ETIQUETAOPERACION(static_cast<int>(operation))
                              : std::string(runtime::rtrim(text(t, "CUENTA")));
    }
    if (name == "PXQ") return common::PNUMERO(number(t, "PRECIO") * number(t, "CANTIDAD"));
    // Only lines of type "0" show a warehouse.
    if (name == "ALMACEN") return type == "0" ? warehouseName(text(t, "ALMACEN")) : std::string();
    if (name == "PVENTAIVA")
        return common::ESPOSITIVO3(ownVatPrice) ? common::PNUMERO(ownVatPrice) : PONDECP(vatPrice);
    // The discounts apply to the amount with VAT: a price of 60.5 and a quantity of 2 give 121
    // before the three discounts, joined into one, are taken off.
    if (name == "IMPCONIVA")
        return common::PNUMERO(DESCUENTAPRECIO(
            vatPrice * number(t, "CANTIDAD"),
            SUMA3DCTOS(number(t, "DCTO1"), number(t, "DCTO2"), number(t, "DCTO3"))));
    if (name == "FAMILIA") return families_.TEXTOUNA(static_cast<int>(number(t, "FAMILIA")));
    const double value = number(t, name.c_str());
    // A zero prints as nothing, which keeps text lines and unused discounts free of zeros.
    if (common::ESCERO3(value)) return {};
    if (name == "PRECIO") return PONDECP(value);
    if (name == "CANTIDAD") return PONDECQ(value);
    return common::CPNUMERO(Value(value), 0, 2);
}

std::string InvoicePrintProtocol::FMDATOSALBARAN(runtime::Symbol datum) {
    ui::JTABLA& t = lines();
    if (t.EOF_()) return {};
    if (datum.name() == "FECHA_ALBARAN") {
        const Value date = t.FIELDGET(Value("FECHA"));
        return date.isDate() ? ui::dateText(date.asDate()) : std::string();
    }
    if (datum.name() != "NUM_ALBARAN") return {};
    CLALBARANES& service = notes_.notes();
    data::JSERVER& table = service.SALB();
    // SEEK searches by the current order, so the order by number must be set first. A hit leaves
    // the note table on the note, which noteNumberText then reads; the table's order and record
    // stay changed afterwards.
    table.SETORDER(data::orders::documentos::kNumero);
    return table.SEEK(Value(number(t, "ALBARAN"))) ? noteNumberText(service) : std::string();
}

std::string InvoicePrintProtocol::FMNOTASALB() const {
    const int position = notes_.notes().positions().NOTAS;
    std::string joined;
    for (const runtime::Array& link : notes_.AALBARANES()) {
        const auto i = static_cast<std::size_t>(position - 1);
        std::string observations =
            i < link.size() && link[i].isString() ? link[i].asString() : std::string();
        // The batch printer trims each note's observations; the invoicing
        // tab joins them as they stand.
        if (printer_ == InvoicePrinter::Batch) observations = runtime::alltrim(observations);
        // A line break goes between notes only when the text does not already end in one: "A", an
        // empty note and "B" give "A", one break, "B". The length test comes first because size()
        // - 2 would wrap round on a shorter text.
        if (!joined.empty() && (joined.size() < 2 || joined.compare(joined.size() - 2, 2, "\r\n")))
            joined += "\r\n";
        joined += observations;
    }
    return joined;
}

// The branches are tried in order and the first match answers, so the invoice's own figures must
// stay ahead of the totals that share their names. An unset text means that the name was not
// recognised or has no source.
std::string InvoicePrintProtocol::FMVARIABLE(const std::string& name) {
    const std::string upper = runtime::upper(name);
    const auto [key, rest] = splitVariableName(name);
    // The index is one digit followed by an underscore, and the field begins at the third
    // character: DCTOCOM_1_IMPORTE splits into DCTOCOM_, index 1 and field IMPORTE.
    const int index = static_cast<int>(runtime::val(rest));
    const std::string field = rest.size() > 2 ? rest.substr(2) : std::string();
    const bool euros = settings::companySettings().ENEUROS;
    const CALCULAFACT& engine = notes_.engine();
    // Without delivery notes the notes' totals are nothing: the invoice's
    // own figures are the ones to print.
    const bool own = notes_.AALBARANES().empty() && source_.invoiceValue;
    std::optional<std::string> text;
    if (own && (key == "TOTAL" || key == "BASE" || key == "IVA")) {
        text = source_.invoiceValue(key);
    } else if (own && key == "CTOTAL") {
        text = common::NUMEROENLETRAS(common::VALCOMA(source_.invoiceValue("TOTAL")), euros);
    } else if (own && key == "IVA_" && source_.vatLine) {
        text = source_.vatLine(index, field);
    } else if (key == "FECHA") {
        text = source_.dateText();
    } else if (key == "FECHAREG") {
        text = source_.registrationDateText();
    } else if (key == "NUMEROREG") {
        text = source_.registrationNumberText();
    } else if (key == "FECHAL") {
        text = common::FULLDATE(ui::textDate(source_.dateText()));
    } else if (key == "NUMERO") {
        text = source_.numberText();
    } else if (key == "TOTAL") {
        text = common::PNUMERO(totals_.base + totals_.vat);
    } else if (key == "CTOTAL") {
        // The sum passes through its printed form and back, so the words state the same rounded
        // amount that TOTAL shows in figures.
        text = common::NUMEROENLETRAS(common::VALCOMA(common::PNUMERO(totals_.base + totals_.vat)),
                                      euros);
    } else if (key == "BASE") {
        // The batch printer gives the notes' base, the invoicing tab the base that VAT is worked
        // on.
        text = common::PNUMERO(printer_ == InvoicePrinter::Batch ? totals_.base : totals_.vatBase);
    } else if (key == "IVA") {
        text = common::PNUMERO(totals_.vat);
    } else if (key == "SUMAYSIGUE") {
        text = printing::FMSUMAYSIGUE(lines());
    } else if (key == "TOTALMENOSIRPF") {
        // For the batch printer, a base of 100 with VAT 21 and IRPF 15 gives 106. The invoicing
        // tab prints the engine's final total, in which the other deductions count as well.
        text = common::PNUMERO(printer_ == InvoicePrinter::Batch
                                   ? totals_.base + totals_.vat - totals_.irpf
                                   : totals_.finalTotal);
    } else if (key == "CL_") {
        text = printing::FMVARCLIENTE(rest, source_.party());
    } else if (key == "PR_") {
        text = printing::FMVARPROVEEDOR(rest, source_.party());
    } else if (key == "IVA_") {
        text = engine.CIVA(index, field);
    } else if (key == "VTO_") {
        text = source_.dueDate(index, field);
    } else if (key == "NOTA_") {
        text = printing::FMVARNOTA(source_.notes(), index);
    } else if (key == "NOTAALB_") {
        text = printing::FMVARNOTA(FMNOTASALB(), index);
    } else if (key == "DCTOCOM_") {
        text = engine.FMVARDCTOCOM(index, field);
    } else if (key == "DCTOPP_") {
        text = engine.FMVARDCTOPP(index, field);
    } else if (key == "AUMENTO_") {
        text = engine.FMVARAUMENTO(index, field);
    } else if (key == "RETENCION_") {
        text = engine.FMVARRETENCION(index, field);
    } else if (key == "SUPLIDO_") {
        text = engine.FMVARSUPLIDO(index, field);
    } else if (key == "IRPF_") {
        text = engine.FMVARIRPF(rest);
    } else if (key == "IA_") {
        if (source_.additional) text = source_.additional(rest);
    } else if (key == "FACT_") {
        // FACT_TOTAL asks the invoice for TOTAL, so these names give its own figures even when
        // notes are linked and the plain TOTAL comes from them.
        text = source_.invoiceValue(rest);
    } else if (key == "REFERENCIAS") {
        text = source_.references();
    } else if (key == "CTA_") {
        // The account callback gets the whole name in upper case, prefix included, and not just
        // the part after it.
        text = source_.account(upper);
    }
    // An unknown name prints itself with the "not found" words, so a mistake in a format shows on
    // paper. A known variable with an empty value is set and prints nothing.
    if (!text) text = upper + " " + core::TRADUCE_("No encontrado");
    return std::string(runtime::alltrim(*text));
}

}  // namespace vyr::commerce
