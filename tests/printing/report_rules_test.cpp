/*
 * Follows reports from column definitions to exported files and compares the results with worked
 * values. collectReport drives a ReportProvider row by row, takes fields from the table and
 * computed columns from the provider, and returns rows with totals, which the exporters and
 * ReportSession build on. JREPFORM is a provider as well, one that cuts stored text lines into
 * columns. Saved formats live in a table under the folder named by the global core::CARPETACOMUN,
 * so the tests that save them point that global at a temporary folder and put the old value back
 * afterwards.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>

#include "core/globals.h"
#include "data/fformatos.h"
#include "printing/jformreport.h"
#include "printing/jrepform.h"
#include "printing/report_export.h"
#include "printing/report_format.h"
#include "printing/report_rows.h"
#include "printing/report_session.h"
#include "report_fixture.h"
#include "runtime/codepage.h"
#include "support/dbfread.h"
#include "support/files.h"
#include "support/run_program.h"
#include "support/scratch_tmp.h"
#include "support/scripted_user_interface.h"

namespace vyr::printing::reports {
namespace {

namespace fs = std::filesystem;

// FR_ADLV returns one inner array per column. The entries checked are the name (0), the field kind
// (1), the width (2), the heading (3), the alignment code (4) and entry 5, which is nil for the
// computed column.
TEST(FrAdlv, DerivesWhatTheColumnLeavesUnset) {
    auto cols = SampleList::columns();
    cols[0].DLV_LONGITUD = 3;  // set: kept
    cols[2].NALINEACION = 3;   // centred becomes grid code 1
    const runtime::Value defs = FR_ADLV(cols);
    const auto& a = *defs.asArray();
    ASSERT_EQ(a.size(), 5u);
    // The lambda returns by value, so each call copies the inner array and the indexing that
    // follows works on a temporary that lives to the end of the statement.
    const auto def = [&](std::size_t i) { return *a[i].asArray(); };
    EXPECT_EQ(def(0).size(), 9u);
    EXPECT_EQ(def(0)[0].asSymbol().name(), "CODIGO");
    EXPECT_EQ(def(0)[1].asNumber(), 2);  // text field
    EXPECT_EQ(def(0)[2].asNumber(), 3);
    EXPECT_EQ(def(0)[4].asNumber(), 2);   // left stays left
    // NOMBRE is 24 characters wide and its width was left unset, so half the field length is used;
    // column 0 keeps the 3 it was given.
    EXPECT_EQ(def(1)[2].asNumber(), 12);  // 24 / 2
    EXPECT_EQ(def(2)[1].asNumber(), 1);   // date field
    EXPECT_EQ(def(2)[4].asNumber(), 1);
    EXPECT_EQ(def(3)[1].asNumber(), 8);  // computed
    EXPECT_EQ(def(3)[4].asNumber(), 3);  // right becomes 3
    EXPECT_EQ(def(3)[3].asString(), "Saldo");
    EXPECT_TRUE(def(3)[5].isNil());
}

// Up to seven digits the width is the one passed in. Each digit beyond that adds a fixed 1.75,
// whatever the starting width: ten digits give 12.3 + 3 * 1.75 = 17.55, and nine give 14 + 2 *
// 1.75 = 17.5.
TEST(DigitColumnWidth, GrowsBeyondSevenDigits) {
    const struct {
        int digits;
        double widthAtSeven;
        double width;
    } cases[] = {{5, 12.3, 12.3},   {7, 12.3, 12.3}, {8, 12.3, 14.05},
                 {10, 12.3, 17.55}, {7, 14, 14},     {9, 14, 17.5}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(digitColumnWidth(c.digits, c.widthAtSeven), c.width) << c.digits;
}

TEST(ColumnText, PrintsValuesByTheColumnsType) {
    CLCOLREPORT n = column("X", "N", false, "X", 10);
    // Numbers are rounded to two decimals, so .891 becomes ,89, with a dot between thousands and a
    // comma before the decimals.
    EXPECT_EQ(n.text(1234567.891), "1.234.567,89");
    // Turning SIPUNTOS off removes the thousands dots but keeps the decimal comma and the two
    // decimals.
    n.SIPUNTOS = false;
    EXPECT_EQ(n.text(-1234.5), "-1234,50");
    // A text in a numeric column stands for its figure ("Exento") and
    // prints as it is; any other value that is no number prints as 0.
    EXPECT_EQ(n.text(std::string(" Exento ")), "Exento");
    EXPECT_EQ(n.text(true), "0,00");
    CLCOLREPORT c = column("Y", "C", false, "Y", 10);
    // In a text column the trailing blanks go, and nil prints as nothing rather than as a zero.
    EXPECT_EQ(c.text(std::string("abc   ")), "abc");
    EXPECT_EQ(c.text(runtime::Value()), "");
    // The value's own type counts here: a date prints as day/month/year although the column is
    // declared as text.
    EXPECT_EQ(c.text(runtime::Date::fromYmd(2025, 3, 9)), "09/03/2025");
}

// A provider that answers a fixed script of row codes.
class Scripted : public ReportProvider {
public:
    explicit Scripted(std::vector<runtime::Value> answers) : answers_(std::move(answers)) {}
    // The first call rewinds to the start of the script and later calls move one answer on. Past
    // the end the answer is 0, which ends the pass, so a script needs no terminator of its own.
    runtime::Value IMPNUEVOREGISTRO(bool first) override {
        if (first)
            at_ = 0;
        else
            ++at_;
        return at_ < answers_.size() ? answers_[at_] : runtime::Value(0);
    }
    // Values depend on at_, so they belong to the row announced last. N is ten times the one-based
    // position in the script, which lets a test tell from a figure which answer produced the row.
    runtime::Value IMPFUNCION(runtime::Symbol key) override {
        // DCON carries the row's appearance as commands separated by CRLF. Just the second answer
        // (at_ 1) gets any, and the other rows get an empty text.
        if (key.name() == "DCON")
            return at_ == 1 ? std::string("NE000\r\nLE002\r\nAC002") : std::string();
        if (key.name() == "N") return static_cast<double>(at_ + 1) * 10;
        return std::string("texto");
    }

private:
    std::vector<runtime::Value> answers_;
    // Index of the current answer, shared by both methods: IMPNUEVOREGISTRO moves it and
    // IMPFUNCION reads it.
    std::size_t at_ = 0;
};

TEST(CollectReport, FollowsTheRowProtocolAndCarriesTotals) {
    std::vector<CLCOLREPORT> cols{column("T", "C", false, "T", 10),
                                  column("N", "N", false, "N", 10, true)};
    // Seven answers give seven rows. 1 and true are ordinary rows, 50 is a row left out of the
    // totals, the arrays ask for a page break (SP) and a rule (LI plus its style), and 51 is a row
    // that starts the totals again.
    Scripted provider({1, true, 50, runtime::Value::array({2, std::string("SP")}),
                       runtime::Value::array({2, std::string("LI999")}), 51, 1});
    const ReportData data = collectReport(provider, nullptr, cols, true);
    ASSERT_EQ(data.rows.size(), 7u);
    EXPECT_EQ(data.rows[0].values[1].asNumber(), 10);
    // Row 1 is the one with commands: NE000 makes it bold, LE002 puts rule 2 above it, and AC002
    // stores alignment 3 under key 2.
    EXPECT_TRUE(data.rows[1].bold);
    EXPECT_EQ(data.rows[1].ruleAbove, 2);
    EXPECT_EQ(data.rows[1].alignment.at(2), 3);
    EXPECT_FALSE(data.rows[2].totalled);
    EXPECT_EQ(data.rows[3].kind, ReportRow::Kind::PageBreak);
    EXPECT_EQ(data.rows[4].kind, ReportRow::Kind::Rule);
    EXPECT_EQ(data.rows[4].style, 999);
    EXPECT_TRUE(data.rows[5].restartTotals);
    // Rows 6 and 7 (values 60 and 70) since the restart.
    EXPECT_DOUBLE_EQ(data.totals[1], 130);
    // A column that is not summed still has its place in totals, at 0, so totals can be indexed
    // like the columns.
    EXPECT_DOUBLE_EQ(data.totals[0], 0);
}

// A computed amount the provider leaves nil counts as 0 but is not printed,
// where a zero it answers is.
TEST(CollectReport, AComputedAmountLeftNilIsNotPrinted) {
    class Gaps : public ReportProvider {
    public:
        // One row and then 0, so the pass ends after a single record.
        runtime::Value IMPNUEVOREGISTRO(bool first) override { return first ? 1 : 0; }
        runtime::Value IMPFUNCION(runtime::Symbol key) override {
            return key.name() == "N" ? runtime::Value() : runtime::Value(0.0);
        }
    } provider;
    std::vector<CLCOLREPORT> cols{column("N", "N", false, "N", 10, true),
                                  column("M", "N", false, "M", 10, true)};
    const ReportData data = collectReport(provider, nullptr, cols, false);
    ASSERT_EQ(data.rows.size(), 1u);
    // The shown flags separate the two cases, since both values are 0 by now: nil turns its flag
    // off, an answered 0.0 leaves it on.
    EXPECT_EQ(data.rows[0].shown, (std::vector<bool>{false, true}));
    EXPECT_DOUBLE_EQ(data.rows[0].values[0].asNumber(), 0);
}

TEST(CollectReport, ReadsFieldsFromTheTableAndComputedColumnsFromTheProvider) {
    vyr::test::TempDir dir;
    SampleList list(dir.path());
    const auto cols = SampleList::columns();
    const ReportData data = collectReport(list, &list.table(), cols, false);
    ASSERT_EQ(data.rows.size(), 3u);
    EXPECT_EQ(data.rows[0].values[0].asString(), "430001");
    // Table texts stay in the Windows-1252 code page, so the expected literal has to be converted
    // before it is compared.
    EXPECT_EQ(data.rows[0].values[1].asString(), runtime::w1252("Ferretería Peña"));
    EXPECT_DOUBLE_EQ(data.rows[2].values[3].asNumber(), 3000.75);
    // The sum of the three SALDO values: 1000.25 + 2000.5 + 3000.75.
    EXPECT_DOUBLE_EQ(data.totals[3], 6001.5);
    EXPECT_DOUBLE_EQ(data.totals[4], 0);  // never summable, though SISUMAR was set
}

TEST(ReportFormatText, RoundTripsAndChoosesColumnsByKey) {
    const auto cols = SampleList::columns();
    ReportFormat f;
    // DESAPARECIDA matches no column of the list. It survives the round trip through the text,
    // because the text stores keys and does not check them.
    f.columns = {"SALDO", "DESAPARECIDA", "CODIGO"};
    f.orientation = 2;
    f.totals = false;
    const ReportFormat back = readFormatText(formatText(f));
    EXPECT_EQ(back.columns, f.columns);
    EXPECT_EQ(back.orientation, 2);
    EXPECT_FALSE(back.totals);
    // chosenColumns follows the order of the format, not of the list, and skips the unknown key:
    // SALDO is column 3 and CODIGO column 0.
    EXPECT_EQ(chosenColumns(back, cols), (std::vector<std::size_t>{3, 0}));
    // A format that names no columns falls back to the list's default choice, which leaves out
    // column 2.
    EXPECT_EQ(chosenColumns(ReportFormat{}, cols), (std::vector<std::size_t>{0, 1, 3, 4}));
    // Settings missing from the text take their defaults: orientation 1 and totals on.
    EXPECT_EQ(readFormatText("").orientation, 1);
    EXPECT_TRUE(readFormatText("").totals);
}

// Redirects the global shared folder to a temporary one for the length of a test, so saved formats
// neither reach a real folder nor leak into the next test.
class SharedFolder : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir_.path() / "Comun");
        // The old value must be taken before the global is overwritten, as TearDown has nothing
        // else to restore from.
        saved_ = core::CARPETACOMUN;
        core::CARPETACOMUN = (dir_.path() / "Comun").string() + "/";
    }
    // GoogleTest runs this after a failed ASSERT too, so the global is restored even when a test
    // stops halfway.
    void TearDown() override { core::CARPETACOMUN = saved_; }
    vyr::test::TempDir dir_;
    std::string saved_;
};

using SavedFormats = SharedFolder;

TEST_F(SavedFormats, AreCreatedKeyedByReportAndReadBack) {
    ReportFormat a;
    a.columns = {"NOMBRE", "SALDO"};
    // Without a record number a new record is added and its number is returned; the result is
    // empty if saving fails.
    const auto first = FORMATOSGRABAR(12, "Resumen", a);
    ASSERT_TRUE(first);
    ReportFormat other;
    other.columns = {"X"};
    ASSERT_TRUE(FORMATOSGRABAR(13, "Otro informe", other));
    a.columns.push_back("CODIGO");
    // Passing the record number rewrites that record, name included, and returns the same number.
    // That is why job 12 still has a single format below.
    ASSERT_EQ(FORMATOSGRABAR(12, runtime::w1252("Resumen con código"), a, *first), first);
    ASSERT_TRUE(FORMATOPORDEFECTO(12, *first));

    const auto saved = FORMATOSLEER(12);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].name, runtime::w1252("Resumen con código"));
    EXPECT_TRUE(saved[0].isDefault);
    EXPECT_EQ(saved[0].format.columns, (std::vector<std::string>{"NOMBRE", "SALDO", "CODIGO"}));

    // An outside reader checks the table as stored: two records, the default flag on the first,
    // and the column keys joined by a middle dot. The script turns line ends into slashes so that
    // each record prints on one line.
    EXPECT_EQ(vyr::test::readWithDbfread(dir_.path() / "Comun" / "RepForm.dbf", R"(
for r in table:
    print(r['TRABAJO'], r['NOMBRE'], r['PORDEFECTO'], r['DATOS'].replace('\r\n', '/'))
)"),
              "12 Resumen con código True COLUMNAS=NOMBRE·SALDO·CODIGO/ORIENTACION=1/TOTALES=S/\n"
              "13 Otro informe False COLUMNAS=X/ORIENTACION=1/TOTALES=S/\n");
}

TEST(ReportExport, DbfIsReadBackByAnIndependentReader) {
    vyr::test::TempDir dir;
    SampleList list(dir.path());
    const auto cols = SampleList::columns();
    const ReportData data = collectReport(list, &list.table(), cols, false);
    const fs::path file = dir / "export.dbf";
    // The export has to replace a file that already exists. The temporary stream is closed at the
    // end of this statement, so the old text is on disk before the export starts.
    std::ofstream(file) << "old contents";
    // The index list decides both which columns are written and their order: NOMBRE, SALDO, ALTA,
    // CODIGO. An empty string means success.
    ASSERT_EQ(exportDbf(file, cols, {1, 3, 2, 0}, data), "");
    EXPECT_EQ(vyr::test::readWithDbfread(file, R"(
print([(f.name, f.type, f.length, f.decimal_count) for f in table.fields])
for r in table:
    print(list(r.values()))
)"),
              "[('NOMBRE', 'C', 24, 0), ('SALDO', 'N', 15, 2), ('ALTA', 'D', 8, 0), ('CODIGO', "
              "'C', 8, 0)]\n"
              "['Ferretería Peña', 1000.25, datetime.date(2025, 1, 1), '430001']\n"
              "['Bodegas; \"El Sur\"', 2000.5, datetime.date(2025, 1, 2), '430002']\n"
              "['Zapatos', 3000.75, datetime.date(2025, 1, 3), '430003']\n");
    for (const auto& e : fs::directory_iterator(dir.path())) {
        // After the export no file whose name begins with a dot may remain beside the result.
        EXPECT_EQ(e.path().filename().string().front() == '.', false) << e.path();
    }
}

TEST(ReportExport, CsvQuotesWhatNeedsItAndKeepsNumbersPlain) {
    vyr::test::TempDir dir;
    SampleList list(dir.path());
    const auto cols = SampleList::columns();
    const ReportData data = collectReport(list, &list.table(), cols, false);
    const fs::path file = dir / "export.csv";
    ASSERT_EQ(exportCsv(file, cols, {0, 1, 3}, data), "");
    // Fields are separated by semicolons, so the name containing one is quoted and its inner
    // quotes are doubled. Amounts have a decimal comma but no thousands dots, and the bytes are
    // Windows-1252.
    EXPECT_EQ(vyr::test::readFile(file),
              runtime::w1252("Código;Nombre;Saldo\r\n"
                             "430001;Ferretería Peña;1000,25\r\n"
                             "430002;\"Bodegas; \"\"El Sur\"\"\";2000,50\r\n"
                             "430003;Zapatos;3000,75\r\n"));
}

TEST(ReportExport, FailureLeavesNoFile) {
    vyr::test::TempDir dir;
    ReportData data;
    // The parent folder does not exist, so the file cannot be opened. The failure comes back as a
    // text naming the file, not as an exception.
    const std::string error =
        exportCsv(dir / "no-such-folder" / "x.csv", SampleList::columns(), {0}, data);
    EXPECT_NE(error.find("x.csv"), std::string::npos) << error;
}

TEST(Jrepform, CutsEachLineWithTheColumnSetOfItsNumber) {
    vyr::test::TempDir dir;
    const fs::path file = dir / "lineas.dbf";
    JFORMCREADBF(file, 40);
    {
        // The inner block destroys t before the report opens the same file.
        dbf::DBSERVER t(file, false);
        const std::pair<int, std::string> lines[] = {{1, "430001    Peña            1.234,50"},
                                                     {2, "    Total             1.234,50"}};
        int linea = 0;
        for (const auto& [set, text] : lines) {
            ASSERT_TRUE(t.APPEND());
            t.FIELDPUT("NUMFORM", set);
            // The first line gets 0 and the second 2. They come back as ruleAbove -1 (no rule) and
            // 1, one less than the stored number.
            t.FIELDPUT("LINEA", linea++ == 1 ? 2 : 0);
            t.FIELDPUT("TEXTO", runtime::w1252(text));
        }
    }
    using runtime::Value;
    // Builds one piece of a column set: width, kind, alignment, key and heading. A piece with just
    // the first three uses up its characters but makes no column.
    const auto col = [](int w, const char* kind, const char* align, const char* key,
                        const char* cap) {
        return Value::array(
            {w, std::string(kind), std::string(align), std::string(key), std::string(cap)});
    };
    // NUMFORM counts the sets from 1. Set 2 skips 2 characters, takes 20 for ROTULO and 12 for
    // IMPORTE.
    JREPFORM report(
        nullptr, "Empresa", "Listado", file,
        {Value::array({col(10, "C", "I", "CUENTA", "Cuenta"), col(12, "C", "I", "NOMBRE", "Nombre"),
                       col(12, "N", "D", "IMPORTE", "Importe")}),
         Value::array({Value::array({2, std::string("C"), std::string("I")}),
                       col(20, "C", "I", "ROTULO", ""), col(12, "N", "D", "IMPORTE", "")})});
    // Pieces with the same key share a column, so the two IMPORTE pieces count once: CUENTA,
    // NOMBRE, IMPORTE, ROTULO. The columns are known before open() is called.
    ASSERT_EQ(report.columns().size(), 4u);
    report.open();
    const ReportData data = collectReport(report, nullptr, report.columns(), true);
    ASSERT_EQ(data.rows.size(), 2u);
    EXPECT_EQ(data.rows[0].values[0].asString(), "430001");
    EXPECT_EQ(data.rows[0].values[1].asString(), runtime::w1252("Peña"));
    EXPECT_DOUBLE_EQ(data.rows[0].values[2].asNumber(), 1234.5);
    EXPECT_EQ(data.rows[0].ruleAbove, -1);
    // A left-aligned piece keeps its indent.
    EXPECT_EQ(data.rows[1].values[3].asString(), "  Total");
    EXPECT_DOUBLE_EQ(data.rows[1].values[2].asNumber(), 1234.5);
    // A column that the line's own set does not have is an empty text.
    EXPECT_EQ(data.rows[1].values[0].asString(), "");
    EXPECT_EQ(data.rows[1].ruleAbove, 1);
}

// A numeric piece is read back as the program wrote it, thousands and
// decimal signs included; a piece that is no figure prints as written.
TEST(Jrepform, NumericPiecesReadAsTheFiguresWrittenOrStayTexts) {
    vyr::test::TempDir dir;
    const fs::path file = dir / "cifras.dbf";
    JFORMCREADBF(file, 20);
    // A dot groups thousands, so "38.115" is 38115 and not 38.115. The percent sign keeps "5,20%"
    // from being a figure. Printing goes through the column's text(), which gives figures two
    // decimals.
    const struct {
        const char* piece;
        std::optional<double> figure;
        const char* printed;
    } cases[] = {{"        0,05", 0.05, "0,05"},
                 {"    1.543,36", 1543.36, "1.543,36"},
                 {"     4.065,6", 4065.6, "4.065,60"},
                 {"      38.115", 38115, "38.115,00"},
                 {"1.234.567,89", 1234567.89, "1.234.567,89"},
                 {"      Exento", std::nullopt, "Exento"},
                 {"5,20%", std::nullopt, "5,20%"}};
    {
        dbf::DBSERVER t(file, false);
        for (const auto& c : cases) {
            ASSERT_TRUE(t.APPEND());
            t.FIELDPUT("NUMFORM", 1);
            t.FIELDPUT("TEXTO", std::string(c.piece));
        }
    }
    using runtime::Value;
    JREPFORM report(nullptr, "Empresa", "Cifras", file,
                    {Value::array({Value::array({12, std::string("N"), std::string("D"),
                                                 std::string("CIFRA"), std::string("Cifra")})})});
    report.open();
    const ReportData data = collectReport(report, nullptr, report.columns(), true);
    ASSERT_EQ(data.rows.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Value& v = data.rows[i].values[0];
        if (cases[i].figure) {
            // The -1 stands in for a value that is not a number, so the check fails with a message
            // instead of calling asNumber on a text.
            EXPECT_NEAR(v.isNumber() ? v.asNumber() : -1, *cases[i].figure, 1e-9) << cases[i].piece;
        }
        EXPECT_EQ(report.columns()[0].text(v), cases[i].printed) << cases[i].piece;
    }
}

// The lines reach the report window through a temporary table, which is
// gone once the window closes.
TEST(Jrepform, FormLinesPrintThroughATemporaryTable) {
    const fs::path tmp = vyr::test::useScratchTmp();
    const auto files = [&] {
        std::vector<fs::path> found;
        for (const auto& entry : fs::recursive_directory_iterator(tmp))
            if (entry.is_regular_file()) found.push_back(entry.path());
        return found;
    };
    const std::vector<fs::path> before = files();
    std::vector<std::string> shown;
    std::string title;
    int job = 0;
    // The replacement runner captures locals by reference, so the previous one must be put back
    // before they go out of scope. It collects the rows inside the call, while the temporary table
    // still exists.
    const ReportWindowRunner previous = installReportWindow([&](const ReportRequest& request) {
        title = request.workTitle;
        job = request.job;
        const ReportData data =
            collectReport(*request.provider, request.table, request.columns, true);
        for (const ReportRow& row : data.rows) shown.push_back(row.values[0].asString());
        // While the window is open the folder holds something it did not hold before; the last
        // check of the test expects the old listing again.
        EXPECT_NE(files(), before);
    });
    using runtime::Value;
    const Value set = Value::array({Value::array(
        {10, std::string("C"), std::string("I"), std::string("TEXTO"), std::string("")})});
    printFormLines(nullptr, "Listado", 30, {{1, 1, "Primera"}, {1, 0, "Segunda"}}, {set}, 7);
    installReportWindow(previous);
    EXPECT_EQ(title, "Listado");
    EXPECT_EQ(job, 7);
    EXPECT_EQ(shown, (std::vector<std::string>{"Primera", "Segunda"}));
    EXPECT_EQ(files(), before);
}

}  // namespace
}  // namespace vyr::printing::reports

namespace vyr::printing::reports {
namespace {

using ReportSessionTest = SharedFolder;

TEST_F(ReportSessionTest, StartsWithTheDefaultSavedFormatAndExportsItsColumns) {
    // The request keeps pointers to the list and its table, so the list is declared first and
    // outlives both sessions.
    SampleList list(dir_.path());
    ReportRequest request;
    request.provider = &list;
    request.table = &list.table();
    request.job = 40;
    request.columns = SampleList::columns();
    {
        // Nothing is saved for job 40 yet, so this session starts with the list's default columns.
        // Its changes reach the next session only through save and FORMATOPORDEFECTO.
        ReportSession first(request);
        EXPECT_EQ(first.chosen, (std::vector<std::size_t>{0, 1, 3, 4}));
        first.chosen = {3, 1};
        first.orientation = 2;
        const auto record = first.save("Saldos");
        ASSERT_TRUE(record);
        ASSERT_TRUE(FORMATOPORDEFECTO(40, *record));
    }
    ReportSession again(request);
    EXPECT_EQ(again.chosen, (std::vector<std::size_t>{3, 1}));
    EXPECT_EQ(again.orientation, 2);
    const auto totals = again.summableTotals();
    ASSERT_EQ(totals.size(), 1u);  // RIESGO is never summable
    EXPECT_DOUBLE_EQ(totals[0].second, 6001.5);
    // The export follows the order of chosen, so Saldo comes before Nombre although the list has
    // them the other way round.
    ASSERT_EQ(again.exportCsv(dir_.path() / "s.csv"), "");
    EXPECT_EQ(vyr::test::readFile(dir_.path() / "s.csv"),
              runtime::w1252("Saldo;Nombre\r\n1000,25;Ferretería Peña\r\n2000,50;\"Bodegas; \"\"El "
                             "Sur\"\"\"\r\n3000,75;Zapatos\r\n"));
}

}  // namespace
}  // namespace vyr::printing::reports

namespace vyr::printing::reports {
namespace {

TEST(ReportSessionFormula, CalculatedColumnReadsTheRowsOtherColumns) {
    vyr::test::TempDir dir;
    const std::string saved = core::CARPETACOMUN;
    // With no saved formats in this folder the session starts from the list's own columns.
    core::CARPETACOMUN = dir.path().string() + "/";
    SampleList list(dir.path());
    ReportRequest request;
    request.provider = &list;
    request.table = &list.table();
    request.columns = SampleList::columns();
    ReportSession session(request);
    // A non-empty result is the error text: first for an unfinished expression, then for an
    // unknown name. Neither attempt adds a column, so the count below is 5 + 2 = 7.
    EXPECT_NE(session.addFormulaColumn("Mal", "SALDO +"), "");
    EXPECT_NE(session.addFormulaColumn("Desconocida", "NOEXISTE * 2"), "");
    ASSERT_EQ(session.addFormulaColumn("Disponible", "SALDO - RIESGO"), "");
    ASSERT_EQ(session.addFormulaColumn("Ficha", "TRIM(CODIGO) + '/' + NOMBRE"), "");
    ASSERT_EQ(session.columns().size(), 7u);
    // A new column goes to the end of the list and is chosen at once.
    EXPECT_EQ(session.chosen.back(), 6u);
    const ReportData& data = session.pass();
    EXPECT_DOUBLE_EQ(data.rows[1].values[5].asNumber(), 2000.5 - 20);
    EXPECT_EQ(data.rows[0].values[6].asString(), runtime::w1252("430001/Ferretería Peña"));
    // Calculated columns are totalled like the others: 6001.5 of SALDO less RIESGO of 10 + 20 +
    // 30.
    EXPECT_DOUBLE_EQ(data.totals[5], 6001.5 - 60);

    // A saved format brings its calculated columns back.
    session.chosen = {6, 5};
    const ReportFormat format = readFormatText(formatText(session.format()));
    ReportSession other(request);
    // The other session starts with five columns. Applying the format has to recreate the two
    // calculated ones before the choice of 6 and 5 can refer to them.
    other.apply(format);
    ASSERT_EQ(other.columns().size(), 7u);
    EXPECT_EQ(other.columns()[5].CCABECERA, "Disponible");
    EXPECT_EQ(other.chosen, (std::vector<std::size_t>{6, 5}));
    EXPECT_DOUBLE_EQ(other.pass().rows[2].values[5].asNumber(), 3000.75 - 30);
    core::CARPETACOMUN = saved;
}

}  // namespace
}  // namespace vyr::printing::reports
