/*
 * Checks how saving a document moves the stock counters of its items, and how flagged document
 * lines write back to the item table. ALBACUMARTICULOS works out the change between old and new
 * lines, and ACTUALIZASTOCKALBARAN applies it by the document's kind and dates. While counters are
 * being moved a marker file, recstock.dat, stands in the company folder; if it is left behind, a
 * recount with RECALCULACOMPLETO is due. The tests check the counters, the marker and the warnings
 * together, since a refused save must leave the first two as they were.
 */
#include "commerce/document_stock.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "commerce/stock_counters.h"
#include "commerce_company.h"
#include "data/farticulos.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "settings/settings_globals.h"
#include "support/dbfread.h"
#include "ui/jtabla.h"

namespace vyr::commerce {
namespace {

using test::day;
using What = test::ScriptedUserInterface::What;

class DocumentStockTest : public ::testing::Test {
protected:
    // Both items start with a counted stock of 10 on 01/01/2025. The recount brings the counters
    // in line with these lines, so each test starts with no sales or purchases after the count.
    DocumentStockTest() {
        shop.addItem(7, "TORNILLO");
        shop.addItem(8, "TUERCA");
        shop.addLine("T", 1, day("01/01/2025"), 7, 10);
        shop.addLine("T", 1, day("01/01/2025"), 8, 10);
        shop.addInventory("T", 1, day("01/01/2025"));
        EXPECT_TRUE(RECALCULACOMPLETO());
    }
    std::filesystem::path marker() const { return shop.company.folder() / "recstock.dat"; }
    std::vector<std::string> warnings() const { return shop.company.ui.texts(What::Message); }
    // The counters of every item as another reader finds them.
    std::vector<std::string> storedCounters() {
        // Written out first, because the reader opens the file on its own and would miss changes
        // still held in memory.
        EXPECT_TRUE(shop.items().COMMIT());
        return test::dbfreadFields(shop.company.folder() / "F_art.dbf",
                                   "NUMERO,FINVENT,QINVENT,QCOMPRAS,QVENTAS");
    }

    test::CommerceCompany shop;
};

// A saved note: kind, old and new dates, old and new item lines.
struct Save {
    const char* name;
    std::string kind;
    // An empty `before` means a new note; the test then passes an empty date and tells
    // ALBACUMARTICULOS that there are no old lines.
    std::string before, after;
    std::vector<DocumentItemLine> oldLines, newLines;
    // The counters expected after the save. They start at zero, so an edit that takes quantity
    // back leaves a negative figure.
    double sales, purchases;
};

TEST_F(DocumentStockTest, EachSaveMovesItsItemsCountersByWhatChanged) {
    // Quantities of one item are added up: lines of 2 and 3 move 5. The edit goes from 5 to 4 and
    // so moves -1. Where the date crosses the count of 01/01/2025, just one side of the change
    // matters: going back to 31/12/2024 removes the old 5, and coming from there adds the new 5.
    // Issued notes move sales, received notes purchases.
    const std::vector<Save> cases = {
        {"a new issued note", "E", "", "15/03/2025", {}, {{7, 2}, {7, 3}}, 5, 0},
        {"a new received note", "R", "", "15/03/2025", {}, {{7, 2}, {7, 3}}, 0, 5},
        {"an edit from 3 to 2 on the same date",
         "E",
         "15/03/2025",
         "15/03/2025",
         {{7, 2}, {7, 3}},
         {{7, 2}, {7, 2}},
         -1,
         0},
        {"a date moved between two dates after the count",
         "E",
         "15/03/2025",
         "20/03/2025",
         {{7, 5}},
         {{7, 5}},
         0,
         0},
        {"a date moved before the count takes the old quantity back",
         "E",
         "15/03/2025",
         "31/12/2024",
         {{7, 5}},
         {{7, 5}},
         -5,
         0},
        {"a date moved after the count adds the whole quantity",
         "E",
         "31/12/2024",
         "15/03/2025",
         {{7, 5}},
         {{7, 5}},
         5,
         0},
        {"a quote moves nothing", "P", "", "15/03/2025", {}, {{7, 5}}, 0, 0},
        {"an order moves nothing", "C", "", "15/03/2025", {}, {{7, 5}}, 0, 0},
    };
    for (const Save& c : cases) {
        SCOPED_TRACE(c.name);
        // A company of its own for each case, so counters do not carry over from one case to the
        // next. The update takes no company argument and has to act on this one.
        test::CommerceCompany fresh;
        fresh.addItem(7, "TORNILLO");
        fresh.addLine("T", 1, day("01/01/2025"), 7, 10);
        fresh.addInventory("T", 1, day("01/01/2025"));
        EXPECT_TRUE(RECALCULACOMPLETO());
        EXPECT_TRUE(ACTUALIZASTOCKALBARAN(
            c.kind, c.before.empty() ? runtime::Date() : day(c.before), day(c.after),
            ALBACUMARTICULOS(!c.before.empty(), c.oldLines, c.newLines)));
        EXPECT_DOUBLE_EQ(fresh.counters(7).sales, c.sales);
        EXPECT_DOUBLE_EQ(fresh.counters(7).purchases, c.purchases);
        // A completed update removes its marker.
        EXPECT_FALSE(std::filesystem::exists(fresh.company.folder() / "recstock.dat"));
    }
}

TEST_F(DocumentStockTest, ItemsBelowTheirMinimumAreReportedInOneWarning) {
    shop.items().SETORDER(1);
    shop.items().SEEK(runtime::Value(8.0));
    // A negative minimum switches the warning off for the item. TUERCA goes to 10 - 30 = -20, far
    // below -1, and is still not reported, while TORNILLO at 10 - 12 = -2 is below its minimum of
    // 0.
    shop.items().MINIMO(-1);
    EXPECT_TRUE(ACTUALIZASTOCKALBARAN("E", {}, day("15/03/2025"),
                                      ALBACUMARTICULOS(false, {}, {{7, 12}, {8, 30}})));
    ASSERT_EQ(warnings().size(), 1u);
    EXPECT_NE(warnings()[0].find("El siguiente art"), std::string::npos);
    EXPECT_NE(warnings()[0].find("El stock actual -2,000 es menor que el"), std::string::npos);
    EXPECT_NE(warnings()[0].find(" 0,000 : TORNILLO"), std::string::npos);
    EXPECT_EQ(warnings()[0].find("TUERCA"), std::string::npos);

    // Sought again, as the update in between may have left the table on another item. With a
    // minimum of 0, TUERCA is reported too, and the message changes to its plural form.
    shop.items().SEEK(runtime::Value(8.0));
    shop.items().MINIMO(0);
    EXPECT_TRUE(ACTUALIZASTOCKALBARAN("E", {}, day("16/03/2025"),
                                      ALBACUMARTICULOS(false, {}, {{7, 1}, {8, 1}})));
    ASSERT_EQ(warnings().size(), 2u);
    EXPECT_NE(warnings()[1].find("Los siguientes art"), std::string::npos);
    EXPECT_NE(warnings()[1].find("TUERCA"), std::string::npos);

    // An edit that changes nothing says nothing.
    EXPECT_TRUE(ACTUALIZASTOCKALBARAN("E", day("16/03/2025"), day("16/03/2025"),
                                      ALBACUMARTICULOS(true, {{7, 1}}, {{7, 1}})));
    EXPECT_EQ(warnings().size(), 2u);
}

TEST_F(DocumentStockTest, AHeldItemOrAReadOnlyTableMovesNoCounterAndIsTold) {
    shop.items().UNLOCK();  // the records the fixture appended
    const std::vector<std::string> before = storedCounters();
    // A second table object on the same file plays the other user. Its lock on item 8 is what the
    // save runs into.
    data::FARTICULOS other;
    other.SETORDER(1);
    ASSERT_TRUE(other.SEEK(runtime::Value(8.0)));
    ASSERT_TRUE(other.RLOCK());
    // Item 7 is free, item 8 held: neither moves.
    EXPECT_FALSE(ACTUALIZASTOCKALBARAN("E", {}, day("15/03/2025"),
                                       ALBACUMARTICULOS(false, {}, {{7, 2}, {8, 3}})));
    ASSERT_EQ(warnings().size(), 1u);
    EXPECT_NE(warnings()[0].find(runtime::w1252("El registro 2 del fichero F_ART está en uso por "
                                                "otro usuario.")),
              std::string::npos)
        << warnings()[0];
    EXPECT_EQ(storedCounters(), before);
    // Nothing was moved, so no marker may stay behind and ask for a recount.
    EXPECT_FALSE(std::filesystem::exists(marker()));
    other.UNLOCK();

    shop.items().SOLOLECTURA(true);
    EXPECT_FALSE(
        ACTUALIZASTOCKALBARAN("E", {}, day("15/03/2025"), ALBACUMARTICULOS(false, {}, {{7, 2}})));
    shop.items().SOLOLECTURA(false);
    ASSERT_EQ(warnings().size(), 2u);
    EXPECT_NE(warnings()[1].find("F_art"), std::string::npos) << warnings()[1];
    EXPECT_NE(warnings()[1].find(runtime::w1252("sólo lectura")), std::string::npos);
    EXPECT_EQ(storedCounters(), before);

    // Once free, the counter is read under the lock: what the other user
    // wrote counts.
    ASSERT_TRUE(other.SEEK(runtime::Value(7.0)));
    ASSERT_TRUE(other.RLOCK());
    // The other user leaves the sales at 4; the save adds 2 to that and gets 6. Adding to a value
    // read before the lock would give 2 and lose the other user's change.
    other.QVENTAS(4);
    other.UNLOCK();
    EXPECT_TRUE(
        ACTUALIZASTOCKALBARAN("E", {}, day("15/03/2025"), ALBACUMARTICULOS(false, {}, {{7, 2}})));
    EXPECT_DOUBLE_EQ(shop.counters(7).sales, 6);
}

TEST_F(DocumentStockTest, ASaveKilledWhileWaitingForAnItemLeavesTheRecountAndNoCounterMoved) {
    shop.items().UNLOCK();
    data::FARTICULOS other;
    other.SETORDER(1);
    ASSERT_TRUE(other.SEEK(runtime::Value(8.0)));
    ASSERT_TRUE(other.RLOCK());
    // The save runs in a child process, so that it can be killed midway while the test goes on.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Item 7 is locked, then the save waits for item 8 and is killed there.
        const bool moved = ACTUALIZASTOCKALBARAN("E", {}, day("15/03/2025"),
                                                 ALBACUMARTICULOS(false, {}, {{7, 2}, {8, 3}}));
        // _exit ends the child without running destructors or exit handlers, which would otherwise
        // act on the company folder the parent is still using.
        _exit(moved ? 0 : 1);
    }
    // Waits up to 2 seconds (200 times 10 ms) for the marker, which shows that the save has begun.
    // The half second after it gives the child time to reach the lock on item 8.
    for (int i = 0; i < 200 && !std::filesystem::exists(marker()); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // SIGKILL cannot be caught, so the child gets no chance to tidy up, much as in a crash.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Makes sure the child was still waiting when it was killed; had it finished by itself, the
    // checks below would prove nothing.
    EXPECT_TRUE(WIFSIGNALED(status));
    other.UNLOCK();
    EXPECT_TRUE(std::filesystem::exists(marker()));
    // Item 7 was free, yet its counter has not moved either: the child was still collecting locks.
    EXPECT_DOUBLE_EQ(shop.counters(7).sales, 0);
    EXPECT_DOUBLE_EQ(shop.counters(8).sales, 0);
    // The lines that were written are what the recount at the next opening
    // counts.
    shop.addLine("E", 1, day("15/03/2025"), 7, 2);
    shop.addLine("E", 1, day("15/03/2025"), 8, 3);
    EXPECT_TRUE(RECALCULACOMPLETO());
    EXPECT_DOUBLE_EQ(shop.counters(7).sales, 2);
    EXPECT_DOUBLE_EQ(shop.counters(8).sales, 3);
}

TEST_F(DocumentStockTest, AMarkerAlreadyThereIsLeftForTheRecount) {
    std::filesystem::create_directories(marker().parent_path());
    { std::ofstream(marker()).put('x'); }
    // The update itself succeeds, but the marker was there before it started and belongs to an
    // earlier save. Removing it would cancel a recount that is still due.
    EXPECT_TRUE(
        ACTUALIZASTOCKALBARAN("E", {}, day("15/03/2025"), ALBACUMARTICULOS(false, {}, {{7, 2}})));
    EXPECT_TRUE(std::filesystem::exists(marker()));
}

// A document line table as the editors keep it.
ui::JTABLA documentLines() {
    auto structure = std::make_shared<runtime::Array>();
    for (const auto& [name, type, length, decimals] :
         std::vector<std::tuple<const char*, const char*, int, int>>{{"TIPO", "C", 1, 0},
                                                                     {"ARTICULO", "N", 8, 0},
                                                                     {"TEXTO", "C", 128, 0},
                                                                     {"CANTIDAD", "N", 17, 5},
                                                                     {"PRECIO", "N", 17, 5},
                                                                     {"PVENTAIVA", "N", 14, 2},
                                                                     {"TIVA", "N", 3, 0},
                                                                     {"TIPOOP", "N", 3, 0},
                                                                     {"DCTO1", "N", 5, 2},
                                                                     {"CODIGO", "C", 20, 0},
                                                                     {"EAN13", "C", 13, 0},
                                                                     {"ACTUALIZAR", "L", 1, 0},
                                                                     {"FAMILIA", "N", 3, 0},
                                                                     {kVatChosen, "L", 1, 0},
                                                                     {kOperationChosen, "L", 1, 0}})
        structure->push_back(ui::JTABLACAMPO(name, type, length, decimals));
    return ui::JTABLA(structure, nullptr);
}

// A line of VAT type 2 and operation 1, chosen on it when `typesChosen`.
void addRow(ui::JTABLA& t, const std::string& type, double item, const std::string& text,
            const std::string& code, double price, bool update = true, bool typesChosen = false) {
    // A failed assertion returns from this helper alone; the calling test goes on.
    ASSERT_TRUE(t.APPEND());
    t.FIELDPUT(runtime::Value("TIPO"), runtime::Value(type));
    t.FIELDPUT(runtime::Value("ARTICULO"), runtime::Value(item));
    t.FIELDPUT(runtime::Value("TEXTO"), runtime::Value(text));
    t.FIELDPUT(runtime::Value("CODIGO"), runtime::Value(code));
    t.FIELDPUT(runtime::Value("PRECIO"), runtime::Value(price));
    t.FIELDPUT(runtime::Value("TIVA"), runtime::Value(2.0));
    t.FIELDPUT(runtime::Value("TIPOOP"), runtime::Value(1.0));
    // ACTUALIZAR decides whether the line writes to its item; the two flags after it decide
    // whether its VAT and operation types go along.
    t.FIELDPUT(runtime::Value("ACTUALIZAR"), runtime::Value(update));
    t.FIELDPUT(runtime::Value(kVatChosen), runtime::Value(typesChosen));
    t.FIELDPUT(runtime::Value(kOperationChosen), runtime::Value(typesChosen));
}

TEST_F(DocumentStockTest, FlaggedItemLinesWriteTheirItems) {
    ui::JTABLA lines = documentLines();
    // Rows 1 and 4 have no item number but share the code AR-1, so the first creates the item and
    // the second finds it. Row 5 updates item 7, and row 6 is not flagged.
    addRow(lines, "0", 0, "ARANDELA", "AR-1", 0.5);
    addRow(lines, "B", 0, "  DE ACERO ", "", 0);
    addRow(lines, "B", 0, "INOXIDABLE", "", 0);
    addRow(lines, "0", 0, "ARANDELA BIS", "AR-1", 0.6, true, true);
    addRow(lines, "0", 7, "TORNILLO LARGO", "T-7", 0);
    addRow(lines, "0", 8, "TUERCA NUEVA", "T-8", 2, false);
    int discountsWritten = 0;
    EXPECT_TRUE(ACTUALIZAARTICULOS(lines, true, 0,
                                   [&](data::FARTICULOS&, ui::JTABLA&) { ++discountsWritten; }));
    // Three item lines are flagged, yet the callback runs twice.
    EXPECT_EQ(discountsWritten, 2);

    lines.GOTO(1);
    const double created = lines.FIELDGET(runtime::Value("ARTICULO")).asNumber();
    lines.GOTO(4);
    // The new number is written back to both lines with that code. It is above 8 because items 7
    // and 8 already exist.
    EXPECT_EQ(lines.FIELDGET(runtime::Value("ARTICULO")).asNumber(), created);
    EXPECT_GT(created, 8);
    data::FARTICULOS& items = shop.items();
    items.SETORDER(1);
    ASSERT_TRUE(items.SEEK(runtime::Value(created)));
    // The later line with the same code wins: its name and its price of 0.6 replace what row 1
    // wrote. Its types were marked as chosen, so VAT type 2 is stored as well.
    EXPECT_EQ(std::string(runtime::rtrim(items.NOMBRE())), "ARANDELA BIS");
    EXPECT_DOUBLE_EQ(items.PVENTA(), 0.6);
    EXPECT_DOUBLE_EQ(items.TIPOIVAV(), 2);
    ASSERT_TRUE(items.SEEK(runtime::Value(7.0)));
    EXPECT_EQ(std::string(runtime::rtrim(items.NOMBRE())), "TORNILLO LARGO");
    EXPECT_EQ(std::string(runtime::rtrim(items.CODIGO())), "T-7");
    // Row 5 carries VAT type 2 too, but not as chosen, so the item keeps 0.
    EXPECT_DOUBLE_EQ(items.TIPOIVAV(), 0);
    ASSERT_TRUE(items.SEEK(runtime::Value(8.0)));
    EXPECT_EQ(std::string(runtime::rtrim(items.NOMBRE())), "TUERCA");

    // The text lines are joined to the name when they are flagged.
    ui::JTABLA single = documentLines();
    addRow(single, "0", 7, "TORNILLO", "T-7", 1);
    addRow(single, "B", 0, "  DE ACERO ", "", 0);
    addRow(single, "B", 0, "INOXIDABLE", "", 0);
    EXPECT_TRUE(ACTUALIZAARTICULOS(single, false, 3, {}));
    ASSERT_TRUE(items.SEEK(runtime::Value(7.0)));
    // Each text line is trimmed and joined with a single space, so the blanks around "DE ACERO"
    // disappear.
    EXPECT_EQ(std::string(runtime::rtrim(items.NOMBRE())), "TORNILLO DE ACERO INOXIDABLE");
    // With false as second argument the lines count as purchases: the party number 3 becomes the
    // supplier, and the price goes to PCOMPRA where the first call wrote PVENTA.
    EXPECT_DOUBLE_EQ(items.PROVEEDOR(), 3);
    EXPECT_DOUBLE_EQ(items.PCOMPRA(), 1);

    // Clears the flag on item lines; the text line on row 2 keeps its own.
    PONACTUALIZARARTICULOS(single, false);
    single.GOTO(1);
    EXPECT_FALSE(single.FIELDGET(runtime::Value("ACTUALIZAR")).asLogical());
    single.GOTO(2);
    EXPECT_TRUE(single.FIELDGET(runtime::Value("ACTUALIZAR")).asLogical());
}

}  // namespace
}  // namespace vyr::commerce
