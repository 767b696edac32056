#include "parties/receipt_variables.h"

#include <algorithm>
#include <cmath>

#include "common/amount_texts.h"
#include "common/text_routines.h"
#include "data/company_context.h"
#include "platform/file_routines.h"
#include "runtime/expression.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

namespace vyr::parties {

namespace {

constexpr std::string_view kDot = "\xB7";

std::string normalisedName(std::string_view inner) { return common::CPEINA(runtime::upper(inner)); }

// The variables of one amount text, bound by slot number to their values.
class AmountScope : public runtime::NameScope, public runtime::SlotValues {
public:
    int slotOf(std::string_view name) const override {
        const std::string wanted = runtime::upper(name);
        for (std::size_t i = 0; i < names_.size(); ++i)
            if (names_[i] == wanted) return static_cast<int>(i);
        return -1;
    }
    char slotType(int) const override { return 'N'; }
    runtime::Value slot(int slot) const override {
        return runtime::Value(values_[static_cast<std::size_t>(slot)]);
    }
    // The identifier a bound value stands under in the compiled text.
    std::string bind(double value) {
        names_.push_back("RCBVAR" + std::to_string(names_.size() + 1));
        values_.push_back(value);
        return names_.back();
    }

private:
    std::vector<std::string> names_;
    std::vector<double> values_;
};

const ReceiptVariable* findVariable(const std::vector<ReceiptVariable>& variables,
                                    const std::string& name) {
    for (const ReceiptVariable& v : variables)
        if (v.name == name) return &v;
    return nullptr;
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
        if (fields.size() != 3 || fields[1].empty()) continue;
        if (fields[0] == "I") {
            const std::optional<double> value = readVariableNumber(fields[2]);
            if (!value || std::fabs(*value) <= 0.001) continue;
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
    return std::any_of(std::begin(kWords), std::end(kWords), [name](const std::string& word) {
        return name.substr(0, word.size()) == word;
    });
}

std::optional<double> readVariableNumber(std::string_view value) {
    const std::string_view text = runtime::alltrim(value);
    bool digit = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9')
            digit = true;
        else if ((c == '-' || c == '+') && i == 0)
            continue;
        else if (c != '.' && c != ',')
            return std::nullopt;
    }
    if (!digit) return std::nullopt;
    const bool negative = text.front() == '-';
    const double number =
        common::VALIMPORTES(text.substr(text.front() == '-' || text.front() == '+' ? 1 : 0));
    return negative ? -number : number;
}

std::optional<double> evaluateReceiptAmount(std::string_view text,
                                            const std::vector<ReceiptVariable>& variables,
                                            int decimals) {
    AmountScope scope;
    std::string expression;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '{') {
            const std::size_t close = text.find('}', i + 1);
            if (close == std::string_view::npos) return std::nullopt;
            const ReceiptVariable* variable =
                findVariable(variables, normalisedName(text.substr(i + 1, close - i - 1)));
            if (!variable) return std::nullopt;
            const std::optional<double> value = readVariableNumber(variable->value);
            if (!value) return std::nullopt;
            expression += " " + scope.bind(*value) + " ";
            i = close + 1;
            continue;
        }
        // The user writes decimals with "," and separates arguments with ";".
        expression += c == ',' ? '.' : c == ';' ? ',' : c;
        ++i;
    }
    const runtime::Expression compiled = runtime::Expression::compile(expression, &scope);
    if (!compiled.valid()) return std::nullopt;
    double result = 0;
    if (!compiled.evalNumber(&scope, result)) return std::nullopt;
    if (!std::isfinite(result)) return std::nullopt;
    return runtime::roundHalfAway(result, decimals);
}

std::string replaceReceiptVariables(std::string_view text,
                                    const std::vector<ReceiptVariable>& variables) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '{') {
            const std::size_t close = text.find('}', i + 1);
            if (close != std::string_view::npos) {
                const ReceiptVariable* variable =
                    findVariable(variables, normalisedName(text.substr(i + 1, close - i - 1)));
                if (variable) {
                    out += variable->value;
                    i = close + 1;
                    continue;
                }
            }
        }
        out += text[i++];
    }
    return out;
}

}  // namespace vyr::parties
