/*
 * Loads a received invoice or prepares a new one, checks it and writes it with its VAT lines,
 * adjustments, entries, due dates and links. The view holds the typed texts, such as dates,
 * supplier's number and notes, and checks and saves read them from there again; the editor keeps
 * the supplier, the accounts and the line objects. Both ways of preparing an invoice go through
 * startNew, set the supplier and the number, and then fill the lines. Due dates carry the opposite
 * sign of the total. The supplier, date and number last stored are remembered so that the
 * duplicate check knows when to run again.
 */
#include "invoicing/received_invoice_editor.h"

#include <cmath>

#include "accounting/account_code.h"
#include "common/amount_tests.h"
#include "common/amount_texts.h"
#include "common/text_routines.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/ffacturas.h"
#include "data/fterceros.h"
#include "data/party_lookup.h"
#include "data/table_numbers.h"
#include "invoicing/invoice_asset_services.h"
#include "invoicing/vat_types.h"
#include "parties/party_lookups.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/plantillas.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "ui/desformatea.h"

namespace vyr::invoicing {

namespace {

data::FRECIBIDAS& invoices() { return data::companyTable<data::FRECIBIDAS>(data::kRecibidas); }

// Callers place this table with data::LEEPROVEEDOR and then compare NUMERO with the number they
// asked for, since a supplier that is not found must not lend its neighbour's fields.
data::FPROVEEDORES& suppliers() {
    return data::companyTable<data::FPROVEEDORES>(data::kProveedores);
}

std::string crlf() { return "\r\n"; }

std::string trimmed(std::string_view text) { return std::string(runtime::alltrim(text)); }

// The supplier's withholding line of a new invoice: no formula, so that it
// is typed in the grid of automatic lines, against the expense, outside
// the VAT base and declared.
std::vector<std::string> supplierWithholding(const std::string& account) {
    return {"I" + account, core::TRADUCE_("Datos de IRPF"), "", "G", "H", "0", "", "N", "I", "S"};
}

// The account a stored invoice is booked to: its supplier's as it stands
// now, for its due dates, its entry and its next save; the `stored` one
// without supplier, or when the supplier's record is gone or has no account
// (the entry would lose its supplier row's account).
std::string supplierAccount(double supplier, const std::string& stored) {
    const runtime::Array record = parties::LEEPROVEEDORCUENTA(supplier, stored);
    // Position 10 of the record is the supplier's account, so an array of ten elements or fewer
    // has none to give.
    if (supplier <= 0 || record.size() <= 10) return stored;
    const std::string current = trimmed(record[10].asString());
    return current.empty() ? stored : current;
}

}  // namespace

ReceivedInvoiceEditor::ReceivedInvoiceEditor(ReceivedInvoiceView& view)
    : InvoiceEditorBase(view, "R", data::kRecibidas), view_(view) {}

// What is owed counts as negative: a total of 121 gives -121, and with "P" adjustments adding up
// to -21 it gives -100.
double ReceivedInvoiceEditor::dueTarget() const { return -total() - oapuntes_->SUMATIPO("P"); }

// The supplier's terms run from the day it dated its invoice; until that is
// typed, from the accounting date, else the registration date.
runtime::Date ReceivedInvoiceEditor::dueDateBase() const {
    for (const std::string& text :
         {view_.supplierDateText(), view_.CADFECHA(), view_.registrationDateText()}) {
        const runtime::Date d = ui::textDate(text);
        if (!d.empty()) return d;
    }
    // None of the three texts gave a date, so the caller gets an empty one.
    return {};
}

void ReceivedInvoiceEditor::DBF2VARIABLES_(std::uint32_t record) {
    data::FRECIBIDAS& table = invoices();
    // Everything read from the table below belongs to this record, so the move comes first.
    table.GOTO(record);
    NRECNO = record;
    LNUEVA = false;
    ALBI.clear();
    initNumbering();
    readStored("REGFECHA");
    // The account is settled beforehand and passed in, so PONPROVEEDOR looks up an account itself
    // only when both the supplier's and the stored one are empty.
    PONPROVEEDOR(table.PROVEEDOR(), supplierAccount(table.PROVEEDOR(), table.PRCUENTA()));
    // These three are taken from the table, not from the view, as the state that later typing is
    // compared with.
    storedSupplier_ = table.PROVEEDOR();
    storedSupplierDate_ = table.PRFECHA();
    storedSupplierNumber_ = table.PRFACTURA();
    view_.setSupplierDateText(ui::dateText(storedSupplierDate_));
    view_.setSupplierNumberText(std::string(runtime::rtrim(storedSupplierNumber_)));
    view_.setTotalText(common::TNUMERO(table.TOTAL()));
    newObjects(NUMERO);
    // The entry is computed from the VAT lines and adjustments, so their objects must exist by
    // now.
    MUESTRACONTABILIDAD();
    showLoaded();
}

// Clears what belonged to the previous invoice and tells whether the supplier table really stands
// on `supplier`. When it returns false, callers must not read the supplier's fields and use the
// dialog's data or empty texts instead.
bool ReceivedInvoiceEditor::startNew(double supplier) {
    NRECNO = 0;
    NUMERO = 0;
    FECHAANTERIOR = {};
    storedSupplier_ = 0;
    storedSupplierDate_ = {};
    storedSupplierNumber_.clear();
    // The assets of an invoice saved before in this window are its own.
    ALBI.clear();
    initNumbering();
    // Called only for placing the supplier table; the array it returns is not needed.
    data::LEEPROVEEDOR(supplier);
    return supplier > 0 && suppliers().NUMERO() == supplier;
}

// The automatic lines are worked out first because the amount to pay, the extra due dates, the VAT
// lines and the amount to declare all depend on them.
void ReceivedInvoiceEditor::NUEVA_(const NewReceivedInvoice& data) {
    const settings::RPARAMETROS& company = settings::companySettings();
    const bool known = startNew(data.supplier);
    data::FPROVEEDORES& supplier = suppliers();
    const std::string memo = known ? supplier.CONTACTOS() : std::string();
    const std::string withholdingAccount = known ? trimmed(supplier.CTAIRPF()) : std::string();
    const std::string advanceAccount = known ? trimmed(supplier.ANTICIPO()) : std::string();

    std::vector<std::string> withholding;
    // Without a withholding account the list stays empty and automaticLines gets no withholding
    // line.
    if (!withholdingAccount.empty()) withholding = supplierWithholding(withholdingAccount);
    std::vector<AutomaticResult> rows =
        automaticLines(memo, data.amount, data.supplierDate, withholding);

    // An invoice dated 28 March and registered on 3 April is booked on 28 March when
    // SIFCONTRECPROV is set, otherwise on 3 April.
    view_.setDateText(ui::dateText(company.SIFCONTRECPROV ? data.supplierDate : data.registered));
    view_.setRegistrationDateText(ui::dateText(data.registered));
    view_.setRegistrationNumberText({});
    PONPROVEEDOR(data.supplier, known ? supplier.CUENTA() : data.supplierAccount);
    view_.setSupplierDateText(ui::dateText(data.supplierDate));
    view_.setSupplierNumberText(data.supplierNumber);

    // Position 2 is the type's number and 4 its account; a shorter array means that no type was
    // chosen and gives 0 and an empty account.
    const double operation = data.operationType.size() >= 5 ? data.operationType[2].asNumber() : 0;
    const std::string operationAccount =
        data.operationType.size() >= 5 ? data.operationType[4].asString() : std::string();
    // An advance invoice is booked as type 0 on the supplier's advance account, whatever operation
    // type the dialog brought.
    if (data.advanceMode == 2) {
        PONOPERACION(0, core::XCUENTA(advanceAccount));
    } else {
        // Added before any sum is taken, so that the compensation counts in the amount to pay, the
        // due dates, the VAT lines and the declared amount like the other rows.
        if (data.advanceMode == 3) rows.push_back(data.compensation);
        PONOPERACION(operation, operationAccount);
    }
    numberNew(data.amount, data.registered);
    view_.setTotalText(common::TNUMERO(data.amount));
    view_.setCashBasis(known && runtime::rtrim(supplier.CCAJA()) == "S");

    newObjects(0);
    const double toPay = amountToPay(data.amount, rows);
    // With nothing left to pay no main due date is made; the rows may still bring their own below.
    if (common::NOCERO3(toPay))
        ovtos_.CREANUEVO(toPay, data.dueDate, {}, data.payNow, data.payingEntity, data.paymentForm);
    addLineDueDates(rows);
    // An amount of 1060 with a row of -150 outside the VAT base leaves 1210 for the VAT lines. If
    // that row is also declared, TOTDECLARAR becomes 1210 as well.
    double outsideVat = 0, declared = 0;
    for (const AutomaticResult& row : rows) {
        if (!row.line.IVA) outsideVat += row.line.IMPORTE;
        if (row.line.DECLTERC) declared += row.line.IMPORTE;
    }
    takeNewLines(data.amount - outsideVat, data.vatType, rows);
    NASIENTOSLEIDOS = 1;
    view_.setNotes({});
    DECLTERC = declarationKey(known ? supplier.DECLTERC() : std::string());
    TOTDECLARAR = data.amount - declared;
    onumeracion_.PONCONTROLES(date(), data.registered);
    view_.LEEALBARANES(0);
    view_.refreshLines();
    view_.focusDate();
}

// Differs from NUEVA_ in taking the VAT lines and adjustments ready-made from the notes, so no
// automatic rows are worked out and the whole amount goes into a single due date.
void ReceivedInvoiceEditor::NUEVAFACT_(const NewReceivedInvoice& data,
                                       const InvoiceFromNotes& notes) {
    const settings::RPARAMETROS& company = settings::companySettings();
    const bool known = startNew(data.supplier);
    data::FPROVEEDORES& supplier = suppliers();
    const std::string advances = known ? trimmed(supplier.ANTICIPO()) : std::string();
    view_.setDateText(ui::dateText(company.SIFCONTRECPROV ? data.supplierDate : data.registered));
    PONPROVEEDOR(data.supplier, known ? supplier.CUENTA() : data.supplierAccount);
    view_.setSupplierDateText(ui::dateText(data.supplierDate));
    view_.setSupplierNumberText(data.supplierNumber);
    PONOPERACIONDEALBARANES(data.operationType, notes.advanceAccount);
    numberNew(data.amount, data.registered);
    view_.setTotalText(common::TNUMERO(data.amount));

    newObjects(0);
    readReferences(0);
    // The sign is turned here: an invoice of 500 gets a due date of -500, which is the sign
    // dueTarget expects. NUEVA_ passes the result of amountToPay as it comes.
    if (common::NOCERO3(data.amount))
        ovtos_.CREANUEVO(-data.amount, data.dueDate, {}, data.payNow, data.payingEntity,
                         data.paymentForm);
    oiva_->ADATOS(notes.vatLines);
    // The callback puts its adjustments straight into oapuntes_ and returns the sum that corrects
    // the amount to declare; without a callback the invoice's amount is declared unchanged.
    const double added =
        notes.addAdjustments ? notes.addAdjustments(*oapuntes_, TOCUENTA, advances) : 0.0;
    NASIENTOSLEIDOS = 1;
    view_.setNotes({});
    // An invoice of delivery notes is registered the day it is made.
    const runtime::Date registered = runtime::Date::today();
    view_.setRegistrationDateText(ui::dateText(registered));
    view_.setRegistrationNumberText({});
    DECLTERC = declarationKey(known ? supplier.DECLTERC() : std::string());
    TOTDECLARAR = data.amount + added;
    onumeracion_.PONCONTROLES(date(), registered);
    view_.PONALBARANES(notes.links);
    view_.refreshLines();
    view_.focusDate();
}

// The account given wins; only when it is empty is the supplier's own read, and PRCUENTA stays
// empty when that gives nothing either.
void ReceivedInvoiceEditor::PONPROVEEDOR(double supplier, const std::string& account) {
    PROVEEDOR = supplier;
    std::string code = account;
    if (code.empty() && supplier > 0) {
        data::LEEPROVEEDOR(supplier);
        if (suppliers().NUMERO() == supplier) code = suppliers().CUENTA();
    }
    PRCUENTA = code.empty() ? std::string() : core::XCUENTA(trimmed(code));
    // Without a supplier record the account's title stands for its name.
    const runtime::Array record = parties::LEEPROVEEDORCUENTA(supplier, PRCUENTA);
    const std::string name = record.size() > 2 ? trimmed(record[2].asString()) : std::string();
    // Without a supplier, account 41000001 titled "Varios" is shown as "* Varios [41000001]".
    view_.showSupplier(PROVEEDOR > 0 ? name : "* " + name + " [" + PRCUENTA + "]");
    // The due-date set has to learn the account at every change of supplier, or it would go on
    // using the former one as its default.
    ovtos_.PONCUENTADEVENGODEFECTO(PRCUENTA);
}

void ReceivedInvoiceEditor::CAMBIAPROVEEDOR(double supplier, const std::string& account) {
    changeParty([&] { PONPROVEEDOR(supplier, account); });
}

runtime::Array ReceivedInvoiceEditor::vatTypeOfParty() const {
    // 0 stands for no supplier, or one not found, and leaves the choice to vatTypeOrDefault.
    int number = 0;
    if (PROVEEDOR > 0) {
        data::LEEPROVEEDOR(PROVEEDOR);
        if (suppliers().NUMERO() == PROVEEDOR) number = static_cast<int>(suppliers().IVA());
    }
    return vatTypeOrDefault("S", number);
}

std::vector<accounting::EntryLine> ReceivedInvoiceEditor::CONTABILIDAD(int entry) const {
    // The assignments below rely on these positions: row 0 is the counterpart, row 1 the supplier.
    // For an entry other than 1 both stay at 0 and only the adjustments add amounts.
    std::vector<accounting::EntryLine> rows{{TOCUENTA, 0}, {PRCUENTA, 0}};
    if (entry == 1) {
        const double t = total();
        VatPostingRows vat = deductibleVatRows(oiva_->ADATOS(), 1);
        // Only deductible VAT is taken out of the expense. A total of 121 with 21 deductible posts
        // 100 to TOCUENTA and -121 to PRCUENTA; with only 10.50 deductible the expense is 110.50.
        rows[0].importe = t - vat.deductible;
        rows[1].importe = -t;
        rows.insert(rows.end(), vat.rows.begin(), vat.rows.end());
    }
    // The adjustments work on the rows built so far, so they come last.
    oapuntes_->CONTABILIDAD(rows, entry);
    return rows;
}

std::string ReceivedInvoiceEditor::entryText() const {
    const runtime::Array supplier = data::LEEPROVEEDOR(PROVEEDOR);
    // A position the supplier's array does not have goes into the template as an empty text.
    const auto element = [&](std::size_t i) {
        return i < supplier.size() ? trimmed(supplier[i].asString()) : std::string();
    };
    // The number as its field holds it: under free numbering the one typed,
    // which no series template gives back.
    return settings::PLANTILLACON(
        settings::companySettings().PLRECCON, onumeracion_.NCNUMERO, date().year(), element(2),
        element(3), runtime::rtrim(numberFieldText()), runtime::rtrim(view_.supplierNumberText()));
}

void ReceivedInvoiceEditor::MUESTRACONTABILIDAD() {
    // Does nothing as long as there is no oconta_ to show the entry in.
    if (oconta_) MUESTRAASIENTO(*oconta_, 1);
}

bool ReceivedInvoiceEditor::MIRAVENCIMIENTOS() const {
    // Due dates on an account of their own (an adjustment's) are not owed to
    // the supplier: the set's sum leaves them out.
    return std::abs(ovtos_.SUMA() - dueTarget()) < 0.001;
}

// Missing dates are refused outright, while differing sums are put to the user, who may accept
// them. The first failure ends the checks, so those further down can count on both dates being
// present.
bool ReceivedInvoiceEditor::CONTROLERRORES() {
    const runtime::Date supplierDate = ui::textDate(view_.supplierDateText());
    if (supplierDate.empty()) {
        core::MUESTRAERRORF(core::TRADUCE_("Falta la fecha del proveedor"),
                            [this] { view_.focusSupplierDate(); });
        return false;
    }
    const runtime::Date when = date();
    if (when.empty()) {
        core::MUESTRAERRORF(core::TRADUCE_("Falta la fecha contable"),
                            [this] { view_.focusDate(); });
        return false;
    }
    if (!checkPeriodAndEntries(when)) return false;
    // Asked for new invoices only; a stored one whose due dates differ from the total is accepted
    // without this question.
    if (NRECNO == 0 && !MIRAVENCIMIENTOS() &&
        !core::PREGUNTA(core::TRADUCE_("No coinciden la suma de Vencimientos y el total") + crlf() +
                        core::TRADUCE_("¿ Es correcto ?")))
        return false;
    // The supplier's number and date may be typed again here: the quick
    // entry's duplicate check is repeated whenever they differ from what was
    // stored.
    const std::string number(runtime::rtrim(view_.supplierNumberText()));
    if ((NRECNO == 0 || PROVEEDOR != storedSupplier_ || supplierDate != storedSupplierDate_ ||
         number != runtime::rtrim(storedSupplierNumber_)) &&
        RECIBIDAREPETIDA(number, PROVEEDOR, supplierDate, NRECNO))
        return false;
    const double t = total();
    if (!confirmDeclaredAmount(t, -oapuntes_->SUMADECLTERCEROS(), TOTDECLARAR)) return false;
    const double affect = oapuntes_->SUMAAFECTAIVA();
    const double bases = oiva_->SUMABASESMASIVA();
    // The total less the adjustments that affect VAT must equal the bases plus their VAT: 1060
    // with adjustments of -150 agrees with 1210.
    if (common::NOCERO3(t - affect - bases)) {
        std::string question =
            core::_1(core::TRADUCE_("No coinciden la suma de Bases mas el %1 con el total"),
                     settings::companySettings().ETIIVA) +
            crlf() + common::DPNUMERO(bases) + " <> " + common::DPNUMERO(t - affect);
        // The right-hand figure is broken down only when adjustments play a part. With bases and
        // VAT of 1200, a total of 1060 and adjustments of -150, the text reads 1200 <> 1210 = 1060
        // + 150, in the program's number format.
        if (common::NOCERO3(affect))
            question += " = " + common::DPNUMERO(t) +
                        (affect < -0.00001 ? " + " + common::DPNUMERO(-affect)
                                           : " - " + common::DPNUMERO(affect));
        question += crlf() + crlf() + core::TRADUCE_("¿ Es correcto ?");
        if (!core::PREGUNTA(question)) return false;
    }
    // A stored invoice already has its place, so the number is checked only for a new one, and
    // last, after the user has answered every question.
    if (NRECNO == 0) return onumeracion_.COMPROBARNUEVO(when);
    return true;
}

// Writes the invoice record first and then all that hangs on it under NUMERO, stopping at the
// first part that fails. It does not repeat the checks of CONTROLERRORES. A result of 0 from
// placeRecord means there is no record to write into.
std::uint32_t ReceivedInvoiceEditor::writeInvoice() {
    const std::uint32_t record = placeRecord();
    if (record == 0) return 0;
    data::FRECIBIDAS& table = invoices();
    const runtime::Date when = date();
    const runtime::Date supplierDate = ui::textDate(view_.supplierDateText());
    const std::string supplierNumber = view_.supplierNumberText();
    table.FECHA(when);
    table.REGFECHA(ui::textDate(view_.registrationDateText()));
    table.REGISTRO(runtime::val(view_.registrationNumberText()));
    table.CCAJA(view_.cashBasis() ? "S" : "N");
    table.PROVEEDOR(PROVEEDOR);
    table.PRCUENTA(PRCUENTA);
    table.PRFECHA(supplierDate);
    table.PRFACTURA(supplierNumber);
    table.TIPOOP(TIPOOP);
    table.TOCUENTA(TOCUENTA);
    table.TOTAL(total());
    // Their refusal is told naming the table or the record: one message.
    if (!oiva_->GRABA(NUMERO) || !oapuntes_->GRABA(NUMERO)) return 0;
    // Writing the lines may have moved the invoice table, and the notes must land on this
    // invoice's record.
    backOnInvoice(record);
    const std::string notes(runtime::rtrim(view_.notes()));
    // Written only when changed; trailing blanks on either side do not count as a change.
    if (notes != runtime::rtrim(table.NOTAS())) table.NOTAS(notes);

    // The record and its lines are already written at this point, so failures from here on go
    // through saveFailed instead of returning a plain 0.
    if (!writeEntries(when)) return saveFailed();
    if (!ovtos_.GRABA(NUMERO)) return saveFailed();
    if (!oreferencias_->GRABA(NUMERO)) return saveFailed();

    // Entries, due dates and references were written in between, so the table is placed again
    // before the declaration fields are set.
    backOnInvoice(record);
    table.DECLTERC(DECLTERC);
    table.TOTALDECL(TOTDECLARAR);
    if (!view_.GRABAALBARANES(NUMERO)) return saveFailed();
    if (!ojustificantes_.writeList(NUMERO)) return saveFailed();
    if (!linkAssets(ALBI, NUMERO)) return saveFailed();
    // Updated only once all the parts above are written: after a failure among them the former
    // values remain, and the next check still sees the supplier, date or number as changed.
    storedSupplier_ = PROVEEDOR;
    storedSupplierDate_ = supplierDate;
    storedSupplierNumber_ = supplierNumber;
    if (!standOnSaved(record)) return saveFailed();
    return record;
}

}  // namespace vyr::invoicing
