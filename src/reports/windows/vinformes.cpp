/*
 * Shows the report definitions of one store (the company's own, the common or the standard ones)
 * in a list, and edits, copies, deletes, imports, prints and merges them from there.
 * EDICIONINFORMES makes sure the tables exist and runs a ReportList, which opens the store and
 * joins table, logic and window. Which folder a table comes from depends on a global prefix, so
 * changing store means setting the prefix, closing the open tables and opening them again, in that
 * order. The commands work on the table's current record, and those that move it for their own
 * ends put it back. ReportList restores the previous prefix when it goes.
 */
#include "reports/windows/vinformes.h"

#include <QAction>
#include <QWidget>
#include <filesystem>

#include "accounting/inter_company_transfer.h"
#include "common/windows/lanzamenu.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/finformes.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "output/xfusion.h"
#include "platform/paths.h"
#include "platform/system_text.h"
#include "reports/impinformes.h"
#include "reports/report_definition.h"
#include "reports/report_records.h"
#include "reports/windows/veinformes.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "ui/grid_core.h"
#include "ui/windows/jtoolbar.h"
#include "ui/windows/valtlista.h"

namespace vyr::reports {

namespace {

using core::TRADUCE_;
using runtime::Value;

// Opens from the folder of the current prefix, so the prefix must be set and tables of another
// folder closed before the call.
data::FINFORMES& reportTable() {
    return data::companyTable<data::FINFORMES>(data::kInformes, data::orders::informes::kNombre);
}

void filterOnPlan(data::FINFORMES& reports) {
    const std::string plan = settings::companySettings().PGC;
    reports.SETFILTER(
        [plan](dbf::DBSERVER& t) { return reportFitsPlan(t.FIELDGET("PGC").asString(), plan); },
        "PGC");
}

// The folder prefix of a store: empty for the company's own.
std::string storePrefix(int mode) {
    if (mode == kCommonReports) return reportFolder(ReportPlace::Common);
    if (mode == kStandardReports) return reportFolder(ReportPlace::Standard);
    return {};
}

// The report table of a store, opened from its folder.
data::FINFORMES& openStore(int mode) {
    // The prefix comes first, since the table opened below is looked for under it.
    core::PONGSITUACION(storePrefix(mode));
    // Tables left open from another store's folder are opened again.
    if (data::SERVIDORES* registry = data::OSERVIDORES()) {
        registry->DBFCIERRA(data::kInformes);
        registry->DBFCIERRA(data::kApuntesInformes);
    }
    data::FINFORMES& reports = reportTable();
    // Standard definitions are listed without the plan filter. GOTOP follows the filter so that
    // the list starts on a record that passes it.
    if (mode != kStandardReports) filterOnPlan(reports);
    reports.GOTOP();
    return reports;
}

}  // namespace

ReportTableSource::ReportTableSource(data::FINFORMES& table) { bind(table); }

// Points at the table without owning it and replaces the list source made for the previous one. A
// grid that still shows the old cursor must be given the new one, as PONPGC does.
void ReportTableSource::bind(data::FINFORMES& table) {
    reports_ = &table;
    inner_ = std::make_unique<ui::TableListSource>(table);
}

// The report's plan has to be a prefix of the company's, ignoring case and trailing blanks. A
// report with "abc " fits company "ABC2", but a report with "ABC2" does not fit company "ABC". A
// blank plan, or one starting with SINPLAN, fits every company.
bool reportFitsPlan(std::string_view reportPlan, std::string_view companyPlan) {
    const std::string report = runtime::upper(runtime::rtrim(reportPlan));
    const std::string company = runtime::upper(runtime::rtrim(companyPlan));
    return report.empty() || company.starts_with(report) || report.starts_with("SINPLAN");
}

// planFilter_ starts out matching what openStore did for the same mode; COPIAINFORME relies on it
// to know whether the filter belongs on the table.
VINFORMES::VINFORMES(ReportTableSource& source, int mode)
    : ui::ListWindowCore(source),
      source_(source),
      NTIPO_(mode),
      NOEDITAR_(mode == kStandardReports),
      planFilter_(mode != kStandardReports) {}

std::shared_ptr<ui::GridDefinitions> VINFORMES::columns() {
    namespace K = ui::GridKind;
    // NOMBRE is read from the table, while the plan column is calculated: its text comes from
    // COLUMNA.
    return std::make_shared<ui::GridDefinitions>(ui::GridDefinitions{
        ui::gridColumn("NOMBRE", K::Text, 80, TRADUCE_("Nombre"), 2),
        ui::gridColumn("PGC", K::Calculated, 30, TRADUCE_("Plan contable"), 2)});
}

// The order of the entries fixes the numbers OTROS receives. The submenu title takes none, so its
// four entries are 4 to 7. A new entry in between shifts the cases there.
runtime::Array VINFORMES::otrosMenu(int mode) {
    const bool standard = mode == kStandardReports;
    const std::string off = standard ? "#" : "";
    return runtime::Array{
        Value(standard ? TRADUCE_("Mostrar informes de otros PGCs")
                       : TRADUCE_("Mostrar todos los informes")),
        Value("%" + off + TRADUCE_("Copia del informe en uno nuevo")),
        Value("%" + off + TRADUCE_("Importar de otra empresa")),
        Value::array({Value("%" + TRADUCE_("Fusionar")), Value(TRADUCE_("Con el informe marcado")),
                      Value("%" + TRADUCE_("Con varios informes")),
                      Value("%" + TRADUCE_("Abrir un documento de fusión")),
                      Value("%" + TRADUCE_("Consultar las claves del informe"))})};
}

QWidget* VINFORMES::ownerOr(QWidget* owner) const { return owner ? owner : surface().widget(); }

void VINFORMES::enableOwner(QWidget* window, bool on) {
    // The list itself goes through its surface, which also holds its grid.
    if (!window || window == surface().widget())
        surface().enableWindow(on);
    else
        window->setEnabled(on);
}

void VINFORMES::refreshGrid() {
    if (grid()) grid()->REFRESH(2);
}

// Searches circularly, starting after the current record, so that repeating it finds the next
// match. With A, B and C listed and B current, it tests C, then A, and stops on reaching B, which
// is not tested itself. Case is ignored, and without a match the record is put back.
bool VINFORMES::BUSCA(const std::string& text) {
    data::FINFORMES& r = reports();
    const std::string wanted = runtime::upper(text);
    const std::uint32_t start = r.RECNO();
    const auto step = [&r] {
        r.SKIP(1);
        if (r.EOF_()) r.GOTOP();
    };
    step();
    // The second condition ends the loop when the list is empty, where GOTOP still leaves the
    // table at its end.
    while (r.RECNO() != start && !r.EOF_()) {
        if (runtime::upper(r.NOMBRE()).find(wanted) != std::string::npos) return true;
        step();
    }
    r.GOTO(start);
    return false;
}

// Record 0 asks for a new report, which a read-only store refuses. The result is the record to
// show: the one edited or, for a new report, the one the table stands on afterwards. It is empty
// if the editor returns false.
Value VINFORMES::EDITA(std::uint32_t record) {
    if (NOEDITAR_ && record == 0) return {};
    if (!EDITAINFORME(surface().widget(), record, NOEDITAR_)) return {};
    const std::uint32_t shown = record > 0 ? record : reports().RECNO();
    return shown > 0 ? Value(double(shown)) : Value();
}

Value VINFORMES::BORRA() {
    data::FINFORMES& r = reports();
    // The editing ban is checked here as well as in the toolbar, so a delete that arrives another
    // way is refused too.
    if (NOEDITAR_ || r.RECNO() == 0 || r.EOF_()) return Value(false);
    if (!core::PREGUNTA(std::string(runtime::alltrim(r.NOMBRE())) + "\r\n" +
                        TRADUCE_("¿ Borramos este informe ?")))
        return Value(false);
    core::MENSESPERA(TRADUCE_("Borrando el informe..."));
    const bool deleted = deleteReport(r, r.RECNO());
    core::FINMENSESPERA();
    return Value(deleted);
}

void VINFORMES::COPIAINFORME() {
    data::FINFORMES& r = reports();
    if (r.RECNO() == 0 || r.EOF_()) return;
    const std::uint32_t original = r.RECNO();
    core::MENSESPERA(TRADUCE_("Copiando informe..."));
    const std::uint32_t copy = copyReport(r, original);
    if (planFilter_) filterOnPlan(r);
    r.SETORDER(data::orders::informes::kNombre);
    // A copy number of 0 means no copy was made, and the list returns to the original.
    r.GOTO(copy != 0 ? copy : original);
    core::FINMENSESPERA();
}

Value VINFORMES::OTROS(int item) {
    switch (item) {
        case 1:
            if (NOEDITAR_) {
                LEEROTROPGC();
            } else {
                reports().CLEARFILTER();
                // Remembered so that a later copy does not bring the filter back.
                planFilter_ = false;
                reports().GOTOP();
            }
            refreshGrid();
            break;
        case 2:
            if (NOEDITAR_) break;
            COPIAINFORME();
            refreshGrid();
            break;
        case 3:
            if (NOEDITAR_) break;
            // Rebuilding the indexes needs the table for itself, so a shared table skips this
            // step.
            if (!reports().SHARED()) reports().REINDEXA();
            accounting::IMPORTATIPOS(surface().widget(), TRADUCE_("Informes de contabilidad"),
                                     data::kInformes);
            refreshGrid();
            break;
        case 4:
            FUSIONAR(false);
            break;
        case 5:
            FUSIONAR(true);
            break;
        case 6:
            FUSIONARABRIRMODELO();
            break;
        case 7:
            FUSIONARVERCLAVES();
            break;
        default:
            // Plan entries count from 100: item 100 gives PONPGC(1). Numbers from 8 to 99 come out
            // as zero or less, which PONPGC ignores.
            PONPGC(item - 99);
            break;
    }
    return {};
}

void VINFORMES::IMPRIME(int mode, QWidget* owner) {
    data::FINFORMES& r = reports();
    if (r.RECNO() == 0 || r.EOF_()) return;
    // The prefix is taken before the run and set again after it, so the list continues in its own
    // store even if printing changed it.
    const std::string prefix = core::DAMEGSITUACION();
    QWidget* window = ownerOr(owner);
    enableOwner(window, false);
    IMPINFORMES(window, r).IMPRIME(mode);
    enableOwner(window, true);
    core::PONGSITUACION(prefix);
}

// Merges the current report or, with several, those picked from a list. One engine serves the
// whole run: FUSIONARINICIO opens it, IMPRIME(2) runs once per report, and FUSIONARFINAL closes it
// only if all of them succeeded.
void VINFORMES::FUSIONAR(bool several, QWidget* owner) {
    data::FINFORMES& r = reports();
    QWidget* window = ownerOr(owner);
    std::vector<std::uint32_t> chosen;
    const std::uint32_t remembered = r.RECNO();
    if (!several) {
        if (r.RECNO() < 1 || r.EOF_()) return;
        chosen.push_back(r.RECNO());
    } else {
        runtime::Array names;
        std::vector<std::uint32_t> records;
        for (r.GOTOP(); !r.EOF_(); r.SKIP(1)) {
            names.push_back(Value(std::string(runtime::rtrim(r.NOMBRE()))));
            records.push_back(r.RECNO());
        }
        for (const long p : ui::ALTLISTAMULTIPLE(window, names, Value(55.0),
                                                 TRADUCE_("Elija los informes a fusionar"))) {
            // The list answers with positions from 1, so position 1 is records[0]; positions
            // outside the list are dropped.
            if (p >= 1 && std::size_t(p) <= records.size())
                chosen.push_back(records[std::size_t(p) - 1]);
        }
    }
    if (!chosen.empty()) {
        enableOwner(window, false);
        IMPINFORMES engine(window, r);
        if (engine.FUSIONARINICIO()) {
            bool all = true;
            for (const std::uint32_t record : chosen) {
                r.GOTO(record);
                // The assignment is intended: the first failure is kept in all, which ends the
                // loop and skips FUSIONARFINAL.
                if (!(all = engine.IMPRIME(2))) break;
            }
            if (all) engine.FUSIONARFINAL();
        }
        enableOwner(window, true);
    }
    // Collecting the names and merging both moved the table, so the user's record is selected
    // again.
    if (several && remembered > 0) r.GOTO(remembered);
}

void VINFORMES::FUSIONARVERCLAVES(QWidget* owner) {
    IMPINFORMES(ownerOr(owner), reports()).FUSIONARNOTEPADCLAVES();
}

void VINFORMES::FUSIONARABRIRMODELO(QWidget* owner) {
    output::XFUSION(ownerOr(owner)).ABRIRDOCUMENTO();
}

Value VINFORMES::COLUMNA(runtime::Symbol) {
    // The plan list is created on the first cell drawn and reused for the others. The column
    // argument is not needed, since columns() defines a single calculated column.
    if (!plans_) plans_.emplace();
    return Value(plans_->TITULO(reports().PGC()));
}

void VINFORMES::LEEROTROPGC() {
    accounting::CLPGC plans(false);
    const auto items = plans.ELIGEUNOMENU(false);
    if (items.empty()) return;
    runtime::Array menu;
    for (const auto& item : items) menu.push_back(Value(item.first));
    const int command = common::LANZAMENU(surface().widget(), menu, kFirstPlanCommand);
    // Turns the menu command into a position from 1: kFirstPlanCommand itself gives 1. PONPGC
    // looks that position up in a list it reads anew, so both lists must have the same order.
    if (command >= kFirstPlanCommand) PONPGC(command - (kFirstPlanCommand - 1));
}

// Switches the list to the report table beside the file of plan i, counted from 1. A bad position
// or a folder without informes.dbf returns before anything is closed, so the current list stays
// usable.
void VINFORMES::PONPGC(int i) {
    if (i <= 0) return;
    const std::vector<accounting::PlanEntry> list = accounting::CLPGC::ALEELISTA(false);
    if (std::size_t(i) > list.size()) return;
    const std::filesystem::path folder =
        std::filesystem::path(list[std::size_t(i) - 1].file).parent_path();
    if (!platform::findPath(folder, "informes.dbf")) return;
    core::PONGSITUACION(platform::joinPath(folder.string(), ""));
    data::SERVIDORES* registry = data::OSERVIDORES();
    registry->DBFCIERRA(data::kInformes);
    registry->DBFCIERRA(data::kApuntesInformes);
    data::FINFORMES& fresh = reportTable();
    fresh.GOTOP();
    // The source is rebound first, then the grid takes the new cursor, and only then is it
    // redrawn; otherwise it would still read through the replaced source.
    source_.bind(fresh);
    if (grid()) grid()->PONDB(&source_.cursor());
    refreshGrid();
}

// openStore changes the global prefix, so previousPrefix_ must be initialised first. Members are
// initialised in the order the class declares them, not in the order written here.
ReportList::ReportList(QWidget* owner, bool editable, bool manage, int mode)
    : previousPrefix_(core::DAMEGSITUACION()),
      source_(openStore(mode)),
      logic_(source_, mode),
      window_(owner, logic_) {
    logic_.MINLINEASRECCOUNT(12);
    std::string caption =
        manage ? (mode == kStandardReports ? TRADUCE_("Informes")
                                           : TRADUCE_("Edición de") + " " + TRADUCE_("Informes"))
               : TRADUCE_("Elija un informe");
    caption += " ";
    caption += mode == kCommonReports     ? TRADUCE_("comunes a todas las empresas")
               : mode == kStandardReports ? TRADUCE_("estándar")
                                          : TRADUCE_("particulares de esta empresa");
    window_.setCaption(caption);
    logic_.SETUP(manage, VINFORMES::otrosMenu(mode), "ContaInformes", editable, true);
    window_.buildToolbar();
    logic_.SETUPVIDEO("19", VINFORMES::columns(), 2, false);
    if (mode == kStandardReports) {
        // Removed only once buildToolbar has created the buttons. The edit button stays in the
        // standard store, because EDITA opens the report there just for viewing.
        window_.toolbar()->BORRA(ui::Cmd::New);
        window_.toolbar()->BORRA(ui::Cmd::Delete);
        if (QAction* edit = window_.toolbar()->commandAction(ui::Cmd::Edit))
            edit->setToolTip(
                platform::toQString(TRADUCE_("Muestra los parámetros del informe (no modifica)")));
    }
}

// The tables are closed before the prefix goes back, so the next company table request opens them
// from the restored folder.
ReportList::~ReportList() {
    // The definitions of the store stay out of what opens next.
    if (data::SERVIDORES* registry = data::OSERVIDORES()) {
        registry->DBFCIERRA(data::kInformes);
        registry->DBFCIERRA(data::kApuntesInformes);
    }
    core::PONGSITUACION(previousPrefix_);
}

void EDICIONINFORMES(QWidget* owner, bool editable, bool manage, const std::string&, int mode) {
    // A store used for the first time starts from the empty models.
    const std::string prefix = storePrefix(mode);
    // The company's own store has an empty prefix and skips this step. On failure no ReportList is
    // made, so the global prefix is left as it was.
    if (!prefix.empty() && !provideReportTables(prefix)) {
        core::MUESTRAERROR(core::_1(TRADUCE_("No existe el fichero %1"), prefix + "Informes.dbf"));
        return;
    }
    ReportList list(owner, editable, manage, mode);
    list.SHOW();
}

}  // namespace vyr::reports
