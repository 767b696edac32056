/*
 * Fills an empty base company from a chart plan. The constant tables hold only texts and keys; the
 * writers resolve them against the plan, VAT types through its tax templates and operation types
 * through its general accounts, so rates and codes come from the plan. The chart is written first,
 * then the types and payment terms, and the settings are assigned and saved last. Whether the
 * chart has rows decides if anything is done at all, and a failed write ends the run with an
 * exception.
 */
#include "base_company.h"

#include <cmath>
#include <stdexcept>
#include <tuple>

#include "common/bulk_write_guard.h"
#include "core/table_writes.h"
#include "data/company_tables.h"
#include "data/fcuentas.h"
#include "data/table_numbers.h"
#include "invoicing/invoice_tables.h"
#include "runtime/codepage.h"
#include "settings/rparametros.h"
#include "type_writers.h"

namespace vyr::sample {

namespace {

// A VAT type of the company made from the plan's tax templates (their ids
// without the chart's suffix): the rate and account of `tax`, the
// surcharge's of `surcharge`.
struct VatSpec {
    char kind;
    const char* text;
    const char* tax;
    // Null for a type without surcharge, which then keeps a zero rate and an empty account.
    const char* surcharge;
    bool byDefault;
};

constexpr char R = invoicing::kIvaRepercutido;
constexpr char S = invoicing::kIvaSoportado;

// The order of the rows sets the stored numbers: writeTypes counts the two kinds apart, so "IVA
// 21%" is number 1 in both and a row put in the middle renumbers the later ones of its kind.
const VatSpec kVatTypes[] = {
    {R, "IVA 21%", "iva_rep_21", nullptr, true},
    {R, "IVA 10%", "iva_rep_10", nullptr, false},
    {R, "IVA 4%", "iva_rep_4", nullptr, false},
    {R, "IVA 0%", "iva_rep_ex", nullptr, false},
    {R, "Exento de IVA", "iva_rep_ex", nullptr, false},
    {R, "IVA 21% y recargo 5,2%", "iva_rep_21", "iva_rep_re_52", false},
    {R, "IVA 10% y recargo 1,4%", "iva_rep_10", "iva_rep_re_14", false},
    {R, "IVA 4% y recargo 0,5%", "iva_rep_4", "iva_rep_re_05", false},
    {R, "Entregas intracomunitarias", "iva_rep_intracomunitario_bienes", nullptr, false},
    {R, "Exportaciones", "iva_rep_exportaciones", nullptr, false},
    // The VAT an intra-EU acquisition charges the company itself.
    {R, "Adq. intracomunitaria 21%", "iva_sop_intracomunitario_2", nullptr, false},
    {S, "IVA 21%", "iva_sop_21", nullptr, true},
    {S, "IVA 10%", "iva_sop_10", nullptr, false},
    {S, "IVA 4%", "iva_sop_4", nullptr, false},
    {S, "IVA 0%", "iva_sop_ex", nullptr, false},
    {S, "Exento de IVA", "iva_sop_ex", nullptr, false},
    {S, "Adq. intracomunitaria 21%", "iva_sop_intracomunitario_1", nullptr, false},
    {S, "Importaciones", "iva_sop_importacion", nullptr, false},
};

// {kind, text, general account of the plan, default}
struct OperationSpec {
    const char* kind;
    const char* text;
    // A key of ChartPlan::general such as "VENTAS", not an account code; an unknown key makes
    // generalCode throw.
    const char* general;
    bool byDefault;
};

const OperationSpec kOperationTypes[] = {
    {"C", "Clientes", "CLIENTES", true},
    {"P", "Proveedores", "PROVEEDORES", true},
    {"P", "Acreedores", "ACREEDORES", false},
    {"E", "Ventas de mercaderías", "VENTAS", true},
    {"E", "Prestaciones de servicios", "SERVICIOS", false},
    {"R", "Compras de mercaderías", "COMPRAS", true},
};

// The received-invoice types of the usual expenses, by their accounts.
const std::pair<const char*, const char*> kExpenseTypes[] = {
    {"Arrendamientos y cánones", "621"},
    {"Servicios profesionales", "623"},
    {"Suministros", "628"},
};

// These rows carry their own numbers and hold texts already converted, unlike the tables above,
// whose texts are converted when they are written.
const PaymentTermRow kPaymentTerms[] = {
    {1, "Contado", true, true, "D+ M+ A+"},
    {2, runtime::w1252("A 30 días"), false, false, "D+30 M+ A+"},
    {3, runtime::w1252("A 60 días"), false, false, "D+60 M+ A+"},
    // The first of its three due dates; "Divide un vencimiento" makes the
    // others.
    {4, "30-60-90", false, false, "D+30 M+ A+"},
};

VatTypeRow vatType(const ChartPlan& plan, const VatSpec& spec, int number) {
    const auto rateAndAccount = [&plan](const char* id) {
        const ChartTax& tax = plan.source.tax(std::string(id) + "_" + plan.source.chart);
        // The reverse charge of an acquisition is the template's negative
        // rate: the type charges it.
        const double rate = std::round(std::abs(tax.rate.value_or(0)) * 10000) / 100;
        // A rate of 0.21 gives 2100 and then 21, -0.21 gives 21 as well, and 0.052 gives 5.2;
        // rounding at the hundredth drops binary remainders. A zero or absent rate has no VAT to
        // post, so its account stays empty.
        return std::pair{rate, rate == 0 ? std::string() : planAccount(tax.account)};
    };
    const auto [rate, account] = rateAndAccount(spec.tax);
    VatTypeRow row{spec.kind, number,        runtime::w1252(spec.text), rate, account, 0,
                   "",        spec.byDefault};
    if (spec.surcharge)
        std::tie(row.surcharge, row.surchargeAccount) = rateAndAccount(spec.surcharge);
    return row;
}

void writeTypes(const ChartPlan& plan) {
    int output = 0, input = 0;
    for (const VatSpec& spec : kVatTypes)
        writeVatType(vatType(plan, spec, spec.kind == R ? ++output : ++input));
    int customers = 0, suppliers = 0, issued = 0, received = 0;
    // Each call uses up a number, so it must be called once per row written; any kind other than
    // C, P or E counts as received.
    const auto next = [&](const std::string& kind) {
        return kind == "C"   ? ++customers
               : kind == "P" ? ++suppliers
               : kind == "E" ? ++issued
                             : ++received;
    };
    for (const OperationSpec& spec : kOperationTypes) {
        const std::string kind = spec.kind;
        const std::string& code = plan.generalCode(spec.general);
        // A party type names the prefix of its parties' accounts; a document
        // type the account of its income or expense.
        const std::string account = kind == "C" || kind == "P" ? code : planAccount(code);
        // "Clientes" is stored with the bare code 430, while "Ventas de mercaderías" gets 700
        // filled with zeros to a full account.
        writeOperationType({kind, next(kind), runtime::w1252(spec.text), account, spec.byDefault});
    }
    for (const auto& [text, code] : kExpenseTypes) {
        // These codes are not among the general accounts chartPlans has checked, and planAccount
        // would pad a missing one without noticing. Their numbers go on from "Compras de
        // mercaderías", so they are 2, 3 and 4.
        if (!plan.source.account(code)) throw std::logic_error(std::string("no account ") + code);
        writeOperationType({"R", next("R"), runtime::w1252(text), planAccount(code), false});
    }
    for (const PaymentTermRow& term : kPaymentTerms) writePaymentTerm(term);
}

void writeChart(const ChartPlan& plan) {
    auto& chart = data::companyTable<data::FCUENTAS>(data::kCuentas);
    for (const PlanChartEntry& e : plan.chart()) {
        if (!core::appendOrTell(chart))
            throw std::runtime_error("the base chart cannot be written");
        chart.FIELDPUT("CUENTA", runtime::Value(e.code));
        chart.TEXTO(e.name);
    }
    // One commit covers all the appended rows.
    if (!core::commitOrTell(chart)) throw std::runtime_error("the base chart cannot be written");
}

}  // namespace

void writeBaseCompany(const ChartPlan& plan, settings::RPARAMETROS& company) {
    // Checked before the guard is taken, so a base that is already filled needs no right to bulk
    // writing.
    if (data::companyTable<data::FCUENTAS>(data::kCuentas).RECCOUNT() > 0) return;
    // Held until the function returns, so it covers the tables and the saving of the settings.
    common::BulkWriteGuard guard(common::BulkWriteGuard::Right::Edit);
    if (!guard.admitted()) throw std::runtime_error("the base company cannot be written");
    writeChart(plan);
    writeTypes(plan);
    company.ENEUROS = true;
    // Prices with two decimals, always shown with both: 450,50.
    company.DECPRECIOS = 2;
    company.SIFIJODECPRECIOS = true;
    // The same name that writeChartPlan gives the plan's folder.
    company.PGC = plan.name;
    company.PYG = planAccount(plan.generalCode("PYG"));
    company.PTEAPLIC = planAccount(plan.generalCode("PTE_APLIC"));
    company.IVADEBE = planAccount(plan.generalCode("IVA_DEBE"));
    company.IVAHABER = planAccount(plan.generalCode("IVA_HABER"));
    company.DIFCAMBIO = planAccount(plan.generalCode("DIF_CAMBIO"));
    if (!company.GRABAR(false)) throw std::runtime_error("the base settings cannot be written");
}

}  // namespace vyr::sample
