/*
 * Loads the family records into memory and answers questions about their tree: descendants,
 * discounts inherited from parents, sorted names, nested menus and indented lists. CLFAMILIAS
 * works on families_, a copy taken by LEERFICHERO, so later edits to the table appear only after
 * it runs again. The menu and list builders fill menuNumbers_ as they go, and BUSCAMENU and
 * DAMEMENULISTA turn a chosen position back into a family. LEEFAMILIA and LEECARACTERISTICAS read
 * the tables directly and move their order and position. Parent links could form a loop, so the
 * recursive walks over families_ carry a depth bounded by NFAMILIAS().
 */
#include "commerce/families.h"

#include <algorithm>

#include "commerce/item_prices.h"
#include "common/amount_tests.h"
#include "common/number_format.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/ffamilias.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/text.h"

namespace vyr::commerce {

namespace {

data::FFAMILIAS& familyTable() { return data::companyTable<data::FFAMILIAS>(data::kFamilias); }

Family readFamily(data::FFAMILIAS& t) {
    Family f;
    // At end of file the record is one past the last, for example 13 in a table of 12, which lets
    // a caller tell it from a real row.
    f.record = t.EOF_() ? t.RECCOUNT() + 1 : t.RECNO();
    f.number = static_cast<int>(t.NUMERO());
    f.parent = static_cast<int>(t.PADRE());
    f.text = t.FIELDGET("TEXTO").asString();
    f.discount = t.DCTO();
    // An empty kind becomes one blank, so both spellings compare alike.
    f.discountKind = t.TDCTO().empty() ? " " : t.TDCTO();
    return f;
}

std::string trimmed(const std::string& text) { return std::string(runtime::rtrim(text)); }

}  // namespace

CLFAMILIAS::CLFAMILIAS() { LEERFICHERO(); }

CLFAMILIAS& CLFAMILIAS::LEERFICHERO() {
    data::FFAMILIAS& t = familyTable();
    t.SETORDER(data::orders::kRecordOrder);
    families_.clear();
    for (t.GOTOP(); !t.EOF_(); t.SKIP()) {
        // Number 0 stands for "no parent" in the walks below, so rows without a positive number
        // stay out.
        if (t.NUMERO() > 0) families_.push_back(readFamily(t));
    }
    return *this;
}

// The pointer refers into families_ and is good only until the next LEERFICHERO. With a repeated
// number the first in record order wins.
const Family* CLFAMILIAS::find(int number) const {
    for (const Family& f : families_) {
        if (f.number == number) return &f;
    }
    return nullptr;
}

bool CLFAMILIAS::TIENEHIJOS(int number) const {
    return std::any_of(families_.begin(), families_.end(),
                       [number](const Family& f) { return f.parent == number; });
}

// Adds descendants depth first: each child is followed by its own subtree before the next sibling.
void CLFAMILIAS::descendants(int number, int depth, std::vector<int>& into) const {
    if (depth > NFAMILIAS()) return;
    for (const Family& f : families_) {
        if (f.parent != number) continue;
        into.push_back(f.number);
        descendants(f.number, depth + 1, into);
    }
}

std::vector<int> CLFAMILIAS::LISTAHIJOS(int number) const {
    std::vector<int> all;
    descendants(number, 0, all);
    return all;
}

double CLFAMILIAS::discountOf(int number, int depth) const {
    const Family* f = number == 0 || depth > NFAMILIAS() ? nullptr : find(number);
    if (!f) return 0;
    // Kind "A" adds the parent's discount to the family's own; a zero discount also passes through
    // to the parent. Any other non-zero discount stands alone and ends the climb.
    if (f->discountKind == "A" || common::ESCERO3(f->discount))
        return SUMA2DCTOS(f->discount, discountOf(f->parent, depth + 1));
    return f->discount;
}

double CLFAMILIAS::MIRADESCUENTO(int number) const { return discountOf(number, 0); }

// Climbs by the same rule as discountOf but keeps the steps apart, nearest first, leaving out
// zeros. A family with 5 of kind "A", under one with 0, under one with 10 of blank kind, gives 5,
// 10.
void CLFAMILIAS::discountsOf(int number, int depth, std::vector<double>& into) const {
    const Family* f = number <= 0 || depth > NFAMILIAS() ? nullptr : find(number);
    if (!f) return;
    if (common::NOCERO3(f->discount)) into.push_back(f->discount);
    if (f->discountKind == "A" || common::ESCERO3(f->discount))
        discountsOf(f->parent, depth + 1, into);
}

std::vector<double> CLFAMILIAS::LISTADESCUENTOS(int number) const {
    std::vector<double> list;
    discountsOf(number, 0, list);
    return list;
}

std::vector<std::pair<std::string, int>> CLFAMILIAS::ALISTAORDENADA() const {
    std::vector<std::pair<std::string, int>> list;
    for (const Family& f : families_) list.emplace_back(f.text, f.number);
    // The stable sort keeps families with equal texts in record order.
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return list;
}

std::string CLFAMILIAS::TEXTOUNA(int number) const {
    if (number == 0) return {};
    // A repeated number names the family as the sorted list meets it first.
    const Family* named = nullptr;
    for (const Family& f : families_) {
        if (f.number == number && (!named || f.text < named->text)) named = &f;
    }
    return named ? named->text : std::string();
}

// A level below the top starts with its parent's own entry. Children with children become nested
// arrays, and only the leaves enter menuNumbers_. With 2 and 3 under 1, and 4 alone at the top,
// the numbers are 2, 3, 4, so BUSCAMENU(3) gives 4.
runtime::Array CLFAMILIAS::menuLevel(int parent, bool numbers, int depth) {
    runtime::Array level;
    if (parent > 0) {
        const Family* p = find(parent);
        level.emplace_back(numbers ? runtime::Value(parent)
                                   : runtime::Value(p ? trimmed(p->text) : std::string()));
    }
    if (depth > NFAMILIAS()) return level;
    for (const Family& f : families_) {
        if (f.parent != parent) continue;
        if (TIENEHIJOS(f.number)) {
            level.push_back(runtime::Value::array(menuLevel(f.number, numbers, depth + 1)));
        } else {
            level.emplace_back(numbers ? runtime::Value(f.number)
                                       : runtime::Value(trimmed(f.text)));
            menuNumbers_.push_back(f.number);
        }
    }
    return level;
}

runtime::Array CLFAMILIAS::MIRAMENU(int parent, bool numbers) {
    return menuLevel(parent, numbers, 0);
}

CLFAMILIAS& CLFAMILIAS::PREPARAMENU() {
    // menuLevel only appends, so the old numbers must go first or positions would no longer match
    // the new menu.
    menuNumbers_.clear();
    menu_ = MIRAMENU(0, false);
    return *this;
}

int CLFAMILIAS::BUSCAMENU(int k) const {
    if (k < 1 || k > static_cast<int>(menuNumbers_.size())) return 0;
    return menuNumbers_[static_cast<std::size_t>(k - 1)];
}

std::optional<Family> CLFAMILIAS::DAMEMENULISTA(int k) const {
    const Family* f = BUSCAMENU(k) > 0 ? find(BUSCAMENU(k)) : nullptr;
    if (!f) return std::nullopt;
    return *f;
}

CLFAMILIAS& CLFAMILIAS::MIRALISTA(int parent, int level) {
    listLevel(parent, level, 0);
    return *this;
}

// Unlike menuLevel, this records parents as well as leaves, one number per entry added to menu_.
// Both are appended to, never cleared here.
void CLFAMILIAS::listLevel(int parent, int level, int depth) {
    if (depth > NFAMILIAS()) return;
    // Level 0 has no prefix; level 1 is indented 2 spaces and level 2 is indented 12, ahead of the
    // branch mark.
    const std::string prefix =
        level == 0 ? std::string() : std::string(10 * (level - 1) + 2, ' ') + "\\__ ";
    for (const Family& f : families_) {
        if (f.parent != parent) continue;
        menu_.emplace_back(prefix + trimmed(f.text));
        menuNumbers_.push_back(f.number);
        if (TIENEHIJOS(f.number)) listLevel(f.number, level + 1, depth + 1);
    }
}

Family LEEFAMILIA(int number) {
    data::FFAMILIAS& t = familyTable();
    t.SETORDER(data::orders::familias::kNumero);
    // The seek is skipped when the table already stands on the wanted family.
    if (t.EOF_() || t.NUMERO() != number) t.SEEK(runtime::Value(number));
    return readFamily(t);
}

CharacteristicLabels LEECARACTERISTICAS(int number, bool inherit) {
    CharacteristicLabels list;
    auto& labels = data::companyTable<data::FFAMILIASC>(
        data::kCaracteristicasFamilias, data::orders::caracteristicas_familias::kFamilia);
    labels.SEEK(runtime::Value(number));
    // Relies on the family order set above, which keeps the rows of one family together: the loop
    // ends at the first row of another.
    for (; !labels.EOF_() && labels.FAMILIA() == number; labels.SKIP())
        list.push_back({static_cast<int>(labels.CARNUM()), trimmed(labels.TEXTO()), true});
    // The ancestors, nearest first, stopping at the top or at a loop.
    const int first = inherit ? LEEFAMILIA(number).parent : 0;
    // The chain is collected in full before any ancestor's labels are read.
    std::vector<int> chain;
    for (int parent = first; parent > 0; parent = LEEFAMILIA(parent).parent) {
        if (parent == number || std::find(chain.begin(), chain.end(), parent) != chain.end()) break;
        chain.push_back(parent);
    }
    for (int ancestor : chain) {
        // Passing false yields just the ancestor's own rows, as the chain already covers its
        // parents. The call moves the shared labels table, which is harmless because this family's
        // rows are already copied.
        for (CharacteristicLabel label : LEECARACTERISTICAS(ancestor, false)) {
            label.own = false;
            auto same = std::find_if(list.begin(), list.end(), [&](const CharacteristicLabel& l) {
                return l.row == label.row;
            });
            if (same != list.end()) {
                *same = label;
            } else {
                list.push_back(label);
            }
        }
    }
    // Only a merged list is put in row order; a family's own rows come as
    // they were written.
    if (first > 0) {
        std::stable_sort(list.begin(), list.end(),
                         [](const auto& a, const auto& b) { return a.row < b.row; });
    }
    return list;
}

// A zero discount leaves the bare name; otherwise the percent follows in brackets, with the
// translated "Ac" mark when it accumulates with the parent's.
std::string familyCaption(const Family& family) {
    std::string text = trimmed(family.text);
    if (common::NOCERO3(family.discount)) {
        text += " (" + common::PONDEC(family.discount, 2) + "%";
        if (family.discountKind == "A") text += " " + core::TRADUCE_("Ac");
        text += ")";
    }
    return text;
}

}  // namespace vyr::commerce
