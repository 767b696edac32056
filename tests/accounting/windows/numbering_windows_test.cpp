/*
 * Covers how a document number is chosen: the pop-up menu of series, the list that maintains them,
 * the dialog that edits one series and the dialog for the number itself. The SeriesWindows fixture
 * fills the company settings with known series; seriesTable turns one kind's list into rows, the
 * windows change those rows, and a save writes them back to the settings. Menus and modal windows
 * block their caller, so the code that answers them is queued beforehand. installNumberingWindows
 * hooks the real windows in, and the tests unhook them afterwards.
 */
#include "accounting/windows/numbering_windows.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include "accounting/numbering.h"
#include "accounting/numbering_series_editing.h"
#include "accounting/windows/venumeracion.h"
#include "accounting/windows/vplantillas.h"
#include "accounting_company.h"
#include "core/globals.h"
#include "data/fextras.h"
#include "data/table_numbers.h"
#include "platform/system_text.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "settings/document_editors.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/jtabla.h"
#include "ui/windows/keldorsle.h"

namespace vyr::accounting {
namespace {

// Picks the item at `row` of the pop-up menu once it shows; records the
// texts it offered.
void pickWhenShown(int row, std::vector<std::string>& shown) {
    // The zero timer fires inside the menu's own event loop, after it has shown; that is why this
    // is called before the menu is opened. shown is held by reference and has to live until then.
    QTimer::singleShot(0, [row, &shown] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        std::vector<QAction*> items;
        // A separator is recorded as "-" but gets no index, so row counts the choosable items
        // alone: with Normal, Bancos, free edition, separator, edit, row 1 is Bancos.
        for (QAction* a : menu->actions()) {
            shown.push_back(a->isSeparator() ? "-" : runtime::w1252(a->text().toStdString()));
            if (!a->isSeparator()) items.push_back(a);
        }
        if (row < 0) {
            menu->close();
            return;
        }
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(items.at(row)).center());
    });
}

TEST(NumberingWindows, SeriesAreChosenFromAPopUpMenu) {
    test::ensureQtApplication();
    test::AccountingCompany company;
    settings::companySettings().PLNUMEXT = {{"0", "Normal", "{EXTRA}", "S"},
                                            {"B", "Bancos", "B{EXTRA}", "N"}};
    installNumberingWindows();
    QWidget owner;
    CLNUMERACION n;
    n.INIT(&owner, 7, company.registry.N<data::FEXTRAS>(data::kExtras), 2);
    n.NUEVO("", runtime::Date::fromYmd(2024, 1, 1));

    std::vector<std::string> shown;
    pickWhenShown(-1, shown);
    EXPECT_FALSE(n.ELEGIRPLANTILLA(runtime::Date::fromYmd(2024, 1, 1)));
    EXPECT_EQ(shown, (std::vector<std::string>{"Normal", "Bancos", runtime::w1252("Edición libre"),
                                               "-", "Editar plantillas"}));
    shown.clear();
    pickWhenShown(1, shown);
    EXPECT_TRUE(n.ELEGIRPLANTILLA(runtime::Date::fromYmd(2024, 1, 1)));
    EXPECT_EQ(n.CTIPONUM, "B");
    // No extra is stored yet, so the count of series B starts at 1.
    EXPECT_EQ(n.NCNUMERO, 1u);
    numberingWindows() = NumberingWindows{};
}

using runtime::w1252;
using What = test::ScriptedUserInterface::What;

class SeriesWindows : public ::testing::Test {
protected:
    SeriesWindows() {
        settings::RPARAMETROS& p = settings::companySettings();
        // Both lists are assigned whole, so a series added or saved by one test does not reach the
        // next.
        p.PLNUMEMI = {{"0", w1252("Básica"), w1252("{FACTURA}/{AÑO}"), "S"},
                      {"B", "Bancos", "B{FACTURA}", "N"}};
        p.PLNUMEXT = {{"0", "Normal", w1252("{EXTRA}/{AÑO}"), "S"},
                      {"A", "Apertura", "A-{EXTRA,03}", "N"}};
        p.PATH = company.folder().string() + "/";
    }
    ~SeriesWindows() override {
        settings::companySettings().PATH = path_;
        numberingWindows() = NumberingWindows{};
    }
    data::FEXTRAS& extras() { return *company.registry.N<data::FEXTRAS>(data::kExtras); }
    // Adds an extra directly, so that a test can start a series from a known number: after 6 the
    // number dialog proposes 7. It returns void because the ASSERT macros need that.
    void store(runtime::Date date, const std::string& series, double number) {
        ASSERT_TRUE(extras().APPEND());
        extras().NUMERO(extras().RECNO());
        extras().FECHA(date);
        extras().TIPONUM(series);
        extras().CNUMERO(number);
    }
    // Finds the row of a key and leaves the cursor on it; 0 means not found. Cells are padded,
    // hence the trim.
    long row(ui::JTABLA& rows, const std::string& key) {
        for (long r = 1; r <= rows.RECCOUNT(); ++r) {
            rows.GOTO(r);
            if (runtime::rtrim(rows.SYMFIELDGET(runtime::Symbol("CLAVE")).asString()) == key)
                return r;
        }
        return 0;
    }

    // Members are built in this order: the Qt application first, then the old PATH, and the
    // company last. The destructor body runs before they go and can still use path_.
    const bool application_ = (test::ensureQtApplication(), true);
    std::string path_ = settings::companySettings().PATH;
    test::AccountingCompany company;
};

// The list of issued invoices: every fixed and letter row, the "Def" check
// refused on an empty letter, and "Grabar" storing the kind's list.
TEST_F(SeriesWindows, ListSavesThroughGrabar) {
    test::whenModalShows([this](QWidget* shown) {
        auto* window = dynamic_cast<ui::JDLV*>(shown);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(platform::fromQString(window->windowTitle()),
                  w1252("Edición de plantillas de numeración de Facturas Emitidas"));
        auto& logic = dynamic_cast<VPLANTILLAS&>(window->logic());
        ui::JTABLA& rows = logic.rows();
        // Two series are configured, but the window lists the unused letters too.
        EXPECT_EQ(rows.RECCOUNT(), 31);
        // Letter C has no series, so it cannot be the default; the refusal gives the one message
        // counted at the end.
        EXPECT_FALSE(logic.GRIDPONVALOR(runtime::Symbol("DLV"), row(rows, "C"),
                                        runtime::Symbol("SIDEFECTO"), runtime::Value(true)));
        EXPECT_TRUE(logic.GRIDPONVALOR(runtime::Symbol("DLV"), row(rows, "B"),
                                       runtime::Symbol("SIDEFECTO"), runtime::Value(true)));
        rows.GOTO(row(rows, "B"));
        EXPECT_TRUE(logic.COLUMNA(runtime::Symbol("SIDEFECTO")).asLogical());
        EXPECT_TRUE(test::grabToArtifact(window, QStringLiteral("vplantillas")));
        logic.COMANDO(ui::Cmd::Accept);
    });
    installNumberingWindows();
    settings::documentEditors().EDICIONPLANTILLAS(4);
    EXPECT_EQ(company.ui.texts(What::Message).size(), 1u);  // the refused check
    std::vector<std::string> marks;
    for (const settings::NumberingSeries& s : settings::companySettings().PLNUMEMI)
        marks.push_back(s.CLAVE + s.SIDEFECTO);
    // The default moved from 0 to B. Empty letters are left out of the stored list, while the
    // fixed series 9 is written although the settings did not have it.
    EXPECT_EQ(marks, (std::vector<std::string>{"0N", "9N", "BS"}));
}

// The edit dialog: a token replaces the selected part of the template and
// stays selected; a letter's mark takes the default from "0".
TEST_F(SeriesWindows, EditDialogInsertsTokens) {
    auto rows = seriesTable(7);
    VEPLANTILLAS dialog(nullptr);
    dialog.DBF2VARIABLES_(row(*rows, "A"), *rows, settings::RPARAMETROS::PLMENUYOPCIONES(7));
    dialog.SETUP(157, std::nullopt, std::nullopt, "PlantillasEdita");
    dialog.show();
    // Counting from 0, nine characters from position 2 cover {EXTRA,03 in A-{EXTRA,03}. The token
    // takes their place and the closing brace left behind gives A-{MES}}.
    dialog.pattern()->setSelection(2, 9);  // "{EXTRA,03}" less its last brace
    dialog.LANZAMENU(1005);                // "Mes"
    EXPECT_EQ(runtime::rtrim(dialog.pattern()->TEXTVALUE()), "A-{MES}}");
    EXPECT_EQ(platform::fromQString(dialog.pattern()->selectedText()), "{MES}");
    // This entry replaces the whole template, not just the selection.
    dialog.LANZAMENU(1001);  // "Valor por defecto"
    EXPECT_EQ(runtime::rtrim(dialog.pattern()->TEXTVALUE()), "{EXTRA,P}/{A\xD1O}");
    dialog.byDefault()->setChecked(true);
    EXPECT_TRUE(test::grabToArtifact(&dialog, QStringLiteral("veplantillas")));
    dialog.COMANDO(ui::Cmd::Accept);
    const settings::NumberingSeriesList list = seriesRows(*rows);
    EXPECT_EQ(list[0].SIDEFECTO, "N");
    // row() counts from 1 and the list from 0, hence the - 1.
    EXPECT_EQ(list[static_cast<std::size_t>(row(*rows, "A")) - 1].PLANTILLA, "{EXTRA,P}/{A\xD1O}");

    VEPLANTILLAS free(nullptr);
    // Series 9 is the free one: its number text is typed by hand, so it has no template to show
    // and its name is fixed.
    free.DBF2VARIABLES_(row(*rows, "9"), *rows, settings::RPARAMETROS::PLMENUYOPCIONES(7));
    EXPECT_TRUE(free.pattern()->isHidden());
    EXPECT_FALSE(free.name()->isEnabled());
}

// A leading blank stored in a series name or template is part of it: the
// list saved keeps it on a row accepted in its dialog untouched and on a row
// never opened; only the padding of the cells goes.
TEST_F(SeriesWindows, LeadingBlanksOfStoredSeriesStay) {
    settings::RPARAMETROS& p = settings::companySettings();
    // Both go in before seriesTable reads the settings. C passes through the dialog below and D
    // does not, so the two paths to the save are both tried.
    p.PLNUMEXT.push_back({"C", " Cierre", " C-{EXTRA}", "N"});
    p.PLNUMEXT.push_back({"D", " Dotaciones", "  D{EXTRA}", "N"});
    auto rows = seriesTable(7);
    VEPLANTILLAS dialog(nullptr);
    dialog.DBF2VARIABLES_(row(*rows, "C"), *rows, settings::RPARAMETROS::PLMENUYOPCIONES(7));
    dialog.SETUP(157, std::nullopt, std::nullopt, "PlantillasEdita");
    dialog.show();
    dialog.COMANDO(ui::Cmd::Accept);
    ASSERT_TRUE(saveSeriesTable(7, *rows));
    const struct {
        const char* key;
        const char* name;
        const char* pattern;
    } cases[] = {{"C", " Cierre", " C-{EXTRA}"}, {"D", " Dotaciones", "  D{EXTRA}"}};
    for (const auto& c : cases) {
        const auto stored = std::find_if(p.PLNUMEXT.begin(), p.PLNUMEXT.end(),
                                         [&](const auto& s) { return s.CLAVE == c.key; });
        ASSERT_NE(stored, p.PLNUMEXT.end()) << c.key;
        EXPECT_EQ(stored->NOMBRE, c.name) << c.key;
        EXPECT_EQ(stored->PLANTILLA, c.pattern) << c.key;
    }
}

// The templates of bank movements have no token menu: a right click on the
// template field opens nothing, where an extra's offers its tokens.
TEST_F(SeriesWindows, BankMovementTemplatesHaveNoTokenMenu) {
    // Kind 7 is the counter-check: the same click must open a menu there, or an empty result for
    // kind 9 would prove nothing.
    for (const int kind : {9, 7}) {
        auto rows = seriesTable(kind);
        VEPLANTILLAS dialog(nullptr);
        dialog.DBF2VARIABLES_(row(*rows, "A"), *rows, settings::RPARAMETROS::PLMENUYOPCIONES(kind));
        dialog.show();
        std::vector<std::string> offered;
        QTimer::singleShot(0, [&offered] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                for (QAction* a : menu->actions())
                    offered.push_back(runtime::w1252(a->text().toStdString()));
                menu->close();
            }
        });
        QTest::mouseClick(dialog.pattern(), Qt::RightButton);
        if (kind == 9)
            EXPECT_TRUE(offered.empty()) << ::testing::PrintToString(offered);
        else
            EXPECT_EQ(offered.size(), 5u) << ::testing::PrintToString(offered);
    }
}

// The number dialog previews the number text, proposes the next number of a
// series chosen, which the numbering object keeps even when the dialog is
// then cancelled.
TEST_F(SeriesWindows, NumberDialogChoosesAndKeepsTheSeriesTaken) {
    installNumberingWindows();
    const runtime::Date day = runtime::Date::fromYmd(2024, 3, 1);
    // With 6 stored, choosing series A must propose 7.
    store(runtime::Date::fromYmd(2024, 1, 1), "A", 6);
    CLNUMERACION n;
    n.INIT(nullptr, 7, &extras(), 2);
    n.NUEVO("", day);
    // Empty series text takes the default, series 0, which has no extra yet.
    ASSERT_EQ(n.NCNUMERO, 1u);

    test::whenModalShows([](QWidget* shown) {
        auto* dialog = dynamic_cast<VENUMERACION*>(shown);
        ASSERT_NE(dialog, nullptr);
        // {EXTRA}/{AÑO} with number 1 and the year of day gives 1/2024; the cut to six characters
        // drops whatever follows it.
        EXPECT_EQ(platform::fromQString(dialog->result()->text()).substr(0, 6), "1/2024");
        dialog->series()->setCurrentIndex(1);
        dialog->LISTBOXSELECT();
        EXPECT_EQ(runtime::alltrim(dialog->number()->TEXTVALUE()), "7");
        // {EXTRA,03} pads the number to three digits: 7 becomes 007.
        EXPECT_EQ(runtime::rtrim(dialog->result()->TEXTVALUE()), "A-007");
        EXPECT_TRUE(test::grabToArtifact(dialog, QStringLiteral("venumeracion")));
        dialog->COMANDO(ui::Cmd::Cancel);
    });
    EXPECT_FALSE(n.BOTON(day, {}));
    EXPECT_EQ(n.CTIPONUM, "A");
    EXPECT_EQ(n.NCNUMERO, 7u);

    test::whenModalShows([this](QWidget* shown) {
        auto* dialog = dynamic_cast<VENUMERACION*>(shown);
        ASSERT_NE(dialog, nullptr);
        dialog->series()->setCurrentIndex(2);  // "Edición libre", appended
        dialog->LISTBOXSELECT();
        dialog->number()->TEXTVALUE(std::string("0"));
        dialog->COMANDO(ui::Cmd::Accept);  // no number
        dialog->number()->TEXTVALUE(std::string("12"));
        dialog->result()->TEXTVALUE(std::string());
        dialog->COMANDO(ui::Cmd::Accept);  // no free text
        // One message for number 0 and one for the empty text; both left the dialog open, so the
        // third Accept is the one that closes it.
        EXPECT_EQ(company.ui.texts(What::Message).size(), 2u);
        dialog->result()->TEXTVALUE(std::string(" X-12 "));
        dialog->COMANDO(ui::Cmd::Accept);
    });
    // Cleared before BOTON opens the dialog, because the callback above counts messages from zero.
    company.ui.clear();
    EXPECT_TRUE(n.BOTON(day, {}));
    EXPECT_EQ(n.CTIPONUM, "9");
    EXPECT_EQ(n.NCNUMERO, 12u);
    // The blanks typed around X-12 are trimmed before it is kept.
    EXPECT_EQ(n.CNUMALT, "X-12");
}

}  // namespace
}  // namespace vyr::accounting
