/*
 * Reads contact values out of a party's memo text and converts adjustment lines between text and
 * structure. The memo readers go through contactLines, which drops empty lines, so they can look
 * at a line's first character without testing its length. The functions keep no state, and the
 * adjustment pair works on the value without its leading kind code.
 */
#include "parties/contact_memo.h"

#include "common/text_routines.h"
#include "runtime/text.h"

namespace vyr::parties {

namespace {

constexpr std::string_view kFieldSeparator = "\xB7";

std::string firstOfKind(std::string_view memo, char code) {
    for (const std::string& line : contactLines(memo))
        if (line[0] == code) return line.substr(1);
    return {};
}

bool outsideFor(std::string_view counterpart) { return counterpart == "I" || counterpart == "G"; }

}  // namespace

char userKindCode(int n) { return static_cast<char>(n < 10 ? '0' + n : n + 87); }

std::vector<std::string> contactLines(std::string_view memo) {
    std::vector<std::string> lines;
    for (std::string& line : common::ADIVPALABRAS(memo, "\r\n"))
        if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

std::string LEECONTACTO(std::string_view memo, std::string_view kind) {
    if (kind.empty()) return {};
    char code = kind[0];
    if (kind.size() == 2) {
        const bool digits = runtime::isDigitChar(kind[0]) && runtime::isDigitChar(kind[1]);
        const int n = digits ? (kind[0] - '0') * 10 + (kind[1] - '0') : 0;
        // Two characters that are not both digits leave n at 0, so they are refused here along
        // with numbers such as "07" or "25".
        if (n < 10 || n > 24) return {};
        code = userKindCode(n);
    }
    std::string joined;
    for (const std::string& line : contactLines(memo)) {
        if (line[0] != code) continue;
        if (!joined.empty()) joined += ", ";
        joined += line.substr(1);
    }
    return joined;
}

std::string MAILCONTACTO(std::string_view memo) { return firstOfKind(memo, 'C'); }
std::string TELEFONOCONTACTO(std::string_view memo) { return firstOfKind(memo, 'T'); }

AdjustmentLine readAdjustmentLine(std::string_view value, bool customer) {
    std::vector<std::string> fields = common::ADIVPALABRAS(value, kFieldSeparator);
    // Pads a short value with empty fields and drops any beyond the tenth, so the indexes below
    // exist.
    fields.resize(10);
    AdjustmentLine line;
    line.account = fields[0];
    line.text = fields[1];
    line.dueRule = fields[2];
    line.counterpart = fields[3];
    // An empty side means debit for a customer and credit for a supplier.
    line.credit = fields[4].empty() ? !customer : fields[4] == "H";
    line.entryChange =
        fields[5].size() == 1 && fields[5].find_first_of("012") == 0 ? fields[5][0] : '0';
    line.amount = fields[6];
    line.noEdit = fields[7] == "S";
    line.outsideVatBase = fields[8] == "I";
    // The counterpart default must be set before the flag is derived from it: an empty one becomes
    // "C" for a customer, inside the base, and "G" for a supplier, outside it.
    if (line.counterpart.empty() || fields[8].empty()) {
        if (line.counterpart.empty()) line.counterpart = customer ? "C" : "G";
        line.outsideVatBase = outsideFor(line.counterpart);
    }
    line.thirdParties = fields[9].empty() || fields[9] == "S";
    return line;
}

std::string writeAdjustmentLine(const AdjustmentLine& line) {
    const std::string sep(kFieldSeparator);
    return line.account + sep + line.text + sep + line.dueRule + sep + line.counterpart + sep +
           (line.credit ? "H" : "D") + sep + std::string(1, line.entryChange) + sep + line.amount +
           sep + (line.noEdit ? "S" : "N") + sep + (line.outsideVatBase ? "I" : "X") + sep +
           (line.thirdParties ? "S" : "N");
}

}  // namespace vyr::parties
