/*
 * Drives the Qt dialogs behind DialogsUserInterface as a person would. The pattern is to queue a
 * lambda for the next modal window and then make the asking call, which blocks until that lambda
 * has pressed the closing key or button. The lambda has to be queued first, since nothing after
 * the call runs while the dialog is open. An accepted dialog comes back as a filled optional and
 * one left without an answer as nullopt. The confirmation for abandoning an edit is reached
 * through the installed user interface, so its test installs the fixture's pickers and afterwards
 * puts the former interface back.
 */
#include "ui/windows/dialogs_user_interface.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <string_view>

#include "../program_forms.h"
#include "core/mensaje.h"
#include "core/windows/vmenscancelar.h"
#include "support/temp_dir.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/windows/date_dialogs.h"
#include "ui/windows/eligedirectorio.h"
#include "ui/windows/jgride.h"
#include "ui/windows/vjlee.h"

using vyr::runtime::Date;
namespace ui = vyr::ui;

namespace {

class DialogPickers : public ::testing::Test {
protected:
    // GoogleTest constructs the fixture's members before it calls SetUp, so the application is
    // only ensured from here on; widgets may be created in the test bodies but not in the member
    // constructors.
    void SetUp() override { vyr::test::ensureQtApplication(); }
    vyr::test::ProgramForms forms_;
    ui::DialogsUserInterface pickers;
};

// Types into the input dialog's field and ends it with the key.
void answerInput(const char* typed, Qt::Key key, bool fromStart = true) {
    // The captures are copies because answerInput has returned by the time the dialog appears;
    // references to its parameters would dangle. The text itself is held by pointer, which is
    // enough for the string literals passed here.
    vyr::test::whenModalShows([typed, key, fromStart](QWidget* w) {
        auto* d = qobject_cast<ui::VJLEE*>(w);
        ASSERT_NE(d, nullptr);
        // Typing begins at the first position whatever the dialog did with the caret. With
        // fromStart false the caret stays where the dialog put it.
        if (fromStart) d->field()->setCursorPosition(0);
        QTest::keyClicks(d->field(), typed);
        QTest::keyClick(d->field(), key);
    });
}

TEST_F(DialogPickers, TextNumberAndDateGoThroughTheInputDialog) {
    // No character is typed, so Return alone must hand back the text that was offered, "Ana".
    answerInput("", Qt::Key_Return, false);
    EXPECT_EQ(pickers.askText("Nombre :", "T", "Ana"), std::optional<std::string>("Ana"));
    // Escape drops what was typed. The answer is nullopt and not an empty string, so a caller can
    // tell leaving from accepting an empty field.
    answerInput("x", Qt::Key_Escape);
    EXPECT_EQ(pickers.askText("Nombre :", "T", "Ana"), std::nullopt);

    // A field of a given width takes no more characters than it shows.
    answerInput("1234567", Qt::Key_Return);
    EXPECT_EQ(pickers.askTextOfWidth("Lista :", "T", "", 5), std::optional<std::string>("12345"));

    // The comma is the decimal mark typed in the field: with two decimals, 1234,56 becomes the
    // double 1234.56.
    answerInput("1234,56", Qt::Key_Return);
    EXPECT_EQ(pickers.askNumber("Importe :", "T", 0, 2), std::optional<double>(1234.56));

    // The digits are read as day, month, year and need no separators: 01 02 2027 is the first of
    // February, written as year 2027, month 2, day 1 below.
    answerInput("01022027", Qt::Key_Return);
    EXPECT_EQ(pickers.askDate("Fecha :", "T", Date::fromYmd(2026, 1, 1)),
              std::optional<Date>(Date::fromYmd(2027, 2, 1)));
    answerInput("", Qt::Key_Escape);
    EXPECT_EQ(pickers.askDate("Fecha :", "T", Date::fromYmd(2026, 1, 1)), std::nullopt);
}

// A whole number is asked in an eight-digit field: no more digits go in, and
// a zero to start with leaves the field empty.
TEST_F(DialogPickers, AWholeNumberTakesEightDigitsAndStartsEmptyForZero) {
    // Declared outside the lambda so the text first seen in the field can be checked after the
    // dialog has gone. Capturing by reference is sound because the asking call blocks within this
    // same scope.
    QString shown;
    vyr::test::whenModalShows([&](QWidget* w) {
        auto* d = qobject_cast<ui::VJLEE*>(w);
        ASSERT_NE(d, nullptr);
        shown = d->field()->text();
        d->field()->setCursorPosition(0);
        QTest::keyClicks(d->field(), "1234567890");
        QTest::keyClick(d->field(), Qt::Key_Return);
    });
    // Ten digits are typed and the field stops at eight, so the 9 and the 0 are lost and 12345678
    // remains. The byte FA is the letter ú in the program's one-byte text.
    EXPECT_EQ(pickers.askWholeNumber("N\xFAmero :", "Copias", 0), std::optional<double>(12345678));
    EXPECT_TRUE(shown.trimmed().isEmpty()) << shown.toStdString();

    vyr::test::whenModalShows([&](QWidget* w) {
        auto* d = qobject_cast<ui::VJLEE*>(w);
        ASSERT_NE(d, nullptr);
        shown = d->field()->text();
        QTest::keyClick(d->field(), Qt::Key_Return);
    });
    // A start value other than zero is shown, and Return without typing gives it back unchanged.
    EXPECT_EQ(pickers.askWholeNumber("N\xFAmero :", "Copias", 25), std::optional<double>(25));
    EXPECT_EQ(shown.trimmed(), QStringLiteral("25"));
}

// A number of a given count of places takes digits and a sign, and no more
// than that count.
TEST_F(DialogPickers, ANumberOfDigitsTakesDigitsOnly) {
    QString shown;
    vyr::test::whenModalShows([&](QWidget* w) {
        auto* d = qobject_cast<ui::VJLEE*>(w);
        ASSERT_NE(d, nullptr);
        shown = d->field()->text();
        // Selecting all makes the first key replace the 17 on offer; otherwise its two digits
        // would use up places.
        d->field()->selectAll();
        QTest::keyClicks(d->field(), "-12345678901");  // the sign takes a place
        QTest::keyClick(d->field(), Qt::Key_Return);
    });
    // Nine places are allowed. The minus sign takes one, which leaves eight digits, so 9, 0 and 1
    // are refused and -12345678 comes back.
    EXPECT_EQ(pickers.askDigits("Nuevo n\xFAmero :", "Cambio de n\xFAmero", 17, 9),
              std::optional<double>(-12345678));
    EXPECT_EQ(shown.trimmed(), QStringLiteral("17"));
}

TEST_F(DialogPickers, ASecretIsNeverShownAsTyped) {
    vyr::test::whenModalShows([](QWidget* w) {
        auto* d = qobject_cast<ui::VJLEE*>(w);
        ASSERT_NE(d, nullptr);
        // Password mode changes only what is drawn. text() still returns the real characters,
        // which is why the field can be checked for being empty and the answer arrives as typed.
        EXPECT_EQ(d->field()->echoMode(), QLineEdit::Password);
        EXPECT_TRUE(d->field()->text().trimmed().isEmpty());
        QTest::keyClicks(d->field(), "clave2026");
        QTest::keyClick(d->field(), Qt::Key_Return);
    });
    EXPECT_EQ(pickers.askSecret("Contraseña :", "T"), std::optional<std::string>("clave2026"));
}

// A secret field holds only what was typed: wherever the person starts
// typing (the keyboard's End, a click at the field's far side), the answer is
// the typed text, so a new password and its repetition agree at the first try.
TEST_F(DialogPickers, ASecretIsWhatWasTypedWhereverTheCaretStarts) {
    // Three ways to begin: leave the caret alone, press End, or click at the right-hand side. In a
    // field padded with blanks the last two would put the caret behind the padding, and the blanks
    // would become part of the answer.
    const std::function<void(ui::VJLEE&)> starts[] = {
        [](ui::VJLEE&) {},
        [](ui::VJLEE& d) { QTest::keyClick(d.field(), Qt::Key_End); },
        [](ui::VJLEE& d) {
            // The point lies four pixels inside the right edge at half height, well past the end
            // of an empty text.
            QTest::mouseClick(d.field(), Qt::LeftButton, {},
                              QPoint(d.field()->width() - 4, d.field()->height() / 2));
        },
    };
    for (const auto& start : starts) {
        vyr::test::whenModalShows([&start](QWidget* w) {
            auto* d = qobject_cast<ui::VJLEE*>(w);
            ASSERT_NE(d, nullptr);
            // Checked without trimming, unlike in the test above, because padding blanks are
            // exactly what must not be there.
            EXPECT_TRUE(d->field()->text().isEmpty());
            start(*d);
            QTest::keyClicks(d->field(), "clave2026");
            // Looked at before Return, so the field's content and the value returned are each
            // tested by themselves.
            EXPECT_EQ(d->field()->text(), QStringLiteral("clave2026"));
            QTest::keyClick(d->field(), Qt::Key_Return);
        });
        EXPECT_EQ(pickers.askSecret("Repita nueva contraseña :", "T"),
                  std::optional<std::string>("clave2026"));
    }
}

// A row of several cells is offered in the pick list, one grid column a
// cell; the chosen row's index comes back, nothing when left without a choice.
TEST_F(DialogPickers, RowsOfCellsGoThroughThePickListOneColumnACell) {
    const std::vector<std::vector<std::string>> rows = {
        {"ALQUILER LOCAL", "300,00", "Pte. : 300,00"}, {"FIANZA", "-120,00", "** Pagado **"}};
    // Three entries for the three cells of a row; the grid is expected to show the same number of
    // columns.
    const std::vector<vyr::platform::UserInterface::PickColumn> columns = {
        {50, 2}, {10, 3}, {14, 3}};
    vyr::test::whenModalShows([](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Elija un apunte"));
        auto* grid = w->findChild<ui::JGRIDE*>(QStringLiteral("DLV"));
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->core().ACOLUMNAS().size(), 3u);
        // The grid counts rows and columns from 1, so (2, 3) is the last cell of the second row.
        // The answer of askRow counts from 0: one Down from the first row gives index 1.
        EXPECT_EQ(grid->core().BUFFERVALOR(2, 3).asString(), "** Pagado **");
        vyr::test::grabToArtifact(w, "pick-list-of-cells");
        QTest::keyClick(grid, Qt::Key_Down);
        QTest::keyClick(grid, Qt::Key_Return);
    });
    EXPECT_EQ(pickers.askRow("Elija un apunte", rows, columns), std::optional<int>(1));
    vyr::test::whenModalShows([](QWidget* w) {
        auto* grid = w->findChild<ui::JGRIDE*>(QStringLiteral("DLV"));
        ASSERT_NE(grid, nullptr);
        QTest::keyClick(grid, Qt::Key_Escape);
    });
    EXPECT_EQ(pickers.askRow("Elija un apunte", rows, columns), std::nullopt);
}

// Two empty dates go in, so both fields must open empty. The test then fills them through the
// dialog's setters and ends it with a command, without any typing.
TEST_F(DialogPickers, DateRangeGoesThroughTheRangeDialogWithEmptyFields) {
    vyr::test::whenModalShows([](QWidget* w) {
        auto* d = dynamic_cast<ui::VDESDEHASTA*>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->DESDE().empty());
        EXPECT_TRUE(d->HASTA().empty());
        d->DESDE(Date::fromYmd(2025, 1, 1));
        d->HASTA(Date::fromYmd(2025, 3, 31));
        d->COMANDO(ui::Cmd::Accept);
    });
    const auto span = pickers.askDateRange("T", {}, {});
    ASSERT_TRUE(span.has_value());
    EXPECT_EQ(span->from, Date::fromYmd(2025, 1, 1));
    EXPECT_EQ(span->to, Date::fromYmd(2025, 3, 31));

    vyr::test::whenModalShows([](QWidget* w) {
        auto* d = dynamic_cast<ui::VDESDEHASTA*>(w);
        ASSERT_NE(d, nullptr);
        d->COMANDO(ui::Cmd::Cancel);
    });
    // Cancelling yields no range at all, which differs from a range with two empty dates.
    EXPECT_EQ(pickers.askDateRange("T", {}, {}), std::nullopt);
}

TEST_F(DialogPickers, FolderGoesThroughTheChooser) {
    vyr::test::TempDir tmp;
    // Nothing is clicked in the tree: the chooser opens with the given folder selected, so "ok"
    // alone returns that same path.
    vyr::test::whenModalShows([](QWidget* w) { vyr::test::clickButton(w, QStringLiteral("ok")); });
    EXPECT_EQ(pickers.askFolder("T", tmp.path().string()),
              std::optional<std::string>(tmp.path().string()));
    vyr::test::whenModalShows(
        [](QWidget* w) { vyr::test::clickButton(w, QStringLiteral("cancel")); });
    EXPECT_EQ(pickers.askFolder("T", tmp.path().string()), std::nullopt);
}

// Abandoning an edit asks in the confirmation dialog of its own: only "&NO"
// keeps the edit; "&SI", Escape and the frame's close button cancel it.
TEST_F(DialogPickers, CancellingAnEditAsksInTheConfirmationDialog) {
    // MENSCANCELAR takes no interface as an argument, so the pickers are made the installed one.
    // They die with the fixture, and the pointer returned here is put back at the end so that none
    // is left dangling.
    vyr::platform::UserInterface* previous = vyr::platform::installUserInterface(&pickers);
    struct Case {
        const char* name;
        std::function<void(vyr::core::VMENSCANCELAR&)> answer;
        // What MENSCANCELAR should return: true when the edit is to be given up.
        bool cancels;
    };
    const Case cases[] = {
        {"SI", [](auto& d) { vyr::test::clickButton(&d, "SI"); }, true},
        {"NO", [](auto& d) { vyr::test::clickButton(&d, "NO"); }, false},
        {"Enter presses SI", [](auto& d) { QTest::keyClick(&d, Qt::Key_Return); }, true},
        // Each button answers its marked letter, with Alt or alone, as the
        // question boxes do.
        {"S", [](auto& d) { QTest::keyClick(&d, Qt::Key_S); }, true},
        {"N", [](auto& d) { QTest::keyClick(&d, Qt::Key_N); }, false},
        {"Alt+N", [](auto& d) { QTest::keyClick(&d, Qt::Key_N, Qt::AltModifier); }, false},
        {"Alt+S", [](auto& d) { QTest::keyClick(&d, Qt::Key_S, Qt::AltModifier); }, true},
        {"Escape", [](auto& d) { QTest::keyClick(&d, Qt::Key_Escape); }, true},
        {"closed", [](auto& d) { d.close(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set only inside the lambda. Without it, a MENSCANCELAR that returned the expected value
        // without opening a dialog would pass.
        bool shown = false;
        vyr::test::whenModalOf<vyr::core::VMENSCANCELAR>([&](vyr::core::VMENSCANCELAR& d) {
            shown = true;
            EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Comprobación"));
            const auto* question = d.control<QLabel>("TEXTO");
            ASSERT_NE(question, nullptr);
            EXPECT_EQ(question->text(), QString::fromUtf8("¿ Cancelamos ?"));
            EXPECT_TRUE(question->font().bold());
            EXPECT_EQ(d.control<QPushButton>("SI")->text(), "&SI");
            EXPECT_TRUE(d.control<QPushButton>("SI")->isDefault());
            EXPECT_EQ(d.control<QPushButton>("NO")->text(), "&NO");
            // A pixel just inside the top left corner, away from the text and the buttons, stands
            // for the dialog's background colour.
            EXPECT_EQ(d.grab().toImage().pixelColor(2, 2), QColor(182, 109, 109));
            // The name is a plain char pointer, so comparing it directly would compare addresses;
            // the string_view compares the letters. One picture is enough for all the cases.
            if (std::string_view(c.name) == "SI") {
                EXPECT_TRUE(vyr::test::grabToArtifact(&d, "cancel-confirmation"));
            }
            c.answer(d);
        });
        EXPECT_EQ(vyr::core::MENSCANCELAR(), c.cancels);
        EXPECT_TRUE(shown);
    }
    vyr::platform::installUserInterface(previous);
}

}  // namespace
