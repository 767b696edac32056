#pragma once

#include <memory>
#include <string>

#include "accounting/entry_template.h"
#include "accounting/entry_template_list.h"
#include "runtime/date.h"

namespace vyr::closing {

// The company's closing templates file, "PlCierre.dat" in its folder.
inline constexpr const char* kClosingTemplates = "PlCierre.dat";

// The model closing templates of the company's chart plan: "PlCierre.dat" in
// the plan's folder under the data root's "modelos\estandar\PGCs\"; "" when
// the company follows no plan (an empty name or "SINPLAN").
std::string closingModelFile();

// The closing templates of the open company: its own, then the models of
// its plan.
std::unique_ptr<accounting::CTAPLANTILLASCONTROL> closingTemplates();

// PLCONTABILIZA: writes a run template as an extra movement of kind "M"
// named after it at `fecha` and posts it: one line per template line whose
// amount is not zero (a negative amount goes to the other side, made
// positive), named after its account, and, when the lines leave a balance,
// one more line on the balancing account that takes it. All or nothing,
// under the company write lock; `informe` receives what was written. False
// when refused or failed (told).
bool PLCONTABILIZA(const accounting::CTAPLANTILLAS& plantilla, runtime::Date fecha,
                   std::string& informe);

}  // namespace vyr::closing
