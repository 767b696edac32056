/*
 * Checks how VAT types are looked up: by number, by default mark, by abbreviation, and as a list
 * of their accounts. Each test appends types to a company's table and calls the lookup, which
 * works on that same table and so may move its record or order. Some lookups also leave their
 * result in the global GR_DATOS, which the tests read beside the returned value.
 */
#include "invoicing/vat_types.h"

#include <gtest/gtest.h>

#include <string>

#include "accounting_company.h"
#include "core/globals.h"
#include "data/fiva.h"
#include "data/table_numbers.h"

namespace vyr::invoicing {
namespace {

namespace vt = vat_type;
using runtime::Value;

class VatTypesTest : public ::testing::Test {
protected:
    VatTypesTest() : company(7) {}

    data::FIVA& types() { return *company.registry.N<data::FIVA>(data::kTiposIva); }

    // Appends type `numero` of `tipo` as given.
    void addType(const std::string& tipo, int numero, const std::string& texto, double iva,
                 const std::string& cuenta, double re = 0, const std::string& cuentaRe = "",
                 bool porDefecto = false, const std::string& abrevia = "") {
        data::FIVA& t = types();
        ASSERT_TRUE(t.APPEND());
        t.TIPO(tipo);
        t.NUMERO(numero);
        t.TEXTO(texto);
        t.IVA(iva);
        t.CTA_IVA(cuenta);
        t.IVA_RE(re);
        t.CTA_IVA_RE(cuentaRe);
        t.PORDEFECTO(porDefecto);
        t.ABREVIA(abrevia);
    }
    // The vat_type positions count from 1 and the array from 0, hence the subtraction.
    static Value at(const runtime::Array& record, int position) {
        return record.at(static_cast<std::size_t>(position - 1));
    }
    // A cleared result is an array with the single element 0, not an empty one.
    static bool resultIsCleared() {
        const runtime::ArrayRef& result = core::GR_DATOS.asArray();
        return result && result->size() == 1 && (*result)[0] == Value(0);
    }

    test::AccountingCompany company;
};

// Types are stored out of number order so that only the order finds them.
TEST_F(VatTypesTest, TheDefaultOfAKindIsItsMarkedTypeElseItsLowestNeverAnotherKinds) {
    // S 5 has the lowest number of its kind but no mark, so getting S 7 below proves that the mark
    // outranks the number.
    addType("S", 5, "SOPORTADO 5", 10, "4720005");
    addType("R", 3, "TRES", 4, "4770003");
    addType("R", 2, "DOS", 21, "4770002", 0, "", true);
    addType("R", 1, "UNO", 10, "4770001");
    addType("S", 7, "SOPORTADO 7", 21, "4720007", 0, "", true);
    addType("S", 9, "SOPORTADO 9", 21, "4720009", 0, "", true);

    runtime::Array r = IVAPORDEFECTO("R");
    EXPECT_EQ(at(r, vt::kNumero), Value(2));
    EXPECT_EQ(core::GR_DATOS.asArray()->at(2), Value(2));
    // Several marked: the lowest-numbered wins.
    EXPECT_EQ(at(IVAPORDEFECTO("S"), vt::kNumero), Value(7));

    LEEIVA("R", 2);  // stands on the type
    types().PORDEFECTO(false);
    // With its mark gone R falls back to its lowest number, 1, although 3 was stored first.
    EXPECT_EQ(at(IVAPORDEFECTO("R"), vt::kNumero), Value(1));
    EXPECT_EQ(at(IVAPORDEFECTO("R"), vt::kTipo), Value("R"));

    // The number 0 asks LEEIVA for the default and leaves the result cleared.
    const Value byZero = LEEIVA("S", 0);
    EXPECT_EQ(byZero.asArray()->at(vt::kNumero - 1), Value(7));
    EXPECT_TRUE(resultIsCleared());
}

TEST_F(VatTypesTest, AKindWithoutTypesHasNoDefault) {
    addType("R", 1, "UNO", 21, "4770001", 0, "", true);
    // "RS" begins with the kind that does have a default and must still not match it; neither may
    // the empty kind.
    for (const char* kind : {"S", "", "RS", "X"}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(IVAPORDEFECTO(kind), runtime::Array{Value(0)});
        EXPECT_TRUE(resultIsCleared());
        // A field of that missing default reads blank of its type.
        EXPECT_EQ(LEEIVA(kind, 0, vt::kTexto), Value(std::string(30, ' ')));
        EXPECT_EQ(LEEIVA(kind, 0, vt::kIva), Value(0));
        EXPECT_EQ(LEEIVA(kind, 0, vt::kInactivo), Value(false));
    }
}

TEST_F(VatTypesTest, LeeivaFindsTypesOfEitherKindByNumber) {
    addType("R", 3, "REPERCUTIDO 3", 21, "4770000");
    addType("S", 3, "SOPORTADO 3", 10, "4720000", 1.4, "4720100");
    addType("S", 45, "", 0, "");
    // Leaves the record appended last, so the lookups below cannot succeed just by standing where
    // they should.
    types().GOTOP();
    const std::uint32_t last = types().LASTREC();

    struct Case {
        const char* kind;
        int number;
        int element;
        Value expected;
    };
    // A negative number looks in the other kind: R -3 reads S 3, and S -3 reads R 3 with its rate
    // of 21. Texts come back padded to the field's width, 30 for the title and 12 for the account.
    // Three types are stored, so a missing one reports record 4.
    const Case cases[] = {
        {"R", 3, vt::kTexto, Value("REPERCUTIDO 3" + std::string(17, ' '))},
        {"R", -3, vt::kTexto, Value("SOPORTADO 3" + std::string(19, ' '))},
        {"S", -3, vt::kIva, Value(21)},
        {"S", 3, vt::kIvaRe, Value(1.4)},
        {"S", 3, vt::kCtaIvaRe, Value("4720100     ")},
        // Missing: the end-of-table record, one past the last.
        {"S", 46, vt::kTexto, Value(std::string(30, ' '))},
        {"S", 46, vt::kIva, Value(0)},
        {"S", 46, vt::kRecord, Value(static_cast<double>(last + 1))},
        {"R", 4, vt::kPorDefecto, Value(false)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.number));
        EXPECT_EQ(LEEIVA(c.kind, c.number, c.element), c.expected);
    }
    // Without an element the lookup returns the whole record as an array.
    const runtime::ArrayRef whole = LEEIVA("S", 3).asArray();
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->size(), 11u);
}

TEST_F(VatTypesTest, LeeivaRestoresTheOrderItFoundAndStaysOnTheType) {
    addType("R", 2, "B", 21, "4770000");
    addType("R", 1, "A", 10, "4770000");
    // An order chosen beforehand must be active again after the lookup, while the record is meant
    // to change: it stays on the type found.
    types().SETORDER(2);
    types().GOTOP();
    LEEIVA("R", 2);
    EXPECT_EQ(types().INDEXORD(), 2);
    EXPECT_EQ(types().NUMERO(), 2);
}

TEST_F(VatTypesTest, AbbreviationsCompareWithTheirTrailingBlanks) {
    addType("S", 1, "OTRO", 21, "4720000", 0, "", false, "G");
    addType("R", 2, "GENERAL", 21, "4770000", 0, "", false, "G");
    addType("R", 1, "REDUCIDO", 10, "4770000", 0, "", false, "RED");
    // The stored abbreviation is three wide, so "G" misses and "G  " matches; "RED" fills the
    // field and needs no blanks. A miss returns an empty array here.
    EXPECT_TRUE(BUSCAIVAABR("R", "G").empty());
    EXPECT_TRUE(resultIsCleared());
    const runtime::Array general = BUSCAIVAABR("R", "G  ");
    ASSERT_EQ(general.size(), 11u);
    EXPECT_EQ(at(general, vt::kTexto).asString().substr(0, 7), "GENERAL");
    EXPECT_EQ(at(BUSCAIVAABR("R", "RED"), vt::kNumero), Value(1));
    EXPECT_TRUE(BUSCAIVAABR("S", "RED").empty());
}

TEST_F(VatTypesTest, AccountsReadCutWhileTheRecordKeepsThemWhole) {
    addType("R", 1, "UNO", 21, "4770000123");
    // The accessor gives the first seven digits, while LEEIVA returns all ten, padded to twelve.
    EXPECT_EQ(types().CTA_IVA(), "4770000");
    EXPECT_EQ(LEEIVA("R", 1, vt::kCtaIva), Value("4770000123  "));
    types().LW = false;
    types().TEXTO("UNO   ");
    EXPECT_FALSE(types().LW);
}

TEST_F(VatTypesTest, TheVatAccountListHasOneEntryPerUse) {
    EXPECT_TRUE(LISTACUENTASIVA().empty());
    addType("S", 1, "EXENTO", 0, "");
    addType("R", 2, "CON RECARGO", 21, "4770000", 5.2, "4770100");
    addType("R", 1, "GENERAL", 21, "4770000");
    types().INACTIVO(true);
    // An account used twice is listed twice. The inactive type R 1 counts too, R 2 adds its
    // surcharge account, and S 1 adds nothing because its account is blank.
    EXPECT_EQ(LISTACUENTASIVA(), (std::vector<std::string>{"4770000", "4770000", "4770100"}));
}

TEST(OtherVatKind, IsRForSAndSForAnythingElse) {
    EXPECT_EQ(OTROTIPOIVA("S"), "R");
    for (const char* kind : {"R", "", "X", "s"}) EXPECT_EQ(OTROTIPOIVA(kind), "S") << kind;
}

}  // namespace
}  // namespace vyr::invoicing
