#pragma once

#include <string>

class QWidget;

namespace vyr::reports {

// The line-tree editor of report `numero` (named `nombre`) over `owner`,
// shown modally; with `noEditar` it saves nothing.
void EDITAAPUNTES(QWidget* owner, int numero, const std::string& nombre, bool noEditar);

}  // namespace vyr::reports
