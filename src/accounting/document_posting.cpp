/*
 * Posts source documents (invoices, extra movements and bank movements) to the journal. The
 * single-document methods work on the record their table stands on, build signed lines with debits
 * positive and credits negative, and pass them to writeDocument, which collects the entry's
 * existing rows and texts before GRABA writes the new ones. The methods for a whole table position
 * each record in turn and call the single-document ones. Invoices and bank movements also depend
 * on the posting services, so their availability is tested first.
 */
#include "accounting/document_posting.h"

#include <algorithm>
#include <utility>

#include "accounting/journal_codes.h"
#include "accounting/journal_texts.h"
#include "accounting/posting_services.h"
#include "common/text_routines.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fbancos.h"
#include "data/fdiario.h"
#include "data/fdiariotxt.h"
#include "data/fexapuntes.h"
#include "data/fextras.h"
#include "data/ffacturas.h"
#include "data/ftesoreria.h"
#include "data/marcaposicion.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::accounting {

namespace {

// Wait-window progress of one pass over a table.
class Progress {
public:
    Progress(const std::string& text, std::uint32_t total) {
        core::MENSESPERATEXTO(text);
        core::MENSESPERATOTAL(total);
    }
    // Counts before reporting, so the first record shows as 1 and the last as the total.
    void step() { core::MENSESPERAPOSICION(++count_); }

private:
    std::int64_t count_ = 0;
};

}  // namespace

REGENERAASIENTOS::REGENERAASIENTOS() = default;

REGENERAASIENTOS::REGENERAASIENTOS(data::FDIARIO& journal, data::FDIARIOTXT& texts)
    : ASIENTOS(journal, texts) {}

// Leaves in AANTERIORES and ATEXTOS what the journal and the text table hold for one entry,
// emptying both lists first so that nothing of the previous document remains. Both tables are left
// in their kNumero order.
void REGENERAASIENTOS::LEEANTIGUO(std::string_view type, double number,
                                  std::string_view multiCode) {
    const std::string key = textKey(type, number, multiCode, "");
    // Type and suffix are padded to one character to compare equal with the stored fields: an
    // empty multiCode has to match a blank MULTI.
    const std::string kind = runtime::padr(type, 1);
    const std::string suffix = runtime::padr(multiCode, 1);
    AANTERIORES.clear();
    data::FDIARIO& journal = diario();
    journal.SETORDER(data::orders::diario::kNumero);
    // The result of SEEK is not tested, because the loop conditions already reject a row of
    // another entry; a new document simply gives empty lists.
    for (journal.SEEK(runtime::Value(key)); !journal.EOF_() && journal.TIPO() == kind &&
                                            journal.NUMERO() == number && journal.MULTI() == suffix;
         journal.SKIP(1)) {
        AANTERIORES.push_back({journal.RECNO(), journal.ASIENTO()});
    }
    ATEXTOS.clear();
    data::FDIARIOTXT& texts = diarioTxt();
    texts.SETORDER(data::orders::diario_txt::kNumero);
    for (texts.SEEK(runtime::Value(key)); !texts.EOF_() && texts.TIPO() == kind &&
                                          texts.NUMERO() == number && texts.MULTI() == suffix;
         texts.SKIP(1)) {
        ATEXTOS.push_back(EntryText::fromTable(texts));
    }
}

void REGENERAASIENTOS::writeDocument(std::string_view type, double number, runtime::Date date,
                                     std::string_view entryType, std::string_view sourceKey,
                                     std::vector<EntryLine>& entryLines,
                                     std::string_view multiCode) {
    // This must run before GRABA, which is handed the two lists it fills.
    LEEANTIGUO(type, number, multiCode);
    GRABA(type, number, date, entryType, sourceKey, entryLines, ATEXTOS, AANTERIORES, multiCode);
}

// Requires the invoice table of this kind to stand on the invoice. The first entry carries the
// invoice itself under a blank suffix; further ones, when the adjustments ask for them, get the
// suffixes "1" to "9".
void REGENERAASIENTOS::postInvoice(char kind) {
    if (!postingAvailable(kind)) {
        core::NODISPONIBLE(postingKindName(kind));
        return;
    }
    const PostingServices& services = postingServices();
    const bool issued = kind == kEmitida;
    data::JSERVER& table =
        issued ? static_cast<data::JSERVER&>(data::companyTable<data::FEMITIDAS>(data::kEmitidas))
               : data::companyTable<data::FRECIBIDAS>(data::kRecibidas);
    // The heading is copied into locals here, and the rest of the method no longer reads the
    // invoice table.
    double number = 0, shownNumber = 0, total = 0;
    runtime::Date date;
    std::string party, counterpart;
    if (issued) {
        auto& invoice = static_cast<data::FEMITIDAS&>(table);
        number = invoice.NUMERO();
        shownNumber = invoice.CNUMERO();
        date = invoice.FECHA();
        total = invoice.TOTAL();
        party = invoice.CLCUENTA();
        counterpart = invoice.TOCUENTA();
    } else {
        auto& invoice = static_cast<data::FRECIBIDAS&>(table);
        number = invoice.NUMERO();
        shownNumber = invoice.CNUMERO();
        date = invoice.FECHA();
        total = invoice.TOTAL();
        party = invoice.PRCUENTA();
        counterpart = invoice.TOCUENTA();
    }
    const InvoiceAdjustments adjustments = services.BASEAPUNTESER(kind, number);
    const std::vector<VatLine> vat = services.LEEIVAFACTURA(kind, number, true);
    // Non-deductible VAT stays in the sales or purchases amount.
    double base = total;
    for (const VatLine& v : vat) {
        // A total of 121 with 21 of deductible VAT leaves a base of 100; if that VAT is marked "S"
        // the base stays 121 and the loop below adds no VAT line for it.
        if (v.NODEDU != "S") base -= v.IVA_TOTAL + v.RE_TOTAL;
    }
    // VAT takes the side of the counterpart, so that the entry adds up to zero: issued gives 121,
    // -100 and -21, received gives 100, -121 and 21.
    const double sign = issued ? -1 : 1;
    std::vector<EntryLine> lines;
    if (issued) {
        lines = {{party, total}, {counterpart, -base}};
    } else {
        lines = {{counterpart, base}, {party, -total}};
    }
    for (const VatLine& v : vat) {
        if (v.NODEDU == "S") continue;
        // The two taxes are tested apart, so a rate without RE_TOTAL adds one line and not a
        // second one of zero.
        if (v.IVA_TOTAL != 0) lines.push_back({v.IVA_CTA, sign * v.IVA_TOTAL});
        if (v.RE_TOTAL != 0) lines.push_back({v.RE_CTA, sign * v.RE_TOTAL});
    }
    // The adjustments change the finished lines in place, so this comes after the VAT lines and
    // before the entry is written.
    if (adjustments.NUMAPUNTES > 0 && adjustments.CONTABILIDAD) adjustments.CONTABILIDAD(lines, 1);
    const std::string type(1, kind);
    // The source key comes from CNUMERO, while the entry itself is identified by NUMERO.
    const std::string sourceKey = common::NUMEROC4(static_cast<long long>(shownNumber));
    writeDocument(type, number, date, "M", sourceKey, lines);
    // Entries beyond the suffix "9" cannot be told apart in the journal:
    // they are left out rather than written over the tenth.
    const int entries = std::min(adjustments.NUMASIENTOS, kMaxAsientosDocumento);
    // k counts entries from 1 and the suffix is k - 1, so the second entry gets "1" and the tenth
    // "9".
    for (int k = 2; k <= entries; ++k) {
        // Further entries start with the same two accounts at zero, in the order of the first
        // entry, and leave the amounts to CONTABILIDAD.
        std::vector<EntryLine> further = issued
                                             ? std::vector<EntryLine>{{party, 0}, {counterpart, 0}}
                                             : std::vector<EntryLine>{{counterpart, 0}, {party, 0}};
        if (adjustments.CONTABILIDAD) adjustments.CONTABILIDAD(further, k);
        writeDocument(type, number, date, "M", sourceKey, further, std::to_string(k - 1));
    }
}

void REGENERAASIENTOS::UNAEMITIDA() { postInvoice(kEmitida); }

void REGENERAASIENTOS::UNARECIBIDA() { postInvoice(kRecibida); }

// Folds side and amount into one signed figure: 50 on "H" becomes -50, on another side it stays
// 50.
EntryLine extraLine(data::FEXAPUNTES& lines) {
    const double amount = lines.IMPORTE();
    return {lines.CUENTA(), runtime::rtrim(lines.DH()) == "H" ? -amount : amount};
}

// Requires the extras table to stand on the movement, whose lines are gathered through the kExtra
// order; a movement without lines is still posted, with an empty list.
void REGENERAASIENTOS::UNEXTRA() {
    data::FEXTRAS& extra = data::companyTable<data::FEXTRAS>(data::kExtras);
    data::FEXAPUNTES& lines = data::companyTable<data::FEXAPUNTES>(data::kExapun);
    const double number = extra.NUMERO();
    std::vector<EntryLine> entryLines;
    lines.SETORDER(data::orders::exapun::kExtra);
    for (lines.SEEK(runtime::Value(number)); !lines.EOF_() && lines.EXTRA() == number;
         lines.SKIP(1))
        entryLines.push_back(extraLine(lines));
    UNEXTRA(std::move(entryLines), false);
}

void REGENERAASIENTOS::UNEXTRA(std::vector<EntryLine> entryLines, bool unposted) {
    data::FEXTRAS& extra = data::companyTable<data::FEXTRAS>(data::kExtras);
    const double number = extra.NUMERO();
    const std::string type(runtime::rtrim(extra.TIPO()));
    // TIPO is trimmed for the entry type but padded back to one character here, so CLAVE starts at
    // the same place even when TIPO is blank.
    const std::string sourceKey = runtime::padr(type, 1) + extra.CLAVE();
    if (!unposted) {
        writeDocument("X", number, extra.FECHA(), type, sourceKey, entryLines);
        return;
    }
    // Seeking the journal in a shared table's batch would publish it.
    AANTERIORES.clear();
    ATEXTOS.clear();
    GRABA("X", number, extra.FECHA(), type, sourceKey, entryLines, ATEXTOS, AANTERIORES, " ");
}

// Tells whether an entry of this type exists with this number or a higher one. When the number
// itself is missing, the search stops on the next key: asked for 40 with 45 in the journal, it
// stands on 45 and the equal type gives true. A row in the text table alone is enough.
bool REGENERAASIENTOS::postedFrom(std::string_view type, double number) {
    const runtime::Value key(textKey(type, number, "", ""));
    const std::string kind = runtime::padr(type, 1);
    data::FDIARIO& journal = diario();
    journal.SETORDER(data::orders::diario::kNumero);
    if (journal.SEEK(key, true) || (!journal.EOF_() && journal.TIPO() == kind)) return true;
    data::FDIARIOTXT& texts = diarioTxt();
    texts.SETORDER(data::orders::diario_txt::kNumero);
    return texts.SEEK(key, true) || (!texts.EOF_() && texts.TIPO() == kind);
}

// Requires movements to stand on the movement and, except for kBancoRemesas, banks to stand on the
// bank whose account is wanted.
void REGENERAASIENTOS::UNMOVBANCO() {
    if (!postingAvailable(kMovBanco)) {
        core::NODISPONIBLE(postingKindName(kMovBanco));
        return;
    }
    const PostingServices& services = postingServices();
    data::FBANCOS& banks = data::companyTable<data::FBANCOS>(data::kBancos);
    data::FMOVBANCOS& movements = data::companyTable<data::FMOVBANCOS>(data::kMovBancos);
    // Called only to put the payments table in number order before the services read it; the table
    // itself is not used here.
    data::companyTable<data::FPAGOS>(data::kPagos, data::orders::pagos::kNumero);
    const double bank = movements.BANCO();
    const double number = movements.NUMERO();
    const std::string account =
        bank == kBancoRemesas ? services.firstPaymentAccount(bank, number) : banks.CUENTA();
    std::vector<EntryLine> entryLines;
    {
        // FECHA and CLAVE are still needed after the payment lines are gathered, so the place in
        // movements is marked and restored around that call.
        data::MARCAPOSICION position(&movements);
        entryLines = services.paymentEntryLines(bank, number, account);
        position.RECUPERA();
    }
    writeDocument("B", number, movements.FECHA(), "M", movements.CLAVE(), entryLines);
}

void REGENERAASIENTOS::postAllInvoices(char kind) {
    // Tested once before the pass; otherwise postInvoice would show its message again for every
    // invoice.
    if (!postingAvailable(kind)) {
        core::NODISPONIBLE(postingKindName(kind));
        return;
    }
    const bool issued = kind == kEmitida;
    const settings::RPARAMETROS& company = settings::companySettings();
    data::JSERVER& invoices =
        issued ? static_cast<data::JSERVER&>(data::companyTable<data::FEMITIDAS>(data::kEmitidas))
               : data::companyTable<data::FRECIBIDAS>(data::kRecibidas);
    // The company settings choose the order, and with it the sequence in which the invoices reach
    // the journal.
    invoices.SETORDER(issued ? company.NORDENEMITIDAS : company.NORDENRECIBIDAS);
    Progress progress(issued ? core::TRADUCE_("Procesando Facturas Emitidas ...")
                             : core::TRADUCE_("Procesando Facturas Recibidas ..."),
                      invoices.RECCOUNT());
    for (invoices.GOTOP(); !invoices.EOF_(); invoices.SKIP(1)) {
        progress.step();
        postInvoice(kind);
    }
}

void REGENERAASIENTOS::TODOSEMITIDAS() { postAllInvoices(kEmitida); }

void REGENERAASIENTOS::TODOSRECIBIDAS() { postAllInvoices(kRecibida); }

void REGENERAASIENTOS::TODOSEXTRAS() {
    data::FEXTRAS& extras = data::companyTable<data::FEXTRAS>(data::kExtras);
    extras.SETORDER(data::orders::extras::kFecha);
    // The order is set before the pass starts, and UNEXTRA sets it again for each movement.
    data::companyTable<data::FEXAPUNTES>(data::kExapun).SETORDER(data::orders::exapun::kExtra);
    Progress progress(core::TRADUCE_("Procesando Extras ..."), extras.RECCOUNT());
    for (extras.GOTOP(); !extras.EOF_(); extras.SKIP(1)) {
        progress.step();
        UNEXTRA();
    }
}

void REGENERAASIENTOS::TODOSBANCOS() {
    if (!postingAvailable(kMovBanco)) {
        core::NODISPONIBLE(postingKindName(kMovBanco));
        return;
    }
    data::FBANCOS& banks = data::companyTable<data::FBANCOS>(data::kBancos);
    data::FMOVBANCOS& movements = data::companyTable<data::FMOVBANCOS>(data::kMovBancos);
    banks.SETORDER(data::orders::bancos::kNumero);
    movements.SETORDER(data::orders::mov_bancos::kFecha);
    core::MENSESPERATOTAL(movements.RECCOUNT());
    struct Group {
        std::string name;
        double bank;
        std::uint32_t record;
    };
    // The two fixed groups put banks on record 1. The kBancoCompensacion movements thus take their
    // account from that record, while those of kBancoRemesas take it from their payments.
    std::vector<Group> groups = {
        {core::TRADUCE_("COMPENSACION DE VENCIMIENTOS"), kBancoCompensacion, 1},
        {core::TRADUCE_("Remesas de vencimientos"), kBancoRemesas, 1}};
    for (banks.GOTOP(); !banks.EOF_(); banks.SKIP(1)) {
        // Banks numbered zero or below are left out, so the pass over real banks does not repeat a
        // fixed group.
        if (banks.NUMERO() > 0) {
            groups.push_back(
                {std::string(runtime::alltrim(banks.NOMBRE())), banks.NUMERO(), banks.RECNO()});
        }
    }
    // Runs on across the groups, because the total announced above covers the whole movements
    // table.
    std::int64_t count = 0;
    for (const Group& group : groups) {
        core::MENSESPERATEXTO(core::TRADUCE_("Procesando") + " : " + group.name);
        // The same value as lower and upper limit confines the walk to one bank: bank 5 gives
        // "105". Adding 100 keeps the text three digits wide for small numbers.
        const runtime::Value scope(runtime::str(100 + group.bank, 3, 0));
        movements.ORDERSCOPE(0, scope);
        movements.ORDERSCOPE(1, scope);
        movements.GOTOP();
        // UNMOVBANCO reads the account from banks without searching for it, so the group's record
        // must be current before its movements are posted.
        banks.GOTO(group.record);
        while (!movements.EOF_()) {
            core::MENSESPERAPOSICION(++count);
            // Posting may move the table, so the walk returns to the remembered record before it
            // skips; otherwise movements could be missed or posted twice.
            const std::uint32_t record = movements.RECNO();
            UNMOVBANCO();
            movements.GOTO(record);
            movements.SKIP(1);
        }
    }
    // Empty values lift both limits; without this, later users of the table would see just the
    // last bank's movements.
    movements.ORDERSCOPE(0, runtime::Value());
    movements.ORDERSCOPE(1, runtime::Value());
}

bool REGENERAASIENTOS::TODOS() {
    const bool done = TODOSSC();
    CIERRA();
    return done;
}

}  // namespace vyr::accounting
