#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "accounting/due_date_set.h"
#include "accounting/extra_lines.h"
#include "accounting/numbering.h"
#include "runtime/date.h"
#include "runtime/symbol.h"
#include "runtime/value.h"
#include "ui/jtabla.h"

namespace vyr::accounting {

// The fields of the multiple entry table, and the computed NUMERO column.
namespace multiple_fields {
inline const runtime::Symbol TIPO{"TIPO"};
inline const runtime::Symbol FECHA{"FECHA"};
inline const runtime::Symbol TIPONUM{"TIPONUM"};
inline const runtime::Symbol CNUMERO{"CNUMERO"};
inline const runtime::Symbol CNUMALT{"CNUMALT"};
inline const runtime::Symbol CUENTA{"CUENTA"};
inline const runtime::Symbol CONCEPTO{"CONCEPTO"};
inline const runtime::Symbol DEBE{"DEBE"};
inline const runtime::Symbol HABER{"HABER"};
inline const runtime::Symbol VTOS{"VTOS"};
inline const runtime::Symbol NOTAS{"NOTAS"};
inline const runtime::Symbol CORRECTO{"CORRECTO"};
inline const runtime::Symbol NUMERO{"NUMERO"};
}  // namespace multiple_fields

// The rows of the multiple entry of new extra movements, without a window:
// an in-memory table of header rows (TIPO "A": date, reference, text, note)
// each followed by its line rows (account, concept, debit or credit, due
// dates), the notes and due-date sets the rows point to by 1-based index,
// and the reference the first header takes. A document is a header row and
// the rows after it up to the next header or the end. Nothing reaches a
// company table before GRABAR.
class EntradaMultiple {
public:
    static constexpr long kBlankRows = 25;

    // The table {TIPO C1, FECHA D8, TIPONUM C1, CNUMERO N9, CNUMALT C20,
    // CUENTA C(account-digit count), CONCEPTO C64, DEBE N14.2, HABER N14.2,
    // VTOS N4, NOTAS N4, CORRECTO L} with 25 blank rows.
    EntradaMultiple();

    ui::JTABLA& table() { return *table_; }
    std::vector<std::string> notas;
    // Null where a row's set was released.
    std::vector<std::shared_ptr<CLVTOS>> vencimientos;

    // What a new header row takes.
    struct FechaNumero {
        runtime::Date fecha;
        std::uint32_t numero = 0;
        std::string serie;
        std::string libre;
    };
    FechaNumero inicial;
    std::shared_ptr<CLNUMERACION::Cache> ultimos;

    // Keeps at least 25 blank rows (TIPO and CUENTA empty) at the end of the
    // table; answers whether rows were added. The current row stays.
    bool DBMIRAREGISTROS();
    // Empties the lists, reads the initial date (of the last extra movement by
    // year, series and number) and the initial reference (a new number of the
    // default series for that date) and makes row 1 a header row.
    void INICIO();
    // What a new header at the current row takes: the first header above it
    // with its number plus 1, or the initial values. The current row stays.
    FechaNumero MIRAFECHANUMERO();
    // Makes the current row a header row ("A") or a line row (any other).
    void PONTIPO(std::string_view kind);
    // Debits less credits of the document holding `row`. The row stays.
    double SALDOACTUAL(long row);
    // The computed columns for the current row: NUMERO, NOTAS, VTOS; nil for
    // any other.
    runtime::Value COLUMNA(runtime::Symbol column);
    // Whether the cell may be edited on that row.
    bool SIEDITAMOS(long row, runtime::Symbol column);

    // Where the cursor goes after a stored cell: a column of the same row or
    // of the next row.
    struct Destino {
        runtime::Symbol column;
        bool nextRow = false;
    };
    // Stores an edited cell other than CUENTA on `row` (TIPO goes through
    // PONTIPO) and answers where the cursor goes when the grid advances.
    std::optional<Destino> PONVALOR(long row, runtime::Symbol column, const runtime::Value& value,
                                    bool advance);
    // Stores an account already checked on the current row: its code and
    // name; with `advance` and no amount yet, the amount that balances the
    // document goes to HABER (a positive balance) or DEBE, and the answer is
    // that column of the same row.
    std::optional<Destino> PONCUENTA(const std::string& code, const std::string& name,
                                     bool advance);

    // The row commands: delete the current row, insert a blank one before it,
    // move it up or down.
    void borra();
    void inserta();
    void sube();
    void baja();
    // Inserts above the current row a header dated `fecha` with reference
    // `referencia` and text `titulo`, then the lines; the current row stays
    // the same row (now below the block).
    void insertaBloque(runtime::Date fecha, const FechaNumero& referencia,
                       const std::string& titulo, std::vector<LineaExtra> lines);
    // The note of `row` replaced by `text` (a row without one gets a new
    // entry); answers its index.
    int ponNota(long row, const std::string& text);
    // The line entry of `row` for the line dialog: its set, or a new empty
    // one of kind "X".
    LineaExtra lineaDeFila(long row);
    // Stores the accepted line entry into `row`; answers its set's index.
    int ponLinea(long row, const LineaExtra& line);

    // The reference accepted in the number dialog for the header `row`:
    // series, number and free text recorded on the row only; a new number
    // above 0 also moves the last-numbers entry of its year and series past
    // it.
    void ponReferencia(long row, const NumberChoice& choice, bool nuevo);

    // The search of the window: from the row after the current one, wrapping,
    // until the current row; in each row concept, date, amount, account. The
    // matching column with the table on its row, or nothing with the table
    // where it was.
    std::optional<runtime::Symbol> BUSCA(std::string_view text);

    // The check of every row (CORRECTO is set); with faults, the first
    // fault's row, column and message and the number of rows in error.
    struct Comprobacion {
        long errores = 0;
        long fila = 0;
        runtime::Symbol columna;
        std::string mensaje;
        bool correcto() const { return errores == 0; }
    };
    Comprobacion COMPROBAR();

    // Writes every document as an extra movement with its lines and their due
    // dates and posts each one after its lines. A header whose series number
    // is already stored in its year (another copy wrote it since the grid
    // proposed it) takes the next free number instead. Expects a successful check;
    // the caller holds the company write lock. One save (data::SaveMark):
    // answers the number of movements written, or -1 when a record was
    // refused (told) and nothing of the grid was kept.
    int GRABAR();

private:
    // GRABAR's writes; false when a record was refused (told).
    bool writeAll(int& written);
    bool emptyRow();
    std::string text(runtime::Symbol field);
    double number(runtime::Symbol field);

    std::shared_ptr<ui::JTABLA> table_;
};

}  // namespace vyr::accounting
