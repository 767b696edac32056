#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vyr::settings {

class RPARAMETROS;

// Small functions that apply company settings to texts shown to the user.
// Each reads the settings object it is given.

// An account code through the company's display mask FORMCUENTAS: each "9"
// of the mask shows the next character of the code (nothing once the code
// is shorter), any other character shows as written. An empty mask shows the
// code without trailing blanks. The mask's position table is built once per
// mask text.
std::string FCUENTA(const RPARAMETROS& p, std::string_view code);

// The text with every upper-case "IVA" replaced by the company's tax name
// ETIIVA (unchanged while that name is "IVA").
std::string PONETIIVA(const RPARAMETROS& p, std::string_view text);

// The account kinds of one side of a document, {caption, code}: a side text
// contained in "CE" (issued documents, customers) gives the customer and
// income kinds, any other the expense and supplier kinds.
std::vector<std::pair<std::string, std::string>> ERCONTRAS(std::string_view side);

}  // namespace vyr::settings
