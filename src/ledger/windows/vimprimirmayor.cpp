/*
 * Sets up a print of the general ledger and starts it. IMPRIMIRMAYORDIALOGO creates the print job,
 * runs the dialog over it and, once the dialog is gone, hands the choice to the job. Inside the
 * dialog, choice gathers both tab pages and the options; accepting stores it through GRABADATOS_,
 * and a print entry of the formats menu stores it through IMPRESIONCONTINUA with a format number.
 * Both routes pass the result in core::GR_DATOS, which is cleared before the dialog opens and
 * again after it is read.
 */
#include "ledger/windows/vimprimirmayor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTabWidget>

#include "accounting/windows/account_filter_page.h"
#include "accounting/windows/accounting_date_range.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fdiario.h"
#include "data/table_numbers.h"
#include "ledger/journal_kind_filter.h"
#include "ledger/windows/vimprimirdmdatos.h"
#include "platform/system_text.h"
#include "platform/windows/window_handles.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::ledger {

namespace {

using platform::ControlKind;
using platform::toQString;

const platform::ControlFont kBold{"MS Sans Serif", 8, true};

// The tab control is taller than the classic 188 units so that the account
// page shows its buttons below the grid.
platform::DialogTemplate dialogTable() {
    using core::TRADUCE_;
    platform::DialogTemplate t;
    t.name = "vImprimirMayor";
    t.caption = TRADUCE_("Impresión del Mayor");
    t.width = 308;
    t.height = 268;
    t.font = {"MS Shell Dlg", 8};
    // The rows depend on each other: the tab control ends at 4 + 208 = 212, the options start at
    // 218 and the last one ends at 262 of the dialog's 268 units.
    t.controls = {
        {100, ControlKind::TabControl, "TC", 5, 4, 297, 208, "", platform::ControlStyle::None,
         kBold},
        {104, ControlKind::ComboBox, "SALDOANTERIOR", 8, 218, 146, 60},
        {102, ControlKind::CheckBox, "HOJASSUELTAS", 8, 236, 146, 11,
         TRADUCE_("Imprimir cada cuenta en una hoja")},
        {105, ControlKind::CheckBox, "ACUMULAR", 8, 251, 290, 11,
         TRADUCE_("Mayor conjunto de todas las cuentas elegidas")},
        {103, ControlKind::CheckBox, "RENUMERAR", 162, 218, 144, 11,
         TRADUCE_("Renumerar previamente los asientos")},
        {101, ControlKind::CheckBox, "NOSALDO0", 162, 233, 144, 11,
         TRADUCE_("No incluir cuentas con saldo final = 0")},
    };
    return t;
}

}  // namespace

VIMPRIMIRMAYOR::VIMPRIMIRMAYOR(QWidget* owner) : ui::JDDW(owner, dialogTable()) {
    using core::TRADUCE_;
    setObjectName(QStringLiteral("VIMPRIMIRMAYOR"));
    ODCTC = control<QTabWidget>(100);
    ODCNOSALDO0 = control<QCheckBox>(101);
    ODCHOJASSUELTAS = control<QCheckBox>(102);
    ODCRENUMERAR = control<QCheckBox>(103);
    ODCSALDOANTERIOR = control<QComboBox>(104);
    ODCACUMULAR = control<QCheckBox>(105);
    // No placement is given, because addTab below takes the page over and positions it.
    ODMDATOS = new VIMPRIMIRDMDATOS(this);
    OCUENTASFILTRO = new accounting::VCUENTASFILTRO(this);
    ODCTC->addTab(ODMDATOS, toQString(TRADUCE_("Parámetros")));
    ODCTC->addTab(OCUENTASFILTRO, toQString(TRADUCE_("Cuentas")));
    ODCTC->setCurrentIndex(0);
    POSTINIT();
}

void VIMPRIMIRMAYOR::SETUP2(IMPRIMIRMAYOR& job, std::vector<accounting::PeriodoContable> periods) {
    using core::TRADUCE_;
    ODMDATOS->checkAll();
    ODMDATOS->APERIODOS = std::move(periods);
    // Must follow the line above, as PERIODO looks the item up in APERIODOS. With 3 periods the
    // number is 1007, the third and latest.
    ODMDATOS->PERIODO(static_cast<int>(ODMDATOS->APERIODOS.size()) + 1004);
    ODCSALDOANTERIOR->clear();
    // The order is fixed by choice, which turns the position in this list into a PreviousBalance.
    for (const char* item : {"No mostrar saldo anterior", "Mostrar saldo anterior siempre",
                             "Mostrar saldo ant. si distinto de cero"})
        ODCSALDOANTERIOR->addItem(toQString(TRADUCE_(item)));
    ODCSALDOANTERIOR->setCurrentIndex(0);
    NUEVATOOL(kFormatsCommand, 118, TRADUCE_("&Formatos"), {});
    // Points into the job and does not own it, so the job has to outlive the dialog. Until this
    // line runs the pointer is null, which is why TOOLS tests it.
    formats_ = &job.OFORMATOS();
    formats_->OWNERW(this);
}

std::string VIMPRIMIRMAYOR::DETFILTRO() const { return journalKindFilter(ODMDATOS->KINDS()); }

LedgerPrintChoice VIMPRIMIRMAYOR::choice(int format) const {
    LedgerPrintChoice c;
    c.from = ODMDATOS->DESDE();
    c.to = ODMDATOS->HASTA();
    c.journalFilter = DETFILTRO();
    c.accounts = OCUENTASFILTRO->AFILTRO();
    c.oneSheetEach = ODCHOJASSUELTAS->isChecked();
    c.skipZero = ODCNOSALDO0->isChecked();
    // The list counts from 0 and the enumeration is taken from 1: position 2, "si distinto de
    // cero", gives 3. An empty selection is -1 and is treated as the first item.
    c.previous = static_cast<PreviousBalance>(std::max(0, ODCSALDOANTERIOR->currentIndex()) + 1);
    c.renumber = ODCRENUMERAR->isChecked();
    c.joint = ODCACUMULAR->isChecked();
    c.format = format;
    return c;
}

void VIMPRIMIRMAYOR::IMPRESIONCONTINUA(int format) {
    // The array is filled before closing because IMPRIMIRMAYORDIALOGO reads it as soon as SHOW
    // returns.
    core::GR_DATOS = choice(format).toArray();
    done(QDialog::Accepted);
}

void VIMPRIMIRMAYOR::TOOLS(int command) {
    if (command == kFormatsCommand && formats_) {
        // The dialog is still running the button's command and would refuse
        // the menu's as a second one: the chosen entry is carried out here.
        command = printing::documentOutput().menu(this, formats_->menuItems(true), 202);
        // 0 means the menu was left without a choice.
        if (command == 0) return;
    }
    if (command > kFormatsCommand && command < 1201 && formats_) {
        // A number other than 0 marks a print entry, which closes the dialog with that format.
        // Other entries are carried out by the formats object and leave the dialog open.
        if (const int format = formats_->MENUEJECUTANUMIMPRESION(command))
            IMPRESIONCONTINUA(format);
        else
            formats_->MENUEJECUTA(command, core::TRADUCE_("Impresión del mayor"));
        return;
    }
    if (command == accounting::kComandoPeriodos) {
        command = accounting::PERIODOSCONTABLESMENU(this, ODMDATOS->APERIODOS, kFirstPeriodCommand);
    }
    // Turns the command into an item number: 1502 - 1499 = 3. Passed on unchanged, 1502 would be
    // taken by PERIODO for its own numbering and read as item 498. A value below 1500 writes
    // nothing.
    if (command >= kFirstPeriodCommand) ODMDATOS->PERIODO(command - (kFirstPeriodCommand - 1));
}

std::optional<bool> VIMPRIMIRMAYOR::CONTROLERRORES() {
    using core::TRADUCE_;
    // The tests stop at the first failure, so one message appears at a time. Entry kinds and
    // document kinds are separate conditions: each group needs at least one ticked box.
    const JournalKinds kinds = ODMDATOS->KINDS();
    if (!kinds.anyEntryKind()) {
        core::MUESTRAERROR(TRADUCE_("No se ha indicado ningún tipo de asiento a imprimir"));
        return false;
    }
    if (!kinds.anyDocumentKind()) {
        core::MUESTRAERROR(TRADUCE_("No se ha indicado quien genera los asientos"));
        return false;
    }
    if (OCUENTASFILTRO->AFILTRO().empty()) {
        core::MUESTRAERROR(TRADUCE_("Falta indicar las cuentas a imprimir"));
        return false;
    }
    return true;
}

bool VIMPRIMIRMAYOR::GRABADATOS_() {
    // Uses the default format 0, the value that TOOLS also takes as no print format.
    core::GR_DATOS = choice().toArray();
    return true;
}

void IMPRIMIRMAYORDIALOGO(QWidget* owner) {
    auto& journal = data::companyTable<data::FDIARIO>(data::kDiario);
    // Asked of the journal itself, before a job or a dialog is created.
    if (accounting::periodosDiario(journal).empty()) {
        core::MUESTRAERROR(core::TRADUCE_("No hay datos en contabilidad"));
        return;
    }
    // Declared outside the block below, since the dialog keeps a pointer to the job's formats and
    // the job prints after the dialog has been destroyed.
    IMPRIMIRMAYOR job(owner);
    LedgerPrintChoice chosen;
    {
        VIMPRIMIRMAYOR dialog(owner);
        dialog.SETUP(149, std::nullopt, std::nullopt, "ContaMayorImp");
        dialog.SETUP2(job, settings::companySettings().LEEPERIODOSCONTABLES_TODOS());
        accounting::PERIODOSCONTABLESTOOL(dialog);
        // Anything left by an earlier dialog would make GR_CONDATOS report a choice even when this
        // one is cancelled.
        core::GR_LIMPIA();
        dialog.SHOW();
        if (!core::GR_CONDATOS()) return;
        // Copied out so that the shared array can be emptied before printing starts.
        chosen = LedgerPrintChoice::fromArray(core::GR_DATOS);
        core::GR_LIMPIA();
    }
    // The job can decline the choice: when DATOS returns false nothing is printed.
    if (job.DATOS(chosen)) job.IMPRIMEINFORME();
}

}  // namespace vyr::ledger
