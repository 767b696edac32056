/*
 * Helpers for VAT rows held as arrays with positions counted from 1, and for walking the journal
 * by account. The two readers turn a value of another type into 0 or an empty text, which lets
 * addToGroups compare and add rows without checking types itself.
 */
#include "taxbooks/vat_rows.h"

#include <algorithm>

#include "data/fdiario.h"
#include "invoicing/vat_lines.h"
#include "runtime/text.h"

namespace vyr::taxbooks {

namespace vl = invoicing::vat_line;

double number(const runtime::Array& row, int position) {
    const runtime::Value& v = invoicing::rowElement(row, position);
    return v.isNumber() ? v.asNumber() : 0.0;
}

std::string text(const runtime::Array& row, int position) {
    const runtime::Value& v = invoicing::rowElement(row, position);
    return v.isString() ? v.asString() : std::string();
}

void addToGroups(std::vector<runtime::Array>& groups, const runtime::Array& line, double sign) {
    const auto sameGroup = [&line](const runtime::Array& group) {
        if (group.empty()) return false;
        // Rates are compared exactly, without a tolerance.
        for (const int p : {vl::kNumero, vl::kIva, vl::kRe})
            if (number(group, p) != number(line, p)) return false;
        for (const int p : {vl::kIvaCta, vl::kReCta, vl::kBInversion, vl::kNoDedu})
            if (text(group, p) != text(line, p)) return false;
        return true;
    };
    auto group = std::find_if(groups.begin(), groups.end(), sameGroup);
    if (group == groups.end()) {
        // The copy starts with zero amounts so that new and existing groups share the addition
        // below: a base of 100 with sign -1 gives 0 - 100 = -100. The iterator is taken again from
        // insert, which may reallocate the vector.
        group = groups.insert(groups.end(), line);
        for (const int p : {vl::kIvaTotal, vl::kReTotal, vl::kBase})
            (*group)[p - 1] = runtime::Value(0.0);
    }
    for (const int p : {vl::kIvaTotal, vl::kReTotal, vl::kBase})
        (*group)[p - 1] = runtime::Value(number(*group, p) + sign * number(line, p));
}

bool onAccount(data::FDIARIO& journal, const std::string& account) {
    // The end of file is tested before the field is read. Only the stored code is trimmed, so the
    // account must come without trailing blanks.
    return !journal.EOF_() && runtime::rtrim(journal.FIELDGET("CUENTA").asString()) == account;
}

}  // namespace vyr::taxbooks
