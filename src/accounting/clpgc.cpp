/*
 * Loads a chart plan from its folder into ABLOQUES and answers from those blocks its title,
 * accounts, groups and conversion lists. ALEELISTA finds the plans on disk, entryOf checks a name
 * against them, and LEEFICHERO_ fills the blocks in a fixed order: cuentas.dbf, the text of
 * pgc.ini and, on a full read, the adaptation from the settings. An object holds one plan at a
 * time, so the title and choice methods, which read plans as they go, replace what was held. The
 * rest writes the groups file and finds or asks for the plan recorded for a company.
 */
#include "accounting/clpgc.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "common/company_routines.h"
#include "common/ficherotxt.h"
#include "common/text_routines.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "dbf/dbserver.h"
#include "platform/directory.h"
#include "platform/paths.h"
#include "platform/user_interface.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"

namespace vyr::accounting {

namespace fs = std::filesystem;

namespace {

// Ends in a slash because ALEELISTA appends folder names to it directly.
constexpr const char* kPlanFolder = "modelos/estandar/pgcs/";

// The escapes of a description-file value, replaced in this order.
std::string unescapePlanValue(std::string value) {
    // "%p" comes after the letter escapes so that a percent sign it produces is not read again as
    // one of them: "%pn" ends as the text "%n", not as a line end.
    static const std::pair<const char*, const char*> kEscapes[] = {
        {"%n", "\r\n"}, {"%t", "\t"}, {"%b", " "}, {"%p", "%"}, {"%-", "#"}};
    for (const auto& [escape, text] : kEscapes) value = runtime::strtran(value, escape, text);
    return value;
}

std::string withoutBlanksAndTabs(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c != ' ' && c != '\t') out.push_back(c);
    }
    return out;
}

std::string trimmedText(const runtime::Value& value) {
    return std::string(runtime::rtrim(value.isString() ? value.asString() : std::string()));
}

}  // namespace

common::CLLL_BLOQUE* CLPGC::CREABLOQUE_(std::string_view name) {
    ABLOQUES.emplace_back().PONNOMBRE(name);
    return &ABLOQUES.back();
}

common::CLLL_BLOQUE* CLPGC::DAMEBLOQUE_(std::string_view name) {
    for (common::CLLL_BLOQUE& block : ABLOQUES) {
        if (block.NOMBRE == name) return &block;
    }
    return nullptr;
}

const common::CLLL_BLOQUE* CLPGC::DAMEBLOQUE_(std::string_view name) const {
    // The cast is harmless because the other overload only searches; the result is const again on
    // return.
    return const_cast<CLPGC*>(this)->DAMEBLOQUE_(name);
}

std::vector<PlanEntry> CLPGC::ALEELISTA(bool withNoPlan) {
    std::vector<PlanEntry> list;
    const std::string folder = platform::joinPath(core::CARPETARAIZ, kPlanFolder);
    for (const platform::DirEntry& entry : platform::listDirectory(folder + "pgc*", "D")) {
        // The name is upper-cased for comparison, while the path keeps the folder's own spelling:
        // "pgcx" gives the name "PGCX" and a path through "pgcx/pgc.ini".
        list.push_back({runtime::upper(entry.name), folder + entry.name + "/pgc.ini"});
    }
    if (withNoPlan) list.push_back({kSinPlan, ""});
    return list;
}

std::optional<PlanEntry> CLPGC::entryOf(std::string_view name) {
    const std::string wanted = runtime::upper(runtime::alltrim(name));
    // No plan is answered before the folder is listed, so "SINPLAN" never matches a plan on disk.
    if (wanted.empty() || wanted == kSinPlan) return std::nullopt;
    for (PlanEntry& entry : ALEELISTA()) {
        if (entry.name == wanted) return std::move(entry);
    }
    return std::nullopt;
}

std::string CLPGC::ROTULOSINPLAN() { return core::TRADUCE_("Sin plan contable asociado"); }

std::string CLPGC::TITULO(std::string_view plan) {
    const auto entry = entryOf(plan);
    if (!entry) return ROTULOSINPLAN();
    // This replaces the blocks held by the object; a caller that still needs a full plan must read
    // it again afterwards or use another object.
    LEEFICHERO_(entry->name, entry->file, true);
    return GENERAL("TITULO");
}

bool CLPGC::LEEPGC_(std::string_view plan, bool onlyGeneral) {
    const auto entry = entryOf(plan);
    if (!entry) return false;
    return LEEFICHERO_(entry->name, entry->file, onlyGeneral);
}

bool CLPGC::LEEFICHERO_(std::string_view plan, std::string_view file, bool onlyGeneral) {
    // Only a path of the plan list is read: a name or path from elsewhere
    // (settings, another company) never points the reader at other files.
    const auto entry = entryOf(plan);
    // The path must equal the listed one character for character. A refusal comes before the
    // blocks are cleared, so the plan held until then survives it.
    if (!entry || entry->file != file) return false;
    ABLOQUES.clear();
    // Read before the text so that CUENTAS is the first block and a [CUENTAS] section of pgc.ini
    // adds to it instead of opening a second one. It also runs when only GENERAL is wanted.
    LEECUENTAS_(platform::splitPath(file).folder);
    std::string text;
    common::FICHEROTXT reader(file);
    reader.LEER();
    while (!reader.EOF_()) {
        text += reader.READLN();
        text += '\n';
    }
    reader.CLOSE();
    leeTexto(text, onlyGeneral);
    // Merged last because it extends CUENTAS and CONVERSION, which must be complete by then.
    if (!onlyGeneral && SIPARGEN) LEEPARGEN_(entry->name);
    return true;
}

void CLPGC::leeTexto(std::string_view text, bool onlyGeneral) {
    // An index and not a pointer, because appending a block can move the others in memory. It is
    // empty until the first header appears.
    std::optional<std::size_t> current;
    bool sawGeneral = false;
    for (const std::string& raw : common::ADIVPALABRAS(text, "\n")) {
        std::string line(
            runtime::alltrim(raw.ends_with('\r') ? raw.substr(0, raw.size() - 1) : raw));
        if (line.empty() || line.front() == '#') continue;
        // The cut is at the last '#', so an earlier one stays in the value: "K=a # b # c" gives
        // "K=a # b". Escapes are resolved after the cut, which lets "%-" put a '#' in a value
        // without starting a comment.
        if (const std::size_t hash = line.rfind('#'); hash != std::string::npos) {
            line = std::string(runtime::rtrim(line.substr(0, hash)));
            if (line.empty()) continue;
        }
        if (line.front() == '[') {
            // The first and last characters are dropped as the brackets: "[grupos]" gives
            // "GRUPOS", and "[]" gives an empty name.
            const std::string name(runtime::alltrim(
                runtime::upper(line.size() > 2 ? line.substr(1, line.size() - 2) : "")));
            // Sections placed before GENERAL are still read, and a repeated GENERAL header does
            // not stop the reading.
            if (onlyGeneral && sawGeneral && name != "GENERAL") return;
            if (name == "GENERAL") sawGeneral = true;
            // A header seen before resumes its block, so a section may be split in several places
            // of the file.
            current.reset();
            for (std::size_t i = 0; i < ABLOQUES.size(); ++i) {
                if (ABLOQUES[i].NOMBRE == name) {
                    current = i;
                    break;
                }
            }
            if (!current) {
                CREABLOQUE_(name);
                current = ABLOQUES.size() - 1;
            }
            continue;
        }
        // Only the first '=' separates, so "K=a=b" gives the key "K" and the value "a=b". Lines
        // without '=' or ahead of the first header are skipped.
        const std::size_t equals = line.find('=');
        if (!current || equals == std::string::npos) continue;
        // Keys lose blanks and tabs even inside: "Mi clave = x" is stored as "MICLAVE". Lookups
        // therefore have to use upper case without blanks.
        const std::string key = withoutBlanksAndTabs(runtime::upper(line.substr(0, equals)));
        // Trimmed before the escapes are resolved, so a trailing blank written as "%b" is kept.
        // Blanks right after the '=' stay in the value.
        const std::string value =
            unescapePlanValue(std::string(runtime::rtrim(line.substr(equals + 1))));
        // A value of blanks or line ends written with escapes is a value.
        ABLOQUES[*current].PONVALORCONBLANCOS(key, value, true);
    }
}

void CLPGC::LEECUENTAS_(std::string_view folder) {
    // Created before the file is looked for, so the block exists, empty, even when the folder has
    // no cuentas.dbf.
    common::CLLL_BLOQUE* block = CREABLOQUE_("CUENTAS");
    const auto file = platform::findPath(platform::joinPath(folder, "cuentas.dbf"));
    if (!file) return;
    dbf::DBSERVER table(*file, true, true);
    const int code = table.FIELDPOS("CUENTA");
    const int name = table.FIELDPOS("TEXTO");
    // The code column is required; without the name column the accounts are still loaded, with
    // empty names.
    if (code == 0) return;
    std::vector<std::pair<std::string, std::string>> accounts;
    const std::uint32_t count = table.RECCOUNT();
    for (std::uint32_t r = 1; r <= count; ++r) {
        table.GOTO(r);
        if (table.DELETED()) continue;
        accounts.emplace_back(core::XCUENTA(trimmedText(table.FIELDGET(code))),
                              name ? trimmedText(table.FIELDGET(name)) : std::string());
    }
    table.CLOSE();
    for (const auto& [account, text] : accounts) {
        if (!account.empty()) block->PONVALOR(account, text, true);
    }
}

void CLPGC::LEEPARGEN_(std::string_view plan) {
    mergeAdaptation(settings::programSettings().VALORCOMANDO(plan));
}

void CLPGC::mergeAdaptation(std::string_view record) {
    // Two characters or fewer cannot hold a part letter with useful content, so the plan stays as
    // read.
    if (record.size() <= 2) return;
    std::string accounts;
    std::string equivalences;
    // The parts are told apart by their first letter, not by position: "C430,Clientes;572,Bancos"
    // adds the accounts 430 and 572. If a letter is repeated, its last part counts.
    for (const std::string& part : common::ADIVPALABRAS(record, "\xB7")) {
        if (part.starts_with('C')) accounts = part.substr(1);
        if (part.starts_with('E')) equivalences = part.substr(1);
    }
    common::CLLL_BLOQUE* block = DAMEBLOQUE_("CUENTAS");
    if (!block) block = CREABLOQUE_("CUENTAS");
    for (const std::string& piece : common::ADIVPALABRAS(accounts, ";")) {
        // A piece that does not split into exactly a code and a name is passed over.
        const auto fields = common::ADIVPALABRAS(piece, ",");
        if (fields.size() == 2) block->PONVALOR(fields[0], fields[1], true);
    }
    common::CLLL_BLOQUE* conversion = DAMEBLOQUE_("CONVERSION");
    if (equivalences.size() <= 1 || !conversion) return;
    const auto entries = conversion->LISTACLAVESVALORES();
    // The record does not say which source plan its equivalences belong to, so they are added only
    // when the plan converts from a single one. They go after the plan's own, joined with ";".
    if (entries.size() != 1) return;
    conversion->PONVALOR(entries[0].first, entries[0].second + ";" + equivalences, false);
}

std::string CLPGC::GENERAL(std::string_view key) const { return V("GENERAL", key); }

std::string CLPGC::V(std::string_view block, std::string_view key) const {
    const common::CLLL_BLOQUE* found = DAMEBLOQUE_(block);
    if (!found) return {};
    return found->V(key).value_or(std::string());
}

std::vector<std::pair<std::string, std::string>> CLPGC::LISTACUENTAS_() const {
    std::vector<std::pair<std::string, std::string>> list;
    const common::CLLL_BLOQUE* block = DAMEBLOQUE_("CUENTAS");
    if (!block) return list;
    // Different keys can normalise to one code. The first sets the place in the list and the last
    // sets the name: 430 A, 572 B, 430 C gives 430 C, 572 B.
    std::map<std::string, std::size_t> position;
    for (const auto& [key, value] : block->LISTACLAVESVALORES()) {
        std::string code = core::XCUENTA(key);
        auto [it, added] = position.emplace(code, list.size());
        if (added) {
            list.emplace_back(std::move(code), value);
        } else {
            list[it->second].second = value;
        }
    }
    return list;
}

std::optional<std::vector<std::pair<std::string, std::string>>> CLPGC::CLAVESVALORES_(
    std::string_view block) const {
    const common::CLLL_BLOQUE* found = DAMEBLOQUE_(block);
    if (!found) return std::nullopt;
    return found->LISTACLAVESVALORES();
}

std::optional<PlanEntry> CLPGC::ELIGEUNO() {
    std::vector<PlanEntry> plans;
    std::vector<std::string> titles;
    for (PlanEntry& entry : ALEELISTA()) {
        // Reading for the titles leaves the last plan read in the object, not the chosen one, and
        // only as far as GENERAL. The caller has to load its choice.
        LEEFICHERO_(entry.name, entry.file, true);
        if (!DAMEBLOQUE_("GENERAL")) break;
        titles.push_back(GENERAL("TITULO"));
        plans.push_back(std::move(entry));
    }
    if (plans.empty()) return std::nullopt;
    titles.push_back(ROTULOSINPLAN());
    const auto chosen = platform::ui().askChoice(core::TRADUCE_("Plan contable"),
                                                 core::TRADUCE_("Plan contable"), titles, 0);
    if (!chosen || *chosen < 0 || *chosen >= static_cast<int>(titles.size())) return std::nullopt;
    // `titles` has one item more than `plans`: with three plans, answers 0 to 2 are plans and 3 is
    // no plan.
    if (*chosen == static_cast<int>(plans.size())) return PlanEntry{kSinPlan, ""};
    return plans[static_cast<std::size_t>(*chosen)];
}

std::optional<PlanConversionChoice> CLPGC::ELIGEUNOCONVERSION() {
    std::vector<PlanConversionChoice> candidates;
    std::vector<std::string> titles;
    for (PlanEntry& entry : ALEELISTA()) {
        // Read in full, since a read limited to GENERAL can stop before reaching CONVERSION.
        LEEFICHERO_(entry.name, entry.file, false);
        const auto conversions = CLAVESVALORES_("CONVERSION");
        if (!conversions || conversions->empty()) continue;
        titles.push_back(GENERAL("TITULO"));
        candidates.push_back({std::move(entry), conversions->front().first});
    }
    if (candidates.empty()) return std::nullopt;
    std::size_t chosen = 0;
    if (candidates.size() > 1) {
        const auto answer = platform::ui().askChoice(core::TRADUCE_("Plan contable"),
                                                     core::TRADUCE_("Plan contable"), titles, 0);
        if (!answer || *answer < 0 || *answer >= static_cast<int>(candidates.size())) {
            return std::nullopt;
        }
        chosen = static_cast<std::size_t>(*answer);
    }
    const PlanConversionChoice& choice = candidates[chosen];
    // The loop left the last listed plan in the object, so the chosen one is read again, even when
    // it was the only candidate.
    LEEFICHERO_(choice.plan.name, choice.plan.file, false);
    return choice;
}

std::vector<std::pair<std::string, PlanEntry>> CLPGC::ELIGEUNOMENU(bool withNoPlan) {
    std::vector<std::pair<std::string, PlanEntry>> items;
    for (PlanEntry& entry : ALEELISTA(withNoPlan)) {
        // The entry for no plan has no file to read, so its title comes from the fixed label.
        if (entry.name == kSinPlan) {
            items.emplace_back(ROTULOSINPLAN(), std::move(entry));
            continue;
        }
        LEEFICHERO_(entry.name, entry.file, true);
        items.emplace_back(GENERAL("TITULO"), std::move(entry));
    }
    return items;
}

std::string CLPGC::CGENERAGRUPOSTMP() const {
    std::string text;
    // A plan without a GRUPOS block gives an empty text, not a failure.
    if (const auto groups = CLAVESVALORES_("GRUPOS")) {
        for (const auto& [key, value] : *groups) text += key + "\xB7" + value + "\r\n";
    }
    return text;
}

bool CLPGC::CGENERAGRUPOS() const {
    const std::string folder = settings::companySettings().PATH;
    // Written beside and swapped in: readers find the old groups or the new
    // ones, never a part.
    const auto target = platform::resolvePath(platform::joinPath(folder, "apcuentas.dat"));
    if (!target) return false;
    const std::string beside = platform::storedPath(*target) + ".nuevo";
    // If this write fails, the groups in use have not been touched.
    if (!common::JMEMOWRITE(beside, CGENERAGRUPOSTMP())) return false;
    std::error_code error;
    // The overload with an error code reports a failed swap as false instead of throwing.
    fs::rename(*platform::resolvePath(beside), *target, error);
    return !error;
}

void CLPGC::MIRAPGC() {
    settings::RPARAMETROS& company = settings::companySettings();
    const std::string plan = runtime::upper(company.PGC);
    // "SINPLAN" counts as an answer already given. The user is asked only when the setting is
    // empty or names a plan that is not in the list.
    if (plan == kSinPlan || entryOf(plan)) return;
    core::MENSAJE(core::TRADUCE_(
        "En esta empresa no se ha indicado el plan contable que corresponde a las cuentas que "
        "utiliza.%n%nA continuación se procede a solicitarlo.%n%n%tImportante : al elegirlo no "
        "se produce ninguna conversión de cuentas.%n%tSi precisa un cambio de cuentas, use la "
        "opción del menú Contabilidad, Otros, Cambio de plan contable."));
    const auto chosen = ELIGEUNO();
    // Cancelling is recorded as "SINPLAN" as well, so the question does not come back for this
    // company.
    company.PGC = chosen ? chosen->name : std::string(kSinPlan);
    company.GRABAR(false);
}

std::string PGCEMPRESA(int company) {
    const settings::RPARAMETROS& open = settings::companySettings();
    // The open company is answered from the settings in memory, without reading its table.
    if (company != 0 && !open.PATH.empty() && static_cast<int>(open.NUMEMPRESA) == company) {
        return open.PGC;
    }
    const std::string folder = company == 0 ? std::string("base") : common::DIREMPRESA(company);
    const std::string fallback = company == 0 ? std::string() : std::string(kSinPlan);
    const auto file = platform::findPath(
        platform::joinPath(platform::joinPath(core::CARPETARAIZ, folder), "PARAM.dbf"));
    if (!file) return fallback;
    dbf::DBSERVER table(*file, true, true);
    const int label = table.FIELDPOS("ETIQUETA");
    const int text = table.FIELDPOS("TEXTO");
    if (label == 0 || text == 0) return fallback;
    const std::uint32_t count = table.RECCOUNT();
    for (std::uint32_t r = 1; r <= count; ++r) {
        table.GOTO(r);
        if (table.DELETED()) continue;
        // The first live record labelled PGC answers, even with an empty text; the fallback is for
        // a table with no such record.
        if (trimmedText(table.FIELDGET(label)) == "PGC") return trimmedText(table.FIELDGET(text));
    }
    return fallback;
}

void MIRAPGC() { CLPGC().MIRAPGC(); }

}  // namespace vyr::accounting
