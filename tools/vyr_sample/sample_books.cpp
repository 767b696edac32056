#include "sample_books.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "accounting/extra_writer.h"
#include "common/bulk_write_guard.h"
#include "core/table_writes.h"
#include "data/company_tables.h"
#include "data/fcuentas.h"
#include "data/table_numbers.h"
#include "platform/paths.h"
#include "runtime/codepage.h"
#include "runtime/date.h"
#include "sample_invoices.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "treasury/bank_movements.h"
#include "treasury/banks.h"
#include "treasury/treasury_services.h"

namespace vyr::sample {

namespace {

using runtime::Date;

struct Account {
    const char* code;
    const char* title;
};

// The chart: seven-digit accounts of the Spanish general plan.
const Account kChart[] = {
    {"1000000", "Capital social"},
    {"1290000", "Resultado del ejercicio"},
    {"4000001", "Papelería Martínez, S.L."},
    {"4000002", "Suministros Eléctricos del Norte, S.A."},
    {"4300001", "Construcciones Ibarra, S.L."},
    {"4300002", "Talleres Gómez e Hijos, S.C."},
    {"4300003", "Hostelería La Ribera, S.L."},
    {"4312000", "Efectos comerciales en gestión de cobro"},
    {"4650000", "Remuneraciones pendientes de pago"},
    {"4700000", "H.P. deudora por IVA"},
    {"4720000", "H.P. IVA soportado"},
    {"4750000", "H.P. acreedora por IVA"},
    {"4751000", "H.P. acreedora por retenciones practicadas"},
    {"4770000", "H.P. IVA repercutido"},
    {"4760000", "Organismos de la Seguridad Social, acreedores"},
    {"5700000", "Caja, euros"},
    {"5550000", "Partidas pendientes de aplicación"},
    {"5720001", "Banco Cantábrico, c/c"},
    {"6000000", "Compras de mercaderías"},
    {"6210000", "Arrendamientos y cánones"},
    {"6280000", "Suministros"},
    {"6400000", "Sueldos y salarios"},
    {"6420000", "Seguridad Social a cargo de la empresa"},
    {"6680000", "Diferencias negativas de cambio"},
    {"7000000", "Ventas de mercaderías"},
};

struct Line {
    const char* account;
    double amount;  // positive a debit, negative a credit
};

struct Movement {
    Date date;
    const char* text;
    std::vector<Line> lines;
};

// Extra movements of the quarter: the payroll; the invoices come from
// sampleInvoices, and what goes through the bank or the cash box from
// bankMovements.
std::vector<Movement> movements() {
    return {
        {Date::fromYmd(2025, 1, 31),
         "Nómina de enero",
         {{"6400000", 3200.00},
          {"6420000", 1024.00},
          {"4751000", -384.00},
          {"4760000", -1228.80},
          {"4650000", -2611.20}}},
        {Date::fromYmd(2025, 2, 28),
         "Nómina de febrero",
         {{"6400000", 3200.00},
          {"6420000", 1024.00},
          {"4751000", -384.00},
          {"4760000", -1228.80},
          {"4650000", -2611.20}}},
    };
}

// The treasury entities: the bank and the cash box, each on its account of
// the chart. Their accounts move only through their movements, as the data
// check asks of a treasury account.
struct Entity {
    const char* name;
    const char* account;
};

const Entity kEntities[] = {
    {"Banco Cantábrico", "5720001"},
    {"Caja", "5700000"},
};

// One movement of an entity with one line: money in positive, out
// negative, booked straight to `account`, or moved to the entity
// `toEntity` (whose account `account` then is).
struct BankMovement {
    Date date;
    int entity;
    const char* text;
    double amount;
    const char* account;
    int toEntity = 0;
};

std::vector<BankMovement> bankMovements() {
    return {
        {Date::fromYmd(2025, 1, 2), 1, "Aportación de capital", 30000.00, "1000000"},
        {Date::fromYmd(2025, 1, 5), 1, "Alquiler del local, enero", -950.00, "6210000"},
        {Date::fromYmd(2025, 2, 3), 1, "Pago de la nómina de enero", -2611.20, "4650000"},
        {Date::fromYmd(2025, 2, 5), 1, "Alquiler del local, febrero", -950.00, "6210000"},
        {Date::fromYmd(2025, 3, 3), 1, "Pago de la nómina de febrero", -2611.20, "4650000"},
        {Date::fromYmd(2025, 3, 5), 1, "Alquiler del local, marzo", -950.00, "6210000"},
        {Date::fromYmd(2025, 3, 10), 1, "Reposición de caja", -300.00, "5700000", 2},
    };
}

void writeEntities() {
    for (const Entity& e : kEntities) {
        treasury::BankForm form;
        form.NOMBRE = runtime::w1252(e.name);
        form.CUENTA = e.account;
        if (treasury::saveBank(form) == 0)
            throw std::runtime_error("the sample's banks cannot be written");
    }
}

SampleDocument bankDocument(const BankMovement& m) {
    return {m.date, [m] {
                treasury::MovementSave save;
                save.entity = treasury::treasuryEntity(m.entity);
                save.date = m.date;
                save.text = runtime::w1252(m.text);
                treasury::PaymentLine line;
                line.IMPORTE = m.amount;
                line.DIRSUBCTA = m.account;
                save.lines.push_back(line);
                if (m.toEntity != 0) {
                    save.transfer.mode = 2;
                    save.transfer.otherEntity = m.toEntity;
                    save.transfer.otherAccount = m.account;
                    save.transfer.text = save.text;
                }
                if (treasury::GRABAMOVBANCO(std::move(save)) == 0)
                    throw std::runtime_error("the sample's bank movements cannot be written");
            }};
}

// The chart's accounts `wanted` accepts.
template <class Wanted>
void writeChart(Wanted wanted) {
    auto& chart = data::companyTable<data::FCUENTAS>(data::kCuentas);
    for (const Account& a : kChart) {
        if (!wanted(a)) continue;
        if (!core::appendOrTell(chart)) return;
        chart.FIELDPUT("CUENTA", runtime::Value(std::string(a.code)));
        chart.TEXTO(runtime::w1252(a.title));
    }
}

SampleDocument movementDocument(const Movement& m, accounting::ExtraMovementWriter& writer) {
    return {m.date, [m, &writer] {
                accounting::ExtraGenerado extra;
                extra.fecha = m.date;
                extra.texto = runtime::w1252(m.text);
                // Each line tells what it is, as the movement editor asks.
                for (const Line& l : m.lines)
                    extra.lineas.push_back({l.account, extra.texto, l.amount});
                writer.GRABA(extra);
            }};
}

// Every document of the quarter, posted in date order.
void writeDocuments() {
    accounting::ExtraMovementWriter writer;
    std::vector<SampleDocument> documents = sampleInvoices();
    for (const Movement& m : movements()) documents.push_back(movementDocument(m, writer));
    for (const BankMovement& m : bankMovements()) documents.push_back(bankDocument(m));
    std::stable_sort(
        documents.begin(), documents.end(),
        [](const SampleDocument& a, const SampleDocument& b) { return a.date < b.date; });
    for (const SampleDocument& d : documents) d.write();
}

}  // namespace

void writeSampleBooks() {
    // Books are written once: a company with a chart keeps what it has.
    if (data::companyTable<data::FCUENTAS>(data::kCuentas).RECCOUNT() > 0) return;
    // The tool works alone on its data root: the guard admits it at once.
    common::BulkWriteGuard guard(common::BulkWriteGuard::Right::Edit);
    if (!guard.admitted()) throw std::runtime_error("the sample company cannot be written");
    writeChart([](const Account&) { return true; });
    writeSampleTypes();
    writeSampleParties();
    treasury::installTreasury();
    writeEntities();
    writeDocuments();
}

void writeSampleTypesAndAccounts() {
    if (data::companyTable<data::FCUENTAS>(data::kCuentas).RECCOUNT() > 0) return;
    common::BulkWriteGuard guard(common::BulkWriteGuard::Right::Edit);
    if (!guard.admitted()) throw std::runtime_error("the sample company cannot be written");
    const std::vector<std::string> named = sampleTypeAccounts();
    writeChart([&named](const Account& a) {
        return std::find(named.begin(), named.end(), a.code) != named.end();
    });
    writeSampleTypes();
}

void setSettingAccounts(settings::RPARAMETROS& company) {
    // The accounts the settings dialog asks for before it saves, each in the
    // chart above: the year's result, the VAT to refund and to pay, bank
    // movements not yet applied, and exchange differences.
    company.PYG = "1290000";
    company.IVADEBE = "4700000";
    company.IVAHABER = "4750000";
    company.PTEAPLIC = "5550000";
    company.DIFCAMBIO = "6680000";
}

void writeProgramSettings(const std::filesystem::path& exportFolder) {
    settings::RPARGEN& general = settings::programSettings();
    // The sample's parties are named in mixed case: names typed beside them
    // keep the case they are typed in.
    general.SIMINUSCULAS = true;
    general.ESCRIBIRCOMANDO("CONTAPLUS_DIREXPORT", platform::storedPath(exportFolder) + "\\");
    general.GRABAR();
}

}  // namespace vyr::sample
