#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <vector>

#include "ui/windows/list_window_core.h"

class QAction;

namespace vyr::ui {

class JGRIDE;
class JTOOLBAR;
class JDLV;

// The search field of a list window: upper-case input; Escape, Enter, Up,
// Down, Page Up and Page Down go to the window's search-line keys and
// Ctrl+B to its column search.
class JDLVSLE : public QLineEdit {
    Q_OBJECT

public:
    JDLVSLE(JDLV& window, ListWindowCore& core);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    ListWindowCore& core_;
};

// The window of a list: toolbar, grid (control "DLV") and, when the logic
// has a search line, the search field ("BUSCAR") and its button
// ("PBBUSCAR"). The logic (a ListWindowCore subclass, with its hooks) is set
// up with SETUPA and SETUPVIDEO after the window is built and before SHOW;
// the window shows what the logic asks for and sends it every command,
// key and close request. A close request that the logic refuses (a command
// runs, or a cell value was refused) leaves the window open.
class JDLV : public QDialog, public ListWindowSurface {
    Q_OBJECT

public:
    JDLV(QWidget* owner, ListWindowCore& core);
    ~JDLV() override;

    // Builds the toolbar from the logic's button list and loads the
    // accelerator table SETUPA named ("AyudaDLV": Alt+E chooses, Alt+C
    // cancels; "MenuJDDW": Alt+A accepts, Alt+C cancels, Ctrl+Shift+F10);
    // call after SETUPA.
    void buildToolbar();
    // Runs the window modally; returns when it has ended.
    int SHOW();

    JGRIDE* grid() const { return grid_; }
    JTOOLBAR* toolbar() const { return toolbar_; }
    JDLVSLE* searchField() const { return search_; }
    QPushButton* searchButton() const { return searchButton_; }
    ListWindowCore& logic() const { return core_; }

    // ListWindowSurface.
    void enableWindow(bool on) override;
    void focusGrid() override;
    void focusSearch() override;
    void endWindow() override;
    int popupMenu(const runtime::Array& items) override;
    std::string caption() const override;
    void setCaption(const std::string& caption) override;
    std::string searchText() const override;
    void setSearchText(const std::string& text) override;
    void setSearchTooltip(const std::string& text) override;
    bool controlHeld() const override;
    void columnSearchDialog(const GridDefinitions& definitions, const std::string& key) override;
    void setTimer(int milliseconds) override;
    QWidget* widget() const override { return const_cast<JDLV*>(this); }
    void setName(const std::string& name) override;
    int toolbarHeight() const override;
    int toolbarWidth() const override;
    // The logic's rectangle is the client area with the caption and the
    // borders of the layout store's metrics above and below it, whatever
    // frame the window manager draws (known only once the window is
    // mapped): the grid and the search line placed by that arithmetic fill
    // the client area exactly.
    void placeWindow(bool saved, int width, int height) override;
    std::array<int, 4> windowRect() const override;
    void setWindowRect(const std::array<int, 4>& rect) override;
    void placeControls(const std::array<int, 4>& grid, const std::array<int, 4>& field,
                       const std::array<int, 4>& button) override;
    int popupConfiguration(const runtime::Array& items, int firstCommand) override;
    std::optional<int> askRows(int current) override;
    bool editCaptions(GridDefinitions& definitions, const std::string& key) override;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    // Minimising the list minimises the suite's main window with it, and
    // restoring it restores that window.
    void changeEvent(QEvent* e) override;
    void reject() override;

private:
    void installAccelerators();
    // The frame {width, height} the logic counts around the client area.
    QSize frameAllowance() const;

    ListWindowCore& core_;
    JTOOLBAR* toolbar_ = nullptr;
    JGRIDE* grid_ = nullptr;
    JDLVSLE* search_ = nullptr;
    QPushButton* searchButton_ = nullptr;
    QTimer timer_;
    std::vector<QAction*> accelerators_;
    bool firstShow_ = true;
    bool ending_ = false;
    // The logic is sizing the window: its resize events are its own.
    bool sizing_ = false;
};

}  // namespace vyr::ui
