/*
 * Lists the company's VAT types of one kind in a window and edits a single type in a dialog. The
 * list and the dialog both reach the records through the table that vatTypes() returns, so its
 * order, scope and current record are shared state, and VIVA::EDITA sets the scope again after an
 * edit. EDICIONIVA opens the list; EDITA goes through editVatType, which fills a VEIVA from the
 * current record, shows it and hands back the record number saved. The dialog's check and its save
 * both work on the values that valuesOf collects.
 */
#include "invoicing/windows/viva.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cmath>

#include "accounting/account_code.h"
#include "accounting/windows/edicioncuentas.h"
#include "common/number_format.h"
#include "common/windows/bitmap_resources.h"
#include "common/windows/window_utilities.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "core/windows/error_focus.h"
#include "core/windows/window_texts.h"
#include "data/company_tables.h"
#include "data/field_formats.h"
#include "data/fiva.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "invoicing/vat_type_maintenance.h"
#include "parties/windows/control_helpers.h"
#include "platform/system_text.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "ui/windows/keldorsle.h"
#include "ui/windows/table_list_window.h"

namespace vyr::invoicing {

namespace {

using platform::ControlKind;
namespace ControlStyle = platform::ControlStyle;
using platform::DialogTemplate;
using platform::toQString;
using runtime::Symbol;
using runtime::Value;

data::FIVA& vatTypes() { return data::companyTable<data::FIVA>(data::kTiposIva); }

std::string label() { return settings::companySettings().ETIIVA; }

std::string rateText(double rate) { return common::CPNUMERO(runtime::Value(rate), 5, 2); }

// Builds one report column. A type of "N" also gets two decimals and the settings for separators
// and totals, so callers give those nowhere else; for "C" columns these members keep their
// defaults.
printing::CLCOLREPORT printed(const std::string& key, const std::string& description,
                              const std::string& header, const char* type, int tableWidth,
                              double paperWidth, bool byDefault, int alignment) {
    printing::CLCOLREPORT c;
    // PORDEFECTO is the one key here that is not printed as a plain field: its text comes from
    // VIVA::IMPFUNCION, which must know any further key excluded here.
    c.SICAMPO = key != "PORDEFECTO";
    c.SCLAVE = Symbol(key);
    c.CDESCRIPCION = description;
    c.CCABECERA = header;
    c.CTIPO = type;
    c.NANCHODBF = tableWidth;
    c.DANCHO = paperWidth;
    c.SIPORDEFECTO = byDefault;
    c.NALINEACION = alignment;
    if (c.CTIPO == "N") {
        c.NDECIMALES = 2;
        c.SIPUNTOS = true;
        c.SISUMABLE = 2;
    }
    return c;
}

// The fixed part of the dialog. The masked edits for description, abbreviation and the two rates
// are not in this list: VEIVA's constructor places them in the gaps left beside their captions, so
// moving a caption means moving its field there too.
DialogTemplate vEIva() {
    DialogTemplate t;
    t.name = "VEIVA";
    t.width = 411;
    t.height = 139;
    t.controls = {
        {104, ControlKind::StaticText, "FIXEDTEXT2", 4, 10, 50, 10,
         "T\xEDtulo :", ControlStyle::Right},
        {117, ControlKind::StaticText, "FIXEDTEXT3", 260, 10, 60, 10,
         "Abreviatura :", ControlStyle::Right},
        {105, ControlKind::StaticText, "SISTIMP", 4, 34, 50, 10, "IVA :", ControlStyle::Right},
        {106, ControlKind::StaticText, "FIXEDTEXT4", 110, 34, 40, 10,
         "Cuenta :", ControlStyle::Right},
        // The account codes only show what the search buttons chose: Tab
        // passes them by.
        {114, ControlKind::Edit, "SLECTA_IVA", 154, 32, 60, 12, {}, ControlStyle::NoTabStop},
        {108, ControlKind::Button, "BUSCARCTAIVA", 216, 31, 16, 14},
        {110, ControlKind::StaticText, "FTCTA_IVA", 236, 34, 170, 10},
        {112, ControlKind::StaticText, "FIXEDTEXT6", 4, 56, 50, 10,
         "Rec. Equiv.:", ControlStyle::Right},
        {107, ControlKind::StaticText, "FIXEDTEXT5", 110, 56, 40, 10,
         "Cuenta :", ControlStyle::Right},
        {115, ControlKind::Edit, "SLECTA_RE", 154, 54, 60, 12, {}, ControlStyle::NoTabStop},
        {109, ControlKind::Button, "BUSCARCTARE", 216, 53, 16, 14},
        {111, ControlKind::StaticText, "FTCTA_RE", 236, 56, 170, 10},
        {113, ControlKind::CheckBox, "PORDEFECTO", 58, 80, 100, 12, "Por Defecto"},
        {116, ControlKind::CheckBox, "ACTIVO", 160, 80, 160, 12, "Activo en nuevas facturas"},
    };
    return t;
}

}  // namespace

VIVA::VIVA(ui::ListSource& source, data::FIVA& types)
    : KindTypesList(source, types, data::kTiposIva), types_(types) {}

// Columns marked Calculated get their text from COLUMNA under the same key, while the Text ones
// name a table field. A new Calculated column therefore needs its own branch in COLUMNA, which
// otherwise returns an empty value.
std::shared_ptr<ui::GridDefinitions> VIVA::columns() {
    using core::TRADUCE_;
    namespace K = ui::GridKind;
    return std::make_shared<ui::GridDefinitions>(ui::GridDefinitions{
        ui::gridColumn("TEXTO", K::Text, 40, TRADUCE_("Descripción"), 2),
        ui::gridColumn("IVA", K::Calculated, 9, label(), 3),
        ui::gridColumn("CTA_IVA", K::Text, 13, TRADUCE_("Cta") + " " + label(), 1),
        ui::gridColumn("IVA_RE", K::Calculated, 9, TRADUCE_("R Eq."), 3),
        ui::gridColumn("CTA_IVA_RE", K::Text, 13, TRADUCE_("Cta R Eq."), 1),
        ui::gridColumn("PORDEFECTO", K::Calculated, 11, TRADUCE_("Por defecto"), 1),
        ui::gridColumn("ACTIVO", K::Calculated, 8, TRADUCE_("Activo"), 1),
        ui::gridColumn("ABREVIA", K::Text, 4, TRADUCE_("Abr."), 1)});
}

std::vector<printing::CLCOLREPORT> VIVA::FR_() {
    using core::TRADUCE_;
    const int digits = core::NDIGITOSCUENTA;
    // The table width never falls below 7, while the paper width follows the real number of
    // digits: 5-digit accounts give a width of 7, 10-digit accounts a width of 10.
    const int accountWidth = std::max(7, digits);
    const double accountPaper = printing::digitColumnWidth(digits);
    // The two surcharge columns are offered but not preselected (byDefault is false); the other
    // four are printed unless the user changes the choice.
    return {
        printed("TEXTO", TRADUCE_("DESCRIPCION"), TRADUCE_("Descripción"), "C", 30, 52.5, true, 2),
        printed("CTA_IVA", core::_1(TRADUCE_("CUENTA %1"), label()),
                core::_1(TRADUCE_("Cta %1"), label()), "C", accountWidth, accountPaper, true, 3),
        printed("IVA", label(), label(), "N", 5, 8.8, true, 1),
        printed("PORDEFECTO", TRADUCE_("POR DEFECTO"), TRADUCE_("PD"), "C", 2, 7.0, true, 3),
        printed("CTA_IVA_RE", TRADUCE_("CUENTA REQ. EQUIV."), TRADUCE_("Cta RE"), "C", accountWidth,
                accountPaper, false, 3),
        printed("IVA_RE", TRADUCE_("REQ. EQUIVALENCIA"), TRADUCE_("RE"), "N", 5, 8.8, false, 1)};
}

bool VIVA::BUSCA(const std::string& text) { return BUSCAIVA(types_, text); }

// Limits the table to one kind by giving both ends of the scope the same letter. The order is
// chosen first because a scope belongs to the active order; padr makes the kind exactly one
// character long.
void VIVA::rescope() {
    const std::string letter = runtime::padr(kind(), 1);
    types_.SETORDER(data::orders::tipos_iva::kTexto);
    types_.ORDERSCOPE(0, Value(letter));
    types_.ORDERSCOPE(1, Value(letter));
}

// Returns the saved record number, or an empty value when nothing was saved.
Value VIVA::EDITA(std::uint32_t record) {
    const std::uint32_t saved = editVatType(surface().widget(), record, kind());
    // The scope goes back before the GOTO, so that the list stands on the saved record with its
    // own order and limits in force. With 0 saved there is no record to go to, and the GOTO is
    // left out.
    rescope();
    if (saved != 0) types_.GOTO(saved);
    return saved ? Value(double(saved)) : Value();
}

Value VIVA::BORRA() { return Value(BORRAIVA(types_, kind())); }

void VIVA::IMPRIME() {
    printRows(core::_1(core::TRADUCE_("Tipos de %1"), label()) + " " + vatKindWord(kind(), false),
              FR_());
}

// Steps the report through the table: the first call goes to the top, later ones move on one row,
// and false ends the printing. With no types in scope the first call already returns false.
Value VIVA::IMPNUEVOREGISTRO(bool first) {
    if (first)
        types_.GOTOP();
    else
        types_.SKIP(1);
    return Value(!types_.EOF_());
}

// Prints a default type as "X", where the list on screen shows "SI" through COLUMNA. Other keys
// give an empty value.
Value VIVA::IMPFUNCION(Symbol key) {
    if (key == Symbol("PORDEFECTO")) return Value(std::string(types_.PORDEFECTO() ? "X" : ""));
    return {};
}

// Rates are doubles, so anything within 0.001 of zero counts as zero. A VAT rate of 0 then reads
// "Exento", whereas a surcharge of 0 is left blank; a rate of 21 is formatted by rateText.
Value VIVA::COLUMNA(Symbol key) {
    using core::TRADUCE_;
    if (key == Symbol("IVA"))
        return Value(std::abs(types_.IVA()) <= 0.001 ? TRADUCE_("Exento") : rateText(types_.IVA()));
    if (key == Symbol("IVA_RE"))
        return Value(std::abs(types_.IVA_RE()) <= 0.001 ? std::string()
                                                        : rateText(types_.IVA_RE()));
    if (key == Symbol("PORDEFECTO"))
        return Value(types_.PORDEFECTO() ? TRADUCE_("SI") : std::string("  "));
    // The table stores the opposite flag, INACTIVO, so the test is reversed here, in the same way
    // as DBF2VARIABLES_ does for the check box.
    if (key == Symbol("ACTIVO"))
        return Value(types_.INACTIVO() ? std::string("  ") : TRADUCE_("SI"));
    return {};
}

std::string VIVA::importTitle() const { return label(); }

// Places the four masked fields, picks up the template's controls by name and connects the
// buttons. The pointers are set here once, and the other methods use them without testing for
// null.
VEIVA::VEIVA(QWidget* owner) : ui::JDDW(owner, vEIva()) {
    setObjectName(QStringLiteral("VEIVA"));
    ODCTEXTO = parties::maskedField(*this, "TEXTO", 58, 8, 190, data::C30M());
    ODCABREVIATURA = parties::maskedField(*this, "ABREVIATURA", 324, 8, 30, data::C3M());
    ODCIVA = parties::maskedField(*this, "IVA", 58, 32, 40, data::FE5_2());
    ODCIVA_RE = parties::maskedField(*this, "IVA_RE", 58, 54, 40, data::FE5_2());
    ODCSLECTA_IVA = control<QLineEdit>("SLECTA_IVA");
    ODCSLECTA_RE = control<QLineEdit>("SLECTA_RE");
    // Read-only, so that a code and the name label beside it change together: chooseAccount sets
    // both and eventFilter clears both.
    ODCSLECTA_IVA->setReadOnly(true);
    ODCSLECTA_RE->setReadOnly(true);
    ODCPORDEFECTO = control<QCheckBox>("PORDEFECTO");
    ODCACTIVO = control<QCheckBox>("ACTIVO");
    ODCACTIVO->setToolTip(
        toQString(core::TRADUCE_("Si en las nuevas facturas con varios tipos se muestra")));
    control<QLabel>("SISTIMP")->setText(toQString(label() + " :"));
    parties::onClick(*this, "BUSCARCTAIVA", [this] { BUSCARCTAIVA(); });
    parties::onClick(*this, "BUSCARCTARE", [this] { BUSCARCTARE(); });
    for (const char* name : {"BUSCARCTAIVA", "BUSCARCTARE"})
        control<QPushButton>(name)->setIcon(QIcon(common::BMPBUSCAR{}));
    // The filter on the two rate fields lets eventFilter see them lose the focus; without it a
    // zero rate would keep its account.
    ODCIVA->installEventFilter(this);
    ODCIVA_RE->installEventFilter(this);
    // Tab goes through the fields as they stand, row by row: the rate, its
    // account's search, the surcharge, its account's search, the checks.
    QWidget* const order[] = {
        ODCTEXTO,  ODCABREVIATURA,         ODCIVA,        control("BUSCARCTAIVA"),
        ODCIVA_RE, control("BUSCARCTARE"), ODCPORDEFECTO, ODCACTIVO};
    // Links neighbours pair by pair, so the array order is the whole Tab path. A control added to
    // the dialog must be put in the array to take its place in the path.
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    core::W_(this);
}

// Makes no GOTO of its own: the values come from the record on which the table stands, and the
// caller must have it there. kind and record are kept for GRABADATOS_, where record 0 stands for a
// new type.
void VEIVA::DBF2VARIABLES_(std::uint32_t record, const std::string& kind) {
    setEnabled(false);
    kind_ = kind;
    record_ = record;
    if (record == 0) {
        // A new type starts active; the other fields stay as the constructor left them.
        ODCACTIVO->setChecked(true);
    } else {
        data::FIVA& types = vatTypes();
        watchStored(types, record);
        // Character fields come from the table padded with blanks to their width, so texts and
        // codes are trimmed before they are shown.
        ODCTEXTO->TEXTVALUE(std::string(runtime::rtrim(types.TEXTO())));
        ODCABREVIATURA->TEXTVALUE(std::string(runtime::rtrim(types.ABREVIA())));
        ODCIVA->TEXTVALUE(std::string(runtime::alltrim(rateText(types.IVA()))));
        ODCIVA_RE->TEXTVALUE(std::string(runtime::alltrim(rateText(types.IVA_RE()))));
        // Both codes are copied into strings before the first NOMBRECUENTA call, so the account
        // lookups work on copies and not on the table's current record.
        const std::pair<QLineEdit*, std::pair<std::string, const char*>> accounts[] = {
            {ODCSLECTA_IVA, {types.CTA_IVA(), "FTCTA_IVA"}},
            {ODCSLECTA_RE, {types.CTA_IVA_RE(), "FTCTA_RE"}}};
        for (const auto& [field, account] : accounts) {
            const std::string code(runtime::rtrim(account.first));
            field->setText(toQString(code));
            control<QLabel>(account.second)
                ->setText(toQString(std::string(runtime::rtrim(accounting::NOMBRECUENTA(code)))));
        }
        ODCPORDEFECTO->setChecked(types.PORDEFECTO());
        ODCACTIVO->setChecked(!types.INACTIVO());
    }
    setEnabled(true);
}

void VEIVA::LAPRIMERAVEZ() { common::SLEPRIMERO(ODCTEXTO); }

// Runs the account chooser for one of the two accounts, starting at the code already in the field
// or at "47" when it is blank. The answer arrives in the global result GR_DATOS, with the code at
// 1 and the name at 2. When the user cancels, field and label keep what they had.
void VEIVA::chooseAccount(QLineEdit* field, const char* nameLabel) {
    setEnabled(false);
    std::string start(runtime::rtrim(platform::fromQString(field->text())));
    if (start.empty()) start = "47";
    accounting::EDICIONCUENTAS(this, true, false, start);
    if (core::GR_CONDATOS()) {
        const runtime::Array chosen = *core::GR_DATOS.asArray();
        field->setText(toQString(std::string(runtime::rtrim(chosen.at(1).asString()))));
        control<QLabel>(nameLabel)->setText(
            toQString(std::string(runtime::rtrim(chosen.at(2).asString()))));
    }
    // Cleared on both paths, so that a later reader of GR_CONDATOS does not take this answer for
    // its own. The dialog is enabled again just after, so an early return above would leave it
    // disabled.
    core::GR_LIMPIA();
    setEnabled(true);
}

// Goes on to the surcharge rate whether or not an account was chosen; BUSCARCTARE leaves the focus
// alone.
void VEIVA::BUSCARCTAIVA() {
    chooseAccount(ODCSLECTA_IVA, "FTCTA_IVA");
    common::SLEPRIMERO(ODCIVA_RE);
}

void VEIVA::BUSCARCTARE() { chooseAccount(ODCSLECTA_RE, "FTCTA_RE"); }

// Clears code and name together when a rate field is left within 0.001 of zero: leaving the
// surcharge at 0.00 empties its account, leaving it at 5.20 keeps it. The event is passed on to
// the base class in both cases.
bool VEIVA::eventFilter(QObject* watched, QEvent* event) {
    // A rate left at zero takes its account away.
    if (event->type() == QEvent::FocusOut && ACTIVA()) {
        if (watched == ODCIVA && std::abs(ODCIVA->VALUE().asNumber()) <= 0.001) {
            ODCSLECTA_IVA->clear();
            control<QLabel>("FTCTA_IVA")->clear();
        } else if (watched == ODCIVA_RE && std::abs(ODCIVA_RE->VALUE().asNumber()) <= 0.001) {
            ODCSLECTA_RE->clear();
            control<QLabel>("FTCTA_RE")->clear();
        }
    }
    return ui::JDDW::eventFilter(watched, event);
}

namespace {

// The initialisers are matched by position, so their order must follow the members of
// VatTypeValues. Check and save both call this, which keeps what is written in step with what was
// checked.
VatTypeValues valuesOf(VEIVA& dialog) {
    return {
        dialog.ODCTEXTO->TEXTVALUE(),         dialog.ODCABREVIATURA->TEXTVALUE(),
        dialog.ODCIVA->VALUE().asNumber(),    platform::fromQString(dialog.ODCSLECTA_IVA->text()),
        dialog.ODCIVA_RE->VALUE().asNumber(), platform::fromQString(dialog.ODCSLECTA_RE->text()),
        dialog.ODCPORDEFECTO->isChecked(),    dialog.ODCACTIVO->isChecked()};
}

}  // namespace

// Returns true when the rules find nothing wrong. Otherwise it shows the message with the focus on
// the control at fault and returns false.
std::optional<bool> VEIVA::CONTROLERRORES() {
    const std::optional<VatTypeCheckFailure> failure = CONTROLERRORESIVA(valuesOf(*this));
    if (!failure) return true;
    QWidget* focus = control(failure->control);
    // TEXTO and IVA_RE are masked fields made in the constructor and do not appear in the
    // template, so the focus is taken from the members instead of the lookup by name.
    if (failure->control == "TEXTO") focus = ODCTEXTO;
    if (failure->control == "IVA_RE") focus = ODCIVA_RE;
    core::MUESTRAERRORF(failure->message, focus);
    return false;
}

// GRABAIVA returns the record written, or 0 for none. On 0 NUEVORECNO is left untouched, and
// editVatType reports that member to its caller.
bool VEIVA::GRABADATOS_() {
    const std::uint32_t written = GRABAIVA(vatTypes(), kind_, record_, valuesOf(*this));
    if (written == 0) return false;
    NUEVORECNO = static_cast<std::int32_t>(written);
    return true;
}

namespace {

// The list as EDICIONIVA shows it, scoped to the types of `kind`.
class VatTypesList : public ui::TableListWindow<data::FIVA, VIVA> {
public:
    VatTypesList(QWidget* owner, bool editing, const std::string& kind, bool maintenance)
        : TableListWindow(owner, vatTypes(), data::orders::tipos_iva::kTexto) {
        using core::TRADUCE_;
        // The same one-letter form of the kind goes to the logic and to the scope, matching what
        // VIVA::rescope sets after an edit.
        const std::string letter = runtime::padr(kind, 1);
        logic().SETUP2(letter);
        scopeTo(Value(letter));
        logic().MINLINEASRECCOUNT(3);
        window().setCaption(TRADUCE_(maintenance ? "EDICION" : "ELECCION") + " " +
                            TRADUCE_("DE TIPOS DE") + " " + label() + " " +
                            vatKindWord(kind, true));
        logic().SETUP(maintenance, runtime::Array{Value(TRADUCE_("Importar de otra empresa"))},
                      "IVA", editing, true);
        window().buildToolbar();
        logic().SETUPVIDEO("8", VIVA::columns(), 3, false);
    }
};

}  // namespace

// A new dialog is built on each pass, so values typed before a reopening are dropped and the
// fields are filled again from the table.
std::uint32_t editVatType(QWidget* owner, std::uint32_t record, const std::string& kind) {
    using core::TRADUCE_;
    for (;;) {
        VEIVA dialog(owner);
        dialog.DBF2VARIABLES_(record, kind);
        dialog.setWindowTitle(toQString(TRADUCE_(record == 0 ? "Nuevo" : "Modificación de") + " " +
                                        label() + " " + vatKindWord(kind, false)));
        dialog.SETUP(data::kTiposIva, std::nullopt, std::nullopt, "IVAEdita");
        dialog.SHOW();
        // The user chose to see what another user saved meanwhile.
        if (!dialog.reopenAsked()) return static_cast<std::uint32_t>(dialog.NUEVORECNO);
    }
}

// The window is a local destroyed on return, so a chooser's caller finds the answer in GR_DATOS
// and not in the window.
void EDICIONIVA(QWidget* owner, bool editing, const std::string& kind, bool maintenance) {
    VatTypesList list(owner, editing, kind, maintenance);
    list.SHOW();
}

}  // namespace vyr::invoicing
