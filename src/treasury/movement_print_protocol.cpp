/*
 * Feeds the printing of one bank movement from the state of its editing. Starting a job sets the
 * line cursor to 0 and stores the customer and supplier; header variables are then answered by
 * name and payment lines by column and number. The start has to come first, since the "CL_" and
 * "PR_" variables rely on the stored accounts and the line printing on the cursor.
 */
#include "treasury/movement_print_protocol.h"

#include "common/amount_texts.h"
#include "core/traduce.h"
#include "runtime/expression.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "treasury/bank_movement_editing.h"

namespace vyr::treasury {

namespace {

// The answer for a name no branch recognises, and for one whose optional callback is not set, so
// that it stands out from a variable that is merely empty.
const std::string kUnknown(18, '+');

}  // namespace

std::vector<printing::CLAPUFORM> MovementPrintProtocol::FMINITRABAJO(int job) {
    (void)job;
    cursor_ = 0;
    customer_ = editing_.lines().DAMECLIENTE();
    supplier_ = editing_.lines().DAMEPROVEEDOR();
    std::vector<printing::CLAPUFORM> columns;
    // These keys are the ones detailValue compares with; a key changed only here would print an
    // empty column.
    printing::CLAPUFORMADD(columns, "TIPO", core::TRADUCE_("Tipo"));
    printing::CLAPUFORMADD(columns, "COBRO", core::TRADUCE_("Cobro"));
    printing::CLAPUFORMADD(columns, "PAGO", core::TRADUCE_("Pago"));
    printing::CLAPUFORMADD(columns, "NUMERO", core::TRADUCE_("N\xFAmero"));
    printing::CLAPUFORMADD(columns, "TEXTO", core::TRADUCE_("Descripci\xF3n"));
    printing::CLAPUFORMADD(columns, "FECHA", core::TRADUCE_("Fecha"));
    return columns;
}

std::vector<printing::FormatVariable> MovementPrintProtocol::FMLISTAVARIABLES() {
    std::vector<printing::FormatVariable> list{
        {core::TRADUCE_("Fecha"), "FECHA"},       {core::TRADUCE_("Concepto"), "TEXTO"},
        {core::TRADUCE_("Total"), "TOTAL"},       {core::TRADUCE_("Saldo nuevo"), "SALDO"},
        {core::TRADUCE_("Punteado"), "PUNTEADO"}, {core::TRADUCE_("Banco"), "BANCO"}};
    if (editing_.entity().numbered()) list.push_back({core::TRADUCE_("N\xFAmero"), "NUMERO"});
    // The page callbacks are optional: without them their variables are not offered in the list.
    if (pages_.listInformation) pages_.listInformation(list);
    printing::FMLISNOTAS(list);
    printing::FMLISCLIENTES(list);
    printing::FMLISPROVEEDORES(list);
    if (pages_.listAccounts) pages_.listAccounts(list);
    return list;
}

int MovementPrintProtocol::FMNUMAPUNTES() { return editing_.lines().NUMPAGOS(); }

std::string MovementPrintProtocol::FMVARIABLE(const std::string& name) {
    const std::string upper = runtime::upper(name);
    const std::size_t bar = upper.find('_');
    // The prefix keeps its underscore: "CL_NOMBRE" splits into "CL_" and "NOMBRE", while "FECHA"
    // is all prefix with an empty rest. Only the first underscore splits, so "IA_A_B" leaves
    // "A_B".
    const std::string prefix = bar == std::string::npos ? upper : upper.substr(0, bar + 1);
    const std::string rest = bar == std::string::npos ? std::string() : upper.substr(bar + 1);
    if (prefix == "FECHA") return editing_.date.text(runtime::Expression::settings().century);
    if (prefix == "TEXTO") return editing_.text;
    // A total text supplied from outside replaces the plain formatting of the edited total.
    if (prefix == "TOTAL") return totalText_ ? totalText_() : common::PNUMERO(editing_.total);
    if (prefix == "SALDO") return common::PNUMERO(editing_.newBalance());
    if (prefix == "PUNTEADO") return editing_.ticked ? core::TRADUCE_("SI") : core::TRADUCE_("NO");
    if (prefix == "BANCO") {
        const std::optional<BankRecord> bank = readBank(editing_.entity().number);
        return bank ? bank->NOMBRE : std::string();
    }
    if (prefix == "NUMERO" && numberText_) return std::string(runtime::alltrim(numberText_()));
    if (prefix == "IA_" && pages_.information) return pages_.information(rest);
    // Unlike the information callback, which gets only the rest, this one receives the whole
    // upper-cased name with its "CTA_" prefix.
    if (prefix == "CTA_" && pages_.account) return pages_.account(upper);
    if (prefix == "NOTA_")
        return printing::FMVARNOTA(editing_.notes, static_cast<int>(runtime::val(rest)));
    // A movement without a customer prints nothing here, rather than the plus signs of an unknown
    // name; the supplier branch does the same.
    if (prefix == "CL_")
        return customer_.empty() ? std::string() : printing::FMVARCLIENTE(rest, customer_);
    if (prefix == "PR_")
        return supplier_.empty() ? std::string() : printing::FMVARPROVEEDOR(rest, supplier_);
    return kUnknown;
}

std::string MovementPrintProtocol::detailValue(const std::string& column, int n) const {
    // Lines count from 1. A number outside the payments gives an empty text, and so does an
    // unknown column below, so neither ever shows plus signs.
    if (n < 1 || n > editing_.lines().NUMPAGOS()) return {};
    const PaymentLineTexts t = editing_.lines().IMPVARIABLES(n);
    if (column == "TIPO") return t.IMPTIPO;
    if (column == "COBRO") return t.IMPCOBRO;
    if (column == "PAGO") return t.IMPPAGO;
    if (column == "NUMERO") return t.IMPNUMERO;
    if (column == "TEXTO") return t.IMPTEXTO;
    if (column == "FECHA") return t.IMPFECHA;
    return {};
}

std::vector<std::string> MovementPrintProtocol::FMAPUNTE(
    const std::vector<printing::SheetColumn>& columns, int) {
    // Printing chooses the line numbers it asks for; the range check in detailValue covers those
    // beyond the last payment.
    return printing::FMAPUNTELINEAS(cursor_, columns, [this](const std::string& column, int line) {
        return detailValue(column, line);
    });
}

}  // namespace vyr::treasury
