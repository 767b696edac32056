/*
 * Tests how a list window prints through formats, computes column texts and passes commands to its
 * filter. A spy replaces the formats object: FMLANZA makes it through the installed factory, and a
 * menu command makes it run the test's `print` callback, which calls back into the window as a
 * real format would. That callback starts with FMINITRABAJO and then takes one detail line per
 * FMAPUNTE. The table, its source and the window are made anew for each test over a three-record
 * file.
 */
#include "printing/windows/xdlv.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/jserver.h"
#include "dbf/dbserver.h"
#include "runtime/date.h"
#include "runtime/expression.h"
#include "runtime/text.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"

namespace vyr::printing {
namespace {

using runtime::Symbol;
using runtime::Value;

// A formats object that records what the window asks of it; MENUEJECUTA
// runs `print`, standing for the format's printing.
struct SpyFormats : CLFORMATOS {
    // Borrowed from the fixture, and set by the factory before the object is handed over.
    std::vector<std::string>* calls;
    std::function<void()> print;
    void PORDEFECTOIMPRIME(const std::string&) override { calls->push_back("PORDEFECTO"); }
    void MENULANZA(bool all) override { calls->push_back(all ? "MENU todos" : "MENU"); }
    void MENUEJECUTA(int item, const std::string& title) override {
        // Recorded before printing, so the log keeps the order of the calls.
        calls->push_back("EJECUTA " + std::to_string(item) + " " + title);
        if (print) print();
    }
};

// Parties with a name, an amount, a date and a flag, listed by XDLV; the
// computed column LARGO is the name's length.
class XdlvPrint : public ::testing::Test {
protected:
    struct Window : XDLV {
        using XDLV::XDLV;
        std::function<Value()> edit;
        // Record 0 stands for a new record; only then does the test's `edit` run, and other calls
        // return an empty value.
        Value EDITA(std::uint32_t record) override {
            return record == 0 && edit ? edit() : Value();
        }
        Value COLUMNA(Symbol key) override {
            if (key != Symbol("LARGO")) return {};
            const std::string name = source().cursor().field(Symbol("NOMBRE")).asString();
            // The field is padded to 12 characters, so the last non-blank position plus one is the
            // length: "ANA" ends at index 2 and gives 3. A blank name gives 0.
            return Value(double(name.find_last_not_of(' ') + 1));
        }
    };

    void SetUp() override {
        const auto path = dir / "Terceros.dbf";
        dbf::DBSERVER::DBCREATE(path, {{"NOMBRE", 'C', 12, 0},
                                       {"IMPORTE", 'N', 12, 2},
                                       {"ALTA", 'D', 8, 0},
                                       {"ACTIVO", 'L', 1, 0}});
        {
            // The inner block closes this server before the file is opened again as the window's
            // table.
            dbf::DBSERVER t(path, false);
            const struct {
                const char* name;
                double amount;
                int day;
                bool active;
            } rows[] = {
                {"ANA", 1234.5, 3, true}, {"BEA", 10, 0, false}, {"CARMEN", 0.25, 17, true}};
            for (const auto& r : rows) {
                ASSERT_TRUE(t.APPEND());
                t.FIELDPUT(1, std::string(r.name));
                t.FIELDPUT(2, r.amount);
                // Day 0 leaves the date unwritten, so BEA has an empty one.
                if (r.day) t.FIELDPUT(3, runtime::Date::fromYmd(2025, 2, r.day));
                t.FIELDPUT(4, r.active);
            }
            ASSERT_TRUE(t.COMMIT());
        }
        table = std::make_unique<data::JSERVER>(path, false);
        source = std::make_unique<ui::TableListSource>(*table);
        window = std::make_unique<Window>(*source);
        // The earlier factory is kept for TearDown to restore. `print` is copied when the formats
        // object is made, so a test must set it before FMLANZA.
        previous = installFormatsFactory([this](const std::string& kind, const std::string& title,
                                                platform::WindowHandle, FormatPrintOwner&) {
            calls.push_back("FORMATOS " + kind + " " + title);
            auto formats = std::make_unique<SpyFormats>();
            formats->calls = &calls;
            formats->print = print;
            return formats;
        });
    }
    void TearDown() override { installFormatsFactory(previous); }

    static CLCOLREPORT column(const char* key, const char* type, bool field = true) {
        CLCOLREPORT c;
        c.SCLAVE = Symbol(key);
        c.CDESCRIPCION = key;
        c.CTIPO = type;
        c.SICAMPO = field;
        // Both numeric types get two decimals and the others none.
        c.NDECIMALES = std::string(type) == "N" || std::string(type) == "S" ? 2 : 0;
        return c;
    }
    std::vector<CLCOLREPORT> columns() {
        // The only column with thousands signs and a running sum.
        CLCOLREPORT amount = column("IMPORTE", "N");
        amount.SIPUNTOS = true;
        amount.SISUMAR = true;
        CLCOLREPORT plain = column("IMPORTE", "S");
        plain.SCLAVE = Symbol("IMPORTE");
        CLCOLREPORT length = column("LARGO", "N", false);
        // Computed by COLUMNA, not read from a field. It is numeric too, but gives no sum
        // variable.
        length.SISUMABLE = 2;
        return {column("NOMBRE", "C"), amount, column("ALTA", "F"), column("ACTIVO", "L"), length};
    }
    // Each pair is a column's key and its record-change mark; "S" moves to the next record before
    // that column is filled.
    static std::vector<SheetColumn> sheet(std::vector<std::pair<const char*, const char*>> names) {
        std::vector<SheetColumn> out;
        for (const auto& [name, change] : names) out.push_back({Symbol(name), change});
        return out;
    }

    // Declared first, so it is destroyed last, once the window, source and table that use its file
    // are gone.
    test::TempDir dir;
    test::ScriptedUserInterface ui;
    std::unique_ptr<data::JSERVER> table;
    std::unique_ptr<ui::TableListSource> source;
    std::unique_ptr<Window> window;
    std::vector<std::string> calls;
    std::function<void()> print;
    FormatsFactory previous;
};

// The formats print under the list's caption, whether the format is chosen
// from their menu or its command comes back to the window.
TEST_F(XdlvPrint, MenuCommandsReachTheFormatsOnlyAfterFmlanza) {
    struct CaptionSurface : ui::ListWindowSurface {
        std::string caption() const override { return "Clientes"; }
    } surface;
    window->setSurface(&surface);
    window->SHOWN();
    window->COMANDO(203);
    // Without FMLANZA there are no formats to receive the command, and it is dropped.
    EXPECT_TRUE(calls.empty());
    window->FMLANZA("CL", columns());
    window->COMANDO(203);
    window->COMANDO(500);  // not a formats command: no filter here either
    EXPECT_EQ(calls, (std::vector<std::string>{"FORMATOS CL Clientes", "MENU todos",
                                               "EJECUTA 203 Clientes"}));
    // The surface is local to this test while the window lives until the fixture is destroyed, so
    // it is detached first.
    window->setSurface(nullptr);
}

// Five lines are asked for with three records and one line left blank: blank, ANA, BEA, CARMEN,
// and blank again past the end.
TEST_F(XdlvPrint, DetailLinesTypesBlanksAndRunningSums) {
    std::vector<std::vector<std::string>> lines;
    std::vector<std::string> sums;
    print = [&] {
        const std::vector<CLAPUFORM> fields = window->FMINITRABAJO(1);
        ASSERT_EQ(fields.size(), 5u);
        EXPECT_EQ(fields[1].SCAMPO, Symbol("IMPORTE"));
        window->FMENBLANCO(1);
        EXPECT_EQ(window->FMNUMAPUNTES(), 3);
        // "OTRO" is not among the window's columns, and its cell stays empty without disturbing
        // the rest.
        const auto all = sheet({{"NOMBRE", ""},
                                {"IMPORTE", ""},
                                {"ALTA", ""},
                                {"ACTIVO", ""},
                                {"LARGO", ""},
                                {"OTRO", ""}});
        for (int i = 0; i < 5; ++i) {
            lines.push_back(window->FMAPUNTE(all, 1));
            // Read after the line, so that the sum already includes the record just printed.
            sums.push_back(window->FMVARIABLE("S_IMPORTE"));
        }
    };
    window->SHOWN();
    window->FMLANZA("CL", columns());
    window->COMANDO(210);
    // An ASSERT inside the callback leaves only the callback; this count catches one that stopped
    // early or never ran.
    ASSERT_EQ(lines.size(), 5u);
    const std::vector<std::string> blank(6);
    EXPECT_EQ(lines[0], blank);  // left blank on the sheet
    // Amounts with thousands signs, a plain number without them, dates in
    // the program's form.
    EXPECT_EQ(lines[1],
              (std::vector<std::string>{"ANA         ", "1.234,50", "03/02/25", "SI", "3.00", ""}));
    EXPECT_EQ(lines[2], (std::vector<std::string>{"BEA         ", "10,00", "", "NO", "3.00", ""}));
    EXPECT_EQ(lines[3][1], "0,25");
    EXPECT_EQ(lines[4], blank);  // past the last record
    // Empty before the first record, then 1234.5, plus 10 is 1244.5, plus 0.25 is 1244.75. The
    // line past the end adds nothing.
    EXPECT_EQ(sums, (std::vector<std::string>{"", "1.234,50", "1.244,50", "1.244,75", "1.244,75"}));
    EXPECT_EQ(window->FMVARIABLE("S_NADA"), "");
}

TEST_F(XdlvPrint, AChangeRecordFieldStartsTheNextRecordOnTheSameLine) {
    std::vector<std::vector<std::string>> lines;
    print = [&] {
        window->FMINITRABAJO(1);
        const auto twoAcross = sheet({{"NOMBRE", ""}, {"NOMBRE", "S"}, {"ACTIVO", ""}});
        lines.push_back(window->FMAPUNTE(twoAcross, 1));
        lines.push_back(window->FMAPUNTE(twoAcross, 2));
    };
    window->SHOWN();
    window->FMLANZA("CL", columns());
    window->COMANDO(202);
    ASSERT_EQ(lines.size(), 2u);
    // ANA fills the first cell, the marked column moves to BEA, and the flag after it is then
    // BEA's "NO". The second line starts at CARMEN and finds no record for the rest.
    EXPECT_EQ(lines[0], (std::vector<std::string>{"ANA         ", "BEA         ", "NO"}));
    EXPECT_EQ(lines[1], (std::vector<std::string>{"CARMEN      ", "", ""}));
}

TEST_F(XdlvPrint, VariablesAreTheSumsOfNumericColumnsThatMaySum) {
    window->FMLANZA("PR", columns());
    const std::vector<FormatVariable> variables = window->FMLISTAVARIABLES();
    // IMPORTE and LARGO are both numeric, but only IMPORTE gives a variable, named "S_" plus its
    // key.
    ASSERT_EQ(variables.size(), 1u);
    EXPECT_EQ(variables[0].name, "S_IMPORTE");
    EXPECT_EQ(variables[0].description, "Suma de IMPORTE");
}

// A list whose report computes LARGO (the name's length) and whose grid
// hands every computed column to IMPFUNCIONCOLUMNA.
struct ReportList : XDLV, ReportProvider {
    using XDLV::XDLV;
    // Set while COLUMNA is at work. If IMPFUNCIONCOLUMNA asked COLUMNA for the text again, it
    // would get a telltale string and fail the comparison, not recurse without end.
    bool inColumn = false;
    Value IMPNUEVOREGISTRO(bool) override { return Value(0); }
    Value IMPFUNCION(Symbol key) override {
        if (key == Symbol("NOMBRE")) return source().cursor().field(Symbol("NOMBRE"));
        if (key == Symbol("ALTA")) return Value(runtime::Date::fromYmd(2025, 2, 1));
        if (key == Symbol("BAJA")) return Value(runtime::Date());
        if (key != Symbol("LARGO")) return {};
        const std::string name = source().cursor().field(Symbol("NOMBRE")).asString();
        // The added quarter gives the number a fraction, so a change in decimals or in the decimal
        // sign shows in the text.
        return Value(double(name.find_last_not_of(' ') + 1) + 0.25);
    }
    Value COLUMNA(Symbol key) override {
        if (inColumn) return Value("COLUMNA otra vez");
        inColumn = true;
        const std::string text = IMPFUNCIONCOLUMNA(key);
        inColumn = false;
        return Value(text);
    }
};

TEST_F(XdlvPrint, ComputedColumnTexts) {
    ReportList list(*source);
    table->GOTO(3);  // CARMEN: LARGO 6.25
    struct Case {
        const char* key;
        const char* type;
        int decimals;
        const char* text;
    };
    const Case cases[] = {
        {"NOMBRE", "C", 0, "CARMEN      "},
        {"LARGO", "N", -1, "6,25"},  // an amount
        {"LARGO", "N", 1, "6.25"},   // plain, the default decimals whatever the column's
        {"LARGO", "N", 0, "6.25"},
        {"LARGO", "S", 3, "6.25"},
        {"LARGO", "F", 0, "6.25"},
        {"OTRA", "C", 0, ""},            // not a column of the set
        {"ALTA", "F", 0, "01/02/2025"},  // a date as the program writes dates
        {"BAJA", "F", 0, ""},            // an empty date
    };
    const runtime::ExpressionSettings saved = runtime::Expression::settings();
    // The settings are shared by the whole program: the century is turned on to get "01/02/2025"
    // with four year digits, and the saved settings go back after the loop.
    runtime::ExpressionSettings shown = saved;
    shown.century = true;
    runtime::Expression::setSettings(shown);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.type);
        // For "OTRA" the column is registered under another key, so the one asked for is not in
        // the set.
        CLCOLREPORT column =
            XdlvPrint::column(c.key == std::string("OTRA") ? "NADA" : c.key, c.type, false);
        column.NDECIMALES = c.decimals;
        list.ACOLSFR = {column};
        EXPECT_EQ(list.COLUMNA(Symbol(c.key)).asString(), c.text);
    }
    runtime::Expression::setSettings(saved);
    // A window without a report of its own has nothing to show.
    window->ACOLSFR = {column("LARGO", "C", false)};
    EXPECT_EQ(window->IMPFUNCIONCOLUMNA(Symbol("LARGO")), "");
}

// While the filter builds its list, commands go to it: Esc stops the build
// and the filter stays as it was.
TEST_F(XdlvPrint, CommandsGoToAWorkingFilter) {
    // Enough matching records for the build to report progress, which is the moment the commands
    // are sent.
    for (int i = 0; i < 500; ++i) {
        ASSERT_TRUE(table->APPEND());
        table->FIELDPUT("NOMBRE", Value(std::string("RELLENO")));
    }
    ASSERT_TRUE(table->COMMIT());
    window->CONFFILTRO(-1);
    window->SHOWN();
    int refused = 0;
    // Runs from inside APLICA, while the filter is still building its list.
    ui.onWaitProgress([&](int, long long) {
        window->COMANDO(7);  // refused by the working filter
        ++refused;
        window->COMANDO(CLFILTRO::kStopCommand);
    });
    const FilterDefinition names{"", {{"NOMBRE", Comparison::Equal, "RELLENO", false}}};
    // A stopped build returns false.
    EXPECT_FALSE(window->OFILTRO()->APLICA(names));
    // Without at least one progress report the commands would never have been sent and the other
    // checks would prove nothing.
    EXPECT_GT(refused, 0);
    EXPECT_FALSE(window->SIFILTRANDO());
    // The 3 first records plus 500 fillers: the refused new-record command added none.
    EXPECT_EQ(table->RECCOUNT(), 503u);
}

// A record the new-record command adds while a filter shows only some rows
// stays in view, whatever the window's own edit does.
TEST_F(XdlvPrint, ARecordAddedUnderAFilterStaysVisible) {
    window->CONFFILTRO(-1);
    window->SHOWN();
    const FilterDefinition anas{"", {{"NOMBRE", Comparison::Equal, "ANA", false}}};
    ASSERT_TRUE(window->OFILTRO()->APLICA(anas));
    // Plays the window's own edit: it adds a record that does not meet the filter and returns its
    // number.
    window->edit = [this] {
        EXPECT_TRUE(table->APPEND());
        table->FIELDPUT("NOMBRE", Value(std::string("ZOE")));
        EXPECT_TRUE(table->COMMIT());
        return Value(double(table->RECNO()));
    };
    window->COMANDO(7);
    std::vector<std::string> shown;
    // Walks the table with the filter still on: BEA and CARMEN stay hidden, while ZOE is listed
    // although her name is not "ANA".
    for (table->GOTOP(); !table->EOF_(); table->SKIP(1))
        shown.push_back(std::string(runtime::rtrim(table->FIELDGET("NOMBRE").asString())));
    EXPECT_EQ(shown, (std::vector<std::string>{"ANA", "ZOE"}));
}

}  // namespace
}  // namespace vyr::printing
