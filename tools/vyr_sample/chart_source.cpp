/*
 * Turns a chart's two XML files into a linked ChartSource and answers lookups on it. readRecords
 * flattens a file into records of named fields, and readChartSource sorts those by model into
 * headings, accounts and taxes, replacing account ids by account codes on the way. The account
 * file is read first because the taxes refer to its ids. The lookups rely on the order and links
 * made there: account() needs the accounts sorted by code, and headingTitle() needs the children
 * of a heading sorted by sequence.
 */
#include "chart_source.h"

#include <QFile>
#include <QString>
#include <QXmlStreamReader>
#include <algorithm>
#include <regex>
#include <stdexcept>

#include "runtime/codepage.h"

namespace vyr::sample {

namespace {

// One field of a record: its text, or the id it refers to, or the
// expression it is evaluated from.
struct Field {
    std::string text;
    std::string ref;
    std::string eval;
};

struct Record {
    std::string id;
    std::string model;
    std::map<std::string, Field> fields;

    // Null tells a field that is absent from one that is present but empty; text() and ref() give
    // an empty string for both.
    const Field* field(const std::string& name) const {
        const auto it = fields.find(name);
        return it == fields.end() ? nullptr : &it->second;
    }
    std::string text(const std::string& name) const {
        const Field* f = field(name);
        return f ? f->text : std::string();
    }
    std::string ref(const std::string& name) const {
        const Field* f = field(name);
        return f ? f->ref : std::string();
    }
};

std::string w1252(const QString& text) { return runtime::w1252(text.toStdString()); }

// Fields are kept only inside a record element, and a name repeated within one record keeps its
// last value.
std::vector<Record> readRecords(const std::filesystem::path& path) {
    QFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(path.string() + ": cannot be read (run scripts/setup.sh)");
    QXmlStreamReader xml(&file);
    std::vector<Record> records;
    Record* record = nullptr;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"record") {
            records.push_back({w1252(xml.attributes().value("id").toString()),
                               w1252(xml.attributes().value("model").toString()),
                               {}});
            // The pointer into the vector stays good because the next push_back, which may move
            // the records, is followed at once by a new assignment.
            record = &records.back();
        } else if (xml.isEndElement() && xml.name() == u"record") {
            record = nullptr;
        } else if (record && xml.isStartElement() && xml.name() == u"field") {
            const QXmlStreamAttributes attributes = xml.attributes();
            const std::string name = w1252(attributes.value("name").toString());
            Field field;
            field.ref = w1252(attributes.value("ref").toString());
            field.eval = w1252(attributes.value("eval").toString());
            // Reading the text moves the reader on to the field's end tag, so the attributes have
            // to be taken before it.
            field.text = w1252(xml.readElementText(QXmlStreamReader::IncludeChildElements));
            record->fields[name] = std::move(field);
        }
    }
    // atEnd() is also true after a parse error, so without this check a broken file would pass as
    // a shorter list of records.
    if (xml.hasError())
        throw std::runtime_error(path.string() + ": " + xml.errorString().toStdString());
    return records;
}

// "Decimal('0.21')" gives 0.21.
std::optional<double> decimalOf(const std::string& eval) {
    const std::size_t open = eval.find('\'');
    const std::size_t close = eval.rfind('\'');
    // A single quote makes both searches stop at the same place, which `close <= open` catches
    // along with an empty expression's npos.
    if (open == std::string::npos || close <= open) return std::nullopt;
    return std::stod(eval.substr(open + 1, close - open - 1));
}

// The labels of the official models' lines.
const std::regex& labelPattern() {
    // Group 1 is the label with its closing "." or ")" but without the blanks after it, which
    // labelOf relies on. At least one blank must follow, so "1.5" at the start of a title is no
    // label.
    static const std::regex pattern(
        "^([IVX]+\\.|[0-9]+\\.|[a-z]( [0-9])?\\)|[A-Z]([.-][0-9])?\\))[ ]+");
    return pattern;
}

const std::regex& romanPattern() {
    static const std::regex pattern("^[IVX]+\\. ");
    return pattern;
}

// Takes the largest value that still fits, again and again: 14 gives "X", leaves 4 and ends as
// "XIV". Zero gives an empty string.
std::string roman(int n) {
    static const std::pair<int, const char*> kNumerals[] = {
        {10, "X"}, {9, "IX"}, {5, "V"}, {4, "IV"}, {1, "I"}};
    std::string out;
    for (const auto& [value, numeral] : kNumerals) {
        for (; n >= value; n -= value) out += numeral;
    }
    return out;
}

std::string collapsedBlanks(const std::string& text) {
    std::string out;
    for (char c : text) {
        // A blank is dropped at the start or after another blank, so "  V.  Name" becomes "V.
        // Name". Only the space character counts; tabs and line breaks stay.
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out.push_back(c);
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

}  // namespace

std::string withoutLabel(const std::string& title) {
    return std::regex_replace(title, labelPattern(), "", std::regex_constants::format_first_only);
}

std::string labelOf(const std::string& title) {
    std::smatch match;
    if (!std::regex_search(title, match, labelPattern())) return {};
    // "A.4) Name" matches with "A.4)" in group 1, and dropping the last character leaves "A.4".
    std::string label = match[1].str();
    label.pop_back();
    return label;
}

// The numeral in the data is replaced by a counted one: siblings "I. A", "II. B" and "II. C" give
// "III. C" for the last. The root and titles without a Roman label come back with only their
// blanks collapsed.
std::string ChartSource::headingTitle(const std::string& id) const {
    const ChartHeading& h = heading(id);
    const std::string title = collapsedBlanks(h.name);
    if (h.parent.empty() || !std::regex_search(title, romanPattern())) return title;
    int place = 0;
    for (const std::string& sibling : heading(h.parent).children) {
        if (std::regex_search(heading(sibling).name, romanPattern())) ++place;
        // The break comes after the count, so the heading's own place is included.
        if (sibling == id) break;
    }
    return roman(place) + ". " + withoutLabel(title);
}

// A binary search in plain string order ("1", "10", "100", "11"). The pointer refers into
// `accounts` and holds only while that vector is not changed.
const ChartAccount* ChartSource::account(const std::string& code) const {
    const auto it =
        std::lower_bound(accounts.begin(), accounts.end(), code,
                         [](const ChartAccount& a, const std::string& c) { return a.code < c; });
    return it != accounts.end() && it->code == code ? &*it : nullptr;
}

const ChartHeading& ChartSource::heading(const std::string& id) const {
    const auto it = headings.find(id);
    if (it == headings.end()) throw std::runtime_error("chart " + chart + ": no heading " + id);
    return it->second;
}

const ChartTax& ChartSource::tax(const std::string& id) const {
    for (const ChartTax& t : taxes)
        if (t.id == id) return t;
    throw std::runtime_error("chart " + chart + ": no tax template " + id);
}

std::vector<const ChartAccount*> ChartSource::codes() const {
    std::vector<const ChartAccount*> out;
    for (const ChartAccount& a : accounts)
        if (a.code != "0") out.push_back(&a);
    return out;
}

ChartSource readChartSource(const std::filesystem::path& folder, const std::string& chart) {
    ChartSource source;
    source.chart = chart;
    const std::vector<Record> accountRecords = readRecords(folder / ("account_" + chart + ".xml"));
    // Filled for the whole file before any account is built, so an account may name a parent that
    // comes later in the file.
    std::map<std::string, std::string> codeOfId;
    for (const Record& r : accountRecords) {
        if (r.model == "account.account.type.template") {
            ChartHeading h;
            h.id = r.id;
            h.parent = r.ref("parent");
            h.name = r.text("name");
            h.statement = r.text("statement");
            // The number is in the field's expression, not its text; without one the sequence
            // stays 0.
            if (const Field* f = r.field("sequence"); f && !f->eval.empty())
                h.sequence = std::stoi(f->eval);
            source.headings[h.id] = std::move(h);
        } else if (r.model == "account.account.template") {
            codeOfId[r.id] = r.text("code");
        }
    }
    for (auto& [id, h] : source.headings) {
        if (h.parent.empty()) continue;
        const auto parent = source.headings.find(h.parent);
        if (parent == source.headings.end())
            throw std::runtime_error("chart " + chart + ": heading " + id + " has no parent");
        parent->second.children.push_back(id);
    }
    for (auto& [id, h] : source.headings) {
        // The children were added in id order, the order of the map, and the stable sort keeps
        // that order among equal sequences.
        std::stable_sort(h.children.begin(), h.children.end(),
                         [&source](const std::string& a, const std::string& b) {
                             return source.headings[a].sequence < source.headings[b].sequence;
                         });
    }
    for (const Record& r : accountRecords) {
        if (r.model != "account.account.template") continue;
        ChartAccount a;
        a.id = r.id;
        a.code = r.text("code");
        a.name = r.text("name");
        // An id that no account record has makes at() throw std::out_of_range; an account without
        // a parent keeps an empty code.
        if (const std::string parent = r.ref("parent"); !parent.empty())
            a.parent = codeOfId.at(parent);
        a.heading = r.ref("type");
        a.creditHeading = r.ref("debit_type");
        source.accounts.push_back(std::move(a));
    }
    // Must come before the loop below, whose account() calls search by code.
    std::sort(source.accounts.begin(), source.accounts.end(),
              [](const ChartAccount& a, const ChartAccount& b) { return a.code < b.code; });
    for (const ChartAccount& a : source.accounts) {
        if (a.parent.empty()) continue;
        const ChartAccount* parent = source.account(a.parent);
        if (!parent) throw std::runtime_error("chart " + chart + ": no account " + a.parent);
        // account() returns a pointer to const, but the accounts belong to the local, non-const
        // `source`, so they may be changed here. Only `children` grows: neither the codes nor the
        // places of the accounts change, so the loop and the search stay valid. Since the loop
        // runs over sorted accounts, each list of children ends up in code order.
        const_cast<ChartAccount*>(parent)->children.push_back(a.code);
    }

    for (const Record& r : readRecords(folder / ("tax_" + chart + ".xml"))) {
        if (r.model != "account.tax.template") continue;
        ChartTax t;
        t.id = r.id;
        t.name = r.text("name");
        t.description = r.text("description");
        // The rate stays unset when the field is absent or its expression has no quoted number,
        // which keeps it distinct from a rate of 0.
        if (const Field* f = r.field("rate")) t.rate = decimalOf(f->eval);
        if (const std::string account = r.ref("invoice_account"); !account.empty())
            t.account = codeOfId.at(account);
        t.parent = r.ref("parent");
        source.taxes.push_back(std::move(t));
    }
    return source;
}

}  // namespace vyr::sample
