/*
 * Finds the closing templates of the open company and turns a run template into one accounting
 * entry. closingTemplates pairs the company's own file with the model path that closingModelFile
 * works out from the chart plan in the settings. PLCONTABILIZA takes a template whose amounts are
 * already set, builds signed lines from it and hands them to writeGeneratedEntry.
 */
#include "closing/closing_templates.h"

#include <cmath>
#include <filesystem>

#include "accounting/account_code.h"
#include "accounting/clpgc.h"
#include "closing/cierrecontable.h"
#include "common/amount_tests.h"
#include "core/globals.h"
#include "platform/paths.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::closing {

namespace {

constexpr const char* kPlanFolder = "modelos/estandar/PGCs";

std::string accountName(const std::string& account) {
    return std::string(runtime::rtrim(accounting::NOMBRECUENTA(account)));
}

}  // namespace

std::string closingModelFile() {
    const std::string plan(runtime::alltrim(settings::companySettings().PGC));
    if (plan.empty() || runtime::upper(plan) == accounting::kSinPlan) return {};
    // The plan's own folder as the plan list finds it; a plan not installed
    // names its would-be folder, which then adds no template.
    std::filesystem::path folder;
    if (const auto entry = accounting::CLPGC::entryOf(plan)) {
        folder = std::filesystem::path(entry->file).parent_path();
    } else {
        folder = std::filesystem::path(platform::joinPath(core::CARPETARAIZ, kPlanFolder)) / plan;
    }
    const auto file = platform::resolvePath(folder, kClosingTemplates);
    // A file that does not resolve still gives the plain joined path, so the empty string is kept
    // for a company without a plan.
    return (file ? *file : folder / kClosingTemplates).string();
}

std::unique_ptr<accounting::CTAPLANTILLASCONTROL> closingTemplates() {
    return std::make_unique<accounting::CTAPLANTILLASCONTROL>(kClosingTemplates,
                                                              closingModelFile());
}

bool PLCONTABILIZA(const accounting::CTAPLANTILLAS& plantilla, runtime::Date fecha,
                   std::string& informe) {
    accounting::ExtraGenerado extra;
    extra.fecha = fecha;
    extra.tipo = "M";
    extra.texto = plantilla.CCONCEPTO;
    std::int64_t balance = 0;  // in cents, debit positive
    for (const accounting::CTAPLANTILLASAP& line : plantilla.AAPUNTES) {
        if (!common::NOCERO3(line.IMPORTE)) continue;
        bool haber = line.SIHABER;
        double importe = line.IMPORTE;
        // With debit positive, -50 on a credit line becomes 50 on the debit side and is stored as
        // +50.
        if (importe < 0.0) {
            haber = !haber;
            importe = -importe;
        }
        const double signed_ = haber ? -importe : importe;
        // Each line is rounded to whole cents before adding, so the test against zero below is
        // exact.
        balance += std::llround(signed_ * 100.0);
        extra.lineas.push_back({line.CUENTA, accountName(line.CUENTA), signed_});
    }
    // Debits of 100.00 and credits of 82.64 leave 1736, so the added line carries -17.36, a
    // credit.
    if (balance != 0)
        extra.lineas.push_back({plantilla.CCUADRE, accountName(plantilla.CCUADRE),
                                -static_cast<double>(balance) / 100.0});
    return writeGeneratedEntry(extra, {}, informe);
}

}  // namespace vyr::closing
