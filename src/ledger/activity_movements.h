#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/window_handle.h"
#include "printing/clcolreport.h"
#include "printing/report_provider.h"

namespace vyr::common {
class LISTAORDENADA;
}
namespace vyr::dbf {
class DBSERVER;
}
namespace vyr::data {
class FACTIVIDAD;
}

namespace vyr::ledger {

// The movements-by-activity report (job 230) of the activities list: the
// allocation rows of one activity or of every listed activity, each
// described by its document, with debit, credit and a running balance per
// activity, gathered in a sorted scratch table and printed through the
// report window.
class ActivityMovements : public printing::ReportProvider {
public:
    static constexpr int kReportNumber = 230;

    ActivityMovements();
    ~ActivityMovements() override;

    // IMPMOVCREALO: the scratch table, made on the first call and emptied on
    // the later ones.
    void IMPMOVCREALO();
    // IMPMOVLEEDATOS: the movement rows of activity `activity` in group
    // `group`; answers {total debit, total credit}.
    std::pair<double, double> IMPMOVLEEDATOS(double activity, int group);
    // IMPMOVPONSALDOS: the running balance of each group.
    void IMPMOVPONSALDOS();
    // FR_MOV: the nine printed columns.
    static std::vector<printing::CLCOLREPORT> FR_MOV();

    // IMPMOVIMIENTOSACTUAL: the report of one activity; false (after telling
    // the user) when it has no movements.
    bool IMPMOVIMIENTOSACTUAL(platform::WindowHandle owner, double activity,
                              const std::string& name);
    // IMPMOVIMIENTOSTODAS: the report of every activity of `activities` from
    // its first to its last record in its order and filter; its record is
    // put back.
    void IMPMOVIMIENTOSTODAS(platform::WindowHandle owner, data::FACTIVIDAD& activities);

    // The report protocol: the scratch table's rows in key order; DCON gives
    // a row's directives, any other key its field.
    runtime::Value IMPNUEVOREGISTRO(bool first) override;
    runtime::Value IMPFUNCION(runtime::Symbol key) override;

    // The scratch table (null before the first report).
    dbf::DBSERVER* store();

private:
    void addRow(const std::string& order, const char* kind, const std::string& text, double amount,
                double debit, double credit);

    std::unique_ptr<common::LISTAORDENADA> store_;
};

}  // namespace vyr::ledger
