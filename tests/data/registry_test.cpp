/*
 * Exercises the table registry against real DBF files in a temporary company folder. The first
 * suite registers four sample tables and follows them through opening, holding, locking, writing
 * and closing; the second builds the catalogue of 47 tables and checks its numbering, control
 * files and reorganisation. Results are checked through the registry, on disk and, for stored
 * records, through a separate DBF reader, which sees only what has reached the file. A table
 * pointer lasts no longer than the registry keeps the table, so tests call N again after a close.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "common/dochtm.h"
#include "common/number_lists.h"
#include "core/table_registry.h"
#include "data/fbancos.h"
#include "data/models.h"
#include "data/servidores.h"
#include "dbf/driver_settings.h"
#include "registry_fixture.h"
#include "sample_table.h"

#include "support/dbfread.h"
#include "support/files.h"
#include "support/foreign_engine.h"

namespace vyr {
namespace {

namespace fs = std::filesystem;
using What = test::ScriptedUserInterface::What;

// Numbers 1, 3, 7 and 8 are registered, each with a file of three records whose NUMERO is 1, 2 and
// 3. The registry is a member, so it is destroyed before the CompanyFixture base: the folder and
// the installed context outlast it.
class RegistryTest : public ::testing::Test, protected test::CompanyFixture {
protected:
    void SetUp() override {
        for (auto [n, title, file] :
             {std::tuple{1, "Bancos", "Bancos"}, std::tuple{3, "Cuentas", "Cuentas"},
              std::tuple{7, "Mov. extras", "Extra"}, std::tuple{8, "IVA", "Tipoiva"}}) {
            // Title and file name differ for 7 ("Mov. extras" in Extra) and 8 ("IVA" in Tipoiva),
            // so an assertion on those two shows which of them a method returned.
            registry.REGISTRAR(n, "F", title, file);
            test::makeSampleTable(company() / (std::string(file) + ".dbf"), {1, 2, 3});
        }
        // Has to be set before the first N: NEWTABLE looks the name up when it makes the table,
        // and the casts to SampleTable further down are valid only for names in this list.
        registry.sampleFiles = {"Bancos", "Cuentas", "Extra", "Tipoiva"};
    }

    test::TestRegistry registry;
};

TEST_F(RegistryTest, TablesOpenOnFirstUseAndStayOpen) {
    EXPECT_FALSE(registry.SIABIERTO(3));
    data::JSERVER* first = registry.N(3);
    EXPECT_TRUE(registry.SIABIERTO(3));
    EXPECT_EQ(registry.N(3), first);
    EXPECT_TRUE(first->SHARED());
    EXPECT_TRUE(first->notificationSuspended());

    // The handle expires with the table object, so it shows that DBFCIERRA destroyed the object
    // and did not merely close its file. The pointer first dangles from then on.
    auto alive = first->lifetime();
    registry.DBFCIERRA(3);
    EXPECT_TRUE(alive.expired());
    EXPECT_FALSE(registry.SIABIERTO(3));

    data::JSERVER* second = registry.N(3);
    second->CLOSE();  // closed behind the registry's back
    // Being open is judged by the state of the table, not by the registry having an object for it,
    // so the next N opens the file again.
    EXPECT_FALSE(registry.SIABIERTO(3));
    EXPECT_TRUE(registry.N(3)->USED());
}

// A reading that need not keep its table closes it, unless the object is
// still someone's (a hold) or its writes are still to be committed and
// counted at the unlock.
TEST_F(RegistryTest, ATableClosedAfterAReadingStaysOpenWhileHeldLockedOrWritten) {
    registry.N(3)->GOTO(2);
    registry.closeAfterReading(3);
    EXPECT_FALSE(registry.SIABIERTO(3));
    registry.closeAfterReading(3);  // not open: nothing
    EXPECT_FALSE(registry.SIABIERTO(3));

    data::JSERVER* held = registry.N(3);
    // Holds are counted. After two HOLDs and one RELEASE the count is 1 and the close is still
    // refused; the second RELEASE brings it to 0 and the same call closes the table.
    registry.HOLD(3);
    registry.HOLD(3);
    registry.closeAfterReading(3);
    registry.RELEASE(3);
    registry.closeAfterReading(3);
    ASSERT_TRUE(registry.SIABIERTO(3));
    EXPECT_EQ(registry.N(3), held);
    EXPECT_TRUE(held->GOTO(3));  // still the holder's, open
    registry.RELEASE(3);
    registry.closeAfterReading(3);
    EXPECT_FALSE(registry.SIABIERTO(3));

    // Under the company write lock.
    registry.N(3);
    // Table 3 is neither held nor written here, so the lock alone is what keeps it open.
    registry.LOCK();
    registry.closeAfterReading(3);
    EXPECT_TRUE(registry.SIABIERTO(3));
    registry.UNLOCK();
    registry.closeAfterReading(3);
    EXPECT_FALSE(registry.SIABIERTO(3));

    // With writes not committed yet: they are, and counted, at the unlock.
    auto* written = static_cast<test::SampleTable*>(registry.N(3));
    // No LOCK is taken this time: the pending write alone keeps the table open, and UNLOCK commits
    // it even without a LOCK before it.
    written->GOTO(1);
    written->NOMBRE("escrito");
    registry.closeAfterReading(3);
    EXPECT_TRUE(registry.SIABIERTO(3));
    EXPECT_TRUE(registry.SISEHAGRABADO());
    registry.UNLOCK();
    registry.closeAfterReading(3);
    EXPECT_FALSE(registry.SIABIERTO(3));
    EXPECT_EQ(
        test::readWithDbfread(company() / "Cuentas.dbf", "print(next(iter(table))['NOMBRE'])"),
        "escrito\n");
}

// The holder of the company write lock closes what its job read while it
// holds the lock; a held table and one carrying writes stay open.
TEST_F(RegistryTest, TheLockHolderClosesWhatItReadUnderTheLock) {
    registry.LOCK();
    registry.N(3)->GOTO(2);
    // Does under the lock what closeAfterReading refuses there. A hold (table 1) and a pending
    // write (table 7) still prevent the close.
    registry.closeAfterLockedReading(3);
    EXPECT_FALSE(registry.SIABIERTO(3));

    registry.N(1);
    registry.HOLD(1);
    registry.closeAfterLockedReading(1);
    EXPECT_TRUE(registry.SIABIERTO(1));
    registry.RELEASE(1);

    auto* written = static_cast<test::SampleTable*>(registry.N(7));
    written->GOTO(1);
    written->NOMBRE("escrito");
    registry.closeAfterLockedReading(7);
    EXPECT_TRUE(registry.SIABIERTO(7));
    registry.UNLOCK();
    EXPECT_FALSE(registry.SISEHAGRABADO());
}

// A table written under the company write lock and closed before the unlock
// (its close writes it) is counted as written until the unlock; one closed
// outside the lock, or unwritten, is not.
TEST_F(RegistryTest, ATableClosedAfterWritingUnderTheLockIsCountedAtTheUnlock) {
    auto* before = static_cast<test::SampleTable*>(registry.N(1));
    before->GOTO(1);
    before->NOMBRE("sin bloqueo");
    registry.DBFCIERRA(1);
    EXPECT_FALSE(registry.SISEHAGRABADO());

    registry.LOCK();
    registry.N(3)->GOTO(2);
    registry.DBFCIERRA(3);
    EXPECT_FALSE(registry.SISEHAGRABADO());
    auto* written = static_cast<test::SampleTable*>(registry.N(8));
    written->GOTO(1);
    written->NOMBRE("escrito");
    registry.DBFCIERRA(8);
    EXPECT_FALSE(registry.SIABIERTO(8));
    EXPECT_TRUE(registry.SISEHAGRABADO());
    // The set still contains number 8 although the table is closed, and L64EXT turns it into the
    // title "IVA", not the file name.
    EXPECT_EQ(registry.L64EXT(registry.L64()), "IVA");
    EXPECT_EQ(
        test::readWithDbfread(company() / "Tipoiva.dbf", "print(next(iter(table))['NOMBRE'])"),
        "escrito\n");
    registry.UNLOCK();
    EXPECT_FALSE(registry.SISEHAGRABADO());
    EXPECT_EQ(registry.L64(), std::string(9, ' '));
}

// Without a second argument, or with 0, the table keeps its current order. A number such as 1 or 2
// sets it, even on a table already open, and so moves it for everyone using the same pointer.
TEST_F(RegistryTest, OrderIsSetOnlyWhenAsked) {
    registry.N(3, 2);
    EXPECT_EQ(registry.N(3)->INDEXORD(), 2);
    EXPECT_EQ(registry.N(3, 0)->INDEXORD(), 2);
    EXPECT_EQ(registry.N(3, 1)->INDEXORD(), 1);
}

TEST_F(RegistryTest, MissingFileIsReplacedByItsModel) {
    test::makeSampleTable(models() / "Cuentas.dbf");
    // The data file goes together with its memo and index files, so the three found afterwards can
    // only have come from the model. The model is empty, which tells it from the company's file of
    // three records.
    for (const char* ext : {".dbf", ".fpt", ".cdx"})
        fs::remove(company() / (std::string("Cuentas") + ext));

    data::JSERVER* table = registry.N(3);
    ASSERT_TRUE(table->USED());
    EXPECT_EQ(table->RECCOUNT(), 0u);
    for (const char* ext : {".dbf", ".fpt", ".cdx"})
        EXPECT_TRUE(fs::exists(company() / (std::string("Cuentas") + ext))) << ext;
    ASSERT_EQ(ui.texts(What::Message).size(), 1u);
    EXPECT_EQ(ui.texts(What::Message)[0],
              "No existe el fichero Cuentas\r\nSe procede a recuperar de los modelos de ficheros "
              "uno sin registros.");
    // The replacement opens with its declared orders, not with its data alone.
    EXPECT_EQ(table->orderCount(), 3);
}

TEST_F(RegistryTest, WithoutCompanyNothingIsCopied) {
    test::makeSampleTable(models() / "Cuentas.dbf");
    fs::remove(company() / "Cuentas.dbf");
    // The model is there to be copied, so the empty company path is the only thing that prevents
    // it: the open ends in an error, with no message and no new file.
    context.path.clear();
    // The pause is set on the class and would outlast this test, so it is put back after the
    // failed open. One millisecond keeps the retries from slowing the run.
    data::JSERVER::setRetryPause(std::chrono::milliseconds(1));
    EXPECT_THROW(registry.N(3), runtime::Error);
    data::JSERVER::setRetryPause(std::chrono::milliseconds(1000));
    EXPECT_TRUE(ui.texts(What::Message).empty());
    EXPECT_FALSE(fs::exists(company() / "Cuentas.dbf"));
}

TEST_F(RegistryTest, ExclusiveReopenWithItsControlFile) {
    registry.N(7);
    // Table 7 is already open shared, so X has to reopen it. Order 2 applies to the reopened
    // table, and the returned pointer is the one to use.
    data::JSERVER* table = registry.X(7, 2);
    EXPECT_FALSE(table->SHARED());
    EXPECT_EQ(table->INDEXORD(), 2);
    EXPECT_FALSE(dbf::exclusiveDefault()) << "the shared default comes back";
    // The control file is named after the table number and holds the title. It lasts as long as
    // the exclusive opening: DBFCIERRA removes it.
    EXPECT_EQ(test::readFile(company() / "7.g"), "Mov. extras");
    EXPECT_EQ(registry.N(7), table) << "N leaves the exclusive table as it is";

    registry.DBFCIERRA(7);
    EXPECT_FALSE(fs::exists(company() / "7.g"));
    EXPECT_TRUE(registry.N(7)->SHARED());
    EXPECT_FALSE(fs::exists(company() / "7.g")) << "shared tables write no control file";

    // X puts back the default it found, not simply the shared one. The true left here is cleared
    // by the CompanyFixture destructor.
    dbf::setExclusiveDefault(true);
    registry.X(7);
    EXPECT_TRUE(dbf::exclusiveDefault()) << "an exclusive default stays";
}

TEST_F(RegistryTest, WithoutCompanyFolderTheControlFileGoesToTheCurrentFolder) {
    // The process's current folder, put back at the end; the tables still
    // open in the driver's folder.
    struct CurrentFolder {
        fs::path previous = fs::current_path();
        // Runs on an early return or an exception too, and before the fixture's temporary folder
        // goes; Windows does not remove a folder that is some process's current one.
        ~CurrentFolder() { fs::current_path(previous); }
    } current;
    const fs::path here = root() / "here";
    fs::create_directories(here);
    fs::current_path(here);
    context.path.clear();

    registry.X(7);
    EXPECT_EQ(test::readFile(here / "7.g"), "Mov. extras");
    registry.DBFCIERRA(7);
    EXPECT_FALSE(fs::exists(here / "7.g"));
}

TEST_F(RegistryTest, ZapEmptiesTheTableExclusively) {
    data::JSERVER* table = registry.ZAP(1);
    EXPECT_EQ(table->RECCOUNT(), 0u);
    EXPECT_FALSE(table->SHARED());
    EXPECT_TRUE(table->LW);

    // Set while table 3 is still closed, because a table takes its read-only mark when it opens.
    // ZAP then still returns an open table, with its three records.
    context.readOnly = true;
    table = registry.ZAP(3);
    EXPECT_EQ(table->RECCOUNT(), 3u) << "a read-only company keeps its records";
    EXPECT_FALSE(table->LW);
    const std::vector<std::string> told = ui.texts(What::Message);
    ASSERT_EQ(told.size(), 1u) << "the refusal is told";
    // rfind from position 0 matches only at the start of the text. The rest carries a path that
    // changes from run to run, so only the file name is looked for.
    EXPECT_EQ(told[0].rfind("No se ha podido escribir ", 0), 0u) << told[0];
    EXPECT_NE(told[0].find("Cuentas.dbf"), std::string::npos) << told[0];
}

TEST_F(RegistryTest, WrittenTablesAreReportedCommittedAndCleared) {
    for (int n : {1, 7, 8}) {
        auto* t = static_cast<test::SampleTable*>(registry.N(n));
        t->GOTO(1);
        t->NOMBRE("escrito " + std::to_string(n));
    }
    registry.N(3)->GOTO(2);  // read only
    EXPECT_TRUE(registry.SISEHAGRABADO());
    const std::string set = registry.L64();
    // Each character is 32 plus the bits of seven tables. Tables 1 and 7 set 1 and 64, giving 65
    // in the first character; table 8 sets 1 in the second; the other seven hold no table and stay
    // spaces.
    const std::string expected = std::string(1, char(32 + 65)) + char(32 + 1) + std::string(7, ' ');
    EXPECT_EQ(set, expected);
    EXPECT_EQ(registry.L64EXT(set), "Bancos,Mov. extras,IVA");
    EXPECT_EQ(registry.L64EXT(std::string(9, ' ')), "");

    registry.UNLOCK();
    EXPECT_FALSE(registry.SISEHAGRABADO());
    EXPECT_EQ(registry.L64(), std::string(9, ' '));
    EXPECT_EQ(test::readWithDbfread(company() / "Extra.dbf", "print(next(iter(table))['NOMBRE'])"),
              "escrito 7\n");
}

TEST_F(RegistryTest, WriteLockModeFollowsTheOldLockSetting) {
    context.oldLock = true;
    data::JSERVER* bancos = registry.N(1);
    EXPECT_EQ(bancos->CONCURRENCYCONTROL(), 1);
    // With the old-lock setting on, LOCK moves the open tables from mode 1 to 2, tables opened
    // meanwhile start in 2, and UNLOCK returns both kinds to 1.
    registry.LOCK();
    EXPECT_EQ(bancos->CONCURRENCYCONTROL(), 2);
    EXPECT_EQ(registry.N(3)->CONCURRENCYCONTROL(), 2) << "opened during the lock";
    registry.UNLOCK();
    EXPECT_EQ(bancos->CONCURRENCYCONTROL(), 1);
    EXPECT_EQ(registry.N(3)->CONCURRENCYCONTROL(), 1);

    // The table stays open across this change and the next LOCK already follows it, so the setting
    // is not fixed when a table opens.
    context.oldLock = false;
    registry.LOCK();
    EXPECT_EQ(bancos->CONCURRENCYCONTROL(), 1);
    registry.UNLOCK();
}

TEST_F(RegistryTest, ReadOnlyCompanyAppliesOnceKnown) {
    EXPECT_FALSE(registry.N(1)->SOLOLECTURA());
    context.readOnly = true;  // the company settings arrive after the registry
    EXPECT_TRUE(registry.N(3)->SOLOLECTURA());
    // Either source is enough to make a table read-only: the company does it for 7, the switch for
    // 8. Each step opens a fresh table, since one already open would keep the mode it started
    // with.
    registry.SOLOLECTURA(false);
    EXPECT_TRUE(registry.N(7)->SOLOLECTURA()) << "the switch cannot lift the company's mark";
    context.readOnly = false;
    registry.SOLOLECTURA(true);
    EXPECT_TRUE(registry.N(8)->SOLOLECTURA());
    EXPECT_FALSE(registry.N(1)->SOLOLECTURA()) << "tables already open are not changed";
}

TEST_F(RegistryTest, PositionsOfAllOpenTablesAreSavedAndRestored) {
    data::JSERVER* a = registry.N(1, 2);
    a->GOTO(3);
    data::JSERVER* b = registry.N(3);
    b->GOTO(2);
    // Order, record and filter are all part of the mark. Table 1 goes from order 1, record 1 back
    // to order 2, record 3; table 3 loses the filter set since and returns to record 2.
    registry.MARCAPOSICIONES();
    a->SETORDER(1);
    a->GOTO(1);
    EXPECT_TRUE(b->SETFILTER("NUMERO > 1"));
    b->GOTO(1);
    registry.RECUPERAPOSICIONES();
    EXPECT_EQ(a->INDEXORD(), 2);
    EXPECT_EQ(a->RECNO(), 3u);
    EXPECT_EQ(b->FILTER(), "");
    EXPECT_EQ(b->RECNO(), 2u);
}

TEST_F(RegistryTest, StructureCheckOfEveryTableLeavesThemClosed) {
    const fs::path report = root() / "check.htm";
    std::vector<data::JSERVER::StructureFault> findings;
    {
        // The block ends the document before the report is read, so that all its output is in the
        // file by then.
        common::DOCHTM doc(report.string(), "Comprobar");
        findings = registry.COMPRUEBAFDTODOS(doc);
    }
    EXPECT_TRUE(findings.empty());
    for (int n : {1, 3, 7, 8}) EXPECT_FALSE(registry.SIABIERTO(n)) << n;
    const std::string html = test::readFile(report);
    EXPECT_NE(html.find("Empresa : EMPRESA DE PRUEBA"), std::string::npos);
    EXPECT_NE(html.find("No se han producido errores"), std::string::npos);

    // A table whose file lacks a declared field is reported.
    std::vector<dbf::DbfField> fields;
    // Copies the declared structure without FECHA, so exactly one of the four tables is at fault.
    for (const auto& f : test::SampleTable::declaredFields())
        if (f.name != "FECHA") fields.push_back({f.name, f.type, f.len, f.dec});
    // The file can be replaced directly because the check left table 8 closed. The old index
    // belongs to the former file and has to go with it.
    dbf::DBSERVER::DBCREATE(company() / "Tipoiva.dbf", fields);
    fs::remove(company() / "Tipoiva.cdx");
    common::DOCHTM doc((root() / "check2.htm").string(), "Comprobar");
    findings = registry.COMPRUEBAFDTODOS(doc);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].file, context.path + "Tipoiva.dbf");
}

TEST_F(RegistryTest, ReorganisationPacksAndReindexesWithoutControlFiles) {
    {
        data::JSERVER* t = registry.N(7);
        t->GOTO(2);
        EXPECT_TRUE(t->BORRAREGISTRO());
        registry.UNLOCK();
        // Lets go of the files so that the index can be removed below. The pointer t is not valid
        // after this, hence the block around it and the new t further down.
        registry.CERRAR();
    }
    fs::remove(company() / "Extra.cdx");
    registry.REORDENATODOS(true);
    EXPECT_EQ(context.periodsRecomputed, 1);
    EXPECT_FALSE(registry.SIABIERTO(7));
    // A control file left by the run would make the company look as if a table had not been closed
    // properly, which is what HAYMALCERRADOS reports.
    for (const auto& entry : fs::directory_iterator(company()))
        EXPECT_NE(entry.path().extension(), ".g") << entry.path();
    data::JSERVER* t = registry.N(7);
    // Three records less the deleted one leave two, and the three orders show that the removed
    // index was built again.
    EXPECT_EQ(t->RECCOUNT(), 2u);
    EXPECT_EQ(t->orderCount(), 3);
    EXPECT_FALSE(ui.waitIsOpen());

    registry.X(7);
    EXPECT_TRUE(fs::exists(company() / "7.g")) << "control files are written again";
}

TEST_F(RegistryTest, ReorganisationLeavesAReadOnlyCompanyAlone) {
    registry.N(7)->GOTO(1);
    registry.N(7)->DELETE();
    // The deletion is made while the company can still be written. Closing then makes later
    // openings take the read-only mark, which an open table would not.
    registry.CERRAR();
    context.readOnly = true;
    registry.REORDENATODOS(true);
    EXPECT_EQ(context.periodsRecomputed, 0);
    // The deleted record is still in the file; packing would have left 0.
    EXPECT_EQ(test::readWithDbfread(company() / "Extra.dbf", "print(len(table.deleted))"), "1\n");
}

// Each test builds its own data::SERVIDORES, which installs itself for the whole process, so two
// must not be alive at once.
class CatalogueTest : public ::testing::Test, protected test::CompanyFixture {};

TEST_F(CatalogueTest, RegistersTheCompanyTablesWithoutOpeningAny) {
    data::SERVIDORES registry;
    EXPECT_EQ(core::SERVIDORES(), &registry);
    EXPECT_EQ(data::OSERVIDORES(), &registry);
    ASSERT_EQ(registry.NUMDBFS(), 47);
    // Numbers run from 1 to 47 without a gap. Control file names and the sets of L64 are built on
    // them, so renumbering a table changes the meaning of both.
    for (int n = 1; n <= 47; ++n) {
        EXPECT_FALSE(registry.TITFICHERO(n).empty()) << n;
        EXPECT_FALSE(registry.NOMFICHERO(n).empty()) << n;
        EXPECT_FALSE(registry.SIABIERTO(n)) << n;
    }
    EXPECT_EQ(registry.NOMFICHERO(4), "Emi");
    EXPECT_EQ(registry.NOMFICHERO(36), "f_ApuPre");
    EXPECT_EQ(registry.TITFICHERO(40), "Pedidos a proveedores");
    // Titles are single-byte text: \xE1 is the accented a of Windows-1252, not UTF-8. The escape
    // ends at the m, which is no hexadecimal digit.
    EXPECT_EQ(registry.TITFICHERO(12), "Par\xE1metros");
    EXPECT_EQ(registry.QUEFICHERO(4), "EMITIDAS");
    EXPECT_EQ(registry.TITFICHERO(21), "Vencimientos");
    EXPECT_EQ(registry.TITFICHERO(17), "Diario");

    // Closing drops the open tables but not the registrations, so the registry can go on being
    // used.
    registry.CERRAR();
    EXPECT_EQ(registry.NOMFICHERO(4), "Emi");
}

TEST_F(CatalogueTest, RegistryUninstallsItselfWhenGone) {
    { data::SERVIDORES registry; }
    // A pointer left installed would dangle once the registry is destroyed.
    EXPECT_EQ(core::SERVIDORES(), nullptr);
}

TEST_F(CatalogueTest, ControlFilesLeftBehindAreListedAndCleared) {
    data::SERVIDORES registry;
    EXPECT_FALSE(registry.HAYMALCERRADOS());
    EXPECT_EQ(registry.LISTAMALCERRADOS(), "");
    // 3 and 47 are registered, 99 lies beyond the registry and abc is no number. Each temporary
    // stream closes at the end of its statement, so the files are complete before the check.
    for (const char* name : {"3.g", "47.g", "99.g", "abc.g"})
        std::ofstream(company() / name) << "x";
    EXPECT_TRUE(registry.HAYMALCERRADOS());
    const std::string list = registry.LISTAMALCERRADOS();
    EXPECT_NE(list.find("Cuentas\r\n"), std::string::npos);
    EXPECT_NE(list.find("Pedidos de clientes\r\n"), std::string::npos);
    // The exact length rules out further lines: neither 99.g nor abc.g adds one. Clearing is wider
    // than listing, as abc.g is removed too.
    EXPECT_EQ(list.size(), std::string("Cuentas\r\nPedidos de clientes\r\n").size());
    registry.BORRAMALCERRADOS();
    EXPECT_FALSE(registry.HAYMALCERRADOS());
    EXPECT_FALSE(fs::exists(company() / "abc.g"));
}

TEST_F(CatalogueTest, L64ExtNamesTheTablesOfTheSetCommaAfterAllButTheLastNumber) {
    data::SERVIDORES registry;
    // 60 can be set although the registry ends at 47. A comma depends on another number following,
    // not on that number having a title, so 60 leaves one after IVA; alone it gives an empty text.
    const struct {
        std::vector<int> numbers;
        const char* titles;
    } cases[] = {
        {{47}, "Pedidos de clientes"},
        {{1, 8}, "Bancos,IVA"},
        {{1, 8, 60}, "Bancos,IVA,"},  // 60 is beyond the registry
        {{60}, ""},
        {{}, ""},
    };
    for (const auto& c : cases) {
        common::CADBIN64 set;
        for (int n : c.numbers) set.ACTIVA(n);
        EXPECT_EQ(registry.L64EXT(set.TEXTO()), c.titles) << c.titles;
    }
}

// The company's own reorganisation over the real table classes: every index
// rebuilt from the declarations, deleted records gone, the marker that repeats
// an interrupted run present while it works and removed at its end, and every
// table opening in another engine afterwards as it did when new (a table that
// declares no order keeps no index).
TEST_F(CatalogueTest, ReorganisationRebuildsEveryIndexOfTheCompany) {
    data::makeModels(company());
    // The baseline: with no refusals among the new tables, any found by the same check at the end
    // comes from what happened in between.
    ASSERT_EQ(test::foreignEngineRefusals(company()), std::vector<std::string>{});
    {
        // Opened without a registry and closed at the end of the block, before the reorganisation
        // works on the same file. Three records with one deleted leave the two counted at the end.
        data::FBANCOS banks;
        for (int n : {1, 2, 3}) {
            ASSERT_TRUE(banks.APPEND());
            banks.NUMERO(n);
        }
        banks.GOTO(2);
        EXPECT_TRUE(banks.BORRAREGISTRO());
    }
    fs::remove(company() / "Diario.cdx");
    // The periods are recomputed from inside the run, so this call is the moment at which the
    // marker file can be seen.
    struct Watch : test::TestCompany {
        fs::path marker;
        bool markerSeen = false;
        void GRABARPERIODOSCONTABLES() override { markerSeen = fs::exists(marker); }
    } watch;
    // The path has to be carried over, since an empty one means that there is no company.
    watch.path = context.path;
    watch.marker = company() / "reindex.dat";
    auto* previous = data::installCompanyContext(&watch);

    data::SERVIDORES registry;
    registry.REORDENATODOS(true);
    // The context is a local object, so the installed pointer must not outlive it.
    data::installCompanyContext(previous);

    EXPECT_TRUE(watch.markerSeen);
    EXPECT_FALSE(fs::exists(watch.marker));
    for (const auto& entry : fs::directory_iterator(company()))
        EXPECT_NE(entry.path().extension(), ".g") << entry.path();
    for (int n = 1; n <= registry.NUMDBFS(); ++n) EXPECT_FALSE(registry.SIABIERTO(n)) << n;
    data::JSERVER* journal = registry.N(17);
    // Diario had its index removed, so a count equal to the declarations shows that it was
    // rebuilt. The check for more than 0 keeps an empty declaration from passing as a match.
    EXPECT_EQ(journal->orderCount(), static_cast<int>(journal->ORDENES().size()));
    EXPECT_GT(journal->orderCount(), 0);
    EXPECT_EQ(registry.N(1)->RECCOUNT(), 2u);
    // The other engine then reads files that this registry no longer holds open.
    registry.CERRAR();
    EXPECT_EQ(test::foreignEngineRefusals(company()), std::vector<std::string>{});
}

}  // namespace
}  // namespace vyr
