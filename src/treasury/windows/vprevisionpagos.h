#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/windows/dialog_template.h"
#include "printing/clcolreport.h"
#include "printing/report_provider.h"
#include "treasury/cash_forecast.h"
#include "ui/grid_definition.h"
#include "ui/list_source.h"
#include "ui/windows/jddw.h"
#include "ui/windows/jdlv.h"
#include "ui/windows/list_window_core.h"

class QCheckBox;
class QTabWidget;
class QTreeWidget;

namespace vyr::ui {
class KELDORSLE;
}
namespace vyr::accounting {
class VCUENTASFILTRO;
}

namespace vyr::treasury {

// VPREVISIONPIGENERAL: period, sources, what to show and order of the
// forecast ("La previsión no recoge los pagos del IVA").
class VPREVISIONPIGENERAL : public platform::TemplateDialog {
public:
    explicit VPREVISIONPIGENERAL(QWidget* parent);
    // The general options into `options` (dates, sources, boxes, order).
    void read(ForecastOptions& options) const;

    ui::KELDORSLE* from() const { return from_; }
    ui::KELDORSLE* to() const { return to_; }

private:
    ui::KELDORSLE* from_ = nullptr;
    ui::KELDORSLE* to_ = nullptr;
};

// VPREVISIONPIENTIDAD and VPREVISIONPITIPO: a tick list of numbered rows,
// every row ticked at start, with buttons that tick and untick them all.
class ForecastTickPage : public platform::TemplateDialog {
public:
    ForecastTickPage(QWidget* parent, const std::string& column,
                     const std::vector<std::pair<int, std::string>>& rows, bool feminine);
    // MARCAR: 1 unticks, 2 ticks every row.
    void MARCAR(int state);
    std::vector<int> ticked() const;                        // DAMEENTIDADES, DAMETIPOS
    const std::vector<int>& all() const { return ALISTA; }  // DAMETODAS...
    QTreeWidget* list() const;

private:
    std::vector<int> ALISTA;
};

// VPREVISIONPAGOSINICIO: the options dialog, four pages; accepting checks
// them and gathers the forecast under the company write lock.
class VPREVISIONPAGOSINICIO : public ui::JDDW {
public:
    explicit VPREVISIONPAGOSINICIO(QWidget* owner);
    ~VPREVISIONPAGOSINICIO() override;

    ForecastOptions options() const;
    // The gathered forecast after an accepted dialog, nothing otherwise.
    std::unique_ptr<CashForecast> takeForecast() { return std::move(forecast_); }

    QTabWidget* tabs() const;
    VPREVISIONPIGENERAL* general() const { return general_; }
    accounting::VCUENTASFILTRO* accounts() const { return accounts_; }
    ForecastTickPage* entities() const { return entities_; }
    ForecastTickPage* types() const { return types_; }

protected:
    std::optional<bool> CONTROLERRORES() override;
    bool GRABADATOS_() override;

private:
    VPREVISIONPIGENERAL* general_ = nullptr;
    accounting::VCUENTASFILTRO* accounts_ = nullptr;
    ForecastTickPage* entities_ = nullptr;
    ForecastTickPage* types_ = nullptr;
    std::unique_ptr<CashForecast> forecast_;
};

// VPREVISIONPAGOS: the forecast's rows in its index order with the running
// balance; the "Inc." tick takes a row out of the balance or puts it back.
// Printed as "Previsión de Cobros y Pagos". It writes only the forecast.
class VPREVISIONPAGOS : public ui::ListWindowCore, public printing::ReportProvider {
public:
    VPREVISIONPAGOS(ui::ListSource& source, CashForecast& forecast);

    unsigned declaredListHooks() const override { return Imprime; }
    static std::shared_ptr<ui::GridDefinitions> columns();
    static std::vector<printing::CLCOLREPORT> FR_();

    void IMPRIME() override;
    runtime::Value COLUMNA(runtime::Symbol key) override;
    runtime::Value IMPNUEVOREGISTRO(bool first) override;
    runtime::Value IMPFUNCION(runtime::Symbol key) override;
    bool GRIDPONVALOR(runtime::Symbol grid, std::uint32_t record, runtime::Symbol field,
                      const runtime::Value& value) override;

    std::string LAENTIDAD();
    std::string ELTIPO();

private:
    CashForecast& forecast_;
};

// The forecast's list window.
class ForecastList {
public:
    ForecastList(QWidget* owner, CashForecast& forecast);
    VPREVISIONPAGOS& logic() { return logic_; }
    ui::JDLV& window() { return window_; }
    void SHOW() { window_.SHOW(); }

private:
    ui::TableListSource source_;
    VPREVISIONPAGOS logic_;
    ui::JDLV window_;
};

// PREVISIONPAGOS: the options, then the list of what they gathered.
void PREVISIONPAGOS(QWidget* owner);

}  // namespace vyr::treasury
