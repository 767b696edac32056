#include "data/record_watch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dbf/driver_settings.h"
#include "runtime/date.h"
#include "sample_table.h"
#include "support/dbfread.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"

namespace vyr::data {
namespace {

namespace fs = std::filesystem;
using test::SampleTable;
using What = test::ScriptedUserInterface::What;

// An editor's table, with what it watches, and another user's own opening
// of the same file.
struct TwoUsers {
    explicit TwoUsers(const fs::path& file) : editor(file, true), other(file, true) {}
    SampleTable editor;
    SampleTable other;
    RecordWatch watch;
};

// Record 1 holds NUMERO 5, NOMBRE "N5" and a note, record 2 NUMERO 9.
class RecordWatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        dbf::setDeletedHidden(true);
        layOut();
    }
    // The table afresh, nobody holding it open.
    void layOut() {
        test::makeSampleTable(file, {5, 9});
        SampleTable t(file, true);
        t.GOTO(1);
        t.NOTAS("nota");
        ASSERT_TRUE(t.COMMIT());
    }

    // Writes the way an editor does: every field it shows, as it holds them.
    static void writeForm(SampleTable& t, const std::string& name, const std::string& notes,
                          runtime::Date date = {}) {
        t.GOTO(1);
        t.NOMBRE(name);
        t.NOTAS(notes);
        if (!date.empty()) t.FECHA(date);
        ASSERT_TRUE(t.COMMIT());
    }

    test::TempDir dir;
    fs::path file = dir / "Muestra.dbf";
    test::ScriptedUserInterface ui;
};

// What another user saved after the editor read record 1, what the editor's
// save then writes, and what the watch makes of it.
TEST_F(RecordWatchTest, ASaveUndoingAnotherUsersChangeIsFoundFieldByField) {
    const runtime::Date day = runtime::Date::fromYmd(2026, 3, 9);
    struct Case {
        const char* what;
        std::function<void(SampleTable&)> other;   // another user's save
        std::function<void(SampleTable&)> editor;  // the editor's save
        std::vector<std::string> undone;
        std::vector<std::string> derived = {};  // fields every save works out again
    };
    const std::vector<Case> cases = {
        {"nobody else saved", nullptr, [](SampleTable& t) { writeForm(t, "Editor", "nota"); }, {}},
        {"the name changed, written back as read",
         [](SampleTable& t) { writeForm(t, "Otro", "nota"); },
         [](SampleTable& t) { writeForm(t, "N5", "nota"); },
         {"NOMBRE"}},
        {"the note changed, the editor changed the name and wrote the note back",
         [](SampleTable& t) { writeForm(t, "N5", "nota del otro"); },
         [](SampleTable& t) { writeForm(t, "Editor", "nota"); },
         {"NOTAS"}},
        {"both fields changed, both written back",
         [](SampleTable& t) { writeForm(t, "Otro", "nota del otro"); },
         [](SampleTable& t) { writeForm(t, "N5", "nota"); },
         {"NOMBRE", "NOTAS"}},
        // A field the save does not write (a figure other work keeps) is no
        // conflict, and neither is one both set to the same value.
        {"the date changed, the save leaves it alone",
         [day](SampleTable& t) {
             t.GOTO(1);
             t.FECHA(day);
             ASSERT_TRUE(t.COMMIT());
         },
         [](SampleTable& t) { writeForm(t, "Editor", "nota"); },
         {}},
        {"the name changed, the editor typed the same",
         [](SampleTable& t) { writeForm(t, "Igual", "nota"); },
         [](SampleTable& t) { writeForm(t, "Igual", "nota"); },
         {}},
        // A line the user took off the document goes with what another user
        // saved on it.
        {"the name changed, the save deleted the record",
         [](SampleTable& t) { writeForm(t, "Otro", "nota"); },
         [](SampleTable& t) {
             t.GOTO(1);
             t.DELETE();
             ASSERT_TRUE(t.COMMIT());
         },
         {"NOMBRE"}},
        // A running figure every save works out again from the whole table:
        // what the save writes there undoes nothing.
        {"the date is worked out again by both",
         [day](SampleTable& t) { writeForm(t, "N5", "nota", day); },
         [day](SampleTable& t) { writeForm(t, "N5", "nota", day.addDays(1)); },
         {},
         {"FECHA"}},
        {"the date is worked out again, the name written back",
         [day](SampleTable& t) { writeForm(t, "Otro", "nota", day); },
         [day](SampleTable& t) { writeForm(t, "N5", "nota", day.addDays(1)); },
         {"NOMBRE"},
         {"FECHA"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        layOut();
        TwoUsers u(file);
        SampleTable& editor = u.editor;
        RecordWatch& watch = u.watch;
        watch.add(editor, 1, c.derived);
        editor.GOTO(2);
        if (c.other) c.other(u.other);
        std::optional<RecordChangedMeanwhile> changed;
        ASSERT_TRUE(watch.lockAndRead(changed));
        EXPECT_FALSE(changed);
        EXPECT_EQ(editor.RECNO(), 2u) << "the table stays where it stood";
        c.editor(editor);
        editor.GOTO(2);
        const std::optional<RecordChangedMeanwhile> undone = watch.undone();
        EXPECT_EQ(editor.RECNO(), 2u);
        if (c.undone.empty()) {
            EXPECT_FALSE(undone);
        } else {
            ASSERT_TRUE(undone);
            EXPECT_EQ(undone->table, "MUESTRA");
            EXPECT_EQ(undone->record, 1u);
            EXPECT_FALSE(undone->deleted);
            EXPECT_EQ(undone->fields, c.undone);
        }
    }
}

// Once a save is kept, what it stored is what the next one compares with:
// the other user's change it left alone does not count twice, a new one does.
TEST_F(RecordWatchTest, AKeptSaveIsWhatTheNextSaveComparesWith) {
    TwoUsers u(file);
    auto& [editor, other, watch] = u;
    watch.add(editor, 1);
    other.GOTO(1);
    other.FECHA(runtime::Date::fromYmd(2026, 1, 2));
    ASSERT_TRUE(other.COMMIT());
    std::optional<RecordChangedMeanwhile> changed;
    ASSERT_TRUE(watch.lockAndRead(changed));
    writeForm(editor, "Editor", "nota");
    EXPECT_FALSE(watch.undone());
    watch.kept();
    watch.release();

    ASSERT_TRUE(watch.lockAndRead(changed));
    writeForm(editor, "Editor", "nota");
    EXPECT_FALSE(watch.undone()) << "nothing new was saved by anybody else";
    watch.release();

    writeForm(other, "Otro", "nota");
    ASSERT_TRUE(watch.lockAndRead(changed));
    writeForm(editor, "Editor", "nota");
    const std::optional<RecordChangedMeanwhile> undone = watch.undone();
    ASSERT_TRUE(undone);
    EXPECT_EQ(undone->fields, std::vector<std::string>{"NOMBRE"});
    watch.release();
}

// A record deleted by another user is a change before anything is written;
// a record another user holds locked is refused, the user told, and nothing
// stays locked. The record locks taken for the save go with release().
TEST_F(RecordWatchTest, ADeletedOrHeldRecordStopsTheSaveBeforeItWrites) {
    TwoUsers u(file);
    auto& [editor, other, watch] = u;
    watch.add(editor, 1);
    watch.add(editor, 2);
    std::optional<RecordChangedMeanwhile> changed;

    ASSERT_TRUE(watch.lockAndRead(changed));
    EXPECT_FALSE(changed);
    EXPECT_EQ(editor.lockList(), (std::vector<std::uint32_t>{1, 2}));
    EXPECT_FALSE(other.RLOCK(1)) << "nobody else writes the record during the save";
    watch.release();
    EXPECT_TRUE(editor.lockList().empty());

    ASSERT_TRUE(other.RLOCK(2));
    EXPECT_FALSE(watch.lockAndRead(changed));
    EXPECT_TRUE(editor.lockList().empty());
    const std::vector<std::string> told = ui.texts(What::Message);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], "El registro 2 del fichero MUESTRA est\xE1 en uso por otro usuario.");
    other.UNLOCK();

    other.GOTO(2);
    ASSERT_TRUE(other.BORRAREGISTRO());
    other.UNLOCK();
    ASSERT_TRUE(watch.lockAndRead(changed));
    ASSERT_TRUE(changed);
    EXPECT_TRUE(changed->deleted);
    EXPECT_EQ(changed->record, 2u);
    watch.release();
    // What another engine reads: the other user's deletion stands.
    EXPECT_EQ(test::dbfreadFields(file, "NUMERO"), std::vector<std::string>{"5"});
}

// The lines of a document (records of kind "A" here) are watched as a
// group: a line another user added to the document stops the save before it
// writes; a line of another document does not, and the lines the editor's
// own kept save added are the document's from then on.
TEST_F(RecordWatchTest, ALineAnotherUserAddedToTheDocumentStopsTheSave) {
    TwoUsers u(file);
    auto& [editor, other, watch] = u;
    const auto append = [](SampleTable& t, const char* kind) {
        ASSERT_TRUE(t.APPEND());
        t.TIPO(kind);
        ASSERT_TRUE(t.COMMIT());
        t.UNLOCK();
    };
    editor.GOTO(2);
    watch.addMembers(editor, [&editor] {
        std::vector<std::uint32_t> lines;
        for (editor.GOTOP(); !editor.EOF_(); editor.SKIP())
            if (editor.TIPO() == "A") lines.push_back(editor.RECNO());
        return lines;
    });
    EXPECT_EQ(editor.RECNO(), 2u) << "the table stays where it stood";
    std::optional<RecordChangedMeanwhile> changed;

    ASSERT_TRUE(watch.lockAndRead(changed));
    EXPECT_FALSE(changed);
    append(editor, "A");  // record 3, the editor's own
    EXPECT_FALSE(watch.undone());
    watch.kept();
    watch.release();
    append(other, "B");  // record 4, another document's
    editor.GOTO(2);
    ASSERT_TRUE(watch.lockAndRead(changed));
    EXPECT_FALSE(changed);
    EXPECT_EQ(editor.RECNO(), 2u);
    watch.release();

    append(other, "A");  // record 5
    ASSERT_TRUE(watch.lockAndRead(changed));
    ASSERT_TRUE(changed);
    EXPECT_TRUE(changed->added);
    EXPECT_FALSE(changed->deleted);
    EXPECT_EQ(changed->table, "MUESTRA");
    EXPECT_EQ(changed->record, 5u);
    EXPECT_EQ(editor.RECNO(), 2u);
    watch.release();

    // Each line is watched as a record: a change another user saved to one
    // that the editor writes back is found.
    watch.clear();
    watch.addMembers(editor, [] { return std::vector<std::uint32_t>{1}; });
    writeForm(other, "Otro", "nota");
    ASSERT_TRUE(watch.lockAndRead(changed));
    EXPECT_FALSE(changed);
    writeForm(editor, "N5", "nota");
    const std::optional<RecordChangedMeanwhile> undone = watch.undone();
    ASSERT_TRUE(undone);
    EXPECT_EQ(undone->fields, std::vector<std::string>{"NOMBRE"});
    watch.release();
}

}  // namespace
}  // namespace vyr::data
