#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/windows/dialog_template.h"
#include "ui/grid_definition.h"
#include "ui/search_history.h"

namespace vyr::ui {

// "Búsqueda extendida sobre una columna": the extended search of a list
// window (Ctrl+B). The user picks a column, types a text (or picks one of the
// last fifteen searches of this window, which restores all its settings),
// a condition, the value type, the direction and case sensitivity. A typed
// text that equals a past search restores nothing.
// "Buscar siguiente" saves the search first in the history, leaves it in
// RESULTADO and in the result array (GR_DATOS, as ColumnSearch::toArray) and
// closes; closing otherwise leaves the result array empty ({0}) and the
// history file untouched. Controls are named as in the resource: QUEBUSCAR,
// BUSCAR, CONDICION, DONDE, RARRIBA, RABAJO, RTEXTO, RFECHA, RNUMERO,
// RDECIMAL, DISTINGUIRMM, LIMPIARHISTORICO.
class VBUSCARDLV : public platform::TemplateDialog {
public:
    // `windowCode` is the owner list window's layout code (CLAVEVIDEO);
    // `folder` where its history lives (empty: the company folder).
    VBUSCARDLV(QWidget* owner, const std::string& windowCode, const std::string& folder = {});

    // Offers the list's columns and reads the history, showing its first entry.
    void SETUP2(const GridDefinitions& columns);
    void SETUP2(const std::vector<std::string>& captions);
    void BUSCAR();
    void CANCELAR();
    // Asks before dropping the history and deleting its file.
    void LIMPIARHISTORICO();
    // Shows entry n of the history (or the defaults when it has none).
    void PONHISTORICO(int n);
    // The settings the controls hold now.
    ColumnSearch current() const;

    std::optional<ColumnSearch> RESULTADO;

protected:
    // Enter typed in the search text presses "Buscar siguiente" with the
    // settings as the user left them: only a pick from the list of past
    // searches restores one.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showSearch(const ColumnSearch& search);

    SearchHistory history_;
    std::vector<std::string> columns_;
};

// "Búsqueda": a one-line search bar kept open beside its owner; each search
// sends the text, without leading and trailing blanks, to `search`.
// Esc or "X" closes it; `closed` runs when it closes.
class VJBUSCAR : public platform::TemplateDialog {
public:
    VJBUSCAR(QWidget* owner, std::function<void(const std::string&)> search,
             std::function<void()> closed = {});
    void BUSCAR();
    void TERMINAR();

protected:
    // The first paint places the bar: by then the window manager has framed
    // it, so the frame is counted.
    void paintEvent(QPaintEvent* event) override;
    void reject() override;
    void done(int result) override;

private:
    std::function<void(const std::string&)> search_;
    std::function<void()> closed_;
    bool SIPRIMERAVEZ = true;
};

}  // namespace vyr::ui
