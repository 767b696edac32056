/*
 * Tests the table class through SampleTable, a small table with three declared orders, made anew
 * on disk for each test. Calls go through the class, and where the stored bytes matter the table
 * is closed and read back by independent readers, dbfread or a Perl index reader. Messages,
 * questions and progress land in a scripted user interface, which also supplies the answers. Two
 * openers of one file, and once a second process, produce the locking conflicts.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "common/dochtm.h"
#include "core/globals.h"
#include "core/logging.h"
#include "core/mensespera.h"
#include "data/jserver.h"
#include "dbf/driver_settings.h"
#include "runtime/error.h"
#include "sample_table.h"
#include "support/dbfread.h"
#include "support/files.h"
#include "support/perl_xbase.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"

namespace vyr {
namespace {

namespace fs = std::filesystem;
using test::SampleTable;
using What = test::ScriptedUserInterface::What;

// Declared orders are numbered from 1: NUMERO, TIPO and NOMBRE. Order 0 is plain record order.
class JserverTest : public ::testing::Test {
protected:
    void SetUp() override {
        dbf::setDeletedHidden(true);
        // The pause between attempts to open is one setting for the whole class. It is shortened
        // to keep the failing opens quick, and TearDown sets it to a full second again.
        data::JSERVER::setRetryPause(std::chrono::milliseconds(20));
        // Gives records 1 to 4 the numbers 5, 9, 12 and 20 and the names N5, N9, N12 and N20.
        test::makeSampleTable(file, {5, 9, 12, 20});
    }
    void TearDown() override { data::JSERVER::setRetryPause(std::chrono::milliseconds(1000)); }

    test::TempDir dir;
    fs::path file = dir / "Muestra.dbf";
    test::ScriptedUserInterface ui;
};

TEST_F(JserverTest, AssignWritesOnlyChangedValuesAndMarksTheTableWritten) {
    SampleTable t(file);
    t.GOTO(1);
    ASSERT_FALSE(t.LW);
    // The values assigned here equal the stored ones once padding is ignored, so LW, the mark of a
    // written table, must stay false.
    t.NOMBRE("N5   ");  // trailing blanks only
    t.NUMERO(5);
    t.ACTIVO(false);
    t.FECHA(runtime::Date());
    EXPECT_FALSE(t.LW);

    t.NOMBRE("Otro");
    EXPECT_TRUE(t.LW);
    // Reading gives the full field width: 4 letters and 16 blanks make 20.
    EXPECT_EQ(t.NOMBRE(), "Otro" + std::string(16, ' '));
}

// A memo assigned an empty value stores one blank (its block stays); any
// other value is stored as given, blanks only included, unless the field
// takes every blank value as that one blank.
TEST_F(JserverTest, MemoAssignedEmptyStoresOneBlank) {
    struct Case {
        const char* what;
        bool blankAsOne;
        const char* before;  // nullptr: a record whose memo was never written
        const char* assigned;
        bool written;
        const char* stored;
    };
    const Case cases[] = {
        {"a word emptied", false, "texto largo", "", true, " "},
        {"never written, assigned empty", false, nullptr, "", false, ""},
        {"one blank, assigned empty", false, " ", "", false, " "},
        {"a word given blanks", false, "otro texto", "   ", true, "   "},
        {"one blank given blanks", false, " ", "   ", false, " "},
        {"a word emptied, blank as one", true, "texto largo", "", true, " "},
        {"a word given blanks, blank as one", true, "otro texto", "   ", true, " "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SampleTable t(file);
        // Record 3 is kept for the memo that was never written. The other cases share record 1,
        // whose memo is set again for each of them.
        t.GOTO(c.before ? 1 : 3);
        if (c.before) t.FIELDPUT(6, runtime::Value(c.before));
        // Storing the starting text may mark the table as written, so the mark is cleared to show
        // the effect of the assignment alone.
        t.LW = false;
        if (c.blankAsOne)
            t.BLANKNOTAS(c.assigned);
        else
            t.NOTAS(c.assigned);
        EXPECT_EQ(t.LW, c.written);
        EXPECT_EQ(t.NOTAS(), c.stored);
    }
    {
        // The block closes the table before the outside reader opens it. Record 1 still holds the
        // one blank of the last case, and record 2 keeps its three blanks because NOTAS stores
        // them as given.
        SampleTable t(file);
        t.GOTO(2);
        t.NOTAS("x");
        t.NOTAS("   ");
    }
    EXPECT_EQ(test::readWithDbfread(file, "print(repr([r['NOTAS'] for r in table][:2]))"),
              "[' ', '   ']\n");
}

TEST_F(JserverTest, ReadOnlyTableWritesNothingAndStaysUnwritten) {
    {
        SampleTable t(file, std::nullopt, true);
        ASSERT_TRUE(t.SOLOLECTURA());
        // Each way of writing is tried in turn: assignments do nothing, FIELDPUT answers nil and
        // the others answer false, with no error raised.
        t.GOTO(1);
        t.NOMBRE("Cambiado");
        t.NOTAS("x");
        EXPECT_FALSE(t.APPEND());
        EXPECT_TRUE(t.FIELDPUT(3, runtime::Value("y")).isNil());
        EXPECT_FALSE(t.BORRAREGISTRO());
        EXPECT_FALSE(t.REGNUEVO(runtime::Value(5)));
        EXPECT_FALSE(t.LW);
        EXPECT_EQ(t.RECCOUNT(), 4u);
    }
    EXPECT_EQ(
        test::readWithDbfread(file, "print([r['NOMBRE'] for r in table], len(table.deleted))"),
        "['N5', 'N9', 'N12', 'N20'] 0\n");
}

TEST_F(JserverTest, AccountFieldsReadCutToTheDigitCount) {
    SampleTable t(file);
    t.GOTO(1);
    t.NOMBRE("4300000012");
    const auto saved = core::NDIGITOSCUENTA;
    // The table is already open when the digit count changes, so CUENTA has to look it up on
    // reading. Seven digits of "4300000012" give "4300000".
    core::NDIGITOSCUENTA = 7;
    EXPECT_EQ(t.CUENTA(), "4300000");
    core::NDIGITOSCUENTA = saved;
}

TEST_F(JserverTest, OrderMemoryHoldsOneLevel) {
    SampleTable t(file);
    EXPECT_EQ(t.INDEXORD(), 0);
    t.SETORDER("numero");
    EXPECT_EQ(t.INDEXORD(), 1);

    // Switching to the active order leaves nothing to return to, so the pop after it stays on
    // order 1.
    t.SETORDER(1);  // already active: nothing to go back to
    t.POPORDER();
    EXPECT_EQ(t.INDEXORD(), 1);

    t.PONORDEN(2);
    t.PONORDEN("nombre");
    EXPECT_EQ(t.INDEXORD(), 3);
    // An unknown name makes PONORDEN answer false and keep the order in use; SETORDER falls back
    // to record order instead.
    EXPECT_FALSE(t.PONORDEN("NOHAY"));
    EXPECT_EQ(t.INDEXORD(), 3);
    t.PONORDEN(3);
    t.POPORDER();
    EXPECT_EQ(t.INDEXORD(), 3) << "the unchanged switch left nothing to go back to";
    // The second switch replaces what the first remembered: coming from 2 to 3 leaves 2 to go back
    // to, and the order before that is lost.
    t.PONORDEN(2);
    t.PONORDEN(3);
    t.POPORDER();
    EXPECT_EQ(t.INDEXORD(), 2);
    t.POPORDER();  // one level only
    EXPECT_EQ(t.INDEXORD(), 2);

    // After a changing switch the pop stays on the record current at the pop.
    t.SETORDER(1);
    // The seek lands on record 3, then the switch and GOTOP move within order 3. The pop restores
    // order 1 but does not return to the record of the switch.
    t.SEEK(runtime::Value(12));
    t.SETORDER(3);
    t.GOTOP();
    const auto atPop = t.RECNO();
    t.POPORDERRECNO();
    EXPECT_EQ(t.INDEXORD(), 1);
    EXPECT_EQ(t.RECNO(), atPop);

    // After a switch that changed nothing it goes back to the record of that call.
    t.SEEK(runtime::Value(20));
    // The record with number 20 is noted here. SETORDER(1) changes no order but remembers this
    // record, so the pop undoes the GOTOP.
    const auto atCall = t.RECNO();
    t.SETORDER(1);
    t.GOTOP();
    t.POPORDERRECNO();
    EXPECT_EQ(t.RECNO(), atCall);
}

TEST_F(JserverTest, UnknownOrderNameIsReportedAndGivesRecordOrder) {
    SampleTable t(file);
    t.SETORDER(2);
    // The name is looked up without regard to case and shown in capitals, as is the table's name.
    // It exists as a field but not as an order.
    t.SETORDER("fecha");
    EXPECT_EQ(t.INDEXORD(), 0);
    ASSERT_EQ(ui.texts(What::Message).size(), 1u);
    EXPECT_EQ(ui.texts(What::Message)[0], "No existe el orden FECHA en el fichero MUESTRA");
}

TEST_F(JserverTest, DeletedRecordIsBlankAndReusedByItsBlankKey) {
    SampleTable t(file);
    t.GOTO(2);
    // The date and the flag get values first, so that the deletion has something to blank.
    t.FECHA(runtime::Date::fromYmd(2024, 3, 1));
    t.ACTIVO(true);
    ASSERT_TRUE(t.BORRAREGISTRO());
    EXPECT_TRUE(t.DELETED());
    EXPECT_FALSE(t.ESTAENUNREGISTRO());
    EXPECT_EQ(t.NUMERO(), 0);
    EXPECT_TRUE(t.FECHA().empty());
    EXPECT_FALSE(t.ACTIVO());
    EXPECT_EQ(t.NOMBRE(), std::string(20, ' '));

    // With NUMERO active the blanked record has the key 0. Asking for a new record with that key
    // finds it and takes it back into use, so the table stays at 4 records.
    t.SETORDER(1);
    ASSERT_TRUE(t.REGNUEVO(runtime::Value(0)));
    EXPECT_EQ(t.RECNO(), 2u);
    EXPECT_FALSE(t.DELETED());
    EXPECT_EQ(t.RECCOUNT(), 4u);
    // Deleted records are normally hidden, so the search has to show them for a while and then
    // hide them again.
    EXPECT_TRUE(dbf::deletedHidden()) << "the hiding of deleted records is restored";

    // No deleted record has the key 77, so one is appended.
    ASSERT_TRUE(t.REGNUEVO(runtime::Value(77)));
    EXPECT_EQ(t.RECCOUNT(), 5u);
}

TEST_F(JserverTest, BorraregistroAtEndOfFileDoesNothing) {
    SampleTable t(file);
    // Going beyond the 4 records leaves the table at end of file, where there is no record to
    // delete.
    t.GOTO(99);
    EXPECT_FALSE(t.BORRAREGISTRO());
    EXPECT_FALSE(t.LW);
}

TEST_F(JserverTest, SharedDeletionNeedsTheRecordLock) {
    SampleTable holder(file, true);
    SampleTable t(file, true);
    holder.GOTO(3);
    // The other opener's lock makes the deletion fail with one message, and the record must stay
    // neither blanked nor marked.
    ASSERT_TRUE(holder.RLOCK(3));
    t.GOTO(3);
    EXPECT_FALSE(t.BORRAREGISTRO());
    EXPECT_FALSE(t.DELETED());
    EXPECT_FALSE(t.LW);
    ASSERT_EQ(ui.texts(What::Message).size(), 1u);
    EXPECT_NE(ui.texts(What::Message)[0].find("en uso"), std::string::npos);

    holder.UNLOCK();
    EXPECT_TRUE(t.BORRAREGISTRO());
    // The commit writes the deletion out, and the GOTO after it makes the other opener read the
    // record again.
    ASSERT_TRUE(t.COMMIT());
    holder.GOTO(3);
    EXPECT_TRUE(holder.DELETED());
}

TEST_F(JserverTest, MissingFileIsTriedThreeTimesThenRaised) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(SampleTable(dir / "NoExiste.dbf"), runtime::Error);
    // Two pauses between three attempts.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(40));
    // Asking the user is kept for files in use; a missing one raises the error without a question.
    EXPECT_TRUE(ui.texts(What::Ask).empty());
}

TEST_F(JserverTest, SharingViolationAsksUntilTheUserGivesUp) {
    SampleTable holder(file, false);
    // The yes buys one more attempt, which fails as well; the no then ends the open with the
    // error. That makes two questions.
    ui.answerYes().answerNo();
    try {
        SampleTable t(file, true);
        FAIL() << "the open should fail";
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.osCode(), runtime::kSharingViolation);
    }
    auto asked = ui.texts(What::Ask);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_NE(asked[0].find(file.string()), std::string::npos);
    EXPECT_NE(asked[0].find("\r\n\r\n          \xBF REINTENTAMOS ?"), std::string::npos);
    // One question for every sharing violation, also when the holder is this
    // program itself.
    EXPECT_NE(asked[0].find("El sistema indica que este fichero se est\xE1 usando por otro "
                            "proceso"),
              std::string::npos)
        << asked[0];
}

// Held by another process, the file is said to be used by another process,
// in words that name no operating system.
TEST_F(JserverTest, ATableHeldByAnotherProcessIsSaidToBeSo) {
    // The child writes one byte once it holds the table, and the parent's read waits for it.
    // Without this signal the parent could open the file first.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child stays here until it is killed. It must not return into the test, where it would go
    // on with the checks and remove the temporary folder that the parent still uses.
    if (child == 0) {
        SampleTable holder(file, false);
        const char mark = 'x';
        (void)!::write(ready[1], &mark, 1);
        ::pause();
        ::_exit(0);
    }
    char mark = 0;
    ASSERT_EQ(::read(ready[0], &mark, 1), 1);
    ui.answerNo();
    EXPECT_THROW(SampleTable(file, true), runtime::Error);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    const auto asked = ui.texts(What::Ask);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].find("El sistema indica que este fichero se est\xE1 usando por otro "
                            "proceso"),
              std::string::npos)
        << asked[0];
    EXPECT_EQ(asked[0].find("Windows"), std::string::npos);
}

TEST_F(JserverTest, StructureCheckReportsEachDifferentField) {
    // The file has one field more than the class declares.
    std::vector<dbf::DbfField> fields;
    for (const auto& f : SampleTable::declaredFields())
        fields.push_back({f.name, f.type, f.len, f.dec});
    // EXTRA becomes field 7 of the file, after the 6 declared ones.
    fields.push_back({"EXTRA", 'C', 3, 0});
    dbf::DBSERVER::DBCREATE(dir / "Ancha.dbf", fields);
    SampleTable wide(dir / "Ancha.dbf");
    SampleTable same(file);
    const fs::path report = dir / "informe.htm";
    {
        common::DOCHTM doc(report.string(), "Prueba");
        // A table that agrees gives no fault and leaves no line in the report, as the search for
        // "Muestra" below confirms.
        EXPECT_FALSE(same.COMPRUEBAFD(doc, "C:\\E\\"));
        auto fault = wide.COMPRUEBAFD(doc, "C:\\E\\");
        ASSERT_TRUE(fault);
        EXPECT_EQ(fault->file, "C:\\E\\Ancha.dbf");
        // The fault lists the 6 declared fields, not the 7 found in the file.
        EXPECT_EQ(fault->fields.size(), 6u);
    }
    const std::string html = test::readFile(report);
    EXPECT_NE(html.find("Error en : Ancha.dbf"), std::string::npos);
    EXPECT_EQ(html.find("Muestra"), std::string::npos);
    // For a field the class does not declare, the declared side of the line is left blank.
    EXPECT_NE(html.find(" 7. EXTRA      C  3 0 - FD : " + std::string(18, ' ')), std::string::npos)
        << html;
}

TEST_F(JserverTest, StructureCheckAsksForAnAnsiTable) {
    {
        // Code page mark 0x02: MS-DOS 850.
        std::fstream raw(file, std::ios::in | std::ios::out | std::ios::binary);
        // Byte 29 of a DBF header holds the code page mark. The block closes the stream, so the
        // mark is on disk before the table opens.
        raw.seekp(29);
        raw.put('\x02');
    }
    SampleTable oem(file);
    const fs::path report = dir / "oem.htm";
    {
        common::DOCHTM doc(report.string(), "Prueba");
        auto fault = oem.COMPRUEBAFD(doc, "");
        ASSERT_TRUE(fault);
        EXPECT_EQ(fault->file, "Muestra.dbf");
    }
    const std::string html = test::readFile(report);
    EXPECT_NE(html.find("Error en : Muestra.dbf"), std::string::npos);
    EXPECT_NE(html.find("Es OEM y debiera ser de tipo ANSI"), std::string::npos);
    EXPECT_EQ(html.find(" - FD : "), std::string::npos) << "the fields agree";
}

TEST_F(JserverTest, OrdersAreRebuiltAsDeclared) {
    SampleTable t(file, false);
    // Makes the declared orders unique, and REINDEXA then has to bring them back as they are
    // declared.
    t.REINDEXAUNICO();
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(t.ORDERINFO(dbf::OrderInfo::Unique, i), runtime::Value(true)) << i;
    t.REINDEXA();
    EXPECT_EQ(t.ORDERINFO(dbf::OrderInfo::Unique, 1), runtime::Value(false));
    EXPECT_EQ(t.ORDERINFO(dbf::OrderInfo::Descending, 3), runtime::Value(true));
    EXPECT_EQ(t.ORDERINFO(dbf::OrderInfo::KeyExpr, 2), runtime::Value("TIPO+STR(NUMERO,8)"));

    // An order added by hand comes after the three declared ones, as number 4.
    ASSERT_TRUE(t.CREAINDICECDX("FECHA", "DTOS(FECHA)"));
    EXPECT_EQ(t.orderCount(), 4);
    EXPECT_EQ(t.ORDERINFO(dbf::OrderInfo::Name, 4), runtime::Value("FECHA"));
}

// Held alone, the table gets a whole new index: declared orders first, in
// declaration order, then the other orders it had.
TEST_F(JserverTest, ExclusiveRebuildSwapsInAWholeNewIndex) {
    {
        // The plain server knows nothing of the declarations, so it can leave an index that
        // departs from them: one order too many, and NUMERO running downwards.
        dbf::DBSERVER raw(file, false);
        raw.CREATEORDER("FECHA", "", "DTOS(FECHA)");
        // The condition applies to the order created next.
        raw.SETORDERCONDITION("", true);
        raw.CREATEORDER("NUMERO", "", "NUMERO");  // declared ascending
    }
    SampleTable t(file, false);
    t.REINDEXA();
    ASSERT_EQ(t.orderCount(), 4);
    EXPECT_EQ(t.ORDERINFO(dbf::OrderInfo::Name, 1), runtime::Value("NUMERO"));
    EXPECT_EQ(t.ORDERINFO(dbf::OrderInfo::Descending, 1), runtime::Value(false));
    EXPECT_EQ(t.ORDERINFO(dbf::OrderInfo::Name, 4), runtime::Value("FECHA"));
    EXPECT_EQ(t.INDEXORD(), 0);
    // Closing comes first, so that the outside reader sees the finished index file.
    t.CLOSE();
    // The tag directory lists names in key order.
    EXPECT_EQ(test::perlXBaseIndex(dir / "Muestra.cdx", ""),
              (std::vector<std::string>{"FECHA", "NOMBRE", "NUMERO", "TIPO"}));
    // Each entry is a key and its record number. The key is TIPO followed by NUMERO in 8 places,
    // so "A" and 5 give an A, seven blanks and a 5.
    EXPECT_EQ(
        test::perlXBaseIndex(dir / "Muestra.cdx", "TIPO"),
        (std::vector<std::string>{"A       5|1", "A      12|3", "B       9|2", "B      20|4"}));
    // The table, its memo and its index share one stem; a temporary file left by the rebuild would
    // show here.
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().stem(), "Muestra") << "nothing left beside: " << entry.path();
}

// A declaration that cannot be built leaves the old index in use.
class BrokenDeclaration : public SampleTable {
public:
    explicit BrokenDeclaration(const fs::path& file) : SampleTable(file, false) {
        // AORDENES counts from 0, so this is order 2, TIPO. The base class has already opened the
        // table with the good key, so the rebuild is the first to meet the incomplete one.
        AORDENES[1].key = "TIPO+";
    }
};

TEST_F(JserverTest, FailedRebuildKeepsTheOldIndex) {
    BrokenDeclaration t(file);
    EXPECT_THROW(t.REINDEXA(), runtime::Error);
    EXPECT_EQ(t.orderCount(), 3);
    t.SETORDER(2);
    // The search needs the old TIPO order to work, not merely to be listed. Its key again has
    // NUMERO in 8 places.
    EXPECT_TRUE(t.SEEK(runtime::Value("B       9")));
    EXPECT_EQ(t.RECNO(), 2u);
    t.CLOSE();
    EXPECT_EQ(test::perlXBaseIndex(dir / "Muestra.cdx", "").size(), 3u);
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().stem(), "Muestra") << "nothing left beside: " << entry.path();
}

TEST_F(JserverTest, ControlFileOnlyForExclusiveTables) {
    const fs::path control = dir / "7.g";
    {
        SampleTable shared(file, true);
        shared.FICHCONTROL(control.string(), "Mov. extras");
        // A shared table creates no control file and remembers no name, so closing it has nothing
        // to remove.
        EXPECT_FALSE(fs::exists(control));
        EXPECT_EQ(shared.controlFile(), "");
    }
    SampleTable t(file, false);
    t.FICHCONTROL(control.string(), "Mov. extras");
    ASSERT_TRUE(fs::exists(control));
    // Closing the exclusive table deletes the control file again.
    t.CLOSE();
    EXPECT_FALSE(fs::exists(control));
}

TEST_F(JserverTest, RegeneraPacksAndKeepsOrders) {
    {
        SampleTable t(file, false);
        t.GOTO(2);
        EXPECT_TRUE(t.BORRAREGISTRO());
        // The filter hides the record with number 5. REGENERA has to clear it, and 5 must still be
        // among the records read back at the end.
        EXPECT_TRUE(t.SETFILTER("NUMERO > 10"));
        t.REGENERA();
        EXPECT_EQ(t.RECCOUNT(), 3u);
        EXPECT_EQ(t.FILTER(), "");
        t.SETORDER(1);
        ASSERT_TRUE(t.SEEK(runtime::Value(20)));
        // Packing removes record 2, so the record with number 20 moves from place 4 to place 3 and
        // the orders must follow it.
        EXPECT_EQ(t.RECNO(), 3u);
    }
    EXPECT_EQ(
        test::readWithDbfread(file, "print([r['NUMERO'] for r in table], len(table.deleted))"),
        "[5, 12, 20] 0\n");
}

// A shared table reopened in place for a pack: the same object goes on in
// the wanted mode with its order; refused, it goes on as it was.
TEST_F(JserverTest, ReopenChangesTheModeInPlaceOrKeepsTheOldOne) {
    SampleTable t(file, true);
    t.SETORDER(1);
    // The pack below needs the table held alone. Opening it anew in the same object keeps pointers
    // to it valid, and the active order is carried over.
    ASSERT_TRUE(t.reopen(false));
    EXPECT_FALSE(t.SHARED());
    EXPECT_EQ(t.INDEXORD(), 1);
    t.GOTO(2);
    EXPECT_TRUE(t.BORRAREGISTRO());
    EXPECT_TRUE(t.PACK());
    ASSERT_TRUE(t.reopen(true));
    EXPECT_TRUE(t.SHARED());
    EXPECT_EQ(t.RECCOUNT(), 3u);
    ASSERT_TRUE(t.SEEK(runtime::Value(20)));
    EXPECT_EQ(t.RECNO(), 3u);
    EXPECT_TRUE(ui.texts(What::Ask).empty());

    // Another opener keeps the exclusive open out: asked once, declined.
    SampleTable other(file, true);
    ui.answerNo();
    EXPECT_FALSE(t.reopen(false));
    EXPECT_EQ(ui.texts(What::Ask).size(), 1u);
    // After the refusal the table must be open, shared and on its order, and able to search.
    EXPECT_TRUE(t.USED());
    EXPECT_TRUE(t.SHARED());
    EXPECT_EQ(t.INDEXORD(), 1);
    EXPECT_TRUE(t.SEEK(runtime::Value(12)));
}

TEST_F(JserverTest, MarkOfRecordAndOrder) {
    SampleTable t(file);
    t.RECUPERARI();  // no mark: nothing
    EXPECT_EQ(t.INDEXORD(), 0);
    t.SETORDER(2);
    t.GOTO(3);
    t.MARCARI();
    t.SETORDER(1);
    t.GOTO(1);
    // Brings back both parts of the mark, order 2 and record 3, though both were changed after
    // MARCARI.
    t.RECUPERARI();
    EXPECT_EQ(t.INDEXORD(), 2);
    EXPECT_EQ(t.RECNO(), 3u);
    EXPECT_EQ(t.previousOrder(), 2) << "RECUPERARI leaves the order memory alone";
}

TEST_F(JserverTest, FieldConstantsAndStateForDevelopers) {
    const fs::path log = dir / "trace.log";
    core::ABRELOG(log);
    SampleTable t(file);
    t.LOGDEFINES("MUE");
    // The log is closed so that its text is complete on disk before it is read.
    core::LOGACTUAL()->CIERRA();
    const std::string text = test::readFile(log);
    EXPECT_EQ(text.substr(0, 44), "DEFINE BE_MUE                        :=  7\r\n");
    EXPECT_NE(text.find("DEFINE BE_MUE_NUMERO                 :=  3   // N   8 0\r\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.substr(text.size() - 5), "0\r\n\r\n") << "an empty line closes the list";

    t.GOTO(2);
    t.MUESTRAESTADO();
    ASSERT_EQ(ui.texts(What::Message).size(), 1u);
    EXPECT_EQ(ui.texts(What::Message)[0],
              "Estado de MUESTRA\rRecno : 2\rDeleted : NO\rEOF : NO\rBOF : NO\rOrden : 0");
}

// The second bar shows the rebuilt orders only for more than 5000 records.
TEST_F(JserverTest, ReindexShowsProgressOnlyForLargeTables) {
    // Rebuilds the orders under an open wait window and returns the positions shown on the second
    // bar. Steps with a total of zero are left out, since they show no progress.
    auto secondBarSteps = [&](SampleTable& t) {
        ui.clear();
        core::MENSESPERA("x");
        t.REINDEXA(true);
        core::FINMENSESPERA();
        std::vector<long long> shown;
        for (const auto& e : ui.events())
            if (e.what == What::WaitProgress && e.bar == 2 && e.total > 0)
                shown.push_back(e.position);
        return shown;
    };
    {
        // Four records stay below the limit, so the second bar must show nothing.
        SampleTable small(file, false);
        EXPECT_TRUE(secondBarSteps(small).empty());
    }
    const fs::path big = dir / "Grande.dbf";
    test::makeSampleTable(big);
    SampleTable t(big, false);
    // 5001 is the smallest count above the limit.
    for (int i = 0; i < 5001; ++i) {
        ASSERT_TRUE(t.APPEND());
        t.NUMERO(i);
    }
    // The three orders move the bar by thirds, 33, 67 and 100 percent, between a 0 at the start
    // and a 0 that resets it.
    EXPECT_EQ(secondBarSteps(t), (std::vector<long long>{0, 33, 67, 100, 0}));
    t.SETORDER(1);
    EXPECT_EQ(t.ORDERKEYCOUNT(), 5001u);
}

TEST_F(JserverTest, OnARecordMeansNeitherEdgeNorDeleted) {
    SampleTable t(file);
    t.GOTO(1);
    EXPECT_TRUE(t.ESTAENUNREGISTRO());
    // Past the last record the table stands on no record, just as it does after a deletion.
    t.GOTO(99);
    EXPECT_FALSE(t.ESTAENUNREGISTRO());
}

}  // namespace
}  // namespace vyr

namespace vyr {
namespace {

// The table as a grid's cursor: moves in its active order, fields by symbol,
// key positions exact at both ends.
TEST_F(JserverTest, AnswersTheCursorOfAGridInItsOrder) {
    SampleTable t(file);
    // The same object seen through the grid's interface, so moves made here also move the table.
    data::Cursor& c = t;
    t.SETORDER("NOMBRE");
    ASSERT_TRUE(c.goTop());
    const std::uint32_t first = c.recordNumber();
    EXPECT_EQ(c.keyPosition(), 1u);
    EXPECT_EQ(c.keyCount(), 4u);
    ASSERT_TRUE(c.goBottom());
    EXPECT_EQ(c.keyPosition(), 4u);
    // Moving on from the last record answers false and leaves the cursor at the end.
    EXPECT_FALSE(c.skip(1));
    EXPECT_TRUE(c.atEnd());
    EXPECT_TRUE(c.goToKeyPosition(1));
    EXPECT_EQ(c.recordNumber(), first);
    // Symbols find their field without regard to case, and an unknown one gives nil instead of an
    // error.
    EXPECT_EQ(c.field(runtime::Symbol("numero")), t.FIELDGET("NUMERO"));
    EXPECT_TRUE(c.field(runtime::Symbol("NADA")).isNil());
    // Key positions start at 1, so 0 is refused.
    EXPECT_FALSE(c.goToKeyPosition(0));
}

}  // namespace
}  // namespace vyr
