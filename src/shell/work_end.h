#pragma once

namespace vyr::shell {

// How a piece of company work that another operation asked for ended.
enum class WorkEnd {
    Done,
    // Refused, or failed before it changed anything: the data are as they
    // were before it.
    NothingChanged,
    // Stopped part way, or not available in this build: what it was asked
    // for is still to do.
    Unfinished,
};

}  // namespace vyr::shell
