/*
 * Exercises the user's adaptation of a new chart of accounts: loading it, editing it, storing it,
 * and previewing its effect on companies that follow the old plan. LEEDATOS fills the two grids,
 * accounts and equivalences, from the plan and a stored text; LEEEMPRESAS fills the company list.
 * CUENTASSINEQUIVALENCIA and INFORME then take a zero-based position in that list, not a company
 * number. The fixture writes the companies to disk and replaces the desktop opener, so a report's
 * path is recorded instead of being shown.
 */
#include "accounting/plan_adaptation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "accounting_company.h"
#include "core/globals.h"
#include "core/shell_open.h"
#include "dbf/dbserver.h"
#include "open_company.h"
#include "platform/paths.h"
#include "runtime/text.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "support/files.h"
#include "support/marks.h"
#include "support/scratch_tmp.h"

namespace vyr::accounting {
namespace {

namespace fs = std::filesystem;
using runtime::Symbol;
using runtime::Value;

using vyr::test::kDot;

// A plan 2007 converting from 1990 and, beside the open company, companies
// 2 (1990, 7 digits), 3 (1990, DIGITOS_CUENTA 5 before PGC), 4 (another
// plan) and 5 (1990, DIGITOS_CUENTA 5 after PGC).
class PlanAdaptationTest : public ::testing::Test {
protected:
    PlanAdaptationTest() {
        test::useScratchTmp();
        open_.companyList(
            {{1, "PROPIA"}, {2, "SIETE"}, {3, "CINCO"}, {4, "OTRO PLAN"}, {5, "TARDE"}});
        // The order of the keys matters: reading a company's settings stops at PGC, so
        // DIGITOS_CUENTA counts for company 3 and not for company 5.
        settings({{"PGC", "PGC1990"}}, 2);
        settings({{"NOMBRE", "X"}, {"DIGITOS_CUENTA", "5"}, {"PGC", "PGC1990"}}, 3);
        settings({{"PGC", "PGC2000"}}, 4);
        settings({{"PGC", "PGC1990"}, {"DIGITOS_CUENTA", "5"}}, 5);
        // The conversion is a list of source,target pairs split by semicolons. 57 and 58 have no
        // target, and 4 and 43 overlap, which the preview test uses to show which prefix wins.
        plan_.leeTexto(
            "[GENERAL]\r\nTITULO=Plan 2007\r\nPENDIENTE_APLICACION=555\r\n"
            "[CUENTAS]\r\n6000000=COMPRAS NUEVAS\r\n4400000=DEUDORES <VARIOS>\r\n"
            "[CONVERSION]\r\nPGC1990=4,6;43,44;57,;58,;70,70\r\n",
            false);
        previousOpener_ = core::installDesktopOpener([this](const std::string& target) {
            opened_.push_back(target);
            return true;
        });
    }
    // The opener holds a pointer to this fixture and must not outlive it. The adaptation saved
    // under PGC2007 goes to the shared program settings, so it is blanked for the next test.
    ~PlanAdaptationTest() override {
        core::installDesktopOpener(previousOpener_);
        settings::programSettings().ESCRIBIRCOMANDO("PGC2007", "");
    }

    void settings(const test::OpenCompany::Pairs& keys, int n) { open_.otherCompany(n, keys); }
    // Rewrites the company's settings as well, with PGC alone. Company 3 thereby loses its five
    // digits and is read at the default seven.
    void chart(int n, const test::OpenCompany::Pairs& accounts) {
        open_.otherCompany(n, {{"PGC", "PGC1990"}}, accounts);
    }
    static std::vector<std::string> codes(const std::vector<CuentaEmpresa>& accounts) {
        std::vector<std::string> out;
        for (const CuentaEmpresa& a : accounts) out.push_back(a.codigo);
        return out;
    }
    // Gives a grid row as "first|second" with trailing blanks cut, so an empty row reads "|".
    // Moves the grid to that row.
    static std::string row(ui::JTABLA& t, long n) {
        t.GOTO(n);
        return std::string(runtime::rtrim(t.FIELDGET(Value(1)).asString())) + "|" +
               std::string(runtime::rtrim(t.FIELDGET(Value(2)).asString()));
    }
    // Stands for typing a value into a cell: true selects the equivalences grid, false the
    // accounts grid, and n is the row counted from 1.
    void type(PlanAdaptation& a, bool equivalences, long n, const char* field, const char* v) {
        a.GRIDPONVALOR(equivalences, n, Symbol(field), Value(v));
    }

    // The order of these members counts: open_ is built from company_ and, being destroyed first,
    // puts the global folders back while company_ still exists.
    test::AccountingCompany company_{5};
    test::OpenCompany open_{company_};
    CLPGC plan_{false};
    std::vector<std::string> opened_;
    core::DesktopOpener previousOpener_;
};

TEST_F(PlanAdaptationTest, AFreshAdaptationShowsThePrefixesWithoutTarget) {
    PlanAdaptation a(plan_, "PGC2007", "PGC1990");
    a.LEEDATOS("");
    EXPECT_EQ(a.ASINDESTINO(), (std::vector<std::string>{"57", "58"}));
    ui::JTABLA& eq = a.DBEQUIVALENCIAS();
    // Two prefixes without target plus 21 empty rows make 23; the accounts grid has no entries yet
    // and shows just its 21.
    EXPECT_EQ(eq.RECCOUNT(), 23);
    EXPECT_EQ(row(eq, 1), "57|");
    EXPECT_EQ(row(eq, 2), "58|");
    EXPECT_EQ(row(eq, 3), "|");
    EXPECT_EQ(a.DBCUENTAS().RECCOUNT(), 21);

    // The stored equivalences come first; a prefix they give a target leaves.
    a.LEEDATOS("C1,UNO;2,DOS" + kDot + "E58,580;59,");
    // The stored 58 now has target 580 and is no longer offered as missing one. 59 was stored
    // without a target and the plan does not list it, so it gets no row.
    EXPECT_EQ(row(eq, 1), "58|580");
    EXPECT_EQ(row(eq, 2), "57|");
    EXPECT_EQ(row(eq, 3), "|");
    EXPECT_EQ(row(a.DBCUENTAS(), 2), "2|DOS");
    EXPECT_EQ(a.DBCUENTAS().RECCOUNT(), 23);
}

TEST_F(PlanAdaptationTest, ARepeatedSourceWithoutTargetStaysWithoutTarget) {
    struct Case {
        const char* conversion;
        std::vector<std::string> withoutTarget;
    };
    // A prefix is listed once for each entry with an empty target, whatever its other entries say.
    // In the third case 57 comes up twice, since repeats are not merged, and 58 not at all.
    const Case cases[] = {
        {"57,;57,570", {"57"}},
        {"58,580;58,", {"58"}},
        {"57,;58,580;57,", {"57", "57"}},
        {"4,6;43,44", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.conversion);
        CLPGC plan(false);
        plan.leeTexto(std::string("[GENERAL]\r\nTITULO=T\r\n[CONVERSION]\r\nPGC1990=") +
                          c.conversion + "\r\n",
                      false);
        PlanAdaptation a(plan, "PGC2007", "PGC1990");
        a.LEEDATOS("");
        EXPECT_EQ(a.ASINDESTINO(), c.withoutTarget);
        ui::JTABLA& eq = a.DBEQUIVALENCIAS();
        for (std::size_t i = 0; i < c.withoutTarget.size(); ++i)
            EXPECT_EQ(row(eq, long(i) + 1), c.withoutTarget[i] + "|");
    }
}

TEST_F(PlanAdaptationTest, EditingKeepsTwentyOneEmptyRowsAndNoMore) {
    PlanAdaptation a(plan_, "PGC2007", "PGC1990");
    a.LEEDATOS("");
    // The grid is topped up to 21 empty rows after the last used one: writing in row 10 gives 10 +
    // 21 = 31. Row 5 lies above it, so the next edit adds nothing.
    type(a, true, 10, "ORIGEN", "61");
    EXPECT_EQ(a.DBEQUIVALENCIAS().RECCOUNT(), 31);
    type(a, true, 5, "DESTINO", "62");
    EXPECT_EQ(a.DBEQUIVALENCIAS().RECCOUNT(), 31);
    // The edit ends on the row that was typed in.
    EXPECT_EQ(a.DBEQUIVALENCIAS().RECNO(), 5);
    type(a, false, 1, "TEXTO", "NOMBRE");
    EXPECT_EQ(a.DBCUENTAS().RECCOUNT(), 22);
}

TEST_F(PlanAdaptationTest, TheStoredRecord) {
    PlanAdaptation a(plan_, "PGC2007", "PGC1990");
    a.LEEDATOS("");
    EXPECT_EQ(a.REGISTRO(), "C" + kDot + "E");  // later read as no adaptation
    type(a, false, 1, "CUENTA", "4300000");
    // Commas and semicolons separate the parts of the stored text, so those inside a name are
    // turned into hyphens; otherwise it would be split when read back.
    type(a, false, 1, "TEXTO", "CLIENTES, VARIOS; OTROS");
    type(a, false, 2, "CUENTA", "4310000");  // no name: not stored
    // Row 1 already holds the source 57, so the target completes it. Row 2 (58) and the 59 typed
    // below have no target and are left out of the stored text, as is the unused row between them.
    type(a, true, 1, "DESTINO", "570");
    type(a, true, 4, "ORIGEN", "59");
    EXPECT_EQ(a.REGISTRO(), "C4300000,CLIENTES- VARIOS- OTROS" + kDot + "E57,570");
    ASSERT_TRUE(a.GRABADATOS_());
    EXPECT_EQ(settings::programSettings().VALORCOMANDO("PGC2007"), a.REGISTRO());
}

TEST_F(PlanAdaptationTest, CompaniesFollowingTheSourcePlan) {
    PlanAdaptation a(plan_, "PGC2007", "PGC1990");
    ASSERT_TRUE(a.LEEEMPRESAS());
    // Companies 2, 3 and 5 follow PGC1990, in list order; company 4 follows another plan. A
    // company without a digit count ahead of its PGC key gets seven.
    ASSERT_EQ(a.AEMPRESAS().size(), 3u);
    EXPECT_EQ(a.AEMPRESAS()[0].nombre, "SIETE");
    EXPECT_EQ(a.AEMPRESAS()[0].digitos, 7);
    EXPECT_EQ(a.AEMPRESAS()[1].numero, 3);
    EXPECT_EQ(a.AEMPRESAS()[1].digitos, 5);
    EXPECT_EQ(a.AEMPRESAS()[2].nombre, "TARDE");
    EXPECT_EQ(a.AEMPRESAS()[2].digitos, 7) << "DIGITOS_CUENTA after PGC is not read";
    // With no company on the source plan the answer is false.
    PlanAdaptation none(plan_, "PGC2007", "PGC1985");
    EXPECT_FALSE(none.LEEEMPRESAS());
}

// An account is listed when its prefix has a row with an empty target. 4300001 is covered by
// 43,44, and 5900001 is absent at first because no row mentions 59 at all.
TEST_F(PlanAdaptationTest, AccountsWithoutEquivalenceFollowTheGrid) {
    chart(2, {{"57", "TESORERIA"},
              {"5700001", "CAJA"},
              {"5800001", "MONEDA"},
              {"5900001", "OTRA"},
              {"4300001", "ANA"}});
    PlanAdaptation a(plan_, "PGC2007", "PGC1990");
    a.LEEDATOS("");
    ASSERT_TRUE(a.LEEEMPRESAS());
    // The heading 57 is read as its padded code and listed with the accounts.
    EXPECT_EQ(codes(a.CUENTASSINEQUIVALENCIA(0)),
              (std::vector<std::string>{"5700000", "5700001", "5800001"}));
    // A target for 57 takes both 57 accounts off the list. Naming 59 as a source without target
    // then does the opposite and brings 5900001 in.
    type(a, true, 1, "DESTINO", "570");
    EXPECT_EQ(codes(a.CUENTASSINEQUIVALENCIA(0)), std::vector<std::string>{"5800001"});
    type(a, true, 3, "ORIGEN", "59");
    EXPECT_EQ(codes(a.CUENTASSINEQUIVALENCIA(0)), (std::vector<std::string>{"5800001", "5900001"}));
    EXPECT_EQ(core::NDIGITOSCUENTA, 5) << "the open company's digit count stays";
}

TEST_F(PlanAdaptationTest, ThePreviewIsThePlanChangesMapping) {
    // Company 3 keeps seven digits while the open company has five: the
    // preview works at seven and leaves five in force. Prefixes overlap, a
    // short target is padded, an empty one goes to the pending account.
    chart(3, {{"4", "GRUPO"},
              {"4310001", "ANA"},
              {"4000001", "PROV"},
              {"5700001", "CAJA"},
              {"7000001", "VENTAS"},
              {"1000001", "CAPITAL & <RESERVAS>"}});
    PlanAdaptation a(plan_, "PGC2007", "PGC1990");
    a.LEEDATOS("");
    // 11 is written over the leading digits, so 1000001 becomes 1100001. The plan itself has no
    // pair for 1, so that code in the report proves the typed row was used.
    type(a, true, 4, "ORIGEN", "1");
    type(a, true, 4, "DESTINO", "11");
    ASSERT_TRUE(a.LEEEMPRESAS());
    // Position 1 is company 3, the second of the list. The path returned must be the very one
    // handed to the desktop opener.
    const std::string file = a.INFORME(1);
    ASSERT_EQ(opened_, std::vector<std::string>{file});
    const std::string html = test::readFile(*platform::findPath(file));
    auto has = [&html](const std::string& text) { return html.find(text) != std::string::npos; };
    EXPECT_TRUE(has("Cuentas sin equivalencia en el nuevo PGC"));
    EXPECT_TRUE(has("<li>5700001 : CAJA</li>"));
    // 4310001 takes the longer prefix 43: 44 over its first two digits.
    EXPECT_TRUE(
        has("<td style=\"text-align: center;\">4310001</td>\r\n<td style=\"text-align: "
            "center;\" bgcolor=\"#cccccc\">4410001</td>\r\n<td style=\"text-align: "
            "center;\">=</td>"))
        << html;
    // 4000001 takes 4: 6, and the plan's name of 6000000.
    EXPECT_TRUE(has("6000001</td>"));
    // 5700001 goes to the pending account 555, padded.
    EXPECT_TRUE(has("5550000</td>"));
    // 70 -> 70 changes nothing: no row; the heading 4 is read as 4000000.
    EXPECT_FALSE(has(">7000001<"));
    EXPECT_FALSE(has(">4<"));
    EXPECT_TRUE(has(">4000000<"));
    // The adaptation's own equivalence counts, and texts are escaped.
    EXPECT_TRUE(has("1100001</td>"));
    EXPECT_TRUE(has("CAPITAL &amp; &lt;RESERVAS&gt;"));
    EXPECT_FALSE(has("Actualizado el"));
    EXPECT_EQ(core::NDIGITOSCUENTA, 5);
}

}  // namespace
}  // namespace vyr::accounting
