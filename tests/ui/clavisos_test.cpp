/*
 * Checks the shared table of reminders: who sees which reminder, when it is due, and how saves
 * from several copies of the program are merged. A store reads the table when it is built, is
 * changed in memory by 1-based position, and touches the table again only in GRABAR(), so two
 * stores opened before either saves stand for two copies at work. Two tests go further and start
 * this test program again as a second process. An environment variable tells that process to act
 * as the other copy instead of running tests.
 */
#include "ui/clavisos.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <signal.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/clred.h"
#include "runtime/codepage.h"
#include "support/dbfread.h"
#include "support/files.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "ui/clmensavisos.h"
#include "ui/tktask.h"

namespace ui = vyr::ui;
namespace fs = std::filesystem;
using vyr::runtime::Date;

namespace {

// Another copy of the program for the two-process cases: it reads the
// reminders as ANA, changes the first one it sees, adds one and saves; or it
// saves again and again until it is killed.
class OtherCopy : public ::testing::Environment {
public:
    // With neither variable set this is the normal test run and nothing happens. Otherwise the
    // process ends here through _Exit, before a test starts: 0 for a good save, 1 for a failed
    // one, 2 if no reminder was seen. The parent test checks that code.
    void SetUp() override {
        if (const char* folder = std::getenv("VYR_AVISOS_CRASH")) saveUntilKilled(folder);
        const char* folder = std::getenv("VYR_AVISOS_CHILD");
        if (!folder) return;
        ui::CLAVISOS store(folder, {std::string("ANA"), true});
        if (store.NLISTA() < 1) std::_Exit(2);
        // Position 1 replaces an existing reminder, while position 0 adds a new one.
        store.GRABAUNO(1, "cambiado por ANA", store.entry(1).FECHA, 3);
        store.GRABAUNO(0, "nuevo de ANA", Date::fromYmd(2026, 5, 1), 0);
        std::_Exit(store.GRABAR() ? 0 : 1);
    }

private:
    // Rewrites every reminder and adds one, save after save, until killed;
    // says when the first save is done.
    [[noreturn]] static void saveUntilKilled(const char* folder) {
        // The store is built anew in each round, so it starts from what the previous save left in
        // the table, including the reminder added then.
        for (int round = 1;; ++round) {
            ui::CLAVISOS store(folder, {std::string("ANA"), true});
            // The text changes in each round, so every entry is rewritten, but the dates are kept:
            // the parent test recognises its two reminders by them.
            for (int i = 1; i <= store.NLISTA(); ++i)
                store.GRABAUNO(i, "ronda " + std::to_string(round) + " " + std::string(200, 'x'),
                               store.entry(i).FECHA, round % 90);
            store.GRABAUNO(0, "ronda " + std::to_string(round), Date::fromYmd(2026, 1, 1), 0);
            if (!store.GRABAR()) std::_Exit(1);
            // The parent waits for this marker before it kills the process, so at least one save
            // is complete by then.
            if (round == 1) std::ofstream(fs::path(folder) / "started") << "1";
        }
    }
};
// Registration has to happen before the tests are run, which the initialiser of a global ensures.
// GoogleTest owns the environment and deletes it.
[[maybe_unused]] const auto* const kOtherCopy = ::testing::AddGlobalTestEnvironment(new OtherCopy);

// A reader is a user name plus the right to manage reminders. Both have the right, so the tests
// that use them differ only in the name.
const ui::ReminderReader kLuis{std::string("LUIS"), true};
const ui::ReminderReader kAna{std::string("ANA"), true};

// Builds the stored form of a message that is addressed to the given users only.
std::string forUsers(const std::vector<std::string>& users, const std::string& text) {
    ui::CLMENSAVISOS m;
    m.MENSAJE = text;
    m.AUSUARIOS = users;
    return m.GRABA();
}

// Every live record's message, in table order, as an independent reader sees it.
std::string tableDump(const fs::path& file) {
    // The first line lists the fields with their types, and each record follows as date, notice
    // and message.
    return vyr::test::readWithDbfread(file, R"(
print(','.join('%s:%s' % (f.name, f.type) for f in table.fields))
for r in table:
    print(r['FECHA'], r['PREAVISO'], r['MENSAJE'])
)");
}

class Reminders : public ::testing::Test {
protected:
    // A table with one reminder for ANA and one for everybody.
    void seed() {
        // Luis can add a reminder for ANA although he will not see it when he reads the table
        // again. A failed ASSERT in here leaves only this function, and the calling test goes on.
        ui::CLAVISOS store(dir.path(), kLuis);
        store.GRABAUNO(0, forUsers({"ANA"}, "Pagar el alquiler"), Date::fromYmd(2026, 3, 1), 0);
        store.GRABAUNO(0, "Cerrar el trimestre", Date::fromYmd(2026, 4, 1), 5);
        ASSERT_TRUE(store.GRABAR());
    }
    // Each test gets a folder of its own, so no table is carried over from one to the next.
    vyr::test::TempDir dir;
};

TEST_F(Reminders, WithoutTableTheStoreIsEmptyAndTheFirstSaveCreatesIt) {
    ui::CLAVISOS store(dir.path(), kLuis);
    EXPECT_EQ(store.NLISTA(), 0);
    EXPECT_EQ(store.BUSCAR(1), 0);
    // Opening and searching must not create the table; only a save does.
    EXPECT_FALSE(fs::exists(dir / "Avisos.dbf"));
    // The text goes in as code page 1252, and the independent reader has to give the same ñ back.
    store.GRABAUNO(0, vyr::runtime::w1252("Revisar el año"), Date::fromYmd(2026, 3, 20), 5);
    ASSERT_TRUE(store.GRABAR());
    EXPECT_EQ(tableDump(dir / "Avisos.dbf"),
              "FECHA:D,PREAVISO:N,MENSAJE:M\n2026-03-20 5 Revisar el año\n");
}

TEST_F(Reminders, DueFromItsNoticeOnAndEveryDayAfter) {
    ui::CLAVISOS store(dir.path(), kLuis);
    store.GRABAUNO(0, "a", Date::fromYmd(2026, 3, 20), 5);
    struct Case {
        int notice, day;
        bool due;
    };
    // Five days before 20 March is the 15th: not due on the 14th, due from the 15th on and still
    // due on the 25th, after the date itself. With no notice it becomes due on the 20th.
    for (const Case& c : std::vector<Case>{{5, 14, false},
                                           {5, 15, true},
                                           {5, 20, true},
                                           {5, 25, true},
                                           {0, 19, false},
                                           {0, 20, true}}) {
        // Field 3 is the notice. The same entry is reused for each case, in memory only.
        store.PONDATO(1, 3, c.notice);
        store.setToday(Date::fromYmd(2026, 3, c.day));
        EXPECT_EQ(store.BUSCAR(1) == 1, c.due) << c.notice << " days, on the " << c.day;
    }
}

TEST_F(Reminders, SearchesStepThroughDueEntriesOnly) {
    ui::CLAVISOS store(dir.path(), kLuis);
    store.setToday(Date::fromYmd(2026, 3, 10));
    // The days go in unsorted on purpose, since the positions checked below hold only after
    // ORDENAR().
    for (int day : {1, 20, 5, 30, 9})
        store.GRABAUNO(0, std::to_string(day), Date::fromYmd(2026, 3, day), 0);
    store.ORDENAR();
    // In date order: 1, 5, 9 due; 20, 30 not.
    EXPECT_EQ(store.MENSAJE(3), "9");
    // BUSCAR starts at the given position itself, and 0 means from the first. SIGUIENTE and
    // ANTERIOR start beside it.
    EXPECT_EQ(store.BUSCAR(0), 1);
    EXPECT_EQ(store.SIGUIENTE(1), 2);
    EXPECT_EQ(store.SIGUIENTE(3), 0);
    // Positions 4 and 5 are not due, so the search goes back past 4 to 3.
    EXPECT_EQ(store.ANTERIOR(5), 3);
    EXPECT_EQ(store.ANTERIOR(1), 0);
    EXPECT_EQ(store.ANTERIOR(0), 0);
    // Nothing is due from 4 on, and the search does not wrap round to the start: 0 means none.
    EXPECT_EQ(store.BUSCAR(4), 0);
}

TEST_F(Reminders, AnotherUsersReminderIsUnseenAndSurvivesTheSave) {
    seed();
    ui::CLAVISOS luis(dir.path(), kLuis);
    // The table holds two reminders, but the one for ANA is left out of Luis's positions, so his
    // is number 1.
    ASSERT_EQ(luis.NLISTA(), 1);
    EXPECT_EQ(luis.MENSAJE(1), "Cerrar el trimestre");
    luis.GRABAUNO(1, "Cerrar el trimestre ya", Date::fromYmd(2026, 4, 2), 5);
    // Changed and then deleted before the save: the deletion wins, and neither version may be in
    // the table afterwards.
    luis.ELIMINA(1);
    luis.GRABAUNO(0, "Nuevo de Luis", Date::fromYmd(2026, 2, 1), 1);
    ASSERT_TRUE(luis.GRABAR());
    ui::CLAVISOS ana(dir.path(), kAna);
    ASSERT_EQ(ana.NLISTA(), 2);
    EXPECT_EQ(ana.MENSAJE(1), "Nuevo de Luis");
    EXPECT_EQ(ana.MENSAJE(2), "Pagar el alquiler");
    // entry() gives the field as stored, with its users, while MENSAJE() gives only the text. The
    // save by Luis must keep the users as well.
    EXPECT_EQ(ana.entry(2).MENSAJE, forUsers({"ANA"}, "Pagar el alquiler"));
}

TEST_F(Reminders, ChangesOfAnotherCopyAreNeverLost) {
    seed();
    // Both stores read the table now, before either saves, so the later save by mine works from an
    // outdated picture.
    ui::CLAVISOS mine(dir.path(), kAna);
    ui::CLAVISOS theirs(dir.path(), kAna);
    ASSERT_EQ(mine.NLISTA(), 2);
    // Both change the first, they delete the second which I change, I
    // delete nothing; they add one.
    theirs.GRABAUNO(1, forUsers({"ANA"}, "suyo"), theirs.entry(1).FECHA, 0);
    theirs.ELIMINA(2);
    theirs.GRABAUNO(0, "nuevo suyo", Date::fromYmd(2026, 1, 1), 0);
    ASSERT_TRUE(theirs.GRABAR());
    // Both copies changed the first reminder, so neither text may overwrite the other: the table
    // ends up with both.
    mine.GRABAUNO(1, forUsers({"ANA"}, "mío"), mine.entry(1).FECHA, 0);
    // The other copy has already deleted this one. A change outweighs a deletion, so it comes back
    // with the new text.
    mine.GRABAUNO(2, "trimestre mío", mine.entry(2).FECHA, 2);
    ASSERT_TRUE(mine.GRABAR());

    ui::CLAVISOS after(dir.path(), kAna);
    // A multiset ignores the order but would still show a reminder that was stored twice.
    std::multiset<std::string> texts;
    for (int i = 1; i <= after.NLISTA(); ++i) texts.insert(after.MENSAJE(i));
    EXPECT_EQ(texts, (std::multiset<std::string>{"suyo", "mío", "trimestre mío", "nuevo suyo"}));
}

TEST_F(Reminders, ADeletionLeavesWhatAnotherCopyChangedMeanwhile) {
    seed();
    ui::CLAVISOS mine(dir.path(), kLuis);
    ui::CLAVISOS theirs(dir.path(), kLuis);
    theirs.GRABAUNO(1, "cambiado", theirs.entry(1).FECHA, 1);
    ASSERT_TRUE(theirs.GRABAR());
    // The entry deleted here is no longer the one in the table, so the save leaves the changed
    // version alone.
    mine.ELIMINA(1);
    ASSERT_TRUE(mine.GRABAR());
    ui::CLAVISOS after(dir.path(), kLuis);
    ASSERT_EQ(after.NLISTA(), 1);
    EXPECT_EQ(after.MENSAJE(1), "cambiado");
    // A store that has read the changed version can delete it, since nothing changed in between.
    ui::CLAVISOS again(dir.path(), kLuis);
    again.ELIMINA(1);
    ASSERT_TRUE(again.GRABAR());
    EXPECT_EQ(ui::CLAVISOS(dir.path(), kLuis).NLISTA(), 0);
}

TEST_F(Reminders, TwoProcessesSaveIntoOneTable) {
    seed();
    // Read before the other process starts, so its save falls between this reading and the save
    // below.
    ui::CLAVISOS mine(dir.path(), kAna);
    ::setenv("VYR_AVISOS_CHILD", dir.path().c_str(), 1);
    ui::TKTASK other;
    // The environment runs before the first test it is given.
    other.COMMANDLINE(fs::read_symlink("/proc/self/exe"), {"--gtest_filter=ReminderMessages.*"});
    other.LAUNCHFREE();
    ::unsetenv("VYR_AVISOS_CHILD");
    // The second process must have finished its save before this one saves.
    ASSERT_TRUE(vyr::test::waitFor([&] { return !other.STILLRUNNING(); }));
    ASSERT_EQ(other.ENDED(), ui::TKTASK::End::Exited);
    ASSERT_EQ(other.RETURNCODE(), 0u);
    // Each process changed a different reminder and added one, so all four texts must be in the
    // table, each once.
    mine.GRABAUNO(2, "trimestre de la otra copia", mine.entry(2).FECHA, 1);
    mine.GRABAUNO(0, "nuevo mío", Date::fromYmd(2026, 6, 1), 0);
    ASSERT_TRUE(mine.GRABAR());
    ui::CLAVISOS after(dir.path(), kAna);
    std::multiset<std::string> texts;
    for (int i = 1; i <= after.NLISTA(); ++i) texts.insert(after.MENSAJE(i));
    EXPECT_EQ(texts, (std::multiset<std::string>{"cambiado por ANA", "nuevo de ANA",
                                                 "trimestre de la otra copia", "nuevo mío"}));
}

TEST_F(Reminders, ACopyKilledWhileSavingLosesNoReminder) {
    seed();
    ::setenv("VYR_AVISOS_CRASH", dir.path().c_str(), 1);
    ui::TKTASK other;
    // The variable set above makes this process save without end, so only the kill below stops it.
    other.COMMANDLINE(fs::read_symlink("/proc/self/exe"), {"--gtest_filter=ReminderMessages.*"});
    other.LAUNCHFREE();
    ::unsetenv("VYR_AVISOS_CRASH");
    // The wait also ends if the process dies early, and the next check then fails at once instead
    // of after the full wait.
    vyr::test::waitFor([&] { return fs::exists(dir / "started") || !other.STILLRUNNING(); });
    ASSERT_TRUE(fs::exists(dir / "started"));
    ::kill(static_cast<pid_t>(other.TASKID()), SIGKILL);
    // The table is read only once the process is gone, so nothing writes to it any more.
    ASSERT_TRUE(vyr::test::waitFor([&] { return !other.STILLRUNNING(); }));
    ASSERT_EQ(other.ENDED(), ui::TKTASK::End::Killed);

    // Both seeded reminders are still there, in one version or the other,
    // and an independent reader reads the table whole.
    ui::CLAVISOS after(dir.path(), kAna);
    // Two seeded reminders plus at least the one added by the first complete save.
    ASSERT_GE(after.NLISTA(), 3);
    int versions = 0;
    for (int i = 1; i <= after.NLISTA(); ++i) {
        const Date d = after.entry(i).FECHA;
        // The saver dates its own additions 1 January, so these two dates belong to the seeded
        // reminders alone. Exactly two matches mean that neither was lost or doubled.
        if (d == Date::fromYmd(2026, 3, 1) || d == Date::fromYmd(2026, 4, 1)) ++versions;
    }
    EXPECT_EQ(versions, 2);
    const std::string dump = tableDump(dir / "Avisos.dbf");
    // The reader is a Python script, and a table it cannot read would show up as a traceback in
    // its output.
    EXPECT_EQ(dump.find("Traceback"), std::string::npos) << dump;
}

TEST_F(Reminders, SortingKeepsTrackOfAnEntry) {
    ui::CLAVISOS store(dir.path(), kLuis);
    for (int day : {1, 2, 3, 4}) store.GRABAUNO(0, "x", Date::fromYmd(2026, 3, day), 0);
    // Field 2 is the date. The dates are now 3, 2, 3, 4.
    store.PONDATO(1, 2, Date::fromYmd(2026, 3, 3));
    // The argument is a position before sorting, the result its position afterwards. Sorted, the
    // dates are 2, 3, 3, 4, and the moved entry stays ahead of the other one of 3 March, as it was
    // before. Position 0 tracks nothing and gives 0.
    EXPECT_EQ(store.ORDENAR(1), 2);
    EXPECT_EQ(store.entry(2).FECHA, Date::fromYmd(2026, 3, 3));
    EXPECT_EQ(store.entry(1).FECHA, Date::fromYmd(2026, 3, 2));
    EXPECT_EQ(store.ORDENAR(0), 0);
}

TEST(ReminderMessages, Encodings) {
    struct Case {
        std::string field;
        std::string text;
        std::vector<std::string> users;
    };
    // Users stand between }] and [{, separated by B7, and an empty name between two separators is
    // kept. The marks count only at the start and only as a pair: without the closing one the
    // whole field is text. An empty list means the same as none.
    for (const Case& c : std::vector<Case>{
             {"}]-\\-\xB7"
              "ANA[{Pagar",
              "Pagar",
              {"-\\-", "ANA"}},
             {"}]sin cierre", "}]sin cierre", {}},
             {"}][{para todos", "para todos", {}},
             {"}]ANA\xB7\xB7LUIS[{x", "x", {"ANA", "", "LUIS"}},
             {"texto [{ suelto", "texto [{ suelto", {}},
             {"", "", {}},
         }) {
        ui::CLMENSAVISOS m(c.field);
        EXPECT_EQ(m.MENSAJE, c.text) << c.field;
        EXPECT_EQ(m.AUSUARIOS, c.users) << c.field;
        // Without users the field cannot be rebuilt from its parts, because a message with an
        // empty list and one with no list read alike.
        if (!c.users.empty()) {
            EXPECT_EQ(m.GRABA(), c.field);
        }
    }
    ui::CLMENSAVISOS m(
        "}]-\\-\xB7"
        "ANA[{Pagar");
    // The administrator's stored name is replaced by a readable one for display.
    EXPECT_EQ(m.CLISTAUSUARIOS(), "Administrador,ANA");
    EXPECT_TRUE(m.SIUSUARIO(std::string("ANA")));
    // Names are compared with their case. A reader without a name gets only reminders that are
    // addressed to nobody in particular.
    EXPECT_FALSE(m.SIUSUARIO(std::string("ana")));
    EXPECT_FALSE(m.SIUSUARIO(std::nullopt));
    EXPECT_TRUE(ui::CLMENSAVISOS("para todos").SIUSUARIO(std::nullopt));
}

// User 0 reads as the administrator whether or not anyone signed in (the
// transfer program signs no one in); only a sign-in brings the right.
TEST(ReminderReaders, UserZeroIsTheAdministratorSignedInOrNot) {
    // Has to run before a network exists: until then there is no user, and so no name.
    EXPECT_FALSE(ui::currentReminderReader().name);
    vyr::core::CLRED& net = vyr::core::INIRED({});
    EXPECT_EQ(ui::currentReminderReader().name, std::string("-\\-"));
    // User 0 already has the administrator's name, but without a sign-in not the right to manage.
    EXPECT_FALSE(ui::currentReminderReader().mayManage);
    vyr::test::TempDir dir;
    {
        ui::CLAVISOS store(dir.path(), kLuis);
        store.GRABAUNO(0, forUsers({"-\\-"}, "Para el administrador"), Date::fromYmd(2026, 3, 1),
                       0);
        store.GRABAUNO(0, forUsers({"ANA"}, "Para ANA"), Date::fromYmd(2026, 3, 2), 0);
        ASSERT_TRUE(store.GRABAR());
    }
    ui::CLAVISOS userZero(dir.path(), ui::currentReminderReader());
    // The name alone decides what is seen: the administrator's reminder is listed, and the one for
    // ANA is not.
    ASSERT_EQ(userZero.NLISTA(), 1);
    EXPECT_EQ(userZero.MENSAJE(1), "Para el administrador");
    net.signedIn = true;
    EXPECT_EQ(ui::currentReminderReader().name, std::string("-\\-"));
    // After the sign-in the right follows the user's own flag, whatever its value here.
    EXPECT_EQ(ui::currentReminderReader().mayManage, net.USUARIO.LAVISOS);
    // Any other user number takes the name from the user's record.
    net.NUMUSUARIO = 2;
    net.USUARIO.CNOMBRE = "ANA";
    net.USUARIO.LAVISOS = false;
    EXPECT_EQ(ui::currentReminderReader().name, std::string("ANA"));
    EXPECT_FALSE(ui::currentReminderReader().mayManage);
    // The network outlives this test unless it is ended, and later tests would then find a user.
    vyr::core::endNetwork();
}

}  // namespace
