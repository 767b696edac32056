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

namespace vyr::shell {
namespace {

using What = test::ScriptedUserInterface::What;

common::CLLL_BLOQUE block(const std::string& name) {
    common::CLLL_BLOQUE b;
    b.PONNOMBRE(name);
    b.PONVALOR("NOMBRE", "Modelos de impuestos 2026", true);
    b.PONVALOR("FECHA", "15/01/2026", true);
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
    notice.show();
    EXPECT_FALSE(notice.control("NOAVISAR")->isVisible());
    test::grabToArtifact(&notice, "shell_update_notice");
    test::clickButton(&notice, "SIGUIENTE");
    EXPECT_TRUE(notice.answer.SICOMPROBAR);

    VACTUALIZAR muted(nullptr);
    muted.SETUP2(block("IMPUESTOS"), false);
    EXPECT_TRUE(muted.control<QCheckBox>("NOAVISAR")->isChecked());
}

TEST_F(UpdateWindows, TheListInstallsTheCurrentRowAfterAskingAndRemovesAfterAsking) {
    std::vector<UpdateRow> rows(2);
    rows[0].CLAVE = "VYR4";
    rows[0].NOMBRE = "Programa";
    rows[0].INSTALADO = true;
    rows[1].CLAVE = "EXTRA";
    rows[1].NOMBRE = "Extra  ";
    rows[1].INSTALADO = true;
    rows[1].ELIMINAR = "Eliminar";
    VACTCONSULTA list(nullptr, rows);
    list.show();
    auto* grid = list.control<QTreeWidget>("LISTA");
    ASSERT_EQ(grid->topLevelItemCount(), 2);
    test::grabToArtifact(&list, "shell_update_list");
    grid->setCurrentItem(grid->topLevelItem(1));

    ui.answerNo();
    list.ELIMINAR();
    EXPECT_EQ(grid->topLevelItem(1)->text(6), "Eliminar");
    ui.answerNo();
    list.INSTALAR();
    EXPECT_FALSE(list.chosen());
    ui.answerYes();
    list.INSTALAR();
    EXPECT_EQ(list.chosen(), std::optional<std::string>("EXTRA"));
    EXPECT_EQ(ui.texts(What::Ask).back(), "\xBF Instalamos Extra ?");
}

}  // namespace
}  // namespace vyr::shell
