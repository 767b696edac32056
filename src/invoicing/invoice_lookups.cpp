/*
 * Describes an accounting record from its kind code and internal number, and runs the quick
 * searches of the document lists. CPERX fills one description kept for the whole run of the
 * program and returns a single piece of it; the rest is read through originDescription() and lasts
 * until the next CPERX call. Its lookups go through describe(), which seeks under a table view and
 * then lets a lambda for that kind copy the fields out. The searches act on the shared table
 * itself, so a hit deliberately leaves the record pointer moved. BUSCAERX tries the cheap indexed
 * search first and walks the records one by one only if that fails.
 */
#include "invoicing/invoice_lookups.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <type_traits>

#include "accounting/account_code.h"
#include "accounting/amount_search.h"
#include "accounting/document_numbering.h"
#include "accounting/posting_services.h"
#include "common/table_view.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fexapuntes.h"
#include "data/fextras.h"
#include "data/ffacturas.h"
#include "data/fterceros.h"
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

namespace vyr::invoicing {

namespace {

// A movement whose BANCO holds this value is described as a remittance, and is the one case where
// a bank movement gets an account.
constexpr double kBancoRemesas = -3;
constexpr int kAniosAtras = 20;

// The single instance is built on first use and overwritten in place afterwards. Code that needs
// two descriptions at once must copy the first before asking for the second.
OriginDescription& description() {
    static OriginDescription kept;
    return kept;
}

std::string trimmed(std::string_view text) { return std::string(runtime::rtrim(text)); }

// Without a carriage return find() gives npos, so the minimum is 80, and substr() itself stops at
// the end of shorter text. "Paid\r\nlate" gives "Paid"; notes that open with a carriage return
// give an empty text.
std::string firstLine(const std::string& notes) {
    return notes.substr(0, std::min<std::size_t>(notes.find('\r'), 80));
}

std::string customerName(double number) { return trimmed(data::LEECLIENTE(number, 3).asString()); }
std::string supplierName(double number) {
    return trimmed(data::LEEPROVEEDOR(number, 3).asString());
}
std::string accountName(const std::string& account) {
    return trimmed(accounting::NOMBRECUENTA(account));
}

// The order by NUMERO of each table described here: the parties' one, the
// documents' shared one, or the extra lines' own.
template <class Table>
constexpr int numberOrder() {
    // A table not tested here falls through to the shared order without any compile error, so a
    // table with a different order by number needs its own branch before the last return.
    if constexpr (std::is_same_v<Table, data::FEXAPUNTES>) return data::orders::exapun::kNumero;
    if constexpr (std::is_same_v<Table, data::FCLIENTES> ||
                  std::is_same_v<Table, data::FPROVEEDORES>)
        return data::orders::terceros::kNumero;
    return data::orders::documentos_diario::kNumero;
}

// Seeks `number` in the order by NUMERO of `table`, describes the record it
// lands on and puts the table back.
template <class Table>
void describe(Table& table, double number, const std::function<void(Table&)>& fill) {
    common::TableView view(table);
    view.select(numberOrder<Table>());
    // Stored before the fill runs, so that a fill can test it, as the bank movement one does.
    description().found = table.SEEK(runtime::Value(number));
    // Runs after a failed seek too. The fields copied then come from wherever the seek left the
    // table, and only the found flag tells the caller so.
    fill(table);
}

// Turns an unregistered table number into an exception, so the searches can use the reference
// without testing it.
data::JSERVER& sharedTable(int table) {
    data::JSERVER* found = data::OSERVIDORES()->N(table);
    if (!found) throw std::logic_error("no table " + std::to_string(table));
    return *found;
}

std::string amountField(int table) {
    return table == data::kEmitidas || table == data::kRecibidas || table == data::kMovBancos
               ? "TOTAL"
               : "IMPORTE";
}

// Whether the text search looks in a descriptive text of `table`'s records.
bool hasSearchedText(int table) {
    // The cases must stay in step with searchedText(): a table listed only there is never searched
    // by text, and one listed only here is searched in an empty text.
    switch (table) {
        case data::kExtras:
        case data::kRecibidas:
        case data::kAlbaranesRecibidos:
        case 40:
        case data::kEmitidas:
        case data::kAlbaranesEmitidos:
        case 33:
        case 47:
            return true;
        default:
            return false;
    }
}

// The party name of a record the text search looks in.
std::string searchedText(int table, data::JSERVER& record) {
    // The record comes as a generic table, so the party number is read by field name, and each
    // case must name a field its table has.
    const auto number = [&](const char* field) { return record.FIELDGET(field).asNumber(); };
    switch (table) {
        case data::kExtras:
            return record.FIELDGET("TEXTO").asString();
        case data::kRecibidas:
            // Name and supplier's own document number are joined so that a single substring test
            // covers both.
            return data::LEEPROVEEDOR(number("PROVEEDOR"), 3).asString() +
                   record.FIELDGET("PRFACTURA").asString();
        case data::kAlbaranesRecibidos:
            return data::LEEPROVEEDOR(number("PROVEEDOR"), 3).asString() +
                   record.FIELDGET("PRALBARAN").asString();
        case 40:
            return data::LEEPROVEEDOR(number("PROVEEDOR"), 3).asString();
        case data::kEmitidas:
        case data::kAlbaranesEmitidos:
        case 33:
        case 47:
            return data::LEECLIENTE(number("CLIENTE"), 3).asString();
        default:
            return {};
    }
}

}  // namespace

const OriginDescription& originDescription() { return description(); }

std::string CPERX(std::string_view kind, double number, int element) {
    using core::TRADUCE_;
    OriginDescription& d = description();
    // Cleared first because no kind fills every field. Without this a customer, which sets neither
    // date nor account, would show those of the record described before it.
    d = OriginDescription{};
    const settings::RPARAMETROS& company = settings::companySettings();
    if (kind == "C" || kind == "P") {
        // Generic, so that the same body serves both customers and suppliers, whose tables offer
        // the same accessors.
        const auto fromParty = [&](auto& t) {
            d.number = runtime::str(t.NUMERO(), 5);
            d.text = t.NOMBRE();
            d.notes = firstLine(t.NOTAS());
        };
        if (kind == "C") {
            d.kind = TRADUCE_("Cliente");
            describe<data::FCLIENTES>(data::companyTable<data::FCLIENTES>(data::kClientes), number,
                                      fromParty);
        } else {
            d.kind = TRADUCE_("Proveedor");
            describe<data::FPROVEEDORES>(data::companyTable<data::FPROVEEDORES>(data::kProveedores),
                                         number, fromParty);
        }
    } else if (kind == "E") {
        describe<data::FEMITIDAS>(
            data::companyTable<data::FEMITIDAS>(data::kEmitidas), number, [&](data::FEMITIDAS& t) {
                d.kind = TRADUCE_("Emitida");
                // The number text is built with the registration date, while the date reported
                // below is the invoice's own; the two can differ.
                d.number = settings::PLANTEMI(company, accounting::numbering(t, t.FREGISTRO()));
                const double customer = t.CLIENTE();
                d.account = t.CLCUENTA();
                // The sign of the customer number chooses the source of the name. A positive one
                // is a customer; -12 means supplier 12, shown after the "Autof." prefix; zero has
                // no party, so the name of the account is shown after an asterisk. That last case
                // relies on the account having been read just above.
                if (customer > 0)
                    d.text = customerName(customer);
                else if (customer < 0)
                    d.text = TRADUCE_("Autof.") + " : " + supplierName(-customer);
                else
                    d.text = "* " + accountName(d.account);
                d.date = t.FECHA();
                d.notes = firstLine(t.NOTAS());
            });
    } else if (kind == "R") {
        describe<data::FRECIBIDAS>(
            data::companyTable<data::FRECIBIDAS>(data::kRecibidas), number,
            [&](data::FRECIBIDAS& t) {
                d.kind = TRADUCE_("Recibida");
                d.number = settings::PLANTREC(company, accounting::numbering(t, t.REGFECHA()));
                const std::string own = trimmed(t.PRFACTURA());
                d.account = t.PRCUENTA();
                // The supplier's own invoice number goes before the name, joined by a dash: "A77"
                // gives "A77-" and then the name. Without one there is no dash either.
                d.text = own.empty() ? std::string() : own + "-";
                d.text +=
                    t.PROVEEDOR() > 0 ? supplierName(t.PROVEEDOR()) : "* " + accountName(d.account);
                d.date = t.PRFECHA();
                d.notes = firstLine(t.NOTAS());
            });
    } else if (kind == "X" || kind == "XP") {
        auto& extras = data::companyTable<data::FEXTRAS>(data::kExtras);
        // Common to both kinds of extra. Text and account are left to the caller, because for "X"
        // they belong to the line and for "XP" the text belongs to the extra and there is no
        // account.
        const auto fromExtra = [&](data::FEXTRAS& t) {
            d.kind = TRADUCE_("Extra");
            d.number = settings::PLANTEXTRA(company, accounting::numbering(t));
            d.date = t.FECHA();
            d.notes = firstLine(t.NOTAS());
        };
        if (kind == "XP") {
            describe<data::FEXTRAS>(extras, number, [&](data::FEXTRAS& t) {
                fromExtra(t);
                d.text = trimmed(t.TEXTO());
            });
        } else {
            describe<data::FEXAPUNTES>(data::companyTable<data::FEXAPUNTES>(data::kExapun), number,
                                       [&](data::FEXAPUNTES& line) {
                                           // The extra movements are left on
                                           // the movement read, in their order
                                           // by number.
                                           extras.SETORDER(numberOrder<data::FEXTRAS>());
                                           // For "X" the given number is that of a line, and its
                                           // EXTRA field leads to the extra that supplies number,
                                           // date and notes. The found flag still speaks of the
                                           // line: the result of this second seek is not kept.
                                           extras.SEEK(runtime::Value(line.EXTRA()));
                                           fromExtra(extras);
                                           d.text = trimmed(line.AYUDA());
                                           d.account = line.CUENTA();
                                       });
        }
    } else if (kind == "B") {
        describe<data::FMOVBANCOS>(data::companyTable<data::FMOVBANCOS>(data::kMovBancos), number,
                                   [&](data::FMOVBANCOS& t) {
                                       const bool remittance = t.BANCO() == kBancoRemesas;
                                       d.kind = TRADUCE_(remittance ? "Remesa" : "Mov.Banco");
                                       // Bank movements are identified by their date, so the
                                       // number text and the date field carry the same day.
                                       d.number = ui::dateText(t.FECHA());
                                       d.text = trimmed(t.TEXTO());
                                       d.date = t.FECHA();
                                       d.notes = firstLine(t.NOTAS());
                                       const auto& firstPayment =
                                           accounting::postingServices().firstPaymentAccount;
                                       // The hook may not be installed, and a movement that was
                                       // not found has no usable number. In either case the
                                       // account stays empty.
                                       if (remittance && d.found && firstPayment)
                                           d.account = firstPayment(t.BANCO(), t.NUMERO());
                                   });
    } else {
        d.kind = TRADUCE_("Error");
        d.date = runtime::Date::today();
    }
    // The whole description is already filled whichever element is asked for, so a caller can pass
    // 1 and read the rest from originDescription(). Element 4 gives the date as text, and an
    // unlisted element gives an empty text.
    switch (element) {
        case 1:
            return d.kind;
        case 2:
            return d.number;
        case 3:
            return d.text;
        case 4:
            return ui::dateText(d.date);
        case 5:
            return d.account;
        case 6:
            return d.notes;
        default:
            return {};
    }
}

bool BUSCAQERB(platform::WindowHandle, int table, std::string_view text) {
    return accounting::BUSCAQERB(sharedTable(table), amountField(table), text);
}

bool BUSCACNUMFEC(int table, std::string_view text) {
    std::string wanted;
    // Spaces are dropped, so "15 / 24" is read as "15/24". What is left must be digits and slashes
    // only, or the search gives up before touching the table.
    for (char c : text)
        if (c != ' ') wanted += c;
    if (wanted.empty() || !std::all_of(wanted.begin(), wanted.end(),
                                       [](char c) { return runtime::isDigitChar(c) || c == '/'; }))
        return false;
    data::JSERVER& documents = sharedTable(table);
    // The number of slashes picks the search: none is a plain number, one is number and year, two
    // is a date.
    const auto slashes = std::count(wanted.begin(), wanted.end(), '/');
    std::optional<std::uint32_t> found;
    {
        // Each early return below leaves this scope, and so puts the list's order and position
        // back.
        common::TableView view(documents);
        const auto seek = [&](const std::string& key, bool soft = false) {
            if (documents.SEEK(runtime::Value(key), soft) && !documents.EOF_())
                found = documents.RECNO();
            return found.has_value();
        };
        const std::vector<std::string> series = settings::companySettings().DAMENUMS(table);
        // The key is year, series code and number padded to nine places: document 123 of series
        // "1" in 2024 is sought as "20241" followed by six spaces and "123". The first series with
        // a match wins, in the order DAMENUMS lists them.
        const auto inYear = [&](int year, double number) {
            for (const std::string& code : series) {
                if (code == "9") continue;
                if (seek(runtime::str(year, 4) + code + runtime::str(number, 9))) return true;
            }
            return false;
        };
        if (slashes == 2) {
            const runtime::Date date = ui::textDate(wanted);
            if (date.empty() || !documents.SETORDER("FECHA")) return false;
            // The soft seek stops at the next later date when there is no exact match, hence the
            // comparison that follows: a day without documents must count as not found.
            documents.SEEK(runtime::Value(date.dtos()), true);
            if (!documents.EOF_() && documents.FIELDGET("FECHA").asDate() == date)
                found = documents.RECNO();
        } else if (slashes == 1) {
            const std::size_t at = wanted.find('/');
            const double number = runtime::val(wanted.substr(0, at));
            int year = static_cast<int>(runtime::val(wanted.substr(at + 1)));
            // Two-digit years split at 90: "15/95" means 1995 and "15/24" means 2024. Years
            // written in full are accepted from 1991 to 2099.
            if (year < 100)
                year += year >= 90 ? 1900 : 2000;
            else if (year <= 1990 || year >= 2100)
                return false;
            if (number <= 0 || !documents.SETORDER("CNUMERO")) return false;
            inYear(year, number);
        } else {
            const double number = std::trunc(runtime::val(wanted));
            if (number <= 0 || number >= 999999999) return false;
            // Has to be read before the order changes and the seeks move the record. At the end of
            // the table it is 0, which cannot equal the number sought, since that is positive by
            // now.
            const double current = documents.EOF_() ? 0 : documents.FIELDGET("CNUMERO").asNumber();
            int year = runtime::Date::today().year();
            // Searching again from the document found moves to earlier years.
            if (current == number) year = documents.FIELDGET("FECHA").asDate().year() - 1;
            if (!documents.SETORDER("CNUMERO")) return false;
            // The work is done in the condition, which stops at the first year with a match. Both
            // ends are included: starting from 2024 it tries 2024 down to 2004.
            for (int y = year; y >= year - kAniosAtras && !inYear(y, number); --y) {
            }
        }
    }
    // Done only once the view has closed, because closing it would put the record pointer back and
    // lose the hit.
    if (found) documents.GOTO(*found);
    return found.has_value();
}

bool BUSCAERX(platform::WindowHandle owner, int table, std::string_view text) {
    if (BUSCACNUMFEC(table, text)) return true;
    const std::string wanted = trimmed(runtime::upper(text));
    // True when the text survives the trip to a number and back: "125" does, "0125" and "12A" do
    // not.
    const bool numeric = runtime::ltrim(runtime::str(runtime::val(wanted), 20)) == wanted;
    (void)owner;
    return accounting::walkBackSearch(
        sharedTable(table), core::TRADUCE_("Buscando") + " : " + wanted,
        [&](data::JSERVER& record) {
            if (hasSearchedText(table) &&
                runtime::upper(searchedText(table, record)).find(wanted) != std::string::npos)
                return true;
            // Compared as text first and then, for a numeric search, by value, so "125" also finds
            // a stored "00125". Tables without a searched text are matched by this field alone.
            const std::string alternative = trimmed(record.FIELDGET("CNUMALT").asString());
            return alternative == wanted ||
                   (numeric && runtime::val(alternative) == runtime::val(wanted));
        });
}

}  // namespace vyr::invoicing
