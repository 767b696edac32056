#include "common/record_numbering.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "common/company_settings.h"
#include "common/table_view.h"
#include "runtime/date.h"
#include "runtime/error.h"
#include "runtime/text.h"

namespace vyr::common {

namespace {

int numberOf(dbf::DBSERVER& t) { return static_cast<int>(t.FIELDGET("NUMERO").asNumber()); }

}  // namespace

int NUEVONUMERO(dbf::DBSERVER& table) {
    TableView view(table);
    view.clearFilter();
    int n = 1;
    // The physically last live record: GOTO reaches every record whatever
    // the order, filter and deletion switch, so the walk sees what is stored.
    for (std::uint32_t r = table.RECCOUNT(); r >= 1; --r) {
        table.GOTO(r);
        if (!table.DELETED() && numberOf(table) > 0) {
            n = numberOf(table) + 1;
            break;
        }
    }
    if (view.select("numero") && table.GOBOTTOM()) n = std::max(n, numberOf(table) + 1);
    const auto count = static_cast<int>(table.RECCOUNT());
    return std::max(n, count + 1);
}

int NUEVOCNUMERO(dbf::DBSERVER& table, int registryNumber, std::string_view series, int year) {
    const std::string code =
        series.empty() ? companySettings().TIPONUMDEFECTO(registryNumber) : std::string(series);
    TableView view(table);
    if (!view.select("CNUMERO")) {
        throw runtime::Error::of(runtime::GenCode::Arg, "BASE", "NUEVOCNUMERO",
                                 "the table has no order CNUMERO", table.NAME());
    }
    view.clearFilter();
    // The key begins with the year in 4 characters and the series: the last
    // key with that prefix holds the highest number, since CNUMERO is
    // right-aligned in the key.
    const std::string prefix = runtime::padl(std::to_string(year), 4) + code;
    table.SEEK(runtime::Value(prefix), true, true);
    if (table.FOUND() && table.FIELDGET("FECHA").asDate().year() == year &&
        runtime::rtrim(table.FIELDGET("TIPONUM").asString()) == runtime::rtrim(code)) {
        return static_cast<int>(table.FIELDGET("CNUMERO").asNumber()) + 1;
    }
    return 1;
}

SeriesNumber NUEVOCNUMERODEF(dbf::DBSERVER& table, int registryNumber, int year) {
    std::string series = companySettings().TIPONUMDEFECTO(registryNumber);
    const int number = NUEVOCNUMERO(table, registryNumber, series, year);
    return {std::move(series), number};
}

int NUEVONUMEROTIPO(dbf::DBSERVER& table, int maximum) {
    const std::uint32_t start = table.RECNO();
    std::vector<int> used;
    for (table.GOTOP(); !table.EOF_(); table.SKIP()) {
        if (const int code = numberOf(table); code > 0) used.push_back(code);
    }
    table.GOTO(start);
    std::sort(used.begin(), used.end());
    used.erase(std::unique(used.begin(), used.end()), used.end());
    int n = 1;
    for (const int code : used) {
        if (code != n) break;
        ++n;
    }
    return n > maximum ? 0 : n;
}

}  // namespace vyr::common
