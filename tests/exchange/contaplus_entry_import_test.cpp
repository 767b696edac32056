#include "exchange/contaplus_entry_import.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/bulk_write_guard.h"
#include "common/company_settings.h"
#include "data/fexapuntes.h"
#include "data/fextras.h"
#include "data/jserver.h"
#include "data/save_mark.h"
#include "data/table_numbers.h"
#include "dbf/dbserver.h"
#include "dbf/driver_settings.h"
#include "exchange/account_conversion.h"
#include "exchange/contaplus_code_page.h"
#include "exchange/contaplus_import.h"
#include "exchange/transfer_lock.h"
#include "journal_fixture.h"
#include "runtime/codepage.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "support/files.h"
#include "support/foxpro_table.h"
#include "support/killed_saves.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "table_rows.h"

namespace vyr::exchange {
namespace {

using test::ymd;
using What = test::ScriptedUserInterface::What;

// ContaPlus's Diario.dbf and subcta.dbf written by python3-dbf in code page
// 850, from rows given on the command line as "ASIEN|YYYY-MM-DD|CONCEPTO|
// SUBCTA|DEBE|HABER" and "COD|TITULO" separated by ";". The amounts go in
// euros and in pesetas, or, with a fourth argument "euros", in euros alone
// as a euro company's ContaPlus writes them.
const char* kWriteContaPlus = R"(
import sys, dbf, datetime
folder, diario, subcta = sys.argv[1], sys.argv[2], sys.argv[3]
pesetas = 0 if sys.argv[4:] == ['euros'] else 166.386
t = dbf.Table(folder + '/Diario.dbf', 'ASIEN N(6,0); FECHA D; CONCEPTO C(25); SUBCTA C(12); '
              'EURODEBE N(16,2); EUROHABER N(16,2); PTADEBE N(16,0); PTAHABER N(16,0)',
              codepage='cp850')
t.open(dbf.READ_WRITE)
for row in filter(None, diario.split(';')):
    a, f, c, s, d, h = row.split('|')
    t.append((int(a), datetime.date.fromisoformat(f), c, s, float(d), float(h),
              round(float(d) * pesetas), round(float(h) * pesetas)))
t.close()
t = dbf.Table(folder + '/subcta.dbf', 'COD C(12); TITULO C(40)', codepage='cp850')
t.open(dbf.READ_WRITE)
for row in filter(None, subcta.split(';')):
    t.append(tuple(row.split('|')))
t.close()
)";

class ContaPlusEntryImportTest : public ::testing::Test {
protected:
    ContaPlusEntryImportTest() {
        previousEuros_ = settings::companySettings().ENEUROS;
        settings::companySettings().ENEUROS = true;
        previousDigits_ = DIGITOSCONTAPLUS_ACTUAL;
        DIGITOSCONTAPLUS_ACTUAL = 7;
        f.addAccount("4300001", runtime::w1252("Cliente Peña"));
        f.addAccount("7000000", "Ventas");
    }
    ~ContaPlusEntryImportTest() override {
        settings::companySettings().ENEUROS = previousEuros_;
        DIGITOSCONTAPLUS_ACTUAL = previousDigits_;
    }

    std::filesystem::path folder() const { return f.root.path() / "contaplus"; }
    // The folder as the folder picker stores it.
    std::string stored() const { return folder().string() + "\\"; }
    void write(const std::string& diario,
               const std::string& subcta = "4300001|CLIENTE;5720001|Banco Ñandú;6000001|Compras",
               bool eurosAlone = false) {
        std::filesystem::create_directories(folder());
        std::string out;
        std::vector<std::string> arguments{folder().string(), diario, subcta};
        if (eurosAlone) arguments.push_back("euros");
        ASSERT_EQ(test::runPython(kWriteContaPlus, arguments, out), 0) << out;
    }
    data::FEXTRAS& extras() { return *f.registry.N<data::FEXTRAS>(data::kExtras); }
    data::FEXAPUNTES& lines() { return *f.registry.N<data::FEXAPUNTES>(data::kExapun); }
    std::vector<std::string> extraRows() {
        return test::tableRows(extras(), "NUMERO,FECHA,TIPO,TIPONUM,CNUMERO,TEXTO");
    }
    std::vector<std::string> lineRows() {
        return test::tableRows(lines(), "NUMERO,EXTRA,CUENTA,AYUDA,DH,IMPORTE");
    }
    std::vector<std::string> errors() const {
        std::vector<std::string> texts;
        for (const auto& e : f.ui.events())
            if (e.what == What::Message) texts.push_back(e.text);
        return texts;
    }
    // What the user was told or asked, the wait box left out.
    std::vector<test::ScriptedUserInterface::Event> toldOrAsked() const {
        std::vector<test::ScriptedUserInterface::Event> events;
        for (const auto& e : f.ui.events())
            if (e.what < What::WaitOpen || e.what > What::WaitClose) events.push_back(e);
        return events;
    }
    // Presses "Asientos" and asks entries 1 to 9, which must refuse with
    // `message` alone after the choice and the two bounds: no file of the
    // company written, the wait box of the reading gone before the message.
    void pressRefused(const std::string& message) {
        const auto before = test::folderFiles(f.folder());
        f.ui.clear();
        f.ui.answerChoice(1).answerNumber(1).answerNumber(9);
        IMPORTARASIENTOSCONTAPLUS();
        EXPECT_EQ(errors(), std::vector<std::string>{message});
        EXPECT_EQ(toldOrAsked().size(), 4u);
        ASSERT_FALSE(f.ui.events().empty());
        EXPECT_EQ(f.ui.events().back().what, What::Message);
        EXPECT_FALSE(f.ui.waitIsOpen());
        EXPECT_EQ(test::folderFiles(f.folder()), before);
    }
    static EntryRange dates(runtime::Date from, runtime::Date to) {
        EntryRange r;
        r.from = from;
        r.to = to;
        return r;
    }
    static EntryRange numbers(long first, long last) {
        EntryRange r;
        r.by = EntryRange::By::Numbers;
        r.first = first;
        r.last = last;
        return r;
    }

    test::JournalFixture f;
    bool previousEuros_ = false;
    int previousDigits_ = 0;
};

TEST_F(ContaPlusEntryImportTest, EachEntryBecomesOnePostedExtraMovement) {
    write(
        "15|2026-01-10|Cobro Peña|5720001|100|0;"
        "15|2026-01-10|Cobro Peña|4300001|0|100;"
        "17|2026-01-12|Compra|6000001|50.25|0;"  // two consecutive entries 17
        "17|2026-01-12|Compra|4300001|0|50.25;"
        "17|2026-01-12|Otra|6000001|10|0;"
        "17|2026-01-12|Otra|5720001|0|10;"
        "18|2026-01-13|Sin nombre|5559999|1|0;"  // an account subcta.dbf lacks
        "18|2026-01-13|Sin nombre|4300001|0|1");
    const auto result = importContaPlusEntries(stored(), dates(ymd(2026, 1, 1), ymd(2026, 1, 31)));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->movements, 3);
    EXPECT_EQ(result->lines, 8);
    EXPECT_EQ(result->accountsCreated, 3);
    EXPECT_TRUE(result->unbalanced.empty());
    EXPECT_TRUE(errors().empty());

    const std::string pena = "Cobro Peña";  // as the reader decodes it from 1252
    EXPECT_EQ(extraRows(),
              (std::vector<std::string>{"1|2026-01-10|M|0|1|" + pena, "2|2026-01-12|M|0|2|Compra",
                                        "3|2026-01-13|M|0|3|Sin nombre"}));
    const std::string banco = "Banco Ñandú";
    EXPECT_EQ(lineRows(), (std::vector<std::string>{
                              "1|1|5720001|" + banco + "|D|100", "2|1|4300001|Cliente Peña|H|100",
                              "3|2|6000001|Compras|D|50.25", "4|2|4300001|Cliente Peña|H|50.25",
                              "5|2|6000001|Compras|D|10", "6|2|5720001|" + banco + "|H|10",
                              "7|3|5559999||D|1", "8|3|4300001|Cliente Peña|H|1"}));
    EXPECT_EQ(test::tableRows(f.accounts(), "CUENTA,TEXTO"),
              (std::vector<std::string>{"4300001|Cliente Peña", "7000000|Ventas",
                                        "5720001|" + banco, "6000001|Compras", "5559999|"}));
    // Every movement is in the journal, each balanced.
    std::map<double, std::pair<int, double>> posted;
    for (const test::JournalRow& r : f.readJournal()) {
        if (r.tipo != "X" || r.cuenta.empty()) continue;
        posted[r.numero].first++;
        posted[r.numero].second += r.importe;
    }
    ASSERT_EQ(posted.size(), 3u);
    EXPECT_EQ(posted[1].first, 2);
    EXPECT_EQ(posted[2].first, 3);  // the two debits of 6000001 post as one row
    EXPECT_EQ(posted[3].first, 2);
    for (const auto& [numero, rows] : posted) EXPECT_NEAR(rows.second, 0, 0.001) << numero;
}

TEST_F(ContaPlusEntryImportTest, CodesAreConvertedWithTheTemplateInForce) {
    // ContaPlus keeps ten digits, the company seven: 4300000001 is 4300001.
    write("1|2026-02-01|Uno|4300000001|5|0;1|2026-02-01|Uno|5720000009|0|5",
          "4300000001|Cliente;5720000009|Caja");
    const TemplateCheck check =
        checkTemplate(conversionSetup(Direction::Import, 7, 10), defaultTemplate(10, 7));
    ASSERT_TRUE(check.conversion) << check.message;
    CONVERSION_ACTUAL = *check.conversion;
    DIGITOSCONTAPLUS_ACTUAL = 10;
    const auto result = importContaPlusEntries(stored(), numbers(1, 1));
    CONVERSION_ACTUAL = AccountConversion();
    ASSERT_TRUE(result);
    EXPECT_EQ(test::tableRows(lines(), "CUENTA,AYUDA,DH"),
              (std::vector<std::string>{"4300001|Cliente Peña|D", "5720009|Caja|H"}));
    EXPECT_EQ(test::tableRows(f.accounts(), "CUENTA,TEXTO"),
              (std::vector<std::string>{"4300001|Cliente Peña", "7000000|Ventas", "5720009|Caja"}));
}

TEST_F(ContaPlusEntryImportTest, EntriesAreTakenOrLeftWholeByTheirDateOrNumber) {
    // Entry 2 starts on 31 March and ends on 1 April: its date is 31 March.
    const std::string diario =
        "1|2026-03-30|Uno|4300001|1|0;1|2026-03-30|Uno|7000000|0|1;"
        "2|2026-03-31|Dos|4300001|2|0;2|2026-04-01|Dos|7000000|0|2;"
        "3|2026-04-02|Tres|4300001|3|0;3|2026-04-02|Tres|7000000|0|3";
    struct Case {
        const char* name;
        EntryRange range;
        std::vector<std::string> lines;  // CUENTA|DH|IMPORTE of the lines written
    };
    const Case cases[] = {
        {"until the cut entry's date: taken whole",
         dates(ymd(2026, 3, 31), ymd(2026, 3, 31)),
         {"4300001|D|2", "7000000|H|2"}},
        {"from the day after its date: left whole",
         dates(ymd(2026, 4, 1), ymd(2026, 4, 30)),
         {"4300001|D|3", "7000000|H|3"}},
        {"numbers 2 to 3",
         numbers(2, 3),
         {"4300001|D|2", "7000000|H|2", "4300001|D|3", "7000000|H|3"}},
        {"number 1 only", numbers(1, 1), {"4300001|D|1", "7000000|H|1"}},
    };
    write(diario);
    for (const Case& c : cases) {
        test::JournalFixture fresh;
        settings::companySettings().ENEUROS = true;
        fresh.addAccount("4300001", "Cliente");
        fresh.addAccount("7000000", "Ventas");
        const auto result = importContaPlusEntries(stored(), c.range);
        ASSERT_TRUE(result) << c.name;
        EXPECT_EQ(test::tableRows(*fresh.registry.N<data::FEXAPUNTES>(data::kExapun),
                                  "CUENTA,DH,IMPORTE"),
                  c.lines)
            << c.name;
    }
}

TEST_F(ContaPlusEntryImportTest, AnUnbalancedEntryIsReportedAndSkippedWithNoAmountChanged) {
    write(
        "1|2026-05-01|Bien|4300001|10|0;1|2026-05-01|Bien|7000000|0|10;"
        "2|2026-05-02|Mal|4300001|10.01|0;2|2026-05-02|Mal|7000000|0|10;"
        "3|2026-05-03|Bien|4300001|7|0;3|2026-05-03|Bien|7000000|0|7");
    const auto result = importContaPlusEntries(stored(), numbers(1, 9));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->unbalanced, std::vector<long>{2});
    EXPECT_EQ(errors(), std::vector<std::string>{"Asientos descuadrados que no se han importado : 2"
                                                 "\r\nCorr\xED"
                                                 "jalos en ContaPlus y vuelva a importarlos"});
    EXPECT_EQ(test::tableRows(lines(), "EXTRA,CUENTA,DH,IMPORTE"),
              (std::vector<std::string>{"1|4300001|D|10", "1|7000000|H|10", "2|4300001|D|7",
                                        "2|7000000|H|7"}));
}

// Rows of zero give no line: an entry whose rows are all zero becomes a
// movement without lines, posted as the others, and nothing is told.
TEST_F(ContaPlusEntryImportTest, AnEntryWithoutAmountsBecomesAMovementWithoutLines) {
    write(
        "1|2026-05-01|Bien|4300001|10|0;1|2026-05-01|Bien|7000000|0|10;"
        "2|2026-05-02|Nota|4300001|0|0;2|2026-05-02|Nota|7000000|5|5;"
        "3|2026-05-03|Otro|4300001|7|0;3|2026-05-03|Otro|7000000|0|7");
    const auto result = importContaPlusEntries(stored(), numbers(1, 9));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->movements, 3);
    EXPECT_EQ(result->lines, 4);
    EXPECT_TRUE(errors().empty());
    EXPECT_EQ(test::tableRows(extras(), "NUMERO,TEXTO"),
              (std::vector<std::string>{"1|Bien", "2|Nota", "3|Otro"}));
    EXPECT_EQ(test::tableRows(lines(), "EXTRA,CUENTA,DH,IMPORTE"),
              (std::vector<std::string>{"1|4300001|D|10", "1|7000000|H|10", "3|4300001|D|7",
                                        "3|7000000|H|7"}));
    // The journal holds the lines of the other two.
    std::set<double> posted;
    for (const test::JournalRow& r : f.readJournal())
        if (r.tipo == "X" && !r.cuenta.empty()) posted.insert(r.numero);
    EXPECT_EQ(posted, (std::set<double>{1, 3}));
}

// The company's parameters limit its dates: an entry outside them (a date
// equal to a limit is inside) is left out and told, as the movement editor
// refuses it, and the others are imported.
TEST_F(ContaPlusEntryImportTest, AnEntryOutsideTheCompanysDatesIsReportedAndSkipped) {
    write(
        "1|2025-12-31|Antes|4300001|10|0;1|2025-12-31|Antes|7000000|0|10;"
        "2|2026-01-01|Dentro|4300001|7|0;2|2026-01-01|Dentro|7000000|0|7;"
        "3|2026-12-31|Dentro|4300001|5|0;3|2026-12-31|Dentro|7000000|0|5;"
        "4|2027-01-01|Despues|4300001|3|0;4|2027-01-01|Despues|7000000|0|3");
    struct Limits : common::CompanySettings {
        runtime::Date FECHAINICIO() const override { return ymd(2026, 1, 1); }
        runtime::Date FECHAFINAL() const override { return ymd(2026, 12, 31); }
    } limits;
    const common::CompanySettings* previous = common::installCompanySettings(&limits);
    const auto result = importContaPlusEntries(stored(), numbers(1, 9));
    common::installCompanySettings(previous);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->outside, (std::vector<long>{1, 4}));
    EXPECT_EQ(errors(), std::vector<std::string>{runtime::w1252(
                            "Asientos fuera de los límites de fechas de los parámetros de "
                            "empresa que no se han importado : 1, 4\r\nLos límites de fechas de "
                            "la empresa se cambian en los Parámetros de la empresa")});
    EXPECT_EQ(test::tableRows(extras(), "FECHA,TEXTO"),
              (std::vector<std::string>{"2026-01-01|Dentro", "2026-12-31|Dentro"}));
}

// Entries dated in a year whose closing is made are asked about once, No
// the default, before anything is written: No leaves them out (and the
// accounts only they use), says so and imports the rest; Yes takes them.
TEST_F(ContaPlusEntryImportTest, EntriesOfAClosedYearAreAskedAboutOnce) {
    write(
        "1|2025-03-31|Cerrado|4300001|10|0;1|2025-03-31|Cerrado|7000000|0|10;"
        "2|2025-06-30|Cerrado|6000001|7|0;2|2025-06-30|Cerrado|4300001|0|7;"
        "3|2026-01-10|Abierto|4300001|5|0;3|2026-01-10|Abierto|7000000|0|5");
    f.closeYear({{ymd(2025, 1, 1), ymd(2025, 12, 31)}, {ymd(2026, 1, 1), ymd(2026, 12, 31)}},
                ymd(2025, 12, 31));
    const auto imported = [&] {
        std::vector<std::string> rows;
        for (const std::string& row : test::tableRows(extras(), "TIPO,FECHA,TEXTO"))
            if (row[0] == 'M') rows.push_back(row.substr(2));
        return rows;
    };
    const std::string question = runtime::w1252(
        "De lo que se va a contabilizar, 2 asientos caen en ejercicios ya cerrados:\r\n"
        "   ejercicio del 01/01/2025 al 31/12/2025, cerrado el 31/12/2025: 2 asientos\r\n\r\n"
        "Lo que se contabilice en ellos no estará en el cierre ni en la apertura del ejercicio "
        "siguiente: el ejercicio dejará de quedar saldado y habrá que repetir el cierre "
        "(Contabilidad, Cierre del ejercicio).\r\nCon No, esos asientos no se importan y los "
        "demás sí.\r\n\r\n¿ Contabilizamos también en los ejercicios cerrados ?");

    f.ui.answerNo();
    const auto declined = importContaPlusEntries(stored(), numbers(1, 3));
    ASSERT_TRUE(declined);
    EXPECT_EQ(f.ui.texts(What::Ask), std::vector<std::string>{question});
    EXPECT_FALSE(toldOrAsked()[0].defaultYes);
    EXPECT_EQ(declined->movements, 1);
    EXPECT_EQ(declined->closed, (std::vector<long>{1, 2}));
    EXPECT_EQ(errors(), std::vector<std::string>{
                            "Asientos de ejercicios ya cerrados que no se han importado : 1, 2"});
    EXPECT_EQ(imported(), (std::vector<std::string>{"2026-01-10|Abierto"}));
    EXPECT_EQ(test::tableRows(f.accounts(), "CUENTA"),
              (std::vector<std::string>{"4300001", "7000000"}))
        << "no account for the entries left out";

    f.ui.clear();
    f.ui.answerYes();
    const auto accepted = importContaPlusEntries(stored(), numbers(1, 2));
    ASSERT_TRUE(accepted);
    EXPECT_EQ(f.ui.texts(What::Ask).size(), 1u);
    EXPECT_EQ(accepted->movements, 2);
    EXPECT_TRUE(accepted->closed.empty());
    EXPECT_EQ(imported(), (std::vector<std::string>{"2026-01-10|Abierto", "2025-03-31|Cerrado",
                                                    "2025-06-30|Cerrado"}));
}

// A company set read-only is told once the range is asked, and nothing
// written.
TEST_F(ContaPlusEntryImportTest, AReadOnlyCompanyIsToldBeforeAnythingIsWritten) {
    write("1|2026-05-01|Uno|4300001|10|0;1|2026-05-01|Uno|7000000|0|10");
    settings::companySettings().ESCRIBIRCOMANDO(kImportFolderSetting, stored());
    struct ReadOnly : common::CompanySettings {
        bool SOLOLECTURA() const override { return true; }
    } readOnly;
    const common::CompanySettings* previous = common::installCompanySettings(&readOnly);
    pressRefused(
        runtime::w1252("No se pueden hacer cambios en esta contabilidad.\r\nSe ha "
                       "establecido como de SOLO LECTURA en los Parámetros, apartado "
                       "General."));
    common::installCompanySettings(previous);
    EXPECT_TRUE(extraRows().empty());
    settings::companySettings().ESCRIBIRCOMANDO(kImportFolderSetting, "");
}

// A euro company's ContaPlus leaves the peseta columns at zero: a peseta
// company reading them would find no amount at all. The button refuses,
// naming the file and both pairs of columns.
TEST_F(ContaPlusEntryImportTest, AJournalInTheOtherCurrencyIsRefused) {
    write("1|2026-05-01|Uno|4300001|10|0;1|2026-05-01|Uno|7000000|0|10", "4300001|CLIENTE", true);
    settings::companySettings().ESCRIBIRCOMANDO(kImportFolderSetting, stored());
    settings::companySettings().ENEUROS = false;
    pressRefused(runtime::w1252("Los importes de ") + (folder() / "Diario.dbf").string() +
                 runtime::w1252(" están en euros (EURODEBE y EUROHABER) y la empresa lleva la "
                                "contabilidad en pesetas (PTADEBE y PTAHABER): revise la moneda "
                                "en los Parámetros de la empresa, apartado General"));
    EXPECT_TRUE(extraRows().empty());
    // The same file is a euro company's own.
    settings::companySettings().ENEUROS = true;
    const auto result = importContaPlusEntries(stored(), numbers(1, 1));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->lines, 2);
    settings::companySettings().ESCRIBIRCOMANDO(kImportFolderSetting, "");
}

TEST_F(ContaPlusEntryImportTest, AFailureWhileWritingTakesBackTheWholeRun) {
    // The lines are numbered up to 99999997 already: entry 1 takes the last
    // two numbers their field holds, and entry 2's first line cannot be
    // numbered, after entry 1 was posted.
    write(
        "1|2026-05-01|Uno|4300001|10|0;1|2026-05-01|Uno|5720001|0|10;"
        "2|2026-05-02|Dos|6000001|20|0;2|2026-05-02|Dos|4300001|0|20");
    ASSERT_TRUE(lines().APPEND());
    lines().NUMERO(99999997);
    const std::vector<std::string> stored = lineRows();
    EXPECT_FALSE(importContaPlusEntries(this->stored(), numbers(1, 2)));
    ASSERT_EQ(errors().size(), 1u);
    // In Spanish, naming the table that refused the row, the driver's words
    // after it.
    EXPECT_EQ(errors()[0].rfind(
                  "No se ha podido escribir " + (f.folder() / "Exapun.dbf").string() + " (", 0),
              0u)
        << errors()[0];
    EXPECT_NE(errors()[0].find("No se ha importado ning\xFAn asiento"), std::string::npos)
        << errors()[0];
    EXPECT_TRUE(extraRows().empty());
    EXPECT_EQ(lineRows(), stored);
    EXPECT_EQ(test::tableRows(f.accounts(), "CUENTA").size(), 2u);
    for (const test::JournalRow& r : f.readJournal())
        EXPECT_TRUE(r.deleted || r.cuenta.empty() || r.tipo != "X") << r.numero << " " << r.cuenta;
}

// An amount is checked against every field it goes to before anything is
// written: a line's against the line's amount, the rows the journal posts
// (one per account of the entry, a credit negative) against the journal's.
// One that does not fit refuses the run, naming the entry, the amount, the
// field and its table, and leaves every file of the company as it was.
TEST_F(ContaPlusEntryImportTest, AnAmountTheCompanysFieldsCannotHoldRefusesTheRunUnwritten) {
    struct Case {
        const char* name;
        std::string entry2;
        std::string refused;  // amount, account and table of the message
    };
    const Case cases[] = {
        {"a line too wide for the lines",
         "2|2026-05-02|Dos|6000001|1234567890123.45|0;2|2026-05-02|Dos|4300001|0|1234567890123.45",
         "1.234.567.890.123,45 a la cuenta 6000001, que no cabe en el campo IMPORTE (14,2) de la "
         "tabla Exapun"},
        {"two debits of one account, posted as one row",
         "2|2026-05-02|Dos|6000001|60000000000|0;2|2026-05-02|Dos|6000001|60000000000|0;"
         "2|2026-05-02|Dos|4300001|0|60000000000;2|2026-05-02|Dos|5720001|0|60000000000",
         "120.000.000.000,00 a la cuenta 6000001, que no cabe en el campo IMPORTE (14,2) de la "
         "tabla Diario"},
        {"a credit whose sign the journal cannot hold",
         "2|2026-05-02|Dos|6000001|50000000000|0;2|2026-05-02|Dos|4300001|0|50000000000",
         "-50.000.000.000,00 a la cuenta 4300001, que no cabe en el campo IMPORTE (14,2) de la "
         "tabla Diario"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write("1|2026-05-01|Uno|4300001|10|0;1|2026-05-01|Uno|5720001|0|10;" + c.entry2);
        const auto before = test::folderFiles(f.folder());
        f.ui.clear();
        EXPECT_FALSE(importContaPlusEntries(stored(), numbers(1, 2)));
        EXPECT_EQ(errors(),
                  std::vector<std::string>{"El asiento 2 de " + (folder() / "Diario.dbf").string() +
                                           " lleva " + c.refused +
                                           " de la empresa\r\nNo se ha importado "
                                           "ning\xFAn asiento"});
        EXPECT_EQ(test::folderFiles(f.folder()), before);
        EXPECT_TRUE(f.ui.texts(What::Ask).empty());
    }
}

// A company of several users opens its tables shared: the run writes them in
// batches, published in steps, and leaves them, record for record as another
// reader sees them, as a run into tables opened exclusively (which the
// driver writes behind) leaves them.
TEST_F(ContaPlusEntryImportTest, ASharedRunWritesInBatchesWhatAnExclusiveRunWrites) {
    std::string diario;
    for (int e = 1; e <= 40; ++e) {
        const std::string head = std::to_string(e) + "|2026-06-" + (e % 28 < 9 ? "0" : "") +
                                 std::to_string(e % 28 + 1) + "|Asiento " + std::to_string(e) + "|";
        const std::string amount = std::to_string(e * 3) + "." + std::to_string(e % 10);
        // Every fifth entry debits an account the chart lacks.
        diario += head + (e % 5 == 0 ? "600" + std::to_string(1000 + e) : "4300001") + "|" +
                  amount + "|0;" + head + "5720001|0|" + amount + ";";
    }
    write(diario);
    int batched = 0;  // progress steps at which every table was in its batch
    const std::vector<data::JSERVER*> written = test::extraMovementTables(f);
    test::countBatchedSteps(f.ui, written, batched);
    const auto shared = importContaPlusEntries(stored(), numbers(1, 40));
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->movements, 40);
    EXPECT_EQ(shared->accountsCreated, 9);  // the eight and the bank
    EXPECT_GT(batched, 0);
    for (const data::JSERVER* table : written) EXPECT_FALSE(table->inBatch());
    const auto fromShared = test::extraMovementRows(f);

    test::JournalFixture alone;
    dbf::setExclusiveDefault(true);
    settings::companySettings().ENEUROS = true;
    alone.addAccount("4300001", runtime::w1252("Cliente Peña"));
    alone.addAccount("7000000", "Ventas");
    const auto exclusive = importContaPlusEntries(stored(), numbers(1, 40));
    const auto fromExclusive = test::extraMovementRows(alone);
    alone.registry.CERRAR();
    dbf::setExclusiveDefault(false);
    ASSERT_TRUE(exclusive);
    EXPECT_EQ(fromShared, fromExclusive);
    EXPECT_EQ(fromShared[1].size(), 40u);
    EXPECT_EQ(fromShared[2].size(), 80u);
}

// Four entries of one row pair each, imported by a child process that is
// killed after its second movement, once what it wrote so far is published
// (as a step of a large import's batches is); the tables are then read
// afresh.
class ContaPlusKilledImportTest : public ContaPlusEntryImportTest {
protected:
    void importKilledAfterTwo() {
        write(
            "1|2026-05-01|Uno|4300001|10|0;1|2026-05-01|Uno|5720001|0|10;"
            "2|2026-05-02|Dos|4300001|20|0;2|2026-05-02|Dos|5720001|0|20;"
            "3|2026-05-03|Tres|4300001|30|0;3|2026-05-03|Tres|5720001|0|30;"
            "4|2026-05-04|Cuatro|4300001|40|0;4|2026-05-04|Cuatro|5720001|0|40");
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            // Half-way through the writing, not through the reading or the
            // checks before it, each of which shows the box too.
            f.ui.onWaitProgress([this](int bar, long long percent) {
                if (bar != 1 || percent < 50 || waitText() != "Importando asientos") return;
                dbf::DBSERVER::COMMITALL();
                ::raise(SIGKILL);
            });
            importContaPlusEntries(stored(), numbers(1, 4));
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        f.registry.CERRAR();
        ASSERT_EQ(extraRows().size(), 2u);
        EXPECT_TRUE(saveMarkLeft());
    }
    static bool saveMarkLeft() {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(data::saveMarkFile(), error);
        return !error && size > 0;
    }
    // The text the wait box shows now.
    std::string waitText() const {
        const auto& events = f.ui.events();
        for (auto e = events.rbegin(); e != events.rend(); ++e)
            if ((e->what == What::WaitOpen || e->what == What::WaitText) && !e->text.empty())
                return e->text;
        return {};
    }
    std::map<double, int> journalRowsByEntry() {
        std::map<double, int> rows;
        for (const test::JournalRow& r : f.readJournal())
            if (!r.deleted && r.tipo == "X") ++rows[r.numero];
        return rows;
    }
};

// The next import takes the stopped run back first, so the company ends with
// one whole import. The taken-back numbers stay used: the new movements
// follow them.
TEST_F(ContaPlusKilledImportTest, TheNextImportTakesTheStoppedRunBack) {
    ASSERT_NO_FATAL_FAILURE(importKilledAfterTwo());
    const auto result = importContaPlusEntries(stored(), numbers(1, 4));
    ASSERT_TRUE(result);
    EXPECT_EQ(errors(), std::vector<std::string>{
                            "Se han deshecho 2 asientos de una importaci\xF3n que no termin\xF3"});
    EXPECT_EQ(test::tableRows(extras(), "NUMERO,FECHA,CNUMERO,TEXTO"),
              (std::vector<std::string>{"3|2026-05-01|1|Uno", "4|2026-05-02|2|Dos",
                                        "5|2026-05-03|3|Tres", "6|2026-05-04|4|Cuatro"}));
    EXPECT_EQ(test::tableRows(lines(), "EXTRA").size(), 8u);
    for (const std::string& extra : test::tableRows(lines(), "EXTRA"))
        EXPECT_GE(std::stoi(extra), 3);
    EXPECT_EQ(journalRowsByEntry(), (std::map<double, int>{{3, 3}, {4, 3}, {5, 3}, {6, 3}}));
    EXPECT_FALSE(saveMarkLeft());
}

// While another copy of the program has a run under way, an import is
// refused instead of writing beside it (that run also holds the company
// write lock, which the take-back of a save waits for). Once the run is gone
// its save is taken back.
TEST_F(ContaPlusKilledImportTest, ARunUnderWayIsNeitherTakenBackNorJoined) {
    ASSERT_NO_FATAL_FAILURE(importKilledAfterTwo());
    {
        const RunLock otherCopy(f.folder() / "ImportacionContaplus.lck");
        ASSERT_TRUE(otherCopy.held());
        EXPECT_FALSE(importContaPlusEntries(stored(), numbers(1, 4)));
        EXPECT_EQ(errors(), std::vector<std::string>{runtime::w1252(
                                "Otra copia del programa está importando de ContaPlus en esta "
                                "empresa: espere a que termine")});
        EXPECT_EQ(extraRows().size(), 2u);
        EXPECT_EQ(journalRowsByEntry().size(), 2u);
        EXPECT_TRUE(saveMarkLeft());
    }
    f.ui.clear();
    EXPECT_TRUE(data::RECUPERAGRABACIONES());
    EXPECT_TRUE(extraRows().empty());
    EXPECT_FALSE(saveMarkLeft());
}

// The company's opening takes it back too, without waiting for an import;
// with no stopped run it says nothing.
TEST_F(ContaPlusKilledImportTest, TheOpeningTakesTheStoppedRunBack) {
    ASSERT_NO_FATAL_FAILURE(importKilledAfterTwo());
    EXPECT_TRUE(data::RECUPERAGRABACIONES());
    EXPECT_EQ(errors(), std::vector<std::string>{
                            "Se han deshecho 2 asientos de una importaci\xF3n que no termin\xF3"});
    EXPECT_TRUE(extraRows().empty());
    EXPECT_TRUE(test::tableRows(lines(), "EXTRA").empty());
    EXPECT_TRUE(journalRowsByEntry().empty());
    EXPECT_FALSE(saveMarkLeft());
    EXPECT_TRUE(data::RECUPERAGRABACIONES());
    RECUPERAIMPORTACIONCONTAPLUS();
    EXPECT_EQ(errors().size(), 1u);
}

// An import killed before each of its writes, then the opening's take-back
// of saves, itself killed before each of its writes and run again: the
// company holds every entry of the run (accounts, movements, lines, journal)
// or none of it.
TEST_F(ContaPlusKilledImportTest, AnImportKilledAtAnyWriteIsWholeOrNone) {
    write(
        "1|2026-05-01|Uno|4300001|10|0;1|2026-05-01|Uno|5720001|0|10;"
        "2|2026-05-02|Dos|4300001|20|0;2|2026-05-02|Dos|6000001|0|20");
    test::expectWholeOrNone(
        f.folder(), [&] { f.registry.CERRAR(); },
        [&] { return importContaPlusEntries(stored(), numbers(1, 2)).has_value(); },
        [] { data::RECUPERAGRABACIONES(); }, 10);
}

// The mark an earlier version's run left ("ImportacionContaplus.marca", the
// range of movements it began) is still taken back at the opening, and
// told; a run under way in another copy keeps it.
TEST_F(ContaPlusKilledImportTest, AnEarlierVersionsMarkIsStillTakenBack) {
    write(
        "1|2026-05-01|Uno|4300001|10|0;1|2026-05-01|Uno|5720001|0|10;"
        "2|2026-05-02|Dos|4300001|20|0;2|2026-05-02|Dos|5720001|0|20");
    ASSERT_TRUE(importContaPlusEntries(stored(), numbers(1, 2)));
    f.registry.CERRAR();
    ASSERT_EQ(extraRows().size(), 2u);
    std::ofstream(f.folder() / "ImportacionContaplus.marca") << "              1               2\n";
    {
        const RunLock otherCopy(f.folder() / "ImportacionContaplus.lck");
        RECUPERAIMPORTACIONCONTAPLUS();
        EXPECT_EQ(extraRows().size(), 2u);
    }
    f.ui.clear();
    RECUPERAIMPORTACIONCONTAPLUS();
    EXPECT_EQ(errors(), std::vector<std::string>{
                            "Se han deshecho 2 asientos de una importaci\xF3n que no termin\xF3"});
    EXPECT_TRUE(extraRows().empty());
    EXPECT_TRUE(journalRowsByEntry().empty());
    EXPECT_FALSE(std::filesystem::exists(f.folder() / "ImportacionContaplus.marca"));
}

TEST_F(ContaPlusEntryImportTest, RefusedRunsWriteNothing) {
    struct Case {
        const char* name;
        bool withSubcta;
        EntryRange range;
        std::string message;
    };
    write("1|2026-05-01|Uno|4300001|1|0;1|2026-05-01|Uno|7000000|0|1");
    const Case cases[] = {
        {"no entry in range", true, numbers(5, 9),
         "No hay ning\xFAn asiento entre estos l\xEDmites\r\nDesde 5 hasta 9"},
        {"no entry in dates", true, dates(ymd(2026, 6, 1), ymd(2026, 6, 30)),
         "No hay ning\xFAn asiento entre estos l\xEDmites\r\nDesde 01/06/2026 hasta 30/06/2026"},
        {"no subcta.dbf", false, numbers(1, 1),
         "No existe el fichero de subcuentas :[" + (folder() / "subcta.dbf").string() + "]"},
    };
    for (const Case& c : cases) {
        if (!c.withSubcta) std::filesystem::remove(folder() / "subcta.dbf");
        f.ui.clear();
        EXPECT_FALSE(importContaPlusEntries(stored(), c.range)) << c.name;
        EXPECT_EQ(errors(), std::vector<std::string>{c.message}) << c.name;
        EXPECT_TRUE(extraRows().empty()) << c.name;
        EXPECT_TRUE(lineRows().empty()) << c.name;
        EXPECT_EQ(test::tableRows(f.accounts(), "CUENTA").size(), 2u) << c.name;
    }
    // Both files missing: the journal is named.
    std::filesystem::remove_all(folder());
    f.ui.clear();
    EXPECT_FALSE(importContaPlusEntries(stored(), numbers(1, 1)));
    EXPECT_EQ(errors(), std::vector<std::string>{"No existe el fichero Diario :[" +
                                                 (folder() / "Diario.dbf").string() + "]"});
}

// ContaPlus codes longer than the ContaPlus digit count given would be cut
// to the company's count and merge accounts: the run is refused, naming the
// file and both lengths, and writes nothing.
TEST_F(ContaPlusEntryImportTest, CodesLongerThanTheDigitCountAreRefused) {
    write("1|2026-05-01|Uno|40000001|1|0;1|2026-05-01|Uno|40000002|0|1",
          "40000001|Uno;40000002|Dos");
    EXPECT_FALSE(importContaPlusEntries(stored(), numbers(1, 1)));
    EXPECT_EQ(errors(), std::vector<std::string>{
                            "Las cuentas de " + (folder() / "Diario.dbf").string() +
                            " tienen 8 d\xEDgitos y el n\xFAmero de "
                            "d\xEDgitos en Contaplus es 7: indique 8 d\xEDgitos para que no se "
                            "mezclen cuentas distintas"});
    EXPECT_TRUE(extraRows().empty());
    EXPECT_EQ(test::tableRows(f.accounts(), "CUENTA").size(), 2u);
}

// The "Asientos" button: once the range is asked, what the folder lacks is
// told, one message, the journal first; an unset folder looks for the
// files by their names alone.
TEST_F(ContaPlusEntryImportTest, TheButtonTellsWhatTheFolderLacks) {
    struct Case {
        const char* name;
        std::string setting;
        bool diario, subcta;
        std::string message;
    };
    const std::string diario =
        "No existe el fichero Diario :[" + (folder() / "Diario.dbf").string() + "]";
    const std::string subcta =
        "No existe el fichero de subcuentas :[" + (folder() / "subcta.dbf").string() + "]";
    const Case cases[] = {
        {"unset", "", true, true, "No existe el fichero Diario :[Diario.dbf]"},
        {"no Diario.dbf", stored(), false, true, diario},
        {"no subcta.dbf", stored(), true, false, subcta},
        {"neither", stored(), false, false, diario},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(folder());
        write("1|2026-05-01|Uno|4300001|1|0;1|2026-05-01|Uno|7000000|0|1");
        if (!c.diario) std::filesystem::remove(folder() / "Diario.dbf");
        if (!c.subcta) std::filesystem::remove(folder() / "subcta.dbf");
        settings::companySettings().ESCRIBIRCOMANDO(kImportFolderSetting, c.setting);
        f.ui.clear();
        f.ui.answerChoice(1).answerNumber(1).answerNumber(1);
        IMPORTARASIENTOSCONTAPLUS();
        ASSERT_EQ(toldOrAsked().size(), 4u) << c.name;
        EXPECT_EQ(errors(), std::vector<std::string>{c.message}) << c.name;
    }
    settings::companySettings().ESCRIBIRCOMANDO(kImportFolderSetting, "");
}

// The bounds: a cancel, or a number bound below 1, stops without a word
// and before any file is read; both bounds start empty, seven digits wide. A range of no entry
// is told as such.
TEST_F(ContaPlusEntryImportTest, TheButtonChecksTheBounds) {
    write(
        "1|2026-05-01|Uno|4300001|1|0;1|2026-05-01|Uno|7000000|0|1;"
        "2|2026-05-02|Dos|4300001|2|0;2|2026-05-02|Dos|7000000|0|2");
    // Blanks around the stored folder, as a settings field keeps it.
    settings::companySettings().ESCRIBIRCOMANDO(kImportFolderSetting, "  " + stored() + " ");
    struct Case {
        const char* name;
        std::function<void(test::ScriptedUserInterface&)> answers;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"cancelled", [](auto& ui) { ui.answerChoice(std::nullopt); }, {}},
        {"from cancelled", [](auto& ui) { ui.answerChoice(1).answerNumber(std::nullopt); }, {}},
        {"from 0", [](auto& ui) { ui.answerChoice(1).answerNumber(0); }, {}},
        {"from -3", [](auto& ui) { ui.answerChoice(1).answerNumber(-3); }, {}},
        {"to 0", [](auto& ui) { ui.answerChoice(1).answerNumber(2).answerNumber(0); }, {}},
        {"dates cancelled", [](auto& ui) { ui.answerChoice(0).answerDate(std::nullopt); }, {}},
        {"to below from",
         [](auto& ui) { ui.answerChoice(1).answerNumber(2).answerNumber(1); },
         {"No hay ning\xFAn asiento entre estos l\xEDmites\r\nDesde 2 hasta 1"}},
    };
    for (const Case& c : cases) {
        f.ui.clear();
        c.answers(f.ui);
        IMPORTARASIENTOSCONTAPLUS();
        EXPECT_EQ(errors(), c.messages) << c.name;
        EXPECT_TRUE(extraRows().empty()) << c.name;
        // Nothing read: no wait box of the reading.
        if (c.messages.empty()) {
            for (const auto& e : f.ui.events()) EXPECT_NE(e.what, What::WaitOpen) << c.name;
        }
    }

    f.ui.clear();
    const std::size_t widthsBefore = f.ui.numberWidths().size();
    f.ui.answerChoice(1).answerNumber(2).answerNumber(2);
    IMPORTARASIENTOSCONTAPLUS();
    EXPECT_EQ(lineRows().size(), 2u);
    std::vector<double> initial;
    for (const auto& e : f.ui.events())
        if (e.what == What::AskNumber) initial.push_back(e.initial);
    EXPECT_EQ(initial, (std::vector<double>{0, 0}));
    // Both bounds are seven-digit whole numbers.
    const std::vector<unsigned> widths(f.ui.numberWidths().begin() + long(widthsBefore),
                                       f.ui.numberWidths().end());
    EXPECT_EQ(widths, (std::vector<unsigned>{7, 7}));
    settings::companySettings().ESCRIBIRCOMANDO(kImportFolderSetting, "");
}

// An account the chart lacks and subcta.dbf does not name is created
// without a name, and the result names it.
TEST_F(ContaPlusEntryImportTest, AccountsCreatedWithoutANameAreNamed) {
    write("1|2026-05-01|Uno|5720009|1|0;1|2026-05-01|Uno|7000000|0|1");
    const auto result = importContaPlusEntries(stored(), numbers(1, 1));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->accountsCreated, 1);
    EXPECT_EQ(result->unnamedAccounts, std::vector<std::string>{"5720009"});
}

// With eight-digit files the template ABCEFGH would post 43000012 and
// 43010012 to one account 4300012, and 43010001 to the company's own
// 4300001: the "Asientos" button refuses once the range is asked, naming the
// file, the codes and the account, and writes nothing.
TEST_F(ContaPlusEntryImportTest, ATemplateThatMergesAccountsIsRefused) {
    DIGITOSCONTAPLUS_ACTUAL = 8;
    const TemplateCheck check = checkTemplate(conversionSetup(Direction::Import, 7, 8), "ABCEFGH");
    ASSERT_TRUE(check.conversion);
    CONVERSION_ACTUAL = *check.conversion;
    settings::companySettings().ESCRIBIRCOMANDO(kImportFolderSetting, stored());
    const std::string path = (folder() / "Diario.dbf").string();
    struct Case {
        std::string diario, message;
    };
    const Case cases[] = {
        {"1|2026-05-01|Uno|43000012|5|0;2|2026-05-02|Dos|43010012|0|5",
         "La plantilla de conversi\xF3n convierte las cuentas 43000012 y 43010012 de " + path +
             " en la misma cuenta de la empresa 4300012"},
        {"1|2026-05-01|Uno|43010001|5|0;1|2026-05-01|Uno|70000000|0|5",
         "La plantilla de conversi\xF3n convierte la cuenta 43010001 de " + path +
             " en la cuenta 4300001 de la empresa, que ya existe y es otra cuenta: Cliente "
             "Pe\xF1"
             "a"},
    };
    for (const Case& c : cases) {
        write(c.diario, "43000012|Uno;43010012|Tres;43010001|Otro;70000000|Ventas");
        const auto before = test::folderFiles(f.folder());
        pressRefused(c.message);
        // Through the import itself, as well.
        f.ui.clear();
        EXPECT_FALSE(importContaPlusEntries(stored(), numbers(1, 9)));
        EXPECT_EQ(errors(), std::vector<std::string>{c.message});
        EXPECT_EQ(test::folderFiles(f.folder()), before);
        std::filesystem::remove_all(folder());
    }
    CONVERSION_ACTUAL = AccountConversion();
    settings::companySettings().ESCRIBIRCOMANDO(kImportFolderSetting, "");
}

// A journal another program left damaged or of another layout is refused
// whole, naming the file and the fault, before anything is written: a
// Diario.dbf cut inside its third row of seven, one whose header counts
// more rows than it holds, and a subcta.dbf whose COD is a number. The
// company's files stay byte for byte as they were.
TEST_F(ContaPlusEntryImportTest, DamagedFilesAreRefusedWhole) {
    constexpr std::uintmax_t header = 32 + 8 * 32 + 1, record = 1 + 6 + 8 + 25 + 12 + 4 * 16;
    const std::string seven =
        "1|2026-05-01|Uno|4300001|1|0;1|2026-05-01|Uno|7000000|0|1;"
        "2|2026-05-02|Dos|4300001|2|0;2|2026-05-02|Dos|7000000|0|2;"
        "3|2026-05-03|Tres|4300001|3|0;3|2026-05-03|Tres|7000000|0|3;"
        "4|2026-05-04|Cuatro|4300001|4|0";
    const std::string diario = (folder() / "Diario.dbf").string();
    const std::string subcta = (folder() / "subcta.dbf").string();
    struct Case {
        const char* name;
        std::function<void()> damage;
        std::string message;
    };
    const Case cases[] = {
        {"cut inside record 3",
         [&] { std::filesystem::resize_file(diario, header + 2 * record + 50); },
         "El fichero " + diario +
             " est\xE1 da\xF1"
             "ado: se corta en medio del registro 3 y su "
             "cabecera cuenta 7 registros"},
        {"a header that counts more",
         [&] {
             std::fstream file(diario, std::ios::in | std::ios::out | std::ios::binary);
             file.seekp(4);
             file.put(20);
         },
         "El fichero " + diario +
             " est\xE1 da\xF1"
             "ado: su cabecera cuenta 20 registros pero el "
             "fichero guarda 7"},
        {"numeric COD",
         [&] {
             std::string out;
             ASSERT_EQ(test::runPython("import sys, dbf\n"
                                       "t = dbf.Table(sys.argv[1], 'COD N(12,0); TITULO C(40)')\n"
                                       "t.open(dbf.READ_WRITE)\n"
                                       "t.append((5700000, 'CAJA'))\n"
                                       "t.close()\n",
                                       {subcta}, out),
                       0)
                 << out;
         },
         "El fichero de trasvase no tiene el formato correcto: el campo COD de " + subcta +
             " es num\xE9rico (N 12) y ha de ser de caracteres"},
    };
    settings::companySettings().ESCRIBIRCOMANDO(kImportFolderSetting, stored());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder());
        write(seven);
        ASSERT_EQ(std::filesystem::file_size(diario), header + 7 * record + 1);
        if (std::string(c.name) == "numeric COD") std::filesystem::remove(subcta);
        c.damage();
        pressRefused(c.message);
    }
    settings::companySettings().ESCRIBIRCOMANDO(kImportFolderSetting, "");
}

TEST_F(ContaPlusEntryImportTest, TheChecksBeforeWritingShowACancellableWaitBox) {
    const runtime::Date may1 = ymd(2026, 5, 1);
    f.addRow('X', 1, "7000000", -9, may1, 7);
    f.addRow('X', 1, "4300001", 9, may1, 7);
    write(
        "1|2026-05-01|Uno|4300001|1|0;1|2026-05-01|Uno|7000000|0|1;"
        "2|2026-05-02|Dos|4300001|2|0;2|2026-05-02|Dos|7000000|0|2;"
        "3|2026-05-03|Tres|4300001|3|0;3|2026-05-03|Tres|7000000|0|3");
    settings::companySettings().ESCRIBIRCOMANDO(kImportFolderSetting, stored());
    const std::string cancelled =
        "Importaci\xF3n cancelada\r\nNo se ha importado ning\xFAn asiento";
    // The texts the wait box showed, each once.
    const auto boxes = [this] {
        std::vector<std::string> texts;
        for (const auto& e : f.ui.events())
            if ((e.what == What::WaitOpen || e.what == What::WaitText) && !e.text.empty() &&
                (texts.empty() || texts.back() != e.text))
                texts.push_back(e.text);
        return texts;
    };
    // The files of the company that are not as `before` had them (the lock
    // file of the run included: it goes with the run).
    const auto changed = [this](const std::map<std::string, std::string>& before) {
        std::vector<std::string> names;
        const auto now = test::folderFiles(f.folder());
        for (const auto& [name, bytes] : now) {
            const auto was = before.find(name);
            if (was == before.end() || was->second != bytes) names.push_back(name);
        }
        for (const auto& [name, bytes] : before)
            if (!now.count(name)) names.push_back(name);
        return names;
    };
    const auto stoppedAndTold = [&](const char* name, std::size_t asked) {
        EXPECT_EQ(errors(), std::vector<std::string>{cancelled}) << name;
        EXPECT_EQ(toldOrAsked().size(), asked + 1) << name;
        const auto& events = f.ui.events();
        ASSERT_GE(events.size(), 2u) << name;
        EXPECT_EQ(events[events.size() - 2].what, What::WaitClose) << name;
        EXPECT_FALSE(f.ui.waitIsOpen()) << name;
    };
    const auto before = test::folderFiles(f.folder());

    // Stopped while Diario.dbf is read (a row of six), after the button's
    // choice and bounds.
    f.ui.answerChoice(1).answerNumber(1).answerNumber(3).cancelWaitAt(2);
    IMPORTARASIENTOSCONTAPLUS();
    stoppedAndTold("reading", 3);
    EXPECT_EQ(boxes(), std::vector<std::string>{"Leyendo los asientos de ContaPlus"});

    // Read whole, the bar reaches the end and the box is gone.
    f.ui.clear();
    std::optional<ContaPlusJournal> journal = readContaPlusJournal(stored());
    ASSERT_TRUE(journal);
    EXPECT_TRUE(f.ui.texts(What::Message).empty());
    long long last = -1;
    for (const auto& e : f.ui.events())
        if (e.what == What::WaitProgress && e.bar == 1) last = e.position;
    EXPECT_EQ(last, 100);
    EXPECT_FALSE(f.ui.waitIsOpen());

    // Stopped while the entries are worked out (the second of three).
    f.ui.clear();
    f.ui.cancelWaitAt(2);
    EXPECT_FALSE(importContaPlusEntries(*journal, numbers(1, 3)));
    stoppedAndTold("working out", 0);
    EXPECT_EQ(boxes(), std::vector<std::string>{"Comprobando los asientos a importar"});
    EXPECT_EQ(changed(before), std::vector<std::string>{});
    EXPECT_TRUE(extraRows().empty());

    // Nothing stopped, the run imports, nothing asked.
    f.ui.clear();
    const auto result = importContaPlusEntries(*journal, numbers(1, 3));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->movements, 3);
    EXPECT_TRUE(f.ui.texts(What::Ask).empty());
    settings::companySettings().ESCRIBIRCOMANDO(kImportFolderSetting, "");
}

// The date range is asked with both dates empty, before any file is read.
TEST_F(ContaPlusEntryImportTest, TheDatesAreAskedEmpty) {
    write(
        "1|2025-02-10|Uno|4300001|1|0;1|2025-02-10|Uno|7000000|0|1;"
        "3|2025-03-31|Tres|4300001|3|0;3|2025-03-31|Tres|7000000|0|3");
    settings::companySettings().ESCRIBIRCOMANDO(kImportFolderSetting, stored());
    f.ui.answerChoice(0).answerDate(ymd(2025, 1, 3)).answerDate(std::nullopt);
    IMPORTARASIENTOSCONTAPLUS();
    std::vector<double> proposed;
    for (const auto& e : f.ui.events()) {
        if (e.what == What::AskDate) proposed.push_back(e.initial);
        EXPECT_NE(e.what, What::WaitOpen);
    }
    ASSERT_EQ(proposed.size(), 2u);
    EXPECT_EQ(proposed[0], 0);
    EXPECT_TRUE(extraRows().empty());
    settings::companySettings().ESCRIBIRCOMANDO(kImportFolderSetting, "");
}

// Codes that are not account codes (a letter, a blank inside) refuse
// Diario.dbf whole before anything is written, naming the file, the record and
// the code, even on a row without an amount.
TEST_F(ContaPlusEntryImportTest, CodesThatAreNotAccountCodesRefuseTheFile) {
    struct Case {
        const char* name;
        std::string rows;
        std::string record, code;
    };
    const Case cases[] = {
        {"a letter", "1|2026-05-01|Uno|4300A01|1|0;1|2026-05-01|Uno|7000000|0|1", "1", "4300A01"},
        {"a blank inside", "1|2026-05-01|Uno|4300001|1|0;1|2026-05-01|Uno|430 001|0|1", "2",
         "430 001"},
        {"a row without an amount",
         "1|2026-05-01|Uno|4300001|1|0;1|2026-05-01|Uno|7000000|0|1;1|2026-05-01|Uno|43OOOO1|0|0",
         "3", "43OOOO1"},
    };
    settings::companySettings().ESCRIBIRCOMANDO(kImportFolderSetting, stored());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder());
        write(c.rows);
        pressRefused(runtime::w1252("El registro " + c.record + " de " +
                                    (folder() / "Diario.dbf").string() +
                                    " tiene en SUBCTA el "
                                    "código \"" +
                                    c.code +
                                    "\", que no es un código de cuenta: "
                                    "sólo puede tener dígitos. Corríjalo en ContaPlus y vuelva a "
                                    "importar"));
        EXPECT_EQ(test::tableRows(f.accounts(), "CUENTA").size(), 2u);
    }
    settings::companySettings().ESCRIBIRCOMANDO(kImportFolderSetting, "");
}

// A row with an amount and an empty SUBCTA leaves its entry out, told with
// its ASIEN beside the other entries left out; no account is made from the
// empty code. A row without an amount needs no account.
TEST_F(ContaPlusEntryImportTest, AnAmountWithoutASubaccountLeavesItsEntryOut) {
    write(
        "1|2026-05-01|Bien|4300001|10|0;1|2026-05-01|Bien|7000000|0|10;"
        "2|2026-05-02|Sin cuenta||10|0;2|2026-05-02|Sin cuenta|7000000|0|10;"
        "3|2026-05-03|Nota|4300001|7|0;3|2026-05-03|Nota||0|0;3|2026-05-03|Nota|7000000|0|7;"
        "4|2026-05-04|Mal|4300001|7|0;4|2026-05-04|Mal|7000000|0|6");
    const auto result = importContaPlusEntries(stored(), numbers(1, 9));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->movements, 2);
    EXPECT_EQ(result->uncoded, std::vector<long>{2});
    EXPECT_EQ(errors(), std::vector<std::string>{runtime::w1252(
                            "Asientos descuadrados que no se han importado : 4\r\n"
                            "Asientos con importes sin subcuenta (SUBCTA vacía) que no se han "
                            "importado : 2\r\nCorríjalos en ContaPlus y vuelva a importarlos")});
    EXPECT_EQ(test::tableRows(lines(), "EXTRA,CUENTA,DH,IMPORTE"),
              (std::vector<std::string>{"1|4300001|D|10", "1|7000000|H|10", "2|4300001|D|7",
                                        "2|7000000|H|7"}));
    EXPECT_EQ(test::tableRows(f.accounts(), "CUENTA"),
              (std::vector<std::string>{"4300001", "7000000"}));
    for (const test::JournalRow& r : f.readJournal())
        EXPECT_NE(r.cuenta, "0000000") << "entry " << r.asiento;

    // A range of nothing but such entries leaves every file of the company
    // as it was.
    std::filesystem::remove_all(folder());
    write("9|2026-06-01|Sin cuenta||10|0;9|2026-06-01|Sin cuenta|7000000|0|10");
    const auto before = test::folderFiles(f.folder());
    f.ui.clear();
    const auto none = importContaPlusEntries(stored(), numbers(9, 9));
    ASSERT_TRUE(none);
    EXPECT_EQ(none->movements, 0);
    EXPECT_EQ(none->uncoded, std::vector<long>{9});
    EXPECT_EQ(errors().size(), 1u);
    EXPECT_EQ(test::folderFiles(f.folder()), before);
}

// A journal of a past year's entries whose dates do not follow their
// numbers (running backwards, then back and forth), as python3-dbf writes
// it, imported into a company whose periods were worked out before the run
// (an empty journal: the current year): every entry posted takes a number
// of its own, and the numbers run from 1 without a gap.
TEST_F(ContaPlusEntryImportTest, EntriesOutOfDateOrderNeverShareAJournalNumber) {
    constexpr int kEntries = 3000;
    write("", "4300001|CLIENTE;7000000|Ventas");
    std::string out;
    ASSERT_EQ(test::runPython(R"(
import sys, dbf, datetime
count = int(sys.argv[2])
t = dbf.Table(sys.argv[1] + '/Diario.dbf', 'ASIEN N(6,0); FECHA D; CONCEPTO C(25); '
              'SUBCTA C(12); EURODEBE N(16,2); EUROHABER N(16,2)', codepage='cp850')
t.open(dbf.READ_WRITE)
last = datetime.date(2019, 12, 31)
for n in range(1, count + 1):
    back = n * 365 // count if n <= count // 2 else (n * 7919) % 365
    day = last - datetime.timedelta(days=back)
    t.append((n, day, 'Asiento %d' % n, '4300001', n, 0))
    t.append((n, day, 'Asiento %d' % n, '7000000', 0, n))
t.close()
)",
                              {folder().string(), std::to_string(kEntries)}, out),
              0)
        << out;
    const auto result = importContaPlusEntries(stored(), numbers(1, kEntries));
    ASSERT_TRUE(result);
    ASSERT_EQ(result->movements, kEntries);
    std::map<double, std::set<double>> owners;  // entry number: its movements
    for (const test::JournalRow& r : f.readJournal())
        if (!r.deleted && r.cuenta.empty()) owners[r.asiento].insert(r.numero);
    EXPECT_EQ(owners.size(), std::size_t(kEntries)) << "entries sharing a number";
    ASSERT_FALSE(owners.empty());
    EXPECT_EQ(owners.begin()->first, 1);
    EXPECT_EQ(owners.rbegin()->first, kEntries);
}

// A Diario.dbf of dBase III with its memos in Diario.dbt, as python3-dbf
// writes one, is read; without its memo file it is refused, in Spanish,
// naming the memo file the header asks for.
TEST_F(ContaPlusEntryImportTest, ADbaseIIIJournalWithItsDbtMemosIsRead) {
    write("", "4300001|CLIENTE;7000000|Ventas");
    std::string out;
    ASSERT_EQ(test::runPython(R"(
import sys, dbf, datetime
t = dbf.Table(sys.argv[1] + '/Diario.dbf', 'ASIEN N(6,0); FECHA D; CONCEPTO C(25); '
              'SUBCTA C(12); EURODEBE N(16,2); EUROHABER N(16,2); NOTAS M',
              dbf_type='db3', codepage='cp850')
t.open(dbf.READ_WRITE)
t.append((1, datetime.date(2026, 5, 1), 'Venta', '4300001', 12.5, 0, 'nota ' * 300))
t.append((1, datetime.date(2026, 5, 1), 'Venta', '7000000', 0, 12.5, ''))
t.close()
)",
                              {folder().string()}, out),
              0)
        << out;
    ASSERT_TRUE(std::filesystem::exists(folder() / "Diario.dbt"));
    const auto result = importContaPlusEntries(stored(), numbers(1, 1));
    ASSERT_TRUE(result) << (errors().empty() ? "" : errors().front());
    EXPECT_EQ(test::tableRows(lines(), "EXTRA,CUENTA,DH,IMPORTE"),
              (std::vector<std::string>{"1|4300001|D|12.5", "1|7000000|H|12.5"}));

    std::filesystem::remove(folder() / "Diario.dbt");
    settings::companySettings().ESCRIBIRCOMANDO(kImportFolderSetting, stored());
    pressRefused("No se puede abrir el fichero " + (folder() / "Diario.dbf").string() +
                 ": falta su fichero memo " + (folder() / "Diario.dbt").string());
    settings::companySettings().ESCRIBIRCOMANDO(kImportFolderSetting, "");
}

// Another program holding Diario.dbf exclusively, by a whole-file flock (as
// xBase engines on Linux open a table exclusively) or by a POSIX lock on
// every byte, has it in use: the file is refused before anything is written.
TEST_F(ContaPlusEntryImportTest, AJournalAnotherProgramHoldsExclusivelyIsInUse) {
    write("1|2026-05-01|Uno|4300001|1|0;1|2026-05-01|Uno|7000000|0|1");
    const std::string diario = (folder() / "Diario.dbf").string();
    settings::companySettings().ESCRIBIRCOMANDO(kImportFolderSetting, stored());
    for (const char* how : {"flock", "lockf"}) {
        SCOPED_TRACE(how);
        int ready[2], done[2];
        ASSERT_EQ(::pipe(ready), 0);
        ASSERT_EQ(::pipe(done), 0);
        std::fflush(nullptr);
        const pid_t holder = ::fork();
        if (holder == 0) {
            const int fd = ::open(diario.c_str(), O_RDWR);
            const bool locked =
                fd >= 0 && (std::string(how) == "flock" ? ::flock(fd, LOCK_EX | LOCK_NB) == 0
                                                        : ::lockf(fd, F_TLOCK, 0) == 0);
            char c = locked ? 'y' : 'n';
            if (::write(ready[1], &c, 1) != 1) ::_exit(2);
            if (::read(done[0], &c, 1) != 1) ::_exit(3);
            ::_exit(locked ? 0 : 1);
        }
        char c = 0;
        ASSERT_EQ(::read(ready[0], &c, 1), 1);
        EXPECT_EQ(c, 'y');
        pressRefused(runtime::w1252("El fichero " + diario + " está en uso por otro usuario"));
        ASSERT_EQ(::write(done[1], "x", 1), 1);
        int status = 0;
        ASSERT_EQ(::waitpid(holder, &status, 0), holder);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        for (int fd : {ready[0], ready[1], done[0], done[1]}) ::close(fd);
    }
    settings::companySettings().ESCRIBIRCOMANDO(kImportFolderSetting, "");
    EXPECT_TRUE(importContaPlusEntries(stored(), numbers(1, 1)));
}

// The run's lock file goes with the run, whatever its end: the company's
// folder holds afterwards what it held before, the books aside. A lock file
// that cannot be made is told as such, never as another copy importing.
TEST_F(ContaPlusEntryImportTest, TheRunsLockFileGoesWithTheRun) {
    write("1|2026-05-01|Uno|4300001|1|0;1|2026-05-01|Uno|7000000|0|1");
    const std::filesystem::path lock = f.folder() / "ImportacionContaplus.lck";
    EXPECT_FALSE(importContaPlusEntries(stored(), numbers(5, 9)));  // refused after the lock
    EXPECT_FALSE(std::filesystem::exists(lock));
    EXPECT_TRUE(importContaPlusEntries(stored(), numbers(1, 1)));
    EXPECT_FALSE(std::filesystem::exists(lock));

    // Nothing can be made under that name.
    std::filesystem::create_directory(lock);
    f.ui.clear();
    EXPECT_FALSE(importContaPlusEntries(stored(), numbers(1, 1)));
    EXPECT_EQ(errors(), std::vector<std::string>{runtime::w1252(
                            "No se puede crear el fichero " + lock.string() +
                            " en la carpeta de la empresa: " + std::strerror(EISDIR) +
                            "\r\nNo se ha importado nada: los datos de la empresa quedan como "
                            "estaban")});
    std::filesystem::remove(lock);
}

}  // namespace
}  // namespace vyr::exchange
namespace vyr::exchange {
namespace {

// A table of the company that cannot be written (its file, or its index,
// read-only in a folder that may be written) is named before anything is
// written, with the file that refused and why; nothing is imported and
// every file of the company stays as it was.
TEST_F(ContaPlusEntryImportTest, ATableThatCannotBeWrittenIsNamedAndNothingImported) {
    write("1|2026-05-01|Uno|4300001|10|0;1|2026-05-01|Uno|5720001|0|10");
    const std::filesystem::path table = f.folder() / "Diario.dbf",
                                index = f.folder() / "Diario.cdx";
    struct Case {
        const char* name;
        std::vector<std::filesystem::path> readOnly;
        std::filesystem::path named;
    };
    const Case cases[] = {{"the table and its index", {table, index}, table},
                          {"its index alone", {index}, index}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = test::folderFiles(f.folder());
        // The button tells it once the range is asked; an import called
        // with its range refuses the same way.
        settings::companySettings().ESCRIBIRCOMANDO(kImportFolderSetting, stored());
        const std::vector<std::string> told = test::toldAsAnotherUser(f, c.readOnly, [&] {
            f.ui.answerChoice(1).answerNumber(1).answerNumber(1);
            IMPORTARASIENTOSCONTAPLUS();
            (void)importContaPlusEntries(stored(), numbers(1, 1));
        });
        settings::companySettings().ESCRIBIRCOMANDO(kImportFolderSetting, "");
        const std::string refusal =
            "No se puede escribir en la tabla Diario de la empresa (" + c.named.string() +
            "): no hay permiso para escribir en \xE9l\r\nNo se ha importado nada: los datos de "
            "la empresa quedan como estaban";
        EXPECT_EQ(told, (std::vector<std::string>{refusal, refusal}));
        EXPECT_EQ(test::folderFiles(f.folder()), before);
        EXPECT_TRUE(extraRows().empty());
    }
}

// An entry without a date (its first row's date blank, or not a date) is
// left out and named with the others left out; the rest are imported. A
// range of dates names every such entry, none of them being in it; a range
// of numbers those it holds.
TEST_F(ContaPlusEntryImportTest, AnEntryWithoutADateIsLeftOutAndNamed) {
    constexpr std::uintmax_t header = 32 + 8 * 32 + 1, record = 1 + 6 + 8 + 25 + 12 + 4 * 16;
    struct Case {
        const char* name;
        EntryRange range;
        int movements;
        std::vector<std::string> told;
    };
    const std::string named =
        "Asientos sin fecha que no se han importado : 2\r\nCorr\xED"
        "jalos en ContaPlus y vuelva a importarlos";
    const Case cases[] = {
        {"numbers holding it", numbers(1, 3), 2, {named}},
        {"dates", dates(ymd(2026, 5, 1), ymd(2026, 5, 31)), 2, {named}},
        {"numbers without it", numbers(3, 3), 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::JournalFixture fresh;
        settings::companySettings().ENEUROS = true;
        fresh.addAccount("4300001", "Cliente");
        fresh.addAccount("7000000", "Ventas");
        write(
            "1|2026-05-01|Uno|4300001|1|0;1|2026-05-01|Uno|7000000|0|1;"
            "2|2026-05-02|Dos|4300001|2|0;2|2026-05-02|Dos|7000000|0|2;"
            "3|2026-05-03|Tres|4300001|3|0;3|2026-05-03|Tres|7000000|0|3");
        // The date of entry 2's first row, the third record, blanked.
        test::patchFile(folder() / "Diario.dbf", header + 2 * record + 1 + 6, "        ");
        const auto result = importContaPlusEntries(stored(), c.range);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->movements, c.movements);
        std::vector<std::string> told;
        for (const auto& e : fresh.ui.events())
            if (e.what == What::Message) told.push_back(e.text);
        EXPECT_EQ(told, c.told);
    }
}

// ContaPlus journals of other tools carry longer texts than a movement's
// text holds: they are cut to it, and the closing message says how many.
TEST_F(ContaPlusEntryImportTest, TextsLongerThanAMovementsTextAreCutAndCounted) {
    std::filesystem::create_directories(folder());
    std::string out;
    ASSERT_EQ(test::runPython(R"(
import sys, dbf, datetime
folder = sys.argv[1]
t = dbf.Table(folder + '/Diario.dbf', 'ASIEN N(6,0); FECHA D; CONCEPTO C(100); SUBCTA C(12); '
              'EURODEBE N(16,2); EUROHABER N(16,2)', codepage='cp1252')
t.open(dbf.READ_WRITE)
d = datetime.date(2026, 5, 4)
for asien, text in ((1, 'x' * 64), (2, 'Largo ' + 'y' * 70), (3, 'z' * 65)):
    t.append((asien, d, text, '4300001', 1, 0))
    t.append((asien, d, text, '7000000', 0, 1))
t.close()
t = dbf.Table(folder + '/subcta.dbf', 'COD C(12); TITULO C(40)', codepage='cp1252')
t.open(dbf.READ_WRITE)
t.close()
)",
                              {folder().string()}, out),
              0)
        << out;
    settings::companySettings().ESCRIBIRCOMANDO(kImportFolderSetting, stored());
    f.ui.answerChoice(1).answerNumber(1).answerNumber(3);
    IMPORTARASIENTOSCONTAPLUS();
    settings::companySettings().ESCRIBIRCOMANDO(kImportFolderSetting, "");
    EXPECT_EQ(errors(), std::vector<std::string>{runtime::w1252(
                            "Importados 3 asientos con 6 apuntes; cuentas creadas : 0\r\n2 textos "
                            "de asiento (CONCEPTO) tenían más de 64 caracteres y "
                            "se han cortado a 64")});
    EXPECT_EQ(test::tableRows(extras(), "TEXTO"),
              (std::vector<std::string>{std::string(64, 'x'), "Largo " + std::string(58, 'y'),
                                        std::string(64, 'z')}));
}

}  // namespace
}  // namespace vyr::exchange
namespace vyr::exchange {
namespace {

// Diario.dbf and subcta.dbf as kWriteContaPlus writes them, in euros alone,
// their texts in the code page named: "cp1252", "cp850", or "cp858" (written
// as DOS ContaPlus writes it since the euro: a table marked 850 whose euro
// signs stand at 0xD5, where code page 858 has them).
const char* kWriteContaPlusIn = R"(
import sys, dbf, datetime
folder, codepage, diario, subcta = sys.argv[1:5]
def text(t):
    return t.encode('cp858').decode('cp850') if codepage == 'cp858' else t
marked = 'cp850' if codepage == 'cp858' else codepage
t = dbf.Table(folder + '/Diario.dbf', 'ASIEN N(6,0); FECHA D; CONCEPTO C(25); SUBCTA C(12); '
              'EURODEBE N(16,2); EUROHABER N(16,2)', codepage=marked)
t.open(dbf.READ_WRITE)
for row in filter(None, diario.split(';')):
    a, f, c, s, d, h = row.split('|')
    t.append((int(a), datetime.date.fromisoformat(f), text(c), s, float(d), float(h)))
t.close()
t = dbf.Table(folder + '/subcta.dbf', 'COD C(12); TITULO C(40)', codepage=marked)
t.open(dbf.READ_WRITE)
for row in filter(None, subcta.split(';')):
    c, n = row.split('|')
    t.append((c, text(n)))
t.close()
)";

// The same texts read from files of each code page: marked 850 with the
// euro where DOS ContaPlus writes it, or unmarked (byte 29 0x00), read in the
// code page of the company's setting (Windows when unset), which the closing
// message names with the files.
TEST_F(ContaPlusEntryImportTest, TextsAreReadInTheCodePageTheirFileHasOrTheSettingGives) {
    const std::string title = "PEÑA AÇÚCAR Y CÍA, S.L. €";
    const std::string diario =
        "1|2026-05-01|Cuota 100 € Peña|4300009|100|0;"
        "1|2026-05-01|Cuota 100 € Peña|7000000|0|100";
    struct Case {
        const char* written;
        bool unmark;
        const char* setting;
        const char* readIn;  // the code page the closing message names, "" none
    };
    const Case cases[] = {
        {"cp858", false, "", ""},
        {"cp1252", true, "", "Windows (ANSI)"},
        {"cp1252", true, "ANSI", "Windows (ANSI)"},
        {"cp858", true, "OEM", "DOS (OEM 850)"},
    };
    settings::RPARAMETROS& company = settings::companySettings();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.written) + " " + c.setting);
        test::JournalFixture fresh;
        settings::companySettings().ENEUROS = true;
        fresh.addAccount("7000000", "Ventas");
        std::filesystem::remove_all(folder());
        std::filesystem::create_directories(folder());
        std::string out;
        ASSERT_EQ(test::runPython(kWriteContaPlusIn,
                                  {folder().string(), c.written, diario, "4300009|" + title}, out),
                  0)
            << out;
        if (c.unmark)
            for (const char* file : {"Diario.dbf", "subcta.dbf"})
                test::patchFile(folder() / file, 29, std::string(1, '\0'));
        company.ESCRIBIRCOMANDO(kCodePageSetting, c.setting);
        company.ESCRIBIRCOMANDO(kImportFolderSetting, stored());
        fresh.ui.answerChoice(1).answerNumber(1).answerNumber(1);
        IMPORTARASIENTOSCONTAPLUS();
        company.ESCRIBIRCOMANDO(kImportFolderSetting, "");
        company.ESCRIBIRCOMANDO(kCodePageSetting, "");
        std::string closing =
            runtime::w1252("Importado 1 asiento con 2 apuntes; cuentas creadas : 1");
        if (*c.readIn)
            closing += "\r\nLos ficheros " + (folder() / "Diario.dbf").string() + " y " +
                       (folder() / "subcta.dbf").string() +
                       runtime::w1252(
                           " no indican su página de códigos: sus textos se han leído "
                           "en ") +
                       c.readIn +
                       runtime::w1252(
                           ", como dice \"Ficheros sin página de códigos\" en la "
                           "página Importar");
        EXPECT_EQ(fresh.ui.texts(What::Message), std::vector<std::string>{closing});
        EXPECT_EQ(test::tableRows(*fresh.registry.N<data::FEXTRAS>(data::kExtras), "TEXTO"),
                  std::vector<std::string>{"Cuota 100 € Peña"});
        EXPECT_EQ(test::tableRows(*fresh.registry.N<data::FEXAPUNTES>(data::kExapun), "AYUDA"),
                  (std::vector<std::string>{title, "Ventas"}));
        EXPECT_EQ(test::tableRows(fresh.accounts(), "CUENTA,TEXTO"),
                  (std::vector<std::string>{"7000000|Ventas", "4300009|" + title}));
    }
}

// Visual FoxPro tables, as python3-dbf writes the journal (an
// autoincrementing key, integers, date-times, currency and doubles, a text
// that may be null) and as Visual FoxPro writes subcta.dbf (a title of
// variable length), import as the same files of ContaPlus's own layout do.
TEST_F(ContaPlusEntryImportTest, VisualFoxProTablesImportAsContaPlussOwn) {
    std::filesystem::create_directories(folder());
    std::string out;
    ASSERT_EQ(test::runPython(R"(
import sys, dbf, datetime
t = dbf.Table(sys.argv[1] + '/Diario.dbf', 'ID I; ASIEN I; FECHA T; CONCEPTO C(25) NULL; '
              'SUBCTA C(12); EURODEBE Y; EUROHABER B; GUID C(40) NULL', dbf_type='vfp',
              codepage='cp1252')
t.open(dbf.READ_WRITE)
d = datetime.datetime(2026, 5, 4, 12, 0)
for r in [(1, 15, d, 'Cobro Peña', '5720001', 100.25, 0.0, None),
          (2, 15, d, 'Cobro Peña', '4300001', 0, 100.25, None)]:
    t.append(r)
t.close()
)",
                              {folder().string()}, out),
              0)
        << out;
    test::patchFile(folder() / "Diario.dbf", 0, "\x31");
    test::patchFile(folder() / "Diario.dbf", 32 + 18, std::string("\x0C\x03\0\0\0\x01", 6));
    test::writeFoxProTable(folder() / "subcta.dbf", 0x31, 0x03,
                           {{"ID", 'I', 4, 0, 0, 0x0C},
                            {"COD", 'C', 12},
                            {"TITULO", 'V', 40, 0, 0, 0x02},
                            {"ALTA", 'T', 8, 0, 0, 0x02}},
                           {{test::foxInteger(1), test::FoxProValue("5720001"),
                             runtime::w1252("Banco Ñandú"), std::nullopt}});
    const auto result = importContaPlusEntries(stored(), numbers(15, 15));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->movements, 1);
    EXPECT_EQ(extraRows(), std::vector<std::string>{"1|2026-05-04|M|0|1|Cobro Peña"});
    EXPECT_EQ(lineRows(), (std::vector<std::string>{"1|1|5720001|Banco Ñandú|D|100.25",
                                                    "2|1|4300001|Cliente Peña|H|100.25"}));
}

}  // namespace
}  // namespace vyr::exchange
