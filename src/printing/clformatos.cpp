/*
 * Lists, edits, copies, deletes and prints the formats of one document kind, kept in one table per
 * scope. LEEDOCS gathers the records of the three scopes into docs_, and the other methods name a
 * format by its 1-based position there, so a position holds good until the list is read again.
 * Menu commands are bare numbers: menuItems lays the entries out in an order that MENUEJECUTA and
 * MENUEDITA undo by counting, and the three must change together. IMPRIMEV shares the records out
 * over sheets with REPARTE and collects pages in spool_, which several calls may fill before the
 * final one sends it out.
 */
#include "printing/clformatos.h"

#include <algorithm>
#include <array>
#include <utility>

#include "common/bulk_write_guard.h"
#include "common/company_settings.h"
#include "common/text_routines.h"
#include "core/mensaje.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/marcaposicion.h"
#include "data/record_lock.h"
#include "platform/file_routines.h"
#include "platform/paths.h"
#include "platform/user_interface.h"
#include "printing/print_jobs.h"
#include "printing/spool.h"
#include "runtime/codepage.h"
#include "runtime/numbers.h"
#include "runtime/service_hook.h"
#include "runtime/text.h"

namespace vyr::printing {

namespace {

constexpr std::string_view kSeparator = "\xB7";
constexpr std::string_view kCrLf = "\r\n";
// Command number of the first menu entry; the methods that decode a command subtract 201 so that
// entry counts as 1.
constexpr int kFirstMenuCommand = 202;
// Format numbers run from 1 to this within a kind and scope.
constexpr int kMaxFormatNumber = 1000;

runtime::ServiceHook<DocumentOutput> installedOutput;

// Cuts at the first bar, so a later one stays in the settings: "3·1·0|VISTA=S" gives "VISTA=S".
// Without a bar there are no settings.
std::string settingsPart(std::string_view memo) {
    const std::size_t bar = memo.find('|');
    return bar == std::string_view::npos ? std::string() : std::string(memo.substr(bar + 1));
}

// The value of the first settings line with `key`; nothing without one.
std::optional<std::string> setting(std::string_view memo, std::string_view key) {
    for (const std::string& line : common::ADIVPALABRAS(settingsPart(memo), kCrLf)) {
        // Splits at the first "=", so a value may itself hold one. The key must match exactly,
        // blanks and case included.
        const std::size_t eq = line.find('=');
        if (eq != std::string::npos && std::string_view(line).substr(0, eq) == key) {
            return line.substr(eq + 1);
        }
    }
    return std::nullopt;
}

// A submenu is a nested array whose first element is its title and whose others are its entries.
runtime::Value submenu(std::string title, const runtime::Array& items) {
    runtime::Array menu{runtime::Value(std::move(title))};
    menu.insert(menu.end(), items.begin(), items.end());
    return runtime::Value::array(std::move(menu));
}

std::string trimmed(std::string_view text) { return std::string(runtime::alltrim(text)); }

// Answers 0, which callers take as nothing chosen.
int defaultMenu(platform::WindowHandle, const runtime::Array&, int) { return 0; }

// A format whose number is below 1 or taken by a later record of its scope
// gets the first free number above its own (from 1 for one below 1) for which
// the company write lock is granted, written under that lock and marked used.
// 0, the number kept, when the lock is refused for every free number up to
// kMaxFormatNumber or the write fails.
int renumberFormat(data::FFORMDOC& table, int number,
                   std::array<bool, kMaxFormatNumber + 1>& used) {
    // The search starts above the old number: 4 tries 5 first, while -3 and 0 both try 1.
    int free = std::max(number, 0) + 1;
    for (;; ++free) {
        while (free <= kMaxFormatNumber && used[std::size_t(free)]) ++free;
        if (free > kMaxFormatNumber) return 0;
        common::CompanyWriteLock lock;
        // A refused lock moves on to the next free number rather than trying the same one again,
        // which bounds the attempts by kMaxFormatNumber.
        if (!lock.held()) continue;
        if (!core::writableOrTell(table)) return 0;
        table.NUMERO(free);
        if (!core::commitOrTell(table)) return 0;
        break;
    }
    used[std::size_t(free)] = true;
    return free;
}

}  // namespace

DocumentOutput installDocumentOutput(DocumentOutput output) {
    return installedOutput.install(std::move(output));
}

DocumentOutput documentOutput() {
    DocumentOutput out = installedOutput.get();
    if (!out.menu) out.menu = defaultMenu;
    if (!out.printerSetup) {
        out.printerSetup = [](platform::WindowHandle, JPRINTEXTRA& printer) {
            return printer.ASEGURAIMPRESORA();
        };
    }
    if (!out.preview) {
        out.preview = [](platform::WindowHandle, const std::string&, data::JSERVER& spool,
                         JPRINTEXTRA& printer, bool) { IMPRIMEHOJAS(printer, spool); };
    }
    if (!out.pdf) {
        out.pdf = [](platform::WindowHandle, const std::string&, data::JSERVER& spool,
                     JPRINTEXTRA& printer) { IMPRIMEHOJAS(printer, spool); };
    }
    return out;
}

// Deals the records out to the sheet lines in order. For 25 records, a line with times 1 and
// capacity 10 followed by a repeating line with capacity 8 gives pages of 10, 8 and 7. Records
// still left after the last line get no page.
std::vector<PageShare> REPARTE(int records, const std::vector<int>& capacities,
                               const std::vector<SheetLine>& lines) {
    std::vector<PageShare> pages;
    int left = records;
    for (std::size_t i = 0; i < lines.size() && i < capacities.size(); ++i) {
        // The page keeps the index of the line, not the stored sheet number, because IMPRIMEV uses
        // it to index its loaded sheets.
        const int sheet = static_cast<int>(i);
        const int capacity = capacities[i];
        const bool always = lines[i].condition == 1;
        // A sheet with capacity 0 takes no records, so it gets a page just when its condition is
        // 1.
        if (capacity == 0) {
            if (always) pages.push_back({sheet, 0, true});
        } else if (left == 0) {
            if (!always) continue;
            // With no records at all, or when the last page already belongs to a line with
            // condition 1, there is nothing to move over and the sheet prints empty.
            if (pages.empty() || pages.back().always) {
                pages.push_back({sheet, 0, true});
            } else if (pages.back().records <= capacity) {
                // The last page's records fit on this sheet, so it takes that page over instead of
                // adding one: 8 records on the page before and capacity 10 give a single page of 8
                // on this sheet.
                pages.back().sheet = sheet;
                pages.back().always = true;
            } else {
                // The records do not fit, so one moves across to give this sheet a line: 8 records
                // with capacity 5 become pages of 7 and 1. The page before holds more than the
                // capacity, hence at least 2, and is not emptied.
                --pages.back().records;
                pages.push_back({sheet, 1, true});
            }
        } else if (lines[i].times == 1) {
            const int taken = std::min(left, capacity);
            pages.push_back({sheet, taken, always});
            left -= taken;
        } else {
            // A positive capacity takes at least one record on each pass, which ends the loop;
            // capacity 0 was dealt with above.
            while (left > 0) {
                const int taken = std::min(left, capacity);
                pages.push_back({sheet, taken, always});
                left -= taken;
            }
        }
    }
    return pages;
}

std::vector<SheetLine> formatSheetLines(std::string_view memo) {
    std::vector<SheetLine> lines;
    // Without a bar, find answers npos and the whole memo is the list of lines.
    const std::string_view list = memo.substr(0, memo.find('|'));
    for (const std::string& line : common::ADIVPALABRAS(list, kCrLf)) {
        // Blank lines hold no sheet; COPIAHOJAS, for one, ends its last line with a line break
        // right before the bar.
        if (line.empty()) continue;
        const std::vector<std::string> f = common::ADIVPALABRAS(line, kSeparator);
        // A part that is absent reads 0, so a line of just "3" is sheet 3 with times 0 and
        // condition 0.
        const auto field = [&](std::size_t i) {
            return i < f.size() ? static_cast<int>(memoValue(f[i])) : 0;
        };
        lines.push_back({field(0), field(1), field(2)});
    }
    return lines;
}

bool formatPreview(std::string_view memo) {
    // The preview is on when the key is absent; once it is present, a value other than "S" turns
    // it off, an empty one included.
    const auto value = setting(memo, "VISTA");
    return !value || *value == "S";
}

bool formatPrinterSetup(std::string_view memo) {
    if (memo.find('|') == std::string_view::npos) return true;
    // A format that names the PDF printer skips the setup dialog, whatever CONFIMP says.
    if (settingsPart(memo).find(kPdfPrinter) != std::string::npos) return false;
    const auto value = setting(memo, "CONFIMP");
    return !value || *value == "S";
}

// Answers null when the memo stores no printer, size or orientation, which tells the caller to
// pick a printer itself.
std::unique_ptr<JPRINTEXTRA> formatPrinter(std::string_view memo) {
    std::unique_ptr<JPRINTEXTRA> printer;
    if (memo.find('|') == std::string_view::npos) return printer;
    for (const std::string& line : common::ADIVPALABRAS(settingsPart(memo), kCrLf)) {
        const std::size_t eq = line.find('=');
        // formatMemo writes a key with nothing after "=" when there is no printer; skipping it
        // lets such a memo read back as null.
        if (eq == std::string::npos || eq + 1 == line.size()) continue;
        const std::string key = line.substr(0, eq);
        const std::string value = line.substr(eq + 1);
        if (key == "IMPRESORA") {
            // This replaces a printer made by an earlier size or orientation line, so IMPRESORA
            // has to come before them, as formatMemo writes it.
            printer = std::make_unique<JPRINTEXTRA>(value);
        } else if (key == runtime::w1252("TAMAÑO")) {
            if (!printer) printer = std::make_unique<JPRINTEXTRA>(std::string_view());
            printer->PONPAPERSIZE(value);
        } else if (key == "ORIENTACION") {
            if (!printer) printer = std::make_unique<JPRINTEXTRA>(std::string_view());
            printer->ORIENTATION(static_cast<int>(memoValue(value)));
        }
    }
    return printer;
}

// Writes what formatSheetLines, formatPreview, formatPrinterSetup and formatPrinter read. Lines
// {3, 1, 0} and {4, 0, 1} give "3·1·0", a line break, "4·0·1", then the bar and the settings.
std::string formatMemo(const std::vector<SheetLine>& lines, bool preview, bool printerSetup,
                       const JPRINTEXTRA* printer) {
    std::string memo;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) memo += kCrLf;
        memo += std::to_string(lines[i].sheet) + std::string(kSeparator) +
                std::to_string(lines[i].times) + std::string(kSeparator) +
                std::to_string(lines[i].condition);
    }
    // The bar is written even with no sheet lines: without it the readers would find no settings
    // and fall back to their defaults.
    memo += "|VISTA=" + std::string(preview ? "S" : "N") + std::string(kCrLf);
    memo += "CONFIMP=" + std::string(printerSetup ? "S" : "N") + std::string(kCrLf);
    memo += "IMPRESORA=" + (printer ? printer->CNOMBRE() : std::string()) + std::string(kCrLf);
    // The key holds a letter outside ASCII, so it passes through the same conversion here as in
    // formatPrinter; otherwise the two would not match.
    memo += runtime::w1252("TAMAÑO=") + (printer ? printer->CPAPERSIZE() : std::string()) +
            std::string(kCrLf);
    memo += "ORIENTACION=" + (printer ? std::to_string(printer->ORIENTATION()) : std::string());
    return memo;
}

// The kind is cut or padded to exactly two characters, "A" becoming "A ", because it is compared
// as a whole with TIPO and with the keys of the defaults file.
DocumentFormats::DocumentFormats(std::string kind, std::string title, platform::WindowHandle window,
                                 FormatPrintOwner& owner)
    : kind_(runtime::padr(runtime::left(kind, 2), 2)),
      title_(std::move(title)),
      window_(window),
      owner_(owner) {}

DocumentFormats::~DocumentFormats() = default;

// Rebuilds the list from the tables and answers its length. It can also write, since records with
// a bad or repeated number are renumbered on the way. References into the former list are no
// longer valid afterwards.
int DocumentFormats::LEEDOCS() {
    docs_.clear();
    for (int scope : {kScopeEstandar, kScopeComun, kScopeParticular}) {
        auto table = openFormatTable(scopeFolder(scope), false);
        if (!table) continue;
        // Starts afresh for each scope, so two scopes may hold the same number.
        std::array<bool, kMaxFormatNumber + 1> used{};
        // Walks from the last record to the first, so among equal numbers the later record keeps
        // its own: if records 1 and 2 both have 3, record 2 keeps it and record 1 gets 4 when that
        // is free.
        for (table->GOBOTTOM(); !table->EOF_() && !table->BOF(); table->SKIP(-1)) {
            if (table->DELETED() || table->TIPO() != kind_) continue;
            int number = static_cast<int>(table->NUMERO());
            // A number above kMaxFormatNumber is listed as it stands; the bound also keeps it from
            // indexing past the end of used.
            if (number < 1 || (number <= kMaxFormatNumber && used[std::size_t(number)])) {
                if (const int free = renumberFormat(*table, number, used); free != 0) number = free;
            } else if (number <= kMaxFormatNumber) {
                used[std::size_t(number)] = true;
            }
            // RECNO goes into the entry because GRABA and BORRA find the record again by it, not
            // by number.
            docs_.push_back(
                {scope,
                 {table->RECNO(), table->TIPO(), number, table->TEXTO(), table->ENBLANCO(),
                  static_cast<int>(table->COPIAS()), table->DATOS()}});
            if (table->RECNO() == 1) break;
        }
    }
    // Sorts by falling scope, then by name without trailing blanks. menuItems needs the scopes
    // grouped to place its dividers, and MENUEDITA needs the standard formats last, since it takes
    // the deletable ones as the first positions.
    std::stable_sort(docs_.begin(), docs_.end(), [](const FormatEntry& a, const FormatEntry& b) {
        if (a.scope != b.scope) return a.scope > b.scope;
        return runtime::rtrim(a.format.TEXTO) < runtime::rtrim(b.format.TEXTO);
    });
    read_ = true;
    return static_cast<int>(docs_.size());
}

// Reads the tables just when the list is not current; setting read_ to false forces a new reading
// at the next use.
void DocumentFormats::MIRADOCS() {
    if (!read_) LEEDOCS();
}

const std::vector<FormatEntry>& DocumentFormats::ADOCS() {
    MIRADOCS();
    return docs_;
}

int DocumentFormats::NBORRABLES() {
    const auto& docs = ADOCS();
    return static_cast<int>(std::count_if(
        docs.begin(), docs.end(), [](const FormatEntry& e) { return e.scope != kScopeEstandar; }));
}

// Answers 0 for a position outside the list, which callers use as their range check.
int DocumentFormats::POSICIONTIPO(int position) {
    if (position < 1 || position > NDOCS()) return 0;
    return docs_[static_cast<std::size_t>(position - 1)].scope;
}

// A position outside the list makes at() throw, so check it first. The reference points into docs_
// and dies with the next LEEDOCS; copy the record before a call that reads the list again.
const FormatRecord& DocumentFormats::record(int position) {
    return ADOCS().at(static_cast<std::size_t>(position - 1)).format;
}

std::vector<CLAPUFORM> DocumentFormats::ACAPUNTES() {
    std::vector<CLAPUFORM> fields = owner_.FMINITRABAJO(0);
    for (CLAPUFORM& f : fields) {
        // A field without a label gets one built from its name, so it can still be told apart in a
        // list.
        if (f.CTEXTO.empty())
            f.CTEXTO = core::_1(core::TRADUCE_("Etiqueta %1 (vacía)"), f.SCAMPO.name());
    }
    return fields;
}

std::vector<FormatVariable> DocumentFormats::ACMASVARIABLES() { return owner_.FMLISTAVARIABLES(); }

// Loads the stored sheets that the lines name. The sheets found and the lines added to kept stay
// in step, index by index, which REPARTE and IMPRIMEV depend on. Lines are appended to kept, so
// the caller empties it first.
std::vector<std::unique_ptr<FORMATOHOJA>> DocumentFormats::POSICIONHOJAS(
    int position, const std::vector<SheetLine>& lines, std::vector<SheetLine>* kept) {
    const std::vector<CLAPUFORM> fields = ACAPUNTES();
    const std::vector<FormatVariable> variables = ACMASVARIABLES();
    std::vector<std::unique_ptr<FORMATOHOJA>> sheets;
    if (lines.empty()) return sheets;
    const std::string folder = scopeFolder(POSICIONTIPO(position));
    for (const SheetLine& line : lines) {
        const auto stored = readSheet(folder, kind_, line.sheet);
        if (!stored) continue;
        sheets.push_back(std::make_unique<FORMATOHOJA>(&owner_, stored->memo, fields, variables));
        if (kept) kept->push_back(line);
    }
    return sheets;
}

// Rewrites the format at a position, or adds one to the given scope when the position is 0.
// Answers the new length of the list, or nothing when a step fails.
std::optional<int> DocumentFormats::GRABA(int position, int scope, FormatRecord format) {
    // The record to rewrite is the one the caller saw, whatever the list
    // holds once it is read again under the lock.
    std::uint32_t recno = 0;
    if (position != 0) {
        if (position > NDOCS()) return std::nullopt;
        // For an existing format the entry's own scope replaces the argument, so a rewrite cannot
        // move it to another table.
        scope = docs_[static_cast<std::size_t>(position - 1)].scope;
        recno = docs_[static_cast<std::size_t>(position - 1)].format.record;
    }
    // Held until the method returns, so choosing the next number and writing it happen under one
    // lock.
    common::CompanyWriteLock lock;
    if (!lock.held()) return std::nullopt;
    // Read again under the lock, so that the highest number below takes in formats saved by others
    // since the last reading.
    LEEDOCS();
    auto table = openFormatTable(scopeFolder(scope), true);
    if (!table) return std::nullopt;
    if (recno != 0) {
        if (!table->GOTO(recno) || table->EOF_()) return std::nullopt;
    } else {
        int highest = 0;
        // Looks at every listed scope, not just the target one: with 3 in one scope and 7 in
        // another, the new format gets 8.
        for (const FormatEntry& e : docs_) highest = std::max(highest, e.format.NUMERO);
        format.NUMERO = highest + 1;
        if (!table->APPEND()) return std::nullopt;
    }
    table->TIPO(kind_);
    table->NUMERO(format.NUMERO);
    table->TEXTO(format.TEXTO);
    table->ENBLANCO(format.ENBLANCO);
    table->COPIAS(format.COPIAS);
    table->DATOS(format.DATOS);
    if (!core::commitOrTell(*table)) return std::nullopt;
    // Lets go of the table before LEEDOCS opens the same one again.
    table.reset();
    return LEEDOCS();
}

void DocumentFormats::BORRA(int position) {
    const int scope = POSICIONTIPO(position);
    if (scope == 0) return;
    if (scope == kScopeEstandar) {
        core::MUESTRAERROR(core::TRADUCE_("Los formatos estandar no se pueden borrar"));
        return;
    }
    // A copy, because the record number must still be at hand after the question and the list is
    // read again below.
    const FormatRecord format = record(position);
    if (!core::PREGUNTA(
            core::_1(core::TRADUCE_("¿ Borramos el formato %1 ? (La hoja asociada no se borrará)"),
                     trimmed(format.TEXTO)))) {
        return;
    }
    {
        // One record of a shared table: its own lock is enough.
        auto table = openFormatTable(scopeFolder(scope), false);
        if (!table || !table->GOTO(format.record) || table->EOF_()) return;
        if (!data::lockCurrentOrTell(*table)) return;
        table->DELETE();
        const bool written = core::commitOrTell(*table);
        table->UNLOCK();
        if (!written) return;
    }
    // The table opened above is gone by now, as its block has ended. The positions after the
    // deleted one move up.
    LEEDOCS();
}

// Stores a copy of each sheet of the format in the target scope and answers a memo that names the
// copies. Settings are carried over unchanged; a sheet that cannot be read or saved loses its
// line.
std::string DocumentFormats::COPIAHOJAS(int position, int scope) {
    const FormatRecord format = record(position);
    const std::vector<SheetLine> lines = formatSheetLines(format.DATOS);
    if (lines.empty()) return format.DATOS;
    const std::string from = scopeFolder(POSICIONTIPO(position));
    const std::string to = scopeFolder(scope);
    const std::vector<CLAPUFORM> fields = ACAPUNTES();
    const std::vector<FormatVariable> variables = ACMASVARIABLES();
    std::string memo;
    for (const SheetLine& line : lines) {
        const auto stored = readSheet(from, kind_, line.sheet);
        if (!stored) continue;
        const FORMATOHOJA sheet(&owner_, stored->memo, fields, variables);
        // Passing 0 asks for a new sheet, and the answer is the number it got, or 0 on failure.
        const int number =
            saveSheet(to, kind_, 0, stored->name + "-" + core::TRADUCE_("Nueva"), sheet.ESCRIBE());
        if (number == 0) continue;
        // Just the sheet number changes: if sheet 3 is saved as 12, "3·1·0" becomes "12·1·0".
        memo += std::to_string(number) + std::string(kSeparator) + std::to_string(line.times) +
                std::string(kSeparator) + std::to_string(line.condition) + std::string(kCrLf);
    }
    if (format.DATOS.find('|') != std::string::npos) memo += "|" + settingsPart(format.DATOS);
    return memo;
}

// One file in the company folder serves all kinds, so writing the default of one must keep the
// records of the others.
std::string DocumentFormats::defaultsFile() const {
    return platform::joinPath(common::companySettings().PATH(), "FormDef.txt");
}

// Finds the position of the default format, or 0 without one. The file holds records of kind,
// scope letter and number, split by commas and joined by the separator; a file that cannot be read
// counts as empty.
int DocumentFormats::PORDEFECTOPOSICION() {
    const std::string text = platform::readWholeFile(defaultsFile()).value_or("");
    for (const std::string& rec : common::ADIVPALABRAS(text, kSeparator)) {
        const std::vector<std::string> f = common::ADIVPALABRAS(rec, ",");
        if (f.empty() || f[0] != kind_) continue;
        const int scope = f.size() > 1 ? scopeOfLetter(f[1]) : 0;
        const int number = f.size() > 2 ? static_cast<int>(memoValue(runtime::alltrim(f[2]))) : 0;
        if (scope == 0) return 0;
        const auto& docs = ADOCS();
        for (std::size_t i = 0; i < docs.size(); ++i) {
            if (docs[i].scope == scope && docs[i].format.NUMERO == number) {
                return static_cast<int>(i) + 1;
            }
        }
        // The first record of this kind decides. When its format is no longer listed, there is no
        // default.
        return 0;
    }
    return 0;
}

// Works as a switch: choosing the format that is already the default removes the record, and
// another choice replaces it.
void DocumentFormats::PORDEFECTOGRABA(int position) {
    const int scope = POSICIONTIPO(position);
    if (scope == 0) return;
    const std::string letter(1, scopeLetter(scope));
    // Written at width 3, and the test for the present default compares this text as it is;
    // PORDEFECTOPOSICION trims it before reading the number.
    const std::string number = runtime::str(record(position).NUMERO, 3);
    std::vector<std::vector<std::string>> records;
    const std::string text = platform::readWholeFile(defaultsFile()).value_or("");
    for (const std::string& rec : common::ADIVPALABRAS(text, kSeparator)) {
        records.push_back(common::ADIVPALABRAS(rec, ","));
    }
    const auto mine = std::find_if(records.begin(), records.end(),
                                   [&](const auto& f) { return !f.empty() && f[0] == kind_; });
    if (mine == records.end()) {
        records.push_back({kind_, letter, number});
    } else if (mine->size() > 2 && (*mine)[1] == letter && (*mine)[2] == number) {
        records.erase(mine);
    } else {
        *mine = {kind_, letter, number};
    }
    std::string out;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (i) out += kSeparator;
        for (std::size_t j = 0; j < records[i].size(); ++j) {
            if (j) out += ",";
            out += records[i][j];
        }
    }
    if (!platform::REEMPLAZAFICHERO(defaultsFile(), out)) {
        core::MUESTRAERROR(
            core::_1(core::TRADUCE_("No se ha podido grabar el fichero %1"), defaultsFile()));
    }
}

// Without edit this is a flat list of the formats; with it, the full tree. The order of the
// entries fixes their command numbers. For 3 formats, 2 of them deletable: 1 to 3 print, 4 to 6
// set the default, then modify 3, delete 2, and for each of two scopes one blank and 3 copies.
runtime::Array DocumentFormats::menuItems(bool edit) {
    const int n = NDOCS();
    const int standing = PORDEFECTOPOSICION();
    runtime::Array all;
    runtime::Array deletable;
    for (int i = 1; i <= n; ++i) {
        const FormatEntry& e = docs_[static_cast<std::size_t>(i - 1)];
        std::string text;
        if (i == standing) text += "=";
        // Marks the place where the scope changes from the entry above; the "=" of the default
        // format comes before it.
        if (i > 1 && docs_[static_cast<std::size_t>(i - 2)].scope != e.scope) text += "%";
        text += trimmed(e.format.TEXTO) + " [" + scopeName(e.scope) + "]";
        all.push_back(runtime::Value(text));
        if (e.scope != kScopeEstandar) deletable.push_back(runtime::Value(text));
    }
    if (!edit) return all;
    const auto tr = [](const char* text) { return core::TRADUCE_(text); };
    runtime::Array menu;
    if (n > 0) {
        menu.push_back(submenu(tr("Imprimir con ..."), all));
        menu.push_back(submenu("%" + tr("Establecer por defecto"), all));
    }
    runtime::Array editing;
    if (n > 0) editing.push_back(submenu(tr("Modificar/Consultar"), all));
    if (!deletable.empty()) editing.push_back(submenu("%" + tr("Borrar"), deletable));
    // Both scopes get the same shape, a blank entry and then one copy entry per format, which
    // MENUEDITA counts through twice.
    const auto newIn = [&](std::string title) {
        runtime::Array items{runtime::Value(tr("En blanco"))};
        if (n > 0) items.push_back(submenu("%" + tr("Copia de ..."), all));
        return submenu(std::move(title), items);
    };
    editing.push_back(submenu(
        (n > 0 ? "%" : "") + tr("Crear nuevo"),
        {newIn(tr("Particular de esta empresa")), newIn("%" + tr("Común a todas las empresas"))}));
    menu.push_back(submenu((n > 0 ? "%" : "") + tr("Editar"), editing));
    return menu;
}

void DocumentFormats::MENULANZA(bool all) {
    chooseFromMenu(all, [this](int chosen) { MENUEJECUTA(chosen, title_); });
}

void DocumentFormats::chooseFromMenu(bool all, const std::function<void(int command)>& run) {
    const runtime::Array items = menuItems(all);
    // No formats and no editing leave nothing to show, so no menu opens.
    if (items.empty()) return;
    if (const int chosen = documentOutput().menu(window_, items, kFirstMenuCommand)) run(chosen);
}

void DocumentFormats::MENUEJECUTA(int item, const std::string& title) {
    MIRADOCS();
    // With 3 formats, command 202 prints the first, 205 switches the default of the first, and 208
    // gives k = 7, which goes to MENUEDITA as entry 1.
    const int k = item - (kFirstMenuCommand - 1);
    const int n = NDOCS();
    if (k >= 1 && k <= n) {
        IMPRIMEV(k, false, nullptr, true, true, title);
    } else if (k > n && k <= 2 * n) {
        PORDEFECTOGRABA(k - n);
    } else if (k > 2 * n) {
        MENUEDITA(k - 2 * n);
        // Editing may have changed the tables, so the next use reads them again.
        read_ = false;
    }
}

// Prints with the default format if there is one, else with the sole format. With several and no
// default the user picks from the flat list, and with none nothing happens.
void DocumentFormats::PORDEFECTOIMPRIME(const std::string& title) {
    int position = PORDEFECTOPOSICION();
    if (position == 0) {
        const int n = NDOCS();
        if (n > 1) {
            if (const int chosen =
                    documentOutput().menu(window_, menuItems(false), kFirstMenuCommand)) {
                MENUEJECUTA(chosen, title);
            }
            return;
        }
        if (n == 0) return;
        position = 1;
    }
    IMPRIMEV(position, false, nullptr, true, true, title);
}

// Translates a command into a position without running it. With 3 formats, 203 gives 2 and 205
// gives 0.
int DocumentFormats::MENUEJECUTANUMIMPRESION(int item) {
    const int k = item - (kFirstMenuCommand - 1);
    return k >= 1 && k <= NDOCS() ? k : 0;
}

// Undoes the order of the edit submenu. With 3 formats, 2 deletable: 1 to 3 modify, 4 and 5
// delete, 6 is blank and 7 to 9 are copies for Particular, 10 is blank and 11 to 13 are copies for
// Comun. Entry 12 drops to 7 after the first two groups, and 7 - 2 - 3 = 2 copies the second
// format.
void DocumentFormats::MENUEDITA(int item) {
    const int n = NDOCS();
    const int m = NBORRABLES();
    if (n > 0 && item <= n) return MENUEDITAUNO(item, POSICIONTIPO(item));
    if (n > 0 && item - n <= m) return BORRA(item - n);
    item -= n + m;
    if (item == 1) return MENUEDITAUNO(0, kScopeParticular);
    if (n > 0 && item - 1 <= n) return MENUEDCOPIADE(kScopeParticular, item - 1);
    if (item - 1 - n == 1) return MENUEDITAUNO(0, kScopeComun);
    if (n > 0 && item - 2 - n >= 1 && item - 2 - n <= n) {
        MENUEDCOPIADE(kScopeComun, item - 2 - n);
    }
}

void DocumentFormats::MENUEDCOPIADE(int scope, int position) {
    // Taken by value because its memo and name change here; the old NUMERO does not matter, since
    // GRABA with position 0 assigns a new one.
    FormatRecord copy = record(position);
    copy.DATOS = COPIAHOJAS(position, scope);
    copy.TEXTO = trimmed(copy.TEXTO) + core::TRADUCE_("-Nuevo");
    if (GRABA(0, scope, copy))
        core::MENSAJE(core::_1(core::TRADUCE_("Creado el formato : %1"), copy.TEXTO));
}

void DocumentFormats::MENUEDITAUNO(int position, int scope) {
    // Binding the reference to a member of the returned temporary keeps the whole object alive
    // until the end of the method.
    const auto& edit = documentOutput().editFormat;
    if (!edit) {
        core::NODISPONIBLE(core::TRADUCE_("Edición de formatos"));
        return;
    }
    // An editor that answers nothing leaves the format as it was.
    if (auto format = edit(window_, *this, position, scope))
        GRABA(position, scope, std::move(*format));
}

// Prints one format, alone or as part of a run. In a run the first call passes newSpool and the
// last passes finalCall; the calls between add their pages to the same spool_ and return without
// output. The loaded sheets are kept between calls while the position stays the same.
void DocumentFormats::IMPRIMEV(int position, bool testView, JPRINTEXTRA* printer, bool newSpool,
                               bool finalCall, const std::string& title) {
    MIRADOCS();
    if (position < 1 || position > NDOCS()) return;
    // The owner window's table walks its records for the print; it is put
    // back where the user left it when the run ends or is cancelled.
    data::MARCAPOSICION ownerPosition(owner_.DB());
    const FormatRecord format = record(position);
    if (newSpool || batchPosition_ != position) {
        batchLines_.clear();
        batchSheets_ = POSICIONHOJAS(position, formatSheetLines(format.DATOS), &batchLines_);
        batchPosition_ = position;
    }
    const int copies = format.COPIAS < 1 ? 1 : format.COPIAS;
    int blanks = 0;
    // Asked on the final call alone, so a run puts the question once, and its blanks go to the
    // last document.
    if (format.ENBLANCO && finalCall) {
        blanks = static_cast<int>(
            platform::ui()
                .askDigits(core::TRADUCE_("Reg. en blanco:"),
                           core::TRADUCE_("Indicar el número de registros en blanco"), 0, 7)
                .value_or(0));
        blanks = std::max(blanks, 0);
    }
    std::vector<std::string> names;
    for (const auto& sheet : batchSheets_) {
        for (const std::string& name : sheet->variableNames()) names.push_back(name);
    }
    // The owner is told the variable names of all the sheets before its work is set up and its
    // lines are counted.
    owner_.FMCONTROL(names);
    owner_.FMINITRABAJO(0);
    // Blank lines take up room like real ones, so they count when the pages are shared out.
    const int records = owner_.FMNUMAPUNTES() + blanks;
    std::vector<int> capacities;
    for (const auto& sheet : batchSheets_) {
        capacities.push_back(sheet->APNUMERO == 0 ? 0 : sheet->NUMREGISTROS());
    }
    const std::vector<PageShare> pages = REPARTE(records, capacities, batchLines_);

    // Owns the printer that the raw pointer refers to from here on, so it must live until the
    // output below is done.
    std::unique_ptr<JPRINTEXTRA> chosen;
    // A printer passed by the caller is used as it comes, without the stored settings or the setup
    // dialog.
    if (finalCall && !printer) {
        chosen = formatPrinter(format.DATOS);
        bool setup = formatPrinterSetup(format.DATOS);
        if (!chosen || chosen->CNOMBREPAPEL().empty()) {
            // The stored printer is not on this system: the default one
            // prints, the format keeps the printer it names.
            chosen = std::make_unique<JPRINTEXTRA>(std::string_view());
            setup = true;
            // A system without any printer still prints the document: to
            // a PDF file, through the preview when the format shows it.
            if (!chosen->ASEGURAIMPRESORA()) {
                chosen = std::make_unique<JPRINTEXTRA>(kPdfPrinter);
                setup = false;
            }
        }
        // Cancelling drops the whole run, including pages that earlier calls put in the spool.
        if (setup && !documentOutput().printerSetup(window_, *chosen)) {
            spool_.reset();
            batchSheets_.clear();
            ownerPosition.RECUPERA();
            return;
        }
        printer = chosen.get();
    }
    if (newSpool || !spool_) spool_ = CREADBHOJA();

    int page = 1;
    int blanksLeft = blanks;
    const int total = static_cast<int>(pages.size());
    for (const PageShare& share : pages) {
        // Blanks are used up from the first page on: 12 records and 3 blanks at 10 per page give 3
        // blanks with 7 records, then 5 records.
        const int pageBlanks = std::min(blanksLeft, share.records);
        blanksLeft -= pageBlanks;
        FORMATOHOJA& sheet = *batchSheets_[static_cast<std::size_t>(share.sheet)];
        const std::string memo =
            sheet.IMPRIMEVDIF(share.records - pageBlanks, pageBlanks, page, total);
        ++page;
        // Copies follow each other page by page, 1, 1, 2, 2, and share one memo, so they carry the
        // same page number.
        for (int c = 0; c < copies; ++c) appendPage(*spool_, memo);
    }

    if (!finalCall) return;
    const std::string shownTitle = trimmed(title);
    // The preview comes first, even for a PDF printer; without it a PDF printer goes to the pdf
    // output and others print directly.
    if (formatPreview(format.DATOS)) {
        documentOutput().preview(window_, shownTitle, *spool_, *printer, testView);
    } else if (printer->SIPDF) {
        documentOutput().pdf(window_, shownTitle, *spool_, *printer);
    } else {
        IMPRIMEHOJAS(*printer, *spool_);
    }
    // Closed after the output calls, which take their pages from it.
    spool_->CLOSE();
    spool_.reset();
    batchSheets_.clear();
    // No position is 0, so the next call loads its sheets afresh.
    batchPosition_ = 0;
    ownerPosition.RECUPERA();
}

// Registers the factory that builds a DocumentFormats for each request; building one reads no
// table, as that waits until the list is needed.
void installDocumentFormats() {
    installFormatsFactory([](const std::string& kind, const std::string& title,
                             platform::WindowHandle window, FormatPrintOwner& owner) {
        return std::make_unique<DocumentFormats>(kind, title, window, owner);
    });
}

}  // namespace vyr::printing
