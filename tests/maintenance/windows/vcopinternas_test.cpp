/*
 * Drives the internal copies window through its own commands and judges it by the files, messages
 * and questions left behind. COPIASINTERNAS does not return until its window closes, so each test
 * passes its steps to run(), which has them executed once the modal window shows. The steps act on
 * the window's logic object, and the call's bool tells whether a restore took place in the open
 * company. Answers to dialogs are queued on root.ui before the command that asks for them, and are
 * consumed in that order.
 */
#include "maintenance/windows/vcopinternas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "backup_root.h"
#include "dbf/driver_settings.h"
#include "maintenance/copseguridad.h"
#include "platform/fonts.h"
#include "runtime/codepage.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "support/files.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/windows/jddw.h"
#include "ui/windows/jdlv.h"
#include "ui/windows/jgride.h"

namespace vyr::maintenance {
namespace {

namespace fs = std::filesystem;
using runtime::Symbol;
using runtime::Value;

class InternalCopiesWindow : public ::testing::Test {
protected:
    // The order matters: widgets need the Qt application, and the daily copy needs the settings
    // and the default folder already pointing at company 1. That copy is the one the tests later
    // find as the last copy.
    InternalCopiesWindow() {
        test::ensureQtApplication();
        settings::loadCompanySettings(root.company(1), 1, "Uno");
        dbf::setDefaultFolder(root.company(1));
        COPSEGURIDAD().DIARIA();
    }
    // The body runs before the member root is destroyed, so the settings are closed while the
    // company's folder object still exists.
    ~InternalCopiesWindow() override { settings::closeCompanySettings(); }

    // Runs the window with `drive` given its logic; answers COPIASINTERNAS.
    bool run(std::function<void(ui::JDLV&, VCOPINTERNAS&)> drive) {
        // Registered before COPIASINTERNAS is called, since that call blocks. The lambda holds its
        // own copy of drive, so it does not depend on the argument's lifetime.
        test::whenModalShows([drive](QWidget* shown) {
            auto* window = dynamic_cast<ui::JDLV*>(shown);
            ASSERT_NE(window, nullptr);
            drive(*window, dynamic_cast<VCOPINTERNAS&>(window->logic()));
        });
        // False after a plain Close, true when a restore closed the window itself.
        return COPIASINTERNAS(nullptr);
    }
    fs::path seg() const { return root.company(1) / "cseg"; }

    test::BackupRoot root;
};

TEST_F(InternalCopiesWindow, OnlyPersonalCopiesTakeANewLabel) {
    test::writeFile(seg() / "3Zcierre.zip", "x");
    // An hour in the future makes this file newer than the copy from the constructor, which puts
    // it in row 1.
    fs::last_write_time(seg() / "3Zcierre.zip",
                        fs::file_time_type::clock::now() + std::chrono::hours(1));
    EXPECT_FALSE(run([this](ui::JDLV& window, VCOPINTERNAS& logic) {
        EXPECT_EQ(window.caption(), "Copias Internas de Seguridad");
        EXPECT_TRUE(test::grabToArtifact(&window, QStringLiteral("vcopinternas")));
        // "Contenido" is 25 characters wide: MulDiv(25, TAM10X, 10) + 3 pixels.
        const ui::GridCore& grid = window.grid()->core();
        // Stays 0 if the column is not found, and the comparison below then fails, because the
        // expected width is at least 3. With TAM10X at 70 it would be 25 * 70 / 10 + 3 = 178.
        int content = 0;
        for (const auto& [column, width] : grid.ACOLUMNAS())
            if (column == Symbol("CONTENIDO")) content = width;
        EXPECT_EQ(content, platform::mulDiv(25, grid.TAM10X(), 10) + 3);
        // Row 1 is the personal copy (the newest), then the last copy.
        EXPECT_TRUE(logic.GRIDSIEDITAMOS(Symbol("DLV"), 1, Symbol("CONTENIDO")));
        EXPECT_FALSE(logic.GRIDSIEDITAMOS(Symbol("DLV"), 2, Symbol("CONTENIDO")));
        // The surrounding blanks are dropped on the way to the file name: " fin " turns
        // 3Zcierre.zip into 3Zfin.zip, as checked after the window has closed.
        EXPECT_TRUE(logic.GRIDPONVALOR(Symbol("DLV"), 1, Symbol("CONTENIDO"), Value(" fin ")));
        EXPECT_FALSE(logic.GRIDPONVALOR(Symbol("DLV"), 2, Symbol("CONTENIDO"), Value("otra")));
        EXPECT_EQ(root.ui.texts(test::ScriptedUserInterface::What::Message).back(),
                  runtime::w1252("Sólo se puede cambiar de rótulo a las copias personales"));
        logic.COMANDO(ui::Cmd::Close);
    }));
    EXPECT_TRUE(fs::exists(seg() / "3Zfin.zip"));
    EXPECT_FALSE(fs::exists(seg() / "3Zcierre.zip"));
}

TEST_F(InternalCopiesWindow, RestoringTheMarkedCopyClosesTheWindowAndAsksForAnUpdate) {
    const fs::path table = root.company(1) / "Diario.dbf";
    const std::string saved = test::readFile(table);
    // Damages the table after the constructor's copy was made, so equality with saved can only
    // come from the restore.
    test::patchFile(table, 40, "XXXX");
    root.ui.answerYes();
    // No Close is sent: the restore ends the modal loop by itself, and without it this call would
    // not return.
    EXPECT_TRUE(run([](ui::JDLV&, VCOPINTERNAS& logic) { logic.COMANDO(ui::Cmd::Edit); }));
    EXPECT_EQ(test::readFile(table), saved);
    EXPECT_EQ(test::readFile(root.company(1) / "__VERSION.dat"), "3");
}

// The question before a copy of the list or an outside file is restored,
// whole; answered No, the window stays and the company is as it was.
TEST_F(InternalCopiesWindow, EachRestoreAsksItsOwnQuestion) {
    test::writeFile(seg() / "3Zcierre.zip", "x");
    // The question quotes this date, so it has to be fixed: 15 March 2024 is a Friday and the 12
    // seconds are not shown. It also makes this copy older than the constructor's, hence the last
    // row.
    test::setLocalWriteTime(seg() / "3Zcierre.zip", 2024, 3, 15, 10, 11, 12);
    const std::string file = root.dir.path().string() + "/fuera.zip";
    test::writeFile(file, "x");
    const std::string sure = "¿ Está completamente seguro que quiere realizar la recuperación ?";
    struct Case {
        const char* name;
        std::function<void(VCOPINTERNAS&)> restore;
        std::string question;
    };
    const Case cases[] = {
        {"the marked copy",
         [this](VCOPINTERNAS& logic) {
             root.ui.answerNo();
             // The personal copy is the oldest, the last row.
             logic.COMANDO(ui::Cmd::Last);
             logic.COMANDO(ui::Cmd::Edit);
         },
         "Se va a proceder a la recuperación de los datos resguardados, en base ala copia que se "
         "hizo el  Viernes, 15 de Marzo de 2024 a las 10:11.\r\nLa recuperación supondrá que se "
         "va a perder todo el trabajo posterior a la fecha de la copia.\r\n" +
             sure},
        {"an outside file",
         [this, &file](VCOPINTERNAS& logic) {
             // The file dialog comes first and the question second, so the answers are queued in
             // that order.
             root.ui.answerFile(file).answerNo();
             // Without a company maker the first item of "Otros" is the
             // outside restore.
             logic.OTROS(1);
         },
         "Se va a recuperar el fichero de copia de seguridad :\r\n" + file + "\r\n\r\n" + sure},
    };
    const std::string diary = test::readFile(root.company(1) / "Diario.dbf");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        root.ui.clear();
        // Capturing c by reference works because run() returns only after the window has closed,
        // within the same iteration.
        EXPECT_FALSE(run([&c](ui::JDLV&, VCOPINTERNAS& logic) {
            c.restore(logic);
            logic.COMANDO(ui::Cmd::Close);
        }));
        // Comparing the whole list also proves that exactly one question was asked.
        EXPECT_EQ(root.ui.texts(test::ScriptedUserInterface::What::Ask),
                  std::vector<std::string>{runtime::w1252(c.question)});
        EXPECT_EQ(test::readFile(root.company(1) / "Diario.dbf"), diary);
    }
}

// A new copy says what it is called and where it went.
TEST_F(InternalCopiesWindow, ANewCopyAndADeletionStayInTheWindow) {
    // The name is asked for between the two confirmations, so the text stands between the two Yes
    // answers.
    root.ui.answerYes().answerText(runtime::w1252("Cierre año")).answerYes();
    EXPECT_FALSE(run([this](ui::JDLV&, VCOPINTERNAS& logic) {
        logic.COMANDO(ui::Cmd::New);
        // The "ñ" is dropped from the name, both in the message and in the file: "Cierre año"
        // becomes 3ZCierre ao.zip.
        EXPECT_EQ(
            root.ui.texts(test::ScriptedUserInterface::What::Message),
            (std::vector<std::string>{"Creada la copia de seguridad interna Cierre ao\r\nen " +
                                      (seg() / "3ZCierre ao.zip").string()}));
        logic.COMANDO(ui::Cmd::Delete);
        logic.COMANDO(ui::Cmd::Close);
    }));
    // The new copy came first, and was the one deleted.
    EXPECT_FALSE(fs::exists(seg() / "3ZCierre ao.zip"));
    EXPECT_TRUE(fs::exists(seg() / "3ultcop.zip"));
}

TEST_F(InternalCopiesWindow, ACopyRestoredIntoANewCompanyReplacesItsDataAndAsksForItsIndexes) {
    const std::string saved = test::readFile(root.company(1) / "Diario.dbf");
    std::string proposed;
    // With a maker installed, the first item of "Otros" restores into a new company. The lambda
    // fills proposed and patches the new company's table, so the later match with saved proves
    // that the data was replaced.
    newCompanyMaker() = [&](platform::WindowHandle, const std::string& name) {
        proposed = name;
        root.addCompany(7, "Copia");
        test::patchFile(root.company(7) / "Diario.dbf", 40, "XXXX");
        return std::optional<std::pair<int, std::string>>({7, "Copia"});
    };
    // The result is false because the open company was not the one restored, and the window stays
    // until Close.
    EXPECT_FALSE(run([](ui::JDLV&, VCOPINTERNAS& logic) {
        // The last row is the last copy, which has no content text.
        logic.COMANDO(ui::Cmd::Last);
        logic.COMANDO(ui::Cmd::FirstOther);
        logic.COMANDO(ui::Cmd::Close);
    }));
    // The maker is global and refers to locals of this test, so it has to be removed before they
    // go out of scope; it would also change the "Otros" menu for other tests.
    newCompanyMaker() = nullptr;
    EXPECT_EQ(proposed, "Uno - Rec. Copia");
    EXPECT_EQ(test::readFile(root.company(7) / "Diario.dbf"), saved);
    EXPECT_EQ(test::readFile(root.company(7) / "reindex.dat"), "xx");
    EXPECT_EQ(root.ui.texts(test::ScriptedUserInterface::What::Message).back(),
              "Creada la copia en la empresa : Copia");
}

}  // namespace
}  // namespace vyr::maintenance
