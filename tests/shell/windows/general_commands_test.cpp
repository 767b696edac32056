#include "shell/windows/general_commands.h"

#include <gtest/gtest.h>

#include "support/scripted_user_interface.h"
#include "support/windows/qt_application.h"

namespace vyr::shell {
namespace {

using What = test::ScriptedUserInterface::What;

TEST(GeneralCommands, WhatIsNotBuiltSaysSoAndTheQuestionsComeFirst) {
    test::ensureQtApplication();
    test::ScriptedUserInterface ui;
    int resets = 0;
    ShellHost host;
    host.SIGUE = [&resets] { ++resets; };

    COPIASEGURIDAD(host);
    EXPECT_EQ(ui.texts(What::Message).size(), 1u);
    EXPECT_EQ(resets, 1);

    ui.answerNo();
    VIDEOINICIALIZA(host);
    EXPECT_EQ(ui.texts(What::Ask),
              std::vector<std::string>{"Inicializamos todas las configuraciones de pantalla"});
    EXPECT_EQ(resets, 1) << "no reset after the layouts";
}

}  // namespace
}  // namespace vyr::shell
