#include "assets/depreciation_posting.h"

#include "accounting/account_code.h"
#include "accounting/extra_writer.h"
#include "common/amount_tests.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "data/flbi.h"
#include "runtime/text.h"

namespace vyr::assets {

namespace {

std::string trimmed(std::string_view text) { return std::string(runtime::rtrim(text)); }

}  // namespace

bool LBIAMORTIZA(platform::WindowHandle, const std::string& description, ScheduleLine& line,
                 const std::string& chargeAccount, const std::string& accumulatedAccount,
                 runtime::Date from, runtime::Date to, runtime::Date entryDate) {
    const runtime::Array charge = accounting::LEECUENTA(chargeAccount);
    const runtime::Array accumulated = accounting::LEECUENTA(accumulatedAccount);
    if (charge[1].asString().empty() || accumulated[1].asString().empty()) {
        core::MUESTRAERROR(trimmed(description) + "\r\n" +
                           core::TRADUCE_("Las cuentas no son correctas"));
        return false;
    }
    if (line.from < from || line.to > to || !common::ESCERO3(line.realised) ||
        line.planned <= 0.001)
        return false;
    accounting::ExtraGenerado extra;
    extra.fecha = entryDate;
    extra.tipo = "Q";
    extra.texto = core::TRADUCE_("AMORTIZACION DE") + " " + trimmed(description);
    extra.lineas = {{charge[1].asString(), trimmed(charge[2].asString()), line.planned},
                    {accumulated[1].asString(), trimmed(accumulated[2].asString()), -line.planned}};
    accounting::ExtraMovementWriter writer;
    line.reference = writer.GRABA(extra);
    line.state = "X";
    line.realised = line.planned;
    return true;
}

void AMORTIZAUNO(platform::WindowHandle owner, data::FLBI& table, runtime::Date from,
                 runtime::Date to, runtime::Date entryDate) {
    const std::string charge = table.CUENDOTA();
    const std::string accumulated = table.CUENAMORT();
    const std::string description = table.NOMBRE();
    Schedule schedule = readSchedule(table.CUADRO(), charge);
    for (ScheduleLine& line : schedule)
        LBIAMORTIZA(owner, description, line, charge, accumulated, from, to, entryDate);
    table.CUADRO(LBILISTACUADRO(schedule));
}

void depreciateAll(platform::WindowHandle owner, data::FLBI& table, runtime::Date from,
                   runtime::Date to, runtime::Date entryDate) {
    core::MENSESPERA(core::TRADUCE_("Amortizando"));
    for (table.GOTOP(); !table.EOF_(); table.SKIP(1))
        AMORTIZAUNO(owner, table, from, to, entryDate);
    core::FINMENSESPERA();
}

}  // namespace vyr::assets
