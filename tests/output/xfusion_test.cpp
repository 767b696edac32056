/*
 * Exercises the parameter table that XFUSION writes for an external runner, and each way of
 * launching that runner. A table is created, filled, closed and handed over; the tests then check
 * the result, the messages shown and whether the table is gone. The runner is a shell script put
 * in the program folder, so each test chooses its exit code and the files it leaves. The last test
 * covers the page of tokens, which needs no table.
 */
#include "output/xfusion.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "core/shell_open.h"
#include "output_fixture.h"
#include "runtime/codepage.h"
#include "support/dbfread.h"
#include "support/files.h"
#include "support/scripted_user_interface.h"

namespace vyr::output::test {
namespace {

namespace fs = std::filesystem;
using vyr::test::ScriptedUserInterface;

// Python run for each table: one line per row with fields between bars, so an empty last field
// still shows as a trailing bar.
const char* kDbfreadRows = R"(
for r in table:
    print(r['CLASE'], r['NOMBRE'], r['TIPO'], r['NUMERO'], r['DECIMALES'], r['TEXTO'], sep='|')
)";

// Records what the desktop would open.
class OpenedDocuments {
public:
    // The opener answers true, as if the document had opened, and holds this object's address, so
    // the destructor puts the earlier one back.
    OpenedDocuments() {
        previous_ = core::installDesktopOpener([this](const std::string& target) {
            opened.push_back(target);
            return true;
        });
    }
    ~OpenedDocuments() { core::installDesktopOpener(previous_); }
    std::vector<std::string> opened;

private:
    core::DesktopOpener previous_;
};

TEST(Xfusion, ParameterTableIsPrivateAndHoldsTheRowsAsWritten) {
    ProgramFolder folder;
    XFUSION x;
    ASSERT_TRUE(x.CREAFICHERO());
    struct stat st {};
    ASSERT_EQ(::stat(x.table().c_str(), &st), 0);
    // Masks off the file type; only the owner may read or write the table.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Goes in as Windows-1252 and is expected back as UTF-8, so the accents also check the table's
    // encoding.
    x.GRABA("C", "ORIGEN", "C", runtime::w1252("Año ñ"));
    x.GRABA("D", "IMPORTE", "N", 1234.5, 2);
    // Longer than the text field: the first 128 of the 200 characters are kept and the rest is
    // dropped without an error.
    x.GRABA("C", "LARGO", "C", std::string(200, 'x'));
    x.CIERRA();
    EXPECT_EQ(vyr::test::readWithDbfread(x.table(), kDbfreadRows),
              "C|ORIGEN|C|0.0|0|Año ñ\nD|IMPORTE|N|1234.5|2|\nC|LARGO|C|0.0|0|" +
                  std::string(128, 'x') + "\n");
}

TEST(Xfusion, RunnerGetsTheTableAndTheTableGoesAfterTheRun) {
    ProgramFolder folder;
    ScriptedUserInterface ui;
    // The runner copies its first argument because the table itself is gone once the run is over.
    folder.installRunner("cp \"$1\" \"$PWD/recibido.dbf\"");
    XFUSION x;
    ASSERT_TRUE(x.CREAFICHERO());
    // Noted before the launch so that its removal can be checked afterwards.
    const fs::path table = x.table();
    x.GRABA("C", "FICHCSV", "C", std::string("datos.csv"));
    x.CIERRA();
    EXPECT_TRUE(x.LANZAW(""));
    EXPECT_FALSE(fs::exists(table));
    EXPECT_EQ(vyr::test::readWithDbfread(folder.runnerFolder() / "recibido.dbf", kDbfreadRows),
              "C|FICHCSV|C|0.0|0|datos.csv\n");
    // The wait message appears even with an empty text, and must be closed again by the end.
    EXPECT_FALSE(ui.texts(ScriptedUserInterface::What::WaitOpen).empty());
    EXPECT_FALSE(ui.waitIsOpen());
}

TEST(Xfusion, UnlistedRunnerIsRefusedByName) {
    ProgramFolder folder;
    ScriptedUserInterface ui;
    // Written but not listed, so the launch is refused; the table has to be removed in that case
    // too.
    ProgramFolder::writeScript(folder.runnerFolder() / "exten.exe", "exit 0");
    XFUSION x;
    ASSERT_TRUE(x.CREAFICHERO());
    const fs::path table = x.table();
    EXPECT_FALSE(x.LANZAW("Calculando"));
    const auto shown = ui.texts(ScriptedUserInterface::What::Message);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("exten.exe"), std::string::npos) << shown[0];
    EXPECT_FALSE(fs::exists(table));
}

TEST(Xfusion, LanzaOpensTheResultOrNamesTheFileThatFailed) {
    ProgramFolder folder;
    ScriptedUserInterface ui;
    OpenedDocuments desktop;
    folder.installRunner("exit 1");
    XFUSION x;
    ASSERT_TRUE(x.CREAFICHERO());
    EXPECT_FALSE(x.LANZA("libro.xlsx"));
    const auto shown = ui.texts(ScriptedUserInterface::What::Message);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Se ha producido un error generando el fichero libro.xlsx");
    // A failed run must not open the result, which may not exist or may be incomplete.
    EXPECT_TRUE(desktop.opened.empty());
}

TEST(Xfusion, LanzadirectoShowsTheRunnersErrorLog) {
    ProgramFolder folder;
    ScriptedUserInterface ui;
    // The script itself ends with 0, so it is the presence of the log that makes the launch fail,
    // and its text must reach the user.
    folder.installRunner("echo 'falta el fichero' > \"$PWD/error.log\"");
    XFUSION x;
    ASSERT_TRUE(x.CREAFICHERO());
    EXPECT_FALSE(x.LANZADIRECTO());
    const auto shown = ui.texts(ScriptedUserInterface::What::Message);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find(runtime::w1252("Se ha producido un error en la operación externa")),
              std::string::npos);
    EXPECT_NE(shown[0].find("falta el fichero"), std::string::npos);
}

TEST(Xfusion, LanzadirectoReportsAFailedRunOnceAndARefusalOnce) {
    ProgramFolder folder;
    ScriptedUserInterface ui;
    // No log is written here, so the exit code alone has to produce the one message.
    folder.installRunner("exit 2");
    XFUSION failing;
    ASSERT_TRUE(failing.CREAFICHERO());
    EXPECT_FALSE(failing.LANZADIRECTO());
    EXPECT_EQ(ui.texts(ScriptedUserInterface::What::Message).size(), 1u);
    // Forgets the first message so that the count below belongs to the refusal alone.
    ui.clear();
    ProgramFolder::writeScript(folder.runnerFolder() / "exten.exe",
                               "exit 0");  // no longer its hash
    XFUSION refused;
    ASSERT_TRUE(refused.CREAFICHERO());
    EXPECT_FALSE(refused.LANZADIRECTO());
    const auto shown = ui.texts(ScriptedUserInterface::What::Message);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("ha cambiado"), std::string::npos) << shown[0];
}

TEST(Xfusion, LanzadirectoSucceedsWithoutAnErrorLog) {
    ProgramFolder folder;
    ScriptedUserInterface ui;
    // Left in place before the object is built; if it survived, a good run would be taken for a
    // failed one.
    std::ofstream(folder.runnerFolder() / "error.log") << "de una vez anterior";
    folder.installRunner("exit 0");
    XFUSION x;  // deletes the old log
    ASSERT_TRUE(x.CREAFICHERO());
    EXPECT_TRUE(x.LANZADIRECTO());
    EXPECT_TRUE(ui.texts(ScriptedUserInterface::What::Message).empty());
}

TEST(Xfusion, KeyPageListsTheTokensOfEveryColumnAndTheCommonOnes) {
    ProgramFolder folder;
    OpenedDocuments desktop;
    XFUSION x;
    // Asks for two columns, with their headings separated by a line break. ACTIVO must therefore
    // be listed as [ACTIVO.1] and [ACTIVO.2], while the extra AÑO token carries no column number.
    const std::string page = x.NOTEPADCLAVES("Balance", {{"ACTIVO", "Total activo"}}, 2,
                                             "2025\r\n2024", {{"AÑO", "Año base"}});
    ASSERT_FALSE(page.empty());
    const std::string html = vyr::test::readFile(page);
    for (const char* token :
         {"[ACTIVO.1]", "[ACTIVO.2]", "[1]", "[2]", "2024", "[NOMBRE]", "[FECHA_HOY]", "[AÑO]"}) {
        EXPECT_NE(html.find(token), std::string::npos) << token;
    }
    // With two columns the bare token would not say which one is meant, so it must not be offered.
    EXPECT_EQ(html.find("[ACTIVO]"), std::string::npos);
    ASSERT_EQ(desktop.opened.size(), 1u);
}

}  // namespace
}  // namespace vyr::output::test
