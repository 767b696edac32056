#include "taxbooks/third_party_declaration.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>

#include "core/globals.h"
#include "core/shell_open.h"
#include "dbf/dbserver.h"
#include "runtime/codepage.h"
#include "taxbooks/declared_amounts_check.h"
#include "taxbooks/third_party_fixture.h"

namespace vyr::taxbooks {
namespace {

using Event = test::ScriptedUserInterface::What;
using test::ymd;

struct Totals {
    std::string gross, net, pending;
    bool operator==(const Totals&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Totals& t) {
    return o << "{" << t.gross << ", " << t.net << ", " << t.pending << "}";
}

class ThirdPartyDeclarationTest : public ::testing::Test {
protected:
    ThirdPartyDeclarationTest() : previousBin_(core::CARPETABIN) {
        core::CARPETABIN = f.root.path().string() + "/";
        previousOpener_ = core::installDesktopOpener([this](const std::string& target) {
            opened.push_back(target);
            return true;
        });
    }
    ~ThirdPartyDeclarationTest() override {
        core::installDesktopOpener(previousOpener_);
        core::CARPETABIN = previousBin_;
    }

    // BRUTO, NETO and PENDIENTE of every party by number, read without the
    // run's filter.
    std::map<int, Totals> totals(int table) {
        data::JSERVER& t = *f.registry.N(table);
        t.CLEARFILTER();
        std::map<int, Totals> out;
        for (t.GOTOP(); !t.EOF_(); t.SKIP(1))
            out[int(t.FIELDGET("NUMERO").asNumber())] = {test::shown(t.FIELDGET("BRUTO")),
                                                         test::shown(t.FIELDGET("NETO")),
                                                         test::shown(t.FIELDGET("PENDIENTE"))};
        return out;
    }
    // The names the filtered party table shows, in its order.
    std::vector<std::string> listed(int table) {
        data::JSERVER& t = *f.registry.N(table);
        std::vector<std::string> names;
        for (t.GOTOP(); !t.EOF_(); t.SKIP(1)) names.push_back(test::shown(t.FIELDGET("NOMBRE")));
        return names;
    }
    static std::vector<std::string> quarters(const std::vector<QuarterRow>& rows) {
        std::vector<std::string> out;
        for (const QuarterRow& r : rows) {
            std::string row = std::to_string(int(r.party)) + ":";
            for (double a : r.amounts) row += " " + test::shown(runtime::Value(a));
            out.push_back(row);
        }
        return out;
    }

    test::ThirdPartyCompany f;
    std::vector<std::string> opened;

private:
    std::string previousBin_;
    core::DesktopOpener previousOpener_;
};

// The threshold, the quarters and the keys to the cent: one customer just
// over and one exactly at the threshold, a customer with invoices in two
// quarters, a blank key counted as B, a key A not chosen, an unknown key
// asked about, a self-billed invoice, invoices outside the year, and two
// customers of one NIF added into the first in number order.
TEST_F(ThirdPartyDeclarationTest, CustomersOfTheYear) {
    f.ui.answerYes();
    const auto rows = accumulateThirdParties(true, test::ThirdPartyCompany::year2025());
    ASSERT_TRUE(rows);
    data::JSERVER& customers = *f.registry.N(data::kClientes);
    EXPECT_EQ(customers.FILTER(), "bruto>3005.06");
    EXPECT_EQ(listed(data::kClientes), (std::vector<std::string>{"ALFA", "TRES"}));
    EXPECT_EQ(totals(data::kClientes), (std::map<int, Totals>{
                                           {1, {"3005.07", "2657.96", "500.00"}},
                                           {3, {"3500.00", "3160.00", "0.00"}},
                                           {7, {"0.00", "0.00", "0.00"}},
                                           {9, {"3005.06", "3005.06", "0.00"}},
                                       }));
    EXPECT_EQ(quarters(*rows), (std::vector<std::string>{
                                   "1: 2000.00 1005.07 0.00 0.00", "0: 0.00 2000.00 0.00 0.00",
                                   "3: 0.00 2000.00 1500.00 0.00", "9: 0.00 0.00 0.00 3005.06"}));
    EXPECT_EQ(f.ui.texts(Event::Ask),
              (std::vector<std::string>{runtime::w1252(
                  "La factura emitida A10 tiene un tipo de declaración erróneo.\r\n¿ Seguimos a "
                  "pesar de este error ?")}));
    EXPECT_EQ(f.ui.texts(Event::WaitHeading), (std::vector<std::string>{"Clientes"}));
}

// Without the NIF option both customers keep their own totals; a threshold
// of 0 lists every customer with a positive amount, in ascending order.
TEST_F(ThirdPartyDeclarationTest, WithoutNifMergeAndThresholdZero) {
    f.ui.answerYes();
    ThirdPartyChoice choice = test::ThirdPartyCompany::year2025();
    choice.byNif = false;
    choice.threshold = 0;
    ASSERT_TRUE(accumulateThirdParties(true, choice));
    EXPECT_EQ(listed(data::kClientes),
              (std::vector<std::string>{"TRES", "SIETE", "NUEVE", "ALFA"}));
    EXPECT_EQ(f.registry.N(data::kClientes)->FILTER(), "bruto>0");
    EXPECT_EQ(totals(data::kClientes)[7], (Totals{"2000.00", "1660.00", "0.00"}));
}

// Choosing key A as well counts the invoice of key A; a key offered and not
// chosen is skipped without a question, a credit note takes away, and an
// invoice of a customer number without a record reaches no record.
TEST_F(ThirdPartyDeclarationTest, ChosenKeysAndCreditNotes) {
    f.issue(11, ymd(2025, 11, 5), 1, -300, "B");
    f.issue(12, ymd(2025, 1, 2), 42, 5000, "B");
    f.ui.answerYes();
    ThirdPartyChoice choice = test::ThirdPartyCompany::year2025();
    choice.chosenKeys = "AB";
    const auto rows = accumulateThirdParties(true, choice);
    ASSERT_TRUE(rows);
    const std::map<int, Totals> after = totals(data::kClientes);
    EXPECT_EQ(after.at(1).gross, "3305.07");
    EXPECT_EQ(after.size(), 4u);
    EXPECT_EQ(quarters(*rows).size(), 4u);
    EXPECT_EQ(quarters(*rows)[0], "1: 2000.00 1005.07 600.00 -300.00");
}

// Answering no at an unknown key ends the run without a list and without
// changing any party record.
TEST_F(ThirdPartyDeclarationTest, StoppedAtAWrongKeyWritesNothing) {
    data::JSERVER& customers = *f.registry.N(data::kClientes);
    customers.GOTOP();
    customers.FIELDPUT("BRUTO", runtime::Value(99.0));
    f.ui.answerNo();
    EXPECT_FALSE(accumulateThirdParties(true, test::ThirdPartyCompany::year2025()));
    EXPECT_EQ(totals(data::kClientes)[1].gross, "99.00");
    EXPECT_EQ(totals(data::kClientes)[9].gross, "0.00");
    EXPECT_EQ(customers.FILTER(), "");
}

// A party record another user keeps locked ends the run with a message
// naming it and no list; no record is written, those before it included,
// and every lock the run took is let go.
TEST_F(ThirdPartyDeclarationTest, LockedPartyRecordStopsTheRun) {
    data::JSERVER& customers = *f.registry.N(data::kClientes);
    customers.UNLOCK(0);
    const std::map<int, Totals> before = totals(data::kClientes);
    dbf::DBSERVER holder(customers.FILESPEC(), true);
    ASSERT_TRUE(holder.RLOCK(4));  // NUEVE
    f.ui.answerYes();
    EXPECT_FALSE(accumulateThirdParties(true, test::ThirdPartyCompany::year2025()));
    EXPECT_EQ(f.ui.texts(Event::Message).back(),
              runtime::w1252("El registro 4 del fichero ") + customers.ALIAS() +
                  runtime::w1252(" está en uso por otro usuario."));
    EXPECT_EQ(customers.FILTER(), "");
    EXPECT_TRUE(customers.lockList().empty());
    holder.UNLOCK(0);
    EXPECT_EQ(totals(data::kClientes), before);
    // Once the record is free the run writes every total.
    f.ui.answerYes();
    ASSERT_TRUE(accumulateThirdParties(true, test::ThirdPartyCompany::year2025()));
    EXPECT_EQ(totals(data::kClientes)[1].gross, "3005.07");
    EXPECT_TRUE(customers.lockList().empty());
}

// A received invoice whose supplier date lies in the year and whose own
// date does not counts only with the supplier-date option, in the quarter
// of its own date.
TEST_F(ThirdPartyDeclarationTest, SupplierDateDecidesThePeriod) {
    ThirdPartyChoice choice = test::ThirdPartyCompany::year2025();
    choice.threshold = 0;
    ASSERT_TRUE(accumulateThirdParties(false, choice));
    EXPECT_TRUE(listed(data::kProveedores).empty());
    EXPECT_EQ(totals(data::kProveedores)[4].gross, "0.00");

    choice.supplierDate = true;
    const auto rows = accumulateThirdParties(false, choice);
    ASSERT_TRUE(rows);
    EXPECT_EQ(listed(data::kProveedores), (std::vector<std::string>{"CUATRO"}));
    EXPECT_EQ(totals(data::kProveedores)[4], (Totals{"4000.00", "4000.00", "0.00"}));
    EXPECT_EQ(quarters(*rows), (std::vector<std::string>{"4: 4000.00 0.00 0.00 0.00"}));
}

TEST_F(ThirdPartyDeclarationTest, Defaults) {
    const ThirdPartyChoice euros = defaultThirdPartyChoice(ymd(2024, 6, 30), true);
    EXPECT_EQ(euros.from, ymd(2023, 1, 1));
    EXPECT_EQ(euros.to, ymd(2023, 12, 31));
    EXPECT_EQ(thresholdText(euros.threshold), "3005.06");
    EXPECT_EQ(euros.validKeys, "AB");
    EXPECT_EQ(euros.chosenKeys, "AB");
    EXPECT_EQ(thresholdText(defaultThirdPartyChoice(ymd(2024, 1, 1), false).threshold), "500000");
    // A third key described in the settings is offered after them.
    settings::programSettings().DECLTERCEROS[4] = "Arrendamientos";
    EXPECT_EQ(keyLetters(offeredDeclarationKeys(), false), "ABE");
}

// The check of declared amounts: the total corrected by the declared
// adjustment lines (added for issued invoices, taken away for received
// ones) against the amount to declare, to the cent.
TEST_F(ThirdPartyDeclarationTest, DeclaredAmountMismatches) {
    struct Case {
        bool issued;
        double total;
        double adjustment;
        const char* declaredLine;
        double declared;
        bool wrong;
    };
    const Case cases[] = {
        {true, 1000, 0, "", 1000.01, true},  // one cent
        {true, 1000, 50, "S", 1050, false},  // issued: added
        {false, 1000, 50, "S", 1050, true},  // received: taken away
        {false, 1000, 50, "S", 950, false},
        {true, 1000, 50, "N", 1050, true},  // not declared: never counts
        {true, 1000, 0, "", 1000, false},
    };
    std::vector<std::string> wantIssued, wantReceived;
    double number = 100;
    for (const Case& c : cases) {
        ++number;
        const std::string kind = c.issued ? "E" : "R";
        if (c.issued) {
            f.addIssued(number, ymd(2019, 3, 1), ymd(2019, 3, 1), 1, c.total);
            f.issued().TOTALDECL(c.declared);
        } else {
            f.addReceived(number, ymd(2019, 3, 1), ymd(2019, 3, 1), 4, c.total);
            f.received().TOTALDECL(c.declared);
        }
        if (*c.declaredLine) f.addAdjustment(kind.c_str(), number, c.adjustment, c.declaredLine);
        if (c.wrong)
            (c.issued ? wantIssued : wantReceived)
                .push_back((c.issued ? "A" : "R") + std::to_string(int(number)));
    }
    const auto numbers = [](const std::vector<DeclaredAmountMismatch>& found) {
        std::vector<std::string> out;
        for (const auto& m : found) out.push_back(m.number);
        return out;
    };
    EXPECT_EQ(numbers(declaredAmountMismatches(true)), wantIssued);
    const auto received = declaredAmountMismatches(false);
    EXPECT_EQ(numbers(received), wantReceived);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].party, "CUATRO");
    EXPECT_DOUBLE_EQ(received[0].adjustments, -50);
}

// Without mismatches nothing is asked, written or shown.
TEST_F(ThirdPartyDeclarationTest, CheckWithoutMismatches) {
    EXPECT_TRUE(CONTROLDECLARACIONTERCEROS(data::kEmitidas));
    EXPECT_TRUE(f.ui.texts(Event::Ask).empty());
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(std::filesystem::exists(f.root.path() / "errores.htm"));
}

// With mismatches the page lists them; the answer decides, and the page is
// shown either way.
TEST_F(ThirdPartyDeclarationTest, CheckPageAndAnswer) {
    f.addReceived(50, ymd(2019, 3, 1), ymd(2019, 3, 1), 4, 1000);
    f.received().TOTALDECL(1050);
    f.addAdjustment("R", 50, 50, "S");
    f.addReceived(51, ymd(2019, 3, 2), ymd(2019, 3, 2), 0, 200);
    f.received().TOTALDECL(200.01);
    const std::string page = core::CARPETABIN + "errores.htm";

    f.ui.answerNo();
    EXPECT_FALSE(CONTROLDECLARACIONTERCEROS(data::kRecibidas));
    EXPECT_EQ(opened, std::vector<std::string>{page});
    ASSERT_EQ(f.ui.texts(Event::Ask).size(), 1u);
    EXPECT_EQ(
        f.ui.texts(Event::Ask)[0],
        runtime::w1252(
            "Se han producido errores en la declaración de terceros de las facturas, y se "
            "mostrarán a continuación.\r\nPara solucionar estos errores, es preciso editar "
            "todas las facturas y corregir, normalmente en el apartado de ajustes la "
            "declaración de terceros por apunte.\r\n\r\n¿ Continuamos a pesar de los errores ?"));

    std::ifstream in(page, std::ios::binary);
    const std::string html = runtime::toUtf8(
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    for (const char* wanted :
         {"Declaración de terceros, errores en facturas Recibidas",
          "<table style=\"text-align: right; margin-left: auto; margin-right: auto;\" "
          "border=\"1\">",
          "<th style=\"TEXT-ALIGN: center\">Proveedor</th>",
          "<th style=\"TEXT-ALIGN: center\">Desajuste</th>",
          "<td style=\"TEXT-ALIGN: left\">CUATRO</td>", "<td style=\"TEXT-ALIGN: center\">R50</td>",
          "<td>1.000,00</td>", "<td>-50,00</td>", "<td>950,00</td>", "<td>1.050,00</td>",
          "<td>-100,00</td>",
          // No party, no adjustment: empty cells; one cent of mismatch.
          "<td style=\"TEXT-ALIGN: left\"></td>", "<td>200,00</td>\r\n<td></td>",
          "<td>-0,01</td>"}) {
        EXPECT_NE(html.find(wanted), std::string::npos) << wanted << "\n" << html;
    }

    f.ui.answerYes();
    EXPECT_TRUE(CONTROLDECLARACIONTERCEROS(data::kRecibidas));
    EXPECT_EQ(opened.size(), 2u);
}

}  // namespace
}  // namespace vyr::taxbooks
