#pragma once

#include "common/dochtm.h"
#include "reports/report_line_list.h"

namespace vyr::reports {

// The browser views of the line-tree editor, written into an open page; the
// caller closes and shows it. The list must be renumbered.

// The heading "Claves del informe" and one list element per line with a
// key: the key trimmed, " : " and TEXTO trimmed.
void writeKeysPage(common::DOCHTM& page, const LineList& lines);

// The whole report as nested lists: control lines as a line break; other
// lines as "<li>", "[CL key] " when keyed, the text (in bold for groups and
// group totals) and "</li>", nested by their depth; account lists and
// calculated lines then show their operations (sign, concept prefix,
// content) in grey lists of their own, a new element whenever the running
// text passes 34 characters. One list is closed after the last line, the
// browser closing those still open.
void writeReportPage(common::DOCHTM& page, const LineList& lines);

}  // namespace vyr::reports
