/*
 * Binds the received-invoice window to its rules object editor_: the view overrides carry supplier
 * texts between the controls and the editor, and the dialog hooks pass opening, continuing, menu,
 * cancel and toolbar events on to it. The controls live on the TR_DATOS page that the constructor
 * hands to buildPages, so the methods that go through page() depend on that call having run.
 */
#include "invoicing/windows/verecibidas.h"

#include <QLabel>
#include <QTabWidget>

#include "core/windows/error_focus.h"
#include "invoicing/windows/received_invoice_windows.h"
#include "invoicing/windows/tr_datos.h"
#include "platform/system_text.h"
#include "ui/windows/keldorsle.h"

namespace vyr::invoicing {

namespace {

constexpr int kAltaBienesInversion = 1;
constexpr int kIvaRepercutido = 2;

platform::DialogTemplate vERecibidas() {
    platform::DialogTemplate t;
    t.name = "VERECIBIDAS";
    t.width = 515;
    t.height = 304;
    t.controls = {{100, platform::ControlKind::TabControl, "PESTANAS", 1, 2, 513, 300}};
    return t;
}

}  // namespace

VERECIBIDAS::VERECIBIDAS(QWidget* owner)
    : InvoiceEditorWindow(owner, vERecibidas()), editor_(*this) {
    setObjectName(QStringLiteral("VERECIBIDAS"));
    buildPages(new TR_DATOS(*this));
}

// Hidden while the editor still lives: hiding moves the focus out of the
// data page's fields, whose focus handling reads the editor.
VERECIBIDAS::~VERECIBIDAS() { hide(); }

// The cast is unchecked; it holds because the constructor gives buildPages a TR_DATOS.
TR_DATOS& VERECIBIDAS::datos() { return static_cast<TR_DATOS&>(page()); }

void VERECIBIDAS::showSupplier(const std::string& label) {
    datos().ODCPROVEEDOR->setText(platform::toQString(label));
}

std::string VERECIBIDAS::supplierDateText() const {
    return static_cast<const TR_DATOS&>(page()).ODCPRFECHA->TEXTVALUE();
}

void VERECIBIDAS::setSupplierDateText(const std::string& text) {
    datos().ODCPRFECHA->TEXTVALUE(text);
}

std::string VERECIBIDAS::supplierNumberText() const {
    return static_cast<const TR_DATOS&>(page()).ODCPRFACTURA->TEXTVALUE();
}

void VERECIBIDAS::setSupplierNumberText(const std::string& text) {
    datos().ODCPRFACTURA->TEXTVALUE(text);
}

// The data page comes forward first, since a field on a tab that is not showing cannot visibly
// take the focus.
void VERECIBIDAS::focusSupplierDate() {
    tabs()->setCurrentWidget(&page());
    core::focusControl(datos().ODCPRFECHA);
}

void VERECIBIDAS::LAPRIMERAVEZ() {
    tabs()->setCurrentWidget(&page());
    ui::KELDORSLE* first =
        editor_.ONUMERACION().CTIPONUM == "9" ? page().ODCCNUMERO : page().ODCREGFECHA;
    first->setFocus();
    first->selectAll();
}

std::optional<bool> VERECIBIDAS::SIGUE_() {
    return goOnToNextInvoice(editor_.SISEGUIR && editor_.LNUEVA, [this] {
        // A cancelled quick entry gives no value: the editor is then left as it stands and the
        // answer is false.
        const std::optional<NewReceivedInvoice> next = LEEINTRORECIBIDANUEVA(this, 0, {});
        if (next) {
            editor_.ONUMERACION().BUSCAULTIMOSTODOS();
            editor_.NUEVA_(*next);
        }
        return next.has_value();
    });
}

void VERECIBIDAS::OTROS(int item) {
    if (item == kAltaBienesInversion) editor_.OTROSLBI(this);
    if (item == kIvaRepercutido) OTROSIVA();
}

std::optional<bool> VERECIBIDAS::CONTROLALCANCELAR() {
    editor_.ANULALBI();
    return true;
}

void VERECIBIDAS::TOOLS(int command) {
    // Runs for every command, before the attachments or notes handling; kJustificantes also goes
    // on to notesTools.
    editor_.MUESTRAOPERACION();
    if (command == kJustificantes) JUSTIFICANTES();
    notesTools(command);
}

}  // namespace vyr::invoicing
