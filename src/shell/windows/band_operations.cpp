/*
 * Shows a user's toolbar bands, builds and runs the menu that switches them on and off, and
 * provides the dialog for creating and changing bands. The bands in use are a string in the
 * signed-in user's record; it is parsed into bands_, whose 1-based positions drive both the
 * toolbars and the menu. A menu choice becomes a position, then an action that changes the string
 * or a stored band. The editor works on its own list of items, and EDITAR stores that list only
 * after the dialog was accepted.
 */
#include "shell/windows/band_operations.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "common/windows/bitmap_resources.h"
#include "common/windows/lanzamenu.h"
#include "core/clred.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "core/windows/window_texts.h"
#include "data/field_formats.h"
#include "platform/fonts.h"
#include "platform/system_text.h"
#include "runtime/text.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "shell/windows/main_window.h"
#include "ui/grid_core.h"
#include "ui/jtabla.h"
#include "ui/windows/datosvideo.h"
#include "ui/windows/jgride.h"
#include "ui/windows/jmenu.h"
#include "ui/windows/jtoolbar.h"
#include "ui/windows/toolbar_images.h"

namespace vyr::shell {

namespace {

using core::TRADUCE_;
using runtime::Symbol;
using runtime::Value;

// The pointer leads into the network object, so callers own nothing. It is null without a network
// object, which the callers here treat as a user with no bands and no restrictions.
core::CLUSUARIO* signedInUser() {
    core::CLRED* network = core::clred();
    return network ? &network->USUARIO : nullptr;
}

}  // namespace

CLOPBANDAS::CLOPBANDAS(SHELL& shell) : shell_(shell) { LEEBANDAS(); }

// Must run again after the user's string changes, since bands_ is a parsed reading of it and does
// not follow it.
void CLOPBANDAS::LEEBANDAS() {
    const core::CLUSUARIO* user = signedInUser();
    bands_.LEEBANDAS(user ? user->CBANDAS : std::string());
}

// `position` counts from 1 in the created or the standard list. A position that names no band
// gives an empty list, the same as a band without items.
std::vector<BandItem> CLOPBANDAS::itemsOf(bool standard, std::size_t position) const {
    const BandEntry* band = bands_.band({standard, position});
    return band ? CONTENIDO2LISTA(band->CONTENIDO, shell_.options()) : std::vector<BandItem>();
}

// Changes the string in memory first and then the stored settings, so both hold the same value.
// bands_ is left as it was; MENUEJECUTA rereads it before the next action.
void CLOPBANDAS::CAMBIOBANDA(bool add, bool standard, int number) {
    core::CLRED* network = core::clred();
    if (!network) return;
    network->USUARIO.CBANDAS = changeUsedBands(network->USUARIO.CBANDAS, add, standard, number);
    settings::RPARGEN& general = settings::programSettings();
    // User 0 has no row in AUSUARIOS, so that string is kept in the general settings. The others
    // are stored one place lower than their number: user 3 is AUSUARIOS[2].
    if (network->NUMUSUARIO == 0) {
        general.BANDAS = network->USUARIO.CBANDAS;
    } else if (std::size_t(network->NUMUSUARIO) <= general.AUSUARIOS.size()) {
        general.AUSUARIOS[std::size_t(network->NUMUSUARIO - 1)].CBANDAS = network->USUARIO.CBANDAS;
        general.GRABAUSUARIOS();
    }
    // The settings store writes only the keys this copy changed, under the
    // table's exclusive open, so bands saved meanwhile by others survive.
    general.GRABAR();
}

// There is one main toolbar, and the others are added as sub-bands. With the used bands X, Y and
// Z, a user with LBANDAPRINCIPAL gets the fixed band as the main one and all three below it.
// Without that flag X becomes the main toolbar, and Y and Z go below.
void CLOPBANDAS::COLOCA() {
    const core::CLUSUARIO* user = signedInUser();
    const bool main = user && user->LBANDAPRINCIPAL;
    if (main) COLOCABANDAPRINCIPAL();
    bool first = !main;
    for (const BandRef& ref : bands_.ABANDASUSADAS) {
        if (first) {
            COLOCATB(ref.standard, ref.position);
            first = false;
        } else {
            COLOCASUBTB(ref.standard, ref.position);
        }
    }
}

void CLOPBANDAS::COLOCABANDAPRINCIPAL() {
    auto* bar = new ui::JTOOLBAR(&shell_);
    bar->NUEVOSEPARADOR();
    const core::CLUSUARIO* user = signedInUser();
    struct Button {
        int image;
        int command;
        const char* caption;
        const char* tooltip;
        bool separator;
    };
    // The texts are kept here untranslated and pass through TRADUCE_ when the button is made, so
    // they must match the translation keys exactly, double spaces included.
    const Button buttons[] = {
        {34, 19220, "Recibidas", "Edición de facturas recibidas", false},
        {59, 19353, "Emitidas", "Edición de  facturas emitidas", false},
        {63, 19342, "Cobros-Pagos", "Movimientos de Caja y Bancos", false},
        {60, 19270, "Extras", "Otros asientos que no son facturas ni movimientos de tesorería",
         true},
        {64, 19223, "Proveed.", "Consulta y modificación de proveedores", false},
        {65, 19350, "Clientes", "Consulta y modificación de clientes", true},
        {75, 19313, "Parámetros", "Paramétros de la empresa actual", true},
        {31, 19321, "Empresa", "Cerramos la empresa actual y nos situamos en otra", false},
        {46, 19320, "Menú Gral", "Cierra la empresa y activa las opciones generales", false},
        {17, 19322, "Terminar", "Cierra la aplicación", true},
    };
    for (const Button& b : buttons) {
        // A user with limited access to companies gets no button for leaving the company to reach
        // the general options.
        if (b.command == 19320 && user && user->ACCESOLIMITADOEMPRESAS()) continue;
        bar->NUEVO(b.image, b.command, TRADUCE_(b.caption), TRADUCE_(b.tooltip), b.separator);
    }
    shell_.setCurrentToolbar(bar);
}

// A band without items still becomes the current toolbar, as an empty bar. COLOCASUBTB differs
// here: it adds nothing for such a band.
void CLOPBANDAS::COLOCATB(bool standard, std::size_t position) {
    const std::vector<BandEntry>& list = standard ? bands_.ABANDASESTANDAR : bands_.ABANDASCREADAS;
    if (position < 1 || position > list.size()) return;
    auto* bar = new ui::JTOOLBAR(&shell_);
    const std::vector<BandItem> items = itemsOf(standard, position);
    if (!items.empty()) bar->NUEVOSEPARADOR();
    for (const BandItem& item : items)
        bar->NUEVO(int(item.NICON), item.command, item.CROTULO, item.CTIP, true);
    shell_.setCurrentToolbar(bar);
}

void CLOPBANDAS::COLOCASUBTB(bool standard, std::size_t position) {
    const std::vector<BandEntry>& list = standard ? bands_.ABANDASESTANDAR : bands_.ABANDASCREADAS;
    if (position < 1 || position > list.size()) return;
    const std::vector<BandItem> items = itemsOf(standard, position);
    if (items.empty()) return;
    auto* bar = new ui::JTOOLBAR(&shell_);
    // The name uses the band's own number, not its position, so it does not shift when another
    // band is deleted. Standard band 7 is "BANDAB7" and created band 7 is "BANDAC7".
    bar->setObjectName(
        QString("BANDA%1%2").arg(standard ? 'B' : 'C').arg(list[position - 1].NUMERO));
    bar->NUEVOSEPARADOR();
    for (const BandItem& item : items)
        bar->NUEVO(int(item.NICON), item.command, item.CROTULO, item.CTIP, true);
    shell_.addSubBand(bar);
}

// The order of the entries is a contract with MENUEJECUTA, which finds the action from the
// position and the two band counts: created bands, standard bands, then the editing submenu. An
// entry added or moved here needs the same change in bandMenuAction.
runtime::Array CLOPBANDAS::menuItems() const {
    const core::CLUSUARIO* user = signedInUser();
    const std::string used = user ? user->CBANDAS : std::string();
    runtime::Array items;
    const auto entry = [&used](const BandEntry& band, bool standard, bool separator) {
        const bool ticked = used.find(bandCode(standard, band.NUMERO)) != std::string::npos;
        return Value(std::string(separator ? "%" : "") + (ticked ? "=" : "") + band.NOMBRE);
    };
    // The created bands are collected a second time because the submenus for changing and deleting
    // repeat them in the same order.
    runtime::Array created;
    for (const BandEntry& band : bands_.ABANDASCREADAS) {
        items.push_back(entry(band, false, false));
        created.push_back(entry(band, false, false));
    }
    // The separator goes before the first standard band, and only when created bands stand above
    // it.
    for (std::size_t i = 0; i < bands_.ABANDASESTANDAR.size(); ++i)
        items.push_back(entry(bands_.ABANDASESTANDAR[i], true, i == 0 && !created.empty()));
    runtime::Array edit{Value("%" + TRADUCE_("Editar")), Value(TRADUCE_("Crear nueva"))};
    // Without created bands there is nothing to change or delete, so both submenus are left out.
    if (!created.empty()) {
        runtime::Array modify{Value("%" + TRADUCE_("Modificar"))};
        runtime::Array remove{Value("%" + TRADUCE_("Eliminar"))};
        for (const Value& v : created) {
            modify.push_back(v);
            remove.push_back(v);
        }
        edit.push_back(Value::array(modify));
        edit.push_back(Value::array(remove));
    }
    items.push_back(Value::array(edit));
    return items;
}

void CLOPBANDAS::MENU() {
    const int chosen = common::LANZAMENU(&shell_, menuItems(), 19400);
    // The menu numbers its entries from 19400, so 19400 is position 1 and 19499 is position 100. A
    // result outside this range runs nothing and leaves the company menu as it is.
    if (chosen >= 19400 && chosen <= 19499) {
        MENUEJECUTA(chosen - 19399);
        shell_.PONMENUEMPRESA();
    }
}

// Rereads the bands before decoding the position, so that the counts given to bandMenuAction and
// the entries looked up afterwards come from the same lists.
void CLOPBANDAS::MENUEJECUTA(int position) {
    LEEBANDAS();
    const BandMenuAction action =
        bandMenuAction(position, bands_.ABANDASCREADAS.size(), bands_.ABANDASESTANDAR.size());
    const core::CLUSUARIO* user = signedInUser();
    const std::string used = user ? user->CBANDAS : std::string();
    switch (action.kind) {
        case BandMenuAction::ToggleCreated:
        case BandMenuAction::ToggleStandard: {
            const bool standard = action.kind == BandMenuAction::ToggleStandard;
            const BandEntry* band = bands_.band({standard, action.position});
            const bool inUse = used.find(bandCode(standard, band->NUMERO)) != std::string::npos;
            // Choosing a band toggles it: one found in the used string is taken out, one not found
            // is added.
            CAMBIOBANDA(!inUse, standard, band->NUMERO);
            break;
        }
        case BandMenuAction::New:
            EDITAR(0);
            break;
        case BandMenuAction::Edit:
            EDITAR(action.position);
            break;
        case BandMenuAction::Delete:
            ELIMINAR(action.position);
            break;
        case BandMenuAction::None:
            break;
    }
}

// Position 0 opens an empty editor for a new band; any other position must name a created band, or
// nothing happens. `band` is read again after the dialog closes, so bands_ must keep its entries
// until the band is saved.
void CLOPBANDAS::EDITAR(std::size_t position) {
    const BandEntry* band = position ? bands_.band({false, position}) : nullptr;
    if (position && !band) return;
    VBANDAS editor(
        shell_, band ? band->NOMBRE : std::string(),
        band ? CONTENIDO2LISTA(band->CONTENIDO, shell_.options()) : std::vector<BandItem>(),
        shell_.options());
    editor.setWindowTitle(platform::toQString(band ? band->NOMBRE : TRADUCE_("<Nueva>")));
    editor.exec();
    if (!editor.accepted) return;
    // The band is stored by its number, so a band moved by another copy's
    // deletion meanwhile is still the one changed.
    saveCreatedBand(band ? band->NUMERO : 0, editor.name,
                    LISTA2CONTENIDO(editor.items, shell_.options()));
}

// Looks only among the created bands, so a standard band can't be deleted from here. The position
// is turned into the band's number, which is what the stored bands are found by.
void CLOPBANDAS::ELIMINAR(std::size_t position) {
    const BandEntry* band = bands_.band({false, position});
    if (!band) return;
    deleteCreatedBand(band->NUMERO);
}

// Builds the editor around `items`, the working copy that the preview, the grid and the buttons
// all show or change. The table behind the grid must have as many rows as `items`, so code that
// adds or removes an item has to do the same to the table. The caller reads `name`, `items` and
// `accepted` after exec().
VBANDAS::VBANDAS(SHELL& owner, const std::string& bandName, std::vector<BandItem> bandItems,
                 std::vector<ToolbarOption> options)
    : QDialog(&owner), items(std::move(bandItems)), options_(std::move(options)) {
    setObjectName("vBandas");
    setWindowTitle(platform::toQString(TRADUCE_("Barra de Herramientas")));
    auto* layout = new QVBoxLayout(this);
    // The main window's company menu: picking an option adds it.
    if (owner.OMENUMG) {
        QMenuBar* menu = owner.OMENUMG->menuBar(this);
        connect(menu, &QMenuBar::triggered, this, [this](QAction* action) {
            // Actions that carry no command answer 0 and are skipped.
            if (const int command = ui::JMENU::commandOf(action)) MENUCOMMAND(command);
        });
        layout->setMenuBar(menu);
    }
    preview_ = new ui::JTOOLBAR(this);
    preview_->setObjectName("PREVIEW");
    // Clicks on the preview and picks from the menu arrive at the same handler, which tells them
    // apart by the command number.
    preview_->setCommandTarget([this](int command) { MENUCOMMAND(command); });
    layout->addWidget(preview_);
    auto* hint = new QLabel(platform::toQString(TRADUCE_(
        "Para añadir pulse directamente en la opción que corresponda del menú de esta ventana")));
    hint->setObjectName("FIXEDTEXT2");
    hint->setFont(platform::windowsFont("Microsoft Sans Serif", 10, true));
    hint->setStyleSheet("color: rgb(128, 0, 0);");
    layout->addWidget(hint);
    auto* nameRow = new QHBoxLayout;
    auto* label = new QLabel(platform::toQString(TRADUCE_("Nombre :")));
    label->setObjectName("FIXEDTEXT1");
    nameField_ = new QLineEdit(platform::toQString(bandName));
    nameField_->setObjectName("NOMBRE");
    nameRow->addWidget(label);
    nameRow->addWidget(nameField_);
    layout->addLayout(nameRow);
    auto* body = new QHBoxLayout;
    // The grid walks a table of one row per item; row n stands for item n.
    using runtime::Array;
    table_ = std::make_unique<ui::JTABLA>(
        std::make_shared<Array>(Array{Value(
            std::make_shared<Array>(Array{Value("NUMERO"), Value("N"), Value(3), Value(0)}))}),
        nullptr);
    for (std::size_t i = 0; i < items.size(); ++i) {
        table_->APPEND();
        // The methods here find an item by the record number, not by this stored value, so MENOS,
        // ARRIBA and ABAJO need not renumber the rows.
        table_->XFIELDPUT(1, Value(double(i + 1)));
    }
    // Appending leaves the table on the last row; the grid should open on the first item.
    table_->GOTOP();
    grid_ = new ui::JGRIDE(this, *this);
    grid_->setObjectName("DLV");
    namespace K = ui::GridKind;
    // Both columns are calculated: their text comes from COLUMNA, not from the table. The names
    // matter, since COLUMNA answers the tooltip for TIPTEXT and the caption for any other field.
    ui::GridDefinition tip = ui::gridColumn("TIPTEXT", K::Calculated, 42, TRADUCE_("Contenido"), 0);
    tip.DLV_COLOR_TEXTO = ui::gridRgb(255, 255, 255);
    tip.DLV_COLOR_FONDO = ui::gridRgb(120, 0, 0);
    ui::GridDefinition caption = ui::gridEditColumn(Symbol("ROTULO"), K::Calculated, 17,
                                                    TRADUCE_("Rótulo"), 0, ui::GridEdit::Text);
    caption.DLV_EDICION_VARIOS.fieldSpec = std::make_shared<data::C30>();
    grid_->SETUP(table_.get(),
                 std::make_shared<ui::GridDefinitions>(ui::GridDefinitions{tip, caption}));
    // Column 2 is the caption, the only one set up for editing, so it is the active column from
    // the start.
    grid_->core()
        .TAMCABECERA(18)
        .TAMFILA(18)
        .SIEDITABLE(true)
        .SITAMCOLUMNAS(false)
        .SIMOVCOLUMNAS(false)
        .DIREDICION(2)
        .COLUMNAACTIVA(2)
        .SILINEACOMPLETA(false);
    // A fixed height: the grid sizes its rows to it once.
    grid_->setFixedHeight(220);
    grid_->SETUPSIZE();
    body->addWidget(grid_, 1);
    auto* moves = new QVBoxLayout;
    const struct {
        const char* name;
        QIcon icon;
        void (VBANDAS::*action)();
    } buttons[] = {{"MENOS", QIcon(common::BMPMENOS{}), &VBANDAS::MENOS},
                   {"ARRIBA", QIcon(common::BMPARRIBA{}), &VBANDAS::ARRIBA},
                   {"ABAJO", QIcon(common::BMPABAJO{}), &VBANDAS::ABAJO}};
    for (const auto& b : buttons) {
        auto* button = new QPushButton;
        button->setObjectName(b.name);
        button->setIcon(b.icon);
        button->setFixedWidth(28);
        moves->addWidget(button);
        // The member pointer is copied into the lambda because `b` and the array it refers to are
        // gone once the constructor returns, while the button can be clicked much later.
        connect(button, &QPushButton::clicked, this,
                [this, action = b.action] { (this->*action)(); });
    }
    moves->addStretch();
    body->addLayout(moves);
    layout->addLayout(body);
    auto* closing = new QHBoxLayout;
    auto* save = new QPushButton(platform::toQString(TRADUCE_("Grabar")));
    save->setObjectName("ACEPTAR");
    save->setFont(platform::windowsFont("MS Sans Serif", 10, true));
    auto* cancel = new QPushButton(platform::toQString(TRADUCE_("Cancelar")));
    cancel->setObjectName("CANCELAR");
    // Saving goes through ACEPTAR, which can refuse and keep the dialog open. Cancel goes straight
    // to reject and leaves `accepted` untouched, which is how EDITAR knows not to store anything.
    connect(save, &QPushButton::clicked, this, [this] { ACEPTAR(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    closing->addStretch();
    closing->addWidget(save);
    closing->addWidget(cancel);
    layout->addLayout(closing);
    core::W_(this);
    resize(700, 420);
    // Comes last because it needs the preview and the item list, and because it keeps the height
    // set by resize() while replacing the width.
    PONTOOLBAR();
}

// Defined where ui::JTABLA is a complete type, which deleting the table held by table_ requires.
VBANDAS::~VBANDAS() = default;

// The table's position as a 1-based item number, or 0 when it points at no item, as with an empty
// list. Callers must check for 0 before subtracting 1 to index `items`.
long VBANDAS::currentRow() const {
    const long row = table_->RECNO();
    return row >= 1 && std::size_t(row) <= items.size() ? row : 0;
}

void VBANDAS::goToRow(long row) { table_->GOTO(row); }

// Answers the text of a cell for the row the table stands on, so the table must be moved to a row
// before its cells are asked for.
Value VBANDAS::COLUMNA(Symbol field) {
    const long row = currentRow();
    if (row == 0) return Value(std::string());
    const BandItem& item = items[std::size_t(row - 1)];
    return Value(field == Symbol("TIPTEXT") ? item.CTIP : item.CROTULO);
}

// Gives the text to edit for the record passed in, whatever row the table is on. The column is
// ignored because only the caption can be edited.
std::string VBANDAS::GRIDTOMAVALOR(Symbol, std::uint32_t record, Symbol) {
    return record >= 1 && record <= items.size() ? items[record - 1].CROTULO : std::string();
}

// Stores an edited caption with the outer spaces removed. A value that isn't a string counts as
// empty text, and an empty caption is accepted. The preview is rebuilt only when the text really
// changed, and the answer is true even for a record outside the list.
bool VBANDAS::GRIDPONVALOR(Symbol, std::uint32_t record, Symbol, const Value& value) {
    if (record >= 1 && record <= items.size()) {
        const std::string caption(runtime::alltrim(value.isString() ? value.asString() : ""));
        if (caption != items[record - 1].CROTULO) {
            items[record - 1].CROTULO = caption;
            PONTOOLBAR();
        }
    }
    grid_->core().DIREDICION(2);
    return true;
}

// Called after `items` and the table row have both been updated, because it redraws from them. It
// also returns the focus to the grid, which a click on a side button may have taken.
void VBANDAS::refresh() {
    grid_->core().REFRESH(2);
    grid_->update();
    grid_->setFocus();
    PONTOOLBAR();
}

// Rebuilds the preview from `items`. The button of item n gets command 1000 + n, the number
// MENUCOMMAND decodes: the third item has i = 2 and command 1003.
void VBANDAS::PONTOOLBAR() {
    preview_->REINICIA();
    preview_->clear();
    for (std::size_t i = 0; i < items.size(); ++i)
        preview_->NUEVO(int(items[i].NICON), int(1001 + i), items[i].CROTULO, items[i].CTIP, true);
    // The editor spans the screen's usable width from its left edge, at the
    // height it has with the toolbar.
    int width = 0;
    // The width from the video data comes first and the screen's own is the fallback; if neither
    // gives a positive width, the window keeps its geometry.
    if (ui::DATOSVIDEO* store = ui::datosVideo()) width = store->MAXX;
    if (width <= 0 && screen()) width = screen()->availableGeometry().width();
    if (width > 0) setGeometry(0, geometry().y(), width, height());
}

void VBANDAS::MENUCOMMAND(int command) {
    // With 5 items the commands 1001 to 1005 mean a click on the preview, which changes that
    // item's icon. Other numbers are looked up among the options.
    if (command > 1000 && std::size_t(command - 1000) <= items.size()) {
        CAMBIAICONO(std::size_t(command - 1000));
        return;
    }
    for (const ToolbarOption& option : options_) {
        if (option.command != command) continue;
        items.push_back(option);
        // The new row keeps the table as long as `items`, and the table stays on it, so the added
        // item becomes the current one. The same option can be added more than once, as no check
        // for duplicates is made.
        table_->APPEND();
        table_->XFIELDPUT(1, Value(double(items.size())));
        refresh();
        return;
    }
}

void VBANDAS::MENOS() {
    const long r = currentRow();
    if (r == 0) return;
    items.erase(items.begin() + (r - 1));
    table_->GOTO(r);
    table_->DELETE();
    // The selection stays at the same place, now showing the item that followed, or moves to the
    // new last row. Removing row 4 of 4 ends on row 3; removing row 2 of 4 stays on row 2.
    table_->GOTO(std::min<long>(r, table_->RECCOUNT()));
    refresh();
}

// Only the items are swapped, since the table rows just stand for positions; moving the table to r
// - 1 then keeps the selection on the moved item. From row 3, items[1] and items[2] change places
// and row 2 becomes current. The check covers both the first row and no row at all.
void VBANDAS::ARRIBA() {
    const long r = currentRow();
    if (r < 2) return;
    std::swap(items[std::size_t(r - 2)], items[std::size_t(r - 1)]);
    table_->GOTO(r - 1);
    refresh();
}

void VBANDAS::ABAJO() {
    const long r = currentRow();
    // The last row can't go down: with 3 items, row 3 stops here, before items[3] would be
    // touched.
    if (r == 0 || std::size_t(r) >= items.size()) return;
    std::swap(items[std::size_t(r - 1)], items[std::size_t(r)]);
    table_->GOTO(r + 1);
    refresh();
}

void VBANDAS::CAMBIAICONO(std::size_t position) {
    const int image = VBANDASIMG(this);
    // The chooser answers 0 when it is dismissed, and the icon then stays as it was.
    if (image <= 0 || position < 1 || position > items.size()) return;
    items[position - 1].NICON = std::uint32_t(image);
    // The grid shows no icons, so the preview is the only part that has to be rebuilt.
    PONTOOLBAR();
}

// Checks the name and then the item count; a failed check shows its message and leaves the dialog
// open with the user's changes. One item is refused, two are enough. `name` and `accepted` are set
// only after both checks, just before the dialog closes.
void VBANDAS::ACEPTAR() {
    const std::string typed(runtime::alltrim(platform::fromQString(nameField_->text())));
    if (typed.empty()) {
        core::MUESTRAERROR(TRADUCE_("Falta el nombre de la barra de herramientas"));
        return;
    }
    if (items.size() < 2) {
        core::MUESTRAERROR(
            TRADUCE_("Como mínimo ha de haber dos elementos en cada barra de herramientas"));
        return;
    }
    name = typed;
    accepted = true;
    accept();
}

// Shows the images of the main strip as buttons and returns the 1-based number of the one clicked,
// or 0 when the dialog is closed without a choice.
int VBANDASIMG(QWidget* owner) {
    QDialog chooser(owner);
    chooser.setObjectName("vBandasImg");
    chooser.setWindowTitle(platform::toQString(TRADUCE_("Elija una imagen")));
    auto* layout = new QVBoxLayout(&chooser);
    int chosen = 0;
    const int count = ui::stripImageCount(ui::Strip::Main);
    ui::JTOOLBAR* band = nullptr;
    for (int i = 1; i <= count; ++i) {
        // A new bar starts at images 1, 21, 41 and so on. With 45 images there are three bars, f1,
        // f21 and f41, holding 20, 20 and 5 buttons. The first pass always creates a bar, so
        // `band` is set before it is used below.
        if ((i - 1) % 20 == 0) {
            band = new ui::JTOOLBAR(&chooser);
            band->setObjectName(QString("f%1").arg(i));
            band->setToolButtonStyle(Qt::ToolButtonIconOnly);
            // Capturing the locals by reference works because exec() runs inside this function, so
            // both outlive any click. The command of a button is its image number.
            band->setCommandTarget([&chosen, &chooser](int image) {
                chosen = image;
                chooser.accept();
            });
            layout->addWidget(band);
        }
        band->addCommandButton(i, i, {}, {});
    }
    chooser.exec();
    return chosen;
}

}  // namespace vyr::shell
