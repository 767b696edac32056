#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vyr::common {

// A text split into elements at a separator, keeping only their positions:
// an element is cut from the text when asked for. An empty element between
// two separators counts; a separator at the very end adds no element; an
// empty text has none.
class MIRAMEMO {
public:
    // An empty separator means CR LF.
    MIRAMEMO(std::string text, std::string_view separator = {});
    // Number of elements.
    unsigned ELEMENTOS = 0;
    // Element i (1 to ELEMENTOS) without its separator; "" outside that range.
    std::string ELEMENTO(unsigned i) const;

private:
    std::string text_;
    std::vector<std::pair<std::size_t, std::size_t>> spans_;  // {start, length}
};

}  // namespace vyr::common
