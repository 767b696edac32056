#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "accounting/plan_mapping.h"
#include "common/clll_base.h"
#include "runtime/value.h"

namespace vyr::dbf {
class DBSERVER;
}

namespace vyr::accounting {

// One entry of the plan list: the plan's name (its folder name in upper case)
// and the path of its description file "pgc.ini". {"SINPLAN", ""} stands for
// no plan.
struct PlanEntry {
    std::string name;
    std::string file;
    bool operator==(const PlanEntry&) const = default;
};

// A plan chosen for its conversion: its entry and the plan it converts from
// (the key of its first CONVERSION entry).
struct PlanConversionChoice {
    PlanEntry plan;
    std::string from;
};

// The name that stands for no plan.
inline constexpr const char* kSinPlan = "SINPLAN";

// One official chart plan in memory: the blocks of its description file
// "pgc.ini" (GENERAL, CUENTAS, CONVERSION, GRUPOS...), the block CUENTAS first
// and filled from the plan folder's "cuentas.dbf", and the user's adaptation
// of the plan merged from the general settings. Plans are the folders
// "pgc*" under the data root's "modelos/estandar/pgcs/"; a plan is read only
// through an entry of that list, so no other path is ever opened as a plan.
//
// The object also runs the conversion of codes from another plan
// (CONVERSIONCUENTAS, CONVERSIONDBF) and the plan change of the open company
// (CAMBIAPLAN, plan_change.cpp).
class CLPGC {
public:
    explicit CLPGC(bool mergeAdaptation = true) : SIPARGEN(mergeAdaptation) {}

    // The plan's blocks in order of first appearance.
    std::vector<common::CLLL_BLOQUE> ABLOQUES;
    // The last conversion: {old code, new code}, both normalised.
    std::vector<CodePair> ACCAMBIO;
    // A full read merges the plan adaptation of the general settings.
    bool SIPARGEN = true;

    // A new empty block appended; the pointer lives until ABLOQUES changes.
    common::CLLL_BLOQUE* CREABLOQUE_(std::string_view name);
    // The first block of that exact name, or null.
    common::CLLL_BLOQUE* DAMEBLOQUE_(std::string_view name);
    const common::CLLL_BLOQUE* DAMEBLOQUE_(std::string_view name) const;

    // The plan list, in the order the listing returns the folders; with
    // `withNoPlan` the entry {"SINPLAN", ""} last.
    static std::vector<PlanEntry> ALEELISTA(bool withNoPlan = false);
    // The list entry of that plan name (compared in upper case), if any.
    static std::optional<PlanEntry> entryOf(std::string_view name);

    // The translated "Sin plan contable asociado".
    static std::string ROTULOSINPLAN();
    // The plan's title; ROTULOSINPLAN for "SINPLAN", an empty name or a name
    // not in the list.
    std::string TITULO(std::string_view plan);

    // Reads the plan of that name (false, reading nothing, when it is not in
    // the list); with `onlyGeneral` only as far as the block GENERAL.
    bool LEEPGC_(std::string_view plan, bool onlyGeneral = false);
    // Reads the description file of a plan list entry: `file` must be the
    // path the list gives for `plan`, else nothing is read and the answer is
    // false. The folder's "cuentas.dbf" is read first (block CUENTAS), then
    // the file; a full read merges the adaptation when SIPARGEN.
    bool LEEFICHERO_(std::string_view plan, std::string_view file, bool onlyGeneral);
    // Reads description-file text into the blocks (the parsing rules of
    // "pgc.ini"); with `onlyGeneral` it stops at the first header other than
    // GENERAL after a GENERAL header.
    void leeTexto(std::string_view text, bool onlyGeneral);
    // Adds a block CUENTAS from the folder's "cuentas.dbf" (nothing when it
    // is missing).
    void LEECUENTAS_(std::string_view folder);
    // Merges the plan adaptation record of that plan from the general
    // settings.
    void LEEPARGEN_(std::string_view plan);
    // Merges an adaptation record's text ("C" accounts "·" "E" equivalences).
    void mergeAdaptation(std::string_view record);

    // The value of a key of GENERAL; "" when missing.
    std::string GENERAL(std::string_view key) const;
    // The value of a key of a block; "" when the block or key is missing.
    std::string V(std::string_view block, std::string_view key) const;
    // The plan's accounts {normalised code, name}, one per code, the last
    // entry of a code winning.
    std::vector<std::pair<std::string, std::string>> LISTACUENTAS_() const;
    // The entries of a block, nothing when the block is missing.
    std::optional<std::vector<std::pair<std::string, std::string>>> CLAVESVALORES_(
        std::string_view block) const;

    // Lets the user choose a plan by its title (the last item being no plan):
    // the chosen entry, {"SINPLAN", ""}, or nothing when cancelled or when
    // there is no plan.
    std::optional<PlanEntry> ELIGEUNO();
    // The plans that convert from another plan; one is taken without asking,
    // several are offered by title. The object holds the chosen plan.
    std::optional<PlanConversionChoice> ELIGEUNOCONVERSION();
    // The items of the menu of plans: each plan's title and entry in list
    // order, then, with `withNoPlan`, ROTULOSINPLAN with {"SINPLAN", ""}.
    // Empty when there is no plan.
    std::vector<std::pair<std::string, PlanEntry>> ELIGEUNOMENU(bool withNoPlan);

    // The text of the plan's groups: key "·" value CR LF per entry of GRUPOS.
    std::string CGENERAGRUPOSTMP() const;
    // Replaces the open company's "apcuentas.dat" with that text (written
    // beside and swapped in).
    bool CGENERAGRUPOS() const;
    // Makes sure the open company has a plan recorded, asking for it.
    void MIRAPGC();

    // Conversion (plan_mapping.h for the mapping itself).
    //
    // The equivalence pairs of a list text.
    static std::vector<Equivalence> LISTAEQUIVALENCIAS_(std::string_view text);
    // The conversion table of the codes through the pairs, with this plan's
    // pending account (GENERAL PENDIENTE_APLICACION), at the digit count in
    // force.
    std::vector<CodePair> CONVIERTECUENTAS_(const std::vector<std::string>& codes,
                                            const std::vector<Equivalence>& pairs) const;
    // The new code of a code by ACCAMBIO ("" stays "").
    std::string CCAMBIAUNA_(std::string_view code) const;
    // Converts the code at `codePosition` (from 1) of every row from plan
    // `from` to plan `to`, and when `namePosition` is given sets there the
    // name the target plan gives the new code. Fills ACCAMBIO. False, rows
    // untouched, when a name is empty or "SINPLAN", the names are equal, the
    // target is not in the plan list, or it has no equivalence list from
    // `from`.
    bool CONVERSIONCUENTAS(std::string_view from, std::string_view to,
                           std::vector<runtime::Array>& rows, std::size_t codePosition,
                           std::size_t namePosition = 0);
    // The same over every record of an open table (record order), written
    // back record by record.
    bool CONVERSIONDBF(std::string_view from, std::string_view to, dbf::DBSERVER& table,
                       std::string_view codeField, std::string_view nameField = {});

    // Plan change of the open company (plan_change.cpp).
    //
    // Converts every account code of the company from plan `current` to the
    // target plan (read first from `target`, an entry of the plan list, when
    // given; else the plan held): the tables, contact memos, closing
    // templates file and account settings through the conversion table of
    // the company's accounts (group headings take no part), accounts merged
    // and renamed, the groups file replaced by the plan's groups, all at once
    // and recorded with the target as the company's plan; then writes and
    // opens the change report. Refused (false, after saying why, nothing
    // changed) when the target has no equivalence list from `current`, an
    // equivalence without target meets a plan without pending account, the
    // company is read-only, the user is no administrator or another copy
    // works on the company.
    bool CAMBIAPLAN(std::string_view current, const std::optional<PlanEntry>& target);
    // The accounts step on the chart's copy: each account whose code changes
    // takes its new code and the plan's name for it; then every later record
    // of an account code is deleted (the first by record number stays).
    void CCAMBIACUENTAS(dbf::DBSERVER& table) const;
    // The closing templates text with the accounts of its lines U and C
    // converted, every line ended with CR LF.
    std::string CCAMBIAPLCIERRE(std::string_view text) const;
    // Writes the change report of the accounts read before the change
    // {record, code, name} into a new temporary HTML file (every text
    // escaped), opens it in the browser and answers its name.
    std::string INFORME(const std::vector<std::array<std::string, 3>>& rows) const;

private:
    // The equivalence list that converts from `from`, or "" (the plan must
    // be held).
    std::string equivalenceText(std::string_view from) const;
};

// The main window's command "Cambio de plan contable": after the dangerous
// operation's confirmation, the user chooses the target plan for the open
// company, which is then converted (CAMBIAPLAN) or, for "SINPLAN", only
// recorded.
void CAMBIOPGC();

// The plan recorded for a company: the open company's setting PGC, or read
// from the company folder's "PARAM.dbf" (number 0: the folder "base");
// "SINPLAN" when a numbered company records none, "" for the base company.
std::string PGCEMPRESA(int company);

// Runs CLPGC::MIRAPGC for the open company.
void MIRAPGC();

}  // namespace vyr::accounting
