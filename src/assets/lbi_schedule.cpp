/*
 * Turns the memo text of a depreciation schedule into lines and back, and works out what each line
 * has realised. Reading splits and parses the text, then fills the realised amounts from the
 * FEXAPUNTES rows or from the manual amount. Writing puts out the six stored fields in the order
 * reading expects, so the two must change together. The conversions for copies alter the lines in
 * place.
 */
#include "assets/lbi_schedule.h"

#include <cmath>

#include "common/amount_tests.h"
#include "common/company_settings.h"
#include "common/number_format.h"
#include "common/number_signs.h"
#include "common/text_routines.h"
#include "core/globals.h"
#include "data/company_tables.h"
#include "data/fexapuntes.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "ui/desformatea.h"

namespace vyr::assets {

namespace {

constexpr std::string_view kFieldSeparator = "\xB7";
constexpr std::string_view kLineSeparator = "\r\n";

// Amounts are stored with "." whatever the program's decimal sign, so a memo
// reads the same after the sign is changed.
std::string memoAmount(double value) {
    return std::string(
        runtime::alltrim(runtime::str(value, 14, common::companySettings().DECIMALES())));
}

double memoNumber(std::string_view text) { return runtime::val(text); }

}  // namespace

bool ScheduleLine::pending() const { return common::ESCERO3(realised); }

void LBILEECUADRO(Schedule& schedule, std::string_view memo, const std::string& chargeAccount) {
    for (const std::string& text : common::ADIVPALABRAS(memo, kLineSeparator)) {
        if (runtime::alltrim(text).empty()) continue;
        const std::vector<std::string> f = common::ADIVPALABRAS(text, kFieldSeparator);
        if (f.size() != 6) continue;
        // The last 0 only fills the place of `realised`, which the recalculation after the loop
        // sets.
        schedule.push_back({memoNumber(f[0]), ui::textDate(f[1]), ui::textDate(f[2]),
                            memoNumber(f[3]), f[4], memoNumber(f[5]), 0});
    }
    // Covers the whole schedule, so lines already there before the call are recalculated too.
    LBIREHAZLISTA(schedule, chargeAccount);
}

Schedule readSchedule(std::string_view memo, const std::string& chargeAccount) {
    Schedule schedule;
    LBILEECUADRO(schedule, memo, chargeAccount);
    return schedule;
}

void LBIREHAZLISTA(Schedule& schedule, const std::string& chargeAccount) {
    for (ScheduleLine& line : schedule) {
        // The number is cut to its whole part because LBILEEAMORT compares it with EXTRA() by
        // exact equality.
        line.realised = line.byExtra() ? LBILEEAMORT(std::trunc(line.reference), chargeAccount)
                                       : line.reference;
    }
}

double LBILEEAMORT(double extra, const std::string& account) {
    const std::string wanted = core::XCUENTA(account);
    if (wanted.empty()) return 0;
    auto& rows = data::companyTable<data::FEXAPUNTES>(data::kExapun, data::orders::exapun::kExtra);
    // The walk needs the order by extra movement: it starts at the first row of the movement and
    // stops at the first row of another.
    for (rows.SEEK(runtime::Value(extra)); !rows.EOF_() && rows.EXTRA() == extra; rows.SKIP(1)) {
        if (core::XCUENTA(rows.CUENTA()) == wanted)
            return runtime::rtrim(rows.DH()) == "D" ? rows.IMPORTE() : -rows.IMPORTE();
    }
    return 0;
}

void LBIFIJAEXTRAS(Schedule& schedule) {
    // A period not posted becomes an entered amount of 0: still pending,
    // and posted like any pending period where the copy lives.
    for (ScheduleLine& line : schedule) {
        if (!line.byExtra()) continue;
        line.state = "M";
        // State and reference change together, since the state decides how the reference is read:
        // a line linked to movement 57 that realised 200 becomes "M" with 200, not "M" with 57.
        line.reference = line.realised;
    }
}

void LBIPTSEURO(Schedule& schedule) {
    for (ScheduleLine& line : schedule) {
        line.planned = common::PTSEURO(line.planned);
        // Only a fixed amount is money; any other state keeps its reference.
        // The realised amount is left as read: it is never stored.
        if (line.state == "M") line.reference = common::PTSEURO(line.reference);
    }
}

std::string LBILISTACUADRO(const Schedule& schedule) {
    std::string memo;
    for (const ScheduleLine& line : schedule) {
        // The separator goes before each line but the first, so the memo never ends in a line
        // break.
        if (!memo.empty()) memo += kLineSeparator;
        memo += common::NTRIMINTERNO(line.year);
        memo += kFieldSeparator;
        memo += ui::dateText(line.from);
        memo += kFieldSeparator;
        memo += ui::dateText(line.to);
        memo += kFieldSeparator;
        memo += memoAmount(line.planned);
        memo += kFieldSeparator;
        memo += line.state;
        memo += kFieldSeparator;
        memo += line.byExtra() ? common::NTRIMINTERNO(line.reference) : memoAmount(line.reference);
    }
    return memo;
}

}  // namespace vyr::assets
