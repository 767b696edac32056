#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/company_settings.h"
#include "core/clred.h"
#include "core/globals.h"
#include "core/inicio.h"
#include "data/fempresas.h"
#include "data/jserver.h"
#include "data/models.h"
#include "dbf/dbserver.h"
#include "dbf/driver_settings.h"
#include "format_scopes.h"
#include "platform/file_routines.h"
#include "platform/paths.h"
#include "printing/clformatos.h"
#include "printing/format_store.h"
#include "printing/formatohoja.h"
#include "printing/print_jobs.h"
#include "printing/spool.h"
#include "printing/standard_formats.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "support/dbfread.h"
#include "support/gui_application.h"
#include "support/run_program.h"
#include "support/scratch_tmp.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"
#include "test_printer.h"

namespace vyr::printing {
namespace {

namespace fs = std::filesystem;
using test::FormatScopes;
using What = test::ScriptedUserInterface::What;

class DocumentFormatsTest : public FormatScopes {
protected:
    DocumentFormats formats() { return DocumentFormats("FE", "Facturas", nullptr, owner_); }
};

TEST_F(DocumentFormatsTest, SheetNumbersAreNeverGivenTwice) {
    const std::string folder = scopeFolder(kScopeParticular);
    EXPECT_EQ(saveSheet(folder, "FE", 0, "Uno", ""), 1);
    EXPECT_EQ(saveSheet(folder, "FE", 0, "Dos", ""), 2);
    EXPECT_EQ(saveSheet(folder, "FE", 0, "Tres", ""), 3);
    EXPECT_EQ(saveSheet(folder, "XT", 0, "Otro tipo", ""), 1);
    ASSERT_TRUE(deleteSheet(folder, "FE", 3));
    // A format still names sheet 7, which is gone: 7 is not handed out again.
    storeFormat(kScopeParticular, 1, "Factura", "7" + kDot + "1" + kDot + "1");
    EXPECT_EQ(saveSheet(folder, "FE", 0, "Cuatro", ""), 8);
    // Rewriting finds the sheet by its key.
    EXPECT_EQ(saveSheet(folder, "FE", 2, "Dos bis", "FILAS=10\r\n"), 2);
    const auto two = readSheet(folder, "FE", 2);
    ASSERT_TRUE(two);
    EXPECT_EQ(two->name, "Dos bis");
    EXPECT_EQ(two->memo, "FILAS=10\r\n");
    EXPECT_EQ(saveSheet(folder, "FE", 5, "No existe", ""), 0);
    EXPECT_EQ(listSheets(folder, "FE").size(), 3u);
}

// A deleted sheet is blanked before it is marked: another reader of the
// table finds nothing of it, and its number is free again.
TEST_F(DocumentFormatsTest, ADeletedSheetLeavesNothingOfItselfInTheTable) {
    const std::string folder = scopeFolder(kScopeParticular);
    ASSERT_EQ(saveSheet(folder, "FE", 0, "Uno", "FILAS=10\r\n"), 1);
    ASSERT_EQ(saveSheet(folder, "FE", 0, "Dos", "FILAS=20\r\n"), 2);
    ASSERT_TRUE(deleteSheet(folder, "FE", 2));
    EXPECT_EQ(test::dbfreadFields(*platform::findPath(folder + "Formhoja.dbf"), "TIPO,NUMERO,TEXTO",
                                  test::DbfRecords::All),
              (std::vector<std::string>{"FE|1|Uno", "*|0|"}));
    EXPECT_EQ(saveSheet(folder, "FE", 0, "Otra", ""), 2);
}

// The sheet tables are opened shared even in a session that opens its
// tables exclusively, so the designer's save finds no list of this program
// in its way; a table held exclusively elsewhere is asked about and, given
// up, makes the save fail without ending anything.
TEST_F(DocumentFormatsTest, ASheetTableThisProgramHoldsNeverStopsASave) {
    const std::string folder = scopeFolder(kScopeParticular);
    ASSERT_EQ(saveSheet(folder, "FE", 0, "Uno", ""), 1);
    const bool wasExclusive = dbf::exclusiveDefault();
    dbf::setExclusiveDefault(true);
    {
        auto list = openSheetTable(folder, false);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(saveSheet(folder, "FE", 0, "Dos", ""), 2);
    }
    dbf::setExclusiveDefault(wasExclusive);
    EXPECT_TRUE(ui_.texts(What::Ask).empty());

    dbf::DBSERVER holder(*platform::findPath(folder + "Formhoja.dbf"), false);
    ui_.answerNo().answerNo();
    EXPECT_EQ(openSheetTable(folder, false), nullptr);
    EXPECT_EQ(saveSheet(folder, "FE", 0, "Tres", ""), 0);
    EXPECT_EQ(ui_.texts(What::Ask).size(), 2u);
}

// Another copy of the program on the network writing in company 1 (the open
// company of these tests): its slot of the control table is marked and
// locked while the object lives, or until `release`.
class OtherCopyWriting {
public:
    explicit OtherCopyWriting(const fs::path& root)
        : wasCompany_(core::openCompanyNumber()), wasFolder_(core::openCompanyFolder()) {
        core::PONCARPETAEMPRESA(1, scopeFolder(kScopeParticular));
        core::CLRED& net = core::INIRED(core::NetworkSettings{});
        net.ABRIR();
        net.USUARIO.LEDITAR = true;
        control_ = std::make_unique<dbf::DBSERVER>(root / "Comun" / "ControlRed.dbf", true);
        EXPECT_TRUE(control_->APPEND());
        control_->FIELDPUT("USUARIO", "OTRO");
        control_->FIELDPUT("BLOQUEADA", true);
        control_->FIELDPUT("EMPRESA_BL", 1);
        EXPECT_TRUE(control_->COMMIT());
        EXPECT_TRUE(control_->RLOCK(control_->RECNO()));
    }
    ~OtherCopyWriting() {
        control_.reset();
        core::endNetwork();
        core::PONCARPETAEMPRESA(wasCompany_, wasFolder_);
    }
    // The other copy ends its write.
    void release() {
        control_->FIELDPUT("BLOQUEADA", false);
        EXPECT_TRUE(control_->COMMIT());
        control_->UNLOCK();
    }

private:
    int wasCompany_;
    std::string wasFolder_;
    std::unique_ptr<dbf::DBSERVER> control_;
};

// The designer's save takes the lock of every company (0), which another
// copy writing in the open company does not hold; a copy of a sheet takes the
// open company's, which that copy does hold.
TEST_F(DocumentFormatsTest, TheDesignersSaveTakesTheLockOfEveryCompany) {
    OtherCopyWriting other(root_.path());
    const std::string folder = scopeFolder(kScopeParticular);
    EXPECT_EQ(saveSheet(folder, "FE", 0, "Uno", "", 0), 1);
    EXPECT_TRUE(ui_.texts(What::Ask).empty());
    ui_.answerNo();
    EXPECT_EQ(saveSheet(folder, "FE", 0, "Dos", ""), 0);
    ASSERT_EQ(ui_.texts(What::Ask).size(), 1u);
    EXPECT_NE(ui_.texts(What::Ask)[0].find("[OTRO]"), std::string::npos);
}

// A repeated number whose first free number finds the company write lock
// refused goes on to the next free one.
TEST_F(DocumentFormatsTest, ARefusedLockMovesARepeatedNumberToTheNextFreeOne) {
    storeFormat(kScopeParticular, 4, "A", "");  // record 1, read second
    storeFormat(kScopeParticular, 4, "B", "");  // record 2, read first: keeps 4
    OtherCopyWriting other(root_.path());
    // Refused for 5; asked again for 6, the other copy has finished.
    ui_.answerNo().answerYes();
    ui_.onAsk([&other, asked = 0](const std::string&) mutable {
        if (++asked == 2) other.release();
    });
    DocumentFormats f = formats();
    ASSERT_EQ(f.NDOCS(), 2);
    EXPECT_EQ(f.record(1).NUMERO, 6);
    EXPECT_EQ(f.record(2).NUMERO, 4);
    EXPECT_EQ(ui_.texts(What::Ask).size(), 2u);
    auto table = openFormatTable(scopeFolder(kScopeParticular), false);
    table->GOTOP();
    EXPECT_EQ(table->NUMERO(), 6);
}

// Deleting a format locks its record only: another copy writing in the
// company does not stop it.
TEST_F(DocumentFormatsTest, DeletingAFormatTakesNoCompanyLock) {
    storeFormat(kScopeParticular, 2, "Propio", "");
    OtherCopyWriting other(root_.path());
    DocumentFormats f = formats();
    ui_.answerYes();
    f.BORRA(1);
    EXPECT_EQ(f.NDOCS(), 0);
    EXPECT_EQ(ui_.texts(What::Ask).size(), 1u);
}

TEST_F(DocumentFormatsTest, FormatsAreListedByScopeThenName) {
    storeFormat(kScopeComun, 1, "B", "");
    storeFormat(kScopeParticular, 4, "D", "");
    storeFormat(kScopeParticular, 4, "A", "");
    storeFormat(kScopeEstandar, 4, "C", "");
    storeFormat(kScopeParticular, 9, "Otro tipo", "", 0, "XT");
    DocumentFormats f = formats();
    ASSERT_EQ(f.NDOCS(), 4);
    std::vector<std::string> names;
    for (const FormatEntry& e : f.ADOCS())
        names.push_back(std::string(runtime::rtrim(e.format.TEXTO)));
    EXPECT_EQ(names, (std::vector<std::string>{"A", "D", "B", "C"}));
    EXPECT_EQ(f.POSICIONTIPO(4), kScopeEstandar);
    EXPECT_EQ(f.NBORRABLES(), 3);
}

// Walking a scope from its last record, a number already taken or below 1
// moves to the first free number above it, on disk too; the same number in
// another scope is left alone.
TEST_F(DocumentFormatsTest, RepeatedOrMissingNumbersAreRenumberedInTheirScope) {
    storeFormat(kScopeParticular, 4, "D", "");  // record 1
    storeFormat(kScopeParticular, 5, "E", "");  // record 2
    storeFormat(kScopeParticular, 4, "A", "");  // record 3, read first: keeps 4
    storeFormat(kScopeParticular, 0, "Z", "");  // record 4, read before all: gets 1
    storeFormat(kScopeComun, 4, "B", "");
    DocumentFormats f = formats();
    ASSERT_EQ(f.NDOCS(), 5);
    std::vector<std::pair<std::string, int>> listed;
    for (const FormatEntry& e : f.ADOCS())
        listed.emplace_back(std::string(runtime::rtrim(e.format.TEXTO)), e.format.NUMERO);
    EXPECT_EQ(listed, (std::vector<std::pair<std::string, int>>{
                          {"A", 4}, {"D", 6}, {"E", 5}, {"Z", 1}, {"B", 4}}));
    auto table = openFormatTable(scopeFolder(kScopeParticular), false);
    std::vector<int> stored;
    for (table->GOTOP(); !table->EOF_(); table->SKIP())
        stored.push_back(static_cast<int>(table->NUMERO()));
    EXPECT_EQ(stored, (std::vector<int>{6, 5, 4, 1}));
    EXPECT_TRUE(ui_.events().empty());
}

// The lowest number no format of the kind has in a scope's table, kinds
// compared trimmed; other kinds and deleted formats do not count.
TEST_F(DocumentFormatsTest, TheLowestFreeFormatNumberOfAKind) {
    const std::string folder = scopeFolder(kScopeParticular);
    EXPECT_EQ(DAMENUMEROFORM(folder, "FE"), 1);  // no table yet
    for (const int n : {1, 2, 4}) storeFormat(kScopeParticular, n, "F", "");
    storeFormat(kScopeParticular, 3, "Otro", "", 0, "AE");
    storeFormat(kScopeParticular, 5, "Borrado", "");
    {
        auto table = openFormatTable(folder, false);
        table->GOBOTTOM();
        table->DELETE();
        ASSERT_TRUE(table->COMMIT());
    }
    EXPECT_EQ(DAMENUMEROFORM(folder, "FE"), 3);
    EXPECT_EQ(DAMENUMEROFORM(folder, " FE "), 3);
    EXPECT_EQ(DAMENUMEROFORM(folder, "AE"), 1);
    storeFormat(kScopeParticular, 3, "Tres", "");
    EXPECT_EQ(DAMENUMEROFORM(folder, "FE"), 5);
}

TEST_F(DocumentFormatsTest, ANewFormatIsNumberedAboveEveryScope) {
    storeFormat(kScopeParticular, 7, "Factura", "");
    DocumentFormats f = formats();
    FormatRecord format;
    format.TEXTO = "Nuevo";
    format.DATOS = formatMemo({{1, 1, 1}}, true, false, nullptr);
    ASSERT_EQ(f.GRABA(0, kScopeComun, format), 2);
    EXPECT_EQ(f.record(2).NUMERO, 8);
    EXPECT_EQ(f.POSICIONTIPO(2), kScopeComun);
    EXPECT_EQ(f.record(2).DATOS, "1" + kDot + "1" + kDot +
                                     "1|VISTA=S\r\nCONFIMP=N\r\nIMPRESORA=\r\n" +
                                     runtime::w1252("TAMAÑO=") + "\r\nORIENTACION=");
}

TEST_F(DocumentFormatsTest, SavingRewritesTheFormatItWasGivenEvenAfterOthersAddedOne) {
    storeFormat(kScopeParticular, 1, "Mi factura", "");
    DocumentFormats f = formats();
    FormatRecord edited = f.record(1);
    // Another user adds a format listed before it.
    storeFormat(kScopeParticular, 2, "A primera", "");
    edited.TEXTO = "Mi factura bis";
    ASSERT_EQ(f.GRABA(1, kScopeParticular, edited), 2);
    EXPECT_EQ(runtime::rtrim(f.record(1).TEXTO), "A primera");
    EXPECT_EQ(runtime::rtrim(f.record(2).TEXTO), "Mi factura bis");
    EXPECT_EQ(f.record(2).NUMERO, 1);
}

TEST_F(DocumentFormatsTest, PicturesNamedByAPathAreCopiedOnReadingOrKeptWhenTheyCannotBe) {
    // A picture stored with a path that does not resolve here keeps its
    // element and its path.
    const std::string memo =
        "GRAFICO=C:\\Fotos\\logo.bmp" + kDot + "8" + kDot + "1" + kDot + "10" + kDot + "5\r\n";
    const FORMATOHOJA sheet(nullptr, memo);
    ASSERT_EQ(sheet.AGRAFICOS.size(), 1u);
    EXPECT_EQ(sheet.AGRAFICOS[0].CFICHERO, "C:\\Fotos\\logo.bmp");
    EXPECT_EQ(FORMATOHOJA::picturePath("C:\\Fotos\\logo.bmp"), "C:\\Fotos\\logo.bmp");

    // One whose path resolves is copied into the sheet pictures folder on
    // reading and keeps only its name.
    { std::ofstream(root_ / "marca.png") << "png"; }
    const FORMATOHOJA copied(nullptr, "GRAFICO=" + (root_ / "marca.png").string() + kDot + "8" +
                                          kDot + "1" + kDot + "10" + kDot + "5\r\n");
    ASSERT_EQ(copied.AGRAFICOS.size(), 1u);
    EXPECT_EQ(copied.AGRAFICOS[0].CFICHERO, "marca.png");
    EXPECT_TRUE(fs::exists(root_ / "fotos" / "form" / "marca.png"));
    EXPECT_NE(copied.ESCRIBE().find("GRAFICO=marca.png" + kDot), std::string::npos);

    // A picture the user chooses is copied into the sheet pictures folder.
    { std::ofstream(root_ / "sello.png") << "png"; }
    const auto name = GRAFICOMUEVE((root_ / "sello.png").string());
    ASSERT_TRUE(name);
    EXPECT_EQ(*name, "sello.png");
    EXPECT_TRUE(fs::exists(root_ / "fotos" / "form" / "sello.png"));
    EXPECT_EQ(FORMATOHOJA::picturePath("sello.png"),
              (root_ / "fotos" / "form" / "sello.png").string());
    EXPECT_FALSE(GRAFICOMUEVE((root_ / "falta.png").string()));
}

TEST_F(DocumentFormatsTest, SettingsOfAFormatMemo) {
    const std::string memo = "1" + kDot + "1" + kDot + "1|VISTA=N";
    EXPECT_FALSE(formatPreview(memo));
    EXPECT_TRUE(formatPrinterSetup(memo));
    EXPECT_FALSE(formatPrinter(memo));
    EXPECT_TRUE(formatPreview("1" + kDot + "1" + kDot + "1"));
    EXPECT_FALSE(formatPrinterSetup("|CONFIMP=S\r\nIMPRESORA=#VYRPDF#"));
    const auto pdf = formatPrinter("|IMPRESORA=#VYRPDF#\r\nORIENTACION=2");
    ASSERT_TRUE(pdf);
    EXPECT_TRUE(pdf->SIPDF);
    EXPECT_EQ(pdf->ORIENTATION(), 2);
    const std::vector<SheetLine> lines =
        formatSheetLines("3" + kDot + "1" + kDot + "1\r\n\r\n7" + kDot + "2" + kDot + "2|VISTA=S");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].sheet, 7);
    EXPECT_EQ(lines[1].condition, 2);
}

TEST_F(DocumentFormatsTest, TheDefaultFormatGoesByScopeAndNumber) {
    storeFormat(kScopeParticular, 3, "Particular tres", "");
    storeFormat(kScopeComun, 3, "Comun tres", "");
    ASSERT_TRUE(platform::REEMPLAZAFICHERO(company_.PATH() + "FormDef.txt",
                                           "XT,P,  1" + kDot + "FE,C,  3"));
    DocumentFormats f = formats();
    EXPECT_EQ(f.PORDEFECTOPOSICION(), 2);  // the common one, not the first number 3
    f.PORDEFECTOGRABA(1);
    EXPECT_EQ(platform::readWholeFile(company_.PATH() + "FormDef.txt"),
              "XT,P,  1" + kDot + "FE,P,  3");
    EXPECT_EQ(f.PORDEFECTOPOSICION(), 1);
    f.PORDEFECTOGRABA(1);  // choosing it again clears it
    EXPECT_EQ(platform::readWholeFile(company_.PATH() + "FormDef.txt"), "XT,P,  1");
    EXPECT_EQ(f.PORDEFECTOPOSICION(), 0);
}

TEST_F(DocumentFormatsTest, DeletingAsksAndStandardFormatsStay) {
    storeFormat(kScopeEstandar, 1, "Estandar", "");
    storeFormat(kScopeParticular, 2, "Propio", "");
    DocumentFormats f = formats();
    f.BORRA(2);
    EXPECT_EQ(ui_.texts(What::Message).back(), "Los formatos estandar no se pueden borrar");
    ui_.answerNo();
    f.BORRA(1);
    EXPECT_EQ(f.NDOCS(), 2);
    ui_.answerYes();
    f.BORRA(1);
    EXPECT_EQ(f.NDOCS(), 1);
    EXPECT_NE(ui_.texts(What::Ask).back().find("Propio"), std::string::npos);
}

TEST_F(DocumentFormatsTest, ACopyStoresItsSheetsAgainInTheTargetScope) {
    const int sheet = storeSheet(kScopeEstandar, 10, "Factura");
    storeFormat(
        kScopeEstandar, 1, "Factura",
        std::to_string(sheet) + kDot + "2" + kDot + "2\r\n9" + kDot + "1" + kDot + "1|VISTA=N");
    ui_.allowUnusedAnswers();
    DocumentFormats f = formats();
    f.MENUEDCOPIADE(kScopeComun, 1);
    EXPECT_EQ(ui_.texts(What::Message).back(), "Creado el formato : Factura-Nuevo");
    ASSERT_EQ(f.NDOCS(), 2);
    EXPECT_EQ(f.POSICIONTIPO(1), kScopeComun);
    EXPECT_EQ(f.record(1).DATOS, "1" + kDot + "2" + kDot + "2\r\n|VISTA=N");
    const auto copied = readSheet(scopeFolder(kScopeComun), "FE", 1);
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->name, "Factura-Nueva");
}

// Sheets numbered 1, 2 and 5: a copy of the list's current sheet takes 6,
// a copy from elsewhere the first free number, 3, unless a format still
// names 3 (it would print the copy in place of its lost sheet).
TEST_F(DocumentFormatsTest, ACopiedSheetTakesTheNextOrTheFirstFreeNumber) {
    struct Case {
        SheetNumbering rule;
        bool formatNamesThree;
        int number;
    };
    const std::string folder = scopeFolder(kScopeParticular);
    // Each case on a kind of its own.
    for (const auto& [kind, c] : {std::pair{"F1", Case{SheetNumbering::AfterHighest, false, 6}},
                                  std::pair{"F2", Case{SheetNumbering::FirstFree, false, 3}},
                                  std::pair{"F3", Case{SheetNumbering::FirstFree, true, 4}}}) {
        {
            auto table = openSheetTable(folder, true);
            ASSERT_TRUE(table);
            for (int n : {1, 2, 5}) {
                ASSERT_TRUE(table->APPEND());
                table->TIPO(kind);
                table->NUMERO(n);
                table->TEXTO("Hoja " + std::to_string(n));
                table->DATOS("FILAS=64\r\n");
            }
            ASSERT_TRUE(table->COMMIT());
        }
        if (c.formatNamesThree)
            storeFormat(kScopeParticular, 1, "Factura", "3" + kDot + "1" + kDot + "1", 0, kind);
        const SheetRecord source = *readSheet(folder, kind, 2);
        EXPECT_EQ(copySheet(folder, kind, source, c.rule), c.number) << kind;
        EXPECT_EQ(readSheet(folder, kind, c.number)->name, "Hoja 2-Nueva") << kind;
    }
}

struct ShareCase {
    int records;
    std::vector<int> capacities;
    std::vector<SheetLine> lines;
    std::vector<std::pair<int, int>> pages;  // sheet, records
};

// The sheets offered for copying: other companies' sheets, of the same kind
// or of any kind as the scopes', come after the scopes, named after their
// company; the open company's own table is not offered twice.
TEST_F(DocumentFormatsTest, CopiesAreOfferedFromTheOtherCompanies) {
    data::makeModel(data::FEMPRESAS::layout(), root_.path() / "Comun");
    {
        data::FEMPRESAS list;
        for (const auto& [number, name] : {std::pair{1, "Mia"}, {2, "Otra  "}}) {
            ASSERT_TRUE(list.APPEND());
            list.NUMERO(number);
            list.NOMBRE(name);
            ASSERT_TRUE(list.COMMIT());
        }
        list.CLOSE();
    }
    const std::string other = (root_.path() / "VYR002").string();
    std::filesystem::create_directories(other);
    saveSheet(other, "FE", 0, "Factura de otra", "TEXTO=x\r\n");
    saveSheet(other, "CO", 0, "Contrato", "TEXTO=x\r\n");
    storeSheet(kScopeParticular, 10, "Propia");
    storeSheet(kScopeComun, 10, "Comun");

    std::vector<std::string> labels;
    for (const SheetCandidate& c : sheetCandidates(scopeFolder(kScopeParticular), "FE", true))
        labels.push_back(c.label + ":" + c.sheet.name);
    EXPECT_EQ(labels, (std::vector<std::string>{"Com\xFAn:Comun", "Otra:Factura de otra"}));

    labels.clear();
    for (const SheetCandidate& c : sheetCandidates(scopeFolder(kScopeComun), "FE", true))
        labels.push_back(c.label + ":" + c.sheet.name);
    EXPECT_EQ(labels, (std::vector<std::string>{"Mia:Propia", "Otra:Factura de otra"}));

    // A copy of any kind offers every kind of the other companies too.
    labels.clear();
    for (const SheetCandidate& c : sheetCandidates(scopeFolder(kScopeParticular), "FE", false))
        labels.push_back(c.label + ":" + c.kind + ":" + c.sheet.name);
    EXPECT_EQ(labels, (std::vector<std::string>{"Empresa activa:FE:Propia", "Com\xFAn:FE:Comun",
                                                "Otra:FE:Factura de otra", "Otra:CO:Contrato"}));
}

TEST(PageDistribution, RecordsAreSharedOverTheSheets) {
    const SheetLine onceAlways{1, 1, 1}, repeatedWithRecords{1, 2, 2}, repeatedAlways{1, 2, 1},
        onceWithRecords{1, 1, 2};
    const std::vector<ShareCase> cases{
        {25, {10}, {repeatedAlways}, {{0, 10}, {0, 10}, {0, 5}}},
        {25, {10, 10}, {repeatedWithRecords, onceAlways}, {{0, 10}, {0, 10}, {1, 5}}},
        {30, {10, 10}, {repeatedWithRecords, onceAlways}, {{0, 10}, {0, 10}, {1, 10}}},
        {30, {10, 5}, {repeatedWithRecords, onceAlways}, {{0, 10}, {0, 10}, {0, 9}, {1, 1}}},
        {25, {5}, {repeatedAlways}, {{0, 5}, {0, 5}, {0, 5}, {0, 5}, {0, 5}}},
        {0, {10}, {repeatedAlways}, {{0, 0}}},
        {0, {10}, {repeatedWithRecords}, {}},
        {5, {0, 10}, {onceWithRecords, repeatedAlways}, {{1, 5}}},
        // A sheet printed once that cannot hold every record: the rest are
        // not printed, as its format asks.
        {25, {10}, {onceAlways}, {{0, 10}}},
        {25, {10, 10}, {onceWithRecords, onceAlways}, {{0, 10}, {1, 10}}},
    };
    for (const ShareCase& c : cases) {
        std::vector<std::pair<int, int>> pages;
        for (const PageShare& p : REPARTE(c.records, c.capacities, c.lines)) {
            pages.emplace_back(p.sheet, p.records);
        }
        EXPECT_EQ(pages, c.pages) << c.records << " records";
    }
}

TEST_F(DocumentFormatsTest, ADocumentPrintsToPdfWithItsVariablesFilled) {
    test::ensureGuiApplication();
    const int sheet = storeSheet(kScopeParticular, 5, "Factura de prueba");
    storeFormat(kScopeParticular, 1, "Factura",
                std::to_string(sheet) + kDot + "2" + kDot + "1|VISTA=N\r\nIMPRESORA=#VYRPDF#", 0);
    for (int i = 1; i <= 12; ++i) {
        owner_.records.push_back({{"CONCEPTO", "Servicio " + std::to_string(i)},
                                  {"IMPORTE", std::to_string(i) + ",00"}});
    }
    owner_.values = {{"TOTAL", "78,00"}};
    const fs::path file = root_ / "factura.pdf";
    int spoolPages = 0;
    DocumentOutput output;
    output.pdf = [&](platform::WindowHandle, const std::string& title, data::JSERVER& spool,
                     JPRINTEXTRA& printer) {
        spoolPages = spoolPageCount(spool);
        EXPECT_EQ(writeSpoolPdf(spool, printer.ATAMDM(), file, title), "");
    };
    const DocumentOutput previous = installDocumentOutput(output);
    DocumentFormats f = formats();
    f.PORDEFECTOIMPRIME("EMI_17");
    installDocumentOutput(previous);

    EXPECT_EQ(spoolPages, 3);
    EXPECT_EQ(f.OHOJAS(), nullptr);
    EXPECT_EQ(owner_.log.front(), "FMINITRABAJO");
    EXPECT_EQ(owner_.log[1], "FMCONTROL TOTAL _XNDETHojas");
    const std::string info = vyr::test::outputOf({"/usr/bin/pdfinfo", file.string()});
    EXPECT_NE(info.find("Pages:           3"), std::string::npos) << info;
    const std::string page2 = vyr::test::outputOf(
        {"/usr/bin/pdftotext", "-f", "2", "-l", "2", "-layout", file.string(), "-"});
    EXPECT_NE(page2.find("Hoja 2 de 3"), std::string::npos) << page2;
    EXPECT_NE(page2.find("Servicio 6"), std::string::npos) << page2;
    EXPECT_NE(page2.find("Factura de prueba"), std::string::npos) << page2;
    EXPECT_NE(page2.find("78,00"), std::string::npos) << page2;
    const std::string page3 = vyr::test::outputOf(
        {"/usr/bin/pdftotext", "-f", "3", "-l", "3", "-layout", file.string(), "-"});
    EXPECT_NE(page3.find("Servicio 12"), std::string::npos) << page3;
    EXPECT_EQ(page3.find("Servicio 10 "), std::string::npos) << page3;
}

// The default print of a kind without any format does nothing.
TEST_F(DocumentFormatsTest, ADefaultPrintWithoutFormatsDoesNothing) {
    bool output = false;
    DocumentOutput watch;
    watch.preview = [&](platform::WindowHandle, const std::string&, data::JSERVER&, JPRINTEXTRA&,
                        bool) { output = true; };
    watch.pdf = [&](platform::WindowHandle, const std::string&, data::JSERVER&, JPRINTEXTRA&) {
        output = true;
    };
    watch.editFormat = [&](platform::WindowHandle, DocumentFormats&, int,
                           int) -> std::optional<FormatRecord> {
        ADD_FAILURE() << "no format to edit";
        return std::nullopt;
    };
    const DocumentOutput previous = installDocumentOutput(watch);
    DocumentFormats f = formats();
    f.PORDEFECTOIMPRIME("EMI_1");
    installDocumentOutput(previous);
    EXPECT_FALSE(output);
    EXPECT_TRUE(ui_.texts(What::Ask).empty());
    EXPECT_TRUE(ui_.texts(What::Message).empty());
    EXPECT_TRUE(owner_.log.empty());
}

// The owner window's table walks its records for the print and is put back
// where it was, also when the printer setup is cancelled.
TEST_F(DocumentFormatsTest, APrintPutsTheOwnersTableBackWhereItWas) {
    const int sheet = storeSheet(kScopeParticular, 10, "Factura");
    storeFormat(kScopeParticular, 1, "Factura",
                std::to_string(sheet) + kDot + "2" + kDot + "1|VISTA=S\r\nCONFIMP=S");
    // The system's default printer is set up before the print.
    const PrinterFinder finder = installPrinterFinder([](std::string_view) {
        return std::make_unique<JPRINT>(std::make_unique<test::TestPrinter>(), std::nullopt);
    });
    const fs::path file = root_ / "Lista.dbf";
    dbf::DBSERVER::DBCREATE(file, {{"NOMBRE", 'C', 10, 0}});
    data::JSERVER list(file);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(list.APPEND());
    struct Walking : test::SheetOwner {
        data::JSERVER* table = nullptr;
        data::JSERVER* DB() override { return table; }
        int FMNUMAPUNTES() override {
            table->GOBOTTOM();
            table->SKIP(1);
            return SheetOwner::FMNUMAPUNTES();
        }
    } owner;
    owner.table = &list;
    owner.fields = owner_.fields;
    for (const bool setupAccepted : {true, false}) {
        SCOPED_TRACE(setupAccepted);
        DocumentOutput output;
        bool asked = false;
        output.printerSetup = [&](platform::WindowHandle, JPRINTEXTRA&) {
            asked = true;
            return setupAccepted;
        };
        output.preview = [](platform::WindowHandle, const std::string&, data::JSERVER&,
                            JPRINTEXTRA&, bool) {};
        const DocumentOutput previous = installDocumentOutput(output);
        list.GOTO(3);
        DocumentFormats f("FE", "Facturas", nullptr, owner);
        f.IMPRIMEV(1, false, nullptr, true, true, "EMI_1");
        installDocumentOutput(previous);
        EXPECT_TRUE(asked);
        EXPECT_EQ(list.RECNO(), 3u);
        EXPECT_FALSE(list.EOF_());
    }
    installPrinterFinder(finder);
}

// An installation ships issued and received invoice, delivery-note and
// remittance formats in the standard scope; an invoice has a second one for
// invoices without delivery notes, without a table of lines. Writing them
// again adds nothing. Only an invoice prints a due date, a received one the
// supplier's number and date.
TEST_F(DocumentFormatsTest, TheStandardScopeShipsTheInvoiceDeliveryNoteAndRemittanceFormats) {
    const std::string folder = scopeFolder(kScopeEstandar);
    ASSERT_TRUE(writeStandardFormats(folder));
    ASSERT_TRUE(writeStandardFormats(folder));
    for (const char* kind : {"FE", "FR", "AE", "AR"}) {
        SCOPED_TRACE(kind);
        const bool invoice = kind[0] == 'F';
        const int count = invoice ? 2 : 1;
        DocumentFormats f(kind, "Documentos", nullptr, owner_);
        ASSERT_EQ(f.NDOCS(), count);
        EXPECT_EQ(listSheets(folder, kind).size(), std::size_t(count));
        for (int position = 1; position <= count; ++position) {
            SCOPED_TRACE(position);
            EXPECT_EQ(f.POSICIONTIPO(position), kScopeEstandar);
            EXPECT_FALSE(formatPrinterSetup(f.record(position).DATOS));
            EXPECT_TRUE(formatPreview(f.record(position).DATOS));
            const auto sheets =
                f.POSICIONHOJAS(position, formatSheetLines(f.record(position).DATOS));
            ASSERT_EQ(sheets.size(), 1u);
            const std::vector<std::string> names = sheets[0]->variableNames();
            const auto has = [&names](const char* name) {
                return std::find(names.begin(), names.end(), name) != names.end();
            };
            for (const char* name : {"NUMERO", "FECHA", "TOTAL", "IVA_1_BASE", "NOTA_0"})
                EXPECT_TRUE(has(name)) << name;
            EXPECT_EQ(has("VTO_1_FECHA"), invoice);
            EXPECT_EQ(has("FACT_NUMERO") && has("FACT_FECHA"), std::string(kind) == "FR");
            EXPECT_TRUE(has(kind[1] == 'E' ? "CL_NOMBRE" : "PR_NOMBRE"));
            // The first prints the lines of the delivery notes, the second none.
            EXPECT_EQ(sheets[0]->AAPUNTES.empty(), position == 2);
        }
        if (invoice) {
            EXPECT_EQ(std::string(runtime::rtrim(f.record(2).TEXTO)),
                      std::string(runtime::rtrim(f.record(1).TEXTO)) + " sin albaranes");
        }
    }
    // A remittance prints its own data and the due dates it collects.
    DocumentFormats remittance("RM", "Remesas", nullptr, owner_);
    ASSERT_EQ(remittance.NDOCS(), 1);
    EXPECT_EQ(remittance.POSICIONTIPO(1), kScopeEstandar);
    EXPECT_TRUE(formatPreview(remittance.record(1).DATOS));
    const auto sheets = remittance.POSICIONHOJAS(1, formatSheetLines(remittance.record(1).DATOS));
    ASSERT_EQ(sheets.size(), 1u);
    const std::vector<std::string> names = sheets[0]->variableNames();
    for (const char* name : {"FECHA", "TEXTO", "CUENTA", "NOMBRECUENTA", "VENCIMIENTO", "TOTAL"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    EXPECT_EQ(listSheets(folder, "RM").size(), 1u);
}

// The standard scope is the program's own: a sheet it shipped before is
// brought to what it ships now, and nothing is added.
TEST_F(DocumentFormatsTest, TheStandardSheetsAreBroughtUpToDate) {
    const std::string folder = scopeFolder(kScopeEstandar);
    ASSERT_TRUE(writeStandardFormats(folder));
    const std::vector<SheetRecord> shipped = listSheets(folder, "FR");
    ASSERT_EQ(shipped.size(), 2u);
    ASSERT_EQ(saveSheet(folder, "FR", shipped[0].number, shipped[0].name, "APNUMERO=28\r\n"),
              shipped[0].number);
    // A format shipped before with its sheet printed once.
    std::string shippedMemo;
    {
        auto table = openFormatTable(folder, false);
        for (table->GOTOP(); !table->EOF_(); table->SKIP()) {
            if (table->TIPO() != "FR" || table->NUMERO() != 1) continue;
            shippedMemo = table->DATOS();
            table->DATOS(std::to_string(shipped[0].number) + kDot + "1" + kDot +
                         "1|VISTA=S\r\nCONFIMP=N");
            ASSERT_TRUE(table->COMMIT());
        }
    }
    ASSERT_TRUE(writeStandardFormats(folder));
    const std::optional<SheetRecord> again = readSheet(folder, "FR", shipped[0].number);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->memo, shipped[0].memo);
    EXPECT_EQ(listSheets(folder, "FR").size(), 2u);
    DocumentFormats received("FR", "Recibidas", nullptr, owner_);
    ASSERT_EQ(received.NDOCS(), 2);
    for (int position = 1; position <= 2; ++position) {
        if (received.record(position).NUMERO == 1) {
            EXPECT_EQ(received.record(position).DATOS, shippedMemo);
        }
    }
}

// A shipped format prints every line of a long document: its sheet repeats
// over as many pages as the lines need.
TEST_F(DocumentFormatsTest, AShippedFormatPrintsEveryLineOfALongDocument) {
    const std::string folder = scopeFolder(kScopeEstandar);
    ASSERT_TRUE(writeStandardFormats(folder));
    DocumentFormats issued("FE", "Emitidas", nullptr, owner_);
    for (int position = 1; position <= issued.NDOCS(); ++position) {
        SCOPED_TRACE(position);
        const auto lines = formatSheetLines(issued.record(position).DATOS);
        const auto sheets = issued.POSICIONHOJAS(position, lines);
        ASSERT_EQ(sheets.size(), 1u);
        const int capacity = sheets[0]->APNUMERO == 0 ? 0 : sheets[0]->NUMREGISTROS();
        if (capacity == 0) continue;
        int printed = 0;
        for (const PageShare& page : REPARTE(capacity + 2, {capacity}, lines))
            printed += page.records;
        EXPECT_EQ(printed, capacity + 2);
    }
}

TEST_F(DocumentFormatsTest, BlankRecordsCopiesAndABatchIntoOneSpool) {
    const int sheet = storeSheet(kScopeParticular, 10, "Etiquetas");
    storeFormat(kScopeParticular, 1, "Etiquetas",
                std::to_string(sheet) + kDot + "2" + kDot + "1|VISTA=S\r\nCONFIMP=N", 2);
    {
        auto table = openFormatTable(scopeFolder(kScopeParticular), false);
        table->GOTOP();
        table->ENBLANCO(true);
        ASSERT_TRUE(table->COMMIT());
    }
    for (int i = 1; i <= 12; ++i) owner_.records.push_back({{"CONCEPTO", "R" + std::to_string(i)}});
    std::vector<std::string> shown;
    DocumentOutput output;
    output.preview = [&](platform::WindowHandle, const std::string&, data::JSERVER& spool,
                         JPRINTEXTRA&, bool) {
        for (int p = 1; p <= spoolPageCount(spool); ++p)
            shown.push_back(spoolPage(spool, p, false));
    };
    output.printerSetup = [](platform::WindowHandle, JPRINTEXTRA&) { return true; };
    const DocumentOutput previous = installDocumentOutput(output);
    DocumentFormats f = formats();
    ui_.answerNumber(3);
    f.IMPRIMEV(1, false, nullptr, true, true, "ETI_1");
    // The blank records are asked in a field of seven digits.
    EXPECT_EQ(ui_.numberWidths(), std::vector<unsigned>{7});
    // 3 blank and 7 own records, then 5: two pages, each with its copy.
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0], shown[1]);
    EXPECT_EQ(shown[2], shown[3]);
    EXPECT_EQ(shown[0].find("R8"), std::string::npos);
    EXPECT_NE(shown[0].find("R7"), std::string::npos);
    EXPECT_NE(shown[2].find("R12"), std::string::npos);

    // A batch of two documents: the sheets are read once, one spool.
    shown.clear();
    JPRINTEXTRA printer("#VYRPDF#");
    f.IMPRIMEV(1, false, &printer, true, false, "LOTE");
    ASSERT_TRUE(f.OHOJAS());
    ASSERT_TRUE(platform::REEMPLAZAFICHERO(scopeFolder(kScopeParticular) + "/Formhoja.dbf", "x"));
    ui_.answerNumber(0);
    f.IMPRIMEV(1, false, &printer, false, true, "LOTE");
    EXPECT_EQ(shown.size(), 8u);
    EXPECT_EQ(f.OHOJAS(), nullptr);
    installDocumentOutput(previous);
}

TEST_F(DocumentFormatsTest, ACancelledPrinterSetupClosesTheBatchSpool) {
    const int sheet = storeSheet(kScopeParticular, 10, "Factura");
    storeFormat(kScopeParticular, 1, "Factura", std::to_string(sheet) + kDot + "2" + kDot + "1");
    DocumentOutput output;
    output.printerSetup = [](platform::WindowHandle, JPRINTEXTRA&) { return false; };
    const DocumentOutput previous = installDocumentOutput(output);
    DocumentFormats f = formats();
    JPRINTEXTRA printer("#VYRPDF#");
    f.IMPRIMEV(1, false, &printer, true, false, "LOTE");
    ASSERT_TRUE(f.OHOJAS());
    f.IMPRIMEV(1, false, nullptr, false, true, "LOTE");
    EXPECT_EQ(f.OHOJAS(), nullptr);
    installDocumentOutput(previous);
}

}  // namespace
}  // namespace vyr::printing
