#pragma once

#include <string>
#include <vector>

#include "runtime/value.h"

namespace vyr::accounting {

class EDICIONASIENTOS;
class EntryPage;

// One merge key: the key, its description (translated) and the type of its
// value ("C" text, "N" number).
struct MergeKey {
    std::string key;
    std::string description;
    std::string type = "C";
};

// Where a merge writes its values: the mail-merge service of the program
// (XFUSION) or, in tests, a recorder.
class MergeTarget {
public:
    virtual ~MergeTarget() = default;
    // Asks for the template and the document to make; false when the user
    // cancels or the choice is not valid.
    virtual bool PROCESOINICIO() = 0;
    // Writes one value of class `clase` under `key`.
    virtual void GRABA(const std::string& clase, const std::string& key, const std::string& type,
                       const runtime::Value& value, int decimals) = 0;
    // Runs the merge and opens the result.
    virtual void PROCESOFINAL() = 0;
};

// What the entry tab asks of the document editor that owns it. The editor
// implements it; an editor with keys of its own overrides the two merge
// hooks (its keys contain "_" and it writes their values itself).
class EntryOwner {
public:
    virtual ~EntryOwner() = default;
    // The document's date as the editor shows it.
    virtual std::string CADFECHA() const = 0;
    // The editor is neither busy nor closing.
    virtual bool ACTIVA() const { return true; }
    // Appends the editor's own merge keys.
    virtual void CONTABILIDADFUSIONCLAVES(std::vector<MergeKey>& keys) { (void)keys; }
    // Writes the values of the editor's own merge keys.
    virtual void CONTABILIDADFUSION(MergeTarget& target) { (void)target; }
};

// What the entry tab shows of the document, besides the entry's lines: the
// caption, the document-level text, document reference and notes, and the
// document's date as the editor shows it.
struct EntryHeading {
    std::string caption;
    std::string text;
    std::string document;
    std::string notes;
    std::string date;
    // The text, or the caption when the text is empty.
    std::string title() const;
};

// The heading as the page shows it now and the owner's date.
EntryHeading entryHeading(const EntryPage& page, const EntryOwner& owner);

// The lines the merge covers: entries of more shown lines merge their first
// ones only.
inline constexpr std::size_t kMergeLines = 100;

// The merge keys of an entry of `lineCount` lines: ORIGEN, TITULO,
// DOCUMENTO, FECHAASIENTO, NOTAS.1 to NOTAS.3, then the nine keys of each
// line n (CUENTA.n, NOMCUENTA.n, CONCEPTO.n, TXTDEBE.n, TXTHABER.n,
// APDOCUMENTO.n, DEBE.n, HABER.n, IMPORTE.n), then the owner's own keys.
std::vector<MergeKey> entryMergeKeys(std::size_t lineCount, EntryOwner& owner);

// Merges the entry into a document: the keys of kMergeLines lines with their
// values, then the owner's own values. Nothing is written, and neither the
// owner nor the finish is called, when the target does not start.
void FUSION(const EDICIONASIENTOS& entry, const EntryHeading& heading, EntryOwner& owner,
            MergeTarget& target);

}  // namespace vyr::accounting
