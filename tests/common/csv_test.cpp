#include "common/csv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/csv_text.h"
#include "dbf/dbserver.h"
#include "support/scratch_tmp.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"

namespace vyr::common {
namespace {

namespace fs = std::filesystem;
using runtime::Symbol;
using UI = test::ScriptedUserInterface;

TEST(CsvText, RecordsFieldsAndQuotes) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<CsvRecord> records;
    } cases[] = {
        {"commas", "a,b\r\n1,2\r\n", {{"a", "b"}, {"1", "2"}}},
        {"semicolons win over commas", "a;b,c\n1;2,5", {{"a", "b,c"}, {"1", "2,5"}}},
        {"tabs", "a\tb\n", {{"a", "b"}}},
        {"quoted delimiter, quote and line break",
         "n;t\r\n\"x;y\";\"di\"\"jo\"\"\r\nfin\"\r\n",
         {{"n", "t"}, {"x;y", "di\"jo\"\r\nfin"}}},
        {"empty line is an empty record", "a\r\n\r\nb", {{"a"}, {}, {"b"}}},
        {"empty fields", ";;\n", {{"", "", ""}}},
        {"UTF-8 converted",
         "C\xC3\xB3"
         "digo\n",
         {{"C\xF3"
           "digo"}}},
        {"byte-order mark", "\xEF\xBB\xBFN\n", {{"N"}}},
        {"Windows-1252 kept",
         "C\xF3"
         "digo\n",
         {{"C\xF3"
           "digo"}}},
        {"empty text", "", {}},
    };
    for (const auto& c : cases) {
        const auto records = parseCsv(c.bytes);
        ASSERT_TRUE(records) << c.what;
        EXPECT_EQ(*records, c.records) << c.what;
    }
    EXPECT_FALSE(parseCsv(std::string("a\0b", 3))) << "binary file";
    EXPECT_EQ(uniformLine({"a\xB7"
                           "b",
                           "l1\r\nl2\nl3", ""},
                          "[)", "{]"),
              "a[)b\xB7l1{]l2{]l3\xB7");
}

class CsvImport : public ::testing::Test {
protected:
    void SetUp() override { test::useScratchTmp(); }
    std::string write(const std::string& bytes) {
        const fs::path p = dir_ / "datos.csv";
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }
    test::TempDir dir_;
};

TEST_F(CsvImport, ReadsRowsByColumnKey) {
    UI ui;
    CSV csv;
    csv.COLUMNA("Cuenta", "", true);
    csv.COLUMNA("Nombre", "Descripcion | Concepto", true);
    csv.COLUMNA("CodPostal");
    csv.COLUMNA("Notas", "", false, true);
    csv.COLUMNA("Importe");
    csv.setFile(
        write("\r\n;;\r\n cuenta ;nombre;DESCRIPCION;Cod Postal;Notas;Importe\r\n"
              "4300001;Ana;Ana L\xF3pez;08001;\"uno\r\ndos\";1.234,56\r\n"
              "\r\n"
              "4300002;Bea;\"Bea\r\nRuiz\"\r\n"
              ";;;;;\r\n"
              "4300003;Caf\xE9\xB7"
              "Bar;x\xB7y\r\n"
              ";;  \r\n"));
    ASSERT_TRUE(csv.LEEFICHERO());
    EXPECT_EQ(ui.texts(UI::What::WaitOpen).size(), 1u);
    EXPECT_FALSE(ui.waitIsOpen());
    EXPECT_TRUE(csv.SICLAVE(Symbol("CUENTA")));
    EXPECT_TRUE(csv.SICLAVE(Symbol("CODPOSTAL"))) << "\"Cod Postal\" matches";
    EXPECT_FALSE(csv.SICLAVE(Symbol("OTRA")));

    csv.MENSIMPORTANDO();
    csv.PONTEINICIO();
    struct Row {
        long line;
        std::string cuenta, nombre, postal, notas;
        double importe;
    };
    std::vector<Row> rows;
    while (csv.LEEREGISTRO()) {
        rows.push_back({csv.LINEA(), csv.VALOR(Symbol("CUENTA")), csv.VALOR(Symbol("NOMBRE")),
                        csv.VALOR(Symbol("CODPOSTAL")), csv.VALOR(Symbol("NOTAS")),
                        csv.VALORDECIMAL(Symbol("IMPORTE"))});
    }
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].line, 4);
    EXPECT_EQ(rows[0].cuenta, "4300001");
    EXPECT_EQ(rows[0].nombre, "Ana L\xF3pez") << "the later header piece sets the position";
    EXPECT_EQ(rows[0].postal, "08001");
    EXPECT_EQ(rows[0].notas, "uno\r\ndos") << "this column keeps its line breaks";
    EXPECT_DOUBLE_EQ(rows[0].importe, 1234.56);
    EXPECT_EQ(rows[1].line, 6) << "lines keep their numbers after blank ones go";
    EXPECT_EQ(rows[1].nombre, "Bea,Ruiz");
    EXPECT_EQ(rows[1].notas, "") << "a short line is padded";
    EXPECT_EQ(rows[2].line, 8);
    EXPECT_EQ(rows[2].nombre, "x\xB7y") << "a middle dot inside a field survives";
    EXPECT_TRUE(csv.EOF_());
    EXPECT_FALSE(ui.texts(UI::What::WaitProgress).empty());

    csv.PONTEINICIO();
    ASSERT_TRUE(csv.LEEREGISTRO()) << "a second pass starts again";
    EXPECT_EQ(csv.VALOR(Symbol("CUENTA")), "4300001");
    csv.CERRAR();
    EXPECT_FALSE(ui.waitIsOpen());
}

TEST_F(CsvImport, FailuresAreShownAndStopTheImport) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string message;
    } cases[] = {
        {"missing required column",
         "C\xF3"
         "digo;Nombre\r\n1;x\r\n",
         "Falta la columna Cuenta que es obligatoria"},
        {"only the header", "Cuenta;Nombre\r\n", "No hay datos para importar"},
        {"no header", "\r\n;;\r\n", "Falta la linea de cabeceras"},
        {"a row of blank cells is the header", "\r\n ; \r\nCuenta;Nombre\r\n1;x\r\n",
         "Falta la columna Cuenta que es obligatoria"},
        {"a line of a tab is the header", "\"\t\"\r\nCuenta,Nombre\r\n1,x\r\n",
         "Falta la columna Cuenta que es obligatoria"},
        {"not a text", std::string("Cuenta\0x", 8),
         "Error leyendo el fichero de datos, no es un fichero CSV correcto"},
    };
    for (const auto& c : cases) {
        UI ui;
        CSV csv;
        csv.COLUMNA("Cuenta", "", true);
        csv.COLUMNA("Nombre", "Descripcion | Concepto", true);
        csv.setFile(write(c.bytes));
        EXPECT_FALSE(csv.LEEFICHERO()) << c.what;
        EXPECT_EQ(ui.texts(UI::What::Message), std::vector<std::string>{c.message}) << c.what;
        EXPECT_EQ(csv.table(), nullptr) << c.what;
    }
    UI ui;
    CSV missing;
    missing.setFile((dir_ / "none.csv").string());
    EXPECT_FALSE(missing.LEEFICHERO());
}

// The header search takes a line as stored: one whose last cell is blanks
// ends it and gives the count of cells every row is padded to, before the
// rows' pass drops it as a line without data. Only spaces make a line
// empty: a line of a tab is a row, with its number.
TEST_F(CsvImport, ALineEndingInBlankCellsEndsTheHeaderSearch) {
    UI ui;
    CSV csv;
    csv.COLUMNA("Cuenta", "", true);
    csv.setFile(write(";;  \r\nCuenta;Nombre\r\n\t\r\n   \r\n1\r\n"));
    ASSERT_TRUE(csv.LEEFICHERO());
    dbf::DBSERVER& lines = *csv.table();
    EXPECT_EQ(lines.RECCOUNT(), 3u);
    EXPECT_EQ(lines.FIELDGET("TEXTO").asString(), "Cuenta\xB7Nombre\xB7");
    lines.SKIP();
    EXPECT_EQ(lines.FIELDGET("TEXTO").asString(), "\t\xB7\xB7");
    EXPECT_EQ(lines.FIELDGET("LINEA").asNumber(), 3);
    lines.SKIP();
    EXPECT_EQ(lines.FIELDGET("TEXTO").asString(), "1\xB7\xB7");
    EXPECT_EQ(lines.FIELDGET("LINEA").asNumber(), 5);
    csv.PONTEINICIO();
    ASSERT_TRUE(csv.LEEREGISTRO());
    EXPECT_EQ(csv.VALOR(Symbol("CUENTA")), "\t");
    csv.CERRAR();
}

TEST_F(CsvImport, SameNormalisedNamesGoToTheFirstColumn) {
    UI ui;
    CSV csv;
    csv.COLUMNA("Cod_Postal");
    csv.COLUMNA("CodPostal");
    csv.COLUMNA("Telefono");
    csv.setFile(write("Cod_Postal;Telefono\r\n08001;93\r\n"));
    ASSERT_TRUE(csv.LEEFICHERO());
    EXPECT_FALSE(csv.SICLAVE(Symbol("CODPOSTAL")))
        << "header underscores stay, so Cod_Postal matches nothing";
    EXPECT_TRUE(csv.SICLAVE(Symbol("TELEFONO")));
    EXPECT_EQ(CSV::COMOCLAVE("Cod_ Postal x"), "CODPOSTALX");
}

TEST_F(CsvImport, ExplanationListsTheColumns) {
    UI ui;
    CSV csv;
    csv.COLUMNA("Cuenta", "", true);
    csv.COLUMNA("Nombre", "Descripcion | Concepto");
    ui.answerYes();
    EXPECT_TRUE(csv.PREGUNTA("Extra"));
    const std::string asked = ui.texts(UI::What::Ask).at(0);
    EXPECT_NE(asked.find("podr\xE1n ser :\r\n\r\n          - Cuenta\r\n          - Nombre ( "
                         "Descripcion | Concepto )\r\nExtra\r\n\r\n\r\n\r\nNo se usan acentos."),
              std::string::npos)
        << asked;
    EXPECT_NE(asked.find("\xBF Importamos ?"), std::string::npos);
    ui.answerNo();
    EXPECT_FALSE(csv.PREGUNTA());
}

}  // namespace
}  // namespace vyr::common
