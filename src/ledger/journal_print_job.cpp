/*
 * Prints the journal in detail or as a summary by answering the report window's calls for rows and
 * values. IMPRIMIR applies the options, may stop at the balance check, and starts one of the two
 * reports. In the detailed one, IMPNUEVOREGISTRO puts the journal on a row and IMPFUNCION reads
 * that row, so the row must be fetched before its values. DIARIORESUMEN first sums the journal
 * into blocks in a work table and then prints that table. While its report runs, summary_ sends
 * the same calls to the DR methods.
 */
#include "ledger/journal_print_job.h"

#include <algorithm>

#include "accounting/account_code.h"
#include "accounting/account_groups.h"
#include "accounting/journal_renumbering.h"
#include "accounting/journal_row.h"
#include "accounting/journal_texts.h"
#include "common/amount_tests.h"
#include "common/date_routines.h"
#include "common/fichtemporal.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fcuentas.h"
#include "data/fdiario.h"
#include "data/fdiariotxt.h"
#include "data/table_files.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "dbf/dbserver.h"
#include "ledger/journal_balance_check.h"
#include "ledger/journal_entries.h"
#include "platform/user_interface.h"
#include "printing/jformreport.h"
#include "runtime/error.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "ui/desformatea.h"

namespace vyr::ledger {

namespace {

using printing::CLCOLREPORT;
using runtime::Symbol;
using runtime::Value;

bool is(Symbol key, const char* name) { return key.name() == name; }

bool blank(const std::string& text) { return runtime::isBlankText(text); }

// An answer that is no data row: the leading 2 marks it as a command for the report, such as a
// page break.
Value commandRow(const char* command) { return Value::array({Value(2), Value(command)}); }

// A summary block's title row prints on a level of its own, without the
// amount columns; every other row prints all columns.
constexpr int kTitleLevel = 1;
constexpr int kAmountsLevel = 2;

CLCOLREPORT column(const char* key, const char* description, const char* header, const char* type,
                   int exportWidth, double width, int alignment, bool shown,
                   bool fromTable = false) {
    // "T" is a letter, not a word to translate.
    CLCOLREPORT c = printing::reportColumn(
        key, core::TRADUCE_(description),
        std::string_view(header) == "T" ? std::string(header) : core::TRADUCE_(header), type,
        fromTable, exportWidth, width, alignment);
    c.SIPORDEFECTO = shown;
    return c;
}

CLCOLREPORT entryNumberColumn() {
    CLCOLREPORT c = column("ASIENTO", "ASIENTO", "Asiento", "N", 8, 12.0, 1, true);
    c.SISUMABLE = 2;
    c.SISUMAR = false;
    c.NDECIMALES = 0;
    c.SIPUNTOS = true;
    return c;
}

// The export width follows the account length but never goes below 7: 5 digits give 7, 10 digits
// give 10.
CLCOLREPORT accountColumn(bool fromTable) {
    return column("CUENTA", "CUENTA", "Cuenta", "C", std::max<int>(7, core::NDIGITOSCUENTA),
                  printing::digitColumnWidth(core::NDIGITOSCUENTA), 3, true, fromTable);
}

CLCOLREPORT amountColumn(const char* key, const char* header, double width, bool fromTable) {
    CLCOLREPORT c = column(key, key, header, "N", 14, width, 1, true, fromTable);
    c.NDECIMALES = -1;
    c.SIPUNTOS = true;
    c.SISUMAR = true;
    return c;
}

}  // namespace

// The summary's work table in the temporary folder, removed with it.
class IMPRIMIRDIARIO::WorkTable {
public:
    // CUENTA is exactly as wide as the level, since the codes written to it are cut to that many
    // characters.
    explicit WorkTable(int level) {
        const std::string name = common::DBFTEMPORAL();
        data::BORRACDX(name);
        file_ = dbf::DBSERVER::DBCREATE(name, {{"CUENTA", 'C', level, 0, 0},
                                               {"TITULO", 'C', 64, 0, 0},
                                               {"DEBE", 'N', 20, 4, 0},
                                               {"HABER", 'N', 20, 4, 0},
                                               {"TIPO", 'C', 1, 0, 0}});
        table = std::make_unique<dbf::DBSERVER>(file_, false);
    }
    ~WorkTable() {
        // The table is closed before its file is deleted, as an open file may refuse removal. The
        // error code keeps a failed removal from throwing out of the destructor.
        table.reset();
        std::error_code ec;
        std::filesystem::remove(file_, ec);
    }

    std::unique_ptr<dbf::DBSERVER> table;

private:
    std::filesystem::path file_;
};

IMPRIMIRDIARIO::IMPRIMIRDIARIO(platform::WindowHandle owner, AskOptions askOptions)
    : OVENTANA(owner),
      askOptions_(std::move(askOptions)),
      ODIARIO(data::companyTable<data::FDIARIO>(data::kDiario)),
      ODIATXT(data::companyTable<data::FDIARIOTXT>(data::kDiarioTxt,
                                                   data::orders::diario_txt::kNumero)) {
    ODIARIO.GOTOP();
}

// Defined here because the unique pointers to WorkTable and CLAPCUENTAS need the complete types,
// which the header only declares.
IMPRIMIRDIARIO::~IMPRIMIRDIARIO() = default;

bool IMPRIMIRDIARIO::IMPRIMIR() {
    // The list window's record filters are predicates without a text.
    const dbf::DBSERVER::FilterState filter = ODIARIO.filterState();
    // Either form of filter, text or predicate, means the print is not by period. The periods then
    // stay unread and the options dialog gets an empty list.
    SIPORPERIODO = filter.text.empty() && !filter.predicate;
    std::vector<accounting::PeriodoContable> periods;
    if (SIPORPERIODO) {
        periods = settings::companySettings().LEEPERIODOSCONTABLES_TODOS();
        if (periods.empty()) {
            core::MUESTRAERROR(core::TRADUCE_("No hay datos en contabilidad"));
            return false;
        }
    }
    const std::optional<JournalPrintOptions> options = askOptions_(periods, SIPORPERIODO);
    if (!options) return false;
    return IMPRIMIR(*options);
}

bool IMPRIMIRDIARIO::IMPRIMIR(const JournalPrintOptions& options) {
    core::MENSESPERA(core::TRADUCE_("Preparando la información..."));
    DDESDE = options.desde;
    DHASTA = options.hasta;
    CFILTRO = options.filtro;
    SIFORMATOCLASICO = options.formatoClasico;
    NSALTOHOJA = options.saltoHoja;
    // The check comes before the renumbering, so a user who stops here leaves the entry numbers
    // untouched. It also moves the journal and changes its order, which does no harm because
    // positionJournal sets both again before rows are read.
    if (options.controlDescuadre && DIARIODESCUADRADO()) {
        core::FINMENSESPERA();
        return false;
    }
    // Done before any row is read for the report, so the print shows the new numbers.
    if (options.renumerar) accounting::RENUMERARASIENTOS(DDESDE, DHASTA, {});
    core::FINMENSESPERA();
    if (options.resumen) {
        DIARIORESUMEN(options.tipoResumen, options.nivel, options.mismaLinea);
        return true;
    }
    printing::JFORMREPORT(
        OVENTANA, &ODIARIO, *this, settings::companySettings().IDNOMBRE,
        core::_2(core::TRADUCE_("DIARIO DE %1 A %2"), ui::dateText(DDESDE), ui::dateText(DHASTA)),
        226, FR_DIARIO(), true, true, 1);
    return true;
}

// Each key must be one that IMPFUNCIONSINC answers; an unknown key gets an empty value there.
std::vector<CLCOLREPORT> IMPRIMIRDIARIO::FR_DIARIO() {
    return {
        entryNumberColumn(),
        column("FECHA", "FECHA", "Fecha", "F", 10, 15.5, 3, true),
        column("CONCEPTO", "CONCEPTO", "Concepto", "C", 64, 60.0, 2, true),
        accountColumn(false),
        column("TXTCUENTA", "DESCRIPCION CUENTA", "Descripción", "C", 64, 58.0, 2, true),
        amountColumn("DEBE", "Debe", 20.0, false),
        amountColumn("HABER", "Haber", 20.0, false),
        column("DOCU", "DOCUMENTO", "Documento", "C", 15, 26.3, 2, false),
        column("TIPO", "TIPO", "T", "C", 4, 7.0, 3, false),
        column("NOTAS", "OBSERVACIONES", "Observaciones", "C", 64, 52.5, 2, false),
        column("NOTASORI", "OBSERVACIONES ORIGEN", "Observaciones origen", "C", 64, 52.5, 2, false),
        column("CNUMERO", "NUMERO", "Número", "C", 20, 14.0, 1, false)};
}

// Account, debit and credit are read straight from the work table, while the block number and the
// title come from DRFUNCION. The amounts' level is set by position, so Debe and Haber must stay at
// indexes 3 and 4.
std::vector<CLCOLREPORT> IMPRIMIRDIARIO::FR_DIARIORESUMEN() {
    std::vector<CLCOLREPORT> columns = {
        entryNumberColumn(), accountColumn(true),
        column("TITULO", "DESCRIPCION CUENTA", "Descripción", "C", 64, 87.5, 2, true),
        amountColumn("DEBE", "Debe", 24.5, true), amountColumn("HABER", "Haber", 24.5, true)};
    // The amounts are not printed on the block titles' level (see NIVEL).
    columns[3].NNIVEL = columns[4].NNIVEL = kAmountsLevel;
    return columns;
}

void IMPRIMIRDIARIO::positionJournal() {
    // The date order has to be in place before the seek below, and it also keeps the rows of an
    // entry together for readJournalEntry.
    ODIARIO.PONORDEN(data::orders::diario::kFecha);
    if (SIPORPERIODO) {
        // A filter that does not compile would print the whole journal.
        if (!CFILTRO.empty() && !ODIARIO.SETFILTER(CFILTRO))
            throw runtime::Error::of(runtime::GenCode::Syntax, "LEDGER", "IMPRIMIRDIARIO",
                                     "the filter " + CFILTRO + " does not compile",
                                     ODIARIO.FILESPEC().string());
        // The date goes in as year, month and day text, which sorts by time. The soft seek lands
        // on the next later row when no row has the starting date.
        ODIARIO.SEEK(Value(DDESDE.dtos()), true);
    } else {
        ODIARIO.GOTOP();
    }
}

// Compares the current row with DULTIMAFECHA, the date of the last row handed out. The year is
// tested first, so going from December to January counts as a later month and quarter.
bool IMPRIMIRDIARIO::pageBreakBefore() {
    const runtime::Date date = ODIARIO.FECHA();
    const bool laterYear = date.year() > DULTIMAFECHA.year();
    const bool sameYear = date.year() == DULTIMAFECHA.year();
    switch (NSALTOHOJA) {
        case 2:
            return laterYear || (sameYear && date.month() > DULTIMAFECHA.month());
        case 3:
            // Months map to quarters 0 to 3: March gives (3-1)/3 = 0 and April (4-1)/3 = 1, so a
            // break falls between them.
            return laterYear ||
                   (sameYear && (date.month() - 1) / 3 > (DULTIMAFECHA.month() - 1) / 3);
        case 4:
            // A break before each entry, except before the first row of the print, where nothing
            // has been printed yet.
            return SIPRIMERALINEA && printedRow_;
        case 5:
            return date > DULTIMAFECHA;
        default:
            return false;
    }
}

bool IMPRIMIRDIARIO::nextEntry() {
    // The head row stands between an entry's debits and credits in the
    // journal: each entry is read whole and printed head first.
    while (nextEntry_ != 0) {
        // The journal has since been moved to the rows being printed, so the walk resumes from the
        // saved record number and not from the current row.
        ODIARIO.GOTO(nextEntry_);
        if (ODIARIO.EOF_() || ODIARIO.FECHA() > DHASTA) break;
        entry_ = readJournalEntry(ODIARIO, !SIFORMATOCLASICO);
        // readJournalEntry leaves the journal on the row after the entry, which is where the next
        // call starts.
        nextEntry_ = ODIARIO.EOF_() ? 0 : ODIARIO.RECNO();
        entryRow_ = 0;
        // In the classic layout an entry that is just a head row gives no rows; the loop then goes
        // on to the next one instead of ending the print.
        if (!entry_.empty()) return true;
    }
    entry_.clear();
    return false;
}

Value IMPRIMIRDIARIO::IMPNUEVOREGISTRO(bool first) {
    if (summary_) return DRNUEVOREGISTRO(first);
    if (first) {
        positionJournal();
        // Starting from the first row's own date keeps the date-based breaks from firing before
        // anything is printed.
        DULTIMAFECHA = ODIARIO.FECHA();
        SISALTOPENDIENTE = false;
        printedRow_ = false;
        nextEntry_ = ODIARIO.EOF_() ? 0 : ODIARIO.RECNO();
        entry_.clear();
        entryRow_ = 0;
    } else if (!SISALTOPENDIENTE) {
        // After a page break the index stays put, because the row that caused the break has not
        // been printed yet.
        ++entryRow_;
    }
    // On the first call entry_ is empty, so 0 >= 0 loads the first entry by the same path as later
    // ones.
    if (entryRow_ >= entry_.size() && !nextEntry()) return Value(0);
    ODIARIO.GOTO(entry_[entryRow_]);
    // A classic line printed right after its page break is not ruled.
    SIPRIMERALINEA = entryRow_ == 0 && !(SIFORMATOCLASICO && SISALTOPENDIENTE);
    bool restartTotals = false;
    if (NSALTOHOJA > 1) {
        // Second call for the same row. With monthly breaks, a row of 1 February after one of 31
        // January first answers "SP"; this call skips the test, which would ask for a break again,
        // and hands out the row.
        if (SISALTOPENDIENTE) {
            SISALTOPENDIENTE = false;
            restartTotals = NSALTOHOJA == 4;
        } else if (pageBreakBefore()) {
            SISALTOPENDIENTE = true;
            return commandRow("SP");
        }
        // Updated only for a row that is handed out, so a pending break still compares against the
        // row before it.
        DULTIMAFECHA = ODIARIO.FECHA();
    }
    // Must follow the GOTO above: it looks up the texts of the current row and keeps them for the
    // CONCEPTO and DOCU values.
    DIARIOTXTDOC();
    printedRow_ = true;
    return Value(restartTotals ? 51 : 1);
}

void IMPRIMIRDIARIO::DIARIOTXTDOC() {
    if (!SIFORMATOCLASICO && !blank(ODIARIO.CUENTA())) {
        // A line shows only its own text in this layout: the entry's text
        // stands on its head row.
        if (accounting::seekTextRow(ODIATXT, accounting::lineTextKey(ODIARIO)))
            ATEXTOLINEA = {ODIATXT.TEXTO(), ODIATXT.DOCU()};
        else
            ATEXTOLINEA = {};
        return;
    }
    // Classic lines and head rows share the general lookup, which fills both the text and the
    // reference.
    const accounting::LineText text = accounting::DIARIOTXTDOC(ODIARIO, ODIATXT);
    ATEXTOLINEA = {text.text, text.reference};
}

Value IMPRIMIRDIARIO::IMPFUNCION(Symbol key) {
    if (summary_) return DRFUNCION(key);
    return SIFORMATOCLASICO ? IMPFUNCIONSINC(key) : IMPFUNCIONCONC(key);
}

// Also serves the layout with head rows, for the values IMPFUNCIONCONC does not replace.
Value IMPRIMIRDIARIO::IMPFUNCIONSINC(Symbol key) {
    if (is(key, "FECHA")) return Value(ODIARIO.FECHA());
    if (is(key, "ASIENTO")) return Value(ODIARIO.ASIENTO());
    if (is(key, "CONCEPTO")) return Value(ATEXTOLINEA.text);
    if (is(key, "DOCU")) return Value(ATEXTOLINEA.reference);
    if (is(key, "CUENTA")) return Value(ODIARIO.CUENTA());
    if (is(key, "TXTCUENTA")) return accounting::LEECUENTA(ODIARIO.CUENTA(), 3);
    if (is(key, "TIPO")) return Value(accounting::BTIPO(ODIARIO));
    if (is(key, "NOTAS")) return Value(accounting::NOTAS(ODIARIO, ODIATXT));
    if (is(key, "NOTASORI")) return Value(accounting::NOTASORI(ODIARIO));
    if (is(key, "DEBE") || is(key, "HABER")) return Value(DAMEIMPORTE(key));
    // Print directive for the row, given on the first line of an entry to rule it off from the one
    // before.
    if (is(key, "DCON")) return Value(SIPRIMERALINEA ? "LE000" : "");
    if (is(key, "CNUMERO")) return Value(accounting::CNUMERO(ODIARIO));
    return {};
}

// Splits an entry's data between its rows: the head shows date, number and notes with zero
// amounts, and the lines blank those and show account and amounts.
Value IMPRIMIRDIARIO::IMPFUNCIONCONC(Symbol key) {
    const bool head = blank(ODIARIO.CUENTA());
    if (head) {
        if (is(key, "TIPO")) return Value(" ");
        if (is(key, "DEBE") || is(key, "HABER")) return Value(0.0);
        if (is(key, "DCON")) return Value("LE000");
        return IMPFUNCIONSINC(key);
    }
    if (is(key, "FECHA")) return Value(runtime::Date());
    if (is(key, "ASIENTO")) return Value(0.0);
    if (is(key, "NOTAS") || is(key, "NOTASORI")) return Value(" ");
    if (is(key, "DCON")) return Value("");
    return IMPFUNCIONSINC(key);
}

double IMPRIMIRDIARIO::DAMEIMPORTE(Symbol key) {
    const double amount = ODIARIO.IMPORTE();
    const bool reversed = accounting::SIDIARIOTXTNEGATIVO(ODIARIO, ODIATXT);
    if (is(key, "DEBE")) {
        // Shown when exactly one of the two conditions holds. An amount of 100 gives 100 in DEBE
        // and 0 in HABER; if its text is marked negative, it gives 0 in DEBE and -100 in HABER.
        const bool shown = common::ESPOSITIVO3(amount) != reversed;
        return shown ? amount : 0.0;
    }
    const bool shown = common::ESNEGATIVO3(amount) != reversed;
    return shown ? -amount : 0.0;
}

void IMPRIMIRDIARIO::DIARIORESUMEN(const std::string& type, int level, bool sameLine) {
    using core::TRADUCE_;
    summaryType_ = type;
    OTEMPORAL = std::make_unique<WorkTable>(level);
    OGRUPOS = std::make_unique<accounting::CLAPCUENTAS>(true);
    AACUMULADOS.clear();
    OCUENTAS = &data::companyTable<data::FCUENTAS>(data::kCuentas, data::orders::cuentas::kCuenta);
    periodTitles_ = 0;
    positionJournal();
    // Special entries at the start of the range get their own blocks first, so the first period
    // block takes its date from the row after them.
    DRASIENTOARZ(level, sameLine);
    if (!ODIARIO.EOF_()) {
        runtime::Date block = ODIARIO.FECHA();
        std::string title = periodTitle(block);
        const auto quarter = [](runtime::Date d) { return (d.month() - 1) / 3 + 1; };
        // True when the current row cannot join the open block. Opening, regularisation and
        // closing rows never join one, and the year test keeps March of one year apart from March
        // of the next.
        const auto newBlock = [&] {
            const char kind = ODIARIO.TPASIENTO().c_str()[0];
            const runtime::Date date = ODIARIO.FECHA();
            if (kind == 'A' || kind == 'R' || kind == 'Z') return true;
            if (date.year() != block.year()) return true;
            if (type == "D") return date != block;
            if (type == "M") return date.month() != block.month();
            return quarter(date) != quarter(block);
        };
        while (!ODIARIO.EOF_() && !(ODIARIO.FECHA() > DHASTA)) {
            if (newBlock()) {
                // Order matters: the open block is written and its sums cleared before the special
                // entries are added up, or the two would mix. The date and title are then taken
                // from the row the walk has reached.
                DRGENERA(title, sameLine);
                DRASIENTOARZ(level, sameLine);
                block = ODIARIO.FECHA();
                title = periodTitle(block);
                // The row after the entries written is tested again.
                continue;
            }
            accumulate(level);
            ODIARIO.SKIP();
        }
        // The last block has no later row to close it, so it is written here.
        DRGENERA(title, sameLine);
    }
    const char* kind = type == "D" ? "DIARIO" : type == "M" ? "MENSUAL" : "TRIMESTRAL";
    // Set just around the report, so that its calls reach the DR methods. The work table must last
    // until the report is done, and is closed and deleted after it.
    summary_ = true;
    printing::JFORMREPORT(
        OVENTANA, OTEMPORAL->table.get(), *this, settings::companySettings().IDNOMBRE,
        TRADUCE_("DIARIO RESUMEN") + " " + TRADUCE_(kind) + " " +
            core::_2(TRADUCE_("DE %1 A %2"), ui::dateText(DDESDE), ui::dateText(DHASTA)),
        225, FR_DIARIORESUMEN(), true, true, 1);
    summary_ = false;
    OTEMPORAL.reset();
}

std::string IMPRIMIRDIARIO::periodTitle(runtime::Date date) {
    using core::TRADUCE_;
    const std::string year = std::to_string(date.year());
    if (summaryType_ == "D") return core::_1(TRADUCE_("DIA %1"), ui::dateText(date));
    if (summaryType_ == "M")
        return core::_2(TRADUCE_("MES DE %1 DE %2"), runtime::upper(common::CMES(date.month())),
                        year);
    const std::string quarter = std::to_string((date.month() - 1) / 3 + 1);
    // The first quarter title of a summary is long and the later ones short: "TRIMESTRE 1º DE
    // 2024", then "2 TRIM/2024" before translation. The counter moves with each call, so a block's
    // title is built once and kept.
    return core::_2(TRADUCE_(periodTitles_++ == 0 ? "TRIMESTRE %1º DE %2" : "%1 TRIM/%2"), quarter,
                    year);
}

void IMPRIMIRDIARIO::accumulate(int level) {
    // Accounts alike in their first `level` characters share one sum: at level 3, 4300001 and
    // 4300002 both count under 430. A row whose code comes out empty adds nothing.
    const std::string code = core::XCUENTA(ODIARIO.CUENTA()).substr(0, std::size_t(level));
    if (code.empty()) return;
    auto found = std::find_if(AACUMULADOS.begin(), AACUMULADOS.end(),
                              [&code](const Accumulated& a) { return a.code == code; });
    if (found == AACUMULADOS.end()) found = AACUMULADOS.insert(AACUMULADOS.end(), {code, 0, 0});
    // The sign chooses the side and the amount is added as it stands, so credits build up as a
    // negative sum until DRGENERA turns them round.
    const double amount = ODIARIO.IMPORTE();
    (common::ESPOSITIVO3(amount) ? found->debit : found->credit) += amount;
}

// Writes a block for each special entry in a row from the current position, and stops at the first
// ordinary row or past the end of the range. AACUMULADOS must be empty on entry, as the sums found
// there would go into the first block.
void IMPRIMIRDIARIO::DRASIENTOARZ(int level, bool sameLine) {
    while (!ODIARIO.EOF_() && !(ODIARIO.FECHA() > DHASTA)) {
        const char kind = ODIARIO.TPASIENTO().c_str()[0];
        const char* title = kind == 'A'   ? "ASIENTO DE APERTURA"
                            : kind == 'R' ? "ASIENTO DE REGUL. DE INGRESOS Y GASTOS"
                            : kind == 'Z' ? "ASIENTO DE CIERRE"
                                          : nullptr;
        if (!title) break;
        const std::string text = core::TRADUCE_(title) + " (" + ui::dateText(ODIARIO.FECHA()) + ")";
        // The closing writes these entries as one extra movement each; an
        // entry of another document kind is taken whole the same way, so the
        // walk always moves past it.
        const std::string document = ODIARIO.TIPO();
        const double number = ODIARIO.NUMERO();
        // The date is not tested inside an entry, so one that has been started is summed to its
        // end.
        while (!ODIARIO.EOF_() && ODIARIO.TIPO() == document && ODIARIO.NUMERO() == number) {
            accumulate(level);
            ODIARIO.SKIP();
        }
        DRGENERA(text, sameLine);
    }
}

// Writes one block to the work table: a title row "T", the account rows with an empty kind, and a
// total row "F". DRNUEVOREGISTRO and DRFUNCION rely on these marks and on this order.
void IMPRIMIRDIARIO::DRGENERA(const std::string& title, bool sameLine) {
    // A period without sums leaves no title or total behind.
    if (AACUMULADOS.empty()) return;
    // The sums stand in the order the accounts first appeared, so they are sorted by code for
    // printing.
    std::sort(AACUMULADOS.begin(), AACUMULADOS.end(),
              [](const Accumulated& a, const Accumulated& b) { return a.code < b.code; });
    dbf::DBSERVER& work = *OTEMPORAL->table;
    const auto append = [&work](const std::string& code, const std::string& text, double debit,
                                double credit, const char* kind) {
        // Without a new row the field writes below would overwrite the row the table stands on.
        if (!core::appendOrTell(work)) return;
        work.FIELDPUT("CUENTA", Value(code));
        work.FIELDPUT("TITULO", Value(text));
        work.FIELDPUT("DEBE", Value(debit));
        work.FIELDPUT("HABER", Value(credit));
        work.FIELDPUT("TIPO", Value(kind));
    };
    append({}, title, 0, 0, "T");
    const auto accountName = [this](const std::string& code) {
        // The code is padded to 12 characters so that 430 looks for that account itself, not for a
        // longer one that begins with it. An account not found gets an empty name.
        if (!OCUENTAS->SEEK(Value(runtime::padr(code, 12)))) return std::string();
        return OCUENTAS->TEXTO();
    };
    double totalDebit = 0;
    double totalCredit = 0;
    const auto write = [&](const Accumulated& a, bool withDebit, bool withCredit) {
        // Sums within the tolerance become exactly 0.0, which is what makes the plain comparison
        // two lines down valid. The credit changes sign here, so it prints as a positive amount.
        const double debit = withDebit && common::NOCERO3(a.debit) ? a.debit : 0.0;
        const double credit = withCredit && common::NOCERO3(a.credit) ? -a.credit : 0.0;
        if (debit == 0.0 && credit == 0.0) return;
        append(a.code, accountName(a.code), debit, credit, "");
        totalDebit += debit;
        totalCredit += credit;
    };
    if (sameLine) {
        for (const Accumulated& a : AACUMULADOS) write(a, true, true);
    } else {
        // Debits first, then credits. An account with a debit of 150 and a credit of -40 gets two
        // rows, 150 and 40, where the same-line form writes both in one.
        for (const Accumulated& a : AACUMULADOS) write(a, true, false);
        for (const Accumulated& a : AACUMULADOS) write(a, false, true);
    }
    append({}, core::TRADUCE_("TOTAL") + " " + title, totalDebit, totalCredit, "F");
    AACUMULADOS.clear();
}

Value IMPRIMIRDIARIO::DRNUEVOREGISTRO(bool first) {
    dbf::DBSERVER& work = *OTEMPORAL->table;
    if (first) {
        NASIENTORESUMEN = 0;
        numberedRow_ = 0;
        work.GOTOP();
        SISALTOPENDIENTE = false;
    } else if (!SISALTOPENDIENTE) {
        // Not moved while a break is pending, so the title row that caused the break is handed out
        // next.
        work.SKIP();
    }
    if (work.EOF_()) return Value(0);
    const std::string kind = work.FIELDGET("TIPO").asString();
    if (kind == "T") {
        // A title row is met twice: first it answers with the break and sets the flag, then it
        // prints. Record 1 is the first title and needs no break before it.
        if (!SISALTOPENDIENTE && work.RECNO() != 1) {
            SISALTOPENDIENTE = true;
            return commandRow(NSALTOHOJA == 1 ? "LI999" : "SP");
        }
        SISALTOPENDIENTE = false;
    }
    return Value(kind == "F" ? 50 : 1);
}

std::optional<int> IMPRIMIRDIARIO::NIVEL() {
    // DRFUNCION reads the same TIPO mark, so the level and the values of a row agree as long as
    // the table is not moved between the calls.
    if (summary_ && OTEMPORAL->table->FIELDGET("TIPO").asString() == "T") return kTitleLevel;
    return std::nullopt;
}

Value IMPRIMIRDIARIO::DRFUNCION(Symbol key) {
    dbf::DBSERVER& work = *OTEMPORAL->table;
    const std::string kind = work.FIELDGET("TIPO").asString();
    if (is(key, "ASIENTO")) {
        // A title row opens the next block once, however often its number
        // is asked.
        if (kind == "T" && numberedRow_ != work.RECNO()) {
            if (NASIENTORESUMEN == 0) {
                const std::optional<double> start =
                    platform::ui().askDigits(core::TRADUCE_("Asiento inicial") + " :",
                                             core::TRADUCE_("Número asiento inicial"), 1, 5);
                // One less than the answer, because the increment below applies to this block too:
                // an answer of 10 stores 9 and prints 10. Without an answer the numbering starts
                // at 1.
                if (start && *start > 0) NASIENTORESUMEN = static_cast<int>(*start) - 1;
            }
            ++NASIENTORESUMEN;
            numberedRow_ = work.RECNO();
        }
        // Account and total rows return the number their title row set.
        return Value(NASIENTORESUMEN);
    }
    if (is(key, "TITULO")) {
        // Title and total rows have no code and use their stored text. For an account row the
        // group title comes first, and the name DRGENERA stored is the fallback.
        const std::string code(runtime::alltrim(work.FIELDGET("CUENTA").asString()));
        std::string title = code.empty() ? std::string() : OGRUPOS->TITULO(code);
        if (title.empty()) title = std::string(runtime::rtrim(work.FIELDGET("TITULO").asString()));
        return Value(title);
    }
    if (is(key, "DCON")) {
        if (kind == "T") return Value("AC002TITULO\r\nNE");
        if (kind == "F") return Value("AD002TITULO\r\nLE001\r\nNE");
        return Value("");
    }
    return {};
}

}  // namespace vyr::ledger
