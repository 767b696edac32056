/*
 * Checks how a company's settings travel from the keyed rows of its Param.dbf into the fields of
 * RPARAMETROS and back. The fixture builds a temporary company folder; stored() writes raw keys,
 * read() loads them through LEER() into a fresh object, and GRABAR(false) writes the fields out,
 * so that another read() shows what reached the table. Loading also sets process-wide values such
 * as core::NDIGITOSCUENTA and NDECIMALESGRID, which outlive the object and are checked directly.
 * Later tests cover what is built on the settings: numbering series, template menus, warehouses
 * and accounting periods.
 */
#include "settings/rparametros.h"

#include <gtest/gtest.h>

#include <fstream>
#include <utility>

#include "core/globals.h"
#include "data/servidores.h"
#include "dbf/dbserver.h"
#include "runtime/codepage.h"
#include "runtime/expression.h"
#include "runtime/text.h"
#include "settings/period_computation.h"
#include "settings/settings_table.h"
#include "settings_fixture.h"
#include "support/files.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"

namespace vyr::settings {
namespace {

namespace fs = std::filesystem;

// The temporary folder belongs to the fixture object, and GoogleTest makes a new one for each
// test, so no table carries over from one test to the next.
class CompanySettingsTest : public ::testing::Test {
protected:
    void SetUp() override { test::prepareCompanyFolders(dir_.path()); }
    fs::path company() const { return dir_.path() / "VYR001"; }
    // An object pointed at the company folder with nothing loaded yet. EMPRESA matters for the
    // defaults: IDNOMBRE takes its text when the table gives no name.
    RPARAMETROS settings() const {
        RPARAMETROS p;
        p.PATH = company().string() + "/";
        p.NUMEMPRESA = 1;
        p.EMPRESA = "EMPRESA DE EJEMPLO";
        return p;
    }
    // A company settings table holding these keys.
    void stored(std::initializer_list<std::pair<const char*, std::string>> keys) {
        RPARAMETROS p = settings();
        // Loads the rows already there before writing, so a second call in the same test changes
        // the given keys and leaves the rest.
        p.LEERCOMANDOS();
        for (const auto& [k, v] : keys) p.ESCRIBIRCOMANDO(k, v);
        // A failing ASSERT leaves only this helper; the test that called it still runs on.
        ASSERT_TRUE(p.GRABARCOMANDOS()) << p.errorText();
    }
    // Returns the object whether or not the table could be loaded, which lets the tests of missing
    // and unreadable tables use it too.
    RPARAMETROS read() const {
        RPARAMETROS p = settings();
        p.LEER();
        return p;
    }

    test::TempDir dir_;
};

TEST_F(CompanySettingsTest, AnEmptyTableGivesTheDefaults) {
    RPARAMETROS p = read();
    EXPECT_FALSE(p.ENEUROS);
    EXPECT_EQ(p.DECIMALES, 0);
    // A global, not a field: loading sets it together with the object.
    EXPECT_EQ(NDECIMALESGRID, 0);
    EXPECT_EQ(p.DECPRECIOS, 0);
    EXPECT_EQ(p.DECCANTIDADES, 0);
    EXPECT_EQ(core::NDIGITOSCUENTA, 7);
    EXPECT_EQ(p.GINGRESOS, "7");
    EXPECT_EQ(p.GGASTOS, "6");
    EXPECT_EQ(p.ETIIVA, "IVA");
    EXPECT_EQ(p.PLEMICON, "Emi. {PLANTILLA} {?COMERCIAL}");
    EXPECT_EQ(p.PLRECCON, "Rec. {PLANTILLA} {?COMERCIAL}");
    EXPECT_EQ(p.NORDENEMITIDAS, 2);
    EXPECT_EQ(p.NORDENRECIBIDAS, 2);
    EXPECT_TRUE(p.SIFCONTRECPROV);
    EXPECT_TRUE(p.SIACTUALIZAREMITIDOS);
    EXPECT_TRUE(p.SIACTUALIZARRECIBIDOS);
    EXPECT_EQ(p.INFERROR, "ERROR");
    EXPECT_EQ(p.VTOIRPFRECIBIDAS, "D=20 M+1 A=");
    EXPECT_EQ(p.FECREGRECIBIDAS, "A");
    EXPECT_EQ(p.IDNOMBRE, "EMPRESA DE EJEMPLO");
    EXPECT_EQ(p.PLEMIBAN, "");  // treasury templates stay empty
    EXPECT_TRUE(p.AALMACENES.empty());
    EXPECT_TRUE(p.FECHAINICIO.empty());
    // With nothing stored the date falls on 1 January of the current year, so the expectation is
    // worked out from today's date.
    EXPECT_EQ(p.FINIEJE, runtime::Date::fromYmd(runtime::Date::today().year(), 1, 1));
    // The strings hold Windows-1252 bytes: \xE1 is a with an acute accent and \xD1 is N with a
    // tilde. The fields of a series are key, name, template and the S/N mark of the default one.
    EXPECT_EQ(p.PLNUMEMI, (NumberingSeriesList{{"0", "B\xE1sica", "{FACTURA}/{A\xD1O}", "S"}}));
    EXPECT_EQ(p.PLNUMALBINV,
              (NumberingSeriesList{{"0", "B\xE1sica", "{INVENTARIO}/{A\xD1O}", "S"}}));

    // The first save stores the defaults; 7 account digits keep no row.
    ASSERT_TRUE(p.GRABAR(false));
    // Reads the same file through the base class, so the checks below see the stored text and not
    // defaults that LEER() would fill in.
    BASEPARAMETROS raw(12, "_E");
    raw.setTableFile(company() / "Param.dbf");
    ASSERT_TRUE(raw.LEERCOMANDOS());
    EXPECT_EQ(raw.VALORCOMANDO("G_INGRESOS"), "7");
    // The series key ends the name of the setting, and the value joins name, template and default
    // mark with the byte \xB7, a middle dot in Windows-1252.
    EXPECT_EQ(raw.VALORCOMANDO("NUMEMI_0"), "B\xE1sica\xB7{FACTURA}/{A\xD1O}\xB7S");
    EXPECT_EQ(raw.VALORCOMANDO("NUMALBINV_0"), "B\xE1sica\xB7{INVENTARIO}/{A\xD1O}\xB7S");
    EXPECT_EQ(raw.VALORCOMANDO("INF_ERROR"), "ERROR");
    EXPECT_EQ(raw.VALORCOMANDO("DEC_CANTIDADES"), "0");
    EXPECT_EQ(raw.VALORCOMANDO("DIGITOS_CUENTA"), "");
    EXPECT_EQ(raw.VALORCOMANDO("PLANTILLA_RECCON"), "Rec. {PLANTILLA} {?COMERCIAL}");
    RPARAMETROS back = read();
    EXPECT_EQ(back.GINGRESOS, "7");
    EXPECT_EQ(back.PLNUMEMI, p.PLNUMEMI);
}

TEST_F(CompanySettingsTest, AnUnreadableTableIsReportedAndKeptWhole) {
    const fs::path file = company() / "Param.dbf";
    // The stream is a temporary, closed at the end of the statement, so the bytes are on disk
    // before read() opens the file.
    std::ofstream(file, std::ios::binary) << "not a settings table";
    test::ScriptedUserInterface ui;
    ui.allowUnusedAnswers();
    RPARAMETROS p = read();
    auto shown = ui.texts(test::ScriptedUserInterface::What::Message);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("Param.dbf"), std::string::npos) << shown[0];
    // The company runs on the defaults, and a save never replaces the table.
    EXPECT_EQ(core::NDIGITOSCUENTA, 7);
    // After a failed load the object holds only defaults. Writing them would destroy whatever the
    // file contained, so the save must fail and leave the bytes as they were.
    EXPECT_FALSE(p.GRABAR(false));
    EXPECT_EQ(test::readFile(file), "not a settings table");
}

TEST_F(CompanySettingsTest, AMissingTableIsTakenFromTheModelsAndTheUserTold) {
    // Puts the global root folder back in its destructor, which also runs when an ASSERT leaves
    // the test early. Otherwise later tests would see the path of a deleted folder.
    struct Root {
        std::string previous = core::CARPETARAIZ;
        ~Root() { core::CARPETARAIZ = previous; }
    } root;
    // Must be set before read(), since the models are looked up below this root.
    core::CARPETARAIZ = dir_.path().string() + "/";
    fs::create_directories(dir_ / "Modelos");
    writeSettingsTable(dir_ / "Modelos" / "Param.dbf", {});
    test::ScriptedUserInterface ui;
    data::SERVIDORES registry;

    RPARAMETROS p = read();
    EXPECT_EQ(ui.texts(test::ScriptedUserInterface::What::Message),
              (std::vector<std::string>{
                  "No existe el fichero Par\xE1metros\r\nSe procede a recuperar de los modelos "
                  "de ficheros uno sin registros."}));
    EXPECT_TRUE(fs::exists(company() / "Param.dbf"));
    EXPECT_EQ(p.GINGRESOS, "7");
    // The copy is the company's table from now on: read without a word, and
    // saved into.
    p.PGC = "PGC2008";
    // Saving into the restored copy must reach the company's file and not the model, which is
    // checked below to have no rows.
    ASSERT_TRUE(p.GRABAR(false));
    EXPECT_EQ(read().PGC, "PGC2008");
    // The count is of all messages so far: still one means that the save and the second read()
    // were silent.
    EXPECT_EQ(ui.texts(test::ScriptedUserInterface::What::Message).size(), 1u);
    EXPECT_EQ(test::dbfreadRows(dir_ / "Modelos" / "Param.dbf").size(), 0u) << "model untouched";

    // Without a company folder there is nothing to restore.
    RPARAMETROS none;
    // PATH was never set on this object, so LEER() has no company folder to work with and must add
    // no message to the one already counted.
    none.LEER();
    EXPECT_EQ(ui.texts(test::ScriptedUserInterface::What::Message).size(), 1u);
}

// Posting limits keep their century whatever the dates show: a two-digit
// year would be read back in the century window.
TEST_F(CompanySettingsTest, PostingLimitsAreStoredWithFourDigitYears) {
    // The expression settings are shared by the whole process; they are kept here and put back
    // after the loop.
    const runtime::ExpressionSettings shown = runtime::Expression::settings();
    for (const bool century : {true, false}) {
        runtime::ExpressionSettings conventions = shown;
        conventions.century = century;
        runtime::Expression::setSettings(conventions);
        RPARAMETROS p = read();
        // The two limits lie 102 years apart, so no single hundred-year window could give both
        // back from two-digit years 49 and 51.
        p.FECHAINICIO = runtime::Date::fromYmd(1949, 2, 1);
        p.FECHAFINAL = runtime::Date::fromYmd(2051, 12, 31);
        ASSERT_TRUE(p.GRABAR(false));
        RPARAMETROS back = read();
        // Day comes before month: 1 February 1949 is stored as 01/02/1949.
        EXPECT_EQ(back.VALORCOMANDO("FECHA_INICIO"), "01/02/1949") << century;
        EXPECT_EQ(back.VALORCOMANDO("FECHA_FINAL"), "31/12/2051") << century;
        EXPECT_EQ(back.FECHAINICIO, p.FECHAINICIO) << century;
        EXPECT_EQ(back.FECHAFINAL, p.FECHAFINAL) << century;
    }
    runtime::Expression::setSettings(shown);
}

TEST_F(CompanySettingsTest, KeysAreReadWithTheirRules) {
    // Each key here exercises its own reading rule, except OTRO_MODULO, which stands for a key
    // that belongs to no field.
    stored({{"EN_EUROS", "E"},
            {"PTE_APLIC", "5720"},
            {"IRPF_CUENTA", "4751"},
            {"IRPF_PORCENTAJE", "15,5"},
            {"SI_IVA", "N"},
            {"ETI_IVA", "IGIC"},
            {"EMI_ORDEN", "F"},
            {"FEC_CON_REC", "R"},
            {"SIACTEMITIDOS", "N"},
            {"SIFIJARDECCANT", "S"},
            {"DEC_CANTIDADES", "3"},
            {"FECHA_INICIO", "01/02/2024"},
            {"PLANTILLA_RECCON", "only received"},
            {"OTRO_MODULO", "kept"}});
    RPARAMETROS p = read();
    EXPECT_TRUE(p.ENEUROS);
    // No decimals are stored for amounts: the euro setting alone brings 2, where the empty table
    // gives 0.
    EXPECT_EQ(p.DECIMALES, 2);
    EXPECT_EQ(p.DECPRECIOS, 2);  // empty follows the amount decimals
    EXPECT_EQ(p.DECCANTIDADES, 3);
    // Accounts are filled with zeros on the right up to the digit count. No count is stored, so it
    // is 7 and 5720 becomes 5720000.
    EXPECT_EQ(p.PTEAPLIC, "5720000");
    // The decimal comma of the stored text is turned into a point.
    EXPECT_EQ(p.IRPFPORC, "15.5");
    // The field has the opposite sense of its key: SI_IVA with N makes NOIVA true.
    EXPECT_TRUE(p.NOIVA);
    EXPECT_EQ(p.ETIIVA, "IGIC");
    // The order is stored as a letter and held as a number: F gives 4, while an absent key gives
    // 2.
    EXPECT_EQ(p.NORDENEMITIDAS, 4);
    EXPECT_FALSE(p.SIFCONTRECPROV);
    EXPECT_FALSE(p.SIACTUALIZAREMITIDOS);
    EXPECT_TRUE(p.SIFIJODECPRECIOS);  // empty follows the quantities' switch
    EXPECT_EQ(p.FECHAINICIO, runtime::Date::fromYmd(2024, 2, 1));
    // An empty issued template brings both defaults.
    EXPECT_EQ(p.PLRECCON, "Rec. {PLANTILLA} {?COMERCIAL}");

    // Changes are written back with their rules; a key no field covers stays.
    p.IRPFCUENTA = "";
    // The tax name goes with NOIVA. Once it is false, the save empties ETI_IVA and the next load
    // falls back to IVA, although ETIIVA still held IGIC.
    p.NOIVA = false;
    // The 12 does not survive even in part: it reads back as 0, not as its first digit.
    p.DECPRECIOS = 12;  // only one character is stored
    p.SIFIJODECCANTIDADES = false;
    ASSERT_TRUE(p.GRABAR(false));
    RPARAMETROS back = read();
    // Clearing the account also drops the percentage, although IRPFPORC was left at 15.5.
    EXPECT_EQ(back.VALORCOMANDO("IRPF_PORCENTAJE"), "");
    EXPECT_EQ(back.VALORCOMANDO("ETI_IVA"), "");
    EXPECT_EQ(back.ETIIVA, "IVA");
    EXPECT_EQ(back.DECPRECIOS, 0);
    EXPECT_EQ(back.VALORCOMANDO("SIFIJARDECCANT"), "N");
    // This switch had no key and was derived from the quantities' one when read. The save gives it
    // a value of its own, so turning the other off leaves it on.
    EXPECT_EQ(back.VALORCOMANDO("SIFIJARDECPREC"), "S");
    EXPECT_EQ(back.VALORCOMANDO("OTRO_MODULO"), "kept");
}

TEST_F(CompanySettingsTest, DigitCount) {
    // Accepted counts are used as they are, with 12 the highest accepted here; empty, zero, text
    // that is no number and 13 all give 7.
    struct Case {
        const char* stored;
        int digits;
    } cases[] = {{"", 7}, {"0", 7}, {"abc", 7}, {"13", 7}, {"9", 9}, {"12", 12}};
    for (const Case& c : cases) {
        // PYG shows the count at work: 129 has to grow to 9 characters when the count is 9.
        stored({{"DIGITOS_CUENTA", c.stored}, {"PYG", "129"}});
        RPARAMETROS p = read();
        EXPECT_EQ(core::NDIGITOSCUENTA, c.digits) << c.stored;
        EXPECT_EQ(p.PYG.size(), static_cast<std::size_t>(c.digits)) << c.stored;
    }
    RPARAMETROS p = read();
    // The save takes the count from the global, not from the object. A value of 13 is outside the
    // range and leaves the key empty instead of being written.
    core::NDIGITOSCUENTA = 13;
    ASSERT_TRUE(p.GRABAR(false));
    EXPECT_EQ(p.VALORCOMANDO("DIGITOS_CUENTA"), "");
    core::NDIGITOSCUENTA = 10;
    ASSERT_TRUE(p.GRABAR(false));
    EXPECT_EQ(read().VALORCOMANDO("DIGITOS_CUENTA"), "10");
}

TEST_F(CompanySettingsTest, CompanyListTakesCurrencyAndName) {
    dbf::DBSERVER::DBCREATE(
        dir_.path() / "Comun" / "Empresas.dbf",
        {{"NUMERO", 'N', 3, 0, 0}, {"NOMBRE", 'C', 64, 0, 0}, {"MONEDA", 'C', 1, 0, 0}});
    {
        // The inner block ends the life of this writing handle before GRABAR() has to update the
        // same file.
        dbf::DBSERVER list(dir_.path() / "Comun" / "Empresas.dbf", false);
        // Company 2 goes in first, so record 1 is company 2 and record 2 is company 1. An update
        // that took the company number for a record number would change the wrong row.
        for (int n : {2, 1}) {
            ASSERT_TRUE(list.APPEND());
            list.FIELDPUT("NUMERO", runtime::Value(n));
            list.FIELDPUT("NOMBRE", runtime::Value("VIEJA " + std::to_string(n)));
            list.FIELDPUT("MONEDA", runtime::Value("P"));
        }
    }
    RPARAMETROS p = read();
    p.ENEUROS = true;
    p.EMPRESA = "NUEVA";
    // Called without the false that the other tests pass: this form also updates the company list.
    ASSERT_TRUE(p.GRABAR());
    std::string output;
    dbf::DBSERVER list(dir_.path() / "Comun" / "Empresas.dbf", true, true);
    list.GOTO(1);
    EXPECT_EQ(list.FIELDGET("MONEDA").asString(), "P");
    list.GOTO(2);
    EXPECT_EQ(list.FIELDGET("MONEDA").asString(), "E");
    // A character field is filled with blanks to its width of 64, so the name is trimmed before
    // comparing.
    EXPECT_EQ(runtime::rtrim(list.FIELDGET("NOMBRE").asString()), "NUEVA");
}

TEST_F(CompanySettingsTest, NumberingSeries) {
    const std::string sep = "\xB7";
    // The keys cover an ordinary series, one list without series "0", a value with four parts, and
    // a series key of two letters, which is not accepted.
    stored({{"NUMEMI_0", "Normal" + sep + "{FACTURA}" + sep + "N"},
            {"NUMREC_B", "Segunda" + sep + "B-{FACTURA}" + sep + "S"},
            {"NUMEXT_C", "four" + sep + "parts" + sep + "x" + sep + "S"},
            {"NUMEMI_AB", "not a series key" + sep + "x" + sep + "S"}});
    RPARAMETROS p = read();
    // Series "0" alone and not default becomes the default.
    EXPECT_EQ(p.PLNUMEMI, (NumberingSeriesList{{"0", "Normal", "{FACTURA}", "S"}}));
    // Series "0" missing: appended last, not default; "B" stays the default.
    ASSERT_EQ(p.PLNUMREC.size(), 2u);
    EXPECT_EQ(p.PLNUMREC[1], (NumberingSeries{"0", "B\xE1sica", "{FACTURA}/{A\xD1O}", "N"}));
    // The number selects the list: 14 reaches the received series, where "B" is the default. A
    // number that matches no list, such as 99, answers "0".
    EXPECT_EQ(p.TIPONUMDEFECTO(14), "B");
    EXPECT_EQ(p.TIPONUMDEFECTO(34), "0");
    EXPECT_EQ(p.TIPONUMDEFECTO(99), "0");
    // A value that does not split in three is ignored.
    EXPECT_EQ(p.PLNUMEXT.size(), 1u);
    // Templates: the series, else the first default series.
    EXPECT_EQ(p.PLRECIBIDAS("B"), "B-{FACTURA}");
    EXPECT_EQ(p.PLRECIBIDAS("Z"), "B-{FACTURA}");
    // An empty series means "0" and not the default series, unlike the unknown "Z" above.
    EXPECT_EQ(p.PLRECIBIDAS(""), "{FACTURA}/{A\xD1O}");
    EXPECT_EQ(RPARAMETROS::PLANTILLA({}, "0"), "");
    EXPECT_EQ(p.DAMENUMS(14), (std::vector<std::string>{"B", "0"}));

    // The editor offers digits present or fixed, and every letter.
    NumberingSeriesList rows = p.PLCOMPLETA(4);
    // Five digit rows come first and the 26 letters after them, so "A" is rows[5]. The fixed
    // digits bring a name but an empty template.
    ASSERT_EQ(rows.size(), 5u + 26u);
    EXPECT_EQ(rows[0].CLAVE, "0");
    EXPECT_EQ(rows[1], (NumberingSeries{"1", "Abonos", "", "N"}));
    EXPECT_EQ(rows[3].NOMBRE, "Autofacturas");
    EXPECT_EQ(rows[4], (NumberingSeries{"9", "Edici\xF3n libre", "", "N"}));
    EXPECT_EQ(rows[5].CLAVE, "A");

    // Saving the editor's rows: rows without a name go, rows without a
    // template go unless free; a "·" in a name or template is kept as ".".
    rows[4].NOMBRE = "Libre";
    rows[5] = {"A", "Serie A" + sep + "bis", "A" + sep + "{FACTURA}", "N"};
    // Writes to the table by itself: the read() that follows finds the rows with no GRABAR() in
    // between. Of the 31 rows only three remain.
    ASSERT_TRUE(p.PLGRABADB(4, rows));
    RPARAMETROS back = read();
    EXPECT_EQ(back.PLNUMEMI, (NumberingSeriesList{{"0", "Normal", "{FACTURA}", "S"},
                                                  {"9", "Libre", "", "N"},
                                                  {"A", "Serie A.bis", "A.{FACTURA}", "N"}}));

    // Deleting a series removes its key.
    back.PLNUMEMI.pop_back();
    ASSERT_TRUE(back.GRABAR(false));
    EXPECT_EQ(read().VALORCOMANDO("NUMEMI_A"), "");
    // Looks at the rows themselves, because VALORCOMANDO() gives an empty text both for a missing
    // key and for one stored empty.
    for (const auto& row : test::dbfreadRows(company() / "Param.dbf")) {
        EXPECT_NE(row.key, "NUMEMI_A");
    }
}

TEST_F(CompanySettingsTest, TemplateMenu) {
    PatternMenu invoices = RPARAMETROS::PLMENUYOPCIONES(4);
    ASSERT_EQ(invoices.descriptions.size(), 8u);
    EXPECT_EQ(invoices.descriptions[0], "Valor por defecto");
    // Descriptions and texts run in parallel by index. The entry for the default template is
    // marked with a leading asterisk.
    EXPECT_EQ(invoices.texts[0], "*{FACTURA,P}/{A\xD1O}");
    EXPECT_EQ(invoices.descriptions[1], "N\xFAmero de factura : {FACTURA}");
    PatternMenu orders = RPARAMETROS::PLMENUYOPCIONES(47);
    EXPECT_EQ(orders.texts, (std::vector<std::string>{"*{PEDIDO,P}/{A\xD1O}", "{PEDIDO}",
                                                      "{2A\xD1O}", "{A\xD1O}", "{MES}"}));
    PatternMenu bank = RPARAMETROS::PLMENUYOPCIONES(9);
    // A type without placeholders gives one empty entry, not an empty menu.
    EXPECT_EQ(bank.descriptions, (std::vector<std::string>{""}));
    EXPECT_EQ(bank.texts, (std::vector<std::string>{""}));
}

TEST_F(CompanySettingsTest, Warehouses) {
    const std::string sep = "\xB7";
    stored({{"ALMACENES", "1Central" + sep + "2Taller"}});
    RPARAMETROS p = read();
    // In the stored text the first character of an entry is the warehouse key and the rest its
    // name; the struct has them the other way round, so 1Central becomes Central with key 1.
    EXPECT_EQ(p.AALMACENES, (std::vector<Almacen>{{"Central", "1"}, {"Taller", "2"}}));
    // Emptying the key in memory proves that GRABARALMACENES() rebuilds it from the list.
    p.ESCRIBIRCOMANDO("ALMACENES", "");
    p.GRABARALMACENES();
    EXPECT_EQ(p.VALORCOMANDO("ALMACENES"), "1Central" + sep + "2Taller");
    p.ESCRIBIRCOMANDO("ALMACENES", "");
    // The opposite direction: the list is replaced from the key, so an empty key must clear the
    // two warehouses still held.
    EXPECT_TRUE(p.LEERALMACENES().AALMACENES.empty());
}

// A period computation answering the periods the test gives.
class FixedPeriods : public PeriodComputation {
public:
    explicit FixedPeriods(std::vector<PeriodoContable> periods) : periods(std::move(periods)) {
        // The installer returns the computation it replaces; the destructor puts that one back, so
        // these objects must end in the reverse order of their creation.
        previous_ = installPeriodComputation(this);
    }
    ~FixedPeriods() override { installPeriodComputation(previous_); }
    std::vector<PeriodoContable> compute() override {
        ++calls;
        // Hands out a copy, so a test can change periods later without touching what was already
        // answered.
        return periods;
    }
    std::vector<PeriodoContable> periods;
    int calls = 0;

private:
    PeriodComputation* previous_;
};

TEST_F(CompanySettingsTest, AccountingPeriodsComeFromTheInstalledComputation) {
    auto d = [](int y, int m, int day) { return runtime::Date::fromYmd(y, m, day); };
    const int year = runtime::Date::today().year();
    const std::vector<PeriodoContable> currentYear = {{d(year, 1, 1), d(year, 12, 31)}};
    {
        RPARAMETROS p = read();  // nothing installed
        EXPECT_EQ(p.LEEPERIODOSCONTABLES_TODOS(), currentYear);
    }
    {
        // An empty answer is treated like no computation at all: the calendar year is used. The
        // block removes this object before the next one is installed.
        FixedPeriods none({});  // a computation that finds nothing
        RPARAMETROS p = read();
        EXPECT_EQ(p.LEEPERIODOSCONTABLES_TODOS(), currentYear);
    }
    // The first and last periods are shorter than a year, so dates outside them can be told from
    // dates inside the calendar years 2022 and 2024.
    const std::vector<PeriodoContable> expected = {{d(2022, 3, 3), d(2022, 12, 31)},
                                                   {d(2023, 1, 1), d(2023, 12, 31)},
                                                   {d(2024, 1, 1), d(2024, 5, 10)}};
    FixedPeriods fixed(expected);
    RPARAMETROS p = read();
    EXPECT_EQ(p.LEEPERIODOSCONTABLES_TODOS(), expected);
    EXPECT_EQ(p.LEEPERIODOSCONTABLES(d(2023, 6, 1)), expected[1]);
    // Period numbers start at 1, so expected[1] is number 2. With true, a date outside the periods
    // gives 0.
    EXPECT_EQ(p.DAMENUMPERIODOCONTABLE(d(2023, 6, 1), true), 2);
    EXPECT_EQ(fixed.calls, 1);  // computed once, then kept
    // Before the first period.
    EXPECT_EQ(p.LEEPERIODOSCONTABLES(d(2021, 1, 1)), expected[2]);
    // For the same early date the period lookup above answers the last period, while the number is
    // 0 with either argument.
    EXPECT_EQ(p.DAMENUMPERIODOCONTABLE(d(2021, 1, 1), false), 0);
    EXPECT_EQ(p.DAMENUMPERIODOCONTABLE(d(2021, 1, 1), true), 0);
    // After the last one.
    EXPECT_EQ(p.DAMENUMPERIODOCONTABLE(d(2025, 1, 1), false), 3);
    EXPECT_EQ(p.DAMENUMPERIODOCONTABLE(d(2025, 1, 1), true), 0);
    // Recomputing asks again.
    fixed.periods = {{d(2022, 1, 1), d(2022, 8, 1)}};
    p.GRABARPERIODOSCONTABLES();
    EXPECT_EQ(p.APERIODOSCONTABLES, fixed.periods);
    EXPECT_EQ(fixed.calls, 2);
}

}  // namespace
}  // namespace vyr::settings
