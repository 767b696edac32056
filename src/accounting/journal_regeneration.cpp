// The whole regeneration of the journal (REGENERAASIENTOS::TODOSSC).
#include <filesystem>
#include <stdexcept>
#include <unordered_map>

#include "accounting/document_posting.h"
#include "accounting/journal_codes.h"
#include "accounting/journal_texts.h"
#include "accounting/posting_services.h"
#include "common/bulk_write_guard.h"
#include "common/table_batches.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/fdiario.h"
#include "data/models.h"
#include "data/record_array.h"
#include "data/servidores.h"
#include "data/table_files.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "dbf/file_lookup.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::accounting {

namespace fs = std::filesystem;

namespace {

// What an entry and its rows had in the journal being replaced.
struct Former {
    // Head rows by DTOS(FECHA)+TIPO+STR(NUMERO,10)+MULTI: {ASIENTO, CLAVE}.
    std::unordered_map<std::string, std::pair<double, std::string>> entries;
    // Record marks by entry key and account (the first row's).
    std::unordered_map<std::string, std::string> marks;
};

std::string dayKey(data::FDIARIO& journal) {
    return journal.FECHA().dtos() + textKey(journal.TIPO(), journal.NUMERO(), journal.MULTI(), "");
}

std::string rowKey(data::FDIARIO& journal) {
    return textKey(journal.TIPO(), journal.NUMERO(), journal.MULTI(),
                   core::XCUENTA(journal.CUENTA()));
}

// Reads what the new journal carries over from the old one; rows of the
// kinds that cannot be posted in this build are copied into `fresh` as they
// stand. Answers the kinds copied.
std::string readFormer(data::FDIARIO& old, data::FDIARIO& fresh, Former& former) {
    std::string copied;
    old.CLEARFILTER();
    old.dbf::DBSERVER::SETORDER(data::orders::kRecordOrder);
    for (old.GOTOP(); !old.EOF_(); old.SKIP(1)) {
        if (old.DELETED()) continue;
        const std::string marca(runtime::rtrim(old.MARCA()));
        if (runtime::isBlankText(old.CUENTA())) {
            former.entries.emplace(dayKey(old), std::make_pair(old.ASIENTO(), old.CLAVE()));
        }
        if (!marca.empty()) former.marks.emplace(rowKey(old), marca);
        const std::string tipo = old.TIPO();
        const char kind = tipo.empty() ? ' ' : tipo[0];
        if ((kind == kEmitida || kind == kRecibida || kind == kMovBanco) &&
            !postingAvailable(kind)) {
            if (!core::appendOrTell(fresh)) break;
            data::ARRAY2DBF(fresh, data::ADBF2ARRAY(old));
            if (copied.find(kind) == std::string::npos) copied += kind;
        }
    }
    return copied;
}

// Gives back the former numbers, day positions and marks.
void restoreFormer(data::FDIARIO& fresh, const Former& former) {
    fresh.dbf::DBSERVER::SETORDER(data::orders::kRecordOrder);
    for (fresh.GOTOP(); !fresh.EOF_(); fresh.SKIP(1)) {
        if (fresh.DELETED()) continue;
        if (auto e = former.entries.find(dayKey(fresh)); e != former.entries.end()) {
            fresh.ASIENTO(e->second.first);
            fresh.CLAVE(e->second.second);
        }
        if (auto m = former.marks.find(rowKey(fresh)); m != former.marks.end()) {
            fresh.MARCA(m->second);
        }
    }
}

// Puts the journal built in `built` (table and index) in the place of
// `file`. The old index goes first: should the swap stop half-way, the
// table stands without an index (rebuilt by the reorganisation) rather
// than beside an index of the other table.
void swapIn(const fs::path& built, const fs::path& file) {
    const fs::path builtIndex = built.parent_path() / data::DBF2CDX(built.filename().string());
    const fs::path oldIndex =
        dbf::findNoCase(file.parent_path() / data::DBF2CDX(file.filename().string()));
    const fs::path index =
        oldIndex.empty() ? file.parent_path() / data::DBF2CDX(file.filename().string()) : oldIndex;
    std::error_code ignored;
    fs::remove(index, ignored);
    fs::rename(built, file);
    fs::rename(builtIndex, index);
}

}  // namespace

bool REGENERAASIENTOS::TODOSSC() {
    if (!overRegistry()) throw std::logic_error("TODOSSC works on the registry's journal");
    common::BulkWriteGuard guard(common::BulkWriteGuard::Right::Edit);
    if (!guard.admitted()) return false;
    core::MENSESPERA(core::TRADUCE_("Procesando ..."));
    core::MENSESPERAPRINCIPAL(std::string(runtime::alltrim(settings::companySettings().EMPRESA)) +
                              core::TRADUCE_(" : generando asientos contables"));
    data::FDIARIO& old = diario();
    const fs::path file = old.FILESPEC();
    const fs::path work = file.parent_path() / (file.stem().string() + ".regenera");
    fs::remove_all(work);
    fs::create_directories(work);
    std::string copied;
    fs::path built;
    // A run that stops leaves the journal as it was: the half-built one is
    // removed and the wait box closed, whether a write was refused or threw.
    auto abandon = [&] {
        core::FINMENSESPERA();
        std::error_code ignored;
        fs::remove_all(work, ignored);
    };
    bool written = false;
    try {
        built = data::makeModel(data::FDIARIO::layout(), work);
        data::FDIARIO fresh(built);
        // Nobody else reads the new journal, and the run reads the texts
        // through the registry's object alone.
        common::TableBatches batches{&fresh, &diarioTxt()};
        Former former;
        copied = readFormer(old, fresh, former);
        REGENERAASIENTOS poster(fresh, diarioTxt());
        poster.TODOSEXTRAS();
        if (postingAvailable(kEmitida)) {
            poster.TODOSEMITIDAS();
            poster.TODOSRECIBIDAS();
        }
        if (postingAvailable(kMovBanco)) poster.TODOSBANCOS();
        restoreFormer(fresh, former);
        batches.finish();
        if (core::commitOrTell(fresh)) {
            fresh.CLOSE();
            written = core::commitOrTell(diarioTxt());
        }
    } catch (...) {
        abandon();
        throw;
    }
    if (!written) {
        abandon();
        return false;
    }
    data::OSERVIDORES()->DBFCIERRA(data::kDiario);
    swapIn(built, file);
    fs::remove_all(work);
    retakeRegistryTables();
    settings::companySettings().GRABARPERIODOSCONTABLES();
    core::FINMENSESPERA();
    for (char kind : copied) {
        core::NODISPONIBLE(postingKindName(kind));
    }
    return true;
}

}  // namespace vyr::accounting
