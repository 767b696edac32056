#include "shell/start_checks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "shell_root.h"

namespace fs = std::filesystem;

namespace vyr::shell {
namespace {

using What = test::ScriptedUserInterface::What;

class StartChecks : public ::testing::Test, protected test::ShellRoot {
protected:
    StartChecks() {
        addCompany(1, "UNO");
        for (const char* name : {"Comun", "base", "Modelos", "VYR001"}) mark(name, "3A");
        host.SIGUE = [this] { ++resets; };
    }
    void marker(const fs::path& file) { std::ofstream(file) << "X"; }
    std::string version(const std::string& name) {
        std::ifstream in(folder(name) / "__VERSION.dat");
        std::string text;
        std::getline(in, text);
        return text;
    }

    ShellHost host;
    int resets = 0;
};

TEST_F(StartChecks, TheModelsFillWhatTheInstallationLacks) {
    fs::remove_all(folder("base"));
    for (const char* ext : {".dbf", ".cdx", ".fpt"})
        fs::remove(folder("Comun") / ("Formhoja" + std::string(ext)));
    fs::remove(folder("Comun") / "Infapun.dbf");
    COMPROBACIONESPREVIAS(host);
    EXPECT_TRUE(fs::exists(folder("base") / "Emi.dbf"));
    EXPECT_TRUE(fs::exists(folder("Comun") / "Formhoja.dbf"));
    // The shared folder had its report definitions: only the formats come.
    EXPECT_FALSE(fs::exists(folder("Comun") / "Infapun.dbf"));
    EXPECT_TRUE(ui.events().empty()) << "nothing asked for, nothing told";
}

// Each marker's work is the real maintenance work, and its marker goes
// once that work ran.
TEST_F(StartChecks, TheMarkersRunTheirWorkAndGo) {
    mark("VYR001", "3B");
    fs::remove(company(1) / "Emi.cdx");
    marker(root() / "reindex.dat");
    marker(folder("Comun") / "comprob.dat");
    marker(folder("Modelos") / "reindex.dat");
    COMPROBACIONESPREVIAS(host);
    EXPECT_TRUE(fs::exists(company(1) / "Emi.cdx"));
    EXPECT_EQ(version("VYR001"), "3A");
    EXPECT_FALSE(fs::exists(root() / "reindex.dat"));
    EXPECT_TRUE(fs::exists(folder("bin") / "errores.htm")) << "the structure check ran";
    EXPECT_FALSE(fs::exists(folder("Comun") / "comprob.dat"));
    EXPECT_FALSE(fs::exists(folder("Modelos") / "reindex.dat"));
    EXPECT_FALSE(ui.waitIsOpen());
    EXPECT_TRUE(ui.texts(What::Ask).empty());
}

// The shared folder's marker asks for its index files again; a missing
// models index alone reindexes the models folder.
TEST_F(StartChecks, TheSharedAndModelIndexesAreRebuilt) {
    marker(folder("Comun") / "Reindex.dat");
    fs::remove(folder("Comun") / "Formhoja.cdx");
    fs::remove(folder("Modelos") / "Informes.cdx");
    COMPROBACIONESPREVIAS(host);
    EXPECT_TRUE(fs::exists(folder("Comun") / "Formhoja.cdx"));
    EXPECT_FALSE(fs::exists(folder("Comun") / "Reindex.dat"));
    EXPECT_TRUE(fs::exists(folder("Modelos") / "Informes.cdx"));
    EXPECT_FALSE(ui.waitIsOpen());
}

// A models folder with no tables (only the chart plans) is not reindexed:
// the registry would complain of every table it lacks.
TEST_F(StartChecks, AModelsFolderWithoutTablesIsLeftAlone) {
    fs::remove_all(folder("Modelos"));
    fs::create_directories(folder("Modelos") / "estandar");
    COMPROBACIONESPREVIAS(host);
    EXPECT_TRUE(ui.events().empty());
    EXPECT_FALSE(fs::exists(folder("Modelos") / "Informes.cdx"));
}

// The copies go over files of the same name already there.
TEST_F(StartChecks, TheModelCopiesReplaceFilesOfTheSameName) {
    fs::remove(folder("Comun") / "Informes.dbf");
    std::ofstream(folder("Comun") / "INFAPUN.DBF", std::ios::trunc) << "old";
    fs::remove(folder("Comun") / "Infapun.dbf");
    COMPROBACIONESPREVIAS(host);
    const fs::path copy = folder("Comun") / "INFAPUN.DBF";
    ASSERT_TRUE(fs::exists(copy));
    EXPECT_EQ(fs::file_size(copy), fs::file_size(folder("Modelos") / "Infapun.dbf"));
    EXPECT_FALSE(fs::exists(folder("Comun") / "Infapun.dbf")) << "one file, not two";
}

// Work that does not run leaves its marker for the next start: data of an
// older version hand the reindexing over to the update.
TEST_F(StartChecks, AMarkerWhoseWorkDidNotRunStays) {
    mark("VYR001", "2A");
    marker(root() / "reindex.dat");
    COMPROBACIONESPREVIAS(host);
    EXPECT_TRUE(fs::exists(root() / "reindex.dat"));
    EXPECT_EQ(ui.texts(What::Message).size(), 1u) << "the update kit tells how to update";
}

TEST_F(StartChecks, TheUpgradeMarkerStartsTheUpgradeOfEveryFolder) {
    marker(folder("Comun") / "actualiza.dat");
    COMPROBACIONESPREVIAS(host);
    EXPECT_FALSE(fs::exists(folder("Comun") / "actualiza.dat"));
    for (const char* name : {"Comun", "base", "VYR001"})
        EXPECT_FALSE(fs::exists(folder(name) / "__VERSION.dat")) << name;
}

}  // namespace
}  // namespace vyr::shell
