#include "reports/impinformes.h"

#include <gtest/gtest.h>

#include <fstream>

#include "column_rows.h"
#include "common/number_signs.h"
#include "core/globals.h"
#include "core/shell_open.h"
#include "data/company_tables.h"
#include "data/factividad.h"
#include "data/fanalitica.h"
#include "data/finfapun.h"
#include "data/models.h"
#include "data/table_numbers.h"
#include "journal_fixture.h"
#include "output/file_choice.h"
#include "output_fixture.h"
#include "platform/paths.h"
#include "printing/jformreport.h"
#include "printing/report_session.h"
#include "reports/clprograma.h"
#include "reports/report_definition.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "settings/fcuenta.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "support/dbfread.h"
#include "support/gui_application.h"
#include "support/run_program.h"
#include "support/scratch_tmp.h"

namespace vyr::reports {
namespace {

using runtime::Symbol;
using runtime::Value;
using test::columnRow;
using test::ymd;

const std::string kFieldSeparator = "\xB7";
using Shown = test::ScriptedUserInterface::What;

ReportLine line(int numero, int padre, int tipo, std::string texto,
                std::vector<LineOperation> ops = {}) {
    ReportLine l;
    l.NUMERO = numero;
    l.PADRE = padre;
    l.TIPO = tipo;
    l.TEXTO = std::move(texto);
    l.MODO_IMP = 1;
    l.CONDICION = 1;
    l.DECIMALES = 1;
    l.PORC = " ";
    l.DATOS = operationsText(ops);
    return l;
}

LineOperation op(int operation, int operand, std::string content, int block = 0, int column = 0) {
    return {block, operation, operand, std::move(content), column};
}

// The printed rows as the report window reads them: the text column and
// each amount column's text, or the control row's command.
std::vector<std::string> printedRows(printing::ReportProvider& report,
                                     const std::vector<printing::CLCOLREPORT>& columns) {
    std::vector<std::string> rows;
    for (Value answer = report.IMPNUEVOREGISTRO(true); !(answer.isLogical() && !answer.asLogical());
         answer = report.IMPNUEVOREGISTRO(false)) {
        if (answer.isArray()) {
            rows.push_back((*answer.asArray())[1].asString());
            continue;
        }
        std::string row(runtime::rtrim(report.IMPFUNCION(Symbol("TEXTO")).asString()));
        for (std::size_t k = 1; k < columns.size(); ++k)
            row += "|" + report.IMPFUNCION(columns[k].SCLAVE).asString();
        rows.push_back(row);
    }
    return rows;
}

// A company in euros with customers, a bank, sales, purchases and a
// supplier, and a report defined over them.
class ReportRun : public ::testing::Test {
protected:
    ReportRun() {
        answer.year = 2025;
        settings::companySettings().ENEUROS = true;
        settings::companySettings().IDNOMBRE = "EMPRESA DE PRUEBA";
        f.addAccount("4300001", "CLIENTE UNO");
        f.addAccount("4300002", "CLIENTE DOS");
        f.addAccount("4000001", "PROVEEDOR UNO");
        f.addAccount("5720001", "BANCO UNO");
        f.addAccount("6000000", "COMPRAS");
        f.addAccount("7000000", "VENTAS");
        entry('E', 1, ymd(2025, 2, 1), "4300001", "7000000", 1000);
        entry('R', 2, ymd(2025, 2, 10), "6000000", "4000001", 300.25);
        entry('E', 3, ymd(2025, 3, 15), "4300002", "7000000", 500.50);
        entry('B', 4, ymd(2025, 4, 1), "5720001", "4300001", 400);
        previousDialog = installReportPrintDialog(
            [this](platform::WindowHandle, const std::string&, int,
                   std::vector<ReportColumn>& columns,
                   const std::string& script) -> std::optional<ReportRunChoice> {
                ++dialogs;
                scripts.push_back(script);
                for (ReportColumn& c : columns) {
                    std::tie(c.DESDE, c.HASTA) = periodDates(readPeriod(c.OPERACION), answer.year);
                    c.TITULOCOLUMNA = c.CABECERA;
                    c.IMPRIMIRCOLUMNA = c.CABECERA != "Oculta";
                    if (completeColumn) completeColumn(c);
                }
                if (cancel) return std::nullopt;
                return answer;
            });
        previousWindow = printing::installReportWindow([this](const printing::ReportRequest& r) {
            request = r;
            rows = printedRows(*r.provider, r.columns);
            if (!pdf.empty()) {
                printing::ReportSession session(r);
                exported = session.exportPdf(pdf, "18/12/2026");
            }
        });
    }
    ~ReportRun() override {
        settings::companySettings() = savedSettings;
        installReportPrintDialog(previousDialog);
        printing::installReportWindow(previousWindow);
    }

    void entry(char kind, double number, runtime::Date date, const std::string& debit,
               const std::string& credit, double amount) {
        f.addRow(kind, number, "", 0, date, number);
        f.addRow(kind, number, debit, amount, date, number);
        f.addRow(kind, number, credit, -amount, date, number);
    }

    // Report 1 with `columns` and `lines`, the table left on it.
    data::FINFORMES& define(const std::string& columns, const std::vector<ReportLine>& lines,
                            const std::string& title = runtime::w1252("BALANCE {año}"),
                            const std::string& kinds = "REBX") {
        auto& reports = data::companyTable<data::FINFORMES>(data::kInformes, 1);
        auto& table = data::companyTable<data::FINFAPUN>(data::kApuntesInformes, 1);
        const int number = newReportNumber(reports);
        EXPECT_TRUE(reports.APPEND());
        reports.NUMERO(number);
        reports.NOMBRE("Balance de prueba");
        reports.TITULO(title);
        reports.CABECERA("Concepto");
        reports.ANCHO_TXT(40);
        reports.TIPOS(kinds);
        reports.COLUMNAS(columns);
        for (ReportLine l : lines) {
            l.INFORME = number;
            EXPECT_TRUE(appendReportLine(table, l));
        }
        return reports;
    }

    test::JournalFixture f;
    const settings::RPARAMETROS savedSettings = settings::companySettings();
    ReportPrintDialog previousDialog;
    printing::ReportWindowRunner previousWindow;
    printing::ReportRequest request;
    std::vector<std::string> rows;
    int dialogs = 0;
    std::vector<std::string> scripts;  // the script text each dialog was given
    bool cancel = false;
    // What the print dialog answers, and a test's own change to each column.
    ReportRunChoice answer;
    std::function<void(ReportColumn&)> completeColumn;
    std::filesystem::path pdf;
    std::string exported = "not run";
};

// The first quarter, the year, their difference and the year's share of
// the parent's amount.
const std::string kColumns =
    columnRow(
        {"Trimestre", "14", "A", "D", "S", "N", "N", "S", "S", "011 00313 00", "3", "N", "", ""}) +
    "\r\n" +
    columnRow(
        {"Ejercicio", "14", "A", "D", "S", "N", "N", "S", "S", "011 00311200", "3", "N", "", ""}) +
    "\r\n" +
    columnRow({"Variacion", "14", "2", "D", "", "", "", "", "O", "C2 - C1", "", "", "", ""}) +
    "\r\n" + columnRow({"%", "8", "2", "D", "", "", "", "", "P", "C2", "", "", "", ""});

std::vector<ReportLine> balanceLines() {
    ReportLine activo = line(1, 0, kGroup, "ACTIVO");
    activo.SUMAR = true;
    activo.CLAVE = "ACTIVO";
    activo.NEGRITA = true;
    ReportLine clientes = line(2, 1, kAccountList, "Clientes {%c %t}", {op(1, 3, "430", 0, 1)});
    clientes.CONDICION = 2;
    clientes.SUMAR = true;
    ReportLine bancos = line(3, 1, kAccountList, "Tesoreria {%c %t}", {op(1, 3, "57", 0, 1)});
    bancos.SUMAR = true;
    bancos.LINEA_DEB = 2;
    ReportLine total = line(4, 1, kGroupTotal, "TOTAL ACTIVO");
    // Refers to a key of a line further down: it completes in a second pass.
    ReportLine suma =
        line(5, 0, kCalculated, "ACTIVO MAS RESULTADO", {op(1, 7, "ACTIVO"), op(1, 7, "RES")});
    suma.PORC = "N";
    ReportLine resultado = line(6, 0, kCalculated, "RESULTADO", {op(1, 3, "7"), op(1, 3, "6")});
    resultado.HABER = true;
    resultado.CLAVE = "RES";
    resultado.PORC = "N";
    return {activo, clientes, bancos, total, suma, resultado};
}

TEST_F(ReportRun, BalanceSumsGroupsCalculatedAndPercentageColumnsToTheCent) {
    IMPINFORMES engine(nullptr, define(kColumns, balanceLines()));
    ASSERT_TRUE(engine.IMPRIME());
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(request.job, 201);
    EXPECT_EQ(request.generalTitle, "EMPRESA DE PRUEBA");
    EXPECT_EQ(request.workTitle, "BALANCE 2025");
    EXPECT_EQ(engine.lastDate(), ymd(2025, 12, 31));
    EXPECT_EQ(rows, (std::vector<std::string>{
                        "ACTIVO|1.500,50|1.500,50||100,00",
                        "4300001 CLIENTE UNO|1.000,00|600,00|-400,00|39,99",
                        "4300002 CLIENTE DOS|500,50|500,50||33,36",
                        "5720001 BANCO UNO||400,00|400,00|26,66",
                        "TOTAL ACTIVO|1.500,50|1.500,50||100,00",
                        "ACTIVO MAS RESULTADO|300,25|300,25||",
                        "RESULTADO|1.200,25|1.200,25||",
                    }));
    EXPECT_FALSE(engine.errors());
    // The bank's list draws its rule below its last account; the group is bold.
    const auto& lines = engine.lines();
    EXPECT_EQ(lines[4].control, "LD000\r\n");
    EXPECT_EQ(lines[1].control, "NE\r\n");
    // Keys keep the amounts of the moment they were saved: the result before
    // its sign is changed for printing, no calculated columns.
    ASSERT_EQ(engine.keys().size(), 2u);
    EXPECT_EQ(engine.keys()[0].key, "ACTIVO");
    EXPECT_EQ(engine.keys()[1].key, "RES");
    EXPECT_DOUBLE_EQ(engine.keys()[1].amounts[0], -1200.25);
    EXPECT_DOUBLE_EQ(engine.keys()[0].amounts[2], 0);
}

TEST_F(ReportRun, PrintedToPdfOnTheDefaultPage) {
    test::ensureGuiApplication();
    test::useScratchTmp();
    pdf = f.root.path() / "balance.pdf";
    IMPINFORMES engine(nullptr, define(kColumns, balanceLines()));
    ASSERT_TRUE(engine.IMPRIME());
    ASSERT_EQ(exported, "");
    std::string text;
    ASSERT_EQ(test::runProgram({"/usr/bin/pdftotext", "-layout", pdf.string(), "-"}, text), 0);
    for (const char* wanted :
         {"EMPRESA DE PRUEBA", "BALANCE 2025", "Concepto", "Trimestre", "Ejercicio",
          "4300001 CLIENTE UNO", "1.500,50", "39,99", "TOTAL ACTIVO", "1.200,25"}) {
        EXPECT_NE(text.find(wanted), std::string::npos) << wanted << "\n" << text;
    }
}

TEST_F(ReportRun, RunStopsBeforeTheJournal) {
    // No columns: told, and no dialog.
    IMPINFORMES empty(nullptr, define("", balanceLines()));
    EXPECT_FALSE(empty.IMPRIME());
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(f.ui.texts(Shown::Message),
              std::vector<std::string>{"No hay columnas para imprimir"});
    // Cancelled in the dialog: nothing printed.
    cancel = true;
    IMPINFORMES cancelled(nullptr, define(kColumns, balanceLines()));
    EXPECT_FALSE(cancelled.IMPRIME());
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(request.job, 0);
}

TEST_F(ReportRun, UndefinedKeyStopsTheRunNamingIt) {
    IMPINFORMES engine(nullptr,
                       define(kColumns, {line(1, 0, kCalculated, "X", {op(1, 7, "NADA")})}));
    EXPECT_TRUE(engine.IMPRIME());
    EXPECT_EQ(request.job, 0);
    EXPECT_TRUE(engine.errors());
    EXPECT_EQ(
        f.ui.texts(Shown::Message),
        std::vector<std::string>{"Error en las claves del informe\r\nClaves no definidas = NADA "});
}

// Blocks nest like brackets and divisions by nothing give the error amount
// in their column only.
TEST_F(ReportRun, CalculatedLinesFoldTheirBlocks) {
    struct Case {
        std::vector<LineOperation> ops;
        double amount;
    };
    const Case cases[] = {
        // A + B x C
        {{op(1, 6, "2"), op(1, 6, "3", 1), op(3, 6, "4", 1)}, 14},
        // (A + B) x C
        {{op(1, 6, "2"), op(1, 6, "3", 1), op(3, 6, "4")}, 20},
        // A in block 1, then - B: A - B
        {{op(1, 6, "2", 1), op(2, 6, "3")}, -1},
        // ((A - B) x C): the first operation's code is never used
        {{op(4, 6, "5"), op(2, 6, "3"), op(3, 6, "4")}, 8},
        {{}, 0},
        {{op(1, 6, "5"), op(4, 6, "0.000005")}, kErrorAmount},
    };
    std::vector<ReportLine> lines;
    for (const Case& c : cases)
        lines.push_back(line(static_cast<int>(lines.size()) + 1, 0, kCalculated, "L", c.ops));
    IMPINFORMES engine(
        nullptr,
        define(columnRow({"Uno", "14", "2", "D", "S", "N", "N", "S", "S", "011 00311200"}), lines));
    ASSERT_TRUE(engine.IMPRIME());
    for (std::size_t k = 0; k < std::size(cases); ++k)
        EXPECT_DOUBLE_EQ(engine.lines()[k + 1].amounts[0], cases[k].amount) << k;
    EXPECT_TRUE(engine.errors());
    EXPECT_EQ(rows.back(), "L|" + settings::companySettings().INFERROR);
}

// One summing column over 2025 reading the entry kinds `entries` ("S" or
// "N" for opening, regularisation, closing and the rest) and filtered to
// `filter`.
std::string yearColumn(const std::string& entries, const std::string& filter = "") {
    return columnRow({"Ejercicio", "14", "A", "D", entries.substr(0, 1), entries.substr(1, 1),
                      entries.substr(2, 1), entries.substr(3, 1), "S", "011 00311200", "3", "N",
                      filter, ""});
}

// The debit and credit of an account in the first summing column; nothing
// when the account was not read.
std::optional<std::pair<double, double>> sums(const IMPINFORMES& engine, const std::string& code) {
    const auto at = engine.accumulated().find(code);
    if (at == engine.accumulated().end()) return std::nullopt;
    return std::make_pair(at->second.columns[0][kD], at->second.columns[0][kH]);
}

TEST_F(ReportRun, JournalReadingTakesTheColumnsEntriesAndTheReportsOrigins) {
    f.addRow('X', 5, "", 0, ymd(2025, 1, 1), 5, " ", 'A');
    f.addRow('X', 5, "5720001", 70, ymd(2025, 1, 1), 5, " ", 'A');
    f.addRow('X', 5, "1000000", -70, ymd(2025, 1, 1), 5, " ", 'A');
    struct Case {
        std::string entries;
        std::string origins;
        std::optional<std::pair<double, double>> bank;
        std::optional<std::pair<double, double>> sales;
    };
    const std::pair<double, double> sales{0, -1500.50};
    const Case cases[] = {
        {"SNNS", "REBX", std::make_pair(470.0, 0.0), sales},
        {"NNNS", "REBX", std::make_pair(400.0, 0.0), sales},
        {"SNNN", "REBX", std::make_pair(70.0, 0.0), std::nullopt},
        {"NNNN", "REBX", std::nullopt, std::nullopt},
        {"NNNS", "E", std::nullopt, sales},
        {"NNNS", "", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        IMPINFORMES engine(nullptr, define(yearColumn(c.entries), {}, "T", c.origins));
        ASSERT_TRUE(engine.IMPRIME());
        SCOPED_TRACE(c.entries + " " + c.origins);
        EXPECT_EQ(sums(engine, "5720001"), c.bank);
        EXPECT_EQ(sums(engine, "7000000"), c.sales);
    }
}

TEST_F(ReportRun, JournalReadingBoundsSidesAndCodes) {
    // Rows on the day before and after the year are left out; a debit shown
    // as a negative credit lowers the credit side but keeps its typed debit;
    // codes are brought to seven digits.
    entry('X', 6, ymd(2024, 12, 31), "4300001", "7000000", 11);
    entry('X', 7, ymd(2026, 1, 1), "4300001", "7000000", 13);
    entry('X', 8, ymd(2025, 12, 31), "43000019", "70000", 25);
    f.addRow('X', 9, "", 0, ymd(2025, 6, 1), 9);
    f.addRow('X', 9, "7000000", 100, ymd(2025, 6, 1), 9);
    f.addRow('X', 9, "4300002", -100, ymd(2025, 6, 1), 9);
    f.addText('X', 9, " ", "7000000", "ABONO", "", "", "S");
    IMPINFORMES engine(nullptr, define(yearColumn("SNNS"), {}));
    ASSERT_TRUE(engine.IMPRIME());
    EXPECT_EQ(sums(engine, "4300001"), std::make_pair(1025.0, -400.0));
    EXPECT_EQ(sums(engine, "7000000"), std::make_pair(0.0, -1525.50 + 100));
    const AccountSums& sales = engine.accumulated().at("7000000").columns[0];
    EXPECT_DOUBLE_EQ(sales[kDX], 100);
    EXPECT_DOUBLE_EQ(sales[kHE], -1500.50);
    EXPECT_DOUBLE_EQ(sales[kHX], -25);
    EXPECT_TRUE(f.ui.texts(Shown::Message).empty());
}

TEST_F(ReportRun, ReportFilterReplacesTheColumnFilter) {
    // The column keeps only the customers; the report's filter, when given,
    // keeps only the bank. Excluded accounts stay with zeros.
    const std::string customers = columnFilterText("+430");
    for (const bool reportFilter : {false, true}) {
        answer.filter =
            reportFilter ? accounting::TEXTO2FILTROCUENTAS("+572") : accounting::AccountFilter();
        IMPINFORMES engine(nullptr, define(yearColumn("SNNS", customers), {}));
        ASSERT_TRUE(engine.IMPRIME());
        SCOPED_TRACE(reportFilter);
        EXPECT_EQ(sums(engine, "4300001"),
                  reportFilter ? std::make_pair(0.0, 0.0) : std::make_pair(1000.0, -400.0));
        EXPECT_EQ(sums(engine, "5720001"),
                  reportFilter ? std::make_pair(400.0, 0.0) : std::make_pair(0.0, 0.0));
        EXPECT_EQ(sums(engine, "7000000"), std::make_pair(0.0, 0.0));
    }
}

TEST_F(ReportRun, UnbalancedJournalIsToldAndStillRead) {
    f.addRow('X', 9, "4300001", 10, ymd(2025, 6, 1), 9);
    IMPINFORMES engine(nullptr, define(yearColumn("SNNS"), {}));
    ASSERT_TRUE(engine.IMPRIME());
    const auto shown = f.ui.texts(Shown::Message);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("diferencias entre el debe y el haber en la columna C1"),
              std::string::npos);
    EXPECT_NE(shown[0].find("10,00"), std::string::npos);
    EXPECT_EQ(sums(engine, "4300001"), std::make_pair(1010.0, -400.0));
}

// Control lines become the report window's commands, amounts follow the
// line's decimals and the company's printing settings, and the directives
// place the amounts of the printed columns.
TEST_F(ReportRun, PresentationAndPrintedCells) {
    settings::companySettings().INFNEGPARENTESIS = true;
    const std::string columns =
        columnRow({"Uno", "14", "0", "D", "S", "N", "N", "S", "S", "011 00311200"}) + "\r\n" +
        columnRow({"Oculta", "14", "A", "D", "S", "N", "N", "S", "S", "011 00311200"}) + "\r\n" +
        columnRow({"Tres", "14", "A", "D", "S", "N", "N", "S", "S", "011 00311200"});
    auto control = [](int numero, int tipo, std::string texto, int separation = 0) {
        ReportLine l = line(numero, 0, tipo, std::move(texto));
        l.MODO_IMP = 0;
        l.CONDICION = 0;
        l.DECIMALES = 0;
        l.LINEA_SEP = separation;
        return l;
    };
    ReportLine fixed = line(1, 0, kCalculated, "FIJO", {op(1, 6, "-1234.5")});
    ReportLine four = line(2, 0, kCalculated, "CUATRO", {op(1, 6, "2.5")});
    four.DECIMALES = 4;
    ReportLine textOnly = line(7, 0, kCalculated, "SOLO TEXTO", {op(1, 6, "5")});
    textOnly.MODO_IMP = 2;
    ReportLine hidden = line(8, 0, kCalculated, "OCULTA", {op(1, 6, "5")});
    hidden.CONDICION = 4;
    ReportLine margin = line(9, 0, kCalculated, "MARGEN", {op(1, 6, "1")});
    margin.MARGEN_IMP = 3;
    margin.ALIN_TXT = 3;
    margin.LINEA_ENC = 5;
    const std::vector<ReportLine> lines{fixed,
                                        four,
                                        control(3, kSeparator, "SEPARACION: Linea en blanco", 1),
                                        control(4, kSeparator, "SEPARACION: ----", 3),
                                        control(5, kHeaderText, "NUEVA CABECERA: Ejercicio actual"),
                                        control(6, kPageBreak, "SALTO DE PAGINA"),
                                        textOnly,
                                        hidden,
                                        margin};
    IMPINFORMES engine(nullptr, define(columns, lines));
    ASSERT_TRUE(engine.IMPRIME());
    ASSERT_EQ(request.columns.size(), 3u);
    EXPECT_EQ(request.columns[0].CCABECERA, "Concepto");
    EXPECT_DOUBLE_EQ(request.columns[0].DANCHO, 61.5);
    EXPECT_EQ(request.columns[2].CCABECERA, "Tres");
    EXPECT_DOUBLE_EQ(request.columns[2].DANCHO, 24.5);
    EXPECT_EQ(rows, (std::vector<std::string>{"FIJO|(1.235)|(1.234,50)", "CUATRO|2,50|2,50",
                                              "LI999", "LI001", "CA001Ejercicio actual", "SP",
                                              "SOLO TEXTO||", "MARGEN|1|1,00"}));
    EXPECT_EQ(engine.lines()[8].line.MODO_IMP, 3);
    EXPECT_EQ(engine.lines()[9].control, "LE003\r\nMT0023\r\nMT0023\r\nMT0033\r\nAD001\r\n");

    settings::companySettings().INFIMPRIMECEROS = true;
    IMPINFORMES zeros(nullptr, define(columns, {textOnly}));
    ASSERT_TRUE(zeros.IMPRIME());
    EXPECT_EQ(rows, std::vector<std::string>{"SOLO TEXTO|0|0,00"});
}

// The check counts how the lines use each account and shows those of the
// filter used unevenly or not at all.
TEST_F(ReportRun, DefinitionCheckReportsUnevenAndMissingAccounts) {
    test::useScratchTmp();
    std::vector<std::string> opened;
    const core::DesktopOpener previous = core::installDesktopOpener([&](const std::string& target) {
        opened.push_back(target);
        return true;
    });
    const std::vector<ReportLine> lines{
        line(1, 0, kAccountList, "Clientes", {op(1, 1, "4300001"), op(1, 1, "572")}),
        line(2, 0, kCalculated, "Haber",
             {op(1, 2, "4300001"), op(1, 3, "4300002"), op(1, 3, "4300002")}),
        line(3, 0, kAccountList, "Compras", {op(1, 4, "6"), op(1, 5, "6"), op(1, 6, "7")}),
        line(4, 0, kGroup, "Grupo", {op(1, 1, "4000001")}),
    };
    data::FINFORMES& reports = define(yearColumn("SNNS"), lines);
    const int number = static_cast<int>(reports.NUMERO());
    IMPINFORMES engine(nullptr, reports);
    EXPECT_TRUE(engine.X0_COMPRUEBA(number, "+4300001" + kFieldSeparator + "+6", false));
    EXPECT_TRUE(opened.empty());

    f.ui.answerNo();
    EXPECT_FALSE(engine.X0_COMPRUEBA(number, "T"));
    ASSERT_EQ(opened.size(), 1u);
    const auto file = platform::findPath(opened[0]);
    ASSERT_TRUE(file) << opened[0];
    std::string page;
    ASSERT_EQ(test::runProgram({"/bin/cat", file->string()}, page), 0);
    for (const char* wanted :
         {"La cuenta 4300002 es utilizada en el informe :", "2 veces como saldo",
          "La cuenta 5720001", "La siguientes cuentas no han sido incluidas en el informe",
          "4000001 : PROVEEDOR UNO"}) {
        EXPECT_NE(page.find(wanted), std::string::npos) << wanted << "\n" << page;
    }
    for (const char* passing : {"La cuenta 4300001", "La cuenta 6000000", "La cuenta 7000000"})
        EXPECT_EQ(page.find(passing), std::string::npos) << passing;

    EXPECT_FALSE(engine.X0_COMPRUEBA(number, "+572", false));
    EXPECT_EQ(f.ui.texts(Shown::Message).back(),
              "Se han detectado errores en el informe, que se muestran en el navegador.");
    core::installDesktopOpener(previous);
}

// The preparation, the definition check and the page of keys read the
// report's lines and leave their table closed in the registry, whose next
// use opens it again.
TEST_F(ReportRun, ReadingTheLinesLeavesTheirTableClosed) {
    test::useScratchTmp();
    output::test::ProgramFolder programs;  // where the page of keys is written
    const core::DesktopOpener previous =
        core::installDesktopOpener([](const std::string&) { return true; });
    data::FINFORMES& reports = define(kColumns, balanceLines());
    const int number = static_cast<int>(reports.NUMERO());
    data::SERVIDORES& registry = *data::OSERVIDORES();
    struct Case {
        const char* reading;
        std::function<void(IMPINFORMES&)> run;
    };
    const Case cases[] = {
        {"report run", [](IMPINFORMES& e) { EXPECT_TRUE(e.IMPRIME()); }},
        {"definition check", [&](IMPINFORMES& e) { e.X0_COMPRUEBA(number, "T", false); }},
        {"page of keys", [](IMPINFORMES& e) { e.FUSIONARNOTEPADCLAVES(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reading);
        // The lines as a save leaves them: written and closed.
        registry.DBFCIERRA(data::kApuntesInformes);
        ASSERT_TRUE(registry.N(data::kApuntesInformes));
        IMPINFORMES engine(nullptr, reports);
        c.run(engine);
        EXPECT_FALSE(registry.SIABIERTO(data::kApuntesInformes));
    }
    EXPECT_EQ(rows.size(), 7u) << "the run read every line";
    core::installDesktopOpener(previous);
}

// Account lines take the title as the sums by account keep it: cut or
// padded to 64 characters, whatever the chart's field holds.
TEST_F(ReportRun, AccountTitlesAreCutTo64Characters) {
    const std::string title = std::string(60, 'A') + "BBBBCCCCCC";
    const std::string kept = std::string(60, 'A') + "BBBB";
    f.addAccount("4300009", title);
    entry('E', 5, ymd(2025, 2, 2), "4300009", "7000000", 10);
    struct Case {
        const char* text;
        const char* account;
        std::string wanted;
    };
    const Case cases[] = {
        {"Clientes {%t}", "4300009", kept},
        {"Clientes {%T|}", "4300009", kept + "|"},
        {"Clientes {%T|}", "4300001", runtime::padr("CLIENTE UNO", 64) + "|"},
        {"Clientes", "4300009",
         settings::FCUENTA(settings::companySettings(), "4300009") + " - " + kept},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + c.account);
        IMPINFORMES engine(
            nullptr,
            define(yearColumn("SNNS"), {line(1, 0, kAccountList, c.text, {op(1, 3, c.account)})}));
        ASSERT_TRUE(engine.IMPRIME());
        ASSERT_EQ(engine.lines().size(), 2u);
        EXPECT_EQ(engine.lines()[1].line.TEXTO, c.wanted);
    }
}

// A key is found only by its exact text, trailing blanks aside.
TEST_F(ReportRun, KeysMatchExactly) {
    struct Case {
        const char* lookup;
        std::optional<double> amount;  // nothing: the run stops naming it
    };
    const Case cases[] = {{"A1", 1}, {"A10", 10}, {"A1  ", 1}, {"A", {}}, {"a1", {}}, {" A1", {}}};
    for (const Case& c : cases) {
        ReportLine ten = line(1, 0, kCalculated, "DIEZ", {op(1, 6, "10")});
        ten.CLAVE = "A10";
        ReportLine one = line(2, 0, kCalculated, "UNO", {op(1, 6, "1")});
        one.CLAVE = "A1";
        const ReportLine lookup = line(3, 0, kCalculated, "BUSCA", {op(1, 7, c.lookup)});
        IMPINFORMES engine(nullptr, define(yearColumn("SNNS"), {ten, one, lookup}));
        ASSERT_TRUE(engine.IMPRIME());
        SCOPED_TRACE(c.lookup);
        if (c.amount) {
            EXPECT_DOUBLE_EQ(engine.lines()[3].amounts[0], *c.amount);
        } else {
            EXPECT_TRUE(engine.lines().empty());
            EXPECT_EQ(f.ui.texts(Shown::Message).back(),
                      "Error en las claves del informe\r\nClaves no definidas = " +
                          std::string(runtime::rtrim(c.lookup)) + " ");
        }
    }
}

// A multi-period report prints one column; each operation takes the
// summing column it names, and one beyond them has no value.
TEST_F(ReportRun, MultiPeriodLinesTakeTheColumnTheyName) {
    const std::string columns =
        columnRow({"Trimestre", "14", "A", "D", "S", "N", "N", "S", "S", "011 00313 00", "3"}) +
        "\r\n" +
        columnRow({"Ejercicio", "14", "A", "D", "S", "N", "N", "S", "S", "011 00311200", "3"});
    const std::vector<ReportLine> lines{
        line(1, 0, kAccountList, "{%c}", {op(1, 3, "4300001", 0, 2)}),
        line(2, 0, kCalculated, "TRIMESTRE", {op(1, 3, "4300001", 0, 1)}),
        line(3, 0, kCalculated, "FUERA", {op(1, 3, "4300001", 0, 3)}),
    };
    data::FINFORMES& reports = define(columns, lines);
    reports.SI_MULTI(true);
    IMPINFORMES engine(nullptr, reports);
    ASSERT_TRUE(engine.IMPRIME());
    EXPECT_EQ(engine.columns().size(), 1u);
    EXPECT_EQ(rows, (std::vector<std::string>{"4300001|600,00", "TRIMESTRE|1.000,00",
                                              "FUERA|" + settings::companySettings().INFERROR}));
    EXPECT_TRUE(engine.errors());
}

// A column in pesetas over a company in euros: each account's sides are
// converted and rounded, and what the rounding leaves goes to the exchange
// difference account, or is told when there is none.
TEST_F(ReportRun, ColumnInAnotherCurrencyPostsTheExchangeDifference) {
    const std::string mainCurrency = common::MONEDAPRINCIPAL();
    const std::string secondCurrency = common::MONEDASECUNDARIA();
    const double rate = common::CAMBIOMONEDAS();
    common::MONEDAS("EUR", "PTA", 166.386);
    completeColumn = [](ReportColumn& c) { c.ENEUROSCOLUMNA = false; };
    // 0,03 is 5 pesetas; each 0,01 is 2: one peseta short.
    f.addRow('X', 9, "", 0, ymd(2025, 6, 1), 9);
    f.addRow('X', 9, "6290001", 0.03, ymd(2025, 6, 1), 9);
    for (const char* supplier : {"4100001", "4100002", "4100003"})
        f.addRow('X', 9, supplier, -0.01, ymd(2025, 6, 1), 9);
    IMPINFORMES told(nullptr, define(yearColumn("SNNS"), {}));
    ASSERT_TRUE(told.IMPRIME());
    // Each side of an account is converted and rounded to whole pesetas.
    EXPECT_EQ(sums(told, "4300001"), std::make_pair(166386.0, -66554.0));
    const auto shown = f.ui.texts(Shown::Message);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("diferencias de cambio en la columna 1"), std::string::npos)
        << shown[0];

    settings::companySettings().DIFCAMBIO = "6680000";
    IMPINFORMES posted(nullptr, define(yearColumn("SNNS"), {}));
    ASSERT_TRUE(posted.IMPRIME());
    double balance = 0;
    for (const auto& [code, account] : posted.accumulated())
        balance += account.columns[0][kD] + account.columns[0][kH];
    EXPECT_NEAR(balance, 0, 0.001);
    EXPECT_EQ(sums(posted, "6680000"), std::make_pair(1.0, 0.0));
    EXPECT_DOUBLE_EQ(posted.accumulated().at("6680000").columns[0][kDX], 1);
    common::MONEDAS(mainCurrency, secondCurrency, rate);
}

// A column fed by two companies adds both journals into the same accounts,
// each read with its own line texts.
TEST_F(ReportRun, ColumnOfTwoCompanies) {
    const std::string root = core::CARPETARAIZ;
    core::CARPETARAIZ = f.root.path().string() + "/";
    data::makeModels(f.root.path() / "VYR002");
    {
        data::FDIARIO other(f.root.path() / "VYR002" / "Diario.dbf");
        const auto row = [&](const char* account, double amount) {
            EXPECT_TRUE(other.APPEND());
            other.TIPO("E");
            other.NUMERO(1);
            other.CUENTA(account);
            other.IMPORTE(amount);
            other.FECHA(ymd(2025, 5, 1));
            other.ASIENTO(1);
            other.TPASIENTO("M");
        };
        row("", 0);
        row("4300001", 200);
        row("7000000", -200);
        EXPECT_TRUE(other.COMMIT());
        // The sales line is shown as a negative debit.
        data::JSERVER texts(f.root.path() / "VYR002" / "Diatxt.dbf");
        EXPECT_TRUE(texts.APPEND());
        texts.FIELDPUT("TIPO", Value("E"));
        texts.FIELDPUT("NUMERO", Value(1.0));
        texts.FIELDPUT("MULTI", Value(" "));
        texts.FIELDPUT("CUENTA", Value("7000000"));
        texts.FIELDPUT("NEGATIVO", Value("S"));
        EXPECT_TRUE(texts.COMMIT());
    }
    completeColumn = [](ReportColumn& c) { c.EMPRESAS.push_back({2, "OTRA EMPRESA", true}); };
    IMPINFORMES engine(nullptr, define(yearColumn("SNNS"), {}));
    ASSERT_TRUE(engine.IMPRIME());
    core::CARPETARAIZ = root;
    EXPECT_EQ(sums(engine, "4300001"), std::make_pair(1200.0, -400.0));
    EXPECT_EQ(sums(engine, "7000000"), std::make_pair(-200.0, -1500.50));
    EXPECT_TRUE(f.ui.texts(Shown::Message).empty());
}

// With analytic accounting the journal is read through the allocations of
// each entry, and the caption names the activities chosen.
TEST_F(ReportRun, ActivitiesReadAllocationsAndNameTheCaption) {
    settings::RPARGEN& program = settings::programSettings();
    const bool analytic = program.SIANALITICA;
    program.SIANALITICA = true;
    auto& activities = data::companyTable<data::FACTIVIDAD>(data::kActividades);
    for (const auto& [number, name] :
         std::vector<std::pair<double, std::string>>{{2, "Norte"}, {5, "Sur"}, {7, "Este"}}) {
        EXPECT_TRUE(activities.APPEND());
        activities.NUMERO(number);
        activities.NOMBRE(name);
    }
    auto& allocations = data::companyTable<data::FANALITICA>(data::kAnalitica);
    const auto allocate = [&](const char* kind, double number, const char* account, double activity,
                              double amount) {
        EXPECT_TRUE(allocations.APPEND());
        allocations.TIPO(kind);
        allocations.NUMERO(number);
        allocations.CUENTA(account);
        allocations.ACTIVIDAD(activity);
        allocations.IMPORTE(amount);
    };
    allocate("E", 1, "7000000", 2, -600);
    allocate("E", 1, "7000000", 5, -400);
    allocate("E", 3, "7000000", 7, -500.50);

    struct Case {
        std::string activities;
        std::string caption;
        double sales;
    };
    const Case cases[] = {
        {"2:5:7", "VENTAS Norte, Sur y Este", -1500.50},
        {"2:9", "VENTAS Norte", -600},
        {"5", "VENTAS Sur", -400},
    };
    for (const Case& c : cases) {
        answer.activities = c.activities;
        IMPINFORMES engine(nullptr, define(yearColumn("SNNS"), {}, "VENTAS {ACTIVIDAD}"));
        ASSERT_TRUE(engine.IMPRIME());
        SCOPED_TRACE(c.activities);
        EXPECT_EQ(request.workTitle, c.caption);
        EXPECT_EQ(sums(engine, "7000000"), std::make_pair(0.0, c.sales));
        // Entries without allocations read nothing.
        EXPECT_EQ(sums(engine, "4300001"), std::nullopt);
    }
    EXPECT_EQ(INFORMESROTULO("BALANCE   ", ymd(2025, 12, 31), "2"), "BALANCE");
    program.SIANALITICA = analytic;
}

// A report's lines read back in their stored order with every field, and
// only that report's.
TEST_F(ReportRun, ReportLinesReadBackInOrder) {
    auto& table = data::companyTable<data::FINFAPUN>(data::kApuntesInformes, 1);
    ReportLine group = line(1, 0, kGroup, "ACTIVO");
    group.INFORME = 7;
    group.CLAVE = "ACT";
    group.SUMAR = true;
    group.TIPOSAS = "EB";
    ReportLine list = line(2, 1, kAccountList, "Clientes {%c %T}", {op(2, 4, "43", 0, 1)});
    list.INFORME = 7;
    list.LINEA_SEP = 3;
    list.MARGEN_TXT = 12;
    ReportLine other = line(1, 0, kGroup, "OTRO");
    other.INFORME = 3;
    EXPECT_TRUE(appendReportLine(table, group));
    EXPECT_TRUE(appendReportLine(table, other));
    EXPECT_TRUE(appendReportLine(table, list));
    const std::vector<ReportLine> back = readReportLines(table, 7);
    ASSERT_EQ(back.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        const ReportLine& want = k == 0 ? group : list;
        EXPECT_EQ(back[k].NUMERO, want.NUMERO);
        EXPECT_EQ(back[k].PADRE, want.PADRE);
        EXPECT_EQ(runtime::rtrim(back[k].TEXTO), want.TEXTO);
        EXPECT_EQ(back[k].TIPO, want.TIPO);
        EXPECT_EQ(back[k].LINEA_SEP, want.LINEA_SEP);
        EXPECT_EQ(back[k].MARGEN_TXT, want.MARGEN_TXT);
        EXPECT_EQ(runtime::rtrim(back[k].CLAVE), want.CLAVE);
        EXPECT_EQ(back[k].SUMAR, want.SUMAR);
        EXPECT_EQ(runtime::rtrim(back[k].TIPOSAS), want.TIPOSAS);
        EXPECT_EQ(INFLEEOP(back[k].DATOS), INFLEEOP(want.DATOS));
    }
    EXPECT_TRUE(readReportLines(table, 5).empty());
}

// An asked amount is asked again in every pass until the line's key is
// found; days count each summing column's period.
TEST_F(ReportRun, AskedAmountsAndDaysOfTheColumns) {
    const std::string columns =
        columnRow({"Trimestre", "14", "0", "D", "S", "N", "N", "S", "S", "011 00313 00"}) + "\r\n" +
        columnRow({"Doble", "14", "0", "D", "", "", "", "", "O", "C1*2"});
    ReportLine asked =
        line(1, 0, kCalculated, "PREVISION", {op(1, 8, "Previsto"), op(1, 7, "DIAS")});
    ReportLine days = line(2, 0, kCalculated, "DIAS", {op(1, 10, "-")});
    days.CLAVE = "DIAS";
    f.ui.answerNumber(1000).answerNumber(1000.5);
    answer.year = 2024;
    IMPINFORMES engine(nullptr, define(columns, {asked, days}));
    ASSERT_TRUE(engine.IMPRIME());
    const auto prompts = f.ui.texts(Shown::AskNumber);
    EXPECT_EQ(prompts, (std::vector<std::string>{"Previsto :", "Previsto :"}));
    // The leap year's first quarter has 91 days; the second pass's answer
    // counts.
    EXPECT_EQ(rows, (std::vector<std::string>{"PREVISION|1.092|2.183", "DIAS|91|182"}));
}

// A group's condition zeroes the amounts it leaves out; a group that does
// not add into its parent, and a hidden line, add nothing.
TEST_F(ReportRun, GroupConditionsAndWhatAddsIntoTheParent) {
    const std::string columns =
        columnRow({"T1", "14", "A", "D", "S", "N", "N", "S", "S", "011 00313 00"}) + "\r\n" +
        columnRow({"Ano", "14", "A", "D", "S", "N", "N", "S", "S", "011 00311200"}) + "\r\n" +
        columnRow({"Resto", "14", "A", "D", "S", "N", "N", "S", "S", "014 00311200"});
    const auto group = [](int numero, int padre, const char* text, int condition, bool adds) {
        ReportLine g = line(numero, padre, kGroup, text);
        g.CONDICION = condition;
        g.SUMAR = adds;
        return g;
    };
    const auto customer = [](int numero, int padre) {
        ReportLine l = line(numero, padre, kAccountList, "{%c}", {op(1, 3, "4300001")});
        l.SUMAR = true;
        return l;
    };
    ReportLine hidden = line(6, 1, kCalculated, "OCULTA", {op(1, 6, "5")});
    hidden.CONDICION = 4;
    hidden.SUMAR = true;
    IMPINFORMES engine(
        nullptr, define(columns, {group(1, 0, "TODO", 1, true), group(2, 1, "POSITIVOS", 3, false),
                                  customer(3, 2), group(4, 1, "NEGATIVOS", 4, true), customer(5, 4),
                                  hidden}));
    ASSERT_TRUE(engine.IMPRIME());
    EXPECT_EQ(rows,
              (std::vector<std::string>{"TODO|||-400,00", "POSITIVOS|1.000,00|600,00|",
                                        "4300001|1.000,00|600,00|-400,00", "NEGATIVOS|||-400,00",
                                        "4300001|1.000,00|600,00|-400,00"}));
}

// "Si importe distinto de cero" and its signed forms compare amounts as the
// books store them: a balance of 0,10 + 0,20 - 0,30, a floating-point
// residue of its cents, is zero and shows nothing.
TEST_F(ReportRun, AResidueOfCentsIsZeroUnderEveryCondition) {
    f.addAccount("5550000", "PARTIDAS PENDIENTES");
    entry('X', 90, ymd(2025, 2, 1), "5550000", "5720001", 0.10);
    entry('X', 91, ymd(2025, 2, 2), "5550000", "5720001", 0.20);
    entry('X', 92, ymd(2025, 2, 3), "5720001", "5550000", 0.30);
    const std::string columns =
        columnRow({"T1", "14", "A", "D", "S", "N", "N", "S", "S", "011 00313 00"});
    std::vector<ReportLine> lines;
    for (const int condition : {2, 3, 4}) {
        ReportLine list = line(condition, 0, kAccountList, "{%c}", {op(1, 3, "555")});
        list.CONDICION = condition;
        lines.push_back(list);
        ReportLine calculated =
            line(10 + condition, 0, kCalculated, "CALCULADA", {op(1, 3, "555")});
        calculated.CONDICION = condition;
        lines.push_back(calculated);
    }
    ReportLine shown = line(20, 0, kCalculated, "SIEMPRE", {op(1, 6, "1")});
    lines.push_back(shown);
    IMPINFORMES engine(nullptr, define(columns, lines));
    ASSERT_TRUE(engine.IMPRIME());
    EXPECT_EQ(rows, (std::vector<std::string>{"SIEMPRE|1,00"}));
}

// A group whose line reads a key of a line placed after it completes in a
// second pass: its condition is applied, and its key published, only once
// it is complete, so the result does not depend on where that line stands
// and a key is never read as a partial amount.
TEST_F(ReportRun, GroupsWaitingForAKeyGiveTheSameResultInAnyLineOrder) {
    const std::string columns =
        columnRow({"T1", "14", "A", "D", "S", "N", "N", "S", "S", "011 00313 00"});
    ReportLine group = line(1, 0, kGroup, "GRUPO");
    group.CONDICION = 3;
    group.SUMAR = true;
    group.CLAVE = "G";
    ReportLine fixed = line(2, 1, kCalculated, "FIJO", {op(1, 6, "-300")});
    fixed.SUMAR = true;
    ReportLine fetched = line(3, 1, kCalculated, "CLAVE K", {op(1, 7, "K")});
    fetched.SUMAR = true;
    ReportLine keyed = line(4, 0, kCalculated, "K", {op(1, 6, "1000")});
    keyed.CLAVE = "K";
    ReportLine total = line(5, 0, kCalculated, "TOTAL", {op(1, 7, "G")});
    std::vector<std::vector<std::string>> results;
    for (const bool keyFirst : {false, true}) {
        rows.clear();
        const std::vector<ReportLine> lines =
            keyFirst ? std::vector<ReportLine>{keyed, group, fixed, fetched, total}
                     : std::vector<ReportLine>{group, fixed, fetched, keyed, total};
        IMPINFORMES engine(nullptr, define(columns, lines));
        ASSERT_TRUE(engine.IMPRIME());
        std::vector<std::string> sorted = rows;
        std::sort(sorted.begin(), sorted.end());
        results.push_back(sorted);
    }
    EXPECT_EQ(results[0], results[1]);
    EXPECT_EQ(results[0], (std::vector<std::string>{"CLAVE K|1.000,00", "FIJO|-300,00",
                                                    "GRUPO|700,00", "K|1.000,00", "TOTAL|700,00"}));
}

// A runner that keeps a copy of its parameter table ("recibido.dbf"), of
// the data table it was given ("datos.dbf") and of the script it was to run
// ("script.py").
const char* const kCopyingRunner = R"SH(/usr/bin/python3 - "$1" "$PWD" <<'PY'
import shutil, sys, dbfread
shutil.copy(sys.argv[1], sys.argv[2] + '/recibido.dbf')
for r in dbfread.DBF(sys.argv[1], encoding='cp1252'):
    name = r['NOMBRE'].strip()
    if name in ('FDATOS', 'ORIGEN'):
        try:
            shutil.copy(r['TEXTO'].strip().replace('\\', '/'), sys.argv[2] + ('/datos.dbf' if name == 'FDATOS' else '/script.py'))
        except OSError:
            pass
PY)SH";

// A run that hands its report to a script or a document: a program folder
// with the copying runner, a scripted file picker and desktop.
class ReportOutput : public ReportRun {
protected:
    ReportOutput() {
        programs.installRunner(kCopyingRunner);
        previousPicker =
            output::installFilePicker([this](bool, const std::string& title, const std::string&,
                                             const common::FileFilters&, const std::string& name) {
                asked.push_back(title + "|" + name);
                if (picks.empty()) return std::string();
                std::string pick = picks.front();
                picks.erase(picks.begin());
                return pick;
            });
        previousOpener = core::installDesktopOpener([this](const std::string& target) {
            opened.push_back(target);
            return true;
        });
    }
    ~ReportOutput() override {
        output::installFilePicker(previousPicker);
        core::installDesktopOpener(previousOpener);
    }

    std::filesystem::path runnerCopy(const char* name) const {
        return programs.runnerFolder() / name;
    }
    // The parameter rows named `prefix`..., as "CLASE|NOMBRE|TIPO|value|DECIMALES".
    std::vector<std::string> parameters(const std::string& prefix) const {
        std::vector<std::string> rows;
        for (const std::string& row : test::dbfreadFields(
                 runnerCopy("recibido.dbf"), "CLASE,NOMBRE,TIPO,NUMERO,DECIMALES,TEXTO")) {
            const std::vector<std::string> f = [&] {
                std::vector<std::string> parts;
                std::size_t from = 0;
                for (std::size_t at = row.find('|'); at != std::string::npos;
                     at = row.find('|', from)) {
                    parts.push_back(row.substr(from, at - from));
                    from = at + 1;
                }
                parts.push_back(row.substr(from));
                return parts;
            }();
            if (f[1].rfind(prefix, 0) != 0) continue;
            rows.push_back(f[0] + "|" + f[1] + "|" + f[2] + "|" + (f[2] == "C" ? f[5] : f[3]) +
                           "|" + f[4]);
        }
        return rows;
    }

    output::test::ProgramFolder programs;
    output::FilePicker previousPicker;
    core::DesktopOpener previousOpener;
    std::vector<std::string> picks, asked, opened;
};

// The quarter, the year (not printed) and their difference without
// decimals.
const std::string kExportColumns =
    columnRow(
        {"Trimestre", "14", "A", "D", "S", "N", "N", "S", "S", "011 00313 00", "3", "N", "", ""}) +
    "\r\n" +
    columnRow(
        {"Oculta", "14", "A", "D", "S", "N", "N", "S", "S", "011 00311200", "3", "N", "", ""}) +
    "\r\n" +
    columnRow({"Variacion", "14", "0", "D", "", "", "", "", "O", "C2 - C1", "", "", "", ""});

std::vector<ReportLine> exportLines() {
    std::vector<ReportLine> lines = balanceLines();
    lines[5].DECIMALES = 5;  // the result's keys with 3 decimals
    lines[5].ALIN_TXT = 2;
    ReportLine header = line(7, 0, kHeaderText, "Cabecera: UN TEXTO DE CABECERA MUY LARGO");
    lines.push_back(header);
    return lines;
}

TEST_F(ReportOutput, ExportThroughAChosenScriptWritesTheLinesTheHeaderAndEveryKey) {
    const std::filesystem::path folder = programs.bin() / "exten" / "internas" / "Informes";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "hoja.dat") << runtime::w1252("Extension·.xls·*.xls·w");
    const std::string target = (f.root.path() / "balance.xls").string();
    picks = {target};
    answer.output = 3;
    answer.script = "Hoja.py";
    settings::companySettings().DECIMALES = 2;
    IMPINFORMES engine(nullptr, define(kExportColumns, exportLines()));
    ASSERT_TRUE(engine.IMPRIME());
    EXPECT_EQ(request.job, 0) << "an export prints nothing";
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], "Nombre del fichero a crear|BALANCE 2025");
    EXPECT_EQ(opened, std::vector<std::string>{target});
    EXPECT_EQ(parameters("ORIGEN"),
              std::vector<std::string>{"C|ORIGEN|C|" + core::CARPETABIN +
                                       "exten\\internas\\Informes\\Hoja.py|0"});
    EXPECT_EQ(parameters("DESTINO"), std::vector<std::string>{"C|DESTINO|C|" + target + "|0"});
    EXPECT_EQ(parameters("COLUMNAS"), std::vector<std::string>{"C|COLUMNAS|N|2|0"});
    EXPECT_EQ(parameters("DECIMALES"), std::vector<std::string>{"C|DECIMALES|N|2|0"});
    EXPECT_EQ(parameters("CONCEROS"), std::vector<std::string>{"C|CONCEROS|C|N|0"});
    EXPECT_EQ(parameters("BASE"), std::vector<std::string>{"C|BASE|N|2025|0"});
    EXPECT_EQ(parameters("TITULO"), std::vector<std::string>{"C|TITULO|C|BALANCE 2025|0"});
    EXPECT_EQ(parameters("CABECERA."),
              (std::vector<std::string>{"C|CABECERA.1|C|Concepto|0", "C|CABECERA.2|C|Trimestre|0",
                                        "C|CABECERA.3|C|Variacion|0"}));
    // Every column, printed or not; the result's sign turned, with the
    // line's decimals; the others with their column's.
    EXPECT_EQ(parameters("ACTIVO."),
              (std::vector<std::string>{"D|ACTIVO.1|N|1500.5|2", "D|ACTIVO.2|N|1500.5|2",
                                        "D|ACTIVO.3|N|0|0"}));
    EXPECT_EQ(
        parameters("RES."),
        (std::vector<std::string>{"D|RES.1|N|1200.25|3", "D|RES.2|N|1200.25|3", "D|RES.3|N|0|3"}));
    EXPECT_FALSE(parameters("NOMBRE").empty()) << "the company's common rows follow";

    // The printed columns renumbered; the header text cut to the widest
    // line's text; the script's own fields.
    EXPECT_EQ(test::readWithDbfread(
                  runnerCopy("datos.dbf"),
                  "print(','.join('%s:%s%d' % (f.name, f.type, f.length) for f in table.fields))"),
              "TEXTO:C20,C1:N20,C2:N20,ALIN_TXT:C1,MARGEN_TXT:N2,NEGRITA:L1,HABER:L1,DECIMALES:N1,"
              "CAMBIOCAB:L1\n");
    EXPECT_EQ(test::dbfreadFields(runnerCopy("datos.dbf"),
                                  "TEXTO,C1,C2,ALIN_TXT,NEGRITA,HABER,DECIMALES,CAMBIOCAB"),
              (std::vector<std::string>{
                  "ACTIVO|1500.5|0|I|1|0|2|0",
                  "4300001 CLIENTE UNO|1000|-400|I|0|0|2|0",
                  "4300002 CLIENTE DOS|500.5|0|I|0|0|2|0",
                  "5720001 BANCO UNO|0|400|I|0|0|2|0",
                  "TOTAL ACTIVO|1500.5|0|I|0|0|2|0",
                  "ACTIVO MAS RESULTADO|300.25|0|I|0|0|2|0",
                  "RESULTADO|1200.25|0|D|0|1|3|0",
                  "Cabecera: UN TEXTO D|0|0|I|0|0|2|1",
              }));
    // The temporary data table is gone with the run.
    const std::string data = parameters("FDATOS").at(0);
    EXPECT_FALSE(platform::findPath(data.substr(9, data.size() - 11)));
}

TEST_F(ReportOutput, ReportsOwnScriptTakesItsOptionsAndRunsFromATemporaryFile) {
    const std::string script =
        "#VYRICONO=200\r\n#VYRROTULO=Hoja de calculo\r\nprint('hola')\r\n#VYRTIPO=Libro";
    CLPROGRAMA program(script);
    std::vector<ScriptButton> buttons;
    program.PONALTOPCIONES(buttons, 1004);
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0].command, 1004);
    EXPECT_EQ(buttons[0].image, 66);
    EXPECT_EQ(buttons[0].caption, "Hoja de calculo");
    EXPECT_EQ(buttons[0].tooltip, "");
    // An option on the last line, with no carriage return after it, is not
    // found.
    EXPECT_EQ(program.OPCION("TIPO", "Fichero excel"), "Fichero excel");
    EXPECT_EQ(CLPROGRAMA("#VYRICONO=7\r\n").OPCION("ICONO", "66"), "7");

    // A report saved without a script keeps one blank in its memo: the
    // dialog is given no script.
    IMPINFORMES plain(nullptr, define(kExportColumns, exportLines()));
    data::companyTable<data::FINFORMES>(data::kInformes, 1).FIELDPUT("PROGRAMA", Value(" "));
    ASSERT_TRUE(plain.IMPRIME());
    EXPECT_EQ(scripts, std::vector<std::string>{""});

    const std::string target = (f.root.path() / "hoja.xls").string();
    picks = {target};
    answer.output = 4;
    data::FINFORMES& reports = define(kExportColumns, exportLines());
    reports.PROGRAMA(script);
    IMPINFORMES engine(nullptr, reports);
    ASSERT_TRUE(engine.IMPRIME());
    EXPECT_EQ(scripts.back(), script);
    ASSERT_EQ(asked.size(), 1u) << "the descriptor of the script asks for the file";
    EXPECT_EQ(parameters("DESTINO"), std::vector<std::string>{"C|DESTINO|C|" + target + "|0"});
    std::ifstream copied(runnerCopy("script.py"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copied), {}), script);
    const std::string origin = parameters("ORIGEN").at(0);
    const std::string file = origin.substr(9, origin.size() - 11);
    EXPECT_TRUE(file.ends_with(".py")) << file;
    EXPECT_FALSE(platform::findPath(file)) << "the script's files go with the run";
}

TEST_F(ReportOutput, ExportWithoutAScriptWritesTheTableTheUserNames) {
    std::vector<ReportLine> lines = exportLines();
    lines.push_back(line(8, 0, kCalculated, "ERROR", {op(1, 6, "5"), op(4, 6, "0.000005")}));
    const std::string target = (f.root.path() / "balance.dbf").string();
    f.ui.answerFile(target);
    answer.output = 3;
    IMPINFORMES engine(nullptr, define(kExportColumns, lines));
    ASSERT_TRUE(engine.IMPRIME());
    EXPECT_EQ(f.ui.texts(Shown::Message),
              (std::vector<std::string>{
                  runtime::w1252("Se han producido errores de cálculo.\r\nAparecerán en el fichero "
                                 "generado como ") +
                      settings::companySettings().INFERROR,
                  "Creado : " + target}));
    EXPECT_EQ(f.ui.lastFileRequest().name, "BALANCE 2025");
    EXPECT_EQ(settings::CARPETAEXPORTAR, f.root.path().string() + "/");
    EXPECT_EQ(test::readWithDbfread(target, "print(','.join(f.name for f in table.fields))"),
              "TEXTO,C1,C2\n");
    const std::vector<std::string> rows = test::dbfreadFields(target, "TEXTO,C1");
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows.back(), "ERROR|1e+13");
    EXPECT_FALSE(std::filesystem::exists(runnerCopy("recibido.dbf"))) << "no script ran";
}

// Exported texts keep their leading blanks; the text field is as wide as
// the longest counted text with them, so none of those loses its end, and
// a longer header text is cut to it.
TEST_F(ReportOutput, ExportedTextsKeepTheirIndentation) {
    const std::string target = (f.root.path() / "sangrado.dbf").string();
    f.ui.answerFile(target);
    answer.output = 3;
    IMPINFORMES engine(nullptr, define(yearColumn("SNNS"),
                                       {line(1, 0, kGroup, "    GRUPO SANGRADO   "),
                                        line(2, 1, kCalculated, "  UNO", {op(1, 6, "1")}),
                                        line(3, 0, kHeaderText, "  NUEVA CABECERA: MUY LARGA")}));
    ASSERT_TRUE(engine.IMPRIME());
    EXPECT_EQ(test::readWithDbfread(target, "print(table.fields[0].length)"), "18\n");
    EXPECT_EQ(test::readWithDbfread(target, "for r in table: print(repr(r['TEXTO']))"),
              "'    GRUPO SANGRADO'\n'  UNO'\n'  NUEVA CABECERA:'\n");
}

TEST_F(ReportOutput, MergeWritesTheKeysOfEveryReportAndTheYearIntoTheDocument) {
    settings::companySettings().INFERROR = "#ERR#";
    const std::filesystem::path model = f.root.path() / "carta.txt";
    const std::filesystem::path letter = f.root.path() / "carta-2025.txt";
    std::ofstream(model, std::ios::binary)
        << runtime::w1252("[1]: [ACTIVO.1] / [RES.1] / [RES.3] / [ERR.1] en [AÑO]");
    picks = {model.string(), letter.string()};
    IMPINFORMES engine(nullptr, data::companyTable<data::FINFORMES>(data::kInformes, 1));
    ASSERT_TRUE(engine.FUSIONARINICIO());
    answer.output = 2;
    define(kExportColumns, exportLines());
    ASSERT_TRUE(engine.IMPRIME(2));
    EXPECT_EQ(request.job, 0) << "a merge prints nothing";
    // A second report into the same document: an amount without a valid
    // value is written as the company's error text; the column captions
    // are the last report's.
    ReportLine wrong = line(1, 0, kCalculated, "ERROR", {op(1, 6, "5"), op(4, 6, "0.000005")});
    wrong.CLAVE = "ERR";
    define(columnRow({"Segundo", "14", "2", "D", "S", "N", "N", "S", "S", "011 00311200"}),
           {wrong});
    ASSERT_TRUE(engine.IMPRIME(2));
    engine.FUSIONARFINAL();
    std::ifstream in(letter, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
              "Segundo: 1.500,50 / 1.200,250 / 0,000 / #ERR# en 2025");

    // A cancelled merge runs no report.
    picks.clear();
    EXPECT_FALSE(engine.FUSIONARINICIO());
    engine.FUSIONARFINAL();
    EXPECT_EQ(dialogs, 2);
}

}  // namespace
}  // namespace vyr::reports
