#pragma once

#include <optional>
#include <string>
#include <vector>

#include "reports/report_columns.h"
#include "reports/report_print_dialog.h"
#include "ui/windows/jddw.h"

class QTabWidget;

namespace vyr::accounting {
class VCUENTASFILTRO;
}

namespace vyr::reports {

class VEACTIVIDADES;
class VINFIMPGENERAL;
class VINFIMPOPCIONES;

// VINFIMPRESION: "Datos para la elaboración del informe", the window in
// which one run of a report is set: the "Datos" page (base year and run
// columns), the "Opciones" page (negative amounts, division errors, zeros)
// and the "Cuentas" page (the account filter), and with analytic accounting
// the "Actividades" page (the run's activities). Its toolbar chooses the
// output: print, export through a script, the report's own script, or (a
// merge run) the merge; "Cancelar" ends without a choice. It writes the
// options to the company settings on accept and nothing else.
class VINFIMPRESION : public ui::JDDW {
public:
    explicit VINFIMPRESION(QWidget* owner);
    ~VINFIMPRESION() override;

    // Toolbar, framework set-up (window 153, help "ContaInformesFecha"),
    // caption and pages, for report `name` run as `mode` (2 a merge) over
    // `columns` (kept by reference and changed in place) with the report's
    // own script `program`.
    void SETUP2(const std::string& name, int mode, std::vector<ReportColumn>& columns,
                const std::string& program);
    // The toolbar's commands: 1000 cancel, 1001 print, 1002 merge, 1003
    // export (after a script is picked), 1004 the report's own script.
    void TOOLS(int command) override;
    void EXPORTAR();
    // The activities chosen on the "Actividades" page; empty without
    // analytic accounting or when activities are not considered.
    std::string ACTIVIDADES() const;
    // The "Datos" tab was selected: the defaults from the base year again.
    void TABSELECT(int index);
    bool EJECUTANDOCOMANDO() const { return SIEJECUTANDO; }

    // What the accept left; nothing before an accept or after a cancel.
    const std::optional<ReportRunChoice>& choice() const { return choice_; }

    VINFIMPGENERAL& general() const { return *general_; }
    VINFIMPOPCIONES& options() const { return *options_; }
    accounting::VCUENTASFILTRO& accounts() const { return *accounts_; }
    // Only with analytic accounting; nullptr without.
    VEACTIVIDADES* activities() const { return activities_; }
    QTabWidget* tabs() const { return tabs_; }

    static constexpr int kCancel = 1000, kPrint = 1001, kMerge = 1002, kExport = 1003,
                         kProgram = 1004;

protected:
    void LAPRIMERAVEZ() override;
    // The general page's check: a run with a year or a period that cannot
    // be read is refused before anything is saved.
    std::optional<bool> CONTROLERRORES() override;
    bool GRABADATOS_() override;

private:
    void acceptAs(int output);

    QTabWidget* tabs_ = nullptr;
    VINFIMPGENERAL* general_ = nullptr;
    VINFIMPOPCIONES* options_ = nullptr;
    accounting::VCUENTASFILTRO* accounts_ = nullptr;
    VEACTIVIDADES* activities_ = nullptr;
    int output_ = 1;
    std::string script_;
    std::optional<ReportRunChoice> choice_;
};

// The print dialog of the report engine: VINFIMPRESION over `owner`.
std::optional<ReportRunChoice> runReportPrintDialog(platform::WindowHandle owner,
                                                    const std::string& name, int mode,
                                                    std::vector<ReportColumn>& columns,
                                                    const std::string& program);

}  // namespace vyr::reports
