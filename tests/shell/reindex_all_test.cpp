#include "shell/reindex_all.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/servidores.h"
#include "dbf/dbserver.h"
#include "runtime/codepage.h"
#include "shell_root.h"
#include "support/dbfread.h"

namespace fs = std::filesystem;

namespace vyr::shell {
namespace {

using What = test::ScriptedUserInterface::What;

class ReindexAll : public ::testing::Test, protected test::ShellRoot {
protected:
    ReindexAll() {
        addCompany(1, "UNO");
        addCompany(2, "DOS");
        for (const char* name : {"Comun", "base", "Modelos", "VYR001", "VYR002"}) mark(name, "3A");
        host.SIGUE = [this] { ++resets; };
    }

    // A deleted record in the company's banks table: packing removes it.
    void deletedBank(const fs::path& folder) {
        dbf::DBSERVER banks(folder / "Bancos.dbf");
        ASSERT_TRUE(banks.APPEND());
        banks.FIELDPUT("NUMERO", 5);
        banks.DELETE();
        banks.CLOSE();
    }
    std::uint32_t banks(const fs::path& folder) {
        dbf::DBSERVER table(folder / "Bancos.dbf");
        return table.RECCOUNT();
    }
    std::string marker(const std::string& name) {
        std::ifstream in(folder(name) / "__VERSION.dat");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    ShellHost host;
    int resets = 0;
};

TEST_F(ReindexAll, TheMenuReindexesEveryFolderEvenWhenUpToDate) {
    deletedBank(company(1));
    deletedBank(folder("base"));
    fs::remove(folder("Comun") / "Formhoja.cdx");
    ui.answerYes();
    REORDENARTODO(host);
    EXPECT_EQ(ui.texts(What::Ask).size(), 1u);
    EXPECT_TRUE(ui.texts(What::Message).empty()) << "every table is found in its folder";
    EXPECT_EQ(banks(company(1)), 0u);
    EXPECT_EQ(banks(folder("base")), 0u);
    EXPECT_TRUE(fs::exists(folder("Comun") / "Formhoja.cdx"));
    EXPECT_TRUE(fs::exists(company(2) / "Emi.cdx"));
    EXPECT_FALSE(ui.waitIsOpen());
    EXPECT_EQ(resets, 1);
}

TEST_F(ReindexAll, ANoTouchesNothing) {
    deletedBank(company(1));
    ui.answerNo();
    REORDENARTODO(host);
    EXPECT_EQ(banks(company(1)), 1u);
    EXPECT_EQ(resets, 0);
}

TEST_F(ReindexAll, TheStartRoadReindexesOnlyStaleFolders) {
    deletedBank(company(1));
    deletedBank(company(2));
    mark("VYR002", "3B");
    std::ofstream(company(1) / "reindex.dat") << "X";
    REORDENARTODO(host, false);
    EXPECT_EQ(banks(company(1)), 1u) << "up to date";
    EXPECT_EQ(banks(company(2)), 0u);
    EXPECT_EQ(marker("VYR002"), "3A");
    EXPECT_TRUE(ui.texts(What::Message).empty());
    EXPECT_FALSE(fs::exists(company(1) / "reindex.dat")) << "considered, so its marker goes";
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(ui.texts(What::WaitOpen).size(), 1u) << "one wait window for the run";
}

TEST_F(ReindexAll, TheStartRoadWithNothingStaleOpensNoWaitWindow) {
    REORDENARTODO(host, false);
    EXPECT_TRUE(ui.events().empty());
}

TEST_F(ReindexAll, OlderDataHandOverToTheUpdateKit) {
    deletedBank(company(1));
    mark("VYR002", "2A");
    REORDENARTODO(host);
    EXPECT_EQ(ui.texts(What::Ask).size(), 0u);
    EXPECT_EQ(ui.texts(What::Message).size(), 1u);
    EXPECT_EQ(banks(company(1)), 1u);
}

TEST_F(ReindexAll, EmptyCompaniesAcceptedLeaveTheListTogether) {
    addCompany(3, "TRES", false);
    addCompany(4, "CUATRO", false);
    addCompany(5, "CINCO", false);
    ui.answerYes().answerNo().answerYes();
    REORDENAREMPRESAS(false, false);
    const std::vector<std::string> asked = ui.texts(What::Ask);
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_NE(asked[0].find("TRES"), std::string::npos);
    EXPECT_EQ(listedNumbers(), "1,2,4");
    EXPECT_FALSE(ui.waitIsOpen());
}

// The shared step deletes every index of the shared folder and rebuilds
// those of its four tables; a table whose index went with them still opens
// and is written, as the company list is.
TEST_F(ReindexAll, TheSharedStepDeletesEveryIndexAndRebuildsItsOwn) {
    std::ofstream(folder("Comun") / "Otra.cdx") << "not ours";
    fs::copy_file(folder("Modelos") / "Bancos.dbf", folder("Comun") / "Bancos.dbf");
    fs::copy_file(folder("Modelos") / "Bancos.fpt", folder("Comun") / "Bancos.fpt");
    fs::copy_file(folder("Modelos") / "Bancos.cdx", folder("Comun") / "Bancos.cdx");
    mark("Comun", "3B");
    std::ofstream(folder("Comun") / "Reindex.dat") << "X";
    EXPECT_TRUE(REORDENARCOMUNES(false, false));
    for (const char* index : {"Informes.cdx", "Infapun.cdx", "Formhoja.cdx"})
        EXPECT_TRUE(fs::exists(folder("Comun") / index)) << index;
    // A table that declares no order keeps no index.
    EXPECT_FALSE(fs::exists(folder("Comun") / "Formdoc.cdx"));
    for (const char* index : {"Otra.cdx", "Bancos.cdx"})
        EXPECT_FALSE(fs::exists(folder("Comun") / index)) << index;
    {
        dbf::DBSERVER banks(folder("Comun") / "Bancos.dbf", false);
        EXPECT_TRUE(banks.APPEND());
        banks.FIELDPUT("NUMERO", 4);
        EXPECT_TRUE(banks.COMMIT());
    }
    EXPECT_EQ(test::readWithDbfread(folder("Comun") / "Bancos.dbf", "print(len(table))"), "1\n");
    addCompany(3, "TERCERA");
    EXPECT_EQ(listedNumbers(), "1,2,3");
    EXPECT_EQ(marker("Comun"), "3A");
    EXPECT_FALSE(fs::exists(folder("Comun") / "Reindex.dat"));
}

TEST_F(ReindexAll, ASharedTableLeftUndoneKeepsTheMarkerForTheNextStart) {
    mark("Comun", "3B");
    std::ofstream(folder("Comun") / "Reindex.dat") << "X";
    data::SERVIDORES registry;
    registry.SOLOLECTURA(true);
    REORDENARCOMUNES(false, false);
    registry.SOLOLECTURA(false);
    EXPECT_EQ(marker("Comun"), "3B");
    EXPECT_TRUE(fs::exists(folder("Comun") / "Reindex.dat"));
    const std::vector<std::string> told = ui.texts(What::Message);
    ASSERT_FALSE(told.empty());
    EXPECT_NE(told[0].find(runtime::w1252("sólo lectura")), std::string::npos) << told[0];
    // Once the tables can be written the next run finishes.
    REORDENARCOMUNES(false, false);
    EXPECT_EQ(marker("Comun"), "3A");
    EXPECT_FALSE(fs::exists(folder("Comun") / "Reindex.dat"));
}

TEST_F(ReindexAll, TheModelsAreReindexedWhenTheirProbeIsMissing) {
    fs::remove(folder("Modelos") / "Formhoja.cdx");
    EXPECT_TRUE(REORDENARMODELOS(false, false));
    EXPECT_TRUE(fs::exists(folder("Modelos") / "Formhoja.cdx"));
    EXPECT_TRUE(fs::exists(folder("Modelos") / "Emi.cdx"));
    EXPECT_FALSE(REORDENARMODELOS(false, false)) << "up to date now";
}

}  // namespace
}  // namespace vyr::shell
