#include "accounting/global_account_change.h"

#include <gtest/gtest.h>

#include "account_change_company.h"
#include "accounting/account_code_rewrite.h"
#include "common/company_file_swap.h"
#include "dbf/forked_child.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "support/files.h"
#include "support/perl_xbase.h"
#include "support/write_crash.h"

namespace vyr::accounting {
namespace {

namespace fs = std::filesystem;
using Ui = test::ScriptedUserInterface;

const char* const kOriginal =
    "Diario |0.0\n"
    "Diario 4300001|10.0\n"
    "Diario 4300002|-4.0\n"
    "Diario 5720000|-6.0\n"
    "Emi 4300002|7000000\n"
    "Tipoop C|430\n"
    "Tipoop X|4300001\n"
    "Clientes 4300001|I4300002\xB7otro/Nnombre\n"
    "Cuentas 43|CLIENTES\n"
    "Cuentas 4300001|CLIENTE UNO\n"
    "Cuentas 4300002|CLIENTE DOS\n"
    "Cuentas 5720000|BANCO\n"
    "Param PTE_APLIC|5720000\n"
    "Param PYG|129\n"
    "Param CL_VARIOS|4300002\n"
    "Lbi 4300001|4300002|2810000\n";

TEST(GlobalAccountChange, ASwapExchangesBothCodesEverywhere) {
    test::AccountChangeCompany company;
    ASSERT_EQ(company.snapshot(), kOriginal);
    const auto before = company.entries();
    CambioGlobalCuentas change(settings::companySettings());
    ASSERT_TRUE(change.MAS("4300001", "4300002"));
    ASSERT_TRUE(change.MAS("4300002", "4300001"));
    EXPECT_EQ(change.ACAMBIOS[0].nueva, "NO");
    EXPECT_EQ(change.ACAMBIOS[0].nombreDestino, "CLIENTE DOS");
    EXPECT_EQ(change.CAMBIAUNA("43000010"), "4300002");
    EXPECT_EQ(change.CAMBIAUNA("43"), "4300000");
    company.confirmDangerous();
    ASSERT_TRUE(change.EJECUTA());
    // The journal, left in its order on CUENTA, is changed record by record:
    // no row is visited twice, so no code is swapped back.
    // The journal was posted again: the invoice's entry, whose posting is
    // not available here, keeps its rows, rewritten into the new journal.
    EXPECT_EQ(company.snapshot(),
              "Diario |0.0\n"
              "Diario 4300002|10.0\n"
              "Diario 4300001|-4.0\n"
              "Diario 5720000|-6.0\n"
              "Emi 4300001|7000000\n"
              "Tipoop C|430\n"
              "Tipoop X|4300002\n"
              "Clientes 4300002|/I4300001\xB7otro/Nnombre\n"
              "Cuentas 43|CLIENTES\n"
              "Cuentas 4300001|CLIENTE UNO\n"
              "Cuentas 4300002|CLIENTE DOS\n"
              "Cuentas 5720000|BANCO\n"
              "Param PTE_APLIC|5720000\n"
              "Param PYG|1290000\n"
              "Param CL_VARIOS|4300001\n"
              "Lbi 4300002|4300001|2810000\n");
    EXPECT_EQ(settings::companySettings().CLVARIOS, "4300001");
    EXPECT_EQ(company.entries(), before);
    // The journal's index follows its records, as an independent reader
    // sees it.
    std::vector<std::string> order;
    for (const std::string& entry :
         test::perlXBaseIndex(company.folder() / "Diario.cdx", "CUENTA")) {
        order.push_back(entry.substr(0, 7) + entry.substr(entry.rfind('|')));
    }
    EXPECT_EQ(order,
              (std::vector<std::string>{"       |1", "4300001|3", "4300002|2", "5720000|4"}));
    data::FDIARIO& journal = company.journal();
    journal.SETORDER("CUENTA");
    ASSERT_TRUE(journal.SEEK(runtime::Value("4300001")));
    EXPECT_EQ(journal.RECNO(), 3u);
}

TEST(GlobalAccountChange, NewDestinationsGroupsDeletionAndMerging) {
    test::AccountChangeCompany company;
    company.addAccount("4300003", "CLIENTE TRES");
    CambioGlobalCuentas change(settings::companySettings());
    EXPECT_EQ(change.MASGRUPO("43", "4"), 0u);
    EXPECT_EQ(change.MASGRUPO("43", "43"), 0u);
    EXPECT_EQ(change.MASGRUPO("430000", "440000"), 3u);
    ASSERT_EQ(change.ACAMBIOS.size(), 3u);
    EXPECT_EQ(change.ACAMBIOS[2].origen, "4300003");
    EXPECT_EQ(change.ACAMBIOS[2].destino, "4400003");
    EXPECT_EQ(change.ACAMBIOS[2].nueva, "SI");
    change.MENOS(3);
    // Both remaining rows, and one more, end on 5720000 or on one new code.
    change.ACAMBIOS[1].destino = "4400001";
    change.TOOLS(2, 100, "NUEVO NOMBRE");
    EXPECT_EQ(change.errorDestino("4300001", "57200"), "");
    EXPECT_EQ(change.errorDestino("5720000", "5720000"),
              "La cuenta origen ha de ser diferente a la de destino");
    EXPECT_EQ(change.errorDestino("4300001", "572000011"), "");
    EXPECT_EQ(change.errorDestino("5720000", ""), "La cuenta ha de tener 7 d\xEDgitos");
    company.confirmDangerous();
    ASSERT_TRUE(change.EJECUTA());
    EXPECT_EQ(company.snapshot(),
              "Diario |0.0\n"
              "Diario 4400001|10.0\n"
              "Diario 4400001|-4.0\n"
              "Diario 5720000|-6.0\n"
              "Emi 4400001|7000000\n"
              "Tipoop C|430\n"
              "Tipoop X|4400001\n"
              "Clientes 4400001|/I4400001\xB7otro/Nnombre\n"
              "Cuentas 43|CLIENTES\n"
              "Cuentas 5720000|BANCO\n"
              "Cuentas 4300003|CLIENTE TRES\n"
              "Cuentas 4400001|CLIENTE UNO\n"
              "Param PTE_APLIC|5720000\n"
              "Param PYG|1290000\n"
              "Param CL_VARIOS|4400001\n"
              "Lbi 4400001|4400001|2810000\n");
}

// A group change moves the headings within the group with its accounts:
// each gets a row under its own code, is created under the new prefix (an
// existing one takes the proposed name), leaves the old prefix with the box
// ticked, and the duplicate pass removes a heading stored twice.
TEST(GlobalAccountChange, AGroupChangeMovesItsHeadings) {
    test::AccountChangeCompany company;
    company.addAccount("430", "CLIENTES EUROS");
    company.addAccount("44", "OTROS");
    company.addAccount("44", "OTROS BIS");
    CambioGlobalCuentas change(settings::companySettings());
    EXPECT_EQ(change.MASGRUPO("43", "44"), 4u);
    std::vector<std::string> rows;
    for (const CambioCuenta& row : change.ACAMBIOS) {
        rows.push_back(row.origen + ">" + row.destino + " " + row.nombreDestino + " " + row.nueva);
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"43>44 CLIENTES NO", "430>440 CLIENTES EUROS SI",
                                              "4300001>4400001 CLIENTE UNO SI",
                                              "4300002>4400002 CLIENTE DOS SI"}));
    company.confirmDangerous();
    ASSERT_TRUE(change.EJECUTA());
    EXPECT_EQ(company.snapshot(),
              "Diario |0.0\n"
              "Diario 4400001|10.0\n"
              "Diario 4400002|-4.0\n"
              "Diario 5720000|-6.0\n"
              "Emi 4400002|7000000\n"
              "Tipoop C|430\n"
              "Tipoop X|4400001\n"
              "Clientes 4400001|/I4400002\xB7otro/Nnombre\n"
              "Cuentas 5720000|BANCO\n"
              "Cuentas 44|CLIENTES\n"
              "Cuentas 440|CLIENTES EUROS\n"
              "Cuentas 4400001|CLIENTE UNO\n"
              "Cuentas 4400002|CLIENTE DOS\n"
              "Param PTE_APLIC|5720000\n"
              "Param PYG|1290000\n"
              "Param CL_VARIOS|4400002\n"
              "Lbi 4400001|4400002|2810000\n");

    // A heading chosen as the origin of one change stands for its full
    // code, with its own title.
    CambioGlobalCuentas single(settings::companySettings());
    ASSERT_TRUE(single.MAS("440", "4500000"));
    EXPECT_EQ(single.ACAMBIOS[0].origen, "4400000");
    EXPECT_EQ(single.ACAMBIOS[0].nombreOrigen, "CLIENTES EUROS");
    EXPECT_EQ(single.ACAMBIOS[0].nueva, "SI");
    EXPECT_FALSE(single.MAS("440", "44"));      // the same code
    EXPECT_FALSE(single.MAS("99", "4500000"));  // no record of the chart
}

TEST(GlobalAccountChange, DestinationNameFromTheChangeButtonsMenu) {
    test::AccountChangeCompany company;
    CambioGlobalCuentas change(settings::companySettings());
    ASSERT_TRUE(change.MAS("4300001", "4300002"));
    const struct {
        int command;
        const char* text;
        const char* name;
    } steps[] = {
        {101, "", "CLIENTE UNO"}, {100, "  ", "CLIENTE UNO"}, {100, "OTRO", "OTRO"},
        {102, "", "CLIENTE DOS"}, {7, "X", "CLIENTE DOS"},
    };
    for (const auto& step : steps) {
        change.TOOLS(1, step.command, step.text);
        EXPECT_EQ(change.ACAMBIOS[0].nombreDestino, step.name) << step.command << step.text;
    }
    change.TOOLS(2, 100, "NADA");
    EXPECT_EQ(change.ACAMBIOS.size(), 1u);
}

TEST(GlobalAccountChange, RefusalsChangeNothing) {
    test::AccountChangeCompany company;
    {
        CambioGlobalCuentas change(settings::companySettings());
        EXPECT_FALSE(change.EJECUTA());
        EXPECT_TRUE(company.ui.events().empty());
    }
    {
        CambioGlobalCuentas change(settings::companySettings());
        ASSERT_TRUE(change.MAS("4300001", "4300009"));
        change.ACAMBIOS.push_back({"4300002", "", "43", "", "NO"});
        EXPECT_FALSE(change.EJECUTA());
        EXPECT_EQ(company.ui.texts(Ui::What::Ask).size(), 0u);
        EXPECT_EQ(company.ui.texts(Ui::What::Message).size(), 1u);
    }
    {
        settings::companySettings().SOLOLECTURA = true;
        CambioGlobalCuentas change(settings::companySettings());
        ASSERT_TRUE(change.MAS("4300001", "4300009"));
        EXPECT_FALSE(change.EJECUTA());
        settings::companySettings().SOLOLECTURA = false;
    }
    {
        CambioGlobalCuentas change(settings::companySettings());
        ASSERT_TRUE(change.MAS("4300001", "4300009"));
        company.ui.answerYes();  // cancel the dangerous process
        EXPECT_FALSE(change.EJECUTA());
    }
    {
        // Another copy of the program on the company.
        core::CLRED other({});
        other.ABRIR();
        other.PONEMPRESA(1);
        CambioGlobalCuentas change(settings::companySettings());
        ASSERT_TRUE(change.MAS("4300001", "4300009"));
        EXPECT_FALSE(change.EJECUTA());
        other.CERRAR();
    }
    {
        // A table that cannot be rewritten: the earlier ones stay as well.
        dbf::DBSERVER::DBCREATE(company.folder() / "Rec.dbf", {{"PRCUENTA", 'C', 12, 0, 0}});
        CambioGlobalCuentas change(settings::companySettings());
        ASSERT_TRUE(change.MAS("4300001", "4300009"));
        company.confirmDangerous();
        EXPECT_FALSE(change.EJECUTA());
        const auto shown = company.ui.texts(Ui::What::Message);
        ASSERT_FALSE(shown.empty());
        EXPECT_NE(shown.back().find("TOCUENTA"), std::string::npos) << shown.back();
    }
    EXPECT_EQ(company.snapshot(), kOriginal);
}

// What an interruption leaves is put straight before the next change: a
// swap caught half way is undone, work not yet swapped is thrown away.
TEST(GlobalAccountChange, InterruptedChangesAreUndone) {
    test::AccountChangeCompany company;
    company.registry.CERRAR();
    const fs::path folder = company.folder();
    const std::string diario = test::readFile(folder / "Diario.dbf");
    {
        // Half way through the swap: the journal already replaced.
        test::writeFile(folder / "cuentas.cambio", "CAMBIA\n.cuentas-x\nN plcierre.dat\n");
        test::writeFile(folder / ".cuentas-x" / "previos" / "Diario.dbf", diario);
        test::writeFile(folder / "Diario.dbf", "new");
        test::writeFile(folder / "plcierre.dat", "new");
        RECUPERACAMBIOCUENTAS(settings::companySettings());
        EXPECT_EQ(test::readFile(folder / "Diario.dbf"), diario);
        EXPECT_FALSE(fs::exists(folder / "plcierre.dat"));
    }
    {
        // Before the swap.
        test::writeFile(folder / "cuentas.cambio", "PREPARA\n.cuentas-y\n");
        test::writeFile(folder / ".cuentas-y" / "Diario.dbf", "new");
        RECUPERACAMBIOCUENTAS(settings::companySettings());
        EXPECT_EQ(test::readFile(folder / "Diario.dbf"), diario);
    }
    {
        // A marker naming a folder outside the change's own is not obeyed.
        test::writeFile(company.root.path() / "outside" / "keep.txt", "keep");
        test::writeFile(folder / "cuentas.cambio", "CAMBIA\n../outside\nN ../outside\n");
        RECUPERACAMBIOCUENTAS(settings::companySettings());
        EXPECT_EQ(test::readFile(company.root.path() / "outside" / "keep.txt"), "keep");
    }
    EXPECT_FALSE(fs::exists(folder / "cuentas.cambio"));
    EXPECT_FALSE(fs::exists(folder / ".cuentas-x"));
    EXPECT_FALSE(fs::exists(folder / ".cuentas-y"));
    EXPECT_EQ(company.snapshot(), kOriginal);
    {
        // Every table swapped, the journal not yet posted again: it is
        // posted now (its head row is written anew) and the change ends.
        test::writeFile(folder / "cuentas.cambio", "REPOSTAR\n.cuentas-z\n");
        RECUPERACAMBIOCUENTAS(settings::companySettings());
        EXPECT_FALSE(fs::exists(folder / "cuentas.cambio"));
        EXPECT_EQ(company.snapshot().substr(0, 13), "Diario |0.0\nD");
    }
}

// A change killed at any write of its work leaves every table as it was once
// the next change has put things straight; one that runs to the end is whole.
TEST(GlobalAccountChange, KilledAtAnyWriteLeavesTheTablesAsTheyWere) {
    test::AccountChangeCompany company;
    company.registry.CERRAR();
    const fs::path folder = company.folder();
    const fs::path pristine = company.root.path() / "pristine";
    fs::copy(folder, pristine, fs::copy_options::recursive);
    const auto before = company.entries();
    CambioGlobalCuentas change(settings::companySettings());
    ASSERT_TRUE(change.MAS("4300001", "4300002"));
    ASSERT_TRUE(change.MAS("4300002", "4300001"));
    company.registry.CERRAR();
    AccountCodeRewrite rewrite;
    rewrite.code = [&](std::string_view code) { return change.CAMBIAUNA(code); };
    rewrite.accounts = [&](dbf::DBSERVER& table) { return change.CAMBIACUENTAS(table); };
    const std::string swapped = [&] {
        const pid_t pid = dbf::test::child([&] {
            const bool done = rewriteAccountCodes(settings::companySettings(), rewrite);
            for (const std::string& shown : company.ui.texts(Ui::What::Message)) {
                std::fprintf(stderr, "%s\n", shown.c_str());
            }
            return done;
        });
        EXPECT_TRUE(dbf::test::succeeded(pid));
        return company.snapshot();
    }();
    ASSERT_NE(swapped, kOriginal);

    bool completed = false;
    int killed = 0;
    for (std::uint64_t n = 1; !completed && n < 20000; n += 2) {
        fs::remove_all(folder);
        fs::copy(pristine, folder, fs::copy_options::recursive);
        const pid_t pid = dbf::test::child([&] {
            test::crashBeforeWrite(n);
            return rewriteAccountCodes(settings::companySettings(), rewrite);
        });
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        if (WIFSIGNALED(status)) {
            ++killed;
            RECUPERACAMBIOCUENTAS(settings::companySettings());
            ASSERT_EQ(company.snapshot(), kOriginal) << "killed before write " << n;
            ASSERT_EQ(company.entries(), before) << "killed before write " << n;
        } else {
            completed = true;
            EXPECT_EQ(company.snapshot(), swapped);
        }
    }
    EXPECT_TRUE(completed);
    EXPECT_GT(killed, 5);
}

}  // namespace
}  // namespace vyr::accounting
