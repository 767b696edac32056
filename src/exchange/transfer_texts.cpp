#include "exchange/transfer_texts.h"

#include "core/traduce.h"

namespace vyr::exchange {

std::string datesText(runtime::Date from, runtime::Date to) {
    return core::_2(core::TRADUCE_("Desde %1 hasta %2"), from.text(true), to.text(true));
}

std::string counted(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + core::TRADUCE_(count == 1 ? one : many);
}

}  // namespace vyr::exchange
