// The column search of a list window (Ctrl+B) and the search line's hint.

#include "core/globals.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "runtime/text.h"
#include "ui/grid_core.h"
#include "ui/windows/list_window_core.h"

namespace vyr::ui {

namespace {

// A value that is not a string reads as empty text, so the condition is then tested against "".
std::string cellText(GridCore& grid, int column) {
    const runtime::Value v = grid.VALORCAMPO(column);
    return v.isString() ? v.asString() : std::string();
}

}  // namespace

void ListWindowCore::AYUDABUSQUEDA(const std::string& hint) {
    if (SIBUSCA()) surface_->setSearchTooltip(searchHintText(hint));
}

void ListWindowCore::CONTROLB() {
    if (!SIBUSCA() && !source_.table()) return;
    if (!ADEFCOLUMNAS_) return;
    // Cleared before the dialog so that an earlier result is not taken for this one; the new
    // result is copied into search before the second clearing.
    core::GR_LIMPIA();
    surface_->columnSearchDialog(*ADEFCOLUMNAS_, CLAVEVIDEO_);
    if (!core::GR_CONDATOS()) return;
    const auto search = ColumnSearchRun::fromResult(core::GR_DATOS);
    core::GR_LIMPIA();
    if (search) columnSearch(*search);
}

// Tries the active order instead of a scan. No value means the order cannot serve and columnSearch
// must walk the records; true leaves the cursor on another match; false means there is none and
// the cursor is back at start.
std::optional<bool> ListWindowCore::seekColumn(const ColumnSearchRun& search, std::uint32_t start) {
    if (search.backwards || search.condition != '=' || search.type != 'T' || !ADEFCOLUMNAS_)
        return std::nullopt;
    const GridDefinition& d = (*ADEFCOLUMNAS_)[std::size_t(search.column - 1)];
    const std::string field = runtime::upper(d.DLV_SIMBOLO.name());
    const std::string key = runtime::upper(runtime::alltrim(source_.orderKey()));
    // For a field NOMBRE, a case-sensitive search needs the order key NOMBRE, any other search
    // needs UPPER(NOMBRE).
    const bool served = search.matchCase ? key == field : key == "UPPER(" + field + ")";
    if (!served) return std::nullopt;
    data::Cursor& cursor = source_.cursor();
    // The matching keys stand together in the order: the next one after the
    // start is its neighbour, or (wrapping) the first of them.
    if (source_.onRecord() && search.matches(cellText(*grid_, search.column)).value_or(false)) {
        if (cursor.skip(1) && !cursor.atEnd() &&
            search.matches(cellText(*grid_, search.column)).value_or(false))
            return true;
    }
    const auto found = source_.seek(search.key());
    if (!found) return std::nullopt;
    // Landing on start itself means the first match is also the only one, which counts as not
    // found.
    if (*found && cursor.recordNumber() != start) return true;
    cursor.goTo(start);
    return false;
}

bool ListWindowCore::columnSearch(const ColumnSearchRun& search) {
    if (!grid_ || !ADEFCOLUMNAS_ || search.column < 1 || search.column > int(ADEFCOLUMNAS_->size()))
        return false;
    data::Cursor& cursor = source_.cursor();
    const std::uint32_t start = cursor.recordNumber();
    if (const auto sought = seekColumn(search, start)) {
        if (*sought) refresh(3);
        return *sought;
    }
    core::MENSESPERA(core::TRADUCE_("Buscando..."), true);
    surface_->enableWindow(false);
    // Wraps at both ends, so the walk is a circle that closes at start: with five records and
    // start 3, forwards visits 4, 5, 1, 2.
    auto step = [&] {
        if (search.backwards) {
            cursor.skip(-1);
            if (cursor.atBeginning()) cursor.goBottom();
        } else if (!cursor.skip(1) || cursor.atEnd()) {
            cursor.goTop();
        }
    };
    step();
    while (cursor.recordNumber() != start) {
        if (core::MENSESPERACANCELADO()) {
            cursor.goTo(start);
            break;
        }
        const auto hit = search.matches(cellText(*grid_, search.column));
        // A test without a result ends the walk on this record, as a match does. Leaving by break
        // keeps the clean-up below in force, which closes the wait message and enables the window
        // again.
        if (!hit || *hit) break;
        step();
    }
    core::FINMENSESPERA();
    surface_->enableWindow(true);
    const bool moved = cursor.recordNumber() != start;
    if (moved) refresh(3);
    return moved;
}

}  // namespace vyr::ui
