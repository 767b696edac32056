#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QIcon>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTest>
#include <QTreeWidget>
#include <QWidget>

#include <functional>
#include <optional>

#include <string>
#include <vector>

#include "accounting/due_date_services.h"
#include "accounting/source_documents.h"
#include "data/fiva.h"
#include "data/foperaciones.h"
#include "data/fterceros.h"
#include "data/jserver.h"
#include "data/table_numbers.h"
#include "invoicing/automatic_adjustments.h"
#include "invoicing/eriva.h"
#include "invoicing/invoice_editor_base.h"
#include "invoicing/invoice_posting.h"
#include "invoicing/received_invoice_entry.h"
#include "invoicing/vat_lines.h"
#include "invoicing/windows/invoice_data_page.h"
#include "invoicing/windows/invoice_windows.h"
#include "journal_fixture.h"
#include "runtime/date.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "support/dbfread.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/windows/jlistview.h"
#include "ui/windows/keldorsle.h"
#include "ui/windows/vjlee.h"

namespace vyr::invoicing::test_windows {

// The company either invoice editor's window tests start from: amounts with
// two decimals, no question about the next entry, the invoice posting and
// windows installed; each side adds its party, VAT types and operation.
// Everything the windows leave set (the several-VAT mark, the parties tied
// to new invoices, the installed services, the withholding settings) is
// put back afterwards.
class InvoiceWindowFixture : public ::testing::Test {
protected:
    InvoiceWindowFixture() {
        test::ensureQtApplication();
        settings::companySettings().DECIMALES = 2;
        general.PREGENTSUCESIVAS = false;
        installInvoicePosting();
        installInvoiceWindows();
    }
    ~InvoiceWindowFixture() override {
        // A quick dialog accepted with several VAT types leaves the mark for
        // the next new invoice, which the menu entry would clear.
        SIVARIOSIVA = false;
        NCLIENTEEMITIDAS = 0;
        NPROVEEDORRECIBIDAS = 0;
        general.PREGENTSUCESIVAS = savedAsk_;
        accounting::sourceDocumentServices() = accounting::SourceDocumentServices{};
        automaticLinesGrid() = nullptr;
        multiVatDialog() = nullptr;
        settings::companySettings().IRPFCUENTA.clear();
        settings::companySettings().IRPFPORC.clear();
    }

    [[nodiscard]] static bool showActive(QWidget& window) { return test::showActive(window); }
    // Enter in `from` moves the focus to `to`.
    static void expectEnterMovesTo(QWidget* from, QWidget* to) {
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), to) << from->objectName().toStdString();
    }
    // Types "uno", Enter and "dos" into the focused notes `notes`.
    static void typeTwoNoteLines(QWidget* notes) {
        QTest::keyClicks(notes, "uno");
        QTest::keyClick(notes, Qt::Key_Return);
        QTest::keyClicks(notes, "dos");
    }

    // VAT type `number` of kind `kind` ("R" output, "S" input) at `rate` on
    // account `account`.
    void addVatType(const char* kind, double number, const char* text, double rate,
                    const char* account, bool byDefault) {
        data::FIVA& types = *f.registry.N<data::FIVA>(data::kTiposIva);
        EXPECT_TRUE(types.APPEND());
        types.TIPO(kind);
        types.NUMERO(number);
        types.TEXTO(text);
        types.IVA(rate);
        types.CTA_IVA(account);
        if (byDefault) types.PORDEFECTO(true);
    }
    // Operation type 1 of kind `kind` ("E" sales, "R" purchases).
    void addOperation(const char* kind, const char* text, const char* account) {
        data::FOPERACIONES& operations = *f.registry.N<data::FOPERACIONES>(data::kTiposOperacion);
        EXPECT_TRUE(operations.APPEND());
        operations.TIPO(kind);
        operations.NUMERO(1);
        operations.TEXTO(text);
        operations.CUENTA(account);
    }
    // Party 1 of table `table` (customers or suppliers) on `account`, with
    // operation type 1 and VAT type 1.
    template <class Parties>
    void addParty(int table, const char* name, const char* account) {
        Parties& parties = *f.registry.N<Parties>(table);
        EXPECT_TRUE(parties.APPEND());
        parties.NUMERO(1);
        parties.NOMBRE(name);
        parties.CUENTA(account);
        parties.OPERACION(1);
        parties.IVA(1);
    }
    // One book of the windows' tests: party 1 on its account, operation type
    // 1 on the book's account, VAT type 1 at 21 % by default and the
    // numbering "{FACTURA}/{A\xD1O}". Sales: customer "CLIENTE UNO" 4300001,
    // "VENTAS" 7000000, output VAT on 4770000; purchases: supplier
    // "PROVEEDOR UNO" 4000001, "COMPRAS" 6000000, input VAT on 4720000.
    void addBook(bool sales) {
        const char* party = sales ? "CLIENTE UNO" : "PROVEEDOR UNO";
        const char* partyAccount = sales ? "4300001" : "4000001";
        const char* bookAccount = sales ? "7000000" : "6000000";
        const char* book = sales ? "VENTAS" : "COMPRAS";
        const char* vatAccount = sales ? "4770000" : "4720000";
        f.addAccount(partyAccount, party);
        f.addAccount(bookAccount, book);
        f.addAccount(vatAccount, sales ? "IVA REPERCUTIDO" : "IVA SOPORTADO");
        addVatType(sales ? "R" : "S", 1, "General", 21, vatAccount, true);
        addOperation(sales ? "E" : "R", book, bookAccount);
        settings::RPARAMETROS& company = settings::companySettings();
        settings::NumberingSeriesList& numbering = sales ? company.PLNUMEMI : company.PLNUMREC;
        numbering = {{"0", "B\xE1sica", "{FACTURA}/{A\xD1O}", "S"}};
        if (sales)
            addParty<data::FCLIENTES>(data::kClientes, party, partyAccount);
        else
            addParty<data::FPROVEEDORES>(data::kProveedores, party, partyAccount);
    }
    // The quick dialog's data of a new issued invoice of the sales book
    // (addBook(true)): customer 1, 15/03/2025, 121,00 at "VENTAS" and the
    // general type, first due on 15/04/2025.
    static NewIssuedInvoice quickIssuedInvoice() {
        NewIssuedInvoice data;
        data.customer = 1;
        data.date = runtime::Date::fromYmd(2025, 3, 15);
        data.amount = 121;
        data.firstDueDate = runtime::Date::fromYmd(2025, 4, 15);
        data.operationType = {runtime::Value(1), runtime::Value("E"), runtime::Value(1),
                              runtime::Value("VENTAS"), runtime::Value("7000000")};
        data.vatType = {runtime::Value(1),         runtime::Value("R"), runtime::Value(1),
                        runtime::Value("General"), runtime::Value(21),  runtime::Value("4770000"),
                        runtime::Value(0),         runtime::Value(""),  runtime::Value(true),
                        runtime::Value(false),     runtime::Value("")};
        return data;
    }
    // The quick entry's data of a new received invoice of the purchases book
    // (addBook(false)): supplier 1's "A-17" of 15/03/2025, registered on
    // 20/03/2025, 121,00 at "COMPRAS" and the general type, due on
    // 15/04/2025.
    static NewReceivedInvoice quickReceivedInvoice() {
        NewReceivedInvoice data;
        data.supplier = 1;
        data.registered = runtime::Date::fromYmd(2025, 3, 20);
        data.amount = 121;
        data.dueDate = runtime::Date::fromYmd(2025, 4, 15);
        data.supplierDate = runtime::Date::fromYmd(2025, 3, 15);
        data.supplierNumber = "A-17";
        data.operationType = {runtime::Value(1), runtime::Value("R"), runtime::Value(1),
                              runtime::Value("COMPRAS"), runtime::Value("6000000")};
        data.vatType = {runtime::Value(1),         runtime::Value("S"), runtime::Value(1),
                        runtime::Value("General"), runtime::Value(21),  runtime::Value("4720000"),
                        runtime::Value(0),         runtime::Value(""),  runtime::Value(true),
                        runtime::Value(false),     runtime::Value("")};
        return data;
    }
    // The fields `fields` of table `table`'s rows, committed and read by an
    // independent reader.
    std::vector<std::string> tableRows(int table, const std::string& fields) {
        data::JSERVER& t = *f.registry.N<data::JSERVER>(table);
        EXPECT_TRUE(t.COMMIT());
        return test::dbfreadFields(t.FILESPEC(), fields);
    }

    test::JournalFixture f;
    settings::RPARGEN& general = settings::programSettings();

private:
    bool savedAsk_ = settings::programSettings().PREGENTSUCESIVAS;
};

// A double click at the middle of column `column` of the first row of list
// `list` (its item view named so on `page`), the mouse there: the row is
// clicked, then the view's double-click signal sent (the offscreen platform
// delivers no double click of its own).
inline void doubleClickFirstRow(QWidget& page, const char* list, int column) {
    auto* tree = page.findChild<QTreeWidget*>(QString::fromLatin1(list));
    ASSERT_NE(tree, nullptr) << list;
    ASSERT_GT(tree->topLevelItemCount(), 0) << list;
    const QRect row = tree->visualItemRect(tree->topLevelItem(0));
    const QPoint at(tree->columnViewportPosition(column) + tree->columnWidth(column) / 2,
                    row.center().y());
    QCursor::setPos(tree->viewport()->mapToGlobal(at));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    emit tree->itemDoubleClicked(tree->topLevelItem(0), column);
}

// What the data page of either book does with its lists and its declared
// amount, on an invoice with one VAT line and one due date (`rules` its
// editor): a double click on the due date or on a VAT line outside its two
// flag columns opens its dialog with the page disabled, as the buttons
// do, while one on the "Deducible" column flips the flag in place; "=T"
// shows the calculator; the declared amount is asked 14 wide with the
// company's decimals in the amount field's picture.
inline void expectDataPageListsAndDeclaredAmount(InvoiceDataPage& page, InvoiceEditorBase& rules) {
    auto* fromTotal = page.findChild<QPushButton*>(QStringLiteral("TOTALDECLTOTAL"));
    ASSERT_NE(fromTotal, nullptr);
    EXPECT_FALSE(fromTotal->icon().isNull());
    EXPECT_EQ(fromTotal->accessibleName(), QStringLiteral("=T"));

    std::optional<bool> enabledMeanwhile;
    accounting::dueDateServices().EDITAVENCIMIENTO = [&](platform::WindowHandle,
                                                         accounting::DueDate&, bool, runtime::Date,
                                                         const std::string&, const std::string&) {
        enabledMeanwhile = page.isEnabled();
        return false;
    };
    doubleClickFirstRow(page, "LVVTOS", 1);
    accounting::dueDateServices().EDITAVENCIMIENTO = nullptr;
    EXPECT_EQ(enabledMeanwhile, std::optional<bool>(false)) << "a due date";
    EXPECT_TRUE(page.isEnabled());

    int flag = -1, plain = -1;
    for (const ui::ListViewColumn& c : page.ODCLVIVA->columns()) {
        if (c.name == "C7") flag = c.position - 1;
        if (plain < 0 && c.name != "C7" && c.name != "C8") plain = c.position - 1;
    }
    ASSERT_GE(plain, 0);
    enabledMeanwhile.reset();
    test::whenModalShows([&](QWidget* shown) {
        enabledMeanwhile = page.isEnabled();
        QTest::keyClick(shown, Qt::Key_Escape);
    });
    doubleClickFirstRow(page, "LVIVA", plain);
    EXPECT_EQ(enabledMeanwhile, std::optional<bool>(false)) << "a VAT line";
    EXPECT_TRUE(page.isEnabled());
    if (flag >= 0) {
        const runtime::Value before = rules.OIVA().ADATOS()[0][vat_line::kNoDedu - 1];
        doubleClickFirstRow(page, "LVIVA", flag);
        EXPECT_NE(rules.OIVA().ADATOS()[0][vat_line::kNoDedu - 1].asString(), before.asString())
            << "the deductible flag flips";
        EXPECT_TRUE(page.isEnabled());
    }

    int shownWidth = 0, wanted = 0;
    std::string picture;
    test::whenModalShows([&](QWidget* shown) {
        auto* input = qobject_cast<ui::VJLEE*>(shown);
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(input->windowTitle(), QStringLiteral("Total a declarar"));
        shownWidth = input->field()->width();
        wanted = QFontMetrics(input->font()).horizontalAdvance(QLatin1Char('Z')) * 14;
        picture = input->field()->PICTURE();
        input->field()->selectAll();
        QTest::keyClicks(input->field(), "1250,50");
        QTest::keyClick(input->field(), Qt::Key_Return);
    });
    QTest::mouseClick(page.OCCTOTALDECL, Qt::LeftButton);
    EXPECT_EQ(shownWidth, wanted) << "14 places wide";
    EXPECT_EQ(picture, "99,999,999,999.99");
    EXPECT_DOUBLE_EQ(rules.TOTDECLARAR, 1250.5);
    EXPECT_EQ(page.OCCTOTALDECL->text(), QStringLiteral("A declarar = 1.250,50"));
}

// A choice in any list or combo box of the data page writes the declared
// amount's caption again, against the total as it stands: a total typed
// since then shows at the next choice of a VAT line, a due date or a mark
// (the key combo's own choice too). `page` shows one VAT line, one due date
// and at least one mark besides "Sin marca"; 121,00 is declared.
inline void expectEveryChoiceRewritesTheDeclaredAmount(InvoiceDataPage& page,
                                                       InvoiceEditorBase& rules) {
    rules.TOTDECLARAR = 121;
    auto* mark = page.findChild<QComboBox*>(QStringLiteral("ODCMARCA"));
    ASSERT_NE(mark, nullptr);
    ASSERT_GE(mark->count(), 2);
    // Clicks a list's first row, none chosen before.
    const auto clickRow = [&page](const char* name) {
        auto* tree = page.findChild<QTreeWidget*>(QString::fromLatin1(name));
        ASSERT_NE(tree, nullptr) << name;
        ASSERT_GT(tree->topLevelItemCount(), 0) << name;
        {
            const QSignalBlocker quiet(tree);
            tree->clearSelection();
        }
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualItemRect(tree->topLevelItem(0)).center());
        EXPECT_TRUE(tree->topLevelItem(0)->isSelected()) << name;
    };
    const struct {
        const char* choice;
        const char* total;
        const char* caption;
        std::function<void()> choose;
    } cases[] = {
        {"a VAT line", "150,00", "A declarar = 121,00", [&] { clickRow("LVIVA"); }},
        {"a due date", "121,00", "A declarar = Total", [&] { clickRow("LVVTOS"); }},
        {"a mark", "99,00", "A declarar = 121,00", [&] { mark->setCurrentIndex(1); }},
        {"the mark taken off", "121,00", "A declarar = Total", [&] { mark->setCurrentIndex(0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        // The caption first shows the other of the two, then the total is
        // typed.
        const bool wholeTotal = std::string(c.total) == "121,00";
        page.ODCTOTAL->TEXTVALUE(wholeTotal ? "150,00" : "121,00");
        page.PONTOTALDECL();
        page.ODCTOTAL->TEXTVALUE(c.total);
        EXPECT_NE(page.OCCTOTALDECL->text(), QString::fromLatin1(c.caption))
            << "typing alone leaves the caption";
        c.choose();
        EXPECT_EQ(page.OCCTOTALDECL->text(), QString::fromLatin1(c.caption));
    }
}

// While it lives, the due-date editor opens nothing and keeps the document
// date each opening is given; the editor is put back at its end.
class DueDateEditorDates {
public:
    DueDateEditorDates() {
        accounting::dueDateServices().EDITAVENCIMIENTO =
            [this](platform::WindowHandle, accounting::DueDate&, bool, runtime::Date documentDate,
                   const std::string&, const std::string&) {
                given_.push_back(documentDate);
                return false;
            };
    }
    ~DueDateEditorDates() { accounting::dueDateServices() = {}; }
    DueDateEditorDates(const DueDateEditorDates&) = delete;
    DueDateEditorDates& operator=(const DueDateEditorDates&) = delete;

    const std::vector<runtime::Date>& given() const { return given_; }

private:
    std::vector<runtime::Date> given_;
};

}  // namespace vyr::invoicing::test_windows
