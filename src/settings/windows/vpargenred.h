#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/clusuario.h"
#include "settings/rpargen.h"
#include "settings/windows/settings_page.h"

class QTreeWidget;

namespace vyr::settings {

// The band choosers of the toolbar bands, which belong to the main window:
// it installs them at its start, and every page made afterwards uses them.
// `band` answers one band's key ("" for none or when cancelled); `bandSet`
// the band-set key chosen starting from `used` (unchanged when cancelled).
// `captions` the captions of the bands of a band-set key joined by ","
// (bands no longer defined left out).
struct BandChoosers {
    std::function<std::string(QWidget* owner)> band;
    std::function<std::string(QWidget* owner, const std::string& used)> bandSet;
    std::function<std::string(const std::string& used)> captions;
};
BandChoosers& bandChoosers();

// "Multiusuario": the users with their rights, companies, bands and
// passwords; the network options (activity log, refresh interval, old
// saving method, plain-text passwords, network control); the Alt+9 band of
// the built-in administrator; and the server folder.
//
// The page edits the settings' own user list: additions, copies, deletions
// and cell edits change it in memory as they happen, any later write of the
// settings table stores them, and cancelling the dialog does not take them
// back. The network options and the Alt+9 band reach the settings only in
// GRABAR. Passwords reach the list only as stored forms (storePassword),
// never in clear. The server-folder button writes the redirection at once
// (the dialog ends the program when it saves after a change).
class VPARGENRED : public SettingsPage {
public:
    using CellValue = std::variant<bool, std::string, std::vector<int>>;
    // A company the users may be given: name and number.
    using Company = std::pair<std::string, int>;

    explicit VPARGENRED(QWidget* owner);

    // `settings` outlives the page: its user list is the one edited.
    void LEER(RPARGEN& settings);
    void GRABAR(RPARGEN& settings);

    void MAS();
    void MENOS();
    void COPIAR();
    // The text the current row shows in the column of `field` ("" without a
    // current user).
    std::string COLUMNA(std::string_view field) const;
    // Stores a value into the user of `row` (from 1); rows out of range do
    // nothing.
    void GRIDPONVALOR(int row, std::string_view field, const CellValue& value);
    void ELIGECLAVE();
    void ELIGEEMPRESAS();
    void ELIGEBANDAS();
    void ELIGEALT9();
    void ALT9ADM();
    void PONALT9();
    void DATOSSERVIDOR();
    void PONDATOSSERVIDOR();

    const std::vector<core::CLUSUARIO>& users() const { return *users_; }
    // The current row, from 1 (0 without one).
    int currentRow() const;
    void setCurrentRow(int row);
    QTreeWidget* grid() const;
    const std::vector<Company>& companies() const { return companies_; }

    // Seams for the dialogs the page opens. Each answers nothing when the
    // user cancels.
    // The clear password typed for a user name.
    void setPasswordChooser(std::function<std::optional<std::string>(const std::string&)> f) {
        passwordChooser_ = std::move(f);
    }
    // Rows (from 1) of the company names chosen, pre-selected rows given
    // (the multiple-choice list by default).
    void setCompanyChooser(
        std::function<std::vector<long>(const std::vector<std::string>&, const std::vector<long>&)>
            f) {
        companyChooser_ = std::move(f);
    }
    // A band key ("" for none or when cancelled) / a band-set key starting
    // from the current one. The toolbar bands belong to the main window; until
    // it installs its choosers, the band cells and button say that bands are
    // not in this build.
    void setBandChooser(std::function<std::string()> f) { bandChooser_ = std::move(f); }
    void setBandSetChooser(std::function<std::string(const std::string&)> f) {
        bandSetChooser_ = std::move(f);
    }
    // The companies offered besides "Deshabilitado" and "A elegir" (LEER
    // takes those of the company list).
    void setCompanyList(const std::vector<Company>& list);
    // Asks before deleting a user.
    void setConfirm(std::function<bool(const std::string&)> f) { confirm_ = std::move(f); }

protected:
    // Enter or a typed character on a cell with a chooser opens it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void showRow(int row);
    core::CLUSUARIO* current();
    // Runs the chooser of the cell's column (bands, Alt+9 band, companies,
    // password); false for a column without one.
    bool choose(int column);

    // The settings' user list once read; a list of its own before.
    std::vector<core::CLUSUARIO> unread_;
    std::vector<core::CLUSUARIO>* users_ = &unread_;
    std::vector<Company> companies_;
    std::string alt9_;
    bool filling_ = false;
    std::function<std::optional<std::string>(const std::string&)> passwordChooser_;
    std::function<std::vector<long>(const std::vector<std::string>&, const std::vector<long>&)>
        companyChooser_;
    std::function<std::string()> bandChooser_;
    std::function<std::string(const std::string&)> bandSetChooser_;
    std::function<bool(const std::string&)> confirm_;
};

}  // namespace vyr::settings
