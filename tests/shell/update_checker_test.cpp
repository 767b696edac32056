/*
 * Checks the search for updates, their installation and their removal, with a map named server in
 * place of the network. A test puts the control file there, one block per update with its level,
 * and writes the local levels as .ins records before it builds a CLACTUALIZAR. COMPRUEBA offers
 * blocks through the notice hook, which notes the offer and returns the next queued answer;
 * accepted ones are fetched, checked against their signature and installed. The program's own
 * block is VYR4, whose installed level is 3 in these tests.
 */
#include "shell/update_checker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "shell/program_update.h"
#include "update_root.h"

namespace fs = std::filesystem;

namespace vyr::shell {
namespace {

using What = test::ScriptedUserInterface::What;

constexpr const char* kControl = "https://www.example.com/control.ini";

class UpdateChecker : public ::testing::Test, protected test::UpdateRoot {
protected:
    // The hooks are shared by the whole process, so their earlier state is saved before notice is
    // replaced; the lambda captures this and must not stay behind after the fixture.
    UpdateChecker() : saved_(updateDialogs()) {
        updateDialogs().notice = [this](platform::WindowHandle, const common::CLLL_BLOQUE& block,
                                        bool followed) {
            // The sign after the name tells whether the update was being followed, so "SEGUIDA+"
            // is a followed one.
            offered.push_back(block.NOMBRE + (followed ? "+" : "-"));
            // With no answer queued, nothing is installed and the following stays as it was.
            return answers.empty() ? UpdateNoticeAnswer{false, followed, true} : next();
        };
    }
    ~UpdateChecker() { updateDialogs() = saved_; }

    UpdateNoticeAnswer next() {
        UpdateNoticeAnswer answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
    // Serves an update archive of the extensions at `url`, signed.
    void serveUpdate(const std::string& url, const std::string& name) {
        // The signature is written beside the archive and served at the same address plus ".sig",
        // where the download needs to find it.
        const fs::path file = archive(name, {{"exten.ins", "x"}});
        server[url] = test::readAll(file);
        server[url + ".sig"] = test::readAll(file.string() + ".sig");
    }
    void record(const std::string& name, const std::string& text) {
        fs::create_directories(folder("bin") / "ins");
        // Binary mode keeps "\r\n" as written, so that recordOf can be compared byte by byte.
        std::ofstream(folder("bin") / "ins" / (name + ".ins"), std::ios::binary) << text;
    }
    std::string recordOf(const std::string& name) {
        return test::readAll(folder("bin") / "ins" / (name + ".ins"));
    }

    std::vector<std::string> offered;
    std::vector<UpdateNoticeAnswer> answers;

private:
    UpdateDialogs saved_;
};

TEST_F(UpdateChecker, WithoutTheProgramBlockNothingIsOffered) {
    server[kControl] = "[VYR3]\r\nACTUALIZACION=9\r\n[EXTRA]\r\nACTUALIZACION=5\r\n";
    // EXTRA is followed and has a higher level on the server, 5 against 1, so only the lack of a
    // VYR4 block keeps it from being offered.
    record("EXTRA", "ACTUALIZACION=1\r\nSICOMPROBAR=1");
    CLACTUALIZAR checker(host, false);
    ASSERT_FALSE(checker.SIERROR);
    EXPECT_FALSE(checker.COMPRUEBA());
    EXPECT_TRUE(offered.empty());
}

TEST_F(UpdateChecker, OffersOnlyLevelsAboveTheInstalledOnes) {
    // Of these only SEGUIDA qualifies, with 2 above its recorded 1. VYR4 and AL_DIA are level with
    // what is installed, NUEVA has no record, and CALLADA rises from 1 to 8 but has SICOMPROBAR=0.
    server[kControl] =
        "[VYR4]\r\nACTUALIZACION=3\r\n[NUEVA]\r\nACTUALIZACION=2\r\n"
        "[SEGUIDA]\r\nACTUALIZACION=2\r\n[CALLADA]\r\nACTUALIZACION=8\r\n"
        "[AL_DIA]\r\nACTUALIZACION=4\r\n";
    record("SEGUIDA", "ACTUALIZACION=1\r\nSICOMPROBAR=1");
    record("CALLADA", "ACTUALIZACION=1\r\nSICOMPROBAR=0");
    record("AL_DIA", "ACTUALIZACION=4\r\nSICOMPROBAR=1\r\nOTRA=1");
    CLACTUALIZAR checker(host, true);
    EXPECT_FALSE(checker.COMPRUEBA());
    EXPECT_EQ(offered, std::vector<std::string>{"SEGUIDA+"});

    server[kControl] = "[VYR4]\r\nACTUALIZACION=4\r\n";
    offered.clear();
    CLACTUALIZAR newer(host, true);
    // False although an update was offered: the result tells whether something was installed, and
    // SIHAYACTUALIZACIONES tells that there was something to offer.
    EXPECT_FALSE(newer.COMPRUEBA());
    EXPECT_EQ(offered, std::vector<std::string>{"VYR4+"});
    EXPECT_TRUE(newer.SIHAYACTUALIZACIONES);
    EXPECT_FALSE(fs::exists(folder("bin") / "ins" / "VYR4.ins")) << "program blocks keep no record";
}

TEST_F(UpdateChecker, MutingAnUpdateKeepsItsLevelAndStopsFollowingIt) {
    server[kControl] = "[VYR4]\r\nACTUALIZACION=3\r\n[EXTRA]\r\nACTUALIZACION=5\r\n";
    record("EXTRA", "ACTUALIZACION=2\r\nSICOMPROBAR=1");
    // Neither install nor follow. The record keeps level 2 rather than the offered 5, and only
    // SICOMPROBAR changes.
    answers = {{false, false, true}};
    CLACTUALIZAR checker(host, true);
    EXPECT_FALSE(checker.COMPRUEBA());
    EXPECT_EQ(recordOf("EXTRA"), "ACTUALIZACION=2\r\nSICOMPROBAR=0");
}

TEST_F(UpdateChecker, InstallingThroughTheCheckRecordsTheNewLevel) {
    server[kControl] =
        "[VYR4]\r\nACTUALIZACION=3\r\n[EXTRA]\r\nACTUALIZACION=5\r\n"
        "FICHERO=https://www.example.com/extra.zip\r\n";
    serveUpdate("https://www.example.com/extra.zip", "extra.zip");
    record("EXTRA", "ACTUALIZACION=2\r\nSICOMPROBAR=1");
    // Install and go on following: the record takes level 5 from the control file, not from the
    // archive, and keeps SICOMPROBAR=1.
    answers = {{true, true, false}};
    CLACTUALIZAR checker(host, true);
    EXPECT_TRUE(checker.COMPRUEBA());
    EXPECT_EQ(recordOf("EXTRA"), "ACTUALIZACION=5\r\nSICOMPROBAR=1");
    EXPECT_TRUE(fs::exists(folder("bin") / "ins" / "exten.ins"));
}

TEST_F(UpdateChecker, AForgedDownloadIsRefusedAndRecordsNothing) {
    server[kControl] =
        "[VYR4]\r\nACTUALIZACION=3\r\n[EXTRA]\r\nACTUALIZACION=5\r\n"
        "FICHERO=https://www.example.com/extra.zip\r\n";
    serveUpdate("https://www.example.com/extra.zip", "extra.zip");
    // Changed after signing, so the signature served beside it no longer fits these bytes. The
    // record has to stay at level 2, or the update would not be offered again.
    server["https://www.example.com/extra.zip"] += "tampered";
    record("EXTRA", "ACTUALIZACION=2\r\nSICOMPROBAR=1");
    answers = {{true, true, false}};
    CLACTUALIZAR checker(host, true);
    EXPECT_FALSE(checker.COMPRUEBA());
    EXPECT_EQ(ui.texts(What::Message).size(), 1u);
    EXPECT_EQ(recordOf("EXTRA"), "ACTUALIZACION=2\r\nSICOMPROBAR=1");
    EXPECT_FALSE(fs::exists(folder("bin") / "ins" / "exten.ins"));
}

TEST_F(UpdateChecker, OnlyHttpsAddressesAreFetched) {
    server[kControl] = "[VYR4]\r\nACTUALIZACION=4\r\nFICHERO=file:///etc/passwd\r\n";
    answers = {{true, true, false}};
    CLACTUALIZAR checker(host, true);
    EXPECT_FALSE(checker.COMPRUEBA());
    // The fetcher notes each address it is asked for, so this shows that the file address was
    // turned down before any fetch.
    EXPECT_EQ(fetched, std::vector<std::string>{kControl});
}

TEST_F(UpdateChecker, AMissingControlFileIsAnErrorTheCheckReports) {
    // The server map is still empty, so the fetch of the control file fails: one message and
    // false. Below, a control file with nothing new gives true and a message that says so.
    EXPECT_FALSE(ACTUALIZARVYR(host));
    EXPECT_EQ(ui.texts(What::Message).size(), 1u);

    server[kControl] = "[VYR4]\r\nACTUALIZACION=3\r\n";
    ui.clear();
    EXPECT_TRUE(ACTUALIZARVYR(host));
    EXPECT_EQ(ui.texts(What::Message),
              std::vector<std::string>{"No hay nuevas actualizaciones del programa."});
}

TEST_F(UpdateChecker, TheListShowsLocalLevelsAndInstallsTheChosenRowWithoutARecord) {
    server[kControl] =
        "[VYR4]\r\nACTUALIZACION=3\r\nNOMBRE=Programa\r\n"
        "[NUEVA]\r\nACTUALIZACION=2\r\nNOMBRE=Nueva\r\nFICHERO=https://www.example.com/n.zip\r\n"
        "[PUESTA]\r\nACTUALIZACION=1\r\nELIMINAR=-bin\\x\r\n";
    serveUpdate("https://www.example.com/n.zip", "n.zip");
    record("PUESTA", "ACTUALIZACION=1\r\nSICOMPROBAR=1");
    std::vector<UpdateRow> shown;
    // The rows are copied out for the checks below. The hook answers with the block name NUEVA,
    // not with the NOMBRE shown to the user.
    updateDialogs().list = [&shown](platform::WindowHandle, std::vector<UpdateRow>& rows) {
        shown = rows;
        return std::optional<std::string>("NUEVA");
    };
    CLACTUALIZAR checker(host, false);
    EXPECT_TRUE(checker.CONSULTAR());
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_TRUE(shown[0].INSTALADO);
    EXPECT_EQ(shown[0].ACTUALIZ1, "3");
    // NUEVA has no record, so it counts as not installed and its local level is empty. PUESTA's
    // removal text shows up only as the word "Eliminar".
    EXPECT_FALSE(shown[1].INSTALADO);
    EXPECT_EQ(shown[1].ACTUALIZ1, "");
    EXPECT_EQ(shown[2].ELIMINAR, "Eliminar");
    EXPECT_TRUE(fs::exists(folder("bin") / "ins" / "exten.ins"));
    // Unlike COMPRUEBA, installing from the list writes no .ins record for the chosen block.
    EXPECT_FALSE(fs::exists(folder("bin") / "ins" / "NUEVA.ins"));
}

TEST_F(UpdateChecker, RemovalDeletesOnlyInsideTheProgramFolder) {
    addCompany(1, "UNO");
    fs::create_directories(folder("bin") / "exten" / "carpeta");
    std::ofstream(folder("bin") / "exten" / "x.py") << "x";
    std::ofstream(folder("bin") / "exten" / "carpeta" / "y.py") << "y";
    // This file lies outside the root, so the test removes it itself at the end.
    std::ofstream(root().parent_path() / "fuera.txt") << "z";
    UpdateRow row;
    row.NOMBRE = "Extra  ";
    row.ELIMINAR = "Eliminar";
    // Entries are parted by the 0xB7 byte; - removes a file and * a folder with its contents. The
    // first two lie under bin and are carried out. The company's table and folder are left alone,
    // as is fuera.txt, since two steps up from bin lead out of the root. The entry marked ? has no
    // effect.
    row.CAD_ELIM =
        "-bin\\exten\\x.py\xB7*bin\\exten\\carpeta\xB7-VYR001\\Emi.dbf\xB7"
        "-bin\\..\\..\\fuera.txt\xB7*VYR001\xB7?bin\\exten";
    ui.answerNo();
    // A no returns the row's label unchanged and deletes nothing; after a yes the label comes back
    // empty.
    EXPECT_EQ(ELIMINARACTUALIZACION(row), "Eliminar");
    EXPECT_TRUE(fs::exists(folder("bin") / "exten" / "x.py"));

    ui.answerYes();
    EXPECT_EQ(ELIMINARACTUALIZACION(row), "");
    EXPECT_FALSE(fs::exists(folder("bin") / "exten" / "x.py"));
    EXPECT_FALSE(fs::exists(folder("bin") / "exten" / "carpeta"));
    EXPECT_TRUE(fs::exists(company(1) / "Emi.dbf"));
    EXPECT_TRUE(fs::exists(root().parent_path() / "fuera.txt"));
    EXPECT_TRUE(fs::exists(folder("bin") / "exten"));
    fs::remove(root().parent_path() / "fuera.txt");
}

}  // namespace
}  // namespace vyr::shell
