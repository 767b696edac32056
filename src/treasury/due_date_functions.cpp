#include "treasury/due_date_functions.h"
#include "core/table_writes.h"
#include "treasury/origin_describer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>

#include "accounting/account_code.h"
#include "accounting/document_numbering.h"
#include "accounting/due_date_set.h"
#include "accounting/extra_list_tools.h"
#include "common/amount_tests.h"
#include "common/amount_texts.h"
#include "common/bulk_write_guard.h"
#include "common/company_routines.h"
#include "common/number_format.h"
#include "common/table_batches.h"
#include "core/globals.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fbancos.h"
#include "data/fdirectos.h"
#include "data/fexapuntes.h"
#include "data/fextras.h"
#include "data/ffacturas.h"
#include "data/ftesoreria.h"
#include "data/fvencimientos.h"
#include "data/marcaposicion.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/plantillas.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "ui/desformatea.h"

namespace vyr::treasury {

namespace {

constexpr int kPagosNumero = 1;
constexpr int kPagosVto = 2;
constexpr int kMovimientosNumero = 1;

data::FVENCIMIENTOS& dueDates(int order = 0) {
    return data::companyTable<data::FVENCIMIENTOS>(data::kVencimientos, order);
}
data::FPAGOS& payments(int order = 0) {
    return data::companyTable<data::FPAGOS>(data::kPagos, order);
}

// The positions of the documents DAMETRFX seeks, for a walk that describes
// many due dates to put back where the lists over them stand.
data::MARCAPOSICION ownerTablesMark() {
    data::MARCAPOSICION mark(&data::companyTable<data::FRECIBIDAS>(data::kRecibidas));
    mark.MARCA(&data::companyTable<data::FEMITIDAS>(data::kEmitidas));
    mark.MARCA(&data::companyTable<data::FEXAPUNTES>(data::kExapun));
    mark.MARCA(&data::companyTable<data::FEXTRAS>(data::kExtras));
    return mark;
}

// Calls `each` on every due date of the document, in the set's order, until
// it answers false.
void walk(std::string_view kind, double number,
          const std::function<bool(data::FVENCIMIENTOS&)>& each) {
    data::FVENCIMIENTOS& table = dueDates(data::orders::vencimientos::kTipo);
    const std::string k = runtime::padr(kind, 1);
    for (table.SEEK(runtime::Value(accounting::dueDateKey(kind, number)));
         !table.EOF_() && table.TIPO() == k && table.TPNUMERO() == number; table.SKIP(1)) {
        if (!each(table)) return;
    }
}

double roundCents(double x) { return runtime::roundHalfAway(x, 2); }

// A pending amount is worked out in whole cents (the amounts have two
// decimals), so that what many lines pay adds up exactly, whatever their
// order.
long long cents(double amount) { return std::llround(amount * 100.0); }
double fromCents(long long cents) { return double(cents) / 100.0; }

// The payment lines summed by the due date they pay, read in one pass. Due
// dates are numbered one after another, so the numbers the lines name lie
// below a few times the count of due dates and lines: those are summed in
// a table by number, without sorting, and answered at once; any other
// number (a file another program numbered) goes to a list sorted once.
class PaidByDueDate {
public:
    explicit PaidByDueDate(std::uint32_t dueDates) {
        data::FPAGOS& lines = payments();
        const std::uint32_t last = lines.LASTREC();
        const long long byNumber = 2 * (static_cast<long long>(dueDates) + last) + 1024;
        for (std::uint32_t r = 1; r <= last; ++r) {
            lines.GOTO(r);
            if (lines.DELETED()) continue;
            const auto vto = static_cast<long long>(lines.VTO());
            if (vto == 0) continue;
            const long long paid = cents(lines.IMPORTE());
            if (vto > 0 && vto < byNumber) {
                if (static_cast<std::size_t>(vto) >= byNumber_.size())
                    byNumber_.resize(static_cast<std::size_t>(vto) + 1);
                byNumber_[static_cast<std::size_t>(vto)] += paid;
            } else {
                others_.push_back({vto, paid});
            }
        }
        std::sort(others_.begin(), others_.end(),
                  [](const Sum& a, const Sum& b) { return a.dueDate < b.dueDate; });
        std::size_t kept = 0;
        for (const Sum& line : others_) {
            if (kept > 0 && others_[kept - 1].dueDate == line.dueDate)
                others_[kept - 1].paid += line.paid;
            else
                others_[kept++] = line;
        }
        others_.resize(kept);
    }

    // The cents the lines of due date `number` pay (0 when none pays it).
    long long operator()(long long number) const {
        if (number > 0 && static_cast<std::size_t>(number) < byNumber_.size())
            return byNumber_[static_cast<std::size_t>(number)];
        const auto it = std::lower_bound(others_.begin(), others_.end(), number,
                                         [](const Sum& s, long long n) { return s.dueDate < n; });
        return it != others_.end() && it->dueDate == number ? it->paid : 0;
    }

private:
    struct Sum {
        long long dueDate;
        long long paid;
    };
    std::vector<long long> byNumber_;
    std::vector<Sum> others_;
};

// Walks every due date in record order under a wait window titled `title`,
// writing PENDIENTE from `paid` and then whatever `more` does to the row.
// The caller holds the company write lock: in a shared company the rows
// changed are written and published in large steps (a batch), not one by
// one under a lock each. False, with the user told, when the rows could
// not be committed.
[[nodiscard]] bool rewrite(bool progress, const std::string& title,
                           const std::function<void(data::FVENCIMIENTOS&)>& more) {
    data::FVENCIMIENTOS& table = dueDates();
    // A read-only table takes no field write: the run would answer done
    // with every pending amount as it stood.
    if (!core::writableOrTell(table)) return false;
    const std::uint32_t last = table.LASTREC();
    const PaidByDueDate paid(last);
    common::TableBatches batch{&table};
    if (progress) core::MENSESPERA(title, false, last);
    for (std::uint32_t r = 1; r <= last; ++r) {
        table.GOTO(r);
        if (progress && r % 1000 == 0) core::MENSESPERAPOSICION(r);
        if (table.DELETED()) continue;
        const double number = table.NUMERO();
        if (number == 0) continue;
        table.PENDIENTE(fromCents(cents(table.IMPORTE()) - paid(static_cast<long long>(number))));
        if (more) more(table);
    }
    batch.finish();
    // The wait window goes before a refusal is told, so the message is not
    // left behind it.
    if (progress) core::FINMENSESPERA();
    return core::commitOrTell(table);
}

// An account field as stored (12 wide, not cut to the digit count), trimmed.
std::string storedAccount(dbf::DBSERVER& table, int field) {
    return std::string(runtime::rtrim(table.FIELDGET(field).asString()));
}

// The due date's kind letter as stored (a blank one as a blank).
char kindLetter(data::FVENCIMIENTOS& row) {
    const std::string kind = row.TIPO();
    return kind.empty() ? ' ' : kind.front();
}

// The account fields of "Vtos", by position.
constexpr int kCuenta = 7;
constexpr int kCuentaDef = 8;

// The account the owner of the current due date has now, as stored; "" when
// it cannot be found.
std::string ownerAccount(data::FVENCIMIENTOS& row) {
    const std::string kind = row.TIPO();
    const double owner = row.TPNUMERO();
    auto seek = [&](auto& table) { return table.SEEK(runtime::Value(owner)); };
    if (kind == "R") {
        auto& t = data::companyTable<data::FRECIBIDAS>(data::kRecibidas,
                                                       data::orders::recibidas::kNumero);
        return seek(t) ? storedAccount(t, t.FIELDPOS("PRCUENTA")) : std::string();
    }
    if (kind == "E") {
        auto& t =
            data::companyTable<data::FEMITIDAS>(data::kEmitidas, data::orders::emitidas::kNumero);
        return seek(t) ? storedAccount(t, t.FIELDPOS("CLCUENTA")) : std::string();
    }
    if (kind == "X") {
        auto& t =
            data::companyTable<data::FEXAPUNTES>(data::kExapun, data::orders::exapun::kNumero);
        return seek(t) ? storedAccount(t, t.FIELDPOS("CUENTA")) : std::string();
    }
    if (kind == "B") {
        data::FPAGOS& t = payments(kPagosNumero);
        return seek(t) ? storedAccount(t, t.FIELDPOS("DIRSUBCTA")) : std::string();
    }
    return {};
}

}  // namespace

double VTOS_PENDIENTE(std::string_view kind, double number) {
    double sum = 0;
    walk(kind, number, [&](data::FVENCIMIENTOS& t) {
        sum += t.PENDIENTE();
        return true;
    });
    return roundCents(sum);
}

double VTOS_PENDIENTEBASE(std::string_view kind, double number) {
    double sum = 0;
    walk(kind, number, [&](data::FVENCIMIENTOS& t) {
        if (runtime::alltrim(t.CUENTA()).empty()) sum += t.PENDIENTE();
        return true;
    });
    return roundCents(sum);
}

double VTOS_PAGADO(std::string_view kind, double number) {
    double sum = 0;
    walk(kind, number, [&](data::FVENCIMIENTOS& t) {
        sum += t.IMPORTE() - t.PENDIENTE();
        return true;
    });
    return roundCents(sum);
}

bool VTOS_CONPAGO(std::string_view kind, double number) {
    bool paid = false;
    data::FPAGOS& lines = payments(kPagosVto);
    walk(kind, number, [&](data::FVENCIMIENTOS& t) {
        paid = lines.SEEK(runtime::Value(t.NUMERO()));
        return !paid;
    });
    return paid;
}

DueDatePayments VTOS_PAGOS(std::string_view kind, double number) {
    DueDatePayments result;
    data::FPAGOS& lines = payments();
    auto& movements = data::companyTable<data::FMOVBANCOS>(data::kMovBancos);
    auto& banks = data::companyTable<data::FBANCOS>(data::kBancos);
    data::MARCAPOSICION position(&lines);
    position.MARCA(&movements);
    position.MARCA(&dueDates());
    lines.SETORDER(kPagosVto);
    movements.SETORDER(kMovimientosNumero);
    std::vector<std::string> dates, names, numbers;
    const auto once = [](std::vector<std::string>& texts, std::string text) {
        if (std::find(texts.begin(), texts.end(), text) == texts.end())
            texts.push_back(std::move(text));
    };
    walk(kind, number, [&](data::FVENCIMIENTOS& t) {
        const double paid = t.IMPORTE() - t.PENDIENTE();
        if (common::ESCERO3(paid)) return true;
        result.paid += paid;
        // A due date paid in several goes is named by its first payment.
        if (!lines.SEEK(runtime::Value(t.NUMERO()))) return true;
        once(names, common::NOMBREBANCO(int(lines.BANCO()), banks));
        if (!movements.SEEK(runtime::Value(lines.NUMERO()))) return true;
        once(dates, ui::dateText(movements.FECHA()));
        numbers.push_back(
            settings::PLANTMOVBAN(settings::companySettings(),
                                  accounting::numbering(movements, {}, int(movements.BANCO()))));
        return true;
    });
    position.RECUPERA();
    result.paid = roundCents(result.paid);
    const auto joined = [](const std::vector<std::string>& texts) {
        std::string text;
        for (const std::string& t : texts) text += (text.empty() ? "" : " + ") + t;
        return text;
    };
    result.dates = joined(dates);
    result.banks = joined(names);
    result.numbers = joined(numbers);
    return result;
}

bool VTOS_RECALCULAPENDIENTE(double number) {
    data::FVENCIMIENTOS& table = dueDates(data::orders::vencimientos::kNumero);
    if (!table.SEEK(runtime::Value(number))) return true;
    long long pending = cents(table.IMPORTE());
    data::FPAGOS& lines = payments(kPagosVto);
    for (lines.SEEK(runtime::Value(number)); !lines.EOF_() && lines.VTO() == number; lines.SKIP(1))
        pending -= cents(lines.IMPORTE());
    if (cents(table.PENDIENTE()) == pending) return true;
    if (!core::recordFreeOrTell(table)) return false;
    table.PENDIENTE(fromCents(pending));
    return true;
}

bool VTOS_RECALCULA(bool progress) {
    common::CompanyWriteLock lock;
    if (!lock.held()) return false;
    return rewrite(progress, core::TRADUCE_("Recalculando Vtos ..."), {});
}

bool VTOS_REHAZ() {
    common::CompanyWriteLock lock;
    if (!lock.held()) return false;
    return rewrite(true, core::TRADUCE_("Rehaciendo Vtos ..."), [](data::FVENCIMIENTOS& row) {
        const std::string account = ownerAccount(row);
        if (!account.empty()) row.FIELDPUT("CUENTADEF", runtime::Value(account));
        // A due date that names its document's account as its own is owed
        // on the document's account: CUENTA is left empty for it.
        const std::string own = storedAccount(row, kCuenta);
        if (!own.empty() && own == storedAccount(row, kCuentaDef))
            row.FIELDPUT("CUENTA", runtime::Value(std::string()));
    });
}

std::optional<LISTAVTOS::Code> LISTAVTOS::Code::of(std::string_view text) {
    Code code;
    // A stored account field is twelve wide: its words are taken straight
    // from it (through a buffer, a word would wait for the bytes written to
    // it one by one).
    if (text.size() == 12) {
        std::memcpy(&code.head, text.data(), 8);
        std::memcpy(&code.tail, text.data() + 8, 4);
        return code;
    }
    text = runtime::rtrim(text);
    if (text.size() > 12) return std::nullopt;
    char bytes[12];
    std::memset(bytes, ' ', sizeof bytes);
    std::memcpy(bytes, text.data(), text.size());
    std::memcpy(&code.head, bytes, 8);
    std::memcpy(&code.tail, bytes + 8, 4);
    return code;
}

std::size_t LISTAVTOS::Code::hash() const {
    // Both words folded, then mixed so that every bit of the code reaches
    // the low bits the table takes (the finishing steps of MurmurHash3).
    std::uint64_t h = head ^ (tail * 0x9E3779B97F4A7C15ull);
    h = (h ^ (h >> 33)) * 0xFF51AFD7ED558CCDull;
    h = (h ^ (h >> 33)) * 0xC4CEB9FE1A85EC53ull;
    return static_cast<std::size_t>(h ^ (h >> 33));
}

void LISTAVTOS::RELEER() {
    slots_.assign(16, 0);
    accounts_.clear();
    rows_.clear();
    owners_.clear();
    grouped_ = false;
    data::FVENCIMIENTOS& table = dueDates();
    const std::uint32_t last = table.LASTREC();
    // Room for every record, so the lists are never copied as they grow;
    // the room of the due dates already paid is never touched, and memory
    // the process never touches is not given to it.
    rows_.reserve(last);
    owners_.reserve(last);
    const Code blank = *Code::of("");
    for (std::uint32_t r = 1; r <= last; ++r) {
        table.GOTO(r);
        if (table.DELETED()) continue;
        const double pending = table.PENDIENTE();
        if (common::ESCERO(pending, 2)) continue;
        std::optional<Code> code = Code::of(table.FIELDGET(kCuenta).asString());
        if (code == blank) code = Code::of(table.FIELDGET(kCuentaDef).asString());
        if (!code) continue;
        // The account's slot is fetched while the row's other fields are
        // read: with the table streaming through them, the processor's
        // nearest caches seldom still hold it.
        const std::size_t hash = code->hash();
        __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]);
        const runtime::Date date = table.FECHA();
        const double number = table.NUMERO();
        const double owner = table.TPNUMERO();
        const double amount = table.IMPORTE();
        const char kind = kindLetter(table);
        Account* found = find(*code, hash);
        Account& account = found ? *found : add(*code);
        if (account.count > 0 && date < account.last) account.inDateOrder = false;
        account.last = date;
        ++account.count;
        account.pending += pending;
        rows_.push_back({number, owner, amount, pending, date, kind});
        owners_.push_back(static_cast<std::uint32_t>(&account - accounts_.data()));
    }
}

void LISTAVTOS::group() const {
    // One counting pass: each account's rows land in record order at its
    // own place.
    std::vector<std::uint32_t> next(accounts_.size());
    std::uint32_t at = 0;
    for (std::size_t a = 0; a < accounts_.size(); ++a) {
        accounts_[a].first = next[a] = at;
        at += accounts_[a].count;
    }
    std::vector<Row> grouped(rows_.size());
    for (std::size_t i = 0; i < rows_.size(); ++i) grouped[next[owners_[i]]++] = rows_[i];
    rows_ = std::move(grouped);
    owners_ = {};
    grouped_ = true;
}

LISTAVTOS::Account* LISTAVTOS::find(const Code& code, std::size_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask; slots_[at] != 0; at = (at + 1) & mask) {
        Account& account = accounts_[slots_[at] - 1];
        if (account.code == code) return &account;
    }
    return nullptr;
}

LISTAVTOS::Account& LISTAVTOS::add(const Code& code) {
    accounts_.push_back({});
    accounts_.back().code = code;
    if (accounts_.size() * 2 <= slots_.size()) {
        place(accounts_.size() - 1);
    } else {
        slots_.assign(slots_.size() * 2, 0);
        for (std::size_t a = 0; a < accounts_.size(); ++a) place(a);
    }
    return accounts_.back();
}

void LISTAVTOS::place(std::size_t account) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = accounts_[account].code.hash() & mask;
    while (slots_[at] != 0) at = (at + 1) & mask;
    slots_[at] = static_cast<std::uint32_t>(account + 1);
}

LISTAVTOS::Account* LISTAVTOS::find(std::string_view account) const {
    const std::optional<Code> code = Code::of(core::XCUENTA12(std::string(account)));
    return code ? find(*code, code->hash()) : nullptr;
}

double LISTAVTOS::PENDIENTE(std::string_view account, bool negate) const {
    const Account* found = find(account);
    const double sum = found ? roundCents(found->pending) : 0.0;
    return negate ? -sum : sum;
}

std::span<const LISTAVTOS::Row> LISTAVTOS::rows(std::string_view account) const {
    Account* found = find(account);
    if (!found) return {};
    if (!grouped_) group();
    const auto begin = rows_.begin() + found->first;
    const auto end = begin + found->count;
    // Date order, record order within a date, as the table's date order
    // keeps equal keys.
    if (!found->inDateOrder) {
        std::stable_sort(begin, end, [](const Row& a, const Row& b) { return a.FECHA < b.FECHA; });
        found->inDateOrder = true;
    }
    return {rows_.data() + found->first, found->count};
}

}  // namespace vyr::treasury

namespace vyr::treasury {

std::vector<std::string> LISTAVTOS::MENU(std::string_view account, bool negate) const {
    if (rows(account).empty()) return {};
    std::vector<std::string> menu{"%" + core::TRADUCE_("Pendiente")};
    data::MARCAPOSICION kept = ownerTablesMark();
    for (const Row& r : this->rows(account)) {
        const DueDateOwner owner = DAMETRFX(std::string_view(&r.TIPO, 1), r.TPNUMERO);
        const char* kind = r.TIPO == 'E' ? "Emi" : r.TIPO == 'R' ? "Rec" : "Ext";
        menu.push_back(common::PNUMERO(negate ? -r.PENDIENTE : r.PENDIENTE) + " " +
                       ui::dateText(r.FECHA) + "  " + core::TRADUCE_(kind) + " " +
                       std::string(runtime::alltrim(owner.reference)) + " " +
                       ui::dateText(owner.date));
    }
    kept.RECUPERA();
    return menu;
}

DueDateOwner DAMETRFX(std::string_view kind, double owner) {
    DueDateOwner found;
    const settings::RPARAMETROS& company = settings::companySettings();
    const runtime::Value key(owner);
    if (kind == "R") {
        auto& t = data::companyTable<data::FRECIBIDAS>(data::kRecibidas,
                                                       data::orders::recibidas::kNumero);
        if (!t.SEEK(key)) return found;
        found.reference = settings::PLANTREC(company, accounting::numbering(t, t.REGFECHA()));
        found.date = t.FECHA();
    } else if (kind == "E") {
        auto& t =
            data::companyTable<data::FEMITIDAS>(data::kEmitidas, data::orders::emitidas::kNumero);
        if (!t.SEEK(key)) return found;
        found.reference = settings::PLANTEMI(company, accounting::numbering(t, t.FREGISTRO()));
        found.date = t.FECHA();
    } else if (kind == "X") {
        auto& line =
            data::companyTable<data::FEXAPUNTES>(data::kExapun, data::orders::exapun::kNumero);
        if (!line.SEEK(key)) return found;
        auto& extra =
            data::companyTable<data::FEXTRAS>(data::kExtras, data::orders::extras::kNumero);
        if (!extra.SEEK(runtime::Value(line.EXTRA()))) return found;
        found.reference = accounting::REFERENCIAEXTRA(extra);
        found.date = extra.FECHA();
        found.text = extra.TEXTO();
    }
    return found;
}

accounting::DueDateDescription VTOS_DESCRIPCION(double number, const std::string& account) {
    using core::TRADUCE_;
    accounting::DueDateDescription d;
    const settings::RPARAMETROS& company = settings::companySettings();
    if (number == 0) {
        std::string code(runtime::alltrim(account));
        if (code.empty()) code = std::string(runtime::alltrim(company.PTEAPLIC));
        std::string text;
        auto& direct = data::companyTable<data::FDIRECTOS>(data::kDirectos);
        for (direct.GOTOP(); !direct.EOF_(); direct.SKIP(1)) {
            if (runtime::alltrim(direct.CUENTA()) != code) continue;
            text = runtime::alltrim(direct.TEXTO());
            break;
        }
        if (text.empty()) text = runtime::alltrim(accounting::NOMBRECUENTA(code));
        d.shortText = TRADUCE_("Directo");
        d.longText = code + "-" + text;
        d.account = code;
        return d;
    }
    data::FVENCIMIENTOS& row = dueDates(data::orders::vencimientos::kNumero);
    if (!row.SEEK(runtime::Value(number))) {
        d.shortText = TRADUCE_("Pendiente");
        d.longText = TRADUCE_("Partida pendiente de aplicación");
        d.account = runtime::alltrim(company.PTEAPLIC);
        return d;
    }
    const std::string kind = row.TIPO();
    // Described as the invoices describe their documents: an invoice by its
    // party's name.
    const OriginText origin = describeOrigin(kind, row.TPNUMERO());
    d.shortText = origin.kind;
    d.numberText = origin.number;
    d.longText = std::string(runtime::rtrim(origin.text));
    d.date = origin.date;
    d.notes = origin.notes;
    d.found = origin.found;
    const std::string own = storedAccount(row, kCuenta);
    if (!own.empty()) {
        d.account = own;
        d.longText = own + "-" + d.longText;
    } else if (kind == "B") {
        d.account = storedAccount(row, kCuentaDef);
    } else {
        d.account = ownerAccount(row);
        // A document no longer found leaves the account its due date was
        // owed on when written.
        if (d.account.empty()) d.account = storedAccount(row, kCuentaDef);
    }
    return d;
}

std::string TIPO2TEXTO(std::string_view kind) {
    return core::TRADUCE_(kind == "E" ? "Emitida" : kind == "R" ? "Recibida" : "Mov. Extra");
}

std::vector<PendingRow> pendingRows(const LISTAVTOS& list, std::string_view account, bool negate) {
    std::vector<PendingRow> out;
    data::MARCAPOSICION kept = ownerTablesMark();
    for (const LISTAVTOS::Row& r : list.rows(account)) {
        const std::string_view kind(&r.TIPO, 1);
        const DueDateOwner owner = DAMETRFX(kind, r.TPNUMERO);
        out.push_back({negate ? -r.PENDIENTE : r.PENDIENTE, r.FECHA, TIPO2TEXTO(kind),
                       owner.reference, owner.date, owner.text});
    }
    kept.RECUPERA();
    return out;
}

PendingSearch::PendingSearch(std::string_view text) {
    date_ = ui::textDate(text);
    if (!date_.empty()) return;
    const double amount = common::VALPUNTOS(text);
    if (!common::ESCERO3(amount) && common::ESNUMERO(text)) {
        amount_ = std::abs(amount);
        return;
    }
    text_ = runtime::upper(text);
}

bool PendingSearch::matches(const PendingRow& row) const {
    if (!date_.empty()) return row.FECHA == date_ || row.FREFER == date_;
    if (amount_ != 0) return common::ESCERO3(std::abs(row.IMPORTE) - amount_);
    auto holds = [this](const std::string& column) {
        return column.find(text_) != std::string::npos;
    };
    return holds(row.TIPO) || holds(row.TEXTO) || holds(row.REFER);
}

}  // namespace vyr::treasury
