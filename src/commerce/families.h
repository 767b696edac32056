#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/value.h"

namespace vyr::commerce {

// A family of items: {record number, NUMERO, PADRE, TEXTO, DCTO, TDCTO} of
// "F_fam" (TEXTO keeps its trailing blanks). TDCTO " " is a fixed discount,
// "A" one that adds to the parent's.
struct Family {
    std::uint32_t record = 0;
    int number = 0;
    int parent = 0;
    std::string text;
    double discount = 0;
    std::string discountKind = " ";
    friend bool operator==(const Family&, const Family&) = default;
};

// One characteristic label of a family: the row of the items'
// characteristics it names (1 to 20), the label, and whether the family
// defines it itself (false: an ancestor does).
struct CharacteristicLabel {
    int row = 0;
    std::string name;
    bool own = true;
    friend bool operator==(const CharacteristicLabel&, const CharacteristicLabel&) = default;
};
using CharacteristicLabels = std::vector<CharacteristicLabel>;

// CLFAMILIAS: a snapshot of the family table (every record with a number
// above 0, in record order) to look families up, walk the tree, find the
// discounts a family passes on and build its menus. Walks up or down the
// tree stop after as many steps as there are families, so a table with a
// loop of parents (written by other means) cannot make them run forever.
class CLFAMILIAS {
public:
    CLFAMILIAS();

    // LEERFICHERO: reads the table again (the menu stays until PREPARAMENU).
    CLFAMILIAS& LEERFICHERO();
    const std::vector<Family>& AFAMILIAS() const { return families_; }
    int NFAMILIAS() const { return static_cast<int>(families_.size()); }
    // The first family of that number, or null.
    const Family* find(int number) const;

    bool TIENEHIJOS(int number) const;
    // Every descendant, in pre-order.
    std::vector<int> LISTAHIJOS(int number) const;
    // The family's effective discount: a fixed non-zero discount stops the
    // chain; a cumulative one, or none, combines with the parent's.
    double MIRADESCUENTO(int number) const;
    // The non-zero discounts that apply, nearest first, up to the first
    // fixed non-zero one.
    std::vector<double> LISTADESCUENTOS(int number) const;
    // {TEXTO, NUMERO} of every family, by text.
    std::vector<std::pair<std::string, int>> ALISTAORDENADA() const;
    // The family's TEXTO; empty for 0 or an unknown number.
    std::string TEXTOUNA(int number) const;

    // The cascading menu: a text is a choice (a family without children); an
    // array is a submenu, its first element the caption (the family with
    // children). AMENUNUM()[k - 1] is the family of the k-th choice.
    runtime::Array MIRAMENU(int parent, bool numbers);
    CLFAMILIAS& PREPARAMENU();
    const runtime::Array& AMENU() const { return menu_; }
    const std::vector<int>& AMENUNUM() const { return menuNumbers_; }
    // BUSCAMENU: the family of choice k (from 1); 0 out of range.
    int BUSCAMENU(int k) const;
    // DAMEMENULISTA: the family of choice k, when there is one.
    std::optional<Family> DAMEMENULISTA(int k) const;
    // MIRALISTA: appends to the menu the parent's descendants in pre-order
    // as a flat list, each name trimmed and indented by its level (none at
    // level 0, then 10 blanks a level past the first, 2 blanks and "\__ "),
    // and their numbers to AMENUNUM.
    CLFAMILIAS& MIRALISTA(int parent, int level);

private:
    runtime::Array menuLevel(int parent, bool numbers, int depth);
    void listLevel(int parent, int level, int depth);
    void descendants(int number, int depth, std::vector<int>& into) const;
    double discountOf(int number, int depth) const;
    void discountsOf(int number, int depth, std::vector<double>& into) const;

    std::vector<Family> families_;
    runtime::Array menu_;
    std::vector<int> menuNumbers_;
};

// LEEFAMILIA: family `number` read from the table (the blank family of the
// phantom record when there is none).
Family LEEFAMILIA(int number);

// LEECARACTERISTICAS: the family's own labels in record order; with
// `inherit` and a parent, merged with its ancestors' (an ancestor's name wins
// on a row both define and marks it not own) and sorted by row.
CharacteristicLabels LEECARACTERISTICAS(int number, bool inherit);

// TEXTOELEM: the name of a family as its tree shows it: the trimmed text,
// and its discount in brackets ("(12,5%)", with " Ac" before the bracket
// closes for a cumulative one).
std::string familyCaption(const Family& family);

}  // namespace vyr::commerce
