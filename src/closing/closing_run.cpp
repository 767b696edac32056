/*
 * Makes everything one closing writes into a single save that is either kept whole or taken back.
 * The constructor takes the write lock, undoes what an earlier mark names and only then opens the
 * save. write() goes through a movement writer made on first use; finish() commits, while
 * takeBack() or plain destruction drops the save uncommitted. The free functions word the
 * messages, look for and delete earlier movements of the same kind and date, and recover a stopped
 * run.
 */
#include "closing/closing_run.h"

#include <filesystem>
#include <vector>

#include "accounting/due_date_set.h"
#include "accounting/entry_services.h"
#include "accounting/extra_list_tools.h"
#include "accounting/stopped_import.h"
#include "closing/opening_entry.h"
#include "common/spanish_number.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/company_context.h"
#include "data/company_tables.h"
#include "data/fexapuntes.h"
#include "data/fextras.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/text.h"
#include "runtime/value.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::closing {

namespace {

std::filesystem::path markFile() {
    return std::filesystem::path(data::companyContext().PATH()) / "CierreContable.marca";
}

// The movements an earlier version's mark names, with the due dates of
// their lines (which would otherwise pass to the lines that take the same
// numbers next). Under the caller's company write lock.
int takeBackMarked(common::ImportMark& mark) {
    if (const std::optional<common::ImportMark::Range> range = mark.left()) {
        auto& lines = data::companyTable<data::FEXAPUNTES>(data::kExapun);
        std::vector<double> numbers;
        // Record numbers start at 1, and the marked range includes both ends: 120 to 122 picks the
        // lines of three movements. Numbers are gathered first, so the walk does not depend on
        // where later calls leave the table.
        for (std::uint32_t r = 1; r <= lines.RECCOUNT(); ++r) {
            lines.GOTO(r);
            if (!lines.DELETED() && lines.EXTRA() >= range->first && lines.EXTRA() <= range->last)
                numbers.push_back(lines.NUMERO());
        }
        for (const double number : numbers) {
            accounting::CLVTOS dues("X", number);
            dues.LEE();
            if (dues.NUMVENCIMIENTOS() == 0) continue;
            dues.BORRATODOS();
            // A due date another user holds keeps the mark for the next
            // start.
            if (!dues.GRABA(number)) return 0;
        }
    }
    // Must come last: the due dates above are found through the numbers of these lines.
    return accounting::takeBackStoppedImport(mark);
}

std::string takenBackText(int movements) {
    return core::_1(
        core::TRADUCE_(movements == 1 ? "Se ha deshecho %1 asiento de un cierre que no terminó"
                                      : "Se han deshecho %1 asientos de un cierre que no terminó"),
        std::to_string(movements));
}

// Under the caller's company write lock.
void takeBackAndTell(common::ImportMark& mark) {
    if (const int takenBack = takeBackMarked(mark)) core::MENSAJE(takenBackText(takenBack));
}

// Positions the extras on the first movement of the kind and date.
bool seekKind(data::FEXTRAS& extras, runtime::Date fecha, const std::string& tipo) {
    // The key is the date as year, month and day followed by the kind, so 31/12/2025 seeks
    // "20251231" plus `tipo`. The table stays in date order; callers put the number order back.
    extras.SETORDER(data::orders::extras::kFecha);
    return extras.SEEK(runtime::Value(fecha.dtos() + tipo));
}

}  // namespace

ClosingRun::ClosingRun() : guard_(common::BulkWriteGuard::Right::Edit) {
    if (!guard_.admitted()) return;
    common::ImportMark earlier(markFile());
    takeBackAndTell(earlier);
    save_.emplace(core::TRADUCE_("un cierre contable"));
}

// Members go in reverse order of declaration: the writer, then the save, which is taken back if
// not committed, and the guard last, so the undoing still happens under the lock.
ClosingRun::~ClosingRun() = default;

double ClosingRun::nextExtra() {
    if (!writer_) writer_ = std::make_unique<accounting::ExtraMovementWriter>();
    return writer_->nextExtra();
}

double ClosingRun::nextLine() {
    // Called only to make sure the writer exists; its number is not used.
    nextExtra();
    return writer_->nextLine();
}

double ClosingRun::write(const accounting::ExtraGenerado& extra) {
    nextExtra();
    // The count goes up before the movement is written, so a run stopped inside its second
    // movement reports 2.
    if (save_) save_->tellWhenTakenBack(takenBackText(++begun_));
    return writer_->GRABA(extra);
}

void ClosingRun::takeBack() {
    writer_.reset();
    save_.reset();
    begun_ = 0;
}

void ClosingRun::finish() {
    writer_.reset();
    if (save_) save_->commit();
    save_.reset();
    begun_ = 0;
    // A closing or an opening entry starts or ends an accounting period:
    // the windows that offer the periods offer the new ones at once.
    settings::companySettings().GRABARPERIODOSCONTABLES();
}

std::string createdEntryText(const std::string& texto, double extra) {
    // The cast drops the decimals, so 57.0 is shown as "57".
    const auto entry = static_cast<long long>(accounting::documentEntryNumber("X", extra));
    return core::_2(core::TRADUCE_("Creado el asiento %1 nº %2"),
                    std::string(runtime::alltrim(texto)), std::to_string(entry));
}

std::string datedLinesText(runtime::Date fecha, std::size_t lineas) {
    return core::_2(core::TRADUCE_(" del %1 con %2"), fecha.text(true),
                    common::countedName(lineas, core::TRADUCE_("apuntes")));
}

EarlierEntries askDeleteEarlier(runtime::Date fecha, const std::string& tipo,
                                const std::string& nombre) {
    auto& extras = data::companyTable<data::FEXTRAS>(data::kExtras);
    const bool found = seekKind(extras, fecha, tipo);
    // Restored before the question and ahead of the returns, so no path leaves the date order
    // behind.
    extras.SETORDER(data::orders::extras::kNumero);
    if (!found) return EarlierEntries::None;
    if (core::PREGUNTA(
            core::_1(core::TRADUCE_(
                         "¿ Borramos los asientos de %1 creados anteriormente en la misma fecha ?"),
                     nombre)))
        return EarlierEntries::Replace;
    core::MENSAJE(core::_2(core::TRADUCE_("Se mantienen los asientos de %1 del %2 creados "
                                          "anteriormente: no se ha grabado nada."),
                           nombre, fecha.text(true)));
    return EarlierEntries::Keep;
}

void deleteEarlier(runtime::Date fecha, const std::string& tipo) {
    auto& extras = data::companyTable<data::FEXTRAS>(data::kExtras);
    // Each deletion is followed by a new seek, until none of that kind and date is left. A refused
    // deletion must end the loop, or the same movement would be found again for ever.
    while (seekKind(extras, fecha, tipo)) {
        if (!accounting::BORRAEXTRAACTUAL(false)) break;
    }
    extras.SETORDER(data::orders::extras::kNumero);
}

void RECUPERACIERRE() {
    if (finishStoppedOpening()) return;
    common::ImportMark mark(markFile());
    if (!mark.left()) return;
    // The constructor does the taking back. Nothing is written afterwards, so the save it opens
    // ends empty and uncommitted.
    ClosingRun run;
}

}  // namespace vyr::closing
