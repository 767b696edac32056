/*
 * Checks how closing templates are listed and what posting one writes. The listing tests put a
 * company template file beside a plan's model file, switch the plan setting and compare the rows
 * shown. The posting test builds templates in memory, posts each with PLCONTABILIZA and reads back
 * the movement, its lines and the kind of its journal rows.
 */
#include "closing/closing_templates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "closing_company.h"
#include "open_company.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "support/files.h"

namespace vyr::closing {
namespace {

using test::ymd;
using Rows = std::vector<std::string>;

// The closing company inside a data root holding the chart plan "PGC2008"
// with its model closing templates, open for the common routines; the plan
// name is put back afterwards.
class ClosingTemplates : public ::testing::Test {
protected:
    ClosingTemplates() : plan_(settings::companySettings().PGC) {
        const auto folder = f.root.path() / "modelos" / "estandar" / "pgcs" / "pgc2008";
        test::writeFile(folder / "pgc.ini", "[GENERAL]\r\nNOMBRE=Plan 2008\r\n");
        test::writeFile(folder / "PLCIERRE.DAT", "D=MODELO UNO\r\nC=1290000\r\nI=10\r\n");
    }
    // Runs before the members are destroyed, so the setting is put back while the company is still
    // there.
    ~ClosingTemplates() override { settings::companySettings().PGC = plan_; }

    // The templates' list as the page shows it: one "name|kind" per row.
    static Rows listed(const accounting::CTAPLANTILLASCONTROL& templates) {
        Rows rows;
        for (const auto& row : templates.ESCRIBELV(1).rows) {
            std::string text;
            // The separator is left out only while the text is still empty, so an empty second
            // cell shows as a trailing bar: "PROPIA|".
            for (const std::string& cell : row) text += (text.empty() ? "" : "|") + cell;
            rows.push_back(text);
        }
        return rows;
    }

    // The order of declaration matters: open_ takes f by reference, so f must be built first and
    // destroyed last.
    test::ClosingCompany f;
    test::OpenCompany open_{f};
    std::string plan_;
};

TEST_F(ClosingTemplates, ModelTemplatesOfThePlanFollowTheCompanyOnes) {
    test::writeFile(f.folder() / "PlCierre.dat", "D=PROPIA\r\nC=6000000\r\nI=5\r\nP=SI\r\n");
    settings::companySettings().PGC = "PGC2008";
    auto templates = closingTemplates();
    EXPECT_TRUE(templates->SIMODELOS);
    EXPECT_EQ(listed(*templates), (Rows{"PROPIA|", "MODELO UNO|Modelo std"}));
    EXPECT_EQ(templates->ESCRIBELV(1).columns.size(), 2u);

    // Without a plan only the company's own are listed, in one column.
    for (const char* none : {"SINPLAN", ""}) {
        // The fixture writes a folder for PGC2008 only, so SINPLAN finds no models.
        settings::companySettings().PGC = none;
        auto own = closingTemplates();
        EXPECT_FALSE(own->SIMODELOS) << none;
        EXPECT_EQ(listed(*own), (Rows{"PROPIA"})) << none;
        EXPECT_EQ(own->ESCRIBELV(1).columns.size(), 1u);
    }
}

// "NOMBRE|lines" of the movement written from a template.
Rows posted(test::ClosingCompany& company) {
    Rows rows = company.extras();
    for (const std::string& line : company.extraLines()) rows.push_back(line);
    return rows;
}

TEST_F(ClosingTemplates, PostingARunTemplate) {
    struct Line {
        const char* cuenta;
        double importe;
        bool haber;
    };
    struct Case {
        const char* name;
        std::vector<Line> lines;
        const char* cuadre;
        Rows written;
    };
    // A negative amount changes sides: -100 on the debit is written as 100 on H. In CUADRE the
    // 0.0005 line is dropped, and the debit excess of 100 - 60 goes as 40 on H to the balancing
    // account. CUADRADA already balances, so its balancing account gets no line.
    const Case cases[] = {
        {"SIN LINEAS", {}, "", {"1|1|0|2024-12-31|M|SIN LINEAS"}},
        {"NEGATIVA",
         {{"6000000", -100, false}, {"5720001", -100, true}},
         "",
         {"1|1|0|2024-12-31|M|NEGATIVA", "1|1|6000000|COMPRAS|H|100", "2|1|5720001|BANCO|D|100"}},
        {"CUADRE",
         {{"6000000", 100, false}, {"7000000", 60, true}, {"6210000", 0.0005, false}},
         "1290000",
         {"1|1|0|2024-12-31|M|CUADRE", "1|1|6000000|COMPRAS|D|100", "2|1|7000000|VENTAS|H|60",
          "3|1|1290000|PERDIDAS Y GANANCIAS|H|40"}},
        {"CUADRADA",
         {{"6000000", 25.5, false}, {"5720001", 25.5, true}},
         "1290000",
         {"1|1|0|2024-12-31|M|CUADRADA", "1|1|6000000|COMPRAS|D|25.5", "2|1|5720001|BANCO|H|25.5"}},
    };
    for (const Case& c : cases) {
        // A fresh company for each case makes movement and line numbers start again at 1, as the
        // expected rows need.
        test::ClosingCompany company;
        accounting::CTAPLANTILLAS plantilla(c.name, false);
        for (const Line& line : c.lines) {
            // The next two setters take no line index, so they must follow the call that adds
            // their line.
            plantilla.PONCUENTANUEVA(line.cuenta);
            plantilla.PONIMPORTEULTIMO(line.importe);
            plantilla.PONSIHABERULTIMO(line.haber);
        }
        plantilla.PONCUADRE(c.cuadre);
        std::string informe;
        ASSERT_TRUE(PLCONTABILIZA(plantilla, ymd(2024, 12, 31), informe)) << c.name;
        EXPECT_EQ(posted(company), c.written) << c.name;
        // Each row starts with the entry kind: M here, not the Z of a closing entry, even on the
        // year's last day.
        for (const std::string& row : company.postedRows(1)) EXPECT_EQ(row[0], 'M');
        EXPECT_FALSE(informe.empty());
    }
}

}  // namespace
}  // namespace vyr::closing
