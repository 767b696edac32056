/*
 * Carries a closed section's balances, due dates, investment goods and stock into another section.
 * The GUARDA methods read the source while it is the open company and leave their results in
 * members and in a temporary goods table; the switch of company then makes the same table calls
 * reach the target. From there the plan conversion, the opening entry and the LEE methods work on
 * the carried data alone. The flag siconvertir_, settled when the target is created or opened,
 * decides whether the opening entry and the goods are converted to euros.
 */
#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "accounting/account_code.h"
#include "accounting/clpgc.h"
#include "assets/asset_book.h"
#include "assets/lbi_schedule.h"
#include "closing/cierrecontable.h"
#include "data/company_tables.h"

#include "accounting/setting_accounts.h"
#include "closing/closing_services.h"
#include "closing/opening_entry.h"
#include "commerce/document_stock.h"
#include "commerce/stock_counters.h"
#include "common/amount_tests.h"
#include "common/bulk_write_guard.h"
#include "common/number_signs.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/falbaranes.h"
#include "data/fapuntes.h"
#include "data/farticulos.h"
#include "data/fcuentas.h"
#include "data/flbi.h"
#include "data/fvencimientos.h"
#include "data/record_lock.h"
#include "data/servidores.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "dbf/dbserver.h"
#include "invoicing/invoice_lookups.h"
#include "runtime/error.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "treasury/due_date_functions.h"

namespace vyr::closing {

namespace {

std::string trimmed(const std::string& text) { return std::string(runtime::alltrim(text)); }

// Used just before a service creates or opens another section, so that the service does not start
// with this company's tables still held by the registry.
void closeRegistryTables() {
    if (data::SERVIDORES* registry = data::OSERVIDORES()) registry->CERRAR();
}

// Table `number` packed once its replacement has been committed, so the
// carried records follow the kept ones from record 1 on (a rollback before
// the commit still finds the replaced records). The table is closed again
// for its next use to open it shared. A pack refused leaves the replaced
// records marked deleted, which no reader takes: the carry-over stands.
void packReplaced(int number) {
    data::SERVIDORES* registry = data::OSERVIDORES();
    if (!registry) return;
    try {
        if (data::JSERVER* own = registry->X(number)) (void)own->PACK();
    } catch (const runtime::Error&) {
        // Held by another station: the records wait for the next pack.
    }
    registry->DBFCIERRA(number);
}

// Every record of a table, in record order, as its field values.
template <class Each>
void forEachRecord(dbf::DBSERVER& table, Each each) {
    // Records are reached by number, so the order in force does not matter and the callback may
    // leave the table on another record. The count is read again on each turn, so a callback that
    // appended to this same table would be given its own new records.
    for (std::uint32_t r = 1; r <= table.RECCOUNT(); ++r) {
        table.GOTO(r);
        if (!table.DELETED()) each();
    }
}

// The fields of a good that hold account codes; CAMBIOPGCOTRA both collects and rewrites the
// accounts through this one list.
const char* const kGoodsAccounts[] = {"CUENBIEN", "CUENDOTA", "CUENAMORT"};

// The accounts of `lines` the open company's chart lacks are added to it,
// each with its title in `titles`, under the company write lock: a journal
// row on an account the chart lacks shows in no trial balance. One without
// a known title refuses it all, naming them, before anything is written.
// The accounts added are told in `informe`. False when refused (told).
bool addMissingAccounts(const std::vector<OpeningLine>& lines,
                        const std::map<std::string, std::string>& titles, std::string& informe) {
    std::vector<std::pair<std::string, std::string>> missing;
    std::string untitled;
    std::set<std::string> seen;
    for (const OpeningLine& line : lines) {
        // The tests run in this order on purpose: a line of no amount does not mark its account as
        // seen, and an account with several lines is looked up and listed once.
        if (!common::NOCERO3(line.importe) || !seen.insert(line.cuenta).second ||
            accounting::EXISTECUENTA(line.cuenta))
            continue;
        const auto title = titles.find(line.cuenta);
        // A title that is known but blank counts as unknown, since the account would be created
        // without a name.
        if (title == titles.end() || title->second.empty())
            untitled += (untitled.empty() ? "" : ", ") + line.cuenta;
        else
            missing.emplace_back(line.cuenta, title->second);
    }
    if (!untitled.empty()) {
        core::MUESTRAERROR(core::_1(
            core::TRADUCE_("No se crea el asiento de apertura: al plan de cuentas de esta "
                           "empresa le faltan las cuentas %1, que no tienen título en la empresa "
                           "de origen.%nCréelas en Contabilidad, Cuentas, Edición y repita el "
                           "cierre."),
            untitled));
        return false;
    }
    // With nothing to add, the write guard is not asked for, so a refusal of it cannot stop the
    // opening here.
    if (missing.empty()) return true;
    common::BulkWriteGuard guard(common::BulkWriteGuard::Right::Edit);
    if (!guard.admitted()) return false;
    auto& chart =
        data::companyTable<data::FCUENTAS>(data::kCuentas, data::orders::cuentas::kCuenta);
    std::string added;
    for (const auto& [cuenta, titulo] : missing) {
        if (!core::appendOrTell(chart)) return false;
        chart.CUENTA(cuenta);
        chart.TEXTO(titulo);
        added += "\r\n     " + cuenta + " " + titulo;
    }
    if (!core::commitOrTell(chart)) return false;
    // The report is extended only after the commit, so it names no account that was not saved.
    informe +=
        core::TRADUCE_("Cuentas que faltaban, creadas en el plan de cuentas :") + added + "\r\n";
    return true;
}

}  // namespace

void CIERRECONTABLE::GUARDAVENCIMIENTOS() {
    treasury::VTOS_RECALCULA(true);
    vencimientos_.clear();
    titulosVencimientos_.clear();
    auto& dues = data::companyTable<data::FVENCIMIENTOS>(data::kVencimientos,
                                                         data::orders::vencimientos::kPendiente);
    for (bool more = dues.GOTOP(); more && !dues.EOF_(); more = dues.SKIP()) {
        const double pendiente = dues.PENDIENTE();
        if (!common::NOCERO3(pendiente)) continue;
        const std::string kind = dues.TIPO();
        const double number = dues.TPNUMERO();
        const std::string cuenta = trimmed(dues.CUENTA());
        const runtime::Date fecha = dues.FECHA();
        const std::string kindText = invoicing::CPERX(kind, number, 1);
        // This call takes no argument: it describes the document CPERX has just looked up, so the
        // two calls must stay together and in this order.
        const invoicing::OriginDescription& origin = invoicing::originDescription();
        // A due date without an account of its own takes the one of its document.
        const std::string account = cuenta.empty() ? trimmed(origin.account) : cuenta;
        // The text is the first three letters of the kind, the number and the name, in capitals:
        // "Emi...", "12" and "Cliente Uno" give "EMI 12 CLIENTE UNO".
        vencimientos_.push_back(
            {account, fecha, pendiente,
             runtime::upper(kindText.substr(0, 3) + " " + trimmed(origin.number) + " " +
                            trimmed(origin.text))});
        // The title is read now, while the source's chart is the open one. The key is the
        // normalised code, the same form in which the opening lines are looked up later.
        titulosVencimientos_[core::XCUENTA(account)] = trimmed(accounting::NOMBRECUENTA(account));
        // CPERX moved other tables only; the due dates keep their place.
    }
    // The table object is shared through the registry, so the order of pending dues is not left in
    // force for its next user.
    dues.SETORDER(data::orders::vencimientos::kNumero);
}

bool CIERRECONTABLE::GUARDALBITMP(const std::string& fichero) {
    auto& goods = data::companyTable<data::FLBI>(data::kBienesInversion);
    // The copy is made with the same field list, which is what lets the loop below copy values by
    // field position.
    dbf::DBSERVER::DBCREATE(fichero, goods.fields());
    dbf::DBSERVER copy(fichero, false);
    const std::string facturaText = core::TRADUCE_("Factura");
    bool copied = true;
    forEachRecord(goods, [&] {
        // forEachRecord cannot be stopped, so after a refused append the remaining calls return at
        // once and the commit at the end is skipped.
        if (!copied || !(copied = core::appendOrTell(copy))) return;
        for (int n = 1; n <= goods.FCOUNT(); ++n) copy.FIELDPUT(n, goods.FIELDGET(n));
        // The schedule replaces the CUADRO copied a moment before, so this must stay after the
        // field loop.
        assets::Schedule schedule = assets::readSchedule(goods.CUADRO(), goods.CUENDOTA());
        assets::LBIFIJAEXTRAS(schedule);
        copy.FIELDPUT("CUADRO", runtime::Value(assets::LBILISTACUADRO(schedule)));
        const double invoice = goods.RECIBIDA();
        if (invoice > 0) {
            const double supplier = assets::shownSupplier(0, invoice);
            // A good that already names its supplier keeps it and gets no note; the note is
            // written only together with a supplier taken from the invoice.
            if (goods.PROVEEDOR() == 0 && supplier != 0) {
                copy.FIELDPUT("PROVEEDOR", runtime::Value(supplier));
                const std::string notes(runtime::rtrim(goods.NOTAS()));
                copy.FIELDPUT("NOTAS",
                              runtime::Value(notes + (notes.empty() ? "" : "\r\n") + facturaText +
                                             " : " + assets::receivedInvoiceText(invoice)));
            }
            // The link is cleared even when no supplier was found: the number points to an invoice
            // of the source, and in the target it could match an unrelated one.
            copy.FIELDPUT("RECIBIDA", runtime::Value(0.0));
        }
    });
    return copied && core::commitOrTell(copy);
}

void CIERRECONTABLE::GUARDACUENTAS() {
    saldos_.clear();
    // The list must hold just these own balances when the opening entry is prepared, because
    // splitByDueDates takes all the entries it is given for accounts' own balances. Zero accounts
    // are left out, so a due date on one of them gets a compensating entry instead.
    for (const auto& [code, held] : balances_.accounts()) {
        if (held.cents == 0) continue;
        saldos_.push_back({code, static_cast<double>(held.cents) / 100.0, held.name, 0});
    }
}

void CIERRECONTABLE::GUARDAINVENTARIO() {
    existencias_.clear();
    // The list is emptied before this test, so without invoicing LEEINVENTARIO finds nothing to
    // write.
    if (!settings::programSettings().SIFACTURACION) return;
    auto& items = data::companyTable<data::FARTICULOS>(data::kArticulos);
    forEachRecord(items, [&] {
        // An item with 10 in inventory, 5 bought and 3 sold carries 12.
        const double stock = items.QINVENT() + items.QCOMPRAS() - items.QVENTAS();
        if (common::NOCERO3(stock))
            existencias_.push_back({items.NUMERO(), trimmed(items.NOMBRE()), stock});
    });
}

bool CIERRECONTABLE::CREANUEVAEMPRESA(int number, const std::string& name) {
    const auto& create = closingServices().CREANUEVAEMPRESA;
    // The service is a replaceable function that may be unset; the user is then told and nothing
    // has been closed or changed.
    if (!create) {
        core::NODISPONIBLE(core::TRADUCE_("Creación de empresas"));
        return false;
    }
    // The source's currency is read here, before its tables are closed. The question is put only
    // for a source in pesetas.
    const bool euros = settings::companySettings().ENEUROS;
    if (!euros)
        siconvertir_ =
            core::PREGUNTA(core::_1(core::TRADUCE_("¿ Convertimos la nueva empresa a %1 ?"),
                                    settings::programSettings().MONEDA2));
    closeRegistryTables();
    // The new section keeps euros either because the source already did or because the user chose
    // to convert. Only the second case sets siconvertir_, so amounts already in euros are not
    // converted again.
    return create(owner_, number, name, siconvertir_ || euros, apertura_);
}

bool CIERRECONTABLE::ABREOTRAEMPRESA(int number, const std::string& name, bool nueva,
                                     bool origenEnEuros) {
    const auto& open = closingServices().ABREOTRAEMPRESA;
    if (!open) {
        core::NODISPONIBLE(core::TRADUCE_("Apertura de otra empresa"));
        return false;
    }
    closeRegistryTables();
    if (!open(number, name)) return false;
    // This has to follow the opening, since the settings read are now the target's. From pesetas
    // to a target in euros the flag is true; with the source in euros or the target in pesetas it
    // is false. A new section keeps the answer given to CREANUEVAEMPRESA.
    if (!nueva) siconvertir_ = !origenEnEuros && settings::companySettings().ENEUROS;
    return true;
}

bool CIERRECONTABLE::CAMBIOPGCOTRA(const std::string& planOrigen, const std::string& planDestino,
                                   const std::string& fichero) {
    // Each row is account, blank, name. The first rows match saldos_ index by index, which the
    // copy back further down relies on; accounts found only in due dates or goods follow, without
    // a name.
    std::vector<runtime::Array> rows;
    std::set<std::string> listed;
    const auto add = [&](const std::string& account, const std::string& name) {
        rows.push_back(
            runtime::Array{runtime::Value(account), runtime::Value(), runtime::Value(name)});
        listed.insert(account);
    };
    // Balances are added without looking at `listed`: skipping a repeated account here would shift
    // every later row against saldos_.
    for (const CarriedBalance& saldo : saldos_) add(core::XCUENTA(saldo.cuenta), saldo.nombre);
    for (const CarriedDueDate& due : vencimientos_) {
        const std::string account = core::XCUENTA(due.cuenta);
        if (!account.empty() && !listed.count(account)) add(account, {});
    }
    {
        // This handle ends with the block, before the same file is opened again to be written.
        dbf::DBSERVER goods(fichero, true);
        forEachRecord(goods, [&] {
            for (const char* field : kGoodsAccounts) {
                const std::string account =
                    core::XCUENTA(trimmed(goods.FIELDGET(field).asString()));
                if (!account.empty() && !listed.count(account)) add(account, {});
            }
        });
    }
    accounting::CLPGC plan;
    // The columns are counted from 1: 1 is the account and 3 the name, read back below as elements
    // 0 and 2. A refusal leaves the carried balances, due dates and goods under their old codes.
    if (!plan.CONVERSIONCUENTAS(planOrigen, planDestino, rows, 1, 3)) return false;
    for (std::size_t i = 0; i < saldos_.size(); ++i) {
        saldos_[i].cuenta = rows[i][0].asString();
        saldos_[i].nombre = trimmed(rows[i][2].isString() ? rows[i][2].asString() : "");
    }
    // Due dates and goods are translated one code at a time by the same plan object that has just
    // converted the rows, so this cannot be moved above that call.
    for (CarriedDueDate& due : vencimientos_)
        due.cuenta = plan.CCAMBIAUNA_(core::XCUENTA(due.cuenta));
    dbf::DBSERVER goods(fichero, false);
    forEachRecord(goods, [&] {
        for (const char* field : kGoodsAccounts) {
            const std::string account = core::XCUENTA(trimmed(goods.FIELDGET(field).asString()));
            if (account.empty()) continue;
            const std::string converted = core::XCUENTA(plan.CCAMBIAUNA_(account));
            // Both codes are in normal form, so a field that differs only in the way it is written
            // is left alone.
            if (converted != account) goods.FIELDPUT(field, runtime::Value(converted));
        }
    });
    if (!core::commitOrTell(goods)) return false;
    return true;
}

bool CIERRECONTABLE::ASIENTOAPERTURAOTRA() {
    // Before the split: each entry is still an account's balance, under its
    // title (converted with it when the chart plan changed).
    std::map<std::string, std::string> titles = titulosVencimientos_;
    // Where an account has both a balance and a due date, the balance's name wins; the titles
    // saved with the due dates serve accounts that have no balance.
    for (const CarriedBalance& saldo : saldos_) titles[core::XCUENTA(saldo.cuenta)] = saldo.nombre;
    // The split comes before the conversion, so a due date and the entry made from it are
    // converted from the same amount and still agree. Both steps rewrite the carried lists in
    // place, so this method is meant to run once for each time they are filled.
    splitByDueDates(saldos_, vencimientos_, core::TRADUCE_("COMPENSACION"));
    if (siconvertir_) {
        const double sum = convertToEuros(saldos_, vencimientos_);
        // Amounts rounded one by one may no longer cancel out. If they add up to 0.02, a line of
        // -0.02 on the exchange differences account brings the entry back to zero; without that
        // account the opening is refused.
        if (common::NOCERO3(sum)) {
            const std::optional<std::string> difference =
                accounting::requireSettingAccount(accounting::AccountSetting::DiferenciasCambio);
            if (!difference) return false;
            saldos_.push_back({*difference, -sum, core::TRADUCE_("DIFERENCIAS DE CAMBIO"), 0});
        }
    }
    OpeningPlan plan;
    plan.apertura = apertura_;
    plan.lines = openingLines(saldos_, vencimientos_);
    for (const CarriedBalance& saldo : saldos_) {
        const std::string account = core::XCUENTA(saldo.cuenta);
        if (std::none_of(plan.balances.begin(), plan.balances.end(),
                         [&](const auto& balance) { return balance.first == account; }))
            plan.balances.emplace_back(account, saldo.importe);
    }
    plan.toEuros = siconvertir_;
    // The accounts must be in the chart before the entry that posts to them is written.
    if (!addMissingAccounts(plan.lines, titles, informe_)) return false;
    return writeOpening(plan, informe_);
}

bool CIERRECONTABLE::LEELBITMP(const std::string& fichero, bool nueva) {
    auto& goods = data::companyTable<data::FLBI>(data::kBienesInversion);
    if (!core::writableOrTell(goods)) return false;
    std::uint32_t carried = 0;
    {
        dbf::DBSERVER copy(fichero, true);
        // The goods are counted by walking them, because RECCOUNT would include records marked
        // deleted.
        forEachRecord(copy, [&] { ++carried; });
    }
    // A new section's goods are all replaced; an existing one keeps those
    // after the first as many as were carried.
    const std::uint32_t replaced =
        nueva || goods.RECCOUNT() <= carried ? goods.RECCOUNT() : carried;
    std::vector<std::uint32_t> records;
    for (std::uint32_t r = 1; r <= replaced; ++r) records.push_back(r);
    if (!data::lockRecordsOrTell(goods, records)) return false;
    for (std::uint32_t r = 1; r <= replaced; ++r) {
        goods.GOTO(r);
        if (!goods.DELETED()) goods.DELETE();
    }
    // DELETE only marks records, so the count does not shrink and the appended goods start right
    // after it: with 10 before and 4 carried, records 11 to 14 are converted. The goods the target
    // keeps are never touched by the conversion.
    const std::uint32_t before = goods.RECCOUNT();
    goods.APPENDDB(fichero);
    for (std::uint32_t r = before + 1; siconvertir_ && r <= goods.RECCOUNT(); ++r) {
        goods.GOTO(r);
        goods.COSTE(common::PTSEURO(goods.COSTE()));
        goods.RESIDUAL(common::PTSEURO(goods.RESIDUAL()));
        // The schedule holds amounts of its own inside CUADRO, so it is converted apart from the
        // cost and the residual value.
        assets::Schedule schedule = assets::readSchedule(goods.CUADRO(), goods.CUENDOTA());
        assets::LBIPTSEURO(schedule);
        goods.CUADRO(assets::LBILISTACUADRO(schedule));
    }
    const bool written = core::commitOrTell(goods);
    goods.UNLOCK();
    // Packing waits for a successful commit and closes the table, so `goods` must not be used
    // after this line.
    if (written && replaced > 0) packReplaced(data::kBienesInversion);
    return written;
}

bool CIERRECONTABLE::LEEINVENTARIO() {
    // Having nothing to carry counts as success, and the target's inventory stays as it is.
    if (!settings::programSettings().SIFACTURACION || existencias_.empty()) return true;
    auto& documents =
        data::companyTable<data::FALBINV>(data::kInventario, data::orders::inventario::kFecha);
    auto& lines = data::companyTable<data::FAPUNTES>(data::kApuntesAlbaranes,
                                                     data::orders::apuntes_albaranes::kAlbaran);
    if (!core::writableOrTell(documents) || !core::writableOrTell(lines)) return false;
    // The document and the lines it replaces are had before the first
    // change: an inventory rewritten in part would count some stock twice.
    std::string oldKind = "T";
    double number = 1;
    std::vector<std::uint32_t> document;
    // In date order the first document is the earliest one, which is taken as the opening
    // inventory and rewritten.
    if (documents.GOTOP() && !documents.EOF_()) {
        oldKind = trimmed(documents.TIPO());
        number = documents.NUMERO();
        document.push_back(documents.RECNO());
    }
    std::vector<std::uint32_t> replaced;
    forEachRecord(lines, [&] {
        // Lines belong to a document by kind and number together; the number alone could also
        // match a document of another kind.
        if (trimmed(lines.TALBARAN()) == oldKind && lines.ALBARAN() == number)
            replaced.push_back(lines.RECNO());
    });
    if (!data::lockRecordsOrTell(documents, document)) return false;
    if (!data::lockRecordsOrTell(lines, replaced)) {
        // The document's lock is given back here, as this way out does not reach the unlocking at
        // the end.
        documents.UNLOCK();
        return false;
    }
    // The writing sits in a lambda so that each early return still passes through the two unlocks
    // that follow it.
    const bool written = [&] {
        if (document.empty()) {
            if (!core::appendOrTell(documents)) return false;
            documents.NUMERO(1);
        }
        // The record number is noted before the order changes, and the GOTO below returns to that
        // same record whether it was found or just appended.
        const std::uint32_t record = document.empty() ? documents.RECNO() : document.front();
        documents.SETORDER(data::orders::inventario::kNumero);
        documents.GOTO(record);
        documents.TIPO("T");
        documents.FIELDPUT("CNUMERO", runtime::Value(1.0));
        documents.FIELDPUT("TIPONUM", runtime::Value(std::string("0")));
        documents.FECHA(apertura_);
        documents.APUNTES(static_cast<double>(existencias_.size()));
        for (const std::uint32_t line : replaced) {
            lines.GOTO(line);
            lines.DELETE();
        }
        for (const CarriedStock& stock : existencias_) {
            if (!core::appendOrTell(lines)) return false;
            // An existing document keeps its number, so the new lines take that number and not a
            // fixed 1; with kind "T" it ties them to the document rewritten above.
            lines.ALBARAN(number);
            lines.TALBARAN("T");
            lines.FECHA(apertura_);
            lines.TIPO("0");
            lines.ARTICULO(stock.numero);
            lines.TEXTO(stock.nombre);
            lines.CANTIDAD(stock.cantidad);
        }
        // If the documents are refused, the commit of the lines is not tried.
        return core::commitOrTell(documents) && core::commitOrTell(lines);
    }();
    lines.UNLOCK();
    documents.UNLOCK();
    if (written && !replaced.empty()) packReplaced(data::kApuntesAlbaranes);
    if (written) {
        // A refused recount has been told; its marker stays for the next
        // opening, which recounts from the inventory just written.
        commerce::StockRecountMarker recount;
        if (commerce::RECALCULACOMPLETO()) recount.done();
    }
    // The answer tells only whether the inventory was saved; a refused recount does not turn it
    // into a failure.
    return written;
}

bool CIERRECONTABLE::CAMBIOPGCNUEVA() {
    auto& company = settings::companySettings();
    const std::string plan = trimmed(company.PGC);
    // A section without a chart plan has nothing to convert.
    if (plan.empty() || runtime::upper(plan) == accounting::kSinPlan) return false;
    accounting::CLPGC current;
    if (!current.LEEPGC_(plan, true)) return false;
    const int vigencia = static_cast<int>(runtime::val(current.GENERAL("VIGENCIA")));
    // For an opening in 2008, a plan with 2007 here goes on to the choice, while one with 2008 or
    // later is kept. A missing or non-numeric value reads as 0 and also keeps the plan.
    if (vigencia == 0 || vigencia >= apertura_.year()) return false;
    core::MENSAJE(core::TRADUCE_(
        "A continuación, deberá elegir el plan contable del nuevo ejercicio (normalmente Plan "
        "General Contable 2008 Pymes)."));
    accounting::CLPGC chosen;
    const std::optional<accounting::PlanEntry> entry = chosen.ELIGEUNO();
    // Cancelling, or choosing the plan already in use, leaves the section as it is.
    if (!entry || entry->name.empty() || runtime::upper(entry->name) == runtime::upper(plan))
        return false;
    // Choosing to have no plan is saved at once, yet the answer is false because no account was
    // converted.
    if (entry->name == accounting::kSinPlan) {
        company.PGC = accounting::kSinPlan;
        company.GRABAR();
        return false;
    }
    if (!chosen.LEEPGC_(entry->name)) return false;
    // The conversion is described in the chosen plan under the old plan's name; when it has no
    // such entry, nothing is changed.
    if (runtime::alltrim(chosen.V("CONVERSION", plan)).empty()) return false;
    return chosen.CAMBIAPLAN(plan, entry);
}

}  // namespace vyr::closing
