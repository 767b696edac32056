#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "accounting/clsaldocuentas.h"
#include "printing/clcolreport.h"
#include "printing/report_provider.h"
#include "printing/windows/xdlv.h"
#include "ui/grid_definition.h"
#include "ui/list_source.h"
#include "ui/windows/jdlv.h"
#include "ui/windows/list_window_core.h"

class QWidget;

namespace vyr::data {
class FCUENTAS;
}

namespace vyr::accounting {

// VCUENTAS: the list of the chart of accounts (company table 3): search by
// code or title, new and edit through the account editor, deletion with the
// use check, the "Otros" menu (orders, every account, import from another
// company, the chart-plan lookup, deletion of every unused account, CSV
// import, marks) and the right-click menu of the current account (edit, the
// plan lookup, its pending due dates, its ledger by period). Balances come
// from the journal, pending amounts from the due dates.
class VCUENTAS : public printing::XDLV, public printing::ReportProvider {
public:
    VCUENTAS(ui::ListSource& source, data::FCUENTAS& accounts);
    ~VCUENTAS() override;

    unsigned declaredListHooks() const override {
        return Busca | Imprime | BotonDerechoHook | ConfFiltro;
    }
    // The grid's columns: code (by the account mask), title, balance,
    // pending amount (maintenance only) and mark; the first two headers
    // marked "*".
    static std::shared_ptr<ui::GridDefinitions> columns(bool withPending);
    // The "Otros" items.
    static runtime::Array otherItems();

    bool BUSCA(const std::string& text) override;
    runtime::Value EDITA(std::uint32_t record) override;
    runtime::Value BORRA() override;
    void IMPRIME() override;
    runtime::Value OTROS(int item) override;
    void BOTONDERECHO() override;
    runtime::Value COLUMNA(runtime::Symbol key) override;
    // The row of a marked account is painted in its mark's colour.
    void GRIDPREGUNTACOLOR(ui::GridCore& grid, bool currentRow) override;
    // The mark column is written by MARCA_GRABA; other cells as the list
    // writes them.
    bool GRIDPONVALOR(runtime::Symbol grid, std::uint32_t record, runtime::Symbol field,
                      const runtime::Value& value) override;
    runtime::Value IMPNUEVOREGISTRO(bool first) override;
    runtime::Value IMPFUNCION(runtime::Symbol key) override;

    double SALDO();
    double PENDIENTE();
    // Order 1 (code) or 2 (title) from the top.
    void GRIDCAMBIAORDEN(runtime::Symbol column);
    // The due-date list is in use (maintenance): the company's pending due
    // dates are read now and let go when the list closes.
    void SETUPLV(bool withDueDates);
    // FR_: the report's five columns.
    static std::vector<printing::CLCOLREPORT> FR_();

    int NPRIMERMAYOR = 0;

protected:
    bool hasNetwork() const override { return true; }
    bool SICAMBIOS() const override;

private:
    void refresh();

    data::FCUENTAS& accounts_;
    std::unique_ptr<CLSALDOCUENTAS> OSALDOS;
    bool withDueDates_ = false;
};

// The list set up over the registry's accounts table (the steps before it
// shows), for the entry function EDICIONCUENTAS and for tests: for
// maintenance ("Edición de Cuentas", with the due dates, a double click
// edits) or as a chooser ("Elija una cuenta", a double click or Enter
// chooses), placed on the first account that begins with `code`
// (right-trimmed), or on the first account when none does or no code is
// given.
class AccountsList {
public:
    explicit AccountsList(QWidget* owner, bool maintenance = true, const std::string& code = {});
    ~AccountsList();
    VCUENTAS& logic() { return logic_; }
    ui::JDLV& window() { return window_; }
    void SHOW() { window_.SHOW(); }

private:
    ui::TableListSource source_;
    VCUENTAS logic_;
    ui::JDLV window_;
};

}  // namespace vyr::accounting
