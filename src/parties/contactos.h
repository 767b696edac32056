#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "parties/contact_memo.h"
#include "runtime/value.h"

namespace vyr::parties {

// The list control a party editor shows contact lines (and schedule lines of
// recurring receipts) in. The windows layer implements it over its list view.
class ContactsList {
public:
    struct Column {
        std::string caption;
        int width = 0;      // in characters
        int alignment = 0;  // 0 left, 1 right, 2 centred
    };
    virtual ~ContactsList() = default;
    // Replaces headers and rows; `selected` (1-based, 0 for none) is selected.
    virtual void show(const std::vector<Column>& columns,
                      const std::vector<std::vector<std::string>>& rows, int selected) = 0;
    // The selected row (1-based), 0 when none is.
    virtual int selectedRow() const = 0;
};

// The window that owns a contacts list: its pop-up menus and the adjustment
// line dialog. The windows layer implements it.
class ContactsOwner {
public:
    virtual ~ContactsOwner() = default;
    // Shows `items` as a pop-up menu, numbered from `firstCommand`; answers
    // the chosen number, or nothing.
    virtual std::optional<int> popupMenu(const std::vector<std::string>& items,
                                         int firstCommand) = 0;
    // The adjustment-line dialog over `line` for a customer ("C") or a
    // supplier (any other kind): the accepted line, or nothing when
    // cancelled. A window without the dialog says it is not available.
    virtual std::optional<AdjustmentLine> editAdjustmentLine(std::string_view partyKind,
                                                             const AdjustmentLine& line);
};

// The lines of one party's CONTACTOS memo that one list of the party editor
// shows and edits. Lines keep the order the user gave them; each is the kind
// code followed by its value, without line end.
//
// The offered kinds are "P", "T", "F", "C", "I" and every user kind whose
// label (program-wide settings "EXTRA_CLI_n" for customers, "EXTRA_PROV_n"
// for suppliers, n = 0 to 24) is not blank, narrowed by the kinds to keep and
// the kinds to drop. The object lists the memo's lines of offered kinds.
//
// A party editor builds two objects over one memo: one for contact data
// (kinds to drop "I") and one for adjustment lines (kinds to keep "I"), and
// stores the first's CONTENIDO followed by the second's. So that a party's
// memo data is never lost, an object built without kinds to keep also holds
// every line of a kind that no kind offers any more (a user kind whose label
// was cleared, an unknown code) and gives it back verbatim, after its own
// lines, in CONTENIDO. Only empty lines are dropped.
class CONTACTOS {
public:
    // `list` and `owner` may be null (a reader without display); neither is
    // owned. `partyKind` "C" is a customer, anything else a supplier. With an
    // owner the list is shown at once, its first line selected.
    CONTACTOS(ContactsOwner* owner, std::string_view partyKind, ContactsList* list,
              std::string_view memo, std::string_view keep = {}, std::string_view drop = {},
              int kindWidth = 14, int valueWidth = 34);

    // Rebuilds the list control (when there is one): columns "Tipo" and
    // "Descripción", one row {kind label, value} per line, line n selected.
    void MUESTRA(int n);
    // The offered kinds as a pop-up menu from 101; a choice adds a line of
    // that kind (EDITA).
    void MAS();
    // Removes the selected line; the line now at its place (or the last) is
    // selected.
    void MENOS();
    // Edits the selected line.
    void CAMBIAR();
    // With `isNew`, adds a line of the n-th offered kind; otherwise edits
    // line n (nothing when its kind is no longer offered). Kind "I" goes
    // through EDITACTAFACT, any other kind through a one-line input ("Entrada
    // de datos", up to 80 characters). Cancelling changes nothing; otherwise
    // the list is shown again with its last line selected.
    void EDITA(bool isNew, int n);
    // The listed lines (and the kept lines, see above), each followed by CR
    // LF; "" when there are none.
    std::string CONTENIDO() const;
    // Edits one adjustment line (its value, without "I") in the owner's
    // dialog; answers the accepted value with its ten fields, or "" when
    // cancelled (or without an owner).
    std::string EDITACTAFACT(std::string_view value);
    // Narrow the offered kinds: drop the given codes / keep only them.
    void FILTRARMAL(std::string_view codes);
    void FILTRARBIEN(std::string_view codes);
    // Number of listed lines.
    int ELEMENTOS() const { return static_cast<int>(lines_.size()); }
    // Line n (1-based, with its code), "" past the end.
    std::string VALORLISTA(int n) const;
    // Removes line n when it exists.
    void BORRAR(int n);
    // Appends to `menu`, per offered kind that has lines, in kind order:
    // label + " : " + its values joined by ", " (trailing blanks removed),
    // cut to 25 characters followed by " ..." when longer.
    void BOTONDERECHO(runtime::Array& menu) const;

    // The offered kinds: codes and labels, in kind order.
    const std::string& codes() const { return codes_; }
    const std::vector<std::string>& labels() const { return labels_; }

private:
    bool customer() const { return partyKind_ == "C"; }
    std::string labelOf(char code) const;

    std::vector<std::string> labels_;
    std::string codes_;
    ContactsList* list_;
    std::vector<std::string> lines_;
    std::vector<std::string> kept_;  // lines of kinds no longer offered
    ContactsOwner* owner_;
    std::string partyKind_;
    int kindWidth_;
    int valueWidth_;
};

}  // namespace vyr::parties
