/*
 * Runs the copy and restore code against a company folder on disk and checks what is left there:
 * archives, tables, vouchers, version marks, settings and the messages shown. Each test starts
 * from the fixture, which opens company 1 under a test root whose scripted user interface holds
 * answers queued beforehand and keeps the texts said. Program settings such as the number of
 * copies kept are global to the process, so a test that changes one puts it back itself. File ages
 * are set by hand, because the rotation goes by age. Archives are read back by Python, apart from
 * the code that wrote them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>

#include "backup_root.h"
#include "core/clred.h"
#include "core/globals.h"
#include "data/fetidat.h"
#include "dbf/driver_settings.h"
#include "maintenance/copseguridad.h"
#include "maintenance/internal_copies.h"
#include "maintenance/zip_job.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "support/dbfread.h"
#include "support/files.h"
#include "support/run_program.h"

namespace vyr::maintenance {
namespace {

namespace fs = std::filesystem;
using What = test::ScriptedUserInterface::What;

// Gives the names in a folder sorted, since a directory iterator promises no order and the tests
// compare whole lists. A folder that does not exist gives an empty list instead of an exception,
// so a test may ask before any copy has created it.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    if (fs::exists(folder))
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Takes a snapshot of the table files as name and whole contents, so that two snapshots are equal
// only when the same tables exist with the same bytes. Files of other extensions are left out,
// which keeps archives and the version file from disturbing the comparison. Unlike namesIn, it
// throws when the folder does not exist.
std::map<std::string, std::string> tablesOf(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string ext = entry.path().extension().string();
        if (ext == ".dbf" || ext == ".fpt")
            files[entry.path().filename().string()] = test::readFile(entry.path());
    }
    return files;
}

// The entry names of an archive, as an independent reader lists them.
std::string entriesOf(const fs::path& archive) {
    // The script checks every entry's checksum through testzip before it lists anything, so a
    // damaged archive fails here with a non-zero exit. Tables are filtered out of the list in
    // either letter case; what remains is joined by blanks and ended by the newline of print, as
    // in "001_E_x.pdf __VERSION.dat" plus a newline.
    std::string output;
    EXPECT_EQ(test::runPython("import sys, zipfile\n"
                              "z = zipfile.ZipFile(sys.argv[1])\n"
                              "assert z.testzip() is None\n"
                              "print(' '.join(sorted(n for n in z.namelist() if not "
                              "n.lower().endswith(('.dbf', '.fpt')))))\n",
                              {archive.string()}, output),
              0)
        << output;
    // The expectation above does not stop the function: after a failed script the caller still
    // gets whatever was printed, and its own comparison fails as well.
    return output;
}

// Moves the last write time back by whole days of 24 hours, counted from the moment of the call.
// The contents are not touched, so a test can make one copy older than another without waiting.
void setAge(const fs::path& file, int daysAgo) {
    fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(24 * daysAgo));
}

// Company 1 open, with its settings.
class CompanyCopies : public ::testing::Test {
protected:
    // The root member is already built when this body runs and is destroyed after the destructor's
    // body, so the settings are opened and closed while the company folder still exists.
    CompanyCopies() { open(1, "Uno"); }
    ~CompanyCopies() override { settings::closeCompanySettings(); }

    // Points both the settings and the default table folder at the company. The two go together:
    // tables opened by name, such as FETIDAT, must belong to the company whose settings are
    // loaded. A test that changes company closes the settings of the first before it calls this
    // again.
    void open(int number, const std::string& name) {
        settings::loadCompanySettings(root.company(number), number, name);
        dbf::setDefaultFolder(root.company(number));
    }
    // Leaves a voucher as a file in the shared Justificantes folder plus a label record that names
    // it. The contents repeat the name given here, so after a restore has renamed the file its
    // contents still tell which voucher it was.
    void addVoucher(const std::string& name) {
        test::writeFile(root.folder("Justificantes") / name, "PDF " + name);
        data::FETIDAT labels;
        // A fatal assertion leaves only this helper, not the test that called it; the test goes on
        // without the label record.
        ASSERT_TRUE(labels.APPEND());
        labels.CLAVE("?");
        labels.TEXTO(name);
        labels.CLOSE();
    }
    // The folder of the internal copies: the last, daily, weekly, monthly, yearly, personal and
    // previous error ones. The quick copies lie one level up, beside the tables.
    fs::path seg() const { return root.company(1) / "cseg"; }

    test::BackupRoot root;
};

TEST_F(CompanyCopies, CompanyArchiveHoldsTheFolderFlatWithItsVouchersWhenAsked) {
    addVoucher("001_E_x.pdf");
    // The counter file of the vouchers shares their 001_E_ beginning, so it must travel with them
    // although it is no voucher and has no label record.
    test::writeFile(root.folder("Justificantes") / "001_E_Control.num", "7");
    COPSEGURIDAD engine;
    EXPECT_EQ(engine.CREAZIPEMPRESATMP(true), "");
    // The control table of the zip job holds an empty first record and then the list of patterns.
    // The last pattern, three characters, an underscore, one character and another underscore, is
    // the one that takes in vouchers such as 001_E_x.pdf.
    EXPECT_EQ(test::dbfreadFields(work("control.dbf"), "FICHEROS"),
              (std::vector<std::string>{"",
                                        "VYR001\\*.dbf VYR001\\*.fpt VYR001\\*.dat "
                                        "VYR001\\???_?_*.*"}));
    EXPECT_EQ(entriesOf(work("_vyr.zip")), "001_E_Control.num 001_E_x.pdf __VERSION.dat\n");
    // The archive is flat, so the vouchers are first brought into the company folder and packed
    // from there. A voucher left behind would be taken into the next archive, even one made
    // without vouchers.
    const std::vector<std::string> left = namesIn(root.company(1));
    EXPECT_FALSE(std::any_of(left.begin(), left.end(), [](const std::string& n) {
        return n.starts_with("001_");
    })) << "the vouchers brought for the archive are gone again";

    // The same engine runs again over the archive it has just made. The vouchers have to be
    // missing from the result, which shows that the archive is made anew and not added to.
    EXPECT_EQ(engine.CREAZIPEMPRESATMP(false), "");
    EXPECT_EQ(entriesOf(work("_vyr.zip")), "__VERSION.dat\n");
}

TEST_F(CompanyCopies, QuickCopyRestoreGivesBackTheTablesAndMarksTheFolder) {
    // The snapshot is taken before the copy, and the damage below is of two sorts, a table altered
    // and a table removed, so the restore must both overwrite and recreate.
    const auto saved = tablesOf(root.company(1));
    COPSEGURIDAD().RESGUARDORAPIDO();
    EXPECT_TRUE(fs::exists(root.company(1) / "_vyr3_1.zip"));
    test::patchFile(root.company(1) / "Diario.dbf", 40, "XXXX");
    fs::remove(root.company(1) / "Subcta.dbf");
    // Answers are queued before the call, because the restore puts its question while it runs.
    root.ui.answerYes();
    EXPECT_TRUE(COPSEGURIDAD().RECRESGUARDORAPIDO());
    EXPECT_EQ(tablesOf(root.company(1)), saved);
    // A finished restore leaves "3" in the version file, whereas a restore that was refused or
    // declined leaves "3A", as the tests of those cases check.
    EXPECT_EQ(test::readFile(root.company(1) / "__VERSION.dat"), "3");
    EXPECT_EQ(root.ui.texts(What::Message).back(),
              runtime::w1252("Realizada la recuperación de datos."));
}

TEST_F(CompanyCopies, ADamagedCopyIsRefusedAndTheCompanyStaysAsItWas) {
    COPSEGURIDAD().RESGUARDORAPIDO();
    // Overwrites 64 bytes from position 100, inside the archive, so the file is still there under
    // its name and only its contents are bad.
    test::patchFile(root.company(1) / "_vyr3_1.zip", 100, std::string(64, '\x55'));
    test::patchFile(root.company(1) / "Diario.dbf", 40, "XXXX");
    // Taken after Diario.dbf was altered. The archive holds the table without the XXXX, so a
    // restore that got as far as replacing it before failing would show as a difference.
    const auto before = tablesOf(root.company(1));
    root.ui.answerYes();
    EXPECT_FALSE(COPSEGURIDAD().RECRESGUARDORAPIDO());
    EXPECT_TRUE(root.ui.texts(What::Message)
                    .back()
                    .starts_with("Error al recuperar la copia de seguridad\r\n"));
    EXPECT_EQ(tablesOf(root.company(1)), before);
    EXPECT_EQ(test::readFile(root.company(1) / "__VERSION.dat"), "3A");
}

TEST_F(CompanyCopies, QuickCopiesRotateAndTheOldNameJoinsThem) {
    // With three copies kept and three already there, of 9, 5 and 3 days, a fourth cannot be added
    // without one going. The 9-day one is _vyr.zip, which has no number in its name.
    settings::programSettings().RESRAPIDOS = 3;
    const fs::path folder = root.company(1);
    test::writeFile(folder / "_vyr.zip", "viejo");
    setAge(folder / "_vyr.zip", 9);
    test::writeFile(folder / "_vyr3_2.zip", "dos");
    setAge(folder / "_vyr3_2.zip", 5);
    test::writeFile(folder / "_vyr3_3.zip", "tres");
    setAge(folder / "_vyr3_3.zip", 3);
    COPSEGURIDAD().RESGUARDORAPIDO();
    // The old copy became _vyr2_1.zip, the oldest went, and the new one took
    // the first free number.
    std::vector<std::string> copies;
    for (const std::string& name : namesIn(folder))
        if (name.starts_with("_vyr")) copies.push_back(name);
    // The whole list is compared, so a _vyr.zip or a _vyr2_1.zip left behind would appear as a
    // name too many.
    EXPECT_EQ(copies, (std::vector<std::string>{"_vyr3_1.zip", "_vyr3_2.zip", "_vyr3_3.zip"}));
    // The setting outlives the fixture, so it is put back for the tests that follow.
    settings::programSettings().RESRAPIDOS = 10;
}

TEST_F(CompanyCopies, NoQuickCopyToRestoreSaysSo) {
    // No answer is queued: with no quick copy in the folder the restore ends with its message
    // before any question.
    EXPECT_FALSE(COPSEGURIDAD().RECRESGUARDORAPIDO());
    EXPECT_EQ(root.ui.texts(What::Message).back(), "No se han resguadado previamente los datos");
}

TEST_F(CompanyCopies, AnExternalCopyRestoredInAnotherCompanyRenumbersItsVouchers) {
    addVoucher("001_E_x.pdf");
    test::writeFile(root.folder("Justificantes") / "001_E_Control.num", "7");
    // The path is built as text with a forward slash and without an extension, since the same text
    // goes to the file dialog. The copy is expected at that path with .zip added.
    const std::string file = root.dir.path().string() + "/fuera/copia";
    fs::create_directories(root.dir.path() / "fuera");
    root.ui.answerFile(file).answerYes();
    COPSEGURIDAD().RESGUARDOEXTERNOCOPIA();
    EXPECT_TRUE(fs::exists(file + ".zip"));
    // The setting keeps the bare file name with the extension that was added, not the name as the
    // user typed it.
    EXPECT_EQ(settings::companySettings().VALORCOMANDO("COPSEGEXTERNAFICH"), "copia.zip");

    // Company 1 has to be closed before company 2 is opened, as the settings object is shared.
    settings::closeCompanySettings();
    open(2, "Antigua");
    root.ui.answerFile(file + ".zip").answerYes();
    EXPECT_TRUE(COPSEGURIDAD().RESGUARDOEXTERNORECUPERA());
    // The voucher now carries the number of the company restored into, while its contents still
    // name the 001 file it came from. The 001 file itself must stay, because the Justificantes
    // folder is shared by both companies.
    EXPECT_EQ(test::readFile(root.folder("Justificantes") / "002_E_x.pdf"), "PDF 001_E_x.pdf");
    EXPECT_TRUE(fs::exists(root.folder("Justificantes") / "002_E_Control.num"));
    EXPECT_TRUE(fs::exists(root.folder("Justificantes") / "001_E_x.pdf"));
    data::FETIDAT labels;
    // The label restored last stands at the bottom of the table. The field comes padded with
    // blanks, hence the trim before the comparison.
    labels.GOBOTTOM();
    EXPECT_EQ(std::string(runtime::rtrim(labels.TEXTO())), "002_E_x.pdf");
    labels.CLOSE();
}

TEST_F(CompanyCopies, DailyInternalCopiesAreMadeOncePerDayAndRotate) {
    const std::string today = runtime::Date::today().dtos();
    // Seven daily copies of earlier days: the oldest gives way.
    fs::create_directories(seg());
    // Makes 3D20200101.zip to 3D20200107.zip. The date in the name, not the time of the file, sets
    // these apart, since all seven are written at the same moment.
    for (int day = 1; day <= 7; ++day)
        test::writeFile(seg() / ("3D2020010" + std::to_string(day) + ".zip"), "x");
    COPSEGURIDAD().DIARIA();
    std::vector<std::string> names = namesIn(seg());
    // Seven old copies and today's make eight, one more than are kept, so the count returns to
    // seven. The second character of the name is the letter of the kind.
    EXPECT_EQ(
        std::count_if(names.begin(), names.end(), [](const std::string& n) { return n[1] == 'D'; }),
        7);
    EXPECT_FALSE(fs::exists(seg() / "3D20200101.zip"));
    EXPECT_TRUE(fs::exists(seg() / ("3D" + today + ".zip")));
    EXPECT_TRUE(fs::exists(seg() / "3ultcop.zip"));
    // The first run of the day also makes one weekly, one monthly and one yearly copy, as none of
    // them existed yet: 1 + 1 + 1 = 3.
    EXPECT_EQ(std::count_if(
                  names.begin(), names.end(),
                  [](const std::string& n) { return n[1] == 'S' || n[1] == 'M' || n[1] == 'A'; }),
              3);
    EXPECT_EQ(entriesOf(seg() / "3ultcop.zip"), "__VERSION.dat\n");

    // Today's copies exist by now, so a second run must find nothing due. Comparing the whole list
    // also catches an old copy dropped without a new one being made.
    COPSEGURIDAD().DIARIA();
    EXPECT_EQ(namesIn(seg()), names) << "a second opening on the same day makes nothing";
}

TEST_F(CompanyCopies, NoDailyCopiesWhenTheirCountIsZero) {
    // The count is put back right after the call, before any expectation. Zero switches off the
    // daily kind alone: the last copy is still made.
    settings::programSettings().CSDIARIAS = 0;
    COPSEGURIDAD().DIARIA();
    settings::programSettings().CSDIARIAS = 7;
    for (const std::string& name : namesIn(seg())) EXPECT_NE(name[1], 'D') << name;
    EXPECT_TRUE(fs::exists(seg() / "3ultcop.zip"));
}

TEST_F(CompanyCopies, PreviousErrorCopiesTakeFreeSlotsThenTheOldest) {
    // GUARDAULTCOPIA sets aside the last copy, 3ultcop.zip, so a daily run has to make that file
    // first.
    COPSEGURIDAD().DIARIA();
    for (int n = 1; n <= 5; ++n) {
        ASSERT_TRUE(COPSEGURIDAD().GUARDAULTCOPIA());
        // Gives 3X1 an age of 9 days and 3X5 one of 5, so with all five slots taken 3X1 is the
        // oldest and the next to be replaced.
        setAge(seg() / ("3X" + std::to_string(n) + ".zip"), 10 - n);
    }
    // A newer last copy, of the company as it is after some work.
    test::patchFile(root.company(1) / "Diario.dbf", 40, "XXXX");
    // The archive is built from the altered table and put over 3ultcop.zip. Without the change the
    // new last copy could not be told from those already in the slots.
    COPSEGURIDAD engine;
    EXPECT_EQ(engine.CREAZIPEMPRESATMP(false), "");
    fs::copy_file(work("_vyr.zip"), seg() / "3ultcop.zip", fs::copy_options::overwrite_existing);
    const std::string newer = test::readFile(seg() / "3ultcop.zip");
    // The sixth call finds no free slot. It must reuse 3X1, the oldest, and leave 3X2 as it was.
    ASSERT_TRUE(COPSEGURIDAD().GUARDAULTCOPIA());
    EXPECT_EQ(test::readFile(seg() / "3X1.zip"), newer);
    EXPECT_NE(test::readFile(seg() / "3X2.zip"), newer);
}

TEST_F(CompanyCopies, InternalCopiesAreListedByTheKindTheirNameTells) {
    // Each file holds only its own name, so the kind and the description can come from nothing but
    // the file name. One name per kind is written, and notas.zip, which follows no pattern.
    for (const char* name : {"3ultcop.zip", "3D20070315.zip", "3S200711.zip", "3M200703.zip",
                             "3A2007.zip", "3X1.zip", "3Zcierre.zip", "notas.zip"})
        test::writeFile(seg() / name, name);
    // Keyed by file name, so the order in which the copies are listed plays no part in the
    // comparison.
    std::map<std::string, std::pair<std::string, std::string>> rows;
    for (const InternalCopy& copy : listInternalCopies())
        rows[copy.file] = {copy.type, copy.content};
    // The letter after the 3 gives the kind and the rest gives the description: 3S200711 is week
    // 11 of 2007, and 3Zcierre carries its own label. There is no row for notas.zip, so listing it
    // would fail the test.
    const std::map<std::string, std::pair<std::string, std::string>> expected{
        {"3ultcop.zip", {"Ultima", ""}},
        {"3D20070315.zip", {"Diaria", "Jueves, 15 de Marzo de 2007"}},
        {"3S200711.zip", {"Semanal", "Semana 11/2007"}},
        {"3M200703.zip", {"Mensual", "Marzo/2007"}},
        {"3A2007.zip", {"Anual", runtime::w1252("Año 2007")}},
        {"3X1.zip", {"Previa error", ""}},
        {"3Zcierre.zip", {"Personal", "cierre"}}};
    EXPECT_EQ(rows, expected);
}

TEST_F(CompanyCopies, PersonalCopiesKeepOnlyPlainLettersInTheirLabel) {
    // The label loses its ñ and keeps its blank: "Cierre año" becomes "Cierre ao". A label with
    // nothing left after that, like the three accented letters below, makes no copy at all.
    const std::optional<InternalCopy> made = makePersonalCopy(runtime::w1252("Cierre año"));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->file, "3ZCierre ao.zip");
    EXPECT_EQ(entriesOf(seg() / "3ZCierre ao.zip"), "__VERSION.dat\n");
    EXPECT_FALSE(makePersonalCopy(runtime::w1252("ñáé")));
    // The function returns the new file name, and an empty or false result means that nothing was
    // renamed. A name that is not in the folder gives that result and a message.
    EXPECT_EQ(relabelPersonalCopy("3ZCierre ao.zip", "fin"), "3Zfin.zip");
    EXPECT_TRUE(fs::exists(seg() / "3Zfin.zip"));
    EXPECT_FALSE(relabelPersonalCopy("3Znada.zip", "otro"));
    EXPECT_EQ(root.ui.texts(What::Message).back(),
              "Se ha producido un error al intentar cambiar el nombre, y no se ha podido hacer");
}

// The company archive cannot be made: a folder stands where the archive
// goes (in the shared work folder of older releases and in this instance's).
void obstructWorkArchive(const test::BackupRoot& root) {
    // The inner folder x matters: an empty folder could be cleared away by a plain remove of the
    // archive's path, whereas one with something in it makes that fail too.
    fs::create_directories(root.folder("tmp") / "_vyr.zip" / "x");
    fs::create_directories(work("_vyr.zip") / "x");
}

TEST_F(CompanyCopies, AQuickCopyThatCannotBeMadeKeepsEveryOldCopyAndSaysWhy) {
    settings::programSettings().RESRAPIDOS = 2;
    const fs::path folder = root.company(1);
    COPSEGURIDAD().RESGUARDORAPIDO();
    COPSEGURIDAD().RESGUARDORAPIDO();
    // Two copies fill the count of two. The first is made older, so it is the one a successful
    // third copy would push out.
    setAge(folder / "_vyr3_1.zip", 2);
    const std::string oldest = test::readFile(folder / "_vyr3_1.zip");
    // The messages of the two good copies are dropped, so the one read below can come only from
    // the failed attempt.
    root.ui.clear();
    COPSEGURIDAD engine;
    obstructWorkArchive(root);
    engine.RESGUARDORAPIDO();
    // Put back before the checks, because a fatal assertion below would leave the test at once and
    // the changed count would reach the tests after it.
    settings::programSettings().RESRAPIDOS = 10;
    EXPECT_EQ(test::readFile(folder / "_vyr3_1.zip"), oldest);
    EXPECT_TRUE(fs::exists(folder / "_vyr3_2.zip"));
    EXPECT_FALSE(fs::exists(folder / "_vyr3_3.zip"));
    ASSERT_FALSE(root.ui.texts(What::Message).empty());
    const std::string said = root.ui.texts(What::Message).back();
    EXPECT_TRUE(said.starts_with(runtime::w1252("No se ha podido hacer el resguardo rápido")))
        << said;
    EXPECT_NE(said.find("Se conservan las copias anteriores."), std::string::npos) << said;
}

// The oldest copies beyond the kept count go and the new one takes the first
// number the others leave free, so the numbers never climb; it is made in
// its place before the old ones go.
TEST_F(CompanyCopies, AQuickCopyTakesTheFirstNumberLeftFreeByTheOldestGoing) {
    // A case gives the copies in the folder, the count kept, the name the new copy must take and
    // the list of names afterwards.
    struct Case {
        const char* what;
        int kept;
        std::vector<std::pair<int, int>> copies;  // {number, days old}
        std::string made;
        std::vector<std::string> after;
    };
    // With 2 kept and copies 1, 4 and 7 aged 9, 1 and 5 days, only one old copy may stay beside
    // the new one. That is number 4, the newest; 1 and 7 go and the new copy takes 1, the lowest
    // number left free.
    const std::vector<Case> cases{
        {"full, the oldest the first",
         3,
         {{1, 3}, {2, 2}, {3, 1}},
         "_vyr3_1.zip",
         {"_vyr3_1.zip", "_vyr3_2.zip", "_vyr3_3.zip"}},
        {"full, the oldest in the middle",
         3,
         {{1, 1}, {2, 5}, {3, 3}},
         "_vyr3_2.zip",
         {"_vyr3_1.zip", "_vyr3_2.zip", "_vyr3_3.zip"}},
        {"past the count: the two oldest go",
         2,
         {{1, 9}, {4, 1}, {7, 5}},
         "_vyr3_1.zip",
         {"_vyr3_1.zip", "_vyr3_4.zip"}},
        {"room left: a free number, nothing goes",
         3,
         {{2, 1}},
         "_vyr3_1.zip",
         {"_vyr3_1.zip", "_vyr3_2.zip"}},
    };
    const fs::path folder = root.company(1);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // The cases share one company folder, so the copies of the case before are cleared first.
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().starts_with("_vyr")) fs::remove(entry.path());
        for (const auto& [number, days] : test.copies) {
            const fs::path copy = folder / ("_vyr3_" + std::to_string(number) + ".zip");
            // The old copies are plain text and not archives. When the new one reuses an old
            // number, reading it as an archive proves that the file was really replaced.
            test::writeFile(copy, "vieja");
            setAge(copy, days);
        }
        settings::programSettings().RESRAPIDOS = test.kept;
        root.ui.clear();
        COPSEGURIDAD().RESGUARDORAPIDO();
        settings::programSettings().RESRAPIDOS = 10;
        std::vector<std::string> copies;
        for (const std::string& name : namesIn(folder))
            if (name.starts_with("_vyr")) copies.push_back(name);
        EXPECT_EQ(copies, test.after);
        EXPECT_EQ(entriesOf(folder / test.made), "__VERSION.dat\n") << "the new copy";
        ASSERT_FALSE(root.ui.texts(What::Message).empty());
        EXPECT_EQ(root.ui.texts(What::Message).back(),
                  runtime::w1252("Realizado el resguardo rápido de datos."));
    }
}

TEST_F(CompanyCopies, APersonalCopyThatCannotBeMadeSaysWhy) {
    // The work archive is blocked, so the failure comes while the company is being packed, before
    // anything gets its final name in the folder of internal copies.
    obstructWorkArchive(root);
    EXPECT_FALSE(makePersonalCopy("Cierre"));
    EXPECT_FALSE(fs::exists(seg() / "3ZCierre.zip"));
    ASSERT_FALSE(root.ui.texts(What::Message).empty());
    EXPECT_TRUE(root.ui.texts(What::Message)
                    .back()
                    .starts_with("No se ha podido hacer la copia de seguridad interna."));
}

TEST_F(CompanyCopies, AnExternalCopyThatCannotBeWrittenSaysSo) {
    // The folders no and existe are never created, so the archive can be made in the work folder
    // but has nowhere to be written.
    const std::string file = root.dir.path().string() + "/no/existe/copia.zip";
    root.ui.answerFile(file);
    COPSEGURIDAD().RESGUARDOEXTERNOCOPIA();
    EXPECT_FALSE(fs::exists(file));
    const std::vector<std::string> said = root.ui.texts(What::Message);
    ASSERT_FALSE(said.empty());
    EXPECT_TRUE(said.back().starts_with(
        "No se ha podido hacer la copia de seguridad externa en :\r\n" + file))
        << said.back();
    // Looks at every message and not just the last, so a success announced before the failure is
    // caught as well.
    for (const std::string& text : said) EXPECT_EQ(text.find("Realizada"), std::string::npos);
}

TEST_F(CompanyCopies, TheLastCopyIsReplacedOnlyByANewOneThatWasMade) {
    COPSEGURIDAD().DIARIA();
    const fs::path last = seg() / "3ultcop.zip";
    const std::string kept = test::readFile(last);
    // The last copy is set to 3 days old and a table to 1 day, so the table is newer than the copy
    // and a new last copy is due. Were it not due, the run would never reach the blocked archive.
    setAge(last, 3);
    setAge(root.company(1) / "Diario.dbf", 1);
    COPSEGURIDAD engine;
    obstructWorkArchive(root);
    engine.DIARIA();
    // The old last copy must still be there byte for byte, which it would not be if it were
    // removed or opened for writing before its successor existed.
    EXPECT_EQ(test::readFile(last), kept);
    ASSERT_FALSE(root.ui.texts(What::Message).empty());
    EXPECT_TRUE(root.ui.texts(What::Message)
                    .back()
                    .starts_with("No se ha podido completar el proceso diario"));
}

// The question of each company restore, whole; answered No, nothing is
// restored. A quick copy is named by its date, an outside file by its path.
TEST_F(CompanyCopies, EachCompanyRestoreAsksItsOwnQuestion) {
    const std::string lose =
        "La recuperación supondrá que se va a perder todo el trabajo posterior a la fecha de la "
        "copia.\r\n\r\n¿ Está completamente seguro que quiere realizar la recuperación ?";
    const std::string intro =
        "Se va a proceder a la recuperación de los datos resguardados, en base a\r\n";
    COPSEGURIDAD().RESGUARDORAPIDO();
    // The quick copy's question gives the date and hour of the file, so they are fixed here: 15
    // March 2024 at 10:11:12 must appear as "Viernes, 15 de marzo de 2024  (10:11:12)".
    test::setLocalWriteTime(root.company(1) / "_vyr3_1.zip", 2024, 3, 15, 10, 11, 12);
    const std::string file = root.dir.path().string() + "/externa.zip";
    fs::copy_file(root.company(1) / "_vyr3_1.zip", file);
    // The diary is altered after the copy, so a restore that went ahead in spite of the No would
    // bring back the old bytes.
    test::patchFile(root.company(1) / "Diario.dbf", 40, "XXXX");
    const std::string diary = test::readFile(root.company(1) / "Diario.dbf");
    // Each restore queues its own answers inside its function, because the two differ: the
    // external one asks for a file before it puts its question.
    struct Case {
        const char* name;
        std::function<bool()> restore;
        std::string question;
    };
    const Case cases[] = {
        {"quick copy",
         [&] {
             root.ui.answerNo();
             return COPSEGURIDAD().RECRESGUARDORAPIDO();
         },
         intro + "la copia que se hizo el Viernes, 15 de marzo de 2024  (10:11:12)\r\n\r\n" + lose},
        {"external copy",
         [&] {
             root.ui.answerFile(file).answerNo();
             return COPSEGURIDAD().RESGUARDOEXTERNORECUPERA();
         },
         intro + "Fichero : " + file + "\r\n" + lose},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        root.ui.clear();
        EXPECT_FALSE(c.restore());
        // Compared as a whole list, so exactly one question may be asked and its wording must
        // match from first to last character.
        EXPECT_EQ(root.ui.texts(What::Ask), std::vector<std::string>{runtime::w1252(c.question)});
        EXPECT_EQ(test::readFile(root.company(1) / "Diario.dbf"), diary);
        EXPECT_EQ(test::readFile(root.company(1) / "__VERSION.dat"), "3A");
    }
}

// The file chosen for an external restore is remembered before the question,
// so that a "No" still offers it the next time.
TEST_F(CompanyCopies, AnExternalRestoreRemembersTheFileChosenBeforeItsQuestion) {
    COPSEGURIDAD().RESGUARDORAPIDO();
    fs::create_directories(root.dir.path() / "fuera");
    const std::string file = root.dir.path().string() + "/fuera/externa.zip";
    fs::copy_file(root.company(1) / "_vyr3_1.zip", file);
    // Drops the texts of the quick copy made above; the answers for the restore are queued after
    // that.
    root.ui.clear();
    root.ui.answerFile(file).answerNo();
    EXPECT_FALSE(COPSEGURIDAD().RESGUARDOEXTERNORECUPERA());
    // The settings are closed and opened again before they are read, so the values must have been
    // stored and not just kept in memory.
    settings::closeCompanySettings();
    open(1, "Uno");
    EXPECT_EQ(settings::companySettings().VALORCOMANDO("COPSEGEXTERNAFICH"), "externa.zip");
    // The folder is kept apart from the name and with its final slash, so joining the two gives
    // back the path chosen.
    EXPECT_EQ(settings::companySettings().VALORCOMANDO("COPSEGEXTERNAPATH"),
              root.dir.path().string() + "/fuera/");
}

// Another copy of the program in the company: the restore is refused and
// the company stays as it was.
TEST_F(CompanyCopies, ARestoreRunsOnlyWithTheCompanyToItself) {
    COPSEGURIDAD().RESGUARDORAPIDO();
    test::patchFile(root.company(1) / "Diario.dbf", 40, "XXXX");
    const auto before = tablesOf(root.company(1));
    // One connection is opened as this copy of the program and a second object is opened as
    // another one, so two users are present within a single process.
    core::INIRED(core::NetworkSettings{}).ABRIR();
    core::CLRED other{core::NetworkSettings{}};
    other.ABRIR();
    root.ui.clear();
    root.ui.answerYes();
    EXPECT_FALSE(COPSEGURIDAD().RECRESGUARDORAPIDO());
    // The second connection is closed before the network is ended, and both before the checks, so
    // no connection is left for the next test even if one fails.
    other.CERRAR();
    core::endNetwork();
    EXPECT_EQ(tablesOf(root.company(1)), before);
    EXPECT_EQ(test::readFile(root.company(1) / "__VERSION.dat"), "3A");
    EXPECT_NE(root.ui.texts(What::Message).back().find(runtime::w1252("único usuario")),
              std::string::npos)
        << root.ui.texts(What::Message).back();
}

}  // namespace
}  // namespace vyr::maintenance
