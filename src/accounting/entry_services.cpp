/*
 * Deletes, re-keys, sums and describes the journal entries of a document, which is identified by
 * its kind and number. The document's rows are found by seeking a partial key in the journal's
 * number order and walking forward while kind and number still match. These walks move the
 * journal's current record, which matters to INFORMACIONDIARIO: it starts from that record, then
 * looks up the document in its own table and puts that table back as it was.
 */
#include "accounting/entry_services.h"

#include <cstdint>

#include "accounting/document_numbering.h"
#include "accounting/due_date_services.h"
#include "accounting/journal_codes.h"
#include "accounting/journal_texts.h"
#include "common/amount_texts.h"
#include "common/company_routines.h"
#include "core/globals.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fbancos.h"
#include "data/fdiario.h"
#include "data/fdiariotxt.h"
#include "data/fextras.h"
#include "data/ffacturas.h"
#include "data/ftesoreria.h"
#include "data/party_lookup.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/plantillas.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "ui/desformatea.h"

namespace vyr::accounting {

namespace {

// The common start of the journal's number order: the kind padded to one character, then the
// number to width 10. Alone it reaches all the document's entries; a suffix appended to it narrows
// the seek to one.
std::string documentKey(std::string_view kind, double number) {
    return runtime::padr(kind, 1) + runtime::str(number, 10);
}

// Walks the journal rows of every entry of the document (order 2) from its
// first row, calling `visit` on each.
template <class Visit>
void forEachDocumentRow(std::string_view kind, double number, Visit visit) {
    auto& journal = data::companyTable<data::FDIARIO>(data::kDiario, data::orders::diario::kNumero);
    const std::string key = documentKey(kind, number);
    if (!journal.SEEK(runtime::Value(key))) return;
    // The order runs straight on into the next document, so kind and number are checked again on
    // each row. `visit` may write to the row but must not change TIPO or NUMERO, which would move
    // it in the order being walked.
    for (; !journal.EOF_() && journal.TIPO() == kind && journal.NUMERO() == number;
         journal.SKIP(1)) {
        visit(journal);
    }
}

// Collects the records under a partial key in the table's active order
// while `same` holds, then deletes them: the walk never runs over records
// it has just blanked. False, the user told, at the first record that
// could not be deleted.
template <class Table, class Same>
[[nodiscard]] bool deleteWhile(Table& table, const std::string& key, Same same) {
    std::vector<std::uint32_t> records;
    if (table.SEEK(runtime::Value(key))) {
        for (; !table.EOF_() && same(table); table.SKIP(1)) records.push_back(table.RECNO());
    }
    // GOTO reaches each record by its number, whatever the deletions have done to the order.
    // Records deleted before a refusal stay deleted, as nothing here restores them.
    for (std::uint32_t record : records) {
        table.GOTO(record);
        if (!core::deleteOrTell(table)) return false;
    }
    return true;
}

std::string trimmedText(const runtime::Value& value) {
    return value.isString() ? std::string(runtime::alltrim(value.asString())) : std::string();
}

// Before translation, label "Fecha" and value "x" give "%Fecha : x"; with `item` false the leading
// % is left out.
std::string line(const char* label, const std::string& value, bool item = true) {
    return (item ? "%" : "") + core::TRADUCE_(label) + " : " + value;
}

// Runs `describe` on `table` in its first order sought on `number`, and
// puts the table's order and record back.
template <class Table, class Describe>
std::vector<std::string> onDocument(Table& table, double number, Describe describe) {
    const std::uint32_t record = table.RECNO();
    const int order = table.INDEXORD();
    table.SETORDER(data::orders::extras::kNumero);
    table.SEEK(runtime::Value(number));
    // `describe` reads the current record, so its texts must be complete before order and record
    // are put back.
    std::vector<std::string> lines = describe(table);
    table.SETORDER(order);
    table.GOTO(record);
    return lines;
}

std::vector<std::string> issuedInvoice(data::FEMITIDAS& t) {
    const settings::RPARAMETROS& company = settings::companySettings();
    const runtime::Array party = data::LEECLIENTE(t.CLIENTE());
    return {core::TRADUCE_("Factura Emitida"),
            line("Número", settings::PLANTEMI(company, numbering(t, t.FREGISTRO()))),
            line("Fecha", ui::dateText(t.FECHA())), line("Cliente", trimmedText(party[2])),
            line("Total", common::PNUMERO(t.TOTAL()))};
}

std::vector<std::string> receivedInvoice(data::FRECIBIDAS& t) {
    const settings::RPARAMETROS& company = settings::companySettings();
    const runtime::Array party = data::LEEPROVEEDOR(t.PROVEEDOR());
    return {core::TRADUCE_("Factura recibida"),
            line("Número", settings::PLANTREC(company, numbering(t, t.REGFECHA()))),
            line("Fecha", ui::dateText(t.FECHA())),
            line("Fecha proveedor", ui::dateText(t.PRFECHA())),
            line("Nº Fact. proveedor", std::string(runtime::alltrim(t.PRFACTURA()))),
            line("Proveedor", trimmedText(party[2])),
            line("Total", common::PNUMERO(t.TOTAL()))};
}

std::vector<std::string> paymentLine(data::FPAGOS& t, double amount) {
    const int bank = static_cast<int>(t.BANCO());
    const std::string name =
        common::NOMBREBANCO(bank, data::companyTable<data::FBANCOS>(data::kBancos));
    const DueDateDescription due = VTOS_DESCRIPCION(t.VTO(), t.DIRSUBCTA());
    // The two special banks win over the sign; for the rest a journal amount of 150 reads "Cobro
    // de", and one of -150 or 0 "Pago de".
    const char* prefix = bank == kBancoCompensacion ? "Compensación de"
                         : bank == kBancoRemesas    ? "Remesas de vencimientos"
                         : amount > 0               ? "Cobro de"
                                                    : "Pago de";
    std::vector<std::string> lines{
        name, "%" + core::TRADUCE_(prefix) + " " + std::string(runtime::alltrim(due.shortText)),
        std::string(runtime::alltrim(due.longText))};
    if (!due.date.empty()) lines.push_back(line("De fecha", ui::dateText(due.date), false));
    if (!due.numberText.empty()) lines.push_back(line("Número", due.numberText, false));
    return lines;
}

std::vector<std::string> extraMovement(data::FEXTRAS& t) {
    return {core::TRADUCE_("Movimiento extra"), line("Fecha", ui::dateText(t.FECHA())),
            line("Número", settings::PLANTEXTRA(settings::companySettings(), numbering(t)))};
}

}  // namespace

// Deletes the journal rows first, then the text rows, and rebuilds the periods only after both
// went through. A refusal among the text rows returns false with the journal rows already gone.
bool BORRAASIENTO(std::string_view kind, double number, std::string_view suffix,
                  bool rebuildPeriods) {
    // An empty suffix becomes " ", the form the MULTI comparisons below need, and so means the
    // document's own entry.
    const std::string multi = runtime::padr(suffix, 1);
    auto& journal = data::companyTable<data::FDIARIO>(data::kDiario, data::orders::diario::kNumero);
    if (!deleteWhile(journal, documentKey(kind, number) + multi, [&](data::FDIARIO& j) {
            return j.TIPO() == kind && j.NUMERO() == number && j.MULTI() == multi;
        }))
        return false;
    auto& texts =
        data::companyTable<data::FDIARIOTXT>(data::kDiarioTxt, data::orders::diario_txt::kNumero);
    // The account is not tested, so the document-level text row goes together with those of the
    // accounts.
    if (!deleteWhile(texts, textKey(kind, number, multi, ""), [&](data::FDIARIOTXT& t) {
            return t.TIPO() == kind && t.NUMERO() == number && t.MULTI() == multi;
        }))
        return false;
    if (rebuildPeriods) settings::companySettings().GRABARPERIODOSCONTABLES();
    return true;
}

// Fits a key to four characters: "12" becomes "12  " for a bank movement and "  12" for other
// kinds, and "12345" is first cut to "1234".
std::string originKey(std::string_view kind, std::string_view key) {
    if (key.size() > 4) key = key.substr(0, 4);
    return kind == std::string_view(&kMovBanco, 1) ? runtime::padr(key, 4) : runtime::padl(key, 4);
}

void CAMBIOCLAVECONTA(std::string_view kind, double number, std::string_view key) {
    const std::string stored = originKey(kind, key);
    // An extra movement takes its entry type from the first character of the stored key, so "N001"
    // gives "N"; any other kind gets kOrdinario.
    const std::string type =
        kind == std::string_view(&kExtra, 1) ? stored.substr(0, 1) : std::string(1, kOrdinario);
    forEachDocumentRow(kind, number, [&](data::FDIARIO& journal) {
        journal.CLAVE_ORI(stored);
        journal.TPASIENTO(type);
    });
}

double IMPORTEGRUPOASIENTO(std::string_view prefix, std::string_view kind, double number) {
    double sum = 0;
    forEachDocumentRow(kind, number, [&](data::FDIARIO& journal) {
        // Compares the account as stored, without normalising: "43" takes in "4300001", an account
        // shorter than the prefix does not match, and an empty prefix sums every row of the
        // document.
        if (journal.CUENTA().compare(0, prefix.size(), prefix) == 0) sum += journal.IMPORTE();
    });
    return sum;
}

double IMPORTECTAASIENTO(std::string_view code, std::string_view kind, double number) {
    // Both sides are normalised, so different spellings of one account match, and it must match
    // whole, unlike the prefix test of IMPORTEGRUPOASIENTO.
    const std::string wanted = core::XCUENTA(std::string(code));
    double sum = 0;
    forEachDocumentRow(kind, number, [&](data::FDIARIO& journal) {
        if (core::XCUENTA(journal.CUENTA()) == wanted) sum += journal.IMPORTE();
    });
    return sum;
}

// Takes the number from the first row found under the document, whatever its suffix; 0 stands for
// no journal rows, and savedEntryLine relies on that.
double documentEntryNumber(std::string_view kind, double number) {
    auto& journal = data::companyTable<data::FDIARIO>(data::kDiario, data::orders::diario::kNumero);
    return journal.SEEK(runtime::Value(documentKey(kind, number))) ? journal.ASIENTO() : 0;
}

std::string savedEntryLine(std::string_view kind, double number, std::string_view text) {
    const std::string trimmed(runtime::alltrim(text));
    const double entry = documentEntryNumber(kind, number);
    if (entry == 0) return trimmed;
    // Entry 15 with text " Venta " gives, untranslated, "Asiento nº 15: Venta". The cast drops the
    // decimals to_string would print for a double, and the space after \xBA ends the hex escape.
    return core::_1(core::TRADUCE_("Asiento n\xBA %1"), std::to_string(static_cast<long>(entry))) +
           ": " + trimmed;
}

// Describes the document behind the journal's current row without seeking it, so the caller must
// have placed the journal there first.
std::vector<std::string> INFORMACIONDIARIO() {
    auto& journal = data::companyTable<data::FDIARIO>(data::kDiario);
    const std::string kind = journal.TIPO();
    const double number = journal.NUMERO();
    const char k = kind.empty() ? ' ' : kind[0];
    if (k == kEmitida) {
        return onDocument(data::companyTable<data::FEMITIDAS>(data::kEmitidas), number,
                          issuedInvoice);
    }
    if (k == kRecibida) {
        return onDocument(data::companyTable<data::FRECIBIDAS>(data::kRecibidas), number,
                          receivedInvoice);
    }
    if (k == kMovBanco) {
        // The amount comes from the journal row, not from the payment record; its sign lets
        // paymentLine tell a collection from a payment.
        const double amount = journal.IMPORTE();
        return onDocument(data::companyTable<data::FPAGOS>(data::kPagos), number,
                          [&](data::FPAGOS& t) { return paymentLine(t, amount); });
    }
    if (k == kExtra) {
        return onDocument(data::companyTable<data::FEXTRAS>(data::kExtras), number, extraMovement);
    }
    return {core::TRADUCE_("Registro de tipo desconocido")};
}

}  // namespace vyr::accounting
