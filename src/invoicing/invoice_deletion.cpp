#include "invoicing/invoice_deletion.h"

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include "accounting/document_numbering.h"
#include "accounting/due_date_set.h"
#include "accounting/entry_services.h"
#include "accounting/extra_list_tools.h"
#include "common/amount_tests.h"
#include "common/bulk_write_guard.h"
#include "common/data_guards.h"
#include "common/table_batches.h"
#include "common/text_routines.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/company_context.h"
#include "data/company_tables.h"
#include "data/fadjuntos.h"
#include "data/fajustes.h"
#include "data/falbaranes.h"
#include "data/falbrep.h"
#include "data/fanalitica.h"
#include "data/fdiario.h"
#include "data/fdiariotxt.h"
#include "data/feriva.h"
#include "data/fetidat.h"
#include "data/ffacturas.h"
#include "data/flbi.h"
#include "data/ftesoreria.h"
#include "data/fvencimientos.h"
#include "data/marcaposicion.h"
#include "data/record_lock.h"
#include "data/save_mark.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "dbf/dbserver.h"
#include "invoicing/adjustment_lines.h"
#include "invoicing/attachments.h"
#include "invoicing/eriva.h"
#include "platform/durable_file.h"
#include "runtime/expression.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/plantillas.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "ui/desformatea.h"

namespace vyr::invoicing {

namespace fs = std::filesystem;

namespace {

bool isIssued(std::string_view kind) { return kind == std::string_view("E"); }

std::string kindOf(std::string_view kind) { return isIssued(kind) ? "E" : "R"; }

data::JSERVER& invoiceTable(std::string_view kind) {
    if (isIssued(kind)) return data::companyTable<data::FEMITIDAS>(data::kEmitidas);
    return data::companyTable<data::FRECIBIDAS>(data::kRecibidas);
}

double currentNumber(data::JSERVER& invoices) { return invoices.FIELDGET("NUMERO").asNumber(); }

// The invoices a deletion is about to remove, kept durably in the company
// folder until the last of them is gone.
class DeletionMark {
public:
    DeletionMark() : mark_(fs::path(data::companyContext().PATH()) / "BorradoFacturas.marca") {}

    struct Content {
        std::string kind;
        std::vector<double> numbers;
    };

    std::optional<Content> left() const {
        const std::optional<std::string> text = mark_.left();
        if (!text) return std::nullopt;
        const std::vector<std::string> lines = common::ADIVPALABRAS(*text, "\r\n");
        if (lines.empty() || lines[0].size() != 1) return std::nullopt;
        Content content{lines[0], {}};
        for (std::size_t i = 1; i < lines.size(); ++i)
            if (!lines[i].empty()) content.numbers.push_back(runtime::val(lines[i]));
        return content;
    }
    // Throws runtime::Error when it cannot be written: nothing is deleted
    // without it.
    void write(std::string_view kind, const std::vector<double>& numbers) {
        std::string text(kind);
        for (double n : numbers) text += "\r\n" + std::string(runtime::ltrim(runtime::str(n, 10)));
        mark_.write(text);
    }
    // Once every open table holds what the deletion wrote on disk.
    void remove() {
        dbf::DBSERVER::COMMITALL();
        mark_.remove();
    }

private:
    platform::DurableMark mark_;
};

// The tables a bulk deletion writes: the invoices and everything that hangs
// from them. Every step of deleteInvoice reaches them through these same
// company table objects, so each reads what the run holds back.
std::vector<dbf::DBSERVER*> writtenTables(std::string_view kind) {
    using data::companyTable;
    std::vector<dbf::DBSERVER*> tables{
        &invoiceTable(kind),
        &companyTable<data::FERIVA>(data::kLineasIva),
        &companyTable<data::FVENCIMIENTOS>(data::kVencimientos),
        &companyTable<data::FPAGOS>(data::kPagos),
        &companyTable<data::FREFAPUNTES>(data::kReferenciasAsignadas),
        &companyTable<data::FAJUSTES>(data::kAjustes),
        &companyTable<data::FDIARIO>(data::kDiario),
        &companyTable<data::FDIARIOTXT>(data::kDiarioTxt),
        &companyTable<data::FALBREP>(data::kRepartoAlbaranes),
        &companyTable<data::FETIDAT>(data::kDatosInformacion),
        &companyTable<data::FANALITICA>(data::kAnalitica)};
    if (isIssued(kind)) {
        tables.push_back(&companyTable<data::FALBEMI>(data::kAlbaranesEmitidos));
    } else {
        tables.push_back(&companyTable<data::FALBREC>(data::kAlbaranesRecibidos));
        tables.push_back(&companyTable<data::FLBI>(data::kBienesInversion));
    }
    return tables;
}

// The record of invoice `number`, found by its key; the order is put back.
std::optional<std::uint32_t> findInvoice(data::JSERVER& invoices, double number) {
    const int order = invoices.INDEXORD();
    invoices.SETORDER(data::orders::facturas::kNumero);
    const bool found = invoices.SEEK(runtime::Value(number));
    const std::uint32_t record = invoices.RECNO();
    invoices.SETORDER(order);
    if (!found) return std::nullopt;
    return record;
}

// Whether any due date of the invoice has had something paid.
bool hasPayments(std::string_view kind, double number) {
    accounting::CLVTOS dueDates(kindOf(kind), number);
    dueDates.LEE();
    for (const accounting::DueDate& d : dueDates.vencimientos())
        if (common::NOCERO3(d.pagado)) return true;
    return false;
}

bool recomputeNote(std::string_view kind, double note) {
    return !PONFACTURAYREPARTO() || PONFACTURAYREPARTO()(kind, note);
}

// The split rows and delivery notes that name invoice `number` let go of
// it, each note's invoicing computed again. The split rows go first: a note
// split over several invoices, computed while the row of this one is still
// there, would be found complete and named by this invoice again. False,
// the user told, at a note or row that could not be written (a read-only
// table, a record another user holds): what is left is let go by the run
// that finishes the job.
bool unlinkDeliveryNotes(std::string_view kind, double number) {
    const std::string k = kindOf(kind);
    auto& shares = data::companyTable<data::FALBREP>(data::kRepartoAlbaranes);
    shares.SETORDER(data::orders::reparto_albaranes::kFactura);
    const runtime::Value key(k + runtime::str(number, 8));
    while (shares.SEEK(key)) {
        const double note = shares.ALBARAN();
        if (!core::deleteOrTell(shares) || !recomputeNote(k, note)) return false;
        shares.SETORDER(data::orders::reparto_albaranes::kFactura);
    }
    if (number <= 0) return true;
    data::JSERVER& notes = isIssued(kind)
                               ? static_cast<data::JSERVER&>(
                                     data::companyTable<data::FALBEMI>(data::kAlbaranesEmitidos))
                               : data::companyTable<data::FALBREC>(data::kAlbaranesRecibidos);
    notes.SETORDER(data::orders::albaranes::kFactura);
    while (notes.SEEK(runtime::Value(number))) {
        // A note left naming the invoice would be found again and again.
        if (!core::writableOrTell(notes) || !data::lockCurrentOrTell(notes)) return false;
        notes.FIELDPUT("FACTURA", runtime::Value(0));
        if (!recomputeNote(k, notes.FIELDGET("NUMERO").asNumber())) return false;
        notes.SETORDER(data::orders::albaranes::kFactura);
    }
    return true;
}

// Everything of invoice `number` by its key, the invoice record last; the
// investment goods of a received invoice after it. Each step finds what is
// left, so running it again on a half-deleted invoice finishes the job.
// False, the user told, at the first step that could not delete (a record
// another user holds): the caller keeps its mark so that the job is
// finished later.
bool deleteInvoice(std::string_view kind, double number, bool wholeGoods, bool rebuildPeriods) {
    const std::string k = kindOf(kind);
    const std::vector<std::uint32_t> goods =
        isIssued(kind) ? std::vector<std::uint32_t>{} : RECLBIDAMERECNOS(number);
    if (!accounting::VTOS_BORRA(k, number) || !accounting::BORRAREFERENCIASDOCUMENTO(k, number))
        return false;
    ERIVA vat(k, number);
    vat.ADATOS({});
    if (!vat.GRABA(number)) return false;
    BASEAPUNTESER adjustments(k);
    adjustments.LEE(number);
    const int entries = adjustments.NUMASIENTOS();
    if (!accounting::BORRAASIENTO(k, number, " ", rebuildPeriods && entries == 1)) return false;
    for (int j = 1; j < entries; ++j)
        if (!accounting::BORRAASIENTO(k, number, std::to_string(j),
                                      rebuildPeriods && j == entries - 1))
            return false;
    if (!adjustments.BORRA(number) || !unlinkDeliveryNotes(k, number)) return false;
    if (!BORRAINFOADICIONAL(k, number) || !accounting::BORRAANALITICA(k, number)) return false;
    data::JSERVER& invoices = invoiceTable(kind);
    if (const std::optional<std::uint32_t> record = findInvoice(invoices, number)) {
        invoices.GOTO(*record);
        if (!core::deleteOrTell(invoices)) return false;
    }
    return goods.empty() || RECLBIBORRA(goods, wholeGoods);
}

std::string numberText(std::string_view kind, data::JSERVER& invoices) {
    const settings::RPARAMETROS& company = settings::companySettings();
    if (isIssued(kind)) {
        auto& issued = static_cast<data::FEMITIDAS&>(invoices);
        return settings::PLANTEMI(company, accounting::numbering(issued, issued.FREGISTRO()));
    }
    auto& received = static_cast<data::FRECIBIDAS&>(invoices);
    return settings::PLANTREC(company, accounting::numbering(received, received.REGFECHA()));
}

std::string crlf() { return "\r\n"; }

}  // namespace

DeliveryNoteInvoicing& PONFACTURAYREPARTO() {
    static DeliveryNoteInvoicing recompute;
    return recompute;
}

bool BORRAINFOADICIONAL(std::string_view kind, double number) {
    const std::vector<std::string> files = attachedFileNames(kind, number);
    auto& values = data::companyTable<data::FETIDAT>(data::kDatosInformacion,
                                                     data::orders::datos_informacion::kTnumero);
    const runtime::Value key(std::string(kind) + runtime::str(number, 10));
    while (values.SEEK(key))
        if (!core::deleteOrTell(values)) return false;
    // Inside a deletion that may still be taken back the files wait for it to
    // be kept: a record put back keeps the files its list names.
    data::whenSaveKept([files] {
        for (const std::string& name : files) deleteAttachmentFile(name);
    });
    return true;
}

void RECUPERABORRADOFACTURAS() {
    DeletionMark mark;
    const std::optional<DeletionMark::Content> left = mark.left();
    if (!left) return;
    common::CompanyWriteLock lock;
    if (!lock.held()) return;
    bool finished = true;
    for (double number : left->numbers)
        if (!deleteInvoice(left->kind, number, false, false)) finished = false;
    settings::companySettings().GRABARPERIODOSCONTABLES();
    // What another user holds is deleted by a later run.
    if (finished) mark.remove();
}

bool BORRAER(platform::WindowHandle owner, std::string_view kind, bool ask, bool wholeGoods) {
    (void)owner;
    data::JSERVER& invoices = invoiceTable(kind);
    const double number = currentNumber(invoices);
    std::optional<common::CompanyWriteLock> lock;
    if (ask) {
        if (!core::PREGUNTA(core::TRADUCE_("\xBF Borramos esta factura ?"))) return false;
        if (!accounting::paidDueDatesMayGo(kindOf(kind), number)) return false;
        if (hasPayments(kind, number) &&
            !core::PREGUNTA(
                core::TRADUCE_("Esta factura ha sido pagada en parte") + crlf() +
                core::TRADUCE_("Si la borramos, los pagos realizados se "
                               "convertir\xE1n en partidas pendientes de aplicaci\xF3n") +
                crlf() + core::TRADUCE_("\xBF Seguimos ?")))
            return false;
        if (!isIssued(kind) && !RECLBIDAMERECNOS(number).empty())
            wholeGoods =
                core::PREGUNTA(core::TRADUCE_("\xBF Borramos el registro completo del bien de "
                                              "inversi\xF3n asociado a la factura ?"));
        lock.emplace();
        if (!lock->held()) return false;
        RECUPERABORRADOFACTURAS();
    } else if (!accounting::paidDueDatesMayGo(kindOf(kind), number)) {
        return false;
    }
    DeletionMark mark;
    mark.write(kindOf(kind), {number});
    // A refusal keeps the mark: the next deletion or start finishes the job.
    if (!deleteInvoice(kind, number, wholeGoods, true)) return false;
    mark.remove();
    return true;
}

bool deleteInvoiceByNumber(std::string_view kind, double number) {
    RECUPERABORRADOFACTURAS();
    if (DeletionMark().left()) return false;
    DeletionMark mark;
    mark.write(kindOf(kind), {number});
    if (!deleteInvoice(kind, number, false, true)) return false;
    mark.remove();
    return true;
}

bool BORRATODASER(platform::WindowHandle owner, std::string_view kind) {
    (void)owner;
    const std::string plural =
        isIssued(kind) ? core::TRADUCE_("emitidas") : core::TRADUCE_("recibidas");
    if (!core::PREGUNTA(
            core::_1(core::TRADUCE_("\xBF Borramos todas las facturas %1 activas ?"), plural)))
        return false;
    if (!common::MOVIMIENTOPELIGROSO(core::TRADUCE_("borrado de facturas") + " " + plural))
        return false;
    bool wholeGoods = false;
    if (!isIssued(kind) && RECLBISIHAY())
        wholeGoods = core::PREGUNTA(core::TRADUCE_(
            "\xBF Borramos tambi\xE9n los bienes de inversi\xF3n asociados a estas facturas ?"));
    common::BulkWriteGuard guard(common::BulkWriteGuard::Right::Edit);
    if (!guard.admitted()) return false;
    RECUPERABORRADOFACTURAS();

    data::JSERVER& invoices = invoiceTable(kind);
    std::vector<double> numbers;
    for (invoices.GOTOP(); !invoices.EOF_(); invoices.SKIP())
        numbers.push_back(currentNumber(invoices));
    // Payments of a deleted invoice stay pending application: with no
    // account for them the run is refused before anything is deleted.
    for (double n : numbers)
        if (!accounting::paidDueDatesMayGo(kindOf(kind), n)) return false;

    core::VMENSESPERA wait;
    wait.TEXTO(core::TRADUCE_("Borrando facturas") + " " + plural);
    wait.PONTOTAL(static_cast<std::int64_t>(numbers.size()));
    DeletionMark mark;
    mark.write(kindOf(kind), numbers);
    // The deletions go out in large steps; a crash between them leaves the
    // mark, and the next run finishes what the tables still hold.
    common::TableBatches batches(writtenTables(kind));
    std::int64_t done = 0;
    bool deleted = true;
    for (double number : numbers) {
        deleted = deleteInvoice(kind, number, wholeGoods, false);
        if (!deleted) break;
        wait.POSICION(++done);
    }
    batches.finish();
    settings::companySettings().GRABARPERIODOSCONTABLES();
    // A refusal keeps the mark: the next deletion or start finishes the job.
    if (!deleted) return false;
    mark.remove();
    return true;
}

std::vector<std::uint32_t> RECLBIDAMERECNOS(double number) {
    std::vector<std::uint32_t> records;
    auto& goods = data::companyTable<data::FLBI>(data::kBienesInversion);
    for (goods.GOTOP(); !goods.EOF_(); goods.SKIP())
        if (goods.RECIBIDA() == number) records.push_back(goods.RECNO());
    return records;
}

bool RECLBIBORRA(const std::vector<std::uint32_t>& records, bool whole) {
    auto& goods = data::companyTable<data::FLBI>(data::kBienesInversion);
    // A read-only table takes no field: a good would stay on its invoice.
    if (!whole && !core::writableOrTell(goods)) return false;
    for (std::uint32_t record : records) {
        goods.GOTO(record);
        if (whole) {
            if (!core::deleteOrTell(goods)) return false;
        } else {
            if (!data::lockCurrentOrTell(goods)) return false;
            goods.RECIBIDA(0);
        }
    }
    return true;
}

bool RECLBISIHAY() {
    auto& goods = data::companyTable<data::FLBI>(data::kBienesInversion);
    for (goods.GOTOP(); !goods.EOF_(); goods.SKIP())
        if (goods.RECIBIDA() > 0) return true;
    return false;
}

bool MIRAFECHAER(platform::WindowHandle owner, std::string_view kind) {
    (void)owner;
    settings::RPARGEN& program = settings::programSettings();
    if (!program.ADVFECHAFACTURAS) return true;
    data::JSERVER& invoices = invoiceTable(kind);
    const std::uint32_t record = invoices.RECNO();
    const runtime::Date date = invoices.FIELDGET("FECHA").asDate();
    data::MARCAPOSICION position(&invoices);
    invoices.SETORDER(data::orders::facturas::kCnumero);
    invoices.GOTO(record);
    const auto text = [&] {
        return invoices.FIELDGET("FECHA").asDate().text(runtime::Expression::settings().century) +
               " - " + numberText(kind, invoices);
    };
    const std::string self = text();
    std::string message;
    invoices.SKIP(-1);
    if (!invoices.BOF() && date < invoices.FIELDGET("FECHA").asDate())
        message = crlf() + std::string(10, ' ') +
                  core::_2(core::TRADUCE_("La fecha de esta factura (%1) es menor que la de la "
                                          "factura con el n\xFAmero anterior (%2)"),
                           self, text());
    invoices.GOTO(record);
    invoices.SKIP(1);
    if (!invoices.EOF_() && date > invoices.FIELDGET("FECHA").asDate())
        message =
            crlf() + std::string(10, ' ') +
            core::_2(core::TRADUCE_("La fecha de esta factura (%1) es posterior a la fecha de "
                                    "la factura con el n\xFAmero siguiente (%2)"),
                     self, text());
    position.RECUPERA();
    if (message.empty()) return true;
    return program.ADVIERTEFECHAFACTURAS(core::TRADUCE_("AVISO") + " :" + message);
}

}  // namespace vyr::invoicing
