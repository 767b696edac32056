/*
 * Builds the list of mail-merge keys for an accounting entry and writes their values to a merge
 * target. FUSION walks the list made by entryMergeKeys, splits numbered keys into name and
 * position, and looks each value up in the print rows, the notes or the heading. The editor that
 * owns the entry takes part twice, first adding its own keys at the end of the list and later
 * writing their values.
 */
#include "accounting/entry_merge.h"

#include <array>

#include "accounting/entry_edit.h"
#include "accounting/entry_page.h"
#include "common/text_routines.h"
#include "core/traduce.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::accounting {

namespace {

// The nine keys of a line, in order, with their descriptions.
struct LineKey {
    const char* name;
    const char* description;
};
// The order here is the order of the keys within each line. A key added here also needs its case
// in lineValue, or it merges as empty text, and one in amountKey if it is a number.
constexpr std::array<LineKey, 9> kLineKeys{{
    {"CUENTA", "Cuenta del apunte"},
    {"NOMCUENTA", "Nombre de la cuenta del apunte"},
    {"CONCEPTO", "Concepto del apunte"},
    {"TXTDEBE", "Importe al debe como texto del apunte"},
    {"TXTHABER", "Importe al haber como texto del apunte"},
    {"APDOCUMENTO", "Documento del apunte"},
    {"DEBE", "Importe al debe del apunte"},
    {"HABER", "Importe al haber del apunte"},
    {"IMPORTE", "Importe del apunte"},
}};

// Decides the type both when the keys are listed and when their values are written, so the two
// stay in agreement.
bool amountKey(std::string_view name) {
    return name == "DEBE" || name == "HABER" || name == "IMPORTE";
}

// The value of a line key for print row `row` (nullptr beyond the rows).
runtime::Value lineValue(std::string_view name, const EntryPrintRow* row) {
    if (amountKey(name)) {
        // Without a row an amount is still a number, 0, and the rest empty text, so the value
        // matches the type written beside it.
        if (!row) return runtime::Value(0.0);
        return runtime::Value(name == "DEBE"    ? row->debit
                              : name == "HABER" ? row->credit
                                                : row->amount);
    }
    if (!row) return runtime::Value(std::string());
    if (name == "CUENTA") return runtime::Value(row->account);
    if (name == "NOMCUENTA") return runtime::Value(row->name);
    if (name == "CONCEPTO")
        return runtime::Value(runtime::isBlankText(row->text) ? row->name : row->text);
    if (name == "TXTDEBE") return runtime::Value(row->debitText);
    if (name == "TXTHABER") return runtime::Value(row->creditText);
    if (name == "APDOCUMENTO") return runtime::Value(row->document);
    return runtime::Value(std::string());
}

// The value of a head key.
std::string headValue(std::string_view key, const EntryHeading& heading) {
    if (key == "ORIGEN") return heading.caption;
    if (key == "TITULO") return heading.title();
    if (key == "DOCUMENTO") return heading.document;
    if (key == "FECHAASIENTO") return heading.date;
    return {};
}

}  // namespace

std::string EntryHeading::title() const { return runtime::isBlankText(text) ? caption : text; }

EntryHeading entryHeading(const EntryPage& page, const EntryOwner& owner) {
    // The initialisers follow the field order of EntryHeading. Trailing blanks are cut from the
    // text and the document reference only.
    return {page.caption(), std::string(runtime::rtrim(page.text())),
            std::string(runtime::rtrim(page.document())), page.notes(), owner.CADFECHA()};
}

std::vector<MergeKey> entryMergeKeys(std::size_t lineCount, EntryOwner& owner) {
    std::vector<MergeKey> keys{
        {"ORIGEN", core::TRADUCE_("Título original del asiento")},
        {"TITULO", core::TRADUCE_("Título del asiento")},
        {"DOCUMENTO", core::TRADUCE_("Documento")},
        {"FECHAASIENTO", core::TRADUCE_("Fecha del asiento")},
    };
    for (int k = 1; k <= 3; ++k) {
        const std::string n = std::to_string(k);
        keys.push_back(
            {"NOTAS." + n, core::_1(core::TRADUCE_("Línea %1 de observaciones"), n), "C"});
    }
    for (std::size_t line = 1; line <= lineCount; ++line) {
        const std::string n = std::to_string(line);
        for (const LineKey& key : kLineKeys)
            keys.push_back({std::string(key.name) + "." + n,
                            core::TRADUCE_(key.description) + " " + n,
                            amountKey(key.name) ? "N" : "C"});
    }
    // With 100 lines the list holds 4 + 3 + 900 = 907 keys before the owner adds its own.
    owner.CONTABILIDADFUSIONCLAVES(keys);
    return keys;
}

void FUSION(const EDICIONASIENTOS& entry, const EntryHeading& heading, EntryOwner& owner,
            MergeTarget& target) {
    // The owner's key hook runs here, before the target starts; its value hook runs only once
    // PROCESOINICIO has succeeded.
    const std::vector<MergeKey> keys = entryMergeKeys(kMergeLines, owner);
    const std::vector<EntryPrintRow> rows = entry.ALISTALV(kMergeLines);
    const std::vector<std::string> notes = common::ADIVPALABRAS(heading.notes, "\r\n");
    const int decimals = settings::companySettings().DECIMALES;
    if (!target.PROCESOINICIO()) return;
    for (const MergeKey& key : keys) {
        const std::size_t dot = key.key.find('.');
        std::string_view name = key.key;
        runtime::Value value;
        if (dot != std::string::npos) {
            name = std::string_view(key.key).substr(0, dot);
            // For CUENTA.12 the name is CUENTA and n is 12, read from row index 11; a suffix that
            // is not a number gives 0 and so falls outside the ranges tested below.
            const long n = std::atol(key.key.c_str() + dot + 1);
            if (name == "NOTAS") {
                value = runtime::Value(n >= 1 && static_cast<std::size_t>(n) <= notes.size()
                                           ? notes[static_cast<std::size_t>(n - 1)]
                                           : std::string());
            } else {
                const bool inRows = n >= 1 && static_cast<std::size_t>(n) <= kMergeLines &&
                                    static_cast<std::size_t>(n) <= rows.size();
                value = lineValue(name, inRows ? &rows[static_cast<std::size_t>(n - 1)] : nullptr);
            }
        } else if (key.key.find('_') != std::string::npos) {
            // An undotted key with an underscore belongs to the owner, which writes its value in
            // CONTABILIDADFUSION.
            continue;
        } else {
            value = runtime::Value(headValue(key.key, heading));
        }
        target.GRABA("D", key.key, amountKey(name) ? "N" : "C", value, decimals);
    }
    // The owner's values must reach the target before PROCESOFINAL, which runs the merge with what
    // has been written.
    owner.CONTABILIDADFUSION(target);
    target.PROCESOFINAL();
}

}  // namespace vyr::accounting
