/*
 * Posts the planned depreciation of schedule lines as accounting movements and marks each line
 * with the movement it got. A single line, the current asset or the whole table can be posted, and
 * all three end in the same step. For whole assets the schedule is read from the record, changed
 * in memory and written back; for a single line the caller keeps the changed line and has to store
 * it.
 */
#include "assets/depreciation_posting.h"

#include <optional>

#include "accounting/account_code.h"
#include "accounting/extra_writer.h"
#include "common/amount_tests.h"
#include "common/table_batches.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fcuentas.h"
#include "data/fdiario.h"
#include "data/fdiariotxt.h"
#include "data/fexapuntes.h"
#include "data/fextras.h"
#include "data/flbi.h"
#include "data/save_mark.h"
#include "data/table_numbers.h"
#include "runtime/text.h"

namespace vyr::assets {

namespace {

std::string trimmed(std::string_view text) { return std::string(runtime::rtrim(text)); }

// The writer of a run, made when its first period is posted: it reads the
// next numbers once and counts on them.
using Writer = std::optional<accounting::ExtraMovementWriter>;

// True only when a movement was written and the line updated; on false the line is unchanged.
// Accounts are checked before anything is numbered or written.
bool post(Writer& writer, const std::string& description, ScheduleLine& line,
          const std::string& chargeAccount, const std::string& accumulatedAccount,
          runtime::Date from, runtime::Date to, runtime::Date entryDate) {
    const runtime::Array charge = accounting::LEECUENTA(chargeAccount);
    const runtime::Array accumulated = accounting::LEECUENTA(accumulatedAccount);
    if (charge[1].asString().empty() || accumulated[1].asString().empty()) {
        core::MUESTRAERROR(trimmed(description) + "\r\n" +
                           core::TRADUCE_("Las cuentas no son correctas"));
        return false;
    }
    // The whole line must lie within the dates: for January to December, one from 1 December to 31
    // January is left out. A line with a realised amount is skipped, so repeating a run does not
    // post it twice.
    if (line.from < from || line.to > to || !common::ESCERO3(line.realised) ||
        line.planned <= 0.001)
        return false;
    accounting::ExtraGenerado extra;
    extra.fecha = entryDate;
    extra.tipo = "Q";
    extra.texto = core::TRADUCE_("AMORTIZACION DE") + " " + trimmed(description);
    // The two amounts cancel: a planned 250 gives 250 on the charge account and -250 on the
    // accumulated one.
    extra.lineas = {{charge[1].asString(), trimmed(charge[2].asString()), line.planned},
                    {accumulated[1].asString(), trimmed(accumulated[2].asString()), -line.planned}};
    if (!writer) writer.emplace();
    // The line changes only once GRABA has given the number. The reference and state link it to
    // the movement, and the realised amount keeps later runs from posting it again.
    line.reference = writer->GRABA(extra);
    line.state = "X";
    line.realised = line.planned;
    return true;
}

void depreciate(Writer& writer, data::FLBI& table, runtime::Date from, runtime::Date to,
                runtime::Date entryDate) {
    const std::string charge = table.CUENDOTA();
    const std::string accumulated = table.CUENAMORT();
    const std::string description = table.NOMBRE();
    Schedule schedule = readSchedule(table.CUADRO(), charge);
    for (ScheduleLine& line : schedule)
        post(writer, description, line, charge, accumulated, from, to, entryDate);
    // Skipped lines go back unchanged with the posted ones. Without this write the movements would
    // exist unlinked, and the next run would post the same lines again.
    table.CUADRO(LBILISTACUADRO(schedule));
}

}  // namespace

bool LBIAMORTIZA(platform::WindowHandle, const std::string& description, ScheduleLine& line,
                 const std::string& chargeAccount, const std::string& accumulatedAccount,
                 runtime::Date from, runtime::Date to, runtime::Date entryDate) {
    Writer writer;
    return post(writer, description, line, chargeAccount, accumulatedAccount, from, to, entryDate);
}

void AMORTIZAUNO(platform::WindowHandle, data::FLBI& table, runtime::Date from, runtime::Date to,
                 runtime::Date entryDate) {
    data::SaveMark mark(core::TRADUCE_("la amortización de un bien de inversión"));
    Writer writer;
    depreciate(writer, table, from, to, entryDate);
    mark.commit();
}

void depreciateAll(platform::WindowHandle, data::FLBI& table, runtime::Date from, runtime::Date to,
                   runtime::Date entryDate, const std::string& waitText) {
    // The account lookups, the numbering and the posting read these tables
    // through these same objects.
    common::TableBatches batches{&data::companyTable<data::FCUENTAS>(data::kCuentas),
                                 &data::companyTable<data::FDIARIOTXT>(data::kDiarioTxt),
                                 &data::companyTable<data::FEXTRAS>(data::kExtras),
                                 &data::companyTable<data::FEXAPUNTES>(data::kExapun),
                                 &data::companyTable<data::FDIARIO>(data::kDiario),
                                 &table};
    // The run is one save: a crash takes back every period it posted, so
    // that no asset is left with a movement its schedule does not link.
    data::SaveMark mark(core::TRADUCE_("la amortización de los bienes de inversión"));
    Writer writer;
    core::MENSESPERA(waitText);
    // SKIP goes on from the current record, so depreciate must leave the table where it found it.
    for (table.GOTOP(); !table.EOF_(); table.SKIP(1))
        depreciate(writer, table, from, to, entryDate);
    core::FINMENSESPERA();
    // The batches end before the commit, so the mark still covers the run while they are being
    // finished.
    batches.finish();
    mark.commit();
}

}  // namespace vyr::assets
