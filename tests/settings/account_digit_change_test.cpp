#include "settings/account_digit_change.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "core/clred.h"
#include "core/globals.h"
#include "core/inicio.h"
#include "data/save_mark.h"
#include "dbf/dbserver.h"
#include "dbf/driver_settings.h"
#include "runtime/error.h"
#include "settings/rparametros.h"
#include "support/dbfread.h"
#include "support/killed_saves.h"
#include "support/run_program.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"

namespace vyr::settings {
namespace {

namespace fs = std::filesystem;
using Ui = test::ScriptedUserInterface;

TEST(AccountDigitCodeTest, ConvertsOneCode) {
    struct Case {
        const char* code;
        int from, to, position;
        const char* result;
    } cases[] = {
        {"4300001", 7, 8, 0, "43000010"},
        {"4300001", 7, 8, 4, "43000001"},
        {"1234567", 7, 8, 4, "12304567"},
        {"12345678", 8, 7, 0, "1234567"},
        {"12345678", 8, 7, 4, "1235678"},
        {"43", 7, 8, 0, "43000000"},
        {"   ", 7, 8, 0, ""},
        {" 43 ", 7, 7, 0, "4300000"},
        {"1234567", 7, 5, 1, "34567"},
        {"1234567", 7, 7, 3, "1234567"},
        // A deletion that would run past the end takes the last characters.
        {"12345678", 8, 6, 8, "123456"},
        {"12345678", 8, 6, 7, "123456"},
        {"123456789:", 10, 11, 0, "123456789:0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AccountDigitChange::CAMBIADC1(c.code, c.from, c.to, c.position), c.result)
            << c.code << " " << c.from << "->" << c.to << " at " << c.position;
    }
}

// A small company: journal with an index on the account, issued invoices,
// operation types and the chart of accounts, and its settings.
class DigitChangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::NDIGITOSCUENTA = 7;
        fs::create_directories(folder());
        diario_ = folder() / "Diario.dbf";
        dbf::DBSERVER::DBCREATE(
            diario_,
            {{"ASIENTO", 'N', 6, 0, 0}, {"CUENTA", 'C', 12, 0, 0}, {"IMPORTE", 'N', 14, 2, 0}});
        {
            dbf::DBSERVER t(diario_, false);
            add(t, {runtime::Value(1), runtime::Value("4300002"), runtime::Value(5.0)});
            add(t, {runtime::Value(2), runtime::Value(""), runtime::Value(1.0)});
            add(t, {runtime::Value(3), runtime::Value("5720000"), runtime::Value(2.0)});
            t.CREATEORDER("CUENTA", "", "CUENTA");
        }
        dbf::DBSERVER::DBCREATE(folder() / "Emi.dbf",
                                {{"CLCUENTA", 'C', 12, 0, 0}, {"TOCUENTA", 'C', 12, 0, 0}});
        {
            dbf::DBSERVER t(folder() / "Emi.dbf", false);
            add(t, {runtime::Value("4300001"), runtime::Value("7000000")});
        }
        dbf::DBSERVER::DBCREATE(folder() / "Tipoop.dbf",
                                {{"TIPO", 'C', 1, 0, 0}, {"CUENTA", 'C', 12, 0, 0}});
        {
            dbf::DBSERVER t(folder() / "Tipoop.dbf", false);
            add(t, {runtime::Value("C"), runtime::Value("4300001")});
            add(t, {runtime::Value("X"), runtime::Value("4770000")});
        }
        dbf::DBSERVER::DBCREATE(folder() / "Cuentas.dbf", {{"CUENTA", 'C', 12, 0, 0},
                                                           {"TEXTO", 'C', 128, 0, 0},
                                                           {"DEBE", 'N', 14, 2, 0},
                                                           {"HABER", 'N', 14, 2, 0},
                                                           {"PENTIDAD", 'N', 3, 0, 0}});
        {
            dbf::DBSERVER t(folder() / "Cuentas.dbf", false);
            auto account = [&](const char* code, const char* name, double debe, double haber,
                               int entidad) {
                add(t, {runtime::Value(code), runtime::Value(name), runtime::Value(debe),
                        runtime::Value(haber), runtime::Value(entidad)});
            };
            account("5720000", "BANCO", 3, 0, 0);
            account("4300002", "CLIENTE DOS", 5, 1, 2);
            account("4300001", "CLIENTE UNO", 10, 0, 1);
            t.CREATEORDER("CUENTA", "", "CUENTA");
        }
        empresa_.PATH = folder().string() + "/";
        empresa_.LEER();
        empresa_.PTEAPLIC = "5720000";
        ASSERT_TRUE(empresa_.GRABAR(false));
        original_ = snapshot();

        // Company 1 of a data root, open, with this instance's network
        // connection (an administrator's: no users are set).
        const fs::path root = dir_.path();
        fs::create_directories(root / "Comun");
        fs::create_directories(root / "bin");
        core::setFolders(root.string(), (root / "bin").string());
        dbf::DBSERVER::DBCREATE(root / "Comun" / "Empresas.dbf",
                                {{"NUMERO", 'N', 3, 0, 0}, {"NOMBRE", 'C', 64, 0, 0}});
        {
            dbf::DBSERVER list(root / "Comun" / "Empresas.dbf", false);
            add(list, {runtime::Value(1), runtime::Value("EJEMPLO")});
        }
        previousEnd_ = core::installProgramEnd([] { throw std::runtime_error("program end"); });
        ASSERT_TRUE(core::ABREEMPRESA(1));
        core::CLRED& own = core::INIRED({});
        own.ABRIR();
        own.PONEMPRESA(1);
    }
    void TearDown() override {
        core::endNetwork();
        core::installProgramEnd(previousEnd_);
        dbf::setDefaultFolder({});
    }

    static void add(dbf::DBSERVER& t, std::vector<runtime::Value> values) {
        ASSERT_TRUE(t.APPEND());
        for (std::size_t i = 0; i < values.size(); ++i) {
            t.FIELDPUT(static_cast<int>(i) + 1, values[i]);
        }
    }
    fs::path folder() const { return dir_.path() / "VYR001"; }

    // Every table's records as dbfread sees them, one line a record.
    std::string snapshot() const {
        std::string output;
        EXPECT_EQ(
            test::runPython("import sys, dbfread\n"
                            "for name in sys.argv[2:]:\n"
                            "    for r in dbfread.DBF(sys.argv[1] + '/' + name + '.dbf'):\n"
                            "        print(name, '|'.join(str(v) for v in r.values()))\n",
                            {folder().string(), "Diario", "Emi", "Tipoop", "Cuentas"}, output),
            0)
            << output;
        return output;
    }
    int entries() const {
        int n = 0;
        for ([[maybe_unused]] auto& e : fs::directory_iterator(folder())) ++n;
        return n;
    }

    test::TempDir dir_;
    fs::path diario_;
    RPARAMETROS empresa_;
    std::string original_;
    core::ProgramEnd previousEnd_;
};

TEST_F(DigitChangeTest, ShorteningConvertsEveryTableAndMergesAccounts) {
    const int before = entries();
    Ui ui;
    ui.answerNo().answerYes().answerYes();
    AccountDigitChange change(empresa_, 6, 0);
    ASSERT_TRUE(change.CAMBIADC());
    auto asked = ui.texts(Ui::What::Ask);
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_NE(asked[0].find("PROCESO MUY PELIGROSO"), std::string::npos) << asked[0];
    EXPECT_NE(asked[0].find("Ultima copia disponible : No se ha hecho"), std::string::npos)
        << asked[0];
    EXPECT_NE(asked[2].find("de 6 d\xEDgitos"), std::string::npos) << asked[2];
    EXPECT_NE(asked[2].find("Se convertir\xE1 una cuenta como 1234567 en 123456"),
              std::string::npos)
        << asked[2];

    EXPECT_EQ(snapshot(),
              "Diario 1|430000|5.0\n"
              "Diario 2||1.0\n"
              "Diario 3|572000|2.0\n"
              "Emi 430000|700000\n"
              "Tipoop C|430\n"
              "Tipoop X|477000\n"
              "Cuentas 430000|CLIENTE UNO|15.0|1.0|1\n"
              "Cuentas 572000|BANCO|3.0|0.0|0\n");
    // The journal's index follows its records.
    {
        dbf::DBSERVER t(diario_, true, true);
        t.SETORDER(1);
        EXPECT_TRUE(t.SEEK(runtime::Value("572000")));
        EXPECT_EQ(t.RECNO(), 3u);
        EXPECT_FALSE(t.SEEK(runtime::Value("5720000")));
    }
    // The settings: the accounts converted and the new count saved.
    EXPECT_EQ(core::NDIGITOSCUENTA, 6);
    RPARAMETROS back;
    back.PATH = empresa_.PATH;
    back.LEER();
    EXPECT_EQ(core::NDIGITOSCUENTA, 6);
    EXPECT_EQ(back.PTEAPLIC, "572000");
    // Nothing is left of the work.
    EXPECT_EQ(entries(), before);
}

TEST_F(DigitChangeTest, LengtheningAtAPosition) {
    Ui ui;
    ui.answerNo().answerYes().answerYes();
    AccountDigitChange change(empresa_, 8, 2);
    ASSERT_TRUE(change.CAMBIADC());
    EXPECT_EQ(snapshot(),
              "Diario 1|40300002|5.0\n"
              "Diario 2||1.0\n"
              "Diario 3|50720000|2.0\n"
              "Emi 40300001|70000000\n"
              "Tipoop C|403\n"
              "Tipoop X|40770000\n"
              "Cuentas 40300001|CLIENTE UNO|10.0|0.0|1\n"
              "Cuentas 40300002|CLIENTE DOS|5.0|1.0|2\n"
              "Cuentas 50720000|BANCO|3.0|0.0|0\n");
}

TEST_F(DigitChangeTest, RefusalsAndFailuresChangeNothing) {
    const int before = entries();
    auto unchanged = [&](const char* why) {
        EXPECT_EQ(snapshot(), original_) << why;
        EXPECT_EQ(core::NDIGITOSCUENTA, 7) << why;
        EXPECT_EQ(entries(), before) << why;
    };
    {
        Ui ui;
        empresa_.SOLOLECTURA = true;
        EXPECT_FALSE(AccountDigitChange(empresa_, 8, 0).CAMBIADC());
        empresa_.SOLOLECTURA = false;
        auto shown = ui.texts(Ui::What::Message);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_NE(shown[0].find("SOLO LECTURA"), std::string::npos);
        unchanged("read-only company");
    }
    {
        // A count the account fields cannot hold, or a position outside the
        // old code: the code would be cut to the field or lose characters.
        struct Bad {
            int newDigits, position;
        } bad[] = {{13, 0}, {0, 0}, {8, -1}, {8, 8}};
        for (const Bad& b : bad) {
            Ui ui;
            EXPECT_FALSE(AccountDigitChange(empresa_, b.newDigits, b.position).CAMBIADC());
            EXPECT_TRUE(ui.texts(Ui::What::Ask).empty());
            EXPECT_EQ(ui.texts(Ui::What::Message).size(), 1u);
            unchanged("a count or position out of range");
        }
    }
    {
        Ui ui;
        ui.answerYes();  // cancel the dangerous process
        EXPECT_FALSE(AccountDigitChange(empresa_, 8, 0).CAMBIADC());
        EXPECT_EQ(ui.texts(Ui::What::Message), (std::vector<std::string>{"CANCELADO"}));
        unchanged("cancelled");
    }
    {
        Ui ui;
        ui.answerNo().answerYes().answerNo();  // the sample declined
        EXPECT_FALSE(AccountDigitChange(empresa_, 8, 0).CAMBIADC());
        unchanged("sample declined");
    }
    {
        // A table the change cannot convert: the earlier ones stay as well.
        dbf::DBSERVER::DBCREATE(folder() / "Rec.dbf", {{"PRCUENTA", 'C', 12, 0, 0}});
        Ui ui;
        ui.answerNo().answerYes().answerYes();
        EXPECT_FALSE(AccountDigitChange(empresa_, 8, 0).CAMBIADC());
        auto shown = ui.texts(Ui::What::Message);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_NE(shown[0].find("Rec"), std::string::npos) << shown[0];
        EXPECT_NE(shown[0].find("TOCUENTA"), std::string::npos) << shown[0];
        fs::remove(folder() / "Rec.dbf");
        unchanged("a table lacks a field");
    }
    {
        // A table another opener holds.
        dbf::DBSERVER holder(folder() / "Cuentas.dbf", false);
        Ui ui;
        ui.answerNo().answerYes().answerYes();
        EXPECT_FALSE(AccountDigitChange(empresa_, 8, 0).CAMBIADC());
        EXPECT_EQ(ui.texts(Ui::What::Message).size(), 1u);
    }
    unchanged("a table in use");
    {
        // No network connection to vouch for the administrator permission.
        core::endNetwork();
        Ui ui;
        EXPECT_FALSE(AccountDigitChange(empresa_, 8, 0).CAMBIADC());
        EXPECT_TRUE(ui.texts(Ui::What::Ask).empty());
        unchanged("no network connection");
    }
}

TEST_F(DigitChangeTest, ASettingsSaveThatFailsPutsTheTablesBack) {
    const int before = entries();
    const fs::path param = folder() / "Param.dbf";
    ASSERT_TRUE(fs::exists(param));
    ASSERT_EQ(::chmod(param.c_str(), 0400), 0);
    Ui ui;
    ui.answerNo().answerYes().answerYes();
    const bool changed = AccountDigitChange(empresa_, 6, 0).CAMBIADC();
    ::chmod(param.c_str(), 0600);
    EXPECT_FALSE(changed);
    EXPECT_FALSE(ui.texts(Ui::What::Message).empty());
    // Codes and stored count agree: the tables keep their old codes, and the
    // settings in memory their old accounts and count.
    EXPECT_EQ(snapshot(), original_);
    EXPECT_EQ(core::NDIGITOSCUENTA, 7);
    EXPECT_EQ(empresa_.PTEAPLIC, "5720000");
    EXPECT_EQ(entries(), before);
    {
        dbf::DBSERVER t(diario_, true, true);
        t.SETORDER(1);
        EXPECT_TRUE(t.SEEK(runtime::Value("5720000")));
    }
}

// The company settings dialog's save (one save mark around the change, as
// every dialog's save is) killed before each of its disk writes in turn,
// then the company opened again as the program opens it: every table with
// its old codes and the old count stored, or every table converted and the
// new count stored; never a mix, nor a work table or folder left in it.
TEST_F(DigitChangeTest, TheDialogsSaveKilledAtAnyWriteLeavesTheOldCodesOrTheNew) {
    {
        // The judge wants every entry of the journal balanced.
        dbf::DBSERVER t(diario_, false);
        add(t, {runtime::Value(1), runtime::Value("4300001"), runtime::Value(-5.0)});
        add(t, {runtime::Value(2), runtime::Value("5720000"), runtime::Value(-1.0)});
        add(t, {runtime::Value(3), runtime::Value("4300002"), runtime::Value(-2.0)});
    }
    const auto company = [this] {
        RPARAMETROS read;
        read.PATH = empresa_.PATH;
        read.LEER();
        return read;
    };
    const test::KilledSaves saves = test::expectWholeOrNone(
        folder(), [] {},
        [&] {
            Ui ui;
            ui.answerNo().answerYes().answerYes();
            RPARAMETROS settings = company();
            return data::wholeSave("la ventana de los par\xE1metros",
                                   [&] { return AccountDigitChange(settings, 6, 0).CAMBIADC(); });
        },
        [&] {
            RPARAMETROS settings = company();
            RECUPERACAMBIODIGITOS(settings);
            data::RECUPERAGRABACIONES();
        },
        6);
    EXPECT_EQ(test::dbfreadFields(saves.whole / "Cuentas.dbf", "CUENTA"),
              (std::vector<std::string>{"430000", "572000"}));
    for (const fs::path& restarted : saves.restarted) {
        // The count stored is the one the codes have.
        const std::vector<std::string> codes =
            test::dbfreadFields(restarted / "Emi.dbf", "CLCUENTA");
        ASSERT_EQ(codes.size(), 1u);
        RPARAMETROS read;
        read.PATH = restarted.string() + "/";
        read.LEER();
        EXPECT_EQ(static_cast<std::size_t>(core::NDIGITOSCUENTA), codes[0].size())
            << restarted.filename();
        // No work table is left where the tables are, nor the private
        // folder of a settings save killed, which a copy of the folder would
        // take along.
        for (const auto& entry : fs::directory_iterator(restarted)) {
            const std::string name = entry.path().filename().string();
            EXPECT_NE(name.front(), '.') << restarted.filename() << " keeps " << name;
        }
    }
}

TEST_F(DigitChangeTest, RefusedWhileAnotherCopyUsesTheCompany) {
    Ui ui;
    {
        core::CLRED other({});
        other.ABRIR();
        other.PONEMPRESA(1);
        EXPECT_FALSE(AccountDigitChange(empresa_, 8, 0).CAMBIADC());
        auto shown = ui.texts(Ui::What::Message);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_NE(shown[0].find("otros usuarios"), std::string::npos) << shown[0];
        EXPECT_EQ(snapshot(), original_);
        other.CERRAR();
    }
    // Alone again, the change goes on to its questions.
    ui.answerYes();
    EXPECT_FALSE(AccountDigitChange(empresa_, 8, 0).CAMBIADC());
    EXPECT_EQ(ui.texts(Ui::What::Ask).size(), 1u);
}

}  // namespace
}  // namespace vyr::settings
