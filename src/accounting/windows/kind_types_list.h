#pragma once

#include <string>

#include "printing/windows/printed_table_list.h"

namespace vyr::accounting {

// A list of the types of one kind over their registry table (operation types,
// VAT types), which its holder scopes to the kind: "Otros" item 1 imports the
// kind's types from another company and shows the list again from the first.
class KindTypesList : public printing::PrintedTableList {
public:
    using PrintedTableList::PrintedTableList;

    void SETUP2(const std::string& kind) { kind_ = kind; }
    const std::string& kind() const { return kind_; }

    runtime::Value OTROS(int item) override;

protected:
    // The words naming the kind's types in the import's caption.
    virtual std::string importTitle() const = 0;

private:
    std::string kind_;
};

}  // namespace vyr::accounting
