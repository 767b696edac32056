/*
 * Exercises the report editor, its column editor and the activities page, from an empty report to
 * the stored record. The fixture opens editors on the company's reports table, with a recording
 * object in place of the report list. A column travels as a row of 14 text fields: the column
 * editor writes it to ACOL, saving joins the fields with middle dots into COLUMNAS, and opening
 * the report splits them again. Stored records are also read with dbfread, so that an error shared
 * by the program's own writing and reading would show. Callbacks that answer a modal window are
 * armed before the call that opens it.
 */
#include "reports/windows/veinformes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "accounting/windows/account_filter_page.h"
#include "data/company_tables.h"
#include "data/factividad.h"
#include "data/finformes.h"
#include "data/table_numbers.h"
#include "journal_fixture.h"
#include "line_window_driver.h"
#include "platform/system_text.h"
#include "reports/report_columns.h"
#include "reports/windows/vapuntes.h"
#include "reports/windows/veactividades.h"
#include "reports/windows/veunacoldatos.h"
#include "reports/windows/veunacolumna.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "support/dbfread.h"
#include "support/files.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "support/windows/tab_walk.h"
#include "ui/windows/jlistview.h"
#include "ui/windows/jtoolbar.h"
#include "ui/windows/keldorsle.h"

namespace vyr::reports {
namespace {

using runtime::Value;
using runtime::w1252;
using What = vyr::test::ScriptedUserInterface::What;

// The middle dot in Windows-1252. It separates the fields of a stored column and also the parts of
// an account selection on screen; inside a stored column the selection has colons instead, because
// a dot there would split the field.
const std::string kDot = "\xB7";

// Every report as the independent reader sees it, memos included.
const std::string kPrintReports = R"(
for r in table:
    print('|'.join(str(r[f]) for f in ('NUMERO', 'NOMBRE', 'TITULO', 'ANCHO_TXT', 'CABECERA',
                                        'TIPOS', 'PGC', 'COMPROBAR', 'PROGRAMA', 'COLUMNAS')))
)";

// Builds the expected text of one stored column. Empty fields keep their separator, so 14 fields
// give 13 dots and {"N", "", ""} ends in two; fields are found by position, so dropping one would
// shift those after it.
std::string row(const std::vector<std::string>& fields) {
    std::string text;
    for (std::size_t i = 0; i < fields.size(); ++i) text += (i ? kDot : "") + fields[i];
    return text;
}

// The name is the Qt object name, and a label with it has to exist in the window, because the
// result of findChild is used directly.
std::string labelText(const QWidget& window, const char* name) {
    return platform::fromQString(window.findChild<QLabel*>(QString::fromLatin1(name))->text());
}

// The editor's tools that the report list provides, recorded.
class RecordingOwner : public ReportEditorOwner {
public:
    void IMPRIME(int mode, QWidget* window) override {
        calls.push_back("IMPRIME " + std::to_string(mode));
        windows.push_back(window);
    }
    void FUSIONAR(bool several, QWidget* window) override {
        calls.push_back(several ? "FUSIONAR varios" : "FUSIONAR");
        windows.push_back(window);
    }
    void FUSIONARABRIRMODELO(QWidget*) override { calls.push_back("FUSIONARABRIRMODELO"); }
    void FUSIONARVERCLAVES(QWidget*) override { calls.push_back("FUSIONARVERCLAVES"); }
    std::vector<std::string> calls;
    // Filled by IMPRIME and FUSIONAR but not by the other two tools, so its indexes do not match
    // those of calls.
    std::vector<QWidget*> windows;
};

class ReportEditor : public ::testing::Test {
protected:
    // Two decimals are what the editors show as "Automático : 2" and "Auto : 2". Analytic
    // accounting is off by default here, so a test that wants the activities page turns it on
    // before the column editor opens.
    void SetUp() override {
        vyr::test::ensureQtApplication();
        settings::companySettings().DECIMALES = 2;
        settings::programSettings().SIANALITICA = false;
    }
    // Restores the company settings as a whole but just the analytic flag of the program settings,
    // so a test that changes another program setting has to put it back itself.
    void TearDown() override {
        settings::companySettings() = savedCompany_;
        settings::programSettings().SIANALITICA = analytic_;
    }

    // Field reads on this table refer to its current record, so a test that needs a particular
    // report has to be on it, by GOTO or by the save just made.
    data::FINFORMES& reports() { return data::companyTable<data::FINFORMES>(data::kInformes); }
    // The editor on `record` as the report list opens it.
    std::unique_ptr<VEINFORMES> open(std::uint32_t record, bool noEditar = false) {
        // Record 0 means a new report. The title is set before the record is loaded because a
        // read-only load adds its mark to the trimmed title: "Balance  " becomes "Balance [NO
        // MODIFICABLE]".
        auto editor = std::make_unique<VEINFORMES>(nullptr, owner, noEditar);
        editor->SETUP(19, std::nullopt, std::nullopt, "ContaInformesEdita");
        editor->setWindowTitle(QStringLiteral("Balance  "));
        editor->DBF2VARIABLES_(record);
        return editor;
    }
    // A stored report numbered `number`.
    std::uint32_t addReport(int number, const std::string& name, const std::string& columns = {}) {
        data::FINFORMES& t = reports();
        EXPECT_TRUE(t.APPEND());
        t.NUMERO(number);
        t.NOMBRE(name);
        t.ANCHO_TXT(40);
        // Of the four origins, R and X tick RECIBIDAS and EXTRAS and leave EMITIDAS and MOVBANCOS
        // unticked.
        t.TIPOS("RX");
        t.COLUMNAS(columns);
        EXPECT_TRUE(t.COMMIT());
        // This is the position in the table, which the editor takes, and not the report's own
        // number.
        return t.RECNO();
    }
    // Adds a column through the "+" button, filled by `fill` in the column
    // editor, which is then accepted.
    void addColumn(VEINFORMES& editor, const std::function<void(VEUNACOLUMNA&)>& fill) {
        // The callback runs while MAS has the column editor open, before this method returns, so
        // capturing fill by reference works.
        vyr::test::whenModalShows([&](QWidget* w) {
            auto* column = dynamic_cast<VEUNACOLUMNA*>(w);
            ASSERT_NE(column, nullptr);
            fill(*column);
            column->COMANDO(ui::Cmd::Accept);
        });
        editor.MAS();
    }
    // Collects one cell of every row as text. Rows and cells count from 1, as the selected row
    // does, where 0 means no selection.
    std::vector<std::string> listRows(VEINFORMES& editor, int column) {
        std::vector<std::string> rows;
        for (int r = 1; r <= editor.list().rowCount(); ++r)
            rows.push_back(editor.list().value(r, column).asString());
        return rows;
    }
    std::vector<std::string> headings(VEINFORMES& editor) { return listRows(editor, 2); }

    vyr::test::JournalFixture f;
    RecordingOwner owner;

private:
    const settings::RPARAMETROS savedCompany_ = settings::companySettings();
    const bool analytic_ = settings::programSettings().SIANALITICA;
};

// The six values are the day, month and year offset of the start, then the same three for the end:
// {1, 1, 0, 31, 3, 0} is 1 January to 31 March of the base year.
void setPeriod(VEUNACOLUMNA& c, std::array<int, 6> period) {
    for (std::size_t i = 0; i < 6; ++i) c.ODATOS->period[i]->VALUE__(Value(double(period[i])));
}

// Qt sends activated when a user picks an entry and not on setCurrentIndex, so the signal is sent
// by hand. Without it the page would not enable and empty its fields for the new kind.
void chooseContent(VEUNACOLUMNA& c, int index) {
    c.ODATOS->ODCCONTENIDO->setCurrentIndex(index);
    emit c.ODATOS->ODCCONTENIDO->activated(index);
}

// A new report with two summing columns and one operating on them, saved,
// read back by an independent reader and opened again.
TEST_F(ReportEditor, NewReportWithColumnsSavedAndReopened) {
    // Record 0 gives the defaults of a new report: text width 60, the four origins ticked, not
    // multiperiod and no account plan.
    auto editor = open(0);
    EXPECT_EQ(runtime::alltrim(editor->findChild<ui::KELDORSLE*>("ANCHOTEXTO")->TEXTVALUE()), "60");
    for (const char* box : {"RECIBIDAS", "EMITIDAS", "MOVBANCOS", "EXTRAS"})
        EXPECT_TRUE(editor->findChild<QCheckBox*>(box)->isChecked()) << box;
    EXPECT_FALSE(editor->findChild<QCheckBox*>("MULTIPERIODO")->isChecked());
    EXPECT_EQ(labelText(*editor, "PGC"), "Sin plan contable asociado");
    EXPECT_EQ(editor->list().rowCount(), 0);

    editor->findChild<ui::KELDORSLE*>("CNOMBRE")->TEXTVALUE("Cuenta de resultados");
    editor->findChild<ui::KELDORSLE*>("CTITULO")->TEXTVALUE(w1252("RESULTADOS {año}"));
    editor->findChild<ui::KELDORSLE*>("CCABECERA")->TEXTVALUE("Concepto");
    addColumn(*editor, [](VEUNACOLUMNA& c) {
        EXPECT_EQ(platform::fromQString(c.windowTitle()), "Nueva columna 1");
        // A new column's values.
        const ColumnForm fresh = c.ODATOS->form();
        EXPECT_EQ(fresh.width, 14);
        EXPECT_EQ(platform::fromQString(c.ODATOS->ODCDECIMALES->currentText()),
                  w1252("Automático : 2"));
        EXPECT_EQ(platform::fromQString(c.ODATOS->ODCALINEACION->currentText()), "Derecha");
        EXPECT_EQ(c.ODCTC->count(), 2) << "no activities page without analytic accounting";
        c.ODATOS->ODCCABECERA->TEXTVALUE("Trimestre");
        // Stored as " 1 1  31 3  ", two characters for each value, with an offset of 0 left blank.
        setPeriod(c, {1, 1, 0, 31, 3, 0});
        EXPECT_TRUE(vyr::test::grabToArtifact(&c, QStringLiteral("veunacolumna_datos")));
    });
    addColumn(*editor, [](VEUNACOLUMNA& c) {
        c.ODATOS->ODCCABECERA->TEXTVALUE("Ejercicio");
        setPeriod(c, {1, 1, 0, 31, 12, 0});
        // The stored code is the list index plus one: index 2 is saved as "3" and shown as "Saldo
        // cuenta(s)", while an untouched list saves "1" and shows "Debe cuenta(s)".
        c.ODATOS->ODCLISTACUENTAS->setCurrentIndex(2);
    });
    addColumn(*editor, [](VEUNACOLUMNA& c) {
        EXPECT_EQ(platform::fromQString(c.windowTitle()), "Nueva columna 3");
        c.ODATOS->ODCCABECERA->TEXTVALUE("Diferencia");
        // The period is filled before the kind is changed to show that the change to a formula
        // throws it away.
        setPeriod(c, {1, 1, 0, 31, 12, 0});
        chooseContent(c, 1);
        // The period is emptied and disabled, the formula enabled.
        for (ui::KELDORSLE* field : c.ODATOS->period) {
            EXPECT_FALSE(field->isEnabled());
            EXPECT_EQ(runtime::alltrim(platform::fromQString(field->text())), "");
        }
        ASSERT_TRUE(c.ODATOS->ODCOPERACION->isEnabled());
        // Typed through key events, as a user would, which also needs the field to be enabled. The
        // blanks go when it is stored, leaving "C2-C1".
        QTest::keyClicks(c.ODATOS->ODCOPERACION, "C2 - C1");
    });
    EXPECT_EQ(headings(*editor),
              (std::vector<std::string>{"Trimestre", "Ejercicio", "Diferencia"}));
    EXPECT_EQ(editor->list().UNSELECCIONADO(), 3) << "the new column is selected";
    // The list says "Base" for the year when the offset is 0; a formula column shows its formula
    // in the same cell.
    EXPECT_EQ(listRows(*editor, 12),
              (std::vector<std::string>{"+Cuentas :   1/01/Base  hasta  31/03/Base",
                                        "+Cuentas :   1/01/Base  hasta  31/12/Base",
                                        w1252("Operación : C2-C1")}));
    EXPECT_EQ(listRows(*editor, 10),
              (std::vector<std::string>{"Debe cuenta(s)", "Saldo cuenta(s)", "Debe cuenta(s)"}));
    editor->show();
    EXPECT_TRUE(vyr::test::grabToArtifact(editor.get(), QStringLiteral("veinformes")));

    editor->COMANDO(ui::Cmd::Accept);
    EXPECT_TRUE(editor->saved());
    ASSERT_NE(editor->record(), 0u);
    // Rows are joined by a line break with none after the last; the line feed added in the
    // comparison below comes from the script's print.
    const std::string columns =
        row({"Trimestre", "14", "A", "D", "S", "N", "N", "S", "S", " 1 1  31 3  ", "1", "N", "",
             ""}) +
        "\r\n" +
        row({"Ejercicio", "14", "A", "D", "S", "N", "N", "S", "S", " 1 1  3112  ", "3", "N", "",
             ""}) +
        "\r\n" +
        row({"Diferencia", "14", "A", "D", "S", "N", "N", "S", "O", "C2-C1", "1", "N", "", ""});
    // Writes the table out before the independent reader opens the file.
    EXPECT_TRUE(reports().COMMIT());
    // The table holds Windows-1252 text and the reader's output is UTF-8, so the expected header
    // is converted. "REBX" stands for the four ticked origins.
    EXPECT_EQ(vyr::test::readWithDbfread(reports().FILESPEC(), kPrintReports),
              runtime::toUtf8(w1252("1|Cuenta de resultados|RESULTADOS {año}|60|Concepto|REBX|"
                                    "SINPLAN| | |") +
                              columns + "\n"));

    // The engine reads the stored columns, formula included.
    const std::vector<ReportColumn> read = readReportColumns(reports().COLUMNAS());
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[2].OPERACION, "C2-C1");
    EXPECT_TRUE(read[2].calculated());
    EXPECT_EQ(readPeriod(read[1].OPERACION).toMonth, 12);

    // Opened again, the report shows what was stored.
    auto again = open(editor->record());
    EXPECT_EQ(again->ACOL.size(), 3u);
    EXPECT_EQ(again->ACOL[0].size(), kColumnRowFields);
    EXPECT_EQ(headings(*again), (std::vector<std::string>{"Trimestre", "Ejercicio", "Diferencia"}));
    EXPECT_EQ(again->list().UNSELECCIONADO(), 1);
    EXPECT_EQ(again->header().NOMBRE, "Cuenta de resultados");
    EXPECT_EQ(again->header().ANCHO_TXT, 60);
    vyr::test::whenModalShows([](QWidget* w) {
        auto* c = dynamic_cast<VEUNACOLUMNA*>(w);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(platform::fromQString(c->windowTitle()), w1252("Modificación de la columna 2"));
        EXPECT_EQ(c->ODATOS->form().period, (std::array<int, 6>{1, 1, 0, 31, 12, 0}));
        EXPECT_EQ(c->ODATOS->ODCLISTACUENTAS->currentIndex(), 2);
        c->ODATOS->ODCCABECERA->TEXTVALUE("Año");
        c->COMANDO(ui::Cmd::Accept);
    });
    // The callback armed just above answers the column editor that CAMBIAR opens on the selected
    // row, here the second. The selection stays there once the editor is accepted.
    again->list().SELECCIONA(2);
    again->CAMBIAR();
    EXPECT_EQ(again->list().UNSELECCIONADO(), 2);
    again->COMANDO(ui::Cmd::Accept);
    EXPECT_EQ(reports().RECCOUNT(), 1u) << "a second save updates the record";
    EXPECT_EQ(readColumnRows(reports().COLUMNAS())[1][0], "Año");
}

TEST_F(ReportEditor, SavingChecksNameWidthAndMultiPeriodColumns) {
    auto editor = open(0);
    // A first save with no name is refused. The width keeps its default at this point, so the name
    // is the one thing at fault.
    editor->COMANDO(ui::Cmd::Accept);
    auto* width = editor->findChild<ui::KELDORSLE*>("ANCHOTEXTO");
    auto* name = editor->findChild<ui::KELDORSLE*>("CNOMBRE");
    name->TEXTVALUE("Balance");
    // An empty width and a width of 0 are refused with the same message, which is why it appears
    // twice in the expected list.
    width->TEXTVALUE("");
    editor->COMANDO(ui::Cmd::Accept);
    width->TEXTVALUE("0");
    editor->COMANDO(ui::Cmd::Accept);
    width->TEXTVALUE("80");
    editor->findChild<QCheckBox*>("MULTIPERIODO")->setChecked(true);
    // The rows are put in directly, without the column editor. Field 8, counted from 0, is the
    // kind: "S" sums accounts and "O" operates on other columns, which a multiperiod report may
    // not have.
    editor->ACOL = {
        {"C", "14", "A", "D", "S", "N", "N", "S", "S", " 1 1  3112  ", "1", "N", "", ""},
        {"D", "14", "A", "D", "S", "N", "N", "S", "O", "C1", "1", "N", "", ""}};
    editor->COMANDO(ui::Cmd::Accept);
    EXPECT_EQ(f.ui.texts(What::Message),
              (std::vector<std::string>{"Falta el nombre del informe",
                                        "El ancho de la columna de texto ha de ser mayor que 0",
                                        "El ancho de la columna de texto ha de ser mayor que 0",
                                        "Si es multiperiodo, no puede tener columnas que operen "
                                        "con otras"}));
    // Four refused saves have added no record.
    EXPECT_EQ(reports().RECCOUNT(), 0u);
    // Percentages are allowed; the origins keep their order.
    editor->ACOL[1][8] = "P";
    editor->findChild<QCheckBox*>("EXTRAS")->setChecked(false);
    editor->COMANDO(ui::Cmd::Accept);
    // Number 1 is the first free one in an empty table. With EXTRAS unticked the origins lose
    // their X and the others stay in the order R, E, B.
    EXPECT_EQ(vyr::test::readTableRows(reports(), "NUMERO,ANCHO_TXT,SI_MULTI,TIPOS"),
              (std::vector<std::string>{"1|80|1|REB"}));
}

// The tools save first: the report's lines open only on a saved report,
// which a new report becomes with the next free number.
TEST_F(ReportEditor, ToolsSaveTheReportFirst) {
    // The higher number is stored first on purpose: the new report gets 8, one above the highest,
    // and not 4, one above the last record.
    addReport(7, "Otro");
    addReport(3, "Tercero");
    auto editor = open(0);
    // The save fails for want of a name, so the lines window does not open and the table keeps its
    // two reports.
    editor->TOOLS(VEINFORMES::kApuntes);
    EXPECT_EQ(f.ui.texts(What::Message), (std::vector<std::string>{"Falta el nombre del informe"}));
    EXPECT_EQ(reports().RECCOUNT(), 2u);
    f.ui.clear();

    editor->findChild<ui::KELDORSLE*>("CNOMBRE")->TEXTVALUE("Nuevo");
    // The lines' editor opens on the saved report, owned by the editor.
    bool linesShown = false;
    vyr::test::whenModalShows([&](QWidget* w) {
        auto* lines = dynamic_cast<VAPUNTES*>(w);
        ASSERT_NE(lines, nullptr);
        linesShown = true;
        EXPECT_EQ(lines->parentWidget(), editor.get());
        EXPECT_EQ(platform::fromQString(lines->windowTitle()), "8. Nuevo");
        // The record exists by the time the lines window shows, so the save came first. GOTO puts
        // the shared table on it before the number is read.
        ASSERT_NE(editor->record(), 0u);
        reports().GOTO(editor->record());
        EXPECT_EQ(reports().NUMERO(), 8);
        lines->COMANDO(ui::Cmd::Cancel);
    });
    editor->COMANDO(VEINFORMES::kApuntes);
    EXPECT_TRUE(linesShown);
    EXPECT_EQ(platform::fromQString(editor->windowTitle()), "Nuevo");
    EXPECT_TRUE(f.ui.texts(What::Message).empty());

    editor->COMANDO(VEINFORMES::kImprimir);
    // Picks the third entry of the merge popup, which opens the merge model; it has to be queued
    // before the command that shows the popup.
    vyr::test::pickPopupItem(3);
    editor->COMANDO(VEINFORMES::kFusionar);
    editor->COMANDO(VEINFORMES::kRealizarFusion);
    editor->COMANDO(VEINFORMES::kVerClaves);
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"IMPRIME 1", "FUSIONARABRIRMODELO", "FUSIONAR",
                                                     "FUSIONARVERCLAVES"}));
    // The first recorded window belongs to the print call and is the editor itself, so a dialog
    // opened from there has it as its parent.
    EXPECT_EQ(owner.windows[0], editor.get());
    EXPECT_EQ(reports().RECCOUNT(), 3u) << "later saves update the new record";

    // The check of a report without lines finds nothing wrong.
    f.ui.clear();
    editor->COMANDO(VEINFORMES::kControlErrores);
    EXPECT_EQ(f.ui.texts(What::Message).back(), w1252("Comprobación terminada sin errores"));
}

TEST_F(ReportEditor, EmptyTableGivesNumberOne) {
    bool shown = false;
    // The whole editing session happens in this callback, while EDITAINFORME waits for the modal
    // editor to close.
    vyr::test::whenModalShows([&](QWidget* w) {
        auto* editor = dynamic_cast<VEINFORMES*>(w);
        ASSERT_NE(editor, nullptr);
        shown = true;
        EXPECT_EQ(platform::fromQString(editor->windowTitle()), "<Nuevo informe>");
        EXPECT_EQ(editor->CAYUDA(), "ContaInformesEdita");
        EXPECT_EQ(editor->NDIALOGO(), 19);
        const std::vector<int> tools = editor->toolbar()->itemCommands();
        for (const int tool : {VEINFORMES::kApuntes, VEINFORMES::kImprimir, VEINFORMES::kFusionar,
                               VEINFORMES::kControlErrores})
            EXPECT_NE(std::find(tools.begin(), tools.end(), tool), tools.end()) << tool;
        editor->findChild<ui::KELDORSLE*>("CNOMBRE")->TEXTVALUE("Primero");
        // Without a report list the print tool runs the engine itself,
        // once the report is saved.
        editor->COMANDO(VEINFORMES::kImprimir);
        EXPECT_NE(editor->record(), 0u);
        // The print tool has already saved the new report, so this accept updates that record and
        // the count ends at 1.
        editor->COMANDO(ui::Cmd::Accept);
    });
    // The result is true after an accepted edit and false for the one cancelled at the end of the
    // test. Record 0 asks for a new report.
    EXPECT_TRUE(EDITAINFORME(nullptr, 0, false));
    EXPECT_TRUE(shown);
    EXPECT_EQ(f.ui.texts(What::Message), std::vector<std::string>{"No hay columnas para imprimir"});
    EXPECT_EQ(reports().RECCOUNT(), 1u);
    EXPECT_EQ(vyr::test::readTableRows(reports(), "NUMERO,SI_MULTI"),
              std::vector<std::string>{"1|0"});
    EXPECT_EQ(vyr::test::readWithDbfread(reports().FILESPEC(), kPrintReports),
              "1|Primero||60||REBX|SINPLAN| | | \n");
    EXPECT_TRUE(readColumnRows(reports().COLUMNAS()).empty());
    // Cancelled without any save.
    vyr::test::whenModalShows([](QWidget* w) {
        auto* editor = dynamic_cast<VEINFORMES*>(w);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(platform::fromQString(editor->windowTitle()), "Primero");
        editor->COMANDO(ui::Cmd::Cancel);
    });
    EXPECT_FALSE(EDITAINFORME(nullptr, reports().RECNO(), false));
}

TEST_F(ReportEditor, ReadOnlyReportIsNeverWritten) {
    const std::uint32_t record = addReport(
        4, w1252("Estándar"),
        row({"Saldo", "14", "A", "D", "S", "N", "N", "S", "S", " 1 1  3112  ", "3", "N", "", ""}));
    auto editor = open(record, true);
    EXPECT_EQ(platform::fromQString(editor->windowTitle()), "Balance [NO MODIFICABLE]");
    // The editor is not shown in this test, so isVisible would be false for every button;
    // isVisibleTo tells whether a button would appear if the editor were.
    for (const char* hidden : {"MAS", "MENOS", "ARRIBA", "ABAJO", "DIVIDIR", "PROGRAMA"})
        EXPECT_FALSE(editor->findChild<QPushButton*>(hidden)->isVisibleTo(editor.get())) << hidden;
    for (const char* kept : {"CAMBIAR", "COMPROBAR", "CAMBIAPGC"})
        EXPECT_TRUE(editor->findChild<QPushButton*>(kept)->isVisibleTo(editor.get())) << kept;
    // The column editor looks, and writes nothing.
    vyr::test::whenModalShows([](QWidget* w) {
        auto* c = dynamic_cast<VEUNACOLUMNA*>(w);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(platform::fromQString(c->windowTitle()),
                  w1252("Modificación de la columna 1 [NO MODIFICABLE]"));
        // The heading can be typed over and accepted, yet the row in ACOL keeps "Saldo".
        c->ODATOS->ODCCABECERA->TEXTVALUE("Cambiada");
        c->COMANDO(ui::Cmd::Accept);
    });
    editor->LISTVIEWMOUSEBUTTONDOUBLECLICK();
    EXPECT_EQ(editor->ACOL[0][0], "Saldo");
    // The origins read from TIPOS.
    EXPECT_TRUE(editor->findChild<QCheckBox*>("RECIBIDAS")->isChecked());
    EXPECT_FALSE(editor->findChild<QCheckBox*>("EMITIDAS")->isChecked());
    EXPECT_FALSE(editor->findChild<QCheckBox*>("MOVBANCOS")->isChecked());
    EXPECT_TRUE(editor->findChild<QCheckBox*>("EXTRAS")->isChecked());
    editor->findChild<ui::KELDORSLE*>("CNOMBRE")->TEXTVALUE("Cambiado");
    // The changed name is thrown away as well: the record reads as before and saved() stays false.
    editor->COMANDO(ui::Cmd::Accept);
    EXPECT_EQ(vyr::test::readTableRows(reports(), "NOMBRE,TIPOS"),
              (std::vector<std::string>{"Estándar|RX"}));
    EXPECT_FALSE(editor->saved());
}

TEST_F(ReportEditor, ColumnButtonsSplitDeleteAndMove) {
    auto editor = open(0);
    // 5 is not an allowed number of months and neither is 0, so both give the message. Cancelling
    // says nothing, which is why two messages are expected from three calls.
    test::answerInput("5");
    editor->DIVIDIR();
    test::answerInput("0");
    editor->DIVIDIR();
    test::cancelInput();
    editor->DIVIDIR();
    EXPECT_EQ(f.ui.texts(What::Message),
              (std::vector<std::string>{
                  w1252("El número de meses por periodo puede ser : 1, 2, 3, 4, 6 o 12"),
                  w1252("El número de meses por periodo puede ser : 1, 2, 3, 4, 6 o 12")}));
    EXPECT_TRUE(editor->ACOL.empty());
    vyr::test::whenModalShows([](QWidget* w) {
        auto* d = qobject_cast<ui::VJLEE*>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(platform::fromQString(d->windowTitle()), w1252("Divide el año en periodos de"));
        EXPECT_EQ(runtime::alltrim(d->field()->TEXTVALUE()), "1");
        // Three months per period split the year into four columns, the last of them running from
        // 1/10 to 31/12, and the first new column is selected.
        d->field()->TEXTVALUE("3");
        d->ACEPTAR();
    });
    editor->DIVIDIR();
    EXPECT_EQ(headings(*editor), (std::vector<std::string>{"1. Trimestre", "2. Trimestre",
                                                           "3. Trimestre", "4. Trimestre"}));
    EXPECT_EQ(listRows(*editor, 12)[3], "+Cuentas :   1/10/Base  hasta  31/12/Base");
    EXPECT_EQ(listRows(*editor, 4)[0], "Auto : 2");
    EXPECT_EQ(editor->list().UNSELECCIONADO(), 1);
    // A split appends after the columns already there.
    test::answerInput("12");
    editor->DIVIDIR();
    EXPECT_EQ(editor->list().UNSELECCIONADO(), 5);
    EXPECT_EQ(listRows(*editor, 1)[4], "C5");
    EXPECT_EQ(editor->ACOL[4][0], w1252("Ejercicio {año}"));

    editor->ABAJO();
    EXPECT_EQ(editor->list().UNSELECCIONADO(), 5) << "the last column does not move down";
    // The first column does not move up: the selection stays at 1 and the order is unchanged.
    editor->list().SELECCIONA(1);
    editor->ARRIBA();
    EXPECT_EQ(editor->list().UNSELECCIONADO(), 1);
    // Swaps the first two columns, and the selection follows the one that was moved to row 2.
    editor->ABAJO();
    EXPECT_EQ(headings(*editor)[0], "2. Trimestre");
    EXPECT_EQ(headings(*editor)[1], "1. Trimestre");
    EXPECT_EQ(editor->list().UNSELECCIONADO(), 2);
    // Removes "1. Trimestre" from row 2; "3. Trimestre" moves up and is now the selected row.
    editor->MENOS();
    EXPECT_EQ(headings(*editor),
              (std::vector<std::string>{"2. Trimestre", "3. Trimestre", "4. Trimestre",
                                        w1252("Ejercicio {año}")}));
    EXPECT_EQ(editor->list().UNSELECCIONADO(), 2) << "the next column takes its place";
    editor->list().SELECCIONA(4);
    editor->MENOS();
    EXPECT_EQ(editor->list().UNSELECCIONADO(), 0) << "deleting the last leaves no selection";
    // No callback is armed for these two calls, so they have to return without opening a window.
    editor->MENOS();
    editor->CAMBIAR();
    EXPECT_EQ(editor->ACOL.size(), 3u) << "nothing happens without a selection";
    // A cancelled new column adds nothing.
    vyr::test::whenModalShows(
        [](QWidget* w) { static_cast<ui::JDDW*>(w)->COMANDO(ui::Cmd::Cancel); });
    editor->MAS();
    EXPECT_EQ(editor->ACOL.size(), 3u);
    // Nothing was selected before the cancelled addition; afterwards the selection is on the last
    // of the three columns.
    EXPECT_EQ(editor->list().UNSELECCIONADO(), 3);
}

// The editor opens in the report's name and Tab goes by the controls'
// numbers: name, title, width and heading, then the column buttons and
// list, the boxes and the buttons below; a read-only report skips the
// hidden buttons.
TEST_F(ReportEditor, OpensOnTheNameAndTabsByNumber) {
    const std::uint32_t record = addReport(
        4, "Saldos",
        row({"Saldo", "14", "A", "D", "S", "N", "N", "S", "S", " 1 1  3112  ", "3", "N", "", ""}));
    // One opening of the editor and the object names of the controls in the order Tab should reach
    // them. The read-only walk has 13 names against 19, the six fewer being the hidden buttons.
    struct Case {
        std::uint32_t record;
        bool readOnly;
        std::vector<std::string> walk;
    };
    const Case cases[] = {
        {0,
         false,
         {"CNOMBRE", "CTITULO", "ANCHOTEXTO", "CCABECERA", "MAS", "MENOS", "CAMBIAR", "ARRIBA",
          "ABAJO", "LV", "DIVIDIR", "MULTIPERIODO", "RECIBIDAS", "EMITIDAS", "MOVBANCOS", "EXTRAS",
          "COMPROBAR", "CAMBIAPGC", "PROGRAMA"}},
        {record,
         true,
         {"CNOMBRE", "CTITULO", "ANCHOTEXTO", "CCABECERA", "CAMBIAR", "LV", "MULTIPERIODO",
          "RECIBIDAS", "EMITIDAS", "MOVBANCOS", "EXTRAS", "COMPROBAR", "CAMBIAPGC"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.readOnly ? "read-only" : "new");
        auto editor = open(c.record, c.readOnly);
        editor->show();
        // Keyboard focus belongs to the active window, so the editor is made active before Tab is
        // pressed.
        QApplication::setActiveWindow(editor.get());
        // The starting control is part of the list, so there is one Tab press fewer than there are
        // names.
        EXPECT_EQ(vyr::test::tabWalk(static_cast<int>(c.walk.size()) - 1), c.walk);
    }
}

// On the column editor's data page Tab goes from the heading and the width
// through the lists and boxes to the content kind, then to the formula or
// the period, whichever the kind leaves enabled, and the sign last.
TEST_F(ReportEditor, TheColumnDataPageTabsByNumber) {
    const std::vector<std::string> before = {
        "CABECERA", "ANCHO",          "LISTACUENTAS", "ALINEACION", "DECIMALES",
        "APERTURA", "REGULARIZACION", "CIERRE",       "RESTO",      "CONTENIDO"};
    struct Case {
        const char* kind;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {"S", {"DESDEDIA", "DESDEMES", "DESDEMAS", "HASTADIA", "HASTAMES", "HASTAMAS", "SIGNO"}},
        {"O", {"OPERACION", "SIGNO"}},
    };
    auto editor = open(0);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.kind);
        // The kinds are compared as std::string because == on two char pointers compares
        // addresses, not text. A sum needs a period in the next field and an operation needs a
        // formula.
        editor->ACOL = {{"C", "14", "A", "D", "S", "N", "N", "S", k.kind,
                         std::string(k.kind) == "S" ? " 1 1  3112  " : "C1", "1", "N", "", ""}};
        VEUNACOLUMNA c(*editor);
        // Loads a row of the editor's ACOL by number, counting from 1; 0, used in other tests,
        // starts a new column.
        c.ARRAY2VARIABLES_(1);
        c.show();
        QApplication::setActiveWindow(&c);
        c.ODATOS->ODCCABECERA->setFocus();
        std::vector<std::string> walk = before;
        // The first ten controls are the same for both kinds; the seven for a period or the two
        // for a formula follow.
        walk.insert(walk.end(), k.after.begin(), k.after.end());
        EXPECT_EQ(vyr::test::tabWalk(static_cast<int>(walk.size()) - 1), walk);
    }
}

// The column editor's checks keep it open with what was typed; its pages
// write the row's fields.
TEST_F(ReportEditor, ColumnEditorChecksAndFields) {
    auto editor = open(0);
    // A row with codes the editor does not know: alignment "Q" and kind "Z". The alignment falls
    // back to the first entry and is saved as "I", while the kind shows no entry and is saved
    // unchanged together with its "XYZ".
    editor->ACOL = {
        {"Rara", "9", "3", "Q", "N", "S", "S", "N", "Z", "XYZ", "4", "S", "T:-4300001", "5"}};
    {
        VEUNACOLUMNA c(*editor);
        c.ARRAY2VARIABLES_(1);
        EXPECT_EQ(c.ODATOS->ODCCONTENIDO->currentIndex(), -1);
        EXPECT_EQ(c.ODATOS->ODCALINEACION->currentIndex(), 0);
        EXPECT_EQ(c.ODATOS->ODCDECIMALES->currentIndex(), 4);
        // The stored colon is shown as a middle dot, and accepting turns it back into a colon.
        EXPECT_EQ(c.OCUENTAS->CTEXTO(), "T" + kDot + "-4300001");
        c.COMANDO(ui::Cmd::Accept);
        EXPECT_EQ(editor->ACOL[0], (ColumnRow{"Rara", "9", "3", "I", "N", "S", "S", "N", "Z", "XYZ",
                                              "4", "S", "T:-4300001", ""}))
            << "kind and content kept, activities dropped without analytic accounting";
    }
    struct Case {
        int content;
        std::array<int, 6> period;
        std::string message;
    };
    // In the second case the start has year offset 1 and the end 0, so the end's year is lower. In
    // the third, year and month are equal and day 10 comes before day 15. The last picks a kind
    // that needs a formula and gives none.
    const Case cases[] = {
        {0, {0, 0, 0, 0, 0, 0}, "Error en el periodo DESDE"},
        {0,
         {1, 1, 1, 31, 12, 0},
         w1252("El año es inferior en el periodo HASTA que en el periodo DESDE")},
        {0, {15, 3, 0, 10, 3, 0}, "El dia es inferior en el periodo HASTA que en el periodo DESDE"},
        {2, {0, 0, 0, 0, 0, 0}, w1252("Falta la operación a realizar con las columnas")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.message);
        f.ui.clear();
        VEUNACOLUMNA c(*editor);
        c.ARRAY2VARIABLES_(0);
        // A new column already starts as a sum, so kind 0 needs no choice.
        if (k.content) chooseContent(c, k.content);
        setPeriod(c, k.period);
        c.COMANDO(ui::Cmd::Accept);
        EXPECT_EQ(f.ui.texts(What::Message), std::vector<std::string>{k.message});
        EXPECT_TRUE(c.ACTIVA()) << "the editor stays open";
        // Just the row set at the top of the test is there: a refused column is not added.
        EXPECT_EQ(editor->ACOL.size(), 1u);
    }
    // Switching back to a sum empties the formula.
    VEUNACOLUMNA c(*editor);
    c.ARRAY2VARIABLES_(0);
    chooseContent(c, 2);
    c.ODATOS->ODCOPERACION->TEXTVALUE("C1");
    chooseContent(c, 0);
    EXPECT_EQ(runtime::alltrim(c.ODATOS->ODCOPERACION->TEXTVALUE()), "");
    EXPECT_FALSE(c.ODATOS->ODCOPERACION->isEnabled());
    setPeriod(c, {1, 1, 0, 31, 12, 0});
    // "T" alone selects all accounts and is stored as an empty field, as the expected row shows.
    c.OCUENTAS->PONTEXTO("T");
    c.COMANDO(ui::Cmd::Accept);
    ASSERT_EQ(editor->ACOL.size(), 2u);
    EXPECT_EQ(editor->ACOL[1], (ColumnRow{"", "14", "A", "D", "S", "N", "N", "S", "S",
                                          " 1 1  3112  ", "1", "N", "", ""}));
}

// The operation between columns is kept in the case it was stored and typed
// in: a stored lower-case operation comes back unchanged from an unchanged
// save, a typed one is stored as typed without its blanks, up to 64
// characters, and the report keeps it so.
TEST_F(ReportEditor, TheColumnOperationKeepsItsCase) {
    const std::uint32_t record = addReport(
        6, "Margen",
        row({"Margen", "14", "A", "D", "S", "N", "N", "S", "P", "c1*100/C2", "1", "N", "", ""}));
    auto editor = open(record);
    vyr::test::whenModalShows([](QWidget* w) {
        auto* c = dynamic_cast<VEUNACOLUMNA*>(w);
        ASSERT_NE(c, nullptr);
        // Trailing blanks are trimmed before comparing, so the check is about the letters: the
        // lower-case c1 has to survive the load.
        EXPECT_EQ(runtime::rtrim(c->ODATOS->ODCOPERACION->TEXTVALUE()), "c1*100/C2");
        c->COMANDO(ui::Cmd::Accept);
    });
    editor->CAMBIAR();
    EXPECT_EQ(editor->ACOL[0][9], "c1*100/C2");

    struct Case {
        std::string typed;
        std::string stored;
    };
    // The first case loses its two blanks and keeps the small c. In the second, 70 letters are
    // typed and 64 are stored.
    const Case cases[] = {
        {"c1 + C2", "c1+C2"},
        {std::string(70, 'c'), std::string(64, 'c')},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        addColumn(*editor, [&k](VEUNACOLUMNA& c) {
            // With a formula the period is disabled and not needed, so the accept goes through
            // without one.
            chooseContent(c, 1);
            QTest::keyClicks(c.ODATOS->ODCOPERACION, platform::toQString(k.typed));
        });
        EXPECT_EQ(editor->ACOL.back()[9], k.stored);
    }
    editor->COMANDO(ui::Cmd::Accept);
    EXPECT_TRUE(editor->saved());
    EXPECT_TRUE(reports().COMMIT());
    // The stored columns as the independent reader reads them.
    const std::vector<ReportColumn> read =
        readReportColumns(w1252(vyr::test::readWithDbfread(reports().FILESPEC(), R"(
for r in table:
    print(r['COLUMNAS'], end='')
)")));
    // One column from the stored report plus the two typed here.
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0].OPERACION, "c1*100/C2");
    EXPECT_EQ(read[1].OPERACION, "c1+C2");
    EXPECT_EQ(read[2].OPERACION, std::string(64, 'c'));
}

// With analytic accounting the column editor and its activities page carry
// the column's activities.
TEST_F(ReportEditor, ActivitiesPageWithAnalyticAccounting) {
    settings::programSettings().SIANALITICA = true;
    auto& activities = data::companyTable<data::FACTIVIDAD>(data::kActividades);
    // Of the six activities three are usable: rows 1, 2 and 3 of the page are the numbers 1, 3 and
    // 7. The others fail on a number outside 1 to 99 or on an empty name.
    for (const auto& [number, name] : std::vector<std::pair<double, std::string>>{
             {1, "Norte"}, {0, "Cero"}, {3, "Sur"}, {100, "Cien"}, {5, ""}, {7, "Este"}}) {
        EXPECT_TRUE(activities.APPEND());
        activities.NUMERO(number);
        activities.NOMBRE(name);
    }
    VEACTIVIDADES page(nullptr);
    const auto ticked = [&page] {
        std::vector<int> rows = page.list().AMARCADOS();
        return rows;
    };
    // Takes activity numbers, while the ticks are row positions: activity 3 is ticked at row 2.
    page.PONACTIVIDADES("3");
    EXPECT_EQ(page.list().rowCount(), 3) << "numbers 0, 100 and above, or no name, are left out";
    EXPECT_EQ(page.list().value(1, 1).asString(), "Norte");
    EXPECT_EQ(ticked(), std::vector<int>{2});
    EXPECT_FALSE(page.all()->isChecked());
    EXPECT_EQ(page.DAMEACTIVIDADES(), "3");
    // Activity 4 does not exist, so it is dropped and "3" is left.
    page.PONACTIVIDADES("4:3");
    EXPECT_EQ(page.DAMEACTIVIDADES(), "3");
    // Ticks each row, which gives the numbers written out; the empty text also covers all
    // activities, but through the box and with the list disabled.
    page.TODAS();
    EXPECT_EQ(page.DAMEACTIVIDADES(), "1:3:7");
    page.PONACTIVIDADES("");
    EXPECT_TRUE(page.all()->isChecked());
    EXPECT_FALSE(page.list().control()->isEnabled());
    EXPECT_TRUE(ticked().empty());
    EXPECT_EQ(page.DAMEACTIVIDADES(), "");
    // Unticking the box with no row ticked is the same as all activities.
    page.all()->click();
    EXPECT_TRUE(page.list().control()->isEnabled());
    EXPECT_EQ(page.DAMEACTIVIDADES(), "");
    page.list().setMarked(3, true);
    EXPECT_EQ(page.DAMEACTIVIDADES(), "7");
    // Ticking the box again clears the row ticks and disables the list, so the earlier choice of 7
    // is not kept.
    page.all()->click();
    EXPECT_TRUE(ticked().empty());
    EXPECT_FALSE(page.list().control()->isEnabled());

    auto editor = open(0);
    addColumn(*editor, [](VEUNACOLUMNA& c) {
        ASSERT_EQ(c.ODCTC->count(), 3);
        EXPECT_EQ(platform::fromQString(c.ODCTC->tabText(2)), "Actividades");
        ASSERT_NE(c.OACTIVIDADES, nullptr);
        EXPECT_TRUE(c.OACTIVIDADES->all()->isChecked());
        // A sum without a period would be refused on accept, so one is needed although the test is
        // about activities.
        setPeriod(c, {1, 1, 0, 31, 12, 0});
        // The box starts ticked for a new column; this click unticks it and enables the list. Rows
        // 1 and 3 are then saved as activities "1:7" in field 13, the last of the row.
        c.OACTIVIDADES->all()->click();
        c.OACTIVIDADES->list().setMarked(1, true);
        c.OACTIVIDADES->list().setMarked(3, true);
        c.ODCTC->setCurrentIndex(2);
        EXPECT_TRUE(vyr::test::grabToArtifact(&c, QStringLiteral("veunacolumna_actividades")));
    });
    ASSERT_EQ(editor->ACOL.size(), 1u);
    EXPECT_EQ(editor->ACOL[0][13], "1:7");
    vyr::test::whenModalShows([](QWidget* w) {
        auto* c = dynamic_cast<VEUNACOLUMNA*>(w);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->OACTIVIDADES->DAMEACTIVIDADES(), "1:7");
        c->COMANDO(ui::Cmd::Cancel);
    });
    editor->CAMBIAR();
    // With analytic accounting off the activities are dropped on save.
    settings::programSettings().SIANALITICA = false;
    vyr::test::whenModalShows([](QWidget* w) {
        auto* c = dynamic_cast<VEUNACOLUMNA*>(w);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->OACTIVIDADES, nullptr);
        c->COMANDO(ui::Cmd::Accept);
    });
    editor->CAMBIAR();
    EXPECT_EQ(editor->ACOL[0][13], "");
}

TEST_F(ReportEditor, AccountsToCheckAndScript) {
    auto editor = open(0);
    // The first visit starts with all accounts selected. "T" followed by "-43" means all accounts
    // except those of 43, which the label shows as "Todas, -43".
    vyr::test::whenModalShows([](QWidget* w) {
        auto* dialog = dynamic_cast<accounting::VCUENTASFILTRODW*>(w);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->page().SITODAS());
        dialog->CTEXTO("T" + kDot + "-43");
        dialog->COMANDO(ui::Cmd::Accept);
    });
    editor->COMPROBAR();
    EXPECT_EQ(editor->accountsText(), "T" + kDot + "-43");
    EXPECT_EQ(labelText(*editor, "CUENTAS"), "Todas, -43");
    vyr::test::whenModalShows(
        [](QWidget* w) { static_cast<ui::JDDW*>(w)->COMANDO(ui::Cmd::Cancel); });
    // Cancelling does not keep the earlier "-43": the selection and its label are both emptied.
    editor->COMPROBAR();
    EXPECT_EQ(editor->accountsText(), "") << "cancelling leaves no accounts to check";
    EXPECT_EQ(labelText(*editor, "CUENTAS"), "");

    const auto folder = f.root.path() / "scripts";
    // The upper-case extension is deliberate: it has to be accepted like py, while pyw is refused.
    // Both files exist, so the refusal of the second rests on its extension.
    vyr::test::writeFile(folder / "informe.PY", "print('hola')\r\n#VYRROTULO=Hoja\r\n");
    vyr::test::writeFile(folder / "informe.pyw", "x");
    auto* button = editor->findChild<QPushButton*>("PROGRAMA");
    // Answering no at the first question ends the call with no file asked for and no message.
    f.ui.answerNo();
    editor->PROGRAMA();
    // Answers are used in the order they are queued: yes to the question, then the file. The file
    // of the next call ends in py but does not exist, and both attempts leave the button at "p".
    f.ui.answerYes().answerFile((folder / "informe.pyw").string());
    editor->PROGRAMA();
    f.ui.answerYes().answerFile((folder / "falta.py").string());
    editor->PROGRAMA();
    EXPECT_EQ(platform::fromQString(button->text()), "p");
    // This file is accepted: its text is kept with its line breaks and the button changes to "p+"
    // to show that a script is tied to the report.
    f.ui.answerYes().answerFile((folder / "informe.PY").string());
    editor->PROGRAMA();
    EXPECT_EQ(platform::fromQString(button->text()), "p+");
    EXPECT_EQ(editor->scriptText(), "print('hola')\r\n#VYRROTULO=Hoja\r\n");
    EXPECT_EQ(f.ui.lastFileRequest().title, "Elige el programa en python");
    const std::vector<std::string> shown = f.ui.texts(What::Message);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], w1252((folder / "informe.pyw").string() +
                              " : no es un programa python, debe tener la extensión py"));
    EXPECT_EQ(shown[1], "No existe el programa = " + (folder / "falta.py").string());
    // No file chosen: the tied script may be removed.
    f.ui.answerYes().answerFile(std::nullopt).answerNo();
    editor->PROGRAMA();
    EXPECT_EQ(platform::fromQString(button->text()), "p+");
    // Same path as before, but the last answer confirms the removal, so the script text is emptied
    // and the button goes back to "p".
    f.ui.answerYes().answerFile(std::nullopt).answerYes();
    editor->PROGRAMA();
    EXPECT_EQ(platform::fromQString(button->text()), "p");
    EXPECT_EQ(editor->scriptText(), "");

    // The plan chooser without plans changes nothing.
    editor->CAMBIAPGC();
    EXPECT_EQ(editor->planCode(), "SINPLAN");
    // A plan code that is not found is shown as no plan at all.
    editor->PONPGC("PGC9999");
    EXPECT_EQ(labelText(*editor, "PGC"), "Sin plan contable asociado");
}

}  // namespace
}  // namespace vyr::reports
