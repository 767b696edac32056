/*
 * Turns date ranges, counts and numbers into text for the transfer's messages, with counted taking
 * its digits from groupedNumber.
 */
#include "exchange/transfer_texts.h"

#include "common/number_signs.h"
#include "core/traduce.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

namespace vyr::exchange {

std::string datesText(runtime::Date from, runtime::Date to) {
    return core::_2(core::TRADUCE_("Desde %1 hasta %2"), from.text(true), to.text(true));
}

std::string counted(std::size_t count, const char* one, const char* many) {
    return groupedNumber(static_cast<double>(count)) + " " +
           core::TRADUCE_(count == 1 ? one : many);
}

std::string groupedNumber(double value, int decimals) {
    // Wider than any count or amount a double holds to the unit.
    std::string picture = "999,999,999,999,999,999";
    // The picture is written with comma and point whatever the settings; numberSigns gives the
    // signs shown. Two decimals add ".99".
    if (decimals > 0) picture += "." + std::string(static_cast<std::size_t>(decimals), '9');
    // The picture is far wider than usual numbers, so the blanks it leaves are trimmed.
    return std::string(
        runtime::alltrim(runtime::formatNumber(value, picture, common::numberSigns())));
}

}  // namespace vyr::exchange
