/*
 * Builds a small company whose books are in order, puts one fault in it, runs the data checker
 * with chosen switches and reads the report it writes. The Checker helper does the building and
 * the running, and keeps the report as text together with the changes it makes to global settings.
 * Most tests are tables of cases, each with a company of its own, so a fault cannot leak into the
 * next. A run answers 0 when it was refused, 1 when it found nothing and 2 when it reported
 * something. The later tests cover the repairs, the permission they need, the closing of tables
 * and the translated texts.
 */
#include "maintenance/data_checker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <utility>

#include "accounting_company.h"
#include "common/company_settings.h"
#include "core/clred.h"
#include "core/globals.h"
#include "core/traduce.h"
#include "data/jserver.h"
#include "data/table_numbers.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "runtime/value.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "support/dbfread.h"
#include "support/network_of_this_copy.h"
#include "support/table_rows.h"

namespace vyr::maintenance {
namespace {

using runtime::Date;
using runtime::Value;

// The day of the fixture's documents. It lies inside the one accounting period the fixture
// declares and in the first quarter, which the test of the period limits relies on.
const Date kDay = Date::fromYmd(2025, 3, 10);

Value v(const char* text) { return Value(std::string(text)); }
Value v(double number) { return Value(number); }
// The int form is needed as well as the double one: a literal 0 converts equally well to a null
// text pointer and to a double, so without this overload v(0) would not compile. Numbers are
// stored as doubles either way.
Value v(int number) { return Value(static_cast<double>(number)); }

// Counts the places where the text occurs. The search goes on one character after each match, so
// overlapping matches count too: "aa" occurs twice in "aaa".
std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// A company in which every check passes: one customer and one supplier with
// an invoice each, its VAT line, due date and entry; an extra movement; a
// bank with a movement; an asset; an activity and a report. Each case adds
// to it the one fault a check finds.
class Checker {
public:
    // Changes global folders and settings and keeps the old values for the destructor, then fills
    // the tables from the ground up: accounts first, then the types that name them, the parties
    // that use the types, and last the documents. The links are by number and account, so a
    // changed value here may turn a passing check into a finding in cases that seem unrelated.
    Checker() {
        savedBin_ = core::CARPETABIN;
        std::filesystem::create_directories(company.root.path() / "bin");
        // The report is written to this folder, by joining the folder and the file name as text,
        // so the slash at the end is required.
        core::CARPETABIN = (company.root.path() / "bin").string() + "/";
        auto& settings = settings::companySettings();
        savedEuros_ = settings.ENEUROS;
        savedPeriods_ = settings.APERIODOSCONTABLES;
        settings.ENEUROS = true;
        // The only open period is 2025. Cases about a closed year date their rows in 2024, before
        // it.
        settings.APERIODOSCONTABLES = {{Date::fromYmd(2025, 1, 1), Date::fromYmd(2025, 12, 31)}};
        // Kept because StoredSelection writes its own texts into this setting.
        savedChecks_ = settings::programSettings().PARAMCONTROL;
        for (const char* code :
             {"4300001", "7000000", "4770000", "5720001", "4000001", "6000000", "4720000"})
            company.addAccount(code, std::string("Cuenta ") + code);
        // The letters of TIPO depend on the table. Here and in the VAT lines R goes with issued
        // invoices and S with received ones; in the operation types and the due dates E is issued
        // and R is received. A fault added with the letter of another table lands on the other
        // kind of invoice.
        add(data::kTiposIva, {{"TIPO", v("R")},
                              {"NUMERO", v(1)},
                              {"TEXTO", v("General")},
                              {"IVA", v(21)},
                              {"CTA_IVA", v("4770000")}});
        add(data::kTiposIva, {{"TIPO", v("S")},
                              {"NUMERO", v(1)},
                              {"TEXTO", v("General")},
                              {"IVA", v(21)},
                              {"CTA_IVA", v("4720000")}});
        add(data::kTiposOperacion,
            {{"TIPO", v("E")}, {"NUMERO", v(1)}, {"TEXTO", v("Ventas")}, {"CUENTA", v("7000000")}});
        add(data::kTiposOperacion, {{"TIPO", v("R")},
                                    {"NUMERO", v(1)},
                                    {"TEXTO", v("Compras")},
                                    {"CUENTA", v("6000000")}});
        // The customer's account, VAT type and operation type all exist. The invoice below repeats
        // the account in CLCUENTA, and the check of issued invoices compares the two.
        add(data::kClientes, {{"NUMERO", v(1)},
                              {"NOMBRE", v("Cliente uno")},
                              {"CUENTA", v("4300001")},
                              {"IVA", v(1)},
                              {"OPERACION", v(1)}});
        add(data::kProveedores, {{"NUMERO", v(1)},
                                 {"NOMBRE", v("Proveedor uno")},
                                 {"CUENTA", v("4000001")},
                                 {"IVA", v(1)},
                                 {"OPERACION", v(1)}});
        add(data::kBancos,
            {{"NUMERO", v(1)}, {"NOMBRE", v("Banco uno")}, {"CUENTA", v("5720001")}});
        // The total of 121 is the base of 100 plus the VAT of 21 in the line below, and the due
        // date carries the same 121. A case that changes one of the three has to change the
        // others, unless the mismatch is the fault it wants.
        add(data::kEmitidas, {{"NUMERO", v(1)},
                              {"CNUMERO", v(1)},
                              {"TIPONUM", v("1")},
                              {"FECHA", Value(kDay)},
                              {"CLIENTE", v(1)},
                              {"CLCUENTA", v("4300001")},
                              {"TIPOOP", v(1)},
                              {"TOCUENTA", v("7000000")},
                              {"TOTAL", v(121)}});
        add(data::kLineasIva, {{"TIPO", v("R")},
                               {"FACTURA", v(1)},
                               {"NUMERO", v(1)},
                               {"BASE", v(100)},
                               {"IVA", v(21)},
                               {"IVA_TOTAL", v(21)},
                               {"IVA_CTA", v("4770000")}});
        add(data::kVencimientos,
            {{"NUMERO", v(1)}, {"TIPO", v("E")}, {"TPNUMERO", v(1)}, {"IMPORTE", v(121)}});
        add(data::kRecibidas, {{"NUMERO", v(1)},
                               {"CNUMERO", v(1)},
                               {"TIPONUM", v("1")},
                               {"FECHA", Value(kDay)},
                               {"PROVEEDOR", v(1)},
                               {"PRCUENTA", v("4000001")},
                               {"TIPOOP", v(1)},
                               {"TOCUENTA", v("6000000")},
                               {"TOTAL", v(121)}});
        add(data::kLineasIva, {{"TIPO", v("S")},
                               {"FACTURA", v(1)},
                               {"NUMERO", v(1)},
                               {"BASE", v(100)},
                               {"IVA", v(21)},
                               {"IVA_TOTAL", v(21)},
                               {"IVA_CTA", v("4720000")}});
        // Due dates of received invoices are negative: -121 settles a total of 121. Their NUMERO
        // runs on from the issued one's, because the numbers are shared by the whole table.
        add(data::kVencimientos,
            {{"NUMERO", v(2)}, {"TIPO", v("R")}, {"TPNUMERO", v(1)}, {"IMPORTE", v(-121)}});
        // As the entry writer lays an entry out: debits, head row, credits.
        company.addRow('E', 1, "4300001", 121, kDay, 1);
        // The head row has neither account nor amount. The other rows add up to zero: 121 - 100 -
        // 21.
        company.addRow('E', 1, "", 0, kDay, 1);
        company.addRow('E', 1, "7000000", -100, kDay, 1);
        company.addRow('E', 1, "4770000", -21, kDay, 1);
        add(data::kExtras,
            {{"NUMERO", v(1)}, {"FECHA", Value(kDay)}, {"TIPO", v("M")}, {"TEXTO", v("Pago")}});
        // The two lines of the extra movement balance by side, 100 on D against 100 on H; the
        // amounts themselves are both positive.
        addLine(1, 1, "6000000", "D", 100);
        addLine(2, 1, "4000001", "H", 100);
        add(data::kMovBancos, {{"BANCO", v(1)},
                               {"NUMERO", v(1)},
                               {"TEXTO", v("Cobro")},
                               {"FECHA", Value(kDay)},
                               {"TOTAL", v(50)}});
        // The payment lines of a treasury movement must add up to its TOTAL, 50 here.
        add(data::kPagos, {{"BANCO", v(1)}, {"NUMERO", v(1)}, {"IMPORTE", v(50)}});
        // The asset names three accounts that are in the chart and has no depreciation table yet;
        // the case about depreciation writes one.
        add(data::kBienesInversion, {{"NOMBRE", v("Furgoneta")},
                                     {"CUENBIEN", v("6000000")},
                                     {"CUENDOTA", v("6000000")},
                                     {"CUENAMORT", v("4000001")}});
        add(data::kActividades, {{"NUMERO", v(1)}, {"NOMBRE", v("Comercio")}});
        add(data::kInformes, {{"NUMERO", v(1)}, {"NOMBRE", v("Balance")}});
    }
    // Puts the global values back before the members go, so the next company starts from the
    // settings found and not from these.
    ~Checker() {
        auto& settings = settings::companySettings();
        settings.ENEUROS = savedEuros_;
        settings.APERIODOSCONTABLES = savedPeriods_;
        settings::programSettings().PARAMCONTROL = savedChecks_;
        core::CARPETABIN = savedBin_;
    }

    // Fetches the table from the registry on each call and keeps no reference, because a run
    // closes tables and the registry opens them again when they are next asked for.
    data::JSERVER& table(int number) { return *company.registry.N(number); }
    // Returns the number of the new record, which set takes to change that record later. It is the
    // physical position and not the NUMERO field.
    std::uint32_t add(int number, test::FieldValues fields) {
        return test::appendRecord(table(number), fields);
    }
    void set(int number, std::uint32_t record, test::FieldValues fields) {
        test::setRecord(table(number), record, fields);
    }
    // The first number is the line's own and the second that of the extra movement it belongs to.
    // Line numbers are meant to be unique over the whole table, as due dates refer to them.
    std::uint32_t addLine(double number, double extra, const char* account, const char* side,
                          double amount) {
        return add(data::kExapun, {{"NUMERO", v(number)},
                                   {"EXTRA", v(extra)},
                                   {"CUENTA", v(account)},
                                   {"AYUDA", v("Apunte")},
                                   {"DH", v(side)},
                                   {"IMPORTE", v(amount)}});
    }
    // A remittance of 500 whose one line of 500 does not add up to zero.
    void addUnbalancedRemittance() {
        // Remittances are filed as treasury movements under bank -3 instead of a real bank, and
        // the report names them as remittances for that reason.
        add(data::kMovBancos, {{"BANCO", v(-3)},
                               {"NUMERO", v(2)},
                               {"TEXTO", v("Remesa")},
                               {"FECHA", Value(kDay)},
                               {"TOTAL", v(500)}});
        add(data::kPagos, {{"BANCO", v(-3)}, {"NUMERO", v(2)}, {"IMPORTE", v(500)}});
    }
    // Builds a selection with everything off except the switches given. The switches that delete
    // and renumber are off too unless named, so a run made with it only reports.
    static CheckSelection only(const std::vector<CheckSwitch>& on) {
        CheckSelection selection(kCheckCount, false);
        for (const CheckSwitch position : on) selection[position] = true;
        return selection;
    }
    // The run's answer; the report, as UTF-8, in report_.
    int run(const CheckSelection& selection, Date from = {}, Date to = {}) {
        // A new checker serves each run, and its file is read once the run is over. If the file
        // cannot be opened the text is simply empty, so the failure shows up in the checks on the
        // report.
        CONTROLFICHEROS checker;
        const int answer = checker.PROCESA(nullptr, selection, from, to);
        std::ifstream in(checker.FICHERO(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // The report is converted because the texts looked for are written in UTF-8 in this
        // source; accented words would not be found otherwise.
        report_ = runtime::toUtf8(text.str());
        return answer;
    }
    // Counts findings by the words that open each one. A warning about a whole section, such as
    // the one on duplicated transfers, lacks those words: it makes the run answer 2 and still
    // counts as no finding.
    std::size_t findings() const { return count(report_, "Error en :"); }

    test::AccountingCompany company{7};
    std::string report_;

private:
    std::string savedBin_;
    std::string savedChecks_;
    bool savedEuros_ = false;
    std::vector<settings::PeriodoContable> savedPeriods_;
};

// Turns on all the checks but not the two switches that change data, deletion of internal errors
// and renumbering of extra lines, so the run leaves the company as it is.
CheckSelection everything() {
    CheckSelection selection(kCheckCount, true);
    selection[kInternos] = false;
    selection[kCorregirExtras] = false;
    return selection;
}

// This test guards the fixture as much as the checker: if the base company had a fault of its own,
// the counts of many cases below would be off. The closing block of advice must be missing too,
// since it belongs to reports with findings.
TEST(DataChecker, ASoundCompanyLeavesAReportWithHeadAndFootOnly) {
    Checker c;
    EXPECT_EQ(c.run(everything()), 1) << c.report_;
    EXPECT_EQ(c.findings(), 0u) << c.report_;
    EXPECT_NE(c.report_.find("Errores en ficheros"), std::string::npos);
    EXPECT_EQ(c.report_.find("Si tiene algún problema"), std::string::npos);
}

TEST(DataChecker, EachCheckFindsItsFault) {
    // A purchase of 2024 and the closing that brings both its accounts to zero.
    const auto closedYear = [](Checker& c) {
        // The purchase puts 50 on 6000000 and -50 on 4000001, and the closing rows, marked Z,
        // reverse both, so each account stands at zero at the end of 2024.
        c.company.addRow('X', 2, "6000000", 50, Date::fromYmd(2024, 6, 1), 3);
        c.company.addRow('X', 2, "4000001", -50, Date::fromYmd(2024, 6, 1), 3);
        c.company.addRow('X', 3, "", 0, Date::fromYmd(2024, 12, 31), 4, " ", 'Z');
        c.company.addRow('X', 3, "6000000", -50, Date::fromYmd(2024, 12, 31), 4, " ", 'Z');
        c.company.addRow('X', 3, "4000001", 50, Date::fromYmd(2024, 12, 31), 4, " ", 'Z');
    };
    // An empty list of texts means that the run must pass. Otherwise the run must answer 2,
    // contain the texts and have exactly that number of findings, which catches a fault that sets
    // off a second check by accident.
    struct Case {
        const char* what;
        std::vector<CheckSwitch> on;
        std::function<void(Checker&)> fault;
        std::vector<const char*> texts;  // in the report, in this order
        std::size_t findings;
    };
    const Case cases[] = {
        {"account of 8 digits",
         {kCuentas},
         [](Checker& c) { c.company.addAccount("43000020", "Larga"); },
         {"cuenta 43000020 Larga", "no tiene 7 dígitos"},
         1},
        {"account without a name, default payment form missing",
         {kCuentas},
         [](Checker& c) {
             const auto r = c.company.addAccount("4300009", "");
             // The fixture has no payment forms, so form 5 cannot exist. With the missing name
             // that makes two findings on one account.
             c.set(data::kCuentas, r, {{"PTIPO", v(5)}});
         },
         {"le falta el texto descriptivo", "forma de pago por defecto inexistente"},
         2},
        {"balance after the closing, on an account it closes and on one it leaves out",
         {kCuentas},
         [](Checker& c) {
             // The closing names only 6000000 and is a cent short there: 50 - 49.99 leaves 0.01.
             // It leaves out 4000001, which keeps its -50. Both must be reported, the account
             // closed badly and the one not closed at all.
             c.company.addRow('X', 2, "", 0, Date::fromYmd(2024, 12, 31), 2, " ", 'Z');
             c.company.addRow('X', 2, "6000000", 50, Date::fromYmd(2024, 6, 1), 3);
             c.company.addRow('X', 2, "4000001", -50, Date::fromYmd(2024, 6, 1), 3);
             c.company.addRow('X', 2, "6000000", -49.99, Date::fromYmd(2024, 12, 31), 4, " ", 'Z');
         },
         {"CUADRE DE CUENTAS", "cuenta 4000001", "el saldo tras el cierre al 31/12/24 es -50,00",
          "y debiera ser cero",
          "Solución propuesta : revise los movimientos de esta cuenta, para encontrar la causa.",
          "cuenta 6000000", "el saldo tras el cierre al 31/12/24 es 0,01"},
         2},
        {"a closed year that nets to zero, the next year open",
         {kCuentas},
         [&](Checker& c) {
             closedYear(c);
             // The rows marked A open 2025 with the balances that the closing had cancelled. They
             // must not count towards the balance at the end of 2024, which stays at zero.
             c.company.addRow('X', 4, "4000001", -50, Date::fromYmd(2025, 1, 1), 1, " ", 'A');
             c.company.addRow('X', 4, "6000000", 50, Date::fromYmd(2025, 1, 1), 1, " ", 'A');
         },
         {},
         0},
        {"an entry dated in the closed year, posted after its closing",
         {kCuentas},
         [&](Checker& c) {
             closedYear(c);
             // Dated in March 2024 but entered after the closing, so the closing could not include
             // it. For 4000001 the balance is -50 + 50 + 605 = 605, and 5720001 is left with -605.
             c.company.addRow('B', 5, "4000001", 605, Date::fromYmd(2024, 3, 31), 5);
             c.company.addRow('B', 5, "5720001", -605, Date::fromYmd(2024, 3, 31), 5);
         },
         {"cuenta 4000001", "el saldo tras el cierre al 31/12/24 es 605,00", "cuenta 5720001",
          "el saldo tras el cierre al 31/12/24 es -605,00"},
         2},
        {"treasury account in an invoice",
         {kCuentas},
         [](Checker& c) { c.company.addRow('E', 1, "5720001", 0, kDay, 1); },
         {"cuenta de tesorería 5720001", "incorrectamente usada en la factura emitida"},
         1},
        {"unbalanced entry",
         {kCuentas},
         [](Checker& c) {
             // The entry comes to 10.01 - 10 = 0.01, which is enough to be unbalanced. A further
             // entry on the next day follows it, so the faulty one is not the last of the journal.
             c.company.addRow('X', 5, "", 0, kDay, 2);
             c.company.addRow('X', 5, "6000000", 10.01, kDay, 2);
             c.company.addRow('X', 5, "4000001", -10, kDay, 2);
             c.company.addRow('X', 6, "", 0, kDay.addDays(1), 3);
         },
         {"DIARIO", "asiento descuadrado"},
         1},
        {"entry balanced within a thousandth",
         {kCuentas},
         [](Checker& c) {
             c.company.addRow('X', 5, "", 0, kDay, 2);
             // The difference is 0.0005, below a thousandth, and has to pass as rounding.
             c.company.addRow('X', 5, "6000000", 10.0005, kDay, 2);
             c.company.addRow('X', 5, "4000001", -10, kDay, 2);
             c.company.addRow('X', 6, "", 0, kDay.addDays(1), 3);
         },
         {},
         0},
        {"entry line of no account",
         {kCuentas},
         [](Checker& c) {
             c.company.addRow('X', 5, "", 0, kDay, 2);
             // Account 6290000 is not in the chart. The amounts do add up to zero, yet the entry
             // is expected to be reported as unbalanced besides, which makes the two findings.
             c.company.addRow('X', 5, "6290000", 10, kDay, 2);
             c.company.addRow('X', 5, "4000001", -10, kDay, 2);
             c.company.addRow('X', 6, "", 0, kDay.addDays(1), 3);
         },
         {"no existe la cuenta 6290000", "al generarse el asiento", "asiento descuadrado"},
         2},
        {"entry line on an empty account",
         {kCuentas},
         [](Checker& c) {
             c.company.addRow('X', 5, "", 0, kDay, 2);
             c.company.addRow('X', 5, "6000000", 10, kDay, 2);
             // A row without an account is normal as the head of an entry, where its amount is 0.
             // Here it carries -10, and that amount is what makes it a fault.
             c.company.addRow('X', 5, "", -10, kDay, 2);
             c.company.addRow('X', 6, "", 0, kDay.addDays(1), 3);
         },
         {"hay un apunte sin cuenta de -10,00", "al generarse el asiento", "asiento descuadrado"},
         2},
        {"repeated operation type, and a customer class one of no account",
         {kTiposOperacion},
         [](Checker& c) {
             // Type R number 1 is already Compras, so this one repeats it. The second type added
             // is of class C, whose account 1 is not in the chart, and it must raise nothing.
             c.add(data::kTiposOperacion, {{"TIPO", v("R")},
                                           {"NUMERO", v(1)},
                                           {"TEXTO", v("Otra")},
                                           {"CUENTA", v("6000000")}});
             c.add(data::kTiposOperacion, {{"TIPO", v("C")},
                                           {"NUMERO", v(2)},
                                           {"TEXTO", v("Mayoristas")},
                                           {"CUENTA", v("1")}});
         },
         {"el tipo Otra", "está repetido con Compras"},
         1},
        {"VAT type with a rate and no account",
         {kTiposIva},
         [](Checker& c) {
             c.add(data::kTiposIva, {{"TIPO", v("R")},
                                     {"NUMERO", v(2)},
                                     {"TEXTO", v("Reducido")},
                                     {"IVA", v(10)},
                                     {"CTA_IVA", v("4779999")}});
             // This type has the same missing account as the one above and no rate. It must pass,
             // as an account is asked for only where there is VAT to post; hence one finding and
             // not two.
             c.add(data::kTiposIva, {{"TIPO", v("R")},
                                     {"NUMERO", v(3)},
                                     {"TEXTO", v("Exento")},
                                     {"CTA_IVA", v("4779999")}});
         },
         {"TIPOS DE IVA REPERCUTIDO", "el tipo Reducido",
          "tiene una cuenta de IVA inexistente = 4779999"},
         1},
        {"customer of a VAT type that does not exist",
         {kClientes},
         [](Checker& c) {
             c.add(data::kClientes, {{"NUMERO", v(2)},
                                     {"NOMBRE", v("Cliente dos")},
                                     {"CUENTA", v("4300001")},
                                     {"IVA", v(4)}});
         },
         {"el cliente Cliente dos", "tiene un tipo de IVA erróneo"},
         1},
        {"two customers numbered 0",
         {kClientes},
         [](Checker& c) {
             // Both customers have the number 0. Each is reported as having no number, and the
             // pair is not also reported as repeated.
             for (const char* name : {"Cero uno", "Cero dos"})
                 c.add(data::kClientes,
                       {{"NUMERO", v(0)}, {"NOMBRE", v(name)}, {"CUENTA", v("4300001")}});
         },
         {"no tiene número interno", "no tiene número interno"},
         2},
        {"supplier of an income-tax account that does not exist",
         {kProveedores},
         [](Checker& c) {
             c.set(data::kProveedores, 1, {{"CTAIRPF", v("4751000")}});
         },
         {"tiene una cuenta IRPF inexistente 4751000"},
         1},
        {"bank without a number or an account",
         {kBancos},
         [](Checker& c) {
             // A single record gives two findings, one for the number and one for the account.
             c.add(data::kBancos, {{"NUMERO", v(0)}, {"NOMBRE", v("Caja")}});
         },
         {"al banco Caja", "no tiene número interno", "tiene una cuenta inexistente"},
         2},
        {"VAT amount off by more than five cents",
         {kEmitidas},
         [](Checker& c) {
             // The base of 100 at 21 per cent gives 21, so 21.06 is six cents off, past the
             // margin. The total and the due date are raised by the same six cents to keep the
             // other checks of the invoice quiet.
             c.set(data::kLineasIva, 1, {{"IVA_TOTAL", v(21.06)}});
             c.set(data::kEmitidas, 1, {{"TOTAL", v(121.06)}});
             c.set(data::kVencimientos, 1, {{"IMPORTE", v(121.06)}});
         },
         {"el cálculo del IVA no es correcto", "es distinto a 21,06"},
         1},
        {"VAT amount off by four cents",
         {kEmitidas},
         [](Checker& c) {
             // The same change with four cents, which stays within the margin and must not be
             // reported.
             c.set(data::kLineasIva, 1, {{"IVA_TOTAL", v(21.04)}});
             c.set(data::kEmitidas, 1, {{"TOTAL", v(121.04)}});
             c.set(data::kVencimientos, 1, {{"IMPORTE", v(121.04)}});
         },
         {},
         0},
        {"VAT lines short of the total",
         {kEmitidas, kSumaIva},
         [](Checker& c) {
             // The VAT lines come to 100 + 21 = 121 against a total of 131. The due date follows
             // the total, so only the comparison with the VAT lines can fail.
             c.set(data::kEmitidas, 1, {{"TOTAL", v(131)}});
             c.set(data::kVencimientos, 1, {{"IMPORTE", v(131)}});
         },
         {"la suma de bases imponibles de IVA mas el importe de IVA no coinciden"},
         1},
        {"VAT lines short of the total, not asked for",
         {kEmitidas},
         [](Checker& c) {
             // The same fault without the switch for that sum has to pass, which shows that the
             // comparison is made on request and not with every check of issued invoices.
             c.set(data::kEmitidas, 1, {{"TOTAL", v(131)}});
             c.set(data::kVencimientos, 1, {{"IMPORTE", v(131)}});
         },
         {},
         0},
        {"customer account not the customer's",
         {kEmitidas},
         [](Checker& c) {
             // Account 4000001 is in the chart, so the finding is about the difference from the
             // customer's own account and not about a missing one.
             c.set(data::kEmitidas, 1, {{"CLCUENTA", v("4000001")}});
         },
         {"tiene una cuenta de cliente = 4000001", "diferente a la del cliente = 4300001"},
         1},
        {"due date carrying an account",
         {kEmitidas, kVtosFacturas},
         [](Checker& c) {
             // A due date that carries an account is left out of the sum, so the invoice has 0 in
             // due dates against its total of 121 although the amount was not touched.
             c.set(data::kVencimientos, 1, {{"CUENTA", v("4300001")}});
         },
         {"la suma de vencimientos no coincide con el total"},
         1},
        {"gap in the issued numbers",
         {kEmitidas, kNumerosEmitidas},
         [](Checker& c) {
             // Under TIPONUM 1 the year 2025 now holds 1, 2 and 4, and the missing 3 is the one
             // finding expected. The numbers 52 and 54 under TIPONUM 9 have a gap as well, which
             // must not be reported.
             for (const double n : {2.0, 4.0}) {
                 c.add(data::kEmitidas, {{"NUMERO", v(n)},
                                         {"CNUMERO", v(n)},
                                         {"TIPONUM", v("1")},
                                         {"FECHA", Value(kDay)},
                                         {"CLCUENTA", v("4300001")}});
                 c.add(data::kEmitidas, {{"NUMERO", v(n + 10)},
                                         {"CNUMERO", v(n + 50)},
                                         {"TIPONUM", v("9")},
                                         {"FECHA", Value(kDay)},
                                         {"CLCUENTA", v("4300001")}});
             }
             // Number 1 again, under the same TIPONUM but in 2026: the sequence starts afresh with
             // the year, so this is neither a repeat nor a gap.
             c.add(data::kEmitidas, {{"NUMERO", v(30)},
                                     {"CNUMERO", v(1)},
                                     {"TIPONUM", v("1")},
                                     {"FECHA", Value(Date::fromYmd(2026, 1, 2))},
                                     {"CLCUENTA", v("4300001")}});
         },
         {"no es consecutiva con"},
         1},
        {"received invoice without an expense account",
         {kRecibidas},
         [](Checker& c) {
             c.set(data::kRecibidas, 1, {{"TOCUENTA", v("")}});
         },
         {"tiene una cuenta de gasto inexistente"},
         1},
        {"adjustment on an account that is not there",
         {kRecibidas},
         [](Checker& c) {
             // The account is stored short, as 43, and the report shows it filled up with zeros to
             // 4300000. The amount of 0 leaves the sums of invoice 1 alone.
             c.add(data::kAjustes,
                   {{"TIPO", v("E")}, {"NUMERO", v(1)}, {"CUENTA", v("43")}, {"IMPORTE", v(0)}});
         },
         {"AJUSTES EN FACTURAS", "no existe la cuenta 4300000"},
         1},
        {"adjustment of a deleted invoice",
         {kEmitidas},
         [](Checker& c) {
             // There is no invoice 9. The adjustment can then be named only by its own account and
             // amount, and the report adds the values of the record.
             c.add(
                 data::kAjustes,
                 {{"TIPO", v("E")}, {"NUMERO", v(9)}, {"CUENTA", v("4300001")}, {"IMPORTE", v(5)}});
         },
         {"ajuste asociado a la cuenta 4300001 e importe",
          "esta asociado a una factura inexistente", "Valores de este registro"},
         1},
        {"VAT line of no kind",
         {kImportesIva},
         [](Checker& c) {
             // The fixture holds two VAT lines, so this is record 3. With an unknown kind there is
             // no invoice to name and the report falls back on the record number.
             c.add(data::kLineasIva, {{"TIPO", v("X")}, {"FACTURA", v(1)}});
         },
         {"el registro num. 3", "no tiene un tipo de factura válido[X]"},
         1},
        {"input VAT line of a negative type looks up the output types",
         {kImportesIva},
         [](Checker& c) {
             // A negative type in a received line is looked up among the output types. Type -1
             // finds output type 1 and passes; type -3 has no output type 3 and is the one
             // finding.
             c.set(data::kLineasIva, 2, {{"NUMERO", v(-1)}});
             c.add(data::kLineasIva, {{"TIPO", v("S")}, {"FACTURA", v(1)}, {"NUMERO", v(-3)}});
         },
         {"la factura recibida", "tiene un tipo de IVA inexistente"},
         1},
        {"extra movement off by a cent",
         {kExtras},
         [](Checker& c) {
             // Record 2 is the H line, now 99.99 against 100 on the D side. One cent is already
             // too much for an extra movement.
             c.set(data::kExapun, 2, {{"IMPORTE", v(99.99)}});
         },
         {"MOV. EXTRAS", "no está cuadrado"},
         1},
        {"extra movement line without an account",
         {kExtras},
         [](Checker& c) {
             c.set(data::kExapun, 2, {{"CUENTA", v("")}});
         },
         {"MOV. EXTRAS", "tiene una cuenta inexistente = "},
         1},
        {"extra movement off by a thousandth",
         {kExtras},
         [](Checker& c) {
             // One thousandth off, 99.999 against 100, is within the margin.
             c.set(data::kExapun, 2, {{"IMPORTE", v(99.999)}});
         },
         {},
         0},
        {"VAT account in an ordinary extra movement, not in an opening",
         {kExtras},
         [](Checker& c) {
             // The line's amount is 0 so that movement 1 stays balanced and only its account is at
             // fault. The same account in movement 2, an opening of TIPO A, has to be accepted.
             c.addLine(3, 1, "4720000", "D", 0);
             c.add(data::kExtras, {{"NUMERO", v(2)},
                                   {"FECHA", Value(kDay)},
                                   {"TIPO", v("A")},
                                   {"TEXTO", v("Apertura")}});
             c.addLine(4, 2, "4720000", "D", 0);
         },
         {"La cuenta 4720000", "corresponde a una cuenta incluida en los tipos de IVA"},
         1},
        {"remittance whose lines do not add up to zero",
         {kMovBancos},
         [](Checker& c) { c.addUnbalancedRemittance(); },
         {"Remesas de vencimientos -&gt; la remesa Remesa", "no está cuadrado 0.00&lt;&gt;500.00"},
         1},
        {"transfer referenced twice",
         {kMovBancos},
         [](Checker& c) {
             // Both movements refer to the same transfer, NUMEROT 12 of BANCOT 1, and each one
             // taken alone is in order. The repeat is reported as a numbered warning for the
             // section, hence no counted finding.
             for (const double n : {2.0, 3.0}) {
                 c.add(data::kMovBancos, {{"BANCO", v(1)},
                                          {"NUMERO", v(n)},
                                          {"TEXTO", v("Tr")},
                                          {"FECHA", Value(kDay)},
                                          {"TOTAL", v(10)}});
                 c.add(data::kPagos, {{"BANCO", v(1)},
                                      {"NUMERO", v(n)},
                                      {"IMPORTE", v(10)},
                                      {"NUMEROT", v(12)},
                                      {"BANCOT", v(1)},
                                      {"DIRSUBCTA", v("5720001")}});
             }
         },
         {"PAGOS DE MOV. DE TESORER", "1. Trasferencias entre bancos duplicadas",
          "borrar estos movimientos y crearlos de nuevo"},
         0},
        {"direct account of another bank outside a transfer",
         {kMovBancos},
         [](Checker& c) {
             // The payment is charged straight to the account of the new bank and has no transfer
             // fields filled in, which is what makes another bank's account wrong there.
             c.add(data::kBancos,
                   {{"NUMERO", v(2)}, {"NOMBRE", v("Caja")}, {"CUENTA", v("5700000")}});
             c.company.addAccount("5700000", "Caja");
             c.set(data::kPagos, 1, {{"DIRSUBCTA", v("5700000")}});
         },
         {"Banco uno el mov. Tesorería Cobro", "y esta cuenta corresponde a otra entidad", "(Caja)",
          "Otro banco"},
         1},
        {"treasury movement of a bank that is gone",
         {kMovBancos},
         [](Checker& c) {
             // The movement now belongs to bank 7, which does not exist, so the report cannot name
             // the bank and gives the record number and its values.
             c.set(data::kMovBancos, 1, {{"BANCO", v(7)}});
         },
         {"Registro : 1", "no existe el banco 7", "Valores de este registro"},
         1},
        {"due dates repeated and of no amount",
         {kVencimientos},
         [](Checker& c) {
             // One record with two faults: number 2 is already the due date of the received
             // invoice, and the amount is zero.
             c.add(data::kVencimientos,
                   {{"NUMERO", v(2)}, {"TIPO", v("E")}, {"TPNUMERO", v(1)}, {"IMPORTE", v(0)}});
         },
         {"está repetido en la factura recibida", "tiene un importe cero"},
         2},
        {"extra line whose due dates fall short",
         {kExtras, kVtosExtras},
         [](Checker& c) {
             c.add(data::kVencimientos,
                   {{"NUMERO", v(3)}, {"TIPO", v("X")}, {"TPNUMERO", v(2)}, {"IMPORTE", v(-60)}});
         },
         {"APUNTES DE MOV. EXTRAS", "apunte Apunte",
          "la suma de vencimientos no coincide con el total"},
         1},
        {"due date of no document",
         {kVencimientos},
         [](Checker& c) {
             c.add(data::kVencimientos,
                   {{"NUMERO", v(3)}, {"TIPO", v("Q")}, {"TPNUMERO", v(1)}, {"IMPORTE", v(5)}});
         },
         {"Registro : 3", "no asignado a facturas ni extras"},
         1},
        {"asset depreciated beyond its plan",
         {kBienesInversion},
         [](Checker& c) {
             // The depreciation table is one text, a line per year, with fields split by the byte
             // B7. In 2025 the last amount is 1000.01 against 1000.00 planned, while 2024 is equal
             // and passes. The literal is cut after each B7 that is followed by a digit, because a
             // hexadecimal escape takes in all the hex digits after it and would swallow the start
             // of the date.
             c.set(data::kBienesInversion, 1,
                   {{"CUADRO", v("2024\xB7"
                                 "01/01/2024\xB7"
                                 "31/12/2024\xB7"
                                 "1000.00\xB7M\xB7"
                                 "1000.00\r\n2025\xB7"
                                 "01/01/2025\xB7"
                                 "31/12/2025\xB7"
                                 "1000.00\xB7M\xB7"
                                 "1000.01")}});
         },
         {"el bien Furgoneta", "Ha amortizado mas de lo previsto en el año 2025"},
         1},
        {"activity numbered as another",
         {kActividades},
         [](Checker& c) {
             c.add(data::kActividades, {{"NUMERO", v(1)}, {"NOMBRE", v("Taller")}});
         },
         {"Taller", "Tiene el mismo número (1) que Comercio", "NOMBRE: Taller"},
         1},
    };
    for (const Case& c : cases) {
        // A new company for each case. Its destructor puts the global settings back before the
        // next one saves them again.
        Checker company;
        c.fault(company);
        const int answer = company.run(Checker::only(c.on));
        const std::string& report = company.report_;
        EXPECT_EQ(answer, c.texts.empty() ? 1 : 2) << c.what << "\n" << report;
        EXPECT_EQ(company.findings(), c.findings) << c.what << "\n" << report;
        std::size_t at = 0;
        for (const char* text : c.texts) {
            // Each search starts where the text before was found, so the texts must appear in the
            // order given. After a missing text the rest are not looked for, which keeps one
            // failure from being reported several times.
            at = report.find(text, at);
            EXPECT_NE(at, std::string::npos) << c.what << ": " << text << "\n" << report;
            if (at == std::string::npos) break;
        }
    }
}

}  // namespace
}  // namespace vyr::maintenance

namespace vyr::maintenance {
namespace {

// The connection of a user with the administrator permission, which the
// deletion of internal errors asks for.
class Administrator {
public:
    // Sets up a network connection for as long as the object lives and ends it in the destructor.
    // With false the user is connected but lacks the permission, which is a different case from
    // having no connection at all.
    explicit Administrator(bool permission = true) {
        core::INIRED(core::NetworkSettings{}).USUARIO.LADMINISTRADOR = permission;
    }
    ~Administrator() { core::endNetwork(); }
};

// Walks the table in its current order and leaves it at the end. Deleted records are not met, and
// the order is that of the numbers and not of the records: a bank 0 appended after bank 1 comes
// back first.
std::vector<double> numbers(data::JSERVER& table, const char* field = "NUMERO") {
    std::vector<double> found;
    for (table.GOTOP(); !table.EOF_(); table.SKIP())
        found.push_back(table.FIELDGET(field).asNumber());
    return found;
}

// Each check closes the tables it took once it has read them, and the run
// closes the accounts; the registry opens them again on their next use. The
// run holds the company write lock, which with a network connection locks
// the registry too: the tables are closed all the same.
TEST(DataChecker, ChecksCloseTheTablesTheyTook) {
    // The list holds the tables that must be closed after the run; a table left open on purpose is
    // simply not named. The first case selects no check at all, and the run still has to close the
    // accounts.
    struct Case {
        const char* what;
        std::vector<CheckSwitch> on;
        std::vector<int> closed;
    };
    const Case cases[] = {
        {"the run's accounts", {}, {data::kCuentas}},
        {"accounts and journal", {kCuentas}, {data::kCuentas, data::kBancos, data::kDiario}},
        {"operation types", {kTiposOperacion}, {data::kTiposOperacion}},
        {"VAT types", {kTiposIva}, {data::kTiposIva}},
        {"customers", {kClientes}, {data::kClientes, data::kTiposIva, data::kTiposOperacion}},
        {"suppliers", {kProveedores}, {data::kProveedores, data::kTiposIva, data::kTiposOperacion}},
        {"banks", {kBancos}, {data::kBancos}},
        {"activities", {kActividades}, {data::kActividades}},
        {"reports", {kInformes}, {data::kInformes}},
        // The invoices themselves stay open for the adjustments that follow.
        {"issued invoices and their numbers",
         {kEmitidas, kNumerosEmitidas},
         {data::kClientes, data::kProveedores, data::kTiposOperacion, data::kVencimientos,
          data::kLineasIva}},
        {"received invoices and their numbers",
         {kRecibidas, kNumerosRecibidas},
         {data::kProveedores, data::kTiposOperacion, data::kVencimientos, data::kLineasIva}},
    };
    for (const bool network : {false, true}) {
        for (const Case& c : cases) {
            Checker company;
            // Declared after the company, so the connection ends before the company is destroyed.
            std::optional<Administrator> net;
            if (network) net.emplace();
            // Building the fixture opened the tables. They are closed here, so a table found open
            // after the run was opened by the run itself.
            company.company.registry.CERRAR();
            EXPECT_EQ(company.run(Checker::only(c.on)), 1) << c.what << "\n" << company.report_;
            for (const int table : c.closed)
                EXPECT_FALSE(company.company.registry.SIABIERTO(table))
                    << c.what << ": " << table << (network ? ", with the connection" : "");
        }
    }
}

// Each check closes the tables it walked once it is done with them, so that
// the next reader opens them afresh, with or without a network connection.
TEST(DataChecker, ChecksCloseTheTablesTheyWalked) {
    // Here the tables are open before the run, unlike in the test above, so the check has to close
    // them although it was not the one that opened them.
    struct Case {
        CheckSwitch check;
        std::vector<int> closed;
    };
    const std::vector<Case> cases{
        {kImportesIva, {data::kLineasIva}},
        {kExtras, {data::kExtras, data::kExapun}},
        {kMovBancos, {data::kMovBancos, data::kPagos, data::kBancos, data::kVencimientos}},
        {kVencimientos,
         {data::kRecibidas, data::kEmitidas, data::kExapun, data::kExtras, data::kVencimientos}},
        {kBienesInversion, {data::kBienesInversion}},
    };
    for (const bool network : {false, true}) {
        for (const Case& test : cases) {
            Checker c;
            std::optional<Administrator> net;
            if (network) net.emplace();
            // The fixture's records committed, as a finished save leaves them.
            for (const int number : test.closed) {
                data::JSERVER& table = c.table(number);
                ASSERT_TRUE(table.COMMIT());
                table.LW = false;
            }
            EXPECT_EQ(c.run(Checker::only({test.check})), 1) << c.report_;
            for (const int table : test.closed)
                EXPECT_FALSE(c.company.registry.SIABIERTO(table))
                    << "check " << test.check << ", table " << table
                    << (network ? ", with the connection" : "");
        }
    }
}

// The texts as Python prints a list of them.
std::string listed(const std::vector<std::string>& texts) {
    // Puts the texts in the form ['a', 'b'] plus a newline, to be compared with the output of a
    // script. An empty list gives the brackets alone. Quotes inside a text are not escaped, so the
    // cases must avoid them.
    std::string list;
    for (const std::string& text : texts) list += (list.empty() ? "'" : ", '") + text + "'";
    return "[" + list + "]\n";
}

// What a run deletes or repairs under the company write lock reaches the
// files, and its release marks the company as changed for the other copies
// (the hour of this copy's slot), whether the check left its table open or
// had to close it; a run that wrote nothing leaves the mark alone.
TEST(DataChecker, WhatARunWritesIsSavedAndMarkedAtTheRelease) {
    // For each case the field named is read from all the live records on disk and must match the
    // list in left, in record order; written tells whether the company has to be marked as
    // changed.
    struct Case {
        const char* what;
        CheckSwitch check;
        int table;
        std::function<void(Checker&)> fault;
        const char* field;
        std::vector<std::string> left;  // the field of the live records on disk
        bool written;
    };
    const Case cases[] = {
        {"a repeated activity",
         kActividades,
         data::kActividades,
         [](Checker& c) {
             c.add(data::kActividades, {{"NUMERO", v(1)}, {"NOMBRE", v("Otra")}});
         },
         "NOMBRE",
         {"Comercio"},
         true},
        {"a repeated report",
         kInformes,
         data::kInformes,
         [](Checker& c) {
             c.add(data::kInformes, {{"NUMERO", v(1)}, {"NOMBRE", v("Otro")}});
         },
         "NOMBRE",
         {"Balance"},
         true},
        {"a blank record",
         kBienesInversion,
         data::kPagos,
         [](Checker& c) { ASSERT_TRUE(c.table(data::kPagos).APPEND()); },
         "IMPORTE",
         {"50.0"},
         true},
        {"an invoice of another account than its customer's",
         kEmitidas,
         data::kEmitidas,
         [](Checker& c) {
             // The repair of party accounts asks first, unlike the deletions in the other cases,
             // so its answer is queued along with the fault.
             c.company.ui.answerYes();
             c.set(data::kEmitidas, 1, {{"CLCUENTA", v("4000001")}});
         },
         "CLCUENTA",
         {"4300001"},
         true},
        {"nothing to mend",
         kActividades,
         data::kActividades,
         [](Checker&) {},
         "NOMBRE",
         {"Comercio"},
         false},
    };
    for (const Case& k : cases) {
        Checker c;
        k.fault(c);
        // The fixture's own writes are finished before the network exists, so the mark read at the
        // end can come only from the run.
        c.company.registry.CERRAR();
        test::NetworkOfThisCopy network(c.company.root.path());
        core::clred()->USUARIO.LADMINISTRADOR = true;
        // Set again once the network object is made, so that the report still goes to the bin
        // folder of this company.
        core::CARPETABIN = (c.company.root.path() / "bin").string() + "/";
        CheckSelection selection = Checker::only({k.check});
        // Deletion is switched on in every case, even the one with nothing to mend, so the absence
        // of a mark there is due to the lack of changes and not to a run that only lists.
        selection[kInternos] = true;
        c.run(selection);
        EXPECT_FALSE(c.company.registry.SISEHAGRABADO()) << k.what << ": all committed";
        const std::filesystem::path file =
            c.company.folder() / (c.company.registry.NOMFICHERO(k.table) + ".dbf");
        // The file is read by dbfread in Python and not through the program's tables, so records
        // still waiting in memory would be missing here.
        EXPECT_EQ(test::readWithDbfread(file, std::string("print([str(r['") + k.field +
                                                  "']).strip() for r in table])"),
                  listed(k.left))
            << k.what << "\n"
            << c.report_;
        // Slots count from 1 and the Python list from 0, hence the subtraction. The value is
        // printed with repr, so an empty hour comes out as two quotes and a newline, the text
        // compared below.
        const std::string hour = test::readWithDbfread(
            test::NetworkOfThisCopy::controlTable(), "print(repr(list(table)[" +
                                                         std::to_string(core::clred()->slot() - 1) +
                                                         "]['HORA'].strip()))");
        EXPECT_EQ(hour != "''\n", k.written) << k.what << ": " << hour;
    }
}

TEST(DataChecker, StoredSelection) {
    Checker c;
    std::string& stored = settings::programSettings().PARAMCONTROL;
    // With nothing stored the default selection applies, and the VAT summary has a default of its
    // own. A selection is stored as one letter per check, S for on and N for off.
    stored.clear();
    EXPECT_EQ(storedChecks(LEEPARAMCONTROLFICHEROS()), kDefaultChecks);
    EXPECT_EQ(storedChecks(PARAMADMONIVA()), "SNNSSNNNSNNNSSSNNNNNNN");
    // A text shorter than the number of checks is filled up with checks turned on: here the second
    // switch is off and those from the third on are all on.
    stored = "SN";
    const CheckSelection padded = LEEPARAMCONTROLFICHEROS();
    EXPECT_TRUE(padded[kSumaIva]);
    EXPECT_FALSE(padded[kVtosExtras]);
    EXPECT_TRUE(std::all_of(padded.begin() + 2, padded.end(), [](bool on) { return on; }));
    // Only the fourth and ninth switches are on in this text. Others that the VAT summary turns on
    // by default, such as the first and the fifth, come out as N, so the stored choice wins over
    // that default.
    stored = "NNNSNNNNSNNNNNNNNNNNNN";
    EXPECT_EQ(storedChecks(PARAMADMONIVA()), "NNNSNNNNSNNNNNNNNNNNNN")
        << "the VAT summary takes the stored switches of its own checks";
    // With every switch on, the stored text still has N in two places, those of the two switches
    // that change data. A repair must therefore be chosen anew each time and cannot come back from
    // the settings.
    CheckSelection all(kCheckCount, true);
    EXPECT_EQ(storedChecks(all), "SSSSSNSSSSSSSSSSSSSNSS") << "repairs are never stored";
}

TEST(DataChecker, ReportFileOfTheUser) {
    Checker c;
    EXPECT_EQ(checkReportFile(), core::CARPETABIN + "errores.htm");
    Administrator net;
    // With a connection the user's number becomes part of the file name, so users sharing a bin
    // folder do not overwrite each other's report. Without one the name has no number.
    core::clred()->NUMUSUARIO = 3;
    EXPECT_EQ(checkReportFile(), core::CARPETABIN + "errores3.htm");
}

TEST(DataChecker, FindingsAreNumberedWithinTheirSection) {
    Checker c;
    // Both customers have the same name, so only the number in front tells their findings apart.
    for (const double n : {2.0, 3.0})
        c.add(data::kClientes, {{"NUMERO", v(n)}, {"NOMBRE", v("Sin cuenta")}});
    c.add(data::kBancos, {{"NUMERO", v(2)}, {"NOMBRE", v("Caja")}});
    EXPECT_EQ(c.run(Checker::only({kClientes, kBancos})), 2);
    const std::string& r = c.report_;
    // The order expected is the customers' heading, their findings 1 and 2, the banks' heading and
    // then a finding numbered 1 again.
    const auto customers = r.find("CLIENTES");
    const auto second = r.find("2. Error en : el cliente Sin cuenta");
    const auto banks = r.find("BANCOS");
    const auto bank = r.find("1. Error en : el banco Caja");
    ASSERT_NE(customers, std::string::npos) << r;
    EXPECT_LT(r.find("1. Error en : el cliente Sin cuenta"), second);
    EXPECT_LT(second, banks);
    EXPECT_LT(banks, bank) << r;
    EXPECT_NE(r.find("Si tiene algún problema"), std::string::npos) << "the closing block";
}

TEST(DataChecker, InternalErrorsAreListedOrDeleted) {
    for (const bool deleting : {false, true}) {
        Checker c;
        Administrator net;
        // The data holds four kinds of fault: an account entered twice, an activity number used
        // three times, a bank numbered 0 and a due date of no known kind.
        c.company.addAccount("4300001", "Repetida");
        for (const char* name : {"Siete", "Siete bis", "Siete ter"})
            c.add(data::kActividades, {{"NUMERO", v(7)}, {"NOMBRE", v(name)}});
        c.add(data::kBancos,
              {{"NUMERO", v(0)}, {"NOMBRE", v("Sin numero")}, {"CUENTA", v("5720001")}});
        c.add(data::kVencimientos,
              {{"NUMERO", v(3)}, {"TIPO", v("Q")}, {"TPNUMERO", v(1)}, {"IMPORTE", v(5)}});
        CheckSelection selection = everything();
        selection[kInternos] = deleting;
        EXPECT_EQ(c.run(selection), 2) << "the bank numbered 0 is always reported";
        EXPECT_EQ(c.report_.find("está repetida") == std::string::npos, deleting) << c.report_;
        EXPECT_EQ(c.report_.find("Siete bis") == std::string::npos, deleting);
        // The listing counts 1 account, 2 repeats of the activity, 1 bank and 1 due date, five in
        // all. The deleting run removes every one of these but the bank, which is left to the
        // user.
        EXPECT_EQ(c.findings(), deleting ? 1u : 5u) << c.report_;
        // Of the three activities numbered 7 one survives, so a deletion removes the repeats and
        // not the whole group.
        const std::vector<double> activities =
            deleting ? std::vector<double>{1, 7} : std::vector<double>{1, 7, 7, 7};
        EXPECT_EQ(numbers(c.table(data::kActividades)), activities);
        const std::vector<double> dueDates =
            deleting ? std::vector<double>{1, 2} : std::vector<double>{1, 2, 3};
        EXPECT_EQ(numbers(c.table(data::kVencimientos)), dueDates);
        // Deletion only marks the record, so the count stays at the seven accounts of the fixture
        // plus the repeated one. The walk below skips the marked one and finds seven.
        EXPECT_EQ(c.table(data::kCuentas).RECCOUNT(), 8u) << "a deleted record is still counted";
        std::size_t accounts = 0;
        data::JSERVER& chart = c.table(data::kCuentas);
        for (chart.GOTOP(); !chart.EOF_(); chart.SKIP()) ++accounts;
        EXPECT_EQ(accounts, deleting ? 7u : 8u);
        EXPECT_EQ(numbers(c.table(data::kBancos)), (std::vector<double>{0, 1}));
    }
}

// A record that holds nothing, as an append cut short leaves it, is an
// internal error of whatever table holds it, even one no check selected.
TEST(DataChecker, BlankRecordsAreListedOrDeletedInEveryTable) {
    for (const bool deleting : {false, true}) {
        Checker c;
        Administrator net;
        std::map<int, std::uint32_t> blank;
        // No check is selected for this run, so these two tables are reached by the search for
        // blank records alone. The record numbers are kept because a blank record has no field to
        // find it by.
        for (int table : {data::kAnalitica, data::kPagos}) {
            ASSERT_TRUE(c.table(table).APPEND());
            blank[table] = c.table(table).RECNO();
            ASSERT_TRUE(c.table(table).COMMIT());
        }
        CheckSelection selection(kCheckCount, false);
        selection[kInternos] = deleting;
        EXPECT_EQ(c.run(selection), deleting ? 1 : 2) << c.report_;
        EXPECT_EQ(c.findings(), deleting ? 0u : 2u) << c.report_;
        EXPECT_EQ(c.report_.find("está en blanco") == std::string::npos, deleting) << c.report_;
        for (const auto& [table, record] : blank) {
            data::JSERVER& t = c.table(table);
            // Moving by record number reaches a deleted record too, which a walk through the table
            // would skip.
            t.GOTO(record);
            EXPECT_EQ(t.DELETED(), deleting) << table;
        }
    }
}

TEST(DataChecker, DeletionWithoutThePermissionExaminesNothing) {
    Checker c;
    // A user is connected but is no administrator. Answer 0 means that the run was refused as a
    // whole: the repeated activity is neither deleted nor reported.
    Administrator net(false);
    CheckSelection selection = everything();
    selection[kInternos] = true;
    c.add(data::kActividades, {{"NUMERO", v(1)}, {"NOMBRE", v("Otra")}});
    EXPECT_EQ(c.run(selection), 0);
    EXPECT_EQ(numbers(c.table(data::kActividades)), (std::vector<double>{1, 1}));
}

TEST(DataChecker, ARunWithRepairsLeavesAReadOnlyCompanyAlone) {
    Checker c;
    // Repeats line number 2 inside the same movement, which is what the renumbering would mend.
    // Its amount of 0 keeps the movement balanced.
    c.addLine(2, 1, "6000000", "D", 0);
    struct ReadOnly : common::CompanySettings {
        bool SOLOLECTURA() const override { return true; }
    } readOnly;
    // The object installed is a local one, so the previous settings must be installed again before
    // the test ends, or a pointer to a dead object would remain. The check in between is not fatal
    // and cannot skip that step.
    const common::CompanySettings* previous = common::installCompanySettings(&readOnly);
    CheckSelection selection = Checker::only({kExtras});
    selection[kCorregirExtras] = true;
    EXPECT_EQ(c.run(selection), 0);
    common::installCompanySettings(previous);
    EXPECT_EQ(numbers(c.table(data::kExapun)), (std::vector<double>{1, 2, 2}));
    EXPECT_EQ(c.run(Checker::only({kExtras})), 2) << "a run without repairs still reads it";
}

TEST(DataChecker, RepeatedExtraLinesAreRenumberedOnRequest) {
    for (const bool repair : {false, true}) {
        Checker c;
        c.add(
            data::kExtras,
            {{"NUMERO", v(2)}, {"FECHA", Value(kDay)}, {"TIPO", v("M")}, {"TEXTO", v("Traspaso")}});
        const std::uint32_t first = c.addLine(5, 2, "6000000", "D", 10);
        const std::uint32_t second = c.addLine(5, 2, "4000001", "H", 5);
        const std::uint32_t third = c.addLine(5, 2, "4000001", "H", 5);
        c.addLine(9, 2, "6000000", "D", 0);
        CheckSelection selection = Checker::only({kExtras});
        selection[kCorregirExtras] = repair;
        // The answer is 2 with or without the repair, since repeats that were corrected are
        // reported as well; only the advice beside them changes.
        EXPECT_EQ(c.run(selection), 2);
        EXPECT_EQ(count(c.report_, "está repetido con"), 2u) << c.report_;
        EXPECT_EQ(count(c.report_, "se corrige asignando nuevo número"), repair ? 2u : 0u);
        EXPECT_EQ(count(c.report_, "pantalla de control manual"), repair ? 0u : 2u);
        data::JSERVER& lines = c.table(data::kExapun);
        const auto numberOf = [&](std::uint32_t record) {
            lines.GOTO(record);
            return lines.FIELDGET("NUMERO").asNumber();
        };
        EXPECT_EQ(numberOf(first), 5);
        // The first line keeps its 5. The others take the numbers after the highest in use, 10 and
        // 11 after 9, so no new number can meet an existing one.
        EXPECT_EQ(numberOf(second), repair ? 10 : 5);
        EXPECT_EQ(numberOf(third), repair ? 11 : 5);
    }
}

TEST(DataChecker, PartyAccountsAreSetRightOnRequest) {
    // A listing run asks nothing. A deleting run asks once however many invoices are wrong, and
    // the single answer holds for all of them: two findings when refused, none when accepted.
    struct Case {
        const char* what;
        bool deleting;
        bool yes;
        std::size_t findings;
        const char* account;  // of both invoices afterwards
        std::size_t questions;
    };
    const Case cases[] = {
        {"listing run", false, false, 2, "4000001", 0},
        {"repair refused", true, false, 2, "4000001", 1},
        {"repair accepted", true, true, 0, "4300001", 1},
    };
    for (const Case& k : cases) {
        Checker c;
        Administrator net;
        // The answer is queued in all the cases, yet the listing run puts no question; without
        // this call the unused answer would count against the test.
        c.company.ui.allowUnusedAnswers();
        k.yes ? c.company.ui.answerYes() : c.company.ui.answerNo();
        c.set(data::kEmitidas, 1, {{"CLCUENTA", v("4000001")}});
        c.add(data::kEmitidas, {{"NUMERO", v(2)},
                                {"CNUMERO", v(2)},
                                {"TIPONUM", v("1")},
                                {"FECHA", Value(kDay)},
                                {"CLIENTE", v(1)},
                                {"CLCUENTA", v("4000001")}});
        CheckSelection selection = Checker::only({kEmitidas});
        selection[kInternos] = k.deleting;
        c.run(selection);
        EXPECT_EQ(count(c.report_, "diferente a la del cliente"), k.findings) << k.what;
        const std::vector<std::string> asked =
            c.company.ui.texts(test::ScriptedUserInterface::What::Ask);
        // Only the question about party accounts is counted, so other questions of the run do not
        // disturb the result.
        EXPECT_EQ(std::count_if(asked.begin(), asked.end(),
                                [](const std::string& q) {
                                    return q.find("Hay facturas con una cuenta diferente") !=
                                           std::string::npos;
                                }),
                  static_cast<long>(k.questions))
            << k.what;
        data::JSERVER& invoices = c.table(data::kEmitidas);
        for (invoices.GOTOP(); !invoices.EOF_(); invoices.SKIP())
            EXPECT_EQ(std::string(runtime::rtrim(invoices.FIELDGET("CLCUENTA").asString())),
                      k.account)
                << k.what;
    }
}

// The report windows may have left the shared store as the folder of the
// report tables: the check still examines the company's own reports, and
// the store chosen is kept.
TEST(DataChecker, TheReportsCheckedAreTheCompanysOwnWhateverStoreWasChosen) {
    Checker c;
    // Closed first, so that the files copied below are complete on disk. They are copied before
    // the repeated report is added, so the shared store holds one report and the company's own
    // table two.
    c.company.registry.DBFCIERRA(data::kInformes);
    const std::filesystem::path shared = c.company.root.path() / "Comun";
    std::filesystem::create_directories(shared);
    for (const char* file : {"Informes.dbf", "Informes.fpt", "Informes.cdx"})
        if (std::filesystem::exists(c.company.folder() / file))
            std::filesystem::copy_file(c.company.folder() / file, shared / file);
    c.add(data::kInformes, {{"NUMERO", v(1)}, {"NOMBRE", v("Balance bis")}});
    // Closed again, so the run has to open the table anew and choose its folder while the shared
    // store is the one set.
    c.company.registry.DBFCIERRA(data::kInformes);
    const std::string saved = core::DAMEGSITUACION();
    const std::string store = shared.string() + "/";
    core::PONGSITUACION(store);
    // Only the company's own table has a repeat. If the run read the shared store it would find
    // nothing and answer 1.
    EXPECT_EQ(c.run(Checker::only({kInformes})), 2) << c.report_;
    EXPECT_NE(c.report_.find("Tiene el mismo número (1) que Balance"), std::string::npos)
        << c.report_;
    EXPECT_EQ(core::DAMEGSITUACION(), store);
    // The store is a global value and is put back for the tests that follow.
    core::PONGSITUACION(saved);
}

// The solution of a VAT amount off its base is worded by two texts, one for
// each kind of invoice, each translated on its own.
TEST(DataChecker, TheVatAmountSolutionIsTranslatedByItsKindsText) {
    Checker c;
    // Both invoices get 25 where 21 is due, so a single report holds the wording for an issued and
    // for a received one.
    c.set(data::kLineasIva, 1, {{"IVA_TOTAL", v(25)}});
    c.set(data::kLineasIva, 2, {{"IVA_TOTAL", v(25)}});
    // The two keys differ only in the %1 at the end. The issued invoice uses the first and the
    // received one the second, so giving each a different translation shows which text was taken.
    core::setTranslations(
        {{"modificar el", "cambiar el"}, {"modificar el %1", "revisar el %1 de la"}});
    EXPECT_EQ(c.run(Checker::only({kEmitidas, kRecibidas})), 2);
    // Translations are global, so they are cleared straight after the run and before any check.
    core::setTranslations({});
    EXPECT_NE(c.report_.find("cambiar el IVA factura."), std::string::npos) << c.report_;
    EXPECT_NE(c.report_.find("revisar el IVA de la factura."), std::string::npos) << c.report_;
}

// A treasury movement is named by the catalogue's text of its kind's key
// when the catalogue has one.
TEST(DataChecker, TreasuryMovementsAreNamedByTheirKeysText) {
    Checker c;
    c.addUnbalancedRemittance();
    // The first mark in the text is replaced by the movement's name. Without this entry the same
    // movement is called "la remesa Remesa", as the case in the table of faults expects.
    core::setTranslations({{"LA_REMESA", "remesa %1 (%2)"}});
    EXPECT_EQ(c.run(Checker::only({kMovBancos})), 2);
    core::setTranslations({});
    EXPECT_NE(c.report_.find("Remesas de vencimientos -&gt; remesa Remesa ("), std::string::npos)
        << c.report_;
}

TEST(DataChecker, ThePeriodLimitsTheVatRulesOnly) {
    Checker c;
    // The invoice gets two faults under the VAT rules, 30 in place of 21 and lines adding up to
    // 130 against a total of 121, and with the next change one in its due dates.
    c.set(data::kLineasIva, 1, {{"IVA_TOTAL", v(30)}});
    c.set(data::kVencimientos, 1, {{"CUENTA", v("4300001")}});
    const CheckSelection selection = Checker::only({kEmitidas, kVtosFacturas, kSumaIva});
    // The invoice is of 10 March, outside this second quarter, so the VAT rules pass over it and
    // only the due dates are reported.
    EXPECT_EQ(c.run(selection, Date::fromYmd(2025, 4, 1), Date::fromYmd(2025, 6, 30)), 2);
    EXPECT_EQ(c.report_.find("no es correcto"), std::string::npos) << c.report_;
    EXPECT_EQ(c.findings(), 1u) << "the due dates are checked whatever the period";
    EXPECT_EQ(c.run(selection, Date::fromYmd(2025, 1, 1), Date::fromYmd(2025, 3, 31)), 2);
    // The first quarter includes the invoice: the wrong VAT amount, the VAT sum and the due dates
    // make three findings.
    EXPECT_EQ(c.findings(), 3u) << c.report_;
}

}  // namespace
}  // namespace vyr::maintenance
