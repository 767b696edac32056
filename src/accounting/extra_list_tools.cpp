/*
 * Carries out the actions of the extra movement list: deleting, ticking, marking, searching,
 * reordering a day, moving dates and building the printed listings. They work on shared company
 * tables, whose current row and order are common state, so a routine notes a record number before
 * calling others and returns to it by GOTO. Bulk actions copy the listed record numbers, run their
 * checks over all of them, and then start changing rows. Deletion goes from the dependent records
 * to the extra itself, and the accounting periods are brought up to date after it.
 */
#include "accounting/extra_list_tools.h"

#include <algorithm>
#include <cmath>

#include "accounting/account_code.h"
#include "accounting/closed_years.h"
#include "accounting/document_numbering.h"
#include "accounting/document_posting.h"
#include "accounting/due_date_set.h"
#include "accounting/entry_services.h"
#include "accounting/extra_amounts.h"
#include "accounting/record_information.h"
#include "accounting/record_marks.h"
#include "common/amount_tests.h"
#include "common/amount_texts.h"
#include "common/bulk_write_guard.h"
#include "common/data_guards.h"
#include "common/text_routines.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fadjuntos.h"
#include "data/fanalitica.h"
#include "data/fcuentas.h"
#include "data/fexapuntes.h"
#include "data/fextras.h"
#include "data/save_mark.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "platform/user_interface.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/plantillas.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "ui/desformatea.h"

namespace vyr::accounting {

namespace {

// Both outcomes are meant to fill the same 14 places, so a blank amount keeps the columns to its
// right aligned.
std::string amountOrBlank(double amount, bool shown) {
    return shown ? runtime::padl(common::PNUMERO(amount), 14) : std::string(14, ' ');
}

// The record numbers of every listed extra, in the list's order.
std::vector<std::uint32_t> listedRecords(data::FEXTRAS& extras) {
    // A copy of the record numbers lets callers change dates or delete rows, which can move or
    // remove them in the active order, without upsetting the walk. The table is left at its end,
    // so callers have to GOTO a record before reading it.
    std::vector<std::uint32_t> records;
    for (extras.GOTOP(); !extras.EOF_(); extras.SKIP(1)) records.push_back(extras.RECNO());
    return records;
}

// Walks the lines of extra `numero` in line order.
template <class Visit>
void forEachLine(double numero, Visit visit) {
    // The line table is switched to the order by extra and stays in it. `visit` has to leave the
    // table on the line it was given, because SKIP goes on from there.
    auto& lines = data::companyTable<data::FEXAPUNTES>(data::kExapun, data::orders::exapun::kExtra);
    if (!lines.SEEK(runtime::Value(numero))) return;
    for (; !lines.EOF_() && lines.EXTRA() == numero; lines.SKIP(1)) visit(lines);
}

// Whether the due dates of the lines of extra `numero` may go with them
// (paidDueDatesMayGo).
bool linesDueDatesMayGo(double numero) {
    // The numbers are gathered before any is checked, so the check cannot disturb the walk. An
    // extra without lines passes.
    std::vector<double> lineNumbers;
    forEachLine(numero, [&](data::FEXAPUNTES& line) { lineNumbers.push_back(line.NUMERO()); });
    return std::all_of(lineNumbers.begin(), lineNumbers.end(),
                       [](double line) { return paidDueDatesMayGo("X", line); });
}

bool deleteLines(double numero) {
    auto& lines = data::companyTable<data::FEXAPUNTES>(data::kExapun, data::orders::exapun::kExtra);
    // Due dates of extra movements hang from their lines.
    while (lines.SEEK(runtime::Value(numero))) {
        const std::uint32_t record = lines.RECNO();
        const double line = lines.NUMERO();
        if (!VTOS_BORRA("X", line)) return false;
        // Makes the line current again, so the deletion does not depend on where VTOS_BORRA left
        // the table.
        lines.GOTO(record);
        if (!core::deleteOrTell(lines)) return false;
    }
    return true;
}

}  // namespace

// One instance serves the whole program, built on the first call. Its additionalInformation may
// stay unset, and deletion then skips that step.
ExtraDeletionServices& extraDeletionServices() {
    static ExtraDeletionServices services;
    return services;
}

// Deletes the references of one document by seeking its key until none is left. The previous order
// is put back on success and on refusal alike; the table's position is not.
bool BORRAREFERENCIASDOCUMENTO(const std::string& kind, double number) {
    auto& references = data::companyTable<data::FREFAPUNTES>(data::kReferenciasAsignadas);
    const int order = references.INDEXORD();
    references.SETORDER(data::orders::referencias_asignadas::kTpnumero);
    // The number is written in 8 places here and in 10 in BORRAANALITICA, so the two keys are not
    // interchangeable.
    const runtime::Value key(kind + runtime::str(number, 8));
    bool deleted = true;
    while (deleted && references.SEEK(key)) deleted = core::deleteOrTell(references);
    references.SETORDER(order);
    return deleted;
}

bool BORRAANALITICA(const std::string& kind, double number) {
    auto& allocations =
        data::companyTable<data::FANALITICA>(data::kAnalitica, data::orders::analitica::kTnumero);
    const runtime::Value key(kind + runtime::str(number, 10));
    while (allocations.SEEK(key))
        if (!core::deleteOrTell(allocations)) return false;
    return true;
}

namespace {

// The deletion of the current extra with everything that hangs from it; the
// accounting periods are left to the caller, which computes them once. The
// extra goes last, so that a step refused (false, the user told) leaves it
// in the list for the user to delete again once the record is free.
bool deleteCurrentExtra() {
    auto& extras = data::companyTable<data::FEXTRAS>(data::kExtras);
    // Record and number are read up front, because the steps below may move the table; the GOTO
    // before the last deletion relies on this.
    const std::uint32_t record = extras.RECNO();
    const double numero = extras.NUMERO();
    if (!deleteLines(numero) || !BORRAREFERENCIASDOCUMENTO("X", numero)) return false;
    if (const auto& remove = extraDeletionServices().additionalInformation;
        remove && !remove(numero))
        return false;
    if (!BORRAANALITICA("X", numero) || !BORRAASIENTO("X", numero, " ", false)) return false;
    extras.GOTO(record);
    return core::deleteOrTell(extras);
}

}  // namespace

// With `ask` false there is no question, no check of paid due dates and no write guard, so a
// caller that passes false has to have dealt with all three.
bool BORRAEXTRAACTUAL(bool ask) {
    // Declared outside the block so that the guard, once taken, lasts through the deletion and the
    // update of the periods.
    std::optional<common::BulkWriteGuard> guard;
    if (ask) {
        if (!core::PREGUNTA(core::TRADUCE_("¿ Borramos este registro ?"))) return false;
        if (!linesDueDatesMayGo(data::companyTable<data::FEXTRAS>(data::kExtras).NUMERO()))
            return false;
        guard.emplace(common::BulkWriteGuard::Right::Edit);
        if (!guard->admitted()) return false;
    }
    const bool deleted = deleteCurrentExtra();
    // Runs after a refused deletion too, since some dependent records may already have gone by
    // then.
    settings::companySettings().GRABARPERIODOSCONTABLES();
    return deleted;
}

// The ordinary type "M", like any letter not listed, gives an empty text.
std::string CTIPOEXTRA(const std::string& tipo) {
    using core::TRADUCE_;
    if (tipo == "A") return TRADUCE_("Apertura");
    if (tipo == "R") return TRADUCE_("Regul. Ing/Gts");
    if (tipo == "Z") return TRADUCE_("Cierre");
    if (tipo == "P") return core::_1(TRADUCE_("Regul. %1"), settings::companySettings().ETIIVA);
    if (tipo == "Q") return TRADUCE_("Amortización");
    return {};
}

// Adds the debit side alone, which for a balanced extra is its total: D 100, H 60 and H 40 give
// 100, not 200 or 0.
double SUMAAPUNTESEXTRA(double numero) {
    double sum = 0.0;
    forEachLine(numero, [&](data::FEXAPUNTES& line) {
        if (line.DH() == "D") sum += line.IMPORTE();
    });
    return sum;
}

std::string REFERENCIAEXTRA(data::FEXTRAS& extras) {
    return settings::PLANTEXTRA(settings::companySettings(), numbering(extras));
}

namespace {

// Runs `write` with `record` as the current row and then returns to the row the list was on. False
// means the guard was not admitted and `write` did not run; what `write` itself achieved is not
// reported, so INFOEXTRA captures that separately.
template <class Write>
bool writeCell(data::FEXTRAS& extras, std::uint32_t record, Write write) {
    common::BulkWriteGuard guard(common::BulkWriteGuard::Right::Edit);
    if (!guard.admitted()) return false;
    const std::uint32_t current = extras.RECNO();
    extras.GOTO(record);
    write();
    if (current != record) extras.GOTO(current);
    return true;
}

// The extra with document number `number` (of `year`, or the latest when
// `year` is 0); 0 when none.
std::uint32_t findNumber(data::FEXTRAS& extras, double number, int year) {
    // Reads the whole list, as the same number can occur in several years. With number 15 in 2022
    // and 2023, year 0 gives the one of 2023 and year 2022 the other. On equal dates the first one
    // met stays, because the comparison is strict.
    std::uint32_t found = 0;
    runtime::Date latest;
    for (extras.GOTOP(); !extras.EOF_(); extras.SKIP(1)) {
        if (extras.CNUMERO() != number) continue;
        const runtime::Date date = extras.FECHA();
        if (year != 0 && date.year() != year) continue;
        if (found == 0 || date > latest) {
            found = extras.RECNO();
            latest = date;
        }
    }
    return found;
}

// Empty text is refused, so "15/" is not taken as a number with a year and goes on to the text
// search in BUSCAEXTRA.
bool allDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), runtime::isDigitChar);
}

}  // namespace

bool PUNTEAEXTRA(data::FEXTRAS& extras, std::uint32_t record, bool ticked) {
    return writeCell(extras, record, [&] { extras.ESTADO(ticked ? "P" : " "); });
}

bool MARCAEXTRA(data::FEXTRAS& extras, std::uint32_t record, const std::string& code) {
    // The mark of any list goes through the marks' own writer, which takes
    // the write lock and tells a read-only table or a held record.
    const std::uint32_t current = extras.RECNO();
    const bool written = MARCA_GRABA(extras, record, code);
    if (current != record) extras.GOTO(current);
    return written;
}

bool INFOEXTRA(data::FEXTRAS& extras, std::uint32_t record, const std::string& key,
               const std::string& value) {
    const RecordInformation& information = extraInformation();
    if (!information.write) return false;
    bool written = false;
    const bool admitted = writeCell(
        extras, record, [&] { written = information.write(extras.NUMERO(), key, value); });
    return admitted && written;
}

// Tries the text as a date, then as a number with or without a year, and last as part of a
// movement's text. A valid date settles the search either way, while a number that is not found
// falls through to the text. On failure the list returns to the row it started from.
bool BUSCAEXTRA(data::FEXTRAS& extras, const std::string& text) {
    const std::string wanted(runtime::alltrim(text));
    if (wanted.empty()) return false;
    const std::uint32_t start = extras.RECNO();
    if (std::count(wanted.begin(), wanted.end(), '/') == 2) {
        const runtime::Date date = runtime::Date::fromText(wanted);
        if (!date.empty()) {
            const int order = extras.INDEXORD();
            extras.SETORDER(data::orders::extras::kFecha);
            // The second argument asks for a soft seek: when no movement has that date, the next
            // later one is taken. The search fails just when nothing follows.
            extras.SEEK(runtime::Value(date.dtos()), true);
            const std::uint32_t found = extras.EOF_() ? 0 : extras.RECNO();
            extras.SETORDER(order);
            // The record is noted before the order is put back, and this GOTO then places the list
            // on it in its own order.
            extras.GOTO(found ? found : start);
            return found != 0;
        }
    }
    // Without a slash the whole text is the number and the year stays empty, passed on as 0.
    // "15/2023" splits into 15 and 2023.
    const std::size_t slash = wanted.find('/');
    const std::string number = wanted.substr(0, slash);
    const std::string year = slash == std::string::npos ? std::string() : wanted.substr(slash + 1);
    if (allDigits(number) && (slash == std::string::npos || allDigits(year))) {
        if (const std::uint32_t found =
                findNumber(extras, std::stod(number), year.empty() ? 0 : std::stoi(year))) {
            extras.GOTO(found);
            return true;
        }
        // findNumber has run to the end of the list, and the text search has to begin from the
        // user's row.
        extras.GOTO(start);
    }
    if (start == 0 || extras.EOF_()) return false;
    const std::string upper = runtime::upper(wanted);
    core::MENSESPERA(core::TRADUCE_("Buscando") + " : " + wanted);
    bool found = false;
    // Walks backwards and wraps from the first row to the last: from row 3 of 5 it tests 2, 1, 5,
    // 4 and stops on meeting 3 again. The starting row itself is not tested, so repeating a search
    // moves on to another match.
    for (;;) {
        extras.SKIP(-1);
        if (extras.BOF()) extras.GOBOTTOM();
        if (extras.RECNO() == start || extras.EOF_()) break;
        // The movement's text matches on any part, ignoring case, whereas the alternative number
        // has to be equal as a whole.
        if (runtime::upper(extras.TEXTO()).find(upper) != std::string::npos ||
            std::string(runtime::rtrim(extras.CNUMALT())) == wanted) {
            found = true;
            break;
        }
    }
    core::FINMENSESPERA();
    if (!found) extras.GOTO(start);
    return found;
}

// Collects the day of the current extra, limited to type "M". A blank date gives nullopt, while a
// day without such movements gives an ExtraDay with empty lists.
std::optional<ExtraDay> LEEDIAEXTRAS(data::FEXTRAS& extras) {
    const runtime::Date date = extras.FECHA();
    if (date.empty()) return std::nullopt;
    const std::uint32_t current = extras.RECNO();
    ExtraDay day{date, {}, {}};
    extras.SETORDER(data::orders::extras::kFecha);
    // The key joins date and type, as in "20240315M", so the seek lands on the first ordinary
    // movement of the day and the loop stops at another date or type.
    if (extras.SEEK(runtime::Value(date.dtos() + "M"))) {
        for (; !extras.EOF_() && extras.FECHA() == date && extras.TIPO() == "M"; extras.SKIP(1)) {
            day.records.push_back(extras.RECNO());
            day.texts.push_back(std::string(runtime::rtrim(extras.TEXTO())));
        }
    }
    extras.GOTO(current);
    return day;
}

bool ORDENADIAEXTRAS(data::FEXTRAS& extras, const ExtraDay& day, const std::vector<int>& order) {
    std::vector<int> sorted = order;
    // Once sorted, the positions have to read 1, 2, 3 and so on: {3, 1, 2} passes, {1, 1, 3} fails
    // at its second value. This and the size test keep the index into day.records within bounds.
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t i = 0; i < sorted.size(); ++i)
        if (sorted[i] != int(i) + 1) return false;
    if (sorted.size() != day.records.size()) return false;
    common::BulkWriteGuard guard(common::BulkWriteGuard::Right::Edit);
    if (!guard.admitted()) return false;
    const std::uint32_t current = extras.RECNO();
    // The day's movements and their entries take their new keys together,
    // or none does (a held movement told before anything is written).
    if (!core::writableOrTell(extras)) return false;
    for (const std::uint32_t record : day.records) {
        extras.GOTO(record);
        if (!core::recordFreeOrTell(extras)) {
            extras.GOTO(current);
            return false;
        }
    }
    data::wholeSave(core::TRADUCE_("el orden de los extras de un día"), [&] {
        // The first movement gets the blank key and C3MAS derives each later key from the one
        // before. With order {3, 1, 2}, the third record gets the blank key, then the first and
        // the second get the following ones.
        std::string key = "   ";
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (i > 0) key = common::C3MAS(key);
            extras.GOTO(day.records[order[i] - 1]);
            extras.CLAVE(key);
            // The entry's key is the movement's key with the type letter in front, so both have to
            // change in the same pass to stay in step.
            CAMBIOCLAVECONTA("X", extras.NUMERO(), "M" + key);
        }
        return true;
    });
    extras.GOTO(current);
    return true;
}

// Mode 1 gives every accepted movement the same `date`; any other mode adds `days`, which is
// negative to go back. True means the run was carried out, even if some or all movements kept
// their date and were listed in the message.
bool CAMBIAFECHASEXTRAS(data::FEXTRAS& extras, int mode, runtime::Date date, int days) {
    common::BulkWriteGuard guard(common::BulkWriteGuard::Right::Edit);
    if (!guard.admitted()) return false;
    const std::uint32_t current = extras.RECNO();
    const std::vector<std::uint32_t> records = listedRecords(extras);
    // The entries that leave or enter a closed year are asked about once,
    // before any date changes.
    std::vector<bool> inClosedYear(records.size(), false);
    ClosedYearPostings closedYears;
    for (std::size_t i = 0; i < records.size(); ++i) {
        extras.GOTO(records[i]);
        const runtime::Date moved = mode == 1 ? date : extras.FECHA().addDays(days);
        // Dates outside the permitted limits are left out of the question, because the loop that
        // writes refuses them whatever the answer. The old date goes in with the new one, as
        // either may lie in a closed year.
        if (common::FECHACONTABLEDENTRO(moved))
            inClosedYear[i] = closedYears.add({extras.FECHA(), moved});
    }
    const bool intoClosedYears = closedYears.confirm(
        "movimiento", "movimientos",
        core::TRADUCE_("Con No, esos movimientos conservan su fecha y los demás la cambian."));
    // Every listed movement is checked free before any date moves.
    if (!core::writableOrTell(extras)) return false;
    for (const std::uint32_t record : records) {
        extras.GOTO(record);
        if (!core::recordFreeOrTell(extras)) {
            if (current > 0) extras.GOTO(current);
            return false;
        }
    }
    core::MENSESPERA(core::TRADUCE_("Cambiando fechas"));
    REGENERAASIENTOS poster;
    std::vector<std::string> refused, keptInClosedYears;
    // One save: a killed run leaves every date and entry as it was, never a
    // movement on its new date with its entry on the old one, nor some
    // movements moved and a second run moving them again.
    data::wholeSave(core::TRADUCE_("el cambio de fecha de movimientos extra"), [&] {
        for (std::size_t i = 0; i < records.size(); ++i) {
            extras.GOTO(records[i]);
            const runtime::Date moved = mode == 1 ? date : extras.FECHA().addDays(days);
            const bool outside = !common::FECHACONTABLEDENTRO(moved);
            // A movement that is both outside the limits and in a closed year is reported once, as
            // outside. Skipping it here keeps both its date and its entry.
            if (outside || (inClosedYear[i] && !intoClosedYears)) {
                (outside ? refused : keptInClosedYears)
                    .push_back(ui::dateText(extras.FECHA()) + "  " + REFERENCIAEXTRA(extras) +
                               "  " + std::string(runtime::rtrim(extras.TEXTO())) + "  -> " +
                               ui::dateText(moved));
                continue;
            }
            // The date is written before posting, so that the entry is made from the new one.
            // UNEXTRA takes no record, hence the GOTO at the top of the loop.
            extras.FECHA(moved);
            poster.UNEXTRA();
        }
        return true;
    });
    core::FINMENSESPERA();
    if (current > 0) extras.GOTO(current);
    std::string text;
    if (!refused.empty()) {
        text = core::TRADUCE_(
            "Estos movimientos no han cambiado de fecha, la nueva queda fuera de los límites "
            "establecidos en los parámetros de empresa :");
        for (const std::string& line : refused) text += "\r\n" + line;
    }
    if (!keptInClosedYears.empty()) {
        if (!text.empty()) text += "\r\n\r\n";
        text += core::TRADUCE_(
            "Estos movimientos no han cambiado de fecha, su asiento está o estaría en un "
            "ejercicio ya cerrado :");
        for (const std::string& line : keptInClosedYears) text += "\r\n" + line;
    }
    if (!text.empty()) core::MUESTRAERROR(text);
    return true;
}

// Mode 1 asks for a date, 2 for days to add and 3 for days to subtract. Cancelling either question
// changes nothing.
bool CAMBIOFECHATODASEXTRAS(data::FEXTRAS& extras, int mode) {
    using core::TRADUCE_;
    if (!common::MOVIMIENTOPELIGROSO(TRADUCE_("cambio de fecha de movimientos extra")))
        return false;
    if (mode == 1) {
        const auto date =
            platform::ui().askDate(TRADUCE_("Nueva fecha"), TRADUCE_("Nueva fecha"), {});
        if (!date || date->empty()) return false;
        return CAMBIAFECHASEXTRAS(extras, 1, *date, 0);
    }
    const auto days = platform::ui().askNumber(
        TRADUCE_("Dias a") + " " + TRADUCE_(mode == 2 ? "sumar" : "restar"),
        TRADUCE_("Cambio fecha"), 0, 0);
    // Accepts whole days from 0 to 9999; 2.5 or -3 is refused. The sign comes from the mode alone,
    // so 5 in mode 3 is passed on as -5.
    if (!days || *days < 0 || *days > 9999 || *days != std::floor(*days)) return false;
    return CAMBIAFECHASEXTRAS(extras, mode, {}, int(mode == 3 ? -*days : *days));
}

bool BORRATODOSEXTRAS(data::FEXTRAS& extras) {
    if (!core::PREGUNTA(core::TRADUCE_("¿ Borramos todos los registros ?"))) return false;
    if (!common::MOVIMIENTOPELIGROSO(core::TRADUCE_("borrado de movimientos extra"))) return false;
    common::BulkWriteGuard guard(common::BulkWriteGuard::Right::Edit);
    if (!guard.admitted()) return false;
    const std::vector<std::uint32_t> records = listedRecords(extras);
    // Every extra is checked before the first is deleted, so one whose due dates may not go stops
    // the run with the list still intact.
    for (std::uint32_t record : records) {
        extras.GOTO(record);
        if (!linesDueDatesMayGo(extras.NUMERO())) return false;
    }
    core::MENSESPERA(core::TRADUCE_("Borrando movimientos extra"));
    core::MENSESPERATOTAL(static_cast<std::int64_t>(records.size()));
    std::int64_t done = 0;
    bool deleted = true;
    for (std::uint32_t record : records) {
        extras.GOTO(record);
        // The guard taken above covers the whole run, which is why the inner deletion is called
        // directly and not through BORRAEXTRAACTUAL. The first refusal ends the loop and leaves
        // the remaining extras in place.
        deleted = deleteCurrentExtra();
        if (!deleted) break;
        core::MENSESPERAPOSICION(++done);
    }
    core::FINMENSESPERA();
    // The extras deleted before a refusal are gone: their periods too.
    settings::companySettings().GRABARPERIODOSCONTABLES();
    return deleted;
}

// Prints a heading per extra followed by its lines. `progress` may be empty and is called once per
// extra, not per line.
std::vector<printing::FormLine> LINEASLISTADOEXTRAS(data::FEXTRAS& extras,
                                                    const std::function<void()>& progress) {
    std::vector<printing::FormLine> printed;
    for (extras.GOTOP(); !extras.EOF_(); extras.SKIP(1)) {
        printed.push_back({1, 1,
                           runtime::padr(ui::dateText(extras.FECHA()), 12) +
                               runtime::padl(REFERENCIAEXTRA(extras), 14) + " " +
                               std::string(runtime::rtrim(extras.TEXTO()))});
        forEachLine(extras.NUMERO(), [&](data::FEXAPUNTES& line) {
            const std::string dh = line.DH();
            // The amount goes into the first or second of two 14-place columns according to the
            // side, with the other left blank.
            printed.push_back({2, 0,
                               std::string(10, ' ') + runtime::padr(line.CUENTA(), 12) +
                                   runtime::padr(line.AYUDA(), 30) + runtime::padl(dh, 2) +
                                   amountOrBlank(line.IMPORTE(), dh == "D") +
                                   amountOrBlank(line.IMPORTE(), dh == "H")});
        });
        if (progress) progress();
    }
    printed.push_back({1, 1, {}});
    return printed;
}

// Adds up the listed extras by account, using the DEBE and HABER fields of the table from
// SCUENTASIMPORTES0 as accumulators, and then prints that table in account order. The first loop
// has to finish before any line is printed, since an account can appear in several extras.
std::vector<printing::FormLine> LINEASRESUMENCUENTAS(data::FEXTRAS& extras,
                                                     const std::function<void()>& progress) {
    using core::TRADUCE_;
    data::FCUENTAS& chart = SCUENTASIMPORTES0();
    for (extras.GOTOP(); !extras.EOF_(); extras.SKIP(1)) {
        forEachLine(extras.NUMERO(), [&](data::FEXAPUNTES& line) {
            // The side travels as the sign: a D line of 50 is passed as 50 and an H line of 50 as
            // -50.
            PONDEBEHABER(chart, line.CUENTA(), line.DH() == "D" ? line.IMPORTE() : -line.IMPORTE());
        });
        if (progress) progress();
    }
    const std::string margin(10, ' ');
    std::vector<printing::FormLine> printed;
    printed.push_back(
        {1, 0,
         margin + runtime::padr(TRADUCE_("CUENTA"), 12) +
             runtime::padc(TRADUCE_("DESCRIPCION"), 30) + runtime::padl(TRADUCE_("DEBE"), 14) +
             runtime::padl(TRADUCE_("HABER"), 14) + runtime::padl(TRADUCE_("SALDO"), 14)});
    printed.push_back({1, 0, {}});
    double debit = 0;
    double credit = 0;
    chart.SETORDER(data::orders::cuentas::kCuenta);
    for (chart.GOTOP(); !chart.EOF_(); chart.SKIP(1)) {
        const double d = chart.DEBE();
        const double h = chart.HABER();
        debit += d;
        credit += h;
        // Accounts with nothing on either side are not printed. One with 80 on both sides is,
        // showing a balance of 0, because the test looks at each side and not at the difference.
        if (common::ESCERO3(d) && common::ESCERO3(h)) continue;
        printed.push_back(
            {1, 0,
             margin + runtime::padr(chart.CUENTA(), 12) + runtime::padr(chart.TEXTO(), 30) +
                 amountOrBlank(d, !common::ESCERO3(d)) + amountOrBlank(h, !common::ESCERO3(h)) +
                 runtime::padl(common::PNUMERO(d - h), 14)});
    }
    printed.push_back({1, 0, {}});
    printed.push_back({1, 0,
                       margin + std::string(12, ' ') + runtime::padr(TRADUCE_("TOTAL"), 30) +
                           amountOrBlank(debit, !common::ESCERO3(debit)) +
                           amountOrBlank(credit, !common::ESCERO3(credit))});
    return printed;
}

}  // namespace vyr::accounting
