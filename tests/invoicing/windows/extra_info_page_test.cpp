/*
 * Checks the page of additional information in the editor of extra movements, and the matching
 * columns in the list of extras. Values typed into the page's grid are saved along with the extra
 * into two tables, one for the labels and one for the values, and are read back through a reopened
 * editor, the print variables and the list. The setting SIIAEXTRAS decides whether page and
 * columns exist, so it must be set before the window or the columns are made.
 */
#include <gtest/gtest.h>

#include <QTabWidget>

#include "accounting/windows/extra_print_protocol.h"
#include "accounting/windows/info_page.h"
#include "accounting/windows/veextra.h"
#include "accounting/windows/vextra.h"
#include "data/fextras.h"
#include "data/table_numbers.h"
#include "extra_line_entry.h"
#include "invoicing/invoice_posting.h"
#include "invoicing/windows/invoice_windows.h"
#include "invoicing/windows/veinfoadicional.h"
#include "journal_fixture.h"
#include "platform/system_text.h"
#include "runtime/codepage.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "support/table_rows.h"
#include "support/windows/artifacts.h"
#include "support/windows/qt_application.h"
#include "support/windows/tab_texts.h"
#include "ui/list_source.h"
#include "ui/windows/record_vouchers.h"

namespace vyr::invoicing {
namespace {

using runtime::Symbol;
using runtime::Value;
using test::ymd;

// The extra movement editor with the additional information of extras on
// (the general setting SIIAEXTRAS).
class ExtraInfoPage : public ::testing::Test {
protected:
    // The initialisers can read `general` because it is declared before the two saved values;
    // members are initialised in order of declaration.
    ExtraInfoPage() : previousExtras_(general.SIIAEXTRAS), previousAsk_(general.PREGENTSUCESIVAS) {
        test::ensureQtApplication();
        general.PREGENTSUCESIVAS = false;
        general.SIIAEXTRAS = true;
        installInvoicePosting();
        installInvoiceWindows();
        f.addAccount("4300001", "CLIENTE UNO");
        f.addAccount("7000000", "VENTAS");
        settings::companySettings().PLNUMEXT = {
            {"0", runtime::w1252("Básica"), runtime::w1252("{EXTRA}/{AÑO}"), "S"}};
    }
    // The program settings are global and outlive the test, so what the constructor changed is put
    // back for the tests that follow.
    ~ExtraInfoPage() override {
        general.SIIAEXTRAS = previousExtras_;
        general.PREGENTSUCESIVAS = previousAsk_;
    }

    // Loads a new extra "ALQUILER" of 20/05/2024, customer against sales for
    // 50,00, into `dialog`.
    static void newRent(accounting::VEEXTRA& dialog) {
        // The two lines balance, 50 on "D" against 50 on "H". Record 0 with a template loads a new
        // extra, and this comes before SETUP. The template is a local, so the pointer to it is
        // good only during this function.
        accounting::PLCONCRETA start = test::concreteTemplate(
            ymd(2024, 5, 20), "ALQUILER",
            {test::lineEntry("4300001", "D", 50), test::lineEntry("7000000", "H", 50)});
        dialog.DBF2VARIABLES_(0, &start);
        dialog.SETUP(data::kExtras);
    }

    // The editor hands out the page through an interface of its own; the cast gets back to the
    // class that has the grid and the values.
    static VEINFOADICIONAL& pageOf(accounting::VEEXTRA& dialog) {
        EXPECT_NE(dialog.infoAdicional(), nullptr);
        return *dynamic_cast<VEINFOADICIONAL*>(dialog.infoAdicional()->widget());
    }
    // The rows of a table that are not blanked for reuse.
    std::vector<std::string> rows(int table, const std::string& fields) {
        return test::liveRows(*f.registry.N(table), fields);
    }

    test::JournalFixture f;
    settings::RPARGEN& general = settings::programSettings();

private:
    bool previousExtras_, previousAsk_;
};

TEST_F(ExtraInfoPage, TheMoreDataPageFollowsTheDataPageOnlyWhileItsSettingIsOn) {
    accounting::VEEXTRA with(nullptr);
    EXPECT_EQ(test::tabTexts(with.tabs()),
              (std::vector<std::string>{"Datos", "+ Datos", "Contabilidad"}));
    // The first window keeps its page; the change shows in the one built next.
    general.SIIAEXTRAS = false;
    accounting::VEEXTRA without(nullptr);
    EXPECT_EQ(without.infoAdicional(), nullptr);
    EXPECT_EQ(test::tabTexts(without.tabs()), (std::vector<std::string>{"Datos", "Contabilidad"}));
    // Without the page the variable is still known and yields a filler of 18 plus signs.
    EXPECT_EQ(without.printProtocol().FMVARIABLE("IA_A"), std::string(18, '+'));
}

// A label and a value typed on a new extra are written under kind "X" and
// the extra's number with it, and the reopened extra shows them; a copy of
// it starts with the page empty.
TEST_F(ExtraInfoPage, ValuesAreSavedWithTheExtraAndNotCopied) {
    accounting::VEEXTRA dialog(nullptr);
    newRent(dialog);
    dialog.show();
    VEINFOADICIONAL& page = pageOf(dialog);
    EXPECT_EQ(page.value(1), "");
    // Grid row 1 belongs to letter A, which gives the key "A" in the tables, the variable IA_A and
    // the column IAA; row 2 goes with B in the same way.
    page.GRIDPONVALOR(Symbol("DLV"), 1, Symbol("ETIQUETA"), Value("Contrato"));
    page.GRIDPONVALOR(Symbol("DLV"), 1, Symbol("DATO"), Value("C-9"));
    // The variable is found in lower case too, and before anything is saved.
    EXPECT_EQ(dialog.printProtocol().FMVARIABLE("ia_a"), "C-9") << "prints as typed";
    dialog.tabs()->setCurrentWidget(&page);
    EXPECT_TRUE(test::grabToArtifact(&dialog, QStringLiteral("veextra_masdatos")));

    dialog.COMANDO(ui::Cmd::Accept);
    ASSERT_GT(dialog.NUEVORECNO, 0);
    const auto record = static_cast<std::uint32_t>(dialog.NUEVORECNO);
    // The label is stored without the extra's number, so all extras share it, while the value's
    // record carries number 1.
    EXPECT_EQ(rows(data::kCodigosInformacion, "TIPO,CLAVE,FORMA,CODIGO"),
              (std::vector<std::string>{"X|A|C|Contrato"}));
    EXPECT_EQ(rows(data::kDatosInformacion, "TIPO,NUMERO,CLAVE,TEXTO"),
              (std::vector<std::string>{"X|1|A|C-9"}));

    accounting::VEEXTRA reopened(nullptr);
    reopened.DBF2VARIABLES_(record);
    EXPECT_EQ(pageOf(reopened).label(1), "Contrato");
    EXPECT_EQ(pageOf(reopened).value(1), "C-9");
    // The formats offer the labelled letters after the six header variables.
    const std::vector<printing::FormatVariable> variables =
        reopened.printProtocol().FMLISTAVARIABLES();
    ASSERT_GT(variables.size(), 6u);
    EXPECT_EQ(variables[6].description, "Contrato");
    EXPECT_EQ(variables[6].name, "IA_A");

    accounting::VEEXTRA copy(nullptr);
    // The label comes from the shared table and appears in the copy. The value belongs to the
    // original's number and stays behind.
    copy.DBF2VARCOPIA_(record);
    EXPECT_EQ(pageOf(copy).label(1), "Contrato");
    EXPECT_EQ(pageOf(copy).value(1), "");
}

// The list of extras shows a column per defined label after the mark
// column, reads the extra's value into it and writes a cell typed in place.
TEST_F(ExtraInfoPage, TheListShowsAndEditsALabelledValuePerColumn) {
    accounting::VEEXTRA dialog(nullptr);
    newRent(dialog);
    VEINFOADICIONAL& page = pageOf(dialog);
    page.GRIDPONVALOR(Symbol("DLV"), 2, Symbol("ETIQUETA"), Value("Obra"));
    page.GRIDPONVALOR(Symbol("DLV"), 2, Symbol("DATO"), Value("Nave 3"));
    dialog.COMANDO(ui::Cmd::Accept);
    ASSERT_GT(dialog.NUEVORECNO, 0);
    const auto record = static_cast<std::uint32_t>(dialog.NUEVORECNO);

    const auto columns = accounting::VEXTRA::columns();
    std::vector<std::string> keys;
    for (const ui::GridDefinition& column : *columns) keys.push_back(column.DLV_SIMBOLO.name());
    // Guards the index two lines down, which would wrap round for fewer than two columns.
    ASSERT_GE(keys.size(), 2u);
    EXPECT_EQ(keys[keys.size() - 2], "MARCA");
    EXPECT_EQ(keys.back(), "IAB");
    EXPECT_EQ(columns->back().DLV_CABECERA, "Obra");

    data::FEXTRAS& extras = *f.registry.N<data::FEXTRAS>(data::kExtras);
    // The list reads its cells from the table's current record, so the table has to stand on the
    // extra first.
    extras.GOTO(record);
    ui::TableListSource source(extras);
    accounting::VEXTRA list(source, extras, true);
    EXPECT_EQ(list.COLUMNA(Symbol("IAB")).asString(), "Nave 3");
    EXPECT_TRUE(list.GRIDPONVALOR(Symbol("DLV"), record, Symbol("IAB"), Value("Nave 4")));
    EXPECT_EQ(list.COLUMNA(Symbol("IAB")).asString(), "Nave 4");
    // One row with the new text shows that the edit replaced the value and did not add a second
    // one.
    EXPECT_EQ(rows(data::kDatosInformacion, "TIPO,NUMERO,CLAVE,TEXTO"),
              (std::vector<std::string>{"X|1|B|Nave 4"}));

    // The columns are worked out at each call, so switching the setting off drops the labelled one
    // at once.
    general.SIIAEXTRAS = false;
    EXPECT_EQ(accounting::VEXTRA::columns()->back().DLV_SIMBOLO.name(), "MARCA");
}

}  // namespace
}  // namespace vyr::invoicing
