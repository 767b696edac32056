#include "accounting/extra_csv_import.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/amount_texts.h"
#include "core/clred.h"
#include "data/fexapuntes.h"
#include "data/fextras.h"
#include "data/save_mark.h"
#include "data/table_numbers.h"
#include "journal_fixture.h"
#include "support/dbfread.h"
#include "support/files.h"
#include "support/killed_saves.h"

namespace vyr::accounting {
namespace {

using What = test::ScriptedUserInterface::What;

class ExtraCsvImport : public ::testing::Test {
protected:
    void SetUp() override {
        f.addAccount("4300001", "CLIENTE UNO");
        f.addAccount("5720000", "BANCO");
        f.addAccount("7000000", "VENTAS");
    }
    data::FEXTRAS& extras() { return *f.registry.N<data::FEXTRAS>(data::kExtras); }
    data::FEXAPUNTES& lines() { return *f.registry.N<data::FEXAPUNTES>(data::kExapun); }

    // Imports `text` as the CSV file, answering yes to the explanation.
    bool import(const std::string& text) {
        const auto path = f.root.path() / "asientos.csv";
        test::writeFile(path, text);
        f.ui.answerYes();
        return IMPORTAASIENTOSCSV(path.string());
    }
    std::string lastMessage() const {
        const auto shown = f.ui.texts(What::Message);
        return shown.empty() ? std::string() : shown.back();
    }
    // The journal's head rows as "entry number:document number".
    std::vector<std::string> journalEntries() {
        std::vector<std::string> heads;
        for (const test::JournalRow& row : f.readJournal())
            if (!row.deleted && row.cuenta.empty())
                heads.push_back(std::to_string(int(row.asiento)) + ":" +
                                std::to_string(int(row.numero)));
        return heads;
    }

    test::JournalFixture f;
};

// Consecutive lines with the same or an empty number make one entry; a
// number that comes back after another starts a new one.
TEST(ExtraCsvImportGrouping, GroupsLinesIntoEntriesByTheirNumbers) {
    struct Case {
        const char* name;
        const char* rows;
        std::vector<std::string> headers;  // NUMERO|TEXTO of each extra
        std::vector<std::string> lines;    // EXTRA|CUENTA|DH|IMPORTE
        std::vector<std::string> journal;
    };
    const std::vector<Case> cases{
        {"1, empty, empty, 2, 2",
         "1,01/03/2024,cobro,4300001,-100\r\n"
         ",01/03/2024,,5720000,60\r\n"
         ",01/03/2024,,5720000,40\r\n"
         "2,02/03/2024,venta,4300001,121\r\n"
         "2,02/03/2024,,7000000,-121\r\n",
         {"1|COBRO", "2|VENTA"},
         {"1|4300001|H|100", "1|5720000|D|60", "1|5720000|D|40", "2|4300001|D|121",
          "2|7000000|H|121"},
         {"1:1", "2:2"}},
        {"5, 6, 5",
         "5,01/03/2024,a,4300001,10\r\n5,01/03/2024,a,7000000,-10\r\n"
         "6,01/03/2024,b,4300001,20\r\n6,01/03/2024,b,7000000,-20\r\n"
         "5,01/03/2024,c,4300001,30\r\n5,01/03/2024,c,7000000,-30\r\n",
         {"1|A", "2|B", "3|C"},
         {"1|4300001|D|10", "1|7000000|H|10", "2|4300001|D|20", "2|7000000|H|20", "3|4300001|D|30",
          "3|7000000|H|30"},
         {"5:1", "6:2", "5:3"}},
    };
    for (const Case& c : cases) {
        test::JournalFixture fresh;
        fresh.addAccount("4300001", "CLIENTE UNO");
        fresh.addAccount("5720000", "BANCO");
        fresh.addAccount("7000000", "VENTAS");
        const auto path = fresh.root.path() / "asientos.csv";
        test::writeFile(path, std::string("Asiento,Fecha,Concepto,Cuenta,Importe\r\n") + c.rows);
        fresh.ui.answerYes();
        ASSERT_TRUE(IMPORTAASIENTOSCSV(path.string())) << c.name;
        EXPECT_EQ(
            test::readTableRows(*fresh.registry.N<data::FEXTRAS>(data::kExtras), "NUMERO,TEXTO"),
            c.headers)
            << c.name;
        EXPECT_EQ(test::readTableRows(*fresh.registry.N<data::FEXAPUNTES>(data::kExapun),
                                      "EXTRA,CUENTA,DH,IMPORTE"),
                  c.lines)
            << c.name;
        std::vector<std::string> heads;
        for (const test::JournalRow& row : fresh.readJournal())
            if (row.cuenta.empty())
                heads.push_back(std::to_string(int(row.asiento)) + ":" +
                                std::to_string(int(row.numero)));
        EXPECT_EQ(heads, c.journal) << c.name;
        EXPECT_FALSE(fresh.ui.waitIsOpen()) << c.name;
    }
}

// The whole file is checked first: any failing line is reported with its
// line number and nothing at all is written.
TEST_F(ExtraCsvImport, FailingLineWritesNothing) {
    const std::string header = "Asiento,Fecha,Concepto,Cuenta,Importe\r\n";
    const std::string balanced =
        "1,01/03/2024,cobro,4300001,10\r\n1,01/03/2024,cobro,5720000,-10\r\n";
    struct Case {
        std::string rows;
        std::string error;
    };
    const std::vector<Case> cases{
        {",01/03/2024,cobro,4300001,0\r\n", "Error en l\xEDnea 2 : Falta el n\xFAmero de asiento"},
        {"1,01/03/2024,cobro,4300001,10\r\n1,01/03/2024,cobro,5720000,-9.99\r\n",
         "Error en l\xEDnea 3 : Asiento 1 descuadrado en " + common::PNUMERO(0.01)},
        {"1,01/03/2024,cobro,4300001,10\r\n2,01/03/2024,pago,5720000,-10\r\n",
         "Error en l\xEDnea 3 : Asiento 1 descuadrado en " + common::PNUMERO(10)},
        {balanced + "2,02/03/2024,,4300001,0\r\n",
         "Error en l\xEDnea 4 : Falta el concepto del asiento"},
        {balanced + "2,31/02/2024,pago,4300001,0\r\n",
         "Error en l\xEDnea 4 : Falta la fecha del asiento"},
        {balanced + "2,02/03/2024,pago,4300009,0\r\n",
         "Error en l\xEDnea 4 : Cuenta inexistente : 4300009"},
        {balanced + "2,02/03/2024,pago,,0\r\n", "Error en l\xEDnea 4 : Cuenta inexistente : "},
        // Four decimals are never read as a thousands sign (12345).
        {balanced + "2,02/03/2024,pago,4300001,1.2345\r\n2,02/03/2024,pago,5720000,-1.2345\r\n",
         "Error en l\xEDnea 4 : Importe con m\xE1s decimales de los admitidos : 1.2345"},
    };
    for (const Case& c : cases) {
        f.ui.clear();
        EXPECT_FALSE(import(header + c.rows)) << c.rows;
        EXPECT_EQ(lastMessage(), c.error);
        EXPECT_EQ(extras().RECCOUNT(), 0u) << c.rows;
        EXPECT_EQ(lines().RECCOUNT(), 0u) << c.rows;
        EXPECT_EQ(f.journal().RECCOUNT(), 0u) << c.rows;
        EXPECT_FALSE(f.ui.waitIsOpen()) << c.rows;
    }
}

// Debit less credit is the line's amount, and a zero amount a debit of 0,
// stored as 0. An amount with more decimals than the lines keep is refused
// with its line, not rounded into an entry that balances only within a
// thousandth.
TEST_F(ExtraCsvImport, DebitAndCreditColumnsAndZeroAmounts) {
    const std::string header = "Asiento,Fecha,Concepto,Cuenta,Debe,Haber\r\n";
    EXPECT_FALSE(import(header + "1,01/03/2024,cobro,4300001,\"1.000,0005\",\r\n"
                                 "1,01/03/2024,cobro,5720000,,\"1.000,00\"\r\n"));
    EXPECT_EQ(lastMessage(),
              "Error en l\xEDnea 2 : Importe con m\xE1s decimales de los admitidos : 1.000,0005");
    EXPECT_EQ(extras().RECCOUNT(), 0u);

    ASSERT_TRUE(import(header + "1,01/03/2024,cobro,4300001,\"1.000,00\",\r\n"
                                "1,01/03/2024,cobro,5720000,,\"1.000,00\"\r\n"
                                "2,01/03/2024,cero,4300001,0,\r\n"));
    EXPECT_EQ(test::readTableRows(lines(), "EXTRA,CUENTA,DH,IMPORTE"),
              (std::vector<std::string>{"1|4300001|D|1000", "1|5720000|H|1000", "2|4300001|D|0"}));
}

TEST_F(ExtraCsvImport, ColumnSetMustGroupAndCarryAmounts) {
    const std::string refused =
        "Compruebe que existan todas las columnas en el fichero, Fecha, Asiento/Registro, Cuenta, "
        "Concepto, Importe/Debe y Haber.";
    for (const char* file : {"Asiento,Fecha,Concepto,Cuenta,Debe\r\n1,01/03/2024,a,4300001,0\r\n",
                             "Fecha,Concepto,Cuenta,Importe\r\n01/03/2024,a,4300001,0\r\n"}) {
        f.ui.clear();
        EXPECT_FALSE(import(file)) << file;
        EXPECT_EQ(lastMessage(), refused) << file;
        EXPECT_EQ(extras().RECCOUNT(), 0u);
    }
    // With "Importe" present the "Debe" and "Haber" cells are not read.
    f.ui.clear();
    ASSERT_TRUE(
        import("Asiento,Fecha,Concepto,Cuenta,Importe,Debe,Haber\r\n"
               "1,01/03/2024,a,4300001,\"1.234,56\",5,\r\n"
               "1,01/03/2024,a,5720000,-1234.56,,7\r\n"));
    EXPECT_EQ(test::readTableRows(lines(), "CUENTA,DH,IMPORTE"),
              (std::vector<std::string>{"4300001|D|1234.56", "5720000|H|1234.56"}));
}

// Texts, accounts and numbers of what is written: the concept in upper
// case on the extra and on lines without their own text, account codes
// padded or cut to the company's seven digits, a "Registro" number that
// only groups.
TEST_F(ExtraCsvImport, WritesTextsAccountsAndSeries) {
    ASSERT_TRUE(
        import("Registro,Fecha,Concepto,Cuenta,Importe,Apunte\r\n"
               "7,15/04/2024,Cobro factura,57200,-50,\r\n"
               "7,15/04/2024,Cobro factura,700000099,50,ventas contado\r\n"));
    EXPECT_EQ(test::readTableRows(extras(), "NUMERO,FECHA,TIPO,TEXTO,TIPONUM,CNUMERO,CLAVE"),
              (std::vector<std::string>{"1|2024-04-15|M|COBRO FACTURA|0|1|"}));
    EXPECT_EQ(
        test::readTableRows(lines(), "NUMERO,EXTRA,CUENTA,AYUDA"),
        (std::vector<std::string>{"1|1|5720000|COBRO FACTURA", "2|1|7000000|VENTAS CONTADO"}));
    // "Registro" groups only: the journal keeps the number posting gave.
    EXPECT_EQ(journalEntries(), (std::vector<std::string>{"1:1"}));

    // With both columns "Asiento" groups and numbers the entry.
    ASSERT_TRUE(
        import("Asiento,Registro,Fecha,Concepto,Cuenta,Importe\r\n"
               "9,1,16/04/2024,pago,5720000,-5\r\n"
               "9,2,16/04/2024,pago,7000000,5\r\n"));
    EXPECT_EQ(journalEntries(), (std::vector<std::string>{"1:1", "9:2"}));
}

// With a title column the accounts the chart lacks are created, and every
// line must carry a title, even for an account the chart has.
TEST_F(ExtraCsvImport, TitleColumnCreatesMissingAccounts) {
    ASSERT_TRUE(
        import("Asiento,Fecha,Concepto,Cuenta,Importe,TituloSubcuenta\r\n"
               "1,01/03/2024,alta,4300002,25,Cliente dos\r\n"
               "1,01/03/2024,alta,4300002,25,Cliente dos\r\n"
               "1,01/03/2024,alta,7000000,-50,Ventas\r\n"));
    EXPECT_EQ(test::readTableRows(f.accounts(), "CUENTA,TEXTO"),
              (std::vector<std::string>{"4300001|CLIENTE UNO", "5720000|BANCO", "7000000|VENTAS",
                                        "4300002|Cliente dos"}));

    f.ui.clear();
    EXPECT_FALSE(
        import("Asiento,Fecha,Concepto,Cuenta,Importe,NombreCuenta\r\n"
               "2,01/03/2024,b,4300001,0,\r\n"));
    EXPECT_EQ(lastMessage(), "Error en l\xEDnea 2 : Cuenta inexistente : 4300001");
}

// A company of several users opens its tables shared: the import writes them
// in batches, published in steps, all of them ended when it is over.
TEST_F(ExtraCsvImport, ASharedImportWritesInBatches) {
    std::string csv = "Asiento,Fecha,Concepto,Cuenta,Importe,Documento,TituloSubcuenta\r\n";
    for (int e = 1; e <= 30; ++e) {
        const std::string head = std::to_string(e + 100) + "," + std::to_string(e % 28 + 1) +
                                 "/05/2024,Entrada " + std::to_string(e) + ",";
        // Every third entry debits an account the chart lacks.
        const std::string account = e % 3 == 0 ? "43000" + std::to_string(10 + e) : "4300001";
        csv += head + account + "," + std::to_string(e) + ",F-" + std::to_string(e) + ",Cliente " +
               std::to_string(e) + "\r\n";
        csv += head + "7000000,-" + std::to_string(e) + ",,VENTAS\r\n";
    }
    int batched = 0;  // progress steps at which every table was in its batch
    const std::vector<data::JSERVER*> written = test::extraMovementTables(f);
    test::countBatchedSteps(f.ui, written, batched);
    ASSERT_TRUE(import(csv));
    EXPECT_GT(batched, 0);
    for (const data::JSERVER* table : written) EXPECT_FALSE(table->inBatch());
    const auto fromShared = test::extraMovementRows(f);
    EXPECT_EQ(fromShared[0].size(), 13u);  // the three and ten created
    EXPECT_EQ(fromShared[1].size(), 30u);
    EXPECT_EQ(fromShared[2].size(), 60u);
    EXPECT_EQ(fromShared[3].size(), 90u);  // a head row and two lines each
}

TEST_F(ExtraCsvImport, DocumentTextsGoToTheEntryOrToTheirLines) {
    ASSERT_TRUE(
        import("Asiento,Fecha,Concepto,Cuenta,Importe,Documento\r\n"
               "1,01/03/2024,a,4300001,10,F-1\r\n"
               "1,01/03/2024,a,7000000,-10,F-2\r\n"
               "2,02/03/2024,b,4300001,10,\r\n"
               "2,02/03/2024,b,5720000,-10,R-7\r\n"));
    std::vector<std::string> documents;
    for (const std::string& row : test::readTableRows(f.texts(), "TIPO,NUMERO,CUENTA,DOCU"))
        if (row.find("F-") != std::string::npos || row.find("R-") != std::string::npos)
            documents.push_back(row);
    EXPECT_EQ(documents, (std::vector<std::string>{"X|1||F-1", "X|2|5720000|R-7"}));
}

// The writing of a checked file killed before each of its disk writes in
// turn, then the company opened again: every entry of the file, with its
// lines, new accounts and journal rows, or none of them.
TEST_F(ExtraCsvImport, AnImportKilledAtAnyWriteLeavesTheWholeFileOrNothing) {
    const auto path = f.root.path() / "asientos.csv";
    test::writeFile(path,
                    "Asiento,Fecha,Concepto,Cuenta,Importe,NombreCuenta\r\n"
                    "7,01/03/2024,cobro,4300001,-100,CLIENTE UNO\r\n"
                    "7,01/03/2024,cobro,5720000,100,BANCO\r\n"
                    "8,02/03/2024,venta,4300002,121,CLIENTE DOS\r\n"
                    "8,02/03/2024,venta,7000000,-121,VENTAS\r\n");
    const test::KilledSaves saves = test::expectWholeOrNone(
        f.folder(), [&] { f.registry.CERRAR(); },
        [&] {
            f.ui.answerYes();
            return IMPORTAASIENTOSCSV(path.string());
        },
        [] { data::RECUPERAGRABACIONES(); }, 6);
    EXPECT_EQ(test::dbfreadFields(saves.whole / "Extra.dbf", "NUMERO,TEXTO"),
              (std::vector<std::string>{"1|COBRO", "2|VENTA"}));
}

// A table that refuses a record half way through the file: the entries
// written before it are taken back, and the user is told which table.
TEST_F(ExtraCsvImport, ARefusedRecordTakesTheWholeImportBack) {
    // Taken back, what was appended is left blank and deleted ("*").
    const auto live = [this] {
        auto tables = test::extraMovementRows(f);
        for (auto& rows : tables)
            std::erase_if(rows, [](const std::string& row) { return row.starts_with("*"); });
        return tables;
    };
    const auto before = live();
    lines().SOLOLECTURA(true);
    const bool imported = import(
        "Asiento,Fecha,Concepto,Cuenta,Importe,NombreCuenta\r\n"
        "1,01/03/2024,a,4300009,10,NUEVA\r\n1,01/03/2024,a,7000000,-10,VENTAS\r\n");
    lines().SOLOLECTURA(false);
    EXPECT_FALSE(imported);
    EXPECT_NE(lastMessage().find("Exapun"), std::string::npos) << lastMessage();
    EXPECT_EQ(live(), before);
    EXPECT_FALSE(data::saveMarkLeft());
}

TEST_F(ExtraCsvImport, DecliningOrAReadOnlyUserWritesNothing) {
    const auto path = f.root.path() / "asientos.csv";
    test::writeFile(path, "Asiento,Fecha,Concepto,Cuenta,Importe\r\n1,01/03/2024,a,4300001,0\r\n");
    f.ui.answerNo();
    EXPECT_FALSE(IMPORTAASIENTOSCSV(path.string()));

    core::CLRED& network = core::INIRED(core::NetworkSettings{});
    network.USUARIO.LSOLOLECTURA = true;
    f.ui.answerYes();
    EXPECT_FALSE(IMPORTAASIENTOSCSV(path.string()));
    core::endNetwork();
    EXPECT_EQ(lastMessage(), "No tiene permiso para modificar los datos.");
    EXPECT_EQ(extras().RECCOUNT(), 0u);
}

}  // namespace
}  // namespace vyr::accounting
