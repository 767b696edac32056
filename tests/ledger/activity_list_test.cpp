/*
 * Checks the routines behind the activity list against a table opened through the fixture:
 * numbering new activities, editing a cell, deleting and reordering. Tests fill the table with
 * addActivity() and allocate(), place it on a record where the routine works on the current one,
 * and compare the whole table through rows(). Questions are answered by the scripted user
 * interface, so an answer is set before a deletion that will ask.
 */
#include "ledger/activity_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting/extra_writer.h"
#include "data/factividad.h"
#include "data/fanalitica.h"
#include "data/table_numbers.h"
#include "invoicing/invoice_lookups.h"
#include "journal_fixture.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "ui/desformatea.h"

namespace vyr::ledger {
namespace {

using test::ymd;
using What = test::ScriptedUserInterface::What;

class ActivityList : public ::testing::Test {
protected:
    data::FACTIVIDAD& activities() { return *f.registry.N<data::FACTIVIDAD>(data::kActividades); }
    void addActivity(double number, const std::string& name, const std::string& label = "",
                     const std::string& active = "S") {
        // A failed ASSERT here ends only this helper, not the calling test.
        ASSERT_TRUE(activities().APPEND());
        activities().NUMERO(number);
        activities().NOMBRE(name);
        activities().ETIQUETA(label);
        activities().ACTIVA(active);
    }
    std::vector<std::string> rows() {
        return test::readTableRows(activities(), "NUMERO,NOMBRE,ETIQUETA,ACTIVA");
    }
    void allocate(const std::string& kind, double number, double activity) {
        auto& t = *f.registry.N<data::FANALITICA>(data::kAnalitica);
        ASSERT_TRUE(t.APPEND());
        t.TIPO(kind);
        t.NUMERO(number);
        t.CUENTA("6000000");
        t.ACTIVIDAD(activity);
        t.IMPORTE(10);
    }

    test::JournalFixture f;
};

TEST_F(ActivityList, NewActivitiesFillTheFirstGapThenFollowTheHighest) {
    addActivity(1, "UNO");
    addActivity(2, "DOS");
    addActivity(4, "CUATRO");
    // The result is the record number, not the activity number: record 4 gets number 3, the gap
    // between 2 and 4, and record 5 gets number 5.
    EXPECT_EQ(NUEVAACTIVIDAD(activities()), 4u);
    EXPECT_EQ(NUEVAACTIVIDAD(activities()), 5u);
    EXPECT_EQ(rows(),
              (std::vector<std::string>{"1|UNO||S", "2|DOS||S", "4|CUATRO||S",
                                        "3|Actividad 3|Act. 3|S", "5|Actividad 5|Act. 5|S"}));
}

TEST_F(ActivityList, InPlaceEditsStoreTheMarkAndRefuseAnEmptyName) {
    addActivity(1, "TIENDA", "TDA");
    EXPECT_TRUE(PONVALORACTIVIDAD(activities(), 1, "ACTIVA", runtime::Value(false)));
    EXPECT_TRUE(PONVALORACTIVIDAD(activities(), 1, "ETIQUETA", runtime::Value("TIE")));
    // A blank text and a nil value both count as an empty name, and each refusal gives the message
    // once.
    EXPECT_FALSE(PONVALORACTIVIDAD(activities(), 1, "NOMBRE", runtime::Value("   ")));
    EXPECT_FALSE(PONVALORACTIVIDAD(activities(), 1, "NOMBRE", runtime::Value()));
    EXPECT_EQ(f.ui.texts(What::Message),
              std::vector<std::string>(2, "Si quiere borrar esta actividad use el icono Borrar"));
    EXPECT_EQ(rows(), std::vector<std::string>{"1|TIENDA|TIE|N"});
    EXPECT_TRUE(PONVALORACTIVIDAD(activities(), 1, "ACTIVA", runtime::Value(true)));
    EXPECT_EQ(rows(), std::vector<std::string>{"1|TIENDA|TIE|S"});
}

// The first document using the activity is named by its kind, date,
// reference and description; nothing is deleted.
TEST_F(ActivityList, AnActivityInUseIsNotDeleted) {
    f.addAccount("6000000", "COMPRAS");
    f.addAccount("5720000", "BANCO");
    accounting::ExtraMovementWriter writer;
    accounting::ExtraGenerado extra;
    extra.fecha = ymd(2024, 3, 1);
    extra.texto = "ALQUILER";
    extra.lineas = {{"6000000", "ALQUILER", 100}, {"5720000", "ALQUILER", -100}};
    const double number = writer.GRABA(extra);
    addActivity(1, "TIENDA");
    addActivity(2, "OBRAS");
    // The allocation carries the number GRABA returned, which is how the message can find the
    // document's date and text.
    allocate("X", number, 2);

    activities().GOTO(2);
    EXPECT_FALSE(BORRAACTIVIDAD(activities()));
    EXPECT_EQ(f.ui.texts(What::Message),
              std::vector<std::string>{runtime::w1252(
                  "Esta actividad no se puede borrar porque está usándose en : \n"
                  "Extra " +
                  ui::dateText(ymd(2024, 3, 1)) + " " +
                  std::string(runtime::alltrim(invoicing::CPERX("XP", number, 2))) + " ALQUILER")});
    EXPECT_EQ(rows().size(), 2u);
    EXPECT_FALSE(f.ui.waitIsOpen());
}

TEST_F(ActivityList, AnUnusedActivityIsDeletedWhenTheUserAgrees) {
    addActivity(1, "TIENDA  ");
    addActivity(0, "SIN NUMERO");
    // This row points to activity 0 and would block the second deletion if that number were looked
    // up.
    allocate("E", 5, 0);
    activities().GOTO(1);
    f.ui.answerNo();
    EXPECT_FALSE(BORRAACTIVIDAD(activities()));
    EXPECT_EQ(f.ui.texts(What::Ask),
              std::vector<std::string>{runtime::w1252("¿ Borramos TIENDA ?")});
    f.ui.answerYes();
    EXPECT_TRUE(BORRAACTIVIDAD(activities()));
    // Deleting record 1 does not renumber the others, so the second activity is still record 2.
    activities().GOTO(2);
    f.ui.answerYes();
    EXPECT_TRUE(BORRAACTIVIDAD(activities())) << "number 0 is not looked for";
    // End of file straight after going to the top means that no activity is left to read.
    activities().GOTOP();
    EXPECT_TRUE(activities().EOF_());
}

TEST_F(ActivityList, ReorderingMovesTheActivitiesWithTheirNumbers) {
    addActivity(1, "UNO", "U", "S");
    addActivity(2, "DOS", "D", "N");
    addActivity(3, "TRES", "T", " ");
    // The copies are taken first because reordering overwrites the records; {3, 1, 2} puts
    // activity 3 in the first record with its name, label and mark.
    const std::vector<Activity> held = heldActivities(activities());
    REORDENAACTIVIDADES(activities(), held, {3, 1, 2});
    EXPECT_EQ(rows(), (std::vector<std::string>{"3|TRES|T|", "1|UNO|U|S", "2|DOS|D|N"}));
}

}  // namespace
}  // namespace vyr::ledger
