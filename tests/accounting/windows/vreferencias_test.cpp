/*
 * Drives the windows that list, edit, choose, print and filter by reference types, against a
 * company whose tables are filled by each test. A type belongs to a kind such as C or E, and rows
 * tie its number to the records that carry it. Modal windows block their caller, so a test first
 * arms whenModalShows with the steps to take and then makes the call that opens the window.
 * Windows and tests work on the same tables, so the current record after a call is part of what is
 * checked. Describers, choosers and report windows are replaced through shared hooks.
 */
#include "accounting/windows/vreferencias.h"

#include <gtest/gtest.h>

#include <map>
#include <string_view>
#include <utility>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "accounting/references.h"
#include "accounting_company.h"
#include "core/globals.h"
#include "data/fadjuntos.h"
#include "data/fextras.h"
#include "data/fterceros.h"
#include "data/table_numbers.h"
#include "printing/jformreport.h"
#include "printing/report_rows.h"
#include "printing/special_filters.h"
#include "reference_rows.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/desformatea.h"
#include "ui/windows/jlistview.h"
#include "ui/windows/keldorsle.h"

namespace vyr::accounting {
namespace {

using runtime::Symbol;

// Gives each test its own company and its own map of carrier descriptions, keyed by kind and
// number. The describer hook is shared by the whole program, so the constructor takes the old one
// aside and the destructor puts it back. Tests fill the tables through the helpers before they
// open a window.
class ReferenceWindowsTest : public ::testing::Test {
protected:
    // The records that carry a reference are described by the invoices'
    // description of documents; here each test says how its carriers read.
    ReferenceWindowsTest() : previousDescriber_(carrierDescriber()) {
        test::ensureQtApplication();
        carrierDescriber() = [this](std::string_view kind, double number) {
            // A carrier no test has described reads as an empty description, not as an error.
            const auto it = described_.find({std::string(kind), number});
            return it == described_.end() ? CarrierDescription{} : it->second;
        };
    }
    // The installed lambda holds this fixture's address, so it must be replaced before described_
    // is destroyed; the destructor body runs ahead of the members' destruction.
    ~ReferenceWindowsTest() override { carrierDescriber() = std::move(previousDescriber_); }

    void describeAs(const std::string& kind, double number, CarrierDescription description) {
        described_[{kind, number}] = std::move(description);
    }

    // This is the table the windows move, not a copy, so its fields read from the record where the
    // last window call left it.
    data::FREFERENCIAS& types() {
        return *company.registry.N<data::FREFERENCIAS>(data::kTiposReferencia);
    }
    std::uint32_t addType(const std::string& kind, int number, const std::string& text) {
        return test::addReferenceType(company.registry, kind, number, text);
    }
    std::uint32_t addRow(const std::string& kind, int number, double carrier) {
        return test::addReferenceRow(company.registry, kind, number, carrier);
    }
    void addCustomer(int number, const std::string& name, const std::string& account) {
        // The setters write to the current record, which is the one APPEND has just added.
        auto& t = *company.registry.N<data::FCLIENTES>(data::kClientes);
        ASSERT_TRUE(t.APPEND());
        t.NUMERO(number);
        t.NOMBRE(name);
        t.CUENTA(account);
    }

    // The 5 is the number of account digits: the print test sees 4300007 cut to 43000.
    test::AccountingCompany company{5};

private:
    CarrierDescriber previousDescriber_;
    std::map<std::pair<std::string, double>, CarrierDescription> described_;
};

TEST_F(ReferenceWindowsTest, ListShowsTheKindsTypesByText) {
    addType("C", 1, "MAYORISTA");
    addType("C", 2, "DETALLISTA");
    addType("X", 1, "AJUSTE");
    // This row ties carrier 7 to type 2, which is what makes DETALLISTA show SI as used; type 1
    // has no row and shows blank.
    addRow("C", 2, 7);
    ReferenceList list(nullptr, true, "C", true);
    VREFERENCIAS& logic = list.logic();
    EXPECT_EQ(list.window().caption(), "EDICION DE REFERENCIAS DE CLIENTES");
    EXPECT_EQ(logic.kind(), "C");
    data::FREFERENCIAS& t = types();
    // The list opens on the first type by text, so DETALLISTA is current although MAYORISTA was
    // added before it.
    EXPECT_EQ(runtime::rtrim(t.TEXTO()), "DETALLISTA");
    EXPECT_EQ(logic.COLUMNA(Symbol("UTILIZADA")).asString(), "SI");
    // The search ignores case, accepts the beginning of the text and moves the table to the type
    // it finds.
    EXPECT_TRUE(logic.BUSCA("mayor"));
    EXPECT_EQ(runtime::rtrim(t.TEXTO()), "MAYORISTA");
    EXPECT_EQ(logic.COLUMNA(Symbol("UTILIZADA")).asString(), "");
    EXPECT_FALSE(logic.BUSCA("ajuste"));  // another kind's type
    EXPECT_TRUE(logic.hasButton(ui::Cmd::New));

    list.window().show();
    EXPECT_TRUE(test::grabToArtifact(&list.window(), QStringLiteral("vreferencias")));

    // Without maintenance the same list takes the caption of a choice and offers no button for new
    // types.
    ReferenceList chooser(nullptr, false, "B", false);
    EXPECT_EQ(chooser.window().caption(), "ELECCION DE REFERENCIAS DE MOVIMIENTOS DE TESORERIA");
    EXPECT_FALSE(chooser.logic().hasButton(ui::Cmd::New));
    EXPECT_FALSE(chooser.logic().SIAPPFINAL());
}

TEST_F(ReferenceWindowsTest, EditorOfATypeAndItsCarriers) {
    addCustomer(7, "PEDRO", "4300007");
    addCustomer(8, "LUISA", "4300008");
    describeAs("C", 7, {"Cliente", "7", "PEDRO", "", {}});
    describeAs("C", 8, {"Cliente", "8", "LUISA", "", {}});
    const std::uint32_t type = addType("C", 3, "MAYORISTA");
    addRow("C", 3, 7);
    // The replaced chooser opens no window and always answers customer 8, so each MAS below tries
    // to add that same carrier.
    CarrierChooser previous = installCarrierChooser('C', [](QWidget*, bool) { return 8.0; });

    {
        // Opened from a chooser: carriers shown, not editable.
        VEREFERENCIAS dialog(nullptr, "C", false);
        dialog.DBF2VARIABLES_(type);
        EXPECT_EQ(runtime::rtrim(dialog.text()->TEXTVALUE()), "MAYORISTA");
        EXPECT_EQ(dialog.carriers().rowCount(), 1);
        // Rows and columns of the carriers grid count from 1: column 1 holds the document's name,
        // 2 its number and 3 the person.
        EXPECT_EQ(dialog.carriers().value(1, 3).asString(), "PEDRO");
        for (const char* name : {"OCCMAS", "OCCMENOS", "OCCBORRARTODOS"})
            EXPECT_FALSE(dialog.findChild<QPushButton*>(name)->isEnabled()) << name;
        // Calling the command directly, past the disabled button, must not add a carrier either.
        dialog.MAS();
        EXPECT_EQ(dialog.carriers().rowCount(), 1);
    }

    VEREFERENCIAS dialog(nullptr, "C", true);
    dialog.DBF2VARIABLES_(type);
    dialog.MAS();
    dialog.MAS();  // chosen twice, added once
    ASSERT_EQ(dialog.carriers().rowCount(), 2);
    EXPECT_EQ(dialog.carriers().value(2, 1).asString(), "Cliente");
    EXPECT_EQ(dialog.carriers().value(2, 2).asString(), "8");
    // Row 1 is customer 7, loaded from the stored row, so removing it leaves only customer 8,
    // added above.
    dialog.carriers().SELECCIONA(1);
    dialog.MENOS();
    ASSERT_EQ(dialog.carriers().rowCount(), 1);
    dialog.show();
    EXPECT_TRUE(test::grabToArtifact(&dialog, QStringLiteral("vereferencias")));
    dialog.COMANDO(ui::Cmd::Accept);
    // Accepting stores both changes: customer 7 loses the label and customer 8 gains it. The
    // labels are read through LEEROTULOREF and not from the dialog.
    EXPECT_EQ(LEEROTULOREF("C", 7), "");
    EXPECT_EQ(LEEROTULOREF("C", 8), "MAYORISTA");
    // The chooser hook outlives this test, so the earlier one is handed back.
    installCarrierChooser('C', std::move(previous));
}

// After a new type, saved or cancelled, the list goes to its last type by
// text; after an edit, back to the edited one.
TEST_F(ReferenceWindowsTest, AfterANewTypeTheListGoesToItsLast) {
    addType("C", 1, "MAYORISTA");
    const std::uint32_t retail = addType("C", 2, "DETALLISTA");
    // TIENDA is the last text among the C types. ZONA would sort after it but belongs to kind P,
    // so it must not count.
    const std::uint32_t last = addType("C", 3, "TIENDA");
    addType("P", 1, "ZONA");
    ReferenceList list(nullptr, true, "C", true);
    // The handler must be armed before EDITA, which does not return until the dialog it opens is
    // closed.
    test::whenModalShows([](QWidget* shown) {
        auto* dialog = dynamic_cast<VEREFERENCIAS*>(shown);
        ASSERT_NE(dialog, nullptr);
        dialog->text()->TEXTVALUE("AAA");
        dialog->COMANDO(ui::Cmd::Accept);
    });
    // EDITA takes 0 for a new type and a record number for an existing one, and returns the record
    // where the list ends up. AAA sorts first, so landing on TIENDA shows that the list does not
    // stay on the new type.
    EXPECT_EQ(list.logic().EDITA(0).asNumber(), double(last));
    EXPECT_EQ(types().RECCOUNT(), 5u);  // "AAA" was stored, first by text
    test::whenModalShows([](QWidget* shown) { static_cast<QDialog*>(shown)->reject(); });
    EXPECT_EQ(list.logic().EDITA(0).asNumber(), double(last));
    test::whenModalShows([](QWidget* shown) { static_cast<QDialog*>(shown)->reject(); });
    EXPECT_EQ(list.logic().EDITA(retail).asNumber(), double(retail));
}

TEST_F(ReferenceWindowsTest, NewTypeNeedsItsText) {
    // The existing number 4 makes the next type of this kind number 5, as checked at the end.
    addType("X", 4, "CUATRO");
    VEREFERENCIAS dialog(nullptr, "X", true);
    dialog.DBF2VARIABLES_(0);
    // With no text, accepting only gives the message; the edit's record stays 0, meaning nothing
    // has been stored, and the same dialog can be completed and accepted again.
    dialog.COMANDO(ui::Cmd::Accept);
    EXPECT_EQ(company.ui.texts(test::ScriptedUserInterface::What::Message),
              std::vector<std::string>{"Falta el nombre de la referencia"});
    EXPECT_EQ(dialog.edit().record(), 0u);
    dialog.text()->TEXTVALUE("nueva");
    dialog.COMANDO(ui::Cmd::Accept);
    ASSERT_NE(dialog.edit().record(), 0u);
    EXPECT_EQ(dialog.edit().number(), 5);
    // The text typed in lower case is stored in capitals, and the table is left on the new record.
    EXPECT_EQ(runtime::rtrim(types().TEXTO()), "NUEVA");
}

TEST_F(ReferenceWindowsTest, PrintOfAKindWithItsCarriers) {
    describeAs("E", 7,
               {"Emitida", "7/2025", "PEDRO", "4300007", runtime::Date::fromYmd(2025, 3, 4)});
    addType("E", 1, "VIP");
    addRow("E", 1, 7);
    printing::ReportRequest seen;
    std::vector<printing::ReportRow> rows;
    // The replacement shows nothing: it keeps the request and collects its rows during the call,
    // so that both can be checked afterwards.
    auto previous = printing::installReportWindow([&](const printing::ReportRequest& request) {
        seen = request;
        rows =
            printing::collectReport(*request.provider, request.table, request.columns, false).rows;
    });
    ReferenceList list(nullptr, true, "E", true);
    list.logic().IMPRIME();
    // The hook goes back before the checks. A failed ASSERT leaves the test at once, and the
    // lambda refers to local variables that would then be gone.
    printing::installReportWindow(std::move(previous));
    EXPECT_EQ(seen.workTitle, "Listado de Referencias de FACTURAS EMITIDAS");
    EXPECT_EQ(seen.job, 15);
    // One row for the type, with its text in the first column, and one for its carrier, which
    // fills the four columns after it.
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_EQ(seen.columns.size(), 5u);
    EXPECT_EQ(rows[0].values[0].asString(), "VIP");
    EXPECT_EQ(rows[1].values[1].asString(), "PEDRO");
    EXPECT_EQ(rows[1].values[2].asString(), "7/2025");
    EXPECT_EQ(rows[1].values[3].asString(), "43000");  // cut to the company's account digits
    EXPECT_EQ(rows[1].values[4].asString(), ui::dateText(runtime::Date::fromYmd(2025, 3, 4)));
}

TEST_F(ReferenceWindowsTest, ChooserGivesTheTypesNumber) {
    addType("E", 4, "URGENTE");
    addType("E", 9, "REVISADA");
    installReferenceWindows();
    ASSERT_NE(referenceWindows(), nullptr);
    test::whenModalShows([](QWidget* shown) {
        auto* list = dynamic_cast<ui::JDLV*>(shown);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->caption(), "EDICION DE REFERENCIAS DE FACTURAS EMITIDAS");
        EXPECT_FALSE(list->logic().SIAPPFINAL());
        list->logic().COMANDO(ui::Cmd::Last);  // "URGENTE", last by text
        list->logic().COMANDO(ui::Cmd::Accept);
    });
    // URGENTE has number 4 but was added first of two types, so 4 can be neither its place in the
    // list nor the order in which it was added.
    EXPECT_EQ(referenceWindows()->chooseReference(nullptr, "E"), std::optional<int>(4));
    EXPECT_FALSE(core::GR_CONDATOS());
    test::whenModalShows(
        [](QWidget* shown) { dynamic_cast<ui::JDLV*>(shown)->logic().COMANDO(ui::Cmd::Cancel); });
    // Cancelling gives an empty result, which cannot be confused with a type number.
    EXPECT_EQ(referenceWindows()->chooseReference(nullptr, "E"), std::nullopt);
}

// Dismissing the references pop-up chooses nothing (the editor's loop ends
// there) and no entry shows ticked.
TEST_F(ReferenceWindowsTest, TheReferencesPopUpDismissedChoosesNothing) {
    installReferenceWindows();
    ASSERT_NE(referenceWindows(), nullptr);
    // Starts as true so that the test fails if the timer never reaches the menu; the lambda then
    // works out the real value.
    bool ticked = true;
    // popupList blocks while the menu is open, so the check and the closing are queued first and
    // run from the menu's own event loop.
    QTimer::singleShot(0, [&ticked] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        ticked = false;
        for (QAction* action : menu->actions()) ticked = ticked || action->isChecked();
        menu->close();
    });
    // 0 stands for no choice, so it cannot be the position of the first entry.
    EXPECT_EQ(referenceWindows()->popupList(nullptr, {"NUEVA", "URGENTE"}), 0);
    EXPECT_FALSE(ticked);
}

TEST_F(ReferenceWindowsTest, ExtrasAreChosenInTheirList) {
    auto& extras = *company.registry.N<data::FEXTRAS>(data::kExtras);
    ASSERT_TRUE(extras.APPEND());
    // The movement carries the same number 12 as the description below; that number is how the
    // editor finds the text and date it shows.
    extras.NUMERO(12);
    extras.FECHA(runtime::Date::fromYmd(2025, 3, 4));
    extras.TEXTO("AJUSTE DE CAJA");
    describeAs("X", 12, {"Extra", "12", "AJUSTE DE CAJA", "", runtime::Date::fromYmd(2025, 3, 4)});
    installReferenceWindows();
    VEREFERENCIAS dialog(nullptr, "X", true);
    dialog.DBF2VARIABLES_(0);
    // The type editor only chooses; a chooser with maintenance also creates,
    // edits and deletes movements.
    const auto maintains = [](const ui::JDLV& list) {
        // True only when all three buttons are there, so the false expected from the type editor
        // means at least one is absent.
        return list.logic().hasButton(ui::Cmd::New) && list.logic().hasButton(ui::Cmd::Edit) &&
               list.logic().hasButton(ui::Cmd::Delete);
    };
    test::whenModalShows([&maintains](QWidget* shown) {
        auto* list = dynamic_cast<ui::JDLV*>(shown);
        ASSERT_NE(list, nullptr);
        EXPECT_FALSE(maintains(*list));
        // Movement 12 is the only one in the table, so accepting without moving chooses it.
        list->logic().COMANDO(ui::Cmd::Accept);
    });
    dialog.MAS();
    ASSERT_EQ(dialog.carriers().rowCount(), 1);
    EXPECT_EQ(dialog.carriers().value(1, 1).asString(), "Extra");
    EXPECT_EQ(dialog.carriers().value(1, 3).asString(), "AJUSTE DE CAJA");
    EXPECT_EQ(dialog.carriers().value(1, 4).asString(),
              ui::dateText(runtime::Date::fromYmd(2025, 3, 4)));
    // The edit keeps the chosen movement's number, 12, while the grid shows its description.
    EXPECT_EQ(dialog.edit().carriers(), (std::vector<ReferenceCarrier>{{0, 12}}));

    // Starts as false, so the check at the end also fails if no list is shown.
    bool maintained = false;
    test::whenModalShows([&](QWidget* shown) {
        auto* list = dynamic_cast<ui::JDLV*>(shown);
        ASSERT_NE(list, nullptr);
        maintained = maintains(*list);
        list->logic().COMANDO(ui::Cmd::Accept);
    });
    // The last argument asks for maintenance; the result is the movement's number, as in the type
    // editor.
    EXPECT_EQ(chooseCarrier(nullptr, "X", true), std::optional<double>(12));
    EXPECT_TRUE(maintained);
}

}  // namespace
}  // namespace vyr::accounting

namespace vyr::accounting {
namespace {

// "Por referencias..." in a customer list's filter menu: the customers that
// carry the chosen type pass.
TEST_F(ReferenceWindowsTest, TheReferenceFilterKeepsTheCarriersOfTheChosenTypes) {
    addType("C", 4, "URGENTE");
    addType("C", 9, "REVISADO");
    // Type 4 goes to customer 100 and type 9 to customers 200 and 300, so the result tells which
    // type was chosen.
    addRow("C", 4, 100);
    addRow("C", 9, 200);
    addRow("C", 9, 300);
    addRow("P", 4, 400);  // a supplier's, not a customer's
    for (int number : {100, 200, 300, 400}) addCustomer(number, "CLIENTE", "4300000");
    installReferenceWindows();
    const std::vector<printing::SpecialFilter> filters = printing::specialFilters(2);
    ASSERT_EQ(filters.size(), 1u);
    EXPECT_EQ(filters[0].caption, "Por referencias...");
    EXPECT_TRUE(printing::specialFilters(3).empty());

    test::whenModalShows([](QWidget* shown) {
        // REVISADO comes before URGENTE by text though its number, 9, is the higher.
        dynamic_cast<ui::JDLV*>(shown)->logic().COMANDO(ui::Cmd::First);  // REVISADO
        dynamic_cast<ui::JDLV*>(shown)->logic().COMANDO(ui::Cmd::Accept);
    });
    // The answer is queued before build, which asks after each chosen type whether another is
    // wanted.
    company.ui.answerNo();  // no more types
    // build runs the whole choice and returns the test to apply to records, or nothing if the
    // choice is given up.
    const std::optional<printing::RecordPredicate> passes = filters[0].build();
    ASSERT_TRUE(passes);
    auto& customers = *company.registry.N<data::FCLIENTES>(data::kClientes);
    std::vector<double> kept;
    // The predicate looks at the table's current record, so the walk moves the table and asks at
    // each step. Customer 100 fails because it carries type 4, and 400 because its row is of kind
    // P.
    for (customers.GOTOP(); !customers.EOF_(); customers.SKIP(1))
        if ((*passes)(customers)) kept.push_back(customers.NUMERO());
    EXPECT_EQ(kept, (std::vector<double>{200, 300}));

    // Giving up the first choice builds no filter.
    test::whenModalShows(
        [](QWidget* shown) { dynamic_cast<ui::JDLV*>(shown)->logic().COMANDO(ui::Cmd::Cancel); });
    EXPECT_FALSE(filters[0].build());
    // The registered filters are shared by the program, so this entry is emptied for the tests
    // that follow.
    printing::installSpecialFilters("referencias", {});
}

}  // namespace
}  // namespace vyr::accounting
