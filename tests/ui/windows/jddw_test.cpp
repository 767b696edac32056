/*
 * Pins down how dialogs built on JDDW and JDDL behave from setup to end: accept, cancel, close,
 * keys, help and the remembered place. Spy overrides the hooks the base calls, logs their names
 * and answers as the test has set it, so a test chooses the answers, sends a command through
 * COMANDO and compares the log and the dialog's state. An accept goes through check, lock, write,
 * unlock and the question whether to stay open, and a refusal on the way keeps the dialog. Tests
 * about stored data use real DBF tables, with a second server on the same file playing another
 * user. The scripted user interface supplies the answers to questions and records what was shown.
 */
#include "ui/windows/jddw.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/windows/lanzamenu.h"
#include "common/windows/window_utilities.h"
#include "core/clred.h"
#include "core/globals.h"
#include "data/company_context.h"
#include "data/jserver.h"
#include "data/save_mark.h"
#include "dbf/dbserver.h"
#include "runtime/date.h"
#include "runtime/text.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "support/company_at.h"
#include "support/dbfread.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"
#include "support/windows/artifacts.h"
#include "support/windows/qt_application.h"
#include "ui/windows/datosvideo.h"
#include "ui/windows/framework.h"
#include "ui/windows/jddl.h"
#include "ui/windows/jtoolbar.h"
#include "ui/windows/keldorsle.h"

using vyr::platform::ControlKind;
using vyr::platform::DialogTemplate;
using vyr::test::ScriptedUserInterface;
namespace ui = vyr::ui;

namespace {

// The smallest useful dialog: a label and one edit field. The names given here are the ones that
// control<...>() looks up, so "NOMBRE" is the field the tests type in and move the focus to.
DialogTemplate spyTable() {
    DialogTemplate t;
    t.name = "Spy";
    t.caption = "Spy";
    t.width = 200;
    t.height = 60;
    t.controls = {{101, ControlKind::StaticText, "LNOMBRE", 5, 8, 40, 8, "Nombre"},
                  {102, ControlKind::Edit, "NOMBRE", 50, 6, 140, 12}};
    return t;
}

// Records every hook the protocol calls, in order, and answers as told.
template <class Base>
class Spy : public Base {
public:
    // Every spy is built without an owner and from the same template, so tests differ only in the
    // hooks' answers and in the SETUP they call.
    Spy() : Base(nullptr, spyTable()) {}

    // BLOQUEA, GRABADATOS, DESBLOQUEA, OTROS and TOOLS are logged whenever they are called; the
    // three hooks with an optional answer only when the test has given one.
    std::vector<std::string> log;
    std::optional<bool> check;  // CONTROLERRORES; nullopt: not declared
    bool lock = true;
    bool write = true;
    bool throwInWrite = false;
    std::optional<bool> keep;          // SIGUE_
    std::optional<bool> cancelAnswer;  // CONTROLALCANCELAR
    // Runs inside the write, before its outcome is decided, so a test can change tables or send
    // commands and then still let the write fail or throw.
    std::function<void()> duringWrite;

    using Base::CERRANDO;
    using Base::SIEJECUTANDO;

    bool BLOQUEA() override {
        log.push_back("BLOQUEA");
        return lock;
    }
    void DESBLOQUEA() override { log.push_back("DESBLOQUEA"); }

protected:
    std::optional<bool> CONTROLERRORES() override {
        // Left unset, the hook answers nullopt and leaves no trace in the log, just as in a dialog
        // that does not declare it. The other two optional hooks follow the same rule.
        if (check) log.push_back("CONTROLERRORES");
        return check;
    }
    bool GRABADATOS_() override {
        log.push_back("GRABADATOS");
        if (duringWrite) duringWrite();
        // Thrown after duringWrite has run, so whatever was written by then is there to be taken
        // back.
        if (throwInWrite) throw std::runtime_error("disk full");
        return write;
    }
    std::optional<bool> SIGUE_() override {
        // True keeps the dialog open after a good write, for the next record; false lets it end.
        if (keep) log.push_back("SIGUE");
        return keep;
    }
    std::optional<bool> CONTROLALCANCELAR() override {
        // False refuses the cancel, even when the user has already said yes.
        if (cancelAnswer) log.push_back("CONTROLALCANCELAR");
        return cancelAnswer;
    }
    void OTROS(int item) override { log.push_back("OTROS " + std::to_string(item)); }
    void TOOLS(int command) override { log.push_back("TOOLS " + std::to_string(command)); }
};

using SpyJDDW = Spy<ui::JDDW>;
using SpyJDDL = Spy<ui::JDDL>;

class DialogProtocol : public ::testing::Test {
protected:
    void SetUp() override {
        vyr::test::ensureQtApplication();
        // The result array is shared by the whole program, so it is reset before each test; a
        // leftover would upset the checks on GR_CONDATOS.
        vyr::core::GR_LIMPIA();
    }
    ScriptedUserInterface scripted;
};

// An empty log gives an empty string, which is how the tests state that no hook was reached.
std::string joined(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& x : v) s += (s.empty() ? "" : ",") + x;
    return s;
}

TEST_F(DialogProtocol, AcceptRunsItsStepsInOrderAndStopsWhereAStepRefuses) {
    struct Case {
        const char* name;
        std::optional<bool> check;
        bool lock;
        bool write;
        std::optional<bool> keep;
        const char* expectedLog;
        bool ends;
    };
    // Each case stops one step later than the one before. A refused lock is not released, since
    // none was obtained, but a failed write does release it. SIGUE is asked only after the unlock.
    // With no optional hook declared, the accept passes straight through and closes.
    const Case cases[] = {
        {"check refuses", false, true, true, {}, "CONTROLERRORES", false},
        {"lock refused", true, false, true, {}, "CONTROLERRORES,BLOQUEA", false},
        {"write fails",
         true,
         true,
         false,
         {},
         "CONTROLERRORES,BLOQUEA,GRABADATOS,DESBLOQUEA",
         false},
        {"keeps for next", true, true, true, true,
         "CONTROLERRORES,BLOQUEA,GRABADATOS,DESBLOQUEA,SIGUE", false},
        {"closes", true, true, true, false, "CONTROLERRORES,BLOQUEA,GRABADATOS,DESBLOQUEA,SIGUE",
         true},
        {"no hooks declared", {}, true, true, {}, "BLOQUEA,GRABADATOS,DESBLOQUEA", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpyJDDW d;
        d.SETUP(5);
        d.show();
        // Stands for the user's work: after an accept that does not end the dialog, this text must
        // still be in the field.
        d.template control<QLineEdit>("NOMBRE")->setText("Typed by the user");
        d.check = c.check;
        d.lock = c.lock;
        d.write = c.write;
        d.keep = c.keep;
        d.COMANDO(ui::Cmd::Accept);
        EXPECT_EQ(joined(d.log), c.expectedLog);
        EXPECT_EQ(d.isVisible(), !c.ends);
        if (c.ends) {
            EXPECT_EQ(d.result(), QDialog::Accepted);
            // A dialog that has ended stays busy. One that remains open must have both flags down
            // again, as checked below, so that it can take the next command.
            EXPECT_TRUE(d.TRABAJANDO());
        } else {
            EXPECT_FALSE(d.SIEJECUTANDO);
            EXPECT_FALSE(d.CERRANDO);
            EXPECT_EQ(d.template control<QLineEdit>("NOMBRE")->text(), "Typed by the user");
        }
    }
}

// A date typed that names no day shows as the empty date once the field is
// left, but the save does not put the empty date in place of the record's:
// it says what was typed and why it is no date, and writes nothing until
// the field is mended.
TEST_F(DialogProtocol, AnUnreadableDateLeftInAFieldStopsTheSaveSayingWhy) {
    SpyJDDW d;
    d.SETUP(5);
    // The dialog is its parent and deletes it. It is added after SETUP, and the accept must take
    // it into account all the same.
    auto* date = new ui::KELDORSLE(&d);
    date->TYPE('D');
    date->PICTURE("");
    date->VALUE__(vyr::runtime::Value(vyr::runtime::Date::fromYmd(2025, 1, 15)));
    d.show();
    d.activateWindow();
    // The field reads its text when it loses the focus, and focus changes need an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    date->setFocus();
    // Selecting all lets the typing replace the date already there, 15 January 2025.
    date->selectAll();
    QTest::keyClicks(date, "31/02/25");
    d.template control<QLineEdit>("NOMBRE")->setFocus();
    QApplication::processEvents();
    // February has no 31st day, so leaving the field shows the empty date, in which only the
    // separators remain.
    EXPECT_EQ(date->text(), QStringLiteral("  /  /    "));
    d.COMANDO(ui::Cmd::Accept);
    // An empty log means the refusal comes before the lock is even asked for.
    EXPECT_EQ(joined(d.log), "");
    EXPECT_TRUE(d.isVisible());
    const auto shown = scripted.texts(ScriptedUserInterface::What::Message);
    ASSERT_EQ(shown.size(), 1u);
    // Finding the text at position 0 makes this a test of how the message begins; the explanation
    // that follows is not compared.
    EXPECT_EQ(shown[0].rfind("Fecha incorrecta : 31/02/25", 0), 0u) << shown[0];

    date->setFocus();
    date->selectAll();
    // Eight digits without separators this time: 28 02 2025 is a real day, and the next accept
    // goes through.
    QTest::keyClicks(date, "28022025");
    d.template control<QLineEdit>("NOMBRE")->setFocus();
    d.COMANDO(ui::Cmd::Accept);
    EXPECT_EQ(joined(d.log), "BLOQUEA,GRABADATOS,DESBLOQUEA");
    EXPECT_EQ(date->VALUE(), vyr::runtime::Value(vyr::runtime::Date::fromYmd(2025, 2, 28)));
}

TEST_F(DialogProtocol, WriteThatThrowsReleasesTheLockAndKeepsTheDialog) {
    SpyJDDW d;
    d.SETUP(5);
    d.show();
    d.throwInWrite = true;
    // The exception travels out of COMANDO to its caller, but the lock is released on the way: the
    // log below still ends in DESBLOQUEA.
    EXPECT_THROW(d.COMANDO(ui::Cmd::Accept), std::runtime_error);
    EXPECT_EQ(joined(d.log), "BLOQUEA,GRABADATOS,DESBLOQUEA");
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(d.ACTIVA());
    // The dialog works again afterwards.
    d.throwInWrite = false;
    // Emptied so that the second accept is judged by its own steps alone.
    d.log.clear();
    d.COMANDO(ui::Cmd::Accept);
    EXPECT_EQ(joined(d.log), "BLOQUEA,GRABADATOS,DESBLOQUEA");
    EXPECT_FALSE(d.isVisible());
}

// What a dialog writes is one save: kept when the write succeeds, taken
// back when it fails or throws, with the company's mark gone either way.
TEST_F(DialogProtocol, AWriteThatFailsIsTakenBackWhole) {
    vyr::test::TempDir dir;
    const vyr::test::CompanyAt company(dir.path().string() + "/");
    const std::filesystem::path file = dir.path() / "Tabla.dbf";
    vyr::dbf::DBSERVER::DBCREATE(file, {{"NOMBRE", 'C', 10, 0}});
    // The three outcomes share one file, with the success last. Rows left behind by the first two
    // would raise its count above one.
    for (const char* outcome : {"fails", "throws", "succeeds"}) {
        SCOPED_TRACE(outcome);
        vyr::data::JSERVER table(file, true);
        SpyJDDW d;
        d.SETUP(5);
        d.show();
        d.write = std::string(outcome) != "fails";
        d.throwInWrite = std::string(outcome) == "throws";
        // The row is appended and committed inside the write, so taking the save back has to undo
        // even what was already committed.
        d.duringWrite = [&] {
            ASSERT_TRUE(table.APPEND());
            table.FIELDPUT("NOMBRE", vyr::runtime::Value(outcome));
            ASSERT_TRUE(table.COMMIT());
        };
        if (d.throwInWrite)
            EXPECT_THROW(d.COMANDO(ui::Cmd::Accept), std::runtime_error);
        else
            d.COMANDO(ui::Cmd::Accept);
        // Only rows not marked as deleted are counted, so an append that is undone by deleting its
        // row counts as gone.
        std::vector<std::string> live;
        for (table.GOTOP(); !table.EOF_(); table.SKIP())
            if (!table.DELETED()) live.push_back(table.FIELDGET("NOMBRE").asString());
        EXPECT_EQ(live.size(), std::string(outcome) == "succeeds" ? 1u : 0u);
        EXPECT_FALSE(vyr::data::saveMarkLeft());
    }
}

// A dialog editing a stored record writes it back whole, as editors do,
// with a line appended to another table in the same save. Another user's
// opening of the file changes the record after the dialog read it: the save
// is taken back whole, the user told which record and field and asked
// whether to load what was saved. "No" keeps the dialog, which refuses every
// later accept without writing; "Sí" ends it asking to be opened again.
// Without another user's change the same save is kept.
TEST_F(DialogProtocol, ASaveThatWouldUndoAnotherUsersChangeIsTakenBackAndTold) {
    vyr::test::TempDir dir;
    const vyr::test::CompanyAt company(dir.path().string() + "/");
    const std::filesystem::path file = dir.path() / "Clientes.dbf";
    const std::filesystem::path lines = dir.path() / "Lineas.dbf";
    vyr::dbf::DBSERVER::DBCREATE(file, {{"NOMBRE", 'C', 20, 0}, {"DOMICILIO", 'C', 20, 0}});
    vyr::dbf::DBSERVER::DBCREATE(lines, {{"TEXTO", 'C', 10, 0}});
    {
        // This server lives in a block of its own, so the file is filled and closed before the
        // other servers open it.
        vyr::dbf::DBSERVER t(file, false);
        ASSERT_TRUE(t.APPEND());
        t.FIELDPUT("NOMBRE", vyr::runtime::Value("Muebles Rioja"));
        t.FIELDPUT("DOMICILIO", vyr::runtime::Value("Calle Vieja 1"));
        ASSERT_TRUE(t.COMMIT());
    }
    vyr::data::JSERVER table(file, true);
    vyr::data::JSERVER lineTable(lines, true);
    vyr::data::JSERVER other(file, true);
    // Goes to record 1 before reading, so it moves the server it is given. The trailing blanks of
    // the fixed-width field are cut off.
    const auto field = [](vyr::data::JSERVER& t, const char* name) {
        t.GOTO(1);
        return std::string(vyr::runtime::rtrim(t.FIELDGET(name).asString()));
    };
    // The round with another user's change comes first. Its save is taken back, so the second
    // round still finds "Muebles Rioja" with no line stored, and then expects one " SL" and one
    // line.
    for (const bool otherSaves : {true, false}) {
        SCOPED_TRACE(otherSaves ? "another user saved meanwhile" : "nobody else saved");
        // Empties the record of what was shown, so the counts of questions belong to this round.
        scripted.clear();
        SpyJDDW d;
        d.SETUP(5);
        // Has to come before the other user's change: the stored record as it is now is what the
        // save is compared with.
        d.watchStored(table, 1);
        // Both values are read before the other user saves. The write puts them back whole, so the
        // old address would overwrite "Calle Nueva 2" although this user changed only the name.
        const std::string readName = field(table, "NOMBRE");
        const std::string readAddress = field(table, "DOMICILIO");
        d.show();
        d.duringWrite = [&] {
            table.GOTO(1);
            table.FIELDPUT("NOMBRE", vyr::runtime::Value(readName + " SL"));
            table.FIELDPUT("DOMICILIO", vyr::runtime::Value(readAddress));
            ASSERT_TRUE(lineTable.APPEND());
            lineTable.FIELDPUT("TEXTO", vyr::runtime::Value("linea"));
        };
        if (otherSaves) {
            other.GOTO(1);
            // Only the address is changed, which is why the question names DOMICILIO and not
            // NOMBRE.
            other.FIELDPUT("DOMICILIO", vyr::runtime::Value("Calle Nueva 2"));
            ASSERT_TRUE(other.COMMIT());
        }
        if (!otherSaves) {
            d.COMANDO(ui::Cmd::Accept);
            EXPECT_EQ(joined(d.log), "BLOQUEA,GRABADATOS,DESBLOQUEA");
            EXPECT_FALSE(d.isVisible());
            EXPECT_FALSE(d.reopenAsked());
            EXPECT_EQ(field(other, "NOMBRE"), "Muebles Rioja SL");
            EXPECT_EQ(vyr::test::dbfreadFields(lines, "TEXTO").size(), 1u);
            continue;
        }
        scripted.answerNo();
        d.COMANDO(ui::Cmd::Accept);
        // The write did run here; the clash with a changed record is found with it and the whole
        // save is then undone.
        EXPECT_EQ(joined(d.log), "BLOQUEA,GRABADATOS,DESBLOQUEA");
        const std::vector<std::string> asked = scripted.texts(ScriptedUserInterface::What::Ask);
        ASSERT_EQ(asked.size(), 1u);
        // The table is named by its file name in capitals without the extension, followed by the
        // record number and the changed field in brackets. The byte BF is the opening question
        // mark.
        EXPECT_EQ(asked[0],
                  "Otro usuario ha cambiado el registro 1 del fichero CLIENTES mientras estaba "
                  "abierto en esta ventana (DOMICILIO).\r\nNo se ha grabado nada, para no "
                  "deshacer sus cambios.\r\n\r\n\xBF Cargamos los datos grabados ? Lo escrito en "
                  "esta ventana se pierde.");
        EXPECT_TRUE(d.isVisible());
        // Keeping the dialog must also clear the closing flag; the test goes on to send it another
        // accept.
        EXPECT_FALSE(d.CERRANDO);
        // Nothing of the save stays, as another engine reads the files.
        EXPECT_EQ(vyr::test::dbfreadFields(file, "NOMBRE,DOMICILIO"),
                  std::vector<std::string>{"Muebles Rioja|Calle Nueva 2"});
        // The appended line is gone too, so the taking back covers every table written in the save
        // and not only the one being watched.
        EXPECT_TRUE(vyr::test::dbfreadFields(lines, "TEXTO").empty());
        EXPECT_FALSE(vyr::data::saveMarkLeft());

        scripted.answerYes();
        d.COMANDO(ui::Cmd::Accept);
        // The log is not cleared between the two accepts, so an unchanged text proves that the
        // second one reached neither the lock nor the write.
        EXPECT_EQ(joined(d.log), "BLOQUEA,GRABADATOS,DESBLOQUEA") << "no second write";
        EXPECT_EQ(scripted.texts(ScriptedUserInterface::What::Ask).size(), 2u);
        EXPECT_FALSE(d.isVisible());
        EXPECT_TRUE(d.reopenAsked());
        // The dialog ends without the accepted result, so its caller does not take the data as
        // saved; reopenAsked carries the wish to open it again.
        EXPECT_NE(d.result(), QDialog::Accepted);
        EXPECT_EQ(field(other, "DOMICILIO"), "Calle Nueva 2");
    }
}

// A line another user added to the document shown stops the save before it
// writes, and the user is told which.
TEST_F(DialogProtocol, ALineAnotherUserAddedStopsTheSaveBeforeItWrites) {
    vyr::test::TempDir dir;
    const vyr::test::CompanyAt company(dir.path().string() + "/");
    const std::filesystem::path lines = dir.path() / "Lineas.dbf";
    vyr::dbf::DBSERVER::DBCREATE(lines, {{"TEXTO", 'C', 10, 0}});
    vyr::data::JSERVER table(lines, true);
    vyr::data::JSERVER other(lines, true);
    ASSERT_TRUE(table.APPEND());
    table.FIELDPUT("TEXTO", vyr::runtime::Value("primera"));
    ASSERT_TRUE(table.COMMIT());
    // Lets go of the lock taken for the append before the other server works on the same file.
    table.UNLOCK();
    SpyJDDW d;
    d.SETUP(5);
    // The function lists the records that make up the document. It gives record 1 when the dialog
    // opens and records 1 and 2 at the save, so record 2 is the one reported. It holds the table
    // by reference, which must therefore outlive the dialog; declared earlier, it does.
    d.watchStoredLines(table, [&table] {
        std::vector<std::uint32_t> records;
        for (table.GOTOP(); !table.EOF_(); table.SKIP()) records.push_back(table.RECNO());
        return records;
    });
    d.show();
    ASSERT_TRUE(other.APPEND());
    other.FIELDPUT("TEXTO", vyr::runtime::Value("del otro"));
    ASSERT_TRUE(other.COMMIT());
    other.UNLOCK();
    scripted.answerNo();
    d.COMANDO(ui::Cmd::Accept);
    // The lines are compared with the lock held and before the write, hence a lock and an unlock
    // with no GRABADATOS between them.
    EXPECT_EQ(joined(d.log), "BLOQUEA,DESBLOQUEA") << "nothing written";
    const std::vector<std::string> asked = scripted.texts(ScriptedUserInterface::What::Ask);
    ASSERT_EQ(asked.size(), 1u);
    // The text is split after the byte F1, the letter ñ, because the next letter is an "a". Being
    // a hexadecimal digit, it would otherwise be read as part of the escape.
    EXPECT_EQ(asked[0],
              "Otro usuario ha a\xF1"
              "adido el registro 2 al fichero LINEAS mientras estaba abierto en esta ventana."
              "\r\nNo se ha grabado nada, para no deshacer sus cambios.\r\n\r\n\xBF Cargamos "
              "los datos grabados ? Lo escrito en esta ventana se pierde.");
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(vyr::test::dbfreadFields(lines, "TEXTO"),
              (std::vector<std::string>{"primera", "del otro"}));
}

TEST_F(DialogProtocol, CommandsAndClosesArrivingDuringAWriteAreRefused) {
    SpyJDDW d;
    d.SETUP(5);
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    int writes = 0;
    bool busyInside = false;
    d.duringWrite = [&] {
        // Should one of the commands below get through, the write would be entered again;
        // returning at once lets the count reveal it without an endless nesting.
        if (++writes > 1) return;
        // Noted while the write is running, when the dialog must report itself busy.
        busyInside = d.TRABAJANDO();
        // A second click on "Aceptar", Alt+A, the frame's close and a cancel,
        // as if a wait window had let them through.
        d.toolbar()->commandAction(ui::Cmd::Accept)->trigger();
        QTest::keyClick(&d, Qt::Key_A, Qt::AltModifier);
        // A refused close returns false, so the window stays up until the write is over.
        EXPECT_FALSE(d.close());
        d.COMANDO(ui::Cmd::Cancel);
        // Delivers waiting events while the write is still running, so commands that were only
        // queued get their chance here and not after it.
        QApplication::processEvents();
    };
    d.COMANDO(ui::Cmd::Accept);
    EXPECT_EQ(writes, 1);
    EXPECT_TRUE(busyInside);
    EXPECT_EQ(joined(d.log), "BLOQUEA,GRABADATOS,DESBLOQUEA");
    // The cancel sent during the write leaves no mark: the dialog ends as accepted.
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST_F(DialogProtocol, CancelAsksWhenToldAndHonoursTheAnswerAndTheHook) {
    struct Case {
        const char* name;
        bool ask;
        // Left unset where no question is expected, so that no answer is prepared for those cases.
        std::optional<bool> userSaysYes;
        std::optional<bool> hook;
        bool ends;
    };
    // The question comes first and the hook second, and both must agree: a yes from the user does
    // not outweigh a hook that refuses.
    const Case cases[] = {
        {"plain cancel", false, {}, {}, true},
        {"asked, yes", true, true, {}, true},
        {"asked, no", true, false, {}, false},
        {"hook refuses", false, {}, false, false},
        {"asked yes, hook refuses", true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedUserInterface answers;
        if (c.userSaysYes)
            answers.answer(*c.userSaysYes ? vyr::platform::UserInterface::Answer::Yes
                                          : vyr::platform::UserInterface::Answer::No);
        SpyJDDW d;
        d.SETUP(5);
        d.show();
        if (c.ask) d.CONMENSCANCELAR();
        d.cancelAnswer = c.hook;
        // Puts something in the result array, so it can be seen whether the cancel emptied it. A
        // refused cancel must leave it as it was.
        vyr::core::GR_DATOS = vyr::runtime::Value::array({1, "kept"});
        d.COMANDO(ui::Cmd::Cancel);
        EXPECT_EQ(d.isVisible(), !c.ends);
        EXPECT_EQ(answers.texts(ScriptedUserInterface::What::AskYesNoCancel).size(),
                  c.ask ? 1u : 0u);
        // Cancel empties the result array only when it closes.
        EXPECT_EQ(vyr::core::GR_CONDATOS(), !c.ends);
        if (c.ends) {
            EXPECT_EQ(d.result(), QDialog::Rejected);
        }
    }
}

TEST_F(DialogProtocol, FrameCloseAsksInAnEditDialogButNotInAPlainOne) {
    {
        // Answers are used up in order: No for the first close, which is refused, and Yes for the
        // second, which goes through.
        ScriptedUserInterface answers;
        answers.answer(vyr::platform::UserInterface::Answer::No)
            .answer(vyr::platform::UserInterface::Answer::Yes);
        SpyJDDW d;
        d.SETUP(5);
        d.CONMENSCANCELAR();
        d.show();
        EXPECT_FALSE(d.close());
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(d.close());
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(answers.texts(ScriptedUserInterface::What::AskYesNoCancel).size(), 2u);
    }
    {
        ScriptedUserInterface answers;
        SpyJDDL d;
        d.SETUP(5);
        d.CONMENSCANCELAR();
        // This hook would refuse and leave a line in the log if it were asked. The plain dialog
        // closes and the log stays empty, so its frame button goes past both the question and the
        // hook.
        d.cancelAnswer = false;
        d.show();
        EXPECT_TRUE(d.close());
        EXPECT_TRUE(answers.events().empty());
        EXPECT_TRUE(d.log.empty());
    }
    {
        // The plain dialog's cancel command still asks.
        ScriptedUserInterface answers;
        answers.answer(vyr::platform::UserInterface::Answer::No);
        SpyJDDL d;
        d.SETUP(5);
        d.CONMENSCANCELAR();
        d.show();
        d.COMANDO(ui::Cmd::Cancel);
        EXPECT_TRUE(d.isVisible());
    }
}

TEST_F(DialogProtocol, AcceptThatStaysOpenAsksAgainOnALaterClose) {
    ScriptedUserInterface answers;
    answers.answer(vyr::platform::UserInterface::Answer::No);
    SpyJDDW d;
    d.SETUP(5);
    d.CONMENSCANCELAR();
    // Makes the accept succeed and still leave the dialog open.
    d.keep = true;
    d.show();
    d.COMANDO(ui::Cmd::Accept);
    EXPECT_TRUE(d.isVisible());
    // Having accepted once does not silence the question. The single question counted below comes
    // from this close, as the accept asks nothing.
    EXPECT_FALSE(d.close());
    EXPECT_EQ(answers.texts(ScriptedUserInterface::What::AskYesNoCancel).size(), 1u);
}

TEST_F(DialogProtocol, CommandsReachTheirHooks) {
    SpyJDDW d;
    // The list gives the names of the other options, which are numbered from 1.
    d.SETUP(5, vyr::runtime::Array{"Uno", "Dos"});
    d.COMANDO(7500);
    d.COMANDO(5000);
    d.COMANDO(5001);
    d.COMANDO(123);
    // Commands above 5000 go to OTROS with 5000 taken off: 7500 gives 2500 and 5001 gives 1. The
    // number 5000 itself and the small 123 go to TOOLS unchanged.
    EXPECT_EQ(joined(d.log), "OTROS 2500,TOOLS 5000,OTROS 1,TOOLS 123");

    // Help without a topic says so.
    d.COMANDO(ui::Cmd::Help);
    const auto messages = scripted.texts(ScriptedUserInterface::What::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "No hay ayuda disponible para esta pantalla");

    // The reminders window opens from Alt+2 through the installed service.
    int reminders = 0;
    // The service is a function shared by the whole program, and this one refers to local
    // variables, so it is removed again right after the command.
    ui::frameworkServices().reminders = [&](QWidget* owner) {
        EXPECT_EQ(owner, &d);
        ++reminders;
    };
    d.COMANDO(ui::Cmd::Reminders);
    ui::frameworkServices().reminders = nullptr;
    EXPECT_EQ(reminders, 1);
}

TEST_F(DialogProtocol, LayoutCodes) {
    // Numbers below 100 become an E and two digits, so 5 gives E05 and 0 gives E00. From 100 on
    // the three digits stand alone. Both forms are three characters long.
    const std::pair<int, const char*> cases[] = {{5, "E05"},   {99, "E99"}, {100, "100"},
                                                 {125, "125"}, {0, "E00"},  {789, "789"}};
    for (const auto& [number, code] : cases) EXPECT_EQ(ui::dialogLayoutCode(number), code);
}

TEST_F(DialogProtocol, SetupBuildsTheToolbarAndChoosesTheKeys) {
    SpyJDDW own;
    own.SETUP(5);
    // Without any list from the caller the dialog puts in its own buttons, commands 5 and 6. The
    // zeros are the entries before, between and after them.
    EXPECT_EQ(own.toolbar()->itemCommands(), (std::vector<int>{0, 5, 0, 6, 0}));
    EXPECT_EQ(own.acceleratorTable(), "MenuJDDW");

    SpyJDDW withMenu;
    // Both lists are given but empty. An options list that is present, even without entries, adds
    // the button with command 15, and an empty button list still leaves the dialog its own
    // buttons.
    withMenu.SETUP(5, vyr::runtime::Array{}, std::vector<ui::ToolButton>{});
    EXPECT_EQ(withMenu.toolbar()->itemCommands(), (std::vector<int>{0, 5, 0, 6, 0, 15, 0}));

    SpyJDDW callers;
    // Buttons from the caller replace the dialog's own instead of joining them, and the table of
    // keys changes with them.
    callers.SETUP(125, std::nullopt,
                  std::vector<ui::ToolButton>{{100, 42, "&Periodos", "Elegir un periodo"},
                                              {5, 9, "&Aceptar", ""}});
    EXPECT_EQ(callers.toolbar()->itemCommands(), (std::vector<int>{0, 100, 0, 5, 0}));
    EXPECT_EQ(callers.acceleratorTable(), "LanzaUnaAyuda");
    // The number 125 is not below 100, so the layout code is its digits without an E.
    EXPECT_EQ(callers.CLAVEVIDEO(), "125");

    SpyJDDL plain;
    plain.SETUP(7);
    EXPECT_EQ(plain.acceleratorTable(), "MenuJDDL");
}

TEST_F(DialogProtocol, AltKeysFollowTheAcceleratorTableAndCaptionsGiveNoMnemonics) {
    // Own buttons: Alt+A accepts.
    {
        SpyJDDW d;
        d.SETUP(5);
        d.show();
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        // The key goes to the field that has the focus, so the shortcut must work for the window
        // as a whole and not just for the toolbar.
        QTest::keyClick(d.template control<QLineEdit>("NOMBRE"), Qt::Key_A, Qt::AltModifier);
        EXPECT_EQ(joined(d.log), "BLOQUEA,GRABADATOS,DESBLOQUEA");
    }
    // The caller's buttons: Alt+A, Alt+C and the captions' letters do nothing.
    {
        SpyJDDW d;
        // Command 5 is on the toolbar again, but as the caller's button, which brings the other
        // table of keys, where Alt+A accepts nothing.
        d.SETUP(125, std::nullopt,
                std::vector<ui::ToolButton>{{100, 42, "&Periodos", ""}, {5, 9, "&Aceptar", ""}});
        d.show();
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        QLineEdit* field = d.template control<QLineEdit>("NOMBRE");
        // A and P are the letters marked in the two captions; C has no button here. An edit dialog
        // must not react to any of them.
        for (Qt::Key k : {Qt::Key_A, Qt::Key_C, Qt::Key_P})
            QTest::keyClick(field, k, Qt::AltModifier);
        QApplication::processEvents();
        EXPECT_TRUE(d.log.empty()) << joined(d.log);
        EXPECT_TRUE(d.isVisible());
        // The button itself still works.
        d.toolbar()->commandAction(100)->trigger();
        // Command 100 is below 5000, so it arrives at TOOLS with its number unchanged.
        EXPECT_EQ(joined(d.log), "TOOLS 100");
    }
}

TEST_F(DialogProtocol, XddwAsksBeforeCancellingWhenTheSettingIsOn) {
    // POSTINIT runs in the constructor, so each check builds a new dialog once the setting has
    // been changed.
    struct X : ui::XDDW {
        X() : ui::XDDW(nullptr, spyTable()) { POSTINIT(); }
    };
    vyr::settings::programSettings().SIMENSCANCELAR = false;
    EXPECT_FALSE(X().preguntaCancelar());
    vyr::settings::programSettings().SIMENSCANCELAR = true;
    EXPECT_TRUE(X().preguntaCancelar());
}

TEST_F(DialogProtocol, TheLayoutStoreKeepsTheDialogsPlace) {
    vyr::test::TempDir dir;
    ui::DATOSVIDEO store((dir / "Video").string());
    store.MAXCLX = 1024;
    store.MAXCLY = 738;
    // The store is a local variable while the pointer to it is shared by the program, so the
    // former one is kept and put back at the end.
    ui::DATOSVIDEO* previous = ui::setDatosVideo(&store);
    // Stands for the window underneath. A dialog adds its own code to this sequence, so the same
    // dialog opened from elsewhere would be kept under another key.
    store.PUSHSECUENCIA("000");
    {
        SpyJDDW d;
        d.SETUP(5);
        EXPECT_EQ(store.MX(), "000E05");
        d.show();
        d.move(120, 80);
        // Ending the dialog does two things that are checked below: it takes its code off the
        // sequence and stores its place.
        d.COMANDO(ui::Cmd::Cancel);
        EXPECT_EQ(store.MX(), "000");
        ASSERT_EQ(store.ENTRADAS().size(), 1u);
        EXPECT_EQ(store.ENTRADAS()[0].key, "000E05");
        // What is stored is the place of the window with its frame, the same measure that the last
        // block reads back.
        EXPECT_EQ(store.ENTRADAS()[0].x, d.frameGeometry().x());
        EXPECT_EQ(store.ENTRADAS()[0].rows, 0);
        EXPECT_EQ(store.ENTRADAS()[0].columns, "");
    }
    {
        // A dialog destroyed without ending still pops its code.
        SpyJDDW d;
        d.SETUP(7);
        EXPECT_EQ(store.MX(), "000E07");
    }
    // If the code stayed behind, the next dialog would be looked up under "000E07E05" and would
    // not find its place.
    EXPECT_EQ(store.MX(), "000");
    {
        // Shown again, it goes back there.
        SpyJDDW d;
        d.SETUP(5);
        d.show();
        EXPECT_EQ(d.frameGeometry().topLeft(),
                  QPoint(store.ENTRADAS()[0].x, store.ENTRADAS()[0].y));
        d.COMANDO(ui::Cmd::Cancel);
    }
    ui::setDatosVideo(previous);
}

}  // namespace

namespace {

TEST_F(DialogProtocol, GrabbedDialogShowsItsToolbarAboveTheControls) {
    SpyJDDW d;
    // Position and height are taken before SETUP, because that is the call that puts in the
    // toolbar and makes room for it.
    const QPoint before = d.template control<QLineEdit>("NOMBRE")->pos();
    const int heightBefore = d.height();
    d.SETUP(5, vyr::runtime::Array{"Uno"});
    d.show();
    const int band = d.toolbar()->height();
    EXPECT_GT(band, 0);
    // The field moves down by exactly the toolbar's height and the window grows by the same
    // amount, so nothing is covered or cut off.
    EXPECT_EQ(d.template control<QLineEdit>("NOMBRE")->pos(), before + QPoint(0, band));
    EXPECT_EQ(d.height(), heightBefore + band);
    // The text for the button comes without the "&" that marks a letter in a caption.
    EXPECT_EQ(d.toolbar()->commandAction(ui::Cmd::Accept)->iconText(), "Aceptar");

    const QPixmap shot = d.grab();
    EXPECT_EQ(shot.size(), d.size());
    EXPECT_TRUE(vyr::test::saveArtifact(shot.toImage(), "record-edit-dialog"));
}

}  // namespace

namespace {

// Frees a hidden widget's native window while the application runs.
struct NativeWindow : QWidget {
    // QWidget::destroy is protected. Naming it through the derived class is allowed here and gives
    // a pointer to a QWidget member, which can then be called on a widget of another type. The two
    // flags destroy the window and its subwindows.
    static void release(QWidget* w) { (w->*(&NativeWindow::destroy))(true, true); }
};

TEST_F(DialogProtocol, OtherOptionsMenuRunsTheChosenItemAfterItCloses) {
    SpyJDDW d;
    d.SETUP(5, vyr::runtime::Array{"Uno", "Dos"});
    d.show();
    bool busyWhileOpen = false;
    // Must be queued before the menu is opened, since the menu runs an event loop of its own
    // inside trigger(); the lambda then runs with the menu on screen.
    QTimer::singleShot(0, [&] {
        busyWhileOpen = d.TRABAJANDO();
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        // Actions count from 0 and options from 1, so the action at 1 is "Dos" and reaches the
        // hook as OTROS 2.
        QAction* second = menu->actions().at(1);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(second).center());
    });
    // Returns only once the menu has closed and the chosen option has been run.
    d.toolbar()->commandAction(ui::Cmd::OthersMenu)->trigger();
    // The pop-up's menus stay alive until the next pop-up, and at exit past
    // the Qt objects their native windows need; those windows go now.
    for (std::size_t i = 0; i < vyr::common::popupMenuCount(); ++i)
        NativeWindow::release(vyr::common::popupMenu(i));
    EXPECT_TRUE(busyWhileOpen);
    EXPECT_EQ(joined(d.log), "OTROS 2");
    // The dialog was busy while the menu was open and must be free for commands again.
    EXPECT_TRUE(d.ACTIVA());
}

TEST_F(DialogProtocol, CalculatorKeyHandsOverOnlyANumericMaskedField) {
    SpyJDDW d;
    auto* amount = new ui::KELDORSLE(&d);
    amount->setObjectName("IMPORTE");
    // Type and mask together make this a numeric masked field; NOMBRE, the plain text field, is
    // the counterpart.
    amount->TYPE('N');
    amount->PICTURE("999.99");
    d.SETUP(5);
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    std::vector<QWidget*> given;
    ui::frameworkServices().calculator = [&](QWidget* owner, QWidget* field) {
        EXPECT_EQ(owner, &d);
        given.push_back(field);
    };
    amount->setFocus();
    QTest::keyClick(amount, Qt::Key_1, Qt::AltModifier);
    QLineEdit* name = d.template control<QLineEdit>("NOMBRE");
    name->setFocus();
    QTest::keyClick(name, Qt::Key_1, Qt::AltModifier);
    // The installed function refers to variables of this test, so it must not stay in place after
    // it.
    ui::frameworkServices().calculator = nullptr;
    // Both presses open the calculator, but only the amount is handed over. From the text field it
    // gets a null pointer, as there is no number for it to work with.
    EXPECT_EQ(given, (std::vector<QWidget*>{amount, nullptr}));
}

TEST_F(DialogProtocol, AddedToolsStayOutOfTheToolbarListAndTheDialogWidensForThem) {
    SpyJDDW d;
    d.SETUP(125);
    d.NUEVATOOL(100, 42, "Periodos", "Permite elegir un periodo de contabilidad");
    d.NUEVATOOL(101, 12, "Un texto bastante largo para el botón", "");
    // The added tools come after the dialog's own buttons, each followed by a zero entry.
    EXPECT_EQ(d.toolbar()->itemCommands(), (std::vector<int>{0, 5, 0, 6, 0, 100, 0, 101, 0}));
    // ATOOLS holds just the two tools that were added, not the buttons 5 and 6.
    EXPECT_EQ(d.toolbar()->ATOOLS().size(), 2u);
    // The long caption is there to make the toolbar wider than the small dialog, which has to grow
    // to show it whole.
    EXPECT_GE(d.width(), d.toolbar()->sizeHint().width());
    // An empty list removes the dialog's own buttons. The added tools are kept apart from that
    // list and therefore stay.
    d.toolbar()->ANUEVO({});
    EXPECT_EQ(d.toolbar()->itemCommands(), (std::vector<int>{0, 100, 0, 101, 0}));
}

}  // namespace

namespace {

TEST_F(DialogProtocol, ConnectedUsersKeyFollowsTheUsersRightInBothDialogKinds) {
    // Sets up the network state from which the user's rights are read below; endNetwork takes it
    // away again, as it is shared by the whole program.
    vyr::core::INIRED(vyr::core::NetworkSettings{});
    for (bool right : {false, true}) {
        vyr::core::clred()->USUARIO.LALT3 = right;
        SpyJDDW edit;
        edit.SETUP(5);
        SpyJDDL plain;
        plain.SETUP(6);
        scripted.clear();
        edit.COMANDO(ui::Cmd::NetworkUsers);
        plain.COMANDO(ui::Cmd::NetworkUsers);
        const auto shown = scripted.texts(ScriptedUserInterface::What::Message);
        // One message from each dialog when the user has the right, and silence from both when
        // not.
        EXPECT_EQ(shown.size(), right ? 2u : 0u);
        for (const auto& text : shown) EXPECT_EQ(text, "No hay mas usuarios");
    }
    vyr::core::endNetwork();
}

TEST_F(DialogProtocol, MinimisingAnEditDialogMinimisesTheMainWindow) {
    QWidget main;
    main.show();
    // The main window is known to the program through a shared pointer. It is a local variable
    // here, so the pointer is cleared before the test ends.
    vyr::common::setMainWindow(&main);
    {
        SpyJDDW edit;
        edit.SETUP(5);
        edit.show();
        edit.setWindowState(Qt::WindowMinimized);
        EXPECT_TRUE(main.isMinimized());
        // The link works in both directions: restoring the dialog brings the main window back as
        // well.
        edit.setWindowState(Qt::WindowNoState);
        EXPECT_FALSE(main.isMinimized());
    }
    {
        SpyJDDL plain;
        plain.SETUP(5);
        plain.show();
        plain.setWindowState(Qt::WindowMinimized);
        // A plain dialog goes down alone and leaves the main window as it is.
        EXPECT_FALSE(main.isMinimized());
    }
    vyr::common::setMainWindow(nullptr);
}

}  // namespace

namespace {

TEST_F(DialogProtocol, HelpTopicAndF1) {
    SpyJDDW d;
    d.SETUP(5, std::nullopt, std::nullopt, "Clientes");
    // This call gives no topic; had it overwritten the first one, "Clientes" would be gone.
    d.SETUP(5);
    EXPECT_EQ(d.CAYUDA(), "Clientes");  // an empty topic keeps the previous one

    SpyJDDL plain;
    plain.SETUP(6);
    plain.show();
    plain.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&plain));
    // Each F1 is answered once, with the window's help (none here).
    QTest::keyClick(&plain, Qt::Key_F1);
    QTest::keyClick(&plain, Qt::Key_F1);
    // Two presses must give exactly two messages. A third would mean that one press was answered
    // at more than one place.
    EXPECT_EQ(scripted.texts(ScriptedUserInterface::What::Message),
              (std::vector<std::string>(2, "No hay ayuda disponible para esta pantalla")));
    // The mark that a request was answered must be down again afterwards, or the next F1 would
    // count as already dealt with.
    EXPECT_FALSE(ui::helpHandled());
}

// A control that uses F1 itself.
class F1Taker : public QLineEdit {
protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_F1) {
            // Accepting the event without passing it on ends its way here; a key that is ignored
            // would go on to the parent widget.
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }
};

// Shows `window` and waits until the application counts it active, which
// comes a moment after the window system's; the shortcuts follow it.
void showActive(QWidget* window) {
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // Looks every 10 ms, up to 100 times, so it gives up after about a second and the check below
    // then fails.
    for (int i = 0; i < 100 && QApplication::activeWindow() != window; ++i) QTest::qWait(10);
    ASSERT_EQ(QApplication::activeWindow(), window);
}

// F1 in a window without help of its own goes on to its owner, and up the
// owners to the first that answers it; a window made without an owner goes
// on to the window it opened over. A window with its own help, a control
// that takes the key, shifted F1 and a pop-up menu stop it.
TEST_F(DialogProtocol, F1WithoutHelpOfItsOwnGoesUpTheOwners) {
    // The windows form a chain: inner belongs to owned and owned to top, and of these only top has
    // help. "own" belongs to top too but answers by itself, and "taking" hangs below owned. The
    // message box, lone and stray have no owner.
    std::vector<std::string> answered;
    QDialog top;
    ui::addHelpRequestKey(&top, [&answered] { answered.push_back("top"); });
    QDialog owned(&top);
    QDialog inner(&owned);
    auto* field = new QLineEdit(&inner);
    QDialog own(&top);
    ui::addHelpRequestKey(&own, [&answered] { answered.push_back("own"); });
    QDialog taking(&owned);
    auto* taker = new F1Taker;
    taker->setParent(&taking);
    QMessageBox box(QMessageBox::Information, "Aviso", "Hecho");
    QDialog lone;
    QDialog stray;
    struct Case {
        const char* name;
        QWidget* below;  // shown active first, when given
        QWidget* window;
        QWidget* target;
        Qt::KeyboardModifiers modifiers;
        std::vector<std::string> answers;
    };
    // The last two cases show a window without an owner over another one. With top below, the
    // request reaches its help; with lone below, nobody answers and the list stays empty.
    const std::vector<Case> cases{
        {"owned by the window with help", nullptr, &owned, &owned, Qt::NoModifier, {"top"}},
        {"two owners up, from a control", nullptr, &inner, field, Qt::NoModifier, {"top"}},
        {"its own help only", nullptr, &own, &own, Qt::NoModifier, {"own"}},
        {"shifted F1 is no help request", nullptr, &inner, field, Qt::ShiftModifier, {}},
        {"a control that takes F1", nullptr, &taking, taker, Qt::NoModifier, {}},
        {"no owner, over the window with help", &top, &box, &box, Qt::NoModifier, {"top"}},
        {"no owner, over a window without help", &lone, &stray, &stray, Qt::NoModifier, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answered.clear();
        // Made active first, so that the window of the case opens over it.
        if (c.below) showActive(c.below);
        showActive(c.window);
        c.target->setFocus();
        QTest::keyClick(c.target, Qt::Key_F1, c.modifiers);
        EXPECT_EQ(answered, c.answers);
        EXPECT_FALSE(ui::helpHandled());
        // Hidden again so that the next case does not find this window lying underneath its own.
        c.window->hide();
        if (c.below) c.below->hide();
    }
    answered.clear();
    // The menu belongs to inner, whose owners lead to top. A request that went past the menu would
    // therefore be answered there, and the empty list shows that it was not.
    QMenu menu(&inner);
    menu.addAction("Uno");
    inner.show();
    // popup() returns at once, unlike exec(), so the test can send the key itself while the menu
    // is open.
    menu.popup(inner.mapToGlobal(QPoint(5, 5)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    QTest::keyClick(&menu, Qt::Key_F1);
    menu.close();
    EXPECT_TRUE(answered.empty());
}

}  // namespace
