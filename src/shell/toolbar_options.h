#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vyr::shell {

// One option of the catalogue that toolbar bands choose from: the command it
// runs and its button data. The option number is stored in bands, so it is
// fixed for good per option.
struct ToolbarOption {
    int command = 0;
    std::uint32_t NBASE = 0;  // option number
    std::uint32_t NICON = 0;  // default image in the toolbar strip
    std::string CROTULO;      // default caption
    std::string CTIP;         // tooltip
};

// LEEOPCIONESEMPRESA: the 82 static options in ascending option number
// (captions and tooltips translated), then one option per external
// application (`applications`: their titles, in list order; command
// 19900 + i, option 500 + i, image 58, caption the title's first 12
// characters) and one per bank (`banks`: their names, in list order; command
// 19500 + i, option 600 + i, image 63, the trimmed name cut to 12 for the
// caption). Titles and bank names are not translated.
std::vector<ToolbarOption> LEEOPCIONESEMPRESA(const std::vector<std::string>& applications,
                                              const std::vector<std::string>& banks);

}  // namespace vyr::shell
