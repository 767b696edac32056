#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/company_tables.h"
#include "data/finfapun.h"
#include "data/table_numbers.h"
#include "journal_fixture.h"
#include "reports/report_line_list.h"
#include "reports/report_lines.h"

namespace vyr::reports::test {

// A line of report `informe` as the editors store it.
inline ReportLine reportLine(int informe, int numero, int padre, int tipo, std::string texto,
                             std::string clave = {}, std::vector<LineOperation> ops = {}) {
    ReportLine l;
    l.INFORME = informe;
    l.NUMERO = numero;
    l.PADRE = padre;
    l.TIPO = tipo;
    l.TEXTO = std::move(texto);
    l.MODO_IMP = 1;
    l.CONDICION = 1;
    l.ALIN_TXT = 1;
    l.ALIN_IMP = 1;
    l.DECIMALES = 1;
    l.SUMAR = tipo != kGroupTotal;
    l.PORC = " ";
    l.CLAVE = std::move(clave);
    l.DATOS = operationsText(ops);
    return l;
}

inline LineOperation operation(int op, int operand, std::string content, int block = 0,
                               int column = 0) {
    return {block, op, operand, std::move(content), column};
}

// The list as the editor holds it, without record numbers.
inline LineList lineList(const std::vector<ReportLine>& lines) {
    LineList list;
    for (const ReportLine& l : lines) list.push_back({0, l});
    return list;
}

// The accounting test company with its report lines table at hand.
class ReportLinesCompany {
public:
    data::FINFAPUN& table() {
        return data::companyTable<data::FINFAPUN>(data::kApuntesInformes, 1);
    }
    // Appends the lines in order.
    void store(const std::vector<ReportLine>& lines) {
        for (const ReportLine& l : lines) EXPECT_TRUE(appendReportLine(table(), l));
    }
    // Every record as an independent reader sees it: report, number, parent,
    // kind and text ("*" before deleted ones).
    std::vector<std::string> rows() {
        return vyr::test::readTableRows(table(), "INFORME,NUMERO,PADRE,TIPO,TEXTO");
    }

    vyr::test::JournalFixture company;
};

}  // namespace vyr::reports::test
