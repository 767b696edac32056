/*
 * Checks the table classes against their layouts, then the behaviour of their accessors on real
 * files. The first tests only walk the registry and the layouts. The ClassAccess tests make empty
 * tables in a temporary folder that stands as the default folder, so a class opens its file just
 * by being constructed. Most of them append a record, clear LW, assign through an accessor and
 * read LW to learn whether that assign wrote. Default folder, digit count, GSITUACION and
 * CARPETACOMUN are global, so TearDown resets them after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>

#include "core/globals.h"
#include "data/fajustes.h"
#include "data/falbaranes.h"
#include "data/falbrep.h"
#include "data/fapuntes.h"
#include "data/fdiariotxt.h"
#include "data/fempresas.h"
#include "data/ffacturas.h"
#include "data/fformatos.h"
#include "data/finfapun.h"
#include "data/fiva.h"
#include "data/fterceros.h"
#include "data/ftesoreria.h"
#include "data/models.h"
#include "data/servidores.h"
#include "data/table_classes.h"
#include "dbf/driver_settings.h"
#include "runtime/date.h"
#include "runtime/text.h"
#include "runtime/value.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using vyr::data::findTableLayout;
using vyr::data::TableLayout;
using vyr::data::tableLayouts;
using vyr::runtime::Date;

namespace {

// An unknown name is answered with a null pointer, not an exception, so callers have to test the
// result. Names are matched in their exact case, which is why the lower-case one finds nothing.
TEST(TableClasses, UnknownNamesGiveNothing) {
    EXPECT_EQ(vyr::data::createTable("FNOEXISTE"), nullptr);
    EXPECT_EQ(vyr::data::createTable("fdiario"), nullptr);
    EXPECT_EQ(findTableLayout(""), nullptr);
}

// The registry names its tables by class and file; each registered class has
// a layout with that very file name and a model, and nothing else has one.
TEST(TableClasses, EveryRegisteredTableHasItsClassAndModel) {
    vyr::data::SERVIDORES registry;
    // A table added to or taken from the registry fails here first, so the count has to be changed
    // along with it.
    ASSERT_EQ(registry.NUMDBFS(), 47);
    std::set<std::string> registered;
    // Registry numbers start at 1 and run up to and including NUMDBFS().
    for (int n = 1; n <= registry.NUMDBFS(); ++n) {
        const auto* definition = registry.definition(n);
        ASSERT_TRUE(definition) << n;
        SCOPED_TRACE(definition->className);
        registered.insert(definition->className);
        const TableLayout* layout = findTableLayout(definition->className);
        ASSERT_TRUE(layout);
        EXPECT_EQ(layout->fileName, registry.NOMFICHERO(n));
        EXPECT_TRUE(layout->model);
        // The folder is tied to the position in the registry: the tables numbered 19, 20, 23 and
        // 24 belong to the format scope, the rest to the company. Moving a table in the registry
        // therefore means changing these numbers as well.
        EXPECT_EQ(layout->folder, n == 19 || n == 20 || n == 23 || n == 24
                                      ? vyr::data::TableFolder::FormatScope
                                      : vyr::data::TableFolder::Company);
    }
    // The other direction: a layout whose class the loop above did not meet must be a shared table
    // without a model.
    for (const TableLayout* layout : tableLayouts()) {
        if (!registered.count(layout->className)) {
            EXPECT_FALSE(layout->model) << layout->className;
            EXPECT_EQ(layout->folder, vyr::data::TableFolder::Shared) << layout->className;
        }
    }
}

// Account-code fields are the ones the classes read cut to the digit count.
TEST(TableClasses, AccountFieldsAreCharacterFieldsOfTwelve) {
    // Counts the fields checked, so the test cannot pass merely because each list of account
    // fields is empty.
    int count = 0;
    for (const TableLayout* layout : tableLayouts()) {
        for (int n : layout->accountFields) {
            SCOPED_TRACE(layout->className + " " + std::to_string(n));
            // Field numbers start at 1, so field n is at index n - 1. The two bounds are ASSERTs
            // because a number outside the layout would make the lookups below read past the
            // vector.
            ASSERT_GE(n, 1);
            ASSERT_LE(n, static_cast<int>(layout->fields.size()));
            EXPECT_EQ(layout->fields[n - 1].type, 'C');
            EXPECT_EQ(layout->fields[n - 1].len, 12);
            ++count;
        }
    }
    EXPECT_GT(count, 0);
    // Exact lists for two tables, since the loop would not notice an account field missing from
    // its list. FALBEMI shows that a table may have none.
    EXPECT_EQ(findTableLayout("FVENCIMIENTOS")->accountFields, (std::vector<int>{7, 8}));
    EXPECT_EQ(findTableLayout("FPROVEEDORES")->accountFields, (std::vector<int>{10, 16, 17}));
    EXPECT_TRUE(findTableLayout("FALBEMI")->accountFields.empty());
}

// Names give numbers counted from 1, within that one layout. A name the layout lacks throws
// std::logic_error instead of giving a number that could be used by mistake, and so does a known
// name in lower case.
TEST(TableClasses, FieldNumbersFollowTheLayout) {
    const TableLayout& inventories = *findTableLayout("FALBINV");
    EXPECT_EQ(inventories.fieldNumber("NUMERO"), 1);
    EXPECT_EQ(inventories.fieldNumber("CNUMERO"), 3);
    EXPECT_EQ(inventories.fieldNumber("NOTAS"), 9);
    EXPECT_THROW(inventories.fieldNumber("ESTADO"), std::logic_error);
    EXPECT_THROW(inventories.fieldNumber("numero"), std::logic_error);
}

// Tables made from their models in a folder that stands for the company
// folder (bare names are found there).
class ClassAccess : public ::testing::Test {
protected:
    void SetUp() override {
        // The global values are saved before anything is changed, so TearDown can put back what
        // was there before.
        previousFolder_ = vyr::dbf::defaultFolder();
        previousDigits_ = vyr::core::NDIGITOSCUENTA;
        for (const char* name :
             {"FAPUNTES", "FAPUNTESPRE", "FDIARIOTXT", "FIVA", "FALBEMI", "FALBREP", "FEMITIDAS"})
            vyr::data::makeModel(*findTableLayout(name), dir_.path());
        // The files are made first and the folder is named next; the tests construct their tables
        // only after that, and those are looked up here by bare name.
        vyr::dbf::setDefaultFolder(dir_.path());
        vyr::core::GSITUACION.clear();
    }
    void TearDown() override {
        vyr::dbf::setDefaultFolder(previousFolder_);
        vyr::core::NDIGITOSCUENTA = previousDigits_;
        vyr::core::GSITUACION.clear();
        // Only the test of the format and shared tables sets this; clearing it keeps that test's
        // folder from reaching later ones.
        vyr::core::CARPETACOMUN.clear();
    }

    // Lives until the fixture is destroyed, which is after TearDown has stopped using it as the
    // default folder.
    vyr::test::TempDir dir_;
    fs::path previousFolder_;
    // SetUp overwrites this value before TearDown can read it.
    std::int16_t previousDigits_ = 7;
};

// The assign of each kind of field writes only a changed value, and only a
// write sets the written flag.
TEST_F(ClassAccess, AssignsWriteOnlyChangedValues) {
    vyr::data::FAPUNTES lines;
    ASSERT_TRUE(lines.APPEND());
    lines.TEXTO("TORNILLO");
    lines.CANTIDAD(12.5);
    lines.FECHA(Date::fromYmd(2024, 3, 1));
    // The starting values are stored before the cases begin, so each case compares with a known
    // record.
    ASSERT_TRUE(lines.COMMIT());

    struct Case {
        const char* what;
        std::function<void()> assign;
        bool writes;
    };
    // The cases run in order on one record, so each compares with what the earlier ones left. The
    // text check with a leading blank, for example, meets "TORNILLO" because the case before it
    // wrote nothing. Trailing blanks are ignored in the comparison, leading ones are not.
    const Case cases[] = {
        {"text with trailing blanks", [&] { lines.TEXTO("TORNILLO   "); }, false},
        {"text with a leading blank", [&] { lines.TEXTO(" TORNILLO"); }, true},
        {"same number", [&] { lines.CANTIDAD(12.5); }, false},
        {"other number", [&] { lines.CANTIDAD(12.25); }, true},
        {"same date", [&] { lines.FECHA(Date::fromYmd(2024, 3, 1)); }, false},
        {"other date", [&] { lines.FECHA(Date::fromYmd(2024, 3, 2)); }, true},
        {"empty over blank", [&] { lines.GRUPO(""); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared before each assign, so that a true afterwards can only come from that assign.
        lines.LW = false;
        c.assign();
        EXPECT_EQ(lines.LW, c.writes);
    }
    // The field is 128 wide and read with its padding: the leading blank and the eight letters
    // make 9 characters, followed by 119 blanks.
    EXPECT_EQ(lines.TEXTO(), " TORNILLO" + std::string(128 - 9, ' '));
    EXPECT_EQ(lines.CANTIDAD(), 12.25);
    EXPECT_EQ(lines.FECHA(), Date::fromYmd(2024, 3, 2));
    lines.CLOSE();

    vyr::data::FIVA types;
    ASSERT_TRUE(types.APPEND());
    types.LW = false;
    // A logical field that was never set counts as false, so assigning false changes nothing while
    // assigning true writes.
    types.PORDEFECTO(false);
    EXPECT_FALSE(types.LW);
    types.PORDEFECTO(true);
    EXPECT_TRUE(types.LW);
    EXPECT_TRUE(types.PORDEFECTO());
    types.CLOSE();
}

// A computed amount that differs from the stored one only by a rounding
// residue is the same number and writes nothing; the commercial-document
// classes alone write any value that is not exactly the stored one, also
// through accessors they share with other headings.
TEST_F(ClassAccess, NumbersWithinTheToleranceAreEqualButInCommercialDocuments) {
    const double residue = 0.1 + 0.2;  // 0.30000000000000004
    // If both values were the same double, the residue would exercise nothing, so the test stops
    // here.
    ASSERT_NE(residue, 0.3);
    vyr::data::FEMITIDAS invoices;
    vyr::data::FALBEMI notes;
    vyr::data::FAPUNTES lines;
    vyr::data::FALBREP splits;
    // The table is held as its base class so that the loop can append, commit and read LW the same
    // way for each row, while assign calls the accessor of the class itself. exact marks the
    // classes that write on the smallest difference.
    struct Case {
        const char* what;
        vyr::data::JSERVER& table;
        std::function<void(double)> assign;
        double stored;
        bool exact;
    };
    const Case cases[] = {
        {"invoice total", invoices, [&](double v) { invoices.TOTAL(v); }, 0.3, false},
        {"invoice number", invoices, [&](double v) { invoices.NUMERO(v); }, 5, false},
        {"delivery note amount", notes, [&](double v) { notes.IMPORTE(v); }, 0.3, true},
        {"delivery note number", notes, [&](double v) { notes.NUMERO(v); }, 5, true},
        {"line amount", lines, [&](double v) { lines.IMPORTE(v); }, 0.3, true},
        {"split amount", splits, [&](double v) { splits.IMPORTE(v); }, 0.3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.table.APPEND());
        // The values lie on both sides of the tolerance: a difference of 0.0000009 counts as equal
        // and one of 0.000002 as a change.
        const double near = 0.0000009;
        // For a stored 0.3 the values are 0.30000000000000004, 0.3000009, 0.2999991 and 0.300002.
        // The invoice total is written only for the last, the delivery note amount for all four.
        // Rows that store 5 have no residue of their own and use 5.0000009 in its place.
        for (double assigned : {c.stored == 0.3 ? residue : c.stored + near, c.stored + near,
                                c.stored - near, c.stored + 0.000002}) {
            SCOPED_TRACE(assigned);
            // The stored value is assigned again in each round, because the round before may have
            // written another one.
            c.assign(c.stored);
            ASSERT_TRUE(c.table.COMMIT());
            c.table.LW = false;
            c.assign(assigned);
            // The right side repeats the expression that built the last value of the list, so
            // comparing the doubles with == is exact here.
            EXPECT_EQ(c.table.LW, c.exact || assigned == c.stored + 0.000002);
        }
    }
}

// A zero assigned to a blank field of a record just appended is written, so
// independent readers find 0 there, not a field without value; elsewhere an
// unchanged zero still writes nothing.
TEST_F(ClassAccess, ZeroOnAnAppendedRecordIsWritten) {
    vyr::data::FAPUNTES lines;
    ASSERT_TRUE(lines.APPEND());
    lines.TEXTO("SIN CARGO");
    // The fields are still blank and already read as 0, so a plain comparison would find no change
    // and leave them blank. On a record just appended the zero is written all the same.
    lines.CANTIDAD(0);
    lines.IMPORTE(0);
    // Once written, the zero is stored: assigning it again writes nothing.
    lines.LW = false;
    lines.IMPORTE(0);
    EXPECT_FALSE(lines.LW);
    // The second record gets a text but no numbers, so its blank fields can be told from the zeros
    // of the first.
    ASSERT_TRUE(lines.APPEND());
    lines.TEXTO("OTRA");
    // Going back to record 1 leaves the appended record, so the ordinary rule applies again: 0
    // over a stored 0 writes nothing.
    lines.GOTO(1);
    lines.LW = false;
    lines.IMPORTE(0);
    EXPECT_FALSE(lines.LW);
    // The path is taken while the table is open; the table is then closed so that the Python
    // reader sees the finished file.
    const std::string file = lines.FILESPEC().string();
    lines.CLOSE();
    std::string out;
    ASSERT_EQ(vyr::test::runPython("import dbfread,sys\n"
                                   "for r in dbfread.DBF(sys.argv[1]):\n"
                                   "    print(r['CANTIDAD'], r['IMPORTE'])\n",
                                   {file}, out),
              0)
        << out;
    // dbfread gives None for a numeric field that holds only blanks, so the second line shows that
    // record 2 was never given a number.
    EXPECT_EQ(out, "0.0 0.0\nNone None\n");
}

// Emptying a memo that holds text is a write, and what stays is a single blank, not an empty text.
// Emptying one that holds nothing is no change.
TEST_F(ClassAccess, EmptyMemoIsStoredAsOneBlank) {
    vyr::data::FDIARIOTXT texts;
    ASSERT_TRUE(texts.APPEND());
    texts.LW = false;
    texts.NOTAS("");  // nothing stored yet: equal without trailing blanks
    EXPECT_FALSE(texts.LW);
    texts.NOTAS("primera linea");
    // Cleared after the text is stored, so that the flag checked below comes from emptying the
    // memo and not from filling it.
    texts.LW = false;
    texts.NOTAS("");
    EXPECT_TRUE(texts.LW);
    EXPECT_EQ(texts.NOTAS(), " ");
    texts.CLOSE();
}

// A report line's operations left blank, however many blanks they are
// given as, keep one blank in the memo.
TEST_F(ClassAccess, BlankLineOperationsAreStoredAsOneBlank) {
    // This table is not among those SetUp makes, so its file has to exist before the class is
    // constructed.
    vyr::data::makeModel(*findTableLayout("FINFAPUN"), dir_.path());
    vyr::data::FINFAPUN lines;
    // None, one, four and thirty blanks must all end as the same single blank.
    for (const std::string& blank :
         {std::string(), std::string(" "), std::string(4, ' '), std::string(30, ' ')}) {
        SCOPED_TRACE("[" + blank + "]");
        ASSERT_TRUE(lines.APPEND());
        // Each round fills its new record first: a blank over a memo with nothing in it could
        // count as no change, and then nothing would be written.
        lines.DATOS("0 1 3 43            1 ");
        lines.LW = false;
        lines.DATOS(blank);
        EXPECT_TRUE(lines.LW);
        EXPECT_EQ(lines.DATOS(), " ");
    }
    lines.CLOSE();
}

// Account codes are read cut to the company's digit count, whatever is
// stored beyond it; the assign compares with the full stored code.
TEST_F(ClassAccess, AccountFieldsReadCutToTheDigitCount) {
    vyr::data::FAPUNTES lines;
    ASSERT_TRUE(lines.APPEND());
    lines.CUENTA("430000012");
    // The cut is made on each read from the current global, so a new digit count takes effect on a
    // table that is already open. With 7 digits "430000012" reads as "4300000"; with 9 it reads
    // whole.
    vyr::core::NDIGITOSCUENTA = 7;
    EXPECT_EQ(lines.CUENTA(), "4300000");
    EXPECT_EQ(lines.TEXTO(), std::string(128, ' '));  // other fields read whole
    vyr::core::NDIGITOSCUENTA = 9;
    EXPECT_EQ(lines.CUENTA(), "430000012");
    vyr::core::NDIGITOSCUENTA = 7;
    lines.LW = false;
    // Assigning a code its own reading is not harmless: the read gives "4300000", the stored code
    // is "430000012", so they differ and the short code replaces the long one.
    lines.CUENTA(lines.CUENTA());  // the cut code differs from the stored one
    EXPECT_TRUE(lines.LW);
    vyr::core::NDIGITOSCUENTA = 12;
    // With 12 digits the whole field is shown: the seven digits written above and five blanks. The
    // "12" at the end of the first code is gone.
    EXPECT_EQ(lines.CUENTA(), "4300000     ");
    lines.CLOSE();
}

// On a read-only table the assigns are dropped without an exception, the fields keep what they
// held, and APPEND answers false.
TEST_F(ClassAccess, ReadOnlyTableKeepsItsValuesAndStaysUnwritten) {
    vyr::data::FAPUNTES lines;
    ASSERT_TRUE(lines.APPEND());
    lines.TEXTO("ORIGINAL");
    ASSERT_TRUE(lines.COMMIT());
    // Set only after the record is stored, since from here on neither an append nor an assign
    // takes effect.
    lines.SOLOLECTURA(true);
    lines.LW = false;
    lines.TEXTO("CAMBIADO");
    lines.CANTIDAD(3);
    EXPECT_FALSE(lines.LW);
    EXPECT_EQ(lines.TEXTO().substr(0, 8), "ORIGINAL");
    EXPECT_EQ(lines.CANTIDAD(), 0);
    EXPECT_FALSE(lines.APPEND());
    lines.CLOSE();
}

// Accessors written once for several classes reach each class's own field,
// where the layouts hold it at different places.
TEST_F(ClassAccess, SharedAccessorsReachEachClasssOwnField) {
    // These models are made before the tables below are constructed, as each constructor opens its
    // file.
    for (const char* name : {"FALBINV", "FALBREC", "FEMITIDAS", "FCLIENTES", "FPROVEEDORES",
                             "FMOVBANCOS", "FAJUSTES", "FINFAPUN"})
        vyr::data::makeModel(*findTableLayout(name), dir_.path());
    vyr::data::FALBINV inventories;
    vyr::data::FALBREC received;
    vyr::data::FEMITIDAS issued;
    vyr::data::FCLIENTES customers;
    vyr::data::FPROVEEDORES suppliers;
    vyr::data::FMOVBANCOS movements;
    vyr::data::FAJUSTES adjustments;
    vyr::data::FINFAPUN reportLines;
    // Base-class pointers let one loop append a record to each table and another close them all.
    vyr::data::JSERVER* const tables[] = {&inventories, &received,  &issued,      &customers,
                                          &suppliers,   &movements, &adjustments, &reportLines};
    for (vyr::data::JSERVER* table : tables) ASSERT_TRUE(table->APPEND());

    // The value goes in through the class's accessor and is read back by field name, so an
    // accessor that reached another position would show up as a field without the expected value.
    struct Case {
        const char* what;
        vyr::data::JSERVER& table;
        std::function<void()> assign;
        const char* field;
        vyr::runtime::Value stored;
    };
    const Date day = Date::fromYmd(2024, 5, 31);
    const Case cases[] = {
        {"inventory counter after its kind", inventories, [&] { inventories.CNUMERO(42); },
         "CNUMERO", 42},
        {"inventory date", inventories, [&] { inventories.FECHA(day); }, "FECHA", day},
        {"inventory notes", inventories, [&] { inventories.NOTAS("contado"); }, "NOTAS", "contado"},
        {"received note state", received, [&] { received.ESTADO("P"); }, "ESTADO", "P"},
        {"received note lines", received, [&] { received.APUNTES(3); }, "APUNTES", 3},
        {"received note mark", received, [&] { received.MARCA("*"); }, "MARCA", "*"},
        {"invoice operation account", issued, [&] { issued.TOCUENTA("4770000"); }, "TOCUENTA",
         "4770000"},
        {"invoice register", issued, [&] { issued.REGISTRO(9); }, "REGISTRO", 9},
        {"invoice notes", issued, [&] { issued.NOTAS("nota"); }, "NOTAS", "nota"},
        {"customer net", customers, [&] { customers.NETO(1.5); }, "NETO", 1.5},
        {"customer tax", customers, [&] { customers.IVA(4); }, "IVA", 4},
        {"supplier net", suppliers, [&] { suppliers.NETO(2.5); }, "NETO", 2.5},
        {"supplier advance account", suppliers, [&] { suppliers.ANTICIPO("4070001"); }, "ANTICIPO",
         "4070001"},
        {"bank movement counter after the bank", movements, [&] { movements.CNUMERO(7); },
         "CNUMERO", 7},
        {"bank movement date", movements, [&] { movements.FECHA(day); }, "FECHA", day},
        {"bank movement state", movements, [&] { movements.ESTADO("C"); }, "ESTADO", "C"},
        {"adjustment account", adjustments, [&] { adjustments.CUENTA("4300001"); }, "CUENTA",
         "4300001"},
        {"report line parent after the report", reportLines, [&] { reportLines.PADRE(12); },
         "PADRE", 12},
        {"report line text", reportLines, [&] { reportLines.TEXTO("Activo"); }, "TEXTO", "Activo"},
        {"supplier contacts", suppliers, [&] { suppliers.CONTACTOS("Ana"); }, "CONTACTOS", "Ana"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.assign();
        const vyr::runtime::Value got = c.table.FIELDGET(std::string_view(c.field));
        // Character fields come back padded to their width, so trailing blanks are removed before
        // comparing; numbers and dates are compared as they are.
        if (c.stored.isString())
            EXPECT_EQ(vyr::runtime::rtrim(got.asString()), c.stored.asString());
        else
            EXPECT_EQ(got, c.stored);
    }
    // The neighbouring fields that no case assigned must still be 0, so a value that also landed
    // in the wrong field is noticed. In the inventories NUMERO is field 1 and CNUMERO field 3.
    EXPECT_EQ(inventories.NUMERO(), 0);
    EXPECT_EQ(inventories.CNUMERO(), 42);
    EXPECT_EQ(customers.PENDIENTE(), 0);
    EXPECT_EQ(suppliers.PENDIENTE(), 0);
    for (vyr::data::JSERVER* table : tables) table->CLOSE();
}

// The quote lines are the layout of the delivery-note lines in their own file.
TEST_F(ClassAccess, QuoteLinesOpenTheirOwnFileWithTheSameLayout) {
    // Both tables stay open together, so a write to one can be looked for in the other.
    vyr::data::FAPUNTES notes;
    vyr::data::FAPUNTESPRE quotes;
    EXPECT_EQ(notes.FILESPEC().filename(), "F_apu.dbf");
    EXPECT_EQ(quotes.FILESPEC().filename(), "f_ApuPre.dbf");
    ASSERT_EQ(quotes.LISTACAMPOS().size(), 21u);
    EXPECT_EQ(quotes.ORDENES().size(), 3u);
    EXPECT_EQ(quotes.ORDENES()[0].key, notes.ORDENES()[0].key);
    ASSERT_TRUE(quotes.APPEND());
    quotes.TALBARAN("P");
    quotes.ALBARAN(7);
    ASSERT_TRUE(quotes.COMMIT());
    // The record was committed to the quotes, so a count above 0 here would mean that both classes
    // share a file.
    EXPECT_EQ(notes.RECCOUNT(), 0u);
    notes.CLOSE();
    quotes.CLOSE();
}

// The format tables open in the folder GSITUACION names when they are made;
// the company list in the shared folder.
TEST_F(ClassAccess, FormatAndSharedTablesOpenInTheirFolders) {
    vyr::test::TempDir shared;
    // The format table is made in both folders, so each open finds a file and the path tells which
    // folder was chosen.
    vyr::data::makeModel(*findTableLayout("FFORMDOC"), dir_.path());
    vyr::data::makeModel(*findTableLayout("FFORMDOC"), shared.path());
    vyr::data::makeModel(*findTableLayout("FEMPRESAS"), shared.path());
    {
        // The folder is settled during construction, so GSITUACION has to be set before the object
        // is made. Each block makes a new object for that reason.
        vyr::core::PONGSITUACION(shared.path().string() + "/");
        vyr::data::FFORMDOC formats;
        // fs::canonical removes differences in spelling such as links or doubled separators, and
        // it throws if the file does not exist.
        EXPECT_EQ(fs::canonical(formats.FILESPEC()), fs::canonical(shared.path() / "Formdoc.dbf"));
        formats.CLOSE();
    }
    {
        vyr::core::PONGSITUACION("");
        vyr::data::FFORMDOC formats;
        EXPECT_EQ(fs::canonical(formats.FILESPEC()), fs::canonical(dir_.path() / "Formdoc.dbf"));
        formats.CLOSE();
    }
    // Needed before FEMPRESAS is constructed; its file was made only in the shared folder.
    vyr::core::CARPETACOMUN = shared.path().string() + "/";
    vyr::data::FEMPRESAS companies;
    EXPECT_EQ(fs::canonical(companies.FILESPEC()), fs::canonical(shared.path() / "Empresas.dbf"));
    EXPECT_EQ(companies.ORDENES().size(), 0u);
    // Closed before the test ends, because the shared folder is a local object and goes away with
    // it.
    companies.CLOSE();
}

}  // namespace
