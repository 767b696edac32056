/*
 * Gathers bank balances and pending due dates into a temporary indexed table and gives each row a
 * running balance. The options are checked by a separate call; gathering then copies the due dates
 * into memory, filters them one by one, appends the survivors, and computes the balances last,
 * once the index holds all rows. Due dates that name an entity or type no longer offered are also
 * corrected in the company's table on the way. The returned object owns the temporary files and
 * deletes them when it is destroyed.
 */
#include "treasury/cash_forecast.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "common/amount_tests.h"
#include "common/fichtemporal.h"
#include "core/globals.h"
#include "core/mensespera.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fbancos.h"
#include "data/ftipovtos.h"
#include "data/fvencimientos.h"
#include "data/jserver.h"
#include "data/marcaposicion.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "platform/directory.h"
#include "runtime/text.h"
#include "treasury/origin_describer.h"
#include "ui/desformatea.h"

namespace vyr::treasury {

namespace {

using runtime::Value;

bool among(const std::vector<int>& list, int number) {
    return std::find(list.begin(), list.end(), number) != list.end();
}

// Trailing blanks go before the length is measured, so padding from a table field never costs
// text. Callers pass the width of the target field.
std::string cut(std::string text, std::size_t width) {
    text = std::string(runtime::rtrim(text));
    if (text.size() > width) text.resize(width);
    return text;
}

// `dtos` writes a date as year, month, day, so text order is date order. `str(entidad,3)` pads on
// the left, which puts entity 9 ("  9") before entity 10 (" 10"). An order other than 2 or 3 sorts
// by date alone.
const char* indexKey(int order) {
    switch (order) {
        case 2:
            return "cuenta+dtos(fecha)";
        case 3:
            return "str(entidad,3)+dtos(fecha)";
        default:
            return "fecha";
    }
}

// The due dates with something pending, read whole before any is described
// (the describers move the due-date table), in ascending pending amount.
struct PendingDueDate {
    std::uint32_t record = 0;
    std::string TIPO;
    double TPNUMERO = 0;
    runtime::Date FECHA;
    // Above zero is money to collect, below zero money to pay; the gathering tells them apart by
    // this sign alone.
    double PENDIENTE = 0;
    std::string CUENTA;
    int PENTIDAD = 0;
    int PTIPO = 0;
};

std::vector<PendingDueDate> pendingDueDates() {
    auto& dueDates = data::companyTable<data::FVENCIMIENTOS>(data::kVencimientos);
    data::MARCAPOSICION mark(&dueDates);
    dueDates.CLEARFILTER();
    dueDates.SETORDER(data::orders::vencimientos::kPendiente);
    std::vector<PendingDueDate> rows;
    for (dueDates.GOTOP(); !dueDates.EOF_(); dueDates.SKIP(1)) {
        // A test with a tolerance, so that a rounding remainder does not count as pending.
        if (common::ESCERO3(dueDates.PENDIENTE())) continue;
        // The values follow the order of the struct's members. The last two are both int, so
        // swapping them would still compile.
        rows.push_back({dueDates.RECNO(), dueDates.TIPO(), dueDates.TPNUMERO(), dueDates.FECHA(),
                        dueDates.PENDIENTE(), std::string(runtime::alltrim(dueDates.CUENTA())),
                        static_cast<int>(dueDates.PENTIDAD()), static_cast<int>(dueDates.PTIPO())});
    }
    mark.RECUPERA();
    return rows;
}

// A due date whose payment entity or type the pages no longer offer (a
// deleted entity, say) is set to undetermined in the table itself, so that
// its editor and every later forecast read it as such. A record another
// user holds keeps its value (told); the forecast reads it as 0 anyway.
void clearDueDateField(std::uint32_t record, const char* field) {
    auto& dueDates = data::companyTable<data::FVENCIMIENTOS>(data::kVencimientos);
    data::MARCAPOSICION mark(&dueDates);
    dueDates.GOTO(record);
    // The end-of-table test comes first, so a record number that leads nowhere is never tested for
    // writing or written.
    if (!dueDates.EOF_() && core::writableOrTell(dueDates) && core::recordFreeOrTell(dueDates)) {
        dueDates.FIELDPUT(field, Value(0.0));
        (void)core::commitOrTell(dueDates);
    }
    mark.RECUPERA();
}

bool inPeriod(const ForecastOptions& o, runtime::Date date) {
    // An undated due date depends on its own option alone and ignores both limits. For dated ones
    // both limits are included, and an empty limit leaves that side open.
    if (date.empty()) return o.undated;
    return (o.from.empty() || date >= o.from) && (o.to.empty() || date <= o.to);
}

}  // namespace

std::optional<ForecastError> checkForecast(const ForecastOptions& o) {
    using core::TRADUCE_;
    // Equal dates pass and give a period of one day. The checks run in this order and only the
    // first failure is reported.
    if (!o.from.empty() && !o.to.empty() && o.to < o.from)
        return ForecastError{TRADUCE_("Las fechas han de ser seguidas"), false, true};
    if (o.sources.empty()) return ForecastError{TRADUCE_("No se han elegido datos para imprimir")};
    if (!o.collections && !o.payments)
        return ForecastError{TRADUCE_("Es necesario indicar o cobros o pagos")};
    if (o.entities.empty())
        return ForecastError{TRADUCE_("No se ha indicado ninguna entidad de pago"), true};
    return std::nullopt;
}

std::vector<std::pair<int, std::string>> forecastEntities() {
    std::vector<std::pair<int, std::string>> rows{
        {0, core::TRADUCE_("Entidad sin determinar en el vencimiento")}};
    auto& banks = data::companyTable<data::FBANCOS>(data::kBancos);
    data::MARCAPOSICION mark(&banks);
    banks.CLEARFILTER();
    banks.SETORDER(data::orders::bancos::kNombre);
    for (banks.GOTOP(); !banks.EOF_(); banks.SKIP(1))
        if (banks.NUMERO() > 0)
            rows.emplace_back(static_cast<int>(banks.NUMERO()),
                              std::string(runtime::rtrim(banks.NOMBRE())));
    mark.RECUPERA();
    return rows;
}

std::vector<std::pair<int, std::string>> forecastTypes() {
    std::vector<std::pair<int, std::string>> rows{{0, core::TRADUCE_("Sin determinar")}};
    auto& types = data::companyTable<data::FTIPOVTOS>(data::kTiposVencimiento);
    data::MARCAPOSICION mark(&types);
    for (types.GOTOP(); !types.EOF_(); types.SKIP(1))
        rows.emplace_back(static_cast<int>(types.NUMERO()),
                          std::string(runtime::ltrim(runtime::str(types.NUMERO()))) + " " +
                              std::string(runtime::alltrim(types.TEXTO())));
    mark.RECUPERA();
    return rows;
}

CashForecast::CashForecast(int order) : file_(common::DBFTEMPORAL()), order_(order) {
    const auto path = dbf::DBSERVER::DBCREATE(
        platform::nativePath(file_), {{"INCLUIR", 'L', 1, 0},
                                      {"FECHA", 'D', 8, 0},
                                      {"SALDO", 'N', 14, 2},
                                      {"IMPORTE", 'N', 14, 2},
                                      {"TIPO", 'C', 8, 0},
                                      {"NUMERO", 'C', 15, 0},
                                      {"TEXTO", 'C', 30, 0},
                                      {"CUENTA", 'C', std::max<int>(1, core::NDIGITOSCUENTA), 0},
                                      {"ENTIDAD", 'N', 3, 0},
                                      {"PTIPO", 'N', 3, 0}});
    table_ = std::make_unique<data::JSERVER>(path, false);
    // Created while the table is empty, the index takes in each row as it is written, so no
    // sorting step follows.
    table_->CREATEORDER("INDICE", "", indexKey(order));
}

CashForecast::~CashForecast() {
    // The path comes from the table, so it is read before the reset. The reset closes the files,
    // since an open file may refuse deletion.
    const std::filesystem::path dbf = table_->FILESPEC();
    table_.reset();
    // The overloads that take an error code do not throw, which a destructor needs. Both spellings
    // of the index extension are tried for file systems that tell case apart; a missing file is no
    // error.
    std::error_code ignored;
    std::filesystem::remove(dbf, ignored);
    std::filesystem::remove(std::filesystem::path(dbf).replace_extension(".cdx"), ignored);
    std::filesystem::remove(std::filesystem::path(dbf).replace_extension(".CDX"), ignored);
}

std::unique_ptr<CashForecast> gatherForecast(const ForecastOptions& o) {
    auto forecast = std::make_unique<CashForecast>(o.order);
    data::JSERVER& t = forecast->table();
    const core::ScopedWaitBox wait(core::TRADUCE_("Recopilando datos ..."), true);

    if (o.balances) {
        auto& banks = data::companyTable<data::FBANCOS>(data::kBancos);
        data::MARCAPOSICION mark(&banks);
        banks.CLEARFILTER();
        banks.SETORDER(data::orders::bancos::kNombre);
        for (banks.GOTOP(); !banks.EOF_(); banks.SKIP(1)) {
            const double balance = banks.SALDOACT() + banks.SALDOINI();
            const int number = static_cast<int>(banks.NUMERO());
            if (balance == 0 || !among(o.entities, number)) continue;
            if (!core::appendOrTell(t)) return nullptr;
            // FECHA and CUENTA stay empty in a balance row. An empty date sorts ahead of dated
            // rows, so by date or by entity the balance opens the running sum: 1000 in the bank,
            // then 200 to collect and 300 to pay, give 1000, 1200 and 900. By account, these rows
            // form a group of their own.
            t.FIELDPUT("INCLUIR", Value(true));
            t.FIELDPUT("TEXTO", Value(cut(banks.NOMBRE(), 30)));
            t.FIELDPUT("IMPORTE", Value(balance));
            t.FIELDPUT("ENTIDAD", Value(double(number)));
        }
        mark.RECUPERA();
    }

    const std::vector<PendingDueDate> dueDates = pendingDueDates();
    core::MENSESPERATOTAL(static_cast<std::int64_t>(dueDates.size()));
    std::int64_t done = 0;
    for (const PendingDueDate& d : dueDates) {
        core::MENSESPERAPOSICION(++done);
        // Leaving here destroys the forecast and its files, but due dates already set to
        // undetermined in the company's table stay so.
        if (core::MENSESPERACANCELADO()) return nullptr;
        if (!inPeriod(o, d.FECHA)) continue;
        if (d.TIPO.empty() || o.sources.find(d.TIPO[0]) == std::string::npos) continue;
        // The sign picks which option applies: a positive amount needs collections, a negative one
        // payments.
        if (d.PENDIENTE > 0 ? !o.collections : !o.payments) continue;
        // Looked up only after the cheaper tests on period, source and sign, because it has to
        // read the origin document.
        const OriginText origin = describeOrigin(d.TIPO, d.TPNUMERO);
        // The due date's own account wins and the origin's fills in when it is empty. Padding
        // comes before the filter, which therefore sees the full account.
        const std::string account = core::XCUENTA(d.CUENTA.empty() ? origin.account : d.CUENTA);
        if (!o.allAccounts && !accounting::SIENFILTRO(o.accounts, account)) continue;
        int entity = d.PENTIDAD;
        // With 0, 1 and 2 offered, a due date naming entity 7 is rewritten to 0, and then kept
        // only if 0 is ticked. An entity that is offered but not ticked is skipped without being
        // changed.
        if (!among(o.allEntities, entity)) {
            clearDueDateField(d.record, "PENTIDAD");
            entity = 0;
        }
        if (!among(o.entities, entity)) continue;
        int type = d.PTIPO;
        if (!among(o.allTypes, type)) {
            clearDueDateField(d.record, "PTIPO");
            type = 0;
        }
        if (!among(o.types, type)) continue;
        if (!core::appendOrTell(t)) return nullptr;
        t.FIELDPUT("INCLUIR", Value(true));
        t.FIELDPUT("FECHA", Value(d.FECHA));
        t.FIELDPUT("IMPORTE", Value(d.PENDIENTE));
        t.FIELDPUT("TIPO", Value(cut(origin.kind, 8)));
        t.FIELDPUT("NUMERO",
                   Value(d.TIPO == "X" ? ui::dateText(origin.date) : cut(origin.number, 15)));
        t.FIELDPUT("TEXTO", Value(cut(origin.text, 30)));
        t.FIELDPUT("CUENTA", Value(account));
        t.FIELDPUT("ENTIDAD", Value(double(entity)));
        t.FIELDPUT("PTIPO", Value(double(type)));
    }
    // Done after the last append, because rows arrive by balance and amount while the sum must
    // follow the index.
    PREVISIONRECALCULASALDO(true, t, o.order);
    if (!core::commitOrTell(t)) return nullptr;
    return forecast;
}

void PREVISIONRECALCULASALDO(bool fromTop, data::JSERVER& t, int order) {
    if (fromTop) t.GOTOP();
    const std::uint32_t current = t.RECNO();
    t.GOTOP();
    double running = 0;
    Value account = t.FIELDGET("CUENTA");
    Value entity = t.FIELDGET("ENTIDAD");
    for (; !t.EOF_(); t.SKIP(1)) {
        // Left-out rows are passed over before the group test, so they neither add to the sum nor
        // restart it. Amounts of 100, 50 (left out) and 30 on one account show 100, 0 and 130.
        if (!t.FIELDGET("INCLUIR").asLogical()) {
            t.FIELDPUT("SALDO", Value(0.0));
            continue;
        }
        // The index keeps rows of one account, or one entity, together, so a change of value marks
        // a new group.
        if (order == 2 && t.FIELDGET("CUENTA") != account) {
            running = 0;
            account = t.FIELDGET("CUENTA");
        } else if (order == 3 && t.FIELDGET("ENTIDAD") != entity) {
            running = 0;
            entity = t.FIELDGET("ENTIDAD");
        }
        running += t.FIELDGET("IMPORTE").asNumber();
        // SALDO is in none of the index keys, so writing it does not move the row during the walk.
        t.FIELDPUT("SALDO", Value(running));
    }
    t.GOTO(current);
}

}  // namespace vyr::treasury
