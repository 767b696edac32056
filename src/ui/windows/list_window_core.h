#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/value.h"
#include "settings/rpargen.h"
#include "ui/grid_definition.h"
#include "ui/grid_owner.h"
#include "ui/list_search.h"
#include "ui/list_source.h"

class QWidget;

namespace vyr::ui {

class GridCore;
class VideoCaptions;

// One button of a list window's toolbar, in the order the toolbar shows it.
struct ListToolButton {
    int image = 0;  // position in the toolbar strip
    int command = 0;
    std::string caption;
    std::string tooltip;
    bool separatorAfter = false;
};

// What the list window's logic asks of the widget that shows it. Without a
// widget (tests, benchmarks) every request does nothing.
class ListWindowSurface {
public:
    virtual ~ListWindowSurface() = default;
    virtual void enableWindow(bool on) { (void)on; }
    virtual void focusGrid() {}
    virtual void focusSearch() {}
    // Ends the modal loop of the window.
    virtual void endWindow() {}
    // The "Otros" items as a pop-up menu; the item's id (from 5001) or 0.
    virtual int popupMenu(const runtime::Array& items) {
        (void)items;
        return 0;
    }
    virtual std::string caption() const { return {}; }
    virtual void setCaption(const std::string& caption) { (void)caption; }
    // The search field's text and its replacement (caret at the end).
    virtual std::string searchText() const { return {}; }
    virtual void setSearchText(const std::string& text) { (void)text; }
    virtual void setSearchTooltip(const std::string& text) { (void)text; }
    // The column search dialog over the definitions, with the history of
    // the window's key; it leaves its answer in the result array (see
    // ColumnSearchRun).
    virtual void columnSearchDialog(const GridDefinitions& definitions, const std::string& key) {
        (void)definitions;
        (void)key;
    }
    virtual bool controlHeld() const { return false; }
    // The refresh timer (milliseconds; 0 stops it).
    virtual void setTimer(int milliseconds) { (void)milliseconds; }
    // The window itself (its position goes into the layout store); nullptr
    // without one.
    virtual QWidget* widget() const { return nullptr; }
    // The window's name (the layout key with "K" in front).
    virtual void setName(const std::string& name) { (void)name; }
    virtual int toolbarHeight() const { return 0; }
    virtual int toolbarWidth() const { return 0; }
    // Sizes the window, at its saved position (saved) or centred.
    virtual void placeWindow(bool saved, int width, int height) {
        (void)saved;
        (void)width;
        (void)height;
    }
    // The outer rectangle {x, y, width, height} and its change.
    virtual std::array<int, 4> windowRect() const { return {0, 0, 0, 0}; }
    virtual void setWindowRect(const std::array<int, 4>& rect) { (void)rect; }
    // Places the grid and, with a search line, the field and its button;
    // rectangles {x, y, width, height} with y from the top of the client
    // area.
    virtual void placeControls(const std::array<int, 4>& grid, const std::array<int, 4>& field,
                               const std::array<int, 4>& button) {
        (void)grid;
        (void)field;
        (void)button;
    }
    // The configuration menu (items from `firstCommand`); the chosen id or 0.
    virtual int popupConfiguration(const runtime::Array& items, int firstCommand) {
        (void)items;
        (void)firstCommand;
        return 0;
    }
    // Asks for a row count; nullopt when cancelled.
    // The caption editor over the definitions of the window's key; true
    // when a caption changed.
    virtual bool editCaptions(GridDefinitions& definitions, const std::string& key) {
        (void)definitions;
        (void)key;
        return false;
    }
    virtual std::optional<int> askRows(int current) {
        (void)current;
        return std::nullopt;
    }
};

// The logic of a list window (JDLV): the toolbar it builds, the command
// routine, the hooks it calls, choosing, closing and the network refresh
// of JDLVRED. A concrete window derives from it (through the widget class
// of ui/windows) and overrides the hooks it declares, listing them in
// declaredListHooks(); a hook the list window "asks" is called only when
// declared.
//
// Commands never nest: COMANDO drops a command that arrives while another
// runs (a hook that lets window events run) or after closing began, and a
// close request is refused while a command runs. Before any command, and
// before closing, an open cell editor of the grid is committed; when the
// value is refused the editor stays open and the command or close waits.
class ListWindowCore : public GridOwner {
public:
    enum ListHook : unsigned {
        Busca = 1u << 0,
        Imprime = 1u << 1,
        ConfFiltro = 1u << 2,
        LaPrimeraVez = 1u << 3,
        GridEscape = 1u << 4,
        BotonDerechoHook = 1u << 5,
        BuscaAZ = 1u << 6,
        ConsultaAlt9 = 1u << 7,
        ConsultaRed = 1u << 8,
    };
    // The default options of every list window (the program's one
    // DLVCONFDEFECTO, which the general settings fill): which standard
    // buttons show, where the search line goes and whether the column layout
    // is saved on closing.
    static settings::DLVCONFIGURACION& defaults();
    // The general setting REFRESCORED (seconds; 0: no refresh timer).
    static long& refreshSeconds();
    // The store of the captions users gave to column headers: the one set
    // here (tests), else the layout store's; nullptr without either leaves
    // the definitions' own captions.
    static VideoCaptions*& captionStore();
    static VideoCaptions* captions();

    explicit ListWindowCore(ListSource& source);
    ~ListWindowCore() override;

    virtual unsigned declaredListHooks() const { return 0; }
    bool declaresList(ListHook hook) const { return (declaredListHooks() & hook) != 0; }

    void setSurface(ListWindowSurface* surface);
    ListWindowSurface& surface() const { return *surface_; }
    void setGrid(GridCore* grid) { grid_ = grid; }
    GridCore* grid() const { return grid_; }
    ListSource& source() const { return source_; }

    // Set-up: SETUP gives "Nuevo" on the new-record button, SETUPA "Nueva".
    // standardButtons nullopt: the standard buttons exactly when no extra
    // buttons were given.
    void SETUPA(bool standAlone, std::optional<runtime::Array> others = std::nullopt,
                const std::string& help = {}, bool edit = true, bool print = true,
                std::vector<ListToolButton> extraButtons = {},
                std::optional<bool> standardButtons = std::nullopt,
                const std::string& accelerators = "AyudaDLV");
    void SETUP(bool standAlone, std::optional<runtime::Array> others = std::nullopt,
               const std::string& help = {}, bool edit = true, bool print = true,
               std::vector<ListToolButton> extraButtons = {},
               std::optional<bool> standardButtons = std::nullopt,
               const std::string& accelerators = "AyudaDLV");
    // A list window used as a dialog: with accept and cancel, " Aceptar"
    // (5) and "Cancelar" (6) first, then the extra buttons; chooser mode,
    // no editing, no printing, no standard buttons; accelerators "MenuJDDW"
    // by default when it has accept and cancel.
    void SETUPALT(const std::string& help = {}, bool acceptCancel = true,
                  std::vector<ListToolButton> extraButtons = {},
                  const std::string& accelerators = {},
                  std::optional<runtime::Array> others = std::nullopt);
    const std::vector<ListToolButton>& toolbarButtons() const { return buttons_; }
    bool hasButton(int command) const;
    const std::string& acceleratorTable() const { return accelerators_; }

    // The window is shown: commands run from now on; the first call focuses
    // the grid, runs LAPRIMERAVEZ and then, with FOCOINICIALBUSQUEDA,
    // focuses the search line.
    void SHOWN();
    void COMANDO(int command);
    // Chooses the current record (true) or ends without choosing.
    void TERMINAR(bool choose);
    // A close request: false (refused) while a command runs. Otherwise the
    // window is closing from now on.
    bool CLOSE();
    // The refresh check of JDLVRED, on every timer tick.
    void MIRARED(std::optional<bool> force = std::nullopt);
    // Runs a process outside COMANDO while keeping commands and closing out.
    // false when busy already.
    bool CREAPROCESO();
    void FINPROCESO() { TRABAJANDO_ = false; }
    // Runs `task` after the current event has finished (from the event
    // loop), unless the window has gone by then.
    void TAREA(std::function<void()> task);

    // The search line's keys (Enter 13, Escape 27, Page Up 33, Page Down 34,
    // Up 38, Down 40).
    void PBBUSCAR(int key = 13);
    // Positions the source on the first key of its order that begins with
    // the text, by a seek; nullopt when the source has no order to seek in.
    std::optional<bool> seekText(const std::string& text);
    // Ctrl+B: the column search dialog, then the search it answers.
    void CONTROLB();
    // Moves to the next record, in the search's direction and wrapping
    // around, whose column meets the condition; the starting record is not
    // tested. A text search for equality forwards on the column the active
    // order is keyed on seeks instead of reading record after record.
    // Answers whether the source moved; nothing found or a cancel in the
    // wait window leaves it on the starting record.
    bool columnSearch(const ColumnSearchRun& search);
    // The search line's tooltip (only a window with a search line has one).
    void AYUDABUSQUEDA(const std::string& hint);

    bool TRABAJANDO() const { return TRABAJANDO_; }
    bool CERRANDO() const { return CERRANDO_; }
    bool SIAPPFINAL() const { return SIAPPFINAL_; }
    bool SIBUSCA() const { return declaresList(Busca); }
    const std::string& CAYUDA() const { return CAYUDA_; }
    bool SIFEMENINO = true;
    int MINLINEAS = 6;

    // Layout (see list_window_layout.cpp). SETUPVIDEO sets up the grid
    // with the definitions (widths in characters on entry, replaced by
    // pixels) and the saved or default columns; a numeric key is padded to
    // three digits ("7" -> "007").
    void SETUPVIDEO(const std::string& key, std::shared_ptr<GridDefinitions> definitions,
                    int defaultColumns, bool ignoreSaved = false);
    const std::string& CLAVEVIDEO() const { return CLAVEVIDEO_; }
    void PANTALLAINICIO();
    int PANTALLAALTO(int rows) const;
    int PANTALLAANCHO() const;
    int MAXREGPANTALLA() const;
    // Places the grid and the search line; a window with controls of its
    // own above the grid places them after calling this one.
    virtual void PANTALLAPONCONTROLES();
    void PANTALLAREHACERANCHO() override;
    void PANTALLACAMBIOALTO();
    void PANTALLACOLDEFECTO();
    // MINLINEAS := the keys of the current order, at least `minimum`: the
    // row count a list opens with while it has no saved one.
    void MINLINEASRECCOUNT(int minimum = 3);
    // The configuration menu (option 0) and its options.
    void GRIDCONFIGURACION(int option);
    // Items of the configuration menu, as LANZAMENU takes them.
    runtime::Array configurationItems() const;
    // The layout from a saved column list, or the default one.
    std::vector<std::pair<int, int>> savedLayout(
        const std::vector<std::pair<std::string, std::string>>& saved) const;
    std::vector<std::pair<int, int>> defaultLayout() const;
    // Saves the grid's column layout and rows under the window's key.
    void saveLayout();
    // Screen metrics (from the layout store when there is one).
    struct Metrics {
        int BORDEX = 4, BORDEY = 4, CABECERAY = 20, MAXCLX = 1024, MAXCLY = 740;
    };
    Metrics metrics;
    int NCOLDEFECTO() const { return NCOLDEFECTO_; }
    int NALTOFIJO() const { return NALTOFIJO_; }

    // GridOwner: typing in the grid goes to the search line.
    void GRIDTECLAPULSADA(runtime::Symbol grid, int character, std::uint32_t record,
                          runtime::Symbol field) override;
    void GRIDDOBLECLICK(runtime::Symbol grid) override;
    void GRIDTECLACONTROL(runtime::Symbol grid, int key) override;
    void GRIDBOTONDERECHO(runtime::Symbol grid) override;
    void PULSADOINSERT() override;
    void PULSADODELETE() override;
    void GRIDCONFIGURACION() override { COMANDO(14); }
    // Writes an edited cell into the source (a shared table: the record
    // locked, written and released).
    bool GRIDPONVALOR(runtime::Symbol grid, std::uint32_t record, runtime::Symbol field,
                      const runtime::Value& value) override;
    unsigned declaredGridHooks() const override;

    // Enter on an editable grid's column that is not editable chooses.
    bool RETURNELIGESNE = false;
    // The first showing leaves the focus in the search line (when the
    // window has one) after LAPRIMERAVEZ.
    bool FOCOINICIALBUSQUEDA = true;

protected:
    // Hooks (see the class comment).
    virtual bool BUSCA(const std::string& text) {
        (void)text;
        return false;
    }
    // 0: a new record. A record number to go to, a logical (nothing to
    // refresh) or nil.
    virtual runtime::Value EDITA(std::uint32_t record) {
        (void)record;
        return {};
    }
    // The new-record command's edit: EDITA(0). A filtered list keeps the
    // records it adds in view.
    virtual runtime::Value EDITANUEVO() { return EDITA(0); }
    // true: deleted (go to the neighbour), false: stay, or a record number.
    virtual runtime::Value BORRA() { return false; }
    virtual void IMPRIME() {}
    // "TERMINAR" ends the window.
    virtual runtime::Value OTROS(int item) {
        (void)item;
        return {};
    }
    virtual void LAPRIMERAVEZ() {}
    virtual void BUSCAAZ(const std::string& text) { (void)text; }
    virtual void GRIDESCAPE() {}
    virtual void BOTONDERECHO() {}
    // Alt+9 and Alt+3 of a list that refreshes from the network (or that
    // declares them): the relaunch, and the connected users when the user's
    // profile may see them.
    virtual void CONSULTAALT9();
    virtual void CONSULTARED();
    // Help, calculator and reminders: the program's services (the
    // calculator and reminders as installed in frameworkServices()).
    virtual void LANZAAYUDA(const std::string& topic);
    virtual void SINAYUDA();
    virtual void LANZACALCULADORA();
    virtual void MIRARAVISOS();
    // Commands no list window knows (filters, formats).
    virtual void OTROCOMANDO(int command) { (void)command; }
    // A command that must reach its owner even while another command runs
    // (a long build the user may stop); true when it was taken.
    virtual bool COMANDODIRECTO(int command) {
        (void)command;
        return false;
    }
    // Another copy changed the company's data (by default the network
    // connection's answer, while no command runs).
    virtual bool SICAMBIOS() const { return changedElsewhere(); }
    // The list refreshes from the network and answers Alt+3 and Alt+9.
    virtual bool hasNetwork() const { return false; }
    // SICAMBIOS of a list that refreshes from the network: the connection
    // says another copy changed the company and no command is running.
    bool changedElsewhere() const;
    // IMPNUEVOREGISTRO of a list that prints its own rows: its source's first
    // row (`first`) or the next one; true while a row is current.
    runtime::Value nextSourceRow(bool first);

    // Widens the strip the window keeps above its grid by `pixels` (after
    // SETUPVIDEO, which computes the strip).
    void reserveAboveGrid(int pixels) { NALTOFIJO_ += pixels; }
    // The grid's rectangle as PANTALLAPONCONTROLES last placed it {x, y,
    // width, height}, y from the top of the area under the toolbar.
    const std::array<int, 4>& gridRect() const { return gridRect_; }
    // Height of the window's client area, toolbar included: the window's
    // outer height less its borders and caption.
    int clientAreaHeight() const;
    // Height of the search line's button (and field).
    static constexpr int kSearchButtonHeight = 20;

    bool TRABAJANDO_ = false;
    bool CERRANDO_ = false;

private:
    bool editsOnClick() const;
    std::optional<bool> seekColumn(const ColumnSearchRun& search, std::uint32_t start);
    void buildToolbar(bool feminine, bool standAlone, bool edit, bool print,
                      const std::vector<ListToolButton>& extra, std::optional<bool> standard);
    void refresh(int mode);
    bool commitEdit();
    void edit();
    void erase();
    void newRecord();
    void printList();
    void others(int command);
    void commonEnding();

    ListSource& source_;
    ListWindowSurface ownSurface_;
    ListWindowSurface* surface_ = &ownSurface_;
    // Expires with the window: a deferred task checks it before running.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    GridCore* grid_ = nullptr;
    std::vector<ListToolButton> buttons_;
    std::optional<runtime::Array> AOTROS_;
    std::string CAYUDA_;
    std::string accelerators_;
    bool SIAPPFINAL_ = true;
    bool SIEDITAR_ = true;
    bool SIIMPRIMIR_ = false;
    bool SIPRIMERAVEZ_ = true;
    std::string CLAVEVIDEO_;
    std::shared_ptr<GridDefinitions> ADEFCOLUMNAS_;
    int NCOLDEFECTO_ = 0;
    bool SIVIDEO_ = false;
    int ALTURAREGGRID_ = 18;
    int ALTURACABGRID_ = 18;
    int NALTOFIJO_ = 0;
    std::array<int, 4> gridRect_{0, 0, 0, 0};
};

// The spinner of a refreshed list window's caption: the caption's last
// character moves through "-", "\", "|", "/" and back; a caption without
// one gets "-".
std::string turnSpinner(const std::string& caption);

}  // namespace vyr::ui
