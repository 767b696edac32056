/*
 * Checks the reminder window and its editor against a real table in a temporary directory. The
 * fixture writes reminders to disk, opens the window on a store it keeps itself, and reads the
 * table again through a fresh store to tell saved changes from those still in memory. Questions
 * and messages go to a scripted interface whose answers are queued beforehand, while editors and
 * pick lists are handled by callbacks armed before the call that opens them. Network users,
 * framework services and the result data are global, so tests that set them have to leave them
 * clean.
 */
#include "ui/windows/vavisos.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "core/clred.h"
#include "core/globals.h"
#include "runtime/codepage.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/windows/framework.h"
#include "ui/windows/jddw.h"
#include "ui/windows/jgride.h"
#include "ui/windows/keldorsle.h"
#include "ui/windows/vjlee.h"

namespace ui = vyr::ui;
using vyr::runtime::Date;
using vyr::test::ScriptedUserInterface;

namespace {

// Read once, so the seeded dates and the expected ones are counted from the same day.
const Date kToday = Date::today();

class ReminderWindow : public ::testing::Test {
protected:
    void SetUp() override { vyr::test::ensureQtApplication(); }
    // Drops the users that some tests set through INIRED, so that the next test starts without a
    // network.
    void TearDown() override { vyr::core::endNetwork(); }
    // A table holding reminders at these distances from today (notice 0).
    void seed(std::initializer_list<int> days) {
        // A local store that hides the member of the same name. It is gone before open() reads the
        // table, so the window sees only what GRABAR wrote. The 0 passed first to GRABAUNO adds a
        // new reminder.
        ui::CLAVISOS store(dir.path(), kAna);
        for (int d : days) store.GRABAUNO(0, "aviso " + std::to_string(d), kToday.addDays(d), 0);
        ASSERT_TRUE(store.GRABAR());
    }
    std::unique_ptr<ui::VAVISOS> open(bool right = true) {
        // The window works on this store by reference, so the store has to outlive it. A second
        // open() replaces the store, and any window from the first must be gone by then.
        store = std::make_unique<ui::CLAVISOS>(dir.path(),
                                               ui::ReminderReader{std::string("ANA"), right});
        return std::make_unique<ui::VAVISOS>(nullptr, *store);
    }
    // Counts what is on disk through a new store; changes the window has not saved do not show
    // here.
    int saved() const { return ui::CLAVISOS(dir.path(), kAna).NLISTA(); }
    static bool enabled(ui::VAVISOS& w, const char* name) { return w.control(name)->isEnabled(); }

    // Has the right to change, so seeding works even in tests that open the window without it.
    const ui::ReminderReader kAna{std::string("ANA"), true};
    vyr::test::TempDir dir;
    std::unique_ptr<ui::CLAVISOS> store;
};

TEST_F(ReminderWindow, NothingDueLeavesOnlyTheChangeButtons) {
    // Five days ahead with a notice of 0 is not due yet, so there is nothing to browse, move or
    // delete, but a new reminder can still be made.
    seed({5});
    auto w = open();
    EXPECT_EQ(w->messageBox()->toPlainText(), "No hay avisos para hoy");
    EXPECT_EQ(w->messageBox()->palette().color(QPalette::Base), QColor(128, 0, 0));
    EXPECT_EQ(w->messageBox()->palette().color(QPalette::Text), QColor(255, 255, 255));
    for (const char* name : {"ANTERIOR", "SIGUIENTE", "EDITAR", "ELIMINAR", "FECHA"})
        EXPECT_FALSE(enabled(*w, name)) << name;
    for (const char* name : {"CAMBIOS", "NUEVO", "FINAL"}) EXPECT_TRUE(enabled(*w, name)) << name;
    EXPECT_TRUE(w->windowTitle().endsWith(" : AVISOS"));
}

TEST_F(ReminderWindow, AReminderOnItsWayIsWhiteAndAReaderWithoutTheRightOnlyReads) {
    seed({-1, 0});
    auto w = open(false);
    // Needed for the checks below: in a window that was never shown every control reports itself
    // as not visible, and they would pass without proving anything.
    w->show();
    EXPECT_EQ(w->messageBox()->toPlainText(), "aviso -1");
    EXPECT_EQ(w->messageBox()->palette().color(QPalette::Base), QColor(128, 0, 0));
    EXPECT_TRUE(enabled(*w, "SIGUIENTE"));
    for (const char* name : {"CAMBIOS", "EDITAR", "ELIMINAR", "FECHA", "NUEVO"})
        EXPECT_FALSE(w->control(name)->isVisible()) << name;
    // With the change buttons hidden, FINAL sits at this place: 176 dialog units turned into
    // pixels, plus 172 pixels.
    EXPECT_EQ(w->control("FINAL")->x(), w->units().toPixelsX(176) + 172);
    vyr::test::clickButton(w.get(), "SIGUIENTE");
    EXPECT_EQ(w->messageBox()->toPlainText(), "aviso 0");
    EXPECT_TRUE(vyr::test::grabToArtifact(w.get(), "vavisos"));
    // Called directly, past the hidden buttons, to show that the method checks the right itself.
    w->HACERCAMBIOS(1);  // refused without the right: no editor opens
    EXPECT_FALSE(w->browser().changed());
}

TEST_F(ReminderWindow, EscapeAsksBeforeKeepingChangesAndFinalDoesNot) {
    seed({0});
    {
        // Declared before the window, so it is still there to answer anything the window asks
        // until it is destroyed.
        ScriptedUserInterface scripted;
        scripted.answerNo();
        auto w = open();
        // Moves today's reminder to a later day in memory, which is why the window then has
        // nothing to show.
        w->CAMBIARFECHAS(0);
        EXPECT_EQ(w->messageBox()->toPlainText(), "No hay avisos para hoy");
        QTest::keyClick(w.get(), Qt::Key_Escape);
        EXPECT_EQ(
            scripted.texts(ScriptedUserInterface::What::Ask),
            std::vector<std::string>{vyr::runtime::w1252("¿ Grabamos los cambios realizados ?")});
    }
    // Read again from disk: answering no has thrown the new date away.
    EXPECT_EQ(ui::CLAVISOS(dir.path(), kAna).entry(1).FECHA, kToday);
    {
        ScriptedUserInterface scripted;
        auto w = open();
        w->CAMBIARFECHAS(1);
        vyr::test::clickButton(w.get(), "FINAL");
        EXPECT_TRUE(scripted.texts(ScriptedUserInterface::What::Ask).empty());
    }
    // FINAL saved the later date without asking.
    EXPECT_GT(ui::CLAVISOS(dir.path(), kAna).entry(1).FECHA, kToday);
}

TEST_F(ReminderWindow, DeletingAsksWithTheReminderFirst) {
    seed({-2, -1});
    ScriptedUserInterface scripted;
    // Answers are used in order: no to the first deletion, yes to the second, yes to saving on
    // close.
    scripted.answerNo().answerYes().answerYes();
    auto w = open();
    vyr::test::clickButton(w.get(), "ELIMINAR");
    EXPECT_EQ(scripted.texts(ScriptedUserInterface::What::Ask).at(0),
              vyr::runtime::w1252("aviso -2\r\n¿ Eliminamos definitivamente este aviso ?"));
    EXPECT_EQ(w->messageBox()->toPlainText(), "aviso -2");
    vyr::test::clickButton(w.get(), "ELIMINAR");
    // The reminder two days late came first; once it is deleted the next one takes its place.
    EXPECT_EQ(w->messageBox()->toPlainText(), "aviso -1");
    w->reject();  // the close box: asks to keep the change, yes
    EXPECT_EQ(saved(), 1);
}

TEST_F(ReminderWindow, AnswersNoHotKeyOfTheOtherWindows) {
    seed({0});
    auto w = open();
    w->show();
    // Keyboard shortcuts work only in the active window, so without this the count could stay 0
    // for the wrong reason.
    QApplication::setActiveWindow(w.get());
    int asked = 0;
    ui::frameworkServices().calculator = [&](QWidget*, QWidget*) { ++asked; };
    ui::frameworkServices().reminders = [&](QWidget*) { ++asked; };
    for (Qt::Key key : {Qt::Key_1, Qt::Key_2, Qt::Key_3})
        QTest::keyClick(w.get(), key, Qt::AltModifier);
    // The services are global and their lambdas refer to the local counter, so they must be
    // cleared before the test returns.
    ui::frameworkServices().calculator = nullptr;
    ui::frameworkServices().reminders = nullptr;
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(w->isVisible());
}

// Fills the editor that is about to open and accepts it.
void fillEditor(const char* message, const char* date, const char* notice) {
    // Captures the three pointers, not the texts behind them, so those texts must live until the
    // editor has opened.
    vyr::test::whenModalShows([=](QWidget* modal) {
        auto* editor = static_cast<ui::VEAVISOS*>(modal);
        ui::setMultiLineText(editor->messageEdit(), message);
        editor->dateField()->TEXTVALUE(date);
        editor->noticeField()->TEXTVALUE(notice);
        editor->COMANDO(ui::Cmd::Accept);
    });
}

TEST_F(ReminderWindow, NewReminderFromTheEditor) {
    ScriptedUserInterface scripted;
    auto w = open();
    // Kept in a named string because fillEditor holds on to its c_str() until the button opens the
    // editor.
    const std::string date = kToday.text(false);
    fillEditor("  Llamar al banco  ", date.c_str(), "2");
    vyr::test::clickButton(w.get(), "NUEVO");
    ASSERT_EQ(store->NLISTA(), 1);
    // The blanks around the message are trimmed on accepting.
    EXPECT_EQ(store->entry(1).MENSAJE, "Llamar al banco");
    EXPECT_EQ(store->entry(1).FECHA, kToday);
    EXPECT_EQ(store->entry(1).PREAVISO, 2);
    EXPECT_EQ(w->messageBox()->toPlainText(), "Llamar al banco");
    EXPECT_TRUE(w->browser().changed());
}

TEST_F(ReminderWindow, EditorRefusesAnEmptyMessageOrDate) {
    ScriptedUserInterface scripted;
    ui::VEAVISOS editor(nullptr);
    editor.SETUP(789);
    editor.SETUP2("", Date(), 0);
    // Without network users there is nobody to choose, so the button is hidden. The editor itself
    // is never shown here, hence isVisibleTo, which asks whether the control would appear along
    // with it.
    EXPECT_FALSE(editor.control("DESTINATARIOS")->isVisibleTo(&editor));
    // The message is checked before the date, and a refusal stops at the first fault: the empty
    // editor reports only the message, and the date comes up once there is text.
    editor.COMANDO(ui::Cmd::Accept);
    ui::setMultiLineText(editor.messageEdit(), "texto");
    editor.COMANDO(ui::Cmd::Accept);
    EXPECT_EQ(scripted.texts(ScriptedUserInterface::What::Message),
              (std::vector<std::string>{"Falta el mensaje", "Falta la fecha de referencia"}));
    // Empties the shared result, so that any data found afterwards comes from the accept below.
    vyr::core::GR_LIMPIA();
    editor.dateField()->TEXTVALUE(kToday.text(false));
    editor.COMANDO(ui::Cmd::Accept);
    ASSERT_TRUE(vyr::core::GR_CONDATOS());
    EXPECT_EQ((*vyr::core::GR_DATOS.asArray())[0].asString(), "texto");
    vyr::core::GR_LIMPIA();
}

TEST_F(ReminderWindow, EnterMakesANewLineInTheMessageAndMovesOnInTheFields) {
    ui::VEAVISOS editor(nullptr);
    editor.SETUP(789);
    editor.SETUP2("una", kToday, 0);
    editor.show();
    QApplication::setActiveWindow(&editor);
    editor.messageEdit()->setFocus();
    // Otherwise the cursor would stand at the start and the new line would go before "una".
    editor.messageEdit()->moveCursor(QTextCursor::End);
    QTest::keyClick(editor.messageEdit(), Qt::Key_Return);
    QTest::keyClicks(editor.messageEdit(), "dos");
    // The widget breaks lines with a bare line feed; multiLineText gives them back as carriage
    // return and line feed.
    EXPECT_EQ(ui::multiLineText(editor.messageEdit()), "una\r\ndos");
    editor.dateField()->setFocus();
    QTest::keyClick(editor.dateField(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), editor.noticeField());
    editor.COMANDO(ui::Cmd::Cancel);
}

TEST_F(ReminderWindow, CopyOfAnotherKeepsItsRecipients) {
    seed({});
    {
        ui::CLAVISOS s(dir.path(), kAna);
        // Recipients are kept in front of the text, between }] and [{ and separated by the byte
        // B7. Nine days ahead with one day of notice, the reminder is not due, yet it can still be
        // picked for copying.
        s.GRABAUNO(0, "}]ANA\xB7LUIS[{Reunir", kToday.addDays(9), 1);
        ASSERT_TRUE(s.GRABAR());
    }
    vyr::core::NetworkSettings settings;
    settings.AUSUARIOS.resize(2);
    settings.AUSUARIOS[0].CNOMBRE = "ANA";
    settings.AUSUARIOS[1].CNOMBRE = "LUIS";
    vyr::core::INIRED(settings);
    ScriptedUserInterface scripted;
    auto w = open();
    std::string recipients;
    vyr::test::whenModalShows([&](QWidget* pick) {
        QTest::keyClick(pick->findChild<ui::JGRIDE*>(), Qt::Key_Return);
        // Armed from inside the first callback, after Enter has chosen the row, so that it meets
        // the editor and not the pick list.
        vyr::test::whenModalShows([&](QWidget* modal) {
            auto* editor = static_cast<ui::VEAVISOS*>(modal);
            recipients =
                editor->control("DESTINATARIOS")->property("text").toString().toStdString();
            editor->COMANDO(ui::Cmd::Accept);
        });
    });
    w->HACERCAMBIOS(2);
    EXPECT_EQ(recipients, "Destinatarios : ANA,LUIS");
    ASSERT_EQ(store->NLISTA(), 2);
    EXPECT_EQ(store->entry(2).MENSAJE, "}]ANA\xB7LUIS[{Reunir");
    // Record 0 is what a new reminder carries, so the copy does not point back at the record of
    // the original.
    EXPECT_EQ(store->entry(2).record, 0u);
}

TEST_F(ReminderWindow, RecipientsChosenFromTheUsersOfTheConnection) {
    vyr::core::NetworkSettings settings;
    settings.AUSUARIOS.resize(2);
    settings.AUSUARIOS[0].CNOMBRE = "ANA";
    settings.AUSUARIOS[1].CNOMBRE = "LUIS";
    vyr::core::INIRED(settings);
    ui::VEAVISOS editor(nullptr);
    editor.SETUP(789);
    editor.SETUP2("}]LUIS[{Reunir", kToday, 0);
    EXPECT_EQ(editor.control("DESTINATARIOS")->property("text").toString(), "Destinatarios : LUIS");
    // Leaving the list without its Aceptar button changes nothing.
    vyr::test::whenModalShows(
        [](QWidget* pick) { QTest::keyClick(pick->findChild<ui::JGRIDE*>(), Qt::Key_Escape); });
    editor.DESTINATARIOS();
    EXPECT_EQ(editor.message().AUSUARIOS, std::vector<std::string>{"LUIS"});
    // Marking every row names the administrator and both users.
    vyr::test::whenModalShows([](QWidget* pick) {
        vyr::test::clickButton(pick, "MARCARTODOS");
        vyr::test::clickButton(pick, "ACEPTAR");
    });
    editor.DESTINATARIOS();
    // The literal holds three characters, a backslash between two hyphens. That is the stored name
    // of the administrator, which the button shows as Administrador.
    EXPECT_EQ(editor.message().AUSUARIOS, (std::vector<std::string>{"-\\-", "ANA", "LUIS"}));
    EXPECT_EQ(editor.control("DESTINATARIOS")->property("text").toString(),
              "Destinatarios : Administrador,ANA,LUIS");
    editor.COMANDO(ui::Cmd::Cancel);
}

}  // namespace
