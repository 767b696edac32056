/*
 * Edits a party's contact memo as a list of typed lines. The constructor builds the kinds on
 * offer, narrows them by the two filters and sorts the memo's lines into those shown and those
 * merely carried along; the list commands then change the shown lines and redraw, and CONTENIDO
 * joins both groups into a memo again. Kinds live in two parallel sequences, codes_ and labels_,
 * matched by index, so each addition or removal has to touch both.
 */
#include "parties/contactos.h"

#include <algorithm>

#include "core/mensaje.h"
#include "core/traduce.h"
#include "platform/user_interface.h"
#include "runtime/text.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"

namespace vyr::parties {

namespace {

constexpr int kMenuFirst = 101;
constexpr std::size_t kValueLength = 80;
constexpr std::size_t kMenuValueLength = 25;

}  // namespace

// Default for an owner without an adjustment editor: the user is told, and the empty answer
// reaches EDITA as a cancelled edit.
std::optional<AdjustmentLine> ContactsOwner::editAdjustmentLine(std::string_view partyKind,
                                                                const AdjustmentLine& line) {
    (void)partyKind;
    (void)line;
    core::NODISPONIBLE(core::TRADUCE_("Ajuste"));
    return std::nullopt;
}

CONTACTOS::CONTACTOS(ContactsOwner* owner, std::string_view partyKind, ContactsList* list,
                     std::string_view memo, std::string_view keep, std::string_view drop,
                     int kindWidth, int valueWidth)
    : list_(list),
      owner_(owner),
      partyKind_(partyKind),
      kindWidth_(kindWidth),
      valueWidth_(valueWidth) {
    codes_ = "PTFCI";
    for (const char* label : {"Contacto", "Teléfonos", "Fax", "Correo E-Mail", "Ajuste"})
        labels_.push_back(core::TRADUCE_(label));
    const std::string prefix = customer() ? "EXTRA_CLI_" : "EXTRA_PROV_";
    // User kinds with a blank label in the settings are not offered, so a label's position depends
    // on which kinds are in use, and not on n.
    for (int n = 0; n <= 24; ++n) {
        const std::string label(
            runtime::rtrim(settings::programSettings().VALORCOMANDO(prefix + std::to_string(n))));
        if (label.empty()) continue;
        codes_ += userKindCode(n);
        labels_.push_back(label);
    }
    // Lines of a kind that exists no more are kept by the object that lists
    // everything not reserved for another one.
    const std::string allCodes = codes_;
    // The full set of codes was copied just before this, because the filters shrink codes_ and the
    // loop below must still tell a filtered kind from an unknown one.
    if (!keep.empty()) FILTRARBIEN(keep);
    if (!drop.empty()) FILTRARMAL(drop);
    for (std::string& line : contactLines(memo)) {
        if (codes_.find(line[0]) != std::string::npos) {
            // A line of a known but filtered kind goes into neither group, so it will be absent
            // from CONTENIDO. With no `keep` and "I" in `drop`, an "I" line is left out, while a
            // line of an unknown kind is carried in kept_.
            lines_.push_back(std::move(line));
        } else if (keep.empty() && allCodes.find(line[0]) == std::string::npos) {
            kept_.push_back(std::move(line));
        }
    }
    if (owner_) MUESTRA(1);
}

std::string CONTACTOS::labelOf(char code) const {
    const std::size_t at = codes_.find(code);
    return at == std::string::npos ? std::string() : labels_[at];
}

void CONTACTOS::MUESTRA(int n) {
    if (!list_) return;
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : lines_) rows.push_back({labelOf(line[0]), line.substr(1)});
    list_->show(
        {{core::TRADUCE_("Tipo"), kindWidth_}, {core::TRADUCE_("Descripción"), valueWidth_}}, rows,
        n);
}

void CONTACTOS::MAS() {
    if (!owner_) return;
    const std::optional<int> chosen = owner_->popupMenu(labels_, kMenuFirst);
    // Menu identifiers start at 101 and kinds at 1, so identifier 103 becomes kind 3.
    if (chosen) EDITA(true, *chosen - (kMenuFirst - 1));
}

void CONTACTOS::MENOS() {
    const int s = list_ ? list_->selectedRow() : 0;
    if (s < 1 || s > ELEMENTOS()) return;
    BORRAR(s);
    // Selects the line that moved up, or the new last one when the last was deleted; an emptied
    // list gives 0.
    MUESTRA(std::min(s, ELEMENTOS()));
}

void CONTACTOS::CAMBIAR() {
    const int s = list_ ? list_->selectedRow() : 0;
    if (s >= 1 && s <= ELEMENTOS()) EDITA(false, s);
}

// The meaning of n depends on isNew: a position among the kinds for a new line, a position among
// the shown lines for an existing one. Nothing is stored until the user has accepted, so
// cancelling leaves the list as it was.
void CONTACTOS::EDITA(bool isNew, int n) {
    char code = 0;
    std::string value;
    if (isNew) {
        if (n < 1 || n > static_cast<int>(codes_.size())) return;
        code = codes_[static_cast<std::size_t>(n - 1)];
    } else {
        if (n < 1 || n > ELEMENTOS()) return;
        const std::string& line = lines_[static_cast<std::size_t>(n - 1)];
        code = line[0];
        if (codes_.find(code) == std::string::npos) return;
        value = line.substr(1);
    }
    if (code == 'I') {
        value = EDITACTAFACT(value);
        // Empty can only mean cancelled, because a written adjustment line has its separators even
        // when the fields are blank.
        if (value.empty()) return;
    } else {
        const std::string prompt = std::string(runtime::rtrim(labelOf(code))) + " :";
        std::optional<std::string> typed =
            platform::ui().askTextOfWidth(prompt, core::TRADUCE_("Entrada de datos"),
                                          value.substr(0, kValueLength), kValueLength);
        if (!typed) return;
        // Typed text may be empty and is still stored, as a line holding just its kind code.
        value = typed->substr(0, kValueLength);
    }
    const std::string line = std::string(1, code) + value;
    if (isNew) {
        lines_.push_back(line);
    } else {
        lines_[static_cast<std::size_t>(n - 1)] = line;
    }
    MUESTRA(ELEMENTOS());
}

std::string CONTACTOS::CONTENIDO() const {
    std::string memo;
    // Carried lines come after the shown ones, so a line of an unknown kind moves to the end of
    // the memo at the first save.
    for (const std::vector<std::string>* group : {&lines_, &kept_})
        for (const std::string& line : *group) memo += line + "\r\n";
    return memo;
}

std::string CONTACTOS::EDITACTAFACT(std::string_view value) {
    if (!owner_) return {};
    const std::optional<AdjustmentLine> edited =
        owner_->editAdjustmentLine(partyKind_, readAdjustmentLine(value, customer()));
    return edited ? writeAdjustmentLine(*edited) : std::string();
}

// Code and label are erased at the same index to keep the two sequences aligned; codes not on
// offer are ignored.
void CONTACTOS::FILTRARMAL(std::string_view codes) {
    for (char code : codes) {
        const std::size_t at = codes_.find(code);
        if (at == std::string::npos) continue;
        codes_.erase(at, 1);
        labels_.erase(labels_.begin() + static_cast<std::ptrdiff_t>(at));
    }
}

void CONTACTOS::FILTRARBIEN(std::string_view codes) {
    // The codes to remove are gathered first, since FILTRARMAL changes codes_ and must not do so
    // while it is being walked.
    std::string unwanted;
    for (char code : codes_)
        if (codes.find(code) == std::string_view::npos) unwanted += code;
    FILTRARMAL(unwanted);
}

std::string CONTACTOS::VALORLISTA(int n) const {
    return n >= 1 && n <= ELEMENTOS() ? lines_[static_cast<std::size_t>(n - 1)] : std::string();
}

void CONTACTOS::BORRAR(int n) {
    if (n >= 1 && n <= ELEMENTOS()) lines_.erase(lines_.begin() + (n - 1));
}

void CONTACTOS::BOTONDERECHO(runtime::Array& menu) const {
    for (std::size_t k = 0; k < codes_.size(); ++k) {
        std::string joined;
        // A separate flag is needed because a line's value can be empty: testing the joined text
        // would then drop the separator or the whole entry.
        bool any = false;
        for (const std::string& line : lines_) {
            if (line[0] != codes_[k]) continue;
            if (any) joined += ", ";
            joined += line.substr(1);
            any = true;
        }
        if (!any) continue;
        joined = std::string(runtime::rtrim(joined));
        // Measured after trailing blanks are gone, so blanks alone don't cause a cut. A value of
        // 30 characters shows its first 25 and " ...", and one of exactly 25 is shown whole.
        if (joined.size() > kMenuValueLength) joined = joined.substr(0, kMenuValueLength) + " ...";
        menu.push_back(runtime::Value(labels_[k] + " : " + joined));
    }
}

}  // namespace vyr::parties
