/*
 * Lists the banks for the journal windows and passes document operations on to whichever subsystem
 * installed them. The installed functions sit in one shared set, and each wrapper looks up its own
 * slot at the moment of the call, so an operation may be installed at any time before its first
 * use. An empty slot ends in a message for the editors and in a message plus false for the
 * deletions, while the balance recalculation has its own rule.
 */
#include "accounting/source_documents.h"

#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fbancos.h"
#include "data/marcaposicion.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/text.h"

namespace vyr::accounting {

namespace {

std::string trimmed(const std::string& text) { return std::string(runtime::rtrim(text)); }

// Takes the untranslated Spanish caption, as the translation happens here; callers must not
// translate it first.
void unavailable(const char* document) { core::NODISPONIBLE(core::TRADUCE_(document)); }

}  // namespace

std::vector<BankEntry> ALISTABANCOS(bool withCompensation) {
    auto* banks = &data::companyTable<data::FBANCOS>(data::kBancos);
    data::MARCAPOSICION mark(banks);
    // A filter left on the table by another user of it would hide banks from the list. The mark
    // above is taken before the order and position change, so that RECUPERA has the caller's place
    // to go back to.
    banks->CLEARFILTER();
    std::vector<BankEntry> list;
    // The ledger account padded to the company's digits (an empty one stays
    // empty), so it compares with any account code as stored.
    const auto entry = [banks] {
        const std::string account(runtime::alltrim(banks->CUENTA()));
        return BankEntry{banks->RECNO(), banks->NUMERO(), trimmed(banks->NOMBRE()),
                         account.empty() ? account : core::XCUENTA(account)};
    };
    // In name order, the compensation record (when asked for) where its
    // name sorts.
    banks->SETORDER(data::orders::bancos::kNombre);
    // Of the numbers 0 and below only -1 can enter, and only on request: records numbered 3, 0 and
    // -1 give 3 and -1 with withCompensation, and just 3 without it.
    for (banks->GOTOP(); !banks->EOF_(); banks->SKIP(1))
        if (banks->NUMERO() > 0 || (withCompensation && banks->NUMERO() == -1))
            list.push_back(entry());
    mark.RECUPERA();
    return list;
}

SourceDocumentServices& sourceDocumentServices() {
    static SourceDocumentServices services;
    return services;
}

void EMI1EDITA(platform::WindowHandle owner, std::uint32_t record) {
    // Returning the void call leaves the function here, so the message below is reached only when
    // the slot is empty.
    if (const auto& run = sourceDocumentServices().EMI1EDITA) return run(owner, record);
    unavailable("Facturas emitidas");
}

void REC1EDITA(platform::WindowHandle owner, std::uint32_t record) {
    if (const auto& run = sourceDocumentServices().REC1EDITA) return run(owner, record);
    unavailable("Facturas recibidas");
}

void EXT1EDITA(platform::WindowHandle owner, std::uint32_t record) {
    if (const auto& run = sourceDocumentServices().EXT1EDITA) return run(owner, record);
    unavailable("Movimientos extras");
}

void MULTIPLEEXTRA(platform::WindowHandle owner) {
    if (const auto& run = sourceDocumentServices().MULTIPLEEXTRA) return run(owner);
    unavailable("Movimientos extras");
}

void MB1EDITA(platform::WindowHandle owner, std::uint32_t record, const BankEntry& bank) {
    if (const auto& run = sourceDocumentServices().MB1EDITA) return run(owner, record, bank);
    unavailable("Movimientos de tesorería");
}

void REM1EDITA(platform::WindowHandle owner, std::uint32_t record) {
    if (const auto& run = sourceDocumentServices().REM1EDITA) return run(owner, record);
    unavailable("Remesas de vencimientos");
}

bool BORRAER(platform::WindowHandle owner, char kind, bool interactive, bool investmentGoods) {
    if (const auto& run = sourceDocumentServices().BORRAER)
        return run(owner, kind, interactive, investmentGoods);
    // The letter only picks the caption here: any kind other than 'E' is reported as received
    // invoices.
    unavailable(kind == 'E' ? "Facturas emitidas" : "Facturas recibidas");
    return false;
}

bool BORRA1EXTRA(platform::WindowHandle owner, bool ask) {
    if (const auto& run = sourceDocumentServices().BORRA1EXTRA) return run(owner, ask);
    unavailable("Movimientos extras");
    return false;
}

bool BORRA1REGISTROMB(platform::WindowHandle owner) {
    if (const auto& run = sourceDocumentServices().BORRA1REGISTROMB) return run(owner);
    unavailable("Movimientos de tesorería");
    return false;
}

void RECALCULASALDOBANCO(double bank) {
    // An empty slot is passed over in silence, unlike in the other wrappers: no message appears
    // and no balance is recalculated.
    if (const auto& run = sourceDocumentServices().RECALCULASALDOBANCO) run(bank);
}

}  // namespace vyr::accounting
