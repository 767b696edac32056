/*
 * Passes a list's report request to whichever window runner is installed. The registry-table entry
 * looks up the table and company title, then goes through the general entry, which fills one
 * request and calls the runner synchronously. Until a runner is installed, calls return without
 * effect.
 */
#include "printing/jformreport.h"

#include <utility>

#include "data/servidores.h"
#include "runtime/service_hook.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::printing {

namespace {

runtime::ServiceHook<ReportWindowRunner> installed;

}  // namespace

ReportWindowRunner installReportWindow(ReportWindowRunner runner) {
    return installed.install(std::move(runner));
}

void JFORMREPORT(platform::WindowHandle owner, dbf::DBSERVER* table, ReportProvider& provider,
                 const std::string& generalTitle, const std::string& workTitle, int job,
                 std::vector<CLCOLREPORT> columns, bool withDirectives, bool withoutLines,
                 int orientation) {
    // Checked first because calling an empty std::function would throw.
    if (!installed.get()) return;
    ReportRequest request;
    request.owner = owner;
    request.table = table;
    request.provider = &provider;
    request.generalTitle = std::string(runtime::alltrim(generalTitle));
    request.workTitle = std::string(runtime::alltrim(workTitle));
    request.job = job;
    request.columns = std::move(columns);
    request.withDirectives = withDirectives;
    request.withoutLines = withoutLines;
    // Any value other than 2 becomes portrait, so the runner sees only 1 or 2.
    request.orientation = orientation == 2 ? 2 : 1;
    // The request is a local and its provider a plain pointer, so a runner must not keep either
    // after returning.
    installed.get()(request);
}

void JFORMREPORTDBF(platform::WindowHandle owner, int tableNumber, ReportProvider& provider,
                    const std::string& title, std::vector<CLCOLREPORT> columns, int job) {
    data::SERVIDORES* registry = data::OSERVIDORES();
    // Without a registry the table is null, and the report still opens.
    dbf::DBSERVER* table = registry ? registry->N(tableNumber) : nullptr;
    const auto& company = settings::companySettings();
    JFORMREPORT(owner, table, provider,
                company.IDNOMBRE.empty() ? company.EMPRESA : company.IDNOMBRE, title,
                job != 0 ? job : tableNumber, std::move(columns));
}

}  // namespace vyr::printing
