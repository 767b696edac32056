/*
 * Checks the dialog helpers: which box each one shows, with what title, icon and default button,
 * and how the user's answer becomes a return value. The scripted interface records each dialog as
 * an event and replies with the queued answers in order, so answers must be queued before the
 * call. Accented letters appear as single bytes, not as UTF-8.
 */
#include "core/mensaje.h"

#include <gtest/gtest.h>

#include "core/traduce.h"
#include "support/scripted_user_interface.h"

namespace vyr::core {
namespace {

using test::ScriptedUserInterface;
using What = ScriptedUserInterface::What;
using Answer = platform::UserInterface::Answer;

// No answer is queued: an information box has only one outcome.
TEST(MensajeTest, InformationAlwaysAnswersTrue) {
    ScriptedUserInterface ui;
    EXPECT_TRUE(MENSAJE("Hecho"));
    ASSERT_EQ(ui.events().size(), 1u);
    EXPECT_EQ(ui.events()[0].what, What::Message);
    EXPECT_EQ(ui.events()[0].text, "Hecho");
    EXPECT_EQ(ui.events()[0].title, "Informaci\xF3n");
    EXPECT_EQ(ui.events()[0].icon, platform::UserInterface::Icon::Information);
}

TEST(MensajeTest, QuestionIsTrueOnlyForYes) {
    ScriptedUserInterface ui;
    // The first question takes the Yes and the second the No.
    ui.answerYes().answerNo();
    EXPECT_TRUE(PREGUNTA("\xBF Seguimos ?"));
    EXPECT_FALSE(PREGUNTA("\xBF Seguimos ?"));
    EXPECT_EQ(ui.events()[0].title, "Pregunta");
    EXPECT_TRUE(ui.events()[0].defaultYes);
}

// A question whose Yes rewrites data offers No as the default button.
TEST(MensajeTest, QuestionWithNoAsDefault) {
    ScriptedUserInterface ui;
    ui.answerYes().answerNo();
    EXPECT_TRUE(PREGUNTANO("\xBF Renumeramos ?"));
    EXPECT_FALSE(PREGUNTANO("\xBF Renumeramos ?"));
    ASSERT_EQ(ui.events().size(), 2u);
    EXPECT_EQ(ui.events()[0].what, What::Ask);
    EXPECT_EQ(ui.events()[0].title, "Pregunta");
    EXPECT_FALSE(ui.events()[0].defaultYes);
}

// The callback runs after the box has been shown: one event is already recorded when it is called.
TEST(MensajeTest, ErrorBoxThenFocusBack) {
    ScriptedUserInterface ui;
    bool refocused = false;
    MUESTRAERRORF("Mal", [&] {
        EXPECT_EQ(ui.events().size(), 1u);
        refocused = true;
    });
    EXPECT_TRUE(refocused);
    EXPECT_EQ(ui.events()[0].icon, platform::UserInterface::Icon::Error);
    // An empty function is accepted; the box appears and nothing follows it.
    MUESTRAERRORF("Mal", {});
    EXPECT_EQ(ui.events().size(), 2u);
}

// Yes, No and Cancel come back as 6, 7 and 2, the button numbers of a Windows message box, so
// callers must compare with these and not treat the result as true or false.
TEST(MensajeTest, ThreeWayQuestionGivesButtonNumbers) {
    ScriptedUserInterface ui;
    ui.answer(Answer::Yes).answer(Answer::No).answer(Answer::Cancel);
    EXPECT_EQ(PREGUNTACANCELAR("q"), 6);
    EXPECT_EQ(PREGUNTACANCELAR("q"), 7);
    EXPECT_EQ(PREGUNTACANCELAR("q"), 2);
}

// The question is whether to cancel, so dismissing it counts as agreement and only an explicit No
// carries on.
TEST(MensajeTest, CancelConfirmationIsFalseOnlyForNo) {
    ScriptedUserInterface ui;
    ui.answer(Answer::Yes).answer(Answer::No).answer(Answer::Cancel);
    EXPECT_TRUE(MENSCANCELAR());
    EXPECT_FALSE(MENSCANCELAR());
    EXPECT_TRUE(MENSCANCELAR());
    EXPECT_EQ(ui.events()[0].text, "\xBF Cancelamos ?");
    EXPECT_EQ(ui.events()[0].title, "Comprobaci\xF3n");
}

TEST(MensajeTest, CaptionsAreTranslated) {
    ScriptedUserInterface ui;
    setTranslations({{"Informaci\xF3n", "Information"}, {"Pregunta", "Question"}});
    ui.answerNo();
    MENSAJE("x");
    PREGUNTA("y");
    // The translations are shared by the process. Other tests expect the Spanish titles, so the
    // table is emptied; the events already recorded keep the titles they were shown with.
    setTranslations({});
    EXPECT_EQ(ui.events()[0].title, "Information");
    EXPECT_EQ(ui.events()[1].title, "Question");
}

}  // namespace
}  // namespace vyr::core
