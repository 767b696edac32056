#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window_handle.h"

namespace vyr::accounting {

// References: user-defined labels attached to records of six kinds. A kind is
// one letter that selects both the list of reference types (table 15,
// "Tiporef": TIPO, NUMERO within the kind, TEXTO) and the table whose records
// carry them; table 16 ("Tiporefa") holds one row {TIPO, NUMERO of the type,
// TPNUMERO the carrier's NUMERO} per reference a record carries, and never
// two rows for one kind, type and record.
//
//   "C" customers (2)   "P" suppliers (13)    "E" issued invoices (4)
//   "R" received (14)   "X" extra movements (7)  "B" bank movements (9)

// True for the six kind letters.
bool isReferenceKind(std::string_view kind);
// The registry number of the table of `kind`'s records; 0 for another letter.
int referenceTable(std::string_view kind);
// The kind's name in captions ("CLIENTES", "MOVIMIENTOS DE TESORERIA"),
// translated; empty for another letter.
std::string referenceKindName(std::string_view kind);

// The highest number a reference type can have (the width of NUMERO).
inline constexpr int kMaxReferenceType = 999;

// What the rules ask of the reference windows, installed by the windows
// layer. Without one, choosing tells the user it is not in this build.
class ReferenceWindows {
public:
    virtual ~ReferenceWindows() = default;
    // The reference type list of `kind` as a chooser that allows editing
    // types (EDICIONREFERENCIAS with edit and without browse): the chosen
    // type's NUMERO, nothing when the user chose none.
    virtual std::optional<int> chooseReference(platform::WindowHandle owner,
                                               std::string_view kind) = 0;
    // A pop-up list of `items` over `owner` (ALTLISTASIMPLE): the chosen
    // item from 1, 0 for none.
    virtual long popupList(platform::WindowHandle owner, const std::vector<std::string>& items) = 0;
};
ReferenceWindows* referenceWindows();
// Installs `windows` (not owned; null removes them); answers the previous.
ReferenceWindows* installReferenceWindows(ReferenceWindows* windows);

// The references of one record of one kind between reading and saving the
// record in its editor. Nothing reaches table 16 before GRABA, which runs
// inside the editor's save (under its company write lock) and is called
// once: an editor that moves to another record makes a new ACTREF.
class ACTREF {
public:
    // Shows the caption of the editor's references button ("Ref+" or "Ref").
    using ButtonCaption = std::function<void(const std::string&)>;

    // Reads the references of record `record` (0 for a record not yet
    // saved) and shows the button's caption.
    ACTREF(platform::WindowHandle owner, std::string_view kind, double record,
           ButtonCaption button = {});

    // The user edits the current references through a pop-up list:
    // "<Añadir referencia>" opens the kind's type chooser and appends the
    // chosen type unless present; any other entry removes that reference.
    // Repeats until the user closes the list; then refreshes the caption.
    void EDITA();
    // Writes the difference between the references as read and the current
    // ones into table 16 for record `record`: rows for the added ones, the
    // rows of the removed ones deleted, the rest untouched. False, the user
    // told, when table 16 is read-only or a row to delete is held by another
    // user: the caller's save then fails and is taken back.
    [[nodiscard]] bool GRABA(double record);
    // Shows "Ref+" when there are current references, "Ref" when not.
    void CAPTION();
    std::string captionText() const;
    // Replaces the current references by `numbers`.
    void PONNUEVAS(const std::vector<int>& numbers);
    const std::vector<int>& ANUEVAS() const { return current_; }
    // The texts of the current references without trailing blanks, joined
    // by ","; a type that no longer exists gives an empty piece.
    std::string ETIQUETA() const;
    // Reads the references of `record` (none for 0 or less); the current
    // references become a copy of them.
    void LEE(double record);

    const std::string& kind() const { return kind_; }

private:
    std::vector<int> read_;
    std::vector<int> current_;
    platform::WindowHandle owner_ = nullptr;
    std::string kind_;
    ButtonCaption button_;
};

// The text of reference type `number` of `kind` without trailing blanks;
// nothing when the kind has no such type.
std::optional<std::string> referenceText(std::string_view kind, int number);

// The references of record `record` of `kind` as one text, the types' texts
// joined by "," in the order of table 16; it stops at the first type that no
// longer exists. Empty for a record of number 0 or less, read nothing.
std::string LEEROTULOREF(std::string_view kind, double record);

// Assigns one reference type, chosen by the user, to every record that the
// owner's registry table `table` shows (its order, scopes and filter) and
// that carries no reference of `kind` yet. Nothing for a table without
// NUMERO or a letter that is no kind, without a choice, or when
// the bulk writer is refused (company read-only, no edit right, write lock
// refused). The table goes back to its record (to its first when it stood on
// none). Answers whether the run went through (false, the user told, when
// table 16 could not be written: the records before stay assigned).
bool REFASIGNARTODOS(platform::WindowHandle owner, int table, std::string_view kind);

// The numbers (NUMERO) of the records of `kind` that carry at least one of
// the reference types `types`, read from table 16 in one pass.
std::set<double> carriersOf(std::string_view kind, const std::vector<int>& types);

// "SI" when type `number` of `kind` is carried by at least one record, else
// the empty string.
std::string REFCONCONTENIDO(std::string_view kind, int number);
// The same for the current record of table 15.
std::string REFCONCONTENIDO();

}  // namespace vyr::accounting
