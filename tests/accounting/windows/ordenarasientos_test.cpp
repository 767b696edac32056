/*
 * Runs the ORDENARASIENTOS command on a day with two entries, then on a day with none. Its dialogs
 * are modal, so the answers are armed before the call and run from inside it: one callback fills
 * in the date and arms the next, which works the reorder dialog. The outcome is read back from the
 * journal and from the messages shown.
 */
#include "accounting/windows/ordenarasientos.h"

#include <gtest/gtest.h>

#include <QPushButton>

#include "accounting_company.h"
#include "data/fdiario.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/windows/jlistview.h"
#include "ui/windows/keldorsle.h"
#include "ui/windows/vordenar.h"

namespace vyr::accounting {
namespace {

using What = test::ScriptedUserInterface::What;

// Answers the date dialog with `text`, then runs `next` on the dialog that
// follows it, if any.
void answerDate(const std::string& text, std::function<void(QWidget*)> next = {}) {
    test::whenModalShows([text, next](QWidget* dialog) {
        auto* field = dialog->findChild<ui::KELDORSLE*>(QStringLiteral("FECHA"));
        ASSERT_NE(field, nullptr);
        field->TEXTVALUE(text);
        // Armed before the click, since ACEPTAR can bring up the following dialog before
        // clickButton returns.
        if (next) test::whenModalShows(next, 5000, dialog);
        test::clickButton(dialog, QStringLiteral("ACEPTAR"));
    });
}

// The day's entries in the reorder dialog: the last one moved first and
// confirmed gets the day's first number; an empty day says so.
TEST(DayReorderCommand, MovesTheChosenEntryFirstOrSaysTheDayIsEmpty) {
    test::ensureQtApplication();
    test::AccountingCompany company{7};
    const runtime::Date day = runtime::Date::fromYmd(2024, 4, 3);
    company.addRow('E', 1, "", 0, day, 4);
    company.addRow('E', 1, "4300001", 10, day, 4);
    company.addRow('X', 2, "", 0, day, 5);
    company.addRow('X', 2, "6290001", 10, day, 5);
    company.addText('X', 2, " ", "", "PAGO DE LA LUZ");
    ASSERT_TRUE(company.journal().COMMIT());

    answerDate(day.text(false), [](QWidget* dialog) {
        auto* reorder = dynamic_cast<ui::VORDENAR*>(dialog);
        ASSERT_NE(reorder, nullptr);
        test::grabToArtifact(dialog, QStringLiteral("ordenarasientos"));
        // With only two entries, sending the first to the end also puts the last one first: E goes
        // from 4 to 5 and X from 5 to 4.
        reorder->LV().SELECCIONA(1);
        reorder->ULTIMO();
        reorder->COMANDO(ui::Cmd::Accept);
    });
    ORDENARASIENTOS(nullptr);
    data::FDIARIO& journal = company.journal();
    journal.SETORDER(0);
    // The walk covers the rows without an account too, so both rows of an entry must carry its new
    // number.
    for (journal.GOTOP(); !journal.EOF_(); journal.SKIP(1)) {
        EXPECT_EQ(journal.ASIENTO(), journal.TIPO() == "X" ? 4 : 5) << journal.TIPO();
    }

    answerDate(runtime::Date::fromYmd(2024, 4, 4).text(false));
    ORDENARASIENTOS(nullptr);
    ASSERT_FALSE(company.ui.texts(What::Message).empty());
    EXPECT_EQ(company.ui.texts(What::Message).back(), "No hay ning\xFAn asiento en esta fecha");
}

}  // namespace
}  // namespace vyr::accounting
