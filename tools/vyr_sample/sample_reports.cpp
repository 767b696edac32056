#include "sample_reports.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "core/globals.h"
#include "data/company_tables.h"
#include "data/finfapun.h"
#include "data/finformes.h"
#include "data/servidores.h"
#include "data/table_numbers.h"
#include "platform/paths.h"
#include "reports/report_definition.h"
#include "reports/report_lines.h"
#include "runtime/codepage.h"

namespace vyr::sample {

namespace {

using reports::LineOperation;
using reports::ReportLine;

constexpr int kSum = 1;       // operation "Sumar"
constexpr int kBalance = 3;   // "Saldo cuenta(s)"
constexpr int kPositive = 4;  // "Saldo positivo cuenta(s)"
constexpr int kNegative = 5;  // "Saldo negativo cuenta(s)"
constexpr int kByColumn = 6;  // "Por defecto en columna" (an account list)
constexpr int kKey = 7;       // "Clave" (a calculated line)
constexpr int kNotZero = 2;   // printed "Si importe distinto de cero"

// A column summing the accounts over the base year, taking every entry but
// the closing one, whose accounts' amount is `kind` ("1" debit, "2" credit,
// "3" balance).
reports::ColumnRow yearColumn(const char* heading, const char* kind, bool changeSign) {
    return {runtime::w1252(heading), "14", "A", "D", "S", "S", "N", "S", "S", "011 00311200", kind,
            changeSign ? "S" : "N",  "",   ""};
}

ReportLine line(int numero, int padre, int tipo, const char* texto,
                std::vector<LineOperation> ops = {}) {
    ReportLine l;
    l.NUMERO = numero;
    l.PADRE = padre;
    l.TIPO = tipo;
    l.TEXTO = runtime::w1252(texto);
    const bool control =
        tipo == reports::kSeparator || tipo == reports::kPageBreak || tipo == reports::kHeaderText;
    l.MODO_IMP = control ? 0 : 1;
    l.CONDICION = control ? 0 : 1;
    l.ALIN_TXT = l.ALIN_IMP = l.DECIMALES = control ? 0 : 1;
    l.SUMAR = !control && tipo != reports::kGroupTotal;
    l.PORC = " ";
    l.DATOS = reports::operationsText(ops);
    return l;
}

LineOperation accounts(int amount, const char* prefix) { return {0, kSum, amount, prefix, 1}; }

// The trial balance: every account with movement in the year, group by
// group of the chart, its debit and credit sums and its balance; each group
// with movement totalled and the whole at the foot, whose balance is zero.
std::vector<ReportLine> trialBalance() {
    static const char* const kGroups[][2] = {
        {"1", "GRUPO 1 - FINANCIACIÓN BÁSICA"},
        {"2", "GRUPO 2 - ACTIVO NO CORRIENTE"},
        {"3", "GRUPO 3 - EXISTENCIAS"},
        {"4", "GRUPO 4 - ACREEDORES Y DEUDORES POR OPERACIONES COMERCIALES"},
        {"5", "GRUPO 5 - CUENTAS FINANCIERAS"},
        {"6", "GRUPO 6 - COMPRAS Y GASTOS"},
        {"7", "GRUPO 7 - VENTAS E INGRESOS"},
    };
    std::vector<ReportLine> lines;
    std::vector<LineOperation> total;
    for (const auto& [prefix, title] : kGroups) {
        const std::string key = std::string("G") + prefix;
        ReportLine group = line(int(lines.size()) + 1, 0, reports::kGroup, title);
        group.CLAVE = key;
        group.MODO_IMP = 2;
        group.CONDICION = kNotZero;
        group.NEGRITA = true;
        const int parent = group.NUMERO;
        lines.push_back(group);
        ReportLine list = line(int(lines.size()) + 1, parent, reports::kAccountList,
                               (std::string("Cuentas del grupo ") + prefix).c_str(),
                               {accounts(kByColumn, prefix)});
        list.CONDICION = kNotZero;
        lines.push_back(list);
        // A calculated line after the group, not its group total: it takes
        // the group's condition and so leaves out a group without accounts.
        ReportLine foot =
            line(int(lines.size()) + 1, 0, reports::kCalculated,
                 (std::string("TOTAL GRUPO ") + prefix).c_str(), {{0, kSum, kKey, key, 0}});
        foot.CONDICION = kNotZero;
        foot.SUMAR = false;
        foot.PORC = "N";
        foot.NEGRITA = true;
        foot.LINEA_ENC = 2;
        lines.push_back(foot);
        total.push_back({0, kSum, kKey, key, 0});
    }
    ReportLine sum = line(int(lines.size()) + 1, 0, reports::kCalculated, "TOTAL", total);
    sum.NEGRITA = true;
    sum.LINEA_ENC = 2;
    sum.PORC = "N";
    lines.push_back(sum);
    return lines;
}

// The balance sheet at the end of the year: assets, debit balances; equity
// and liabilities, credit balances with the year's result (income less
// expenses), shown with their sign changed; both totals agree.
std::vector<ReportLine> balanceSheet() {
    std::vector<ReportLine> lines;
    auto add = [&lines](ReportLine l) {
        l.NUMERO = int(lines.size()) + 1;
        lines.push_back(l);
        return l.NUMERO;
    };
    ReportLine assets = line(0, 0, reports::kGroup, "ACTIVO");
    assets.CLAVE = "ACTIVO";
    assets.MODO_IMP = 2;
    assets.NEGRITA = true;
    const int a = add(assets);
    auto assetList = [&](const char* text, std::vector<LineOperation> ops) {
        ReportLine l = line(0, a, reports::kAccountList, text, std::move(ops));
        l.CONDICION = kNotZero;
        add(l);
    };
    assetList("Inmovilizado", {accounts(kBalance, "2")});
    assetList("Existencias", {accounts(kBalance, "3")});
    assetList("Deudores", {accounts(kPositive, "4"), accounts(kPositive, "55")});
    assetList("Tesorería", {accounts(kBalance, "57")});
    ReportLine assetTotal = line(0, a, reports::kGroupTotal, "TOTAL ACTIVO");
    assetTotal.NEGRITA = true;
    assetTotal.LINEA_ENC = 2;
    add(assetTotal);

    ReportLine blank = line(0, 0, reports::kSeparator, "SEPARACION: Línea en blanco");
    blank.LINEA_SEP = 1;
    add(blank);

    ReportLine liabilities = line(0, 0, reports::kGroup, "PATRIMONIO NETO Y PASIVO");
    liabilities.CLAVE = "PASIVO";
    liabilities.MODO_IMP = 2;
    liabilities.NEGRITA = true;
    liabilities.HABER = true;
    const int p = add(liabilities);
    auto credit = [](ReportLine l) {
        l.HABER = true;
        l.CONDICION = kNotZero;
        return l;
    };
    add(credit(
        line(0, p, reports::kAccountList, "Patrimonio neto",
             {accounts(kBalance, "10"), accounts(kBalance, "11"), accounts(kBalance, "12")})));
    add(credit(line(0, p, reports::kCalculated, "Resultado del ejercicio",
                    {accounts(kBalance, "6"), accounts(kBalance, "7")})));
    add(credit(line(0, p, reports::kAccountList, "Deudas",
                    {accounts(kBalance, "17"), accounts(kBalance, "52")})));
    add(credit(line(0, p, reports::kAccountList, "Acreedores",
                    {accounts(kNegative, "4"), accounts(kNegative, "55")})));
    ReportLine liabilityTotal = line(0, p, reports::kGroupTotal, "TOTAL PATRIMONIO NETO Y PASIVO");
    liabilityTotal.NEGRITA = true;
    liabilityTotal.HABER = true;
    liabilityTotal.LINEA_ENC = 2;
    add(liabilityTotal);
    return lines;
}

struct StandardReport {
    const char* name;
    const char* title;
    std::vector<reports::ColumnRow> columns;
    std::vector<ReportLine> lines;
};

void writeReport(data::FINFORMES& table, data::FINFAPUN& lines, const StandardReport& r) {
    const int number = reports::newReportNumber(table);
    if (!table.APPEND()) throw std::runtime_error("the standard reports cannot be written");
    table.NUMERO(number);
    table.NOMBRE(runtime::w1252(r.name));
    table.TITULO(runtime::w1252(r.title));
    table.PGC("SINPLAN");
    table.ANCHO_TXT(60);
    table.CABECERA("Cuenta");
    table.TIPOS("REBX");
    table.COLUMNAS(reports::columnRowsText(r.columns));
    for (ReportLine l : r.lines) {
        l.INFORME = number;
        if (!reports::appendReportLine(lines, l))
            throw std::runtime_error("the standard report lines cannot be written");
    }
}

}  // namespace

void writeStandardReports(const std::filesystem::path& root) {
    const std::filesystem::path folder = root / "Modelos" / "estandar" / "PGCs" / "SINPLAN";
    std::filesystem::create_directories(folder);
    const std::string prefix = platform::joinPath(folder.string(), "");
    if (!reports::provideReportTables(prefix))
        throw std::runtime_error("the standard report tables cannot be made");
    data::SERVIDORES* registry = data::OSERVIDORES();
    // The definitions open from the folder prefix; the company's own come
    // back when the prefix is restored and the tables closed again.
    const std::string previous = core::DAMEGSITUACION();
    core::PONGSITUACION(prefix);
    registry->DBFCIERRA(data::kInformes);
    registry->DBFCIERRA(data::kApuntesInformes);
    auto& table = data::companyTable<data::FINFORMES>(data::kInformes, 1);
    auto& lines = data::companyTable<data::FINFAPUN>(data::kApuntesInformes, 1);
    if (table.RECCOUNT() == 0) {
        writeReport(table, lines,
                    {"Balance de sumas y saldos",
                     "BALANCE DE SUMAS Y SALDOS {año}",
                     {yearColumn("Sumas Debe", "1", false), yearColumn("Sumas Haber", "2", true),
                      yearColumn("Saldo", "3", false)},
                     trialBalance()});
        writeReport(table, lines,
                    {"Balance de situación",
                     "BALANCE DE SITUACIÓN AL CIERRE DEL EJERCICIO {año}",
                     {yearColumn("Ejercicio {año}", "3", false)},
                     balanceSheet()});
    }
    registry->DBFCIERRA(data::kInformes);
    registry->DBFCIERRA(data::kApuntesInformes);
    core::PONGSITUACION(previous);
}

}  // namespace vyr::sample
