#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "accounting/account_ledger_view.h"
#include "accounting/journal_print_services.h"
#include "accounting/related_entity_services.h"
#include "accounting/windows/journal_list_window.h"
#include "printing/clcolreport.h"
#include "printing/report_provider.h"
#include "ui/date_range.h"

namespace vyr::data {
class FCUENTAS;
}

namespace vyr::accounting {

// VNMAYOR: the journal list narrowed to one account in a date range (the
// journal in its account order, scoped to the account's rows of the range),
// with the balance brought forward, the running balance of every row and the
// partial sum within the range. The buttons "-Ant" and "+Sig" move to the
// neighbour accounts with rows in the range, "Cuenta" and "Periodo" choose
// another account or range. Editing, deleting, the fixed entry number and
// the colours are the journal list's.
class VNMAYOR : public VDIARIO, public printing::ReportProvider {
public:
    VNMAYOR(ui::ListSource& source, data::FDIARIO& journal);

    unsigned declaredListHooks() const override;

    // The twelve grid columns (and the activity columns of analytic
    // accounting), every one calculated by COLUMNA.
    static std::shared_ptr<ui::GridDefinitions> columns();
    // The toolbar: "Terminar", "-Ant", "Cuenta", "+Sig", "Periodo", new,
    // edit, delete, print, first and last.
    static std::vector<ui::ListToolButton> toolbar();
    static runtime::Array otrosMenu();
    // FR_XCMAYOR: the printed columns, the activity columns and those of the
    // rows' related customers, suppliers and invoices after them; the
    // window keeps the provider of the latter for IMPFUNCION.
    std::vector<printing::CLCOLREPORT> FR_XCMAYOR();

    runtime::Value COLUMNA(runtime::Symbol key) override;
    void LAPRIMERAVEZ() override;
    // The account and the range: chosen by the user (false when cancelled).
    bool MIRACUENTA();
    bool MIRADESDEHASTA();
    void PONCAPTION();
    std::string caption() const;
    // FilterOwner and the window's own narrowing: the account's rows of the
    // range, balances recomputed, on the first row.
    void INICIAFILTRO() override;
    void RECALCULASALDO();
    void MUEVECUENTA(bool previous);
    runtime::Value OTROS(int item) override;
    runtime::Value EDITA(std::uint32_t record) override;
    bool BUSCA(const std::string& text) override;
    void IMPRIME() override;
    // The report protocol over the rows shown.
    runtime::Value IMPNUEVOREGISTRO(bool first) override;
    runtime::Value IMPFUNCION(runtime::Symbol key) override;

    AccountLedgerView& view() { return view_; }
    void setAccount(const std::string& account) { view_.setAccount(account); }
    void setRange(runtime::Date from, runtime::Date to) { view_.setRange(from, to); }

protected:
    // Asks for the account in the accounts list opened as a chooser on
    // `current`: the chosen account's CUENTA, or nothing.
    virtual std::optional<std::string> ELIGECUENTAMAYOR(const std::string& current);
    // Asks for the range: {from, to}, or nothing.
    virtual std::optional<ui::DateRange> ELIGEPERIODOMAYOR();

private:
    double balance() const;
    double partialSum() const;

    AccountLedgerView view_;
    std::unique_ptr<RelatedEntityColumns> OZI_;
    // The activity cells' allocations, kept between cells.
    ActivityCells activities_;
};

// Sets the ledger up in its window as EDICIONMAYOR shows it.
void SETUPMAYOR(ui::JDLV& window, VNMAYOR& logic);

// EDICIONMAYOR: opens the ledger of one account over `owner`; it asks for
// the account and the range when first shown.
void EDICIONMAYOR(QWidget* owner);

}  // namespace vyr::accounting
