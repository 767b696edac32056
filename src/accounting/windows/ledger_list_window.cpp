/*
 * Turns an account and a period into a ledger table and shows it in a modal list that can also be
 * searched and printed. The period is first resolved to a pair of dates, the table is generated
 * from them, and ownership then passes to the list, which keeps the table until its window has
 * closed. Grid, search, right-click menu and report walk all work on that one table and share its
 * current row. A request that comes back without a table ends the process before any window is
 * built.
 */
#include "accounting/windows/ledger_list_window.h"

#include "accounting/entry_services.h"
#include "accounting/ledger_search.h"
#include "accounting/windows/accounting_date_range.h"
#include "common/windows/lanzamenu.h"
#include "core/clred.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fdiario.h"
#include "data/table_numbers.h"
#include "printing/clcolreport.h"
#include "printing/jformreport.h"
#include "runtime/expression.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "ui/grid_core.h"
#include "ui/windows/valtlista.h"

namespace vyr::accounting {

namespace {

using runtime::Symbol;
using runtime::Value;

constexpr int kReportNumber = 202;
constexpr int kMinimumLines = 24;
constexpr int kInformationFirst = 60000;

// The description is translated here, but the header is printed as given, so callers translate it
// themselves or pass a literal such as "T".
printing::CLCOLREPORT printed(const char* field, const char* description, const std::string& header,
                              const char* type, int tableWidth, double paperWidth, bool byDefault,
                              int alignment) {
    printing::CLCOLREPORT c;
    c.SICAMPO = true;
    c.SCLAVE = Symbol(field);
    c.CDESCRIPCION = core::TRADUCE_(description);
    c.CCABECERA = header;
    c.CTIPO = type;
    c.NANCHODBF = tableWidth;
    c.DANCHO = paperWidth;
    c.SIPORDEFECTO = byDefault;
    c.NALINEACION = alignment;
    return c;
}

// Unlike printed(), this takes the header untranslated and translates it itself. Debit and credit
// are summed; the balance is not, because adding up balances row by row gives no meaningful
// figure.
printing::CLCOLREPORT amount(const char* field, const char* description, const char* header,
                             bool summed) {
    printing::CLCOLREPORT c =
        printed(field, description, core::TRADUCE_(header), "N", 14, 24.5, true, 1);
    c.NDECIMALES = -1;
    c.SIPUNTOS = true;
    if (!summed) c.SISUMABLE = 2;
    c.SISUMAR = summed;
    return c;
}

}  // namespace

VMAYOR::VMAYOR(ui::ListSource& source, LedgerTable& ledger)
    : ui::ListWindowCore(source), ledger_(ledger) {}

std::shared_ptr<ui::GridDefinitions> VMAYOR::columns() {
    using core::TRADUCE_;
    namespace K = ui::GridKind;
    return std::make_shared<ui::GridDefinitions>(ui::GridDefinitions{
        ui::gridColumn("ASIENTO", K::Whole, 7, TRADUCE_("Asiento"), 3),
        ui::gridColumn("TIPO", K::Text, 5, "T", 2),
        ui::gridColumn("FECHA", K::DateNoEmpty, 11, TRADUCE_("Fecha"), 2),
        ui::gridColumn("CONCEPTO", K::Text, 38, TRADUCE_("Concepto"), 2),
        ui::gridColumn("DEBE", K::Amount, 13, TRADUCE_("Debe"), 3),
        ui::gridColumn("HABER", K::Amount, 13, TRADUCE_("Haber"), 3),
        ui::gridColumn("SALDO", K::Amount, 13, TRADUCE_("Saldo"), 3),
        ui::gridColumn("TXTDOC", K::Calculated, 22, TRADUCE_("Texto+Documento"), 2),
        ui::gridColumn("NOTAS", K::Text, 42, TRADUCE_("Observaciones"), 2),
        ui::gridColumn("NOTASORI", K::Text, 42, TRADUCE_("Observaciones origen"), 2)});
}

bool VMAYOR::BUSCA(const std::string& text) { return searchLedger(ledger_, text); }

// The key is ignored because TXTDOC is the only column defined as Calculated. A second calculated
// column would show this same text until the key is examined here.
Value VMAYOR::COLUMNA(Symbol) { return Value(ledgerTextAndDocument(ledger_)); }

void VMAYOR::GRIDPREGUNTACOLOR(ui::GridCore& grid, bool currentRow) {
    // The current row returns before any colour is set, so the document kind's colours never
    // replace its highlight.
    if (currentRow) return;
    const LedgerRowColours colours = ledgerRowColours(ledger_.FIELDGET("TIPO").asString());
    grid.TMPCOLORFONDO(colours.background);
    if (colours.text) grid.TMPCOLORTEXTO(*colours.text);
}

void VMAYOR::BOTONDERECHO() {
    if (!source().onRecord()) return;
    // DIARIO links the ledger row to its journal record: 0 is a line still being edited, a
    // negative number the opening balance, and a positive one the record to go to. Both special
    // cases must leave before the cast below, since a negative double has no valid unsigned
    // conversion.
    const double row = ledger_.FIELDGET("DIARIO").asNumber();
    if (row == 0) {
        core::MENSAJE(core::TRADUCE_("Registro que se está editando"));
        return;
    }
    // The opening-balance row stands for no journal row.
    if (row < 0) return;
    // INFORMACIONDIARIO takes no argument and describes the journal's current record, so the
    // company's journal table has to be positioned first. It stays on that record afterwards.
    data::companyTable<data::FDIARIO>(data::kDiario).GOTO(std::uint32_t(row));
    runtime::Array items;
    for (const std::string& line : INFORMACIONDIARIO()) items.emplace_back(line);
    // The chosen command is dropped: the menu's lines only inform.
    LANZAMENU(items, kInformationFirst);
}

int VMAYOR::LANZAMENU(const runtime::Array& items, int firstCommand) {
    return common::LANZAMENU(surface().widget(), items, firstCommand);
}

void VMAYOR::IMPRIME() {
    std::vector<printing::CLCOLREPORT> printedColumns;
    MAYOR_FR_(printedColumns);
    // The window logic passes itself as the report provider, so the rows come from
    // IMPNUEVOREGISTRO, which moves the same ledger table the grid is showing.
    printing::JFORMREPORT(surface().widget(), &ledger_, *this, settings::companySettings().IDNOMBRE,
                          surface().caption(), kReportNumber, std::move(printedColumns));
}

// The end is tested after the move, so an empty ledger answers false on the very first call and no
// row is printed.
Value VMAYOR::IMPNUEVOREGISTRO(bool first) {
    if (first) {
        ledger_.GOTOP();
    } else {
        ledger_.SKIP(1);
    }
    return Value(!ledger_.EOF_());
}

bool VMAYOR::SICAMBIOS() const {
    core::CLRED* network = core::clred();
    // Without a network object the answer is false, that is, no changes to show.
    return network && network->SICAMBIOS();
}

// The first six columns are printed by default and the last five are optional. Text and document
// are separate columns here, while the grid joins them in TXTDOC. New columns are added behind
// whatever the vector already holds.
void MAYOR_FR_(std::vector<printing::CLCOLREPORT>& columns) {
    using core::TRADUCE_;
    const int digits = core::NDIGITOSCUENTA;
    const double entryWidth = printing::digitColumnWidth(digits, 14);
    printing::CLCOLREPORT entry =
        printed("ASIENTO", "ASIENTO", TRADUCE_("Asiento"), "N", 8, entryWidth, true, 1);
    entry.SIPUNTOS = true;
    // The entry number is numeric but must not be totalled, so it gets the same mark as the
    // balance.
    entry.SISUMABLE = 2;
    columns.push_back(entry);
    columns.push_back(printed("FECHA", "FECHA", TRADUCE_("Fecha"), "F", 10, 17.5, true, 3));
    columns.push_back(printed("CONCEPTO", "CONCEPTO", TRADUCE_("Concepto"), "C", 40, 70, true, 2));
    columns.push_back(amount("DEBE", "DEBE", "Debe", true));
    columns.push_back(amount("HABER", "HABER", "Haber", true));
    columns.push_back(amount("SALDO", "SALDO", "Saldo", false));
    columns.push_back(printed("TEXTO", "TEXTO APUNTE", TRADUCE_("Texto"), "C", 30, 52.5, false, 2));
    columns.push_back(printed("TIPO", "TIPO", "T", "C", 4, 7, false, 3));
    columns.push_back(printed("DOCU", "DOCUMENTO", TRADUCE_("Documento"), "C", 15, 26.3, false, 2));
    columns.push_back(
        printed("NOTAS", "OBSERVACIONES", TRADUCE_("Observaciones"), "C", 30, 52.5, false, 2));
    columns.push_back(printed("NOTASORI", "OBSERVACIONES ORIGEN", TRADUCE_("Observaciones origen"),
                              "C", 30, 52.5, false, 2));
}

// The table must not be null, as it is dereferenced at once. Source, logic and window each refer
// to members declared before them, so the declaration order in the class matters: it builds the
// table first and destroys it last.
LedgerList::LedgerList(QWidget* owner, const std::string& title,
                       std::unique_ptr<LedgerTable> ledger, const std::string& captionWord)
    : ledger_(std::move(ledger)),
      source_(*ledger_),
      logic_(source_, *ledger_),
      window_(owner, logic_) {
    logic_.MINLINEAS = kMinimumLines;
    // With no caption word, the title "DE 570 : Caja" gives "MAYOR DE 570 : Caja" when the words
    // are left untranslated.
    window_.setCaption((captionWord.empty() ? core::TRADUCE_("MAYOR") : captionWord) + " " + title);
    logic_.SETUP(true, std::nullopt, "Mayor", false, true);
    window_.buildToolbar();
    logic_.SETUPVIDEO("MAY", VMAYOR::columns(), 8, false);
    if (logic_.grid()) logic_.grid()->SIPREGUNTACOLOR(true);
}

LedgerList::~LedgerList() = default;

void MUESTRAMAYOR(QWidget* owner, const std::string& title, std::unique_ptr<LedgerTable> ledger,
                  const std::string& captionWord) {
    // The list lives on the stack, which works because SHOW returns only once the window has
    // closed; the table is then released with it.
    LedgerList list(owner, title, std::move(ledger), captionWord);
    list.SHOW();
}

// Each early return hands back a request whose table is still null, which is how callers recognise
// a cancelled or impossible request.
LedgerRequest MAYORUNACUENTACREADB(QWidget* owner, const std::string& account, int period) {
    std::vector<settings::PeriodoContable> periods =
        settings::companySettings().LEEPERIODOSCONTABLES_TODOS();
    LedgerRequest request;
    settings::PeriodoContable chosen;
    if (period == 0) {
        const bool century = runtime::Expression::settings().century;
        std::vector<std::string> items;
        for (const settings::PeriodoContable& p : periods) {
            items.push_back(core::_2(core::TRADUCE_("De %1 a %2"), p.inicio.text(century),
                                     p.fin.text(century)));
        }
        if (items.empty()) return request;
        const long picked = ui::ALTLISTASIMPLE(owner, items, 0);
        // The pick counts from 1, so anything lower means no choice; the upper check protects the
        // index below.
        if (picked < 1 || std::size_t(picked) > periods.size()) return request;
        chosen = periods[std::size_t(picked) - 1];
    } else {
        // This must come before the count comparison: with no periods, any positive number would
        // exceed the count and ask for dates instead of failing.
        if (periods.empty()) return request;
        if (std::size_t(period) > periods.size()) {
            const std::optional<ui::DateRange> range = LEEDESDEHASTACONTA(owner);
            if (!range) return request;
            request.statement = true;
            chosen = {range->from, range->to};
        } else {
            // Counts back from the end: with three periods, 1 takes index 2, the last one, and 3
            // takes index 0, while 4 has already gone to the date range above.
            chosen = periods[periods.size() - std::size_t(period)];
        }
    }
    request.table = GENERAMAYOR(account, chosen.inicio, chosen.fin);
    request.from = chosen.inicio;
    request.to = chosen.fin;
    return request;
}

void MAYORUNACUENTA(QWidget* owner, const std::string& account, const std::string& title,
                    int period) {
    LedgerRequest request = MAYORUNACUENTACREADB(owner, account, period);
    if (!request.table) return;
    // Moving the table out leaves the statement flag untouched, so it can still be read in the
    // same call to choose the caption word.
    MUESTRAMAYOR(owner, core::TRADUCE_("DE") + " " + account + " : " + title,
                 std::move(request.table),
                 core::TRADUCE_(request.statement ? "EXTRACTO" : "MAYOR"));
}

}  // namespace vyr::accounting
