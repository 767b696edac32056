#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "printing/clcolreport.h"
#include "printing/clfiltro.h"
#include "printing/document_formats.h"
#include "printing/report_provider.h"
#include "runtime/value.h"
#include "ui/grid_definition.h"
#include "ui/windows/list_window_core.h"

namespace vyr::printing {

// The list window of the main business lists: a list window whose table
// can be narrowed by the record filters of its kind (CLFILTRO). CONFFILTRO
// creates the filter once, after SETUPVIDEO and before SHOW; the toolbar's
// "Filtrar" (command 500) opens the filter menu and the commands after it
// apply the saved filters. A subclass adds its own hooks to
// declaredListHooks() beside ConfFiltro, and overrides INICIAFILTRO when it
// narrows the table itself (the filter runs it before it walks the table and
// after MOSTRARTODOS clears the filter).
//
// It also prints its rows in the user's document formats: FMLANZA makes the
// formats object of a document kind and opens its menu; the item chosen
// comes back as a command 202 to 499, which the formats carry out, asking
// the window for its detail lines and variables through the print protocol
// (FormatPrintOwner). The rows come from a report provider (the list's own
// rows unless FMLANZA is given another); each numeric column totalled in the
// report keeps a running sum that the variable "S_<column>" shows.
class XDLV : public ui::ListWindowCore, public FilterOwner, public FormatPrintOwner {
public:
    using ui::ListWindowCore::ListWindowCore;

    unsigned declaredListHooks() const override { return ConfFiltro; }

    // Creates the record filter of registry table `tableNumber` over the
    // source's table, its saved filters in `folder` (empty: the open
    // company's folder). Requires a source over a table.
    void CONFFILTRO(int tableNumber);
    void CONFFILTRO(int tableNumber, const std::string& folder);
    CLFILTRO* OFILTRO() const { return filter_.get(); }
    bool SIFILTRANDO() const { return filter_ && filter_->SIFILTRANDO(); }

    // FilterOwner: the shown records changed.
    void filterChanged() override;

    // Starts a print of document kind `kind` ("CL", "PR", "EM", "RE", ...)
    // with `columns`, whose rows `printObject` supplies (nullptr: the list's
    // own rows, in its order and filter): makes the formats object and opens
    // its menu. The provider must outlive the print.
    void FMLANZA(const std::string& kind, std::vector<CLCOLREPORT> columns,
                 ReportProvider* printObject = nullptr);
    CLFORMATOS* OFORMATOS() const { return formats_.get(); }
    // Appends to an "Otros" item list the item that prints the list in a
    // document format, with a separator before it ("%" leading its text).
    static void MASFORMATOS(runtime::Array& items);

    // The window's report column set, for computed grid columns.
    std::vector<CLCOLREPORT> ACOLSFR;
    // The text of computed column `name` of ACOLSFR: the value of the
    // window's report protocol IMPFUNCION(name) (nil for a window that
    // answers none), unchanged for a "C" column, as an amount for an "N"
    // column with the company's decimals (NDECIMALES -1), as a date for an
    // "F" column given a date (empty for an empty date), otherwise as a
    // plain number with the default decimals; the empty text for a column
    // ACOLSFR lacks. A COLUMNA hook calls it for the columns it does not
    // compute itself.
    std::string IMPFUNCIONCOLUMNA(runtime::Symbol name);

    // The print protocol (FormatPrintOwner).
    std::vector<CLAPUFORM> FMINITRABAJO(int job) override;
    std::vector<FormatVariable> FMLISTAVARIABLES() override;
    data::JSERVER* DB() override { return source().table(); }
    int FMNUMAPUNTES() override;
    void FMENBLANCO(int count) override { NENBLANCO_ = count; }
    std::vector<std::string> FMAPUNTE(const std::vector<SheetColumn>& columns, int row) override;
    std::string FMVARIABLE(const std::string& name) override;

protected:
    // Every business list refreshes from the network.
    bool hasNetwork() const override { return true; }
    // While the filter builds its record list every command goes to it.
    bool COMANDODIRECTO(int command) override;
    // Commands 202 to 499 go to the formats of the last FMLANZA; commands
    // 500 to 500 + the saved filters + 4 go to the filter.
    void OTROCOMANDO(int command) override;
    // A new record while a filter is active (XNUEVO): runs `edit` and lets
    // the records it added pass the filter, so that they stay visible.
    // Answers what `edit` answers.
    runtime::Value XNUEVO(const std::function<runtime::Value()>& edit);
    // The new-record command under an active filter runs through XNUEVO.
    runtime::Value EDITANUEVO() override;

private:
    // Moves the print to its next record: a blank one while NENBLANCO lasts,
    // otherwise the provider's next; false on a blank record or at the end.
    bool advance();
    // The text of column `column` on the current record.
    std::string detailText(CLCOLREPORT& column);

    std::unique_ptr<CLFILTRO> filter_;
    std::unique_ptr<CLFORMATOS> formats_;
    std::unique_ptr<ReportProvider> ownRows_;
    ReportProvider* OIMPRESION_ = nullptr;
    std::vector<CLCOLREPORT> ACOLSIMP_;
    bool SIPRIMERREGISTRO_ = true;
    int NENBLANCO_ = 0;
    bool onRecord_ = false;
};

// The grid columns of a column set, element by element as FR_ADLV derives
// them (symbol, kind, width, header, alignment, and the edit kind and
// colours a column sets).
ui::GridDefinitions gridDefinitions(const std::vector<CLCOLREPORT>& columns);

}  // namespace vyr::printing
