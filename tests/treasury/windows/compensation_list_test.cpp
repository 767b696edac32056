/*
 * Takes the list of compensation movements through one scenario: its rows and opening position,
 * its menu, ticking in bulk, its column settings and the title it prints. The list and the test
 * share the movement table, so the test's GOTOP chooses the row whose column is read. Answers to
 * the program's questions are queued before the call that asks them, and the last check waits
 * until the list has been destroyed.
 */
#include <gtest/gtest.h>

#include "accounting_company.h"
#include "bank_rows.h"
#include "data/fbancos.h"
#include "data/ftesoreria.h"
#include "data/table_numbers.h"
#include "platform/system_text.h"
#include "printing/jformreport.h"
#include "runtime/codepage.h"
#include "support/windows/artifacts.h"
#include "support/windows/qt_application.h"
#include "treasury/windows/vcompvtos.h"
#include "ui/grid_core.h"

namespace vyr::treasury {
namespace {

class CompensationListTest : public ::testing::Test {
protected:
    const bool application_ = (test::ensureQtApplication(), true);
    test::AccountingCompany company{7};
};

TEST_F(CompensationListTest, ShowsOnlyTheCompensationsNewestLast) {
    test::addBank(*company.registry.N<data::FBANCOS>(data::kBancos), -1,
                  "COMPENSACION DE VENCIMIENTOS", "5550000");
    auto& t = *company.registry.N<data::FMOVBANCOS>(data::kMovBancos);
    // An ASSERT inside a lambda returns from the lambda alone, so a failed append ends that call
    // and not the test.
    const auto add = [&t](double bank, double number, int day, const char* text) {
        ASSERT_TRUE(t.APPEND());
        t.BANCO(bank);
        t.NUMERO(number);
        t.CLAVE("ZZZ");
        t.FECHA(runtime::Date::fromYmd(2025, 3, day));
        t.TEXTO(text);
        ASSERT_TRUE(t.COMMIT());
    };
    // The rows go in out of date order, with a movement of bank 1 between them that has the
    // earliest date. Both a missing bank restriction and an order by insertion would therefore
    // show in the results.
    add(-1, 1, 5, "COMPENSACION B");
    add(1, 2, 1, "MOVIMIENTO DE BANCO");
    add(-1, 3, 2, "COMPENSACION A");
    {
        CompensationList list(nullptr);
        EXPECT_EQ(list.window().caption(), runtime::w1252("Compensación de vencimientos"));
        EXPECT_EQ(t.NUMERO(), 1);  // on the last by date
        std::vector<double> shown;
        for (t.GOTOP(); !t.EOF_(); t.SKIP(1)) shown.push_back(t.NUMERO());
        // Movement 3 is of 2 March and movement 1 of 5 March; movement 2 belongs to bank 1 and is
        // left out.
        EXPECT_EQ(shown, (std::vector<double>{3, 1}));
        t.GOTOP();
        list.window().show();
        EXPECT_TRUE(test::grabToArtifact(&list.window(), QStringLiteral("vcompvtos")));
        // The menu has eight entries, so 9 is one past the end and is answered with false.
        EXPECT_FALSE(list.logic().OTROS(9).asLogical());

        // Its menu: the movement list's entries 1 to 6, 8 and 9, in order.
        std::vector<std::string> entries;
        for (const runtime::Value& item : VCOMPVTOS::othersMenu()) {
            if (!item.isArray()) {
                entries.push_back(item.asString());
                continue;
            }
            // Element 0 of a submenu is skipped and the rest are added in line, so entry numbers
            // run on through the submenus. That is how ticking everything comes to be entry 4.
            const runtime::Array& sub = *item.asArray();
            for (std::size_t i = 1; i < sub.size(); ++i) entries.push_back(sub[i].asString());
        }
        EXPECT_EQ(
            entries,
            (std::vector<std::string>{
                "Mostrar todos los registros", "%Movimientos entre dos fechas",
                "%Cambiar orden de apuntes en una fecha", "Puntear todos los registros activos",
                "%Anular punteo de todos los registros activos", "%?Borrar todos los movimientos",
                "%Asignar todos los registros a una referencia",
                runtime::w1252("%?Rehacer descripciones automáticas de pagos de facturas")}));
        // Entry 4 ticks the compensations in place of the tick column, which
        // is edited in place, and their rows take the ticked colour.
        company.ui.answerYes();
        EXPECT_TRUE(list.logic().OTROS(4).asLogical());
        t.GOTOP();
        EXPECT_TRUE(list.logic().COLUMNA(runtime::Symbol("PUNTEADO")).asLogical());
        EXPECT_EQ((*VCOMPVTOS::columns())[2].DLV_EDICION, ui::GridEdit::Switch);
        ASSERT_NE(list.logic().grid(), nullptr);
        EXPECT_TRUE(list.logic().grid()->state().SIPREGUNTACOLOR);
        EXPECT_NE(list.logic().OFILTRO(), nullptr);

        // Printed under the program's name of the pseudo-entity.
        std::string title;
        // The report runner is global. This one writes to a local title, so the previous runner is
        // kept and put back before that string goes out of scope.
        const printing::ReportWindowRunner previous = printing::installReportWindow(
            [&title](const printing::ReportRequest& request) { title = request.workTitle; });
        company.ui.answerNo();  // without the notes
        list.logic().IMPRIME();
        printing::installReportWindow(previous);
        EXPECT_EQ(title, runtime::w1252("Listado de Movim. de Compensación de vencimientos"));
    }
    // Read after the list's block has ended: no scope may stay behind on the table that other
    // windows use.
    EXPECT_EQ(t.ORDERSCOPE(0, runtime::Value()), runtime::Value());
}

}  // namespace
}  // namespace vyr::treasury
