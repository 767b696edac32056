// Sizing, column set-up, saved layouts and the configuration menu of a list
// window.

#include <algorithm>
#include <cmath>

#include "core/mensaje.h"
#include "core/traduce.h"
#include "runtime/text.h"
#include "ui/grid_core.h"
#include "ui/video_captions.h"
#include "ui/windows/datosvideo.h"
#include "ui/windows/list_window_core.h"

namespace vyr::ui {

namespace {

// Turns row counts and column widths into window pixels, and pixels back into control positions.
// SETUPVIDEO has to come first: it fills the metrics, the definitions, the row heights and
// NALTOFIJO_, the fixed height around the rows that the later calculations share. PANTALLAINICIO
// then picks a row count and sizes the window, and PANTALLAPONCONTROLES divides the resulting
// rectangle between grid and search line. Later changes of rows, columns or width resize the
// window and place the controls again. The menu's options are positional, so configurationItems
// and GRIDCONFIGURACION must agree on their order.
constexpr int kSearchLine = 24;
constexpr int kFirstConfiguration = 4951;

// Empty text answers false, so an empty key is not padded to "000".
bool allDigits(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// Returns a reference to one static pointer, so assigning to the result changes the store for
// every list window.
VideoCaptions*& ListWindowCore::captionStore() {
    static VideoCaptions* store = nullptr;
    return store;
}

VideoCaptions* ListWindowCore::captions() {
    if (captionStore()) return captionStore();
    DATOSVIDEO* store = datosVideo();
    return store ? &store->ROTULOS() : nullptr;
}

void ListWindowCore::SETUPVIDEO(const std::string& key,
                                std::shared_ptr<GridDefinitions> definitions, int defaultColumns,
                                bool ignoreSaved) {
    // Padding comes first because the store, the window name and the caption lookup all use the
    // padded key.
    CLAVEVIDEO_ = allDigits(key) ? runtime::padl(key, 3, '0') : key;
    DATOSVIDEO* store = datosVideo();
    if (store) {
        store->PUSHSECUENCIA(CLAVEVIDEO_);
        metrics = {store->BORDEX, store->BORDEY, store->CABECERAY, store->MAXCLX, store->MAXCLY};
    }
    SIVIDEO_ = !ignoreSaved;
    surface_->setName("K" + CLAVEVIDEO_);
    NCOLDEFECTO_ = defaultColumns;
    ADEFCOLUMNAS_ = std::move(definitions);
    if (!ADEFCOLUMNAS_) ADEFCOLUMNAS_ = std::make_shared<GridDefinitions>();
    const int tam10x = grid_ ? grid_->TAM10X() : 70;
    // Rewrites the shared definitions in place, so passing the same object twice would scale it
    // twice. With TAM10X 70, a width of 10 characters becomes 10 * 70 / 10 + 3 = 73 pixels.
    for (GridDefinition& d : *ADEFCOLUMNAS_)
        d.DLV_LONGITUD = int(std::lround(d.DLV_LONGITUD * double(tam10x) / 10.0)) + 3;
    std::vector<std::pair<int, int>> layout;
    if (store && !ignoreSaved) layout = savedLayout(store->LISTACAMPOS({}));
    // Also reached when a store exists but yields no columns for this window. Both layouts read
    // ADEFCOLUMNAS_, so they must follow its assignment.
    if (layout.empty()) layout = defaultLayout();
    if (VideoCaptions* captions = ListWindowCore::captions())
        captions->TRADDLV(*ADEFCOLUMNAS_, CLAVEVIDEO_);
    if (grid_) {
        grid_->SETUP(&source_.cursor(), ADEFCOLUMNAS_, layout, runtime::Symbol("DLV"));
        grid_->SIEDITABLEAUTOMATICO();
        ALTURAREGGRID_ = grid_->ALTURAREG();
        ALTURACABGRID_ = grid_->ALTURACAB();
    }
    // Assigned, not added to: an earlier reserveAboveGrid would be lost. With the default metrics,
    // no toolbar and a search line it is 2 * 4 + 20 + 24 = 52.
    NALTOFIJO_ = 2 * metrics.BORDEY + metrics.CABECERAY + surface_->toolbarHeight() +
                 (SIBUSCA() ? kSearchLine : 0);
}

std::vector<std::pair<int, int>> ListWindowCore::defaultLayout() const {
    std::vector<std::pair<int, int>> layout;
    // Column numbers start at 1. Asking for 5 columns with 3 definitions gives 3, and without
    // definitions the layout is empty.
    const int count = std::min<int>(NCOLDEFECTO_, int(ADEFCOLUMNAS_ ? ADEFCOLUMNAS_->size() : 0));
    for (int i = 1; i <= count; ++i) layout.emplace_back(i, (*ADEFCOLUMNAS_)[i - 1].DLV_LONGITUD);
    return layout;
}

std::vector<std::pair<int, int>> ListWindowCore::savedLayout(
    const std::vector<std::pair<std::string, std::string>>& saved) const {
    if (!ADEFCOLUMNAS_) return {};
    return savedColumns(*ADEFCOLUMNAS_, saved, grid_ ? grid_->TAM10X() : 70);
}

// Does nothing without a layout store or a window. TAM10X goes along with the pixel widths;
// savedLayout likewise passes the current one when reading them back.
void saveGridLayout(QWidget* window, const GridCore& grid, const std::string& key) {
    DATOSVIDEO* store = datosVideo();
    if (!store || !window) return;
    std::vector<GridColumnWidth> columns;
    for (const auto& [name, width] : grid.ACOLUMNAS()) columns.push_back({name.name(), width});
    store->AGREGAGRID(window, columns, grid.ROWCOUNT(), grid.TAM10X(), key);
}

int ListWindowCore::PANTALLAALTO(int rows) const {
    return rows * ALTURAREGGRID_ + NALTOFIJO_ + ALTURACABGRID_ + 10;
}

// Rounds to the nearest row, then gives one up so that the rounding cannot overshoot. With MAXCLY
// 740, NALTOFIJO_ 52 and both heights 18: 664 / 18 = 36.9, rounded to 37, so 36 rows, for which
// PANTALLAALTO gives 728.
int ListWindowCore::MAXREGPANTALLA() const {
    const double rows =
        double(metrics.MAXCLY - NALTOFIJO_ - ALTURACABGRID_ - 6) / double(ALTURAREGGRID_);
    return int(std::lround(rows)) - 1;
}

int ListWindowCore::PANTALLAANCHO() const {
    const int columns = grid_ ? grid_->ANCHURA() : 0;
    int width = std::min(columns + 2 * metrics.BORDEX + 5, metrics.MAXCLX);
    const int toolbar = surface_->toolbarWidth() + 5;
    // Widens a narrow grid's window to show the whole toolbar, but only when the toolbar itself
    // fits the screen width.
    if (width < toolbar && toolbar < metrics.MAXCLX) width = toolbar;
    return width;
}

void ListWindowCore::PANTALLAINICIO() {
    if (!source_.onRecord()) source_.cursor().goTop();
    const int most = MAXREGPANTALLA();
    // MINLINEAS may come from a key count and be far too large: 500 with room for 36 becomes 35.
    // It is corrected before NUMREGS receives it.
    if (most < MINLINEAS)
        MINLINEAS = most - 1;
    else if (MINLINEAS < 1)
        MINLINEAS = 1;
    int rows = MINLINEAS;
    if (SIVIDEO_)
        if (DATOSVIDEO* store = datosVideo()) rows = store->NUMREGS(MINLINEAS);
    if (most < rows)
        rows = most - 1;
    else if (rows < 1)
        rows = 1;
    surface_->placeWindow(SIVIDEO_, PANTALLAANCHO(), PANTALLAALTO(rows));
    PANTALLAPONCONTROLES();
}

int ListWindowCore::clientAreaHeight() const {
    return surface_->windowRect()[3] - 2 * metrics.BORDEY - metrics.CABECERAY;
}

// Works back from the outer height, so PANTALLAALTO and this must use the same NALTOFIJO_. Six
// rows of 18 with NALTOFIJO_ 52 and no toolbar make a window 188 high: the grid gets 134 and the
// client area is 160. With the search line below, the grid starts at 2 and the field at 138; with
// it above, the field is at 4 and the grid at 26.
void ListWindowCore::PANTALLAPONCONTROLES() {
    const auto rect = surface_->windowRect();
    const int width = rect[2], height = rect[3];
    const int gridHeight = height - NALTOFIJO_ - 2;
    const int clientHeight = clientAreaHeight() - surface_->toolbarHeight();
    // Rows counted from the top of the area under the toolbar.
    int gridBottomGap = SIBUSCA() ? kSearchLine : 2;
    if (defaults().SIBUSCAARRIBA) gridBottomGap = 0;
    const std::array<int, 4> gridRect{0, clientHeight - gridBottomGap - gridHeight,
                                      width - 2 * metrics.BORDEX - 3, gridHeight};
    std::array<int, 4> field{0, 0, 0, 0}, button{0, 0, 0, 0};
    if (SIBUSCA()) {
        const int baseline = defaults().SIBUSCAARRIBA ? gridHeight : 0;
        const int top = clientHeight - baseline - 2 - kSearchButtonHeight;
        field = {29, top, width - 39, kSearchButtonHeight};
        button = {2, top, 26, kSearchButtonHeight};
    }
    gridRect_ = gridRect;
    surface_->placeControls(gridRect, field, button);
    if (grid_) grid_->SETUPSIZE(gridHeight);
}

// Keeps the current height and takes the width from the grid's present columns, so the grid must
// be changed before this call.
void ListWindowCore::PANTALLAREHACERANCHO() {
    auto rect = surface_->windowRect();
    rect[2] = PANTALLAANCHO();
    surface_->setWindowRect(rect);
    PANTALLAPONCONTROLES();
}

void ListWindowCore::PANTALLACAMBIOALTO() {
    const auto answer = surface_->askRows(grid_ ? grid_->ROWCOUNT() : MINLINEAS);
    // A cancelled question or a number below 1 leaves the window as it is; a number too large is
    // cut to what the screen holds.
    if (!answer || *answer < 1) return;
    const int rows = std::max(1, std::min(*answer, MAXREGPANTALLA()));
    auto rect = surface_->windowRect();
    rect[3] = PANTALLAALTO(rows);
    surface_->setWindowRect(rect);
    PANTALLAPONCONTROLES();
}

void ListWindowCore::PANTALLACOLDEFECTO() {
    auto rect = surface_->windowRect();
    rect[3] = PANTALLAALTO(MINLINEAS);
    surface_->setWindowRect(rect);
    // The default columns go in before the width is computed, since PANTALLAANCHO measures the
    // grid. The call after it also places the controls for the new height.
    if (grid_) grid_->PONERCOLUMNAS(defaultLayout());
    PANTALLAREHACERANCHO();
}

void ListWindowCore::MINLINEASRECCOUNT(int minimum) {
    MINLINEAS = std::max<int>(int(source_.cursor().keyCount()), minimum);
}

void ListWindowCore::saveLayout() {
    if (grid_ && !CLAVEVIDEO_.empty()) saveGridLayout(surface_->widget(), *grid_, {});
}

runtime::Array ListWindowCore::configurationItems() const {
    runtime::Array items{
        runtime::Value("%" + core::TRADUCE_("Poner la configuraci\xF3n por defecto")),
        runtime::Value("%" + core::TRADUCE_("Cambiar el numero de registros a visualizar")),
        runtime::Value("%" + core::TRADUCE_("Cambiar los r\xF3tulos de las cabeceras")),
    };
    // This entry exists only without automatic saving, which shifts the option number of every
    // column after it by one.
    if (!defaults().SIGRABARAUTOMATICO)
        items.emplace_back("%" + core::TRADUCE_("Guardar la posici\xF3n actual"));
    runtime::Array columns{runtime::Value("%" + core::TRADUCE_("Columnas"))};
    const std::vector<int> shown = grid_ ? grid_->ACOLUMNASN() : std::vector<int>{};
    for (std::size_t i = 0; ADEFCOLUMNAS_ && i < ADEFCOLUMNAS_->size(); ++i) {
        // Definitions are indexed from 0 but the grid numbers its columns from 1, hence the + 1.
        const bool visible = std::find(shown.begin(), shown.end(), int(i) + 1) != shown.end();
        columns.emplace_back((visible ? "=" : "") + (*ADEFCOLUMNAS_)[i].DLV_ROTULO);
    }
    items.emplace_back(runtime::Value::array(std::move(columns)));
    return items;
}

void ListWindowCore::GRIDCONFIGURACION(int option) {
    if (!grid_ || grid_->ACOLUMNASN().empty()) return;
    const bool automatic = defaults().SIGRABARAUTOMATICO;
    if (option == 0) {
        const int chosen = surface_->popupConfiguration(configurationItems(), kFirstConfiguration);
        // Menu ids become options from 1: 4951 gives option 1. The nested call never gets 0, so
        // the menu does not open again.
        if (chosen >= kFirstConfiguration) GRIDCONFIGURACION(chosen - (kFirstConfiguration - 1));
        return;
    }
    switch (option) {
        case 1:
            PANTALLACOLDEFECTO();
            saveLayout();
            return;
        case 2:
            PANTALLACAMBIOALTO();
            refresh(2);
            return;
        case 3:
            if (ADEFCOLUMNAS_ && surface_->editCaptions(*ADEFCOLUMNAS_, CLAVEVIDEO_))
                grid_->RELEECABECERAS();
            return;
        case 4:
            // With automatic saving there is no save entry, so option 4 is already the first
            // column and goes on to the switching below.
            if (!automatic) {
                saveLayout();
                return;
            }
            break;
        default:
            break;
    }
    // Column 1 is option 4 with automatic saving and option 5 without it. Numbers outside the
    // definitions are ignored.
    const int column = option - (automatic ? 3 : 4);
    if (!ADEFCOLUMNAS_ || column < 1 || column > int(ADEFCOLUMNAS_->size())) return;
    const std::vector<int> shown = grid_->ACOLUMNASN();
    if (std::find(shown.begin(), shown.end(), column) != shown.end()) {
        // The last visible column must stay: with none shown, this method returns at its first
        // line and the menu could not bring one back.
        if (shown.size() == 1)
            core::MUESTRAERROR(core::TRADUCE_("No se pueden quitar todas las columnas"));
        else
            grid_->BORRACOLUMNA(column);
    } else {
        grid_->NUEVACOLUMNA(column);
    }
}

}  // namespace vyr::ui
