#include "reports/report_records.h"

#include <string>
#include <vector>

#include "common/bulk_write_guard.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/finfapun.h"
#include "data/record_array.h"
#include "data/save_mark.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "reports/report_definition.h"
#include "runtime/text.h"

namespace vyr::reports {

namespace {

using runtime::Value;

// The lines in order 1 (INFORME), where a report's lines are one run.
data::FINFAPUN& reportLines() {
    return data::companyTable<data::FINFAPUN>(data::kApuntesInformes,
                                              data::orders::apuntes_informes::kInforme);
}

// Both tables let go of the records the save locked, whatever its end.
struct Unlocked {
    data::JSERVER& reports;
    data::JSERVER& lines;
    ~Unlocked() {
        lines.UNLOCK();
        reports.UNLOCK();
    }
};

}  // namespace

std::uint32_t copyReport(data::FINFORMES& reports, std::uint32_t record) {
    common::CompanyWriteLock lock;
    if (!lock.held()) return 0;
    data::FINFAPUN& lines = reportLines();
    if (!core::writableOrTell(reports) || !core::writableOrTell(lines)) return 0;
    reports.GOTO(record);
    const runtime::Array header = data::ADBF2ARRAY(reports);
    const double old = reports.NUMERO();
    const std::string name(runtime::rtrim(reports.NOMBRE()));
    reports.CLEARFILTER();
    const int number = newReportNumber(reports);
    std::vector<runtime::Array> copies;
    for (lines.SEEK(Value(old)); !lines.EOF_() && lines.INFORME() == old; lines.SKIP(1))
        copies.push_back(data::ADBF2ARRAY(lines));

    const Unlocked unlocked{reports, lines};
    return data::wholeSave(core::TRADUCE_("la copia de un informe"), [&]() -> std::uint32_t {
        for (const runtime::Array& copy : copies) {
            if (!core::appendOrTell(lines)) return 0;
            data::ARRAY2DBF(lines, copy);
            lines.INFORME(number);
        }
        if (!core::appendOrTell(reports)) return 0;
        data::ARRAY2DBF(reports, header);
        reports.NUMERO(number);
        reports.NOMBRE(name + "-" + core::TRADUCE_("Copia"));
        reports.CLAVE("");
        return reports.RECNO();
    });
}

bool deleteReport(data::FINFORMES& reports, std::uint32_t record) {
    common::CompanyWriteLock lock;
    if (!lock.held()) return false;
    data::FINFAPUN& lines = reportLines();
    if (!core::writableOrTell(reports) || !core::writableOrTell(lines)) return false;
    reports.GOTO(record);
    const double number = reports.NUMERO();
    bool deleted = false;
    {
        const Unlocked unlocked{reports, lines};
        // A line whose record another user holds keeps the report whole:
        // a report without some of its lines would compute other figures.
        deleted = data::wholeSave(core::TRADUCE_("el borrado de un informe"), [&] {
            if (!reports.BORRAREGISTRO()) return false;
            for (lines.SEEK(Value(number)); !lines.EOF_() && lines.INFORME() == number;
                 lines.SEEK(Value(number)))
                if (!lines.BORRAREGISTRO()) return false;
            return true;
        });
    }
    // Packing renumbers records: only once the save is kept, and only with
    // the tables alone.
    if (deleted)
        for (data::JSERVER* table :
             {static_cast<data::JSERVER*>(&reports), static_cast<data::JSERVER*>(&lines)})
            if (!table->SHARED() && !core::packOrTell(*table)) return false;
    return deleted;
}

}  // namespace vyr::reports
