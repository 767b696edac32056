#include "invoicing/windows/veemitidas.h"

#include "accounting/company_tables.h"
#include "data/ffacturas.h"
#include "data/table_numbers.h"
#include "invoicing/invoice_script_data.h"

#include <QCheckBox>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>

#include "accounting/entry_edit.h"
#include "accounting/windows/vcontabilidad.h"
#include "common/amount_texts.h"
#include "common/number_signs.h"
#include "core/traduce.h"
#include "invoicing/vat_types.h"
#include "invoicing/windows/invoice_choosers.h"
#include "invoicing/windows/invoice_windows.h"
#include "invoicing/windows/te_datos.h"
#include "invoicing/windows/vajustes.h"
#include "invoicing/windows/veriva.h"
#include "platform/fonts.h"
#include "platform/system_text.h"
#include "platform/user_interface.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "ui/windows/keldorsle.h"

namespace vyr::invoicing {

namespace {

using platform::ControlKind;
using platform::DialogTemplate;
using platform::toQString;

constexpr int kJustificantes = 1500;

DialogTemplate vEEmitidas() {
    DialogTemplate t;
    t.name = "VEEMITIDAS";
    t.width = 517;
    t.height = 298;
    t.controls = {{100, ControlKind::TabControl, "PESTANAS", 1, 2, 513, 295}};
    return t;
}

}  // namespace

VEEMITIDAS::VEEMITIDAS(QWidget* owner) : ui::XDDW(owner, vEEmitidas()), editor_(*this) {
    setObjectName(QStringLiteral("VEEMITIDAS"));
    QFont tabFont = platform::windowsFont("MS Sans Serif", 10);
    tabFont.setBold(true);
    tabs()->tabBar()->setFont(tabFont);
    POSTINIT();
}

// The entry objects go before the pages: each unlinks itself from its
// posting page while the page still exists.
VEEMITIDAS::~VEEMITIDAS() { furtherEntries_.clear(); }

QTabWidget* VEEMITIDAS::tabs() const { return control<QTabWidget>(100); }

void VEEMITIDAS::POSTINIT() {
    datos_ = new TE_DATOS(*this);
    ajustes_ = new VAJUSTES(
        this, [this]() -> APUNTESER& { return editor_.OAPUNTES(); },
        [this] {
            datos_->showLines();
            PONPESTANASASIENTOS();
        });
    contabilidad_ = new accounting::VCONTABILIDAD(this, *this);
    tabs()->addTab(datos_, toQString(core::TRADUCE_("Datos") + "  "));
    tabs()->addTab(ajustes_, toQString(core::TRADUCE_("Ajustes")));
    tabs()->addTab(contabilidad_, toQString(accounting::VCONTABILIDAD::tabCaption()));
    tabs()->setCurrentIndex(0);
    connect(tabs(), &QTabWidget::currentChanged, this, [this](int index) { TABSELECT(index); });
    ui::XDDW::POSTINIT();
}

void VEEMITIDAS::TABSELECT(int index) {
    QWidget* page = tabs()->widget(index);
    if (page == contabilidad_) editor_.MUESTRACONTABILIDAD();
    if (page == datos_) datos_->showLines();
    for (std::size_t i = 0; i < furtherPages_.size(); ++i) {
        if (page != furtherPages_[i]) continue;
        const int entry = static_cast<int>(i) + 2;
        furtherEntries_[i] = std::make_unique<accounting::EDICIONASIENTOS>(
            *furtherPages_[i], "E", editor_.NUMERO, std::to_string(entry - 1));
        furtherEntries_[i]->MUESTRA(editor_.CONTABILIDAD(entry),
                                    core::TRADUCE_("Asiento") + " " + std::to_string(entry));
    }
}

void VEEMITIDAS::PONPESTANASASIENTOS() {
    const std::size_t wanted = static_cast<std::size_t>(editor_.OAPUNTES().NUMASIENTOS() - 1);
    while (furtherPages_.size() > wanted) {
        furtherEntries_.pop_back();
        delete furtherPages_.back();
        furtherPages_.pop_back();
    }
    while (furtherPages_.size() < wanted) {
        const std::size_t n = furtherPages_.size() + 1;
        auto* page = new accounting::VCONTABILIDAD(this, *this);
        page->setObjectName(QString::fromLatin1(("A" + std::to_string(n)).c_str()));
        tabs()->insertTab(tabs()->indexOf(ajustes_) + static_cast<int>(n), page,
                          toQString(core::TRADUCE_("Asiento") + " " + std::to_string(n + 1)));
        furtherPages_.push_back(page);
        furtherEntries_.emplace_back();
    }
}

std::string VEEMITIDAS::CADFECHA() const { return datos_->ODCFECHA->TEXTVALUE(); }
void VEEMITIDAS::setDateText(const std::string& text) { datos_->ODCFECHA->TEXTVALUE(text); }
std::string VEEMITIDAS::totalText() const {
    return common::PNUMERO(datos_->ODCTOTAL->VALUE().asNumber());
}
void VEEMITIDAS::setTotalText(const std::string& text) {
    const double amount = runtime::readNumber(text, common::numberSigns()).value_or(0);
    datos_->ODCTOTAL->TEXTVALUE(std::string(
        runtime::alltrim(runtime::str(amount, 14, settings::companySettings().DECIMALES))));
}
std::string VEEMITIDAS::registrationDateText() const { return datos_->ODCREGFECHA->TEXTVALUE(); }
void VEEMITIDAS::setRegistrationDateText(const std::string& text) {
    datos_->ODCREGFECHA->TEXTVALUE(text);
}
std::string VEEMITIDAS::registrationNumberText() const { return datos_->ODCREGISTRO->TEXTVALUE(); }
void VEEMITIDAS::setRegistrationNumberText(const std::string& text) {
    datos_->ODCREGISTRO->TEXTVALUE(text);
}
bool VEEMITIDAS::cashBasis() const { return datos_->ODCCCAJA->isChecked(); }
void VEEMITIDAS::setCashBasis(bool ticked) { datos_->ODCCCAJA->setChecked(ticked); }
std::string VEEMITIDAS::notes() const { return datos_->NOTAS(); }
void VEEMITIDAS::setNotes(const std::string& text) { datos_->setNotes(text); }
void VEEMITIDAS::showCustomer(const std::string& label) {
    datos_->ODCCLIENTE->setText(toQString(label));
}
void VEEMITIDAS::showOperation(const std::string& label) {
    datos_->ODCOPERACION->setText(toQString(label));
}

void VEEMITIDAS::refreshLines() {
    datos_->showLines();
    ajustes_->ESCRIBELV(1);
    PONPESTANASASIENTOS();
}

void VEEMITIDAS::focusDate() {
    tabs()->setCurrentWidget(datos_);
    datos_->ODCFECHA->setFocus();
    datos_->ODCFECHA->selectAll();
}

accounting::NumberingControls* VEEMITIDAS::numberingControls() { return datos_; }
accounting::EntryPage& VEEMITIDAS::entryPage() { return *contabilidad_; }

void VEEMITIDAS::LAPRIMERAVEZ() {
    tabs()->setCurrentWidget(datos_);
    if (editor_.ONUMERACION().CTIPONUM == "9")
        datos_->ODCCNUMERO->setFocus();
    else
        focusDate();
}

std::optional<bool> VEEMITIDAS::CONTROLERRORES() { return editor_.CONTROLERRORES(); }

bool VEEMITIDAS::GRABADATOS_() {
    const std::uint32_t record = editor_.GRABADATOS_();
    if (record != 0) NUEVORECNO = static_cast<std::int32_t>(record);
    return record != 0;
}

std::optional<bool> VEEMITIDAS::SIGUE_() {
    editor_.warnDateOrder();
    if (!editor_.SINUEVA) return false;
    tabs()->setCurrentWidget(datos_);
    if (!settings::programSettings().PREGENTSUCESIVAS) return false;
    datos_->hide();
    const std::optional<NewIssuedInvoice> next = LEEINTROEMITIDANUEVA(this, 0, {});
    datos_->show();
    if (!next) return false;
    editor_.NUEVA_(*next);
    focusDate();
    return true;
}

void VEEMITIDAS::OTROS(int item) {
    if (item == 1) {
        OTROSIVASOPORTADO();
    } else if (item > 1) {
        OTROSPYTHON(item - 1);
    }
}

void VEEMITIDAS::OTROSPYTHON(int n) {
    const std::vector<std::string> scripts = issuedInvoiceScripts();
    if (n < 1 || n > int(scripts.size()) || !editor_.GRABAPARASCRIPT()) return;
    NUEVORECNO = static_cast<std::int32_t>(editor_.NRECNO);
    accounting::companyTable<data::FEMITIDAS>(data::kEmitidas).GOTO(editor_.NRECNO);
    INFOEMITIDA(scripts[std::size_t(n - 1)]).GRABAR().CERRAR(this);
}

void VEEMITIDAS::TOOLS(int command) {
    if (command == kJustificantes) JUSTIFICANTES();
}

void VEEMITIDAS::JUSTIFICANTES() {
    CLJUSTIFICANTES& attached = editor_.OJUSTIFICANTES();
    const std::vector<std::string> shown = attached.shownNames();
    std::vector<std::string> items = shown;
    items.push_back(core::TRADUCE_("Añadir"));
    for (const std::string& name : shown) items.push_back(core::TRADUCE_("Borrar") + " : " + name);
    const std::optional<int> chosen = platform::ui().askChoice(
        core::TRADUCE_("Justificantes"), core::TRADUCE_("Justificantes"), items, 0);
    if (!chosen) return;
    const int n = static_cast<int>(shown.size());
    if (*chosen < n)
        attached.ABRE(*chosen + 1);
    else if (*chosen == n && attached.NUEVO())
        attached.ABRE(static_cast<int>(attached.names().size()));
    else if (*chosen > n)
        attached.BORRA(*chosen - n);
}

void VEEMITIDAS::OTROSIVASOPORTADO() {
    ERIVA& lines = editor_.OIVA();
    const std::string other = OTROTIPOIVA(lines.TIPO());
    const std::optional<runtime::Array> type = chooseVatType(this, other);
    if (!type) return;
    VatLineInput input;
    input.takeType(*type);
    if (const std::optional<runtime::Array> row = editVatLine(this, input, other)) {
        lines.addLine(*row, true);
        datos_->showLines();
    }
}

}  // namespace vyr::invoicing
