#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "accounting/clpgc.h"
#include "reports/windows/veinformes.h"
#include "ui/grid_definition.h"
#include "ui/list_source.h"
#include "ui/windows/jddw.h"
#include "ui/windows/jdlv.h"
#include "ui/windows/list_window_core.h"

class QWidget;

namespace vyr::data {
class FINFORMES;
}

namespace vyr::reports {

// The stores of report definitions the list opens: the common ones, the
// read-only standard ones of the company's chart plan, the company's own.
enum ReportStore { kCommonReports = 1, kStandardReports = 2, kCompanyReports = 3 };

// The list's data source: the report table it shows now, which changes when
// the list moves to another chart plan's standard reports.
class ReportTableSource : public ui::ListSource {
public:
    explicit ReportTableSource(data::FINFORMES& table);
    void bind(data::FINFORMES& table);
    data::FINFORMES& reports() const { return *reports_; }

    data::Cursor& cursor() override { return inner_->cursor(); }
    bool onRecord() override { return inner_->onRecord(); }
    bool readOnly() const override { return inner_->readOnly(); }
    int order() const override { return inner_->order(); }
    void setOrder(int order) override { inner_->setOrder(order); }
    std::optional<bool> seek(const runtime::Value& key) override { return inner_->seek(key); }
    std::string orderKey() override { return inner_->orderKey(); }
    runtime::Array currentRecord() override { return inner_->currentRecord(); }
    bool putField(std::uint32_t record, const runtime::Symbol& field,
                  const runtime::Value& value) override {
        return inner_->putField(record, field, value);
    }
    void commit() override { inner_->commit(); }
    data::JSERVER* table() override { return inner_->table(); }

private:
    data::FINFORMES* reports_;
    std::unique_ptr<ui::TableListSource> inner_;
};

// The chart-plan filter of the common and company stores: a report shows
// when its PGC is empty, begins with "SINPLAN" or is a leading part of the
// company's plan (trailing blanks removed, upper case).
bool reportFitsPlan(std::string_view reportPlan, std::string_view companyPlan);

// VINFORMES: the list of the reports of one store, by name: new, edit and
// delete, run (the print button and a double click), search by name, and
// the "Otros" menu: every report (or another plan's standard reports), copy,
// import from another company, and the merge of report keys. The standard
// store is read-only. It refreshes when another copy changed the company.
class VINFORMES : public ui::ListWindowCore {
public:
    VINFORMES(ReportTableSource& source, int mode);

    unsigned declaredListHooks() const override { return Busca | Imprime; }
    // "Nombre" and the calculated "Plan contable".
    static std::shared_ptr<ui::GridDefinitions> columns();
    // The "Otros" items of a store.
    static runtime::Array otrosMenu(int mode);

    bool BUSCA(const std::string& text) override;
    runtime::Value EDITA(std::uint32_t record) override;
    runtime::Value BORRA() override;
    void IMPRIME() override { IMPRIME(1); }
    void IMPRIME(int mode, QWidget* owner = nullptr);
    runtime::Value OTROS(int item) override;
    runtime::Value COLUMNA(runtime::Symbol key) override;
    void GRIDDOBLECLICK(runtime::Symbol) override { COMANDO(ui::Cmd::Print); }

    void COPIAINFORME();
    void FUSIONAR(bool several, QWidget* owner = nullptr);
    void FUSIONARVERCLAVES(QWidget* owner = nullptr);
    void FUSIONARABRIRMODELO(QWidget* owner = nullptr);
    void LEEROTROPGC();
    void PONPGC(int i);

    int NTIPO() const { return NTIPO_; }
    bool NOEDITAR() const { return NOEDITAR_; }
    data::FINFORMES& reports() const { return source_.reports(); }

    // The first command of the chart-plan menu of LEEROTROPGC.
    static constexpr int kFirstPlanCommand = 5100;

protected:
    bool hasNetwork() const override { return true; }

private:
    void refreshGrid();
    QWidget* ownerOr(QWidget* owner) const;
    // Disables or enables the window a run or a merge was given as owner.
    void enableOwner(QWidget* window, bool on);

    ReportTableSource& source_;
    int NTIPO_;
    bool NOEDITAR_;
    bool planFilter_;  // the list hides the reports of other plans
    std::optional<accounting::CLPGC> plans_;
};

// The list's window: the report editor opened from it runs and merges its
// reports through the list.
class ReportListWindow : public ui::JDLV, public ReportEditorOwner {
public:
    ReportListWindow(QWidget* owner, VINFORMES& logic) : ui::JDLV(owner, logic), logic_(logic) {}

    void IMPRIME(int mode, QWidget* window) override { logic_.IMPRIME(mode, window); }
    void FUSIONAR(bool several, QWidget* window) override { logic_.FUSIONAR(several, window); }
    void FUSIONARABRIRMODELO(QWidget* window) override { logic_.FUSIONARABRIRMODELO(window); }
    void FUSIONARVERCLAVES(QWidget* window) override { logic_.FUSIONARVERCLAVES(window); }

private:
    VINFORMES& logic_;
};

// The list as EDICIONINFORMES shows it: the store's folder prefix set (the
// one found put back when it goes), its report table by name, filtered on
// the company's plan except in the standard store.
class ReportList {
public:
    ReportList(QWidget* owner, bool editable, bool manage, int mode);
    ~ReportList();
    VINFORMES& logic() { return logic_; }
    ReportListWindow& window() { return window_; }
    void SHOW() { window_.SHOW(); }

private:
    std::string previousPrefix_;
    ReportTableSource source_;
    VINFORMES logic_;
    ReportListWindow window_;
};

// EDICIONINFORMES: the list of store `mode` (ReportStore).
void EDICIONINFORMES(QWidget* owner, bool editable, bool manage, const std::string& unused,
                     int mode);

}  // namespace vyr::reports
