#include "accounting/entry_writer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "accounting/journal_codes.h"
#include "accounting/journal_texts.h"
#include "data/company_tables.h"

#include "common/amount_texts.h"
#include "core/globals.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/fdiario.h"
#include "data/fdiariotxt.h"
#include "data/marcaposicion.h"
#include "data/servidores.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/error.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::accounting {

namespace {

// The decimals of the journal's IMPORTE: an amount that rounds to zero there
// would be stored as a line of nothing.
constexpr int kAmountDecimals = 2;

std::string oneChar(std::string_view text) { return runtime::padr(text, 1); }

std::string documentKindText(std::string_view type) {
    if (type == "E") return core::TRADUCE_("de la factura emitida");
    if (type == "R") return core::TRADUCE_("de la factura recibida");
    if (type == "X") return core::TRADUCE_("del movimiento extra");
    if (type == "B") return core::TRADUCE_("del movimiento de banco");
    return std::string(type);
}

}  // namespace

EntryText EntryText::fromTable(data::FDIARIOTXT& texts) {
    EntryText t;
    t.record = texts.RECNO();
    t.tipo = runtime::rtrim(texts.TIPO());
    t.numero = texts.NUMERO();
    t.cuenta = runtime::rtrim(texts.CUENTA());
    t.texto = runtime::rtrim(texts.TEXTO());
    t.docu = runtime::rtrim(texts.DOCU());
    t.multi = runtime::rtrim(texts.MULTI());
    t.negativo = runtime::rtrim(texts.NEGATIVO());
    t.acumular = runtime::rtrim(texts.ACUMULAR());
    t.asiento = texts.ASIENTO();
    t.fecha = texts.FECHA();
    t.notas = texts.NOTAS();
    return t;
}

ASIENTOS::ASIENTOS()
    : ODIARIO(&data::companyTable<data::FDIARIO>(data::kDiario)),
      ODIARIOTXT(&data::companyTable<data::FDIARIOTXT>(data::kDiarioTxt)),
      registryTables_(true) {}

ASIENTOS::ASIENTOS(data::FDIARIO& journal, data::FDIARIOTXT& texts)
    : ODIARIO(&journal), ODIARIOTXT(&texts), registryTables_(false) {}

const std::vector<MergedLine>& ASIENTOS::REDUCEAPUNTES(std::vector<EntryLine>& lines,
                                                       std::string_view type) {
    AAPUNTES.clear();
    if (lines.empty()) return AAPUNTES;
    bool merge = true;
    if (settings::companySettings().NOREDUCEAPUNTES) {
        if (type == "X")
            merge = false;
        else if (type == "B")
            merge = lines.size() < 3;
    }
    // A sum of cents in binary floating point is rarely exactly zero
    // (10.10 + 20.20 - 30.30), so what is left out is what the journal would
    // store as zero.
    auto keep = [](double amount) {
        return runtime::roundHalfAway(amount, kAmountDecimals) != 0.0;
    };
    // Every code normalised once: closing entries hand over thousands of
    // lines.
    for (EntryLine& line : lines) line.cuenta = core::XCUENTA(line.cuenta);
    const std::size_t last = lines.size() - 1;
    for (std::size_t i = 0; i < last; ++i) {
        double amount = lines[i].importe;
        if (std::fabs(amount) <= 0.001) continue;
        if (merge) {
            for (std::size_t j = i + 1; j < lines.size(); ++j) {
                if (lines[j].cuenta != lines[i].cuenta) continue;
                amount += lines[j].importe;
                lines[j].importe = 0;
            }
        }
        if (keep(amount)) AAPUNTES.push_back({lines[i].cuenta, amount, "", "", ""});
    }
    if (keep(lines[last].importe)) {
        AAPUNTES.push_back({lines[last].cuenta, lines[last].importe, "", "", ""});
    }
    return AAPUNTES;
}

double ASIENTOS::NUMEROASIENTO(runtime::Date date) {
    const std::uint32_t record = ODIARIO->RECNO();
    const double number = nextEntryNumber(date);
    ODIARIO->GOTO(record);
    return number;
}

namespace {

// The date of the journal's first living row, the empty date when none.
runtime::Date firstJournalDate(data::FDIARIO& journal) {
    journal.dbf::DBSERVER::SETORDER(data::orders::diario::kFecha);
    for (journal.GOTOP(); !journal.EOF_(); journal.SKIP(1))
        if (!journal.DELETED()) return journal.FECHA();
    return {};
}

// Whether an opening entry is dated `date`.
bool openingOn(data::FDIARIO& journal, runtime::Date date) {
    journal.dbf::DBSERVER::SETORDER(data::orders::diario::kTpasiento);
    return journal.SEEK(runtime::Value(date.dtos()));
}

}  // namespace

double ASIENTOS::nextEntryNumber(runtime::Date date) {
    settings::RPARAMETROS& company = settings::companySettings();
    data::FDIARIO& journal = *ODIARIO;
    const int order = journal.INDEXORD();
    int period = company.DAMENUMPERIODOCONTABLE(date, false);
    // The periods are worked out from the journal and kept: a run that
    // posts entries out of date order (an import) moves the journal's first
    // date under them, and a period that still began at the old first date
    // would leave out the entries posted before it, whose numbers then
    // came again.
    const std::vector<settings::PeriodoContable>& periods = company.APERIODOSCONTABLES;
    const runtime::Date first = firstJournalDate(journal);
    if (period == 0 || (!first.empty() && !periods.empty() && first < periods.front().inicio)) {
        company.GRABARPERIODOSCONTABLES();
        period = company.DAMENUMPERIODOCONTABLE(date, false);
    }
    // The dates whose entries share the new one's numbering. The last
    // period takes every later date; a date before the first period opens
    // a period of its own when the first begins with an opening entry, and
    // otherwise becomes the first period's start.
    runtime::Date from = date;
    std::optional<runtime::Date> to;
    if (period > 0) {
        from = periods[period - 1].inicio;
        if (static_cast<std::size_t>(period) < periods.size()) to = periods[period - 1].fin;
    } else if (!periods.empty() && !first.empty()) {
        if (openingOn(journal, periods.front().inicio))
            to = periods.front().inicio.addDays(-1);
        else if (periods.size() > 1)
            to = periods.front().fin;
    }
    // The highest number of those dates, over every calendar year they
    // span: a period that crosses a year end numbers on across it.
    journal.dbf::DBSERVER::SETORDER(data::orders::diario::kAsiento);
    double highest = 0;
    journal.GOBOTTOM();
    const int lastYear = journal.EOF_() ? 0 : journal.FECHA().year();
    for (int year = to ? std::min(to->year(), lastYear) : lastYear; year >= from.year(); --year) {
        if (!journal.SEEK(runtime::Value(runtime::str(year, 4, 0)), false, true)) continue;
        for (; !journal.BOF() && !journal.EOF_() && journal.FECHA().year() == year;
             journal.SKIP(-1)) {
            const runtime::Date d = journal.FECHA();
            if (d >= from && (!to || d <= *to)) {
                highest = std::max(highest, journal.ASIENTO());
                break;
            }
        }
    }
    journal.dbf::DBSERVER::SETORDER(order);
    return highest + 1;
}

ASIENTOS& ASIENTOS::GRABA(std::string_view type, double number, runtime::Date date,
                          std::string_view entryType, std::string_view sourceKey,
                          std::vector<EntryLine>& lines, std::vector<EntryText>& entryTexts,
                          std::vector<OldJournalRow>& oldRows, std::string_view suffix) {
    const std::string multiCode = oneChar(suffix);
    REDUCEAPUNTES(lines, type);
    // The last guard of the books: a line without an account would read as a
    // second head row and leave its entry out of balance. Its writer should
    // have refused it, naming what is missing; nothing is written here.
    for (const MergedLine& line : AAPUNTES) {
        if (!line.cuenta.empty()) continue;
        throw runtime::Error::of(
            runtime::GenCode::Write, "BASE", "ASIENTOS:GRABA",
            core::_2(core::TRADUCE_("El asiento %1 nº %2 tiene un apunte sin cuenta"),
                     documentKindText(type), std::string(runtime::ltrim(runtime::str(number)))) +
                " (" + common::PNUMERO(line.importe) + "): " + core::TRADUCE_("no se ha grabado"));
    }
    data::FDIARIO& journal = *ODIARIO;
    // The entry's rows, and the old ones it drops, go out together when the
    // entry is written (a shared journal otherwise publishes each row with
    // its keys and locks on its own): another user sees the entry whole or
    // not at all, and waits to append until it is written. A row refused on
    // the way ends the batch with what was written, as row by row. Other
    // users' locks on journal rows go on working meanwhile; a read-only
    // journal is refused by the first row, as without a batch.
    const bool writes =
        !AAPUNTES.empty() || std::any_of(oldRows.begin(), oldRows.end(),
                                         [](const OldJournalRow& old) { return old.record != 0; });
    std::optional<dbf::TableBatch> batch;
    if (writes && !journal.READONLY())
        batch.emplace(journal, dbf::DBSERVER::kBatchStep, dbf::DBSERVER::BatchLocks::Changed);
    if (!AAPUNTES.empty()) {
        double entryNumber = 0;
        for (const OldJournalRow& old : oldRows) {
            if (old.asiento > 0) {
                entryNumber = old.asiento;
                break;
            }
        }
        // A new entry's number is looked up inside the batch: a shared
        // journal's batch holds its append lock, so no other user can post
        // between the lookup and the rows that take the number, whether or
        // not the company write lock keeps other writers out. The rows are
        // written next, so the journal need not go back to where it stood.
        if (entryNumber == 0)
            entryNumber = (type == "X" && entryType == "A") ? 1 : nextEntryNumber(date);
        const MergedLine head{std::string(static_cast<std::size_t>(core::NDIGITOSCUENTA), ' '), 0,
                              "", "", ""};
        std::size_t used = 0;
        std::vector<std::string> writtenAccounts;
        auto writeRow = [&](const MergedLine& line) {
            if (used < oldRows.size() && oldRows[used].record > 0) {
                journal.GOTO(oldRows[used].record);
                oldRows[used].record = 0;
            } else if (!journal.APPEND()) {
                // The rows go inside their document's save: a refused row
                // takes the whole save back, never a half entry.
                throw runtime::Error::of(runtime::GenCode::ReadOnly, "ASIENTOS", "APPEND",
                                         "the journal is read-only", journal.FILESPEC().string());
            }
            ++used;
            journal.ASIENTO(entryNumber);
            journal.FECHA(date);
            journal.TPASIENTO(entryType);
            journal.CLAVE_ORI(sourceKey);
            journal.TIPO(type);
            journal.NUMERO(number);
            journal.IMPORTE(line.importe);
            journal.CUENTA(line.cuenta);
            journal.MULTI(multiCode);
            writeText(type, number, date, multiCode, entryTexts, writtenAccounts);
        };
        // Debits, then the head row and the credits, each in list order.
        for (const MergedLine& line : AAPUNTES) {
            if (line.importe >= 0.001) writeRow(line);
        }
        writeRow(head);
        for (const MergedLine& line : AAPUNTES) {
            if (line.importe < 0.001) writeRow(line);
        }
    }
    for (OldJournalRow& old : oldRows) {
        if (old.record == 0) continue;
        journal.GOTO(old.record);
        core::deleteOrThrow(journal, "ASIENTOS");
        old.record = 0;
    }
    if (batch) batch->finish();
    for (EntryText& text : entryTexts) {
        if (text.record == 0) continue;
        ODIARIOTXT->GOTO(text.record);
        core::deleteOrThrow(*ODIARIOTXT, "ASIENTOS");
        text.record = 0;
    }
    return *this;
}

bool ASIENTOS::rowsFreeOrTell(const std::vector<OldJournalRow>& oldRows,
                              const std::vector<EntryText>& entryTexts) {
    for (const OldJournalRow& old : oldRows) {
        if (old.record == 0) continue;
        ODIARIO->GOTO(old.record);
        if (!core::recordFreeOrTell(*ODIARIO)) return false;
    }
    for (const EntryText& text : entryTexts) {
        if (text.record == 0) continue;
        ODIARIOTXT->GOTO(text.record);
        if (!core::recordFreeOrTell(*ODIARIOTXT)) return false;
    }
    return true;
}

void ASIENTOS::writeText(std::string_view type, double number, runtime::Date date,
                         std::string_view suffix, std::vector<EntryText>& entryTexts,
                         std::vector<std::string>& writtenAccounts) {
    const std::string account = core::XCUENTA(ODIARIO->CUENTA());
    if (std::find(writtenAccounts.begin(), writtenAccounts.end(), account) != writtenAccounts.end())
        return;
    for (EntryText& text : entryTexts) {
        if (core::XCUENTA(text.cuenta) != account) continue;
        data::FDIARIOTXT& texts = *ODIARIOTXT;
        if (text.record == 0) {
            if (!core::appendOrTell(texts)) return;
        } else {
            texts.GOTO(text.record);
        }
        texts.TIPO(type);
        texts.FECHA(date);
        texts.NUMERO(number);
        texts.CUENTA(account);
        texts.TEXTO(text.texto);
        texts.DOCU(text.docu);
        texts.NOTAS(text.notas);
        texts.MULTI(suffix);
        texts.NEGATIVO(text.negativo);
        text.record = 0;
        writtenAccounts.push_back(account);
        return;
    }
}

void ASIENTOS::retakeRegistryTables() {
    ODIARIO = &data::companyTable<data::FDIARIO>(data::kDiario);
    ODIARIOTXT = &data::companyTable<data::FDIARIOTXT>(data::kDiarioTxt);
}

void ASIENTOS::CIERRA() {
    if (!registryTables_) return;
    if (data::SERVIDORES* registry = data::OSERVIDORES()) {
        registry->DBFCIERRA(data::kDiario);
        registry->DBFCIERRA(data::kDiarioTxt);
    }
}

void ASIENTOS::ERRORFECHATXT() {
    data::FDIARIO& journal = *ODIARIO;
    data::FDIARIOTXT& texts = *ODIARIOTXT;
    data::MARCAPOSICION positions(&journal);
    positions.MARCA(&texts);
    journal.dbf::DBSERVER::SETORDER(data::orders::diario::kNumero);
    texts.dbf::DBSERVER::SETORDER(data::orders::kRecordOrder);
    for (texts.GOTOP(); !texts.EOF_(); texts.SKIP(1)) {
        if (texts.DELETED()) continue;
        if (journal.SEEK(
                runtime::Value(textKey(texts.TIPO(), texts.NUMERO(), texts.MULTI(), "")))) {
            texts.FECHA(journal.FECHA());
        }
    }
    positions.RECUPERA();
}

}  // namespace vyr::accounting
