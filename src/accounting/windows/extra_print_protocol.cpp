/*
 * Answers the printing of an extra movement from the state of its editor. FMINITRABAJO resets the
 * cursor, and FMAPUNTE then hands that cursor and detailValue to the shared line routine. Header
 * variables come from the editor's view, from totals added up on request, or from the callbacks in
 * window_, which reach the parts of the window the editor does not know. As nothing is copied at
 * the start, each answer reflects the lines and fields at the moment of the call.
 */
#include "accounting/windows/extra_print_protocol.h"

#include "accounting/account_code.h"
#include "accounting/extra_editor.h"
#include "accounting/record_information.h"
#include "accounting/windows/entry_print_protocol.h"
#include "common/amount_texts.h"
#include "core/traduce.h"
#include "runtime/text.h"
#include "settings/fcuenta.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"

namespace vyr::accounting {

namespace {

const std::string kUnknown(18, '+');

// The text of a number variable's rest: its leading digits as a number.
int noteLine(const std::string& rest) {
    int n = 0;
    // Reading stops at the first character that is not a digit: "12A" gives 12, while "A1" and an
    // empty rest give 0.
    for (const char c : rest) {
        if (c < '0' || c > '9') break;
        n = n * 10 + (c - '0');
    }
    return n;
}

}  // namespace

std::vector<printing::CLAPUFORM> ExtraPrintProtocol::FMINITRABAJO(int job) {
    (void)job;
    cursor_ = 0;
    std::vector<printing::CLAPUFORM> fields;
    printing::CLAPUFORMADD(fields, "TEXTO", core::TRADUCE_("Texto apunte"));
    printing::CLAPUFORMADD(fields, "CUENTA", core::TRADUCE_("Cuenta"));
    printing::CLAPUFORMADD(fields, "TCUENTA", core::TRADUCE_("Texto cuenta"));
    printing::CLAPUFORMADD(fields, "IMPORTE", core::TRADUCE_("Importe"));
    printing::CLAPUFORMADD(fields, "DEBE", core::TRADUCE_("Debe"));
    printing::CLAPUFORMADD(fields, "HABER", core::TRADUCE_("Haber"));
    printing::CLAPUFORMADD(fields, "VENCIMIENTOS", core::TRADUCE_("Vencimientos"));
    return fields;
}

std::vector<printing::FormatVariable> ExtraPrintProtocol::FMLISTAVARIABLES() {
    std::vector<printing::FormatVariable> list{
        {core::TRADUCE_("Fecha"), "FECHA"},
        {core::TRADUCE_("Descripción"), "TEXTO"},
        {core::TRADUCE_("Tipo de asiento"), "TASIENTO"},
        {core::TRADUCE_("Número"), "NUMERO"},
        {core::TRADUCE_("Total debe"), "TOTALDEBE"},
        {core::TRADUCE_("Total haber"), "TOTALHABER"},
    };
    // The setting decides just what is offered in the list; whether an "IA_" name gets a value
    // depends on the information callback in FMVARIABLE.
    if (settings::programSettings().SIIAEXTRAS) FMLISTAVARIABLESIA(list, extraInformation());
    printing::FMLISNOTAS(list);
    FMLISTAVARIABLESCUENTAS(list);
    return list;
}

int ExtraPrintProtocol::FMNUMAPUNTES() { return static_cast<int>(editor_.NUELISTAPUNTES.size()); }

std::string ExtraPrintProtocol::FMTOTAL(bool debit) const {
    double debe = 0, haber = 0;
    for (const LineaExtra& line : editor_.NUELISTAPUNTES)
        (line.dh == "D" ? debe : haber) += line.importe;
    return common::PNUMERO(debit ? debe : haber);
}

std::string ExtraPrintProtocol::FMVARIABLE(const std::string& name) {
    const std::string upper = runtime::upper(name);
    const std::size_t bar = upper.find('_');
    // "NOTA_7" splits into "NOTA_" and "7"; a name without an underscore is its own prefix and has
    // an empty rest.
    const std::string prefix = bar == std::string::npos ? upper : upper.substr(0, bar + 1);
    const std::string rest = bar == std::string::npos ? std::string() : upper.substr(bar + 1);
    ExtraEditorView& view = editor_.view();
    if (prefix == "FECHA") return view.CADFECHA();
    if (prefix == "TEXTO") return view.description();
    // Calling an empty std::function throws, so each callback is tested before use.
    if (prefix == "TASIENTO") return window_.typeCaption ? window_.typeCaption() : std::string();
    if (prefix == "TOTALDEBE") return FMTOTAL(true);
    if (prefix == "TOTALHABER") return FMTOTAL(false);
    if (prefix == "NUMERO") return window_.numberText ? window_.numberText() : std::string();
    // The callback gets the letter alone, while accountVariable below gets the whole name with
    // "CTA_". If the callback is not set, the name falls through to the plus signs.
    if (prefix == "IA_" && window_.information) return window_.information(rest);
    if (prefix == "NOTA_") return printing::FMVARNOTA(view.notes(), noteLine(rest));
    if (prefix == "CTA_" && window_.accountVariable) return window_.accountVariable(upper);
    return kUnknown;
}

std::string ExtraPrintProtocol::detailValue(const std::string& field, int n) const {
    // Lines count from 1, so the index is n - 1; numbers outside the list print empty.
    if (n < 1 || n > static_cast<int>(editor_.NUELISTAPUNTES.size())) return {};
    const LineaExtra& line = editor_.NUELISTAPUNTES[static_cast<std::size_t>(n) - 1];
    const bool debit = line.dh == "D";
    if (field == "TEXTO") return line.texto;
    if (field == "CUENTA") return settings::FCUENTA(settings::companySettings(), line.cuenta);
    if (field == "TCUENTA")
        return std::string(runtime::rtrim(LEECUENTA(line.cuenta, 3).asString()));
    if (field == "IMPORTE") return common::PNUMERO(line.signedAmount());
    // DEBE and HABER exclude each other: a line fills one and leaves the other blank, whereas
    // IMPORTE is printed for both sides.
    if (field == "DEBE") return debit ? common::PNUMERO(line.importe) : std::string();
    if (field == "HABER") return debit ? std::string() : common::PNUMERO(line.importe);
    if (field == "VENCIMIENTOS") return line.vencimientos.LISTAFECHAS(line.signedAmount());
    return {};
}

std::vector<std::string> ExtraPrintProtocol::FMAPUNTE(
    const std::vector<printing::SheetColumn>& columns, int) {
    return printing::FMAPUNTELINEAS(cursor_, columns, [this](const std::string& column, int line) {
        return detailValue(column, line);
    });
}

}  // namespace vyr::accounting
