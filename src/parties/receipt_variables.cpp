/*
 * Finds the names written in braces in receipt texts, puts their values in, and keeps those values
 * in a file between runs. BUSCACLAVES gives the names, and the two replacing functions then look
 * for exactly "{name}", so a name written differently in the text is not replaced. GUARDACLAVES
 * and LEECLAVESANTIGUAS must agree on the line layout: kind, name and value.
 */
#include "parties/receipt_variables.h"

#include <algorithm>
#include <cmath>

#include "common/expression_eval.h"
#include "common/text_routines.h"
#include "data/company_context.h"
#include "platform/file_routines.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

namespace vyr::parties {

namespace {

// A single byte, the middle dot of Windows-1252; in UTF-8 it would be two bytes and would not
// match the file.
constexpr std::string_view kDot = "\xB7";

std::string normalisedName(std::string_view inner) { return common::CPEINA(runtime::upper(inner)); }

// Every `from` of `text` replaced by `to`, left to right.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search goes on after the inserted text, so a value that contains its own braced name
    // does not loop forever.
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// An amount text with the user's separators read: "," the decimal point,
// then ";" the separator of a function's arguments.
std::string amountSeparators(std::string text) {
    // The order matters: "F(1,5;2)" becomes "F(1.5,2)", while replacing ";" first would turn the
    // new argument comma into a point as well.
    std::replace(text.begin(), text.end(), ',', '.');
    std::replace(text.begin(), text.end(), ';', ',');
    return text;
}

}  // namespace

std::vector<std::string> BUSCACLAVES(std::string_view text) {
    std::vector<std::string> names;
    std::size_t from = 0;
    for (;;) {
        const std::size_t open = text.find('{', from);
        if (open == std::string_view::npos) break;
        const std::size_t close = text.find('}', open + 2);
        if (close == std::string_view::npos) break;
        std::string name = normalisedName(text.substr(open + 1, close - open - 1));
        if (name.empty()) break;
        names.push_back(std::move(name));
        from = close + 1;
    }
    return names;
}

std::string receiptVariablesFile() { return data::companyContext().PATH() + "rcbclav.dat"; }

std::vector<RememberedVariable> LEECLAVESANTIGUAS() {
    std::vector<RememberedVariable> entries;
    const std::optional<std::string> content = platform::readWholeFile(receiptVariablesFile());
    if (!content) return entries;
    for (const std::string& line : common::ADIVPALABRAS(*content, "\r\n")) {
        const std::vector<std::string> fields = common::ADIVPALABRAS(line, kDot);
        // A value that itself contains the separator splits into more than three fields, and its
        // line is dropped.
        if (fields.size() != 3 || fields[1].empty()) continue;
        if (fields[0] == "I") {
            // An amount of "0,00" is dropped and "0,5" is kept; the entry stores the text as it
            // was read, comma included.
            if (std::fabs(runtime::val(amountSeparators(fields[2]))) <= 0.001) continue;
        } else if (fields[0] != "C") {
            continue;
        }
        entries.push_back({fields[0], fields[1], fields[2]});
    }
    return entries;
}

void GUARDACLAVES(const std::vector<RememberedVariable>& remembered,
                  const std::vector<ReceiptVariableRow>& rows) {
    std::string content;
    // The caption is cut to one byte, "I" or "C", the kinds the reader accepts.
    for (const ReceiptVariableRow& row : rows)
        content += row.TIPO.substr(0, 1) + std::string(kDot) +
                   std::string(runtime::alltrim(row.CLAVE)) + std::string(kDot) +
                   std::string(runtime::alltrim(row.DATO)) + "\r\n";
    for (const RememberedVariable& entry : remembered)
        content += entry.kind + std::string(kDot) + entry.name + std::string(kDot) +
                   std::string(runtime::alltrim(entry.value)) + "\r\n";
    platform::REEMPLAZAFICHERO(receiptVariablesFile(), content);
}

bool isDateVariable(std::string_view name) {
    static const std::string kWords[] = {"A\xD1O", "CMES",      "MES",
                                         "DIA",    "TRIMESTRE", "CUATRIMESTRE"};
    // This is a prefix test, so a name such as "DIARIO" counts as a date variable too.
    return std::any_of(std::begin(kWords), std::end(kWords),
                       [name](const std::string& word) { return name.starts_with(word); });
}

std::optional<double> evaluateReceiptAmount(std::string_view text,
                                            const std::vector<ReceiptVariable>& variables,
                                            int decimals) {
    std::string expression(text);
    if (expression.find('{') != std::string::npos) {
        for (const ReceiptVariable& v : variables)
            replaceAll(expression, "{" + v.name + "}", v.value);
    }
    // Separators are converted after the values are in, so a value may use the decimal comma:
    // "{C}*1,21" with C as "10,00" is evaluated as "10.00*1.21" and gives 12.1.
    const common::Evaluation result = common::EVALUACADENA(amountSeparators(expression));
    // An infinite or undefined result is refused like a text that is no number.
    if (result.type != 'N' || !std::isfinite(result.value.asNumber())) return std::nullopt;
    return runtime::roundHalfAway(result.value.asNumber(), decimals);
}

std::string replaceReceiptVariables(std::string_view text,
                                    const std::vector<ReceiptVariable>& variables) {
    std::string out(text);
    if (out.find('{') == std::string::npos) return out;
    // Values go in as typed, with no change of separators, unlike in amounts.
    for (const ReceiptVariable& v : variables) replaceAll(out, "{" + v.name + "}", v.value);
    return out;
}

}  // namespace vyr::parties
