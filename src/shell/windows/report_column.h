#pragma once

#include "printing/clcolreport.h"

namespace vyr::shell {

// A printed column of a list of the main window: key, description and
// header (translated here), taken from the table field or from the list's
// value function, type, widths in an exported table and on paper, shown by
// default, alignment.
printing::CLCOLREPORT reportColumn(const char* key, const char* description, const char* header,
                                   bool fromTable, const char* type, int tableWidth,
                                   double paperWidth, bool shown, int alignment);

}  // namespace vyr::shell
