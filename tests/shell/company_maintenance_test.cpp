/*
 * Runs the shell's maintenance commands on company 1 and checks them through one ordered log. The
 * fixture puts lambdas that append tags to calls into the host and into the shared service table,
 * so comparing that vector checks both what ran and in which order. A test sets the scripted
 * answers, the banks to choose or the check result, runs a command, then compares the tags and the
 * texts shown. The service table is global, so the fixture saves it first and puts it back at the
 * end.
 */
#include "shell/company_maintenance.h"

#include <gtest/gtest.h>

#include "runtime/codepage.h"

#include <filesystem>
#include <fstream>

#include "core/clred.h"
#include "core/globals.h"
#include "dbf/dbserver.h"
#include "dbf/driver_settings.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "shell_root.h"
#include "support/dbfread.h"

namespace fs = std::filesystem;

namespace vyr::shell {
namespace {

using What = test::ScriptedUserInterface::What;

// Company 1 open, its settings loaded, and the services of later
// subsystems replaced by recorders.
class CompanyMaintenance : public ::testing::Test, protected test::ShellRoot {
protected:
    CompanyMaintenance() : saved_(companyMaintenanceServices()) {
        addCompany(1, "UNO");
        settings::loadProgramSettings(root());
        settings::loadCompanySettings(company(1), 1, "UNO");
        dbf::setDefaultFolder(company(1));
        host.SIGUE = [this] { calls.push_back("SIGUE"); };
        host.PONMENUEMPRESA = [this] { calls.push_back("MENU"); };
        CompanyMaintenanceServices& services = companyMaintenanceServices();
        services.VTOS_RECALCULA = [this](platform::WindowHandle) { calls.push_back("VTOS"); };
        services.EDICIONBANCOS = [this](platform::WindowHandle) -> std::optional<int> {
            calls.push_back("BANCOS");
            // An empty queue stands for a chooser closed without a choice, which ends a command
            // that keeps asking. With {3, 5} the calls return 3, 5 and then nullopt.
            if (chosenBanks.empty()) return std::nullopt;
            int bank = chosenBanks.front();
            chosenBanks.erase(chosenBanks.begin());
            return bank;
        };
        services.EDICIONMOVBANCOS = [this](platform::WindowHandle, int bank) {
            calls.push_back("MOV" + std::to_string(bank));
        };
        services.CONTROLFICHEROS = [this](platform::WindowHandle,
                                          const std::optional<std::vector<bool>>& selection) {
            // The star records only that a selection was passed, not what it holds.
            calls.push_back(selection ? "CONTROL*" : "CONTROL");
            return check;
        };
        services.MUESTRA = [this](const std::string& file) { calls.push_back("VER " + file); };
        services.LEEPARAMCONTROLFICHEROS = [] { return std::vector<bool>{true}; };
    }
    ~CompanyMaintenance() {
        // The recorders hold a pointer to this fixture, so they must leave the global table before
        // the fixture is destroyed.
        companyMaintenanceServices() = saved_;
        settings::closeCompanySettings();
    }

    // Returns void because ASSERT_TRUE can only be used in a function that does. The table is
    // closed again so that the command under test finds the record on disk.
    void bank(int number) {
        dbf::DBSERVER banks(company(1) / "Bancos.dbf");
        ASSERT_TRUE(banks.APPEND());
        banks.FIELDPUT("NUMERO", number);
        banks.CLOSE();
    }
    void readOnly() { settings::companySettings().SOLOLECTURA = true; }

    ShellHost host;
    std::vector<std::string> calls;
    std::vector<int> chosenBanks;
    // Read through this when the recorder runs, so a test may set it at any moment before the
    // command.
    CompanyMaintenanceServices::CheckResult check;

private:
    CompanyMaintenanceServices saved_;
};

using Calls = std::vector<std::string>;

TEST_F(CompanyMaintenance, ReorderingPacksTheCompanyAndRecordsItsVersion) {
    bank(4);
    {
        dbf::DBSERVER banks(company(1) / "Bancos.dbf");
        banks.GOTOP();
        // Deleting in a dbf table only marks the record. It stays in the file until a pack, which
        // is what the reordering has to do.
        banks.DELETE();
        banks.CLOSE();
    }
    ui.answerYes();
    REORDENACION(host);
    // A separate dbf reader counts the records still marked as deleted; the line break comes from
    // Python's print.
    EXPECT_EQ(test::readWithDbfread(company(1) / "Bancos.dbf", "print(len(table.deleted))"), "0\n");
    std::ifstream in(company(1) / "__VERSION.dat");
    std::string version;
    in >> version;
    EXPECT_EQ(version, "3A");
    EXPECT_EQ(calls, Calls{"SIGUE"});
    // The user is told it is done.
    EXPECT_EQ(ui.texts(test::ScriptedUserInterface::What::Message),
              (std::vector<std::string>{
                  runtime::w1252("Se han reordenado los ficheros de datos de la empresa")}));

    calls.clear();
    ui.answerNo();
    REORDENACION(host);
    EXPECT_EQ(calls, Calls{"SIGUE"}) << "the reset runs after a no too";
}

TEST_F(CompanyMaintenance, TheAskArgumentDecidesQuestionsAndResets) {
    struct Case {
        const char* name;
        std::function<void()> run;
        bool question;
        Calls calls;
    } cases[] = {
        {"due dates asked", [this] { RECALCULAVENCIMIENTOS(host); }, true, {"VTOS", "SIGUE"}},
        {"due dates quiet",
         [this] { RECALCULAVENCIMIENTOS(host, false); },
         false,
         {"VTOS", "SIGUE"}},
        {"manual check", [this] { CONTROLDEFICHEROSMAN(host); }, false, {"CONTROL", "SIGUE"}},
        {"automatic check", [this] { CONTROLDEFICHEROSAUT(host); }, true, {"CONTROL*", "SIGUE"}},
    };
    for (Case& c : cases) {
        calls.clear();
        ui.clear();
        // An answer is queued only where a question is expected, and the count of asked texts
        // below checks the same thing from the other side.
        if (c.question) ui.answerYes();
        c.run();
        EXPECT_EQ(calls, c.calls) << c.name;
        EXPECT_EQ(ui.texts(What::Ask).size(), c.question ? 1u : 0u) << c.name;
    }
}

TEST_F(CompanyMaintenance, EntriesAreRegeneratedQuietlyOrByAnAdministratorOnly) {
    // With false the command neither asks nor requires an administrator; the default argument in
    // the second half does require one.
    EXPECT_TRUE(CONTAASIENTOSGENERAR(host, false));
    EXPECT_EQ(calls, Calls{"SIGUE"});
    EXPECT_TRUE(ui.texts(What::Ask).empty());

    calls.clear();
    EXPECT_FALSE(CONTAASIENTOSGENERAR(host));
    EXPECT_EQ(ui.texts(What::Message).size(), 1u) << "no administrator signed in";
    EXPECT_TRUE(calls.empty()) << "a refusal runs no reset";
}

TEST_F(CompanyMaintenance, AReadOnlyCompanyOnlyResets) {
    readOnly();
    RECALCULAVENCIMIENTOS(host, false);
    CONTAASIENTOSGENERAR(host, false);
    // The absent VTOS tag shows that the due dates were not recalculated. The extra parentheses
    // keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(calls, (Calls{"SIGUE", "SIGUE"}));
    EXPECT_EQ(ui.texts(What::Message).size(), 2u) << "the read-only message each time";
}

TEST_F(CompanyMaintenance, DecliningTheAutomaticCheckLeavesTheRegistryAlone) {
    ui.answerNo();
    CONTROLDEFICHEROSAUT(host);
    // Not even SIGUE is logged here, unlike REORDENACION, where a no is still followed by the
    // reset.
    EXPECT_TRUE(calls.empty());
}

TEST_F(CompanyMaintenance, CheckAnswersDecideWhatIsShown) {
    // The first value selects the outcome: 2 asks and, after a yes, shows the named report before
    // the reset, 1 gives the no-errors message, and 0 stays silent.
    check = {2, "/tmp/informe.htm"};
    ui.answerYes();
    CONTROLDEFICHEROSMAN(host);
    EXPECT_EQ(calls, (Calls{"CONTROL", "VER /tmp/informe.htm", "SIGUE"}));

    calls.clear();
    check = {1, ""};
    CONTROLDEFICHEROSMAN(host);
    EXPECT_EQ(ui.texts(What::Message).back(), "No se han producido errores");

    calls.clear();
    ui.clear();
    check = {0, ""};
    CONTROLDEFICHEROSMAN(host);
    EXPECT_TRUE(ui.events().empty()) << "a cancelled selection says nothing";
    EXPECT_EQ(calls, (Calls{"CONTROL", "SIGUE"}));
}

TEST_F(CompanyMaintenance, OneBankEndsAfterOnePassMoreReturnToTheChooser) {
    // The record numbered -1 does not count as a bank, so bank 3 is the only one and the chooser
    // opens once. After bank 5 is added the chooser comes back after each pass, and its third
    // opening, with the queue empty, ends the loop.
    bank(-1);
    bank(3);
    chosenBanks = {3};
    TESORERIAMOVIMIENTOS(host);
    EXPECT_EQ(calls, (Calls{"BANCOS", "MOV3", "SIGUE"}));

    bank(5);
    calls.clear();
    chosenBanks = {3, 5};
    TESORERIAMOVIMIENTOS(host);
    EXPECT_EQ(calls, (Calls{"BANCOS", "MOV3", "BANCOS", "MOV5", "BANCOS", "SIGUE"}));
}

TEST_F(CompanyMaintenance, TheSettingsRebuildTheMenuOnlyWhenTheVatSwitchChanged) {
    bool flip = false;
    companyMaintenanceServices().EDITAPARAMETROS = [&flip](platform::WindowHandle) {
        // Changes the setting from inside the dialog service, so PARAMETROS has to compare the
        // value before and after that call to know that the menu needs rebuilding.
        if (flip) settings::companySettings().NOIVA = !settings::companySettings().NOIVA;
    };
    PARAMETROS(host);
    EXPECT_EQ(calls, Calls{"SIGUE"});
    calls.clear();
    flip = true;
    PARAMETROS(host);
    EXPECT_EQ(calls, (Calls{"MENU", "SIGUE"}));
}

TEST_F(CompanyMaintenance, MissingSubsystemsSayNotAvailableAndStillReset) {
    // Empties the services only. The host keeps its callbacks, which is why SIGUE is still logged.
    companyMaintenanceServices() = {};
    TESORERIAMOVIMIENTOS(host);
    CONTROLDEFICHEROSMAN(host);
    EXPECT_EQ(ui.texts(What::Message).size(), 2u);
    EXPECT_EQ(calls, (Calls{"SIGUE", "SIGUE"}));
}

}  // namespace
}  // namespace vyr::shell
