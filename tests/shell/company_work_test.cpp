#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "company_list_root.h"
#include "core/globals.h"
#include "data/fempresas.h"
#include "dbf/dbserver.h"
#include "shell/company_creation.h"
#include "shell/company_list.h"
#include "shell/company_markers.h"

namespace vyr::shell {
namespace {

namespace fs = std::filesystem;

class CompanyWork : public test::CompanyListRoot {
protected:
    void file(const fs::path& path, const std::string& text = "x") {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    bool exists(const fs::path& path) { return fs::exists(path); }
};

TEST_F(CompanyWork, ACopyTakesTheFilesButNotTheArchivesNorTheSubfolders) {
    file(root / "VYR003/Diario.dbf");
    file(root / "VYR003/copia.zip");
    file(root / "VYR003/cseg/old.zip");
    ui.allowUnusedAnswers();
    ASSERT_TRUE(CREANUEVAEMPRESA({}, 3, "Copia", false, true, std::nullopt, 5));
    EXPECT_TRUE(exists(root / "VYR005/Diario.dbf"));
    EXPECT_FALSE(exists(root / "VYR005/copia.zip"));
    EXPECT_FALSE(exists(root / "VYR005/cseg"));
    // Its first opening reindexes it.
    EXPECT_TRUE(exists(root / "VYR005/reindex.dat"));
    const auto list = companyRecords();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].NUMERO, 5);
    EXPECT_EQ(list[0].NOMBRE.substr(0, 5), "Copia");
}

TEST_F(CompanyWork, NoListEntryWithoutACompleteCopyOrForANumberInUse) {
    ui.allowUnusedAnswers();
    // The source folder is missing.
    EXPECT_FALSE(CREANUEVAEMPRESA({}, 8, "Nada", false, true, std::nullopt, 5));
    EXPECT_TRUE(companyRecords().empty());
    file(root / "VYR003/Diario.dbf");
    ASSERT_TRUE(CREANUEVAEMPRESA({}, 3, "Primera", false, true, std::nullopt, 5));
    // Another copy took number 5 since the dialog looked.
    EXPECT_FALSE(CREANUEVAEMPRESA({}, 3, "Segunda", false, true, std::nullopt, 5));
    EXPECT_EQ(companyRecords().size(), 1u);
}

TEST_F(CompanyWork, MarkersGoOnlyAfterTheirWorkSucceeded) {
    const fs::path company = root / "VYR001";
    for (const char* marker : {"regen.dat", "rsb.dat", "vtos.dat"}) file(company / marker);
    file(company / "ANALITICA.CDX");
    int runs = 0;
    installMarkerWork("regen.dat", [&runs](platform::WindowHandle) {
        ++runs;
        return false;
    });
    installMarkerWork("rsb.dat", [&runs](platform::WindowHandle) {
        ++runs;
        return true;
    });
    const auto ran = runCompanyMarkers(company.string() + "/", {});
    EXPECT_EQ(ran, (std::vector<std::string>{"regen.dat", "rsb.dat"}));
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(exists(company / "regen.dat"));  // its work failed
    EXPECT_FALSE(exists(company / "rsb.dat"));   // done
    EXPECT_TRUE(exists(company / "vtos.dat"));   // no work in this build
    installMarkerWork("regen.dat", {});
    installMarkerWork("rsb.dat", {});
}

}  // namespace
}  // namespace vyr::shell
