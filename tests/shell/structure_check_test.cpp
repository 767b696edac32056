/*
 * Runs COMPRUEBAFDTODO over a root with one company and checks its questions, its report
 * errores.htm, the tables it leaves and its call back to the host. Answers are queued in ui before
 * the call, because the check asks while it runs; events, report and tables are read afterwards.
 * Tests that need a fault call damageBanks first. Tables are read back with dbfread, so the result
 * doesn't rest on the DBSERVER class that wrote them.
 */
#include "shell/structure_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/shell_open.h"
#include "dbf/dbserver.h"
#include "shell_root.h"
#include "support/dbfread.h"

namespace fs = std::filesystem;

namespace vyr::shell {
namespace {

using What = test::ScriptedUserInterface::What;

class StructureCheck : public ::testing::Test, protected test::ShellRoot {
protected:
    StructureCheck() {
        addCompany(1, "UNO");
        // Counts the calls of the host's SIGUE hook: one for a check that ran, with or without
        // faults, and none when the first question is declined.
        host.SIGUE = [this] { ++resets; };
        // The lambda captures this, so the destructor has to put the previous opener back before
        // the fixture is gone.
        previousOpener_ = core::installDesktopOpener([this](const std::string& target) {
            opened.push_back(target);
            return true;
        });
    }
    ~StructureCheck() { core::installDesktopOpener(previousOpener_); }

    // Company 1's banks table loses most of its fields; its one record stays.
    void damageBanks() {
        // The index and memo files go too, so none of the old layout lies beside the two-field
        // table made next.
        for (const char* ext : {".dbf", ".cdx", ".fpt"})
            fs::remove(company(1) / ("Bancos" + std::string(ext)));
        dbf::DBSERVER::DBCREATE(company(1) / "Bancos.dbf",
                                {{"NUMERO", 'N', 3, 0}, {"NOMBRE", 'C', 40, 0}});
        dbf::DBSERVER banks(company(1) / "Bancos.dbf", false);
        // ASSERT_TRUE needs a void function and leaves only this helper, not the test that called
        // it.
        ASSERT_TRUE(banks.APPEND());
        banks.FIELDPUT("NUMERO", 4);
        banks.FIELDPUT("NOMBRE", "CUARTO");
        banks.CLOSE();
    }
    std::string report() const {
        std::ifstream in(folder("bin") / "errores.htm", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    ShellHost host;
    int resets = 0;
    std::vector<std::string> opened;

private:
    core::DesktopOpener previousOpener_;
};

TEST_F(StructureCheck, TheStartRoadWithoutFaultsShowsNothingButStillClearsReadOnlyFiles) {
    const fs::path locked = company(1) / "nota.txt";
    std::ofstream(locked) << "x";
    fs::permissions(locked, fs::perms::owner_read);
    COMPRUEBAFDTODO(host, false);
    for (const auto& event : ui.events()) EXPECT_NE(event.what, What::Message) << event.text;
    EXPECT_FALSE(ui.waitIsOpen());
    const std::string text = report();
    EXPECT_NE(text.find("Empresa : UNO"), std::string::npos);
    // "La causa" belongs to the closing notes, which are written only when faults were found.
    EXPECT_EQ(text.find("La causa"), std::string::npos);
    EXPECT_NE(fs::status(locked).permissions() & fs::perms::owner_write, fs::perms::none);
    EXPECT_EQ(resets, 1);
}

TEST_F(StructureCheck, DeclinedFaultsAreReportedWithTheClosingNotesAndLeftAlone) {
    damageBanks();
    // With false the opening question is left out: the no declines the correction and the yes
    // opens the report.
    ui.answerNo().answerYes();
    COMPRUEBAFDTODO(host, false);
    const std::vector<std::string> asked = ui.texts(What::Ask);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_NE(asked[1].find("errores.htm"), std::string::npos);
    const std::string text = report();
    EXPECT_NE(text.find("La causa"), std::string::npos);
    EXPECT_NE(text.find((folder("bin") / "errores.htm").string()), std::string::npos)
        << "the third note names the report itself";
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(test::readWithDbfread(company(1) / "Bancos.dbf", "print(len(table.fields))"), "2\n");
    EXPECT_EQ(resets, 1);
}

TEST_F(StructureCheck, CorrectedTablesGetTheDeclaredFieldsAndKeepTheirRecords) {
    damageBanks();
    // Here the first yes starts the check and the second accepts the correction.
    ui.answerYes().answerYes();
    COMPRUEBAFDTODO(host);
    // The damaged table has two fields, so anything above two shows that declared fields came
    // back.
    EXPECT_GT(
        std::stoi(test::readWithDbfread(company(1) / "Bancos.dbf", "print(len(table.fields))")), 2);
    EXPECT_EQ(test::readWithDbfread(company(1) / "Bancos.dbf",
                                    "for r in table: print(int(r['NUMERO']), r['NOMBRE'].strip())"),
              "4 CUARTO\n");
    EXPECT_FALSE(ui.waitIsOpen());
    EXPECT_EQ(resets, 1);
}

TEST_F(StructureCheck, DecliningTheFirstQuestionDoesNothing) {
    ui.answerNo();
    COMPRUEBAFDTODO(host);
    EXPECT_FALSE(fs::exists(folder("bin") / "errores.htm"));
    EXPECT_EQ(resets, 0);
}

}  // namespace
}  // namespace vyr::shell
