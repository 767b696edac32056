/*
 * Builds the definitions of two reports, a trial balance and a balance sheet, and hands them to
 * the store writer of standard_reports.h. The balance sheet is put together here as two trees of
 * lines, which flatten numbers and links; the trial balance comes from trialBalance, fed with the
 * titles of chartGroups. What is made is account prefixes, concepts and conditions, not amounts.
 * Accented texts pass through runtime::w1252, since the store holds Windows-1252.
 */
#include "sample_reports.h"

#include <string>
#include <vector>

#include "runtime/codepage.h"
#include "standard_reports.h"

namespace vyr::sample {

namespace {

using reports::LineOperation;
using reports::ReportLine;

LineOperation accounts(int amount, const char* prefix) { return addOperation(amount, prefix); }

ReportLine line(int tipo, const char* texto, std::vector<LineOperation> ops = {}) {
    return reportLine(tipo, runtime::w1252(texto), std::move(ops));
}

// The balance sheet at the end of the year: assets, debit balances; equity
// and liabilities, credit balances with the year's result (income less
// expenses), shown with their sign changed; both totals agree.
std::vector<ReportLine> balanceSheet() {
    LineNode assets{line(reports::kGroup, "ACTIVO"), {}};
    assets.line.CLAVE = "ACTIVO";
    assets.line.MODO_IMP = kTextOnly;
    assets.line.NEGRITA = true;
    auto assetList = [&](const char* text, std::vector<LineOperation> ops) {
        ReportLine l = line(reports::kAccountList, text, std::move(ops));
        l.CONDICION = kNotZero;
        assets.children.push_back({l, {}});
    };
    assetList("Inmovilizado", {accounts(kBalance, "2")});
    assetList("Existencias", {accounts(kBalance, "3")});
    // Accounts under 4 and 55 can stand on either side, so this line takes their positive balances
    // and "Acreedores" below takes the negative ones. With kBalance in both places they would
    // count on both sides.
    assetList("Deudores", {accounts(kPositive, "4"), accounts(kPositive, "55")});
    assetList("Tesorería", {accounts(kBalance, "57")});
    ReportLine assetTotal = line(reports::kGroupTotal, "TOTAL ACTIVO");
    assetTotal.NEGRITA = true;
    assetTotal.LINEA_ENC = 2;
    assets.children.push_back({assetTotal, {}});

    ReportLine blank = line(reports::kSeparator, "SEPARACION: Línea en blanco");
    blank.LINEA_SEP = 1;

    LineNode liabilities{line(reports::kGroup, "PATRIMONIO NETO Y PASIVO"), {}};
    liabilities.line.CLAVE = "PASIVO";
    liabilities.line.MODO_IMP = kTextOnly;
    liabilities.line.NEGRITA = true;
    liabilities.line.HABER = true;
    // HABER is set on each line as well as on the group, because flatten copies lines as they are
    // and hands nothing down to children.
    auto credit = [&](ReportLine l) {
        l.HABER = true;
        l.CONDICION = kNotZero;
        liabilities.children.push_back({l, {}});
    };
    credit(line(reports::kAccountList, "Patrimonio neto",
                {accounts(kBalance, "10"), accounts(kBalance, "11"), accounts(kBalance, "12")}));
    // Expenses of 800 and income of 1000 add up to 800 - 1000 = -200, shown as a result of 200.
    // Prefix 12 above does not count it twice: regularisation entries, which the column includes,
    // empty 6 and 7 when they move the result to equity.
    credit(line(reports::kCalculated, "Resultado del ejercicio",
                {accounts(kBalance, "6"), accounts(kBalance, "7")}));
    credit(line(reports::kAccountList, "Deudas",
                {accounts(kBalance, "17"), accounts(kBalance, "52")}));
    credit(line(reports::kAccountList, "Acreedores",
                {accounts(kNegative, "4"), accounts(kNegative, "55")}));
    ReportLine liabilityTotal = line(reports::kGroupTotal, "TOTAL PATRIMONIO NETO Y PASIVO");
    liabilityTotal.NEGRITA = true;
    liabilityTotal.HABER = true;
    liabilityTotal.LINEA_ENC = 2;
    liabilities.children.push_back({liabilityTotal, {}});
    return flatten({assets, {blank, {}}, liabilities});
}

// Each prefix also becomes part of the group's key in trialBalance, so it must not repeat.
std::vector<std::pair<std::string, std::string>> chartGroups() {
    static const char* const kGroups[][2] = {
        {"1", "GRUPO 1 - FINANCIACIÓN BÁSICA"},
        {"2", "GRUPO 2 - ACTIVO NO CORRIENTE"},
        {"3", "GRUPO 3 - EXISTENCIAS"},
        {"4", "GRUPO 4 - ACREEDORES Y DEUDORES POR OPERACIONES COMERCIALES"},
        {"5", "GRUPO 5 - CUENTAS FINANCIERAS"},
        {"6", "GRUPO 6 - COMPRAS Y GASTOS"},
        {"7", "GRUPO 7 - VENTAS E INGRESOS"},
    };
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& [prefix, title] : kGroups) out.emplace_back(prefix, runtime::w1252(title));
    return out;
}

}  // namespace

void writeStandardReports(const std::filesystem::path& root) {
    // The trial balance needs its three columns because its account lists use kByColumn and take
    // debit, credit or balance from the column; the balance sheet's lines name their own concept.
    writeStandardReports(root / "Modelos" / "estandar" / "PGCs" / "SINPLAN", "SINPLAN",
                         {{runtime::w1252("Balance de sumas y saldos"),
                           runtime::w1252("BALANCE DE SUMAS Y SALDOS {año}"),
                           {yearColumn("Sumas Debe", "1", false),
                            yearColumn("Sumas Haber", "2", true), yearColumn("Saldo", "3", false)},
                           trialBalance(chartGroups())},
                          {runtime::w1252("Balance de situación"),
                           runtime::w1252("BALANCE DE SITUACIÓN AL CIERRE DEL EJERCICIO {año}"),
                           {yearColumn(runtime::w1252("Ejercicio {año}"), "3", false)},
                           balanceSheet()}});
}

}  // namespace vyr::sample
