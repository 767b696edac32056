/*
 * Drives the remittance windows (the quick dialog, the editor and the list) by commands and by key
 * presses, and checks the widgets, the records written and the messages told. An editor test
 * usually builds the window from a NewRemittance, calls SETUP, adds due dates to the "Datos" page
 * and sends Accept; a successful save leaves the new movement's record in NUEVORECNO, zero meaning
 * that nothing was saved. The list tests store their remittances directly through Remittance.
 * Settings, dialogs and print factories live outside the windows, so tests that replace them put
 * them back before ending.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "accounting/entry_services.h"
#include "accounting/posting_services.h"
#include "accounting/windows/vcontabilidad.h"
#include "accounting_company.h"
#include "common/company_routines.h"
#include "data/ftesoreria.h"
#include "data/fvencimientos.h"
#include "data/table_numbers.h"
#include "info_page_fake.h"
#include "movement_information_fake.h"
#include "platform/system_text.h"
#include "platform/windows/window_handles.h"
#include "printing/document_formats.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "support/windows/artifacts.h"
#include "support/windows/clipped_text.h"
#include "support/windows/qt_application.h"
#include "support/windows/record_vouchers_fake.h"
#include "treasury/bank_settlements.h"
#include "treasury/banks.h"
#include "treasury/due_date_list.h"
#include "treasury/payment_searches.h"
#include "treasury/treasury_days.h"
#include "treasury/treasury_services.h"
#include "treasury/windows/veremesas.h"
#include "treasury/windows/vremesas.h"
#include "ui/windows/jtoolbar.h"
#include "ui/windows/keldorsle.h"

namespace vyr::treasury {
namespace {

using runtime::Symbol;
using runtime::Value;
using What = test::ScriptedUserInterface::What;

using vyr::test::day;

// Gives each test a company with two pending due dates, number 1 for 100 and number 2 for 200. The
// amounts differ so that a total tells what was collected: 300,00 is both, 100,00 or 200,00 just
// one.
class RemittanceWindows : public ::testing::Test {
protected:
    RemittanceWindows() {
        installTreasury();
        settings::companySettings().PTEAPLIC = "5550000";
        for (double n : {1, 2}) {
            auto& t = *company.registry.N<data::FVENCIMIENTOS>(data::kVencimientos);
            // The fatal ASSERT_ macros cannot be used in a constructor, so a failed append is
            // reported and the loop goes on.
            EXPECT_TRUE(t.APPEND());
            t.NUMERO(n);
            t.TIPO("E");
            t.TPNUMERO(n);
            t.FECHA(day(15));
            t.IMPORTE(n * 100);
            t.PENDIENTE(n * 100);
            t.CUENTA("4300001");
            EXPECT_TRUE(t.COMMIT());
        }
    }
    // The installed services outlive a test unless they are emptied here, which happens before the
    // company is destroyed.
    ~RemittanceWindows() override {
        accounting::postingServices() = {};
        bankSettlementServices() = {};
    }
    // The table has one current record, shared with the windows: fields read through this
    // reference belong to the record last moved to, so a test goes to NUEVORECNO before reading a
    // saved remittance.
    data::FMOVBANCOS& movements() {
        return *company.registry.N<data::FMOVBANCOS>(data::kMovBancos);
    }

    // Declared first so that the Qt application exists before the company and before the widgets
    // the tests create.
    const bool application_ = (test::ensureQtApplication(), true);
    test::AccountingCompany company{7};
};

// A refused Accept leaves the dialog usable: the same one is completed and accepted afterwards.
TEST_F(RemittanceWindows, TheQuickDialogAsksForTheAccount) {
    VNREMESA dialog(nullptr);
    dialog.SETUP(175);
    dialog.text()->TEXTVALUE("REMESA MARZO");
    // Drops what was told so far, so that the comparison below sees just the messages of this
    // Accept.
    company.ui.clear();
    dialog.COMANDO(ui::Cmd::Accept);
    EXPECT_FALSE(dialog.accepted());
    EXPECT_EQ(company.ui.texts(What::Message),
              std::vector<std::string>{"Falta la cuenta asignada a la remesa"});
    dialog.setAccount("431");
    dialog.dueDate()->VALUE__(Value(day(30)));
    dialog.show();
    EXPECT_TRUE(test::grabToArtifact(&dialog, QStringLiteral("vnremesa")));
    dialog.COMANDO(ui::Cmd::Accept);
    ASSERT_TRUE(dialog.accepted());
    // The short account comes back filled with zeros to seven digits: 431 becomes 4310000.
    EXPECT_EQ(dialog.data().account, "4310000");
    EXPECT_EQ(dialog.data().dueDate, day(30));
}

// The quick dialog proposes today, wherever the company's control dates
// lie.
TEST_F(RemittanceWindows, TheQuickDialogProposesToday) {
    settings::RPARAMETROS& settings = settings::companySettings();
    // A period wholly in the past: a date forced into it could not be today's, so the checks below
    // would notice.
    settings.FECHAINICIO = runtime::Date::fromYmd(2020, 1, 1);
    settings.FECHAFINAL = runtime::Date::fromYmd(2020, 12, 31);
    {
        VNREMESA dialog(nullptr);
        dialog.SETUP(175);
        EXPECT_EQ(dialog.data().date, runtime::Date::today());
        dialog.setAccount("431");
        dialog.COMANDO(ui::Cmd::Accept);
        EXPECT_TRUE(dialog.accepted());
        EXPECT_EQ(dialog.data().date, runtime::Date::today());
    }
    // The block above has already destroyed the dialog, so no window is left using these dates
    // when they are emptied again.
    settings.FECHAINICIO = settings.FECHAFINAL = runtime::Date();
}

// Tab goes through the fields and the account and bank lookups in the order
// the dialogs show them: no lookup button is skipped.
TEST_F(RemittanceWindows, TabReachesTheLookupsInTheirPlace) {
    // Returns the object names met, the starting field included: 4 steps give 5 names. A skipped
    // or misplaced button therefore shows up as a difference in the list.
    const auto visited = [](QWidget& window, QWidget* first, int steps) {
        window.show();
        window.activateWindow();
        // Without an active window focusWidget() can be null, and the key presses below would have
        // no receiver.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        first->setFocus(Qt::TabFocusReason);
        std::vector<std::string> names{first->objectName().toStdString()};
        for (int i = 0; i < steps; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            names.push_back(QApplication::focusWidget()->objectName().toStdString());
        }
        return names;
    };
    VNREMESA quick(nullptr);
    quick.SETUP(175);
    EXPECT_EQ(
        visited(quick, quick.text(), 4),
        (std::vector<std::string>{"TEXTO", "FECHA", "BUSCARCUENTA", "BUSCARBANCO", "FECHAVTO"}));
    // Closed before the editor has to become the active window in its turn.
    quick.close();
    VEREMESAS window(nullptr, 0, NewRemittance{"REMESA MARZO", day(10), "4310000", 0, day(30)});
    window.SETUP(109);
    EXPECT_EQ(visited(window, window.datos()->date(), 3),
              (std::vector<std::string>{"FECHA", "TEXTO", "BUSCARCUENTA", "LV"}));
}

// The total's box shows its frame on every side, the right one too, over the
// page it stands on, and its figure whole.
TEST_F(RemittanceWindows, TheTotalsBoxShowsItsWholeFrame) {
    VEREMESAS window(nullptr, 0, NewRemittance{"REMESA MARZO", day(10), "4310000", 0, day(30)});
    window.SETUP(109);
    window.datos()->addDueDates({1, 2});
    window.show();
    // Lets the pending layout and paint events run, so that the geometry and the image taken below
    // are the final ones.
    QApplication::processEvents();
    QLabel* total = window.datos()->total();
    // geometry() is given in the coordinates of the label's parent. Comparing it with the page,
    // and using it to pick pixels from the page's image, relies on the label being a direct child
    // of the page.
    EXPECT_TRUE(window.datos()->rect().contains(total->geometry()));
    const QImage page = window.datos()->grab().toImage();
    const QRect box = total->geometry();
    // The reference is taken three pixels outside the right edge, at mid height, so the page needs
    // at least that much empty room beside the box.
    const int background = page.pixelColor(box.right() + 3, box.center().y()).lightness();
    // QRect's right() and bottom() are the last column and row inside the rectangle, so the four
    // points fall on the frame itself. Each must be at least 40 darker than the page on the 0 to
    // 255 lightness scale: with a page of 240, an edge of 200 passes and one of 201 fails.
    for (const QPoint edge :
         {QPoint(box.right(), box.center().y()), QPoint(box.center().x(), box.bottom()),
          QPoint(box.left(), box.center().y()), QPoint(box.center().x(), box.top())})
        EXPECT_GE(background - page.pixelColor(edge).lightness(), 40)
            << edge.x() << "," << edge.y();
    EXPECT_EQ(test::clippedTexts(*window.datos()), std::vector<std::string>{});
}

// Enter in the quick dialog accepts it (what is missing is named).
TEST_F(RemittanceWindows, EnterAcceptsTheQuickDialog) {
    VNREMESA dialog(nullptr);
    dialog.SETUP(175);
    dialog.show();
    dialog.text()->setFocus();
    QTest::keyClicks(dialog.text(), QStringLiteral("remesa abril"));
    company.ui.clear();
    // The first Return goes to the text and the second, below, to the due date, so accepting does
    // not depend on one particular field having the focus.
    QTest::keyClick(dialog.text(), Qt::Key_Return);
    EXPECT_FALSE(dialog.accepted());
    EXPECT_EQ(company.ui.texts(What::Message),
              std::vector<std::string>{"Falta la cuenta asignada a la remesa"});
    dialog.setAccount("431");
    QTest::keyClick(dialog.dueDate(), Qt::Key_Return);
    ASSERT_TRUE(dialog.accepted());
    // The text was typed in small letters: the field turns what is typed into capitals.
    EXPECT_EQ(dialog.data().text, "REMESA ABRIL");
}

// The remittance's vouchers are those the invoicing subsystem keeps for
// table 9, saved under the remittance's number.
TEST_F(RemittanceWindows, TheVouchersToolReachesTheInstalledVouchers) {
    // Created before the window, so that it is in place when the tools are added and when the
    // remittance is saved.
    test::FakeRecordVouchers vouchers;
    VEREMESAS window(nullptr, 0, NewRemittance{"REMESA MARZO", day(10), "4310000", 0, day(30)});
    window.SETUP(109);
    window.addTools();
    // The action is found by its command number, not by its caption, and exists only once addTools
    // has run.
    QAction* tool = window.toolbar()->commandAction(1500);
    ASSERT_NE(tool, nullptr);
    tool->trigger();
    EXPECT_EQ(vouchers.menus, std::vector<QWidget*>{&window});
    window.datos()->addDueDates({1});
    window.COMANDO(ui::Cmd::Accept);
    ASSERT_GT(window.NUEVORECNO, 0);
    // The number is given by the save, so the vouchers have to be stored after it. The check that
    // follows rules out both sides being equal just because both are zero.
    EXPECT_EQ(vouchers.saves, std::vector<double>{window.remittance().number()});
    EXPECT_GT(window.remittance().number(), 0);
}

TEST_F(RemittanceWindows, TheEditorCollectsDueDatesAndSaves) {
    VEREMESAS window(nullptr, 0, NewRemittance{"REMESA MARZO", day(10), "4310000", 0, day(30)});
    window.SETUP(109);
    // The tabs in bold, "Datos" on show.
    const auto* tabs = window.findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    EXPECT_TRUE(tabs->tabBar()->font().bold());
    EXPECT_EQ(tabs->tabText(tabs->currentIndex()), QStringLiteral("Datos"));
    TS_DATOS& page = *window.datos();
    page.addDueDates({1, 2});
    EXPECT_EQ(page.lines()->topLevelItemCount(), 2);
    EXPECT_EQ(page.total()->text(), QStringLiteral("300,00  "));
    // The window has not been shown yet, so isVisible() would be false whatever the state of the
    // warning; isVisibleTo() tells whether it would appear if the page were shown.
    EXPECT_FALSE(page.warning()->isVisibleTo(&page));  // the own due date followed
    page.notes()->setPlainText(QStringLiteral("PRIMERA LINEA"));
    window.show();
    EXPECT_TRUE(test::grabToArtifact(&window, QStringLiteral("veremesas")));

    // Removes the second line, due date 2: 300 - 200 leaves 100, which is also the total stored
    // below.
    page.lines()->setCurrentItem(page.lines()->topLevelItem(1));
    page.BORRAR();
    EXPECT_EQ(page.total()->text(), QStringLiteral("100,00  "));
    window.COMANDO(ui::Cmd::Accept);
    ASSERT_GT(window.NUEVORECNO, 0);
    movements().GOTO(std::uint32_t(window.NUEVORECNO));
    // Remittances are kept in the table of bank movements and told apart by this value of BANCO.
    EXPECT_EQ(movements().BANCO(), kRemittanceEntity);
    EXPECT_EQ(movements().TOTAL(), 100);
    // The observations are stored with CR LF after each line, the last one included, although the
    // text box held no line break.
    EXPECT_EQ(movements().NOTAS(), "PRIMERA LINEA\r\n");
    // The save says which remittance and entry it wrote.
    const double entry = accounting::documentEntryNumber("B", window.remittance().number());
    ASSERT_GT(entry, 0);
    EXPECT_EQ(
        company.ui.texts(What::Message),
        std::vector<std::string>{"Remesa grabada\r\nAsiento n\xBA " +
                                 std::to_string(static_cast<long>(entry)) + ": REMESA MARZO"});
}

// The entry is written from the accounting page: a text typed there is the
// one stored with the remittance's entry.
TEST_F(RemittanceWindows, TheEntryKeepsWhatWasTypedOnTheAccountingPage) {
    VEREMESAS window(nullptr, 0, NewRemittance{"REMESA MARZO", day(10), "4310000", 0, {}});
    window.SETUP(109);
    window.datos()->addDueDates({1});
    window.tabs()->setCurrentIndex(1);
    // The accounting page is at index 1 only while there is no "+ Datos" page; with that one
    // present it moves on. The cast and its check stop the test if another page is there.
    auto* page = dynamic_cast<accounting::VCONTABILIDAD*>(window.tabs()->currentWidget());
    ASSERT_NE(page, nullptr);
    page->findChild<ui::KELDORSLE*>(QStringLiteral("TEXTO"))->TEXTVALUE("REMESA AL BANCO");
    window.COMANDO(ui::Cmd::Accept);
    ASSERT_GT(window.NUEVORECNO, 0);
    const double number = window.remittance().number();
    // The customer's account gets -100 and the remittance's account 100, so the entry adds up to
    // zero.
    EXPECT_EQ(company.entryByAccount("B", number),
              (std::map<std::string, double>{{"4300001", -100}, {"4310000", 100}}));
    std::vector<std::string> entryTexts;
    data::FDIARIOTXT& texts = company.texts();
    // Reads the whole table and collects the texts of this document alone. TIPO is trimmed because
    // the field may come padded with blanks. Comparing the full list also proves that no second
    // text, such as the proposed one, was stored.
    for (texts.GOTOP(); !texts.EOF_(); texts.SKIP(1))
        if (runtime::rtrim(texts.TIPO()) == "B" && texts.NUMERO() == number)
            entryTexts.push_back(std::string(runtime::rtrim(texts.TEXTO())));
    EXPECT_EQ(entryTexts, std::vector<std::string>{"REMESA AL BANCO"});
}

// The entry page is shown whole in its tab, nothing cut at the right, and
// the lists of "Datos" show their columns whole.
TEST_F(RemittanceWindows, TheTabsShowTheirPagesAndColumnsWhole) {
    VEREMESAS window(nullptr, 0, NewRemittance{"REMESA MARZO", day(10), "4310000", 0, day(30)});
    window.SETUP(109);
    window.datos()->addDueDates({1, 2});
    window.show();
    QTabWidget& tabs = *window.tabs();
    // The page must be the current one before it is measured: childrenRect() leaves hidden
    // children out.
    tabs.setCurrentIndex(1);
    QWidget& page = *tabs.currentWidget();
    ASSERT_EQ(tabs.tabText(1), QStringLiteral("Contabilidad"));
    EXPECT_LE(page.childrenRect().right(), page.width()) << "the page is cut at the right";
    // On "Datos" the lists' columns fit their lists.
    for (QTreeWidget* list : {window.datos()->lines(), window.datos()->dueDates()}) {
        int width = 0;
        for (int c = 0; c < list->columnCount(); ++c) width += list->columnWidth(c);
        // The viewport is the list without its frame and scroll bars, so fitting in it means that
        // no column is cut or needs scrolling.
        EXPECT_LE(width, list->viewport()->width()) << list->objectName().toStdString();
    }
    EXPECT_TRUE(test::grabToArtifact(&window, QStringLiteral("veremesas_contabilidad")));
}

// The payment list is drawn as the movement editor's: widths in characters
// of the list's font, the type and number centred and the amounts to the
// right, headers and cells alike.
TEST_F(RemittanceWindows, ThePaymentListSizesAndAlignsItsColumnsInCharacters) {
    VEREMESAS window(nullptr, 0, NewRemittance{"REMESA MARZO", day(10), "4310000", 0, day(30)});
    window.SETUP(109);
    window.datos()->addDueDates({1, 2});
    QTreeWidget& list = *window.datos()->lines();
    ASSERT_EQ(list.topLevelItemCount(), 2);
    // The unit of the widths below. With an average of 8 pixels, the first column's 6 characters
    // make 48.
    const int character = list.fontMetrics().averageCharWidth();
    // One row for each column, in the list's order. The widths add up to 6 + 10 + 10 + 12 + 25 + 8
    // = 71 characters, the least the columns take together.
    const struct {
        int characters;
        int alignment;
    } columns[] = {{6, Qt::AlignCenter},
                   {10, Qt::AlignRight | Qt::AlignVCenter},
                   {10, Qt::AlignRight | Qt::AlignVCenter},
                   {12, Qt::AlignCenter},
                   {25, Qt::AlignLeft | Qt::AlignVCenter},
                   {8, Qt::AlignLeft | Qt::AlignVCenter}};
    ASSERT_EQ(list.columnCount(), 6);
    for (int c = 0; c < 6; ++c) {
        SCOPED_TRACE(list.headerItem()->text(c).toStdString());
        // The last column stretches to the list's edge.
        if (c < 5) {
            EXPECT_EQ(list.columnWidth(c), columns[c].characters * character);
        } else {
            EXPECT_GE(list.columnWidth(c), columns[c].characters * character);
        }
        // Used for the header and for the cells, so both are held to the same alignment in each
        // column.
        const auto aligned = [&](const QTreeWidgetItem& item) {
            const int a = item.textAlignment(c);
            // Unset is the list's own left alignment.
            return a == 0 ? int(Qt::AlignLeft | Qt::AlignVCenter) : a;
        };
        EXPECT_EQ(aligned(*list.headerItem()), columns[c].alignment);
        for (int r = 0; r < list.topLevelItemCount(); ++r)
            EXPECT_EQ(aligned(*list.topLevelItem(r)), columns[c].alignment) << r;
    }
    window.show();
    EXPECT_TRUE(test::grabToArtifact(&window, QStringLiteral("veremesas_lines")));
}

// The remittance's own due dates are drawn in the due-date list of every
// document; deleting one draws the rest with the next one selected.
TEST_F(RemittanceWindows, TheOwnDueDatesShowInTheDocumentsDueDateList) {
    VEREMESAS window(nullptr, 0, NewRemittance{"REMESA MARZO", day(10), "4310000", 0, day(30)});
    window.SETUP(109);
    TS_DATOS& page = *window.datos();
    page.addDueDates({1, 2});
    QTreeWidget& list = *page.dueDates();
    const std::vector<DueDateListColumn> columns = dueDateListColumns();
    // Checked first because the loop below uses the same index for the list and for the vector.
    ASSERT_EQ(list.columnCount(), static_cast<int>(columns.size()));
    for (int c = 0; c < list.columnCount(); ++c)
        EXPECT_EQ(list.headerItem()->text(c).toStdString(), columns[c].title) << c;
    // Cells are compared without their padding, so only the text counts here and not the blanks
    // put around it.
    const auto row = [&](int r) {
        std::vector<std::string> cells;
        for (int c = 0; c < list.columnCount(); ++c)
            cells.emplace_back(runtime::alltrim(list.topLevelItem(r)->text(c).toStdString()));
        return cells;
    };
    ASSERT_EQ(list.topLevelItemCount(), 1);
    // The date cell is read from the list and compared with itself in the next check, so its
    // format is not tested; it is kept to recognise this row after the deletion.
    const std::string due = row(0)[0];
    EXPECT_EQ(row(0), (std::vector<std::string>{due, "300,00", "", "300,00", "", "", "", ""}));

    // This goes straight to the remittance's data, not through the page, so EDICIONLV follows
    // before the list is expected to show two rows. The amount -50 then appears without its sign,
    // in the third column instead of the second.
    window.remittance().dueDates().CREANUEVO(-50, day(31));
    page.EDICIONLV(1);
    ASSERT_EQ(list.topLevelItemCount(), 2);
    EXPECT_EQ(row(1)[2], "50,00");  // a negative one is to pay
    page.VTOMENOS();
    ASSERT_EQ(list.topLevelItemCount(), 1);
    // The row left is the one of day 31, so it was the first that was deleted.
    EXPECT_NE(row(0)[0], due);
    EXPECT_TRUE(list.topLevelItem(0)->isSelected());
    // The own due dates now hold -50 while the lines still add up to 300, so the warning appears.
    EXPECT_TRUE(page.warning()->isVisibleTo(&page));
}

// Enter moves from field to field on the "Datos" page, but not inside the
// observations.
TEST_F(RemittanceWindows, EnterMovesOnExceptInTheObservations) {
    VEREMESAS window(nullptr, 0, NewRemittance{"REMESA MARZO", day(10), "4310000", 0, {}});
    window.SETUP(109);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    TS_DATOS& page = *window.datos();
    page.date()->setFocus();
    QTest::keyClick(page.date(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), page.text());
    page.notes()->setFocus();
    // The page reports no field movement while the observations have the focus, and this is what
    // leaves Return to the text box there.
    EXPECT_FALSE(page.fieldMovement());
    QTest::keyClicks(page.notes(), "UNO");
    QTest::keyClick(page.notes(), Qt::Key_Return);
    QTest::keyClicks(page.notes(), "DOS");
    // The box itself separates lines with a plain line feed; the CR LF form belongs to the stored
    // text.
    EXPECT_EQ(page.notes()->toPlainText(), QStringLiteral("UNO\nDOS"));
    page.text()->setFocus();
    EXPECT_TRUE(page.fieldMovement());
}

// A line's amount is asked in the payment lines' amount dialog, under the
// line's description and from its amount; cancelling changes nothing.
TEST_F(RemittanceWindows, ALinesAmountIsAskedInThePaymentAmountDialog) {
    VEREMESAS window(nullptr, 0, NewRemittance{"REMESA MARZO", day(10), "4310000", 0, {}});
    window.SETUP(109);
    TS_DATOS& page = *window.datos();
    page.addDueDates({2});
    std::vector<std::pair<std::string, double>> asked;
    std::vector<QWidget*> owners;
    double answer = 0;
    // The dialog is a replaceable function kept outside the window. The one installed here refers
    // to locals of this test, so the saved one has to return before they go.
    const AmountDialog saved = amountDialog();
    amountDialog() = [&](platform::WindowHandle owner, const std::string& caption,
                         AmountPreset preset) {
        asked.emplace_back(caption, preset.shown);
        owners.push_back(platform::widgetOf(owner));
        return answer;
    };
    page.lines()->setCurrentItem(page.lines()->topLevelItem(0));
    page.IMPORTECAMBIAR();  // cancelled
    answer = 150;
    page.IMPORTECAMBIAR();
    // Put back before the fatal assertion that follows, which would leave the test at once if it
    // failed.
    amountDialog() = saved;
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].first, window.remittance().lines().MIRADESCRIPCION(2));
    // The first question starts from the line's own 200. The total of 150,00 at the end can only
    // come from the second, since the first was cancelled.
    EXPECT_DOUBLE_EQ(asked[0].second, 200);
    EXPECT_EQ(owners, (std::vector<QWidget*>{&page, &page})) << "the dialog stays over the page";
    EXPECT_EQ(page.total()->text(), QStringLiteral("150,00  "));
}

// Formats that print at once through the owner's protocol.
class PrintingFormats : public printing::CLFORMATOS {
public:
    PrintingFormats(printing::FormatPrintOwner& owner, std::vector<std::string>& printed)
        : owner_(owner), printed_(printed) {}
    void PORDEFECTOIMPRIME(const std::string& title) override {
        printed_.push_back(title + ":" + owner_.FMVARIABLE("TOTAL"));
    }
    void MENULANZA(bool) override {}
    // The print menu's choice: its first format.
    void chooseFromMenu(bool, const std::function<void(int command)>& run) override { run(202); }
    void MENUEJECUTA(int item, const std::string& title) override {
        // The item number in front tells a format chosen from the menu from one printed directly.
        printed_.push_back(std::to_string(item) + " " + title + ":" + owner_.FMVARIABLE("TOTAL"));
    }

private:
    printing::FormatPrintOwner& owner_;
    std::vector<std::string>& printed_;
};

TEST_F(RemittanceWindows, ThePrintButtonPrintsWhatTheEditorShows) {
    std::vector<std::string> printed, kinds;
    // The factory in place until now is returned here. The new one refers to the two vectors
    // above, so it has to be taken out again before they go.
    const printing::FormatsFactory previous = printing::installFormatsFactory(
        [&printed, &kinds](
            const std::string& kind, const std::string&, platform::WindowHandle,
            printing::FormatPrintOwner& owner) -> std::unique_ptr<printing::CLFORMATOS> {
            kinds.push_back(kind);
            return std::make_unique<PrintingFormats>(owner, printed);
        });
    {
        VEREMESAS window(nullptr, 0, NewRemittance{"REMESA MARZO", day(10), "4310000", 0, {}});
        window.SETUP(109);
        window.datos()->addDueDates({2});
        // Command 200 prints at once, giving "REMESA MARZO:200,00"; 201 goes through the menu,
        // whose choice of 202 gives the second text with its number in front.
        window.COMANDO(200);
        window.COMANDO(201);
    }
    printing::installFormatsFactory(previous);
    // Only the presence of "RM" is required, as formats of other kinds may be asked for too.
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), "RM"), kinds.end());
    EXPECT_EQ(printed,
              (std::vector<std::string>{"REMESA MARZO:200,00", "202 REMESA MARZO:200,00"}));
}

// The printed list gives each stored line of the observations its own
// records, a long one cut every 80 characters.
TEST_F(RemittanceWindows, ThePrintedListCutsEachLineOfTheObservations) {
    Remittance r;
    r.start({"REMESA MARZO", day(3), "4310000", 0, {}});
    // The 85 characters do not fit in 80, so the second line is cut into one record of 80 and
    // another of 5; the first one, shorter, stays whole.
    r.notes = "PRIMERA\r\n" + std::string(85, 'X') + "\r\n";
    ASSERT_GT(r.save(), 0u);
    RemittanceList list(nullptr);
    std::vector<std::string> notes;
    for (const printing::FormLine& line : list.logic().printLines())
        if (line.NUMFORM == 3) notes.push_back(line.TEXTO);
    // The mark and its ten blanks stand in front of each piece, the continuation included, and do
    // not count towards the 80 characters.
    const std::string mark = "*" + std::string(10, ' ');
    EXPECT_EQ(notes, (std::vector<std::string>{mark + "PRIMERA", mark + std::string(80, 'X'),
                                               mark + "XXXXX"}));
}

TEST_F(RemittanceWindows, TheListTicksAndDeletes) {
    for (double n : {1, 2}) {
        Remittance r;
        r.start({"REMESA " + std::to_string(int(n)), day(int(n)), "4310000", 0, {}});
        // Remittance 1 collects due date 1 and remittance 2 due date 2, so their totals are 100
        // and 200 and the amount search below has one match.
        r.addDueDates({n});
        r.save();
    }
    RemittanceList list(nullptr);
    VREMESAS& logic = list.logic();
    // The list works on this same table, so the record current here tells where each search has
    // stopped.
    data::FMOVBANCOS& t = movements();
    EXPECT_EQ(t.NUMERO(), 2);  // opens on the last one
    EXPECT_EQ(logic.COLUMNA(Symbol("TEXTO")).asString(), "REMESA 2");
    EXPECT_TRUE(logic.BUSCA("remesa 1"));  // backwards from the current one
    EXPECT_EQ(t.NUMERO(), 1);
    EXPECT_TRUE(logic.BUSCA("31/12/2025"));  // after the last: the last
    EXPECT_EQ(t.NUMERO(), 2);
    EXPECT_TRUE(logic.BUSCA("01/03/2025"));
    EXPECT_EQ(t.NUMERO(), 1);
    EXPECT_TRUE(logic.BUSCA("*200"));  // the amount search first
    EXPECT_EQ(t.NUMERO(), 2);
    // The record filters of table 9 act within the remittances.
    ASSERT_NE(logic.OFILTRO(), nullptr);
    // Empties the lower and the upper limit of the current order, so that the limit to remittances
    // has to come from INICIAFILTRO.
    t.ORDERSCOPE(0, Value());
    t.ORDERSCOPE(1, Value());
    logic.INICIAFILTRO();
    t.GOTOP();
    EXPECT_EQ(t.BANCO(), kRemittanceEntity);
    list.window().show();
    EXPECT_TRUE(test::grabToArtifact(&list.window(), QStringLiteral("vremesas")));

    // The mark column reads and writes the remittance's mark.
    const auto markShown = [&logic] {
        const Value shown = logic.COLUMNA(Symbol("MARCA"));
        return shown.isString() ? shown.asString() : std::string("(not a text)");
    };
    EXPECT_EQ(markShown(), "") << "no mark";
    const std::vector<settings::Marca> marks = settings::programSettings().MARCAS;
    // A mark belongs to one table through its key. The record stores the code "A" and the column
    // shows the text "REVISAR", which is why writing and reading give different values below.
    settings::programSettings().MARCAS = {
        {common::CLAVESEGUNDBF(data::kMovBancos), "A", "REVISAR", 0}};
    EXPECT_TRUE(logic.GRIDPONVALOR(Symbol("GRID"), t.RECNO(), Symbol("MARCA"), Value("A")));
    EXPECT_EQ(t.MARCA(), "A");
    EXPECT_EQ(markShown(), "REVISAR");
    // Only non-fatal checks stand between the replacement and this line, so the marks are put back
    // even when one of them fails.
    settings::programSettings().MARCAS = marks;

    // The answer is set beforehand because OTROS asks before it acts; BORRA needs one of its own
    // further down.
    company.ui.answerYes();
    EXPECT_TRUE(logic.OTROS(1).asLogical());
    for (t.GOTOP(); !t.EOF_(); t.SKIP(1)) EXPECT_EQ(t.ESTADO(), "P");

    // The loop above ended past the last record, and BORRA works on the current one: going to the
    // top makes it delete remittance 1.
    t.GOTOP();
    company.ui.answerYes();
    EXPECT_TRUE(logic.BORRA().asLogical());
    auto& dueDates = *company.registry.N<data::FVENCIMIENTOS>(data::kVencimientos);
    dueDates.SETORDER(1);
    // Due date 1 had been collected by the deleted remittance; its 100 has to be pending once
    // more.
    ASSERT_TRUE(dueDates.SEEK(Value(1.0)));
    EXPECT_EQ(dueDates.PENDIENTE(), 100);  // pending again
}

}  // namespace
}  // namespace vyr::treasury

namespace vyr::treasury {
namespace {

// With the additional information shown, each label is an editable column
// of the list, read and written for the remittance of its row.
TEST_F(RemittanceWindows, TheListShowsAndWritesTheAdditionalInformation) {
    Remittance r;
    r.start({"REMESA", day(1), "4310000", 0, {}});
    r.save();
    // Has to exist before the columns are asked for and the list is built, since the extra column
    // "IAA" comes from it.
    test::FakeMovementInformation information{{"IAA", "Gestor"}};
    const auto columns = VREMESAS::columns();
    EXPECT_TRUE(std::any_of(columns->begin(), columns->end(),
                            [](const auto& c) { return c.DLV_SIMBOLO == Symbol("IAA"); }));
    RemittanceList list(nullptr);
    VREMESAS& logic = list.logic();
    EXPECT_TRUE(
        logic.GRIDPONVALOR(Symbol("GRID"), movements().RECNO(), Symbol("IAA"), Value("ANA")));
    // The value is kept under the remittance's number and the label, not in the movement's record,
    // so it is looked for in the fake.
    EXPECT_EQ(information.values[test::FakeMovementInformation::cell(r.number(), "IAA")], "ANA");
    EXPECT_EQ(logic.COLUMNA(Symbol("IAA")).asString(), "ANA");
}

// With the additional information shown, the "+ Datos" page follows
// "Datos", its grid takes the focus when its tab is shown, and a new
// remittance's values are written under the number it is given.
TEST_F(RemittanceWindows, TheAdditionalDataOfANewRemittanceIsSavedWithIt) {
    // Created before the window, which decides on its tabs while it is being set up.
    test::FakeInfoPages pages(data::kMovBancos);
    {
        VEREMESAS window(nullptr, 0, NewRemittance{"REMESA MARZO", day(10), "4310000", 0, {}});
        window.SETUP(109);
        window.datos()->addDueDates({1});
        ASSERT_EQ(window.tabs()->count(), 3);
        EXPECT_EQ(window.tabs()->tabText(1), QStringLiteral("+ Datos"));
        ASSERT_NE(window.infoAdicional(), nullptr);
        EXPECT_EQ(window.tabs()->widget(1), window.infoAdicional()->widget());
        // The page is set up with number 0, as a new remittance has none until it is saved.
        EXPECT_EQ(pages.calls, std::vector<std::string>{"setup 0"});
        window.tabs()->setCurrentIndex(1);
        EXPECT_EQ(pages.calls.back(), "grid");
        test::FakeInfoPages::of(window.infoAdicional()).type("C", "ANA");
        window.COMANDO(ui::Cmd::Accept);
        ASSERT_GT(window.NUEVORECNO, 0);
        movements().GOTO(std::uint32_t(window.NUEVORECNO));
        const double number = movements().NUMERO();
        // The number is written two characters wide, so for number 1 the call reads "save 1", with
        // a blank between.
        EXPECT_EQ(pages.calls.back(), "save" + runtime::str(number, 2));
        EXPECT_EQ(pages.values[pages.cell(number, "C")], "ANA");
    }
}

}  // namespace
}  // namespace vyr::treasury

namespace vyr::treasury {
namespace {

// A new remittance whose page is refused (told) leaves nothing: no movement,
// no own due date, its collected due date still pending; the window keeps
// what was given, and "Aceptar" once the page can be written saves it with
// one own due date.
TEST_F(RemittanceWindows, ARefusedPageLeavesNoRemittanceAndTheNextAcceptSavesItOnce) {
    test::FakeInfoPages pages(data::kMovBancos);
    pages.refuse = true;
    auto& dueDates = *company.registry.N<data::FVENCIMIENTOS>(data::kVencimientos);
    // {TIPO, PENDIENTE} of every live due date.
    const auto dueDateRows = [&] {
        std::vector<std::string> rows;
        for (std::uint32_t r = 1; r <= dueDates.RECCOUNT(); ++r) {
            dueDates.GOTO(r);
            if (!dueDates.DELETED())
                rows.push_back(std::string(runtime::rtrim(dueDates.TIPO())) + " " +
                               runtime::str(dueDates.PENDIENTE(), 10, 2));
        }
        return rows;
    };
    const std::vector<std::string> before = dueDateRows();
    VEREMESAS window(nullptr, 0, NewRemittance{"REMESA MARZO", day(10), "4310000", 0, day(30)});
    window.SETUP(109);
    window.show();
    window.datos()->addDueDates({1});
    test::FakeInfoPages::of(window.infoAdicional()).type("C", "ANA");
    window.COMANDO(ui::Cmd::Accept);
    EXPECT_EQ(window.NUEVORECNO, 0);
    EXPECT_TRUE(window.isVisible());
    // The refusal is the only thing told: the message of a successful save must not appear.
    EXPECT_EQ(company.ui.texts(What::Message), std::vector<std::string>{pages.kRefused});
    // Deleted records still count in RECCOUNT, so the loop reaches the one appended by the failed
    // save and checks its deletion mark.
    for (std::uint32_t r = 1; r <= movements().RECCOUNT(); ++r) {
        movements().GOTO(r);
        EXPECT_TRUE(movements().DELETED()) << "the record appended goes";
    }
    // Covers two things at once: due date 1 has its 100 pending again, and no row of type "B" is
    // left behind.
    EXPECT_EQ(dueDateRows(), before);
    // The number given during the attempt is withdrawn, so the next Accept starts again as for a
    // new remittance.
    EXPECT_EQ(window.remittance().number(), 0);

    pages.refuse = false;
    // Nothing is entered again: the line, the own due date and the typed "ANA" must have survived
    // the refusal in the window.
    window.COMANDO(ui::Cmd::Accept);
    ASSERT_GT(window.NUEVORECNO, 0);
    movements().GOTO(std::uint32_t(window.NUEVORECNO));
    EXPECT_EQ(movements().TOTAL(), 100);
    // Due date 1 is used up, 100 - 100 = 0, due date 2 is untouched, and there is a single "B" row
    // of 100. A second such row would mean that the failed attempt had left its own behind.
    EXPECT_EQ(dueDateRows(),
              (std::vector<std::string>{"E       0.00", "E     200.00", "B     100.00"}));
    EXPECT_EQ(pages.values[pages.cell(movements().NUMERO(), "C")], "ANA");
}

}  // namespace
}  // namespace vyr::treasury
