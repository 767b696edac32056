/*
 * Follows attached files from the picked original to a numbered copy in the attachment folder, and
 * the list of their names into the rows of kDatosInformacion. NUEVO copies the file at once but
 * only adds its name in memory; GRABA stores the list and, if that succeeds, empties it, so
 * LEEDATOS or a new object must read it again. BORRA likewise acts on the file at once and on the
 * stored list only at the next save. Folder and rows can therefore differ between saves, and the
 * tests check both sides.
 */
#include "invoicing/attachments.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "accounting_company.h"
#include "core/globals.h"
#include "data/fetidat.h"
#include "data/table_numbers.h"
#include "invoicing/invoice_deletion.h"
#include "platform/file_routines.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::invoicing {
namespace {

namespace fs = std::filesystem;

// Points the global folders and company number at a temporary data root. The company number 1
// gives the 001 that starts the expected file names.
class AttachmentsTest : public ::testing::Test {
protected:
    AttachmentsTest()
        : company(7),
          previousRoot_(core::CARPETARAIZ),
          previousCommon_(core::CARPETACOMUN),
          previousCompany_(settings::companySettings().NUMEMPRESA) {
        core::CARPETARAIZ = company.root.path().string() + "/";
        // The folder last picked is saved in this data root's program-wide
        // settings, never in the folder the test runs from.
        fs::create_directories(company.root.path() / "Comun");
        core::CARPETACOMUN = (company.root.path() / "Comun").string() + "/";
        settings::companySettings().NUMEMPRESA = 1;
        fs::create_directories(picked());
    }
    // The body runs before the company member is destroyed. A Pargen.dbf in the working folder
    // would mean that settings were written outside the data root.
    ~AttachmentsTest() override {
        EXPECT_FALSE(fs::exists("Pargen.dbf"));
        core::CARPETARAIZ = previousRoot_;
        core::CARPETACOMUN = previousCommon_;
        settings::companySettings().NUMEMPRESA = previousCompany_;
    }

    fs::path picked() const { return company.root.path() / "docs"; }
    // A file the user picks, in the stored form of its path.
    std::string pick(const std::string& name) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is handed out.
        std::ofstream(picked() / name) << "contenido de " << name;
        return (picked() / name).string();
    }
    std::vector<std::string> folderFiles() {
        std::vector<std::string> files;
        for (const auto& entry : fs::directory_iterator(attachmentFolder()))
            files.push_back(entry.path().filename().string());
        // A directory iterator promises no order, so the names are sorted before they are
        // compared.
        std::sort(files.begin(), files.end());
        return files;
    }

    test::AccountingCompany company;

private:
    std::string previousRoot_;
    std::string previousCommon_;
    std::uint32_t previousCompany_;
};

TEST_F(AttachmentsTest, CopiesTakeTheNextCounterPastNamesAlreadyThere) {
    CLJUSTIFICANTES attached("E", 7);
    ASSERT_TRUE(attached.NUEVO(pick("factura.pdf")));
    EXPECT_EQ(folderFiles(),
              (std::vector<std::string>{"001_E_00001_factura.pdf", "001_E_Control.num"}));
    // The counter file keeps the number just used, not the next one.
    EXPECT_EQ(platform::readWholeFile((attachmentFolder() / "001_E_Control.num").string()), "1");
    // A counter file lost while a file of the next counter exists.
    fs::remove(attachmentFolder() / "001_E_Control.num");
    // Number 1 is now taken by two files, neither called albaran.pdf. The copy must still move on
    // to 2, so a number counts as taken whatever name follows it.
    std::ofstream(attachmentFolder() / "001_E_00001_otro.txt") << "x";
    ASSERT_TRUE(attached.NUEVO(pick("albaran.pdf")));
    EXPECT_EQ(attached.names().back(), "001_E_00002_albaran.pdf");
    EXPECT_EQ(attached.shownNames(), (std::vector<std::string>{"factura.pdf", "albaran.pdf"}));
    // The argument is the company number, not record 7 or a file counter.
    EXPECT_TRUE(SITIENEJUSTIFICANTES(1));
    EXPECT_FALSE(SITIENEJUSTIFICANTES(2));
    EXPECT_FALSE(attached.NUEVO((picked() / "no_existe.pdf").string()));
    EXPECT_EQ(company.ui.texts(test::ScriptedUserInterface::What::Message).size(), 1u);
}

TEST_F(AttachmentsTest, AnyNameTheListHoldsReadsBackAcrossPieces) {
    CLJUSTIFICANTES attached("E", 9);
    // The name holds both the semicolon that separates the list and the percent form of a
    // semicolon. Each must come back as it was, with no split and no decoding of the typed %3B.
    ASSERT_TRUE(attached.NUEVO(pick("a;b%3B c.pdf")));
    ASSERT_TRUE(
        attached.NUEVO(pick("un nombre bastante largo para partir la lista en trozos.pdf")));
    // The names are copied before the save because GRABA empties the list. The second name alone
    // has 71 characters with its prefix, more than the 64 one row holds.
    const std::vector<std::string> names = attached.names();
    EXPECT_TRUE(attached.GRABA(9));
    const CLJUSTIFICANTES read("E", 9);
    EXPECT_EQ(read.names(), names);
    EXPECT_EQ(read.names()[0], "001_E_00001_a;b%3B c.pdf");
}

// "Borrar" asks by the stored name; a yes deletes the file at once. An
// editing then cancelled leaves the stored list naming the file, and the
// next reading drops the name; the save writes the list without it and
// empties the list in memory.
TEST_F(AttachmentsTest, AFileTakenOffTheListGoesAtOnce) {
    CLJUSTIFICANTES attached("E", 3);
    ASSERT_TRUE(attached.NUEVO(pick("uno.pdf")));
    ASSERT_TRUE(attached.NUEVO(pick("dos.pdf")));
    ASSERT_TRUE(attached.NUEVO(pick("tres.pdf")));
    EXPECT_TRUE(attached.GRABA(3));
    EXPECT_TRUE(attached.names().empty());
    attached.LEEDATOS(3);

    company.ui.answerNo();
    // Positions count from 1, so 2 is dos.pdf.
    EXPECT_FALSE(attached.BORRA(2));
    EXPECT_TRUE(fs::exists(attachmentFolder() / "001_E_00002_dos.pdf"));
    EXPECT_EQ(attached.names().size(), 3u);
    company.ui.answerYes();
    ASSERT_TRUE(attached.BORRA(2));
    EXPECT_EQ(company.ui.texts(test::ScriptedUserInterface::What::Ask),
              (std::vector<std::string>{
                  "\xBF Borramos de la lista el justificante : 001_E_00002_dos.pdf ?",
                  "\xBF Borramos de la lista el justificante : 001_E_00002_dos.pdf ?"}));
    EXPECT_FALSE(fs::exists(attachmentFolder() / "001_E_00002_dos.pdf"));
    const std::vector<std::string> left{"001_E_00001_uno.pdf", "001_E_00003_tres.pdf"};
    EXPECT_EQ(attached.names(), left);
    // A new object leaves out names whose file is gone, while attachedFileNames gives the stored
    // list unfiltered. That is why one finds two names and the other three.
    EXPECT_EQ(CLJUSTIFICANTES("E", 3).names(), left) << "the editing cancelled";
    EXPECT_EQ(attachedFileNames("E", 3).size(), 3u) << "the stored list as it was";

    EXPECT_TRUE(attached.GRABA(3));
    EXPECT_EQ(attachedFileNames("E", 3), left);
    EXPECT_TRUE(fs::exists(attachmentFolder() / "001_E_00001_uno.pdf"));
    EXPECT_TRUE(fs::exists(attachmentFolder() / "001_E_00003_tres.pdf"));
}

// A list that cannot be written stays in memory, so the next save writes it;
// the save says it failed.
TEST_F(AttachmentsTest, AListThatCannotBeWrittenIsKeptForTheNextSave) {
    CLJUSTIFICANTES attached("E", 3);
    ASSERT_TRUE(attached.NUEVO(pick("uno.pdf")));
    ASSERT_TRUE(attached.NUEVO(pick("dos.pdf")));
    data::FETIDAT& rows = *company.registry.N<data::FETIDAT>(data::kDatosInformacion);
    // Earlier messages are dropped so that the count below covers the failed save alone.
    company.ui.clear();
    // This is the registry's own table object, the one the save writes through, so making it
    // read-only forces the failure. It must be writable again before the second save.
    rows.SOLOLECTURA(true);
    EXPECT_FALSE(attached.GRABA(3));
    rows.SOLOLECTURA(false);
    const std::vector<std::string> told =
        company.ui.texts(test::ScriptedUserInterface::What::Message);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("(la tabla es de s\xF3lo lectura)"), std::string::npos) << told[0];
    EXPECT_EQ(attached.names().size(), 2u);
    EXPECT_TRUE(attached.GRABA(3));
    EXPECT_EQ(CLJUSTIFICANTES("E", 3).names().size(), 2u);
}

// The counter is taken as the counter file holds it; only one above
// 99999999 starts again at 1.
TEST_F(AttachmentsTest, TheCounterIsTakenAsStoredUnlessItIsTooLarge) {
    // A stored 0 is used as it is and gives 00000, whereas a folder with no counter file starts at
    // 1. The last value is one above the limit.
    const struct {
        const char* stored;
        const char* name;
    } cases[] = {
        {"0", "001_E_00000_a.pdf"},
        {"41", "001_E_00041_a.pdf"},
        {"100000000", "001_E_00001_a.pdf"},
    };
    fs::create_directories(attachmentFolder());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Each case starts from an empty folder, so the stored counter alone decides the number.
        for (const auto& entry : fs::directory_iterator(attachmentFolder())) fs::remove(entry);
        std::ofstream(attachmentFolder() / "001_E_Control.num") << c.stored;
        CLJUSTIFICANTES attached("E", 0);
        ASSERT_TRUE(attached.NUEVO(pick("a.pdf")));
        EXPECT_EQ(attached.names(), std::vector<std::string>{c.name});
    }
}

// A row of the record's information another user holds stops its
// deletion: the rows that list the files stay, and so do the files.
TEST_F(AttachmentsTest, TheFilesOfARecordGoOnlyWithTheRowsThatListThem) {
    CLJUSTIFICANTES attached("E", 5);
    ASSERT_TRUE(attached.NUEVO(pick("uno.pdf")));
    EXPECT_TRUE(attached.GRABA(5));
    data::FETIDAT& rows = *company.registry.N<data::FETIDAT>(data::kDatosInformacion);
    ASSERT_TRUE(rows.COMMIT());
    // The first handle gives up its locks so that the second, playing the other user, can lock row
    // 1. The short list fits in that one row.
    rows.UNLOCK();
    data::JSERVER other(rows.FILESPEC(), true);
    ASSERT_TRUE(other.RLOCK(1));
    EXPECT_FALSE(BORRAINFOADICIONAL("E", 5));
    EXPECT_TRUE(fs::exists(attachmentFolder() / "001_E_00001_uno.pdf"));
    other.UNLOCK();
    // With the lock gone the same call succeeds, which shows that the refused attempt left the
    // rows and the file ready for another try.
    EXPECT_TRUE(BORRAINFOADICIONAL("E", 5));
    EXPECT_FALSE(fs::exists(attachmentFolder() / "001_E_00001_uno.pdf"));
    EXPECT_TRUE(CLJUSTIFICANTES("E", 5).names().empty());
}

TEST_F(AttachmentsTest, ADeletionReachesNoFileOutsideTheFolder) {
    fs::create_directories(attachmentFolder());
    std::ofstream(company.root.path() / "secreto.txt") << "x";
    data::FETIDAT& rows = *company.registry.N<data::FETIDAT>(data::kDatosInformacion);
    // The row is written directly because NUEVO builds its names itself and would not store a
    // path. One entry climbs out with two dots and the other is absolute.
    ASSERT_TRUE(rows.APPEND());
    rows.TIPO("E");
    rows.NUMERO(4);
    rows.CLAVE("?");
    rows.TEXTO("../secreto.txt;" + company.root.path().string() + "/secreto.txt");
    // Names that lead out of the folder do not make the deletion fail: it reports success and the
    // outside file stays.
    EXPECT_TRUE(BORRAINFOADICIONAL("E", 4));
    EXPECT_TRUE(fs::exists(company.root.path() / "secreto.txt"));
    EXPECT_TRUE(CLJUSTIFICANTES("E", 4).names().empty());
}

}  // namespace
}  // namespace vyr::invoicing
