/*
 * Edits one stock inventory in a dialog and lists the stored ones in a window that opens that
 * dialog. The dialog keeps its lines in doc_: the grid asks COLUMNA for the text of calculated
 * cells and hands typed values to GRIDPONVALOR, which updates the line, the total and the next
 * cell to edit. Buttons, control keys and the context menu all end in GRIDTECLACONTROL. Number and
 * series belong to numbering_, which depends on the date and stores its number during the
 * document's save. The list reaches the dialog through EDITAUNO, which must call setUpFrame
 * between construction and SHOW.
 */
#include "commerce/windows/vinventarios.h"

#include <algorithm>
#include <limits>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include "accounting/document_renumbering.h"
#include "accounting/inter_company_transfer.h"
#include "commerce/item_prices.h"
#include "commerce/items.h"
#include "commerce/screen_fit.h"
#include "commerce/stock_counters.h"
#include "commerce/windows/line_rows.h"
#include "common/amount_tests.h"
#include "common/amount_texts.h"
#include "common/number_format.h"
#include "common/windows/lanzamenu.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "core/windows/window_texts.h"
#include "data/company_tables.h"
#include "data/falbaranes.h"
#include "data/farticulos.h"
#include "data/field_formats.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "invoicing/invoice_lookups.h"
#include "platform/system_text.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "settings/plantillas.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "ui/grid_core.h"
#include "ui/video_captions.h"
#include "ui/windows/datosvideo.h"
#include "ui/windows/jddw.h"
#include "ui/windows/jgride.h"
#include "ui/windows/jtoolbar.h"
#include "ui/windows/keldorsle.h"
#include "ui/windows/valtlista.h"
#include "ui/windows/vjlee.h"
#include "ui/windows/vtrad.h"

namespace vyr::commerce {

namespace {

using runtime::Symbol;
using runtime::Value;

// Positions that OTROS of the list receives for a new inventory. They lie well above 1 to 4, the
// positions of the list's other actions, so the two sets cannot meet.
constexpr int kNuevoTotal = 50;
constexpr int kNuevoParcial = 51;
constexpr const char* kGridKey = "G34";
// The default layout is the first seven definitions, CODIGO to ACTUALIZAR; the later ones appear
// only when the user adds them or a saved layout holds them.
constexpr int kDefaultColumns = 7;
// Value kind of a cell that shows the field's own logical value.
constexpr int kLogical = 1;
constexpr int kOpeningWidth = 450;
// Configuration commands run from 4951 up to, but not including, kFirstOther. TOOLS and the menus
// subtract 4950, so 4951 becomes item 1.
constexpr int kFirstConfiguration = 4951;
constexpr int kFirstOther = 5001;
constexpr int kImprimir = 200;
constexpr int kFormatos = 201;
// Commands 202 to 1200 are entries of the formats menu; 201 itself opens that menu.
constexpr int kLastFormat = 1200;

// A column edited as text, where `spec` governs what can be typed. The definition shares ownership
// of the spec, so it lives as long as any copy of the definition.
ui::GridDefinition typed(const char* field, int kind, int width, const char* header, int align,
                         std::shared_ptr<const dbf::FIELDSPEC> spec) {
    ui::GridDefinition d = ui::gridEditColumn(Symbol(field), kind, width, core::TRADUCE_(header),
                                              align, ui::GridEdit::Text);
    d.DLV_EDICION_VARIOS.fieldSpec = std::move(spec);
    return d;
}

std::string qtext(const QLineEdit* e) { return platform::fromQString(e->text()); }

// A column with its own text in the configuration menu.
ui::GridDefinition tooltip(ui::GridDefinition d, const char* text) {
    d.DLV_ROTULO = core::TRADUCE_(text);
    d.elements = 10;
    return d;
}

// A column edited by picking one of `choices` {text shown, value stored}.
ui::GridDefinition listed(const char* field, int width, const char* header, int alignment,
                          std::vector<std::pair<std::string, Value>> choices) {
    ui::GridDefinition d =
        ui::gridEditColumn(Symbol(field), ui::GridKind::Calculated, width, core::TRADUCE_(header),
                           alignment, ui::GridEdit::List);
    // The line keeps the stored value and not the text, so COLUMNA has to turn a warehouse code or
    // family number back into its name.
    d.DLV_EDICION_VARIOS.choices = std::move(choices);
    return d;
}

// kF2 to kF8 must stay consecutive and in this order, since the constructor connects kF2 + i to
// the i-th key code. The unnumbered ones count on from 110: kF3 is 111, kF8 is 116 and kAlmacen
// 117.
enum Id {
    kNumero = 102,
    kCambiarNumeracion = 103,
    kElegirPlantilla = 104,
    kPlantilla = 105,
    kF2 = 110,
    kF3,
    kF4,
    kF5,
    kF6,
    kF7,
    kF8,
    kAlmacen,
    kInfo = 120,
    kNotas = 121,
    kFtSuma = 122,
    kSuma = 123,
};

// The controls below the grid, moved down when the grid grows.
constexpr int kFoot[] = {kInfo, kNotas, kFtSuma, kSuma};

// The fixed part of the dialog, in dialog units. The date, the number and the grid are not in it:
// the constructor creates them as widgets of their own and places them in the gaps left at x 32
// and x 130 of the second row and from y 40 to 188. Moving a control here may therefore mean
// moving one there.
platform::DialogTemplate vEInventarios() {
    using platform::ControlKind;
    namespace Style = platform::ControlStyle;
    platform::DialogTemplate t;
    t.name = "vEInventarios";
    t.width = 268;
    t.height = 232;
    auto button = [&t](int id, const char* name, int x, int width, const char* text) {
        t.controls.push_back({id, ControlKind::Button, name, x, 4, width, 14, text});
    };
    button(kF2, "OCCF2", 4, 26, "Subir");
    button(kF3, "OCCF3", 32, 26, "Bajar");
    button(kF4, "OCCF4", 60, 28, "Buscar");
    button(kF5, "OCCF5", 90, 30, "Insertar");
    button(kF6, "OCCF6", 122, 48, "Buscar - Prov");
    button(kF7, "OCCF7", 172, 28, "Copiar");
    button(kF8, "OCCF8", 202, 28, "Borrar");
    button(kAlmacen, "OCCALMACEN", 232, 32, "Almacén");
    t.controls.push_back(
        {0, ControlKind::StaticText, "ODCFT3", 4, 26, 26, 10, "Fecha :", Style::Right});
    t.controls.push_back(
        {0, ControlKind::StaticText, "ODCFIXEDTEXT2", 80, 26, 34, 10, "Número :", Style::Right});
    t.controls.push_back(
        {kCambiarNumeracion, ControlKind::Button, "OCCCAMBIARNUMERACION", 116, 23, 12, 14, "?"});
    t.controls.push_back(
        {kElegirPlantilla, ControlKind::Button, "OCCELEGIRPLANTILLA", 196, 23, 12, 14, "P"});
    t.controls.push_back({kPlantilla, ControlKind::StaticText, "ODCPLANTILLA", 210, 26, 54, 10});
    t.controls.push_back(
        {kInfo, ControlKind::GroupBox, "ODCINFO", 4, 192, 176, 36, "Observaciones"});
    t.controls.push_back({kNotas, ControlKind::MultiLineEdit, "ODCNOTAS", 8, 202, 168, 22});
    platform::DialogControl caption{kFtSuma, ControlKind::StaticText, "ODCFTSUMA",    186, 196, 78,
                                    10,      "Suma de importes",      Style::Centered};
    caption.backgroundColor = 0x0095DD;
    caption.textColor = 0xFFFFFF;
    t.controls.push_back(caption);
    t.controls.push_back({kSuma, ControlKind::StaticText, "ODCSUMA", 186, 208, 78, 12, "",
                          Style::Right | Style::Border});
    return platform::withW1252Texts(std::move(t));
}

}  // namespace

// Record 0 starts a new inventory of the given kind; any other number opens that stored record.
// The steps build on each other: controls, grid definitions, grid layout, numbering, and then
// printing, whose callbacks read the controls.
VEINVENTARIOS::VEINVENTARIOS(QWidget* owner, std::uint32_t record, const std::string& kind)
    : ui::XDDW(owner, vEInventarios()), doc_(record, kind), copyPosition_(doc_.loaded()) {
    using core::TRADUCE_;
    setObjectName(QStringLiteral("VEINVENTARIOS"));
    date_ = new ui::SLEMIRAENTER(this);
    date_->setObjectName(QStringLiteral("ODCFECHA"));
    date_->setGeometry(units().toPixels(32, 24, 46, 12));
    date_->FIELDSPEC(data::D8());
    // Brings Enter in the date to PULSADOENTER, which renews the number and moves on to the grid.
    date_->setOwnerHooks(this);
    number_ = new ui::KELDORSLE(this);
    number_->setObjectName(QStringLiteral("ODCCNUMERO"));
    number_->setGeometry(units().toPixels(130, 24, 64, 12));
    number_->FIELDSPEC(data::C20());
    series_ = control<QLabel>(kPlantilla);
    notes_ = control<QPlainTextEdit>(kNotas);
    sum_ = control<QLabel>(kSuma);
    auto connect = [this](int id, auto action) {
        QObject::connect(control<QPushButton>(id), &QPushButton::clicked, this, action);
    };
    // Virtual key codes of F2 to F8. A button does exactly what its key does in the grid:
    // "Insertar" is kF5, so i is 3 and the key is 116.
    const int keys[] = {113, 114, 115, 116, 117, 118, 119};
    for (int i = 0; i < 7; ++i)
        connect(kF2 + i, [this, key = keys[i]] { GRIDTECLACONTROL({}, key); });
    connect(kAlmacen, [this] { ALMACEN(); });
    connect(kCambiarNumeracion, [this] { CAMBIARNUMERACION(); });
    connect(kElegirPlantilla, [this] { ELEGIRPLANTILLA(); });
    // Translated with the other texts below.
    control(kCambiarNumeracion)
        ->setToolTip(platform::toQString(runtime::w1252("Cambio del número de factura")));
    control(kElegirPlantilla)->setToolTip(QStringLiteral("Elegir una plantilla"));
    // Without warehouses there is nothing to choose, so the button is not offered.
    if (warehouses().empty()) control(kAlmacen)->hide();

    grid_ = new ui::JGRIDE(this, *this);
    grid_->setObjectName(QStringLiteral("ODCDLV"));
    grid_->setGeometry(units().toPixels(4, 40, 260, 148));
    namespace K = ui::GridKind;
    using ui::GridAlign::Right;
    // Both choice lists are filled once, here; a warehouse or family added while the dialog is
    // open is not offered in it.
    std::vector<std::pair<std::string, Value>> warehouseChoices;
    for (const Warehouse& w : warehouses()) warehouseChoices.emplace_back(w.name, Value(w.code));
    std::vector<std::pair<std::string, Value>> familyChoices;
    for (const auto& [text, number] : families_.ALISTAORDENADA())
        familyChoices.emplace_back(text, Value(number));
    const auto discount = [](const char* field, const char* header, const char* tip) {
        return tooltip(
            typed(field, K::Calculated, 8, header, Right, std::make_shared<data::FE5_2>()), tip);
    };
    // The order matters: the default layout takes the first seven, and the grid and the
    // configuration menu refer to a column by its position counted from 1. A column inserted among
    // the first seven would push ACTUALIZAR out of the default layout. New ones belong at the end.
    definitions_ = std::make_shared<ui::GridDefinitions>(ui::GridDefinitions{
        typed("CODIGO", K::Text, 12, "Código", Right, std::make_shared<data::C20M>()),
        typed("TEXTO", K::Text, 44, "Texto", 2, std::make_shared<data::FECADENAVAR>(128)),
        typed("CANTIDAD", K::Calculated, 12, "Cantidad", Right,
              std::make_shared<data::FEIMPORTESVAR>(
                  static_cast<int>(settings::companySettings().DECCANTIDADES))),
        typed("PRECIO", K::Calculated, 12, "Precio", Right,
              std::make_shared<data::FEIMPORTESVAR>(
                  static_cast<int>(settings::companySettings().DECPRECIOS))),
        discount("DCTO1", "Dcto", "Descuento"),
        ui::gridColumn("IMPORTE", K::Calculated, 12, core::TRADUCE_("Importe"), Right),
        tooltip(ui::gridEditColumn(Symbol("ACTUALIZAR"), kLogical, 5, core::TRADUCE_("Act."),
                                   ui::GridAlign::CheckBox, ui::GridEdit::Switch),
                "Actualizar"),
        typed("EAN13", K::Text, 12, "EAN13", 2, std::make_shared<data::FE13N>()),
        discount("DCTO2", "Dcto2", "Descuento2"), discount("DCTO3", "Dcto3", "Descuento3"),
        listed("ALMACEN", 13, "Almacén", 1, std::move(warehouseChoices)),
        listed("FAMILIA", 13, "Familia", 2, std::move(familyChoices)),
        typed("BUSQNOM", K::Calculated, 12, "Búsqueda", 2, std::make_shared<data::C20M>())});
    // Widths in characters become pixels, as shown columns and the stored
    // layout count them.
    for (ui::GridDefinition& d : *definitions_)
        d.DLV_LONGITUD = grid_->core().charactersToPixels(d.DLV_LONGITUD);
    if (ui::VideoCaptions* captions = ui::ListWindowCore::captions())
        captions->TRADDLV(*definitions_, kGridKey);
    // The stored layout wins; with no store, or nothing usable stored under this grid's key, the
    // default one is used, so the grid never starts without columns.
    std::vector<std::pair<int, int>> columns;
    if (ui::DATOSVIDEO* store = ui::datosVideo())
        columns = ui::savedColumns(*definitions_, store->LISTACAMPOS(kGridKey), grid_->TAM10X());
    if (columns.empty()) columns = defaultLayout();
    grid_->SETUP(&doc_.lines(), definitions_, columns);
    // The control keys are the same seven codes the buttons send, so both ways reach
    // GRIDTECLACONTROL.
    grid_->core()
        .SIEDITABLE(true)
        .SILINEACOMPLETA(false)
        .COLUMNAACTIVA(1)
        .ATECLASCONTROL({113, 114, 115, 116, 117, 118, 119})
        .DIREDICION(2);
    // Only now, because the width is measured from the columns SETUP has just laid out.
    fitWidth(kOpeningWidth);

    auto& headers = data::companyTable<data::FALBINV>(data::kInventario);
    numbering_.INIT(this, data::kInventario, &headers, data::orders::inventario::kCnumero);
    numbering_.CONTROLES(this);
    runtime::Date day = runtime::Date::today();
    // A new inventory takes today's date and a fresh number. For a stored one the header table,
    // which numbering_ was given in INIT, is moved to the record first, so that the date and the
    // number come from that record.
    if (record == 0) {
        numbering_.NUEVO("", day);
    } else {
        headers.GOTO(record);
        day = headers.FECHA();
        numbering_.ANTIGUO();
        // Trailing blanks are dropped, so the cursor at the end of the notes stands right after
        // the text.
        ui::setMultiLineText(notes_, std::string(runtime::rtrim(doc_.notes())));
    }
    date_->VALUE__(Value(day));
    numbering_.PONCONTROLES(day, {});
    PONIMPORTESUMA();

    // What printing sees of this dialog. The callbacks run when something is printed and read the
    // controls at that moment, so an inventory prints as it stands on screen, before it is saved
    // too.
    InventoryPrintProtocol::Window window;
    window.dateText = [this] { return qtext(date_); };
    window.numberText = [this] { return numberText(); };
    window.notes = [this] { return ui::multiLineText(notes_); };
    // Every defined column is offered to the print formats, whether or not the grid shows it.
    for (const ui::GridDefinition& d : *definitions_)
        window.columns.push_back({d.DLV_SIMBOLO, d.DLV_CABECERA});
    window.cell = [this](const std::string& field) {
        // These three are read straight from the line, since COLUMNA does not know them and would
        // answer "ERROR".
        if (field == "CODIGO" || field == "TEXTO" || field == "EAN13")
            return std::string(runtime::alltrim(doc_.lines().FIELDGET(Value(field)).asString()));
        // The grid draws the update mark as a check box; on paper it is an X.
        if (field == "ACTUALIZAR")
            return std::string(doc_.lines().FIELDGET(Value(field)).asLogical() ? "X" : "");
        return COLUMNA(Symbol(field)).asString();
    };
    // The formats are created on *protocol_, so it has to exist first.
    protocol_ = std::make_unique<InventoryPrintProtocol>(doc_, std::move(window));
    formats_ = printing::createFormats("AI", "ALBI", this, *protocol_);
    core::W_(this);
    // The caption is made of words translated one by one.
    setWindowTitle(platform::toQString(TRADUCE_(record == 0 ? "Nuevo" : "Edición de un") + " " +
                                       TRADUCE_("inventario") + " " + inventoryKindText(kind)));
    POSTINIT();
}

// Gives the dialog a fixed width that suits the grid's columns, from `minimum` up to what the
// screen allows. The screen width comes from the stored video data, else from the screen the
// dialog is on; if neither gives one, the largest int stands for no limit. The height stays as it
// is.
void VEINVENTARIOS::fitWidth(int minimum) {
    const ui::DATOSVIDEO* store = ui::datosVideo();
    const int border = store ? store->BORDEX : 4;
    int screenWidth = store ? store->MAXCLX : 0;
    if (screenWidth <= 0 && screen()) screenWidth = screen()->availableGeometry().width();
    if (screenWidth <= 0) screenWidth = std::numeric_limits<int>::max();
    setFixedSize(fittedDialogWidth(grid_->core().ANCHURA(), border, screenWidth, minimum),
                 height());
    placeControls();
}

// Lays out what depends on the width: the grid between equal margins, the total at the right, the
// notes in what is left. With a width of 500, a margin of 10 and a caption 100 wide, the total
// starts at 390 and the notes frame, from x 10, is 370 wide. It works from current positions and
// can be run again after any change of width.
void VEINVENTARIOS::placeControls() {
    const int margin = grid_->x();
    grid_->resize(width() - 2 * margin, grid_->height());
    QWidget* caption = control(kFtSuma);
    const int sumX = width() - margin - caption->width();
    for (int id : {kFtSuma, kSuma}) control(id)->move(sumX, control(id)->y());
    QWidget* frame = control(kInfo);
    QWidget* notes = control(kNotas);
    const int inset = notes->x() - frame->x();
    // Never narrower than both insets, so the notes inside end at width 0 and not at a negative
    // one.
    frame->resize(std::max(sumX - margin - frame->x(), 2 * inset), frame->height());
    notes->resize(frame->width() - 2 * inset, notes->height());
    // The toolbar is only ever widened; if it is already wider than the dialog it keeps its width.
    if (toolbar()) toolbar()->resize(std::max(width(), toolbar()->width()), toolbar()->height());
}

// Makes the dialog taller to use the screen's height. The same growth goes to the window, the grid
// and the y of the controls in kFoot, so the gap between grid and foot is kept. A control added
// below the grid must be listed in kFoot, or the grid will cover it.
void VEINVENTARIOS::CAMBIANUMAPUNTES(int screenHeight) {
    // The work area holds the whole window, its frame included.
    const int growth = gridGrowthToScreen(screenHeight, height() + ui::frameExtraHeight(this),
                                          grid_->height(), grid_->core().state().TAMFILA);
    setFixedSize(width(), height() + growth);
    grid_->resize(grid_->width(), grid_->height() + growth);
    for (int id : kFoot) control(id)->move(control(id)->x(), control(id)->y() + growth);
}

// Pairs of column number, counted from 1, and width. The widths are taken from definitions_, so
// this is valid only once the constructor has converted them from characters to pixels.
std::vector<std::pair<int, int>> VEINVENTARIOS::defaultLayout() const {
    std::vector<std::pair<int, int>> layout;
    for (int i = 1; i <= kDefaultColumns; ++i)
        layout.emplace_back(i, (*definitions_)[std::size_t(i - 1)].DLV_LONGITUD);
    return layout;
}

// Tells the document which of the three discount columns are on display. It is asked anew for each
// item change and for the save, because the user can add or remove columns at any time.
DiscountColumns VEINVENTARIOS::shown() const {
    const ui::GridCore& grid = grid_->core();
    return {grid.SIESTACAMPO(Symbol("DCTO1")), grid.SIESTACAMPO(Symbol("DCTO2")),
            grid.SIESTACAMPO(Symbol("DCTO3"))};
}

void VEINVENTARIOS::GRIDBOTONDERECHO(Symbol) {
    using core::TRADUCE_;
    const int chosen = common::LANZAMENU(
        this,
        {Value(TRADUCE_("Subir")), Value("%" + TRADUCE_("Bajar")),
         Value("%" + TRADUCE_("Buscar un artículo")), Value("%" + TRADUCE_("Insertar un registro")),
         Value("%" + TRADUCE_("Borrar el registro actual"))},
        kFirstOther);
    // Entries count from 5001: "Bajar" comes back as 5002 and OTROS gets 2. A cancelled menu stays
    // below that and does nothing.
    if (chosen >= kFirstOther) OTROS(chosen - (kFirstOther - 1));
}

// The context menu has no entries for 117 and 118, so its fifth one, the deletion, jumps to 119.
// Other positions are ignored.
void VEINVENTARIOS::OTROS(int item) {
    static constexpr int kKeys[] = {113, 114, 115, 116, 119};
    if (item >= 1 && item <= 5) GRIDTECLACONTROL({}, kKeys[item - 1]);
}

// Puts the item named by the typed text on the current line. No match leaves the line alone, a
// single match is taken without asking, and several are shown in a list to pick from.
void VEINVENTARIOS::BUSQNOM(const std::string& text) {
    const std::vector<std::pair<std::string, std::uint32_t>> found =
        InventoryDocument::itemsNamed(text);
    if (found.empty()) return;
    std::size_t picked = 0;
    if (found.size() > 1) {
        std::vector<std::string> names;
        for (const auto& item : found) names.push_back(item.first);
        const long chosen = ui::ALTLISTASIMPLE(this, names, 0);
        // The list answers with a position counted from 1, so 3 means found[2]; less than 1 means
        // nothing was picked.
        if (chosen < 1) return;
        picked = std::size_t(chosen - 1);
    }
    data::FARTICULOS& items = itemTable();
    // The search gives record numbers while LEEARTICULO wants the item's own number, so the record
    // is visited to read it.
    items.GOTO(found[picked].second);
    doc_.CAMBIACEART(*LEEARTICULO(items.NUMERO()).asArray(), shown());
}

// The order here is a contract with CONFIGURACION, which knows the entries only by position: 1 the
// default layout, 2 the captions, 3 the saving if it is not automatic, then one entry per column.
// The heading "Columnas" takes no position.
runtime::Array VEINVENTARIOS::configurationItems() const {
    using core::TRADUCE_;
    runtime::Array items{Value(TRADUCE_("Poner la configuración por defecto")),
                         Value("%" + TRADUCE_("Cambiar los rótulos de las cabeceras"))};
    if (!ui::ListWindowCore::defaults().SIGRABARAUTOMATICO)
        items.emplace_back("%" + TRADUCE_("Guardar la posición actual"));
    runtime::Array columns{Value("%" + TRADUCE_("Columnas"))};
    // The "=" marks the columns now on display.
    for (const ui::GridDefinition& d : *definitions_)
        columns.emplace_back((grid_->core().SIESTACAMPO(d.DLV_SIMBOLO) ? "=" : "") + d.DLV_ROTULO);
    items.emplace_back(Value::array(std::move(columns)));
    return items;
}

void VEINVENTARIOS::GRIDCONFIGURACION() {
    if (grid_->core().ACOLUMNASN().empty()) return;
    const int chosen = common::LANZAMENU(this, configurationItems(), kFirstConfiguration);
    if (chosen >= kFirstConfiguration) CONFIGURACION(chosen - (kFirstConfiguration - 1));
}

// Runs one entry of configurationItems, by its position counted from 1. A column entry is a
// toggle: it adds the column if it is hidden and removes it if shown.
void VEINVENTARIOS::CONFIGURACION(int item) {
    ui::GridCore& grid = grid_->core();
    const bool automatic = ui::ListWindowCore::defaults().SIGRABARAUTOMATICO;
    if (item == 1) {
        grid.PONERCOLUMNAS(defaultLayout());
        fitWidth(kOpeningWidth);
    } else if (item == 2) {
        ui::VideoCaptions* captions = ui::ListWindowCore::captions();
        if (captions && ui::TRADEDITA(this, *captions, *definitions_, kGridKey))
            grid.RELEECABECERAS();
    } else if (item == 3 && !automatic) {
        saveLayout();
        // Saving changes nothing on screen, so the refresh at the end is not needed.
        return;
    } else {
        // Without automatic saving the columns start at 4, with it at 3, because the saving entry
        // is then left out. So item 5 is column 2 in the first case and column 3 in the second.
        const int column = item - (automatic ? 2 : 3);
        if (column < 1 || column > int(definitions_->size())) return;
        const std::vector<int> visible = grid.ACOLUMNASN();
        if (std::find(visible.begin(), visible.end(), column) == visible.end()) {
            grid.NUEVACOLUMNA(column);
        } else if (visible.size() == 1) {
            // The last visible column is kept, since a grid without columns would have nothing to
            // show and GRIDCONFIGURACION would no longer open its menu.
            core::MUESTRAERROR(core::TRADUCE_("No se pueden quitar todas las columnas"));
        } else {
            grid.BORRACOLUMNA(column);
        }
    }
    refresh();
}

// Stores the visible columns in their present order by field name, with their widths and the row
// count, under the same key the constructor reads. Without a store nothing is kept.
void VEINVENTARIOS::saveLayout() {
    ui::DATOSVIDEO* store = ui::datosVideo();
    if (!store) return;
    std::vector<ui::GridColumnWidth> columns;
    for (const auto& [field, width] : grid_->core().ACOLUMNAS())
        columns.push_back({field.name(), width});
    store->AGREGAGRID(this, columns, grid_->core().ROWCOUNT(), grid_->TAM10X(), kGridKey);
}

// The result is not looked at, so with automatic saving the layout is kept even when the edit
// itself is cancelled.
void VEINVENTARIOS::done(int result) {
    if (ui::ListWindowCore::defaults().SIGRABARAUTOMATICO) saveLayout();
    ui::XDDW::done(result);
}

// The printout is named after the inventory's number: number 25 gives "INV25".
void VEINVENTARIOS::IMPRIMIR() { formats_->PORDEFECTOIMPRIME("INV" + numberText()); }

void VEINVENTARIOS::FORMATOS() {
    // A chosen format goes through TOOLS, which runs commands 202 to 1200 in the same way for the
    // toolbar and this menu.
    formats_->chooseFromMenu(true, [this](int chosen) { TOOLS(chosen); });
}

VEINVENTARIOS::~VEINVENTARIOS() = default;

std::string VEINVENTARIOS::numberText() {
    return std::string(runtime::rtrim(number_->VALUE().asString()));
}

void VEINVENTARIOS::showNumber(const std::string& text, bool editable) {
    number_->VALUE__(Value(text));
    number_->setReadOnly(!editable);
}

void VEINVENTARIOS::showSeriesName(const std::string& name) {
    series_->setText(platform::toQString(name));
}

// The grid is sized after the base class has handled the event, and filled only once it has its
// size.
void VEINVENTARIOS::showEvent(QShowEvent* event) {
    ui::XDDW::showEvent(event);
    grid_->SETUPSIZE();
    refresh();
}

void VEINVENTARIOS::resizeEvent(QResizeEvent* event) {
    ui::XDDW::resizeEvent(event);
    // While the dialog is being built its size changes several times; those changes are skipped,
    // as showEvent sizes the grid once at the end.
    if (isVisible()) grid_->SETUPSIZE();
}

void VEINVENTARIOS::refresh() {
    grid_->core().REFRESH(2);
    grid_->update();
}

// The total is worked out from the document's lines and not kept up to date by itself, so each
// method that changes lines has to call this afterwards.
void VEINVENTARIOS::PONIMPORTESUMA() {
    sum_->setText(platform::toQString(common::PNUMERO(doc_.IMPORTESUMA())));
}

// The text of a calculated cell, for the line the table stands on; the table is not moved. A field
// not handled here shows "ERROR", so a new calculated column needs its own case.
Value VEINVENTARIOS::COLUMNA(Symbol field) {
    ui::JTABLA& t = doc_.lines();
    const std::string f = field.name();
    // Fields that hold no number, such as the warehouse code, count as 0 here; their cases below
    // do not use n.
    const double n = t.FIELDGET(Value(f)).isNumber() ? t.FIELDGET(Value(f)).asNumber() : 0;
    if (f == "IMPORTE") return Value(common::PNUMERO(doc_.IMPORTEACTUAL()));
    // A line with a blank TIPO shows no warehouse, so the empty rows kept at the end look empty
    // even if they carry a code.
    if (f == "ALMACEN")
        return Value(runtime::alltrim(t.FIELDGET(Value("TIPO")).asString()).empty()
                         ? std::string()
                         : warehouseName(t.FIELDGET(Value(f)).asString()));
    if (f == "FAMILIA") return Value(families_.TEXTOUNA(static_cast<int>(n)));
    // This cell is only for typing a name to search; it is drawn empty, and what is typed goes to
    // BUSQNOM through GRIDPONVALOR.
    if (f == "BUSQNOM") return Value(std::string());
    const bool discount = f == "DCTO1" || f == "DCTO2" || f == "DCTO3";
    if (f != "CANTIDAD" && f != "PRECIO" && !discount) return Value(core::TRADUCE_("ERROR"));
    // Zero quantities, prices and discounts are left blank, which keeps the empty rows free of
    // zeros.
    if (common::ESCERO3(n)) return Value(std::string());
    if (f == "CANTIDAD") return Value(PONDECQ(n));
    if (f == "PRECIO") return Value(PONDECP(n));
    return Value(common::CPNUMERO(Value(n), 0, 2));
}

// The amount is calculated and the update mark is a check box, so the typing cursor passes over
// both. PONTESIGUIENTEEDITABLE asks this with record 0, so the answer must depend on the field
// alone.
bool VEINVENTARIOS::GRIDSIEDITAMOS(Symbol, std::uint32_t, Symbol field) {
    return field.name() != "IMPORTE" && field.name() != "ACTUALIZAR";
}

// Takes a value typed in a cell. The table is moved to the edited record first, because the
// document's methods work on the current line. A name starts a search, a code or EAN13 may bring
// in a whole item, and any other field is stored as it is.
bool VEINVENTARIOS::GRIDPONVALOR(Symbol, std::uint32_t record, Symbol field, const Value& value) {
    ui::JTABLA& t = doc_.lines();
    t.GOTO(static_cast<long>(record));
    const std::string f = field.name();
    bool found = false;
    if (f == "BUSQNOM") {
        // `found` stays false after a search by name, so editing goes on to the next cell in turn
        // and not straight to the quantity.
        BUSQNOM(value.isString() ? value.asString() : std::string());
    } else if (f == "CODIGO" || f == "EAN13") {
        found = doc_.CAMBIACODIGOEAN13(std::string(runtime::alltrim(value.asString())), f,
                                       f == "CODIGO" ? 4 : 5, shown());
    } else {
        t.FIELDPUT(Value(f), value);
    }
    // A code that named an item goes on to its quantity; anything else to
    // the next cell the user may edit, with blank rows kept at the end.
    if (found) {
        grid_->core().DIREDICIONSALTAA(Symbol("CANTIDAD"), false);
    } else {
        PONTESIGUIENTEEDITABLE();
        doc_.ensureBlankRows();
    }
    // Done for every field, since a code, quantity, price or discount can all change the sum.
    PONIMPORTESUMA();
    refresh();
    return true;
}

// Chooses the cell edited next, in the order the user sees the columns. In the default layout,
// after TEXTO (column 2) the search starts at index 2 and finds CANTIDAD. After DCTO1 (column 5)
// it meets only IMPORTE and ACTUALIZAR, reaches the end and starts again at CODIGO.
void VEINVENTARIOS::PONTESIGUIENTEEDITABLE() {
    ui::GridCore& grid = grid_->core();
    const std::vector<ui::GridColumn>& columns = grid.state().ACOLUMNASGRID;
    const auto field = [this](const ui::GridColumn& c) {
        // A grid column holds the number of its definition counted from 1, hence the -1.
        return (*definitions_)[static_cast<std::size_t>(c.definition - 1)].DLV_SIMBOLO;
    };
    // The active column counts from 1, so its index is the next column's.
    const auto next = std::find_if(
        columns.begin() +
            std::min<std::ptrdiff_t>(std::max(grid.state().COLUMNAACTIVA, 0), std::ssize(columns)),
        columns.end(), [&](const ui::GridColumn& c) { return GRIDSIEDITAMOS({}, 0, field(c)); });
    if (next != columns.end()) {
        grid.DIREDICIONSALTAA(field(*next), false);
        return;
    }
    // No editable column is left to the right, so the first one from the left is taken, with the
    // flag that jumps within the row leave false. If no visible column can be edited, no jump is
    // made.
    const auto first = std::find_if(columns.begin(), columns.end(), [&](const ui::GridColumn& c) {
        return GRIDSIEDITAMOS({}, 0, field(c));
    });
    if (first != columns.end()) grid.DIREDICIONSALTAA(field(*first), true);
}

// Runs a row command (move, search, insert, copy, delete) through lineRowCommand, giving it the
// table and the callbacks it needs. `chosen` is captured by reference and lives only during this
// call, so the callbacks must not be kept beyond it.
void VEINVENTARIOS::GRIDTECLACONTROL(Symbol, int key) {
    bool chosen = false;
    LineRows rows{doc_.lines(),
                  "",
                  [this, &chosen](const runtime::Array& item) {
                      doc_.CAMBIACEART(item, shown());
                      chosen = true;
                  },
                  [this] {
                      doc_.ensureBlankRows();
                      return true;
                  },
                  copyPosition_,
                  {},
                  true};
    // Nothing was done, so the rows, the total and the focus stay as they are.
    if (!lineRowCommand(this, rows, key)) return;
    // The command works on the copy in rows, so the position is carried back for the next copy to
    // go on from.
    copyPosition_ = rows.copyPosition;
    // Items chosen: the quantity of the first is typed next.
    if (chosen) grid_->core().VETEALCAMPO(Symbol("CANTIDAD"));
    // The command may have filled or deleted rows, so the blank ones are made up again before the
    // total is taken.
    doc_.ensureBlankRows();
    PONIMPORTESUMA();
    refresh();
    // A click on a button takes the focus away from the grid; it is given back so that typing can
    // go on.
    grid_->setFocus();
}

void VEINVENTARIOS::ALMACEN() {
    const std::optional<std::string> code = chooseWarehouseCode(this);
    // No value means the choice was cancelled, and the document keeps its warehouse.
    if (!code) return;
    doc_.setWarehouse(*code);
    refresh();
    grid_->setFocus();
}

// Checks made before saving, the date first and then the lines; the first fault is shown and stops
// the save.
std::optional<bool> VEINVENTARIOS::CONTROLERRORES() {
    // A value still being typed is put in its line first, or the checks and the save would work
    // with the old one.
    grid_->commitEdit();
    if (date().empty()) {
        core::MUESTRAERROR(core::TRADUCE_("Falta indicar la fecha"));
        date_->setFocus();
        return false;
    }
    if (const std::optional<std::string> fault = doc_.CONTROLERRORESART()) {
        core::MUESTRAERROR(*fault);
        return false;
    }
    return true;
}

// Saves the document with the date and notes on screen. The number is stored from inside the save,
// by the callback the document calls with its header, so number and header belong to the same
// save.
bool VEINVENTARIOS::GRABADATOS_() {
    NUEVORECNO = static_cast<std::int32_t>(doc_.GRABADATOS(
        date(), ui::multiLineText(notes_), [this](data::FALBINV&) { numbering_.GRABA(); },
        shown()));
    // 0: a table refused its part (told); the save is then taken back.
    return NUEVORECNO != 0;
}

// Sorts commands by range: 200 prints, 201 opens the formats menu, 202 to 1200 run a format and
// 4951 to 5000 are configuration entries. Others are ignored, so a new command needs a number
// outside these ranges.
void VEINVENTARIOS::TOOLS(int command) {
    if (command == kImprimir) {
        IMPRIMIR();
    } else if (command == kFormatos) {
        FORMATOS();
    } else if (command > kFormatos && command <= kLastFormat) {
        formats_->MENUEJECUTA(command, "INV" + numberText());
    } else if (command >= kFirstConfiguration && command < kFirstOther) {
        CONFIGURACION(command - (kFirstConfiguration - 1));
    }
}

void VEINVENTARIOS::setUpFrame() {
    using core::TRADUCE_;
    SETUP(data::kInventario, std::nullopt,
          std::vector<ui::ToolButton>{{ui::Cmd::Accept, 9, "&" + TRADUCE_("Aceptar"), {}},
                                      {ui::Cmd::Cancel, 10, "&" + TRADUCE_("Cancelar"), {}},
                                      {kImprimir, 12, "&" + TRADUCE_("Imprimir"), {}},
                                      {kFormatos, 118, "&" + TRADUCE_("Formatos"), {}}},
          "InventariosEdita");
    // Run again after SETUP, because a toolbar is there to be widened only from now on.
    placeControls();
}

// Anything in the field that is not a date gives an empty date, which CONTROLERRORES then refuses.
runtime::Date VEINVENTARIOS::date() {
    const Value typed = date_->VALUE();
    return typed.isDate() ? typed.asDate() : runtime::Date();
}

// The number depends on the date, so it is renewed before the user goes on to the lines. Enter in
// another field does nothing here.
void VEINVENTARIOS::PULSADOENTER(ui::KELDORSLE& field) {
    if (&field != date_) return;
    PONCNUMERO();
    grid_->setFocus();
}

void VEINVENTARIOS::PONCNUMERO() { numbering_.PONCONTROLES(date(), {}); }

void VEINVENTARIOS::CAMBIARNUMERACION() {
    numbering_.BOTON(date(), {});
    PONCNUMERO();
}

void VEINVENTARIOS::ELEGIRPLANTILLA() {
    // The number is renewed only if a template was picked; a cancelled choice leaves it as shown.
    if (numbering_.ELEGIRPLANTILLA(date())) PONCNUMERO();
}

// Keeps a reference to the table and reads its current record in COLUMNA, so the table must
// outlive this object and be the one the source walks through.
VINVENTARIOS::VINVENTARIOS(ui::ListSource& source, data::FALBINV& inventories)
    : ui::ListWindowCore(source), inventories_(inventories) {}

// NUMERO and TIPO are marked as calculated because their text is made by COLUMNA; the stored
// values alone would not read as the number and kind the user knows.
std::shared_ptr<ui::GridDefinitions> VINVENTARIOS::columns() {
    using core::TRADUCE_;
    namespace K = ui::GridKind;
    return std::make_shared<ui::GridDefinitions>(
        ui::GridDefinitions{ui::gridColumn("NUMERO", K::Calculated, 18, TRADUCE_("Número"), 1),
                            ui::gridColumn("FECHA", K::Date, 20, TRADUCE_("Fecha"), 1),
                            ui::gridColumn("TIPO", K::Calculated, 20, TRADUCE_("Tipo"), 2),
                            ui::gridColumn("APUNTES", K::Number, 7, TRADUCE_("Apuntes"), 3),
                            ui::gridColumn("NOTAS", K::Text, 20, TRADUCE_("Observaciones"), 2)});
}

Value VINVENTARIOS::COLUMNA(Symbol key) {
    if (key.name() == "TIPO") return Value(inventoryKindText(inventories_.TIPO()));
    if (key.name() == "NUMERO") {
        // The number is rebuilt from the record's template, counter, date and alternative number,
        // the parts PLANTALB needs to write it in the company's format.
        settings::DocumentoNumerado d;
        d.TIPONUM = inventories_.TIPONUM();
        d.CNUMERO = static_cast<long long>(inventories_.CNUMERO());
        d.FECHA = inventories_.FECHA();
        d.CNUMALT = inventories_.CNUMALT();
        return Value(std::string(runtime::alltrim(
            settings::PLANTALB(settings::companySettings(), d, data::kInventario))));
    }
    return {};
}

// Opens the dialog and answers the saved record, or 0 if nothing was saved. Growing to the screen
// comes after setUpFrame, since it measures the window's whole height, and before SHOW, so the
// window appears at its final size.
std::uint32_t VINVENTARIOS::EDITAUNO(std::uint32_t record, const std::string& kind) {
    VEINVENTARIOS editor(surface().widget(), record, kind);
    editor.setUpFrame();
    if (settings::programSettings().SIMAXALBARANES) editor.CAMBIANUMAPUNTES(metrics.MAXCLY);
    editor.SHOW();
    return editor.saved();
}

// Record 0 asks for the kind of a new inventory first; any other record is edited with the kind of
// the table's current record, so the table must stand on it.
Value VINVENTARIOS::EDITA(std::uint32_t record) {
    if (record == 0) {
        // The menu's commands reach OTROS as the other actions' do.
        using core::TRADUCE_;
        const int chosen = common::LANZAMENU(
            surface().widget(),
            {Value(TRADUCE_("Inventario Total")), Value("%" + TRADUCE_("Inventario Parcial"))},
            ui::Cmd::FirstOther - 1 + kNuevoTotal);
        // The menu's first command is FirstOther - 1 + 50, so taking away FirstOther - 1 gives 50
        // for a total inventory and 51 for a partial one; 0 means the menu was cancelled. OTROS
        // does the editing and the refresh, hence the false answered here.
        if (chosen) OTROS(chosen - (ui::Cmd::FirstOther - 1));
        return Value(false);
    }
    const std::uint32_t saved = EDITAUNO(record, inventories_.TIPO());
    return saved ? Value(double(saved)) : Value(false);
}

bool VINVENTARIOS::BUSCA(const std::string& text) {
    return invoicing::BUSCACNUMFEC(data::kInventario, text);
}

Value VINVENTARIOS::BORRA() { return Value(BORRAINVENTARIO(inventories_)); }

// Runs the list's other actions by position, in the order InventoryList gives them to SETUP: 1
// number, 2 kind, 3 export, 4 import. The heading of the transfer submenu takes no position.
// Adding an entry there means moving the numbers here.
Value VINVENTARIOS::OTROS(int item) {
    using core::TRADUCE_;
    bool changed = false;
    QWidget* owner = surface().widget();
    if (item == 1) {
        changed = accounting::CAMBIARNUMERACION(owner, data::kInventario);
    } else if (item == 2) {
        changed = CAMBIATIPO(inventories_);
    } else if (item == 3) {
        accounting::TRASVASEEXPORTA(owner, data::kInventario, TRADUCE_("inventarios"));
        changed = true;
    } else if (item == 4) {
        accounting::TRASVASEIMPORTA(owner, data::kInventario, TRADUCE_("inventarios"));
        // Imported inventories bring in lines that affect the stock, so the counters are worked
        // out again before the list is redrawn, now standing on its last record.
        recountAllItems();
        inventories_.GOBOTTOM();
        changed = true;
    } else if (item == kNuevoTotal || item == kNuevoParcial) {
        // "T" is the kind of a total inventory and "%" of a partial one. A dialog closed without
        // saving answers 0 and leaves the list as it is.
        changed = EDITAUNO(0, item == kNuevoTotal ? "T" : "%") != 0;
    }
    if (changed && grid()) grid()->REFRESH();
    return {};
}

// The members are built on one another: the table feeds the source, the source the logic and the
// logic the window. C++ initializes them in the order the class declares them, so that order must
// not be changed.
InventoryList::InventoryList(QWidget* owner, bool editAllowed, bool browser)
    : inventories_(
          data::companyTable<data::FALBINV>(data::kInventario, data::orders::inventario::kFecha)),
      source_(inventories_),
      logic_(source_, inventories_),
      window_(owner, logic_) {
    using core::TRADUCE_;
    // The table is ordered by date, so the list opens at its last entry and not at the first.
    inventories_.GOBOTTOM();
    logic_.AYUDABUSQUEDA(TRADUCE_("Por fecha"));
    logic_.MINLINEAS = 15;
    window_.setCaption(TRADUCE_(browser ? "Edición de Inventarios" : "Elija un Inventario"));
    logic_.SETUP(browser,
                 runtime::Array{Value("?" + TRADUCE_("Cambio de número")),
                                Value("%" + TRADUCE_("Cambio de tipo al inventario actual")),
                                Value::array({Value("%" + TRADUCE_("Trasvase entre empresas")),
                                              Value(TRADUCE_("Exportar")),
                                              Value("%?" + TRADUCE_("Importar"))})},
                 "Inventarios", editAllowed, false);
    window_.buildToolbar();
    logic_.SETUPVIDEO("34", VINVENTARIOS::columns(), 4);
}

void EDICIONINVENTARIOS(QWidget* owner, bool editAllowed, bool browser) {
    // The list is a local object, so its table position, logic and window last only while SHOW
    // runs.
    InventoryList list(owner, editAllowed, browser);
    list.window().SHOW();
}

}  // namespace vyr::commerce
