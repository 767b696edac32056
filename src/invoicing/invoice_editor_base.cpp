#include "invoicing/invoice_editor_base.h"

#include <algorithm>

#include "accounting/account_code.h"
#include "accounting/document_posting.h"
#include "accounting/entry_services.h"
#include "accounting/operation_types.h"
#include "common/amount_tests.h"
#include "common/bulk_write_guard.h"
#include "common/data_guards.h"
#include "common/text_routines.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/jserver.h"
#include "data/save_mark.h"
#include "data/table_orders.h"
#include "invoicing/invoice_deletion.h"
#include "invoicing/invoice_lookups.h"
#include "invoicing/vat_types.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "ui/desformatea.h"

namespace vyr::invoicing {

namespace {

std::string trimmed(std::string_view text) { return std::string(runtime::alltrim(text)); }

}  // namespace

InvoiceEditorBase::InvoiceEditorBase(InvoiceView& view, std::string kind, int table)
    : view_(view), kind_(std::move(kind)), table_(table) {}

InvoiceEditorBase::~InvoiceEditorBase() = default;

data::JSERVER& InvoiceEditorBase::invoiceTable() const {
    return data::companyTable<data::JSERVER>(table_);
}

double InvoiceEditorBase::total() const { return amountOfText(view_.totalText()); }

runtime::Date InvoiceEditorBase::date() const { return ui::textDate(view_.CADFECHA()); }

// Issued invoices' adjustments are signed against the customer's debit,
// received invoices' against the supplier's credit.
double InvoiceEditorBase::vatAmountFromTotal() const {
    return total() + (payments() ? -1 : 1) * oapuntes_->SUMAAFECTAIVA();
}

double InvoiceEditorBase::declaredFromTotal() const {
    return total() + (payments() ? -1 : 1) * oapuntes_->SUMADECLTERCEROS();
}

std::string InvoiceEditorBase::numberFieldText() const {
    accounting::NumberingControls* field = view_.numberingControls();
    return field ? field->numberText() : std::string();
}

void InvoiceEditorBase::initNumbering() {
    onumeracion_ = accounting::CLNUMERACION();
    onumeracion_.INIT(view_.window(), table_, &invoiceTable(), data::orders::facturas::kCnumero);
    onumeracion_.CONTROLES(view_.numberingControls());
}

void InvoiceEditorBase::addLineDueDates(const std::vector<AutomaticResult>& lines) {
    for (const AutomaticResult& row : lines) {
        if (row.line.VTO.empty()) continue;
        // {record, CUENTA, TEXTO, DEBE, HABER, PENTIDAD, PDIRECTO, PTIPO, ...}
        const runtime::Array chart = accounting::LEECUENTA(row.line.CUENTA);
        const bool found = chart.size() > 7 && chart[0].asNumber() > 0;
        const double entity = found ? chart[5].asNumber() : 0;
        ovtos_.CREANUEVO(row.line.IMPORTE, row.line.VTO, core::XCUENTA(row.line.CUENTA),
                         entity != 0 && chart[6].asLogical(), entity,
                         found ? chart[7].asNumber() : 0);
    }
}

void InvoiceEditorBase::changeParty(const std::function<void()>& setParty) {
    // Setting the party sets the new default account; the due dates compare
    // theirs with the former one to know which follow the party.
    const std::string former = ovtos_.cuentaDevengo();
    setParty();
    const std::string account = partyAccount();
    ovtos_.PONCUENTADEVENGODEFECTO(former);
    ovtos_.CAMBIACUENTADEVENGODEFECTO(account);
}

void InvoiceEditorBase::newObjects(double number) {
    oiva_ = std::make_unique<ERIVA>(kind_, number);
    oapuntes_ = std::make_unique<APUNTESER>(kind_);
    if (number > 0) oapuntes_->LEE(number);
    ovtos_ = accounting::CLVTOS(kind_, number);
    if (number > 0) ovtos_.LEE();
    ovtos_.PONCUENTADEVENGODEFECTO(partyAccount());
    // The old entry objects unlink themselves from their pages before the
    // new ones link, and before those pages go.
    furtherConta_.clear();
    view_.dropFurtherEntryPages(0);
    oconta_.reset();
    oconta_ = std::make_unique<accounting::EDICIONASIENTOS>(view_.entryPage(), kind_, number);
    NASIENTOSLEIDOS = oapuntes_->NUMASIENTOS();
    ojustificantes_ = CLJUSTIFICANTES(kind_, number);
    readReferences(number);
}

void InvoiceEditorBase::readReferences(double number) {
    oreferencias_ = std::make_unique<accounting::ACTREF>(
        view_.window(), kind_, number,
        [this](const std::string& caption) { view_.showReferencesCaption(caption); });
}

void InvoiceEditorBase::PONOPERACIONDEALBARANES(const runtime::Array& operationType,
                                                const std::string& advanceAccount) {
    if (!advanceAccount.empty()) {
        PONOPERACION(0, advanceAccount);
    } else if (operationType.size() >= 5) {
        PONOPERACION(operationType[2].asNumber(), operationType[4].asString());
    } else {
        PONOPERACION(0, {});
    }
}

void InvoiceEditorBase::PONOPERACION(double operation, const std::string& account) {
    TIPOOP = operation;
    TOCUENTA = account;
    if (TIPOOP > 0) {
        const runtime::Value type = accounting::LEEOPERACION(kind_, static_cast<int>(TIPOOP));
        if (TOCUENTA.empty() && type.asArray() && type.asArray()->size() >= 5)
            TOCUENTA = (*type.asArray())[4].asString();
    }
    MUESTRAOPERACION();
    TOCUENTA = TOCUENTA.empty() ? std::string() : core::XCUENTA(trimmed(TOCUENTA));
}

void InvoiceEditorBase::MUESTRAOPERACION() const {
    if (TIPOOP > 0)
        view_.showOperation(
            trimmed(accounting::LEEOPERACION(kind_, static_cast<int>(TIPOOP), 4).asString()));
    else
        view_.showOperation("* " + trimmed(accounting::NOMBRECUENTA(TOCUENTA)));
}

std::uint32_t InvoiceEditorBase::saveFailed() {
    core::MUESTRAERROR(core::TRADUCE_("No se ha podido grabar la factura."));
    return 0;
}

std::uint32_t InvoiceEditorBase::placeRecord() {
    data::JSERVER& table = invoiceTable();
    if (NRECNO == 0) onumeracion_.checkProposal(date().year());
    if (placeInvoiceRecord(table, NRECNO == 0, NUMERO) == 0) return 0;
    // The number proposed is confirmed against the table here, inside the
    // company write lock, so that two copies never store the same one; the
    // check looks at the year of the date, written first.
    table.FIELDPUT("FECHA", runtime::Value(date()));
    onumeracion_.GRABA();
    return table.RECNO();
}

void InvoiceEditorBase::backOnInvoice(std::uint32_t record) {
    data::JSERVER& table = invoiceTable();
    if (table.RECNO() != record || table.EOF_()) table.GOTO(record);
}

void InvoiceEditorBase::MUESTRAASIENTO(accounting::EDICIONASIENTOS& view, int entry) const {
    view.DATOSMAYOR(date(), "M", common::NUMEROC4(onumeracion_.NCNUMERO));
    view.MUESTRA(CONTABILIDAD(entry), entryText());
}

bool InvoiceEditorBase::checkPeriodAndEntries(runtime::Date when) {
    // A due date's own date is checked only where its write posts at that
    // date (an immediate payment or a compensation): one falling due after
    // the period's end is the rule for a December invoice on terms.
    if (!common::CONTROLFECHACONTABLE(when) || !ovtos_.CONTROLFECHACONTABLE()) return false;
    // The journal tells an invoice's entries apart by one character.
    if (oapuntes_->NUMASIENTOS() > accounting::kMaxAsientosDocumento) {
        core::MUESTRAERROR(core::_1(core::TRADUCE_("Los ajustes de esta factura piden %1 asientos "
                                                   "separados y el diario solo distingue 10."),
                                    std::to_string(oapuntes_->NUMASIENTOS())));
        return false;
    }
    return true;
}

accounting::EDICIONASIENTOS* InvoiceEditorBase::EDICIONASIENTO(int entry) const {
    if (entry == 1) return oconta_.get();
    if (entry < 2 || static_cast<std::size_t>(entry - 2) >= furtherConta_.size()) return nullptr;
    return furtherConta_[static_cast<std::size_t>(entry - 2)].get();
}

bool InvoiceEditorBase::MIRAASIENTOS() {
    if (!oapuntes_) return false;
    const std::size_t wanted = static_cast<std::size_t>(std::max(oapuntes_->NUMASIENTOS() - 1, 0));
    const bool dropped = furtherConta_.size() > wanted;
    if (dropped) {
        furtherConta_.resize(wanted);
        view_.dropFurtherEntryPages(wanted);
    }
    while (furtherConta_.size() < wanted) {
        const int entry = static_cast<int>(furtherConta_.size()) + 2;
        accounting::EntryPage& page = view_.addFurtherEntryPage(entry);
        furtherConta_.push_back(std::make_unique<accounting::EDICIONASIENTOS>(
            page, kind_, NUMERO, std::to_string(entry - 1)));
        // Shown at once: a save before its tab is ever chosen writes back
        // the texts stored with the entry, not the page's empty fields.
        MUESTRAASIENTO(*furtherConta_.back(), entry);
    }
    return dropped;
}

bool InvoiceEditorBase::writeEntries(runtime::Date when) {
    const std::string origin =
        common::NUMEROC4(static_cast<long long>(invoiceTable().FIELDGET("CNUMERO").asNumber()));
    if (!oconta_->ESCRIBE(NUMERO, origin, when, CONTABILIDAD(1))) return false;
    const int entries = oapuntes_->NUMASIENTOS();
    MIRAASIENTOS();
    for (int entry = 2; entry <= entries; ++entry)
        if (!EDICIONASIENTO(entry)->ESCRIBE(NUMERO, origin, when, CONTABILIDAD(entry)))
            return false;
    for (int j = entries + 1; j <= NASIENTOSLEIDOS; ++j)
        if (!accounting::BORRAASIENTO(kind_, NUMERO, std::to_string(j - 1), j == NASIENTOSLEIDOS))
            return false;
    return true;
}

bool InvoiceEditorBase::standOnSaved(std::uint32_t record) {
    if (!view_.savePages(record, NUMERO)) return false;
    NRECNO = record;
    ovtos_ = accounting::CLVTOS(kind_, NUMERO);
    ovtos_.LEE();
    ovtos_.PONCUENTADEVENGODEFECTO(partyAccount());
    // The entry view takes the rows just written as its own, so that the next
    // save rewrites them instead of adding a second entry.
    oconta_.reset();
    oconta_ = std::make_unique<accounting::EDICIONASIENTOS>(view_.entryPage(), kind_, NUMERO);
    // The further entries' views keep their pages as the user left them.
    for (const std::unique_ptr<accounting::EDICIONASIENTOS>& further : furtherConta_)
        further->LEE(NUMERO);
    NASIENTOSLEIDOS = oapuntes_->NUMASIENTOS();
    // What was written is what the references read now, so the next save
    // writes only what changes after it.
    readReferences(NUMERO);
    return true;
}

bool InvoiceEditorBase::warnDateOrder() {
    if (FECHAANTERIOR == date()) return true;
    FECHAANTERIOR = date();
    invoiceTable().GOTO(NRECNO);
    return MIRAFECHAER(view_.window(), kind_);
}

std::string InvoiceEditorBase::savedText() const {
    return core::_2(
        core::TRADUCE_("Grabada la factura %1, asiento nº %2"),
        std::string(runtime::alltrim(CPERX(kind_, NUMERO, 2))),
        std::to_string(static_cast<long long>(accounting::documentEntryNumber(kind_, NUMERO))));
}

std::uint32_t InvoiceEditorBase::GRABADATOS_() {
    const std::uint32_t record =
        data::wholeSave(kind_ == "E" ? core::TRADUCE_("una factura emitida")
                                     : core::TRADUCE_("una factura recibida"),
                        [this] { return writeInvoice(); });
    // The attachments taken off the list go only once the save is kept: the
    // window's save this one joins may still take it back.
    if (record != 0) data::whenSaveKept([this] { ojustificantes_.saveKept(); });
    return record;
}

std::uint32_t InvoiceEditorBase::ACEPTAR() {
    if (!CONTROLERRORES()) return 0;
    std::uint32_t record = 0;
    {
        common::CompanyWriteLock lock;
        if (!lock.held()) return 0;
        record = GRABADATOS_();
    }
    if (record != 0) warnDateOrder();
    return record;
}

void InvoiceEditorBase::readStored(std::string_view registrationField) {
    data::JSERVER& table = invoiceTable();
    const auto text = [&table](const char* field) {
        return std::string(runtime::alltrim(table.FIELDGET(field).asString()));
    };
    NUMERO = table.FIELDGET("NUMERO").asNumber();
    FECHAANTERIOR = table.FIELDGET("FECHA").asDate();
    view_.setDateText(ui::dateText(FECHAANTERIOR));
    view_.setRegistrationDateText(ui::dateText(table.FIELDGET(registrationField).asDate()));
    view_.setRegistrationNumberText(
        std::string(runtime::alltrim(runtime::str(table.FIELDGET("REGISTRO").asNumber(), 10))));
    onumeracion_.ANTIGUO();
    PONOPERACION(table.FIELDGET("TIPOOP").asNumber(), table.FIELDGET("TOCUENTA").asString());
    view_.setCashBasis(text("CCAJA") == "S");
    view_.setNotes(text("NOTAS"));
    DECLTERC = std::string(runtime::rtrim(table.FIELDGET("DECLTERC").asString()));
    TOTDECLARAR = table.FIELDGET("TOTALDECL").asNumber();
}

void InvoiceEditorBase::showLoaded() {
    onumeracion_.PONCONTROLES(date(), ui::textDate(view_.registrationDateText()));
    view_.LEEALBARANES(NUMERO);
    view_.refreshLines();
    view_.focusDate();
}

std::vector<AutomaticResult> InvoiceEditorBase::automaticLines(
    const std::string& memo, double amount, runtime::Date date,
    const std::vector<std::string>& withholding) {
    return ERLEECTASAUTOM(view_.window(), kind_, memo, FormulaValues{amount}, date, withholding);
}

void InvoiceEditorBase::numberNew(double amount, runtime::Date date) {
    if (amount < 0)
        onumeracion_.NUEVOABONO(date);
    else
        onumeracion_.NUEVO("", date);
}

void InvoiceEditorBase::takeNewLines(double vatAmount, const runtime::Array& vatType,
                                     const std::vector<AutomaticResult>& automatic) {
    oiva_->MULTIIVA(vatAmount, vatType, view_.window());
    for (const AutomaticResult& row : automatic)
        oapuntes_->AGREGAR(row.line.CUENTA, row.line.IMPORTE, row.line.CONTRA, row.newEntry,
                           !row.line.IVA, row.line.DECLTERC);
}

std::string InvoiceEditorBase::declarationKey(std::string_view stored) {
    const std::string key(runtime::rtrim(stored));
    return key.empty() ? std::string("B") : key;
}

}  // namespace vyr::invoicing
