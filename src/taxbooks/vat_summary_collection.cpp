#include <cmath>

#include "accounting/account_code.h"
#include "accounting/extra_amounts.h"
#include "accounting/journal_codes.h"
#include "common/amount_tests.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fcuentas.h"
#include "data/fdiario.h"
#include "data/ffacturas.h"
#include "data/fiva.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "invoicing/vat_lines.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "taxbooks/reportiva.h"
#include "taxbooks/resumeniva.h"
#include "taxbooks/vat_rows.h"

namespace vyr::taxbooks {

namespace {

namespace vl = invoicing::vat_line;
using runtime::Array;
using runtime::Date;
using runtime::Value;

// The journal's rows on `account` (as the journal stores it, trimmed) from
// `from` on, in date order: the table is left on the first of them.
bool seekAccount(data::FDIARIO& journal, const std::string& account, Date from) {
    journal.SEEK(Value(runtime::padr(account, 12) + from.dtos()), true);
    return onAccount(journal, account);
}

// Adds a settlement amount to the account's DEBE (positive) or HABER
// (negative); an empty account or a zero amount records nothing.
void settle(data::FCUENTAS& chart, const Value& account, double amount) {
    const std::string code(runtime::alltrim(account.isString() ? account.asString() : ""));
    if (code.empty() || amount == 0) return;
    accounting::PONDEBEHABER(chart, runtime::padr(code, 12), amount);
}

// The VAT lines of the invoices of one table that fall into the period:
// cash-basis invoices by what was settled in it, the others by their date.
// `take` gets each invoice with lines, the table on it.
template <class Invoices>
void collectInvoices(Invoices& invoices, const char* kind, Date from, Date to,
                     const std::function<void(std::vector<Array>&)>& take) {
    for (invoices.GOTOP(); !invoices.EOF_(); invoices.SKIP()) {
        std::vector<Array> lines;
        if (invoices.CCAJA() == "S") {
            lines = invoicing::LEEIVAFACTURACC(kind, invoices.NUMERO(), invoices.FECHA(), from, to);
        } else if (invoices.FECHA() >= from && invoices.FECHA() <= to) {
            lines = invoicing::LEEIVAFACTURA(kind, invoices.NUMERO(), true);
        }
        if (!lines.empty()) take(lines);
    }
}

}  // namespace

bool RESUMENIVA::LEEDATOS() {
    using core::TRADUCE_;
    const std::string& label = settings::companySettings().ETIIVA;
    core::MENSESPERA(core::_1(TRADUCE_("Recopilando %1 Repercutido"), label));
    data::FCUENTAS& chart = accounting::SCUENTASIMPORTES0();
    AREPERCUTIDO.clear();
    ASOPORTADO.clear();
    REPORTIVA file(AFECHAS[0], AFECHAS[1]);

    // A line whose type number is 0 or less belongs to the other side, with
    // its amounts turned round; the settlement takes it as the line holds it.
    const auto take = [&](Array& line, bool issued) {
        const double type = number(line, vl::kNumero);
        const bool ownSide = type > 0;
        if (!ownSide) line[vl::kNumero - 1] = Value(-type);
        const bool output = issued == ownSide;
        if (output) {
            file.REPERCUTIDO(line);
        } else {
            file.SOPORTADO(line);
        }
        addToGroups(output ? AREPERCUTIDO : ASOPORTADO, line, ownSide ? 1 : -1);
        if (text(line, vl::kNoDedu) != "S") {
            const double sign = issued ? 1 : -1;
            settle(chart, line[vl::kIvaCta - 1], sign * number(line, vl::kIvaTotal));
            settle(chart, line[vl::kReCta - 1], sign * number(line, vl::kReTotal));
        }
    };
    auto& issued = data::companyTable<data::FEMITIDAS>(data::kEmitidas);
    collectInvoices(issued, "E", AFECHAS[0], AFECHAS[1], [&](std::vector<Array>& lines) {
        file.EMITIDA(issued);
        for (Array& line : lines) take(line, true);
    });
    core::MENSESPERA(core::_1(TRADUCE_("Recopilando %1 Soportado"), label));
    auto& received = data::companyTable<data::FRECIBIDAS>(data::kRecibidas);
    collectInvoices(received, "R", AFECHAS[0], AFECHAS[1], [&](std::vector<Array>& lines) {
        file.RECIBIDA(received);
        for (Array& line : lines) take(line, false);
    });
    // The script runs on an empty period too; its wait box takes the place
    // of the collection's, which stays open for the rest of the collection.
    file.CERRAR(OVENTANA);
    core::MENSESPERA(core::_1(TRADUCE_("Recopilando %1 Soportado"), label));
    MIRAIVABX();
    MIRAIVADEVOLVERANTERIOR();
    if (AREPERCUTIDO.empty() && ASOPORTADO.empty()) {
        core::FINMENSESPERA();
        core::MENSAJE(TRADUCE_("No hay datos en este periodo"));
        return false;
    }
    return true;
}

void RESUMENIVA::MIRAIVABX() {
    // One template row per VAT type; each VAT or surcharge account belongs
    // to the first active type that uses it, or to the last type when no
    // active one does.
    struct Claim {
        std::string code;
        bool inactive = false;
        std::size_t row = 0;
        double rate = 0;
        bool vat = true;
        bool output = true;
    };
    std::vector<Array> outputRows, inputRows;
    std::vector<Claim> claims;
    data::FIVA& types = data::companyTable<data::FIVA>(data::kTiposIva);
    types.SETORDER(data::orders::kRecordOrder);
    for (types.GOTOP(); !types.EOF_(); types.SKIP()) {
        const bool output = types.TIPO() == "R";
        std::vector<Array>& rows = output ? outputRows : inputRows;
        rows.push_back({Value(), Value(), Value(), Value(types.NUMERO()), Value(types.IVA()),
                        Value(types.CTA_IVA()), Value(0.0), Value(types.IVA_RE()),
                        Value(types.CTA_IVA_RE()), Value(0.0), Value(0.0), Value("N"), Value("N")});
        for (const bool vat : {true, false}) {
            const std::string code = core::XCUENTA(vat ? types.CTA_IVA() : types.CTA_IVA_RE());
            const double rate = vat ? types.IVA() : types.IVA_RE();
            if (runtime::alltrim(code).empty() || common::ESCERO3(rate)) continue;
            const Claim claim{code, types.INACTIVO(), rows.size() - 1, rate, vat, output};
            auto found = std::find_if(claims.begin(), claims.end(),
                                      [&code](const Claim& c) { return c.code == code; });
            if (found == claims.end()) {
                claims.push_back(claim);
            } else if (found->inactive) {
                *found = claim;
            }
        }
    }

    data::FDIARIO& journal =
        data::companyTable<data::FDIARIO>(data::kDiario, data::orders::diario::kCuenta);
    const int decimals = settings::companySettings().DECIMALES;
    for (const Claim& claim : claims) {
        double sum = 0;
        for (bool on = seekAccount(journal, claim.code, AFECHAS[0]);
             on && !(journal.FECHA() > AFECHAS[1]);
             on = journal.SKIP() && onAccount(journal, claim.code)) {
            const std::string origin = journal.TIPO();
            if (journal.TPASIENTO() == "M" && (origin == "B" || origin == "X"))
                sum += journal.IMPORTE();
        }
        // Output VAT is a credit on its account, input VAT a debit.
        const double amount = claim.output ? -sum : sum;
        Array& row = (claim.output ? outputRows : inputRows)[claim.row];
        row[(claim.vat ? vl::kIvaTotal : vl::kReTotal) - 1] = Value(amount);
        // Each account with something posted gives the base in turn, so the
        // last of them (the surcharge, for a type claiming both) is the one
        // kept; an account with nothing posted must not wipe a base already
        // worked out.
        if (common::NOCERO3(amount))
            row[vl::kBase - 1] = Value(runtime::roundHalfAway(amount * 100 / claim.rate, decimals));
    }

    data::FCUENTAS& chart =
        data::companyTable<data::FCUENTAS>(data::kCuentas, data::orders::cuentas::kCuenta);
    const auto append = [&chart](std::vector<Array>& rows, std::vector<Array>& list, double sign) {
        bool first = true;
        for (const Array& row : rows) {
            const double vat = number(row, vl::kIvaTotal);
            const double surcharge = number(row, vl::kReTotal);
            if (common::ESCERO3(vat) && common::ESCERO3(surcharge)) continue;
            if (first) list.emplace_back();
            first = false;
            if (!common::ESCERO3(vat)) settle(chart, row[vl::kIvaCta - 1], sign * vat);
            if (!common::ESCERO3(surcharge)) settle(chart, row[vl::kReCta - 1], sign * surcharge);
            list.push_back(row);
        }
    };
    append(outputRows, AREPERCUTIDO, 1);
    append(inputRows, ASOPORTADO, -1);
}

void RESUMENIVA::MIRAIVADEVOLVERANTERIOR() {
    NDEVOLVERANTERIOR = 0;
    const std::string account(runtime::alltrim(settings::companySettings().IVADEBE));
    if (account.empty()) return;
    data::FDIARIO& journal =
        data::companyTable<data::FDIARIO>(data::kDiario, data::orders::diario::kCuenta);
    Date day = SIFINAL ? AFECHAS[1] : AFECHAS[0];
    if (!SIFINAL) {
        const std::vector<settings::PeriodoContable> periods =
            settings::companySettings().LEEPERIODOSCONTABLES_TODOS();
        const bool yearStarts = std::any_of(periods.begin(), periods.end(),
                                            [&](const auto& p) { return p.inicio == day; });
        if (yearStarts) {
            // The balance a year starts with is its opening entry's.
            DFECHADEVOLVER = day;
            for (bool on = seekAccount(journal, account, day); on && journal.FECHA() == day;
                 on = journal.SKIP() && onAccount(journal, account)) {
                if (journal.TPASIENTO() == "A") {
                    NDEVOLVERANTERIOR = journal.IMPORTE();
                    break;
                }
            }
            return;
        }
        day = day.addDays(-1);
    }
    DFECHADEVOLVER = day;
    // Backwards from the day to the latest opening entry; on the day itself
    // closing entries never count and settlements only for a balance taken
    // before the period.
    bool on = seekAccount(journal, account, day.addDays(1));
    on = journal.EOF_() ? journal.GOBOTTOM() : journal.SKIP(-1);
    for (on = on && !journal.BOF() && onAccount(journal, account); on;
         on = journal.SKIP(-1) && !journal.BOF() && onAccount(journal, account)) {
        const std::string type = journal.TPASIENTO();
        if (journal.FECHA() == day && (type == "P" || type == "Z")) {
            if (type == "P" && !SIFINAL) NDEVOLVERANTERIOR += journal.IMPORTE();
            continue;
        }
        NDEVOLVERANTERIOR += journal.IMPORTE();
        if (type == "A") break;
    }
}

}  // namespace vyr::taxbooks
