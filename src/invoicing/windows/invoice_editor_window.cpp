#include "invoicing/windows/invoice_editor_window.h"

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
#include "invoicing/windows/invoice_data_page.h"
#include "invoicing/windows/vajustes.h"
#include "invoicing/windows/veriva.h"
#include "platform/fonts.h"
#include "platform/system_text.h"
#include "platform/user_interface.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/settings_globals.h"
#include "treasury/windows/vervtos.h"
#include "ui/windows/keldorsle.h"

namespace vyr::invoicing {

using platform::toQString;

InvoiceEditorWindow::InvoiceEditorWindow(QWidget* owner, platform::DialogTemplate layout)
    : ui::XDDW(owner, std::move(layout)) {
    QFont tabFont = platform::windowsFont("MS Sans Serif", 10);
    tabFont.setBold(true);
    tabs()->tabBar()->setFont(tabFont);
}

// The entry objects go before the pages: each unlinks itself from its
// posting page while the page still exists.
InvoiceEditorWindow::~InvoiceEditorWindow() { furtherEntries_.clear(); }

QTabWidget* InvoiceEditorWindow::tabs() const { return control<QTabWidget>(100); }

void InvoiceEditorWindow::buildPages(InvoiceDataPage* page) {
    page_ = page;
    ajustes_ = new VAJUSTES(
        this, [this]() -> APUNTESER& { return rules().OAPUNTES(); },
        [this] {
            page_->showLines();
            PONPESTANASASIENTOS();
        });
    contabilidad_ = new accounting::VCONTABILIDAD(this, *this);
    tabs()->addTab(page_, toQString(core::TRADUCE_("Datos") + "  "));
    tabs()->addTab(ajustes_, toQString(core::TRADUCE_("Ajustes")));
    tabs()->addTab(contabilidad_, toQString(accounting::VCONTABILIDAD::tabCaption()));
    if (settings::programSettings().ERVENCIMIENTOS) {
        dueDates_ = new treasury::VERVTOS(
            this, {[this]() -> accounting::CLVTOS& { return rules().OVTOS(); },
                   [this] { return rules().MIRAVENCIMIENTOS(); },
                   [this] { return rules().dueTarget(); }});
        tabs()->insertTab(1, dueDates_, toQString(core::TRADUCE_("Vencimientos")));
    }
    tabs()->setCurrentIndex(0);
    connect(tabs(), &QTabWidget::currentChanged, this, [this](int index) { TABSELECT(index); });
    ui::XDDW::POSTINIT();
}

void InvoiceEditorWindow::TABSELECT(int index) {
    QWidget* shown = tabs()->widget(index);
    if (shown == contabilidad_) showMainEntry();
    if (shown == page_) page_->showLines();
    if (shown != nullptr && shown == dueDates_) dueDates_->SETUP();
    InvoiceEditorBase& invoice = rules();
    for (std::size_t i = 0; i < furtherPages_.size(); ++i) {
        if (shown != furtherPages_[i]) continue;
        const int entry = static_cast<int>(i) + 2;
        furtherEntries_[i] = std::make_unique<accounting::EDICIONASIENTOS>(
            *furtherPages_[i], invoice.payments() ? "R" : "E", invoice.NUMERO,
            std::to_string(entry - 1));
        furtherEntries_[i]->MUESTRA(invoice.CONTABILIDAD(entry),
                                    core::TRADUCE_("Asiento") + " " + std::to_string(entry));
    }
}

void InvoiceEditorWindow::PONPESTANASASIENTOS() {
    const std::size_t wanted = static_cast<std::size_t>(rules().OAPUNTES().NUMASIENTOS() - 1);
    while (furtherPages_.size() > wanted) {
        furtherEntries_.pop_back();
        delete furtherPages_.back();
        furtherPages_.pop_back();
    }
    while (furtherPages_.size() < wanted) {
        const std::size_t n = furtherPages_.size() + 1;
        auto* further = new accounting::VCONTABILIDAD(this, *this);
        further->setObjectName(QString::fromLatin1(("A" + std::to_string(n)).c_str()));
        tabs()->insertTab(tabs()->indexOf(ajustes_) + static_cast<int>(n), further,
                          toQString(core::TRADUCE_("Asiento") + " " + std::to_string(n + 1)));
        furtherPages_.push_back(further);
        furtherEntries_.emplace_back();
    }
}

std::string InvoiceEditorWindow::CADFECHA() const { return page_->ODCFECHA->TEXTVALUE(); }
void InvoiceEditorWindow::setDateText(const std::string& text) { page_->ODCFECHA->TEXTVALUE(text); }
std::string InvoiceEditorWindow::totalText() const {
    return common::PNUMERO(page_->ODCTOTAL->VALUE().asNumber());
}
void InvoiceEditorWindow::setTotalText(const std::string& text) {
    const double amount = runtime::readNumber(text, common::numberSigns()).value_or(0);
    page_->ODCTOTAL->TEXTVALUE(std::string(
        runtime::alltrim(runtime::str(amount, 14, settings::companySettings().DECIMALES))));
}
std::string InvoiceEditorWindow::registrationDateText() const {
    return page_->ODCREGFECHA->TEXTVALUE();
}
void InvoiceEditorWindow::setRegistrationDateText(const std::string& text) {
    page_->ODCREGFECHA->TEXTVALUE(text);
}
std::string InvoiceEditorWindow::registrationNumberText() const {
    return page_->ODCREGISTRO->TEXTVALUE();
}
void InvoiceEditorWindow::setRegistrationNumberText(const std::string& text) {
    page_->ODCREGISTRO->TEXTVALUE(text);
}
bool InvoiceEditorWindow::cashBasis() const { return page_->ODCCCAJA->isChecked(); }
void InvoiceEditorWindow::setCashBasis(bool ticked) { page_->ODCCCAJA->setChecked(ticked); }
std::string InvoiceEditorWindow::notes() const { return page_->NOTAS(); }
void InvoiceEditorWindow::setNotes(const std::string& text) { page_->setNotes(text); }
void InvoiceEditorWindow::showOperation(const std::string& label) {
    page_->ODCOPERACION->setText(toQString(label));
}

void InvoiceEditorWindow::refreshLines() {
    page_->showLines();
    ajustes_->ESCRIBELV(1);
    PONPESTANASASIENTOS();
}

void InvoiceEditorWindow::focusDate() {
    tabs()->setCurrentWidget(page_);
    page_->ODCFECHA->setFocus();
    page_->ODCFECHA->selectAll();
}

accounting::NumberingControls* InvoiceEditorWindow::numberingControls() { return page_; }
accounting::EntryPage& InvoiceEditorWindow::entryPage() { return *contabilidad_; }

std::optional<bool> InvoiceEditorWindow::CONTROLERRORES() { return rules().CONTROLERRORES(); }

bool InvoiceEditorWindow::GRABADATOS_() {
    const std::uint32_t record = rules().GRABADATOS_();
    if (record != 0) NUEVORECNO = static_cast<std::int32_t>(record);
    return record != 0;
}

void InvoiceEditorWindow::JUSTIFICANTES() {
    CLJUSTIFICANTES& attached = rules().OJUSTIFICANTES();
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

void InvoiceEditorWindow::OTROSIVA() {
    ERIVA& lines = rules().OIVA();
    const std::string other = OTROTIPOIVA(lines.TIPO());
    const std::optional<runtime::Array> type = chooseVatType(this, other);
    if (!type) return;
    VatLineInput input;
    input.takeType(*type);
    if (const std::optional<runtime::Array> row = editVatLine(this, input, other)) {
        lines.addLine(*row, true);
        page_->showLines();
    }
}

}  // namespace vyr::invoicing
