#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "data/servidores.h"
#include "dbf/dbserver.h"
#include "runtime/codepage.h"
#include "runtime/date.h"
#include "runtime/text.h"
#include "shell/company_creation.h"
#include "shell_root.h"
#include "support/dbfread.h"
#include "support/foreign_engine.h"

namespace fs = std::filesystem;

namespace vyr::shell {
namespace {

using Fields = std::map<std::string, runtime::Value>;

// A company with one year of history: an asset bought on a received invoice,
// an invoiced and a pending delivery note with their lines, last year's
// inventory line, items in and out of stock and a bank with movements.
class CompanyEmptying : public ::testing::Test, protected test::ShellRoot {
protected:
    CompanyEmptying() {
        addCompany(1, "UNO");
        add("Lbi", {{"RECIBIDA", 7.0}, {"PROVEEDOR", 0.0}});
        add("Lbi", {{"RECIBIDA", 8.0}, {"PROVEEDOR", 4.0}});
        add("Rec", {{"NUMERO", 7.0}, {"PROVEEDOR", 12.0}});
        add("Rec", {{"NUMERO", 8.0}, {"PROVEEDOR", 13.0}});
        add("F_albEmi", {{"NUMERO", 1.0}, {"FACTURA", 5.0}});
        add("F_albEmi", {{"NUMERO", 2.0}, {"FACTURA", 0.0}});
        add("F_albRec", {{"NUMERO", 1.0}, {"FACTURA", 3.0}});
        add("F_apu", {{"ALBARAN", 1.0}, {"TALBARAN", "E"}});
        add("F_apu", {{"ALBARAN", 2.0}, {"TALBARAN", "E"}});
        add("F_apu", {{"ALBARAN", 1.0}, {"TALBARAN", "R"}});
        add("F_apu", {{"ALBARAN", 2.0}, {"TALBARAN", "R"}});
        add("F_apu", {{"ALBARAN", 1.0}, {"TALBARAN", "T"}});
        add("F_albInv", {{"NUMERO", 1.0}, {"TIPO", "T"}});
        add("F_art", {{"NUMERO", 1.0}, {"NOMBRE", "Casi nada"}, {"QINVENT", 0.0004}});
        add("F_art", {{"NUMERO", 2.0}, {"NOMBRE", "Vendido de mas"}, {"QVENTAS", 3.0}});
        add("F_art", {{"NUMERO", 3.0}, {"NOMBRE", "Mesa"}, {"QINVENT", 5.0}, {"QCOMPRAS", 2.0}});
        add("Bancos", {{"NUMERO", 1.0}, {"SALDOINI", 100.0}, {"SALDOACT", 50.0}});
        add("Diario", {{"ASIENTO", 1.0}});
    }
    void add(const std::string& table, const Fields& fields) {
        dbf::DBSERVER t(company(1) / (table + ".dbf"));
        ASSERT_TRUE(t.APPEND());
        for (const auto& [name, value] : fields) t.FIELDPUT(name, value);
        t.CLOSE();
    }
    // The values of `field` in the table, in record order.
    std::vector<runtime::Value> column(const std::string& table, const std::string& field) {
        dbf::DBSERVER t(company(1) / (table + ".dbf"), true, true);
        std::vector<runtime::Value> values;
        for (t.GOTOP(); !t.EOF_(); t.SKIP(1)) values.push_back(t.FIELDGET(field));
        return values;
    }
    std::vector<double> numbers(const std::string& table, const std::string& field) {
        std::vector<double> values;
        for (const runtime::Value& v : column(table, field)) values.push_back(v.asNumber());
        return values;
    }
    std::vector<std::string> texts(const std::string& table, const std::string& field) {
        std::vector<std::string> values;
        for (const runtime::Value& v : column(table, field))
            values.emplace_back(runtime::rtrim(v.asString()));
        return values;
    }

    data::SERVIDORES registry;
};

TEST_F(CompanyEmptying, CarryingTheYearOverKeepsWhatIsStillOpen) {
    const runtime::Date date = runtime::Date::fromYmd(2026, 1, 1);
    ASSERT_TRUE(VACIAEMPRESA(1, false, date));
    EXPECT_EQ(numbers("Lbi", "PROVEEDOR"), (std::vector<double>{12, 4}));
    EXPECT_EQ(numbers("Lbi", "RECIBIDA"), (std::vector<double>{0, 0}));
    EXPECT_TRUE(column("Rec", "NUMERO").empty());
    EXPECT_TRUE(column("Diario", "ASIENTO").empty());
    EXPECT_EQ(numbers("F_albEmi", "NUMERO"), std::vector<double>{2});
    EXPECT_TRUE(column("F_albRec", "NUMERO").empty());
    // Only the lines of invoiced notes go (a received line of the issued
    // note's number stays); the opening inventory has one line per item
    // whose stock is not nil.
    EXPECT_EQ(texts("F_apu", "TALBARAN"), (std::vector<std::string>{"E", "R", "T", "T"}));
    EXPECT_EQ(numbers("F_apu", "ALBARAN"), (std::vector<double>{2, 2, 1, 1}));
    EXPECT_EQ(numbers("F_apu", "CANTIDAD"), (std::vector<double>{0, 0, -3, 7}));
    EXPECT_EQ(texts("F_apu", "TEXTO").back(), "Mesa");
    EXPECT_EQ(column("F_apu", "FECHA").back().asDate(), date);
    EXPECT_EQ(numbers("F_albInv", "APUNTES"), std::vector<double>{2});
    ASSERT_EQ(column("F_albInv", "FECHA").size(), 1u);
    EXPECT_EQ(column("F_albInv", "FECHA")[0].asDate(), date);
    EXPECT_EQ(numbers("Bancos", "SALDOINI"), std::vector<double>{150});
    EXPECT_EQ(numbers("Bancos", "SALDOACT"), std::vector<double>{0});
}

TEST_F(CompanyEmptying, AFullEmptyingLeavesNoHistory) {
    ASSERT_TRUE(VACIAEMPRESA(1));
    for (const char* table : {"Lbi", "Rec", "F_albEmi", "F_albRec", "F_albInv"})
        EXPECT_TRUE(column(table, "NUMERO").empty()) << table;
    EXPECT_TRUE(column("F_apu", "ALBARAN").empty());
    EXPECT_EQ(numbers("Bancos", "SALDOINI"), std::vector<double>{0});
    EXPECT_EQ(column("F_art", "NUMERO").size(), 3u) << "master data stays";
}

// A creation that cannot finish leaves no company behind: neither a list
// entry nor a folder the list does not name, and the user is told why.
TEST_F(CompanyEmptying, ACreationThatCannotFinishLeavesNoCompany) {
    struct Case {
        const char* name;
        int source;
        bool withoutMovements;
    };
    // With the tables read-only, the copy cannot be emptied of its
    // movements, nor a model's copy of its report definitions.
    const Case cases[] = {
        {"a copy without movements", 1, true},
        {"a copy of the model", 0, false},
    };
    const std::vector<std::string> listed =
        vyr::test::dbfreadFields(root() / "Comun" / "Empresas.dbf", "NUMERO,NOMBRE");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.clear();
        ui.allowUnusedAnswers();
        registry.SOLOLECTURA(true);
        EXPECT_FALSE(
            CREANUEVAEMPRESA({}, c.source, "Nueva", c.withoutMovements, true, std::nullopt, 5));
        registry.SOLOLECTURA(false);
        EXPECT_FALSE(fs::exists(company(5)));
        EXPECT_EQ(vyr::test::dbfreadFields(root() / "Comun" / "Empresas.dbf", "NUMERO,NOMBRE"),
                  listed);
        std::string all;
        for (const std::string& t : ui.texts(vyr::test::ScriptedUserInterface::What::Message))
            all += t + "\n";
        EXPECT_NE(all.find(runtime::w1252("sólo lectura")), std::string::npos) << all;
        EXPECT_NE(all.find("No se ha podido crear la empresa Nueva"), std::string::npos) << all;
    }
    // Nothing in the way: the company is made and listed, in the folder a
    // deleted company left, whose backup archives go and whose other files
    // stay.
    fs::create_directories(company(5));
    for (const char* file : {"copia.ZIP", "notas.txt"}) std::ofstream(company(5) / file) << "x";
    ui.allowUnusedAnswers();
    ASSERT_TRUE(CREANUEVAEMPRESA({}, 1, "Nueva", true, true, std::nullopt, 5));
    EXPECT_FALSE(fs::exists(company(5) / "copia.ZIP"));
    EXPECT_TRUE(fs::exists(company(5) / "notas.txt"));
    EXPECT_FALSE(fs::exists(company(5) / "reindex.dat")) << "reindexed as it was made";
    EXPECT_EQ(vyr::test::foreignEngineRefusals(company(5)), std::vector<std::string>{});
    EXPECT_EQ(vyr::test::dbfreadFields(root() / "Comun" / "Empresas.dbf", "NUMERO").back(), "5");
}

}  // namespace
}  // namespace vyr::shell
