/*
 * Runs the dialog in which a user edits the lines of an entry template, or adjusts its values just
 * before a run. SETUP2 wraps the template in a TemplateEditorTable, lines_, and sets the grid over
 * it; the row buttons and the running imbalance work on that same table. Typed cells come in
 * through GRIDPONVALOR and calculated cells go out through COLUMNA. On accept, CONTROLERRORES
 * checks the values and GRABADATOS_ writes them into the template. lines_ and plantilla_ are null
 * until SETUP2 has run, so it must come before any use of the dialog.
 */
#include "accounting/windows/vectaplantillas.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "accounting/entry_template.h"
#include "accounting/windows/account_choosers.h"
#include "accounting/windows/edicioncuentas.h"
#include "common/date_routines.h"
#include "common/windows/bitmap_resources.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "core/windows/error_focus.h"
#include "core/windows/window_texts.h"
#include "data/field_formats.h"
#include "platform/system_text.h"
#include "runtime/text.h"
#include "ui/windows/jgride.h"

namespace vyr::accounting {

using platform::ControlKind;
namespace ControlStyle = platform::ControlStyle;
using runtime::Symbol;
using runtime::Value;

namespace {

// The banner's background tells the two modes apart: the dialog table starts with the editing
// colour and SETUP2 replaces it for a run.
constexpr std::uint32_t kEditingBanner = 0x0080C0;
constexpr std::uint32_t kRunningBanner = 0x800000;

// The grid is not in this table: the constructor places it inside GROUPBOX1, from x 10 to 490,
// which leaves the strip from 494 on for the row buttons. A change of width here has to be matched
// there.
platform::DialogTemplate editorTable() {
    platform::DialogTemplate t;
    t.name = "VECTAPLANTILLAS";
    t.caption = core::TRADUCE_("Edición de una plantilla");
    t.width = 530;
    t.height = 200;
    t.font = {"MS Shell Dlg", 8};
    const platform::ControlFont bannerFont{"Microsoft Sans Serif", 9, true};
    platform::DialogControl banner(112, ControlKind::StaticText, "ODCQUEHACE", 330, 4, 194, 12,
                                   core::TRADUCE_("EDICION DE LA PLANTILLA"),
                                   ControlStyle::Centered, bannerFont);
    banner.textColor = 0xFFFFFF;
    banner.backgroundColor = kEditingBanner;
    t.controls = {
        {103, ControlKind::StaticText, "ODCFIXEDTEXT1", 6, 6, 40, 10, core::TRADUCE_("Concepto :")},
        {100, ControlKind::Edit, "ODCTEXTO", 48, 4, 276, 12},
        banner,
        {104, ControlKind::GroupBox, "GROUPBOX1", 4, 20, 522, 152, core::TRADUCE_("Apuntes")},
        {106, ControlKind::Button, "OCCARRIBA", 498, 34, 22, 18},
        {105, ControlKind::Button, "OCCABAJO", 498, 56, 22, 18},
        {102, ControlKind::Button, "OCCAPUNTEMENOS", 498, 86, 22, 18},
        {107, ControlKind::Button, "OCCBUSCARCUENTA", 494, 116, 30, 14, core::TRADUCE_("Cuenta")},
        {108, ControlKind::StaticText, "ODCCTACUADRETIT", 6, 180, 66, 10,
         core::TRADUCE_("Cuenta de cuadre :")},
        {109, ControlKind::Button, "OCCBUSCARCTACUADRE", 74, 178, 16, 14},
        {110,
         ControlKind::StaticText,
         "ODCTEXTOCTACUADRE",
         94,
         180,
         230,
         10,
         {},
         ControlStyle::Border},
        {113, ControlKind::Button, "OCCBORRARCTACUADRE", 326, 178, 16, 14},
        {111,
         ControlKind::StaticText,
         "ODCIMPORTECUADRE",
         350,
         180,
         174,
         10,
         {},
         ControlStyle::Right},
    };
    return t;
}

}  // namespace

VECTAPLANTILLAS::VECTAPLANTILLAS(QWidget* owner) : ui::JDDW(owner, editorTable()) {
    concepto_ = control<QLineEdit>("ODCTEXTO");
    // QLineEdit applies its limit to setText as well, so a concept lengthened by its filled date
    // words is also cut at 64 characters.
    concepto_->setMaxLength(64);
    cuadre_ = control<QLabel>("ODCTEXTOCTACUADRE");
    importe_ = control<QLabel>("ODCIMPORTECUADRE");
    banner_ = control<QLabel>("ODCQUEHACE");
    grid_ = new ui::JGRIDE(this, *this);
    grid_->setObjectName(QStringLiteral("ODCDLV"));
    grid_->setGeometry(units().toPixels(10, 32, 480, 136));
    const std::pair<const char*, const char*> images[] = {{"OCCARRIBA", "BMPArriba"},
                                                          {"OCCABAJO", "BMPAbajo"},
                                                          {"OCCAPUNTEMENOS", "BMPMenos"},
                                                          {"OCCBUSCARCTACUADRE", "BMPBuscar"},
                                                          {"OCCBORRARCTACUADRE", "BMPMenos"}};
    for (const auto& [name, image] : images)
        control<QPushButton>(name)->setIcon(QIcon(common::loadBitmapResource(image)));
    const std::pair<const char*, void (VECTAPLANTILLAS::*)()> actions[] = {
        {"OCCARRIBA", &VECTAPLANTILLAS::ARRIBA},
        {"OCCABAJO", &VECTAPLANTILLAS::ABAJO},
        {"OCCAPUNTEMENOS", &VECTAPLANTILLAS::APUNTEMENOS},
        {"OCCBUSCARCUENTA", &VECTAPLANTILLAS::BUSCARCUENTA},
        {"OCCBUSCARCTACUADRE", &VECTAPLANTILLAS::BUSCARCTACUADRE},
        {"OCCBORRARCTACUADRE", &VECTAPLANTILLAS::BORRARCTACUADRE}};
    // The init-capture copies the member pointer, because the lambda outlives both the loop and
    // the `actions` array. With `this` as the context object the connections end with the dialog.
    for (const auto& [name, action] : actions)
        QObject::connect(control<QPushButton>(name), &QPushButton::clicked, this,
                         [this, action = action] { (this->*action)(); });
    // A virtual call made in a constructor reaches this class's own POSTINIT, never one of a
    // derived class. It comes last, when the controls and the grid exist.
    POSTINIT();
}

VECTAPLANTILLAS::~VECTAPLANTILLAS() = default;

void VECTAPLANTILLAS::POSTINIT() { core::W_(this); }

// The order matters: pagos_ is set first because the balancing text, the grid's columns and the
// imbalance depend on it, and lines_ must exist before setUpGrid and PONIMPORTE use it. Only a
// pointer to the template is kept, for GRABADATOS_ to write through.
void VECTAPLANTILLAS::SETUP2(CTAPLANTILLAS& plantilla, bool ejecutando, runtime::Date fecha,
                             bool pagos) {
    pagos_ = pagos;
    if (pagos_)
        for (const char* name :
             {"OCCBUSCARCTACUADRE", "ODCTEXTOCTACUADRE", "ODCCTACUADRETIT", "OCCBORRARCTACUADRE"})
            control(name)->hide();
    plantilla_ = &plantilla;
    PONCUENTACUADRE(plantilla.CCUADRE);
    lines_ = std::make_unique<TemplateEditorTable>(plantilla);
    setUpGrid();
    ejecutando_ = ejecutando;
    if (ejecutando_) {
        fecha_ = fecha;
        // The filled text is put in the edit field only, but accepting stores what the field
        // holds, so the template written after a run carries the actual date text.
        concepto_->setText(
            platform::toQString(common::EVALUACADENAFECHA(fecha, plantilla.CCONCEPTO)));
        PONIMPORTE();
        grid_->setFocus();
        QPalette palette = banner_->palette();
        palette.setColor(QPalette::Window, QColor(QRgb(kRunningBanner)));
        banner_->setPalette(palette);
        banner_->setText(
            platform::toQString(core::TRADUCE_("VALORES DE EJECUCION DE LA PLANTILLA...")));
    } else {
        // The concept is shown as stored, with its date words unfilled, so that accepting keeps
        // them for later runs.
        concepto_->setText(platform::toQString(plantilla.CCONCEPTO));
    }
}

// Builds the four columns and attaches the grid to the table of lines_. `define` returns the
// definition it has filled so that the caller can add the field format or the list of choices that
// belongs to that column.
void VECTAPLANTILLAS::setUpGrid() {
    using namespace ui;
    const std::string debit = TemplateEditorTable::sideText(false, pagos_);
    const std::string credit = TemplateEditorTable::sideText(true, pagos_);
    auto definitions = std::make_shared<GridDefinitions>(4);
    auto define = [&](std::size_t i, Symbol field, int kind, int width, std::string title,
                      int align, int edit) {
        GridDefinition& d = (*definitions)[i];
        d.DLV_SIMBOLO = field;
        d.DLV_TIPO = kind;
        d.DLV_LONGITUD = width;
        d.DLV_CABECERA = std::move(title);
        d.DLV_ALINEACION = align;
        d.DLV_EDICION = edit;
        d.elements = 7;
        return &d;
    };
    define(0, template_fields::IMPORTE, GridKind::Amount, 17, core::TRADUCE_("Importe"),
           GridAlign::Right, GridEdit::Text)
        ->DLV_EDICION_VARIOS.fieldSpec = std::make_shared<data::FEIMPORTES>();
    // The cell shows a text calculated by COLUMNA but is edited from a list that pairs each side's
    // text with "D" or "H". Choosing the credit text yields "H", which GRIDPONVALOR stores as
    // true.
    define(1, template_fields::DH, GridKind::Calculated, 10, pagos_ ? "P/C" : "D/H",
           GridAlign::Centre, GridEdit::List)
        ->DLV_EDICION_VARIOS.choices = {{debit, Value("D")}, {credit, Value("H")}};
    define(2, template_fields::CUENTA, GridKind::Text, core::NDIGITOSCUENTA + 4,
           core::TRADUCE_("Cuenta"), GridAlign::Centre, GridEdit::Text)
        ->DLV_EDICION_VARIOS.fieldSpec = std::make_shared<data::FSCUENTA>();
    define(3, template_fields::TEXTO, GridKind::Calculated, 50, core::TRADUCE_("Descripción"), 2,
           GridEdit::DisplayOnly);
    // The table is put on its first row before the grid is attached to it.
    lines_->table().GOTOP();
    grid_->SETUP(&lines_->table(), definitions);
    grid_->core()
        .TAMCABECERA(18)
        .TAMFILA(18)
        .SIEDITABLE(true)
        .SITAMCOLUMNAS(true)
        .SIMOVCOLUMNAS(false)
        .SILINEACOMPLETA(false)
        .DIREDICION(2);
    grid_->SETUPSIZE();
}

// Asks for the same focus as SETUP2 does for a run; when a template is edited the focus is left
// alone.
void VECTAPLANTILLAS::LAPRIMERAVEZ() {
    if (ejecutando_) grid_->setFocus();
}

// Stores one typed cell, after `touch` has been given the row number. Entry is led from side to
// account and from account to amount by the DIREDICIONSALTAA calls. False means that the account
// was refused and nothing was put in the row.
bool VECTAPLANTILLAS::GRIDPONVALOR(Symbol, std::uint32_t record, Symbol field, const Value& value) {
    lines_->touch(long(record));
    if (field == template_fields::CUENTA) {
        if (!PONCUENTA(value.isString() ? value.asString() : std::string())) return false;
        grid_->core().DIREDICIONSALTAA(template_fields::IMPORTE, true);
    } else if (field == template_fields::DH) {
        // The side is kept as a boolean: "H" gives true, and "D" or any other value gives false.
        lines_->put(template_fields::DH, Value(value.isString() && value.asString() == "H"));
        grid_->core().DIREDICIONSALTAA(template_fields::CUENTA, false);
    } else if (field == template_fields::IMPORTE) {
        // A value that is not a number is stored as 0.
        lines_->put(template_fields::IMPORTE, Value(value.isNumber() ? value.asNumber() : 0.0));
    }
    if (ejecutando_) PONIMPORTE();
    return true;
}

Value VECTAPLANTILLAS::COLUMNA(Symbol field) { return lines_->calculated(field, pagos_); }

// Both GRIDPONVALOR and BUSCARCUENTA store accounts through here, so a code picked from the list
// is classified just like a typed one. The Found case and a successful choice leave the switch and
// reach the `put` at the end; each other case returns false with the row unchanged.
bool VECTAPLANTILLAS::PONCUENTA(const std::string& code) {
    TypedAccount typed = classifyTypedAccount(code);
    switch (typed.kind) {
        case TypedAccount::Empty:
            return false;
        case TypedAccount::Partial: {
            const Value chosen = ELIGECUENTA(this, typed.code, 2);
            // Nothing chosen, or a group heading (its record has no code).
            if (!chosen.isString() || runtime::isBlankText(chosen.asString())) {
                grid_->core().DIREDICION(0);
                return false;
            }
            typed.code = chosen.asString();
            break;
        }
        case TypedAccount::Missing:
            core::MENSAJE(core::TRADUCE_("Esta cuenta no existe"));
            grid_->core().DIREDICION(0);
            return false;
        case TypedAccount::Found:
            break;
    }
    lines_->put(template_fields::CUENTA, Value(core::XCUENTA(typed.code)));
    return true;
}

// The label is the only place where the dialog keeps the balancing account: CONTROLERRORES tests
// its text for emptiness, BUSCARCTACUADRE takes the code from its start and GRABADATOS_ hands the
// whole text to writeInto. A change to the text's layout affects all three.
void VECTAPLANTILLAS::PONCUENTACUADRE(const std::string& code) {
    cuadre_->setText(platform::toQString(balancingAccountText(code, pagos_)));
}

void VECTAPLANTILLAS::PONIMPORTE() {
    importe_->setText(platform::toQString(lines_->imbalanceText(pagos_)));
}

// Needed after the buttons change lines_ directly, without passing through the grid.
void VECTAPLANTILLAS::redraw() {
    grid_->core().REFRESH();
    grid_->update();
}

void VECTAPLANTILLAS::ARRIBA() {
    lines_->up();
    redraw();
}

void VECTAPLANTILLAS::ABAJO() {
    lines_->down();
    redraw();
}

void VECTAPLANTILLAS::APUNTEMENOS() {
    lines_->remove();
    redraw();
    // Removing a line can change the totals, whereas moving one up or down cannot, so only this
    // row button renews the imbalance.
    if (ejecutando_) PONIMPORTE();
}

// The list answers through the global GR_DATOS, as an array with the account code at index 1. An
// answer of another shape counts as no choice.
std::optional<std::string> VECTAPLANTILLAS::listAccount(const std::string& start) {
    EDICIONCUENTAS(this, true, false, start);
    if (!core::GR_CONDATOS()) return std::nullopt;
    const runtime::Array record = *core::GR_DATOS.asArray();
    // The array was copied above, so it survives this. Clearing matters because this dialog
    // reports its own acceptance in GR_DATOS, and a leftover account could be taken for that
    // result.
    core::GR_LIMPIA();
    if (record.size() < 2 || !record[1].isString()) return std::nullopt;
    return core::XCUENTA(record[1].asString());
}

void VECTAPLANTILLAS::BUSCARCUENTA() {
    const std::string current(
        runtime::rtrim(lines_->table().SYMFIELDGET(template_fields::CUENTA).asString()));
    if (const std::optional<std::string> chosen = listAccount(current)) PONCUENTA(*chosen);
    redraw();
}

// The label begins with the code, so its first NDIGITOSCUENTA characters are where the list
// starts: with 8 digits, "57200001 : Banco" gives "57200001". If nothing is chosen the label stays
// as it is.
void VECTAPLANTILLAS::BUSCARCTACUADRE() {
    const std::string shown = platform::fromQString(cuadre_->text());
    if (const std::optional<std::string> chosen =
            listAccount(std::string(runtime::left(shown, core::NDIGITOSCUENTA))))
        PONCUENTACUADRE(*chosen);
}

void VECTAPLANTILLAS::BORRARCTACUADRE() { PONCUENTACUADRE({}); }

std::optional<bool> VECTAPLANTILLAS::CONTROLERRORES() {
    // A cell still being typed is not yet in lines_; it is committed first so that the check sees
    // it, and a failed commit stops the acceptance.
    if (!grid_->commitEdit()) return false;
    const std::string concepto = platform::fromQString(concepto_->text());
    const bool conCuadre = !cuadre_->text().isEmpty();
    const auto refusal = lines_->check(concepto, pagos_, conCuadre);
    if (!refusal) return true;
    // A refusal about the concept names that field as the place to return to; any other is shown
    // as a message and the grid is redrawn.
    if (refusal->concepto) {
        core::MUESTRAERRORF(refusal->message, concepto_);
    } else {
        core::MUESTRAERROR(refusal->message);
        redraw();
    }
    return false;
}

// The one place where the template is written, reached with values that are still in the widgets
// and lines_. Editing is stopped before the lines are read out.
bool VECTAPLANTILLAS::GRABADATOS_() {
    grid_->core().STOPEDIT(true);
    lines_->writeInto(*plantilla_, platform::fromQString(concepto_->text()),
                      platform::fromQString(cuadre_->text()));
    core::GR_DATOS = Value(std::make_shared<runtime::Array>(runtime::Array{Value(true)}));
    return true;
}

}  // namespace vyr::accounting
