/*
 * Keeps an in-memory grid where several extra movements are entered together, then writes them to
 * FEXTRAS and FEXAPUNTES. A row with TIPO "A" heads a movement, and the rows under it, down to the
 * next "A", are its lines; balances, checks and saving all depend on that row order. Notes and
 * sets of due dates live in the vectors notas and vencimientos, and a row holds just a position
 * counted from 1, with 0 for none. The field readers work on the table's current row, so methods
 * move to a row before reading it. INICIO prepares the numbering, and COMPROBAR has to be run by
 * the caller before GRABAR, which does not check the balance itself.
 */
#include "accounting/multiple_entry.h"

#include <cmath>

#include "accounting/document_posting.h"
#include "common/amount_texts.h"
#include "common/record_numbering.h"
#include "core/globals.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fexapuntes.h"
#include "data/fextras.h"
#include "data/save_mark.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/plantillas.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"

namespace vyr::accounting {

using runtime::Array;
using runtime::Symbol;
using runtime::Value;
namespace f = multiple_fields;

namespace {

// Amounts in the grid have two decimals, so the smallest real difference is 0.01. Anything under
// 0.001 is rounding left by adding doubles, as in 0.1 + 0.2 - 0.3.
constexpr double kCero = 0.001;

bool isZero(double amount) { return std::fabs(amount) < kCero; }

// The reference number a header takes when written: its own, unless a stored
// extra movement already holds that number in the same series and year (one
// written by another copy since it was proposed, or earlier in the batch);
// then the next free one of the series. Free references (series "9") are
// kept as typed. The caller holds the company write lock, so what the table
// holds now is final.
double freeNumber(data::FEXTRAS& extras, runtime::Date fecha, const std::string& serie,
                  double numero) {
    if (serie == "9" || numero <= 0) return numero;
    // The key has to follow the layout of the kCnumero order: four characters of year, the series,
    // then the number in nine. Other widths would miss a number that is taken.
    const std::string key = runtime::str(fecha.year(), 4) + serie + runtime::str(numero, 9);
    extras.SETORDER(data::orders::extras::kCnumero);
    const bool taken = extras.SEEK(Value(key));
    // The order is put back before either return, because writeAll opened this table in kNumero
    // order.
    extras.POPORDER();
    if (!taken) return numero;
    return common::NUEVOCNUMERO(extras, data::kExtras, serie, fecha.year());
}

}  // namespace

// Builds the empty grid and gives it its blank rows, so there is a row to stand on from the start.
// CUENTA takes its width from NDIGITOSCUENTA at this moment and is at least one character wide
// even if that is still 0.
EntradaMultiple::EntradaMultiple() {
    auto structure = std::make_shared<Array>(
        Array{ui::JTABLACAMPO("TIPO", "C", 1, 0), ui::JTABLACAMPO("FECHA", "D", 8, 0),
              ui::JTABLACAMPO("TIPONUM", "C", 1, 0), ui::JTABLACAMPO("CNUMERO", "N", 9, 0),
              ui::JTABLACAMPO("CNUMALT", "C", 20, 0),
              ui::JTABLACAMPO("CUENTA", "C", std::max<int>(core::NDIGITOSCUENTA, 1), 0),
              ui::JTABLACAMPO("CONCEPTO", "C", 64, 0), ui::JTABLACAMPO("DEBE", "N", 14, 2),
              ui::JTABLACAMPO("HABER", "N", 14, 2), ui::JTABLACAMPO("VTOS", "N", 4, 0),
              ui::JTABLACAMPO("NOTAS", "N", 4, 0), ui::JTABLACAMPO("CORRECTO", "L", 1, 0)});
    table_ = std::make_shared<ui::JTABLA>(structure, nullptr);
    DBMIRAREGISTROS();
}

// Trailing blanks are cut because character fields may come back padded; a TIPO of " " therefore
// reads as empty, which the tests on row kind rely on.
std::string EntradaMultiple::text(Symbol name) {
    return std::string(runtime::rtrim(table_->SYMFIELDGET(name).asString()));
}

double EntradaMultiple::number(Symbol name) { return table_->SYMFIELDGET(name).asNumber(); }

// The date and the reference are not looked at, so a row holding nothing else still counts as
// empty and COMPROBAR passes over it.
bool EntradaMultiple::emptyRow() {
    return text(f::TIPO).empty() && text(f::CONCEPTO).empty() && isZero(number(f::DEBE)) &&
           isZero(number(f::HABER)) && text(f::CUENTA).empty() && number(f::VTOS) == 0 &&
           number(f::NOTAS) == 0;
}

// Keeps at least kBlankRows rows free at the end of the grid. It counts upwards from the last row
// until one has a TIPO or a CUENTA, then appends the shortfall. The answer is true when there was
// a shortfall.
bool EntradaMultiple::DBMIRAREGISTROS() {
    ui::JTABLA& t = *table_;
    const long remembered = t.COUNT() > 0 ? t.RECNO() : 0;
    long blank = 0;
    for (long row = t.COUNT(); row >= 1; --row) {
        t.GOTO(row);
        if (!text(f::TIPO).empty() || !text(f::CUENTA).empty()) break;
        ++blank;
    }
    const bool added = blank < kBlankRows;
    for (; blank < kBlankRows; ++blank) {
        if (!t.APPEND()) break;
        // An appended row starts as correct so that it is not marked as an error before COMPROBAR
        // has looked at it.
        t.SYMFIELDPUT(f::CORRECTO, Value(true));
    }
    // The counting loop moved the current row, so it is put back; row 1 is taken if the grid was
    // empty before.
    t.GOTO(remembered >= 1 && remembered <= t.COUNT() ? remembered : 1);
    return added;
}

void EntradaMultiple::INICIO() {
    notas.clear();
    vencimientos.clear();
    data::FEXTRAS& extras =
        data::companyTable<data::FEXTRAS>(data::kExtras, data::orders::extras::kCnumero);
    // The last record in reference order gives the date to propose. With no stored movements the
    // date stays empty.
    extras.GOBOTTOM();
    const runtime::Date fecha = extras.EOF_() ? runtime::Date() : extras.FECHA();
    CLNUMERACION numbering;
    numbering.INIT(nullptr, data::kExtras, &extras, data::orders::extras::kCnumero);
    numbering.BUSCAULTIMOSTODOS();
    numbering.NUEVO("", fecha);
    // The map of last numbers is kept in a member because ponReferencia updates it as references
    // are accepted in the grid.
    ultimos = numbering.DAMEULTIMOS();
    // This must be set before PONTIPO runs: row 1 has no header above it, so MIRAFECHANUMERO falls
    // back on these values.
    inicial = {fecha, numbering.NCNUMERO, numbering.CTIPONUM, ""};
    table_->GOTO(1);
    PONTIPO("A");
}

// Proposes date and reference for a header on the current row. It looks upwards for the nearest
// header and, finding none, uses the values from INICIO with a blank free reference. The current
// row is restored at the end.
EntradaMultiple::FechaNumero EntradaMultiple::MIRAFECHANUMERO() {
    ui::JTABLA& t = *table_;
    const long current = t.RECNO();
    FechaNumero result = inicial;
    result.libre.clear();
    for (long row = current - 1; row >= 1; --row) {
        t.GOTO(row);
        if (text(f::TIPO) == "A") {
            // The proposal continues the header above: number 57 gives 58 with the same date and
            // series. The free reference is taken over unchanged.
            result = {t.SYMFIELDGET(f::FECHA).asDate(), std::uint32_t(number(f::CNUMERO)) + 1,
                      text(f::TIPONUM), text(f::CNUMALT)};
            break;
        }
    }
    t.GOTO(current);
    return result;
}

void EntradaMultiple::PONTIPO(std::string_view kind) {
    ui::JTABLA& t = *table_;
    t.SYMFIELDPUT(f::TIPO, Value(std::string(kind.empty() ? " " : kind.substr(0, 1))));
    if (kind == "A") {
        // TIPO is already "A" on this row, but the search begins one row higher and so cannot pick
        // up the row itself.
        const FechaNumero next = MIRAFECHANUMERO();
        // A header carries no amounts or account of its own; a value left from when the row was a
        // line would otherwise enter the balance of SALDOACTUAL.
        t.SYMFIELDPUT(f::DEBE, Value(0.0));
        t.SYMFIELDPUT(f::HABER, Value(0.0));
        t.SYMFIELDPUT(f::CUENTA, Value(""));
        t.SYMFIELDPUT(f::FECHA, Value(next.fecha));
        t.SYMFIELDPUT(f::CNUMERO, Value(double(next.numero)));
        t.SYMFIELDPUT(f::TIPONUM, Value(next.serie));
        t.SYMFIELDPUT(f::CNUMALT, Value(next.libre));
    } else {
        t.SYMFIELDPUT(f::CNUMERO, Value(0.0));
        t.SYMFIELDPUT(f::FECHA, Value(runtime::Date()));
    }
}

// Debit minus credit of the movement that holds the row, positive when the debit side is larger.
// With a header on row 4, a debit of 100 on row 5 and a credit of 30 on row 6, any of the three
// rows gives 70. The table is left on the row asked about.
double EntradaMultiple::SALDOACTUAL(long row) {
    ui::JTABLA& t = *table_;
    long start = 1;
    // The search includes the row itself, so a header answers for the lines below it. Without a
    // header above, the sum starts at row 1.
    for (long r = row; r >= 1; --r) {
        t.GOTO(r);
        if (text(f::TIPO) == "A") {
            start = r + 1;
            break;
        }
    }
    long end = t.COUNT();
    for (long r = row + 1; r <= t.COUNT(); ++r) {
        t.GOTO(r);
        if (text(f::TIPO) == "A") {
            end = r - 1;
            break;
        }
    }
    double balance = 0;
    for (long r = start; r <= end; ++r) {
        t.GOTO(r);
        balance += number(f::DEBE) - number(f::HABER);
    }
    t.GOTO(row);
    return balance;
}

// Gives the shown text of the three columns whose field does not hold what the user sees: the
// formatted reference, the note and the due date. Other columns get an empty Value. It reads the
// current row and does not move it.
Value EntradaMultiple::COLUMNA(Symbol column) {
    if (column == f::NUMERO) {
        if (text(f::TIPONUM) == "9") return Value(text(f::CNUMALT));
        const double n = number(f::CNUMERO);
        if (n <= 0) return Value("");
        const runtime::Date fecha = table_->SYMFIELDGET(f::FECHA).asDate();
        // The reference template needs a date, so until one is entered the bare number is shown.
        if (fecha.empty()) return Value(std::to_string(static_cast<long long>(n)));
        return Value(settings::PLANTILLAEXTRA(settings::companySettings(), text(f::TIPONUM),
                                              static_cast<long long>(n), fecha));
    }
    if (column == f::NOTAS) {
        const long i = long(number(f::NOTAS));
        return Value(i >= 1 && i <= long(notas.size()) ? notas[std::size_t(i - 1)] : std::string());
    }
    if (column == f::VTOS) {
        const long i = long(number(f::VTOS));
        if (i >= 1 && i <= long(vencimientos.size())) {
            // A line may have several due dates; the column shows the first one, and a missing or
            // empty set shows nothing.
            const std::shared_ptr<CLVTOS>& set = vencimientos[std::size_t(i - 1)];
            if (set && set->NUMVENCIMIENTOS() > 0)
                return Value(set->UNVTO(1).FECHA.text(settings::programSettings().SIGLO));
        }
        return Value("");
    }
    return {};
}

// Tells whether a cell may be edited: amounts, account and due dates belong to lines, while date,
// reference and notes belong to headers. The table stays on the given row afterwards.
bool EntradaMultiple::SIEDITAMOS(long row, Symbol column) {
    table_->GOTO(row);
    if (text(f::TIPO) == "A") {
        return column == f::TIPO || column == f::FECHA || column == f::NUMERO ||
               column == f::CONCEPTO || column == f::NOTAS;
    }
    return column == f::TIPO || column == f::CUENTA || column == f::CONCEPTO || column == f::DEBE ||
           column == f::HABER || column == f::VTOS;
}

// Stores one edited cell and, where the case calls for it, answers the column to go to next. TIPO
// answers one whatever advance says; the amounts, the reference and the concept do so only when
// advance is set. Blank rows are topped up afterwards, since the edit may have used one.
std::optional<EntradaMultiple::Destino> EntradaMultiple::PONVALOR(long row, Symbol column,
                                                                  const Value& value,
                                                                  bool advance) {
    ui::JTABLA& t = *table_;
    t.GOTO(row);
    std::optional<Destino> next;
    if (column == f::TIPO) {
        const std::string kind = value.isString() ? value.asString() : std::string();
        PONTIPO(kind);
        next = Destino{kind == "A" ? f::FECHA : f::CUENTA, false};
    } else if (column == f::DEBE || column == f::HABER) {
        t.SYMFIELDPUT(column, value);
        // Clearing the opposite side keeps a line on one side only, which lineaDeFila counts on
        // when it adds the two fields.
        t.SYMFIELDPUT(column == f::DEBE ? f::HABER : f::DEBE, Value(0.0));
        // The balance is taken after both sides are stored. Debit 100 followed by credit 100
        // leaves 0, so the movement is complete and TIPO comes next; credit 60 would leave 40 and
        // lead to CUENTA for another line.
        if (advance) next = Destino{isZero(SALDOACTUAL(row)) ? f::TIPO : f::CUENTA, true};
    } else if (column == f::NUMERO) {
        // Nothing is stored here: the reference spans three fields, which ponReferencia writes
        // together.
        if (advance) next = Destino{f::CONCEPTO, false};
    } else if (column == f::CONCEPTO) {
        t.SYMFIELDPUT(column, value);
        if (advance && text(f::TIPO) == "A") next = Destino{f::CUENTA, true};
    } else if (column == f::VTOS) {
        // The value is a position in vencimientos, so zero or less leaves the row's present set
        // alone.
        if (value.asNumber() > 0) t.SYMFIELDPUT(column, value);
    } else {
        t.SYMFIELDPUT(column, value);
    }
    DBMIRAREGISTROS();
    t.GOTO(row);
    return next;
}

// Puts an account and its name on the current row, replacing the concept, and can propose the
// amount that balances the movement.
std::optional<EntradaMultiple::Destino> EntradaMultiple::PONCUENTA(const std::string& code,
                                                                   const std::string& name,
                                                                   bool advance) {
    ui::JTABLA& t = *table_;
    const long row = t.RECNO();
    t.SYMFIELDPUT(f::CONCEPTO, Value(name));
    t.SYMFIELDPUT(f::CUENTA, Value(code));
    std::optional<Destino> next;
    // An amount already on the row is not overwritten. As both sides are zero here, the balance
    // below comes from the other lines alone.
    if (advance && isZero(number(f::DEBE)) && isZero(number(f::HABER))) {
        const double balance = SALDOACTUAL(row);
        // With 121 on the debit side so far, 121 is proposed as credit; with a balance of -50, 50
        // is proposed as debit. A balanced movement gets 0 and goes to DEBE.
        if (balance > kCero) {
            t.SYMFIELDPUT(f::HABER, Value(balance));
            next = Destino{f::HABER, false};
        } else {
            t.SYMFIELDPUT(f::DEBE, Value(isZero(balance) ? 0.0 : -balance));
            next = Destino{f::DEBE, false};
        }
    }
    return next;
}

// The row's note and due dates stay in their vectors. Erasing them would shift the positions that
// other rows hold.
void EntradaMultiple::borra() {
    table_->DELETE();
    DBMIRAREGISTROS();
}

void EntradaMultiple::inserta() {
    table_->INSERT();
    table_->SYMFIELDPUT(f::CORRECTO, Value(true));
    DBMIRAREGISTROS();
}

void EntradaMultiple::sube() {
    if (table_->RECNO() > 1) table_->SUBIR();
}

void EntradaMultiple::baja() {
    if (table_->RECNO() < table_->COUNT()) table_->BAJAR();
    // A row moved down can end among the blank ones at the end, so their number is made up again.
    DBMIRAREGISTROS();
}

// Inserts a whole movement, header and lines, at the current row. Each insertion happens at that
// same row and pushes the earlier ones down, so the lines go in from last to first and the header
// goes in last to end on top.
void EntradaMultiple::insertaBloque(runtime::Date fecha, const FechaNumero& referencia,
                                    const std::string& titulo, std::vector<LineaExtra> lines) {
    ui::JTABLA& t = *table_;
    const long row = t.RECNO();
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        t.GOTO(row);
        t.INSERT();
        t.SYMFIELDPUT(f::CUENTA, Value(line->cuenta));
        t.SYMFIELDPUT(f::CONCEPTO, Value(line->texto));
        t.SYMFIELDPUT(line->dh == "D" ? f::DEBE : f::HABER, Value(line->importe));
        t.SYMFIELDPUT(f::CORRECTO, Value(true));
        // The set is moved out of the by-value parameter, and the size after adding it is its
        // position counted from 1. Sets end up stored in reverse, which does no harm as each row
        // keeps its own position.
        vencimientos.push_back(std::make_shared<CLVTOS>(std::move(line->vencimientos)));
        t.SYMFIELDPUT(f::VTOS, Value(double(vencimientos.size())));
    }
    t.GOTO(row);
    t.INSERT();
    t.SYMFIELDPUT(f::TIPO, Value("A"));
    t.SYMFIELDPUT(f::FECHA, Value(fecha));
    t.SYMFIELDPUT(f::CNUMERO, Value(double(referencia.numero)));
    t.SYMFIELDPUT(f::TIPONUM, Value(referencia.serie));
    t.SYMFIELDPUT(f::CONCEPTO, Value(titulo));
    t.SYMFIELDPUT(f::CORRECTO, Value(true));
    DBMIRAREGISTROS();
    // Ends on the row after the block: inserted at row 3 with two lines, the header is on 3, the
    // lines on 4 and 5, and the current row becomes 6.
    t.GOTO(row + 1 + long(lines.size()));
}

// Overwrites the row's note if it has one, otherwise adds it to the vector and links the row to
// it. The answer is the position counted from 1.
int EntradaMultiple::ponNota(long row, const std::string& note) {
    table_->GOTO(row);
    const long i = long(number(f::NOTAS));
    if (i >= 1 && i <= long(notas.size())) {
        notas[std::size_t(i - 1)] = note;
        return int(i);
    }
    notas.push_back(note);
    table_->SYMFIELDPUT(f::NOTAS, Value(double(notas.size())));
    return int(notas.size());
}

// Reads a grid row as a line for separate editing; ponLinea is the way back.
LineaExtra EntradaMultiple::lineaDeFila(long row) {
    table_->GOTO(row);
    LineaExtra line;
    line.cuenta = text(f::CUENTA);
    line.texto = text(f::CONCEPTO);
    line.dh = isZero(number(f::HABER)) ? "D" : "H";
    // One side is zero, so the sum is the amount whichever side it is on: debit 0 and credit 50
    // give "H" and 50.
    line.importe = number(f::DEBE) + number(f::HABER);
    const long i = long(number(f::VTOS));
    if (i >= 1 && i <= long(vencimientos.size()) && vencimientos[std::size_t(i - 1)])
        line.vencimientos = *vencimientos[std::size_t(i - 1)];
    else
        line.vencimientos = CLVTOS("X", 0);
    return line;
}

int EntradaMultiple::ponLinea(long row, const LineaExtra& line) {
    ui::JTABLA& t = *table_;
    t.GOTO(row);
    t.SYMFIELDPUT(f::CUENTA, Value(line.cuenta));
    t.SYMFIELDPUT(f::CONCEPTO, Value(line.texto));
    // The side and sign are folded into one signed amount, so a negative figure changes sides: "D"
    // with -50 is stored as credit 50, and "H" with -50 as debit 50.
    const double amount = line.dh == "H" ? -line.importe : line.importe;
    if (amount > kCero) {
        t.SYMFIELDPUT(f::DEBE, Value(amount));
        t.SYMFIELDPUT(f::HABER, Value(0.0));
    } else {
        t.SYMFIELDPUT(f::DEBE, Value(0.0));
        t.SYMFIELDPUT(f::HABER, Value(-amount));
    }
    const long i = long(number(f::VTOS));
    if (i >= 1 && i <= long(vencimientos.size())) {
        // The slot receives a new object instead of a change to the old one, so a pointer taken
        // earlier still sees the former set.
        vencimientos[std::size_t(i - 1)] = std::make_shared<CLVTOS>(line.vencimientos);
        return int(i);
    }
    vencimientos.push_back(std::make_shared<CLVTOS>(line.vencimientos));
    t.SYMFIELDPUT(f::VTOS, Value(double(vencimientos.size())));
    return int(vencimientos.size());
}

// Writes the three fields of a reference together, so that number, series and free text always
// come from the same choice.
void EntradaMultiple::ponReferencia(long row, const NumberChoice& choice, bool nuevo) {
    ui::JTABLA& t = *table_;
    t.GOTO(row);
    t.SYMFIELDPUT(f::CNUMERO, Value(double(choice.number)));
    t.SYMFIELDPUT(f::TIPONUM, Value(choice.series));
    t.SYMFIELDPUT(f::CNUMALT, Value(choice.text));
    // Only a new, nonzero number moves the numbering on, and ultimos is null until INICIO has run.
    // Accepting 57 of series "1" in 2024 stores 58 under "20241".
    if (!nuevo || choice.number == 0 || !ultimos) return;
    const runtime::Date fecha = t.SYMFIELDGET(f::FECHA).asDate();
    (*ultimos)[runtime::padl(std::to_string(fecha.year()), 4) + choice.series] = choice.number + 1;
}

// Looks for the text as concept, date, amount or account, beginning on the row after the current
// one and going round the grid. It answers the matching column with the table on that row, or
// nothing with the table back where it was.
std::optional<Symbol> EntradaMultiple::BUSCA(std::string_view wanted) {
    ui::JTABLA& t = *table_;
    const long start = t.RECNO();
    const long count = t.COUNT();
    if (count == 0) return std::nullopt;
    const runtime::Date date = runtime::Date::fromText(wanted);
    const std::string trimmed(runtime::alltrim(wanted));
    // One to twelve digits without a leading zero are taken as the start of an account. Such a
    // text is not sought in the concepts but is still tried as an amount, ahead of the account on
    // the same row.
    bool isAccount = !trimmed.empty() && trimmed.size() < 13 && trimmed[0] != '0' &&
                     trimmed.find_first_not_of("0123456789") == std::string::npos;
    const std::string upper = runtime::upper(wanted);
    const double amount = common::VALCOMA(wanted);
    for (long step = 1; step < count; ++step) {
        // Rows count from 1, hence the shift before and after the remainder: from row 3 of 5 the
        // order is 4, 5, 1, 2.
        const long row = (start - 1 + step) % count + 1;
        t.GOTO(row);
        if (!isAccount && !upper.empty() &&
            runtime::upper(text(f::CONCEPTO)).find(upper) != std::string::npos)
            return f::CONCEPTO;
        if (!date.empty() && t.SYMFIELDGET(f::FECHA).asDate() == date) return f::FECHA;
        if (!isZero(amount) && (std::fabs(number(f::DEBE) - amount) < kCero ||
                                std::fabs(number(f::HABER) - amount) < kCero))
            return isZero(number(f::DEBE)) ? f::HABER : f::DEBE;
        if (isAccount && text(f::CUENTA).starts_with(trimmed)) return f::CUENTA;
    }
    t.GOTO(start);
    return std::nullopt;
}

// Checks the grid in one pass, marks CORRECTO on the rows it examines and reports the topmost
// error with the number of faulty rows. A movement's totals can be judged only when the next
// header or the end of the grid is reached, so closeDocument runs at both points.
EntradaMultiple::Comprobacion EntradaMultiple::COMPROBAR() {
    ui::JTABLA& t = *table_;
    const long remembered = t.RECNO();
    Comprobacion result;
    long header = 0;
    double debit = 0, credit = 0;
    auto record = [&](Symbol column, const char* message) {
        // Keeps the first message. This works because fila is set after record has been called for
        // the row.
        if (result.fila != 0) return;
        result.mensaje = core::TRADUCE_(message);
        result.columna = column;
    };
    auto closeDocument = [&] {
        if (header == 0) return;
        const bool noAmounts = isZero(debit) && isZero(credit);
        if (!noAmounts && isZero(debit - credit)) return;
        t.GOTO(header);
        // A header already marked wrong for its own fields has been counted, so it is not counted
        // again for its totals.
        if (t.SYMFIELDGET(f::CORRECTO).asLogical()) ++result.errores;
        t.SYMFIELDPUT(f::CORRECTO, Value(false));
        // The header stands above its lines, so its error takes over from theirs: with a header on
        // row 4 and a bad line on row 6, a wrong total is reported on row 4.
        if (result.fila == 0 || result.fila > header) {
            result.fila = header;
            result.columna = f::TIPO;
            result.mensaje = core::TRADUCE_(
                noAmounts ? "Falta indicar los apuntes con sus importes de este asiento"
                          : "La suma del debe es diferente a la del haber");
        }
    };
    for (long row = 1; row <= t.COUNT(); ++row) {
        t.GOTO(row);
        if (emptyRow()) continue;
        bool ok = true;
        if (text(f::TIPO) == "A") {
            if (t.SYMFIELDGET(f::FECHA).asDate().empty()) {
                ok = false;
                record(f::FECHA, "Falta la fecha del mov. extra");
            } else if (text(f::CONCEPTO).empty()) {
                ok = false;
                record(f::CONCEPTO, "Falta el concepto del mov. extra");
            } else if (number(f::CNUMERO) == 0) {
                ok = false;
                record(f::NUMERO, "Falta la referencia del mov. extra");
            }
            // The previous movement is closed before the totals are reset, and before this row can
            // be set as the first error. Closing moves the table to the old header, hence the
            // return to this row.
            closeDocument();
            t.GOTO(row);
            header = row;
            debit = credit = 0;
        } else {
            if (header == 0) {
                ok = false;
                record(f::TIPO, "No se ha indicado la cabecera del asiento");
            } else if (text(f::CUENTA).empty()) {
                ok = false;
                record(f::CUENTA, "Falta indicar la cuenta del apunte");
            } else if (text(f::CONCEPTO).empty()) {
                ok = false;
                record(f::CONCEPTO, "Falta indicar el concepto del apunte");
            } else if (isZero(number(f::DEBE) - number(f::HABER))) {
                ok = false;
                record(f::DEBE, "No se ha indicado el importe del apunte");
            }
            debit += number(f::DEBE);
            credit += number(f::HABER);
        }
        // Written for correct rows too, which clears the mark of an error corrected since the last
        // check.
        t.SYMFIELDPUT(f::CORRECTO, Value(ok));
        if (!ok) {
            ++result.errores;
            if (result.fila == 0) result.fila = row;
        }
    }
    closeDocument();
    t.GOTO(remembered >= 1 ? remembered : 1);
    if (!result.correcto()) {
        result.mensaje += "\r\n\r\n" + core::TRADUCE_("Registros con error :") + " " +
                          std::to_string(result.errores);
    }
    return result;
}

// Answers the number of movements written, 0 for a grid without rows and -1 when the save was not
// kept.
int EntradaMultiple::GRABAR() {
    if (table_->COUNT() == 0) return 0;
    // Every movement of the grid or none: a refused record (told), an error
    // or a killed program takes back those written before it.
    int written = 0;
    const bool kept = data::wholeSave(core::TRADUCE_("los nuevos movimientos extras"),
                                      [&] { return writeAll(written); });
    return kept ? written : -1;
}

bool EntradaMultiple::writeAll(int& written) {
    ui::JTABLA& t = *table_;
    data::FEXTRAS& extras =
        data::companyTable<data::FEXTRAS>(data::kExtras, data::orders::extras::kNumero);
    data::FEXAPUNTES& lines =
        data::companyTable<data::FEXAPUNTES>(data::kExapun, data::orders::exapun::kNumero);
    // The first free numbers are asked for once and then counted on in memory, which holds as long
    // as nobody else can add records during the save.
    double nextExtra = common::NUEVONUMERO(extras);
    double nextLine = common::NUEVONUMERO(lines);
    REGENERAASIENTOS poster;
    double extra = 0;
    for (long row = 1; row <= t.COUNT(); ++row) {
        t.GOTO(row);
        if (text(f::TIPO) == "A") {
            // A movement is handed to the poster once its lines are written, which is known only
            // when the next header appears. The last one has no header after it and gets its call
            // after the loop.
            if (written > 0) poster.UNEXTRA();
            extra = nextExtra++;
            // The reference is settled before the append because its SEEK moves the table; done
            // later, the fields below would go to another record.
            const double cnumero = freeNumber(extras, t.SYMFIELDGET(f::FECHA).asDate(),
                                              text(f::TIPONUM), number(f::CNUMERO));
            if (!core::appendOrTell(extras)) return false;
            extras.NUMERO(extra);
            extras.FECHA(t.SYMFIELDGET(f::FECHA).asDate());
            extras.TEXTO(text(f::CONCEPTO));
            extras.TIPO("M");
            const long note = long(number(f::NOTAS));
            if (note >= 1 && note <= long(notas.size()))
                extras.NOTAS(runtime::rtrim(notas[std::size_t(note - 1)]));
            extras.CNUMERO(cnumero);
            extras.TIPONUM(text(f::TIPONUM));
            extras.CNUMALT(text(f::CNUMALT));
            ++written;
            continue;
        }
        // Skips blank rows, lines without an account and lines that come before the first header,
        // which have no movement to belong to.
        if (text(f::CUENTA).empty() || written == 0) continue;
        const double line = nextLine++;
        const double amount = number(f::DEBE) - number(f::HABER);
        if (!core::appendOrTell(lines)) return false;
        lines.NUMERO(line);
        lines.EXTRA(extra);
        lines.CUENTA(text(f::CUENTA));
        lines.AYUDA(text(f::CONCEPTO));
        // The line is stored as a side and an unsigned amount: credit 50 gives -50, saved as "H"
        // and 50.
        lines.DH(amount > kCero ? "D" : "H");
        lines.IMPORTE(std::fabs(amount));
        const long set = long(number(f::VTOS));
        // The due dates are saved under the number of the line just written. If that fails, the
        // false answer makes GRABAR take back the whole batch.
        if (set >= 1 && set <= long(vencimientos.size()) && vencimientos[std::size_t(set - 1)])
            if (!vencimientos[std::size_t(set - 1)]->GRABA(line)) return false;
    }
    if (written > 0) poster.UNEXTRA();
    return true;
}

}  // namespace vyr::accounting
