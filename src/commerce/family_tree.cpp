/*
 * Holds the family tree in memory as a flat list in which a family's branch is one contiguous run,
 * edits that list, and writes it back as two whole tables. load fills the list in record order,
 * and COMPRUEBALISTA repairs the parents and sorts it into pre-order. The edits need that order,
 * because branchEnd finds a branch by scanning forward from its head. They change only the list
 * and raise the modified flag, which load and a successful GRABAR lower. GRABAR writes the
 * families in list order, so record order carries the order of brothers to the next load.
 */
#include "commerce/family_tree.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "common/company_file_swap.h"
#include "core/mensaje.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/company_context.h"
#include "data/company_tables.h"
#include "data/ffamilias.h"
#include "data/jserver.h"
#include "data/servidores.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "platform/paths.h"
#include "runtime/text.h"

namespace vyr::commerce {

namespace {

// Inventory lines hold FAMILIA in a field of three digits, so a larger number would not fit there.
constexpr int kMaximo = 999;
// GRABAR and recoverFamilySave must use the same marker and folder, since the recovery is asked
// for by that pair.
constexpr const char* kMarker = "familias";

std::filesystem::path companyFolder() { return data::companyContext().PATH(); }

}  // namespace

void FamilyTree::load() {
    entries_.clear();
    modified_ = false;
    auto& families = data::companyTable<data::FFAMILIAS>(data::kFamilias);
    families.SETORDER(data::orders::kRecordOrder);
    std::set<int> seen;
    for (families.GOTOP(); !families.EOF_(); families.SKIP()) {
        const int number = static_cast<int>(families.NUMERO());
        // The test for 0 comes first, so such numbers never enter the set. Of records 5, 0, 5 only
        // the first is kept: positions are looked up by number, and a second 5 could not be
        // reached.
        if (number <= 0 || !seen.insert(number).second) continue;
        Entry e;
        e.family.record = families.RECNO();
        e.family.number = number;
        e.family.parent = static_cast<int>(families.PADRE());
        e.family.text = families.FIELDGET("TEXTO").asString();
        e.family.discount = families.DCTO();
        e.family.discountKind = families.TDCTO().empty() ? " " : families.TDCTO();
        entries_.push_back(std::move(e));
    }
    for (Entry& e : entries_) e.labels = LEECARACTERISTICAS(e.family.number, false);
}

// Repairs in two passes, missing parents and then loops, before it sorts. The sort starts at 0 and
// follows parents downwards, so a family not linked to 0 would be dropped from the list.
std::string FamilyTree::COMPRUEBALISTA() {
    std::string report;
    auto correct = [&report](Family& f) {
        report += std::string(runtime::alltrim(f.text)) + " : " +
                  core::TRADUCE_("se corrige su posición") + "\r\n";
        f.parent = 0;
    };
    for (Entry& e : entries_) {
        if (e.family.parent != 0 && !entry(e.family.parent)) correct(e.family);
    }
    for (Entry& e : entries_) {
        int climb = e.family.parent;
        // Climbs until the top or the family itself. With parents 2 to 3 and 3 to 2, family 2
        // comes back to itself and goes to the top level; 3 then climbs 2, 0 and keeps its parent.
        // One correction opens the whole loop.
        for (std::size_t steps = 0; climb != 0 && climb != e.family.number; ++steps) {
            // A family that hangs below a loop without being on it would climb forever. It stops
            // here uncorrected, and is linked to the top again once a family on the loop is
            // corrected.
            if (steps > entries_.size()) break;
            climb = parentOf(climb);
        }
        if (climb != 0 && climb == e.family.number) correct(e.family);
    }
    // The list keeps pre-order: each family right after its parent's branch
    // as it was met.
    std::vector<Entry> ordered;
    std::function<void(int)> place = [&](int parent) {
        for (const Entry& e : entries_) {
            if (e.family.parent != parent) continue;
            ordered.push_back(e);
            place(e.family.number);
        }
    };
    place(0);
    entries_ = std::move(ordered);
    return report;
}

int FamilyTree::NUM2LISTA(int number) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].family.number == number) return static_cast<int>(i + 1);
    }
    return 0;
}

// The pointer goes into the list itself, so adding, removing, moving or reloading families can
// invalidate it.
const FamilyTree::Entry* FamilyTree::entry(int number) const {
    const int position = NUM2LISTA(number);
    return position ? &entries_[static_cast<std::size_t>(position - 1)] : nullptr;
}

int FamilyTree::parentOf(int number) const {
    const Entry* e = entry(number);
    return e ? e->family.parent : 0;
}

std::vector<int> FamilyTree::children(int number) const {
    std::vector<int> list;
    for (const Entry& e : entries_) {
        if (e.family.parent == number) list.push_back(e.family.number);
    }
    return list;
}

bool FamilyTree::inBranch(int number, int ancestor) const {
    for (std::size_t steps = 0; number != 0 && steps <= entries_.size(); ++steps) {
        if (number == ancestor) return true;
        number = parentOf(number);
    }
    // The climb ended without meeting the ancestor. 0 is the root above all families, so any
    // number counts as being in its branch.
    return ancestor == 0;
}

// Answers the position just past the branch. With the list 1, 4 (child of 1), 7 (child of 4), 2,
// both position 0 and position 1 give 3.
std::size_t FamilyTree::branchEnd(std::size_t position) const {
    const int number = entries_[position].family.number;
    std::size_t end = position + 1;
    while (end < entries_.size() && entries_[end].family.number != number &&
           inBranch(entries_[end].family.number, number))
        ++end;
    return end;
}

std::optional<int> FamilyTree::freeNumber() const {
    for (int n = 1; n <= kMaximo; ++n) {
        if (!entry(n)) return n;
    }
    return std::nullopt;
}

std::optional<int> FamilyTree::add(int parent, const Data& data) {
    const std::optional<int> number = freeNumber();
    if (!number) return std::nullopt;
    Entry e;
    e.family.number = *number;
    e.family.parent = parent;
    e.family.text = data.text;
    e.family.discount = data.discount;
    e.family.discountKind = data.discountKind;
    e.labels = data.labels;
    // The parent should be 0 or a listed family: an unknown one also gives position 0, which puts
    // the entry at the end but keeps the parent number as given.
    const int position = NUM2LISTA(parent);
    const std::size_t at =
        position ? branchEnd(static_cast<std::size_t>(position - 1)) : entries_.size();
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), std::move(e));
    modified_ = true;
    return number;
}

// Number, parent and place stay as they are, and the labels are replaced as a whole. An unknown
// number changes nothing and does not set the modified flag.
void FamilyTree::edit(int number, const Data& data) {
    const int position = NUM2LISTA(number);
    if (!position) return;
    Entry& e = entries_[static_cast<std::size_t>(position - 1)];
    e.family.text = data.text;
    e.family.discount = data.discount;
    e.family.discountKind = data.discountKind;
    e.labels = data.labels;
    modified_ = true;
}

void FamilyTree::remove(int number) {
    const int position = NUM2LISTA(number);
    if (!position) return;
    const auto first = entries_.begin() + (position - 1);
    entries_.erase(first, entries_.begin() + static_cast<std::ptrdiff_t>(branchEnd(
                                                 static_cast<std::size_t>(position - 1))));
    modified_ = true;
}

bool FamilyTree::move(int number, int target, Drop drop) {
    const int position = NUM2LISTA(number);
    // inBranch is also true when target and number are the same, so this one test covers a drop on
    // itself. A drop inside its own branch would cut the branch off from the root.
    if (!position || (target != 0 && (!entry(target) || inBranch(target, number)))) return false;
    const auto from = static_cast<std::size_t>(position - 1);
    std::vector<Entry> branch(entries_.begin() + static_cast<std::ptrdiff_t>(from),
                              entries_.begin() + static_cast<std::ptrdiff_t>(branchEnd(from)));
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(from),
                   entries_.begin() + static_cast<std::ptrdiff_t>(from + branch.size()));
    std::size_t at = entries_.size();
    int parent = target;
    if (target == 0) {
        at = drop == Drop::FirstChild || drop == Drop::Before ? 0 : entries_.size();
    } else {
        // The target is looked up again because cutting the branch out shifts later positions.
        // Moving 1 after 2 in 1, 4, 7, 2 leaves only 2, now at position 0, and the result is 2, 1,
        // 4, 7.
        const auto t = static_cast<std::size_t>(NUM2LISTA(target) - 1);
        switch (drop) {
            case Drop::LastChild:
                at = branchEnd(t);
                break;
            case Drop::FirstChild:
                at = t + 1;
                break;
            case Drop::After:
                // Goes past the target's whole branch; right behind the target itself it would
                // split that branch.
                at = branchEnd(t);
                parent = entries_[t].family.parent;
                break;
            case Drop::Before:
                at = t;
                parent = entries_[t].family.parent;
                break;
        }
    }
    // Only the head changes parent, as its descendants still name parents that moved along with
    // it.
    branch.front().family.parent = parent;
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), branch.begin(),
                    branch.end());
    modified_ = true;
    return true;
}

bool FamilyTree::GRABAR() {
    // An earlier interrupted swap is settled first, so that the copies below start from settled
    // tables.
    recoverFamilySave();
    data::BASESERVIDORES* registry = data::OSERVIDORES();
    if (registry) {
        registry->DBFCIERRA(data::kFamilias);
        registry->DBFCIERRA(data::kCaracteristicasFamilias);
    }
    {
        common::CompanyFileSwap swap(companyFolder(), kMarker);
        std::optional<std::filesystem::path> files[2];
        const std::string names[2] = {data::FFAMILIAS::layout().fileName,
                                      data::FFAMILIASC::layout().fileName};
        for (int i = 0; i < 2; ++i) {
            files[i] = swap.copyTable(names[i]);
            if (!files[i]) {
                core::MUESTRAERROR(
                    core::_1(core::TRADUCE_("No existe el fichero %1"),
                             platform::storedPath(companyFolder() / (names[i] + ".dbf"))));
                return false;
            }
        }
        {
            data::JSERVER families(*files[0], false);
            data::JSERVER labels(*files[1], false);
            labels.SETORDER(data::orders::kRecordOrder);
            // Each family's stored rows, in record order (the order of its
            // key).
            std::map<double, std::vector<std::uint32_t>> rows;
            for (labels.GOTOP(); !labels.EOF_(); labels.SKIP(1)) {
                if (!labels.DELETED())
                    rows[labels.FIELDGET("FAMILIA").asNumber()].push_back(labels.RECNO());
            }
            // Only the family table is emptied. The label table also holds rows of families not in
            // the list, which have to stay.
            if (!core::zapOrTell(families)) return false;
            // Packing waits until after the loop because it renumbers records, and the numbers
            // collected in rows must hold until the last family is written.
            bool removed = false;
            for (const Entry& e : entries_) {
                const std::vector<std::uint32_t>& old = rows[e.family.number];
                std::size_t written = 0;
                for (const CharacteristicLabel& l : e.labels) {
                    // An inherited label belongs to an ancestor; written here it would come back
                    // as the family's own on the next load.
                    if (!l.own) continue;
                    // Stored rows are reused first. With old rows 10, 11 and 14, two labels
                    // overwrite 10 and 11 and leave 14 to be deleted, while four labels use all
                    // three and append one.
                    if (written < old.size()) {
                        labels.GOTO(old[written]);
                    } else if (!core::appendOrTell(labels)) {
                        return false;
                    }
                    labels.FIELDPUT("FAMILIA", runtime::Value(e.family.number));
                    labels.FIELDPUT("CARNUM", runtime::Value(l.row));
                    labels.FIELDPUT("TEXTO", runtime::Value(l.name));
                    ++written;
                }
                for (; written < old.size(); ++written) {
                    labels.GOTO(old[written]);
                    if (!core::deleteOrTell(labels)) return false;
                    removed = true;
                }
                if (!core::appendOrTell(families)) return false;
                families.FIELDPUT("NUMERO", runtime::Value(e.family.number));
                families.FIELDPUT("PADRE", runtime::Value(e.family.parent));
                families.FIELDPUT("TEXTO", runtime::Value(e.family.text));
                families.FIELDPUT("DCTO", runtime::Value(e.family.discount));
                families.FIELDPUT("TDCTO", runtime::Value(e.family.discountKind));
            }
            // The working copy is ours alone, so the rows left over can go.
            if (removed && !core::packOrTell(labels)) return false;
            if (!core::commitOrTell(families) || !core::commitOrTell(labels)) return false;
        }
        // Both working tables went out of scope with the block above, so they are destroyed before
        // the swap. Each earlier return leaves without reaching this commit.
        swap.COMMIT();
    }
    modified_ = false;
    return true;
}

void recoverFamilySave() { common::CompanyFileSwap::RECOVER(companyFolder(), kMarker); }

}  // namespace vyr::commerce
