#pragma once

#include <optional>

#include "platform/window_handle.h"
#include "runtime/symbol.h"
#include "runtime/value.h"

namespace vyr::printing {

// The report protocol: what the report window asks of the object that
// supplies a list's rows (the list window itself, or a provider of its own).
class ReportProvider {
public:
    virtual ~ReportProvider() = default;

    // Moves to the first row (first = true) or the next one and answers:
    // 0 or false, no more rows; 1 or true, a row to print and total; 50, a row
    // printed but not totalled; 51, the carried totals start again at zero
    // and the row is printed and totalled; an array {2, command}, a control
    // row in place of a data row ("SP" new page, "LI" + style a rule, "CA" +
    // column number + text a header text).
    virtual runtime::Value IMPNUEVOREGISTRO(bool first) = 0;
    // The value of a column that is not a table field, for the current row;
    // with the key DCON, the row's directives (see report_rows.h).
    virtual runtime::Value IMPFUNCION(runtime::Symbol key) {
        (void)key;
        return {};
    }
    // The level of the current row, when the provider has levels: only the
    // columns of that level (CLCOLREPORT::NNIVEL) print on it.
    virtual std::optional<int> NIVEL() { return std::nullopt; }
    // The kind of page template the provider asks for, when it has one.
    virtual std::optional<int> TIPOPREFORMATO() { return std::nullopt; }
    // The report window that walks the provider, given when it opens and
    // taken back (empty) when it closes: the owner of the dialogs the
    // provider opens while answering it. Not kept by default.
    virtual void setReportWindow(platform::WindowHandle window) { (void)window; }
};

}  // namespace vyr::printing
