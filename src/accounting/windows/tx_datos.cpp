/*
 * Builds the page where an extra entry's date, number, text, type, lines and notes are edited, and
 * turns its buttons and keys into changes of the line list. That list belongs to the ExtraEditor
 * behind VEEXTRA, so the page holds no copy: an action changes it through lines() and then calls
 * APUNTES_ESCRIBELV, usually with the line to select. Line numbers are 1-based throughout, with 0
 * for no selection. The numbering buttons go to the editor's ONUMERACION object with the date as
 * typed at that moment.
 */
#include "accounting/windows/tx_datos.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "accounting/extra_line_order.h"
#include "accounting/windows/veextra.h"
#include "accounting/windows/vexapuntes.h"
#include "common/amount_texts.h"
#include "common/windows/bitmap_resources.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "core/windows/window_texts.h"
#include "data/field_formats.h"
#include "platform/system_text.h"
#include "platform/windows/page_templates.h"
#include "runtime/text.h"
#include "ui/desformatea.h"
#include "ui/windows/jlistview.h"
#include "ui/windows/keldorsle.h"
#include "ui/windows/vjlee.h"
#include "ui/windows/vordenar.h"

namespace vyr::accounting {

namespace {

using platform::ControlKind;
namespace ControlStyle = platform::ControlStyle;
using platform::DialogControl;
using platform::DialogTemplate;
using platform::toQString;

// The windowing library's colour 1 (dark blue) of the captions.
constexpr std::uint32_t kBlue = 0x000080;

DialogTemplate txDatos() {
    const platform::ControlFont bold8{"MS Sans Serif", 8, true};
    const platform::ControlFont bold10{"MS Sans Serif", 10, true};
    DialogTemplate t = platform::pageTemplate("TX_Datos", 505, 247);
    t.font = {"MS Shell Dlg", 8};
    // The names and numbers are the keys by which the constructor finds the controls, so a change
    // here must be made there too. The date, number, text and notes fields are not in this table;
    // the constructor places them in the gaps left for them.
    t.controls = {
        {112, ControlKind::StaticText, "FIXEDTEXT1", 4, 8, 42, 10, "Fecha :", ControlStyle::Right},
        {122, ControlKind::Button, "OCCCAMBIARNUMERACION", 160, 5, 16, 14},
        {123, ControlKind::StaticText, "PLANTILLA", 238, 8, 100, 10},
        {124, ControlKind::Button, "OCCELEGIRPLANTILLA", 340, 5, 14, 14, "P"},
        {119, ControlKind::GroupBox, "ODCGROUPBOX1", 362, 0, 139, 28, "Tipo de asiento"},
        {113, ControlKind::ComboBox, "TIPO", 368, 10, 127, 80},
        {115, ControlKind::StaticText, "FIXEDTEXT2", 4, 32, 42, 10,
         "Descripci\xF3n :", ControlStyle::Right},
        {111, ControlKind::Button, "OCCREFERENCIAS", 334, 29, 24, 14, "Ref", ControlStyle::None,
         bold8},
        {108, ControlKind::ListView, "LV", 4, 48, 354, 128},
        {103, ControlKind::Button, "OCCAPUNTEMAS", 364, 48, 24, 18, "&+"},
        {104, ControlKind::Button, "OCCAPUNTECAMBIAR", 392, 48, 24, 18},
        {105, ControlKind::Button, "OCCAPUNTEMENOS", 420, 48, 24, 18},
        {106, ControlKind::Button, "OCCAPUNTEABAJO", 448, 48, 24, 18},
        {107, ControlKind::Button, "OCCAPUNTEARRIBA", 476, 48, 24, 18},
        {121, ControlKind::GroupBox, "ODCGROUPBOX2", 362, 72, 139, 50, "Ordenar"},
        {117, ControlKind::Button, "OCCORDENAR", 368, 84, 62, 14, "Modo libre"},
        {118, ControlKind::Button, "OCCDEBEHABER", 434, 84, 62, 14, "Debe-Haber"},
        {125, ControlKind::Button, "OCCORDENARPORCUENTA", 368, 102, 62, 14, "DH+Cta"},
        {126, ControlKind::Button, "OCCORDENARSOLOPORCUENTA", 434, 102, 62, 14, "Cuenta"},
        {120, ControlKind::Button, "OCCBORRARTODOS", 400, 160, 100, 16, "Borrar todos",
         ControlStyle::None, bold8},
        {116, ControlKind::StaticText, "SALDO", 4, 180, 354, 12, "", ControlStyle::Centered,
         bold10},
        {114, ControlKind::GroupBox, "ODCGB", 4, 194, 497, 50, "Observaciones"},
        {110, ControlKind::Button, "OCCNOTASBORRAR", 478, 206, 18, 16},
    };
    for (DialogControl& c : t.controls) {
        if (c.kind == ControlKind::GroupBox || c.id == 116) c.textColor = kBlue;
    }
    return t;
}

// Connects a button by its template name; a name the page has no button for is passed over. The
// button is also the connection's context, so the connection ends when the button is destroyed.
void onClick(platform::TemplateDialog& page, const char* name, std::function<void()> run) {
    if (auto* button = page.control<QPushButton>(name)) {
        // An auto-default button in a Qt dialog can be pressed by Enter typed elsewhere, which
        // would clash with Enter moving between fields here.
        button->setAutoDefault(false);
        QObject::connect(button, &QPushButton::clicked, button, std::move(run));
    }
}

// The page becomes the Qt parent and so deletes the field. `where` is in pixels, already converted
// from dialog units.
ui::KELDORSLE* field(TX_DATOS& page, const char* name, const dbf::FIELDSPEC& spec, QRect where) {
    auto* edit = new ui::KELDORSLE(&page);
    edit->setObjectName(QString::fromLatin1(name));
    edit->FIELDSPEC(spec);
    edit->setGeometry(where);
    return edit;
}

}  // namespace

TX_DATOS::TX_DATOS(VEEXTRA& editor)
    : platform::TemplateDialog(txDatos(), &editor), editor_(editor) {
    setObjectName(QStringLiteral("TX_DATOS"));
    const platform::DialogUnits& du = units();
    // The rectangles use the template's units: the date starts at 50 because its caption occupies
    // 4 to 46, and the number ends at 156, just before the button at 160.
    ODCFECHA = field(*this, "FECHA", data::D8(), du.toPixels(50, 6, 56, 12));
    ODCCNUMERO = field(*this, "CNUMERO", data::C20M(), du.toPixels(112, 6, 44, 12));
    ODCTEXTO = field(*this, "TEXTO", data::C64M(), du.toPixels(50, 30, 280, 12));
    ODCTIPO = control<QComboBox>("TIPO");
    ODCSALDO = control<QLabel>("SALDO");
    ODCPLANTILLA = control<QLabel>("PLANTILLA");
    OCCREFERENCIAS = control<QPushButton>("OCCREFERENCIAS");
    list_ = control<QTreeWidget>("LV");
    ODCLV = new ui::JLISTVIEW(list_);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // These two hooks serve the keypad's plus and minus; eventFilter handles the same keys on the
    // main keyboard.
    ODCLV->setHooks({nullptr, nullptr, [this](const std::string&) { APUNTEMAS(); },
                     [this](const std::string&) { APUNTEMENOS(); }});
    ODCNOTAS = new ui::MLENOTAS(this);
    ODCNOTAS->setObjectName(QStringLiteral("NOTAS"));
    ODCNOTAS->setGeometry(du.toPixels(10, 206, 464, 34));
    // The notes lie inside the area of the "Observaciones" group box, which is a sibling and not
    // their parent, so they must be stacked above it.
    ODCNOTAS->raise();
    // Fields made by hand come after the template's controls in Qt's default tab order. This chain
    // puts them where they are seen: date, number, text, type, list.
    setTabOrder(ODCFECHA, ODCCNUMERO);
    setTabOrder(ODCCNUMERO, ODCTEXTO);
    setTabOrder(ODCTEXTO, ODCTIPO);
    setTabOrder(ODCTIPO, list_);
    const std::pair<const char*, QIcon> pictures[] = {
        {"OCCAPUNTEMAS", QIcon(common::BMPMAS{})},
        {"OCCAPUNTECAMBIAR", QIcon(common::BMPCAMBIAR{})},
        {"OCCAPUNTEMENOS", QIcon(common::BMPMENOS{})},
        {"OCCAPUNTEABAJO", QIcon(common::BMPABAJO{})},
        {"OCCAPUNTEARRIBA", QIcon(common::BMPARRIBA{})},
        {"OCCNOTASBORRAR", QIcon(common::BMPMENOS{})},
        {"OCCCAMBIARNUMERACION", QIcon(common::BMPINTERROGANTE{})},
    };
    for (const auto& [name, icon] : pictures) {
        if (auto* b = control<QPushButton>(name)) b->setIcon(icon);
    }
    control<QPushButton>("OCCAPUNTEMAS")->setText(QString());
    // Must follow setText, which resets a button's shortcut from its caption; the empty caption
    // leaves only the icon, and Alt++ has to be set again.
    control<QPushButton>("OCCAPUNTEMAS")->setShortcut(QKeySequence(QStringLiteral("Alt++")));
    control(122)->setToolTip(toQString(core::TRADUCE_("Cambio del número de factura")));
    control(124)->setToolTip(toQString(core::TRADUCE_("Elegir una plantilla")));
    control(125)->setToolTip(toQString(core::TRADUCE_("Ordena por Debe-Haber y el nº de cuenta")));
    control(126)->setToolTip(toQString(core::TRADUCE_("Ordena sólo por nº de cuenta")));
    onClick(*this, "OCCAPUNTEMAS", [this] { APUNTEMAS(); });
    onClick(*this, "OCCAPUNTECAMBIAR", [this] { APUNTECAMBIAR(); });
    onClick(*this, "OCCAPUNTEMENOS", [this] { APUNTEMENOS(); });
    onClick(*this, "OCCAPUNTEABAJO", [this] { APUNTEABAJO(); });
    onClick(*this, "OCCAPUNTEARRIBA", [this] { APUNTEARRIBA(); });
    onClick(*this, "OCCNOTASBORRAR", [this] { NOTASBORRAR(); });
    onClick(*this, "OCCREFERENCIAS", [this] { REFERENCIAS(); });
    onClick(*this, "OCCORDENAR", [this] { ORDENAR(); });
    onClick(*this, "OCCDEBEHABER", [this] { DEBEHABER(); });
    onClick(*this, "OCCBORRARTODOS", [this] { BORRARTODOS(); });
    onClick(*this, "OCCCAMBIARNUMERACION", [this] { CAMBIARNUMERACION(); });
    onClick(*this, "OCCELEGIRPLANTILLA", [this] { ELEGIRPLANTILLA(); });
    onClick(*this, "OCCORDENARPORCUENTA", [this] { ORDENARPORCUENTA(); });
    onClick(*this, "OCCORDENARSOLOPORCUENTA", [this] { ORDENARSOLOPORCUENTA(); });
    QObject::connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { APUNTECAMBIAR(); });
    // The filter lets eventFilter see these controls' keys before they do; any field added to the
    // page needs it as well for Enter to act as Tab.
    for (QWidget* w : {static_cast<QWidget*>(ODCFECHA), static_cast<QWidget*>(ODCCNUMERO),
                       static_cast<QWidget*>(ODCTEXTO), static_cast<QWidget*>(ODCTIPO),
                       static_cast<QWidget*>(ODCNOTAS)})
        w->installEventFilter(this);
    list_->installEventFilter(this);
    POSTINIT();
}

TX_DATOS::~TX_DATOS() = default;

// The captions are added in the order of entryTypeCaptions, so the combo's index is the position
// of the type in that list.
void TX_DATOS::POSTINIT() {
    for (const std::string& caption : entryTypeCaptions()) ODCTIPO->addItem(toQString(caption));
    ODCTIPO->setCurrentIndex(0);
    core::W_(this);
}

// Returns the editor's own vector by reference. Adding or removing lines may invalidate references
// to its elements, so take them again after a change.
std::vector<LineaExtra>& TX_DATOS::lines() { return editor_.editor().NUELISTAPUNTES; }

int TX_DATOS::selectedLine() const { return ODCLV->UNSELECCIONADO(); }

bool TX_DATOS::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ODCNOTAS &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // Entering the notes turns Enter-as-Tab off and leaving them turns it on. Focus changes
        // while the editor is not active leave the flag as it was.
        if (editor_.ACTIVA()) enterAsTab_ = event->type() == QEvent::FocusOut;
        return platform::TemplateDialog::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // The notes are exempt because Enter starts a new line there, and the list keeps its own
        // handling of the key.
        if (enter && enterAsTab_ && watched != list_ && watched != ODCNOTAS) {
            focusNextChild();
            return true;
        }
        // The plus and minus keys of the main keyboard; the keypad's reach
        // the list view's own hooks.
        if (watched == list_ && !(key->modifiers() & Qt::KeypadModifier)) {
            if (key->key() == Qt::Key_Plus) {
                APUNTEMAS();
                return true;
            }
            if (key->key() == Qt::Key_Minus) {
                APUNTEMENOS();
                return true;
            }
        }
    }
    return platform::TemplateDialog::eventFilter(watched, event);
}

void TX_DATOS::showLines(const std::vector<ExtraLineRow>& rows, int select) {
    // Column widths follow the list's font: at an average of 6 pixels a character, the account
    // column gets 60 and the description 174.
    const int character = list_->fontMetrics().averageCharWidth();
    // Two characters more for the cell's margins.
    ODCLV->CABECERAS({{core::TRADUCE_("Cuenta"), 10 * character, 0},
                      {core::TRADUCE_("Descripción"), 29 * character, 0},
                      {core::TRADUCE_("Debe"), 12 * character, 1},
                      {core::TRADUCE_("Haber"), 12 * character, 1},
                      {core::TRADUCE_("Vencimientos"), 13 * character, 0}});
    for (const ExtraLineRow& row : rows) {
        // The cells must keep the order of the headings above.
        ODCLV->NUEVOREGISTRO({runtime::Value(row.cuenta), runtime::Value(row.texto),
                              runtime::Value(row.debe), runtime::Value(row.haber),
                              runtime::Value(row.vencimientos)});
    }
    // Zero or less requests no selection.
    if (select > 0) ODCLV->SELECCIONA(select);
}

void TX_DATOS::showBalance(const ExtraBalance& balance) {
    ODCSALDO->setText(toQString(balance.text));
    // Works on a copy of the label's palette so that only the text colour changes: dark blue when
    // balanced, red when not.
    QPalette palette = ODCSALDO->palette();
    palette.setColor(QPalette::WindowText,
                     balance.cuadrado ? QColor(0, 0, 128) : QColor(255, 0, 0));
    ODCSALDO->setPalette(palette);
}

std::string TX_DATOS::NOTAS() const { return ui::multiLineText(ODCNOTAS); }

void TX_DATOS::setNotes(const std::string& text) { ui::setMultiLineText(ODCNOTAS, text); }

// Edits line n, or a new one when n is 0, and tells whether a line was stored. The dialog is
// filled before SHOW and its result is read afterwards; without a result the list stays untouched.
bool TX_DATOS::editLine(int n) {
    VEXAPUNTES dialog(this);
    dialog.setDocumentDate(ui::textDate(ODCFECHA->TEXTVALUE()));
    ExtraEditor& rules = editor_.editor();
    if (n == 0) {
        dialog.setWindowTitle(toQString(core::TRADUCE_("Nuevo Apunte")));
        // A new line is prepared from the entry's current balance.
        dialog.ENBLANCO_(rules.SALDO());
    } else {
        dialog.setWindowTitle(toQString(core::TRADUCE_("Modificación de un Apunte")));
        dialog.ARRAY2VARIABLES_(lines()[static_cast<std::size_t>(n) - 1]);
    }
    dialog.SETUP(118, std::nullopt, std::nullopt, "ExtrasEditaApuntes");
    dialog.SHOW();
    const std::optional<LineaExtra>& result = dialog.result();
    if (!result) return false;
    if (n == 0) {
        lines().push_back(*result);
        // After push_back the size is the new line's own number: added to three lines, it is
        // written and selected as 4.
        rules.APUNTES_ESCRIBELV(static_cast<int>(lines().size()));
    } else {
        lines()[static_cast<std::size_t>(n) - 1] = *result;
        rules.APUNTES_ESCRIBELV(n);
    }
    return true;
}

void TX_DATOS::APUNTEMAS() {
    // The page is disabled while the line dialog is open, so its buttons cannot start a second
    // action.
    setEnabled(false);
    editLine(0);
    setEnabled(true);
    // Disabling the page took the keyboard focus from its controls, so it is given back to the
    // list, ready for another plus key.
    list_->setFocus();
}

void TX_DATOS::APUNTECAMBIAR() {
    const int n = selectedLine();
    // Reached by double click as well as by the button; with no line selected there is nothing to
    // edit.
    if (n == 0) return;
    editLine(n);
}

void TX_DATOS::APUNTEMENOS() {
    setEnabled(false);
    const int n = selectedLine();
    // removeLine runs first and its result is the line selected afterwards. The line goes without
    // a question, unlike in BORRARTODOS.
    if (n > 0) editor_.editor().APUNTES_ESCRIBELV(removeLine(lines(), n));
    setEnabled(true);
}

void TX_DATOS::APUNTEARRIBA() {
    const int n = selectedLine();
    // Covers both no selection (0) and the first line (1), which has nowhere to go.
    if (n < 2) return;
    editor_.editor().APUNTES_ESCRIBELV(moveLineUp(lines(), n));
}

void TX_DATOS::APUNTEABAJO() {
    const int n = selectedLine();
    // The last line cannot move down: of three lines, 1 and 2 pass and 3 stops here.
    if (n < 1 || n >= static_cast<int>(lines().size())) return;
    editor_.editor().APUNTES_ESCRIBELV(moveLineDown(lines(), n));
}

// Shared frame of the four ordering buttons: fewer than two lines need no ordering, and afterwards
// the list is written again with its first line selected, even if the user cancelled the dialog in
// ORDENAR.
template <class Reorder>
void TX_DATOS::reorder(Reorder&& run) {
    if (lines().size() < 2) return;
    run();
    editor_.editor().APUNTES_ESCRIBELV(1);
}

void TX_DATOS::ORDENAR() {
    reorder([this] {
        ui::VORDENAR dialog(this);
        dialog.SETUP(102, std::nullopt, std::nullopt, "Ordenar");
        dialog.setWindowTitle(toQString(core::TRADUCE_("Reordenación de") + " " +
                                        std::string(runtime::alltrim(ODCTEXTO->TEXTVALUE()))));
        dialog.CABECERAS({{core::TRADUCE_("Apunte"), 30, false},
                          {core::TRADUCE_("Debe"), 10, true},
                          {core::TRADUCE_("Haber"), 10, true}});
        // Rows are added in the order of lines(), so the positions the dialog returns refer to
        // that vector, which must not change until reorderLines has run.
        for (const LineaExtra& line : lines()) {
            const std::string amount = common::PNUMERO(line.importe);
            // "D" puts the amount in the debit column and any other value in the credit column;
            // the opposite cell stays empty.
            dialog.NUEVOREGISTRO({line.texto, line.dh == "D" ? amount : std::string(),
                                  line.dh == "D" ? std::string() : amount});
        }
        dialog.SHOW();
        // Without an answer the lines keep their order.
        if (core::GR_CONDATOS() && core::GR_DATOS.isArray()) {
            std::vector<int> order;
            for (const runtime::Value& v : *core::GR_DATOS.asArray())
                order.push_back(static_cast<int>(v.asNumber()));
            reorderLines(lines(), order);
        }
        // Clears the shared answer in either case, so the next dialog that reports through
        // GR_DATOS starts without it.
        core::GR_LIMPIA();
    });
}

void TX_DATOS::DEBEHABER() {
    // The namespace must be written out: inside the class the bare name finds this member, which
    // takes no lines. The two account orderings below need it for the same reason.
    reorder([this] { accounting::DEBEHABER(lines()); });
}

void TX_DATOS::ORDENARPORCUENTA() {
    reorder([this] { accounting::ORDENARPORCUENTA(lines()); });
}

void TX_DATOS::ORDENARSOLOPORCUENTA() {
    reorder([this] { accounting::ORDENARSOLOPORCUENTA(lines()); });
}

void TX_DATOS::BORRARTODOS() {
    if (!core::PREGUNTA(core::TRADUCE_("¿ Borramos todos los apuntes ?"))) return;
    lines().clear();
    // No line number is passed, since the emptied list has none to select.
    editor_.editor().APUNTES_ESCRIBELV();
}

void TX_DATOS::NOTASBORRAR() {
    setEnabled(false);
    ODCNOTAS->clear();
    setEnabled(true);
}

void TX_DATOS::REFERENCIAS() {
    setEnabled(false);
    editor_.editReferences();
    setEnabled(true);
}

void TX_DATOS::CAMBIARNUMERACION() {
    // The controls are refreshed whatever the number dialog did, whereas ELEGIRPLANTILLA refreshes
    // them only when a series was chosen.
    editor_.editor().ONUMERACION().BOTON(ui::textDate(ODCFECHA->TEXTVALUE()), {});
    PONCNUMERO();
}

void TX_DATOS::ELEGIRPLANTILLA() {
    if (editor_.editor().ONUMERACION().ELEGIRPLANTILLA(ui::textDate(ODCFECHA->TEXTVALUE())))
        PONCNUMERO();
}

// Reads the date field anew on each call, so the number controls are set for the date now typed
// and not for one remembered earlier.
void TX_DATOS::PONCNUMERO() {
    editor_.editor().ONUMERACION().PONCONTROLES(ui::textDate(ODCFECHA->TEXTVALUE()), {});
}

std::string TX_DATOS::numberText() { return ODCCNUMERO->TEXTVALUE(); }

void TX_DATOS::showNumber(const std::string& text, bool editable) {
    ODCCNUMERO->TEXTVALUE(text);
    // Read-only, not disabled: the number can still take the focus and be copied.
    ODCCNUMERO->setReadOnly(!editable);
}

void TX_DATOS::showSeriesName(const std::string& name) { ODCPLANTILLA->setText(toQString(name)); }

// Despite the name no click is simulated; the field just receives the focus.
void TX_DATOS::clickNumberField() { ODCCNUMERO->setFocus(); }

}  // namespace vyr::accounting
