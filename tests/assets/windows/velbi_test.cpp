#include "assets/windows/velbi.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "accounting/windows/vreferencias.h"
#include "assets/asset_fixture.h"
#include "core/globals.h"
#include "core/traduce.h"
#include "platform/system_text.h"
#include "runtime/text.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/desformatea.h"
#include "ui/windows/jlistview.h"
#include "ui/windows/keldorsle.h"

namespace vyr::assets {
namespace {

using test::ymd;
using What = test::ScriptedUserInterface::What;

class AssetEditor : public ::testing::Test {
protected:
    void SetUp() override { test::ensureQtApplication(); }

    // The editor on `record`, set up as the book opens it.
    std::unique_ptr<VELBI> open(std::uint32_t record) {
        auto editor = std::make_unique<VELBI>(nullptr);
        editor->SETUP(26, std::nullopt, std::nullopt, "LbiEdita");
        editor->DBF2VARIABLES_(record);
        return editor;
    }
    std::vector<std::string> rows(VELBICUADRO& page) {
        std::vector<std::string> out;
        for (int r = 1; r <= page.list().rowCount(); ++r) {
            std::string row;
            for (int c = 1; c <= 5; ++c) row += page.list().value(r, c).asString() + "|";
            out.push_back(row);
        }
        return out;
    }

    test::AssetFixture f;
};

// A new asset typed on the data page, its schedule generated from what is
// typed and saved: the record holds the page and the schedule memo.
TEST_F(AssetEditor, NewAssetWithGeneratedSchedule) {
    auto editor = open(0);
    VELBIDATOS& data = *editor->OTPVELBIDATOS;
    EXPECT_EQ(platform::fromQString(data.ODCMODO->currentText()), "Anual");
    data.ODCCNOMBRE->TEXTVALUE("TORNO");
    data.ODCFECHA->TEXTVALUE("15/03/2020");
    data.ODCCOSTE->TEXTVALUE("10500,00");
    data.ODCRESIDUAL->TEXTVALUE("500,00");
    data.ODCPERIODOS->TEXTVALUE("4");
    data.ODCFTCTAELEMENTO->setText("2130000 : MAQUINARIA");
    data.ODCFTCTADOTACION->setText("6810000 : AMORTIZACION INMOVILIZADO MATERIAL");
    data.ODCFTCTAAMORTIZACION->setText("2813000 : AMORTIZACION ACUMULADA MAQUINARIA");
    VELBICUADRO& schedule = *editor->OTPVELBICUADRO;
    schedule.GENERAR();
    EXPECT_EQ(rows(schedule),
              (std::vector<std::string>{
                  "2020|15/03/20 - 31/12/20|1.994,54|||", "2021|01/01/21 - 31/12/21|2.500,00|||",
                  "2022|01/01/22 - 31/12/22|2.500,00|||", "2023|01/01/23 - 31/12/23|2.500,00|||",
                  "2024|01/01/24 - 14/03/24|505,46|||"}));
    editor->show();
    EXPECT_TRUE(test::grabToArtifact(editor.get(), QStringLiteral("velbi_datos")));
    editor->ODCTC->setCurrentIndex(1);
    EXPECT_TRUE(test::grabToArtifact(editor.get(), QStringLiteral("velbi_cuadro")));
    // A second generation is refused while the schedule has lines.
    schedule.GENERAR();
    EXPECT_EQ(f.ui.texts(What::Message).size(), 1u);
    EXPECT_EQ(schedule.ALISTA.size(), 5u);

    editor->COMANDO(ui::Cmd::Accept);
    ASSERT_GT(editor->NRECNOPARARECIBIDAS, 0u);
    data::FLBI& t = f.assets();
    t.GOTO(editor->NRECNOPARARECIBIDAS);
    EXPECT_EQ(runtime::rtrim(t.NOMBRE()), "TORNO");
    EXPECT_EQ(t.COSTE(), 10500);
    EXPECT_EQ(t.MESES(), 12);
    EXPECT_EQ(t.CUENDOTA(), "6810000");
    EXPECT_EQ(readSchedule(t.CUADRO(), "6810000").size(), 5u);
    EXPECT_EQ(test::readTableRows(t, "NOMBRE,CUENBIEN,FECHA,PERIODO"),
              (std::vector<std::string>{"TORNO|2130000|2020-03-15|4"}));
}

// Notes of several lines come back as stored; the print variables read the
// page as it stands.
TEST_F(AssetEditor, NotesAndSheetVariables) {
    const std::uint32_t record = f.addAsset("TORNO", "");
    f.assets().NOTAS("uno\r\ndos");
    auto editor = open(record);
    EXPECT_EQ(editor->OTPVELBIDATOS->ODCNOTAS->blockCount(), 2);
    EXPECT_EQ(editor->sheet().FMVARIABLE("NOTA_2"), "dos");
    editor->OTPVELBIDATOS->ODCCNOMBRE->TEXTVALUE("TORNO CNC");
    EXPECT_EQ(editor->sheet().FMVARIABLE("nombre"), "TORNO CNC");
    editor->COMANDO(ui::Cmd::Accept);
    f.assets().GOTO(record);
    EXPECT_EQ(f.assets().NOTAS(), "uno\r\ndos");
}

// Amounts with cents go through the fields unchanged, both ways.
TEST_F(AssetEditor, AmountsKeepTheirCents) {
    const std::uint32_t record = f.addAsset("TORNO",
                                            "2024\xB7"
                                            "01/07/24\xB7"
                                            "31/12/24\xB7"
                                            "1206.56\xB7M\xB7"
                                            "100.25");
    f.assets().COSTE(288.75);
    f.assets().IVA(60.64);
    f.assets().COEFI(12.5);
    auto editor = open(record);
    editor->OTPVELBIDATOS->DATOSRECIBIDA({ymd(2025, 3, 20), 1288.75, 270.64, "2130000"});
    EXPECT_EQ(editor->sheet().FMVARIABLE("COSTE"), "1.288,75");
    editor->COMANDO(ui::Cmd::Accept);
    data::FLBI& t = f.assets();
    t.GOTO(record);
    EXPECT_EQ(t.COSTE(), 1288.75);
    EXPECT_EQ(t.IVA(), 270.64);
    EXPECT_EQ(t.COEFI(), 12.5);

    // Typed as a person types it.
    auto typed = open(record);
    typed->show();
    QApplication::setActiveWindow(typed.get());
    ui::KELDORSLE* residual = typed->OTPVELBIDATOS->ODCRESIDUAL;
    residual->setFocus();
    residual->selectAll();
    QTest::keyClicks(residual, "1234,56");
    ui::KELDORSLE* vat = typed->OTPVELBIDATOS->ODCIVA;
    vat->setFocus();
    vat->selectAll();
    QTest::keyClicks(vat, "1234,5");
    typed->OTPVELBIDATOS->ODCCNOMBRE->setFocus();
    // The sheet prints them as the edits show them.
    EXPECT_EQ(typed->sheet().FMVARIABLE("RESIDUAL"), "1.234,56");
    EXPECT_EQ(typed->sheet().FMVARIABLE("IVA"), "1.234,50");
    typed->COMANDO(ui::Cmd::Accept);
    t.GOTO(record);
    EXPECT_EQ(t.RESIDUAL(), 1234.56);
    EXPECT_EQ(t.IVA(), 1234.5);

    Schedule schedule = readSchedule(t.CUADRO(), "6810000");
    VELBICUADROEDITAR dialog(nullptr);
    dialog.SETUP(123);
    dialog.SETUP2(schedule, 1, "6810000");
    dialog.COMANDO(ui::Cmd::Accept);
    EXPECT_EQ(schedule[0], (ScheduleLine{2024, ymd(2024, 7, 1), ymd(2024, 12, 31), 1206.56, "M",
                                         100.25, 100.25}));
}

TEST_F(AssetEditor, DescriptionIsRequired) {
    auto editor = open(0);
    editor->COMANDO(ui::Cmd::Accept);
    EXPECT_EQ(f.ui.texts(What::Message),
              std::vector<std::string>{core::TRADUCE_("Falta la descripción del bien")});
    EXPECT_EQ(editor->NRECNOPARARECIBIDAS, 0u);
    EXPECT_EQ(f.assets().RECCOUNT(), 0u);
}

// The coefficient's field takes four whole digits, the record three: a
// coefficient that does not fit is refused before anything is written, and
// the focus goes back to it.
TEST_F(AssetEditor, CoefficientMustFitTheRecord) {
    const struct {
        const char* typed;
        bool saved;
        double stored;
    } cases[] = {{"999,99", true, 999.99}, {"1000,00", false, 12.5}, {"1234,50", false, 12.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::uint32_t record = f.addAsset("TORNO", "");
        f.assets().COEFI(12.5);
        f.ui.clear();
        auto editor = open(record);
        editor->show();
        QApplication::setActiveWindow(editor.get());
        VELBIDATOS& data = *editor->OTPVELBIDATOS;
        editor->ODCTC->setCurrentIndex(1);
        data.ODCCOEFICIENTE->TEXTVALUE(c.typed);
        data.ODCCNOMBRE->TEXTVALUE("TORNO CNC");
        editor->COMANDO(ui::Cmd::Accept);
        f.assets().GOTO(record);
        EXPECT_EQ(f.assets().COEFI(), c.stored);
        EXPECT_EQ(runtime::rtrim(f.assets().NOMBRE()), c.saved ? "TORNO CNC" : "TORNO");
        if (c.saved) {
            EXPECT_TRUE(f.ui.texts(What::Message).empty());
            continue;
        }
        EXPECT_EQ(
            f.ui.texts(What::Message),
            std::vector<std::string>{core::TRADUCE_("El coeficiente no puede pasar de 999,99")});
        EXPECT_EQ(editor->ODCTC->currentIndex(), 0);
        EXPECT_EQ(QApplication::focusWidget(), data.ODCCOEFICIENTE);
    }
}

// Enter moves on from a field and from the period combo, the choice kept;
// the notes keep it for their lines.
TEST_F(AssetEditor, EnterMovesToTheNextField) {
    auto editor = open(0);
    editor->show();
    QApplication::setActiveWindow(editor.get());
    VELBIDATOS& data = *editor->OTPVELBIDATOS;
    data.ODCPERIODOS->setFocus();
    QTest::keyClick(data.ODCPERIODOS, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), data.ODCMODO);
    data.ODCMODO->setCurrentIndex(data.ODCMODO->findData(QStringLiteral("3")));
    QTest::keyClick(data.ODCMODO, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), data.ODCNOTAS);
    EXPECT_EQ(data.ODCMODO->currentData().toString(), QStringLiteral("3"));
    QTest::keyClicks(data.ODCNOTAS, "uno");
    QTest::keyClick(data.ODCNOTAS, Qt::Key_Return);
    QTest::keyClicks(data.ODCNOTAS, "dos");
    EXPECT_EQ(QApplication::focusWidget(), data.ODCNOTAS);
    EXPECT_EQ(data.page().NOTAS, "uno\r\ndos");
    EXPECT_TRUE(editor->isVisible());
}

// Posting a period from the page writes its movement at once; cancelling
// the editor still leaves the stored schedule linked to it.
TEST_F(AssetEditor, PostedPeriodsSurviveACancel) {
    const std::uint32_t record = f.addAsset("TORNO",
                                            "2021\xB7"
                                            "01/01/21\xB7"
                                            "31/12/21\xB7"
                                            "2500.00\xB7X\xB7"
                                            "0\r\n"
                                            "2022\xB7"
                                            "01/01/22\xB7"
                                            "31/12/22\xB7"
                                            "2500.00\xB7X\xB7"
                                            "0");
    ASSERT_TRUE(f.assets().COMMIT());
    auto editor = open(record);
    VELBICUADRO& schedule = *editor->OTPVELBICUADRO;
    schedule.list().SELECCIONA(1);
    schedule.AMORTIZA();  // ends on 31/12: no date asked
    EXPECT_EQ(schedule.ALISTA[0].realised, 2500);
    EXPECT_EQ(rows(schedule)[0], "2021|01/01/21 - 31/12/21|2.500,00||2.500,00|");
    // Posting it again is refused on the page.
    schedule.AMORTIZA();
    EXPECT_EQ(f.ui.texts(What::Message),
              std::vector<std::string>{"El periodo 01/01/21 a 31/12/21, ya est\xE1 amortizado"});
    editor->COMANDO(ui::Cmd::Cancel);
    f.assets().GOTO(record);
    const Schedule stored = readSchedule(f.assets().CUADRO(), "6810000");
    EXPECT_EQ(stored[0].reference, 1);
    EXPECT_EQ(stored[0].realised, 2500);
    EXPECT_TRUE(stored[1].pending());
}

// A period that does not end on 31 December asks for the entry date,
// offering the year's end; an empty answer posts nothing.
TEST_F(AssetEditor, PostingAPartialPeriodAsksTheDate) {
    const std::uint32_t record = f.addAsset("TORNO",
                                            "2021\xB7"
                                            "01/01/21\xB7"
                                            "30/06/21\xB7"
                                            "1250.00\xB7X\xB7"
                                            "0");
    auto editor = open(record);
    VELBICUADRO& schedule = *editor->OTPVELBICUADRO;
    schedule.list().SELECCIONA(1);
    QString offered;
    test::whenModalShows([&offered](QWidget* dialog) {
        auto* field = dialog->findChild<ui::KELDORSLE*>();
        offered = QString::fromStdString(field->TEXTVALUE());
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    schedule.AMORTIZA();
    EXPECT_EQ(offered, "31/12/2021");
    EXPECT_TRUE(schedule.ALISTA[0].pending());
    EXPECT_EQ(f.extras().RECCOUNT(), 0u);
}

// The line editor: a year typed fills the dates of an empty from date; a
// manual amount is stored as state "M"; inserting places the line.
TEST_F(AssetEditor, LineEditor) {
    Schedule schedule{{2021, ymd(2021, 1, 1), ymd(2021, 12, 31), 10, "X", 0, 0},
                      {2022, ymd(2022, 1, 1), ymd(2022, 12, 31), 20, "X", 0, 0}};
    VELBICUADROEDITAR dialog(nullptr);
    dialog.SETUP(123, std::nullopt, std::nullopt, "LbiEditaCA");
    dialog.SETUP2(schedule, -2, "6810000");
    EXPECT_TRUE(dialog.IMPORTEFIJO->isChecked());
    // The extra movement's search button shows the search picture; the
    // frames' captions are navy, the windowing library's colour 1.
    auto* search = dialog.control<QPushButton>("BUSCAREXTRA");
    ASSERT_NE(search, nullptr);
    EXPECT_FALSE(search->icon().isNull());
    EXPECT_TRUE(search->text().isEmpty());
    EXPECT_EQ(dialog.control("GPERIODO")->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    dialog.show();
    EXPECT_TRUE(test::grabToArtifact(&dialog, QStringLiteral("velbi_linea")));
    QApplication::setActiveWindow(&dialog);
    dialog.EJE->setFocus();
    dialog.EJE->TEXTVALUE("2023");
    dialog.DESDE->setFocus();
    EXPECT_EQ(dialog.DESDE->TEXTVALUE(), "01/01/2023");
    EXPECT_EQ(dialog.HASTA->TEXTVALUE(), "31/12/2023");
    dialog.PREVISTO->TEXTVALUE("400,00");
    dialog.REALIZADO->TEXTVALUE("350,00");
    dialog.COMANDO(ui::Cmd::Accept);
    ASSERT_EQ(schedule.size(), 3u);
    EXPECT_EQ(schedule[1],
              (ScheduleLine{2023, ymd(2023, 1, 1), ymd(2023, 12, 31), 400, "M", 350, 350}));
    EXPECT_EQ(core::GR_DATOS.asArray()->at(0).asNumber(), 2);

    // The movement is looked for in a chooser that also maintains them.
    std::optional<bool> maintenance;
    const accounting::CarrierChooser previous = accounting::installCarrierChooser(
        'X', [&maintenance](QWidget*, bool maintains) -> std::optional<double> {
            maintenance = maintains;
            return std::nullopt;
        });
    dialog.BUSCAREXTRA();
    accounting::installCarrierChooser('X', previous);
    EXPECT_EQ(maintenance, std::optional<bool>(true));

    // A year of 1900 fills nothing.
    VELBICUADROEDITAR other(nullptr);
    other.SETUP(123);
    other.SETUP2(schedule, 0, "6810000");
    other.show();
    QApplication::setActiveWindow(&other);
    other.EJE->setFocus();
    other.EJE->TEXTVALUE("1900");
    other.DESDE->setFocus();
    EXPECT_TRUE(ui::textDate(other.DESDE->TEXTVALUE()).empty());
}

// The disposal date typed on the data page cuts the schedule once the user
// agrees; the same day typed again asks nothing.
TEST_F(AssetEditor, DisposalDateCutsTheSchedule) {
    const std::uint32_t record = f.addAsset("TORNO",
                                            "2021\xB7"
                                            "01/01/21\xB7"
                                            "31/12/21\xB7"
                                            "3650.00\xB7X\xB7"
                                            "0\r\n"
                                            "2022\xB7"
                                            "01/01/22\xB7"
                                            "31/12/22\xB7"
                                            "3650.00\xB7X\xB7"
                                            "0");
    auto editor = open(record);
    editor->show();
    QApplication::setActiveWindow(editor.get());
    VELBIDATOS& data = *editor->OTPVELBIDATOS;
    data.ODCFECHABAJA->setFocus();
    data.ODCFECHABAJA->TEXTVALUE("31/01/2021");
    // Enter moves on, as a person leaves the field.
    f.ui.answerYes();
    QTest::keyClick(data.ODCFECHABAJA, Qt::Key_Return);
    ASSERT_EQ(editor->OTPVELBICUADRO->ALISTA.size(), 1u);
    EXPECT_EQ(QApplication::focusWidget(), data.ODCCAUSABAJA);
    EXPECT_EQ(editor->OTPVELBICUADRO->ALISTA[0].planned, 310);
    EXPECT_EQ(editor->OTPVELBICUADRO->ALISTA[0].to, ymd(2021, 1, 31));
    data.ODCFECHABAJA->setFocus();
    data.ODCFECHABAJA->TEXTVALUE("31/01/21");
    data.ODCCNOMBRE->setFocus();
    EXPECT_EQ(f.ui.texts(What::Ask).size(), 1u);
}

}  // namespace
}  // namespace vyr::assets
