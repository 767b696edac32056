// The investment-goods book: the assets' accounts, and no period depreciated
// beyond its plan.

#include <cmath>

#include "assets/lbi_schedule.h"
#include "common/amount_tests.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "data/servidores.h"
#include "data/table_numbers.h"
#include "maintenance/check_tables.h"
#include "maintenance/data_checker.h"

namespace vyr::maintenance {

using core::TRADUCE_;

// Uses one reference to the book for the whole walk: text reads whichever record the walk stands
// on, so the lambda must not move the table itself.
void CONTROLFICHEROS::LBI() {
    core::MENSESPERATEXTO(TRADUCE_("Comprobando el fichero de bienes de inversión"));
    SECCION = TRADUCE_("Libro de Bienes de Inversión");
    data::JSERVER& book = checkTable(data::kBienesInversion);
    core::MENSESPERATOTAL(book.RECCOUNT());
    walk(book, [&](std::int64_t visited) {
        core::MENSESPERAPOSICION(visited);
        const std::string where = TRADUCE_("el bien") + " " + text(book, "NOMBRE");
        // A blank account field passes without a finding; just a filled one that names no existing
        // account is reported, so one asset can give up to three errors here.
        for (const char* field : {"CUENBIEN", "CUENDOTA", "CUENAMORT"}) {
            const std::string account = text(book, field);
            if (!blank(account) && !accountExists(account))
                ERROR(where, TRADUCE_("tiene una cuenta asignada inexistente") + " = " + account,
                      TRADUCE_("crear/cambiar la cuenta"));
        }
        const std::string depreciation = text(book, "CUENAMORT");
        // Leaves the visit to this asset, not the walk: with no depreciation account its schedule
        // is not read, and the next record follows.
        if (blank(depreciation)) return;
        assets::Schedule schedule;
        assets::LBILEECUADRO(schedule, text(book, "CUADRO"), depreciation);
        // Absolute values make the comparison ignore signs: planned 100 against realised -120
        // gives -20 and is reported, while 100 against -100 gives 0.
        for (const assets::ScheduleLine& line : schedule)
            if (common::ESNEGATIVO3(std::fabs(line.planned) - std::fabs(line.realised)))
                ERROR(where,
                      core::_1(TRADUCE_("Ha amortizado mas de lo previsto en el año %1"),
                               digits(line.year)),
                      TRADUCE_("Comprobar si es correcto"));
    });
    closeCheckTables({data::kBienesInversion});
}

}  // namespace vyr::maintenance
