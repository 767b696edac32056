/*
 * Runs whole zip jobs as the program does: a control table lists the file patterns, and
 * EJECUTAZIPTMP takes a mode letter and an extra folder and works on the archive in the work
 * folder. Mode C compresses, D extracts and T tests; a problem ends up in the report file, and
 * progress in the scripted wait box. Each test rewrites the control table before a job that needs
 * other patterns, then checks the archive with zipinfo and unzip or reads the extracted files.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "backup_root.h"
#include "core/globals.h"
#include "dbf/dbserver.h"
#include "maintenance/zip/procesazip.h"
#include "maintenance/zip_job.h"
#include "runtime/codepage.h"
#include "support/files.h"
#include "support/run_program.h"

namespace vyr::maintenance {
namespace {

namespace fs = std::filesystem;
using test::ScriptedUserInterface;
using What = ScriptedUserInterface::What;

class ZipJobTest : public ::testing::Test {
protected:
    ZipJobTest() {
        fs::create_directories(root.folder("VYR009"));
        test::writeFile(root.folder("VYR009") / "Diario.dbf", "journal");
        test::writeFile(root.folder("VYR009") / "Diario.fpt", "memo");
        // Fits none of the patterns used here, so it would show up in a listing if a job packed
        // more than it was told to.
        test::writeFile(root.folder("VYR009") / "Notas.txt", "not packed");
    }
    // The job control table: a blank header, then one record per text.
    void control(const std::vector<std::string>& records) const {
        const fs::path file = work("control.dbf");
        // The table is rebuilt from nothing, so no pattern of an earlier job survives. A record's
        // text has to fit the 80 characters of the field.
        fs::remove(file);
        dbf::DBSERVER::DBCREATE(file, std::vector<dbf::DbfField>{{"FICHEROS", 'C', 80}});
        dbf::DBSERVER table(file, false);
        // This first record stays blank and stands for the header; the patterns start with the
        // second.
        ASSERT_TRUE(table.APPEND());
        for (const std::string& text : records) {
            ASSERT_TRUE(table.APPEND());
            table.FIELDPUT("FICHEROS", runtime::Value(text));
        }
        // Closed here so that the job finds a finished table when it opens it.
        table.CLOSE();
    }
    fs::path archive() const { return work("_vyr.zip"); }
    fs::path report() const { return work("ZipError.txt"); }
    std::string listing() const {
        // The option -1 prints one bare name per line, in archive order.
        return test::outputOf({"/usr/bin/zipinfo", "-1", archive().string()});
    }

    test::BackupRoot root;
};

TEST_F(ZipJobTest, CompressPacksExactlyTheListedFilesIntoAFreshArchive) {
    // Not a zip at all: the job must replace it and not try to add to it.
    test::writeFile(archive(), "an old archive left behind");
    control({"VYR009\\*.dbf VYR009\\*.fpt"});
    // The lower-case letter runs the same job as 'C', which the second half uses.
    EJECUTAZIPTMP('c', "");
    EXPECT_FALSE(fs::exists(report()));
    EXPECT_EQ(listing(), "VYR009/Diario.dbf\nVYR009/Diario.fpt\n");
    std::string output;
    EXPECT_EQ(test::runProgram({"/usr/bin/unzip", "-t", "-q", archive().string()}, output), 0)
        << output;
    EXPECT_EQ(root.ui.texts(What::WaitHeading), std::vector<std::string>{"Comprimiendo..."});
    EXPECT_EQ(root.ui.texts(What::WaitText),
              (std::vector<std::string>{"", "VYR009\\Diario.dbf", "VYR009\\Diario.fpt"}))
        << "the box opens without text, then shows each entry in work";

    control({"VYR009\\*.dbf"});
    EJECUTAZIPTMP('C', "d");
    EXPECT_EQ(listing(), "Diario.dbf\n") << "an extra folder stores the files without folders";
}

TEST_F(ZipJobTest, ExtractRestoresUnderTheDataRootOrFlatIntoTheExtraFolder) {
    control({"VYR009\\*.dbf VYR009\\*.fpt"});
    EJECUTAZIPTMP('C', "");
    // Changed after packing, so reading "journal" again proves that the extraction overwrote the
    // file.
    test::writeFile(root.folder("VYR009") / "Diario.dbf", "changed");
    control({"VYR009\\*.dbf"});
    EJECUTAZIPTMP('D', "");
    EXPECT_FALSE(fs::exists(report()));
    EXPECT_EQ(test::readFile(root.folder("VYR009") / "Diario.dbf"), "journal");
    EXPECT_EQ(root.ui.texts(What::WaitHeading),
              (std::vector<std::string>{"Comprimiendo...", "Descomprimiendo..."}));

    // These patterns name no folder and still match the entries stored under VYR009. With an extra
    // folder the stored folder is dropped, so no VYR009 appears inside VYR008.
    control({"*.dbf *.fpt"});
    EJECUTAZIPTMP('D', "VYR008\\");
    EXPECT_EQ(test::readFile(root.folder("VYR008") / "Diario.dbf"), "journal")
        << "the extra folder is made when missing";
    EXPECT_EQ(test::readFile(root.folder("VYR008") / "Diario.fpt"), "memo");
    EXPECT_FALSE(fs::exists(root.folder("VYR008") / "VYR009"));
}

TEST_F(ZipJobTest, TestReportsADamagedArchiveAndASoundOneNot) {
    control({"VYR009\\*.dbf VYR009\\*.fpt"});
    EJECUTAZIPTMP('C', "");
    EJECUTAZIPTMP('T', "", nullptr);
    EXPECT_FALSE(fs::exists(report()));
    EXPECT_EQ(root.ui.texts(What::WaitHeading).back(), "Comprobando...")
        << "a test shows its wait box also without an owner";

    const std::string bytes = test::readFile(archive());
    // The fixed local header takes 30 bytes and "VYR009/Diario.dbf" 17, so byte 47 is where the
    // first entry's data begins. Four bytes are exchanged for four, which keeps every later offset
    // right and damages the data alone.
    test::writeFile(archive(), bytes.substr(0, 30 + 17) + "XXXX" + bytes.substr(30 + 17 + 4));
    EJECUTAZIPTMP('T', "");
    ASSERT_TRUE(fs::exists(report()));
    EXPECT_NE(test::readFile(report()).find("Error leyendo datos zipeados"), std::string::npos);

    // Uses the sound bytes read earlier, so the entries are intact and only their offsets are 100
    // too low. The report must hold this warning alone, without the text of the previous test run.
    test::writeFile(archive(), std::string(100, 'x') + bytes);
    EJECUTAZIPTMP('T', "");
    EXPECT_EQ(test::readFile(report()),
              runtime::w1252("Precaución - Error en la estructura del zip!"))
        << "what opening the archive reported, alone and without a line end";
}

TEST_F(ZipJobTest, EdgesOfTheControlTableAndTheMode) {
    control({});
    EJECUTAZIPTMP('C', "", nullptr);
    EXPECT_FALSE(fs::exists(archive())) << "no patterns, no archive";
    EXPECT_FALSE(fs::exists(report()));
    EXPECT_TRUE(root.ui.texts(What::WaitHeading).empty()) << "no owner, no wait box";

    // Two blanks in a row yield an empty pattern between the two real ones.
    control({"VYR009\\*.dbf  VYR009\\*.fpt"});
    PROCESAZIP job(nullptr, archive().string());
    job.LEEFICHEROCONTROL((work("control.dbf")).string());
    EXPECT_EQ(job.AFICHEROS(), (std::vector<std::string>{"VYR009\\*.dbf", "", "VYR009\\*.fpt"}));
    EJECUTAZIPTMP('C', "");
    EXPECT_EQ(listing(), "VYR009/Diario.dbf\nVYR009/Diario.fpt\n")
        << "the empty pattern is passed on and matches nothing";

    // Cleared so that an empty event list speaks for mode X alone; the archive must also be as the
    // previous job left it.
    root.ui.clear();
    EJECUTAZIPTMP('X', "");
    EXPECT_TRUE(root.ui.events().empty()) << "an unknown mode runs no job";
    EXPECT_EQ(listing(), "VYR009/Diario.dbf\nVYR009/Diario.fpt\n");
}

}  // namespace
}  // namespace vyr::maintenance
