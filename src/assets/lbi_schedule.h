#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/date.h"

namespace vyr::assets {

// One period of an asset's depreciation schedule. State "X": the realised
// amount is what extra movement `reference` holds on the charge account (0
// while none is linked); state "M": it was typed by hand and `reference` is
// that amount. `realised` is never stored: reading the memo computes it.
struct ScheduleLine {
    double year = 0;
    runtime::Date from;
    runtime::Date to;
    double planned = 0;
    std::string state = "X";
    double reference = 0;
    double realised = 0;

    bool byExtra() const { return state == "X"; }
    // A period counts as pending while nothing is realised.
    bool pending() const;
    friend bool operator==(const ScheduleLine&, const ScheduleLine&) = default;
};

using Schedule = std::vector<ScheduleLine>;

// The schedule memo CUADRO of the investment-goods table: one line per
// period joined by CR LF, each of six fields joined by "·" (0xB7): year,
// from date, to date (the program's date form), planned amount (with the
// company's amount decimals and "." as the decimal point), state, and the
// extra-movement number (state "X") or the manual amount.

// LBILEECUADRO: appends the memo's lines to `schedule` (blank lines and
// lines of other than six fields are skipped) and recomputes their realised
// amounts against `chargeAccount` (LBIREHAZLISTA).
void LBILEECUADRO(Schedule& schedule, std::string_view memo, const std::string& chargeAccount);
// The memo read into a new schedule.
Schedule readSchedule(std::string_view memo, const std::string& chargeAccount);
// LBIREHAZLISTA: state "X" lines take what their extra movement holds on
// `chargeAccount`; state "M" lines their manual amount.
void LBIREHAZLISTA(Schedule& schedule, const std::string& chargeAccount);
// LBILEEAMORT: the signed amount (a debit positive) the first line of extra
// movement `extra` on `account` holds; 0 when none does. An empty account
// matches no line.
double LBILEEAMORT(double extra, const std::string& account);
// LBIFIJAEXTRAS: every state "X" line becomes a state "M" line keeping its
// realised amount (0 for a period not posted, which stays pending), for a
// copy where extra-movement numbers mean nothing.
void LBIFIJAEXTRAS(Schedule& schedule);
// LBIPTSEURO: the schedule's planned amounts, and the fixed amount of state
// "M" lines, turned from pesetas into euros (PTSEURO), for a copy into a
// company that keeps euros; the reference of any other state (an
// extra-movement number) and the realised amounts stay. Without an exchange
// rate nothing changes.
void LBIPTSEURO(Schedule& schedule);
// LBILISTACUADRO: the memo text of the schedule ("" for none).
std::string LBILISTACUADRO(const Schedule& schedule);

}  // namespace vyr::assets
