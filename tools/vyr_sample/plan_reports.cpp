/*
 * Plans the trial balance, the balance sheet and the profit and loss account of one chart from its
 * accounts and headings. assign() gives the accounts at the bottom of the chart the report lines
 * they count in, Lines turns that map round into the codes each line adds up, and BalanceSheet and
 * ProfitAndLoss walk the headings to build trees of LineNode that flatten() lays out. They share
 * one key scheme: a heading's id names its line, and the id with kOwn added names the accounts
 * held by a heading that has lines under it. A chart without a balance sheet or a result heading
 * ends in an exception.
 */
#include "plan_reports.h"

#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

#include "runtime/codepage.h"
#include "runtime/text.h"

namespace vyr::sample {

namespace {

using reports::LineOperation;
using reports::ReportLine;

// What a chart account's balance is counted in: {line, amount}, one pair,
// or two for an account that may fall on either side.
using Assignment = std::set<std::pair<std::string, int>>;

// The suffix of the line that carries the accounts a heading with lines
// under it holds itself.
const std::string kOwn = "#own";

// Turns the map from account to lines into a map from line to operations, once, in the
// constructor. If 43 has the accounts 430 and 431 and both count in line X, X gets the single code
// 43; if 431 counts in Y instead, X gets 430 and Y gets 431. The chart source is kept by reference
// and must outlive the object.
class Lines {
public:
    Lines(const ChartSource& source, std::map<std::string, Assignment> assignments)
        : source_(source), assignments_(std::move(assignments)) {
        // The walk starts at the accounts without a parent, and cover() reaches the rest through
        // their children. Starting at every account would add the same balances again under longer
        // codes.
        for (const ChartAccount* a : source_.codes())
            if (a->parent == "0" || a->parent.empty()) cover(*a);
    }

    // The operations of line `line`: its accounts by their shortest codes.
    std::vector<LineOperation> operations(const std::string& line) const {
        // A line no account counts in gives an empty list, not an error. addOwnLine() and the
        // checks in ProfitAndLoss rely on that.
        const auto it = operations_.find(line);
        return it == operations_.end() ? std::vector<LineOperation>() : it->second;
    }

private:
    // The assignment every account under `a` shares; nothing when they differ.
    std::optional<Assignment> uniform(const ChartAccount& a) const {
        // An unassigned account answers an empty set, which is not the same as nullopt: it means
        // "counted nowhere" and is compared like any other set. A parent with one counted and one
        // uncounted child is therefore not uniform, and its code cannot pull in the uncounted
        // balance.
        if (source_.leaf(a)) {
            const auto it = assignments_.find(a.code);
            return it == assignments_.end() ? Assignment() : it->second;
        }
        std::optional<Assignment> shared;
        for (const std::string& child : a.children) {
            const std::optional<Assignment> own = uniform(*source_.account(child));
            // Line and amount must both match, so an account split by the sign of its balance does
            // not merge with a sibling on the same line that counts its plain balance.
            if (!own || (shared && *own != *shared)) return std::nullopt;
            shared = own;
        }
        return shared;
    }

    // Going from the top down and stopping at the first account whose whole subtree agrees is what
    // gives the shortest codes. A leaf has nothing to disagree with, so the recursion ends there
    // at the latest.
    void cover(const ChartAccount& a) {
        if (const std::optional<Assignment> shared = uniform(a)) {
            // A two-sided account adds one operation to each of its lines. An empty set adds none
            // but still ends the walk, which leaves the whole subtree out.
            for (const auto& [line, amount] : *shared)
                operations_[line].push_back(addOperation(amount, a.code));
            return;
        }
        for (const std::string& child : a.children) cover(*source_.account(child));
    }

    const ChartSource& source_;
    std::map<std::string, Assignment> assignments_;
    std::map<std::string, std::vector<LineOperation>> operations_;
};

// A heading counts as under itself. The climb ends at an empty parent id, so the parents must not
// form a cycle.
bool under(const ChartSource& s, std::string id, const std::string& ancestor) {
    for (; !id.empty(); id = s.heading(id).parent)
        if (id == ancestor) return true;
    return false;
}

// Tells a group of the balance sheet from a single line. Children of another statement do not
// count: the year's result has income headings under it and is still one line.
bool hasBalanceChild(const ChartSource& s, const std::string& id) {
    for (const std::string& child : s.heading(id).children)
        if (s.heading(child).statement == "balance") return true;
    return false;
}

// The chart's balance sheet: the balance heading right under the chart's
// root.
std::string balanceRoot(const ChartSource& s) {
    for (const auto& [id, h] : s.headings) {
        // The parent must exist and have no parent itself. The first match in the order of
        // `headings` is taken.
        if (h.statement == "balance" && !h.parent.empty() && s.heading(h.parent).parent.empty())
            return id;
    }
    throw std::runtime_error("chart " + s.chart + " has no balance sheet");
}

// The balance heading of the year's result: the one the income and expense
// headings hang from.
std::string resultHeading(const ChartSource& s, const std::string& balance) {
    for (const auto& [id, h] : s.headings) {
        // The heading has to lie inside the balance tree and have an income heading as a direct
        // child; one further down does not qualify it.
        if (h.statement != "balance" || !under(s, id, balance)) continue;
        for (const std::string& child : h.children)
            if (s.heading(child).statement == "income") return id;
    }
    throw std::runtime_error("chart " + s.chart + " has no result of the year");
}

// Every account without accounts under it, with the lines `lineOf` counts it
// in (none when `lineOf` answers nothing for its heading).
template <class LineOf>
std::map<std::string, Assignment> assign(const ChartSource& s, LineOf lineOf) {
    std::map<std::string, Assignment> out;
    for (const ChartAccount* a : s.codes()) {
        // Accounts with others under them are passed over, because Lines works out their codes
        // from the leaves. An assignment here for a parent would never be read.
        if (!s.leaf(*a) || a->heading.empty()) continue;
        const std::optional<std::string> line = lineOf(a->heading);
        if (!line) continue;
        if (a->creditHeading.empty()) {
            out[a->code] = {{*line, kBalance}};
        } else if (const std::optional<std::string> credit = lineOf(a->creditHeading)) {
            // The debit heading takes the balance when it is positive and the credit heading when
            // it is negative. Both need a line in this report, otherwise the account stays out of
            // the map.
            out[a->code] = {{*line, kPositive}, {*credit, kNegative}};
        }
    }
    return out;
}

// Gives a line the condition kNotZero to start with; callers replace it with kAlways on the lines
// that must stay whatever their amount.
ReportLine textLine(int tipo, const std::string& text, bool credit) {
    ReportLine l = reportLine(tipo, text);
    l.HABER = credit;
    l.CONDICION = kNotZero;
    return l;
}

// The accounts a heading with lines under it holds itself: a line counted
// in its group but not printed.
void addOwnLine(LineNode& group, const Lines& lines, const std::string& id, bool credit) {
    // Callers run this after adding the group's other children, so the extra line comes last in
    // the group.
    const std::vector<LineOperation> own = lines.operations(id + kOwn);
    if (own.empty()) return;
    ReportLine l = textLine(reports::kCalculated, group.line.TEXTO, credit);
    l.DATOS = reports::operationsText(own);
    l.MODO_IMP = kNotPrinted;
    l.CONDICION = kAlways;
    group.children.push_back({l, {}});
}

class BalanceSheet {
public:
    explicit BalanceSheet(const ChartSource& s)
        : s_(s),
          root_(balanceRoot(s)),
          lines_(s, assign(s, [this](const std::string& h) { return lineOf(h); })) {}

    std::vector<ReportLine> lines() const {
        std::vector<LineNode> tree;
        const std::vector<std::string>& sides = s_.heading(root_).children;
        for (std::size_t i = 0; i < sides.size(); ++i) {
            // The chart lists the asset side first. Any side after it is shown by its credit
            // balance, and the flag is handed down to every line below.
            const bool credit = i > 0;
            // "TOTAL ACTIVO (A + B)" heads its side as "ACTIVO" and totals it.
            const std::string total = s_.headingTitle(sides[i]);
            // With no " (" in the title, find() gives npos and substr() keeps the whole text. In
            // the example the cut leaves "TOTAL ACTIVO", and dropping the six characters of "TOTAL
            // " leaves "ACTIVO".
            std::string heading = total.substr(0, total.find(" ("));
            if (heading.rfind("TOTAL ", 0) == 0) heading = heading.substr(6);
            LineNode side{textLine(reports::kGroup, heading, credit), {}};
            side.line.MODO_IMP = kTextOnly;
            side.line.CONDICION = kAlways;
            side.line.NEGRITA = true;
            for (const std::string& child : s_.heading(sides[i]).children)
                side.children.push_back(node(child, credit, 1));
            // The total is the last child of its side, so it follows the lines it closes, and it
            // keeps the full title with its formula.
            ReportLine foot = textLine(reports::kGroupTotal, total, credit);
            foot.CONDICION = kAlways;
            foot.NEGRITA = true;
            foot.LINEA_ENC = 2;
            side.children.push_back({foot, {}});
            // The blank line goes in at the top level before the credit side, so it belongs to
            // neither side's group.
            if (credit) {
                ReportLine blank =
                    reportLine(reports::kSeparator, runtime::w1252("SEPARACION: Línea en blanco"));
                blank.LINEA_SEP = 1;
                tree.push_back({blank, {}});
            }
            tree.push_back(side);
        }
        return flatten(tree);
    }

private:
    // The line a heading's accounts are counted in: the heading's own when
    // no balance line hangs from it, else the line of its group's own
    // accounts; an income or expense heading counts in the year's result.
    std::optional<std::string> lineOf(const std::string& heading) const {
        // Headings outside the balance tree have no line in this report, and their accounts are
        // left out of it.
        if (!under(s_, heading, root_)) return std::nullopt;
        if (s_.heading(heading).statement == "balance" && hasBalanceChild(s_, heading))
            return heading + kOwn;
        // Climbs to the nearest balance heading that is a single line. An income heading two
        // levels below the year's result passes its income parent and stops at the result, which
        // has no balance child.
        for (std::string id = heading; id != root_; id = s_.heading(id).parent) {
            if (s_.heading(id).statement == "balance" && !hasBalanceChild(s_, id)) return id;
        }
        return std::nullopt;
    }

    // Builds a heading's line, or its group with all that hangs from it. `depth` is 1 for the
    // headings right under a side and grows by one with each level.
    LineNode node(const std::string& id, bool credit, int depth) const {
        // Income headings below the year's result do not make it a group: it prints as one line
        // whose operations already hold their accounts, placed there by lineOf().
        if (!hasBalanceChild(s_, id)) {
            ReportLine l = textLine(reports::kCalculated, s_.headingTitle(id), credit);
            l.DATOS = reports::operationsText(lines_.operations(id));
            return {l, {}};
        }
        LineNode group{textLine(reports::kGroup, s_.headingTitle(id), credit), {}};
        // The sections "A) ACTIVO NO CORRIENTE" and the like always print.
        if (depth == 1) {
            group.line.CONDICION = kAlways;
            group.line.NEGRITA = true;
        }
        for (const std::string& child : s_.heading(id).children) {
            if (s_.heading(child).statement == "balance")
                group.children.push_back(node(child, credit, depth + 1));
        }
        addOwnLine(group, lines_, id, credit);
        return group;
    }

    const ChartSource& s_;
    // Must stay declared before lines_. Members are initialised in declaration order, and filling
    // lines_ calls lineOf(), which reads root_.
    std::string root_;
    Lines lines_;
};

// Renders the headings under the year's result. Amounts travel upwards as keys: a rendered line
// has a CLAVE, and the result above it adds that key instead of naming the accounts again.
class ProfitAndLoss {
public:
    explicit ProfitAndLoss(const ChartSource& s)
        : s_(s),
          result_(resultHeading(s, balanceRoot(s))),
          lines_(s, assign(s, [this](const std::string& h) { return lineOf(h); })) {}

    // The year's result has a balance sheet title in the chart, so the last line gets one made by
    // finalTitle(). The method is not const because rendering uses up keys; a second call would go
    // on numbering from where the first stopped.
    std::vector<ReportLine> lines() { return flatten(sum(result_, finalTitle()).lines); }

private:
    // Lines, and the keys and labels of the amounts they give their parent.
    struct Rendered {
        std::vector<LineNode> lines;
        std::vector<std::string> keys;
        std::vector<std::string> labels;
    };

    // An Item has an amount of its own, a Heading is only text over its children, and a Sum adds
    // up the lines rendered before it.
    enum class Kind { Item, Heading, Sum };

    std::optional<std::string> lineOf(const std::string& heading) const {
        // The result heading itself is excluded, so an account placed directly on it is in no line
        // of this report.
        if (heading == result_ || !under(s_, heading, result_)) return std::nullopt;
        return s_.heading(heading).children.empty() ? heading : heading + kOwn;
    }

    // Items are numbered ("1.", "a)"); sections are lettered ("A)",
    // "A.1)"), and those that add up others say how ("(A + B)").
    Kind kind(const std::string& id) const {
        const std::string title = s_.headingTitle(id);
        const std::string label = labelOf(title);
        // The cast is needed because isupper() is undefined for negative values, which accented
        // letters can have as plain char. By these tests "1." is an Item, "A.1)" with "(1 + 2)" in
        // its title is a Sum, and "B)" without a plus sign is a Heading.
        if (label.empty() || !std::isupper(static_cast<unsigned char>(label[0]))) return Kind::Item;
        return title.find(" + ") != std::string::npos ? Kind::Sum : Kind::Heading;
    }

    std::string nextKey() { return "P" + std::to_string(++keys_); }

    // "D) RESULTADO DEL EJERCICIO (C + 18)": lettered after the result it
    // starts from, adding the amounts the year's result is made of.
    std::string finalTitle() const {
        std::vector<std::string> labels;
        std::vector<std::string> order = ordered(result_);
        for (const std::string& child : order) {
            // A section has no amount, so the formula names the lines under it instead, just as
            // render() passes up their keys.
            if (kind(child) == Kind::Heading) {
                for (const std::string& grandchild : s_.heading(child).children)
                    labels.push_back(labelOf(s_.headingTitle(grandchild)));
            } else {
                labels.push_back(labelOf(s_.headingTitle(child)));
            }
        }
        if (labels.empty()) throw std::runtime_error("chart " + s_.chart + ": empty result");
        // ordered() puts sums first, so this is the label of the first result when there is one.
        // "A.4" becomes "A.5" and "C" becomes "D"; the labels "C" and "18" then give the title
        // shown above.
        std::string label = labels.front();
        if (label.size() == 3 && label[1] == '.') {
            label[2] = char(label[2] + 1);
        } else {
            label[0] = char(label[0] + 1);
        }
        std::string formula;
        for (const std::string& l : labels) formula += (formula.empty() ? "" : " + ") + l;
        return label + ") RESULTADO DEL EJERCICIO (" + formula + ")";
    }

    // The lines under a sum: the results it adds first, then its items.
    std::vector<std::string> ordered(const std::string& id) const {
        // Chart order is kept within each of the two lists. finalTitle() and sum() both use this
        // order, so the formula in the title matches the operations.
        std::vector<std::string> sums, others;
        for (const std::string& child : s_.heading(id).children)
            (kind(child) == Kind::Sum ? sums : others).push_back(child);
        sums.insert(sums.end(), others.begin(), others.end());
        return sums;
    }

    // Builds an item and, recursively, the items under it. SUMAR is set on nested lines only: a
    // top item reaches its result through its key.
    LineNode item(const std::string& id, bool inGroup) {
        const bool group = !s_.heading(id).children.empty();
        ReportLine l =
            textLine(group ? reports::kGroup : reports::kCalculated, s_.headingTitle(id), true);
        l.CLAVE = nextKey();
        l.SUMAR = inGroup;
        if (!group) {
            l.DATOS = reports::operationsText(lines_.operations(id));
            return {l, {}};
        }
        LineNode node{l, {}};
        for (const std::string& child : s_.heading(id).children)
            node.children.push_back(item(child, true));
        addOwnLine(node, lines_, id, true);
        return node;
    }

    // Turns one heading into lines according to its kind and says which keys the caller has to
    // add.
    Rendered render(const std::string& id) {
        switch (kind(id)) {
            case Kind::Item: {
                LineNode node = item(id, false);
                const std::string key = node.line.CLAVE;
                return {{node}, {key}, {labelOf(s_.headingTitle(id))}};
            }
            case Kind::Heading: {
                // A section prints text only and passes up nothing but its children's keys, so
                // accounts held by the section itself would vanish from the result.
                if (!lines_.operations(id + kOwn).empty())
                    throw std::runtime_error("chart " + s_.chart + ": accounts on a section");
                Rendered out;
                LineNode heading{textLine(reports::kGroup, s_.headingTitle(id), true), {}};
                heading.line.MODO_IMP = kTextOnly;
                heading.line.CONDICION = kAlways;
                heading.line.SUMAR = false;
                heading.line.NEGRITA = true;
                for (const std::string& child : s_.heading(id).children) {
                    Rendered r = render(child);
                    for (LineNode& l : r.lines) heading.children.push_back(std::move(l));
                    // The children's keys go up unchanged, so the result above adds the lines of a
                    // section one by one.
                    out.keys.insert(out.keys.end(), r.keys.begin(), r.keys.end());
                    out.labels.insert(out.labels.end(), r.labels.begin(), r.labels.end());
                }
                out.lines.push_back(std::move(heading));
                return out;
            }
            case Kind::Sum:
                break;
        }
        return sum(id, s_.headingTitle(id));
    }

    // Renders what a result adds and then the result line itself. Children come first because
    // their keys must exist before the operations can name them.
    Rendered sum(const std::string& id, const std::string& title) {
        // Only keys are added below, so accounts placed on the result itself would be lost; the
        // plan fails instead.
        if (!lines_.operations(id + kOwn).empty())
            throw std::runtime_error("chart " + s_.chart + ": accounts on a result");
        Rendered out;
        std::vector<LineOperation> ops;
        for (const std::string& child : ordered(id)) {
            Rendered r = render(child);
            for (LineNode& l : r.lines) out.lines.push_back(std::move(l));
            for (const std::string& key : r.keys) ops.push_back(addOperation(kKey, key));
        }
        ReportLine l = textLine(reports::kCalculated, title, true);
        l.DATOS = reports::operationsText(ops);
        l.CLAVE = nextKey();
        l.SUMAR = false;
        l.CONDICION = kAlways;
        l.NEGRITA = true;
        out.lines.push_back({l, {}});
        // Only the result's own key goes up. If items P1 and P2 are added into P3, the next result
        // adds P3 alone and counts nothing twice.
        out.keys = {l.CLAVE};
        out.labels = {labelOf(title)};
        return out;
    }

    const ChartSource& s_;
    std::string result_;
    Lines lines_;
    // One counter for the whole report, so no two lines share a key.
    int keys_ = 0;
};

// The chart's groups, "GRUPO 1 - FINANCIACIÓN BÁSICA".
std::vector<std::pair<std::string, std::string>> chartGroups(const ChartSource& s) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const ChartAccount* a : s.codes()) {
        // The groups are the accounts with a code of one character.
        if (a->code.size() == 1)
            out.emplace_back(a->code, "GRUPO " + a->code + " - " + runtime::upper(a->name));
    }
    return out;
}

}  // namespace

std::vector<StandardReport> planReports(const ChartSource& source, bool abbreviated) {
    const std::string year = runtime::w1252("Ejercicio {año}");
    // Used for the profit and loss column alone. The regularisation entry moves the income and
    // expense balances to the year's result, so counting it would leave those lines at zero.
    ColumnEntries results;
    results.opening = results.regularisation = false;
    const auto w = [](const char* text) { return runtime::w1252(text); };
    StandardReport trial{w("Balance de sumas y saldos"),
                         w("BALANCE DE SUMAS Y SALDOS {año}"),
                         {yearColumn("Sumas Debe", "1", false),
                          yearColumn("Sumas Haber", "2", true), yearColumn("Saldo", "3", false)},
                         trialBalance(chartGroups(source))};
    // `abbreviated` changes names and titles only. The lines come from `source`, so the caller
    // must pass the chart that fits the flag.
    StandardReport balance{
        w(abbreviated ? "Balance de situación abreviado" : "Balance de situación normal"),
        w(abbreviated ? "BALANCE ABREVIADO AL CIERRE DEL EJERCICIO {año}"
                      : "BALANCE AL CIERRE DEL EJERCICIO {año}"),
        {yearColumn(year, "3", false)},
        BalanceSheet(source).lines(),
        90};
    // The result of the year before its regularisation and closing.
    StandardReport results_{
        w(abbreviated ? "Cuenta de pérdidas y ganancias abreviada"
                      : "Cuenta de pérdidas y ganancias normal"),
        w(abbreviated ? "CUENTA DE PÉRDIDAS Y GANANCIAS ABREVIADA DEL EJERCICIO {año}"
                      : "CUENTA DE PÉRDIDAS Y GANANCIAS DEL EJERCICIO {año}"),
        {yearColumn(year, "3", false, results)},
        ProfitAndLoss(source).lines(),
        90};
    return {trial, balance, results_};
}

}  // namespace vyr::sample
