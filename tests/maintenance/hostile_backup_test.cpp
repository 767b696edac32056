#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <map>

#include "backup_root.h"
#include "data/fempresas.h"
#include "dbf/dbserver.h"
#include "maintenance/copseguridad.h"
#include "maintenance/zip_job.h"
#include "runtime/codepage.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "support/files.h"
#include "support/run_program.h"

namespace vyr::maintenance {
namespace {

namespace fs = std::filesystem;
using What = test::ScriptedUserInterface::What;

// The names of a folder and its subfolders, relative to it.
std::map<std::string, std::string> treeOf(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        files[fs::relative(entry.path(), folder).string()] =
            entry.is_regular_file() ? test::readFile(entry.path()) : "<carpeta>";
    return files;
}

// Writes a ZIP archive with Python's zipfile: `entries` are name=text
// lines (a name ending in "/" is a folder), stored, or compressed when
// `deflated`; then the Python statements of `doctor` run on the archive's
// bytes `b` (a bytearray) before it is saved.
void writeArchive(const fs::path& file, const std::vector<std::string>& entries,
                  const std::string& doctor = {}, bool deflated = false) {
    std::string script =
        "import io, struct, sys, zipfile\n"
        "out = io.BytesIO()\n"
        "with zipfile.ZipFile(out, 'w', zipfile.ZIP_DEFLATED) as z:\n"
        "    for line in sys.argv[2:]:\n"
        "        name, _, text = line.partition('=')\n"
        "        info = zipfile.ZipInfo(name, (2025, 3, 1, 10, 0, 0))\n" +
        std::string(deflated ? "        info.compress_type = zipfile.ZIP_DEFLATED\n" : "") +
        "        z.writestr(info, text)\n"
        "b = bytearray(out.getvalue())\n"
        "def central(k):\n"
        "    at = -1\n"
        "    for _ in range(k + 1):\n"
        "        at = b.index(b'PK\\x01\\x02', at + 1)\n"
        "    return at\n" +
        doctor + "open(sys.argv[1], 'wb').write(b)\n";
    std::vector<std::string> args{file.string()};
    args.insert(args.end(), entries.begin(), entries.end());
    std::string output;
    ASSERT_EQ(test::runPython(script, args, output), 0) << output;
}

// A backup set in the destination whose only piece is `archive`, with one
// control row {patterns, label}.
void writeSet(const test::BackupRoot& root, const fs::path& archive,
              const std::vector<ControlRow>& rows) {
    const fs::path control = root.destination() / "control3.dbf";
    dbf::DBSERVER::DBCREATE(control, {{"FICHEROS", 'C', 80}, {"NOMBRE", 'C', 80}});
    dbf::DBSERVER table(control, false);
    ASSERT_TRUE(table.APPEND());
    table.FIELDPUT("FICHEROS", runtime::Value(std::to_string(fs::file_size(archive))));
    for (const ControlRow& row : rows) {
        ASSERT_TRUE(table.APPEND());
        table.FIELDPUT("FICHEROS", runtime::Value(row.files));
        table.FIELDPUT("NOMBRE", runtime::Value(row.name));
    }
    table.CLOSE();
    if (archive != root.destination() / "_vyr.001")
        fs::copy_file(archive, root.destination() / "_vyr.001",
                      fs::copy_options::overwrite_existing);
}

class HostileBackup : public ::testing::Test {
protected:
    HostileBackup() {
        // Folders beside the data root, named after it so that no other
        // test's files are ever near.
        beside_ = root.root().filename().string();
    }
    ~HostileBackup() override {
        for (const char* suffix : {"_x", "_y", "_fuera"}) fs::remove_all(above(suffix));
    }
    fs::path above(const std::string& suffix) const {
        return root.root().parent_path() / (beside_ + suffix);
    }
    // Runs the full restore of every row of the set, ticked; its result.
    bool restoreEverything() {
        COPSEGURIDAD engine;
        if (!engine.LEECONTROL(2, true)) return false;
        std::vector<BackupRow> rows = COPSEGURIDAD::restoreRows(engine.controlItems());
        for (BackupRow& row : rows) row.ticked = true;
        root.ui.clear();
        return engine.RECUPERADATOS(rows, engine.controlSize());
    }
    std::string lastError() const {
        std::string last;
        for (const auto& event : root.ui.events())
            if (event.what == What::Message && event.icon == platform::UserInterface::Icon::Error)
                last = event.text;
        return last;
    }
    std::string companyList() const { return root.listedNumbers(); }

    test::BackupRoot root;
    std::string beside_;
};

// Compressed data longer than its entry's size says, long enough that only
// a check of what each read brings finds it (the library reads it all).
const std::string kLongerThanItSays(1200, 'x');
// Its entry's size, 4, in the central record of the second entry.
const char* kSizeSaysFour = "b[central(1) + 24:central(1) + 28] = struct.pack('<I', 4)\n";

struct HostileArchive {
    const char* name;
    std::vector<std::string> entries;  // {"{up}"} is the data root's folder name
    const char* doctor;
    bool deflated = false;
};

void PrintTo(const HostileArchive& c, std::ostream* os) { *os << c.name; }

// Each archive is refused whole, before any file of the data root (the
// companies' markers included) is touched and before anything is made
// outside it.
const HostileArchive kArchives[] = {
    {"FolderClimbingOut", {"VYR001/Diario.dbf=nuevo", "../{up}_x/"}, ""},
    {"FolderClimbingOutOfPictures", {"VYR001/Diario.dbf=nuevo", "fotos/../../{up}_y/"}, ""},
    {"FileClimbingOut", {"VYR001/Diario.dbf=nuevo", "../{up}_x/a.dbf=fuera"}, ""},
    {"EntryDeclaringAGibibyte",
     {"VYR001/Diario.dbf=nuevo", "VYR001/Grande.dbf=poco"},
     // The second entry's size in its central record becomes 1 GiB.
     "b[central(1) + 24:central(1) + 28] = struct.pack('<I', 1 << 30)\n"},
    {"EntryExpandingAHundredfoldPastTheFloor",
     {"VYR001/Diario.dbf=nuevo", "VYR001/Grande.dbf=poco"},
     // 100 MiB declared from a few stored bytes.
     "b[central(1) + 24:central(1) + 28] = struct.pack('<I', 100 << 20)\n"},
    {"TheSameNameTwice",
     {"VYR001/Aaaaaa.dbf=uno", "VYR001/Bbbbbb.dbf=dos"},
     // The second record takes the first one's name.
     "b[central(1) + 46:central(1) + 63] = b'VYR001/AAAAAA.dbf'\n"},
    {"TwoRecordsOfOneEntry",
     {"VYR001/Aaaaaa.dbf=uno", "VYR001/Bbbbbb.dbf=dos"},
     // The second record reads the first entry's data.
     "b[central(1) + 42:central(1) + 46] = b[central(0) + 42:central(0) + 46]\n"},
};

class HostileArchives : public HostileBackup,
                        public ::testing::WithParamInterface<HostileArchive> {};

TEST_P(HostileArchives, AreRefusedAsUnsafeBeforeAnythingIsTouched) {
    std::vector<std::string> entries;
    for (std::string entry : GetParam().entries) {
        if (const std::size_t at = entry.find("{up}"); at != std::string::npos)
            entry.replace(at, 4, beside_);
        entries.push_back(entry);
    }
    const fs::path archive = root.dir.path() / "hostil.zip";
    writeArchive(archive, entries, GetParam().doctor);
    writeSet(root, archive,
             {{"VYR001\\*.dbf VYR001\\*.fpt VYR001\\*.dat", "[1] Uno"}, {"*.*", "* TODO"}});
    const auto before = treeOf(root.root() / "VYR001");

    EXPECT_FALSE(restoreEverything());
    EXPECT_NE(lastError().find("no es seguro"), std::string::npos) << lastError();
    EXPECT_EQ(treeOf(root.root() / "VYR001"), before) << "marker and tables untouched";
    EXPECT_FALSE(fs::exists(above("_x")));
    EXPECT_FALSE(fs::exists(above("_y")));
    EXPECT_TRUE(root.ui.texts(What::Message).size() == 1) << "no success after the refusal";
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileArchives, ::testing::ValuesIn(kArchives),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostileBackup, ADoctoredControlRowTouchesNothingAboveTheDataRoot) {
    // A sound archive of company 1, but control rows that lead out of the
    // data root and would register a company of their own.
    {
        COPSEGURIDAD engine;
        std::vector<BackupRow> rows = engine.copyRows();
        for (BackupRow& row : rows) row.ticked = row.label == "[1] Uno";
        ASSERT_TRUE(engine.COPIADATOS(rows));
    }
    test::writeFile(above("_fuera") / "__VERSION.dat", "3A");
    test::writeFile(above("_fuera") / "Diario.dbf", "ajeno");
    writeSet(root, root.destination() / "_vyr.001",
             {{"VYR001\\*.dbf VYR001\\*.fpt VYR001\\*.dat", "[1] Uno"},
              {"..\\" + beside_ + "_fuera\\*.dbf", "[7] Falsa"}});
    const auto before = treeOf(root.root() / "VYR001");

    EXPECT_FALSE(restoreEverything());
    EXPECT_NE(lastError().find("no es segura"), std::string::npos) << lastError();
    EXPECT_EQ(test::readFile(above("_fuera") / "__VERSION.dat"), "3A");
    EXPECT_EQ(test::readFile(above("_fuera") / "Diario.dbf"), "ajeno");
    EXPECT_EQ(treeOf(root.root() / "VYR001"), before);
    EXPECT_EQ(companyList(), "1,2") << "no company added from the doctored row";
    EXPECT_TRUE(root.ui.texts(What::Ask).empty()) << "refused without a question";
}

// A company restore (quick copy, external copy) from each hostile archive,
// among them two that only the extraction meets: an entry that is a link
// and one whose stored data is longer than its declared size.
const HostileArchive kCompanyArchives[] = {
    {"FileClimbingOut", {"Diario.dbf=nuevo", "../../fuera.dbf=fuera"}, ""},
    {"EntryDeclaringAGibibyte",
     {"Diario.dbf=nuevo", "Grande.dbf=poco"},
     "b[central(1) + 24:central(1) + 28] = struct.pack('<I', 1 << 30)\n"},
    {"TheSameNameTwice",
     {"Aaaaaa.dbf=uno", "Bbbbbb.dbf=dos"},
     "b[central(1) + 46:central(1) + 56] = b'AAAAAA.dbf'\n"},
    {"TwoRecordsOfOneEntry",
     {"Aaaaaa.dbf=uno", "Bbbbbb.dbf=dos"},
     "b[central(1) + 42:central(1) + 46] = b[central(0) + 42:central(0) + 46]\n"},
    {"EntryThatIsALink",
     {"Diario.dbf=nuevo", "Enlace.dbf=/etc/passwd"},
     // Made on Unix, with the mode of a symbolic link.
     "b[central(1) + 5] = 3\n"
     "b[central(1) + 38:central(1) + 42] = struct.pack('<I', 0o120777 << 16)\n"},
    {"EntryLongerThanItsSize",
     {"Diario.dbf=nuevo", "Grande.dbf=mucho mas de lo que dice"},
     "b[central(1) + 24:central(1) + 28] = struct.pack('<I', 4)\n"},
    {"EntryMuchLongerThanItsSize",
     {"Diario.dbf=nuevo", "Actividad.dbf=" + kLongerThanItSays},
     kSizeSaysFour,
     true},
};

struct RestorePath {
    const char* name;
    // Puts the archive where the restore takes it from, and answers the
    // file the user picks ("" when none is asked).
    std::string (*place)(test::BackupRoot& root, const fs::path& archive);
    bool (*run)(test::BackupRoot& root, const std::string& picked);
    // The company's files the path writes before its question: the external
    // restore remembers the file chosen in the settings table.
    const char* writtenFirst;
};

const RestorePath kRestorePaths[] = {
    {"QuickCopy",
     [](test::BackupRoot& root, const fs::path& archive) {
         fs::copy_file(archive, root.company(1) / "_vyr3_1.zip");
         return std::string();
     },
     [](test::BackupRoot& root, const std::string&) {
         root.ui.answerYes();
         return COPSEGURIDAD().RECRESGUARDORAPIDO();
     },
     ""},
    {"ExternalCopy", [](test::BackupRoot&, const fs::path& archive) { return archive.string(); },
     [](test::BackupRoot& root, const std::string& picked) {
         root.ui.answerFile(picked);
         root.ui.answerYes();
         return COPSEGURIDAD().RESGUARDOEXTERNORECUPERA();
     },
     "Param.dbf "},
};

// The names of the files that differ between two trees.
std::string changedNames(const std::map<std::string, std::string>& before,
                         const std::map<std::string, std::string>& after) {
    std::string names;
    for (const auto& [name, bytes] : before)
        if (!after.count(name) || after.at(name) != bytes) names += name + " ";
    for (const auto& [name, bytes] : after)
        if (!before.count(name)) names += "+" + name + " ";
    return names;
}

class HostileCompanyArchives
    : public HostileBackup,
      public ::testing::WithParamInterface<std::tuple<HostileArchive, RestorePath>> {};

// The refusal's word holds: no file of the company (its marker, its data)
// is written or removed before the archive is accepted, but for the settings
// table that remembers the file chosen.
TEST_P(HostileCompanyArchives, AreRefusedWithTheCompanyUntouched) {
    const auto& [hostile, path] = GetParam();
    const fs::path archive = root.dir.path() / "hostil.zip";
    writeArchive(archive, hostile.entries, hostile.doctor, hostile.deflated);
    settings::loadCompanySettings(root.company(1), 1, "Uno");
    const std::string picked = path.place(root, archive);
    const auto before = treeOf(root.root() / "VYR001");
    EXPECT_FALSE(path.run(root, picked));
    settings::closeCompanySettings();
    EXPECT_NE(lastError(), "");
    EXPECT_EQ(changedNames(before, treeOf(root.root() / "VYR001")), path.writtenFirst);
    EXPECT_FALSE(fs::exists(root.root().parent_path() / "fuera.dbf"));
    EXPECT_EQ(root.ui.texts(What::Message).size(), 1u) << "no success after the refusal";
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileCompanyArchives,
                         ::testing::Combine(::testing::ValuesIn(kCompanyArchives),
                                            ::testing::ValuesIn(kRestorePaths)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    std::get<1>(info.param).name;
                         });

// The full restore of a set whose archive holds an entry longer than its
// size says: refused before anything is unpacked, with every file of the
// companies as it was, their version markers included.
TEST_F(HostileBackup, AFullRestoreOfAnEntryLongerThanItsSizeChangesNoFile) {
    const fs::path archive = root.dir.path() / "hostil.zip";
    writeArchive(archive, {"VYR001/Diario.dbf=nuevo", "VYR001/Actividad.dbf=" + kLongerThanItSays},
                 kSizeSaysFour, true);
    writeSet(root, archive,
             {{"VYR001\\*.dbf VYR001\\*.fpt VYR001\\*.dat", "[1] Uno"}, {"*.*", "* TODO"}});
    const auto company = treeOf(root.root() / "VYR001");
    const auto shared = treeOf(root.root() / "Comun");
    // Its check says so too, rather than that the copy is sound.
    root.ui.answerFolder(root.destinationSetting());
    (COPSEGURIDAD().TEST)();
    EXPECT_TRUE(lastError().starts_with("Error al comprobar la copia de seguridad")) << lastError();
    EXPECT_FALSE(restoreEverything());
    EXPECT_NE(lastError().find("Actividad.dbf"), std::string::npos) << lastError();
    EXPECT_EQ(changedNames(company, treeOf(root.root() / "VYR001")), "");
    EXPECT_EQ(changedNames(shared, treeOf(root.root() / "Comun")), "");
    EXPECT_EQ(root.ui.texts(What::Message).size(), 1u) << "no success after the refusal";
}

// A restore whose archive tests sound but whose files cannot be unpacked
// (here a program allowed to write no file past 64 KiB, with a table of
// 100 KiB to unpack) puts back the version marker it deleted: the company
// is as it was, file for file.
TEST_F(HostileBackup, ARestoreThatCannotUnpackItsFilesPutsTheMarkerBack) {
    for (const char* way : {"Full", "QuickCopy", "ExternalCopy"}) {
        SCOPED_TRACE(way);
        const bool full = std::string(way) == "Full";
        const std::string folder = full ? "VYR001/" : "";
        const fs::path archive = root.dir.path() / (std::string(way) + ".zip");
        writeArchive(
            archive,
            {folder + "Diario.dbf=nuevo", folder + "Grande.dbf=" + std::string(100 << 10, 'y')}, {},
            true);
        settings::loadCompanySettings(root.company(1), 1, "Uno");
        std::string picked;
        if (full)
            writeSet(root, archive, {{"VYR001\\*.dbf VYR001\\*.fpt VYR001\\*.dat", "[1] Uno"}});
        else
            picked = kRestorePaths[way == std::string("QuickCopy") ? 0 : 1].place(root, archive);
        const auto before = treeOf(root.root() / "VYR001");
        root.ui.clear();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit small{64 << 10, 64 << 10};
            ::setrlimit(RLIMIT_FSIZE, &small);
            const bool restored =
                full ? restoreEverything()
                     : kRestorePaths[way == std::string("QuickCopy") ? 0 : 1].run(root, picked);
            _exit(restored                                                      ? 1
                  : lastError().find("Error al recuperar") == std::string::npos ? 2
                                                                                : 0);
        }
        int status = -1;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        settings::closeCompanySettings();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "refused, and said so: " << status;
        EXPECT_EQ(changedNames(before, treeOf(root.root() / "VYR001")),
                  full ? "" : kRestorePaths[way == std::string("QuickCopy") ? 0 : 1].writtenFirst);
        fs::remove(root.company(1) / "_vyr3_1.zip");
    }
}

TEST_F(HostileBackup, AQuickCopyDeclaringAGibibyteLeavesTheCompanyMarkerAlone) {
    settings::loadCompanySettings(root.company(1), 1, "Uno");
    writeArchive(root.company(1) / "_vyr3_1.zip", {"Diario.dbf=nuevo", "Grande.dbf=poco"},
                 "b[central(1) + 24:central(1) + 28] = struct.pack('<I', 1 << 30)\n");
    const auto before = treeOf(root.root() / "VYR001");
    root.ui.answerYes();
    EXPECT_FALSE(COPSEGURIDAD().RECRESGUARDORAPIDO());
    settings::closeCompanySettings();
    EXPECT_NE(lastError().find("no es seguro"), std::string::npos) << lastError();
    EXPECT_EQ(treeOf(root.root() / "VYR001"), before) << "__VERSION.dat kept its 3A";
}

}  // namespace
}  // namespace vyr::maintenance
