/*
 * Builds the two chart plans from their source data and writes each one out as a folder of tables
 * and text files. chartPlans reads both charts, checks the general accounts and then lets each
 * chart fill the other's missing headings, so both must be loaded before either is used.
 * writeChartPlan takes a finished plan and writes its chart, explanatory texts, closing entries,
 * reports and description, in that order. The description file also marks the folder as done, and
 * a folder that has it is skipped.
 */
#include "chart_plans.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <stdexcept>

#include "data/fcuentas.h"
#include "data/models.h"
#include "dbf/dbf_field.h"
#include "dbf/dbserver.h"
#include "plan_reports.h"
#include "runtime/codepage.h"
#include "runtime/value.h"

namespace vyr::sample {

namespace {

namespace fs = std::filesystem;

struct PlanSpec {
    const char* name;
    const char* chart;
    const char* title;
    bool abbreviated;
};

// The positions matter: chartPlans pairs the first plan with the second, and writeChartPlan takes
// the second row's name as the sign of the abbreviated plan.
const PlanSpec kPlans[] = {
    {"PGC2008", "normal", "Plan General de Contabilidad 2008 (Real Decreto 1514/2007)", false},
    {"PGC2008PM", "pyme", "Plan General de Contabilidad 2008 Pymes (Real Decreto 1515/2007)", true},
};

// The general accounts every plan names, by the codes both charts share.
const std::pair<const char*, const char*> kGeneralAccounts[] = {
    {"PYG", "129"},
    {"PTE_APLIC", "555"},
    {"IVA_DEBE", "4700"},
    {"IVA_HABER", "4750"},
    {"DIF_CAMBIO", "668"},
    {"DIF_CAMBIO_POSITIVAS", "768"},
    {"CLIENTES", "430"},
    {"PROVEEDORES", "400"},
    {"ACREEDORES", "410"},
    {"IVA_SOPORTADO", "472"},
    {"IVA_REPERCUTIDO", "477"},
    {"RETENCIONES", "4751"},
    {"BANCOS", "572"},
    {"CAJA", "570"},
    {"COMPRAS", "600"},
    {"VENTAS", "700"},
    {"SERVICIOS", "705"},
};

// The closing entries a company of either plan may post at the year's end,
// {name, {account, credit side}...}, the amounts left to the user.
struct ClosingLine {
    // A short code of the chart; closingFile checks that the plan has it and pads it to a full
    // account.
    const char* account;
    bool credit;
};
struct ClosingTemplate {
    const char* name;
    std::vector<ClosingLine> lines;
};

const std::vector<ClosingTemplate>& closingTemplates() {
    static const std::vector<ClosingTemplate> templates = {
        {"Impuesto sobre beneficios del ejercicio", {{"6300", false}, {"4752", true}}},
        {"Existencias iniciales de mercaderías", {{"610", false}, {"300", true}}},
        {"Existencias finales de mercaderías", {{"300", false}, {"610", true}}},
        {"Amortización del inmovilizado material", {{"681", false}, {"2813", true}}},
    };
    return templates;
}

// The headings of the accounts under `code` in `source`.
std::set<std::string> headingsUnder(const ChartSource& source, const std::string& code) {
    // Works down to the leaves and joins their headings in a set, so one shared by several
    // accounts counts once. An unknown code, or leaves without headings, give an empty set.
    const ChartAccount* a = source.account(code);
    if (!a) return {};
    if (source.leaf(*a)) return a->heading.empty() ? std::set<std::string>() : std::set{a->heading};
    std::set<std::string> out;
    for (const std::string& child : a->children) out.merge(headingsUnder(source, child));
    return out;
}

// Nearest first: the list starts with `id` itself and ends with the heading that has no parent.
// giveMissingHeadings and placeOf both rely on that order.
std::vector<std::string> ancestors(const ChartSource& source, std::string id) {
    std::vector<std::string> out;
    for (; !id.empty(); id = source.heading(id).parent) out.push_back(id);
    return out;
}

// An account the chart's data leave without a heading takes the heading
// the other chart gives the same code: the heading all of its accounts
// there share, found here by its title.
void giveMissingHeadings(ChartSource& chart, const ChartSource& other) {
    for (ChartAccount& a : chart.accounts) {
        if (!chart.leaf(a) || !a.heading.empty() || a.code == "0") continue;
        const std::set<std::string> there = headingsUnder(other, a.code);
        if (there.empty()) continue;
        // Starts from the chain of one heading and strikes out whatever is not above the others
        // too. The order is kept, so the front is the deepest heading they share: for two headings
        // side by side under P it is P, and for a single heading it is that heading itself.
        std::vector<std::string> shared = ancestors(other, *there.begin());
        for (const std::string& h : there) {
            const std::vector<std::string> up = ancestors(other, h);
            std::erase_if(shared, [&up](const std::string& s) {
                return std::find(up.begin(), up.end(), s) == up.end();
            });
        }
        // Headings are matched by title and not by id, because the id found belongs to the other
        // chart.
        const std::string title = withoutLabel(other.headingTitle(shared.front()));
        // With no match, as with several, the account stays without a heading.
        std::vector<std::string> found;
        for (const auto& [id, h] : chart.headings) {
            if (withoutLabel(chart.headingTitle(id)) == title) found.push_back(id);
        }
        // A title the chart gives several headings names none of them.
        if (found.size() == 1) a.heading = found.front();
    }
}

// A value of the description file: "%" and "#" escaped.
std::string iniValue(const std::string& text) {
    // Goes through the text once, so the "%" of an escape is not escaped again: "5% #1" becomes
    // "5%p %-1".
    std::string out;
    for (char c : text) {
        if (c == '%') {
            out += "%p";
        } else if (c == '#') {
            out += "%-";
        } else {
            out.push_back(c);
        }
    }
    return out;
}

void writeText(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Closed before the stream is tested, so that a failure while the last buffered bytes are
    // written out is noticed as well.
    out.close();
    if (!out) throw std::runtime_error(file.string() + ": cannot be written");
}

std::string descriptionFile(const ChartPlan& plan) {
    std::string text = "# " + plan.title + "\r\n";
    text += runtime::w1252(
        "# Cuentas y modelos de cuentas anuales: datos del paquete de Debian "
        "tryton-modules-account-es\r\n");
    text += "[GENERAL]\r\nTITULO=" + iniValue(plan.title) + "\r\n";
    // The same account comes again as PTE_APLIC in the loop below, which writes every general
    // account under its own key.
    text += "PENDIENTE_APLICACION=" + plan.generalCode("PTE_APLIC") + "\r\n";
    for (const auto& [key, code] : plan.general) text += key + "=" + code + "\r\n";
    text += "[CUENTAS]\r\n";
    for (const ChartAccount* a : plan.source.codes())
        text += a->code + "=" + iniValue(a->name) + "\r\n";
    text += "[GRUPOS]\r\n";
    for (const ChartAccount* a : plan.source.codes()) {
        // Groups, subgroups and three-digit accounts only: 430 is listed here too, 4300 only under
        // CUENTAS.
        if (a->code.size() <= 3) text += a->code + "=" + iniValue(a->name) + "\r\n";
    }
    return text;
}

dbf::DbfField field(const char* name, char type, int len) {
    dbf::DbfField f;
    f.name = name;
    f.type = type;
    f.len = len;
    return f;
}

// Leaves the commit to the caller, which does it once after its last row.
void append(dbf::DBSERVER& table, const std::vector<std::pair<const char*, std::string>>& values) {
    if (!table.APPEND()) throw std::runtime_error("the plan's tables cannot be written");
    for (const auto& [name, value] : values) table.FIELDPUT(name, runtime::Value(value));
}

void writeChartTable(const ChartPlan& plan, const fs::path& folder) {
    // Starting from the company chart's own layout keeps the plan's table in step with it; only
    // the file name differs.
    data::TableLayout layout = data::FCUENTAS::layout();
    layout.fileName = "cuentas";
    dbf::DBSERVER table(data::makeModel(layout, folder), false);
    for (const PlanChartEntry& e : plan.chart())
        append(table, {{"CUENTA", e.code}, {"TEXTO", e.name}});
    // CLOSE runs only after a successful COMMIT, and a failure of either throws, so writeChartPlan
    // never gets to the description file.
    if (!table.COMMIT() || !table.CLOSE())
        throw std::runtime_error("the plan's chart cannot be written");
}

// The level follows from the length alone: 43 is a "Subgrupo", 430 a "Cuenta", and four digits or
// more a "Subcuenta".
const char* levelName(std::size_t digits) {
    switch (digits) {
        case 1:
            return "Grupo";
        case 2:
            return "Subgrupo";
        case 3:
            return "Cuenta";
    }
    return "Subcuenta";
}

// Where a heading stands: "Balance: TOTAL ACTIVO (A + B) > B) ACTIVO
// CORRIENTE > ..." or "Cuenta de pérdidas y ganancias: ...".
std::string placeOf(const ChartSource& source, const std::string& heading) {
    std::vector<std::string> chain = ancestors(source, heading);
    // `heading` must lie below the root; for the root itself the chain would be empty here and
    // have no front.
    chain.pop_back();  // the chart's root
    std::reverse(chain.begin(), chain.end());
    std::string label = source.headingTitle(chain.front());
    // The top heading is left out of the path because the label already stands for it.
    std::size_t from = 1;
    for (std::size_t i = 0; i < chain.size(); ++i) {
        // The income statement hangs inside the balance, so the first income heading with a
        // balance parent starts a path of its own. For a chain of balance, balance, income,
        // income, `from` becomes 2, the path holds the last two, and the label "Balance" set at
        // the first step is replaced.
        if (source.heading(chain[i]).statement == "income" &&
            source.heading(source.heading(chain[i]).parent).statement == "balance") {
            label = runtime::w1252("Cuenta de pérdidas y ganancias");
            from = i;
            break;
        }
        if (i == 0 && source.heading(chain[i]).statement == "balance") label = "Balance";
    }
    std::string path;
    for (std::size_t i = from; i < chain.size(); ++i)
        path += (path.empty() ? "" : " > ") + source.headingTitle(chain[i]);
    return label + ": " + path;
}

// The explanatory text of a code: its place in the chart, and where its
// balance is shown in the annual accounts.
std::string officialText(const ChartSource& source, const ChartAccount& a) {
    // Climbs from the account to its group, stopping at the chart's root "0", and inserts at the
    // front so the text reads downwards: for 4300 under 430, 43 and 4, the group comes first and
    // 4300 last.
    std::vector<const ChartAccount*> chain;
    for (const ChartAccount* c = &a; c && c->code != "0"; c = source.account(c->parent))
        chain.insert(chain.begin(), c);
    std::string text;
    for (const ChartAccount* c : chain)
        text += std::string(levelName(c->code.size())) + " " + c->code + ". " + c->name + "\r\n";
    // An account with two headings is shown in one place or the other depending on the sign of its
    // balance, so both places are given.
    if (!a.heading.empty() && !a.creditHeading.empty()) {
        text += "\r\n" + runtime::w1252("Saldo deudor, ") + placeOf(source, a.heading) + "\r\n";
        text += runtime::w1252("Saldo acreedor, ") + placeOf(source, a.creditHeading) + "\r\n";
    } else if (!a.heading.empty()) {
        text += "\r\n" + placeOf(source, a.heading) + "\r\n";
    }
    return text;
}

void writeOfficialTexts(const ChartPlan& plan, const fs::path& folder) {
    // TEXTO is a memo field because the text grows with the depth of the code and the length of
    // its headings.
    const fs::path file = dbf::DBSERVER::DBCREATE(
        folder / "pgc.dbf",
        {field("CUENTA", 'C', 12), field("NOMBRE", 'C', 128), field("TEXTO", 'M', 10)});
    dbf::DBSERVER table(file, false);
    for (const ChartAccount* a : plan.source.codes())
        append(
            table,
            {{"CUENTA", a->code}, {"NOMBRE", a->name}, {"TEXTO", officialText(plan.source, *a)}});
    if (!table.COMMIT() || !table.CLOSE())
        throw std::runtime_error("the plan's official texts cannot be written");
}

// Each template is a "D=" line with its name, followed by "C=", "I=" and "P=" for each entry line.
// The tax template gives account 6300, padded, with P=NO and then 4752 with P=SI.
std::string closingFile(const ChartPlan& plan) {
    std::string text;
    for (const ClosingTemplate& t : closingTemplates()) {
        text += "D=" + runtime::w1252(t.name) + "\r\n";
        for (const ClosingLine& l : t.lines) {
            if (!plan.source.account(l.account))
                throw std::logic_error(std::string("closing template account ") + l.account);
            text +=
                "C=" + planAccount(l.account) + "\r\nI=0\r\nP=" + (l.credit ? "SI" : "NO") + "\r\n";
        }
    }
    return text;
}

}  // namespace

// Cuts a longer code and fills a shorter one with zeros on the right, so 430 becomes 430 and zeros
// up to kPlanDigits. It does not check that the account exists; callers do that where it matters.
std::string planAccount(const std::string& code) {
    std::string out = code.substr(0, kPlanDigits);
    out.resize(kPlanDigits, '0');
    return out;
}

// The reference points into this plan and is good only while the plan lives and `general` is
// unchanged.
const std::string& ChartPlan::generalCode(const std::string& key) const {
    for (const auto& [k, code] : general)
        if (k == key) return code;
    throw std::logic_error("plan " + name + " has no general account " + key);
}

std::vector<PlanChartEntry> ChartPlan::chart() const {
    std::vector<PlanChartEntry> out;
    std::set<std::string> seen;
    for (const ChartAccount* a : source.codes()) {
        out.push_back({a->code, a->name});
        // Only a leaf gets a full-length account besides its own code. The codes above it stay as
        // headings.
        if (source.leaf(*a)) out.push_back({planAccount(a->code), a->name});
    }
    std::sort(out.begin(), out.end(),
              [](const PlanChartEntry& a, const PlanChartEntry& b) { return a.code < b.code; });
    // Catches two leaves that come out alike once cut or padded, and a leaf that already has
    // kPlanDigits digits, which would be listed twice.
    for (const PlanChartEntry& e : out) {
        if (!seen.insert(e.code).second)
            throw std::logic_error("plan " + name + " repeats the code " + e.code);
    }
    return out;
}

std::vector<ChartPlan> chartPlans(const fs::path& sourceFolder) {
    std::vector<ChartPlan> plans;
    for (const PlanSpec& spec : kPlans) {
        ChartPlan plan;
        plan.name = spec.name;
        plan.title = runtime::w1252(spec.title);
        plan.source = readChartSource(sourceFolder, spec.chart);
        for (const auto& [key, code] : kGeneralAccounts) {
            // Checked while loading, so a key of this table always leads to an account the chart
            // has.
            if (!plan.source.account(code))
                throw std::logic_error(std::string("general account ") + code + " missing");
            plan.general.emplace_back(key, code);
        }
        plans.push_back(std::move(plan));
    }
    // The second call sees the first chart with the headings it has just gained.
    giveMissingHeadings(plans[0].source, plans[1].source);
    giveMissingHeadings(plans[1].source, plans[0].source);
    return plans;
}

void writeChartPlan(const ChartPlan& plan, const fs::path& root) {
    const fs::path folder = root / "Modelos" / "estandar" / "PGCs" / plan.name;
    // Nothing in a finished folder is written again, even if the source data have changed since;
    // without this file the whole folder is written from the start.
    if (fs::exists(folder / "pgc.ini")) return;
    fs::create_directories(folder);
    const bool abbreviated = plan.name == kPlans[1].name;
    writeChartTable(plan, folder);
    writeOfficialTexts(plan, folder);
    writeText(folder / "PlCierre.dat", closingFile(plan));
    // The reports are built from the headings too, so the plan should come from chartPlans, with
    // the missing ones already filled in.
    writeStandardReports(folder, plan.name, planReports(plan.source, abbreviated));
    // The description last: a folder with it is whole.
    writeText(folder / "pgc.ini", descriptionFile(plan));
}

}  // namespace vyr::sample
