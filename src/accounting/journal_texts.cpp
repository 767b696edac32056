/*
 * Works out the text, reference and column amount that a journal line shows. DIARIOTXTDOC looks in
 * the texts table twice, by the line's key and then by its entry's key, and turns to DIARIOTEXTO
 * for a default built from the source document. That default finds the document by number and, for
 * invoices, fills a company template with the party's names. The functions share the position of
 * the tables they are given, so each seeks its own row instead of relying on where an earlier call
 * stopped.
 */
#include "accounting/journal_texts.h"

#include <algorithm>

#include "accounting/document_numbering.h"
#include "accounting/journal_codes.h"
#include "accounting/posting_services.h"
#include "core/globals.h"
#include "core/traduce.h"
#include "data/company_tables.h"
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

namespace vyr::accounting {

namespace {

// A value that is not a string counts as empty text, so a missing name does not fail here.
std::string trimmedText(const runtime::Value& value) {
    return value.isString() ? std::string(runtime::rtrim(value.asString())) : std::string();
}

std::string issuedText(double number) {
    auto& invoices =
        data::companyTable<data::FEMITIDAS>(data::kEmitidas, data::orders::emitidas::kNumero);
    if (!invoices.SEEK(runtime::Value(number))) return {};
    const double customer = invoices.CLIENTE();
    const settings::DocumentoNumerado d = numbering(invoices, invoices.FREGISTRO());
    // A negative CLIENTE stands for a supplier, so no customer is looked up; issuedInvoiceText
    // then ignores the empty array and reads the supplier itself.
    return issuedInvoiceText(invoices, d, settings::PLANTEMI(settings::companySettings(), d),
                             customer < 0 ? runtime::Array() : data::LEECLIENTE(customer));
}

std::string receivedText(double number) {
    auto& invoices =
        data::companyTable<data::FRECIBIDAS>(data::kRecibidas, data::orders::recibidas::kNumero);
    if (!invoices.SEEK(runtime::Value(number))) return {};
    const settings::DocumentoNumerado d = numbering(invoices, invoices.REGFECHA());
    return receivedInvoiceText(invoices, d, settings::PLANTREC(settings::companySettings(), d),
                               data::LEEPROVEEDOR(invoices.PROVEEDOR()));
}

}  // namespace

std::string issuedInvoiceText(data::FEMITIDAS& invoices, const settings::DocumentoNumerado& d,
                              std::string_view numberText, const runtime::Array& customer) {
    const double customerNumber = invoices.CLIENTE();
    std::string name, trade;
    if (customerNumber < 0) {
        // A self-billing invoice: the supplier -CLIENTE bills itself.
        const runtime::Array supplier = data::LEEPROVEEDOR(-customerNumber);
        const std::string prefix = core::TRADUCE_("Autofactura") + " : ";
        name = prefix + trimmedText(supplier[2]);
        const std::string supplierTrade = trimmedText(supplier[3]);
        // The prefix is added only to a trade name that exists; otherwise "Autofactura : " would
        // stand alone in the template.
        if (!supplierTrade.empty()) trade = prefix + supplierTrade;
    } else {
        name = trimmedText(customer[2]);
        trade = trimmedText(customer[3]);
    }
    const settings::RPARAMETROS& company = settings::companySettings();
    return settings::PLANTILLACON(company.PLEMICON, d.CNUMERO, d.FECHA.year(), name, trade,
                                  numberText, "");
}

// Unlike the issued text, which passes an empty last argument, this one hands the template the
// invoice's PRFACTURA as well.
std::string receivedInvoiceText(data::FRECIBIDAS& invoices, const settings::DocumentoNumerado& d,
                                std::string_view numberText, const runtime::Array& supplier) {
    const settings::RPARAMETROS& company = settings::companySettings();
    return settings::PLANTILLACON(company.PLRECCON, d.CNUMERO, d.FECHA.year(),
                                  trimmedText(supplier[2]), trimmedText(supplier[3]), numberText,
                                  runtime::rtrim(invoices.PRFACTURA()));
}

// The fixed widths put the account at the 13th character: kind "E", number 123 and a blank multi
// give "E", seven blanks, "123" and one blank before it. Any change of width must be matched by
// the key of the table's order.
std::string textKey(std::string_view kind, double number, std::string_view multi,
                    std::string_view account) {
    return runtime::padr(kind, 1) + runtime::str(number, 10) + runtime::padr(multi, 1) +
           std::string(account);
}

std::string lineTextKey(data::FDIARIO& journal) {
    return textKey(journal.TIPO(), journal.NUMERO(), journal.MULTI(), journal.CUENTA());
}

std::string entryTextKey(data::FDIARIO& journal) {
    // The seek accepts a row whose key merely begins with the one given, so the account part is
    // filled with blanks; without them it could stop on the text of a single line. The lower bound
    // of 0 keeps a negative digit count from becoming a huge size.
    const auto blanks = static_cast<std::size_t>(std::max<int>(0, core::NDIGITOSCUENTA));
    return textKey(journal.TIPO(), journal.NUMERO(), journal.MULTI(), std::string(blanks, ' '));
}

bool seekTextRow(data::FDIARIOTXT& texts, const std::string& key) {
    texts.PONORDEN(data::orders::diario_txt::kNumero);
    return texts.SEEK(runtime::Value(key));
}

std::string DIARIOTEXTO(std::string_view kind, double number) {
    // Only a kind of exactly one character is looked up; an empty or longer one gives no text.
    if (kind.size() != 1) return {};
    switch (kind[0]) {
        case kEmitida:
            return issuedText(number);
        case kRecibida:
            return receivedText(number);
        case kExtra: {
            auto& extras =
                data::companyTable<data::FEXTRAS>(data::kExtras, data::orders::extras::kNumero);
            return extras.SEEK(runtime::Value(number)) ? extras.TEXTO() : std::string();
        }
        case kMovBanco: {
            auto& movements = data::companyTable<data::FMOVBANCOS>(
                data::kMovBancos, data::orders::mov_bancos::kNumero);
            return movements.SEEK(runtime::Value(number)) ? TEXTOREAL(movements) : std::string();
        }
        default:
            return {};
    }
}

LineText DIARIOTXTDOC(data::FDIARIO& journal, data::FDIARIOTXT& texts) {
    LineText line;
    if (seekTextRow(texts, lineTextKey(journal))) {
        line.text = runtime::rtrim(texts.TEXTO());
        line.reference = runtime::rtrim(texts.DOCU());
    }
    // Text and reference fall back separately: a line with its own text but no reference keeps the
    // text and takes only the reference from the entry. The second seek is skipped when both are
    // already filled.
    if ((line.text.empty() || line.reference.empty()) &&
        seekTextRow(texts, entryTextKey(journal))) {
        if (line.text.empty()) line.text = runtime::rtrim(texts.TEXTO());
        if (line.reference.empty()) line.reference = runtime::rtrim(texts.DOCU());
    }
    // Only the text has this last fallback; the reference may stay empty.
    if (line.text.empty())
        line.text = runtime::rtrim(DIARIOTEXTO(journal.TIPO(), journal.NUMERO()));
    return line;
}

bool SIDIARIOTXTNEGATIVO(data::FDIARIO& journal, data::FDIARIOTXT& texts) {
    // Seeks the line's row again because DIARIOTXTDOC may have left the table on the entry's row,
    // whose mark does not count here.
    return seekTextRow(texts, lineTextKey(journal)) && texts.NEGATIVO() == "S";
}

// An IMPORTE of 100 shows 100 in the debit column and 0 in the credit one. On a line marked
// negative the test is turned round after the sign change, so the debit column gives 0 and the
// credit column -100.
double DAMEIMPORTE(data::FDIARIO& journal, data::FDIARIOTXT& texts, bool debit) {
    double amount = journal.IMPORTE();
    bool shown = debit ? amount > 0.00001 : amount < -0.00001;
    if (!debit) amount = -amount;
    if (SIDIARIOTXTNEGATIVO(journal, texts)) shown = !shown;
    return shown ? amount : 0.0;
}

}  // namespace vyr::accounting
