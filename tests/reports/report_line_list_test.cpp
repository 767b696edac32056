/*
 * Checks how the lines of a report are loaded, renumbered, saved, checked for keys, changed in
 * bulk, searched and written out as pages. The saving tests follow one route: loadLineList gives
 * the lines and their record numbers, the list is edited, renumberedList orders it by a tree, and
 * saveLineList writes it over the records first loaded. They store real records and read them
 * back, while the other tests build their lists in memory. A tree names lines by their position in
 * the list, counted from one, so an added line must be in the list before the tree can name it.
 */
#include "reports/report_line_list.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include "common/dochtm.h"
#include "report_line_fixture.h"
#include "reports/report_line_changes.h"
#include "reports/report_line_pages.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "support/temp_dir.h"

namespace vyr::reports {
namespace {

using test::lineList;
using test::operation;
using test::reportLine;

// Gives one string per line, number<parent text, so that a single comparison covers order,
// numbering and parentage. The text is trimmed on the right because it may come back from the
// table padded with blanks.
std::vector<std::string> texts(const LineList& lines) {
    std::vector<std::string> out;
    for (const LineRecord& r : lines)
        out.push_back(std::to_string(r.line.NUMERO) + "<" + std::to_string(r.line.PADRE) + " " +
                      std::string(runtime::rtrim(r.line.TEXTO)));
    return out;
}

// A report with a nested group: Activo (1) holding Fijo (2, with one list)
// and Circulante (4), then a total.
LineList nested() {
    return lineList({reportLine(7, 1, 0, kGroup, "Activo"), reportLine(7, 2, 1, kGroup, "Fijo"),
                     reportLine(7, 3, 2, kAccountList, "Inmovilizado"),
                     reportLine(7, 4, 1, kAccountList, "Circulante"),
                     reportLine(7, 5, 0, kGroupTotal, "Total")});
}

TEST(LineRenumbering, TreeOrderGivesNumbersAndParents) {
    // Circulante moved first under Activo, Fijo's list dropped, Total moved
    // into Fijo.
    const LineList renumbered = renumberedList(nested(), {{1, {{4, {}}, {2, {{5, {}}}}}}});
    EXPECT_EQ(texts(renumbered),
              (std::vector<std::string>{"1<0 Activo", "2<1 Circulante", "3<1 Fijo", "4<3 Total"}));
    EXPECT_EQ(lineLevels(renumbered), (std::vector<int>{0, 1, 1, 2}));
    // A parent that names no earlier line counts as the report.
    LineList odd = lineList({reportLine(7, 1, 3, kGroup, "A"), reportLine(7, 2, 1, kGroup, "B")});
    // A names parent 3, which this list of two does not have, so it sits at level 0 and its child
    // B at level 1.
    EXPECT_EQ(lineLevels(odd), (std::vector<int>{0, 1}));
}

// Googletest builds a new object of this class, company included, for each test. The literal
// record numbers in the tests count on the table being empty at the start.
class LineSaving : public ::testing::Test, public test::ReportLinesCompany {};

TEST_F(LineSaving, LoadsOneReportAndSavesBackInPreOrder) {
    store({reportLine(7, 1, 0, kGroup, "Activo"), reportLine(8, 1, 0, kGroup, "Otro informe"),
           reportLine(7, 2, 1, kAccountList, "Clientes"),
           reportLine(7, 3, 0, kGroupTotal, "Total")});
    LoadedLines loaded = loadLineList(table(), 7);
    ASSERT_EQ(texts(loaded.lines),
              (std::vector<std::string>{"1<0 Activo", "2<1 Clientes", "3<0 Total"}));
    // Report 8 took record 2, so report 7 owns 1, 3 and 4. These numbers travel apart from the
    // lines because the save needs the records as loaded, even after lines were added or dropped.
    EXPECT_EQ(loaded.recnos, (std::vector<std::uint32_t>{1, 3, 4}));
    EXPECT_EQ(loaded.lines[1].recno, 3u);

    // Three lines and four added: the records in turn, then four appended.
    LineList lines = loaded.lines;
    // NUMERO 0 and PADRE 1 are provisional, since renumberedList sets both from the tree. The new
    // lines take positions 4 to 7.
    for (const char* t : {"Uno", "Dos", "Tres", "Cuatro"})
        lines.push_back({0, reportLine(7, 0, 1, kAccountList, t)});
    std::vector<LineNode> tree{{1, {{2, {}}, {4, {}}, {5, {}}, {6, {}}, {7, {}}}}, {3, {}}};
    EXPECT_TRUE(saveLineList(renumberedList(lines, tree), loaded.recnos));
    // A line does not keep its old record: Uno overwrites record 4, where Total was, and Total
    // ends in record 8, the last one appended. File order thus stays line order.
    EXPECT_EQ(rows(),
              (std::vector<std::string>{"7|1|0|2|Activo", "8|1|0|2|Otro informe",
                                        "7|2|1|3|Clientes", "7|3|1|3|Uno", "7|4|1|3|Dos",
                                        "7|5|1|3|Tres", "7|6|1|3|Cuatro", "7|7|0|8|Total"}));
}

TEST_F(LineSaving, SurplusRecordsAreDeletedAndPacked) {
    // Five lines; two deleted and one added are saved into the first four
    // records in record order; the fifth goes.
    store({reportLine(7, 1, 0, kGroup, "G"), reportLine(7, 2, 1, kAccountList, "A"),
           reportLine(7, 3, 1, kAccountList, "B"), reportLine(9, 1, 0, kGroup, "Ajeno"),
           reportLine(7, 4, 1, kAccountList, "C"), reportLine(7, 5, 0, kGroupTotal, "T")});
    LoadedLines loaded = loadLineList(table(), 7);
    ASSERT_EQ(loaded.recnos, (std::vector<std::uint32_t>{1, 2, 3, 5, 6}));
    LineList lines = loaded.lines;
    // Nuevo becomes position 6. B and C, positions 3 and 4, are left out of the tree below.
    lines.push_back({0, reportLine(7, 0, 0, kCalculated, "Nuevo")});
    EXPECT_TRUE(
        saveLineList(renumberedList(lines, {{1, {{2, {}}, {6, {}}}}, {5, {}}}), loaded.recnos));
    // G, A, Nuevo and T go into records 1, 2, 3 and 5, and record 6 is surplus. Five rows without
    // an asterisk show it packed away, not just marked. Packing can shift records, so numbers
    // loaded before such a save must not be reused.
    EXPECT_EQ(rows(), (std::vector<std::string>{"7|1|0|2|G", "7|2|1|3|A", "7|3|1|4|Nuevo",
                                                "9|1|0|2|Ajeno", "7|4|0|8|T"}));
    EXPECT_EQ(texts(loadLineList(table(), 7).lines),
              (std::vector<std::string>{"1<0 G", "2<1 A", "3<1 Nuevo", "4<0 T"}));

    // No lines and no records: nothing written, nothing deleted.
    EXPECT_TRUE(saveLineList({}, loadLineList(table(), 12).recnos));
    EXPECT_EQ(rows().size(), 5u);
}

TEST_F(LineSaving, ARefusedRecordOrTableLeavesTheReportAsItWas) {
    // A save that would rewrite, append or delete, stopped by a record
    // another user holds or by the table's read-only switch, writes none of
    // the report's records.
    store({reportLine(7, 1, 0, kGroup, "G"), reportLine(7, 2, 1, kAccountList, "A"),
           reportLine(7, 3, 0, kGroupTotal, "T")});
    const std::vector<std::string> before = rows();
    struct Case {
        const char* name;
        std::function<LineList(const LineList&)> change;
        std::uint32_t held;  // the record a second opener locks; 0 none
        bool readOnly;
        const char* told;
    };
    // Leaves two lines for three records: 1 and 2 are to be rewritten and 3 deleted.
    const auto dropOne = [](const LineList& lines) {
        return renumberedList(lines, {{1, {}}, {3, {}}});
    };
    // Leaves five lines for three records: all three are to be rewritten and two appended.
    const auto addTwo = [](const LineList& lines) {
        LineList more = lines;
        more.push_back({0, reportLine(7, 0, 1, kAccountList, "Nueva")});
        more.push_back({0, reportLine(7, 0, 1, kAccountList, "Otra")});
        return renumberedList(more, {{1, {{2, {}}, {4, {}}, {5, {}}}}, {3, {}}});
    };
    const Case cases[] = {
        {"a rewritten record held", addTwo, 2, false, "en uso por otro usuario"},
        {"the record to delete held", dropOne, 3, false, "en uso por otro usuario"},
        {"the table read-only", addTwo, 0, true, "sólo lectura"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LoadedLines loaded = loadLineList(table(), 7);
        // A lock still held by table() could get in the way of the second opener's RLOCK, so
        // changes are committed and locks released first.
        ASSERT_TRUE(table().COMMIT());
        table().UNLOCK();
        // Declared inside the loop, so a second opener is destroyed before the next case starts.
        std::optional<data::JSERVER> other;
        if (c.held) {
            other.emplace(table().FILESPEC(), true);
            ASSERT_TRUE(other->RLOCK(c.held));
        }
        table().SOLOLECTURA(c.readOnly);
        company.ui.clear();
        EXPECT_FALSE(saveLineList(c.change(loaded.lines), loaded.recnos));
        table().SOLOLECTURA(false);
        // The messages are joined, so the expected words may stand in any of them.
        std::string all;
        for (const std::string& t :
             company.ui.texts(vyr::test::ScriptedUserInterface::What::Message))
            all += t;
        EXPECT_NE(all.find(runtime::w1252(c.told)), std::string::npos) << all;
        if (other) other->UNLOCK();
        // The whole table is compared, so an appended row, a rewritten line or a deletion mark
        // would show.
        EXPECT_EQ(rows(), before);
    }
    // With nobody in the way the same save goes through.
    const LoadedLines loaded = loadLineList(table(), 7);
    EXPECT_TRUE(saveLineList(renumberedList(loaded.lines, {{1, {}}, {3, {}}}), loaded.recnos));
    EXPECT_EQ(texts(loadLineList(table(), 7).lines), (std::vector<std::string>{"1<0 G", "2<0 T"}));
}

TEST(LineKeys, RepeatedAndMissingKeysStopTheSave) {
    const std::string indent = "\n      ";
    LineList repeated =
        lineList({reportLine(7, 1, 0, kAccountList, "Ventas  ", "VENTAS"),
                  reportLine(7, 2, 0, kAccountList, runtime::w1252("Más ventas"), "VENTAS ")});
    // The keys differ by a trailing blank and still count as the same. The message lists the text
    // of both lines, trimmed, and the answer's line is 0 because no single line is at fault.
    const auto twice = checkLineKeys(repeated);
    ASSERT_TRUE(twice);
    EXPECT_EQ(twice->message, runtime::w1252("La clave VENTAS está repetida en los siguientes "
                                             "apuntes:") +
                                  indent + "Ventas" + indent + runtime::w1252("Más ventas"));
    EXPECT_EQ(twice->line, 0u);

    LineList missing =
        lineList({reportLine(7, 1, 0, kAccountList, "Ventas", "VENTAS"),
                  reportLine(7, 2, 0, kAccountList, "Lista", {}, {operation(1, 7, "NADA")}),
                  reportLine(7, 3, 0, kCalculated, "Margen", {},
                             {operation(1, 7, "VENTAS"), operation(2, 7, "COMPRAS")})});
    // Lista also names a key that does not exist, but it is an account list and is passed over.
    // Margen is a calculated line: VENTAS is found, COMPRAS is not, and the answer gives its
    // number, 3.
    const auto absent = checkLineKeys(missing);
    ASSERT_TRUE(absent);
    EXPECT_EQ(absent->message, "En el apunte Margen se utiliza la clave COMPRAS que no existe.");
    EXPECT_EQ(absent->line, 3u);

    // Lista still names NADA here, and the check finds nothing to report.
    missing[2].line.DATOS = operationsText({operation(1, 7, "VENTAS")});
    EXPECT_FALSE(checkLineKeys(missing));
}

TEST(LineGlobalChanges, MarginsByLevel) {
    // Levels 0, 1, 2, 3.
    LineList lines = lineList(
        {reportLine(7, 1, 0, kGroup, "Top"), reportLine(7, 2, 1, kGroup, "Child"),
         reportLine(7, 3, 2, kGroup, "Grandchild"), reportLine(7, 4, 3, kAccountList, "Deep")});
    // A margin of its own shows whether the top line is left alone when the change starts at level
    // 1.
    lines[0].line.MARGEN_TXT = 9;
    struct Case {
        int start, first, increment;
        std::vector<int> margins;
    };
    // The margin is first + increment * (level - start), held at 99, and lines above the start
    // level keep theirs. From level 0 with 90 and 5, the levels give 90, 95, 100 and 105, stored
    // as 90, 95, 99 and 99.
    const Case cases[] = {
        {1, 2, 3, {9, 2, 5, 8}},
        {1, 4, 0, {9, 4, 4, 4}},
        {0, 90, 5, {90, 95, 99, 99}},
    };
    for (const Case& c : cases) {
        changeMargins(lines, MarginField::Text, c.start, c.first, c.increment);
        std::vector<int> margins;
        for (const LineRecord& r : lines) margins.push_back(r.line.MARGEN_TXT);
        EXPECT_EQ(margins, c.margins) << c.start << " " << c.first << " " << c.increment;
        for (const LineRecord& r : lines) EXPECT_EQ(r.line.MARGEN_IMP, 0);
    }
    // From level 2, the line at level 3 gets 1 + 1 = 2, and the one at level 1 keeps 0.
    changeMargins(lines, MarginField::Amount, 2, 1, 1);
    EXPECT_EQ(lines[3].line.MARGEN_IMP, 2);
    EXPECT_EQ(lines[1].line.MARGEN_IMP, 0);
}

TEST(LineGlobalChanges, ConditionsAndTemplates) {
    LineList lines = lineList({reportLine(7, 1, 0, kAccountList, "Clientes {%c %T}"),
                               reportLine(7, 2, 0, kAccountList, "Proveedores"),
                               reportLine(7, 3, 0, kAccountList, "Raro }"),
                               reportLine(7, 4, 0, kCalculated, "Calculada {x}")});
    lines[1].line.CONDICION = 3;
    lines[2].line.CONDICION = 4;
    lines[3].line.CONDICION = 2;
    // The first line still has the fixture's condition 1 and changes to 2; conditions 3 and 4 are
    // not touched.
    switchCondition(lines, 1, 2);
    EXPECT_EQ(lines[0].line.CONDICION, 2);
    EXPECT_EQ(lines[1].line.CONDICION, 3);
    EXPECT_EQ(lines[2].line.CONDICION, 4);

    // Braces and outer blanks are taken off the given text before it is wrapped again, so " {%c}
    // %T " becomes "{%c %T}". It replaces an existing template or is added after a blank. A lone
    // "}" is ordinary text, and the calculated line keeps its own braces.
    replaceListTemplates(lines, " {%c} %T ");
    EXPECT_EQ(lines[0].line.TEXTO, "Clientes {%c %T}");
    EXPECT_EQ(lines[1].line.TEXTO, "Proveedores {%c %T}");
    EXPECT_EQ(lines[2].line.TEXTO, "Raro } {%c %T}");
    EXPECT_EQ(lines[3].line.TEXTO, "Calculada {x}");
    // An empty template removes the braces and what they hold, but the blank before them stays.
    replaceListTemplates(lines, "");
    EXPECT_EQ(lines[0].line.TEXTO, "Clientes ");
    EXPECT_EQ(lines[2].line.TEXTO, "Raro } ");
}

TEST(LineSearches, AccountsKeysAndTexts) {
    const LineList lines =
        lineList({reportLine(7, 1, 0, kAccountList, "Clientes", "CLI", {operation(1, 1, "430")}),
                  reportLine(7, 2, 0, kCalculated, "Deudores", {}, {operation(1, 3, "4")}),
                  reportLine(7, 3, 0, kAccountList, "Todo", {}, {operation(1, 6, "")}),
                  reportLine(7, 4, 0, kCalculated, "Fijo", {}, {operation(1, 6, "43")}),
                  reportLine(7, 5, 0, kCalculated, "Bancos", {}, {operation(1, 3, "572")}),
                  reportLine(7, 6, 0, kGroupTotal, "Total Ventas", "TV")});
    auto found = [&](LineSearch kind, const std::string& text) {
        std::vector<std::string> shown;
        for (const LineMatch& m : searchLines(lines, kind, text))
            shown.push_back(std::to_string(m.line) + ":" + m.shown);
        return shown;
    };
    EXPECT_EQ(found(LineSearch::Accounts, "43"),
              (std::vector<std::string>{"1:Clientes", "2:Deudores", "3:Todo"}));
    EXPECT_EQ(found(LineSearch::Keys, ""),
              (std::vector<std::string>{"1:CLI-Clientes", "6:TV-Total Ventas"}));
    // Text is compared without regard to case, so VENTAS finds "Total Ventas".
    EXPECT_EQ(found(LineSearch::Text, "VENTAS"), (std::vector<std::string>{"6:Total Ventas"}));
    EXPECT_TRUE(found(LineSearch::Text, "NADA").empty());
}

// Runs one page writer on a temporary file and returns its contents. The inner block ends the page
// object's life before the file is read, and the directory lives until the text is in memory.
std::string pageOf(void (*write)(common::DOCHTM&, const LineList&), const LineList& lines) {
    vyr::test::TempDir dir;
    const std::string file = (dir.path() / "page.htm").string();
    {
        common::DOCHTM page(file, "Balance");
        write(page, lines);
        page.CIERRA();
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

TEST(LinePages, KeysAndWholeReport) {
    const LineList lines = lineList(
        {reportLine(7, 1, 0, kGroup, "Activo <A>", "ACT"),
         reportLine(7, 2, 1, kAccountList, "Clientes", {},
                    {operation(1, 1, "430"), operation(2, 5, "4300000001"),
                     operation(1, 4, "43100000000001")}),
         reportLine(7, 3, 0, kPageBreak, "SALTO DE PAGINA"),
         reportLine(7, 4, 0, kCalculated, "Ratio", "RAT",
                    {operation(1, 7, "ACT"), operation(4, 10, "-"), operation(3, 8, "Tipo?")})});
    const std::string keys = pageOf(writeKeysPage, lines);
    EXPECT_NE(keys.find("Claves del informe"), std::string::npos);
    EXPECT_NE(keys.find("<li>ACT : Activo &lt;A&gt;</li>"), std::string::npos);
    EXPECT_NE(keys.find("<li>RAT : Ratio</li>"), std::string::npos);
    EXPECT_EQ(keys.find("Clientes"), std::string::npos);

    const std::string all = pageOf(writeReportPage, lines);
    const std::string grey = "<li style=\"color: RGB(85, 85, 85);\">";
    // Operations appear in stored order, with signs by their number: 1 is +, 2 is -, 3 is * and 4
    // is /. The markup characters of Activo <A> are escaped here as on the keys page.
    const std::vector<std::string> inOrder = {
        "<li>[CL ACT] <b>Activo &lt;A&gt;</b></li>",
        "<ul>",
        "<li>Clientes</li>",
        // The first piece runs past 34 characters, the rest follows.
        grey + "+D430-SN4300000001+SP43100000000001</li>",
        "</ul>",
        "<BR>",
        "<li>[CL RAT] Ratio</li>",
        grey + "+CL ACT/DIAS -*?Tipo?</li>",
    };
    // Each search starts after the previous piece, so the pieces must appear in this order and not
    // merely be present.
    std::size_t at = 0;
    for (const std::string& piece : inOrder) {
        const std::size_t found = all.find(piece, at);
        ASSERT_NE(found, std::string::npos) << piece;
        at = found + piece.size();
    }
}

// The page closes one list after its last line, whatever that line's
// depth: a report ending two levels down leaves their lists to the browser.
TEST(LinePages, WholeReportClosesOneListAtTheEnd) {
    const LineList lines = lineList({reportLine(7, 1, 0, kGroup, "Activo"),
                                     reportLine(7, 2, 1, kGroup, "Inmovilizado"),
                                     reportLine(7, 3, 2, kCalculated, "Terrenos")});
    const std::string all = pageOf(writeReportPage, lines);
    const std::size_t last = all.find("<li>Terrenos</li>");
    ASSERT_NE(last, std::string::npos) << all;
    auto count = [&](const std::string& tag, std::size_t from) {
        int n = 0;
        for (std::size_t at = all.find(tag, from); at != std::string::npos;
             at = all.find(tag, at + tag.size()))
            ++n;
        return n;
    };
    // One list is opened for the page and one for each of the two nested levels.
    EXPECT_EQ(count("<ul>", 0), 3) << all;
    EXPECT_EQ(count("</ul>", last), 1) << all;
}

}  // namespace
}  // namespace vyr::reports
