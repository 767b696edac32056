/*
 * Checks small helpers that keep or shape values used across the program: a keyed text store, the
 * result array, account code padding, the copy buffer and the folder paths. Apart from the store,
 * which is a local object here, they work on globals such as GR_DATOS and NDIGITOSCUENTA. A test
 * therefore sets its own starting values instead of counting on what ran before it.
 */
#include "core/globals.h"

#include <gtest/gtest.h>

#include "core/clinfo.h"

namespace vyr::core {
namespace {

using runtime::Value;

// An empty value, or one of blanks, adds nothing and removes its key.
TEST(ClinfoTest, EmptyValuesNeverStay) {
    for (const std::string empty : {"", "   "}) {
        SCOPED_TRACE("\"" + empty + "\"");
        CLINFO store;
        store.MAS("DESTINO", empty);
        EXPECT_TRUE(store.entries().empty());
        store.MAS("DESTINO", "a@b.es");
        store.MAS("ASUNTO", "Factura");
        // Storing under an existing key replaces its value, so the count stays at 2.
        store.MAS("DESTINO", "c@d.es");
        ASSERT_EQ(store.entries().size(), 2u);
        EXPECT_EQ(store.VALOR("DESTINO"), "c@d.es");
        // Keys are case-sensitive, and an unknown key reads as an empty string, not as an error.
        EXPECT_EQ(store.VALOR("destino"), "");
        store.MAS("DESTINO", empty);
        EXPECT_EQ(store.VALOR("DESTINO"), "");
        EXPECT_EQ(store.entries().size(), 1u);
        // POP hands out the value and removes the key in one step, so the second call finds
        // nothing.
        EXPECT_EQ(store.POP("ASUNTO"), "Factura");
        EXPECT_EQ(store.POP("ASUNTO"), "");
        EXPECT_TRUE(store.entries().empty());
        // Removing a key that is not there must be accepted quietly.
        store.MENOS("NADA");
        store.MAS("ASUNTO", " Factura ");
        EXPECT_EQ(store.VALOR("ASUNTO"), " Factura ") << "a value is kept as given";
    }
}

// Nil, an array without elements and a single element of about 0 count as no data. {0, "x"} does
// hold data, because a second element follows the zero.
TEST(ResultArrayTest, HoldsDataUnlessItIsTheBareZero) {
    GR_DATOS = Value();
    EXPECT_FALSE(GR_CONDATOS());
    GR_LIMPIA();
    EXPECT_FALSE(GR_CONDATOS());
    GR_DATOS = Value::array({0, "x"});
    EXPECT_TRUE(GR_CONDATOS());
    GR_DATOS = Value::array({5});
    EXPECT_TRUE(GR_CONDATOS());
    GR_DATOS = Value::array({});
    EXPECT_FALSE(GR_CONDATOS());
    // A lone number closer to 0 than 0.000001 is the bare zero.
    struct Case {
        double first;
        bool holdsData;
    };
    for (const Case& c : {Case{0.0000004, false}, Case{-0.0000009, false}, Case{0.0000011, true},
                          Case{-0.000002, true}}) {
        SCOPED_TRACE(c.first);
        GR_DATOS = Value::array({c.first});
        EXPECT_EQ(GR_CONDATOS(), c.holdsData);
    }
    GR_LIMPIA();
}

// With 7 digits "43" is filled with zeros to "4300000" and the longer "430000012" is cut to the
// same code. XCUENTA12 then adds blanks up to 12 characters. A blank code gets no zeros.
TEST(AccountCodeTest, FillsToTheCompanyDigits) {
    NDIGITOSCUENTA = 7;
    struct Case {
        std::string code, xcuenta, xcuenta12;
    };
    const Case cases[] = {
        {"43", "4300000", "4300000     "},
        {"430000012", "4300000", "4300000     "},
        {"", "", "            "},
        {"   ", "", "            "},
        {"43 ", "4300000", "4300000     "},
        // Seven characters pass as they are, blanks included.
        {"43 1   ", "43 1000", "43 1        "},
    };
    // The last case separates the two: XCUENTA drops the trailing blanks and fills "43 1" to "43
    // 1000", while XCUENTA12 adds no zeros.
    for (const Case& c : cases) {
        EXPECT_EQ(XCUENTA(c.code), c.xcuenta) << '"' << c.code << '"';
        EXPECT_EQ(XCUENTA12(c.code), c.xcuenta12) << '"' << c.code << '"';
    }
    NDIGITOSCUENTA = 10;
    EXPECT_EQ(XCUENTA("57"), "5700000000");
    // The digit count is shared, so the 7 of the first cases is set again.
    NDIGITOSCUENTA = 7;
}

// A true flag empties the buffer before adding, so "old" disappears and 1, 2 and 3 remain; a false
// flag appends.
TEST(CopyBufferTest, EmptyFirstFlagRestartsTheBuffer) {
    COPIARPEGARPUSH_(false, "old");
    COPIARPEGARPUSH_(true, 1);
    COPIARPEGARPUSH_(false, 2);
    COPIARPEGARPUSH_(false, 3);
    ASSERT_EQ(COPIARPEGAR.size(), 3u);
    EXPECT_EQ(COPIARPEGAR[2].asNumber(), 3);
}

TEST(FoldersTest, DerivedFromRootAndProgramFolder) {
    // The root gets the final slash it lacks, and the program folder's slash is not doubled.
    setFolders("/data/vyr", "/opt/vyr/bin/");
    EXPECT_EQ(CARPETARAIZ, "/data/vyr/");
    EXPECT_EQ(CARPETABIN, "/opt/vyr/bin/");
    EXPECT_EQ(CARPETATMP, "/data/vyr/tmp/");
    EXPECT_EQ(CARPETACOMUN, "/data/vyr/Comun/");
    // PONGSITUACION returns the folder it has just set, and DAMEGSITUACION reads it back.
    EXPECT_EQ(PONGSITUACION(CARPETACOMUN), "/data/vyr/Comun/");
    EXPECT_EQ(DAMEGSITUACION(), "/data/vyr/Comun/");
    PONGSITUACION("");
    setFolders("", "");
}

}  // namespace
}  // namespace vyr::core
