/*
 * Keeps the maker in a function-local static, built on first use and handed out by reference, so
 * installing one is a plain assignment and ZI_ uses whichever was assigned last.
 */
#include "accounting/related_entity_services.h"

namespace vyr::accounting {

RelatedEntityColumnsMaker& relatedEntityColumnsMaker() {
    static RelatedEntityColumnsMaker maker;
    return maker;
}

std::unique_ptr<RelatedEntityColumns> ZI_(std::vector<printing::CLCOLREPORT>& columns,
                                          bool customer, bool issued, bool supplier,
                                          bool received) {
    const RelatedEntityColumnsMaker& maker = relatedEntityColumnsMaker();
    return maker ? maker(columns, customer, issued, supplier, received) : nullptr;
}

}  // namespace vyr::accounting
