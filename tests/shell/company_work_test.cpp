#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/company_settings.h"
#include "company_list_root.h"
#include "core/globals.h"
#include "data/fempresas.h"
#include "data/models.h"
#include "dbf/dbserver.h"
#include "shell/company_creation.h"
#include "shell/company_list.h"
#include "shell/company_markers.h"
#include "support/foreign_engine.h"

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
    data::makeModels(root / "VYR003");
    file(root / "VYR003/copia.zip");
    file(root / "VYR003/cseg/old.zip");
    ui.allowUnusedAnswers();
    ASSERT_TRUE(CREANUEVAEMPRESA({}, 3, "Copia", false, true, std::nullopt, 5));
    EXPECT_TRUE(exists(root / "VYR005/Diario.dbf"));
    EXPECT_FALSE(exists(root / "VYR005/copia.zip"));
    EXPECT_FALSE(exists(root / "VYR005/cseg"));
    // Packed and reindexed as it was made: nothing waits for its first
    // opening, and every table opens in another engine.
    EXPECT_FALSE(exists(root / "VYR005/reindex.dat"));
    EXPECT_EQ(test::foreignEngineRefusals(root / "VYR005"), std::vector<std::string>{});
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
    data::makeModels(root / "VYR003");
    ASSERT_TRUE(CREANUEVAEMPRESA({}, 3, "Primera", false, true, std::nullopt, 5));
    // Another copy took number 5 since the dialog looked.
    EXPECT_FALSE(CREANUEVAEMPRESA({}, 3, "Segunda", false, true, std::nullopt, 5));
    EXPECT_EQ(companyRecords().size(), 1u);
}

// A company list the user may only read is read all the same, so the
// new-company dialog opens on its companies; the creation is then refused
// naming the list, and leaves no folder behind. Root writes every file, so
// the user who may only read the list runs in a child process as another
// user.
TEST_F(CompanyWork, AListThatMayOnlyBeReadIsReadAndItsWriteRefusedByName) {
    add(1, "Uno");
    data::makeModels(root / "VYR003");
    for (const auto& entry : fs::recursive_directory_iterator(root.path()))
        fs::permissions(entry.path(), fs::perms::all);
    fs::permissions(root.path(), fs::perms::all);
    const fs::path list = root / "Comun" / "Empresas.dbf";
    fs::permissions(list, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        int code = 0;
        try {
            const std::vector<CompanyRecord> companies = companyRecords();
            if (companies.size() != 1 || companies[0].NUMERO != 1 || !DAMEEMPRESA(1)) code = 4;
        } catch (...) {
            code = 5;
        }
        if (code == 0) {
            ui.allowUnusedAnswers();
            const bool made = CREANUEVAEMPRESA({}, 3, "Nueva", false, true, std::nullopt, 5);
            const std::vector<std::string> said =
                ui.texts(test::ScriptedUserInterface::What::Message);
            const bool named =
                !said.empty() &&
                said.back().starts_with("No se ha podido crear la empresa Nueva\r\n") &&
                said.back().find("Empresas.dbf") != std::string::npos;
            code = made ? 1 : !named ? 2 : fs::exists(root / "VYR005") ? 6 : 0;
        }
        ui.clear();
        ::_exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "1: made; 2: the message does not name the list; 4: the list read wrong; 5: the "
           "list not read; 6: a folder left behind";
    fs::permissions(list, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(companyRecords().size(), 1u);
}

// The company open now, set read-only.
class ReadOnlyOpenCompany : public common::CompanySettings {
public:
    ReadOnlyOpenCompany() : previous_(common::installCompanySettings(this)) {}
    ~ReadOnlyOpenCompany() override { common::installCompanySettings(previous_); }
    ReadOnlyOpenCompany(const ReadOnlyOpenCompany&) = delete;
    ReadOnlyOpenCompany& operator=(const ReadOnlyOpenCompany&) = delete;
    int NUMEMPRESA() const override { return 1; }
    bool SOLOLECTURA() const override { return true; }

private:
    const common::CompanySettings* previous_;
};

// Creating a company and reordering the list write neither the company open
// now nor its tables, so that company being read-only stops neither.
TEST_F(CompanyWork, AReadOnlyOpenCompanyStopsNeitherACreationNorAReorder) {
    add(1, "Uno");
    data::makeModels(root / "VYR003");
    ReadOnlyOpenCompany open;
    ui.allowUnusedAnswers();
    ASSERT_TRUE(CREANUEVAEMPRESA({}, 3, "Nueva", false, true, std::nullopt, 5));
    EXPECT_TRUE(exists(root / "VYR005/Diario.dbf"));
    ASSERT_TRUE(rewriteCompanyList(sortedCompanies(companyRecords(), 2)));
    const auto list = companyRecords();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].NUMERO, 5);
    EXPECT_EQ(list[1].NUMERO, 1);
    for (const std::string& said : ui.texts(test::ScriptedUserInterface::What::Message))
        EXPECT_EQ(said.find("SOLO LECTURA"), std::string::npos) << said;
}

// A marker goes after its work, also when the work was refused or changed
// nothing; work left unfinished, and a marker no work of this build serves,
// stay for the next opening.
TEST_F(CompanyWork, MarkersStayOnlyForWorkLeftUnfinished) {
    const fs::path company = root / "VYR001";
    const std::pair<const char*, WorkEnd> works[] = {
        {"regen.dat", WorkEnd::Unfinished},
        {"rsb.dat", WorkEnd::Done},
        {"mda.dat", WorkEnd::NothingChanged},
    };
    for (const char* marker : {"regen.dat", "rsb.dat", "mda.dat", "vtos.dat"})
        file(company / marker);
    file(company / "ANALITICA.CDX");
    int runs = 0;
    for (const auto& [marker, end] : works)
        installMarkerWork(marker, [&runs, end = end](platform::WindowHandle) {
            ++runs;
            return end;
        });
    const auto ran = runCompanyMarkers(company.string() + "/", {});
    EXPECT_EQ(ran, (std::vector<std::string>{"regen.dat", "rsb.dat", "mda.dat"}));
    EXPECT_EQ(runs, 3);
    EXPECT_TRUE(exists(company / "regen.dat"));
    EXPECT_FALSE(exists(company / "rsb.dat"));
    EXPECT_FALSE(exists(company / "mda.dat"));
    EXPECT_TRUE(exists(company / "vtos.dat"));
    for (const auto& [marker, end] : works) installMarkerWork(marker, {});
}

}  // namespace
}  // namespace vyr::shell
