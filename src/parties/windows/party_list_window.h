#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "parties/party_figures.h"
#include "parties/party_side.h"
#include "parties/windows/jdlvconbotones.h"
#include "parties/windows/party_columns.h"
#include "printing/clcolreport.h"
#include "printing/report_provider.h"
#include "ui/grid_definition.h"
#include "ui/list_source.h"

namespace vyr::parties {

// The list window of customers or suppliers (the twins VCLIENTES and
// VPROVEEDORES): search, letter buttons, orders, new parties through the
// new-record menu, editing, deletion one by one or of every party shown,
// printing through the report window, the pending, balance and invoiced
// columns, the right-button pop-up with the party's data, its invoices,
// ledgers and pending due dates, the "Otros" menu and the CSV import. The
// list's table is the side's party table or a temporary table with the same
// fields; the window's own table object is walked, so its filter and scope
// limit every walk.
class PartyListWindow : public JDLVCONBOTONES, public printing::ReportProvider {
public:
    PartyListWindow(const PartySide& side, ui::ListSource& source, data::JSERVER& table);

    unsigned declaredListHooks() const override {
        return Busca | Imprime | BotonDerechoHook | BuscaAZ | ConfFiltro | LaPrimeraVez;
    }
    unsigned declaredGridHooks() const override;

    const PartySide& side() const { return side_; }
    data::JSERVER& table() { return table_; }

    // Search box, letter buttons (1 to 26) and column headers.
    bool BUSCA(const std::string& text) override;
    void BUSCAAZ(const std::string& letter) override;
    void PULSADOBOTON(int button) override;
    void GRIDCAMBIAORDEN(runtime::Symbol grid, runtime::Symbol field) override;

    // New (record 0: the new-record menu, deferred; answers false), edit
    // (answers the record number) and delete.
    runtime::Value EDITA(std::uint32_t record) override;
    runtime::Value BORRA() override;
    void BORRATODOS();

    // Printing through the report window; TRABAJOIMPRESION sets the job
    // (the standard set prints under the side's own job, any other job
    // prints the threshold set).
    void IMPRIME() override;
    runtime::Value IMPNUEVOREGISTRO(bool first) override;
    runtime::Value IMPFUNCION(runtime::Symbol key) override;
    int TRABAJOIMPRESION(int job);
    int printJob() const { return job_; }
    // The side's standard column set (FR_CLIENTES or FR_PROVEEDORES); the
    // columns the grid was built from are ACOLSFR, which the opener stores.
    std::vector<printing::CLCOLREPORT> FR_() override;
    // The report's columns: the standard set under the side's own job, the
    // threshold set under any other, with the mark and contact-kind columns.
    std::vector<printing::CLCOLREPORT> printColumns();

    // Grid cells of calculated columns and the in-place mark edit.
    runtime::Value COLUMNA(runtime::Symbol key) override;
    // Row colours from the record's mark.
    void GRIDPREGUNTACOLOR(ui::GridCore& grid, bool currentRow) override;
    bool GRIDPONVALOR(runtime::Symbol grid, std::uint32_t record, runtime::Symbol field,
                      const runtime::Value& value) override;

    // The "Otros" menu (1 up; the supplier menu lacks the customers' option
    // 13), the pop-up (from 200) and the new-record menu (from 750).
    runtime::Value OTROS(int item) override;
    void BOTONDERECHO() override;
    // The pop-up of the current party, as BOTONDERECHO shows it with first
    // option 5200; it sets the option fields below.
    runtime::Array popupItems();
    void LANZAMENUNUEVO();
    runtime::Value EDITANUEVO(int k);
    std::string EDITANUEVOVARIOS(bool useStored);
    void MIRAFACTURAS();
    bool CSVIMPORTAR();

    // The party balance figures (pending, balance, gross and net).
    PartyFigures& figures() { return figures_; }
    void SIDETBRUTONETO(bool on) { figures_.SIDETBRUTONETO = on; }
    PartyColumnValues& values() { return values_; }

    // Option numbers of the last pop-up.
    int invoicesOption = 0;
    int firstLedgerOption = 0, lastLedgerOption = 0, ledgerOptionCount = 0;
    int firstDueOption = 9999, lastDueOption = 9999;

    // Shows a pop-up menu numbered from `first`; answers the chosen number or
    // 0. LANZAMENU over the window unless replaced (tests).
    std::function<int(const runtime::Array& items, int first)> showMenu;

protected:
    // From the first showing on the rows take the colours of their marks.
    void LAPRIMERAVEZ() override;
    bool hasNetwork() const override { return true; }

private:
    void refresh(int mode = 2);
    std::string name();
    std::string account();

    const PartySide& side_;
    data::JSERVER& table_;
    PartyFigures figures_;
    PartyColumnValues values_;
    int job_;
};

}  // namespace vyr::parties
