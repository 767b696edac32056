#pragma once

#include <string>
#include <vector>

#include "printing/clcolreport.h"
#include "printing/report_provider.h"
#include "ui/windows/list_window_core.h"

namespace vyr::data {
class JSERVER;
}

namespace vyr::printing {

// A list window over one registry table that refreshes from the network and
// prints its own rows: it shows the search and print buttons, the report's
// rows are the list's (in its order and scope), and printing leaves the
// table where it stood.
class PrintedTableList : public ui::ListWindowCore, public ReportProvider {
public:
    PrintedTableList(ui::ListSource& source, data::JSERVER& table, int tableNumber);

    unsigned declaredListHooks() const override { return Busca | Imprime; }
    runtime::Value IMPNUEVOREGISTRO(bool first) override { return nextSourceRow(first); }
    // A printed column of the list as reportColumn makes it, with the
    // description and the header translated.
    static CLCOLREPORT translatedColumn(const char* key, const char* description,
                                        const char* header, const char* type, bool fromTable,
                                        int tableWidth, double paperWidth, int alignment);

protected:
    // The report window over the table (IMPRIME), titled `title`, as report
    // `job` (0: the table's number).
    void printRows(const std::string& title, std::vector<CLCOLREPORT> columns, int job = 0);
    bool hasNetwork() const override { return true; }
    data::JSERVER& table() const { return table_; }
    int tableNumber() const { return tableNumber_; }

private:
    data::JSERVER& table_;
    int tableNumber_;
};

}  // namespace vyr::printing
