/*
 * Supplies what the issued-invoice dialog adds to the shared invoice window: its frame, its data
 * page and its answers to menu and toolbar commands. The overrides are called through the base
 * class and pass the work on to editor_, which holds the state of the invoice. A script gets its
 * data only after the window's own save has gone through.
 */
#include "invoicing/windows/veemitidas.h"

#include <QLabel>
#include <QTabWidget>

#include "data/company_tables.h"
#include "data/ffacturas.h"
#include "data/table_numbers.h"
#include "invoicing/additional_information.h"
#include "invoicing/invoice_script_data.h"
#include "invoicing/windows/invoice_windows.h"
#include "invoicing/windows/te_datos.h"
#include "invoicing/windows/veinfoadicional.h"
#include "platform/system_text.h"
#include "ui/windows/keldorsle.h"

namespace vyr::invoicing {

namespace {

platform::DialogTemplate vEEmitidas() {
    platform::DialogTemplate t;
    t.name = "VEEMITIDAS";
    t.width = 529;
    t.height = 298;
    t.controls = {{100, platform::ControlKind::TabControl, "PESTANAS", 1, 2, 525, 295}};
    return t;
}

}  // namespace

VEEMITIDAS::VEEMITIDAS(QWidget* owner) : InvoiceEditorWindow(owner, vEEmitidas()), editor_(*this) {
    setObjectName(QStringLiteral("VEEMITIDAS"));
    buildPages(new TE_DATOS(*this));
}

// Hidden while the editor still lives: hiding moves the focus out of the
// data page's fields, whose focus handling reads the editor.
VEEMITIDAS::~VEEMITIDAS() { hide(); }

// The cast holds because the constructor hands buildPages a TE_DATOS.
TE_DATOS& VEEMITIDAS::datos() { return static_cast<TE_DATOS&>(page()); }

void VEEMITIDAS::showCustomer(const std::string& label) {
    datos().ODCCLIENTE->setText(platform::toQString(label));
}

void VEEMITIDAS::LAPRIMERAVEZ() {
    tabs()->setCurrentWidget(&page());
    if (editor_.ONUMERACION().CTIPONUM == "9")
        page().ODCCNUMERO->setFocus();
    else
        focusDate();
}

// The callback answers false when the quick dialog returns nothing; NUEVA_ is then not called.
std::optional<bool> VEEMITIDAS::SIGUE_() {
    return goOnToNextInvoice(editor_.SINUEVA && editor_.SISEGUIR, [this] {
        const std::optional<NewIssuedInvoice> next = LEEINTROEMITIDANUEVA(this, 0, {});
        if (next) editor_.NUEVA_(*next);
        return next.has_value();
    });
}

// Item 1 is the built-in command, so script numbers lag by one: item 3 runs script 2, which is
// scripts[1]. Items below 1 do nothing.
void VEEMITIDAS::OTROS(int item) {
    if (item == 1) {
        OTROSIVA();
    } else if (item > 1) {
        OTROSPYTHON(item - 1);
    }
}

// The list is read anew on each call and n is checked against it: with two scripts only 1 and 2 go
// on. A refused save ends the call before the script data is built.
void VEEMITIDAS::OTROSPYTHON(int n) {
    const std::vector<std::string> scripts = issuedInvoiceScripts();
    if (n < 1 || n > int(scripts.size())) return;
    // The window's own save: it refuses what would undo another user's
    // change, and the invoice it stored is watched from then on.
    if (!saveStaying([this] { watchInvoice(editor_.NRECNO); })) return;
    editor_.GRABADOPARASCRIPT();
    data::companyTable<data::FEMITIDAS>(data::kEmitidas).GOTO(editor_.NRECNO);
    INFOEMITIDA(scripts[std::size_t(n - 1)]).GRABAR().CERRAR(this);
}

void VEEMITIDAS::COPIAINFOADICIONALALBARAN(double number) {
    if (VEINFOADICIONAL* page = infoAdicional())
        page->COPIAOTRO(CTIPOINFOADICIONAL(data::kAlbaranesEmitidos), number);
}

void VEEMITIDAS::TOOLS(int command) {
    if (command == kJustificantes) JUSTIFICANTES();
    notesTools(command);
}

}  // namespace vyr::invoicing
