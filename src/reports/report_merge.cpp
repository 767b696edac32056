#include "accounting/company_tables.h"
#include "common/text_routines.h"
#include "core/traduce.h"
#include "data/finfapun.h"
#include "data/table_numbers.h"
#include "output/xfusion.h"
#include "reports/impinformes.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "settings/settings_globals.h"

namespace vyr::reports {

namespace {

using runtime::Value;

const std::string& yearKey() {
    static const std::string key = runtime::w1252("AÑO");
    return key;
}

}  // namespace

bool IMPINFORMES::FUSIONARINICIO() {
    OFUSION = std::make_unique<output::XFUSION>(OVENTANA);
    if (OFUSION->PROCESOINICIO()) return true;
    OFUSION.reset();
    return false;
}

void IMPINFORMES::X4_FUSIONA() {
    if (!OFUSION) return;
    for (const KeyEntry& entry : ACLAVES) {
        for (std::size_t k = 0; k < ACOLUMNAS.size(); ++k) {
            const std::string name = entry.key + "." + std::to_string(k + 1);
            const double amount = k < entry.amounts.size() ? entry.amounts[k] : 0.0;
            if (ESIMPORTEERRONEO(amount)) {
                OFUSION->GRABA("E", name, "C", Value(CERROR));
                continue;
            }
            const int decimals = entry.decimals <= 1 ? ACOLUMNAS[k].NDECIMALES : entry.decimals - 2;
            OFUSION->GRABA("D", name, "N", Value(entry.haber ? -amount : amount), decimals);
        }
    }
}

bool IMPINFORMES::FUSIONARFINAL() {
    if (!OFUSION) return false;
    OFUSION->GRABA("C", yearKey(), "N", Value(double(NEJERCICIO)));
    const bool analytic = settings::programSettings().SIANALITICA;
    for (std::size_t k = 0; k < ACOLUMNAS.size(); ++k) {
        const ReportColumn& c = ACOLUMNAS[k];
        std::string activities;
        if (analytic) activities = CACTIVIDADES.empty() ? c.ACTIVIDADESCOLUMNA : CACTIVIDADES;
        OFUSION->GRABA("D", std::to_string(k + 1), "C",
                       Value(INFORMESROTULO(c.CABECERA, runtime::Date::fromYmd(NEJERCICIO, 1, 1),
                                            activities)));
    }
    const bool made = OFUSION->PROCESOFINAL();
    OFUSION.reset();
    return made;
}

void IMPINFORMES::FUSIONARNOTEPADCLAVES() {
    if (OINFORMES.RECNO() == 0 || OINFORMES.EOF_()) return;
    std::vector<std::pair<std::string, std::string>> keys;
    auto& lines = accounting::companyTable<data::FINFAPUN>(data::kApuntesInformes);
    for (const ReportLine& line : readReportLines(lines, static_cast<int>(OINFORMES.NUMERO()))) {
        const std::string key(runtime::rtrim(line.CLAVE));
        if (!key.empty()) keys.emplace_back(key, std::string(runtime::rtrim(line.TEXTO)));
    }
    const std::string memo = OINFORMES.COLUMNAS();
    const int columns =
        memo.empty() ? 0 : static_cast<int>(common::ADIVPALABRAS(memo, "\r\n").size());
    const std::string header =
        columns > 0 ? std::string(runtime::rtrim(OINFORMES.CABECERA())) : std::string();
    output::XFUSION(OVENTANA).NOTEPADCLAVES(std::string(runtime::alltrim(OINFORMES.NOMBRE())), keys,
                                            columns, header,
                                            {{yearKey(), core::TRADUCE_("Año base")}});
}

}  // namespace vyr::reports
