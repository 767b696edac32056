/*
 * Saves labels, values and file references through CLINFOADICIONAL and compares them with the rows
 * a separate DBF reader finds. Labels are kept by type and letter, so a record sees those saved
 * with another record of its type, while values belong to a record number. Position 0 of a Letters
 * array is letter A and position 2 is C. Long reference lists are spread over several rows and
 * joined again on reading.
 */
#include "invoicing/additional_information.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting_company.h"
#include "data/feticod.h"
#include "data/fetidat.h"
#include "data/table_numbers.h"
#include "support/dbfread.h"

namespace vyr::invoicing {
namespace {

class AdditionalInformationTest : public ::testing::Test {
protected:
    AdditionalInformationTest() : company(7) {}

    // The commit comes first because the reader opens the file itself and sees only what has been
    // written there.
    std::vector<std::string> rows(int table, const std::string& fields) {
        data::JSERVER* t = company.registry.N<data::JSERVER>(table);
        EXPECT_TRUE(t->COMMIT());
        return test::dbfreadFields(t->FILESPEC(), fields);
    }

    test::AccountingCompany company;
};

TEST_F(AdditionalInformationTest, LabelsAndValuesAreWrittenWhenTheyChange) {
    CLINFOADICIONAL info("E", 5);
    CLINFOADICIONAL::Letters labels{}, values{};
    labels[0] = "PEDIDO";
    labels[2] = "OBRA";
    values[0] = "P-17";
    values[2] = "CALLE MAYOR";
    EXPECT_TRUE(info.GRABA(5, labels, values, {}));
    EXPECT_EQ(rows(data::kCodigosInformacion, "TIPO,CLAVE,CODIGO"),
              (std::vector<std::string>{"E|A|PEDIDO", "E|C|OBRA"}));
    EXPECT_EQ(rows(data::kDatosInformacion, "CLAVE,TEXTO"),
              (std::vector<std::string>{"A|P-17", "C|CALLE MAYOR"}));
    EXPECT_EQ(info.LEECAMPO(5, "IAA"), "P-17");
    // The save empties the values and keeps the labels read again; the
    // owner reads the record before it saves again.
    EXPECT_EQ(info.FMVARIABLE("C"), "");
    EXPECT_EQ(info.AETIQUETAS()[2], "OBRA");
    info.LEEDATOS(5);
    EXPECT_EQ(info.FMVARIABLE("C"), "CALLE MAYOR");
    EXPECT_EQ(info.FMVARIABLE("?"), "");

    // Clearing a label and a value deletes their rows.
    labels[2].clear();
    values[0].clear();
    // Label A and value C are unchanged and keep their rows, which leaves a label without a value
    // and a value without a label.
    EXPECT_TRUE(info.GRABA(5, labels, values, {}));
    EXPECT_EQ(rows(data::kCodigosInformacion, "CLAVE"), (std::vector<std::string>{"A"}));
    EXPECT_EQ(rows(data::kDatosInformacion, "CLAVE,TEXTO"),
              (std::vector<std::string>{"C|CALLE MAYOR"}));
    // An empty text deletes the row here too, and the last letter of IAC picks the value.
    EXPECT_TRUE(info.GRABADLV(5, "IAC", ""));
    EXPECT_TRUE(rows(data::kDatosInformacion, "CLAVE").empty());

    std::vector<printing::CLCOLREPORT> columns;
    // Label A is the one left, so it alone gives a column, even with no value stored.
    FRINFOADICIONAL(data::kEmitidas, columns);
    ASSERT_EQ(columns.size(), 1u);
    EXPECT_EQ(columns[0].SCLAVE.name(), "IAA");
    EXPECT_FALSE(columns[0].SIPORDEFECTO);
    EXPECT_TRUE(CLINFOADICIONAL("E", 0).AEXTERNOS().empty());
}

// The labels' table is closed after each reading and opened again by the
// next, but never pulled from code that holds it meanwhile.
TEST_F(AdditionalInformationTest, TheLabelsTableIsClosedAfterEachReadingUnlessHeld) {
    CLINFOADICIONAL::Letters labels{};
    labels[1] = "OBRA";
    ASSERT_TRUE(CLINFOADICIONAL("X", 3).GRABA(3, labels, {}, {}));
    company.registry.UNLOCK();  // the end of the save commits the labels

    const CLINFOADICIONAL read("X", 0);
    EXPECT_EQ(read.AETIQUETAS()[1], "OBRA");
    EXPECT_FALSE(company.registry.SIABIERTO(data::kCodigosInformacion));
    EXPECT_EQ(CLINFOADICIONAL("X", 0).AETIQUETAS()[1], "OBRA");
    EXPECT_FALSE(company.registry.SIABIERTO(data::kCodigosInformacion));

    // The reading must leave this same table object open, since the holder goes on using the
    // pointer afterwards.
    data::JSERVER* held = company.registry.N(data::kCodigosInformacion);
    company.registry.HOLD(data::kCodigosInformacion);
    EXPECT_EQ(CLINFOADICIONAL("X", 0).AETIQUETAS()[1], "OBRA");
    ASSERT_TRUE(company.registry.SIABIERTO(data::kCodigosInformacion));
    EXPECT_EQ(company.registry.N(data::kCodigosInformacion), held);
    held->GOTOP();
    EXPECT_EQ(held->FIELDGET("CODIGO").asString().substr(0, 4), "OBRA");
    company.registry.RELEASE(data::kCodigosInformacion);
}

TEST_F(AdditionalInformationTest, ReferencesAreCutIntoPiecesAndReadBackWhole) {
    struct Case {
        std::vector<std::string> references;
        std::size_t rows;
    };
    const std::string sixtyTwo(62, 'x');
    // A row holds 64 characters: 4 and 59 plus one separator fill it, and one more character needs
    // a second row. The third path has 33 characters before its 31 added blanks, so its first
    // piece ends in blanks that must not be lost as field padding.
    const Case cases[] = {
        {{"C:\\a", sixtyTwo.substr(0, 59)}, 1},  // 64 characters joined
        {{"C:\\a", sixtyTwo.substr(0, 60)}, 2},  // 65
        {{"C:\\docs\\un documento con blancos " + std::string(31, ' ') + "fin.pdf"}, 2},
        {{}, 0},
    };
    for (const Case& c : cases) {
        CLINFOADICIONAL info("X", 9);
        // Each case saves over the same record, so the rows of the previous list must go as well,
        // down to none for the empty list.
        EXPECT_TRUE(info.GRABA(9, {}, {}, c.references));
        EXPECT_EQ(rows(data::kDatosInformacion, "CLAVE").size(), c.rows);
        EXPECT_EQ(CLINFOADICIONAL("X", 9).AEXTERNOS(), c.references);
    }
}

}  // namespace
}  // namespace vyr::invoicing
