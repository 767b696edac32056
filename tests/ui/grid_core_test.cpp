/*
 * Drives the grid without a window: a cursor with computed records feeds it, a fake surface takes
 * the place of the control and a fake owner writes down the calls it receives. Input arrives as
 * key, mouse, wheel and scroll calls on GridCore, and the tests read back its state, its cached
 * cells and what surface and owner recorded. A grid is built in a fixed order: surface, then SETUP
 * with source and definitions, then SETUPSIZE for the height. Screen rows and definition numbers
 * count from 1, but ACOLUMNASGRID is indexed from 0.
 */
#include "ui/grid_core.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "settings/rpargen.h"

using vyr::runtime::Symbol;
using vyr::runtime::Value;
using vyr::ui::GridColumn;
using vyr::ui::GridCore;
using vyr::ui::GridDefinition;
using vyr::ui::GridDefinitions;
using vyr::ui::GridOwner;
using vyr::ui::GridRect;
using vyr::ui::GridSurface;

namespace {

// A source of n records in record order whose fields are computed, counting
// field reads and the records it lands on.
class CountingCursor : public vyr::data::Cursor {
public:
    // Records are numbered 1 to n. The cursor starts on record 1 without counting that as a
    // landing.
    explicit CountingCursor(std::uint32_t n) : n_(n) {}

    bool goTop() override { return land(n_ ? 1 : 0, false); }
    // For an empty source n_ is 0, which land() turns into end of file.
    bool goBottom() override { return land(n_, false); }
    bool goTo(std::uint32_t r) override {
        if (r < 1 || r > n_) return land(0, false);
        return land(r, false);
    }
    bool skip(long n) override {
        // A skip of 0 moves nothing and keeps bof_; it only tells whether a record is current.
        if (n == 0) return !eof_;
        bof_ = false;
        if (n > 0) {
            if (eof_) return false;
            const long to = long(at_) + n;
            // Going past the last record means end of file: with 50 records, skip(100) from 30
            // gives 130, which is over 50.
            return to > long(n_) ? land(0, false) : land(std::uint32_t(to), false);
        }
        // End of file counts as position n + 1, so with 100 records skip(-1) from there gives 101
        // - 1 = 100, the last record.
        long to = eof_ ? long(n_) + 1 + n : long(at_) + n;
        // A move above the first record ends on record 1 with bof_ set, and still returns false.
        if (to < 1) {
            land(n_ ? 1 : 0, true);
            return false;
        }
        return land(std::uint32_t(to), false);
    }
    std::uint32_t recordNumber() override { return eof_ ? n_ + 1 : at_; }
    bool atEnd() override { return eof_; }
    bool atBeginning() override { return bof_; }
    // Being in the map is enough, whatever the stored flag. At end of file at_ still holds an old
    // record, hence the second test.
    bool isDeleted() override { return deleted_.count(at_) > 0 && !eof_; }
    std::uint32_t lastRecord() override { return n_; }
    // The read is counted before the end-of-file test, so reads without a record count too. Record
    // 7 gives NUMERO 7 and NOMBRE "R7", unless names_ holds another text for it.
    Value field(const Symbol& name) override {
        ++fieldReads;
        if (eof_) return Value();
        if (name == Symbol("NUMERO")) return Value(double(at_));
        if (name == Symbol("NOMBRE"))
            return Value(names_.count(at_) ? names_[at_] : "R" + std::to_string(at_));
        if (name == Symbol("SI")) return Value(flags_[at_]);
        return Value();
    }
    // Key positions are the same as record numbers here, so a position can be checked directly as
    // a record.
    std::uint64_t keyCount() override { return n_; }
    std::uint64_t keyPosition() override { return eof_ ? n_ : at_; }
    bool goToKeyPosition(std::uint64_t p) override { return goTo(std::uint32_t(p)); }

    int fieldReads = 0;
    int landings = 0;
    std::map<std::uint32_t, std::string> names_;
    std::map<std::uint32_t, bool> flags_;
    std::map<std::uint32_t, bool> deleted_;

private:
    // Changes of position go through here. Record 0 stands for none: it sets end of file and
    // leaves at_ as it was, so readers look at eof_ first. Only arrivals on a record raise the
    // landings count.
    bool land(std::uint32_t r, bool bof) {
        if (r == 0) {
            eof_ = true;
            bof_ = bof;
            return false;
        }
        ++landings;
        at_ = r;
        eof_ = false;
        bof_ = bof;
        return true;
    }
    std::uint32_t n_;
    std::uint32_t at_ = 1;
    bool eof_ = false;
    bool bof_ = false;
};

// The owner: records what the grid asked and answers from its settings.
struct Owner : GridOwner {
    // Bit mask of the optional calls this owner declares. Storing a value does not depend on it:
    // GRIDPONVALOR arrives with hooks at 0 as well.
    unsigned hooks = 0;
    unsigned declaredGridHooks() const override { return hooks; }
    std::vector<std::string> calls;
    bool accept = true;
    // Runs inside the store call, so a test can call back into the grid while an edit is still
    // being finished.
    std::function<void()> onStore;
    void GRIDTECLACONTROL(Symbol, int key) override {
        calls.push_back("control " + std::to_string(key));
    }
    void GRIDTECLAPULSADA(Symbol, int c, std::uint32_t, Symbol) override {
        calls.push_back("typed " + std::string(1, char(c)));
    }
    // Refuses record 2, but the question is only put when hooks contains SiEditamos; without it
    // record 2 can be edited like the others.
    bool GRIDSIEDITAMOS(Symbol, std::uint32_t record, Symbol) override { return record != 2; }
    bool GRIDPONVALOR(Symbol, std::uint32_t record, Symbol field, const Value& value) override {
        std::string text = value.isString()    ? value.asString()
                           : value.isLogical() ? (value.asLogical() ? "true" : "false")
                                               : "?";
        // Logged before the answer is given, so refused values appear in the list too. Values
        // other than text and logicals show as "?".
        calls.push_back("store " + std::to_string(record) + " " + field.name() + " " + text);
        if (onStore) onStore();
        return accept;
    }
    void PANTALLAREHACERANCHO() override { calls.push_back("refit"); }
};

// The control: a fixed width, a scroll bar, and one editor whose value the
// test sets.
struct Surface : GridSurface {
    int width = 400;
    int range = 0, position = 0;
    bool bar = true;
    bool open = false;
    std::string openedText;
    int openedKey = 0;
    // Stays empty until a test sets it, and then keeps its value from one editor to the next.
    std::optional<Value> value;
    int surfaceWidth() const override { return width; }
    bool hasScrollBar() const override { return bar; }
    void setScrollRange(int limit) override { range = limit; }
    void setScrollPosition(int p) override { position = p; }
    void openTextEditor(const GridRect&, const vyr::dbf::FIELDSPEC*, const std::string& text,
                        int key) override {
        open = true;
        openedText = text;
        openedKey = key;
    }
    bool editorOpen() const override { return open; }
    std::optional<Value> editorValue() override { return value; }
    void closeEditor() override { open = false; }
};

// A nonzero edit kind also sets elements to 6; otherwise both keep their defaults.
GridDefinition definition(const char* symbol, int kind, int width, int edit = 0) {
    GridDefinition d;
    d.DLV_SIMBOLO = Symbol(symbol);
    d.DLV_TIPO = kind;
    d.DLV_LONGITUD = width;
    d.DLV_CABECERA = symbol;
    if (edit) {
        d.DLV_EDICION = edit;
        d.elements = 6;
    }
    return d;
}

class Grid : public ::testing::Test {
protected:
    // Builds a new cursor and grid, so a test can call it in a loop. Owner and surface are not
    // reset and keep what earlier steps left in them. The height is the header plus whole rows, so
    // the page holds exactly that many records if the source has them.
    void open(std::uint32_t records, int rows, std::vector<GridDefinition> defs = {}) {
        source = std::make_unique<CountingCursor>(records);
        grid = std::make_unique<GridCore>(owner);
        grid->setSurface(&surface);
        if (defs.empty()) defs = {definition("NUMERO", 3, 8), definition("NOMBRE", 2, 20)};
        definitions = std::make_shared<GridDefinitions>(defs);
        grid->SETUP(source.get(), definitions, {}, Symbol("G"));
        grid->SETUPSIZE(grid->ALTURACAB() + rows * grid->ALTURAREG());
    }
    // Entry 0 of AREGISTROS is skipped: screen rows start at 1, and only the first NFILASPAGINA
    // hold records.
    std::vector<std::uint32_t> page() const {
        std::vector<std::uint32_t> out;
        for (int r = 1; r <= grid->state().NFILASPAGINA; ++r)
            out.push_back(grid->state().AREGISTROS[std::size_t(r)]);
        return out;
    }
    std::uint32_t current() const { return grid->GETCURREC(); }

    Owner owner;
    Surface surface;
    std::unique_ptr<CountingCursor> source;
    std::unique_ptr<GridCore> grid;
    std::shared_ptr<GridDefinitions> definitions;
};

TEST_F(Grid, ASourceShorterThanTheGridLeavesEmptyRows) {
    open(3, 10);
    EXPECT_EQ(grid->state().NFILASPAGINA, 3);
    EXPECT_TRUE(grid->state().SIFINAL);
    EXPECT_TRUE(grid->state().SIPRINCIPIO);
    EXPECT_EQ(grid->BUFFERVALOR(3, 2), Value("R3"));
    // A row below the last record gives empty text, not nil.
    EXPECT_EQ(grid->BUFFERVALOR(4, 2), Value(""));
    EXPECT_EQ(current(), 1u);
}

TEST_F(Grid, OnTheLastRecordThePageIsReadFromTheRowsAbove) {
    source = nullptr;
    auto cursor = std::make_unique<CountingCursor>(100);
    // Done before SETUP, because the first page is taken from where the source stands. That is why
    // open() is not used here. On record 100 with ten rows the page is 91 to 100.
    cursor->goBottom();
    owner = Owner();
    grid = std::make_unique<GridCore>(owner);
    grid->setSurface(&surface);
    definitions = std::make_shared<GridDefinitions>(GridDefinitions{definition("NUMERO", 3, 8)});
    grid->SETUP(cursor.get(), definitions, {}, Symbol("G"));
    grid->SETUPSIZE(grid->ALTURACAB() + 10 * grid->ALTURAREG());
    std::vector<std::uint32_t> expected;
    for (std::uint32_t r = 91; r <= 100; ++r) expected.push_back(r);
    // Ownership moves to the fixture but the cursor's address stays the same, so the pointer held
    // by the grid remains good.
    source = std::move(cursor);
    EXPECT_EQ(page(), expected);
    EXPECT_EQ(grid->state().NFILAACTIVA, 10);
    EXPECT_EQ(current(), 100u);
    EXPECT_TRUE(grid->state().SIFINAL);
}

TEST_F(Grid, RereadingThePageOrRefreshingARowOnItReadsNothing) {
    open(1000, 20);
    // Cleared after the first page is loaded, so that only reads caused by the calls below count.
    // Zero means that the rows came from the cache.
    source->fieldReads = 0;
    ASSERT_TRUE(grid->READPAGE(grid->state().AREGISTROS[1], 0));
    EXPECT_EQ(source->fieldReads, 0);
    source->goTo(7);
    grid->REFRESH(3);
    EXPECT_EQ(source->fieldReads, 0);
    EXPECT_EQ(current(), 7u);
    // A changed record is read again alone: one read per column.
    source->names_[7] = "CAMBIADO";
    grid->REFRESH(1);
    EXPECT_EQ(source->fieldReads, 2);
    EXPECT_EQ(grid->BUFFERVALOR(7, 2), Value("CAMBIADO"));
}

TEST_F(Grid, RefreshAtEndOfFileOrOnADeletedRecordStartsAgain) {
    open(50, 10);
    // Record 30 lies outside the page of 1 to 10, and the page starts again at it. The later skip
    // of 100 passes the last record, and from end of file the page starts at record 1.
    source->goTo(30);
    source->deleted_[30] = true;
    grid->REFRESH(1);
    EXPECT_EQ(page().front(), 30u);
    source->skip(100);
    grid->REFRESH(1);
    EXPECT_EQ(page().front(), 1u);
}

TEST_F(Grid, KeysMoveInsideThePageAndScrollByRecords) {
    open(100, 10);
    // Nine Down keys go from row 1 to row 10 without scrolling. The tenth moves the page by one
    // record, so it starts at 2 with record 11 current.
    for (int i = 0; i < 9; ++i) grid->KEYDOWN(40, false, false);
    EXPECT_EQ(current(), 10u);
    EXPECT_EQ(page().front(), 1u);
    grid->KEYDOWN(40, false, false);
    EXPECT_EQ(page().front(), 2u);
    EXPECT_EQ(current(), 11u);
    // A page is ten records: its first record goes from 2 to 12, and Home brings it back to 2.
    grid->KEYDOWN(34, false, false);
    EXPECT_EQ(page().front(), 12u);
    grid->KEYDOWN(36, false, false);  // Home pages up
    EXPECT_EQ(page().front(), 2u);
    grid->KEYDOWN(35, true, false);  // Ctrl+End
    EXPECT_EQ(current(), 100u);
    EXPECT_EQ(page().back(), 100u);
    grid->KEYDOWN(40, false, false);
    EXPECT_EQ(current(), 100u);
    grid->KEYDOWN(36, true, false);  // Ctrl+Home
    EXPECT_EQ(current(), 1u);
    EXPECT_TRUE(grid->state().SIPRINCIPIO);
}

TEST_F(Grid, WheelMakesOneStepWhateverTheDelta) {
    open(100, 10);
    // Ten notches of 120 in one call still move a single record. With true the step is a page, so
    // the first record goes from 1 to 11.
    grid->WHEEL(-1200, false);
    EXPECT_EQ(current(), 2u);
    grid->WHEEL(-120, true);
    EXPECT_EQ(page().front(), 11u);
}

TEST_F(Grid, TheThumbMapsToKeyPositionsOfALargeSource) {
    open(100000, 20);
    // The scroll range stops at 32000 although there are 100000 records, so positions are
    // converted: 16000 / 32000 * 100000 = 50000.
    EXPECT_EQ(surface.range, 32000);
    source->landings = 0;
    source->fieldReads = 0;
    grid->VSCROLL(4, 16000);
    EXPECT_EQ(current(), 50000u);
    // The limits show that the grid jumps by key position instead of walking 50000 records. A page
    // of 20 rows with two columns needs about 40 field reads.
    EXPECT_LT(source->landings, 100);
    EXPECT_LT(source->fieldReads, 100);
    grid->VSCROLL(4, 32000);
    EXPECT_EQ(current(), 100000u);
    // Position 1 is taken as the first record, though its proportional share would be about 3.
    grid->VSCROLL(4, 1);
    EXPECT_EQ(current(), 1u);
}

TEST_F(Grid, TheCacheGivesTheOldestPagesSlotToANewRecord) {
    open(1000, 100);
    grid->KEYDOWN(34, false, false);
    grid->KEYDOWN(34, false, false);  // 300 records seen: the first 56 slots went again
    const auto& s = grid->state();
    // Slot 0 is left out. Record 1 was on the oldest page and has lost its slot, while 101 and
    // 300, from the two later pages, are still there.
    std::set<std::uint32_t> cached(s.AREGISTROHUECO.begin() + 1, s.AREGISTROHUECO.end());
    EXPECT_EQ(cached.count(1u), 0u);
    EXPECT_EQ(cached.count(101u), 1u);
    EXPECT_EQ(cached.count(300u), 1u);
}

TEST_F(Grid, ValueKindsFormTheCachedText) {
    vyr::settings::defaultListOptions();
    // Kinds 9 and 12 read the same field but cache different text, "2" and an empty one. The
    // cursor does not know NADA and returns nil, which the cache keeps as nil.
    open(3, 5, {definition("NUMERO", 9, 5), definition("NUMERO", 12, 5), definition("NADA", 1, 5)});
    EXPECT_EQ(grid->BUFFERVALOR(2, 1), Value("2"));
    EXPECT_EQ(grid->BUFFERVALOR(2, 2), Value(""));
    EXPECT_TRUE(grid->BUFFERVALOR(2, 3).isNil());
}

TEST_F(Grid, ColumnsGetCumulativeEdgesAndMoveByDrag) {
    open(10, 5);
    // Edges add up from the left: 0 to 50, 50 to 130, 130 to 160. Definition 1 is shown twice,
    // which is allowed.
    grid->PONERCOLUMNAS({{1, 50}, {2, 80}, {1, 30}});
    const auto& cols = grid->state().ACOLUMNASGRID;
    EXPECT_EQ(std::make_pair(cols[1].left, cols[1].right), std::make_pair(50, 130));
    EXPECT_EQ(grid->state().NANCHOTOTAL, 160);

    // The target is the column in front of which the dragged one is dropped, counted in the old
    // order. Moving 1 to 4 gives 2, 3, 1, 4; with four columns, 5 means after the last.
    struct Move {
        int from, to;
        std::vector<int> order;
    };
    for (const Move& m :
         {Move{1, 4, {2, 3, 1, 4}}, Move{4, 1, {4, 1, 2, 3}}, Move{2, 5, {1, 3, 4, 2}}}) {
        definitions->resize(4, definition("NUMERO", 3, 5));
        grid->PONERCOLUMNAS({{1, 40}, {2, 40}, {3, 40}, {4, 40}});
        // Points at the middle of the header, x = 60 for column 2, well away from the edge zones
        // that start a resize.
        grid->MOUSEMOVE(40 * (m.from - 1) + 20, 5);
        ASSERT_EQ(grid->state().NCOLARRASTRE, m.from);
        EXPECT_TRUE(grid->MUEVEACOLUMNA(m.to));
        EXPECT_EQ(grid->ACOLUMNASN(), m.order);
    }
}

TEST_F(Grid, HeaderZonesResizeWithAMinimumWidth) {
    open(10, 5);
    grid->PONERCOLUMNAS({{1, 50}, {2, 80}});
    struct Drag {
        int to;
        int width;
    };
    // The smallest width is 16. Dragging the edge to 15 is ignored and leaves 50 instead of
    // stopping at 16.
    for (const Drag& d : {Drag{15, 50}, Drag{16, 16}, Drag{70, 70}}) {
        grid->PONERCOLUMNAS({{1, 50}, {2, 80}});
        // x = 48 is in the zone beside the edge at 50, which selects mode 1, resizing.
        grid->MOUSEMOVE(48, 5);
        ASSERT_EQ(grid->state().NMODOARRASTRE, 1);
        grid->MOUSEDRAG(d.to, true);
        grid->BUTTONUP(1);
        EXPECT_EQ(grid->state().ACOLUMNASGRID[0].width, d.width) << d.to;
        EXPECT_EQ(grid->state().ACOLUMNASGRID[1].left, d.width);
    }

    grid->PONERCOLUMNAS({{1, 50}, {2, 80}});
    grid->SITAMCOLUMNAS(false);
    grid->STOPCAPT();
    // With resizing off, the edge zone no longer answers, but the middle of the header still gives
    // column 1 in mode 2, moving.
    EXPECT_EQ(grid->COLRESAREA(48), 0);
    EXPECT_EQ(grid->COLRESAREA(20), 1);
    EXPECT_EQ(grid->state().NMODOARRASTRE, 2);
}

// A drag that leaves the grid keeps its last position inside it: the button
// going up out there resizes or drops the column at that position; without
// the left button the drag is dropped.
TEST_F(Grid, ADragPastTheGridsEdgeEndsAtItsLastPositionInside) {
    open(10, 5);
    struct Drag {
        const char* what;
        int press;  // x of the mouse over the header
        std::vector<int> path;
        bool leftHeld;
        std::vector<int> widths;
        std::vector<int> order;
    };
    // The surface is 400 wide, so 450, -5 and 401 are outside and the position before them counts.
    // In the move, 110 lies over the third column (80 to 120), and column 1 ends up after it.
    const Drag drags[] = {
        {"resize, out at the right", 38, {70, 450}, true, {70, 40, 40}, {1, 2, 3}},
        {"resize, out at the left", 38, {25, -5}, true, {25, 40, 40}, {1, 2, 3}},
        {"move, out at the right", 20, {110, 401}, true, {40, 40, 40}, {2, 3, 1}},
        {"resize without the left button", 38, {70}, false, {40, 40, 40}, {1, 2, 3}},
    };
    for (const Drag& d : drags) {
        SCOPED_TRACE(d.what);
        definitions->resize(3, definition("NUMERO", 3, 5));
        grid->PONERCOLUMNAS({{1, 40}, {2, 40}, {3, 40}});
        grid->MOUSEMOVE(d.press, 5);
        ASSERT_EQ(grid->state().NCOLARRASTRE, 1);
        for (int x : d.path) grid->MOUSEDRAG(x, d.leftHeld);
        grid->BUTTONUP(1);
        std::vector<int> widths;
        for (const GridColumn& c : grid->state().ACOLUMNASGRID) widths.push_back(c.width);
        EXPECT_EQ(widths, d.widths);
        EXPECT_EQ(grid->ACOLUMNASN(), d.order);
        // Back at 0 in all four cases: neither a finished nor a dropped drag leaves anything
        // pending.
        EXPECT_EQ(grid->state().NXARRASTRE, 0);
    }
}

TEST_F(Grid, HidingColumnsPansAtTheLastOneAndSnapsBack) {
    open(10, 5);
    definitions->resize(5, definition("NUMERO", 3, 5));
    grid->PONERCOLUMNAS({{1, 100}, {2, 100}, {3, 100}, {4, 100}, {5, 100}});
    grid->ESCONDECOLHASTA(2);
    EXPECT_EQ(grid->state().NCOLOCULTAS, 2);
    EXPECT_EQ(grid->state().NDESPLAZAMIENTOX, 200);
    surface.width = 300;  // room 300 - 16 - 10 = 274
    // The first request for the last column pans to 300. The same request again snaps back to 200,
    // the width of two whole hidden columns, with no extra shift left.
    grid->ESCONDECOLHASTA(5);
    EXPECT_EQ(grid->state().NDESPLAZAMIENTOX, 300);
    grid->ESCONDECOLHASTA(5);
    EXPECT_EQ(grid->state().NDESPLAZAMIENTOX, 200);
    EXPECT_EQ(grid->state().NDESPLAZAMIENTOEXTRA, 0);
    grid->ESCONDECOLHASTA(3);
    // Declared only now, so the list holds one refit for each removed column and none from the
    // steps before.
    owner.hooks = GridOwner::RehacerAncho;
    grid->BORRACOLUMNA(5);
    grid->BORRACOLUMNA(4);
    // Three columns are left and the hidden count is 2, so one stays in view.
    EXPECT_EQ(grid->state().NCOLOCULTAS, 2);
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"refit", "refit"}));
}

TEST_F(Grid, AHeaderDoubleClickOrdersByTheColumnPaintedThere) {
    // The grid takes its owner when constructed, so an owner with other overrides needs a grid
    // built by hand instead of through open().
    struct OrderOwner : Owner {
        std::string field;
        unsigned declaredGridHooks() const override { return CambiaOrden; }
        void GRIDCAMBIAORDEN(Symbol, Symbol f) override { field = f.name(); }
    } orders;
    source = std::make_unique<CountingCursor>(20);
    grid = std::make_unique<GridCore>(orders);
    grid->setSurface(&surface);
    definitions = std::make_shared<GridDefinitions>(GridDefinitions{
        definition("NUMERO", 3, 8), definition("NOMBRE", 2, 8), definition("SI", 1, 8)});
    grid->SETUP(source.get(), definitions, {{1, 100}, {2, 100}, {3, 100}}, Symbol("G"));
    grid->SETUPSIZE(grid->ALTURACAB() + 5 * grid->ALTURAREG());
    // Hiding the first column shifts the content by 100, so x = 50 is over 150, the second column,
    // and x = 150 is over 250, the third.
    grid->ESCONDECOLHASTA(1);
    grid->DOUBLECLICK(50, 5);
    EXPECT_EQ(orders.field, "NOMBRE");
    grid->DOUBLECLICK(150, 5);
    EXPECT_EQ(orders.field, "SI");
}

TEST_F(Grid, TypingOpensTheEditorAndEnterStoresAndMovesOn) {
    open(5, 5, {definition("NOMBRE", 2, 10, 1), definition("NUMERO", 3, 5)});
    // Editing switches itself on because a column has an edit kind; with no such column it stays
    // off.
    grid->SIEDITABLEAUTOMATICO();
    grid->CHARACTER('x');
    ASSERT_TRUE(surface.open);
    EXPECT_EQ(surface.openedKey, 'x');
    surface.value = Value("xyz");
    grid->EDITORFINISHED(true, 3);
    EXPECT_FALSE(surface.open);
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"store 1 NOMBRE xyz"}));
    EXPECT_EQ(grid->state().COLUMNAACTIVA, 2);

    grid->COLUMNAACTIVA(1);
    // Enter opens the editor with the text of the cell, whereas a typed character is handed over
    // as the opening key.
    grid->KEYDOWN(13, false, false);
    EXPECT_EQ(surface.openedText, "R1");
    EXPECT_EQ(surface.openedKey, 13);
    // False gives the edit up: the owner's list still has the single store from before.
    grid->EDITORFINISHED(false, 3);
    EXPECT_EQ(owner.calls.size(), 1u);
}

TEST_F(Grid, AnEditorIsCommittedBeforeCommandsAndWhenTheFocusLeaves) {
    open(5, 5, {definition("NOMBRE", 2, 10, 1)});
    grid->SIEDITABLE(true);
    grid->KEYDOWN(13, false, false);
    grid->FOCUSCHANGE(false);  // to the new editor: nothing ends
    ASSERT_TRUE(surface.open);
    surface.value = Value("uno");
    owner.accept = false;
    // The owner's refusal is handed on to the command, and the editor
    // closes all the same.
    EXPECT_FALSE(grid->commitEdit());
    EXPECT_FALSE(surface.open);
    EXPECT_TRUE(grid->commitEdit()) << "nothing open";
    owner.accept = true;

    grid->KEYDOWN(13, false, false);
    grid->FOCUSCHANGE(false);
    surface.value = Value("dos");
    // The first loss of focus was the editor taking it, so this second one commits the value.
    grid->FOCUSCHANGE(false);
    EXPECT_FALSE(surface.open);
    EXPECT_EQ(owner.calls.back(), "store 1 NOMBRE dos");
}

TEST_F(Grid, ARefusedValueStillClosesTheEditorAndMovesOn) {
    open(5, 5, {definition("NOMBRE", 2, 10, 1), definition("NUMERO", 3, 5, 1)});
    grid->SIEDITABLE(true);
    owner.accept = false;
    grid->KEYDOWN(13, false, false);
    surface.value = Value("mal");
    grid->EDITORFINISHED(true, 3);
    EXPECT_FALSE(surface.open);
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"store 1 NOMBRE mal"}));
    EXPECT_EQ(grid->state().COLUMNAACTIVA, 2);
    // Column 2 is the last one, so finishing this edit leads to the next record, again despite the
    // refusal.
    grid->KEYDOWN(13, false, false);
    grid->EDITORFINISHED(true, 2);
    EXPECT_EQ(current(), 2u);
}

TEST_F(Grid, RefusedEditsGoToTheOwnersKeys) {
    open(5, 5, {definition("NOMBRE", 2, 10, 1), definition("NUMERO", 3, 5)});
    owner.hooks = GridOwner::SiEditamos | GridOwner::TeclaPulsada;
    grid->SIEDITABLE(true);
    grid->KEYDOWN(40, false, false);  // record 2 is refused by the owner
    // Since record 2 may not be edited, the character goes to the owner as a typed key and no
    // editor opens.
    grid->CHARACTER('q');
    EXPECT_FALSE(surface.open);
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"typed q"}));
    // On a cell that cannot be edited Enter just moves on to the next column.
    grid->KEYDOWN(13, false, false);
    EXPECT_EQ(grid->state().COLUMNAACTIVA, 2);
}

TEST_F(Grid, ALogicalSwitchesOnOneClick) {
    open(3, 5, {definition("SI", 1, 3, 3), definition("NOMBRE", 2, 10)});
    grid->SIEDITABLE(true);
    source->flags_[2] = true;
    // The page was cached before the flag was set. Without this refresh the grid would still hold
    // false for record 2 and would store true.
    grid->REFRESH();
    // The height is the header, one full row and 3 pixels, which is inside the second row; x = 5
    // is in the first column.
    grid->BUTTONDOWN(1, 5, grid->ALTURACAB() + grid->ALTURAREG() + 3);
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"store 2 SI false"}));
}

TEST_F(Grid, TheOwnerCanSendTheCursorToAFieldOnTheNextRow) {
    open(5, 5,
         {definition("NOMBRE", 2, 10, 1), definition("NUMERO", 3, 5, 1), definition("SI", 1, 3)});
    grid->SIEDITABLE(true);
    grid->COLUMNAACTIVA(2);
    // The request is made during the store, before the grid picks its next cell, and replaces that
    // choice. True asks for the next row, so the cursor ends in column 1 of record 2.
    owner.onStore = [&] { grid->DIREDICIONSALTAA(Symbol("NOMBRE"), true); };
    grid->KEYDOWN(13, false, false);
    surface.value = Value("7");
    grid->EDITORFINISHED(true, 3);
    EXPECT_EQ(grid->state().COLUMNAACTIVA, 1);
    EXPECT_EQ(current(), 2u);
}

TEST_F(Grid, UpdateRecKeepsTheRecordOnTheCurrentScreenRow) {
    open(100, 10);
    for (int i = 0; i < 4; ++i) grid->KEYDOWN(40, false, false);
    ASSERT_EQ(grid->state().NFILAACTIVA, 5);
    grid->UPDATEREC(60);
    // The record keeps row 5, so the page starts four records before it: 60 - 4 = 56.
    EXPECT_EQ(page().front(), 56u);
    EXPECT_EQ(grid->state().NFILAACTIVA, 5);
    grid->UPDATEREC(3);
    // Record 3 has only two records before it, so the page starts at 1 and the record moves up to
    // row 3.
    EXPECT_EQ(page().front(), 1u);
    EXPECT_EQ(current(), 3u);
    GridRect r;
    // Screen rows run from 1 to 10 here; 0 and 11 have no rectangle.
    EXPECT_FALSE(grid->GETROWRECT(0, r));
    EXPECT_FALSE(grid->GETROWRECT(11, r));
    ASSERT_TRUE(grid->GETROWRECT(2, r));
    EXPECT_EQ(r.top, grid->ALTURACAB() + grid->ALTURAREG());
}

// Near the end of the source the record stays on the current screen row
// and the rows below the last record stay empty; with fewer records before
// it than rows above, the page starts at the first record.
TEST_F(Grid, UpdateRecNearTheEndLeavesEmptyRowsBelow) {
    struct Case {
        std::uint32_t records;
        int row;  // the current row before
        std::uint32_t record;
        std::uint32_t first;
        int rows;  // rows holding a record
        int rowAfter;
    };
    // The first record is the record less the rows above it: 98 - 4 = 94, which leaves 94 to 100,
    // seven rows. In the last case 2 - 2 = 0 is before the first record, so the page starts at 1
    // and record 2 goes to row 2.
    const Case cases[] = {{4, 1, 3, 3, 2, 1},
                          {100, 1, 97, 97, 4, 1},
                          {100, 5, 98, 94, 7, 5},
                          {100, 1, 50, 50, 10, 1},
                          {4, 3, 2, 1, 4, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.records) + " " + std::to_string(c.record));
        open(c.records, 10);
        for (int i = 1; i < c.row; ++i) grid->KEYDOWN(40, false, false);
        ASSERT_EQ(grid->state().NFILAACTIVA, c.row);
        grid->UPDATEREC(c.record);
        EXPECT_EQ(page().front(), c.first);
        EXPECT_EQ(grid->state().NFILASPAGINA, c.rows);
        EXPECT_EQ(current(), c.record);
        EXPECT_EQ(grid->state().NFILAACTIVA, c.rowAfter);
        // Where the page is full this asks for row 11, past its end, and also expects empty text.
        EXPECT_EQ(grid->BUFFERVALOR(c.rows + 1, 2), Value(""));
    }
}

TEST_F(Grid, OwnerOperationsAndSearchesCompleteAtOnce) {
    // An owner that answers inside the call. As long as answer is nil the operation counts as
    // given up and nothing is stored.
    struct Operations : Owner {
        Value answer;
        int searches = 0;
        Value GRIDOPERACION(Symbol operation, Symbol, int key) override {
            calls.push_back(operation.name() + " " + std::to_string(key));
            return answer;
        }
        void GRIDBUSCAR(Symbol, std::uint32_t, Symbol) override { ++searches; }
    } ops;
    source = std::make_unique<CountingCursor>(5);
    grid = std::make_unique<GridCore>(ops);
    grid->setSurface(&surface);
    auto defs = GridDefinitions{definition("NOMBRE", 2, 10, vyr::ui::GridEdit::Owner),
                                definition("NUMERO", 3, 5, vyr::ui::GridEdit::Search)};
    defs[0].DLV_EDICION_VARIOS.operation = Symbol("ELIGECUENTA");
    definitions = std::make_shared<GridDefinitions>(defs);
    grid->SETUP(source.get(), definitions, {}, Symbol("G"));
    grid->SETUPSIZE(grid->ALTURACAB() + 5 * grid->ALTURAREG());
    grid->SIEDITABLE(true);

    grid->CHARACTER('7');  // no answer: nothing stored
    EXPECT_EQ(ops.calls, (std::vector<std::string>{"ELIGECUENTA 55"}));
    ops.answer = Value("4300001");
    // Enter starts the operation just as a typed character does. The answer is stored before
    // KEYDOWN returns, so no edit is left open.
    grid->KEYDOWN(13, false, false);
    EXPECT_EQ(ops.calls.back(), "store 1 NOMBRE 4300001");
    EXPECT_FALSE(grid->SIEDITANDO());

    grid->COLUMNAACTIVA(2);
    grid->KEYDOWN(13, false, false);
    // A search column also ends in a store; the log shows "?" because the value is neither text
    // nor a logical.
    EXPECT_EQ(ops.searches, 1);
    EXPECT_EQ(ops.calls.back(), "store 1 NUMERO ?");
}

TEST_F(Grid, UndeclaredOwnerHooksAreNotCalled) {
    open(5, 5);
    // The grid reports these keys as handled even though the owner is not told, while Ctrl+B is
    // handed back as not handled.
    for (int key : {27, 13, 46, 45}) EXPECT_TRUE(grid->KEYDOWN(key, false, false));
    EXPECT_FALSE(grid->KEYDOWN('B', true, false));
    grid->CHARACTER('a');
    grid->BUTTONDOWN(2, 5, grid->ALTURACAB() + 3);
    EXPECT_TRUE(owner.calls.empty());
}

TEST(GridLook, StartsFromTheDefaultListOptions) {
    // The options are global and an earlier test may have filled them, so they are cleared to show
    // that constructing a grid creates them.
    vyr::settings::DLVCONFDEFECTO.reset();
    Owner owner;
    GridCore grid(owner);
    ASSERT_TRUE(vyr::settings::DLVCONFDEFECTO.has_value());
    EXPECT_EQ(vyr::settings::DLVCONFDEFECTO->TIPOLETRA, "MS Sans Serif");
    EXPECT_EQ(grid.state().COLORFONDOCA, vyr::ui::gridRgb(0, 75, 150));
    EXPECT_EQ(grid.state().COLORLINEAS, vyr::ui::gridRgb(166, 166, 166));
    grid.COLORFONDO(vyr::ui::gridRgb(200, 100, 50));
    // Setting the background also derives the line colour, at 70 percent of each component: 200,
    // 100, 50 become 140, 70, 35.
    EXPECT_EQ(grid.state().COLORLINEAS, vyr::ui::gridRgb(140, 70, 35));
    EXPECT_EQ(grid.ALTURAREG(), 18);
}

TEST(GridLook, DefinitionsGainTheirMenuCaption) {
    Owner owner;
    GridCore grid(owner);
    auto defs = std::make_shared<GridDefinitions>(
        GridDefinitions{definition("CUENTA", 2, 5), definition("SALDO", 2, 5)});
    (*defs)[1].DLV_CABECERA.clear();
    // Definitions are completed even without a source. They are shared, not copied, so the test
    // sees the changes through its own pointer.
    grid.SETUP(nullptr, defs, {}, Symbol("G"));
    EXPECT_EQ((*defs)[0].DLV_ROTULO, "CUENTA");
    // Without a header the caption comes from the symbol, with only its first letter in upper
    // case.
    EXPECT_EQ((*defs)[1].DLV_ROTULO, "Saldo");
    EXPECT_EQ((*defs)[1].elements, 10);
    EXPECT_EQ(grid.state().ACOLUMNASGRID[0].width, grid.charactersToPixels(5));
    grid.SIEDITABLEAUTOMATICO();
    EXPECT_FALSE(grid.SIEDITABLE());
}

}  // namespace
