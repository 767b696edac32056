/*
 * Drives the update notice and the list of updates as a user would and checks what they hand back.
 * The notice is filled from a block of named values and its buttons are clicked directly, so its
 * answer is read from the window object. The list runs modally: a callback registered beforehand
 * works the window while EDICIONACTUALIZACIONES waits, and the chosen key comes back as that
 * call's result. The questions it asks get the answers queued on the scripted user interface just
 * before them.
 */
#include "shell/windows/update_windows.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "platform/system_text.h"
#include "runtime/codepage.h"
#include "support/scripted_user_interface.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/list_source.h"
#include "ui/windows/jddw.h"
#include "ui/windows/jdlv.h"

namespace vyr::shell {
namespace {

using What = test::ScriptedUserInterface::What;

common::CLLL_BLOQUE block(const std::string& name) {
    common::CLLL_BLOQUE b;
    b.PONNOMBRE(name);
    b.PONVALOR("NOMBRE", "Modelos de impuestos 2026", true);
    b.PONVALOR("FECHA", "15/01/2026", true);
    // The key is converted because the source text is UTF-8 and the program's strings are
    // Windows-1252; unconverted, its Ñ would be two bytes and the value would be stored under
    // another key.
    b.PONVALOR(runtime::w1252("TAMAÑO"), "183220", true);
    b.PONVALOR("MENSAJE", "Nuevos modelos.\r\nInstale antes de presentar.", true);
    return b;
}

class UpdateWindows : public ::testing::Test {
protected:
    void SetUp() override { test::ensureQtApplication(); }
    test::ScriptedUserInterface ui;
};

TEST_F(UpdateWindows, TheNoticeShowsTheUpdateAndItsButtonsAnswer) {
    struct Case {
        const char* button;
        bool tick;
        UpdateNoticeAnswer answer;
    } cases[] = {
        {"ACTUALIZAR", false, {true, true, false}},
        {"SIGUIENTE", true, {false, false, true}},
        {"CANCELAR", false, {false, true, false}},
    };
    for (const Case& c : cases) {
        VACTUALIZAR notice(nullptr);
        notice.SETUP2(block("IMPUESTOS"), true);
        // The box holds the opposite of SETUP2's second argument: true here leaves it clear, false
        // in the next test ticks it.
        EXPECT_FALSE(notice.control<QCheckBox>("NOAVISAR")->isChecked()) << "followed: unticked";
        EXPECT_EQ(notice.control<QLabel>("BYTES")->text(), "183220 bytes");
        notice.control<QCheckBox>("NOAVISAR")->setChecked(c.tick);
        test::clickButton(&notice, c.button);
        EXPECT_EQ(notice.answer.SIACTUALIZAR, c.answer.SIACTUALIZAR) << c.button;
        EXPECT_EQ(notice.answer.SICOMPROBAR, c.answer.SICOMPROBAR) << c.button;
        EXPECT_EQ(notice.answer.SISEGUIR, c.answer.SISEGUIR) << c.button;
    }
}

TEST_F(UpdateWindows, TheProgramUpdateHasNoTickBox) {
    VACTUALIZAR notice(nullptr);
    notice.SETUP2(block("VYR4"), true);
    // Shown first because Qt reports a child as not visible while its window is hidden, and the
    // check would then pass for any box.
    notice.show();
    EXPECT_FALSE(notice.control("NOAVISAR")->isVisible());
    test::grabToArtifact(&notice, "shell_update_notice");
    test::clickButton(&notice, "SIGUIENTE");
    EXPECT_TRUE(notice.answer.SICOMPROBAR);

    VACTUALIZAR muted(nullptr);
    muted.SETUP2(block("IMPUESTOS"), false);
    EXPECT_TRUE(muted.control<QCheckBox>("NOAVISAR")->isChecked());
}

// The list is a list window with its toolbar, help topic and layout key;
// "Instalar" asks and accepts the current row, the "Eliminar" cell asks
// before it removes anything.
TEST_F(UpdateWindows, TheListInstallsTheCurrentRowAfterAskingAndRemovesAfterAsking) {
    std::vector<UpdateRow> rows(2);
    rows[0].CLAVE = "VYR4";
    rows[0].NOMBRE = "Programa";
    rows[0].INSTALADO = true;
    rows[1].CLAVE = "EXTRA";
    // The trailing blanks are there to be trimmed: the question checked at the end has a single
    // space between "Extra" and the question mark.
    rows[1].NOMBRE = "Extra  ";
    rows[1].INSTALADO = true;
    rows[1].ELIMINAR = "Eliminar";
    std::optional<std::string> chosen;
    bool looked = false;
    test::whenModalShows([&](QWidget* window) {
        auto* dlv = dynamic_cast<ui::JDLV*>(window);
        ASSERT_NE(dlv, nullptr);
        auto& list = dynamic_cast<VACTCONSULTA&>(dlv->logic());
        EXPECT_EQ(window->windowTitle(), "Actualizaciones disponibles");
        EXPECT_EQ(list.CAYUDA(), "Act");
        EXPECT_EQ(list.CLAVEVIDEO(), "ACT");
        // The two of the list, then the screen set-up every list window has.
        const std::vector<ui::ListToolButton>& buttons = list.toolbarButtons();
        ASSERT_EQ(buttons.size(), 3u);
        EXPECT_EQ(buttons[2].command, ui::Cmd::ScreenSetup);
        EXPECT_EQ(buttons[0].image, 52);
        EXPECT_EQ(buttons[0].command, ui::Cmd::Close);
        EXPECT_EQ(buttons[0].caption, "Terminar");
        EXPECT_TRUE(buttons[0].tooltip.empty());
        EXPECT_EQ(buttons[1].image, 104);
        EXPECT_EQ(buttons[1].command, VACTCONSULTA::kInstalar);
        EXPECT_EQ(buttons[1].tooltip, runtime::w1252("Instala la actualización actual"));
        EXPECT_TRUE(buttons[0].separatorAfter && buttons[1].separatorAfter);
        test::grabToArtifact(window, "shell_update_list");
        // Records count from 1, so this is rows[1], EXTRA, the row with text in its ELIMINAR cell.
        list.source().cursor().goTo(2);
        ui.answerNo();
        EXPECT_EQ(list.GRIDOPERACION(runtime::Symbol("ELIMINAR"), {}, 0).asString(), "Eliminar")
            << "a removal refused keeps the cell";
        // Refused, the command must leave the list open with nothing chosen; the same command is
        // then accepted.
        ui.answerNo();
        list.COMANDO(VACTCONSULTA::kInstalar);
        EXPECT_FALSE(list.chosen());
        EXPECT_TRUE(window->isVisible());
        ui.answerYes();
        list.COMANDO(VACTCONSULTA::kInstalar);
        looked = true;
        // Closes the list if accepting has not, since EDICIONACTUALIZACIONES returns only when the
        // window ends.
        if (window->isVisible()) window->close();
    });
    chosen = EDICIONACTUALIZACIONES(nullptr, rows);
    EXPECT_TRUE(looked);
    EXPECT_EQ(chosen, std::optional<std::string>("EXTRA"));
    EXPECT_EQ(ui.texts(What::Ask).back(), "\xBF Instalamos Extra ?");
}

}  // namespace
}  // namespace vyr::shell
