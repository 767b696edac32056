#include "support/scripted_user_interface.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using vyr::platform::ui;
using vyr::platform::UserInterface;
using vyr::test::ScriptedUserInterface;
using What = ScriptedUserInterface::What;

namespace {

// A routine as business code writes it: it confirms, works under the wait
// window and reports.
int deleteRecords(int count) {
    // The last argument is the answer given when no script is in place, so nothing is deleted
    // unattended.
    if (!ui().ask("Delete the records?", "Question", false)) return 0;
    ui().waitOpen("Deleting", "Please wait", true);
    int done = 0;
    for (; done < count; ++done) {
        // Asked before each record, so done counts finished records only.
        if (ui().waitCancelled()) break;
        ui().waitProgress(1, done + 1, count);
    }
    ui().waitClose();
    ui().message("Deleted " + std::to_string(done), "Information",
                 UserInterface::Icon::Information);
    return done;
}

}  // namespace

TEST(ScriptedUserInterface, RecordsMessagesAndAnswersQuestionsInOrder) {
    ScriptedUserInterface script;
    script.answerYes();
    EXPECT_EQ(deleteRecords(3), 3);
    EXPECT_EQ(script.texts(What::Ask), std::vector<std::string>{"Delete the records?"});
    EXPECT_EQ(script.texts(What::Message), std::vector<std::string>{"Deleted 3"});
    const auto& ev = script.events();
    // One question, the opening, three progress steps, the closing and the message; asking about
    // cancellation leaves no event.
    ASSERT_EQ(ev.size(), 7u);
    EXPECT_EQ(ev[0].what, What::Ask);
    EXPECT_EQ(ev[1].what, What::WaitOpen);
    EXPECT_EQ(ev[1].title, "Deleting");
    EXPECT_EQ(ev[4].what, What::WaitProgress);
    EXPECT_EQ(ev[4].position, 3);
    EXPECT_EQ(ev[4].total, 3);
    EXPECT_EQ(ev[5].what, What::WaitClose);
}

TEST(ScriptedUserInterface, NoAnswerAndCancelledWait) {
    {
        ScriptedUserInterface script;
        script.answerNo();
        EXPECT_EQ(deleteRecords(3), 0);
        EXPECT_TRUE(script.texts(What::Message).empty());
    }
    {
        ScriptedUserInterface script;
        // The first check lets one record through and the second cancels, so the result is 1 out
        // of 5.
        script.answerYes().cancelWaitAt(2);
        EXPECT_EQ(deleteRecords(5), 1);
        EXPECT_FALSE(script.waitIsOpen());
    }
}

TEST(ScriptedUserInterface, UnexpectedQuestionFailsTheTestNamingIt) {
    ScriptedUserInterface script;
    EXPECT_NONFATAL_FAILURE(deleteRecords(1), "unexpected yes/no question \"Delete the records?\"");
}

TEST(ScriptedUserInterface, AnswerOfAnotherKindFailsTheTest) {
    ScriptedUserInterface script;
    script.answerText("x");
    EXPECT_NONFATAL_FAILURE(ui().ask("Go on?", "Question", true), "answer of another kind");
    // The refused text is still in the queue and would otherwise fail the test when the script
    // goes.
    script.allowUnusedAnswers();
}

TEST(ScriptedUserInterface, UnusedAnswersFailWhenItGoes) {
    // The script lives inside the statement, so its destructor reports the failure while the macro
    // is catching it.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUserInterface script;
            script.answerYes();
        },
        "never asked for");
}

TEST(ScriptedUserInterface, PickersAnswerFromTheQueue) {
    ScriptedUserInterface script;
    // Answers are used in the order queued, so the calls below must follow the same order. nullopt
    // stands for a folder picker closed without a choice.
    script.answerText("ABC")
        .answerNumber(12.5)
        .answerDate(vyr::runtime::Date::fromYmd(2024, 2, 29))
        .answerFolder(std::nullopt)
        .answerChoice(1)
        .answer(UserInterface::Answer::Cancel);
    EXPECT_EQ(ui().askText("Name", "T", ""), "ABC");
    EXPECT_EQ(ui().askNumber("Amount", "T", 0, 2), 12.5);
    EXPECT_EQ(ui().askDate("Date", "T", {}), vyr::runtime::Date::fromYmd(2024, 2, 29));
    EXPECT_EQ(ui().askFolder("Folder", "/"), std::nullopt);
    EXPECT_EQ(ui().askChoice("Pick", "T", {"a", "b"}, 0), 1);
    EXPECT_EQ(ui().askYesNoCancel("Save?", "T"), UserInterface::Answer::Cancel);
}

TEST(ScriptedUserInterface, RestoresTheSilentInterfaceWhenItGoes) {
    {
        ScriptedUserInterface script;
        EXPECT_EQ(&ui(), &script);
    }
    // Without a script, a yes/no question gets its default. A text question gets nothing, even
    // though "x" is offered as the default.
    EXPECT_TRUE(ui().ask("?", "", true));
    EXPECT_FALSE(ui().ask("?", "", false));
    EXPECT_EQ(ui().askText("?", "", "x"), std::nullopt);
    EXPECT_FALSE(ui().waitCancelled());
}
