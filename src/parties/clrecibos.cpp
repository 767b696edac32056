/*
 * Loads a party's receipt schedule from its table rows, lets a list window edit it, writes it back
 * and expands it into work rows for one month. LEER fills two copies: read_ remembers which
 * records are stored, while ANUEVOS is the one that the list commands and the line dialog change.
 * GRABAR compares their lengths to decide which records to rewrite, append or delete, then reads
 * again so both copies match the table. AGREGACLAVES works from ANUEVOS and the dates in memory,
 * so LEER must have run for the party first.
 */
#include "parties/clrecibos.h"

#include <algorithm>
#include <utility>

#include "common/text_routines.h"
#include "core/mensaje.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fadjuntos.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/text.h"

namespace vyr::parties {

namespace {

constexpr std::string_view kDot = "\xB7";

// Builds the search key with the number right-aligned in five places: kind "C" and number 42 give
// "C   42". It has to match the index key's layout or the SEEK in LEER finds nothing.
std::string scheduleKey(std::string_view kind, double number) {
    return runtime::padr(kind, 1) +
           runtime::padl(std::to_string(static_cast<long long>(number)), 5);
}

std::string allOr(double value) {
    return value == 0 ? core::TRADUCE_("Todos") : std::to_string(static_cast<long long>(value));
}

// The placeholder is for display only; the line itself keeps its empty text, which is what gets
// saved.
std::string textOr(std::string_view text) {
    const std::string_view trimmed = runtime::alltrim(text);
    return trimmed.empty() ? core::TRADUCE_("<automático>") : std::string(trimmed);
}

}  // namespace

// One dialog shared by the whole program, created empty on first use. EDITA tests for that before
// calling it.
ReceiptLineDialog& receiptLineDialog() {
    static ReceiptLineDialog dialog;
    return dialog;
}

std::string receiptDatesText(runtime::Date start, runtime::Date end) {
    return start.text(true) + std::string(kDot) + end.text(true);
}

// A missing piece leaves its date empty, so a text without the separator gives a start date and no
// end date.
std::pair<runtime::Date, runtime::Date> readReceiptDates(std::string_view text) {
    const std::vector<std::string> pieces = common::ADIVPALABRAS(text, kDot);
    runtime::Date start, end;
    if (!pieces.empty()) start = runtime::Date::fromText(runtime::alltrim(pieces[0]));
    if (pieces.size() > 1) end = runtime::Date::fromText(runtime::alltrim(pieces[1]));
    return {start, end};
}

CLRECIBOS::CLRECIBOS(std::string_view kind, double number) : kind_(kind) {
    if (number > 0) LEER(number);
}

// Everything from the previous party is cleared first, so a number of 0 or one without rows leaves
// an empty schedule.
void CLRECIBOS::LEER(double number) {
    auto& table =
        data::companyTable<data::FRECIBOS>(data::kRecibos, data::orders::recibos::kAgente);
    read_.clear();
    ALTA = {};
    BAJA = {};
    datesRecord_ = 0;
    if (number > 0) {
        const std::string kind = runtime::padr(kind_, 1);
        // Rows of one party are adjacent in this order, so the walk stops at the first row of
        // another kind or number.
        for (table.SEEK(runtime::Value(scheduleKey(kind_, number)));
             !table.EOF_() && table.TIPO() == kind && table.AGENTE() == number; table.SKIP(1)) {
            if (table.TIPOAP() == "F") {
                // The dates row is not a line and stays out of the list. Its record number is kept
                // so that GRABAR can rewrite or delete that row.
                std::tie(ALTA, BAJA) = readReceiptDates(table.CONCEPTO());
                datesRecord_ = table.RECNO();
                continue;
            }
            ReceiptLine line;
            line.record = table.RECNO();
            line.TIPO = table.TIPO();
            line.AGENTE = table.AGENTE();
            line.TIPOAP = table.TIPOAP();
            line.DIA = table.DIA();
            line.MES = table.MES();
            line.EJERCICIO = table.EJERCICIO();
            line.IMPORTE = runtime::rtrim(table.IMPORTE());
            line.CONCEPTO = runtime::rtrim(table.CONCEPTO());
            line.RSEPARADO = table.RSEPARADO();
            line.VTO = table.VTO();
            read_.push_back(std::move(line));
        }
    }
    table.POPORDER();
    ANUEVOS = read_;
}

// The caller must hold the write lock and be able to take back the rows already written, since a
// failure midway returns at once.
bool CLRECIBOS::GRABAR(double number, runtime::Date start, runtime::Date end) {
    auto& table = data::companyTable<data::FRECIBOS>(data::kRecibos);
    // Only new rows get their key fields and row kind here; rewritten records already carry them.
    const auto appendRow = [&](std::string_view rowKind) {
        if (!core::appendOrTell(table)) return false;
        table.TIPO(kind_);
        table.AGENTE(number);
        table.TIPOAP(rowKind);
        return true;
    };
    if (ANUEVOS.empty() && start.empty() && end.empty()) {
        if (datesRecord_ != 0) {
            table.GOTO(datesRecord_);
            if (!core::deleteOrTell(table)) return false;
        }
    } else {
        if (datesRecord_ != 0)
            table.GOTO(datesRecord_);
        else if (!appendRow("F"))
            return false;
        table.CONCEPTO(receiptDatesText(start, end));
    }
    // Records are reused by position, not by the record number held in each line, so list order
    // becomes record order and a reordering survives the next read. With records 10, 11 and 12
    // read and the first line deleted, the two left go to 10 and 11, and the loop below deletes
    // 12.
    for (std::size_t i = 0; i < ANUEVOS.size(); ++i) {
        if (i >= read_.size()) {
            if (!appendRow("A")) return false;
        } else {
            table.GOTO(read_[i].record);
        }
        const ReceiptLine& line = ANUEVOS[i];
        table.MES(line.MES);
        table.EJERCICIO(line.EJERCICIO);
        table.IMPORTE(line.IMPORTE);
        table.CONCEPTO(line.CONCEPTO);
        table.RSEPARADO(line.RSEPARADO);
    }
    for (std::size_t i = ANUEVOS.size(); i < read_.size(); ++i) {
        table.GOTO(read_[i].record);
        if (!core::deleteOrTell(table)) return false;
    }
    // What is stored now is what a later save rewrites.
    LEER(number);
    return true;
}

double CLRECIBOS::MES(int n) const {
    return n >= 1 && n <= static_cast<int>(ANUEVOS.size()) ? ANUEVOS[n - 1].MES : 0;
}
double CLRECIBOS::EJE(int n) const {
    return n >= 1 && n <= static_cast<int>(ANUEVOS.size()) ? ANUEVOS[n - 1].EJERCICIO : 0;
}
std::string CLRECIBOS::IMPORTE(int n) const {
    return n >= 1 && n <= static_cast<int>(ANUEVOS.size()) ? ANUEVOS[n - 1].IMPORTE : "";
}
std::string CLRECIBOS::CONCEPTO(int n) const {
    return n >= 1 && n <= static_cast<int>(ANUEVOS.size()) ? ANUEVOS[n - 1].CONCEPTO : "";
}
bool CLRECIBOS::RSEPARADO(int n) const {
    return n >= 1 && n <= static_cast<int>(ANUEVOS.size()) && ANUEVOS[n - 1].RSEPARADO;
}

// Rebuilds the whole list from ANUEVOS, so every change to the lines has to be followed by this
// call. `selected` counts from 1.
void CLRECIBOS::MUESTRALV(int selected) {
    if (!list_) return;
    std::vector<std::vector<std::string>> rows;
    for (std::size_t i = 0; i < ANUEVOS.size(); ++i) {
        const ReceiptLine& line = ANUEVOS[i];
        rows.push_back({std::to_string(i + 1), allOr(line.MES), allOr(line.EJERCICIO),
                        textOr(line.IMPORTE), textOr(line.CONCEPTO),
                        line.RSEPARADO ? core::TRADUCE_("SI") : core::TRADUCE_("NO")});
    }
    list_->show({{"", 2, 1},
                 {core::TRADUCE_("Mes"), 5, 2},
                 {core::TRADUCE_("Año"), 5, 2},
                 {core::TRADUCE_("Importe"), 10, 1},
                 {core::TRADUCE_("Concepto"), 41, 0},
                 {core::TRADUCE_("Nuevo rec"), 7, 2}},
                rows, selected);
}

int CLRECIBOS::selected() const { return list_ ? list_->selectedRow() : 0; }

// Rows count from 1 and the vector from 0, so row s is element s - 1. The selection moves with the
// line, letting the user press repeatedly.
void CLRECIBOS::ARRIBA() {
    const int s = selected();
    if (s <= 1 || s > static_cast<int>(ANUEVOS.size())) return;
    std::swap(ANUEVOS[s - 1], ANUEVOS[s - 2]);
    MUESTRALV(s - 1);
}

void CLRECIBOS::ABAJO() {
    const int s = selected();
    if (s <= 0 || s >= static_cast<int>(ANUEVOS.size())) return;
    std::swap(ANUEVOS[s - 1], ANUEVOS[s]);
    MUESTRALV(s + 1);
}

void CLRECIBOS::BORRAACTUAL() {
    const int s = selected();
    if (s <= 0 || s > static_cast<int>(ANUEVOS.size())) return;
    ANUEVOS.erase(ANUEVOS.begin() + (s - 1));
    // Selects the line that took the deleted one's place, or the new last one: deleting row 3 of 3
    // selects row 2, and deleting the sole line gives 0.
    MUESTRALV(std::min(s, static_cast<int>(ANUEVOS.size())));
}

void CLRECIBOS::COPIAACTUAL() {
    const int s = selected();
    if (s <= 0 || s > static_cast<int>(ANUEVOS.size())) return;
    // The copy also carries the source's record number, which does no harm because GRABAR places
    // lines by position.
    ANUEVOS.push_back(ANUEVOS[s - 1]);
    MUESTRALV(static_cast<int>(ANUEVOS.size()));
}

void CLRECIBOS::EDITAACTUAL() {
    const int s = selected();
    if (s > 0 && s <= static_cast<int>(ANUEVOS.size())) EDITA(s);
}

void CLRECIBOS::EDITANUEVO() { EDITA(0); }

void CLRECIBOS::EDITA(int n) {
    ReceiptLineDialog& dialog = receiptLineDialog();
    if (!dialog) {
        core::NODISPONIBLE(core::TRADUCE_("Programación de recibos"));
        return;
    }
    // The dialog changes ANUEVOS itself, so accepting needs just a redraw; a new line has been
    // appended and is therefore the last row.
    if (!dialog(owner_, *this, n)) return;
    MUESTRALV(n == 0 ? static_cast<int>(ANUEVOS.size()) : n);
}

// Limits the period to the part of the month from the start date on: a start of 15/02/2024
// expanded for February 2024 gives 15/02 to 29/02. A schedule that does not reach the month
// returns `last` unchanged, so no receipt number is used up.
double CLRECIBOS::AGREGACLAVES(dbf::DBSERVER& work, double partyRecord, int month, int year,
                               double last) const {
    const runtime::Date first = runtime::Date::fromYmd(year, month, 1);
    const runtime::Date lastDay =
        runtime::Date::fromYmd(year, month, runtime::Date::daysInMonth(year, month));
    if (ALTA.empty() || ALTA > lastDay) return last;
    const runtime::Date from = std::max(ALTA, first);
    runtime::Date to = lastDay;
    if (!BAJA.empty()) {
        if (BAJA < first) return last;
        // An end date past the month ends the period on that date.
        to = BAJA;
    }
    // The number is taken before any line is tested, so a party within its dates uses one even if
    // no line applies to the month.
    double receipt = last + 1;
    for (std::size_t i = 0; i < ANUEVOS.size(); ++i) {
        const ReceiptLine& line = ANUEVOS[i];
        if (line.EJERCICIO != 0 && line.EJERCICIO != year) continue;
        if (line.MES != 0 && line.MES != month) continue;
        // The test is on the position in the list, not among the applicable lines. With `last` 7
        // and three applicable lines, the third flagged, the receipts are 8, 8 and 9; if the first
        // line is skipped and the second is flagged, the second gets 9.
        if (i > 0 && line.RSEPARADO) receipt += 1;
        // A failed append answers 0 instead of a receipt number; rows added before it remain in
        // the work table.
        if (!core::appendOrTell(work)) return 0;
        work.FIELDPUT("RECIBO", runtime::Value(receipt));
        work.FIELDPUT("REGISTRO", runtime::Value(partyRecord));
        work.FIELDPUT("FINICIO", runtime::Value(from));
        work.FIELDPUT("FFINAL", runtime::Value(to));
        work.FIELDPUT("CIMPORTE", runtime::Value(line.IMPORTE));
        work.FIELDPUT("CCONCEPTO", runtime::Value(line.CONCEPTO));
    }
    return receipt;
}

}  // namespace vyr::parties
