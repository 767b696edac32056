/*
 * Loads an extra movement into memory and a view, checks it, and writes it back with its journal
 * entry. The view holds the date, type, description and notes, while NUELISTAPUNTES holds the
 * lines; checks, display and save read these two again each time, so nothing typed is cached here.
 * record_ decides the path: 0 makes the save append a record, and another value makes it rewrite
 * that one. A load must come first, because it sets record_, the numbering, the entry object and
 * the bank list that the later steps use.
 */
#include "accounting/extra_editor.h"

#include <cmath>

#include "accounting/entry_page.h"
#include "accounting/extra_line_order.h"
#include "accounting/posting_services.h"
#include "common/amount_tests.h"
#include "common/amount_texts.h"
#include "common/data_guards.h"
#include "common/record_numbering.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fbancos.h"
#include "data/fdiario.h"
#include "data/fextras.h"
#include "data/save_mark.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/text.h"
#include "settings/fcuenta.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "ui/desformatea.h"

namespace vyr::accounting {

namespace {

// Key of a document with no record yet: three blanks, the same width to which stored keys are
// padded, so type plus key has the same length in both cases.
const std::string kClaveNueva = "   ";

data::FEXTRAS& extras() { return data::companyTable<data::FEXTRAS>(data::kExtras); }

}  // namespace

ExtraEditor::ExtraEditor(ExtraEditorView& view) : view_(view) {}

ExtraEditor::~ExtraEditor() = default;

runtime::Date ExtraEditor::dateValue() const { return ui::textDate(view_.CADFECHA()); }

std::string ExtraEditor::TIPO() const { return NUM2TIPO(view_.typePosition()); }

void ExtraEditor::newEntry(double number) {
    // The old entry object unlinks itself from the page before the new one
    // links.
    oconta_.reset();
    oconta_ = std::make_unique<EDICIONASIENTOS>(view_.entryPage(), "X", number);
}

// Starts from a fresh numbering object, so nothing set for the document loaded before carries
// over. INIT and CONTROLES must run before the loaders call ANTIGUO or NUEVO on it.
void ExtraEditor::initNumbering() {
    onumeracion_ = CLNUMERACION();
    onumeracion_.INIT(view_.window(), data::kExtras, &extras(), data::orders::extras::kCnumero);
    onumeracion_.CONTROLES(view_.numberingControls());
}

// Keeps a snapshot with each bank's record number, so that MIRASALDOSINIBANCOS can compare the
// balances in memory and go straight to the records it rewrites. Each load calls this again.
void ExtraEditor::LEEBANCOS() {
    banks_.clear();
    data::FBANCOS& table = data::companyTable<data::FBANCOS>(data::kBancos);
    for (table.GOTOP(); !table.EOF_(); table.SKIP(1)) {
        if (table.NUMERO() <= 0) continue;
        banks_.push_back({table.RECNO(), table.NUMERO(),
                          std::string(runtime::rtrim(table.CUENTA())), table.SALDOINI()});
    }
}

// Both branches leave the numbering set as old or new and the entry object created; only then are
// the number controls filled, from the date now in the view.
void ExtraEditor::DBF2VARIABLES_(std::uint32_t record, const PLCONCRETA* plantilla) {
    data::FEXTRAS& table = extras();
    record_ = record;
    LEEBANCOS();
    initNumbering();
    double number = 0;
    if (record == 0) {
        NUEVO_(plantilla ? *plantilla : PLCONCRETA(view_.window(), runtime::Date::today()));
    } else {
        table.GOTO(record);
        number = table.NUMERO();
        view_.setDateText(ui::dateText(table.FECHA()));
        onumeracion_.ANTIGUO();
        view_.loadReferences(number);
        view_.loadAllocations(number);
        view_.setDescription(std::string(runtime::rtrim(table.TEXTO())));
        view_.setNotes(std::string(runtime::rtrim(table.NOTAS())));
        APUNTES_DBF2VARIABLE(number);
        view_.setTypePosition(TIPO2NUM(table.TIPO()));
        newEntry(number);
        // Has to come last: it reads the date, type and description back from the view, takes the
        // lines from NUELISTAPUNTES and needs the entry object made just above.
        MUESTRACONTABILIDAD();
    }
    onumeracion_.PONCONTROLES(dateValue(), {});
    view_.focusDate();
}

void ExtraEditor::NUEVO_(const PLCONCRETA& plantilla) {
    view_.setDateText(ui::dateText(plantilla.FECHA));
    onumeracion_.NUEVO("", plantilla.FECHA);
    view_.setDescription(plantilla.TITULO);
    view_.setNotes({});
    // With no old lines, the save has nothing stored to compare the template's lines with.
    ANTLISTAPUNTES.clear();
    NUELISTAPUNTES = plantilla.APUNTES;
    APUNTES_ESCRIBELV();
    view_.setTypePosition(1);
    newEntry(0);
    view_.loadReferences(0);
    view_.loadAllocations(0);
}

// Reads from the source record but sets record_ to 0, so a later save appends a new extra and
// leaves the source alone. The date must reach the view before the numbering starts, since
// dateValue() takes it from there.
void ExtraEditor::DBF2VARCOPIA_(std::uint32_t record) {
    data::FEXTRAS& table = extras();
    record_ = 0;
    LEEBANCOS();
    initNumbering();
    table.GOTO(record);
    const double number = table.NUMERO();
    newEntry(0);
    view_.setDateText(ui::dateText(table.FECHA()));
    view_.setDescription(std::string(runtime::rtrim(table.TEXTO())));
    view_.setNotes(std::string(runtime::rtrim(table.NOTAS())));
    NUELISTAPUNTES = COPIAAPUNTESEXTRA(number);
    ANTLISTAPUNTES.clear();
    APUNTES_ESCRIBELV();
    // Positions the table again, so that reading the type does not depend on where the calls in
    // between left it.
    table.GOTO(record);
    view_.setTypePosition(TIPO2NUM(table.TIPO()));
    onumeracion_.NUEVO("", dateValue());
    onumeracion_.PONCONTROLES(dateValue(), {});
    view_.loadReferences(0);
    view_.loadAllocations(0);
    view_.focusDate();
}

void ExtraEditor::APUNTES_DBF2VARIABLE(double extra) {
    ANTLISTAPUNTES = LEEAPUNTESEXTRA(extra);
    NUELISTAPUNTES = ANTLISTAPUNTES;
    APUNTES_ESCRIBELV();
}

// Hands over both the lines as loaded and the lines as edited, so ANTLISTAPUNTES must stay
// untouched while the user edits.
bool ExtraEditor::APUNTES_VARIABLE2DBF(double extra) {
    return GRABAAPUNTESEXTRA(extra, ANTLISTAPUNTES, NUELISTAPUNTES);
}

std::vector<ExtraLineRow> ExtraEditor::lineRows() const {
    std::vector<ExtraLineRow> rows;
    rows.reserve(NUELISTAPUNTES.size());
    const settings::RPARAMETROS& company = settings::companySettings();
    for (const LineaExtra& line : NUELISTAPUNTES) {
        ExtraLineRow row;
        row.cuenta = settings::FCUENTA(company, line.cuenta);
        row.texto = line.texto;
        (line.dh == "D" ? row.debe : row.haber) = common::PNUMERO(line.importe);
        row.vencimientos = line.vencimientos.LISTAFECHAS(line.signedAmount());
        rows.push_back(std::move(row));
    }
    return rows;
}

// The label names the side still to be filled: debits of 100 against credits of 75 give a total of
// 25, shown as pending on the "Haber"; a total of -25 is pending on the "Debe". Anything under
// 0.001 either way counts as balanced, which absorbs rounding in the sum.
ExtraBalance ExtraEditor::balance() const {
    const double total = SALDO();
    if (std::fabs(total) < 0.001) return {core::TRADUCE_("Cuadrado"), true};
    return {core::TRADUCE_("Pendiente") + " " + common::PNUMERO(std::fabs(total)) + " " +
                core::TRADUCE_("al") + " " +
                (total >= 0.001 ? core::TRADUCE_("Haber") : core::TRADUCE_("Debe")),
            false};
}

void ExtraEditor::APUNTES_ESCRIBELV(int select) {
    view_.showLines(lineRows(), select);
    view_.showBalance(balance());
}

// Lines on the same account are not merged: two lines on one account give two entry rows.
std::vector<EntryLine> ExtraEditor::CONTABILIDAD() const {
    std::vector<EntryLine> rows;
    rows.reserve(NUELISTAPUNTES.size());
    for (const LineaExtra& line : NUELISTAPUNTES)
        rows.push_back({line.cuenta, line.signedAmount()});
    return rows;
}

void ExtraEditor::MUESTRACONTABILIDAD() {
    if (!oconta_) return;
    std::string key = kClaveNueva;
    if (record_ != 0) {
        data::FEXTRAS& table = extras();
        // The shared table may stand on another record by now, so the edited one is sought again
        // before its key is read.
        table.GOTO(record_);
        key = runtime::padr(table.CLAVE(), 3);
    }
    oconta_->DATOSMAYOR(dateValue(), TIPO(), key);
    oconta_->MUESTRA(CONTABILIDAD(), std::string(runtime::alltrim(view_.description())));
}

double ExtraEditor::SALDO() const {
    double total = 0;
    for (const LineaExtra& line : NUELISTAPUNTES) total += line.signedAmount();
    return total;
}

bool ExtraEditor::SIESTACUENTA(const std::string& account) const {
    for (const LineaExtra& line : NUELISTAPUNTES) {
        if (line.cuenta == account) return true;
    }
    return false;
}

// A false result stops the save. The setting is tested again on each round, so if it is switched
// off while the warnings run, the remaining banks are passed over. Bank accounts go through
// XCUENTA first because SIESTACUENTA compares the text exactly.
bool ExtraEditor::warnTreasury() {
    settings::RPARGEN& general = settings::programSettings();
    for (const ExtraBank& bank : banks_) {
        if (!general.ADVBANCOSENEXTRAS) break;
        const std::string account = core::XCUENTA(bank.CUENTA);
        if (!SIESTACUENTA(account)) continue;
        if (general.ADVIERTEBANCOSENEXTRAS(account)) return false;
    }
    return true;
}

// Works as warnTreasury does, over the accounts given by the LISTACUENTASIVA service; when that
// service is not set, there is nothing to check and the save may go on.
bool ExtraEditor::warnVat() {
    settings::RPARGEN& general = settings::programSettings();
    const auto& listed = postingServices().LISTACUENTASIVA;
    if (!listed) return true;
    for (const std::string& account : listed()) {
        if (!general.ADVIVAENEXTRASBANCOS) break;
        if (!SIESTACUENTA(account)) continue;
        if (general.ADVIERTEIVAENEXTRASBANCOS(account)) return false;
    }
    return true;
}

bool ExtraEditor::CONTROLERRORES() {
    const double total = SALDO();
    if (common::NOCERO3(total)) {
        core::MUESTRAERROR(core::TRADUCE_("No suma igual los importes D y los H") + "\r\n" +
                           core::TRADUCE_("Diferencia") + " = " + common::PNUMERO(total));
        return false;
    }
    if (runtime::alltrim(view_.description()).empty()) {
        core::MUESTRAERRORF(core::TRADUCE_("Falta la descripción del movimiento."),
                            [this] { view_.focusDescription(); });
        return false;
    }
    const runtime::Date date = dateValue();
    if (date.empty()) {
        core::MUESTRAERRORF(core::TRADUCE_("Falta la fecha."), [this] { view_.focusDate(); });
        return false;
    }
    if (!common::CONTROLFECHACONTABLE(date)) return false;
    const std::string type = TIPO();
    // Types "A" and "Z" skip the treasury warning; the VAT warning below also leaves out "P".
    if (settings::programSettings().ADVBANCOSENEXTRAS && type != "A" && type != "Z" &&
        !warnTreasury())
        return false;
    if (settings::programSettings().ADVIVAENEXTRASBANCOS && type != "A" && type != "Z" &&
        type != "P" && !warnVat())
        return false;
    // Only a new document has its number checked; a stored one passes here.
    if (record_ == 0) return onumeracion_.COMPROBARNUEVO(date);
    return true;
}

std::uint32_t ExtraEditor::GRABADATOS_() {
    return data::wholeSave(core::TRADUCE_("un movimiento extra"), [this] { return writeExtra(); });
}

// A result of 0 means the save was refused at some step, and the later steps do not run. The
// header comes first because the lines, entry, references, allocations and vouchers are all
// written under its number.
std::uint32_t ExtraEditor::writeExtra() {
    data::FEXTRAS& table = extras();
    std::string key = kClaveNueva;
    if (record_ != 0) {
        table.GOTO(record_);
        if (!core::recordFreeOrTell(table)) return 0;
        key = runtime::padr(table.CLAVE(), 3);
    } else {
        // The next number is worked out before the append, so the blank record about to be added
        // plays no part in it.
        const double next = common::NUEVONUMERO(table);
        if (!core::appendOrTell(table)) return 0;
        table.NUMERO(next);
    }
    // Record and number are held in locals, so the later steps do not depend on the table staying
    // on this record.
    const std::uint32_t written = table.RECNO();
    const double number = table.NUMERO();
    const runtime::Date date = dateValue();
    const std::string type = TIPO();
    table.FECHA(date);
    table.TEXTO(view_.description());
    table.TIPO(type);
    const std::string notes(runtime::alltrim(view_.notes()));
    if (notes != runtime::alltrim(table.NOTAS())) table.NOTAS(notes);
    onumeracion_.GRABA();
    if (!APUNTES_VARIABLE2DBF(number)) return 0;
    // The entry is identified by the type letter followed by the three-character key: a new normal
    // movement passes "M" and three blanks.
    if (oconta_ && !oconta_->ESCRIBE(number, type + key, date, CONTABILIDAD())) return 0;
    if (!view_.saveReferences(number)) return 0;
    saved_ = written;
    if (type == "A") MIRASALDOSINIBANCOS(date);
    if (!view_.saveAllocations(number)) return 0;
    if (!view_.saveVouchers(number)) return 0;
    return written;
}

// Example: a bank starts at 100 and the entry has 150 debit and 20 credit on its account. The sum
// is 130, which differs, so the question is asked, and on a yes 130 replaces 100.
void ExtraEditor::MIRASALDOSINIBANCOS(runtime::Date fecha) {
    if (banks_.empty()) return;
    data::FDIARIO& journal = data::companyTable<data::FDIARIO>(data::kDiario);
    journal.PONORDEN(data::orders::diario::kFecha);
    journal.GOTOP();
    // In date order the first row is enough to tell. The comparison is strict, so an entry of the
    // same day does not count as older.
    const bool older = !journal.EOF_() && !journal.FECHA().empty() && journal.FECHA() < fecha;
    // The order is restored before the early return, so both ways out leave the journal as it was
    // found.
    journal.POPORDER();
    if (older) return;
    std::vector<double> sums(banks_.size(), 0.0);
    bool differs = false;
    for (std::size_t i = 0; i < banks_.size(); ++i) {
        // Both accounts go through XCUENTA12, so they are compared in one common form.
        const std::string stored = core::XCUENTA12(banks_[i].CUENTA);
        for (const LineaExtra& line : NUELISTAPUNTES) {
            if (core::XCUENTA12(line.cuenta) == stored) sums[i] += line.signedAmount();
        }
        // One differing bank is enough to ask, but the sums of all banks must be complete, since a
        // yes writes every one of them.
        differs = differs || common::ESDISTINTO3(sums[i], banks_[i].SALDOINI);
    }
    if (!differs) return;
    if (!core::PREGUNTA(core::TRADUCE_("¿ Ajustamos los saldos iniciales de las cuentas de "
                                       "tesorería%ncon los datos de este asiento ?")))
        return;
    data::FBANCOS& table = data::companyTable<data::FBANCOS>(data::kBancos);
    for (std::size_t i = 0; i < banks_.size(); ++i) {
        table.GOTO(banks_[i].record);
        table.SALDOINI(sums[i]);
        banks_[i].SALDOINI = sums[i];
    }
}

}  // namespace vyr::accounting
