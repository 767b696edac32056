/*
 * Counts how a report uses the accounts of the company's chart and shows the findings as an HTML
 * page. The chart is read into a list of counters, the report's lines raise the counters of the
 * accounts they match, and a last pass judges the accounts that the filter lets through. Badly
 * used accounts go to the page at once, while unused ones are gathered and listed after them. The
 * page is created with its first entry, so having no page at the end means the report passed.
 */
#include <array>
#include <memory>

#include "common/dochtm.h"
#include "common/fichtemporal.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fcuentas.h"
#include "data/finfapun.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "reports/impinformes.h"
#include "runtime/text.h"

namespace vyr::reports {

namespace {

// How a report's lines use one account: debit, credit, balance, positive
// and negative balance.
struct Usage {
    std::string code;
    std::string title;
    std::array<int, 5> uses{};
};

// Three uses are accepted: once at debit and once at credit, once as balance, or once as positive
// and once as negative balance. So {1,1,0,0,0} passes, while {1,0,0,0,0} and {1,1,1,0,0} do not.
// Five zeros pass too, so the caller looks for unused accounts separately.
bool badlyUsed(const std::array<int, 5>& u) {
    const int debit = u[0], credit = u[1], balance = u[2], positive = u[3], negative = u[4];
    for (const int count : u) {
        if (count >= 2) return true;
    }
    // Once the first two tests are false the pairs are equal, so looking at debit and positive
    // alone also covers credit and negative.
    return debit != credit || positive != negative ||
           (debit > 0 && (balance > 0 || positive > 0)) || (balance > 0 && positive > 0);
}

}  // namespace

bool IMPINFORMES::X0_COMPRUEBA(int report, std::string_view filterText, bool ask) {
    core::MENSESPERA(core::TRADUCE_("Comprobando el informe"));
    std::vector<Usage> usages;
    auto& chart =
        data::companyTable<data::FCUENTAS>(data::kCuentas, data::orders::cuentas::kCuenta);
    for (chart.GOTOP(); !chart.EOF_(); chart.SKIP()) {
        if (!chart.DELETED())
            usages.push_back({std::string(runtime::rtrim(chart.CUENTA())),
                              std::string(runtime::rtrim(chart.TEXTO())),
                              {}});
    }
    for (const ReportLine& line : readReportLines(report)) {
        if (line.TIPO != kAccountList && line.TIPO != kCalculated) continue;
        for (const LineOperation& op : INFLEEOP(line.DATOS)) {
            int counter = -1;
            if (op.operand >= 1 && op.operand <= 5)
                counter = op.operand - 1;
            else if ((op.operand == 6 && line.TIPO == kAccountList) ||
                     (op.operand == 9 && line.TIPO == kCalculated))
                counter = 2;
            // Operands outside these cases are not counted, for instance 6 in a kCalculated line.
            if (counter < 0) continue;
            const std::string prefix(runtime::alltrim(op.content));
            for (Usage& u : usages) {
                // The content is a code prefix: "43" counts for 4300 and 4301 but not for 4400. A
                // code shorter than the prefix does not match, and an empty content matches every
                // account.
                if (u.code.compare(0, prefix.size(), prefix) == 0) ++u.uses[counter];
            }
        }
    }
    const accounting::AccountFilter filter = accounting::TEXTO2FILTROCUENTAS(filterText);
    std::unique_ptr<common::DOCHTM> document;
    const auto open = [&] {
        if (!document)
            document = std::make_unique<common::DOCHTM>(common::FICHTEMPORAL("htm"),
                                                        runtime::rtrim(OINFORMES.NOMBRE()));
        return document.get();
    };
    std::vector<const Usage*> missing;
    for (const Usage& u : usages) {
        // The filter limits only what is reported; the counting above covers the whole chart.
        if (!filter.passes(u.code)) continue;
        // Pointers into usages stay valid because the vector does not grow after the chart has
        // been read.
        if (u.uses == std::array<int, 5>{}) missing.push_back(&u);
        if (!badlyUsed(u.uses)) continue;
        common::DOCHTM& d = *open();
        d.ENCABEZADO(3,
                     core::_1(core::TRADUCE_("La cuenta %1 es utilizada en el informe :"), u.code));
        d.IDENTAR(true);
        const char* kinds[] = {"%1 veces al debe", "%1 veces al haber", "%1 veces como saldo",
                               "%1 veces como saldo positivo", "%1 veces como saldo negativo"};
        for (std::size_t k = 0; k < 5; ++k)
            d.PARRAFO(core::_1(core::TRADUCE_(kinds[k]), std::to_string(u.uses[k])));
        d.IDENTAR(false);
    }
    core::FINMENSESPERA();
    if (!missing.empty()) {
        common::DOCHTM& d = *open();
        d.ENCABEZADO(
            3, core::TRADUCE_("La siguientes cuentas no han sido incluidas en el informe") + " : ");
        d.IDENTAR(true);
        for (const Usage* u : missing) d.PARRAFO(u->code + " : " + u->title);
        d.IDENTAR(false);
        d.DIRECTO("<hr><b><p>" +
                  core::TRADUCE_(
                      "Para incluir una cuenta en un informe estandar (que no se puede "
                      "modificar), es necesario importar el informe estandar como informe "
                      "común (o particular de la empresa) y añadir la cuenta en apuntes "
                      ":<ul><li>Menú Contabilidad, Informes, Comunes a todas las "
                      "empresas</li><li>Icono Otros, Importar de otra empresa</li><li>Pulsar "
                      "en Modelos estandar</li><li>Marcar el informe a modificar</li><li>Editar "
                      "el informe</li><li>Pulsar en Apuntes y añadirlo.</li></ul>") +
                  "</p></b><hr>");
    }
    if (!document) return true;
    document->MUESTRA();
    const std::string found =
        core::TRADUCE_("Se han detectado errores en el informe, que se muestran en el navegador.");
    // With ask, the user's answer becomes the result; without it the message is shown and the
    // result is false.
    if (ask)
        return core::PREGUNTA(found + "\r\n" +
                              core::TRADUCE_("¿ Seguimos a pesar de los errores ?"));
    core::MENSAJE(found);
    return false;
}

}  // namespace vyr::reports
