#include <algorithm>
#include <cmath>

#include "common/amount_tests.h"
#include "common/expression_eval.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/finfapun.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "platform/user_interface.h"
#include "reports/impinformes.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/fcuenta.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::reports {

namespace {

std::string threeDigits(int n) { return runtime::strZero(n, 3, 0); }

// One amount under a line's condition: whether it shows the line, zeroing
// the amount when condition 3 (above zero) or 4 (below zero) leaves it out.
// Amounts compare as the books store them (ESCERO3): a balance that is a
// floating-point residue of its cents is zero here.
bool showsLine(int condition, double& amount) {
    switch (condition) {
        case 1:
            return true;
        case 2:
            return common::NOCERO3(amount);
        case 3:
            if (common::NOCERO3(amount) && amount > 0) return true;
            amount = 0;
            return false;
        case 4:
            if (common::NOCERO3(amount) && amount < 0) return true;
            amount = 0;
            return false;
        default:
            return false;
    }
}

// A line's condition over its amounts: whether some amount shows it, each
// one zeroed as showsLine leaves it.
bool applyCondition(int condition, std::vector<double>& values) {
    bool shown = false;
    for (double& v : values) shown = showsLine(condition, v) || shown;
    return condition == 1 || shown;
}

// An amount too long for the 18-character form becomes the error amount, so
// that every print shows it as an error rather than a cut number.
double fitted(double v) {
    return runtime::ltrim(runtime::str(v, 30, 4)).size() > 18 ? kErrorAmount : v;
}

void addInto(std::vector<double>& target, const std::vector<double>& values) {
    for (std::size_t c = 0; c < target.size() && c < values.size(); ++c) target[c] += values[c];
}

}  // namespace

bool IMPINFORMES::X2_PREPARAINFORME() {
    core::MENSESPERATEXTO(core::TRADUCE_("Creando el informe"));
    const std::size_t n = ACOLUMNAS.size();
    OLINEAS.clear();
    WorkLine root;
    root.line.TIPO = kGroup;
    root.line.PADRE = -1;
    root.amounts.assign(n, 0.0);
    OLINEAS.push_back(std::move(root));
    NPENDIENTES = 1;
    for (const ReportLine& line : readReportLines(report_)) {
        if (line.TIPO == kAccountList) {
            X21_EXPANDECUENTASLISTA(line);
            continue;
        }
        WorkLine w;
        w.line = line;
        w.amounts.assign(n, 0.0);
        w.defined = line.TIPO != kGroup && line.TIPO != kCalculated;
        if (!w.defined) ++NPENDIENTES;
        OLINEAS.push_back(std::move(w));
    }
    // A line may read the amounts of a key that a later line defines: passes
    // go on until every line is defined. A pass that defines nothing more is
    // waiting for keys no line gives, and would loop for ever: the run stops
    // naming them.
    ACLAVES.clear();
    std::size_t previous = NPENDIENTES;
    while (NPENDIENTES > 0) {
        ACLAVESPENDIENTES.clear();
        std::vector<double> totals(n, 0.0);
        std::size_t at = 0;
        X22_CALCULAGRUPO(at, 0, totals);
        if (NPENDIENTES == previous) {
            std::string keys;
            for (const std::string& k : ACLAVESPENDIENTES) keys += k + " ";
            core::MUESTRAERROR(core::TRADUCE_("Error en las claves del informe") + "\r\n" +
                               core::TRADUCE_("Claves no definidas") + " = " + keys);
            OLINEAS.clear();
            LERRORES = true;
            return false;
        }
        previous = NPENDIENTES;
    }
    X23_PONTOTALESOPERACION();
    X24_PONDCONYHABER();
    return true;
}

void IMPINFORMES::X21_EXPANDECUENTASLISTA(const ReportLine& list) {
    const std::size_t first = OLINEAS.size();
    for (const LineOperation& op : INFLEEOP(list.DATOS)) {
        const std::string content(runtime::rtrim(op.content));
        for (auto at = OACUMULADOS.lower_bound(content);
             at != OACUMULADOS.end() && at->first.compare(0, content.size(), content) == 0; ++at)
            X2111_EXPANDECUENTASUNA(list, at->first, at->second, op);
    }
    // The list's separator line goes between its accounts, its heading line
    // above the first and its closing line below the last, as if each account
    // were a line of the report.
    const std::size_t count = OLINEAS.size() - first;
    if (count == 0) return;
    const int s = list.LINEA_SEP - 2;
    const int e = list.LINEA_ENC - 2;
    const int d = list.LINEA_DEB - 2;
    std::string text;
    if (count > 1 && s >= 0) {
        text = "LD" + threeDigits(s);
        for (std::size_t k = first + 1; k + 1 < OLINEAS.size(); ++k) OLINEAS[k].control = text;
    }
    if (e >= 0) text += "\r\nLE" + threeDigits(e);
    if (!text.empty()) OLINEAS[first].control = text;
    if (d >= 0) OLINEAS.back().control = "LD" + threeDigits(d);
}

double IMPINFORMES::sideSum(const AccountSums& sums, std::string_view kinds, char side) const {
    if (kinds.empty()) return sums[side == 'D' ? kD : kH];
    double total = 0;
    for (const char kind : kinds) {
        const std::size_t field = sumField(side, kind);
        if (field < kAccountSums) total += sums[field];
    }
    return total;
}

// Credits are accumulated negative, so an account's balance is the sum of
// both sides.
double IMPINFORMES::amountOf(int mode, const AccountSums& sums, std::string_view kinds) const {
    const double debit = sideSum(sums, kinds, 'D');
    const double credit = sideSum(sums, kinds, 'H');
    const double balance = debit + credit;
    switch (mode) {
        case 1:
            return debit;
        case 2:
            return credit;
        case 3:
            return balance;
        case 4:
            return balance > 0 ? balance : 0;
        case 5:
            return balance < 0 ? balance : 0;
        default:
            return 0;
    }
}

void IMPINFORMES::X2111_EXPANDECUENTASUNA(const ReportLine& list, const std::string& code,
                                          const AccumulatedAccount& account,
                                          const LineOperation& op) {
    const std::string kinds(runtime::rtrim(list.TIPOSAS));
    std::vector<double> amounts(ACOLUMNAS.size(), 0.0);
    bool printed = false;
    auto take = [&](std::size_t target, std::size_t slot, const ReportColumn& column) {
        const int mode =
            op.operand <= 5 ? op.operand : static_cast<int>(runtime::val(column.TIPODEFECTO));
        double amount = amountOf(mode, account.columns[slot], kinds);
        // Each account is a line of its own: the list's condition applies to
        // it alone, after the operation's sign.
        if (op.operation == 2) amount = -amount;
        printed = showsLine(list.CONDICION, amount) || printed;
        amounts[target] = amount;
    };
    if (LMULTI) {
        // An operation names the summing column it takes; one outside them
        // has no value.
        if (op.column < 1 || static_cast<std::size_t>(op.column) > dataColumns_.size()) {
            amounts[0] = kErrorAmount;
            LERRORES = true;
            printed = true;
        } else {
            take(0, static_cast<std::size_t>(op.column) - 1, ACOLUMNAS[0]);
        }
    } else {
        for (std::size_t slot = 0; slot < dataColumns_.size(); ++slot)
            take(dataColumns_[slot], slot, ACOLUMNAS[dataColumns_[slot]]);
    }
    if (!printed) return;
    WorkLine w;
    w.line = list;
    w.line.TEXTO = accountLineText(
        list.TEXTO, code, settings::FCUENTA(settings::companySettings(), code), account.title);
    w.amounts = std::move(amounts);
    OLINEAS.push_back(std::move(w));
    ++NPENDIENTES;
}

std::size_t IMPINFORMES::subtreeEnd(std::size_t at) const {
    std::vector<int> numbers{OLINEAS[at].line.NUMERO};
    for (++at; at < OLINEAS.size(); ++at) {
        if (std::find(numbers.begin(), numbers.end(), OLINEAS[at].line.PADRE) == numbers.end())
            break;
        numbers.push_back(OLINEAS[at].line.NUMERO);
    }
    return at;
}

bool IMPINFORMES::X22_CALCULAGRUPO(std::size_t& at, int group, std::vector<double>& parent) {
    const std::size_t self = at;
    std::vector<double> values = OLINEAS[self].amounts;
    bool complete = true;
    ++at;
    while (at < OLINEAS.size() && OLINEAS[at].line.PADRE == group) {
        WorkLine& w = OLINEAS[at];
        // What an earlier pass defined was added to this group then: it is
        // passed over, never added twice.
        if (w.line.TIPO == kGroup && w.defined) {
            at = subtreeEnd(at);
        } else if (w.line.TIPO == kGroup) {
            complete = X22_CALCULAGRUPO(at, w.line.NUMERO, values) && complete;
        } else if (w.line.TIPO == kAccountList && !w.defined) {
            X221_CALCULALISTA(w, values);
            ++at;
        } else if (w.line.TIPO == kCalculated && !w.defined) {
            complete = X222_CALCULALINEA(w, values) && complete;
            ++at;
        } else {
            ++at;
        }
    }
    WorkLine& g = OLINEAS[self];
    // An incomplete group keeps its partial sums to resume from in the next
    // pass: its condition (which may hide it or zero some amounts) and its
    // key wait until every line below it is in, or the result would depend
    // on the order of the lines. It adds into its parent only then, so the
    // parent counts it once.
    const bool shown = complete && applyCondition(g.line.CONDICION, values);
    if (complete && !shown) g.line.MODO_IMP = 3;
    for (std::size_t c = 0; c < values.size(); ++c) {
        values[c] = fitted(values[c]);
        g.amounts[c] = values[c];
        if (g.line.SUMAR && shown) parent[c] += values[c];
    }
    if (complete && !runtime::alltrim(g.line.CLAVE).empty()) X3_CLAVEGRABAR(g);
    if (complete) {
        g.defined = true;
        --NPENDIENTES;
    }
    return complete;
}

void IMPINFORMES::X221_CALCULALISTA(WorkLine& line, std::vector<double>& parent) {
    if (line.line.SUMAR) addInto(parent, line.amounts);
    line.defined = true;
    --NPENDIENTES;
}

bool IMPINFORMES::X222_CALCULALINEA(WorkLine& line, std::vector<double>& parent) {
    const std::size_t n = ACOLUMNAS.size();
    std::vector<LineOperation> ops = INFLEEOP(line.line.DATOS);
    std::vector<std::vector<double>> values(std::max<std::size_t>(1, ops.size()),
                                            std::vector<double>(n, 0.0));
    const std::string kinds(runtime::rtrim(line.line.TIPOSAS));
    for (std::size_t k = 0; k < ops.size(); ++k) {
        const LineOperation& op = ops[k];
        std::vector<double>& v = values[k];
        switch (op.operand) {
            case 1:
            case 2:
            case 3:
            case 4:
            case 5:
            case 9:
                X2221_CUENTAS(op.operand, op.content, op.column, kinds, v);
                break;
            case 6:
                std::fill(v.begin(), v.end(), runtime::val(runtime::alltrim(op.content)));
                break;
            case 8: {
                const std::optional<double> typed =
                    platform::ui().askNumber(std::string(runtime::rtrim(op.content)) + " :",
                                             std::string(runtime::alltrim(line.line.TEXTO)), 0, 4);
                std::fill(v.begin(), v.end(), typed.value_or(0));
                break;
            }
            // The days of each column's period, to turn totals into daily
            // averages; columns that sum nothing have no period.
            case 10:
                for (std::size_t c = 0; c < n; ++c) {
                    if (ACOLUMNAS[c].sums())
                        v[c] = static_cast<double>(ACOLUMNAS[c].HASTA - ACOLUMNAS[c].DESDE + 1);
                }
                break;
            // A key not yet defined leaves the line untouched and pending:
            // a later pass calculates it once the key is there.
            case 7:
                if (!X3_CLAVELEER(runtime::rtrim(op.content), v)) return false;
                break;
            default:
                break;
        }
    }
    // Blocks nest like brackets: the deepest run folds first, left to right,
    // into its first operation, which then joins the block above.
    for (;;) {
        std::size_t target = ops.size();
        for (std::size_t k = 0; k < ops.size(); ++k) {
            if (ops[k].block != -1 && (target == ops.size() || ops[k].block > ops[target].block))
                target = k;
        }
        if (target == ops.size()) break;
        for (std::size_t k = target + 1; k < ops.size(); ++k) {
            if (ops[k].block == -1) continue;
            if (ops[k].block != ops[target].block) break;
            for (std::size_t c = 0; c < n; ++c) {
                double& left = values[target][c];
                const double right = values[k][c];
                // An error stays an error whatever is done with it.
                if (std::abs(left - kErrorAmount) <= 0.001) continue;
                switch (ops[k].operation) {
                    case 1:
                        left += right;
                        break;
                    case 2:
                        left -= right;
                        break;
                    case 3:
                        left *= right;
                        break;
                    case 4:
                        if (std::abs(right) > 0.00001) {
                            left /= right;
                        } else {
                            left = kErrorAmount;
                            LERRORES = true;
                        }
                        break;
                    default:
                        break;
                }
            }
            ops[k].block = -1;
        }
        --ops[target].block;
    }
    std::vector<double>& result = values.front();
    if (applyCondition(line.line.CONDICION, result)) {
        line.amounts = result;
        if (line.line.SUMAR) addInto(parent, result);
    } else {
        line.line.MODO_IMP = 3;
    }
    if (!runtime::alltrim(line.line.CLAVE).empty()) X3_CLAVEGRABAR(line);
    line.defined = true;
    --NPENDIENTES;
    return true;
}

void IMPINFORMES::X2221_CUENTAS(int operand, const std::string& content, int multiColumn,
                                std::string_view kinds, std::vector<double>& values) {
    const std::string prefix(runtime::alltrim(content));
    for (auto at = OACUMULADOS.lower_bound(prefix);
         at != OACUMULADOS.end() && at->first.compare(0, prefix.size(), prefix) == 0; ++at) {
        const AccumulatedAccount& account = at->second;
        if (LMULTI) {
            if (multiColumn < 1 || static_cast<std::size_t>(multiColumn) > dataColumns_.size()) {
                values[0] = kErrorAmount;
                LERRORES = true;
                continue;
            }
            values[0] += amountOf(operand, account.columns[multiColumn - 1], kinds);
            continue;
        }
        for (std::size_t slot = 0; slot < dataColumns_.size(); ++slot) {
            const std::size_t c = dataColumns_[slot];
            const int mode =
                operand == 9 ? static_cast<int>(runtime::val(ACOLUMNAS[c].TIPODEFECTO)) : operand;
            values[c] += amountOf(mode, account.columns[slot], kinds);
        }
    }
}

void IMPINFORMES::X3_CLAVEGRABAR(const WorkLine& line) {
    const std::string key(runtime::alltrim(line.line.CLAVE));
    ACLAVES.push_back({key, line.amounts, line.line.DECIMALES, line.line.HABER});
    std::erase(ACLAVESPENDIENTES, key);
}

bool IMPINFORMES::X3_CLAVELEER(std::string_view key, std::vector<double>& values) {
    const std::string wanted(runtime::rtrim(key));
    for (const KeyEntry& entry : ACLAVES) {
        if (entry.key != wanted) continue;
        std::copy_n(entry.amounts.begin(), std::min(values.size(), entry.amounts.size()),
                    values.begin());
        return true;
    }
    if (std::find(ACLAVESPENDIENTES.begin(), ACLAVESPENDIENTES.end(), wanted) ==
        ACLAVESPENDIENTES.end())
        ACLAVESPENDIENTES.push_back(wanted);
    return false;
}

void IMPINFORMES::X23_PONTOTALESOPERACION() {
    struct Group {
        int numero;
        std::vector<double> amounts;
        int padre;
        std::string porc;
    };
    std::vector<Group> groups;
    std::vector<std::size_t> totals;
    for (std::size_t r = 0; r < OLINEAS.size(); ++r) {
        WorkLine& w = OLINEAS[r];
        const int kind = w.line.TIPO;
        if (!ACALCULADAS.empty() && (kind == kGroup || kind == kAccountList || kind == kCalculated))
            X231_CALCULACOLUMNAS(w);
        if (kind == kGroup) groups.push_back({w.line.NUMERO, w.amounts, w.line.PADRE, w.line.PORC});
        if (kind == kGroupTotal) totals.push_back(r);
    }
    auto groupOf = [&](int numero) {
        return std::find_if(groups.begin(), groups.end(),
                            [&](const Group& g) { return g.numero == numero; });
    };
    for (const std::size_t r : totals) {
        const auto g = groupOf(OLINEAS[r].line.PADRE);
        if (g != groups.end()) OLINEAS[r].amounts = g->amounts;
    }
    // A percentage column shows each line as a part of its group. A group
    // that does not say whether its lines take part follows its parent; the
    // top groups take part unless they say not.
    const bool percentages = std::any_of(ACOLUMNAS.begin(), ACOLUMNAS.end(),
                                         [](const ReportColumn& c) { return c.CONTENIDO == "P"; });
    if (!percentages) return;
    for (Group& g : groups) {
        if (g.porc != " " && !g.porc.empty()) continue;
        if (g.padre == 0) {
            g.porc = "S";
            continue;
        }
        const auto parent = groupOf(g.padre);
        g.porc = parent != groups.end() ? parent->porc : "S";
    }
    for (WorkLine& w : OLINEAS) {
        const auto g = groupOf(w.line.PADRE);
        const std::string& porc = w.line.PORC;
        const bool blank = porc == " " || porc.empty();
        for (std::size_t c = 0; c < ACOLUMNAS.size(); ++c) {
            if (ACOLUMNAS[c].CONTENIDO != "P") continue;
            double& amount = w.amounts[c];
            if (g == groups.end() || !(porc == "S" || (blank && g->porc == "S")) ||
                common::ESCERO3(g->amounts[c])) {
                amount = 0;
            } else if (!ESIMPORTEERRONEO(amount)) {
                // The sign is turned for a credit line here already: the
                // presentation turns it again, so a percentage keeps the
                // sign it has against its group.
                amount = amount * 100 / g->amounts[c];
                if (w.line.HABER) amount = -amount;
            }
        }
    }
}

void IMPINFORMES::X231_CALCULACOLUMNAS(WorkLine& line) {
    const std::size_t n = ACOLUMNAS.size();
    for (const CalculatedColumn& calculated : ACALCULADAS) {
        std::string text;
        for (const FormulaToken& t : calculated.tokens) {
            if (!t.column) {
                text += t.text;
            } else if (t.number >= 1 && static_cast<std::size_t>(t.number) <= n) {
                // In brackets, so that a negative amount stays one operand.
                text +=
                    "(" +
                    std::string(runtime::alltrim(runtime::str(line.amounts[t.number - 1], 30, 4))) +
                    ")";
            } else {
                text += "(0.0)";
            }
        }
        const common::Evaluation result = common::EVALUACADENA(text);
        double amount = kErrorAmount;
        if (result.type == 'N' && std::isfinite(result.value.asNumber())) {
            amount = result.value.asNumber();
        } else {
            LERRORES = true;
        }
        line.amounts[calculated.column - 1] = amount;
    }
}

void IMPINFORMES::X24_PONDCONYHABER() {
    const std::size_t n = ACOLUMNAS.size();
    std::vector<int> positions(n);
    int position = 1;
    for (std::size_t c = 0; c < n; ++c) {
        if (ACOLUMNAS[c].IMPRIMIRCOLUMNA) ++position;
        positions[c] = position;
    }
    const auto alignment = [](int code) -> std::string {
        return code == 2 ? "AI" : code == 3 ? "AD" : code == 4 ? "AC" : "";
    };
    for (WorkLine& w : OLINEAS) {
        const ReportLine& l = w.line;
        const std::string stored(runtime::rtrim(w.control));
        std::string control = stored;
        if (!control.empty()) control += "\r\n";
        if (l.TIPO != kAccountList) {
            if (l.LINEA_ENC >= 2) control += "LE" + threeDigits(l.LINEA_ENC - 2) + "\r\n";
            if (l.LINEA_DEB >= 2) control += "LD" + threeDigits(l.LINEA_DEB - 2) + "\r\n";
        }
        if (l.MARGEN_TXT > 0) control += "MT001" + std::to_string(l.MARGEN_TXT) + "\r\n";
        if (l.MARGEN_IMP > 0) {
            for (std::size_t c = 0; c < n; ++c)
                control += "MT" + threeDigits(positions[c]) + std::to_string(l.MARGEN_IMP) + "\r\n";
        }
        if (!alignment(l.ALIN_TXT).empty()) control += alignment(l.ALIN_TXT) + "001\r\n";
        if (!alignment(l.ALIN_IMP).empty()) {
            for (std::size_t c = 0; c < n; ++c)
                control += alignment(l.ALIN_IMP) + threeDigits(positions[c]) + "\r\n";
        }
        if (l.NEGRITA) control += "NE\r\n";
        if (control != stored) w.control = control;
        for (std::size_t c = 0; c < n; ++c) {
            // Credit lines and sign-changing columns print credits as positive
            // amounts; the error amount keeps its sign to stay recognisable.
            double& amount = w.amounts[c];
            if (ESIMPORTEERRONEO(amount)) continue;
            if (l.HABER) amount = -amount;
            if (ACOLUMNAS[c].CAMBIASIGNO == "S") amount = -amount;
        }
    }
}

}  // namespace vyr::reports
