/*
 * Reads, lists, numbers, saves, deletes and searches the payment terms of the company. Accounts
 * and due dates name a term by its number, 0 standing for none, which is why numbering looks
 * through both tables and deleting resets the accounts. These functions move the record of the
 * term table, and some set its order, so a caller cannot count on its position afterwards. Saving
 * and deleting hold the company write lock from start to end.
 */
#include "treasury/payment_terms.h"

#include <algorithm>

#include "accounting/account_code.h"
#include "common/bulk_write_guard.h"
#include "common/record_numbering.h"
#include "core/mensaje.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fcuentas.h"
#include "data/fvencimientos.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/text.h"

namespace vyr::treasury {

namespace {

constexpr int kLastTerm = 999;

data::FTIPOVTOS& termTable() {
    return data::companyTable<data::FTIPOVTOS>(data::kTiposVencimiento);
}

PaymentTerm termOf(data::FTIPOVTOS& table) {
    PaymentTerm t;
    t.record = table.RECNO();
    t.NUMERO = int(table.NUMERO());
    t.TEXTO = table.TEXTO();
    t.CLIDEF = table.CLIDEF();
    t.PROVDEF = table.PROVDEF();
    t.ESTADO = table.ESTADO();
    return t;
}

PaymentTerm placeholder() {
    PaymentTerm t;
    t.TEXTO = core::TRADUCE_("Sin determinar");
    return t;
}

// A blank flag, "N" or a lower-case "s" all count as unmarked.
bool marked(std::string_view flag) { return runtime::alltrim(flag) == "S"; }

}  // namespace

// Zero, negative and unknown numbers give the "Sin determinar" placeholder, so there is a text to
// show in every case. A term found leaves the table standing on it.
PaymentTerm LEETIPOVTO(double number) {
    if (number <= 0) return placeholder();
    data::FTIPOVTOS& table = termTable();
    table.SETORDER(data::orders::tipos_vencimiento::kNumero);
    if (!table.SEEK(runtime::Value(number))) return placeholder();
    return termOf(table);
}

PaymentTerm LEETIPOVTOCTA(std::string_view account) {
    // {record, CUENTA, TEXTO, DEBE, HABER, PENTIDAD, PDIRECTO, PTIPO, MARCA}
    const runtime::Array chart = accounting::LEECUENTA(account);
    // PTIPO is the eighth element, hence the size test before reading index 7; an account without
    // a positive record number gets the placeholder.
    if (chart.size() < 8 || chart[0].asNumber() <= 0) return placeholder();
    return LEETIPOVTO(chart[7].asNumber());
}

TIPOVTOS::TIPOVTOS(std::string_view kind) : kind_(kind) { LEE(); }

void TIPOVTOS::LEE() {
    ATIPOS.clear();
    defaultTerm_ = 0;
    data::FTIPOVTOS& table = termTable();
    table.SETORDER(data::orders::tipos_vencimiento::kNumero);
    for (table.GOTOP(); !table.EOF_(); table.SKIP(1)) {
        PaymentTerm t = termOf(table);
        // The first marked term in the table's order wins: if the second and the fifth are both
        // marked for customers, the second is the default. A kind other than "C" or "P" leaves it
        // at 0.
        if (defaultTerm_ == 0 &&
            ((kind_ == "C" && marked(t.CLIDEF)) || (kind_ == "P" && marked(t.PROVDEF))))
            defaultTerm_ = t.NUMERO;
        ATIPOS.push_back(std::move(t));
    }
}

// Looks in the list as last loaded, not in the table, and gives an empty text for an unknown
// number where LEETIPOVTO would give the placeholder.
std::string TIPOVTOS::ROTULO(double number) const {
    const auto it = std::find_if(ATIPOS.begin(), ATIPOS.end(),
                                 [&](const PaymentTerm& t) { return t.NUMERO == number; });
    return it == ATIPOS.end() ? std::string() : std::string(runtime::rtrim(it->TEXTO));
}

int nextPaymentTermNumber() {
    int next = common::NUEVONUMERO(termTable());
    // Numbers still named elsewhere stay taken after their term went.
    data::FVENCIMIENTOS& dueDates = data::companyTable<data::FVENCIMIENTOS>(data::kVencimientos);
    // If the term table proposes 5 but a due date still names 7, the result is 8; otherwise that
    // due date would silently take on the new term.
    for (dueDates.GOTOP(); !dueDates.EOF_(); dueDates.SKIP(1))
        next = std::max(next, int(dueDates.PTIPO()) + 1);
    data::FCUENTAS& accounts = data::companyTable<data::FCUENTAS>(data::kCuentas);
    for (accounts.GOTOP(); !accounts.EOF_(); accounts.SKIP(1))
        next = std::max(next, int(accounts.PTIPO()) + 1);
    // 0 tells the caller that no number is left: once 999 is in use the next would be 1000.
    return next > kLastTerm ? 0 : next;
}

std::uint32_t savePaymentTerm(PaymentTerm term) {
    // Taken before the number is chosen, so choosing it and appending its record happen under the
    // same lock.
    common::CompanyWriteLock lock;
    if (!lock.held()) return 0;
    data::FTIPOVTOS& table = termTable();
    if (!core::writableOrTell(table)) return 0;
    if (term.record != 0) {
        table.GOTO(term.record);
    } else {
        const int number = nextPaymentTermNumber();
        if (number == 0) {
            core::MUESTRAERROR(core::TRADUCE_("No quedan números libres de tipos de vencimiento"));
            return 0;
        }
        if (!core::appendOrTell(table)) return 0;
        table.NUMERO(number);
        term.record = table.RECNO();
    }
    // Read from the argument before the table is written, then stored as plain "S" or "N" whatever
    // padding came in.
    const bool customers = marked(term.CLIDEF), suppliers = marked(term.PROVDEF);
    table.TEXTO(term.TEXTO);
    table.CLIDEF(customers ? "S" : "N");
    table.PROVDEF(suppliers ? "S" : "N");
    table.ESTADO(term.ESTADO);
    // Keeps at most one default per side: saving a term marked for customers clears that mark on
    // the others but leaves their supplier mark alone.
    if (customers || suppliers) {
        for (table.GOTOP(); !table.EOF_(); table.SKIP(1)) {
            if (table.RECNO() == term.record) continue;
            if (customers && marked(table.CLIDEF())) table.CLIDEF("N");
            if (suppliers && marked(table.PROVDEF())) table.PROVDEF("N");
        }
        // The walk ends past the last record, so the table goes back to the saved term.
        table.GOTO(term.record);
    }
    if (!core::commitOrTell(table)) return 0;
    return term.record;
}

bool deletePaymentTerm(std::uint32_t record) {
    common::CompanyWriteLock lock;
    if (!lock.held()) return false;
    data::FTIPOVTOS& table = termTable();
    table.GOTO(record);
    // Read while the record still stands, because the accounts are matched by it after the
    // deletion.
    const double number = table.NUMERO();
    data::FCUENTAS& accounts = data::companyTable<data::FCUENTAS>(data::kCuentas);
    if (!core::writableOrTell(accounts)) return false;
    // The term goes first: a term another user holds is refused before any
    // account has lost it.
    if (!core::deleteOrTell(table) || !core::commitOrTell(table)) return false;
    // Accounts fall back to 0, which reads as the placeholder. Due dates keep the old number, and
    // nextPaymentTermNumber therefore treats it as taken.
    for (accounts.GOTOP(); !accounts.EOF_(); accounts.SKIP(1))
        if (accounts.PTIPO() == number) accounts.PTIPO(0);
    return core::commitOrTell(accounts);
}

bool findPaymentTerm(data::FTIPOVTOS& table, std::string_view text) {
    const std::string wanted = runtime::upper(text);
    const std::uint32_t start = table.RECNO();
    auto next = [&] {
        table.SKIP(1);
        if (table.EOF_()) table.GOTOP();
    };
    // Begins after the current record and wraps round, so repeating a search steps through the
    // matches. Standing on 3 of 4 records it tries 4, 1, 2 and lastly 3 itself.
    for (next();; next()) {
        // Still at the end after going back to the top means there are no records to search.
        if (table.EOF_()) return false;
        if (runtime::upper(table.TEXTO()).find(wanted) != std::string::npos) return true;
        if (table.RECNO() == start) {
            table.GOTO(start);
            return false;
        }
    }
}

}  // namespace vyr::treasury
