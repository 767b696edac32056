/*
 * Checks the store of window layouts in memory, on disk and on live windows. Codes pushed and
 * popped build a path; a layout is kept under that path or under a key given by hand, GRABAR
 * writes the entries out, and a new store on the same base reads them back. The LayoutStore tests
 * work in a temporary folder and read the table with Python's dbfread as an independent check. The
 * Placement tests fix the work area and, for shown windows, wait until the window system has
 * supplied the frame.
 */
#include "ui/windows/datosvideo.h"

#include <gtest/gtest.h>
#include <QCursor>
#include <QDialog>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "dbf/dbserver.h"
#include "support/dbfread.h"
#include "support/files.h"
#include "support/run_program.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"
#include "support/windows/qt_application.h"

namespace ui = vyr::ui;
namespace fs = std::filesystem;
using vyr::dbf::DBSERVER;

namespace {

// The middle dot as the single byte it has in code page 1252. It parts a column's name from its
// value in the CAMPOS text.
const std::string kDot = "\xB7";

// The layout table as Python's dbfread reads it: the fields, then one line
// per record with its values.
const char* kDump = R"(
print(';'.join('%s %s %d %d' % (f.name, f.type, f.length, f.decimal_count) for f in table.fields))
for r in table:
    print(repr(r['SECUENCIA']), r['X'], r['Y'], r['NUMREGS'], repr(r['CAMPOS']))
)";

std::string dump(const fs::path& table) { return vyr::test::readWithDbfread(table, kDump); }

// A layout table made by another program (Python's dbf), with the rows given.
void makeTable(const fs::path& table, const std::string& fields, const std::string& rows) {
    // Both texts are pasted into the script as they are: fields goes inside single quotes and so
    // cannot contain one, and rows must be whole Python lines, each ending in a newline.
    const std::string script = "import sys, dbf\nt = dbf.Table(sys.argv[1], '" + fields +
                               "', dbf_type='fp', codepage='cp1252')\nt.open(dbf.READ_WRITE)\n" +
                               rows + "t.close()\n";
    std::string out;
    // A failure here leaves only this helper and the calling test goes on; the script's output is
    // added to the report.
    ASSERT_EQ(vyr::test::runPython(script, {table.string()}, out), 0) << out;
}

const char* kFields = "SECUENCIA C(60); X N(5,0); Y N(5,0); NUMREGS N(4,0); CAMPOS M";

// Gives each test an empty folder of its own and scripted answers to questions. table() and base()
// name the same table with and without its extension, because the store is given the base and adds
// .dbf itself.
class LayoutStore : public ::testing::Test {
protected:
    void SetUp() override { vyr::test::ensureQtApplication(); }
    fs::path table() const { return dir / "Video.dbf"; }
    std::string base() const { return (dir / "Video").string(); }

    vyr::test::TempDir dir;
    vyr::test::ScriptedUserInterface scripted;
};

TEST_F(LayoutStore, AFreshFolderGetsAnEmptyTableOfTheFiveFields) {
    // Building the store is enough to create the table; no save is needed.
    ui::DATOSVIDEO store(base());
    EXPECT_TRUE(store.ENTRADAS().empty());
    EXPECT_FALSE(store.MODIFICADO());
    EXPECT_EQ(store.FICHEROVIDEO(), base() + ".dbf");
    EXPECT_EQ(store.FICHEROROTULOS(), (dir.path() / "VideoTrad.dbf").string());
    EXPECT_EQ(dump(table()), "SECUENCIA C 60 0;X N 5 0;Y N 5 0;NUMREGS N 4 0;CAMPOS M 10 0\n");
}

TEST_F(LayoutStore, SequencePushPopAndLookup) {
    ui::DATOSVIDEO store(base());
    store.PUSHSECUENCIA("000");
    store.PUSHSECUENCIA("7");
    // A code takes three places in the path, so 7 is filled up to 007. CODIGOACTUAL still gives
    // the code as it was pushed, and only after a later pop is it taken from the path, as 007.
    EXPECT_EQ(store.MX(), "000007");
    EXPECT_EQ(store.CODIGOACTUAL(), "7");
    store.PUSHSECUENCIA("E05");
    store.POPSECUENCIA("E05");
    EXPECT_EQ(store.MX(), "000007");
    EXPECT_EQ(store.CODIGOACTUAL(), "007");
    store.POPSECUENCIA("XYZ");  // not there: unchanged
    EXPECT_EQ(store.MX(), "000007");

    ui::DATOSVIDEO twice(base());
    for (const char* code : {"000", "CLI", "E05", "CLI"}) twice.PUSHSECUENCIA(code);
    // The path is 000CLIE05CLI. The last CLI is the one found, at place 10 counting from 1, so a
    // pop removes the inner window and not the CLI at place 4.
    EXPECT_EQ(twice.BUSCAPOSCLAVE("CLI"), 10);
    twice.POPSECUENCIA("CLI");
    EXPECT_EQ(twice.MX(), "000CLIE05");
    // A window closing after windows it opened takes them with it.
    twice.POPSECUENCIA("CLI");
    EXPECT_EQ(twice.MX(), "000");
    twice.POPSECUENCIA("000");
    EXPECT_EQ(twice.MX(), "");
    EXPECT_EQ(twice.CODIGOACTUAL(), "");
}

TEST_F(LayoutStore, ColumnsTextAndItsReading) {
    // These are not decimal widths: the whole part counts characters and the part after the point
    // holds the pixels left over. With 70, which stands for 7 pixels a character, 100 = 14 x 7 + 2
    // gives 14.20 and 250 = 35 x 7 + 5 gives 35.50.
    EXPECT_EQ(ui::columnsText({{"FECHA", 100}, {"NOMBRE", 250}}, 70),
              "FECHA" + kDot + "14.20\r\nNOMBRE" + kDot + "35.50\r\n");
    // The same pixels back with the same font; scaled with a wider one.
    EXPECT_EQ(ui::columnPixels("14.20", 70), 100);
    EXPECT_EQ(ui::columnPixels("35.50", 70), 250);
    // Only the characters scale with the font: 14 x 14 + 2 = 198, the two spare pixels staying as
    // they were.
    EXPECT_EQ(ui::columnPixels("14.20", 140), 198);

    ui::DATOSVIDEO store(base());
    QWidget w;
    store.PUSHSECUENCIA("CLI");
    // Of these lines only FECHA and IMPORTE survive the reading. A zero width, an empty line, a
    // line without a dot, one with two dots and a blank name are all dropped, and the spaces after
    // IMPORTE are trimmed.
    store.AGREGA(&w, 12,
                 "FECHA" + kDot + "14.20\r\nNOMBRE" + kDot + "0\r\n\r\nSINPUNTO\r\nA" + kDot + "1" +
                     kDot + "2\r\n   " + kDot + "3.0\r\nIMPORTE  " + kDot + "9.5\r\n",
                 "");
    const auto columns = store.LISTACAMPOS("");
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[0], (std::pair<std::string, std::string>{"FECHA", "14.20"}));
    EXPECT_EQ(columns[1], (std::pair<std::string, std::string>{"IMPORTE", "9.5"}));
    // The argument is the number to use when there is no entry; here the saved 12 wins over it.
    EXPECT_EQ(store.NUMREGS(20), 12);
    // Passing a code also pushes it, so the path is now CLIOTR, for which nothing was saved.
    EXPECT_TRUE(store.LISTACAMPOS("OTR").empty());
    EXPECT_EQ(store.CODIGOACTUAL(), "OTR");
    // This takes OTR away along with CLI and leaves an empty path without an entry, so the next
    // call falls back to its argument, 20.
    store.POPSECUENCIA("CLI");
    EXPECT_EQ(store.NUMREGS(20), 20);
}

TEST_F(LayoutStore, SavesWholeTableReadByDbfreadWithClampedNumbers) {
    {
        ui::DATOSVIDEO store(base());
        QWidget w;
        // An x of -5000 and the 12000 rows below lie outside what is stored: they are held at -999
        // and at 9999, the most that the four places of NUMREGS can show.
        w.setGeometry(-5000, 300, 200, 100);
        store.PUSHSECUENCIA("000");
        // An empty last argument files the layout under the current path, here 000, while G01
        // below is a key given outright.
        store.AGREGAGRID(&w, {{"FECHA", 100}, {"NOMBRE", 250}}, 12000, 70, "");
        w.move(40, 50);
        store.AGREGA(&w, 0, "", "G01");
        store.AGREGA(&w, 3, "", "G01");  // the same key is replaced, not added
        EXPECT_TRUE(store.MODIFICADO());
        store.GRABAR();
        EXPECT_FALSE(store.MODIFICADO());
    }
    const std::string out = dump(table());
    // The output of dbfread is UTF-8, so the dot is written here as a character and not with kDot,
    // the single byte kept in the table.
    EXPECT_NE(out.find("'000' -999 300 9999 'FECHA·14.20\\r\\nNOMBRE·35.50\\r\\n'"),
              std::string::npos)
        << out;
    // An empty memo comes back from dbfread as None. The 3 is from the second call with this key.
    EXPECT_NE(out.find("'G01' 40 50 3 None"), std::string::npos) << out;
    // One line for the fields and one for each record, so three means two records. The line breaks
    // inside CAMPOS are escaped by repr and do not count.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 3) << out;

    // Read back: the layouts come back in table order.
    ui::DATOSVIDEO again(base());
    ASSERT_EQ(again.ENTRADAS().size(), 2u);
    EXPECT_EQ(again.ENTRADAS()[0].key, "000");
    EXPECT_EQ(again.ENTRADAS()[0].x, -999);
    EXPECT_EQ(again.ENTRADAS()[0].rows, 9999);
    EXPECT_EQ(again.ENTRADAS()[0].columns, "FECHA" + kDot + "14.20\r\nNOMBRE" + kDot + "35.50\r\n");
    EXPECT_EQ(again.ENTRADAS()[1].key, "G01");
}

TEST_F(LayoutStore, AKeyLongerThanTheFieldDoesNotCostTheOtherLayouts) {
    std::string deep;
    {
        ui::DATOSVIDEO store(base());
        QWidget w;
        store.AGREGA(&w, 0, "", "000");
        // 22 codes of three characters make a path of 66, six more than SECUENCIA holds.
        for (int i = 0; i < 22; ++i) store.PUSHSECUENCIA("E" + std::to_string(10 + i));
        deep = store.MX();
        ASSERT_EQ(deep.size(), 66u);
        store.AGREGAVENTANA(&w);
        store.GRABAR();
        EXPECT_FALSE(store.MODIFICADO());
    }
    ui::DATOSVIDEO again(base());
    ASSERT_EQ(again.ENTRADAS().size(), 2u);
    EXPECT_EQ(again.ENTRADAS()[0].key, "000");
    // The key is cut to its first 60 characters, which are twenty whole codes, so loading still
    // accepts it.
    EXPECT_EQ(again.ENTRADAS()[1].key, deep.substr(0, 60));
}

TEST_F(LayoutStore, SavingWithoutChangesLeavesTheFileAlone) {
    makeTable(table(), kFields, "t.append(('000E05', 10, 20, 0, ''))\n");
    const std::string before = vyr::test::readFile(table());
    // The write time is compared as well, since rewriting the same bytes would pass a check on the
    // content alone.
    const auto when = fs::last_write_time(table());
    ui::DATOSVIDEO store(base());
    ASSERT_EQ(store.ENTRADAS().size(), 1u);
    store.GRABAR();
    EXPECT_EQ(vyr::test::readFile(table()), before);
    EXPECT_EQ(fs::last_write_time(table()), when);
}

TEST_F(LayoutStore, LoadingSkipsBadKeysAndTheLaterOfTwoWins) {
    makeTable(table(), kFields,
              "t.append(('000E05', 10, 20, 0, ''))\n"
              "t.append(('ABCD', 1, 1, 0, ''))\n"
              "t.append(('', 5, 6, 7, ''))\n"
              "t.append(('000E05', 30, 40, 0, 'x'))\n");
    // ABCD is skipped because four characters do not make whole three-character codes, while the
    // empty key is accepted. The second 000E05 puts its values into the first one's place, so the
    // order stays that of first appearance.
    ui::DATOSVIDEO store(base());
    ASSERT_EQ(store.ENTRADAS().size(), 2u);
    EXPECT_EQ(store.ENTRADAS()[0].key, "000E05");
    EXPECT_EQ(store.ENTRADAS()[0].x, 30);
    EXPECT_EQ(store.ENTRADAS()[0].columns, "x");
    EXPECT_EQ(store.ENTRADAS()[1].key, "");
    EXPECT_EQ(store.ENTRADAS()[1].rows, 7);
}

TEST_F(LayoutStore, AnOlderTableWithoutXIsReplacedByAnEmptyOne) {
    makeTable(table(), "SECUENCIA C(60); CAMPOS M", "t.append(('000', 'old'))\n");
    // The constructor itself swaps the table for a new one; the old record is gone without any
    // save.
    ui::DATOSVIDEO store(base());
    EXPECT_TRUE(store.ENTRADAS().empty());
    EXPECT_EQ(dump(table()), "SECUENCIA C 60 0;X N 5 0;Y N 5 0;NUMREGS N 4 0;CAMPOS M 10 0\n");
}

TEST_F(LayoutStore, ATableHeldElsewhereIsNeitherReadNorOverwritten) {
    makeTable(table(), kFields, "t.append(('000', 10, 20, 0, ''))\n");
    const std::string before = vyr::test::readFile(table());
    DBSERVER holder(table(), false);  // exclusive elsewhere
    // One refusal answers the question asked on loading and the other the one asked on saving; the
    // last check counts both.
    scripted.answerNo().answerNo();
    ui::DATOSVIDEO store(base());
    EXPECT_TRUE(store.ENTRADAS().empty());
    QWidget w;
    store.AGREGA(&w, 0, "", "000");
    store.GRABAR();
    EXPECT_TRUE(store.MODIFICADO());  // a later save tries again
    holder.CLOSE();
    EXPECT_EQ(vyr::test::readFile(table()), before);
    EXPECT_EQ(scripted.texts(vyr::test::ScriptedUserInterface::What::Ask).size(), 2u);
}

TEST_F(LayoutStore, ZapForgetsEverythingAtOnce) {
    makeTable(table(), kFields, "t.append(('000', 10, 20, 0, ''))\n");
    ui::DATOSVIDEO store(base());
    ASSERT_EQ(store.ENTRADAS().size(), 1u);
    // The table on disk is emptied by this call itself, with no GRABAR after it.
    store.ZAP();
    EXPECT_TRUE(store.ENTRADAS().empty());
    EXPECT_FALSE(store.MODIFICADO());
    EXPECT_EQ(dump(table()), "SECUENCIA C 60 0;X N 5 0;Y N 5 0;NUMREGS N 4 0;CAMPOS M 10 0\n");
}

// Fixes the work area at 1024 by 738 whatever the screen, so that the expected places can be
// worked out by hand. The store belongs to this derived fixture and is therefore destroyed before
// the temporary folder.
class Placement : public LayoutStore {
protected:
    void SetUp() override {
        LayoutStore::SetUp();
        store = std::make_unique<ui::DATOSVIDEO>(base());
        store->MAXCLX = 1024;
        store->MAXCLY = 738;
    }
    std::unique_ptr<ui::DATOSVIDEO> store;
};

TEST_F(Placement, SavedRectanglesArePulledBackOnScreen) {
    struct Case {
        ui::PlaceRect in, out;
    };
    // The limits lie 80 short of the work area: x may be up to 944 and y up to 658, and anything
    // beyond goes to 0, not to the limit. A width or height below 30 is raised to 30, as with 10
    // and 29.
    const Case cases[] = {
        {{950, 10, 100, 100}, {0, 10, 100, 100}},  // x above 1024 - 80
        {{944, 10, 100, 100}, {944, 10, 100, 100}},
        {{10, 659, 100, 100}, {10, 0, 100, 100}},
        {{10, 658, 10, 29}, {10, 658, 30, 30}},
        {{-20, -30, 100, 100}, {-20, -30, 100, 100}},  // negatives are PONPOSWINDOW's
    };
    for (const Case& c : cases) {
        ui::PlaceRect r = c.in;
        store->FUERALIMITES(r);
        EXPECT_EQ(r, c.out);
    }
}

TEST_F(Placement, WindowsGoToTheirSavedPlaceOrTheCentre) {
    QWidget w;
    store->PUSHSECUENCIA("CLI");
    store->COLOCAWINDOW(&w, 500, 301);
    // Without an entry the window is centred: (1024 - 500) / 2 = 262, and (738 - 301) / 2 = 218
    // with the half dropped.
    EXPECT_EQ(ui::MIRAPOSWINDOW(&w), (ui::PlaceRect{262, 218, 500, 301}));

    w.move(100, -20);
    store->AGREGAVENTANA(&w);
    QWidget other;
    other.resize(300, 200);
    store->SITUAORIGEN(&other);  // saved y of -20 becomes 0; the size stays
    EXPECT_EQ(ui::MIRAPOSWINDOW(&other), (ui::PlaceRect{100, 0, 300, 200}));
    // The corner comes from the entry and the size from the call.
    store->COLOCAWINDOW(&other, 400, 250);
    EXPECT_EQ(ui::MIRAPOSWINDOW(&other), (ui::PlaceRect{100, 0, 400, 250}));

    // A window without an entry keeps its place.
    store->POPSECUENCIA("CLI");
    other.move(7, 8);
    store->SITUAORIGEN(&other);
    EXPECT_EQ(other.frameGeometry().topLeft(), QPoint(7, 8));
}

TEST_F(Placement, CentringOverTheOwner) {
    struct Case {
        QRect owner;
        int width, height;
        QPoint expected;
    };
    // The child is centred on its owner, then pulled back from the far edge, and a negative place
    // ends as 0. In the third case x is 900 - 50 = 850, but 850 + 300 passes 1024, so it becomes
    // 724; y goes from 550 to 738 - 300 = 438. In the fourth, half of 201 is cut to 100, giving x
    // 200.
    const Case cases[] = {
        {{10, 100, 400, 300}, 600, 200, {0, 150}},  // x -90 becomes 0
        {{0, 0, 1024, 738}, 1100, 100, {0, 319}},   // -38 -> 0 -> -76 -> 0
        {{900, 600, 200, 200}, 300, 300, {724, 438}},
        {{100, 100, 301, 101}, 100, 100, {200, 100}},
    };
    for (const Case& c : cases) {
        QWidget owner;
        owner.setGeometry(c.owner);
        // The owner deletes this child when the pass ends. Qt::Window keeps it a top-level window
        // despite its parent, so its position is in screen coordinates.
        auto* child = new QWidget(&owner, Qt::Window);
        store->CENTRAWINDOW(child, c.width, c.height);
        EXPECT_EQ(child->frameGeometry().topLeft(), c.expected) << c.owner.x();
        EXPECT_EQ(child->frameGeometry().size(), QSize(c.width, c.height));
    }
}

TEST_F(Placement, MainWindowTakesItsSavedSizeWithMinimums) {
    QWidget main;
    main.setGeometry(0, 0, 1000, 700);
    store->PUSHSECUENCIA("000");
    store->COLOCASHELL(&main);  // no entry: nothing
    EXPECT_EQ(main.size(), QSize(1000, 700));

    main.move(20, 30);
    main.resize(640, 100);
    store->AGREGASHELL(&main);
    // The table has no fields for a size, so the main window's width and height go into the
    // columns text, parted by the dot.
    EXPECT_EQ(store->ENTRADAS()[0].columns, "640" + kDot + "100");
    main.setGeometry(0, 0, 900, 600);
    store->COLOCASHELL(&main);
    // The saved corner is used as it is, but 640 by 100 is raised to the least size, 794 by 126.
    EXPECT_EQ(main.geometry(), QRect(20, 30, 794, 126));

    // Too far right and down: pulled back inside the work area.
    main.move(200, 30);
    store->AGREGA(&main, 0, "900" + kDot + "720", "000");
    QWidget moved;
    store->COLOCASHELL(&moved);
    // 200 + 900 passes 1024 by 76, so x drops to 124; 30 + 720 passes 738 by 12, so y drops to 18.
    // The size is kept.
    EXPECT_EQ(moved.geometry(), QRect(124, 18, 900, 720));
}

// Shown and framed by the window system: the frame is known.
bool framed(const QWidget& w) {
    // While frame and inner geometry are equal, the frame has not come yet. Gives false if it is
    // still missing after three seconds.
    return QTest::qWaitFor([&w] { return w.isVisible() && w.frameGeometry() != w.geometry(); },
                           3000);
}

// A rectangle given before the window is shown is its outer one, frame and
// caption included, whenever the frame comes.
TEST_F(Placement, AWindowPlacedBeforeItIsShownHasTheRectangleFrameIncluded) {
    struct Case {
        bool created;
        ui::PlaceRect rect;
    };
    for (const Case& c : {Case{false, {100, 80, 322, 100}}, Case{true, {40, 0, 500, 738}}}) {
        QDialog w;
        // Asking for the id makes the native window at once, so the second case places a window
        // that exists but has not been shown.
        if (c.created) w.winId();
        ui::PONPOSWINDOW(&w, c.rect);
        w.show();
        ASSERT_TRUE(framed(w));
        const QRect want(c.rect[0], c.rect[1], c.rect[2], c.rect[3]);
        EXPECT_TRUE(QTest::qWaitFor([&] { return w.frameGeometry() == want; }, 3000))
            << c.created << " " << w.frameGeometry().x() << "," << w.frameGeometry().y() << " "
            << w.frameGeometry().width() << "x" << w.frameGeometry().height();
        EXPECT_EQ(ui::MIRAPOSWINDOW(&w), c.rect);
    }
}

// A dialog placed at its saved corner on its first show, as the dialogs do,
// opens where it was closed, time after time.
TEST_F(Placement, ADialogReopensWhereItWasClosed) {
    class Dialog : public QDialog {
    public:
        explicit Dialog(ui::DATOSVIDEO& store) : store_(store) { resize(300, 150); }

    protected:
        void showEvent(QShowEvent* e) override {
            QDialog::showEvent(e);
            store_.SITUAORIGEN(this);
        }

    private:
        ui::DATOSVIDEO& store_;
    };
    store->PUSHSECUENCIA("E05");
    {
        QDialog first;
        first.resize(300, 150);
        first.show();
        ASSERT_TRUE(framed(first));
        first.move(200, 160);
        // The window system may carry out the move later, and saving before then would record the
        // old corner.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return first.frameGeometry().topLeft() == QPoint(200, 160); }, 3000));
        store->AGREGAVENTANA(&first);
    }
    // Each opening saves its place again, so an error of one frame's width would add up and show
    // by the third.
    for (int opening = 1; opening <= 3; ++opening) {
        Dialog again(*store);
        again.show();
        ASSERT_TRUE(framed(again));
        // Leaves time for a late move, so that the check does not pass on a place about to change.
        QTest::qWait(50);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return again.frameGeometry().topLeft() == QPoint(200, 160); }, 3000))
            << opening << ": " << again.frameGeometry().x() << "," << again.frameGeometry().y();
        EXPECT_EQ(again.size(), QSize(300, 150));
        store->AGREGAVENTANA(&again);
    }
}

TEST_F(Placement, CursorGoesToTheMiddleOfTheWorkArea) {
    // CENTRACURSOR is given no store and works with the one set here. The previous one is put back
    // because this store ends with the fixture.
    ui::DATOSVIDEO* previous = ui::setDatosVideo(store.get());
    ui::CENTRACURSOR(-60, 0);
    ui::setDatosVideo(previous);
    // The arguments shift the cursor from the middle: 512 - 60 = 452 across and 738 / 2 = 369
    // down.
    EXPECT_EQ(QCursor::pos(), QPoint(452, 369));
}

}  // namespace
