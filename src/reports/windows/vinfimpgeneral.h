#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/windows/dialog_template.h"
#include "reports/report_columns.h"
#include "reports/run_columns.h"
#include "settings/company_records.h"

class QTreeWidgetItem;

namespace vyr::ui {
class JLISTVIEW;
class KELDORSLE;
}  // namespace vyr::ui

namespace vyr::reports {

// VINFIMPGENERAL: the "Datos" page of the report print dialog: the base
// year and the run columns with their title, period, currency, companies,
// printed flag and entry kinds, changed one by one (double click, the
// printed column dialog) or all at once ("Empresas", "Tipos de asientos",
// "Periodos contables", "Mover periodos"). The columns change in place.
class VINFIMPGENERAL : public platform::TemplateDialog {
public:
    explicit VINFIMPGENERAL(QWidget* owner);
    ~VINFIMPGENERAL() override;

    // The run columns (kept by reference, they must outlive the page) and the
    // activities selected for the run (empty: none, or analytic accounting
    // off), read when default titles are made.
    void SETUP2(std::vector<ReportColumn>& columns, std::function<std::string()> activities = {});
    // The defaults from the base year typed; the list.
    void BASEACTUALIZA();
    void ESCRIBELV();
    std::string CABECERACOLUMNA(std::size_t n) const;
    // A double click on list column `name` ("C1".."C10") of the selected row.
    void DOBLECLICK(const std::string& name);
    void CAMBIAR();
    void CAMBIARTEXTO(int n);
    void CAMBIARFECHA(int n);
    void PERIODOSCONTABLESTODAS() { CAMBIARFECHA(0); }
    void NOIMPRIMIR();
    // All columns (n = 0) or column n.
    void EMPRESAS(int n = 0);
    void TIPOS();
    void MOVERPERIODOS();
    // The base year left the field: the defaults follow when it changed.
    void baseLeft();
    // The base year from 1980 on and, for every changed period, both dates
    // with the end not before the start; false, after telling the user,
    // otherwise.
    bool CONTROLERRORES();
    // The accept: the choice into the columns; the base year typed.
    int GRABADATOS_();

    int baseYear() const { return year_; }
    int typedYear() const;
    const std::vector<RunColumnState>& states() const { return states_; }
    const std::vector<settings::PeriodoContable>& APERIODOS() const { return periods_; }
    ui::JLISTVIEW& list() const { return *list_; }
    ui::KELDORSLE* base() const { return base_; }

    // Answers whether the run window is free to react to a focus change
    // (it is active and runs no command).
    std::function<bool()> mayReact;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int selectedRow() const;
    std::string flagText(const std::string& flag) const;

    std::vector<ReportColumn>* columns_ = nullptr;
    std::vector<RunColumnState> states_;
    std::vector<settings::PeriodoContable> periods_;
    std::function<std::string()> activities_;
    int year_ = 0;
    ui::KELDORSLE* base_ = nullptr;
    ui::JLISTVIEW* list_ = nullptr;
};

}  // namespace vyr::reports
