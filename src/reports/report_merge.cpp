/*
 * Feeds a report's results to a merge process and lists the keys that a merge document can use.
 * FUSIONARINICIO comes first and keeps OFUSION only if the process starts; X4_FUSIONA then adds
 * the keyed rows, and FUSIONARFINAL adds the year and column headings and ends the process.
 * OFUSION being null is what tells the later steps that there is no merge to work on.
 */
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/finfapun.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "output/xfusion.h"
#include "reports/impinformes.h"
#include "reports/report_definition.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"

namespace vyr::reports {

namespace {

using runtime::Value;

// The key is converted to code page 1252 once; the merge and the key list both take it from here,
// so the two names cannot differ.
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
    if (OFUSION) writeKeyRows(*OFUSION, true);
}

void IMPINFORMES::FUSIONARFINAL() {
    if (!OFUSION) return;
    OFUSION->GRABA("C", yearKey(), "N", Value(static_cast<double>(NEJERCICIO)), 0);
    const bool analytic = settings::programSettings().SIANALITICA;
    const runtime::Date january = runtime::Date::fromYmd(NEJERCICIO, 1, 1);
    for (std::size_t k = 0; k < ACOLUMNAS.size(); ++k) {
        const ReportColumn& c = ACOLUMNAS[k];
        // Activities chosen for the whole report take precedence over the column's own. Without
        // analytic accounting the text stays empty, and INFORMESROTULO then leaves the word
        // ACTIVIDAD alone.
        const std::string activities =
            !analytic ? std::string()
                      : (!CACTIVIDADES.empty() ? CACTIVIDADES : c.ACTIVIDADESCOLUMNA);
        // Headings are numbered from 1 over every column, including those not printed.
        OFUSION->GRABA("D", std::to_string(k + 1), "C",
                       Value(INFORMESROTULO(c.CABECERA, january, activities)));
    }
    OFUSION->PROCESOFINAL();
    OFUSION.reset();
}

void IMPINFORMES::FUSIONARNOTEPADCLAVES() {
    // Without a current report there is nothing to list.
    if (OINFORMES.RECNO() == 0 || OINFORMES.EOF_()) return;
    std::vector<std::pair<std::string, std::string>> keys;
    for (const ReportLine& l : readReportLines(static_cast<int>(OINFORMES.NUMERO()))) {
        const std::string key(runtime::rtrim(l.CLAVE));
        if (!runtime::alltrim(key).empty()) keys.emplace_back(key, runtime::rtrim(l.TEXTO));
    }
    // Every CR LF piece of the memo is a column, empty ones included.
    const std::string memo = OINFORMES.COLUMNAS();
    int columns = 0;
    if (!memo.empty()) {
        columns = 1;
        // Counts separators and adds one: "A\r\nB" gives 2 columns, and an empty memo gives 0.
        for (std::size_t at = memo.find("\r\n"); at != std::string::npos;
             at = memo.find("\r\n", at + 2))
            ++columns;
    }
    output::XFUSION(OVENTANA).NOTEPADCLAVES(std::string(runtime::alltrim(OINFORMES.NOMBRE())), keys,
                                            columns,
                                            columns > 0 ? OINFORMES.CABECERA() : std::string(),
                                            {{yearKey(), core::TRADUCE_("Año base")}});
}

}  // namespace vyr::reports
