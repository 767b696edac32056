#pragma once

#include <QImage>
#include <QMainWindow>
#include <QMdiArea>
#include <QTimer>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shell/external_applications.h"
#include "shell/toolbar_options.h"

class QShortcut;
class QStatusBar;

namespace vyr::data {
class SERVIDORES;
}
namespace vyr::settings {
class RPARAMETROS;
}

namespace vyr::ui {
class JMENU;
class JTOOLBAR;
}  // namespace vyr::ui

namespace vyr::shell {

// The client area of the main window: the fill colour of the general
// settings, with the background picture centred on it, or stretched over the
// whole area when it is larger than the area in either direction.
class ShellClientArea : public QMdiArea {
public:
    explicit ShellClientArea(QWidget* parent = nullptr);
    // FONDOCONFOTO / FONDOSINFOTO: the picture to paint (a null image: the
    // fill alone).
    void setPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }
    // CENTREBITMAP's placement of a picture of `size` in an area of `area`.
    static QRect placement(QSize size, QSize area);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

// A bank of the open company as the treasury menu offers it.
struct ShellBank {
    double number = 0;
    std::string name;
};

// SHELL: the suite's main window. Every menu entry, toolbar button and hot
// key goes through COMANDO; a command ends with SIGUE, which closes every
// table and starts a fresh table registry, where its handler's steps say. Without a company the
// start menu is shown, with one the company menu and the user's toolbar bands.
class SHELL : public QMainWindow {
public:
    explicit SHELL(QWidget* owner = nullptr);
    ~SHELL() override;

    void PONCAPTION(const std::string& subject);
    void PONCAPTIONEMPRESA();

    void PONMENUINICIO();
    void PONMENUEMPRESA();

    // Runs command `number` (the command table, then the ranges).
    void COMANDO(int number);
    void SIGUE();
    void TERMINAR();

    void FONDO();
    void OTRAFOTO();

    // Opening and closing a company.
    void EMPRESA(std::optional<bool> limited = std::nullopt);
    void EMPRESAELIGE();
    void FINEMPRESA();
    // Opens the company that GR_DATOS holds as a company-list record (the
    // opening's steps after the choice). False when it stopped.
    bool ABREEMPRESAELEGIDA();
    // Makes the company `number` with that folder (ending in "/") and name
    // the open one without the opening's checks and start work: the model
    // company and a sample company as it is laid out. Without `menu` the
    // company menu is left for the caller to rebuild (PONMENUEMPRESA) once
    // its own modal windows have ended: a menu replaced inside a window
    // opened from that menu would be deleted under its own handler.
    bool ABREEMPRESA(int number, const std::string& folder, const std::string& name,
                     bool menu = true);

    void AYUDA(int number);
    void BANDAS();

    // One-command mode: the company menu is built but not installed, and the
    // first SIGUE ends the program.
    bool SIALT9 = false;
    bool LTERMINADO = false;

    ui::JMENU* OMENUMG = nullptr;
    std::vector<ExternalApplication> AAPLICEXTERNAS;
    std::vector<ShellBank> ABANCOS;
    std::vector<std::string> AFOTOS;
    std::uint16_t NFOTO = 0;
    std::uint16_t NFOTOS = 0;

    // The toolbar option catalogue of the company menu last built.
    const std::vector<ToolbarOption>& options() const { return options_; }
    ShellClientArea* clientArea() const { return area_; }
    // The status bar's date moves on by itself at every midnight: the timer
    // that runs until the next one.
    const QTimer& dayTimer() const { return dayTimer_; }
    // The toolbar the window shows (start toolbar or bands), or null.
    ui::JTOOLBAR* currentToolbar() const { return toolbar_; }
    // Replaces the window's toolbar (the window takes `bar`); null removes it.
    void setCurrentToolbar(ui::JTOOLBAR* bar);
    // A sub-band added to the current toolbar row.
    void addSubBand(ui::JTOOLBAR* bar);
    // The company menu is shown (not the start menu).
    bool companyMenuShown() const { return companyMenu_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void buildStatusBar();
    // Today's date in the status bar, and the timer set for the next
    // midnight.
    void showToday();
    void installMenu(ui::JMENU* menu, bool accelerators);
    void AYUDAMENU(ui::JMENU* menu);
    ui::JMENU* fullCompanyMenu();
    ui::JMENU* reducedCompanyMenu();
    void runMethod(const std::string& method, int number);
    void runRange(int number);
    void FONDOCONFOTO(const std::string& name);
    void FONDOSINFOTO();
    void clearToolbars();
    // The opening's steps shared by every way in: settings, work a crash
    // left half done, caption, network slot, every table closed.
    settings::RPARAMETROS& enterCompany(int number, const std::string& folder,
                                        const std::string& name);
    // Tables left open by the last work with the company: the crash note,
    // the message, the markers gone and the copy of the state before.
    void reportTablesLeftOpen(data::SERVIDORES& registry);

    ShellClientArea* area_ = nullptr;
    ui::JTOOLBAR* toolbar_ = nullptr;
    std::vector<ui::JTOOLBAR*> subBands_;
    std::vector<QShortcut*> shortcuts_;
    std::vector<ToolbarOption> options_;
    bool companyMenu_ = false;
    QLabel* dateItem_ = nullptr;
    QTimer dayTimer_;
};

// The main window of the running program (VENTANAPRINCIPAL), or null.
SHELL* VENTANAPRINCIPAL();

}  // namespace vyr::shell
