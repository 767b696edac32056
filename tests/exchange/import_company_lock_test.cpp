// The ContaPlus imports of a copy of the program that has joined the network
// control table, beside another copy of the suite on the same company: a
// child process of this test program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "accounting_company.h"
#include "core/clred.h"
#include "core/globals.h"
#include "core/inicio.h"
#include "dbf/dbserver.h"
#include "exchange/contaplus_import.h"
#include "exchange/contaplus_subaccount_import.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "support/child.h"
#include "support/files.h"
#include "table_rows.h"

namespace vyr::exchange {
namespace {

namespace fs = std::filesystem;
using What = test::ScriptedUserInterface::What;

// The other copy, run when the variable VYR_IMPORT_LOCK_CHILD names what it
// does on the company VYR_IMPORT_LOCK_COMPANY of the data root
// VYR_IMPORT_LOCK_ROOT, as user "Contable":
//   hold   joins, takes the company write lock, writes "ready" and keeps the
//          lock until the file "release" appears
//   write  joins and asks for the company write lock as a save does,
//          answering No when asked to try again: status 0 when it got the
//          lock, 5 when it gave up
int runLockChild(const std::string& action) {
    const fs::path root = std::getenv("VYR_IMPORT_LOCK_ROOT");
    const int company = std::atoi(std::getenv("VYR_IMPORT_LOCK_COMPANY"));
    core::setFolders(root.string() + "/", (root / "bin").string() + "/");
    test::ScriptedUserInterface ui;
    ui.allowUnusedAnswers().answerNo();
    core::CLRED& network = core::INIRED(core::NetworkSettings{});
    network.USUARIO.CNOMBRE = "Contable";
    network.ABRIR();
    const bool locked = network.BLOQUEAR(company);
    if (action == "hold") {
        if (!locked) return 4;
        test::writeFile(root / "ready", "");
        if (!test::waitFor([&] { return fs::exists(root / "release"); })) return 6;
    }
    if (locked) network.DESBLOQUEAR();
    network.CERRAR();
    return locked ? 0 : 5;
}

class LockChildMode : public ::testing::Environment {
public:
    void SetUp() override {
        const char* action = std::getenv("VYR_IMPORT_LOCK_CHILD");
        if (!action) return;
        try {
            std::_Exit(runLockChild(action));
        } catch (const std::exception& error) {
            std::cerr << error.what() << std::endl;
            std::_Exit(3);
        }
    }
};
[[maybe_unused]] const auto* const kLockChildMode =
    ::testing::AddGlobalTestEnvironment(new LockChildMode);

// Company 001 with its ContaPlus folder holding a subcta.dbf of one bank
// account, and this process joined to the data root's control table.
class ImportCompanyLockTest : public ::testing::Test {
protected:
    ImportCompanyLockTest() : f(7) {
        fs::create_directories(f.root.path() / "Comun");
        fs::create_directories(f.root.path() / "contaplus");
        core::setFolders(f.root.path().string() + "/", (f.root.path() / "bin").string() + "/");
        settings::companySettings().ESCRIBIRCOMANDO(kImportFolderSetting,
                                                    (f.root.path() / "contaplus").string() + "\\");
        previousDigits_ = DIGITOSCONTAPLUS_ACTUAL;
        DIGITOSCONTAPLUS_ACTUAL = 7;
        const fs::path subcta = f.root.path() / "contaplus" / "subcta.dbf";
        dbf::DBSERVER::DBCREATE(subcta, {{"COD", 'C', 12, 0}, {"TITULO", 'C', 40, 0}});
        dbf::DBSERVER table(subcta, false);
        EXPECT_TRUE(table.APPEND());
        table.FIELDPUT("COD", "5720009");
        table.FIELDPUT("TITULO", "Banco nuevo");
        table.CLOSE();
        core::INIRED(core::NetworkSettings{}).ABRIR();
    }
    ~ImportCompanyLockTest() override {
        children_.clear();
        core::endNetwork();
        settings::companySettings().ESCRIBIRCOMANDO(kImportFolderSetting, "");
        DIGITOSCONTAPLUS_ACTUAL = previousDigits_;
        core::setFolders("", "");
    }

    std::unique_ptr<test::Child> other(const std::string& action) {
        return std::make_unique<test::Child>(
            "/proc/self/exe", std::vector<std::string>{},
            std::map<std::string, std::string>{
                {"VYR_IMPORT_LOCK_CHILD", action},
                {"VYR_IMPORT_LOCK_ROOT", f.root.path().string()},
                {"VYR_IMPORT_LOCK_COMPANY", std::to_string(core::openCompanyNumber())}},
            f.root.path() / ("stderr." + action));
    }
    bool hasImportedAccount() {
        for (const std::string& row : test::tableRows(f.accounts(), "CUENTA"))
            if (row.find("5720009") != std::string::npos) return true;
        return false;
    }

    test::AccountingCompany f;
    std::vector<std::unique_ptr<test::Child>> children_;
    int previousDigits_ = 0;
};

// While another copy holds the company write lock the import waits, then
// asks; giving up writes nothing. Once the lock is free it imports.
TEST_F(ImportCompanyLockTest, AnImportWaitsForAnotherCopysLockAndNeverWritesPastIt) {
    children_.push_back(other("hold"));
    ASSERT_TRUE(test::waitFor([&] { return fs::exists(f.root.path() / "ready"); },
                              std::chrono::seconds(30)))
        << test::readFile(f.root.path() / "stderr.hold");

    f.ui.answerYes().answerNo();  // import: yes; try the lock again: no
    IMPORTARCUENTASCONTAPLUS();
    EXPECT_FALSE(hasImportedAccount());
    const std::vector<std::string> questions = f.ui.texts(What::Ask);
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_NE(questions[1].find("[Contable]"), std::string::npos) << questions[1];
    const std::vector<std::string> messages = f.ui.texts(What::Message);
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(messages.back().find("No se ha importado nada"), std::string::npos)
        << messages.back();

    test::writeFile(f.root.path() / "release", "");
    EXPECT_EQ(children_.back()->wait(), 0);
    f.ui.clear();
    f.ui.answerYes();
    IMPORTARCUENTASCONTAPLUS();
    EXPECT_TRUE(hasImportedAccount());
}

// While the import writes, it holds the company write lock in this copy's
// slot: another copy that wants to save waits and is refused; afterwards it
// gets the lock at once.
TEST_F(ImportCompanyLockTest, WhileAnImportWritesAnotherCopyCannotSave) {
    int during = -1;
    f.ui.onWaitProgress([&](int, long long) {
        if (during != -1) return;
        auto writer = other("write");
        during = writer->wait(std::chrono::seconds(30));
    });
    f.ui.answerYes();
    IMPORTARCUENTASCONTAPLUS();
    EXPECT_TRUE(hasImportedAccount());
    EXPECT_EQ(during, 5) << test::readFile(f.root.path() / "stderr.write");
    EXPECT_EQ(other("write")->wait(std::chrono::seconds(30)), 0)
        << test::readFile(f.root.path() / "stderr.write");
}

}  // namespace
}  // namespace vyr::exchange
