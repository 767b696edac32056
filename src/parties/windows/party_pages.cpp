/*
 * Builds the pages for editing a customer or supplier: identity and address, defaults for new
 * invoices, bank data, IRPF and receipts. Each page starts from a template of fixed controls, to
 * which its constructor adds entry fields, focus order and button connections where needed.
 * Contacts, references, adjustments and due-date defaults are worked on through objects of the
 * owning VEPARTES, while account, postal-code and type choices are handled here. On the pages that
 * watch their line edits, key presses and focus changes come back through an event filter, which
 * moves the focus on Enter and refreshes what depends on a field being left.
 */
#include "parties/windows/party_pages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <filesystem>

#include "accounting/account_code.h"
#include "accounting/references.h"
#include "accounting/windows/edicioncuentas.h"
#include "accounting/windows/tipovtos.h"
#include "common/fichtemporal.h"
#include "common/text_routines.h"
#include "common/windows/bitmap_resources.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "core/windows/window_texts.h"
#include "data/field_formats.h"
#include "output/xfusion.h"
#include "parties/party_editing.h"
#include "parties/party_lookups.h"
#include "parties/party_types.h"
#include "parties/windows/control_helpers.h"
#include "parties/windows/party_editor.h"
#include "platform/file_routines.h"
#include "platform/system_text.h"
#include "platform/windows/page_templates.h"
#include "runtime/text.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "ui/windows/keldorsle.h"

namespace vyr::parties {

namespace {

using platform::ControlKind;
using platform::DialogControl;
using platform::DialogTemplate;
using platform::fromQString;
using platform::toQString;
using platform::ControlStyle::Right;

constexpr std::uint32_t kHeadingBlue = 0x0080C0;
const platform::ControlFont kHeadingFont{"Microsoft Sans Serif", 9, true};

DialogControl heading(int id, const char* name, int x, int y, int width, const char* text) {
    DialogControl c{id,   ControlKind::StaticText,          name,        x, y, width, 11,
                    text, platform::ControlStyle::Centered, kHeadingFont};
    c.textColor = 0xFFFFFF;
    c.backgroundColor = kHeadingBlue;
    return c;
}

accounting::SLECUENTA* accountField(platform::TemplateDialog& page, const char* name, int x,
                                    int y) {
    // The page is the Qt parent and deletes the field. The position and the fixed size of 60 by 12
    // are in template units, turned into pixels here, so the template has to leave that gap free.
    auto* edit = new accounting::SLECUENTA(&page);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(page.units().toPixels(x, y, 60, 12));
    return edit;
}

// The field after (`forward`) or before `from` in the focus chain that takes
// the focus from the keyboard.
void moveFocus(QWidget* from, bool forward) {
    // One step along Qt's focus chain, a ring through the whole window and not just the page, so
    // the walk can leave the page after its last field.
    const auto step = [forward](QWidget* w) {
        return forward ? w->nextInFocusChain() : w->previousInFocusChain();
    };
    QWidget* next = step(from);
    // Skips what is disabled, hidden or not reachable by Tab. Coming round to `from` ends the
    // walk, so a window with a single usable field keeps the focus there instead of looping for
    // ever.
    while (next && next != from &&
           !(next->isEnabled() && next->isVisible() && (next->focusPolicy() & Qt::TabFocus))) {
        next = step(next);
    }
    // The Tab reasons make a line edit select its text, as the real Tab key would.
    if (next) next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

// Enter in a single-line field moves the focus to the next field of the page;
// with `arrows`, Down does too and Up goes back to the field before.
bool enterMovesOn(QObject* watched, QEvent* event, bool arrows = false) {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* press = static_cast<QKeyEvent*>(event);
    const int key = press->key();
    auto* edit = qobject_cast<QLineEdit*>(watched);
    // Other widgets and combinations with Ctrl or Alt keep their own handling. Shift is not
    // tested, so Shift+Enter moves on as well.
    if (!edit || (press->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const bool arrow = arrows && (key == Qt::Key_Up || key == Qt::Key_Down);
    if (!enter && !arrow) return false;
    // The account fields expand their code on Enter first; one that refuses
    // its code keeps the focus.
    if (enter) {
        if (auto* account = qobject_cast<accounting::SLECUENTA*>(edit)) {
            // A refused code answers true without moving: the key is used up and the cursor stays
            // in the account field.
            if (account->PULSADOENTER().refused()) return true;
        }
    }
    // Up is the one key that goes back, and it gets this far only with `arrows`.
    moveFocus(edit, key != Qt::Key_Up);
    return true;
}

void watchLineEdits(QObject* page) {
    // Makes the page the event filter of the line edits that exist at this moment, nested ones
    // included. Fields made later are missed, so the constructors call this after creating theirs.
    for (QLineEdit* edit : page->findChildren<QLineEdit*>()) edit->installEventFilter(page);
}

// The single-line entry fields are not listed; the constructor of TC_BASE puts them in the gaps.
// The LCUENTA label ends at 200 + 40 = 240, its field takes 244 to 304 and the button starts at
// 306, so moving one means moving all three.
DialogTemplate tcBase() {
    DialogTemplate t = platform::pageTemplate("TC_BASE", 505, 239);
    // Accented letters are hex escapes. An escape takes in every hex digit that follows it, so a
    // text with a digit or a letter from a to f straight after one needs its literal split in two.
    t.controls = {
        {120, ControlKind::GroupBox, "GIDENTIFICACION", 4, 2, 497, 80, "Identificaci\xF3n"},
        {121, ControlKind::StaticText, "LNIF", 8, 16, 86, 10, "N\xBA ident. Fiscal/NIF :", Right},
        {122, ControlKind::StaticText, "LCUENTA", 200, 16, 40, 10, "Cuenta :", Right},
        {101, ControlKind::Button, "BUSCARCUENTA", 306, 14, 16, 13, "..."},
        {132, ControlKind::StaticText, "LANTICIPOS", 326, 16, 80, 10,
         "Cuenta de anticipos :", Right},
        {131, ControlKind::Button, "BUSCARCUENTAANTICIPOS", 474, 14, 16, 13, "..."},
        {117, ControlKind::StaticText, "LNOMBRE", 8, 34, 86, 10, "Nombre :", Right},
        {118, ControlKind::StaticText, "LCOMERCIAL", 8, 50, 86, 10, "N. Comercial :", Right},
        {111, ControlKind::Button, "REFERENCIAS", 400, 48, 40, 14, "Ref",
         platform::ControlStyle::None, platform::ControlFont{"MS Sans Serif", 8, true}},
        {129, ControlKind::Button, "FOTO", 446, 48, 44, 14, "Imagen"},
        {119, ControlKind::GroupBox, "GDIRECCION", 4, 84, 260, 94, "Direcci\xF3n"},
        {112, ControlKind::StaticText, "LDOMICILIO", 8, 98, 56, 10, "Domicilio :", Right},
        {113, ControlKind::StaticText, "LLOCALIDAD", 8, 114, 56, 10, "Localidad :", Right},
        {114, ControlKind::StaticText, "LPROVINCIA", 8, 130, 56, 10, "Provincia :", Right},
        {115, ControlKind::StaticText, "LCODPOSTAL", 8, 146, 56, 10, "Cod. Postal :", Right},
        {133, ControlKind::Button, "GUARDARCODPOSTAL", 106, 144, 14, 13, "+"},
        {116, ControlKind::StaticText, "LAPCORREOS", 122, 146, 70, 10, "Apdo de Correos :", Right},
        {123, ControlKind::GroupBox, "GOBSERVACIONES", 4, 180, 260, 56, "Observaciones"},
        {110, ControlKind::MultiLineEdit, "NOTAS", 10, 192, 248, 40},
        heading(124, "OTROSDATOS", 270, 86, 231, "Otros datos"),
        {125, ControlKind::ListView, "LVCONTACTOS", 270, 100, 210, 136},
        {128, ControlKind::Button, "CONTACTOSMAS", 484, 100, 16, 14, "+"},
        {127, ControlKind::Button, "CONTACTOSMENOS", 484, 116, 16, 14, "-"},
        {126, ControlKind::Button, "CONTACTOSCAMBIAR", 484, 132, 16, 14, "C"},
    };
    return t;
}

// The wording is the customers'. SETUP replaces the titles of 117 and 119 for suppliers and finds
// them by those numbers, so the numbers must stay. OPERACION and IVA start empty and get their
// text from showType.
DialogTemplate tcNFact() {
    DialogTemplate t = platform::pageTemplate("TC_NFACT", 505, 239);
    const platform::ControlFont plus{"Microsoft Sans Serif", 12, true};
    t.controls = {
        heading(115, "CABECERA", 4, 2, 497,
                "Datos generados autom\xE1ticamente en nuevas facturas"),
        {107, ControlKind::GroupBox, "GTIPOS", 4, 16, 497, 44, {}},
        {110, ControlKind::StaticText, "LOPERACION", 8, 28, 70, 10, "Tipo de factura :", Right},
        {112, ControlKind::CheckBox, "DEFOP", 82, 28, 12, 10},
        {104, ControlKind::Button, "BUSCAROPERACION", 96, 26, 16, 13, "..."},
        {108,
         ControlKind::StaticText,
         "OPERACION",
         116,
         28,
         380,
         10,
         {},
         platform::ControlStyle::Border},
        {111, ControlKind::StaticText, "SISTIMP", 8, 44, 70, 10, "Tipo de IVA :", Right},
        {113, ControlKind::CheckBox, "DEFIVA", 82, 44, 12, 10},
        {105, ControlKind::Button, "BUSCARIVA", 96, 42, 16, 13, "..."},
        {109, ControlKind::StaticText, "IVA", 116, 44, 380, 10, {}, platform::ControlStyle::Border},
        {106, ControlKind::GroupBox, "GAJUSTES", 4, 62, 300, 174, "Ajustes autom\xE1ticos"},
        {103, ControlKind::ListView, "LVAJUSTES", 10, 74, 270, 156},
        {100, ControlKind::Button, "AJUSTESMAS", 284, 74, 16, 14, "+"},
        {101, ControlKind::Button, "AJUSTESMENOS", 284, 90, 16, 14, "-"},
        {102, ControlKind::Button, "AJUSTESCAMBIAR", 284, 106, 16, 14, "C"},
        {117, ControlKind::GroupBox, "GBFORMA", 308, 62, 193, 34, "Forma de cobro"},
        {118, ControlKind::ComboBox, "FORMASPAGO", 314, 76, 160, 80},
        {124, ControlKind::Button, "MASTIPOSVTO", 478, 75, 16, 14, "+",
         platform::ControlStyle::None, plus},
        {119, ControlKind::GroupBox, "GBDONDE", 308, 98, 193, 50, "Se cobra a trav\xE9s de"},
        {120, ControlKind::Button, "BUSCAREP", 314, 110, 16, 13, "..."},
        {121, ControlKind::StaticText, "EP", 334, 112, 140, 10, "Sin determinar",
         platform::ControlStyle::Border},
        {122, ControlKind::Button, "BORRAREP", 478, 110, 16, 13, "-"},
        {123, ControlKind::CheckBox, "PAGOINMEDIATO", 314, 130, 184, 10,
         "Cobro inmediato en nuevas facturas"},
        {116, ControlKind::GroupBox, "GDECLTERC", 308, 150, 193, 34, "Declaraci\xF3n de terceros"},
        {114, ControlKind::ComboBox, "DECLTERC", 314, 164, 180, 80},
    };
    return t;
}

// FORM20DIGITOS starts empty under the account number and is filled by PON24DIGITOS. The
// constructor adds the seven entry fields, each 2 units above the height of its label: LTITULAR is
// at 18 and BANCO_TIT at 16.
DialogTemplate tcBanco() {
    DialogTemplate t = platform::pageTemplate("TC_BANCO", 506, 239);
    t.controls = {
        {104, ControlKind::GroupBox, "GBANCO", 4, 2, 497, 130, "Datos Bancarios"},
        {108, ControlKind::StaticText, "LTITULAR", 8, 18, 90, 10, "Titular :", Right},
        {105, ControlKind::StaticText, "LENTIDAD", 8, 34, 90, 10, "Entidad :", Right},
        {106, ControlKind::StaticText, "LSUCURSAL", 8, 50, 90, 10, "Sucursal :", Right},
        {107, ControlKind::StaticText, "LCUENTA", 8, 66, 90, 10, "N\xFAmero de cuenta:", Right},
        {109, ControlKind::Button, "AUXILIAR", 440, 64, 50, 14, "Ayuda",
         platform::ControlStyle::Hidden},
        {110,
         ControlKind::StaticText,
         "FORM20DIGITOS",
         102,
         80,
         300,
         10,
         {},
         platform::ControlStyle::Centered,
         platform::ControlFont{"Microsoft Sans Serif", 8, true}},
        {112, ControlKind::StaticText, "LMANDATO", 5, 98, 97, 10,
         "SEPA-Referencia mandato :", Right},
        {113, ControlKind::StaticText, "LFMANDATO", 260, 98, 90, 10,
         "SEPA-Fecha del mandato :", Right},
        {115, ControlKind::StaticText, "LBIC", 8, 114, 90, 10, "Codigo BIC :", Right},
    };
    return t;
}

// The gap between the label, which ends at 68, and the button at 136 is for CUENTAIRPF, which the
// constructor sets at 72 with a width of 60.
DialogTemplate tpIrpf() {
    DialogTemplate t = platform::pageTemplate("TP_IRPF", 250, 136);
    t.controls = {
        {105, ControlKind::GroupBox, "GIRPF", 4, 2, 242, 36, "IRPF"},
        {100, ControlKind::StaticText, "LIRPF", 8, 18, 60, 10, "Cuenta IRPF :", Right},
        {101, ControlKind::Button, "BUSCARIRPF", 136, 16, 16, 13, "..."},
        {104, ControlKind::GroupBox, "GCAJA", 4, 42, 242, 30, "IVA-Criterio de caja"},
        {103, ControlKind::CheckBox, "CCAJA", 10, 56, 200, 10, "Por defecto en nuevas facturas"},
    };
    return t;
}

// The two date fields are added by the constructor at 72 and 214, just right of the labels that
// end at 68 and 210.
DialogTemplate tcRecibos() {
    DialogTemplate t = platform::pageTemplate("TC_RECIBOS", 505, 239);
    t.controls = {
        {106, ControlKind::GroupBox, "GFECHAS", 4, 2, 497, 30, "Fechas"},
        {105, ControlKind::StaticText, "LALTA", 8, 16, 60, 10, "Fecha de alta :", Right},
        {107, ControlKind::StaticText, "LBAJA", 150, 16, 60, 10, "Fecha de baja :", Right},
        heading(111, "CABECERA", 4, 36, 497, "Programaci\xF3n de recibos"),
        {110, ControlKind::ListView, "LV", 4, 50, 440, 186},
        {102, ControlKind::Button, "MAS", 448, 50, 20, 14, "+"},
        {103, ControlKind::Button, "MENOS", 448, 66, 20, 14, "-"},
        {104, ControlKind::Button, "CAMBIAR", 448, 82, 20, 14, "C"},
        {112, ControlKind::Button, "COPIAR", 448, 102, 50, 14, "Copiar"},
        {108, ControlKind::Button, "ARRIBA", 448, 122, 20, 14, "^"},
        {109, ControlKind::Button, "ABAJO", 448, 138, 20, 14, "v"},
    };
    return t;
}

// A name without a control on the page is passed over silently. The text goes through TRADUCE_
// here, so callers hand it over untranslated.
void tip(platform::TemplateDialog& page, const char* name, const char* tip) {
    if (QWidget* w = page.control(name)) w->setToolTip(toQString(core::TRADUCE_(tip)));
}

// The search picture on each named chooser button of `page`, in place of
// its dots (the letter buttons get theirs from ui::explainShortButton).
void searchPictures(platform::TemplateDialog& page, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (auto* b = page.control<QPushButton>(name)) {
            b->setIcon(QIcon(common::BMPBUSCAR{}));
            b->setText({});
        }
    }
}

}  // namespace

TC_BASE::TC_BASE(VEPARTES& owner) : platform::TemplateDialog(tcBase(), &owner), owner_(owner) {
    setObjectName(QStringLiteral("TC_BASE"));
    // Chooses between two formats, such as C64 and C64M, for the five name and address fields. The
    // casts below give both branches of each conditional one type.
    const bool lower = settings::programSettings().SIMINUSCULAS;
    NIF = maskedField(*this, "NIF", 98, 14, 90, data::C20M());
    CUENTA = accountField(*this, "CUENTA", 244, 14);
    CUENTAANTICIPOS = accountField(*this, "CUENTAANTICIPOS", 410, 14);
    // The party's save makes both accounts when the chart lacks them.
    CUENTA->existingOnly = false;
    CUENTAANTICIPOS->existingOnly = false;
    NOMBRE = maskedField(*this, "NOMBRE", 98, 32, 392,
                         lower ? dbf::FIELDSPEC(data::C128()) : dbf::FIELDSPEC(data::C128M()));
    COMERCIAL = maskedField(*this, "COMERCIAL", 98, 48, 296,
                            lower ? dbf::FIELDSPEC(data::C64()) : dbf::FIELDSPEC(data::C64M()));
    DOMICILIO = maskedField(*this, "DOMICILIO", 68, 96, 190,
                            lower ? dbf::FIELDSPEC(data::C64()) : dbf::FIELDSPEC(data::C64M()));
    LOCALIDAD = maskedField(*this, "LOCALIDAD", 68, 112, 190,
                            lower ? dbf::FIELDSPEC(data::C64()) : dbf::FIELDSPEC(data::C64M()));
    PROVINCIA = maskedField(*this, "PROVINCIA", 68, 128, 190,
                            lower ? dbf::FIELDSPEC(data::C20()) : dbf::FIELDSPEC(data::C20M()));
    COD_POSTAL = maskedField(*this, "COD_POSTAL", 68, 144, 36, data::C5N());
    AP_CORREOS = maskedField(*this, "AP_CORREOS", 196, 144, 36, data::C5N());
    NOTAS = control<QPlainTextEdit>("NOTAS");
    REFERENCIAS = control<QPushButton>("REFERENCIAS");
    LVCONTACTOS = control<QTreeWidget>("LVCONTACTOS");
    GUARDARCODPOSTALBOTON = control<QPushButton>("GUARDARCODPOSTAL");
    // The fields were made after the template's controls, so the chain is set by hand in reading
    // order. Each call hangs the second field behind the first, so the pairs have to run from
    // first to last. moveFocus walks this same chain, which makes it the path of Enter too.
    setTabOrder(NIF, CUENTA);
    setTabOrder(CUENTA, CUENTAANTICIPOS);
    setTabOrder(CUENTAANTICIPOS, NOMBRE);
    setTabOrder(NOMBRE, COMERCIAL);
    setTabOrder(COMERCIAL, DOMICILIO);
    setTabOrder(DOMICILIO, LOCALIDAD);
    setTabOrder(LOCALIDAD, PROVINCIA);
    setTabOrder(PROVINCIA, COD_POSTAL);
    setTabOrder(COD_POSTAL, AP_CORREOS);
    setTabOrder(AP_CORREOS, NOTAS);
    onClick(*this, "BUSCARCUENTA", [this] { BUSCARCUENTA(); });
    onClick(*this, "BUSCARCUENTAANTICIPOS", [this] { BUSCARCUENTAANTICIPOS(); });
    onClick(*this, "CONTACTOSMAS", [this] { CONTACTOSMAS(); });
    onClick(*this, "CONTACTOSMENOS", [this] { CONTACTOSMENOS(); });
    onClick(*this, "CONTACTOSCAMBIAR", [this] { CONTACTOSCAMBIAR(); });
    onClick(*this, "GUARDARCODPOSTAL", [this] { GUARDARCODPOSTAL(); });
    // The page stays disabled while the references pop-up is open.
    onClick(*this, "REFERENCIAS", [this] {
        setEnabled(false);
        owner_.references().EDITA();
        setEnabled(true);
    });
    onClick(*this, "FOTO", [this] { owner_.FOTO(); });
    QObject::connect(LVCONTACTOS, &QTreeWidget::itemDoubleClicked, this,
                     [this] { CONTACTOSCAMBIAR(); });
    tip(*this, "GUARDARCODPOSTAL",
        "Guarda esta localidad y provincia para asociarla a este cod.postal");
    searchPictures(*this, {"BUSCARCUENTA", "BUSCARCUENTAANTICIPOS"});
    // Follows the setting that also governs the lookup in eventFilter: with SICODPOSTAL off, the
    // page neither looks places up nor offers to store them.
    GUARDARCODPOSTALBOTON->setVisible(settings::programSettings().SICODPOSTAL);
    watchLineEdits(this);
    // eventFilter depends on seeing this field lose the focus. Qt keeps a filter object once per
    // watched object, so installing the page again does not run it twice.
    COD_POSTAL->installEventFilter(this);
    core::W_(this);
}

bool TC_BASE::eventFilter(QObject* watched, QEvent* event) {
    // Leaving the postal code with the town still blank looks the place up. A town already typed
    // is not overwritten, and nothing is looked up while the owner reports TRABAJANDO. The event
    // is not used up, so the field still gets it.
    if (watched == COD_POSTAL && event->type() == QEvent::FocusOut && !owner_.TRABAJANDO() &&
        settings::programSettings().SICODPOSTAL &&
        runtime::alltrim(LOCALIDAD->TEXTVALUE()).empty()) {
        BUSCACODPOSTAL();
    }
    // Enter in COD_POSTAL leads to the lookup above as well: moveFocus takes the focus away, and
    // the FocusOut this causes passes through the same filter.
    if (enterMovesOn(watched, event)) return true;
    return platform::TemplateDialog::eventFilter(watched, event);
}

void TC_BASE::SUGIERENOMBRE(const std::string& account) {
    // The account's title is offered only for a blank NOMBRE, so a typed name stays, and an
    // account without a title asks nothing. A refusal is not remembered: the next change of CUENTA
    // with the name still blank asks again.
    if (!runtime::alltrim(NOMBRE->TEXTVALUE()).empty()) return;
    const std::string title(runtime::alltrim(accounting::NOMBRECUENTA(account)));
    if (title.empty()) return;
    if (core::PREGUNTA(core::_1(core::TRADUCE_("¿ El nombre es : %1 ?"), title)))
        NOMBRE->TEXTVALUE(title);
}

void TC_BASE::BUSCARCUENTA() {
    // The suggestion is made only when the chooser answers true, from the text that CUENTA holds
    // by then.
    if (accounting::BUSCARCUENTASLEFT(*CUENTA, nullptr)) SUGIERENOMBRE(CUENTA->TEXTVALUE());
}

void TC_BASE::BUSCARCUENTAANTICIPOS() { accounting::BUSCARCUENTASLEFT(*CUENTAANTICIPOS, nullptr); }

void TC_BASE::CUENTACAMBIADA(const std::string& fieldName, const std::string& text) {
    // Other field names are ignored, so a change of the advances account suggests no name.
    if (fieldName == "CUENTA") SUGIERENOMBRE(text);
}

void TC_BASE::CONTACTOSMAS() {
    // Disabled while the contact is edited, so no second action can start from the page. Nothing
    // restores it automatically: an early exit added before the last line would have to enable the
    // page itself.
    setEnabled(false);
    owner_.contacts().MAS();
    setEnabled(true);
}

void TC_BASE::CONTACTOSMENOS() { owner_.contacts().MENOS(); }

void TC_BASE::CONTACTOSCAMBIAR() {
    setEnabled(false);
    owner_.contacts().CAMBIAR();
    setEnabled(true);
}

namespace {

// Runs the postal-code script with `rows` after the common ones; the reply
// file's name.
std::string runPostalCodeScript(QWidget* owner,
                                const std::vector<std::pair<const char*, std::string>>& rows) {
    // This name is returned even when CREAFICHERO fails and no script was run, so a caller has to
    // test that the file exists before reading it.
    const std::string reply = common::FICHTEMPORAL("resp");
    output::XFUSION runner(owner);
    if (!runner.CREAFICHERO()) return reply;
    runner.GRABA("C", "ORIGEN", "C",
                 runtime::Value(core::CARPETABIN + "exten\\internas\\varios\\CodPostal.py"));
    runner.GRABA("C", "FRESP", "C", runtime::Value(reply));
    for (const auto& [name, value] : rows) runner.GRABA("C", name, "C", runtime::Value(value));
    // Closed before the launch, so that the rows are complete when the script reads them.
    // BUSCACODPOSTAL looks for the reply as soon as this function returns and counts on the script
    // having written it by then.
    runner.CIERRA();
    runner.LANZADIRECTO();
    return reply;
}

}  // namespace

void TC_BASE::BUSCACODPOSTAL() {
    const std::string code(runtime::alltrim(COD_POSTAL->TEXTVALUE()));
    if (code.empty()) return;
    // SILEER "S" asks for the place of a code; GUARDARCODPOSTAL sends "N" with the town and
    // province to store them.
    const std::string reply = runPostalCodeScript(this, {{"CODPOSTAL", code}, {"SILEER", "S"}});
    std::error_code error;
    // Without a reply the town and province stay as they are. The error_code overloads keep file
    // errors from throwing out of the event filter that leads here.
    if (!std::filesystem::exists(reply, error)) return;
    const auto place = postalCodeReply(platform::readWholeFile(reply).value_or(std::string()));
    // Removed before the result is checked, so the temporary file goes even when the reply gives
    // no place.
    std::filesystem::remove(reply, error);
    if (!place) return;
    LOCALIDAD->TEXTVALUE(place->first);
    // The province is replaced whatever it held; the check before the lookup looks only at the
    // town.
    PROVINCIA->TEXTVALUE(place->second);
}

void TC_BASE::GUARDARCODPOSTAL() {
    const std::string code(runtime::alltrim(COD_POSTAL->TEXTVALUE()));
    const std::string town(runtime::alltrim(LOCALIDAD->TEXTVALUE()));
    const std::string province(runtime::alltrim(PROVINCIA->TEXTVALUE()));
    // Codes of one or two characters are turned away along with blanks, without a message: "28"
    // ends here, while "280" with a town and a province goes on to the question.
    if (code.size() <= 2 || town.empty() || province.empty()) return;
    if (!core::PREGUNTA(
            core::_3(core::TRADUCE_("¿ Asociamos el código postal %1 con la localidad %2 y la "
                                    "provincia %3 ?"),
                     code, town, province))) {
        return;
    }
    const std::string reply = runPostalCodeScript(
        this, {{"CODPOSTAL", code}, {"SILEER", "N"}, {"LOCALIDAD", town}, {"PROVINCIA", province}});
    std::error_code error;
    // Storing reads no answer, so a reply is just cleared away, and a missing file is no error.
    std::filesystem::remove(reply, error);
}

TC_NFACT::TC_NFACT(VEPARTES& owner) : platform::TemplateDialog(tcNFact(), &owner), owner_(owner) {
    setObjectName(QStringLiteral("TC_NFACT"));
    LVAJUSTES = control<QTreeWidget>("LVAJUSTES");
    BUSCAROPERACIONBOTON = control<QPushButton>("BUSCAROPERACION");
    BUSCARIVABOTON = control<QPushButton>("BUSCARIVA");
    OPERACIONTEXTO = control<QLabel>("OPERACION");
    IVATEXTO = control<QLabel>("IVA");
    SISTIMP = control<QLabel>("SISTIMP");
    DEFOP = control<QCheckBox>("DEFOP");
    DEFIVA = control<QCheckBox>("DEFIVA");
    DECLTERC = control<QComboBox>("DECLTERC");
    FORMASPAGO = control<QComboBox>("FORMASPAGO");
    EP = control<QLabel>("EP");
    PAGOINMEDIATO = control<QCheckBox>("PAGOINMEDIATO");
    onClick(*this, "BUSCAROPERACION", [this] { BUSCAROPERACION(); });
    onClick(*this, "BUSCARIVA", [this] { BUSCARIVA(); });
    onClick(*this, "AJUSTESMAS", [this] { AJUSTESMAS(); });
    onClick(*this, "AJUSTESMENOS", [this] { AJUSTESMENOS(); });
    onClick(*this, "AJUSTESCAMBIAR", [this] { AJUSTESCAMBIAR(); });
    onClick(*this, "BUSCAREP", [this] { owner_.dueDefaults().BUSCAREP(&owner_); });
    onClick(*this, "BORRAREP", [this] { owner_.dueDefaults().BORRAREP(); });
    onClick(*this, "MASTIPOSVTO", [this] { owner_.dueDefaults().MASTIPOS(this); });
    // Qt sends clicked for the user's action but not for setChecked, so setting the box from code
    // does not run DEFOPCAMBIADO and leaves OPERACION alone. The same holds for DEFIVA.
    QObject::connect(DEFOP, &QCheckBox::clicked, this, [this] { DEFOPCAMBIADO(); });
    QObject::connect(DEFIVA, &QCheckBox::clicked, this, [this] { DEFIVACAMBIADO(); });
    QObject::connect(LVAJUSTES, &QTreeWidget::itemDoubleClicked, this,
                     [this] { AJUSTESCAMBIAR(); });
    tip(*this, "MASTIPOSVTO", "Añade formas de cobro/pago");
    searchPictures(*this, {"BUSCAROPERACION", "BUSCARIVA", "BUSCAREP"});
    // The check boxes and lists of the page: Enter moves on.
    ENTERMUEVE(true);
    core::W_(this);
}

void TC_NFACT::SETUP(const std::string& partyKind) {
    // "C" keeps the template's wording. Any other kind gets the suppliers', and nothing puts the
    // first back, so a page serves one kind for its whole life. The letters are what showType
    // searches with, so this has to run before PONOPERACION and PONIVA. "R" occurs in both
    // branches: the VAT kind of customers and the operation kind of the others.
    if (partyKind == "C") {
        operationKind = "E";
        vatKind = "R";
        return;
    }
    operationKind = "R";
    vatKind = "S";
    // 117 and 119 are GBFORMA and GBDONDE in tcNFact. Setting the title as a property needs no
    // cast to the group box class.
    control(117)->setProperty("title", toQString(core::TRADUCE_("Forma de pago")));
    control(119)->setProperty("title", toQString(core::TRADUCE_("Se paga a través de")));
    PAGOINMEDIATO->setText(toQString(core::TRADUCE_("Pago inmediato en nuevas facturas")));
}

namespace {

// The page's line of one type (`vat`: the VAT type, else the operation type)
// of `kind` for `number` (0: the kind's default): the number kept in line with
// the box and the type's name (preceded by "Por defecto :" for the default).
void showType(int& number, QCheckBox* box, QPushButton* search, QLabel* text,
              const std::string& kind, bool vat) {
    // Number 0 asks for the kind's default. In a record, a first value above zero means that the
    // type exists, [2] is its number and [3] its name.
    const runtime::Array byDefault = typeRecord(kind, 0, vat);
    const runtime::Array type = number != 0 ? typeRecord(kind, number, vat) : byDefault;
    const bool hasDefault = !byDefault.empty() && byDefault[0].asNumber() > 0;
    search->setVisible(!box->isChecked());
    // With the box off and no number yet, the line adopts the default's own number. For a default
    // numbered 7, `number` becomes 7 and the bare name is shown; with the box on it stays 0 and
    // the name gets "Por defecto :" in front. `type` already holds the default's record in both
    // cases.
    if (!box->isChecked() && number == 0 && hasDefault)
        number = static_cast<int>(byDefault[2].asNumber());
    // Covers a number whose type is not found and a kind without a default. `number` is the page's
    // own OPERACION or IVA, so the reset to 0 changes the value the page holds and not just the
    // text. The size test protects the read of [3].
    if (type.empty() || type[0].asNumber() == 0 || type.size() < 4) {
        number = 0;
        text->clear();
        return;
    }
    std::string name(runtime::rtrim(type[3].asString()));
    if (number == 0) name = core::TRADUCE_("Por defecto :") + " " + name;
    text->setText(toQString(name));
}

// The type's "default" box changed: checked, the line follows the kind's
// default; unchecked over the default, the line keeps the default type as its
// own.
void defaultToggled(int& number, bool checked, const std::string& kind, bool vat) {
    // With a default numbered 7, checking the box over type 12 gives 0, and unchecking it then
    // gives 7, not 12, since the earlier number is not kept. Without a default the number stays 0.
    if (checked) {
        number = 0;
    } else if (number == 0) {
        const runtime::Array byDefault = typeRecord(kind, 0, vat);
        if (!byDefault.empty() && byDefault[0].asNumber() > 0)
            number = static_cast<int>(byDefault[2].asNumber());
    }
}

// A type chosen from its list with the page disabled meanwhile; true when
// one was and `number` holds it.
template <class Choose>
bool chooseType(QWidget& page, int& number, Choose choose) {
    page.setEnabled(false);
    const std::optional<ChosenType> chosen = choose();
    // Cancelling leaves `number` alone, and the false answer lets the callers skip redrawing the
    // line.
    if (chosen) number = chosen->code;
    page.setEnabled(true);
    return chosen.has_value();
}

}  // namespace

void TC_NFACT::PONOPERACION() {
    // Not a pure display step: it can change OPERACION, to the default's number or back to 0. It
    // has to be called after a change of OPERACION, DEFOP or the kind for text, button and number
    // to agree.
    showType(OPERACION, DEFOP, BUSCAROPERACIONBOTON, OPERACIONTEXTO, operationKind, false);
}

void TC_NFACT::PONIVA() { showType(IVA, DEFIVA, BUSCARIVABOTON, IVATEXTO, vatKind, true); }

void TC_NFACT::DEFOPCAMBIADO() {
    // The number is settled before the redraw, because showType puts "Por defecto :" in front
    // according to number 0 and not to the box.
    defaultToggled(OPERACION, DEFOP->isChecked(), operationKind, false);
    PONOPERACION();
}

void TC_NFACT::DEFIVACAMBIADO() {
    defaultToggled(IVA, DEFIVA->isChecked(), vatKind, true);
    PONIVA();
}

void TC_NFACT::BUSCAROPERACION() {
    // showType hides the search button while the box is checked, so a choice is made over an
    // unchecked box and its name appears without the default's prefix.
    if (chooseType(*this, OPERACION, [this] { return chooseOperationType(this, operationKind); }))
        PONOPERACION();
}

void TC_NFACT::BUSCARIVA() {
    if (chooseType(*this, IVA, [this] { return chooseVatTypeFromList(this, vatKind, true); }))
        PONIVA();
}

void TC_NFACT::AJUSTESMAS() {
    // Adding and changing disable the page until the editing returns; AJUSTESMENOS runs with the
    // page enabled.
    setEnabled(false);
    owner_.adjustments().EDITA(true, 1);
    setEnabled(true);
}

void TC_NFACT::AJUSTESMENOS() { owner_.adjustments().MENOS(); }

void TC_NFACT::AJUSTESCAMBIAR() {
    setEnabled(false);
    owner_.adjustments().CAMBIAR();
    setEnabled(true);
}

TC_BANCO::TC_BANCO(QWidget* owner) : platform::TemplateDialog(tcBanco(), owner) {
    setObjectName(QStringLiteral("TC_BANCO"));
    BANCO_TIT = maskedField(*this, "BANCO_TIT", 102, 16, 330, data::C64M());
    BANCO_NOM = maskedField(*this, "BANCO_NOM", 102, 32, 330, data::C64M());
    BANCO_SUC = maskedField(*this, "BANCO_SUC", 102, 48, 330, data::C64M());
    BANCO_DIG = bankAccountField(*this, "BANCO_DIG", 102, 64, 150);
    MANDATO = maskedField(*this, "MANDATO", 105, 96, 147, data::C30());
    F_MANDATO = maskedField(*this, "F_MANDATO", 354, 96, 60, data::D8());
    BIC = maskedField(*this, "BIC", 102, 112, 70, data::C11M());
    FORM20DIGITOS = control<QLabel>("FORM20DIGITOS");
    setTabOrder(BANCO_TIT, BANCO_NOM);
    setTabOrder(BANCO_NOM, BANCO_SUC);
    setTabOrder(BANCO_SUC, BANCO_DIG);
    setTabOrder(BANCO_DIG, MANDATO);
    setTabOrder(MANDATO, F_MANDATO);
    setTabOrder(F_MANDATO, BIC);
    // From here on the fields' focus events reach eventFilter, which uses BANCO_DIG and
    // FORM20DIGITOS, so both have to be set by now.
    watchLineEdits(this);
    core::W_(this);
    // Gives the label its first text without waiting for a focus event.
    PON24DIGITOS();
}

bool TC_BANCO::eventFilter(QObject* watched, QEvent* event) {
    // The formatted number is refreshed when any watched field gains or loses the focus, not at
    // each key, so it can lag while the account is being typed. Moving on with Enter or an arrow
    // changes the focus and so refreshes it too.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) PON24DIGITOS();
    if (enterMovesOn(watched, event, true)) return true;
    return platform::TemplateDialog::eventFilter(watched, event);
}

void TC_BANCO::PON24DIGITOS() {
    // BANCO_DIG is only read; the grouped form goes to the label alone. The label is named for 20
    // digits, but its text comes from FORM24DIGITOS.
    FORM20DIGITOS->setText(toQString(FORM24DIGITOS(BANCO_DIG->TEXTVALUE())));
}

TP_IRPF::TP_IRPF(QWidget* owner) : platform::TemplateDialog(tpIrpf(), owner) {
    setObjectName(QStringLiteral("TP_IRPF"));
    CUENTAIRPF = accountField(*this, "CUENTAIRPF", 72, 16);
    CCAJA = control<QCheckBox>("CCAJA");
    // The account field is made after the resource's controls: Enter in it
    // goes on to the check box below, not out of the page.
    setTabOrder(CUENTAIRPF, CCAJA);
    onClick(*this, "BUSCARIRPF", [this] { BUSCARIRPF(); });
    searchPictures(*this, {"BUSCARIRPF"});
    watchLineEdits(this);
    // The event filter handles Enter in line edits only; this covers the CCAJA check box.
    ENTERMUEVE(true);
    core::W_(this);
}

bool TP_IRPF::eventFilter(QObject* watched, QEvent* event) {
    // Called without `arrows`, so Up and Down stay with the account field.
    if (enterMovesOn(watched, event)) return true;
    return platform::TemplateDialog::eventFilter(watched, event);
}

void TP_IRPF::BUSCARIRPF() {
    // The page is disabled while the account is chosen. The chooser's answer is not needed, as no
    // name is suggested from this account.
    setEnabled(false);
    accounting::BUSCARCUENTASLEFT(*CUENTAIRPF, nullptr);
    setEnabled(true);
}

// Takes any widget as owner and keeps no link to the party editor: it makes the date fields, finds
// the list and sets the buttons' tips, but connects no button itself.
TC_RECIBOS::TC_RECIBOS(QWidget* owner) : platform::TemplateDialog(tcRecibos(), owner) {
    setObjectName(QStringLiteral("TC_RECIBOS"));
    FECHAALTA = maskedField(*this, "FECHAALTA", 72, 14, 60, data::D8());
    FECHABAJA = maskedField(*this, "FECHABAJA", 214, 14, 60, data::D8());
    LV = control<QTreeWidget>("LV");
    tip(*this, "MAS", "Añadir");
    tip(*this, "MENOS", "Borrar");
    tip(*this, "CAMBIAR", "Modificar");
    tip(*this, "COPIAR", "Copiar");
    tip(*this, "ARRIBA", "Arriba");
    tip(*this, "ABAJO", "Abajo");
    core::W_(this);
}

}  // namespace vyr::parties
