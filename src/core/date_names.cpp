/*
 * Keeps the translated month and weekday names in one shared pair of tables, filled on first use
 * by the getters or refilled by TFECHAS_.
 */
#include "core/date_names.h"

#include "core/traduce.h"

namespace vyr::core {

namespace {

struct NameTables {
    std::vector<std::string> months;
    std::vector<std::string> weekdays;
};

NameTables& tables() {
    static NameTables t;
    return t;
}

void ensureTables() {
    // Testing the months is enough, because TFECHAS_ replaces both tables together.
    if (tables().months.empty()) TFECHAS_();
}

}  // namespace

const std::vector<std::string>& TFECHAS_() {
    static const char* const months[] = {"Enero",      "Febrero", "Marzo",     "Abril",
                                         "Mayo",       "Junio",   "Julio",     "Agosto",
                                         "Septiembre", "Octubre", "Noviembre", "Diciembre"};
    static const char* const weekdays[] = {"Lunes",   "Martes", "Miércoles", "Jueves",
                                           "Viernes", "Sábado", "Domingo"};
    // Built aside and moved in whole, so the old names stay in place until every translation is
    // done. The returned references stay valid after a rebuild, but pointers to single names do
    // not.
    NameTables fresh;
    for (const char* name : months) fresh.months.push_back(TRADUCE_(name));
    for (const char* name : weekdays) fresh.weekdays.push_back(TRADUCE_(name));
    tables() = std::move(fresh);
    return tables().weekdays;
}

const std::vector<std::string>& monthNames() {
    ensureTables();
    return tables().months;
}

const std::vector<std::string>& weekdayNames() {
    ensureTables();
    return tables().weekdays;
}

}  // namespace vyr::core
