#pragma once

#include <memory>
#include <string>
#include <vector>

#include "printing/clcolreport.h"
#include "printing/report_provider.h"
#include "treasury/due_date_functions.h"
#include "ui/grid_definition.h"
#include "ui/jtabla.h"
#include "ui/list_source.h"
#include "ui/windows/jdlv.h"
#include "ui/windows/list_window_core.h"

class QWidget;

namespace vyr::treasury {

// VPENDIENTE: the pending due dates of one account in an in-memory table
// (IMPORTE, FECHA, TIPO, REFER, FREFER, TEXTO), browsed with a "Terminar"
// button, searched (PendingSearch, from the row after the current one,
// wrapping) and printed.
class VPENDIENTE : public ui::ListWindowCore, public printing::ReportProvider {
public:
    VPENDIENTE(ui::ListSource& source, ui::JTABLA& rows);

    unsigned declaredListHooks() const override { return Busca | Imprime; }
    static std::shared_ptr<ui::GridDefinitions> columns();
    static std::vector<printing::CLCOLREPORT> FR_PENDIENTE();

    bool BUSCA(const std::string& text) override;
    void IMPRIME() override;
    runtime::Value IMPNUEVOREGISTRO(bool first) override;
    runtime::Value IMPFUNCION(runtime::Symbol key) override;

protected:
    bool hasNetwork() const override { return true; }

private:
    PendingRow current() const;

    ui::JTABLA& rows_;
};

// The window over `rows` under the caption "Pendiente <account> : <name>",
// at least 24 lines, layout key "PTE".
class PendingList {
public:
    PendingList(QWidget* owner, const std::string& account, const std::vector<PendingRow>& rows);
    VPENDIENTE& logic() { return logic_; }
    ui::JDLV& window() { return window_; }
    ui::JTABLA& table() { return table_; }
    void SHOW() { window_.SHOW(); }

private:
    ui::JTABLA table_;
    ui::MemoryListSource source_;
    VPENDIENTE logic_;
    ui::JDLV window_;
};

// LISTAVTOS:MUESTRA over the pending due dates of `list`.
void showPendingDueDates(QWidget* owner, const LISTAVTOS& list, const std::string& account,
                         bool negate);

}  // namespace vyr::treasury
