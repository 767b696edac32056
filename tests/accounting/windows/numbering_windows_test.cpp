#include "accounting/windows/numbering_windows.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "accounting/numbering.h"
#include "accounting_company.h"
#include "data/fextras.h"
#include "runtime/codepage.h"
#include "settings/settings_globals.h"
#include "support/windows/qt_application.h"

namespace vyr::accounting {
namespace {

// Picks the item at `row` of the pop-up menu once it shows; records the
// texts it offered.
void pickWhenShown(int row, std::vector<std::string>& shown) {
    QTimer::singleShot(0, [row, &shown] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        std::vector<QAction*> items;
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
    settings::companySettings().PLNUMEXT = {{"0", "Normal", "{EXTRA}", "S"}, {"B", "Bancos", "B{EXTRA}", "N"}};
    installNumberingWindows();
    QWidget owner;
    CLNUMERACION n;
    n.INIT(&owner, 7, company.registry.N<data::FEXTRAS>(7), 2);
    n.NUEVO("", runtime::Date::fromYmd(2024, 1, 1));

    std::vector<std::string> shown;
    pickWhenShown(-1, shown);
    EXPECT_FALSE(n.ELEGIRPLANTILLA(runtime::Date::fromYmd(2024, 1, 1)));
    EXPECT_EQ(shown, (std::vector<std::string>{"Normal", "Bancos", runtime::w1252("Edición libre"), "-",
                                               "Editar plantillas"}));
    shown.clear();
    pickWhenShown(1, shown);
    EXPECT_TRUE(n.ELEGIRPLANTILLA(runtime::Date::fromYmd(2024, 1, 1)));
    EXPECT_EQ(n.CTIPONUM, "B");
    EXPECT_EQ(n.NCNUMERO, 1u);
    numberingWindows() = NumberingWindows{};
}

}  // namespace
}  // namespace vyr::accounting
