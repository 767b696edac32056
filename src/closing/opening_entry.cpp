#include "closing/opening_entry.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <set>

#include "accounting/document_posting.h"
#include "accounting/due_date_set.h"
#include "accounting/extra_lines.h"
#include "closing/closing_run.h"
#include "common/amount_tests.h"
#include "common/array_text.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/company_context.h"
#include "data/company_tables.h"
#include "data/fbancos.h"
#include "data/fextras.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "platform/durable_file.h"
#include "runtime/error.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::closing {

namespace {

using runtime::Array;
using runtime::Value;

std::function<void(int)>& stepHook() {
    static std::function<void(int)> hook;
    return hook;
}

void step(int n) {
    if (stepHook()) stepHook()(n);
}

platform::DurableMark planMark() {
    return platform::DurableMark(std::filesystem::path(data::companyContext().PATH()) /
                                 "Apertura.marca");
}

std::string trimmed(const std::string& text) { return std::string(runtime::alltrim(text)); }

Array arrayAt(const Array& array, std::size_t i) {
    return i < array.size() && array[i].isArray() ? *array[i].asArray() : Array{};
}

std::string planText(const OpeningPlan& plan) {
    Array lines;
    for (const OpeningLine& line : plan.lines) {
        Array dues;
        for (const auto& [fecha, importe] : line.vencimientos)
            dues.push_back(Value::array({Value(fecha), Value(importe)}));
        lines.push_back(Value::array(
            {Value(line.cuenta), Value(line.importe), Value(line.texto), Value::array(dues)}));
    }
    Array balances;
    for (const auto& [cuenta, importe] : plan.balances)
        balances.push_back(Value::array({Value(cuenta), Value(importe)}));
    return common::ARRAY2STRING(
        {Value(plan.apertura), Value::array(lines), Value::array(balances), Value(plan.toEuros)});
}

std::optional<OpeningPlan> readPlan(const std::string& text) {
    std::size_t position = 2;
    const Value read = common::STRING2ARRAY(text, position);
    if (!read.isArray() || read.asArray()->size() != 4) return std::nullopt;
    const Array& saved = *read.asArray();
    OpeningPlan plan;
    plan.apertura = saved[0].asDate();
    for (const Value& item : arrayAt(saved, 1)) {
        const Array line = item.isArray() ? *item.asArray() : Array{};
        if (line.size() != 4) return std::nullopt;
        OpeningLine opening{line[0].asString(), line[1].asNumber(), line[2].asString(), {}};
        for (const Value& due : arrayAt(line, 3)) {
            if (!due.isArray() || due.asArray()->size() != 2) return std::nullopt;
            opening.vencimientos.emplace_back((*due.asArray())[0].asDate(),
                                              (*due.asArray())[1].asNumber());
        }
        plan.lines.push_back(std::move(opening));
    }
    for (const Value& item : arrayAt(saved, 2)) {
        if (!item.isArray() || item.asArray()->size() != 2) return std::nullopt;
        plan.balances.emplace_back((*item.asArray())[0].asString(),
                                   (*item.asArray())[1].asNumber());
    }
    plan.toEuros = saved[3].isLogical() && saved[3].asLogical();
    return plan;
}

// Every bank with a number opens with the balance carried on its account (0
// when none was); two banks on one account cannot tell which one the
// balance is, so then none is touched. A bank table that cannot be written
// throws, so that the opening is not left without its banks' balances.
void openingBankBalances(const OpeningPlan& plan) {
    auto& banks = data::companyTable<data::FBANCOS>(data::kBancos, data::orders::bancos::kNumero);
    std::vector<std::pair<std::uint32_t, std::string>> real;
    std::set<std::string> accounts;
    for (std::uint32_t r = 1; r <= banks.RECCOUNT(); ++r) {
        banks.GOTO(r);
        if (banks.DELETED() || banks.NUMERO() <= 0) continue;
        real.emplace_back(r, core::XCUENTA(trimmed(banks.CUENTA())));
        accounts.insert(real.back().second);
    }
    if (real.empty() || accounts.size() != real.size()) return;
    core::writtenOrThrow(core::writableOrTell(banks), "ASIENTOAPERTURA");
    for (const auto& [record, account] : real) {
        const auto found =
            std::find_if(plan.balances.begin(), plan.balances.end(),
                         [&](const auto& balance) { return balance.first == account; });
        banks.GOTO(record);
        banks.SALDOINI(found == plan.balances.end() ? 0.0 : found->second);
    }
    core::writtenOrThrow(core::commitOrTell(banks), "ASIENTOAPERTURA");
}

// The opening movement already in the section at the opening date; 0 when
// there is none.
double existingOpening(runtime::Date apertura) {
    auto& extras = data::companyTable<data::FEXTRAS>(data::kExtras, data::orders::extras::kFecha);
    double existing = 0;
    if (extras.GOTOP() && !extras.EOF_() && extras.TIPO() == "A" && extras.FECHA() == apertura)
        existing = extras.NUMERO();
    extras.SETORDER(data::orders::extras::kNumero);
    return existing;
}

// A new opening movement as written: its internal number and its lines.
struct WrittenOpening {
    double numero = 0;
    std::size_t lineas = 0;
};

WrittenOpening writeNew(ClosingRun& run, const OpeningPlan& plan) {
    accounting::ExtraGenerado extra;
    extra.fecha = plan.apertura;
    extra.tipo = "A";
    extra.texto = core::TRADUCE_("ASIENTO DE APERTURA");
    extra.numeroFijo = 1;
    std::vector<const OpeningLine*> written;
    for (const OpeningLine& line : plan.lines) {
        if (!common::NOCERO3(line.importe)) continue;
        extra.lineas.push_back({line.cuenta, line.texto, line.importe});
        written.push_back(&line);
    }
    double lineNumber = run.nextLine();
    step(2);
    const double numero = run.write(extra);
    for (const OpeningLine* line : written) {
        step(3);
        accounting::CLVTOS dues("X", lineNumber);
        dues.PONCUENTADEVENGODEFECTO(line->cuenta);
        for (const auto& [fecha, importe] : line->vencimientos)
            if (common::NOCERO3(importe)) dues.CREANUEVOSEGUNCUENTA(importe, fecha, line->cuenta);
        if (dues.NUMVENCIMIENTOS() > 0)
            core::writtenOrThrow(dues.GRABA(lineNumber), "ASIENTOAPERTURA");
        ++lineNumber;
    }
    return {numero, extra.lineas.size()};
}

// AANREHACERVTOS: the due dates of a kept line follow the carried ones by
// date: an amount that changed is rewritten (a zero one deletes the due
// date), a date no longer carried is deleted, and what is left of the
// carried ones is added.
void AANREHACERVTOS(accounting::CLVTOS& dues, std::vector<std::pair<runtime::Date, double>> pairs,
                    const std::string& cuenta) {
    std::vector<int> removed;
    for (int row = 1; row <= dues.NUMVENCIMIENTOS(); ++row) {
        const accounting::DueDate& due = dues.UNVTO(row);
        auto pair = std::find_if(pairs.begin(), pairs.end(),
                                 [&](const auto& p) { return p.first == due.FECHA; });
        if (pair == pairs.end()) {
            removed.push_back(row);
            continue;
        }
        if (std::fabs(pair->second - due.IMPORTE) > 0.001) {
            if (common::ESCERO3(pair->second)) {
                removed.push_back(row);
            } else {
                dues.PONIMPORTE(row, pair->second);
            }
        }
        pair->second = 0;
    }
    for (auto row = removed.rbegin(); row != removed.rend(); ++row) dues.EDICIONMENOS(*row);
    for (const auto& [fecha, importe] : pairs)
        if (common::NOCERO3(importe)) dues.CREANUEVOSEGUNCUENTA(importe, fecha, cuenta);
}

// The existing movement's lines matched with the plan's by account and
// text; the rest rewritten or added. Worked out from the lines as they
// stand, so a rewrite cut short and run again ends where one whole run
// would have.
std::size_t rewrite(double numero, const OpeningPlan& plan) {
    std::vector<accounting::LineaExtra> old = accounting::LEEAPUNTESEXTRA(numero);
    std::vector<OpeningLine> remaining = plan.lines;
    std::vector<accounting::LineaExtra> kept;
    const auto same = [](const std::string& a, const std::string& b) {
        return runtime::upper(trimmed(a)) == runtime::upper(trimmed(b));
    };
    for (const accounting::LineaExtra& line : old) {
        auto found = std::find_if(remaining.begin(), remaining.end(), [&](const OpeningLine& l) {
            return l.cuenta == core::XCUENTA(line.cuenta) && same(l.texto, line.texto) &&
                   common::NOCERO3(l.importe);
        });
        if (found == remaining.end()) continue;
        accounting::LineaExtra copy = line;
        AANREHACERVTOS(copy.vencimientos, found->vencimientos, found->cuenta);
        copy.importe = std::fabs(found->importe);
        copy.dh = found->importe < -0.001 ? "H" : "D";
        kept.push_back(std::move(copy));
        remaining.erase(found);
    }
    for (const OpeningLine& line : remaining) {
        if (!common::NOCERO3(line.importe)) continue;
        accounting::LineaExtra fresh;
        fresh.extra = numero;
        fresh.cuenta = line.cuenta;
        fresh.texto = line.texto;
        fresh.dh = line.importe > 0.001 ? "D" : "H";
        fresh.importe = std::fabs(line.importe);
        fresh.vencimientos = accounting::CLVTOS("X", 0);
        fresh.vencimientos.PONCUENTADEVENGODEFECTO(line.cuenta);
        for (const auto& [fecha, importe] : line.vencimientos)
            if (common::NOCERO3(importe))
                fresh.vencimientos.CREANUEVOSEGUNCUENTA(importe, fecha, line.cuenta);
        kept.push_back(std::move(fresh));
    }
    step(2);
    core::writtenOrThrow(accounting::GRABAAPUNTESEXTRA(numero, old, kept), "ASIENTOAPERTURA");
    step(3);
    auto& extras = data::companyTable<data::FEXTRAS>(data::kExtras, data::orders::extras::kNumero);
    if (extras.SEEK(runtime::Value(numero))) accounting::REGENERAASIENTOS().UNEXTRA();
    return kept.size();
}

// Every write of the plan; the caller holds the run and the plan's mark.
// The line telling what was written.
std::string apply(ClosingRun& run, const OpeningPlan& plan) {
    step(1);
    openingBankBalances(plan);
    const double existing = existingOpening(plan.apertura);
    std::string told;
    if (existing > 0) {
        told = core::TRADUCE_("Rehecho el asiento de apertura") +
               datedLinesText(plan.apertura, rewrite(existing, plan));
    } else {
        const WrittenOpening written = writeNew(run, plan);
        told = createdEntryText(core::TRADUCE_("ASIENTO DE APERTURA"), written.numero) +
               datedLinesText(plan.apertura, written.lineas);
    }
    step(4);
    if (plan.toEuros && !settings::companySettings().ENEUROS) {
        // An opening in euros in a section still kept in pesetas would read
        // every amount of the new year in the wrong currency.
        settings::companySettings().ENEUROS = true;
        if (!settings::companySettings().GRABAR()) {
            settings::companySettings().ENEUROS = false;
            core::writtenOrThrow(false, "ASIENTOAPERTURA");
        }
    }
    return told + "\r\n";
}

}  // namespace

void setOpeningStepHook(std::function<void(int)> hook) { stepHook() = std::move(hook); }

bool writeOpening(const OpeningPlan& plan, std::string& informe) {
    ClosingRun run;
    if (!run.admitted()) return false;
    platform::DurableMark mark = planMark();
    const bool rewriting = existingOpening(plan.apertura) > 0;
    try {
        mark.write(planText(plan));
        informe += apply(run, plan);
    } catch (const runtime::Error& e) {
        // A new movement is taken back; a rewrite cut short is finished by
        // the next start, which reads the plan from the mark.
        if (!rewriting) {
            run.takeBack();
            mark.remove();
        }
        core::MUESTRAERROR(e.description() + "\r\n" +
                           (rewriting ? core::TRADUCE_("No se ha rehecho el asiento de apertura")
                                      : core::TRADUCE_("No se ha creado el asiento")));
        return false;
    }
    run.finish();
    mark.remove();
    return true;
}

bool finishStoppedOpening() {
    platform::DurableMark mark = planMark();
    const std::optional<std::string> text = mark.left();
    if (!text) return false;
    const std::optional<OpeningPlan> plan = readPlan(*text);
    if (!plan) {
        mark.remove();
        return false;
    }
    ClosingRun run;
    if (!run.admitted()) return true;
    std::string told;
    try {
        told = apply(run, *plan);
    } catch (const runtime::Error& e) {
        run.takeBack();
        core::MUESTRAERROR(e.description());
        return true;
    }
    run.finish();
    mark.remove();
    core::MENSAJE(core::TRADUCE_("Se ha terminado la apertura de un cierre que no terminó:") +
                  "\r\n" + told);
    return true;
}

}  // namespace vyr::closing
