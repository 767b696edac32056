#include <gtest/gtest.h>
#include <QTest>

#include "commerce/document_invoicing.h"
#include "commerce/document_totals.h"
#include "commerce/windows/document_choosers.h"
#include "commerce/windows/document_totals_windows.h"
#include "document_company.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/windows/jgride.h"

namespace vyr::commerce {
namespace {

class DocumentChoosers : public ::testing::Test {
protected:
    DocumentChoosers() {
        test::ensureQtApplication();
        savedTotals_ = totalsWindows();
        savedNotes_ = noteChoosers();
        installDocumentTotalsWindows();
        installDocumentChoosers();
    }
    ~DocumentChoosers() override {
        totalsWindows() = savedTotals_;
        noteChoosers() = savedNotes_;
    }

    test::DocumentCompany shop;

private:
    TotalsWindows savedTotals_;
    NoteChoosers savedNotes_;
};

TEST_F(DocumentChoosers, TheVatPickListAnswersATypeOrOutsideTheBase) {
    CALCULAFACT engine("E", "R");
    test::pickPopupItem(2);
    EXPECT_EQ(engine.ELIGEIVA({}), 2);
    test::pickPopupItem(5);
    EXPECT_EQ(engine.ELIGEIVA({}), -1);
    test::pickPopupItem(2);
    const std::optional<OperationChoice> operation = engine.ELIGEOPERACION({});
    ASSERT_TRUE(operation.has_value());
    EXPECT_EQ(operation->number, 2);
}

TEST_F(DocumentChoosers, PendingNotesAreChosenInTheirList) {
    shop.addNote("E", 1, 7);
    test::DocumentCompany::Line line;
    line.amount = 100;
    shop.addDocumentLine("E", 1, line);
    shop.addNote("E", 2, 7);
    shop.addDocumentLine("E", 2, line);
    test::whenModalShows([](QWidget* dialog) {
        auto* grid = dialog->findChild<ui::JGRIDE*>(QStringLiteral("DLV"));
        ASSERT_NE(grid, nullptr);
        test::grabToArtifact(dialog, QStringLiteral("elija-albaranes"));
        QTest::keyClick(grid, Qt::Key_Down);
        QTest::keyClick(grid, Qt::Key_Space);
        QTest::keyClick(grid, Qt::Key_Right);
        QTest::keyClick(grid, Qt::Key_Return);
    });
    CLALBARANES notes("E");
    const std::vector<runtime::Array> chosen = notes.ELIGELIBRES({}, 0, 7, {});
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0][notes.positions().NUMERO - 1], runtime::Value(2.0));
}

}  // namespace
}  // namespace vyr::commerce
