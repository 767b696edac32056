#include "sample_books.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "accounting/extra_writer.h"
#include "common/bulk_write_guard.h"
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

// Extra movements of the quarter: the opening capital, rents, payroll and
// their payments; the invoices come from sampleInvoices.
std::vector<Movement> movements() {
    return {
        {Date::fromYmd(2025, 1, 2),
         "Aportación de capital",
         {{"5720001", 30000.00}, {"1000000", -30000.00}}},
        {Date::fromYmd(2025, 1, 5),
         "Alquiler del local, enero",
         {{"6210000", 950.00}, {"5720001", -950.00}}},
        {Date::fromYmd(2025, 1, 31),
         "Nómina de enero",
         {{"6400000", 3200.00},
          {"6420000", 1024.00},
          {"4751000", -384.00},
          {"4760000", -1228.80},
          {"4650000", -2611.20}}},
        {Date::fromYmd(2025, 2, 3),
         "Pago de la nómina de enero",
         {{"4650000", 2611.20}, {"5720001", -2611.20}}},
        {Date::fromYmd(2025, 2, 5),
         "Alquiler del local, febrero",
         {{"6210000", 950.00}, {"5720001", -950.00}}},
        {Date::fromYmd(2025, 2, 28),
         "Nómina de febrero",
         {{"6400000", 3200.00},
          {"6420000", 1024.00},
          {"4751000", -384.00},
          {"4760000", -1228.80},
          {"4650000", -2611.20}}},
        {Date::fromYmd(2025, 3, 3),
         "Pago de la nómina de febrero",
         {{"4650000", 2611.20}, {"5720001", -2611.20}}},
        {Date::fromYmd(2025, 3, 5),
         "Alquiler del local, marzo",
         {{"6210000", 950.00}, {"5720001", -950.00}}},
        {Date::fromYmd(2025, 3, 10),
         "Reposición de caja",
         {{"5700000", 300.00}, {"5720001", -300.00}}},
    };
}

void writeChart() {
    auto& chart = data::companyTable<data::FCUENTAS>(data::kCuentas);
    for (const Account& a : kChart) {
        chart.APPEND();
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
    writeChart();
    writeSampleTypes();
    writeSampleParties();
    writeDocuments();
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

void writeExchangeFolders(const std::filesystem::path& exportFolder) {
    settings::RPARGEN& general = settings::programSettings();
    general.ESCRIBIRCOMANDO("CONTAPLUS_DIREXPORT", platform::storedPath(exportFolder) + "\\");
    general.GRABAR();
}

}  // namespace vyr::sample
