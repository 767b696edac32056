/*
 * Runs backups, their test and their restore against real files, then checks the folders, the
 * settings and the events the scripted user interface recorded. A copy takes rows from copyRows
 * through COPIADATOS to a control table and numbered pieces. A restore goes the other way:
 * LEECONTROL reads the table, restoreRows turns its items into rows, and RECUPERADATOS takes those
 * with the recorded size. Answers to questions and folder pickers must be queued on root.ui before
 * the call that uses them. Python's zipfile and a separate dbf reader check the output
 * independently of the engine.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "backup_root.h"
#include "core/globals.h"
#include "core/traduce.h"
#include "dbf/dbserver.h"
#include "maintenance/copseguridad.h"
#include "maintenance/zip_job.h"
#include "runtime/codepage.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "support/dbfread.h"
#include "support/files.h"
#include "support/run_program.h"

namespace vyr::maintenance {
namespace {

namespace fs = std::filesystem;
using test::ScriptedUserInterface;
using What = ScriptedUserInterface::What;

// The files of a folder with their bytes.
std::map<std::string, std::string> contents(const fs::path& folder) {
    std::map<std::string, std::string> files;
    // Not recursive: subfolders are skipped, so two equal maps say nothing about what lies deeper.
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file())
            files[entry.path().filename().string()] = test::readFile(entry.path());
    return files;
}

std::vector<BackupRow> onlyTicked(std::vector<BackupRow> rows, const std::string& label) {
    // Ticks are overwritten, not added to: rows ticked by default lose their tick unless the label
    // matches exactly, and a label no row bears unticks them all.
    for (BackupRow& row : rows) row.ticked = row.label == label;
    return rows;
}

// Gives the newest error, since later ones replace earlier ones in the loop. An empty result means
// no error was shown since the events were last cleared.
std::string lastError(const ScriptedUserInterface& ui) {
    std::string last;
    for (const auto& event : ui.events())
        if (event.what == What::Message && event.icon == platform::UserInterface::Icon::Error)
            last = event.text;
    return last;
}

// googletest builds a new fixture for each test, so each starts from a fresh BackupRoot. The
// helpers make their own COPSEGURIDAD too, so a restore works from what is on disk and in the
// settings, not from what the copying engine remembers.
class BackupTest : public ::testing::Test {
protected:
    // Makes a full backup of the given rows and answers whether it was made.
    bool copy(const std::vector<BackupRow>& rows) {
        COPSEGURIDAD engine;
        return engine.COPIADATOS(rows);
    }
    bool copyCompanyOne() {
        COPSEGURIDAD engine;
        return engine.COPIADATOS(onlyTicked(engine.copyRows(), "[1] Uno"));
    }
    // Restores every row of the set in the destination.
    bool restoreAll() {
        COPSEGURIDAD engine;
        // LEECONTROL has to come first, because the items and the size passed on below are the
        // ones it read. A false answer from this helper can therefore mean that no set was found
        // or that the restore itself failed.
        if (!engine.LEECONTROL(2, true)) return false;
        return engine.RECUPERADATOS(COPSEGURIDAD::restoreRows(engine.controlItems()),
                                    engine.controlSize());
    }

    test::BackupRoot root;
};

TEST_F(BackupTest, RowsOfferCompaniesThenSharedFoldersWithTheirTicks) {
    COPSEGURIDAD engine;
    std::vector<BackupRow> rows = engine.copyRows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].label, "[1] Uno");
    EXPECT_EQ(rows[0].patterns, "VYR001\\*.dbf VYR001\\*.fpt VYR001\\*.dat");
    EXPECT_TRUE(rows[0].ticked);
    EXPECT_EQ(rows[1].label, "[2] Antigua");
    EXPECT_FALSE(rows[1].ticked) << "a historical company starts unticked";
    EXPECT_EQ(rows[2].label, "* DATOS BASE");
    EXPECT_EQ(rows[3].label, "* PARAMETROS");

    // The last two rows depend on the disk: they were missing above and appear once their folders
    // exist, even when the folder is empty like "Justificantes". The same engine is asked again,
    // so copyRows has to look at the folders on each call.
    test::writeFile(root.folder("fotos") / "art" / "a.jpg", "x");
    fs::create_directories(root.folder("Justificantes"));
    rows = engine.copyRows();
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[4].label, "* IMAGENES");
    EXPECT_FALSE(rows[4].ticked);
    EXPECT_EQ(rows[5].label, "* JUSTIFICANTES");
    EXPECT_EQ(rows[5].patterns, "justificantes\\*.*");
}

TEST_F(BackupTest, CopyToAFolderWritesTheControlTableAndOnePieceEqualToTheArchive) {
    ASSERT_TRUE(copyCompanyOne());
    const fs::path dest = root.destination();
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dest))
        names.push_back(entry.path().filename().string());
    // directory_iterator promises no order, so the names are sorted before the comparison.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"_vyr.001", "control3.dbf"}));
    // The finished archive stays in the work folder after a copy, which lets the tests compare the
    // written pieces with it.
    const std::string archive = test::readFile(work("_vyr.zip"));
    EXPECT_EQ(test::readFile(dest / "_vyr.001"), archive);

    // The control table: the archive's size, then the ticked item.
    EXPECT_EQ(test::dbfreadFields(dest / "control3.dbf", "FICHEROS,NOMBRE"),
              (std::vector<std::string>{std::to_string(archive.size()) + "|",
                                        "VYR001\\*.dbf VYR001\\*.fpt VYR001\\*.dat|[1] Uno"}));
    // An independent reader finds a sound archive holding the company's
    // tables and its marker under their folder, and no index file.
    std::string output;
    ASSERT_EQ(test::runPython("import sys, zipfile\n"
                              "z = zipfile.ZipFile(sys.argv[1])\n"
                              "print(z.testzip())\n"
                              "names = z.namelist()\n"
                              "print(all(n.startswith('VYR001/') for n in names))\n"
                              "print(any(n.lower().endswith('.cdx') for n in names))\n"
                              "print('VYR001/__VERSION.dat' in names)\n",
                              {(dest / "_vyr.001").string()}, output),
              0)
        << output;
    // testzip gives None when each entry's checksum matches. The other lines say in turn that all
    // names start with "VYR001/", that no .cdx is inside, and that the version marker is.
    EXPECT_EQ(output, "None\nTrue\nFalse\nTrue\n");
    // The closing message, whole: done, then how to check the set.
    EXPECT_EQ(root.ui.texts(What::Message).back(),
              runtime::w1252("Realizada la Copia de Seguridad\r\n\r\n"
                             "La comprobación de que es correcta se puede realizar mediante :\r\n"
                             "A través de la opción Test de copia de seguridad"));
}

TEST_F(BackupTest, NothingTickedCopiesNothing) {
    COPSEGURIDAD engine;
    EXPECT_FALSE(engine.COPIADATOS(onlyTicked(engine.copyRows(), "")));
    EXPECT_EQ(lastError(root.ui), "No hay nada para copiar");
    // The destination folder exists from the fixture on, so this shows that the refusal comes
    // before anything is written there.
    EXPECT_TRUE(fs::is_empty(root.destination()));
}

TEST_F(BackupTest, PatternsMatchingNoFileMakeNoArchive) {
    // The row is ticked, so it passes the check for an empty choice; the copy fails later, when
    // the pattern finds no file, and with a different message.
    EXPECT_FALSE(copy({{"vacia\\*.dbf", "* VACIA", true}}));
    EXPECT_EQ(lastError(root.ui), "No se ha podido generar el fichero de copia de seguridad");
    EXPECT_TRUE(fs::is_empty(root.destination()));
}

TEST_F(BackupTest, AFailedCopyLeavesThePreviousSetAsItWas) {
    ASSERT_TRUE(copyCompanyOne());
    const auto before = contents(root.destination());
    // The piece cannot take its place: a folder holds its name.
    fs::remove(root.destination() / "_vyr.001");
    // The "x" inside keeps the folder from being removed as an empty one, and a file cannot be
    // renamed over a folder, so putting the new piece in place has to fail.
    fs::create_directories(root.destination() / "_vyr.001" / "x");
    EXPECT_FALSE(copyCompanyOne());
    EXPECT_EQ(lastError(root.ui), "Error al escribir en " + root.destinationSetting() +
                                      " el fichero con los datos comprimidos");
    EXPECT_EQ(test::readFile(root.destination() / "control3.dbf"), before.at("control3.dbf"));
    // A half-written or renamed file would give itself away by its extension: only the blocking
    // folder may end in .001, and everything else has to end in .dbf.
    for (const auto& entry : fs::directory_iterator(root.destination()))
        EXPECT_EQ(entry.path().extension(), entry.path().filename() == "_vyr.001" ? ".001" : ".dbf")
            << "nothing left beside: " << entry.path();
}

TEST_F(BackupTest, RestoreRoundTripGivesBackEveryByteAndMarksTheFolders) {
    const fs::path company = root.company(1);
    ASSERT_TRUE(copy(onlyTicked(COPSEGURIDAD().copyRows(), "[1] Uno")));
    // Taken before the damage below, so it holds the bytes the restore has to bring back.
    const auto saved = contents(company);
    // Work after the copy: a table changed, one removed.
    test::patchFile(company / "Diario.dbf", 40, "XXXX");
    fs::remove(company / "Subcta.dbf");
    // Drops the events of the copy, so the checks on questions below see only what the restore
    // asked.
    root.ui.clear();

    ASSERT_TRUE(restoreAll());
    // The stored destination asks no folder, and the rows ticked and
    // accepted are restored without a further question.
    EXPECT_TRUE(root.ui.texts(What::Ask).empty()) << root.ui.texts(What::Ask).front();
    EXPECT_TRUE(root.ui.texts(What::AskFolder).empty());
    auto restored = contents(company);
    // The fixture marked the folder "3A"; the restore cuts that to "3". This is the one file meant
    // to differ from the saved bytes, so the loop below passes over it.
    EXPECT_EQ(restored.at("__VERSION.dat"), "3") << "the indexes are rebuilt at the next opening";
    for (auto& [name, bytes] : restored) {
        if (name == "__VERSION.dat") continue;
        EXPECT_EQ(bytes, saved.at(name)) << name;
    }
    // The loop only visits files that are there now. Equal counts add that none is missing, so the
    // removed Subcta.dbf has come back.
    EXPECT_EQ(restored.size(), saved.size());
    EXPECT_EQ(root.ui.texts(What::Message).back(),
              runtime::w1252("Recuperación correcta de la copia de seguridad"));
    EXPECT_FALSE(fs::exists(root.folder("tmp") / "_vyr_extrae"));
}

TEST_F(BackupTest, RestoredSharedFolderKeepsItsSpellingAndCutsItsMarker) {
    ASSERT_TRUE(copy(onlyTicked(COPSEGURIDAD().copyRows(), "* PARAMETROS")));
    ASSERT_TRUE(restoreAll());
    EXPECT_FALSE(fs::exists(root.folder("comun"))) << "no second folder beside \"Comun\"";
    // A shared folder gets the same treatment as a company's: its marker goes from the fixture's
    // "3A" to "3".
    EXPECT_EQ(test::readFile(root.folder("Comun") / "__VERSION.dat"), "3");
}

TEST_F(BackupTest, ADamagedPieceIsRefusedByTheTestAndTheRestoreTouchesNothing) {
    ASSERT_TRUE(copyCompanyOne());
    const fs::path piece = root.destination() / "_vyr.001";
    // Damage the stored bytes of the first entry, past its local header.
    test::patchFile(piece, 200, std::string(64, '\x55'));
    std::string output;
    // The script exits with 0 only if testzip finds nothing wrong; a Python exception also ends
    // with a nonzero code and counts as damage seen.
    EXPECT_NE(
        test::runPython("import sys, zipfile\n"
                        "sys.exit(0 if zipfile.ZipFile(sys.argv[1]).testzip() is None else 1)\n",
                        {piece.string()}, output),
        0)
        << "the independent reader sees the damage too";

    // TEST asks for the folder even though a destination is stored, so an answer has to be
    // waiting.
    root.ui.answerFolder(root.destinationSetting());
    // The parentheses around engine.TEST in the call below keep googletest's function-like macro
    // TEST from being expanded there.
    COPSEGURIDAD engine;
    (engine.TEST)();
    EXPECT_TRUE(lastError(root.ui).starts_with("Error al comprobar la copia de seguridad\r\n\r\n"));
    EXPECT_NE(lastError(root.ui).find("Error leyendo datos zipeados"), std::string::npos);

    const auto before = contents(root.company(1));
    // With a table missing, a restore that wrote even part of the set would show: the file would
    // reappear or the marker would change.
    fs::remove(root.company(1) / "Subcta.dbf");
    const auto damaged = contents(root.company(1));
    EXPECT_FALSE(restoreAll());
    EXPECT_TRUE(lastError(root.ui).starts_with("Error al recuperar la copia de seguridad\r\n"));
    EXPECT_EQ(contents(root.company(1)), damaged) << "markers and tables untouched";
    // Together with the equality above, this means the marker still reads "3A" after the refusal,
    // so no index rebuild is called for.
    EXPECT_EQ(before.at("__VERSION.dat"), "3A");
}

TEST_F(BackupTest, TestOfASoundSetPassesAndClearsTheTemporaryFolder) {
    ASSERT_TRUE(copyCompanyOne());
    root.ui.answerFolder(root.destinationSetting());
    COPSEGURIDAD engine;
    (engine.TEST)();
    EXPECT_EQ(root.ui.texts(What::Message).back(), "Copia de seguridad correcta");
    EXPECT_TRUE(fs::is_empty(work(""))) << "the job's files are gone";
}

TEST_F(BackupTest, FindingTheSetAsksForAFolderUntilOneHoldsIt) {
    ASSERT_TRUE(copyCompanyOne());
    const fs::path moved = root.dir.path() / "otra";
    // Moves the whole set away and leaves an empty folder in its place, so the stored destination
    // exists but holds no control table.
    fs::rename(root.destination(), moved);
    fs::create_directories(root.destination());
    // Stored destination empty: the folder is asked, a wrong one refused.
    root.ui.answerFolder(root.root().string() + "\\").answerFolder(moved.string() + "\\");
    COPSEGURIDAD engine;
    // The two queued answers are used in order: the data root holds no set and brings up the
    // error, then the moved folder is accepted.
    ASSERT_TRUE(engine.LEECONTROL(2, true));
    EXPECT_EQ(lastError(root.ui),
              runtime::w1252(
                  "La carpeta elegida no tiene una copia de seguridad, reinténtelo de nuevo."));
    EXPECT_EQ(engine.DESTINOCS(), moved.string() + "\\");
    EXPECT_EQ(settings::programSettings().DESTINOCS, moved.string() + "\\")
        << "a restore from the stored destination keeps the folder it found";
    EXPECT_EQ(engine.NIVELCONTROL(), "3");

    // Without the stored destination the folder is always asked and the
    // setting stays.
    root.setDestination(root.destinationSetting());
    root.ui.answerFolder(moved.string() + "\\");
    ASSERT_TRUE(engine.LEECONTROL(2, false));
    EXPECT_EQ(settings::programSettings().DESTINOCS, root.destinationSetting());

    // The engine still holds the items of the set it read just before. A cancelled picker has to
    // end the search with false and also empty that list, so that no later step works on the old
    // set.
    root.ui.answerFolder(std::nullopt);
    EXPECT_FALSE(engine.LEECONTROL(3, false));
    EXPECT_TRUE(engine.ACONTROL().empty());
}

TEST_F(BackupTest, AMissingPieceIsAskedForUntilTheUserGivesUp) {
    ASSERT_TRUE(copyCompanyOne());
    fs::remove(root.destination() / "_vyr.001");
    // Yes tries the disk again, which fails the same way because the piece is still gone; No then
    // ends the asking.
    root.ui.answerYes().answerNo();
    COPSEGURIDAD engine;
    ASSERT_TRUE(engine.LEECONTROL(2, true));
    EXPECT_EQ(engine.LEEDISCOS(engine.controlSize()), 0);
    const std::string prompt = "Pon el disco 1 en la disquetera " + root.destinationSetting();
    // Even the first question carries the error line: the folder is tried without asking, and the
    // user is only brought in once the piece is not found.
    EXPECT_EQ(
        root.ui.texts(What::Ask),
        (std::vector<std::string>{"ERROR : El disco introducido no es el correcto\r\n" + prompt,
                                  "ERROR : El disco introducido no es el correcto\r\n" + prompt}));
}

TEST_F(BackupTest, AHeaderWithoutASizeJoinsNothing) {
    COPSEGURIDAD engine;
    EXPECT_EQ(engine.LEEDISCOS(0), 0);
    // A size of 0 means there is nothing to collect, so LEEDISCOS returns before it looks for a
    // piece or asks for a disk.
    EXPECT_TRUE(root.ui.events().empty());
}

TEST_F(BackupTest, RowsOfAnOlderReleaseStartUntickedWithTheirWarning) {
    const std::vector<BackupRow> rows =
        COPSEGURIDAD::restoreRows({{"VYR001\\*.dbf", "[1] Uno"}, {"*.dbf", "* PARAMETROS"}});
    // The first pattern names its folder and the row starts ticked. The second, "*.dbf", names
    // none, and that row starts unticked. One warning covers the whole list.
    EXPECT_TRUE(rows[0].ticked);
    EXPECT_FALSE(rows[1].ticked);
    ASSERT_EQ(root.ui.texts(What::Message).size(), 1u);
    EXPECT_TRUE(root.ui.texts(What::Message)[0].starts_with(
        runtime::w1252("Esta copia de seguridad, contiene datos de una versión antigua")));
}

TEST_F(BackupTest, RestoredCompaniesMissingFromTheListAreAdded) {
    // Three cases in one call: 12 is ticked and unknown, so it is added; 13 is unknown but
    // unticked, so it is left out; 1 is already listed and must not appear twice.
    EXPECT_TRUE(COPSEGURIDAD::COMPRUEBAEMPRESAS({{"VYR012\\*.dbf", "[12] Nueva empresa", true},
                                                 {"VYR013\\*.dbf", "[13] Sin marcar", false},
                                                 {"VYR001\\*.dbf", "[1] Uno", true}}));
    EXPECT_EQ(root.listedNumbers(), "1,2,12");
    // Running it again with the company now listed succeeds and adds no second record.
    EXPECT_TRUE(COPSEGURIDAD::COMPRUEBAEMPRESAS({{"VYR012\\*.dbf", "[12] Nueva empresa", true}}));
    EXPECT_EQ(root.listedNumbers(), "1,2,12");
    // The stored name is the label without its number: "[12] Nueva empresa" gives "Nueva empresa".
    EXPECT_EQ(test::dbfreadFields(root.folder("Comun") / "Empresas.dbf", "NOMBRE").back(),
              "Nueva empresa");
}

// With no destination stored the backups go to the data root's "Copias",
// made when first used; the picker starts there and the setting stays
// empty until the user chooses. A stored destination is used as it stands.
TEST_F(BackupTest, WithoutAStoredDestinationTheCopyGoesToTheDataRootsCopias) {
    const fs::path copias = root.root() / "Copias";
    struct Case {
        const char* what;
        std::string stored;
        fs::path written;
    };
    const Case cases[] = {
        {"nothing stored", "", copias},
        {"blanks stored", "   ", copias},
        {"a folder stored", root.destinationSetting(), root.destination()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture's "copias" would answer for "Copias" too: names are
        // found whatever their case.
        fs::remove_all(copias);
        fs::remove_all(root.destination());
        // Only the stored folder is made here. When the default is used it does not exist yet, so
        // the copy has to create it.
        if (c.written != copias) fs::create_directories(c.written);
        root.setDestination(c.stored);
        ASSERT_TRUE(copyCompanyOne()) << lastError(root.ui);
        EXPECT_TRUE(fs::exists(c.written / "_vyr.001"));
        EXPECT_TRUE(fs::exists(c.written / "control3.dbf"));
        EXPECT_EQ(fs::exists(copias), c.written == copias) << "made only when it is the one used";
        // Falling back to the default must not write it into the settings; even the stored blanks
        // have to stay as they were.
        EXPECT_EQ(settings::programSettings().DESTINOCS, c.stored);
    }
    root.setDestination("");
    root.ui.answerFolder(std::nullopt);
    CAMBIADESTINOCS();
    EXPECT_EQ(fs::path(root.ui.lastFolderStart()), copias);
    EXPECT_EQ(settings::programSettings().DESTINOCS, "") << "a cancelled choice stores nothing";
}

TEST_F(BackupTest, DestinationIsChosenAndStoredWithItsSeparator) {
    root.ui.answerFolder(root.dir.path().string() + "/nuevo");
    CAMBIADESTINOCS();
    // The answer comes without a final separator and "\" is added to it, while the "/" inside the
    // path is left alone.
    EXPECT_EQ(settings::programSettings().DESTINOCS, root.dir.path().string() + "/nuevo\\");
    // The picker gets the folder without the trailing "\" that the setting holds.
    EXPECT_EQ(root.ui.lastFolderStart(), root.destination().string());
    // A cancelled picker leaves the folder chosen a moment ago in the settings.
    root.ui.answerFolder(std::nullopt);
    CAMBIADESTINOCS();
    EXPECT_EQ(settings::programSettings().DESTINOCS, root.dir.path().string() + "/nuevo\\");
}

TEST_F(BackupTest, JobOnAMissingArchiveSaysSoAndRunsNothing) {
    EJECUTAZIPTMP('T', "");
    EXPECT_EQ(lastError(root.ui), "No existe el fichero comprimido " + workArchive());
    // The missing archive is noticed before the job starts, so not even its error file appears.
    EXPECT_FALSE(fs::exists(work("ZipError.txt")));
}

TEST_F(BackupTest, ControlPatternsKeepEmptyPiecesBetweenTwoBlanks) {
    const fs::path file = work("control.dbf");
    dbf::DBSERVER::DBCREATE(file, std::vector<dbf::DbfField>{{"FICHEROS", 'C', 80}});
    {
        dbf::DBSERVER table(file, false);
        // The first record is left blank, in the place where a real control table keeps the size.
        // It adds no piece to the result.
        ASSERT_TRUE(table.APPEND());
        ASSERT_TRUE(table.APPEND());
        // Split at each single blank, the text gives "a\*.dbf", then an empty piece for the gap
        // between the two blanks, then "b\*.fpt". The padding up to the field's 80 characters must
        // add no further pieces.
        table.FIELDPUT("FICHEROS", runtime::Value("a\\*.dbf  b\\*.fpt"));
        ASSERT_TRUE(table.APPEND());
        table.FIELDPUT("FICHEROS", runtime::Value("c\\*.*"));
        // Closed before LEEFICHEROCONTROL opens the same file by its path.
        table.CLOSE();
    }
    EXPECT_EQ(LEEFICHEROCONTROL(file.string()),
              (std::vector<std::string>{"a\\*.dbf", "", "b\\*.fpt", "c\\*.*"}));
}

TEST_F(BackupTest, ADisketteThatDoesNotAnswerIsAskedForUntilTheUserGivesUp) {
    root.setDestination("A:\\");
    // The first question is the plain request for disk 1. Yes leads to a try that finds the drive
    // not ready, so the question returns with the error line, and No ends the copy.
    root.ui.answerYes().answerNo();
    COPSEGURIDAD engine;
    EXPECT_FALSE(engine.COPIADATOS(onlyTicked(engine.copyRows(), "[1] Uno")));
    const std::string prompt = runtime::w1252(
        "Pon el disco 1 en la disquetera A:\\\r\nSe borrará toda la información que contenga.");
    EXPECT_EQ(root.ui.texts(What::Ask),
              (std::vector<std::string>{
                  prompt, runtime::w1252("ERROR : No está preparada la disquetera\r\n") + prompt}));
    EXPECT_EQ(lastError(root.ui), "") << "giving up shows nothing more";
}

// A diskette set, the destination folder standing in for the drive: each
// disk takes what its room allows and the set goes on until every byte of
// the archive is on a disk, a first disk that the control table filled
// holding an empty piece. A later disk that takes nothing stops the copy,
// told, and no success is claimed.
TEST_F(BackupTest, ADisketteSetHoldsTheWholeArchiveWhateverRoomTheDisksHave) {
    struct Case {
        const char* what;
        long long firstRoom;  // on disk 1, once the control table is there
        long long laterRoom;  // on every later disk
        bool made;
    };
    // The first three cases have to succeed with different splits. In the last, disk 1 gets an
    // empty piece, which is allowed, but disk 2 has no room either and the copy has to stop.
    const std::vector<Case> cases{
        {"the control table fills disk 1", 0, 1 << 20, true},
        {"disk 1 takes part of it", 100, 1 << 20, true},
        {"several disks", 100, 4096, true},
        {"a later disk with no room", 0, 0, false},
    };
    // The loop variable has the same name as the namespace test. Calls such as test::readFile
    // still work, because a name before "::" is looked up among namespaces and types and skips
    // variables.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Each case starts with empty disks and no recorded events, so a piece or message of the
        // case before cannot satisfy its checks.
        fs::remove_all(root.destination());
        fs::create_directories(root.destination());
        root.ui.clear();
        std::vector<int> asked;
        COPSEGURIDAD engine;
        // Three callbacks stand in for the drive. The first says it is ready, the second gives a
        // disk's room when that disk is asked for, and the third gives what is left on disk 1
        // after the control table. Disk 1 therefore reports 1 MiB at first, enough for the table,
        // and firstRoom afterwards.
        engine.setDisketteDrive({[](const std::string&) { return true; },
                                 [&](int disk, const std::string&) -> std::optional<long long> {
                                     asked.push_back(disk);
                                     // An empty optional counts as the user giving up, so a copy
                                     // that makes no progress fails the test instead of looping
                                     // for good.
                                     if (disk > 20) return std::nullopt;  // no endless asking
                                     return disk == 1 ? (1 << 20) : test.laterRoom;
                                 },
                                 [&](const std::string&) { return test.firstRoom; }});
        EXPECT_EQ(engine.COPIADATOS(onlyTicked(engine.copyRows(), "[1] Uno")), test.made);
        const auto written = contents(root.destination());
        if (!test.made) {
            EXPECT_EQ(lastError(root.ui), "Error al escribir en " + root.destinationSetting() +
                                              " el fichero con los datos comprimidos");
            // Disk 2 is asked for once and never again: a later disk that takes nothing ends the
            // copy at that point.
            EXPECT_EQ(asked, (std::vector<int>{1, 2}));
            for (const std::string& said : root.ui.texts(What::Message))
                EXPECT_EQ(said.find("Realizada"), std::string::npos) << said;
            EXPECT_FALSE(written.count("_vyr.002"));
            continue;
        }
        const std::string archive = test::readFile(work("_vyr.zip"));
        // Guards the cases themselves. With 100 bytes on disk 1 and 4096 on later ones, an archive
        // over 4196 bytes needs at least three disks, so "several disks" does not quietly become a
        // set of two.
        ASSERT_GT(archive.size(), std::size_t(test.firstRoom + 4096))
            << "the archive needs a second disk at least";
        std::string joined;
        std::vector<int> disks;
        for (int disk = 1; joined.size() < archive.size(); ++disk) {
            const std::string name = "_vyr.00" + std::to_string(disk);
            ASSERT_TRUE(written.count(name)) << name;
            const std::size_t room = std::size_t(disk == 1 ? test.firstRoom : test.laterRoom);
            // Each piece fills its room except the last, which takes the rest. An archive of 10000
            // bytes with rooms of 100 and 4096 gives pieces of 100, 4096, 4096 and 1708 bytes.
            // With no room on disk 1 its piece exists and is empty.
            EXPECT_EQ(written.at(name).size(), std::min(room, archive.size() - joined.size()))
                << name;
            joined += written.at(name);
            disks.push_back(disk);
        }
        // Compared inside EXPECT_TRUE, so a failure does not print the binary bytes of both
        // strings.
        EXPECT_TRUE(joined == archive) << "the pieces joined are the archive";
        // Each disk is asked for once, in order, and none after the archive is complete.
        EXPECT_EQ(asked, disks);
        EXPECT_EQ(written.size(), disks.size() + 1) << "the pieces and control3.dbf";
        EXPECT_TRUE(written.count("control3.dbf"));
    }
}

TEST_F(BackupTest, ASetOfSeveralPiecesIsJoinedInOrderAndRestored) {
    ASSERT_TRUE(copyCompanyOne());
    const fs::path dest = root.destination();
    const std::string whole = test::readFile(dest / "_vyr.001");
    // The set as three disks would hold it.
    const std::size_t third = whole.size() / 3;
    // The control table is left alone and still records the size of the whole archive. That is how
    // the restore knows that the shortened first piece is not all of it.
    test::writeFile(dest / "_vyr.001", whole.substr(0, third));
    test::writeFile(dest / "_vyr.002", whole.substr(third, third));
    test::writeFile(dest / "_vyr.003", whole.substr(2 * third));
    const auto saved = contents(root.company(1));
    test::patchFile(root.company(1) / "Diario.dbf", 40, "XXXX");
    // One Yes for disk 2 and one for disk 3.
    root.ui.answerYes().answerYes();
    ASSERT_TRUE(restoreAll());
    const std::string disk = "Pon el disco %1 en la disquetera " + root.destinationSetting();
    EXPECT_EQ(root.ui.texts(What::Ask),
              (std::vector<std::string>{core::_1(disk, "2"), core::_1(disk, "3")}))
        << "the first piece is read without a question: the folder answers";
    EXPECT_EQ(test::readFile(work("_vyr.zip")), whole);
    EXPECT_EQ(test::readFile(root.company(1) / "Diario.dbf"), saved.at("Diario.dbf"));
}

// A table that cannot be read makes no backup: the set would lack it. Root
// reads every file, so the copy runs in a child process as another user.
TEST_F(BackupTest, AFileThatCannotBeReadStopsTheCopy) {
    const fs::path secret = root.company(1) / "Secreto.dbf";
    test::writeFile(secret, "datos");
    fs::permissions(secret, fs::perms::none);
    (void)workFolder();
    // The child may run as another user and has to read and write across the data root, so
    // everything in it is opened up except the one table. workFolder() is called before this walk,
    // so a folder it makes is included.
    for (const auto& entry : fs::recursive_directory_iterator(root.root()))
        if (entry.path() != secret) fs::permissions(entry.path(), fs::perms::all);
    // The recursive walk visits what is inside the root but not the root folder itself.
    fs::permissions(root.root(), fs::perms::all);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child works on its own copy of the fixture, so its messages never reach the parent and
    // the verdict travels in the exit code. It leaves through _exit, which runs no destructors:
    // the fixture is taken down only by the parent.
    if (child == 0) {
        // The group is changed before the user, because a process that has given up root may no
        // longer change its group. A run that is not root needs no change, as the permissions
        // already bind it. Code 3 means the switch failed.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        COPSEGURIDAD engine;
        const bool made = engine.COPIADATOS(onlyTicked(engine.copyRows(), "[1] Uno"));
        const std::string said = lastError(root.ui);
        root.ui.clear();
        ::_exit(made ? 1
                : said.starts_with("No se ha podido generar el fichero de copia de seguridad") &&
                        said.find("Secreto.dbf") != std::string::npos
                    ? 0
                    : 2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit code to read, so that is ruled out first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the copy was made without the table; 2: wrong message";
    EXPECT_TRUE(fs::is_empty(root.destination())) << "no set was written";
}

// Another copy of the program on the same data root keeps its own work
// files: a test here deletes none of them, and a copy here reads none.
TEST_F(BackupTest, JobsWorkInAFolderOfTheirOwn) {
    const fs::path others = root.folder("tmp") / "otra";
    for (const char* name : {"_vyr.zip", "control.dbf", "ZipError.txt"}) {
        // The same three names are planted in the temporary folder itself and in a folder next to
        // the job's own, with text that is not a valid archive or table.
        test::writeFile(root.folder("tmp") / name, std::string("ajeno ") + name);
        test::writeFile(others / name, std::string("ajeno ") + name);
    }
    ASSERT_TRUE(copyCompanyOne());
    // The jobs must not work directly in the shared temporary folder, where the planted files
    // would be in their way.
    EXPECT_NE(fs::path(workFolder()).parent_path(), fs::path(core::CARPETATMP).parent_path());
    // The test is run as well as the copy because it clears its work files when it ends, and that
    // clearing must not reach the planted ones.
    root.ui.answerFolder(root.destinationSetting());
    COPSEGURIDAD engine;
    (engine.TEST)();
    // Success shows that the job read its own archive: the planted _vyr.zip holds plain text and
    // could not pass.
    EXPECT_EQ(root.ui.texts(What::Message).back(), "Copia de seguridad correcta");
    for (const char* name : {"_vyr.zip", "control.dbf", "ZipError.txt"}) {
        EXPECT_EQ(test::readFile(root.folder("tmp") / name), std::string("ajeno ") + name);
        EXPECT_EQ(test::readFile(others / name), std::string("ajeno ") + name);
    }
}

}  // namespace
}  // namespace vyr::maintenance
