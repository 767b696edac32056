/*
 * Edits the templates for extra movements in two windows. VEEXPLANTILLAS holds the template being
 * edited in plantilla_ and shows its lines; it opens VEAPUNEXPLANTILLAS to add or change one line.
 * The line window works on its own fields and on AVTOS, the due-date rules, and on saving puts the
 * line into the owner's template in memory. The owner's GRABADATOS_ then stores the template as a
 * whole. Lists are redrawn from these vectors after a change, so row numbers from 1 correspond to
 * vector positions from 0.
 */
#include "accounting/windows/extra_template_editors.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <cmath>

#include "accounting/account_code.h"
#include "accounting/windows/edicioncuentas.h"
#include "common/amount_texts.h"
#include "common/company_settings.h"
#include "common/number_signs.h"
#include "common/windows/bitmap_resources.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "core/windows/error_focus.h"
#include "data/field_formats.h"
#include "platform/system_text.h"
#include "runtime/text.h"
#include "runtime/transform.h"
#include "settings/document_editors.h"
#include "ui/windows/jlistview.h"
#include "ui/windows/keldorsle.h"

namespace vyr::accounting {

using platform::ControlKind;
using platform::ControlStyle::Right;

namespace {

// Positions are in dialog units. The ids must agree with those the constructor passes to
// control(). The title field is missing here because the constructor creates it as a masked field
// beside the "Concepto" label.
platform::DialogTemplate editorTable() {
    platform::DialogTemplate t;
    t.name = "VEEXPLANTILLAS";
    t.width = 330;
    t.height = 200;
    t.font = {"MS Shell Dlg", 8};
    t.controls = {
        {105, ControlKind::StaticText, "FIXEDTEXT1", 4, 6, 50, 10, core::TRADUCE_("Concepto :"),
         Right},
        {106, ControlKind::GroupBox, "GRUPO", 4, 22, 322, 174, core::TRADUCE_("Apuntes")},
        {101, ControlKind::ListView, "LV", 10, 34, 280, 156},
        {102, ControlKind::Button, "APUNTEMAS", 296, 34, 24, 16, "+"},
        {103, ControlKind::Button, "APUNTECAMBIAR", 296, 52, 24, 16, "c"},
        {104, ControlKind::Button, "APUNTEMENOS", 296, 70, 24, 16, "-"},
        {108, ControlKind::Button, "ARRIBA", 296, 100, 24, 16, "a"},
        {107, ControlKind::Button, "ABAJO", 296, 118, 24, 16, "b"},
    };
    return t;
}

// The account, help and amount fields are created in the constructor, in the gaps left after their
// labels. The buttons have no caption because picture() gives them an image.
platform::DialogTemplate lineTable() {
    platform::DialogTemplate t;
    t.name = "VEAPUNEXPLANTILLAS";
    t.width = 300;
    t.height = 160;
    t.font = {"MS Shell Dlg", 8};
    t.controls = {
        {109, ControlKind::StaticText, "FIXEDTEXT2", 4, 6, 56, 10, core::TRADUCE_("Cuenta :"),
         Right},
        {113, ControlKind::Button, "BUSCARCUENTA", 124, 4, 14, 12},
        {110, ControlKind::StaticText, "NOMBRE", 142, 6, 150, 10},
        {108, ControlKind::StaticText, "FIXEDTEXT1", 4, 22, 56, 10,
         core::TRADUCE_("Texto de ayuda :"), Right},
        {112, ControlKind::StaticText, "FIXEDTEXT3", 4, 38, 56, 10, core::TRADUCE_("Importe :"),
         Right},
        {103, ControlKind::ComboBox, "DH", 140, 36, 60, 60},
        {111, ControlKind::GroupBox, "GRUPO", 4, 54, 292, 102, core::TRADUCE_("Vencimientos")},
        {104, ControlKind::ListView, "LV", 10, 66, 240, 84},
        {105, ControlKind::Button, "VTOMAS", 256, 66, 24, 16},
        {106, ControlKind::Button, "VTOCAMBIAR", 256, 84, 24, 16},
        {107, ControlKind::Button, "VTOBORRAR", 256, 102, 24, 16},
    };
    return t;
}

void picture(QPushButton* button, const char* image) {
    if (!button) return;
    button->setIcon(QIcon(common::loadBitmapResource(image)));
    button->setText(QString());
}

ui::KELDORSLE* maskedField(platform::TemplateDialog& dialog, const dbf::FIELDSPEC& spec,
                           const char* name, int x, int y, int width) {
    // The dialog is the Qt parent and so owns the field; callers keep a plain pointer and must not
    // delete it.
    auto* field = new ui::KELDORSLE(&dialog);
    field->setObjectName(QString::fromLatin1(name));
    field->FIELDSPEC(spec);
    field->setGeometry(dialog.units().toPixels(x, y, width, 12));
    return field;
}

std::string trimmed(const runtime::Value& v) {
    return v.isString() ? std::string(runtime::alltrim(v.asString())) : std::string();
}

// Digits and the decimal sign at the company's amount decimals.
std::string amountPicture() {
    const int decimals = common::companySettings().DECIMALES();
    // Two decimals give fourteen nines, a point and "99"; with no decimals the point is left out
    // too.
    return std::string(14, '9') +
           (decimals > 0 ? "." + std::string(std::size_t(decimals), '9') : "");
}

// A due-date rule as the list shows it: every blank widened to three.
std::string widened(const std::string& rule) {
    // Used for display only: "a b" is shown with three blanks between the letters, while AVTOS
    // keeps the rule as it was, so saving is not affected.
    std::string shown;
    for (char c : rule) shown += c == ' ' ? std::string(3, ' ') : std::string(1, c);
    return shown;
}

}  // namespace

VEEXPLANTILLAS::VEEXPLANTILLAS(QWidget* owner)
    : ui::JDDW(owner, editorTable()), plantilla_(std::make_unique<PlantillaEnEdicion>()) {
    setWindowTitle(QStringLiteral(" "));
    ODCTEXTO = maskedField(*this, data::C64M(), "TEXTO", 56, 4, 260);
    auto* tree = control<QTreeWidget>(101);
    ODCLV = std::make_unique<ui::JLISTVIEW>(tree);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    ODCLV->GRID(true).TODALAFILA(true);
    // The list's own add and remove hooks run the same methods as the buttons, so both ways behave
    // alike.
    ODCLV->setHooks({.ENTER = {},
                     .ESCAPE = {},
                     .MAS = [this](const std::string&) { APUNTEMAS(); },
                     .MENOS = [this](const std::string&) { APUNTEMENOS(); }});
    QObject::connect(tree, &QTreeWidget::itemDoubleClicked, this, [this] { APUNTECAMBIAR(); });
    const struct {
        int id;
        const char* image;
        void (VEEXPLANTILLAS::*action)();
    } buttons[] = {
        {102, "BMPMas", &VEEXPLANTILLAS::APUNTEMAS},
        {103, "BMPCambiar", &VEEXPLANTILLAS::APUNTECAMBIAR},
        {104, "BMPMenos", &VEEXPLANTILLAS::APUNTEMENOS},
        {107, "BMPAbajo", &VEEXPLANTILLAS::ABAJO},
        {108, "BMPArriba", &VEEXPLANTILLAS::ARRIBA},
    };
    for (const auto& b : buttons) {
        auto* button = control<QPushButton>(b.id);
        picture(button, b.image);
        QObject::connect(button, &QPushButton::clicked, this,
                         [this, action = b.action] { (this->*action)(); });
    }
    POSTINIT();
}

// Defined here, where JLISTVIEW is a complete type, as the unique_ptr needs in order to delete it.
VEEXPLANTILLAS::~VEEXPLANTILLAS() = default;

void VEEXPLANTILLAS::DBF2VARIABLES_(std::uint32_t record) {
    setEnabled(false);
    // The previous template object is destroyed here, so a reference obtained earlier through
    // plantilla() must not be used afterwards.
    plantilla_ = std::make_unique<PlantillaEnEdicion>(record);
    ODCTEXTO->VALUE__(runtime::Value(plantilla_->texto));
    ESCRIBELV();
    setEnabled(true);
}

void VEEXPLANTILLAS::ENBLANCO_() {
    // Empties the current object and keeps it, unlike DBF2VARIABLES_, which replaces it.
    plantilla_->texto.clear();
    plantilla_->AAPUNTES.clear();
    ODCTEXTO->VALUE__(runtime::Value(std::string()));
    ESCRIBELV();
}

void VEEXPLANTILLAS::ESCRIBELV(long select) {
    using core::TRADUCE_;
    // Widths in characters of the list's font, as the list view measures them.
    const int c = QFontMetrics(ODCLV->control()->font()).averageCharWidth() + 2;
    ODCLV->BORRACABECERAS();
    ODCLV->CABECERAS({{TRADUCE_("Cuenta"), 8 * c},
                      {TRADUCE_("Ayuda"), 30 * c},
                      {TRADUCE_("D/H"), 5 * c, 2},
                      {TRADUCE_("Importe"), 10 * c, 1},
                      {TRADUCE_("Vencimientos"), 10 * c}});
    long row = 0;
    // The amount and due dates are shown as the texts the line stores. A value of select that
    // matches no row, such as 0, marks none.
    for (const LineaPlantilla& l : plantilla_->AAPUNTES) {
        ++row;
        ODCLV->NUEVOREGISTRO(
            runtime::Array{runtime::Value(l.cuenta), runtime::Value(l.ayuda), runtime::Value(l.dh),
                           runtime::Value(l.importe), runtime::Value(l.vencimientos)},
            row == select ? std::optional<bool>(true) : std::nullopt);
    }
}

// Row number from 1; the callers take anything below 1 as no selection and do nothing.
long VEEXPLANTILLAS::selected() const { return ODCLV->UNSELECCIONADO(); }

void VEEXPLANTILLAS::APUNTEMAS() {
    setEnabled(false);
    VEAPUNEXPLANTILLAS dialog(*this);
    dialog.setWindowTitle(platform::toQString(core::TRADUCE_("Nuevo Apunte")));
    dialog.APUNTE2VARIABLES_(0);
    dialog.SETUP(117, std::nullopt, std::nullopt, "ExPlantillasApuntes");
    dialog.SHOW();
    setEnabled(true);
}

void VEEXPLANTILLAS::APUNTECAMBIAR() {
    const long row = selected();
    if (row < 1) return;
    setEnabled(false);
    VEAPUNEXPLANTILLAS dialog(*this);
    dialog.setWindowTitle(platform::toQString(core::TRADUCE_("Edición de un Apunte")));
    // Passing the row makes the save replace that line instead of adding one.
    dialog.APUNTE2VARIABLES_(row);
    dialog.SETUP(117, std::nullopt, std::nullopt, "ExPlantillasApuntes");
    dialog.SHOW();
    setEnabled(true);
}

void VEEXPLANTILLAS::APUNTEMENOS() {
    const long row = selected();
    if (row < 1) return;
    setEnabled(false);
    // The argument is evaluated first: quita removes the line and its result is the row to select
    // in the redrawn list.
    ESCRIBELV(plantilla_->quita(row));
    setEnabled(true);
}

void VEEXPLANTILLAS::ABAJO() {
    const long row = selected();
    // baja moves the line and answers the row to select, so the list is redrawn after the move;
    // ARRIBA does the same with sube.
    if (row >= 1) ESCRIBELV(plantilla_->baja(row));
}

void VEEXPLANTILLAS::ARRIBA() {
    const long row = selected();
    if (row >= 1) ESCRIBELV(plantilla_->sube(row));
}

std::optional<bool> VEEXPLANTILLAS::CONTROLERRORES() {
    // The title must be copied before the check, which looks at plantilla_. GRABADATOS_ does not
    // read the field either, so the typed title reaches the saved template through this line.
    plantilla_->texto = std::string(runtime::rtrim(ODCTEXTO->VALUE().asString()));
    const std::optional<PlantillaEnEdicion::Fallo> fault = plantilla_->CONTROLERRORES();
    if (!fault) return true;
    // A fault in the title is reported with its field; other faults concern no single field of
    // this window and get a plain message.
    if (fault->enTitulo)
        core::MUESTRAERRORF(fault->mensaje, ODCTEXTO);
    else
        core::MUESTRAERROR(fault->mensaje);
    return false;
}

bool VEEXPLANTILLAS::BLOQUEA() {
    // An admitted guard stays in guard_ until DESBLOQUEA releases it, so it covers the whole save;
    // a refused one is dropped at once.
    guard_.emplace(common::BulkWriteGuard::Right::Edit);
    if (guard_->admitted()) return true;
    guard_.reset();
    return false;
}

void VEEXPLANTILLAS::DESBLOQUEA() { guard_.reset(); }

bool VEEXPLANTILLAS::GRABADATOS_() { return plantilla_->GRABA(); }

VEAPUNEXPLANTILLAS::VEAPUNEXPLANTILLAS(VEEXPLANTILLAS& owner)
    : ui::JDDW(&owner, lineTable()), owner_(owner) {
    setWindowTitle(QString());
    ODCCUENTA = new SLECUENTA(this);
    ODCCUENTA->setObjectName(QStringLiteral("CUENTA"));
    ODCCUENTA->setGeometry(units().toPixels(62, 4, 60, 12));
    ODCAYUDA = maskedField(*this, data::C64M(), "AYUDA", 62, 20, 230);
    ODCIMPORTE = maskedField(*this, data::FEIMPORTES(), "IMPORTE", 62, 36, 70);
    ODCDH = control<QComboBox>(103);
    ODCNOMBRE = control<QLabel>(110);
    auto* tree = control<QTreeWidget>(104);
    ODCLV = std::make_unique<ui::JLISTVIEW>(tree);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    QObject::connect(tree, &QTreeWidget::itemDoubleClicked, this, [this] { VTOCAMBIAR(); });
    const struct {
        int id;
        const char* image;
        void (VEAPUNEXPLANTILLAS::*action)();
    } buttons[] = {
        {105, "BMPMas", &VEAPUNEXPLANTILLAS::VTOMAS},
        {106, "BMPCambiar", &VEAPUNEXPLANTILLAS::VTOCAMBIAR},
        {107, "BMPMenos", &VEAPUNEXPLANTILLAS::VTOBORRAR},
        {113, "BMPBuscar", &VEAPUNEXPLANTILLAS::BUSCARCUENTA},
    };
    for (const auto& b : buttons) {
        auto* button = control<QPushButton>(b.id);
        picture(button, b.image);
        QObject::connect(button, &QPushButton::clicked, this,
                         [this, action = b.action] { (this->*action)(); });
    }
    // The order is fixed by the code: positions 0, 1 and 2 stand for "D", "H" and "C" in
    // APUNTE2VARIABLES_ and VARIABLES2APUNTE_. Another order would save lines on the wrong side.
    for (const char* side : {"DEBE", "HABER", "CUADRE"})
        ODCDH->addItem(platform::toQString(core::TRADUCE_(side)));
    POSTINIT();
}

VEAPUNEXPLANTILLAS::~VEAPUNEXPLANTILLAS() = default;

void VEAPUNEXPLANTILLAS::ENBLANCO_() {
    ODCCUENTA->VALUE__(runtime::Value(std::string()));
    ODCNOMBRE->clear();
    ODCAYUDA->VALUE__(runtime::Value(std::string()));
    // Zero stands for no amount: VARIABLES2APUNTE_ turns it back into an empty text.
    ODCIMPORTE->VALUE__(runtime::Value(0.0));
    ODCDH->setCurrentIndex(0);
    AVTOS.clear();
    VTOSESCRIBELV();
}

void VEAPUNEXPLANTILLAS::APUNTE2VARIABLES_(long line) {
    setEnabled(false);
    line_ = line;
    // Lines count from 1. A number outside the template is reduced to 0, which GRABADATOS_ treats
    // as a new line.
    if (line < 1 || line > long(owner_.plantilla().AAPUNTES.size())) {
        line_ = 0;
        ENBLANCO_();
    } else {
        const LineaPlantilla& l = owner_.plantilla().AAPUNTES[std::size_t(line - 1)];
        ODCCUENTA->VALUE__(runtime::Value(l.cuenta));
        ODCNOMBRE->setText(
            platform::toQString(std::string(runtime::rtrim(LEECUENTA(l.cuenta, 3).asString()))));
        ODCAYUDA->VALUE__(runtime::Value(l.ayuda));
        // Any side other than "D" or "H" selects the third entry, CUADRE.
        ODCDH->setCurrentIndex(l.dh == "D" ? 0 : l.dh == "H" ? 1 : 2);
        ODCIMPORTE->VALUE__(runtime::Value(common::VALCOMA(l.importe)));
        // A blank amount is set to zero explicitly, whatever the conversion above made of it.
        if (runtime::alltrim(l.importe).empty()) ODCIMPORTE->VALUE__(runtime::Value(0.0));
        AVTOS.clear();
        std::size_t start = 0;
        // Splits the rules at the commas. For "A,BC" the first comma is at 1, which gives "A" and
        // moves start to 2; no further comma is found, so the rest, "BC", is added and the loop
        // breaks. An empty text skips the loop and gives no rule instead of one blank rule.
        while (!l.vencimientos.empty()) {
            const std::size_t at = l.vencimientos.find(',', start);
            AVTOS.push_back(
                l.vencimientos.substr(start, at == std::string::npos ? at : at - start));
            if (at == std::string::npos) break;
            start = at + 1;
        }
        VTOSESCRIBELV();
    }
    setEnabled(true);
}

void VEAPUNEXPLANTILLAS::VTOSESCRIBELV(long select) {
    ODCLV->BORRACABECERAS();
    ODCLV->CABECERAS({{core::TRADUCE_("Vencimientos"), 20 * 8}});
    long row = 0;
    for (const std::string& rule : AVTOS) {
        ++row;
        ODCLV->NUEVOREGISTRO(runtime::Array{runtime::Value(widened(rule))},
                             row == select ? std::optional<bool>(true) : std::nullopt);
    }
}

void VEAPUNEXPLANTILLAS::VTOMAS() {
    setEnabled(false);
    const std::string rule = settings::documentEditors().EDICIONVTOAUT({}, {});
    // An empty answer adds nothing; otherwise the new rule goes last and the list selects it by
    // its row, which equals the new size.
    if (!rule.empty()) {
        AVTOS.push_back(rule);
        VTOSESCRIBELV(long(AVTOS.size()));
    }
    setEnabled(true);
}

void VEAPUNEXPLANTILLAS::VTOCAMBIAR() {
    const long row = ODCLV->UNSELECCIONADO();
    if (row < 1 || row > long(AVTOS.size())) return;
    setEnabled(false);
    const std::string rule =
        settings::documentEditors().EDICIONVTOAUT(AVTOS[std::size_t(row - 1)], {});
    // An empty answer keeps the old rule, so this window removes rules through VTOBORRAR alone.
    if (!rule.empty()) {
        AVTOS[std::size_t(row - 1)] = rule;
        VTOSESCRIBELV(row);
    }
    setEnabled(true);
}

void VEAPUNEXPLANTILLAS::VTOBORRAR() {
    const long row = ODCLV->UNSELECCIONADO();
    if (row < 1 || row > long(AVTOS.size())) return;
    setEnabled(false);
    AVTOS.erase(AVTOS.begin() + (row - 1));
    // The same row number now belongs to the rule that followed: of three rules, deleting the
    // second selects the former third. Deleting the last one leaves no row selected.
    VTOSESCRIBELV(row);
    setEnabled(true);
}

void VEAPUNEXPLANTILLAS::BUSCARCUENTA() {
    setEnabled(false);
    const std::string help(runtime::rtrim(ODCAYUDA->VALUE().asString()));
    // Worked out before the search, which overwrites the name label. A help text that is empty or
    // equal to the old account name follows the new account; one the user worded differently is
    // kept.
    const bool follows =
        help.empty() || help == runtime::rtrim(platform::fromQString(ODCNOMBRE->text()));
    if (BUSCARCUENTASLEFT(*ODCCUENTA, ODCNOMBRE)) {
        ODCIMPORTE->setFocus();
        ODCIMPORTE->selectAll();
        if (follows) ODCAYUDA->VALUE__(runtime::Value(platform::fromQString(ODCNOMBRE->text())));
    }
    setEnabled(true);
}

void VEAPUNEXPLANTILLAS::CUENTACAMBIADA(const std::string&, const std::string& text) {
    const std::string code(runtime::alltrim(text));
    // The name appears only for an existing code of full length, so a partly typed code clears the
    // label and leaves the help text alone.
    if (!EXISTECUENTA(code) || code.size() != std::size_t(core::NDIGITOSCUENTA)) {
        ODCNOMBRE->clear();
        return;
    }
    const std::string name(runtime::rtrim(NOMBRECUENTA(code)));
    ODCNOMBRE->setText(platform::toQString(name));
    // Fills in the name just when the help text is blank, so typing another account does not
    // replace words already there.
    if (runtime::rtrim(ODCAYUDA->VALUE().asString()).empty())
        ODCAYUDA->VALUE__(runtime::Value(name));
}

LineaPlantilla VEAPUNEXPLANTILLAS::VARIABLES2APUNTE_() const {
    LineaPlantilla l;
    // The stored code is the expanded one, and since CONTROLERRORES also builds its line here, the
    // check sees the same code that is saved.
    l.cuenta = CUENTAEXPANDEPUNTOS(trimmed(ODCCUENTA->VALUE()));
    l.ayuda = std::string(runtime::rtrim(ODCAYUDA->VALUE().asString()));
    l.dh = ODCDH->currentIndex() == 0 ? "D" : ODCDH->currentIndex() == 1 ? "H" : "C";
    const double amount = ODCIMPORTE->VALUE().asNumber();
    // The amount as the line format keeps it: the program's decimal sign and
    // no thousands sign; an empty amount stays empty.
    if (std::fabs(amount) >= 0.0000001)
        l.importe = std::string(runtime::alltrim(
            runtime::transform(runtime::Value(amount), amountPicture(), {common::numberSigns()})));
    // Joins the rules with commas, the reverse of the split in APUNTE2VARIABLES_: "A" and "BC"
    // become "A,BC". A comma within a rule would come back as two rules.
    for (const std::string& rule : AVTOS)
        l.vencimientos += (l.vencimientos.empty() ? "" : ",") + rule;
    return l;
}

std::optional<bool> VEAPUNEXPLANTILLAS::CONTROLERRORES() {
    const LineaPlantilla l = VARIABLES2APUNTE_();
    const std::optional<FalloLinea> fault = CONTROLLINEAPLANTILLA(l.cuenta, l.ayuda);
    if (!fault) return true;
    // Field 1 is the account; any other number leads to the help text.
    QWidget* field = fault->campo == 1 ? static_cast<QWidget*>(ODCCUENTA) : ODCAYUDA;
    core::MUESTRAERRORF(fault->mensaje, field);
    return false;
}

bool VEAPUNEXPLANTILLAS::GRABADATOS_() {
    std::vector<LineaPlantilla>& lines = owner_.plantilla().AAPUNTES;
    const LineaPlantilla l = VARIABLES2APUNTE_();
    // The range is tested again against the lines as they are now, so the replacement cannot index
    // outside the vector; line_ 0 appends.
    if (line_ >= 1 && line_ <= long(lines.size()))
        lines[std::size_t(line_ - 1)] = l;
    else
        lines.push_back(l);
    // The owner's list is redrawn at once with its first row selected. Nothing is stored yet; that
    // is left to the owner's own save.
    owner_.ESCRIBELV(1);
    return true;
}

void EDITAPLANTILLAEXTRA(QWidget* owner, std::uint32_t record, int number) {
    VEEXPLANTILLAS editor(owner);
    // The template is loaded before the window is shown. Record 0 stands for a new template, as
    // the title below also assumes.
    editor.DBF2VARIABLES_(record);
    editor.setWindowTitle(
        platform::toQString(core::TRADUCE_(record == 0 ? "Nueva" : "Modificación de una") + " " +
                            core::TRADUCE_("plantilla de Movimientos Extra")));
    editor.SETUP(number, std::nullopt, std::nullopt, "ExPlantillasEdita");
    editor.SHOW();
}

}  // namespace vyr::accounting
