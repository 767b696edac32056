/*
 * Expands, looks up and reads account codes in the company's chart, and clears its amounts. The
 * lookups select the order by account and seek the code in its XCUENTA12 form, moving the chart's
 * record position as they go. NDIGITOSCUENTA sets the length that tells a full account from a
 * group heading.
 */
#include "accounting/account_code.h"

#include <algorithm>
#include <cmath>

#include "core/globals.h"
#include "data/company_tables.h"
#include "data/record_array.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/text.h"

namespace vyr::accounting {

namespace {

// A negative setting becomes 0 here, since the cast to an unsigned size would make it huge.
std::size_t digits() { return static_cast<std::size_t>(std::max<int>(0, core::NDIGITOSCUENTA)); }

// The chart positioned on the record stored under XCUENTA12(code); false
// when there is none.
bool seekStored(data::FCUENTAS& chart, std::string_view code) {
    return chart.SEEK(runtime::Value(core::XCUENTA12(std::string(code))));
}

// Holds nine elements, so asking a missing account for element 3 gives an empty text, while
// element 10 gives Nil.
runtime::Array emptyAccount() {
    return {runtime::Value(0),     runtime::Value(""),  runtime::Value(""),
            runtime::Value(0.0),   runtime::Value(0.0), runtime::Value(0.0),
            runtime::Value(false), runtime::Value(0.0), runtime::Value("")};
}

}  // namespace

std::string CUENTAEXPANDEPUNTOS(std::string_view text) {
    std::string t;
    for (char c : text)
        if (c != ' ') t += c;
    const std::size_t dot = t.find('.');
    // Without a dot the code is returned unpadded, only its blanks removed.
    if (dot == std::string::npos) return t;
    // The dot itself is one of the L characters, so n - L + 1 zeros make n.
    const long long zeros = static_cast<long long>(digits()) - static_cast<long long>(t.size()) + 1;
    // With 7 digits, "43.1" has 4 characters, so 7 - 4 + 1 = 4 zeros give "4300001". A text
    // already too long gets none and just loses its first dot.
    std::string result = t.substr(0, dot) +
                         std::string(static_cast<std::size_t>(std::max(0LL, zeros)), '0') +
                         t.substr(dot + 1);
    // Later dots become one zero each, which keeps the length: "4.3.1" gives "4000301".
    std::replace(result.begin(), result.end(), '.', '0');
    return result;
}

bool EXISTECUENTA(std::string_view code) {
    auto& chart =
        data::companyTable<data::FCUENTAS>(data::kCuentas, data::orders::cuentas::kCuenta);
    // A record with a shorter code, such as a heading, is found but doesn't count as an account.
    return seekStored(chart, code) && runtime::rtrim(chart.CUENTA()).size() == digits();
}

std::string NOMBRECUENTA(std::string_view code) {
    auto& chart =
        data::companyTable<data::FCUENTAS>(data::kCuentas, data::orders::cuentas::kCuenta);
    // Length isn't checked here, so a heading gives its title too.
    return seekStored(chart, code) ? chart.TEXTO() : std::string();
}

runtime::Array LEECUENTA(std::string_view code) {
    const std::string_view trimmed = runtime::alltrim(code);
    auto& chart =
        data::companyTable<data::FCUENTAS>(data::kCuentas, data::orders::cuentas::kCuenta);
    // A code of another length is sought too, as typed: the chart is left
    // where that seek leaves it (a heading, the first longer code, the end).
    if (trimmed.size() != digits()) {
        chart.SEEK(runtime::Value(std::string(trimmed)));
        return emptyAccount();
    }
    if (!seekStored(chart, trimmed)) return emptyAccount();
    return data::ADBF2ARRAY(chart);
}

runtime::Value LEECUENTA(std::string_view code, int element) {
    runtime::Array record = LEECUENTA(code);
    if (element == 0) return runtime::Value::array(std::move(record));
    if (element < 1 || element > static_cast<int>(record.size())) return runtime::Value();
    return record[static_cast<std::size_t>(element - 1)];
}

data::FCUENTAS& SCUENTASIMPORTES0() {
    auto& chart =
        data::companyTable<data::FCUENTAS>(data::kCuentas, data::orders::cuentas::kCuenta);
    for (chart.GOTOP(); !chart.EOF_(); chart.SKIP()) {
        // One amount beyond the tolerance clears both; records with both within it aren't written.
        if (std::fabs(chart.DEBE()) > 0.001 || std::fabs(chart.HABER()) > 0.001) {
            chart.DEBE(0);
            chart.HABER(0);
        }
    }
    // The loop ends past the last record, so the caller gets the chart back at its first.
    chart.GOTOP();
    return chart;
}

}  // namespace vyr::accounting
