/*
 * Checks the upkeep of VAT types: refusing to delete one in use, numbering, saving and validating.
 * The tests write records straight into a test company's tables, call the maintenance function,
 * then compare its answer with the messages recorded by the scripted user interface or with the
 * table's own contents. The numbering and saving tests use the fixture's company, while the two
 * about use build another company per case, so that one case's records cannot decide the next.
 */
#include "invoicing/vat_type_maintenance.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "accounting_company.h"
#include "data/farticulos.h"
#include "data/feriva.h"
#include "data/ffacturas.h"
#include "data/fiva.h"
#include "data/foperaciones.h"
#include "data/fterceros.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "support/dbfread.h"

namespace vyr::invoicing {
namespace {

using What = test::ScriptedUserInterface::What;

class VatTypeMaintenanceTest : public ::testing::Test {
protected:
    VatTypeMaintenanceTest() : company(7) {}

    data::FIVA& types() { return *company.registry.N<data::FIVA>(data::kTiposIva); }
    // Fixes the rate at 21 and the account at 4770000, so a test varies just the kind, the number
    // and the default mark. It checks with EXPECT because ASSERT can only return from a void
    // function.
    std::uint32_t addType(const std::string& kind, int number, bool byDefault = false) {
        data::FIVA& t = types();
        EXPECT_TRUE(t.APPEND());
        t.TIPO(kind);
        t.NUMERO(number);
        t.TEXTO("TIPO " + std::to_string(number));
        t.IVA(21);
        t.CTA_IVA("4770000");
        t.PORDEFECTO(byDefault);
        return t.RECNO();
    }
    // Commits first because the fields are read from the table's file, not through the open table.
    // Each string is one record in file order, joined by bars: "R|2|1|4770000" is type R 2, marked
    // as default.
    std::vector<std::string> stored() {
        EXPECT_TRUE(types().COMMIT());
        return test::dbfreadFields(types().FILESPEC(), "TIPO,NUMERO,PORDEFECTO,CTA_IVA");
    }

    test::AccountingCompany company;
};

TEST_F(VatTypeMaintenanceTest, ATypeInUseAnywhereIsNotDeleted) {
    struct Case {
        const char* name;
        std::string kind;
        std::function<void(test::AccountingCompany&)> use;
        std::string message;  // the start of the refusal; empty: deleted
    };
    // In the refusals \xBA is the ordinal sign as one Windows-1252 byte. The blank after it also
    // ends the hexadecimal escape, which would otherwise swallow a following hexadecimal digit.
    const Case cases[] = {
        {"a VAT line of its kind", "R",
         [](test::AccountingCompany& c) {
             auto& lines = *c.registry.N<data::FERIVA>(data::kLineasIva);
             EXPECT_TRUE(lines.APPEND());
             lines.TIPO("R");
             lines.FACTURA(5);
             lines.NUMERO(3);
             auto& issued = *c.registry.N<data::FEMITIDAS>(data::kEmitidas);
             EXPECT_TRUE(issued.APPEND());
             issued.NUMERO(5);
             issued.CNUMERO(12);
         },
         "La factura n\xBA "},
        {"a line of the other kind naming it negated", "R",
         [](test::AccountingCompany& c) {
             // A minus sign turns the reference to the other kind: -3 on an S line means type R 3.
             // No record of invoice 8 is written, and the refusal still starts the same way.
             auto& lines = *c.registry.N<data::FERIVA>(data::kLineasIva);
             EXPECT_TRUE(lines.APPEND());
             lines.TIPO("S");
             lines.FACTURA(8);
             lines.NUMERO(-3);
         },
         "La factura n\xBA "},
        {"a supplier's default", "S",
         [](test::AccountingCompany& c) {
             auto& suppliers = *c.registry.N<data::FPROVEEDORES>(data::kProveedores);
             EXPECT_TRUE(suppliers.APPEND());
             suppliers.NUMERO(1);
             suppliers.NOMBRE("PROVEEDOR UNO");
             suppliers.IVA(3);
         },
         "PROVEEDOR UNO\r\n"},
        {"an item's sales type", "R",
         [](test::AccountingCompany& c) {
             auto& items = *c.registry.N<data::FARTICULOS>(data::kArticulos);
             EXPECT_TRUE(items.APPEND());
             items.NOMBRE("TORNILLO");
             items.TIPOIVAV(3);
         },
         "TORNILLO\r\n"},
        {"an operation type of its side", "R",
         [](test::AccountingCompany& c) {
             auto& operations = *c.registry.N<data::FOPERACIONES>(data::kTiposOperacion);
             EXPECT_TRUE(operations.APPEND());
             operations.TIPO("E");
             operations.NUMERO(1);
             operations.TEXTO("VENTAS");
             operations.IVA(3);
         },
         "VENTAS\r\n"},
        {"an item's purchase type is of the other kind", "R",
         [](test::AccountingCompany& c) {
             // TIPOIVAC refers to kind S, unlike TIPOIVAV above, so this 3 is not R 3 and the
             // deletion goes through.
             auto& items = *c.registry.N<data::FARTICULOS>(data::kArticulos);
             EXPECT_TRUE(items.APPEND());
             items.NOMBRE("TUERCA");
             items.TIPOIVAC(3);
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::AccountingCompany fresh(7);
        c.use(fresh);
        auto& t = *fresh.registry.N<data::FIVA>(data::kTiposIva);
        // BORRAIVA is given the table and no number, so the table must stand on the type to
        // delete, as it does right after APPEND.
        EXPECT_TRUE(t.APPEND());
        t.TIPO(c.kind);
        t.NUMERO(3);
        t.TEXTO("TIPO 3");
        fresh.ui.answerYes();
        const bool deleted = BORRAIVA(t, c.kind);
        EXPECT_EQ(deleted, c.message.empty());
        const std::vector<std::string> errors = fresh.ui.texts(What::Message);
        if (c.message.empty()) {
            EXPECT_TRUE(errors.empty());
        } else {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0].substr(0, c.message.size()), c.message);
            // A party, item or operation type has it as its default: the
            // line break is followed by a blank before the sentence's own.
            if (c.message.ends_with("\r\n")) {
                EXPECT_EQ(errors[0], c.message +
                                         "  tiene este tipo de IVA por defecto por lo que no se "
                                         "puede borrar.");
            }
        }
    }
}

// The parties are walked in the order their table stands in, so of two
// parties with the type the one named is the first the user's list shows;
// a filter on the table hides none of them.
TEST_F(VatTypeMaintenanceTest, TheDefaultPartyNamedIsTheFirstInTheCurrentOrder) {
    // Both orders run over the same records: by number ZAPATERIA (2) precedes ALMACEN (3), by name
    // ALMACEN comes first. The suppliers' pair works likewise.
    struct Case {
        const char* kind;
        int order;
        const char* first;
    } cases[] = {
        {"R", data::orders::clientes::kNumero, "ZAPATERIA"},
        {"R", data::orders::clientes::kNombre, "ALMACEN"},
        {"S", data::orders::proveedores::kNumero, "ZUMOS"},
        {"S", data::orders::proveedores::kNombre, "ACEITES"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + std::to_string(c.order));
        test::AccountingCompany fresh(7);
        const auto add = [&](auto& parties, int number, const char* name, int vat) {
            EXPECT_TRUE(parties.APPEND());
            parties.NUMERO(number);
            parties.NOMBRE(name);
            parties.IVA(vat);
        };
        const auto prepare = [&](auto& parties, const char* second, const char* first) {
            add(parties, 1, "OTRO", 1);
            add(parties, 2, second, 3);
            add(parties, 3, first, 3);
            parties.SETORDER(c.order);
            // Hides both parties that have type 3, so a walk that obeyed the filter would find no
            // use at all.
            parties.SETFILTER([](dbf::DBSERVER& t) { return t.RECNO() == 1; });
            parties.GOTOP();
        };
        if (std::string(c.kind) == "R") {
            prepare(*fresh.registry.N<data::FCLIENTES>(data::kClientes), "ZAPATERIA", "ALMACEN");
        } else {
            prepare(*fresh.registry.N<data::FPROVEEDORES>(data::kProveedores), "ZUMOS", "ACEITES");
        }
        const std::optional<std::string> use = vatTypeInUse(c.kind, 3);
        ASSERT_TRUE(use);
        EXPECT_EQ(use->substr(0, use->find('\r')), c.first);
    }
}

TEST_F(VatTypeMaintenanceTest, NewNumbersFillTheGapsAndNeverRepeatPast999) {
    addType("R", 1);
    addType("R", 2);
    addType("R", 4);
    addType("S", 3);
    // R holds 1, 2 and 4, so 3 is its lowest free number. S holds just 3 and starts at 1, as the
    // kinds are numbered apart.
    EXPECT_EQ(NUEVONUMEROIVA("R"), 3);
    EXPECT_EQ(NUEVONUMEROIVA("S"), 1);
    for (int n = 5; n <= 999; ++n) addType("R", n);
    // Fills the last gap. With R 1 to 999 taken, the next request returns 0 and shows one message.
    addType("R", 3);
    EXPECT_EQ(NUEVONUMEROIVA("R"), 0);
    EXPECT_EQ(company.ui.texts(What::Message).size(), 1u);
    const std::uint32_t before = types().RECCOUNT();
    // Record 0 asks for a new type. With no number free the save returns 0, and the unchanged
    // count shows that no record was appended.
    EXPECT_EQ(GRABAIVA(types(), "R", 0, {"NUEVO", "", 21, "4770000", 0, "", false, true}), 0u);
    EXPECT_EQ(types().RECCOUNT(), before);
}

TEST_F(VatTypeMaintenanceTest, ADefaultTypeClearsTheOtherDefaultOfItsKindOnly) {
    addType("R", 1, true);
    addType("S", 1, true);
    // The save returns the record it wrote, used below to change the same type. R 1 loses its
    // mark, S 1 keeps its own, and the new type takes R's next free number, 2.
    const std::uint32_t saved =
        GRABAIVA(types(), "R", 0, {"  REDUCIDO ", " RE", 10, "4770000", 0, "4770100", true, true});
    ASSERT_NE(saved, 0u);
    // The surcharge account goes with a zero surcharge rate.
    EXPECT_EQ(stored(),
              (std::vector<std::string>{"R|1|0|4770000", "S|1|1|4770000", "R|2|1|4770000"}));
    // The description and the abbreviation are stored as typed.
    EXPECT_EQ(test::dbfreadFields(types().FILESPEC(), "TEXTO,ABREVIA")[2], "  REDUCIDO| RE");
    // A record other than 0 rewrites that type in place, still third in the file. At rate 0 the
    // account passed in is dropped.
    GRABAIVA(types(), "R", saved, {"EXENTO", "", 0, "4770000", 0, "", false, false});
    EXPECT_EQ(stored()[2], "R|2|0|");
}

TEST_F(VatTypeMaintenanceTest, TheEditorsChecksInOrder) {
    struct Case {
        VatTypeValues values;
        std::string control;
    };
    // Each row but the last breaks a single rule. Row three has a surcharge account with rate 0,
    // row four a rate of 5.2 without an account. The last passes without a VAT account because its
    // rate is 0.
    const Case cases[] = {
        {{"", "", 21, "4770000", 0, "", false, true}, "TEXTO"},
        {{"GENERAL", "", 21, "", 0, "", false, true}, "BUSCARCTAIVA"},
        {{"GENERAL", "", 21, "4770000", 0, "4770100", false, true}, "IVA_RE"},
        {{"GENERAL", "", 21, "4770000", 5.2, "", false, true}, "BUSCARCTARE"},
        {{"EXENTO", "", 0, "", 0, "", false, true}, ""},
    };
    for (const Case& c : cases) {
        const std::optional<VatTypeCheckFailure> failure = CONTROLERRORESIVA(c.values);
        EXPECT_EQ(failure ? failure->control : std::string(), c.control) << c.values.title;
    }
}

}  // namespace
}  // namespace vyr::invoicing
