/*
 * Runs record filters against a small table written to a temporary folder. APLICA checks a
 * definition, walks the table and keeps the matching record numbers; shown() then reads the table
 * as a user would see it, while records() gives the filter's own list. EJECUTAR reaches the same
 * path through the menu, where scripted answers stand in for the user and an installed editor may
 * supply new definitions. The owner supplies the base filter, current values, presets and computed
 * fields, and is told of changes. Installed editors and special filters are shared by the whole
 * program, so the tests that set them put them back.
 */
#include <gtest/gtest.h>

#include <memory>

#include "dbf/dbserver.h"
#include "dbf/driver_settings.h"
#include "printing/clfiltro.h"
#include "printing/special_filters.h"
#include "runtime/date.h"
#include "support/files.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"

namespace vyr::printing {
namespace {

using runtime::Date;
using runtime::Value;

// Rows are appended in order to a new table, so a row's place counted from 1 is its record number,
// which is what the expected lists hold.
struct Row {
    const char* name;
    double amount;
    Date date;
    bool active;
    const char* note;
    bool deleted = false;
};

// Five live rows and one deleted row that would pass every condition below
// on its own.
const Row kRows[] = {
    {"Garcia", 100, Date::fromYmd(2024, 1, 15), true, "pago al contado"},
    {"Lopez", 250.5, Date::fromYmd(2024, 3, 1), false, ""},
    {"garcia hermanos", -20, Date{}, true, "devolucion"},
    {"Martinez", 0, Date::fromYmd(2023, 12, 31), false, "PAGO aplazado"},
    {"Zubiri", 1000, Date::fromYmd(2024, 3, 1), true, ""},
    {"Garcia", 100, Date::fromYmd(2024, 1, 15), true, "pago al contado", true},
};

// Stands in for a window: it counts how often the base filter is run and how often a change is
// announced, and has a current value for NOMBRE only.
class Owner : public FilterOwner {
public:
    void INICIAFILTRO() override { ++baseRuns; }
    runtime::Value FILTRODAME(std::string_view field) override {
        return field == "NOMBRE" ? Value("Lopez") : Value();
    }
    void filterChanged() override { ++changes; }
    int baseRuns = 0;
    int changes = 0;
};

class RecordFilterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The setting is not tied to one table, so it is kept here and put back in TearDown.
        wasHidden_ = dbf::deletedHidden();
        // Record 6 is marked deleted and has the same data as record 1; hiding it is what keeps it
        // out of the results.
        dbf::setDeletedHidden(true);
        const auto file = dbf::DBSERVER::DBCREATE(dir_ / "Prueba.dbf", {{"NOMBRE", 'C', 20, 0},
                                                                        {"IMPORTE", 'N', 10, 2},
                                                                        {"FECHA", 'D', 8, 0},
                                                                        {"ACTIVA", 'L', 1, 0},
                                                                        {"NOTA", 'M', 10, 0}});
        table_ = std::make_unique<dbf::DBSERVER>(file, false);
        for (const Row& r : kRows) {
            ASSERT_TRUE(table_->APPEND());
            table_->FIELDPUT("NOMBRE", Value(r.name));
            table_->FIELDPUT("IMPORTE", Value(r.amount));
            table_->FIELDPUT("FECHA", Value(r.date));
            table_->FIELDPUT("ACTIVA", Value(r.active));
            table_->FIELDPUT("NOTA", Value(r.note));
            // APPEND leaves the table on the new record, so this marks the row just written.
            if (r.deleted) table_->DELETE();
        }
        ASSERT_TRUE(table_->COMMIT());
    }
    void TearDown() override {
        // The table is closed before the deleted-records setting changes back.
        table_.reset();
        dbf::setDeletedHidden(wasHidden_);
    }

    // The records the table shows now, in order.
    std::vector<std::uint32_t> shown() {
        // Walks with the table's own movement, so it sees the filter in force. It moves the record
        // pointer and leaves it at the end of the table.
        std::vector<std::uint32_t> out;
        for (table_->GOTOP(); !table_->EOF_(); table_->SKIP()) out.push_back(table_->RECNO());
        return out;
    }

    // Declared before the table so that it is destroyed after it, and the folder goes only once
    // the file is closed.
    test::TempDir dir_;
    std::unique_ptr<dbf::DBSERVER> table_;
    Owner owner_;
    bool wasHidden_ = false;
};

// Builds a nameless filter of one condition, with no "or" joining it to anything.
FilterDefinition one(std::string field, Comparison c, std::string value) {
    return {"", {{std::move(field), c, std::move(value), false}}};
}

// Text compares without regard to case, and the blanks that pad a stored field do not count:
// "garcia " with its blank finds "garcia hermanos" but not "Garcia".
TEST_F(RecordFilterTest, EachComparisonOnEachFieldType) {
    using C = Comparison;
    // Numbers are read in both styles: "100,00" is 100 and "250.5" is 250.5, but "1.000" is one
    // thousand, which is why record 5 with its 1000 is within the limit. An amount of 0 counts as
    // empty, and so does a false logical value.
    struct Case {
        FilterDefinition filter;
        std::vector<std::uint32_t> expected;
    };
    // Dates may have two-digit years, "15/1/24" being 2024, and an empty date sorts before every
    // real one, so record 3 is in the "less" results. OneOf splits at semicolons, trims blanks and
    // skips empty parts: the ";;" does not pick up the empty date, and an empty list matches
    // nothing.
    const std::vector<Case> cases = {
        {one("NOMBRE", C::Equal, "garcia"), {1}},
        {one("NOMBRE", C::NotEqual, "GARCIA"), {2, 3, 4, 5}},
        {one("NOMBRE", C::Greater, "Lopez"), {4, 5}},
        {one("NOMBRE", C::GreaterEqual, "lopez"), {2, 4, 5}},
        {one("NOMBRE", C::Less, "Lopez"), {1, 3}},
        {one("NOMBRE", C::LessEqual, "Lopez"), {1, 2, 3}},
        {one("NOMBRE", C::Contains, "ARC"), {1, 3}},
        {one("NOMBRE", C::Contains, "z"), {2, 4, 5}},
        {one("NOMBRE", C::BeginsWith, "garcia "), {3}},
        {one("NOMBRE", C::Empty, ""), {}},
        {one("NOMBRE", C::NotEmpty, ""), {1, 2, 3, 4, 5}},
        {one("IMPORTE", C::Equal, "100"), {1}},
        {one("IMPORTE", C::NotEqual, "100,00"), {2, 3, 4, 5}},
        {one("IMPORTE", C::Greater, "100"), {2, 5}},
        {one("IMPORTE", C::GreaterEqual, "250.5"), {2, 5}},
        {one("IMPORTE", C::Less, "0"), {3}},
        {one("IMPORTE", C::LessEqual, "1.000"), {1, 2, 3, 4, 5}},
        {one("IMPORTE", C::Empty, ""), {4}},
        {one("IMPORTE", C::NotEmpty, ""), {1, 2, 3, 5}},
        {one("FECHA", C::Equal, "01/03/2024"), {2, 5}},
        {one("FECHA", C::NotEqual, "20240301"), {1, 3, 4}},
        {one("FECHA", C::Greater, "31/12/2023"), {1, 2, 5}},
        {one("FECHA", C::GreaterEqual, "31-12-2023"), {1, 2, 4, 5}},
        {one("FECHA", C::Less, "15/1/24"), {3, 4}},
        {one("FECHA", C::LessEqual, "15/01/2024"), {1, 3, 4}},
        {one("FECHA", C::Empty, ""), {3}},
        {one("FECHA", C::NotEmpty, ""), {1, 2, 4, 5}},
        {one("ACTIVA", C::Equal, "S"), {1, 3, 5}},
        {one("ACTIVA", C::NotEqual, ".T."), {2, 4}},
        {one("ACTIVA", C::Empty, ""), {2, 4}},
        {one("NOTA", C::Contains, "pago"), {1, 4}},
        {one("NOTA", C::BeginsWith, "dev"), {3}},
        {one("NOTA", C::Empty, ""), {2, 5}},
        {one("NOMBRE", C::OneOf, "lopez; ZUBIRI"), {2, 5}},
        {one("IMPORTE", C::OneOf, "100;0"), {1, 4}},
        {one("FECHA", C::OneOf, "01/03/2024;;31/12/2023"), {2, 4, 5}},
        {one("IMPORTE", C::OneOf, ""), {}},
    };
    // One filter object serves all cases, so each run also shows that a new filter replaces the
    // one before rather than narrowing it.
    CLFILTRO filter(owner_, 1, *table_, "PRUEBA", dir_.path().string());
    test::ScriptedUserInterface ui;
    for (const Case& c : cases) {
        const auto& cond = c.filter.conditions[0];
        SCOPED_TRACE(cond.field + " " + comparisonCode(cond.comparison) + " " + cond.value);
        ASSERT_TRUE(filter.APLICA(c.filter));
        EXPECT_EQ(shown(), c.expected);
        // The filter's own list must agree with what the table shows.
        EXPECT_EQ(filter.records(), c.expected);
    }
}

// If "or" were joined first, the filter would read garcia and (active or over 500), and record 5
// would be missing.
TEST_F(RecordFilterTest, AndBindsBeforeOr) {
    using C = Comparison;
    // NOMBRE contains GARCIA and ACTIVA, or IMPORTE > 500: rows 1, 3 and 5.
    FilterDefinition f{"",
                       {{"NOMBRE", C::Contains, "garcia", false},
                        {"ACTIVA", C::Equal, "S", false},
                        {"IMPORTE", C::Greater, "500", true}}};
    CLFILTRO filter(owner_, 1, *table_, "PRUEBA", dir_.path().string());
    test::ScriptedUserInterface ui;
    ASSERT_TRUE(filter.APLICA(f));
    EXPECT_EQ(shown(), (std::vector<std::uint32_t>{1, 3, 5}));
    // And the same conditions with the last joined by "and": nothing.
    f.conditions[2].orWithPrevious = false;
    ASSERT_TRUE(filter.APLICA(f));
    EXPECT_TRUE(shown().empty());
}

TEST_F(RecordFilterTest, BadConditionsAreReportedAndChangeNothing) {
    using C = Comparison;
    CLFILTRO filter(owner_, 1, *table_, "PRUEBA", dir_.path().string());
    test::ScriptedUserInterface ui;
    // A good filter is set first, so that "unchanged" can be told apart from "no filter": records
    // 2 and 5 must stay after each refusal.
    ASSERT_TRUE(filter.APLICA(one("IMPORTE", C::Greater, "100")));
    for (const FilterDefinition& bad :
         {one("NOEXISTE", C::Equal, "x"), one("IMPORTE", C::Equal, "cien"),
          one("FECHA", C::Equal, "31/02/2024"), one("ACTIVA", C::Equal, "quizas"),
          one("IMPORTE", C::Contains, "1"), one("IMPORTE", C::OneOf, "100;cien")}) {
        // Refused in turn for an unknown field, a word as a number, a day that does not exist, a
        // word as a logical value, a text comparison on a number, and one bad part in an otherwise
        // good list.
        EXPECT_FALSE(filter.APLICA(bad));
        EXPECT_EQ(shown(), (std::vector<std::uint32_t>{2, 5}));
    }
    // One message for each refused filter, and none for the good one before them.
    EXPECT_EQ(ui.texts(test::ScriptedUserInterface::What::Message).size(), 6u);
}

TEST_F(RecordFilterTest, ValuesAreBoundNotPastedIntoExpressions) {
    // A value that would change an expression's meaning is only a text here.
    CLFILTRO filter(owner_, 1, *table_, "PRUEBA", dir_.path().string());
    test::ScriptedUserInterface ui;
    // Pasted between quotes, this value would make the condition true for every record. Compared
    // as text it equals no name, so nothing is shown.
    ASSERT_TRUE(filter.APLICA(one("NOMBRE", Comparison::Equal, "x\" .OR. .T. .OR. \"")));
    EXPECT_TRUE(shown().empty());
    // The table has no filter expression set, so the selection does not work through one.
    EXPECT_EQ(table_->FILTER(), "");
}

TEST_F(RecordFilterTest, FiltersWithinTheActiveOneAndShowsAllAgain) {
    CLFILTRO filter(owner_, 1, *table_, "PRUEBA", dir_.path().string());
    test::ScriptedUserInterface ui;
    ASSERT_TRUE(filter.APLICA(one("ACTIVA", Comparison::Equal, "S")));
    const int baseRuns = owner_.baseRuns;
    // The second argument keeps the active filter and searches inside it: active gives 1, 3 and 5,
    // and an amount over 0 then drops record 3 with its -20.
    ASSERT_TRUE(filter.APLICA(one("IMPORTE", Comparison::Greater, "0"), true));
    EXPECT_EQ(owner_.baseRuns, baseRuns);  // the base filter is not reset within
    EXPECT_EQ(shown(), (std::vector<std::uint32_t>{1, 5}));
    // Both definitions stay listed, since together they describe what is shown.
    EXPECT_EQ(filter.activeFilters().size(), 2u);
    // Record 2 meets neither condition; it is added by number and takes its place in record order.
    filter.MASEXTERNO(2);
    EXPECT_EQ(shown(), (std::vector<std::uint32_t>{1, 2, 5}));
    filter.MOSTRARTODOS();
    EXPECT_FALSE(filter.SIFILTRANDO());
    EXPECT_EQ(shown(), (std::vector<std::uint32_t>{1, 2, 3, 4, 5}));
    // Showing all records goes back to the owner's base filter, which is run once more.
    EXPECT_EQ(owner_.baseRuns, baseRuns + 1);
    filter.MASEXTERNO(6);  // no filter: nothing to add to
    EXPECT_TRUE(filter.records().empty());
}

TEST_F(RecordFilterTest, CancelledMidwayLeavesTheTableAsItWas) {
    // Enough records for several progress steps.
    for (int i = 0; i < 1000; ++i) {
        // These become records 7 to 1006, with amounts from 0 to 999.
        ASSERT_TRUE(table_->APPEND());
        table_->FIELDPUT("NOMBRE", Value("Relleno"));
        table_->FIELDPUT("IMPORTE", Value(double(i)));
    }
    ASSERT_TRUE(table_->COMMIT());
    CLFILTRO filter(owner_, 1, *table_, "PRUEBA", dir_.path().string());
    test::ScriptedUserInterface ui;
    ASSERT_TRUE(filter.APLICA(one("IMPORTE", Comparison::Greater, "995")));
    EXPECT_EQ(shown().size(), 5u);  // 996..999 and 1000
    // Makes the scripted user cancel at the third progress step, while the search is still
    // running.
    ui.cancelWaitAt(3);
    // If the search ran to its end it would find 1000 records, so the five still shown prove that
    // a partial result is not put in force.
    EXPECT_FALSE(filter.APLICA(one("NOMBRE", Comparison::Equal, "Relleno")));
    // A cancelled run must also clear its working state and close the wait window, as a finished
    // one does.
    EXPECT_FALSE(filter.SITRABAJANDO());
    EXPECT_FALSE(ui.waitIsOpen());
    EXPECT_EQ(shown().size(), 5u);
    ASSERT_EQ(filter.activeFilters().size(), 1u);
    // The definition in force is still the earlier one, matching the records shown.
    EXPECT_EQ(filter.activeFilters()[0].conditions[0].field, "IMPORTE");
    const auto progress = ui.texts(test::ScriptedUserInterface::What::WaitProgress);
    EXPECT_FALSE(progress.empty());
}

TEST_F(RecordFilterTest, StopCommandOnlyWhileWorking) {
    CLFILTRO filter(owner_, 1, *table_, "PRUEBA", dir_.path().string());
    // With no search running there is nothing to stop, so the command reports false.
    EXPECT_FALSE(filter.EJECUTARDIRECTO(CLFILTRO::kStopCommand));
    EXPECT_FALSE(filter.SITRABAJANDO());
}

TEST_F(RecordFilterTest, SavedAndReloadedThroughTheMenu) {
    using C = Comparison;
    // The name ends in a blank and holds "#" and "%", as does the value, to show that such
    // characters come back unchanged from the file.
    const FilterDefinition activos{
        "Activos # 100% ",
        {{"ACTIVA", C::Equal, "S", false}, {"NOTA", C::Contains, "pago # al%n", true}}};
    const FilterDefinition caros{"Caros", {{"IMPORTE", C::GreaterEqual, "250,5", false}}};
    {
        // The inner block ends this filter object, so the one made below has to read its filters
        // from disk. Without a table name, the file is named after the number 7.
        CLFILTRO filter(owner_, 7, *table_, {}, dir_.path().string());
        EXPECT_EQ(filter.NFILTROS(), 0);
        ASSERT_TRUE(filter.GRABAFILTRO(activos));
        ASSERT_TRUE(filter.GRABAFILTRO(caros));
    }
    EXPECT_TRUE(std::filesystem::exists(dir_ / "FIL_7.dat"));
    // Another copy saved meanwhile: its filter is kept by the next save.
    SavedFilters(dir_.path().string(), "7").save({"Otro", {{"NOMBRE", C::Empty, "", false}}});

    CLFILTRO filter(owner_, 7, *table_, {}, dir_.path().string());
    // Two filters saved through the menu object and one written directly to the same file.
    ASSERT_EQ(filter.NFILTROS(), 3);
    EXPECT_EQ(filter.savedFilters()[0], activos);
    EXPECT_EQ(filter.savedFilters()[1], caros);
    test::ScriptedUserInterface ui;
    // No editor installed: the menu lists the saved filters and "delete".
    ui.answerChoice(1);
    // 0 opens the menu. Answers count from 0, so the scripted 1 picks "Caros", and the amounts
    // 250.5 and 1000 pass.
    ASSERT_TRUE(filter.EJECUTAR(0));
    EXPECT_EQ(shown(), (std::vector<std::uint32_t>{2, 5}));
    // Other numbers run a saved filter directly and count from 1, so this is "Activos": records 1,
    // 3 and 5 are active, and no other note holds the text asked for.
    ASSERT_TRUE(filter.EJECUTAR(1));
    EXPECT_EQ(shown(), (std::vector<std::uint32_t>{1, 3, 5}));
    // Menu now: show all, the three filters, delete.
    ui.answerChoice(4).answerChoice(1);
    // Answer 4 is "delete", and the 1 that follows picks "Caros" from the list of filters to
    // delete.
    ASSERT_TRUE(filter.EJECUTAR(0));
    EXPECT_EQ(filter.NFILTROS(), 2);
    // Read afresh from disk: the deletion was written, and "Otro" moved up to second place.
    EXPECT_EQ(SavedFilters(dir_.path().string(), "7").load()[1].name, "Otro");
    ui.answerChoice(0);
    // The first entry is "show all" while a filter is active, so this leaves none in force.
    ASSERT_TRUE(filter.EJECUTAR(0));
    EXPECT_FALSE(filter.SIFILTRANDO());
}

TEST_F(RecordFilterTest, PresetFiltersComeFirstInTheMenu) {
    class ActivitiesOwner : public Owner {
    public:
        // Presets come from the owner each time they are asked for and are not stored in the
        // filter file.
        std::vector<FilterDefinition> presetFilters() override { return {XACTIVAS()}; }
    } owner;
    CLFILTRO filter(owner, 7, *table_, {}, dir_.path().string());
    test::ScriptedUserInterface ui;
    ui.answerChoice(0);
    ASSERT_TRUE(filter.EJECUTAR(0));
    EXPECT_EQ(shown(), (std::vector<std::uint32_t>{1, 3, 5}));
    // The owner hears of the change once for the whole run, not once per record.
    EXPECT_EQ(owner.changes, 1);
}

// Gives back a prepared answer at once and keeps a copy of the request, so a test can see what the
// editor was offered. No answer means the user cancelled.
class ScriptedEditor : public FilterEditor {
public:
    std::optional<FilterEditResult> editFilter(const FilterEditRequest& request) override {
        lastRequest = request;
        return answer;
    }
    std::optional<FilterEditResult> answer;
    FilterEditRequest lastRequest;
};

TEST_F(RecordFilterTest, NewFilterFromTheEditorIsAppliedAndSaved) {
    ScriptedEditor editor;
    // The installed editor is a pointer to a local object, so the former one is kept and put back
    // before the test ends.
    FilterEditor* previous = installFilterEditor(&editor);
    CLFILTRO filter(owner_, 7, *table_, {}, dir_.path().string());
    // The closing true asks for the filter to be saved as well as applied, which the count of 1
    // below confirms.
    editor.answer =
        FilterEditResult{{"Lopez", {{"NOMBRE", Comparison::Equal, "Lopez", false}}}, true};
    test::ScriptedUserInterface ui;
    ui.answerChoice(0);
    EXPECT_TRUE(filter.EJECUTAR(0));
    EXPECT_EQ(shown(), (std::vector<std::uint32_t>{2}));
    EXPECT_EQ(filter.NFILTROS(), 1);
    // One field for each column of the table, in a request made when the editor opened.
    ASSERT_EQ(editor.lastRequest.fields.size(), 5u);
    // Current values come from the owner, not from the record the table stands on; a field the
    // owner has no value for gives an empty text.
    EXPECT_EQ(editor.lastRequest.currentValue("NOMBRE"), "Lopez");
    EXPECT_EQ(editor.lastRequest.currentValue("FECHA"), "");
    editor.answer.reset();  // cancelled editor: nothing changes
    ui.answerChoice(0);
    // A cancelled editor makes the run report false, and the filter applied before stays in force.
    EXPECT_FALSE(filter.EJECUTAR(0));
    EXPECT_EQ(shown(), (std::vector<std::uint32_t>{2}));
    installFilterEditor(previous);
}

// A window that computes a value per record (twice the amount) and offers a
// list to pick the names from.
class ComputingOwner : public Owner {
public:
    // The function is given the table standing on the record to judge, and the N says its result
    // compares as a number.
    std::vector<ComputedField> computedFields() override {
        return {{"DOBLE", "Doble", 'N',
                 [](dbf::DBSERVER& t) { return Value(t.FIELDGET("IMPORTE").asNumber() * 2); }}};
    }
    std::function<std::optional<std::string>()> filterChoice(std::string_view field) override {
        // An empty function means that the field has no list to pick from.
        if (field != "NOMBRE") return {};
        // Several picked values come as one text joined by semicolons, the form that OneOf reads.
        return [] { return std::optional<std::string>("Lopez;Martinez"); };
    }
};

TEST_F(RecordFilterTest, ConditionsNameComputedValuesAndPickedLists) {
    ComputingOwner owner;
    ScriptedEditor editor;
    FilterEditor* previous = installFilterEditor(&editor);
    CLFILTRO filter(owner, 1, *table_, "PRUEBA", dir_.path().string());
    test::ScriptedUserInterface ui;
    // Computed names are found whatever their case. Doubled, the amounts of records 2 and 5 are
    // 501 and 2000; record 1 reaches only 200.
    ASSERT_TRUE(filter.APLICA(one("doble", Comparison::Greater, "400")));
    EXPECT_EQ(shown(), (std::vector<std::uint32_t>{2, 5}));
    // A name that is neither a column nor a computed value is refused.
    EXPECT_FALSE(filter.APLICA(one("TRIPLE", Comparison::Greater, "400")));

    editor.answer = FilterEditResult{{"", {{"NOMBRE", Comparison::Equal, "Lopez", false}}}, false};
    ui.answerChoice(0);
    ASSERT_TRUE(filter.EJECUTAR(0));
    const std::vector<FilterField>& fields = editor.lastRequest.fields;
    ASSERT_EQ(fields.size(), 6u) << "the table's fields, then the computed one";
    EXPECT_EQ(fields[5].caption, "Doble");
    // Asserted first, because calling an empty std::function throws.
    ASSERT_TRUE(fields[0].choose);
    EXPECT_EQ(fields[0].choose(), "Lopez;Martinez");
    EXPECT_FALSE(fields[1].choose);
    installFilterEditor(previous);
}

}  // namespace
}  // namespace vyr::printing

namespace vyr::printing {
namespace {

// A table kind with marks gets "marked" and "unmarked" in its filter menu;
// the special filters installed for the table follow, and one the user gives
// up on changes nothing.
TEST(RecordFilterMenu, MarksAndSpecialFiltersOfTheTableKind) {
    test::TempDir dir;
    const auto file =
        dbf::DBSERVER::DBCREATE(dir / "Marcas.dbf", {{"NUMERO", 'N', 5, 0}, {"MARCA", 'C', 1, 0}});
    dbf::DBSERVER table(file, false);
    // Records 2 and 3 carry marks, with different characters, and 1 and 4 have none.
    for (const char* mark : {"", "1", "2", ""}) {
        ASSERT_TRUE(table.APPEND());
        table.FIELDPUT("NUMERO", Value(double(table.RECNO())));
        table.FIELDPUT("MARCA", Value(std::string(mark)));
    }
    ASSERT_TRUE(table.COMMIT());
    bool giveUp = false;
    // The installed function refers to giveUp by reference, so it must be removed before this test
    // ends.
    installSpecialFilters("prueba", [&](int tableNumber) {
        std::vector<SpecialFilter> out;
        // The function is asked for each table number and offers its filter for number 7 only.
        if (tableNumber == 7)
            out.push_back({"Impares", [&]() -> std::optional<RecordPredicate> {
                               // This part runs when the entry is chosen and may still give up;
                               // the predicate it returns is what judges each record.
                               if (giveUp) return std::nullopt;
                               return RecordPredicate([](dbf::DBSERVER& t) {
                                   return int(t.FIELDGET("NUMERO").asNumber()) % 2 == 1;
                               });
                           }});
        return out;
    });
    FilterOwner owner;
    CLFILTRO filter(owner, 7, table, "MARCAS", dir.path().string());
    // Asks for the menu anew each time, since its entries depend on whether a filter is active.
    const auto texts = [&] {
        std::vector<std::string> out;
        for (const CLFILTRO::MenuItem& item : filter.SEGUNDBFMENU()) out.push_back(item.text);
        return out;
    };
    EXPECT_EQ(texts(),
              (std::vector<std::string>{"Registros marcados", "Registros sin marcar", "Impares"}));
    test::ScriptedUserInterface ui;
    ASSERT_TRUE(filter.SEGUNDBFMENU()[0].run());
    // Any mark counts, so both "1" and "2" are found.
    EXPECT_EQ(filter.records(), (std::vector<std::uint32_t>{2, 3}));
    giveUp = true;
    EXPECT_FALSE(filter.SEGUNDBFMENU()[3].run());  // after "Mostrar todos"
    EXPECT_EQ(filter.records(), (std::vector<std::uint32_t>{2, 3}));
    giveUp = false;
    ASSERT_TRUE(filter.SEGUNDBFMENU()[3].run());
    // Record 1 has no mark, so the special filter searched the whole table and not just the marked
    // records.
    EXPECT_EQ(filter.records(), (std::vector<std::uint32_t>{1, 3}));
    // For the same reason place 2 is now "unmarked", not the special filter.
    ASSERT_TRUE(filter.SEGUNDBFMENU()[2].run());
    EXPECT_EQ(filter.records(), (std::vector<std::uint32_t>{1, 4}));

    // Another kind of table without marks gets neither.
    CLFILTRO other(owner, 1, table, "OTRA", dir.path().string());
    EXPECT_TRUE(other.SEGUNDBFMENU().empty());
    // An empty function removes the special filters installed under this name.
    installSpecialFilters("prueba", {});
}

}  // namespace
}  // namespace vyr::printing
