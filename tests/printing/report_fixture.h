#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dbf/dbserver.h"
#include "printing/clcolreport.h"
#include "printing/report_provider.h"
#include "support/temp_dir.h"

namespace vyr::printing::reports {

// A column of the sample list.
CLCOLREPORT column(const std::string& key, const std::string& type, bool field,
                   const std::string& header, int width, bool summed = false,
                   bool byDefault = true);

// A small customer list: table {CODIGO C6, NOMBRE C20, ALTA D} with three
// records, a computed column SALDO (N, 2 decimals, summed) and a computed
// column RIESGO (N, never summable), walked record by record.
class SampleList : public ReportProvider {
public:
    explicit SampleList(const std::filesystem::path& folder);
    runtime::Value IMPNUEVOREGISTRO(bool first) override;
    runtime::Value IMPFUNCION(runtime::Symbol key) override;

    dbf::DBSERVER& table() { return *table_; }
    // CODIGO, NOMBRE, ALTA (not printed by default), SALDO, RIESGO.
    static std::vector<CLCOLREPORT> columns();

private:
    std::unique_ptr<dbf::DBSERVER> table_;
};

}  // namespace vyr::printing::reports
