/*
 * Drives the logic of a list window with no real window behind it: one spy records what is asked
 * of the widgets, the other records which hooks run, and the tests compare those logs with the
 * expected ones. A typical test picks the hooks, makes a set-up call, then calls SHOWN, and only
 * after that sends command numbers or keys. Plain cases run over five names held in memory, while
 * deletion, record locks and index order are tried on a DBF file of twenty names. The list
 * options, the refresh interval and the hiding of deleted records are process-wide, so the cases
 * that change them put them back.
 */
#include "ui/windows/list_window_core.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cstdio>
#include <functional>
#include <memory>

#include "core/globals.h"
#include "data/jserver.h"
#include "dbf/dbserver.h"
#include "dbf/driver_settings.h"
#include "runtime/text.h"
#include "support/field_rows.h"
#include "support/temp_dir.h"
#include "support/windows/qt_application.h"
#include "ui/grid_core.h"
#include "ui/jtabla.h"

using vyr::runtime::Array;
using vyr::runtime::Symbol;
using vyr::runtime::Value;
using vyr::ui::ListToolButton;
using vyr::ui::ListWindowCore;

namespace {

// The widget side of a list window, recording what the logic asks of it.
struct SpySurface : vyr::ui::ListWindowSurface {
    std::vector<std::string> calls;
    std::string captionText = "Clientes";
    std::string search;
    bool control = false;
    // Returned as the command number of the chosen entry; with 5002, OTROS receives item 2.
    int popupAnswer = 0;
    // -1 means setTimer was never called, which is different from a call with 0.
    int timer = -1;
    void enableWindow(bool on) override { calls.push_back(on ? "enable" : "disable"); }
    void focusGrid() override { calls.push_back("focusGrid"); }
    void focusSearch() override { calls.push_back("focusSearch"); }
    void endWindow() override { calls.push_back("end"); }
    int popupMenu(const Array&) override { return popupAnswer; }
    std::string caption() const override { return captionText; }
    void setCaption(const std::string& c) override { captionText = c; }
    std::string searchText() const override { return search; }
    void setSearchText(const std::string& t) override { search = t; }
    bool controlHeld() const override { return control; }
    void setTimer(int ms) override { timer = ms; }
};

// A list window whose hooks record their calls and run what a test gives.
struct SpyWindow : ListWindowCore {
    using ListWindowCore::ListWindowCore;
    // The overrides below exist in each SpyWindow, so this bit mask, not the overriding, says
    // which hooks the window counts as present. Tests assign it before the set-up call that builds
    // the toolbar.
    unsigned hooks = 0;
    std::vector<std::string> calls;
    // Any of these may stay empty; the hook then gives its fixed fallback answer.
    std::function<Value()> onEdit, onDelete, onOthers;
    std::function<bool(const std::string&)> onSearch;
    bool changes = false;
    bool network = true;
    unsigned declaredListHooks() const override { return hooks; }
    bool hasNetwork() const override { return network; }
    bool SICAMBIOS() const override { return changes; }

protected:
    Value EDITA(std::uint32_t record) override {
        // Logged before the callback runs, so a callback that throws still leaves its entry.
        calls.push_back("EDITA " + std::to_string(record));
        return onEdit ? onEdit() : Value();
    }
    Value BORRA() override {
        calls.push_back("BORRA");
        // The fallback is false, which tells the window that no record was deleted.
        return onDelete ? onDelete() : Value(false);
    }
    void IMPRIME() override { calls.push_back("IMPRIME"); }
    Value OTROS(int item) override {
        calls.push_back("OTROS " + std::to_string(item));
        return onOthers ? onOthers() : Value();
    }
    bool BUSCA(const std::string& text) override {
        calls.push_back("BUSCA " + text);
        return onSearch ? onSearch(text) : false;
    }
    void BUSCAAZ(const std::string& text) override { calls.push_back("BUSCAAZ " + text); }
    void LAPRIMERAVEZ() override { calls.push_back("LAPRIMERAVEZ"); }
    void GRIDESCAPE() override { calls.push_back("GRIDESCAPE"); }
    void CONSULTARED() override { calls.push_back("CONSULTARED"); }
    void CONSULTAALT9() override { calls.push_back("CONSULTAALT9"); }
    void OTROCOMANDO(int command) override {
        calls.push_back("OTROCOMANDO " + std::to_string(command));
    }
};

// An in-memory table of five names A..E.
struct MemoryList {
    vyr::ui::JTABLA table;
    // Has to stay declared after table: members are initialised in declaration order and this one
    // is built from it.
    vyr::ui::MemoryListSource source{table};
    MemoryList()
        : table(std::make_shared<Array>(Array{vyr::test::fieldRow("NOMBRE", "C", 10)}),
                std::make_shared<Array>()) {
        for (const char* n : {"ANA", "BEA", "CARLOS", "DIANA", "ELENA"}) {
            // EXPECT rather than ASSERT, because a failing ASSERT returns from the function and
            // cannot be used in a constructor.
            EXPECT_TRUE(table.APPEND());
            table.FIELDPUT(Value(1), Value(n));
        }
        // The loop ends on ELENA, record 5; going back to the top is what lets tests expect "EDITA
        // 1" from their first edit.
        table.GOTOP();
    }
};

// Writes the commands in toolbar order, with "|" after a button that carries a separator and a
// space after the others. Commands 7, 8 and 9 with a separator on the last give "7 8 9|", so one
// string checks order, presence and grouping.
std::string commandsOf(const ListWindowCore& w) {
    std::string out;
    for (const ListToolButton& b : w.toolbarButtons())
        out += std::to_string(b.command) + (b.separatorAfter ? "|" : " ");
    return out;
}

TEST(ListWindowToolbar, ButtonsFollowModeRightsAndHooks) {
    struct Case {
        const char* what;
        bool standAlone;
        bool edit;
        bool readOnly;
        unsigned hooks;
        bool withOthers;
        std::vector<ListToolButton> extra;
        // Empty leaves the choice to the window, which drops the standard buttons when there are
        // extra ones; true keeps both.
        std::optional<bool> standard;
        const char* expected;
    };
    // 800 is the command, the number that shows up in the expected strings.
    const ListToolButton extra{99, 800, "Extra", "Extra", true};
    const std::vector<Case> cases = {
        {"stand-alone editor", true, true, false, 0, false, {}, {}, "4|7 8 9|11 12|14|"},
        {"printing needs IMPRIME",
         true,
         true,
         false,
         ListWindowCore::Imprime,
         false,
         {},
         {},
         "4|7 8 9|10|11 12|14|"},
        {"chooser", false, false, false, 0, false, {}, {}, "5 6|11 12|14|"},
        {"read-only table: edit carries the separator",
         true,
         true,
         true,
         0,
         false,
         {},
         {},
         "4|8|11 12|14|"},
        {"extra buttons replace the standard ones",
         true,
         true,
         false,
         0,
         false,
         {extra},
         {},
         "800|14|"},
        {"unless asked for", true, true, false, 0, false, {extra}, true, "4|7 8 9|11 12|800|14|"},
        {"filter and Otros",
         true,
         false,
         false,
         ListWindowCore::ConfFiltro,
         true,
         {},
         {},
         "4|11 12|500|14|15|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryList list;
        list.table.SOLOLECTURA = c.readOnly;
        // Answers readOnly from the case's own flag, so the toolbar can be tried in both states
        // over the same kind of table.
        struct ReadOnlySource : vyr::ui::MemoryListSource {
            using MemoryListSource::MemoryListSource;
            bool ro = false;
            bool readOnly() const override { return ro; }
        } source(list.table);
        source.ro = c.readOnly;
        SpyWindow w(source);
        w.hooks = c.hooks;
        std::optional<Array> others;
        // Stays nullopt in the other cases, which is why button 15 appears only in the last
        // expected string.
        if (c.withOthers) others = Array{Value("Uno")};
        w.SETUPA(c.standAlone, others, {}, c.edit, true, c.extra, c.standard);
        EXPECT_EQ(commandsOf(w), c.expected);
    }
}

TEST(ListWindowToolbar, NewButtonCaptionFollowsSetUp) {
    MemoryList list;
    SpyWindow a(list.source), b(list.source);
    a.SETUPA(true);
    b.SETUP(true);
    // Position 1 is command 7, as in "4|7 8 9|". The two set-up calls differ here in the
    // grammatical gender of its caption.
    EXPECT_EQ(a.toolbarButtons()[1].caption, "Nueva");
    EXPECT_EQ(b.toolbarButtons()[1].caption, "Nuevo");
}

TEST(ListWindowToolbar, AsADialog) {
    MemoryList list;
    SpyWindow w(list.source);
    w.SETUPALT("ayuda", true, {{99, 800, "Extra", "Extra", true}});
    // With an extra button, 5 and 6 each get a separator of their own and the standard 11 and 12
    // are left out; compare the chooser's "5 6|11 12|14|".
    EXPECT_EQ(commandsOf(w), "5|6|800|14|");
    EXPECT_EQ(w.toolbarButtons()[0].caption, " Aceptar");
    EXPECT_EQ(w.acceleratorTable(), "MenuJDDW");
    EXPECT_FALSE(w.SIAPPFINAL());
    SpyWindow plain(list.source);
    plain.SETUPALT({}, false);
    EXPECT_EQ(commandsOf(plain), "5 6|11 12|14|");  // no buttons at all: the chooser's own
    EXPECT_EQ(plain.acceleratorTable(), "AyudaDLV");
}

// The interval is the general settings' REFRESCORED as read at the start.
TEST(ListWindowToolbar, RefreshTimerOnlyWithAnInterval) {
    MemoryList list;
    // Kept because the loop below assigns the interval that the whole program shares.
    const long saved = vyr::settings::SEGUNDOSREFRESCO;
    for (int seconds : {0, 5}) {
        ListWindowCore::refreshSeconds() = seconds;
        SpySurface surface;
        SpyWindow w(list.source);
        w.setSurface(&surface);
        w.SETUPA(true);
        // Seconds become milliseconds, so 5 gives 5000. With 0 the timer is not touched at all and
        // the spy keeps its -1.
        EXPECT_EQ(surface.timer, seconds ? 5000 : -1);
    }
    vyr::settings::SEGUNDOSREFRESCO = saved;
}

// The options of the general settings' screen page (the program's one set
// of list defaults) decide the standard buttons.
TEST(ListWindowToolbar, TheProgramsListOptionsDecideTheButtons) {
    MemoryList list;
    vyr::settings::DLVCONFIGURACION& options = vyr::settings::defaultListOptions();
    // Must be a copy: options refers to the shared set itself, so a second reference would have
    // nothing to restore from.
    const vyr::settings::DLVCONFIGURACION saved = options;
    options.SIIMPRIMIR = false;
    options.SIICOCONFIGURACION = false;
    SpyWindow w(list.source);
    // Declares the printing hook, so that button 10 can be absent only because of the option and
    // not for want of a hook.
    w.hooks = ListWindowCore::Imprime;
    w.SETUPA(true);
    // Restored before the checks, which therefore also show that the buttons are settled during
    // SETUPA and not worked out again when asked for.
    options = saved;
    EXPECT_FALSE(w.hasButton(10));
    EXPECT_FALSE(w.hasButton(14));
    EXPECT_TRUE(w.hasButton(11));
}

// Gives each test a stand-alone window with two Otros entries, not yet shown, so a test has to
// call SHOWN before its commands count. The surface is declared before the window and so outlives
// it.
class ListWindowCommands : public ::testing::Test {
protected:
    MemoryList list;
    SpySurface surface;
    SpyWindow w{list.source};
    void SetUp() override {
        // The surface goes in first, because SETUPA may already use it, for instance to start the
        // timer.
        w.setSurface(&surface);
        w.SETUPA(true, Array{Value("Uno"), Value("Dos")});
    }
};

// Alt+3 and Alt+9 reach a list that refreshes from the network; a plain list
// does nothing.
TEST_F(ListWindowCommands, ConnectedUsersAndRelaunchOnlyInANetworkList) {
    // Without this the commands would be ignored anyway, and the empty log below would prove
    // nothing about the network.
    w.SHOWN();
    w.network = false;
    w.COMANDO(7302);
    w.COMANDO(7303);
    EXPECT_TRUE(w.calls.empty());
    w.network = true;
    w.COMANDO(7302);
    w.COMANDO(7303);
    EXPECT_EQ(w.calls, (std::vector<std::string>{"CONSULTARED", "CONSULTAALT9"}));
}

TEST_F(ListWindowCommands, NothingRunsBeforeTheWindowIsShown) {
    w.COMANDO(8);
    EXPECT_TRUE(w.calls.empty());
    w.SHOWN();
    w.COMANDO(8);
    EXPECT_EQ(w.calls, (std::vector<std::string>{"EDITA 1"}));
}

TEST_F(ListWindowCommands, CommandsDoNotNestAndClosingWaits) {
    w.SHOWN();
    // Starts as true so that the false checked later can only come from CLOSE refusing inside the
    // hook.
    bool closed = true;
    w.onEdit = [&] {
        w.COMANDO(9);  // another button pressed while the dialog runs
        closed = w.CLOSE();
        return Value(false);
    };
    w.COMANDO(8);
    EXPECT_EQ(w.calls, (std::vector<std::string>{"EDITA 1"}));
    EXPECT_FALSE(closed);
    // The working mark is gone once the outer command returns, and so the next CLOSE is accepted.
    EXPECT_FALSE(w.TRABAJANDO());
    EXPECT_TRUE(w.CLOSE());
    w.COMANDO(8);  // after closing began
    EXPECT_EQ(w.calls.size(), 1u);
}

TEST_F(ListWindowCommands, AHookThatThrowsLeavesTheWindowUsable) {
    w.SHOWN();
    w.onEdit = []() -> Value { throw std::runtime_error("boom"); };
    EXPECT_THROW(w.COMANDO(8), std::runtime_error);
    // The mark must be cleared while the exception unwinds; if it stayed set, the next command
    // would be dropped as a nested one.
    EXPECT_FALSE(w.TRABAJANDO());
    // Empties the std::function, so EDITA falls back to its default answer and the second call
    // only adds a log entry.
    w.onEdit = nullptr;
    w.COMANDO(8);
    EXPECT_EQ(w.calls.size(), 2u);
}

TEST_F(ListWindowCommands, TasksRunAfterTheCurrentEventAndNeverForAGoneWindow) {
    // Queued tasks are delivered by Qt's event loop, which needs an application object.
    vyr::test::ensureQtApplication();
    std::vector<std::string> ran;
    w.TAREA([&] { ran.push_back("uno"); });
    {
        // Destroyed at the end of this block with its task still waiting. The task must be dropped
        // with the window, so "ido" never reaches the list.
        SpyWindow gone{list.source};
        gone.TAREA([&] { ran.push_back("ido"); });
    }
    EXPECT_TRUE(ran.empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, std::vector<std::string>{"uno"});
}

TEST_F(ListWindowCommands, OthersItemsAndTheirEnding) {
    w.SHOWN();
    surface.popupAnswer = 5002;
    w.COMANDO(15);
    EXPECT_EQ(w.calls, (std::vector<std::string>{"OTROS 2"}));
    EXPECT_FALSE(w.CERRANDO());
    // The text "TERMINAR" returned from the hook closes the window. Command 5001 goes straight to
    // item 1, without the menu.
    w.onOthers = [] { return Value("TERMINAR"); };
    w.COMANDO(5001);
    EXPECT_TRUE(w.CERRANDO());
    EXPECT_EQ(surface.calls.back(), "end");
}

TEST_F(ListWindowCommands, NumbersAtTheEdgesOnlyRunTheCommonEnding) {
    w.SHOWN();
    // Filled beforehand so that the first round shows the command clearing it.
    vyr::core::GR_DATOS = Value::array({Value(3)});
    list.table.GOBOTTOM();
    list.table.SKIP(1);  // off the records
    // Both numbers lie just before a range: configuration options start at 4951 and Otros items at
    // 5001. They must reach OTROCOMANDO and not be taken as option 0 or item 0.
    for (int command : {4950, 5000}) {
        w.COMANDO(command);
        // The table stood past its five records; the ending shared by the commands brings it back
        // to the last one.
        EXPECT_EQ(list.table.RECNO(), 5);
        EXPECT_FALSE(vyr::core::GR_CONDATOS());
    }
    EXPECT_EQ(w.calls, (std::vector<std::string>{"OTROCOMANDO 4950", "OTROCOMANDO 5000"}));
}

TEST_F(ListWindowCommands, ChoosingAnswersTheRecordOrStaysOffTheRecords) {
    SpyWindow chooser(list.source);
    chooser.setSurface(&surface);
    chooser.SETUPA(false);
    chooser.SHOWN();
    list.table.GOBOTTOM();
    list.table.SKIP(1);
    // Choosing while off the records gives no answer: the window stays open and the table returns
    // to record 5.
    chooser.COMANDO(5);
    EXPECT_FALSE(chooser.CERRANDO());
    EXPECT_EQ(list.table.RECNO(), 5);
    list.table.GOTO(2);
    chooser.GRIDDOBLECLICK({});
    // ASSERT, because the answer read below exists only if the choice was made.
    ASSERT_TRUE(chooser.CERRANDO());
    const Array& answer = *vyr::core::GR_DATOS.asArray();
    ASSERT_EQ(answer.size(), 2u);
    EXPECT_EQ(answer[0].asNumber(), 2);
    // Only three characters are compared, so padding up to the field's width of 10 does not
    // matter.
    EXPECT_EQ(answer[1].asString().substr(0, 3), "BEA");
}

TEST_F(ListWindowCommands, KeysOfTheGrid) {
    w.SHOWN();
    w.PULSADOINSERT();
    w.GRIDTECLACONTROL({}, 27);
    // Insert asks EDITA for record 0, which stands for a new record. Escape (27) adds no entry,
    // since this window declares no GridEscape hook and simply closes.
    EXPECT_EQ(w.calls, (std::vector<std::string>{"EDITA 0"}));
    EXPECT_TRUE(w.CERRANDO());

    SpyWindow escaping(list.source);
    escaping.hooks = ListWindowCore::GridEscape;
    // The last argument turns editing off, which removes the new-record button and with it the
    // effect of Insert.
    escaping.SETUPA(true, std::nullopt, {}, false);
    escaping.SHOWN();
    escaping.PULSADOINSERT();  // no new-record button: nothing
    escaping.GRIDTECLACONTROL({}, 27);
    EXPECT_EQ(escaping.calls, (std::vector<std::string>{"GRIDESCAPE"}));
    EXPECT_FALSE(escaping.CERRANDO());
}

TEST_F(ListWindowCommands, RefreshTurnsTheSpinnerOnlyWhenIdle) {
    w.SHOWN();
    w.changes = true;
    std::vector<std::string> seen;
    // The spinner has four signs, so the fifth round is needed to see it start again at "-".
    for (int i = 0; i < 5; ++i) {
        w.MIRARED();
        seen.push_back(surface.captionText);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Clientes-", "Clientes\\", "Clientes|", "Clientes/",
                                              "Clientes-"}));
    w.onEdit = [&] {
        // Called while a command is running: the caption must stay as it is even though changes
        // are reported.
        w.MIRARED();
        return Value(false);
    };
    w.COMANDO(8);
    EXPECT_EQ(surface.captionText, "Clientes-");
    w.changes = false;
    w.MIRARED();
    EXPECT_EQ(surface.captionText, "Clientes-");
    // The argument forces a turn although no change is reported.
    w.MIRARED(true);
    EXPECT_EQ(surface.captionText, "Clientes\\");
}

TEST(ListWindowSpinner, CaptionsWithAndWithoutOne) {
    // Without a sign at the end, the text is trimmed and "-" is added. With one, only the sign is
    // replaced, so the space before it in "Cuentas /" survives.
    EXPECT_EQ(vyr::ui::turnSpinner("  Cuentas  "), "Cuentas-");
    EXPECT_EQ(vyr::ui::turnSpinner("Cuentas /"), "Cuentas -");
    EXPECT_EQ(vyr::ui::turnSpinner(""), "-");
}

// A list over a table of 20 names N01..N20 in a name order, deleted
// records hidden.
class ListOverTable : public ::testing::Test {
protected:
    vyr::test::TempDir dir;
    std::unique_ptr<vyr::data::JSERVER> table;
    std::unique_ptr<vyr::ui::TableListSource> source;
    void SetUp() override {
        vyr::dbf::setDeletedHidden(true);
        const auto path = dir / "Lista.dbf";
        vyr::dbf::DBSERVER::DBCREATE(path, {{"NOMBRE", 'C', 10, 0}});
        {
            // Lives only in this block, so its destructor has run before the same file is opened
            // again below.
            vyr::dbf::DBSERVER t(path, false);
            char name[8];
            // Counts down so that record numbers run against the names: N20 is record 1 and N05 is
            // record 16. A move by record number then gives a different name from a move in the
            // order.
            for (int i = 20; i >= 1; --i) {
                std::snprintf(name, sizeof name, "N%02d", i);
                EXPECT_TRUE(t.APPEND());
                t.FIELDPUT(1, std::string(name));
            }
            t.CREATEORDER("NOMBRE", "", "NOMBRE");
            EXPECT_TRUE(t.COMMIT());
        }
        table = std::make_unique<vyr::data::JSERVER>(path, true);
        table->SETORDER(1);
        table->GOTOP();
        source = std::make_unique<vyr::ui::TableListSource>(*table);
    }
    void TearDown() override { vyr::dbf::setDeletedHidden(false); }
    // The field is 10 wide and comes back padded, so the blanks are cut before comparing.
    std::string name() { return std::string(vyr::runtime::rtrim(table->FIELDGET(1).asString())); }
};

TEST_F(ListOverTable, DeletingMovesToTheNeighbourInTheOrder) {
    SpyWindow w(*source);
    w.SETUPA(true);
    w.SHOWN();
    // Does the whole deletion itself, lock included, and returns true so that the window moves off
    // the record.
    w.onDelete = [&] {
        EXPECT_TRUE(table->RLOCK());
        table->DELETE();
        table->UNLOCK();
        return Value(true);
    };
    table->SEEK(Value("N05"));
    w.COMANDO(9);
    // By record number the neighbour after N05 would be N04; N06 shows that the order was
    // followed.
    EXPECT_EQ(name(), "N06");
    table->GOBOTTOM();
    w.COMANDO(9);
    // N20 has no successor, so the window falls back to the one before it.
    EXPECT_EQ(name(), "N19");
    EXPECT_EQ(table->INDEXORD(), 1);

    w.onDelete = [] { return Value(false); };
    table->SEEK(Value("N10"));
    w.COMANDO(9);
    EXPECT_EQ(name(), "N10");
}

TEST_F(ListOverTable, AReadOnlyTableRefusesCellWritesAndAWritableOneLocksTheRecord) {
    SpyWindow w(*source);
    table->SEEK(Value("N03"));
    // Kept as a number because the write changes the key of the order, and the record can no
    // longer be found as N03.
    const auto record = table->RECNO();
    table->SOLOLECTURA(true);
    EXPECT_FALSE(w.GRIDPONVALOR({}, record, Symbol("NOMBRE"), Value("X")));
    table->SOLOLECTURA(false);
    EXPECT_TRUE(w.GRIDPONVALOR({}, record, Symbol("NOMBRE"), Value("X03")));
    EXPECT_TRUE(table->lockList().empty());
    // A second server on the same file sees the new text, so the write did not stay in the first
    // one's memory.
    vyr::dbf::DBSERVER reader(dir / "Lista.dbf", true);
    reader.GOTO(record);
    EXPECT_EQ(std::string(vyr::runtime::rtrim(reader.FIELDGET(1).asString())), "X03");
}

TEST_F(ListOverTable, TheSearchLineSeeksInTheOrder) {
    struct Seeking : SpyWindow {
        using SpyWindow::SpyWindow;
    } w(*source);
    w.hooks = ListWindowCore::Busca;
    SpySurface surface;
    w.setSurface(&surface);
    // seekText gives nullopt when there is no order to seek in; the hook treats that as not found.
    w.onSearch = [&](const std::string& text) { return w.seekText(text).value_or(false); };
    w.SETUPA(true);
    w.SHOWN();
    const auto before = table->recordReads();
    // The blanks are trimmed before the hook sees the text, and "N1" matches by its beginning: the
    // first such name in the order is N10.
    surface.search = "  N1 ";
    w.PBBUSCAR(13);
    EXPECT_EQ(name(), "N10");
    // Reading the list from the top would need ten records to reach N10, so fewer than five shows
    // that the index was used.
    EXPECT_LT(table->recordReads() - before, 5u);
    EXPECT_EQ(w.calls.back(), "BUSCA N1");
    EXPECT_EQ(surface.calls.back(), "focusSearch");
    table->SETORDER(0);
    EXPECT_EQ(w.seekText("N1"), std::nullopt);
}

TEST_F(ListOverTable, SearchLineKeys) {
    SpyWindow w(*source);
    w.hooks = ListWindowCore::Busca | ListWindowCore::BuscaAZ;
    SpySurface surface;
    w.setSurface(&surface);
    vyr::ui::GridCore grid(w);
    vyr::ui::GridDefinition nameColumn;
    nameColumn.DLV_SIMBOLO = Symbol("NOMBRE");
    grid.SETUP(&source->cursor(),
               std::make_shared<vyr::ui::GridDefinitions>(vyr::ui::GridDefinitions{nameColumn}), {},
               Symbol("DLV"));
    grid.SETUPSIZE(18 * 8);
    w.setGrid(&grid);
    w.SETUP(false);
    w.SHOWN();
    // Asked of the grid instead of assumed, since not all of the height has to go to rows.
    const int rows = grid.ROWCOUNT();
    ASSERT_GT(rows, 1);

    w.PBBUSCAR(34);  // Page Down
    // A page moves on by the number of rows, so from N01 with 7 rows it lands on N08; the zero is
    // added only below 10.
    EXPECT_EQ(name(), "N" + std::string(rows + 1 < 10 ? "0" : "") + std::to_string(rows + 1));
    for (int i = 0; i < 5; ++i) w.PBBUSCAR(34);
    EXPECT_EQ(name(), "N20");  // never past the last
    w.PBBUSCAR(38);            // Up with no text: one back
    EXPECT_EQ(name(), "N19");

    // A letter typed in the grid is passed to the search line in upper case and starts the search
    // as you type.
    w.GRIDTECLAPULSADA({}, 'n', 0, {});
    EXPECT_EQ(surface.search, "N");
    EXPECT_EQ(w.calls.back(), "BUSCAAZ N");

    surface.control = true;  // Ctrl+Enter chooses even with text
    w.PBBUSCAR(13);
    EXPECT_TRUE(w.CERRANDO());
    // BUSCA is declared too, so an unchanged last entry shows that the text was not searched for.
    EXPECT_EQ(w.calls.back(), "BUSCAAZ N");
}

}  // namespace
