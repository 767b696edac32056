#include "reports/clprograma.h"

#include "runtime/numbers.h"

namespace vyr::reports {

std::string CLPROGRAMA::OPCION(std::string_view name, std::string_view fallback) const {
    const std::string marker = "#VYR" + std::string(name) + "=";
    const std::size_t at = text_.find(marker);
    if (at == std::string::npos) return std::string(fallback);
    const std::size_t from = at + marker.size();
    const std::size_t end = text_.find('\r', from);
    if (end == std::string::npos) return std::string(fallback);
    return text_.substr(from, end - from);
}

void CLPROGRAMA::PONALTOPCIONES(std::vector<ProgramButton>& buttons, int command) const {
    int image = static_cast<int>(runtime::val(OPCION("ICONO", "66")));
    if (image < 1 || image > 125) image = 66;
    buttons.push_back({command, image, OPCION("ROTULO", "Generar"), OPCION("TOOLTIP")});
}

}  // namespace vyr::reports
