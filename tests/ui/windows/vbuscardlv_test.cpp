/*
 * Runs the column search dialog and the small search bar through their own controls. A search in
 * the dialog ends up in three places: RESULTADO, the shared GR_DATOS and a history file named
 * after the list. The tests therefore build the dialog several times on one temporary directory,
 * each new one reading the history that the earlier ones saved. The bar keeps no history; it
 * passes its text to one callback and reports closing through another.
 */
#include "ui/windows/vbuscardlv.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <filesystem>

#include "core/globals.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"
#include "support/windows/artifacts.h"
#include "support/windows/qt_application.h"

namespace vyr::ui {
namespace {

const std::vector<std::string> kColumns = {"Fecha", "Cuenta", "Concepto"};

TEST(ColumnSearchDialog, SearchSavesHistoryAndPickingRestoresIt) {
    test::ensureQtApplication();
    test::TempDir dir;
    {
        VBUSCARDLV d(nullptr, "DIA", dir.path().string());
        d.SETUP2(kColumns);
        EXPECT_FALSE(d.windowIcon().isNull());
        EXPECT_EQ(d.control<QComboBox>("QUEBUSCAR")->count(), 0);
        // With no history the dialog starts from the plain defaults of ColumnSearch.
        EXPECT_EQ(d.current(), ColumnSearch{});
        // Entered as UTF-8, where the ordinal sign takes two bytes; the result holds it as the
        // single byte BA. The trailing blanks and the signs # and % must come through the search
        // and the history file unchanged.
        d.control<QComboBox>("QUEBUSCAR")->setEditText("n\xC2\xBA #7 al 5%  ");
        d.control<QComboBox>("DONDE")->setCurrentIndex(2);
        d.control<QRadioButton>("RABAJO")->setChecked(true);
        d.control<QRadioButton>("RNUMERO")->setChecked(true);
        d.control<QComboBox>("CONDICION")->setCurrentIndex(1);
        d.control<QCheckBox>("DISTINGUIRMM")->setChecked(true);
        d.control<QPushButton>("BUSCAR")->click();
        ASSERT_TRUE(d.RESULTADO);
        EXPECT_EQ(d.result(), QDialog::Accepted);
        ASSERT_TRUE(core::GR_DATOS.isArray());
        const runtime::Array& r = *core::GR_DATOS.asArray();
        // The order is column, text, upward, type, condition and case. The column counts from 1,
        // so index 2 of the box gives 3.
        ASSERT_EQ(r.size(), 6u);
        EXPECT_EQ(r[0].asNumber(), 3);
        EXPECT_EQ(r[1].asString(), "n\xBA #7 al 5%  ");
        EXPECT_FALSE(r[2].asLogical());
        EXPECT_EQ(r[3].asString(), "N");
        EXPECT_EQ(r[4].asString(), ">");
        EXPECT_TRUE(r[5].asLogical());
    }
    {
        // A second search, so that the next dialog finds two and has to put them in order.
        VBUSCARDLV d(nullptr, "DIA", dir.path().string());
        d.SETUP2(kColumns);
        d.control<QComboBox>("QUEBUSCAR")->setEditText("otra");
        d.control<QPushButton>("BUSCAR")->click();
    }
    VBUSCARDLV d(nullptr, "DIA", dir.path().string());
    d.SETUP2(kColumns);
    auto* texts = d.control<QComboBox>("QUEBUSCAR");
    ASSERT_EQ(texts->count(), 2);
    // The latest search is the one shown on opening, and history positions count from 1 with the
    // newest first, so 2 is the older search.
    EXPECT_EQ(d.current().text, "otra");
    d.PONHISTORICO(2);
    const ColumnSearch picked = d.current();
    EXPECT_EQ(picked.text, "n\xBA #7 al 5%  ");
    EXPECT_EQ(picked.column, 3);
    EXPECT_FALSE(picked.upward);
    EXPECT_EQ(picked.type, "N");
    EXPECT_EQ(picked.condition, ">");
    EXPECT_TRUE(picked.caseSensitive);
    d.show();
    test::grabToArtifact(&d, "column_search_dialog");

    // Cancelling leaves the result empty and the history as it was.
    const auto before = std::filesystem::last_write_time(dir / "Bus_DIA.dat");
    d.CANCELAR();
    EXPECT_FALSE(d.RESULTADO);
    EXPECT_FALSE(core::GR_CONDATOS());
    EXPECT_EQ(std::filesystem::last_write_time(dir / "Bus_DIA.dat"), before);
}

TEST(ColumnSearchDialog, ClearingHistoryAsksFirst) {
    test::ensureQtApplication();
    test::TempDir dir;
    {
        VBUSCARDLV d(nullptr, "CLI", dir.path().string());
        d.SETUP2(kColumns);
        d.control<QComboBox>("QUEBUSCAR")->setEditText("uno");
        d.BUSCAR();
    }
    VBUSCARDLV d(nullptr, "CLI", dir.path().string());
    d.SETUP2(kColumns);
    EXPECT_TRUE(d.control<QPushButton>("LIMPIARHISTORICO")->isFlat());
    test::ScriptedUserInterface ui;
    // The first answer must leave both list and file alone; the second must empty the list and
    // delete the file.
    ui.answerNo().answerYes();
    d.LIMPIARHISTORICO();
    ASSERT_EQ(ui.events().size(), 1u);
    EXPECT_EQ(ui.events()[0].what, test::ScriptedUserInterface::What::Ask);
    EXPECT_EQ(ui.events()[0].text, "\xBF Borramos las b\xFAsquedas antiguas ?");
    EXPECT_EQ(ui.events()[0].title, "Pregunta");
    EXPECT_TRUE(ui.events()[0].defaultYes);
    EXPECT_EQ(d.control<QComboBox>("QUEBUSCAR")->count(), 1);
    EXPECT_TRUE(std::filesystem::exists(dir / "Bus_CLI.dat"));
    d.LIMPIARHISTORICO();
    EXPECT_EQ(d.control<QComboBox>("QUEBUSCAR")->count(), 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "Bus_CLI.dat"));
}

// Enter typed in the search text searches with the settings the user left,
// even when the text equals a past search; picking that search from the list
// restores its settings.
TEST(ColumnSearchDialog, EnterInTheTextKeepsTheUsersSettingsAndAPickRestoresThem) {
    test::ensureQtApplication();
    test::TempDir dir;
    // Both past searches keep the default type, direction, condition and case, and differ only in
    // text and column.
    for (const auto& [text, column] : {std::pair{"ANA", 0}, std::pair{"OTRA", 1}}) {
        VBUSCARDLV d(nullptr, "DIA", dir.path().string());
        d.SETUP2(kColumns);
        d.control<QComboBox>("QUEBUSCAR")->setEditText(text);
        d.control<QComboBox>("DONDE")->setCurrentIndex(column);
        d.BUSCAR();
    }
    // Picks a value other than the saved one for each of the five settings, so that a setting left
    // alone or restored by mistake shows up in the checks.
    auto chooseOwn = [](VBUSCARDLV& d) {
        d.control<QComboBox>("DONDE")->setCurrentIndex(2);
        d.control<QRadioButton>("RNUMERO")->setChecked(true);
        d.control<QRadioButton>("RABAJO")->setChecked(true);
        d.control<QComboBox>("CONDICION")->setCurrentIndex(0);
        d.control<QCheckBox>("DISTINGUIRMM")->setChecked(true);
    };
    {
        VBUSCARDLV d(nullptr, "DIA", dir.path().string());
        d.SETUP2(kColumns);
        d.show();
        auto* texts = d.control<QComboBox>("QUEBUSCAR");
        ASSERT_EQ(texts->count(), 2);
        ASSERT_NE(texts->lineEdit(), nullptr);
        // The dialog opens with the last search in the box, so it is cleared before typing.
        texts->lineEdit()->clear();
        QTest::keyClicks(texts->lineEdit(), QStringLiteral("ANA"));
        // Chosen after typing a text that equals a past search; Enter must not bring back the
        // settings saved with it, such as column 1.
        chooseOwn(d);
        QTest::keyClick(texts->lineEdit(), Qt::Key_Return);
        ASSERT_TRUE(d.RESULTADO);
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(d.RESULTADO->text, "ANA");
        EXPECT_EQ(d.RESULTADO->column, 3);
        EXPECT_EQ(d.RESULTADO->type, "N");
        EXPECT_FALSE(d.RESULTADO->upward);
        EXPECT_EQ(d.RESULTADO->condition, "=");
        EXPECT_TRUE(d.RESULTADO->caseSensitive);
    }
    VBUSCARDLV d(nullptr, "DIA", dir.path().string());
    d.SETUP2(kColumns);
    d.show();
    auto* texts = d.control<QComboBox>("QUEBUSCAR");
    // Looked up by text, so the test does not depend on the order of the history.
    const int at = texts->findText(QStringLiteral("OTRA"));
    ASSERT_GE(at, 0);
    chooseOwn(d);
    // The choice is made in the open list with the keyboard, as a user would. Setting the index of
    // the combo box from code does not send its activated signal.
    texts->showPopup();
    texts->view()->setCurrentIndex(texts->model()->index(at, 0));
    QTest::keyClick(texts->view(), Qt::Key_Return);
    // Picking from the history only fills in the controls; it does not start a search.
    EXPECT_FALSE(d.RESULTADO);
    const ColumnSearch picked = d.current();
    EXPECT_EQ(picked.text, "OTRA");
    EXPECT_EQ(picked.column, 2);
    EXPECT_EQ(picked.type, "T");
    EXPECT_TRUE(picked.upward);
    EXPECT_EQ(picked.condition, "C");
    EXPECT_FALSE(picked.caseSensitive);
    d.CANCELAR();
}

TEST(SearchBar, SendsTrimmedTextsAndClosesOnEsc) {
    test::ensureQtApplication();
    std::vector<std::string> searched;
    bool closed = false;
    // The callbacks refer to the two locals above, which are declared first and so outlive the
    // bar.
    VJBUSCAR bar(
        nullptr, [&](const std::string& t) { searched.push_back(t); }, [&] { closed = true; });
    bar.show();
    bar.control<QLineEdit>("TEXTO")->setText("  garcia ");
    bar.control<QPushButton>("BUSCAR")->click();
    bar.BUSCAR();
    // The click and the direct call each send the text once, without its outer blanks, and the bar
    // stays open for another search.
    EXPECT_EQ(searched, (std::vector<std::string>{"garcia", "garcia"}));
    EXPECT_TRUE(bar.isVisible());
    QTest::keyClick(&bar, Qt::Key_Escape);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(bar.isVisible());
}

// The bar first shows at its owner's upper right corner, 5 pixels in from
// the right edge and down from the top.
TEST(SearchBar, FirstShowsAtTheOwnersUpperRight) {
    test::ensureQtApplication();
    QWidget owner;
    owner.setGeometry(100, 80, 700, 500);
    owner.show();
    VJBUSCAR bar(&owner, {}, {});
    bar.show();
    // The position is read only after the bar is on screen and pending events have been handled,
    // so that a move still under way is not measured.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    QApplication::processEvents();
    // The inner area of the owner in screen positions, without its frame. With its left edge at
    // 100 and a width of 700, right() is 799 and the frame of the bar must end at 794.
    const QRect inside(owner.mapToGlobal(QPoint(0, 0)), owner.size());
    const QRect shown = bar.frameGeometry();
    EXPECT_EQ(shown.top() - inside.top(), 5);
    EXPECT_EQ(inside.right() - shown.right(), 5);
    bar.TERMINAR();
}

}  // namespace
}  // namespace vyr::ui
