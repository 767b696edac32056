/*
 * Runs the page of network options and user profiles. LEER points users_ at the user list of the
 * settings, so edits in the grid change that list at once, while the tick boxes, the refresh time
 * and the ALT9 band stay in the page until GRABAR. A change to a cell goes through GRIDPONVALOR,
 * which checks it, stores it and redraws the row; adding, copying or deleting a user rebuilds the
 * grid through refresh. Rows are counted from 1 and 0 means none. filling_ is up while the code
 * itself writes cells, so that those writes are not taken for the user's.
 */
#include "settings/windows/vpargenred.h"

#include <tuple>

#include <QKeyEvent>
#include <QTreeWidget>

#include "common/windows/bitmap_resources.h"
#include "core/carpeta_servidor.h"
#include "core/inicio.h"
#include "core/mensaje.h"
#include "core/password.h"
#include "core/password_forms.h"
#include "core/traduce.h"
#include "data/field_formats.h"
#include "platform/system_text.h"
#include "runtime/text.h"
#include "settings/settings_table.h"
#include "ui/windows/cell_editing.h"
#include "ui/windows/valtlista.h"

namespace vyr::settings {

// One shared object, handed out by reference so that its functions can be set from elsewhere. A
// page copies `band` and `bandSet` when it is built but looks up `captions` at each drawing, so
// choosers set later reach only pages built afterwards.
BandChoosers& bandChoosers() {
    static BandChoosers choosers;
    return choosers;
}

namespace {

using platform::ControlKind;
using platform::DialogControl;

// The grid's columns: field, caption and width in characters.
struct UserColumn {
    // The key by which columnOf, COLUMNA and GRIDPONVALOR know the column; the comparison is
    // exact.
    const char* field;
    const char* caption;
    int width;
    bool core::CLUSUARIO::*flag;
};

// A column's position here is its number in the grid. The name has to stay first, because the
// change handler takes typed text from column 0 alone. A non-null flag makes the column a tick box
// bound to that member; the columns with null hold text or open a chooser.
const std::vector<UserColumn>& userColumns() {
    using U = core::CLUSUARIO;
    static const std::vector<UserColumn> columns = {
        {"CNOMBRE", "Nombre del usuario", 20, nullptr},
        {"LEXCLUSIVO", "Exclusivo", 10, &U::LEXCLUSIVO},
        {"LADMINISTRADOR", "Administrador", 12, &U::LADMINISTRADOR},
        {"LMENUCOMPLETO", "Menú completo", 14, &U::LMENUCOMPLETO},
        {"LBANDAPRINCIPAL", "Banda estandar", 14, &U::LBANDAPRINCIPAL},
        {"CBANDAS", "Bandas", 16, nullptr},
        {"LSOLOLECTURA", "Solo Leer", 10, &U::LSOLOLECTURA},
        {"LNUEVO", "Nuevo", 10, &U::LNUEVO},
        {"LEDITAR", "Editar", 10, &U::LEDITAR},
        {"LBORRAR", "Borrar", 10, &U::LBORRAR},
        {"LIMPRIMIR", "Imprimir", 10, &U::LIMPRIMIR},
        {"LOTROS", "Otros", 10, &U::LOTROS},
        {"LALT3", "Consulta ALT3", 15, &U::LALT3},
        {"LAVISOS", "Editar avisos", 15, &U::LAVISOS},
        {"LARTICULOS", "Editar artículos", 15, &U::LARTICULOS},
        {"CALT9", "Usar ALT9", 16, nullptr},
        {"LIEMPRESAS", "Empresa", 35, nullptr},
        {"CCLAVE", "Clave", 8, nullptr},
        {"LCAMBIARCLAVE", "Cambiar clave", 15, &U::LCAMBIARCLAVE},
    };
    return columns;
}

// Answers null for a name outside the table, which COLUMNA and GRIDPONVALOR both check.
const UserColumn* columnOf(std::string_view field) {
    for (const UserColumn& c : userColumns())
        if (field == c.field) return &c;
    return nullptr;
}

DialogControl iconButton(int id, const char* name, const char* caption, int x, int y, int w,
                         int h) {
    return pageButton(id, name, caption, x, y, w, h);
}

// The page's check boxes and texts stand on its brush in the dialog's font.
DialogControl plain(DialogControl c) {
    c.font.reset();
    return c;
}

DialogControl plainCheck(int id, const char* name, const char* caption, int x, int y, int w,
                         int h) {
    return plain(pageCheck(id, name, caption, x, y, w, h));
}

DialogControl plainText(int id, const char* name, const char* caption, int x, int y, int w, int h) {
    return plain(pageText(id, name, caption, x, y, w, h));
}

platform::DialogTemplate redResource() {
    // The row at y 184 is tight: the label ends at 4 + 126 = 130, the field runs from 131 to 150
    // and the next box starts at 154. Widening one of them means moving those to its right.
    return pageResource(
        "vParGenRed", 437, 225,
        {
            iconButton(100, "OCCMAS", "+", 4, 28, 13, 12),
            iconButton(101, "OCCMENOS", "-", 4, 44, 13, 13),
            {102, ControlKind::ListView, "ODCDLV", 19, 16, 417, 142},
            iconButton(103, "OCCCOPIAR", "c", 4, 61, 13, 12),
            // 12 units wider than the resource's 114, the field and the box after it
            // moved along: the caption needs them in the fonts that stand in for
            // the resource's, and nothing beside it gives the room.
            plainText(104, "ODCFIXEDTEXT1", "Refresco de pantalla en segundos :", 4, 184, 126, 12),
            plainCheck(105, "ODCSILOGRED", "Activar seguimiento de la actividad de los usuarios", 4,
                       167, 228, 11),
            pageEdit(106, "ODCREFRESCO", 131, 183, 19, 12),
            plainCheck(107, "ODCSILOCKANTIGUO", "Método antiguo de grabación de datos", 154, 184,
                       148, 11),
            pageButton(108, "OCCALT9ADM", "", 261, 167, 175, 12),
            plainCheck(109, "ODCSIPASSUSUARIOTXT", "Si clave usuario como texto", 304, 184, 131,
                       11),
            plainText(110, "ODCFIXEDTEXT2",
                      "Trabajar con datos en el servidor -> indicar carpeta :", 4, 201, 198, 12),
            pageButton(111, "OCCDATOSSERVIDOR", "Push", 209, 198, 227, 13),
            plainCheck(112, "ODCSICONTROLRED", "Control de red", 10, 213, 150, 11),
        });
}

// The caption of a toolbar band ("" for none or an unknown band).
std::string bandCaption(const std::string& band) {
    if (band.empty()) return {};
    // The caption function is read by swapping: installing an empty one hands back the one in
    // place, which is put back on the next line. Leaving that line out would strip the program of
    // its band captions.
    const core::BandCaption caption = core::installBandCaption({});
    core::installBandCaption(caption);
    return caption ? caption(band) : std::string();
}

// The captions of a user's bands ("" until the toolbar bands are installed).
std::string bandSetCaption(const std::string& used) {
    // Tests both the function and the text, since calling an empty std::function throws.
    const BandChoosers& bands = bandChoosers();
    return bands.captions && !used.empty() ? bands.captions(used) : std::string();
}

// The columns whose cells a page method fills: a double click, Enter or a
// typed character opens its chooser.
bool chosenColumn(std::string_view field) {
    // Must agree with the branches of choose, whose last `else` takes what is left for the
    // password: a field added here without its own branch there would open the password chooser.
    return field == "CBANDAS" || field == "CALT9" || field == "LIEMPRESAS" || field == "CCLAVE";
}

}  // namespace

// Sets up the choosers, the grid and the buttons, and leaves the user rows to LEER. The choosers
// are members holding functions, so the page's operations do not depend on a particular dialog.
VPARGENRED::VPARGENRED(QWidget* owner) : SettingsPage(owner, redResource(), "VPARGENRED") {
    // The three list buttons show their pictures; their resource letters stay
    // only where a picture cannot be drawn.
    const std::tuple<const char*, QPixmap, const char*> listButtons[] = {
        {"OCCMAS", common::BMPNUEVO{}, "Crea un usuario nuevo"},
        {"OCCMENOS", common::BMPMENOS{}, "Elimina el usuario seleccionado"},
        {"OCCCOPIAR", common::BMPINSERTAR{}, "Crea un usuario nuevo copia del actual"}};
    for (const auto& [name, picture, tip] : listButtons) {
        control(name)->setToolTip(platform::toQString(core::TRADUCE_(tip)));
        showPicture(name, picture);
    }
    numberField("ODCREFRESCO", data::FE3N());
    // Two fixed choices lead the list, with numbers -1 and 0 in place of a company's.
    // setCompanyList relies on there being exactly two.
    companies_ = {{core::TRADUCE_("Deshabilitado"), -1}, {core::TRADUCE_("A elegir"), 0}};
    confirm_ = [](const std::string& question) { return core::PREGUNTA(question); };
    // A cancelled form gives nullopt, which ELIGECLAVE tells apart from an empty password that was
    // accepted.
    passwordChooser_ = [](const std::string& name) -> std::optional<std::string> {
        const auto answer =
            core::LEEPASSWORDUSUARIO(core::ROTULOTIT(), {name}, false, false, false);
        if (!answer) return std::nullopt;
        return answer->password;
    };

    // Speaks in list rows counted from 1, not in company numbers; ELIGEEMPRESAS converts in both
    // directions.
    companyChooser_ = [this](const std::vector<std::string>& names,
                             const std::vector<long>& preselected) {
        runtime::Array rows;
        for (const std::string& name : names) rows.emplace_back(name);
        auto marks = std::make_shared<runtime::Array>();
        for (long row : preselected) marks->emplace_back(static_cast<double>(row));
        return ui::ALTLISTAMULTIPLE(this, rows, runtime::Value(65),
                                    core::TRADUCE_("Elige empresas"), runtime::Value(marks));
    };
    // Both functions have to be present. Otherwise the two choosers stay empty and the band
    // operations report that they are not available.
    if (const BandChoosers& bands = bandChoosers(); bands.band && bands.bandSet) {
        bandChooser_ = [this, band = bands.band] { return band(this); };
        bandSetChooser_ = [this, set = bands.bandSet](const std::string& used) {
            return set(this, used);
        };
    }

    QTreeWidget* list = grid();
    std::vector<std::pair<std::string, int>> columns;
    for (const UserColumn& c : userColumns())
        columns.emplace_back(core::TRADUCE_(c.caption), c.width);
    PageGrid look;
    look.resizable = look.movable = true;
    look.editable = 0;
    look.maxLength = 64;
    setUpPageGrid(list, columns, look);
    // Lets the page see keys before the grid does, so that Enter or a letter can open a chooser.
    list->installEventFilter(this);
    // A typed name or a toggled flag goes into the user of its row.
    QObject::connect(list, &QTreeWidget::itemChanged, this,
                     [this](QTreeWidgetItem* item, int column) {
                         // showRow and refresh set texts and ticks themselves, and each of those
                         // fires this signal; without the guard a redraw would write back into the
                         // users.
                         if (filling_) return;
                         const int row = grid()->indexOfTopLevelItem(item) + 1;
                         const UserColumn& c = userColumns()[static_cast<std::size_t>(column)];
                         // The type passed must fit the column, bool for a flag and string for the
                         // name, because GRIDPONVALOR takes the value out with std::get, which
                         // throws on another type. Changes in the remaining columns are ignored,
                         // as their choosers store the value themselves.
                         if (c.flag)
                             GRIDPONVALOR(row, c.field, item->checkState(column) == Qt::Checked);
                         else if (column == 0)
                             GRIDPONVALOR(row, c.field, platform::fromQString(item->text(0)));
                     });
    QObject::connect(list, &QTreeWidget::itemDoubleClicked, this,
                     [this](QTreeWidgetItem*, int column) { choose(column); });
    operation("OCCMAS", [this] { MAS(); });
    operation("OCCMENOS", [this] { MENOS(); });
    operation("OCCCOPIAR", [this] { COPIAR(); });
    operation("OCCALT9ADM", [this] { ALT9ADM(); });
    operation("OCCDATOSSERVIDOR", [this] { DATOSSERVIDOR(); });
    POSTINIT();
}

QTreeWidget* VPARGENRED::grid() const { return control<QTreeWidget>("ODCDLV"); }

void VPARGENRED::setCompanyList(const std::vector<Company>& list) {
    // Cuts back to the two fixed choices first, so calling this again replaces the companies
    // instead of adding them twice. The rows are redrawn because they show company names.
    companies_.resize(2);
    companies_.insert(companies_.end(), list.begin(), list.end());
    refresh();
}

bool VPARGENRED::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid() && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // The bound of 32 leaves out control characters such as Tab and Escape, and the modifiers
        // leave Ctrl and Alt shortcuts to the grid.
        const bool typed = !key->text().isEmpty() && key->text().at(0).unicode() >= 32 &&
                           !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        // The key is swallowed only if a chooser was opened. A space on a flag column counts as
        // typed, but choose answers false there, so the key goes on to the grid.
        if ((enter || typed) && choose(grid()->currentColumn())) return true;
    }
    return SettingsPage::eventFilter(watched, event);
}

// The result tells whether the column has a chooser, not whether something was chosen: it is true
// after a cancelled one as well.
bool VPARGENRED::choose(int column) {
    if (column < 0 || column >= static_cast<int>(userColumns().size())) return false;
    const std::string_view field = userColumns()[static_cast<std::size_t>(column)].field;
    if (!chosenColumn(field)) return false;
    if (field == "CBANDAS")
        ELIGEBANDAS();
    else if (field == "CALT9")
        ELIGEALT9();
    else if (field == "LIEMPRESAS")
        ELIGEEMPRESAS();
    else
        ELIGECLAVE();
    return true;
}

void VPARGENRED::LEER(RPARGEN& settings) {
    setTick("ODCSILOGRED", settings.SILOGRED);
    setTick("ODCSILOCKANTIGUO", settings.SILOCKANTIGUO);
    setTick("ODCSIPASSUSUARIOTXT", settings.SIPASSUSUARIOTXT);
    setTick("ODCSICONTROLRED", settings.SICONTROLRED);
    setText("ODCREFRESCO", std::to_string(settings.NREFRESCORED));
    setCompanyList(core::companyList());
    // From here the grid edits this list directly, so `settings` has to outlive the page's use of
    // it. The ALT9 band on the next line is a copy and waits for GRABAR.
    users_ = &settings.AUSUARIOS;
    alt9_ = settings.CALT9ADM;
    PONALT9();
    refresh();
    // refresh tries to keep the former row, which means nothing for a newly loaded list, so the
    // first user is selected, or none if there are no users.
    setCurrentRow(users_->empty() ? 0 : 1);
    PONDATOSSERVIDOR();
}

void VPARGENRED::GRABAR(RPARGEN& settings) {
    // Closes an open cell editor first, so that a name still being typed reaches its user before
    // the list is stored.
    ui::endCellEdit(grid());
    // When these are the settings given to LEER, the list already holds the edits. It is copied
    // only into a different object.
    if (users_ != &settings.AUSUARIOS) settings.AUSUARIOS = *users_;
    settings.SILOGRED = tick("ODCSILOGRED");
    settings.SILOCKANTIGUO = tick("ODCSILOCKANTIGUO");
    settings.SIPASSUSUARIOTXT = tick("ODCSIPASSUSUARIOTXT");
    settings.SICONTROLRED = tick("ODCSICONTROLRED");
    // The field holds text; the cast drops a fraction if there is one.
    settings.NREFRESCORED = static_cast<long>(valueNumber(text("ODCREFRESCO")));
    settings.CALT9ADM = alt9_;
}

// Counts from 1, with 0 for no current item, so the index into the user list is this number less
// one.
int VPARGENRED::currentRow() const {
    QTreeWidgetItem* item = grid()->currentItem();
    return item ? grid()->indexOfTopLevelItem(item) + 1 : 0;
}

void VPARGENRED::setCurrentRow(int row) {
    // Row 0 clears the current item. A row past the end does the same, since topLevelItem answers
    // null for it.
    grid()->setCurrentItem(row >= 1 ? grid()->topLevelItem(row - 1) : nullptr);
}

// The pointer leads into the vector: adding or erasing a user makes it stale, so it must not be
// used after either.
core::CLUSUARIO* VPARGENRED::current() {
    const int row = currentRow();
    if (row < 1 || row > static_cast<int>(users_->size())) return nullptr;
    return &(*users_)[static_cast<std::size_t>(row - 1)];
}

// Gives the text of a column for the current row: "S" or "N" for a flag, "X" for an unknown field
// and nothing when no row is current. For the password it answers "?", so the stored form is not
// displayed.
std::string VPARGENRED::COLUMNA(std::string_view field) const {
    const int row = currentRow();
    if (row < 1 || row > static_cast<int>(users_->size())) return {};
    const core::CLUSUARIO& user = (*users_)[static_cast<std::size_t>(row - 1)];
    const UserColumn* c = columnOf(field);
    if (!c) return "X";
    if (c->flag) return user.*(c->flag) ? "S" : "N";
    if (field == "CNOMBRE") return user.CNOMBRE;
    if (field == "CBANDAS") return bandSetCaption(user.CBANDAS);
    if (field == "CALT9") return bandCaption(user.CALT9);
    if (field == "CCLAVE") return "?";
    std::string shown;
    // What remains is the company list. The numbers become names joined by commas, and a number
    // without a company shows as "?": with {0, 7} and no company 7, the untranslated text is "A
    // elegir,?".
    for (std::size_t i = 0; i < user.LIEMPRESAS.size(); ++i) {
        std::string name = "?";
        for (const Company& company : companies_)
            if (company.second == user.LIEMPRESAS[i]) name = company.first;
        shown += (i ? "," : "") + name;
    }
    return shown;
}

// The one place where an edited cell enters a user, whether it comes from the grid or from a
// chooser. Rows outside the list and unknown fields are ignored.
void VPARGENRED::GRIDPONVALOR(int row, std::string_view field, const CellValue& value) {
    if (row < 1 || row > static_cast<int>(users_->size())) return;
    core::CLUSUARIO& user = (*users_)[static_cast<std::size_t>(row - 1)];
    const UserColumn* c = columnOf(field);
    if (!c) return;
    if (c->flag) {
        const bool on = std::get<bool>(value);
        // These two rights need the administrator's right. The refusal concerns switching on;
        // switching off is accepted for everybody.
        if ((field == "LMENUCOMPLETO" || field == "LBANDAPRINCIPAL") && on &&
            !user.LADMINISTRADOR) {
            core::MUESTRAERROR(
                core::TRADUCE_("Para activar esta opción necesita permiso como Administrador"));
        } else {
            user.*(c->flag) = on;
            // Keeps the same rule from the other side: taking away the administrator's right also
            // clears the two that depend on it, so a user with all three set ends with none of
            // them.
            if (field == "LADMINISTRADOR" && !on) {
                user.LMENUCOMPLETO = false;
                user.LBANDAPRINCIPAL = false;
            }
        }
    } else if (field == "CNOMBRE") {
        // A name of nothing but blanks is dropped and the user keeps the old one.
        const std::string typed(runtime::alltrim(std::get<std::string>(value)));
        // "·" separates the parts of a stored profile.
        if (!typed.empty()) user.CNOMBRE = runtime::strtran(typed, "\xB7", ".");
    } else if (field == "LIEMPRESAS") {
        user.LIEMPRESAS = std::get<std::vector<int>>(value);
    } else if (field == "CBANDAS") {
        user.CBANDAS = std::get<std::string>(value);
    } else if (field == "CALT9") {
        user.CALT9 = std::get<std::string>(value);
    } else if (field == "CCLAVE") {
        user.CCLAVE = std::get<std::string>(value);
    }
    // Reached after a refused change too. The grid has by then altered its own cell, and this
    // redraw puts back the tick or name that the user really has.
    showRow(row);
}

void VPARGENRED::showRow(int row) {
    QTreeWidgetItem* item = grid()->topLevelItem(row - 1);
    if (!item) return;
    // The former value is restored instead of false because refresh calls this with the guard
    // already up and needs it to stay up for the rows that follow.
    const bool wasFilling = filling_;
    filling_ = true;
    // Relies on the grid having one item per user, in the same order; refresh establishes this
    // after each change in their number.
    const core::CLUSUARIO& user = (*users_)[static_cast<std::size_t>(row - 1)];
    for (int i = 0; i < static_cast<int>(userColumns().size()); ++i) {
        const UserColumn& c = userColumns()[static_cast<std::size_t>(i)];
        if (c.flag) {
            item->setCheckState(i, user.*(c.flag) ? Qt::Checked : Qt::Unchecked);
            continue;
        }
        std::string shown;
        if (std::string_view(c.field) == "CNOMBRE")
            shown = user.CNOMBRE;
        else if (std::string_view(c.field) == "CBANDAS")
            shown = bandSetCaption(user.CBANDAS);
        else if (std::string_view(c.field) == "CALT9")
            shown = bandCaption(user.CALT9);
        else if (std::string_view(c.field) == "CCLAVE")
            shown = "?";
        else {
            // COLUMNA reads the current row; show this row's companies.
            const QTreeWidgetItem* was = grid()->currentItem();
            grid()->setCurrentItem(item);
            shown = COLUMNA(c.field);
            grid()->setCurrentItem(const_cast<QTreeWidgetItem*>(was));
        }
        item->setText(i, platform::toQString(shown));
        item->setTextAlignment(
            i, std::string_view(c.field) == "CNOMBRE" || std::string_view(c.field) == "LIEMPRESAS"
                   ? Qt::AlignLeft | Qt::AlignVCenter
                   : Qt::AlignCenter);
    }
    filling_ = wasFilling;
}

void VPARGENRED::refresh() {
    QTreeWidget* list = grid();
    // Taken before clear(), which removes the current item and with it the row number.
    const int row = currentRow();
    filling_ = true;
    list->clear();
    // The items are created first and filled in a second pass, as showRow looks its item up by
    // number.
    for (std::size_t n = 0; n < users_->size(); ++n) {
        auto* item = new QTreeWidgetItem(list);
        item->setFlags(item->flags() | Qt::ItemIsEditable | Qt::ItemIsUserCheckable);
    }
    for (int n = 1; n <= static_cast<int>(users_->size()); ++n) showRow(n);
    filling_ = false;
    // Stays on the same row where possible. After deleting the last of three users, row 3 becomes
    // min(3, 2) = 2; after deleting the sole user it becomes 0 and nothing is selected.
    setCurrentRow(std::min(row, static_cast<int>(users_->size())));
}

void VPARGENRED::MAS() {
    core::CLUSUARIO user;
    // The number is the count of users plus one: with four users the new name is "Usuario5" when
    // untranslated.
    user.CNOMBRE = core::TRADUCE_("Usuario") + std::to_string(users_->size() + 1);
    user.LNUEVO = user.LEDITAR = user.LBORRAR = user.LIMPRIMIR = true;
    // Company number 0 is the fixed choice "A elegir".
    user.LIEMPRESAS = {0};
    users_->push_back(user);
    refresh();
    setCurrentRow(static_cast<int>(users_->size()));
}

void VPARGENRED::COPIAR() {
    const core::CLUSUARIO* user = current();
    if (!user) return;
    // push_back copies correctly even though the source lies in the same vector, but `user` may be
    // stale afterwards and is not used again. The copy takes over the whole profile, name and
    // password included.
    users_->push_back(*user);
    refresh();
    setCurrentRow(static_cast<int>(users_->size()));
}

void VPARGENRED::MENOS() {
    const core::CLUSUARIO* user = current();
    if (!user) return;
    if (!confirm_(
            runtime::strtran(core::TRADUCE_("¿ Borramos al usuario : %1 ?"), "%1", user->CNOMBRE)))
        return;
    // current() was not null, so the row is at least 1 and the iterator is valid: row 1 erases
    // begin() + 0. Erasing makes `user` stale.
    users_->erase(users_->begin() + (currentRow() - 1));
    refresh();
}

// A cancelled form changes nothing. An accepted one leaves the cell looking the same, because the
// column shows "?" for whatever is stored.
void VPARGENRED::ELIGECLAVE() {
    core::CLUSUARIO* user = current();
    if (!user) return;
    // Only the stored form of the typed password is kept.
    if (const auto typed = passwordChooser_(user->CNOMBRE))
        GRIDPONVALOR(currentRow(), "CCLAVE", core::storePassword(*typed));
}

// Converts between company numbers and list rows. With one company numbered 7 after the two fixed
// choices, a user holding {7} gets row 3 preselected, and choosing row 3 stores 7 again. A number
// without a company has no row, so it is lost once a new choice is stored.
void VPARGENRED::ELIGEEMPRESAS() {
    core::CLUSUARIO* user = current();
    if (!user) return;
    std::vector<long> preselected;
    for (int number : user->LIEMPRESAS)
        for (std::size_t i = 0; i < companies_.size(); ++i)
            if (companies_[i].second == number) preselected.push_back(static_cast<long>(i + 1));
    std::vector<std::string> names;
    for (const Company& company : companies_) names.push_back(company.first);
    const std::vector<long> chosen = companyChooser_(names, preselected);
    // An empty answer leaves the user's companies as they were, so the list cannot be emptied from
    // here; "Deshabilitado" is the entry for that purpose.
    if (chosen.empty()) return;
    std::vector<int> numbers;
    for (long row : chosen)
        if (row >= 1 && row <= static_cast<long>(companies_.size()))
            numbers.push_back(companies_[static_cast<std::size_t>(row - 1)].second);
    GRIDPONVALOR(currentRow(), "LIEMPRESAS", numbers);
}

void VPARGENRED::ELIGEBANDAS() {
    core::CLUSUARIO* user = current();
    if (!user) return;
    // The chooser is missing when the shared band functions were not set as the page was built.
    // Calling the empty function would throw.
    if (!bandSetChooser_) return core::NODISPONIBLE(core::TRADUCE_("Bandas"));
    // Whatever the chooser answers is stored, the empty text included, so on cancelling it has to
    // answer the set it was given if that is to be kept.
    GRIDPONVALOR(currentRow(), "CBANDAS", bandSetChooser_(user->CBANDAS));
}

void VPARGENRED::ELIGEALT9() {
    if (!current()) return;
    if (!bandChooser_) return core::NODISPONIBLE(core::TRADUCE_("Bandas"));
    // This chooser is not told the user's present band. An empty answer is stored like another and
    // leaves the cell blank.
    GRIDPONVALOR(currentRow(), "CALT9", bandChooser_());
}

void VPARGENRED::ALT9ADM() {
    if (!bandChooser_) return core::NODISPONIBLE(core::TRADUCE_("Bandas"));
    // Held in the page alone; the settings get it in GRABAR.
    alt9_ = bandChooser_();
    PONALT9();
}

void VPARGENRED::PONALT9() {
    const std::string caption = bandCaption(alt9_);
    // "?" stands in when there is no band or its caption is unknown, so the button still says what
    // it sets.
    setText("OCCALT9ADM",
            core::TRADUCE_("Banda activada con ALT9") + " : " + (caption.empty() ? "?" : caption));
}

// The server folder is kept by core and not in RPARGEN, so GRABAR has no part in it. The button's
// text is read anew afterwards, which shows the folder in force whether or not it was changed.
void VPARGENRED::DATOSSERVIDOR() {
    core::ASIGNACARPETASERVIDOR();
    PONDATOSSERVIDOR();
}

void VPARGENRED::PONDATOSSERVIDOR() { setText("OCCDATOSSERVIDOR", core::DAMECARPETASERVIDOR()); }

}  // namespace vyr::settings
