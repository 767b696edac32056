#pragma once

#include <optional>
#include <string>
#include <vector>

#include "commerce/families.h"

namespace vyr::commerce {

// The family tree as its editor changes it: the families in pre-order (each
// family before its branch, brothers in their order), each with its own
// characteristic labels. Nothing reaches the tables until GRABAR.
class FamilyTree {
public:
    struct Entry {
        Family family;
        CharacteristicLabels labels;  // the family's own
    };
    // What the family edit dialog hands back.
    struct Data {
        std::string text;
        double discount = 0;
        std::string discountKind = " ";
        CharacteristicLabels labels;
    };
    // Where a moved family lands relative to the target.
    enum class Drop { LastChild, FirstChild, After, Before };

    // Reads the tables: records with a number above 0, the first of each
    // number; then COMPRUEBALISTA.
    void load();
    // COMPRUEBALISTA: a family whose parent does not exist, or which lies on
    // a loop of parents, becomes a top-level family; answers the lines that
    // report them (empty when all was right).
    std::string COMPRUEBALISTA();

    const std::vector<Entry>& entries() const { return entries_; }
    // NUM2LISTA: the position (from 1) of the family; 0 when none.
    int NUM2LISTA(int number) const;
    const Entry* entry(int number) const;
    // The family's children, in order.
    std::vector<int> children(int number) const;
    // Whether `number` is `ancestor` or lies in its branch.
    bool inBranch(int number, int ancestor) const;

    // The lowest number from 1 to 999 that no family has; nothing when all
    // are taken. Items that still name a removed family's number belong to
    // the family that takes it next.
    std::optional<int> freeNumber() const;
    // Adds a family as the last child of `parent` (0: top level); its number.
    std::optional<int> add(int parent, const Data& data);
    void edit(int number, const Data& data);
    // Removes the family and its branch.
    void remove(int number);
    // Moves the family with its branch; false (nothing moved) when the
    // target is the family itself or lies in its branch. The root (0) as
    // target: first or last top-level family.
    bool move(int number, int target, Drop drop);

    bool modified() const { return modified_; }

    // GRABAR: writes the family table anew, and each listed family's own
    // label rows over its old ones (further ones appended, those left over
    // blanked and deleted), beside the old tables,
    // and swaps them in, so an interruption leaves the old tree or the new
    // one whole (a swap caught half way is put right before the next save
    // and when the company opens, recoverFamilySave). Needs the company
    // exclusively. The rows of removed families stay until their number is
    // saved again; rows the editor does not list keep their place. False, the user
    // told, when a table is missing or could not be written: the tables are
    // as they were and the edited tree stays, modified, for another try.
    [[nodiscard]] bool GRABAR();

private:
    std::size_t branchEnd(std::size_t position) const;
    int parentOf(int number) const;

    std::vector<Entry> entries_;
    bool modified_ = false;
};

// Puts the family tables straight after a save that was interrupted.
void recoverFamilySave();

}  // namespace vyr::commerce
