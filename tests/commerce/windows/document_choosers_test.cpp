/*
 * Opens the choosers a document uses (VAT type, pending notes, party, label counts) as windows and
 * checks both what they show and what the calling code gets back. A window that opens blocks its
 * caller, so a test first queues the answer with pickPopupItem or whenModalShows and then makes
 * the call. The fixture swaps process-wide hooks for the windowed ones and puts the former ones
 * back; tests that install further hooks save and restore those themselves.
 */
#include <gtest/gtest.h>
#include <QTest>

#include "commerce/document_invoicing.h"
#include "commerce/document_labels.h"
#include "commerce/document_totals.h"
#include "commerce/windows/document_choosers.h"
#include "commerce/windows/document_totals_windows.h"
#include "commerce/windows/vimpetiquetas.h"
#include "data/jserver.h"
#include "data/table_numbers.h"
#include "document_company.h"
#include "parties/windows/edicionclientes.h"
#include "parties/windows/party_windows.h"
#include "support/temp_dir.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/jtabla.h"
#include "ui/list_source.h"
#include "ui/windows/datosvideo.h"
#include "ui/windows/jddw.h"
#include "ui/windows/jdlv.h"
#include "ui/windows/jgride.h"
#include "ui/windows/list_window_core.h"
#include "ui/windows/valtlista.h"

namespace vyr::commerce {
namespace {

class DocumentChoosers : public ::testing::Test {
protected:
    // The Qt application has to exist before widgets do. The hooks are copied before the install
    // calls overwrite them; copied later, the destructor would put the windowed versions back and
    // leave them to the tests that follow.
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
    // The same list gives two sorts of answer: item 2 comes back as type 2, item 5 as -1, the
    // value for a line outside the base. One pick is queued before each call that opens a list.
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
        // No header row: the mark and the six columns of an issued note,
        // uncaptioned, the notes from the grid's top.
        auto* list = dynamic_cast<ui::VALTLISTA*>(dialog);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(grid->core().ALTURACAB(), 0);
        std::vector<int> widths;
        for (const ui::GridDefinition& d : *list->data().definitions()) {
            EXPECT_EQ(d.DLV_CABECERA, "");
            widths.push_back(d.DLV_LONGITUD);
        }
        EXPECT_EQ(widths, (std::vector<int>{3, 10, 12, 5, 10, 5, 25}));
        EXPECT_GE(grid->height(), 2 * grid->core().ALTURAREG()) << "both notes shown";
        // Down leaves note 1 for note 2 and Space marks it before Return closes the list, so one
        // row comes back, and its number is 2.
        QTest::keyClick(grid, Qt::Key_Down);
        QTest::keyClick(grid, Qt::Key_Space);
        QTest::keyClick(grid, Qt::Key_Right);
        QTest::keyClick(grid, Qt::Key_Return);
    });
    CLALBARANES notes("E");
    const std::vector<runtime::Array> chosen = notes.ELIGELIBRES({}, 0, 7, {});
    ASSERT_EQ(chosen.size(), 1u);
    // The positions object counts columns from 1 and the array from 0, hence the less one.
    EXPECT_EQ(chosen[0][notes.positions().NUMERO - 1], runtime::Value(2.0));
}

// Without a party, the customer list opens as a picker showing only the
// customers with notes pending; the list's table is left as it was.
TEST_F(DocumentChoosers, ThePartyOfPendingNotesIsChosenInThePartyList) {
    data::JSERVER& customers = *shop.company.registry.N<data::JSERVER>(data::kClientes);
    for (const auto& [number, name] : {std::pair{3.0, "TRES"}, {4.0, "CUATRO"}, {5.0, "CINCO"}}) {
        ASSERT_TRUE(customers.APPEND());
        customers.FIELDPUT("NUMERO", runtime::Value(number));
        customers.FIELDPUT("NOMBRE", runtime::Value(name));
    }
    shop.addNote("E", 1, 3);
    shop.addNote("E", 2, 4);
    // The copy has to be taken before installPartyWindows replaces the factories.
    const parties::PartyListFactories saved = parties::partyListFactories();
    parties::installPartyWindows();
    std::vector<double> shown;
    test::whenModalShows([&shown](QWidget* window) {
        auto* list = dynamic_cast<ui::JDLV*>(window);
        ASSERT_NE(list, nullptr);
        data::Cursor& cursor = list->logic().source().cursor();
        // Walking the cursor shows what the list's filter and order let through: CUATRO sorts
        // before TRES, and CINCO is missing because no note names customer 5.
        for (bool more = cursor.goTop(); more; more = cursor.skip(1))
            shown.push_back(cursor.field(runtime::Symbol("NUMERO")).asNumber());
        cursor.goTop();  // CUATRO, by name
        list->logic().COMANDO(ui::Cmd::Accept);
    });
    CLALBARANES notes("E");
    const double chosen = notes.ELIGEAGENTE({});
    // Restored ahead of the checks. The expected 4 is CUATRO, the first row by name, accepted
    // after the walk went back to the top.
    parties::partyListFactories() = saved;
    EXPECT_EQ(shown, (std::vector<double>{4, 3}));
    EXPECT_EQ(chosen, 4);
    EXPECT_TRUE(customers.FILTER().empty());
}

// A document's lines: two item lines of 2 units, "TORNILLO" and "TUERCA".
std::unique_ptr<ui::JTABLA> twoItemLines() {
    // A table in memory with just the three fields these tests fill. Type "0" makes a row an item
    // line, and the quantities of 2 are the counts the label list starts from.
    auto lines = std::make_unique<ui::JTABLA>(
        std::make_shared<runtime::Array>(runtime::Array{ui::JTABLACAMPO("TIPO", "C", 1, 0),
                                                        ui::JTABLACAMPO("TEXTO", "C", 128, 0),
                                                        ui::JTABLACAMPO("CANTIDAD", "N", 17, 5)}),
        nullptr);
    for (const char* text : {"TORNILLO", "TUERCA"}) {
        EXPECT_TRUE(lines->APPEND());
        lines->FIELDPUT(runtime::Value("TIPO"), runtime::Value("0"));
        lines->FIELDPUT(runtime::Value("TEXTO"), runtime::Value(text));
        lines->FIELDPUT(runtime::Value("CANTIDAD"), runtime::Value(2.0));
    }
    return lines;
}

TEST_F(DocumentChoosers, LabelCountsAreTypedInTheirListAndACancelPrintsNone) {
    auto lines = twoItemLines();
    const LabelCountsDialog saved = labelCountsDialog();
    installLabelCountsDialog();
    test::whenModalShows([](QWidget* shown) {
        auto* list = dynamic_cast<ui::JDLV*>(shown);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->windowTitle(),
                  QString::fromUtf8("Indica los etiquetas a imprimir por cada artículo"));
        // Row 2 goes from 2 to 5 while row 1 keeps its 2, which makes the 7 labels expected after
        // command 5 accepts.
        list->logic().GRIDPONVALOR(runtime::Symbol("DLV"), 2, runtime::Symbol("NUMERO"),
                                   runtime::Value(5.0));
        test::grabToArtifact(list, QStringLiteral("vimpetiquetas"));
        list->logic().COMANDO(5);
    });
    {
        IMPETIQUETAS labels({}, *lines);
        EXPECT_EQ(labels.NUMETIQUETAS(), 7);
    }
    test::whenModalShows([](QWidget* shown) { static_cast<ui::JDLV*>(shown)->logic().COMANDO(6); });
    // The constructor is what opens the list, so the dialog hook can be put back before the count
    // is read. Command 6 cancels, and both lines' counts then come to 0.
    IMPETIQUETAS cancelled({}, *lines);
    labelCountsDialog() = saved;
    EXPECT_EQ(cancelled.NUMETIQUETAS(), 0);
}

// The counts list opens with the columns last saved under its key "IME".
TEST_F(DocumentChoosers, TheLabelCountsListTakesItsSavedLayout) {
    // Declared ahead of the store, so the folder is removed after the store is gone.
    test::TempDir dir;
    ui::DATOSVIDEO store((dir.path() / "Video").string());
    ui::setDatosVideo(&store);
    QWidget saver;
    // Two columns are saved under the list's key, and the list must show those two in that order.
    store.AGREGAGRID(&saver, {{"ARTICULO", 300}, {"NUMERO", 90}}, 10, 70, "IME");
    auto lines = twoItemLines();
    const LabelCountsDialog saved = labelCountsDialog();
    installLabelCountsDialog();
    std::vector<std::string> columns;
    test::whenModalShows([&columns](QWidget* shown) {
        auto* list = dynamic_cast<ui::JDLV*>(shown);
        ASSERT_NE(list, nullptr);
        for (const auto& [name, width] : list->logic().grid()->ACOLUMNAS())
            columns.push_back(name.name());
        list->logic().COMANDO(6);
    });
    { IMPETIQUETAS labels({}, *lines); }
    labelCountsDialog() = saved;
    // The global pointer refers to a local store, so it is cleared before that store goes out of
    // scope.
    ui::setDatosVideo(nullptr);
    EXPECT_EQ(columns, (std::vector<std::string>{"ARTICULO", "NUMERO"}));
}

}  // namespace
}  // namespace vyr::commerce
