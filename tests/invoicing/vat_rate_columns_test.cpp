/*
 * Checks the report columns built from a kind's VAT types and the amounts later looked up under
 * those columns' keys. FR_COLUMNASIVA turns each active type into three columns, and FR_MIRAIVA
 * takes such a key and adds up the matching VAT lines. The first works on the company's shared
 * table, so its test also checks where that table is left; the second needs only rows built in
 * memory.
 */
#include "invoicing/vat_rate_columns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting_company.h"
#include "data/fiva.h"
#include "data/table_numbers.h"
#include "invoicing/vat_lines.h"

namespace vyr::invoicing {
namespace {

using runtime::Array;
using runtime::Value;

class VatRateColumnsTest : public ::testing::Test {
protected:
    VatRateColumnsTest() : company(7) {}

    data::FIVA& types() { return *company.registry.N<data::FIVA>(data::kTiposIva); }
    void addType(const std::string& kind, int number, const std::string& text, bool inactive) {
        data::FIVA& t = types();
        ASSERT_TRUE(t.APPEND());
        t.TIPO(kind);
        t.NUMERO(number);
        t.TEXTO(text);
        t.INACTIVO(inactive);
    }
    // A VAT-line row of type `type` with its base, VAT and surcharge.
    static Array line(double type, double base, double vat, double surcharge = 0) {
        // Thirteen values is the size of the rows LEEIVAFACTURA returns; positions not set here
        // stay zero.
        Array row(13, Value(0));
        row[vat_line::kNumero - 1] = Value(type);
        row[vat_line::kBase - 1] = Value(base);
        row[vat_line::kIvaTotal - 1] = Value(vat);
        row[vat_line::kReTotal - 1] = Value(surcharge);
        return row;
    }

    test::AccountingCompany company;
};

// The columns come in type number order; the shared table is left after
// the kind's last type, in its order by kind and number.
TEST_F(VatRateColumnsTest, ThreeColumnsPerActiveTypeAndTheTableLeftAfterTheKind) {
    // Types are added out of number order, with an inactive one between them, so both sorting and
    // skipping show in the keys.
    addType("R", 3, "SUPER", false);
    addType("R", 1, "GENERAL", false);
    addType("R", 2, "VIEJO", true);
    addType("S", 1, "COMPRAS", false);
    // A list stands on the table in description order, scoped to "R".
    types().SETORDER(2);
    types().ORDERSCOPE(0, Value("R"));
    types().ORDERSCOPE(1, Value("R"));
    types().GOTOP();
    types().SKIP();

    std::vector<printing::CLCOLREPORT> columns;
    FR_COLUMNASIVA("R", columns);
    std::vector<std::string> keys;
    for (const printing::CLCOLREPORT& c : columns) keys.push_back(c.SCLAVE.name());
    EXPECT_EQ(keys, (std::vector<std::string>{"IVA_001B", "IVA_001I", "IVA_001T", "IVA_003B",
                                              "IVA_003I", "IVA_003T"}));
    EXPECT_EQ(columns[0].CDESCRIPCION, "BASE IMPONIBLE GENERAL");
    EXPECT_EQ(columns[1].CCABECERA, "Importe GENERAL");
    EXPECT_EQ(columns[2].CCABECERA, "Base+IVA GENERAL");
    EXPECT_FALSE(columns[0].SIPORDEFECTO);
    EXPECT_EQ(types().INDEXORD(), 1);
    // An "S" record can't be reached under the "R" scope set above, so this also shows that the
    // scope was lifted.
    EXPECT_EQ(types().TIPO(), "S") << "the first type after the kind's";

    std::vector<printing::CLCOLREPORT> none;
    FR_COLUMNASIVA("X", none);
    EXPECT_TRUE(none.empty());
}

TEST_F(VatRateColumnsTest, ValuesSumTheLinesOfTheirType) {
    const std::vector<Array> lines = {line(3, 100, 21, 5.2), line(3, 50, 10.5), line(1, 40, 8.4),
                                      line(-3, 1000, 210)};
    struct Case {
        const char* key;
        double value;
    };
    for (const Case& c : {Case{"IVA_003B", 150}, Case{"IVA_003I", 31.5}, Case{"IVA_003T", 181.5},
                          Case{"IVA_001T", 48.4}, Case{"IVA_002B", 0}, Case{"IVA_003X", 0}}) {
        EXPECT_DOUBLE_EQ(FR_MIRAIVA(c.key, lines), c.value) << c.key;
    }
}

}  // namespace
}  // namespace vyr::invoicing
