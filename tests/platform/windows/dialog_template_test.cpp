/*
 * Builds dialogs from hand-written control tables and checks the Qt widgets that come out. A table
 * goes into a TemplateDialog, which turns dialog units into pixels and makes one widget for each
 * entry; the tests then fetch widgets by number or name and compare their place, state and focus
 * order. Table texts are Windows-1252 bytes, while the widgets hold Unicode. Tests about focus or
 * visibility show the dialog first, and those that type keys in it activate it as well where the
 * focus is compared.
 */
#include "platform/windows/dialog_template.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTabWidget>
#include <QTest>

#include "support/windows/clipped_text.h"
#include "support/windows/qt_application.h"
#include "support/windows/tab_walk.h"

using namespace vyr::platform;
using Kind = ControlKind;

namespace {

// A small question box with two buttons and a centred text as wide as the dialog (81 units). The
// text has a number but an empty name and carries its own font, so the lookup and font checks have
// something to tell apart from the dialog's defaults.
DialogTemplate confirmTable() {
    DialogTemplate t;
    t.name = "vMensCancelar";
    t.caption = "Comprobaci\xF3n";  // Windows-1252 "Comprobación"
    t.width = 81;
    t.height = 42;
    t.controls = {
        {100, Kind::DefaultButton, "SI", 8, 20, 28, 18, "&SI"},
        {101, Kind::StaticText, "", 0, 3, 81, 13, "\xBF Cancelamos ?", ControlStyle::Centered,
         ControlFont{"Microsoft Sans Serif", 10, true}},
        {102, Kind::Button, "NO", 44, 20, 28, 18, "&NO"},
    };
    return t;
}

}  // namespace

class DialogTemplateTest : public ::testing::Test {
protected:
    // Widgets can only be made once a QApplication exists, so each test makes sure of it before
    // its first dialog.
    void SetUp() override { vyr::test::ensureQtApplication(); }
};

TEST_F(DialogTemplateTest, ControlsAreFoundByNameAndIdAndPlacedInDialogUnits) {
    TemplateDialog d(confirmTable());
    // The units are worked out a second time from the dialog font, so that the expected pixels do
    // not come from the dialog under test.
    const DialogUnits du = DialogUnits::of(windowsFont("MS Sans Serif", 8));
    EXPECT_EQ(d.units().baseWidth, du.baseWidth);
    EXPECT_EQ(d.units().baseHeight, du.baseHeight);
    EXPECT_EQ(d.objectName(), "vMensCancelar");
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Comprobación"));
    EXPECT_EQ(d.size(), QSize(du.toPixelsX(81), du.toPixelsY(42)));

    auto* si = d.control<QPushButton>("SI");
    ASSERT_NE(si, nullptr);
    // The control's name in the table is also its Qt object name, so Qt's own search finds the
    // same widget as the lookup by name or number.
    EXPECT_EQ(si, d.findChild<QPushButton*>("SI"));
    EXPECT_EQ(si, d.control(100));
    EXPECT_TRUE(si->isDefault());
    EXPECT_EQ(si->geometry(),
              QRect(du.toPixelsX(8), du.toPixelsY(20), du.toPixelsX(28), du.toPixelsY(18)));
    EXPECT_EQ(si->text(), "&SI");
    auto* no = d.control<QPushButton>("NO");
    ASSERT_NE(no, nullptr);
    EXPECT_FALSE(no->isDefault());
    EXPECT_EQ(no->x(), du.toPixelsX(44));

    auto* text = d.control<QLabel>(101);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), QString::fromUtf8("¿ Cancelamos ?"));
    EXPECT_TRUE(text->alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(text->font().bold());
    // QFontInfo tells the family really used for drawing, while font() only repeats what was asked
    // for: the table names another family and a substitute takes its place.
    EXPECT_EQ(QFontInfo(text->font()).family(), "Liberation Sans");
    // 10 points at 96 dots per inch are 10 * 96 / 72 = 13.33 pixels, kept as 13.
    EXPECT_EQ(text->font().pixelSize(), 13);

    EXPECT_EQ(d.control(999), nullptr);
    EXPECT_EQ(d.control("MISSING"), nullptr);
    // Control 101 has an empty name, yet an empty name finds nothing: unnamed controls are reached
    // by number only.
    EXPECT_EQ(d.control(""), nullptr);
}

TEST_F(DialogTemplateTest, ExplicitGeometryForKnownBaseUnits) {
    // The base units of the dialog font fix every rectangle: check one
    // against numbers worked out by hand.
    TemplateDialog d(confirmTable());
    const int bw = d.units().baseWidth, bh = d.units().baseHeight;
    auto* no = d.control("NO");
    // Horizontally 4 units are one base width and vertically 8 units are one base height. Doubling
    // before adding half the divisor rounds to the nearest pixel in whole numbers: with a base
    // height of 13, 20 units are 32.5 pixels and (20 * 13 * 2 + 8) / 16 gives 33.
    EXPECT_EQ(no->geometry().left(), (44 * bw * 2 + 4) / 8);
    EXPECT_EQ(no->geometry().top(), (20 * bh * 2 + 8) / 16);
    EXPECT_EQ(no->geometry().width(), (28 * bw * 2 + 4) / 8);
}

TEST_F(DialogTemplateTest, StylesRadioGroupsAndFrames) {
    DialogTemplate t;
    t.width = 200;
    t.height = 120;
    // R1 to R4 share one parent, so only the Group style on R3 splits them: R1 and R2 form one
    // group, R3 and R4 the next. That is why both R1 and R3 can start checked.
    t.controls = {
        {1, Kind::GroupBox, "MARCO", 2, 2, 196, 60, "Tipo"},
        {2, Kind::Radio, "R1", 8, 12, 50, 10, "Uno", ControlStyle::Checked},
        {3, Kind::Radio, "R2", 8, 24, 50, 10, "Dos"},
        {4, Kind::Radio, "R3", 80, 12, 50, 10, "Tres", ControlStyle::Group | ControlStyle::Checked},
        {5, Kind::Radio, "R4", 80, 24, 50, 10, "Cuatro"},
        {6, Kind::CheckBox, "CH", 8, 70, 50, 10, "Check", ControlStyle::Checked},
        {7, Kind::Edit, "CLAVE", 8, 84, 60, 12, "secret",
         ControlStyle::Password | ControlStyle::ReadOnly},
        {8, Kind::ComboBox, "LISTA", 80, 84, 60, 80, ""},
        {9, Kind::ProgressBar, "PB", 8, 100, 100, 6, "", ControlStyle::Hidden},
        {10, Kind::Button, "OFF", 120, 100, 40, 14, "Off", ControlStyle::Disabled},
        {11, Kind::TabControl, "TABS", 150, 64, 48, 30, "Uno|Dos|Tres"},
    };
    TemplateDialog d(t);
    // isVisible() is false for children of a dialog that is not shown, so the checks on PB and OFF
    // mean something only after this.
    d.show();
    auto r = [&](const char* n) { return d.control<QRadioButton>(n); };
    EXPECT_TRUE(r("R1")->isChecked());
    EXPECT_TRUE(r("R3")->isChecked());
    QTest::mouseClick(r("R2"), Qt::LeftButton);
    EXPECT_TRUE(r("R2")->isChecked());
    EXPECT_FALSE(r("R1")->isChecked());
    EXPECT_TRUE(r("R3")->isChecked());  // the other group is untouched

    // The group box was listed first yet stays behind its radios.
    EXPECT_EQ(d.childAt(r("R1")->geometry().center()), r("R1"));

    EXPECT_TRUE(d.control<QCheckBox>("CH")->isChecked());
    auto* edit = d.control<QLineEdit>("CLAVE");
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(edit->isReadOnly());
    auto* combo = d.control<QComboBox>("LISTA");
    // A combo box's height in the table takes in its dropped-down list, so the closed box has to
    // be lower than the 80 units given.
    EXPECT_LT(combo->height(), d.units().toPixelsY(80));
    EXPECT_FALSE(d.control("PB")->isVisible());
    EXPECT_TRUE(d.control("OFF")->isVisible());
    EXPECT_FALSE(d.control("OFF")->isEnabled());
    // The caption of a tab control lists its tabs, parted by "|": "Uno|Dos|Tres" makes three.
    EXPECT_EQ(d.control<QTabWidget>("TABS")->count(), 3);
}

TEST_F(DialogTemplateTest, AGroupBoxFrameRunsThroughItsTitleAndHoldsTheControlsBelowIt) {
    // The digit count of the transfer window: label and field 12 units under
    // the top of a 10-point bold group box 29 units high.
    DialogTemplate t;
    t.width = 347;
    t.height = 235;
    // In units the box runs from 201 to 201 + 29 = 230 and both controls from 213 to 224, which
    // leaves 12 above them and 6 below. The box is listed last here, after the controls that stand
    // in it.
    t.controls = {
        {101, Kind::Edit, "DIGITOS", 206, 213, 26, 11},
        {102, Kind::StaticText, "ETIQUETA", 115, 213, 89, 11,
         "N\xFAmero de d\xEDgitos :", ControlStyle::Right},
        {103, Kind::GroupBox, "MARCO", 88, 201, 156, 29, "Cuentas en Contaplus", ControlStyle::None,
         ControlFont{"Microsoft Sans Serif", 10, true}},
    };
    TemplateDialog d(t);
    d.show();
    auto* box = d.control<QGroupBox>("MARCO");
    // The style works out where the frame and the title go, so it is asked with an option filled
    // in by hand. Both sub-controls have to be named, because the title's presence moves the
    // frame's top line.
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    // subControlRect() answers in the box's own coordinates; moving the result by the box's
    // position makes it comparable with the geometry of the other controls, which counts from the
    // dialog.
    const QRect frame =
        box->style()
            ->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, box)
            .translated(box->pos());
    const QRect title =
        box->style()
            ->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box)
            .translated(box->pos());
    // The frame's top line crosses the title, as the tables' geometry assumes.
    EXPECT_GT(frame.top(), title.top());
    EXPECT_LT(frame.top(), title.bottom());
    for (const char* name : {"DIGITOS", "ETIQUETA"}) {
        const QRect control = d.control(name)->geometry();
        // The extra pixel on each side leaves room for the thickness of the frame line itself.
        EXPECT_GT(control.top(), frame.top() + 1) << name;
        EXPECT_LT(control.bottom(), frame.bottom() - 1) << name;
    }
}

TEST_F(DialogTemplateTest, AReplacedControlTakesTheOldOnesPlaceNameAndTabPosition) {
    DialogTemplate t;
    t.name = "vPrueba";
    t.width = 120;
    t.height = 60;
    t.controls = {
        {100, Kind::Edit, "PRIMERO", 4, 4, 50, 12},
        {101, Kind::Edit, "PORC", 4, 20, 30, 12, {}, ControlStyle::Disabled},
        {102, Kind::Edit, "ULTIMO", 4, 36, 50, 12},
    };
    TemplateDialog d(t);
    // Read before the exchange, since the old widget cannot be asked afterwards.
    const QRect place = d.control(101)->geometry();
    auto* fresh = new QLineEdit;
    EXPECT_TRUE(d.replaceControl("PORC", fresh));
    EXPECT_EQ(d.control(101), fresh);
    EXPECT_EQ(d.control("PORC"), fresh);
    EXPECT_EQ(fresh->parentWidget(), &d);
    EXPECT_EQ(fresh->geometry(), place);
    EXPECT_FALSE(fresh->isEnabled());
    // No event loop has run since the exchange, so an old field left to a later deletion and still
    // a child of the dialog would make this four.
    EXPECT_EQ(d.findChildren<QLineEdit*>().size(), 3) << "the old control is gone";
    // The focus chain is compared link by link, which shows that the new field stands between its
    // old neighbours and not at the end, where a newly made child would go.
    EXPECT_EQ(d.control(100)->nextInFocusChain(), fresh);
    EXPECT_EQ(fresh->nextInFocusChain(), d.control(102));

    d.show();
    auto* late = new QLineEdit;
    EXPECT_TRUE(d.replaceControl("ULTIMO", late));
    EXPECT_TRUE(late->isVisible()) << "a control replaced in a shown dialog is shown";

    // Lives on the stack without a parent. A refused replacement must not adopt it, because the
    // dialog would then delete an object it does not own.
    QLineEdit stray;
    EXPECT_FALSE(d.replaceControl("NINGUNO", &stray));
    EXPECT_FALSE(d.replaceControl("", &stray));
    EXPECT_EQ(stray.parentWidget(), nullptr);
}

namespace {

// Controls listed out of number order, a label among them.
DialogTemplate unorderedTable() {
    // The listing goes 103, 101, 104, 102, so a walk in listing order would give CAJA, BOTON,
    // SEGUNDO and a walk by number SEGUNDO, CAJA, BOTON. The label takes no focus and must not
    // show up in either.
    DialogTemplate t;
    t.name = "vOrden";
    t.width = 200;
    t.height = 100;
    t.controls = {
        {103, Kind::CheckBox, "CAJA", 4, 40, 60, 10, "Caja"},
        {101, Kind::StaticText, "ETIQUETA", 4, 4, 40, 10, "Nombre :"},
        {104, Kind::Button, "BOTON", 4, 56, 40, 14, "Boton"},
        {102, Kind::Edit, "SEGUNDO", 4, 22, 60, 12},
    };
    return t;
}

}  // namespace

// The focus order by numbers: a field the dialog's code made and numbered
// lowest opens the dialog and Tab goes up the numbers; a button of the
// dialog's own without a number, made before it, comes after them all.
TEST_F(DialogTemplateTest, TabOrderFollowsTheControlNumbers) {
    TemplateDialog d(unorderedTable());
    // The button gets a name but no number; the name is what the walk reports.
    auto* own = new QPushButton(QStringLiteral("Otro"), &d);
    own->setObjectName(QStringLiteral("PROPIO"));
    auto* first = new QLineEdit(&d);
    first->setObjectName(QStringLiteral("PRIMERO"));
    // addControl() numbers a widget that is already the dialog's child and takes its name from the
    // object name, so both must be set before the call.
    EXPECT_TRUE(d.addControl(100, first));
    EXPECT_EQ(d.control(100), first);
    EXPECT_EQ(d.control("PRIMERO"), first);
    QLineEdit stray;
    // A child of the dialog, so the taken number is the only ground for refusing it. It is deleted
    // before the walk, where it would otherwise be one more field to stop at.
    auto* spare = new QLineEdit(&d);
    EXPECT_FALSE(d.addControl(100, spare)) << "the number is taken";
    delete spare;
    EXPECT_FALSE(d.addControl(105, &stray)) << "not the dialog's";
    EXPECT_EQ(d.control(105), nullptr);

    d.tabOrderByNumber();
    d.show();
    QApplication::setActiveWindow(&d);
    // Five steps give six names, the starting field included; the last is PRIMERO again, which
    // shows that the chain closes without a further stop.
    EXPECT_EQ(vyr::test::tabWalk(5), (std::vector<std::string>{"PRIMERO", "SEGUNDO", "CAJA",
                                                               "BOTON", "PROPIO", "PRIMERO"}));
}

// A page inside another window orders its own controls where they stand in
// that window's chain, between the window's fields around it.
TEST_F(DialogTemplateTest, APagesTabOrderStaysBetweenTheWindowsFields) {
    QDialog window;
    auto* before = new QLineEdit(&window);
    before->setObjectName(QStringLiteral("ANTES"));
    auto* page = new TemplateDialog(unorderedTable());
    page->setParent(&window);  // a child, no longer a window of its own
    auto* first = new QLineEdit(page);
    first->setObjectName(QStringLiteral("PRIMERO"));
    ASSERT_TRUE(page->addControl(100, first));
    // Made after the page has joined the window, so it enters the window's chain behind the page's
    // controls. Ordering the page must leave it there.
    auto* after = new QLineEdit(&window);
    after->setObjectName(QStringLiteral("DESPUES"));
    page->tabOrderByNumber();
    window.show();
    QApplication::setActiveWindow(&window);
    // The walk has to start in front of the page to show the way into it as well as the way out.
    before->setFocus();
    EXPECT_EQ(vyr::test::tabWalk(5), (std::vector<std::string>{"ANTES", "PRIMERO", "SEGUNDO",
                                                               "CAJA", "BOTON", "DESPUES"}));
}

// Esc in a field of a page closes the window the page lives in, as its
// cancel does, and leaves the page as it was until then.
TEST_F(DialogTemplateTest, EscInAPageGoesToTheWindowItLivesIn) {
    QDialog window;
    auto* tabs = new QTabWidget(&window);
    DialogTemplate table = confirmTable();
    // The table has only buttons and a text, so a field is added for Esc to be typed in.
    table.controls.push_back({103, Kind::Edit, "FECHA", 8, 2, 40, 12, ""});
    auto* page = new TemplateDialog(table, tabs);
    tabs->addTab(page, "Datos");
    window.show();
    auto* field = page->control<QLineEdit>("FECHA");
    ASSERT_NE(field, nullptr);
    field->setFocus();
    bool rejected = false;
    QObject::connect(&window, &QDialog::rejected, [&] { rejected = true; });
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_TRUE(rejected);
    // isHidden() and not isVisible(): closing the window makes the page invisible in either case,
    // but only a page closed itself is marked hidden.
    EXPECT_FALSE(page->isHidden()) << "the page was closed on its own";
}

// With the mode on, Enter walks the fields as Tab does, check boxes and radio
// buttons included, but not from a push button; with the mode off no field
// passes Enter on.
TEST_F(DialogTemplateTest, EnterMovesToTheNextFieldOnlyWhileTheModeIsOn) {
    DialogTemplate t;
    t.name = "vPrueba";
    t.width = 120;
    t.height = 100;
    t.controls = {
        {100, Kind::Edit, "TEXTO", 4, 4, 50, 12},
        {101, Kind::CheckBox, "MARCA", 4, 20, 50, 12, "Marca"},
        {102, Kind::Radio, "OPCION", 4, 36, 50, 12, "Opci\xF3n"},
        {103, Kind::ComboBox, "LISTA", 4, 52, 50, 40},
        {104, Kind::Button, "BOTON", 4, 68, 50, 14, "Bot\xF3n"},
        {105, Kind::Edit, "ULTIMO", 4, 84, 50, 12},
    };
    TemplateDialog d(t);
    d.show();
    QApplication::setActiveWindow(&d);
    // Each entry is a starting point and the next one its target. The loop stops one short, so
    // BOTON is only reached here and is tried as a starting point at the end.
    const char* walk[] = {"TEXTO", "MARCA", "OPCION", "LISTA", "BOTON"};
    // The same dialog is switched on and then off, so the second round also shows that the mode
    // can be taken back. The focus is set anew for each key, which keeps one failure from shifting
    // the rest.
    for (const bool on : {true, false}) {
        d.ENTERMUEVE(on);
        for (std::size_t i = 0; i + 1 < std::size(walk); ++i) {
            QWidget* field = d.control(walk[i]);
            field->setFocus();
            QTest::keyClick(field, Qt::Key_Return);
            EXPECT_EQ(QApplication::focusWidget(), on ? d.control(walk[i + 1]) : field)
                << walk[i] << (on ? " on" : " off");
        }
    }
    EXPECT_FALSE(d.control<QCheckBox>("MARCA")->isChecked()) << "Enter ticks nothing";
    d.ENTERMUEVE(true);
    d.control("BOTON")->setFocus();
    QTest::keyClick(d.control("BOTON"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), d.control("BOTON"));
}

// Captions drawn for the original font run wider in the substituted one: a
// caption grows into free room on the side its alignment leaves open, never
// over another control or out of the frame around it; what cannot grow is
// what the clipped-text check reports.
TEST_F(DialogTemplateTest, ATooNarrowCaptionGrowsIntoFreeRoomOnly) {
    DialogTemplate t;
    t.name = "vAnchos";
    t.width = 300;
    t.height = 80;
    // Each caption has a different neighbourhood. LIBRE has room to its right; DERECHA ends at 162
    // with a field at 164, so it can only grow left; ENCERRADA ends at 16 with a field at 18;
    // DENTRO stands in a frame that ends at 140. CABE is wide enough as it is.
    t.controls = {
        {100, Kind::StaticText, "LIBRE", 4, 4, 12, 10, "Columna :"},
        {101, Kind::StaticText, "DERECHA", 150, 4, 12, 10, "Columna :", ControlStyle::Right},
        {102, Kind::Edit, "TRASDERECHA", 164, 4, 30, 12},
        {103, Kind::StaticText, "ENCERRADA", 4, 20, 12, 10, "Columna :"},
        {104, Kind::Edit, "PEGADA", 18, 20, 30, 12},
        {105, Kind::GroupBox, "MARCO", 100, 36, 40, 30, "M"},
        {106, Kind::CheckBox, "DENTRO", 104, 48, 20, 10, "Incluir en la suma"},
        {107, Kind::ComboBox, "CORTO", 200, 36, 30, 60},
        {108, Kind::Button, "CABE", 200, 56, 60, 14, "Aceptar"},
    };
    TemplateDialog d(t);
    auto* corto = d.control<QComboBox>("CORTO");
    // The items are put in by code after the dialog is built, so the table's caption says nothing
    // about the width they need.
    corto->addItems({"No", "Si importe distinto de cero"});
    // The places are read before show(), because the growth compared below has taken place by the
    // time the window is on the screen.
    const QRect derechaBefore = d.control("DERECHA")->geometry();
    const QRect encerradaBefore = d.control("ENCERRADA")->geometry();
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));

    // Measured in the caption's own font, so the expected width holds for whatever font was
    // substituted.
    const int need = QFontMetrics(d.control("LIBRE")->font()).horizontalAdvance("Columna :");
    EXPECT_GE(d.control("LIBRE")->width(), need);
    const QRect derecha = d.control("DERECHA")->geometry();
    // A right-aligned text keeps its right edge, next to its field, and gains its width on the
    // left.
    EXPECT_EQ(derecha.right(), derechaBefore.right());
    EXPECT_LT(derecha.left(), derechaBefore.left());
    EXPECT_GE(derecha.width(), need);
    const QRect encerrada = d.control("ENCERRADA")->geometry();
    EXPECT_EQ(encerrada.left(), encerradaBefore.left());
    EXPECT_LT(encerrada.right(), d.control("PEGADA")->geometry().left());
    const QRect marco = d.control("MARCO")->geometry();
    EXPECT_LT(d.control("DENTRO")->geometry().right(), marco.right());

    const std::vector<std::string> clipped = vyr::test::clippedTexts(d);
    // Matches the start of a report only, so what the check adds after the text does not matter
    // here.
    auto reported = [&clipped](const std::string& start) {
        return std::any_of(clipped.begin(), clipped.end(),
                           [&start](const std::string& c) { return c.rfind(start, 0) == 0; });
    };
    EXPECT_TRUE(reported("ENCERRADA: Columna :"));
    EXPECT_TRUE(reported("DENTRO: Incluir en la suma"));
    EXPECT_TRUE(reported("CORTO: Si importe distinto de cero"));
    // The report goes by item: the short one fits and is left out although a longer item of the
    // same list is reported.
    EXPECT_FALSE(reported("CORTO: No "));
    EXPECT_FALSE(reported("LIBRE"));
    EXPECT_FALSE(reported("DERECHA"));
    EXPECT_FALSE(reported("CABE"));
}
