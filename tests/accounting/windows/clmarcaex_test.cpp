/*
 * Checks how CLMARCAEX fills a combo box with the marks defined in the program settings, selects
 * the one an account carries and writes the choice back through GRABA. The definitions have to be
 * in place before the object is built on the editor that holds the combo box, so the tests set
 * them first.
 */
#include "accounting/windows/clmarcaex.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QWidget>
#include <memory>

#include "accounting_company.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "support/windows/qt_application.h"

namespace vyr::accounting {
namespace {

class MarkComboBox : public ::testing::Test {
protected:
    MarkComboBox() {
        test::ensureQtApplication();
        // MARCAS is shared by the whole process, so the destructor puts back what is saved here.
        saved_ = settings::programSettings().MARCAS;
        editor = std::make_unique<QWidget>();
        combo = new QComboBox(editor.get());
        combo->setObjectName(QStringLiteral("ODCMARCA"));
        combo->resize(60, 20);
        company.addAccount("43000", "A");
        company.accounts().GOTO(1);
    }
    ~MarkComboBox() override { settings::programSettings().MARCAS = saved_; }

    test::AccountingCompany company{5};
    std::unique_ptr<QWidget> editor;
    QComboBox* combo = nullptr;
    std::vector<settings::Marca> saved_;
};

TEST_F(MarkComboBox, ChoicesSelectionAndSave) {
    settings::programSettings().MARCAS = {{"CUE", "A", "PENDIENTE DE REVISAR", 0},
                                          {"CUE", "C", "OK", 0},
                                          {"CLI", "B", "OTRA TABLA", 0}};
    data::FCUENTAS& accounts = company.accounts();
    accounts.MARCA("C");
    {
        CLMARCAEX mark(editor.get(), 3, false, &accounts);
        // The two CUE marks plus the leading "Sin marca" entry; the CLI mark is left out.
        EXPECT_EQ(combo->count(), 3);
        EXPECT_EQ(mark.value(), "C");
        EXPECT_EQ(combo->width(), 20 * 96 / 18);  // widened for the 20-character label
    }
    CLMARCAEX fresh(editor.get(), 3, true, &accounts);
    // With the flag true the account's "C" is ignored and the choice starts at no mark.
    EXPECT_EQ(fresh.value(), " ");
    // Index 0 is "Sin marca", so index 1 is the first definition, "A".
    combo->setCurrentIndex(1);
    fresh.GRABA(accounts);
    EXPECT_EQ(accounts.MARCA(), "A");
}

TEST_F(MarkComboBox, ACodeWithoutDefinitionStaysUntilAnotherIsChosen) {
    settings::programSettings().MARCAS = {{"CUE", "A", "PENDIENTE", 0}};
    data::FCUENTAS& accounts = company.accounts();
    accounts.MARCA("C");  // its definition was deleted
    CLMARCAEX unknown(editor.get(), 3, false, &accounts);
    EXPECT_EQ(combo->currentIndex(), -1);  // shows no mark
    unknown.GRABA(accounts);
    EXPECT_EQ(accounts.MARCA(), "C");
    combo->setCurrentIndex(0);  // "Sin marca"
    unknown.GRABA(accounts);
    EXPECT_EQ(accounts.MARCA(), " ");

    settings::programSettings().MARCAS = {};  // no definitions: the combo box is hidden
    accounts.MARCA("C");
    CLMARCAEX hidden(editor.get(), 3, false, &accounts);
    hidden.GRABA(accounts);
    EXPECT_EQ(accounts.MARCA(), "C");
}

TEST_F(MarkComboBox, HiddenWithoutDefinitions) {
    settings::programSettings().MARCAS = {{"CLI", "A", "OTRA TABLA", 0}};
    // Qt counts a child widget as hidden until its parent is first shown, so without this call the
    // isHidden check would pass even if the combo box had been left alone.
    editor->show();
    CLMARCAEX mark(editor.get(), 3, false, &company.accounts());
    EXPECT_TRUE(combo->isHidden());
    EXPECT_EQ(mark.value(), " ");
}

}  // namespace
}  // namespace vyr::accounting
