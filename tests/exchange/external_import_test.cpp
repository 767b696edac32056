#include "exchange/external_import.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "core/clred.h"
#include "data/fterceros.h"
#include "data/save_mark.h"
#include "data/table_numbers.h"
#include "exchange/external_import_file.h"
#include "exchange/external_import_mark.h"
#include "exchange/taken_file.h"
#include "invoicing/invoice_posting.h"
#include "journal_fixture.h"
#include "runtime/codepage.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "support/dbfread.h"
#include "support/files.h"
#include "support/killed_saves.h"
#include "support/source_dir.h"

namespace vyr::exchange {
namespace {

namespace fs = std::filesystem;
using runtime::Value;
using What = test::ScriptedUserInterface::What;

// Texts of these tests are written in UTF-8 and read by the program in
// Windows-1252.
std::string w(const std::string& utf8) { return runtime::w1252(utf8); }

// A company with seven account digits, a customer 4300001, the output VAT
// type 1 "21" (the default) and 2 "10", the default issued-invoice operation
// 7000000, a credit-note series, and an administrator signed in.
class ExternalImport : public ::testing::Test {
protected:
    ExternalImport() {
        auto& settings = settings::companySettings();
        previousPath_ = settings.PATH;
        previousDecimals_ = settings.DECIMALES;
        settings.PATH = f.folder().string() + "/";
        settings.DECIMALES = 2;
        settings.PLNUMEMI = {{"0", "Facturas", "{NUMERO}", "S"}, {"1", "Abonos", "A{NUMERO}", "S"}};
        invoicing::installInvoicePosting();
        f.addAccount("4300001", "Cliente uno");
        f.addAccount("7000000", "Ventas");
        f.addAccount("4770021", "IVA 21");
        f.addAccount("4770010", "IVA 10");
        auto& customers = *f.registry.N<data::FCLIENTES>(data::kClientes);
        EXPECT_TRUE(customers.APPEND());
        customers.NUMERO(1);
        customers.NOMBRE("Cliente uno");
        customers.CUENTA("4300001");
        customers.FIELDPUT("CONTACTOS", Value(std::string("Tviejo\r\n")));
        auto& types = *f.registry.N<data::JSERVER>(data::kTiposIva);
        for (const auto& [number, rate, abr] :
             {std::tuple{1, 21.0, "21"}, std::tuple{2, 10.0, "10"}}) {
            EXPECT_TRUE(types.APPEND());
            types.FIELDPUT("TIPO", Value("R"));
            types.FIELDPUT("NUMERO", Value(double(number)));
            types.FIELDPUT("TEXTO", Value(std::string("IVA ") + abr));
            types.FIELDPUT("IVA", Value(rate));
            types.FIELDPUT("CTA_IVA", Value(std::string("47700") + abr));
            types.FIELDPUT("PORDEFECTO", Value(number == 1));
            types.FIELDPUT("ABREVIA", Value(std::string(abr)));
        }
        auto& operations = *f.registry.N<data::JSERVER>(data::kTiposOperacion);
        EXPECT_TRUE(operations.APPEND());
        operations.FIELDPUT("TIPO", Value("E"));
        operations.FIELDPUT("NUMERO", Value(1.0));
        operations.FIELDPUT("TEXTO", Value("Ventas"));
        operations.FIELDPUT("CUENTA", Value("7000000"));
        operations.FIELDPUT("PORDEFECTO", Value(true));
        f.commitAll();
        core::INIRED(core::NetworkSettings{}).USUARIO.LADMINISTRADOR = true;
    }
    ~ExternalImport() override {
        core::endNetwork();
        auto& settings = settings::companySettings();
        settings.PATH = previousPath_;
        settings.DECIMALES = previousDecimals_;
    }

    fs::path write(const std::string& name, const std::string& utf8) {
        const fs::path file = f.folder() / name;
        std::ofstream(file, std::ios::binary) << w(utf8);
        return file;
    }
    std::vector<std::string> rows(int table, const std::string& fields) {
        return test::readTableRows(*f.registry.N<data::JSERVER>(table), fields);
    }
    // The customers' contact memos, in record order.
    std::vector<std::string> contacts() {
        auto& customers = *f.registry.N<data::FCLIENTES>(data::kClientes);
        std::vector<std::string> memos;
        for (std::uint32_t r = 1; r <= customers.RECCOUNT(); ++r) {
            customers.GOTO(r);
            memos.push_back(customers.FIELDGET("CONTACTOS").asString());
        }
        return memos;
    }
    std::string readError(const std::string& utf8) {
        IEXT file(write("caso.vyr", utf8).string());
        return file.LEE();
    }

    test::JournalFixture f;

private:
    std::string previousPath_;
    int previousDecimals_ = 0;
};

const char* kInvoice =
    "[EMITIDA]\nFECHA=15/03/2025\nCLIENTE_CTA=4300001\nTOTAL=121\n"
    "FECHA_VTO=15/04/2025\n";

// An invoice block of customer 4300001 whose total is `total`.
std::string invoiceOf(int total) {
    return "[EMITIDA]\nFECHA=15/03/2025\nCLIENTE_CTA=4300001\nTOTAL=" + std::to_string(total) +
           "\nFECHA_VTO=15/04/2025\n";
}

// The names in `folder` that an import took aside and left there.
std::vector<std::string> leftAside(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".importando-") != std::string::npos)
            names.push_back(entry.path().filename().string());
    return names;
}

TEST_F(ExternalImport, EachFaultIsNamedWithItsLine) {
    struct Case {
        const char* file;
        const char* error;
        int line;
    };
    const Case cases[] = {
        {"# cabecera\n[CUENTA]\nNOMBRE=Caja\nCUENTA=5700001\nSALDO=1\n",
         "La clave SALDO no es válida", 2},
        {"[CUENTA]\nCUENTA=5700001\n", "Falta la clave NOMBRE", 1},
        {"[CUENTA]\nNOMBRE=Caja\nCUENTA=570001\n", "Las cuentas han de ser de 7 dígitos", 1},
        {"\n\n[EMITIDA]\nFECHA=15/03/2025\nCLIENTE_CTA=430001\nTOTAL=1\nFECHA_VTO=15/04/2025\n",
         "CLIENTE_CTA = 430001 no es una cuenta correcta", 3},
        {"[EMITIDA]\nFECHA=15/03/2025\nCLIENTE_CTA=0430001\nTOTAL=1\nFECHA_VTO=15/04/2025\n",
         "CLIENTE_CTA = 0430001 no es una cuenta correcta", 1},
        {"[EMITIDA]\nFECHA=15/03/2025\nCLIENTE_CTA=4300001\nTOTAL=0,00\nFECHA_VTO=15/04/2025\n",
         "El valor de TOTAL  0,00 es incorrecto", 1},
        {"[EMITIDA]\nFECHA=15/03/2025\nCLIENTE_CTA=4300001\nTOTAL=1.210,00\n"
         "FECHA_VTO=15/04/2025\n",
         "El valor de TOTAL  1.210,00 es incorrecto", 1},
        {"[EMITIDA]\nFECHA=15/03/2025\nCLIENTE_CTA=4300001\nTOTAL=121\nFECHA_VTO=15/04/2025\n"
         "IVA_BAS_1=cien\n",
         "El valor de IVA_BAS_1  cien es incorrecto", 1},
        {"[EMITIDA]\nFECHA=31/02/2025\nCLIENTE_CTA=4300001\nTOTAL=1\nFECHA_VTO=15/04/2025\n",
         "La fecha FECHA  31/02/2025 es incorrecta", 1},
        {"[EMITIDA]\nFECHA=15/03/2025\nCLIENTE_CTA=4309999\nTOTAL=1\nFECHA_VTO=15/04/2025\n",
         "No hay ningún cliente asociado a esta cuenta 4309999", 1},
        {"[EMITIDA]\nFECHA=15/03/2025\nCLIENTE_CTA=4300001\nTOTAL=1\nFECHA_VTO=15/04/2025\n"
         "IVA_ABR_2=4\nIVA_BAS_2=1\n",
         "No existe la abreviatura de IVA =4", 1},
    };
    for (const Case& c : cases) {
        const std::string error = readError(c.file);
        EXPECT_NE(error.find(w(std::string("Error : ") + c.error + "\r\n")), std::string::npos)
            << c.file << "\n"
            << error;
        EXPECT_NE(error.find(w("Línea : " + std::to_string(c.line) + "\r\n")), std::string::npos)
            << error;
    }
    EXPECT_EQ(readError("[CUENTA]\nNOMBRE=Caja\nCUENTA=5700001\n[PEDIDO]\nNUMERO=1\n"),
              w("PEDIDO  no es un tipo correcto de importación"));
    // The block's keys follow the fault, each on its own line.
    EXPECT_NE(readError("[CUENTA]\nNOMBRE=Caja\nCUENTA=570001\n")
                  .find("Datos :\r\n          NOMBRE = Caja\r\n          CUENTA = 570001\r\n"),
              std::string::npos);
}

// A file that cannot be read is a fault, never a file without blocks
// (which would be deleted unread).
TEST_F(ExternalImport, AFileThatCannotBeReadIsAFault) {
    IEXT missing((f.folder() / "ido.vyr").string());
    EXPECT_NE(missing.LEE().find("no se puede leer el fichero"), std::string::npos);
    EXPECT_TRUE(missing.LIEMITIDAS.empty());
}

TEST_F(ExternalImport, KeysAndValuesFollowTheLineRules) {
    IEXT file(write("reglas.vyr",
                    "una línea antes de la cabecera\n"
                    "[ cliente ]\n"
                    "NOMBRE=Primero\n"
                    "NOMBRE=Cliente nuevo SL  # comentario\n"
                    "Domi cilio = Calle 1%-2\n"
                    "LOCALIDAD=Vila\n"
                    "+LOCALIDAD=-real\n"
                    "PROVINCIA=Valencia\n"
                    "PROVINCIA=\n"
                    "# línea entera de comentario\n"
                    "CONTACTO=Ana%bLópez%p\n"
                    "una línea sin igual\n")
                  .string());
    ASSERT_EQ(file.LEE(), "");
    ASSERT_EQ(file.LICLIENTES.size(), 1u);
    const IECLIENTE& block = *file.LICLIENTES[0];
    EXPECT_EQ(block.raw("NOMBRE"), "Cliente nuevo SL");
    EXPECT_EQ(block.raw("DOMICILIO"), " Calle 1#2");
    EXPECT_EQ(block.raw("LOCALIDAD"), "Vila-real");
    EXPECT_EQ(block.raw("PROVINCIA"), "Valencia");
    EXPECT_EQ(block.raw("CONTACTO"), w("Ana López%"));
}

TEST_F(ExternalImport, ConvertedValuesFollowTheirKind) {
    IEXT file(write("valores.vyr", std::string(kInvoice) + "IVA_BAS_1=1000,5\nIVA_IMP_1=210,11\n"
                                                           "IVA_ABR_1=21\nFECHA_VTO=1/5/25\n")
                  .string());
    ASSERT_EQ(file.LEE(), "");
    const IEEMITIDA& block = *file.LIEMITIDAS[0];
    EXPECT_EQ(block.V("FECHA_VTO").asDate(), runtime::Date::fromYmd(2025, 5, 1));
    EXPECT_DOUBLE_EQ(block.V("IVA_IMP_1").asNumber(), 210.11);
    EXPECT_EQ(block.V("CLIENTE_CTA").asString(), "4300001");
    EXPECT_EQ(block.V("OTRA").asString(), "");
    EXPECT_EQ(block.BUSCACLAVE("TOTAL"), 3);
    EXPECT_EQ(block.BUSCACLAVE("total"), 0);
}

TEST_F(ExternalImport, AWholeFileIsWrittenInOrderAndDeleted) {
    // The invoice comes before the customer it names; the account block
    // renames an existing account.
    const fs::path file =
        write("datos.vyr",
              "[EMITIDA]\nFECHA=15/03/2025\nCLIENTE_CTA=4300002\nTOTAL=-110\n"
              "FECHA_VTO=15/04/2025\nIVA_ABR_1=10\nIVA_BAS_1=-100\nIVA_IMP_1=-10\n"
              "IVA_ABR_2=21\nIVA_BAS_2=0\nIVA_IMP_2=0\n"
              "[EMITIDA]\nFECHA=16/03/2025\nCLIENTE_CTA=4300001\nTOTAL=1210,00\n"
              "FECHA_VTO=16/04/2025\nNUMERO=77\nIRPF=0\n"
              "[CLIENTE]\nNOMBRE=Nuevo Cliente SL\nCUENTA=4300002\nNIF=B12345678\n"
              "TELEFONO=960000000\nCORREO=nuevo@example.com\n"
              "[CLIENTE]\nNOMBRE=Cliente Uno SA\nCUENTA=4300001\nLOCALIDAD=Valencia\n"
              "[CUENTA]\nNOMBRE=Caja de la tienda\nCUENTA=5700001\n"
              "[CUENTA]\nNOMBRE=Ventas de mercaderías\nCUENTA=7000000\n");
    f.ui.answerYes();
    IMPORTAREXT({});
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(fs::exists(f.folder() / "importarext.mrk"));
    EXPECT_EQ(f.ui.texts(What::Ask),
              std::vector<std::string>{w("Hay datos externos para importar\r\n¿ importamos ?")});
    EXPECT_EQ(rows(data::kCuentas, "CUENTA,TEXTO"),
              (std::vector<std::string>{"4300001|Cliente uno", "7000000|VENTAS DE MERCADERÍAS",
                                        "4770021|IVA 21", "4770010|IVA 10",
                                        "5700001|CAJA DE LA TIENDA", "4300002|Nuevo Cliente SL"}));
    EXPECT_EQ(rows(data::kClientes, "NUMERO,NOMBRE,CUENTA,NIF,LOCALIDAD"),
              (std::vector<std::string>{"1|Cliente Uno SA|4300001||Valencia",
                                        "2|Nuevo Cliente SL|4300002|B12345678|"}));
    // The contact lines replace the memo only when the block gives some.
    EXPECT_EQ(contacts(),
              (std::vector<std::string>{"Tviejo\r\n", "T960000000\r\nCnuevo@example.com\r\n"}));
    // The credit note goes to the credit-note series; one due date each for
    // the whole total.
    EXPECT_EQ(rows(data::kEmitidas,
                   "NUMERO,TIPONUM,CNUMERO,CLIENTE,CLCUENTA,TIPOOP,TOCUENTA,"
                   "TOTAL,TOTALDECL,DECLTERC,FREGISTRO"),
              (std::vector<std::string>{"1|1|1|2|4300002|1|7000000|-110|-110|B|2025-03-15",
                                        "2|0|1|1|4300001|1|7000000|1210|1210|B|2025-03-16"}));
    // Only the line with amounts is written; without any, one line from the
    // total with the customer's (here the default) type.
    EXPECT_EQ(rows(data::kLineasIva, "TIPO,FACTURA,NUMERO,BASE,IVA,IVA_TOTAL"),
              (std::vector<std::string>{"R|1|2|-100|10|-10", "R|2|1|1000|21|210"}));
    EXPECT_EQ(rows(data::kVencimientos, "TIPO,TPNUMERO,FECHA,IMPORTE"),
              (std::vector<std::string>{"E|1|2025-04-15|-110", "E|2|2025-04-16|1210"}));
    int posted = 0;
    for (const test::JournalRow& row : f.readJournal())
        if (!row.deleted && row.tipo == "E" && !row.cuenta.empty()) ++posted;
    EXPECT_EQ(posted, 6);
}

TEST_F(ExternalImport, AFaultInTheLastBlockWritesNothingAndKeepsTheFile) {
    const std::vector<std::string> accounts = rows(data::kCuentas, "CUENTA,TEXTO");
    const fs::path file = write("b.vyr",
                                "[CUENTA]\nNOMBRE=Caja\nCUENTA=5700001\n"
                                "[CLIENTE]\nNOMBRE=Otro\nCUENTA=4300003\n" +
                                    std::string(kInvoice) + "TOTAL=0\n");
    const fs::path earlier = write("a.vyr", "[CUENTA]\nNOMBRE=Banco\nCUENTA=5720001\n");
    f.ui.answerYes();
    IMPORTAREXT({});
    ASSERT_TRUE(fs::exists(file));
    EXPECT_TRUE(fs::exists(earlier));
    const std::vector<std::string> shown = f.ui.texts(What::Message);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find(file.string()), std::string::npos);
    EXPECT_NE(shown[0].find(w("Línea : 7")), std::string::npos) << shown[0];
    EXPECT_EQ(rows(data::kCuentas, "CUENTA,TEXTO"), accounts);
    EXPECT_EQ(rows(data::kClientes, "NUMERO").size(), 1u);
}

// A mark an earlier version of the program left ("importarext.mrk") is
// still settled: an unfinished write is taken back and the file imported
// again.
TEST_F(ExternalImport, AnUnfinishedWriteOfAnEarlierVersionIsTakenBackAndTheFileImportedAgain) {
    const fs::path file = write("c.vyr",
                                "[CUENTA]\nNOMBRE=Caja\nCUENTA=5700001\n"
                                "[CLIENTE]\nNOMBRE=Renombrado\nCUENTA=4300001\n");
    {
        // What a killed run of that version leaves: the account created, the
        // customer renamed, the mark naming both, not finished.
        f.addAccount("5720009", "A medias");
        auto& customers = *f.registry.N<data::FCLIENTES>(data::kClientes);
        customers.GOTOP();
        customers.NOMBRE("A medias");
        customers.FIELDPUT("CONTACTOS", Value(std::string()));
        f.commitAll();
        test::writeFile(f.folder() / "importarext.mrk",
                        "F\tc.vyr\t" + data::fileFingerprint(file) +
                            "\nA\t1\t5720009\n"
                            "C\t0\t1\tNOMBRE=Cliente uno\tCONTACTOS=Tviejo%n\n");
    }
    f.ui.answerYes();
    IMPORTAREXT({});
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(fs::exists(f.folder() / "importarext.mrk"));
    const std::vector<std::string> shown = f.ui.texts(What::Message);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find(w("se ha deshecho")), std::string::npos);
    EXPECT_EQ(rows(data::kCuentas, "CUENTA").back(), "5700001");
    EXPECT_EQ(rows(data::kClientes, "NOMBRE"), std::vector<std::string>{"Renombrado"});
    EXPECT_EQ(contacts(), std::vector<std::string>{"Tviejo\r\n"});
}

// An import killed before each of its writes, then only the save marks'
// take-back at the next opening (nothing of the invoices' own recoveries
// before it), itself killed before each of its writes and run again: the
// company holds the whole file or none of it (no due date or VAT line of an
// invoice that is gone, no blank record), and the file is there exactly
// when nothing of it is.
TEST_F(ExternalImport, AnImportKilledAtAnyWriteIsWholeOrNoneAfterItsOwnTakeBack) {
    const fs::path file = write("k.vyr",
                                "[CUENTA]\nNOMBRE=Caja\nCUENTA=5700001\n"
                                "[CLIENTE]\nNOMBRE=Nuevo SL\nCUENTA=4300002\nTELEFONO=960000000\n"
                                "[CLIENTE]\nNOMBRE=Cliente Uno SA\nCUENTA=4300001\n"
                                "[EMITIDA]\nFECHA=15/03/2025\nCLIENTE_CTA=4300002\nTOTAL=121\n"
                                "FECHA_VTO=15/04/2025\n"
                                "[EMITIDA]\nFECHA=16/03/2025\nCLIENTE_CTA=4300001\nTOTAL=242\n"
                                "FECHA_VTO=16/04/2025\n");
    const test::KilledSaves saves = test::expectWholeOrNone(
        f.folder(), [&] { f.registry.CERRAR(); },
        [&] {
            IEXT import(file.string());
            return import.LEE().empty() && import.GRABA() && import.BORRA();
        },
        [&] { data::RECUPERAGRABACIONES(); }, 10);
    EXPECT_EQ(test::dbfreadFields(saves.whole / "Emi.dbf", "NUMERO,TOTAL"),
              (std::vector<std::string>{"1|121", "2|242"}));
    EXPECT_FALSE(fs::exists(saves.whole / "k.vyr"));
    for (std::size_t i = 0; i < saves.restarted.size(); ++i) {
        const bool none =
            test::dbfreadFields(saves.restarted[i] / "Emi.dbf", "NUMERO,TOTAL").empty();
        EXPECT_EQ(fs::exists(saves.restarted[i] / "k.vyr"), none) << saves.labels[i];
        EXPECT_EQ(leftAside(saves.restarted[i]), std::vector<std::string>{}) << saves.labels[i];
    }
}

// A file written whole is never imported twice: not when the program
// stopped between keeping the save and removing the file, nor when an
// earlier version's mark says it was written.
TEST_F(ExternalImport, AFileWrittenWholeIsNeverImportedTwice) {
    for (bool earlierVersion : {false, true}) {
        SCOPED_TRACE(earlierVersion ? "an earlier version's mark" : "a kept save's mark");
        const fs::path file = write("d.vyr", std::string(kInvoice));
        if (earlierVersion) {
            test::writeFile(f.folder() / "importarext.mrk",
                            "F\td.vyr\t" + data::fileFingerprint(file) + "\nW\n");
        } else {
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                data::SaveMark save("la importación");
                save.consumes(file, data::fileFingerprint(file));
                f.addAccount("5720009", "Guardada");
                f.commitAll();
                _exit(0);
            }
            ASSERT_EQ(waitpid(child, nullptr, 0), child);
            ASSERT_TRUE(data::saveMarkLeft());
            // Kept, and stopped before the file went.
            test::writeFile(data::saveMarkFile(), test::readFile(data::saveMarkFile()) + "K\n");
        }
        IMPORTAREXT({});
        EXPECT_FALSE(fs::exists(file));
        EXPECT_FALSE(fs::exists(f.folder() / "importarext.mrk"));
        EXPECT_FALSE(data::saveMarkLeft());
        EXPECT_TRUE(f.ui.texts(What::Ask).empty());
        EXPECT_TRUE(rows(data::kEmitidas, "NUMERO").empty());
        if (!earlierVersion) {
            EXPECT_EQ(rows(data::kCuentas, "CUENTA").back(), "5720009");
        }
    }
}

// Another program appends an invoice a millisecond to a file while the
// company is opened, again and again: every invoice it wrote is imported
// once, none lost with a file deleted unread, none twice, and each import
// that met the file changed said so.
TEST_F(ExternalImport, BlocksAnotherProgramAppendsMeanwhileAreNeitherLostNorImportedTwice) {
    constexpr int kBlocks = 40;
    const fs::path file = f.folder() / "anexo.vyr";
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        for (int n = 1; n <= kBlocks; ++n) {
            const std::string block = invoiceOf(n);
            const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
            if (fd < 0 || ::write(fd, block.data(), block.size()) != ssize_t(block.size()))
                _exit(1);
            ::close(fd);
            ::usleep(1000);
        }
        _exit(0);
    }
    while (!fs::exists(file)) std::this_thread::sleep_for(std::chrono::microseconds(100));
    f.ui.allowUnusedAnswers();
    bool writing = true;
    const auto pending = [&] {
        for (const auto& entry : fs::directory_iterator(f.folder()))
            if (entry.path().extension() == ".vyr") return true;
        return false;
    };
    // Import while the writer runs, however slowly the machine lets it run,
    // then until what it left is taken (a few rounds: a file is taken whole).
    for (int after = 0; writing || (after < 50 && pending()); after += writing ? 0 : 1) {
        int status = 0;
        if (writing && waitpid(writer, &status, WNOHANG) == writer) {
            writing = false;
            EXPECT_EQ(status, 0) << "the writer could not append";
        }
        f.ui.answerYes();
        IMPORTAREXT({});
    }
    std::vector<int> totals;
    for (const std::string& total : rows(data::kEmitidas, "TOTAL"))
        totals.push_back(std::stoi(total));
    std::sort(totals.begin(), totals.end());
    std::vector<int> written(kBlocks);
    for (int n = 1; n <= kBlocks; ++n) written[std::size_t(n - 1)] = n;
    EXPECT_EQ(totals, written);
    EXPECT_FALSE(pending());
    EXPECT_EQ(leftAside(f.folder()), std::vector<std::string>{});
    // A file caught between its creation and the writer's first block holds
    // no block yet, and is left for the next round as it is.
    for (const std::string& shown : f.ui.texts(What::Message))
        EXPECT_TRUE(shown.find(w("ha cambiado el fichero después de leerlo")) !=
                        std::string::npos ||
                    shown.find(w("está escribiendo en él")) != std::string::npos ||
                    shown.find(w("no tiene ningún bloque de importación")) != std::string::npos)
            << shown;
}

// A file that another program changed after it was read is neither written
// nor deleted: it stays as that program left it, and the import says so.
// A file whose bytes, size or time of last write differ from what was read
// is no longer that file.
TEST_F(ExternalImport, AFileChangedAfterItWasReadIsNeitherWrittenNorDeleted) {
    struct Change {
        const char* name;
        void (*change)(const fs::path& file);
    };
    const Change changes[] = {
        {"a block appended",
         [](const fs::path& file) {
             std::ofstream(file, std::ios::binary | std::ios::app) << invoiceOf(7);
         }},
        {"other bytes of the same size at the same time",
         [](const fs::path& file) {
             struct stat before {};
             ::stat(file.c_str(), &before);
             std::string bytes = test::readFile(file);
             bytes.replace(bytes.find("TOTAL=121"), 9, "TOTAL=122");
             std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
             const timespec times[2] = {before.st_atim, before.st_mtim};
             ::utimensat(AT_FDCWD, file.c_str(), times, 0);
         }},
        {"the same bytes written again later",
         [](const fs::path& file) {
             struct stat before {};
             ::stat(file.c_str(), &before);
             timespec later[2] = {before.st_atim, before.st_mtim};
             later[1].tv_sec += 5;
             ::utimensat(AT_FDCWD, file.c_str(), later, 0);
         }},
        {"another file of the same bytes left under its name",
         [](const fs::path& file) {
             const std::string bytes = test::readFile(file);
             struct stat before {};
             ::stat(file.c_str(), &before);
             const fs::path beside = file.string() + ".nuevo";
             std::ofstream(beside, std::ios::binary) << bytes;
             const timespec times[2] = {before.st_atim, before.st_mtim};
             ::utimensat(AT_FDCWD, beside.c_str(), times, 0);
             fs::rename(beside, file);
         }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        for (bool write : {true, false}) {
            SCOPED_TRACE(write ? "written" : "only deleted");
            const fs::path file = this->write("cambia.vyr", kInvoice);
            IEXT import(file.string());
            ASSERT_EQ(import.LEE(), "");
            c.change(file);
            const std::string changed = test::readFile(file);
            if (write) {
                try {
                    import.GRABA();
                    ADD_FAILURE() << "written";
                } catch (const std::runtime_error& error) {
                    EXPECT_NE(std::string(error.what()).find(w("ha cambiado el fichero")),
                              std::string::npos)
                        << error.what();
                    EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos);
                }
            } else {
                EXPECT_FALSE(import.BORRA());
            }
            EXPECT_EQ(test::readFile(file), changed);
            EXPECT_TRUE(rows(data::kEmitidas, "NUMERO").empty());
            EXPECT_FALSE(data::saveMarkLeft());
            EXPECT_EQ(leftAside(f.folder()), std::vector<std::string>{});
            fs::remove(file);
        }
    }
}

// A program stopped while the file it imports is aside: the next opening
// puts the file back under its name, or, when another program has left a
// new file under that name meanwhile, beside it under a name imported
// before the new one; both are imported then, nothing of either lost.
TEST_F(ExternalImport, AFileTakenAsideByAStoppedImportComesBack) {
    std::vector<std::string> imported;
    for (bool newFile : {false, true}) {
        SCOPED_TRACE(newFile ? "a new file under its name" : "its name free");
        const int total = newFile ? 20 : 10;
        const fs::path file = write("p.vyr", invoiceOf(total));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            data::SaveMark save("la importación");
            std::string fault;
            std::optional<TakenFile> taken = TakenFile::take(file, &save, fault);
            _exit(taken && !fs::exists(file) ? 0 : 1);
        }
        int status = -1;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_EQ(status, 0);
        ASSERT_EQ(leftAside(f.folder()).size(), 1u);
        if (newFile) write("p.vyr", invoiceOf(total + 1));
        EXPECT_TRUE(data::RECUPERAGRABACIONES());
        EXPECT_EQ(leftAside(f.folder()), std::vector<std::string>{});
        EXPECT_EQ(test::readFile(newFile ? f.folder() / "p_1.vyr" : file), w(invoiceOf(total)));
        f.ui.clear();
        f.ui.answerYes();
        IMPORTAREXT({});
        EXPECT_TRUE(f.ui.texts(What::Message).empty()) << f.ui.texts(What::Message)[0];
        imported.push_back(std::to_string(total));
        if (newFile) imported.push_back(std::to_string(total + 1));
        EXPECT_EQ(rows(data::kEmitidas, "TOTAL"), imported);
        EXPECT_FALSE(fs::exists(file));
        EXPECT_FALSE(fs::exists(f.folder() / "p_1.vyr"));
    }
}

// Names that begin with a dot are files left for the import too.
TEST_F(ExternalImport, FilesNamedOnlyWithDotsAreImported) {
    const fs::path two = write("..vyr", "[CUENTA]\nNOMBRE=Caja\nCUENTA=5700001\n");
    const fs::path three = write("...vyr", "[CUENTA]\nNOMBRE=Banco\nCUENTA=5720001\n");
    const fs::path hidden = write(".oculto.vyr", "[CUENTA]\nNOMBRE=Otra caja\nCUENTA=5700002\n");
    f.ui.answerYes();
    IMPORTAREXT({});
    EXPECT_EQ(f.ui.texts(What::Ask).size(), 1u);
    EXPECT_TRUE(f.ui.texts(What::Message).empty()) << f.ui.texts(What::Message)[0];
    EXPECT_FALSE(fs::exists(two));
    EXPECT_FALSE(fs::exists(three));
    EXPECT_FALSE(fs::exists(hidden));
    std::vector<std::string> accounts = rows(data::kCuentas, "CUENTA");
    std::sort(accounts.begin(), accounts.end());
    EXPECT_EQ(accounts, (std::vector<std::string>{"4300001", "4770010", "4770021", "5700001",
                                                  "5700002", "5720001", "7000000"}));
}

// Files of other writers: a UTF-8 file with its byte-order mark and one
// whose lines end in a lone CR are read as the text they hold.
TEST_F(ExternalImport, TextInOtherEncodingsAndLineEndsIsRead) {
    for (const char* name : {"bom_lf.vyr", "bom_crlf.vyr", "cr_only.vyr"}) {
        SCOPED_TRACE(name);
        const fs::path file = f.folder() / name;
        fs::copy_file(test::sourceDir() / "tests/exchange/external_import" / name, file);
        f.ui.answerYes();
        IMPORTAREXT({});
        EXPECT_TRUE(f.ui.texts(What::Message).empty()) << f.ui.texts(What::Message)[0];
        EXPECT_FALSE(fs::exists(file));
        EXPECT_EQ(rows(data::kCuentas, "CUENTA,TEXTO").back(), "5700001|CAJA DE AÑORROS");
        f.ui.clear();
    }
}

// A file the import does not take is kept, and the user is told which one
// and why; nothing of it is written.
TEST_F(ExternalImport, AFileTheImportDoesNotTakeIsKeptAndNamed) {
    struct Case {
        const char* fixture;
        const char* why;
    };
    const Case cases[] = {
        {"binary.vyr", "caracteres de control"},
        {"nuls.vyr", "caracteres de control (código 0)"},
        {"nul_in_title.vyr", "caracteres de control (código 0)"},
        {"escaped_line_end.vyr", "La clave NOMBRE tiene caracteres de control"},
        {"key_before_block.vyr", "hay una clave antes del primer bloque"},
        {"letter_account.vyr", "CUENTA = 57A0001 no es una cuenta correcta"},
        {"bom_unmappable.vyr", "está en UTF-8"},
    };
    const std::vector<std::string> accounts = rows(data::kCuentas, "CUENTA,TEXTO");
    const std::vector<std::string> customers = rows(data::kClientes, "NUMERO,NOMBRE");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        const fs::path file = f.folder() / c.fixture;
        fs::copy_file(test::sourceDir() / "tests/exchange/external_import" / c.fixture, file);
        f.ui.answerYes();
        IMPORTAREXT({});
        EXPECT_TRUE(fs::exists(file));
        const std::vector<std::string> shown = f.ui.texts(What::Message);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_NE(shown[0].find(file.string()), std::string::npos) << shown[0];
        EXPECT_NE(shown[0].find(w(c.why)), std::string::npos) << shown[0];
        EXPECT_EQ(rows(data::kCuentas, "CUENTA,TEXTO"), accounts);
        EXPECT_EQ(rows(data::kClientes, "NUMERO,NOMBRE"), customers);
        fs::remove(file);
        f.ui.clear();
    }
    // A file without any block (all comments, or empty) says nothing to
    // import and is kept rather than deleted unread.
    const fs::path comments = write("comentarios.vyr", "# solo un comentario\n\n");
    f.ui.answerYes();
    IMPORTAREXT({});
    EXPECT_TRUE(fs::exists(comments));
    ASSERT_EQ(f.ui.texts(What::Message).size(), 1u);
    EXPECT_NE(f.ui.texts(What::Message)[0].find(w("no tiene ningún bloque")), std::string::npos);
}

// Only the folder's own files are imported: a ".vyr" name that links to a
// file elsewhere is named and left, and the file it points to is not read.
TEST_F(ExternalImport, ALinkToAFileOutsideTheFolderIsNotFollowed) {
    fs::create_directory(f.folder() / "otra");
    const fs::path outside = f.folder() / "otra" / "ajeno.vyr";
    std::ofstream(outside, std::ios::binary) << "[CUENTA]\nNOMBRE=Ajena\nCUENTA=5700001\n";
    const fs::path link = f.folder() / "enlace.vyr";
    fs::create_symlink(outside, link);
    const std::vector<std::string> accounts = rows(data::kCuentas, "CUENTA,TEXTO");
    f.ui.answerYes();
    IMPORTAREXT({});
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(fs::exists(outside));
    ASSERT_EQ(f.ui.texts(What::Message).size(), 1u);
    EXPECT_NE(f.ui.texts(What::Message)[0].find("enlace"), std::string::npos);
    EXPECT_EQ(rows(data::kCuentas, "CUENTA,TEXTO"), accounts);
}

TEST_F(ExternalImport, OnlyAnAdministratorIsAsked) {
    core::clred()->USUARIO.LADMINISTRADOR = false;
    const fs::path file = write("e.vyr", std::string(kInvoice));
    IMPORTAREXT({});
    EXPECT_TRUE(fs::exists(file));
    EXPECT_TRUE(f.ui.events().empty());
    core::clred()->USUARIO.LADMINISTRADOR = true;
    f.ui.answerNo();
    IMPORTAREXT({});
    EXPECT_TRUE(fs::exists(file));
    EXPECT_TRUE(rows(data::kEmitidas, "NUMERO").empty());
}

}  // namespace
}  // namespace vyr::exchange
