#include <gtest/gtest.h>

#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "invoice_window_fixture.h"
#include "invoicing/eriva.h"
#include "invoicing/vat_lines.h"
#include "invoicing/windows/invoice_data_page.h"
#include "invoicing/windows/veemitidas.h"
#include "invoicing/windows/verecibidas.h"
#include "invoicing/windows/veriva.h"
#include "platform/system_text.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "ui/windows/jdlv.h"
#include "ui/windows/jlistview.h"
#include "ui/windows/keldorsle.h"

namespace vyr::invoicing {
namespace {

// A book the VAT-line dialog is tried on: the kind of its invoices' own
// lines and the other kind, each with a reduced type 2 on an account of its
// own, and the caption of each kind's types chooser.
struct KindBook {
    const char* name;
    bool sales;
    const char* own;
    const char* ownReduced;
    const char* ownChooser;
    const char* other;
    const char* otherGeneral;
    const char* otherReduced;
    const char* otherChooser;
};

void PrintTo(const KindBook& book, std::ostream* out) { *out << book.name; }

const KindBook kIssuedBook{"Emitidas",
                           true,
                           "R",
                           "4770010",
                           "ELECCION DE TIPOS DE IVA REPERCUTIDO",
                           "S",
                           "4720000",
                           "4720010",
                           "ELECCION DE TIPOS DE IVA SOPORTADO"};
const KindBook kReceivedBook{"Recibidas",
                             false,
                             "S",
                             "4720010",
                             "ELECCION DE TIPOS DE IVA SOPORTADO",
                             "R",
                             "4770000",
                             "4770010",
                             "ELECCION DE TIPOS DE IVA REPERCUTIDO"};

// The company of one book (its general type 1 at 21 %), with a reduced type
// at 10 % of the book's kind and, of the other kind, a general type at 21 %
// and a reduced one at 4 %, each on its own account.
class VatLineKind : public test_windows::InvoiceWindowFixture,
                    public ::testing::WithParamInterface<KindBook> {
protected:
    VatLineKind() {
        const KindBook& book = GetParam();
        addBook(book.sales);
        f.addAccount(book.ownReduced, "IVA REDUCIDO");
        f.addAccount(book.otherGeneral, "IVA OTRO GENERAL");
        f.addAccount(book.otherReduced, "IVA OTRO REDUCIDO");
        addVatType(book.own, 2, "Reducido", 10, book.ownReduced, false);
        addVatType(book.other, 1, "General", 21, book.otherGeneral, false);
        addVatType(book.other, 2, "Reducido", 4, book.otherReduced, false);
    }

    // The book's editor on a new invoice of 121,00 of party 1 with its
    // general line, shown.
    std::unique_ptr<InvoiceEditorWindow> openNew() {
        if (GetParam().sales) {
            auto editor = std::make_unique<VEEMITIDAS>(nullptr);
            editor->editor().NUEVA_(quickIssuedInvoice());
            editor->SETUP(data::kEmitidas);
            editor->show();
            return editor;
        }
        auto editor = std::make_unique<VERECIBIDAS>(nullptr);
        editor->editor().NUEVA_(quickReceivedInvoice());
        editor->SETUP(data::kRecibidas, runtime::Array{});
        editor->show();
        return editor;
    }

    // Answers the types chooser about to open (a window other than `skip`):
    // its caption into `caption`, then the first or the last type in
    // description order chosen.
    static void choose(std::string& caption, bool last, QWidget* skip = nullptr,
                       std::function<void()> then = nullptr) {
        test::whenModalShows(
            [&caption, last, then](QWidget* shown) {
                auto* list = dynamic_cast<ui::JDLV*>(shown);
                ASSERT_NE(list, nullptr);
                caption = platform::fromQString(list->windowTitle());
                list->logic().COMANDO(last ? ui::Cmd::Last : ui::Cmd::First);
                if (then) then();
                list->logic().COMANDO(ui::Cmd::Accept);
            },
            5000, skip);
    }
    // Answers the line dialog about to open (a window other than `skip`):
    // `base` typed when not empty, another type searched through its button
    // (the last one of the chooser, whose caption goes into `caption`; the
    // amounts follow the base at its rates) and the line accepted.
    static void searchAndAccept(std::string& caption, const char* base, QWidget* skip = nullptr) {
        test::whenModalShows(
            [&caption, base](QWidget* shown) {
                auto* line = dynamic_cast<VERIVA*>(shown);
                ASSERT_NE(line, nullptr);
                if (*base) line->ODCBASE->TEXTVALUE(base);
                choose(caption, true, line);
                line->BUSCARIVA();
                line->COMANDO(ui::Cmd::Accept);
            },
            5000, skip);
    }

    // Answers the line dialog about to open with a base of 10,00 and a VAT
    // amount of 2,10 (a type at 21 %), accepted.
    static void acceptTenAtTwentyOne() {
        test::whenModalShows(
            [](QWidget* shown) {
                auto* line = dynamic_cast<VERIVA*>(shown);
                ASSERT_NE(line, nullptr);
                line->ODCBASE->TEXTVALUE("10,00");
                line->ODCIVA_TOTAL->TEXTVALUE("2,10");
                line->COMANDO(ui::Cmd::Accept);
            },
            5000);
    }

    // Clicks line `n` (from 1) of the page's VAT list, as the user picks it.
    static void clickLine(InvoiceDataPage& page, int n) {
        QTreeWidget* list = page.ODCLVIVA->control();
        QTreeWidgetItem* item = list->topLevelItem(n - 1);
        ASSERT_NE(item, nullptr) << n;
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(item).center());
    }

    // {type number, rate, VAT account, VAT amount} of line `n` (from 1).
    static std::string line(InvoiceEditorWindow& editor, std::size_t n) {
        const std::vector<runtime::Array>& lines = editor.invoice().OIVA().ADATOS();
        if (n > lines.size()) return "none";
        const runtime::Array& r = lines[n - 1];
        return runtime::str(rowElement(r, vat_line::kNumero).asNumber(), 2) + " " +
               runtime::str(rowElement(r, vat_line::kIva).asNumber(), 5, 2) + " " +
               std::string(runtime::rtrim(rowElement(r, vat_line::kIvaCta).asString())) + " " +
               runtime::str(rowElement(r, vat_line::kIvaTotal).asNumber(), 8, 2);
    }
};

// A line added to an invoice searches its type among the invoice's own
// kind, both in the types chooser and through the line dialog's search; a
// line edited does so among the kind of its type. The invoice posts its VAT
// to the own kind's accounts only.
TEST_P(VatLineKind, TheLineDialogSearchesTheTypesOfTheInvoicesKind) {
    const KindBook& book = GetParam();
    const std::unique_ptr<InvoiceEditorWindow> editor = openNew();
    InvoiceDataPage& page = editor->page();

    std::string listed, searched;
    choose(listed, true, nullptr, [&searched] { searchAndAccept(searched, "50,00"); });
    page.IVAMAS();
    EXPECT_EQ(listed, book.ownChooser);
    EXPECT_EQ(searched, book.ownChooser) << "the line dialog's search";
    EXPECT_EQ(line(*editor, 2), std::string(" 2 10.00 ") + book.ownReduced + "     5.00");

    // The general line edited: its search offers the same kind.
    editor->invoice().OIVA().select(1);
    searched.clear();
    searchAndAccept(searched, "");
    page.IVACAMBIAR("C1");
    EXPECT_EQ(searched, book.ownChooser);
    EXPECT_EQ(line(*editor, 1), std::string(" 2 10.00 ") + book.ownReduced + "    10.00");
    EXPECT_TRUE(test::grabToArtifact(
        editor.get(), QStringLiteral("vat_line_kind_") + platform::toQString(book.name)));

    page.ODCTOTAL->TEXTVALUE("165,00");
    page.TOTALDECLTOTAL();
    page.VTOPONSEGUNTOTAL();
    editor->COMANDO(ui::Cmd::Accept);
    ASSERT_FALSE(editor->isVisible()) << "saved";
    std::vector<std::string> vat;
    for (const std::string& row : f.documentEntryRows(book.sales ? "E" : "R", 1))
        if (row.rfind("47", 0) == 0) vat.push_back(row);
    EXPECT_EQ(vat, std::vector<std::string>{std::string(book.ownReduced) +
                                            (book.sales ? "     -15.00" : "      15.00")});
}

// A line of the other kind's type (added through "Añadir IVA ...") is
// edited among that kind's types and keeps standing for the other kind.
TEST_P(VatLineKind, ALineOfTheOtherKindIsEditedAmongThatKindsTypes) {
    const KindBook& book = GetParam();
    const std::unique_ptr<InvoiceEditorWindow> editor = openNew();

    std::string listed, searched;
    choose(listed, false, nullptr, acceptTenAtTwentyOne);
    editor->OTROSIVA();
    EXPECT_EQ(listed, book.otherChooser);
    EXPECT_EQ(line(*editor, 2), std::string("-1 21.00 ") + book.otherGeneral + "     2.10");

    ASSERT_EQ(editor->invoice().OIVA().selected(), 1) << "the list shows from its first line";
    clickLine(editor->page(), 2);
    ASSERT_EQ(editor->invoice().OIVA().selected(), 2);
    searchAndAccept(searched, "");
    editor->page().IVACAMBIAR("C1");
    EXPECT_EQ(searched, book.otherChooser);
    EXPECT_EQ(line(*editor, 2), std::string("-2  4.00 ") + book.otherReduced + "     0.40");
}

// Every change of the VAT lines shows them from the first line, which the
// next VAT command then works on; the page's other redraws (a due date
// removed, the page shown again) keep the line the user selected.
TEST_P(VatLineKind, VatCommandsShowTheLinesFromTheFirstOne) {
    const std::string general = GetParam().sales ? "4770000" : "4720000";
    const std::unique_ptr<InvoiceEditorWindow> editor = openNew();
    InvoiceDataPage& page = editor->page();
    ERIVA& lines = editor->invoice().OIVA();
    const runtime::Array type = editor->invoice().vatTypeOfParty();
    lines.NUEVOREGISTRO(false, type, 10, 1, 0);
    lines.NUEVOREGISTRO(false, type, 20, 2, 0);
    page.showLines();
    const auto selectLine = [&](int n) {
        clickLine(page, n);
        ASSERT_EQ(lines.selected(), n) << "the lines follow the list";
    };
    const auto selectedLine = [&] {
        EXPECT_EQ(lines.selected(), page.ODCLVIVA->UNSELECCIONADO());
        return page.ODCLVIVA->UNSELECCIONADO();
    };
    EXPECT_EQ(selectedLine(), 1) << "opened";
    // One line at a time: a second pick replaces the first.
    EXPECT_EQ(page.ODCLVIVA->control()->selectionMode(), QAbstractItemView::SingleSelection);

    // Two presses of "Añade una unidad al actual" on line 2: line 2, then line 1.
    selectLine(2);
    page.IVAREDONDEO(true);
    EXPECT_EQ(line(*editor, 2), " 1 21.00 " + general + "     1.01");
    EXPECT_EQ(selectedLine(), 1);
    page.IVAREDONDEO(true);
    EXPECT_EQ(line(*editor, 1), " 1 21.00 " + general + "    21.01");
    EXPECT_EQ(line(*editor, 2), " 1 21.00 " + general + "     1.01");

    std::string caption;
    const struct {
        const char* name;
        std::function<void()> command;
    } commands[] = {
        {"IVAREDONDEOMENOS", [&] { page.IVAREDONDEO(false); }},
        {"Deducible", [&] { page.IVACAMBIAR("C7"); }},
        {"B. Inversion", [&] { page.IVACAMBIAR("C8"); }},
        {"IVAPONSEGUNTOTAL", [&] { page.IVAPONSEGUNTOTAL(); }},
        {"IVACAMBIAR",
         [&] {
             acceptTenAtTwentyOne();
             page.IVACAMBIAR("C1");
         }},
        {"IVAMAS",
         [&] {
             choose(caption, false, nullptr, acceptTenAtTwentyOne);
             page.IVAMAS();
         }},
        {"OTROSIVA",
         [&] {
             choose(caption, false, nullptr, acceptTenAtTwentyOne);
             editor->OTROSIVA();
         }},
        {"IVAMENOS", [&] { page.IVAMENOS(); }},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.name);
        selectLine(3);
        c.command();
        EXPECT_EQ(selectedLine(), 1);
    }

    selectLine(2);
    page.ODCLVVTOS->SELECCIONA(1);
    page.VTOMENOS();
    EXPECT_EQ(page.ODCLVVTOS->UNSELECCIONADO(), 0) << "the due date went";
    EXPECT_EQ(selectedLine(), 2);
    editor->tabs()->setCurrentIndex(1);
    editor->tabs()->setCurrentIndex(0);
    EXPECT_EQ(selectedLine(), 2);
}

INSTANTIATE_TEST_SUITE_P(BothBooks, VatLineKind, ::testing::Values(kIssuedBook, kReceivedBook),
                         [](const ::testing::TestParamInfo<KindBook>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace vyr::invoicing
