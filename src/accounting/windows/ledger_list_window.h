#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "accounting/ledger.h"
#include "printing/clcolreport.h"
#include "printing/report_provider.h"
#include "ui/grid_definition.h"
#include "ui/list_source.h"
#include "ui/windows/jdlv.h"
#include "ui/windows/list_window_core.h"

class QWidget;

namespace vyr::accounting {

// VMAYOR: the ledger list, a browsing list over a ledger table (GENERAMAYOR):
// one row per ledger row coloured by its document kind, searched by amount,
// date or text, printed through the report window. It creates, edits and
// deletes nothing. The table must outlive the window.
class VMAYOR : public ui::ListWindowCore, public printing::ReportProvider {
public:
    VMAYOR(ui::ListSource& source, LedgerTable& ledger);

    unsigned declaredListHooks() const override { return Busca | Imprime | BotonDerechoHook; }
    // The ten grid columns: entry, kind, date, concept, debit, credit,
    // balance, text and document (computed), notes and notes of the source.
    static std::shared_ptr<ui::GridDefinitions> columns();

    bool BUSCA(const std::string& text) override;
    runtime::Value COLUMNA(runtime::Symbol key) override;
    void GRIDPREGUNTACOLOR(ui::GridCore& grid, bool currentRow) override;
    // A line of the document being edited says so; the opening row shows
    // nothing; a journal row places the journal on its record and pops up
    // the description of its source document.
    void BOTONDERECHO() override;
    runtime::Value OTROS(int item) override {
        (void)item;
        return {};
    }
    void IMPRIME() override;
    // The report's row walk: the first row or the next; false past the last.
    runtime::Value IMPNUEVOREGISTRO(bool first) override;

    LedgerTable& ledger() const { return ledger_; }

protected:
    // Pops a menu up over the window; the chosen command or 0.
    virtual int LANZAMENU(const runtime::Array& items, int firstCommand);
    bool hasNetwork() const override { return true; }
    bool SICAMBIOS() const override;

private:
    LedgerTable& ledger_;
};

// MAYOR_FR_: appends the eleven printed columns of a ledger.
void MAYOR_FR_(std::vector<printing::CLCOLREPORT>& columns);

// A ledger list set up over its table (steps of MUESTRAMAYOR before showing):
// it owns the table, the list's logic and its window, and removes the table
// when it goes.
class LedgerList {
public:
    // The caption is the caption word (the translated "MAYOR" when empty),
    // a blank and the title.
    LedgerList(QWidget* owner, const std::string& title, std::unique_ptr<LedgerTable> ledger,
               const std::string& captionWord = {});
    ~LedgerList();

    VMAYOR& logic() { return logic_; }
    ui::JDLV& window() { return window_; }
    // Runs the window modally.
    void SHOW() { window_.SHOW(); }

private:
    std::unique_ptr<LedgerTable> ledger_;
    ui::TableListSource source_;
    VMAYOR logic_;
    ui::JDLV window_;
};

// MUESTRAMAYOR: shows a ledger in its list, modally.
void MUESTRAMAYOR(QWidget* owner, const std::string& title, std::unique_ptr<LedgerTable> ledger,
                  const std::string& captionWord = {});

// What MAYORUNACUENTACREADB answers: no table for the failure form.
struct LedgerRequest {
    std::unique_ptr<LedgerTable> table;
    bool statement = false;
    runtime::Date from;
    runtime::Date to;
};

// MAYORUNACUENTACREADB: the ledger of an account for a period. Period 0 lets
// the user pick one in the simple pick list (ui::ALTLISTASIMPLE, "De %1 a %2"
// from the first period to the last); 1 is the last period, 2 the one
// before...; a number beyond the count asks for a date range and marks the
// ledger as a statement. Without periods, or when the user cancels, the
// failure form.
LedgerRequest MAYORUNACUENTACREADB(QWidget* owner, const std::string& account, int period);

// MAYORUNACUENTA: builds the ledger of the account for the period and shows
// it titled "DE <account> : <title>".
void MAYORUNACUENTA(QWidget* owner, const std::string& account, const std::string& title,
                    int period);

}  // namespace vyr::accounting
