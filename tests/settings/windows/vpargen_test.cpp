/*
 * Seeds a settings table, drives the program settings dialog and compares the table, the running
 * settings and the globals with what is expected. Most tests follow one path: stored() writes the
 * rows, the VPARGEN constructor fills its pages from the settings, the test changes controls by
 * name through page(), and COMANDO accepts or cancels. After that row() reads back one key and
 * bytes() the whole table, while programSettings() gives the values in use. The settings are
 * shared by all dialogs in the process, so each test seeds its own rows before it builds one.
 * Messages are caught by a scripted user interface, and modal windows are driven by a callback
 * registered before they open.
 */
#include "settings/windows/vpargen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include "program_settings_fixture.h"
#include "runtime/codepage.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "settings/windows/settings_commands.h"
#include "settings/windows/vpargen_pages.h"
#include "settings/windows/vpargenvideo.h"
#include "support/scripted_user_interface.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "ui/windows/keldorsle.h"

namespace vyr::settings {
namespace {

namespace fs = std::filesystem;

// Each check box, the key it is stored under and the stored forms of its
// two states (a warning that is on is stored as no row at all).
struct TickCase {
    const char* page;
    const char* control;
    const char* key;
    const char* on;
    const char* off;
};
// Control and key are both spelled out because one can't be derived from the other: ODCIAEMITIDAS
// is stored as SIIAEMITIDAS and ODCIVAENEXTRASBANCOS as ADVIVAEXTRASBANCOS. A new check box needs
// a row here to be covered by the load, save and default tests.
const TickCase kTicks[] = {
    {"VPARGENBASE", "ODCSIGLO", "SIGLO", "S", "N"},
    {"VPARGENBASE", "ODCPREGENTSUCESIVAS", "PREGENTSUCESIVAS", "S", "N"},
    {"VPARGENBASE", "ODCBUSQRAPCLPR", "BUSQRAPCLPR", "S", "N"},
    {"VPARGENBASE", "ODCSITESPLANTINI", "SITESPLANTINI", "S", "N"},
    {"VPARGENBASE", "ODCSIEXTPLANTINI", "SIEXTPLANTINI", "S", "N"},
    {"VPARGENBASE", "ODCSIMINUSCULAS", "SIMINUSCULAS", "S", "N"},
    {"VPARGENBASE", "ODCSIMENSCANCELAR", "SIMENSCANCELAR", "S", "N"},
    {"VPARGENBASE", "ODCSINUMMOVBAN", "SINUMMOVBAN", "S", "N"},
    {"VPARGENBASE", "ODCSICONTROLCLPR", "SICONTROLCLPR", "S", "N"},
    {"VPARGENBASE", "ODCSICODPOSTAL", "SICODPOSTAL", "S", "N"},
    {"VPARGENMAS", "ODCIAEMITIDAS", "SIIAEMITIDAS", "S", "N"},
    {"VPARGENMAS", "ODCIARECIBIDAS", "SIIARECIBIDAS", "S", "N"},
    {"VPARGENMAS", "ODCIAEXTRAS", "SIIAEXTRAS", "S", "N"},
    {"VPARGENMAS", "ODCIATESORERIA", "SIIATESORERIA", "S", "N"},
    {"VPARGENMAS", "ODCIAALBEMI", "SIIAALBEMI", "S", "N"},
    {"VPARGENMAS", "ODCIAALBREC", "SIIAALBREC", "S", "N"},
    {"VPARGENMAS", "ODCIAALBPRE", "SIIAALBPRE", "S", "N"},
    {"VPARGENMAS", "ODCIAALBPED", "SIIAALBPED", "S", "N"},
    {"VPARGENMAS", "ODCIAALBPEDE", "SIIAALBPEDE", "S", "N"},
    {"VPARGENMAS", "ODCSIFACTURACION", "SIFACTURACION", "S", "N"},
    {"VPARGENMAS", "ODCSIANALITICA", "SIANALITICA", "S", "N"},
    {"VPARGENFACTURAS", "ODCFACTNUEAPARTE", "FACTNUEAPARTE", "S", "N"},
    {"VPARGENFACTURAS", "ODCFACTNUEPAGOS", "FACTNUEPAGOS", "S", "N"},
    {"VPARGENFACTURAS", "ODCRECNUEFECHA", "RECNUEFECHA", "S", "N"},
    {"VPARGENFACTURAS", "ODCERVENCIMIENTOS", "ERVENCIMIENTOS", "S", "N"},
    {"VPARGENADVIERTE", "ODCVTOSPAGADOS", "ADVVTOSPAGADOS", "", "N"},
    {"VPARGENADVIERTE", "ODCBANCOSENEXTRAS", "ADVBANCOSENEXTRAS", "", "N"},
    {"VPARGENADVIERTE", "ODCIVAENEXTRASBANCOS", "ADVIVAEXTRASBANCOS", "", "N"},
    {"VPARGENADVIERTE", "ODCSTOCKNEGATIVO", "ADVSTOCKNEGATIVO", "", "N"},
    {"VPARGENADVIERTE", "ODCFECHAFACTURAS", "ADVFECHAFACTURAS", "", "N"},
};

using ProgramSettingsDialogTest = ProgramSettingsFixture;

TEST_F(ProgramSettingsDialogTest, EveryCheckBoxLoadsItsSettingAndStoresItsNewState) {
    // Both directions are run, so a box that ignores its stored value, or one that is saved with a
    // fixed value, fails in at least one of them.
    for (const bool startOn : {false, true}) {
        SCOPED_TRACE(startOn ? "from on" : "from off");
        std::vector<std::pair<std::string, std::string>> keys;
        for (const TickCase& c : kTicks) keys.emplace_back(c.key, startOn ? c.on : c.off);
        stored(keys);
        {
            // The inner block destroys the dialog before the table is read, so the checks below
            // depend on nothing the dialog still holds.
            VPARGEN dialog(nullptr);
            dialog.SETUP(104);
            for (const TickCase& c : kTicks) {
                EXPECT_EQ(dialog.page(c.page)->tick(c.control), startOn) << c.control;
                // Each box is flipped right after it is read, so every key has to change in the
                // one save that follows.
                dialog.page(c.page)->setTick(c.control, !startOn);
            }
            dialog.COMANDO(ui::Cmd::Accept);
        }
        for (const TickCase& c : kTicks) {
            const std::string expected = startOn ? c.off : c.on;
            // A missing row and an empty one count as the same here. ODCVTOSPAGADOS starting from
            // "N" is switched on, its expected text is "", and row() may then return no value at
            // all.
            EXPECT_EQ(row(c.key).value_or(""), expected) << c.key;
        }
    }
}

// A value typed in an edit (or chosen in the list), the key it lands in and
// the stored text.
struct TextCase {
    // The control name is looked up within its page, so the two are needed together.
    const char* page;
    const char* control;
    const char* typed;
    const char* key;
    const char* stored;
};

TEST_F(ProgramSettingsDialogTest, TypedValuesAreStoredAsTheSettingsReadThem) {
    // The cases fix how each kind of text is cleaned. Currency names lose the spaces at both ends,
    // but a symbol loses only the trailing ones: " $  " becomes " $", since a leading space
    // separates it from the amount. A decimal comma is stored as a point, "0,5" as "0.5". An empty
    // copy count becomes "0", while an empty ODCRESRAPIDOS becomes "5".
    const TextCase cases[] = {
        {"VPARGENBASE", "ODCAJIMPANCHO", "12", "AJIMPANCHO", "12"},
        {"VPARGENBASE", "ODCAJIMPALTO", "7", "AJIMPALTO", "7"},
        {"VPARGENMONEDA", "ODCMONEDA0", "  Dólar  ", "MONEDA0", "Dólar"},
        {"VPARGENMONEDA", "ODCMONEDA2", "Libra ", "MONEDA2", "Libra"},
        {"VPARGENMONEDA", "ODCSIMBOLO0", " $  ", "SIMBOLO0", " $"},
        {"VPARGENMONEDA", "ODCSIMBOLO2", "£", "SIMBOLO2", "£"},
        {"VPARGENMONEDA", "ODCCAMBIO02", "0,5", "CAMBIO02", "0.5"},
        {"VPARGENCS", "ODCDIARIAS", "0", "CSDIARIAS", "0"},
        {"VPARGENCS", "ODCSEMANALES", "3", "CSSEMANALES", "3"},
        {"VPARGENCS", "ODCMENSUALES", "", "CSMENSUALES", "0"},
        {"VPARGENCS", "ODCANUALES", "99", "CSANUALES", "99"},
        {"VPARGENCS", "ODCRESRAPIDOS", "", "RESRAPIDOS", "5"},
    };
    // Two keys start with other values, so the save has to replace them; CSDIARIAS goes from 7 to
    // 0, which shows that a zero is written and not taken for "no change".
    stored({{"MONEDA0", "Pesetas"}, {"CSDIARIAS", "7"}});
    {
        VPARGEN dialog(nullptr);
        dialog.SETUP(104);
        for (const TextCase& c : cases)
            dialog.page(c.page)->setText(c.control, runtime::w1252(c.typed));
        auto* list = dialog.page("VPARGENMONEDA")->control<QComboBox>("ODCSEPARADOR");
        ASSERT_EQ(list->count(), 2);
        // The second entry of the list is the point, as the SIGNODECIMAL row confirms after the
        // save.
        list->setCurrentIndex(1);
        dialog.COMANDO(ui::Cmd::Accept);
    }
    // The literals are converted because the table holds Windows-1252 text: "£" is two bytes in
    // UTF-8 but the single byte A3 in the table.
    for (const TextCase& c : cases) EXPECT_EQ(row(c.key), runtime::w1252(c.stored)) << c.key;
    EXPECT_EQ(row("SIGNODECIMAL"), ".");
    // Accepting also refreshes the global print adjustments, which are variables apart from the
    // settings object.
    EXPECT_EQ(AJUSTEANCHOIMPRESION, 12);
    EXPECT_EQ(AJUSTEALTOIMPRESION, 7);
}

TEST_F(ProgramSettingsDialogTest, AdjustmentsAndCopyCountsAreMaskedNumberFields) {
    struct Case {
        const char* page;
        const char* control;
        const char* picture;
        const char* typed;
        const char* stored;
        const char* key;
    };
    // The picture limits what can be typed: with "@Z 999" the fourth digit of "1234" is dropped,
    // and the letter in "4x5" is skipped, leaving 45. The number is then stored without leading
    // zeros, so "08" gives "8". In ODCRESRAPIDOS a typed 0 is stored as 5, just as an empty field
    // is.
    const Case cases[] = {
        {"VPARGENBASE", "ODCAJIMPANCHO", "@Z 999", "1234", "123", "AJIMPANCHO"},
        {"VPARGENBASE", "ODCAJIMPALTO", "@Z 999", "4x5", "45", "AJIMPALTO"},
        {"VPARGENCS", "ODCDIARIAS", "@Z 99", "123", "12", "CSDIARIAS"},
        {"VPARGENCS", "ODCSEMANALES", "@Z 99", "7", "7", "CSSEMANALES"},
        {"VPARGENCS", "ODCMENSUALES", "@Z 99", "a9", "9", "CSMENSUALES"},
        {"VPARGENCS", "ODCANUALES", "@Z 99", "08", "8", "CSANUALES"},
        {"VPARGENCS", "ODCRESRAPIDOS", "@Z 99", "0", "5", "RESRAPIDOS"},
    };
    stored({});
    {
        VPARGEN dialog(nullptr);
        dialog.SETUP(104);
        dialog.show();
        for (const Case& c : cases) {
            // The page is brought to the front first, since a field on a hidden page can't take
            // the keyboard focus.
            dialog.selectPage(c.page);
            auto* field = dialog.page(c.page)->control<ui::KELDORSLE>(c.control);
            ASSERT_NE(field, nullptr) << c.control;
            EXPECT_EQ(field->PICTURE(), c.picture) << c.control;
            // With the old content selected, the first key replaces it; otherwise the digits would
            // be added to the loaded value and the mask would cut the result differently.
            field->selectAll();
            field->setFocus();
            // Real key events are sent, because the point is how the field filters keys one by
            // one, which setting the text in one go would not show.
            QTest::keyClicks(field, c.typed);
        }
        dialog.COMANDO(ui::Cmd::Accept);
    }
    for (const Case& c : cases) EXPECT_EQ(row(c.key), c.stored) << c.control;
}

TEST_F(ProgramSettingsDialogTest, LoadShowsTheStoredTexts) {
    stored({{"AJIMPANCHO", "120"},
            {"MONEDA0", "Dolares"},
            {"CAMBIO02", "1,25"},
            {"RESRAPIDOS", "3"},
            {"SIGNODECIMAL", "."}});
    // SETUP is not called here: the constructor alone has to fill the pages and select the first
    // one.
    VPARGEN dialog(nullptr);
    EXPECT_EQ(dialog.page("VPARGENBASE")->text("ODCAJIMPANCHO"), "120");
    EXPECT_EQ(dialog.page("VPARGENMONEDA")->text("ODCMONEDA0"), "Dolares");
    // The rate was stored with a comma and is shown with a point, so it passes through a number on
    // its way to the control.
    EXPECT_EQ(dialog.page("VPARGENMONEDA")->text("ODCCAMBIO02"), "1.25");
    EXPECT_EQ(dialog.page("VPARGENCS")->text("ODCRESRAPIDOS"), "3");
    // The cast reaches separator(), which the page's base type doesn't offer; it is valid only as
    // long as that name belongs to a VPARGENMONEDA.
    EXPECT_EQ(static_cast<VPARGENMONEDA*>(dialog.page("VPARGENMONEDA"))->separator(), ".");
    EXPECT_EQ(dialog.selectedPage(), "VPARGENBASE");
}

TEST_F(ProgramSettingsDialogTest, CurrencyCheckStopsTheSaveOnTheCurrencyPage) {
    struct Case {
        const char* moneda0;
        const char* moneda2;
        const char* rate;
        const char* message;
        const char* focus;
    };
    // The order of the checks matters: the first case leaves both names empty and must report the
    // one without decimals. A name of spaces counts as empty. The rate is checked last; text that
    // is no number fails like zero, and 0,000009 is just below the lowest accepted value of
    // 0.00001.
    const Case cases[] = {
        {"", "", "1", "No se ha indicado el nombre de la moneda sin decimales", "ODCMONEDA0"},
        {"   ", "Euros", "1", "No se ha indicado el nombre de la moneda sin decimales",
         "ODCMONEDA0"},
        {"Pesetas", "", "1", "No se ha indicado el nombre de la moneda con dos decimales",
         "ODCMONEDA2"},
        {"Pesetas", "  ", "1", "No se ha indicado el nombre de la moneda con dos decimales",
         "ODCMONEDA2"},
        {"Pesetas", "Euros", "abc", "La relación de cambio entre monedas ha de ser mayor de cero",
         "ODCCAMBIO02"},
        {"Pesetas", "Euros", "0", "La relación de cambio entre monedas ha de ser mayor de cero",
         "ODCCAMBIO02"},
        {"Pesetas", "Euros", "0,000009",
         "La relación de cambio entre monedas ha de ser mayor de cero", "ODCCAMBIO02"},
    };
    stored({{"MONEDA0", "Pesetas"}});
    // The whole table is kept as bytes, so even a rewrite that only reordered the rows would be
    // noticed.
    const std::string before = bytes();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.moneda0) + "/" + c.moneda2 + "/" + c.rate);
        test::ScriptedUserInterface ui;
        VPARGEN dialog(nullptr);
        dialog.SETUP(104);
        // A valid change on another page goes along with the bad currency data. If the dialog
        // copied its controls to the settings before checking them, SIGLO would be true below.
        dialog.page("VPARGENBASE")->setTick("ODCSIGLO", true);
        dialog.page("VPARGENMONEDA")->setText("ODCMONEDA0", c.moneda0);
        dialog.page("VPARGENMONEDA")->setText("ODCMONEDA2", c.moneda2);
        dialog.page("VPARGENMONEDA")->setText("ODCCAMBIO02", c.rate);
        dialog.COMANDO(ui::Cmd::Accept);
        // This has to be an assertion that ends the test, because the next line reads the first
        // event.
        ASSERT_EQ(ui.events().size(), 1u);
        EXPECT_EQ(ui.events()[0].text, runtime::w1252(c.message));
        // The dialog opened on the general page, so the failed check must have switched to the
        // page with the error.
        EXPECT_EQ(dialog.selectedPage(), "VPARGENMONEDA");
        EXPECT_FALSE(programSettings().SIGLO);
        EXPECT_EQ(bytes(), before);
    }
    // The smallest rate allowed passes.
    test::ScriptedUserInterface ui;
    VPARGEN dialog(nullptr);
    dialog.SETUP(104);
    dialog.page("VPARGENMONEDA")->setText("ODCCAMBIO02", "0.00001");
    dialog.COMANDO(ui::Cmd::Accept);
    EXPECT_TRUE(ui.events().empty());
    EXPECT_EQ(row("CAMBIO02"), "0.00001");
}

TEST_F(ProgramSettingsDialogTest, AReadOnlyUserIsToldAndNothingIsSaved) {
    ProgramSettingsForm form;
    // The form is valid on purpose, with a rate that uses a comma. The same form passes with the
    // flag off, so the second argument alone causes the error.
    form.texts = {{"ODCMONEDA0", "Pesetas"}, {"ODCMONEDA2", "Euros"}, {"ODCCAMBIO02", "166,386"}};
    const auto error = checkProgramSettingsForm(form, true);
    ASSERT_TRUE(error);
    // The error has nothing to do with the currencies, so it must not ask for a switch to their
    // page.
    EXPECT_FALSE(error->currencyPage);
    EXPECT_EQ(error->message,
              "No tiene permiso para grabar datos.\r\nPulse Cancelar para salir de esta ventana");
    EXPECT_FALSE(checkProgramSettingsForm(form, false));
}

TEST_F(ProgramSettingsDialogTest, ATableThatCannotBeWrittenKeepsTheDialogOpenAndTheSettings) {
    stored({{"SIGLO", "N"}, {"AJIMPANCHO", "40"}});
    // Dropping every write permission makes the save itself fail, after the form has passed its
    // checks.
    fs::permissions(table(),
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string before = bytes();
    test::ScriptedUserInterface ui;
    VPARGEN dialog(nullptr);
    dialog.SETUP(104);
    dialog.page("VPARGENBASE")->setTick("ODCSIGLO", true);
    dialog.page("VPARGENBASE")->setText("ODCAJIMPANCHO", "12");
    dialog.COMANDO(ui::Cmd::Accept);
    ASSERT_EQ(ui.events().size(), 1u);
    // Only part of the message is compared, and the full text is printed on failure.
    EXPECT_NE(ui.events()[0].text.find("solo lectura"), std::string::npos) << ui.events()[0].text;
    EXPECT_EQ(bytes(), before);
    EXPECT_FALSE(programSettings().SIGLO);
    // The typed 12 must not remain in the running settings after the failed write; both the
    // settings and the global still hold the stored 40.
    EXPECT_EQ(programSettings().NAJUSTEIMPRESIONANCHO, 40);
    EXPECT_EQ(AJUSTEANCHOIMPRESION, 40);
    // What the user typed is still there.
    EXPECT_TRUE(dialog.page("VPARGENBASE")->tick("ODCSIGLO"));
    // Write permission is added to the existing ones so that the file can be changed again; some
    // systems also refuse to delete a read-only file.
    fs::permissions(table(), fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(ProgramSettingsDialogTest, CancelLeavesSettingsAndTableAsTheyWere) {
    stored({{"SIGLO", "N"}, {"SIMINUSCULAS", "S"}, {"AJIMPANCHO", "40"}});
    const std::string before = bytes();
    // This is a copy, not a reference, so later changes to the running settings can't alter what
    // they are compared with.
    const RPARGEN settingsBefore = programSettings();
    {
        VPARGEN dialog(nullptr);
        dialog.SETUP(104);
        // The default buttons are used because they change many controls at once, which gives
        // Cancel plenty to discard.
        static_cast<VPARGENBASE*>(dialog.page("VPARGENBASE"))->DEFECTO();
        static_cast<VPARGENMAS*>(dialog.page("VPARGENMAS"))->DEFECTO();
        dialog.page("VPARGENCS")->setText("ODCDIARIAS", "1");
        // Shows that the defaults did reach the controls: SIGLO was stored as "N" and is now
        // ticked. Without this, the checks after Cancel could pass with nothing to undo.
        EXPECT_TRUE(dialog.page("VPARGENBASE")->tick("ODCSIGLO"));
        dialog.COMANDO(ui::Cmd::Cancel);
    }
    EXPECT_EQ(bytes(), before);
    EXPECT_FALSE(programSettings().SIGLO);
    EXPECT_EQ(programSettings().NAJUSTEIMPRESIONANCHO, 40);
    EXPECT_EQ(programSettings().CSDIARIAS, settingsBefore.CSDIARIAS);
    EXPECT_EQ(programSettings().SIFACTURACION, settingsBefore.SIFACTURACION);
}

TEST_F(ProgramSettingsDialogTest, AcceptingWithNothingChangedKeepsTheTableByteForByte) {
    // The symbol with a leading space has to survive loading and saving, and OTRACLAVE stands for
    // a key that has no control in the dialog and must not be lost.
    stored({{"SIGLO", "S"},
            {"MONEDA0", "Pesetas"},
            {"MONEDA2", "Euros"},
            {"CAMBIO02", "166.386"},
            {"SIMBOLO0", " Pts"},
            {"RESRAPIDOS", "3"},
            {"ADVSTOCKNEGATIVO", "N"},
            {"OTRACLAVE", "queda"}});
    // Saved once so that every key the settings write is in the table.
    ASSERT_TRUE(programSettings().GRABAR());
    // Taken after that first save, not after seeding, because the save may add rows and the
    // comparison would then fail for a reason unrelated to the dialog.
    const std::string before = bytes();
    {
        VPARGEN dialog(nullptr);
        dialog.SETUP(104);
        dialog.COMANDO(ui::Cmd::Accept);
    }
    EXPECT_EQ(bytes(), before);
    EXPECT_EQ(row("OTRACLAVE"), "queda");
}

TEST_F(ProgramSettingsDialogTest, DefaultButtonsSetOnlyTheirControls) {
    stored({});
    VPARGEN dialog(nullptr);
    SettingsPage& base = *dialog.page("VPARGENBASE");
    // All boxes are cleared first, so each tick found later was set by a default button and not
    // loaded from the settings.
    for (const TickCase& c : kTicks) dialog.page(c.page)->setTick(c.control, false);
    static_cast<VPARGENBASE&>(base).DEFECTO();
    EXPECT_TRUE(base.tick("ODCSIGLO"));
    EXPECT_TRUE(base.tick("ODCSIMENSCANCELAR"));
    EXPECT_FALSE(base.tick("ODCSIMINUSCULAS"));
    EXPECT_FALSE(base.tick("ODCSICODPOSTAL"));
    EXPECT_EQ(base.text("ODCAJIMPANCHO"), "0");
    EXPECT_EQ(base.text("ODCAJIMPALTO"), "0");
    // Both show "0", also once the user has been through them.
    dialog.show();
    // Qt gives the keyboard focus only to widgets of the active window, so without this the focus
    // changes below might not happen.
    QApplication::setActiveWindow(&dialog);
    for (const char* name : {"ODCAJIMPANCHO", "ODCAJIMPALTO"}) {
        auto* field = base.control<QLineEdit>(name);
        EXPECT_EQ(field->text().trimmed(), QStringLiteral("0")) << name;
        field->setFocus();
        // Moving to the check box makes the number field lose the focus, the moment when its text
        // may be formatted again.
        base.control("ODCSIGLO")->setFocus();
        EXPECT_EQ(field->text().trimmed(), QStringLiteral("0")) << name;
    }

    static_cast<VPARGENMAS*>(dialog.page("VPARGENMAS"))->DEFECTO();
    for (const TickCase& c : kTicks) {
        // The comparison goes through string_view because comparing two const char pointers would
        // compare addresses, not text.
        if (std::string_view(c.page) != "VPARGENMAS") continue;
        EXPECT_EQ(dialog.page(c.page)->tick(c.control),
                  std::string_view(c.control) == "ODCSIFACTURACION")
            << c.control;
    }
    static_cast<VPARGENADVIERTE*>(dialog.page("VPARGENADVIERTE"))->DEFECTO();
    for (const TickCase& c : kTicks) {
        if (std::string_view(c.page) != "VPARGENADVIERTE") continue;
        EXPECT_TRUE(dialog.page(c.page)->tick(c.control)) << c.control;
    }
    // The buttons worked on the controls alone; nothing was accepted, so the running settings keep
    // their value.
    EXPECT_FALSE(programSettings().SIGLO);
}

// On the general, invoices, warnings, copies and labels pages Enter goes to
// the next field as Tab does, from a check box or a number field alike; the
// language page keeps Enter to its list.
TEST_F(ProgramSettingsDialogTest, EnterMovesToTheNextFieldOnEveryPageButTheLanguagePage) {
    stored({});
    VPARGEN dialog(nullptr);
    dialog.SETUP(104);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    for (const char* name :
         {"VPARGENBASE", "VPARGENFACTURAS", "VPARGENADVIERTE", "VPARGENETIMAR", "VPARGENCS"})
        EXPECT_TRUE(dialog.page(name)->enterMoves()) << name;
    EXPECT_FALSE(dialog.page("VPARGENIDIOMA")->enterMoves());

    // Check boxes and number fields are both listed because they are different widgets and each
    // has to pass Enter on.
    const struct {
        const char* page;
        const char* field;
    } walks[] = {
        {"VPARGENBASE", "ODCSIGLO"},
        {"VPARGENBASE", "ODCAJIMPANCHO"},
        {"VPARGENFACTURAS", "ODCFACTNUEAPARTE"},
        {"VPARGENADVIERTE", "ODCVTOSPAGADOS"},
        {"VPARGENCS", "ODCDIARIAS"},
        {"VPARGENCS", "ODCANUALES"},
    };
    for (const auto& w : walks) {
        dialog.selectPage(w.page);
        QWidget* field = dialog.page(w.page)->control(w.field);
        ASSERT_NE(field, nullptr) << w.field;
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Tab);
        // The target of Tab is recorded and later compared with that of Enter, so the test holds
        // no tab order of its own and survives a rearranged page.
        QWidget* next = QApplication::focusWidget();
        // If Tab left the focus where it was, an Enter that did nothing would pass the comparison
        // below.
        ASSERT_NE(next, field) << w.field;
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), next) << w.field;
        EXPECT_TRUE(dialog.isVisible()) << w.field << ": Enter closed the dialog";
    }
    dialog.COMANDO(ui::Cmd::Cancel);
}

TEST_F(ProgramSettingsDialogTest, TheLastWarningNamesTheCompanyTax) {
    stored({});
    // The company settings are set before the dialog is built, so that the caption can pick up the
    // tax name during construction.
    companySettings().NOIVA = true;
    companySettings().ETIIVA = "IGIC";
    VPARGEN dialog(nullptr);
    const std::string caption = dialog.page("VPARGENADVIERTE")->text("ODCIVAENEXTRASBANCOS");
    EXPECT_TRUE(caption.ends_with("de alta en IGIC")) << caption;
    // These settings are global, so they are put back to a default object before other tests run.
    companySettings() = RPARAMETROS();
}

TEST_F(ProgramSettingsDialogTest, EveryPageIsPictured) {
    stored({});
    VPARGEN dialog(nullptr);
    dialog.SETUP(104);
    dialog.show();
    auto* tabs = dialog.tabs();
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Parámetros generales"));
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        // Each picture is named after its page's object name in lower case, which keeps the pages
        // from overwriting one another as long as those names differ.
        EXPECT_TRUE(test::grabToArtifact(
            &dialog, QStringLiteral("vpargen_") + tabs->widget(i)->objectName().toLower()));
    }
    dialog.COMANDO(ui::Cmd::Cancel);
}

TEST_F(ProgramSettingsDialogTest, OpeningFromTheMainWindowRepaintsOnlyAfterABackgroundChange) {
    stored({{"SIGLO", "N"}});
    for (const bool changeBackground : {false, true}) {
        int repaints = 0;
        // The callback has to be registered before EDITAPARGEN, which shows the dialog as a modal
        // window; it then plays the user's part and closes the dialog by accepting.
        test::whenModalShows([changeBackground](QWidget* window) {
            auto* dialog = dynamic_cast<VPARGEN*>(window);
            ASSERT_NE(dialog, nullptr);
            dialog->page("VPARGENBASE")->setTick("ODCSIGLO", true);
            if (changeBackground) {
                auto* video = static_cast<VPARGENVIDEO*>(dialog->page("VPARGENVIDEO"));
                // The replaced chooser returns a fixed colour at once, so no second modal window
                // opens and waits for an answer.
                video->setColourChooser([](std::uint32_t) { return 0x0000FFu; });
                video->pulsado("CFONDOGENERAL");
            }
            dialog->COMANDO(ui::Cmd::Accept);
        });
        EDITAPARGEN(nullptr, [&repaints] { ++repaints; });
        // SIGLO is ticked in both rounds, so the first one shows that accepting other settings
        // asks for no repaint.
        EXPECT_EQ(repaints, changeBackground ? 1 : 0);
        EXPECT_EQ(row("SIGLO"), "S");
    }
}

TEST_F(ProgramSettingsDialogTest, TheInstalledCommandRepaintsTheBackgroundAfterAColourChange) {
    stored({{"SIGLO", "N"}});
    core::EntryFunctions entries;
    int repaints = 0;
    // The repaint function is handed over at installation, and the command has to keep it until it
    // is run.
    installSettingsCommands(entries, [&repaints] { ++repaints; });
    const core::EntryFunction* command = entries.find("PARGEN");
    ASSERT_NE(command, nullptr);
    // As above, the callback comes first, because running the command opens the modal dialog.
    test::whenModalShows([](QWidget* window) {
        auto* dialog = dynamic_cast<VPARGEN*>(window);
        ASSERT_NE(dialog, nullptr);
        auto* video = static_cast<VPARGENVIDEO*>(dialog->page("VPARGENVIDEO"));
        video->setColourChooser([](std::uint32_t) { return 0x00FF00u; });
        video->pulsado("CFONDOGENERAL");
        dialog->COMANDO(ui::Cmd::Accept);
    });
    (*command)({}, 0);
    EXPECT_EQ(repaints, 1);
}

}  // namespace
}  // namespace vyr::settings
