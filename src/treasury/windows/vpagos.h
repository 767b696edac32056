#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "printing/clcolreport.h"
#include "printing/report_provider.h"
#include "treasury/payment_searches.h"
#include "ui/grid_definition.h"
#include "ui/list_source.h"
#include "ui/windows/jdlv.h"
#include "ui/windows/list_window_core.h"

class QWidget;

namespace vyr::data {
class FVENCIMIENTOS;
}

namespace vyr::treasury {

// VPAGOS ("Relación de vencimientos"): the due-date table itself in the
// order, scope and filter a payment search gave it, with each due date's
// pending amount, document and payment terms read afresh for every row and
// column, and refreshed when another copy of the program saves; a chooser
// ("Elegir"/"Cancelar") or a browser ("Terminar"), printed as "Listado de
// vencimientos".
class VPAGOS : public ui::ListWindowCore, public printing::ReportProvider {
public:
    VPAGOS(ui::ListSource& source, data::FVENCIMIENTOS& dueDates);

    unsigned declaredListHooks() const override { return Imprime; }
    static std::shared_ptr<ui::GridDefinitions> columns();
    static std::vector<printing::CLCOLREPORT> FR_();

    data::FVENCIMIENTOS& dueDates() { return dueDates_; }

    // The document's kind, number, description and date and the payment
    // terms of the due date the table stands on.
    runtime::Value COLUMNA(runtime::Symbol key) override;
    // The name of the due date's payment terms; empty without terms.
    std::string ELMODO();

    // Prints the table as the list shows it (order, scope, filter), and
    // leaves it on the record it stood on.
    void IMPRIME() override;
    runtime::Value IMPNUEVOREGISTRO(bool first) override;
    runtime::Value IMPFUNCION(runtime::Symbol key) override;

protected:
    bool hasNetwork() const override { return true; }

private:
    data::FVENCIMIENTOS& dueDates_;
};

// The window over `dueDates` as the search left it, standing on its current
// record, layout key 11, as many lines as due dates listed (10 at least).
class DueDateRelation {
public:
    DueDateRelation(QWidget* owner, data::FVENCIMIENTOS& dueDates, bool choosing);
    VPAGOS& logic() { return logic_; }
    ui::JDLV& window() { return window_; }
    // Shows it modally: the record number chosen, nothing without a choice.
    std::optional<std::uint32_t> SHOW();

private:
    ui::TableListSource source_;
    VPAGOS logic_;
    ui::JDLV window_;
};

// Installs the window where the payment searches open it.
void installDueDateRelation();

}  // namespace vyr::treasury
