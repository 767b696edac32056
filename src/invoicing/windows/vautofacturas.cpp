/*
 * Runs the window that edits a self-billed intra-Community invoice, with a data page and an
 * accounting page in one tab control. The window stands between the controls and its
 * SelfInvoiceEditor: buttons on TA_DATOS call the rules, and the accessors of VAUTOFACTURAS give
 * the rules the fields to read and write. The numbering takes its dates from the field texts at
 * the moment of use. AUTOFACTURA sets the window up, loads the record and shows it, and starts
 * over when a reopening is asked for. A save that was taken back can be repeated from the same
 * window.
 */
#include "invoicing/windows/vautofacturas.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include "accounting/windows/vcontabilidad.h"
#include "common/windows/bitmap_resources.h"
#include "core/traduce.h"
#include "core/windows/window_texts.h"
#include "data/field_formats.h"
#include "data/save_mark.h"
#include "data/table_numbers.h"
#include "invoicing/windows/invoice_choosers.h"
#include "invoicing/windows/invoice_editor_window.h"
#include "parties/windows/control_helpers.h"
#include "platform/fonts.h"
#include "platform/system_text.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "ui/desformatea.h"
#include "ui/windows/keldorsle.h"

namespace vyr::invoicing {

namespace {

using platform::ControlKind;
namespace ControlStyle = platform::ControlStyle;
using platform::DialogTemplate;
using platform::toQString;

constexpr std::uint32_t kBlue = 0x000080;

DialogTemplate vAutofacturas() {
    DialogTemplate t;
    t.name = "vAutofacturas";
    t.width = 515;
    t.height = 276;
    // tabs() finds the control by this id, 100; the pages themselves are added in the window's
    // constructor.
    t.controls = {{100, ControlKind::TabControl, "TA", 1, 2, 513, 272}};
    return t;
}

// The masked entry fields are not in this table: the TA_DATOS constructor creates them in the
// spaces left here. It also sets the tool tips by the ids 118 and 120, so renumbering those
// buttons means changing it too.
DialogTemplate taDatos() {
    const platform::ControlFont bold8{"MS Sans Serif", 8, true};
    const auto right = ControlStyle::Right;
    DialogTemplate t;
    t.name = "TA_Datos";
    t.width = 506;
    t.height = 249;
    t.font = {"MS Shell Dlg", 8};
    t.captionBar = false;
    t.controls = {
        {106, ControlKind::StaticText, "FIXEDTEXT1", 6, 27, 168, 10, "Fecha :", right},
        {107, ControlKind::StaticText, "FIXEDTEXT2", 6, 61, 168, 10, "Número de factura :", right},
        {120, ControlKind::Button, "CAMBIARNUMERACION", 178, 61, 16, 14},
        {117, ControlKind::StaticText, "PLANTILLA", 199, 51, 120, 10},
        {118, ControlKind::Button, "ELEGIRPLANTILLA", 299, 61, 14, 14, "P"},
        {108, ControlKind::StaticText, "FIXEDTEXT3", 6, 84, 168, 10, "Proveedor :", right},
        {101, ControlKind::Button, "BUSCAPROVEEDOR", 178, 83, 16, 14},
        {115, ControlKind::StaticText, "TEXTOPROVEEDOR", 199, 84, 170, 10},
        {121, ControlKind::ComboBox, "DECLTERC", 374, 84, 128, 80},
        {109, ControlKind::StaticText, "FIXEDTEXT4", 6, 107, 168, 10, "IVA soportado :", right},
        {102, ControlKind::Button, "BUSCAIVASOPORTADO", 178, 106, 16, 14},
        {113, ControlKind::StaticText, "TEXTOIVASOPORTADO", 199, 107, 200, 10},
        {110, ControlKind::StaticText, "FIXEDTEXT5", 6, 129, 168, 10, "IVA repercutido :", right},
        {103, ControlKind::Button, "BUSCAIVAREPERCUTIDO", 178, 129, 16, 14},
        {114, ControlKind::StaticText, "TEXTOIVAREPERCUTIDO", 199, 129, 200, 10},
        {111, ControlKind::StaticText, "FIXEDTEXT6", 6, 151, 168, 10, "Base imponible :", right},
        {112, ControlKind::StaticText, "FIXEDTEXT7", 6, 173, 168, 10, "Importe del IVA :", right},
        {116, ControlKind::Button, "REFERENCIAS", 346, 191, 30, 14, "Ref", ControlStyle::None,
         bold8},
        {122, ControlKind::GroupBox, "GIVA1", 118, 195, 212, 34,
         "Libro de registro de facturas expedidas"},
        {125, ControlKind::StaticText, "FT4", 142, 210, 36, 10, "Fecha  :", right},
        {126, ControlKind::StaticText, "FIXEDTEXT17", 230, 210, 16, 10, "Nº :"},
    };
    for (platform::DialogControl& c : t.controls)
        if (c.kind == ControlKind::GroupBox) c.textColor = kBlue;
    return platform::withW1252Texts(t);
}

// An amount as the amount fields show it; none for 0.
std::string amountText(double amount) {
    // Zero leaves the field empty. Otherwise str() pads to 14 characters and the trim takes the
    // padding off: 1234.5 with two decimals gives 1234.50.
    if (amount == 0) return {};
    return std::string(
        runtime::alltrim(runtime::str(amount, 14, settings::companySettings().DECIMALES)));
}

}  // namespace

TA_DATOS::TA_DATOS(VAUTOFACTURAS& editor)
    : platform::TemplateDialog(taDatos(), &editor), editor_(editor) {
    setObjectName(QStringLiteral("TA_DATOS"));
    ODCFECHA = parties::maskedField(*this, "FECHA", 199, 27, 56, data::D8());
    ODCCNUMERO = parties::maskedField(*this, "CNUMERO", 199, 61, 95, data::C20());
    ODCBASEIMPONIBLE =
        parties::maskedField(*this, "BASEIMPONIBLE", 180, 151, 80, data::FEIMPORTES());
    ODCIMPORTEIVA = parties::maskedField(*this, "IMPORTEIVA", 180, 173, 80, data::FEIMPORTES());
    ODCREGFECHA = parties::maskedField(*this, "REGFECHA", 180, 210, 48, data::D8());
    ODCREGISTRO = parties::maskedField(*this, "REGISTRO", 248, 210, 60, data::FE8N());
    ODCTEXTOPROVEEDOR = control<QLabel>("TEXTOPROVEEDOR");
    ODCTEXTOIVASOPORTADO = control<QLabel>("TEXTOIVASOPORTADO");
    ODCTEXTOIVAREPERCUTIDO = control<QLabel>("TEXTOIVAREPERCUTIDO");
    ODCPLANTILLA = control<QLabel>("PLANTILLA");
    ODCDECLTERC = control<QComboBox>("DECLTERC");
    OCCREFERENCIAS = control<QPushButton>("REFERENCIAS");
    for (const char* name : {"BUSCAPROVEEDOR", "BUSCAIVASOPORTADO", "BUSCAIVAREPERCUTIDO"})
        control<QPushButton>(name)->setIcon(QIcon(common::BMPBUSCAR{}));
    control<QPushButton>("CAMBIARNUMERACION")->setIcon(QIcon(common::BMPINTERROGANTE{}));
    control(120)->setToolTip(toQString(core::TRADUCE_("Cambio del número de factura")));
    control(118)->setToolTip(toQString(core::TRADUCE_("Elegir una plantilla")));
    const std::pair<const char*, std::function<void()>> buttons[] = {
        {"BUSCAPROVEEDOR", [this] { BUSCAPROVEEDOR(); }},
        {"BUSCAIVASOPORTADO", [this] { BUSCAIVASOPORTADO(); }},
        {"BUSCAIVAREPERCUTIDO", [this] { BUSCAIVAREPERCUTIDO(); }},
        {"REFERENCIAS", [this] { REFERENCIAS(); }},
        {"CAMBIARNUMERACION", [this] { CAMBIARNUMERACION(); }},
        {"ELEGIRPLANTILLA", [this] { ELEGIRPLANTILLA(); }},
    };
    for (const auto& [name, run] : buttons) parties::onClick(*this, name, run);
    ODCIMPORTEIVA->installEventFilter(this);
    setTabOrder(ODCFECHA, ODCCNUMERO);
    setTabOrder(ODCCNUMERO, ODCBASEIMPONIBLE);
    setTabOrder(ODCBASEIMPONIBLE, ODCIMPORTEIVA);
    setTabOrder(ODCIMPORTEIVA, ODCREGFECHA);
    setTabOrder(ODCREGFECHA, ODCREGISTRO);
    core::W_(this);
}

TA_DATOS::~TA_DATOS() = default;

// When the focus enters the VAT amount field, the rules set that amount before the user can type
// over it. Nothing is set while ACTIVA() is false, so focus changes at such times leave the
// invoice alone. The event is passed on in either case, so the field still takes the focus.
bool TA_DATOS::eventFilter(QObject* watched, QEvent* event) {
    if (editor_.ACTIVA() && watched == ODCIMPORTEIVA && event->type() == QEvent::FocusIn)
        PONIMPORTEIVA();
    return platform::TemplateDialog::eventFilter(watched, event);
}

void TA_DATOS::BUSCAPROVEEDOR() {
    SelfInvoiceEditor& rules = editor_.editor();
    // The page is disabled while the chooser is open and enabled again whether or not a supplier
    // was chosen. Cells of the chosen row count from 0, so index 1 is NUMERO, the second one.
    setEnabled(false);
    const std::optional<runtime::Array> supplier = chooseSupplier(this);
    setEnabled(true);
    // {record, NUMERO, NOMBRE, ...}
    if (supplier) rules.PONPROVEEDOR((*supplier)[1].asNumber());
}

// The same letter selects the list of types and tells PONTIPOIVA which side the type belongs to:
// "S" for input VAT, "R" for output VAT. Without a choice the present type stays.
void TA_DATOS::chooseType(std::string_view kind) {
    if (const std::optional<runtime::Array> type = chooseVatType(this, kind))
        editor_.editor().PONTIPOIVA(kind, *type);
}

void TA_DATOS::BUSCAIVASOPORTADO() { chooseType("S"); }

void TA_DATOS::BUSCAIVAREPERCUTIDO() { chooseType("R"); }

void TA_DATOS::REFERENCIAS() {
    setEnabled(false);
    editor_.editor().OREFERENCIAS().EDITA();
    setEnabled(true);
}

// Hands the numbering the invoice and registration dates as they stand in the fields, so it works
// on what is typed now, saved or not.
void TA_DATOS::PONCNUMERO() {
    editor_.editor().ONUMERACION().PONCONTROLES(ui::textDate(ODCFECHA->TEXTVALUE()),
                                                ui::textDate(ODCREGFECHA->TEXTVALUE()));
}

// The number is refreshed here whatever BOTON did, whereas ELEGIRPLANTILLA refreshes it just when
// the numbering answers true.
void TA_DATOS::CAMBIARNUMERACION() {
    editor_.editor().ONUMERACION().BOTON(ui::textDate(ODCFECHA->TEXTVALUE()),
                                         ui::textDate(ODCREGFECHA->TEXTVALUE()));
    PONCNUMERO();
}

void TA_DATOS::ELEGIRPLANTILLA() {
    if (editor_.editor().ONUMERACION().ELEGIRPLANTILLA(ui::textDate(ODCFECHA->TEXTVALUE())))
        PONCNUMERO();
}

void TA_DATOS::PONIMPORTEIVA() { editor_.editor().PONIMPORTEIVA(); }

std::string TA_DATOS::numberText() { return ODCCNUMERO->TEXTVALUE(); }

// The field is made read-only and not disabled, so a number that may not be typed over can still
// be selected and copied.
void TA_DATOS::showNumber(const std::string& text, bool editable) {
    ODCCNUMERO->TEXTVALUE(text);
    ODCCNUMERO->setReadOnly(!editable);
}

void TA_DATOS::showSeriesName(const std::string& name) { ODCPLANTILLA->setText(toQString(name)); }

void TA_DATOS::clickNumberField() { ODCCNUMERO->setFocus(); }

// The rules get a reference to the window before its two pages exist, so the constructor of the
// editor must not call the field accessors below, which go through datos_.
VAUTOFACTURAS::VAUTOFACTURAS(QWidget* owner) : ui::JDDW(owner, vAutofacturas()), editor_(*this) {
    setObjectName(QStringLiteral("VAUTOFACTURAS"));
    setWindowTitle(toQString(core::TRADUCE_("Autofactura de Operación Intracomunitaria")));
    QFont tabFont = platform::windowsFont("MS Sans Serif", 10);
    tabFont.setBold(true);
    tabs()->tabBar()->setFont(tabFont);
    datos_ = new TA_DATOS(*this);
    contabilidad_ = new accounting::VCONTABILIDAD(this, *this);
    tabs()->addTab(datos_, toQString(core::TRADUCE_("Datos") + "  "));
    tabs()->addTab(contabilidad_, toQString(accounting::VCONTABILIDAD::tabCaption()));
    tabs()->setCurrentIndex(0);
    // Connected after the tabs are in place, so adding them does not run it. The rules are asked
    // to show the accounting each time that tab becomes current, so changes made on the data page
    // in between can be taken into account.
    connect(tabs(), &QTabWidget::currentChanged, this, [this](int index) {
        if (tabs()->widget(index) == contabilidad_) editor_.MUESTRACONTABILIDAD();
    });
    POSTINIT();
}

// Hidden while the editor still lives: hiding moves the focus out of the
// page's fields, whose focus handling reads the editor.
VAUTOFACTURAS::~VAUTOFACTURAS() { hide(); }

QTabWidget* VAUTOFACTURAS::tabs() const { return control<QTabWidget>(100); }

std::string VAUTOFACTURAS::CADFECHA() const { return datos_->ODCFECHA->TEXTVALUE(); }
void VAUTOFACTURAS::setDateText(const std::string& text) { datos_->ODCFECHA->TEXTVALUE(text); }
std::string VAUTOFACTURAS::registrationDateText() const { return datos_->ODCREGFECHA->TEXTVALUE(); }
void VAUTOFACTURAS::setRegistrationDateText(const std::string& text) {
    datos_->ODCREGFECHA->TEXTVALUE(text);
}
std::string VAUTOFACTURAS::registrationNumberText() const {
    return datos_->ODCREGISTRO->TEXTVALUE();
}
void VAUTOFACTURAS::setRegistrationNumberText(const std::string& text) {
    datos_->ODCREGISTRO->TEXTVALUE(text);
}
// The two amounts cross as numbers, while the dates and the registration number cross as text.
// Setting an amount to 0 empties its field, because amountText() gives no text for it.
double VAUTOFACTURAS::base() const { return datos_->ODCBASEIMPONIBLE->VALUE().asNumber(); }
void VAUTOFACTURAS::setBase(double amount) {
    datos_->ODCBASEIMPONIBLE->TEXTVALUE(amountText(amount));
}
double VAUTOFACTURAS::vat() const { return datos_->ODCIMPORTEIVA->VALUE().asNumber(); }
void VAUTOFACTURAS::setVat(double amount) { datos_->ODCIMPORTEIVA->TEXTVALUE(amountText(amount)); }
void VAUTOFACTURAS::showSupplier(const std::string& name) {
    datos_->ODCTEXTOPROVEEDOR->setText(toQString(name));
}
// A kind other than "S" writes the output VAT label, so a third kind would need a case of its own.
void VAUTOFACTURAS::showVatType(std::string_view kind, const std::string& name) {
    (kind == "S" ? datos_->ODCTEXTOIVASOPORTADO : datos_->ODCTEXTOIVAREPERCUTIDO)
        ->setText(toQString(name));
}
// declaration_ is created by the two show methods that follow, so one of them must have run before
// this reads it.
std::string VAUTOFACTURAS::declarationKey() const { return declaration_->CBLEEVALOR(); }
void VAUTOFACTURAS::showDeclarationKey(const std::string& key) {
    makeDeclarationKeys();
    declaration_->CBPONVALOR(key);
}
void VAUTOFACTURAS::showDefaultDeclarationKey() {
    makeDeclarationKeys();
    declaration_->CBPONDEFECTO();
}
// Each call binds a new helper to the same combo box, and the former one is destroyed once the new
// one is built. Both callers set a value right afterwards.
void VAUTOFACTURAS::makeDeclarationKeys() {
    // Self-billing declares with key "A" unless told otherwise.
    declaration_ = std::make_unique<parties::DECLTERCEROS>(1, datos_->ODCDECLTERC);
}
void VAUTOFACTURAS::showReferencesCaption(const std::string& caption) {
    datos_->OCCREFERENCIAS->setText(toQString(caption));
}
accounting::EntryPage& VAUTOFACTURAS::entryPage() { return *contabilidad_; }

std::optional<bool> VAUTOFACTURAS::CONTROLERRORES() { return editor_.CONTROLERRORES(); }

// Two attempts show the flag at work. The first finds entryStale_ false, skips LEE, sets the flag
// and is refused: the references go back and the flag stays set. The second therefore reads the
// entry again before saving, and clears the flag once a record number comes back. An exception
// also leaves the flag set, since it skips the line that clears it.
bool VAUTOFACTURAS::GRABADATOS_() {
    // A save taken back left the entry object holding journal rows it had
    // handed the writer; it reads them again now that the take back has put
    // them back, so that this save writes over them instead of beside them
    // (the texts typed on the accounting page stay on the page).
    if (entryStale_ && editor_.OCONTA()) editor_.OCONTA()->LEE();
    // Stale unless the save is kept: refused or thrown, it is taken back.
    entryStale_ = true;
    // The references pair off what they write against what they read; a
    // save taken back, refused or thrown, gives them back as typed, to be
    // written again.
    const accounting::ACTREF references = editor_.OREFERENCIAS();
    // The copy was taken before the save could touch the references, and it outlives the call that
    // uses this lambda, so capturing it by reference holds.
    const auto takeBack = [this, &references] { editor_.OREFERENCIAS() = references; };
    const std::uint32_t record =
        data::savedOrGivenBack([&] { return editor_.GRABADATOS_(); }, takeBack);
    if (record == 0) return false;
    entryStale_ = false;
    NUEVORECNO = static_cast<std::int32_t>(record);
    return true;
}

// A reopening builds a new window and loads the record afresh, so nothing typed in the former one
// carries over. reopenAsked() is read after SHOW, when the user has finished with the window.
void AUTOFACTURA(QWidget* owner, std::uint32_t record) {
    for (;;) {
        VAUTOFACTURAS editor(owner);
        editor.SETUP(132);
        watchStoredInvoice(editor, data::kEmitidas, record);
        // Loaded before SHOW, so that the window opens with its fields filled.
        editor.editor().DBF2VARIABLES_(record);
        editor.SHOW();
        // The user chose to see what another user saved meanwhile.
        if (!editor.reopenAsked()) return;
    }
}

}  // namespace vyr::invoicing
