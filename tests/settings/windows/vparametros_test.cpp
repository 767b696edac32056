/*
 * Drives the company settings dialog through its controls and commands, against real tables in a
 * temporary data root. SetUp writes company 1, opens it and loads it into companySettings(); a
 * test then calls open(), changes controls, sends Accept or Cancel through COMANDO, and compares
 * the dialog, the settings object and Param.dbf as dbfread reads it. Scripted user interfaces
 * answer questions and collect messages, while the chart and document doubles install themselves
 * for as long as they live. Helpers that act on a modal box or a popup menu must be armed before
 * the call that shows it.
 */
#include "settings/windows/vparametros.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <initializer_list>
#include <map>

#include "common/windows/bitmap_resources.h"
#include "common/windows/lanzamenu.h"
#include "core/clred.h"
#include "core/globals.h"
#include "core/inicio.h"
#include "dbf/dbserver.h"
#include "dbf/driver_settings.h"
#include "platform/system_text.h"
#include "platform/windows/dialog_template.h"
#include "runtime/codepage.h"
#include "runtime/date.h"
#include "settings/document_editors.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "settings/windows/chart_choosers.h"
#include "support/dbfread.h"
#include "support/files.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/windows/keldorsle.h"
#include "ui/windows/vjlee.h"

namespace vyr::settings {
namespace {

namespace fs = std::filesystem;
using P = PestanaParametros;
using Ui = test::ScriptedUserInterface;

// Company 1 of a data root, open, with the five required accounts and a
// small chart of accounts and journal.
class CompanySettingsDialogTest : public ::testing::Test {
protected:
    // Writes the tables first, each closed at the end of its own scope, then opens the company and
    // loads its settings. The order matters: ABREEMPRESA and loadCompanySettings work on what the
    // steps above them left on disk.
    void SetUp() override {
        test::ensureQtApplication();
        // The count is a process-wide global and the digit change test leaves it at 8, so each
        // test has to start by putting it back to 7.
        core::NDIGITOSCUENTA = 7;
        const fs::path root = dir_.path();
        fs::create_directories(root / "Comun");
        fs::create_directories(root / "bin");
        fs::create_directories(folder());
        core::setFolders(root.string(), (root / "bin").string());
        dbf::DBSERVER::DBCREATE(root / "Comun" / "Empresas.dbf", {{"NUMERO", 'N', 3, 0, 0},
                                                                  {"NOMBRE", 'C', 64, 0, 0},
                                                                  {"MONEDA", 'C', 1, 0, 0},
                                                                  {"HISTORICO", 'L', 1, 0, 0}});
        {
            dbf::DBSERVER list(root / "Comun" / "Empresas.dbf", false);
            ASSERT_TRUE(list.APPEND());
            // Field positions count from 1: 1 is NUMERO and 2 is NOMBRE.
            list.FIELDPUT(1, runtime::Value(1));
            list.FIELDPUT(2, runtime::Value("EJEMPLO"));
        }
        dbf::DBSERVER::DBCREATE(folder() / "Cuentas.dbf",
                                {{"CUENTA", 'C', 12, 0, 0}, {"TEXTO", 'C', 128, 0, 0}});
        {
            dbf::DBSERVER t(folder() / "Cuentas.dbf", false);
            for (const char* code : {"4300001", "5720000"}) {
                ASSERT_TRUE(t.APPEND());
                t.FIELDPUT(1, runtime::Value(code));
                t.FIELDPUT(2, runtime::Value("CUENTA"));
            }
            t.CREATEORDER("CUENTA", "", "CUENTA");
        }
        {
            // A separate object writes the first Param.dbf. LEER runs while no table exists yet,
            // so whatever is not assigned below is saved as the settings' own default.
            RPARAMETROS p;
            p.PATH = folder().string() + "/";
            p.NUMEMPRESA = 1;
            p.EMPRESA = "EJEMPLO";
            p.LEER();
            requiredAccounts(p);
            p.IDNIF = "B12345678";
            p.ENEUROS = true;
            // The only mail subject stored here. The other three rows of the mail page therefore
            // show default texts, which the cancel and accept tests rely on.
            p.ESCRIBIRCOMANDO("EMI_ASUNTO", "Factura {NUMERO}");
            ASSERT_TRUE(p.GRABAR(false));
        }
        // Ending the program would take the whole test run with it, so the end is replaced by an
        // exception that fails just the test that reached it. The earlier handler is kept for
        // TearDown.
        previousEnd_ = core::installProgramEnd([] { throw std::runtime_error("program end"); });
        ASSERT_TRUE(core::ABREEMPRESA(1));
        loadProgramSettings(root);
        // These names fill the currency box of the general page: pesetas become item 0 and euros
        // item 1.
        programSettings().MONEDA0 = "PESETAS";
        programSettings().MONEDA2 = "EUROS";
        loadCompanySettings(folder(), 1, "EJEMPLO");
        core::CLRED& own = core::INIRED({});
        own.ABRIR();
        own.PONEMPRESA(1);
        // Read last, after the setup's own writes, so that it equals the file a test starts from.
        // Whole bytes are kept rather than values, so a change anywhere in the table shows.
        before_ = test::readFile(table());
    }
    // Undoes the process-wide state while the temporary folder still exists; dir_ is removed
    // later, together with the fixture object.
    void TearDown() override {
        core::endNetwork();
        core::installProgramEnd(previousEnd_);
        dbf::setDefaultFolder({});
    }
    fs::path folder() const { return dir_.path() / "VYR001"; }
    // The five accounts the checks on accept require.
    static void requiredAccounts(RPARAMETROS& p) {
        // The codes have seven digits, as the count set in SetUp asks. Of the five only 5720000 is
        // also a row of the small chart, so a digit change can be followed for it in both tables.
        p.PTEAPLIC = "5720000";
        p.IVADEBE = "4700000";
        p.IVAHABER = "4770000";
        p.PYG = "1290000";
        p.DIFCAMBIO = "6680000";
    }
    fs::path table() const { return folder() / "Param.dbf"; }

    // The stored keys and their values, read by dbfread (values of one row).
    std::map<std::string, std::string> stored() const {
        std::map<std::string, std::string> keys;
        for (const std::string& row : test::dbfreadFields(table(), "ETIQUETA,TEXTO")) {
            // Splits at the first bar only, so a bar inside the value stays part of it. A key with
            // several rows keeps the text of the last one.
            const std::size_t bar = row.find('|');
            keys[row.substr(0, bar)] = row.substr(bar + 1);
        }
        return keys;
    }

    // Builds the dialog over companySettings(), fills it, and then sets it up under number 12 and
    // the help name "Parametros", the same two values the entry function is checked for. Filling
    // it reads Param.dbf again, so a test that changes settings beforehand must save them first.
    // The dialog is not shown: tests that need focus, sizes or visibility call show() themselves.
    // The caller owns it.
    std::unique_ptr<VPARAMETROS> open() {
        auto d = std::make_unique<VPARAMETROS>(nullptr, companySettings());
        d->DBF2VARIABLES_();
        d->SETUP(12, std::nullopt, std::nullopt, "Parametros");
        return d;
    }
    // Brings the different kinds of control to one string, so that tables of cases can hold plain
    // texts: a button reads "1" or "0" and a combo box its index. The masked field is tried first
    // and loses the blanks at both ends. A missing control, or one of another kind, fails the test
    // by its name and reads as empty.
    static QString text(VPARAMETROS& d, P p, const char* name) {
        QWidget* w = d.pagina(p)->control(name);
        if (auto* m = qobject_cast<ui::KELDORSLE*>(w)) return m->text().trimmed();
        if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
        if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
        if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->isChecked() ? "1" : "0";
        if (auto* c = qobject_cast<QComboBox*>(w)) return QString::number(c->currentIndex());
        ADD_FAILURE() << name;
        return {};
    }
    // The counterpart of text(), using the same strings. Values are put in by code and not typed,
    // so tests about what a field accepts from the keyboard use key clicks instead. A text that is
    // no number becomes 0 in a numeric field or a combo box, and a button is pressed only by "1".
    static void set(VPARAMETROS& d, P p, const char* name, const QString& value) {
        QWidget* w = d.pagina(p)->control(name);
        if (auto* m = qobject_cast<ui::KELDORSLE*>(w)) {
            if (m->TYPE() == 'N') return m->VALUE__(runtime::Value(value.toDouble()));
            return m->TEXTVALUE(platform::fromQString(value));
        }
        if (auto* e = qobject_cast<QLineEdit*>(w)) return e->setText(value);
        if (auto* l = qobject_cast<QLabel*>(w)) return l->setText(value);
        if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->setChecked(value == "1");
        if (auto* c = qobject_cast<QComboBox*>(w)) return c->setCurrentIndex(value.toInt());
        ADD_FAILURE() << name;
    }

    // A caption a page shows: a frame's title or a label's text.
    struct Caption {
        P page;
        const char* name;
        // UTF-8, unlike the texts with \x escapes elsewhere in these tests, which are
        // Windows-1252.
        const char* text;
    };
    // Each named control must be a group box or a label. A missing one ends this function, leaving
    // the captions after it unchecked, but the calling test goes on.
    static void expectCaptions(VPARAMETROS& d, std::initializer_list<Caption> captions) {
        for (const Caption& c : captions) {
            QWidget* w = d.pagina(c.page)->control(c.name);
            ASSERT_NE(w, nullptr) << c.name;
            const QString shown = qobject_cast<QGroupBox*>(w) ? qobject_cast<QGroupBox*>(w)->title()
                                                              : qobject_cast<QLabel*>(w)->text();
            EXPECT_EQ(shown, QString::fromUtf8(c.text)) << c.name;
        }
    }

    test::TempDir dir_;
    core::ProgramEnd previousEnd_;
    std::string before_;
};

// The expected values come from three places: what SetUp stored, such as the tax number and the
// accounts, the globals it set, such as the seven digits, and the defaults of the settings, such
// as "7" for INGRESOS or the REMESAS template.
TEST_F(CompanySettingsDialogTest, PagesShowTheSettings) {
    auto d = open();
    // \xE1 is the Windows-1252 byte of an accented a, and toQString turns it into the character
    // the title holds.
    EXPECT_EQ(d->windowTitle(), platform::toQString("Par\xE1metros de esta empresa"));
    ASSERT_EQ(d->TC()->count(), 8);
    EXPECT_EQ(d->TC()->tabText(5), "Emitidas y Recibidas");
    EXPECT_EQ(d->TC()->currentIndex(), 0);
    struct Case {
        P page;
        const char* control;
        QString shown;
    } cases[] = {
        {P::Datos, "NOMBRE", "EJEMPLO"},
        {P::Datos, "NIF", "B12345678"},
        {P::General, "MONEDA", "1"},
        {P::General, "SIIVA", "1"},
        {P::General, "SICONTROLFECHAS", "0"},
        {P::Cuentas, "PTEAPLIC", "5720000"},
        {P::Cuentas, "IVAHABER", "4770000"},
        {P::Cuentas, "INGRESOS", "7"},
        {P::Cuentas, "DIGITOSCUENTAS", "7"},
        {P::Cuentas, "POSDIGITOSCUENTAS", "4"},
        {P::Tesoreria, "REMESAS", "{COBROPAGO} REMESA {TEXTO}"},
        {P::Facturas, "RONUM", "1"},
        {P::Facturas, "FCPROV", "1"},
        {P::Facturacion, "IMPALBARANES", "0"},
        {P::Correo, "INICIALEXP", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(text(*d, c.page, c.control), c.shown) << c.control;
    auto* moneda = d->pagina(P::General)->control<QComboBox>("MONEDA");
    ASSERT_EQ(moneda->count(), 2);
    EXPECT_EQ(moneda->itemText(0), "PESETAS");
    EXPECT_EQ(moneda->itemText(1), "EUROS");
    auto* lv = d->pagina(P::Correo)->control<QTreeWidget>("LV");
    ASSERT_EQ(lv->topLevelItemCount(), 4);
    // Row 0 shows the subject SetUp stored and row 3 a default, so the list mixes both sources.
    EXPECT_EQ(lv->topLevelItem(0)->text(1), "Factura {NUMERO}");
    EXPECT_EQ(lv->topLevelItem(3)->text(1), "Presupuesto {NUMERO} de {FECHA}");
    // Both fields are closed because what they depend on is off: the date control box is unchecked
    // and no IRPF account is given.
    EXPECT_FALSE(d->pagina(P::General)->control("FECHAINICIO")->isEnabled());
    EXPECT_FALSE(d->pagina(P::Cuentas)->control("IRPFPORC")->isEnabled());

    d->show();
    // Going through the tabs also makes each page draw once. The page's object name keeps the
    // pictures apart.
    for (int i = 0; i < d->TC()->count(); ++i) {
        d->TC()->setCurrentIndex(i);
        EXPECT_TRUE(test::grabToArtifact(
            d.get(), QStringLiteral("company_settings_") + d->TC()->widget(i)->objectName()));
    }
    d->COMANDO(ui::Cmd::Cancel);
}

// Changes controls on all kinds of pages and accepts once, so a page that overwrote another page's
// values while saving would be noticed.
TEST_F(CompanySettingsDialogTest, AcceptStoresTheChangedControls) {
    struct Case {
        P page;
        const char* control;
        QString value;
        const char* key;
        // The text expected in the table, which differs from the value where the dialog translates
        // it: item 0 of the currency box is saved as "P", and "6, 62,x" loses its blanks and the
        // piece that is no number, leaving "6,62".
        std::string saved;
    } cases[] = {
        {P::Datos, "COMERCIAL", "TIENDA", "ID_COMERCIAL", "TIENDA"},
        {P::General, "MONEDA", "0", "EN_EUROS", "P"},
        {P::General, "SIIVA", "0", "SI_IVA", "N"},
        {P::General, "NOMSISTEMA", "IGIC", "ETI_IVA", "IGIC"},
        {P::Cuentas, "GASTOS", "6, 62,x", "G_GASTOS", "6,62"},
        {P::Cuentas, "CLVARIOS", "4300000", "CL_VARIOS", "4300000"},
        {P::Impresion, "FORMCUENTAS", "999.9.999", "FORMCUENTAS", "999.9.999"},
        {P::Tesoreria, "EXTRAS", "EXT {TEXTO}", "PLANTILLA_EXTBAN", "EXT {TEXTO}"},
        {P::Facturas, "ROFECHA", "1", "REC_ORDEN", "F"},
        {P::Facturas, "CCAJA", "1", "SICCAJAEMITIDAS", "S"},
        {P::Facturacion, "DECCANTIDADES", "3", "DEC_CANTIDADES", "3"},
        // 0 is the default, saved as one digit.
        {P::Facturacion, "ALBFECHAHOY", "1", "FECHANUEVOSALB", "0"},
        {P::Correo, "INICIALEXP", "EXP", "INICIALEXP", "EXP"},
    };
    auto d = open();
    // The cases depend on one another: SIIVA switched off is accepted only because NOMSISTEMA gets
    // a name in the same pass. Without the name the accept is refused, as
    // FailedCheckKeepsTheDialogOnItsPage shows.
    for (const Case& c : cases) set(*d, c.page, c.control, c.value);
    d->COMANDO(ui::Cmd::Accept);
    EXPECT_FALSE(d->isVisible());
    const auto keys = stored();
    for (const Case& c : cases) {
        const auto it = keys.find(c.key);
        // A key that is absent compares as an empty text, so the failure names the key and the
        // remaining cases still run; at() would throw and end the test.
        EXPECT_EQ(it == keys.end() ? std::string() : it->second, c.saved) << c.key;
    }
    // An account no case touched must come through the saving unchanged.
    EXPECT_EQ(keys.at("PTE_APLIC"), "5720000");
    // The next opening shows what was saved.
    auto again = open();
    for (const Case& c : cases) {
        // Left out because the field shows the cleaned list "6,62" when opened again, not the text
        // that was entered.
        if (c.page == P::Cuentas && std::string(c.control) == "GASTOS") continue;
        EXPECT_EQ(text(*again, c.page, c.control), c.value) << c.control;
    }
    again->COMANDO(ui::Cmd::Cancel);
}

// A cancel writes nothing; an accept that changes nothing writes the whole
// table, so the mail subjects it showed by default are stored.
TEST_F(CompanySettingsDialogTest, CancelWritesNothingAndAnUnchangedAcceptStoresWhatItShowed) {
    {
        auto d = open();
        set(*d, P::Datos, "COMERCIAL", "TIENDA");
        set(*d, P::General, "SOLOLECTURA", "1");
        Ui ui;
        // Leaving a changed dialog may bring up a question. The yes is there for it, and
        // allowUnusedAnswers keeps an answer nobody asked for from counting as a failure.
        ui.answerYes().allowUnusedAnswers();
        d->COMANDO(ui::Cmd::Cancel);
    }
    EXPECT_EQ(test::readFile(table()), before_);
    // The settings in memory must be untouched as well as the file, since the dialog was built on
    // this very object.
    EXPECT_TRUE(companySettings().IDCOMERCIAL.empty());
    EXPECT_FALSE(companySettings().SOLOLECTURA);

    // Makes sure the table does not hold the key yet, so that finding it after the accept proves
    // that the accept wrote it.
    ASSERT_EQ(stored().count("ALBE_ASUNTO"), 0u);
    auto d = open();
    d->COMANDO(ui::Cmd::Accept);
    EXPECT_FALSE(d->isVisible());
    const auto keys = stored();
    EXPECT_EQ(keys.at("EMI_ASUNTO"), "Factura {NUMERO}");
    EXPECT_EQ(keys.at("ALBE_ASUNTO"), "Albarán {NUMERO} de {FECHA}");
    EXPECT_EQ(keys.at("PREE_ASUNTO"), "Presupuesto {NUMERO} de {FECHA}");
    EXPECT_EQ(keys.at("ID_NIF"), "B12345678");
}

// A stored registration date other than "H" and "A" opens with neither
// radio pressed, and the accept then stores "A".
TEST_F(CompanySettingsDialogTest, AnUnknownRegistrationDatePressesNeitherRadio) {
    companySettings().FECREGRECIBIDAS = "X";
    // Saved and not just assigned, because open() takes its values from the table.
    ASSERT_TRUE(companySettings().GRABAR(false));
    auto d = open();
    EXPECT_EQ(text(*d, P::Facturas, "FRHOY"), "0");
    EXPECT_EQ(text(*d, P::Facturas, "FRASIENTO"), "0");
    d->COMANDO(ui::Cmd::Accept);
    // With neither radio pressed the "X" is not carried over: the accept replaces it.
    EXPECT_EQ(stored().at("FECHAREGRECIBIDAS"), "A");
}

// Accepted, the settings say what they saved; cancelled, they say nothing.
TEST_F(CompanySettingsDialogTest, EntryFunctionShowsTheOpenCompanyModally) {
    Ui ui;
    // Armed first, because EDITAPARAMETROS returns only once its dialog is closed; the function
    // given here runs while that call is still waiting. A failed assertion inside it leaves only
    // this inner function.
    test::whenModalShows([](QWidget* w) {
        auto* d = dynamic_cast<VPARAMETROS*>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->NDIALOGO(), 12);
        EXPECT_EQ(d->CAYUDA(), "Parametros");
        set(*d, P::Datos, "COMERCIAL", "TIENDA");
        d->COMANDO(ui::Cmd::Accept);
    });
    // 1 is the answer for an accepted dialog. The cancelled run below is held only to any other
    // value.
    EXPECT_EQ(EDITAPARAMETROS(nullptr), 1);
    EXPECT_EQ(stored().at("ID_COMERCIAL"), "TIENDA");
    // The message is compared in Windows-1252, so the UTF-8 literal goes through w1252 first.
    EXPECT_EQ(ui.texts(Ui::What::Message),
              (std::vector<std::string>{
                  runtime::w1252("Guardados los parámetros de la empresa nº 1 : EJEMPLO")}));

    // Forgets the message of the first run, so that the empty list expected below speaks of the
    // second run alone.
    ui.clear();
    test::whenModalShows([](QWidget* w) { dynamic_cast<VPARAMETROS*>(w)->close(); });
    EXPECT_NE(EDITAPARAMETROS(nullptr), 1);
    EXPECT_TRUE(ui.texts(Ui::What::Message).empty());
}

TEST_F(CompanySettingsDialogTest, ReadOnlyUserCannotSave) {
    // The flag belongs to the user and not to the company, whose own settings still allow writing.
    // It is taken back before the dialog is cancelled.
    core::clred()->USUARIO.LSOLOLECTURA = true;
    auto d = open();
    d->show();
    set(*d, P::Datos, "COMERCIAL", "TIENDA");
    {
        Ui ui;
        d->COMANDO(ui::Cmd::Accept);
        // Just the number of messages is checked here, not the wording.
        EXPECT_EQ(ui.texts(Ui::What::Message).size(), 1u);
    }
    // A refused accept leaves the dialog open, so what the user entered is not lost.
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(test::readFile(table()), before_);
    core::clred()->USUARIO.LSOLOLECTURA = false;
    Ui ui;
    ui.answerYes().allowUnusedAnswers();
    d->COMANDO(ui::Cmd::Cancel);
}

// Each case breaks one rule on a newly opened dialog. The accept has to give exactly one message,
// bring the page at fault to the front, stay open and leave the table alone.
TEST_F(CompanySettingsDialogTest, FailedCheckKeepsTheDialogOnItsPage) {
    struct Case {
        P page;
        const char* control;
        QString value;
        std::string message;
        // The index of the tab expected in front, counted from 0.
        int tab;
    } cases[] = {
        {P::Cuentas, "PYG", "", "Falta la cuenta de P\xE9rdidas y Ganancias", 2},
        {P::General, "SIIVA", "0",
         "Se ha de indicar un nombre al sistema impositivo si no es el de IVA", 1},
        {P::Cuentas, "DIGITOSCUENTAS", "13",
         "Los d\xEDgitos de las cuentas han de estar entre 1 y 12", 2},
    };
    for (const Case& c : cases) {
        auto d = open();
        d->show();
        // Starts on the last page, which none of the cases expects, so the right index afterwards
        // can only come from the failed check.
        d->TC()->setCurrentIndex(7);
        set(*d, c.page, c.control, c.value);
        Ui ui;
        d->COMANDO(ui::Cmd::Accept);
        EXPECT_EQ(ui.texts(Ui::What::Message), std::vector<std::string>{c.message}) << c.control;
        EXPECT_EQ(d->TC()->currentIndex(), c.tab) << c.control;
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(test::readFile(table()), before_);
        // Queued after the accept and not before, so a question asked during the accept would find
        // no answer waiting; the yes is meant for the cancel alone.
        ui.answerYes().allowUnusedAnswers();
        d->COMANDO(ui::Cmd::Cancel);
    }
}

TEST_F(CompanySettingsDialogTest, SearchButtonsChooseAccountsAndPlans) {
    // With no chart services installed the plans on offer come from the folders found here, and a
    // plan is shown by its code instead of a title.
    fs::create_directories(dir_.path() / "modelos" / "estandar" / "pgcs" / "pgc2007");
    fs::create_directories(dir_.path() / "modelos" / "estandar" / "pgcs" / "otros");
    auto d = open();
    auto* cuentas = d->pagina(P::Cuentas);
    const auto click = [&](const char* button) { cuentas->control<QPushButton>(button)->click(); };
    Ui ui;
    // One answer for each account button pressed below, in order: row 0 of the chart is 4300001,
    // row 1 is 5720000, and the empty answer is a cancelled chooser.
    ui.answerChoice(0).answerChoice(1).answerChoice(std::nullopt);
    click("BUSCARIRPFCUENTA");
    EXPECT_EQ(text(*d, P::Cuentas, "IRPFCUENTA"), "4300001");
    // Choosing an IRPF account opens the percentage, which was closed while there was none.
    EXPECT_TRUE(cuentas->control("IRPFPORC")->isEnabled());
    click("BUSCARPYG");
    EXPECT_EQ(text(*d, P::Cuentas, "PYG"), "5720000");
    click("BUSCARPYG");  // cancelled: unchanged
    EXPECT_EQ(text(*d, P::Cuentas, "PYG"), "5720000");
    // Popup items are counted from 1. The first plan is the folder "pgc2007", whose name becomes a
    // code in capitals.
    test::pickPopupItem(1);
    click("BUSCARPGC");
    EXPECT_EQ(d->PGC(), "PGC2007");
    EXPECT_EQ(text(*d, P::Cuentas, "PGC"), "PGC2007");
    set(*d, P::Cuentas, "IRPFPORC", "15");
    // Clearing the account has to take the percentage along: the number goes back to 0 and the
    // field closes again.
    click("BORRARIRPF");
    EXPECT_EQ(text(*d, P::Cuentas, "IRPFCUENTA"), "");
    EXPECT_EQ(cuentas->control<ui::KELDORSLE>("IRPFPORC")->VALUE(), runtime::Value(0.0));
    // A zero in the field is handed on as an empty text, not as "0".
    EXPECT_EQ(d->valores().irpfPorc, "");
    EXPECT_FALSE(cuentas->control("IRPFPORC")->isEnabled());
    ui.answerYes().allowUnusedAnswers();
    d->COMANDO(ui::Cmd::Cancel);
}

// The account fields, the plan's title and the two due-date rules are fixed
// texts showing their value, without a frame of their own.
TEST_F(CompanySettingsDialogTest, AccountFieldsAndDueDateRulesAreFixedTexts) {
    auto d = open();
    const std::pair<P, const char*> texts[] = {
        {P::Cuentas, "PYG"},           {P::Cuentas, "PTEAPLIC"}, {P::Cuentas, "DIFCAMBIO"},
        {P::Cuentas, "IVADEBE"},       {P::Cuentas, "IVAHABER"}, {P::Cuentas, "CLVARIOS"},
        {P::Cuentas, "CLOCASIONALES"}, {P::Cuentas, "PRVARIOS"}, {P::Cuentas, "PROCASIONALES"},
        {P::Cuentas, "IRPFCUENTA"},    {P::Cuentas, "PGC"},      {P::Facturas, "TEXTOVTO"},
        {P::Facturas, "TEXTOVTOIRPF"}};
    for (const auto& [page, name] : texts) {
        auto* label = d->pagina(page)->control<QLabel>(name);
        ASSERT_NE(label, nullptr) << name;
        // The absence of a frame is a property of the label itself, so this holds without showing
        // the dialog.
        EXPECT_EQ(label->frameShape(), QFrame::NoFrame) << name;
    }
    EXPECT_EQ(text(*d, P::Cuentas, "PTEAPLIC"), "5720000");
    Ui ui;
    ui.answerYes().allowUnusedAnswers();
    d->COMANDO(ui::Cmd::Cancel);
}

// The chart's side of the accounts page: two plans by their titles, then no
// plan, and an account chooser that records the code it opened at and
// answers from a queue (empty: cancelled).
class TwoPlanChart : public ChartChoosers {
public:
    // Takes the place of the current choosers and puts them back on destruction. The object must
    // therefore outlive the dialogs that use it, which the tests get by declaring it before them,
    // and several such objects have to go in the reverse order of their coming.
    TwoPlanChart() : previous_(installChartChoosers(this)) {}
    ~TwoPlanChart() override { installChartChoosers(previous_); }
    std::vector<Plan> plans() override {
        // Each plan is a title and a code. The first code is in small letters here, yet the tests
        // expect it back from the dialog as PGC2007.
        return {{"Plan General 2007", "pgc2007"},
                {"Plan de Pymes", "PGCPYMES"},
                {"Sin plan contable asociado", "SINPLAN"}};
    }
    // Knows the codes in capitals only. Anything else, an empty code included, gets the title for
    // no plan, which is how a stored "PGC1990" comes to show it.
    std::string planTitle(const std::string& code) override {
        if (code == "PGC2007") return "Plan General 2007";
        if (code == "PGCPYMES") return "Plan de Pymes";
        return "Sin plan contable asociado";
    }
    // The plan of small companies names its general accounts.
    std::vector<std::pair<std::string, std::string>> planAccounts(
        const std::string& code) override {
        // The other plans name no accounts, so choosing one of them fills nothing in.
        if (code != "PGCPYMES") return {};
        // The keys are those of the settings table. IVA_DEBE differs from the 4700000 the
        // fixture's company gives, which lets a test see whether an account already given is
        // replaced.
        return {{"TITULO", "Plan de Pymes"}, {"PYG", "1290000"},       {"PTE_APLIC", "5550000"},
                {"IVA_DEBE", "4709000"},     {"IVA_HABER", "4750000"}, {"DIF_CAMBIO", "6680000"}};
    }
    void chooseAccount(QLabel& label) override {
        // Recorded before the label changes, so that the list holds the code the chooser was
        // opened at and not the one it answered.
        openedAt.push_back(label.text());
        const QString answer = answers.empty() ? QString() : answers.front();
        if (!answers.empty()) answers.erase(answers.begin());
        if (!answer.isEmpty()) label.setText(answer);
    }
    std::vector<QString> openedAt, answers;

private:
    // Not owned, only remembered for the destructor; it may be null.
    ChartChoosers* previous_;
};

TEST_F(CompanySettingsDialogTest, ThePlanIsShownByItsTitleAndChosenFromTheMenuOfTitles) {
    TwoPlanChart chart;
    const std::string none = "Sin plan contable asociado";
    struct Loaded {
        const char* stored;
        const char* shown;
    };
    // A known plan shows its title. No plan, an empty code and a code the chart does not know all
    // show the same text.
    for (const Loaded& c : {Loaded{"PGC2007", "Plan General 2007"}, Loaded{"SINPLAN", none.c_str()},
                            Loaded{"", none.c_str()}, Loaded{"PGC1990", none.c_str()}}) {
        companySettings().PGC = c.stored;
        // The code has to be in the table, since each opening reads it from there.
        ASSERT_TRUE(companySettings().GRABAR(false));
        auto d = open();
        EXPECT_EQ(text(*d, P::Cuentas, "PGC"), c.shown) << c.stored;
        d->COMANDO(ui::Cmd::Cancel);
    }

    auto d = open();
    auto* cuentas = d->pagina(P::Cuentas);
    Ui ui;
    // The second title, Plan de Pymes, is taken as soon as the click below opens the menu.
    test::pickPopupItem(2);
    cuentas->control<QPushButton>("BUSCARPGC")->click();
    // The menu lists the titles, no plan last.
    QStringList items;
    // The menu can still be read after the choice, so its titles are compared here and not while
    // it is open.
    for (QAction* a : common::popupMenu(1)->actions()) items << a->text();
    EXPECT_EQ(items,
              (QStringList{"Plan General 2007", "Plan de Pymes", QString::fromLatin1(none)}));
    EXPECT_EQ(d->PGC(), "PGCPYMES");
    EXPECT_EQ(text(*d, P::Cuentas, "PGC"), "Plan de Pymes");
    // Changing to a real plan gives one box, which tells the user that the accounts themselves are
    // not converted.
    ASSERT_EQ(ui.texts(Ui::What::Message).size(), 1u);
    EXPECT_EQ(ui.texts(Ui::What::Message)[0],
              "Este cambio del plan contable asociado, no supone la conversi\xF3n de las "
              "cuentas.\r\nSi precisa un cambio de cuentas, use la opci\xF3n del men\xFA "
              "Contabilidad, Otros, Cambio de plan contable.");

    // The menu ids run from 20000 in the order of the titles: 20000 is PGC2007, 20001 PGCPYMES and
    // 20002 no plan. With three titles the range ends there, so 19999 and 20003 change nothing.
    d->MENUCOMMAND(20002);  // no plan: no box
    EXPECT_EQ(d->PGC(), "SINPLAN");
    EXPECT_EQ(text(*d, P::Cuentas, "PGC"), QString::fromLatin1(none));
    d->MENUCOMMAND(19999);  // out of the list: nothing
    d->MENUCOMMAND(20003);
    EXPECT_EQ(d->PGC(), "SINPLAN");
    // Still the one box from the first choice: neither choosing no plan nor the two ids out of
    // range added another.
    EXPECT_EQ(ui.texts(Ui::What::Message).size(), 1u);
    d->MENUCOMMAND(20000);
    EXPECT_EQ(d->PGC(), "PGC2007");
    EXPECT_EQ(ui.texts(Ui::What::Message).size(), 2u);

    d->COMANDO(ui::Cmd::Accept);
    EXPECT_EQ(stored().at("PGC"), "PGC2007");
}

// The accounts the settings cannot do without, missing, take the plan's at
// once, when the dialog opens on a company with a plan or when a plan is
// chosen; an account the company gave stays. Without a plan they stay empty
// and the first one missing stops the accept.
TEST_F(CompanySettingsDialogTest, MissingAccountsTakeThePlansAccounts) {
    TwoPlanChart chart;
    // Two of the five required accounts are emptied and the other three kept, so the opening must
    // tell missing accounts from given ones.
    companySettings().PYG.clear();
    companySettings().PTEAPLIC.clear();
    companySettings().PGC = "PGCPYMES";
    ASSERT_TRUE(companySettings().GRABAR(false));
    {
        auto d = open();
        EXPECT_EQ(text(*d, P::Cuentas, "PYG"), "1290000");
        EXPECT_EQ(text(*d, P::Cuentas, "PTEAPLIC"), "5550000");
        // The company's own account stays, although the plan names 4709000 for it.
        EXPECT_EQ(text(*d, P::Cuentas, "IVADEBE"), "4700000");
        // Without a queued answer: the accept has to go through with no question asked.
        Ui ui;
        d->COMANDO(ui::Cmd::Accept);
        EXPECT_FALSE(d->isVisible());
    }
    EXPECT_EQ(stored().at("PYG"), "1290000");
    EXPECT_EQ(stored().at("PTE_APLIC"), "5550000");
    EXPECT_EQ(stored().at("IVA_DEBE"), "4700000");

    companySettings().PYG.clear();
    // Now nothing can supply the missing account. PTE_APLIC is no longer missing, as the accept
    // above stored the plan's 5550000.
    companySettings().PGC = "SINPLAN";
    ASSERT_TRUE(companySettings().GRABAR(false));
    auto d = open();
    EXPECT_EQ(text(*d, P::Cuentas, "PYG"), "");
    {
        Ui ui;
        // Refused, and the dialog stays open, so the same one is used again below to choose a plan
        // and try once more.
        d->COMANDO(ui::Cmd::Accept);
        EXPECT_EQ(ui.texts(Ui::What::Message),
                  std::vector<std::string>{"Falta la cuenta de P\xE9rdidas y Ganancias"});
    }
    Ui ui;
    ui.allowUnusedAnswers();
    // 20001 is the second plan. Choosing it fills the empty account at once, before the accept
    // looks for it.
    d->MENUCOMMAND(20001);
    EXPECT_EQ(text(*d, P::Cuentas, "PYG"), "1290000");
    d->COMANDO(ui::Cmd::Accept);
    EXPECT_EQ(stored().at("PYG"), "1290000");
    EXPECT_EQ(stored().at("PGC"), "PGCPYMES");
}

TEST_F(CompanySettingsDialogTest, AccountButtonsOpenTheChartAndThePercentageIsAnAmountField) {
    TwoPlanChart chart;
    auto d = open();
    auto* cuentas = d->pagina(P::Cuentas);
    const auto click = [&](const char* button) { cuentas->control<QPushButton>(button)->click(); };
    // One answer for each click: the first sets the IRPF account, the empty one stands for a
    // cancelled chooser and the last changes PYG.
    chart.answers = {"4300001", "", "1290001"};
    click("BUSCARIRPFCUENTA");
    EXPECT_EQ(text(*d, P::Cuentas, "IRPFCUENTA"), "4300001");
    EXPECT_TRUE(cuentas->control("IRPFPORC")->isEnabled());
    click("BUSCARPYG");  // cancelled: unchanged
    click("BUSCARPYG");
    // The first chooser opens at nothing. The other two both open at 1290000, because the
    // cancelled one between them left the label as it was.
    EXPECT_EQ(chart.openedAt, (std::vector<QString>{"", "1290000", "1290000"}));
    EXPECT_EQ(text(*d, P::Cuentas, "PYG"), "1290001");

    auto* porc = cuentas->control<ui::KELDORSLE>("IRPFPORC");
    ASSERT_NE(porc, nullptr);
    // Two places follow the point, which is why "15" typed below is stored as "15.00".
    EXPECT_EQ(porc->engine().templateText(), "9999.99");
    for (const char* n : {"DIGITOSCUENTAS", "POSDIGITOSCUENTAS"}) {
        auto* digits = cuentas->control<ui::KELDORSLE>(n);
        ASSERT_NE(digits, nullptr) << n;
        EXPECT_EQ(digits->engine().templateText(), "99") << n;
    }
    porc->setFocus();
    QTest::keyClicks(porc, "15");
    d->COMANDO(ui::Cmd::Accept);
    EXPECT_EQ(stored().at("IRPF_CUENTA"), "4300001");
    EXPECT_EQ(stored().at("IRPF_PORCENTAJE"), "15.00");
    EXPECT_EQ(stored().at("PYG"), "1290001");
}

// Records what the settings pages ask of the document services and answers
// due-date rules from a queue.
class RecordingEditors : public DocumentEditors {
public:
    // Installs itself and restores the previous services in the same way as TwoPlanChart.
    RecordingEditors() : previous_(installDocumentEditors(this)) {}
    ~RecordingEditors() override { installDocumentEditors(previous_); }
    void EDICIONPLANTILLAS(int tabla) override { tablas.push_back(tabla); }
    std::string EDICIONVTOAUT(const std::string& regla, const std::string& titulo) override {
        // Keeps the rule the editor was opened with, so a test can see that the current text of
        // the label was handed over.
        reglas.push_back(regla);
        EXPECT_EQ(titulo, "");
        // Takes one answer for each call, so a test must queue as many as it has clicks before
        // pressing a due-date button. An empty answer means cancelled.
        std::string r = respuestas.front();
        respuestas.erase(respuestas.begin());
        return r;
    }
    std::vector<int> tablas;
    std::vector<std::string> reglas, respuestas;

private:
    DocumentEditors* previous_;
};

TEST_F(CompanySettingsDialogTest, TemplateAndDueDateButtonsOpenTheDocumentServices) {
    auto d = open();
    const auto click = [&](P p, const char* button) {
        d->pagina(p)->control<QPushButton>(button)->click();
    };
    {
        // Without the document services the buttons only say so.
        Ui ui;
        click(P::Facturas, "PLANTEMITIDAS");
        click(P::Facturas, "BUSCARVTO");
        // One message for each of the two buttons, and the rule stays empty.
        EXPECT_EQ(ui.texts(Ui::What::Message).size(), 2u);
        EXPECT_EQ(text(*d, P::Facturas, "TEXTOVTO"), "");
    }
    // Installed after the dialog was opened, and the same dialog uses it from here on: the
    // services are looked up when a button is pressed and not when the dialog is built.
    RecordingEditors editors;
    const std::pair<P, const char*> buttons[] = {
        {P::Facturas, "PLANTEMITIDAS"},   {P::Facturas, "PLANTRECIBIDAS"},
        {P::Facturacion, "PLANTALBEMI"},  {P::Facturacion, "PLANTALBREC"},
        {P::Facturacion, "PLANTALBPRE"},  {P::Facturacion, "PLANTALBPED"},
        {P::Facturacion, "PLANTALBPEDE"}, {P::Facturacion, "PLANTALBINV"}};
    for (const auto& [page, button] : buttons) click(page, button);
    // The table numbers in the order of the buttons above: PLANTEMITIDAS asks for 4,
    // PLANTRECIBIDAS for 14, and so on to 34 for PLANTALBINV.
    EXPECT_EQ(editors.tablas, (std::vector<int>{4, 14, 30, 31, 33, 40, 47, 34}));

    // The first answer sets the invoice rule, the empty one is a cancelled editor and the third
    // goes to the IRPF rule.
    editors.respuestas = {"D=15 M+1 A=", "", "D=30 M+2 A="};
    click(P::Facturas, "BUSCARVTO");
    EXPECT_EQ(text(*d, P::Facturas, "TEXTOVTO"), "D=15 M+1 A=");
    click(P::Facturas, "BUSCARVTO");  // cancelled: unchanged
    EXPECT_EQ(text(*d, P::Facturas, "TEXTOVTO"), "D=15 M+1 A=");
    click(P::Facturas, "BUSCARVTOIRPF");
    // The second opening already gets the rule the first one set. The IRPF rule was never touched,
    // so its editor opens at the default "D=20 M+1 A=".
    EXPECT_EQ(editors.reglas, (std::vector<std::string>{"", "D=15 M+1 A=", "D=20 M+1 A="}));
    EXPECT_EQ(text(*d, P::Facturas, "TEXTOVTOIRPF"), "D=30 M+2 A=");
    click(P::Facturas, "BORRARVTO");
    EXPECT_EQ(text(*d, P::Facturas, "TEXTOVTO"), "");
    // Clearing one rule leaves the other alone.
    EXPECT_EQ(d->valores().textoVtoIrpf, "D=30 M+2 A=");
    Ui ui;
    ui.answerYes().allowUnusedAnswers();
    d->COMANDO(ui::Cmd::Cancel);
}

TEST_F(CompanySettingsDialogTest, TemplateFieldsAreSixtyFourCharacterFieldsWithTokenMenus) {
    auto d = open();
    auto* emitidas = d->pagina(P::Facturas)->control<ui::KELDORSLE>("EMITIDASCON");
    ASSERT_NE(emitidas, nullptr);
    for (const auto& [page, name] :
         {std::pair{P::Facturas, "RECIBIDASCON"}, std::pair{P::Tesoreria, "EMITIDAS"},
          std::pair{P::Tesoreria, "REMESAS"}}) {
        auto* field = d->pagina(page)->control<ui::KELDORSLE>(name);
        ASSERT_NE(field, nullptr) << name;
        EXPECT_EQ(field->engine().templateText().size(), 64u) << name;
    }
    // Six characters too many: the field cuts the value even when it is set by code and not typed.
    emitidas->TEXTVALUE(std::string(70, 'x'));
    EXPECT_EQ(d->valores().emitidasCon, std::string(64, 'x'));

    // The right button offers the tokens; the fourth inserts the invoice
    // number at the caret and leaves it selected.
    d->show();
    emitidas->TEXTVALUE(std::string("Emi. "));
    emitidas->setFocus();
    // Right after the five characters of "Emi. ", so the token lands at the end of the text.
    emitidas->setCursorPosition(5);
    test::pickPopupItem(4);
    QTest::mouseClick(emitidas, Qt::RightButton, {}, QPoint(4, 4));
    EXPECT_EQ(d->valores().emitidasCon, "Emi. {FACTURA}");
    // Left selected, the token can be replaced by typing over it.
    EXPECT_EQ(emitidas->selectedText(), "{FACTURA}");
    QStringList items;
    for (QAction* a : common::popupMenu(1)->actions()) items << a->text();
    ASSERT_EQ(items.size(), 8);
    EXPECT_EQ(items[0], "Valor por defecto Emi. {PLANTILLA} {?COMERCIAL}");
    EXPECT_EQ(items[3], QString::fromUtf8("Número de factura {FACTURA}"));
    // Every item shows its label, a blank and what it puts in, the default
    // template too; a label naming its token stands alone.
    struct Item {
        P page;
        const char* field;
        // Counted from 0 in the list of shown texts, whereas pickPopupItem counts from 1.
        int item;
        const char* label;
    };
    for (const Item& c :
         {Item{P::Facturas, "RECIBIDASCON", 0, "Valor por defecto Rec. {PLANTILLA} {?COMERCIAL}"},
          Item{P::Tesoreria, "TRASFERENCIAS", 0,
               "Valor por defecto TRANSFERENCIA {ADESDE} {BANCO} {DESDEA} {OTROBANCO}"},
          Item{P::Tesoreria, "DIRECTOS", 1, "Texto del directo {DIRECTO}"},
          Item{P::Tesoreria, "REMESAS", 1, "Fecha {FECHA}"}}) {
        SCOPED_TRACE(c.field);
        auto* field = d->pagina(c.page)->control<ui::KELDORSLE>(c.field);
        ASSERT_NE(field, nullptr);
        // Opening the menu also picks an item, which changes the field, so its text is kept here
        // and put back at the end of each round.
        const std::string before = field->TEXTVALUE();
        field->TEXTVALUE(std::string("x"));
        test::pickPopupItem(2);
        QTest::mouseClick(field, Qt::RightButton, {}, QPoint(4, 4));
        QStringList shown;
        for (QAction* a : common::popupMenu(1)->actions()) shown << a->text();
        ASSERT_GT(shown.size(), c.item);
        EXPECT_EQ(shown[c.item], QString::fromUtf8(c.label));
        field->TEXTVALUE(before);
    }

    // Items by their ids: the first replaces the whole text.
    d->LANZAMENU(1001);
    EXPECT_EQ(d->valores().emitidasCon, "Emi. {PLANTILLA} {?COMERCIAL}");
    d->pagina(P::Facturas)->control<ui::KELDORSLE>("RECIBIDASCON")->TEXTVALUE(std::string());
    d->LANZAMENU(2009);
    EXPECT_EQ(d->valores().recibidasCon, "{FPROV}");
    auto* recibidas = d->pagina(P::Tesoreria)->control<ui::KELDORSLE>("RECIBIDAS");
    recibidas->TEXTVALUE(std::string());
    recibidas->setCursorPosition(0);
    d->LANZAMENU(3105);
    // The templates of the treasury page travel as a list, in which received invoices come first.
    EXPECT_EQ(d->valores().tesoreria[0], "{NOMBRE}");
    d->LANZAMENU(1099);  // no such item: nothing
    EXPECT_EQ(d->valores().emitidasCon, "Emi. {PLANTILLA} {?COMERCIAL}");
    Ui ui;
    ui.answerYes().allowUnusedAnswers();
    d->COMANDO(ui::Cmd::Cancel);
}

TEST_F(CompanySettingsDialogTest, MailPageFramesItsFieldsAndTakesThePrefixInCapitals) {
    auto d = open();
    auto* mail = d->pagina(P::Correo);
    EXPECT_EQ(mail->control<QGroupBox>("GROUPBOX8")->title(),
              QString::fromUtf8("Exportación de ficheros"));
    EXPECT_EQ(mail->control<QGroupBox>("GROUPBOX9")->title(), "Correo");
    EXPECT_EQ(mail->control<QLabel>("NOMPDF")->text(), "Prefijo de los ficheros generados :");
    auto* prefix = mail->control<ui::KELDORSLE>("INICIALEXP");
    ASSERT_NE(prefix, nullptr);
    d->show();
    d->TC()->setCurrentWidget(mail);
    prefix->setFocus();
    // Typed key by key in small letters; the field, not the test, makes them capitals.
    QTest::keyClicks(prefix, "exp");
    d->COMANDO(ui::Cmd::Accept);
    EXPECT_EQ(stored().at("INICIALEXP"), "EXP");
}

TEST_F(CompanySettingsDialogTest, TreasuryPageNamesEachTemplateInItsFrame) {
    auto d = open();
    auto* page = d->pagina(P::Tesoreria);
    EXPECT_EQ(page->control<QGroupBox>("GB4")->title(),
              QString::fromUtf8("Descripción automática en Tesorería"));
    // Control names and the captions they must show, in UTF-8. Both loops below use the list,
    // first for the texts and then for the bold hint lines.
    const std::pair<const char*, const char*> labels[] = {
        {"FT4", "F. recibidas :"},
        {"FT5", "F. emitidas :"},
        {"FT11", "Mov. extras :"},
        {"FT12", "Transferencias  entre bancos :"},
        {"FT13", "En la relación de Directos :"},
        {"FT14", "Directo a subcuenta :"},
        {"FT15", "Remesas de vencimientos :"},
        {"FT16", "Pendiente de aplicación :"},
        {"FT7", "Situándose en un campo y pulsando el botón derecho"},
        {"FT8", "del ratón le permitirá insertar correctamente los parámetros"}};
    for (const auto& [name, caption] : labels) {
        auto* label = page->control<QLabel>(name);
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->text(), QString::fromUtf8(caption)) << name;
    }
    // Only the two hint lines are bold.
    for (const auto& [name, caption] : labels) {
        // Compared as string_view, because comparing the two character pointers would not compare
        // the texts.
        const bool hint = std::string_view(name) == "FT7" || std::string_view(name) == "FT8";
        EXPECT_EQ(page->control<QLabel>(name)->font().bold(), hint) << name;
    }
    // Each label stands beside its field.
    EXPECT_LE(std::abs(page->control("FT16")->geometry().center().y() -
                       page->control("PENDIENTES")->geometry().center().y()),
              3);
    Ui ui;
    ui.answerYes().allowUnusedAnswers();
    d->COMANDO(ui::Cmd::Cancel);
}

TEST_F(CompanySettingsDialogTest, IdentityPageFramesItsFieldsAndLimitsThem) {
    auto d = open();
    expectCaptions(*d, {
                           {P::Datos, "GROUPBOX3", "Identificación"},
                           {P::Datos, "GROUPBOX4", "Dirección"},
                           {P::Datos, "GROUPBOX5", "Datos fiscales"},
                           {P::Datos, "FIXEDTEXT14", "Nombre de la empresa :"},
                           {P::Datos, "FIXEDTEXT10", "Administrador :"},
                       });

    d->show();
    // The postal code takes five digits and nothing else; the name 64
    // characters.
    auto* postal = d->pagina(P::Datos)->control<ui::KELDORSLE>("COD_POSTAL");
    ASSERT_NE(postal, nullptr);
    postal->setFocus();
    QTest::keyClicks(postal, "28a01234");
    // Of "28a01234" the letter is refused and the digits fill the field up to 28012; the last two,
    // 3 and 4, find no room. Position 5 of the identity values is the postal code and position 0
    // the name.
    EXPECT_EQ(d->valores().identidad[5], "28012");
    auto* name = d->pagina(P::Datos)->control<ui::KELDORSLE>("NOMBRE");
    ASSERT_NE(name, nullptr);
    name->TEXTVALUE(std::string(70, 'N'));
    EXPECT_EQ(d->valores().identidad[0], std::string(64, 'N'));

    Ui ui;
    ui.answerYes().allowUnusedAnswers();
    d->COMANDO(ui::Cmd::Cancel);
}

TEST_F(CompanySettingsDialogTest, GeneralAndDisplayPagesFrameTheirFields) {
    auto d = open();
    expectCaptions(
        *d, {
                {P::General, "GROUPBOX4", "Moneda"},
                {P::General, "GROUPBOX5", "Sistema impositivo en facturación"},
                {P::General, "GROUPBOX6", "Generación de asientos contables"},
                {P::General, "GROUPBOX7", "Periodo contable"},
                {P::General, "ETISISTEMA", "Nombre del sistema :"},
                {P::General, "ETISISTEMA1", "Desde :"},
                {P::General, "ETISISTEMA2", "Hasta :"},
                {P::Impresion, "GROUPBOX3", "Visualización de cuentas"},
                {P::Impresion, "FIXEDTEXT2", "Formato :"},
                {P::Impresion, "FIXEDTEXT3",
                 "Los 9 se sustituyen por los dígitos de la cuenta, el resto de signos se mostrará "
                 "literalmente"},
                {P::Impresion, "FIXEDTEXT4", "999.9.999, convertirá 4301003 en 430.1.003"},
            });

    d->show();
    // Opening a field by its box takes the user there.
    d->TC()->setCurrentWidget(d->pagina(P::General));
    d->activateWindow();
    // A control has the focus only while its window is active, so the focus checks below would
    // fail without this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    auto* general = d->pagina(P::General);
    // click() and not setChecked(), since the box must behave as if the user had pressed it: it
    // opens the date field and moves the focus there.
    general->control<QCheckBox>("SICONTROLFECHAS")->click();
    EXPECT_TRUE(general->control("FECHAINICIO")->isEnabled());
    EXPECT_TRUE(general->control("FECHAINICIO")->hasFocus());
    // The box was on, so this click turns VAT off, and the page then asks for the name of the
    // other tax system.
    general->control<QCheckBox>("SIIVA")->click();
    EXPECT_TRUE(general->control("NOMSISTEMA")->isVisible());
    EXPECT_TRUE(general->control("NOMSISTEMA")->hasFocus());

    // The control dates travel as date texts, none when blank.
    auto* from = general->control<ui::KELDORSLE>("FECHAINICIO");
    ASSERT_NE(from, nullptr);
    // A blank date is handed on as an empty text and not as blanks with separators.
    EXPECT_EQ(d->valores().fechaInicio, "");
    from->VALUE__(runtime::Value(runtime::Date::fromYmd(2025, 1, 1)));
    // Compared through the date's own text(true), so the test does not depend on how dates are
    // written.
    EXPECT_EQ(d->valores().fechaInicio, runtime::Date::fromYmd(2025, 1, 1).text(true));
    Ui ui;
    ui.answerYes().allowUnusedAnswers();
    d->COMANDO(ui::Cmd::Cancel);
}

TEST_F(CompanySettingsDialogTest, CommercialDocumentCountsTakeThreeDigitsAtMost) {
    auto d = open();
    d->show();
    d->TC()->setCurrentWidget(d->pagina(P::Facturacion));
    // The line counts are open while the title is printed.
    d->pagina(P::Facturacion)->control<QComboBox>("IMPALBARANES")->setCurrentIndex(1);
    // The mode was chosen by code above, so the step that opens and closes the dependent fields is
    // called here directly.
    d->PONIMPALBARANES();
    for (const char* n : {"SANGRIA", "IMPALBLINEASANTES", "IMPALBLINEASDESPUES"}) {
        auto* field = d->pagina(P::Facturacion)->control<ui::KELDORSLE>(n);
        ASSERT_NE(field, nullptr) << n;
        EXPECT_EQ(field->engine().templateText(), "999") << n;
        field->setFocus();
        // Selecting the present number makes the typing replace it. The "x" is refused, which
        // leaves 4.
        field->selectAll();
        QTest::keyClicks(field, "4x");
        EXPECT_EQ(field->VALUE(), runtime::Value(4.0)) << n;
    }
    d->COMANDO(ui::Cmd::Accept);
    EXPECT_EQ(stored().at("SANGRIAMASTEXTO"), "4");
    // The accept has to update the settings in memory as well as the table.
    EXPECT_EQ(companySettings().IMPALBLINEASANTES, 4);
    EXPECT_EQ(companySettings().IMPALBLINEASDESPUES, 4);
}

TEST_F(CompanySettingsDialogTest, VatFrameNamesTheTaxSystem) {
    {
        auto d = open();
        EXPECT_EQ(d->pagina(P::Cuentas)->control<QGroupBox>("GBIVA")->title(),
                  QString::fromUtf8("Cuentas regularización IVA"));
        Ui ui;
        ui.answerYes().allowUnusedAnswers();
        d->COMANDO(ui::Cmd::Cancel);
    }
    auto d = open();
    // Takes the present values, changes one and puts the whole set back, so the title can only
    // follow from ponerValores and not from an edited field.
    ValoresParametros v = d->valores();
    v.nomSistema = "IGIC";
    d->ponerValores(v);
    EXPECT_EQ(d->pagina(P::Cuentas)->control<QGroupBox>("GBIVA")->title(),
              "Cuentas regularización IGIC");
    Ui ui;
    ui.answerYes().allowUnusedAnswers();
    d->COMANDO(ui::Cmd::Cancel);
}

TEST_F(CompanySettingsDialogTest, EveryPageFillsItsTabsFrame) {
    auto d = open();
    d->show();
    for (int i = 0; i < d->TC()->count(); ++i) {
        d->TC()->setCurrentIndex(i);
        // Lets the pending resizing take place before the sizes are read.
        QApplication::processEvents();
        QWidget* page = d->TC()->widget(i);
        const QWidget* frame = page->parentWidget();  // the tab control's page stack
        SCOPED_TRACE(page->objectName().toStdString());
        EXPECT_EQ(page->size(), frame->size()) << "the page's background ends inside the frame";
        // Direct children only: the geometry of a deeper control is relative to its own parent and
        // could not be compared with the page's rectangle.
        for (QWidget* child : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // Asks whether the control would show on this page, so controls that are hidden on
            // purpose are not measured.
            if (!child->isVisibleTo(page)) continue;
            EXPECT_TRUE(page->rect().contains(child->geometry()))
                << child->objectName().toStdString() << " lies outside its page";
        }
    }
    Ui ui;
    ui.answerYes().allowUnusedAnswers();
    d->COMANDO(ui::Cmd::Cancel);
}

TEST_F(CompanySettingsDialogTest, MailWarehousesAndTitlesAreEditedOnTheirPages) {
    // Without the table SetUp wrote, its stored invoice subject is gone too, so the default
    // "Factura {NUMERO} de {FECHA}" is what the accept saves at the end.
    fs::remove(table());
    {
        RPARAMETROS p;
        p.PATH = folder().string() + "/";
        p.LEER();
        requiredAccounts(p);
        // A warehouse's code is the single character 31 plus its number: 31 + 7 for warehouse 7,
        // and "!", which is 33, for warehouse 2. They are given out of order, so the list must
        // place them by code and not by position.
        p.AALMACENES = {{"SEGUNDO", std::string(1, char(31 + 7))}, {"PRIMERO", "!"}};
        ASSERT_TRUE(p.GRABAR(false));
    }
    auto d = open();
    auto* f = d->pagina(P::Facturacion);
    auto* almacenes = f->control<QTreeWidget>("LVALMACENES");
    ASSERT_EQ(almacenes->topLevelItemCount(), 99);
    // Row numbers start at 0, so warehouse 7 stands in row 6 and warehouse 2 in row 1.
    EXPECT_EQ(almacenes->topLevelItem(6)->text(1), "SEGUNDO");
    EXPECT_EQ(almacenes->topLevelItem(1)->text(1), "PRIMERO");
    EXPECT_EQ(almacenes->topLevelItem(98)->text(0), "99");

    // Rename warehouse 2 to nothing and warehouse 3 to a new name; a cancelled
    // rename keeps the name.
    const auto rename = [&](int row, const char* typed) {
        almacenes->setCurrentItem(almacenes->topLevelItem(row));
        // The box runs inside ALMACENESCAMBIARUNO, so what to type has to be arranged before that
        // call. A null text presses Escape instead.
        test::whenModalShows([typed](QWidget* w) {
            auto* box = qobject_cast<ui::VJLEE*>(w);
            ASSERT_NE(box, nullptr);
            box->field()->selectAll();
            if (typed) {
                QTest::keyClicks(box->field(), typed);
                QTest::keyClick(box->field(), Qt::Key_Return);
            } else {
                QTest::keyClick(box->field(), Qt::Key_Escape);
            }
        });
        d->ALMACENESCAMBIARUNO();
    };
    rename(1, " ");
    rename(2, "TERCERO");
    rename(6, nullptr);
    // The cancelled rename leaves the selection where it was as well as the name.
    EXPECT_EQ(almacenes->currentItem(), almacenes->topLevelItem(6));

    // The delivery-note title fields follow the mode.
    auto* modo = f->control<QComboBox>("IMPALBARANES");
    EXPECT_FALSE(f->control("IMPALBPLANTILLA")->isEnabled());
    modo->setCurrentIndex(1);
    // Called directly, as the mode was set by code. Item 1 opens the title field, which then shows
    // the default title.
    d->PONIMPALBARANES();
    EXPECT_TRUE(f->control("IMPALBPLANTILLA")->isEnabled());
    EXPECT_EQ(text(*d, P::Facturacion, "IMPALBPLANTILLA"),
              platform::toQString("N\xBA Albar\xE1n {ALBARAN} de {FECHA}"));

    // A subject edited on the mail page; the title column does nothing.
    auto* lv = d->pagina(P::Correo)->control<QTreeWidget>("LV");
    lv->setCurrentItem(lv->topLevelItem(2));
    // No box is arranged for this call: column 0 must return without opening one. Column 1 below
    // is the one that can be edited.
    d->MODIFICAR(0);
    test::whenModalShows([](QWidget* w) {
        auto* box = qobject_cast<ui::VJLEE*>(w);
        ASSERT_NE(box, nullptr);
        box->field()->selectAll();
        QTest::keyClicks(box->field(), "Pedido {NUMERO}");
        QTest::keyClick(box->field(), Qt::Key_Return);
    });
    d->MODIFICAR(1);
    EXPECT_EQ(lv->currentItem(), lv->topLevelItem(2));
    EXPECT_EQ(lv->topLevelItem(2)->text(1), "Pedido {NUMERO}");

    d->COMANDO(ui::Cmd::Accept);
    EXPECT_FALSE(d->isVisible());
    const auto keys = stored();
    EXPECT_EQ(keys.at("PEDE_ASUNTO"), "Pedido {NUMERO}");
    EXPECT_EQ(keys.at("EMI_ASUNTO"), "Factura {NUMERO} de {FECHA}");
    EXPECT_EQ(keys.at("IMPALBARANES"), "1");
    // dbfread decodes the Windows-1252 table; the script prints UTF-8.
    EXPECT_EQ(keys.at("IMPALBPLANTILLA"), "N\xC2\xBA Albar\xC3\xA1n {ALBARAN} de {FECHA}");
    // A new object reads the table from the beginning, so the result cannot come from values the
    // dialog still holds.
    RPARAMETROS again;
    again.PATH = folder().string() + "/";
    again.LEER();
    // Three warehouses had names after the renaming but the blank one is not stored, so two
    // remain. They come back in the order of their numbers, 3 before 7, although SEGUNDO was first
    // in the original list.
    ASSERT_EQ(again.AALMACENES.size(), 2u);
    EXPECT_EQ(again.AALMACENES[0], (Almacen{"TERCERO", std::string(1, char(31 + 3))}));
    EXPECT_EQ(again.AALMACENES[1], (Almacen{"SEGUNDO", std::string(1, char(31 + 7))}));
}

// The mail and warehouse lists are report list views with grid lines and
// their columns' widths in characters of the list's font; the rename button
// shows the change picture.
TEST_F(CompanySettingsDialogTest, TheMailAndWarehouseListsShowGridLines) {
    auto d = open();
    d->show();
    const struct {
        P page;
        const char* list;
        std::vector<int> widths;
    } lists[] = {{P::Correo, "LV", {13, 22, 26}}, {P::Facturacion, "LVALMACENES", {3, 20}}};
    for (const auto& l : lists) {
        SCOPED_TRACE(l.list);
        // The page values count from 1 and the tabs from 0.
        d->TC()->setCurrentIndex(static_cast<int>(l.page) - 1);
        QApplication::processEvents();
        auto* lv = d->pagina(l.page)->control<QTreeWidget>(l.list);
        std::vector<int> widths;
        for (int i = 0; i < lv->columnCount(); ++i)
            widths.push_back(lv->columnWidth(i) / lv->fontMetrics().averageCharWidth());
        EXPECT_EQ(widths, l.widths);
        // A line under the second row and one right of its first cell.
        lv->clearSelection();
        // The first cell of the second row. Its bottom and right edges are where the two grid
        // lines are looked for, at the middle of the cell to keep clear of the crossings.
        const QRect cell = lv->visualRect(lv->model()->index(1, 0));
        const QImage shot = lv->viewport()->grab().toImage();
        // The grid is expected in the palette's own Mid colour, so the check follows the style in
        // use.
        const QRgb line = lv->palette().color(QPalette::Mid).rgb();
        EXPECT_EQ(shot.pixel(cell.center().x(), cell.bottom()), line);
        EXPECT_EQ(shot.pixel(cell.right(), cell.center().y()), line);
    }
    auto* rename = d->pagina(P::Facturacion)->control<QPushButton>("ALMACENESCAMBIARUNO");
    const QPixmap picture = common::BMPCAMBIAR{};
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(rename->text().isEmpty());
    // Compared in one common format, because the icon's picture and the resource may store their
    // pixels differently.
    EXPECT_EQ(
        rename->icon().pixmap(picture.size()).toImage().convertToFormat(QImage::Format_ARGB32),
        picture.toImage().convertToFormat(QImage::Format_ARGB32));
    d->COMANDO(ui::Cmd::Cancel);
}

// The accounts page keeps the old text-mode keys: Enter moves to the next
// field as Tab does.
TEST_F(CompanySettingsDialogTest, EnterMovesToTheNextFieldOnTheAccountsPage) {
    auto d = open();
    d->show();
    // focusWidget() answers a control only while the application has an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    d->TC()->setCurrentIndex(static_cast<int>(P::Cuentas) - 1);
    auto* accounts = d->pagina(P::Cuentas);
    accounts->control("INGRESOS")->setFocus();
    QTest::keyClick(accounts->control("INGRESOS"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), accounts->control("GASTOS"));
    // Enter must not reach a default button of the dialog as well, which would accept or close it.
    EXPECT_TRUE(d->isVisible());
    d->COMANDO(ui::Cmd::Cancel);
}

TEST_F(CompanySettingsDialogTest, DigitCountChangeRunsThroughTheDialog) {
    {
        auto d = open();
        set(*d, P::Cuentas, "DIGITOSCUENTAS", "8");
        set(*d, P::Cuentas, "POSDIGITOSCUENTAS", "0");
        set(*d, P::Datos, "COMERCIAL", "TIENDA");
        Ui ui;
        // The first question offers to cancel the dangerous process, so "no" is what lets it go
        // on; the two answers after it agree to the steps that follow.
        // DeclinedDigitChangeSavesTheRestWithTheOldCount answers yes to the same question and
        // stops there.
        ui.answerNo().answerYes().answerYes().allowUnusedAnswers();
        d->COMANDO(ui::Cmd::Accept);
        EXPECT_FALSE(d->isVisible());
    }
    // The global count has to follow the table, since it governs the length of the account codes.
    EXPECT_EQ(core::NDIGITOSCUENTA, 8);
    const auto keys = stored();
    EXPECT_EQ(keys.at("DIGITOS_CUENTA"), "8");
    // The required accounts grow with the chart, 5720000 becoming 57200000, or the settings would
    // name an account that no longer exists.
    EXPECT_EQ(keys.at("PTE_APLIC"), "57200000");
    EXPECT_EQ(keys.at("ID_COMERCIAL"), "TIENDA");
    // From seven to eight digits with position 0, the new zero goes to the right end: 4300001
    // becomes 43000010.
    EXPECT_EQ(test::dbfreadFields(folder() / "Cuentas.dbf", "CUENTA"),
              (std::vector<std::string>{"43000010", "57200000"}));
}

TEST_F(CompanySettingsDialogTest, DeclinedDigitChangeSavesTheRestWithTheOldCount) {
    auto d = open();
    set(*d, P::Cuentas, "DIGITOSCUENTAS", "6");
    set(*d, P::Datos, "COMERCIAL", "TIENDA");
    {
        Ui ui;
        ui.answerYes().allowUnusedAnswers();  // cancels the dangerous process
        d->COMANDO(ui::Cmd::Accept);
    }
    EXPECT_EQ(core::NDIGITOSCUENTA, 7);
    const auto keys = stored();
    EXPECT_EQ(keys.at("ID_COMERCIAL"), "TIENDA");
    EXPECT_EQ(keys.at("PTE_APLIC"), "5720000");
    // The count may be absent from the table, which stands for the seven digits in use, or be
    // stored as "7"; both mean it was not changed.
    EXPECT_EQ(keys.count("DIGITOS_CUENTA") ? keys.at("DIGITOS_CUENTA") : "7", "7");
    auto again = open();
    // A new dialog shows the old count again, so the declined 6 was not kept anywhere.
    EXPECT_EQ(text(*again, P::Cuentas, "DIGITOSCUENTAS"), "7");
    again->COMANDO(ui::Cmd::Cancel);
}

}  // namespace
}  // namespace vyr::settings
