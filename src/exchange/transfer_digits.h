#pragma once

#include <functional>
#include <string>

namespace vyr::exchange {

// The digit count a field text gives: its leading number, 0 for an empty or
// non-numeric text.
int contaplusDigits(const std::string& fieldText);

// The check every transfer button runs first. Stores the field's count as
// DIGITOSCONTAPLUS_ACTUAL; a count that differs from the company's
// account-digit count and lies outside 4..12 is refused with an error box.
// When the counts are equal the operation goes on with codes unchanged
// (CONVERSION_ACTUAL emptied); otherwise `askTemplate`(isImport) obtains a
// conversion template into CONVERSION_ACTUAL and its answer (false:
// cancelled) decides. True when the operation may go on.
using TemplateRequest = std::function<bool(bool isImport)>;
bool MIRADIGITOS(const std::string& fieldText, bool isImport, const TemplateRequest& askTemplate);

}  // namespace vyr::exchange
