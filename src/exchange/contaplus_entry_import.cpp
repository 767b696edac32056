#include "exchange/contaplus_entry_import.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "accounting/account_code.h"
#include "accounting/closed_years.h"
#include "accounting/entry_services.h"
#include "accounting/entry_writer.h"
#include "accounting/extra_writer.h"
#include "accounting/stopped_import.h"
#include "common/bulk_write_guard.h"
#include "common/data_guards.h"
#include "common/import_mark.h"
#include "common/table_batches.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/company_context.h"
#include "data/company_tables.h"
#include "data/fcuentas.h"
#include "data/fdiario.h"
#include "data/fdiariotxt.h"
#include "data/fexapuntes.h"
#include "data/fextras.h"
#include "data/save_mark.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "dbf/dbf_field.h"
#include "exchange/contaplus_code_page.h"
#include "exchange/contaplus_import.h"
#include "exchange/contaplus_import_files.h"
#include "exchange/contaplus_layouts.h"
#include "exchange/transfer_lock.h"
#include "exchange/transfer_texts.h"
#include "platform/paths.h"
#include "platform/user_interface.h"
#include "runtime/error.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::exchange {

namespace {

namespace fs = std::filesystem;

bool isZero(double amount) { return std::fabs(amount) < 0.001; }

// The company's tables a run writes: the chart, the extra movements and
// their lines, the journal and its texts.
const std::vector<int> kWrittenTables{data::kCuentas, data::kExtras, data::kExapun, data::kDiario,
                                      data::kDiarioTxt};

using Entry = ContaPlusJournal::Entry;

// The user stopped what a run reads and checks before its first question.
struct ReadCancelled {};

// The wait box of what a run reads and checks before it asks anything. As
// nothing is written yet it may be stopped: its Cancel button makes `at`
// throw ReadCancelled. It closes on every way out, before anything is told.
class CheckingWait {
public:
    CheckingWait(const std::string& text, std::int64_t total) : box_(text, true, total) {}

    // The bar at `position` of the total; throws ReadCancelled once the
    // user has stopped the run.
    void at(std::int64_t position) const {
        core::MENSESPERAPOSICION(position);
        if (core::MENSESPERACANCELADO()) throw ReadCancelled{};
    }
    // A new step with its text and total, the bar back at 0.
    void step(const std::string& text, std::int64_t total) const {
        core::MENSESPERATEXTO(text);
        core::MENSESPERATOTAL(total);
    }

private:
    core::ScopedWaitBox box_;
};

void tellCancelled() {
    core::MENSAJE(core::TRADUCE_("Importación cancelada") + "\r\n" +
                  core::TRADUCE_("No se ha importado ningún asiento"));
}

// Every row of `diario` in physical order, the bar at each row's record
// number; `longest` takes the length of its longest SUBCTA, the digits of
// the journal's codes (as DiarioFile::codeLength, without another pass).
// The first SUBCTA that is not an account code stops the reading, its
// refusal in `refusal`.
std::vector<Entry> readEntries(DiarioFile& diario, const CheckingWait& wait, std::size_t& longest,
                               std::string& refusal) {
    std::vector<Entry> entries;
    longest = 0;
    for (bool more = diario.table().GOTOP(); more && !diario.table().EOF_();
         more = diario.table().SKIP()) {
        const DiarioRow row = diario.row();
        wait.at(row.recno);
        refusal = codeRefusal(diario.name(), row.recno, "SUBCTA", row.subcta);
        if (!refusal.empty()) return entries;
        longest = std::max(longest, runtime::alltrim(row.subcta).size());
        if (entries.empty() || entries.back().asien != row.asien) {
            Entry entry;
            entry.asien = row.asien;
            entry.fecha = row.fecha;
            entry.concepto = std::string(runtime::rtrim(row.concepto));
            entries.push_back(std::move(entry));
        }
        entries.back().rows.emplace_back(row.subcta, row.amount());
        if (!isZero(row.otherAmount)) entries.back().otherAmounts = true;
    }
    return entries;
}

bool inRange(const Entry& entry, const EntryRange& range) {
    if (range.by == EntryRange::By::Numbers)
        return entry.asien >= range.first && entry.asien <= range.last;
    return entry.fecha >= range.from && entry.fecha <= range.to;
}

std::string boundsText(const EntryRange& range) {
    if (range.by == EntryRange::By::Numbers)
        return core::_2(core::TRADUCE_("Desde %1 hasta %2"), std::to_string(range.first),
                        std::to_string(range.last));
    return datesText(range.from, range.to);
}

// What the run will write, worked out before anything is written.
struct Plan {
    std::vector<accounting::ExtraGenerado> movements;
    // The rows of the range, zero ones included, and of each movement: the
    // wait box of the writing moves on by rows.
    std::int64_t rows = 0;
    std::vector<std::int64_t> rowsOf;
    std::vector<std::pair<std::string, std::string>> newAccounts;  // code, title
    std::vector<long> unbalanced;
    std::vector<long> outside;
    std::vector<long> uncoded;
    std::vector<long> closed;   // left out at the user's word
    std::vector<long> undated;  // without a date (or with one that is not a date)
    // The movements dated in years already closed.
    accounting::ClosedYearPostings closedYears;
    // The movements whose text is cut to the width of the movement's text.
    int cutTexts = 0;
    // Why the run cannot be written at all (an amount too wide for the
    // field it goes to); "" when it can.
    std::string refusal;
};

// The field `name` of one of the company's tables, as the table holds it.
const dbf::DbfField& companyField(data::JSERVER& table, std::string_view name) {
    for (const dbf::DbfField& f : table.fields())
        if (f.name == name) return f;
    throw std::logic_error("the company table has no field " + std::string(name));
}

// Whether `amount` can be written in the number field `field`, as the table
// driver writes it.
bool fitsField(const dbf::DbfField& field, double amount) {
    char bytes[256];
    return static_cast<std::size_t>(field.len) <= sizeof bytes &&
           dbf::encodeField(field, runtime::Value(amount), bytes) == dbf::EncodeResult::Ok;
}

// The refusal of an amount of entry `asien` of `file` that does not fit the
// field `field` of the company's table `table`, with nothing imported.
std::string tooWide(long asien, const std::string& file, double amount, const std::string& account,
                    const dbf::DbfField& field, const std::string& table) {
    return core::_3(core::TRADUCE_("El asiento %1 de %2 lleva %3"), std::to_string(asien), file,
                    groupedNumber(amount, field.dec)) +
           " " + core::_1(core::TRADUCE_("a la cuenta %1"), account) + ", " +
           core::_3(core::TRADUCE_("que no cabe en el campo %1 (%2) de la tabla %3 de la empresa"),
                    field.name, std::to_string(field.len) + "," + std::to_string(field.dec),
                    table) +
           "\r\n" + core::TRADUCE_("No se ha importado ningún asiento");
}

// `leaveOutClosed`: the entries dated in a closed year are left out (into
// `closed`) instead of planned. Every amount planned is checked against the
// fields it goes to: each line's against the line's, each journal row's
// (the lines of one account posted as one row) against the journal's; the
// first that does not fit stops the plan, its refusal in `refusal`.
Plan plan(const ContaPlusJournal& journal, const EntryRange& range, const CheckingWait& wait,
          bool leaveOutClosed) {
    const std::vector<Entry>& entries = journal.entries;
    SubctaFile& subcta = *journal.subcta;
    Plan p;
    auto& headers = data::companyTable<data::FEXTRAS>(data::kExtras);
    auto& lines = data::companyTable<data::FEXAPUNTES>(data::kExapun);
    const std::size_t textWidth = static_cast<std::size_t>(companyField(headers, "TEXTO").len);
    const dbf::DbfField& lineAmount = companyField(lines, "IMPORTE");
    accounting::ASIENTOS poster;
    const dbf::DbfField& rowAmount =
        companyField(data::companyTable<data::FDIARIO>(data::kDiario), "IMPORTE");
    std::map<std::string, std::string> titles;  // accounts already looked up
    auto titleOf = [&](const std::string& subctaCode) -> const std::string& {
        const std::string code = importedCode(subctaCode);
        auto found = titles.find(code);
        if (found != titles.end()) return found->second;
        std::string title;
        if (accounting::EXISTECUENTA(code)) {
            title = std::string(runtime::rtrim(accounting::NOMBRECUENTA(code)));
        } else {
            title = std::string(
                runtime::rtrim(subcta.titleOf(runtime::rtrim(subctaCode)).value_or("")));
            p.newAccounts.emplace_back(code, title);
        }
        return titles.emplace(code, std::move(title)).first->second;
    };
    for (std::size_t n = 0; n < entries.size(); ++n) {
        const Entry& entry = entries[n];
        wait.at(static_cast<std::int64_t>(n + 1));
        // An entry without a date belongs to no range of dates, and would
        // stand in the books where no period or report finds it: it is left
        // out and told, whatever the range.
        if (entry.fecha.empty()) {
            if (range.by == EntryRange::By::Dates || inRange(entry, range))
                p.undated.push_back(entry.asien);
            continue;
        }
        if (!inRange(entry, range)) continue;
        if (!common::FECHACONTABLEDENTRO(entry.fecha)) {
            p.outside.push_back(entry.asien);
            continue;
        }
        accounting::ExtraGenerado movement;
        movement.fecha = entry.fecha;
        movement.tipo = "M";
        movement.texto = entry.concepto;
        movement.serie = "0";
        std::vector<const std::string*> read;  // SUBCTA of each line, as read
        double total = 0;
        bool uncoded = false;
        for (const auto& [code, amount] : entry.rows) {
            if (isZero(amount)) continue;
            // An amount without an account would post to an account made
            // up from nothing.
            if (runtime::isBlankText(code)) uncoded = true;
            total += amount;
            movement.lineas.push_back({importedCode(code), {}, amount});
            read.push_back(&code);
        }
        if (uncoded) {
            p.uncoded.push_back(entry.asien);
            continue;
        }
        // An entry whose rows are all zero is a header without lines.
        if (!isZero(total)) {
            p.unbalanced.push_back(entry.asien);
            continue;
        }
        // Before its accounts are looked up: an entry left out creates none.
        if (leaveOutClosed && accounting::closingOfYear(entry.fecha)) {
            p.closed.push_back(entry.asien);
            continue;
        }
        // No row the entry posts moves more than all its lines together: an
        // entry whose lines add up to what both fields hold, as a credit
        // too, needs no row looked at one by one.
        double moved = 0;
        for (const accounting::LineaGenerada& line : movement.lineas)
            moved += std::fabs(line.importe);
        if (!fitsField(lineAmount, moved) || !fitsField(rowAmount, -moved)) {
            for (const accounting::LineaGenerada& line : movement.lineas) {
                if (fitsField(lineAmount, std::fabs(line.importe))) continue;
                p.refusal = tooWide(entry.asien, journal.name, std::fabs(line.importe), line.cuenta,
                                    lineAmount, data::FEXAPUNTES::layout().fileName);
                return p;
            }
            std::vector<accounting::EntryLine> posted;
            for (const accounting::LineaGenerada& line : movement.lineas)
                posted.push_back({line.cuenta, line.importe});
            for (const accounting::MergedLine& row : poster.REDUCEAPUNTES(posted, "X")) {
                if (fitsField(rowAmount, row.importe)) continue;
                p.refusal = tooWide(entry.asien, journal.name, row.importe, row.cuenta, rowAmount,
                                    data::FDIARIO::layout().fileName);
                return p;
            }
        }
        if (movement.texto.size() > textWidth) ++p.cutTexts;
        p.closedYears.add({entry.fecha});
        for (std::size_t i = 0; i < read.size(); ++i) movement.lineas[i].ayuda = titleOf(*read[i]);
        p.movements.push_back(std::move(movement));
        p.rowsOf.push_back(static_cast<std::int64_t>(entry.rows.size()));
        p.rows += p.rowsOf.back();
    }
    return p;
}

// The mark of an earlier version's run, in the folder the company's tables
// are opened from; nothing is opened to find it.
std::filesystem::path importMarkFile() {
    return std::filesystem::path(data::companyContext().PATH()) / "ImportacionContaplus.marca";
}

// What the user is told of a run taken back that had begun `movements`.
std::string takenBackText(int movements) {
    return core::_1(
        core::TRADUCE_(movements == 1 ? "Se ha deshecho %1 de una importación que no terminó"
                                      : "Se han deshecho %1 de una importación que no terminó"),
        counted(static_cast<std::size_t>(movements), "asiento", "asientos"));
}

// An earlier version's mark, under the caller's company write lock.
void takeBackAndTell(common::ImportMark& mark) {
    if (const int takenBack = accounting::takeBackStoppedImport(mark))
        core::MENSAJE(takenBackText(takenBack));
}

// The closing line of a run that cut `cut` entry texts to the movement's
// text (translated, beginning with a line break); "" when none.
std::string cutTextsText(int cut) {
    if (cut == 0) return {};
    const std::size_t width = static_cast<std::size_t>(
        companyField(data::companyTable<data::FEXTRAS>(data::kExtras), "TEXTO").len);
    return "\r\n" +
           core::_2(core::TRADUCE_(cut == 1 ? "%1 texto de asiento (CONCEPTO) tenía más de %2 "
                                              "caracteres y se ha cortado a %2"
                                            : "%1 textos de asiento (CONCEPTO) tenían más de %2 "
                                              "caracteres y se han cortado a %2"),
                    groupedNumber(cut), std::to_string(width));
}

// The entries a run left out, each kind on its line; nothing when none.
void tellLeftOut(const EntryImportResult& result) {
    const auto numbers = [](const std::vector<long>& entries) {
        std::string text;
        for (long n : entries) text += (text.empty() ? "" : ", ") + std::to_string(n);
        return text;
    };
    std::string message;
    if (!result.unbalanced.empty())
        message = core::_1(core::TRADUCE_("Asientos descuadrados que no se han importado : %1"),
                           numbers(result.unbalanced));
    if (!result.uncoded.empty())
        message += (message.empty() ? "" : "\r\n") +
                   core::_1(core::TRADUCE_("Asientos con importes sin subcuenta (SUBCTA vacía) "
                                           "que no se han importado : %1"),
                            numbers(result.uncoded));
    if (!result.undated.empty())
        message += (message.empty() ? "" : "\r\n") +
                   core::_1(core::TRADUCE_("Asientos sin fecha que no se han importado : %1"),
                            numbers(result.undated));
    if (!result.outside.empty())
        message += (message.empty() ? "" : "\r\n") +
                   core::_1(core::TRADUCE_("Asientos fuera de los límites de fechas de los "
                                           "parámetros de empresa que no se han importado : %1"),
                            numbers(result.outside));
    if (!result.closed.empty())
        message += (message.empty() ? "" : "\r\n") +
                   core::_1(core::TRADUCE_("Asientos de ejercicios ya cerrados que no se han "
                                           "importado : %1"),
                            numbers(result.closed));
    // Where each kind is mended.
    if (!result.unbalanced.empty() || !result.uncoded.empty() || !result.undated.empty())
        message += "\r\n" + core::TRADUCE_("Corríjalos en ContaPlus y vuelva a importarlos");
    if (!result.outside.empty())
        message += "\r\n" + core::TRADUCE_(
                                "Los límites de fechas de la empresa se cambian en "
                                "los Parámetros de la empresa");
    if (!message.empty()) core::MUESTRAERROR(message);
}

// Why the journal cannot be read in the company's currency: every amount
// of its rows stands in the other currency's columns. "" when it can.
std::string currencyRefusal(const ContaPlusJournal& journal, bool euros) {
    bool other = false;
    for (const Entry& entry : journal.entries) {
        for (const auto& [code, amount] : entry.rows)
            if (!isZero(amount)) return {};
        other = other || entry.otherAmounts;
    }
    if (!other) return {};
    return core::_1(core::TRADUCE_(euros ? "Los importes de %1 están en pesetas (PTADEBE y "
                                           "PTAHABER) y la empresa lleva la contabilidad en "
                                           "euros (EURODEBE y EUROHABER): revise la moneda en "
                                           "los Parámetros de la empresa, apartado General"
                                         : "Los importes de %1 están en euros (EURODEBE y "
                                           "EUROHABER) y la empresa lleva la contabilidad en "
                                           "pesetas (PTADEBE y PTAHABER): revise la moneda en "
                                           "los Parámetros de la empresa, apartado General"),
                    journal.name);
}

// What the import folder lacks of the two files the entry import reads:
// the message of the first one missing (the journal, then the
// subaccounts); "" when both are there.
std::string missingEntryFiles(const std::string& folder) {
    std::string message;
    std::error_code error;
    const auto check = [&](const char* name, const char* text) {
        const std::optional<fs::path> path = importFile(folder, name);
        if (path && fs::exists(*path, error)) return;
        if (!message.empty()) message += "\r\n";
        message += core::_1(core::TRADUCE_(text), importFileName(folder, name));
    };
    check(kDiarioFile, "No existe el fichero Diario :[%1]");
    if (message.empty()) check(kSubctaFile, "No existe el fichero de subcuentas :[%1]");
    return message;
}

}  // namespace

std::optional<ContaPlusJournal> readContaPlusJournal(const std::string& folder) {
    if (const std::string missing = missingEntryFiles(folder); !missing.empty()) {
        core::MUESTRAERROR(missing);
        return std::nullopt;
    }
    try {
        const TextEncoding fallback = companyEncodingSetting();
        const bool euros = settings::companySettings().ENEUROS;
        DiarioFile diario(*importFile(folder, kDiarioFile), fallback,
                          euros ? DiarioFile::Currency::Euros : DiarioFile::Currency::Pesetas);
        ContaPlusJournal journal;
        journal.subcta = std::make_unique<SubctaFile>(*importFile(folder, kSubctaFile), fallback);
        journal.name = diario.name();
        journal.encoding = fallback;
        if (diario.unmarked()) journal.unmarked.push_back(diario.name());
        if (journal.subcta->unmarked()) journal.unmarked.push_back(journal.subcta->name());
        std::size_t diarioDigits = 0;
        std::size_t subctaDigits = 0;
        std::string refusal, badCode;
        {
            const CheckingWait wait(core::TRADUCE_("Leyendo los asientos de ContaPlus"),
                                    diario.table().RECCOUNT());
            subctaDigits = journal.subcta->codeLength();
            journal.entries = readEntries(diario, wait, diarioDigits, badCode);
            refusal = currencyRefusal(journal, euros);
        }
        // The digits are counted on account codes only.
        if (!badCode.empty()) {
            core::MUESTRAERROR(badCode);
            return std::nullopt;
        }
        if (!codesFitDigits(diario.name(), diarioDigits) ||
            !codesFitDigits(journal.subcta->name(), subctaDigits))
            return std::nullopt;
        if (!refusal.empty()) {
            core::MUESTRAERROR(refusal);
            return std::nullopt;
        }
        return journal;
    } catch (const ReadCancelled&) {
        tellCancelled();
        return std::nullopt;
    } catch (const runtime::Error& e) {
        core::MUESTRAERROR(e.description());
        return std::nullopt;
    }
}

bool journalCodesStayApart(const ContaPlusJournal& journal) {
    // Each code once, in the order first read: a journal repeats its
    // accounts on every entry, and each check may look up the chart.
    std::vector<std::string> codes;
    std::set<std::string_view> seen;
    for (const Entry& entry : journal.entries)
        for (const auto& [code, amount] : entry.rows)
            if (!runtime::isBlankText(code) && seen.insert(code).second) codes.push_back(code);
    return codesStayApart(journal.name, codes);
}

ContaPlusJournal::ContaPlusJournal() = default;
ContaPlusJournal::ContaPlusJournal(ContaPlusJournal&&) noexcept = default;
ContaPlusJournal::~ContaPlusJournal() = default;

std::optional<EntryImportResult> importContaPlusEntries(const std::string& folder,
                                                        const EntryRange& range) {
    std::optional<ContaPlusJournal> journal = readContaPlusJournal(folder);
    if (!journal || !journalCodesStayApart(*journal)) return std::nullopt;
    return importContaPlusEntries(*journal, range);
}

std::optional<EntryImportResult> importContaPlusEntries(ContaPlusJournal& journal,
                                                        const EntryRange& range) {
    common::BulkWriteGuard guard(common::BulkWriteGuard::Right::Edit);
    if (!guard.admitted()) {
        tellNothingImported();
        return std::nullopt;
    }
    const RunLock running(importLockFile());
    if (!running.held()) {
        tellImportRefused(running);
        return std::nullopt;
    }
    if (!tablesWritableOrTell(kWrittenTables)) return std::nullopt;
    // What a killed run left goes first, before the entries are compared
    // with the journal (an earlier version's run under its own mark).
    common::ImportMark earlier(importMarkFile());
    takeBackAndTell(earlier);
    if (!data::RECUPERAGRABACIONES()) {
        tellNothingImported();
        return std::nullopt;
    }

    // What is to be written is worked out under a wait box that closes
    // before anything is asked.
    Plan work;
    const auto check = [&](bool leaveOutClosed) {
        try {
            const CheckingWait wait(core::TRADUCE_("Comprobando los asientos a importar"),
                                    static_cast<std::int64_t>(journal.entries.size()));
            work = plan(journal, range, wait, leaveOutClosed);
            return true;
        } catch (const ReadCancelled&) {
            tellCancelled();
        } catch (const runtime::Error& e) {
            core::MUESTRAERROR(e.description());
        }
        return false;
    };
    const auto refused = [&] {
        if (work.refusal.empty()) return false;
        core::MUESTRAERROR(work.refusal);
        return true;
    };
    if (!check(false) || refused()) return std::nullopt;
    // Each entry stands alone in the books: those of a closed year are left
    // out on a No, and the rest imported.
    if (!work.closedYears.confirm(
            "asiento", "asientos",
            core::TRADUCE_("Con No, esos asientos no se importan y los demás sí.")) &&
        (!check(true) || refused()))
        return std::nullopt;
    if (work.movements.empty() && work.unbalanced.empty() && work.outside.empty() &&
        work.uncoded.empty() && work.closed.empty() && work.undated.empty()) {
        core::MUESTRAERROR(core::TRADUCE_("No hay ningún asiento entre estos límites") + "\r\n" +
                           boundsText(range));
        return std::nullopt;
    }
    EntryImportResult result;
    result.unbalanced = work.unbalanced;
    result.outside = work.outside;
    result.uncoded = work.uncoded;
    result.closed = work.closed;
    result.undated = work.undated;
    result.cutTexts = work.cutTexts;
    // Every entry of the range left out: nothing of the company is touched,
    // not even the record of imports.
    if (work.movements.empty()) {
        tellLeftOut(result);
        return result;
    }
    core::MENSESPERA(core::TRADUCE_("Importando asientos"), false, work.rows);
    auto& chart =
        data::companyTable<data::FCUENTAS>(data::kCuentas, data::orders::cuentas::kCuenta);
    auto& headers = data::companyTable<data::FEXTRAS>(data::kExtras);
    auto& lines = data::companyTable<data::FEXAPUNTES>(data::kExapun);
    try {
        // One save: a run that fails is taken back whole at once, one that
        // is killed at the next opening (a save left by an earlier killed
        // run is taken back here first, and told).
        data::SaveMark save(core::TRADUCE_("la importación de asientos de ContaPlus"));
        // Every read of these tables during the run (the chart's lookups,
        // the numbering, the posting) goes through these same objects.
        common::TableBatches batches{&chart, &headers, &lines,
                                     &data::companyTable<data::FDIARIO>(data::kDiario),
                                     &data::companyTable<data::FDIARIOTXT>(data::kDiarioTxt)};
        for (const auto& [code, title] : work.newAccounts) {
            if (!core::appendOrTell(chart)) return std::nullopt;
            chart.CUENTA(code);
            chart.TEXTO(title);
            ++result.accountsCreated;
            if (runtime::isBlankText(title)) result.unnamedAccounts.push_back(code);
        }
        accounting::ExtraMovementWriter writer;
        std::int64_t rows = 0;
        for (const accounting::ExtraGenerado& movement : work.movements) {
            save.tellWhenTakenBack(takenBackText(result.movements + 1));
            writer.GRABA(movement);
            rows += work.rowsOf[static_cast<std::size_t>(result.movements)];
            ++result.movements;
            result.lines += static_cast<int>(movement.lineas.size());
            core::MENSESPERAPOSICION(rows);
        }
        batches.finish();
        save.commit();
    } catch (const runtime::Error& e) {
        core::FINMENSESPERA();
        // The driver's own words stay as the detail after the file.
        core::MUESTRAERROR((e.fileName().empty()
                                ? e.description()
                                : core::_2(core::TRADUCE_("No se ha podido escribir %1 (%2)"),
                                           platform::storedPath(e.fileName()), e.description())) +
                           "\r\n" + core::TRADUCE_("No se ha importado ningún asiento"));
        return std::nullopt;
    }
    core::FINMENSESPERA();
    tellLeftOut(result);
    return result;
}

void RECUPERAIMPORTACIONCONTAPLUS() {
    common::ImportMark mark(importMarkFile());
    if (!mark.left()) return;
    // A mark another copy's run holds is that run's, still writing.
    const RunLock running(importLockFile());
    if (!running.held()) return;
    common::BulkWriteGuard guard(common::BulkWriteGuard::Right::Edit);
    if (!guard.admitted()) return;
    takeBackAndTell(mark);
}

void IMPORTARASIENTOSCONTAPLUS() {
    const auto choice = platform::ui().askChoice(
        {}, core::TRADUCE_("¿ Qué importamos desde CONTAPLUS ?"),
        {core::TRADUCE_("Asientos entre dos fechas"), core::TRADUCE_("Asientos entre dos números")},
        0);
    if (!choice) return;
    EntryRange range;
    if (*choice == 0) {
        const auto dates = platform::ui().askDateRange({}, {}, {});
        if (!dates) return;
        range.from = dates->from;
        range.to = dates->to;
    } else {
        range.by = EntryRange::By::Numbers;
        const std::string caption = core::TRADUCE_("Apunte a importar desde ContaPLUS");
        const auto first =
            platform::ui().askDigits(core::TRADUCE_("Desde Asiento :"), caption, 0, 7);
        if (!first || *first < 1) return;
        const auto last =
            platform::ui().askDigits(core::TRADUCE_("Hasta Asiento :"), caption, 0, 7);
        if (!last || *last < 1) return;
        range.first = static_cast<long>(*first);
        range.last = static_cast<long>(*last);
    }
    // Whatever the files refuse is told before anything is written.
    std::optional<ContaPlusJournal> journal = readContaPlusJournal(importFolder());
    if (!journal || !journalCodesStayApart(*journal)) return;
    if (!common::BulkWriteGuard::mayWrite(common::BulkWriteGuard::Right::Edit) ||
        !tablesWritableOrTell(kWrittenTables))
        return;
    const auto result = importContaPlusEntries(*journal, range);
    if (!result) return;
    core::MENSAJE(
        core::_3(
            core::TRADUCE_(result->movements == 1 ? "Importado %1 con %2; cuentas creadas : %3"
                                                  : "Importados %1 con %2; cuentas creadas : %3"),
            counted(static_cast<std::size_t>(result->movements), "asiento", "asientos"),
            counted(static_cast<std::size_t>(result->lines), "apunte", "apuntes"),
            groupedNumber(result->accountsCreated)) +
        unnamedText(result->unnamedAccounts) + cutTextsText(result->cutTexts) +
        unmarkedFilesText(journal->unmarked, journal->encoding));
}

}  // namespace vyr::exchange
