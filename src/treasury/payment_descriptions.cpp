/*
 * Builds the automatic concept of a bank movement's payment line by filling a template with the
 * data behind that line, and recognises stored concepts that such a description would produce.
 * MIRADESCRIPCION chooses the template's kind, and a describe method collects the values and
 * passes them to TRANSFORMA. Templates are loaded on first use and stay with the list object.
 * MIRAAUTOTEXTOBANCOS saves in AUTOTEXT the number of the line whose description matches, and
 * TEXTOREAL turns that number back into a current description.
 */
#include <algorithm>

#include "accounting/account_code.h"
#include "accounting/document_numbering.h"
#include "common/company_routines.h"
#include "common/transforma.h"
#include "core/globals.h"
#include "core/mensespera.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fbancos.h"
#include "data/fexapuntes.h"
#include "data/fextras.h"
#include "data/ffacturas.h"
#include "data/ftesoreria.h"
#include "data/fvencimientos.h"
#include "data/marcaposicion.h"
#include "data/party_lookup.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/codepage.h"
#include "runtime/expression.h"
#include "runtime/text.h"
#include "settings/plantillas.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "treasury/bank_descriptions.h"
#include "treasury/payment_lines.h"

namespace vyr::treasury {

namespace {

// These values index templates_ and kKeys, and the list of company settings in MIRADESCRIPCIONINI
// follows the same order. A new kind has to be added at the same position in all of them, with the
// loops' limit of 8 and the array size raised too.
enum Kind { Issued, Received, Extra, Remittance, Transfer, Pending, Account, Direct };

const char* const kKeys[] = {"PLANTILLA_EMIBAN", "PLANTILLA_RECBAN", "PLANTILLA_EXTBAN",
                             "PLANTILLA_REMBAN", "PLANTILLA_TRABAN", "PLANTILLA_PTEBAN",
                             "PLANTILLA_CTABAN", "PLANTILLA_DIRBAN"};

std::string trimmed(std::string_view text) { return std::string(runtime::alltrim(text)); }

std::string collectionOrPayment(const PaymentLine& line) {
    return line.IMPORTE < -0.001 ? core::TRADUCE_("PAGO") : core::TRADUCE_("COBRO");
}

std::string yearText(runtime::Date date) { return std::to_string(date.year()); }
std::string twoDigitYear(runtime::Date date) {
    // 2024 gives "24"; a year of one or two digits is returned whole.
    const std::string year = yearText(date);
    return year.size() > 2 ? year.substr(year.size() - 2) : year;
}
std::string numberText(double number) { return trimmed(runtime::str(number, 12, 0)); }
std::string dateText(runtime::Date date) {
    return date.text(runtime::Expression::settings().century);
}

// A party array that is too short, or a field that is not text, gives an empty string, so a party
// that was not found does not break the description.
std::string partyField(const runtime::Array& party, std::size_t index) {
    return party.size() > index && party[index].isString() ? trimmed(party[index].asString())
                                                           : std::string();
}

std::string bankName(double entity) {
    return common::NOMBREBANCO(static_cast<int>(entity),
                               data::companyTable<data::FBANCOS>(data::kBancos));
}

}  // namespace

// Const because the first description triggers it from a const method; it writes only the mutable
// template cache. The fallback is decided per kind: a company with just one blank template gets
// the built-in text for that one and keeps its own for the rest.
void LISTAPAGOS::MIRADESCRIPCIONINI() const {
    const settings::RPARAMETROS& company = settings::companySettings();
    const std::string* stored[] = {&company.PLEMIBAN, &company.PLRECBAN, &company.PLEXTBAN,
                                   &company.PLREMBAN, &company.PLTRABAN, &company.PLPTEBAN,
                                   &company.PLCTABAN, &company.PLDIRBAN};
    for (int k = 0; k < 8; ++k)
        templates_[k] = trimmed(*stored[k]).empty() ? settings::plantillaTesoreriaDefecto(kKeys[k])
                                                    : *stored[k];
    loaded_ = true;
}

// The company's templates are loaded first so that loaded_ is already true. Otherwise the next
// MIRADESCRIPCION would load them and overwrite the built-in ones set here.
void LISTAPAGOS::MIRADESCRIPCIONDEF() {
    if (!loaded_) MIRADESCRIPCIONINI();
    for (int k = 0; k < 8; ++k) templates_[k] = settings::plantillaTesoreriaDefecto(kKeys[k]);
}

std::string LISTAPAGOS::MIRADESCRIPCION(int n) const {
    if (!loaded_) MIRADESCRIPCIONINI();
    // Checked before line(n), whose at() throws for an index outside the list.
    if (n < 1 || n > NUMPAGOS()) return {};
    const PaymentLine& l = line(n);
    // The transfer mark belongs to the whole list, so it decides for every line, before any due
    // date or account is looked at.
    if (transferEntity_ > 0) return describeTransfer(l);
    if (l.VTO > 0) {
        auto& dueDates = data::companyTable<data::FVENCIMIENTOS>(
            data::kVencimientos, data::orders::vencimientos::kNumero);
        // A due date that no longer exists is described as pending application, as is one whose
        // kind is none of the four below.
        if (!dueDates.SEEK(runtime::Value(l.VTO))) return describeAccount(l, true);
        const std::string kind(runtime::rtrim(dueDates.TIPO()));
        const double document = dueDates.TPNUMERO();
        if (kind == "E") return describeInvoice(l, document, true);
        if (kind == "R") return describeInvoice(l, document, false);
        if (kind == "X") return describeExtra(l, document);
        if (kind == "B") return describeRemittance(l, document);
        return describeAccount(l, true);
    }
    // Without a due date, the line's own account decides: filled, it takes the account template;
    // blank, the pending one.
    return describeAccount(l, trimmed(l.DIRSUBCTA).empty());
}

// The issued and received branches read the same facts from different tables. Names and values are
// paired by position, so both lists must grow together and in the same order.
std::string LISTAPAGOS::describeInvoice(const PaymentLine& l, double document, bool issued) const {
    const std::string year = runtime::w1252("AÑO");
    std::vector<std::string> names = {"2" + year,  "" + year,    "FACTURA",   "NOMBRE",
                                      "COMERCIAL", "?COMERCIAL", "PLANTILLA", "COBROPAGO"};
    runtime::Date date;
    double number = 0;
    runtime::Array party;
    std::string plantilla, supplierNumber;
    const settings::RPARAMETROS& company = settings::companySettings();
    if (issued) {
        auto& invoices =
            data::companyTable<data::FEMITIDAS>(data::kEmitidas, data::orders::emitidas::kNumero);
        invoices.SEEK(runtime::Value(document));
        date = invoices.FECHA();
        number = invoices.CNUMERO();
        party = data::LEECLIENTE(invoices.CLIENTE());
        plantilla =
            settings::PLANTEMI(company, accounting::numbering(invoices, invoices.FREGISTRO()));
    } else {
        auto& invoices = data::companyTable<data::FRECIBIDAS>(data::kRecibidas,
                                                              data::orders::recibidas::kNumero);
        invoices.SEEK(runtime::Value(document));
        date = invoices.FECHA();
        number = invoices.CNUMERO();
        party = data::LEEPROVEEDOR(invoices.PROVEEDOR());
        plantilla =
            settings::PLANTREC(company, accounting::numbering(invoices, invoices.REGFECHA()));
        supplierNumber = trimmed(invoices.PRFACTURA());
    }
    const std::string name = partyField(party, 2), trade = partyField(party, 3);
    // ?COMERCIAL takes the party's name when there is no trade name, while COMERCIAL stays empty
    // in that case.
    std::vector<std::string> values = {
        twoDigitYear(date),           yearText(date),     numberText(number),    name, trade,
        trade.empty() ? name : trade, trimmed(plantilla), collectionOrPayment(l)};
    // Only received invoices carry the supplier's own invoice number, so FPROV is added to both
    // lists here and is not a name in the issued template.
    if (!issued) {
        names.push_back("FPROV");
        values.push_back(supplierNumber);
    }
    return common::TRANSFORMA(templates_[issued ? Issued : Received], names, values);
}

// Takes two steps: the document number finds an entry line, and that line's EXTRA finds its
// header. The help text comes from the line; the date, number and numbering template come from the
// header.
std::string LISTAPAGOS::describeExtra(const PaymentLine& l, double document) const {
    const std::string year = runtime::w1252("AÑO");
    auto& lines =
        data::companyTable<data::FEXAPUNTES>(data::kExapun, data::orders::exapun::kNumero);
    lines.SEEK(runtime::Value(document));
    const std::string help = trimmed(lines.AYUDA());
    auto& extras = data::companyTable<data::FEXTRAS>(data::kExtras, data::orders::extras::kNumero);
    extras.SEEK(runtime::Value(lines.EXTRA()));
    const runtime::Date date = extras.FECHA();
    const double number = extras.CNUMERO();
    const std::string plantilla =
        settings::PLANTILLAEXTRA(settings::companySettings(), runtime::rtrim(extras.TIPONUM()),
                                 static_cast<long long>(number), date);
    return common::TRANSFORMA(
        templates_[Extra], {"FECHA", "2" + year, year, "EXTRA", "PLANTILLA", "TEXTO", "COBROPAGO"},
        {dateText(date), twoDigitYear(date), yearText(date), numberText(number), trimmed(plantilla),
         help, collectionOrPayment(l)});
}

std::string LISTAPAGOS::describeRemittance(const PaymentLine& l, double document) const {
    const std::string year = runtime::w1252("AÑO");
    auto& movements = data::companyTable<data::FMOVBANCOS>(data::kMovBancos);
    // The caller may be walking this same table, as MIRAAUTOTEXTOBANCOS does, so the place is
    // marked before the search. The filter is cleared because it could hide the remittance sought.
    data::MARCAPOSICION position(&movements);
    movements.CLEARFILTER();
    movements.SETORDER(data::orders::mov_bancos::kNumero);
    movements.SEEK(runtime::Value(document));
    // Date and text are copied before RECUPERA, since the fields follow the current record and
    // would afterwards belong to the caller's.
    const runtime::Date date = movements.FECHA();
    const std::string text = trimmed(movements.TEXTO());
    position.RECUPERA();
    return common::TRANSFORMA(
        templates_[Remittance], {"FECHA", "2" + year, year, "TEXTO", "COBROPAGO"},
        {dateText(date), twoDigitYear(date), yearText(date), text, collectionOrPayment(l)});
}

// The sign gives the direction as seen from this list's entity. For -100, ADESDE is "DESDE" and
// DESDEA is "A"; for 100 the two words change places. The banks do not: BANCO stays the own entity
// and OTROBANCO the other one.
std::string LISTAPAGOS::describeTransfer(const PaymentLine& l) const {
    const bool leaving = l.IMPORTE < -0.001;
    return common::TRANSFORMA(templates_[Transfer], {"ADESDE", "BANCO", "DESDEA", "OTROBANCO"},
                              {leaving ? "DESDE" : "A", bankName(entity_), leaving ? "A" : "DESDE",
                               bankName(transferEntity_)});
}

// A pending line shows the company's pending-application account instead of its own, so the
// account name is also looked up for that one.
std::string LISTAPAGOS::describeAccount(const PaymentLine& l, bool pending) const {
    const std::string account =
        pending ? core::XCUENTA(settings::companySettings().PTEAPLIC) : trimmed(l.DIRSUBCTA);
    const std::string name = trimmed(accounting::LEECUENTA(account, 3).asString());
    return common::TRANSFORMA(templates_[pending ? Pending : Account],
                              {"COBROPAGO", "CUENTA", "NOMBRECUENTA"},
                              {collectionOrPayment(l), account, name});
}

// Only the descriptions are put in capitals, so `text` must arrive in capitals to match. The first
// matching line wins, unlike automaticTextOf, which keeps the last.
int LISTAPAGOS::AUTOTEXTO(const std::string& text) const {
    const std::string wanted = trimmed(text);
    if (wanted.empty()) return 0;
    for (int n = 1; n <= NUMPAGOS(); ++n)
        if (trimmed(runtime::upper(runtime::padr(MIRADESCRIPCION(n), 64))) == wanted) return n;
    return 0;
}

// Drops hyphens, spaces, dots and commas so that differences in punctuation do not count, then
// fits the rest to `width`. "A-1, B." becomes "A1B" before padding.
std::string MIRAAUTOLIMPIA(std::string_view text, std::size_t width) {
    std::string cleaned;
    for (char c : text)
        if (c != '-' && c != ' ' && c != '.' && c != ',') cleaned.push_back(c);
    return runtime::padr(cleaned, width);
}

int automaticTextOf(const LISTAPAGOS& lines, std::string_view stored) {
    // The outer trim removes the padding up to 64, because the length of `cleaned` is used below
    // as the number of characters to compare.
    const std::string cleaned = trimmed(MIRAAUTOLIMPIA(trimmed(runtime::upper(stored)), 64));
    // An empty stored concept is the start of every description: the
    // movement takes its last line's, and shows a concept from then on.
    // AUTOTEXT holds two digits: a line past the 99th never matches.
    int found = 0;
    for (int n = 1; n <= std::min(lines.NUMPAGOS(), 99); ++n) {
        const std::string description = trimmed(runtime::upper(lines.MIRADESCRIPCION(n)));
        // The stored text may be the cut-off start of a description. "PAGO FRA. 12" is cleaned to
        // the nine characters "PAGOFRA12" and matches "PAGO FRA. 123 ACME", whose cleaned form
        // starts with them. A shorter description is padded with spaces and so fails.
        if (description == cleaned || MIRAAUTOLIMPIA(description, cleaned.size()) == cleaned)
            found = n;
    }
    return found;
}

// Goes through the bank movements and rewrites AUTOTEXT where it differs. The answer counts the
// movements passed over because their record could not be locked; it is 0 as well when a write
// fails, which ends the pass at that movement.
std::uint32_t MIRAAUTOTEXTOBANCOS(bool useDefaults) {
    const core::ScopedWaitBox wait(core::TRADUCE_("Detectando conceptos autom\xE1ticos en bancos"));
    auto& movements = data::companyTable<data::FMOVBANCOS>(data::kMovBancos);
    data::MARCAPOSICION position(&movements);
    LISTAPAGOS lines(0);
    if (useDefaults) lines.MIRADESCRIPCIONDEF();
    std::uint32_t refused = 0;
    for (movements.GOTOP(); !movements.EOF_(); movements.SKIP(1)) {
        lines = LISTAPAGOS(movements.BANCO(), movements.NUMERO());
        // The assignment above replaces the whole list, templates included, so the built-in ones
        // have to be set again for every movement.
        if (useDefaults) lines.MIRADESCRIPCIONDEF();
        // Describing a remittance line moves this table, and describeRemittance puts it back; the
        // AUTOTEXT comparison, the lock and the SKIP that follow rely on that.
        const int autoText = automaticTextOf(lines, movements.TEXTO());
        // Unchanged movements are neither locked nor written.
        if (movements.AUTOTEXT() == autoText) continue;
        if (!movements.RLOCK()) {
            ++refused;
            continue;
        }
        // The record's lock goes however its write ends, and a refused
        // write leaves the table where it stood: other users may go on
        // working on it.
        struct Unlock {
            data::FMOVBANCOS& table;
            std::uint32_t record;
            ~Unlock() { table.UNLOCK(record); }
        } unlock{movements, movements.RECNO()};
        movements.AUTOTEXT(autoText);
        if (!core::commitOrTell(movements)) {
            position.RECUPERA();
            return 0;
        }
    }
    position.RECUPERA();
    return refused;
}

// AUTOTEXT is a 1-based line number: 3 means the concept is the third payment line's description,
// worked out now from current data. The stored text is used when it is 0 or when the description
// comes out empty, as for a line that no longer exists.
std::string TEXTOREAL(data::FMOVBANCOS& movements) {
    const double autoText = movements.AUTOTEXT();
    if (autoText > 0) {
        data::MARCAPOSICION position(&movements);
        const std::string described =
            LISTAPAGOS(movements.BANCO(), movements.NUMERO()).MIRADESCRIPCION(int(autoText));
        // The place is restored before the fallback below, which must read TEXTO from the caller's
        // record.
        position.RECUPERA();
        if (!described.empty()) return described;
    }
    return std::string(runtime::rtrim(movements.TEXTO()));
}

}  // namespace vyr::treasury
