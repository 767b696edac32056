/*
 * Runs the report at the current record of the report table, from its column definitions to the
 * printed, merged or exported result. IMPRIME loads and checks the columns and asks for the run's
 * choices; calculate then sums the journal by account into OACUMULADOS, from which
 * X2_PREPARAINFORME builds the lines before an output method is called. Each account keeps its
 * sums by position in dataColumns_, not by report column, so that list must be complete before the
 * first column is read. Amounts keep the sign they have in the journal, so adding the debit and
 * credit sums gives a balance.
 */
#include "reports/impinformes.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "accounting/clpgc.h"
#include "accounting/journal_texts.h"
#include "common/amount_tests.h"
#include "common/number_format.h"
#include "common/number_signs.h"
#include "common/text_routines.h"
#include "core/globals.h"
#include "core/inicio.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fcuentas.h"
#include "data/fdiario.h"
#include "data/fdiariotxt.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "ledger/clanalitica.h"
#include "output/xfusion.h"
#include "platform/paths.h"
#include "reports/report_definition.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "ui/desformatea.h"

namespace vyr::reports {

namespace {

using runtime::Value;

// Codes that become keys of the account maps in this file go through here, so that one account
// written with and without trailing blanks meets in one entry.
std::string paddedAccount(std::string_view code) {
    return core::XCUENTA(std::string(runtime::rtrim(code)));
}

// An empty piece would be found in any text; the guard makes a row with a blank type fail the test
// instead of passing it.
bool contains(std::string_view text, std::string_view piece) {
    return !piece.empty() && text.find(piece) != std::string_view::npos;
}

std::string differenceText(double amount, bool euros) {
    return common::CPNUMERO0(Value(amount), 0, euros ? 2 : 0);
}

bool isOpenCompany(int company) {
    return company == static_cast<int>(settings::companySettings().NUMEMPRESA);
}

// The chart of accounts of a company being read: the registry's for the
// open company, its own file for another one.
class ChartTitles {
public:
    explicit ChartTitles(int company) {
        if (isOpenCompany(company)) {
            chart_ =
                &data::companyTable<data::FCUENTAS>(data::kCuentas, data::orders::cuentas::kCuenta);
        } else {
            own_ = std::make_unique<data::JSERVER>(core::companyFile(company, "cuentas.dbf"));
            // title() seeks by account code, which works only while the account order is active.
            own_->SETORDER(data::orders::cuentas::kCuenta);
            chart_ = own_.get();
        }
    }
    std::string title(const std::string& code) {
        // An account the chart does not hold gets an empty title; its sums are still reported.
        if (!chart_->SEEK(Value(core::XCUENTA12(code)))) return {};
        return chart_->FIELDGET("TEXTO").asString();
    }

private:
    std::unique_ptr<data::JSERVER> own_;
    data::JSERVER* chart_ = nullptr;
};

// The journal of a company being read and its line texts: the registry's
// for the open company, its own files for another one.
class CompanyJournal {
public:
    explicit CompanyJournal(int company) : open_(isOpenCompany(company)) {
        if (!open_) {
            own_ = std::make_unique<data::FDIARIO>(core::companyFile(company, "diario.dbf"));
            ownTexts_ = std::make_unique<data::JSERVER>(core::companyFile(company, "diatxt.dbf"));
        }
        journal_ = open_ ? &data::companyTable<data::FDIARIO>(data::kDiario) : own_.get();
        // The open company's table comes from the registry and may arrive with a filter or another
        // order. The reading loops need every row, and in date order, because they stop at the
        // first date past the period.
        journal_->CLEARFILTER();
        journal_->SETORDER(data::orders::diario::kFecha);
    }
    data::FDIARIO& journal() { return *journal_; }
    // The current row's own text marks it as a negative amount.
    bool negative() {
        if (open_) {
            return accounting::SIDIARIOTXTNEGATIVO(
                *journal_, data::companyTable<data::FDIARIOTXT>(data::kDiarioTxt));
        }
        ownTexts_->SETORDER(data::orders::diario_txt::kNumero);
        // A row without a text record counts as not negative.
        return ownTexts_->SEEK(Value(accounting::lineTextKey(*journal_))) &&
               ownTexts_->FIELDGET("NEGATIVO").asString() == "S";
    }

private:
    bool open_;
    std::unique_ptr<data::FDIARIO> own_;
    std::unique_ptr<data::JSERVER> ownTexts_;
    data::FDIARIO* journal_ = nullptr;
};

// A blank plan and "SINPLAN" both mean that there is no plan to convert from or to, so the codes
// are then left as they are.
bool planned(std::string_view plan) {
    const std::string_view p = runtime::alltrim(plan);
    return !p.empty() && p != "SINPLAN";
}

// A company's sums by account with the titles of its chart; the codes and
// titles of a company that keeps another chart plan are brought to the open
// company's plan, accounts that meet there being added together.
std::map<std::string, std::pair<std::string, AccountSums>> titledInCurrentPlan(
    const std::map<std::string, AccountSums>& sums, int company) {
    ChartTitles chart(company);
    std::vector<runtime::Array> rows;
    for (const auto& [code, values] : sums)
        rows.push_back(runtime::Array{Value(code), Value(chart.title(code))});
    const std::string current = settings::companySettings().PGC;
    const std::string plan = isOpenCompany(company) ? current : accounting::PGCEMPRESA(company);
    if (planned(plan) && planned(current) && runtime::alltrim(plan) != runtime::alltrim(current))
        accounting::CLPGC().CONVERSIONCUENTAS(runtime::alltrim(plan), runtime::alltrim(current),
                                              rows, 1, 2);
    std::map<std::string, std::pair<std::string, AccountSums>> titled;
    // Walks `sums` in step with `rows`: a converted row no longer carries its old code, so its
    // position is the only link to its amounts. The conversion must therefore keep the number and
    // order of the rows.
    auto read = sums.begin();
    for (const runtime::Array& row : rows) {
        // When two old accounts convert to the same code, the title of the first one stays and the
        // amounts add up: 100 and 50 become 150.
        auto [at, fresh] = titled.try_emplace(paddedAccount(row[0].asString()));
        if (fresh) at->second.first = row[1].asString();
        for (std::size_t f = 0; f < kAccountSums; ++f) at->second.second[f] += read->second[f];
        ++read;
    }
    return titled;
}

}  // namespace

// Gives the index of the sum for one side of a document kind, or kAccountSums when the kind has no
// pair of its own; callers must test for that before indexing. Each credit sum has to stand right
// after its debit sum: side 'H' with kind 'R' gives kDR + 1.
std::size_t sumField(char side, char kind) {
    const std::size_t pair = kind == 'E'   ? kDE
                             : kind == 'R' ? kDR
                             : kind == 'B' ? kDB
                             : kind == 'X' ? kDX
                                           : kAccountSums;
    if (pair == kAccountSums) return kAccountSums;
    return side == 'D' ? pair : pair + 1;
}

IMPINFORMES::IMPINFORMES(platform::WindowHandle owner, data::FINFORMES& reports)
    : OVENTANA(owner), OINFORMES(reports) {}

IMPINFORMES::~IMPINFORMES() = default;

// False when there is no current record, the columns or the check fail, or the user cancels. True
// means the run was confirmed, whatever calculate then returns.
bool IMPINFORMES::IMPRIME(int output) {
    if (OINFORMES.RECNO() == 0 || OINFORMES.EOF_()) return false;
    const std::uint32_t record = OINFORMES.RECNO();
    if (!X0_COLUMNASLEE(OINFORMES.COLUMNAS())) return false;
    const std::string check = OINFORMES.COMPROBAR();
    if (!runtime::alltrim(check).empty() &&
        !X0_COMPRUEBA(static_cast<int>(OINFORMES.NUMERO()), check, true))
        return false;
    // The dialog gets this copy; ACOLUMNAS takes it over only in calculate, once the run is
    // confirmed.
    std::vector<ReportColumn> columns = ACOLUMNAS;
    const std::optional<ReportRunChoice> choice = VINFIMPRESION(
        OVENTANA, std::string(runtime::rtrim(OINFORMES.NOMBRE())), output, columns, scriptText());
    if (!choice) return false;
    // calculate reads the number, document kinds and script from the current record, so the table
    // is put back on the report in case it moved while the dialog was open.
    OINFORMES.GOTO(record);
    calculate(*choice, std::move(columns));
    return true;
}

bool IMPINFORMES::calculate(const ReportRunChoice& choice, std::vector<ReportColumn> columns) {
    const settings::RPARAMETROS& company = settings::companySettings();
    report_ = static_cast<int>(OINFORMES.NUMERO());
    documentKinds_ = std::string(runtime::rtrim(OINFORMES.TIPOS()));
    ACOLUMNAS = std::move(columns);
    // Rebuilt because the columns handed over by the dialog may differ from those X0_COLUMNASLEE
    // read.
    ACALCULADAS = calculatedColumns(ACOLUMNAS);
    NEJERCICIO = choice.year;
    // The first day of the year is only a start value: X1_AGREGACUENTAS moves it forward to the
    // latest column end that falls in this year.
    DULTIMAFECHA = runtime::Date::fromYmd(NEJERCICIO, 1, 1);
    AFILTRO = choice.filter;
    // An empty text lets each column use its own activities.
    CACTIVIDADES = settings::programSettings().SIANALITICA ? choice.activities : std::string();
    LNEGPARENTESIS = company.INFNEGPARENTESIS;
    LIMPRIMECEROS = company.INFIMPRIMECEROS;
    CERROR = company.INFERROR;

    core::MENSESPERA(core::TRADUCE_("Tomando datos del diario"));
    OACUMULADOS.clear();
    dataColumns_.clear();
    // Collects the positions of the columns that read the journal. If columns 0, 2 and 3 of four
    // do so, slot 1 of every account belongs to column 2. This is a loop of its own because
    // accumulatedAccount sizes a new account by the full list.
    for (std::size_t i = 0; i < ACOLUMNAS.size(); ++i) {
        if (ACOLUMNAS[i].sums()) dataColumns_.push_back(i);
    }
    for (const std::size_t i : dataColumns_) X1_AGREGACUENTAS(i);
    LMULTI = OINFORMES.SI_MULTI();
    if (LMULTI) {
        // Only one column is printed in this mode, but the sums of all the reading columns stay in
        // OACUMULADOS, where a line's operation picks one by its number. The cut must come after
        // the reading loop, which still needs every column definition.
        ACOLUMNAS.resize(std::min<std::size_t>(1, ACOLUMNAS.size()));
        ACALCULADAS = calculatedColumns(ACOLUMNAS);
    }
    LERRORES = false;
    const bool prepared = X2_PREPARAINFORME();
    // Closed before the result is tested, so that a failed preparation does not leave the wait
    // message up.
    core::FINMENSESPERA();
    if (!prepared) return false;
    if (choice.output == 2) {
        X4_FUSIONA();
    } else if (choice.output == 3 || choice.output == 4) {
        if (LERRORES)
            core::MENSAJE(core::TRADUCE_("Se han producido errores de cálculo.") + "\r\n" +
                          core::TRADUCE_("Aparecerán en el fichero generado como") + " " + CERROR);
        X4_EXPORTA(choice.output, choice.script, scriptText());
    } else {
        X4_IMPRIME();
    }
    return true;
}

std::string IMPINFORMES::scriptText() {
    // A memo holding a single blank is an empty one.
    std::string text = OINFORMES.PROGRAMA();
    if (runtime::alltrim(text).empty()) text.clear();
    return text;
}

bool IMPINFORMES::X0_COLUMNASLEE(std::string_view memo) {
    ACOLUMNAS = readReportColumns(memo);
    if (ACOLUMNAS.empty()) {
        core::MUESTRAERROR(core::TRADUCE_("No hay columnas para imprimir"));
        return false;
    }
    ACALCULADAS = calculatedColumns(ACOLUMNAS);
    return true;
}

// Returns the account's entry, creating it with zero sums for every reading column. The title
// given on the first call stays, even if it was blank.
AccumulatedAccount& IMPINFORMES::accumulatedAccount(const std::string& code,
                                                    const std::string& title) {
    auto [at, fresh] = OACUMULADOS.try_emplace(code);
    if (fresh) {
        at->second.title = runtime::padr(title, kAccountTitleWidth);
        at->second.columns.assign(dataColumns_.size(), AccountSums{});
    }
    return at->second;
}

// Fills one slot of every account: for each company of the column it reads the journal, brings the
// codes to the open company's plan, converts the currency where needed and adds up. The filters
// come last. The column must already be in dataColumns_.
void IMPINFORMES::X1_AGREGACUENTAS(std::size_t i) {
    const ReportColumn& c = ACOLUMNAS[i];
    const std::size_t slot = static_cast<std::size_t>(
        std::find(dataColumns_.begin(), dataColumns_.end(), i) - dataColumns_.begin());
    const bool columnFiltered = !c.FILTROCOLUMNA.empty() && c.FILTROCOLUMNA != "T";
    const accounting::AccountFilter columnFilter =
        accounting::TEXTO2FILTROCUENTAS(filterOfColumn(c.FILTROCOLUMNA));
    const bool reportFiltered =
        !AFILTRO.empty() && !(AFILTRO.entries().size() == 1 && AFILTRO.entries()[0].sign == 'T');
    std::vector<int> activities;
    if (settings::programSettings().SIANALITICA) {
        // Activities chosen for the run replace those of the column; the two lists are not
        // combined.
        const std::string text = CACTIVIDADES.empty() ? c.ACTIVIDADESCOLUMNA : CACTIVIDADES;
        for (const std::string& piece : common::ADIVPALABRAS(text, ":"))
            activities.push_back(static_cast<int>(runtime::val(piece)));
    }
    if (c.HASTA.year() == NEJERCICIO && c.HASTA > DULTIMAFECHA) DULTIMAFECHA = c.HASTA;
    core::MENSESPERATEXTO(core::_2(core::TRADUCE_("Leyendo Diario, periodo %1 - %2"),
                                   ui::dateText(c.DESDE), ui::dateText(c.HASTA)));
    for (const ColumnCompany& company : c.EMPRESAS) {
        core::MENSESPERAPRINCIPAL(company.name);
        // Counts both end days, so 1 to 31 January gives 31 steps; a reversed period still gives
        // 1.
        core::MENSESPERATOTAL(std::max<std::int64_t>(1, c.HASTA - c.DESDE + 1));
        std::map<std::string, AccountSums> sums;
        readCompany(sums, company, i, activities);
        const bool convert = company.euros != c.ENEUROSCOLUMNA;
        double difference = 0;
        for (const auto& [code, read] : titledInCurrentPlan(sums, company.number)) {
            const auto& [title, values] = read;
            AccountSums& target = accumulatedAccount(code, title).columns[slot];
            for (std::size_t f = 0; f < kAccountSums; ++f) {
                double v = values[f];
                if (common::ESCERO3(v)) continue;
                if (convert) v = c.ENEUROSCOLUMNA ? common::PTSEURO(v) : common::EUROPTS(v);
                target[f] += v;
                // Only the debit and credit totals count here. The sums by document kind are parts
                // of the same amounts and would be counted twice.
                if (convert && f <= kH) difference += v;
            }
        }
        // Accounts are converted one by one, so sides that balanced before may no longer do so. If
        // they come to 10.01 and -10.00, the difference is 0.01 and -0.01 is posted to the credit
        // side of the exchange account, which balances the column again. This is done per company,
        // and without a defined account the user is told and nothing is posted.
        if (convert && common::NOCERO3(difference)) {
            const std::string account = paddedAccount(settings::companySettings().DIFCAMBIO);
            if (account.empty()) {
                core::MUESTRAERROR(
                    core::_2(core::TRADUCE_("Se han producido diferencias de cambio en la columna "
                                            "%1%npor un importe de %2, y no se ha definido en "
                                            "parámetros una cuenta que recoja esas diferencias"),
                             std::to_string(i + 1), differenceText(difference, c.ENEUROSCOLUMNA)));
            } else {
                AccountSums& target = accumulatedAccount(account, {}).columns[slot];
                const double x = -difference;
                target[x > 0 ? kD : kH] += x;
                target[x > 0 ? kDX : kHX] += x;
            }
        }
    }
    // Filtering waits until here because the exchange difference has to be worked out over all
    // accounts. A report filter takes the place of the column's own filter. Accounts left out are
    // zeroed in this slot only, since other columns may still need them.
    if (reportFiltered || columnFiltered) {
        for (auto& [code, account] : OACUMULADOS) {
            const bool passes = reportFiltered ? AFILTRO.passes(code) : columnFilter.passes(code);
            if (!passes) account.columns[slot] = AccountSums{};
        }
    }
    core::MENSESPERATOTAL(0);
}

void IMPINFORMES::readCompany(std::map<std::string, AccountSums>& sums,
                              const ColumnCompany& company, std::size_t i,
                              const std::vector<int>& activities) {
    const ReportColumn& c = ACOLUMNAS[i];
    // With activities the amounts come from the allocations instead of the account rows, and the
    // balance test below is not made.
    if (!activities.empty()) {
        X12_LEEDIARIOACTIV(sums, company.number, c, activities);
        return;
    }
    CompanyJournal read(company.number);
    data::FDIARIO& journal = read.journal();
    const std::string entryKinds = c.entryKinds();
    double total = 0;
    // Starts at the first row on or after the start date, even if no entry bears that exact date;
    // the date order lets the loop end at the first later one.
    for (journal.SEEK(Value(c.DESDE.dtos()), true); !journal.EOF_(); journal.SKIP(1)) {
        const runtime::Date date = journal.FECHA();
        if (date > c.HASTA) break;
        if (!date.empty()) core::MENSESPERAPOSICION(date - c.DESDE);
        const std::string kind = journal.TIPO();
        if (runtime::alltrim(journal.CUENTA()).empty() ||
            !contains(entryKinds, runtime::alltrim(journal.TPASIENTO())) ||
            !contains(documentKinds_, runtime::alltrim(kind)))
            continue;
        AccountSums& s = sums[paddedAccount(journal.CUENTA())];
        const double amount = journal.IMPORTE();
        bool debit = amount > 0;
        // The mark changes the side but not the sign: a marked amount of -100 is added to the
        // debit sum as -100 and lowers it, while the balance stays the same.
        if (read.negative()) debit = !debit;
        s[debit ? kD : kH] += amount;
        total += amount;
        const std::size_t typed = sumField(amount > 0 ? 'D' : 'H', kind.empty() ? ' ' : kind[0]);
        // Kinds without a pair of their own count only in the debit and credit totals.
        if (typed < kAccountSums) s[typed] += amount;
    }
    // With credits negative, balanced entries add up to zero. The message is only a warning: the
    // sums already taken are kept and the report goes on.
    if (common::NOCERO3(total)) {
        core::MUESTRAERROR(core::_2(
            core::TRADUCE_("Se han producido diferencias entre el debe y el haber en la columna "
                           "%1%npor un importe de %2, la causa es que no está cuadrado el "
                           "diario,para resolverlo debe regenerar asientos o buscar el error "
                           "desde la opción de menú Mantenimiento/Control/Automático"),
            "C" + std::to_string(i + 1), differenceText(total, company.euros)));
    }
}

// Activity numbers belong to each company, so they are matched through the name, ignoring case and
// outer blanks. If 3 is "Ventas" here and the other company has "VENTAS" as 7, then 3 becomes 7.
std::vector<int> IMPINFORMES::companyActivities(int company, const std::vector<int>& activities) {
    if (isOpenCompany(company)) return activities;
    const std::vector<ledger::Activity> own = ledger::LEEACTIVIDADES(0);
    const std::vector<ledger::Activity> theirs = ledger::LEEACTIVIDADES(company);
    std::vector<int> translated;
    for (const int n : activities) {
        const auto mine = std::find_if(own.begin(), own.end(),
                                       [&](const ledger::Activity& a) { return a.numero == n; });
        if (mine == own.end()) {
            core::MUESTRAERROR(
                core::_1(core::TRADUCE_("No tiene etiqueta la actividad %1"), std::to_string(n)));
            // The 0 holds the place of a number that could not be translated, so the result is as
            // long as the input.
            translated.push_back(0);
            continue;
        }
        const std::string name = runtime::upper(runtime::alltrim(mine->nombre));
        const auto same =
            std::find_if(theirs.begin(), theirs.end(), [&](const ledger::Activity& a) {
                return runtime::upper(runtime::alltrim(a.nombre)) == name;
            });
        if (same == theirs.end()) {
            core::MUESTRAERROR(
                core::_2(core::TRADUCE_("La empresa %1, no tiene dada de alta la actividad %2"),
                         std::to_string(company), name));
            translated.push_back(0);
        } else {
            translated.push_back(static_cast<int>(same->numero));
        }
    }
    return translated;
}

// Sums the allocations of the wanted activities instead of the journal's account rows. The journal
// still decides the period, the entry type and the document kind; the account and the amount come
// from each allocation.
void IMPINFORMES::X12_LEEDIARIOACTIV(std::map<std::string, AccountSums>& sums, int company,
                                     const ReportColumn& c, const std::vector<int>& activities) {
    const std::vector<int> wanted = companyActivities(company, activities);
    CompanyJournal read(company);
    data::FDIARIO& journal = read.journal();
    const std::string entryKinds = c.entryKinds();
    for (journal.SEEK(Value(c.DESDE.dtos()), true); !journal.EOF_(); journal.SKIP(1)) {
        const runtime::Date date = journal.FECHA();
        if (date > c.HASTA) break;
        if (!date.empty()) core::MENSESPERAPOSICION(date - c.DESDE);
        const std::string kind(runtime::alltrim(journal.TIPO()));
        // Unlike readCompany, this takes rows whose account is blank, and of those only the ones
        // with a blank MULTI.
        if (!runtime::alltrim(journal.CUENTA()).empty() ||
            !runtime::alltrim(journal.MULTI()).empty() ||
            !contains(entryKinds, runtime::alltrim(journal.TPASIENTO())) ||
            !contains(documentKinds_, kind))
            continue;
        for (const ledger::Allocation& a :
             ledger::LEEDATOSACTIVIDAD(company, journal.TIPO(), journal.NUMERO())) {
            // One document may be split among activities: of 30 for a wanted one and 70 for
            // another, only the 30 is added.
            if (std::find(wanted.begin(), wanted.end(), static_cast<int>(a.actividad)) ==
                wanted.end())
                continue;
            AccountSums& s = sums[paddedAccount(a.cuenta)];
            s[a.importe > 0 ? kD : kH] += a.importe;
            const std::size_t typed =
                sumField(a.importe > 0 ? 'D' : 'H', kind.empty() ? ' ' : kind[0]);
            if (typed < kAccountSums) s[typed] += a.importe;
        }
    }
}

}  // namespace vyr::reports
