#include "data/save_mark.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/blank_records.h"
#include "dbf/dbserver.h"
#include "registry_fixture.h"
#include "runtime/codepage.h"
#include "runtime/error.h"
#include "sample_table.h"
#include "support/dbfread.h"
#include "support/files.h"

namespace vyr::data {
namespace {

namespace fs = std::filesystem;
using runtime::Value;
using What = test::ScriptedUserInterface::What;

// A company folder with one shared sample table of three records; the
// tests change it under a SaveMark and read it back with dbfread.
class SaveMarkTest : public ::testing::Test {
protected:
    SaveMarkTest() {
        test::makeSampleTable(file_, {1, 2, 3});
        company.context.path = company.company().string() + "/";
    }

    std::vector<std::string> rows() {
        return test::dbfreadFields(file_, "NUMERO,NOMBRE", test::DbfRecords::All);
    }
    // Changes record 1, deletes record 2 and appends number 4.
    static void change(test::SampleTable& t) {
        t.GOTO(1);
        t.NOMBRE("CAMBIADO");
        t.ACTIVO(true);
        t.GOTO(2);
        EXPECT_TRUE(t.BORRAREGISTRO());
        ASSERT_TRUE(t.APPEND());
        t.NUMERO(4);
        t.NOMBRE("NUEVO");
        ASSERT_TRUE(t.COMMIT());
    }

    test::CompanyFixture company;
    const fs::path file_ = company.company() / "Muestra.dbf";
    const std::vector<std::string> before_{"1|N1", "2|N2", "3|N3"};
};

TEST_F(SaveMarkTest, ACommittedSaveKeepsEverythingAndLeavesNoMark) {
    {
        test::SampleTable t(file_, true);
        SaveMark mark("la prueba");
        change(t);
        mark.commit();
    }
    EXPECT_EQ(rows(), (std::vector<std::string>{"1|CAMBIADO", "*0|", "3|N3", "4|NUEVO"}));
    EXPECT_FALSE(saveMarkLeft());
}

// A save that fails (here by an exception) is taken back at once, also when
// the failure comes inside a save it called, and also when the tables were
// already committed.
TEST_F(SaveMarkTest, ASaveThatFailsIsTakenBackAtOnce) {
    for (bool nested : {false, true}) {
        SCOPED_TRACE(nested ? "inside another save" : "alone");
        {
            test::SampleTable t(file_, true);
            try {
                SaveMark outer("la prueba");
                if (nested) {
                    SaveMark inner("la parte");
                    change(t);
                    inner.commit();
                } else {
                    change(t);
                }
                throw std::runtime_error("failed");
            } catch (const std::runtime_error&) {
            }
            EXPECT_FALSE(saveMarkLeft());
        }
        const std::vector<std::string> now = test::dbfreadFields(file_, "NUMERO,NOMBRE");
        EXPECT_EQ(now, before_);
        EXPECT_TRUE(company.ui.texts(What::Message).empty()) << "the caller reports the failure";
    }
}

// A save killed midway leaves its mark; the next opening takes it back,
// the record appended and one left blank by an append cut short included,
// and tells the user. The mark is the same whether the save makes its file
// or finds the one an earlier save emptied.
TEST_F(SaveMarkTest, AMarkLeftByAKilledSaveIsTakenBackAndTold) {
    struct Case {
        const char* name;
        bool cutAppend;
        bool afterASave;
    };
    for (const Case& c : {Case{"killed after its writes", false, false},
                          Case{"killed after an append", true, false},
                          Case{"killed after its writes, an earlier save done", false, true}}) {
        SCOPED_TRACE(c.name);
        const bool cutAppend = c.cutAppend;
        if (c.afterASave) {
            const fs::path other = company.company() / "Otra.dbf";
            test::makeSampleTable(other, {1});
            test::SampleTable t(other, true);
            SaveMark mark("otra");
            t.GOTO(1);
            t.NOMBRE("OTRA");
            ASSERT_TRUE(t.COMMIT());
            mark.commit();
            ASSERT_TRUE(fs::exists(saveMarkFile()));
            ASSERT_FALSE(saveMarkLeft());
        }
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            test::SampleTable t(file_, true);
            SaveMark mark("la prueba");
            change(t);
            if (cutAppend) {
                // A blank record on disk, its fields never written: an append
                // goes out blank when the program waits for its user first.
                ASSERT_TRUE(t.APPEND());
                dbf::DBSERVER::publishHeldAppends();
            }
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(saveMarkLeft());
        EXPECT_EQ(test::dbfreadFields(file_, "NUMERO").size(), cutAppend ? 4u : 3u)
            << "the change is on disk, with the blank record";
        company.ui.clear();
        EXPECT_TRUE(RECUPERAGRABACIONES());
        EXPECT_FALSE(saveMarkLeft());
        EXPECT_EQ(test::dbfreadFields(file_, "NUMERO,NOMBRE"), before_);
        EXPECT_EQ(
            company.ui.texts(What::Message),
            (std::vector<std::string>{runtime::w1252(
                "La grabación de la prueba no terminó: se ha deshecho y hay que repetirla.")}));
        test::SampleTable t(file_, true);
        EXPECT_TRUE(blankRecords(t).empty());
    }
    EXPECT_TRUE(RECUPERAGRABACIONES()) << "nothing left";
}

// A mark whose last entry the crash cut, or that holds what no save writes
// (a table outside the company folder), takes back only what it names
// plainly.
TEST_F(SaveMarkTest, ACutOrStrangeMarkTakesBackOnlyWhatItNamesPlainly) {
    const fs::path outside = company.root() / "Fuera.dbf";
    test::makeSampleTable(outside, {1});
    const auto hex = [](const std::string& text) {
        std::string out;
        for (unsigned char c : text) {
            static const char* digits = "0123456789ABCDEF";
            out += digits[c >> 4];
            out += digits[c & 15];
        }
        return out;
    };
    {
        test::SampleTable t(file_, true);
        ASSERT_TRUE(t.APPEND());
        t.NUMERO(9);
        ASSERT_TRUE(t.APPEND());  // record 5, left blank
        ASSERT_TRUE(t.COMMIT());
    }
    // An append of record 5 begun and never seen done; the last line,
    // naming record 4, cut short.
    test::writeFile(saveMarkFile(), "VYR-GRABACION 1\n" + hex("la prueba") + "\nN " +
                                        hex("../Fuera.dbf") + " 1\nA " + hex("Muestra.dbf") +
                                        " 4\nN " + hex("Muestra.dbf") + " 4");
    EXPECT_TRUE(RECUPERAGRABACIONES());
    EXPECT_EQ(test::dbfreadFields(outside, "NUMERO"), (std::vector<std::string>{"1"}));
    EXPECT_EQ(test::dbfreadFields(file_, "NUMERO", test::DbfRecords::All),
              (std::vector<std::string>{"1", "2", "3", "9", "*0"}));
    EXPECT_FALSE(saveMarkLeft());
    // A file this program did not write names nothing, nor does the empty
    // one a committed save leaves, nor one cut before its first line: each
    // goes untold.
    for (const char* left : {"otra cosa\n", "", "VYR-GRABA"}) {
        SCOPED_TRACE(left);
        test::writeFile(saveMarkFile(), left);
        company.ui.clear();
        EXPECT_TRUE(RECUPERAGRABACIONES());
        EXPECT_FALSE(saveMarkLeft());
        EXPECT_TRUE(company.ui.texts(What::Message).empty());
    }
    EXPECT_EQ(test::dbfreadFields(file_, "NUMERO", test::DbfRecords::All),
              (std::vector<std::string>{"1", "2", "3", "9", "*0"}));
}

// The work a save leaves for after it (a file its records no longer name)
// runs once the outermost save is kept, after its tables are on disk, and
// never when the save is taken back; outside a save it runs at once.
TEST_F(SaveMarkTest, WorkLeftForAKeptSaveRunsOnlyOnceItIsKept) {
    struct Case {
        const char* name;
        bool nested;
        bool kept;
    };
    for (const Case& c : {Case{"kept", false, true}, Case{"taken back", false, false},
                          Case{"kept, asked inside another save", true, true},
                          Case{"taken back after the inner save was kept", true, false}}) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> ran;
        {
            test::SampleTable t(file_, true);
            SaveMark outer("la prueba");
            const auto part = [&] {
                change(t);
                whenSaveKept([&] { ran.push_back(rows()[0]); });
            };
            if (c.nested) {
                SaveMark inner("la parte");
                part();
                inner.commit();
            } else {
                part();
            }
            EXPECT_TRUE(ran.empty()) << "not before the outermost save is kept";
            if (c.kept) outer.commit();
        }
        EXPECT_EQ(ran,
                  c.kept ? std::vector<std::string>{"1|CAMBIADO"} : std::vector<std::string>{});
        if (c.kept) test::makeSampleTable(file_, {1, 2, 3});
    }
    std::vector<int> ran;
    whenSaveKept([&] { ran.push_back(1); });
    EXPECT_EQ(ran, std::vector<int>{1}) << "outside a save";
}

// A file a save imports goes once the save is kept, and stays when the save
// is taken back, to be imported again.
TEST_F(SaveMarkTest, AFileASaveImportsGoesOnlyWithTheKeptSave) {
    for (bool kept : {true, false}) {
        SCOPED_TRACE(kept ? "kept" : "taken back");
        const fs::path imported = company.company() / "a.vyr";
        test::writeFile(imported, "[CUENTA]\n");
        {
            test::SampleTable t(file_, true);
            SaveMark mark("la importación");
            mark.consumes(imported, fileFingerprint(imported));
            change(t);
            if (kept) mark.commit();
        }
        EXPECT_EQ(fs::exists(imported), !kept);
        EXPECT_FALSE(saveMarkLeft());
        if (kept) test::makeSampleTable(file_, {1, 2, 3});
        EXPECT_EQ(test::dbfreadFields(file_, "NUMERO,NOMBRE"), before_);
    }
}

// A mark found kept (stopped between keeping the save and removing the file
// it imported) takes nothing back and removes the file, only while it holds
// what was imported.
TEST_F(SaveMarkTest, AKeptMarkRemovesItsFileOnlyWhileItHoldsWhatWasImported) {
    const fs::path imported = company.company() / "a.vyr";
    for (bool same : {true, false}) {
        SCOPED_TRACE(same ? "the same file" : "another file by that name");
        test::writeFile(imported, "[CUENTA]\n");
        const std::string fingerprint = fileFingerprint(imported);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            test::SampleTable t(file_, true);
            SaveMark mark("la importación");
            mark.consumes(imported, fingerprint);
            change(t);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(saveMarkLeft());
        // What the save leaves once kept, stopped before its file went.
        test::writeFile(saveMarkFile(), test::readFile(saveMarkFile()) + "K\n");
        if (!same) test::writeFile(imported, "[CLIENTE]\n");
        const std::vector<std::string> kept = rows();
        company.ui.clear();
        EXPECT_TRUE(RECUPERAGRABACIONES());
        EXPECT_FALSE(saveMarkLeft());
        EXPECT_EQ(fs::exists(imported), !same);
        EXPECT_EQ(rows(), kept) << "nothing taken back";
        EXPECT_TRUE(company.ui.texts(What::Message).empty());
        fs::remove(imported);
        test::makeSampleTable(file_, {1, 2, 3});
    }
}

// The steps a save adds run once its tables are put back, whether it is
// taken back at once or after a kill, and the user is told the save's own
// message; a mark naming a step no one registered stays.
TEST_F(SaveMarkTest, TheStepsOfASaveRunAfterItsTablesArePutBack) {
    std::vector<std::string> ran;
    registerTakeBackStep("PRUEBA", [&](const std::string& argument) {
        const std::vector<std::string> live = test::dbfreadFields(file_, "NUMERO,NOMBRE");
        ran.push_back(argument + ":" + live[0] + "," + std::to_string(live.size()));
    });
    const auto save = [&](bool fail) {
        test::SampleTable t(file_, true);
        SaveMark mark("la prueba");
        mark.onTakeBack("PRUEBA", "uno");
        mark.tellWhenTakenBack("Se ha deshecho la prueba");
        change(t);
        if (fail) throw std::runtime_error("failed");
        mark.commit();
    };
    EXPECT_THROW(save(true), std::runtime_error);
    EXPECT_EQ(ran, std::vector<std::string>{"uno:1|N1,3"});
    EXPECT_TRUE(company.ui.texts(What::Message).empty()) << "the caller reports the failure";
    ran.clear();
    save(false);
    EXPECT_TRUE(ran.empty()) << "a kept save runs none";
    test::makeSampleTable(file_, {1, 2, 3});
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        test::SampleTable t(file_, true);
        SaveMark mark("la prueba");
        mark.onTakeBack("PRUEBA", "dos");
        mark.tellWhenTakenBack("Se ha deshecho la prueba");
        change(t);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(saveMarkLeft());
    const std::string left = test::readFile(saveMarkFile());
    EXPECT_TRUE(RECUPERAGRABACIONES());
    EXPECT_EQ(ran, std::vector<std::string>{"dos:1|N1,3"});
    EXPECT_EQ(company.ui.texts(What::Message),
              std::vector<std::string>{"Se ha deshecho la prueba"});
    // Unknown to this program: nothing is taken back, the mark stays.
    std::string unknown = left;
    const std::size_t step = unknown.find("505255454241");  // "PRUEBA"
    ASSERT_NE(step, std::string::npos);
    unknown.replace(step, 12, "4F5452414F54");
    test::writeFile(saveMarkFile(), unknown);
    ran.clear();
    EXPECT_THROW(RECUPERAGRABACIONES(), runtime::Error);
    EXPECT_TRUE(saveMarkLeft());
    EXPECT_TRUE(ran.empty());
    fs::remove(saveMarkFile());
}

TEST_F(SaveMarkTest, WithoutACompanyOrInAReadOnlyOneNothingIsMarked) {
    for (bool readOnly : {false, true}) {
        company.context.path = readOnly ? company.company().string() + "/" : "";
        company.context.readOnly = readOnly;
        SaveMark mark("la prueba");
        EXPECT_FALSE(fs::exists(company.company() / "Grabacion.marca"));
        mark.commit();
    }
}

}  // namespace
}  // namespace vyr::data
