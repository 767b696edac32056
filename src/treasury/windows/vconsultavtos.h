#pragma once

#include <functional>
#include <memory>
#include <string>

#include "printing/clcolreport.h"
#include "printing/report_provider.h"
#include "printing/windows/xdlv.h"
#include "runtime/value.h"
#include "ui/grid_definition.h"
#include "ui/list_source.h"
#include "ui/windows/jdlv.h"

class QWidget;

namespace vyr::accounting {
class RelatedEntityColumns;
}
namespace vyr::data {
class FVENCIMIENTOS;
}

namespace vyr::treasury {

// Which due dates an enquiry lists: a compiled condition over the current
// row of "Vtos" (values bound when it was made), empty for all of them.
using DueDateCondition = std::function<bool(data::FVENCIMIENTOS&)>;

// The due dates still pending; those whose own account (CUENTA) or default
// account (CUENTADEF) is `account`, compared in their stored form.
DueDateCondition stillPending();
DueDateCondition dueDatesOfAccount(const std::string& account);

// The order of "Vtos" the pending enquiries open in: the last one chosen by
// a header double click in any enquiry (4 date, 2 kind, 3 pending amount)
// for the rest of the run.
int& NORDENVTOSCONSULTA();

// VCONSULTAVTOS: the due dates of "Vtos" with what each collects or pays,
// what is pending, its document and its payment term. A browser, or a
// chooser whose marks (the mark column, "Marcar", a double click) gather the
// marked due dates' records in RESULTADO. "Todos/Ptes" switches between the
// pending due dates and all of them, both within the fixed condition. A
// right click on a pending due date pays it at once in its expected entity
// or compensates it against its document's account; a double click in the
// browser opens the due date's document. The record filters of "Vtos"
// narrow it, always within the fixed condition. It prints through the report
// window with the columns of the due date's customer, supplier and invoice.
class VCONSULTAVTOS : public printing::XDLV, public printing::ReportProvider {
public:
    VCONSULTAVTOS(ui::ListSource& source, data::FVENCIMIENTOS& table, bool marking);
    ~VCONSULTAVTOS() override;

    static std::shared_ptr<ui::GridDefinitions> columns(bool marking);
    static std::vector<printing::CLCOLREPORT> FR_();

    unsigned declaredListHooks() const override { return BotonDerechoHook | Imprime | ConfFiltro; }
    unsigned declaredGridHooks() const override;

    runtime::Value COLUMNA(runtime::Symbol key) override;
    runtime::Value OTROS(int item) override;
    bool GRIDPONVALOR(runtime::Symbol grid, std::uint32_t record, runtime::Symbol field,
                      const runtime::Value& value) override;
    void GRIDCAMBIAORDEN(runtime::Symbol grid, runtime::Symbol field) override;
    void GRIDDOBLECLICK(runtime::Symbol grid) override;
    void BOTONDERECHO() override;
    // Opens the document of the current due date (an issued or received
    // invoice, the extra movement of its line, a remittance); the list keeps
    // its position, order and filter.
    runtime::Value EDITA(std::uint32_t record) override;
    void IMPRIME() override;
    runtime::Value IMPNUEVOREGISTRO(bool first) override;
    runtime::Value IMPFUNCION(runtime::Symbol key) override;
    // The header choice of the mark column: 1 mark all, 2 unmark all, 3
    // invert the marks of the listed due dates.
    void ELIGEGLOBAL(int choice);

    // The fixed condition that the pending toggle and the record filters keep.
    void FILTROFIJO(DueDateCondition condition) { fixed_ = std::move(condition); }
    // The record filters walk, and "show all" returns to, the fixed
    // condition alone.
    void INICIAFILTRO() override;
    // The marked due dates, one record array each {record, NUMERO, TIPO,
    // TPNUMERO, FECHA, IMPORTE, PENDIENTE, CUENTA, CUENTADEF, PENTIDAD,
    // PTIPO}.
    const runtime::Array& RESULTADO() const { return result_; }
    bool marked(double number) const;
    // A table whose order holds exactly one due date opens with it marked.
    void SOLO1ENTONCESMARCADO();
    // "Marcar todos" (1) or "Desmarcar todos" (2) over the listed due dates.
    void MARCAR(int choice);
    // "Todos/Ptes".
    void togglePending();
    // Settles the current due date at once under the company write lock:
    // "P" paid in full in its expected entity, "C" compensated against its
    // document's account. The list then stands on the due date that followed
    // it (the last one when none did). False when the lock was refused.
    bool COMPENSARPINMEDIATO(char mode);

private:
    void applyFilter(bool pendingOnly);
    void refreshGrid();

    data::FVENCIMIENTOS& table_;
    bool marking_;
    bool pendingOnly_ = true;
    DueDateCondition fixed_;
    runtime::Array result_;
    std::unique_ptr<accounting::RelatedEntityColumns> related_;  // while printing
};

// The enquiry window as CONSULTAVENCIMIENTOS opens it over `table` (filtered
// and ordered by the caller).
class DueDateEnquiry {
public:
    DueDateEnquiry(QWidget* owner, data::FVENCIMIENTOS& table, const std::string& caption,
                   bool marking, DueDateCondition fixed);
    VCONSULTAVTOS& logic() { return logic_; }
    ui::JDLV& window() { return window_; }
    void SHOW() { window_.SHOW(); }

private:
    ui::TableListSource source_;
    VCONSULTAVTOS logic_;
    ui::JDLV window_;
};

// CONSULTAVENCIMIENTOS over the pending due dates of the company from the
// last one, as the treasury menu opens it; a chooser answers the marked rows
// when closed with a choice, else an empty array. This and the two below put
// the shared due-date table's order, record and filter back when they end.
runtime::Array CONSULTAVENCIMIENTOS(QWidget* owner, const std::string& caption, bool marking);
// VTOSPTES: the pending due dates (of `account` when given) in the order of
// NORDENVTOSCONSULTA; "No hay vencimientos pendientes" and an empty array
// when there are none.
runtime::Array VTOSPTES(QWidget* owner, const std::string& account, bool marking);
// VTOSPTESERX: the due dates of one document, settled ones too, to be
// marked: kind "E" or "R" and the invoice's number, or "X" and the extra
// movement's (its lines' due dates). In date order. "No hay vencimientos
// pendientes de <document>" and an empty array when it has none.
runtime::Array VTOSPTESERX(QWidget* owner, const std::string& kind, double number);

}  // namespace vyr::treasury
