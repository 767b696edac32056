/*
 * Holds one issued invoice while it is being edited, filled from a stored record, from an amount
 * and a customer, or from delivery notes. Each of these ways sets the number, the party and the
 * operation type before the VAT, due date and adjustment objects, because later steps read the
 * accounts set earlier. CONTROLERRORES then checks the parts against each other, writeInvoice
 * stores them under one NUMERO, and GRABADOPARASCRIPT loads the saved record again. Invoices and
 * customers are read through shared company tables, so the record a table stands on matters
 * throughout.
 */
#include "invoicing/issued_invoice_editor.h"

#include <cmath>

#include "accounting/account_code.h"
#include "accounting/document_posting.h"
#include "accounting/entry_services.h"
#include "accounting/operation_types.h"
#include "common/amount_tests.h"
#include "common/amount_texts.h"
#include "common/bulk_write_guard.h"
#include "common/data_guards.h"
#include "common/number_signs.h"
#include "common/record_numbering.h"
#include "common/text_routines.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/ffacturas.h"
#include "data/fterceros.h"
#include "data/party_lookup.h"
#include "data/table_numbers.h"
#include "invoicing/automatic_adjustments.h"
#include "invoicing/invoice_deletion.h"
#include "invoicing/invoice_editing.h"
#include "invoicing/vat_lines.h"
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

// The company's own table object, not a private cursor: other code may move it, so a caller must
// stand it on the right record before reading or writing fields.
data::FEMITIDAS& invoices() { return data::companyTable<data::FEMITIDAS>(data::kEmitidas); }

// A std::string, not a literal, so that it can start a chain of + with other literals.
std::string crlf() { return "\r\n"; }

// Returns an owning copy, so the result stays valid after the text passed in is gone.
std::string trimmed(std::string_view text) { return std::string(runtime::alltrim(text)); }

// The account a stored invoice is booked to: its customer's as it stands
// now, for its due dates, its entry and its next save; the `stored` one
// without customer (an account alone, or a self-invoice's supplier), or when
// the customer's record is gone or has no account (the entry would lose its
// customer row's account).
std::string customerAccount(double customer, const std::string& stored) {
    if (customer <= 0) return stored;
    const runtime::Array record = parties::LEECLIENTECUENTA(customer, stored);
    // Element 10 is read as the account; the size test must come first, as a shorter array has no
    // such element.
    if (record.size() <= 10 || !record[10].isString()) return stored;
    const std::string current = trimmed(record[10].asString());
    return current.empty() ? stored : current;
}

}  // namespace

IssuedInvoiceEditor::IssuedInvoiceEditor(IssuedInvoiceView& view)
    : InvoiceEditorBase(view, "E", data::kEmitidas), view_(view) {}

// Record 0 sets up a blank invoice dated today; another number loads that record. On a stored one
// the table must stand on the record before the fields are read, and the accounting is shown last
// because it is computed from the objects newObjects makes.
void IssuedInvoiceEditor::DBF2VARIABLES_(std::uint32_t record) {
    NRECNO = record;
    SINUEVA = record == 0;
    initNumbering();
    if (record == 0) {
        const runtime::Date today = runtime::Date::today();
        NUMERO = 0;
        FECHAANTERIOR = {};
        view_.setDateText(ui::dateText(today));
        onumeracion_.NUEVO("", today);
        view_.setTotalText({});
        view_.setRegistrationDateText(ui::dateText(today));
        view_.setRegistrationNumberText({});
        view_.setCashBasis(false);
        view_.setNotes({});
        PONCLIENTE(0, {});
        PONOPERACION(accounting::NUMOPERACIONPORDEFECTO("E"), {});
        TOTDECLARAR = 0;
        newObjects(0);
    } else {
        data::FEMITIDAS& table = invoices();
        table.GOTO(record);
        readStored("FREGISTRO");
        // The account loaded may differ from the one stored in CLCUENTA; writeInvoice then writes
        // the loaded one, so a save brings the invoice to its customer's present account.
        PONCLIENTE(table.CLIENTE(), customerAccount(table.CLIENTE(), table.CLCUENTA()));
        view_.setTotalText(common::PNUMERO(table.TOTAL()));
        newObjects(NUMERO);
        MUESTRACONTABILIDAD();
    }
    showLoaded();
}

// NRECNO 0 is what later marks the invoice as new: CONTROLERRORES checks its due dates and its
// number only in that case.
void IssuedInvoiceEditor::startNew(runtime::Date date) {
    NRECNO = 0;
    SINUEVA = true;
    NUMERO = 0;
    FECHAANTERIOR = {};
    initNumbering();
    view_.setDateText(ui::dateText(date));
}

void IssuedInvoiceEditor::NUEVA_(const NewIssuedInvoice& data) {
    const settings::RPARAMETROS& company = settings::companySettings();
    startNew(data.date);

    data::LEECLIENTE(data.customer);
    data::FCLIENTES& customers = data::companyTable<data::FCLIENTES>(data::kClientes);
    // LEECLIENTE leaves no result here, so the number on the customer table is compared: unless it
    // matches, the table's fields belong to some other customer and must not be used.
    const bool known = data.customer > 0 && customers.NUMERO() == data.customer;
    const std::string memo = known ? customers.CONTACTOS() : std::string();

    std::vector<std::string> withholding;
    if (!runtime::isBlankText(company.IRPFCUENTA))
        withholding = withholdingLine(trimmed(company.IRPFCUENTA), data.vatType);
    std::vector<AutomaticResult> automatic =
        automaticLines(memo, data.amount, data.date, withholding);

    numberNew(data.amount, data.date);
    PONCLIENTE(data.customer, known ? customers.CUENTA() : data.customerAccount);
    // Elements 2 and 4 carry the operation's number and account; an array shorter than five gives
    // 0 and an empty account instead of reading past its end.
    const double operation = data.operationType.size() >= 5 ? data.operationType[2].asNumber() : 0;
    const std::string operationAccount =
        data.operationType.size() >= 5 ? data.operationType[4].asString() : std::string();
    // Mode 2 ignores the operation type passed in and books against the customer's advances
    // account with operation 0. Mode 3 keeps the operation type and adds a compensating line.
    if (data.advanceMode == 2) {
        PONOPERACION(0, core::XCUENTA(known ? customers.ANTICIPO() : std::string()));
    } else {
        if (data.advanceMode == 3) {
            AutomaticResult compensation;
            compensation.line.CUENTA = data.compensation.account;
            compensation.line.IMPORTE = data.compensation.amount;
            compensation.line.CONTRA = data.compensation.counterpart;
            compensation.line.IVA = !data.compensation.outsideVat;
            compensation.line.DECLTERC = data.compensation.declared;
            compensation.newEntry = data.compensation.newEntry;
            // Must be added before the sums below, so that the compensation counts in the due
            // date, the VAT and the declared total like the other lines.
            automatic.push_back(compensation);
        }
        PONOPERACION(operation, operationAccount);
    }
    view_.setTotalText(common::PNUMERO(data.amount));
    view_.setCashBasis(company.SICCAJAEMITIDAS);

    newObjects(0);
    // Lines with counterpart "C" lower what is left to collect, in line with dueTarget: an amount
    // of 1210 with one such line of 150 gives a first due date of 1060. Lines outside VAT are
    // added back to the amount the VAT is worked out from: 1060 with 150 outside gives 1210.
    double share = data.amount, outsideVat = 0, declared = 0;
    for (const AutomaticResult& row : automatic) {
        if (row.line.CONTRA == "C") share -= row.line.IMPORTE;
        if (!row.line.IVA) outsideVat += row.line.IMPORTE;
        if (row.line.DECLTERC) declared += row.line.IMPORTE;
    }
    if (common::NOCERO3(share))
        ovtos_.CREANUEVO(share, data.firstDueDate, {}, data.immediateCollection,
                         data.collectingEntity, data.paymentType);
    addLineDueDates(automatic);
    takeNewLines(data.amount + outsideVat, data.vatType, automatic);
    NASIENTOSLEIDOS = 1;
    view_.setNotes({});
    view_.setRegistrationDateText(ui::dateText(data.date));
    view_.setRegistrationNumberText({});
    DECLTERC = declarationKey(known ? customers.DECLTERC() : std::string());
    TOTDECLARAR = data.amount + declared;
    onumeracion_.PONCONTROLES(data.date, data.date);
    view_.LEEALBARANES(0);
    view_.refreshLines();
    view_.focusDate();
}

// Unlike NUEVA_, takes the VAT lines ready made from the notes instead of working them out from
// the amount.
void IssuedInvoiceEditor::NUEVAFACT_(const NewIssuedInvoice& data, const InvoiceFromNotes& notes) {
    startNew(data.date);
    numberNew(data.amount, data.date);
    data::LEECLIENTE(data.customer);
    data::FCLIENTES& customers = data::companyTable<data::FCLIENTES>(data::kClientes);
    const bool known = data.customer > 0 && customers.NUMERO() == data.customer;
    const std::string advances = known ? customers.ANTICIPO() : std::string();
    DECLTERC = declarationKey(known ? customers.DECLTERC() : std::string());
    PONCLIENTE(data.customer, known ? customers.CUENTA() : data.customerAccount);
    PONOPERACIONDEALBARANES(data.operationType, notes.advanceAccount);
    view_.setTotalText(common::PNUMERO(data.amount));
    view_.setCashBasis(false);

    newObjects(0);
    if (common::NOCERO3(data.amount))
        ovtos_.CREANUEVO(data.amount, data.firstDueDate, {}, data.immediateCollection,
                         data.collectingEntity, data.paymentType);
    oiva_->ADATOS(notes.vatLines);
    // The callback is optional, and without it nothing is added. It receives TOCUENTA as it stands
    // after PONOPERACIONDEALBARANES, and its result goes into the declared total.
    const double added =
        notes.addAdjustments ? notes.addAdjustments(*oapuntes_, TOCUENTA, advances) : 0.0;
    NASIENTOSLEIDOS = 1;
    view_.setNotes({});
    view_.setRegistrationDateText(ui::dateText(data.date));
    view_.setRegistrationNumberText({});
    TOTDECLARAR = data.amount + added;
    onumeracion_.PONCONTROLES(data.date, data.date);
    view_.PONALBARANES(notes.links);
    view_.refreshLines();
    view_.focusDate();
}

// An account passed in wins; an empty one is looked up in the customer's record, and stays empty
// when that record is not found. The due dates get the resulting account as their default.
void IssuedInvoiceEditor::PONCLIENTE(double customer, const std::string& account) {
    CLIENTE = customer;
    std::string code = account;
    if (code.empty() && customer > 0) {
        data::LEECLIENTE(customer);
        data::FCLIENTES& customers = data::companyTable<data::FCLIENTES>(data::kClientes);
        if (customers.NUMERO() == customer) code = customers.CUENTA();
    }
    CLCUENTA = code.empty() ? std::string() : core::XCUENTA(code);
    // An invoice that names only an account shows the account's title.
    const runtime::Array record = parties::LEECLIENTECUENTA(CLIENTE, CLCUENTA);
    const std::string name =
        record.size() > 2 && record[2].isString() ? trimmed(record[2].asString()) : std::string();
    // With customer 0, title "Varios" and account 43000000 the view shows "* Varios [43000000]".
    view_.showCustomer(CLIENTE > 0 ? name : "* " + name + " [" + CLCUENTA + "]");
    ovtos_.PONCUENTADEVENGODEFECTO(CLCUENTA);
}

void IssuedInvoiceEditor::CAMBIACLIENTE(double customer) {
    changeParty([&] { PONCLIENTE(customer); });
}

runtime::Array IssuedInvoiceEditor::vatTypeOfParty() const {
    int number = 0;
    if (CLIENTE > 0) {
        data::LEECLIENTE(CLIENTE);
        data::FCLIENTES& customers = data::companyTable<data::FCLIENTES>(data::kClientes);
        if (customers.NUMERO() == CLIENTE) number = static_cast<int>(customers.IVA());
    }
    // "R" is the output VAT kind (kIvaRepercutido), not the "R" that marks received invoices
    // elsewhere. Number 0 stands for no customer, or one not found.
    return vatTypeOrDefault("R", number);
}

// Only entry 1 carries the invoice itself; in others the two opening rows start at 0 and the
// adjustment lines do the rest. With a total of 1210 and 210 of deductible VAT the rows get 1210
// and -1000, which leaves -210 for the VAT rows if the entry is to balance.
std::vector<accounting::EntryLine> IssuedInvoiceEditor::CONTABILIDAD(int entry) const {
    std::vector<accounting::EntryLine> rows{{CLCUENTA, 0}, {TOCUENTA, 0}};
    if (entry == 1) {
        const double t = total();
        VatPostingRows vat = deductibleVatRows(oiva_->ADATOS(), -1);
        rows[0].importe = t;
        rows[1].importe = -(t - vat.deductible);
        rows.insert(rows.end(), vat.rows.begin(), vat.rows.end());
    }
    oapuntes_->CONTABILIDAD(rows, entry);
    return rows;
}

void IssuedInvoiceEditor::MUESTRACONTABILIDAD() {
    // Loading a stored invoice also calls this, so it must do nothing while oconta_ is empty.
    if (oconta_) MUESTRAASIENTO(*oconta_, 1);
}

std::string IssuedInvoiceEditor::entryText() const {
    // The posting page shows the text the journal will carry: the company's
    // template for issued invoices, not a fixed one, with the number as its
    // field holds it (under free numbering the one typed).
    const runtime::Array customer = parties::LEECLIENTECUENTA(CLIENTE, CLCUENTA);
    // Gives an empty text for an element that is absent or not a string, so the template can be
    // filled without a customer.
    const auto element = [&customer](std::size_t i) {
        return i < customer.size() && customer[i].isString() ? trimmed(customer[i].asString())
                                                             : std::string();
    };
    return settings::PLANTILLACON(settings::companySettings().PLEMICON, onumeracion_.NCNUMERO,
                                  date().year(), element(2), element(3), trimmed(numberFieldText()),
                                  "");
}

double IssuedInvoiceEditor::dueTarget() const { return total() - oapuntes_->SUMATIPO("C"); }

bool IssuedInvoiceEditor::MIRAVENCIMIENTOS() const {
    // The sums are doubles, so equality is tested with a margin: a rounding remainder passes, a
    // difference of one cent does not.
    return std::abs(ovtos_.SUMA() - dueTarget()) < 0.001;
}

// A No to any question, or a failed check, stops the save. Stored invoices skip the due date
// question and the number check, which apply to NRECNO 0 alone.
bool IssuedInvoiceEditor::CONTROLERRORES() {
    const std::string label = settings::companySettings().ETIIVA;
    if (NRECNO == 0 && !MIRAVENCIMIENTOS() &&
        !core::PREGUNTA(core::TRADUCE_("No coinciden la suma de Vencimientos y el total") + crlf() +
                        core::TRADUCE_("¿ Es correcto ?")))
        return false;
    const runtime::Date when = date();
    if (when.empty()) {
        core::MUESTRAERRORF(core::TRADUCE_("Falta la fecha de la factura"),
                            [this] { view_.focusDate(); });
        return false;
    }
    if (!checkPeriodAndEntries(when)) return false;
    const double t = total();
    if (!confirmDeclaredAmount(t, oapuntes_->SUMADECLTERCEROS(), TOTDECLARAR)) return false;
    const double v = oapuntes_->SUMAAFECTAIVA();
    const double s = oiva_->SUMABASESMASIVA();
    // The total plus the lines that affect VAT must equal bases plus VAT: 1060 + 150 against 1210
    // agrees, while 1060 with no such line asks the user.
    if (common::NOCERO3(t + v - s)) {
        std::string question =
            core::_1(core::TRADUCE_("No coinciden la suma de Bases mas el %1 con el total"),
                     label) +
            crlf() + core::TRADUCE_("Total") + " : " + common::PNUMERO(t);
        if (common::NOCERO3(v))
            question += " + " + common::PNUMERO(v) + " = " + common::PNUMERO(t + v);
        question += crlf() + " <> " + common::PNUMERO(s) + crlf() + crlf() +
                    core::TRADUCE_("¿ Es correcto ?");
        if (!core::PREGUNTA(question)) return false;
    }
    if (!confirmLinkedNotes(view_.DAMECALCULAFACTTOTAL(), oiva_->SUMABASES(), s, t)) return false;
    if (NRECNO == 0) return onumeracion_.COMPROBARNUEVO(when);
    return true;
}

// Returns the record written, or 0 on a failure of the first steps. The order matters: the record
// is placed first, and the parts are saved under its NUMERO.
std::uint32_t IssuedInvoiceEditor::writeInvoice() {
    const std::uint32_t record = placeRecord();
    if (record == 0) return 0;
    data::FEMITIDAS& table = invoices();
    const runtime::Date when = date();
    table.FECHA(when);
    table.CLIENTE(CLIENTE);
    table.CLCUENTA(CLCUENTA);
    table.TIPOOP(TIPOOP);
    table.TOCUENTA(TOCUENTA);
    table.TOTAL(total());
    table.CCAJA(view_.cashBasis() ? "S" : "N");
    // Their refusal is told naming the table or the record: one message.
    if (!oiva_->GRABA(NUMERO) || !oapuntes_->GRABA(NUMERO)) return 0;
    // Saving the parts can leave the shared table elsewhere, and the field writes that follow go
    // to the record it stands on.
    backOnInvoice(record);
    const std::string notes = trimmed(view_.notes());
    // Written only when the trimmed texts differ, so a change of outer blanks alone is not stored.
    if (notes != trimmed(table.NOTAS())) table.NOTAS(notes);

    if (!writeEntries(when)) return saveFailed();
    if (!ovtos_.GRABA(NUMERO)) return saveFailed();
    if (!oreferencias_->GRABA(NUMERO)) return saveFailed();

    backOnInvoice(record);
    table.FREGISTRO(ui::textDate(view_.registrationDateText()));
    table.REGISTRO(runtime::val(view_.registrationNumberText()));
    table.DECLTERC(DECLTERC);
    table.TOTALDECL(TOTDECLARAR);
    if (!view_.GRABAALBARANES(NUMERO)) return saveFailed();
    if (!ojustificantes_.writeList(NUMERO)) return saveFailed();
    if (!standOnSaved(record)) return saveFailed();
    return record;
}

// NRECNO must already hold the saved record, since 0 would make the reload set up a blank invoice.
// The date warning comes first, while the state is still the one just saved.
void IssuedInvoiceEditor::GRABADOPARASCRIPT() {
    SINUEVA = false;
    warnDateOrder();
    DBF2VARIABLES_(NRECNO);
}

}  // namespace vyr::invoicing
