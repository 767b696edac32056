/*
 * Builds the controls of the accounting page and passes calls in both directions between them and
 * the linked entry object. The constructor lays out the controls once. After that CREAENLACE and
 * QUITAENLACE switch three things together: entry_, the entry known to protocol_, and formats_.
 * Button clicks and double clicks in the list end in small methods that test one of those pointers
 * before forwarding. In the other direction the entry object reads and fills the caption, the
 * fields, the notes and the list through the EntryPage overrides, which touch the controls and
 * hold no accounting state.
 */
#include "accounting/windows/vcontabilidad.h"

#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <utility>

#include "accounting/entry_edit.h"
#include "accounting/windows/accounting_date_range.h"
#include "accounting/windows/vpgc.h"
#include "accounting/windows/xfusion_target.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/field_formats.h"
#include "platform/fonts.h"
#include "platform/system_text.h"
#include "ui/windows/jlistview.h"
#include "ui/windows/keldorsle.h"

namespace vyr::accounting {

namespace {

// The text colour of the caption, the notes frame and the two labels.
const QColor kLabelColour(0, 0, 128);

// Captions and tooltips pass through the translation here; object names do not, so lookups by name
// work in any language.
QString qtext(const char* text) { return platform::toQString(core::TRADUCE_(text)); }

// Changes one role in a copy of the palette and sets the copy back, which leaves the widget's
// other colours alone.
void colour(QWidget* widget) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, kLabelColour);
    widget->setPalette(palette);
}

}  // namespace

// protocol_ receives the page before build() has run, so its constructor must not use the
// controls.
VCONTABILIDAD::VCONTABILIDAD(QWidget* editor, EntryOwner& owner)
    : QWidget(editor), editor_(editor), owner_(owner), protocol_(*this, owner) {
    setObjectName("VCONTABILIDAD");
    build();
}

VCONTABILIDAD::~VCONTABILIDAD() = default;

// Position and size are in dialog units, converted with the page's current font. The caller
// connects the click. An empty tooltip, as for "NEGATIVO", sets none.
QPushButton* VCONTABILIDAD::button(int id, const char* name, const char* caption,
                                   const char* tooltip, int x, int y, int width, int height) {
    const platform::DialogUnits units = platform::DialogUnits::of(font());
    auto* b = new QPushButton(qtext(caption), this);
    b->setObjectName(name);
    b->setProperty("controlId", id);
    b->setFlat(true);
    if (*tooltip) b->setToolTip(qtext(tooltip));
    b->setGeometry(units.toPixels(x, y, width, height));
    return b;
}

// The font must be set first: the dialog units here and in button() are measured from it, and a
// later change would leave the controls at sizes computed for another font. Apart from the two
// text fields, the tab order follows the order in which the controls are created, so moving a
// creation also moves the control for the keyboard.
void VCONTABILIDAD::build() {
    setFont(platform::windowsFont("MS Shell Dlg", 8));
    const platform::DialogUnits units = platform::DialogUnits::of(font());
    resize(units.toPixelsX(507), units.toPixelsY(248));

    auto* frame = new QGroupBox(this);
    frame->setObjectName("GB");
    frame->setGeometry(units.toPixels(16, 8, 471, 30));
    auto* notesFrame = new QGroupBox(qtext("Observaciones del asiento"), this);
    notesFrame->setObjectName("GB2");
    notesFrame->setGeometry(units.toPixels(16, 169, 486, 51));
    colour(notesFrame);

    text_ = new ui::KELDORSLE(this);
    text_->setObjectName("TEXTO");
    text_->FIELDSPEC(data::C30M());
    text_->setGeometry(units.toPixels(89, 43, 242, 13));
    document_ = new ui::KELDORSLE(this);
    document_->setObjectName("DOCUMENTO");
    document_->FIELDSPEC(data::C15M());
    document_->setGeometry(units.toPixels(402, 43, 95, 13));

    // Tops and heights of the seven buttons left of the list, in dialog units. They differ by a
    // unit to fit the list's height: the last button ends at 148 + 11 = 159, just where the list
    // ends (63 + 96).
    const int y[] = {64, 78, 92, 107, 121, 135, 148};
    const int h[] = {11, 11, 11, 10, 10, 10, 11};
    connect(button(102, "CAMBIATEXTO", "Concepto", "Edita el concepto", 1, y[0], 36, h[0]),
            &QPushButton::clicked, this, [this] { CAMBIATEXTO(); });
    connect(button(103, "DOCU", "Docum.", "Edita el documento del apunte", 1, y[1], 36, h[1]),
            &QPushButton::clicked, this, [this] { DOCU(); });
    connect(button(104, "NEGATIVO", "Negativo", "", 1, y[2], 36, h[2]), &QPushButton::clicked, this,
            [this] { NEGATIVO(); });
    connect(button(105, "BORRATEXTODOCU", "Borrar", "Borra el concepto y el documento del apunte",
                   1, y[3], 36, h[3]),
            &QPushButton::clicked, this, [this] { BORRATEXTODOCU(); });
    connect(button(106, "MAYOR", "Mayor", "Muestra el mayor de la cuenta", 1, y[4], 36, h[4]),
            &QPushButton::clicked, this, [this] { MAYOR(); });
    connect(button(107, "EXTRACTO", "Extracto",
                   "Muestra el extracto de la cuenta en un periodo concreto", 1, y[5], 36, h[5]),
            &QPushButton::clicked, this, [this] { EXTRACTO(); });
    connect(button(108, "PGC", "PGC",
                   "Consulta del Plan General Contable de la cuenta del apunte activo", 1, y[6], 36,
                   h[6]),
            &QPushButton::clicked, this, [this] { PGC(); });

    list_ = new QTreeWidget(this);
    list_->setObjectName("LV");
    list_->setGeometry(units.toPixels(38, 63, 469, 96));
    list_->setSortingEnabled(false);
    listView_ = new ui::JLISTVIEW(list_, "LV");
    // The filter sits on the viewport because a scroll area's mouse events arrive there and not at
    // the list widget itself.
    list_->viewport()->installEventFilter(this);

    notes_ = new QPlainTextEdit(this);
    notes_->setObjectName("NOTAS");
    notes_->setGeometry(units.toPixels(26, 179, 471, 37));
    notes_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    const char* mergeTip = "Permite la fusión de los datos del asiento con un documento";
    connect(button(111, "FUSION", "Fusión", mergeTip, 16, 222, 73, 11), &QPushButton::clicked, this,
            [this] { FUSION(); });
    connect(button(112, "FUSIONCLAVES", "Claves de fusión",
                   "Muestra las claves del fusión del asiento", 94, 222, 73, 11),
            &QPushButton::clicked, this, [this] { FUSIONCLAVES(); });
    connect(button(113, "FORMIMPRESION", "Imprimir", mergeTip, 223, 222, 73, 11),
            &QPushButton::clicked, this, [this] { FORMIMPRESION(); });
    connect(button(114, "FORMEDICION", "Formatos", mergeTip, 302, 222, 72, 11),
            &QPushButton::clicked, this, [this] { FORMEDICION(); });

    caption_ = new QLabel(this);
    caption_->setObjectName("FT");
    caption_->setAlignment(Qt::AlignCenter);
    caption_->setGeometry(units.toPixels(23, 19, 455, 13));
    colour(caption_);
    auto* label1 = new QLabel(qtext("Título alternativo :"), this);
    label1->setObjectName("FIXEDTEXT1");
    label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label1->setGeometry(units.toPixels(3, 46, 83, 12));
    colour(label1);
    auto* label2 = new QLabel(qtext("Documento :"), this);
    label2->setObjectName("FIXEDTEXT2");
    label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label2->setGeometry(units.toPixels(335, 46, 62, 12));
    colour(label2);
    // The frames are siblings of the controls drawn inside them, not their parents, so they go to
    // the bottom of the stack to keep from covering the caption and the notes.
    frame->lower();
    notesFrame->lower();

    // The tab order of the resource: the two fields, the buttons, the list,
    // the notes and the bottom buttons.
    setTabOrder(text_, document_);
    // The casts give the three pointers one common type, which the braced list needs.
    for (QWidget* w : {static_cast<QWidget*>(text_), static_cast<QWidget*>(document_),
                       static_cast<QWidget*>(notes_)})
        w->installEventFilter(this);
}

// Handles three things: the switch of the Enter key as the notes gain or lose the focus, Enter
// itself, and double clicks in the list. Returning true swallows the event.
bool VCONTABILIDAD::eventFilter(QObject* watched, QEvent* event) {
    if (watched == notes_ &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // While ACTIVA() is false the flag keeps its last value. The event still goes on to the
        // notes, which need it for their cursor.
        if (owner_.ACTIVA()) enterAsTab_ = event->type() == QEvent::FocusOut;
        return QWidget::eventFilter(watched, event);
    }
    // The notes are tested too, because the flag can still be true there if they took the focus
    // while ACTIVA() was false; Enter then moves on. Key_Return is the main key, Key_Enter the one
    // on the keypad.
    if (event->type() == QEvent::KeyPress && enterAsTab_ &&
        (watched == text_ || watched == document_ || watched == notes_)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    if (watched == list_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto column =
            listView_->GETCOLUMNATPOSITION(static_cast<QMouseEvent*>(event)->position().toPoint());
        // Column "C6" edits the document reference. Any other column, or a click beyond the
        // columns, edits the text.
        if (column && column->name == "C6")
            DOCU();
        else
            CAMBIATEXTO();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// A new link simply replaces the former one. protocol_ gets the entry before it is handed to
// createFormats, so the formats never start with a protocol that still points to the previous
// entry.
void VCONTABILIDAD::CREAENLACE(EDICIONASIENTOS& entry) {
    entry_ = &entry;
    protocol_.setEntry(&entry);
    formats_ = printing::createFormats("CO", core::TRADUCE_("CONTABILIDAD"), this, protocol_);
}

void VCONTABILIDAD::QUITAENLACE(EDICIONASIENTOS& entry) {
    // Only the entry now linked may undo the link. If entry B is linked before the older entry A
    // is destroyed, A's late call arrives here with entry_ == &B and must leave B in place.
    if (entry_ != &entry) return;
    entry_ = nullptr;
    protocol_.setEntry(nullptr);
    formats_.reset();
}

std::string VCONTABILIDAD::tabCaption() { return core::TRADUCE_("Contabilidad"); }

void VCONTABILIDAD::setCaption(const std::string& caption) {
    caption_->setText(platform::toQString(caption));
}
std::string VCONTABILIDAD::caption() const { return platform::fromQString(caption_->text()); }
std::string VCONTABILIDAD::text() const { return text_->TEXTVALUE(); }
void VCONTABILIDAD::setText(const std::string& text) { text_->TEXTVALUE(text); }
std::string VCONTABILIDAD::notes() const {
    // The notes keep the program's line ends.
    QString text = notes_->toPlainText();
    // The editor's text has bare "\n" ends, so "a\nb" leaves as "a\r\nb" with no risk of doubling
    // a "\r".
    text.replace("\n", "\r\n");
    return platform::fromQString(text);
}
// The inverse of notes(): "a\r\nb" is shown as two lines and read back with the same ends. Text
// that arrives with a bare "\n" is read back with "\r\n".
void VCONTABILIDAD::setNotes(const std::string& notes) {
    QString text = platform::toQString(notes);
    text.replace("\r\n", "\n");
    notes_->setPlainText(text);
}
std::string VCONTABILIDAD::document() const { return document_->TEXTVALUE(); }
void VCONTABILIDAD::setDocument(const std::string& document) { document_->TEXTVALUE(document); }

// Column widths arrive in characters and are turned into pixels with the list's average character
// width: a width of 10 at 6 pixels a character gives (10 + 2) * 6 = 72.
void VCONTABILIDAD::CABECERAS(const std::vector<EntryListColumn>& columns) {
    const int character = list_->fontMetrics().averageCharWidth();
    std::vector<ui::ListViewHeader> headers;
    for (const EntryListColumn& column : columns)
        // Two characters more for the cell's margins.
        headers.emplace_back(column.heading, (column.width + 2) * character, column.alignment);
    listView_->CABECERAS(headers);
}

void VCONTABILIDAD::NUEVOREGISTRO(const std::vector<std::string>& cells, bool selected) {
    runtime::Array values;
    for (const std::string& cell : cells) values.emplace_back(cell);
    listView_->NUEVOREGISTRO(values, selected);
}

std::vector<int> VCONTABILIDAD::ASELECCIONADOS() const { return listView_->ASELECCIONADOS(); }

std::optional<ui::DateRange> VCONTABILIDAD::askDateRange() { return LEEDESDEHASTACONTA(this); }

void VCONTABILIDAD::showPlanHelp(const std::string& account) { AYUDAPGC(this, account); }

// A disabled page takes no clicks or keys, so no second operation can be started from it while the
// first one waits for the user. The operation must be finished when it returns, since the page is
// enabled again at once.
void VCONTABILIDAD::whileDisabled(const std::function<void()>& operation) {
    setEnabled(false);
    operation();
    setEnabled(true);
}

void VCONTABILIDAD::CAMBIATEXTO() {
    if (entry_) entry_->CAMBIATEXTO();
}
// Reached from the button and from a double click on column "C6".
void VCONTABILIDAD::DOCU() {
    if (entry_) whileDisabled([this] { entry_->CAMBIADOCU(); });
}
void VCONTABILIDAD::NEGATIVO() {
    if (entry_) whileDisabled([this] { entry_->NEGATIVO(); });
}
void VCONTABILIDAD::BORRATEXTODOCU() {
    if (entry_) entry_->BORRATEXTODOCU();
}
void VCONTABILIDAD::MAYOR() {
    if (entry_) entry_->MAYOR();
}
void VCONTABILIDAD::EXTRACTO() {
    if (entry_) entry_->EXTRACTO();
}
void VCONTABILIDAD::PGC() {
    if (entry_) entry_->PGC();
}

void VCONTABILIDAD::FUSION() {
    if (!entry_) return;
    XFusionTarget target(this);
    // The namespace is needed: inside the class the plain name finds this method, which hides the
    // free function.
    accounting::FUSION(*entry_, entryHeading(*this, owner_), owner_, target);
}

// The keys depend on the entry's number of lines and on the owner, so they are gathered afresh at
// each call.
void VCONTABILIDAD::FUSIONCLAVES() {
    if (!entry_) return;
    std::vector<std::pair<std::string, std::string>> keys;
    for (const MergeKey& key : entryMergeKeys(entry_->NUMAPUNTES(), owner_))
        keys.emplace_back(key.key, key.description);
    output::XFUSION merge(this);
    merge.NOTEPADCLAVES(caption(), keys, 0, "??", {});
}

// Tests formats_ rather than entry_; the two are set and cleared together, so printing is off
// whenever no entry is linked.
void VCONTABILIDAD::FORMIMPRESION() {
    if (formats_) formats_->PORDEFECTOIMPRIME(caption());
}
void VCONTABILIDAD::FORMEDICION() {
    if (formats_) formats_->chooseFromMenu(true, [this](int chosen) { MENUCOMMAND(chosen); });
}
// Can be called directly as well as from the menu's callback, so it tests formats_ for itself.
void VCONTABILIDAD::MENUCOMMAND(int item) {
    if (formats_) formats_->MENUEJECUTA(item, caption());
}

}  // namespace vyr::accounting
