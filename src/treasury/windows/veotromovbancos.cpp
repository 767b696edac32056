/*
 * Builds a small dialog from a template and keeps its edits in memory, writing nothing to a table.
 * POSTINIT creates the concept field and wires the buttons, and SETUP2 then loads the values.
 * CONTROLERRORES refuses a blank concept, and GRABADATOS_ copies the controls into the accepted
 * members for the caller to read. SETUP2 has to come before the user works with the dialog,
 * because the references object doesn't exist until then.
 */
#include "treasury/windows/veotromovbancos.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include "accounting/references.h"
#include "common/windows/bitmap_resources.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "core/windows/error_focus.h"
#include "core/windows/window_texts.h"
#include "data/field_formats.h"
#include "parties/windows/control_helpers.h"
#include "platform/system_text.h"
#include "runtime/text.h"
#include "ui/windows/keldorsle.h"

namespace vyr::treasury {

namespace {

using platform::ControlKind;

// The concept field isn't listed: POSTINIT places it at x 48, just right of its label, which ends
// at 44.
platform::DialogTemplate vEOtroMovBancos() {
    platform::DialogTemplate t;
    t.name = "VEOTROMOVBANCOS";
    t.width = 452;
    t.height = 101;
    t.controls = {
        {105, ControlKind::StaticText, "FIXEDTEXT1", 4, 8, 40, 12,
         "Concepto :", platform::ControlStyle::Right},
        {104, ControlKind::GroupBox, "GROUPBOX1", 4, 24, 444, 50, "Observaciones"},
        {101, ControlKind::MultiLineEdit, "NOTAS", 8, 34, 400, 36},
        {103, ControlKind::Button, "BORRAR", 412, 34, 32, 14, "-"},
        {102, ControlKind::Button, "REF", 412, 52, 32, 14, "Ref"},
        {106, ControlKind::StaticText, "AVISO", 4, 80, 300, 12,
         "En contabilidad no se genera ningún asiento."},
        {107, ControlKind::Button, "COPIARORIGEN", 360, 80, 88, 14, "Copiar origen"},
    };
    return platform::withW1252Texts(t);
}

}  // namespace

VEOTROMOVBANCOS::VEOTROMOVBANCOS(QWidget* owner) : ui::JDDW(owner, vEOtroMovBancos()) {
    setObjectName(QStringLiteral("VEOTROMOVBANCOS"));
    // During construction this virtual call resolves to this class's own POSTINIT.
    POSTINIT();
}

// Defined here because the header only forward declares ACTREF, and unique_ptr needs the complete
// type to delete it.
VEOTROMOVBANCOS::~VEOTROMOVBANCOS() = default;

void VEOTROMOVBANCOS::POSTINIT() {
    text_ = parties::maskedField(*this, "TEXTO", 48, 8, 396, data::C64M());
    notes_ = control<QPlainTextEdit>(101);
    notes_->installEventFilter(this);
    QFont bold = control<QWidget>(106)->font();
    bold.setBold(true);
    control<QWidget>(106)->setFont(bold);
    auto* clearNotes = control<QPushButton>(103);
    clearNotes->setIcon(QIcon(common::BMPMENOS{}));
    clearNotes->setText({});
    clearNotes->setToolTip(platform::toQString(core::TRADUCE_("Borra todo el texto")));
    QObject::connect(clearNotes, &QPushButton::clicked, this, [this] { INFORMACIONBORRAR(); });
    QObject::connect(control<QPushButton>(107), &QPushButton::clicked, this,
                     [this] { COPIARORIGEN(); });
    QObject::connect(control<QPushButton>(102), &QPushButton::clicked, this, [this] {
        // Null until SETUP2 has run; a click before that does nothing.
        if (references_) references_->EDITA();
    });
    core::W_(this);
}

// Each event still goes on to the base class, so the focus change itself takes place as usual.
bool VEOTROMOVBANCOS::eventFilter(QObject* watched, QEvent* event) {
    if (watched == notes_) {
        if (event->type() == QEvent::FocusIn) ENTERMUEVE(false);
        if (event->type() == QEvent::FocusOut) ENTERMUEVE(true);
    }
    return ui::JDDW::eventFilter(watched, event);
}

void VEOTROMOVBANCOS::SETUP2(const std::string& originNotes, const std::string& text,
                             const std::string& notes, const std::vector<int>& references) {
    originNotes_ = originNotes;
    text_->TEXTVALUE(text);
    notes_->setPlainText(platform::toQString(notes));
    QPushButton* button = control<QPushButton>(102);
    // The callback keeps the button's pointer, so it must not outlive the dialog's controls. A
    // second SETUP2 replaces the whole object.
    references_ = std::make_unique<accounting::ACTREF>(
        this, "B", 0,
        [button](const std::string& caption) { button->setText(platform::toQString(caption)); });
    references_->PONNUEVAS(references);
    references_->CAPTION();
}

// Replaces whatever was typed, and setPlainText also resets the undo history, so the user can't
// take it back.
void VEOTROMOVBANCOS::COPIARORIGEN() { notes_->setPlainText(platform::toQString(originNotes_)); }

void VEOTROMOVBANCOS::INFORMACIONBORRAR() { notes_->clear(); }

std::optional<bool> VEOTROMOVBANCOS::CONTROLERRORES() {
    // Trimmed at both ends, so a concept of blanks counts as missing.
    if (!runtime::alltrim(text_->TEXTVALUE()).empty()) return true;
    core::MUESTRAERRORF(core::TRADUCE_("Falta la descripci\xF3n"), text_);
    return false;
}

bool VEOTROMOVBANCOS::GRABADATOS_() {
    // Trailing blanks go and leading ones stay: "  Pago  " is kept as "  Pago".
    acceptedText = std::string(runtime::rtrim(text_->TEXTVALUE()));
    acceptedNotes = platform::fromQString(notes_->toPlainText());
    acceptedReferences = references_ ? references_->ANUEVAS() : std::vector<int>{};
    NUEVORECNO = 1;
    return true;
}

}  // namespace vyr::treasury
