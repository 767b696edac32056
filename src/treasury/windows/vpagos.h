#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "printing/clcolreport.h"
#include "printing/report_provider.h"
#include "treasury/payment_searches.h"
#include "ui/grid_definition.h"
#include "ui/jtabla.h"
#include "ui/list_source.h"
#include "ui/windows/jdlv.h"
#include "ui/windows/list_window_core.h"

class QWidget;

namespace vyr::treasury {

// VPAGOS ("Relación de vencimientos"): the due dates a payment search found,
// with their pending amount, document and payment terms, in an in-memory
// table; a chooser ("Elegir"/"Cancelar") or a browser ("Terminar"), printed
// as "Listado de vencimientos".
class VPAGOS : public ui::ListWindowCore, public printing::ReportProvider {
public:
    VPAGOS(ui::ListSource& source, ui::JTABLA& rows);

    unsigned declaredListHooks() const override { return Imprime; }
    static std::shared_ptr<ui::GridDefinitions> columns();
    static std::vector<printing::CLCOLREPORT> FR_();

    ui::JTABLA& rows() { return rows_; }

    void IMPRIME() override;
    runtime::Value IMPNUEVOREGISTRO(bool first) override;
    runtime::Value IMPFUNCION(runtime::Symbol key) override;

protected:
    bool hasNetwork() const override { return true; }

private:
    ui::JTABLA& rows_;
};

// The window over `rows`, standing on row `initial` (from 0), layout key 11,
// as many lines as rows (10 at least).
class DueDateRelation {
public:
    DueDateRelation(QWidget* owner, const std::vector<ListedDueDate>& rows, int initial,
                    bool choosing);
    VPAGOS& logic() { return logic_; }
    ui::JDLV& window() { return window_; }
    ui::JTABLA& table() { return table_; }
    // Shows it modally: the row chosen (from 0), nothing without a choice.
    std::optional<int> SHOW();

private:
    ui::JTABLA table_;
    ui::MemoryListSource source_;
    VPAGOS logic_;
    ui::JDLV window_;
};

// Installs the window where the payment searches open it.
void installDueDateRelation();

}  // namespace vyr::treasury
