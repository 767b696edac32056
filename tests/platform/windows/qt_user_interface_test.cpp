/*
 * Drives the Qt user interface the way a user would and checks what it shows and returns: message
 * boxes, questions, the wait window, the pickers and the list of windows. A modal call returns
 * only when its dialog closes, so each such test first hands whenModalShows a callback that
 * inspects the dialog and presses something, then makes the call and compares the answer. The wait
 * window is not modal in that sense and is driven by plain calls between waitOpen and waitClose.
 * The remembered folder outlives a single test, so the tests that choose files clear it. One test
 * starts this program a second time to have another instance to list.
 */
#include "platform/windows/qt_user_interface.h"

#include <gtest/gtest.h>

#include <QAbstractFileIconProvider>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <QTreeView>
#include <QWindow>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/paths.h"
#include "platform/qt_translations.h"
#include "platform/registry.h"
#include "platform/running_instances.h"
#include "platform/special_folders.h"
#include "platform/windows/top_windows.h"
#include "support/child.h"
#include "support/files.h"
#include "support/temp_dir.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"

using namespace vyr::platform;
using vyr::test::clickButton;
using vyr::test::whenModalShows;

namespace {

// Another running instance: a run of this test program that shows a window
// titled VYR_OTHER_WINDOW and enters itself among the running instances; in
// the folder VYR_OTHER_SIGNALS it writes its process id to "ready" once the
// title is published and "maximised" once the window is shown maximised,
// and it ends at "release" there.
class OtherInstanceMode : public ::testing::Environment {
public:
    // In an ordinary run the variable is not set and this returns at once. In the started copy the
    // process ends here with code 0, before a single test runs there; _Exit skips the clean-up of
    // static objects such as the application below.
    void SetUp() override {
        const char* folder = std::getenv("VYR_OTHER_SIGNALS");
        if (!folder) return;
        handshake_ = folder;
        if (const char* window = std::getenv("VYR_OTHER_WINDOW")) showWindow(window);
        std::_Exit(0);
    }

private:
    void showWindow(const char* title) {
        // The application of its own, so that it keeps the home (and the
        // folder of running instances) of the test that started it.
        static int argc = 1;
        // QApplication keeps a reference to argc and uses argv for as long as it lives, so both
        // need static storage like the application itself. The array also makes the name writable,
        // as argv requires.
        static char name[] = "otra";
        static char* argv[] = {name, nullptr};
        static QApplication application(argc, argv);
        QWidget window;
        window.setWindowTitle(QString::fromLatin1(title));
        window.resize(300, 200);
        window.show();
        enterRunningInstances();
        // Reads the shared list back and looks for this process with at least one title. Being
        // entered is not enough: the test waiting outside compares the title, so "ready" must not
        // come before it.
        const auto published = [&] {
            for (const RunningInstance& instance : runningInstances())
                if (instance.process == ::getpid() && !instance.titles.empty()) return true;
            return false;
        };
        QElapsedTimer clock;
        clock.start();
        bool ready = false, maximised = false;
        // Ends after 60 seconds even without "release", so a copy whose test has died does not
        // stay behind.
        while (!std::filesystem::exists(handshake_ / "release") && clock.elapsed() < 60000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            if (!ready && published()) {
                // Written under another name and then renamed, which happens in one step: the
                // waiting test reads the process id as soon as "ready" exists and would read 0
                // from a file still empty.
                std::ofstream(handshake_ / "ready.tmp") << ::getpid();
                std::filesystem::rename(handshake_ / "ready.tmp", handshake_ / "ready");
                ready = true;
            }
            if (!maximised && window.isMaximized()) {
                // Only its existence counts, so it needs no rename.
                std::ofstream(handshake_ / "maximised") << "";
                maximised = true;
            }
        }
    }

    std::filesystem::path handshake_;
};
// Runs while static objects are set up, ahead of main, so the environment is registered before the
// tests start. Google Test takes ownership of the object; the pointer only gives the registration
// a place to happen.
[[maybe_unused]] const auto* const kOtherInstanceMode =
    ::testing::AddGlobalTestEnvironment(new OtherInstanceMode);

}  // namespace

// Types `file` into the open file dialog's name field and accepts it. The
// name goes into the name field as the user types it: selectFile() leaves a
// field that has the focus alone, and whether it has it yet depends on when
// the window system activates the dialog. The dialog lists its folder in the
// background: on a busy machine the first accept can come before it is
// ready, and is tried again.
void acceptName(QFileDialog* d, const std::filesystem::path& file) {
    auto* name = d->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    QElapsedTimer clock;
    clock.start();
    do {
        name->setText(QString::fromStdString(file.string()));
        // QFileDialog makes accept() protected, so it is called through QDialog, where it is
        // public; being virtual, it still runs the file dialog's own checks.
        static_cast<QDialog*>(d)->accept();
        // A dialog still visible has refused the name. The wait runs the event loop, which lets
        // the folder listing go on before the next try; after 10 seconds it gives up with the
        // dialog still open.
        if (d->isVisible()) QTest::qWait(50);
    } while (d->isVisible() && clock.elapsed() < 10000);
}

// The file dialogs forget the folder of the last file chosen through them,
// which they keep in the registry stand-in of the test program's own home.
void forgetLastFolder() {
    Registry().deleteValue(RegistryRoot::CurrentUser, "Software\\VYR\\Ficheros", "UltimaCarpeta");
}

class QtUserInterfaceTest : public ::testing::Test {
protected:
    void SetUp() override { vyr::test::ensureQtApplication(); }
    // As a member it is built before SetUp() has made sure of the application, so its constructor
    // must not create widgets. Each test gets a new one and with it a wait window and cancel
    // question of its own.
    QtUserInterface qtUi;
};

TEST_F(QtUserInterfaceTest, MessageBoxShowsItsTextAndOneAcceptButton) {
    QStringList seen;
    // Set up before the call, because message() does not return until the box is closed and
    // nothing after it could press the button.
    whenModalShows([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        seen << box->windowTitle() << box->text();
        for (QAbstractButton* b : box->buttons()) seen << b->text();
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        clickButton(box, "ok");
    });
    qtUi.message("No existe el fichero A\xD1O", "Error", UserInterface::Icon::Error);
    // The byte D1 is "Ñ" in Windows-1252. The buttons are listed after title and text, so a second
    // button would make the list longer and fail here too.
    EXPECT_EQ(seen,
              (QStringList{"Error", QString::fromUtf8("No existe el fichero AÑO"), "Aceptar"}));
}

// Where each line of each paragraph of a box's label starts, as the label
// lays its text out in its width.
std::vector<std::vector<qreal>> messageLineStarts(const QLabel& label) {
    // Lays the label's text out a second time in a document with the same font and width, because
    // QLabel does not give out the position of its lines.
    QTextDocument document;
    document.setDefaultFont(label.font());
    // A document has a margin of its own by default, which would move each start away from the
    // left edge and spoil the comparison with 0.
    document.setDocumentMargin(0);
    // Decides between HTML and plain text as QLabel does: by its format or, when that is
    // automatic, by the look of the text.
    if (label.textFormat() == Qt::RichText ||
        (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text())))
        document.setHtml(label.text());
    else
        document.setPlainText(label.text());
    document.setTextWidth(label.contentsRect().width());
    std::vector<std::vector<qreal>> paragraphs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        // The empty lines between paragraphs are blocks too; they are skipped so that the result
        // has one entry for each paragraph with text.
        if (text.trimmed().isEmpty()) continue;
        const QRectF place = document.documentLayout()->blockBoundingRect(block);
        QTextLayout* layout = block.layout();
        std::vector<qreal> starts;
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            // Steps over white space at the start of the line, so the position is that of the
            // first visible character. An indent made of a tab on the first line alone would then
            // show as a start that differs from the lines below.
            int at = line.textStart();
            while (at < line.textStart() + line.textLength() && text[at].isSpace()) ++at;
            starts.push_back(place.x() + line.cursorToX(at));
        }
        paragraphs.push_back(starts);
    }
    return paragraphs;
}

// A message whose paragraphs begin with a tab shows each of them indented
// as a whole: its wrapped lines start under its first; the first paragraph
// keeps the left edge. The text is shown whole, "<" and "&" as letters.
TEST_F(QtUserInterfaceTest, TabbedParagraphsAreIndentedWhole) {
    std::vector<std::vector<qreal>> paragraphs;
    QString shown;
    whenModalShows([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        // The name Qt itself gives to the text label of a message box.
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        paragraphs = messageLineStarts(*label);
        // Turns the markup back into what the user reads. Had "<430>" gone into the HTML
        // unescaped, it would have been taken for a tag and be missing from this text.
        QTextDocument document;
        document.setHtml(label->text());
        shown = label->textFormat() == Qt::RichText ? document.toPlainText() : label->text();
        clickButton(box, "ok");
    });
    qtUi.message(
        "Se ha detectado que la empresa BASE, que es el modelo usado para crear nuevas empresas "
        "est\xE1 mal configurada.\r\n\r\n\tEl resultado es que las nuevas empresas no se "
        "crear\xE1n con las cuentas del nuevo plan contable, por ejemplo <430> & <400>.\r\n\r\n"
        "\tDesde el men\xFA General, men\xFA Empresas, puede editarla o rehacerla para "
        "solucionar el problema.",
        "Error", UserInterface::Icon::Error);
    ASSERT_EQ(paragraphs.size(), 3u);
    for (const std::vector<qreal>& starts : paragraphs) {
        // With a single line there would be nothing to compare, and the check of the indent would
        // pass without showing anything.
        ASSERT_GE(starts.size(), 2u) << "each paragraph wraps";
        for (qreal x : starts) EXPECT_DOUBLE_EQ(x, starts.front());
    }
    EXPECT_DOUBLE_EQ(paragraphs[0].front(), 0);
    EXPECT_GT(paragraphs[1].front(), 0);
    EXPECT_TRUE(shown.contains(QStringLiteral("por ejemplo <430> & <400>.")))
        << shown.toStdString();
}

TEST_F(QtUserInterfaceTest, QuestionsAnswerByTheButtonPressed) {
    struct Case {
        const char* press;  // a button name, or "escape" / "enter"
        bool defaultYes;
        bool result;
    };
    // Escape is tried where Yes is the default and still answers no, so it does not follow the
    // default. Enter does follow it, which the last two cases show with the same key and opposite
    // answers.
    const Case cases[] = {
        {"yes", false, true},  {"no", true, false},     {"escape", true, false},
        {"enter", true, true}, {"enter", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.press << " default yes " << c.defaultYes);
        QStringList buttons;
        whenModalShows([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            for (QAbstractButton* b : box->buttons()) buttons << b->text();
            const std::string press = c.press;
            if (press == "escape")
                QTest::keyClick(box, Qt::Key_Escape);
            else if (press == "enter")
                QTest::keyClick(box, Qt::Key_Return);
            else
                clickButton(box, QString::fromStdString(press));
        });
        EXPECT_EQ(qtUi.ask("\xBF Seguimos ?", "Pregunta", c.defaultYes), c.result);
        // The order of the buttons depends on the style's layout, so they are compared sorted.
        buttons.sort();
        EXPECT_EQ(buttons, (QStringList{"No", QString::fromUtf8("Sí")}));
    }
}

TEST_F(QtUserInterfaceTest, YesNoCancelQuestion) {
    struct Case {
        const char* press;
        UserInterface::Answer answer;
    };
    // Escape stands for Cancel here and not for No, unlike in the two-button question, where it
    // can only answer no.
    const Case cases[] = {
        {"yes", UserInterface::Answer::Yes},
        {"no", UserInterface::Answer::No},
        {"cancel", UserInterface::Answer::Cancel},
        {"escape", UserInterface::Answer::Cancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press);
        whenModalShows([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->buttons().size(), 3);
            if (std::string(c.press) == "escape")
                QTest::keyClick(box, Qt::Key_Escape);
            else
                clickButton(box, c.press);
        });
        EXPECT_EQ(qtUi.askYesNoCancel("Grabamos ?", "Pregunta"), c.answer);
    }
}

TEST_F(QtUserInterfaceTest, RetryCancelQuestion) {
    struct Case {
        const char* press;  // a button name, or "escape" / "enter"
        bool retry;
    };
    // Enter retries, so Retry is the default button; Escape gives up like Cancel.
    for (const Case c :
         {Case{"retry", true}, Case{"cancel", false}, Case{"escape", false}, Case{"enter", true}}) {
        SCOPED_TRACE(c.press);
        QStringList buttons;
        // Starts as NoIcon, so the comparison below fails if the callback did not reach the box.
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        whenModalShows([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            icon = box->icon();
            for (QAbstractButton* b : box->buttons()) buttons << b->text();
            const std::string press = c.press;
            if (press == "escape")
                QTest::keyClick(box, Qt::Key_Escape);
            else if (press == "enter")
                QTest::keyClick(box, Qt::Key_Return);
            else
                clickButton(box, c.press);
        });
        EXPECT_EQ(qtUi.askRetryCancel("Poco espacio", "Copia", UserInterface::Icon::Question),
                  c.retry);
        EXPECT_EQ(icon, QMessageBox::Question);
        buttons.sort();
        EXPECT_EQ(buttons, (QStringList{"Cancelar", "Reintentar"}));
    }
}

TEST_F(QtUserInterfaceTest, TheWaitPointerNestsAndLeavesBoxesTheOrdinaryOne) {
    // The override cursor belongs to the whole application. One left on by an earlier test would
    // make the counts below wrong, so the test stops here in that case.
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    qtUi.busyCursorOn();
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // On, on, off leaves one level, so the wait pointer has to stay; only the last off further
    // down takes it away.
    qtUi.busyCursorOn();
    qtUi.busyCursorOff();
    ASSERT_NE(QApplication::overrideCursor(), nullptr) << "the outer one is still on";
    // Starts with the shape that must not be seen over the box, so a callback that never ran would
    // fail the check.
    Qt::CursorShape overBox = Qt::WaitCursor;
    whenModalShows([&](QWidget* w) {
        // Read while the box is open: the wait pointer is still on at that moment, but an arrow
        // has been put over it for the user to press the button with.
        overBox = QApplication::overrideCursor()->shape();
        clickButton(qobject_cast<QMessageBox*>(w), "ok");
    });
    qtUi.message("Hecho", "Copia", UserInterface::Icon::Information);
    EXPECT_EQ(overBox, Qt::ArrowCursor);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    qtUi.busyCursorOff();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(QtUserInterfaceTest, WaitWindowShowsTextsAndBars) {
    // Before waitOpen() the other calls are allowed and do nothing: there is no window, nothing is
    // cancelled and a text is dropped.
    EXPECT_EQ(qtUi.waitWindow(), nullptr);
    EXPECT_FALSE(qtUi.waitCancelled());
    qtUi.waitText("ignored without a window");

    qtUi.waitOpen("Exportando", "Asientos", false);
    QDialog* w = qtUi.waitWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    auto label = [w](const char* n) { return w->findChild<QLabel*>(n)->text(); };
    auto bar = [w](const char* n) { return w->findChild<QProgressBar*>(n); };
    EXPECT_EQ(label("PRINCIPAL"), "Exportando");
    EXPECT_EQ(label("TEXTO"), "Asientos");
    EXPECT_FALSE(w->findChild<QPushButton*>("CANCELAR")->isVisible());
    EXPECT_FALSE(bar("PBSEC")->isVisible());

    struct Step {
        long long position, total;
        int value;
        const char* percentage;
    };
    // The percentage is rounded to the nearest whole number and held at 100: 4 of 1000 is 0.4 and
    // gives 0, 5 of 1000 is 0.5 and gives 1, 1 of 3 gives 33, and 1200 of 1000 stays at 100.
    const Step steps[] = {
        {4, 1000, 0, "0%"},        {5, 1000, 1, "1%"},        {500, 1000, 50, "50%"},
        {1000, 1000, 100, "100%"}, {1200, 1000, 100, "100%"}, {1, 3, 33, "33%"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.position << "/" << s.total);
        qtUi.waitProgress(1, s.position, s.total);
        EXPECT_TRUE(bar("PB")->isVisible());
        EXPECT_EQ(bar("PB")->value(), s.value);
        EXPECT_EQ(label("PORCENTAJE"), s.percentage);
    }
    // A total of 0 means there is nothing to measure: the bar and its percentage are hidden, and
    // no division is made on the way that could fail.
    qtUi.waitProgress(1, 0, 0);
    EXPECT_FALSE(bar("PB")->isVisible());
    EXPECT_FALSE(w->findChild<QLabel*>("PORCENTAJE")->isVisible());

    // The second bar appears with its first position and may also go back: 3 of 4 is 75, then 1 of
    // 4 is 25, as when a new inner step begins.
    qtUi.waitProgress(2, 3, 4);
    EXPECT_TRUE(bar("PBSEC")->isVisible());
    EXPECT_EQ(bar("PBSEC")->value(), 75);
    qtUi.waitProgress(2, 1, 4);
    EXPECT_EQ(bar("PBSEC")->value(), 25);

    qtUi.waitHeading("Importando");
    qtUi.waitText("Cuentas");
    EXPECT_EQ(label("PRINCIPAL"), "Importando");
    EXPECT_EQ(label("TEXTO"), "Cuentas");
    EXPECT_FALSE(w->grab().isNull());

    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());
    qtUi.waitClose();
    EXPECT_EQ(qtUi.waitWindow(), nullptr);
    // The window is still asked after waitClose(), so closing hides it and must not delete it at
    // once.
    EXPECT_FALSE(w->isVisible());
}

// Counts the paints of a window.
class PaintCounter : public QObject {
public:
    int paints = 0;
    // Hands the event on unchanged, so the watched window paints as it would without the counter.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return QObject::eventFilter(watched, event);
    }
};

TEST_F(QtUserInterfaceTest, WaitWindowPaintsWhileTheWorkRuns) {
    QWidget owner;
    owner.resize(900, 600);
    owner.show();
    // The owner's first paints belong to its appearing on the screen. Waiting for that before the
    // filter goes in keeps most of them out of the count.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    PaintCounter ownerPaints;
    owner.installEventFilter(&ownerPaints);
    // A user interface with an owner window, unlike the fixture's, so that there is a window under
    // the box to be painted.
    QtUserInterface ownedUi(&owner);

    ownedUi.waitOpen("Exportando asientos", "Preparando", false);
    QDialog* w = ownedUi.waitWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->windowHandle()->isExposed()) << "on the screen before the work begins";

    // The work: a long loop that never returns to the event loop. The box
    // moved away from part of the owner, which has to paint again.
    QElapsedTimer work;
    work.start();
    long long position = 0;
    const long long total = 2'000'000;
    ownedUi.waitText("Asiento 1");
    // Runs on until both conditions are met: a million positions, and at least 200 milliseconds
    // for painting to happen in. The position stops at half of the total, so the bar ends at 50 %
    // however long the loop takes.
    while (position < total / 2 || work.elapsed() < 200) {
        // Marks the owner for painting on each round. The mark alone paints nothing: the loop
        // never goes back to the event loop, so a paint can only come from inside waitProgress().
        owner.update();
        position = std::min(position + 1, total / 2);
        ownedUi.waitProgress(1, position, total);
    }
    EXPECT_GE(ownerPaints.paints, 1) << "the windows under the box paint while it works";
    // From 0 to 50 %: a call that leaves the bar as it was paints nothing.
    EXPECT_LE(ownerPaints.paints, 52) << "a position given every record paints only as it moves";

    // What the screen shows of the box is what its controls hold.
    ownedUi.waitText("Asiento 1000000");
    // grabWindow() reads the pixels that are on the screen, whereas grab() has the widgets draw
    // themselves anew. Comparing the two finds a control whose contents changed without being
    // painted.
    const QImage screen = w->screen()->grabWindow(w->winId()).toImage();
    EXPECT_TRUE(vyr::test::saveArtifact(screen, QStringLiteral("wait-window-mid-run")));
    // Both pictures are brought to the same format without transparency; images in different
    // formats could differ although they look the same.
    const QImage state = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The controls may sit inside other widgets, so their place is mapped to the window, which
    // both pictures cover.
    auto area = [w](const char* name) {
        auto* control = w->findChild<QWidget*>(name);
        return QRect(control->mapTo(w, QPoint(0, 0)), control->size());
    };
    auto onScreen = [&](const char* name) {
        return screen.copy(area(name)).convertToFormat(QImage::Format_RGB32);
    };
    auto drawn = [&](const char* name) { return state.copy(area(name)); };
    EXPECT_EQ(w->findChild<QLabel*>("PORCENTAJE")->text(), "50%");
    for (const char* name : {"TEXTO", "PORCENTAJE", "PB"})
        EXPECT_EQ(onScreen(name), drawn(name)) << name;
    const QImage bar = onScreen("PB");
    // At 50 % a point a quarter along lies in the filled part and one at three quarters in the
    // empty part, so their colours must differ.
    EXPECT_NE(bar.pixel(bar.width() / 4, bar.height() / 2),
              bar.pixel(bar.width() * 3 / 4, bar.height() / 2))
        << "half of the bar is filled";

    // The last moves of the bars, however close together, are on the screen
    // at once: the work may go on for long without calling again.
    ownedUi.waitProgress(1, 98, 100);
    ownedUi.waitProgress(1, 99, 100);
    ownedUi.waitProgress(2, 1, 3);
    ownedUi.waitProgress(2, 2, 3);
    // Taken straight after the last call with no event loop in between, so a paint put off until
    // later would show as a difference in the bars. 2 of 3 on the second bar is the last of four
    // moves made in a row.
    const QImage last = w->screen()->grabWindow(w->winId()).toImage();
    const QImage lastState = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(w->findChild<QLabel*>("PORCENTAJE")->text(), "99%");
    for (const char* name : {"PORCENTAJE", "PB", "PBSEC"})
        EXPECT_EQ(last.copy(area(name)).convertToFormat(QImage::Format_RGB32),
                  lastState.copy(area(name)))
            << name;
    ownedUi.waitClose();
}

TEST_F(QtUserInterfaceTest, CancelButtonIsSeenByTheNextPoll) {
    qtUi.waitOpen("Copiando", "", true);
    auto* cancel = qtUi.waitWindow()->findChild<QPushButton*>("CANCELAR");
    ASSERT_TRUE(cancel->isVisible());
    // Polled once before the click, so the answer below comes from the click and not from the
    // start.
    EXPECT_FALSE(qtUi.waitCancelled());
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_TRUE(qtUi.waitCancelled());
    // Asking does not use the answer up: work that polls in several places gets the same reply in
    // each of them.
    EXPECT_TRUE(qtUi.waitCancelled());
    // A click that comes in between two polls, however close together, is
    // taken by the second.
    qtUi.waitOpen("Copiando", "", true);
    cancel = qtUi.waitWindow()->findChild<QPushButton*>("CANCELAR");
    EXPECT_FALSE(qtUi.waitCancelled());
    // Posted and not sent, so the click is still in the queue when the next line asks.
    // waitCancelled() has to process waiting events itself to see it. A press and a release are
    // both needed, since a button counts as clicked on release.
    QCoreApplication::postEvent(cancel, new QMouseEvent(QEvent::MouseButtonPress, QPointF(5, 5),
                                                        cancel->mapToGlobal(QPointF(5, 5)),
                                                        Qt::LeftButton, Qt::LeftButton, {}));
    QCoreApplication::postEvent(cancel, new QMouseEvent(QEvent::MouseButtonRelease, QPointF(5, 5),
                                                        cancel->mapToGlobal(QPointF(5, 5)),
                                                        Qt::LeftButton, Qt::NoButton, {}));
    EXPECT_TRUE(qtUi.waitCancelled());
    // A new window starts uncancelled.
    qtUi.waitOpen("Copiando", "", true);
    // waitOpen() was called with the cancelled window still open, so it is the opening itself that
    // clears the answer.
    EXPECT_FALSE(qtUi.waitCancelled());
    qtUi.waitClose();
}

// The Cancel button asks the question when one is set; Escape and the
// window's close act as the button, question and all. The box stays until
// its caller closes it. Yes is the question's default, as in every yes/no
// question.
TEST_F(QtUserInterfaceTest, CancelEscapeAndCloseAskTheQuestionWhenOneIsSet) {
    // Set once for the user interface, before a window exists; it holds for each of the windows
    // opened below.
    qtUi.setWaitCancelQuestion("\xBF Interrumpimos el proceso ?", "Pregunta");
    // The three ways to cancel, each tried with both answers in a new window, because a yes would
    // otherwise still be in force for the next round.
    const std::function<void(QDialog*)> ways[] = {
        [](QDialog* w) {
            QTest::mouseClick(w->findChild<QPushButton*>("CANCELAR"), Qt::LeftButton);
        },
        [](QDialog* w) { QTest::keyClick(w, Qt::Key_Escape); },
        [](QDialog* w) { w->close(); },
    };
    for (const auto& press : ways) {
        for (const char* answer : {"no", "yes"}) {
            SCOPED_TRACE(answer);
            qtUi.waitOpen("Copiando", "", true);
            QDialog* w = qtUi.waitWindow();
            QString asked, byDefault;
            whenModalShows(
                [&](QWidget* box) {
                    auto* question = qobject_cast<QMessageBox*>(box);
                    asked = question->text();
                    byDefault = question->defaultButton()->objectName();
                    clickButton(box, answer);
                },
                5000, w);
            // Comes back only after the question has been answered, since the question runs inside
            // the handling of the click, the key or the close. The texts gathered by the callback
            // can therefore be compared right away.
            press(w);
            EXPECT_EQ(asked, QString::fromUtf8("¿ Interrumpimos el proceso ?"));
            EXPECT_EQ(byDefault, QStringLiteral("yes"));
            EXPECT_EQ(qtUi.waitCancelled(), std::string(answer) == "yes");
            // Holds for a yes as well, and for w->close(): the answer is only noted for the next
            // poll.
            EXPECT_TRUE(w->isVisible());
            qtUi.waitClose();
        }
    }
}

// Without a Cancel button neither Escape nor the window's close does
// anything.
TEST_F(QtUserInterfaceTest, EscapeAndCloseLeaveABoxWithoutCancelAlone) {
    qtUi.waitOpen("Importando", "", false);
    QDialog* w = qtUi.waitWindow();
    QTest::keyClick(w, Qt::Key_Escape);
    // Ignored like the key before it. The poll that follows handles waiting events too, so a late
    // effect of either would be seen.
    w->close();
    EXPECT_FALSE(qtUi.waitCancelled());
    EXPECT_TRUE(w->isVisible());
    qtUi.waitClose();
}

TEST_F(QtUserInterfaceTest, PickersReturnTheEnteredValueOrNothing) {
    whenModalShows([](QWidget* d) {
        auto* edit = d->findChild<QLineEdit*>("value");
        EXPECT_EQ(edit->text(), QString::fromUtf8("Año"));
        edit->setText(QString::fromUtf8("Niño €"));
        clickButton(d, "ok");
    });
    // Text goes through both ways of the conversion: "ñ" comes back as F1 and the euro sign as 80,
    // its place in Windows-1252.
    EXPECT_EQ(qtUi.askText("Nombre", "Texto", "A\xF1o"), "Ni\xF1o \x80");

    whenModalShows([](QWidget* d) { clickButton(d, "cancel"); });
    // Cancelling gives no value at all, which a caller can tell from a text left empty.
    EXPECT_EQ(qtUi.askText("Nombre", "Texto", "x"), std::nullopt);

    whenModalShows([](QWidget* d) {
        auto* spin = d->findChild<QDoubleSpinBox*>("value");
        // The last argument of askNumber() sets how many decimals the field keeps; -1234.25 needs
        // both of them and can be held exactly, so it can be compared without a tolerance.
        EXPECT_EQ(spin->decimals(), 2);
        EXPECT_EQ(spin->value(), 1.5);
        spin->setValue(-1234.25);
        clickButton(d, "ok");
    });
    EXPECT_EQ(qtUi.askNumber("Importe", "Numero", 1.5, 2), -1234.25);

    whenModalShows([](QWidget* d) {
        auto* edit = d->findChild<QDateEdit*>("value");
        EXPECT_EQ(edit->date(), QDate(2024, 2, 29));
        edit->setDate(QDate(2025, 12, 31));
        clickButton(d, "ok");
    });
    EXPECT_EQ(qtUi.askDate("Fecha", "Fecha", vyr::runtime::Date::fromYmd(2024, 2, 29)),
              vyr::runtime::Date::fromYmd(2025, 12, 31));

    whenModalShows([](QWidget* d) {
        auto* list = d->findChild<QListWidget*>("items");
        EXPECT_EQ(list->count(), 3);
        EXPECT_EQ(list->currentRow(), 1);
        list->setCurrentRow(2);
        clickButton(d, "ok");
    });
    // The answer is the position and not the text: "b" is there twice, and only the number 2 tells
    // the last from the one before it. The final argument is the row selected at first, also
    // counted from 0.
    EXPECT_EQ(qtUi.askChoice("Empresa", "Elegir", {"a", "b", "b"}, 1), 2);

    whenModalShows([](QWidget* d) { QTest::keyClick(d, Qt::Key_Escape); });
    EXPECT_EQ(qtUi.askChoice("Empresa", "Elegir", {"a"}, 0), std::nullopt);
}

// The entry import's choice: the question comes as the title, with no
// prompt. It shows inside the dialog too, and the keyboard or a double click
// takes an item.
TEST_F(QtUserInterfaceTest, ChoiceShowsItsQuestionAndTakesEnterOrADoubleClick) {
    const std::string question = "\xBF Qu\xE9 importamos desde CONTAPLUS ?";
    const std::vector<std::string> items = {"Asientos entre dos fechas",
                                            "Asientos entre dos n\xFAmeros"};
    QString shown;
    bool above = false;
    whenModalShows([&](QWidget* d) {
        // Keys go to the widget with the focus, and there is none until the dialog is the active
        // window.
        d->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        auto* list = d->findChild<QListWidget*>("items");
        if (auto* label = d->findChild<QLabel*>("prompt")) {
            shown = label->text();
            // The label must be seen and end above the list; a question placed only in the title
            // bar would leave this false.
            above = label->isVisible() && label->geometry().bottom() < list->geometry().top();
        }
        EXPECT_EQ(QApplication::focusWidget(), list);
        // Two items: a list about as tall as them, not an empty expanse.
        EXPECT_LT(list->height(), 4 * list->sizeHintForRow(0));
        // The second item's lower edge has to lie within the visible part, so both can be read
        // without scrolling. Together with the limit above, this holds the height from both sides.
        EXPECT_GE(list->viewport()->height(), list->visualItemRect(list->item(1)).bottom());
        EXPECT_TRUE(vyr::test::grabToArtifact(d, QStringLiteral("askchoice")));
        // Starts on row 0, so one step down and Enter must give 1. Both keys go to whatever has
        // the focus, as they would for a user.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(qtUi.askChoice({}, question, items, 0), 1);
    EXPECT_EQ(shown, QString::fromUtf8("¿ Qué importamos desde CONTAPLUS ?"));
    EXPECT_TRUE(above);

    whenModalShows([](QWidget* d) {
        auto* list = d->findChild<QListWidget*>("items");
        // visualItemRect() answers in the coordinates of the viewport, so the clicks are sent
        // there and not to the list itself.
        const QPoint second = list->visualItemRect(list->item(1)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second);
        // Were the double click not to take the item, the dialog would stay open and the call
        // never return; rejecting it makes the comparison fail instead.
        if (d->isVisible()) static_cast<QDialog*>(d)->reject();
    });
    EXPECT_EQ(qtUi.askChoice({}, question, items, 0), 1);

    // A prompt saying something else shows under the question.
    whenModalShows([&](QWidget* d) {
        shown = d->findChild<QLabel*>("prompt")->text();
        static_cast<QDialog*>(d)->reject();
    });
    EXPECT_EQ(qtUi.askChoice("Usuario :", "Entrada", {"Ana"}, 0), std::nullopt);
    // The title comes first and the prompt on the line below, although askChoice() takes them the
    // other way round.
    EXPECT_EQ(shown, QStringLiteral("Entrada\nUsuario :"));
}

TEST_F(QtUserInterfaceTest, FilePickerIsSetUpFromTheRequestAndGivesTheChosenFile) {
    vyr::test::TempDir dir;
    std::ofstream(dir / "datos.dbf") << "x";
    UserInterface::FileRequest request;
    request.title = "Exportar";
    request.folder = dir.path().string();
    request.typeLines = {"Todos los ficheros (*)", "Fichero de datos (*.dbf)"};
    // Counts from 0, so it picks the second line, "Fichero de datos".
    request.selectedType = 1;
    request.save = true;
    whenModalShows([&](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), "Exportar");
        EXPECT_EQ(d->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(d->selectedNameFilter(), "Fichero de datos");
        EXPECT_EQ(d->directory().absolutePath().toStdString(), dir.path().string());
        // The type list shows the descriptions alone; the chosen line's
        // patterns still pick the files listed.
        auto* types = d->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        ASSERT_NE(types, nullptr);
        QStringList shown;
        for (int i = 0; i < types->count(); ++i) shown << types->itemText(i);
        EXPECT_EQ(shown, (QStringList{"Todos los ficheros", "Fichero de datos"}));
        EXPECT_EQ(types->currentText(), "Fichero de datos");
        auto* files = d->findChild<QFileSystemModel*>();
        ASSERT_NE(files, nullptr);
        // Shows that the pattern still reaches the file list after being taken out of the text the
        // user sees.
        EXPECT_EQ(files->nameFilters(), QStringList{"*.dbf"});
        acceptName(d, dir / "nuevo.dbf");
    });
    EXPECT_EQ(qtUi.askFile(request), (dir / "nuevo.dbf").string());
    // What the dialog keeps for the next time is the test program's, not the
    // user's.
    const std::string kept = QSettings(QSettings::UserScope, "QtProject").fileName().toStdString();
    EXPECT_EQ(kept.rfind(std::filesystem::temp_directory_path().string(), 0), 0u) << kept;

    request.save = false;
    whenModalShows([](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->acceptMode(), QFileDialog::AcceptOpen);
        d->reject();
    });
    EXPECT_EQ(qtUi.askFile(request), std::nullopt);
    // The file chosen above left its folder behind as the last one used, and that would change
    // where a later dialog without a folder opens.
    forgetLastFolder();
}

// Neither picker asks before an existing file is replaced, and both give a
// typed name of a file that does not exist; only a folder that does not
// exist is refused, with the dialog kept open.
TEST_F(QtUserInterfaceTest, FilePickersTakeAnyNameInAnExistingFolder) {
    vyr::test::TempDir dir;
    std::ofstream(dir / "datos.dbf") << "x";
    const struct {
        bool save;
        const char* name;
    } cases[] = {
        {true, "datos.dbf"}, {true, "nuevo.dbf"}, {false, "datos.dbf"}, {false, "nuevo.dbf"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.save ? "save " : "open ") + c.name);
        UserInterface::FileRequest request;
        request.title = "Fichero";
        request.folder = dir.path().string();
        request.save = c.save;
        bool asked = false;
        whenModalShows([&](QWidget* w) {
            auto* d = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(d, nullptr);
            // A box over the picker would be an overwrite question.
            QTimer watch;
            // An overwrite question would stop the callback inside accept(). The timer goes on
            // running in the question's own event loop, notes it and closes it, so the test fails
            // instead of hanging.
            QObject::connect(&watch, &QTimer::timeout, [&] {
                if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                    box && box != d) {
                    asked = true;
                    box->reject();
                }
            });
            watch.start(20);
            acceptName(d, dir / c.name);
            // Reached with the dialog open only when the name was refused for the whole time;
            // rejecting it lets askFile() return.
            if (d->isVisible()) d->reject();
        });
        EXPECT_EQ(qtUi.askFile(request), (dir / c.name).string());
        EXPECT_FALSE(asked);
    }

    UserInterface::FileRequest request;
    request.title = "Fichero";
    request.folder = dir.path().string();
    QString told;
    bool stayed = false;
    whenModalShows([&](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(d, nullptr);
        // Set up before accept(), since the message about the missing folder opens inside that
        // call and holds it until it is closed.
        whenModalShows(
            [&](QWidget* box) {
                told = qobject_cast<QMessageBox*>(box)->text();
                static_cast<QDialog*>(box)->accept();
            },
            5000, d);
        d->findChild<QLineEdit*>("fileNameEdit")
            ->setText(QString::fromStdString((dir / "no-existe" / "x.dbf").string()));
        static_cast<QDialog*>(d)->accept();
        // Noted before the dialog is rejected, because afterwards it is closed in either case.
        stayed = d->isVisible();
        d->reject();
    });
    EXPECT_EQ(qtUi.askFile(request), std::nullopt);
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(told.contains(QStringLiteral("La ruta de acceso no existe"))) << told.toStdString();
    forgetLastFolder();
}

// A dialog asked without a folder (the PDF of the print preview) never
// opens in the folder the program was started from: in the user's documents
// folder at first, then in the folder of the last file chosen through any
// dialog, also after another run, until that folder is gone.
TEST_F(QtUserInterfaceTest, AFilePickerWithoutAFolderOpensWhereTheLastFileWasChosen) {
    const std::filesystem::path documents = specialFolder(SpecialFolder::Documents);
    // True only if the folder was missing and has been made here. The clean-up at the end relies
    // on it, so documents that were there before are left alone.
    const bool madeDocuments = std::filesystem::create_directories(documents);
    forgetLastFolder();
    vyr::test::TempDir started, facturas;
    const std::filesystem::path before = std::filesystem::current_path();
    // The program is put in an empty folder of its own, so a dialog that fell back on the current
    // folder would show a path that is none of those expected.
    std::filesystem::current_path(started.path());

    UserInterface::FileRequest pdf;
    pdf.title = "Nombre del fichero PDF";
    pdf.typeLines = {"PDF (*.pdf)"};
    pdf.name = "EMI_1-2025.pdf";
    pdf.save = true;
    // Opens one dialog, notes the folder it starts in, and then either takes a file there or, with
    // no name given, cancels. The calls below build on each other: what one chooses is where the
    // next should open, so their order matters.
    const auto opensIn = [&](const UserInterface::FileRequest& request,
                             const std::filesystem::path& folder, const char* choose) {
        std::string seen;
        whenModalShows([&](QWidget* w) {
            auto* d = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(d, nullptr);
            seen = d->directory().absolutePath().toStdString();
            if (choose)
                acceptName(d, folder / choose);
            else
                d->reject();
        });
        // A new object for each question, so the folder cannot be remembered in the object and has
        // to come from the registry, as it would after another run.
        const std::optional<std::string> chosen = QtUserInterface().askFile(request);
        EXPECT_EQ(seen, folder.string());
        if (choose) {
            // The answer is compared in the form storedPath() gives, the one the program keeps
            // paths in.
            EXPECT_EQ(chosen, storedPath(folder / choose));
        }
    };
    // Cancelled, so it leaves nothing behind to remember.
    opensIn(pdf, documents, nullptr);
    UserInterface::FileRequest elsewhere = pdf;
    elsewhere.folder = facturas.path().string();
    // A folder in the request wins over the remembered one, and the file chosen there makes it the
    // folder for the next dialog.
    opensIn(elsewhere, facturas.path(), "EMI_1-2025.pdf");
    opensIn(pdf, facturas.path(), nullptr);
    UserInterface::FileRequest missing = pdf;
    missing.folder = (started / "no-existe").string();
    // A requested folder that does not exist counts as none given.
    opensIn(missing, facturas.path(), nullptr);
    std::filesystem::remove_all(facturas.path());
    // The remembered folder has been removed, so the dialog is back where it opened at first.
    opensIn(pdf, documents, nullptr);

    // Goes back before the temporary folders are cleared away, as the process would otherwise
    // stand in a folder that no longer exists.
    std::filesystem::current_path(before);
    forgetLastFolder();
    if (madeDocuments) std::filesystem::remove_all(documents);
}

TEST_F(QtUserInterfaceTest, QtsOwnDialogTextsSpeakSpanish) {
    // Comes before the dialogs are made: they take their texts when they are built.
    installQtTranslations();
    vyr::test::TempDir dir;
    UserInterface::FileRequest request;
    request.title = "Guardar como PDF";
    request.folder = dir.path().string();
    request.typeLines = {"Documento PDF (*.pdf)"};
    request.save = true;
    std::ofstream(dir.path() / "factura.pdf") << "%PDF-1.4";
    QStringList buttons, labels;
    whenModalShows([&](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(d, nullptr);
        for (auto* b : d->findChild<QDialogButtonBox*>()->buttons())
            buttons << b->text().remove('&');
        for (const char* name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"})
            labels << d->findChild<QLabel*>(name)->text().remove('&');
        // Once the folder is read every column shows its heading and its
        // texts whole, and the places list its names.
        auto* list = d->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(list, nullptr);
        // The folder is read in the background and the columns get their widths afterwards, so the
        // check is repeated for up to 5 seconds.
        EXPECT_TRUE(QTest::qWaitFor(
            [list] {
                // A column is wide enough when its section is no smaller than the heading and the
                // widest cell ask for. Hidden columns are passed over. The cast is needed because
                // QTreeView makes sizeHintForColumn() protected, while the base class has it
                // public.
                const QHeaderView* h = list->header();
                for (int i = 0; i < h->count(); ++i)
                    if (!h->isSectionHidden(i) &&
                        h->sectionSize(i) <
                            std::max(
                                h->sectionSizeHint(i),
                                static_cast<const QAbstractItemView*>(list)->sizeHintForColumn(i)))
                        return false;
                return true;
            },
            5000));
        auto* places = d->findChild<QListView*>(QStringLiteral("sidebar"));
        ASSERT_NE(places, nullptr);
        EXPECT_GE(places->viewport()->width(), places->sizeHintForColumn(0));
        d->reject();
    });
    EXPECT_EQ(qtUi.askFile(request), std::nullopt);
    EXPECT_EQ(buttons, (QStringList{"Guardar", "Cancelar"}));
    EXPECT_EQ(labels, (QStringList{"Ver en:", "Nombre de fichero:", "Ficheros de tipo:"}));
    // The kinds the file list shows, asked under the context Qt 6 uses.
    EXPECT_EQ(QAbstractFileIconProvider().type(QFileInfo(QString::fromStdString(dir.path()))),
              QStringLiteral("Carpeta"));

    // The standard buttons Qt names itself: those of button boxes (the
    // settings dialogs', the colour and font choosers') and of message boxes.
    struct Case {
        QDialogButtonBox::StandardButton button;
        const char* text;
    };
    const Case cases[] = {{QDialogButtonBox::Ok, "Aceptar"},
                          {QDialogButtonBox::Cancel, "Cancelar"},
                          {QDialogButtonBox::Yes, "S\u00ed"},
                          {QDialogButtonBox::No, "No"}};
    QMessageBox box;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QDialogButtonBox buttonBox(c.button);
        EXPECT_EQ(buttonBox.button(c.button)->text().remove('&'), QString::fromUtf8(c.text));
        // Both classes give their standard buttons the same numbers, so one table serves both and
        // the value is only cast from one type to the other.
        box.setStandardButtons(QMessageBox::StandardButtons(int(c.button)));
        box.show();
        EXPECT_EQ(box.button(QMessageBox::StandardButton(int(c.button)))->text().remove('&'),
                  QString::fromUtf8(c.text));
        box.hide();
    }
    QColorDialog colours;
    QStringList colourButtons;
    for (auto* b : colours.findChild<QDialogButtonBox*>()->buttons())
        colourButtons << b->text().remove('&');
    colourButtons.sort();
    EXPECT_EQ(colourButtons, (QStringList{"Aceptar", "Cancelar"}));
}

TEST_F(QtUserInterfaceTest, TitledTopWindowsAreListedAndShownOnTop) {
    QWidget titled;
    titled.setWindowTitle("Ventana \xC3\xBA");
    titled.show();
    QWidget untitled;
    untitled.show();
    std::vector<WindowTitle> windows = LISTWINDOWSTITLES();
    auto at = std::find_if(windows.begin(), windows.end(),
                           [&](const WindowTitle& w) { return w.window == &titled; });
    ASSERT_NE(at, windows.end());
    // The title went in as UTF-8, where "ú" takes two bytes, and comes out as the single
    // Windows-1252 byte FA.
    EXPECT_EQ(at->title, "Ventana \xFA");
    for (const WindowTitle& w : windows) {
        EXPECT_FALSE(w.title.empty());
        EXPECT_NE(w.window, &untitled);
    }

    const std::vector<std::string> titles = qtUi.windowTitles();
    // Both lists hold the same windows in the same order, so a position found in one can be used
    // in the other and in showWindowOnTop().
    ASSERT_EQ(titles.size(), windows.size());
    const auto index = static_cast<std::size_t>(at - windows.begin());
    EXPECT_EQ(titles[index], "Ventana \xFA");
    qtUi.showWindowOnTop(index);
    EXPECT_TRUE(titled.isMaximized());
    EXPECT_FALSE(untitled.isMaximized());
    // One past the last position: the call must put up with it and do nothing.
    qtUi.showWindowOnTop(titles.size());
}

TEST_F(QtUserInterfaceTest, AnotherRunningInstancesWindowsAreListedWithItsProcess) {
    vyr::test::TempDir handshake;
    // /proc/self/exe is this very program. The two variables turn the copy into the other
    // instance, and its error output goes to a file that is printed should it not become ready.
    vyr::test::Child other("/proc/self/exe", {},
                           {{"VYR_OTHER_WINDOW", "Gesti\xF3n VYR - Empresa 9"},
                            {"VYR_OTHER_SIGNALS", handshake.path().string()}},
                           handshake.path() / "stderr");
    ASSERT_TRUE(
        vyr::test::waitFor([&] { return std::filesystem::exists(handshake.path() / "ready"); },
                           std::chrono::seconds(30)))
        << vyr::test::readFile(handshake.path() / "stderr");
    const long process = std::atol(vyr::test::readFile(handshake.path() / "ready").c_str());
    // This process enters itself only now, after the other has reported ready; the order checked
    // below depends on that.
    enterRunningInstances();
    QWidget own;
    own.setWindowTitle("Trasvase VYR");
    own.show();

    const std::vector<WindowTitle> windows = LISTWINDOWSTITLES();
    auto theirs = std::find_if(windows.begin(), windows.end(),
                               [&](const WindowTitle& w) { return w.process == process; });
    ASSERT_NE(theirs, windows.end());
    EXPECT_EQ(theirs->title, "Gesti\xF3n VYR - Empresa 9");
    // A window of another process has no widget here, so the pointer is null and the process
    // number is what identifies it.
    EXPECT_EQ(theirs->window, nullptr);
    auto mine = std::find_if(windows.begin(), windows.end(),
                             [&](const WindowTitle& w) { return w.window == &own; });
    ASSERT_NE(mine, windows.end());
    EXPECT_EQ(mine->process, ::getpid());
    // The other instance started first, so its window comes first.
    EXPECT_LT(theirs, mine);
    const std::vector<std::string> titles = qtUi.windowTitles();
    ASSERT_EQ(titles.size(), windows.size());
    EXPECT_EQ(titles[static_cast<std::size_t>(theirs - windows.begin())],
              "Gesti\xF3n VYR - Empresa 9");

    // What this instance publishes is what the others list of it.
    QTRY_VERIFY([&] {
        for (const RunningInstance& instance : runningInstances())
            if (instance.process == ::getpid())
                return std::find(instance.titles.begin(), instance.titles.end(), "Trasvase VYR") !=
                       instance.titles.end();
        return false;
    }());

    // Showing its window on top is asked of that instance, which shows it
    // maximised; an instance that ended is asked nothing.
    EXPECT_FALSE(std::filesystem::exists(handshake.path() / "maximised"));
    // The position stands for a window of the other process. The request has to travel there, so
    // the answer is awaited through the "maximised" file and not read at once.
    qtUi.showWindowOnTop(static_cast<std::size_t>(theirs - windows.begin()));
    EXPECT_TRUE(
        vyr::test::waitFor([&] { return std::filesystem::exists(handshake.path() / "maximised"); },
                           std::chrono::seconds(10)));
    // Shows that the position was not taken for one among this process's own windows.
    EXPECT_FALSE(own.isMaximized());
    EXPECT_FALSE(askToShowWindow(process, std::string(5000, 'x'))) << "no request that long";

    std::ofstream(handshake.path() / "release") << "";
    // Waits for the process to be gone. The checks that follow are about an instance that has
    // ended, and would depend on timing if it were still closing down.
    EXPECT_EQ(other.wait(), 0);
    for (const WindowTitle& w : LISTWINDOWSTITLES()) EXPECT_NE(w.process, process);
    EXPECT_FALSE(askToShowWindow(process, "Gesti\xF3n VYR - Empresa 9"));
}
