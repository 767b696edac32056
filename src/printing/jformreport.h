#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/window_handle.h"
#include "printing/clcolreport.h"
#include "printing/report_provider.h"

namespace vyr::dbf {
class DBSERVER;
}

namespace vyr::printing {

// What a list hands to the report window.
struct ReportRequest {
    platform::WindowHandle owner = nullptr;
    dbf::DBSERVER* table = nullptr;      // source of the field columns; may be null
    ReportProvider* provider = nullptr;  // answers the report protocol
    std::string generalTitle;            // trimmed
    std::string workTitle;               // trimmed
    int job = 0;                         // NTRABAJO: keys the saved formats
    std::vector<CLCOLREPORT> columns;
    bool withDirectives = false;  // SIDCONREGISTRO
    bool withoutLines = false;    // SISINLINEAS
    int orientation = 1;          // 1 portrait, 2 landscape
};

// The report window is a window: its library installs the function that
// shows it modally for a request and returns when the user closes it.
using ReportWindowRunner = std::function<void(const ReportRequest&)>;
// Installs `runner` (empty: none) and answers the previous one.
ReportWindowRunner installReportWindow(ReportWindowRunner runner);

// Opens the report window over a list: `provider` walks the rows and
// answers the computed columns (the row and value operations are its
// IMPNUEVOREGISTRO and IMPFUNCION), `table` gives the field columns. The
// titles are trimmed. Returns when the window closes; does nothing when no
// window is installed.
void JFORMREPORT(platform::WindowHandle owner, dbf::DBSERVER* table, ReportProvider& provider,
                 const std::string& generalTitle, const std::string& workTitle, int job,
                 std::vector<CLCOLREPORT> columns, bool withDirectives = false,
                 bool withoutLines = false, int orientation = 1);

// The same over the registry table `tableNumber`, with the company's name as
// general title, report number `job` (0: the table number) and portrait
// pages.
void JFORMREPORTDBF(platform::WindowHandle owner, int tableNumber, ReportProvider& provider,
                    const std::string& title, std::vector<CLCOLREPORT> columns, int job = 0);

}  // namespace vyr::printing
